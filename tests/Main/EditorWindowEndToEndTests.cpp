// The real program shows the editor's strip along the top of its window at start-up, its menu bar framed in
// red by the editor; a click on the menu "Editor" opens its popup below the strip, and a click on its item
// "Quit" ends the program with status 0. The controls' demo window, made and pushed by a user autoexec script,
// takes text typed into its edit line, and Enter sends it as ToggleConsole. The program centres its 640 x 480
// window on the test display, away from the screen's origin, and keeps it there: moving it from outside while
// it starts up left the pointer, now and then, somewhere else than the window's content for the rest of the
// run. Every wait polls with a generous limit; none asserts on time.
//
// The program reads the pointer once a frame, so a button or a key that arrives in the same frame as a pointer
// move acts where the pointer was before it: each step first waits for the widget under the pointer to show
// that it has the focus, having seen it without the focus before the pointer came (a widget may show the focus
// for the one frame before its first layout). Pixel positions are taken once the window's size is known.
#include "Main/DemoWindowOnScreen.h"
#include "Main/ProgramFolder.h"
#include "Main/ProgramRunner.h"
#include "Main/ProgramWindow.h"
#include "Main/WindowScenario.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool) would rename gtest's own types.
#include <X11/keysym.h>

#include <string>
#include <vector>

namespace {

constexpr std::chrono::seconds EDITOR_TIME_LIMIT{300};

// Global/UI/Editor.Layout.xml: the strip's menu bar, framed in red, runs across the whole window; the menu
// "Editor" stands at its left end, (4, 2) in virtual units, and its popup opens below it with the items
// "Console", "View" and "Quit", one below the other, each framed by the default border.
constexpr VirtualPoint EDITOR_MENU_TITLE{14.0f, 10.0f};
// Where the pointer rests while nothing is pointed at: below the strip, over the game.
constexpr VirtualPoint EDITOR_POINTER_REST{512.0f, 600.0f};
// The left edge of the menu's title, where its border runs; the border turns white while the title has the
// focus.
constexpr float EDITOR_TITLE_EDGE_FROM_X = 3.0f;
constexpr float EDITOR_TITLE_EDGE_TO_X = 6.0f;
// A column through the popup's items, inside their left border and left of the game's health bar.
constexpr float EDITOR_ITEM_COLUMN_X = 8.0f;

// Global/UI/Controls.Layout.xml: the window at (302, 234) with the theme's padding of 8; its edit line at
// (0, 220) inside it, 380 x 26, framed by a border of one unit that turns white while it has the focus.
constexpr VirtualPoint DEMO_EDIT_LINE_CENTRE{500.0f, 475.0f};
constexpr Color DEMO_EDIT_LINE_BORDER{120, 120, 200};
// A short stretch of the edit line's top border, clear of the text.
constexpr float DEMO_EDIT_LINE_BORDER_X = 600.0f;
constexpr float DEMO_EDIT_LINE_BORDER_FROM_Y = 455.0f;
constexpr float DEMO_EDIT_LINE_BORDER_TO_Y = 470.0f;
// The start of the edit line's text, inside its border: where typed letters appear.
constexpr float DEMO_TEXT_FROM_X = 314.0f;
constexpr float DEMO_TEXT_TO_X = 360.0f;
constexpr float DEMO_TEXT_FROM_Y = 466.0f;
constexpr float DEMO_TEXT_TO_Y = 484.0f;
// The tracking line the edit line writes to the log when Enter sends its text.
constexpr const char* DEMO_ENTRY_ACTIVATED = "TRACKED WIDGET: UI Widget \"DemoEntry\" (#";
constexpr const char* DEMO_ENTRY_ACTIVATED_END = ") was Activated!";

bool IsFrameRed(const Color& color)
{
    return color.r > 200 && color.g < 60 && color.b < 60;
}

bool IsFocusWhite(const Color& color)
{
    return color.r > 200 && color.g > 200 && color.b > 200;
}

// The default border of a menu item.
bool IsItemBorderGreen(const Color& color)
{
    return color.g > 150 && color.r < 90 && color.b < 90;
}

// Text, light on the edit line's dark fill.
bool IsTypedTextLight(const Color& color)
{
    return color.r > 150 && color.g > 150;
}

// The first row below the top one that is red across nine tenths of the window: the frame's bottom edge.
int FindFramesBottomRow(const ProgramWindow& window)
{
    for (int y = 2; y < window.GetHeight() / 4; ++y) {
        int red = 0;
        for (int x = 0; x < window.GetWidth(); ++x) {
            red += IsFrameRed(window.At(x, y)) ? 1 : 0;
        }
        if (red > window.GetWidth() * 9 / 10) {
            return y;
        }
    }
    return -1;
}

// Whether a pixel of the rectangle (virtual units) passes the test.
template <typename Test>
bool AnyWindowPixelIn(const ProgramWindow& window, const VirtualPoint& from, const VirtualPoint& to, Test test)
{
    for (int y = PixelY(window, from); y <= PixelY(window, to); ++y) {
        for (int x = PixelX(window, from); x <= PixelX(window, to); ++x) {
            if (test(window.At(x, y))) {
                return true;
            }
        }
    }
    return false;
}

bool IsMenuTitleFocused(const ProgramWindow& window)
{
    return AnyWindowPixelIn(window, {EDITOR_TITLE_EDGE_FROM_X, EDITOR_MENU_TITLE.y},
                            {EDITOR_TITLE_EDGE_TO_X, EDITOR_MENU_TITLE.y}, IsFocusWhite);
}

// The runs of item-border rows in the items' column, from the frame's bottom edge down to the middle of the
// window. The open popup's last item, "Quit", lies between the last two runs (the second-last run its top
// border, the last its bottom one). Empty while the popup is closed.
std::vector<RowRun> FindItemBorders(const ProgramWindow& window, int frameBottom)
{
    return FindRowRuns(window, PixelX(window, {EDITOR_ITEM_COLUMN_X, 0.0f}), frameBottom + 1, window.GetHeight() / 2,
                       IsItemBorderGreen);
}

bool IsPopupOpen(const ProgramWindow& window, int frameBottom)
{
    return FindItemBorders(window, frameBottom).size() >= 4;
}

// The focused item's border turns white.
bool IsItemFocused(const ProgramWindow& window, const RowRun& item)
{
    const int x = PixelX(window, {EDITOR_ITEM_COLUMN_X, 0.0f});
    for (int y = item.first; y <= item.last; ++y) {
        if (IsFocusWhite(window.At(x, y))) {
            return true;
        }
    }
    return false;
}

bool IsEditLineFocused(const ProgramWindow& window)
{
    return AnyWindowPixelIn(window, {DEMO_EDIT_LINE_BORDER_X, DEMO_EDIT_LINE_BORDER_FROM_Y},
                            {DEMO_EDIT_LINE_BORDER_X, DEMO_EDIT_LINE_BORDER_TO_Y}, IsFocusWhite);
}

// Columns of the text's start holding light pixels: a letter or two make several, the cursor alone at most
// two.
int CountLightTextColumns(const ProgramWindow& window)
{
    int columns = 0;
    for (int x = PixelX(window, {DEMO_TEXT_FROM_X, 0.0f}); x <= PixelX(window, {DEMO_TEXT_TO_X, 0.0f}); ++x) {
        for (int y = PixelY(window, {0.0f, DEMO_TEXT_FROM_Y}); y <= PixelY(window, {0.0f, DEMO_TEXT_TO_Y}); ++y) {
            if (IsTypedTextLight(window.At(x, y))) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

void ExpectAwayFromTheScreensOrigin(const ProgramWindow& window)
{
    int x = 0;
    int y = 0;
    window.GetScreenPosition(x, y);
    EXPECT_GT(x, 0) << "the window's left edge on the screen";
    EXPECT_GT(y, 0) << "the window's top edge on the screen";
}

} // namespace

TEST(EditorWindowInTheProgram, ShowsTheFramedStripOpensItsMenuOnAClickAndQuitsFromIt)
{
    TemporaryFolder folder;
    PrepareProgramFolder(folder, {});
    ProgramWindow window;
    ASSERT_TRUE(window.IsOpen()) << "needs a display; make test runs the tests under Xvfb";
    ProgramRunner runner(QUILLON_PROGRAM_PATH, folder.GetPath());

    const WindowScenarioResult result = PlayWindowScenario(
        runner, {"-userBaseDir", folder.GetPath("user-data"), "-windowed", "640"}, EDITOR_TIME_LIMIT, window,
        [&](bool& endsProgram) {
            ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) { return FindFramesBottomRow(w) > 0; }))
                << "the red frame along the strip";
            ExpectAwayFromTheScreensOrigin(window);
            const int frameBottom = FindFramesBottomRow(window);
            EXPECT_LT(frameBottom, PixelY(window, {0.0f, 40.0f})) << "a slim strip";
            // The title shows the focus only once the pointer reaches it.
            window.MovePointerTo(PixelX(window, EDITOR_POINTER_REST), PixelY(window, EDITOR_POINTER_REST));
            ASSERT_TRUE(window.WaitFor([](const ProgramWindow& w) { return !IsMenuTitleFocused(w); }))
                << "the menu's title, away from the pointer";
            EXPECT_FALSE(IsPopupOpen(window, frameBottom)) << "the popup before the click";

            window.MovePointerTo(PixelX(window, EDITOR_MENU_TITLE), PixelY(window, EDITOR_MENU_TITLE));
            ASSERT_TRUE(window.WaitFor(IsMenuTitleFocused)) << "the menu's title under the pointer";
            window.Click();
            ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) { return IsPopupOpen(w, frameBottom); }))
                << "the popup below the menu";

            const std::vector<RowRun> borders = FindItemBorders(window, frameBottom);
            const RowRun quit{borders[borders.size() - 2].first, borders.back().last};
            const int quitY = (quit.first + quit.last) / 2;
            window.MovePointerTo(PixelX(window, {EDITOR_ITEM_COLUMN_X + 20.0f, 0.0f}), quitY);
            ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) { return IsItemFocused(w, quit); }))
                << "the item Quit under the pointer, rows " << quit.first << " to " << quit.last;
            window.Click();
            endsProgram = true;
        });

    ASSERT_TRUE(result.hasPlayed) << result.run.standardError;
    ExpectEndedByItself(result, "the click on the menu's Quit");
}

TEST(ControlsDemoWindowInTheProgram, SendsWhatIsTypedIntoItsEditLineOnEnter)
{
    TemporaryFolder folder;
    PrepareProgramFolder(folder,
                         {"UIB.CreateWidgetFromDefinition ControlsDemoWindow",
                          "UIB.SetDefaultProperty DemoEntry Tracked true", "UIB.PushWindow ControlsDemoWindow"});
    const std::filesystem::path logPath = folder.GetPath("user-data/application.log.txt");
    auto countActivations = [&] {
        return CountLinesWith(ReadFile(logPath), DEMO_ENTRY_ACTIVATED, DEMO_ENTRY_ACTIVATED_END);
    };
    ProgramWindow window;
    ASSERT_TRUE(window.IsOpen()) << "needs a display; make test runs the tests under Xvfb";
    ProgramRunner runner(QUILLON_PROGRAM_PATH, folder.GetPath());

    const WindowScenarioResult result = PlayWindowScenario(
        runner, {"-userBaseDir", folder.GetPath("user-data"), "-windowed", "640"}, EDITOR_TIME_LIMIT, window,
        [&](bool&) {
            ASSERT_TRUE(window.WaitFor([](const ProgramWindow& w) { return w.GetWidth() > 0; }));
            ExpectAwayFromTheScreensOrigin(window);
            window.MovePointerTo(PixelX(window, EDITOR_POINTER_REST), PixelY(window, EDITOR_POINTER_REST));
            ASSERT_TRUE(window.WaitFor([](const ProgramWindow& w) {
                return AnyWindowPixelIn(w, {DEMO_EDIT_LINE_BORDER_X, DEMO_EDIT_LINE_BORDER_FROM_Y},
                                        {DEMO_EDIT_LINE_BORDER_X, DEMO_EDIT_LINE_BORDER_TO_Y},
                                        [](const Color& color) { return IsNear(color, DEMO_EDIT_LINE_BORDER); });
            })) << "the edit line, shown without the focus";
            window.MovePointerTo(PixelX(window, DEMO_EDIT_LINE_CENTRE), PixelY(window, DEMO_EDIT_LINE_CENTRE));
            // Keys reach the edit line only while it has the focus, which the pointer over it gives once the
            // window has appeared.
            ASSERT_TRUE(window.WaitFor(IsEditLineFocused)) << "the edit line under the pointer";
            EXPECT_LT(CountLightTextColumns(window), 3) << "an empty edit line";

            window.PressKey(XK_h);
            window.PressKey(XK_i);
            ASSERT_TRUE(window.WaitFor([](const ProgramWindow& w) { return CountLightTextColumns(w) >= 4; }))
                << "the letters typed, in the edit line";
            EXPECT_EQ(countActivations(), 0u);
            window.PressKey(XK_Return);
            EXPECT_TRUE(window.WaitFor([&](const ProgramWindow&) { return countActivations() == 1; }))
                << "Enter sending the text as ToggleConsole";
        });

    ASSERT_TRUE(result.hasPlayed) << result.run.standardError;
    ASSERT_TRUE(result.run.hasExited) << result.run.standardError;
    EXPECT_EQ(result.run.exitStatus, 0) << result.run.standardError;
    EXPECT_NE(ReadFile(logPath).find("> UIB.PushWindow ControlsDemoWindow"), std::string::npos);
}
