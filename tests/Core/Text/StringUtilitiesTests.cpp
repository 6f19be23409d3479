/*
 * Checks the text helpers by their exact outputs: Stringf's output cap and its overwriting form,
 * whitespace trimming, substrings trimmed at both ends, splitting on a delimiter or on periods
 * into a vector of fixed size, and case changes and comparison that touch only ASCII letters. Each
 * test stands alone and shares no state with the others.
 */
#include "Core/Text/StringUtilities.h"

#include <gtest/gtest.h>

TEST(Stringf, CutsOutputAfter2047Characters)
{
    std::string long3000(3000, 'x');
    // A 3000-character argument comes back as exactly 2047 characters, so anything formatted
    // through Stringf beyond that length is cut.
    EXPECT_EQ(Stringf("%s", long3000.c_str()), std::string(2047, 'x'));

    std::string out = "previous";
    // The form that writes into a string replaces its earlier content ("previous") instead of
    // appending to it.
    Stringf(out, "%s-%d", "id", 7);
    EXPECT_EQ(out, "id-7");
}

TEST(TrimWhitespace, RemovesLeadingAndTrailingWhiteSpaceOnly)
{
    EXPECT_EQ(TrimWhitespace("  a b \t"), "a b");
    EXPECT_EQ(TrimWhitespace("   "), "");
    EXPECT_EQ(TrimWhitespace(""), "");
    EXPECT_EQ(TrimWhitespace("\r\n\v\fx\f"), "x");
}

TEST(GetTrimmedSubstring, SkipsBlanksAtStartAndMovesEndBackOverBlanks)
{
    const std::string text = "ab  cdef  ";
    struct Case
    {
        size_t start;
        int length;
        const char* expected;
    };
    const Case cases[] = {
        {2, 5, "cde"},       // begins at index 4 after the blanks, ends at 2 + 5 - 1 = 6
        {2, 8, "cdef"},      // end index 9 moved back over two blanks
        {2, -1, "cdef  "},   // the rest, trailing blanks kept
        {2, 0, ""},          // length 0
        {2, 1, ""},          // ends at index 2, before the piece's beginning
        {0, 100, "ab  cdef"} // end clamped to the last index, then moved back
    };
    for (const Case& c : cases) {
        // The sentinel shows that every case writes out, including the ones whose result is empty.
        std::string out = "unchanged?";
        GetTrimmedSubstring(c.start, text, out, c.length);
        EXPECT_EQ(out, c.expected) << "start " << c.start << " length " << c.length;
    }
    std::string out = "x";
    // An empty text with a positive length gives an empty result.
    GetTrimmedSubstring(0, "", out, 3);
    EXPECT_EQ(out, "");
}

TEST(SplitString, KeepsEmptyPiecesIncludingTheLast)
{
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(SplitString("a; b ;c", ';', true), (Pieces{"a", "b", "c"}));
    EXPECT_EQ(SplitString("a; b ;c", ';', false), (Pieces{"a", " b ", "c"}));
    EXPECT_EQ(SplitString("a,b,", ',', false), (Pieces{"a", "b", ""}));
    // A lone delimiter yields two empty pieces, while the empty text two lines down yields none at
    // all.
    EXPECT_EQ(SplitString(",", ',', false), (Pieces{"", ""}));
    EXPECT_EQ(SplitString("whole", ',', false), (Pieces{"whole"}));
    EXPECT_TRUE(SplitString("", ',', false).empty());
}

TEST(SplitAtPeriods, FillsOnlyTheExistingElements)
{
    std::vector<std::string> two(2);
    // Only as many pieces are written as the vector already holds, and the return value is the
    // number written, here 2 of the 3.
    EXPECT_EQ(SplitAtPeriods("Game.Render.Map", two), 2);
    EXPECT_EQ(two, (std::vector<std::string>{"Game", "Render"}));

    std::vector<std::string> four(4, "old");
    // With room to spare the count is 3, and the fourth element keeps its old value.
    EXPECT_EQ(SplitAtPeriods("Game.Render.Map", four), 3);
    EXPECT_EQ(four, (std::vector<std::string>{"Game", "Render", "Map", "old"}));

    EXPECT_EQ(SplitAtPeriods("", four), 0);
    // Two adjacent periods give an empty middle piece that still counts.
    EXPECT_EQ(SplitAtPeriods("a..b", four), 3);
    EXPECT_EQ(four[1], "");
}

TEST(CaseConversion, ChangesAsciiLettersOnly)
{
    // Bytes above 127 pass through both conversions unchanged.
    EXPECT_EQ(ToLowerCase("MiXeD 123 \xC9"), "mixed 123 \xC9");
    EXPECT_EQ(ToUpperCase("MiXeD 123 \xE9"), "MIXED 123 \xE9");
    EXPECT_EQ(CompareStringsCaseInsensitive("Help", "hELP"), 0);
    EXPECT_LT(CompareStringsCaseInsensitive("abc", "ABD"), 0);
    EXPECT_GT(CompareStringsCaseInsensitive("b", "A"), 0);
}
