#pragma once
// A condition that decides whether a conditional object applies. Conditions are evaluated against a
// context expression, whose variables' values stand in for the bracketed names in the condition's text,
// each time the holder asks; nothing is cached.
#include <string>

class VornExpression;

class VornCondition
{
public:
    VornCondition() = default;
    VornCondition(const VornCondition&) = delete;
    VornCondition& operator=(const VornCondition&) = delete;

    virtual ~VornCondition() = default;
    // The condition as written.
    virtual std::string GetText() const = 0;
    virtual bool Evaluate(const VornExpression& context) const = 0;
};
