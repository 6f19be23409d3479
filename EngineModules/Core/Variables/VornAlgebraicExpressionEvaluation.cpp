// Evaluation of algebraic expressions. Every node computes in its natural data type; the caller's
// EvaluateAs conversion turns the result into the type it asked for. No value is stored back into the tree:
// only the natural data types and the variables found, which stay good while the lookup generation does.
#include "Core/Variables/VornAlgebraicExpression.h"
#include "Core/Variables/VornExpressionTreeStorage.h"
#include "Core/Variables/VornExpressionTyping.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Math/FloatMath.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornVariableScope.h"
#include "Core/Variables/VornVariables.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

using VornExpressionTyping::IsArithmetic;
using VornExpressionTyping::IsLogicOrComparison;

constexpr const char* INTERNAL_CODE_ERROR = "Internal code error";

bool IsValueDataType(int dataType)
{
    return dataType >= DATA_TYPE_STRING && dataType <= DATA_TYPE_BOOL;
}

bool IsTrueText(std::string_view text)
{
    return CompareStringsCaseInsensitive(std::string(text), "true") == 0;
}

[[noreturn]] void FailNaturalDataType(const char* conversion, std::string_view text, int dataType)
{
    VORN_ERROR(INTERNAL_CODE_ERROR, Stringf("VornAlgebraicExpression::%s() failed for expression \"%s\" as the natural "
                                            "return data type #%d is not appropriate in this context.",
                                            conversion, std::string(text).c_str(), dataType));
}

[[noreturn]] void FailOperator(const char* computation, std::string_view text, int code)
{
    VORN_ERROR(INTERNAL_CODE_ERROR, Stringf("VornAlgebraicExpression::%s() failed for expression \"%s\" as the "
                                            "operator type #%d is not appropriate in this context.",
                                            computation, std::string(text).c_str(), code));
}

// The ordered comparisons of two numbers of one type (ints or floats).
template <typename Number>
bool CompareOrdered(Number left, Number right, int comparison, std::string_view text, const char* computation)
{
    switch (comparison) {
    case OPERATOR_EQUAL:
        return left == right;
    case OPERATOR_NOT_EQUAL:
        return left != right;
    case OPERATOR_GREATER:
        return left > right;
    case OPERATOR_LESS:
        return left < right;
    case OPERATOR_GREATER_OR_EQUAL:
        return left >= right;
    case OPERATOR_LESS_OR_EQUAL:
        return left <= right;
    default:
        FailOperator(computation, text, comparison);
    }
}

// The variable a reader reads: the name may carry an index of its own, which then replaces arrayIndex.
const VornVariable& FindReadVariable(const std::string& name, int& arrayIndex)
{
    const VornVariable* asVariable = VornVariable::GetVariableByName(name, arrayIndex, false);
    VORN_ASSERT_AS(asVariable, "asVariable != NULL", "",
                   Stringf("Error: Variable name %s didn't evaluate to a variable.\n", name.c_str()));
    return *asVariable;
}

[[noreturn]] void FailReaderDataType(const char* reader, std::string_view name, int dataType)
{
    VORN_ERROR("Internal logic error", Stringf("VornAlgebraicExpression::%s() - could not evaluate since variable "
                                               "\"%s\" returned an unrecognized data type #%d.",
                                               reader, std::string(name).c_str(), dataType));
}

// What a reader converts: the read value the variable keeps, or one made from the element's text.
const VariableReadValue& GetReadValueOf(const VornVariable& variable, int arrayIndex, VariableReadValue& madeFromText)
{
    if (const VariableReadValue* kept = variable.GetReadValue()) {
        return *kept;
    }
    std::string text = variable.GetValueAsString(arrayIndex);
    madeFromText = VariableReadValue::FromText(variable.GetDataType(), text);
    return madeFromText;
}

// The readers convert the value's text by the variable's type, through what atoi, atof and a comparison
// with "true" make of it.
template <typename Result> Result ConvertReadValue(const VariableReadValue& value, std::string_view name);

template <> bool ConvertReadValue<bool>(const VariableReadValue& value, std::string_view name)
{
    switch (value.dataType) {
    case DATA_TYPE_BOOL:
    case DATA_TYPE_STRING:
        return value.textIsTrue;
    case DATA_TYPE_INT:
        return value.textAsInt != 0;
    case DATA_TYPE_FLOAT:
        return value.textAsDouble != 0.0;
    default:
        FailReaderDataType("GetVornVariableAsBool", name, value.dataType);
    }
}

template <> int ConvertReadValue<int>(const VariableReadValue& value, std::string_view name)
{
    switch (value.dataType) {
    case DATA_TYPE_BOOL:
        return value.textIsTrue ? 1 : 0;
    case DATA_TYPE_INT:
    case DATA_TYPE_STRING:
        return value.textAsInt;
    case DATA_TYPE_FLOAT:
        return RoundHalfUpToInt(value.textAsDouble);
    default:
        FailReaderDataType("GetVornVariableAsInt", name, value.dataType);
    }
}

template <> float ConvertReadValue<float>(const VariableReadValue& value, std::string_view name)
{
    switch (value.dataType) {
    case DATA_TYPE_BOOL:
        return value.textIsTrue ? 1.0f : 0.0f;
    case DATA_TYPE_INT:
        return static_cast<float>(value.textAsInt);
    case DATA_TYPE_FLOAT:
    case DATA_TYPE_STRING:
        return static_cast<float>(value.textAsDouble);
    default:
        FailReaderDataType("GetVornVariableAsFloat", name, value.dataType);
    }
}

// A string variable's text is the value itself; the other types rebuild their text from the conversion.
std::string ReadVariableAsString(const VornVariable& variable, int arrayIndex, std::string_view name)
{
    if (variable.GetDataType() == DATA_TYPE_STRING) {
        return variable.GetValueAsString(arrayIndex);
    }
    VariableReadValue madeFromText;
    const VariableReadValue& value = GetReadValueOf(variable, arrayIndex, madeFromText);
    switch (value.dataType) {
    case DATA_TYPE_BOOL:
        return value.textIsTrue ? "true" : "false";
    case DATA_TYPE_INT:
        return Stringf("%d", value.textAsInt);
    case DATA_TYPE_FLOAT:
        return Stringf("%f", static_cast<double>(static_cast<float>(value.textAsDouble)));
    default:
        FailReaderDataType("GetVornVariableAsString", name, value.dataType);
    }
}

template <typename Result> Result ReadVariable(const VornVariable& variable, int arrayIndex, std::string_view name)
{
    if constexpr (std::is_same_v<Result, std::string>) {
        return ReadVariableAsString(variable, arrayIndex, name);
    } else {
        VariableReadValue madeFromText;
        return ConvertReadValue<Result>(GetReadValueOf(variable, arrayIndex, madeFromText), name);
    }
}

// Conversions of a text, out of line: each needs a string of its own, which the common paths of the walk do not, and
// would otherwise give every step of the walk a larger frame.
[[gnu::noinline, gnu::cold]] int TextAsInt(std::string_view text)
{
    return std::atoi(std::string(text).c_str());
}

[[gnu::noinline, gnu::cold]] float TextAsFloat(std::string_view text)
{
    return static_cast<float>(std::atof(std::string(text).c_str()));
}

[[gnu::noinline, gnu::cold]] bool StringValueAsBool(const VornAlgebraicExpression& node)
{
    return !node.EvaluateStringDirectly().empty();
}

[[gnu::noinline, gnu::cold]] int StringValueAsInt(const VornAlgebraicExpression& node)
{
    return std::atoi(node.EvaluateStringDirectly().c_str());
}

[[gnu::noinline, gnu::cold]] float StringValueAsFloat(const VornAlgebraicExpression& node)
{
    return static_cast<float>(std::atof(node.EvaluateStringDirectly().c_str()));
}

// Per result type: its data type, the direct computation that fails for an operator it does not handle,
// and the condition a function node evaluated in another type fails.
template <typename Result> struct DirectComputation;
template <> struct DirectComputation<bool>
{
    static constexpr int DATA_TYPE = DATA_TYPE_BOOL;
    static constexpr const char* NAME = "EvaluateBoolDirectly";
    static constexpr const char* FUNCTION_TYPE_CONDITION = "m_dataType == DATA_TYPE_BOOL";
};
template <> struct DirectComputation<int>
{
    static constexpr int DATA_TYPE = DATA_TYPE_INT;
    static constexpr const char* NAME = "EvaluateIntDirectly";
    static constexpr const char* FUNCTION_TYPE_CONDITION = "m_dataType == DATA_TYPE_INT";
};
template <> struct DirectComputation<float>
{
    static constexpr int DATA_TYPE = DATA_TYPE_FLOAT;
    static constexpr const char* NAME = "EvaluateFloatDirectly";
    static constexpr const char* FUNCTION_TYPE_CONDITION = "m_dataType == DATA_TYPE_FLOAT";
};
template <> struct DirectComputation<std::string>
{
    static constexpr int DATA_TYPE = DATA_TYPE_STRING;
    static constexpr const char* NAME = "EvaluateStringDirectly";
    static constexpr const char* FUNCTION_TYPE_CONDITION = "m_dataType == DATA_TYPE_STRING";
};

} // namespace

int VornAlgebraicExpression::DivideInts(int dividend, int divisor, std::string_view text)
{
    if (divisor == 0) {
        VORN_ERROR("Algebraic expression error",
                   Stringf("Integer division by zero in the algebraic expression \"%s\".", std::string(text).c_str()));
    }
    if (dividend == INT_MIN && divisor == -1) {
        VORN_ERROR("Algebraic expression error",
                   Stringf("Integer division of %d by -1 in the algebraic expression \"%s\" does not fit in an int.",
                           dividend, std::string(text).c_str()));
    }
    return dividend / divisor;
}

int VornAlgebraicExpression::GetNaturalDataType() const
{
    if (m_dataType != DATA_TYPE_UNKNOWN) {
        return m_dataType;
    }
    if (m_cacheGeneration == VornVariableScope::GetLookupGeneration()) {
        return m_cachedNaturalDataType;
    }
    return ComputeNaturalDataType();
}

// The type is kept when everything it was found from may be kept: a variable leaf without an index of its
// own, an operand whose type is kept, or nothing at all (logic and comparisons).
int VornAlgebraicExpression::ComputeNaturalDataType() const
{
    if (m_isVariable) {
        return ComputeVariableDataType();
    }
    const uint64_t generation = VornVariableScope::GetLookupGeneration();
    if (IsLogicOrComparison(m_operator)) {
        KeepNaturalDataType(DATA_TYPE_BOOL, generation);
        return DATA_TYPE_BOOL;
    }
    if (m_operator == OPERATOR_ARRAY) {
        VORN_ASSERT(m_leftOperand, "VornAlgebraicExpression",
                    "Array operator could not be evaluated because it does not have a left operand.");
        int dataType = m_leftOperand->GetNaturalDataType();
        if (m_leftOperand->HasNaturalDataTypeOfGeneration(generation)) {
            KeepNaturalDataType(dataType, generation);
        }
        return dataType;
    }
    if (IsArithmetic(m_operator)) {
        return GetArithmeticDataType();
    }
    int dataType = m_dataType;
    VORN_ASSERT(dataType != DATA_TYPE_UNKNOWN, "", "");
    return dataType;
}

// A variable leaf's type is its variable's; the variable is kept unless the name carries an index of its own.
int VornAlgebraicExpression::ComputeVariableDataType() const
{
    const uint64_t generation = VornVariableScope::GetLookupGeneration();
    if (m_hasIndexedName) {
        int arrayIndex = INDEX_INVALID;
        const VornVariable* variable = VornVariable::GetVariableByName(std::string(m_text), arrayIndex, false);
        FailUnknownVariable(variable);
        return variable->GetDataType();
    }
    int dataType = DATA_TYPE_UNKNOWN;
    FailUnknownVariable(FindAndKeepVariable(generation, dataType));
    return dataType;
}

// Out of line: a kept tree without a program passes through MakeProgram at every evaluation, which stays small.
[[gnu::noinline]] void VornAlgebraicExpression::KeepNaturalDataTypesOfTree(uint64_t generation) const
{
    m_storage->VisitOperandsFirst(
        [generation](const VornAlgebraicExpression& node) { node.KeepNaturalDataTypeFromOperands(generation); });
}

void VornAlgebraicExpression::FailUnknownVariable(const VornVariable* variable) const
{
    VORN_ASSERT_AS(
        variable, "variable != NULL", "XML Data Error",
        Stringf("Unknown variable \"%s\" referenced; no such variable exists!", std::string(m_text).c_str()));
}

// A sign ("-x") has an empty left operand and takes the type of its right operand.
[[gnu::always_inline]] inline int VornAlgebraicExpression::GetArithmeticDataType() const
{
    const uint64_t generation = VornVariableScope::GetLookupGeneration();
    VORN_ASSERT_AS(m_leftOperand, "m_leftOperand != NULL", "", "");
    VORN_ASSERT_AS(m_rightOperand, "m_rightOperand != NULL", "", "");
    const VornAlgebraicExpression* typeOperand = m_leftOperand;
    if (m_leftOperand->m_text.empty()) {
        VORN_ASSERT(!m_rightOperand->m_text.empty(), "", "");
        typeOperand = m_rightOperand;
    }
    int dataType = typeOperand->GetNaturalDataType();
    if (typeOperand->HasNaturalDataTypeOfGeneration(generation)) {
        KeepNaturalDataType(dataType, generation);
    }
    return dataType;
}

// The program made for this generation, made on the second evaluation in it; null while there is none. The
// check for a kept program stays inline in the root's evaluations: it is all a kept tree's evaluation asks.
inline const VornExpressionProgram* VornAlgebraicExpression::FindProgram() const
{
    const uint64_t generation = VornVariableScope::GetLookupGeneration();
    if (m_program != nullptr && m_program->GetGeneration() == generation) {
        return m_program;
    }
    return MakeProgram(generation);
}

const VornExpressionProgram* VornAlgebraicExpression::MakeProgram(uint64_t generation) const
{
    if (!m_hasProgramGeneration || m_programGeneration != generation) {
        m_hasProgramGeneration = true;
        m_programGeneration = generation;
        m_programTried = false;
        if (m_storage->GetTypedGeneration() != generation) {
            KeepNaturalDataTypesOfTree(generation);
        }
        return nullptr;
    }
    if (m_programTried) {
        return nullptr;
    }
    m_programTried = true;
    m_program = KeepProgram(VornExpressionProgram::Compile(*this, generation));
    return m_program;
}

// A literal operand's value is read in place; every other node computes out of line, which keeps a kept tree's
// evaluation through its program free of the walk's frame.
inline bool VornAlgebraicExpression::EvaluateOperandAsBool() const
{
    return m_hasConvertedLiteral ? m_literalAsBool : ComputeAsBool();
}

inline int VornAlgebraicExpression::EvaluateOperandAsInt() const
{
    return m_hasConvertedLiteral ? m_literalAsInt : ComputeAsInt();
}

inline float VornAlgebraicExpression::EvaluateOperandAsFloat() const
{
    return m_hasConvertedLiteral ? m_literalAsFloat : ComputeAsFloat();
}

bool VornAlgebraicExpression::EvaluateAsBool() const
{
    if (m_storage != nullptr && !m_hasConvertedLiteral) {
        if (const VornExpressionProgram* program = FindProgram()) {
            return program->RunAsBool();
        }
    }
    return EvaluateOperandAsBool();
}

// The natural value converted; most nodes compute in the type asked for, which is tried first.
bool VornAlgebraicExpression::ComputeAsBool() const
{
    int dataType = GetNaturalDataType();
    switch (dataType) {
    case DATA_TYPE_BOOL:
        [[likely]] return EvaluateBoolDirectly();
    case DATA_TYPE_INT:
        return EvaluateIntDirectly() != 0;
    case DATA_TYPE_FLOAT:
        return EvaluateFloatDirectly() != 0.0f;
    case DATA_TYPE_STRING:
        return StringValueAsBool(*this);
    default:
        FailNaturalDataType("EvaluateAsBool", m_text, dataType);
    }
}

int VornAlgebraicExpression::EvaluateAsInt() const
{
    if (m_storage != nullptr && !m_hasConvertedLiteral) {
        if (const VornExpressionProgram* program = FindProgram()) {
            return program->RunAsInt();
        }
    }
    return EvaluateOperandAsInt();
}

int VornAlgebraicExpression::ComputeAsInt() const
{
    int dataType = GetNaturalDataType();
    switch (dataType) {
    case DATA_TYPE_BOOL:
        return EvaluateBoolDirectly() ? 1 : 0;
    case DATA_TYPE_INT:
        [[likely]] return EvaluateIntDirectly();
    case DATA_TYPE_FLOAT:
        return TruncateToInt(static_cast<double>(EvaluateFloatDirectly() + 0.5f));
    case DATA_TYPE_STRING:
        return StringValueAsInt(*this);
    default:
        FailNaturalDataType("EvaluateAsInt", m_text, dataType);
    }
}

float VornAlgebraicExpression::EvaluateAsFloat() const
{
    if (m_storage != nullptr && !m_hasConvertedLiteral) {
        if (const VornExpressionProgram* program = FindProgram()) {
            return program->RunAsFloat();
        }
    }
    return EvaluateOperandAsFloat();
}

float VornAlgebraicExpression::ComputeAsFloat() const
{
    int dataType = GetNaturalDataType();
    switch (dataType) {
    case DATA_TYPE_BOOL:
        return EvaluateBoolDirectly() ? 1.0f : 0.0f;
    case DATA_TYPE_INT:
        return static_cast<float>(EvaluateIntDirectly());
    case DATA_TYPE_FLOAT:
        [[likely]] return EvaluateFloatDirectly();
    case DATA_TYPE_STRING:
        return StringValueAsFloat(*this);
    default:
        FailNaturalDataType("EvaluateAsFloat", m_text, dataType);
    }
}

std::string VornAlgebraicExpression::EvaluateAsString() const
{
    int dataType = GetNaturalDataType();
    switch (dataType) {
    case DATA_TYPE_BOOL:
        return EvaluateBoolDirectly() ? "true" : "false";
    case DATA_TYPE_INT:
        return Stringf("%i", EvaluateIntDirectly());
    case DATA_TYPE_FLOAT:
        return Stringf("%f", static_cast<double>(EvaluateFloatDirectly()));
    case DATA_TYPE_STRING:
        return EvaluateStringDirectly();
    default:
        FailNaturalDataType("EvaluateAsString", m_text, dataType);
    }
}

// The read value of a variable leaf's variable while the lookups are unchanged; null otherwise, and for
// every other node.
const VariableReadValue* VornAlgebraicExpression::GetKeptReadValue() const
{
    return m_cacheGeneration == VornVariableScope::GetLookupGeneration() ? m_cachedReadValue : nullptr;
}

bool VornAlgebraicExpression::EvaluateBoolDirectly() const
{
    if (IsLogicOrComparison(m_operator)) {
        int comparisonType = DATA_TYPE_BOOL;
        if (m_operator != OPERATOR_OR && m_operator != OPERATOR_AND) {
            comparisonType = m_leftOperand->GetNaturalDataType();
        }
        switch (comparisonType) {
        case DATA_TYPE_STRING:
            return EvaluateAsStringComparison();
        case DATA_TYPE_FLOAT:
            return EvaluateAsFloatComparison();
        case DATA_TYPE_INT:
            return EvaluateAsIntComparison();
        case DATA_TYPE_BOOL:
            return EvaluateAsBoolComparison();
        default:
            VORN_ASSERT(IsValueDataType(comparisonType), "", "");
        }
    }
    if (const VariableReadValue* value = GetKeptReadValue()) {
        return ConvertReadValue<bool>(*value, m_text);
    }
    if (IsLiteral()) {
        return IsTrueText(m_text);
    }
    return ReadOrCall<bool>();
}

int VornAlgebraicExpression::EvaluateIntDirectly() const
{
    if (IsArithmetic(m_operator)) {
        return EvaluateAsIntArithmeticOperation();
    }
    if (const VariableReadValue* value = GetKeptReadValue()) {
        return ConvertReadValue<int>(*value, m_text);
    }
    if (IsLiteral()) {
        return TextAsInt(m_text);
    }
    return ReadOrCall<int>();
}

float VornAlgebraicExpression::EvaluateFloatDirectly() const
{
    if (IsArithmetic(m_operator)) {
        return EvaluateAsFloatArithmeticOperation();
    }
    if (const VariableReadValue* value = GetKeptReadValue()) {
        return ConvertReadValue<float>(*value, m_text);
    }
    if (IsLiteral()) {
        return TextAsFloat(m_text);
    }
    return ReadOrCall<float>();
}

std::string VornAlgebraicExpression::EvaluateStringDirectly() const
{
    if (IsArithmetic(m_operator)) {
        return EvaluateAsStringArithmeticOperation();
    }
    if (IsLiteral()) {
        return std::string(m_text);
    }
    return ReadOrCall<std::string>();
}

// The rest of a direct computation: an array element, a function call, a variable leaf read by name; any
// other operator fails.
template <typename Result> Result VornAlgebraicExpression::ReadOrCall() const
{
    using Computation = DirectComputation<Result>;
    switch (m_operator) {
    case OPERATOR_ARRAY: {
        int arrayIndex = GetArrayIndex();
        const VornVariable& variable = m_leftOperand->FindVariableToRead(arrayIndex);
        return ReadVariable<Result>(variable, arrayIndex, m_leftOperand->m_text);
    }
    case OPERATOR_FUNCTION:
        VORN_ASSERT_AS(m_dataType == Computation::DATA_TYPE, Computation::FUNCTION_TYPE_CONDITION, "", "");
        return CallFunction<Result>();
    case OPERATOR_NONE: {
        int arrayIndex = INDEX_INVALID;
        const VornVariable& variable = FindVariableToRead(arrayIndex);
        return ReadVariable<Result>(variable, arrayIndex, m_text);
    }
    default:
        FailOperator(Computation::NAME, m_text, m_operator);
    }
}

// Both operands are evaluated, left first, every time: " and " and " or " do not short-circuit.
bool VornAlgebraicExpression::EvaluateAsBoolComparison() const
{
    bool left = m_leftOperand->EvaluateOperandAsBool();
    bool right = m_rightOperand->EvaluateOperandAsBool();
    switch (m_operator) {
    case OPERATOR_OR:
        return left || right;
    case OPERATOR_AND:
        return left && right;
    case OPERATOR_EQUAL:
        return left == right;
    case OPERATOR_NOT_EQUAL:
        return left != right;
    default:
        FailOperator("EvaluateAsBoolComparison", m_text, m_operator);
    }
}

bool VornAlgebraicExpression::EvaluateAsIntComparison() const
{
    return CompareOrdered(m_leftOperand->EvaluateOperandAsInt(), m_rightOperand->EvaluateOperandAsInt(), m_operator,
                          m_text, "EvaluateAsIntComparison");
}

bool VornAlgebraicExpression::EvaluateAsFloatComparison() const
{
    return CompareOrdered(m_leftOperand->EvaluateOperandAsFloat(), m_rightOperand->EvaluateOperandAsFloat(), m_operator,
                          m_text, "EvaluateAsFloatComparison");
}

bool VornAlgebraicExpression::EvaluateAsStringComparison() const
{
    std::string left = m_leftOperand->EvaluateAsString();
    std::string right = m_rightOperand->EvaluateAsString();
    int order = CompareStringsCaseInsensitive(left, right);
    switch (m_operator) {
    case OPERATOR_EQUAL:
        return order == 0;
    case OPERATOR_NOT_EQUAL:
        return order != 0;
    case OPERATOR_GREATER:
        return order > 0;
    case OPERATOR_LESS:
        return order < 0;
    case OPERATOR_GREATER_OR_EQUAL:
        return order >= 0;
    case OPERATOR_LESS_OR_EQUAL:
        return order <= 0;
    default:
        FailOperator("EvaluateAsStringComparison", m_text, m_operator);
    }
}

// Sums, differences and products wrap around like 32-bit machine integers; a quotient is truncated
// toward zero, and a quotient that has no int value (a zero divisor, the smallest int by -1) fails.
int VornAlgebraicExpression::EvaluateAsIntArithmeticOperation() const
{
    int left = m_leftOperand->EvaluateOperandAsInt();
    int right = m_rightOperand->EvaluateOperandAsInt();
    switch (m_operator) {
    case OPERATOR_ADD:
        return WrapToInt(static_cast<int64_t>(left) + right);
    case OPERATOR_SUBTRACT:
        return WrapToInt(static_cast<int64_t>(left) - right);
    case OPERATOR_MULTIPLY:
        return WrapToInt(static_cast<int64_t>(left) * right);
    case OPERATOR_DIVIDE:
        return DivideInts(left, right, m_text);
    default:
        FailOperator("EvaluateAsIntArithmeticOperation", m_text, m_operator);
    }
}

// Single precision throughout; a zero divisor gives an infinity or a NaN.
float VornAlgebraicExpression::EvaluateAsFloatArithmeticOperation() const
{
    float left = m_leftOperand->EvaluateOperandAsFloat();
    float right = m_rightOperand->EvaluateOperandAsFloat();
    switch (m_operator) {
    case OPERATOR_ADD:
        return left + right;
    case OPERATOR_SUBTRACT:
        return left - right;
    case OPERATOR_MULTIPLY:
        return left * right;
    case OPERATOR_DIVIDE:
        return left / right;
    default:
        FailOperator("EvaluateAsFloatArithmeticOperation", m_text, m_operator);
    }
}

// "+" joins; the other operators rebuild the text without the blanks around them, so a path such as
// Global/Fonts/MainFont.FontDef evaluates to itself.
std::string VornAlgebraicExpression::EvaluateAsStringArithmeticOperation() const
{
    std::string left = m_leftOperand->EvaluateAsString();
    std::string right = m_rightOperand->EvaluateAsString();
    switch (m_operator) {
    case OPERATOR_ADD:
        return left + right;
    case OPERATOR_SUBTRACT:
        return Stringf("%s-%s", left.c_str(), right.c_str());
    case OPERATOR_MULTIPLY:
        return Stringf("%s*%s", left.c_str(), right.c_str());
    case OPERATOR_DIVIDE:
        return Stringf("%s/%s", left.c_str(), right.c_str());
    default:
        FailOperator("EvaluateAsStringArithmeticOperation", m_text, m_operator);
    }
}

int VornAlgebraicExpression::GetArrayIndex() const
{
    VORN_ASSERT(m_leftOperand, "VornAlgebraicExpression",
                "Array operator could not be evaluated because it does not have a left operand.");
    VORN_ASSERT(m_rightOperand, "VornAlgebraicExpression",
                "Array operator could not be evaluated because it does not have a right operand.");
    return m_rightOperand->EvaluateOperandAsInt();
}

// The variable kept by the last evaluation while the lookups are unchanged; otherwise the lookup by the
// node's text, which sets arrayIndex when the text carries an index.
const VornVariable& VornAlgebraicExpression::FindVariableToRead(int& arrayIndex) const
{
    if (m_isVariable && m_cacheGeneration == VornVariableScope::GetLookupGeneration()) {
        return *m_cachedVariable;
    }
    return FindReadVariable(std::string(m_text), arrayIndex);
}

bool VornAlgebraicExpression::GetVornVariableAsBool(const std::string& name, int arrayIndex)
{
    const VornVariable& variable = FindReadVariable(name, arrayIndex);
    return ReadVariable<bool>(variable, arrayIndex, name);
}

int VornAlgebraicExpression::GetVornVariableAsInt(const std::string& name, int arrayIndex)
{
    const VornVariable& variable = FindReadVariable(name, arrayIndex);
    return ReadVariable<int>(variable, arrayIndex, name);
}

float VornAlgebraicExpression::GetVornVariableAsFloat(const std::string& name, int arrayIndex)
{
    const VornVariable& variable = FindReadVariable(name, arrayIndex);
    return ReadVariable<float>(variable, arrayIndex, name);
}

std::string VornAlgebraicExpression::GetVornVariableAsString(const std::string& name, int arrayIndex)
{
    const VornVariable& variable = FindReadVariable(name, arrayIndex);
    return ReadVariable<std::string>(variable, arrayIndex, name);
}
