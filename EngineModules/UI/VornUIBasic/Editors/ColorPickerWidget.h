#pragma once
// The colour picker: one colour, or the two ends of a colour interval, edited in HSV with alpha. A hue/value
// graph sits in the middle, an alpha bar left of it, a saturation bar right of it, a swatch of the result
// above it and the mode box below it. Each colour being edited is a point: a marker on the graph and a
// handle on each bar. A click on the graph adds a point (up to ColorPickerMaxNumberOfColors), markers and
// handles are dragged, and the right button, backspace or the full stop delete the hovered point (never
// the last one); every change fires ColorPickerColorChangedEvent with the colour or interval picked.
#include "Core/Math/AABB2.h"
#include "Core/Math/Rgba.h"
#include "Core/Math/RgbaInterval.h"
#include "Core/Math/Vector2.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

#include <string>
#include <vector>

class BitmapFont;
class VornRendererInterface;

class ColorPickerWidget : public BaseWidget
{
public:
    enum class DragMode
    {
        NOT_DRAGGING,
        PRESS_PENDING,
        DRAGGING_MARKER,
        DRAGGING_ALPHA,
        DRAGGING_SATURATION
    };

    // A position and the box around it that is drawn and hit (edges included).
    struct Handle
    {
        Vector2 position;
        AABB2 box;
    };

    struct ColorPoint
    {
        int index = -1;
        Handle marker;
        Handle alphaHandle;
        Handle saturationHandle;
        float hue = 1.0f;
        float saturation = 1.0f;
        float value = 1.0f;
        float alpha = 1.0f;
        bool hovered = false;
    };

    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    ColorPickerWidget(const std::string& name, BaseWidget* parent);

    // Lays out the graph, the bars, the swatch and the mode box.
    void SetBounds(const AABB2& bounds) override;
    // ColorPickerRgba: one opaque point of the colour's hue, saturation and value.
    void RgbaCallback(const std::string& name, const Rgba& value) override;
    // ColorPickerRgbaInterval: a point per distinct end, with room for two.
    void RgbaIntervalCallback(const std::string& name, const RgbaInterval& value) override;
    void IntCallback(const std::string& name, int value) override;
    bool HandlePointerMoveEvent(const Vector2& point) override;
    // A press or drag ends at any left release the picker hears and at whatever else ends the pointer gesture
    // (the pointer leaving the picker takes its focus; a release it never hears; BaseWidget::BeginPointerGesture).
    bool HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra) override;
    // False, drawing nothing, for a graph under 50 in either direction or without a renderer.
    bool Draw() override;

    // The point's colour in HSV form with its alpha; an index outside the points is a failed check.
    Rgba GetRgbaFromIndex(int colorPointIndex) const;
    // Only with no marker hovered and room for another point; false otherwise.
    bool AddColorPointAtPointer(const Vector2& point);
    // The hovered point, unless it is the last one.
    bool DeleteHoveredColorPoint();
    void RebuildColorPoints();
    void FireColorChangedEvent();

    const std::vector<ColorPoint>& GetColorPoints() const { return m_colorPoints; }
    const AABB2& GetGraphBounds() const { return m_graphBounds; }
    const AABB2& GetAlphaBarBounds() const { return m_alphaBarBounds; }
    const AABB2& GetSaturationBarBounds() const { return m_saturationBarBounds; }
    const AABB2& GetSwatchBounds() const { return m_swatchBounds; }
    const AABB2& GetModeBoxBounds() const { return m_modeBoxBounds; }
    int GetHoveredMarkerIndex() const { return m_hoveredMarkerIndex; }
    int GetHoveredAlphaIndex() const { return m_hoveredAlphaIndex; }
    int GetHoveredSaturationIndex() const { return m_hoveredSaturationIndex; }
    bool AreColorPointsDirty() const { return m_colorPointsDirty; }
    bool IsRgbMode() const { return m_isRgbMode; }
    DragMode GetDragMode() const { return m_dragMode; }

protected:
    ~ColorPickerWidget() override = default;
    void OnPointerGestureEnded() override;

private:
    // Which of a point's three handles a hover or drag is about.
    enum class HandleKind
    {
        MARKER,
        ALPHA,
        SATURATION
    };

    static ColorPoint MakeColorPoint(const Rgba& color);
    // The point list changed: no index may point into it any longer, and no drag goes on.
    void ForgetHoveredPoints();
    void UpdateColorPointHandles(ColorPoint& point) const;
    bool TrackPointer(const Vector2& point);
    bool HoverHandle(HandleKind kind, const Vector2& point);
    void DragHandle(HandleKind kind, const Vector2& point);
    int& HoveredIndexOf(HandleKind kind);
    bool HandleInputOffPoints(int kind, int key, const Vector2& point);

    // Drawing.
    void DrawHueValueGraph(VornRendererInterface& renderer) const;
    void DrawBars(VornRendererInterface& renderer) const;
    void DrawSwatch(VornRendererInterface& renderer) const;
    void DrawColorPoint(VornRendererInterface& renderer, BitmapFont* font, const ColorPoint& point) const;
    void DrawModeBox(VornRendererInterface& renderer, BitmapFont* font) const;

    AABB2 m_graphBounds;
    AABB2 m_alphaBarBounds;
    AABB2 m_saturationBarBounds;
    AABB2 m_swatchBounds;
    AABB2 m_modeBoxBounds;
    Vector2 m_graphSize;
    Vector2 m_barSize;
    std::vector<ColorPoint> m_colorPoints;
    int m_hoveredMarkerIndex = -1;
    int m_hoveredAlphaIndex = -1;
    int m_hoveredSaturationIndex = -1;
    bool m_colorPointsDirty = true;
    bool m_isRgbMode = false;
    DragMode m_dragMode = DragMode::NOT_DRAGGING;
    Vector2 m_lastPointerPosition;
};
