#pragma once
// Base of every object that an "if" attribute can make conditional (property lines, widget definitions,
// table parts, Rill statements). The object owns its condition; whoever uses the object evaluates the
// condition in its own context at the moment of use.
#include "Core/Variables/VornCondition.h"

#include <memory>
#include <string>

class VornExpression;
class XMLNode;

class VornConditionalStatement
{
public:
    VornConditionalStatement() = default;
    // Conditions are never shared: a copy starts without one.
    VornConditionalStatement(const VornConditionalStatement&) {}
    VornConditionalStatement& operator=(const VornConditionalStatement&) = delete;

    virtual ~VornConditionalStatement() = default;

    // Reads the element's "if" value (attribute, else child element). A non-empty text becomes the
    // condition, replacing any earlier one; an empty or missing one leaves the statement as it was.
    void PopulateFromXML(const XMLNode& element);
    // The condition's text as written; "" without a condition.
    std::string GetConditionText() const;
    const VornCondition* GetCondition() const { return m_condition.get(); }
    // True when there is no condition or it holds in the context.
    bool Applies(const VornExpression& context) const;

private:
    std::unique_ptr<VornCondition> m_condition;
};
