#pragma once
// One typed value inside a NamedProperties, able to copy itself and to give its type name and its value
// as text.
//
// The text forms come from GetTypeNameAndValueString<T>. The primary template is the default ("Unknown
// %d-byte type" and "?"); a value type with a text form of its own declares an explicit specialization
// in its own header, which must be visible wherever that type is stored.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

std::string GetReadableTypeName(const std::type_info& type);

// The default text forms: "Unknown %d-byte type "<name>"" and "?".
void GetUnknownTypeNameAndValueString(size_t size, const std::type_info& type, std::string* typeName,
                                      std::string& valueText);

// The type-name half of every member: written only when the caller asked for it (typeName not null).
void SetTypeName(std::string* typeName, const char* name);

template <typename T> void GetTypeNameAndValueString(const T& /*value*/, std::string* typeName, std::string& valueText)
{
    GetUnknownTypeNameAndValueString(sizeof(T), typeid(T), typeName, valueText);
}

template <> void GetTypeNameAndValueString<bool>(const bool& value, std::string* typeName, std::string& valueText);
template <> void GetTypeNameAndValueString<int>(const int& value, std::string* typeName, std::string& valueText);
template <>
void GetTypeNameAndValueString<unsigned int>(const unsigned int& value, std::string* typeName, std::string& valueText);
template <> void GetTypeNameAndValueString<float>(const float& value, std::string* typeName, std::string& valueText);
template <> void GetTypeNameAndValueString<double>(const double& value, std::string* typeName, std::string& valueText);
template <>
void GetTypeNameAndValueString<std::string>(const std::string& value, std::string* typeName, std::string& valueText);

class TypedPropertyBase
{
public:
    virtual ~TypedPropertyBase() = default;
    virtual std::unique_ptr<TypedPropertyBase> Clone() const = 0;
    virtual bool IsSameTypeAs(const TypedPropertyBase& other) const = 0;
    virtual std::string GetValueAsString() const = 0;
    virtual std::string GetTypeName() const = 0;
};

// Final, so that holding a TypedProperty<T> is an exact type test (GetAsTypedProperty).
template <typename T> class TypedProperty final : public TypedPropertyBase
{
public:
    explicit TypedProperty(const T& value) : m_value(value) {}

    std::unique_ptr<TypedPropertyBase> Clone() const override { return std::make_unique<TypedProperty<T>>(m_value); }

    bool IsSameTypeAs(const TypedPropertyBase& other) const override
    {
        return dynamic_cast<const TypedProperty<T>*>(&other) != nullptr;
    }

    std::string GetValueAsString() const override
    {
        std::string valueText;
        GetTypeNameAndValueString<T>(m_value, nullptr, valueText);
        return valueText;
    }

    std::string GetTypeName() const override
    {
        std::string typeName;
        std::string valueText;
        GetTypeNameAndValueString<T>(m_value, &typeName, valueText);
        return typeName;
    }

    T m_value;
};

// The value as a TypedProperty<T>, or null when it holds another type. TypedProperty is final, so the
// exact type test answers what a dynamic_cast would, for a fraction of its cost: every widget reads its
// properties through here on every frame.
template <typename T> const TypedProperty<T>* GetAsTypedProperty(const TypedPropertyBase* value)
{
    return value && typeid(*value) == typeid(TypedProperty<T>) ? static_cast<const TypedProperty<T>*>(value) : nullptr;
}
template <typename T> TypedProperty<T>* GetAsTypedProperty(TypedPropertyBase* value)
{
    return value && typeid(*value) == typeid(TypedProperty<T>) ? static_cast<TypedProperty<T>*>(value) : nullptr;
}
