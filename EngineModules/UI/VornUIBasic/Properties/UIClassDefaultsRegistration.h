#pragma once
// The UI's static objects: the class-defaults record of every widget class, with the property definitions
// their builders register, and the UI's global containers, made once, in one fixed order, by walking one
// table. The order decides which class's registration of a shared property name makes its definition.
// Everything made here is destroyed at exit in the reverse order (the definitions excepted: they are kept).
//
// The walk happens before the registry, a record or a container is first used: each of their accessors
// calls EnsureUIClassDefaultsRegistered, which the program and the tests may also call themselves.
#include "UI/VornUIBasic/Properties/WidgetClassDefaults.h"

#include <string>

// Builds a record for the class name and returns it (the builders are the classes' RegisterClassDefaults).
using ClassDefaultsBuilder = WidgetClassDefaults& (*)(const std::string& className, WidgetClassDefaults& record);

// Walks the table the first time it is called; later calls (and calls made during the walk) do nothing.
void EnsureUIClassDefaultsRegistered();

// The record of a class name (compared without regard to case); null for a class that has none.
const WidgetClassDefaults* FindWidgetClassDefaults(const std::string& className);
