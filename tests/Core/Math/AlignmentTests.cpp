/*
 * Tests parsing and naming of horizontal, vertical and two-dimensional alignments and of text draw
 * modes. Each Parse function matches its keywords in any letter case but is otherwise exact. An
 * unknown keyword gives the INVALID value for alignments and TEXT_DRAW_SHRINK for draw modes. The
 * name functions print INVALID for the invalid value and UNKNOWN for values outside their tables.
 */
#include "Core/Math/Alignment.h"

#include <gtest/gtest.h>

TEST(ParseHorizontalAlignment, MatchesKeywordsInAnyCase)
{
    struct Case
    {
        const char* keyword;
        HorizontalAlignment value;
    };
    // Only exact keywords count. A synonym, a leading space, the empty string or a vertical
    // keyword all give HALIGN_INVALID.
    const Case cases[] = {{"left", HALIGN_LEFT},   {"LEFT", HALIGN_LEFT},           {"Center", HALIGN_CENTER},
                          {"right", HALIGN_RIGHT}, {"UnAligned", HALIGN_UNALIGNED}, {"middle", HALIGN_INVALID},
                          {"", HALIGN_INVALID},    {" left", HALIGN_INVALID},       {"top", HALIGN_INVALID}};
    for (const Case& c : cases) {
        EXPECT_EQ(ParseHorizontalAlignment(c.keyword), c.value) << '"' << c.keyword << '"';
    }
}

TEST(ParseVerticalAlignment, MatchesKeywordsInAnyCase)
{
    struct Case
    {
        const char* keyword;
        VerticalAlignment value;
    };
    // A horizontal keyword such as 'left' is refused by the vertical parser.
    const Case cases[] = {{"top", VALIGN_TOP},
                          {"CENTER", VALIGN_CENTER},
                          {"Bottom", VALIGN_BOTTOM},
                          {"unaligned", VALIGN_UNALIGNED},
                          {"left", VALIGN_INVALID}};
    for (const Case& c : cases) {
        EXPECT_EQ(ParseVerticalAlignment(c.keyword), c.value) << '"' << c.keyword << '"';
    }
}

TEST(Alignment2D, ReadsEveryKeywordAndWritesItsName)
{
    struct Case
    {
        const char* keyword;
        int value;
        const char* name;
    };
    // Values run 0 to 7 clockwise from the top-left corner, then 8 for centre and 9 for unaligned.
    // Each one parses from both its lowercase keyword and its mixed-case name.
    const Case cases[] = {{"topleft", 0, "TopLeft"},         {"topcenter", 1, "TopCenter"},
                          {"topright", 2, "TopRight"},       {"centerright", 3, "CenterRight"},
                          {"bottomright", 4, "BottomRight"}, {"bottomcenter", 5, "BottomCenter"},
                          {"bottomleft", 6, "BottomLeft"},   {"centerleft", 7, "CenterLeft"},
                          {"center", 8, "Center"},           {"unaligned", 9, "Unaligned"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ParseAlignment2D(c.keyword), c.value) << c.keyword;
        EXPECT_EQ(ParseAlignment2D(c.name), c.value) << c.name;
        // The printed name is the mixed-case form, so a name that is written can be read back.
        EXPECT_STREQ(GetAlignment2DName(static_cast<Alignment2D>(c.value)), c.name);
    }
    EXPECT_EQ(ParseAlignment2D("CENTERLEFT"), ALIGN2D_CENTER_LEFT);
    EXPECT_EQ(ParseAlignment2D("middle"), ALIGN2D_INVALID);
}

TEST(AlignmentNames, InvalidForMinusOneAndUnknownOutsideTheTable)
{
    EXPECT_STREQ(GetHorizontalAlignmentName(HALIGN_INVALID), "INVALID");
    // 4 lies outside the horizontal table, and -2 lies outside the vertical one, below its invalid
    // value.
    EXPECT_STREQ(GetHorizontalAlignmentName(static_cast<HorizontalAlignment>(4)), "UNKNOWN");
    EXPECT_STREQ(GetHorizontalAlignmentName(HALIGN_RIGHT), "Right");
    EXPECT_STREQ(GetVerticalAlignmentName(VALIGN_INVALID), "INVALID");
    EXPECT_STREQ(GetVerticalAlignmentName(static_cast<VerticalAlignment>(-2)), "UNKNOWN");
    EXPECT_STREQ(GetVerticalAlignmentName(VALIGN_BOTTOM), "Bottom");
    // An unknown keyword parses to ALIGN2D_INVALID, which prints 'INVALID', while 10, past
    // unaligned, prints 'UNKNOWN'.
    EXPECT_STREQ(GetAlignment2DName(ParseAlignment2D("middle")), "INVALID");
    EXPECT_STREQ(GetAlignment2DName(static_cast<Alignment2D>(10)), "UNKNOWN");
}

TEST(TextDrawMode, NamesAndKeywordsWithShrinkForUnknownKeywords)
{
    EXPECT_STREQ(GetTextDrawModeName(TEXT_DRAW_SHRINK), "Shrink");
    EXPECT_STREQ(GetTextDrawModeName(TEXT_DRAW_CLIP), "Clip");
    EXPECT_STREQ(GetTextDrawModeName(TEXT_DRAW_OVERRUN), "Overrun");
    EXPECT_STREQ(GetTextDrawModeName(static_cast<TextDrawMode>(-1)), "UNKNOWN");
    EXPECT_STREQ(GetTextDrawModeName(static_cast<TextDrawMode>(3)), "UNKNOWN");

    EXPECT_EQ(ParseTextDrawMode("overrun"), TEXT_DRAW_OVERRUN);
    EXPECT_EQ(ParseTextDrawMode("CLIP"), TEXT_DRAW_CLIP);
    EXPECT_EQ(ParseTextDrawMode("Shrink"), TEXT_DRAW_SHRINK);
    // An unknown keyword does not fail; it falls back to TEXT_DRAW_SHRINK.
    EXPECT_EQ(ParseTextDrawMode("squash"), TEXT_DRAW_SHRINK);
}
