#pragma once
// Shows its children as the nodes of one or more trees. Each child becomes a TreeViewNode with a trigger
// button beside it; the nodes' object interfaces, not the widget hierarchy, say which node stands under which
// (a node without an interface, or of depth 0, is a root). The visible nodes stand in columns, one per root,
// the root with the largest subtree leftmost, each node indented by its depth, and glide toward their places
// over the following frames. Node widgets and triggers live in a scrolling region the tree makes for itself.
//
// The tree owns its nodes. A child that leaves the tree, by removal or deletion, takes its node and trigger
// with it; its child nodes wait as pending nodes for another parent.
#include "UI/VornUIBasic/Containers/ContainerWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <memory>
#include <string>
#include <vector>

class ScrollableRegionWidget;
class TreeViewNode;

class TreeViewWidget : public ContainerWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    TreeViewWidget(const std::string& name, BaseWidget* parent);

    void StringCallback(const std::string& name, const std::string& value, const std::string& extension) override;
    void PropertyLineSetChangedCallback(const std::string& name, PropertyLineSet* lines) override;
    void Update() override;
    void LayOutChildren() override;
    void RemoveChild(BaseWidget* child) override;
    void InitializeDynamicChild(BaseWidget* child) override;
    void AddDynamicChild(BaseWidget* child) override;

    TreeViewNode* AddNode(BaseWidget* child);
    // At most one pending node is placed per call.
    void RetryPendingNodes();
    // At most one watched node stops being watched per call.
    void WatchDisabledNodes();
    void LayOutNodes();
    void ApplyTriggerStyles();
    void AnimateNodes();

    ScrollableRegionWidget* GetScrollableRegion() const { return m_scrollableRegion.Get(); }
    const std::vector<TreeViewNode*>& GetRootNodes() const { return m_rootNodes; }
    const std::vector<TreeViewNode*>& GetPendingNodes() const { return m_pendingNodes; }
    const std::vector<TreeViewNode*>& GetWatchedNodes() const { return m_watchedNodes; }
    bool NeedsLayout() const { return m_needsLayout; }
    // The node of the widget; null when it has none here.
    TreeViewNode* FindNode(const BaseWidget* widget) const;

protected:
    ~TreeViewWidget() override;

private:
    // Every placed node, depth first in pre-order, roots in order, children in list order.
    template <typename Visit> void ForEachPlacedNode(Visit&& visit);
    bool OfferToRoots(TreeViewNode* node);
    void ApplyFilterRuleToNodes(const std::string& rule);
    // Nodes whose widgets were deleted since the last look leave; triggers deleted alone are forgotten.
    void DropNodesOfDeletedWidgets();
    void RemoveNode(TreeViewNode* node);
    TreeViewNode* FindParentNode(const TreeViewNode* node) const;

    bool m_needsLayout = false;
    std::vector<TreeViewNode*> m_rootNodes;
    std::vector<TreeViewNode*> m_pendingNodes;
    std::vector<TreeViewNode*> m_watchedNodes;
    WidgetLink<ScrollableRegionWidget> m_scrollableRegion;
    std::vector<std::unique_ptr<TreeViewNode>> m_nodes;
    unsigned m_seenDeletionCount = 0;
};
