// The table's body: the row slots (a row button and one cell per display column each), their styles, and
// the scrolling that moves the cells over the rows.
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Containers/GroupWidget.h"
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/DataSources/TableHeader.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"
#include "UI/VornUIBasic/Views/LineGraphWidget.h"
#include "UI/VornUIBasic/Views/ProgressBarWidget.h"
#include "UI/VornUIBasic/Views/StackedBarWidget.h"
#include "UI/VornUIBasic/Views/TableWidget.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"

#include <algorithm>
#include <cmath>

namespace {

// Row buttons are named by slot, not by data row, so slot 3 is "RowGroup3" whatever row it shows.
constexpr const char* ROW_BUTTON_NAME_FORMAT = "RowGroup%d";
// A cell is named by its display column's name and its slot, so column "Cpu" at slot 0 is "Cpu0".
constexpr const char* CELL_NAME_FORMAT = "%s%d";
// The table prints this only once, guarded by m_reportedRowHeight.
constexpr const char* NO_ROW_HEIGHT_MESSAGE = "Table %s: TableBodyRowHeight %g is not positive; no rows are shown\n";

// The widget-type property of each display type, by code; a type without one has no cells.
constexpr const char* CELL_WIDGET_TYPE_PROPERTIES[] = {nullptr,
                                                       "TableWidgetTypeForText",
                                                       "TableWidgetTypeForBarMCM",
                                                       "TableWidgetTypeForBarLACH",
                                                       "TableWidgetTypeForBarStacked",
                                                       "TableWidgetTypeForTimeSeries"};
// The style property of each display type but text, by code.
constexpr const char* CELL_STYLE_PROPERTIES[] = {nullptr,
                                                 nullptr,
                                                 "TableStyleForBarMCM",
                                                 "TableStyleForBarLACH",
                                                 "TableStyleForBarStacked",
                                                 "TableStyleForTimeSeries"};
// Both tables above have six entries, and GetCellStyleName and CreateCellWidget use this count to
// keep their indices in range.
constexpr int NUM_DISPLAY_TYPES = 6;

// The cell's class is chosen from the widget-type property. Any other type, including an invalid
// one, gives null, and the caller keeps that null as a placeholder.
BaseWidget* MakeCellOfType(UIWidgetType type, const std::string& name, BaseWidget* parent)
{
    switch (type) {
    case UI_WIDGET_TYPE_BUTTON:
        return new ButtonWidget(name, parent, *FindWidgetClassDefaults("ButtonWidget"), UI_WIDGET_TYPE_BUTTON);
    case UI_WIDGET_TYPE_LABEL:
        return new LabelWidget(name, parent);
    case UI_WIDGET_TYPE_GROUP:
        return new GroupWidget(name, *FindWidgetClassDefaults("GroupWidget"), parent, UI_WIDGET_TYPE_GROUP);
    case UI_WIDGET_TYPE_PROGRESS_BAR:
        return new ProgressBarWidget(name, parent);
    case UI_WIDGET_TYPE_LINE_GRAPH:
        return new LineGraphWidget(name, parent);
    case UI_WIDGET_TYPE_STACKED_BAR:
        return new StackedBarWidget(name, parent);
    default:
        return nullptr;
    }
}

// The whole rows of the height that the table has, counted in double: a tiny row height makes a quotient
// beyond any int.
int CountRowsHeld(float height, float rowHeight, int rowCount)
{
    // For example, a height of 100 with rows 30 high holds floor(3.33) = 3 rows, but with only 2
    // rows in the table it answers 2.
    const double held = std::floor(static_cast<double>(height) / static_cast<double>(rowHeight));
    return held < static_cast<double>(rowCount) ? static_cast<int>(held) : rowCount;
}

} // namespace

std::string TableWidget::GetCellStyleName(int displayType, int slot) const
{
    // Text cells alternate by slot parity. An odd slot takes TableLabelBodyAltStyle when that is
    // set, and every other case takes TableLabelBodyStyle.
    if (displayType == DISPLAY_COLUMN_TYPE_TEXT) {
        std::string alternate = ReadStringProperty("TableLabelBodyAltStyle");
        return slot % 2 != 0 && !alternate.empty() ? alternate : ReadStringProperty("TableLabelBodyStyle");
    }
    // Text was handled above, so the null text entry of CELL_STYLE_PROPERTIES is never read. Code
    // 0 and codes out of range answer "".
    if (displayType <= 0 || displayType >= NUM_DISPLAY_TYPES) {
        return std::string();
    }
    return ReadStringProperty(CELL_STYLE_PROPERTIES[displayType]);
}

std::string TableWidget::GetRowStyleName(int displayRow) const
{
    std::string alternate = ReadStringProperty("TableRowBodyAltStyle");
    // Striping goes by data row, not by slot. With first visible row 5, slot 0 shows row 5, which
    // is odd and so takes the alternate style when one is set.
    return displayRow % 2 != 0 && !alternate.empty() ? alternate : ReadStringProperty("TableRowBodyStyle");
}

BaseWidget* TableWidget::CreateCellWidget(const std::string& name, int displayType)
{
    if (displayType <= 0 || displayType >= NUM_DISPLAY_TYPES) {
        return nullptr;
    }
    // The type starts invalid, so if the lookup leaves it unchanged, MakeCellOfType answers null.
    UIWidgetType type = UI_WIDGET_TYPE_INVALID;
    GetProperty<UIWidgetType>(GetPropertyId(CELL_WIDGET_TYPE_PROPERTIES[displayType]), &type);
    return MakeCellOfType(type, name, m_bodyRegion.Get());
}

void TableWidget::RestyleCells()
{
    for (size_t column = 0; column < m_columnCells.size(); ++column) {
        // Column indices of m_columnCells match m_displayColumns because BuildRows works only when
        // the two sizes are equal. Null placeholder cells are skipped below.
        const int displayType = m_tableHeader->m_displayColumns[column]->m_displayColumnType;
        for (size_t slot = 0; slot < m_columnCells[column].size(); ++slot) {
            if (BaseWidget* cell = m_columnCells[column][slot].Get()) {
                cell->SetStyle(FindStyleByName(GetCellStyleName(displayType, static_cast<int>(slot))));
            }
        }
    }
}

// The slots follow the row count: a screenful and two at most, fewer when there are fewer rows. Slots are
// added or removed at the end, so the cells already made keep their places.
void TableWidget::BuildRows()
{
    const Vector2 size = GetBounds().GetSize();
    // Nothing is built while the table is under a pixel in either direction, or while the cell
    // columns do not yet match the header's display columns.
    if (size.x < 1.0f || size.y < 1.0f || m_columnCells.size() != m_tableHeader->m_displayColumns.size()) {
        return;
    }
    const float rowHeight = GetBodyRowHeight();
    // This negated test also rejects NaN.
    if (!(rowHeight > 0.0f)) {
        if (!m_reportedRowHeight) {
            ConsolePrintfColored(ConsoleColors::ERROR_RED, NO_ROW_HEIGHT_MESSAGE, GetName().c_str(),
                                 static_cast<double>(rowHeight));
            m_reportedRowHeight = true;
        }
        return;
    }
    const int rowCount = static_cast<int>(m_tableHeader->m_rowIndices.size());
    // For example, a height of 100 with rows 20 high and 50 rows gives 5 + 2 = 7 slots, while 4
    // rows give min(6, 4) = 4.
    const int slots = std::min(CountRowsHeld(size.y, rowHeight, rowCount) + 2, rowCount);
    // The places are computed once here and shared by every slot added below.
    const std::vector<ColumnPlace> places = ComputeColumnPlaces(size.x);
    // At most one of these two loops runs, trimming or growing slots at the end only.
    while (m_slotCount > slots) {
        RemoveLastRowSlot();
    }
    while (m_slotCount < slots) {
        AddRowSlot(m_slotCount, places);
    }
    m_builtRowCount = rowCount;
    NamedProperties body;
    // The virtual height covers every row, for example 50 × 20 = 1000, so the scrollbar spans all
    // rows although only 7 slots exist.
    body.Set<float>("VirtualScrollableHeight", rowHeight * static_cast<float>(rowCount));
    m_bodyRegion->SetProperties(body, false);
    // This is the first row whose screenful still ends at the last row, for example 50 − 5 = 45.
    // The clamp keeps the position valid after the row count shrinks, and it is 0 when every row
    // fits.
    const int lastFirstRow = rowCount - CountRowsHeld(size.y, rowHeight, rowCount);
    ShowRowsFrom(std::clamp(m_firstVisibleRow, 0, lastFirstRow));
}

void TableWidget::AddRowSlot(int slot, const std::vector<ColumnPlace>& places)
{
    static const PropertyId s_highlightId = GetPropertyId("TableHighlightRows");
    const float rowHeight = GetBodyRowHeight();
    const float y = static_cast<float>(slot) * rowHeight;
    // Row buttons exist only when TableHighlightRows is set, so m_rowButtons can be empty while
    // cells exist, and the code that indexes it checks its size.
    if (ReadProperty<bool>(s_highlightId)) {
        auto* button = new ButtonWidget(Stringf(ROW_BUTTON_NAME_FORMAT, slot), m_bodyRegion.Get(),
                                        *FindWidgetClassDefaults("ButtonWidget"), UI_WIDGET_TYPE_BUTTON);
        TakeAsPart(*button);
        m_bodyRegion->AddDynamicChild(button);
        NamedProperties properties;
        // The button spans the header's width, so it covers the whole row under every column.
        properties.Set<Vector2>("Size", Vector2(m_headerWidth, rowHeight));
        properties.Set<Vector2>("Offset", Vector2(0.0f, y));
        properties.Set<std::string>("Style", GetRowStyleName(m_firstVisibleRow + slot));
        properties.Set<bool>("ButtonNoLabel", true);
        properties.Set<std::string>("OnActivationEventName", ReadStringProperty("TableRowEventToFire"));
        properties.Set<std::string>("OnActivationEventNameProperty", ReadStringProperty("TableRowEventToFireProperty"));
        button->SetProperties(properties, false);
        m_bodyRegion->SyncChildState(button);
        m_rowButtons.push_back(button);
    }
    for (size_t column = 0; column < m_columnCells.size(); ++column) {
        DisplayColumnDataSource& displayColumn = *m_tableHeader->m_displayColumns[column];
        BaseWidget* cell = CreateCellWidget(Stringf(CELL_NAME_FORMAT, displayColumn.m_name.c_str(), slot),
                                            displayColumn.m_displayColumnType);
        m_columnCells[column].push_back(cell);
        // The null was already pushed above, so the columns' slots stay in step even for a type
        // with no cell.
        if (!cell) {
            continue;
        }
        TakeAsPart(*cell);
        m_bodyRegion->AddDynamicChild(cell);
        NamedProperties properties;
        properties.Set<DataSource*>("DataSource", &displayColumn);
        // The cell reads its value through the display column at this data row. ShowRowsFrom later
        // changes the index as the body scrolls.
        properties.Set<int>("DataSourceIndex", m_firstVisibleRow + slot);
        properties.Set<Vector2>("Size", Vector2(places[column].width, rowHeight));
        properties.Set<Vector2>("Offset", Vector2(places[column].x, y));
        properties.Set<std::string>("Style", GetCellStyleName(displayColumn.m_displayColumnType, slot));
        properties.Set<HorizontalAlignment>("HorizontalTextAlignment", HALIGN_RIGHT);
        cell->SetProperties(properties, false);
        m_bodyRegion->SyncChildState(cell);
    }
    // This runs after the row button is pushed but before the count rises, so the slot's button
    // can be found.
    SetRowButtonExpression(slot);
    // The count rises last, so m_slotCount counts only slots that are complete.
    ++m_slotCount;
}

// The row expression's variables that name a display column take that column's text of the slot's row.
void TableWidget::SetRowButtonExpression(int slot)
{
    static const PropertyId s_expressionId = GetPropertyId("TableRowExpression");
    // There is nothing to set when highlighting is off or this slot has no button.
    if (slot >= static_cast<int>(m_rowButtons.size())) {
        return;
    }
    // This is a copy, so the variable values set below do not change the table's property.
    VornExpression rowExpression = ReadProperty<VornExpression>(s_expressionId);
    if (!rowExpression.HasComponents()) {
        return;
    }
    bool fed = false;
    for (const auto& column : m_tableHeader->m_displayColumns) {
        if (!rowExpression.HasVariable(column->m_name)) {
            continue;
        }
        std::string text;
        column->GetValueAsString(slot, &text, DATA_STATISTIC_CURRENT, 0);
        rowExpression.SetVariableValue(column->m_name, text, false, EMPTY_EXPRESSION);
        fed = true;
    }
    // When no display column feeds the expression, the button keeps whatever expression it had.
    if (!fed) {
        return;
    }
    // The table's expression context comes first and the row expression is appended, then the
    // result is stored in the button's own properties.
    VornExpression expression = GetExpressionContext();
    expression.Append(rowExpression);
    m_rowButtons[static_cast<size_t>(slot)]->GetPropertyStore().GetOwnProperties().Set<VornExpression>("Expression",
                                                                                                       expression);
}

void TableWidget::DeleteBodyPart(BaseWidget* part)
{
    BaseWidget::Destroy(part);
}

void TableWidget::RemoveLastRowSlot()
{
    const size_t slot = static_cast<size_t>(m_slotCount - 1);
    for (std::vector<WidgetLink<BaseWidget>>& cells : m_columnCells) {
        // A slot is popped only where it exists in that vector, so a table without row buttons
        // still removes its cells.
        if (slot < cells.size()) {
            DeleteBodyPart(cells[slot].Get());
            cells.pop_back();
        }
    }
    if (slot < m_rowButtons.size()) {
        DeleteBodyPart(m_rowButtons[slot].Get());
        m_rowButtons.pop_back();
    }
    --m_slotCount;
}

void TableWidget::OnBodyVerticalMovement(NamedProperties& args)
{
    float scrollMin = 0.0f;
    // If the event lacks these values, the defaults give (1 − 0) / rowHeight.
    float currentMin = 1.0f;
    args.Get<float>("ScrollbarScrollRangeMin", scrollMin);
    args.Get<float>("ScrollbarCurrentRangeMin", currentMin);
    const float rowHeight = GetBodyRowHeight();
    if (!(rowHeight > 0.0f)) {
        return;
    }
    // For example, a scroll minimum of 0, a current minimum of 130 and rows 20 high give
    // trunc(6.5) = 6, so row 6 is first.
    const float rows = std::trunc((currentMin - scrollMin) / rowHeight);
    // The value is clamped before the int cast so a huge quotient stays in range. NaN or infinity
    // falls back to row 0.
    const int firstRow = std::isfinite(rows) ? static_cast<int>(std::clamp(rows, -1.0e9f, 1.0e9f)) : 0;
    // Scrolling within the same row changes neither the cells nor the row styles.
    if (firstRow == m_firstVisibleRow) {
        return;
    }
    ShowRowsFrom(firstRow);
}

void TableWidget::ShowRowsFrom(int firstRow)
{
    m_firstVisibleRow = firstRow;
    for (const std::vector<WidgetLink<BaseWidget>>& cells : m_columnCells) {
        for (size_t slot = 0; slot < cells.size(); ++slot) {
            const int row = firstRow + static_cast<int>(slot);
            // A slot whose row lies at or past the built row count keeps its previous index
            // instead of pointing past the data.
            if (BaseWidget* cell = cells[slot].Get(); cell && row < m_builtRowCount) {
                cell->SetDataSourceIndexQuietly(row);
            }
        }
    }
    // The row buttons are restyled because their striping depends on the new first row.
    RestyleRowButtons();
}

void TableWidget::RestyleRowButtons()
{
    for (size_t slot = 0; slot < m_rowButtons.size(); ++slot) {
        m_rowButtons[slot]->SetStyle(FindStyleByName(GetRowStyleName(m_firstVisibleRow + static_cast<int>(slot))));
    }
}
