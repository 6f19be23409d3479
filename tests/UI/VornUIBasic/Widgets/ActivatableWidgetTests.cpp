// Activatable widgets: their class defaults, selection on the press and activation on the release of the
// left button, Enter and Escape while focused, the modifier keys in their events, and the roll-over text
// and focus events of gaining and losing the focus.
#include "Core/Interfaces/InputEvent.h"
#include "UI/VornUIBasic/Widgets/ActivatableWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Hands the caller's fallback to Get as the output and returns it, so the result stays the
// fallback unless Get writes a value. The "?" fallbacks below keep an absent Label from passing as
// an empty one.
template <typename T> T Arg(const NamedProperties& args, const std::string& name, T fallback = T())
{
    args.Get(name, fallback);
    return fallback;
}

// Checks presence by name alone, through the full list of names, whatever type is stored. The
// tests use it to prove that a key is absent, not just empty.
bool Has(const NamedProperties& args, const std::string& name)
{
    std::vector<std::string> names;
    args.GetPropertyNames(names);
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The fixture names the selection and activation events and listens for every event name the tests
// expect. It shows the widget because a new widget starts hidden.
class ActivatableWidgetInput : public testing::Test
{
protected:
    ActivatableWidgetInput() : m_widget(new TestActivatable("Button"))
    {
        SetOne<std::string>(*m_widget, "OnSelectionEventName", "Selected");
        SetOne<std::string>(*m_widget, "OnActivationEventName", "Activated");
        for (const char* name : {"Selected", "Activated", "Escaped", "Took", "Lost", "RolloverTextChangedEvent"}) {
            m_recorder.Listen(name);
        }
        m_widget->Show();
    }

    // Clears m_handledBy before each call, so a test can tell whether this very call set it.
    bool Offer(int kind, int key)
    {
        m_handledBy = nullptr;
        return m_widget->HandleInputEvent(kind, key, m_handledBy, false);
    }

    // m_console captures console output during each test. m_input's heldKeys is what the widget
    // reads as the held modifier keys, as the Ctrl test shows.
    ConsoleCapture m_console;
    PointerInput m_input;
    EventRecorder m_recorder;
    WidgetPointer<TestActivatable> m_widget;
    BaseWidget* m_handledBy = nullptr;
};

} // namespace

// One widget is switched from state to state, and each property is resolved for the current state.
// The border turns white while the widget is focused or selected and is green again when
// activated. The base colour does not change with focus.
TEST(ActivatableWidgetDefaults, AreGreenWithAWhiteBorderWhileFocusedOrSelected)
{
    struct Case
    {
        UIState state;
        const char* property;
        std::string expected;
    };
    const Case cases[] = {
        {UI_STATE_IDLE, "BaseColor", "0,90,0,255"},           {UI_STATE_IDLE, "BorderColor", "0,200,0,255"},
        {UI_STATE_FOCUSED, "BorderColor", "255,255,255,255"}, {UI_STATE_SELECTED, "BorderColor", "255,255,255,255"},
        {UI_STATE_ACTIVATED, "BorderColor", "0,200,0,255"},   {UI_STATE_FOCUSED, "BaseColor", "0,90,0,255"},
    };
    WidgetPointer<TestActivatable> widget(new TestActivatable("Button"));
    for (const Case& c : cases) {
        widget->SetState(c.state);
        EXPECT_EQ(ColorText(Resolve<Rgba>(*widget, c.property)), c.expected) << c.property << " " << c.state;
    }
    // The remaining defaults are read in the focused state.
    widget->SetState(UI_STATE_FOCUSED);
    EXPECT_FLOAT_EQ(Resolve<float>(*widget, "TintGradient"), 0.2f);
    EXPECT_EQ(Resolve<int>(*widget, "ActivateSoundHandle"), -1);
    EXPECT_EQ(Resolve<std::string>(*widget, "RolloverText"), "");
}

// The press fires Selected and leaves the widget selected. The release fires Activated and returns
// the widget to focused, because it still holds the focus.
TEST_F(ActivatableWidgetInput, APressSelectsAndTheReleaseActivatesEndingFocused)
{
    m_widget->GrabFocus();

    EXPECT_TRUE(Offer(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON));
    EXPECT_EQ(m_handledBy, m_widget.get());
    EXPECT_EQ(m_widget->GetState(), UI_STATE_SELECTED);
    EXPECT_TRUE(Offer(INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON));

    EXPECT_EQ(m_recorder.GetNames(), (std::vector<std::string>{"Selected", "Activated"}));
    EXPECT_EQ(m_widget->GetState(), UI_STATE_FOCUSED);
    // firings[1] is the Activated event.
    EXPECT_FALSE(Has(m_recorder.firings[1].second, "CtrlActive")) << "no modifier held";
}

// Each row starts from a focused widget (or an idle one), offers one event and says whether it was taken
// and which events fired.
TEST_F(ActivatableWidgetInput, AnswersOnlyItsKeysAndOnlyWhileFocused)
{
    struct Case
    {
        const char* name;
        bool focused;
        const char* escapeEvent;
        int kind;
        int key;
        bool handled;
        std::vector<std::string> fired;
    };
    // The right button is given by its raw key number 2. Escape differs from Enter in one way: a
    // repeat is not taken even when an EscapeEvent is set.
    const Case cases[] = {
        {"a release without a press", true, "", INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON, false, {}},
        {"a press without the focus", false, "", INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, false, {}},
        {"Enter", true, "", INPUT_EVENT_KEYDOWN, KEY_RETURN, true, {"Activated"}},
        {"Enter repeating", true, "", INPUT_EVENT_KEYREPEAT, KEY_RETURN, true, {"Activated"}},
        {"Enter released", true, "", INPUT_EVENT_KEYUP, KEY_RETURN, false, {}},
        {"Escape without an EscapeEvent", true, "", INPUT_EVENT_KEYDOWN, KEY_ESCAPE, false, {}},
        {"Escape with one", true, "Escaped", INPUT_EVENT_KEYDOWN, KEY_ESCAPE, true, {"Escaped"}},
        {"Escape repeating", true, "Escaped", INPUT_EVENT_KEYREPEAT, KEY_ESCAPE, false, {}},
        {"a character", true, "", INPUT_EVENT_CHAR, 'a', false, {}},
        {"the right button", true, "", INPUT_EVENT_KEYDOWN, 2, false, {}},
    };
    for (const Case& c : cases) {
        // EscapeEvent is set on every row, so an empty name leaves Escape unhandled on the rows
        // that do not want it.
        SetOne<std::string>(*m_widget, "EscapeEvent", c.escapeEvent);
        if (c.focused) {
            m_widget->GrabFocus();
        } else {
            m_widget->ReleaseFocus();
        }
        // Firings are cleared after the focus change, so only what the offered event fires is
        // compared.
        m_recorder.firings.clear();

        EXPECT_EQ(Offer(c.kind, c.key), c.handled) << c.name;
        EXPECT_EQ(m_handledBy, c.handled ? m_widget.get() : nullptr) << c.name;
        EXPECT_EQ(m_recorder.GetNames(), c.fired) << c.name;
    }
}

// A key-down and two repeats give three activations, and the widget stays focused rather than
// selected.
TEST_F(ActivatableWidgetInput, HoldingEnterActivatesOncePerRepeat)
{
    m_widget->GrabFocus();
    Offer(INPUT_EVENT_KEYDOWN, KEY_RETURN);
    Offer(INPUT_EVENT_KEYREPEAT, KEY_RETURN);
    Offer(INPUT_EVENT_KEYREPEAT, KEY_RETURN);

    EXPECT_EQ(m_recorder.GetNames(), (std::vector<std::string>(3, "Activated")));
    EXPECT_EQ(m_widget->GetState(), UI_STATE_FOCUSED);
}

// Ctrl is held before the click. shift starts as true, so a fetch that wrote nothing would fail
// the check for false.
TEST_F(ActivatableWidgetInput, BothEventsOfAClickCarryTheModifiersWhenOneIsHeld)
{
    m_input.heldKeys = {KEY_CONTROL};
    m_widget->GrabFocus();

    Offer(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON);
    Offer(INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON);

    // If the count is wrong, the test stops here, before the loop can index past the firings.
    ASSERT_EQ(m_recorder.firings.size(), 2u);
    for (const auto& [name, args] : m_recorder.firings) {
        bool ctrl = false;
        bool shift = true;
        EXPECT_EQ(args.Get("CtrlActive", ctrl), PROPERTY_FETCH_OK) << name;
        EXPECT_EQ(args.Get("ShiftActive", shift), PROPERTY_FETCH_OK) << name;
        EXPECT_TRUE(ctrl) << name;
        EXPECT_FALSE(shift) << name;
    }
}

// Internal children of an activatable widget never see input, not even the Escape key.
TEST_F(ActivatableWidgetInput, KeepsInputFromItsInternalChildren)
{
    // The part gets its own EscapeEvent and is shown, so "Escaped" would appear if the key reached
    // it.
    auto* part = AddInternalProbe(*m_widget, "Part");
    SetOne<std::string>(*part, "EscapeEvent", "Escaped");
    part->Show();
    m_widget->GrabFocus();

    EXPECT_FALSE(Offer(INPUT_EVENT_KEYDOWN, KEY_ESCAPE));
    EXPECT_TRUE(m_recorder.firings.empty());
}

// Gaining the focus broadcasts the label with a font colour and a translucent base. Releasing it
// broadcasts an empty label and a zero-alpha base, with no FontColor at all.
TEST_F(ActivatableWidgetInput, FocusBroadcastsTheRolloverTextAndReleaseClearsIt)
{
    SetOne<std::string>(*m_widget, "RolloverText", "Leave the game");

    m_widget->GrabFocus();
    m_widget->ReleaseFocus();

    ASSERT_EQ(m_recorder.GetNames(), (std::vector<std::string>(2, "RolloverTextChangedEvent")));
    const NamedProperties& shown = m_recorder.firings[0].second;
    EXPECT_EQ(Arg<std::string>(shown, "Label", "?"), "Leave the game");
    EXPECT_EQ(ColorText(Arg<Rgba>(shown, "FontColor", Rgba())), "255,255,0,255");
    EXPECT_EQ(ColorText(Arg<Rgba>(shown, "BaseColor", Rgba())), "0,0,0,200");
    const NamedProperties& cleared = m_recorder.firings[1].second;
    EXPECT_EQ(Arg<std::string>(cleared, "Label", "?"), "");
    EXPECT_EQ(ColorText(Arg<Rgba>(cleared, "BaseColor", Rgba())), "0,0,0,0");
    EXPECT_FALSE(Has(cleared, "FontColor"));
}

// Without roll-over text no broadcast; the focus events fire on every call, also when the focus stays.
TEST_F(ActivatableWidgetInput, FiresItsFocusEventsOnEveryCall)
{
    // Grabbing twice and releasing twice gives four events. The widget ends idle.
    SetOne<std::string>(*m_widget, "GrabFocusEventToFire", "Took");
    SetOne<std::string>(*m_widget, "ReleaseFocusEventToFire", "Lost");

    m_widget->GrabFocus();
    m_widget->GrabFocus();
    m_widget->ReleaseFocus();
    m_widget->ReleaseFocus();

    EXPECT_EQ(m_recorder.GetNames(), (std::vector<std::string>{"Took", "Took", "Lost", "Lost"}));
    EXPECT_EQ(m_widget->GetState(), UI_STATE_IDLE);
}
