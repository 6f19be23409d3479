#pragma once
// What a tree's nodes keep of their natural data types and variables, shared by the parse, which types each node as
// it is built, and the evaluation, which types a kept tree again when the lookups change. Internal to the expression
// code.
#include "Core/Variables/VornAlgebraicExpression.h"
#include "Core/Variables/VornVariableScope.h"
#include "Core/Variables/VornVariables.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace VornExpressionTyping {

inline bool IsLogicOrComparison(int code)
{
    return code >= OPERATOR_OR && code <= OPERATOR_LESS_OR_EQUAL;
}

inline bool IsArithmetic(int code)
{
    return code >= OPERATOR_ADD && code <= OPERATOR_DIVIDE;
}

// The variables found by name on this thread, each good for the lookup generation it was found in: texts
// parsed, evaluated once and deleted mostly name the same few variables, and find them here without the
// scopes' search. A variable's type and read value stay while the lookups are unchanged, so they are kept
// beside it. Names with an index of their own are never kept: their index is evaluated at each lookup.
struct FoundVariable
{
    const VornVariable* variable = nullptr;
    int dataType = DATA_TYPE_UNKNOWN;
    const VariableReadValue* readValue = nullptr;
};

class FoundVariables
{
public:
    // The variable is null when there is none of that name. What is found stays good until the next lookup.
    const FoundVariable& Find(std::string_view name)
    {
        const uint64_t generation = VornVariableScope::GetLookupGeneration();
        Entry& entry = m_entries[SlotOf(name)];
        if (entry.generation == generation && SameName(entry.name, name)) {
            return entry.found;
        }
        return Look(name, generation, entry);
    }

private:
    // An entry is good for its generation; zero, which no lookup generation is, for none.
    struct Entry
    {
        uint64_t generation = 0;
        FoundVariable found;
        std::string name;
    };
    static constexpr size_t ENTRY_COUNT = 64;

    // The entry takes what the scopes' search finds, and keeps it when it is a variable found while the lookups
    // stayed unchanged.
    [[gnu::noinline]] static const FoundVariable& Look(std::string_view name, uint64_t generation, Entry& entry)
    {
        int arrayIndex = INDEX_INVALID;
        std::string ownName(name);
        const VornVariable* variable = VornVariable::GetVariableByName(ownName, arrayIndex, false);
        entry.name = std::move(ownName);
        entry.found.variable = variable;
        entry.found.dataType = variable != nullptr ? variable->GetDataType() : DATA_TYPE_UNKNOWN;
        entry.found.readValue = variable != nullptr ? variable->GetReadValue() : nullptr;
        const bool keep = variable != nullptr && generation == VornVariableScope::GetLookupGeneration();
        entry.generation = keep ? generation : 0;
        return entry.found;
    }

    // A few of a name's bytes choose its slot: its length, its first letter after the "$", its middle and its end
    // tell most names of a game apart, in the same few steps for a long name as for a short one. Names that share
    // them share a slot, where the comparison tells them apart.
    static size_t SlotOf(std::string_view name)
    {
        const size_t size = name.size();
        if (size == 0) {
            return 0;
        }
        const auto byteAt = [name](size_t index) {
            return static_cast<uint32_t>(static_cast<unsigned char>(name[index]));
        };
        const uint32_t key = static_cast<uint32_t>(size) ^ byteAt(size - 1) << 8 ^ byteAt(size / 2) << 16 ^
                             byteAt(size > 1 ? 1 : 0) << 24;
        return (key * 0x9E3779B1u) >> (32 - SLOT_BITS);
    }
    static constexpr int SLOT_BITS = 6;
    static_assert(ENTRY_COUNT == size_t{1} << SLOT_BITS);
    static bool SameName(const std::string& kept, std::string_view name)
    {
        return kept.size() == name.size() && SameBytes(kept.data(), name.data(), name.size());
    }
    // A name of up to sixteen bytes is compared as two words that overlap in its middle, read from its two ends.
    template <typename Word> static Word WordAt(const char* bytes)
    {
        Word word;
        std::memcpy(&word, bytes, sizeof(word));
        return word;
    }
    template <typename Word> static bool SameEnds(const char* left, const char* right, size_t size)
    {
        const size_t last = size - sizeof(Word);
        return ((WordAt<Word>(left) ^ WordAt<Word>(right)) |
                (WordAt<Word>(left + last) ^ WordAt<Word>(right + last))) == 0;
    }
    static bool SameBytes(const char* left, const char* right, size_t size)
    {
        if (size >= 8) {
            return size <= 16 ? SameEnds<uint64_t>(left, right, size) : std::memcmp(left, right, size) == 0;
        }
        if (size >= 4) {
            return SameEnds<uint32_t>(left, right, size);
        }
        if (size >= 2) {
            return SameEnds<uint16_t>(left, right, size);
        }
        return size == 0 || left[0] == right[0];
    }

    Entry m_entries[ENTRY_COUNT];
};

// Each thread's found variables, made at its first lookup. A lookup reads only the pointer: the object itself has a
// destructor, so each use of it would first ask whether this thread has made it yet.
[[gnu::noinline, gnu::cold]] inline FoundVariables& MakeFoundVariablesOfThread()
{
    thread_local FoundVariables t_found;
    return t_found;
}

inline thread_local FoundVariables* t_foundVariables = nullptr;

inline FoundVariables& FoundVariablesOfThread()
{
    FoundVariables* found = t_foundVariables;
    if (found == nullptr) [[unlikely]] {
        found = &MakeFoundVariablesOfThread();
        t_foundVariables = found;
    }
    return *found;
}

} // namespace VornExpressionTyping

inline bool VornAlgebraicExpression::HasNaturalDataTypeOfGeneration(uint64_t generation) const
{
    return m_dataType != DATA_TYPE_UNKNOWN || m_cacheGeneration == generation;
}

// Kept only when nothing changed the lookups while the type was being found.
inline void VornAlgebraicExpression::KeepNaturalDataType(int dataType, uint64_t generation) const
{
    if (generation == VornVariableScope::GetLookupGeneration()) {
        m_cachedNaturalDataType = dataType;
        m_cacheGeneration = generation;
    }
}

[[gnu::always_inline]] inline const VornVariable* VornAlgebraicExpression::FindAndKeepVariable(uint64_t generation,
                                                                                               int& dataType) const
{
    const VornExpressionTyping::FoundVariable& found = VornExpressionTyping::FoundVariablesOfThread().Find(m_text);
    dataType = found.dataType;
    if (found.variable != nullptr) {
        m_cachedVariable = found.variable;
        m_cachedReadValue = found.readValue;
        KeepNaturalDataType(found.dataType, generation);
    }
    return found.variable;
}

// A variable leaf without an index of its own keeps its variable and the variable's type.
[[gnu::always_inline]] inline void VornAlgebraicExpression::KeepVariableOfLeaf(uint64_t generation) const
{
    int dataType = DATA_TYPE_UNKNOWN;
    FindAndKeepVariable(generation, dataType);
}

// An operation whose operands have their types kept already: logic and comparisons are bools, and arithmetic and an
// array element take the type of their operand that decides it. A sign ("-x") takes its right operand's.
[[gnu::always_inline]] inline void VornAlgebraicExpression::KeepNaturalDataTypeOfOperation(uint64_t generation) const
{
    if (VornExpressionTyping::IsLogicOrComparison(m_operator)) {
        KeepNaturalDataType(DATA_TYPE_BOOL, generation);
        return;
    }
    const VornAlgebraicExpression* typeOperand = nullptr;
    if (m_operator == OPERATOR_ARRAY) {
        typeOperand = m_leftOperand;
    } else if (VornExpressionTyping::IsArithmetic(m_operator) && m_leftOperand != nullptr &&
               m_rightOperand != nullptr) {
        typeOperand = m_leftOperand->m_text.empty() ? m_rightOperand : m_leftOperand;
        if (typeOperand->m_text.empty()) {
            return;
        }
    }
    if (typeOperand != nullptr && typeOperand->HasNaturalDataTypeOfGeneration(generation)) {
        KeepNaturalDataType(typeOperand->m_dataType != DATA_TYPE_UNKNOWN ? typeOperand->m_dataType
                                                                         : typeOperand->m_cachedNaturalDataType,
                            generation);
    }
}

// The rules of ComputeNaturalDataType for a node whose operands have been through here already: nothing is
// looked for deeper, and nothing fails.
[[gnu::always_inline]] inline void VornAlgebraicExpression::KeepNaturalDataTypeFromOperands(uint64_t generation) const
{
    if (m_dataType != DATA_TYPE_UNKNOWN) {
        return;
    }
    if (m_isVariable) {
        if (!m_hasIndexedName) {
            KeepVariableOfLeaf(generation);
        }
        return;
    }
    KeepNaturalDataTypeOfOperation(generation);
}
