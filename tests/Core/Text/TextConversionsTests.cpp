/*
 * Checks that ParseBool accepts exactly "True", "true" and "1", and that the bool, int and float
 * writers give fixed texts, floats with six decimals.
 */
#include "Core/Text/TextConversions.h"

#include <gtest/gtest.h>

#include <string>

TEST(ParseBool, AcceptsOnlyTheThreeSpellingsOfTrue)
{
    struct Case
    {
        const char* text;
        bool expected;
    };
    // Matching is exact: other capitalisations, other numbers and any surrounding blank all give
    // false.
    const Case cases[] = {
        {"True", true}, {"true", true}, {"1", true},   {"TRUE", false},  {"yes", false},
        {"2", false},   {"", false},    {" 1", false}, {"true ", false}, {"False", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseBool(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(TextConversions, WriteBoolsIntsAndSixDecimalFloats)
{
    EXPECT_EQ(BoolToString(true), "true");
    EXPECT_EQ(BoolToString(false), "false");
    EXPECT_EQ(IntToString(-42), "-42");
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(FloatToString(1.0f), "1.000000");
    EXPECT_EQ(FloatToString(-0.25f), "-0.250000");
    EXPECT_EQ(FloatToString(1.0000001f), "1.000000"); // beyond the sixth decimal the texts agree
}
