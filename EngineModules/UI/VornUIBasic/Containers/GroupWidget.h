#pragma once
// A plain container: a group of widgets, transparent and borderless unless its style or properties say
// otherwise. Radio boxes and roll-ups build on it with records and type codes of their own.
#include "UI/VornUIBasic/Containers/ContainerWidget.h"

#include <string>

class GroupWidget : public ContainerWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    // The factory passes GroupWidget's record and the type Group.
    GroupWidget(const std::string& name, const WidgetClassDefaults& classDefaults, BaseWidget* parent,
                UIWidgetType type);

protected:
    ~GroupWidget() override = default;
};
