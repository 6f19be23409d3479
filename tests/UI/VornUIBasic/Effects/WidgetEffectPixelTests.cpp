// A widget's particles drawn by the OpenGL renderer on the test window and read back: the emitter sits in
// layout coordinates and is drawn without the widget's own turn. The window-pixel projection makes widget
// units pixels.
#include "Core/Math/VornRandom.h"
#include "Motion/Animation/AnimationTestSupport.h"
#include "Motion/Effects/EffectDefinition.h"
#include "UI/VornUIBasic/Widgets/WidgetRootOnWindow.h"

#include <gtest/gtest.h>

namespace {

constexpr Rgba EFFECT_BLUE{0, 0, 255, 255};
constexpr Rgba EFFECT_RED{255, 0, 0, 255};

// One still red square of 10 by 10 that lives long past the test.
const char* const DOT = "<EffectDefinition name=\"Dot\"><ComponentDefinition name=\"Dot\" size=\"10,10\" "
                        "particleLifeSeconds=\"100\"><Commands><SpawnParticles speed=\"0\" tint=\"255,0,0,255\"/>"
                        "</Commands></ComponentDefinition></EffectDefinition>";

class EmitterWidgetsOnWindow : public WidgetRootOnWindow
{
protected:
    void SetUp() override
    {
        WidgetRootOnWindow::SetUp();
        if (IsSkipped()) {
            return;
        }
        VornSrand(1);
        ParsedXml xml(DOT);
        ASSERT_TRUE(EffectDefinition::LoadEffectDefinition(xml.Root(),
                                                           VornPath(PATH_KIND_DATA, "Global/Effects/Dot.Effect.xml")));
    }
    // The widgets' emitters go before the definitions they were made from.
    void TearDown() override
    {
        m_root.reset();
        EffectDefinition::UnloadEffectDefinitions();
        WidgetRootOnWindow::TearDown();
    }
};

} // namespace

TEST_F(EmitterWidgetsOnWindow, AnEmitterOfATurnedWidgetDrawsAtItsLayoutPlaceUnturned)
{
    // The widget (200, 100)-(300, 140) turns a quarter about its centre (250, 120), so its fill stands over
    // (230, 70)-(270, 170); its emitter stays at the right middle of the layout bounds, (300, 120), which
    // the turn would have carried to (250, 170).
    auto* widget = new PlainWidget("Turned", m_root.get());
    m_root->AddInternalChild(widget);
    SetOne<Rgba>(*widget, "BaseColor", EFFECT_BLUE);
    SetOne<float>(*widget, "TintGradient", 0.0f);
    SetOne<int>(*widget, "BorderThickness", 0);
    SetOne<Vector2>(*widget, "Size", Vector2(100.0f, 40.0f));
    SetOne<Vector2>(*widget, "Offset", Vector2(200.0f, 100.0f));
    SetOne<float>(*widget, "RotationDegrees", 90.0f);
    SetOne<HorizontalAlignment>(*widget, "EmitterHorizontalAlignment", HALIGN_RIGHT);
    widget->Show();
    Place(*widget, AABB2(200.0f, 100.0f, 300.0f, 140.0f), AABB2(200.0f, 100.0f, 300.0f, 140.0f));
    SetOne<std::string>(*widget, "PlayOverlayEffect", "Dot");
    for (int frame = 0; frame < 2; ++frame) {
        m_root->GetClock().Update(0.1);
        m_root->Update();
        m_root->Render();
    }
    ReadPixels();

    const PixelProbe probes[] = {{300, 120, EFFECT_RED}, {297, 117, EFFECT_RED},  {303, 123, EFFECT_RED},
                                 {308, 120, BACKGROUND}, {250, 168, EFFECT_BLUE}, {250, 120, EFFECT_BLUE},
                                 {250, 100, EFFECT_BLUE}};
    for (const PixelProbe& probe : probes) {
        EXPECT_TRUE(IsColorNear(PixelAt(probe.x, probe.y), probe.color, 2))
            << "at (" << probe.x << ", " << probe.y << ")";
    }
}
