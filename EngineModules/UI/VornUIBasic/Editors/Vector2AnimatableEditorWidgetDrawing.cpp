// The animatable editor's drawing: the graph's background, the value scale with its division lines, a
// curve per dimension with a marker and a time label per key frame, the hovered key frame's value, and the
// buttons above the graph. Everything is placed from the graph child's bounds and the key-frame marks.
#include "UI/VornUIBasic/Editors/Vector2AnimatableEditorWidget.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Editors/KeyFrameGraphPainter.h"
#include "UI/VornUIBasic/Widgets/BasicWidget.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* EDITOR_FONT_NAME = "MainFont";
constexpr Rgba EDITOR_TEXT_WHITE{255, 255, 255, 255};
constexpr Rgba EDITOR_HIGHLIGHT_YELLOW{255, 255, 0, 255};
constexpr Rgba EDITOR_BUTTON_BLACK{0, 0, 0, 255};
constexpr Rgba EDITOR_BUTTON_DARK_GREY{64, 64, 64, 255};
// Below this size in either direction the graph is not drawn.
constexpr float SMALLEST_DRAWN_GRAPH = 10.0f;
// The scale's labels end where its lines begin, this far left of the graph.
constexpr float SCALE_LABEL_GAP = 4.0f;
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
    // Examples: a span of 25 gives 0 decimals, 15 gives 1, 5 gives 2, and exactly 2 gives 3, since
    // each test is strict.
    if (span > 20.0f) {
        return 0;
    }
    if (span > 10.0f) {
        return 1;
    }
    return span > 2.0f ? 2 : 3;
}

// The hovered value's point: above the marker, moved off the graph's edges.
Vector2 PlaceValueText(const AABB2& graph, const AABB2& marker)
{
    // The point starts VALUE_TEXT_RISE above the marker's centre, then each edge test moves it
    // inward; e.g. graph minX 100, minY 50 and marker centre (105, 52) give (105, 48), then x 135
    // (5 < 30 from the left) and y 64 (2 < 12 from the top).
    Vector2 point = marker.GetCenter() - Vector2(0.0f, VALUE_TEXT_RISE);
    if (std::abs(graph.minX - point.x) < VALUE_TEXT_SIDE_MARGIN) {
        point.x += VALUE_TEXT_SIDE_MARGIN;
    }
    if (std::abs(graph.minY - point.y) < VALUE_TEXT_TOP_MARGIN) {
        point.y += VALUE_TEXT_TOP_SHIFT;
    }
    // The right-edge test runs after the left one, so in a graph under 60 wide both can fire and
    // the second undoes the first.
    if (std::abs(graph.maxX - point.x) < VALUE_TEXT_SIDE_MARGIN) {
        point.x -= VALUE_TEXT_SIDE_MARGIN;
    }
    if (std::abs(graph.maxY - point.y) < VALUE_TEXT_BOTTOM_MARGIN) {
        point.y -= VALUE_TEXT_BOTTOM_MARGIN;
    }
    return point;
}

} // namespace

bool Vector2AnimatableEditorWidget::Draw()
{
    VORN_ASSERT(m_graphGroup, "Internal Logic Error", "");
    const AABB2 graph = m_graphGroup->GetAnimatedBounds();
    const Vector2 size = graph.GetSize();
    // Checked before the marks are touched, so a graph under 10 by 10 leaves stale marks stale.
    if (size.x < SMALLEST_DRAWN_GRAPH || size.y < SMALLEST_DRAWN_GRAPH) {
        return false;
    }
    // Rebuilt first so that the sync below compares fresh marks with the animatable's key-frame
    // count.
    if (m_marksStale) {
        RebuildKeyFrameMarks();
    }
    // Runs on every draw, stale or not, so marks whose count no longer matches the key frames are
    // rebuilt before DrawCurves indexes them.
    SyncMarksWithAnimatable();
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    // The marks are already current when this returns false without drawing.
    if (!renderer) {
        return false;
    }
    static const PropertyId s_renderBackgroundId = GetPropertyId("KeyFrameEditorRenderBackground");
    if (ReadProperty<bool>(s_renderBackgroundId)) {
        // The widget's own background is drawn only when KeyFrameEditorRenderBackground is true.
        BaseWidget::Draw();
    }
    // One painter serves every step below; its division lines come from the "KeyFrameEditor"
    // properties for this graph, with m_lineReports passed in.
    const KeyFrameGraphPainter painter(
        *renderer, renderer->FindFont(EDITOR_FONT_NAME), graph,
        KeyFrameGraphPainter::ReadDivisionLinesOf(*this, "KeyFrameEditor", graph, m_lineReports));
    painter.DrawBackgroundOf(*this, "KeyFrameEditor");
    DrawScale(painter, graph);
    // Value texts are queued so they land after the curves and the overlay division lines, and so
    // stay readable over them.
    std::vector<QueuedText> valueTexts;
    DrawCurves(painter, graph, valueTexts);
    painter.DrawOverlayDivisionLines();
    for (const QueuedText& text : valueTexts) {
        painter.DrawText(text.point, text.text, text.color, VALIGN_TOP, HALIGN_CENTER);
    }
    // Buttons come last and so sit above everything else drawn here.
    DrawButtons(*renderer, painter);
    return true;
}

// The renderer's HALIGN_LEFT ends the text at the point: the labels end where the lines begin.
void Vector2AnimatableEditorWidget::DrawScale(const KeyFrameGraphPainter& painter, const AABB2& graph) const
{
    static const PropertyId s_rangeMinId = GetPropertyId("KeyFrameEditorRangeFloatMin");
    static const PropertyId s_rangeMaxId = GetPropertyId("KeyFrameEditorRangeFloatMax");
    const float rangeMin = ReadProperty<float>(s_rangeMinId);
    const float rangeMax = ReadProperty<float>(s_rangeMaxId);
    KeyFrameGraphPainter::ScaleLabels labels;
    labels.x = graph.minX - SCALE_LABEL_GAP;
    labels.alignment = HALIGN_LEFT;
    // The doubled percent survives Stringf as a literal one; e.g. a span of 15 gives "%01.01f", a
    // span of 1 gives "%01.03f".
    labels.format = Stringf("%%01.0%df", ScaleDecimals(rangeMax - rangeMin));
    painter.DrawScale(rangeMin, rangeMax, labels);
}

// The current dimension last, on top of the others.
void Vector2AnimatableEditorWidget::DrawCurves(const KeyFrameGraphPainter& painter, const AABB2& graph,
                                               std::vector<QueuedText>& valueTexts) const
{
    // DrawDimensionCurve reads marks.back(), so at least one key frame is needed before any curve
    // is drawn.
    if (!m_animatable || GetNumberOfKeyFrames() == 0) {
        return;
    }
    // Capped by the mark rows too, so a dimension with no row of marks is never indexed.
    const int dimensions = std::min(GetNumberOfDimensions(), static_cast<int>(m_keyFrameMarks.size()));
    for (int dimension = 0; dimension < dimensions; ++dimension) {
        if (dimension != m_currentDimension) {
            DrawDimensionCurve(painter, graph, dimension, valueTexts);
        }
    }
    // A current dimension past the drawn count is skipped rather than indexed.
    if (m_currentDimension < dimensions) {
        DrawDimensionCurve(painter, graph, m_currentDimension, valueTexts);
    }
}

void Vector2AnimatableEditorWidget::DrawDimensionCurve(const KeyFrameGraphPainter& painter, const AABB2& graph,
                                                       int dimension, std::vector<QueuedText>& valueTexts) const
{
    static const PropertyId s_timelineMaxId = GetPropertyId("KeyFrameEditorTimelineFloatMax");
    // Dereferenced without a check: only Draw calls this path, after it has returned early on a
    // null renderer.
    VornRendererInterface& renderer = *VornRendererInterface::GetCurrentInstance();
    const Rgba curve = GetDimensionCurveColor(dimension);
    const Rgba marker = GetDimensionColor(dimension);
    const std::vector<KeyFrameMark>& marks = m_keyFrameMarks[dimension];
    for (size_t index = 0; index < marks.size(); ++index) {
        const KeyFrameMark& mark = marks[index];
        // Only the hovered key frame of the current dimension is highlighted, so at most one value
        // text is queued per draw.
        const bool highlighted = mark.index == m_hoveredKeyFrame && dimension == m_currentDimension;
        const Rgba& text = highlighted ? EDITOR_HIGHLIGHT_YELLOW : EDITOR_TEXT_WHITE;
        painter.DrawTimeLine(mark, text);
        // Each mark joins its predecessor, so n marks give n - 1 segments.
        if (index > 0) {
            painter.DrawSegment(marks[index - 1], mark, curve);
        }
        renderer.DrawRect(mark.markerBox, highlighted ? EDITOR_HIGHLIGHT_YELLOW : marker, true, 0.0f, 1.0f, 0);
        if (highlighted) {
            valueTexts.push_back({PlaceValueText(graph, mark.markerBox),
                                  FormatKeyFrameRange(GetValueRangeForFrameIndex(mark.index, dimension)), text});
        }
    }
    // The curve goes on past the last key frame up to the timeline's max.
    painter.DrawTail(marks.back(), ReadProperty<float>(s_timelineMaxId), curve);
}

void Vector2AnimatableEditorWidget::DrawButtons(VornRendererInterface& renderer,
                                                const KeyFrameGraphPainter& painter) const
{
    // With a single dimension there is nothing to switch, so no dimension buttons are drawn.
    if (GetNumberOfDimensions() >= 2) {
        for (const DimensionButton& button : m_dimensionButtons) {
            // The current dimension's button gets a black fill and a yellow outline; the others
            // stay dark grey with no outline.
            const bool current = button.dimension == m_currentDimension;
            renderer.DrawRect(button.bounds, current ? EDITOR_BUTTON_BLACK : EDITOR_BUTTON_DARK_GREY, true, 0.0f, 1.0f,
                              0);
            if (current) {
                renderer.DrawRect(button.bounds, EDITOR_HIGHLIGHT_YELLOW, false, 0.0f, 1.0f, 0);
            }
            painter.DrawText(button.centre, std::string(1, button.label), button.color, VALIGN_CENTER, HALIGN_CENTER);
        }
    }
    // With nothing bound the button reads "Source: key-frames".
    const std::string source = m_animatable ? m_animatable->GetSourceString() : UNBOUND_SOURCE_TEXT;
    DrawTextButton(renderer, painter, m_sourceButtonBounds, Stringf(SOURCE_BUTTON_FORMAT, source.c_str()));
    DrawTextButton(renderer, painter, m_editButtonBounds, EDIT_BUTTON_TEXT);
}

void Vector2AnimatableEditorWidget::DrawTextButton(VornRendererInterface& renderer, const KeyFrameGraphPainter& painter,
                                                   const AABB2& bounds, const std::string& text) const
{
    // Fill first, then the outline, then centred text, so the outline and text stay visible over
    // the fill.
    renderer.DrawRect(bounds, EDITOR_BUTTON_DARK_GREY, true, 0.0f, 1.0f, 0);
    renderer.DrawRect(bounds, EDITOR_HIGHLIGHT_YELLOW, false, 0.0f, 1.0f, 0);
    painter.DrawText(bounds.GetCenter(), text, EDITOR_TEXT_WHITE, VALIGN_CENTER, HALIGN_CENTER);
}
