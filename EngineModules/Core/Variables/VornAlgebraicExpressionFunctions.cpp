// The functions an algebraic expression may call: twelve tables, one for each argument count (0 to 2)
// and result type, keyed by the case-insensitive hash of the function's name, and the default functions.
#include "Core/Variables/VornAlgebraicExpression.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Files/VornPath.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Math/VornRandom.h"
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornVariables.h"

#include <array>
#include <climits>
#include <cstdint>
#include <map>

namespace {

constexpr int MAX_FUNCTION_ARGUMENTS = 2;
constexpr const char* PUSH_BACK_CAPTION = "VornAlgebraicExpression::DefaultFunction_PushBack";
constexpr const char* RANDOM_ELEMENT_CAPTION = "VornAlgebraicExpression::DefaultFunction_RandomElement";
constexpr const char* RANDOM_INT_CAPTION = "VornAlgebraicExpression::DefaultFunction_RandomInt";

template <typename Result> using ExpressionFunctionTable = std::map<unsigned, VornExpressionFunction<Result>>;

// The tables of one result type, by argument count. Made on first use and kept to the end of the process,
// so that parsing during static start-up finds them empty rather than unmade.
template <typename Result> ExpressionFunctionTable<Result>& GetFunctionTable(int argumentCount)
{
    static std::array<ExpressionFunctionTable<Result>, MAX_FUNCTION_ARGUMENTS + 1> tables;
    return tables[static_cast<size_t>(argumentCount)];
}

template <typename Result> bool HasFunction(int argumentCount, unsigned nameHash)
{
    return GetFunctionTable<Result>(argumentCount).count(nameHash) > 0;
}

template <typename Result>
void StoreFunction(const std::string& name, int argumentCount, VornExpressionFunction<Result> function)
{
    VORN_ASSERT(argumentCount >= 0 && argumentCount <= MAX_FUNCTION_ARGUMENTS,
                "VornAlgebraicExpression::RegisterFunction",
                Stringf("Function %s cannot take %d arguments.\n", name.c_str(), argumentCount));
    GetFunctionTable<Result>(argumentCount)[HashedCaseInsensitiveString::CalculateHash(name)] = function;
}

// The variable a function's operand names, when the operand is a variable leaf; null after the red line
// otherwise.
const VornVariable* FindOperandVariable(const VornAlgebraicExpression* operand, int& arrayIndex,
                                        const char* requiresLine, const char* invalidLine)
{
    if (!operand || !operand->IsVariable()) {
        ConsolePrintfColored(Rgba::RED, "%s", requiresLine);
        return nullptr;
    }
    const VornVariable* variable = VornVariable::GetVariableByName(std::string(operand->GetText()), arrayIndex, false);
    if (!variable) {
        ConsolePrintfColored(Rgba::RED, invalidLine, std::string(operand->GetText()).c_str());
    }
    return variable;
}

std::vector<std::string> SplitListText(const std::string& listText)
{
    return SplitString(listText, '|', true);
}

std::string DefaultFunction_ToString(const VornAlgebraicExpression* leftOperand,
                                     const VornAlgebraicExpression* /*rightOperand*/)
{
    int arrayIndex = INDEX_INVALID;
    const VornVariable* variable =
        FindOperandVariable(leftOperand, arrayIndex, "ToString() requires a single operand of an array variable.\n",
                            "In ToString() call, %s is not a valid variable.\n");
    return variable ? variable->GetValueAsString(arrayIndex) : std::string();
}

int DefaultFunction_Size(const VornAlgebraicExpression* leftOperand, const VornAlgebraicExpression* /*rightOperand*/)
{
    int arrayIndex = INDEX_INVALID;
    const VornVariable* variable =
        FindOperandVariable(leftOperand, arrayIndex, "Size() requires a single operand of an array variable.\n",
                            "In Size() call, %s is not a valid variable.\n");
    return variable ? variable->Size() : 0;
}

// Every integer from the first value to the second, both included. An empty range (the second value
// below the first) has no integer to give and fails.
int DefaultFunction_RandomInt(const VornAlgebraicExpression* leftOperand, const VornAlgebraicExpression* rightOperand)
{
    VORN_ASSERT(leftOperand, "", "");
    VORN_ASSERT(rightOperand, "", "");
    int lowest = leftOperand->EvaluateAsInt();
    int highest = rightOperand->EvaluateAsInt();
    int64_t count = static_cast<int64_t>(highest) - lowest + 1;
    if (count < 1) {
        VORN_ERROR(RANDOM_INT_CAPTION, Stringf("RandomInt(%d, %d) has an empty range: the second value must not be "
                                               "below the first.\n",
                                               lowest, highest));
    }
    if (count > INT_MAX) {
        VORN_ERROR(RANDOM_INT_CAPTION,
                   Stringf("RandomInt(%d, %d) spans more than %d values.\n", lowest, highest, INT_MAX));
    }
    return lowest + GetRandomIntBelow(static_cast<int>(count));
}

// A draw from 0 to 1 with both ends included; the second value may lie below the first.
float DefaultFunction_RandomFloat(const VornAlgebraicExpression* leftOperand,
                                  const VornAlgebraicExpression* rightOperand)
{
    VORN_ASSERT(leftOperand, "", "");
    VORN_ASSERT(rightOperand, "", "");
    float lowest = leftOperand->EvaluateAsFloat();
    float highest = rightOperand->EvaluateAsFloat();
    float fraction = static_cast<float>(VornRand() / 32767.0);
    return lowest + (highest - lowest) * fraction;
}

// The array's text with one value appended; the variable itself is left as it was.
std::string DefaultFunction_PushBack(const VornAlgebraicExpression* leftOperand,
                                     const VornAlgebraicExpression* rightOperand)
{
    VORN_ASSERT(leftOperand, PUSH_BACK_CAPTION, "NULL left operand passed.  Should be array variable name.");
    VORN_ASSERT(rightOperand, PUSH_BACK_CAPTION,
                "NULL right operand passed.  Should be string of value to push back into array.");
    if (!leftOperand->IsVariable()) {
        return std::string();
    }
    int arrayIndex = INDEX_INVALID;
    const VornVariable* variable = VornVariable::GetVariableByName(std::string(leftOperand->GetText()), arrayIndex, false);
    VORN_ASSERT(variable, PUSH_BACK_CAPTION,
                Stringf("%s is not the name of a variable.\n", std::string(leftOperand->GetText()).c_str()));
    VORN_ASSERT(variable->IsArray(), PUSH_BACK_CAPTION,
                Stringf("%s is not the name of an array variable.\n", std::string(leftOperand->GetText()).c_str()));
    VORN_ASSERT(arrayIndex == INDEX_INVALID, PUSH_BACK_CAPTION, "");
    std::string value = rightOperand->EvaluateAsString();
    std::string current = variable->GetValueAsString(INDEX_INVALID);
    if (current.empty()) {
        return value;
    }
    return current + variable->GetArraySeparator() + value;
}

// A random piece of a "|"-separated list: the whole text of the variable the operand names, or else the
// operand's value. "|" is used whatever separator the variable has.
std::string DefaultFunction_RandomElement(const VornAlgebraicExpression* leftOperand,
                                          const VornAlgebraicExpression* /*rightOperand*/)
{
    VORN_ASSERT(leftOperand, RANDOM_ELEMENT_CAPTION, "RandomElement() called without an operand.");
    int arrayIndex = INDEX_INVALID;
    const VornVariable* variable = VornVariable::GetVariableByName(std::string(leftOperand->GetText()), arrayIndex, false);
    std::string listText = (variable && arrayIndex == INDEX_INVALID) ? variable->GetValueAsString(INDEX_INVALID)
                                                                     : leftOperand->EvaluateAsString();
    std::vector<std::string> elements = SplitListText(listText);
    VORN_ASSERT_AS(!elements.empty(), "(int)elements.size() > 0", RANDOM_ELEMENT_CAPTION,
                   "Error: Element list in RandomElement() did not have any elements.");
    return elements[static_cast<size_t>(GetRandomIntBelow(static_cast<int>(elements.size())))];
}

// A random piece that differs from the previous one when the piece after the one drawn allows it; it
// looks no further than one step.
std::string DefaultFunction_RandomUniqueElement(const VornAlgebraicExpression* leftOperand,
                                                const VornAlgebraicExpression* rightOperand)
{
    VORN_ASSERT(leftOperand, "", "");
    std::string listText = leftOperand->EvaluateAsString();
    std::string previous = rightOperand ? rightOperand->EvaluateAsString() : std::string();
    std::vector<std::string> elements = SplitListText(listText);
    int numberOfElements = static_cast<int>(elements.size());
    VORN_ASSERT(numberOfElements > 0, "", "");
    int chosen = GetRandomIntBelow(numberOfElements);
    if (elements[static_cast<size_t>(chosen)] == previous && numberOfElements >= 2) {
        chosen = (chosen + 1) % numberOfElements;
    }
    return elements[static_cast<size_t>(chosen)];
}

// Whether the operand's text names a file that can be read, as a path of the given kind (folders are no
// files).
bool DoesOperandFileExist(const VornAlgebraicExpression* operand, int pathKind, const char* caption,
                          const char* missingOperandMessage)
{
    VORN_ASSERT(operand, caption, missingOperandMessage);
    return DoesPathExist(VornPath(pathKind, operand->EvaluateAsString()));
}

bool DefaultFunction_DataFileExists(const VornAlgebraicExpression* leftOperand,
                                    const VornAlgebraicExpression* /*rightOperand*/)
{
    return DoesOperandFileExist(leftOperand, PATH_KIND_DATA, "VornAlgebraicExpression::DefaultFunction_DataFileExists",
                                "NULL operand passed.  Should be path to a file under the Data folder.");
}

bool DefaultFunction_UserFileExists(const VornAlgebraicExpression* leftOperand,
                                    const VornAlgebraicExpression* /*rightOperand*/)
{
    return DoesOperandFileExist(leftOperand, PATH_KIND_USER_DATA,
                                "VornAlgebraicExpression::DefaultFunction_UserFileExists",
                                "NULL operand passed.  Should be path to a file under the User folder.");
}

bool DefaultFunction_AbsoluteFileExists(const VornAlgebraicExpression* leftOperand,
                                        const VornAlgebraicExpression* /*rightOperand*/)
{
    return DoesOperandFileExist(leftOperand, PATH_KIND_AS_IS,
                                "VornAlgebraicExpression::DefaultFunction_AbsoluteFileExists",
                                "NULL operand passed.  Should be an absolute path to a file.");
}

} // namespace

void VornAlgebraicExpression::RegisterFunction(const std::string& name, int argumentCount,
                                               VornExpressionFunction<int> function)
{
    StoreFunction<int>(name, argumentCount, function);
}

void VornAlgebraicExpression::RegisterFunction(const std::string& name, int argumentCount,
                                               VornExpressionFunction<bool> function)
{
    StoreFunction<bool>(name, argumentCount, function);
}

void VornAlgebraicExpression::RegisterFunction(const std::string& name, int argumentCount,
                                               VornExpressionFunction<float> function)
{
    StoreFunction<float>(name, argumentCount, function);
}

void VornAlgebraicExpression::RegisterFunction(const std::string& name, int argumentCount,
                                               VornExpressionFunction<std::string> function)
{
    StoreFunction<std::string>(name, argumentCount, function);
}

void VornAlgebraicExpression::RegisterDefaultFunctions()
{
    RegisterFunction("ToString", 1, DefaultFunction_ToString);
    RegisterFunction("Size", 1, DefaultFunction_Size);
    RegisterFunction("RandomInt", 2, DefaultFunction_RandomInt);
    RegisterFunction("RandomFloat", 2, DefaultFunction_RandomFloat);
    RegisterFunction("PushBack", 2, DefaultFunction_PushBack);
    RegisterFunction("RandomElement", 1, DefaultFunction_RandomElement);
    RegisterFunction("RandomUniqueElement", 2, DefaultFunction_RandomUniqueElement);
    RegisterFunction("DataFileExists", 1, DefaultFunction_DataFileExists);
    RegisterFunction("UserFileExists", 1, DefaultFunction_UserFileExists);
    RegisterFunction("AbsoluteFileExists", 1, DefaultFunction_AbsoluteFileExists);
}

int VornAlgebraicExpression::GetFunctionResultType(int argumentCount, unsigned nameHash)
{
    if (argumentCount < 0 || argumentCount > MAX_FUNCTION_ARGUMENTS) {
        return DATA_TYPE_UNKNOWN;
    }
    if (HasFunction<int>(argumentCount, nameHash)) {
        return DATA_TYPE_INT;
    }
    if (HasFunction<bool>(argumentCount, nameHash)) {
        return DATA_TYPE_BOOL;
    }
    if (HasFunction<float>(argumentCount, nameHash)) {
        return DATA_TYPE_FLOAT;
    }
    if (HasFunction<std::string>(argumentCount, nameHash)) {
        return DATA_TYPE_STRING;
    }
    return DATA_TYPE_UNKNOWN;
}

// A call passes no operand, the left one, or both, by its argument count. A function that is not (or no
// longer) in the table prints a red line and gives the empty value of its type.
template <typename Result> Result VornAlgebraicExpression::CallFunction() const
{
    const ExpressionFunctionTable<Result>& table = GetFunctionTable<Result>(m_argumentCount);
    auto found = table.find(m_functionNameHash);
    if (found == table.end()) {
        ConsolePrintfColored(Rgba::RED, "ERROR: VornAlgebraicExpression '%s' referenced a non-existent function.\n",
                             std::string(m_text).c_str());
        return Result{};
    }
    const VornAlgebraicExpression* left = m_argumentCount >= 1 ? m_leftOperand : nullptr;
    const VornAlgebraicExpression* right = m_argumentCount >= 2 ? m_rightOperand : nullptr;
    return found->second(left, right);
}

template bool VornAlgebraicExpression::CallFunction<bool>() const;
template int VornAlgebraicExpression::CallFunction<int>() const;
template float VornAlgebraicExpression::CallFunction<float>() const;
template std::string VornAlgebraicExpression::CallFunction<std::string>() const;
