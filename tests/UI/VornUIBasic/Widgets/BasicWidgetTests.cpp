// The plain box and the factory's label and basic widgets.
#include "UI/VornUIBasic/Widgets/BasicWidget.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"
#include "UI/VornUIBasic/Widgets/RecordingRenderer.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Fixture with nothing of its own; Create, Find, GetRoot and FindLiveWidgetByHandle all come from
// UIModuleTest.
class FactoryTextWidgets : public UIModuleTest
{
};

} // namespace

TEST_F(FactoryTextWidgets, LabelAndBasicTypesMakeTheirClasses)
{
    struct Case
    {
        UIWidgetType type;
        const char* className;
    };
    // Each row also uses its class name as the widget's name, so the typeName check alone cannot
    // show whether the class follows the type or the name.
    for (const Case& row : {Case{UI_WIDGET_TYPE_LABEL, "LabelWidget"}, Case{UI_WIDGET_TYPE_BASIC, "BasicWidget"}}) {
        BaseWidget* widget = Find(Create(row.type, row.className));
        ASSERT_NE(widget, nullptr) << row.className;
        EXPECT_EQ(widget->GetType(), row.type);
        EXPECT_EQ(widget->GetClassDefaults().typeName, row.className);
        EXPECT_EQ(widget->GetParent(), &GetRoot());
    }
    // A label named "Another" still comes out a LabelWidget, so the factory picks the class by
    // type and not by name.
    EXPECT_NE(dynamic_cast<LabelWidget*>(FindLiveWidgetByHandle(Create(UI_WIDGET_TYPE_LABEL, "Another"))), nullptr);
}

// Its own base colour has alpha 0 and it has no border, whatever its class defaults say.
TEST(BasicWidget, ANewOneDrawsNothingVisible)
{
    ConsoleCapture console;
    RecordingRenderer renderer;
    WidgetPointer<BasicWidget> box(new BasicWidget("Box", nullptr));
    // With alpha 0 in its base colour, any fill drawn in that colour leaves no mark, even though a
    // fill is still recorded.
    EXPECT_EQ(ColorText(Resolve<Rgba>(*box, "BaseColor")), "255,255,255,0");
    EXPECT_EQ(Resolve<int>(*box, "BorderThickness"), 0);
    box->Show();
    AABB2 rect(0.0f, 0.0f, 50.0f, 20.0f);
    box->SetParentBounds(rect);
    box->SetBounds(AABB2(0.0f, 0.0f, 50.0f, 20.0f));
    EXPECT_TRUE(box->Draw());
    EXPECT_FALSE(renderer.calls.empty());
    // Each call must either start with "Blend" (rfind at position 0 tests the prefix) or be a fill
    // whose colour ends in alpha 0.
    for (const std::string& call : renderer.calls) {
        EXPECT_TRUE(call.rfind("Blend", 0) == 0 || call.find(",0 filled") != std::string::npos) << call;
    }
}
