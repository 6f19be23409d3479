/*
 * Implements the activatable widget. It registers this class's property rows and default colours
 * on top of the base widget's. It turns focused pointer and keyboard input into Select and
 * Activate calls, which set the widget's state, play its sounds and fire its named events with
 * Ctrl/Shift flags. GrabFocus and ReleaseFocus broadcast or clear the roll-over text through the
 * global event system, play a sound and fire the widget's focus event before passing on to the
 * base widget.
 */
#include "UI/VornUIBasic/Widgets/ActivatableWidget.h"
#include "UI/VornUIBasic/Debugging/WidgetDebugColors.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornInputInterface.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"

namespace {

// RegisterClassDefaults registers each row for the class. Every event-name row is followed by its
// "Property" companion row flagged PROPERTY_EVENT_PROPERTY. Each sound handle defaults to "-1".
// Only the activation event row carries CALLBACK_STRING.
constexpr UIPropertyRow ACTIVATABLE_PROPERTIES[] = {
    {"Activatable", "RolloverText", PROPERTY_TYPE_STRING, "", 0, 0},
    {"Activatable", "OnActivationEventName", PROPERTY_TYPE_STRING, "", PROPERTY_EVENT_TO_FIRE, CALLBACK_STRING},
    {"Activatable", "OnActivationEventNameProperty", PROPERTY_TYPE_STRING, "", PROPERTY_EVENT_PROPERTY, 0},
    {"Activatable", "OnSelectionEventName", PROPERTY_TYPE_STRING, "", PROPERTY_EVENT_TO_FIRE, 0},
    {"Activatable", "OnSelectionEventNameProperty", PROPERTY_TYPE_STRING, "", PROPERTY_EVENT_PROPERTY, 0},
    {"Activatable", "GrabFocusEventToFire", PROPERTY_TYPE_STRING, "", PROPERTY_EVENT_TO_FIRE, 0},
    {"Activatable", "GrabFocusEventToFireProperty", PROPERTY_TYPE_STRING, "", PROPERTY_EVENT_PROPERTY, 0},
    {"Activatable", "ReleaseFocusEventToFire", PROPERTY_TYPE_STRING, "", PROPERTY_EVENT_TO_FIRE, 0},
    {"Activatable", "ReleaseFocusEventToFireProperty", PROPERTY_TYPE_STRING, "", PROPERTY_EVENT_PROPERTY, 0},
    {"Activatable", "GrabFocusSoundHandle", PROPERTY_TYPE_SOUND_HANDLE, "-1", 0, 0},
    {"Activatable", "LoseFocusSoundHandle", PROPERTY_TYPE_SOUND_HANDLE, "-1", 0, 0},
    {"Activatable", "ActivateSoundHandle", PROPERTY_TYPE_SOUND_HANDLE, "-1", 0, 0},
    // Loading the named sound stores its handle in the matching handle property.
    {"Activatable", "GrabFocusSoundName", PROPERTY_TYPE_STRING, "", PROPERTY_NOT_STORED | PROPERTY_SOUND, 0},
    {"Activatable", "LoseFocusSoundName", PROPERTY_TYPE_STRING, "", PROPERTY_NOT_STORED | PROPERTY_SOUND, 0},
    {"Activatable", "ActivateSoundName", PROPERTY_TYPE_STRING, "", PROPERTY_NOT_STORED | PROPERTY_SOUND, 0},
};

// One state's override of a default colour, stored under that state in the record's stateDefaults.
struct StateDefaultColor
{
    UIState state;
    Rgba value;
};
// Dark green base and brighter green border for the default look; the focused and selected
// overrides below replace the border.
constexpr Rgba ACTIVATABLE_BASE_COLOR{0, 90, 0, 255};
constexpr Rgba ACTIVATABLE_BORDER_COLOR{0, 200, 0, 255};
// Both the Focused and Selected states get a white opaque border.
constexpr StateDefaultColor ACTIVATABLE_STATE_BORDER_COLORS[] = {
    {UI_STATE_FOCUSED, {255, 255, 255, 255}},
    {UI_STATE_SELECTED, {255, 255, 255, 255}},
};
// Set only for Focused, so other states keep whatever TintGradient the base defaults give.
constexpr float FOCUSED_TINT_GRADIENT = 0.2f;

// GrabFocus and ReleaseFocus both fire under this one name, so a single listener both shows and
// clears the text.
constexpr const char* ROLLOVER_EVENT = "RolloverTextChangedEvent";
// The roll-over text is shown yellow on a dark backing while the widget holds the focus.
constexpr Rgba ROLLOVER_FONT_COLOR{255, 255, 0, 255};
constexpr Rgba ROLLOVER_BASE_COLOR{0, 0, 0, 200};
// Fully transparent backing, sent together with an empty label when the focus is lost.
constexpr Rgba ROLLOVER_CLEARED_BASE_COLOR{0, 0, 0, 0};

// Takes the widget's name, its handle and the name of the state it had before activation.
constexpr const char* ACTIVATED_TRACKING_MESSAGE =
    "TRACKED WIDGET: UI Widget \"%s\" (#%d) was Activated! (state was %s)\n";

// With no current input instance, every key reads as not held, so no modifier arguments are sent.
bool IsKeyHeld(unsigned char key)
{
    VornInputInterface* input = VornInputInterface::GetCurrentInstance();
    return input && input->IsKeyDown(key);
}

// Empty without modifiers; with either held, both, so a handler can tell which.
NamedProperties MakeModifierArguments(bool ctrlActive, bool shiftActive)
{
    NamedProperties args;
    if (ctrlActive || shiftActive) {
        args.Set<bool>("CtrlActive", ctrlActive);
        args.Set<bool>("ShiftActive", shiftActive);
    }
    return args;
}

} // namespace

// The base class registers first and this class's values are set after it, so BaseColor and
// BorderColor set here are the ones left in the record.
WidgetClassDefaults& ActivatableWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    BaseWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : ACTIVATABLE_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    record.defaults.Set<Rgba>("BaseColor", ACTIVATABLE_BASE_COLOR);
    record.defaults.Set<Rgba>("BorderColor", ACTIVATABLE_BORDER_COLOR);
    for (const StateDefaultColor& color : ACTIVATABLE_STATE_BORDER_COLORS) {
        // The record's stateDefaults map is indexed by state; each entry adds a BorderColor for
        // that state alone.
        record.stateDefaults[color.state].Set<Rgba>("BorderColor", color.value);
    }
    record.stateDefaults[UI_STATE_FOCUSED].Set<float>("TintGradient", FOCUSED_TINT_GRADIENT);
    return record;
}

ActivatableWidget::ActivatableWidget(const std::string& name, const WidgetClassDefaults& classDefaults,
                                     BaseWidget* parent, UIWidgetType type)
    : BaseWidget(name, classDefaults, parent, type)
{}

// Does not check the current state first, so a second press while Selected sets Selected again and
// fires the selection event again.
bool ActivatableWidget::Select(bool ctrlActive, bool shiftActive)
{
    SetState(UI_STATE_SELECTED);
    FireWidgetEventWithPointer("OnSelectionEventName", "", MakeModifierArguments(ctrlActive, shiftActive));
    return true;
}

// Activated starts its animation and effect; without one holding it the widget lands on Focused.
bool ActivatableWidget::Activate(bool ctrlActive, bool shiftActive)
{
    // Printed before SetState, so the message shows the state the widget was in before this
    // activation.
    if (IsTracked()) {
        ConsolePrintfColored(WIDGET_TRACKING_COLOR, ACTIVATED_TRACKING_MESSAGE, GetName().c_str(), GetHandle(),
                             GetVornUINameForState(GetState()));
    }
    SetState(UI_STATE_ACTIVATED);
    // The sound plays after the widget has entered Activated.
    PlaySound("ActivateSoundHandle");
    if (GetState() == UI_STATE_ACTIVATED) {
        SetState(UI_STATE_FOCUSED);
    }
    // Fired only after the state has settled, so a handler reads Focused unless an animation or
    // effect holds Activated.
    FireWidgetEventWithPointer("OnActivationEventName", "", MakeModifierArguments(ctrlActive, shiftActive));
    return true;
}

void ActivatableWidget::GrabFocus()
{
    // The id is looked up once and shared by every instance.
    static const PropertyId s_rolloverTextId = GetPropertyId("RolloverText");
    const std::string text = ReadProperty<std::string>(s_rolloverTextId);
    // Without roll-over text nothing is broadcast, but the sound and focus event still follow.
    if (!text.empty()) {
        NamedProperties args;
        args.Set<std::string>("Label", text);
        args.Set<Rgba>("FontColor", ROLLOVER_FONT_COLOR);
        args.Set<Rgba>("BaseColor", ROLLOVER_BASE_COLOR);
        VornEventSystem::GetInstance().FireEvent(ROLLOVER_EVENT, args);
    }
    PlaySound("GrabFocusSoundHandle");
    FireWidgetEventWithPointer("GrabFocusEventToFire", "", EmptyNamedProperties);
    // The base handling runs last, after the roll-over broadcast, the sound and the focus event.
    BaseWidget::GrabFocus();
}

void ActivatableWidget::ReleaseFocus()
{
    static const PropertyId s_rolloverTextId = GetPropertyId("RolloverText");
    if (!ReadProperty<std::string>(s_rolloverTextId).empty()) {
        NamedProperties args;
        // The clearing message carries no FontColor; only the label and the transparent backing.
        args.Set<std::string>("Label", "");
        args.Set<Rgba>("BaseColor", ROLLOVER_CLEARED_BASE_COLOR);
        VornEventSystem::GetInstance().FireEvent(ROLLOVER_EVENT, args);
    }
    PlaySound("LoseFocusSoundHandle");
    FireWidgetEventWithPointer("ReleaseFocusEventToFire", "", EmptyNamedProperties);
    BaseWidget::ReleaseFocus();
}

// A click selects on the press and activates on the release, provided the widget is still Selected then.
bool ActivatableWidget::HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool /*extra*/)
{
    // An unfocused widget declines every event and leaves handledBy as it was.
    if (!HasFocus()) {
        return false;
    }
    // Both modifiers are read once per event and passed to whichever of Select or Activate runs.
    const bool ctrlActive = IsKeyHeld(KEY_CONTROL);
    const bool shiftActive = IsKeyHeld(KEY_SHIFT);
    bool handled = false;
    if (kind == INPUT_EVENT_KEYDOWN && key == KEY_LEFT_MOUSE_BUTTON) {
        handled = Select(ctrlActive, shiftActive);
    } else if (kind == INPUT_EVENT_KEYUP && key == KEY_LEFT_MOUSE_BUTTON) {
        // The && skips Activate unless the widget is Selected. Example: press gives Selected,
        // release gives Activated and then Focused; a release with no earlier press here returns
        // false.
        handled = GetState() == UI_STATE_SELECTED && Activate(ctrlActive, shiftActive);
    } else if ((kind == INPUT_EVENT_KEYDOWN || kind == INPUT_EVENT_KEYREPEAT) && key == KEY_RETURN) {
        // A held Enter key activates once on the press and again on every repeat.
        handled = Activate(ctrlActive, shiftActive);
    } else if (kind == INPUT_EVENT_KEYDOWN && key == KEY_ESCAPE) {
        // Whether Escape counts as handled is whatever FireWidgetEventWithPointer reports.
        handled = FireWidgetEventWithPointer("EscapeEvent", "", EmptyNamedProperties);
    }
    if (handled) {
        // handledBy is written only when some branch handled the event.
        handledBy = this;
    }
    return handled;
}
