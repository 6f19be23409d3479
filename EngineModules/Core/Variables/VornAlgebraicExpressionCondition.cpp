#include "Core/Variables/VornAlgebraicExpressionCondition.h"

#include "Core/Variables/VornAlgebraicExpression.h"
#include "Core/Variables/VornExpression.h"

// The text is a format string as a whole: an "=" in it is part of the comparison, and a "^" where a
// literal would begin cuts off the rest from the evaluation.
bool VornAlgebraicExpressionCondition::Evaluate(const VornExpression& context) const
{
    VornExpression resolver;
    resolver.ParseFormatString(m_text);
    resolver.CopyVariableValuesFrom(context);
    return VornAlgebraicExpression::CreateFromString(resolver.GetResolvedString())->EvaluateAsBool();
}
