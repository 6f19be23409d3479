#pragma once
// An ordered group of property lines, evaluated as a whole into one target set: the state-independent and
// per-state sections of widget definitions and styles, and the value of a "Properties" line (often the
// argument record of a fired event). The set owns its lines. It may carry a condition of its own, which
// its holder tests; the set's own operations test only each line's condition.
#include "Core/Properties/TypedProperty.h"
#include "Core/Variables/VornConditionalStatement.h"

#include <memory>
#include <string>
#include <vector>

class NamedProperties;
class PropertyLineBase;
class VornExpression;
class XMLNode;

// A periodic line handed to a widget: the widget evaluates it at most once per period while it is in the
// line's state (-1: any state), on its own clock.
struct PeriodicPropertyLine
{
    PropertyLineBase* line = nullptr;
    int stateIndex = -1;
    double period = 0.0;
    double lastUpdate = 0.0;
};

class PropertyLineSet : public VornConditionalStatement
{
public:
    PropertyLineSet();
    PropertyLineSet(const PropertyLineSet&) = delete;
    PropertyLineSet& operator=(const PropertyLineSet&) = delete;
    ~PropertyLineSet() override;

    // Reads the element's "if" into the set's condition, then makes one line of every child element, keyed
    // by its "InputType" (int when absent, "float", "string"; others make no line). Appends to what the set
    // holds already.
    void PopulateFromXML(const XMLNode& element);
    // Every line whose condition holds in the context, in order; later lines of a name overwrite earlier.
    void UpdateAndSet(NamedProperties& target, const VornExpression& context) const;
    // Appends a record for every periodic line whose condition holds now.
    void CollectPeriodicPropertyLines(int stateIndex, std::vector<PeriodicPropertyLine>& out,
                                      const VornExpression& context) const;

    void AddLine(std::unique_ptr<PropertyLineBase> line);
    const std::vector<std::unique_ptr<PropertyLineBase>>& GetLines() const { return m_lines; }
    bool IsEmpty() const { return m_lines.empty(); }

private:
    std::vector<std::unique_ptr<PropertyLineBase>> m_lines;
};

// One line of a set, as the set's UpdateAndSet and CollectPeriodicPropertyLines take it; also for lists of
// lines that other sets own (a style's resolved lines).
void UpdateAndSetLineIfApplies(const PropertyLineBase& line, NamedProperties& target, const VornExpression& context);
void CollectLineIfPeriodic(PropertyLineBase& line, int stateIndex, std::vector<PeriodicPropertyLine>& out,
                           const VornExpression& context);

// Line-set properties show no value: type name "Properties", value text empty.
template <>
void GetTypeNameAndValueString<PropertyLineSet*>(PropertyLineSet* const& value, std::string* typeName,
                                                 std::string& valueText);
