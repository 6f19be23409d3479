#pragma once
// A weighted random table of a Rill program: results, each with a weight and a value text, any of them
// restricted by a condition ("if"). A draw picks one of the results whose condition holds, with a chance
// in proportion to its weight.
#include "Core/Variables/VornConditionalStatement.h"

#include <memory>
#include <string>
#include <vector>

class VornExpression;
class VornPath;
class XMLNode;

namespace rill {

struct ResultTableEntry : public VornConditionalStatement
{
    float weight = 0.0f;
    std::string value;
};

class ResultTable
{
public:
    static constexpr const char* DEFAULT_VALUE_ATTRIBUTE = "value";

    ResultTable() = default;
    ResultTable(const ResultTable&) = delete;
    ResultTable& operator=(const ResultTable&) = delete;
    virtual ~ResultTable() = default;

    // Reads the name, the attribute that carries each result's value ("attr") and the Result children,
    // each of which must carry that attribute.
    void PopulateFromXML(const XMLNode& element, const VornPath& file);
    // A result drawn with VornRand among those whose condition holds in the context and whose weight is a
    // positive number; null, after a red line, when there is none.
    const ResultTableEntry* ChooseRandomResult(const VornExpression& context) const;

    const std::string& GetName() const { return m_name; }
    const std::string& GetValueAttribute() const { return m_attr; }
    // The sum of every result's weight, whatever its condition.
    float GetTotalWeight() const { return m_totalWeight; }
    const std::vector<std::unique_ptr<ResultTableEntry>>& GetResults() const { return m_results; }

private:
    void ReadResult(const XMLNode& resultElement, const VornPath& file);
    // The results a draw may choose, in order, with their weights added to total.
    std::vector<const ResultTableEntry*> CollectApplicableResults(const VornExpression& context, double& total) const;

    std::string m_name;
    std::string m_attr = DEFAULT_VALUE_ATTRIBUTE;
    std::vector<std::unique_ptr<ResultTableEntry>> m_results;
    float m_totalWeight = 0.0f;
};

} // namespace rill
