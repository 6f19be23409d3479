#pragma once
// Tells the modules that the application's window gained or lost the focus, as the application does.
#include "Core/Events/VornEventSystem.h"
#include "Core/Properties/NamedProperties.h"

inline void FireFocusChange(bool hasFocus)
{
    NamedProperties args;
    args.Set("hasFocus", hasFocus);
    VornEventSystem::GetInstance().FireEvent("OnAppChangeFocus", args);
}
