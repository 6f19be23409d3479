/*
 * Keeps a theme's styles under case-insensitive hashed names and links and resolves them. Styles
 * come from the theme element's Style children. Resolve looks up every style's dotted parent names
 * across all themes, newest theme first, then sets the links and resolves every style. The free
 * functions work on the UI context's theme list: a name found in no theme creates a new style in
 * the oldest theme, with parents taken only from that theme, and ResetThemes empties the list.
 */
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Styles/VornUIBasicStyle.h"

namespace {

constexpr const char* RESOLVE_CAPTION = "VornUIBasicTheme::Resolve";
constexpr const char* UNRESOLVED_PARENT_MESSAGE = "Unable to resolve Parent Style %s in Theme %s";
constexpr const char* UNNAMED_STYLE = "UNNAMED";

} // namespace

VornUIBasicTheme::VornUIBasicTheme(const XMLNode& element)
{
    GetXMLValue(element, "default");
    ReadStyles(element);
}

VornUIBasicTheme::~VornUIBasicTheme() = default;

void VornUIBasicTheme::ReadStyles(const XMLNode& element)
{
    int index = 0;
    XMLNode child;
    while (GetNextXMLChildElement(index, "Style", child, element)) {
        child.SetUsed(true);
        const char* name = child.GetAttribute("Name");
        // A style without a Name is stored as "UNNAMED", so unnamed styles replace one another.
        const std::string styleName = name ? name : UNNAMED_STYLE;
        AddStyle(styleName, std::make_shared<VornUIBasicStyle>(styleName, child));
    }
}

std::shared_ptr<VornUIBasicStyle> VornUIBasicTheme::FindStyle(const std::string& name) const
{
    // Case is ignored: "Button" and "button" find the same style.
    auto found = m_styles.find(HashedCaseInsensitiveString(name));
    return found == m_styles.end() ? nullptr : found->second;
}

void VornUIBasicTheme::AddStyle(const std::string& name, std::shared_ptr<VornUIBasicStyle> style)
{
    // A later style of the same name replaces the earlier one in the map; the earlier style lives
    // on while widgets or child styles still hold it.
    m_styles[HashedCaseInsensitiveString(name)] = std::move(style);
}

// Every style's parents are found before any is linked, so a fatal error leaves no half-linked theme.
void VornUIBasicTheme::Resolve()
{
    // Filled in map order; the second loop walks the same unchanged map, so parents[index] belongs
    // to the style at that position.
    std::vector<std::vector<std::shared_ptr<VornUIBasicStyle>>> parents;
    for (const auto& [name, style] : m_styles) {
        parents.push_back(FindStylesByNames(style->GetParentNames()));
        // Reported only when no name matched: for "Base.Large" with only Base defined, Base
        // becomes the one parent and nothing is reported.
        if (!style->GetParentNames().empty() && parents.back().empty()) {
            VORN_ERROR(RESOLVE_CAPTION,
                       Stringf(UNRESOLVED_PARENT_MESSAGE, style->GetParentNames().c_str(), m_name.c_str()));
        }
    }
    size_t index = 0;
    for (const auto& [name, style] : m_styles) {
        // A style without parent names keeps the links it already has.
        if (!style->GetParentNames().empty()) {
            style->SetParents(parents[index]);
        }
        // Every style is marked stale before any is resolved, so a parent resolved through a child
        // in the next loop is rebuilt from the new links, and the guard in Resolve then prevents a
        // second rebuild.
        style->Unresolve();
        ++index;
    }
    for (const auto& [name, style] : m_styles) {
        std::vector<VornUIBasicStyle*> chain;
        style->Resolve(chain);
    }
}

std::vector<std::unique_ptr<VornUIBasicTheme>>& GetThemes()
{
    return UIContext::Get().GetThemes();
}

VornUIBasicTheme& AddTheme(const XMLNode& element)
{
    auto& themes = GetThemes();
    // Pushed before resolving, so the theme's own styles are found as parents and this newest
    // theme is searched first.
    themes.push_back(std::make_unique<VornUIBasicTheme>(element));
    VornUIBasicTheme& theme = *themes.back();
    theme.Resolve();
    return theme;
}

std::vector<std::string> SplitStyleNames(const std::string& text)
{
    std::vector<std::string> names;
    // "Base.Large" gives Base and Large; empty pieces such as those in "Base..Large" are dropped.
    for (std::string& piece : SplitString(text, '.', false)) {
        if (!piece.empty()) {
            names.push_back(std::move(piece));
        }
    }
    return names;
}

std::vector<std::shared_ptr<VornUIBasicStyle>> FindStylesByNames(const std::string& names)
{
    std::vector<std::shared_ptr<VornUIBasicStyle>> found;
    const auto& themes = GetThemes();
    for (const std::string& name : SplitStyleNames(names)) {
        // Newest theme first, and the first match wins; a name found in no theme adds nothing and
        // is not reported.
        for (auto theme = themes.rbegin(); theme != themes.rend(); ++theme) {
            if (std::shared_ptr<VornUIBasicStyle> style = (*theme)->FindStyle(name)) {
                found.push_back(std::move(style));
                break;
            }
        }
    }
    return found;
}

std::vector<std::shared_ptr<VornUIBasicStyle>> FindStylesInTheme(const std::string& names,
                                                                 const VornUIBasicTheme& theme)
{
    std::vector<std::shared_ptr<VornUIBasicStyle>> found;
    for (const std::string& name : SplitStyleNames(names)) {
        if (std::shared_ptr<VornUIBasicStyle> style = theme.FindStyle(name)) {
            found.push_back(std::move(style));
        }
    }
    return found;
}

VornUIBasicStyle* CreateStyle(const std::string& name, VornUIBasicTheme& theme)
{
    // The parent names are the name itself. A dotted name such as "Base.Large" gets the theme's
    // Base and Large as parents; a plain name such as "Button" finds nothing, since the style is
    // not yet in the theme, and gets no parents.
    auto style = std::make_shared<VornUIBasicStyle>(name, name);
    style->SetParents(FindStylesInTheme(name, theme));
    theme.AddStyle(name, style);
    std::vector<VornUIBasicStyle*> chain;
    style->Resolve(chain);
    // The pointer stays valid while the theme or another holder keeps the style.
    return style.get();
}

VornUIBasicStyle* FindStyleByName(const std::string& name)
{
    auto& themes = GetThemes();
    for (auto theme = themes.rbegin(); theme != themes.rend(); ++theme) {
        if (std::shared_ptr<VornUIBasicStyle> style = (*theme)->FindStyle(name)) {
            return style.get();
        }
    }
    // With no themes the result is null; otherwise the missing style is created in the oldest
    // theme and kept there.
    return themes.empty() ? nullptr : CreateStyle(name, *themes.front());
}

// Nothing without a context: there are no themes then.
void ResetThemes()
{
    UIContext* context = UIContext::GetIfAlive();
    if (!context) {
        return;
    }
    for (std::unique_ptr<VornUIBasicTheme>& theme : context->GetThemes()) {
        // Styles that widgets or other styles still hold outlive their theme.
        theme.reset();
    }
    context->GetThemes().clear();
}
