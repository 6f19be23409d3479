/*
 * Turns the alignment and text-draw-mode keywords into enum values and back, and gives each
 * enumeration its property type name and value text. Parsing and naming both scan the keyword
 * tables declared in the header. The GetTypeNameAndValueString specializations call the naming
 * functions, so a value outside a table prints as INVALID or UNKNOWN instead of failing.
 */
#include "Core/Math/Alignment.h"

namespace {

// These are the names returned for values that no keyword table lists.
constexpr const char* INVALID_NAME = "INVALID";
constexpr const char* UNKNOWN_NAME = "UNKNOWN";

template <typename Enum, size_t Count>
const char* FindAlignmentName(const EnumKeyword<Enum> (&table)[Count], Enum value)
{
    // -1 is the INVALID member of each alignment enumeration and is what its Parse function
    // returns for an unrecognised keyword, so a parse failure prints as INVALID. Any other value
    // outside the table, such as 10 for Alignment2D, prints as UNKNOWN.
    return FindKeywordName(table, value, static_cast<int32_t>(value) == -1 ? INVALID_NAME : UNKNOWN_NAME);
}

} // namespace

HorizontalAlignment ParseHorizontalAlignment(const std::string& keyword)
{
    return FindKeywordValue(HORIZONTAL_ALIGNMENT_KEYWORDS, keyword, HALIGN_INVALID);
}

VerticalAlignment ParseVerticalAlignment(const std::string& keyword)
{
    return FindKeywordValue(VERTICAL_ALIGNMENT_KEYWORDS, keyword, VALIGN_INVALID);
}

Alignment2D ParseAlignment2D(const std::string& keyword)
{
    return FindKeywordValue(ALIGNMENT_2D_KEYWORDS, keyword, ALIGN2D_INVALID);
}

TextDrawMode ParseTextDrawMode(const std::string& keyword)
{
    // TextDrawMode has no INVALID member, so unrecognised text falls back to Shrink, while "clip"
    // in any case gives TEXT_DRAW_CLIP.
    return FindKeywordValue(TEXT_DRAW_MODE_KEYWORDS, keyword, TEXT_DRAW_SHRINK);
}

const char* GetHorizontalAlignmentName(HorizontalAlignment alignment)
{
    return FindAlignmentName(HORIZONTAL_ALIGNMENT_KEYWORDS, alignment);
}

const char* GetVerticalAlignmentName(VerticalAlignment alignment)
{
    return FindAlignmentName(VERTICAL_ALIGNMENT_KEYWORDS, alignment);
}

const char* GetAlignment2DName(Alignment2D alignment)
{
    return FindAlignmentName(ALIGNMENT_2D_KEYWORDS, alignment);
}

const char* GetTextDrawModeName(TextDrawMode mode)
{
    // This skips FindAlignmentName because TextDrawMode has no -1 member that would need its own
    // name.
    return FindKeywordName(TEXT_DRAW_MODE_KEYWORDS, mode, UNKNOWN_NAME);
}

template <>
void GetTypeNameAndValueString<HorizontalAlignment>(const HorizontalAlignment& value, std::string* typeName,
                                                    std::string& valueText)
{
    SetTypeName(typeName, "HorizontalAlignment");
    valueText = GetHorizontalAlignmentName(value);
}

template <>
void GetTypeNameAndValueString<VerticalAlignment>(const VerticalAlignment& value, std::string* typeName,
                                                  std::string& valueText)
{
    SetTypeName(typeName, "VerticalAlignment");
    valueText = GetVerticalAlignmentName(value);
}

template <>
void GetTypeNameAndValueString<Alignment2D>(const Alignment2D& value, std::string* typeName, std::string& valueText)
{
    SetTypeName(typeName, "Alignment2D");
    valueText = GetAlignment2DName(value);
}

template <>
void GetTypeNameAndValueString<TextDrawMode>(const TextDrawMode& value, std::string* typeName, std::string& valueText)
{
    SetTypeName(typeName, "TextDrawMode");
    valueText = GetTextDrawModeName(value);
}
