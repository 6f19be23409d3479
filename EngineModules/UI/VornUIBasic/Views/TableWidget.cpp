/*
 * Shows a table in two scrollable regions, a header strip docked on top and a body filling the
 * rest, built from a copy of the TableHeader that the TableHeader property supplies. Property
 * callbacks only set flags, and Update acts on them while a header is held, in this order: body
 * row height, width report, restyling, the header's own update, header buttons, then rows. Each
 * display column gets a header button placed by ComputeColumnPlaces, and activating a button
 * changes the sort through the header and restyles the buttons. The header strip is kept at the
 * body's horizontal scroll offset after each update and on body movement events.
 */
#include "UI/VornUIBasic/Views/TableWidget.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/DataSources/TableHeader.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"

namespace {

constexpr const char* TABLE_CLASS_NAME = "TableWidget";

// RegisterClassDefaults registers these rows for this class. The rows with CALLBACK_BOOL,
// CALLBACK_STRING, CALLBACK_FLOAT and CALLBACK_TABLE_HEADER carry the names the matching callbacks
// below test for.
constexpr UIPropertyRow TABLE_PROPERTIES[] = {
    {"Table", "TableHeader", PROPERTY_TYPE_TABLE_HEADER, "", 0, CALLBACK_TABLE_HEADER},
    {"Table", "TableBodyRowHeight", PROPERTY_TYPE_FLOAT, "13", 0, CALLBACK_FLOAT},
    {"Table", "TableHeaderRowHeight", PROPERTY_TYPE_FLOAT, "18", 0, CALLBACK_FLOAT},
    {"Table", "TableCharacterWidthInUnits", PROPERTY_TYPE_FLOAT, "8", 0, CALLBACK_FLOAT},
    {"Table", "TableLabelBodyStyle", PROPERTY_TYPE_STRING, "TableBodyStyle", 0, CALLBACK_STRING},
    {"Table", "TableLabelBodyAltStyle", PROPERTY_TYPE_STRING, "", 0, CALLBACK_STRING},
    {"Table", "TableHeaderStyle", PROPERTY_TYPE_STRING, "TableHeaderStyle", 0, CALLBACK_STRING},
    {"Table", "TableHeaderAltStyle", PROPERTY_TYPE_STRING, "", 0, CALLBACK_STRING},
    {"Table", "TableHeaderSortAscendingStyle", PROPERTY_TYPE_STRING, "", 0, CALLBACK_STRING},
    {"Table", "TableHeaderSortAscendingAltStyle", PROPERTY_TYPE_STRING, "", 0, CALLBACK_STRING},
    {"Table", "TableHeaderSortDescendingStyle", PROPERTY_TYPE_STRING, "", 0, CALLBACK_STRING},
    {"Table", "TableHeaderSortDescendingAltStyle", PROPERTY_TYPE_STRING, "", 0, CALLBACK_STRING},
    {"Table", "TableRowBodyStyle", PROPERTY_TYPE_STRING, "TableRowBodyStyle", 0, 0},
    {"Table", "TableRowBodyAltStyle", PROPERTY_TYPE_STRING, "", 0, 0},
    {"Table", "TableHighlightRows", PROPERTY_TYPE_BOOL, "true", 0, 0},
    {"Table", "TableRowEventToFire", PROPERTY_TYPE_STRING, "", 0, 0},
    {"Table", "TableRowEventToFireProperty", PROPERTY_TYPE_STRING, "", 0, 0},
    {"Table", "TableRowExpression", PROPERTY_TYPE_EXPRESSION, "", 0, 0},
    {"Table", "TableWidgetTypeForText", PROPERTY_TYPE_WIDGET_TYPE, "Label", 0, 0},
    {"Table", "TableWidgetTypeForBarMCM", PROPERTY_TYPE_WIDGET_TYPE, "ProgressBar", 0, 0},
    {"Table", "TableWidgetTypeForBarLACH", PROPERTY_TYPE_WIDGET_TYPE, "ProgressBar", 0, 0},
    {"Table", "TableWidgetTypeForBarStacked", PROPERTY_TYPE_WIDGET_TYPE, "StackedBar", 0, 0},
    {"Table", "TableWidgetTypeForTimeSeries", PROPERTY_TYPE_WIDGET_TYPE, "LineGraph", 0, 0},
    {"Table", "TableStyleForBarLACH", PROPERTY_TYPE_STRING, "TableProgressBarStyle", 0, 0},
    {"Table", "TableStyleForBarMCM", PROPERTY_TYPE_STRING, "TableProgressBarStyle", 0, 0},
    {"Table", "TableStyleForBarStacked", PROPERTY_TYPE_STRING, "TableStackedBarStyle", 0, 0},
    {"Table", "TableStyleForTimeSeries", PROPERTY_TYPE_STRING, "TableLineGraphStyle", 0, 0},
    {"Table", "TableShowHeader", PROPERTY_TYPE_BOOL, "true", 0, CALLBACK_BOOL},
    {"Table", "TableShowBody", PROPERTY_TYPE_BOOL, "true", 0, CALLBACK_BOOL},
    {"Table", "TableHideHorizontalScrollbar", PROPERTY_TYPE_BOOL, "false", 0, CALLBACK_BOOL},
    {"Table", "TableHideVerticalScrollbar", PROPERTY_TYPE_BOOL, "false", 0, CALLBACK_BOOL},
};

// The styles whose change restyles the header buttons and the cells at the next update.
constexpr const char* RESTYLING_PROPERTIES[] = {"TableHeaderStyle",
                                                "TableHeaderAltStyle",
                                                "TableHeaderSortAscendingStyle",
                                                "TableHeaderSortAscendingAltStyle",
                                                "TableHeaderSortDescendingStyle",
                                                "TableHeaderSortDescendingAltStyle",
                                                "TableLabelBodyStyle",
                                                "TableLabelBodyAltStyle"};

// Maps a table bool onto a property of one region. header picks the header region rather than the
// body, and negated inverts the value, so a Hide property turns into a Show one. Example:
// TableHideVerticalScrollbar true sets the body's ShowVerticalScrollbar to false.
struct RegionSwitch
{
    const char* tableProperty;
    bool header;
    const char* regionProperty;
    bool negated;
};

constexpr RegionSwitch REGION_SWITCHES[] = {{"TableShowHeader", true, "AbleToBeVisible", false},
                                            {"TableShowBody", false, "AbleToBeVisible", false},
                                            {"TableHideHorizontalScrollbar", false, "ShowHorizontalScrollbar", true},
                                            {"TableHideVerticalScrollbar", false, "ShowVerticalScrollbar", true}};

// Each %d takes the table's handle, so two tables register and fire distinct names, such as
// Table7BodyVerticalMovementEvent for handle 7.
constexpr const char* HEADER_BUTTON_EVENT_FORMAT = "Table%dHeaderButtonActivatedEvent";
constexpr const char* HEADER_HORIZONTAL_EVENT_FORMAT = "Table%dHeaderHorizontalMovementEvent";
constexpr const char* BODY_HORIZONTAL_EVENT_FORMAT = "Table%dBodyHorizontalMovementEvent";
constexpr const char* BODY_VERTICAL_EVENT_FORMAT = "Table%dBodyVerticalMovementEvent";
constexpr const char* HORIZONTAL_MOVEMENT_PROPERTY = "HorizontalMovementEvent";
constexpr const char* VERTICAL_MOVEMENT_PROPERTY = "VerticalMovementEvent";

constexpr const char* WRONG_HEADER_PROPERTY_MESSAGE = "TableHeader changed, but property was not TableHeader.\n";
constexpr const char* WIDTH_CHANGE_MESSAGE = "Updating Widths of existing Table widgets not supported yet.\n";

// GetHeaderButtonStyleName joins these bases with "Style" or "AltStyle" to form the names of style
// properties.
constexpr const char* HEADER_STYLE_BASE = "TableHeader";
constexpr const char* SORT_DESCENDING_STYLE_BASE = "TableHeaderSortDescending";
constexpr const char* SORT_ASCENDING_STYLE_BASE = "TableHeaderSortAscending";

// Property names are compared without regard to case.
bool IsName(const std::string& name, const char* expected)
{
    return CompareStringsCaseInsensitive(name, expected) == 0;
}

// An empty name fires nothing; a named event goes out with empty arguments.
void FireEventIfNamed(const std::string& eventName)
{
    if (!eventName.empty()) {
        VornEventSystem::GetInstance().FireEventWithCopy(eventName, NamedProperties());
    }
}

} // namespace

// The base defaults are registered first, then every row of TABLE_PROPERTIES.
WidgetClassDefaults& TableWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    BaseWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : TABLE_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    return record;
}

// Both regions are made before RegisterMovementHandlers, which reads and writes their
// movement-event properties.
TableWidget::TableWidget(const std::string& name, BaseWidget* parent)
    : BaseWidget(name, *FindWidgetClassDefaults(TABLE_CLASS_NAME), parent, UI_WIDGET_TYPE_TABLE)
{
    NamedProperties header;
    header.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_TOP);
    header.Set<Vector2>("Size", Vector2(300.0f, 35.0f));
    // The header has no horizontal scrollbar of its own; AlignHeaderWithBody moves it along with
    // the body instead.
    header.Set<bool>("ShowHorizontalScrollbar", false);
    m_headerRegion = MakeRegion("Header", header);
    NamedProperties body;
    body.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_FILL);
    body.Set<float>("InteriorPaddingRight", 10.0f);
    body.Set<float>("InteriorPaddingBottom", 10.0f);
    m_bodyRegion = MakeRegion("Body", body);
    RegisterMovementHandlers();
}

// The region is named after the table plus the suffix. Its properties are applied before it is
// attached, and it follows the table's state as an internal child.
ScrollableRegionWidget* TableWidget::MakeRegion(const std::string& suffix, NamedProperties& properties)
{
    auto* region = new ScrollableRegionWidget(UI_WIDGET_TYPE_SCROLLABLE_REGION, GetName() + suffix,
                                              *FindWidgetClassDefaults("ScrollableRegionWidget"), this);
    region->SetProperties(properties, false);
    region->SetInternalChildFlags(region->GetInternalChildFlags() | INTERNAL_CHILD_FOLLOWS_STATE);
    AddInternalChild(region);
    return region;
}

// A theme may name the regions' movement events; where none does, the table names its own, so that it
// scrolls under any theme.
void TableWidget::RegisterMovementHandlers()
{
    // The three region movements, in the same order as names[]: header horizontal, body
    // horizontal, body vertical.
    const struct
    {
        const WidgetLink<ScrollableRegionWidget>& region;
        const char* property;
        const char* format;
    } movements[] = {{m_headerRegion, HORIZONTAL_MOVEMENT_PROPERTY, HEADER_HORIZONTAL_EVENT_FORMAT},
                     {m_bodyRegion, HORIZONTAL_MOVEMENT_PROPERTY, BODY_HORIZONTAL_EVENT_FORMAT},
                     {m_bodyRegion, VERTICAL_MOVEMENT_PROPERTY, BODY_VERTICAL_EVENT_FORMAT}};
    std::string names[3];
    for (int index = 0; index < 3; ++index) {
        const auto& movement = movements[index];
        movement.region->GetProperty<std::string>(GetPropertyId(movement.property), &names[index]);
        if (names[index].empty()) {
            // Only a movement that has no name gets the table's own name, and that name is written
            // back into the region's property.
            names[index] = Stringf(movement.format, GetHandle());
            NamedProperties named;
            named.Set<std::string>(movement.property, names[index]);
            movement.region->SetProperties(named, false);
        }
    }
    // The header's name is only stored, not handled, and OnBodyHorizontalMovement re-fires it with
    // the body's arguments. The two body events are bound to this table's handlers.
    m_headerMovementEventName = names[0];
    RegisterEvent(names[1], this, &TableWidget::OnBodyHorizontalMovement, "");
    RegisterEvent(names[2], this, &TableWidget::OnBodyVerticalMovement, "");
}

// Each column's links are followed into plain pointers, one vector per column, in display-column
// order.
std::vector<std::vector<BaseWidget*>> TableWidget::GetColumnCells() const
{
    std::vector<std::vector<BaseWidget*>> cells;
    cells.reserve(m_columnCells.size());
    for (const std::vector<WidgetLink<BaseWidget>>& column : m_columnCells) {
        cells.push_back(FollowLinks(column));
    }
    return cells;
}

TableWidget::~TableWidget()
{
    // The destroyed event fires only while the header is marked shown, and m_shown is cleared
    // afterwards.
    if (m_tableHeader && m_tableHeader->m_shown) {
        FireEventIfNamed(m_tableHeader->m_destroyedEventName);
        m_tableHeader->m_shown = false;
    }
    // The cells hold the header's display columns as their data sources until they go: the body and its cells
    // go before the header does.
    BaseWidget::Destroy(m_bodyRegion.Get());
}

// A call for any other property name is reported and ignored. Only the first non-null header is
// kept, and later ones are dropped while a clone is held. The clone takes this widget's expression
// context and is told it is shown if the table already is. m_headerPending makes the next Update
// build the header buttons.
void TableWidget::TableHeaderCallback(const std::string& name, TableHeader* header)
{
    if (!IsName(name, "TableHeader")) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", WRONG_HEADER_PROPERTY_MESSAGE);
        return;
    }
    if (!header || m_tableHeader) {
        return;
    }
    m_tableHeader = header->Clone(GetExpressionContext());
    if (IsVisible()) {
        m_tableHeader->OnShown();
    }
    m_headerPending = true;
}

// A table switch sets its region's property and marks the layout dirty; any other bool goes to the
// base.
void TableWidget::BoolCallback(const std::string& name, bool value, const std::string& extension)
{
    for (const RegionSwitch& entry : REGION_SWITCHES) {
        if (IsName(name, entry.tableProperty)) {
            NamedProperties properties;
            properties.Set<bool>(entry.regionProperty, entry.negated ? !value : value);
            (entry.header ? m_headerRegion : m_bodyRegion)->SetProperties(properties, false);
            MarkLayoutDirty();
            return;
        }
    }
    BaseWidget::BoolCallback(name, value, extension);
}

// A restyling property only sets m_restylePending, so Update restyles once however many of them
// changed in a frame. Other strings go to the base.
void TableWidget::StringCallback(const std::string& name, const std::string& value, const std::string& extension)
{
    for (const char* property : RESTYLING_PROPERTIES) {
        if (IsName(name, property)) {
            m_restylePending = true;
            return;
        }
    }
    BaseWidget::StringCallback(name, value, extension);
}

// Either row height sets m_rowHeightChanged, which Update answers by setting the body's row height
// only. A character-width change is only reported by Update, which changes nothing else.
void TableWidget::FloatCallback(const std::string& name, float)
{
    if (IsName(name, "TableBodyRowHeight") || IsName(name, "TableHeaderRowHeight")) {
        m_rowHeightChanged = true;
    } else if (IsName(name, "TableCharacterWidthInUnits")) {
        m_widthChanged = true;
    }
}

void TableWidget::Update()
{
    // Nothing pending is acted on until a header is held, and the flags stay set until then.
    if (m_tableHeader) {
        if (m_rowHeightChanged) {
            m_bodyRegion->SetVirtualRowHeight(GetBodyRowHeight());
            m_rowHeightChanged = false;
        }
        if (m_widthChanged) {
            ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", WIDTH_CHANGE_MESSAGE);
            m_widthChanged = false;
        }
        if (m_restylePending) {
            RestyleHeaderButtons();
            RestyleCells();
            m_restylePending = false;
        }
        m_tableHeader->Update();
        // The buttons are built after the header's own update has run this frame.
        if (m_headerPending) {
            BuildHeaderButtons();
        }
        // Rows are rebuilt whenever the header's row-index count differs from the built count.
        if (static_cast<int>(m_tableHeader->m_rowIndices.size()) != m_builtRowCount) {
            BuildRows();
        }
    }
    BaseWidget::Update();
    // After the body's own update, whose drag or glide may have moved it this frame.
    AlignHeaderWithBody();
}

// The body scrolls sideways by its scrollbar, a drag, a glide or a delta, and only the scrollbar tells of it:
// the header strip takes the body's place whichever moved it, so that each column stays over its cells.
void TableWidget::AlignHeaderWithBody()
{
    // Example: with the body at x 40 and the header at 25, the offset is 15 and the header scrolls
    // by 15 to 40. Equal offsets skip the call.
    const float offset = m_bodyRegion->GetScrollOffset().x - m_headerRegion->GetScrollOffset().x;
    if (offset != 0.0f) {
        m_headerRegion->ScrollBy(Vector2(offset, 0.0f), false);
    }
}

// The header is told only when the base show succeeds and the header names a shown event.
bool TableWidget::Show()
{
    bool shown = BaseWidget::Show();
    if (shown && m_tableHeader && !m_tableHeader->m_shownEventName.empty()) {
        m_tableHeader->OnShown();
    }
    return shown;
}

bool TableWidget::Hide()
{
    // A failed base hide returns false without firing anything.
    if (!BaseWidget::Hide()) {
        return false;
    }
    // The hidden event fires once per showing, because m_shown is cleared after it.
    if (m_tableHeader && !m_tableHeader->m_hiddenEventName.empty() && m_tableHeader->m_shown) {
        FireEventIfNamed(m_tableHeader->m_hiddenEventName);
        m_tableHeader->m_shown = false;
    }
    return true;
}

// Aligns the header at once rather than at the next update, then passes the body's arguments on
// under the header's movement event name, when there is one.
void TableWidget::OnBodyHorizontalMovement(NamedProperties& args)
{
    AlignHeaderWithBody();
    if (!m_headerMovementEventName.empty()) {
        VornEventSystem::GetInstance().FireEventWithCopy(m_headerMovementEventName, args);
    }
}

// The column index comes back under OnActivationEventNameProperty, which BuildHeaderButtons set to
// each button's display-column index. Without that index, or without a header, nothing changes.
// CtrlActive picks AddOrToggleSortColumn over ToggleSortColumn, and the restyle then shows the new
// sort state on the buttons.
void TableWidget::OnHeaderButtonActivated(NamedProperties& args)
{
    int displayColumnIndex = 0;
    if (args.Get<int>("OnActivationEventNameProperty", displayColumnIndex) != PROPERTY_FETCH_OK || !m_tableHeader) {
        return;
    }
    bool ctrl = false;
    args.Get<bool>("CtrlActive", ctrl);
    if (ctrl) {
        m_tableHeader->AddOrToggleSortColumn(displayColumnIndex);
    } else {
        m_tableHeader->ToggleSortColumn(displayColumnIndex);
    }
    RestyleHeaderButtons();
}

// Each of these getters caches its property id in a static on its first call.
float TableWidget::GetHeaderRowHeight() const
{
    static const PropertyId s_id = GetPropertyId("TableHeaderRowHeight");
    return ReadProperty<float>(s_id);
}

float TableWidget::GetBodyRowHeight() const
{
    static const PropertyId s_id = GetPropertyId("TableBodyRowHeight");
    return ReadProperty<float>(s_id);
}

float TableWidget::GetCharacterWidth() const
{
    static const PropertyId s_id = GetPropertyId("TableCharacterWidthInUnits");
    return ReadProperty<float>(s_id);
}

// The fetch result is not checked; the string starts empty and is returned as the call leaves it.
std::string TableWidget::ReadStringProperty(const char* name) const
{
    std::string value;
    GetProperty<std::string>(GetPropertyId(name), &value);
    return value;
}

// Columns keep their natural width when the table is narrower than that, and otherwise stretch to
// fill it, up to twice their width. Example: a natural width of 400 gives 1 for a table of 300,
// 1.5 for 600 and 2 for 1000.
float TableWidget::ComputeColumnScale(float tableWidth, float naturalWidth)
{
    if (tableWidth < naturalWidth) {
        return 1.0f;
    }
    return tableWidth > 2.0f * naturalWidth ? 2.0f : tableWidth / naturalWidth;
}

// Lays the columns out left to right from 0, each as wide as its character count times the
// character width times the scale. Example: character width 8 with columns of 10 and 5 characters
// gives a natural 120. At a table width of 180 the scale is 1.5, so the columns sit at 0 (120
// wide) and at 120 (60 wide).
std::vector<TableWidget::ColumnPlace> TableWidget::ComputeColumnPlaces(float tableWidth) const
{
    const float characterWidth = GetCharacterWidth();
    const float scale = ComputeColumnScale(tableWidth, m_tableHeader->GetTotalColumnWidth() * characterWidth);
    std::vector<ColumnPlace> places;
    float x = 0.0f;
    for (const auto& column : m_tableHeader->m_displayColumns) {
        const float width = column->m_widthInCharacters * characterWidth * scale;
        places.push_back({x, width});
        x += width;
    }
    return places;
}

// Builds one button per display column and, alongside each, one empty cell column, so
// m_headerButtons and m_columnCells share the display-column index.
void TableWidget::BuildHeaderButtons()
{
    const float tableWidth = GetBounds().GetSize().x;
    // A table under 1 unit wide returns with m_headerPending still set, so Update tries again once
    // the table has been laid out.
    if (tableWidth < 1.0f) {
        return;
    }
    const std::vector<ColumnPlace> places = ComputeColumnPlaces(tableWidth);
    // One event name per table, shared by all its buttons; the index each button carries tells
    // them apart.
    const std::string eventName = Stringf(HEADER_BUTTON_EVENT_FORMAT, GetHandle());
    RegisterEvent(eventName, this, &TableWidget::OnHeaderButtonActivated, "");
    const float height = GetHeaderRowHeight();
    float x = 0.0f;
    for (size_t index = 0; index < places.size(); ++index) {
        const DisplayColumnDataSource& column = *m_tableHeader->m_displayColumns[index];
        auto* button = new ButtonWidget(column.m_title + "HeaderButton", m_headerRegion.Get(),
                                        *FindWidgetClassDefaults("ButtonWidget"), UI_WIDGET_TYPE_BUTTON);
        TakeAsPart(*button);
        m_headerRegion->AddDynamicChild(button);
        NamedProperties properties;
        properties.Set<std::string>("Label", column.m_title);
        properties.Set<Vector2>("Size", Vector2(places[index].width, height));
        properties.Set<Vector2>("Offset", Vector2(places[index].x, 0.0f));
        // Docked left with the column's x as offset, so each button sits over its own column.
        properties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_LEFT);
        properties.Set<std::string>("Style", GetHeaderButtonStyleName(static_cast<int>(index)));
        properties.Set<std::string>("OnActivationEventName", eventName);
        properties.Set<int>("OnActivationEventNameProperty", static_cast<int>(index));
        button->SetProperties(properties, false);
        m_headerRegion->SyncChildState(button);
        m_headerButtons.push_back(button);
        m_columnCells.emplace_back();
        x += places[index].width;
    }
    m_headerPending = false;
    // m_headerWidth is the sum of the scaled column widths.
    m_headerWidth = x;
}

// Picks the base by the column's sort state and the suffix by parity, with odd columns taking
// AltStyle. It then falls back to the base's Style and last to TableHeaderStyle. Example: column 3
// sorted ascending tries TableHeaderSortAscendingAltStyle, then TableHeaderSortAscendingStyle,
// both empty by default, then TableHeaderStyle. An index outside the columns uses the TableHeader
// base.
std::string TableWidget::GetHeaderButtonStyleName(int displayColumnIndex) const
{
    std::string base = HEADER_STYLE_BASE;
    if (m_tableHeader && displayColumnIndex >= 0 &&
        displayColumnIndex < static_cast<int>(m_tableHeader->m_displayColumns.size())) {
        const int sortState = m_tableHeader->m_displayColumns[static_cast<size_t>(displayColumnIndex)]->m_sortState;
        if (sortState == SORT_DIRECTION_DESCENDING) {
            base = SORT_DESCENDING_STYLE_BASE;
        } else if (sortState == SORT_DIRECTION_ASCENDING) {
            base = SORT_ASCENDING_STYLE_BASE;
        }
    }
    const char* suffix = displayColumnIndex % 2 != 0 ? "AltStyle" : "Style";
    std::string style = ReadStringProperty((base + suffix).c_str());
    if (style.empty()) {
        style = ReadStringProperty((base + "Style").c_str());
    }
    if (style.empty()) {
        style = ReadStringProperty("TableHeaderStyle");
    }
    return style;
}

// Button i is restyled as display column i, the order in which BuildHeaderButtons pushed them.
void TableWidget::RestyleHeaderButtons()
{
    for (size_t index = 0; index < m_headerButtons.size(); ++index) {
        m_headerButtons[index]->SetStyle(FindStyleByName(GetHeaderButtonStyleName(static_cast<int>(index))));
    }
}
