/*
 * Runs the initial-window choice over a table of desktop sizes, full-screen wishes and windowed
 * option values, checking the size and mode chosen for each, then fits a size that has no height.
 */
#include "Application/InitialWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct InitialWindowCase
{
    const char* situation;
    IntVector2 desktopSize;
    bool wantsFullscreen;
    std::string windowedOptionValue;
    IntVector2 expectedSize;
    bool expectedFullscreen;
};

} // namespace

// Sizes worked out by hand: the desktop less 200 each way; a wider size takes the width of its height at
// 4:3 (h * 4 / 3 rounded), a taller one the height of its width (w * 3 / 4 rounded).
TEST(ChooseInitialWindow, FitsTheDesktopLessItsMarginTo4By3UnlessTheCommandLineSaysOtherwise)
{
    // Wide desktop: 1920 by 1080 less the margin is 1720 by 880, wider than 4:3, so the width
    // becomes 880 * 4 / 3 = 1173.3, rounded to 1173. Width alone 1001 gets 1001 * 3 / 4 = 750.75,
    // rounded to 751. A width of 100 or less falls back to the fitted desktop, while 101 keeps its
    // height of 50 as given.
    const InitialWindowCase cases[] = {
        {"wide desktop", {1920, 1080}, false, "", {1173, 880}, false},
        {"tall desktop", {1280, 1024}, false, "", {1080, 810}, false},
        {"desktop already 4:3 after the margin", {1224, 968}, false, "", {1024, 768}, false},
        {"both sides requested", {1920, 1080}, false, "800 600", {800, 600}, false},
        {"width alone requested", {1920, 1080}, false, "800", {800, 600}, false},
        {"width alone, height rounded", {1920, 1080}, false, "1001", {1001, 751}, false},
        {"requested width too small", {1920, 1080}, false, "90 600", {1173, 880}, false},
        {"requested width at the limit", {1920, 1080}, false, "100 600", {1173, 880}, false},
        {"requested width just above the limit", {1920, 1080}, false, "101 50", {101, 50}, false},
        {"no number requested", {1920, 1080}, false, "big", {1173, 880}, false},
        {"full screen wins", {1920, 1080}, true, "800 600", {1920, 1080}, true},
    };
    for (const InitialWindowCase& testCase : cases) {
        InitialWindow window =
            ChooseInitialWindow(testCase.desktopSize, testCase.wantsFullscreen, testCase.windowedOptionValue);
        EXPECT_EQ(window.size, testCase.expectedSize) << testCase.situation;
        EXPECT_EQ(window.isFullscreen, testCase.expectedFullscreen) << testCase.situation;
    }
}

TEST(FitWindowSizeTo4By3, GivesASizeWithoutHeightTheHeightOfItsWidth)
{
    // A height of 0 is filled from the width: 400 * 3 / 4 = 300.
    EXPECT_EQ(FitWindowSizeTo4By3(IntVector2(400, 0)), IntVector2(400, 300));
}
