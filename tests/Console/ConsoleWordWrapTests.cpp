#include "Console/ConsoleWordWrap.h"

#include <gtest/gtest.h>

namespace {

// A font whose every character is 10 pixels wide.
float MeasureTenPixelsPerCharacter(const std::string& text)
{
    return 10.0f * static_cast<float>(text.size());
}

} // namespace

TEST(WrapConsoleText, BreaksAtTheLastBlankBeforeTheLimitAndNeverInsideAWord)
{
    struct Case
    {
        const char* text;
        float limit;
        const char* expected;
    };
    const Case cases[] = {
        // "aaaa bbbb c" reaches 110 pixels at the first 'c': the blank before it breaks.
        {"aaaa bbbb cccc dddd", 100.0f, "aaaa bbbb\ncccc dddd"},
        // Exactly at the limit counts as reaching it.
        {"aaaa bbbbb", 100.0f, "aaaa\nbbbbb"},
        {"aaaa bbbb", 100.0f, "aaaa bbbb"},
        // A word wider than the window stays whole, on a line of its own.
        {"aaaaaaaaaaaaaaa b", 100.0f, "aaaaaaaaaaaaaaa\nb"},
        {"aaaaaaaaaaaaaaaaaaaaaaaaa", 100.0f, "aaaaaaaaaaaaaaaaaaaaaaaaa"},
        // A newline already in the text starts the measuring afresh.
        {"aaaa\nbbbb cccc", 100.0f, "aaaa\nbbbb cccc"},
        {"aa bb cc dd ee", 60.0f, "aa bb\ncc dd\nee"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        WrapConsoleText(text, c.limit, MeasureTenPixelsPerCharacter);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}
