/*
 * Builds lookup tables from XML. Each LookupTable element chooses its key type from InputType and
 * its value type from OutputType through two tables of function pointers, and the chosen
 * LookupTable<K, V> reads its Condition rows. The tables of one file go into a LookupTableSet
 * keyed by name, each file's set is appended to the current UIContext's list, and FindLookupTable
 * searches those sets newest first. GetXMLPropertyWithVariableLookup is specialised here for the
 * UI enumerations and textures the rows may hold, and the template members are instantiated at the
 * end for every key and value pair.
 */
#include "UI/VornUIBasic/Properties/LookupTable.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "Renderer/Texture.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Properties/UIValueFromText.h"

namespace {

constexpr const char* TABLE_ELEMENT = "LookupTable";
constexpr const char* CONDITION_ELEMENT = "Condition";
constexpr const char* NAME_VALUE = "Name";
constexpr const char* INPUT_TYPE_VALUE = "InputType";
constexpr const char* OUTPUT_TYPE_VALUE = "OutputType";
constexpr const char* OPERATOR_VALUE = "Operator";
constexpr const char* COMPARISON_VALUE = "ComparisonValue";
constexpr const char* OUTPUT_VALUE = "OutputValue";
constexpr const char* UNNAMED_TABLE = "UNNAMED";

constexpr const char* LOADED_SET_MESSAGE = "  Created/loaded LOOKUP TABLE SET from path \"%s\"\n";
constexpr const char* UNSUPPORTED_INPUT_TYPE_MESSAGE = "Unsupported input type for table %s: %s\n";
constexpr const char* UNKNOWN_OPERATOR_MESSAGE =
    "ERROR in lookup table file \"%s\": table \"%s\" has a condition with the unknown Operator \"%s\"; evaluating "
    "the table will fail when it reaches that condition.\n";
constexpr const char* INVALID_COMPARISON_CAPTION = "VornUILookupTable::Evaluate";
constexpr const char* INVALID_COMPARISON_MESSAGE = "Invalid comparison type #%d";

constexpr const char* EMPTY_DOCKING_STYLE_MESSAGE =
    "GetXMLPropertyWithVariableLookup did not find the DockingStyle property \"%s\"";
constexpr const char* EMPTY_ANCHORING_TYPE_MESSAGE =
    "GetXMLPropertyWithVariableLookup did not find the AnchoringType property \"%s\"";
constexpr const char* EMPTY_CHILD_RESIZE_BEHAVIOR_MESSAGE =
    "GetXMLPropertyWithVariableLookup did not find the ChildResizeBehavior property \"%s\"";
constexpr const char* EMPTY_BLEND_FACTOR_MESSAGE =
    "GetXMLPropertyWithVariableLookup did not find the BlendFactor property \"%s\"";
constexpr const char* EMPTY_LAYOUT_ALGORITHM_MESSAGE =
    "GetXMLPropertyWithVariableLookup did not find the LayoutAlgorithm property \"%s\"";

// Returns the attribute's text, passing defaultValue through to GetXMLAttributeAsString.
std::string ReadTableValue(const char* name, const XMLNode& element, const char* defaultValue)
{
    std::string text;
    GetXMLAttributeAsString(name, text, element, defaultValue);
    return text;
}

// The UI's enumerations must be written: an empty value is a data error.
template <typename T>
T ReadRequiredKeyword(const char* name, const XMLNode& element, const char* emptyMessage, int line)
{
    // This file's name and the caller's __LINE__ travel with the message, so a missing value is
    // reported against the specialisation that asked for it.
    return UIValueFromText<T>(GetRequiredXMLValueWithSubstitution(name, element, emptyMessage, __FILE_NAME__, line));
}

template <typename K, typename V>
std::unique_ptr<BaseLookupTable> MakeTable(const XMLNode& element, const std::string& filePath)
{
    return std::make_unique<LookupTable<K, V>>(element, filePath);
}

template <typename K> struct OutputTypeRow
{
    const char* word;
    // Each row's make builds the table for key K and one value type. Adding a value type therefore
    // means a row here and an instantiation at the bottom of the file.
    std::unique_ptr<BaseLookupTable> (*make)(const XMLNode& element, const std::string& filePath);
};

// The OutputType words; "Sound" is recognised and, like every other word, makes no table.
template <typename K>
constexpr OutputTypeRow<K> OUTPUT_TYPES[] = {{"int", &MakeTable<K, int>},
                                             {"float", &MakeTable<K, float>},
                                             {"string", &MakeTable<K, std::string>},
                                             {"bool", &MakeTable<K, bool>},
                                             {"Vector2", &MakeTable<K, Vector2>},
                                             {"Rgba", &MakeTable<K, Rgba>},
                                             {"Texture", &MakeTable<K, Texture*>},
                                             {"HorizontalAlignment", &MakeTable<K, HorizontalAlignment>},
                                             {"VerticalAlignment", &MakeTable<K, VerticalAlignment>},
                                             {"Alignment2D", &MakeTable<K, Alignment2D>},
                                             {"DockingStyle", &MakeTable<K, UIDockingStyle>},
                                             {"AnchoringType", &MakeTable<K, UIAnchoringType>},
                                             {"ChildResizeBehavior", &MakeTable<K, UIChildResizeBehavior>},
                                             {"BlendFactor", &MakeTable<K, BlendFactor>},
                                             {"LayoutAlgorithm", &MakeTable<K, UILayoutAlgorithm>},
                                             {"TextDrawMode", &MakeTable<K, TextDrawMode>}};

template <typename K> void CreateLookupTable(const XMLNode& element, LookupTableSet& set, const std::string& filePath)
{
    // OutputType is matched case-insensitively, so "RGBA" selects the Rgba row. A word with no row
    // adds nothing and prints nothing.
    std::string outputType = ReadTableValue(OUTPUT_TYPE_VALUE, element, "");
    for (const OutputTypeRow<K>& row : OUTPUT_TYPES<K>) {
        if (CompareStringsCaseInsensitive(outputType, row.word) == 0) {
            std::unique_ptr<BaseLookupTable> table = row.make(element, filePath);
            HashedCaseInsensitiveString key(table->m_name);
            // A table whose key is already in the set replaces the earlier one, so of two tables
            // named "Sizes" in one file, the later is kept.
            set[key] = std::move(table);
            return;
        }
    }
}

struct InputTypeRow
{
    const char* word;
    void (*create)(const XMLNode& element, LookupTableSet& set, const std::string& filePath);
};

// Keys can only be int, float or string; any other InputType falls through to the message below.
constexpr InputTypeRow INPUT_TYPES[] = {{"int", &CreateLookupTable<int>},
                                        {"float", &CreateLookupTable<float>},
                                        {"string", &CreateLookupTable<std::string>}};

void ReadLookupTable(const XMLNode& element, LookupTableSet& set, const std::string& filePath)
{
    std::string inputType = ReadTableValue(INPUT_TYPE_VALUE, element, "");
    for (const InputTypeRow& row : INPUT_TYPES) {
        if (CompareStringsCaseInsensitive(inputType, row.word) == 0) {
            row.create(element, set, filePath);
            return;
        }
    }
    // The table is skipped and reported with its name, or UNNAMED when it has none.
    ConsolePrintf(UNSUPPORTED_INPUT_TYPE_MESSAGE, ReadTableValue(NAME_VALUE, element, UNNAMED_TABLE).c_str(),
                  inputType.c_str());
}

} // namespace

LookupComparisonType ParseComparisonType(const std::string& text)
{
    // Text that is not one of LOOKUP_COMPARISON_KEYWORDS gives COMPARISON_INVALID.
    return FindKeywordValue(LOOKUP_COMPARISON_KEYWORDS, text, COMPARISON_INVALID);
}

// These five enumerations must be present; each passes its own message and line, so the report
// names the property type that was empty.
template <> UIDockingStyle GetXMLPropertyWithVariableLookup<UIDockingStyle>(const char* name, const XMLNode& element)
{
    return ReadRequiredKeyword<UIDockingStyle>(name, element, EMPTY_DOCKING_STYLE_MESSAGE, __LINE__);
}

template <> UIAnchoringType GetXMLPropertyWithVariableLookup<UIAnchoringType>(const char* name, const XMLNode& element)
{
    return ReadRequiredKeyword<UIAnchoringType>(name, element, EMPTY_ANCHORING_TYPE_MESSAGE, __LINE__);
}

template <>
UIChildResizeBehavior GetXMLPropertyWithVariableLookup<UIChildResizeBehavior>(const char* name, const XMLNode& element)
{
    return ReadRequiredKeyword<UIChildResizeBehavior>(name, element, EMPTY_CHILD_RESIZE_BEHAVIOR_MESSAGE, __LINE__);
}

template <> BlendFactor GetXMLPropertyWithVariableLookup<BlendFactor>(const char* name, const XMLNode& element)
{
    return ReadRequiredKeyword<BlendFactor>(name, element, EMPTY_BLEND_FACTOR_MESSAGE, __LINE__);
}

template <>
UILayoutAlgorithm GetXMLPropertyWithVariableLookup<UILayoutAlgorithm>(const char* name, const XMLNode& element)
{
    return ReadRequiredKeyword<UILayoutAlgorithm>(name, element, EMPTY_LAYOUT_ALGORITHM_MESSAGE, __LINE__);
}

// Textures go through their own lookup, which takes the element first and the name second.
template <> Texture* GetXMLPropertyWithVariableLookup<Texture*>(const char* name, const XMLNode& element)
{
    return GetXMLTexturePropertyWithVariableLookup(element, name);
}

template <typename K, typename V> LookupTableCondition<K, V>::LookupTableCondition(const XMLNode& element)
{
    // The comparison value is read as the key type and the output as the value type, so each of a
    // row's two values is converted by the specialisation for its type.
    m_comparisonValue = GetXMLPropertyWithVariableLookup<K>(COMPARISON_VALUE, element);
    m_outputValue = GetXMLPropertyWithVariableLookup<V>(OUTPUT_VALUE, element);
    m_comparisonType = ParseComparisonType(GetXMLPropertyWithVariableLookup<std::string>(OPERATOR_VALUE, element));
}

void ReportInvalidComparisonType(int comparisonType)
{
    // Raises VORN_ERROR with the caption and the number, for example "Invalid comparison type #9".
    VORN_ERROR(INVALID_COMPARISON_CAPTION, Stringf(INVALID_COMPARISON_MESSAGE, comparisonType));
}

// A row whose operator is not recognised stays (evaluation fails when it reaches the row), but the file
// that holds it is named now rather than only when some later evaluation ends the program.
template <typename K, typename V> LookupTable<K, V>::LookupTable(const XMLNode& element, const std::string& filePath)
{
    m_name = ReadTableValue(NAME_VALUE, element, UNNAMED_TABLE);
    // GetChildNodeByName advances position, so the loop reads every Condition child in document
    // order and ends at the first empty node.
    int position = 0;
    for (XMLNode conditionElement;
         !(conditionElement = element.GetChildNodeByName(CONDITION_ELEMENT, &position)).IsEmpty();) {
        m_conditions.emplace_back(conditionElement);
        if (m_conditions.back().m_comparisonType == COMPARISON_INVALID) {
            // The operator text is read again only to show it in the message.
            std::string operatorText = GetXMLPropertyWithVariableLookup<std::string>(OPERATOR_VALUE, conditionElement);
            ConsolePrintfColored(ConsoleColors::ERROR_RED, UNKNOWN_OPERATOR_MESSAGE, filePath.c_str(), m_name.c_str(),
                                 operatorText.c_str());
        }
    }
}

std::vector<std::unique_ptr<LookupTableSet>>& GetLookupTableSets()
{
    // The sets belong to the current UIContext, oldest first.
    return UIContext::Get().GetLookupTableSets();
}

void PopulateLookupTableSet(const XMLNode& root, LookupTableSet& set, const std::string& filePath)
{
    // The root is marked used before its tables are read, even when none can be built.
    root.SetUsed(true);
    int position = 0;
    for (XMLNode tableElement; !(tableElement = root.GetChildNodeByName(TABLE_ELEMENT, &position)).IsEmpty();) {
        ReadLookupTable(tableElement, set, filePath);
    }
}

void LoadLookupTableSet(const XMLNode& root, const VornPath& path)
{
    std::string filePath = path.GetFilePath();
    auto set = std::make_unique<LookupTableSet>();
    // The set is filled before it is appended, and it is appended even when no table was built.
    PopulateLookupTableSet(root, *set, filePath);
    GetLookupTableSets().push_back(std::move(set));
    ConsolePrintfColored(ConsoleColors::PROGRESS, LOADED_SET_MESSAGE, filePath.c_str());
}

BaseLookupTable* FindLookupTable(const std::string& name)
{
    std::vector<std::unique_ptr<LookupTableSet>>& sets = GetLookupTableSets();
    HashedCaseInsensitiveString key(name);
    // The newest set is searched first, so a table in a later file hides one of the same name in
    // an earlier file; the result is null when no set has it.
    for (auto set = sets.rbegin(); set != sets.rend(); ++set) {
        auto found = (*set)->find(key);
        if (found != (*set)->end()) {
            return found->second.get();
        }
    }
    return nullptr;
}

// The members of LookupTable and LookupTableCondition are defined in this file, so each pair must
// be instantiated here to be usable elsewhere.
#define VORN_INSTANTIATE_LOOKUP_TABLE(K, V)                                                                            \
    template struct LookupTableCondition<K, V>;                                                                        \
    template class LookupTable<K, V>;
// Instantiates all sixteen value types of the OUTPUT_TYPES rows for one key type.
#define VORN_INSTANTIATE_LOOKUP_TABLES_OF_KEY(K)                                                                       \
    VORN_INSTANTIATE_LOOKUP_TABLE(K, int)                                                                              \
    VORN_INSTANTIATE_LOOKUP_TABLE(K, float)                                                                            \
    VORN_INSTANTIATE_LOOKUP_TABLE(K, std::string)                                                                      \
    VORN_INSTANTIATE_LOOKUP_TABLE(K, bool)                                                                             \
    VORN_INSTANTIATE_LOOKUP_TABLE(K, Vector2)                                                                          \
    VORN_INSTANTIATE_LOOKUP_TABLE(K, Rgba)                                                                             \
    VORN_INSTANTIATE_LOOKUP_TABLE(K, Texture*)                                                                         \
    VORN_INSTANTIATE_LOOKUP_TABLE(K, HorizontalAlignment)                                                              \
    VORN_INSTANTIATE_LOOKUP_TABLE(K, VerticalAlignment)                                                                \
    VORN_INSTANTIATE_LOOKUP_TABLE(K, Alignment2D)                                                                      \
    VORN_INSTANTIATE_LOOKUP_TABLE(K, UIDockingStyle)                                                                   \
    VORN_INSTANTIATE_LOOKUP_TABLE(K, UIAnchoringType)                                                                  \
    VORN_INSTANTIATE_LOOKUP_TABLE(K, UIChildResizeBehavior)                                                            \
    VORN_INSTANTIATE_LOOKUP_TABLE(K, BlendFactor)                                                                      \
    VORN_INSTANTIATE_LOOKUP_TABLE(K, UILayoutAlgorithm)                                                                \
    VORN_INSTANTIATE_LOOKUP_TABLE(K, TextDrawMode)

// The 48 table classes, each with its rows.
VORN_INSTANTIATE_LOOKUP_TABLES_OF_KEY(int)
VORN_INSTANTIATE_LOOKUP_TABLES_OF_KEY(float)
VORN_INSTANTIATE_LOOKUP_TABLES_OF_KEY(std::string)
