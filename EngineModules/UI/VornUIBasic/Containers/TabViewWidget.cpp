/*
 * Runs a tab view whose pages arrive as dynamic children, each paired with a button at the same
 * index. AddDynamicChild appends the page, InitializeDynamicChild makes or borrows its button and
 * may switch to it, and RemoveChild hands the leaving page to ForgetTab, which drops its entries
 * and moves later indices down. A switch goes through SetActiveTab to ShowTab, which stores the
 * index before restyling and showing the new tab and hiding the old one. Buttons report clicks
 * through a per-handle event carrying their index. Three further events are registered under names
 * read from properties.
 */
#include "UI/VornUIBasic/Containers/TabViewWidget.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/VornUIBasic.h"
#include "UI/VornUIBasic/Widgets/ActivatableWidget.h"

#include <algorithm>

namespace {

constexpr const char* TAB_VIEW_CLASS_NAME = "TabViewWidget";

// Rows marked CALLBACK_INT, CALLBACK_STRING or CALLBACK_PROPERTY_LINE_SET reach IntCallback,
// StringCallback or PropertyLineSetChangedCallback when set. An active index of -1 means no tab is
// active.
constexpr UIPropertyRow TAB_VIEW_PROPERTIES[] = {
    {"TabView", "TabViewActiveTabIndex", PROPERTY_TYPE_INT, "-1", 0, CALLBACK_INT},
    {"TabView", "TabViewButtonContainerName", PROPERTY_TYPE_STRING, "", 0, 0},
    {"TabView", "TabViewButtonContainerHandle", PROPERTY_TYPE_WIDGET_HANDLE, "-1", 0, 0},
    {"TabView", "TabViewButtonSelectedStyle", PROPERTY_TYPE_STRING, "TabViewButtonSelected", 0, CALLBACK_STRING},
    {"TabView", "TabViewButtonUnselectedStyle", PROPERTY_TYPE_STRING, "TabViewButtonUnselected", 0, CALLBACK_STRING},
    {"TabView", "TabViewButtonDockingStyle", PROPERTY_TYPE_DOCKING_STYLE, "Left", 0, 0},
    {"TabView", "TabViewButtonProperties", PROPERTY_TYPE_PROPERTIES, "", 0, CALLBACK_PROPERTY_LINE_SET},
    {"TabView", "TabViewAutoSwitchToNewTab", PROPERTY_TYPE_BOOL, "true", 0, 0},
    {"TabView", "TabViewSetTabByNameEvent", PROPERTY_TYPE_STRING, "", 0, CALLBACK_STRING},
    {"TabView", "TabViewDeleteTabByNameEvent", PROPERTY_TYPE_STRING, "", 0, CALLBACK_STRING},
    {"TabView", "TabViewDeleteActiveTabEvent", PROPERTY_TYPE_STRING, "", 0, CALLBACK_STRING},
};

// Filled with the tab view's handle, so each tab view has its own event; handle 42 gives
// "TabView42ButtonSelectedEvent".
constexpr const char* BUTTON_SELECTED_EVENT_FORMAT = "TabView%dButtonSelectedEvent";
constexpr const char* INVALID_TAB_INDEX_MESSAGE = "Invalid tab index %d for TabView %s.\n";
constexpr const char* ASSOCIATED_WIDGET_MISSING_MESSAGE =
    "TabView %s: Unable to find widget %s, or it is not an Activatable widget.\n";
constexpr const char* NO_CONTAINER_PROPERTY_MESSAGE =
    "Neither ButtonContainerHandle nor ButtonContainerName property is set for TabView %s.\n";
constexpr const char* NO_CONTAINER_NAMED_MESSAGE = "No widget named %s for ButtonContainer for TabView %s.\n";
constexpr const char* NO_CONTAINER_HANDLE_MESSAGE = "No widget with handle %d for ButtonContainer for TabView %s.\n";
constexpr const char* NOT_A_CONTAINER_MESSAGE = "ButtonContainerWidget %s is not a ContainerWidget for TabView %s.\n";
constexpr const char* BUTTONS_COME_BACK_MESSAGE =
    "ERROR: TabView %s cannot keep its tab buttons in %s: that is the tab view, one of its pages, or a tab view whose "
    "buttons come back to it. It makes no tab buttons.\n";
constexpr const char* OWN_BUTTON_AS_TAB_MESSAGE = "TabView %s does not take its own tab button %s as a tab.";
constexpr const char* DELETED_ACTIVE_TAB_MESSAGE = "Tab to delete is active, switching to last tab: %d\n";
constexpr const char* SET_BY_NAME_NO_NAME_MESSAGE = "SetTabByNameEvent: Unable to fetch tab name from properties.";
constexpr const char* SET_BY_NAME_NOT_FOUND_MESSAGE = "SetTabByNameEvent: Could not find a tab named %s.\n";
constexpr const char* ALREADY_ACTIVE_MESSAGE = "Tab %s already active, switching to last tab: %d\n";
constexpr const char* DELETE_BY_NAME_NO_NAME_MESSAGE =
    "DeleteTabByNameEvent: Unable to fetch tab name from properties.\n";
constexpr const char* DELETE_BY_NAME_NOT_FOUND_MESSAGE = "DeleteTabByNameEvent: Could not find a tab named %s.\n";
constexpr Rgba TAB_SWITCH_COLOR{0, 255, 255, 255};

// Each button carries its tab index under this property. OnTabButtonSelected reads it back from
// the event arguments, and RenumberButtonsFrom rewrites it after a tab leaves.
constexpr const char* BUTTON_INDEX_PROPERTY = "OnActivationEventNameProperty";

using TabViewHandler = void (TabViewWidget::*)(NamedProperties& args);

// Pairs a property, whose value is an event name, with the member that handles that event.
struct ConfigurableEventRow
{
    const char* propertyName;
    TabViewHandler handler;
};

// StringCallback walks this table and registers the handler under the event name the property was
// given.
constexpr ConfigurableEventRow CONFIGURABLE_EVENTS[] = {
    {"TabViewSetTabByNameEvent", &TabViewWidget::OnSetTabByName},
    {"TabViewDeleteTabByNameEvent", &TabViewWidget::OnDeleteTabByName},
    {"TabViewDeleteActiveTabEvent", &TabViewWidget::OnDeleteActiveTab},
};

// Equal ignoring case.
bool IsName(const std::string& name, const char* expected)
{
    return CompareStringsCaseInsensitive(name, expected) == 0;
}

// The first string argument of the names, in order; empty when none is there.
template <size_t N> std::string FirstStringArgument(const NamedProperties& args, const char* const (&names)[N])
{
    for (const char* name : names) {
        std::string value;
        // A fetch that is not PROPERTY_FETCH_OK moves on to the next name.
        if (args.Get<std::string>(name, value) == PROPERTY_FETCH_OK) {
            return value;
        }
    }
    return "";
}

void SetStyleOf(BaseWidget& button, const std::string& style)
{
    NamedProperties properties;
    properties.Set<std::string>("Style", style);
    button.SetProperties(properties, false);
}

void SetButtonIndex(BaseWidget& button, int index)
{
    NamedProperties properties;
    properties.Set<int>(BUTTON_INDEX_PROPERTY, index);
    button.SetProperties(properties, false);
}

} // namespace

// The base's defaults go in first. ChildResizeBehavior is set after them, so the tab view's
// CHILD_RESIZE_DENY stands over any value the base put under that name.
WidgetClassDefaults& TabViewWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    ContainerWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : TAB_VIEW_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    record.defaults.Set<UIChildResizeBehavior>("ChildResizeBehavior", CHILD_RESIZE_DENY);
    return record;
}

TabViewWidget::TabViewWidget(const std::string& name, BaseWidget* parent)
    : ContainerWidget(name, *FindWidgetClassDefaults(TAB_VIEW_CLASS_NAME), parent, UI_WIDGET_TYPE_TAB_VIEW)
{
    // Clicks on every button this tab view makes or borrows arrive here under the handle-based
    // name.
    RegisterEvent(GetButtonSelectedEventName(), this, &TabViewWidget::OnTabButtonSelected, "");
}

// The pages go with the container. The buttons it made are its parts: they leave the container they stand in
// with it. Associated widgets stay.
void TabViewWidget::PrepareForDeletion()
{
    // Set first, so any ForgetTab that runs while the tab view closes only drops list entries and
    // neither destroys buttons nor switches tabs.
    m_isClosing = true;
    // The loop runs over a separate vector of followed pointers, and null entries are skipped.
    for (ActivatableWidget* button : FollowLinks(m_tabButtons)) {
        // Only buttons this tab view took as parts are destroyed; associated widgets belong
        // elsewhere.
        if (button && button->GetPartOwner() == this) {
            DeleteOwnButton(button);
        }
    }
    ContainerWidget::PrepareForDeletion();
}

std::string TabViewWidget::GetButtonSelectedEventName() const
{
    return Stringf(BUTTON_SELECTED_EVENT_FORMAT, GetHandle());
}

int TabViewWidget::GetActiveTabIndex() const
{
    // The id is looked up once and shared by every tab view.
    static const PropertyId s_activeId = GetPropertyId("TabViewActiveTabIndex");
    return ReadProperty<int>(s_activeId);
}

// ---- Children ----

void TabViewWidget::AddDynamicChild(BaseWidget* child)
{
    // A button this tab view made is reported, but it is still added as a tab below.
    if (child->GetPartOwner() == this) {
        VORN_ERROR("TabViewWidget::AddDynamicChild",
                   Stringf(OWN_BUTTON_AS_TAB_MESSAGE, GetName().c_str(), child->GetName().c_str()));
    }
    ContainerWidget::AddDynamicChild(child);
    // Appended after the base add, so InitializeDynamicChild finds the new page at the last index.
    m_tabs.push_back(child);
}

void TabViewWidget::InitializeDynamicChild(BaseWidget* child)
{
    static const PropertyId s_autoSwitchId = GetPropertyId("TabViewAutoSwitchToNewTab");
    // Relies on AddDynamicChild having appended the page: the third page gets index 2.
    const int index = static_cast<int>(m_tabs.size()) - 1;
    CreateTabButton(child, index);
    NamedProperties properties;
    properties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_FILL);
    // The view switches to the new page when none is active or auto-switch is on. Otherwise the
    // page is hidden unless it is the only one. With auto-switch off and tab 0 active, a second
    // page gets AbleToBeVisible false.
    if (GetActiveTabIndex() == -1 || ReadProperty<bool>(s_autoSwitchId)) {
        SetActiveTab(index);
    } else {
        properties.Set<bool>("AbleToBeVisible", m_tabs.size() == 1);
    }
    // Docking is applied in both branches. In the switching branch, ShowTab has already set
    // visibility.
    child->SetProperties(properties, false);
    ContainerWidget::InitializeDynamicChild(child);
}

void TabViewWidget::RemoveChild(BaseWidget* child)
{
    // Looked up before the base removes the child. A child that is not a tab leaves both lists
    // untouched.
    const auto found = FindLinkTo(m_tabs, child);
    ContainerWidget::RemoveChild(child);
    if (found != m_tabs.end()) {
        ForgetTab(static_cast<int>(found - m_tabs.begin()));
    }
}

// ---- Switching ----

bool TabViewWidget::SetActiveTab(int index)
{
    // The bound is m_externalChildren's size, not m_tabs's. A failure prints a line and returns
    // false.
    if (index < 0 || index >= static_cast<int>(m_externalChildren.size())) {
        ConsolePrintf(INVALID_TAB_INDEX_MESSAGE, index, GetName().c_str());
        return false;
    }
    // Re-showing the shown tab returns false with no line; IntCallback relies on that false.
    if (index == m_shownTabIndex) {
        return false;
    }
    ShowTab(index);
    return true;
}

void TabViewWidget::ShowTab(int index)
{
    // Captured before StoreActiveTabIndex overwrites m_shownTabIndex.
    const int current = m_shownTabIndex;
    // Stored first, because both updates compare against GetActiveTabIndex. Switching from 0 to 2
    // styles tab 2 selected and shows it, then hides tab 0 and styles it unselected.
    StoreActiveTabIndex(index);
    UpdateButtonStyle(index);
    UpdateTabVisibility(index);
    if (current != -1) {
        UpdateTabVisibility(current);
        UpdateButtonStyle(current);
    }
    // Becomes -1 on the first switch, since nothing was shown before.
    m_previousTabIndex = current;
}

void TabViewWidget::StoreActiveTabIndex(int index)
{
    // Writes the property and the shown index together, so the two agree after every store.
    GetPlainOwnProperties().Set<int>("TabViewActiveTabIndex", index);
    m_shownTabIndex = index;
}

std::string TabViewWidget::GetButtonStyleName(int index) const
{
    static const PropertyId s_selectedId = GetPropertyId("TabViewButtonSelectedStyle");
    static const PropertyId s_unselectedId = GetPropertyId("TabViewButtonUnselectedStyle");
    // The choice follows the stored active index, not the caller's wish.
    return ReadProperty<std::string>(index == GetActiveTabIndex() ? s_selectedId : s_unselectedId);
}

void TabViewWidget::UpdateButtonStyle(int index)
{
    // Out-of-range indices and null entries are skipped. Null entries come from a missing
    // associated widget; the list can also be shorter when no buttons were made.
    if (index < 0 || index >= static_cast<int>(m_tabButtons.size()) || !m_tabButtons[index]) {
        return;
    }
    SetStyleOf(*m_tabButtons[index], GetButtonStyleName(index));
}

void TabViewWidget::UpdateTabVisibility(int index)
{
    if (index < 0 || index >= static_cast<int>(m_tabs.size())) {
        return;
    }
    NamedProperties properties;
    // Only the active page may be visible.
    properties.Set<bool>("AbleToBeVisible", index == GetActiveTabIndex());
    m_tabs[index]->SetProperties(properties, false);
}

int TabViewWidget::FindTabByName(const std::string& name) const
{
    // Linear scan; with duplicate names the first tab wins.
    for (size_t index = 0; index < m_tabs.size(); ++index) {
        if (IsName(m_tabs[index]->GetName(), name.c_str())) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// Returns false for a child that is not a tab, without calling MakeVisible. For a tab, MakeVisible
// always runs, and true is returned only when a switch happened.
bool TabViewWidget::MakeChildVisible(BaseWidget* child)
{
    const auto found = FindLinkTo(m_tabs, child);
    if (found == m_tabs.end()) {
        return false;
    }
    const int index = static_cast<int>(found - m_tabs.begin());
    bool switched = false;
    if (index >= static_cast<int>(m_externalChildren.size())) {
        ConsolePrintf(INVALID_TAB_INDEX_MESSAGE, index, GetName().c_str());
    } else if (index != GetActiveTabIndex()) {
        ShowTab(index);
        switched = true;
    }
    MakeVisible();
    return switched;
}

bool TabViewWidget::Show()
{
    // Only when the base reports the view appearing is the active button restyled; Hide left it
    // unselected.
    const bool appearing = ContainerWidget::Show();
    if (appearing) {
        UpdateButtonStyle(GetActiveTabIndex());
    }
    return appearing;
}

bool TabViewWidget::Hide()
{
    if (!ContainerWidget::Hide()) {
        return false;
    }
    static const PropertyId s_unselectedId = GetPropertyId("TabViewButtonUnselectedStyle");
    const int active = GetActiveTabIndex();
    // Only the active button needs restyling, because all others are already unselected.
    if (active >= 0 && active < static_cast<int>(m_tabButtons.size()) && m_tabButtons[active]) {
        SetStyleOf(*m_tabButtons[active], ReadProperty<std::string>(s_unselectedId));
    }
    return true;
}

// ---- Buttons ----

void TabViewWidget::CreateTabButton(BaseWidget* tab, int index)
{
    // A page naming an AssociatedWidgetName borrows that widget as its button. Any other page gets
    // a button made in the button container.
    static const PropertyId s_associatedId = GetPropertyId("AssociatedWidgetName");
    const std::string associated = tab->ReadProperty<std::string>(s_associatedId);
    if (!associated.empty()) {
        UseAssociatedButton(index, associated);
    } else {
        CreateOwnButton(tab->GetName(), index);
    }
}

void TabViewWidget::UseAssociatedButton(int index, const std::string& widgetName)
{
    // A widget not found, or not activatable, still gets a null entry, keeping the lists in step.
    auto* button = dynamic_cast<ActivatableWidget*>(VornUIBasic::FindWidgetByNameOrHandle(widgetName));
    if (!button) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, ASSOCIATED_WIDGET_MISSING_MESSAGE, GetName().c_str(),
                             widgetName.c_str());
        m_tabButtons.push_back(nullptr);
        return;
    }
    NamedProperties properties;
    // Points the borrowed widget's activation at this view's event, with the tab's index.
    properties.Set<std::string>("OnActivationEventName", GetButtonSelectedEventName());
    properties.Set<int>(BUTTON_INDEX_PROPERTY, index);
    button->SetProperties(properties, false);
    m_tabButtons.push_back(button);
    UpdateButtonStyle(index);
}

void TabViewWidget::CreateOwnButton(const std::string& tabName, int index)
{
    static const PropertyId s_dockingId = GetPropertyId("TabViewButtonDockingStyle");
    // Once buttons are disabled, or no container is found, it returns before pushing an entry.
    // m_tabButtons can then be shorter than m_tabs, which the bounds checks elsewhere allow for.
    ContainerWidget* container = m_buttonsEnabled ? GetButtonContainer() : nullptr;
    if (!container) {
        return;
    }
    auto* button =
        new ButtonWidget(tabName, container, *FindWidgetClassDefaults("ButtonWidget"), UI_WIDGET_TYPE_BUTTON);
    // Makes this tab view the part owner, which PrepareForDeletion, AddDynamicChild and ForgetTab
    // test.
    TakeAsPart(*button);
    // The entry is there before the container is asked: the lists stay in step if it refuses the button.
    m_tabButtons.push_back(nullptr);
    DestroyingTheWidgetOnFailure(button->GetHandle(), [&] {
        container->AddDynamicChild(button);
        // The slot is filled only after the container has accepted the button.
        m_tabButtons.back() = button;
        NamedProperties properties;
        properties.Set<UIDockingStyle>("DockingStyle", ReadProperty<UIDockingStyle>(s_dockingId));
        properties.Set<UIChildResizeBehavior>("ChildResizeBehavior", CHILD_RESIZE_GROW_AND_SHRINK);
        properties.Set<std::string>("OnActivationEventName", GetButtonSelectedEventName());
        properties.Set<int>(BUTTON_INDEX_PROPERTY, index);
        properties.Set<std::string>("Label", tabName);
        button->SetProperties(properties, false);
        UpdateButtonStyle(index);
        // The button-properties line set comes after the style and the other properties.
        ApplyButtonProperties(index);
        // The container initializes the button only once its properties are in place.
        container->InitializeDynamicChild(button);
    });
}

void TabViewWidget::ApplyButtonProperties(int index)
{
    static const PropertyId s_linesId = GetPropertyId("TabViewButtonProperties");
    if (index < 0 || index >= static_cast<int>(m_tabButtons.size()) || !m_tabButtons[index]) {
        return;
    }
    PropertyLineSet* lines = nullptr;
    // Read fresh each time, so a changed line set reaches every button through
    // PropertyLineSetChangedCallback.
    GetProperty<PropertyLineSet*>(s_linesId, &lines, false);
    m_tabButtons[index]->SetProperty(lines);
}

// Found by name once, by handle afterwards. Without either property no own button is made again.
ContainerWidget* TabViewWidget::GetButtonContainer()
{
    static const PropertyId s_handleId = GetPropertyId("TabViewButtonContainerHandle");
    static const PropertyId s_nameId = GetPropertyId("TabViewButtonContainerName");
    const int handle = ReadProperty<int>(s_handleId);
    // The name is consulted only when no handle is stored.
    const std::string name = handle == -1 ? ReadProperty<std::string>(s_nameId) : "";
    // Buttons are disabled, but the call still goes on: the peek then finds nothing, and the
    // no-widget-named line prints as well.
    if (handle == -1 && name.empty()) {
        ConsolePrintf(NO_CONTAINER_PROPERTY_MESSAGE, GetName().c_str());
        m_buttonsEnabled = false;
    }
    BaseWidget* widget = PeekButtonContainer();
    if (!widget) {
        if (handle == -1) {
            ConsolePrintf(NO_CONTAINER_NAMED_MESSAGE, name.c_str(), GetName().c_str());
        } else {
            ConsolePrintf(NO_CONTAINER_HANDLE_MESSAGE, handle, GetName().c_str());
        }
        return nullptr;
    }
    auto* container = dynamic_cast<ContainerWidget*>(widget);
    if (!container) {
        ConsolePrintf(NOT_A_CONTAINER_MESSAGE, widget->GetName().c_str(), GetName().c_str());
        return nullptr;
    }
    if (ButtonsWouldComeBack(*container)) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, BUTTONS_COME_BACK_MESSAGE, GetName().c_str(),
                             container->GetName().c_str());
        m_buttonsEnabled = false;
        return nullptr;
    }
    // The found handle is stored, so later calls find the container by handle and ignore any later
    // change to the name.
    if (handle == -1) {
        GetPlainOwnProperties().Set<int>("TabViewButtonContainerHandle", container->GetHandle());
    }
    return container;
}

// The widget the button-container properties name, found without a word: null when they name none. An empty
// name names no widget, however widgets made in code are named.
BaseWidget* TabViewWidget::PeekButtonContainer() const
{
    static const PropertyId s_handleId = GetPropertyId("TabViewButtonContainerHandle");
    static const PropertyId s_nameId = GetPropertyId("TabViewButtonContainerName");
    const int handle = ReadProperty<int>(s_handleId);
    if (handle != -1) {
        return VornUIBasic::FindWidgetByHandle(handle);
    }
    const std::string name = ReadProperty<std::string>(s_nameId);
    // Also null when VornUIBasic has no instance.
    return name.empty() || !VornUIBasic::GetInstance() ? nullptr : VornUIBasic::FindWidgetByNameOrHandle(name);
}

// A button put in the tab view itself becomes a tab, which makes a button, without end; so does one put in
// a tab view that puts its own buttons, at some remove, back here. A page holds no buttons either.
bool TabViewWidget::ButtonsWouldComeBack(const BaseWidget& container) const
{
    // Guards against loops among other tab views. If the container is a tab view X whose buttons
    // go back to this view, the answer is true. A chain X to Y to X that never reaches this view
    // stops at the revisit and gives false.
    std::vector<const BaseWidget*> seen;
    const BaseWidget* next = &container;
    while (next && std::find(seen.begin(), seen.end(), next) == seen.end()) {
        if (next == this || FindLinkTo(m_tabs, next) != m_tabs.end()) {
            return true;
        }
        seen.push_back(next);
        const auto* tabView = dynamic_cast<const TabViewWidget*>(next);
        // Only tab views carry the chain on; any other widget ends it.
        next = tabView ? tabView->PeekButtonContainer() : nullptr;
    }
    return false;
}

// ---- Deleting ----

bool TabViewWidget::DeleteTab(int index)
{
    // Bounded by m_externalChildren, as in SetActiveTab. DeleteTab itself leaves both lists alone.
    if (index < 0 || index >= static_cast<int>(m_externalChildren.size())) {
        return false;
    }
    BaseWidget* tab = m_tabs[index].Get();
    // Focus is released before the page is destroyed.
    tab->ReleaseFocus();
    Destroy(tab);
    return true;
}

// An associated widget is never deleted: it only stops selecting a tab. Own buttons go with their tab.
void TabViewWidget::ForgetTab(int index)
{
    static const PropertyId s_associatedId = GetPropertyId("AssociatedWidgetName");
    // The page is read before the erase, so its AssociatedWidgetName can still be checked below.
    BaseWidget* tab = m_tabs[index].Get();
    m_tabs.erase(m_tabs.begin() + index);
    ActivatableWidget* button = nullptr;
    // The index can lie past m_tabButtons when no button was made for this or an earlier tab.
    if (index < static_cast<int>(m_tabButtons.size())) {
        button = m_tabButtons[index].Get();
        m_tabButtons.erase(m_tabButtons.begin() + index);
    }
    if (m_isClosing) {
        return;
    }
    // An own button is destroyed. A borrowed one keeps living with an empty activation event, so
    // it selects nothing.
    if (button && tab->ReadProperty<std::string>(s_associatedId).empty()) {
        DeleteOwnButton(button);
    } else if (button) {
        NamedProperties properties;
        properties.Set<std::string>("OnActivationEventName", "");
        button->SetProperties(properties, false);
    }
    // Deleting tab 1 of 4 moves the old buttons 2 and 3 down to slots 1 and 2, and rewrites their
    // carried indices to match.
    RenumberButtonsFrom(index);
    // A previous index equal to the deleted tab is cleared, and a later one moves down: previous 3
    // becomes 2 when tab 1 goes.
    if (m_previousTabIndex == index) {
        m_previousTabIndex = -1;
    } else if (m_previousTabIndex > index) {
        --m_previousTabIndex;
    }
    // An active tab after the deleted one moves down (3 becomes 2 when tab 1 goes). The stored
    // property and m_shownTabIndex change together.
    const int active = GetActiveTabIndex();
    if (active == index) {
        HandOverFromDeletedActiveTab();
    } else if (active > index) {
        StoreActiveTabIndex(active - 1);
    }
}

void TabViewWidget::RenumberButtonsFrom(int index)
{
    for (size_t later = static_cast<size_t>(index); later < m_tabButtons.size(); ++later) {
        if (m_tabButtons[later]) {
            SetButtonIndex(*m_tabButtons[later], static_cast<int>(later));
        }
    }
}

// The button leaves the container it stands in, whatever the property names now.
void TabViewWidget::DeleteOwnButton(ActivatableWidget* button)
{
    Destroy(button);
}

void TabViewWidget::HandOverFromDeletedActiveTab()
{
    // Cleared so the switch below is not refused as already shown. Say tab 1 is active, the
    // previous tab is 2, and tab 1 is deleted: previous becomes 1, the same as the old shown
    // index, and SetActiveTab(1) would otherwise return false.
    m_shownTabIndex = -1;
    if (m_previousTabIndex == -1) {
        // With no previous tab, the index clears and tab 0 takes over when any tab remains. With
        // no tabs left, the active index stays -1.
        StoreActiveTabIndex(-1);
        if (!m_tabs.empty()) {
            SetActiveTab(0);
        }
        return;
    }
    ConsolePrintfColored(TAB_SWITCH_COLOR, DELETED_ACTIVE_TAB_MESSAGE, m_previousTabIndex);
    SetActiveTab(m_previousTabIndex);
}

// ---- Property callbacks ----

void TabViewWidget::IntCallback(const std::string& name, int value)
{
    if (!IsName(name, "TabViewActiveTabIndex")) {
        return;
    }
    // The property already holds the new value. On refusal it is put back to the shown tab;
    // setting 7 with three tabs prints a line and restores the old index.
    if (!SetActiveTab(value)) {
        StoreActiveTabIndex(m_shownTabIndex);
    }
}

void TabViewWidget::StringCallback(const std::string& name, const std::string& value, const std::string& extension)
{
    // A new selected style restyles only the active button; a new unselected style restyles all
    // the others.
    if (IsName(name, "TabViewButtonSelectedStyle")) {
        UpdateButtonStyle(GetActiveTabIndex());
        return;
    }
    if (IsName(name, "TabViewButtonUnselectedStyle")) {
        for (int index = 0; index < static_cast<int>(m_tabButtons.size()); ++index) {
            if (index != GetActiveTabIndex()) {
                UpdateButtonStyle(index);
            }
        }
        return;
    }
    for (const ConfigurableEventRow& row : CONFIGURABLE_EVENTS) {
        if (IsName(name, row.propertyName)) {
            // An empty event name registers nothing.
            if (!value.empty()) {
                RegisterEvent(value, this, row.handler, "");
            }
            return;
        }
    }
    // Any other name goes to the base.
    ContainerWidget::StringCallback(name, value, extension);
}

void TabViewWidget::PropertyLineSetChangedCallback(const std::string& name, PropertyLineSet* /*lines*/)
{
    if (!IsName(name, "TabViewButtonProperties")) {
        return;
    }
    for (int index = 0; index < static_cast<int>(m_tabButtons.size()); ++index) {
        ApplyButtonProperties(index);
    }
}

// ---- Events ----

void TabViewWidget::OnTabButtonSelected(NamedProperties& args)
{
    int index = -1;
    // Arguments without an int index are ignored.
    if (args.Get<int>(BUTTON_INDEX_PROPERTY, index) != PROPERTY_FETCH_OK) {
        return;
    }
    SetActiveTab(index);
    // The view is made visible even when SetActiveTab refused, for example when the tab was
    // already active.
    MakeVisible();
}

void TabViewWidget::OnSetTabByName(NamedProperties& args)
{
    // The names are tried in this order, and the first string found is the tab name.
    static const char* const NAME_ARGUMENTS[] = {BUTTON_INDEX_PROPERTY, "EscapeEventProperty", "TabName"};
    const std::string name = FirstStringArgument(args, NAME_ARGUMENTS);
    if (name.empty()) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", SET_BY_NAME_NO_NAME_MESSAGE);
        return;
    }
    int index = FindTabByName(name);
    if (index == -1) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, SET_BY_NAME_NOT_FOUND_MESSAGE, name.c_str());
        return;
    }
    // Asking for the tab that is already active, while the view is visible and has a previous tab,
    // switches back. With tab 2 active and previous 0, the view goes to tab 0.
    if (index == GetActiveTabIndex() && m_previousTabIndex != -1 && IsVisible()) {
        ConsolePrintfColored(TAB_SWITCH_COLOR, ALREADY_ACTIVE_MESSAGE, name.c_str(), m_previousTabIndex);
        index = m_previousTabIndex;
    }
    SetActiveTab(index);
    MakeVisible();
}

void TabViewWidget::OnDeleteTabByName(NamedProperties& args)
{
    static const char* const NAME_ARGUMENTS[] = {BUTTON_INDEX_PROPERTY, "TabName"};
    const std::string name = FirstStringArgument(args, NAME_ARGUMENTS);
    if (name.empty()) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", DELETE_BY_NAME_NO_NAME_MESSAGE);
        return;
    }
    const int index = FindTabByName(name);
    if (index == -1) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, DELETE_BY_NAME_NOT_FOUND_MESSAGE, name.c_str());
        return;
    }
    DeleteTab(index);
}

void TabViewWidget::OnDeleteActiveTab(NamedProperties& /*args*/)
{
    // With no active tab the index is -1, and DeleteTab returns false without deleting.
    DeleteTab(GetActiveTabIndex());
}
