/*
 * Checks the registry that each ContextManagedResource type keeps for itself, mapping names to
 * instances. Names are found in any letter case, with or without one leading "global:" prefix,
 * which SplitGlobalResourcePrefix removes. A second registration under an existing name is ignored
 * and reported on the console. Unregistering needs both the name and the very same pointer.
 * ScopedRegistration undoes each registration at the end of its scope, so tests in one process see
 * only their own names.
 */
#include "Core/ContextManagedResource.h"

#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

struct TestEffect : ContextManagedResource<TestEffect>
{
    // The type name that the duplicate-name error prints.
    static constexpr const char* RESOURCE_TYPE_NAME = "EffectDefinition";
};

struct TestSpline : ContextManagedResource<TestSpline>
{
    static constexpr const char* RESOURCE_TYPE_NAME = "SplineDefinition2D";
};

// Takes its resource out again, so tests that run in one process do not see each other's names.
template <typename T> class ScopedRegistration
{
public:
    // Registers on construction and unregisters the same name and pointer when destroyed.
    ScopedRegistration(const std::string& name, T* resource) : m_name(name), m_resource(resource)
    {
        T::RegisterResource(name, resource);
    }
    ~ScopedRegistration() { T::UnregisterResource(m_name, m_resource); }

private:
    std::string m_name;
    T* m_resource;
};

} // namespace

// The prefix counts only at the very start, in any case, and rest is written only when it is
// found. So "global" and "xglobal:Fire" leave "unchanged", and "Global:" gives an empty rest.
TEST(SplitGlobalResourcePrefix, CutsThePrefixInAnyLetterCase)
{
    struct Case
    {
        const char* name;
        bool hasPrefix;
        const char* rest;
    };
    const Case cases[] = {
        {"global:Fire", true, "Fire"},  {"GLOBAL:fire", true, "fire"}, {"Global:", true, ""},
        {"global", false, "unchanged"}, {"Fire", false, "unchanged"},  {"xglobal:Fire", false, "unchanged"},
        {"", false, "unchanged"},
    };
    for (const Case& c : cases) {
        std::string rest = "unchanged";
        EXPECT_EQ(SplitGlobalResourcePrefix(c.name, rest), c.hasPrefix) << c.name;
        EXPECT_EQ(rest, c.rest) << c.name;
    }
}

// Only one prefix is removed: "global:" alone looks for the empty name, "global:global:Fire" looks
// for "global:Fire", and "local:" is not a prefix.
TEST(ContextManagedResource, FindsANameInAnyCaseWithOrWithoutTheGlobalPrefix)
{
    TestEffect fire;
    ScopedRegistration<TestEffect> registration("Fire", &fire);
    for (const char* name : {"Fire", "FIRE", "global:Fire", "GLOBAL:fire"}) {
        EXPECT_EQ(TestEffect::FindResource(name), &fire) << name;
    }
    for (const char* name : {"Fir", "global:", "local:Fire", "global:global:Fire"}) {
        EXPECT_EQ(TestEffect::FindResource(name), nullptr) << name;
    }
}

// "global:Smoke" and "smoke" name the same resource, so the second registration is ignored and the
// count stays 1. The red error line prints the name as it was passed, "smoke".
TEST(ContextManagedResource, DuplicateNameKeepsTheFirstAndReportsTheNameAsPassed)
{
    ConsoleCapture console;
    testing::internal::CaptureStderr(); // the system message's box, as text
    TestEffect first;
    TestEffect second;
    ScopedRegistration<TestEffect> registration("global:Smoke", &first);
    TestEffect::RegisterResource("smoke", &second);
    std::string boxText = testing::internal::GetCapturedStderr();

    EXPECT_EQ(TestEffect::FindResource("Smoke"), &first);
    EXPECT_EQ(TestEffect::GetResourceCount(), 1);
    const std::string text = "Error: Duplicate resource name smoke of type EffectDefinition in context\n";
    // At least three captured lines are needed before indexing them: the error, the system message
    // header, and the text with its source location.
    ASSERT_GE(console.lines.size(), 3u);
    EXPECT_EQ(console.lines[0].text, text);
    EXPECT_TRUE(console.lines[0].hasColor);
    EXPECT_EQ(console.lines[0].color.r, 255);
    EXPECT_EQ(console.lines[0].color.g, 0);
    EXPECT_EQ(console.lines[1].text, "SYSTEM MESSAGE:  Error registering Resource\n");
    // rfind at position 0 checks that the third line starts with the indented error text followed
    // by the location.
    EXPECT_EQ(console.lines[2].text.rfind("  " + text + "\n\n[Line ", 0), 0u) << console.lines[2].text;
    EXPECT_NE(console.lines[2].text.find(" in ContextManagedResource]"), std::string::npos);
    EXPECT_NE(boxText.find("Error registering Resource"), std::string::npos);
}

// The same name in two resource types causes no error, and each type finds its own instance.
TEST(ContextManagedResource, EveryTypeHasItsOwnRegistry)
{
    ConsoleCapture console;
    TestEffect effect;
    TestSpline spline;
    ScopedRegistration<TestEffect> effectRegistration("Fire", &effect);
    ScopedRegistration<TestSpline> splineRegistration("Fire", &spline);
    EXPECT_TRUE(console.lines.empty());
    EXPECT_EQ(TestEffect::FindResource("fire"), &effect);
    EXPECT_EQ(TestSpline::FindResource("fire"), &spline);
}

TEST(ContextManagedResource, GlobalPrefixAloneIsTheEmptyName)
{
    TestSpline nameless;
    ScopedRegistration<TestSpline> registration("global:", &nameless);
    EXPECT_EQ(TestSpline::FindResource(""), &nameless);
    EXPECT_EQ(TestSpline::FindResource("GLOBAL:"), &nameless);
}

// Unregistering returns false for a different pointer or for another name, and the resource stays.
// With the right pointer, any case and prefix removes it, and a second attempt returns false.
TEST(ContextManagedResource, UnregisterTakesOutOnlyThatVeryResource)
{
    TestEffect registered;
    TestEffect other;
    TestEffect::RegisterResource("Spark", &registered);
    EXPECT_FALSE(TestEffect::UnregisterResource("Spark", &other));
    EXPECT_FALSE(TestEffect::UnregisterResource("Sparks", &registered));
    EXPECT_EQ(TestEffect::FindResource("spark"), &registered);

    EXPECT_TRUE(TestEffect::UnregisterResource("global:SPARK", &registered));
    EXPECT_EQ(TestEffect::FindResource("Spark"), nullptr);
    EXPECT_FALSE(TestEffect::UnregisterResource("Spark", &registered));
}

// The base class's Reload reports that nothing was reloaded.
TEST(ContextManagedResource, BaseReloadReadsNothing)
{
    TestEffect effect;
    EXPECT_FALSE(effect.Reload());
}
