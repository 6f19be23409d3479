/*
 * Builds a rollup from three internal parts: a title-bar group docked at the top, a fill-docked
 * button inside it that raises the rollup's own toggle event, and a content region, also docked at
 * the top, whose visibility follows the rolled-up flag. Every dynamic-child call is forwarded to
 * the region. Turning internal scrolling on or off replaces the region and moves its content
 * across. Pointer handling walks a small drag state: a press on the title bar, then one long move
 * that undocks the rollup, then the release or the gesture's end, which returns it to idle.
 */
#include "UI/VornUIBasic/Containers/RollupWidget.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornUIInterface.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Containers/LayoutWidget.h"
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"

namespace {

constexpr const char* ROLLUP_CLASS_NAME = "RollupWidget";

// The callback column chooses which override hears a change: the two line sets go to
// PropertyLineSetChangedCallback, the others to BoolCallback or StringCallback by type, and those
// three also affect layout.
constexpr UIPropertyRow ROLLUP_PROPERTIES[] = {
    {"Rollup", "RollupButtonProperties", PROPERTY_TYPE_PROPERTIES, "", 0, CALLBACK_PROPERTY_LINE_SET},
    {"Rollup", "RollupRegionProperties", PROPERTY_TYPE_PROPERTIES, "", 0, CALLBACK_PROPERTY_LINE_SET},
    {"Rollup", "RollupStartsUp", PROPERTY_TYPE_BOOL, "true", PROPERTY_AFFECTS_LAYOUT, CALLBACK_BOOL},
    {"Rollup", "RollupTitleBarDefinition", PROPERTY_TYPE_STRING, "", PROPERTY_AFFECTS_LAYOUT, CALLBACK_STRING},
    {"Rollup", "RollupIsInternallyScrolling", PROPERTY_TYPE_BOOL, "false", PROPERTY_AFFECTS_LAYOUT, CALLBACK_BOOL},
};

// The rollup's handle is formatted in, so each rollup has its own event name for its button to
// raise.
constexpr const char* TOGGLE_EVENT_FORMAT = "Rollup_%d_InternalToggle";
constexpr const char* WOULD_HAVE_DOCKED_MESSAGE = "Would have docked: %s from %s\n";
constexpr const char* WOULD_HAVE_UNDOCKED_MESSAGE = "Would have undocked: %s from %s\n";
constexpr Rgba DOCKING_REPORT_COLOR{128, 128, 255, 255};

// Pulling away: idle, pressed on the title bar, pulled away and not yet let go.
constexpr int DRAG_IDLE = 0;
constexpr int DRAG_PRESSED = 1;
constexpr int DRAG_PULLED_AWAY = 3;
// A single move longer than 10 units pulls the rollup away.
constexpr float PULL_AWAY_SQUARED_DISTANCE = 100.0f;

// Case-insensitive, so "rollupstartsup" matches the property name as well.
bool IsName(const std::string& name, const char* expected)
{
    return CompareStringsCaseInsensitive(name, expected) == 0;
}

// Yields an empty name for a rollup without a parent; used only in the console reports.
std::string ParentNameOf(const BaseWidget& widget)
{
    return widget.GetParent() ? widget.GetParent()->GetName() : "";
}

// The children a region holds: a scrolling region keeps them in its canvas.
const BaseWidget::WidgetList& ContentOf(const ContainerWidget& region)
{
    if (const auto* scrolling = dynamic_cast<const ScrollableRegionWidget*>(&region)) {
        // A scrolling region's own external children are its internal parts, so the movable
        // content is read from its canvas instead.
        return scrolling->GetCanvas().GetExternalChildren();
    }
    return region.GetExternalChildren();
}

} // namespace

// Builds on the group defaults, so BorderThickness 0 carries over, then adds the rollup rows,
// turns Virtual off and lets children grow and shrink the rollup.
WidgetClassDefaults& RollupWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    GroupWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : ROLLUP_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    record.defaults.Set<bool>("Transparent", true);
    record.defaults.Set<bool>("Virtual", false);
    record.defaults.Set<UIChildResizeBehavior>("ChildResizeBehavior", CHILD_RESIZE_GROW_AND_SHRINK);
    return record;
}

RollupWidget::RollupWidget(const std::string& name, BaseWidget* parent)
    : GroupWidget(name, *FindWidgetClassDefaults(ROLLUP_CLASS_NAME), parent, UI_WIDGET_TYPE_ROLLUP)
{
    // Created and added as an internal child before the region, which SetRegion adds last; both
    // dock at the top.
    auto* titleBar =
        new GroupWidget(name + "TitleBar", *FindWidgetClassDefaults("GroupWidget"), this, UI_WIDGET_TYPE_GROUP);
    NamedProperties barProperties;
    barProperties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_TOP);
    barProperties.Set<UIChildResizeBehavior>("ChildResizeBehavior", CHILD_RESIZE_GROW_AND_SHRINK);
    titleBar->SetProperties(barProperties, false);
    AddInternalChild(titleBar);
    m_titleBar = titleBar;

    auto* button =
        new ButtonWidget(name + "Button", this, *FindWidgetClassDefaults("ButtonWidget"), UI_WIDGET_TYPE_BUTTON);
    TakeAsPart(*button);
    // Registered on this rollup's own event name, which the button raises through
    // OnActivationEventName, so activating the button runs OnInternalToggle.
    RegisterEvent(GetToggleEventName(), this, &RollupWidget::OnInternalToggle, "");
    NamedProperties buttonProperties;
    buttonProperties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_FILL);
    buttonProperties.Set<std::string>("OnActivationEventName", GetToggleEventName());
    button->SetProperties(buttonProperties, false);
    // Added through the title bar's own AddDynamicChild, so the button fills the bar rather than
    // going into the region.
    titleBar->AddDynamicChild(button);
    m_button = button;

    // Must be read before SetRegion, which gives the first region its AbleToBeVisible from
    // m_isRolledUp. m_region is still empty here, so nothing is moved or destroyed.
    static const PropertyId s_startsUpId = GetPropertyId("RollupStartsUp");
    m_isRolledUp = ReadProperty<bool>(s_startsUpId);
    SetRegion(MakeGroupRegion());
}

std::string RollupWidget::GetToggleEventName() const
{
    // For example, handle 42 gives "Rollup_42_InternalToggle".
    return Stringf(TOGGLE_EVENT_FORMAT, GetHandle());
}

ContainerWidget* RollupWidget::MakeGroupRegion()
{
    // Carries the same "ShowHide" name as the scrolling region, so either kind of region is named
    // alike.
    return new GroupWidget(GetName() + "ShowHide", *FindWidgetClassDefaults("GroupWidget"), this, UI_WIDGET_TYPE_GROUP);
}

// ---- The region ----

void RollupWidget::SetRegion(ContainerWidget* region)
{
    static const PropertyId s_regionLinesId = GetPropertyId("RollupRegionProperties");
    NamedProperties properties;
    properties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_TOP);
    properties.Set<UIChildResizeBehavior>("ChildResizeBehavior", CHILD_RESIZE_GROW_AND_SHRINK);
    // A region built while rolled up starts hidden, so switching scrolling keeps the rolled state.
    properties.Set<bool>("AbleToBeVisible", !m_isRolledUp);
    region->SetProperties(properties, false);
    AddInternalChild(region);
    PropertyLineSet* lines = nullptr;
    // The current RollupRegionProperties lines are applied to every new region, so its styling
    // carries over when the region is replaced.
    GetProperty<PropertyLineSet*>(s_regionLinesId, &lines, false);
    region->SetProperty(lines);
    // The content leaves the old region before the old region is destroyed.
    if (ContainerWidget* old = m_region.Get()) {
        MoveContent(*old, *region);
        Destroy(old);
    }
    // The link is replaced last, so during MoveContent m_region still names the old region.
    m_region = region;
}

// A copy of the list is walked: each move takes the child out of it.
void RollupWidget::MoveContent(ContainerWidget& from, ContainerWidget& to)
{
    const BaseWidget::WidgetList content = ContentOf(from);
    for (BaseWidget* child : content) {
        from.RemoveChild(child);
        // The child is re-parented before the new region adds and initializes it, the same order
        // RollupWidget::AddDynamicChild and InitializeDynamicChild use.
        child->AttachToParent(&to);
        to.AddDynamicChild(child);
        to.InitializeDynamicChild(child);
    }
}

void RollupWidget::SetInternalScrolling(bool on)
{
    // The current kind is read from the region's type, so a repeated call with the same value
    // rebuilds nothing.
    const bool scrolling = dynamic_cast<ScrollableRegionWidget*>(m_region.Get()) != nullptr;
    if (on == scrolling) {
        return;
    }
    if (on) {
        SetRegion(new ScrollableRegionWidget(UI_WIDGET_TYPE_SCROLLABLE_REGION, GetName() + "ShowHide",
                                             *FindWidgetClassDefaults("ScrollableRegionWidget"), this));
    } else {
        SetRegion(MakeGroupRegion());
    }
}

bool RollupWidget::SetRolledUp(bool up)
{
    if (up == m_isRolledUp) {
        return false;
    }
    m_isRolledUp = up;
    NamedProperties properties;
    properties.Set<bool>("AbleToBeVisible", !up);
    // Only the region's visibility changes; the title bar and its button stay shown.
    m_region->SetProperties(properties, false);
    return true;
}

void RollupWidget::OnInternalToggle(NamedProperties& /*args*/)
{
    // The event's arguments are ignored; each raise flips the state.
    SetRolledUp(!m_isRolledUp);
}

// ---- Dynamic children live in the region ----

void RollupWidget::AddDynamicChild(BaseWidget* child)
{
    // Without a region the child is dropped, neither attached nor added.
    if (!child || !m_region) {
        return;
    }
    // The child's parent becomes the region itself, not the rollup.
    child->AttachToParent(m_region.Get());
    m_region->AddDynamicChild(child);
}

void RollupWidget::InitializeDynamicChild(BaseWidget* child)
{
    if (m_region) {
        m_region->InitializeDynamicChild(child);
    }
}

void RollupWidget::RemoveChild(BaseWidget* child)
{
    // Only the region is asked to remove the child.
    if (m_region) {
        m_region->RemoveChild(child);
    }
}

void RollupWidget::DeleteChildren(const std::string& namePattern)
{
    // Falls back to the container's own deletion only when there is no region.
    if (m_region) {
        m_region->DeleteChildren(namePattern);
    } else {
        ContainerWidget::DeleteChildren(namePattern);
    }
}

bool RollupWidget::IsSelectedOrActivated() const
{
    // The region's selection counts only while rolled down; a hidden region's state is ignored.
    return (!m_isRolledUp && m_region && m_region->IsSelectedOrActivated()) || ContainerWidget::IsSelectedOrActivated();
}

// ---- Property callbacks ----

void RollupWidget::BoolCallback(const std::string& name, bool value, const std::string& extension)
{
    if (IsName(name, "RollupStartsUp")) {
        // A StartsUp change applies only while the rollup is not visible, so a rollup on show
        // keeps its current state.
        if (!IsVisible()) {
            SetRolledUp(value);
        }
    } else if (IsName(name, "RollupIsInternallyScrolling")) {
        SetInternalScrolling(value);
    } else if (IsName(name, "DelayChildCreationUntilShown")) {
        BaseWidget::BoolCallback(name, value, extension);
    }
}

// Each definition named adds one more widget to the title bar; the earlier ones stay.
void RollupWidget::StringCallback(const std::string& name, const std::string& value, const std::string& extension)
{
    if (!IsName(name, "RollupTitleBarDefinition")) {
        ContainerWidget::StringCallback(name, value, extension);
        return;
    }
    VornUIInterface* ui = VornUIInterface::GetCurrentInstance();
    // An empty name or no current UI instance adds nothing.
    if (value.empty() || !ui) {
        return;
    }
    NamedProperties properties;
    properties.Set<std::string>("WidgetDefinitionName", value);
    // The new widget is parented to the title bar and evaluates with the rollup's expression
    // context.
    properties.Set<int>("Parent", m_titleBar->GetHandle());
    properties.Set<VornExpression>("Expression", GetExpressionContext());
    ui->CreateWidgetFromDefinition(properties);
}

void RollupWidget::PropertyLineSetChangedCallback(const std::string& name, PropertyLineSet* lines)
{
    // Each line set applies only when its target exists; the region first takes the rollup's
    // expression context.
    if (IsName(name, "RollupButtonProperties") && m_button) {
        m_button->SetProperty(lines);
    } else if (IsName(name, "RollupRegionProperties") && m_region) {
        InheritExpressionContext(m_region.Get());
        m_region->SetProperty(lines);
    }
}

// ---- Pulling away ----

bool RollupWidget::HasFocusedState() const
{
    const UIState state = GetState();
    return state == UI_STATE_GAINING_FOCUS || state == UI_STATE_FOCUSED || state == UI_STATE_SELECTED ||
           state == UI_STATE_ACTIVATED;
}

bool RollupWidget::HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra)
{
    // An unfocused rollup ignores all input, releases included, and its press stays as it was.
    if (!HasFocusedState()) {
        return false;
    }
    if (kind == INPUT_EVENT_KEYDOWN && key == KEY_LEFT_MOUSE_BUTTON) {
        // A press only starts tracking and still goes on to the container, so the title bar's
        // button receives it too.
        OnTitleBarPressed();
    } else if (kind == INPUT_EVENT_KEYUP && key == KEY_LEFT_MOUSE_BUTTON && OnLeftButtonReleased(handledBy)) {
        return true;
    }
    return ContainerWidget::HandleInputEvent(kind, key, handledBy, extra);
}

void RollupWidget::OnTitleBarPressed()
{
    const Vector2 pointer = GetContext().GetFrame().pointerPosition;
    // Counts only inside the title bar and only from idle, so a second press during a gesture
    // changes nothing.
    if (m_titleBar->ContainsPoint(pointer) && m_dragState == DRAG_IDLE) {
        m_dragState = DRAG_PRESSED;
        m_lastPointerPosition = pointer;
        BeginPointerGesture();
    }
}

// True when the release ends a pull and goes no further.
bool RollupWidget::OnLeftButtonReleased(BaseWidget*& handledBy)
{
    const bool pulledAway = m_dragState == DRAG_PULLED_AWAY;
    if (pulledAway) {
        ConsolePrintfColored(DOCKING_REPORT_COLOR, WOULD_HAVE_DOCKED_MESSAGE, GetName().c_str(),
                             ParentNameOf(*this).c_str());
        // Claims the release, so it goes no further once a pull has happened.
        handledBy = this;
    }
    // Ends the gesture in either case; OnPointerGestureEnded then returns the drag state to idle.
    EndPointerGesture();
    return pulledAway;
}

void RollupWidget::OnPointerGestureEnded()
{
    m_dragState = DRAG_IDLE;
    // A zero position also means "no last position" to the check in HandlePointerMoveEvent.
    m_lastPointerPosition = Vector2();
}

bool RollupWidget::HandlePointerMoveEvent(const Vector2& point)
{
    if (!IsVisible()) {
        return false;
    }
    Vector2 local;
    MapPointFromParent(point, local);
    SetLocalPointerPosition(local);
    // Every return after this point pops the scissor if it was pushed.
    const bool pushed = PushScissor(false);
    // An off-screen rollup takes no move and keeps its focus.
    if (!IsOnScreen()) {
        if (pushed) {
            PopScissor(false);
        }
        return false;
    }
    // The region sees the move first, and only while rolled down.
    bool handled = !m_isRolledUp && m_region->HandlePointerMoveEvent(local);
    // Neither the region nor the rollup holds the pointer, so focus is dropped here, which is how
    // a press ends when the pointer leaves.
    if (!handled && !ContainsPoint(local)) {
        if (HasFocusedState()) {
            ReleaseFocus();
        }
        if (pushed) {
            PopScissor(false);
        }
        return false;
    }
    if (!HasFocusedState() && IsInteractive()) {
        GrabFocus();
    }
    // A zero last position skips tracking.
    if (HasFocusedState() && m_dragState == DRAG_PRESSED && m_lastPointerPosition != Vector2()) {
        const Vector2 step = local - m_lastPointerPosition;
        // Only one move is measured. Because the last position is updated on every move, five
        // moves of 5 units each never pull away.
        if (step.x * step.x + step.y * step.y > PULL_AWAY_SQUARED_DISTANCE) {
            Undock();
            m_dragState = DRAG_PULLED_AWAY;
            handled = true;
        }
        // Updated whether or not the rollup pulled away. Once the state is pulled away, this
        // branch no longer runs.
        m_lastPointerPosition = local;
    }
    if (pushed) {
        PopScissor(false);
    }
    // The container gets the point in the parent's coordinates, as this method received it, not
    // the local point.
    return handled || ContainerWidget::HandlePointerMoveEvent(point);
}

// Freed where it stands: placed by its offset instead of its alignments.
void RollupWidget::Undock()
{
    static const PropertyId s_horizontalId = GetPropertyId("HorizontalAlignmentWithinParent");
    static const PropertyId s_verticalId = GetPropertyId("VerticalAlignmentWithinParent");
    ConsolePrintfColored(DOCKING_REPORT_COLOR, WOULD_HAVE_UNDOCKED_MESSAGE, GetName().c_str(),
                         ParentNameOf(*this).c_str());
    // Already unaligned on both axes: only the report is printed and nothing changes.
    if (ReadProperty<HorizontalAlignment>(s_horizontalId) == HALIGN_UNALIGNED &&
        ReadProperty<VerticalAlignment>(s_verticalId) == VALIGN_UNALIGNED) {
        return;
    }
    // Written straight into the own properties, so MarkLayoutDirty is needed for the next layout
    // to use the new offset and alignments.
    NamedProperties& own = GetPlainOwnProperties();
    own.Set<Vector2>("Offset", GetBounds().GetMin());
    own.Set<HorizontalAlignment>("HorizontalAlignmentWithinParent", HALIGN_UNALIGNED);
    own.Set<VerticalAlignment>("VerticalAlignmentWithinParent", VALIGN_UNALIGNED);
    MarkLayoutDirty();
}
