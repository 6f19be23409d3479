// The widget debugging aids: the property dump, against text worked out by hand, the description of a
// widget's internal children, tracking switched on by a style, and the catch widget. A set prints in the order of its
// name hashes (h = tolower(c) + (h & 0x7FFFFFF) * 31): Name 3373707 < Size 3530753 < ForState 3969830248, BaseColor
// 737264434 < BorderColor 2497214135.
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* GREY = "128,128,128,255|";

// A basic widget "Meter" in its Idle state under a group "Holder", in the 800 x 600 parent rectangle at
// (10, 20)-(110, 60), with the style Gauge (which derives from Base), an expression, a size of its own, and a
// value of its own for Idle and for Focused.
class WidgetPropertyDump : public testing::Test
{
protected:
    WidgetPropertyDump()
    {
        XMLNode theme = ParseXML("<theme><Style Name='Base'/><Style Name='Gauge' Parent='Base'><DefaultProperties>"
                                 "<BorderThickness value='3'/></DefaultProperties><StateProperties ForState='Idle'>"
                                 "<TintGradient value='0.25'/></StateProperties></Style></theme>");
        AddTheme(theme);
        XMLNode::DeleteNodeContent(theme);
        m_meter = new PlainWidget("Meter", m_holder.get());
        m_meterOwner.reset(m_meter);
        Place(*m_meter, AABB2(0.0f, 0.0f, 800.0f, 600.0f), AABB2(10.0f, 20.0f, 110.0f, 60.0f));
        SetOne<std::string>(*m_meter, "Style", "Gauge");
        SetOne<VornExpression>(*m_meter, "Expression", VornExpression("Slot [n]=Slot 3", EMPTY_EXPRESSION));
        SetOne<Vector2>(*m_meter, "Size", Vector2(100.0f, 40.0f));
        SetForState<Rgba>(UI_STATE_IDLE, "BaseColor", Rgba(1, 2, 3));
        SetForState<float>(UI_STATE_FOCUSED, "BaseAlpha", 0.5f);
        m_meter->SetState(UI_STATE_IDLE);
        m_console.Clear();
    }
    ~WidgetPropertyDump() override
    {
        m_meterOwner.reset();
        m_holder.reset();
        ResetThemes();
    }

    template <typename T> void SetForState(UIState state, const std::string& name, const T& value)
    {
        NamedProperties properties;
        properties.Set<T>(name, value);
        properties.Set<UIState>("ForState", state);
        m_meter->SetProperties(properties, false);
    }

    std::vector<std::string> PrintedLines() const
    {
        std::vector<std::string> printed;
        for (const CapturedConsoleLine& line : m_console.lines) {
            printed.push_back((line.hasColor ? ColorText(line.color) : "default") + "|" + line.text);
        }
        return printed;
    }

    // The lines from the expression to the children, the same in every dump of the fixture.
    std::vector<std::string> DescriptionLines() const
    {
        const std::string holder = std::to_string(m_holder->GetHandle());
        return {std::string(LINE_WHITE) + "  Expression: Slot [n]=Slot 3\n",
                std::string(LINE_WHITE) + "  n=3\n",
                std::string(LINE_WHITE) + "  Dynamic bounds: (10, 20) to (110, 60), size: (100, 40)\n",
                std::string(LINE_WHITE) + "  Cached bounds: (10, 20) to (110, 60), size: (100, 40)\n",
                std::string(LINE_WHITE) + "  Cached parent: (0, 0) to (800, 600), size: (800, 600)\n",
                std::string(LINE_WHITE) + "  Parent:  Group widget \"Holder\" (#" + holder + ")\n",
                std::string(LINE_WHITE) + "  Widget definition:  \n",
                std::string(LINE_WHITE) + "  Style:  Gauge (which derives from Base)\n",
                std::string(LINE_WHITE) + "  Current state is:  Idle\n",
                std::string(LINE_WHITE) + "  Current state anim:   \n",
                std::string(LINE_WHITE) + "  Current overlay anim: \n",
                std::string(LINE_WHITE) + "  Total of 0 internal children, and is not a container.\n"};
    }

    std::string Title() const
    {
        return std::string(LINE_GREEN) + "======= Basic widget  \"Meter\"  (#" + std::to_string(m_meter->GetHandle()) +
               ") =======\n";
    }

    ConsoleCapture m_console;
    ProbePointer m_holder = MakeProbe("Holder");
    PlainWidget* m_meter = nullptr;
    WidgetPointer<PlainWidget> m_meterOwner;
};

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

// The current state's sets first (gold header, white lines), then the other states' in state order in
// grey; the state-independent sets; the class defaults only counted.
TEST_F(WidgetPropertyDump, ListsEverySetInLookupOrderAndCountsTheClassDefaults)
{
    m_meter->DumpProperties("");

    const std::vector<std::string> expected =
        Joined(Joined({std::string(LINE_PLAIN) + "\n", Title()}, DescriptionLines()),
               {std::string(LINE_GOLD) + "Widget Instance properties for state \"Idle\" (CURRENT STATE):\n",
                std::string(LINE_WHITE) + "  BaseColor (Rgba) = 1,2,3\n",
                std::string(GREY) + "Widget Instance properties for state \"Focused\":\n",
                std::string(GREY) + "  BaseAlpha (float) = 0.5\n",
                std::string(LINE_GOLD) + "Style properties for state \"Idle\" (CURRENT STATE):\n",
                std::string(LINE_WHITE) + "  TintGradient (float) = 0.25\n",
                std::string(GREY) + "Basic Class properties for state \"Selected\":\n",
                std::string(GREY) + "  TintGradient (float) = -0.3\n",
                std::string(GREY) + "Basic Class properties for state \"Disabled\":\n",
                std::string(GREY) + "  BaseColor (Rgba) = 128,128,128\n",
                std::string(GREY) + "  BorderColor (Rgba) = 140,140,140\n",
                std::string(LINE_GOLD) + "Widget Instance default properties:\n",
                std::string(LINE_WHITE) + "  Name (string) = Meter\n", std::string(LINE_WHITE) + "  Size (Vector2) = 100,40\n",
                std::string(LINE_WHITE) + "  ForState (Unknown 4-byte type \"UIState\") = ?\n",
                std::string(LINE_GOLD) + "Style default properties:\n", std::string(LINE_WHITE) + "  BorderThickness (int) = 3\n",
                std::string(LINE_WHITE) + "...plus a total of 185 Basic Class default properties (not shown)\n\n"});
    EXPECT_EQ(PrintedLines(), expected);
}

// With a property name (any case) every non-empty set keeps its header, only that property's entries are
// listed, and the class's own default of it ends the dump.
TEST_F(WidgetPropertyDump, WithAPropertyNameListsOnlyItsEntriesUnderEveryHeader)
{
    m_meter->DumpProperties("basecolor");

    const std::vector<std::string> expected = Joined(
        Joined({std::string(LINE_PLAIN) + "\n", Title(),
                std::string(LINE_WHITE) + "Scanning Basic widget \"Meter\" (#" + std::to_string(m_meter->GetHandle()) +
                    ") for property \"basecolor\":\n"},
               DescriptionLines()),
        {std::string(LINE_GOLD) + "Widget Instance properties for state \"Idle\" (CURRENT STATE):\n",
         std::string(LINE_WHITE) + "  BaseColor (Rgba) = 1,2,3\n",
         std::string(GREY) + "Widget Instance properties for state \"Focused\":\n",
         std::string(LINE_GOLD) + "Style properties for state \"Idle\" (CURRENT STATE):\n",
         std::string(GREY) + "Basic Class properties for state \"Selected\":\n",
         std::string(GREY) + "Basic Class properties for state \"Disabled\":\n",
         std::string(GREY) + "  BaseColor (Rgba) = 128,128,128\n",
         std::string(LINE_GOLD) + "Widget Instance default properties:\n", std::string(LINE_GOLD) + "Style default properties:\n",
         std::string(LINE_GOLD) + "Basic Class default properties:\n",
         std::string(LINE_WHITE) + "  BaseColor (Rgba) = 80,80,200\n"});
    EXPECT_EQ(PrintedLines(), expected);
}

// A widget with an emitter says so after its children, with the number of effects it plays.
TEST_F(WidgetPropertyDump, NamesTheEmitterAndItsEffectsAfterTheChildren)
{
    m_meter->CreateEmitter();

    m_meter->DumpProperties("");

    const std::vector<std::string> printed = PrintedLines();
    const std::string children = std::string(LINE_WHITE) + "  Total of 0 internal children, and is not a container.\n";
    const auto at = std::find(printed.begin(), printed.end(), children);
    ASSERT_NE(at, printed.end());
    ASSERT_NE(at + 1, printed.end());
    EXPECT_EQ(*(at + 1), std::string(LINE_WHITE) +
                             "  Particle effects emitter is valid, with 0 effect instance(s) currently playing.\n");
}

// A style without parents is named alone, and an empty set of the widget's own stands as "(none)".
TEST(WidgetPropertyDumpLines, AStyleWithoutParentsAndEmptySets)
{
    ConsoleCapture console;
    ProbePointer probe = MakeProbe("Bare");
    probe->OwnValues().Clear();

    probe->DumpProperties("");

    const std::string text = console.GetAllText();
    EXPECT_NE(text.find("  Style:  \n"), std::string::npos) << text;
    EXPECT_NE(text.find("Widget Instance default properties:\n  (none)\nStyle default properties:\n  (none)\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  Total of 0 internal and external children.\n"), std::string::npos) << text;
}

// The base description of the internal children, by their number.
TEST(WidgetPropertyDumpLines, DescribesTheInternalChildrenByTheirNumber)
{
    auto* plain = new PlainWidget("Plain");
    WidgetPointer<PlainWidget> owner(plain);
    EXPECT_EQ(plain->DumpChildren(), "Total of 0 internal children, and is not a container.");

    const int first = AddInternalProbe(*plain, "Knob")->GetHandle();
    EXPECT_EQ(plain->DumpChildren(),
              "Total of 1 internal child (#" + std::to_string(first) + ": Knob), and is not a container.");

    const int second = AddInternalProbe(*plain, "Scale")->GetHandle();
    EXPECT_EQ(plain->DumpChildren(), "Total of 2 internal children (and is not a container):\n    #" +
                                         std::to_string(first) + ": Knob\n    #" + std::to_string(second) + ": Scale");
}

// Tracked read through the style: the style's value switches the lines on, and a style without it off.
TEST(WidgetTracking, AStyleThatTracksTheWidgetPrintsItsStateChanges)
{
    XMLNode theme = ParseXML("<theme><Style Name='Watched'><DefaultProperties><Tracked value='true'/>"
                             "</DefaultProperties></Style><Style Name='Quiet'/></theme>");
    AddTheme(theme);
    XMLNode::DeleteNodeContent(theme);
    {
        ConsoleCapture console;
        ProbePointer probe = MakeProbe("Lamp");
        SetOne<std::string>(*probe, "Style", "Watched");
        probe->SetState(UI_STATE_IDLE);
        probe->SetEnabled(false);
        SetOne<std::string>(*probe, "Style", "Quiet");
        const size_t linesWhileTracked = console.lines.size();
        probe->SetEnabled(true);

        const std::string handle = std::to_string(probe->GetHandle());
        ASSERT_GE(linesWhileTracked, 3u);
        EXPECT_EQ(console.lines.size(), linesWhileTracked);
        EXPECT_EQ(console.lines[0].text,
                  "UIB: Tracking " + handle + ": Lamp changed state from Hidden to Idle on frame 0\n");
        EXPECT_EQ(ColorText(console.lines[0].color), "128,128,255,255");
        EXPECT_EQ(console.lines[1].text,
                  "TRACKED WIDGET: Widget Lamp (#" + handle + ") in Idle state is becoming DISABLED\n");
        EXPECT_EQ(ColorText(console.lines[1].color), "128,128,255,255");
    }
    ResetThemes();
}

// The caught widget updates as every other widget does: the catch is only a place for a breakpoint.
TEST(WidgetCatch, ACaughtWidgetUpdatesAsAnyOther)
{
    EventRecorder recorder;
    recorder.Listen("Ticked");
    ProbePointer caught = MakeProbe("Caught");
    ProbePointer free = MakeProbe("Free");
    for (BaseWidget* widget : {static_cast<BaseWidget*>(caught.get()), static_cast<BaseWidget*>(free.get())}) {
        SetOne<std::string>(*widget, "UpdateEventToFire", "Ticked");
        widget->Show();
    }
    UIContext::Get().GetFrame().catchWidget = caught->GetHandle();

    caught->Update();
    free->Update();
    UIContext::Get().GetFrame().catchWidget = UI_HANDLE_NONE;

    ASSERT_EQ(recorder.firings.size(), 2u);
    int first = 0;
    int second = 0;
    recorder.firings[0].second.Get("UIHandle", first);
    recorder.firings[1].second.Get("UIHandle", second);
    EXPECT_EQ(first, caught->GetHandle());
    EXPECT_EQ(second, free->GetHandle());
    EXPECT_EQ(caught->GetState(), free->GetState());
}
