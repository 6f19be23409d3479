#pragma once
// What the profiling system's two on-screen views draw, worked out from the profiles and counters, so that
// drawing them is a walk over these lists. Coordinates are the renderer's current ones (no projection is
// set for the views), with y growing downward; only profiles and counters that hold data are shown.
#include "Core/Interfaces/OverlayTextLine.h"
#include "Core/Math/AABB2.h"
#include "Core/Math/Alignment.h"
#include "Core/Math/Rgba.h"
#include "Core/Math/Vector2.h"

#include <string>
#include <vector>

struct TimingProfile;
struct ProfileCounter;

// The background (DrawRect, box form, filled, shade 0, line width 1), then each line with DrawText in the
// font at the text height and alignments below. Nothing is drawn when the font is missing.
struct ProfilingFullView
{
    static constexpr const char* FONT_NAME = "MainFont";
    static constexpr float TEXT_HEIGHT = 10.0f;
    // Right-aligned at x 0, so the text starts at x 0; each line is centred on its y.
    static constexpr HorizontalAlignment TEXT_HORIZONTAL_ALIGNMENT = HALIGN_RIGHT;
    static constexpr VerticalAlignment TEXT_VERTICAL_ALIGNMENT = VALIGN_CENTER;
    static constexpr Rgba BACKGROUND_COLOR{0, 0, 0, 215};

    AABB2 background;
    // The timing header, one line per profile, the counter header, one line per counter.
    std::vector<OverlayTextLine> lines;
};

// One profile's bar: filled in its colour (DrawShadedRect, shade 0, line width 1), then, when its average
// nears or passes its budget, outlined in the warning colour (DrawRect, box form, not filled).
struct ProfilingBar
{
    AABB2 bounds;
    Rgba fillColor;
    bool hasOutline = false;
    Rgba outlineColor;
};

// The background (DrawRect, box form, filled), then the bars. No text.
struct ProfilingBarView
{
    static constexpr Rgba BACKGROUND_COLOR = Rgba::BLACK;

    AABB2 background;
    std::vector<ProfilingBar> bars;
};

ProfilingFullView BuildProfilingFullView(const std::vector<TimingProfile>& profiles,
                                         const std::vector<ProfileCounter>& counters, double lastFrameDurationSeconds);
ProfilingBarView BuildProfilingBarView(const std::vector<TimingProfile>& profiles);
