// The real program's run-time property editor, driven as a developer would: a user autoexec script makes and
// pushes the toolkit's demo window; Ctrl+F5 opens the "Property Editor" dialog docked on the right, its title
// bar yellow on blue; a left click on the demo window's title picks it and fills the dialog with one group per
// property category; a click on the group "Label" opens it, laid out from its first frame, and text typed into the line
// of the property Label, then Enter, changes the title on screen. The window is 1024 x 768, so virtual units are
// pixels, and the program centres it on the test display, away from the screen's origin. Every wait polls with a
// generous limit; none asserts on time.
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

constexpr std::chrono::seconds PROPERTY_EDITOR_TIME_LIMIT{300};

// The dialog: 250 wide, docked on the right, 20 units clear of the top; its title bar 20 high, blue (0, 0, 128)
// shaded darker to the right, with "Property Editor" centred in yellow. The points checked on the bar are
// clear of the text.
constexpr VirtualPoint EDITOR_TITLE_BAR_LEFT{790.0f, 30.0f};
constexpr VirtualPoint EDITOR_TITLE_BAR_RIGHT{1010.0f, 30.0f};
constexpr VirtualPoint LEFT_OF_THE_EDITOR{760.0f, 30.0f};
constexpr VirtualPoint EDITOR_TITLE_TEXT_FROM{850.0f, 22.0f};
constexpr VirtualPoint EDITOR_TITLE_TEXT_TO{950.0f, 38.0f};
// The groups' title buttons stack below the picked widget's name and type, 14 high and 100 wide from the
// dialog's left edge; this column runs through them. A label's categories in byte order: Anim2D, Catch
// Events, Core, Data Source, Debugging, Drawing, Effects, Expressions, Fire Events, Geometry, Label, ...
constexpr float EDITOR_GROUP_COLUMN_X = 790.0f;
constexpr size_t LABEL_GROUP_INDEX = 10;
// The lines below an open group's button, 12 high each in property-name order; the group Label of a label
// widget shows Label as its fourteenth line. The point is on the line's field, right of its text.
constexpr float EDITOR_LINE_HEIGHT = 12.0f;
constexpr int LABEL_LINE_INDEX = 13;
constexpr float EDITOR_FIELD_POINT_X = 960.0f;
// Where the pointer rests while nothing is pointed at: over the game, below the demo window.
constexpr VirtualPoint PROPERTY_EDITOR_POINTER_REST{512.0f, 600.0f};
// The demo window's title label "Demo window" (Global/UI/Demo.Layout.xml): 344 x 30 at the window's interior.
constexpr VirtualPoint DEMO_TITLE_FROM{WINDOW_INTERIOR_X, WINDOW_INTERIOR_Y};
constexpr VirtualPoint DEMO_TITLE_TO{WINDOW_INTERIOR_X + 344.0f, WINDOW_INTERIOR_Y + 30.0f};
constexpr VirtualPoint DEMO_TITLE_CENTRE{WINDOW_INTERIOR_X + 172.0f, WINDOW_INTERIOR_Y + 15.0f};

bool IsTitleBarBlue(const Color& color)
{
    return color.r < 20 && color.g < 20 && color.b > 60 && color.b < 160;
}

bool IsTitleYellow(const Color& color)
{
    return color.r > 200 && color.g > 200 && color.b < 80;
}

// The groups' title buttons, orange shaded by their tint gradient.
bool IsGroupButtonOrange(const Color& color)
{
    return color.r > 120 && color.g > 40 && color.g < 0.7 * color.r && color.b < 40;
}

// The fields of the lines, framed in green, and where they stand: right of the lines' names, which take 150
// units from the dialog's left edge; the picked widget's name and type stand in the band under the title bar.
bool IsFieldGreen(const Color& color)
{
    return color.g > 150 && color.r < 80 && color.b < 80;
}
constexpr float EDITOR_LEFT_X = 774.0f;
constexpr float EDITOR_RIGHT_X = 1022.0f;
constexpr float EDITOR_FIELDS_FROM_X = EDITOR_LEFT_X + 150.0f;
constexpr VirtualPoint EDITOR_NAME_BAND_FROM{EDITOR_LEFT_X, 42.0f};
constexpr VirtualPoint EDITOR_NAME_BAND_TO{EDITOR_RIGHT_X, 62.0f};

// A hovered field's border.
bool IsFieldFocusWhite(const Color& color)
{
    return color.r > 200 && color.g > 200 && color.b > 200;
}

bool IsEditorDocked(const ProgramWindow& window)
{
    return IsTitleBarBlue(ColorAt(window, EDITOR_TITLE_BAR_LEFT)) &&
           IsTitleBarBlue(ColorAt(window, EDITOR_TITLE_BAR_RIGHT));
}

// The runs of orange rows in the groups' column, from the title bar down.
std::vector<RowRun> FindGroupButtons(const ProgramWindow& window)
{
    return FindRowRuns(window, PixelX(window, {EDITOR_GROUP_COLUMN_X, 0.0f}), PixelY(window, {0.0f, 40.0f}),
                       window.GetHeight(), IsGroupButtonOrange);
}

bool AnyEditorPixelIn(const ProgramWindow& window, const VirtualPoint& from, const VirtualPoint& to,
                      bool (*test)(const Color&))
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

std::vector<Color> ReadDemoTitle(const ProgramWindow& window)
{
    std::vector<Color> pixels;
    for (int y = PixelY(window, DEMO_TITLE_FROM); y <= PixelY(window, DEMO_TITLE_TO); ++y) {
        for (int x = PixelX(window, DEMO_TITLE_FROM); x <= PixelX(window, DEMO_TITLE_TO); ++x) {
            pixels.push_back(window.At(x, y));
        }
    }
    return pixels;
}

int CountChangedPixels(const std::vector<Color>& before, const std::vector<Color>& now)
{
    int changed = 0;
    for (size_t i = 0; i < before.size() && i < now.size(); ++i) {
        changed += IsNear(before[i], now[i]) ? 0 : 1;
    }
    return changed;
}

} // namespace

TEST(PropertyEditorInTheProgram, OpensOnCtrlF5PicksTheDemoTitleAndSetsTheTextTypedIntoItsLabelLine)
{
    TemporaryFolder folder;
    PrepareProgramFolder(folder, {"UIB.CreateWidgetFromDefinition DemoWindow", "UIB.PushWindow DemoWindow"});
    ProgramWindow window;
    ASSERT_TRUE(window.IsOpen()) << "needs a display; make test runs the tests under Xvfb";
    ProgramRunner runner(QUILLON_PROGRAM_PATH, folder.GetPath());

    const WindowScenarioResult result = PlayWindowScenario(
        runner, {"-userBaseDir", folder.GetPath("user-data"), "-windowed", "1024"}, PROPERTY_EDITOR_TIME_LIMIT, window,
        [&](bool&) {
            ASSERT_TRUE(window.WaitFor([](const ProgramWindow& w) {
                return w.GetWidth() > 0 && ButtonsShow(w, BUTTON_IDLE, BUTTON_IDLE);
            })) << "the demo window: "
                << DescribeButtons(window);
            int screenX = 0;
            int screenY = 0;
            window.GetScreenPosition(screenX, screenY);
            EXPECT_GT(screenX, 0) << "the window's left edge on the screen";
            EXPECT_GT(screenY, 0) << "the window's top edge on the screen";
            window.MovePointerTo(PixelX(window, PROPERTY_EDITOR_POINTER_REST),
                                 PixelY(window, PROPERTY_EDITOR_POINTER_REST));
            EXPECT_FALSE(IsEditorDocked(window)) << "no dialog before Ctrl+F5";

            window.SetKey(XK_Control_L, true);
            window.PressKey(XK_F5);
            window.SetKey(XK_Control_L, false);
            ASSERT_TRUE(window.WaitFor(IsEditorDocked))
                << "the dialog's title bar on the right: " << Describe(window, EDITOR_TITLE_BAR_LEFT) << ", "
                << Describe(window, EDITOR_TITLE_BAR_RIGHT);
            EXPECT_TRUE(AnyEditorPixelIn(window, EDITOR_TITLE_TEXT_FROM, EDITOR_TITLE_TEXT_TO, IsTitleYellow))
                << "the title's yellow text";
            EXPECT_FALSE(IsTitleBarBlue(ColorAt(window, LEFT_OF_THE_EDITOR)))
                << "the dialog ends 250 units from the right edge: " << Describe(window, LEFT_OF_THE_EDITOR);
            EXPECT_TRUE(FindGroupButtons(window).empty()) << "no group before a pick";

            window.MovePointerTo(PixelX(window, DEMO_TITLE_CENTRE), PixelY(window, DEMO_TITLE_CENTRE));
            window.WaitForDrawnFrames(2);
            window.Click();
            ASSERT_TRUE(window.WaitFor([](const ProgramWindow& w) {
                return FindGroupButtons(w).size() > LABEL_GROUP_INDEX;
            })) << "the picked title's groups, "
                << FindGroupButtons(window).size() << " of them";
            const RowRun labelGroup = FindGroupButtons(window)[LABEL_GROUP_INDEX];
            const int firstLineTop = labelGroup.last + 1;
            const int labelLineY =
                firstLineTop + PixelY(window, {0.0f, EDITOR_LINE_HEIGHT * (LABEL_LINE_INDEX + 0.5f)});
            const int fieldX = PixelX(window, {EDITOR_FIELD_POINT_X, 0.0f});

            // The groups start rolled up: a click on the button opens the group below it, laid out from the
            // first frame that shows its lines: no group above the name, each field right of its line's name.
            window.MovePointerTo(PixelX(window, {EDITOR_GROUP_COLUMN_X, 0.0f}),
                                 (labelGroup.first + labelGroup.last) / 2);
            window.WaitForDrawnFrames(2);
            window.Click();
            const PixelBox linesArea{PixelX(window, {EDITOR_LEFT_X, 0.0f}), labelGroup.last + 1,
                                     PixelX(window, {EDITOR_RIGHT_X, 0.0f}), window.GetHeight() - 1};
            PixelBox fields{};
            ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                fields = FindMarkedBox(w, linesArea, IsFieldGreen);
                return fields.GetWidth() > 0;
            })) << "the group's lines";
            EXPECT_GE(fields.minX, PixelX(window, {EDITOR_FIELDS_FROM_X, 0.0f})) << "fields " << Describe(fields);
            EXPECT_EQ(CountMarkedPixels(window, PixelBoxOf(window, EDITOR_NAME_BAND_FROM, EDITOR_NAME_BAND_TO),
                                        IsGroupButtonOrange),
                      0)
                << "a group over the picked widget's name";
            window.WaitForDrawnFrames(2);
            // The field under the pointer takes the keys; its border turns white while it has the focus.
            window.MovePointerTo(fieldX, labelLineY);
            ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                for (int y = labelLineY - PixelY(w, {0.0f, EDITOR_LINE_HEIGHT}); y <= labelLineY; ++y) {
                    if (IsFieldFocusWhite(w.At(fieldX, y))) {
                        return true;
                    }
                }
                return false;
            })) << "the Label line's field under the pointer, at row "
                << labelLineY;

            const std::vector<Color> titleBefore = ReadDemoTitle(window);
            window.PressKey(XK_x);
            window.PressKey(XK_y);
            window.PressKey(XK_Return);
            EXPECT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                return CountChangedPixels(titleBefore, ReadDemoTitle(w)) > 20;
            })) << "the title changed by the text entered, "
                << CountChangedPixels(titleBefore, ReadDemoTitle(window)) << " pixels changed";
        });

    ASSERT_TRUE(result.hasPlayed) << result.run.standardError;
    ASSERT_TRUE(result.run.hasExited) << result.run.standardError;
    EXPECT_EQ(result.run.exitStatus, 0) << result.run.standardError;
    EXPECT_EQ(ReadFile(folder.GetPath("user-data/application.log.txt")).find("PropertyDialogStyle"), std::string::npos)
        << "the dialog's style is in the default theme";
}
