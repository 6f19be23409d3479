/*
 * Builds a menu from a title button and a popup group created in the constructor, and wires the
 * button's selection event, named after the menu, to TogglePopup. m_isOpen tracks the popup:
 * TogglePopup sets and clears it, and ClosePopup, called from ReleaseFocus and Hide, clears it.
 * Pointer moves go to the button first and then, while the menu is open, to the popup. Input
 * events take the same path while the menu has focus, and a left release on an ordinary item
 * closes the menu and tells the parent. Items added to the menu move into the popup and get either
 * the item style or the sub-menu flag.
 */
#include "UI/VornUIBasic/Controls/MenuWidget.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Containers/GroupWidget.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"

namespace {

// Both event names embed the menu's name, so the constructor's registrations and the button's
// properties must use the same format.
constexpr const char* SELECTED_EVENT_FORMAT = "Selected%sMenuEvent";
constexpr const char* ACTIVATION_EVENT_FORMAT = "Activation%sMenuEvent";
constexpr const char* WRONG_CHILD_MESSAGE =
    "Widget %s is of type %s; only MenuWidgets and ButtonWidgets can parent to a MenuWidget.";
constexpr const char* FORCED_RELEASE_MESSAGE = "MenuWidget %s forcing release of focus\n";
constexpr Rgba FORCED_RELEASE_COLOR{255, 180, 0, 255};

bool IsMenuItem(const BaseWidget* child)
{
    // Menus and buttons are the only items; AddDynamicChild reports any other widget as an error,
    // and InitializeDynamicChild skips it.
    return dynamic_cast<const MenuWidget*>(child) || dynamic_cast<const ButtonWidget*>(child);
}

// A sub-menu's title button: a release on it has opened or closed that sub-menu, not chosen an item.
bool IsMenuTitleButton(const BaseWidget* widget)
{
    // A widget with no parent, or whose parent is not a menu, is not a title button.
    const auto* menu = dynamic_cast<const MenuWidget*>(widget ? widget->GetParent() : nullptr);
    return menu && menu->GetButton() == widget;
}

} // namespace

WidgetClassDefaults& MenuWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    ContainerWidget::RegisterClassDefaults(className, record);
    // InitializeDynamicChild sets IsSubMenu on menus nested in a popup.
    RegisterWidgetProperty<bool>("IsSubMenu", "", "Menu", record, false, PROPERTY_TYPE_BOOL, PROPERTY_NOT_CONSUMED, 0);
    record.defaults.Set<UIChildResizeBehavior>("ChildResizeBehavior", CHILD_RESIZE_GROW_AND_SHRINK);
    return record;
}

MenuWidget::MenuWidget(const std::string& name, BaseWidget* parent)
    : ContainerWidget(name, *FindWidgetClassDefaults("MenuWidget"), parent, UI_WIDGET_TYPE_MENU)
{
    // The button is created before the popup, so the internal children are added in that order.
    CreateButton(name);
    CreatePopup(name);
    // The handlers are registered under the same names CreateButton gives the button's events.
    RegisterEvent<MenuWidget>(Stringf(SELECTED_EVENT_FORMAT, name.c_str()), this, &MenuWidget::TogglePopup);
    RegisterEvent<MenuWidget>(Stringf(ACTIVATION_EVENT_FORMAT, name.c_str()), this, &MenuWidget::OnMenuActivation);
}

void MenuWidget::CreateButton(const std::string& name)
{
    m_button = new ButtonWidget(name + "Button", this, *FindWidgetClassDefaults("ButtonWidget"), UI_WIDGET_TYPE_BUTTON);
    NamedProperties properties;
    properties.Set<std::string>("Style", "MenuButton");
    properties.Set<std::string>("OnSelectionEventName", Stringf(SELECTED_EVENT_FORMAT, name.c_str()));
    properties.Set<std::string>("OnActivationEventName", Stringf(ACTIVATION_EVENT_FORMAT, name.c_str()));
    properties.Set<UIChildResizeBehavior>("ChildResizeBehavior", CHILD_RESIZE_GROW_AND_SHRINK);
    properties.Set<bool>("ResizeToFitText", true);
    m_button->SetProperties(properties, false);
    AddInternalChild(m_button.Get());
}

// Left out of the menu's size, so the menu is as large as its button.
void MenuWidget::CreatePopup(const std::string& name)
{
    m_popup = new GroupWidget(name + "Popup", *FindWidgetClassDefaults("GroupWidget"), this, UI_WIDGET_TYPE_GROUP);
    NamedProperties properties;
    properties.Set<std::string>("Style", "PopupMenu");
    properties.Set<UIChildResizeBehavior>("ChildResizeBehavior", CHILD_RESIZE_GROW_AND_SHRINK);
    // The popup starts unable to show; TogglePopup and ClosePopup switch this flag together with
    // Show and Hide.
    properties.Set<bool>("AbleToBeVisible", false);
    properties.Set<bool>("Virtual", false);
    properties.Set<bool>("Transparent", false);
    m_popup->SetProperties(properties, false);
    m_popup->SetInternalChildFlags(m_popup->GetInternalChildFlags() | INTERNAL_CHILD_NOT_SIZED);
    AddInternalChild(m_popup.Get());
}

void MenuWidget::SetPopupAbleToBeVisible(bool able)
{
    // Written directly into the popup's own properties.
    m_popup->GetPropertyStore().GetOwnProperties().Set<bool>("AbleToBeVisible", able);
}

void MenuWidget::TogglePopup(NamedProperties& /*args*/)
{
    if (m_isOpen) {
        SetPopupAbleToBeVisible(false);
        m_popup->Hide();
        m_isOpen = false;
    } else {
        SetPopupAbleToBeVisible(true);
        m_popup->Show();
        m_isOpen = true;
    }
    if (BaseWidget* parent = GetParent()) {
        parent->OnChildMenuOpened(this);
    }
}

void MenuWidget::OnMenuActivation(NamedProperties& /*args*/) {}

// An open sub-menu's popup hangs outside this popup: the pointer on it is still inside the menu.
bool MenuWidget::ContainsPoint(const Vector2& point) const
{
    if (BaseWidget::ContainsPoint(point)) {
        return true;
    }
    if (!m_isOpen) {
        return false;
    }
    if (m_popup->ContainsPoint(point)) {
        return true;
    }
    // Recurses through open sub-menus, so a pointer on a popup two levels down still counts as
    // inside the top menu.
    for (const BaseWidget* child : m_popup->GetExternalChildren()) {
        const auto* subMenu = dynamic_cast<const MenuWidget*>(child);
        if (subMenu && subMenu->IsOpen() && subMenu->ContainsPoint(point)) {
            return true;
        }
    }
    return false;
}

void MenuWidget::LayOutChildren()
{
    BaseWidget::LayOutChildren();
    AABB2 bounds = GetBounds();
    AABB2 interior = ComputeInteriorBounds(bounds);
    // The button fills the interior after padding. The popup gets the full bounds, shifted down by
    // the menu's height; for a menu 20 high, the Offset is (0, 20).
    m_button->SetParentBounds(interior);
    m_popup->GetPropertyStore().GetOwnProperties().Set<Vector2>("Offset", Vector2(0.0f, bounds.GetSize().y));
    m_popup->SetParentBounds(bounds);
}

bool MenuWidget::ChildResizeRequest(BaseWidget* child, const Vector2& requestedSize)
{
    // LeadsTo tells which internal child is asking; any other child is refused.
    if (m_button.LeadsTo(child)) {
        return BaseWidget::ChildResizeRequest(child, requestedSize);
    }
    if (m_popup.LeadsTo(child)) {
        m_popup->GetPropertyStore().GetOwnProperties().Set<Vector2>("Size", requestedSize);
        return true;
    }
    return false;
}

void MenuWidget::AddDynamicChild(BaseWidget* child)
{
    if (!IsMenuItem(child)) {
        VORN_ERROR("MenuWidget::AddDynamicChild",
                   Stringf(WRONG_CHILD_MESSAGE, child->GetName().c_str(), GetUIWidgetTypeName(child->GetType())));
    }
    // The child is re-parented to the popup before the popup adds it.
    child->AttachToParent(m_popup.Get());
    m_popup->AddDynamicChild(child);
}

void MenuWidget::InitializeDynamicChild(BaseWidget* child)
{
    if (!IsMenuItem(child)) {
        return;
    }
    NamedProperties properties;
    properties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_TOP);
    // The Parent property is pointed at the popup's handle as well.
    properties.Set<int>("Parent", m_popup->GetHandle());
    if (dynamic_cast<MenuWidget*>(child)) {
        properties.Set<bool>("IsSubMenu", true);
    } else {
        properties.Set<std::string>("Style", "MenuItem");
        properties.Set<bool>("ResizeToFitText", true);
        properties.Set<UIChildResizeBehavior>("ChildResizeBehavior", CHILD_RESIZE_GROW_AND_SHRINK);
    }
    child->SetProperties(properties, false);
    m_popup->InitializeDynamicChild(child);
}

void MenuWidget::RemoveChild(BaseWidget* child)
{
    // Items live only in the popup, so removal goes there; nothing happens once the popup link is
    // empty.
    if (m_popup) {
        m_popup->RemoveChild(child);
    }
}

void MenuWidget::GrabFocus()
{
    if (!HasFocus()) {
        // Only the state changes; the button and popup are left untouched.
        SetState(UI_STATE_GAINING_FOCUS);
    }
}

// A closed popup must not come back when the menu is shown again (its window popped back to the top).
void MenuWidget::ClosePopup()
{
    // The popup releases focus first, then loses its visibility.
    m_popup->ReleaseFocus();
    SetPopupAbleToBeVisible(false);
    m_popup->Hide();
    m_isOpen = false;
}

void MenuWidget::ReleaseFocus()
{
    // The button loses focus even when the popup was already closed.
    m_button->ReleaseFocus();
    if (m_isOpen) {
        ClosePopup();
    }
    BaseWidget::ReleaseFocus();
}

// The menu closes with its window, whether or not it had the focus.
bool MenuWidget::Hide()
{
    if (m_isOpen) {
        ClosePopup();
    }
    // The popup is hidden again even when it was not open.
    m_popup->Hide();
    return BaseWidget::Hide();
}

// Outside the menu, an open popup stays open and the menu keeps the focus: the bar decides whether the
// pointer switched to another menu.
bool MenuWidget::HandlePointerMoveEvent(const Vector2& point)
{
    if (!IsVisible()) {
        return false;
    }
    Vector2 local = point;
    MapPointFromParent(point, local);
    // ContainsPoint includes the open popup and the popups of open sub-menus.
    if (ContainsPoint(local)) {
        bool taken = m_button->HandlePointerMoveEvent(local);
        if (taken) {
            // When the title button takes the pointer, the popup's items lose focus, so no item
            // keeps it.
            m_popup->ReleaseFocus();
        } else if (m_isOpen) {
            taken = m_popup->HandlePointerMoveEvent(local);
        }
        if (taken) {
            // The first move that lands on the menu gives it focus; an interactive check keeps
            // disabled menus out.
            if (!HasFocus() && IsInteractive()) {
                GrabFocus();
            }
            return true;
        }
    }
    if (!m_isOpen) {
        if (HasFocus()) {
            ReleaseFocus();
        }
    } else {
        // Outside and open: the button and items lose focus, while the menu keeps both its focus
        // and its open popup.
        m_button->ReleaseFocus();
        m_popup->ReleaseFocus();
    }
    return false;
}

bool MenuWidget::HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra)
{
    // The button gets the first look, but only while the menu has focus.
    if (HasFocus() && m_button->HandleInputEvent(kind, key, handledBy, extra)) {
        return true;
    }
    if (HasFocus() && m_isOpen && m_popup->HandleInputEvent(kind, key, handledBy, extra)) {
        // A left release taken by an item chooses it, so the menu closes. A release on a
        // sub-menu's title button only toggled that sub-menu, so this menu stays open.
        if (kind == INPUT_EVENT_KEYUP && key == KEY_LEFT_MOUSE_BUTTON && !IsMenuTitleButton(handledBy)) {
            if (IsTracked()) {
                ConsolePrintfColored(FORCED_RELEASE_COLOR, FORCED_RELEASE_MESSAGE, GetName().c_str());
            }
            ReleaseFocus();
            if (BaseWidget* parent = GetParent()) {
                parent->OnChildMenuClosed(this);
            }
        }
        return true;
    }
    BaseWidget::HandleInputEvent(kind, key, handledBy, extra);
    return false;
}
