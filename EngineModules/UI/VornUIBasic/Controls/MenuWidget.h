#pragma once
// One drop-down menu: a title button and a popup group, hidden until the button is selected, holding the
// menu's items (buttons, which do their own thing through their activation events) and sub-menus (menus
// again, opening below their entry exactly as a top-level menu does). Both parts are internal children
// named after the menu; the items hung under the menu go to the popup, docked one below the other.
//
// The title button's selection fires "Selected<name>MenuEvent", which toggles the popup: menus that share
// a name therefore open and close together.
#include "UI/VornUIBasic/Containers/ContainerWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <string>

class ButtonWidget;
class GroupWidget;

class MenuWidget : public ContainerWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    MenuWidget(const std::string& name, BaseWidget* parent);

    // Its own bounds, and the popup's while the popup is open.
    bool ContainsPoint(const Vector2& point) const override;
    // The button fills the interior; the popup hangs directly below the menu, left edges aligned.
    void LayOutChildren() override;
    bool HandlePointerMoveEvent(const Vector2& point) override;
    bool Hide() override;
    void GrabFocus() override;
    // Closes an open popup; its AbleToBeVisible stays as it was.
    void ReleaseFocus() override;
    // Reports every event the menu's own parts leave as not taken, whatever the base did with it.
    bool HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra) override;
    void RemoveChild(BaseWidget* child) override;
    // The popup always gets the size it asks for; the button is handled as any child is.
    bool ChildResizeRequest(BaseWidget* child, const Vector2& requestedSize) override;
    void InitializeDynamicChild(BaseWidget* child) override;
    // Only menus and buttons; they go to the popup.
    void AddDynamicChild(BaseWidget* child) override;

    // The handler of the title button's selection event; the arguments are not read.
    void TogglePopup(NamedProperties& args);
    // The handler of the title button's activation event: the selection did the work.
    void OnMenuActivation(NamedProperties& args);

    bool IsOpen() const { return m_isOpen; }
    ButtonWidget* GetButton() const { return m_button.Get(); }
    GroupWidget* GetPopup() const { return m_popup.Get(); }

protected:
    ~MenuWidget() override = default;

private:
    void CreateButton(const std::string& name);
    void CreatePopup(const std::string& name);
    void SetPopupAbleToBeVisible(bool able);
    void ClosePopup();

    WidgetLink<ButtonWidget> m_button;
    WidgetLink<GroupWidget> m_popup;
    bool m_isOpen = false;
};
