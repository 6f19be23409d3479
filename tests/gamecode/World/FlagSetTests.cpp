/*
 * Checks FlagSet, a set of named flags that matches names in any case but keeps the spelling it
 * first got, and ParseFlagRequirements, which turns a comma-separated list into must-have and
 * must-not-have checks. Each test builds a fresh set, feeds it lists through ApplyFlagList or
 * single names through RemoveFlag, and reads it back through ToText, HasFlag or MeetsRequirements.
 */
#include "gamecode/World/FlagSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Flags are listed in the order of their hashed names: a 97, b 98, c 99, x 120, y 121, aa 3104.
struct FlagListCase
{
    std::vector<std::string> lists; // applied in turn
    // The set's ToText after every list has run: names in hash order, joined by commas without
    // spaces.
    std::string expected;
};

} // namespace

TEST(FlagSet, AppliesFlagListsPieceByPiece)
{
    // Each leading mark flips the piece between adding and removing, so for {"x", "!!!x"} three
    // flips end on removing. For {"dead", "!DEAD", "DEAD"} the removal matches in any case, so the
    // next addition sets a new spelling.
    const FlagListCase cases[] = {
        {{"a, !b, c"}, "a,c"},
        {{"b", "a, !b, c"}, "a,c"},
        {{"x,,y"}, "x,y"},
        {{"b,a,aa"}, "a,b,aa"},
        {{"  A  "}, "A"},
        // Each leading "!" turns adding into removing and back.
        {{"x", "!x"}, ""},
        {{"!!x"}, "x"},
        {{"x", "!!!x"}, ""},
        {{"!", "!!", ""}, ""},
        // The spelling of the first addition stays.
        {{"Dead", "DEAD"}, "Dead"},
        {{"dead", "!DEAD", "DEAD"}, "DEAD"},
    };
    for (const FlagListCase& c : cases) {
        FlagSet flags;
        for (const std::string& list : c.lists) {
            flags.ApplyFlagList(list);
        }
        // The last list labels a failure with the case that produced it.
        EXPECT_EQ(flags.ToText(), c.expected) << c.lists.back();
    }
}

TEST(FlagSet, RemovingANegatedFlagAddsIt)
{
    FlagSet flags;
    // RemoveFlag reads leading marks the same way: one mark turns the removal into adding Key, and
    // two turn it back into removing. Removing an absent name leaves the set unchanged.
    flags.RemoveFlag("!Key");
    EXPECT_EQ(flags.ToText(), "Key");
    flags.RemoveFlag("!!Key");
    EXPECT_EQ(flags.ToText(), "");
    flags.RemoveFlag("Missing");
    EXPECT_EQ(flags.ToText(), "");
}

TEST(FlagSet, AnswersWhetherAFlagIsPresentOrWithAnExclamationMarkAbsent)
{
    FlagSet flags;
    flags.ApplyFlagList(" A , Key");
    struct Case
    {
        const char* text;
        bool expected;
    };
    // A leading mark inverts the answer, so "!b" holds because b is absent. This set holds no
    // empty name, so "" is false and "!" is true.
    const Case cases[] = {
        {"a", true}, {"KEY", true}, {"b", false}, {"!a", false}, {"!b", true}, {"", false}, {"!", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(flags.HasFlag(c.text), c.expected) << c.text;
    }
}

TEST(ParseFlagRequirements, SkipsEmptyPiecesAndReadsExclamationMarksAsMustNotHave)
{
    // Of the four comma pieces, the blank one is dropped. A lone "!" still gives a must-not-have
    // requirement on the empty name, which leaves three requirements.
    std::vector<FlagRequirement> requirements = ParseFlagRequirements(" Key , ,!Dead,!");

    ASSERT_EQ(requirements.size(), 3u);
    EXPECT_TRUE(requirements[0].mustHave);
    EXPECT_EQ(requirements[0].flag.GetText(), "Key");
    EXPECT_FALSE(requirements[1].mustHave);
    EXPECT_EQ(requirements[1].flag.GetText(), "Dead");
    EXPECT_FALSE(requirements[2].mustHave);
    EXPECT_EQ(requirements[2].flag.GetText(), "");
}

TEST(FlagSet, MeetsRequirementsOnlyWhenEveryOneHolds)
{
    struct Case
    {
        const char* flags;
        const char* requirements;
        bool expected;
    };
    // An empty requirement list is met even by an empty set, and names match in any case ("Heavy"
    // meets "heavy").
    const Case cases[] = {
        {"", "", true},
        {"", "!Dead", true},
        {"Dead", "!Dead", false},
        {"key", "Key, !Dead", true},
        {"key,dead", "Key, !Dead", false},
        {"", "Key", false},
        // "!" alone asks that the empty name be absent, which always holds.
        {"", "!", true},
        {"Heavy", "heavy", true},
    };
    for (const Case& c : cases) {
        FlagSet flags;
        flags.ApplyFlagList(c.flags);
        EXPECT_EQ(flags.MeetsRequirements(ParseFlagRequirements(c.requirements)), c.expected)
            << c.flags << " against " << c.requirements;
    }
}
