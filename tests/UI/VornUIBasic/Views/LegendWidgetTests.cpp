// The legend: entries sized from its height when each is made, docked from the left of its scrolled
// canvas; values set only in range; LegendShowLegend shows and hides it, the other Show properties do not.
#include "UI/VornUIBasic/Containers/LayoutWidget.h"
#include "UI/VornUIBasic/Views/ChartRecordingRenderer.h"
#include "UI/VornUIBasic/Views/LegendWidget.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

using LegendPointer = WidgetPointer<LegendWidget>;

// Every entry in these tests gets this one colour. Tests compare it through ColorText against the
// value label's font colour and the icon's base colour.
constexpr Rgba LEGEND_TEST_COLOR{10, 200, 30, 255};

// The legend has no parent and is laid out on the 1024 by 768 screen by two updates. Each entry is
// sized from the height passed here at the moment the entry is added.
LegendPointer MakeShownLegend(const Vector2& size)
{
    LegendPointer legend = ShowChartOnScreen(new LegendWidget("Legend", nullptr), size);
    return legend;
}

class Legends : public testing::Test
{
protected:
    // Lives for the whole of each test, though none of these tests reads it.
    ConsoleCapture m_console;
};

} // namespace

// All four Show properties default to true, and the docking style defaults to top.
// ScrollbarThickness only has to be registered; its value is left unchecked. A new legend starts
// with no entries and an empty canvas.
TEST_F(Legends, RegistersItsPropertiesOverTheRegionsAndIsMadeByTheFactoryType)
{
    const WidgetClassDefaults& record = ClassDefaultsOf("LegendWidget");
    bool value = false;
    for (const char* name : {"LegendShowLegend", "LegendShowIcon", "LegendShowValue", "LegendShowName"}) {
        ASSERT_EQ(record.defaults.Get(name, value), PROPERTY_FETCH_OK) << name;
        EXPECT_TRUE(value) << name;
    }
    UIDockingStyle docking = DOCKING_STYLE_INVALID;
    EXPECT_EQ(record.defaults.Get("LegendDockingStyle", docking), PROPERTY_FETCH_OK);
    EXPECT_EQ(docking, DOCKING_STYLE_TOP);
    // Only the fetch result is checked, never the value.
    float thickness = 0.0f;
    EXPECT_EQ(record.defaults.Get("ScrollbarThickness", thickness), PROPERTY_FETCH_OK);

    LegendPointer legend = MakeShownLegend(Vector2(100, 20));
    EXPECT_EQ(legend->GetType(), UI_WIDGET_TYPE_LEGEND);
    EXPECT_EQ(legend->GetEntryCount(), 0);
    EXPECT_TRUE(legend->GetCanvas().GetExternalChildren().empty());
}

// At a height of 20, the group is 100 by 20 and the value label is 20 wide and 10 high (half the
// height). Both labels use font height 9 (half the height less one), and the icon is 10 by 10.
// Each child's name is the entry's name plus a fixed suffix. AddEntry returns the new entry's
// index.
TEST_F(Legends, AnEntryIsSizedFromTheLegendsHeightWhenItIsMade)
{
    LegendPointer legend = MakeShownLegend(Vector2(300, 20));
    EXPECT_EQ(legend->AddEntry("7", "Speed", LEGEND_TEST_COLOR), 0);
    EXPECT_EQ(legend->AddEntry("8", "Load", LEGEND_TEST_COLOR), 1);
    ASSERT_EQ(legend->GetEntryCount(), 2);

    GroupWidget& group = legend->GetEntryGroup(0);
    EXPECT_EQ(group.GetName(), "SpeedLegendEntryGroup");
    EXPECT_EQ(group.GetParent(), &legend->GetCanvas());
    EXPECT_EQ(Resolve<Vector2>(group, "Size"), Vector2(100, 20));
    EXPECT_EQ(Resolve<UIDockingStyle>(group, "DockingStyle"), DOCKING_STYLE_LEFT);
    EXPECT_EQ(Resolve<UIChildResizeBehavior>(group, "ChildResizeBehavior"), CHILD_RESIZE_GROW_AND_SHRINK);

    LabelWidget& value = legend->GetEntryValueLabel(0);
    EXPECT_EQ(value.GetName(), "SpeedEntryValueLabel");
    EXPECT_EQ(value.GetParent(), &group);
    EXPECT_EQ(Resolve<std::string>(value, "Label"), "7");
    EXPECT_EQ(Resolve<Vector2>(value, "Size"), Vector2(20, 10));
    EXPECT_EQ(Resolve<float>(value, "FontHeight"), 9.0f);
    EXPECT_EQ(ColorText(Resolve<Rgba>(value, "FontColor")), ColorText(LEGEND_TEST_COLOR));
    EXPECT_EQ(Resolve<UIDockingStyle>(value, "DockingStyle"), DOCKING_STYLE_BOTTOM);

    GroupWidget& icon = legend->GetEntryIcon(0);
    EXPECT_EQ(icon.GetName(), "SpeedSegmentLegendIconGroup");
    EXPECT_EQ(Resolve<Vector2>(icon, "Size"), Vector2(10, 10));
    EXPECT_EQ(ColorText(Resolve<Rgba>(icon, "BaseColor")), ColorText(LEGEND_TEST_COLOR));
    EXPECT_FALSE(Resolve<bool>(icon, "Transparent"));
    EXPECT_FALSE(Resolve<bool>(icon, "Virtual"));

    LabelWidget& name = legend->GetEntryNameLabel(0);
    EXPECT_EQ(name.GetName(), "SpeedSegmentLegendLabel");
    EXPECT_EQ(Resolve<std::string>(name, "Label"), "Speed");
    EXPECT_EQ(Resolve<float>(name, "FontHeight"), 9.0f);
    EXPECT_TRUE(Resolve<bool>(name, "ResizeToFitText"));
    EXPECT_EQ(Resolve<UIDockingStyle>(name, "DockingStyle"), DOCKING_STYLE_LEFT);

    // The group's children, in order, are the value label, the icon and the name label.
    EXPECT_EQ(
        NamesOf(group.GetExternalChildren()),
        (std::vector<std::string>{"SpeedEntryValueLabel", "SpeedSegmentLegendIconGroup", "SpeedSegmentLegendLabel"}));
}

// The second entry is made after the height went to 40 and an update. It gets a 100 by 40 group, a
// 20 by 20 icon and font height 19 (40 / 2 - 1). The first entry keeps its 10 by 10 icon and font
// height 9.
TEST_F(Legends, LaterHeightChangesDoNotResizeEntriesAlreadyMade)
{
    LegendPointer legend = MakeShownLegend(Vector2(300, 20));
    legend->AddEntry("0", "First", LEGEND_TEST_COLOR);
    SetOne<Vector2>(*legend, "Size", Vector2(300, 40));
    legend->Update();
    legend->AddEntry("0", "Second", LEGEND_TEST_COLOR);
    EXPECT_EQ(Resolve<Vector2>(legend->GetEntryGroup(1), "Size"), Vector2(100, 40));
    EXPECT_EQ(Resolve<Vector2>(legend->GetEntryIcon(1), "Size"), Vector2(20, 20));
    EXPECT_EQ(Resolve<float>(legend->GetEntryNameLabel(1), "FontHeight"), 19.0f);
    EXPECT_EQ(Resolve<Vector2>(legend->GetEntryIcon(0), "Size"), Vector2(10, 10));
    EXPECT_EQ(Resolve<float>(legend->GetEntryNameLabel(0), "FontHeight"), 9.0f);
    EXPECT_EQ(Resolve<float>(legend->GetEntryValueLabel(0), "FontHeight"), 9.0f);
}

// Index 1 is set. Index -1 and index 2 (one past the last of two entries) are out of range and
// leave both labels as they were.
TEST_F(Legends, SetEntryValueChangesOnlyEntriesInRange)
{
    LegendPointer legend = MakeShownLegend(Vector2(300, 20));
    legend->AddEntry("0", "A", LEGEND_TEST_COLOR);
    legend->AddEntry("0", "B", LEGEND_TEST_COLOR);
    legend->SetEntryValue("12", 1);
    for (int index : {-1, 2}) {
        legend->SetEntryValue("99", index);
    }
    EXPECT_EQ(Resolve<std::string>(legend->GetEntryValueLabel(0), "Label"), "0");
    EXPECT_EQ(Resolve<std::string>(legend->GetEntryValueLabel(1), "Label"), "12");
}

// Turning off the icon, value and name leaves the entry's icon visible. LegendDockingStyle does
// not reach the widget's own DockingStyle, which stays undocked.
TEST_F(Legends, ShowLegendHidesAndShowsItTheOtherShowPropertiesChangeNothing)
{
    LegendPointer legend = MakeShownLegend(Vector2(300, 20));
    legend->AddEntry("0", "A", LEGEND_TEST_COLOR);
    for (const char* name : {"LegendShowIcon", "LegendShowValue", "LegendShowName"}) {
        SetOne<bool>(*legend, name, false);
    }
    SetOne<UIDockingStyle>(*legend, "LegendDockingStyle", DOCKING_STYLE_BOTTOM);
    EXPECT_TRUE(legend->IsVisible());
    EXPECT_TRUE(legend->GetEntryIcon(0).IsVisible());
    EXPECT_EQ(Resolve<UIDockingStyle>(*legend, "DockingStyle"), DOCKING_STYLE_UNDOCKED);

    // Setting LegendShowLegend to false clears AbleToBeVisible in the legend's own properties. The
    // state may still be hiding rather than hidden, so both are accepted.
    SetOne<bool>(*legend, "LegendShowLegend", false);
    bool able = true;
    EXPECT_EQ(legend->GetOwnProperties().Get("AbleToBeVisible", able), PROPERTY_FETCH_OK);
    EXPECT_FALSE(able);
    EXPECT_TRUE(legend->GetState() == UI_STATE_HIDING || legend->GetState() == UI_STATE_HIDDEN);

    // Setting it back restores AbleToBeVisible, and the legend reads as visible with no further
    // update.
    SetOne<bool>(*legend, "LegendShowLegend", true);
    EXPECT_EQ(legend->GetOwnProperties().Get("AbleToBeVisible", able), PROPERTY_FETCH_OK);
    EXPECT_TRUE(able);
    EXPECT_TRUE(legend->IsVisible());
}
