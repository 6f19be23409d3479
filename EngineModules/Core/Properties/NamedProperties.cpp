/*
 * Keeps named values in an open-addressed table keyed by the name's case-insensitive hash, probing
 * linearly and owning each value through a unique_ptr. Store grows the table before it could pass
 * half full, so every probe meets an empty slot and ends. Removal shifts later keys back instead
 * of leaving markers, so lookups can stop at the first empty slot. Copies clone every value, and
 * the listing methods all walk the slots sorted by hash, so their outputs line up index for index.
 */
#include "Core/Properties/NamedProperties.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"

#include <algorithm>
#include <utility>

// A process-wide set with no properties.
NamedProperties EmptyNamedProperties;

NamedProperties::NamedProperties(const NamedProperties& other)
{
    // An empty source leaves this set with no slot array, as a default-constructed one has.
    if (other.m_count == 0) {
        return;
    }
    m_keyBits = other.m_keyBits;
    m_slotBits = other.m_slotBits;
    m_count = other.m_count;
    // The same layout, slot for slot: every key lies where the probe from its home slot finds it.
    const unsigned slotCount = 1u << m_slotBits;
    m_slots = std::make_unique<Slot[]>(slotCount);
    for (unsigned index = 0; index < slotCount; ++index) {
        const Slot& slot = other.m_slots[index];
        if (slot.value) {
            m_slots[index].hash = slot.hash;
            m_slots[index].value = slot.value->Clone();
        }
    }
}

NamedProperties& NamedProperties::operator=(const NamedProperties& other)
{
    if (this != &other) {
        // Copy first, then swap: this set's old contents die with the copy when the block ends.
        NamedProperties copy(other);
        std::swap(m_slots, copy.m_slots);
        std::swap(m_keyBits, copy.m_keyBits);
        std::swap(m_slotBits, copy.m_slotBits);
        std::swap(m_count, copy.m_count);
    }
    return *this;
}

void NamedProperties::Clear()
{
    // The values go only after the table has forgotten them: a value's destructor sees a consistent set.
    std::unique_ptr<Slot[]> slots = std::move(m_slots);
    m_keyBits = 0;
    m_slotBits = 0;
    m_count = 0;
}

// Starts one past home and stops at the first empty slot; it needs a slot array, and the half-full
// rule guarantees an empty slot to stop at.
TypedPropertyBase* NamedProperties::FindAfter(unsigned home, unsigned hash) const
{
    const unsigned mask = (1u << m_slotBits) - 1u;
    for (unsigned index = (home + 1u) & mask;; index = (index + 1u) & mask) {
        const Slot& slot = m_slots[index];
        if (!slot.value) {
            return nullptr;
        }
        if (slot.hash == hash) {
            return slot.value.get();
        }
    }
}

void NamedProperties::Store(unsigned hash, std::unique_ptr<TypedPropertyBase> value)
{
    // Checked before the key is looked for, so a replacement can also grow the table. Example:
    // with 8 slots, the fifth key sees (4+1)*2 = 10 > 8 and grows to 16.
    if ((m_count + 1u) * 2u > (m_slots ? 1u << m_slotBits : 0u)) {
        Grow();
    }
    const unsigned mask = (1u << m_slotBits) - 1u;
    for (unsigned index = HomeSlot(hash);; index = (index + 1u) & mask) {
        Slot& slot = m_slots[index];
        if (!slot.value) {
            slot.hash = hash;
            slot.value = std::move(value);
            m_keyBits |= KeyBit(Mix(hash));
            ++m_count;
            return;
        }
        if (slot.hash == hash) {
            // The old value dies after the new one is in place.
            std::swap(slot.value, value);
            return;
        }
    }
}

// The first call allocates MIN_SLOT_BITS; each later call doubles the slots and re-probes every
// key from its home slot in the new size. m_count and m_keyBits stay as they are, since the keys
// do not change.
void NamedProperties::Grow()
{
    std::unique_ptr<Slot[]> old = std::move(m_slots);
    const unsigned oldCount = old ? 1u << m_slotBits : 0u;
    m_slotBits = old ? m_slotBits + 1u : MIN_SLOT_BITS;
    m_slots = std::make_unique<Slot[]>(1u << m_slotBits);
    const unsigned mask = (1u << m_slotBits) - 1u;
    for (unsigned oldIndex = 0; oldIndex < oldCount; ++oldIndex) {
        Slot& moving = old[oldIndex];
        if (!moving.value) {
            continue;
        }
        unsigned index = HomeSlot(moving.hash);
        while (m_slots[index].value) {
            index = (index + 1u) & mask;
        }
        m_slots[index].hash = moving.hash;
        m_slots[index].value = std::move(moving.value);
    }
}

// Sorted by hash, not by insertion; the pointers are valid only until the table next changes.
std::vector<const NamedProperties::Slot*> NamedProperties::GetSlotsInKeyOrder() const
{
    std::vector<const Slot*> taken;
    taken.reserve(m_count);
    if (m_count > 0) {
        const unsigned slotCount = 1u << m_slotBits;
        for (unsigned index = 0; index < slotCount; ++index) {
            if (m_slots[index].value) {
                taken.push_back(&m_slots[index]);
            }
        }
    }
    std::sort(taken.begin(), taken.end(), [](const Slot* a, const Slot* b) { return a->hash < b->hash; });
    return taken;
}

bool NamedProperties::Set(const NamedProperties& source, const std::string& name)
{
    return SetByHash(source, HashedCaseInsensitiveString::CalculateHash(name));
}

// False, and this set unchanged, when the source lacks the key; otherwise a clone replaces any
// value this set holds for it.
bool NamedProperties::SetByHash(const NamedProperties& source, unsigned hash)
{
    // The condition keeps the wording its message has always quoted.
    VORN_ASSERT_AS(&source != this, "&srcProperties != this", "NamedProperties internal error",
                   "NamedProperties::Set called trying to copy from Me to Me");
    const TypedPropertyBase* found = source.Find(hash);
    if (!found) {
        return false;
    }
    Store(hash, found->Clone());
    return true;
}

// Values from the source replace those this set holds under the same name.
void NamedProperties::AddPropertiesFrom(const NamedProperties& source)
{
    if (&source == this || source.m_count == 0) {
        return;
    }
    const unsigned slotCount = 1u << source.m_slotBits;
    for (unsigned index = 0; index < slotCount; ++index) {
        const Slot& slot = source.m_slots[index];
        if (slot.value) {
            Store(slot.hash, slot.value->Clone());
        }
    }
}

bool NamedProperties::RemoveProperty(const std::string& name)
{
    if (m_count == 0) {
        return false;
    }
    return RemovePropertyByHash(HashedCaseInsensitiveString::CalculateHash(name));
}

bool NamedProperties::RemovePropertyByHash(unsigned hash)
{
    if (m_count == 0) {
        return false;
    }
    const unsigned mask = (1u << m_slotBits) - 1u;
    unsigned hole = HomeSlot(hash);
    // Stops on the key or on the first empty slot, which means the key is absent.
    while (m_slots[hole].value && m_slots[hole].hash != hash) {
        hole = (hole + 1u) & mask;
    }
    if (!m_slots[hole].value) {
        return false;
    }
    std::unique_ptr<TypedPropertyBase> removed = std::move(m_slots[hole].value);
    if (--m_count == 0) {
        m_keyBits = 0;
    }
    // Close the gap without markers: each key after the hole that its probe would no longer reach moves
    // back into it, until the run of taken slots ends.
    for (unsigned index = (hole + 1u) & mask; m_slots[index].value; index = (index + 1u) & mask) {
        const unsigned home = HomeSlot(m_slots[index].hash);
        // A key may stay only when its home lies cyclically in (hole, index]. Example with 8 slots
        // and hole 2: a key at 4 with home 3 stays; a key at 5 with home 1 moves to 2, and 5
        // becomes the hole. Wrapped: hole 6, key at 1 with home 7 stays.
        const bool reachable = hole <= index ? (hole < home && home <= index) : (hole < home || home <= index);
        if (!reachable) {
            m_slots[hole] = std::move(m_slots[index]);
            hole = index;
        }
    }
    return true;
}

const TypedPropertyBase* NamedProperties::FindByHash(unsigned hash) const
{
    return Find(hash);
}

void NamedProperties::SetCloneByHash(unsigned hash, const TypedPropertyBase& value)
{
    Store(hash, value.Clone());
}

void NamedProperties::GetHashes(std::vector<unsigned>& out) const
{
    for (const Slot* slot : GetSlotsInKeyOrder()) {
        out.push_back(slot->hash);
    }
}

void NamedProperties::GetPropertyNames(std::vector<std::string>& out) const
{
    for (const Slot* slot : GetSlotsInKeyOrder()) {
        // A hash with no recorded text gives an empty name, which keeps the list the same length
        // as the others.
        std::string name;
        HashedCaseInsensitiveString::GetStringForHash(slot->hash, name);
        out.push_back(name);
    }
}

void NamedProperties::GetPropertyValuesAsStrings(std::vector<std::string>& out) const
{
    for (const Slot* slot : GetSlotsInKeyOrder()) {
        out.push_back(slot->value->GetValueAsString());
    }
}

void NamedProperties::GetPropertyTypeNames(std::vector<std::string>& out) const
{
    for (const Slot* slot : GetSlotsInKeyOrder()) {
        out.push_back(slot->value->GetTypeName());
    }
}

bool ExtractNamedPropertiesFromString(std::string& text, NamedProperties& properties)
{
    // Reads from the first '{' to the last '}', which needs at least one character between them;
    // on those failures the text is left unchanged.
    size_t open = text.find('{');
    if (open == std::string::npos) {
        return false;
    }
    size_t close = text.rfind('}');
    if (close == std::string::npos || close <= open + 1) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "Error in %s\n", text.c_str());
        return false;
    }
    bool storedAny = false;
    for (const std::string& piece : SplitString(text.substr(open + 1, close - open - 1), ';', true)) {
        std::vector<std::string> keyAndValue = SplitString(piece, '=', true);
        // A piece without exactly one key and one value is reported and skipped, and the rest are
        // still read.
        if (keyAndValue.size() != 2) {
            ConsolePrintfColored(ConsoleColors::ERROR_RED, "Error in %s\n", text.c_str());
            continue;
        }
        properties.Set<std::string>(keyAndValue[0], keyAndValue[1]);
        storedAny = true;
    }
    // Everything from '{' on is cut off, even when no pair was stored. Example: "spawn
    // {count=3;color=red}" leaves "spawn " and two string properties.
    text.erase(open);
    return storedAny;
}
