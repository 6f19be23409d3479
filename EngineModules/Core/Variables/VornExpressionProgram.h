#pragma once
// A kept expression tree flattened into one list of typed steps over a small stack of values, so that an
// expression evaluated again and again (a condition checked every frame, a widget property) runs a loop
// over plain loads and operations instead of walking its nodes and asking each for its type.
//
// Only a tree whose every node computes in a type the steps know can be flattened: literals, variable
// leaves that keep their read value, arithmetic in int or float, logic and comparisons of bools, ints and
// floats. Each step computes what the tree walk computes for its node, conversions and failures alike. A
// program is good for the lookup generation it was made in; any other tree is left to the tree walk.
#include "Core/Math/FloatMath.h"
#include "Core/Variables/VornVariables.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class VornAlgebraicExpression;

class VornExpressionProgram
{
public:
    // Null when some node is of a kind the steps do not cover or has no type kept for this generation.
    static std::unique_ptr<VornExpressionProgram> Compile(const VornAlgebraicExpression& root, uint64_t generation);

    uint64_t GetGeneration() const { return m_generation; }

    bool RunAsBool() const
    {
        const Value value = Run();
        switch (m_resultType) {
        case DATA_TYPE_BOOL:
            return value.asBool;
        case DATA_TYPE_INT:
            return value.asInt != 0;
        default:
            return value.asFloat != 0.0f;
        }
    }

    int RunAsInt() const
    {
        if (m_isOneAffineLoad) {
            return static_cast<int>(static_cast<uint32_t>(m_readValue->textAsInt) * m_factor + m_addend);
        }
        const Value value = RunSteps();
        switch (m_resultType) {
        case DATA_TYPE_BOOL:
            return value.asBool ? 1 : 0;
        case DATA_TYPE_INT:
            return value.asInt;
        default:
            return TruncateToInt(static_cast<double>(value.asFloat + 0.5f));
        }
    }

    float RunAsFloat() const
    {
        const Value value = Run();
        switch (m_resultType) {
        case DATA_TYPE_BOOL:
            return value.asBool ? 1.0f : 0.0f;
        case DATA_TYPE_INT:
            return static_cast<float>(value.asInt);
        default:
            return value.asFloat;
        }
    }

    // Deeper trees are left to the tree walk: the stack lives in the caller's frame.
    static constexpr int MAX_STACK_DEPTH = 32;

    // The int first: "{}" zeroes the first member only, and every member must read as zero.
    union Value {
        int asInt;
        float asFloat;
        bool asBool;
    };

    struct Step
    {
        int code = 0;
        Value constant{};
        const VariableReadValue* readValue = nullptr;
        // The node's text, for the messages of a failing integer division.
        const std::string_view* text = nullptr;
        // The multiplier of an affine step; its addend is the constant.
        uint32_t factor = 0;
    };

private:
    class Compiler;

    // The conversions above are those of the tree walk's EvaluateAs of the root's natural value.
    Value Run() const
    {
        if (m_isOneAffineLoad) {
            Value value{};
            value.asInt = RunAsInt();
            return value;
        }
        return RunSteps();
    }
    Value RunSteps() const;

    std::vector<Step> m_steps;
    // An int variable times a constant plus a constant, the whole program: computed without the loop.
    bool m_isOneAffineLoad = false;
    uint32_t m_factor = 0;
    uint32_t m_addend = 0;
    const VariableReadValue* m_readValue = nullptr;
    int m_resultType = DATA_TYPE_UNKNOWN;
    uint64_t m_generation = 0;
};
