// The UI's data files: each is read whole, its includes expanded, and handed to the reader that its root
// element names. None of these roots is registered with the core's loaders: UI files arrive through the UI
// module alone (LoadXMLFile, the "LoadVornUIBasicFileEvent" event, LoadUIXML).
#include "Core/Events/VornEventSystem.h"
#include "Core/Files/ResourceStream.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "UI/VornUIBasic/Layouts/VornUIBasicLayout.h"
#include "UI/VornUIBasic/Properties/LookupTable.h"
#include "UI/VornUIBasic/Skins/VornUIBasicSkin.h"
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"
#include "UI/VornUIBasic/VornUIBasic.h"

namespace {

// Format for the console line printed when a skin name is first seen; %s gets the name as written
// in the file, not the lowercased key.
constexpr const char* NEW_SKIN_MESSAGE = "New skin %s.  Adding...\n";
// Used when a skin root has no Name attribute; every such skin maps to the same key, so the second
// unnamed skin updates the first instead of adding another.
constexpr const char* UNNAMED_SKIN = "UNNAMED";
constexpr const char* REGISTER_SKIN_EVENT = "RegisterSkin";

using RootReader = bool (*)(VornUIBasic& module, const XMLNode& root, const VornPath& path);

bool ReadTheme(VornUIBasic& /*module*/, const XMLNode& root, const VornPath& /*path*/)
{
    AddTheme(root);
    return true;
}

bool ReadLayout(VornUIBasic& /*module*/, const XMLNode& root, const VornPath& path)
{
    // Each layout file read appends another layout to the active list, even one already loaded;
    // widget definitions are later looked up among these layouts.
    GetActiveLayouts().push_back(std::make_unique<VornUIBasicLayout>(root, path));
    return true;
}

bool ReadSkin(VornUIBasic& module, const XMLNode& root, const VornPath& /*path*/)
{
    // False when a skin of that name already exists, so LoadUIXML reports false for a file that
    // still updated that skin.
    return module.RegisterSkin(root);
}

bool ReadLookupTables(VornUIBasic& /*module*/, const XMLNode& root, const VornPath& path)
{
    LoadLookupTableSet(root, path);
    return true;
}

struct UIFileRoot
{
    const char* rootName;
    RootReader reader;
};

// Root names are matched case-insensitively and the first matching row wins; a root kind missing
// from this table is not read.
constexpr UIFileRoot UI_FILE_ROOTS[] = {
    {"theme", &ReadTheme},
    {"layout", &ReadLayout},
    {"skin", &ReadSkin},
    {"lookuptables", &ReadLookupTables},
};

const UIFileRoot* FindFileRoot(const XMLNode& root)
{
    // A root with no name becomes the empty string, which no row matches, so the file is taken by
    // no reader.
    const char* name = root.GetName() ? root.GetName() : "";
    for (const UIFileRoot& row : UI_FILE_ROOTS) {
        if (CompareStringsCaseInsensitive(name, row.rootName) == 0) {
            return &row;
        }
    }
    return nullptr;
}

// Frees the parsed tree however its reading ends.
struct ParsedTree
{
    ~ParsedTree() { XMLNode::DeleteNodeContent(root); }
    XMLNode root;
};

} // namespace

bool VornUIBasic::LoadXMLFile(const VornPath& path)
{
    ResourceStream stream(path);
    // False for a stream that cannot be opened; otherwise the result of reading the file.
    return stream.IsValid() && LoadUIXML(stream);
}

void VornUIBasic::OnLoadVornUIBasicFileEvent(NamedProperties& args)
{
    VornPath fullPath;
    // An event without a usable FullPath is dropped silently, and the load result is never
    // reported back to the sender.
    if (args.Get("FullPath", fullPath) != PROPERTY_FETCH_OK) {
        return;
    }
    ResourceStream stream(fullPath, true);
    if (stream.IsValid()) {
        LoadUIXML(stream);
    }
}

bool VornUIBasic::LoadUIXML(ResourceStream& stream)
{
    ParsedTree tree;
    // Include elements are expanded into the one tree before the root is looked at.
    ParseXMLBuffer(XML_INCLUDE_TAG, stream, tree.root, "");
    const UIFileRoot* row = FindFileRoot(tree.root);
    // No reader runs for an unknown root, so the file counts as not taken.
    const bool taken = row && row->reader(*this, tree.root, stream.GetPath());
    // Runs after the reader whether or not it took the file.
    ReportUnusedXMLElements(stream, tree.root);
    return taken;
}

bool VornUIBasic::RegisterSkin(const XMLNode& root)
{
    const char* nameAttribute = root.GetAttribute("Name");
    const std::string name = nameAttribute ? nameAttribute : UNNAMED_SKIN;
    // Skins are keyed in lower case, so "Dark" and "dark" are one skin; the original spelling is
    // still passed to the skin and the console.
    const std::string key = ToLowerCase(name);
    auto found = m_skins.find(key);
    if (found != m_skins.end()) {
        // A repeated name re-reads the existing skin from the new root, and no RegisterSkin event
        // is fired for it.
        found->second->ReadSkinFromXML(root);
        return false;
    }
    ConsolePrintf(NEW_SKIN_MESSAGE, name.c_str());
    // The map owns the new skin; the reference stays valid as long as the entry stays in the map.
    VornUIBasicSkin& skin = *(m_skins[key] = std::make_unique<VornUIBasicSkin>(name, root));
    NamedProperties announcement = skin.GetProperties();
    VornEventSystem::GetInstance().FireEvent(REGISTER_SKIN_EVENT, announcement);
    return true;
}

VornUIBasicSkin* VornUIBasic::FindSkin(const std::string& name) const
{
    // Lowercased like the keys in RegisterSkin; null for a name never registered.
    auto found = m_skins.find(ToLowerCase(name));
    return found == m_skins.end() ? nullptr : found->second.get();
}
