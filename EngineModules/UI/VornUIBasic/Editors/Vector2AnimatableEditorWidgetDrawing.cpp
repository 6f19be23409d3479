// The animatable editor's drawing: the graph's background, the value scale with its division lines, a
// curve per dimension with a marker and a time label per key frame, the hovered key frame's value, and the
// buttons above the graph. Everything is placed from the graph child's bounds and the key-frame marks.
#include "UI/VornUIBasic/Editors/Vector2AnimatableEditorWidget.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Widgets/BasicWidget.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* EDITOR_FONT_NAME = "MainFont";
constexpr float EDITOR_TEXT_HEIGHT = 10.0f;
constexpr Rgba EDITOR_TEXT_WHITE{255, 255, 255, 255};
constexpr Rgba EDITOR_HIGHLIGHT_YELLOW{255, 255, 0, 255};
constexpr Rgba EDITOR_BUTTON_BLACK{0, 0, 0, 255};
constexpr Rgba EDITOR_BUTTON_DARK_GREY{64, 64, 64, 255};
// Below this size in either direction the graph is not drawn.
constexpr float SMALLEST_DRAWN_GRAPH = 10.0f;
// The scale's labels end this far left of the graph, and the time lines reach this far below it.
constexpr float SCALE_LABEL_GAP = 4.0f;
constexpr float TIME_LABEL_DROP = 4.0f;
constexpr float CURVE_WIDTH = 2.0f;
constexpr float DIVISION_LINE_WIDTH = 1.0f;
// Division lines drawn over the curves keep this share of their alpha.
constexpr float OVERLAY_LINE_ALPHA = 0.3f;
constexpr const char* TIME_LABEL_FORMAT = "%01.02f";
constexpr const char* SOURCE_BUTTON_FORMAT = "Source: %s";
constexpr const char* UNBOUND_SOURCE_TEXT = "key-frames";
constexpr const char* EDIT_BUTTON_TEXT = "Edit";

// The hovered value text stands above its marker, kept clear of the graph's edges.
constexpr float VALUE_TEXT_RISE = 4.0f;
constexpr float VALUE_TEXT_SIDE_MARGIN = 30.0f;
constexpr float VALUE_TEXT_TOP_MARGIN = 12.0f;
constexpr float VALUE_TEXT_TOP_SHIFT = 16.0f;
constexpr float VALUE_TEXT_BOTTOM_MARGIN = 4.0f;

// The scale's decimals by the value range's span.
int ScaleDecimals(float span)
{
    if (span > 20.0f) {
        return 0;
    }
    if (span > 10.0f) {
        return 1;
    }
    return span > 2.0f ? 2 : 3;
}

// The alpha of a division line drawn over the curves.
Rgba FadedDivisionColor(Rgba color)
{
    color.ScaleAlpha(OVERLAY_LINE_ALPHA);
    return color;
}

// The hovered value's point: above the marker, moved off the graph's edges.
Vector2 PlaceValueText(const AABB2& graph, const AABB2& marker)
{
    Vector2 point = marker.GetCenter() - Vector2(0.0f, VALUE_TEXT_RISE);
    if (std::abs(graph.minX - point.x) < VALUE_TEXT_SIDE_MARGIN) {
        point.x += VALUE_TEXT_SIDE_MARGIN;
    }
    if (std::abs(graph.minY - point.y) < VALUE_TEXT_TOP_MARGIN) {
        point.y += VALUE_TEXT_TOP_SHIFT;
    }
    if (std::abs(graph.maxX - point.x) < VALUE_TEXT_SIDE_MARGIN) {
        point.x -= VALUE_TEXT_SIDE_MARGIN;
    }
    if (std::abs(graph.maxY - point.y) < VALUE_TEXT_BOTTOM_MARGIN) {
        point.y -= VALUE_TEXT_BOTTOM_MARGIN;
    }
    return point;
}

} // namespace

// Counts below 0 count as none: -1 would divide the graph's height by zero.
struct Vector2AnimatableEditorWidget::DivisionLines
{
    int minor = 0;
    int major = 0;
    Rgba minorColor;
    Rgba majorColor;
    float minorStep = 0.0f;
    float majorStep = 0.0f;
};

bool Vector2AnimatableEditorWidget::Draw()
{
    VORN_ASSERT(m_graphGroup, "Internal Logic Error", "");
    const AABB2 graph = m_graphGroup->GetAnimatedBounds();
    const Vector2 size = graph.GetSize();
    if (size.x < SMALLEST_DRAWN_GRAPH || size.y < SMALLEST_DRAWN_GRAPH) {
        return false;
    }
    if (m_marksStale) {
        RebuildKeyFrameMarks();
    }
    SyncMarksWithAnimatable();
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    if (!renderer) {
        return false;
    }
    static const PropertyId s_renderBackgroundId = GetPropertyId("KeyFrameEditorRenderBackground");
    if (ReadProperty<bool>(s_renderBackgroundId)) {
        BaseWidget::Draw();
    }
    BitmapFont* font = renderer->FindFont(EDITOR_FONT_NAME);
    const DivisionLines lines = ReadDivisionLines(size.y);
    DrawGraphBackground(*renderer, graph);
    DrawScale(*renderer, font, graph, lines);
    std::vector<QueuedText> valueTexts;
    DrawCurves(*renderer, font, graph, lines, valueTexts);
    DrawOverlayDivisionLines(*renderer, graph, lines);
    for (const QueuedText& text : valueTexts) {
        DrawEditorText(*renderer, font, text.point, text.text, text.color, VALIGN_TOP, HALIGN_CENTER);
    }
    DrawButtons(*renderer, font);
    return true;
}

Vector2AnimatableEditorWidget::DivisionLines Vector2AnimatableEditorWidget::ReadDivisionLines(float height) const
{
    static const PropertyId s_minorId = GetPropertyId("KeyFrameEditorNumberOfMinorRangeDivisionLines");
    static const PropertyId s_majorId = GetPropertyId("KeyFrameEditorNumberOfMajorRangeDivisionLines");
    static const PropertyId s_minorColorId = GetPropertyId("KeyFrameEditorMinorRangeDivisionLineColor");
    static const PropertyId s_majorColorId = GetPropertyId("KeyFrameEditorMajorRangeDivisionLineColor");
    DivisionLines lines;
    lines.minor = std::max(ReadProperty<int>(s_minorId), 0);
    lines.major = std::max(ReadProperty<int>(s_majorId), 0);
    lines.minorColor = ReadProperty<Rgba>(s_minorColorId);
    lines.majorColor = ReadProperty<Rgba>(s_majorColorId);
    lines.minorStep = height / static_cast<float>(lines.minor + 1);
    lines.majorStep = height / static_cast<float>(lines.major + 1);
    return lines;
}

// The renderer's alignments name the side of the text the point is on: HALIGN_LEFT ends the text at the
// point, VALIGN_TOP puts it above. Texts need the font: without it (none loaded) the rest is still drawn.
void Vector2AnimatableEditorWidget::DrawEditorText(VornRendererInterface& renderer, BitmapFont* font,
                                                   const Vector2& point, const std::string& text, const Rgba& color,
                                                   VerticalAlignment vertical, HorizontalAlignment horizontal) const
{
    if (font) {
        renderer.DrawText(font, point, text, EDITOR_TEXT_HEIGHT, color, vertical, horizontal);
    }
}

void Vector2AnimatableEditorWidget::DrawGraphBackground(VornRendererInterface& renderer, const AABB2& graph) const
{
    static const PropertyId s_textureId = GetPropertyId("KeyFrameEditorBackgroundTexture");
    static const PropertyId s_colorId = GetPropertyId("KeyFrameEditorBackgroundColor");
    static const PropertyId s_borderThicknessId = GetPropertyId("KeyFrameEditorBorderThickness");
    static const PropertyId s_borderColorId = GetPropertyId("KeyFrameEditorBorderColor");
    Texture* texture = nullptr;
    GetProperty<Texture*>(s_textureId, &texture, false);
    if (texture) {
        renderer.DrawTexturedRect(texture, graph.GetMin(), graph.GetMax(), EDITOR_TEXT_WHITE, Vector2(0.0f, 0.0f),
                                  Vector2(1.0f, 1.0f), 0);
        return;
    }
    renderer.DrawRect(graph, ReadProperty<Rgba>(s_colorId), true, 0.0f, 1.0f, 0);
    const float borderThickness = ReadProperty<float>(s_borderThicknessId);
    if (borderThickness > 0.0f) {
        renderer.DrawRect(graph, ReadProperty<Rgba>(s_borderColorId), false, 0.0f, borderThickness, 0);
    }
}

void Vector2AnimatableEditorWidget::DrawScale(VornRendererInterface& renderer, BitmapFont* font, const AABB2& graph,
                                              const DivisionLines& lines) const
{
    static const PropertyId s_rangeMinId = GetPropertyId("KeyFrameEditorRangeFloatMin");
    static const PropertyId s_rangeMaxId = GetPropertyId("KeyFrameEditorRangeFloatMax");
    const float rangeMin = ReadProperty<float>(s_rangeMinId);
    const float rangeMax = ReadProperty<float>(s_rangeMaxId);
    const float span = rangeMax - rangeMin;
    const float height = graph.GetSize().y;
    const std::string labelFormat = Stringf("%%01.0%df", ScaleDecimals(span));
    for (int index = 0; index <= lines.minor + 1; ++index) {
        const float y = graph.minY + static_cast<float>(index) * lines.minorStep;
        const float value = std::clamp(rangeMin + (graph.maxY - y) / height * span, std::min(rangeMin, rangeMax),
                                       std::max(rangeMin, rangeMax));
        const Vector2 start(graph.minX - SCALE_LABEL_GAP, y);
        renderer.DrawLine(start, Vector2(graph.maxX, y), lines.minorColor, lines.minorColor, DIVISION_LINE_WIDTH,
                          false);
        DrawEditorText(renderer, font, start, Stringf(labelFormat.c_str(), value), EDITOR_TEXT_WHITE, VALIGN_CENTER,
                       HALIGN_LEFT);
    }
    for (int index = 1; index <= lines.major; ++index) {
        const float y = graph.minY + static_cast<float>(index) * lines.majorStep;
        renderer.DrawLine(Vector2(graph.minX, y), Vector2(graph.maxX, y), lines.majorColor, lines.majorColor,
                          DIVISION_LINE_WIDTH, false);
    }
}

// The current dimension last, on top of the others.
void Vector2AnimatableEditorWidget::DrawCurves(VornRendererInterface& renderer, BitmapFont* font, const AABB2& graph,
                                               const DivisionLines& lines, std::vector<QueuedText>& valueTexts) const
{
    if (!m_animatable || GetNumberOfKeyFrames() == 0) {
        return;
    }
    const int dimensions = std::min(GetNumberOfDimensions(), static_cast<int>(m_keyFrameMarks.size()));
    for (int dimension = 0; dimension < dimensions; ++dimension) {
        if (dimension != m_currentDimension) {
            DrawDimensionCurve(renderer, font, graph, lines, dimension, valueTexts);
        }
    }
    if (m_currentDimension < dimensions) {
        DrawDimensionCurve(renderer, font, graph, lines, m_currentDimension, valueTexts);
    }
}

void Vector2AnimatableEditorWidget::DrawDimensionCurve(VornRendererInterface& renderer, BitmapFont* font,
                                                       const AABB2& graph, const DivisionLines& lines, int dimension,
                                                       std::vector<QueuedText>& valueTexts) const
{
    const Rgba curve = GetDimensionCurveColor(dimension);
    const Rgba marker = GetDimensionColor(dimension);
    const std::vector<KeyFrameMark>& marks = m_keyFrameMarks[dimension];
    for (size_t index = 0; index < marks.size(); ++index) {
        const KeyFrameMark& mark = marks[index];
        const bool highlighted = mark.index == m_hoveredKeyFrame && dimension == m_currentDimension;
        const Rgba& text = highlighted ? EDITOR_HIGHLIGHT_YELLOW : EDITOR_TEXT_WHITE;
        const float x = mark.centre.x;
        renderer.DrawLine(Vector2(x, graph.minY), Vector2(x, graph.maxY + TIME_LABEL_DROP), lines.minorColor,
                          lines.minorColor, DIVISION_LINE_WIDTH, false);
        DrawEditorText(renderer, font, Vector2(x, graph.maxY + TIME_LABEL_DROP), Stringf(TIME_LABEL_FORMAT, mark.time),
                       text, VALIGN_BOTTOM, HALIGN_CENTER);
        if (index > 0) {
            DrawCurveSegment(renderer, marks[index - 1], mark, curve);
        }
        renderer.DrawRect(mark.markerBox, highlighted ? EDITOR_HIGHLIGHT_YELLOW : marker, true, 0.0f, 1.0f, 0);
        if (highlighted) {
            valueTexts.push_back({PlaceValueText(graph, mark.markerBox),
                                  FormatKeyFrameRange(GetValueRangeForFrameIndex(mark.index, dimension)), text});
        }
    }
    DrawCurveTail(renderer, graph, marks.back(), curve);
}

// A band where either end has a spread, else a line between the centres.
void Vector2AnimatableEditorWidget::DrawCurveSegment(VornRendererInterface& renderer, const KeyFrameMark& from,
                                                     const KeyFrameMark& to, const Rgba& color) const
{
    if (from.hasSpread || to.hasSpread) {
        renderer.DrawQuad(Vector2(from.centre.x, from.lineBox.minY), Vector2(to.centre.x, to.lineBox.minY),
                          Vector2(to.centre.x, to.lineBox.maxY), Vector2(from.centre.x, from.lineBox.maxY), color,
                          color, color, color, true, 0.0f, 0);
    } else {
        renderer.DrawLine(from.centre, to.centre, color, color, CURVE_WIDTH, false);
    }
}

// The curve goes on to the graph's right edge unless the last key frame ends the timeline.
void Vector2AnimatableEditorWidget::DrawCurveTail(VornRendererInterface& renderer, const AABB2& graph,
                                                  const KeyFrameMark& last, const Rgba& color) const
{
    static const PropertyId s_timelineMaxId = GetPropertyId("KeyFrameEditorTimelineFloatMax");
    if (last.time == static_cast<double>(ReadProperty<float>(s_timelineMaxId))) {
        return;
    }
    KeyFrameMark edge = last;
    edge.centre.x = graph.maxX;
    DrawCurveSegment(renderer, last, edge, color);
}

void Vector2AnimatableEditorWidget::DrawOverlayDivisionLines(VornRendererInterface& renderer, const AABB2& graph,
                                                             const DivisionLines& lines) const
{
    const Rgba minorColor = FadedDivisionColor(lines.minorColor);
    const Rgba majorColor = FadedDivisionColor(lines.majorColor);
    for (int index = 1; index <= lines.minor; ++index) {
        const float y = graph.minY + static_cast<float>(index) * lines.minorStep;
        renderer.DrawLine(Vector2(graph.minX, y), Vector2(graph.maxX, y), minorColor, minorColor, DIVISION_LINE_WIDTH,
                          false);
    }
    for (int index = 1; index <= lines.major; ++index) {
        const float y = graph.minY + static_cast<float>(index) * lines.majorStep;
        renderer.DrawLine(Vector2(graph.minX, y), Vector2(graph.maxX, y), majorColor, majorColor, DIVISION_LINE_WIDTH,
                          false);
    }
}

void Vector2AnimatableEditorWidget::DrawButtons(VornRendererInterface& renderer, BitmapFont* font) const
{
    if (GetNumberOfDimensions() >= 2) {
        for (const DimensionButton& button : m_dimensionButtons) {
            const bool current = button.dimension == m_currentDimension;
            renderer.DrawRect(button.bounds, current ? EDITOR_BUTTON_BLACK : EDITOR_BUTTON_DARK_GREY, true, 0.0f, 1.0f,
                              0);
            if (current) {
                renderer.DrawRect(button.bounds, EDITOR_HIGHLIGHT_YELLOW, false, 0.0f, 1.0f, 0);
            }
            DrawEditorText(renderer, font, button.centre, std::string(1, button.label), button.color, VALIGN_CENTER,
                           HALIGN_CENTER);
        }
    }
    const std::string source = m_animatable ? m_animatable->GetSourceString() : UNBOUND_SOURCE_TEXT;
    DrawTextButton(renderer, font, m_sourceButtonBounds, Stringf(SOURCE_BUTTON_FORMAT, source.c_str()));
    DrawTextButton(renderer, font, m_editButtonBounds, EDIT_BUTTON_TEXT);
}

void Vector2AnimatableEditorWidget::DrawTextButton(VornRendererInterface& renderer, BitmapFont* font,
                                                   const AABB2& bounds, const std::string& text) const
{
    renderer.DrawRect(bounds, EDITOR_BUTTON_DARK_GREY, true, 0.0f, 1.0f, 0);
    renderer.DrawRect(bounds, EDITOR_HIGHLIGHT_YELLOW, false, 0.0f, 1.0f, 0);
    DrawEditorText(renderer, font, bounds.GetCenter(), text, EDITOR_TEXT_WHITE, VALIGN_CENTER, HALIGN_CENTER);
}
