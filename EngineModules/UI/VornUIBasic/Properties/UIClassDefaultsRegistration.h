#pragma once
// The class-defaults record of every widget class, made in one fixed order by walking one table. The order
// decides which class's registration of a shared property name makes its definition. The UI's context
// makes them when it is made, and they go with it (Context/UIContext.h).
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "UI/VornUIBasic/Properties/WidgetClassDefaults.h"

#include <map>
#include <memory>
#include <string>

// Builds a record for the class name and returns it (the builders are the classes' RegisterClassDefaults).
using ClassDefaultsBuilder = WidgetClassDefaults& (*)(const std::string& className, WidgetClassDefaults& record);

// The records by class name, without regard to case.
using ClassDefaultsRecords = std::map<HashedCaseInsensitiveString, std::unique_ptr<WidgetClassDefaults>>;

// Walks the table into the records; the builders register their property definitions into the current
// context, which is the one being made.
void BuildEveryClassDefaults(ClassDefaultsRecords& records);

// The record of a class name (any case) in the current context; null for a class that has none.
const WidgetClassDefaults* FindWidgetClassDefaults(const std::string& className);
