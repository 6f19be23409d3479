#pragma once
// The text-recording renderer that also keeps the filled quads the charts draw (corners and corner colours
// in the order given) and their textured rectangles, and the chart tests' way to show a chart on the screen.
#include "UI/VornUIBasic/Widgets/TextRecordingRenderer.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <vector>

class ChartRecordingRenderer : public TextRecordingRenderer
{
public:
    struct QuadCall
    {
        Vector2 corners[4];
        Rgba colors[4];
        bool filled;
    };
    struct TexturedRectCall
    {
        Vector2 min;
        Vector2 max;
        Vector2 textureMin;
        Vector2 textureMax;
    };

    void DrawQuad(const Vector2& p0, const Vector2& p1, const Vector2& p2, const Vector2& p3, const Rgba& c0,
                  const Rgba& c1, const Rgba& c2, const Rgba& c3, bool filled, float, int) override
    {
        quads.push_back({{p0, p1, p2, p3}, {c0, c1, c2, c3}, filled});
    }
    void DrawTexturedRect(Texture* texture, const Vector2& min, const Vector2& max, const Rgba& color,
                          const Vector2& textureMin, const Vector2& textureMax, int flag) override
    {
        texturedRects.push_back({min, max, textureMin, textureMax});
        TextRecordingRenderer::DrawTexturedRect(texture, min, max, color, textureMin, textureMax, flag);
    }
    void ClearCharts()
    {
        calls.clear();
        texts.clear();
        lines.clear();
        quads.clear();
        texturedRects.clear();
    }

    std::vector<QuadCall> quads;
    std::vector<TexturedRectCall> texturedRects;
};

inline Rgba BlendedColor(Rgba from, const Rgba& to, float t)
{
    from.InterpolateTowards(to, t);
    return from;
}

// The chart shown at (0, 0) with the size on a 1024 by 768 screen, laid out by two updates.
template <typename Chart> WidgetPointer<Chart> ShowChartOnScreen(Chart* chart, const Vector2& size)
{
    WidgetPointer<Chart> shown(chart);
    SetOne<Vector2>(*shown, "Size", size);
    shown->Show();
    AABB2 screen(0, 0, 1024, 768);
    shown->SetParentBounds(screen);
    shown->Update();
    shown->Update();
    return shown;
}
