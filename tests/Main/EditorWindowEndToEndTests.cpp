// The real program shows the editor's menu bar at start-up at the top left, below the game's heads-up display
// (health bar, its label, the screen texts), which stays readable; the editor frames the bar in red. A click
// on the menu "Editor" opens its popup below the bar; a window pushed over the editor's window closes the open
// menu, which stays closed when that window is popped again; the sub-menu "View" opens below its entry on a
// click and stays open, its item "Profiling" shows the profiling display (which the console's
// Core.ShowProfiling hides again), and the menu's item "Quit" ends the program with status 0. The controls' demo window, made and pushed by a user
// autoexec script, takes text typed into its edit line, and Enter sends it as ToggleConsole. The program
// centres its 640 x 480 window on the test display, away from the screen's origin, and keeps it there: moving
// it from outside while it starts up left the pointer, now and then, somewhere else than the window's content
// for the rest of the run. Every wait polls with a generous limit; none asserts on time.
//
// The program reads the pointer once a frame, so a button or a key that arrives in the same frame as a pointer
// move acts where the pointer was before it: each step first waits for the widget under the pointer to show
// that it has the focus, having seen it without the focus before the pointer came (a widget may show the focus
// for the one frame before its first layout). Pixel positions are taken once the window's size is known.
#include "Main/DemoWindowOnScreen.h"
#include "Main/ProgramFolder.h"
#include "Main/ProgramRunner.h"
#include "Main/ProgramWindow.h"
#include "Main/ScreenTexts.h"
#include "Main/WindowScenario.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool) would rename gtest's own types.
#include <X11/keysym.h>

#include <string>
#include <vector>

namespace {

constexpr std::chrono::seconds EDITOR_TIME_LIMIT{300};

// Global/UI/Editor.Layout.xml: the menu bar, framed in red, at (4, 46), 88 x 26, below the heads-up display;
// the menu "Editor" stands in it at (8, 48), and its popup opens below it with the items "Quit" and "View", one
// below the other, each framed by the default border; the sub-menu View's popup opens below View with its item
// "Profiling". The profiling display is a black panel across the window's top, below the HUD.
constexpr VirtualPoint EDITOR_MENU_TITLE{20.0f, 59.0f};
// Where the pointer rests while nothing is pointed at: below the bar, over the game.
constexpr VirtualPoint EDITOR_POINTER_REST{512.0f, 600.0f};
// The left edge of the menu's title, where its border runs; the border turns white while the title has the
// focus.
constexpr float EDITOR_TITLE_EDGE_FROM_X = 7.0f;
constexpr float EDITOR_TITLE_EDGE_TO_X = 10.0f;
// Where the popups' items lie: below the menu, from its left edge to the right edge of the widest popup.
constexpr float EDITOR_ITEMS_FROM_X = 8.0f;
constexpr float EDITOR_ITEMS_TO_X = 130.0f;
constexpr float EDITOR_ITEMS_FROM_Y = 71.0f;
constexpr float EDITOR_ITEMS_TO_Y = 300.0f;
// The heads-up display of the demo's first map (data/Demo/Maps/Level1.Map.xml, the "onhud" bar of
// gamecode/Map/MapRender.cpp): the player's health bar from (16, 18), 200 x 16, the label "Health" ending at
// (222, 24) and the hint centred at (512, 30), 28 high.
constexpr VirtualPoint HUD_HEALTH_BAR{100.0f, 26.0f};
constexpr VirtualPoint HUD_HEALTH_LABEL_FROM{224.0f, 15.0f};
constexpr VirtualPoint HUD_HEALTH_LABEL_TO{280.0f, 34.0f};
constexpr float HUD_BOTTOM_Y = 44.0f;

// Global/UI/Controls.Layout.xml: the window at (302, 234) with the theme's padding of 8; its edit line at
// (0, 220) inside it, 380 x 26, framed by a border of one unit that turns white while it has the focus.
constexpr VirtualPoint DEMO_EDIT_LINE_CENTRE{500.0f, 475.0f};
constexpr Color DEMO_EDIT_LINE_BORDER{120, 120, 200};
// A short stretch of the edit line's top border, clear of the text.
constexpr float DEMO_EDIT_LINE_BORDER_X = 600.0f;
constexpr float DEMO_EDIT_LINE_BORDER_FROM_Y = 455.0f;
constexpr float DEMO_EDIT_LINE_BORDER_TO_Y = 470.0f;
// Its check boxes Sound (checked) and Music at (200, 10) and (200, 40) inside it, 160 x 24: the text across
// the box, the mark in a square button of 24 at the right edge.
constexpr float DEMO_CHECK_BOX_X = 302.0f + 8.0f + 200.0f;
constexpr float DEMO_CHECK_BOX_WIDTH = 160.0f;
constexpr float DEMO_CHECK_BOX_HEIGHT = 24.0f;
constexpr float DEMO_CHECK_MARK_SIZE = 24.0f;
constexpr float DEMO_SOUND_Y = 234.0f + 8.0f + 10.0f;
constexpr float DEMO_MUSIC_Y = 234.0f + 8.0f + 40.0f;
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

// Text, light on the edit line's dark fill.
bool IsTypedTextLight(const Color& color)
{
    return color.r > 150 && color.g > 150;
}

// The box of the red frame in the top third of the window.
PixelBox FindRedFrame(const ProgramWindow& window)
{
    return FindMarkedBox(window, {0, 0, window.GetWidth() - 1, window.GetHeight() / 3}, IsFrameRed);
}

bool IsHealthGreen(const Color& color)
{
    return color.g > 120 && color.r < 100 && color.b < 100;
}

// Letters and digits typed as the keys of a US keyboard, without Shift: the console's commands and the
// widgets' names are found whatever their case.
void TypeLowerCase(ProgramWindow& window, const std::string& text)
{
    for (char character : text) {
        ProgramWindow::Key key = static_cast<ProgramWindow::Key>(character);
        if (character == ' ') {
            key = XK_space;
        } else if (character == '.') {
            key = XK_period;
        }
        window.PressKey(key);
    }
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

// The items' texts, light or, while focused, yellow; the focused item's border is pure white.
bool IsItemText(const Color& color)
{
    return color.r > 150 && color.g > 150 && !(color.r >= 250 && color.g >= 250 && color.b >= 250);
}

bool IsPureWhite(const Color& color)
{
    return color.r >= 250 && color.g >= 250 && color.b >= 250;
}

// The texts of the open popups' items from the top down, one run each: the menu's Quit and View, then the
// sub-menu's Profiling. Empty while the popup is closed. A run a pixel high is a focused item's border, no
// text.
std::vector<PixelBox> FindItemTexts(const ProgramWindow& window)
{
    std::vector<PixelBox> texts = MergeIntoLines(FindTextRuns(
        window, PixelBoxOf(window, {EDITOR_ITEMS_FROM_X, EDITOR_ITEMS_FROM_Y}, {EDITOR_ITEMS_TO_X, EDITOR_ITEMS_TO_Y}),
        IsItemText));
    std::erase_if(texts, [](const PixelBox& run) { return run.GetHeight() < 2; });
    return texts;
}

constexpr size_t MENU_ITEMS = 2;
constexpr size_t QUIT_ITEM = 0;
constexpr size_t VIEW_ITEM = 1;
constexpr size_t VIEW_PROFILING_ITEM = 2;
constexpr size_t VIEW_ITEMS = 1;
// A band of the profiling display, right of the popups.
constexpr VirtualPoint PROFILING_PANEL_FROM{200.0f, 104.0f};
constexpr VirtualPoint PROFILING_PANEL_TO{600.0f, 136.0f};

bool IsPopupOpen(const ProgramWindow& window)
{
    return FindItemTexts(window).size() >= MENU_ITEMS;
}

bool IsNearBlack(const Color& color)
{
    return color.r < 24 && color.g < 24 && color.b < 24;
}

// Most of the band black: the game's sky behind it is dark blue.
bool IsProfilingShown(const ProgramWindow& window)
{
    const PixelBox band = PixelBoxOf(window, PROFILING_PANEL_FROM, PROFILING_PANEL_TO);
    return CountMarkedPixels(window, band, IsNearBlack) > band.GetWidth() * band.GetHeight() / 2;
}

// The item's band, across the popup and around its text.
PixelBox ItemBand(const ProgramWindow& window, const PixelBox& text)
{
    const int margin = PixelY(window, {0.0f, 6.0f});
    return {PixelX(window, {EDITOR_ITEMS_FROM_X, 0.0f}), text.minY - margin, PixelX(window, {EDITOR_ITEMS_TO_X, 0.0f}),
            text.maxY + margin};
}

bool IsItemFocused(const ProgramWindow& window, const PixelBox& text)
{
    return CountMarkedPixels(window, ItemBand(window, text), IsPureWhite) > 10;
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

// A button's fill in the default theme's blues, shaded by its tint gradient.
bool IsButtonBlue(const Color& color)
{
    return color.b > 90 && color.b > color.r + 50;
}

// The check box at the row's top: its box is a square of button blue at the right edge, its text stands left
// of the box and the mark, when checked, inside it; no text runs into another.
void ExpectCheckBox(const ProgramWindow& window, float top, bool checked, const char* name)
{
    const float markX = DEMO_CHECK_BOX_X + DEMO_CHECK_BOX_WIDTH - DEMO_CHECK_MARK_SIZE;
    const PixelBox row = PixelBoxOf(window, {DEMO_CHECK_BOX_X, top},
                                    {DEMO_CHECK_BOX_X + DEMO_CHECK_BOX_WIDTH, top + DEMO_CHECK_BOX_HEIGHT});
    const PixelBox textPlace = PixelBoxOf(window, {DEMO_CHECK_BOX_X, top}, {markX, top + DEMO_CHECK_BOX_HEIGHT});
    const PixelBox markPlace =
        PixelBoxOf(window, {markX, top}, {markX + DEMO_CHECK_MARK_SIZE, top + DEMO_CHECK_BOX_HEIGHT});
    const PixelBox box = FindMarkedBox(window, row, IsButtonBlue);
    EXPECT_GE(box.GetWidth(), PixelX(window, {DEMO_CHECK_MARK_SIZE - 4.0f, 0.0f})) << name << " box " << Describe(box);
    EXPECT_GE(box.GetHeight(), PixelY(window, {0.0f, DEMO_CHECK_MARK_SIZE - 4.0f})) << name << " box " << Describe(box);
    EXPECT_TRUE(markPlace.Contains(box)) << name << " box " << Describe(box) << " at the right edge";
    const std::vector<PixelBox> texts = FindTextRuns(window, textPlace, IsLightText);
    EXPECT_FALSE(texts.empty()) << name << "'s text";
    const std::vector<PixelBox> marks = FindTextRuns(window, markPlace, IsLightText);
    EXPECT_EQ(marks.size(), checked ? 1u : 0u) << name << "'s mark " << Describe(marks);
    std::vector<PixelBox> runs = texts;
    runs.insert(runs.end(), marks.begin(), marks.end());
    std::vector<PixelBox> places{textPlace};
    if (checked) {
        places.push_back(markPlace);
    }
    EXPECT_TRUE(AreRunsInTheirPlaces(FindTextRuns(window, row, IsLightText), places))
        << name << ": " << Describe(FindTextRuns(window, row, IsLightText));
    const PixelBox mark = marks.empty() ? PixelBox{0, 0, -1, -1} : marks.front();
    EXPECT_GE(mark.GetHeight(), checked ? PixelY(window, {0.0f, 8.0f}) : 0) << name << "'s mark, " << Describe(mark);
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

// The pointer onto an item of the open popups, once its border shows that it has the focus.
void PointAtItem(ProgramWindow& window, size_t item)
{
    const std::vector<PixelBox> texts = FindItemTexts(window);
    ASSERT_GT(texts.size(), item) << Describe(texts);
    const PixelBox text = texts[item];
    window.MovePointerTo((text.minX + text.maxX) / 2, (text.minY + text.maxY) / 2);
    ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) { return IsItemFocused(w, text); }))
        << "item " << item << " under the pointer, its text at " << Describe(text);
}

void ClickTheMenusTitle(ProgramWindow& window)
{
    window.MovePointerTo(PixelX(window, EDITOR_MENU_TITLE), PixelY(window, EDITOR_MENU_TITLE));
    ASSERT_TRUE(window.WaitFor(IsMenuTitleFocused)) << "the menu's title under the pointer";
    window.Click();
    ASSERT_TRUE(window.WaitFor(IsPopupOpen)) << "the popup below the menu: " << Describe(FindItemTexts(window));
}

TEST(EditorWindowInTheProgram, ShowsItsMenuBarBelowTheHudOpensItsSubMenuAndQuitsFromItsMenu)
{
    TemporaryFolder folder;
    PrepareProgramFolder(folder, {"UIB.CreateWidgetFromDefinition DemoWindow"});
    ProgramWindow window;
    ASSERT_TRUE(window.IsOpen()) << "needs a display; make test runs the tests under Xvfb";
    ProgramRunner runner(QUILLON_PROGRAM_PATH, folder.GetPath());

    const WindowScenarioResult result = PlayWindowScenario(
        runner, {"-userBaseDir", folder.GetPath("user-data"), "-windowed", "640"}, EDITOR_TIME_LIMIT, window,
        [&](bool& endsProgram) {
            ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                return FindRedFrame(w).GetWidth() > 0 && IsHealthGreen(ColorAt(w, HUD_HEALTH_BAR));
            })) << "the red frame around the bar and the health bar";
            ExpectAwayFromTheScreensOrigin(window);
            const PixelBox frame = FindRedFrame(window);
            EXPECT_GE(frame.minY, PixelY(window, {0.0f, HUD_BOTTOM_Y})) << "below the HUD: " << Describe(frame);
            EXPECT_LT(frame.maxX, PixelX(window, {120.0f, 0.0f})) << "as wide as its menu: " << Describe(frame);
            EXPECT_GT(
                CountMarkedPixels(window, PixelBoxOf(window, HUD_HEALTH_LABEL_FROM, HUD_HEALTH_LABEL_TO), IsLightText),
                10)
                << "the label Health, uncovered";
            // The title shows the focus only once the pointer reaches it.
            window.MovePointerTo(PixelX(window, EDITOR_POINTER_REST), PixelY(window, EDITOR_POINTER_REST));
            ASSERT_TRUE(window.WaitFor([](const ProgramWindow& w) { return !IsMenuTitleFocused(w); }))
                << "the menu's title, away from the pointer";
            EXPECT_FALSE(IsPopupOpen(window)) << "the popup before the click";
            ClickTheMenusTitle(window);

            // A window pushed over the editor's hides it and closes its menu: popped, it leaves the menu closed.
            window.PressKey(XK_grave);
            TypeLowerCase(window, "uib.pushwindow demowindow");
            window.PressKey(XK_Return);
            window.PressKey(XK_grave);
            window.MovePointerTo(PixelX(window, EDITOR_POINTER_REST), PixelY(window, EDITOR_POINTER_REST));
            ASSERT_TRUE(window.WaitFor([](const ProgramWindow& w) { return ButtonsShow(w, BUTTON_IDLE, BUTTON_IDLE); }))
                << "the demo window: " << DescribeButtons(window);
            // Escape pops a window once it has appeared.
            ReadWhenStill(window, [](const ProgramWindow& w) {
                return ReadPicture(w, WINDOW_INTERIOR_X, WINDOW_INTERIOR_Y, 344.0f, 184.0f, IsLightText);
            });
            window.PressKey(XK_Escape);
            ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                return !ButtonsShow(w, BUTTON_IDLE, BUTTON_IDLE) && FindRedFrame(w).GetWidth() > 0;
            })) << "the demo window popped, the editor's back";
            window.WaitForDrawnFrames(4);
            EXPECT_FALSE(IsPopupOpen(window)) << "the menu closed with its window";

            // The sub-menu opens below its entry and stays open; its item shows the profiling display.
            ClickTheMenusTitle(window);
            PointAtItem(window, VIEW_ITEM);
            window.Click();
            ASSERT_TRUE(window.WaitFor([](const ProgramWindow& w) {
                return FindItemTexts(w).size() == MENU_ITEMS + VIEW_ITEMS;
            })) << "the sub-menu's items below View: "
                << Describe(FindItemTexts(window));
            window.WaitForDrawnFrames(4);
            EXPECT_EQ(FindItemTexts(window).size(), MENU_ITEMS + VIEW_ITEMS)
                << "still open after the click: " << Describe(FindItemTexts(window));
            EXPECT_FALSE(IsProfilingShown(window)) << "the profiling display before the click";
            PointAtItem(window, VIEW_PROFILING_ITEM);
            window.Click();
            ASSERT_TRUE(window.WaitFor(IsProfilingShown)) << "the profiling display";
            window.PressKey(XK_grave);
            TypeLowerCase(window, "core.showprofiling");
            window.PressKey(XK_Return);
            window.PressKey(XK_grave);
            ASSERT_TRUE(window.WaitFor([](const ProgramWindow& w) { return !IsProfilingShown(w); }));

            ClickTheMenusTitle(window);
            PointAtItem(window, QUIT_ITEM);
            window.Click();
            endsProgram = true;
        });

    ASSERT_TRUE(result.hasPlayed) << result.run.standardError;
    ExpectEndedByItself(result, "the click on the menu's Quit");
}

TEST(ControlsDemoWindowInTheProgram, ShowsItsCheckBoxesAndSendsWhatIsTypedIntoItsEditLineOnEnter)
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
            window.WaitForDrawnFrames(4);
            ExpectCheckBox(window, DEMO_SOUND_Y, true, "Sound");
            ExpectCheckBox(window, DEMO_MUSIC_Y, false, "Music");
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
