#pragma once
// A container whose children are tab pages, of which one, the active tab, is shown. Each page has a button:
// one the tab view makes in another container (the button container, named or given by handle), or an
// activatable widget elsewhere that the page names as its AssociatedWidgetName. Tabs switch by their
// buttons, by TabViewActiveTabIndex, by name, by a request to make a page visible, and by the three events
// whose names the tab view's properties hold.
//
// The pages, their buttons and the indices always run in step: entry i of both lists belongs to tab i, a
// tab that leaves takes its entries with it, and the buttons, active and previous indices after it move
// down by one.
#include "UI/VornUIBasic/Containers/ContainerWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <string>
#include <vector>

class ActivatableWidget;

class TabViewWidget : public ContainerWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    TabViewWidget(const std::string& name, BaseWidget* parent);

    void StringCallback(const std::string& name, const std::string& value, const std::string& extension) override;
    // A new index switches tabs: it is compared with the tab last shown, since the property already holds it.
    void IntCallback(const std::string& name, int value) override;
    void PropertyLineSetChangedCallback(const std::string& name, PropertyLineSet* lines) override;
    bool MakeChildVisible(BaseWidget* child) override;
    bool Show() override;
    // A hidden tab view shows its active button unselected.
    bool Hide() override;
    // A page that leaves by any road leaves the lists with its button.
    void RemoveChild(BaseWidget* child) override;
    void InitializeDynamicChild(BaseWidget* child) override;
    void AddDynamicChild(BaseWidget* child) override;

    int GetActiveTabIndex() const;
    bool SetActiveTab(int index);
    bool DeleteTab(int index);
    // The first tab of the name, any case; -1 for none.
    int FindTabByName(const std::string& name) const;
    // The container the tab view makes its buttons in; null, with a line, when there is none. One whose buttons
    // would come back to the tab view is refused in red, and the tab view makes no buttons from then on.
    ContainerWidget* GetButtonContainer();
    std::string GetButtonSelectedEventName() const;

    std::vector<BaseWidget*> GetTabs() const { return FollowLinks(m_tabs); }
    std::vector<ActivatableWidget*> GetTabButtons() const { return FollowLinks(m_tabButtons); }
    int GetPreviousTabIndex() const { return m_previousTabIndex; }
    bool AreButtonsEnabled() const { return m_buttonsEnabled; }

    void OnTabButtonSelected(NamedProperties& args);
    void OnSetTabByName(NamedProperties& args);
    void OnDeleteTabByName(NamedProperties& args);
    void OnDeleteActiveTab(NamedProperties& args);

protected:
    ~TabViewWidget() override = default;
    void PrepareForDeletion() override;

private:
    void CreateTabButton(BaseWidget* tab, int index);
    void UseAssociatedButton(int index, const std::string& widgetName);
    void CreateOwnButton(const std::string& tabName, int index);
    void UpdateButtonStyle(int index);
    void UpdateTabVisibility(int index);
    void ApplyButtonProperties(int index);
    // Steps 3 to 5 of a switch: the index stored, the styles and pages of the new and the old tab.
    void ShowTab(int index);
    void StoreActiveTabIndex(int index);
    // The entries of tab i leave both lists; everything indexed after it moves down by one.
    void ForgetTab(int index);
    void RenumberButtonsFrom(int index);
    void DeleteOwnButton(ActivatableWidget* button);
    BaseWidget* PeekButtonContainer() const;
    bool ButtonsWouldComeBack(const BaseWidget& container) const;
    // A deleted active tab hands over to the previous tab, else to tab 0.
    void HandOverFromDeletedActiveTab();
    std::string GetButtonStyleName(int index) const;

    std::vector<WidgetLink<BaseWidget>> m_tabs;
    std::vector<WidgetLink<ActivatableWidget>> m_tabButtons;
    int m_previousTabIndex = -1;
    bool m_buttonsEnabled = true;
    // The tab whose page and button were last switched on; -1 none.
    int m_shownTabIndex = -1;
    bool m_isClosing = false;
};
