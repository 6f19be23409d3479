/*
 * Builds styles and their resolved property-line lists. ResolvedPropertyLines holds raw pointers
 * to lines owned by PropertyLineSets, so appending copies pointers, never lines. A style reads one
 * default set and one set per state from XML, and SetParents records each parent as a weak link
 * plus a strong hold unless that hold would close a loop. Resolve first resolves every parent,
 * carrying a chain to detect recursion, then rebuilds each set as the held parents' resolved lines
 * followed by the style's own.
 */
#include "UI/VornUIBasic/Styles/VornUIBasicStyle.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/XMLNode.h"
#include "UI/VornUIBasic/Properties/PropertyLine.h"

#include <algorithm>

namespace {

constexpr Rgba RECURSION_COLOR{255, 0, 0, 255};
constexpr const char* RECURSION_MESSAGE = "Recursive Style definition found.  Stopping early while resolving:\n";
constexpr const char* RECURSION_RULE = "------------------------------------------------------------------\n";
constexpr const char* EMPTY_STATE_MESSAGE = "Empty State Name in Style %s\n";

bool IsNamed(const XMLNode& element, const char* name)
{
    // A null element name is compared as empty and so matches neither name; the comparison ignores
    // case.
    return CompareStringsCaseInsensitive(element.GetName() ? element.GetName() : "", name) == 0;
}

} // namespace

// ---- Resolved lines ----

void ResolvedPropertyLines::Append(const ResolvedPropertyLines& other)
{
    m_lines.insert(m_lines.end(), other.m_lines.begin(), other.m_lines.end());
}

void ResolvedPropertyLines::Append(const PropertyLineSet& set)
{
    for (const std::unique_ptr<PropertyLineBase>& line : set.GetLines()) {
        // The set keeps ownership; the pointer stays valid only while that set's style lives.
        m_lines.push_back(line.get());
    }
}

void ResolvedPropertyLines::UpdateAndSet(NamedProperties& target, const VornExpression& context) const
{
    for (const PropertyLineBase* line : m_lines) {
        UpdateAndSetLineIfApplies(*line, target, context);
    }
}

void ResolvedPropertyLines::CollectPeriodicPropertyLines(int stateIndex, std::vector<PeriodicPropertyLine>& out,
                                                         const VornExpression& context) const
{
    for (PropertyLineBase* line : m_lines) {
        CollectLineIfPeriodic(*line, stateIndex, out, context);
    }
}

// ---- The style ----

VornUIBasicStyle::VornUIBasicStyle(const std::string& name, const std::string& parentNames)
    : m_name(name), m_parentNames(parentNames)
{}

VornUIBasicStyle::VornUIBasicStyle(const std::string& name, const XMLNode& element) : m_name(name)
{
    const char* parent = element.GetAttribute("Parent");
    // No Parent attribute leaves the names empty, and then a theme's Resolve does not touch this
    // style's links.
    m_parentNames = parent ? parent : "";
    // Children are taken in document order. Each DefaultProperties element goes to the same
    // default set, and each StateProperties element to the set of its state. Other children are
    // not marked used.
    for (int index = 0; index < element.GetChildCount(); ++index) {
        XMLNode child = element.GetChildNode(index);
        if (IsNamed(child, "DefaultProperties")) {
            child.SetUsed(true);
            m_defaultLines.PopulateFromXML(child);
        } else if (IsNamed(child, "StateProperties")) {
            child.SetUsed(true);
            ReadStateProperties(child);
        }
    }
}

VornUIBasicStyle::~VornUIBasicStyle() = default;

// A state name that names no state adds nothing, as an empty one does, but without a report: the file may
// name a state of a later version.
void VornUIBasicStyle::ReadStateProperties(const XMLNode& element)
{
    const char* stateName = element.GetAttribute("ForState");
    if (!stateName || !*stateName) {
        ConsolePrintf(EMPTY_STATE_MESSAGE, m_name.c_str());
        return;
    }
    const UIState state = GetUIStateFromName(stateName);
    if (state < 0 || state >= NUM_UI_STATES) {
        return;
    }
    m_stateLines[state].PopulateFromXML(element);
}

void VornUIBasicStyle::SetParents(const std::vector<std::shared_ptr<VornUIBasicStyle>>& parents)
{
    m_parents.clear();
    for (const std::shared_ptr<VornUIBasicStyle>& parent : parents) {
        // Example: if A already holds B, then giving B the parent A finds A->HoldsAncestor(B)
        // true, so B keeps A only as a weak link. A style that names itself is never held either.
        const bool closesLoop = parent.get() == this || parent->HoldsAncestor(*this);
        m_parents.push_back({parent, closesLoop ? nullptr : parent});
    }
    // The resolved sets stay stale until the next Resolve.
    m_resolved = false;
}

std::vector<std::shared_ptr<VornUIBasicStyle>> VornUIBasicStyle::GetParents() const
{
    std::vector<std::shared_ptr<VornUIBasicStyle>> parents;
    for (const ParentLink& link : m_parents) {
        // Only a link without a hold can expire; the parent of such a link disappears from the
        // list once it dies.
        if (std::shared_ptr<VornUIBasicStyle> parent = link.parent.lock()) {
            parents.push_back(std::move(parent));
        }
    }
    return parents;
}

bool VornUIBasicStyle::HoldsAncestor(const VornUIBasicStyle& other) const
{
    for (const ParentLink& link : m_parents) {
        // The holds never form a loop, because SetParents refuses any hold that would close one,
        // so this recursion always ends.
        if (link.hold && (link.hold.get() == &other || link.hold->HoldsAncestor(other))) {
            return true;
        }
    }
    return false;
}

void VornUIBasicStyle::ReportRecursion(const VornUIBasicStyle& repeated,
                                       const std::vector<VornUIBasicStyle*>& chain) const
{
    ConsolePrintfColored(RECURSION_COLOR, "%s", RECURSION_MESSAGE);
    ConsolePrintfColored(RECURSION_COLOR, "%s", RECURSION_RULE);
    ConsolePrintfColored(RECURSION_COLOR, "%s\n", repeated.m_name.c_str());
    for (size_t index = 0; index < chain.size(); ++index) {
        const std::string& name = chain[index]->m_name;
        // Each chain entry is right-aligned in a field one wider per level: "Base" at index 1 gets
        // width 6 and prints with two leading spaces.
        ConsolePrintfColored(RECURSION_COLOR, "%*s", static_cast<int>(name.size() + index + 1), name.c_str());
    }
    ConsolePrintfColored(RECURSION_COLOR, "%s", RECURSION_RULE);
}

void VornUIBasicStyle::Resolve(std::vector<VornUIBasicStyle*>& chain)
{
    // Also keeps a parent that several styles share from being rebuilt again within one theme
    // resolution.
    if (m_resolved) {
        return;
    }
    // Every parent is visited, so a loop is found and reported; only the held ones give lines, so the sets
    // never point into a style that this one does not keep alive.
    const std::vector<std::shared_ptr<VornUIBasicStyle>> parents = GetParents();
    for (const std::shared_ptr<VornUIBasicStyle>& parent : parents) {
        // The top-level call starts with an empty chain, so a style is not in the chain while it
        // resolves itself. For a style A whose parent is A, the outer call pushes A, and the inner
        // call then finds A in the chain and reports it.
        if (std::find(chain.begin(), chain.end(), parent.get()) != chain.end()) {
            ReportRecursion(*parent, chain);
            // Marked resolved so this pass does not visit it again; its sets keep what they held
            // before, and the rest of its parents are skipped.
            m_resolved = true;
            return;
        }
        chain.push_back(parent.get());
        parent->Resolve(chain);
        chain.pop_back();
    }
    for (int state = 0; state < NUM_UI_STATES; ++state) {
        ResolvedPropertyLines& resolved = m_resolvedStateLines[state];
        // For parents [B, C]: all of B's resolved lines, then C's, then the style's own. Because
        // the nearest lines come last, they win when the lines are applied in order.
        resolved.Clear();
        for (const ParentLink& link : m_parents) {
            // A loop-closing link gives no lines, so no set points into a style this one does not
            // keep alive.
            if (link.hold) {
                resolved.Append(link.hold->m_resolvedStateLines[state]);
            }
        }
        resolved.Append(m_stateLines[state]);
    }
    m_resolvedDefaultLines.Clear();
    for (const ParentLink& link : m_parents) {
        if (link.hold) {
            m_resolvedDefaultLines.Append(link.hold->m_resolvedDefaultLines);
        }
    }
    m_resolvedDefaultLines.Append(m_defaultLines);
    m_resolved = true;
}
