#pragma once
// The engine's universal argument record: named values of any type. Every event and console command
// carries one, modules keep their engine variables in one and loaders pass file information through them.
// Names are not stored: a value is found by the case-insensitive hash of its name, so two names with one
// hash address one value.
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Properties/TypedProperty.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

enum PropertyFetchResult
{
    PROPERTY_FETCH_OK = 0,
    PROPERTY_FETCH_NO_SUCH_PROPERTY = 1,
    PROPERTY_FETCH_NO_PROPERTIES = 2,
    PROPERTY_FETCH_WRONG_TYPE = 3
};

class NamedProperties
{
public:
    NamedProperties() = default;
    NamedProperties(const NamedProperties& other);
    NamedProperties& operator=(const NamedProperties& other);
    virtual ~NamedProperties() = default;

    void Clear() { m_properties.clear(); }
    bool IsEmpty() const { return m_properties.empty(); }
    size_t GetCount() const { return m_properties.size(); }

    // Stores a copy of the value under the name, replacing whatever the name held, of any type.
    template <typename T> void Set(const std::string& name, const T& value)
    {
        m_properties[HashedCaseInsensitiveString::CalculateHash(name)] = std::make_unique<TypedProperty<T>>(value);
    }
    // A C text is stored as a std::string.
    void Set(const std::string& name, const char* value) { Set<std::string>(name, std::string(value)); }

    // Stores the value under the hash: a value of the same type already there is overwritten where it lies,
    // anything else is replaced. For a value written every frame under a name hashed once.
    template <typename T> void SetValueByHash(unsigned hash, const T& value)
    {
        std::unique_ptr<TypedPropertyBase>& slot = m_properties[hash];
        if (auto* typed = GetAsTypedProperty<T>(slot.get())) {
            typed->m_value = value;
            return;
        }
        slot = std::make_unique<TypedProperty<T>>(value);
    }

    // Copies one property from another set; false (and nothing changed) when the source lacks it.
    bool Set(const NamedProperties& source, const std::string& name);
    bool SetByHash(const NamedProperties& source, unsigned hash);
    // Lays a copy of every property of the source over this set: names both hold take the source's value,
    // names only this set holds stay.
    void AddPropertiesFrom(const NamedProperties& source);
    // Deletes the property of that name; false when there is none.
    bool RemoveProperty(const std::string& name);
    bool RemovePropertyByHash(unsigned hash);

    // The value held under the hash, whatever its type; null when there is none. The pointer lasts until
    // that key is set or removed.
    const TypedPropertyBase* FindByHash(unsigned hash) const;
    // Stores a clone of the value under the hash, replacing whatever the key held.
    void SetCloneByHash(unsigned hash, const TypedPropertyBase& value);
    // Appends the keys in ascending order, so that a caller may walk them while it changes the set.
    void GetHashes(std::vector<unsigned>& out) const;

    // Copies the value into out on PROPERTY_FETCH_OK; out is left alone on every other result.
    template <typename T> PropertyFetchResult Get(const std::string& name, T& out) const
    {
        if (m_properties.empty()) {
            return PROPERTY_FETCH_NO_PROPERTIES;
        }
        return GetByHash(HashedCaseInsensitiveString::CalculateHash(name), out);
    }
    template <typename T> PropertyFetchResult GetByHash(unsigned hash, T& out) const
    {
        if (m_properties.empty()) {
            return PROPERTY_FETCH_NO_PROPERTIES;
        }
        auto found = m_properties.find(hash);
        if (found == m_properties.end()) {
            return PROPERTY_FETCH_NO_SUCH_PROPERTY;
        }
        auto* typed = GetAsTypedProperty<T>(static_cast<const TypedPropertyBase*>(found->second.get()));
        if (!typed) {
            return PROPERTY_FETCH_WRONG_TYPE;
        }
        out = typed->m_value;
        return PROPERTY_FETCH_OK;
    }

    // The stored value itself, for values that live in the set and change there (the cursors of property
    // animations); the same results as Get, with out set only on PROPERTY_FETCH_OK.
    template <typename T> PropertyFetchResult GetStoredValue(const std::string& name, T*& out)
    {
        if (m_properties.empty()) {
            return PROPERTY_FETCH_NO_PROPERTIES;
        }
        return GetStoredValueByHash(HashedCaseInsensitiveString::CalculateHash(name), out);
    }
    template <typename T> PropertyFetchResult GetStoredValueByHash(unsigned hash, T*& out)
    {
        if (m_properties.empty()) {
            return PROPERTY_FETCH_NO_PROPERTIES;
        }
        auto found = m_properties.find(hash);
        if (found == m_properties.end()) {
            return PROPERTY_FETCH_NO_SUCH_PROPERTY;
        }
        auto* typed = GetAsTypedProperty<T>(found->second.get());
        if (!typed) {
            return PROPERTY_FETCH_WRONG_TYPE;
        }
        out = &typed->m_value;
        return PROPERTY_FETCH_OK;
    }

    // Each appends one entry per property, in ascending hash order; none empties the list first.
    void GetPropertyNames(std::vector<std::string>& out) const;
    void GetPropertyValuesAsStrings(std::vector<std::string>& out) const;
    void GetPropertyTypeNames(std::vector<std::string>& out) const;

private:
    std::map<unsigned, std::unique_ptr<TypedPropertyBase>> m_properties;
};

// The shared empty record passed with events that carry no arguments.
extern NamedProperties EmptyNamedProperties;

// Reads name{key=value;key=value}: stores each pair as a string property and cuts the text to the name.
// False when nothing was stored; malformed pieces print "Error in %s" in red.
bool ExtractNamedPropertiesFromString(std::string& text, NamedProperties& properties);
