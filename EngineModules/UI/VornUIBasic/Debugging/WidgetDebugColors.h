#pragma once
// The colours of the UI's debugging output: the UIB. commands' replies, the widget dumps, the tracking lines
// of tracked widgets and the developer overlays. Red errors and green confirmations are the console's own
// (ConsoleColors).
#include "Core/Math/Rgba.h"

inline constexpr Rgba DEBUG_WHITE{255, 255, 255, 255};
inline constexpr Rgba DEBUG_GOLD{255, 180, 0, 255};
inline constexpr Rgba DEBUG_GREY{128, 128, 128, 255};
// The lines tracked widgets print at each step of their life.
inline constexpr Rgba WIDGET_TRACKING_COLOR{128, 128, 255, 255};
inline constexpr Rgba DEBUG_LIGHT_GREY{192, 192, 192, 255};
// The debug commands' widget-not-found errors.
inline constexpr Rgba DEBUG_LIGHT_ORANGE{255, 160, 80, 255};
