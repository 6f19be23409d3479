#pragma once
// The spline editor: a developer tool drawn over the running program. It shows one registered spline at a
// time, each spline point p at the anchor + p, with a bar along the bottom of the screen on which x stands
// for the spline's natural parameter, and a table of the spline's sections. Every frame it finds what lies
// under the mouse (a section's start or end point, a velocity handle, a section end on the bar, a point of
// the curve, the anchor cross); the left button pressed over a point, a handle, a bar end or the anchor drags
// it for as long as the button is held, and the right button held meanwhile unjoins a joint (or moves the
// anchor alone). The Spline.* console commands choose, rename, stretch and save the spline.
//
// The motion services own the one editor (MotionServices): the spline-editor toggle creates it (its commands
// with it) and afterwards shows or hides it, and the core's frame hooks step it at the start and at the end
// of every frame. It reads the mouse and the keys from the input module and draws through the renderer,
// both reached as their current instances: without an input module the mouse rests at the origin and
// nothing is dragged, without a renderer nothing is drawn. Coordinates are virtual-screen units, x to the
// right and y downward.
#include "Core/Events/EventRecipient.h"
#include "Core/Interfaces/VornCoreSystemInterface.h"
#include "Core/Math/AABB2.h"
#include "Core/Math/Rgba.h"
#include "Core/Math/Vector2.h"

#include <cstdint>
#include <string>
#include <vector>

class BitmapFont;
class NamedProperties;
class SplineDefinition2D;
class VornRendererInterface;

// outA + (outB - outA) × (x - a) ÷ (b - a), held at the nearer output beyond either end of a … b (in either
// order); the middle of the outputs when a equals b.
float RangeMapClamped(float a, float b, float x, float outA, float outB);
// The curve's colour for a speed in units per natural parameter unit: dark blue at rest, pale blue at 750,
// orange from 1500 on.
Rgba GetSpeedColour(float speed);

class SplineEditor : public VornCoreSystemInterface, public EventRecipient
{
public:
    static constexpr const char* FONT_NAME = "MainFont";

    // The anchor at the middle of the virtual screen; registers the Spline.* commands.
    SplineEditor();
    // Takes the commands away.
    ~SplineEditor() override;
    SplineEditor(const SplineEditor&) = delete;
    SplineEditor& operator=(const SplineEditor&) = delete;

    // While visible: starts or ends a drag by the left button, then the drag step while a drag lasts or
    // else the hover pass, then the drawing. Hidden, nothing.
    void EndFrame() override;

    // The virtual screen's size, from the application module; 1024 by 640 without one.
    static Vector2 GetVirtualScreenSize();
    // The bar along the bottom of the screen, from (20, h - 20) to (w - 20, h).
    static AABB2 GetParameterBar();

    bool IsVisible() const { return m_isVisible; }
    void SetVisible(bool isVisible) { m_isVisible = isVisible; }
    SplineDefinition2D* GetEditedSpline() const { return m_editedSpline; }
    const Vector2& GetAnchorPos() const { return m_anchorPos; }
    const Vector2& GetLastMousePos() const { return m_lastMousePos; }
    float GetPreviewTimeScale() const { return m_previewTimeScale; }
    float GetHoverParameter() const { return m_hoverParameter; }
    int GetPickedStartPosIndex() const { return m_pickedStartPosIndex; }
    int GetPickedEndPosIndex() const { return m_pickedEndPosIndex; }
    int GetPickedStartVelocityIndex() const { return m_pickedStartVelocityIndex; }
    int GetPickedEndVelocityIndex() const { return m_pickedEndVelocityIndex; }
    int GetHoveredCurveIndex() const { return m_hoveredCurveIndex; }
    bool IsDragging() const { return m_isDragging; }
    bool IsAnchorPicked() const { return m_isAnchorPicked; }
    bool IsBarPicked() const { return m_isBarPicked; }

private:
    // Velocity handles are drawn at an eighth of the velocity.
    static constexpr float HANDLE_SCALE = 0.125f;
    static constexpr float ANCHOR_ARM_LENGTH = 100.0f;
    static constexpr unsigned char KEY_SHIFT = 16;

    static float GetSquaredDistance(const Vector2& a, const Vector2& b);

    // The mouse on the virtual screen, from the input module (which needs the application module to place
    // it); the origin without them.
    static Vector2 GetMousePosition();
    // False without an input module.
    static bool IsKeyDown(unsigned char virtualKeyCode);
    // Where a natural parameter lies on the bar: at its fraction of the total across, halfway down.
    static Vector2 GetBarPoint(float naturalParameter, float total);

    struct Command
    {
        const char* name;
        const char* help;
        void (SplineEditor::*handler)(NamedProperties& args);
    };
    static const Command COMMANDS[];

    // What every drawing step needs, gathered once per drawing.
    struct RenderFrame
    {
        VornRendererInterface* renderer = nullptr;
        BitmapFont* font = nullptr;
        Vector2 screenSize;
        Vector2 mouse;
        Vector2 local; // the mouse in spline coordinates
        bool isShiftDown = false;
        bool showsFullHandles = false;
        float total = 0.0f;
        int curveCount = 0;
        std::vector<float> previewParameters;
    };

    void Command_SetAnchorPos(NamedProperties& args);
    void Command_Edit(NamedProperties& args);
    void Command_Save(NamedProperties& args);
    void Command_SaveAs(NamedProperties& args);
    void Command_Reload(NamedProperties& args);
    void Command_Rename(NamedProperties& args);
    void Command_SetLength(NamedProperties& args);
    void Command_SetPreviewTimescale(NamedProperties& args);
    // The spline edited from now on (null: none); whatever the last hover pass picked belonged to the
    // spline before, so the picks and any drag end here.
    void SetEditedSpline(SplineDefinition2D* spline);
    void SaveCopyAs(const std::string& newName, bool switchToCopy);
    // The one word of a command about the edited spline, read as a number; false after the system message
    // for another number of words, or for no spline being edited.
    bool ReadNumberForEditedSpline(NamedProperties& args, const char* wrongCountMessage, const char* noSplineMessage,
                                   float& value) const;

    void UpdateDragState();
    bool HasDraggablePick() const;
    void EndDrag();
    void ClearPicks();
    void UpdateHover();
    void PickVelocityHandles(const Vector2& local, float& best);
    void PickOnBar(const Vector2& mouse, float total, float& best);
    void PickPoints(const Vector2& local, float& best);
    void PickCurvePoint(const Vector2& local);
    void PickAnchor(const Vector2& mouse);
    bool IsAnythingPicked() const;
    void UpdateDrag();
    void DragOnBar(float mouseX);
    void ApplyDrag(const Vector2& delta, bool keepJoined);
    Vector2 SnapToGrid(const Vector2& value) const;
    Vector2 SnapToGridAroundAnchor(const Vector2& position) const;

    void Render();
    bool PrepareRenderFrame(RenderFrame& frame) const;
    void RenderProductLabel(const RenderFrame& frame) const;
    void RenderGrid(const RenderFrame& frame) const;
    void RenderPreviewDots(const RenderFrame& frame) const;
    void RenderAnchorCross(const RenderFrame& frame) const;
    void RenderCurve(const RenderFrame& frame) const;
    void RenderStartPoints(const RenderFrame& frame) const;
    void RenderEndPoints(const RenderFrame& frame) const;
    void RenderPoint(const RenderFrame& frame, const Vector2& point, const Rgba& colour, bool isPicked) const;
    void RenderStartVelocityHandles(const RenderFrame& frame) const;
    void RenderEndVelocityHandles(const RenderFrame& frame) const;
    void RenderVelocityHandle(const RenderFrame& frame, const Vector2& point, const Vector2& velocity, Rgba colour,
                              bool isPicked) const;
    void RenderCurveEndLabels(const RenderFrame& frame) const;
    void RenderHoverMarker(const RenderFrame& frame) const;
    void RenderExtensionHint(const RenderFrame& frame) const;
    void RenderParameterBar(const RenderFrame& frame) const;
    void RenderBarMarkers(const RenderFrame& frame) const;
    void RenderBarMarker(const RenderFrame& frame, int k) const;
    void RenderCurveTable(const RenderFrame& frame) const;

    SplineDefinition2D* m_editedSpline = nullptr;
    Vector2 m_anchorPos;
    Vector2 m_lastMousePos{-1.0f, -1.0f};
    float m_previewTimeScale = 1.0f;
    float m_gridSize = 10.0f;
    float m_hoverParameter = -1.0f;
    int32_t m_previewDotCount = 1;
    int32_t m_pickedStartPosIndex = -1;
    int32_t m_pickedEndPosIndex = -1;
    int32_t m_pickedStartVelocityIndex = -1;
    int32_t m_pickedEndVelocityIndex = -1;
    int32_t m_hoveredCurveIndex = -1;
    bool m_isVisible = true;
    bool m_snapToGrid = false;
    bool m_showGrid = false;
    bool m_showCurveEndLabels = true;
    bool m_showAnchor = true;
    bool m_showBackground = false;
    bool m_showSampleDots = false;
    bool m_showPreviewVelocities = false;
    bool m_showAllVelocityHandles = false;
    bool m_showSampleVelocities = false;
    bool m_colourBySpeed = true;
    bool m_isDragging = false;
    bool m_isAnchorPicked = false;
    bool m_isBarPicked = false;
    // The left button as the last step saw it: a drag starts only when it goes down.
    bool m_wasLeftButtonDown = false;
};
