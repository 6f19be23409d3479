#pragma once
// The drawing the key-frame editors share over their graph: the background, the value scale with its
// division lines, each key frame's time line and label, the lines and bands that join key frames, the tail
// to the graph's right edge and the faint division lines drawn over everything.
#include "Core/Math/AABB2.h"
#include "Core/Math/Alignment.h"
#include "Core/Math/Rgba.h"
#include "Core/Math/Vector2.h"
#include "UI/VornUIBasic/Editors/KeyFrameMark.h"
#include "UI/VornUIBasic/Views/DivisionLines.h"

#include <string>

class BaseWidget;
class BitmapFont;
class Texture;
class VornRendererInterface;

class KeyFrameGraphPainter
{
public:
    // Held to what the graph's height on the screen can show: counts below 1 draw none, and at most one
    // line per pixel of pixelHeight (none when it is 0).
    struct DivisionLines
    {
        int minor = 0;
        int major = 0;
        Rgba minorColor;
        Rgba majorColor;
        float pixelHeight = 0.0f;
    };

    // Where the value labels stand: the x they are placed at, which side of it, and their format.
    struct ScaleLabels
    {
        float x = 0.0f;
        HorizontalAlignment alignment = HALIGN_LEFT;
        std::string format;
    };

    // The widget's properties named by the prefix followed by "NumberOfMinorRangeDivisionLines",
    // "NumberOfMajorRangeDivisionLines", "MinorRangeDivisionLineColor" and "MajorRangeDivisionLineColor",
    // with the graph's height as the widget draws it on the screen; a count more than that height can show
    // is reported (once) as the painter holds it to that.
    static DivisionLines ReadDivisionLinesOf(const BaseWidget& widget, const std::string& propertyPrefix,
                                             const AABB2& graph, DivisionLineReports& reports);

    KeyFrameGraphPainter(VornRendererInterface& renderer, BitmapFont* font, const AABB2& graph,
                         const DivisionLines& lines);

    // The texture over the graph when there is one, else the colour with the border when that is thicker
    // than 0.
    void DrawBackground(Texture* texture, const Rgba& color, float borderThickness, const Rgba& borderColor) const;
    // The same from the widget's properties named by the prefix followed by "BackgroundTexture",
    // "BackgroundColor", "BorderThickness" and "BorderColor".
    void DrawBackgroundOf(const BaseWidget& widget, const std::string& propertyPrefix) const;
    // A labelled minor line at each edge and each division, reaching 4 left of the graph towards its label,
    // then the interior major lines. The labels read the value range from the bottom (rangeMin) up.
    void DrawScale(float rangeMin, float rangeMax, const ScaleLabels& labels) const;
    // The key frame's time line, reaching 4 below the graph, with its time hanging below it.
    void DrawTimeLine(const KeyFrameMark& mark, const Rgba& textColor) const;
    // A band where either key frame has a spread, else a line between the centres.
    void DrawSegment(const KeyFrameMark& from, const KeyFrameMark& to, const Rgba& color) const;
    // The last key frame continued to the graph's right edge, unless it ends the timeline exactly.
    void DrawTail(const KeyFrameMark& last, float timelineMax, const Rgba& color) const;
    // The interior division lines again at 0.3 of their alpha, without labels.
    void DrawOverlayDivisionLines() const;
    // Nothing without a font (none loaded): the rest is still drawn.
    void DrawText(const Vector2& point, const std::string& text, const Rgba& color, VerticalAlignment vertical,
                  HorizontalAlignment horizontal) const;

private:
    VornRendererInterface& m_renderer;
    BitmapFont* m_font = nullptr;
    AABB2 m_graph;
    DivisionLines m_lines;
};
