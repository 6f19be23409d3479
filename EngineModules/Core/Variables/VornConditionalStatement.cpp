/*
 * Gives an object an optional condition, built as an algebraic-expression condition from its
 * non-empty "if" text; an object without a condition applies in every context and reports "" as
 * its condition text.
 */
#include "Core/Variables/VornConditionalStatement.h"

#include "Core/Variables/VornAlgebraicExpressionCondition.h"
#include "Core/Xml/XMLTypedAccess.h"

namespace {
constexpr const char* CONDITION_ATTRIBUTE = "if";
} // namespace

void VornConditionalStatement::PopulateFromXML(const XMLNode& element)
{
    std::string text;
    GetXMLAttributeAsString(CONDITION_ATTRIBUTE, text, element, "");
    if (!text.empty()) {
        m_condition = std::make_unique<VornAlgebraicExpressionCondition>(text);
    }
}

std::string VornConditionalStatement::GetConditionText() const
{
    return m_condition ? m_condition->GetText() : std::string();
}

bool VornConditionalStatement::Applies(const VornExpression& context) const
{
    return !m_condition || m_condition->Evaluate(context);
}
