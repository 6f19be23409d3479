// Buttons: their label child, the one focused button, ButtonNoLabel; and the labelled activatable widget,
// whose label follows it from outside the child lists.
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Styles/VornUIBasicStyle.h"
#include "UI/VornUIBasic/Widgets/LabelledActivatableWidget.h"
#include "UI/VornUIBasic/Widgets/TextRecordingRenderer.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ButtonPointer = WidgetPointer<ButtonWidget>;

// Builds a parentless button from the ButtonWidget class defaults and shows it; the WidgetPointer
// owns it, so resetting the pointer is how the focus tests end one button while another lives on.
ButtonPointer MakeButton(const std::string& name)
{
    ButtonPointer button(new ButtonWidget(name, nullptr, ClassDefaultsOf("ButtonWidget"), UI_WIDGET_TYPE_BUTTON));
    button->Show();
    return button;
}

class Buttons : public testing::Test
{
protected:
    // Collects what the widgets write to the console, so the ButtonNoLabel test can clear it and
    // then count the single warning line and its colour.
    ConsoleCapture m_console;
    TextRecordingRenderer m_renderer;
};

// A minimal concrete LabelledActivatableWidget built from that class's own defaults, so the
// labelled base can be driven with no button around it; its destructor is protected, and the test
// holds it in a WidgetPointer.
class TestLabelled : public LabelledActivatableWidget
{
public:
    explicit TestLabelled(const std::string& name)
        : LabelledActivatableWidget(name, nullptr, ClassDefaultsOf("LabelledActivatableWidget"),
                                    UI_WIDGET_TYPE_PIE_GRAPH)
    {}

protected:
    ~TestLabelled() override = default;
};

} // namespace

// The ButtonWidget record holds both tables: the activatable BaseColor 0,90,0,255 survives beside
// the button's own ButtonNoLabel flag.
TEST(ButtonClassDefaults, AddButtonNoLabelToTheActivatableTable)
{
    const WidgetClassDefaults& record = ClassDefaultsOf("ButtonWidget");
    // Starts true so that reading false proves the fetch wrote the value.
    bool noLabel = true;
    ASSERT_EQ(record.defaults.Get("ButtonNoLabel", noLabel), PROPERTY_FETCH_OK);
    EXPECT_FALSE(noLabel);
    Rgba base;
    ASSERT_EQ(record.defaults.Get("BaseColor", base), PROPERTY_FETCH_OK);
    EXPECT_EQ(ColorText(base), "0,90,0,255") << "the activatable table comes first";
    const UIPropertyDefinitionBase* definition = FindUIPropertyDefinition(GetPropertyId("ButtonNoLabel"));
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->category, "Button");
    EXPECT_EQ(definition->callbackFlags, CALLBACK_BOOL);
    EXPECT_EQ(definition->actionFlags, 0u);

    const WidgetClassDefaults& labelled = ClassDefaultsOf("LabelledActivatableWidget");
    EXPECT_EQ(labelled.typeName, "LabelledActivatableWidget");
    ASSERT_EQ(labelled.defaults.Get("BaseColor", base), PROPERTY_FETCH_OK);
    EXPECT_EQ(ColorText(base), "0,90,0,255");
}

// The label's name is the button's name plus "Label". Because it follows state, SetState on the
// button alone moves the label, and its font colour then comes from that state: yellow when
// selected, 40,40,40 when disabled.
TEST_F(Buttons, ANewButtonHasOneCentredFillingLabelThatFollowsItsState)
{
    ButtonPointer button = MakeButton("Ok");
    ASSERT_EQ(NamesOf(button->GetInternalChildList()), std::vector<std::string>{"OkLabel"});
    LabelWidget* label = button->GetLabel();
    ASSERT_EQ(label, button->GetInternalChildList().front());
    EXPECT_EQ(label->GetParent(), button.get());
    EXPECT_EQ(Resolve<UIDockingStyle>(*label, "DockingStyle"), DOCKING_STYLE_FILL);
    EXPECT_EQ(Resolve<HorizontalAlignment>(*label, "HorizontalTextAlignment"), HALIGN_CENTER);
    EXPECT_EQ(Resolve<VerticalAlignment>(*label, "VerticalTextAlignment"), VALIGN_CENTER);
    EXPECT_TRUE(label->GetInternalChildFlags() & INTERNAL_CHILD_FOLLOWS_STATE);

    button->SetState(UI_STATE_SELECTED);
    EXPECT_EQ(label->GetState(), UI_STATE_SELECTED);
    EXPECT_EQ(ColorText(label->GetFontColor()), "255,255,0,255");
    button->SetState(UI_STATE_DISABLED);
    EXPECT_EQ(ColorText(label->GetFontColor()), "40,40,40,255");
}

TEST_F(Buttons, LabelPropertiesGivenToTheButtonReachItsLabel)
{
    // Label and FontColor go to the button in a single SetProperties call, yet both resolve on the
    // label.
    ButtonPointer button = MakeButton("Ok");
    NamedProperties properties;
    properties.Set<std::string>("Label", "Press");
    properties.Set<Rgba>("FontColor", Rgba(0, 128, 255, 255));
    button->SetProperties(properties, false);
    EXPECT_EQ(Resolve<std::string>(*button->GetLabel(), "Label"), "Press");
    EXPECT_EQ(ColorText(button->GetLabel()->GetFontColor()), "0,128,255,255");
}

// GetFocusedButton is one record shared by all buttons. A second GrabFocus takes it from the
// first, which fires its ReleaseFocusEventToFire exactly once. Three frames of Update on both
// buttons leave the record unchanged.
TEST_F(Buttons, OnlyTheLastButtonToGrabTheFocusKeepsIt)
{
    ButtonPointer first = MakeButton("First");
    ButtonPointer second = MakeButton("Second");
    EventRecorder recorder;
    recorder.Listen("FirstLost");
    SetOne<std::string>(*first, "ReleaseFocusEventToFire", "FirstLost");

    first->GrabFocus();
    EXPECT_EQ(ButtonWidget::GetFocusedButton(), first.get());
    second->GrabFocus();
    EXPECT_EQ(ButtonWidget::GetFocusedButton(), second.get());
    EXPECT_FALSE(first->HasFocus());
    EXPECT_EQ(recorder.GetNames(), std::vector<std::string>{"FirstLost"});
    for (int frame = 0; frame < 3; ++frame) {
        first->Update();
        second->Update();
    }
    EXPECT_TRUE(second->HasFocus());
    EXPECT_EQ(ButtonWidget::GetFocusedButton(), second.get());

    // Focused by another way while the second is recorded: given up on the next update.
    first->SetState(UI_STATE_FOCUSED);
    first->Update();
    // The recorded button wins: first's own focused state did not keep the focus, and second is
    // untouched.
    EXPECT_FALSE(first->HasFocus());
    EXPECT_TRUE(second->HasFocus());
}

// Deleting the recorded button clears the record, so a later GrabFocus has no one to release, and
// no SecondLost fires for the button already gone.
TEST_F(Buttons, DeletingTheFocusedButtonForgetsIt)
{
    ButtonPointer first = MakeButton("First");
    ButtonPointer second = MakeButton("Second");
    EventRecorder recorder;
    recorder.Listen("SecondLost");
    SetOne<std::string>(*second, "ReleaseFocusEventToFire", "SecondLost");
    second->GrabFocus();
    second.reset();
    EXPECT_EQ(ButtonWidget::GetFocusedButton(), nullptr);
    // Drops any firings from before the reset, so only what the next grab fires is checked.
    recorder.firings.clear();

    first->GrabFocus();
    EXPECT_EQ(ButtonWidget::GetFocusedButton(), first.get());
    EXPECT_TRUE(recorder.firings.empty());
    // Deleting the button that holds the record empties the record as well.
    first.reset();
    EXPECT_EQ(ButtonWidget::GetFocusedButton(), nullptr);
}

// ButtonNoLabel true deletes the label outright, and setting it again changes nothing. False
// builds a bare label again: it is named and docked to fill, but keeps left alignment, where a new
// button's label is centred. One red warning line says its properties could not all be set.
TEST_F(Buttons, ButtonNoLabelRemovesTheLabelAndABareOneComesBackWithAWarning)
{
    ButtonPointer button = MakeButton("Ok");
    SetOne<bool>(*button, "ButtonNoLabel", true);
    EXPECT_EQ(button->GetLabel(), nullptr);
    EXPECT_TRUE(button->GetInternalChildList().empty());
    SetOne<bool>(*button, "ButtonNoLabel", true);
    EXPECT_TRUE(button->GetInternalChildList().empty());
    // Cleared here so the count below holds only the line written when the label is restored.
    m_console.Clear();

    SetOne<bool>(*button, "ButtonNoLabel", false);
    ASSERT_NE(button->GetLabel(), nullptr);
    EXPECT_EQ(NamesOf(button->GetInternalChildList()), std::vector<std::string>{"OkLabel"});
    EXPECT_EQ(Resolve<UIDockingStyle>(*button->GetLabel(), "DockingStyle"), DOCKING_STYLE_FILL);
    EXPECT_EQ(Resolve<HorizontalAlignment>(*button->GetLabel(), "HorizontalTextAlignment"), HALIGN_LEFT)
        << "not centred again";
    ASSERT_EQ(m_console.lines.size(), 1u);
    EXPECT_EQ(m_console.lines[0].text,
              "Unable to fully configure properties on a Button label after it has been deleted.\n");
    EXPECT_EQ(ColorText(m_console.lines[0].color), "255,0,0,255");

    // False while a label exists keeps that label: there is still one child and no second warning.
    SetOne<bool>(*button, "ButtonNoLabel", false);
    EXPECT_EQ(button->GetInternalChildList().size(), 1u);
    EXPECT_EQ(m_console.lines.size(), 1u) << "a label that exists stays";
}

// The lowercase spelling clears the flag that the mixed-case one set, so the bool callback matches
// these names without regard to case.
TEST_F(Buttons, TheBoolCallbackTakesOnlyItsOwnNames)
{
    ButtonPointer button = MakeButton("Ok");
    SetOne<bool>(*button, "DelayChildCreationUntilShown", true);
    EXPECT_TRUE(button->GetFlags().delayChildCreationUntilShown);
    SetOne<bool>(*button, "delaychildcreationuntilshown", false);
    EXPECT_FALSE(button->GetFlags().delayChildCreationUntilShown);
}

// The module fixture makes the button through Create by widget type rather than through its
// constructor, and Find looks it up as a ButtonWidget.
class ButtonFactory : public UIModuleTest
{
};

TEST_F(ButtonFactory, TheButtonTypeMakesAButtonWithItsLabel)
{
    auto* button = Find<ButtonWidget>(Create(UI_WIDGET_TYPE_BUTTON, "Quit"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetType(), UI_WIDGET_TYPE_BUTTON);
    EXPECT_EQ(button->GetClassDefaults().typeName, "ButtonWidget");
    EXPECT_EQ(NamesOf(button->GetInternalChildList()), std::vector<std::string>{"QuitLabel"});
    EXPECT_EQ(button->GetLabel()->GetState(), button->GetState());
}

// The labelled widget parents its label, "SpeedLabel", without listing it: the internal child list
// and GetAllChildren both stay empty. Showing, state, focus, the Label property, size and style
// still reach the label.
TEST_F(Buttons, ALabelledWidgetKeepsItsLabelInStepFromOutsideTheChildLists)
{
    WidgetPointer<TestLabelled> speed(new TestLabelled("Speed"));
    LabelWidget& label = speed->GetLabel();
    EXPECT_EQ(label.GetName(), "SpeedLabel");
    EXPECT_EQ(label.GetParent(), speed.get());
    EXPECT_TRUE(speed->GetInternalChildList().empty());
    BaseWidget::WidgetList all;
    speed->GetAllChildren(all);
    EXPECT_TRUE(all.empty());

    speed->Show();
    EXPECT_TRUE(label.IsVisible());
    speed->SetState(UI_STATE_DISABLED);
    EXPECT_EQ(label.GetState(), UI_STATE_DISABLED);
    speed->SetState(UI_STATE_IDLE);
    speed->GrabFocus();
    EXPECT_TRUE(label.HasFocus());
    speed->ReleaseFocus();
    EXPECT_FALSE(label.HasFocus());

    SetOne<std::string>(*speed, "Label", "Fast");
    EXPECT_EQ(Resolve<std::string>(label, "Label"), "Fast");

    // The Size set on the widget resolves on the label too; once the widget's bounds are set, the
    // label's CheckBounds gives it the same 10,10 to 90,34 rectangle.
    SetOne<Vector2>(*speed, "Size", Vector2(80.0f, 24.0f));
    AABB2 rect(10.0f, 10.0f, 300.0f, 300.0f);
    speed->SetParentBounds(rect);
    speed->SetBounds(AABB2(10.0f, 10.0f, 90.0f, 34.0f));
    EXPECT_EQ(Resolve<Vector2>(label, "Size"), Vector2(80.0f, 24.0f));
    label.CheckBounds();
    EXPECT_EQ(label.GetBounds(), AABB2(10.0f, 10.0f, 90.0f, 34.0f));

    XMLResults results;
    // Shared, as a theme holds its styles.
    const auto style = std::make_shared<VornUIBasicStyle>(
        "Bold", XMLNode::ParseString("<Style><DefaultProperties><FontBold value='true'/></DefaultProperties></Style>",
                                     &results));
    std::vector<VornUIBasicStyle*> chain;
    style->Resolve(chain);
    speed->SetStyle(style.get());
    EXPECT_EQ(label.GetStyle(), style.get());
    // Cleared before the scope ends: style is declared after speed, so it is destroyed first and
    // would otherwise leave the widget and its label holding its address.
    speed->SetStyle(nullptr);

    speed->Hide();
    // The hide may leave the label in its hiding state rather than invisible at once, so either
    // one counts as hidden.
    EXPECT_FALSE(label.IsVisible() && label.GetState() != UI_STATE_HIDING);
}
