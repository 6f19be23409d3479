/*
 * Checks that BuildCommandLineText joins an argument list into one line that
 * CommandLineOptions::Parse reads back. The first test compares the joined text with expected
 * strings. The second parses the joined text and checks each option's value.
 */
#include "Core/CommandLineOptions.h"
#include "main/ProgramEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CommandLineTextCase
{
    std::vector<std::string> arguments;
    std::string expectedText;
};

} // namespace

TEST(BuildCommandLineText, JoinsArgumentsAndQuotesThoseTheParserWouldSplit)
{
    // An empty value becomes a pair of quotes. Double quotes inside a value are dropped, and the
    // rest is quoted only if it holds a dash or a space: "/tmp/a\"b-c" becomes "/tmp/ab-c" in
    // quotes.
    const CommandLineTextCase cases[] = {
        {{}, ""},
        {{"-windowed", "800", "600", "-developer"}, "-windowed 800 600 -developer"},
        {{"-userBaseDir", "/tmp/my-games"}, "-userBaseDir \"/tmp/my-games\""},
        {{"-userBaseDir", "/tmp/My Games"}, "-userBaseDir \"/tmp/My Games\""},
        {{"-simulatePlatform", ""}, "-simulatePlatform \"\""},
        {{"-userBaseDir", "/tmp/say\"hi\""}, "-userBaseDir /tmp/sayhi"},
        {{"-userBaseDir", "/tmp/a\"b-c"}, "-userBaseDir \"/tmp/ab-c\""},
    };
    for (const CommandLineTextCase& testCase : cases) {
        EXPECT_EQ(BuildCommandLineText(testCase.arguments), testCase.expectedText);
    }
}

// What the modules read back is what the shell handed over.
TEST(BuildCommandLineText, GivesTheParserEachValueAsTyped)
{
    CommandLineOptions options;
    options.Parse(BuildCommandLineText({"-userBaseDir", "/tmp/my-games/x-y", "-windowed", "800", "600",
                                        "-simulatePlatform", "my platform", "-developer"}));

    // Four options: userBaseDir, windowed, simulatePlatform and developer.
    ASSERT_EQ(options.GetOptions().size(), 4u);
    EXPECT_EQ(options.GetOptionValue("userBaseDir"), "/tmp/my-games/x-y");
    // The words after an option, up to the next option, are read back joined by one space.
    EXPECT_EQ(options.GetOptionValue("windowed"), "800 600");
    EXPECT_EQ(options.GetOptionValue("simulatePlatform"), "my platform");
    EXPECT_TRUE(options.HasOption("developer"));
    // An option given with no words after it has an empty value.
    EXPECT_EQ(options.GetOptionValue("developer"), "");
}
