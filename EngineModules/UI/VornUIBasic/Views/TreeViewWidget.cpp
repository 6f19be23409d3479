/*
 * Keeps a tree view's nodes in step with the widgets added to it and places them frame by frame.
 * Each dynamic child gets a TreeViewNode, owned by m_nodes, plus a trigger button, both living in
 * the scrollable region. AddNode files the node as a root, under a root that adopts it, or as
 * pending, and also as watched while its object disables it. Update drops nodes whose widgets were
 * deleted, retries one pending node, checks one watched node, lays out if m_needsLayout is set,
 * restyles triggers and moves nodes toward their targets. New children, removals and property
 * callbacks only set m_needsLayout, so layout runs at most once per Update.
 */
#include "UI/VornUIBasic/Views/TreeViewWidget.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Properties/VornUIBasicObjectInterface.h"
#include "UI/VornUIBasic/Views/TreeViewNode.h"

#include <algorithm>

namespace {

constexpr const char* TREE_VIEW_CLASS_NAME = "TreeViewWidget";

// Each row is registered by RegisterClassDefaults. The string rows are matched by name in
// StringCallback and the property-set rows in PropertyLineSetChangedCallback, so a name changed
// here must change there too.
constexpr UIPropertyRow TREE_VIEW_PROPERTIES[] = {
    {"TreeView", "TreeViewTriggerButtonProperties", PROPERTY_TYPE_PROPERTIES, "", 0, CALLBACK_PROPERTY_LINE_SET},
    {"TreeView", "TreeViewNodeFilterRule", PROPERTY_TYPE_STRING, "", 0, CALLBACK_STRING},
    {"TreeView", "TreeViewScrollableRegionProperties", PROPERTY_TYPE_PROPERTIES, "", 0, CALLBACK_PROPERTY_LINE_SET,
     "Properties for the automatically created ScrollableRegion."},
    {"TreeView", "TreeViewTriggerExpandedStyle", PROPERTY_TYPE_STRING, "", 0, CALLBACK_STRING},
    {"TreeView", "TreeViewTriggerCollapsedStyle", PROPERTY_TYPE_STRING, "", 0, CALLBACK_STRING},
};

constexpr const char* NULL_CANVAS_CAPTION = "TreeViewWidget::InitializeDynamicChild";
constexpr const char* NULL_CANVAS_MESSAGE = "NULL Canvas when adding dynamic child #%d %s\n";
// The trigger's name is the node's id followed by Trigger; for example, node 7 gets the trigger
// 7Trigger.
constexpr const char* TRIGGER_NAME_FORMAT = "%dTrigger";

// The columns: the first at x = 10, each 180 to the right of the one before; 10 units of indent per level of
// depth, and a gap of 10 wherever the walk climbs back to a shallower level.
constexpr float FIRST_COLUMN_X = 10.0f;
constexpr float COLUMN_SPACING = 180.0f;
constexpr float DEPTH_INDENT = 10.0f;
constexpr float CLIMB_GAP = 10.0f;
const Vector2 TRIGGER_SIZE(25.0f, 25.0f);
constexpr Rgba TRIGGER_BASE_COLOR{255, 255, 255, 0};

// Names are compared case-insensitively, so any casing of a property name picks the same callback
// branch.
bool IsName(const std::string& name, const char* expected)
{
    return CompareStringsCaseInsensitive(name, expected) == 0;
}

// A node without an object interface counts as depth 0, the same test AddNode uses to make such a
// node a root.
int DepthOf(const TreeViewNode& node)
{
    const VornUIBasicObjectInterface* objectInterface = node.GetObjectInterface();
    return objectInterface ? objectInterface->GetDepth() : 0;
}

// Removes every occurrence and does nothing when the item is absent, so RemoveNode can call it on
// all three lists whichever one holds the node.
template <typename T> void EraseFrom(std::vector<T*>& list, const T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// The roots by descending number of descendants; among equals the earlier root first.
std::vector<TreeViewNode*> OrderRootsForColumns(const std::vector<TreeViewNode*>& roots)
{
    std::vector<std::pair<int, TreeViewNode*>> counted;
    counted.reserve(roots.size());
    for (TreeViewNode* root : roots) {
        counted.emplace_back(root->CountDescendants(), root);
    }
    // stable_sort keeps equal counts in m_rootNodes order. For example, counts 3, 5, 3 give the
    // second root first, then the first, then the third.
    std::stable_sort(counted.begin(), counted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<TreeViewNode*> ordered;
    ordered.reserve(counted.size());
    for (const auto& [count, root] : counted) {
        ordered.push_back(root);
    }
    return ordered;
}

} // namespace

// The container's properties are registered first, then the tree's own rows, all onto the same
// record.
WidgetClassDefaults& TreeViewWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    ContainerWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : TREE_VIEW_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    return record;
}

TreeViewWidget::TreeViewWidget(const std::string& name, BaseWidget* parent)
    : ContainerWidget(name, *FindWidgetClassDefaults(TREE_VIEW_CLASS_NAME), parent, UI_WIDGET_TYPE_TREE_VIEW)
{
    // The region is an internal child named after the tree plus SR. It fills the tree with free
    // layout, so node positions come only from LayOutNodes.
    auto* region = new ScrollableRegionWidget(UI_WIDGET_TYPE_SCROLLABLE_REGION, name + "SR",
                                              *FindWidgetClassDefaults("ScrollableRegionWidget"), this);
    AddInternalChild(region);
    NamedProperties properties;
    properties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_FILL);
    properties.Set<Vector2>("Size", Vector2(300.0f, 300.0f));
    properties.Set<UILayoutAlgorithm>("LayoutAlgorithm", LAYOUT_ALGORITHM_FREE);
    region->SetProperties(properties, false);
    m_scrollableRegion = region;
    // Starting from the registry's current count means deletions made before this tree existed do
    // not trigger a scan in DropNodesOfDeletedWidgets.
    m_seenDeletionCount = GetContext().GetWidgets().GetDeletionCount();
}

// The nodes go with the tree, and with them their trigger events.
TreeViewWidget::~TreeViewWidget() = default;

// ---- Children and nodes ----

void TreeViewWidget::AddDynamicChild(BaseWidget* child)
{
    // Children are attached to the scrollable region, not the tree, so they scroll with it; the
    // node itself is made later, in InitializeDynamicChild.
    child->AttachToParent(m_scrollableRegion.Get());
    m_scrollableRegion->AddDynamicChild(child);
}

void TreeViewWidget::InitializeDynamicChild(BaseWidget* child)
{
    // The property ids are looked up once and kept for every later call.
    static const PropertyId s_ruleId = GetPropertyId("TreeViewNodeFilterRule");
    static const PropertyId s_triggerLinesId = GetPropertyId("TreeViewTriggerButtonProperties");
    // Stale nodes go first, so the new node is not offered to a root whose widget has been
    // deleted.
    DropNodesOfDeletedWidgets();
    TreeViewNode* node = AddNode(child);
    if (VornUIBasicObjectInterface* objectInterface = node->GetObjectInterface()) {
        // The rule is read from the tree's own property. A filtered-out node is hidden at once; a
        // node without an interface is never tested against the rule.
        node->SetFilteredOut(objectInterface->IsFilteredOut(ReadProperty<std::string>(s_ruleId)));
        if (node->IsFilteredOut()) {
            node->SetVisible(false);
        }
    }
    VORN_ASSERT_AS(m_scrollableRegion, "m_scrollableRegion", NULL_CANVAS_CAPTION,
                   Stringf(NULL_CANVAS_MESSAGE, child->GetHandle(), child->GetName().c_str()));
    auto* trigger = new ButtonWidget(Stringf(TRIGGER_NAME_FORMAT, node->GetId()), m_scrollableRegion.Get(),
                                     *FindWidgetClassDefaults("ButtonWidget"), UI_WIDGET_TYPE_BUTTON);
    TakeAsPart(*trigger);
    m_scrollableRegion->AddDynamicChild(trigger);
    m_scrollableRegion->InitializeDynamicChild(child);
    NamedProperties properties;
    properties.Set<Vector2>("Size", TRIGGER_SIZE);
    properties.Set<std::string>("Label", "");
    properties.Set<Rgba>("BaseColor", TRIGGER_BASE_COLOR);
    trigger->SetProperties(properties, false);
    // The node learns its trigger before the trigger is initialized in the region, and the child
    // is initialized between the trigger's addition and its setup.
    node->SetTriggerButton(trigger);
    m_scrollableRegion->InitializeDynamicChild(trigger);
    PropertyLineSet* lines = nullptr;
    // lines starts null, so the trigger is given null when GetProperty fetches nothing.
    GetProperty<PropertyLineSet*>(s_triggerLinesId, &lines, false);
    trigger->SetProperty(lines);
    // Placement waits for the next Update.
    m_needsLayout = true;
}

// For example, a depth-2 node whose parent has not arrived waits hidden in m_pendingNodes until
// RetryPendingNodes places it. A node its object disables is watched as well, whichever list it
// went to.
TreeViewNode* TreeViewWidget::AddNode(BaseWidget* child)
{
    m_nodes.push_back(std::make_unique<TreeViewNode>(child));
    TreeViewNode* node = m_nodes.back().get();
    VornUIBasicObjectInterface* objectInterface = node->GetObjectInterface();
    if (!objectInterface || objectInterface->GetDepth() == 0) {
        m_rootNodes.push_back(node);
    } else if (!objectInterface->IsParentAvailable() || !OfferToRoots(node)) {
        m_pendingNodes.push_back(node);
        node->SetVisible(false);
    }
    if (node->IsDisabledByObject()) {
        m_watchedNodes.push_back(node);
    }
    return node;
}

// Roots are tried in m_rootNodes order, and the first whose TryAdopt accepts the node keeps it.
bool TreeViewWidget::OfferToRoots(TreeViewNode* node)
{
    for (TreeViewNode* root : m_rootNodes) {
        if (root->TryAdopt(node)) {
            return true;
        }
    }
    return false;
}

TreeViewNode* TreeViewWidget::FindNode(const BaseWidget* widget) const
{
    // A linear scan that returns the first node standing for the widget.
    for (const std::unique_ptr<TreeViewNode>& node : m_nodes) {
        if (node->StandsFor(widget)) {
            return node.get();
        }
    }
    return nullptr;
}

TreeViewNode* TreeViewWidget::FindParentNode(const TreeViewNode* node) const
{
    // Scans every node's child list, so a node listed by no other node, such as a root or a
    // pending node, gets null.
    for (const std::unique_ptr<TreeViewNode>& candidate : m_nodes) {
        const std::vector<TreeViewNode*>& children = candidate->GetChildNodes();
        if (std::find(children.begin(), children.end(), node) != children.end()) {
            return candidate.get();
        }
    }
    return nullptr;
}

void TreeViewWidget::RemoveChild(BaseWidget* child)
{
    DropNodesOfDeletedWidgets();
    TreeViewNode* node = FindNode(child);
    // The widget leaves the region even when it has no node here.
    m_scrollableRegion->RemoveChild(child);
    if (node) {
        RemoveNode(node);
    }
}

// The node's children wait, hidden, for another node to claim them.
void TreeViewWidget::RemoveNode(TreeViewNode* node)
{
    // The trigger is destroyed first, then the node is unlinked from its parent and from every
    // list before its children are released.
    if (ButtonWidget* trigger = node->GetTriggerButton()) {
        Destroy(trigger);
    }
    if (TreeViewNode* parent = FindParentNode(node)) {
        parent->ReleaseChild(node);
    }
    EraseFrom(m_rootNodes, node);
    EraseFrom(m_pendingNodes, node);
    EraseFrom(m_watchedNodes, node);
    // The list is copied because ReleaseChild changes the node's own list during the loop.
    const std::vector<TreeViewNode*> children = node->GetChildNodes();
    for (TreeViewNode* child : children) {
        node->ReleaseChild(child);
        m_pendingNodes.push_back(child);
        child->SetVisible(false);
    }
    // Erasing the unique_ptr frees the node, so node must not be used after this step.
    m_nodes.erase(std::find_if(m_nodes.begin(), m_nodes.end(),
                               [node](const std::unique_ptr<TreeViewNode>& held) { return held.get() == node; }));
    m_needsLayout = true;
}

void TreeViewWidget::DropNodesOfDeletedWidgets()
{
    WidgetRegistry& widgets = GetContext().GetWidgets();
    // The registry's deletion count serves as a change stamp: when nothing was deleted since the
    // last look, no node is scanned.
    if (widgets.GetDeletionCount() == m_seenDeletionCount) {
        return;
    }
    // Orphans are collected first because RemoveNode erases from m_nodes, which the scan is
    // walking.
    std::vector<TreeViewNode*> orphans;
    for (const std::unique_ptr<TreeViewNode>& node : m_nodes) {
        // A null GetWidget marks a node whose widget is gone.
        if (!node->GetWidget()) {
            orphans.push_back(node.get());
        }
    }
    for (TreeViewNode* orphan : orphans) {
        RemoveNode(orphan);
    }
    m_seenDeletionCount = widgets.GetDeletionCount();
}

// ---- The frame ----

void TreeViewWidget::Update()
{
    // Dropping stale nodes first keeps the retry, watch and layout steps away from nodes of
    // deleted widgets.
    DropNodesOfDeletedWidgets();
    ContainerWidget::Update();
    if (!m_pendingNodes.empty()) {
        RetryPendingNodes();
    }
    if (!m_watchedNodes.empty()) {
        WatchDisabledNodes();
    }
    if (m_needsLayout) {
        m_needsLayout = false;
        LayOutNodes();
    }
    // Styles and movement run every frame; a trigger is restyled only when its node asks.
    ApplyTriggerStyles();
    AnimateNodes();
}

void TreeViewWidget::LayOutChildren()
{
    // A layout pass from the base marks the nodes to be placed again in the next Update.
    m_needsLayout = true;
    BaseWidget::LayOutChildren();
}

void TreeViewWidget::RetryPendingNodes()
{
    // The loop stops at the first node placed, returning right after erase so the invalidated
    // iterator is never advanced; the rest wait for later frames.
    for (auto it = m_pendingNodes.begin(); it != m_pendingNodes.end(); ++it) {
        TreeViewNode* node = *it;
        VornUIBasicObjectInterface* objectInterface = node->GetObjectInterface();
        if (objectInterface && objectInterface->IsParentAvailable() && OfferToRoots(node)) {
            m_pendingNodes.erase(it);
            node->SetVisible(true);
            m_needsLayout = true;
            return;
        }
    }
}

void TreeViewWidget::WatchDisabledNodes()
{
    for (auto it = m_watchedNodes.begin(); it != m_watchedNodes.end(); ++it) {
        TreeViewNode* node = *it;
        const VornUIBasicObjectInterface* objectInterface = node->GetObjectInterface();
        // Without an interface the stored flag stands, so such a node never changes and stays
        // watched.
        const bool disabled = objectInterface ? objectInterface->IsDisabled() : node->IsDisabledByObject();
        if (disabled != node->IsDisabledByObject()) {
            node->SetDisabledByObject(disabled);
            if (BaseWidget* widget = node->GetWidget()) {
                widget->SetEnabled(!disabled);
            }
        }
        // Only a node that is now enabled leaves the list, one per call; disabled ones stay
        // watched.
        if (!node->IsDisabledByObject()) {
            m_watchedNodes.erase(it);
            m_needsLayout = true;
            return;
        }
    }
}

template <typename Visit> void TreeViewWidget::ForEachPlacedNode(Visit&& visit)
{
    // Roots and children are pushed in reverse so that the first is popped first, giving
    // pre-order. Pending nodes are never visited, and collapsed subtrees are.
    std::vector<TreeViewNode*> stack(m_rootNodes.rbegin(), m_rootNodes.rend());
    while (!stack.empty()) {
        TreeViewNode* node = stack.back();
        stack.pop_back();
        visit(*node);
        const std::vector<TreeViewNode*>& children = node->GetChildNodes();
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
}

// A collapsed, visible node's subtree keeps its old places; a filtered-out node takes no place, but its
// subtree is laid out whether it is expanded or not.
void TreeViewWidget::LayOutNodes()
{
    // For example, with two roots of 4 and 1 descendants, the larger takes x = 10 and the other x
    // = 190. Take a column with root (depth 0), child A (1), grandchild (2) and child B (1), each
    // 20 high: they get y = 0, 20 and 40, then B gets 70, its depth drop adding 10 to 60. Indents
    // are 0, 10, 20 and 10.
    float x = FIRST_COLUMN_X;
    std::vector<TreeViewNode*> stack;
    for (TreeViewNode* root : OrderRootsForColumns(m_rootNodes)) {
        // Each column restarts at y 0 and depth 0.
        float y = 0.0f;
        int lastDepth = 0;
        stack.assign(1, root);
        while (!stack.empty()) {
            TreeViewNode* node = stack.back();
            stack.pop_back();
            // A filtered-out node sets no target, adds no height and leaves lastDepth as it was.
            if (!node->IsFilteredOut()) {
                const int depth = DepthOf(*node);
                if (depth < lastDepth) {
                    y += CLIMB_GAP;
                }
                lastDepth = depth;
                node->SetTargetPosition(Vector2(x + DEPTH_INDENT * static_cast<float>(depth), y));
                // A node whose widget is gone still gets a target but adds no height.
                if (const BaseWidget* widget = node->GetWidget()) {
                    y += widget->GetAnimatedBounds().GetSize().y;
                }
            }
            if (node->IsExpanded() || node->IsFilteredOut()) {
                const std::vector<TreeViewNode*>& children = node->GetChildNodes();
                stack.insert(stack.end(), children.rbegin(), children.rend());
            }
        }
        x += COLUMN_SPACING;
    }
}

void TreeViewWidget::ApplyTriggerStyles()
{
    // A node without child nodes gets its trigger made unable to be visible; any other gets the
    // expanded or collapsed style string.
    static const PropertyId s_expandedId = GetPropertyId("TreeViewTriggerExpandedStyle");
    static const PropertyId s_collapsedId = GetPropertyId("TreeViewTriggerCollapsedStyle");
    ForEachPlacedNode([this](TreeViewNode& node) {
        // The request is taken first, so it is used up even by a node that has no trigger.
        if (!node.TakeTriggerStyleRequest() || !node.GetTriggerButton()) {
            return;
        }
        NamedProperties properties;
        if (node.GetChildNodes().empty()) {
            properties.Set<bool>("AbleToBeVisible", false);
        } else {
            properties.Set<std::string>("Style",
                                        ReadProperty<std::string>(node.IsExpanded() ? s_expandedId : s_collapsedId));
        }
        node.GetTriggerButton()->SetProperties(properties, false);
    });
}

// The moved nodes take the region's canvas to their new extent; nothing else is laid out again.
void TreeViewWidget::AnimateNodes()
{
    bool anyMoved = false;
    ForEachPlacedNode([this, &anyMoved](TreeViewNode& node) {
        // MoveTowardTarget comes before the ||, so every node moves even after anyMoved is true.
        anyMoved = node.MoveTowardTarget() || anyMoved;
        if (node.TakeRelayoutRequest()) {
            m_needsLayout = true;
        }
    });
    if (anyMoved && m_scrollableRegion) {
        m_scrollableRegion->FitCanvasToMovedContent();
    }
}

// ---- Property callbacks ----

// Node widgets are neither shown nor hidden by a new rule: it only decides which nodes take a place.
void TreeViewWidget::ApplyFilterRuleToNodes(const std::string& rule)
{
    // Only roots and pending nodes are given the rule here; nodes under a root are not given it
    // directly.
    for (TreeViewNode* root : m_rootNodes) {
        root->ApplyFilterRule(rule);
    }
    for (TreeViewNode* pending : m_pendingNodes) {
        pending->ApplyFilterRule(rule);
    }
}

void TreeViewWidget::StringCallback(const std::string& name, const std::string& value, const std::string& extension)
{
    DropNodesOfDeletedWidgets();
    // A style change only marks layout; ApplyTriggerStyles restyles the nodes that request it.
    if (IsName(name, "TreeViewTriggerExpandedStyle") || IsName(name, "TreeViewTriggerCollapsedStyle")) {
        m_needsLayout = true;
    } else if (IsName(name, "TreeViewNodeFilterRule")) {
        ApplyFilterRuleToNodes(value);
        m_needsLayout = true;
    } else {
        // Any other name is left to the container.
        ContainerWidget::StringCallback(name, value, extension);
    }
}

void TreeViewWidget::PropertyLineSetChangedCallback(const std::string& name, PropertyLineSet* lines)
{
    DropNodesOfDeletedWidgets();
    if (IsName(name, "TreeViewScrollableRegionProperties")) {
        // Region lines are dropped when the region is gone.
        if (m_scrollableRegion) {
            m_scrollableRegion->SetProperty(lines);
        }
    } else if (IsName(name, "TreeViewTriggerButtonProperties")) {
        // Only placed nodes' triggers get the new lines; pending nodes' triggers keep their old
        // ones.
        ForEachPlacedNode([this, lines](TreeViewNode& node) {
            if (node.GetTriggerButton()) {
                node.GetTriggerButton()->SetProperty(lines);
            }
            if (node.TakeRelayoutRequest()) {
                m_needsLayout = true;
            }
        });
    }
}
