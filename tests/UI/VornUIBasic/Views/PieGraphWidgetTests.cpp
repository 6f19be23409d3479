// The pie graph: a labelled widget whose label takes 40 per cent of its width, yellow only while focused,
// drawn after the widget's own appearance; no border by default.
#include "UI/VornUIBasic/Views/ChartRecordingRenderer.h"
#include "UI/VornUIBasic/Views/PieGraphWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

TEST(PieGraph, TheLabelTakesFortyPercentOfTheWidthAndIsYellowOnlyWhenFocused)
{
    ConsoleCapture console;
    ChartRecordingRenderer renderer;
    WidgetPointer<PieGraphWidget> pie(new PieGraphWidget("Share", nullptr));
    SetOne<Vector2>(*pie, "Size", Vector2(200, 50));
    SetOne<std::string>(*pie, "Label", "Slices");
    pie->Show();
    AABB2 screen(0, 0, 1024, 768);
    pie->SetParentBounds(screen);
    pie->Update();
    pie->Update();

    EXPECT_EQ(pie->GetType(), UI_WIDGET_TYPE_PIE_GRAPH);
    EXPECT_EQ(Resolve<int>(*pie, "BorderThickness"), 0);
    LabelWidget& label = pie->GetLabel();
    EXPECT_EQ(label.GetName(), "ShareLabel");
    EXPECT_EQ(Resolve<Vector2>(label, "Size"), Vector2(80, 50));
    EXPECT_NE(ColorText(Resolve<Rgba>(label, "FontColor")), "255,255,0,255");
    label.SetState(UI_STATE_FOCUSED);
    EXPECT_EQ(ColorText(Resolve<Rgba>(label, "FontColor")), "255,255,0,255");
    label.SetState(UI_STATE_IDLE);

    renderer.ClearCharts();
    pie->Render();
    ASSERT_EQ(renderer.texts.size(), 2u);
    EXPECT_EQ(renderer.texts[1].text, "Slices");
}
