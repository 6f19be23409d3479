// Filled quads reach OpenGL in runs, after the fact: whatever is drawn or changed between two of them must
// still land between them. Translucent quads over one square with another operation in between show the
// order: drawn too late or in the wrong order, a quad blends over the wrong colour. Expected colours come from
// the blending rule: a source of alpha a over a destination gives source x a/255 + destination x (1 - a/255).
#include "Renderer/OpenGLFunctions.h"

#include "TextOnWindowFixture.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr Rgba RED_HALF{255, 0, 0, 128};
constexpr Rgba BLUE_HALF{0, 0, 255, 128};
constexpr Rgba GREEN_HALF{0, 255, 0, 128};
constexpr Rgba GREEN{0, 255, 0};
const AABB2 SQUARE(100.0f, 100.0f, 200.0f, 200.0f);

// Source-alpha blending of one colour over another, rounded to the nearest step.
Rgba Over(const Rgba& source, const Rgba& destination)
{
    auto channel = [&source](int top, int bottom) {
        return static_cast<unsigned char>(std::lround((top * source.a + bottom * (255 - source.a)) / 255.0));
    };
    return Rgba(channel(source.r, destination.r), channel(source.g, destination.g), channel(source.b, destination.b));
}

struct OrderCase
{
    const char* name;
    std::function<void()> draw;
    std::vector<PixelProbe> probes;
};

} // namespace

class HeldQuadsOnWindow : public TextOnWindow
{
protected:
    void DrawSquare(const Rgba& color, const AABB2& square = SQUARE)
    {
        m_renderer.DrawRect(square, color, true, 0.0f, 1.0f, 0);
    }

    void ExpectCase(const OrderCase& orderCase)
    {
        for (const PixelProbe& probe : orderCase.probes) {
            EXPECT_TRUE(IsColorNear(PixelAt(probe.x, probe.y), probe.color, 2))
                << orderCase.name << " at (" << probe.x << "," << probe.y << ")";
        }
    }
};

TEST_F(HeldQuadsOnWindow, QuadsLandBeforeAndAfterWhatIsDrawnOrChangedBetweenThem)
{
    const Rgba redOverBackground = Over(RED_HALF, BACKGROUND);
    const Rgba blueOverRed = Over(BLUE_HALF, redOverBackground);
    const Rgba cleared{50, 60, 70};
    const std::vector<UntexturedVertex> greenTriangles = {{100, 100, 0, 255, 0, 255}, {200, 100, 0, 255, 0, 255},
                                                          {100, 200, 0, 255, 0, 255}, {200, 100, 0, 255, 0, 255},
                                                          {100, 200, 0, 255, 0, 255}, {200, 200, 0, 255, 0, 255}};
    const OrderCase cases[] = {
        {"textured quad",
         [&] {
             DrawSquare(RED_HALF);
             m_renderer.DrawTexturedRect(nullptr, SQUARE.GetMin(), SQUARE.GetMax(), GREEN, Vector2(0, 0), Vector2(1, 1),
                                         0);
             DrawSquare(BLUE_HALF);
         },
         {{150, 150, Over(BLUE_HALF, GREEN)}}},
        {"untextured triangles",
         [&] {
             DrawSquare(RED_HALF);
             m_renderer.DrawUntexturedTriangles(greenTriangles.data(), 1, 0, 0);
             DrawSquare(BLUE_HALF);
         },
         {{150, 150, Over(BLUE_HALF, GREEN)}}},
        // The line is a filled quad itself: a band from y 145 to 155.
        {"line",
         [&] {
             DrawSquare(RED_HALF);
             m_renderer.DrawLine(Vector2(100, 150), Vector2(200, 150), GREEN, GREEN, 10.0f, false);
             DrawSquare(BLUE_HALF);
         },
         {{150, 150, Over(BLUE_HALF, GREEN)}, {150, 120, blueOverRed}}},
        {"outline",
         [&] {
             DrawSquare(RED_HALF);
             m_renderer.DrawRect(AABB2(100.5f, 100.5f, 199.5f, 199.5f), GREEN, false, 0.0f, 1.0f, 0);
             DrawSquare(BLUE_HALF);
         },
         {{100, 150, Over(BLUE_HALF, GREEN)}, {150, 150, blueOverRed}}},
        // 'b' fills a square of its height from the text's top-left corner.
        {"text",
         [&] {
             DrawSquare(RED_HALF);
             m_renderer.DrawText(&m_font, SQUARE.GetMin(), "b", 100.0f, GREEN, VALIGN_BOTTOM, HALIGN_RIGHT);
             DrawSquare(BLUE_HALF);
         },
         {{150, 150, Over(BLUE_HALF, GREEN)}}},
        {"clip rectangle pushed and popped",
         [&] {
             DrawSquare(RED_HALF);
             m_renderer.PushClipRect(AABB2(100.0f, 100.0f, 150.0f, 200.0f), false);
             DrawSquare(BLUE_HALF);
             m_renderer.PopClipRect();
             DrawSquare(GREEN_HALF);
         },
         {{125, 150, Over(GREEN_HALF, blueOverRed)}, {175, 150, Over(GREEN_HALF, redOverBackground)}}},
        // The blue square lands 50 to the right; the green one back on the square.
        {"matrix pushed and popped",
         [&] {
             DrawSquare(RED_HALF);
             m_renderer.PushMatrix();
             m_renderer.Translate(Vector2(50, 0));
             DrawSquare(BLUE_HALF);
             m_renderer.PopMatrix();
             DrawSquare(GREEN_HALF);
         },
         {{125, 150, Over(GREEN_HALF, redOverBackground)},
          {175, 150, Over(GREEN_HALF, blueOverRed)},
          {225, 150, Over(BLUE_HALF, BACKGROUND)}}},
        // Adding: blue at full weight on top of red over the background, blue clamped at 255.
        {"blend function",
         [&] {
             DrawSquare(RED_HALF);
             m_renderer.SetBlendFunc(BLEND_ONE, BLEND_ONE);
             DrawSquare(BLUE_HALF);
             m_renderer.SetBlendFunc(BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA);
             DrawSquare(GREEN_HALF);
         },
         {{150, 150, Over(GREEN_HALF, Rgba(redOverBackground.r, redOverBackground.g, 255))}}},
        {"clear",
         [&] {
             DrawSquare(RED_HALF);
             m_renderer.Clear(cleared);
             DrawSquare(BLUE_HALF);
         },
         {{150, 150, Over(BLUE_HALF, cleared)}, {50, 50, cleared}}},
    };
    for (const OrderCase& orderCase : cases) {
        m_renderer.Clear(BACKGROUND);
        orderCase.draw();
        ReadPixels();
        ExpectCase(orderCase);
    }
}

TEST_F(HeldQuadsOnWindow, ReadingPixelsBackShowsEveryQuadDrawnSoFar)
{
    DrawSquare(RED_HALF);
    ReadPixels();
    ExpectCase({"first read", nullptr, {{150, 150, Over(RED_HALF, BACKGROUND)}}});
    DrawSquare(BLUE_HALF);
    ReadPixels();
    ExpectCase({"second read", nullptr, {{150, 150, Over(BLUE_HALF, Over(RED_HALF, BACKGROUND))}}});
}

// 80 x 60 cells of 8 x 8 pixels, more quads than one run holds, each half covering the background once.
TEST_F(HeldQuadsOnWindow, EveryQuadOfALongRunIsDrawnOnce)
{
    constexpr int COLUMNS = 80;
    constexpr int ROWS = 60;
    static_assert(COLUMNS * ROWS > 2 * VornRendererBasic_OpenGL::HELD_QUADS_MAX);
    auto colorOf = [](int column, int row) { return Rgba(column * 3, row * 4, (column * 7 + row * 5) % 256, 128); };
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            float x = column * 8.0f;
            float y = row * 8.0f;
            DrawSquare(colorOf(column, row), AABB2(x, y, x + 8.0f, y + 8.0f));
        }
    }
    ReadPixels();
    int wrongCells = 0;
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            Rgba expected = Over(colorOf(column, row), BACKGROUND);
            if (!IsColorNear(PixelAt(column * 8 + 4, row * 8 + 4), expected, 2) && ++wrongCells <= 5) {
                ADD_FAILURE() << "cell (" << column << "," << row
                              << "): " << IsColorNear(PixelAt(column * 8 + 4, row * 8 + 4), expected, 2).message();
            }
        }
    }
    EXPECT_EQ(wrongCells, 0);
}

namespace {

// The draws that reach OpenGL: mode and vertex count, recorded on their way to the driver.
struct RecordedDraw
{
    GLenum mode;
    GLsizei count;
    bool operator==(const RecordedDraw&) const = default;
};
std::vector<RecordedDraw> g_recordedDraws;
decltype(&::glDrawArrays) g_driverDrawArrays = nullptr;

void GLAPIENTRY RecordDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    g_recordedDraws.push_back({mode, count});
    g_driverDrawArrays(mode, first, count);
}

} // namespace

// The frame's end presents without a call through the function table, so it hands the held quads over itself.
TEST_F(HeldQuadsOnWindow, ARunOfFilledQuadsReachesOpenGLAsOneDrawByTheEndOfTheFrame)
{
    auto& drawArrays = GetOpenGLFunctions().glDrawArrays;
    g_driverDrawArrays = drawArrays.pointer;
    drawArrays.pointer = &RecordDrawArrays;
    g_recordedDraws.clear();
    for (int index = 0; index < 3; ++index) {
        DrawSquare(RED_HALF, AABB2(index * 10.0f, 0.0f, index * 10.0f + 5.0f, 5.0f));
    }
    EXPECT_TRUE(g_recordedDraws.empty());
    m_renderer.EndFrame();
    EXPECT_EQ(g_recordedDraws, (std::vector<RecordedDraw>{{GL_TRIANGLES, 18}}));
    drawArrays.pointer = g_driverDrawArrays;
}
