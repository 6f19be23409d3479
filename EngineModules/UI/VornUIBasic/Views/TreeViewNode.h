#pragma once
// One node of a tree view: the widget it stands for, the trigger button that expands and collapses it, the
// application object behind the widget (its object interface, which answers the node's depth and which
// other objects are its children), the child nodes adopted under it, and where it stands and glides to.
// The tree view makes, drives and owns its nodes. The node holds its widget and trigger by links, so it
// never reaches through to a widget that was deleted under it.
#include "Core/Events/EventRecipient.h"
#include "Core/Math/Vector2.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <string>
#include <vector>

class BaseWidget;
class ButtonWidget;
class NamedProperties;
class VornUIBasicObjectInterface;

class TreeViewNode : public EventRecipient
{
public:
    // Takes the next node id of the UI's context; a null widget is a failed check.
    explicit TreeViewNode(BaseWidget* widget);
    ~TreeViewNode() override = default;
    TreeViewNode(const TreeViewNode&) = delete;
    TreeViewNode& operator=(const TreeViewNode&) = delete;

    void CreateObjectInterface();
    std::string GetTriggerEventName() const;
    // Once: a null trigger or a second one is a failed check.
    void SetTriggerButton(ButtonWidget* trigger);
    // A filtered-out node stays hidden; its children take the visibility asked for it.
    void SetVisible(bool visible);
    void UpdateTriggerVisibility();
    void OnTriggerActivated(NamedProperties& args);
    // Places the other node under the first node, this one first and then its descendants depth first,
    // whose object claims the other's.
    bool TryAdopt(TreeViewNode* other);
    void ApplyFilterRule(const std::string& rule);
    int CountDescendants() const;
    // Half the remaining distance each frame; the offsets are written and the widgets moved only when the
    // position changed, which it answers. The tree then fits its region's canvas to the moved nodes.
    bool MoveTowardTarget();

    // The child node leaves this node and its interface this node's interface.
    void ReleaseChild(TreeViewNode* child);
    // Null once the widget is deleted.
    BaseWidget* GetWidget() const { return m_widget.Get(); }
    // True for the node's widget, alive or going.
    bool StandsFor(const BaseWidget* widget) const { return m_widget.LeadsTo(widget); }
    // Null before the tree gave one, and once it is deleted.
    ButtonWidget* GetTriggerButton() const { return m_triggerButton.Get(); }
    VornUIBasicObjectInterface* GetObjectInterface() const { return m_objectInterface; }
    const std::vector<TreeViewNode*>& GetChildNodes() const { return m_childNodes; }
    std::vector<TreeViewNode*>& GetChildNodes() { return m_childNodes; }
    int GetId() const { return m_id; }
    const Vector2& GetCurrentPosition() const { return m_currentPosition; }
    const Vector2& GetTargetPosition() const { return m_targetPosition; }
    void SetTargetPosition(const Vector2& target) { m_targetPosition = target; }
    bool IsExpanded() const { return m_isExpanded; }
    bool IsVisible() const { return m_isVisible; }
    bool IsDisabledByObject() const { return m_isDisabledByObject; }
    void SetDisabledByObject(bool disabled) { m_isDisabledByObject = disabled; }
    bool IsFilteredOut() const { return m_isFilteredOut; }
    void SetFilteredOut(bool filteredOut) { m_isFilteredOut = filteredOut; }
    // Each answers whether the flag was set, and clears it.
    bool TakeRelayoutRequest();
    bool TakeTriggerStyleRequest();

private:
    WidgetLink<BaseWidget> m_widget;
    WidgetLink<ButtonWidget> m_triggerButton;
    VornUIBasicObjectInterface* m_objectInterface = nullptr;
    std::vector<TreeViewNode*> m_childNodes;
    Vector2 m_currentPosition;
    Vector2 m_targetPosition;
    Vector2 m_widgetOffset;
    Vector2 m_triggerOffset{-25.0f, 0.0f};
    int m_id;
    bool m_isExpanded = true;
    bool m_isVisible = true;
    bool m_isDisabledByObject = false;
    bool m_isFilteredOut = false;
    bool m_needsRelayout = false;
    bool m_triggerStyleDirty = true;
};
