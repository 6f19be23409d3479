// The table widget: its class defaults, header buttons (widths, styles, clicks), the row slots over the
// header's rows (how many, their cells and row buttons, the virtual height), scrolling, and what happens
// when the rows grow or shrink, when two tables share one definition and when rows have no height.
#include "UI/VornUIBasic/Views/TableWidget.h"

#include "UI/VornUIBasic/Containers/LayoutWidget.h"
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"
#include "UI/VornUIBasic/DataSources/TableTestData.h"
#include "UI/VornUIBasic/Views/ChartRecordingRenderer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TablePointer = WidgetPointer<TableWidget>;

// Three text columns of 10, 5 and 5 characters over the test table.
const char* const THREE_COLUMN_HEADER = "<TableHeader Name='Crew'><Output>"
                                        "<DisplayColumn Name='Name' WidthInCharacters='10'/>"
                                        "<DisplayColumn Name='Score' WidthInCharacters='5'/>"
                                        "<DisplayColumn Name='Speed' WidthInCharacters='5'/></Output></TableHeader>";

// Row i is named Row<i> and carries i in both of its other fields, so the Score column of slot 2
// reads "2".
std::vector<TableTestRow> NumberedTableRows(int count)
{
    std::vector<TableTestRow> rows;
    for (int index = 0; index < count; ++index) {
        rows.push_back({Stringf("Row%d", index), index, static_cast<float>(index)});
    }
    return rows;
}

class TableWidgets : public testing::Test
{
protected:
    // A table of that size over the data, handed a header read from the XML; updated twice.
    TablePointer MakeTable(const Vector2& size, TableTestData& data, const char* headerXML = THREE_COLUMN_HEADER,
                           float rowHeight = 13.0f)
    {
        // The header is built from the parsed node, and the node's content is deleted straight
        // after, so the header must not depend on the node once it is built.
        XMLNode root = ParseXML(headerXML);
        m_definitions.push_back(std::make_unique<TableHeader>(root));
        XMLNode::DeleteNodeContent(root);
        // The header reads rows from the caller's test data, which therefore must outlive the
        // table.
        m_definitions.back()->m_tableData = &data.data;
        auto* table = new TableWidget("Crew", nullptr);
        SetOne<float>(*table, "TableBodyRowHeight", rowHeight);
        SetOne<TableHeader*>(*table, "TableHeader", m_definitions.back().get());
        return ShowChartOnScreen(table, size);
    }

    static std::vector<float> HeaderButtonWidths(const TableWidget& table)
    {
        std::vector<float> widths;
        for (BaseWidget* button : table.GetHeaderButtons()) {
            widths.push_back(Resolve<Vector2>(*button, "Size").x);
        }
        return widths;
    }

    static std::vector<int> CellIndices(const TableWidget& table, size_t column)
    {
        std::vector<int> indices;
        // The cells are copied, so the loop reads a snapshot of the columns.
        const std::vector<std::vector<BaseWidget*>> cells = table.GetColumnCells();
        for (BaseWidget* cell : cells[column]) {
            indices.push_back(Resolve<int>(*cell, "DataSourceIndex"));
        }
        return indices;
    }

    // Calls the table's vertical movement handler directly, bypassing the body region's scrollbar.
    // The first visible row follows currentMin divided by the row height.
    static void ScrollTableBody(TableWidget& table, float scrollMin, float currentMin)
    {
        NamedProperties args;
        args.Set<float>("ScrollbarScrollRangeMin", scrollMin);
        args.Set<float>("ScrollbarCurrentRangeMin", currentMin);
        table.OnBodyVerticalMovement(args);
    }

    ConsoleCapture m_console;
    // The definitions the tables were handed, as a widget definition's line keeps them.
    std::vector<std::unique_ptr<TableHeader>> m_definitions;
};

} // namespace

TEST_F(TableWidgets, IsTypeSixteenWithItsClassDefaultsAndTwoRegions)
{
    TableTestData data(NumberedTableRows(2));
    TablePointer table = MakeTable(Vector2(200, 100), data);
    EXPECT_EQ(table->GetType(), UI_WIDGET_TYPE_TABLE);
    EXPECT_EQ(Resolve<float>(*table, "TableHeaderRowHeight"), 18.0f);
    EXPECT_EQ(Resolve<float>(*table, "TableCharacterWidthInUnits"), 8.0f);
    EXPECT_EQ(Resolve<std::string>(*table, "TableLabelBodyStyle"), "TableBodyStyle");
    EXPECT_EQ(Resolve<std::string>(*table, "TableStyleForBarLach"), "TableProgressBarStyle");
    EXPECT_EQ(Resolve<UIWidgetType>(*table, "TableWidgetTypeForTimeSeries"), UI_WIDGET_TYPE_LINE_GRAPH);
    EXPECT_TRUE(Resolve<bool>(*table, "TableHighlightRows"));
    EXPECT_EQ(table->GetHeaderRegion().GetName(), "CrewHeader");
    EXPECT_EQ(table->GetBodyRegion().GetName(), "CrewBody");
    EXPECT_EQ(Resolve<std::string>(table->GetBodyRegion(), "VerticalMovementEvent"),
              Stringf("Table%dBodyVerticalMovementEvent", table->GetHandle()));
}

TEST_F(TableWidgets, HeaderButtonsTakeNaturalScaledOrDoubledWidths)
{
    const struct
    {
        float width;
        std::vector<float> widths;
    } cases[] = {{100.0f, {80, 40, 40}}, {200.0f, {100, 50, 50}}, {400.0f, {160, 80, 80}}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.width);
        TableTestData data(NumberedTableRows(2));
        TablePointer table = MakeTable(Vector2(entry.width, 100), data);
        EXPECT_EQ(HeaderButtonWidths(*table), entry.widths);
        EXPECT_EQ(table->GetHeaderButtons()[1]->GetName(), "ScoreHeaderButton");
        // A header button's activation property carries its column index.
        EXPECT_EQ(Resolve<int>(*table->GetHeaderButtons()[2], "OnActivationEventNameProperty"), 2);
    }
}

TEST_F(TableWidgets, HeaderButtonStylesFallBackFromAlternateToPlainToTheHeaderStyle)
{
    TableTestData data(NumberedTableRows(2));
    TablePointer table = MakeTable(Vector2(200, 100), data);
    TableHeader& header = *table->GetTableHeader();
    // Column 1 is sorted descending and has an odd index, so it takes the descending alternate
    // style when set. Failing that it takes the descending style, then the header style.
    header.m_displayColumns[1]->m_sortState = SORT_DIRECTION_DESCENDING;
    EXPECT_EQ(table->GetHeaderButtonStyleName(1), "TableHeaderStyle");
    SetOne<std::string>(*table, "TableHeaderSortDescendingStyle", "Down");
    EXPECT_EQ(table->GetHeaderButtonStyleName(1), "Down");
    SetOne<std::string>(*table, "TableHeaderSortDescendingAltStyle", "DownAlt");
    EXPECT_EQ(table->GetHeaderButtonStyleName(1), "DownAlt");
    EXPECT_EQ(table->GetHeaderButtonStyleName(0), "TableHeaderStyle");
    SetOne<std::string>(*table, "TableHeaderAltStyle", "PlainAlt");
    // Column 2 is unsorted and even, so the alternate style does not apply to it. Column 3 does
    // not exist and is treated as unsorted; being odd, it takes PlainAlt.
    EXPECT_EQ(table->GetHeaderButtonStyleName(2), "TableHeaderStyle");
    EXPECT_EQ(table->GetHeaderButtonStyleName(3), "PlainAlt") << "no such column: unsorted";
}

TEST_F(TableWidgets, BuildsAScreenfulAndTwoRowSlotsAndScrollsTheWholeRowCount)
{
    const struct
    {
        int rows;
        int slots;
        float virtualHeight;
    } cases[] = {{500, 9, 6500.0f}, {5, 5, 65.0f}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.rows);
        TableTestData data(NumberedTableRows(entry.rows));
        TablePointer table = MakeTable(Vector2(200, 100), data);
        EXPECT_EQ(table->GetSlotCount(), entry.slots);
        EXPECT_EQ(table->GetBuiltRowCount(), entry.rows);
        EXPECT_EQ(table->GetRowButtons().size(), static_cast<size_t>(entry.slots));
        ASSERT_EQ(table->GetColumnCells().size(), 3u);
        EXPECT_EQ(table->GetColumnCells()[1].size(), static_cast<size_t>(entry.slots));
        EXPECT_EQ(Resolve<float>(table->GetBodyRegion(), "VirtualScrollableHeight"), entry.virtualHeight);
    }
}

TEST_F(TableWidgets, CellsAreNamedByColumnAndSlotRightAlignedAndAlternateTheirStyles)
{
    TableTestData data(NumberedTableRows(3));
    TablePointer table = MakeTable(Vector2(200, 100), data);
    SetOne<std::string>(*table, "TableLabelBodyAltStyle", "Odd");
    const std::vector<BaseWidget*> scores = table->GetColumnCells()[1];
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(scores[2]->GetName(), "Score2");
    EXPECT_EQ(Resolve<HorizontalAlignment>(*scores[0], "HorizontalTextAlignment"), HALIGN_RIGHT);
    // Column 1 begins after the 100-wide Name column, and slot 1 is one row of 13 down.
    EXPECT_EQ(Resolve<Vector2>(*scores[1], "Offset"), Vector2(100, 13));
    EXPECT_EQ(table->GetCellStyleName(DISPLAY_COLUMN_TYPE_TEXT, 0), "TableBodyStyle");
    EXPECT_EQ(table->GetCellStyleName(DISPLAY_COLUMN_TYPE_TEXT, 1), "Odd");
    EXPECT_EQ(table->GetCellStyleName(DISPLAY_COLUMN_TYPE_TIME_SERIES, 1), "TableLineGraphStyle");
    // An unknown column type gets an empty style name.
    EXPECT_EQ(table->GetCellStyleName(7, 0), "");
    EXPECT_EQ(table->GetRowButtons()[1]->GetName(), "RowGroup1");
    EXPECT_TRUE(Resolve<bool>(*table->GetRowButtons()[1], "ButtonNoLabel"));
    std::string text;
    ASSERT_TRUE(scores[2]->GetDataSource()->GetValueAsString(Resolve<int>(*scores[2], "DataSourceIndex"), &text,
                                                             DATA_STATISTIC_CURRENT, 0));
    EXPECT_EQ(text, "2");
}

TEST_F(TableWidgets, ScrollingMovesTheCellsToTheRowsTheScrollbarShowsAndSwapsRowStyles)
{
    TableTestData data(NumberedTableRows(11));
    TablePointer table = MakeTable(Vector2(200, 100), data);
    SetOne<std::string>(*table, "TableRowBodyAltStyle", "OddRow");
    ASSERT_EQ(table->GetSlotCount(), 9);
    // 40 / 13 is about 3.08, so row 3 is the first shown. The last slot has no row left to show
    // and keeps its earlier index 8.
    ScrollTableBody(*table, 0.0f, 40.0f);
    EXPECT_EQ(table->GetFirstVisibleRow(), 3);
    EXPECT_EQ(CellIndices(*table, 0), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 8}))
        << "a slot past the rows keeps its index";
    // Row 3 is odd, so it takes the alternate row style.
    EXPECT_EQ(table->GetRowStyleName(3 + 0), "OddRow");
    ScrollTableBody(*table, 0.0f, 0.0f);
    EXPECT_EQ(CellIndices(*table, 0), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(TableWidgets, TheBodyRegionsScrollbarDrivesTheRows)
{
    TableTestData data(NumberedTableRows(100));
    TablePointer table = MakeTable(Vector2(200, 100), data);
    NamedProperties args;
    args.Set<bool>("ScrollbarIsHorizontal", false);
    args.Set<float>("ScrollbarScrollRangeMin", 0.0f);
    // 131 / 13 is about 10.08, so row 10 comes first. This happens through the body region's own
    // scrollbar handler.
    args.Set<float>("ScrollbarCurrentRangeMin", 131.0f);
    table->GetBodyRegion().OnScrollbarThumbMoved(args);
    EXPECT_EQ(table->GetFirstVisibleRow(), 10);
    EXPECT_EQ(CellIndices(*table, 2).front(), 10);
}

TEST_F(TableWidgets, TheSlotsFollowTheRowCountAsItGrowsAndShrinks)
{
    TableTestData data(NumberedTableRows(20));
    // The table is built over only 3 of the 20 rows, so it starts with 3 slots.
    data.data.m_rowCount = 3;
    TablePointer table = MakeTable(Vector2(200, 100), data);
    EXPECT_EQ(table->GetSlotCount(), 3);
    // Taken with 3 slots, so children / 3 is the number of children per slot.
    const size_t children = table->GetBodyRegion().GetCanvas().GetExternalChildren().size();
    const struct
    {
        int rows;
        int slots;
    } steps[] = {{20, 9}, {2, 2}, {9, 9}};
    // Each step moves the change time forward, which is how the update sees that the row count
    // changed.
    double changeTime = 2.0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.rows);
        // Scrolls 5 rows down before every change. When rows shrink, the first visible row must
        // fall back to at most rows minus 7, the 7 that fill the view, and never below 0.
        ScrollTableBody(*table, 0.0f, 13.0f * 5.0f);
        data.data.m_rowCount = step.rows;
        data.data.m_lastChangeTime = changeTime++;
        table->Update();
        EXPECT_EQ(table->GetSlotCount(), step.slots);
        EXPECT_EQ(table->GetRowButtons().size(), static_cast<size_t>(step.slots));
        EXPECT_EQ(table->GetBodyRegion().GetCanvas().GetExternalChildren().size(), children / 3 * step.slots);
        EXPECT_EQ(Resolve<float>(table->GetBodyRegion(), "VirtualScrollableHeight"), 13.0f * step.rows);
        EXPECT_LE(table->GetFirstVisibleRow(), std::max(0, step.rows - 7));
    }
    EXPECT_TRUE(m_console.lines.empty()) << m_console.GetAllText();
}

TEST_F(TableWidgets, TenThousandRowsBuildAtMostAScreenfulAndTwoSlots)
{
    TableTestData data(NumberedTableRows(10000));
    TablePointer table = MakeTable(Vector2(300, 400), data);
    // 400 / 13 is 30 whole rows, plus 2 gives 32 slots.
    EXPECT_EQ(table->GetSlotCount(), 400 / 13 + 2);
    // Four children per slot: the three column cells plus, by the counts above, the row button.
    EXPECT_EQ(table->GetBodyRegion().GetCanvas().GetExternalChildren().size(), static_cast<size_t>(4 * (400 / 13 + 2)));
}

// 100 / 1e-30 rows overflowed the int they were cast to; the height holds every one of the ten rows.
TEST_F(TableWidgets, ATinyRowHeightShowsEveryRowTheTableHas)
{
    TableTestData data(NumberedTableRows(10));
    // At a height of 1e-30 the view would hold far more rows than exist, so the slots stop at the
    // 10 rows the table has.
    TablePointer table = MakeTable(Vector2(200, 100), data, THREE_COLUMN_HEADER, 1e-30f);
    table->Update();
    EXPECT_EQ(table->GetSlotCount(), 10);
    EXPECT_EQ(CellIndices(*table, 0), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(m_console.GetAllText(), "");
}

TEST_F(TableWidgets, RowsWithoutHeightBuildNothingAndNameTheTableOnce)
{
    TableTestData data(NumberedTableRows(10));
    // A height of 0 builds no slots. The warning is printed once, although the table is updated
    // three times.
    TablePointer table = MakeTable(Vector2(200, 100), data, THREE_COLUMN_HEADER, 0.0f);
    table->Update();
    EXPECT_EQ(table->GetSlotCount(), 0);
    EXPECT_EQ(m_console.GetAllText(), "Table Crew: TableBodyRowHeight 0 is not positive; no rows are shown\n");
}

TEST_F(TableWidgets, TablesHandedOneHeaderEachSortTheirOwnCopy)
{
    TableTestData data(NumberedTableRows(4));
    XMLNode root = ParseXML(THREE_COLUMN_HEADER);
    auto definition = std::make_unique<TableHeader>(root);
    XMLNode::DeleteNodeContent(root);
    definition->m_tableData = &data.data;
    TablePointer first(new TableWidget("First", nullptr));
    TablePointer second(new TableWidget("Second", nullptr));
    SetOne<TableHeader*>(*first, "TableHeader", definition.get());
    SetOne<TableHeader*>(*second, "TableHeader", definition.get());
    // Clearing the first table's header afterwards still leaves it with its own copy. Sharing one
    // definition gives the two tables different copies.
    SetOne<TableHeader*>(*first, "TableHeader", nullptr);
    ASSERT_NE(first->GetTableHeader(), nullptr);
    EXPECT_NE(first->GetTableHeader(), second->GetTableHeader());
    first->Update();
    second->Update();
    // Sorting Score, which holds 0 to 3, descending on the first table reverses only its row
    // order; the second table's order stays 0 to 3.
    first->GetTableHeader()->ToggleSortColumn(1);
    first->Update();
    second->Update();
    EXPECT_EQ(first->GetTableHeader()->m_rowIndices, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(second->GetTableHeader()->m_rowIndices, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(TableWidgets, AHeaderClickSortsAndRestylesAtOnceAndCtrlAddsASort)
{
    // The scores are 2, 1 and 2. The expected order Cid, Ann, Bob puts the two scores of 2 first,
    // with the name deciding the tie between Ann and Cid.
    TableTestData data({{"Ann", 2}, {"Bob", 1}, {"Cid", 2}});
    TablePointer table = MakeTable(Vector2(200, 100), data);
    const std::string eventName = Stringf("Table%dHeaderButtonActivatedEvent", table->GetHandle());
    NamedProperties click;
    // A click on column 0 sorts it descending; the Ctrl click on column 1 adds a second sort
    // operation instead of replacing the first.
    click.Set<int>("OnActivationEventNameProperty", 0);
    VornEventSystem::GetInstance().FireEventWithCopy(eventName, click);
    table->Update();
    click.Set<int>("OnActivationEventNameProperty", 1);
    click.Set<bool>("CtrlActive", true);
    VornEventSystem::GetInstance().FireEventWithCopy(eventName, click);
    table->Update();
    EXPECT_EQ(table->GetTableHeader()->m_rowIndices, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(table->GetTableHeader()->m_operations.size(), 2u);
    EXPECT_EQ(table->GetTableHeader()->m_displayColumns[0]->m_sortState, SORT_DIRECTION_DESCENDING);
}

// Columns 160 wide in a table 100 wide scroll sideways; the header strip takes the body's place whether the
// body's scrollbar moved it (its movement event) or a drag or glide did (the next update).
TEST_F(TableWidgets, TheHeaderStripFollowsTheBodysSidewaysScroll)
{
    // Three ways of leaving the body scrolled 30 to the left, after which the header must line up
    // with the body's cells.
    const struct
    {
        const char* how;
        std::function<void(TableWidget&)> scroll;
    } cases[] = {
        {"by the scrollbar",
         [](TableWidget& table) {
             NamedProperties args;
             args.Set<bool>("ScrollbarIsHorizontal", true);
             args.Set<float>("ScrollbarScrollRangeMin", 0.0f);
             args.Set<float>("ScrollbarCurrentRangeMin", 30.0f);
             table.GetBodyRegion().OnScrollbarThumbMoved(args);
         }},
        {"by a drag",
         [](TableWidget& table) {
             table.GetBodyRegion().ScrollBy(Vector2(-30.0f, 0.0f), true);
             table.Update();
         }},
        {"to the far end and back", [](TableWidget& table) {
             // Scrolling far past the end stops at the limit, where the header still matches the
             // body. It then scrolls back by the difference needed to land exactly at -30.
             table.GetBodyRegion().ScrollBy(Vector2(-1000.0f, 0.0f), true);
             table.Update();
             ASSERT_LT(table.GetBodyRegion().GetScrollOffset().x, -30.0f);
             EXPECT_EQ(table.GetHeaderButtons()[2]->GetBounds().minX, table.GetColumnCells()[2][0]->GetBounds().minX)
                 << "the header scrolls as far as the body";
             table.GetBodyRegion().ScrollBy(Vector2(-30.0f - table.GetBodyRegion().GetScrollOffset().x, 0.0f), true);
             table.Update();
         }}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.how);
        TableTestData data(NumberedTableRows(3));
        TablePointer table = MakeTable(Vector2(100, 100), data);
        ASSERT_EQ(table->GetHeaderButtons().size(), 3u);
        // Recorded before the scroll, to show that the header moved by the same 30 units as the
        // body.
        const float headerLeftBefore = table->GetHeaderButtons()[1]->GetBounds().minX;
        entry.scroll(*table);
        ASSERT_EQ(table->GetBodyRegion().GetScrollOffset().x, -30.0f);
        for (size_t column = 0; column < 3; ++column) {
            EXPECT_EQ(table->GetHeaderButtons()[column]->GetBounds().minX,
                      table->GetColumnCells()[column][0]->GetBounds().minX)
                << "column " << column;
        }
        EXPECT_EQ(table->GetHeaderButtons()[1]->GetBounds().minX, headerLeftBefore - 30.0f);
    }
}
