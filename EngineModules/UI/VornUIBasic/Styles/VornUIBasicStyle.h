#pragma once
// A named collection of widget property lines, one set for all states and one per state, that widgets take
// over as their style layers. A style may name parent styles ("Base.Large"); resolving it puts the parents'
// resolved lines in front of its own, the farthest ancestor first, so that the nearest definition of a
// property comes last and wins. The resolved sets point to the lines of the styles that read them: lines
// are shared, never copied.
#include "UI/VornUIBasic/Properties/PropertyLineSet.h"
#include "UI/VornUIBasic/Properties/VornUIShared.h"

#include <array>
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

class VornUIBasicStyle
{
public:
    // A style asked for by name, with its parent names; it has no lines of its own.
    VornUIBasicStyle(const std::string& name, const std::string& parentNames);
    // A style read from its element: "Parent", then the "DefaultProperties" and "StateProperties" sets.
    VornUIBasicStyle(const std::string& name, const XMLNode& element);
    virtual ~VornUIBasicStyle();
    VornUIBasicStyle(const VornUIBasicStyle&) = delete;
    VornUIBasicStyle& operator=(const VornUIBasicStyle&) = delete;

    void SetParents(const std::vector<VornUIBasicStyle*>& parents);
    // Brings the resolved sets up to date; chain holds the styles being resolved above this one. A parent
    // already in the chain is a recursive definition: it is reported and resolution stops there.
    void Resolve(std::vector<VornUIBasicStyle*>& chain);
    // Marks the resolved sets out of date.
    void Unresolve() { m_resolved = false; }

    const std::string& GetName() const { return m_name; }
    const std::string& GetParentNames() const { return m_parentNames; }
    const std::vector<VornUIBasicStyle*>& GetParents() const { return m_parents; }
    bool IsResolved() const { return m_resolved; }
    const PropertyLineSet& GetDefaultLines() const { return m_defaultLines; }
    const PropertyLineSet& GetStateLines(UIState state) const { return m_stateLines[state]; }
    const ResolvedPropertyLines& GetResolvedDefaultLines() const { return m_resolvedDefaultLines; }
    const ResolvedPropertyLines& GetResolvedStateLines(UIState state) const { return m_resolvedStateLines[state]; }

private:
    void ReadStateProperties(const XMLNode& element);
    void ReportRecursion(const VornUIBasicStyle& repeated, const std::vector<VornUIBasicStyle*>& chain) const;

    std::string m_name;
    std::string m_parentNames;
    std::vector<VornUIBasicStyle*> m_parents;
    bool m_resolved = false;
    PropertyLineSet m_defaultLines;
    std::array<PropertyLineSet, NUM_UI_STATES> m_stateLines;
    ResolvedPropertyLines m_resolvedDefaultLines;
    std::array<ResolvedPropertyLines, NUM_UI_STATES> m_resolvedStateLines;
};
