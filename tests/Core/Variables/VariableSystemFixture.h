#pragma once
// A started variable system (default context and default functions) for each test, with the console
// recorded.
#include "Core/Diagnostics/VornException.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornAlgebraicExpression.h"
#include "Core/Variables/VornVariableScope.h"
#include "Core/Variables/VornVariables.h"

#include "support/ConsoleCapture.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <string>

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
