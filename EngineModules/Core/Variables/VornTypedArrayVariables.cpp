/*
 * Implements an array variable over int, float, bool or string elements, kept as a vector beside a
 * snapshot of its initial elements. Every operation first checks for a referenced array of the
 * same class, and if there is one, forwards to it. Otherwise it works on the vector.
 * ArrayElementText turns one element into text and back, with specializations per element type.
 * Setting the whole array evaluates the text as one expression, splits the result on the separator
 * and evaluates each piece as the element type. Only the four element types instantiated at the
 * end exist.
 */
#include "Core/Variables/VornTypedArrayVariables.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Properties/TypedProperty.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornAlgebraicExpression.h"

#include <cstdlib>

namespace {
constexpr const char* REFERENCE_CAPTION = "VornTypedArrayVariable::SetReference";
constexpr const char* INCOMPATIBLE_REFERENCE_WARNING =
    "WARNING: Attempt to make %s[] variable %s a reference to %s[] variable %s, but incompatible types!\n";

// How one element reads as text, as the last element (PopBackAsString) and from a pushed text.
template <typename T> struct ArrayElementText
{
    static std::string GetValueText(const T& value)
    {
        std::string text;
        GetTypeNameAndValueString<T>(value, nullptr, text);
        return text;
    }
    // The default pop text is the value text; the float specialization below overrides it.
    static std::string GetPopText(const T& value) { return GetValueText(value); }
    static T FromPushedText(const std::string& text);
};

template <> int ArrayElementText<int>::FromPushedText(const std::string& text)
{
    // atoi yields 0 for text that is not a number ("abc") and stops at the first non-digit ("12x"
    // gives 12).
    return std::atoi(text.c_str());
}

template <> float ArrayElementText<float>::FromPushedText(const std::string& text)
{
    return static_cast<float>(std::atof(text.c_str()));
}

template <> std::string ArrayElementText<float>::GetPopText(const float& value)
{
    // "%f" always prints six decimals, so 1.5f pops as "1.500000", which may differ from its value
    // text.
    return Stringf("%f", static_cast<double>(value));
}

template <> bool ArrayElementText<bool>::FromPushedText(const std::string& text)
{
    // Only "true" in any letter case gives true; "1" or "yes" give false.
    return CompareStringsCaseInsensitive(text, "true") == 0;
}

template <> std::string ArrayElementText<std::string>::FromPushedText(const std::string& text)
{
    return text;
}

bool IsInRange(int arrayIndex, size_t count)
{
    // The sign is checked before the cast, since -1 cast to size_t would be huge and pass the
    // bound.
    return arrayIndex >= 0 && static_cast<size_t>(arrayIndex) < count;
}

} // namespace

template <typename T>
VornTypedArrayVariable<T>::VornTypedArrayVariable(const std::string& name, const std::string& valueText, char separator)
    : VornVariable(name), m_separator(separator)
{
    // If the text names a compatible array, this makes a reference and leaves the vector empty, so
    // the defaults snapshot below is empty too.
    SetValueFromString(valueText, INDEX_INVALID);
    m_defaultValues = m_vector;
}

template <typename T> int VornTypedArrayVariable<T>::GetDataType() const
{
    if (m_reference) {
        return m_reference->GetDataType();
    }
    return GetVornDataTypeOf<T>();
}

template <typename T> int VornTypedArrayVariable<T>::Size() const
{
    if (m_reference) {
        return m_reference->Size();
    }
    return static_cast<int>(m_vector.size());
}

template <typename T> std::string VornTypedArrayVariable<T>::PopBackAsString()
{
    if (m_reference) {
        return m_reference->PopBackAsString();
    }
    VORN_ASSERT(m_vector.size() > 0, "",
                Stringf("Array variable %s is empty.  Cannot PopBack on it.\n", m_name.c_str()));
    return ArrayElementText<T>::GetPopText(m_vector.back());
}

template <typename T> void VornTypedArrayVariable<T>::PushBackValueAsString(const std::string& text)
{
    if (m_reference) {
        m_reference->PushBackValueAsString(text);
        return;
    }
    // The pushed text is converted directly, not evaluated as an expression as the setters do.
    m_vector.push_back(ArrayElementText<T>::FromPushedText(text));
}

template <typename T> std::string VornTypedArrayVariable<T>::GetReferencedVariableName() const
{
    return m_reference ? m_reference->GetName() : std::string();
}

template <typename T> std::string VornTypedArrayVariable<T>::GetValueAsString(int arrayIndex) const
{
    if (m_reference) {
        return m_reference->GetValueAsString(arrayIndex);
    }
    if (arrayIndex == INDEX_INVALID) {
        return JoinElements(m_vector);
    }
    if (!IsInRange(arrayIndex, m_vector.size())) {
        VORN_ERROR("VornTypedArrayVariable::GetValueAsString",
                   Stringf("Invalid array index %d for array variable %s\n", arrayIndex, m_name.c_str()));
    }
    return ArrayElementText<T>::GetValueText(m_vector[static_cast<size_t>(arrayIndex)]);
}

template <typename T> std::string VornTypedArrayVariable<T>::GetDefaultValueAsString() const
{
    if (m_reference) {
        return m_reference->GetDefaultValueAsString();
    }
    return JoinElements(m_defaultValues);
}

template <typename T> void VornTypedArrayVariable<T>::SetValueFromString(const std::string& text, int arrayIndex)
{
    // The reference attempt comes first on every set, so text naming a compatible array makes this
    // variable a reference instead of giving it elements.
    if (CreateReferenceFromStringIfPossible(text)) {
        return;
    }
    if (m_reference) {
        m_reference->SetValueFromString(text, arrayIndex);
        return;
    }
    if (arrayIndex == INDEX_INVALID) {
        SetAllElementsFromString(text);
    } else {
        SetElementFromString(text, arrayIndex);
    }
}

template <typename T> bool VornTypedArrayVariable<T>::CreateReferenceFromStringIfPossible(const std::string& text)
{
    VornVariable* target = FindReferenceTarget(text, REFERENCE_CAPTION);
    // The cast yields null for an array of another element type; whether it matched is passed on
    // to the acceptance check.
    auto* sameClassTarget = dynamic_cast<VornTypedArrayVariable<T>*>(target);
    if (!target || !AcceptReferenceTarget(*target, sameClassTarget != nullptr, text, REFERENCE_CAPTION,
                                          INCOMPATIBLE_REFERENCE_WARNING)) {
        return false;
    }
    m_reference = sameClassTarget;
    return true;
}

template <typename T> void VornTypedArrayVariable<T>::ResetToDefault()
{
    if (m_reference) {
        m_reference->ResetToDefault();
        return;
    }
    // Restores the elements captured by the constructor.
    m_vector = m_defaultValues;
}

template <typename T> std::string VornTypedArrayVariable<T>::JoinElements(const std::vector<T>& elements) const
{
    std::string text;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) {
            text += m_separator;
        }
        text += ArrayElementText<T>::GetValueText(elements[i]);
    }
    // Joins elements with the separator only between them, so two elements "a" and "b" with ','
    // give "a,b", and an empty vector gives "".
    return text;
}

// The whole text is one expression first (so operators and variable names in it are computed), then each
// piece between separators is evaluated again as an expression of the element type.
template <typename T> void VornTypedArrayVariable<T>::SetAllElementsFromString(const std::string& text)
{
    std::string listText = VornAlgebraicExpression::CreateFromString(text)->EvaluateAsString();
    std::vector<T> elements;
    for (const std::string& piece : SplitString(listText, m_separator, false)) {
        // Each element starts at zero, false or empty before its piece is evaluated into it.
        T element{};
        EvaluateStringAsAlgebraicExpressionOfType<T>(piece, element, GetDataType());
        elements.push_back(element);
    }
    // The new elements replace the vector only at the end, so a piece that reads this array during
    // evaluation sees its old elements.
    m_vector = std::move(elements);
}

template <typename T> void VornTypedArrayVariable<T>::SetElementFromString(const std::string& text, int arrayIndex)
{
    // The index must fall within the current size; setting an element never grows the array.
    if (!IsInRange(arrayIndex, m_vector.size())) {
        VORN_ERROR("VornTypedArrayVariable::SetValueFromString",
                   Stringf("Illegal array index: %d for array variable %s\n", arrayIndex, m_name.c_str()));
    }
    T element{};
    EvaluateStringAsAlgebraicExpressionOfType<T>(text, element, GetDataType());
    m_vector[static_cast<size_t>(arrayIndex)] = element;
}

// The member definitions live only in this file, so these explicit instantiations are the only
// element types that link.
template class VornTypedArrayVariable<int>;
template class VornTypedArrayVariable<float>;
template class VornTypedArrayVariable<bool>;
template class VornTypedArrayVariable<std::string>;
