#pragma once
// The condition of an "if" attribute: an algebraic expression over variables, written with the context's
// variables in square brackets ("[mode] == 2"). Only the text is kept; it is parsed anew at each
// evaluation, so a malformed text fails when it is evaluated, not when it is read.
#include "Core/Variables/VornCondition.h"

#include <string>

class VornAlgebraicExpressionCondition final : public VornCondition
{
public:
    explicit VornAlgebraicExpressionCondition(const std::string& text) : m_text(text) {}

    std::string GetText() const override { return m_text; }
    // Replaces each bracketed name by the context's value of that variable (a name the context gives no
    // value keeps its brackets), then evaluates the text as an algebraic expression to a truth value.
    bool Evaluate(const VornExpression& context) const override;

private:
    std::string m_text;
};
