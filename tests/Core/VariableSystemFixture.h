#pragma once
// A started variable system (default context and default functions) for each test, with the console
// recorded, and helpers to catch failed checks.
#include "Core/StringUtilities.h"
#include "Core/VornAlgebraicExpression.h"
#include "Core/VornException.h"
#include "Core/VornVariableScope.h"
#include "Core/VornVariables.h"

#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>

template <typename Action> VornException CatchVornFailure(Action&& action)
{
    try {
        action();
    } catch (const VornException& exception) {
        return exception;
    }
    ADD_FAILURE() << "no VornException was thrown";
    return VornException("", "", "", 0);
}

// The line a failed condition adds to its message.
inline std::string ConditionLine(const char* condition)
{
    return Stringf("\nVORN_ASSERT or VORN_VALIDATE failed; condition \"%s\" was not true.", condition);
}

class VariableSystemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        VornVariable::InitializeVariableSystem();
        VornAlgebraicExpression::RegisterDefaultFunctions();
    }
    void TearDown() override { VornVariable::ShutdownVariableSystem(); }

    // Creates a variable from a descriptor such as "int $a" in the current context.
    static VornVariable* Create(const std::string& descriptor, const std::string& value,
                                int scope = VARIABLE_SCOPE_GLOBAL)
    {
        VariableParts parts;
        EXPECT_TRUE(VornVariable::GetVariablePartsFromDescriptor(descriptor, parts)) << descriptor;
        return VornVariable::CreateVariable(parts, value, true, scope);
    }

    static VornVariable* Find(const std::string& name)
    {
        int arrayIndex = INDEX_INVALID;
        return VornVariable::GetVariableByName(name, arrayIndex, false);
    }

    static std::string Value(const std::string& name) { return VornVariable::GetVariableValueAsString(name); }

    static std::string EvaluateAsString(const std::string& text)
    {
        return VornAlgebraicExpression::CreateFromString(text)->EvaluateAsString();
    }

    ConsoleCapture console;
};
