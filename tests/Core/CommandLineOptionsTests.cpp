/*
 * Checks how CommandLineOptions splits a command line into name and value pairs at dashes that lie
 * outside double quotes. It also checks looking up names in any letter case, the 2047-character
 * cut on names and values, and the process-wide functions that answer from
 * ParseCommandLineOptions. OptionsOf flattens the parsed options in order, so the tests also check
 * order and repeated names.
 */
#include "Core/CommandLineOptions.h"

#include <gtest/gtest.h>

namespace {
// Parses into a fresh object each time, so no case sees another case's options.
std::vector<std::pair<std::string, std::string>> OptionsOf(const std::string& commandLine)
{
    CommandLineOptions options;
    options.Parse(commandLine);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const CommandLineOption& option : options.GetOptions()) {
        pairs.emplace_back(option.name, option.value);
    }
    return pairs;
}
} // namespace

TEST(CommandLineOptions, SplitsOptionsAtDashesOutsideQuotes)
{
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    struct Case
    {
        const char* commandLine;
        Pairs options;
    };
    // The first character of each option is taken as its dash and skipped, even when it is not a
    // dash ("fullscreen" gives "ullscreen"). An unquoted dash starts a new option, even inside a
    // path or a number. Quotes keep dashes in, and an unclosed quote runs to the end. Blanks and
    // tabs around names and values are trimmed, and a text that is empty or only blanks gives no
    // options.
    const Case cases[] = {
        {"-windowed 800 600 -developer", {{"windowed", "800 600"}, {"developer", ""}}},
        {"-userBaseDir \"C:/My-Games/Data\"", {{"userBaseDir", "C:/My-Games/Data"}}},
        // Unquoted, the dash ends the value and starts another option.
        {"-userBaseDir C:/My-Games/Data", {{"userBaseDir", "C:/My"}, {"Games/Data", ""}}},
        // The first character of a name is skipped whatever it is.
        {"fullscreen", {{"ullscreen", ""}}},
        // A negative number must be quoted.
        {"-offset -5", {{"offset", ""}, {"5", ""}}},
        {"-offset \"-5\"", {{"offset", "-5"}}},
        {"-a 1 -a 2", {{"a", "1"}, {"a", "2"}}},
        {"-name\"quoted value\"", {{"name", "quoted value"}}},
        {"-open \"unterminated - text", {{"open", "unterminated - text"}}},
        {"  \t-a   b   \t", {{"a", "b"}}},
        {"-", {{"", ""}}},
        {"", {}},
        {" \t  ", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OptionsOf(c.commandLine), c.options) << '"' << c.commandLine << '"';
    }
}

// Lookup ignores letter case, and a repeated name answers with its first value ("linux"). A
// missing option and an option without a value both give "".
TEST(CommandLineOptions, FindsNamesIgnoringCaseAndGivesTheFirstValue)
{
    CommandLineOptions options;
    options.Parse("-fullscreen -simulatePlatform linux -SIMULATEPLATFORM mac");
    EXPECT_TRUE(options.HasOption("FULLSCREEN"));
    EXPECT_EQ(options.GetOptionValue("fullscreen"), "");
    EXPECT_EQ(options.GetOptionValue("simulateplatform"), "linux");
    EXPECT_FALSE(options.HasOption("developer"));
    EXPECT_EQ(options.GetOptionValue("developer"), "");
    EXPECT_EQ(options.GetCommandLineText(), "-fullscreen -simulatePlatform linux -SIMULATEPLATFORM mac");
}

// A 3000-character name and value are each cut to 2047 characters. The rest is dropped instead of
// starting another option, so "-next" is still the second option.
TEST(CommandLineOptions, CutsNamesAndValuesTo2047Characters)
{
    std::string longName(3000, 'n');
    std::string longValue(3000, 'v');
    auto pairs = OptionsOf("-" + longName + " " + longValue + " -next");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].first, std::string(2047, 'n'));
    EXPECT_EQ(pairs[0].second, std::string(2047, 'v'));
    EXPECT_EQ(pairs[1].first, "next");
}

// The free functions answer from the options given to ParseCommandLineOptions, again ignoring
// case.
TEST(CommandLineOptions, TheProcessWideRecordAnswersAfterParsing)
{
    ParseCommandLineOptions("-windowed \"1024 768\" -developer");
    EXPECT_TRUE(HasCommandLineOption("Developer"));
    EXPECT_EQ(GetCommandLineOptionValue("WINDOWED"), "1024 768");
    EXPECT_EQ(GetCommandLineOptionValue("userBaseDir"), "");
}
