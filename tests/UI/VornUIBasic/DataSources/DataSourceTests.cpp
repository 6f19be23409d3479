// Data sources are found through the installed look-up hook first, then in the registry, by name without
// regard to case; the base data source answers no read; statistics have names; "effect" paths give data
// sources over an effect's animatables.
#include "UI/VornUIBasic/DataSources/DataSource.h"

#include "Core/Text/StringUtilities.h"
#include "Motion/Effects/EffectDefinition.h"
#include "Motion/Effects/ProgramDefinition.h"
#include "UI/VornUIBasic/DataSources/AnimatableDataSource.h"
#include "UI/VornUIBasic/DataSources/HistoricData.h"
#include "UI/VornUIBasic/UITestSupport.h"

#include "support/ConsoleCapture.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

namespace {

// The only source the hook below ever returns.
DataSource g_fromHook;

DataSource* FindOnlyScore(const std::string& name)
{
    // An exact, case-sensitive comparison: the hook knows "Score" only.
    return name == "Score" ? &g_fromHook : nullptr;
}

} // namespace

TEST(FindDataSourceByName, AsksTheHookFirstThenTheRegistry)
{
    // Nothing is registered yet and no hook is installed.
    EXPECT_EQ(FindDataSourceByName("Score"), nullptr);
    RegisteredDataSource score("score");
    RegisteredDataSource health("Health");
    // Registry look-up ignores case, so "SCORE" finds the source registered as "score".
    EXPECT_EQ(FindDataSourceByName("SCORE"), &score.source);

    UIContext::Get().SetDataSourceLookupHook(&FindOnlyScore);
    // The hook's answer is taken even though the registry also holds a matching "score".
    EXPECT_EQ(FindDataSourceByName("Score"), &g_fromHook);
    // The hook returns nullptr for "health", so the registry is searched next.
    EXPECT_EQ(FindDataSourceByName("health"), &health.source);
    EXPECT_EQ(FindDataSourceByName("Mana"), nullptr);
    // The hook is removed so later tests see only the registry.
    UIContext::Get().SetDataSourceLookupHook(nullptr);
}

TEST(DataSource, TheBaseAnswersNoReadAndLeavesTheValueAlone)
{
    DataSource source;
    // -1 is the base's value count before anything sets it.
    EXPECT_EQ(source.m_valueCount, -1);
    EXPECT_FALSE(source.m_ownedByHolder);
    std::string text = "kept";
    float real = 1.5f;
    int integer = 7;
    bool truth = true;
    TableHeader* header = nullptr;
    DataSource* other = &source;
    // Every GetValue form fails and leaves its argument untouched, including the pointer forms.
    EXPECT_FALSE(source.GetValue(text, EMPTY_EXPRESSION));
    EXPECT_FALSE(source.GetValue(real, EMPTY_EXPRESSION));
    EXPECT_FALSE(source.GetValue(integer, EMPTY_EXPRESSION));
    EXPECT_FALSE(source.GetValue(truth, EMPTY_EXPRESSION));
    EXPECT_FALSE(source.GetValue(header, EMPTY_EXPRESSION));
    EXPECT_FALSE(source.GetValue(other, EMPTY_EXPRESSION));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(real, 1.5f);
    EXPECT_EQ(integer, 7);
    EXPECT_TRUE(truth);
    EXPECT_EQ(other, &source);
}

TEST(DataSource, TheBaseAnswersNoStatisticsRead)
{
    DataSource source;
    int count = 3;
    BaseHistoricData* ring = nullptr;
    float real = 1.5f;
    int integer = 7;
    std::string text = "kept";
    EXPECT_FALSE(source.GetValueCount(DATA_STATISTIC_CURRENT, &count));
    EXPECT_FALSE(source.GetHistoricData(0, &ring, DATA_STATISTIC_CURRENT, 0));
    EXPECT_FALSE(source.GetValueAsFloat(0, &real, DATA_STATISTIC_MAX, 0));
    EXPECT_FALSE(source.GetValueAsInt(0, &integer, DATA_STATISTIC_MIN, 0));
    EXPECT_FALSE(source.GetValueAsString(0, &text, DATA_STATISTIC_CURRENT, 0));
    // The base's source name is the empty string.
    EXPECT_EQ(source.GetSourceName(0, DATA_STATISTIC_CURRENT, 0), "");
    EXPECT_EQ(count, 3);
    EXPECT_EQ(ring, nullptr);
    EXPECT_EQ(real, 1.5f);
    EXPECT_EQ(integer, 7);
    EXPECT_EQ(text, "kept");
}

TEST(DataSource, ReadsItsNameFromTheElement)
{
    DataSource source;
    source.ReadName(ParseXML("<Column Name=\"Score\"/>"));
    EXPECT_EQ(source.m_name, "Score");
    // An element with no Name attribute resets the name to empty rather than keeping "Score".
    source.ReadName(ParseXML("<Column/>"));
    EXPECT_EQ(source.m_name, "");
}

TEST(DataSourceStatistic, NamesAndCodesGoBothWays)
{
    struct Case
    {
        int code;
        const char* name;
    };
    // Codes 0 to 11 in order, each with one canonical name.
    const Case cases[] = {{0, "Min"},   {1, "Low"},  {2, "Average"}, {3, "Current"}, {4, "High"},  {5, "Max"},
                          {6, "XName"}, {7, "XMin"}, {8, "XMax"},    {9, "YName"},   {10, "YMin"}, {11, "YMax"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(GetStatisticName(c.code), c.name);
        EXPECT_EQ(GetStatisticFromName(c.name), c.code) << c.name;
        // Name look-up ignores case.
        EXPECT_EQ(GetStatisticFromName(ToUpperCase(c.name)), c.code) << c.name;
    }
    for (int code : {-1, 12, 1000}) {
        // Any code outside 0 to 11 gets "Invalid".
        EXPECT_STREQ(GetStatisticName(code), "Invalid") << code;
    }
    for (const char* name : {"Avg", "avg", "AVG"}) {
        // "Avg" is an extra name for Average in any case.
        EXPECT_EQ(GetStatisticFromName(name), DATA_STATISTIC_AVERAGE) << name;
    }
    for (const char* name : {"", "Invalid", "Mean", "Current ", "Maximum"}) {
        // Unknown names, a trailing space, and even "Invalid" itself give -1.
        EXPECT_EQ(GetStatisticFromName(name), -1) << name;
    }
}

namespace {

// One loaded effect, "Smoke", with an alpha in its program and a component "Sparks"; unloaded at the end.
class EffectPathDataSources : public testing::Test
{
protected:
    void SetUp() override
    {
        // The program holds only an alpha, so "tint" has to be created on demand.
        XMLNode root = ParseXML("<EffectDefinition name=\"Smoke\"><EffectProgram><Alpha value=\"0.5\"/>"
                                "</EffectProgram><ComponentDefinition name=\"Sparks\"><Commands/>"
                                "</ComponentDefinition></EffectDefinition>");
        // Loading must succeed here, or every test of the fixture stops before its body.
        ASSERT_TRUE(EffectDefinition::LoadEffectDefinition(root, VornPath(PATH_KIND_DATA, "Global/Effects/Smoke.xml")));
        m_smoke = EffectDefinition::FindResource("Smoke");
        ASSERT_NE(m_smoke, nullptr);
    }
    // Unloading keeps "Smoke" out of other tests' look-ups.
    void TearDown() override { EffectDefinition::UnloadEffectDefinitions(); }

    // Captures console output during each test.
    ConsoleCapture m_console;
    EffectDefinition* m_smoke = nullptr;
};

} // namespace

TEST_F(EffectPathDataSources, APrefixBeginningWithEffectReachesTheEffectsAnimatable)
{
    struct Case
    {
        const char* path;
        bool found;
    };
    // The prefix before the colon is matched case-insensitively on its first six letters; a
    // leading space, a path with no prefix, an empty path after the colon or an unknown effect
    // finds nothing.
    const Case cases[] = {
        {"effect:Smoke.program.alpha", true},
        {"EFFECT:Smoke.Program.Alpha", true},
        // A prefix that merely begins with the six letters counts too.
        {"effects:Smoke.program.alpha", true},
        {"EffectPath:smoke.program.alpha", true},
        {"table:Smoke.program.alpha", false},
        {"effec:Smoke.program.alpha", false},
        {" effect:Smoke.program.alpha", false},
        {"Smoke.program.alpha", false},
        {"", false},
        {"effect:", false},
        {"effect:Nobody.program.alpha", false},
        // Only a path that asks for creation makes a missing member.
        {"effect:Smoke.program.tint", false},
    };
    for (const Case& c : cases) {
        // false asks for no creation, so only existing members are found.
        std::unique_ptr<DataSource> source(CreateDataSourceFromPath(c.path, false));
        ASSERT_EQ(source != nullptr, c.found) << c.path;
        if (source) {
            auto* animatable = dynamic_cast<AnimatableDataSource*>(source.get());
            ASSERT_NE(animatable, nullptr) << c.path;
            // The source wraps the effect program's own alpha object.
            EXPECT_EQ(animatable->m_animatable, m_smoke->m_program.m_alpha.get()) << c.path;
        }
    }
}

TEST_F(EffectPathDataSources, CreationMakesTheMissingMemberAndTheSourceBelongsToItsHolder)
{
    // true creates the program's tint, which the effect's XML does not define.
    std::unique_ptr<DataSource> source(CreateDataSourceFromPath("effect:Smoke.program.tint", true));
    ASSERT_NE(source, nullptr);
    auto& animatable = dynamic_cast<AnimatableDataSource&>(*source);
    EXPECT_EQ(animatable.m_animatable, m_smoke->m_program.m_tint.get());
    EXPECT_EQ(source->m_name, "Tint");
    EXPECT_EQ(source->m_valueCount, 1);
    // Unlike the base's default of false, the created source belongs to its holder.
    EXPECT_TRUE(source->m_ownedByHolder);
}

TEST_F(EffectPathDataSources, AnAnimatableSourceCountsMinCurrentAndMaxButAnswersNoValue)
{
    AnimatableDataSource source(m_smoke->m_program.m_alpha.get());
    // Every statistic is checked, one by one.
    for (int statistic = 0; statistic < NUM_DATA_STATISTICS; ++statistic) {
        const auto code = static_cast<DataSourceStatistic>(statistic);
        const bool counted = code == DATA_STATISTIC_MIN || code == DATA_STATISTIC_CURRENT || code == DATA_STATISTIC_MAX;
        int count = -1;
        EXPECT_EQ(source.GetValueCount(code, &count), counted) << statistic;
        // The count is written even when the answer is false: 1 for Min, Current and Max, and 0
        // otherwise, replacing the -1.
        EXPECT_EQ(count, counted ? 1 : 0) << statistic;
        float real = 4.0f;
        std::string text = "kept";
        // An animatable source answers no value reads in any statistic.
        EXPECT_FALSE(source.GetValueAsFloat(0, &real, code, 0)) << statistic;
        EXPECT_FALSE(source.GetValueAsString(0, &text, code, 0)) << statistic;
        EXPECT_EQ(real, 4.0f);
        EXPECT_EQ(text, "kept");
    }
}

TEST(AnimatableDataSource, ANullAnimatableFailsItsCheck)
{
    // The constructor's check on a null animatable throws; its caption names the constructor, and
    // its message ends with the failed condition.
    VornException failure = CatchVornFailure([] { AnimatableDataSource source(nullptr); });
    EXPECT_EQ(failure.m_caption, "AnimatableDataSource::AnimatableDataSource");
    EXPECT_EQ(failure.m_message, "NULL animatable passed into constructor." + ConditionLine("animatable"));
}

TEST(FindDataSourceByName, WithNoRegistrationsAndNoHookEveryNameIsUnknown)
{
    for (const char* name : {"", "Score", "effect:Smoke.program.alpha"}) {
        // Without a hook or registrations, even an effect path given as a name is not resolved.
        EXPECT_EQ(FindDataSourceByName(name), nullptr) << name;
    }
}
