// What the spline editor draws, in this order: the background, the product label, the grid, the moving
// preview dots, the anchor cross, the curve coloured by speed, the start and end points, the velocity
// handles, the labels at the section ends, the point under the mouse, the hint for extending the spline,
// the parameter bar with its dots and markers, and the table of sections. Spline points are drawn at the
// anchor + the point; the bar and the table are fixed on the screen.
#include "Motion/Animation/SplineEditor.h"

#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Math/FloatMath.h"
#include "Core/Math/Interpolate.h"
#include "Core/Media/BitmapFont.h"
#include "Core/Media/FontDescriptor.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/VornTimeSystem.h"
#include "Core/VornCore.h"
#include "Motion/Animation/HermiteCurve.h"
#include "Motion/Animation/SplineDefinition.h"

#include <cmath>

namespace {

constexpr Rgba RED{255, 0, 0, 255};
constexpr Rgba GREEN{0, 255, 0, 255};
constexpr Rgba YELLOW{255, 255, 0, 255};
constexpr Rgba WHITE{255, 255, 255, 255};
constexpr Rgba GREY{128, 128, 128, 255};
constexpr Rgba LIGHT_GREY{192, 192, 192, 255};
constexpr Rgba LIGHT_BLUE{128, 128, 255, 255};
constexpr Rgba LABEL_ORANGE{255, 180, 0, 180};
constexpr Rgba SHADOW{0, 0, 0, 150};
constexpr Rgba BAR_BLUE{0, 0, 100, 255};
constexpr Rgba BACKGROUND{0, 0, 0, 150};
constexpr Rgba GRID{0, 0, 255, 60};
constexpr Rgba ANCHOR_MAGENTA{255, 0, 255, 255};
constexpr Rgba BAR_PREVIEW_DOT{255, 255, 255, 100};
constexpr Rgba TABLE_ROW_ORANGE{255, 160, 80, 255};
constexpr Rgba TABLE_HEADING_ORANGE{255, 128, 0, 255};
constexpr Rgba SPEED_DARK_BLUE{0, 0, 150, 255};
constexpr Rgba SPEED_PALE_BLUE{200, 200, 255, 255};
constexpr Rgba SPEED_ORANGE{255, 180, 0, 255};
// The product label is drawn all but transparent.
constexpr Rgba PRODUCT_LABEL_SHADOW{0, 0, 0, 2};
constexpr Rgba PRODUCT_LABEL_TEXT{255, 255, 255, 2};
constexpr unsigned char OPAQUE = 255;
constexpr unsigned char LEADER_ALPHA = 180;

constexpr const char* PRODUCT_NAME = "Quillon";
constexpr float PRODUCT_LABEL_MARGIN = 4.0f;
constexpr float PRODUCT_LABEL_SHADE = 0.7f;
constexpr float TEXT_HEIGHT_FRACTION = 0.02f;
constexpr float GRID_LINE_WIDTH = 1.5f;
constexpr float CURVE_SAMPLE_STEP = 1.0f / 64.0f;
// The curve is drawn in steps of 1/64 up to a natural total of 256 (far beyond any spline made by hand), and
// in this many equal steps beyond, so that a spline of any length draws in bounded time. Counting the steps,
// rather than adding 1/64 to a float until it passes the total, also ends the drawing where the float stops
// growing (from a total of 2^18 on).
constexpr int MAX_CURVE_SEGMENTS = 16384;
constexpr float PREVIEW_DOT_SIZE = 10.0f;
constexpr float POINT_SIZE = 6.0f;
constexpr float SAMPLE_DOT_SIZE = 2.5f;
constexpr float CIRCLE_RADIUS = 8.0f;
constexpr int CIRCLE_SEGMENTS = 12;
constexpr float ARROW_HEAD_LENGTH = 10.0f;
constexpr float LABEL_DISTANCE = 50.0f;
constexpr float LABEL_HEIGHT = 16.0f;
constexpr float PICKED_LABEL_HEIGHT = 18.0f;
constexpr float HOVER_PROBE_BACK = 0.01f;
// Handles fade from 0.3 of full strength within 30 units of the mouse to nothing at 100.
constexpr float HANDLE_FADE_NEAR = 30.0f;
constexpr float HANDLE_FADE_FAR = 100.0f;
constexpr float HANDLE_FADE_STRENGTH = 0.3f;
constexpr float EXTENSION_HINT_DISTANCE_SQUARED = 2500.0f;
constexpr float SPEED_FOR_ORANGE = 1500.0f;

constexpr float TABLE_BOTTOM_OFFSET = 80.0f;
constexpr float TABLE_NUMBER_X = 20.0f;
constexpr float TABLE_LENGTH_X = 35.0f;
// Where the x and the y components of startPos, endPos, startVelocity and endVelocity end.
constexpr float TABLE_X_COMPONENT_ENDS[] = {120.0f, 210.0f, 300.0f, 390.0f};
constexpr float TABLE_Y_COMPONENT_ENDS[] = {160.0f, 250.0f, 340.0f, 430.0f};
constexpr const char* TABLE_HEADING = " # Length                StartPos                   EndPos                   "
                                      "StartVel                   EndVel";
constexpr const char* TABLE_TITLE_FORMAT = "Spline: %s (%d curves, %s)";
constexpr const char* PARAMETER_LABEL_FORMAT = "%.02f";

Rgba WithAlpha(Rgba colour, unsigned char alpha)
{
    colour.a = alpha;
    return colour;
}

float GetLength(const Vector2& vector)
{
    return std::sqrt(vector.x * vector.x + vector.y * vector.y);
}

// An outlined square of the side turned by 45 degrees.
void DrawDiamond(VornRendererInterface& renderer, const Vector2& centre, float size, const Rgba& colour)
{
    renderer.DrawRotatedRect(centre, Vector2(size, size), 45.0f, colour, false);
}

void DrawLine(VornRendererInterface& renderer, const Vector2& start, const Vector2& end, const Rgba& startColour,
              const Rgba& endColour, float width)
{
    renderer.DrawLine(start, end, startColour, endColour, width, false);
}

// Twelve lines around the centre at radius 8.
void DrawCircle(VornRendererInterface& renderer, const Vector2& centre, const Rgba& colour, float width)
{
    constexpr double TWO_PI = 6.283185307179586;
    Vector2 previous = centre + Vector2(CIRCLE_RADIUS, 0.0f);
    for (int k = 1; k <= CIRCLE_SEGMENTS; ++k) {
        const float angle = static_cast<float>(k * TWO_PI / CIRCLE_SEGMENTS);
        const Vector2 next = centre + Vector2(CIRCLE_RADIUS * std::cos(angle), CIRCLE_RADIUS * std::sin(angle));
        DrawLine(renderer, previous, next, colour, colour, width);
        previous = next;
    }
}

// The shaft and two barbs at the end, a quarter of the shaft long and at most 10.
void DrawArrow(VornRendererInterface& renderer, const Vector2& start, const Vector2& end, const Rgba& colour,
               float width)
{
    Vector2 direction = end - start;
    const float length = direction.SetLength(1.0f);
    const Vector2 back = direction * Min(ARROW_HEAD_LENGTH, length * 0.25f);
    const Vector2 side(-back.y, back.x);
    DrawLine(renderer, start, end, colour, colour, width);
    DrawLine(renderer, end, end + side - back, colour, colour, width);
    DrawLine(renderer, end, end - back - side, colour, colour, width);
}

// From a point to its label through their midpoint, strongest in the middle: its ends are transparent, or
// opaque for the picked item.
void DrawLeader(VornRendererInterface& renderer, const Vector2& point, const Vector2& label, const Rgba& colour,
                bool hasOpaqueEnds)
{
    const Vector2 middle = (point + label) * 0.5f;
    const Rgba ends = WithAlpha(colour, hasOpaqueEnds ? OPAQUE : 0);
    const Rgba strongest = WithAlpha(colour, LEADER_ALPHA);
    DrawLine(renderer, point, middle, ends, strongest, 1.0f);
    DrawLine(renderer, middle, label, strongest, ends, 1.0f);
}

struct LabelStyle
{
    float height = LABEL_HEIGHT;
    Rgba text;
    Rgba shadow = SHADOW;
};

// The text centred on the position, over its shadow one unit down and right.
void DrawShadowedLabel(VornRendererInterface& renderer, BitmapFont* font, const Vector2& position,
                       const std::string& text, const LabelStyle& style)
{
    if (!font) {
        return;
    }
    renderer.DrawText(font, position + Vector2(1.0f, 1.0f), text, style.height, style.shadow, VALIGN_CENTER,
                      HALIGN_CENTER);
    renderer.DrawText(font, position, text, style.height, style.text, VALIGN_CENTER, HALIGN_CENTER);
}

// A label 50 units beside the point, square to the direction of travel (or to the way back along the curve
// when the spline stands still there), on the side away from the curve behind it.
Vector2 GetLabelPosition(const Vector2& point, const Vector2& pointBehind, const Vector2& direction)
{
    Vector2 normal = direction;
    if (normal == Vector2::ZERO) {
        normal = point - pointBehind;
    }
    if (normal == Vector2::ZERO) {
        normal = Vector2(1.0f, 0.0f);
    }
    normal.SetLength(LABEL_DISTANCE);
    Vector2 side(normal.y, -normal.x);
    const Vector2 behind = pointBehind - point;
    if (behind.x * side.x + behind.y * side.y > 0.0f) {
        side = side.Negate();
    }
    return point + side;
}

std::string FormatParameter(float value)
{
    return Stringf(PARAMETER_LABEL_FORMAT, value);
}

} // namespace

Rgba GetSpeedColour(float speed)
{
    const float x = Clamp(speed / SPEED_FOR_ORANGE * 2.0f, 0.0f, 2.0f);
    if (x < 1.0f) {
        return Interpolate<Rgba>(SPEED_DARK_BLUE, SPEED_PALE_BLUE, x);
    }
    return Interpolate<Rgba>(SPEED_PALE_BLUE, SPEED_ORANGE, x - 1.0f);
}

void SplineEditor::Render()
{
    RenderFrame frame;
    if (!PrepareRenderFrame(frame)) {
        return;
    }
    if (m_showBackground) {
        frame.renderer->DrawRect(AABB2(Vector2::ZERO, frame.screenSize), BACKGROUND, true, 0.0f, 1.0f, 0);
    }
    RenderProductLabel(frame);
    if (!m_editedSpline) {
        return;
    }
    RenderGrid(frame);
    RenderPreviewDots(frame);
    RenderAnchorCross(frame);
    RenderCurve(frame);
    RenderStartPoints(frame);
    RenderEndPoints(frame);
    RenderStartVelocityHandles(frame);
    RenderEndVelocityHandles(frame);
    RenderCurveEndLabels(frame);
    RenderHoverMarker(frame);
    RenderExtensionHint(frame);
    RenderParameterBar(frame);
    RenderBarMarkers(frame);
    RenderCurveTable(frame);
}

// The preview dots' places are worked out once, for the curve and for the bar. A spline without length
// has no preview: its dots would divide by its total.
bool SplineEditor::PrepareRenderFrame(RenderFrame& frame) const
{
    frame.renderer = VornRendererInterface::GetCurrentInstance();
    if (!frame.renderer) {
        return false;
    }
    frame.screenSize = GetVirtualScreenSize();
    const FontDescriptor font(FONT_NAME, TruncateToInt(frame.screenSize.y * TEXT_HEIGHT_FRACTION), false, false);
    frame.font = font.GetFont();
    frame.mouse = GetMousePosition();
    frame.local = frame.mouse - m_anchorPos;
    frame.isShiftDown = IsKeyDown(KEY_SHIFT);
    frame.showsFullHandles = frame.isShiftDown || m_showAllVelocityHandles;
    if (!m_editedSpline) {
        return true;
    }
    frame.total = GetNaturalTotalLength(m_editedSpline->GetCurves());
    frame.curveCount = static_cast<int>(m_editedSpline->GetCurves().size());
    if (m_previewDotCount > 0 && frame.total > 0.0f) {
        VornTimeSystem* timeSystem = VornCore::GetCurrentTimeSystem();
        const double time = timeSystem ? timeSystem->GetApplicationClock().m_time : 0.0;
        const float spacing = frame.total / static_cast<float>(m_previewDotCount);
        for (int i = 0; i < m_previewDotCount; ++i) {
            const double travelled = time * m_previewTimeScale + static_cast<double>(i * spacing);
            frame.previewParameters.push_back(static_cast<float>(std::fmod(travelled, frame.total)));
        }
    }
    return true;
}

// Right-aligned on the screen, just above the bar.
void SplineEditor::RenderProductLabel(const RenderFrame& frame) const
{
    if (!frame.font) {
        return;
    }
    const float height = frame.screenSize.y * TEXT_HEIGHT_FRACTION;
    const Vector2 size =
        CalcTextExtents(PRODUCT_NAME, *frame.font, height) + Vector2(PRODUCT_LABEL_MARGIN, PRODUCT_LABEL_MARGIN);
    const float bottom = GetParameterBar().minY;
    const AABB2 box(frame.screenSize.x - size.x, bottom - size.y, frame.screenSize.x, bottom);
    const AABB2 shadowBox(box.minX + 1.0f, box.minY + 1.0f, box.maxX + 1.0f, box.maxY + 1.0f);
    frame.renderer->DrawRect(box, PRODUCT_LABEL_SHADOW, true, PRODUCT_LABEL_SHADE, 1.0f, 0);
    frame.renderer->DrawTextInBox(frame.font, shadowBox, PRODUCT_NAME, height, PRODUCT_LABEL_SHADOW, VALIGN_CENTER,
                                  HALIGN_CENTER, TEXT_DRAW_SHRINK, -1, nullptr);
    frame.renderer->DrawTextInBox(frame.font, box, PRODUCT_NAME, height, PRODUCT_LABEL_TEXT, VALIGN_CENTER,
                                  HALIGN_CENTER, TEXT_DRAW_SHRINK, -1, nullptr);
}

void SplineEditor::RenderGrid(const RenderFrame& frame) const
{
    if (!m_showGrid) {
        return;
    }
    const Vector2 screen = frame.screenSize;
    const int columns = static_cast<int>(screen.x / m_gridSize) + 1;
    for (int k = -columns; k <= columns; ++k) {
        const float x = m_anchorPos.x + static_cast<float>(k) * m_gridSize;
        if (x >= 0.0f && x <= screen.x) {
            DrawLine(*frame.renderer, Vector2(x, 0.0f), Vector2(x, screen.y), GRID, GRID, GRID_LINE_WIDTH);
        }
    }
    const int rows = static_cast<int>(screen.y / m_gridSize) + 1;
    for (int k = -rows; k <= rows; ++k) {
        const float y = m_anchorPos.y + static_cast<float>(k) * m_gridSize;
        if (y >= 0.0f && y <= screen.y) {
            DrawLine(*frame.renderer, Vector2(0.0f, y), Vector2(screen.x, y), GRID, GRID, GRID_LINE_WIDTH);
        }
    }
}

void SplineEditor::RenderPreviewDots(const RenderFrame& frame) const
{
    const HermiteCurves& curves = m_editedSpline->GetCurves();
    for (float parameter : frame.previewParameters) {
        const Vector2 dot = m_anchorPos + GetPositionAtNaturalParameter(curves, parameter);
        DrawDiamond(*frame.renderer, dot, PREVIEW_DOT_SIZE, WHITE);
        if (m_showPreviewVelocities) {
            const Vector2 velocity = GetVelocityAtNaturalParameter(curves, parameter);
            DrawArrow(*frame.renderer, dot, dot + velocity * HANDLE_SCALE, LIGHT_GREY, 2.0f);
        }
    }
}

// Four arms fading outwards from the anchor.
void SplineEditor::RenderAnchorCross(const RenderFrame& frame) const
{
    if (!m_showAnchor) {
        return;
    }
    const Vector2 arms[] = {
        {ANCHOR_ARM_LENGTH, 0.0f}, {-ANCHOR_ARM_LENGTH, 0.0f}, {0.0f, ANCHOR_ARM_LENGTH}, {0.0f, -ANCHOR_ARM_LENGTH}};
    const float width = m_isAnchorPicked ? 2.0f : 1.0f;
    for (const Vector2& arm : arms) {
        DrawLine(*frame.renderer, m_anchorPos, m_anchorPos + arm, ANCHOR_MAGENTA, WithAlpha(ANCHOR_MAGENTA, 0), width);
    }
}

// One line per sample, coloured from the speed at its start to the speed at its end.
void SplineEditor::RenderCurve(const RenderFrame& frame) const
{
    if (!(frame.total >= CURVE_SAMPLE_STEP)) {
        return;
    }
    const HermiteCurves& curves = m_editedSpline->GetCurves();
    const float longestEvenlyDrawnTotal = CURVE_SAMPLE_STEP * static_cast<float>(MAX_CURVE_SEGMENTS);
    const float step = frame.total > longestEvenlyDrawnTotal ? frame.total / static_cast<float>(MAX_CURVE_SEGMENTS)
                                                             : CURVE_SAMPLE_STEP;
    Vector2 previous = curves.front().startPos;
    float previousSpeed = GetLength(curves.front().startVelocity);
    for (int index = 1; index <= MAX_CURVE_SEGMENTS; ++index) {
        const float parameter = static_cast<float>(index) * step;
        if (!(parameter <= frame.total)) {
            break;
        }
        const Vector2 velocity = GetVelocityAtNaturalParameter(curves, parameter);
        Rgba startColour = GREY;
        Rgba endColour = GREY;
        if (m_colourBySpeed) {
            const float speed = GetLength(velocity);
            startColour = GetSpeedColour(previousSpeed);
            endColour = GetSpeedColour(speed);
            previousSpeed = speed;
        }
        const Vector2 position = GetPositionAtNaturalParameter(curves, parameter);
        DrawLine(*frame.renderer, m_anchorPos + previous, m_anchorPos + position, startColour, endColour, 2.0f);
        if (m_showSampleDots) {
            DrawDiamond(*frame.renderer, m_anchorPos + previous, SAMPLE_DOT_SIZE,
                        m_colourBySpeed ? startColour : LIGHT_GREY);
        }
        if (m_showSampleVelocities) {
            DrawLine(*frame.renderer, m_anchorPos + previous, m_anchorPos + previous + velocity * HANDLE_SCALE, GREY,
                     WHITE, 1.0f);
        }
        previous = position;
    }
}

// A joint is drawn once, by the end point of the section before it.
void SplineEditor::RenderStartPoints(const RenderFrame& frame) const
{
    const HermiteCurves& curves = m_editedSpline->GetCurves();
    for (int i = 0; i < frame.curveCount; ++i) {
        if (i > 0 && curves[i].startPos == curves[i - 1].endPos) {
            continue;
        }
        RenderPoint(frame, curves[i].startPos, GREEN, i == m_pickedStartPosIndex);
    }
}

// Yellow where the next section starts exactly here, red at a loose end.
void SplineEditor::RenderEndPoints(const RenderFrame& frame) const
{
    const HermiteCurves& curves = m_editedSpline->GetCurves();
    for (int i = 0; i < frame.curveCount; ++i) {
        const bool isJoined = i + 1 < frame.curveCount && curves[i].endPos == curves[i + 1].startPos;
        RenderPoint(frame, curves[i].endPos, isJoined ? YELLOW : RED, i == m_pickedEndPosIndex);
    }
}

// A diamond, circled when picked.
void SplineEditor::RenderPoint(const RenderFrame& frame, const Vector2& point, const Rgba& colour, bool isPicked) const
{
    DrawDiamond(*frame.renderer, m_anchorPos + point, POINT_SIZE, colour);
    if (isPicked) {
        DrawCircle(*frame.renderer, m_anchorPos + point, colour, 2.0f);
    }
}

// A start handle that continues the section before it exactly is drawn by that section's end handle.
void SplineEditor::RenderStartVelocityHandles(const RenderFrame& frame) const
{
    const HermiteCurves& curves = m_editedSpline->GetCurves();
    for (int i = 0; i < frame.curveCount; ++i) {
        const HermiteCurve& curve = curves[i];
        if (i >= 1 && curve.startVelocity == curves[i - 1].endVelocity && curve.startPos == curves[i - 1].endPos) {
            continue;
        }
        RenderVelocityHandle(frame, curve.startPos, curve.startVelocity, GREEN, i == m_pickedStartVelocityIndex);
    }
}

void SplineEditor::RenderEndVelocityHandles(const RenderFrame& frame) const
{
    const HermiteCurves& curves = m_editedSpline->GetCurves();
    for (int i = 0; i < frame.curveCount; ++i) {
        const HermiteCurve& curve = curves[i];
        const bool isJoined = i + 1 < frame.curveCount && curves[i + 1].startVelocity == curve.endVelocity &&
                              curves[i + 1].startPos == curve.endPos;
        RenderVelocityHandle(frame, curve.endPos, curve.endVelocity, isJoined ? YELLOW : RED,
                             i == m_pickedEndVelocityIndex);
    }
}

// Without Shift a handle shows only near the mouse: at 0.3 of its strength within 30 units of the nearer of
// its point and its tip, fading to nothing at 100.
void SplineEditor::RenderVelocityHandle(const RenderFrame& frame, const Vector2& point, const Vector2& velocity,
                                        Rgba colour, bool isPicked) const
{
    const Vector2 tip = point + velocity * HANDLE_SCALE;
    float strength = 1.0f;
    if (!frame.showsFullHandles) {
        const float distance =
            std::sqrt(Min(GetSquaredDistance(frame.local, point), GetSquaredDistance(frame.local, tip)));
        strength = RangeMapClamped(HANDLE_FADE_NEAR, HANDLE_FADE_FAR, distance, HANDLE_FADE_STRENGTH, 0.0f);
    }
    colour.a = static_cast<unsigned char>(Clamp(static_cast<float>(TruncateToInt(strength * 255.99f)), 0.0f, 255.0f));
    const float width = isPicked ? 3.0f : 2.0f;
    if (isPicked) {
        DrawCircle(*frame.renderer, m_anchorPos + tip, colour, 2.0f);
    }
    DrawArrow(*frame.renderer, m_anchorPos + point, m_anchorPos + tip, colour, width);
}

// The natural parameter at every section's end, beside the end point.
void SplineEditor::RenderCurveEndLabels(const RenderFrame& frame) const
{
    if (!m_showCurveEndLabels) {
        return;
    }
    const HermiteCurves& curves = m_editedSpline->GetCurves();
    for (int i = 0; i < frame.curveCount; ++i) {
        const float start = GetNaturalLengthOfFirstCurves(i, curves);
        const float end = start + curves[i].parametricLength;
        const Vector2 point = curves[i].endPos;
        const Vector2 behind = GetPositionAtNaturalParameter(curves, 0.99f * end + 0.01f * start);
        const Vector2 label = m_anchorPos + GetLabelPosition(point, behind, curves[i].endVelocity);
        const bool isPicked = i == m_pickedEndPosIndex;
        LabelStyle style{LABEL_HEIGHT, LABEL_ORANGE, SHADOW};
        if (isPicked) {
            style = LabelStyle{PICKED_LABEL_HEIGHT, WithAlpha(LABEL_ORANGE, OPAQUE), WithAlpha(SHADOW, OPAQUE)};
        }
        DrawLeader(*frame.renderer, m_anchorPos + point, label, LABEL_ORANGE, isPicked);
        DrawShadowedLabel(*frame.renderer, frame.font, label, FormatParameter(end), style);
    }
}

void SplineEditor::RenderHoverMarker(const RenderFrame& frame) const
{
    if (m_hoverParameter == -1.0f) {
        return;
    }
    const HermiteCurves& curves = m_editedSpline->GetCurves();
    const Vector2 point = GetPositionAtNaturalParameter(curves, m_hoverParameter);
    const Vector2 velocity = GetVelocityAtNaturalParameter(curves, m_hoverParameter);
    const Vector2 behind = GetPositionAtNaturalParameter(curves, m_hoverParameter - HOVER_PROBE_BACK);
    const Vector2 label = m_anchorPos + GetLabelPosition(point, behind, velocity);
    const Vector2 onScreen = m_anchorPos + point;
    DrawArrow(*frame.renderer, onScreen, onScreen + velocity * HANDLE_SCALE, LIGHT_BLUE, 1.0f);
    DrawCircle(*frame.renderer, onScreen, LIGHT_BLUE, 2.0f);
    DrawLeader(*frame.renderer, onScreen, label, LIGHT_BLUE, false);
    DrawShadowedLabel(*frame.renderer, frame.font, label, FormatParameter(m_hoverParameter),
                      LabelStyle{LABEL_HEIGHT, LIGHT_BLUE, SHADOW});
}

// With nothing under the mouse, an arrow from the nearer end of the spline, when the mouse is within 50
// units of where that end's handle points.
void SplineEditor::RenderExtensionHint(const RenderFrame& frame) const
{
    if (IsAnythingPicked() || frame.isShiftDown || frame.curveCount == 0) {
        return;
    }
    const HermiteCurve& first = m_editedSpline->GetCurves().front();
    const HermiteCurve& last = m_editedSpline->GetCurves().back();
    const float toStart = GetSquaredDistance(frame.local, first.startPos - first.startVelocity * HANDLE_SCALE);
    const float toEnd = GetSquaredDistance(frame.local, last.endPos + last.endVelocity * HANDLE_SCALE);
    if (!(Min(toStart, toEnd) < EXTENSION_HINT_DISTANCE_SQUARED)) {
        return;
    }
    if (toStart < toEnd) {
        DrawArrow(*frame.renderer, frame.mouse, m_anchorPos + first.startPos, LIGHT_BLUE, 1.0f);
    } else {
        // Equally near both ends, the arrow leaves from the spline's start.
        const Vector2 from = toStart == toEnd ? first.startPos : last.endPos;
        DrawArrow(*frame.renderer, m_anchorPos + from, frame.mouse, LIGHT_BLUE, 1.0f);
    }
    DrawCircle(*frame.renderer, frame.mouse, LIGHT_BLUE, 2.0f);
}

void SplineEditor::RenderParameterBar(const RenderFrame& frame) const
{
    frame.renderer->DrawRect(GetParameterBar(), BAR_BLUE, true, 0.0f, 1.0f, 0);
    for (float parameter : frame.previewParameters) {
        DrawDiamond(*frame.renderer, GetBarPoint(parameter, frame.total), PREVIEW_DOT_SIZE, BAR_PREVIEW_DOT);
    }
}

// The parameter under the mouse (k = -1), then every section's end (k = 0 … n - 1).
void SplineEditor::RenderBarMarkers(const RenderFrame& frame) const
{
    for (int k = m_hoverParameter == -1.0f ? 0 : -1; k < frame.curveCount; ++k) {
        RenderBarMarker(frame, k);
    }
}

void SplineEditor::RenderBarMarker(const RenderFrame& frame, int k) const
{
    const HermiteCurves& curves = m_editedSpline->GetCurves();
    const bool isHover = k == -1;
    const float value = isHover ? m_hoverParameter : GetNaturalLengthOfFirstCurves(k + 1, curves);
    const Vector2 point = GetBarPoint(value, frame.total);
    const Vector2 label = point + Vector2(0.0f, -LABEL_DISTANCE);
    Rgba markerColour = LIGHT_BLUE;
    if (!isHover) {
        const bool isJoined = k + 1 < frame.curveCount && curves[k + 1].startPos == curves[k].endPos;
        markerColour = isJoined ? YELLOW : RED;
    }
    const bool isPicked = !isHover && k == m_pickedEndPosIndex;
    LabelStyle style{LABEL_HEIGHT, isHover ? LIGHT_BLUE : LABEL_ORANGE, SHADOW};
    if (isPicked) {
        style = LabelStyle{PICKED_LABEL_HEIGHT, WithAlpha(style.text, OPAQUE), WithAlpha(SHADOW, OPAQUE)};
    }
    if (isHover || isPicked) {
        DrawCircle(*frame.renderer, point, markerColour, 2.0f);
    }
    if (!isHover) {
        DrawDiamond(*frame.renderer, point, POINT_SIZE, markerColour);
    }
    DrawLeader(*frame.renderer, point, label, style.text, isPicked);
    DrawShadowedLabel(*frame.renderer, frame.font, label, FormatParameter(value), style);
}

// One row per section from the last up, then the heading and the title, so that the table grows upwards
// from 80 units above the bottom of the screen.
void SplineEditor::RenderCurveTable(const RenderFrame& frame) const
{
    if (!frame.font) {
        return;
    }
    VornRendererInterface& renderer = *frame.renderer;
    const float rowHeight = frame.screenSize.y * TEXT_HEIGHT_FRACTION;
    const float textHeight = rowHeight - 3.0f;
    float y = frame.screenSize.y - TABLE_BOTTOM_OFFSET;
    auto drawText = [&](float x, const std::string& text, const Rgba& colour, HorizontalAlignment alignment) {
        renderer.DrawText(frame.font, Vector2(x, y), text, textHeight, colour, VALIGN_CENTER, alignment);
    };
    const HermiteCurves& curves = m_editedSpline->GetCurves();
    for (int i = frame.curveCount - 1; i >= 0; --i) {
        const HermiteCurve& curve = curves[i];
        const Rgba colour = curve.parametricLength > 0.0f ? TABLE_ROW_ORANGE : RED;
        drawText(TABLE_NUMBER_X, Stringf("%02d", i + 1), colour, HALIGN_RIGHT);
        drawText(TABLE_LENGTH_X, Stringf("%.3f", curve.parametricLength), colour, HALIGN_RIGHT);
        const Vector2 components[] = {curve.startPos, curve.endPos, curve.startVelocity, curve.endVelocity};
        for (int column = 0; column < 4; ++column) {
            drawText(TABLE_X_COMPONENT_ENDS[column], Stringf("(%.2f,", components[column].x), colour, HALIGN_LEFT);
            drawText(TABLE_Y_COMPONENT_ENDS[column], Stringf("%.2f)", components[column].y), colour, HALIGN_LEFT);
        }
        y -= rowHeight;
    }
    drawText(TABLE_NUMBER_X, TABLE_HEADING, TABLE_HEADING_ORANGE, HALIGN_RIGHT);
    y -= rowHeight;
    const float declaredTotal = m_editedSpline->GetTotalParametricLength();
    const std::string length =
        declaredTotal > 0.0f ? Stringf("total length %.02f", declaredTotal) : std::string("natural total length");
    drawText(TABLE_NUMBER_X,
             Stringf(TABLE_TITLE_FORMAT, m_editedSpline->GetQualifiedName().c_str(), frame.curveCount, length.c_str()),
             TABLE_HEADING_ORANGE, HALIGN_RIGHT);
}
