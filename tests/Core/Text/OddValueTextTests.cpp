// Malformed text reaches every value parser from data files, the console and the property editor: each
// must read it or report the failure it documents, never crash or throw anything else.
#include "Core/CommandLineOptions.h"
#include "Core/Diagnostics/VornException.h"
#include "Core/Math/StringToValue.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each text trips a parser in its own way: empty and blank texts, lone or unbalanced brackets,
// bare separators, cut-off keywords and colour prefixes, numbers beyond float range together with
// nan and inf, bytes outside ASCII, a NUL inside the text (the explicit length of 4 keeps it along
// with ",2"), and runs thousands of characters long.
std::vector<std::string> OddTexts()
{
    return {"",
            "(",
            ")",
            "((((((",
            "))))",
            "~",
            "~~~~",
            ",,,,",
            " \t,\t ",
            ":",
            "::",
            "|||",
            "\"",
            "-",
            "- - -",
            "[",
            "]",
            "Random",
            "Random~",
            "random(",
            "RANDOM~~",
            "Randomhsv:1,2,3",
            "hsv:",
            "rgb:(",
            "(hsv:)",
            "(,,,,,,,,,,,,,,,)",
            "1e999,-1e999,nan,inf",
            "\xff\xfe\x80:\x81",
            std::string("1\0,2", 4),
            std::string(5000, '9'),
            std::string(5000, '('),
            "(" + std::string(3000, ' ') + ")"};
}

// True when the parser read the text or reported a failed check; anything else escapes and fails the test.
bool ReadsOrReports(const std::function<void()>& parse)
{
    // Only VornException, the documented report, is swallowed; anything else thrown leaves the
    // lambda and gtest fails the test, so the true returned is never itself the signal.
    try {
        parse();
    } catch (const VornException&) {
    }
    return true;
}

template <typename T> void ExpectEveryOddTextHandled()
{
    for (const std::string& text : OddTexts()) {
        // A fresh value-initialised target for each text, so a partial write from one text cannot
        // affect the next.
        T value{};
        // Only the first 40 characters go into a failure message, which keeps the 5000-character
        // texts readable.
        EXPECT_TRUE(ReadsOrReports([&] { StringToValue<T>(text, value); })) << text.substr(0, 40);
    }
}

} // namespace

TEST(OddValueTexts, EveryParserReadsOrReportsThem)
{
    ExpectEveryOddTextHandled<std::string>();
    ExpectEveryOddTextHandled<int>();
    ExpectEveryOddTextHandled<bool>();
    ExpectEveryOddTextHandled<float>();
    ExpectEveryOddTextHandled<double>();
    ExpectEveryOddTextHandled<Vector2>();
    ExpectEveryOddTextHandled<IntVector2>();
    ExpectEveryOddTextHandled<IntVector3>();
    ExpectEveryOddTextHandled<Rgba>();
    ExpectEveryOddTextHandled<FloatInterval>();
    ExpectEveryOddTextHandled<Vector2Interval>();
    ExpectEveryOddTextHandled<RgbaInterval>();
    ExpectEveryOddTextHandled<HorizontalAlignment>();
    ExpectEveryOddTextHandled<VerticalAlignment>();
    ExpectEveryOddTextHandled<Alignment2D>();
    ExpectEveryOddTextHandled<TextDrawMode>();
    ExpectEveryOddTextHandled<LibMatrix::tmat4<float>>();
}

TEST(OddValueTexts, CommandLineParserTakesThemAll)
{
    for (const std::string& text : OddTexts()) {
        CommandLineOptions options;
        // Parse must take every text, and whatever options it produces must keep both name and
        // value within MAX_TEXT_LENGTH, which the 5000-character texts test.
        options.Parse(text);
        for (const CommandLineOption& option : options.GetOptions()) {
            EXPECT_LE(option.name.size(), CommandLineOptions::MAX_TEXT_LENGTH);
            EXPECT_LE(option.value.size(), CommandLineOptions::MAX_TEXT_LENGTH);
        }
    }
}
