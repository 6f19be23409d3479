/*
 * Keeps the pointer with one menu of the bar at a time. HandlePointerMoveEvent first offers each
 * move to the focused menu, and walks all the menus only when there is none or an open one let go.
 * OfferPointerToFocusedMenu classifies the focused menu's answer, dropping a hidden menu or a
 * closed menu that lost the pointer. OfferPointerToMenus focuses the first menu, starting from the
 * last added, that takes the pointer. m_childMenuOpen follows the menus' open and close
 * notifications.
 */
#include "UI/VornUIBasic/Controls/MenuBarWidget.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/InputEvent.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Controls/MenuWidget.h"
#include "UI/VornUIBasic/Properties/PropertyLineSet.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"

#include <iterator>

WidgetClassDefaults& MenuBarWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    ContainerWidget::RegisterClassDefaults(className, record);
    // The menu property lines are held as a line set and handed to each menu in
    // InitializeDynamicChild.
    RegisterWidgetProperty<PropertyLineSet*>("MenuProperties", "Menu Properties for child Menus", "MenuBar", record,
                                             nullptr, PROPERTY_TYPE_PROPERTIES, 0, CALLBACK_PROPERTY_LINE_SET);
    record.defaults.Set<UIChildResizeBehavior>("ChildResizeBehavior", CHILD_RESIZE_GROW_ONLY);
    return record;
}

MenuBarWidget::MenuBarWidget(const std::string& name, BaseWidget* parent)
    : ContainerWidget(name, *FindWidgetClassDefaults("MenuBarWidget"), parent, UI_WIDGET_TYPE_MENU_BAR)
{}

void MenuBarWidget::OnChildMenuOpened(BaseWidget* /*child*/)
{
    m_childMenuOpen = true;
}

void MenuBarWidget::OnChildMenuClosed(BaseWidget* /*child*/)
{
    m_childMenuOpen = false;
}

void MenuBarWidget::InitializeDynamicChild(BaseWidget* child)
{
    auto* menuWidget = dynamic_cast<MenuWidget*>(child);
    VORN_ASSERT_AS(menuWidget != nullptr, "menuWidget", "MenuBarWidget::InitializeDynamicChild",
                   "Only MenuWidgets can be added to MenuBarWidgets.\n");
    static const PropertyId s_menuPropertiesId = GetPropertyId("MenuProperties");
    PropertyLineSet* lines = nullptr;
    GetProperty<PropertyLineSet*>(s_menuPropertiesId, &lines, false);
    // Applied before the container's own initialisation, so the container sees the menu with the
    // shared properties already set.
    if (lines) {
        menuWidget->SetProperty(lines);
    }
    ContainerWidget::InitializeDynamicChild(child);
}

MenuBarWidget::FocusedMenuAnswer MenuBarWidget::OfferPointerToFocusedMenu(const Vector2& point)
{
    BaseWidget* focused = m_focusedChild;
    if (!focused) {
        return FOCUSED_MENU_LEFT;
    }
    // A menu hidden while focused is forgotten, so the bar looks for a new one on this move.
    if (!focused->IsVisible()) {
        DropFocusedChild();
        return FOCUSED_MENU_LEFT;
    }
    if (focused->HandlePointerMoveEvent(point)) {
        return FOCUSED_MENU_TOOK;
    }
    // Only a menu is dropped after letting go; another focused child stays focused. An open menu
    // is kept so the switch can happen.
    auto* menu = dynamic_cast<MenuWidget*>(focused);
    if (menu && menu->IsOpen()) {
        return FOCUSED_MENU_SWITCHING;
    }
    if (menu) {
        DropFocusedChild();
    }
    return FOCUSED_MENU_LEFT;
}

// The last added menu is asked first. When a menu was open, the menu taking the pointer opens at once.
bool MenuBarWidget::OfferPointerToMenus(const Vector2& point, bool switching)
{
    for (auto it = m_externalChildren.rbegin(); it != m_externalChildren.rend(); ++it) {
        BaseWidget* child = *it;
        if (!child->IsVisible() || !child->IsInteractive() || !child->HandlePointerMoveEvent(point)) {
            continue;
        }
        SetFocusedChild(child);
        if (switching) {
            BaseWidget* handledBy = nullptr;
            // The synthetic left press is handed to the newly focused menu the way a click would
            // be.
            child->HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, handledBy, false);
        }
        return true;
    }
    return false;
}

bool MenuBarWidget::HandlePointerMoveEvent(const Vector2& point)
{
    Vector2 local = point;
    // The menus work in the bar's coordinates, so the point is mapped once here; the base call
    // below gets the unmapped point.
    MapPointFromParent(point, local);
    const FocusedMenuAnswer answer = OfferPointerToFocusedMenu(local);
    bool taken = answer == FOCUSED_MENU_TOOK;
    const bool switching = answer == FOCUSED_MENU_SWITCHING;
    // For example, when the pointer moves from an open File menu onto Edit, File lets go while
    // open, the answer is switching, and Edit is focused and sent a press.
    if (!m_focusedChild || switching) {
        taken = OfferPointerToMenus(local, switching);
    }
    if (taken) {
        return true;
    }
    // A virtual bar never claims the pointer for itself.
    return !IsVirtual() && BaseWidget::HandlePointerMoveEvent(point);
}
