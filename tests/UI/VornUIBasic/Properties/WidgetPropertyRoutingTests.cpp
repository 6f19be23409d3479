// Which of a widget's sets an incoming set fills, line sets evaluated in the widget's context, the style
// layers, and the periodic refresh of lines on the widget's clock.
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

// One routing row: whether FromStyle is set, the ForState to send (UI_STATE_NONE means none is
// sent), and the set expected to receive Z.
struct RoutingCase
{
    bool fromStyle;
    UIState forState;
    const char* expectedSet;
};

// Which of four sets holds Z: the own, the style's, the own Idle and the style's Focused.
std::vector<std::string> SetsHoldingZ(const BaseWidget& widget)
{
    // Each of the four sets is probed with Get, and the names are listed in a fixed order.
    std::vector<std::string> sets;
    float z = 0.0f;
    if (widget.GetOwnProperties().Get("Z", z) == PROPERTY_FETCH_OK) {
        sets.push_back("own");
    }
    if (widget.GetPropertyStore().GetStyleProperties().Get("Z", z) == PROPERTY_FETCH_OK) {
        sets.push_back("style");
    }
    if (widget.GetPropertyStore().GetOwnStateProperties(UI_STATE_IDLE).Get("Z", z) == PROPERTY_FETCH_OK) {
        sets.push_back("own Idle");
    }
    if (widget.GetPropertyStore().GetStyleStateProperties(UI_STATE_FOCUSED).Get("Z", z) == PROPERTY_FETCH_OK) {
        sets.push_back("style Focused");
    }
    return sets;
}

std::shared_ptr<VornUIBasicWidgetDefinition> MakeRoutedDefinition(const std::string& xml)
{
    return std::make_shared<VornUIBasicWidgetDefinition>("Periodic", ParseXML(xml));
}

void HandOverPeriodicLines(BaseWidget& widget, const VornUIBasicWidgetDefinition& definition)
{
    // Collects with EMPTY_EXPRESSION and registers the lines on the widget's store together with
    // their definition.
    std::vector<PeriodicPropertyLine> lines;
    definition.CollectPeriodicPropertyLines(EMPTY_EXPRESSION, lines);
    widget.GetPropertyStore().AddPeriodicDefinitionLines(definition, lines);
}

// A style's line sets: Z 6 for Focused, refreshed every second, and Z 2 state-independent.
struct StyleLines
{
    StyleLines()
    {
        // Only the Focused entry of the state array is filled; every other state stays null.
        focused.PopulateFromXML(ParseXML("<Lines><Z value='6' secondsPerUpdate='1'/></Lines>"));
        defaults.PopulateFromXML(ParseXML("<Lines><Z value='2'/></Lines>"));
        states[UI_STATE_FOCUSED] = &focused;
    }

    PropertyLineSet focused;
    PropertyLineSet defaults;
    std::array<const PropertyLineSet*, NUM_UI_STATES> states{};
};

} // namespace

TEST(WidgetPropertyRouting, FromStyleAndForStatePickTheSetThatReceivesTheValues)
{
    const RoutingCase cases[] = {{false, UI_STATE_NONE, "own"},
                                 {true, UI_STATE_NONE, "style"},
                                 {false, UI_STATE_IDLE, "own Idle"},
                                 {true, UI_STATE_FOCUSED, "style Focused"}};
    // Each case uses a fresh probe, and exactly one set must end up holding Z.
    for (const RoutingCase& testCase : cases) {
        ProbePointer widget = MakeProbe();
        NamedProperties incoming;
        incoming.Set<float>("Z", 5.0f);
        if (testCase.fromStyle) {
            incoming.Set<bool>("FromStyle", true);
        }
        if (testCase.forState != UI_STATE_NONE) {
            incoming.Set<UIState>("ForState", testCase.forState);
        }

        widget->SetProperties(incoming, false);

        EXPECT_EQ(SetsHoldingZ(*widget), std::vector<std::string>{testCase.expectedSet}) << testCase.expectedSet;
    }
}

TEST(WidgetPropertyRouting, AForStateThatIsNoStateIsReportedAndAppliedNowhere)
{
    ConsoleCapture console;
    ProbePointer widget = MakeProbe("Panel");
    NamedProperties incoming;
    incoming.Set<float>("Z", 5.0f);
    // 12 is no widget state, so nothing is stored. A single red error line names the widget and
    // its handle instead.
    incoming.Set<UIState>("ForState", static_cast<UIState>(12));

    widget->SetProperties(incoming, false);

    EXPECT_TRUE(SetsHoldingZ(*widget).empty());
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0].text, "ERROR: Widget Panel (#" + std::to_string(widget->GetHandle()) +
                                         ") was given properties for state 12, which is no widget state; they were "
                                         "ignored.\n");
    EXPECT_EQ(ColorText(console.lines[0].color), "255,0,0,255");
}

TEST(WidgetPropertyRouting, ALineSetIsEvaluatedInTheWidgetsExpressionContext)
{
    ProbePointer widget = MakeProbe();
    // The widget's Expression defines [depth]=3. The line's '[depth]' is evaluated in that
    // context, so Z becomes 3.
    SetOne<VornExpression>(*widget, "Expression", VornExpression("[depth]=3", EMPTY_EXPRESSION));
    PropertyLineSet lines;
    lines.PopulateFromXML(ParseXML("<Lines><Z value='[depth]'/></Lines>"));

    widget->SetProperty(&lines);
    // A null line set passed afterwards leaves the earlier value in place.
    widget->SetProperty(nullptr);

    EXPECT_EQ(Resolve<float>(*widget, "Z"), 3.0f);
}

// Every state gets its own call, with an empty line set too: thirteen in all.
TEST(WidgetPropertyRouting, AStyleFillsTheStyleLayersWithThirteenCalls)
{
    ProbePointer widget = MakeProbe();
    const StyleLines style;
    // Calls are counted from here because the probe may already have made some while it was built.
    const int callsBefore = widget->setPropertiesCalls;

    widget->GetPropertyStore().ApplyStyleLineSets(style.states, style.defaults);

    EXPECT_EQ(widget->setPropertiesCalls - callsBefore, 13);
    EXPECT_EQ(SetsHoldingZ(*widget), (std::vector<std::string>{"style", "style Focused"}));
    // Only Focused's Z, which has secondsPerUpdate, is kept as a periodic style line; the default
    // Z 2 is not.
    EXPECT_EQ(widget->GetPropertyStore().GetPeriodicStyleLines().size(), 1u);
}

TEST(WidgetPropertyRouting, NoStyleEmptiesBothStyleLayersAndItsPeriodicLinesAndLaysTheChildrenOut)
{
    ProbePointer widget = MakeProbe();
    const StyleLines style;
    widget->GetPropertyStore().ApplyStyleLineSets(style.states, style.defaults);
    // The layout counter is read before SetStyle(nullptr) to show that removing the style lays the
    // children out exactly once.
    const int layoutsBefore = UIContext::Get().GetFrame().layoutCounters.layOutChildren;

    widget->SetStyle(nullptr);

    EXPECT_TRUE(SetsHoldingZ(*widget).empty());
    EXPECT_TRUE(widget->GetPropertyStore().GetPeriodicStyleLines().empty());
    EXPECT_EQ(UIContext::Get().GetFrame().layoutCounters.layOutChildren, layoutsBefore + 1);
}

// A line refreshed every time (period 0) whose binding delivers nothing stays until it has delivered.
TEST(WidgetPropertyRouting, AnEveryTimeLineIsRefreshedUntilItsBindingDeliversOnce)
{
    RegisteredDataSource health("Health");
    auto definition = MakeRoutedDefinition("<Widget widgetType='Group'><Z binding='Health' secondsPerUpdate='0'/></Widget>");
    ProbePointer widget = MakeProbe();
    HandOverPeriodicLines(*widget, *definition);
    Clock& clock = widget->GetClock();
    std::vector<int> readCounts;

    // While the source's real value is unset, each update reads it again, giving counts 1 and 2.
    // Once real is 4, the update at 3 delivers and drops the line, so the update at 4 makes no
    // further read.
    for (double now : {1.0, 2.0}) {
        clock.m_time = now;
        widget->UpdatePeriodicDefinitionLines();
        readCounts.push_back(health.source.readCount);
    }
    health.source.real = 4.0f;
    for (double now : {3.0, 4.0}) {
        clock.m_time = now;
        widget->UpdatePeriodicDefinitionLines();
        readCounts.push_back(health.source.readCount);
    }

    EXPECT_EQ(readCounts, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(Resolve<float>(*widget, "Z"), 4.0f);
    EXPECT_TRUE(widget->GetPropertyStore().GetPeriodicDefinitionLines().empty());
}

// A line for Selected that falls due while the widget is Idle uses up its turn and waits a whole period.
TEST(WidgetPropertyRouting, APeriodicLineOfAnotherStateWaitsAWholePeriodAgain)
{
    auto definition = MakeRoutedDefinition("<Widget widgetType='Group'><StateProperties ForState='Selected'>"
                                     "<Z value='9' secondsPerUpdate='1'/></StateProperties></Widget>");
    ProbePointer widget = MakeProbe();
    widget->Show();
    HandOverPeriodicLines(*widget, *definition);
    Clock& clock = widget->GetClock();
    float z = 0.0f;

    // At 1.5 the line falls due while the widget is not Selected. Its turn is used up without
    // effect.
    clock.m_time = 1.5;
    widget->UpdatePeriodicDefinitionLines();
    widget->SetState(UI_STATE_SELECTED);
    // At 2.0 the widget is Selected, but less than a second has passed since 1.5, so the set is
    // still empty.
    clock.m_time = 2.0;
    widget->UpdatePeriodicDefinitionLines();
    const PropertyFetchResult beforeItsPeriod =
        widget->GetPropertyStore().GetOwnStateProperties(UI_STATE_SELECTED).Get("Z", z);
    // At 2.6 a full period has passed since 1.5, and Z 9 is applied to the Selected set.
    clock.m_time = 2.6;
    widget->UpdatePeriodicDefinitionLines();

    EXPECT_EQ(beforeItsPeriod, PROPERTY_FETCH_NO_PROPERTIES);
    EXPECT_EQ(widget->GetPropertyStore().GetOwnStateProperties(UI_STATE_SELECTED).Get("Z", z), PROPERTY_FETCH_OK);
    EXPECT_EQ(z, 9.0f);
}

// The definition's lines first, then the style's: both print when they are refreshed.
TEST(WidgetPropertyRouting, UpdateRefreshesTheStylesPeriodicLinesAfterTheDefinitions)
{
    ConsoleCapture console;
    auto definition = MakeRoutedDefinition("<Widget widgetType='Group'>"
                                     "<DebugPrint name='Own' value='definition' secondsPerUpdate='0'/></Widget>");
    ProbePointer widget = MakeProbe("Ticker");
    HandOverPeriodicLines(*widget, *definition);
    PropertyLineSet styleLines;
    styleLines.PopulateFromXML(
        ParseXML("<Lines><DebugPrint name='Styled' value='style' secondsPerUpdate='0'/></Lines>"));
    widget->GetPropertyStore().ApplyStyleLineSets(std::array<const PropertyLineSet*, NUM_UI_STATES>{}, styleLines);
    widget->Show();
    widget->GetClock().m_time = 1.0;
    // The console is cleared so that only the output of Update is compared. Each line is printed
    // with the widget's name as a prefix.
    console.Clear();

    widget->Update();

    EXPECT_EQ(console.GetAllText(), "Ticker: definition\nTicker: style\n");
}
