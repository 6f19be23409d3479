// Evaluation of algebraic expressions. Every node computes in its natural data type; the caller's
// EvaluateAs conversion turns the result into the type it asked for. Nothing is stored back into the tree.
#include "Core/Variables/VornAlgebraicExpression.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Math/FloatMath.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornVariables.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr const char* INTERNAL_CODE_ERROR = "Internal code error";

bool IsLogicOrComparison(int code)
{
    return code >= OPERATOR_OR && code <= OPERATOR_LESS_OR_EQUAL;
}

bool IsArithmetic(int code)
{
    return code >= OPERATOR_ADD && code <= OPERATOR_DIVIDE;
}

bool IsValueDataType(int dataType)
{
    return dataType >= DATA_TYPE_STRING && dataType <= DATA_TYPE_BOOL;
}

bool IsTrueText(const std::string& text)
{
    return CompareStringsCaseInsensitive(text, "true") == 0;
}

[[noreturn]] void FailNaturalDataType(const char* conversion, const std::string& text, int dataType)
{
    VORN_ERROR(INTERNAL_CODE_ERROR, Stringf("VornAlgebraicExpression::%s() failed for expression \"%s\" as the natural "
                                            "return data type #%d is not appropriate in this context.",
                                            conversion, text.c_str(), dataType));
}

[[noreturn]] void FailOperator(const char* computation, const std::string& text, int code)
{
    VORN_ERROR(INTERNAL_CODE_ERROR, Stringf("VornAlgebraicExpression::%s() failed for expression \"%s\" as the "
                                            "operator type #%d is not appropriate in this context.",
                                            computation, text.c_str(), code));
}

// The ordered comparisons of two numbers of one type (ints or floats).
template <typename Number>
bool CompareOrdered(Number left, Number right, int comparison, const std::string& text, const char* computation)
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

// Two's-complement wrap-around, computed without signed overflow.
int WrapToInt(int64_t value)
{
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

int DivideInts(int dividend, int divisor, const std::string& text)
{
    if (divisor == 0) {
        VORN_ERROR("Algebraic expression error",
                   Stringf("Integer division by zero in the algebraic expression \"%s\".", text.c_str()));
    }
    if (dividend == INT_MIN && divisor == -1) {
        VORN_ERROR("Algebraic expression error",
                   Stringf("Integer division of %d by -1 in the algebraic expression \"%s\" does not fit in an int.",
                           dividend, text.c_str()));
    }
    return dividend / divisor;
}

// The variable a reader reads: the name may carry an index of its own, which then replaces arrayIndex.
const VornVariable& FindReadVariable(const std::string& name, int& arrayIndex)
{
    const VornVariable* asVariable = VornVariable::GetVariableByName(name, arrayIndex, false);
    VORN_ASSERT_AS(asVariable, "asVariable != NULL", "",
                   Stringf("Error: Variable name %s didn't evaluate to a variable.\n", name.c_str()));
    return *asVariable;
}

[[noreturn]] void FailReaderDataType(const char* reader, const std::string& name, int dataType)
{
    VORN_ERROR("Internal logic error", Stringf("VornAlgebraicExpression::%s() - could not evaluate since variable "
                                               "\"%s\" returned an unrecognized data type #%d.",
                                               reader, name.c_str(), dataType));
}

} // namespace

int VornAlgebraicExpression::GetNaturalDataType() const
{
    if (m_dataType != DATA_TYPE_UNKNOWN) {
        return m_dataType;
    }
    if (m_isVariable) {
        int arrayIndex = INDEX_INVALID;
        const VornVariable* variable = VornVariable::GetVariableByName(m_text, arrayIndex, false);
        VORN_ASSERT_AS(variable, "variable != NULL", "XML Data Error",
                       Stringf("Unknown variable \"%s\" referenced; no such variable exists!", m_text.c_str()));
        return variable->GetDataType();
    }
    if (IsLogicOrComparison(m_operator)) {
        return DATA_TYPE_BOOL;
    }
    if (m_operator == OPERATOR_ARRAY) {
        VORN_ASSERT(m_leftOperand, "VornAlgebraicExpression",
                    "Array operator could not be evaluated because it does not have a left operand.");
        return m_leftOperand->GetNaturalDataType();
    }
    if (IsArithmetic(m_operator)) {
        return GetArithmeticDataType();
    }
    int dataType = m_dataType;
    VORN_ASSERT(dataType != DATA_TYPE_UNKNOWN, "", "");
    return dataType;
}

// A sign ("-x") has an empty left operand and takes the type of its right operand.
int VornAlgebraicExpression::GetArithmeticDataType() const
{
    VORN_ASSERT_AS(m_leftOperand, "m_leftOperand != NULL", "", "");
    VORN_ASSERT_AS(m_rightOperand, "m_rightOperand != NULL", "", "");
    if (!m_leftOperand->m_text.empty()) {
        return m_leftOperand->GetNaturalDataType();
    }
    VORN_ASSERT(!m_rightOperand->m_text.empty(), "", "");
    return m_rightOperand->GetNaturalDataType();
}

bool VornAlgebraicExpression::EvaluateAsBool() const
{
    int dataType = GetNaturalDataType();
    switch (dataType) {
    case DATA_TYPE_BOOL:
        return EvaluateBoolDirectly();
    case DATA_TYPE_INT:
        return EvaluateIntDirectly() != 0;
    case DATA_TYPE_FLOAT:
        return EvaluateFloatDirectly() != 0.0f;
    case DATA_TYPE_STRING:
        return !EvaluateStringDirectly().empty();
    default:
        FailNaturalDataType("EvaluateAsBool", m_text, dataType);
    }
}

int VornAlgebraicExpression::EvaluateAsInt() const
{
    int dataType = GetNaturalDataType();
    switch (dataType) {
    case DATA_TYPE_BOOL:
        return EvaluateBoolDirectly() ? 1 : 0;
    case DATA_TYPE_INT:
        return EvaluateIntDirectly();
    case DATA_TYPE_FLOAT:
        return TruncateToInt(static_cast<double>(EvaluateFloatDirectly() + 0.5f));
    case DATA_TYPE_STRING:
        return std::atoi(EvaluateStringDirectly().c_str());
    default:
        FailNaturalDataType("EvaluateAsInt", m_text, dataType);
    }
}

float VornAlgebraicExpression::EvaluateAsFloat() const
{
    int dataType = GetNaturalDataType();
    switch (dataType) {
    case DATA_TYPE_BOOL:
        return EvaluateBoolDirectly() ? 1.0f : 0.0f;
    case DATA_TYPE_INT:
        return static_cast<float>(EvaluateIntDirectly());
    case DATA_TYPE_FLOAT:
        return EvaluateFloatDirectly();
    case DATA_TYPE_STRING:
        return static_cast<float>(std::atof(EvaluateStringDirectly().c_str()));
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
    if (m_operator == OPERATOR_ARRAY) {
        return GetVornVariableAsBool(m_leftOperand->m_text, GetArrayIndex());
    }
    if (m_isVariable) {
        return GetVornVariableAsBool(m_text, INDEX_INVALID);
    }
    if (m_operator == OPERATOR_FUNCTION) {
        VORN_ASSERT(m_dataType == DATA_TYPE_BOOL, "", "");
        return CallFunction<bool>();
    }
    if (m_operator == OPERATOR_NONE) {
        return IsTrueText(m_text);
    }
    FailOperator("EvaluateBoolDirectly", m_text, m_operator);
}

int VornAlgebraicExpression::EvaluateIntDirectly() const
{
    if (IsArithmetic(m_operator)) {
        return EvaluateAsIntArithmeticOperation();
    }
    if (m_operator == OPERATOR_ARRAY) {
        return GetVornVariableAsInt(m_leftOperand->m_text, GetArrayIndex());
    }
    if (m_isVariable) {
        return GetVornVariableAsInt(m_text, INDEX_INVALID);
    }
    if (m_operator == OPERATOR_FUNCTION) {
        VORN_ASSERT(m_dataType == DATA_TYPE_INT, "", "");
        return CallFunction<int>();
    }
    if (m_operator == OPERATOR_NONE) {
        return std::atoi(m_text.c_str());
    }
    FailOperator("EvaluateIntDirectly", m_text, m_operator);
}

float VornAlgebraicExpression::EvaluateFloatDirectly() const
{
    if (IsArithmetic(m_operator)) {
        return EvaluateAsFloatArithmeticOperation();
    }
    if (m_operator == OPERATOR_ARRAY) {
        return GetVornVariableAsFloat(m_leftOperand->m_text, GetArrayIndex());
    }
    if (m_isVariable) {
        return GetVornVariableAsFloat(m_text, INDEX_INVALID);
    }
    if (m_operator == OPERATOR_FUNCTION) {
        VORN_ASSERT(m_dataType == DATA_TYPE_FLOAT, "", "");
        return CallFunction<float>();
    }
    if (m_operator == OPERATOR_NONE) {
        return static_cast<float>(std::atof(m_text.c_str()));
    }
    FailOperator("EvaluateFloatDirectly", m_text, m_operator);
}

std::string VornAlgebraicExpression::EvaluateStringDirectly() const
{
    if (IsArithmetic(m_operator)) {
        return EvaluateAsStringArithmeticOperation();
    }
    if (m_operator == OPERATOR_ARRAY) {
        return GetVornVariableAsString(m_leftOperand->m_text, GetArrayIndex());
    }
    if (m_isVariable) {
        return GetVornVariableAsString(m_text, INDEX_INVALID);
    }
    if (m_operator == OPERATOR_FUNCTION) {
        VORN_ASSERT(m_dataType == DATA_TYPE_STRING, "", "");
        return CallFunction<std::string>();
    }
    if (m_operator == OPERATOR_NONE) {
        return m_text;
    }
    FailOperator("EvaluateStringDirectly", m_text, m_operator);
}

// Both operands are evaluated, left first, every time: " and " and " or " do not short-circuit.
bool VornAlgebraicExpression::EvaluateAsBoolComparison() const
{
    bool left = m_leftOperand->EvaluateAsBool();
    bool right = m_rightOperand->EvaluateAsBool();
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
    return CompareOrdered(m_leftOperand->EvaluateAsInt(), m_rightOperand->EvaluateAsInt(), m_operator, m_text,
                          "EvaluateAsIntComparison");
}

bool VornAlgebraicExpression::EvaluateAsFloatComparison() const
{
    return CompareOrdered(m_leftOperand->EvaluateAsFloat(), m_rightOperand->EvaluateAsFloat(), m_operator, m_text,
                          "EvaluateAsFloatComparison");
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
    int left = m_leftOperand->EvaluateAsInt();
    int right = m_rightOperand->EvaluateAsInt();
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
    float left = m_leftOperand->EvaluateAsFloat();
    float right = m_rightOperand->EvaluateAsFloat();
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
    return m_rightOperand->EvaluateAsInt();
}

bool VornAlgebraicExpression::GetVornVariableAsBool(const std::string& name, int arrayIndex)
{
    const VornVariable& variable = FindReadVariable(name, arrayIndex);
    std::string text = variable.GetValueAsString(arrayIndex);
    switch (variable.GetDataType()) {
    case DATA_TYPE_BOOL:
    case DATA_TYPE_STRING:
        return IsTrueText(text);
    case DATA_TYPE_INT:
        return std::atoi(text.c_str()) != 0;
    case DATA_TYPE_FLOAT:
        return std::atof(text.c_str()) != 0.0;
    default:
        FailReaderDataType("GetVornVariableAsBool", name, variable.GetDataType());
    }
}

int VornAlgebraicExpression::GetVornVariableAsInt(const std::string& name, int arrayIndex)
{
    const VornVariable& variable = FindReadVariable(name, arrayIndex);
    std::string text = variable.GetValueAsString(arrayIndex);
    switch (variable.GetDataType()) {
    case DATA_TYPE_BOOL:
        return IsTrueText(text) ? 1 : 0;
    case DATA_TYPE_INT:
    case DATA_TYPE_STRING:
        return std::atoi(text.c_str());
    case DATA_TYPE_FLOAT:
        return RoundHalfUpToInt(std::atof(text.c_str()));
    default:
        FailReaderDataType("GetVornVariableAsInt", name, variable.GetDataType());
    }
}

float VornAlgebraicExpression::GetVornVariableAsFloat(const std::string& name, int arrayIndex)
{
    const VornVariable& variable = FindReadVariable(name, arrayIndex);
    std::string text = variable.GetValueAsString(arrayIndex);
    switch (variable.GetDataType()) {
    case DATA_TYPE_BOOL:
        return IsTrueText(text) ? 1.0f : 0.0f;
    case DATA_TYPE_INT:
        return static_cast<float>(std::atoi(text.c_str()));
    case DATA_TYPE_FLOAT:
    case DATA_TYPE_STRING:
        return static_cast<float>(std::atof(text.c_str()));
    default:
        FailReaderDataType("GetVornVariableAsFloat", name, variable.GetDataType());
    }
}

std::string VornAlgebraicExpression::GetVornVariableAsString(const std::string& name, int arrayIndex)
{
    const VornVariable& variable = FindReadVariable(name, arrayIndex);
    std::string text = variable.GetValueAsString(arrayIndex);
    switch (variable.GetDataType()) {
    case DATA_TYPE_BOOL:
        return IsTrueText(text) ? "true" : "false";
    case DATA_TYPE_INT:
        return Stringf("%d", std::atoi(text.c_str()));
    case DATA_TYPE_FLOAT:
        return Stringf("%f", static_cast<double>(static_cast<float>(std::atof(text.c_str()))));
    case DATA_TYPE_STRING:
        return text;
    default:
        FailReaderDataType("GetVornVariableAsString", name, variable.GetDataType());
    }
}
