// The spline editor drawn through the OpenGL renderer on the 640 x 480 window, here a virtual screen of
// 640 x 480 units so that a unit is a pixel: the anchor is at (320,240), the parameter bar runs from
// (20,460) to (620,480) and the table of sections grows upwards from y 400 in rows 9.6 high. "MainFont" is a
// solid font (every glyph a block in the text's colour). The mouse is placed through the input module at
// (30,30), far from everything, so nothing is picked and the handles are faded out; no core runs, so the
// application clock stands at 0 and the one preview dot sits at the spline's start.
#include "Application/VornGameModule.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Xml/XMLNode.h"
#include "Input/VornInputBasic_SDL.h"
#include "Motion/Animation/SplineDefinition.h"
#include "Motion/Animation/SplineEditor.h"
#include "Platform/PlatformWindow.h"
#include "support/ConsoleLine.h"

#include "TextOnWindowFixture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

// Two straight joined sections along y = 100: (-200,100) to (0,100) at speed 200, then to (200,100) at
// speed 1200. On the screen: from (120,340) through the joint at (320,340) to (520,340).
constexpr const char* SPEEDS_SPLINE = "<SplineDefinition name=\"Speeds\"><CurveSections>"
                                      "<HermiteCurve startPos=\"-200,100\" endPos=\"0,100\" startVelocity=\"200,0\" "
                                      "endVelocity=\"200,0\" parametricLength=\"1\"/>"
                                      "<HermiteCurve startPos=\"0,100\" endPos=\"200,100\" startVelocity=\"1200,0\" "
                                      "endVelocity=\"1200,0\" parametricLength=\"0.16666667\"/>"
                                      "</CurveSections></SplineDefinition>";
// The second section has no length.
constexpr const char* TABLE_SPLINE = "<SplineDefinition name=\"Table\"><CurveSections>"
                                     "<HermiteCurve startPos=\"-100,0\" endPos=\"0,0\" parametricLength=\"1\"/>"
                                     "<HermiteCurve startPos=\"0,0\" endPos=\"100,0\" parametricLength=\"0\"/>"
                                     "</CurveSections></SplineDefinition>";
constexpr const char* EMPTY_SPLINE = "<SplineDefinition name=\"Empty\"/>";
// One section without length, from (220,340) to (420,340) on the screen: the natural total is 0.
constexpr const char* FLAT_SPLINE = "<SplineDefinition name=\"Flat\"><CurveSections>"
                                    "<HermiteCurve startPos=\"-100,100\" endPos=\"100,100\" parametricLength=\"0\"/>"
                                    "</CurveSections></SplineDefinition>";
// A straight section 2^20 long, from (-200,100) to (200,100) at a speed near 0: on the screen from (120,340)
// to (520,340).
constexpr const char* LONG_SPLINE = "<SplineDefinition name=\"Long\"><CurveSections>"
                                    "<HermiteCurve startPos=\"-200,100\" endPos=\"200,100\" "
                                    "startVelocity=\"0.00038147,0\" endVelocity=\"0.00038147,0\" "
                                    "parametricLength=\"1048576\"/></CurveSections></SplineDefinition>";

const Rgba BAR_BLUE{0, 0, 100};
// GetSpeedColour of 200 (dark blue 0.27 of the way to pale blue) and of 1200 (pale blue 0.6 of the way to
// orange).
const Rgba SLOW_COLOUR{53, 53, 178};
const Rgba FAST_COLOUR{233, 188, 102};
const Rgba ROW_ORANGE{255, 160, 80};
const Rgba HEADING_ORANGE{255, 128, 0};

class SplineEditorOnWindow : public TextOnWindow
{
protected:
    void SetUp() override
    {
        TextOnWindow::SetUp();
        if (IsSkipped()) {
            return;
        }
        GetTestApplication().SetVirtualScreenSize(Vector2(640.0f, 480.0f));
        m_renderer.SetVirtualScreenProjection();
        AddSolidFont("MainFont");
        m_input = std::make_unique<VornInputBasic_SDL>(VornGameModule::GetInputEventConsumers());
        m_input->Startup();
        PlaceMouse(30, 30);
        for (const char* spline : {SPEEDS_SPLINE, TABLE_SPLINE, EMPTY_SPLINE, FLAT_SPLINE, LONG_SPLINE}) {
            LoadSpline(spline);
        }
        m_editor = std::make_unique<SplineEditor>();
    }

    void TearDown() override
    {
        m_editor.reset();
        SplineDefinition2D::UnloadSplineDefinitions();
        if (m_input) {
            m_input->Shutdown();
            m_input.reset();
            GetTestApplication().SetVirtualScreenSize(Vector2(1024.0f, 640.0f));
        }
        TextOnWindow::TearDown();
    }

    static void LoadSpline(const char* text)
    {
        XMLResults results;
        XMLNode root = XMLNode::ParseString(text, &results);
        EXPECT_TRUE(SplineDefinition2D::LoadSplineDefinition(root, VornPath(PATH_KIND_DATA, "Test.Spline.xml")));
        XMLNode::DeleteNodeContent(root);
    }

    void PlaceMouse(int x, int y)
    {
        IntVector2 screen;
        GetTestApplication().ClientToScreen(x, y, &screen.x, &screen.y);
        PlatformSetGlobalMousePosition(screen.x, screen.y);
        m_input->BeginFrame();
    }

    void Edit(const std::string& name) { FireConsoleLine(VornEventSystem::GetInstance(), "Spline.Edit " + name); }

    // One frame's step of the editor on a cleared window, then the pixels.
    void Draw()
    {
        m_renderer.Clear(BACKGROUND);
        m_editor->EndFrame();
        ReadPixels();
    }

    // How many pixels of the box [minX, maxX) x [minY, maxY) pass the test.
    int CountPixels(int minX, int minY, int maxX, int maxY, const std::function<bool(const Rgba&)>& test) const
    {
        int count = 0;
        for (int y = minY; y < maxY; ++y) {
            for (int x = minX; x < maxX; ++x) {
                count += test(PixelAt(x, y)) ? 1 : 0;
            }
        }
        return count;
    }
    int CountColour(int minX, int minY, int maxX, int maxY, const Rgba& colour) const
    {
        return CountPixels(minX, minY, maxX, maxY,
                           [&colour](const Rgba& pixel) { return static_cast<bool>(IsColorNear(pixel, colour, 2)); });
    }
    // The pixels around a point, 8 each way.
    int CountColourAround(int x, int y, const Rgba& colour) const
    {
        return CountColour(x - 8, y - 8, x + 9, y + 9, colour);
    }

    std::unique_ptr<VornInputBasic_SDL> m_input;
    std::unique_ptr<SplineEditor> m_editor;
};

} // namespace

// The curve is two pixels thick along y 340, coloured by its speed; the joint is one yellow diamond (the
// second section's green start is not drawn), the free start green and the free end red; the bar is bar
// blue, with the preview dot at its left end.
TEST_F(SplineEditorOnWindow, DrawsTheCurveInSpeedColoursWithItsPointsAndTheBar)
{
    Edit("Speeds");
    Draw();

    for (const PixelProbe& probe : std::vector<PixelProbe>{{220, 339, SLOW_COLOUR},
                                                           {220, 340, SLOW_COLOUR},
                                                           {160, 340, SLOW_COLOUR},
                                                           {420, 339, FAST_COLOUR},
                                                           {480, 340, FAST_COLOUR},
                                                           {220, 345, BACKGROUND},
                                                           {420, 334, BACKGROUND},
                                                           {150, 475, BAR_BLUE},
                                                           {400, 462, BAR_BLUE},
                                                           {400, 455, BACKGROUND}}) {
        EXPECT_TRUE(IsColorNear(PixelAt(probe.x, probe.y), probe.color, 3)) << probe.x << "," << probe.y;
    }
    EXPECT_GT(CountColourAround(120, 340, Rgba::GREEN), 0);
    EXPECT_EQ(CountColourAround(120, 340, Rgba::RED), 0);
    EXPECT_GT(CountColourAround(320, 340, Rgba::YELLOW), 0);
    EXPECT_EQ(CountColourAround(320, 340, Rgba::GREEN), 0);
    EXPECT_GT(CountColourAround(520, 340, Rgba::RED), 0);
    EXPECT_EQ(CountColourAround(520, 340, Rgba::YELLOW), 0);
    // The preview dot, white, on the curve's start and (at a lesser alpha) on the bar's left end.
    EXPECT_GT(CountColourAround(120, 340, Rgba::WHITE), 0);
    EXPECT_GT(CountPixels(13, 462, 28, 478, [](const Rgba& pixel) { return pixel.r > 60; }), 0);
}

// Each arm runs from full magenta at the anchor to nothing at its end, 100 units out.
TEST_F(SplineEditorOnWindow, TheAnchorCrossFadesOutwards)
{
    Edit("Empty");
    Draw();
    // The one-pixel line lies on the boundary between two rows (or columns): the stronger of the two counts.
    auto red = [this](int x, int y, bool isAcross) {
        const Rgba first = isAcross ? PixelAt(x, y - 1) : PixelAt(x - 1, y);
        return std::max(static_cast<int>(first.r), static_cast<int>(PixelAt(x, y).r));
    };
    for (bool isAcross : {true, false}) {
        for (int sign : {1, -1}) {
            auto at = [&](int distance) {
                return isAcross ? red(320 + sign * distance, 240, true) : red(320, 240 + sign * distance, false);
            };
            EXPECT_GT(at(5), 215) << isAcross << sign;
            EXPECT_GT(at(50), 100) << isAcross << sign;
            EXPECT_LT(at(50), 170) << isAcross << sign;
            EXPECT_LT(at(95), 40) << isAcross << sign;
        }
    }
    const Rgba nearTheAnchor = PixelAt(330, 240).r > PixelAt(330, 239).r ? PixelAt(330, 240) : PixelAt(330, 239);
    EXPECT_TRUE(IsColorNear(nearTheAnchor, Rgba(230, 2, 231), 8));
}

// Rows from the last section up: the section without length is red, the other orange; above them the
// heading and the title in dark orange.
TEST_F(SplineEditorOnWindow, TheTableShowsASectionWithoutLengthInRed)
{
    Edit("Table");
    Draw();
    struct Row
    {
        int centreY;
        Rgba colour;
        Rgba absentColour;
    };
    const Row rows[] = {{400, Rgba::RED, ROW_ORANGE},
                        {390, ROW_ORANGE, Rgba::RED},
                        {381, HEADING_ORANGE, Rgba::RED},
                        {371, HEADING_ORANGE, ROW_ORANGE}};
    for (const Row& row : rows) {
        EXPECT_GT(CountColour(20, row.centreY - 2, 440, row.centreY + 2, row.colour), 20) << row.centreY;
        EXPECT_EQ(CountColour(0, row.centreY - 2, 440, row.centreY + 2, row.absentColour), 0) << row.centreY;
    }
    // Nothing left of the first column.
    EXPECT_EQ(CountPixels(0, 365, 19, 405, [](const Rgba& pixel) { return !IsColorNear(pixel, BACKGROUND, 2); }), 0);
}

// The product label is drawn at alpha 2: no pixel moves by more than that.
TEST_F(SplineEditorOnWindow, WithoutASplineOnlyTheLabelIsDrawn)
{
    Draw();
    EXPECT_EQ(CountPixels(0, 0, 640, 480, [](const Rgba& pixel) { return !IsColorNear(pixel, BACKGROUND, 2); }), 0);
}

// A spline without sections has no length: its bar and its table are drawn, no preview dot, no curve.
TEST_F(SplineEditorOnWindow, ASplineWithoutSectionsDrawsItsBarAndTableButNoPreview)
{
    Edit("Empty");
    Draw();
    EXPECT_TRUE(IsColorNear(PixelAt(150, 475), BAR_BLUE, 2));
    EXPECT_TRUE(IsColorNear(PixelAt(22, 470), BAR_BLUE, 2));
    EXPECT_EQ(CountPixels(0, 440, 640, 480, [](const Rgba& pixel) { return pixel.r > 30 || pixel.g > 30; }), 0);
    EXPECT_GT(CountColour(20, 398, 440, 402, HEADING_ORANGE), 20);
    EXPECT_GT(CountColour(20, 388, 440, 392, HEADING_ORANGE), 20);
    // Above the title and below the anchor cross's lower arm nothing but the background.
    EXPECT_EQ(CountPixels(0, 345, 640, 384, [](const Rgba& pixel) { return !IsColorNear(pixel, BACKGROUND, 2); }), 0);
}

// A spline whose sections have no length: no preview dot and no curve, and its section end sits at the bar's
// left end.
TEST_F(SplineEditorOnWindow, ASplineWithoutLengthMarksItsEndsAtTheBarsLeftEnd)
{
    Edit("Flat");
    Draw();
    EXPECT_GT(CountColourAround(20, 470, Rgba::RED), 0);
    EXPECT_EQ(CountPixels(40, 460, 620, 480, [](const Rgba& pixel) { return !IsColorNear(pixel, BAR_BLUE, 2); }), 0);
    EXPECT_EQ(CountColourAround(220, 340, Rgba::WHITE), 0);
    EXPECT_GT(CountColourAround(220, 340, Rgba::GREEN), 0);
    EXPECT_GT(CountColourAround(420, 340, Rgba::RED), 0);
    EXPECT_TRUE(IsColorNear(PixelAt(270, 340), BACKGROUND, 2));
}

// A spline 2^20 long is drawn in a bounded number of steps, at its near-zero speed in dark blue.
TEST_F(SplineEditorOnWindow, ASplineOfAnyLengthIsDrawnInBoundedSteps)
{
    Edit("Long");
    Draw();
    for (int x : {160, 320, 480}) {
        EXPECT_TRUE(IsColorNear(PixelAt(x, 340), Rgba(0, 0, 150), 3)) << x;
    }
}
