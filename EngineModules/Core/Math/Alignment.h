#pragma once
// How text and widgets are placed in a box, and what text does when it does not fit. Each enumeration has
// one keyword table: keywords are read without regard to case and written with the capitals shown.
// -1 marks a keyword that was not recognised.
#include "Core/Properties/TypedProperty.h"
#include "Core/Text/StringUtilities.h"

#include <cstddef>
#include <cstdint>
#include <string>

enum HorizontalAlignment : int32_t
{
    HALIGN_INVALID = -1,
    HALIGN_LEFT = 0,
    HALIGN_CENTER = 1,
    HALIGN_RIGHT = 2,
    HALIGN_UNALIGNED = 3
};

enum VerticalAlignment : int32_t
{
    VALIGN_INVALID = -1,
    VALIGN_TOP = 0,
    VALIGN_CENTER = 1,
    VALIGN_BOTTOM = 2,
    VALIGN_UNALIGNED = 3
};

// The smaller y is the top.
enum Alignment2D : int32_t
{
    ALIGN2D_INVALID = -1,
    ALIGN2D_TOP_LEFT = 0,
    ALIGN2D_TOP_CENTER = 1,
    ALIGN2D_TOP_RIGHT = 2,
    ALIGN2D_CENTER_RIGHT = 3,
    ALIGN2D_BOTTOM_RIGHT = 4,
    ALIGN2D_BOTTOM_CENTER = 5,
    ALIGN2D_BOTTOM_LEFT = 6,
    ALIGN2D_CENTER_LEFT = 7,
    ALIGN2D_CENTER = 8,
    ALIGN2D_UNALIGNED = 9
};

enum TextDrawMode : int32_t
{
    TEXT_DRAW_SHRINK = 0,
    TEXT_DRAW_CLIP = 1,
    TEXT_DRAW_OVERRUN = 2
};

template <typename Enum> struct EnumKeyword
{
    Enum value;
    const char* name;
};

// The value whose keyword equals the whole text without regard to ASCII case (nothing trimmed); the fallback
// for any other text.
template <typename Enum, size_t Count>
Enum FindKeywordValue(const EnumKeyword<Enum> (&table)[Count], const std::string& keyword, Enum fallback)
{
    for (const EnumKeyword<Enum>& entry : table) {
        if (CompareStringsCaseInsensitive(keyword, entry.name) == 0) {
            return entry.value;
        }
    }
    return fallback;
}

// The keyword of the value; outsideTable for a value the table lacks.
template <typename Enum, size_t Count>
const char* FindKeywordName(const EnumKeyword<Enum> (&table)[Count], Enum value, const char* outsideTable)
{
    for (const EnumKeyword<Enum>& entry : table) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return outsideTable;
}

inline constexpr EnumKeyword<HorizontalAlignment> HORIZONTAL_ALIGNMENT_KEYWORDS[] = {
    {HALIGN_LEFT, "Left"}, {HALIGN_CENTER, "Center"}, {HALIGN_RIGHT, "Right"}, {HALIGN_UNALIGNED, "Unaligned"}};

inline constexpr EnumKeyword<VerticalAlignment> VERTICAL_ALIGNMENT_KEYWORDS[] = {
    {VALIGN_TOP, "Top"}, {VALIGN_CENTER, "Center"}, {VALIGN_BOTTOM, "Bottom"}, {VALIGN_UNALIGNED, "Unaligned"}};

inline constexpr EnumKeyword<Alignment2D> ALIGNMENT_2D_KEYWORDS[] = {{ALIGN2D_TOP_LEFT, "TopLeft"},
                                                                     {ALIGN2D_TOP_CENTER, "TopCenter"},
                                                                     {ALIGN2D_TOP_RIGHT, "TopRight"},
                                                                     {ALIGN2D_CENTER_RIGHT, "CenterRight"},
                                                                     {ALIGN2D_BOTTOM_RIGHT, "BottomRight"},
                                                                     {ALIGN2D_BOTTOM_CENTER, "BottomCenter"},
                                                                     {ALIGN2D_BOTTOM_LEFT, "BottomLeft"},
                                                                     {ALIGN2D_CENTER_LEFT, "CenterLeft"},
                                                                     {ALIGN2D_CENTER, "Center"},
                                                                     {ALIGN2D_UNALIGNED, "Unaligned"}};

inline constexpr EnumKeyword<TextDrawMode> TEXT_DRAW_MODE_KEYWORDS[] = {
    {TEXT_DRAW_SHRINK, "Shrink"}, {TEXT_DRAW_CLIP, "Clip"}, {TEXT_DRAW_OVERRUN, "Overrun"}};

// Unrecognised keywords give -1.
HorizontalAlignment ParseHorizontalAlignment(const std::string& keyword);
VerticalAlignment ParseVerticalAlignment(const std::string& keyword);
Alignment2D ParseAlignment2D(const std::string& keyword);
// The user interface reads an unrecognised mode as Shrink.
TextDrawMode ParseTextDrawMode(const std::string& keyword);

// "INVALID" for -1 and "UNKNOWN" for any other value outside the table.
const char* GetHorizontalAlignmentName(HorizontalAlignment alignment);
const char* GetVerticalAlignmentName(VerticalAlignment alignment);
const char* GetAlignment2DName(Alignment2D alignment);
// "UNKNOWN" for every value outside the table, -1 included.
const char* GetTextDrawModeName(TextDrawMode mode);

template <>
void GetTypeNameAndValueString<HorizontalAlignment>(const HorizontalAlignment& value, std::string* typeName,
                                                    std::string& valueText);
template <>
void GetTypeNameAndValueString<VerticalAlignment>(const VerticalAlignment& value, std::string* typeName,
                                                  std::string& valueText);
template <>
void GetTypeNameAndValueString<Alignment2D>(const Alignment2D& value, std::string* typeName, std::string& valueText);
template <>
void GetTypeNameAndValueString<TextDrawMode>(const TextDrawMode& value, std::string* typeName, std::string& valueText);
