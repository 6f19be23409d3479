#include "Rill/ResultTable.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Math/VornRandom.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"

#include <cmath>

namespace rill {

namespace {

constexpr const char* RESULT_ELEMENT = "Result";
constexpr const char* RESULT_ATTRIBUTES = "weight,percent,if,name";

// Negative, infinite and not-a-number weights give a result no chance instead of upsetting the draw.
bool IsChoosableWeight(float weight)
{
    return std::isfinite(weight) && weight > 0.0f;
}

} // namespace

void ResultTable::PopulateFromXML(const XMLNode& element, const VornPath& file)
{
    GetXMLAttributeAsString("name", m_name, element, m_name);
    GetXMLAttributeAsString("attr", m_attr, element, m_attr);
    int position = 0;
    for (XMLNode result = element.GetChildNodeByName(RESULT_ELEMENT, &position); !result.IsEmpty();
         result = element.GetChildNodeByName(RESULT_ELEMENT, &position)) {
        ReadResult(result, file);
    }
}

// The weight is the percent, overridden by the weight when that is given; 0 when neither is. The name
// attribute is allowed and not read.
void ResultTable::ReadResult(const XMLNode& resultElement, const VornPath& file)
{
    ValidateXMLAttributes(resultElement, RESULT_ATTRIBUTES, file, m_attr);
    auto entry = std::make_unique<ResultTableEntry>();
    entry->PopulateFromXML(resultElement);
    entry->weight = GetXMLAttributeAsFloat("percent", resultElement, 0.0f);
    entry->weight = GetXMLAttributeAsFloat("weight", resultElement, entry->weight);
    GetXMLAttributeAsString(m_attr.c_str(), entry->value, resultElement, "");
    m_totalWeight += entry->weight;
    m_results.push_back(std::move(entry));
}

// The draw takes a fraction in [0, 1) of the applicable weights' total and walks the applicable results in
// order until their running weight passes it.
const ResultTableEntry* ResultTable::ChooseRandomResult(const VornExpression& context) const
{
    double total = 0.0;
    std::vector<const ResultTableEntry*> applicable = CollectApplicableResults(context, total);
    if (applicable.empty()) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED,
                             "ERROR: Random table %s has no result to choose: no result whose condition holds has a "
                             "positive weight.\n",
                             m_name.c_str());
        return nullptr;
    }
    double target = VornRand() / (VORN_RAND_MAX + 1.0) * total;
    double runningWeight = 0.0;
    for (const ResultTableEntry* result : applicable) {
        runningWeight += result->weight;
        if (target < runningWeight) {
            return result;
        }
    }
    return applicable.back(); // rounding can leave the target at the very total
}

std::vector<const ResultTableEntry*> ResultTable::CollectApplicableResults(const VornExpression& context,
                                                                           double& total) const
{
    std::vector<const ResultTableEntry*> applicable;
    for (const auto& result : m_results) {
        if (IsChoosableWeight(result->weight) && result->Applies(context)) {
            applicable.push_back(result.get());
            total += result->weight;
        }
    }
    return applicable;
}

} // namespace rill
