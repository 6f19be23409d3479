// Check boxes: their two children, the toggle wired by their name, the events a toggle fires under the
// three event flags, the mark and the text colours, Value through the property and through an event, and
// the textures and texture coordinates passed on to the button.
#include "Core/Interfaces/InputEvent.h"
#include "Renderer/Texture.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Controls/CheckBoxWidget.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A shown check box named Box whose activation event is Tick.
class CheckBoxes : public testing::Test
{
protected:
    // Naming the box "Box" ties it to BoxInternalToggle, the event its inner button fires. The
    // recorder listens for all four names that the flags can build from the activation name Tick.
    CheckBoxes()
    {
        m_box->Show();
        SetOne<std::string>(*m_box, "Name", "Box");
        SetOne<std::string>(*m_box, "OnActivationEventName", "Tick");
        for (const char* name : {"Tick", "ToggleTick", "TickOn", "TickOff"}) {
            m_recorder.Listen(name);
        }
    }

    // Fires the button's toggle event with no properties, so the box toggles as if its button had
    // been clicked.
    static void Toggle()
    {
        NamedProperties none;
        VornEventSystem::GetInstance().FireEvent("BoxInternalToggle", none);
    }

    // The mark is the text on the button's label: "X" while checked and empty while unchecked.
    std::string ButtonText() const { return Resolve<std::string>(*m_box->GetButton()->GetLabel(), "Label"); }

    ConsoleCapture m_console;
    // Declared after the console capture and before the recorder, so it is destroyed after the
    // recorder and before the capture.
    WidgetPointer<CheckBoxWidget> m_box{new CheckBoxWidget("Box", nullptr)};
    EventRecorder m_recorder;
};

} // namespace

// Checks six bool defaults from one table: toggle events with the Toggle prefix are on, on/off
// events are off, and the box is transparent.
TEST(CheckBoxClassDefaults, FireToggleEventsByDefaultAndAreTransparent)
{
    const WidgetClassDefaults& record = ClassDefaultsOf("CheckBoxWidget");
    bool value = false;
    for (const auto& [name, expected] :
         {std::pair{"Value", false}, std::pair{"CheckBoxFireOnOffEvents", false},
          std::pair{"CheckBoxFireToggleEvents", true}, std::pair{"CheckBoxPrependToggleToEventName", true},
          std::pair{"CheckBoxSizeButtonProportionally", true}, std::pair{"Transparent", true}}) {
        ASSERT_EQ(record.defaults.Get(name, value), PROPERTY_FETCH_OK) << name;
        EXPECT_EQ(value, expected) << name;
    }
    Vector2 maxCoords;
    ASSERT_EQ(record.defaults.Get("CheckBoxMaxBaseTextureCoords", maxCoords), PROPERTY_FETCH_OK);
    EXPECT_EQ(maxCoords, Vector2(1.0f, 1.0f));
    // SetCheckedStateEventName is not stored as a property, and CheckedTexture is handled as a
    // texture.
    EXPECT_EQ(FindUIPropertyDefinition(GetPropertyId("CheckBoxSetCheckedStateEventName"))->actionFlags,
              PROPERTY_NOT_STORED);
    EXPECT_EQ(FindUIPropertyDefinition(GetPropertyId("CheckedTexture"))->actionFlags, PROPERTY_TEXTURE);
}

TEST_F(CheckBoxes, HaveAFillingLabelAndASmallButtonAtTheirRightEdge)
{
    // The label comes first, then the button. The button docks right at 10 by 10 with no border,
    // does not follow the box's state, and fires Name plus "InternalToggle" when activated.
    ASSERT_EQ(NamesOf(m_box->GetInternalChildList()), (std::vector<std::string>{"BoxLabel", "BoxButton"}));
    LabelWidget* label = m_box->GetLabel();
    EXPECT_EQ(Resolve<UIDockingStyle>(*label, "DockingStyle"), DOCKING_STYLE_FILL);
    EXPECT_EQ(Resolve<HorizontalAlignment>(*label, "HorizontalTextAlignment"), HALIGN_LEFT);
    EXPECT_TRUE(label->GetInternalChildFlags() & INTERNAL_CHILD_FOLLOWS_STATE);
    ButtonWidget* button = m_box->GetButton();
    EXPECT_EQ(Resolve<UIDockingStyle>(*button, "DockingStyle"), DOCKING_STYLE_RIGHT);
    EXPECT_EQ(Resolve<Vector2>(*button, "Size"), Vector2(10.0f, 10.0f));
    EXPECT_EQ(Resolve<int>(*button, "BorderThickness"), 0);
    EXPECT_FALSE(button->GetInternalChildFlags() & INTERNAL_CHILD_FOLLOWS_STATE);
    EXPECT_EQ(Resolve<std::string>(*button, "OnActivationEventName"), "BoxInternalToggle");
}

TEST_F(CheckBoxes, FireTheirEventsAsTheThreeFlagsSay)
{
    struct Case
    {
        bool onOff;
        bool toggle;
        bool prepend;
        std::vector<std::string> whenChecked;
        std::vector<std::string> whenUnchecked;
    };
    // Each row gives on/off, toggle and prepend. With all three set, checking fires TickOn then
    // ToggleTick. Toggle without prepend fires plain Tick. With neither event flag set nothing
    // fires, though the value still flips.
    const Case cases[] = {
        {false, true, true, {"ToggleTick"}, {"ToggleTick"}},
        {true, true, true, {"TickOn", "ToggleTick"}, {"TickOff", "ToggleTick"}},
        {false, true, false, {"Tick"}, {"Tick"}},
        {false, false, true, {}, {}},
        {true, false, false, {"TickOn"}, {"TickOff"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.onOff << row.toggle << row.prepend);
        SetOne<bool>(*m_box, "CheckBoxFireOnOffEvents", row.onOff);
        SetOne<bool>(*m_box, "CheckBoxFireToggleEvents", row.toggle);
        SetOne<bool>(*m_box, "CheckBoxPrependToggleToEventName", row.prepend);
        m_recorder.firings.clear();
        Toggle();
        EXPECT_TRUE(m_box->GetValue());
        EXPECT_EQ(m_recorder.GetNames(), row.whenChecked);
        // Only with toggle events on is the last firing the toggle event, which carries the new
        // Value true.
        if (!m_recorder.firings.empty() && row.toggle) {
            bool value = false;
            EXPECT_EQ(m_recorder.firings.back().second.Get("Value", value), PROPERTY_FETCH_OK);
            EXPECT_TRUE(value);
        }
        // The second toggle unchecks the box, so each row leaves it unchecked for the next.
        m_recorder.firings.clear();
        Toggle();
        EXPECT_FALSE(m_box->GetValue());
        EXPECT_EQ(m_recorder.GetNames(), row.whenUnchecked);
    }
}

// Checking gives both the X and the box's own label the set colour; unchecking empties the mark
// and gives the label the unset colour.
TEST_F(CheckBoxes, ShowAnXAndTheSetColourWhileChecked)
{
    SetOne<Rgba>(*m_box, "SetFontColor", Rgba(0, 255, 0, 255));
    SetOne<Rgba>(*m_box, "UnsetFontColor", Rgba(200, 200, 200, 255));
    Toggle();
    EXPECT_EQ(ButtonText(), "X");
    EXPECT_EQ(ColorText(Resolve<Rgba>(*m_box->GetButton()->GetLabel(), "FontColor")), "0,255,0,255");
    EXPECT_EQ(ColorText(Resolve<Rgba>(*m_box->GetLabel(), "FontColor")), "0,255,0,255");
    Toggle();
    EXPECT_EQ(ButtonText(), "");
    EXPECT_EQ(ColorText(Resolve<Rgba>(*m_box->GetLabel(), "FontColor")), "200,200,200,255");
}

TEST_F(CheckBoxes, TakeValueFromThePropertyAndTheirEventWithoutToggleEvents)
{
    // Setting Value directly checks the box and shows the X.
    SetOne<bool>(*m_box, "Value", true);
    EXPECT_TRUE(m_box->GetValue());
    EXPECT_EQ(ButtonText(), "X");
    // Registers SetBox as an event that sets the state from a bool Value. An int Value of 1 is
    // ignored, and neither path fires any of the recorded toggle events.
    SetOne<std::string>(*m_box, "CheckBoxSetCheckedStateEventName", "SetBox");
    NamedProperties off;
    off.Set<bool>("Value", false);
    VornEventSystem::GetInstance().FireEvent("SetBox", off);
    EXPECT_FALSE(m_box->GetValue());
    NamedProperties wrongType;
    wrongType.Set<int>("Value", 1);
    VornEventSystem::GetInstance().FireEvent("SetBox", wrongType);
    EXPECT_FALSE(m_box->GetValue());
    EXPECT_TRUE(m_recorder.firings.empty());
}

// Twin, renamed to Box, toggles together with the box. Renamed again, it hears both names:
// RenamedInternalToggle turns it from checked to unchecked, and the next BoxInternalToggle turns
// it back to checked.
TEST_F(CheckBoxes, NamedAlikeToggleTogetherAndKeepHearingTheirEarlierName)
{
    WidgetPointer<CheckBoxWidget> twin(new CheckBoxWidget("Twin", nullptr));
    SetOne<std::string>(*twin, "Name", "Box");
    Toggle();
    EXPECT_TRUE(m_box->GetValue());
    EXPECT_TRUE(twin->GetValue());
    SetOne<std::string>(*twin, "Name", "Renamed");
    NamedProperties none;
    VornEventSystem::GetInstance().FireEvent("RenamedInternalToggle", none);
    Toggle();
    EXPECT_TRUE(twin->GetValue()) << "toggled by both names";
}

// The mark is the button's: a click on the focused button toggles, the check box takes no event itself.
TEST_F(CheckBoxes, ToggleOnAClickOnTheirButton)
{
    BaseWidget* handledBy = nullptr;
    // Refused while the button is not focused. Once the button is focused, the down and the up are
    // both handled, handledBy ends as the button, and the box toggles once, firing ToggleTick
    // under the default flags.
    EXPECT_FALSE(m_box->HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, handledBy, false));
    m_box->GetButton()->SetState(UI_STATE_FOCUSED);
    EXPECT_TRUE(m_box->HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, handledBy, false));
    EXPECT_TRUE(m_box->HandleInputEvent(INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON, handledBy, false));
    EXPECT_EQ(handledBy, m_box->GetButton());
    EXPECT_TRUE(m_box->GetValue());
    EXPECT_EQ(m_recorder.GetNames(), std::vector<std::string>{"ToggleTick"});
}

TEST_F(CheckBoxes, PassTheirTexturesAndCoordinatesOnToTheButton)
{
    Texture checkedTexture;
    Texture uncheckedTexture;
    Texture* checked = &checkedTexture;
    Texture* unchecked = &uncheckedTexture;
    // The texture callback copies box textures onto the button's per-state properties: the focused
    // texture to both the focused and activated states, the disabled texture to the disabled
    // state.
    m_box->TextureCallback("CheckBoxFocusedTexture", checked);
    m_box->TextureCallback("CheckBoxDisabledTexture", unchecked);
    const WidgetPropertyStore& store = m_box->GetButton()->GetPropertyStore();
    Texture* found = nullptr;
    EXPECT_EQ(store.GetOwnStateProperties(UI_STATE_FOCUSED).Get("BaseTexture", found), PROPERTY_FETCH_OK);
    EXPECT_EQ(found, checked);
    EXPECT_EQ(store.GetOwnStateProperties(UI_STATE_ACTIVATED).Get("BaseTexture", found), PROPERTY_FETCH_OK);
    EXPECT_EQ(store.GetOwnStateProperties(UI_STATE_DISABLED).Get("BaseTexture", found), PROPERTY_FETCH_OK);
    EXPECT_EQ(found, unchecked);
    // The coordinates reach the button under its own name, without the CheckBox prefix.
    SetOne<Vector2>(*m_box, "CheckBoxMinBaseTextureCoords", Vector2(0.5f, 0.0f));
    EXPECT_EQ(Resolve<Vector2>(*m_box->GetButton(), "MinBaseTextureCoords"), Vector2(0.5f, 0.0f));

    // Written straight into the box's own properties, not through the callback; checking then
    // shows this texture as the button's overlay in place of the X.
    m_box->GetPropertyStore().GetOwnProperties().Set<Texture*>("CheckedTexture", checked);
    m_box->SetValue(true);
    EXPECT_EQ(ButtonText(), "");
    EXPECT_EQ(Resolve<Texture*>(*m_box->GetButton(), "OverlayTexture"), checked);
    m_box->SetValue(false);
    EXPECT_EQ(Resolve<Texture*>(*m_box->GetButton(), "OverlayTexture"), nullptr) << "no unchecked texture";
    // The fixture's box outlives this body's locals, so without the reset it would still point at
    // the two stack textures after they are gone.
    m_box.reset(); // before the textures it holds
}
