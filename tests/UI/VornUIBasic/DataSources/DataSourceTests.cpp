// Data sources are found through the installed look-up hook first, then in the registry, by name without
// regard to case; the base data source answers no read.
#include "UI/VornUIBasic/DataSources/DataSource.h"

#include "UI/VornUIBasic/UITestSupport.h"

#include <gtest/gtest.h>

namespace {

DataSource g_fromHook;

DataSource* FindOnlyScore(const std::string& name)
{
    return name == "Score" ? &g_fromHook : nullptr;
}

} // namespace

TEST(FindDataSourceByName, AsksTheHookFirstThenTheRegistry)
{
    EXPECT_EQ(FindDataSourceByName("Score"), nullptr);
    RegisteredDataSource score("score");
    RegisteredDataSource health("Health");
    EXPECT_EQ(FindDataSourceByName("SCORE"), &score.source);

    UIContext::Get().SetDataSourceLookupHook(&FindOnlyScore);
    EXPECT_EQ(FindDataSourceByName("Score"), &g_fromHook);
    EXPECT_EQ(FindDataSourceByName("health"), &health.source);
    EXPECT_EQ(FindDataSourceByName("Mana"), nullptr);
    UIContext::Get().SetDataSourceLookupHook(nullptr);
}

TEST(DataSource, TheBaseAnswersNoReadAndLeavesTheValueAlone)
{
    DataSource source;
    EXPECT_EQ(source.m_valueCount, -1);
    EXPECT_FALSE(source.m_ownedByHolder);
    std::string text = "kept";
    float real = 1.5f;
    int integer = 7;
    bool truth = true;
    TableHeader* header = nullptr;
    DataSource* other = &source;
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

TEST(CreateDataSourceFromPath, NoPathNamesADataSourceYet)
{
    for (const char* path : {"", "no colon", "table:Scores", "effect:Sparks.Color", "EFFECTS:Sparks.Program.Size"}) {
        EXPECT_EQ(CreateDataSourceFromPath(path, false), nullptr) << path;
        EXPECT_EQ(CreateDataSourceFromPath(path, true), nullptr) << path;
    }
}
