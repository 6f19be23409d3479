/*
 * Reads a skin element into its attributes, file-pattern lists and stored command strings, and
 * activates a skin by firing one load event per listed file. ReadSkinFromXML clears what an
 * earlier read left, copies the element's attributes as text, reads the clearLayoutsWhenActivated
 * flag, fills every list through the FILE_LISTS table of member pointers and then collects the
 * Execute texts. Reading runs no command: ActivateSkin runs them last, after the variable sets,
 * lookup tables, animations, application files, themes and layouts have been requested in that
 * fixed order.
 */
#include "UI/VornUIBasic/Skins/VornUIBasicSkin.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Files/VornPath.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornConsoleInterface.h"
#include "Core/Xml/SubstitutionVariables.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "UI/VornUIBasic/Layouts/VornUIBasicLayout.h"
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"

namespace {

constexpr Rgba SKIN_GREEN{0, 255, 0, 255};
constexpr Rgba SKIN_DARK_GREEN{0, 128, 0, 255};
constexpr Rgba SKIN_WARNING_RED{255, 0, 0, 255};
constexpr const char* CREATING_MESSAGE = "Creating/Loading skin \"%s\"...\n";
constexpr const char* EXECUTING_MESSAGE = "  Executing commands for skin \"%s\"...\n";
constexpr const char* EXECUTED_MESSAGE = "  (Finished executing commands for skin \"%s\")\n";
constexpr const char* NO_MATCH_MESSAGE = "Warning: VornUI skin \"%s\" found no matches for file pattern \"%s\"\n";
constexpr const char* UNNAMED_DISPLAY_NAME = "unnamed skin";

constexpr const char* LOAD_CORE_FILE_EVENT = "LoadVornCoreFileEvent";
constexpr const char* LOAD_UI_FILE_EVENT = "LoadVornUIBasicFileEvent";
constexpr const char* LOAD_APPLICATION_FILE_EVENT = "LoadApplicationFileEvent";
constexpr const char* CLEAR_APPLICATION_FILES_EVENT = "ClearApplicationFilesForUIEvent";

// Only these count as true; any other value that is given is false.
bool IsTrueText(const std::string& text)
{
    // Exact spellings only, so "TRUE" or "yes" read as false.
    return text == "True" || text == "true" || text == "1";
}

// Several elements with the same list name are concatenated in document order; a File with no Name
// or an empty one is skipped.
std::vector<std::string> ReadFileList(const XMLNode& element, const char* listName)
{
    std::vector<std::string> patterns;
    int listIndex = 0;
    XMLNode list;
    while (GetNextXMLChildElement(listIndex, listName, list, element)) {
        int fileIndex = 0;
        XMLNode file;
        while (GetNextXMLChildElement(fileIndex, "File", file, list)) {
            const char* name = file.GetAttribute("Name");
            if (name && *name) {
                patterns.emplace_back(name);
            }
        }
    }
    return patterns;
}

} // namespace

// The order in which the lists are read.
const VornUIBasicSkin::FileList VornUIBasicSkin::FILE_LISTS[] = {
    {"VariableSetFiles", &VornUIBasicSkin::m_variableSetFiles},
    {"LookupTableFiles", &VornUIBasicSkin::m_lookupTableFiles},
    {"AnimationFiles", &VornUIBasicSkin::m_animationFiles},
    {"ApplicationFiles", &VornUIBasicSkin::m_applicationFiles},
    {"ThemeFiles", &VornUIBasicSkin::m_themeFiles},
    {"LayoutFiles", &VornUIBasicSkin::m_layoutFiles},
};

VornUIBasicSkin::VornUIBasicSkin(const std::string& name, const XMLNode& element) : m_name(name)
{
    ReadSkinFromXML(element);
}

void VornUIBasicSkin::ReadSkinFromXML(const XMLNode& element)
{
    // Cleared first so that a second read replaces the attributes and commands instead of adding
    // to them; the lists are replaced by assignment below.
    m_properties.Clear();
    m_commands.clear();
    StoreXMLAttributesAsText(element, m_properties);
    // Used only in the console messages; a skin without a Name attribute prints "unnamed skin",
    // while the key the skin is kept under stays m_name.
    std::string displayName = UNNAMED_DISPLAY_NAME;
    m_properties.Get("Name", displayName);
    ConsolePrintfColored(SKIN_GREEN, CREATING_MESSAGE, displayName.c_str());
    ReadClearLayoutsWhenActivated(element);
    for (const FileList& list : FILE_LISTS) {
        // Assigning through the member pointer replaces the whole list, so a list that the element
        // lacks becomes empty.
        this->*list.files = ReadFileList(element, list.elementName);
    }
    ReadCommands(element, displayName);
}

void VornUIBasicSkin::ReadClearLayoutsWhenActivated(const XMLNode& element)
{
    const std::string value = GetXMLValue(element, "clearLayoutsWhenActivated");
    // An empty value counts as not given, so the flag keeps what it had: false after construction,
    // or the value from an earlier read.
    if (!value.empty()) {
        m_clearLayoutsWhenActivated = IsTrueText(value);
    }
}

void VornUIBasicSkin::ReadCommands(const XMLNode& element, const std::string& displayName)
{
    ConsolePrintfColored(SKIN_GREEN, EXECUTING_MESSAGE, displayName.c_str());
    int index = 0;
    XMLNode command;
    while (GetNextXMLChildElement(index, "Execute", command, element)) {
        const char* text = command.GetText();
        // An Execute element with no text still adds an entry, stored as an empty string.
        m_commands.emplace_back(text ? text : "");
    }
    ConsolePrintfColored(SKIN_DARK_GREEN, EXECUTED_MESSAGE, displayName.c_str());
}

void FireFileListEvent(const std::vector<std::string>& patterns, const std::string& eventName,
                       const VornUIBasicSkin& skin)
{
    for (const std::string& pattern : patterns) {
        const VornPath path(PATH_KIND_DATA, pattern);
        const std::string filePattern = path.GetFileName();
        // The pattern is split into its data-folder directory and its last part, which alone is
        // matched. The warning names m_name, not the Name attribute.
        if (VornPath::FindFilesMatchingPattern(path.GetDirectory(), filePattern, eventName).empty()) {
            ConsolePrintfColored(SKIN_WARNING_RED, NO_MATCH_MESSAGE, skin.GetName().c_str(), filePattern.c_str());
        }
    }
}

// The animation sets load after the lookup tables, through the core's loader of their files.
void ActivateSkin(const VornUIBasicSkin& skin)
{
    // Clearing the variables before any file loads means the skin's own variable sets start from
    // nothing.
    SubstitutionVariables::Clear();
    if (skin.ClearsLayoutsWhenActivated()) {
        ClearLayouts();
    }
    // Themes are reset before the theme files load, so only this skin's themes take part in style
    // lookups.
    ResetThemes();
    NamedProperties noArguments;
    VornEventSystem::GetInstance().FireEvent(CLEAR_APPLICATION_FILES_EVENT, noArguments);
    FireFileListEvent(skin.GetVariableSetFiles(), LOAD_CORE_FILE_EVENT, skin);
    FireFileListEvent(skin.GetLookupTableFiles(), LOAD_UI_FILE_EVENT, skin);
    FireFileListEvent(skin.GetAnimationFiles(), LOAD_CORE_FILE_EVENT, skin);
    FireFileListEvent(skin.GetApplicationFiles(), LOAD_APPLICATION_FILE_EVENT, skin);
    FireFileListEvent(skin.GetThemeFiles(), LOAD_UI_FILE_EVENT, skin);
    // Resolved only after every theme file has loaded, so a style can name parents from any theme
    // file, and before the layouts, which use the styles.
    for (const std::unique_ptr<VornUIBasicTheme>& theme : GetThemes()) {
        theme->Resolve();
    }
    FireFileListEvent(skin.GetLayoutFiles(), LOAD_UI_FILE_EVENT, skin);
    // Without a console instance the commands are skipped without a message.
    if (VornConsoleInterface* console = VornConsoleInterface::GetCurrentInstance()) {
        for (const std::string& command : skin.GetCommands()) {
            console->ExecuteCommandString(command);
        }
    }
}
