// The real program, with the demo game's first map open, shows the shipped entity table window, made and
// pushed by a user autoexec script, its speed graphs filling their cells and its header texts in their
// buttons, and the test uses it as a user would, through XTEST: a click on the "X" column's header button
// sorts the rows by the place across the map, the greatest first, so the bars of that column shrink from the
// top row down, and the button takes the descending style's colour. Every wait polls
// with a generous limit; none asserts on time.
#include "Main/ProgramFolder.h"
#include "Main/ProgramRunner.h"
#include "Main/WindowScenario.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool) would rename gtest's own types.
#include "Main/DemoWindowOnScreen.h"
#include "Main/ProgramWindow.h"
#include "Main/ScreenTexts.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::chrono::seconds TABLES_TIME_LIMIT{300};
constexpr int TABLES_WINDOW_SCREEN_X = 57;
constexpr int TABLES_WINDOW_SCREEN_Y = 121;

// EntityTableWindow (Global/UI/Tables.Layout.xml) at (252, 160) with the theme's interior padding of 8; its
// table fills 500 of it. The columns of 12, 10, 12 and 12 characters at 8 units are scaled to the table's
// width (500 / 368): 130.4, 108.7, 130.4 and 130.4 wide. The header buttons are 18 high at the top of a
// 35-high header strip; the body's rows, 13 high, start below the strip.
constexpr float TABLE_X = 252.0f + 8.0f;
constexpr float TABLE_Y = 160.0f + 8.0f;
constexpr float TABLE_COLUMN_SCALE = 500.0f / 368.0f;
constexpr float PLACE_COLUMN_X = TABLE_X + (12.0f + 10.0f) * 8.0f * TABLE_COLUMN_SCALE;
constexpr float PLACE_COLUMN_WIDTH = 12.0f * 8.0f * TABLE_COLUMN_SCALE;
constexpr VirtualPoint PLACE_HEADER_BUTTON{PLACE_COLUMN_X + PLACE_COLUMN_WIDTH * 0.5f, TABLE_Y + 9.0f};
// Inside the same button, clear of its centred label.
constexpr VirtualPoint PLACE_HEADER_BACKGROUND{PLACE_COLUMN_X + 12.0f, TABLE_Y + 9.0f};
constexpr float TABLE_FIRST_ROW_Y = TABLE_Y + 35.0f;
constexpr float TABLE_ROW_HEIGHT = 13.0f;
constexpr int TABLE_ROWS_READ = 4;

// The Speed column after the place column: a line graph a row high in each row, its band yellow at the
// bottom turning red towards the top; no text.
constexpr float SPEED_COLUMN_X = PLACE_COLUMN_X + PLACE_COLUMN_WIDTH;
constexpr float SPEED_COLUMN_WIDTH = 12.0f * 8.0f * TABLE_COLUMN_SCALE;
constexpr float TABLE_HEADER_HEIGHT = 18.0f;
constexpr float TABLE_COLUMN_WIDTHS[] = {12.0f, 10.0f, 12.0f, 12.0f};

bool IsGraphBandPixel(const Color& color)
{
    return color.r > 200 && color.g > 60 && color.b < 80;
}

PixelBox SpeedCells(const ProgramWindow& window)
{
    return PixelBoxOf(window, {SPEED_COLUMN_X, TABLE_FIRST_ROW_Y},
                      {SPEED_COLUMN_X + SPEED_COLUMN_WIDTH, TABLE_FIRST_ROW_Y + TABLE_ROW_HEIGHT * TABLE_ROWS_READ});
}

// The header buttons' places, one per column, in order.
std::vector<PixelBox> HeaderButtons(const ProgramWindow& window)
{
    std::vector<PixelBox> buttons;
    float x = TABLE_X;
    for (float characters : TABLE_COLUMN_WIDTHS) {
        const float width = characters * 8.0f * TABLE_COLUMN_SCALE;
        buttons.push_back(PixelBoxOf(window, {x, TABLE_Y}, {x + width, TABLE_Y + TABLE_HEADER_HEIGHT}));
        x += width;
    }
    return buttons;
}

// A progress bar's fill shades from yellow to orange.
bool IsBarFillPixel(const Color& color)
{
    return color.r > 200 && color.g > 100 && color.b < 60;
}

// How many pixels of each row's place bar are filled, for the first rows.
std::vector<int> ReadPlaceFills(const ProgramWindow& window)
{
    std::vector<int> fills;
    for (int row = 0; row < TABLE_ROWS_READ; ++row) {
        const float top = TABLE_FIRST_ROW_Y + static_cast<float>(row) * TABLE_ROW_HEIGHT;
        int filled = 0;
        for (int y = PixelY(window, {0.0f, top + 2.0f}); y < PixelY(window, {0.0f, top + TABLE_ROW_HEIGHT - 2.0f});
             ++y) {
            for (int x = PixelX(window, {PLACE_COLUMN_X, 0.0f});
                 x < PixelX(window, {PLACE_COLUMN_X + PLACE_COLUMN_WIDTH, 0.0f}); ++x) {
                filled += IsBarFillPixel(window.At(x, y)) ? 1 : 0;
            }
        }
        fills.push_back(filled);
    }
    return fills;
}

// Every row shows a bar, and none is fuller than the one above it (a small margin for a moving entity).
bool AreFillsDescending(const std::vector<int>& fills)
{
    for (size_t row = 0; row < fills.size(); ++row) {
        if (fills[row] == 0 || (row > 0 && fills[row] > fills[row - 1] + 2)) {
            return false;
        }
    }
    return true;
}

std::string DescribeFills(const std::vector<int>& fills)
{
    std::string text;
    for (int fill : fills) {
        text += std::to_string(fill) + " ";
    }
    return text;
}

} // namespace

TEST(TablesWindowInTheProgram, FillsItsSpeedGraphsAndAClickOnAColumnsHeaderSortsTheRowsByItGreatestFirst)
{
    TemporaryFolder folder;
    PrepareProgramFolder(folder,
                         {"UIB.CreateWidgetFromDefinition EntityTableWindow", "UIB.PushWindow EntityTableWindow"});
    ProgramWindow window;
    ASSERT_TRUE(window.IsOpen()) << "needs a display; make test runs the tests under Xvfb";
    ProgramRunner runner(QUILLON_PROGRAM_PATH, folder.GetPath());

    const WindowScenarioResult result = PlayWindowScenario(
        runner, {"-userBaseDir", folder.GetPath("user-data"), "-windowed", "640"}, TABLES_TIME_LIMIT, window,
        [&](bool&) {
            window.MoveTo(TABLES_WINDOW_SCREEN_X, TABLES_WINDOW_SCREEN_Y);
            window.Focus();
            window.MovePointerTo(2, 2);
            // The map's entities fill the rows: every row read shows its bar.
            std::vector<int> fills;
            ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                fills = ReadPlaceFills(w);
                return std::find(fills.begin(), fills.end(), 0) == fills.end();
            })) << "the table shows the entities' rows: "
                << DescribeFills(fills);
            // The speed graphs fill their cells, with no text over them; each header text stands in its
            // button.
            EXPECT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                return CountMarkedPixels(w, SpeedCells(w), IsGraphBandPixel) > 0;
            })) << "the moving entities' speeds";
            EXPECT_EQ(CountMarkedPixels(window, SpeedCells(window), IsLightText), 0) << "no text over the graphs";
            const std::vector<PixelBox> headerTexts = FindTextRuns(
                window, PixelBoxOf(window, {TABLE_X, TABLE_Y}, {TABLE_X + 500.0f, TABLE_Y + TABLE_HEADER_HEIGHT}),
                IsLightText);
            EXPECT_TRUE(AreRunsInTheirPlaces(headerTexts, HeaderButtons(window))) << Describe(headerTexts);
            // The rows can fill while the window is still showing itself: the plain header is read once it
            // has come to its blue.
            Color unsorted;
            ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                unsorted = ColorAt(w, PLACE_HEADER_BACKGROUND);
                return unsorted.b > unsorted.r + 40;
            })) << "the plain header is blue: "
                << Describe(window, PLACE_HEADER_BACKGROUND);

            window.MovePointerTo(PixelX(window, PLACE_HEADER_BUTTON), PixelY(window, PLACE_HEADER_BUTTON));
            window.WaitForDrawnFrames(2);
            window.Click();
            window.WaitForDrawnFrames(2);
            window.MovePointerTo(2, 2);
            EXPECT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                fills = ReadPlaceFills(w);
                return AreFillsDescending(fills);
            })) << "the rows sort by the place, greatest first: "
                << DescribeFills(fills);
            // The theme's descending style is red where the plain header is blue.
            const Color sorted = ColorAt(window, PLACE_HEADER_BACKGROUND);
            EXPECT_GT(sorted.r, unsorted.r + 40) << Describe(window, PLACE_HEADER_BACKGROUND);
            EXPECT_LT(sorted.b, unsorted.b - 40) << Describe(window, PLACE_HEADER_BACKGROUND);
        });

    ASSERT_TRUE(result.hasPlayed) << result.run.standardError;
    EXPECT_EQ(result.run.standardError.find("ERROR"), std::string::npos) << result.run.standardError;
    const std::string htmlLog = ReadFile(folder.GetPath("user-data/application.log.html"));
    EXPECT_EQ(htmlLog.find("color:rgb(255,0,0)"), std::string::npos) << "no red line: " << htmlLog;
}
