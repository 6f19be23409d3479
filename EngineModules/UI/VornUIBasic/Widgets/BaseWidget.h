#pragma once
// The root of every widget. For now it holds the builder of the base class-defaults record, which every
// other class's builder runs first and which also makes the "BasicWidget" record.
// TODO(ui-2): the widget itself: handle, clock, property sets, GetProperty<T>, hierarchy and callbacks.
#include "UI/VornUIBasic/Properties/WidgetClassDefaults.h"

#include <string>

class BaseWidget
{
public:
    // Makes the record from scratch for the class name: the 185 properties every widget has, in their
    // registration order (their Style default is the class name), and the three per-state defaults.
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);
};
