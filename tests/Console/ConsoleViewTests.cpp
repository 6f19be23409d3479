// What the console draws, as the drawing reads it: the log's rows, their places and colours, and the command
// line with its cursor and completion list. The window is 800 x 600 pixels and the font 20 pixels high, so the
// command line's box runs from y = 574 to 598 and the log has 574 / 20 = 28 rows above it.
#include "ConsoleFixture.h"

#include "Core/Interfaces/ConsoleOutput.h"

namespace {

// Every row is this many pixels high, so each row's top is its row number times 20.
constexpr int FONT_HEIGHT = 20;

class ConsoleView : public ConsoleTest
{
protected:
    // A log holding Clear's empty line (index 0) and then the given lines.
    void StoreLines(const std::vector<std::string>& texts)
    {
        m_console->Clear();
        for (const std::string& text : texts) {
            ConsolePrintf("%s\n", text.c_str());
        }
        // Moves the queued lines into the log, so BuildLogView sees them.
        m_console->BeginFrame();
    }

    ConsoleLogView LogView() const { return m_console->BuildLogView(FONT_HEIGHT); }
    ConsoleCommandLineView CommandLineView() const { return m_console->BuildCommandLineView(FONT_HEIGHT); }

    // Returns the first row whose text is exactly the given one, or null when there is none. The
    // pointer points into the view and is valid only while that view exists.
    static const ConsoleLogRow* FindRow(const ConsoleLogView& view, const std::string& text)
    {
        for (const ConsoleLogRow& row : view.rows) {
            if (row.text == text) {
                return &row;
            }
        }
        return nullptr;
    }
};

} // namespace

// In the expanded log (second flag true), 4 stored lines fill the bottom 4 of 28 rows. Their tops
// are (24 + i) × 20, that is 480, 500, 520 and 540, each 20 high. Row boxes run from x = 2 to 802,
// while the command-line box stops at 798.
TEST_F(ConsoleView, TheNewestLinesSitOnTheBottomRowsOfTheExpandedLog)
{
    m_console->SetCommandLineMode(true, true);
    StoreLines({"a", "b", "c"});
    ConsoleLogView view = LogView();
    ASSERT_TRUE(view.isDrawn);
    EXPECT_TRUE(view.hasBackground);
    EXPECT_EQ(view.backgroundBox, AABB2(0.0f, 0.0f, 800.0f, 574.0f));
    EXPECT_EQ(ColorText(view.backgroundColor), "0,0,0,200");
    ASSERT_EQ(view.rows.size(), 4u);
    const char* const texts[] = {"", "a", "b", "c"};
    for (int i = 0; i < 4; ++i) {
        float top = static_cast<float>((24 + i) * FONT_HEIGHT);
        EXPECT_EQ(view.rows[i].lineIndex, i);
        EXPECT_EQ(view.rows[i].text, texts[i]);
        EXPECT_EQ(view.rows[i].box, AABB2(2.0f, top, 802.0f, top + 20.0f)) << i;
        EXPECT_EQ(ColorText(view.rows[i].color), "192,192,192,255");
        EXPECT_FALSE(view.rows[i].hasShadow);
    }
    EXPECT_EQ(m_console->GetCommandLineBox(FONT_HEIGHT), AABB2(2.0f, 574.0f, 798.0f, 598.0f));
}

// Clear's empty line plus 40 lines makes 41. The 28 rows show indices 13 to 40, with the top row
// at y = 0.
TEST_F(ConsoleView, ScrollingBackMovesOlderLinesToTheBottomRow)
{
    m_console->SetCommandLineMode(true, true);
    std::vector<std::string> texts;
    for (int i = 1; i <= 40; ++i) {
        texts.push_back("line " + std::to_string(i));
    }
    StoreLines(texts);
    ConsoleLogView view = LogView();
    ASSERT_EQ(view.rows.size(), 28u);
    EXPECT_EQ(view.rows.front().text, "line 13");
    EXPECT_EQ(view.rows.front().box.minY, 0.0f);
    EXPECT_EQ(view.rows.back().text, "line 40");

    for (int i = 0; i < 5; ++i) {
        Press(KEY_PRIOR);
    }
    view = LogView();
    ASSERT_EQ(view.rows.size(), 28u);
    EXPECT_EQ(view.rows.back().text, "line 35");
    EXPECT_EQ(view.rows.back().box.minY, 540.0f);

    // Further back than the stored lines: the oldest stays on the bottom row.
    Send(INPUT_EVENT_MOUSEWHEELUP, 100);
    view = LogView();
    ASSERT_EQ(view.rows.size(), 1u);
    EXPECT_EQ(view.rows[0].lineIndex, 0);
    EXPECT_EQ(view.rows[0].box.minY, 540.0f);
}

// With a 10-second display time, lines stay over the game and fade in their last third, after
// about 6.67 s. At 115, "eleven" is 11 s old and gone. "nine" is 9 s old, with 1 of 3.33 s left,
// so alpha is 255 × 0.3 = 76. "five" is 5 s old and fully opaque.
TEST_F(ConsoleView, RecentLinesFadeOutOverTheGameInTheirLastThirdOfTheDisplayTime)
{
    m_coreProperties.Set("ConsoleLineDisplaySeconds", 10.0);
    m_console->SetCommandLineMode(true, false);
    const std::pair<double, const char*> printed[] = {{104.0, "eleven"}, {106.0, "nine"}, {110.0, "five"}};
    for (const auto& [time, text] : printed) {
        m_timeSystem.AdvanceTo(time);
        ConsolePrintf("%s\n", text);
    }
    m_console->BeginFrame();
    m_timeSystem.AdvanceTo(115.0);

    ConsoleLogView view = LogView();
    ASSERT_TRUE(view.isDrawn);
    // When the log is not expanded it has no background, so each row gets a black shadow with the
    // row's alpha, shifted 1 pixel right and down.
    EXPECT_FALSE(view.hasBackground);
    ASSERT_EQ(view.rows.size(), 2u);
    EXPECT_EQ(view.rows[0].text, "nine");
    EXPECT_EQ(ColorText(view.rows[0].color), "192,192,192,76"); // 255 x 0.3
    EXPECT_TRUE(view.rows[0].hasShadow);
    EXPECT_EQ(ColorText(view.rows[0].shadowColor), "0,0,0,76");
    EXPECT_EQ(view.rows[0].box, AABB2(2.0f, 520.0f, 802.0f, 540.0f));
    EXPECT_EQ(view.rows[0].shadowBox, AABB2(3.0f, 521.0f, 803.0f, 541.0f));
    EXPECT_EQ(view.rows[1].text, "five");
    EXPECT_EQ(ColorText(view.rows[1].color), "192,192,192,255");
    EXPECT_EQ(ColorText(view.rows[1].shadowColor), "0,0,0,255");

    // The log is not drawn with the command line off, nor with a display time of 0.
    m_console->SetCommandLineMode(false, false);
    EXPECT_FALSE(LogView().isDrawn);
    m_coreProperties.Set("ConsoleLineDisplaySeconds", 0.0);
    m_console->SetCommandLineMode(true, false);
    EXPECT_FALSE(LogView().isDrawn);
}

// Find matches without regard to case ("APPLE" finds "Apple pie"), and the echoed "> Find APPLE"
// line matches too. At 120.25 matching rows are white and at 120.75 magenta; other rows keep the
// default colour.
TEST_F(ConsoleView, LinesHoldingTheFindTextBlinkWhiteAndMagentaInTheExpandedLog)
{
    m_console->SetCommandLineMode(true, true);
    StoreLines({"Apple pie", "banana"});
    Enter("Find APPLE");
    m_console->BeginFrame();

    m_timeSystem.m_now = 120.25;
    ConsoleLogView view = LogView();
    ASSERT_NE(FindRow(view, "Apple pie"), nullptr);
    EXPECT_EQ(ColorText(FindRow(view, "Apple pie")->color), "255,255,255,255");
    EXPECT_EQ(ColorText(FindRow(view, "> Find APPLE")->color), "255,255,255,255");
    EXPECT_EQ(ColorText(FindRow(view, "banana")->color), "192,192,192,255");

    m_timeSystem.m_now = 120.75;
    view = LogView();
    EXPECT_EQ(ColorText(FindRow(view, "Apple pie")->color), "255,0,255,255");
    EXPECT_EQ(ColorText(FindRow(view, "banana")->color), "192,192,192,255");
}

// Nothing is drawn until the command line is switched on.
TEST_F(ConsoleView, TheCommandLineShowsThePromptTheLineAndABlinkingCursor)
{
    EXPECT_FALSE(CommandLineView().isDrawn);
    m_console->SetCommandLineMode(true, false);
    Type("Echo hi");
    // Three Left presses put the cursor after "Echo" (4). cursorIndex counts the two-character ">
    // " prompt as well, giving 6.
    for (int i = 0; i < 3; ++i) {
        Press(KEY_LEFT);
    }
    m_timeSystem.m_now = 10.1;
    ConsoleCommandLineView view = CommandLineView();
    ASSERT_TRUE(view.isDrawn);
    EXPECT_EQ(view.box, AABB2(2.0f, 574.0f, 798.0f, 598.0f));
    EXPECT_EQ(ColorText(view.fillColor), "0,0,0,200");
    EXPECT_EQ(ColorText(view.outlineColor), "150,0,0,255");
    EXPECT_EQ(view.textBox, AABB2(2.0f, 574.0f, 800.0f, 594.0f));
    EXPECT_EQ(view.displayText, "> Echo hi");
    EXPECT_EQ(ColorText(view.textColor), "255,255,0,255");
    EXPECT_EQ(view.cursorIndex, 6u);
    EXPECT_TRUE(view.isCursorShown);
    EXPECT_FALSE(view.isCyclingCompletions);

    // The cursor that showed at 10.1 is hidden at 10.45.
    m_timeSystem.m_now = 10.45;
    EXPECT_FALSE(CommandLineView().isCursorShown);

    // Without an application the command line is not drawn, and its box is an empty AABB2.
    m_application.reset();
    EXPECT_FALSE(CommandLineView().isDrawn);
    EXPECT_EQ(m_console->GetCommandLineBox(FONT_HEIGHT), AABB2());
}

// Tab completes "al" to the first of the two matching commands. The typed part takes the command's
// own letter case, "Al", and typedPartEnd 4 counts "> Al".
TEST_F(ConsoleView, SeveralCompletionsAreListedUnderAHeaderWithTheCurrentOneHighlighted)
{
    m_console->SetCommandLineMode(true, false);
    Type("al");
    Press(KEY_TAB);
    ConsoleCommandLineView view = CommandLineView();
    EXPECT_TRUE(view.isCyclingCompletions);
    EXPECT_EQ(view.displayText, "> Alias");
    EXPECT_EQ(view.typedPartEnd, 4u);
    EXPECT_EQ(view.completionHeader, "Found 2 possible TAB-completion matches for \"Al\"...");
    ASSERT_EQ(view.completions.size(), 2u);

    const ConsoleCompletionRow& current = view.completions[0];
    EXPECT_EQ(current.typedPart, "Al");
    EXPECT_EQ(current.rest, "ias");
    EXPECT_EQ(current.description,
              "Define a command alias.  Usage: Alias $aliasname <stuff that the alias represents>");
    EXPECT_TRUE(current.isCurrent);
    // The current row has a yellow rest and a white description. Other rows have a white rest, a
    // light blue description, and a blue fill behind the typed part.
    EXPECT_EQ(ColorText(current.restColor), "255,255,0,255");
    EXPECT_EQ(ColorText(current.descriptionColor), "255,255,255,255");

    const ConsoleCompletionRow& other = view.completions[1];
    EXPECT_EQ(other.typedPart, "Al");
    EXPECT_EQ(other.rest, "iases");
    EXPECT_FALSE(other.isCurrent);
    EXPECT_EQ(ColorText(other.restColor), "255,255,255,255");
    EXPECT_EQ(ColorText(other.descriptionColor), "160,160,255,255");
    EXPECT_EQ(ColorText(other.typedPartFillColor), "0,0,150,255");
}

// One match is listed without pressing Tab. It has no header, it is not marked current, and its
// description is white.
TEST_F(ConsoleView, ASingleCompletionHasNoHeaderAndAWhiteDescription)
{
    m_console->SetCommandLineMode(true, false);
    Type("ech");
    ConsoleCommandLineView view = CommandLineView();
    EXPECT_EQ(view.completionHeader, "");
    ASSERT_EQ(view.completions.size(), 1u);
    EXPECT_EQ(view.completions[0].typedPart, "Ech");
    EXPECT_EQ(view.completions[0].rest, "o");
    EXPECT_EQ(view.completions[0].description, "Print argument string to console");
    EXPECT_FALSE(view.completions[0].isCurrent);
    EXPECT_EQ(ColorText(view.completions[0].descriptionColor), "255,255,255,255");
}
