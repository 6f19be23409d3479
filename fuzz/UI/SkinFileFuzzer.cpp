// Skin files on arbitrary bytes, loaded as the UI loads them (registered by name, or read again), then the
// skin activated: its file patterns are searched in the target's data folder (a theme and a layout under
// Global/UI) and the files found are loaded through the UI's and the core's load events. No console exists,
// so no command of the input runs. Refusals (a malformed document, a broken theme or layout a pattern
// finds) are clear results.
#include "UIFileFuzzing.h"

#include "Core/Xml/XMLNode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VornUIBasic& module = GetStartedUIModule();
    RunReader([&] {
        LoadInputAsUIFile(data, size, "fuzz.Skin.xml");
        ParsedXMLInput document(data, size);
        const char* name = document.root.IsEmpty() ? nullptr : document.root.GetAttribute("Name");
        NamedProperties settings;
        settings.Set<std::string>("ActiveSkin", name ? name : "UNNAMED");
        module.ApplySettings(settings);
    });
    ForgetLoadedUIFiles();
    return 0;
}
