// Columns of an application's table: type names, look-up by name, and the getters display columns read
// rows through.
#include "UI/VornUIBasic/DataSources/ColumnData.h"

#include "UI/VornUIBasic/DataSources/TableData.h"
#include "UI/VornUIBasic/DataSources/TableTestData.h"

#include <gtest/gtest.h>

TEST(GetColumnDataTypeName, NamesEveryCodeAndCallsTheRestInvalid)
{
    // Codes 0 to 12 have names; the list samples them, and 13 and -1 fall outside.
    const struct
    {
        int code;
        const char* name;
    } cases[] = {{0, "string"},          {1, "char"},           {2, "long"},     {5, "time"},    {7, "bool"},
                 {8, "historic_string"}, {12, "historic_long"}, {13, "invalid"}, {-1, "invalid"}};
    for (const auto& entry : cases) {
        EXPECT_EQ(GetColumnDataTypeName(entry.code), entry.name) << entry.code;
    }
}

TEST(FindColumnByName, AnswersTheFirstColumnWhoseNameMatchesInAnyCase)
{
    // Both names equal "SCORE" ignoring case, so the order in m_columns decides and the first one
    // wins; a name that matches none gives nullptr.
    auto first = MakeColumn<COLUMN_DATA_TYPE_INT>("score");
    auto second = MakeColumn<COLUMN_DATA_TYPE_FLOAT>("Score");
    TableData data;
    data.m_columns = {first.get(), second.get()};
    EXPECT_EQ(FindColumnByName("SCORE", data), first.get());
    EXPECT_EQ(FindColumnByName("Speed", data), nullptr);
}

TEST(ColumnData, LongIsThirtyTwoBitsAndTimeSixtyFour)
{
    // The value type of a long column is 4 bytes and that of a time column 8.
    EXPECT_EQ(sizeof(ColumnValueType<COLUMN_DATA_TYPE_LONG>::Type), 4u);
    EXPECT_EQ(sizeof(ColumnValueType<COLUMN_DATA_TYPE_TIME>::Type), 8u);
    EXPECT_EQ(MakeColumn<COLUMN_DATA_TYPE_LONG>("Count")->m_dataType, COLUMN_DATA_TYPE_LONG);
}

TEST(ColumnData, GettersAnswerTheRowsValueInEachForm)
{
    // One row: name, score, speed, born, alive and a history ring holding 1.0 then 7.5.
    TableTestData table({{"Ann", 42, 2.5f, 5000000000LL, true, {1.0f, 7.5f}}});
    std::string text;
    float real = 0.0f;
    int integer = 0;
    const struct
    {
        BaseColumnDataSource* column;
        const char* text;
        float real;
        int integer;
    } cases[] = {{table.name.get(), "Ann", 0.0f, 0},   {table.score.get(), "42", 42.0f, 42},
                 {table.speed.get(), "2.50", 2.5f, 2}, {table.born.get(), "5000000000", 5e9f, 2147483647},
                 {table.alive.get(), "true", 1.0f, 1}, {table.history.get(), "7.50", 7.5f, 7}};
    for (const auto& entry : cases) {
        // Failures are labelled with the column's name.
        SCOPED_TRACE(entry.column->m_name);
        ASSERT_TRUE(entry.column->GetValueAsString(0, &text, DATA_STATISTIC_CURRENT, 0));
        EXPECT_EQ(text, entry.text);
        ASSERT_TRUE(entry.column->GetValueAsFloat(0, &real, DATA_STATISTIC_CURRENT, 0));
        EXPECT_FLOAT_EQ(real, entry.real);
        ASSERT_TRUE(entry.column->GetValueAsInt(0, &integer, DATA_STATISTIC_CURRENT, 0));
        EXPECT_EQ(integer, entry.integer);
    }
}

TEST(ColumnData, ARowBeyondTheValuesAnEmptyRingOrANonHistoricRingReadAnswersFalse)
{
    // An empty history ring: no row of it has a current value to read.
    TableTestData table({{"Ann", 1, 1.0f, 1, false, {}}});
    std::string text = "kept";
    BaseHistoricData* ring = nullptr;
    // Row 1 lies past the single row and row -1 before it; the empty ring fails too, and no
    // failing read touches the text.
    EXPECT_FALSE(table.name->GetValueAsString(1, &text, DATA_STATISTIC_CURRENT, 0));
    EXPECT_FALSE(table.score->GetValueAsString(-1, &text, DATA_STATISTIC_CURRENT, 0));
    EXPECT_FALSE(table.history->GetValueAsString(0, &text, DATA_STATISTIC_CURRENT, 0));
    EXPECT_EQ(text, "kept");
    // A score column is not historic, so it hands out no ring.
    EXPECT_FALSE(table.score->GetHistoricData(0, &ring, DATA_STATISTIC_CURRENT, 0));
    EXPECT_FALSE(table.history->GetHistoricData(1, &ring, DATA_STATISTIC_CURRENT, 0));
    ASSERT_TRUE(table.history->GetHistoricData(0, &ring, DATA_STATISTIC_CURRENT, 0));
    // The ring handed out is the column's stored element itself.
    EXPECT_EQ(ring, &table.history->m_values[0]);
}
