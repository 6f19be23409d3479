/*
 * Implements the scalar variable for the four value types. Each read, write and reset first checks
 * m_reference and forwards to the target when one is set; otherwise it works on m_value.
 * StoreValue is the single place m_value changes, so m_readValue always mirrors it. A value text
 * is first tried as the name of a reference target and only then evaluated as an expression of the
 * variable's own type.
 */
#include "Core/Variables/VornTypedVariables.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Properties/TypedProperty.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornVariableScope.h"

#include <type_traits>

namespace {
constexpr const char* REFERENCE_CAPTION = "VornTypedVariable::CreateReferenceFromStringIfPossible";
constexpr const char* INCOMPATIBLE_REFERENCE_WARNING =
    "WARNING: Attempt to make %s variable %s a reference to %s variable %s, but they are incompatible types!\n";

template <typename T> std::string GetValueText(const T& value)
{
    std::string text;
    GetTypeNameAndValueString<T>(value, nullptr, text);
    return text;
}
} // namespace

template <typename T>
VornTypedVariable<T>::VornTypedVariable(const std::string& name, const std::string& valueText) : VornVariable(name)
{
    // Stores T{} first so that m_readValue is set and SetValueFromString starts from a defined
    // value. When the text makes a reference, m_value, and so the default, stay T{}.
    StoreValue(T{});
    SetValueFromString(valueText, INDEX_INVALID);
    m_defaultValue = m_value;
}

template <typename T> int VornTypedVariable<T>::GetDataType() const
{
    if (m_reference) {
        return m_reference->GetDataType();
    }
    return GetVornDataTypeOf<T>();
}

template <typename T> std::string VornTypedVariable<T>::GetReferencedVariableName() const
{
    return m_reference ? m_reference->GetName() : std::string();
}

template <typename T> std::string VornTypedVariable<T>::GetValueAsString(int arrayIndex) const
{
    if (m_reference) {
        return m_reference->GetValueAsString(arrayIndex);
    }
    return GetValueText(m_value);
}

template <typename T> std::string VornTypedVariable<T>::GetDefaultValueAsString() const
{
    if (m_reference) {
        return m_reference->GetDefaultValueAsString();
    }
    return GetValueText(m_defaultValue);
}

template <typename T> void VornTypedVariable<T>::SetValueFromString(const std::string& text, int arrayIndex)
{
    VORN_ASSERT(arrayIndex == INDEX_INVALID, "VornTypedVariable::SetValueFromString",
                Stringf("Variable %s is not an array variable, array index %d invalid.\n", m_name.c_str(), arrayIndex));
    // A text naming a variable of this same class re-points the variable even when it already
    // refers elsewhere. Any other text goes to an existing target, or else is evaluated.
    if (CreateReferenceFromStringIfPossible(text)) {
        return;
    }
    if (m_reference) {
        m_reference->SetValueFromString(text, INDEX_INVALID);
        return;
    }
    // The text is evaluated as this variable's own type, so the conversion is the identity one: an
    // int variable takes EvaluateAsInt as it is.
    T value = m_value;
    EvaluateStringAsAlgebraicExpressionOfType<T>(text, value, GetDataType());
    StoreValue(value);
}

template <typename T> bool VornTypedVariable<T>::CreateReferenceFromStringIfPossible(const std::string& text)
{
    VornVariable* target = FindReferenceTarget(text, REFERENCE_CAPTION);
    // This is null for a target of another class, such as an array or a different T.
    // AcceptReferenceTarget then warns and refuses, and the text is evaluated as a value instead.
    auto* sameClassTarget = dynamic_cast<VornTypedVariable<T>*>(target);
    if (!target || !AcceptReferenceTarget(*target, sameClassTarget != nullptr, text, REFERENCE_CAPTION,
                                          INCOMPATIBLE_REFERENCE_WARNING)) {
        return false;
    }
    m_reference = sameClassTarget;
    // Kept read values of this variable now stand for its target's.
    VornVariableScope::NoteLookupChange();
    return true;
}

template <typename T> void VornTypedVariable<T>::ResetToDefault()
{
    if (m_reference) {
        m_reference->ResetToDefault();
        return;
    }
    StoreValue(m_defaultValue);
}

template <typename T> const VariableReadValue* VornTypedVariable<T>::GetReadValue() const
{
    return m_reference ? m_reference->GetReadValue() : &m_readValue;
}

template <typename T> void VornTypedVariable<T>::SetValue(const T& value)
{
    if (m_reference) {
        m_reference->SetValue(value);
        return;
    }
    StoreValue(value);
}

template <typename T> void VornTypedVariable<T>::StoreValue(const T& value)
{
    m_value = value;
    // A string is read from its own text, and the other types from their formatted text, which
    // FromText parses once into int, double and truth.
    if constexpr (std::is_same_v<T, std::string>) {
        m_readValue = VariableReadValue::FromText(DATA_TYPE_STRING, m_value);
    } else {
        m_readValue = VariableReadValue::FromText(GetVornDataTypeOf<T>(), GetValueText(m_value));
    }
}

// These are the only instantiations, and they match the extern declarations in the header.
template class VornTypedVariable<int>;
template class VornTypedVariable<float>;
template class VornTypedVariable<bool>;
template class VornTypedVariable<std::string>;
