#pragma once
// An array engine variable: an ordered list of int, float, bool or std::string values exchanged as one
// text whose elements stand between separator characters ("3|5|8"). Like a scalar, it becomes a reference
// when a value text names another array variable of the same class.
#include "Core/Variables/VornTypedVariables.h"

#include <string>
#include <vector>

template <typename T> class VornTypedArrayVariable final : public VornVariable
{
public:
    VornTypedArrayVariable(const std::string& name, const std::string& valueText, char separator);

    ~VornTypedArrayVariable() override = default;
    bool IsArray() const override { return true; }
    bool IsReference() const override { return m_reference != nullptr; }
    int GetDataType() const override;
    char GetArraySeparator() const override { return m_separator; }
    int Size() const override;
    std::string PopBackAsString() override;
    void PushBackValueAsString(const std::string& text) override;
    std::string GetReferencedVariableName() const override;
    VornVariable* GetReferencedVariable() const override { return m_reference; }
    std::string GetValueAsString(int arrayIndex) const override;
    std::string GetDefaultValueAsString() const override;
    void SetValueFromString(const std::string& text, int arrayIndex) override;
    bool CreateReferenceFromStringIfPossible(const std::string& text) override;
    void ResetToDefault() override;

private:
    // Every element's text with the separator between each two, so that splitting the text at the
    // separator gives the elements back, empty ones included.
    std::string JoinElements(const std::vector<T>& elements) const;
    void SetAllElementsFromString(const std::string& text);
    void SetElementFromString(const std::string& text, int arrayIndex);

    std::vector<T> m_vector;
    std::vector<T> m_defaultValues;
    char m_separator;
    VornTypedArrayVariable<T>* m_reference = nullptr;
};

extern template class VornTypedArrayVariable<int>;
extern template class VornTypedArrayVariable<float>;
extern template class VornTypedArrayVariable<bool>;
extern template class VornTypedArrayVariable<std::string>;
