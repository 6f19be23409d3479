// The real program shows the shipped scrolling demo window, made and pushed by a user autoexec script, its
// spinner's buttons marked minus and plus, and the test scrolls it as a user would, through XTEST: a drag of
// the region's scrollbar thumb and a drag of its content each move the rows on the screen (the rows grabbed
// before and after, and the move found between them), and the arrow key turns the gallery, five turns
// bringing it back. Every wait polls with a
// generous limit; none asserts on time.
#include "Main/ProgramFolder.h"
#include "Main/ProgramRunner.h"
#include "Main/WindowScenario.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool) would rename gtest's own types.
#include "Main/DemoWindowOnScreen.h"
#include "Main/ProgramWindow.h"
#include "Main/ScreenTexts.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::chrono::seconds SCROLLING_TIME_LIMIT{300};
constexpr int SCROLLING_WINDOW_SCREEN_X = 37;
constexpr int SCROLLING_WINDOW_SCREEN_Y = 151;

// ScrollingDemoWindow (Global/UI/Controls.Layout.xml) at (252, 104) with the theme's interior padding of 8:
// its region at (0, 36) inside it, 300 x 200 with scrollbar strips of 10, its rows' text from 4 units in and
// 250 wide; the vertical scrollbar along the region's right edge, its channel 10 units in from each end.
constexpr float SCROLLING_INTERIOR_X = 252.0f + 8.0f;
constexpr float SCROLLING_INTERIOR_Y = 104.0f + 8.0f;
constexpr float REGION_X = SCROLLING_INTERIOR_X;
constexpr float REGION_Y = SCROLLING_INTERIOR_Y + 36.0f;
constexpr float REGION_VIEW_HEIGHT = 190.0f;
constexpr float THUMB_X = REGION_X + 295.0f;
constexpr float THUMB_GRAB_Y = REGION_Y + 20.0f;
// The gallery at (0, 332) inside the window, 500 x 120; its items stand in the middle, its corner is free.
constexpr float GALLERY_X = SCROLLING_INTERIOR_X;
constexpr float GALLERY_Y = SCROLLING_INTERIOR_Y + 332.0f;
constexpr VirtualPoint GALLERY_FREE_CORNER{GALLERY_X + 30.0f, GALLERY_Y + 10.0f};

// The spinner at (0, 288) inside the window, 300 x 28: its caption over the left 40 %, the decrease button
// from 40 % to 50 %, the increase button over the right 10 %, each button marked by its sign.
constexpr float SPINNER_X = SCROLLING_INTERIOR_X;
constexpr float SPINNER_Y = SCROLLING_INTERIOR_Y + 288.0f;
constexpr float SPINNER_WIDTH = 300.0f;
constexpr float SPINNER_HEIGHT = 28.0f;

PixelBox SpinnerPart(const ProgramWindow& window, float from, float to)
{
    return PixelBoxOf(window, {SPINNER_X + SPINNER_WIDTH * from, SPINNER_Y},
                      {SPINNER_X + SPINNER_WIDTH * to, SPINNER_Y + SPINNER_HEIGHT});
}

// The caption's text in its place, and in each button one sign: a bar across for the minus, a bar across
// with one upright for the plus.
void ExpectSpinnerParts(const ProgramWindow& window)
{
    const PixelBox caption = SpinnerPart(window, 0.0f, 0.4f);
    const PixelBox decrease = SpinnerPart(window, 0.4f, 0.5f);
    const PixelBox increase = SpinnerPart(window, 0.9f, 1.0f);
    const std::vector<PixelBox> captionTexts = FindTextRuns(window, caption, IsLightText);
    EXPECT_FALSE(captionTexts.empty()) << "the caption Volume";
    const std::vector<PixelBox> minus = FindTextRuns(window, decrease, IsLightText);
    const std::vector<PixelBox> plus = FindTextRuns(window, increase, IsLightText);
    ASSERT_EQ(minus.size(), 1u) << "the decrease button's sign: " << Describe(minus);
    ASSERT_EQ(plus.size(), 1u) << "the increase button's sign: " << Describe(plus);
    EXPECT_GE(minus.front().GetWidth(), decrease.GetWidth() / 3) << Describe(minus);
    EXPECT_LT(minus.front().GetHeight(), minus.front().GetWidth() / 2) << "a bar across: " << Describe(minus);
    EXPECT_GE(plus.front().GetHeight(), plus.front().GetWidth() * 2 / 3) << "an upright too: " << Describe(plus);
    // The value stays empty while nothing answers the buttons' events.
    const std::vector<PixelBox> runs = FindTextRuns(window, SpinnerPart(window, 0.0f, 1.0f), IsLightText);
    EXPECT_TRUE(AreRunsInTheirPlaces(runs, {caption, decrease, increase}))
        << "no text runs into another: " << Describe(runs);
}

// Text is light on the region's dark fill.
bool IsTextPixel(const Color& color)
{
    return color.r > 150 && color.g > 150;
}

// For each pixel row of the region's view, how many text pixels its rows' column holds.
std::vector<int> ReadRowProfile(const ProgramWindow& window)
{
    const int left = PixelX(window, {REGION_X + 4.0f, 0.0f});
    const int right = PixelX(window, {REGION_X + 254.0f, 0.0f});
    const int top = PixelY(window, {0.0f, REGION_Y + 2.0f});
    const int bottom = PixelY(window, {0.0f, REGION_Y + REGION_VIEW_HEIGHT - 2.0f});
    std::vector<int> profile;
    for (int y = top; y < bottom; ++y) {
        int count = 0;
        for (int x = left; x < right; ++x) {
            count += IsTextPixel(window.At(x, y)) ? 1 : 0;
        }
        profile.push_back(count);
    }
    return profile;
}

// The upward move, in pixels, that takes the rows of before to those of after: the one that matches best
// over at least a quarter of the view.
int FindUpwardMove(const std::vector<int>& before, const std::vector<int>& after)
{
    const int rows = static_cast<int>(before.size());
    int bestMove = -1;
    long bestScore = LONG_MAX;
    for (int move = 0; move <= rows * 3 / 4; ++move) {
        long score = 0;
        for (int y = 0; y + move < rows; ++y) {
            score += std::abs(after[y] - before[y + move]);
        }
        score = score * rows / (rows - move);
        if (score < bestScore) {
            bestScore = score;
            bestMove = move;
        }
    }
    return bestMove;
}

// The colours of the gallery's pixels.
std::vector<int> ReadGalleryPicture(const ProgramWindow& window)
{
    std::vector<int> picture;
    const int left = PixelX(window, {GALLERY_X, 0.0f});
    const int right = PixelX(window, {GALLERY_X + 500.0f, 0.0f});
    const int top = PixelY(window, {0.0f, GALLERY_Y});
    const int bottom = PixelY(window, {0.0f, GALLERY_Y + 120.0f});
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const Color color = window.At(x, y);
            picture.push_back(color.r * 65536 + color.g * 256 + color.b);
        }
    }
    return picture;
}

int CountDifferences(const std::vector<int>& a, const std::vector<int>& b)
{
    int differences = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        differences += a[i] != b[i] ? 1 : 0;
    }
    return differences;
}

// A press at one point, a move in small steps to another with a frame drawn at each, and the release where
// the program has read the pointer at the end.
void DragPointer(ProgramWindow& window, const VirtualPoint& from, const VirtualPoint& to, int steps)
{
    window.MovePointerTo(PixelX(window, from), PixelY(window, from));
    window.WaitForDrawnFrames(2);
    window.SetPointerButton(1, true);
    window.WaitForDrawnFrames(2);
    for (int step = 1; step <= steps; ++step) {
        const VirtualPoint point{from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps};
        window.MovePointerTo(PixelX(window, point), PixelY(window, point));
        window.WaitForDrawnFrames(1);
    }
    window.WaitForDrawnFrames(2);
    window.SetPointerButton(1, false);
}

} // namespace

TEST(ScrollingWindowInTheProgram,
     MarksTheSpinnersButtonsAndThumbAndContentDragsMoveTheRowsAndTheArrowKeyTurnsTheGallery)
{
    TemporaryFolder folder;
    PrepareProgramFolder(folder,
                         {"UIB.CreateWidgetFromDefinition ScrollingDemoWindow", "UIB.PushWindow ScrollingDemoWindow"});
    ProgramWindow window;
    ASSERT_TRUE(window.IsOpen()) << "needs a display; make test runs the tests under Xvfb";
    ProgramRunner runner(QUILLON_PROGRAM_PATH, folder.GetPath());

    const WindowScenarioResult result = PlayWindowScenario(
        runner, {"-userBaseDir", folder.GetPath("user-data"), "-windowed", "640"}, SCROLLING_TIME_LIMIT, window,
        [&](bool&) {
            window.MoveTo(SCROLLING_WINDOW_SCREEN_X, SCROLLING_WINDOW_SCREEN_Y);
            window.Focus();
            window.MovePointerTo(2, 2);
            ASSERT_TRUE(window.WaitFor([](const ProgramWindow& w) {
                const std::vector<int> profile = ReadRowProfile(w);
                return std::count_if(profile.begin(), profile.end(), [](int count) { return count > 0; }) > 10;
            })) << "the rows show";
            const std::vector<int> start = ReadWhenStill(window, ReadRowProfile);
            ExpectSpinnerParts(window);

            // The thumb taken 10 units below its top and moved 15 down: about 90 units of rows go up.
            DragPointer(window, {THUMB_X, THUMB_GRAB_Y}, {THUMB_X, THUMB_GRAB_Y + 15.0f}, 5);
            const std::vector<int> afterThumb = ReadWhenStill(window, ReadRowProfile);
            const int thumbMove = FindUpwardMove(start, afterThumb);
            EXPECT_GE(thumbMove, PixelY(window, {0.0f, 40.0f})) << "rows moved by the thumb";
            EXPECT_LE(thumbMove, PixelY(window, {0.0f, 140.0f}));

            // The content pressed and dragged 60 units up in small steps, then released: it follows, and glides.
            const float contentX = REGION_X + 150.0f;
            DragPointer(window, {contentX, REGION_Y + 170.0f}, {contentX, REGION_Y + 110.0f}, 15);
            const std::vector<int> afterDrag = ReadWhenStill(window, ReadRowProfile);
            const int dragMove = FindUpwardMove(afterThumb, afterDrag);
            // Part of the way goes to passing the drag threshold, more when moves arrive merged.
            EXPECT_GE(dragMove, PixelY(window, {0.0f, 20.0f})) << "rows moved by the drag";
            EXPECT_LE(dragMove, PixelY(window, {0.0f, 140.0f}));

            // The right arrow, with the gallery under the pointer, turns it; five turns bring it back.
            window.MovePointerTo(PixelX(window, GALLERY_FREE_CORNER), PixelY(window, GALLERY_FREE_CORNER));
            window.WaitForDrawnFrames(2);
            const std::vector<int> gallery = ReadWhenStill(window, ReadGalleryPicture);
            window.PressKey(XK_Right);
            window.WaitForDrawnFrames(2);
            const std::vector<int> turned = ReadWhenStill(window, ReadGalleryPicture);
            // The items keep their places and looks; what changes is the digits on them.
            EXPECT_GT(CountDifferences(gallery, turned), 40) << "one turn";
            for (int turn = 0; turn < 4; ++turn) {
                window.PressKey(XK_Right);
                window.WaitForDrawnFrames(2);
                ReadWhenStill(window, ReadGalleryPicture);
            }
            const std::vector<int> back = ReadWhenStill(window, ReadGalleryPicture);
            EXPECT_LE(CountDifferences(gallery, back), 4) << "five turns";
        });

    ASSERT_TRUE(result.hasPlayed) << result.run.standardError;
    EXPECT_EQ(result.run.standardError.find("ERROR"), std::string::npos) << result.run.standardError;
    const std::string htmlLog = ReadFile(folder.GetPath("user-data/application.log.html"));
    EXPECT_EQ(htmlLog.find("color:rgb(255,0,0)"), std::string::npos) << "no red line: " << htmlLog;
}
