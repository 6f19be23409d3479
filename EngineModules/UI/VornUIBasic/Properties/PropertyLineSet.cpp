/*
 * Builds a set's lines from XML or by hand and runs them against a context. UpdateAndSet writes
 * each applicable line into a target, and CollectPeriodicPropertyLines hands out the periodic
 * ones. Both walk the lines in stored order through the free per-line helpers.
 */
#include "UI/VornUIBasic/Properties/PropertyLineSet.h"

#include "Core/Properties/NamedProperties.h"
#include "Core/Variables/VornExpression.h"
#include "Core/Xml/XMLNode.h"
#include "UI/VornUIBasic/Properties/PropertyLine.h"

PropertyLineSet::PropertyLineSet() = default;

PropertyLineSet::~PropertyLineSet() = default;

void PropertyLineSet::PopulateFromXML(const XMLNode& element)
{
    VornConditionalStatement::PopulateFromXML(element);
    for (int index = 0; index < element.GetChildCount(); ++index) {
        XMLNode child = element.GetChildNode(index);
        // Every child is marked used, even one whose input type makes no line.
        child.SetUsed(true);
        // A null result, from an input type with no line kind, is skipped, so the set holds only
        // real lines.
        if (std::unique_ptr<PropertyLineBase> line = CreatePropertyLineOfInputType(child)) {
            m_lines.push_back(std::move(line));
        }
    }
}

void PropertyLineSet::UpdateAndSet(NamedProperties& target, const VornExpression& context) const
{
    for (const std::unique_ptr<PropertyLineBase>& line : m_lines) {
        UpdateAndSetLineIfApplies(*line, target, context);
    }
}

void UpdateAndSetLineIfApplies(const PropertyLineBase& line, NamedProperties& target, const VornExpression& context)
{
    if (line.Applies(context)) {
        line.UpdateAndSet(target, context);
    }
}

void PropertyLineSet::CollectPeriodicPropertyLines(int stateIndex, std::vector<PeriodicPropertyLine>& out,
                                                   const VornExpression& context) const
{
    for (const std::unique_ptr<PropertyLineBase>& line : m_lines) {
        CollectLineIfPeriodic(*line, stateIndex, out, context);
    }
}

void CollectLineIfPeriodic(PropertyLineBase& line, int stateIndex, std::vector<PeriodicPropertyLine>& out,
                           const VornExpression& context)
{
    // A negative period marks a line that is not periodic; a period of zero still counts as
    // periodic.
    if (line.GetSecondsPerUpdate() >= 0.0 && line.Applies(context)) {
        // The record points at a line the set owns, so it is valid only while the set and its
        // lines live. lastUpdate starts at 0.
        out.push_back({&line, stateIndex, line.GetSecondsPerUpdate(), 0.0});
    }
}

void PropertyLineSet::AddLine(std::unique_ptr<PropertyLineBase> line)
{
    m_lines.push_back(std::move(line));
}

template <>
void GetTypeNameAndValueString<PropertyLineSet*>(PropertyLineSet* const&, std::string* typeName, std::string& valueText)
{
    SetTypeName(typeName, "Properties");
    valueText.clear();
}
