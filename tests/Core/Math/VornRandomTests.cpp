// The engine's pseudo-random generator and the integers below a bound drawn from it, on each of their
// three ways of drawing.
#include "Core/Diagnostics/VornException.h"
#include "Core/Math/VornRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

TEST(VornRand, GivesFifteenBitResultsOfTheClassicGenerator)
{
    // Worked by hand from state = state * 214013 + 2531011, result = (state >> 16) & 0x7FFF.
    VornSrand(1);
    EXPECT_EQ(VornRand(), 41);
    EXPECT_EQ(VornRand(), 18467);
    EXPECT_EQ(VornRand(), 6334);
    VornSrand(0);
    EXPECT_EQ(VornRand(), 38);
}

TEST(GetRandomIntBelow, StaysInRangeOnEveryBranch)
{
    VornSrand(12345);
    for (int n : {1, 2, 1000, 1001, 5000, 10000000, 10000001, 2147483647}) {
        for (int i = 0; i < 2000; ++i) {
            int value = GetRandomIntBelow(n);
            ASSERT_GE(value, 0) << "n " << n;
            ASSERT_LT(value, n) << "n " << n;
        }
    }
}

TEST(GetRandomIntBelow, FollowsTheDrawsOfEachBranch)
{
    VornSrand(1); // draws 41, 18467, 6334, ...
    EXPECT_EQ(GetRandomIntBelow(1000), 41);
    VornSrand(1);
    EXPECT_EQ(GetRandomIntBelow(5000), static_cast<int>(((41u << 15) | 18467u) % 5000u));
    VornSrand(1);
    float fraction = static_cast<float>(((41u << 15) | 18467u) * (1.0 / 1073741824.0));
    EXPECT_EQ(GetRandomIntBelow(20000000), static_cast<int>(fraction * 20000000.0f));
}

TEST(GetRandomIntBelow, ThirdBranchStaysBelowTheBoundWhenTheFractionRoundsToOne)
{
    // Seed 22276269 draws 32767 and then 32749: r = 2^30 - 19, and r / 2^30 rounds to 1.0f.
    VornSrand(22276269);
    EXPECT_EQ(GetRandomIntBelow(20000000), 19999999);
}

TEST(GetRandomIntBelow, SpreadsOverTheWholeRange)
{
    VornSrand(7);
    std::set<int> seen;
    int lowest = 5000, highest = -1;
    for (int i = 0; i < 20000; ++i) {
        int value = GetRandomIntBelow(5000);
        seen.insert(value);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 10);
    EXPECT_GT(highest, 4990);
    EXPECT_GT(seen.size(), 4000u);
}

TEST(GetRandomIntBelow, RejectsBoundsBelowOne)
{
    EXPECT_THROW(GetRandomIntBelow(0), VornException);
    EXPECT_THROW(GetRandomIntBelow(-5), VornException);
}
