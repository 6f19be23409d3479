// Radio buttons and the radio box: the button's mark property and its listening event, the box's choice
// by click, by name and by RadioBoxButton lines, the events a new choice fires, removing and deleting
// buttons, and the checks on what may join a box.
#include "Core/Interfaces/InputEvent.h"
#include "UI/VornUIBasic/Controls/RadioBoxWidget.h"
#include "UI/VornUIBasic/Controls/RadioButtonWidget.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A shown box whose choices fire "Chosen".
class RadioBoxes : public testing::Test
{
protected:
    // Runs after every member is built, so the console capture and the recorder already exist. It
    // shows the box and routes each announced choice to "Chosen", which is what m_recorder
    // collects.
    RadioBoxes()
    {
        m_box->Show();
        SetOne<std::string>(*m_box, "RadioBoxSelectedEventName", "Chosen");
        m_recorder.Listen("Chosen");
    }

    // Made and hung as the factory does.
    RadioButtonWidget* AddRadio(const std::string& name)
    {
        // The button is created with the box as its parent, then added and initialized in that
        // order. The tests expect initialization to point the button's activation event at the
        // box's internal event.
        auto* button = new RadioButtonWidget(name, m_box.get());
        m_box->AddDynamicChild(button);
        m_box->InitializeDynamicChild(button);
        return button;
    }

    // A press and a release of the left button on the focused button.
    static void ClickOn(RadioButtonWidget& button)
    {
        // No input module is involved here: the focused state is set directly, and the
        // press-and-release pair goes straight to the button.
        button.SetState(UI_STATE_FOCUSED);
        // handledBy is only an out parameter for HandleInputEvent; nothing reads it afterwards.
        BaseWidget* handledBy = nullptr;
        button.HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, handledBy, false);
        button.HandleInputEvent(INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON, handledBy, false);
    }

    // The names of the set buttons, in the box's order.
    std::string SetButtons() const
    {
        // The names of the set buttons are joined with nothing between them, so "" means none is
        // set, and with one-letter names two set buttons would read as "AB".
        std::string names;
        for (const RadioButtonWidget* button : m_box->GetButtons()) {
            names += button->IsSet() ? button->GetName() : "";
        }
        return names;
    }

    std::vector<std::string> ChosenNames() const
    {
        std::vector<std::string> names;
        // Each firing holds its arguments. A choice announced with Value false would show as
        // "Name(false)", so the tests would catch an unset being announced.
        for (const auto& firing : m_recorder.firings) {
            std::string name;
            bool value = false;
            firing.second.Get("Name", name);
            firing.second.Get("Value", value);
            names.push_back(name + (value ? "" : "(false)"));
        }
        return names;
    }

    // Declared first, so the capture exists before the box is made and is destroyed after it.
    ConsoleCapture m_console;
    WidgetPointer<RadioBoxWidget> m_box{new RadioBoxWidget("Difficulty", nullptr)};
    EventRecorder m_recorder;
};

} // namespace

TEST(RadioClassDefaults, GiveTheButtonRoomForItsMarkAndTheBoxItsPaddings)
{
    const WidgetClassDefaults& button = ClassDefaultsOf("RadioButtonWidget");
    Vector2 size;
    ASSERT_EQ(button.defaults.Get("Size", size), PROPERTY_FETCH_OK);
    // The 16-unit left padding on a 150 by 16 button leaves room for the mark ahead of the label.
    EXPECT_EQ(size, Vector2(150.0f, 16.0f));
    float padding = 0.0f;
    ASSERT_EQ(button.defaults.Get("InteriorPaddingLeft", padding), PROPERTY_FETCH_OK);
    EXPECT_EQ(padding, 16.0f);
    // The set-value event is a property that is not stored with the widget.
    EXPECT_EQ(FindUIPropertyDefinition(GetPropertyId("RadioButtonSetValueEvent"))->actionFlags, PROPERTY_NOT_STORED);

    const WidgetClassDefaults& box = ClassDefaultsOf("RadioBoxWidget");
    for (const char* name :
         {"InteriorPaddingLeft", "InteriorPaddingRight", "InteriorPaddingTop", "InteriorPaddingBottom"}) {
        ASSERT_EQ(box.defaults.Get(name, padding), PROPERTY_FETCH_OK) << name;
        EXPECT_EQ(padding, 16.0f) << name;
    }
    Rgba base;
    ASSERT_EQ(box.defaults.Get("BaseColor", base), PROPERTY_FETCH_OK);
    EXPECT_EQ(ColorText(base), "255,255,255,0");
    const UIPropertyDefinitionBase* line = FindUIPropertyDefinition(GetPropertyId("RadioBoxButton"));
    // Allowing a name extension is what lets lines such as "RadioBoxButton^Easy" name the button
    // to create.
    EXPECT_EQ(line->actionFlags, PROPERTY_ALLOWS_NAME_EXTENSION);
    EXPECT_EQ(line->callbackFlags, CALLBACK_BOOL);
}

// The first button is current without being set, so choosing it fires nothing; a set button takes no click.
TEST_F(RadioBoxes, KeepOneButtonSetAndAnnounceEveryNewChoice)
{
    RadioButtonWidget* a = AddRadio("A");
    RadioButtonWidget* b = AddRadio("B");
    RadioButtonWidget* c = AddRadio("C");
    // The first button added becomes the selected one without being set, which is why clicking A
    // at first announces nothing.
    EXPECT_EQ(m_box->GetSelectedButton(), a);
    EXPECT_EQ(Resolve<std::string>(*b, "OnActivationEventName"), m_box->GetInternalEventName());
    // The internal event name is the prefix plus the box's handle, so a box with handle 7 would
    // use "RadioBox_InternalEvent_7".
    EXPECT_EQ(m_box->GetInternalEventName(), "RadioBox_InternalEvent_" + std::to_string(m_box->GetHandle()));

    struct Step
    {
        RadioButtonWidget* clicked;
        const char* setAfter;
        std::vector<std::string> chosenSoFar;
    };
    // In turn: A was already current, so it is set silently; B is set and announced; B again is
    // refused because it is already set; C replaces B; and A is announced when chosen back. After
    // every step only one name is set.
    const Step steps[] = {
        {a, "A", {}}, {b, "B", {"B"}}, {b, "B", {"B"}}, {c, "C", {"B", "C"}}, {a, "A", {"B", "C", "A"}},
    };
    for (const Step& step : steps) {
        ClickOn(*step.clicked);
        EXPECT_EQ(SetButtons(), step.setAfter) << step.clicked->GetName();
        EXPECT_EQ(ChosenNames(), step.chosenSoFar) << step.clicked->GetName();
    }
    EXPECT_EQ(m_box->GetSelectedButton(), a);
}

TEST_F(RadioBoxes, ChooseByNameWithoutRegardToCase)
{
    AddRadio("Easy");
    AddRadio("Hard");
    SetOne<std::string>(*m_box, "RadioBoxSelectButtonByNameEvent", "PickDifficulty");
    struct Case
    {
        const char* name;
        bool hasName;
        const char* setAfter;
    };
    // "hARD" matches Hard regardless of case. An empty name, an unknown name and a missing Name
    // all leave Hard set and announce nothing, and "EASY" then switches to Easy.
    const Case cases[] = {{"hARD", true, "Hard"},
                          {"", true, "Hard"},
                          {"Medium", true, "Hard"},
                          {"", false, "Hard"},
                          {"EASY", true, "Easy"}};
    for (const Case& row : cases) {
        NamedProperties args;
        if (row.hasName) {
            args.Set<std::string>("Name", row.name);
        }
        VornEventSystem::GetInstance().FireEvent("PickDifficulty", args);
        EXPECT_EQ(SetButtons(), row.setAfter) << row.name;
    }
    EXPECT_EQ(ChosenNames(), (std::vector<std::string>{"Hard", "Easy"}));
}

TEST_F(RadioBoxes, IgnoreInternalEventsThatNameNoButtonOfTheirs)
{
    RadioButtonWidget* a = AddRadio("A");
    AddRadio("B");
    // Handle 0, the box's own handle and a's handle plus 1000 are not buttons of this box, and
    // neither is a firing with no UIHandle, so nothing is set or announced.
    for (int handle : {0, m_box->GetHandle(), a->GetHandle() + 1000}) {
        NamedProperties args;
        args.Set<int>("UIHandle", handle);
        VornEventSystem::GetInstance().FireEvent(m_box->GetInternalEventName(), args);
    }
    NamedProperties noHandle;
    VornEventSystem::GetInstance().FireEvent(m_box->GetInternalEventName(), noHandle);
    EXPECT_EQ(SetButtons(), "");
    EXPECT_TRUE(m_recorder.firings.empty());
}

TEST_F(RadioBoxes, MakeButtonsFromRadioBoxButtonLines)
{
    SetOne<bool>(*m_box, "RadioBoxButton^Easy", false);
    SetOne<bool>(*m_box, "RadioBoxButton^Normal", true);
    SetOne<bool>(*m_box, "RadioBoxButton^Hard", false);
    // A bare line with no name extension adds no button, so only the three named lines produce
    // children, and only Normal's true value is announced.
    SetOne<bool>(*m_box, "RadioBoxButton", true);
    ASSERT_EQ(NamesOf(m_box->GetExternalChildren()), (std::vector<std::string>{"Easy", "Normal", "Hard"}));
    EXPECT_EQ(SetButtons(), "Normal");
    EXPECT_EQ(ChosenNames(), std::vector<std::string>{"Normal"});
    RadioButtonWidget* hard = m_box->GetButtons().back();
    EXPECT_EQ(Resolve<std::string>(*hard->GetLabel(), "Label"), "Hard");
    EXPECT_EQ(Resolve<UIDockingStyle>(*hard, "DockingStyle"), DOCKING_STYLE_TOP);
    EXPECT_EQ(ColorText(Resolve<Rgba>(*hard, "BaseColor")), "255,255,255,0");
    EXPECT_EQ(hard->GetType(), UI_WIDGET_TYPE_RADIO_BUTTON);
    std::string variable;
    // Each made button also exposes its name to expressions through NAME.
    EXPECT_TRUE(hard->GetExpressionContext().GetVariableValue("NAME", variable));
    EXPECT_EQ(variable, "Hard");
}

TEST_F(RadioBoxes, MakeTheirFirstButtonSetWithoutAnnouncingIt)
{
    // Here the set line names the first button, which is already current, so it becomes set
    // without an announcement, unlike Normal above.
    SetOne<bool>(*m_box, "RadioBoxButton^Only", true);
    EXPECT_EQ(SetButtons(), "Only");
    EXPECT_TRUE(m_recorder.firings.empty());
}

TEST_F(RadioBoxes, LeaveAnotherButtonCurrentButNoneSetWhenTheChosenOneIsRemoved)
{
    RadioButtonWidget* a = AddRadio("A");
    RadioButtonWidget* b = AddRadio("B");
    AddRadio("C");
    ClickOn(*b);
    // After removal the box makes A current but leaves nothing set. Clicking A then sets it with
    // no new announcement, because A was already current.
    m_box->RemoveChild(b);
    BaseWidget::Destroy(b);
    EXPECT_EQ(m_box->GetSelectedButton(), a);
    EXPECT_EQ(SetButtons(), "");
    EXPECT_EQ(NamesOf(m_box->GetExternalChildren()), (std::vector<std::string>{"A", "C"}));
    ClickOn(*a);
    EXPECT_EQ(SetButtons(), "A");
    EXPECT_EQ(ChosenNames(), std::vector<std::string>{"B"}) << "a is current already";
}

TEST_F(RadioBoxes, DeleteAllTheirButtonsButNeverSome)
{
    AddRadio("A");
    AddRadio("B");
    // A non-empty pattern is refused and both buttons survive, while an empty pattern deletes all
    // of them and clears the selection.
    const VornException failure = CatchVornFailure([&] { m_box->DeleteChildren("A"); });
    EXPECT_EQ(failure.m_caption, "RadioBoxWidget::DeleteChildren");
    EXPECT_EQ(failure.m_message, "Deleting some (but not all) children from a RadioBox is not yet supported!" +
                                     ConditionLine("patternMatch.empty()"));
    EXPECT_EQ(m_box->GetButtons().size(), 2u);
    m_box->DeleteChildren("");
    EXPECT_TRUE(m_box->GetButtons().empty());
    EXPECT_TRUE(m_box->GetExternalChildren().empty());
    EXPECT_EQ(m_box->GetSelectedButton(), nullptr);
}

TEST_F(RadioBoxes, RefuseAnyChildButARadioButton)
{
    WidgetPointer<LabelWidget> label(new LabelWidget("Caption", nullptr));
    // Both entry points refuse a label, each with its own caption, and the box keeps no children.
    const VornException added = CatchVornFailure([&] { m_box->AddDynamicChild(label.get()); });
    EXPECT_EQ(added.m_caption, "RadioBoxWidget::AddDynamicChild");
    EXPECT_EQ(added.m_message,
              "You cannot add a non-radio button to a RadioBox widget." + ConditionLine("radioButtonWidget"));
    const VornException initialized = CatchVornFailure([&] { m_box->InitializeDynamicChild(label.get()); });
    EXPECT_EQ(initialized.m_caption, "RadioBoxWidget::InitializeDynamicChild");
    EXPECT_EQ(initialized.m_message,
              "You cannot initialize any but a RadioButtonWidget as a child of a RadioBoxWidget." +
                  ConditionLine("radioButtonWidget"));
    EXPECT_TRUE(m_box->GetExternalChildren().empty());
}

TEST(RadioButtons, ListenToEverySetValueEventTheyWereGivenOnce)
{
    ConsoleCapture console;
    WidgetPointer<RadioButtonWidget> button(new RadioButtonWidget("Alone", nullptr));
    SetOne<std::string>(*button, "RadioButtonSetValueEvent", "SetAlone");
    // Giving the same name twice registers it once, so SetAlone reaches a single handler, while
    // the second name works alongside it.
    SetOne<std::string>(*button, "RadioButtonSetValueEvent", "SetAlone");
    SetOne<std::string>(*button, "RadioButtonSetValueEvent", "SetAloneToo");
    NamedProperties on;
    on.Set<bool>("Value", true);
    EXPECT_EQ(VornEventSystem::GetInstance().FireEvent("SetAlone", on), 1);
    EXPECT_TRUE(button->IsSet());
    NamedProperties off;
    off.Set<bool>("Value", false);
    VornEventSystem::GetInstance().FireEvent("SetAloneToo", off);
    EXPECT_FALSE(button->IsSet());
    NamedProperties none;
    button->SetIsSet(true);
    // An event with no Value leaves the state as it is, and a button that is already set refuses
    // activation.
    VornEventSystem::GetInstance().FireEvent("SetAlone", none);
    EXPECT_TRUE(button->IsSet()) << "without Value nothing changes";
    EXPECT_FALSE(button->Activate(false, false)) << "a set button cannot be activated";
}

TEST(RadioButtons, RefuseAnEmptySetValueEventName)
{
    ConsoleCapture console;
    WidgetPointer<RadioButtonWidget> button(new RadioButtonWidget("Alone", nullptr));
    // An empty event name fails with a message raised from RegisterEvent.
    const VornException failure =
        CatchVornFailure([&] { SetOne<std::string>(*button, "RadioButtonSetValueEvent", ""); });
    EXPECT_NE(failure.m_message.find("EventName was empty for RegisterEvent()"), std::string::npos);
}
