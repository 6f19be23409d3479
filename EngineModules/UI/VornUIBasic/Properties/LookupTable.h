#pragma once
// Lookup tables map an input value (the key: int, float or text) to an output of one fixed type through an
// ordered list of comparison rows; the first row that holds gives the output, and without one the caller's
// default stands. A bound property line maps its data source's value through one.
//
// Tables come from UI files whose root is "lookuptables":
//     <lookuptables>
//       <LookupTable Name="Fade" InputType="int" OutputType="float">
//         <Condition Operator="less" ComparisonValue="10" OutputValue="0.5"/>
//       </LookupTable>
//     </lookuptables>
// The tables of one file form a set; the sets stand on a stack in load order that never shrinks, and a name
// is looked up in the newest set that holds it. Rows are read once, with substitution variables replaced,
// keywords resolved and textures loaded; evaluating parses and allocates nothing (but a text output's copy).
#include "Core/Files/VornPath.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "UI/VornUIBasic/Properties/VornUIShared.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A row's comparison: the key on the left, the row's value on the right.
enum LookupComparisonType : int32_t
{
    COMPARISON_INVALID = -1,
    COMPARISON_EQUAL = 0,
    COMPARISON_NOT_EQUAL = 1,
    COMPARISON_GREATER = 2,
    COMPARISON_GREATER_OR_EQUAL = 3,
    COMPARISON_LESS = 4,
    COMPARISON_LESS_OR_EQUAL = 5
};

inline constexpr EnumKeyword<LookupComparisonType> LOOKUP_COMPARISON_KEYWORDS[] = {
    {COMPARISON_EQUAL, "equal"},     {COMPARISON_NOT_EQUAL, "not equal"},
    {COMPARISON_GREATER, "greater"}, {COMPARISON_GREATER_OR_EQUAL, "greater or equal"},
    {COMPARISON_LESS, "less"},       {COMPARISON_LESS_OR_EQUAL, "less or equal"}};

// The whole text without regard to case; anything else (symbols, blanks around a keyword) is invalid.
LookupComparisonType ParseComparisonType(const std::string& text);

// The readers of the UI's own enumerations and of textures, beside the engine's (Core/Xml/ParsingSupport.h).
// An empty text of any of the five enumerations is a raised error naming the value; a texture is loaded
// through the current renderer on the UI clock (none for an empty text or without a renderer).
template <> UIDockingStyle GetXMLPropertyWithVariableLookup<UIDockingStyle>(const char* name, const XMLNode& element);
template <> UIAnchoringType GetXMLPropertyWithVariableLookup<UIAnchoringType>(const char* name, const XMLNode& element);
template <>
UIChildResizeBehavior GetXMLPropertyWithVariableLookup<UIChildResizeBehavior>(const char* name, const XMLNode& element);
template <> BlendFactor GetXMLPropertyWithVariableLookup<BlendFactor>(const char* name, const XMLNode& element);
template <>
UILayoutAlgorithm GetXMLPropertyWithVariableLookup<UILayoutAlgorithm>(const char* name, const XMLNode& element);
template <> Texture* GetXMLPropertyWithVariableLookup<Texture*>(const char* name, const XMLNode& element);

// One row of a table: "Condition" with "Operator", "ComparisonValue" and "OutputValue".
template <typename K, typename V> struct LookupTableCondition
{
    // Reads the comparison value, then the output (an empty enumerated output fails here), then the operator.
    explicit LookupTableCondition(const XMLNode& element);

    // Copies the output into the result when the key compares true; a comparison type outside the six is a
    // failed check. Floats compare without tolerance (a NaN key matches only "not equal"); texts compare
    // byte by byte as unsigned values, with regard to case.
    bool Apply(const K& key, V& result) const;

    LookupComparisonType m_comparisonType = COMPARISON_INVALID;
    K m_comparisonValue{};
    V m_outputValue{};
};

// Raised when evaluation reaches a row whose operator was not recognised.
[[noreturn]] void ReportInvalidComparisonType(int comparisonType);

template <typename K> bool CompareLookupKey(LookupComparisonType type, const K& key, const K& value)
{
    switch (type) {
    case COMPARISON_EQUAL:
        return key == value;
    case COMPARISON_NOT_EQUAL:
        return key != value;
    case COMPARISON_GREATER:
        return key > value;
    case COMPARISON_GREATER_OR_EQUAL:
        return key >= value;
    case COMPARISON_LESS:
        return key < value;
    case COMPARISON_LESS_OR_EQUAL:
        return key <= value;
    default:
        ReportInvalidComparisonType(type);
    }
}

template <typename K, typename V> bool LookupTableCondition<K, V>::Apply(const K& key, V& result) const
{
    if (!CompareLookupKey(m_comparisonType, key, m_comparisonValue)) {
        return false;
    }
    result = m_outputValue;
    return true;
}

class BaseLookupTable
{
public:
    BaseLookupTable() = default;
    BaseLookupTable(const BaseLookupTable&) = delete;
    BaseLookupTable& operator=(const BaseLookupTable&) = delete;
    virtual ~BaseLookupTable() = default;

    // As written in the file; "UNNAMED" when it gives none.
    std::string m_name;
};

// One of 48 classes (3 key types by 16 output types); a caller holding a BaseLookupTable tests for exactly
// the class it needs.
template <typename K, typename V> class LookupTable final : public BaseLookupTable
{
public:
    // Reads the name and the rows; the file path only names the file in the red line about a row whose
    // operator is not recognised.
    LookupTable(const XMLNode& element, const std::string& filePath);

    // The output of the first row that holds for the key; the default when none does.
    V Evaluate(const K& key, const V& defaultValue) const
    {
        V result = defaultValue;
        for (const LookupTableCondition<K, V>& condition : m_conditions) {
            if (condition.Apply(key, result)) {
                break;
            }
        }
        return result;
    }

    std::vector<LookupTableCondition<K, V>> m_conditions;
};

// The tables of one file by name, without regard to case; the set owns them.
using LookupTableSet = std::map<HashedCaseInsensitiveString, std::unique_ptr<BaseLookupTable>>;

// The stack of sets, oldest first; the current context's.
std::vector<std::unique_ptr<LookupTableSet>>& GetLookupTableSets();

// Reads the file's tables into a new set and pushes it, with a green line naming the path. A row that
// fails discards the whole set before anything is pushed, and the failure goes on to the caller.
void LoadLookupTableSet(const XMLNode& root, const VornPath& path);
// The reading alone: every "LookupTable" child of the root into the set; a later table of a name replaces
// an earlier one.
void PopulateLookupTableSet(const XMLNode& root, LookupTableSet& set, const std::string& filePath);
// The table of that name in the newest set that holds it, whatever its class; null when none does.
BaseLookupTable* FindLookupTable(const std::string& name);
