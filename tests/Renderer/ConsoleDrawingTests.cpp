// The console drawn on the 640 x 480 window with a solid "MainFont" (every byte a block half a height wide,
// so 9 pixels a character at the console's height of 18): the expanded log with its newest lines on the
// bottom rows, recent lines over the game on their shadows, the command line with its cursor, the completion
// list, and word wrap at the window's width. The command-line box runs from y 456 to 478; above it the log
// has 25 rows of 18 pixels, the newest on the row from 432 to 450.
#include "Console/VornCommandConsoleBasic.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/VornCore.h"
#include "ImageStudio/VornImageStudioBasic_LibPNG.h"

#include "TextOnWindowFixture.h"

#include "support/ManualTimeSystem.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Black at alpha 200 over the window's background.
const Rgba CONSOLE_FILL{2, 4, 6};
const Rgba MAGENTA_LINE{255, 0, 255};
const Rgba GREEN_LINE{0, 255, 0};

class ConsoleOnWindow : public TextOnWindow
{
protected:
    void SetUp() override
    {
        TextOnWindow::SetUp();
        if (IsSkipped()) {
            return;
        }
        m_core.GetProperties().Set("WritePlainTextLog", false);
        m_core.GetProperties().Set("WriteHTMLLog", false);
        AddSolidFont("MainFont");
        m_console = std::make_unique<VornCommandConsoleBasic>();
        m_console->SetFont("MainFont", 18, false, false);
        m_console->Startup();
    }
    void TearDown() override
    {
        if (m_console) {
            m_console->Shutdown();
            m_console.reset();
        }
        TextOnWindow::TearDown();
    }

    // Two lines after the start-up line, then a frame's drawing.
    void PrintTwoLinesAndDraw(bool isExpanded)
    {
        m_console->Printf(&MAGENTA_LINE, "abab\n");
        m_console->Printf(&GREEN_LINE, "bbbb\n");
        m_console->BeginFrame();
        m_console->SetCommandLineMode(true, isExpanded);
        m_console->EndFrame();
        ReadPixels();
    }

    std::vector<std::string> GetStoredTextsFrom(int firstIndex) const
    {
        std::vector<std::string> texts;
        for (int index = firstIndex; index < m_console->GetTotalLineCount(); ++index) {
            texts.push_back(m_console->GetStoredLine(index)->m_line.GetText());
        }
        return texts;
    }

    VornCore m_core{std::make_unique<ManualTimeSystem>()};
    std::unique_ptr<VornCommandConsoleBasic> m_console;
};

} // namespace

TEST_F(ConsoleOnWindow, ExpandedLogShowsTheNewestLinesOnTheBottomRows)
{
    PrintTwoLinesAndDraw(true);
    ExpectPixel(20, 441, GREEN_LINE, "newest line, bottom row");
    ExpectPixel(37, 441, GREEN_LINE, "newest line's last column");
    ExpectPixel(38, 441, CONSOLE_FILL, "after the newest line");
    ExpectPixel(20, 423, MAGENTA_LINE, "the line before");
    ExpectPixel(20, 405, Rgba(192, 192, 192), "the start-up line, in the default colour");
    ExpectPixel(20, 387, CONSOLE_FILL, "the empty first line");
    ExpectPixel(300, 100, CONSOLE_FILL, "empty rows above the oldest line");
    // The command line: "> " in yellow, the cursor after it.
    ExpectPixel(10, 465, Rgba::YELLOW, "prompt");
    ExpectPixel(20, 465, Rgba::WHITE, "cursor");
    ExpectPixel(300, 465, CONSOLE_FILL, "command line box");
}

// Over the game: no background, each line on a black shadow one pixel right and down.
TEST_F(ConsoleOnWindow, RecentLinesOverTheGameStandOnTheirShadows)
{
    m_core.GetProperties().Set("ConsoleLineDisplaySeconds", 10.0);
    PrintTwoLinesAndDraw(false);
    ExpectPixel(20, 441, GREEN_LINE, "newest line");
    ExpectPixel(38, 441, Rgba::BLACK, "its shadow on the right");
    ExpectPixel(20, 450, Rgba::BLACK, "its shadow below");
    ExpectPixel(20, 423, MAGENTA_LINE, "the line before");
    ExpectPixel(300, 100, BACKGROUND, "no background");

    m_console->SetCommandLineMode(false, false);
    m_renderer.Clear(BACKGROUND);
    m_console->EndFrame();
    ReadPixels();
    ExpectPixel(20, 441, BACKGROUND, "command line closed: nothing");
    ExpectPixel(10, 465, BACKGROUND, "command line closed: no box");
}

// "e" and TAB: the line holds "Echo", the first of the three candidates, with the particle pool's
// "Effects.DumpParticles" (linked into this program with the particle tests) below it and "Exec" lowest. Rows
// of 18 above the command line from y 436 up, the header above them; each starts after the prompt's 18 pixels.
TEST_F(ConsoleOnWindow, CompletionListShowsTheCandidatesUnderTheirHeader)
{
    m_console->SetCommandLineMode(true, false);
    m_console->HandleInputEvent(INPUT_EVENT_CHAR, 'e');
    m_console->HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_TAB);
    ConsoleCommandLineView view = m_console->BuildCommandLineView(18);
    ASSERT_EQ(view.completions.size(), 3u);
    ASSERT_EQ(view.completions[1].typedPart + view.completions[1].rest, "Effects.DumpParticles");
    ASSERT_EQ(view.displayText, "> Echo");
    m_console->EndFrame();
    ReadPixels();

    const Rgba otherDescription{160, 160, 255};
    ExpectPixel(22, 445, Rgba::YELLOW, "Exec's typed part");
    ExpectPixel(40, 445, Rgba::WHITE, "Exec's rest");
    ExpectPixel(60, 445, Rgba(5, 10, 15), "list fill before Exec's description"); // black at 128
    ExpectPixel(80, 445, otherDescription, "Exec's description");
    ExpectPixel(22, 427, Rgba::YELLOW, "Effects.DumpParticles's typed part");
    ExpectPixel(22, 409, Rgba::YELLOW, "Echo's typed part");
    ExpectPixel(40, 409, Rgba::YELLOW, "Echo's rest, the current candidate");
    ExpectPixel(80, 409, Rgba::WHITE, "Echo's description");
    ExpectPixel(22, 391, Rgba::GREEN, "header");
    ExpectPixel(40, 465, Rgba::YELLOW, "the completed line");
}

// 30 words of nine 9-pixel characters: six words and their blanks (531 pixels) fit in 95% of the window's
// 640 pixels, seven do not. A text of 200 characters or fewer is never wrapped.
TEST_F(ConsoleOnWindow, WrapsLongTextsAtBlanksToTheWindowsWidth)
{
    const std::string word = "bbbbbbbbb";
    std::string sixWords = word;
    for (int i = 1; i < 6; ++i) {
        sixWords += " " + word;
    }
    const std::string thirtyWords = sixWords + " " + sixWords + " " + sixWords + " " + sixWords + " " + sixWords;
    const std::string fifteenWords = sixWords + " " + sixWords + " " + word + " " + word + " " + word;
    ASSERT_EQ(thirtyWords.size(), 299u);
    m_console->BeginFrame();
    const int first = m_console->GetTotalLineCount();
    m_console->Printf("%s", thirtyWords.c_str());
    m_console->Printf("%s", fifteenWords.c_str());
    m_console->BeginFrame();
    EXPECT_EQ(GetStoredTextsFrom(first),
              (std::vector<std::string>{sixWords, sixWords, sixWords, sixWords, sixWords, fifteenWords}));
}

// A console asks for "MainFont" at 18 when it is made; SetFont replaces that descriptor by one that looks its
// font up then.
TEST_F(ConsoleOnWindow, SetFontReplacesTheDescriptor)
{
    VornCommandConsoleBasic console;
    ASSERT_NE(console.GetFont(), nullptr);
    EXPECT_EQ(console.GetFont()->GetName(), "MainFont");
    EXPECT_EQ(console.GetFont()->GetHeight(), 18);
    EXPECT_EQ(console.GetFont()->GetFont(), m_renderer.FindFont("MainFont")); // registered by SetUp

    m_renderer.AddFontToRegistry("Later", std::make_unique<BitmapFont>());
    FontDescriptor* descriptor = console.SetFont("Later", 12, true, false);
    EXPECT_EQ(console.GetFont(), descriptor);
    EXPECT_EQ(descriptor->GetFont(), m_renderer.FindFont("Later"));
    EXPECT_TRUE(descriptor->IsBold());
}

// With the shipped main font and its real glyph sheet: the newest line's ink fills the start of the bottom
// row up to the line's width and no further, and the empty rows above stay bare.
TEST_F(ConsoleOnWindow, ShowsItsLinesInTheShippedMainFont)
{
    m_renderer.textureForEveryTexture = TestRenderer::NO_TEXTURE;
    VornImageStudioBasic_LibPNG imageLoader;
    BitmapFont* font = LoadShippedMainFont(m_renderer);
    ASSERT_NE(font, nullptr);
    m_console->SetFont("MainFont", 18, false, false);
    PrintTwoLinesAndDraw(true);

    const int lineEnd = 2 + static_cast<int>(std::ceil(CalcTextExtents("bbbb", *font, 18.0f).x));
    int greenInk = 0;
    int strayInk = 0;
    auto countInk = [&](int top) {
        for (int y = top; y < top + 18; ++y) {
            for (int x = 0; x < 640; ++x) {
                const Rgba pixel = PixelAt(x, y);
                const bool isInk = !IsColorNear(pixel, CONSOLE_FILL, 2);
                if (top == 432 && x < lineEnd) {
                    greenInk += isInk && pixel.g > 100 && pixel.r < 50;
                } else {
                    strayInk += isInk;
                }
            }
        }
    };
    countInk(432); // the newest line's row
    countInk(378); // the empty first line's row
    EXPECT_GT(greenInk, 40);
    EXPECT_EQ(strayInk, 0);
}
