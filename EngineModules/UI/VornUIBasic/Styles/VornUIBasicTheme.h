#pragma once
// A theme: the styles of one theme file, indexed by name (any case). All loaded themes together are the
// UI's style namespace, searched from the newest to the oldest, so that a later theme overrides a style of
// the same name. Widgets find their styles here: a new widget takes the style named after its class, and
// the Style property names one. A style asked for by a name that no theme defines is made, empty or
// composed of the named styles ("Panel.Large"), in the oldest theme.
//
// The themes share their styles with the widgets that use them: throwing the themes away (at every skin
// activation) frees only the styles that no widget still uses.
#include "Core/Properties/HashedCaseInsensitiveString.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class VornUIBasicStyle;
class XMLNode;

class VornUIBasicTheme
{
public:
    using StyleIndex = std::map<HashedCaseInsensitiveString, std::shared_ptr<VornUIBasicStyle>>;

    // Reads the root's "default" (no behaviour depends on it) and every "Style" element; a later style of
    // a name replaces an earlier one.
    explicit VornUIBasicTheme(const XMLNode& element);
    VornUIBasicTheme(const VornUIBasicTheme&) = delete;
    VornUIBasicTheme& operator=(const VornUIBasicTheme&) = delete;
    ~VornUIBasicTheme();

    // Links each style that names parents to the styles of those names (newest theme first), then resolves
    // every style of the theme anew. A style none of whose parent names is found is a fatal data error.
    void Resolve();

    const std::string& GetName() const { return m_name; }
    const StyleIndex& GetStyles() const { return m_styles; }
    // The theme's style of that name (any case); null when it has none.
    std::shared_ptr<VornUIBasicStyle> FindStyle(const std::string& name) const;
    void AddStyle(const std::string& name, std::shared_ptr<VornUIBasicStyle> style);

private:
    void ReadStyles(const XMLNode& element);

    std::string m_name = "unnamed";
    StyleIndex m_styles;
};

// The loaded themes in load order, the oldest first; the current context's.
std::vector<std::unique_ptr<VornUIBasicTheme>>& GetThemes();
// Appends a theme read from the element and resolves it.
VornUIBasicTheme& AddTheme(const XMLNode& element);
// The style of that name from the newest theme that has one; with no such style but a theme loaded, a
// style made by CreateStyle in the oldest theme. Null while no theme is loaded.
VornUIBasicStyle* FindStyleByName(const std::string& name);
// For each name of a '.'-separated list, the style of that name from the newest theme that has it; names
// no theme has add nothing.
std::vector<std::shared_ptr<VornUIBasicStyle>> FindStylesByNames(const std::string& names);
// The same within one theme.
std::vector<std::shared_ptr<VornUIBasicStyle>> FindStylesInTheme(const std::string& names,
                                                                 const VornUIBasicTheme& theme);
// A style of the name made in the theme: its parents are the theme's styles that the name's pieces name.
// Resolved.
VornUIBasicStyle* CreateStyle(const std::string& name, VornUIBasicTheme& theme);
// Every theme goes, in load order; styles still in use by widgets stay with them.
void ResetThemes();
// The pieces between '.' characters, empty pieces dropped ("A..B." gives A and B).
std::vector<std::string> SplitStyleNames(const std::string& text);
