// Display columns: their XML, the sources they bind to the table's columns, the data-source reads by
// display row, and the formats they accept.
#include "UI/VornUIBasic/DataSources/DisplayColumnDataSource.h"

#include "UI/VornUIBasic/DataSources/TableTestData.h"

#include "support/ConsoleCapture.h"
#include "support/VornFailure.h"
#include "support/XMLText.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<DisplayColumnDataSource> MakeDisplayColumnFromXML(const std::string& xml)
{
    // Builds the display column from the XML text through the shared test-XML helper.
    return MakeFromTestXML<DisplayColumnDataSource>(xml);
}

// The column pointed at the rows (display row i shows data row rows[i]) and bound to the data.
void ShowDisplayColumnRows(DisplayColumnDataSource& column, const std::vector<int>& rows, TableData& data)
{
    // The column keeps a pointer to the caller's vector, so the rows must outlive every read.
    column.m_rowIndices = &rows;
    // The value count is the number of display rows.
    column.m_valueCount = static_cast<int>(rows.size());
    // Binding resolves each source's column name against the table data.
    column.BindSources(&data);
}

} // namespace

TEST(DisplayColumnDataSource, ANameAloneGivesTheTitleAndACurrentSourceBoundToThatColumn)
{
    TableTestData table({{"Ann", 3}, {"Bob", 9}});
    // A Name alone supplies the title, the text type and one Current source on that column.
    auto column = MakeDisplayColumnFromXML("<DisplayColumn Name='Score'/>");
    EXPECT_EQ(column->m_title, "Score");
    EXPECT_EQ(column->m_displayColumnType, DISPLAY_COLUMN_TYPE_TEXT);
    ASSERT_EQ(column->m_sources[DATA_STATISTIC_CURRENT].size(), 1u);
    EXPECT_FALSE(column->m_ownedByHolder);

    std::string text;
    EXPECT_FALSE(column->GetValueAsString(0, &text, DATA_STATISTIC_CURRENT, 0)) << "before the first update";
    // Display row 0 shows data row 1 (Bob, 9) and display row 1 shows Ann.
    std::vector<int> rows = {1, 0};
    ShowDisplayColumnRows(*column, rows, table.data);
    EXPECT_EQ(column->m_sources[DATA_STATISTIC_CURRENT][0].m_column, table.score.get());
    ASSERT_TRUE(column->GetValueAsString(0, &text, DATA_STATISTIC_CURRENT, 0));
    EXPECT_EQ(text, "9");
    // Display row 2 is past the rows, source 1 is past the single Current source, and statistic 12
    // is outside the named codes.
    EXPECT_FALSE(column->GetValueAsString(2, &text, DATA_STATISTIC_CURRENT, 0));
    EXPECT_FALSE(column->GetValueAsString(0, &text, DATA_STATISTIC_CURRENT, 1));
    EXPECT_FALSE(column->GetValueAsString(0, &text, static_cast<DataSourceStatistic>(12), 0));
}

TEST(DisplayColumnDataSource, ReadsTitleWidthTextFromAndTheDisplayTypeInAnyCase)
{
    const struct
    {
        const char* xml;
        int type;
        const char* title;
        float width;
    } cases[] = {
        {"<DisplayColumn Type='String' Title='Who' WidthInCharacters='12'/>", DISPLAY_COLUMN_TYPE_TEXT, "Who", 12.0f},
        {"<DisplayColumn Type='BAR_MCM' TextFrom='Health'/>", DISPLAY_COLUMN_TYPE_BAR_MCM, "Health", 0.0f},
        {"<DisplayColumn Type='bar_lach' Title='T' TextFrom='X'/>", DISPLAY_COLUMN_TYPE_BAR_LACH, "T", 0.0f},
        {"<DisplayColumn Type='Bar_Stacked'/>", DISPLAY_COLUMN_TYPE_BAR_STACKED, "", 0.0f},
        {"<DisplayColumn Type='timeseries' Name='Speed'/>", DISPLAY_COLUMN_TYPE_TIME_SERIES, "Speed", 0.0f}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.xml);
        auto column = MakeDisplayColumnFromXML(entry.xml);
        EXPECT_EQ(column->m_displayColumnType, entry.type);
        EXPECT_EQ(column->m_title, entry.title);
        EXPECT_EQ(column->m_widthInCharacters, entry.width);
    }
}

TEST(DisplayColumnDataSource, ATypeOutsideTheTableFailsTheCheck)
{
    // "bars" is no display type, so parsing fails the check, and the message names the type.
    VornException failure = CatchVornFailure([] { MakeDisplayColumnFromXML("<DisplayColumn Type='bars'/>"); });
    EXPECT_EQ(failure.m_caption, "DisplayColumnDataSource::PopulateFromXML");
    EXPECT_EQ(failure.m_message, "Invalid DisplayColumnType bars.\n" +
                                     ConditionLine("m_displayColumnType != DISPLAY_COLUMN_TYPE_INVALID"));
}

TEST(DisplayColumnDataSource, AFormattedSourceShowsItsFixedValueOrItsColumnsValue)
{
    TableTestData table({{"Ann", 1, 2.25f}, {"Bob", 2, 80.0f}});
    std::vector<int> rows = {0, 1};
    // A fixed Value is formatted the same on every row; Source reads the Speed column by display
    // row.
    auto fixed = MakeDisplayColumnFromXML("<DisplayColumn><Current Format='%.1f%%' Value='12.5'/></DisplayColumn>");
    auto bound = MakeDisplayColumnFromXML("<DisplayColumn><Current Source='Speed' Format='%.1f%%'/></DisplayColumn>");
    auto named =
        MakeDisplayColumnFromXML("<DisplayColumn><XName Type='XName' Source='Name' Format='[%s]'/></DisplayColumn>");
    ShowDisplayColumnRows(*fixed, rows, table.data);
    ShowDisplayColumnRows(*bound, rows, table.data);
    ShowDisplayColumnRows(*named, rows, table.data);
    std::string text;
    for (int row = 0; row < 2; ++row) {
        ASSERT_TRUE(fixed->GetValueAsString(row, &text, DATA_STATISTIC_CURRENT, 0));
        EXPECT_EQ(text, "12.5%");
    }
    ASSERT_TRUE(bound->GetValueAsString(0, &text, DATA_STATISTIC_CURRENT, 0));
    // printf's %.1f prints 2.25 as 2.2, and %% gives the literal percent sign.
    EXPECT_EQ(text, "2.2%");
    ASSERT_TRUE(bound->GetValueAsString(1, &text, DATA_STATISTIC_CURRENT, 0));
    EXPECT_EQ(text, "80.0%");
    // The XName statistic reads the Name column, and display row 1 shows Bob.
    ASSERT_TRUE(named->GetValueAsString(1, &text, DATA_STATISTIC_X_NAME, 0));
    EXPECT_EQ(text, "[Bob]");
}

TEST(DisplayColumnDataSource, AnUnboundNumericSourceWritesItsValueAndStillAnswersFalse)
{
    TableTestData table({{"Ann"}});
    std::vector<int> rows = {0};
    auto column =
        MakeDisplayColumnFromXML("<DisplayColumn><Max Value='7.9'/><XName Type='XName' Value='x'/></DisplayColumn>");
    ShowDisplayColumnRows(*column, rows, table.data);
    float real = 0.0f;
    int integer = 0;
    EXPECT_FALSE(column->GetValueAsFloat(0, &real, DATA_STATISTIC_MAX, 0));
    // The float read writes 7.9 yet still answers false.
    EXPECT_FLOAT_EQ(real, 7.9f);
    EXPECT_FALSE(column->GetValueAsInt(0, &integer, DATA_STATISTIC_MAX, 0));
    // The int read writes 7, truncated, and still answers false.
    EXPECT_EQ(integer, 7);
    real = -1.0f;
    EXPECT_FALSE(column->GetValueAsFloat(0, &real, DATA_STATISTIC_X_NAME, 0));
    // A text-only value leaves a numeric read's argument unchanged.
    EXPECT_EQ(real, -1.0f);
    std::string text;
    ASSERT_TRUE(column->GetValueAsString(0, &text, DATA_STATISTIC_X_NAME, 0));
    EXPECT_EQ(text, "x");
}

TEST(DisplayColumnDataSource, CountsAndNamesTheSourcesOfAStatistic)
{
    TableTestData table({{"Ann"}});
    std::vector<int> rows = {0};
    auto column = MakeDisplayColumnFromXML(
        "<DisplayColumn><Max Name='Top' Source='Score'/><Max Source='Speed'/></DisplayColumn>");
    ShowDisplayColumnRows(*column, rows, table.data);
    int count = 0;
    EXPECT_TRUE(column->GetValueCount(DATA_STATISTIC_MAX, &count));
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(column->GetValueCount(DATA_STATISTIC_MIN, &count));
    EXPECT_FALSE(column->GetValueCount(static_cast<DataSourceStatistic>(-1), &count));
    // An explicit Name wins; without one, the Source's column name is used, and an index past the
    // sources gives "".
    EXPECT_EQ(column->GetSourceName(0, DATA_STATISTIC_MAX, 0), "Top");
    EXPECT_EQ(column->GetSourceName(0, DATA_STATISTIC_MAX, 1), "Speed");
    EXPECT_EQ(column->GetSourceName(0, DATA_STATISTIC_MAX, 2), "");
}

TEST(DisplayColumnDataSource, HandsOutTheRingOfAHistoricColumn)
{
    TableTestData table({{"Ann", 0, 0.0f, 0, false, {1.0f, 2.0f}}});
    std::vector<int> rows = {0};
    // TimeSeries over the History column.
    auto column = MakeDisplayColumnFromXML("<DisplayColumn Type='TimeSeries' Name='History'/>");
    ShowDisplayColumnRows(*column, rows, table.data);
    BaseHistoricData* ring = nullptr;
    ASSERT_TRUE(column->GetHistoricData(0, &ring, DATA_STATISTIC_CURRENT, 0));
    // The ring is the table column's own element for data row 0.
    EXPECT_EQ(ring, &table.history->m_values[0]);
}

TEST(IsUsableValueFormat, AcceptsOneConversionThatFitsTheValue)
{
    const struct
    {
        const char* format;
        bool numeric;
        bool usable;
    } cases[] = {{"%.1f%%", true, true}, {"%-+ #08.3e", true, true}, {"%100f", true, false},  {"x=%g", true, true},
                 {"%A", true, false},    {"[%s]", false, true},      {"%10.4s", false, true}, {"%s", true, false},
                 {"%d", true, false},    {"%f", false, false},       {"%n", true, false},     {"%f %f", true, false},
                 {"plain", true, false}, {"%%", true, false},        {"%", true, false},      {"%*f", true, false},
                 {"%lf", true, false},   {"%1$f", true, false},      {"%.1f%", true, false}};
    for (const auto& entry : cases) {
        EXPECT_EQ(IsUsableValueFormat(entry.format, entry.numeric), entry.usable) << entry.format;
    }
}

TEST(DisplayColumnDataSource, ARefusedFormatIsNamedInRedAndTheValueShowsUnformatted)
{
    ConsoleCapture console;
    TableTestData table({{"Ann", 0, 2.5f}});
    std::vector<int> rows = {0};
    // "%s%n" fails the check while the XML is parsed, before any binding.
    auto column = MakeDisplayColumnFromXML("<DisplayColumn Title='Pace'><Current Source='Speed' Format='%s%n'/>"
                                           "</DisplayColumn>");
    // Exactly one console line, in colour, naming the column's title and the format.
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_TRUE(console.lines[0].hasColor);
    EXPECT_EQ(console.lines[0].text,
              "Display column Pace: format \"%s%n\" is not used; it must hold exactly one floating conversion\n");
    ShowDisplayColumnRows(*column, rows, table.data);
    std::string text;
    ASSERT_TRUE(column->GetValueAsString(0, &text, DATA_STATISTIC_CURRENT, 0));
    // Unformatted, the speed shows with the column's two-decimal text, as it does without any
    // Format.
    EXPECT_EQ(text, "2.50");
}

TEST(DisplayColumnDataSource, ACopyKeepsTheDefinitionButNoBindingOrRows)
{
    TableTestData table({{"Ann", 5}});
    std::vector<int> rows = {0};
    auto column = MakeDisplayColumnFromXML("<DisplayColumn Name='Score' Title='Points' WidthInCharacters='6'/>");
    ShowDisplayColumnRows(*column, rows, table.data);
    // The copy keeps the definition parsed from XML.
    DisplayColumnDataSource copy(*column);
    EXPECT_EQ(copy.m_name, "Score");
    EXPECT_EQ(copy.m_title, "Points");
    EXPECT_EQ(copy.m_widthInCharacters, 6.0f);
    // Neither the rows nor the binding come along: the value count is back to -1, the source has
    // no column, and a read fails until the copy is pointed at rows and bound again.
    EXPECT_EQ(copy.m_valueCount, -1);
    EXPECT_EQ(copy.m_sources[DATA_STATISTIC_CURRENT][0].m_column, nullptr);
    std::string text;
    EXPECT_FALSE(copy.GetValueAsString(0, &text, DATA_STATISTIC_CURRENT, 0));
}
