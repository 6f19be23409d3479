#pragma once
// A scalar engine variable of type int, float, bool or std::string. A value text that names another
// variable of the same class turns the variable into a reference: every read and write then goes to that
// variable, which the reference does not own.
#include "Core/Variables/VornVariables.h"

#include <string>

// The data-type code of a value type.
template <typename T> constexpr int GetVornDataTypeOf();
template <> constexpr int GetVornDataTypeOf<int>()
{
    return DATA_TYPE_INT;
}
template <> constexpr int GetVornDataTypeOf<float>()
{
    return DATA_TYPE_FLOAT;
}
template <> constexpr int GetVornDataTypeOf<bool>()
{
    return DATA_TYPE_BOOL;
}
template <> constexpr int GetVornDataTypeOf<std::string>()
{
    return DATA_TYPE_STRING;
}

template <typename T> class VornTypedVariable final : public VornVariable
{
public:
    // Sets the value from the text (evaluated, or a reference when it names a variable of this class);
    // the default is the value so set.
    VornTypedVariable(const std::string& name, const std::string& valueText);

    ~VornTypedVariable() override = default;
    bool IsArray() const override { return false; }
    bool IsReference() const override { return m_reference != nullptr; }
    int GetDataType() const override;
    std::string GetReferencedVariableName() const override;
    VornVariable* GetReferencedVariable() const override { return m_reference; }
    std::string GetValueAsString(int arrayIndex) const override;
    std::string GetDefaultValueAsString() const override;
    void SetValueFromString(const std::string& text, int arrayIndex) override;
    bool CreateReferenceFromStringIfPossible(const std::string& text) override;
    void ResetToDefault() override;
    const VariableReadValue* GetReadValue() const override;

    // Stores the value as it is, without evaluating it as an expression (a folder path must keep its
    // blanks, parentheses and words such as "and"); a reference stores it in the variable it refers to.
    void SetValue(const T& value);

private:
    // Every change of the value goes through here, so that the read value follows it.
    void StoreValue(const T& value);

    T m_value{};
    T m_defaultValue{};
    VariableReadValue m_readValue;
    VornTypedVariable<T>* m_reference = nullptr;
};

extern template class VornTypedVariable<int>;
extern template class VornTypedVariable<float>;
extern template class VornTypedVariable<bool>;
extern template class VornTypedVariable<std::string>;
