#include "UI/VornUIBasic/Editors/KeyFrameGraphPainter.h"

#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Views/DivisionLines.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

#include <algorithm>

namespace {

constexpr float KEY_FRAME_TEXT_HEIGHT = 10.0f;
constexpr Rgba KEY_FRAME_GRAPH_WHITE{255, 255, 255, 255};
// The scale's lines reach this far left of the graph, and the time lines this far below it.
constexpr float SCALE_LINE_OVERHANG = 4.0f;
constexpr float TIME_LINE_DROP = 4.0f;
constexpr float JOINING_LINE_WIDTH = 2.0f;
constexpr float DIVISION_LINE_WIDTH = 1.0f;
// Division lines drawn over the key frames keep this share of their alpha.
constexpr float OVERLAY_LINE_ALPHA = 0.3f;
constexpr const char* TIME_LABEL_FORMAT = "%01.02f";

float LineStep(float height, int count)
{
    return height / static_cast<float>(count + 1);
}

} // namespace

KeyFrameGraphPainter::KeyFrameGraphPainter(VornRendererInterface& renderer, BitmapFont* font, const AABB2& graph,
                                           const DivisionLines& lines)
    : m_renderer(renderer), m_font(font), m_graph(graph), m_lines(lines)
{
    m_lines.minor = GetDrawableDivisionLineCount(m_lines.minor, m_lines.pixelHeight);
    m_lines.major = GetDrawableDivisionLineCount(m_lines.major, m_lines.pixelHeight);
}

KeyFrameGraphPainter::DivisionLines KeyFrameGraphPainter::ReadDivisionLinesOf(const BaseWidget& widget,
                                                                              const std::string& propertyPrefix,
                                                                              const AABB2& graph,
                                                                              DivisionLineReports& reports)
{
    const std::string minorProperty = propertyPrefix + "NumberOfMinorRangeDivisionLines";
    const std::string majorProperty = propertyPrefix + "NumberOfMajorRangeDivisionLines";
    DivisionLines lines;
    lines.minor = widget.ReadProperty<int>(GetPropertyId(minorProperty));
    lines.major = widget.ReadProperty<int>(GetPropertyId(majorProperty));
    lines.minorColor = widget.ReadProperty<Rgba>(GetPropertyId(propertyPrefix + "MinorRangeDivisionLineColor"));
    lines.majorColor = widget.ReadProperty<Rgba>(GetPropertyId(propertyPrefix + "MajorRangeDivisionLineColor"));
    lines.pixelHeight = GetDrawnPixelHeight(widget, graph);
    ReportUndrawableDivisionLines(widget, minorProperty.c_str(), lines.minor, lines.pixelHeight, reports.minor);
    ReportUndrawableDivisionLines(widget, majorProperty.c_str(), lines.major, lines.pixelHeight, reports.major);
    return lines;
}

void KeyFrameGraphPainter::DrawBackground(Texture* texture, const Rgba& color, float borderThickness,
                                          const Rgba& borderColor) const
{
    if (texture) {
        m_renderer.DrawTexturedRect(texture, m_graph.GetMin(), m_graph.GetMax(), KEY_FRAME_GRAPH_WHITE,
                                    Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), 0);
        return;
    }
    m_renderer.DrawRect(m_graph, color, true, 0.0f, 1.0f, 0);
    if (borderThickness > 0.0f) {
        m_renderer.DrawRect(m_graph, borderColor, false, 0.0f, borderThickness, 0);
    }
}

void KeyFrameGraphPainter::DrawBackgroundOf(const BaseWidget& widget, const std::string& propertyPrefix) const
{
    Texture* texture = nullptr;
    widget.GetProperty<Texture*>(GetPropertyId(propertyPrefix + "BackgroundTexture"), &texture, false);
    DrawBackground(texture, widget.ReadProperty<Rgba>(GetPropertyId(propertyPrefix + "BackgroundColor")),
                   widget.ReadProperty<float>(GetPropertyId(propertyPrefix + "BorderThickness")),
                   widget.ReadProperty<Rgba>(GetPropertyId(propertyPrefix + "BorderColor")));
}

void KeyFrameGraphPainter::DrawScale(float rangeMin, float rangeMax, const ScaleLabels& labels) const
{
    const float span = rangeMax - rangeMin;
    const float height = m_graph.GetSize().y;
    const float step = LineStep(height, m_lines.minor);
    for (int index = 0; index <= m_lines.minor + 1; ++index) {
        const float y = m_graph.minY + static_cast<float>(index) * step;
        const float value = std::clamp(rangeMin + (m_graph.maxY - y) / height * span, std::min(rangeMin, rangeMax),
                                       std::max(rangeMin, rangeMax));
        m_renderer.DrawLine(Vector2(m_graph.minX - SCALE_LINE_OVERHANG, y), Vector2(m_graph.maxX, y),
                            m_lines.minorColor, m_lines.minorColor, DIVISION_LINE_WIDTH, false);
        DrawText(Vector2(labels.x, y), Stringf(labels.format.c_str(), value), KEY_FRAME_GRAPH_WHITE, VALIGN_CENTER,
                 labels.alignment);
    }
    DrawDivisionLines(m_renderer, m_graph, m_lines.major, m_lines.pixelHeight, m_lines.majorColor);
}

void KeyFrameGraphPainter::DrawTimeLine(const KeyFrameMark& mark, const Rgba& textColor) const
{
    const Vector2 foot(mark.centre.x, m_graph.maxY + TIME_LINE_DROP);
    m_renderer.DrawLine(Vector2(mark.centre.x, m_graph.minY), foot, m_lines.minorColor, m_lines.minorColor,
                        DIVISION_LINE_WIDTH, false);
    DrawText(foot, Stringf(TIME_LABEL_FORMAT, mark.time), textColor, VALIGN_BOTTOM, HALIGN_CENTER);
}

void KeyFrameGraphPainter::DrawSegment(const KeyFrameMark& from, const KeyFrameMark& to, const Rgba& color) const
{
    if (from.hasSpread || to.hasSpread) {
        m_renderer.DrawQuad(Vector2(from.lineBox.maxX, from.lineBox.minY), Vector2(to.lineBox.minX, to.lineBox.minY),
                            Vector2(to.lineBox.minX, to.lineBox.maxY), Vector2(from.lineBox.maxX, from.lineBox.maxY),
                            color, color, color, color, true, 0.0f, 0);
    } else {
        m_renderer.DrawLine(from.centre, to.centre, color, color, JOINING_LINE_WIDTH, false);
    }
}

void KeyFrameGraphPainter::DrawTail(const KeyFrameMark& last, float timelineMax, const Rgba& color) const
{
    if (last.time == static_cast<double>(timelineMax)) {
        return;
    }
    KeyFrameMark edge = last;
    edge.centre.x = m_graph.maxX;
    edge.lineBox.minX = m_graph.maxX;
    edge.lineBox.maxX = m_graph.maxX;
    DrawSegment(last, edge, color);
}

void KeyFrameGraphPainter::DrawOverlayDivisionLines() const
{
    Rgba minorColor = m_lines.minorColor;
    minorColor.ScaleAlpha(OVERLAY_LINE_ALPHA);
    Rgba majorColor = m_lines.majorColor;
    majorColor.ScaleAlpha(OVERLAY_LINE_ALPHA);
    DrawDivisionLines(m_renderer, m_graph, m_lines.minor, m_lines.pixelHeight, minorColor);
    DrawDivisionLines(m_renderer, m_graph, m_lines.major, m_lines.pixelHeight, majorColor);
}

void KeyFrameGraphPainter::DrawText(const Vector2& point, const std::string& text, const Rgba& color,
                                    VerticalAlignment vertical, HorizontalAlignment horizontal) const
{
    if (m_font) {
        m_renderer.DrawText(m_font, point, text, KEY_FRAME_TEXT_HEIGHT, color, vertical, horizontal);
    }
}
