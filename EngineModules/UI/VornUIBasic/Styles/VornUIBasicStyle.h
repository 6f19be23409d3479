#pragma once
// A named collection of widget property lines, one set for all states and one per state, that widgets take
// over as their style layers. A style may name parent styles ("Base.Large"); resolving it puts the parents'
// resolved lines in front of its own, the farthest ancestor first, so that the nearest definition of a
// property comes last and wins. The resolved sets point to the lines of the styles that read them: lines
// are shared, never copied.
//
// Styles are shared: by the themes that index them, by the widgets that use them and by the styles that
// name them as parents (a style keeps its ancestors alive, since its resolved sets point into their lines).
// A style goes with its last holder. A parent link that would close a loop of such holds (A names B, B
// names A) is kept without holding, so a recursive definition never keeps its styles alive by itself.
#include "UI/VornUIBasic/Properties/PropertyLineSet.h"
#include "UI/VornUIBasic/Properties/VornUIShared.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class XMLNode;

// Lines owned by property-line sets elsewhere, in the order they are applied.
class ResolvedPropertyLines
{
public:
    void Clear() { m_lines.clear(); }
    void Append(const ResolvedPropertyLines& other);
    void Append(const PropertyLineSet& set);
    const std::vector<PropertyLineBase*>& GetLines() const { return m_lines; }

    // As PropertyLineSet's: every line whose condition holds, in order; the periodic ones as records.
    void UpdateAndSet(NamedProperties& target, const VornExpression& context) const;
    void CollectPeriodicPropertyLines(int stateIndex, std::vector<PeriodicPropertyLine>& out,
                                      const VornExpression& context) const;

private:
    std::vector<PropertyLineBase*> m_lines;
};

class VornUIBasicStyle : public std::enable_shared_from_this<VornUIBasicStyle>
{
public:
    // A style asked for by name, with its parent names; it has no lines of its own.
    VornUIBasicStyle(const std::string& name, const std::string& parentNames);
    // A style read from its element: "Parent", then the "DefaultProperties" and "StateProperties" sets.
    VornUIBasicStyle(const std::string& name, const XMLNode& element);
    virtual ~VornUIBasicStyle();
    VornUIBasicStyle(const VornUIBasicStyle&) = delete;
    VornUIBasicStyle& operator=(const VornUIBasicStyle&) = delete;

    // The parents in order; each is held unless it already leads back to this style.
    void SetParents(const std::vector<std::shared_ptr<VornUIBasicStyle>>& parents);
    // Brings the resolved sets up to date; chain holds the styles being resolved above this one. A parent
    // already in the chain is a recursive definition: it is reported and resolution stops there.
    void Resolve(std::vector<VornUIBasicStyle*>& chain);
    // Marks the resolved sets out of date.
    void Unresolve() { m_resolved = false; }

    const std::string& GetName() const { return m_name; }
    const std::string& GetParentNames() const { return m_parentNames; }
    // The parents still alive, in order.
    std::vector<std::shared_ptr<VornUIBasicStyle>> GetParents() const;
    // Whether this style holds the other one alive, directly or through its parents' holds.
    bool HoldsAncestor(const VornUIBasicStyle& other) const;
    bool IsResolved() const { return m_resolved; }
    const PropertyLineSet& GetDefaultLines() const { return m_defaultLines; }
    const PropertyLineSet& GetStateLines(UIState state) const { return m_stateLines[state]; }
    const ResolvedPropertyLines& GetResolvedDefaultLines() const { return m_resolvedDefaultLines; }
    const ResolvedPropertyLines& GetResolvedStateLines(UIState state) const { return m_resolvedStateLines[state]; }

private:
    void ReadStateProperties(const XMLNode& element);
    struct ParentLink
    {
        std::weak_ptr<VornUIBasicStyle> parent;
        // Empty for a link that closes a loop.
        std::shared_ptr<VornUIBasicStyle> hold;
    };

    void ReportRecursion(const VornUIBasicStyle& repeated, const std::vector<VornUIBasicStyle*>& chain) const;

    std::string m_name;
    std::string m_parentNames;
    std::vector<ParentLink> m_parents;
    bool m_resolved = false;
    PropertyLineSet m_defaultLines;
    std::array<PropertyLineSet, NUM_UI_STATES> m_stateLines;
    ResolvedPropertyLines m_resolvedDefaultLines;
    std::array<ResolvedPropertyLines, NUM_UI_STATES> m_resolvedStateLines;
};
