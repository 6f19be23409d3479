/*
 * A node binds one widget to the application object behind it and to a trigger button that toggles
 * its expansion. On construction it takes its id, finds or makes the object interface, and
 * registers for an event named after that id. The trigger button fires that event, so only its own
 * node hears it. OnTriggerActivated flips the expansion and shows or hides the children, then
 * raises relayout and style flags that the tree view collects through the Take methods. TryAdopt,
 * SetVisible and ApplyFilterRule walk the child nodes, and MoveTowardTarget eases the widget and
 * trigger toward the target position on each call.
 */
#include "UI/VornUIBasic/Views/TreeViewNode.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Properties/VornUIBasicObjectInterface.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

#include <algorithm>

namespace {

constexpr const char* NODE_CAPTION = "TreeViewNode::TreeViewNode";
constexpr const char* NULL_WIDGET_MESSAGE = "NULL Widget passed to TreeView Node.\n";
constexpr const char* TRIGGER_CAPTION = "TreeViewNode::SetTriggerButton";
constexpr const char* NULL_TRIGGER_MESSAGE = "NULL TriggerButton.\n";
constexpr const char* SECOND_TRIGGER_MESSAGE = "We already have a trigger button.\n";
constexpr const char* NO_OBJECT_INTERFACE_MESSAGE = "Unable to create an ObjectInterface for Widget %s.\n";
// Node id 7 gives "TriggerTreeNode7Event", so each trigger button reaches only its own node's
// handler.
constexpr const char* TRIGGER_EVENT_FORMAT = "TriggerTreeNode%dEvent";

void SetAbleToBeVisible(BaseWidget& widget, bool visible)
{
    NamedProperties properties;
    properties.Set<bool>("AbleToBeVisible", visible);
    widget.SetProperties(properties, false);
}

void PlaceWidgetAt(BaseWidget& widget, const Vector2& offset)
{
    static const PropertyId s_offsetId = GetPropertyId("Offset");
    // The offset is written into the widget's own store by its hash, so setting it runs no
    // property callbacks.
    widget.GetPropertyStore().GetOwnProperties().SetValueByHash<Vector2>(s_offsetId, offset);
    if (!widget.GetFlags().layoutDirty) {
        widget.MoveBounds(widget.ComputeBounds(nullptr));
    }
}

} // namespace

TreeViewNode::TreeViewNode(BaseWidget* widget) : m_widget(widget), m_id(UIContext::Get().GiveTreeNodeId())
{
    VORN_ASSERT_AS(widget != nullptr, "widget", NODE_CAPTION, NULL_WIDGET_MESSAGE);
    // The interface is looked up before the trigger event is registered, so a node that can handle
    // the event already knows its object.
    CreateObjectInterface();
    RegisterEvent(GetTriggerEventName(), this, &TreeViewNode::OnTriggerActivated, "");
}

// The widget's own interface; else the application's factory, given the widget's expression.
void TreeViewNode::CreateObjectInterface()
{
    m_objectInterface = m_widget->GetObjectInterface();
    if (m_objectInterface) {
        return;
    }
    const VornExpression expression = m_widget->GetExpressionContext();
    m_objectInterface = MakeObjectInterface(expression.GetResolvedString());
    if (!m_objectInterface) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, NO_OBJECT_INTERFACE_MESSAGE, m_widget->GetName().c_str());
        return;
    }
    // The widget takes the object's disabled state only when it differs from the flag, and the
    // flag starts false, so an enabled object leaves the widget untouched.
    const bool disabled = m_objectInterface->IsDisabled();
    if (disabled != m_isDisabledByObject) {
        m_isDisabledByObject = disabled;
        m_widget->SetEnabled(!disabled);
    }
}

std::string TreeViewNode::GetTriggerEventName() const
{
    return Stringf(TRIGGER_EVENT_FORMAT, m_id);
}

void TreeViewNode::SetTriggerButton(ButtonWidget* trigger)
{
    VORN_ASSERT_AS(trigger != nullptr, "triggerButton", TRIGGER_CAPTION, NULL_TRIGGER_MESSAGE);
    VORN_ASSERT_AS(!m_triggerButton, "!m_triggerButton", TRIGGER_CAPTION, SECOND_TRIGGER_MESSAGE);
    m_triggerButton = trigger;
    NamedProperties properties;
    properties.Set<std::string>("OnActivationEventName", GetTriggerEventName());
    // The trigger starts with the node's current visibility, so a trigger given to a hidden node
    // does not appear.
    properties.Set<bool>("AbleToBeVisible", m_isVisible);
    trigger->SetProperties(properties, false);
}

void TreeViewNode::SetVisible(bool visible)
{
    // A filtered-out node asked to show stays hidden, while its children still receive the
    // visibility that was asked for, not the node's own result.
    m_isVisible = !m_isFilteredOut && visible;
    if (BaseWidget* widget = GetWidget()) {
        SetAbleToBeVisible(*widget, m_isVisible);
    }
    UpdateTriggerVisibility();
    // A collapsed node that is not filtered leaves its children hidden. A filtered-out node passes
    // the request down, so children that match the rule can still show under it.
    if (m_isExpanded || m_isFilteredOut) {
        for (TreeViewNode* child : m_childNodes) {
            child->SetVisible(visible);
        }
    }
}

void TreeViewNode::UpdateTriggerVisibility()
{
    if (ButtonWidget* trigger = GetTriggerButton()) {
        // The trigger shows only for a visible, unfiltered node that has children.
        SetAbleToBeVisible(*trigger, m_isVisible && !m_isFilteredOut && !m_childNodes.empty());
    }
}

void TreeViewNode::OnTriggerActivated(NamedProperties& /*args*/)
{
    // The children follow the new state. The flags stay set until the tree view takes them with
    // TakeRelayoutRequest and TakeTriggerStyleRequest.
    m_isExpanded = !m_isExpanded;
    for (TreeViewNode* child : m_childNodes) {
        child->SetVisible(m_isExpanded);
    }
    m_needsRelayout = true;
    m_triggerStyleDirty = true;
}

bool TreeViewNode::TryAdopt(TreeViewNode* other)
{
    // A node with no object interface cannot be claimed by any parent, so it is never adopted.
    if (!other->m_objectInterface) {
        return false;
    }
    std::vector<TreeViewNode*> stack{this};
    while (!stack.empty()) {
        TreeViewNode* candidate = stack.back();
        stack.pop_back();
        VornUIBasicObjectInterface* parent = candidate->m_objectInterface;
        if (parent && parent->IsParentOf(*other->m_objectInterface)) {
            parent->m_children.push_back(other->m_objectInterface);
            candidate->m_childNodes.push_back(other);
            // The adopted node takes the visibility of its new parent, and the parent's trigger
            // may now appear because the parent has a child.
            other->SetVisible(candidate->m_isVisible);
            candidate->UpdateTriggerVisibility();
            return true;
        }
        // Children are pushed in reverse so the first child is popped first, which keeps the
        // search depth first in child order.
        stack.insert(stack.end(), candidate->m_childNodes.rbegin(), candidate->m_childNodes.rend());
    }
    return false;
}

void TreeViewNode::ReleaseChild(TreeViewNode* child)
{
    // Erase-remove drops every entry equal to the child, both from the node list here and from the
    // interface list below.
    m_childNodes.erase(std::remove(m_childNodes.begin(), m_childNodes.end(), child), m_childNodes.end());
    if (m_objectInterface && child->m_objectInterface) {
        std::vector<VornUIBasicObjectInterface*>& interfaces = m_objectInterface->m_children;
        interfaces.erase(std::remove(interfaces.begin(), interfaces.end(), child->m_objectInterface), interfaces.end());
    }
    UpdateTriggerVisibility();
}

void TreeViewNode::ApplyFilterRule(const std::string& rule)
{
    if (m_objectInterface) {
        // A node with no interface keeps its previous filter state, and its children are still
        // filtered.
        m_isFilteredOut = m_objectInterface->IsFilteredOut(rule);
    }
    for (TreeViewNode* child : m_childNodes) {
        child->ApplyFilterRule(rule);
    }
}

int TreeViewNode::CountDescendants() const
{
    int count = 0;
    std::vector<const TreeViewNode*> stack{this};
    while (!stack.empty()) {
        const TreeViewNode* node = stack.back();
        stack.pop_back();
        // Only children are counted, never the node it starts from. For example, a root with two
        // children, one of which has three, gives 5.
        count += static_cast<int>(node->m_childNodes.size());
        stack.insert(stack.end(), node->m_childNodes.begin(), node->m_childNodes.end());
    }
    return count;
}

// Plain stores: no callbacks run for a position the tree computes itself, and nothing is laid out again. A
// widget laid out before moves to its new bounds with its subtree; one still waiting for its layout is placed
// by that layout.
bool TreeViewNode::MoveTowardTarget()
{
    // For example, from (0,0) toward (100,40) the node moves to (50,20), then to (75,30), and so
    // on.
    const Vector2 next(m_targetPosition.x * 0.5f + m_currentPosition.x * 0.5f,
                       m_targetPosition.y * 0.5f + m_currentPosition.y * 0.5f);
    const bool moved = next != m_currentPosition;
    m_currentPosition = next;
    if (!moved) {
        return false;
    }
    if (ButtonWidget* trigger = GetTriggerButton()) {
        PlaceWidgetAt(*trigger, next + m_triggerOffset);
    }
    if (BaseWidget* widget = GetWidget()) {
        PlaceWidgetAt(*widget, next + m_widgetOffset);
    }
    return true;
}

bool TreeViewNode::TakeRelayoutRequest()
{
    // Take-and-clear makes each raised request be served once.
    const bool requested = m_needsRelayout;
    m_needsRelayout = false;
    return requested;
}

bool TreeViewNode::TakeTriggerStyleRequest()
{
    const bool requested = m_triggerStyleDirty;
    m_triggerStyleDirty = false;
    return requested;
}
