#include "Core/Variables/VornTypedVariables.h"

#include "Core/Diagnostics/ConsoleOutput.h"
#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Properties/TypedProperty.h"
#include "Core/Text/StringUtilities.h"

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
    if (CreateReferenceFromStringIfPossible(text)) {
        return;
    }
    if (m_reference) {
        m_reference->SetValueFromString(text, INDEX_INVALID);
        return;
    }
    EvaluateStringAsAlgebraicExpressionOfType<T>(text, m_value, GetDataType());
}

template <typename T> bool VornTypedVariable<T>::CreateReferenceFromStringIfPossible(const std::string& text)
{
    VornVariable* target = FindReferenceTarget(text, REFERENCE_CAPTION);
    auto* sameClassTarget = dynamic_cast<VornTypedVariable<T>*>(target);
    if (!target || !AcceptReferenceTarget(*target, sameClassTarget != nullptr, text, REFERENCE_CAPTION,
                                          INCOMPATIBLE_REFERENCE_WARNING)) {
        return false;
    }
    m_reference = sameClassTarget;
    return true;
}

template <typename T> void VornTypedVariable<T>::ResetToDefault()
{
    if (m_reference) {
        m_reference->ResetToDefault();
        return;
    }
    m_value = m_defaultValue;
}

template <typename T> void VornTypedVariable<T>::SetValue(const T& value)
{
    if (m_reference) {
        m_reference->SetValue(value);
        return;
    }
    m_value = value;
}

template class VornTypedVariable<int>;
template class VornTypedVariable<float>;
template class VornTypedVariable<bool>;
template class VornTypedVariable<std::string>;
