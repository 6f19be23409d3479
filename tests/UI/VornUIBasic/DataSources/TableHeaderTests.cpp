// Table headers: their XML, the filters, filter sets and sorts over the data rows, header clicks, copies
// for each table, and the registry that hands them the application's data.
#include "UI/VornUIBasic/DataSources/TableHeader.h"

#include "Core/Xml/SubstitutionVariables.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/DataSources/TableFilterOperation.h"
#include "UI/VornUIBasic/DataSources/TableFilterSetOperation.h"
#include "UI/VornUIBasic/DataSources/TableSortOperation.h"
#include "UI/VornUIBasic/DataSources/TableTestData.h"

#include "support/ConsoleCapture.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Names = std::vector<std::string>;

// Bob's speed is this NaN, which the float filters and sorts below must handle.
constexpr float HEADER_TEST_NAN = std::numeric_limits<float>::quiet_NaN();

// Ann 1, Bob 5, Cid 3, Dan 2, with speeds, birth times, life and rings.
const std::vector<TableTestRow> FOUR_TABLE_ROWS = {{"Ann", 1, 0.5f, 10, true, {4.0f}},
                                                   {"Bob", 5, HEADER_TEST_NAN, 5000000000LL, false, {1.0f, 9.0f}},
                                                   {"Cid", 3, 2.0f, -3, true, {}},
                                                   {"Dan", 2, 1.5f, 7, false, {2.0f}}};

// Wraps the operations in a header named Crew whose display columns are Name, Score and Speed, so
// column 1 in the click tests is Score.
std::string HeaderWithOperations(const std::string& operations)
{
    return "<TableHeader Name='Crew'>" + operations +
           "<Output><DisplayColumn Name='Name' WidthInCharacters='10'/>"
           "<DisplayColumn Name='Score' WidthInCharacters='5'/>"
           "<DisplayColumn Name='Speed' WidthInCharacters='5'/></Output></TableHeader>";
}

std::unique_ptr<TableHeader> ParseTableHeader(const std::string& xml)
{
    return MakeFromTestXML<TableHeader>(xml);
}

// The rows a header with the operations shows over the four rows.
void ExpectShownNamesAfterOperations(const std::string& operations, const Names& shown)
{
    SCOPED_TRACE(operations);
    // A fresh table for each call keeps one case's filters or sorts from reaching the next.
    TableTestData table(FOUR_TABLE_ROWS);
    auto header = MakeUpdatedTableHeader(HeaderWithOperations(operations), table.data);
    EXPECT_EQ(ShownNames(*header, table), shown);
}

} // namespace

TEST(TableHeader, ReadsItsNameOperationsInDocumentOrderAndItsDisplayColumns)
{
    // Operations are read in document order and unknown elements such as Ignored are skipped, so
    // Sort, FilterSet and Filter become the three operations. Only the first Output is read, which
    // gives two columns and DisplayByDefault no.
    auto header = ParseTableHeader("<TableHeader Name='Crew'><Sort Column='Name' SelectRange='(2,4)'/>"
                                   "<Ignored/><FilterSet/><Filter Column='Score' Type='int' EqualTo='1'/>"
                                   "<Output DisplayByDefault='no'><DisplayColumn Name='A'/><DisplayColumn Name='B'/>"
                                   "</Output><Output><DisplayColumn Name='C'/></Output></TableHeader>");
    EXPECT_EQ(header->m_name, "Crew");
    ASSERT_EQ(header->m_operations.size(), 3u);
    auto* sort = dynamic_cast<TableSortOperation*>(header->m_operations[0].get());
    ASSERT_NE(sort, nullptr);
    EXPECT_EQ(sort->m_direction, SORT_DIRECTION_ASCENDING);
    EXPECT_EQ(sort->m_selectRange, IntVector2(2, 4));
    // The column index stays -1 until a table gives the sort its column.
    EXPECT_EQ(sort->m_columnIndex, -1);
    EXPECT_NE(dynamic_cast<TableFilterSetOperation*>(header->m_operations[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<TableFilterBaseOperation*>(header->m_operations[2].get()), nullptr);
    ASSERT_EQ(header->m_displayColumns.size(), 2u);
    EXPECT_FALSE(header->m_displayByDefault);
    EXPECT_TRUE(header->m_dataChanged);
    EXPECT_EQ(header->m_tableData, nullptr);
}

TEST(TableHeader, FiltersKeepTheRowsThatPassTheirComparisonInOrder)
{
    // Scores are Ann 1, Bob 5, Cid 3, Dan 2. When an element carries two comparison attributes,
    // only the first counts, so LessThan 3 then GreaterThan 1 keeps Ann and Dan, while the reverse
    // order keeps Bob, Cid and Dan. Type names and bool values ignore case, string values do not,
    // and a filter with no comparison keeps every row.
    const struct
    {
        const char* filter;
        Names shown;
    } cases[] = {
        {"<Filter Column='Score' Type='int' GreaterThan='2'/>", {"Bob", "Cid"}},
        {"<Filter Column='Score' Type='INT' LessThanOrEqual='3'/>", {"Ann", "Cid", "Dan"}},
        {"<Filter Column='Score' Type='int' LessThan='3' GreaterThan='1'/>", {"Ann", "Dan"}},
        {"<Filter Column='Score' Type='int' GreaterThan='1' LessThan='3'/>", {"Bob", "Cid", "Dan"}},
        {"<Filter Column='Score' Type='int' NotEqualTo='5'/>", {"Ann", "Cid", "Dan"}},
        {"<Filter Column='Score' Type='int' GreaterThanOrEqual='3'/>", {"Bob", "Cid"}},
        {"<Filter Column='Score' Type='int'/>", {"Ann", "Bob", "Cid", "Dan"}},
        {"<Filter Column='Name' Type='string' GreaterThan='Bob'/>", {"Cid", "Dan"}},
        {"<Filter Column='Name' Type='string' EqualTo='bob'/>", {}},
        {"<Filter Column='Speed' Type='float' LessThan='1'/>", {"Ann", "Bob"}},
        {"<Filter Column='Speed' Type='float' GreaterThan='1'/>", {"Bob", "Cid", "Dan"}},
        {"<Filter Column='Speed' Type='float' EqualTo='2'/>", {"Cid"}},
        {"<Filter Column='Speed' Type='float' NotEqualTo='2'/>", {"Ann", "Bob", "Dan"}},
        {"<Filter Column='Born' Type='time' GreaterThan='4294967296'/>", {"Bob"}},
        {"<Filter Column='Born' Type='time' LessThan='0'/>", {"Cid"}},
        {"<Filter Column='Alive' Type='bool' EqualTo='TRUE'/>", {"Ann", "Cid"}},
        {"<Filter Column='Alive' Type='bool' LessThan='1'/>", {"Bob", "Dan"}},
    };
    // Bob's NaN speed passes LessThan, GreaterThan and NotEqualTo but not EqualTo. His birth time
    // of 5000000000 compares above 4294967296, a bound outside the 32-bit range.
    for (const auto& entry : cases) {
        ExpectShownNamesAfterOperations(entry.filter, entry.shown);
    }
}

TEST(TableHeader, AFilterRemembersWhichAttributeGaveItsComparison)
{
    auto header = ParseTableHeader(HeaderWithOperations("<Filter Column='Score' Type='int' LessThan='3' "
                                                        "GreaterThan='10'/>"));
    auto* filter = dynamic_cast<TableFilterOperation<int>*>(header->m_operations[0].get());
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->m_comparison, FILTER_COMPARISON_LESS_THAN);
    // GreaterThan='10' is ignored because LessThan comes first, and the winning attribute's name
    // is kept with the comparison.
    EXPECT_EQ(filter->m_comparisonAttribute, "LessThan");
    EXPECT_EQ(filter->m_comparisonValue, 3);
}

TEST(TableHeader, ATextFiltersValueMayNameASubstitutionVariable)
{
    // The variables are global, so they are cleared before loading and again once the header is
    // built. Cid still matches afterwards, so the variable was resolved by the time
    // MakeUpdatedTableHeader returned.
    SubstitutionVariables::Clear();
    SubstitutionVariables::LoadFromXML(
        ParseXML("<SubstitutionVariables><Variable name='$Leader$' value='Cid'/></SubstitutionVariables>"),
        VornPath(PATH_KIND_AS_IS, "Variables.xml"));
    TableTestData table(FOUR_TABLE_ROWS);
    auto header = MakeUpdatedTableHeader(
        HeaderWithOperations("<Filter Column='Name' Type='string' EqualTo='$Leader$'/>"), table.data);
    SubstitutionVariables::Clear();
    EXPECT_EQ(ShownNames(*header, table), Names{"Cid"});
}

TEST(TableHeader, AFilterOverAMissingOrOtherColumnLeavesTheRowsWithOneRedLine)
{
    // Height is not a column of the table, and Speed holds floats while the filter asks for int.
    // The third case puts the missing column inside a FilterSet.
    const char* filters[] = {"<Filter Column='Height' Type='int' EqualTo='1'/>",
                             "<Filter Column='Speed' Type='int' EqualTo='1'/>",
                             "<FilterSet><Filter Column='Height' Type='float' EqualTo='1'/></FilterSet>"};
    for (const char* filter : filters) {
        SCOPED_TRACE(filter);
        ConsoleCapture console;
        TableTestData table(FOUR_TABLE_ROWS);
        auto header = MakeUpdatedTableHeader(HeaderWithOperations(filter), table.data);
        // A second Update adds no further line: the check below still expects exactly one colored
        // line naming the column.
        header->Update();
        EXPECT_EQ(ShownNames(*header, table), (Names{"Ann", "Bob", "Cid", "Dan"}));
        ASSERT_EQ(console.lines.size(), 1u);
        EXPECT_TRUE(console.lines[0].hasColor);
        const std::string& line = console.lines[0].text;
        EXPECT_TRUE(line.find("Height") != std::string::npos || line.find("Speed") != std::string::npos) << line;
    }
}

TEST(TableHeader, AFilterSetKeepsTheRowsEveryMemberPassesAndNoRowWithoutMembers)
{
    // An empty set keeps no row at all, unlike a single filter without a comparison. With two
    // members a row must pass both, so Score above 1 and Alive false leaves Bob (5) and Dan (2).
    const struct
    {
        const char* set;
        Names shown;
    } cases[] = {
        {"<FilterSet/>", {}},
        {"<FilterSet><Filter Column='Score' Type='int' GreaterThan='1'/>"
         "<Filter Column='Alive' Type='bool' EqualTo='false'/></FilterSet>",
         {"Bob", "Dan"}},
        {"<FilterSet><Filter Column='Speed' Type='float' LessThan='1'/></FilterSet>", {"Ann", "Bob"}},
        {"<FilterSet><Filter Column='Score' Type='int'/></FilterSet>", {"Ann", "Bob", "Cid", "Dan"}},
    };
    for (const auto& entry : cases) {
        ExpectShownNamesAfterOperations(entry.set, entry.shown);
    }
}

TEST(TableHeader, SortsAreStableSoTheNewestSortDecidesAndTheEarlierOnesBreakTies)
{
    // The last Sort decides and the earlier ones order its ties. So Name then Alive descending
    // puts the living Ann and Cid first, with each group still in name order. Born ascending runs
    // Cid -3, Dan 7, Ann 10, Bob 5000000000.
    const struct
    {
        const char* sorts;
        Names shown;
    } cases[] = {
        {"<Sort Column='Score'/>", {"Ann", "Dan", "Cid", "Bob"}},
        {"<Sort Column='Score' Descending='true'/>", {"Bob", "Cid", "Dan", "Ann"}},
        {"<Sort Column='Name' Descending='1'/>", {"Dan", "Cid", "Bob", "Ann"}},
        {"<Sort Column='Name'/><Sort Column='Alive' Descending='true'/>", {"Ann", "Cid", "Bob", "Dan"}},
        {"<Sort Column='Name' Descending='true'/><Sort Column='Alive'/>", {"Dan", "Bob", "Cid", "Ann"}},
        {"<Sort Column='Born'/>", {"Cid", "Dan", "Ann", "Bob"}},
        {"<Sort Column='Speed'/>", {"Ann", "Dan", "Cid", "Bob"}},
        {"<Sort Column='Speed' Descending='true'/>", {"Bob", "Cid", "Dan", "Ann"}},
        {"<Sort Column='History'/>", {"Cid", "Dan", "Ann", "Bob"}},
        {"<Sort Column='History' Descending='true'/>", {"Cid", "Bob", "Ann", "Dan"}},
    };
    // A NaN speed sorts after every number when ascending and before them when descending. History
    // sorts by the newest value, so Bob's ring of 1 then 9 counts as 9, and Cid's empty ring comes
    // first in both directions.
    for (const auto& entry : cases) {
        ExpectShownNamesAfterOperations(entry.sorts, entry.shown);
    }
}

TEST(TableHeader, RebuildsOnlyWhenTheDataChangedSinceTheLastRebuild)
{
    TableTestData table(FOUR_TABLE_ROWS);
    // With a change time of 0, the first Update builds no rows yet still clears m_dataChanged.
    // Moving the time to 2 makes the next Update rebuild all four.
    table.data.m_lastChangeTime = 0.0;
    auto header = MakeUpdatedTableHeader(HeaderWithOperations(""), table.data);
    EXPECT_TRUE(header->m_rowIndices.empty());
    EXPECT_FALSE(header->m_dataChanged);
    table.data.m_lastChangeTime = 2.0;
    header->Update();
    EXPECT_EQ(header->m_rowIndices.size(), 4u);
    EXPECT_EQ(header->m_rowCount, 4);
    EXPECT_FALSE(header->m_dataChanged);
    // The rebuild also gives each display column the row count and a pointer to the header's own
    // row list, so the columns read rows in the header's order.
    EXPECT_EQ(header->m_displayColumns[1]->m_valueCount, 4);
    EXPECT_EQ(header->m_displayColumns[1]->m_rowIndices, &header->m_rowIndices);
}

TEST(TableHeader, PlainClicksCycleOneColumnAndAClickOnAnotherColumnReplacesEverySort)
{
    TableTestData table(FOUR_TABLE_ROWS);
    // Starts sorted by Name then Speed; the first click on Score replaces both.
    auto header =
        MakeUpdatedTableHeader(HeaderWithOperations("<Sort Column='Name'/><Sort Column='Speed'/>"), table.data);
    const struct
    {
        int column;
        int scoreState;
        Names shown;
    } clicks[] = {{1, SORT_DIRECTION_DESCENDING, {"Bob", "Cid", "Dan", "Ann"}},
                  {1, SORT_DIRECTION_ASCENDING, {"Ann", "Dan", "Cid", "Bob"}},
                  {1, SORT_DIRECTION_NONE, {"Ann", "Bob", "Cid", "Dan"}},
                  {1, SORT_DIRECTION_DESCENDING, {"Bob", "Cid", "Dan", "Ann"}},
                  {0, SORT_DIRECTION_NONE, {"Dan", "Cid", "Bob", "Ann"}}};
    // A plain click on the same column cycles descending, ascending, none, and at none the rows
    // return to their data order. A click on Name then drops the Score sort and starts Name at
    // descending, which leaves one operation.
    for (const auto& click : clicks) {
        header->ToggleSortColumn(click.column);
        EXPECT_TRUE(header->m_sortChanged);
        // Each toggle zeroes the last update time, so the following Update re-sorts even though
        // the data did not change.
        EXPECT_EQ(header->m_lastUpdateTime, 0.0);
        header->Update();
        EXPECT_EQ(header->m_displayColumns[1]->m_sortState, click.scoreState);
        EXPECT_EQ(ShownNames(*header, table), click.shown);
    }
    ASSERT_EQ(header->m_operations.size(), 1u);
    auto* sort = dynamic_cast<TableSortOperation*>(header->m_operations[0].get());
    ASSERT_NE(sort, nullptr);
    EXPECT_EQ(sort->m_columnIndex, 0);
    EXPECT_EQ(header->m_displayColumns[0]->m_sortState, SORT_DIRECTION_DESCENDING);
}

TEST(TableHeader, ACtrlClickAddsASortAndKeepsTheOthersAsTieBreakers)
{
    // Scores are Ann 2, Bob 1, Cid 2, Dan 1, so Score alone leaves two pairs of ties.
    TableTestData table({{"Ann", 2}, {"Bob", 1}, {"Cid", 2}, {"Dan", 1}});
    auto header = MakeUpdatedTableHeader(HeaderWithOperations(""), table.data);
    header->ToggleSortColumn(0);
    header->Update();
    EXPECT_EQ(ShownNames(*header, table), (Names{"Dan", "Cid", "Bob", "Ann"}));
    // The Ctrl click adds a descending Score sort on top of Name descending: the 2s come first,
    // with Cid before Ann because Name descending already ordered them.
    header->AddOrToggleSortColumn(1);
    header->Update();
    EXPECT_EQ(ShownNames(*header, table), (Names{"Cid", "Ann", "Dan", "Bob"}));
    // A second Ctrl click flips only Score to ascending. Name stays descending and still breaks
    // the ties.
    header->AddOrToggleSortColumn(1);
    header->Update();
    EXPECT_EQ(header->m_displayColumns[1]->m_sortState, SORT_DIRECTION_ASCENDING);
    EXPECT_EQ(header->m_displayColumns[0]->m_sortState, SORT_DIRECTION_DESCENDING);
    EXPECT_EQ(ShownNames(*header, table), (Names{"Dan", "Bob", "Cid", "Ann"}));
    EXPECT_EQ(header->m_operations.size(), 2u);
}

TEST(TableHeader, ASecondClickInOneUpdateAndClicksThatCannotSortChangeNothing)
{
    ConsoleCapture console;
    TableTestData table(FOUR_TABLE_ROWS);
    // Column 1 has a title but no name, and column 2 names a column missing from the table, so
    // neither can sort.
    auto header = MakeUpdatedTableHeader("<TableHeader><Output><DisplayColumn Name='Score'/>"
                                         "<DisplayColumn Title='Empty'/><DisplayColumn Name='Height'/></Output>"
                                         "</TableHeader>",
                                         table.data);
    // Two toggles before one Update count once, so the state is descending rather than ascending.
    header->ToggleSortColumn(0);
    header->ToggleSortColumn(0);
    EXPECT_EQ(header->m_displayColumns[0]->m_sortState, SORT_DIRECTION_DESCENDING);
    header->Update();
    console.Clear();
    const struct
    {
        int column;
        const char* line;
        bool blue;
    } refusals[] = {{3, "Invalid index for sort column: 3\n", false},
                    {-1, "Invalid index for sort column: -1\n", false},
                    {1, "Cannot sort this column as it doesn't have a valid Display Source: 1\n", true},
                    {2, "Cannot sort this column as it doesn't have a valid Data Source: 2\n", true}};
    // Bad indices print a plain line, while columns without a source print a blue one. No refusal
    // marks the sort as changed or adds an operation.
    for (const auto& refusal : refusals) {
        console.Clear();
        header->AddOrToggleSortColumn(refusal.column);
        ASSERT_EQ(console.lines.size(), 1u);
        EXPECT_EQ(console.lines[0].text, refusal.line);
        EXPECT_EQ(console.lines[0].color.b == 255 && console.lines[0].color.r == 0, refusal.blue);
        EXPECT_FALSE(header->m_sortChanged);
    }
    EXPECT_EQ(header->m_operations.size(), 1u);
}

TEST(TableHeader, TheFourBrokenDefinitionsFailTheirChecks)
{
    // A Filter needs a Type, and that Type must be a known one, so 'short' and 'list' are refused,
    // inside a FilterSet as well.
    const struct
    {
        const char* operations;
        const char* caption;
        const char* message;
        const char* condition;
    } cases[] = {{"<Filter Column='Score'/>", "CreateTableFilterOperationFromNode",
                  "Unable to create TableFilterOperation without a Type attribute.\n", "!type.empty()"},
                 {"<Filter Column='Score' Type='short'/>", "CreateTableFilterOperationFromNode",
                  "Failed to create TableFilterOperation, invalid Type.\n", "newFilterOperation"},
                 {"<FilterSet><Filter Column='Score' Type='list'/></FilterSet>", "CreateTableFilterOperationFromNode",
                  "Failed to create TableFilterOperation, invalid Type.\n", "newFilterOperation"}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.operations);
        VornException failure = CatchVornFailure([&] { ParseTableHeader(HeaderWithOperations(entry.operations)); });
        EXPECT_EQ(failure.m_caption, entry.caption);
        EXPECT_EQ(failure.m_message, entry.message + ConditionLine(entry.condition));
    }
    // Unlike the filters, a Sort on a missing column parses and fails only when Update runs it
    // against the table.
    TableTestData table(FOUR_TABLE_ROWS);
    VornException failure =
        CatchVornFailure([&] { MakeUpdatedTableHeader(HeaderWithOperations("<Sort Column='Height'/>"), table.data); });
    EXPECT_EQ(failure.m_caption, "TableSortOperation::PerformOperation");
    EXPECT_EQ(failure.m_message, "NULL ColumnData to perform sort on." + ConditionLine("columnDataBase"));
}

TEST(TableHeader, ACopyForATableSortsAndFiltersOnItsOwn)
{
    TableTestData table(FOUR_TABLE_ROWS);
    // Each Clone builds its own operations, and the member with if='0' is dropped from the copies.
    // That leaves Score above 1 and a Name sort, so both copies first show Bob, Cid and Dan.
    auto definition = ParseTableHeader(HeaderWithOperations(
        "<FilterSet><Filter Column='Score' Type='int' GreaterThan='1'/>"
        "<Filter if='0' Column='Score' Type='int' EqualTo='99'/></FilterSet><Sort Column='Name'/>"));
    auto first = definition->Clone(EMPTY_EXPRESSION);
    auto second = definition->Clone(EMPTY_EXPRESSION);
    first->m_tableData = &table.data;
    second->m_tableData = &table.data;
    first->Update();
    second->Update();
    EXPECT_EQ(ShownNames(*first, table), (Names{"Bob", "Cid", "Dan"}));
    // Two clicks on Score in the first copy give descending, then ascending. The second copy, also
    // updated each time, keeps its own sorts over the same table.
    for (int click = 0; click < 2; ++click) {
        first->ToggleSortColumn(1);
        first->Update();
        second->Update();
    }
    EXPECT_EQ(ShownNames(*first, table), (Names{"Dan", "Cid", "Bob"}));
    EXPECT_EQ(ShownNames(*second, table), (Names{"Bob", "Cid", "Dan"}));
    EXPECT_EQ(first->m_displayColumns[1]->m_sortState, SORT_DIRECTION_ASCENDING);
    EXPECT_EQ(second->m_displayColumns[1]->m_sortState, SORT_DIRECTION_NONE);
    ASSERT_EQ(second->m_operations.size(), 2u);
    auto* set = dynamic_cast<TableFilterSetOperation*>(second->m_operations[0].get());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->m_filters.size(), 1u) << "the member whose condition fails stays behind";
    // The definition itself was never given the table, so it holds no rows.
    EXPECT_TRUE(definition->m_rowIndices.empty());
}

TEST(TableHeader, TotalColumnWidthSkipsEmptyWidthsWithARedLine)
{
    ConsoleCapture console;
    auto header = ParseTableHeader("<TableHeader><Output><DisplayColumn Title='A' WidthInCharacters='10'/>"
                                   "<DisplayColumn Title='B'/><DisplayColumn Title='C' WidthInCharacters='5.5'/>"
                                   "</Output></TableHeader>");
    // Column B has no width and is skipped: 10 plus 5.5 gives 15.5, with one line naming B.
    EXPECT_EQ(header->GetTotalColumnWidth(), 15.5f);
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0].text, "Empty column width for column B\n");
}

TEST(TableDataRegistry, AHeaderTakesTheTableRegisteredUnderItsNameUntilItIsUnregistered)
{
    TableTestData table(FOUR_TABLE_ROWS);
    // The header named Crew finds no table until one is registered under that name.
    table.data.m_lastChangeTime = 0.0;
    auto header = ParseTableHeader(HeaderWithOperations("<Sort Column='Score'/>"));
    header->Update();
    EXPECT_EQ(header->m_tableData, nullptr);
    // Names match without regard to case: registered as CREW, found as crew and removed as Crew.
    RegisterTableData("CREW", &table.data);
    EXPECT_EQ(FindRegisteredTableData("crew"), &table.data);
    header->Update();
    EXPECT_EQ(header->m_tableData, &table.data);
    // The rows appear although the change time stays 0, so taking up a newly registered table
    // rebuilds them.
    EXPECT_EQ(ShownNames(*header, table), (Names{"Ann", "Dan", "Cid", "Bob"}));
    std::string text;
    ASSERT_TRUE(header->m_displayColumns[0]->GetValueAsString(0, &text, DATA_STATISTIC_CURRENT, 0));

    // Unregistering clears the header's table pointer and rows, its columns stop answering, and
    // the list of readers empties.
    UnregisterTableData("Crew");
    EXPECT_EQ(FindRegisteredTableData("Crew"), nullptr);
    EXPECT_EQ(header->m_tableData, nullptr);
    EXPECT_TRUE(header->m_rowIndices.empty());
    EXPECT_FALSE(header->m_displayColumns[0]->GetValueAsString(0, &text, DATA_STATISTIC_CURRENT, 0));
    EXPECT_TRUE(UIContext::Get().GetTableDataReaders().empty());
}

TEST(TableDataRegistry, AHeaderThatGoesLeavesTheReadersAndUnregisteringLaterIsSafe)
{
    TableTestData table(FOUR_TABLE_ROWS);
    RegisterTableData("Crew", &table.data);
    {
        // The header joins the readers on Update and leaves the list when it is destroyed at the
        // end of this block.
        auto header = ParseTableHeader(HeaderWithOperations(""));
        header->Update();
        EXPECT_EQ(UIContext::Get().GetTableDataReaders().size(), 1u);
    }
    EXPECT_TRUE(UIContext::Get().GetTableDataReaders().empty());
    UnregisterTableData("Crew");
    // A second unregister of a name no longer present does not fail, and the name stays unfound.
    UnregisterTableData("Crew");
    EXPECT_EQ(FindRegisteredTableData("Crew"), nullptr);
}
