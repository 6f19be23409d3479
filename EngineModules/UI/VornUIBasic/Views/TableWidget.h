#pragma once
// A table: a header strip with one sort button per display column over a scrolling body that holds one
// widget per visible cell, over the rows of a TableHeader. The body's scrollbar scrolls every row while
// only a screenful of cells (the row slots) exists: scrolling moves the cells' DataSourceIndex, and the
// cells read their values through their display column.
//
// The table takes a header of its own from its TableHeader property (a copy of the one it is handed, so
// tables made from one definition sort apart) and owns it. Its two scrolling regions, and the buttons and
// cells in them, are its internal children and go with the widget tree.
#include "UI/VornUIBasic/Widgets/BaseWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <memory>
#include <string>
#include <vector>

class ScrollableRegionWidget;
class TableHeader;

class TableWidget : public BaseWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    TableWidget(const std::string& name, BaseWidget* parent);

    void BoolCallback(const std::string& name, bool value, const std::string& extension) override;
    void StringCallback(const std::string& name, const std::string& value, const std::string& extension) override;
    // The first header handed over is copied and kept; later ones, and null, are ignored.
    void TableHeaderCallback(const std::string& name, TableHeader* header) override;
    void FloatCallback(const std::string& name, float value) override;
    // The pending restyles, the header's update, the header buttons and the row slots, then the base's; last
    // the header strip follows the body's sideways scroll.
    void Update() override;
    bool Show() override;
    bool Hide() override;

    // Brings the header strip to the body's sideways place, then passes the movement on under the header
    // region's event name.
    void OnBodyHorizontalMovement(NamedProperties& args);
    // Moves the cells to the rows the body's scrollbar now shows.
    void OnBodyVerticalMovement(NamedProperties& args);
    void OnHeaderButtonActivated(NamedProperties& args);

    float GetHeaderRowHeight() const;
    float GetBodyRowHeight() const;
    float GetCharacterWidth() const;
    // The style property a header button takes by its column's sort state and its place, with fallbacks.
    std::string GetHeaderButtonStyleName(int displayColumnIndex) const;
    // The style of a cell of the display type in the row slot; "" for a type without one.
    std::string GetCellStyleName(int displayType, int slot) const;
    std::string GetRowStyleName(int displayRow) const;
    // The width factor of the columns for a table this wide: 1 below the columns' natural width, up to 2.
    static float ComputeColumnScale(float tableWidth, float naturalWidth);

    TableHeader* GetTableHeader() const { return m_tableHeader.get(); }
    ScrollableRegionWidget& GetHeaderRegion() const { return *m_headerRegion; }
    ScrollableRegionWidget& GetBodyRegion() const { return *m_bodyRegion; }
    std::vector<BaseWidget*> GetHeaderButtons() const { return FollowLinks(m_headerButtons); }
    // Per display column, one cell per row slot; a slot whose widget-type property names a type that cannot be
    // a cell holds null there (a placeholder that keeps the slots of every column in step).
    std::vector<std::vector<BaseWidget*>> GetColumnCells() const;
    std::vector<BaseWidget*> GetRowButtons() const { return FollowLinks(m_rowButtons); }
    int GetBuiltRowCount() const { return m_builtRowCount; }
    int GetFirstVisibleRow() const { return m_firstVisibleRow; }
    int GetSlotCount() const { return m_slotCount; }

protected:
    // Fires the header's destroyed event when it was shown, then lets the header go.
    ~TableWidget() override;

private:
    struct ColumnPlace
    {
        float x;
        float width;
    };

    ScrollableRegionWidget* MakeRegion(const std::string& suffix, NamedProperties& properties);
    void RegisterMovementHandlers();
    void AlignHeaderWithBody();
    void BuildHeaderButtons();
    void RestyleHeaderButtons();
    void RestyleCells();
    // Makes the row slots follow the header's row count (Part of the update).
    void BuildRows();
    void AddRowSlot(int slot, const std::vector<ColumnPlace>& places);
    void RemoveLastRowSlot();
    // A cell or row button leaves the body and goes; null (a placeholder, or a part gone with its host) is
    // passed over.
    void DeleteBodyPart(BaseWidget* part);
    BaseWidget* CreateCellWidget(const std::string& name, int displayType);
    void SetRowButtonExpression(int slot);
    std::vector<ColumnPlace> ComputeColumnPlaces(float tableWidth) const;
    // Every cell shows the row of its slot counted from the first visible row, where that row exists.
    void ShowRowsFrom(int firstRow);
    void RestyleRowButtons();
    std::string ReadStringProperty(const char* name) const;

    std::vector<WidgetLink<BaseWidget>> m_headerButtons;
    WidgetLink<ScrollableRegionWidget> m_headerRegion;
    WidgetLink<ScrollableRegionWidget> m_bodyRegion;
    std::string m_headerMovementEventName;
    int m_builtRowCount = 0;
    std::unique_ptr<TableHeader> m_tableHeader;
    std::vector<std::vector<WidgetLink<BaseWidget>>> m_columnCells;
    std::vector<WidgetLink<BaseWidget>> m_rowButtons;
    int m_firstVisibleRow = 0;
    // Row slots that exist: at most the rows, and a screenful and two.
    int m_slotCount = 0;
    bool m_restylePending = false;
    bool m_rowHeightChanged = true;
    bool m_widthChanged = false;
    bool m_headerPending = false;
    bool m_reportedRowHeight = false;
    float m_headerWidth = 0.0f;
};
