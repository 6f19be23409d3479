/*
 * Pins the case-insensitive hash behind HashedCaseInsensitiveString and how its keys compare: by
 * hash first, then by text, ignoring letter case. CalculateHash also remembers the latest text
 * seen for each hash. It reports on the console when a different name maps to a hash already
 * taken, and GetStringForHash reads that record back. ConsoleCapture and the captured stderr keep
 * these reports off the test output.
 */
#include "Core/Properties/HashedCaseInsensitiveString.h"

#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <map>

TEST(HashedCaseInsensitiveString, HashesMatchValuesWorkedOutByHand)
{
    struct Case
    {
        const char* text;
        unsigned hash;
    };
    // The small values fit hash × 31 + lowercase byte: "ab" is 97 × 31 + 98 = 3105, and "Help" is
    // lowercased to "help" before hashing.
    const Case cases[] = {
        {"", 0u},
        {"a", 97u},
        {"ab", 3105u},
        {"Help", 3198785u},
        {"HELP", 3198785u},
        {"help", 3198785u},
        {"args", 3002589u},
        {"argList", 2074284020u}, // the 27-bit mask before multiplying lets results pass 2^31
        {"\xE9", 4294967273u},    // bytes above 0x7F count as negative
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HashedCaseInsensitiveString::CalculateHash(c.text), c.hash) << '"' << c.text << '"';
    }
}

TEST(HashedCaseInsensitiveString, KeysDifferingOnlyInCaseAreTheSameKey)
{
    HashedCaseInsensitiveString upper("HELP");
    HashedCaseInsensitiveString lower("help");
    EXPECT_FALSE(upper < lower);
    EXPECT_FALSE(lower < upper);
    EXPECT_TRUE(upper == lower);
    EXPECT_EQ(upper.GetText(), "HELP"); // the given case is kept for display

    // Keys equal apart from case are one map key, so the second store overwrites the first.
    std::map<HashedCaseInsensitiveString, int> registry;
    registry[upper] = 1;
    registry[lower] = 2;
    EXPECT_EQ(registry.size(), 1u);
}

TEST(HashedCaseInsensitiveString, OrdersByHashThenByText)
{
    HashedCaseInsensitiveString a("a");   // 97
    HashedCaseInsensitiveString ab("ab"); // 3105
    EXPECT_TRUE(a < ab);
    EXPECT_FALSE(ab < a);
}

TEST(HashedCaseInsensitiveString, ReportsCollisionsAndAnswersTheLatestText)
{
    ConsoleCapture console;
    testing::internal::CaptureStderr();

    // "az" is 97 × 31 + 122 = 3129, and "b[" below is 98 × 31 + 91 = 3129 as well.
    EXPECT_EQ(HashedCaseInsensitiveString::CalculateHash("az"), 3129u);
    EXPECT_FALSE(console.Contains("share the same hash"));
    HashedCaseInsensitiveString::CalculateHash("AZ"); // same name in another case: nothing to report
    EXPECT_FALSE(console.Contains("share the same hash"));

    EXPECT_EQ(HashedCaseInsensitiveString::CalculateHash("b["), 3129u);
    EXPECT_TRUE(console.Contains("ERROR: Strings az and b[ share the same hash: 3129"));
    std::string text;
    // The record for a hash holds the most recent differing text, which is now "b[".
    ASSERT_TRUE(HashedCaseInsensitiveString::GetStringForHash(3129u, text));
    EXPECT_EQ(text, "b[");

    console.Clear();
    HashedCaseInsensitiveString::CalculateHash("AZ");
    // The report names the latest text, "b[", not the first one, "az".
    EXPECT_TRUE(console.Contains("ERROR: Strings b[ and AZ share the same hash: 3129"));
    testing::internal::GetCapturedStderr();

    // Equal hashes with different texts stay distinct keys.
    EXPECT_FALSE(HashedCaseInsensitiveString("az") == HashedCaseInsensitiveString("b["));
}

TEST(HashedCaseInsensitiveString, ReportsHashesAbove2To31AsNegativeNumbers)
{
    ConsoleCapture console;
    testing::internal::CaptureStderr();
    EXPECT_EQ(HashedCaseInsensitiveString::CalculateHash("aaaaaz"), 2869595257u);
    EXPECT_EQ(HashedCaseInsensitiveString::CalculateHash("aaaab["), 2869595257u);
    testing::internal::GetCapturedStderr();
    // 2869595257 − 2^32 = −1425372039, because the report prints the hash as a signed 32-bit
    // number.
    EXPECT_TRUE(console.Contains("ERROR: Strings aaaaaz and aaaab[ share the same hash: -1425372039"));
}

TEST(HashedCaseInsensitiveString, UnknownHashLeavesTheOutputUnchanged)
{
    std::string text = "kept";
    // The lookup returns false and does not touch the output string.
    EXPECT_FALSE(HashedCaseInsensitiveString::GetStringForHash(0xDEADBEEFu, text));
    EXPECT_EQ(text, "kept");
}
