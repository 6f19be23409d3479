#pragma once
// The engine's universal argument record: named values of any type. Every event and console command
// carries one, modules keep their engine variables in one and loaders pass file information through them.
// Names are not stored: a value is found by the case-insensitive hash of its name, so two names with one
// hash address one value.
//
// The values sit in an open-addressed table keyed by that hash: widgets resolve most of their properties
// through several of these sets on every frame, and a probe or two into one flat array is far cheaper
// than the walk down a tree it replaces. Each value lives on the heap on its own, so growing the table
// moves no value and a pointer to one stays good until its key is set or removed.
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Properties/TypedProperty.h"

#include <cstdint>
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

    void Clear();
    bool IsEmpty() const { return m_count == 0; }
    size_t GetCount() const { return m_count; }

    // Stores a copy of the value under the name, replacing whatever the name held, of any type.
    template <typename T> void Set(const std::string& name, const T& value)
    {
        Store(HashedCaseInsensitiveString::CalculateHash(name), std::make_unique<TypedProperty<T>>(value));
    }
    // A C text is stored as a std::string.
    void Set(const std::string& name, const char* value) { Set<std::string>(name, std::string(value)); }

    // Stores the value under the hash: a value of the same type already there is overwritten where it lies,
    // anything else is replaced. For a value written every frame under a name hashed once.
    template <typename T> void SetValueByHash(unsigned hash, const T& value)
    {
        if (auto* typed = GetAsTypedProperty<T>(Find(hash))) {
            typed->m_value = value;
            return;
        }
        Store(hash, std::make_unique<TypedProperty<T>>(value));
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
        if (m_count == 0) {
            return PROPERTY_FETCH_NO_PROPERTIES;
        }
        return GetByHash(HashedCaseInsensitiveString::CalculateHash(name), out);
    }
    template <typename T> PropertyFetchResult GetByHash(unsigned hash, T& out) const
    {
        if (m_count == 0) {
            return PROPERTY_FETCH_NO_PROPERTIES;
        }
        const TypedPropertyBase* found = Find(hash);
        if (!found) {
            return PROPERTY_FETCH_NO_SUCH_PROPERTY;
        }
        auto* typed = GetAsTypedProperty<T>(found);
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
        if (m_count == 0) {
            return PROPERTY_FETCH_NO_PROPERTIES;
        }
        return GetStoredValueByHash(HashedCaseInsensitiveString::CalculateHash(name), out);
    }
    template <typename T> PropertyFetchResult GetStoredValueByHash(unsigned hash, T*& out)
    {
        if (m_count == 0) {
            return PROPERTY_FETCH_NO_PROPERTIES;
        }
        TypedPropertyBase* found = Find(hash);
        if (!found) {
            return PROPERTY_FETCH_NO_SUCH_PROPERTY;
        }
        auto* typed = GetAsTypedProperty<T>(found);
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
    // An empty slot holds no value. Linear probing from the slot the key's mixed bits choose; at most half
    // the slots are taken, so every probe ends at an empty slot.
    struct Slot
    {
        unsigned hash = 0;
        std::unique_ptr<TypedPropertyBase> value;
    };
    static constexpr unsigned MIN_SLOT_BITS = 3;

    // The hashes of names differ mostly in their low bits: a multiplication spreads them over the high
    // bits, which choose the slot and the key's bit in m_keyBits.
    static unsigned Mix(unsigned hash) { return hash * 2654435769u; }
    static std::uint64_t KeyBit(unsigned mixed) { return std::uint64_t{1} << (mixed >> 26u); }
    unsigned HomeSlot(unsigned hash) const { return Mix(hash) >> (32u - m_slotBits); }
    // Most look-ups of a widget's property miss most of the sets it passes through: the key's bit answers
    // those without touching the table, and the key's home slot holds most of the others.
    TypedPropertyBase* Find(unsigned hash) const
    {
        const unsigned mixed = Mix(hash);
        if (!(m_keyBits & KeyBit(mixed))) {
            return nullptr;
        }
        const unsigned home = mixed >> (32u - m_slotBits);
        const Slot& slot = m_slots[home];
        if (slot.value && slot.hash == hash) {
            return slot.value.get();
        }
        return slot.value ? FindAfter(home, hash) : nullptr;
    }
    TypedPropertyBase* FindAfter(unsigned home, unsigned hash) const;
    // Puts the value under the hash, replacing (and destroying) what the key held.
    void Store(unsigned hash, std::unique_ptr<TypedPropertyBase> value);
    void Grow();
    // The taken slots, in ascending order of their keys.
    std::vector<const Slot*> GetSlotsInKeyOrder() const;

    std::unique_ptr<Slot[]> m_slots;
    // One bit of 64 for every key stored since the set was last empty (a removal leaves its bit): a key
    // whose bit is clear is not there. No bit is set before the table exists.
    std::uint64_t m_keyBits = 0;
    unsigned m_slotBits = 0; // the table has 1 << m_slotBits slots once it has any
    unsigned m_count = 0;
};

// The shared empty record passed with events that carry no arguments.
extern NamedProperties EmptyNamedProperties;

// Reads name{key=value;key=value}: stores each pair as a string property and cuts the text to the name.
// False when nothing was stored; malformed pieces print "Error in %s" in red.
bool ExtractNamedPropertiesFromString(std::string& text, NamedProperties& properties);
