#pragma once
// The class-defaults record of one widget class: the state-independent default of each of its properties
// and one set of defaults per widget state. A class's builder (its RegisterClassDefaults) fills the record
// once; widgets of the class point at it and never change it. Property resolution reads the current
// state's set, then the state-independent one.
#include "Core/Properties/NamedProperties.h"

#include <string>
#include <vector>

class WidgetClassDefaults
{
public:
    WidgetClassDefaults() = default;
    WidgetClassDefaults(const WidgetClassDefaults&) = delete;
    WidgetClassDefaults& operator=(const WidgetClassDefaults&) = delete;

    // The class name: a new widget of the class starts with the style of this name.
    std::string typeName;
    NamedProperties defaults;
    // Exactly twelve sets once a builder has run, indexed by UIState.
    std::vector<NamedProperties> stateDefaults;
};
