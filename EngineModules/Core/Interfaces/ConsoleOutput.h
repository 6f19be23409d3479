#pragma once
// Printing to the console module: the current instance of VornConsoleInterface. Until a console exists (and
// after it is gone) printing does nothing.
#include "Core/Math/Rgba.h"

void ConsolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ConsolePrintfColored(const Rgba& color, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Colours the console lines of the whole engine share.
namespace ConsoleColors {
inline constexpr Rgba ERROR_RED{255, 0, 0};
inline constexpr Rgba PROGRESS{0, 255, 0};
inline constexpr Rgba PROGRESS_DETAIL{0, 128, 0};
inline constexpr Rgba WARNING{255, 128, 0};
inline constexpr Rgba NOTE{128, 128, 128};
inline constexpr Rgba EVENT{255, 0, 255};
inline constexpr Rgba UNREAD_ELEMENT{255, 80, 255};
} // namespace ConsoleColors
