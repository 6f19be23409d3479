#pragma once
// What the UI-file targets share: one started UI module for the whole run, an input loaded as a UI file the
// way the program loads one (read whole, includes expanded from the target's data folder, handed to the
// reader its root names, what nobody read reported), and the clean-up after each input.
#include "fuzz/support/FuzzSupport.h"

#include "UI/VornUIBasic/Containers/WindowWidget.h"
#include "UI/VornUIBasic/Layouts/VornUIBasicLayout.h"
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"
#include "UI/VornUIBasic/VornUIBasic.h"

#include <string>

// Never destroyed: the inputs come and go, the module stays.
inline VornUIBasic& GetStartedUIModule()
{
    static VornUIBasic* module = [] {
        auto* made = new VornUIBasic();
        made->Startup();
        return made;
    }();
    return *module;
}

// True when a reader took the file.
inline bool LoadInputAsUIFile(const uint8_t* data, size_t size, const std::string& fileName)
{
    return GetStartedUIModule().LoadXMLFile(WriteInputFile(data, size, fileName));
}

// Whatever the input loaded or made goes, so the next input starts from the same state.
inline void ForgetLoadedUIFiles()
{
    if (WindowWidget* root = VornUIBasic::GetRootWindow()) {
        root->DeleteChildren("");
    }
    VornUIBasic::DeleteComponent();
    ClearLayouts();
    ResetThemes();
}
