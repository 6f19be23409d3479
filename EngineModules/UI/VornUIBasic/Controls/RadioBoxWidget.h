#pragma once
// A group of radio buttons that keeps exactly one of them set once a choice is made, and announces each
// new choice through the events its RadioBoxSelectedEventName names (with Value true and the button's
// Name). Its buttons activate the box's internal event, "RadioBox_InternalEvent_<handle>"; a button can
// also be chosen by name through the event RadioBoxSelectButtonByNameEvent names, and made from a
// RadioBoxButton^<name> line.
//
// The buttons are kept in the order they were added, so "the first remaining" and "the first match" are
// the same on every run. The first button added is the current one without being set: choosing it fires
// nothing.
#include "UI/VornUIBasic/Containers/GroupWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <string>
#include <vector>

class RadioButtonWidget;

class RadioBoxWidget : public GroupWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    RadioBoxWidget(const std::string& name, BaseWidget* parent);

    // RadioBoxButton^<name> makes a button of that name; DelayChildCreationUntilShown as the base; no other.
    void BoolCallback(const std::string& name, bool value, const std::string& extension) override;
    void StringCallback(const std::string& name, const std::string& value, const std::string& extension) override;
    void PropertyLineSetChangedCallback(const std::string& name, PropertyLineSet* lines) override;
    // Removing the chosen button makes the first remaining one current, without setting it.
    void RemoveChild(BaseWidget* child) override;
    void InitializeDynamicChild(BaseWidget* child) override;
    void AddDynamicChild(BaseWidget* child) override;
    // All children only: a pattern is a failed check.
    void DeleteChildren(const std::string& namePattern) override;

    // False when the button is the current one already.
    bool SelectButton(RadioButtonWidget* button);

    void OnInternalEvent(NamedProperties& args);
    void OnSelectButtonByName(NamedProperties& args);

    const std::string& GetInternalEventName() const { return m_internalEventName; }
    RadioButtonWidget* GetSelectedButton() const { return m_selectedButton.Get(); }
    std::vector<RadioButtonWidget*> GetButtons() const { return FollowLinks(m_buttons); }

protected:
    ~RadioBoxWidget() override;

private:
    void CreateButton(const std::string& name, bool set);
    // What every button of the box is given when it joins.
    void AddButtonLook(NamedProperties& properties) const;

    WidgetLink<RadioButtonWidget> m_selectedButton;
    std::vector<WidgetLink<RadioButtonWidget>> m_buttons;
    std::string m_internalEventName;
};
