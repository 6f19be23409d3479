/*
 * Registers the defaults shared by group-based containers, borderless and transparent, and builds
 * a group from whichever class record and type code its caller passes in.
 */
#include "UI/VornUIBasic/Containers/GroupWidget.h"

WidgetClassDefaults& GroupWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    ContainerWidget::RegisterClassDefaults(className, record);
    record.defaults.Set<int>("BorderThickness", 0);
    record.defaults.Set<bool>("Transparent", true);
    return record;
}

GroupWidget::GroupWidget(const std::string& name, const WidgetClassDefaults& classDefaults, BaseWidget* parent,
                         UIWidgetType type)
    : ContainerWidget(name, classDefaults, parent, type)
{}
