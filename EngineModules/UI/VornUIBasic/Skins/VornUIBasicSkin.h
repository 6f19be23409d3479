#pragma once
// A skin: the data files that make up one look of the program (substitution variables, lookup tables,
// animation sets, the application's own files, themes and layouts, each a list of file patterns under the
// data folder) and the console commands to run once they are loaded. Skins are read from "skin" files and
// kept by name in the UI module; activating one throws the themes away (and the layouts, when it asks to),
// has every listed file loaded by firing the load events of the modules in a fixed order, resolves the
// themes and runs its commands. The skin itself loads nothing: the handlers of the events do.
#include "Core/Properties/NamedProperties.h"

#include <string>
#include <vector>

class XMLNode;

class VornUIBasicSkin
{
public:
    VornUIBasicSkin(const std::string& name, const XMLNode& element);
    VornUIBasicSkin(const VornUIBasicSkin&) = delete;
    VornUIBasicSkin& operator=(const VornUIBasicSkin&) = delete;

    // Replaces the attributes, the file lists and the commands by the element's; clearLayoutsWhenActivated
    // keeps its value unless the element gives one. Executes nothing.
    void ReadSkinFromXML(const XMLNode& element);

    const std::string& GetName() const { return m_name; }
    bool ClearsLayoutsWhenActivated() const { return m_clearLayoutsWhenActivated; }
    const std::vector<std::string>& GetCommands() const { return m_commands; }
    const NamedProperties& GetProperties() const { return m_properties; }
    NamedProperties& GetProperties() { return m_properties; }
    const std::vector<std::string>& GetVariableSetFiles() const { return m_variableSetFiles; }
    const std::vector<std::string>& GetLookupTableFiles() const { return m_lookupTableFiles; }
    const std::vector<std::string>& GetAnimationFiles() const { return m_animationFiles; }
    const std::vector<std::string>& GetApplicationFiles() const { return m_applicationFiles; }
    const std::vector<std::string>& GetThemeFiles() const { return m_themeFiles; }
    const std::vector<std::string>& GetLayoutFiles() const { return m_layoutFiles; }

private:
    struct FileList
    {
        const char* elementName;
        std::vector<std::string> VornUIBasicSkin::*files;
    };
    static const FileList FILE_LISTS[];

    void ReadClearLayoutsWhenActivated(const XMLNode& element);
    void ReadCommands(const XMLNode& element, const std::string& displayName);

    std::string m_name;
    bool m_clearLayoutsWhenActivated = false;
    std::vector<std::string> m_commands;
    NamedProperties m_properties;
    std::vector<std::string> m_variableSetFiles;
    std::vector<std::string> m_lookupTableFiles;
    std::vector<std::string> m_animationFiles;
    std::vector<std::string> m_themeFiles;
    std::vector<std::string> m_layoutFiles;
    std::vector<std::string> m_applicationFiles;
};

// Makes the skin's look current, in this order: the substitution variables cleared, the layouts cleared
// (when the skin asks), the themes reset, "ClearApplicationFilesForUIEvent", then the load events for the
// variable sets, the lookup tables, the animation sets, the application's files and the themes, every theme
// resolved (oldest first), the load events for the layouts, and the skin's commands on the console.
void ActivateSkin(const VornUIBasicSkin& skin);
// Fires the event for every file that each pattern matches (a data path whose last part may hold '*' and
// '?'); a pattern without a match is a red warning naming the skin.
void FireFileListEvent(const std::vector<std::string>& patterns, const std::string& eventName,
                       const VornUIBasicSkin& skin);
