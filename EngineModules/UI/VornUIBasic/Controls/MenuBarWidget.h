#pragma once
// A row of drop-down menus, its external children. While one menu is open, moving the pointer onto another
// menu of the bar switches the open menu: the new one is sent a left press, which opens it. MenuProperties
// is applied to every menu as it joins the bar.
#include "UI/VornUIBasic/Containers/ContainerWidget.h"

#include <string>

class MenuBarWidget : public ContainerWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    MenuBarWidget(const std::string& name, BaseWidget* parent);

    bool HandlePointerMoveEvent(const Vector2& point) override;
    void OnChildMenuOpened(BaseWidget* child) override;
    void OnChildMenuClosed(BaseWidget* child) override;
    // Only menus.
    void InitializeDynamicChild(BaseWidget* child) override;

    // Set and cleared by the menus; nothing of the bar reads it.
    bool IsChildMenuOpen() const { return m_childMenuOpen; }

protected:
    ~MenuBarWidget() override = default;

private:
    enum FocusedMenuAnswer
    {
        // It took the pointer.
        FOCUSED_MENU_TOOK,
        // There is none, or it let go of the pointer (a closed menu is forgotten with it).
        FOCUSED_MENU_LEFT,
        // An open menu let go of the pointer: the menu that takes it next opens at once.
        FOCUSED_MENU_SWITCHING
    };
    FocusedMenuAnswer OfferPointerToFocusedMenu(const Vector2& point);
    bool OfferPointerToMenus(const Vector2& point, bool switching);

    bool m_childMenuOpen = false;
};
