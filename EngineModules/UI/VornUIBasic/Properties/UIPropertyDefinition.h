#pragma once
// The widget property vocabulary: one definition per property name for the whole program, saying what type
// its values have, what applying it does and what its first-registered default was. Class-defaults
// builders register the properties of their classes (RegisterWidgetProperty); the first registration of a
// name makes its definition, later ones only store their class's default. Names are keyed by their
// case-insensitive hash.
//
// The builders run from the ordered registration table (UIClassDefaultsRegistration.h) while the UI's
// context is made, so the definitions are there before anything reads them, and go with the context.
#include "Core/Properties/NamedProperties.h"
#include "UI/VornUIBasic/Properties/WidgetClassDefaults.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// The value type of a property: which TypedProperty holds its values.
enum UIPropertyType : int32_t
{
    PROPERTY_TYPE_WIDGET_TYPE = 0,
    PROPERTY_TYPE_WIDGET_HANDLE = 1,
    PROPERTY_TYPE_STATE = 2,
    PROPERTY_TYPE_STRING = 3,
    PROPERTY_TYPE_BOOL = 4,
    PROPERTY_TYPE_INT = 5,
    PROPERTY_TYPE_FLOAT = 6,
    PROPERTY_TYPE_DOUBLE = 7,
    PROPERTY_TYPE_VECTOR2 = 8,
    PROPERTY_TYPE_INT_VECTOR2 = 9,
    PROPERTY_TYPE_MATRIX4 = 10,
    PROPERTY_TYPE_AABB2 = 11,
    PROPERTY_TYPE_RGBA = 12,
    PROPERTY_TYPE_RGBA_INTERVAL = 13,
    PROPERTY_TYPE_DOCKING_STYLE = 14,
    PROPERTY_TYPE_ANCHORING_TYPE = 15,
    PROPERTY_TYPE_CHILD_RESIZE_BEHAVIOR = 16,
    PROPERTY_TYPE_TEXTURE = 17,
    PROPERTY_TYPE_BLEND_FACTOR = 18,
    PROPERTY_TYPE_SOUND_HANDLE = 19,
    PROPERTY_TYPE_HORIZONTAL_ALIGNMENT = 20,
    PROPERTY_TYPE_VERTICAL_ALIGNMENT = 21,
    PROPERTY_TYPE_ALIGNMENT2D = 22,
    PROPERTY_TYPE_FONT = 23,
    PROPERTY_TYPE_EXPRESSION = 24,
    PROPERTY_TYPE_WIDGET_DEFINITION = 25,
    PROPERTY_TYPE_TABLE_HEADER = 26,
    PROPERTY_TYPE_DATA_SOURCE = 27,
    PROPERTY_TYPE_PROPERTIES = 28,
    PROPERTY_TYPE_LAYOUT_ALGORITHM = 29,
    PROPERTY_TYPE_OBJECT_INTERFACE = 30,
    PROPERTY_TYPE_TEXT_DRAW_MODE = 31
};
constexpr int NUM_UI_PROPERTY_TYPES = 32;

// actionFlags: what applying the property does.
constexpr uint32_t PROPERTY_NOT_CONSUMED = 0x1;
constexpr uint32_t PROPERTY_NOT_STORED = 0x2;
constexpr uint32_t PROPERTY_EVENT_TO_FIRE = 0x4;
constexpr uint32_t PROPERTY_EVENT_PROPERTY = 0x8;
constexpr uint32_t PROPERTY_AFFECTS_LAYOUT = 0x10;
constexpr uint32_t PROPERTY_AFFECTS_FONT = 0x20;
constexpr uint32_t PROPERTY_AFFECTS_SIZE = 0x40;
constexpr uint32_t PROPERTY_ALLOWS_NAME_EXTENSION = 0x80;
constexpr uint32_t SET_ENABLED = 0x100;
constexpr uint32_t SET_VISIBILITY = 0x200;
constexpr uint32_t SET_PAUSED = 0x400;
constexpr uint32_t SET_STATE = 0x800;
constexpr uint32_t SET_STYLE_OR_DEFINITION = 0x1000;
constexpr uint32_t FIRE_EVENT = 0x2000;
constexpr uint32_t PROPERTY_OVERLAY = 0x8000;
constexpr uint32_t PROPERTY_EFFECT = 0x10000;
constexpr uint32_t PROPERTY_ANIMATION = 0x20000;
constexpr uint32_t PROPERTY_TEXTURE = 0x40000;
constexpr uint32_t PROPERTY_STOP = 0x80000;
constexpr uint32_t PROPERTY_TIME_SCALE = 0x100000;
constexpr uint32_t PROPERTY_SOUND = 0x200000;
constexpr uint32_t PROPERTY_SOUND_BANK = 0x400000;
constexpr uint32_t PROPERTY_ANIM2D = 0x800000;

// callbackFlags: which typed callback receives the value, and qualifiers. The per-state selectors also
// stand in the actionFlags of the per-state effect properties, where they share bits with
// PROPERTY_SOUND_BANK and PROPERTY_ANIM2D (ShowEffect is 0x410002): readers look at the bits together
// with the property's other bits.
constexpr uint32_t CALLBACK_BOOL = 0x1;
constexpr uint32_t CALLBACK_INT = 0x2;
constexpr uint32_t CALLBACK_FLOAT = 0x4;
constexpr uint32_t CALLBACK_PARAMETRIC = 0x8;
constexpr uint32_t CALLBACK_STRING = 0x10;
constexpr uint32_t CALLBACK_VECTOR = 0x20;
constexpr uint32_t CALLBACK_RGBA = 0x40;
constexpr uint32_t CALLBACK_RGBA_INTERVAL = 0x80;
constexpr uint32_t CALLBACK_TEXTURE = 0x100;
constexpr uint32_t CALLBACK_DOCKING_STYLE = 0x200;
constexpr uint32_t CALLBACK_EXPRESSION = 0x400;
constexpr uint32_t CALLBACK_PROPERTY_LINE_SET = 0x800;
constexpr uint32_t CALLBACK_DATA_SOURCE = 0x1000;
constexpr uint32_t CALLBACK_TABLE_HEADER = 0x2000;
constexpr uint32_t CALLBACK_OBJECT_INTERFACE = 0x4000;
constexpr uint32_t CALLBACK_SUBSCRIBE = 0x8000;
constexpr uint32_t CALLBACK_UNSUBSCRIBE = 0x10000;
constexpr uint32_t CALLBACK_DEBUG_PRINT = 0x20000;
constexpr uint32_t CALLBACK_LOOPING = 0x40000;
constexpr uint32_t CALLBACK_STREAM = 0x80000;
constexpr uint32_t CALLBACK_STYLE = 0x100000;
constexpr uint32_t CALLBACK_WIDGET_DEFINITION = 0x200000;
constexpr uint32_t CALLBACK_STATE_SHOW = 0x400000;
constexpr uint32_t CALLBACK_STATE_ENABLE = 0x800000;
constexpr uint32_t CALLBACK_STATE_IDLE = 0x1000000;
constexpr uint32_t CALLBACK_STATE_GAIN_FOCUS = 0x2000000;
constexpr uint32_t CALLBACK_STATE_FOCUSED = 0x4000000;
constexpr uint32_t CALLBACK_STATE_LOSE_FOCUS = 0x8000000;
constexpr uint32_t CALLBACK_STATE_DISABLE = 0x10000000;
constexpr uint32_t CALLBACK_STATE_HIDE = 0x20000000;

// One property's definition; made by its first registration and kept while its context lives.
class UIPropertyDefinitionBase
{
public:
    virtual ~UIPropertyDefinitionBase() = default;

    // As passed to the first registration, letter case kept.
    std::string name;
    std::string description;
    // The group listings and the property editor show it under ("Core", "Drawing", ...).
    std::string category;
    UIPropertyType typeCode = PROPERTY_TYPE_INT;
    uint32_t actionFlags = 0;
    uint32_t callbackFlags = 0;
    std::string defaultValueText;
    std::string typeName;
};

// Definitions by name hash, in ascending hash order; the current context's (Context/UIContext.h).
using UIPropertyRegistry = std::map<unsigned, std::unique_ptr<UIPropertyDefinitionBase>>;
const UIPropertyRegistry& GetUIPropertyRegistry();

// The definition registered under the hash of a name; null when there is none.
const UIPropertyDefinitionBase* FindUIPropertyDefinition(unsigned nameHash);

// The registration every member of the family comes down to: makes the definition when the name has none
// (and keeps the first one otherwise). The caller stores the default.
void RegisterUIPropertyDefinition(const std::string& name, const std::string& description, const std::string& category,
                                  UIPropertyType typeCode, uint32_t actionFlags, uint32_t callbackFlags,
                                  const std::string& typeName, const std::string& defaultValueText);

// The definition's default text of a value: its value text, except for a colour range, which always shows
// both ends as "(%s)~(%s)".
template <typename T> std::string GetDefinitionDefaultText(const T& value, std::string& typeName)
{
    std::string valueText;
    GetTypeNameAndValueString<T>(value, &typeName, valueText);
    return valueText;
}
struct RgbaInterval;
template <> std::string GetDefinitionDefaultText<RgbaInterval>(const RgbaInterval& value, std::string& typeName);

// RegisterWidgetProperty: registers the name (first registration wins) and stores the default into the
// record's state-independent defaults, replacing any value of that name there. One member per value type;
// a C text is stored as std::string. The type code and flags are the member's own where it fixes them
// (the base table passes exactly those).
template <typename T>
void RegisterWidgetProperty(const std::string& name, const std::string& description, const std::string& category,
                            WidgetClassDefaults& record, const T& defaultValue, UIPropertyType typeCode,
                            uint32_t actionFlags, uint32_t callbackFlags)
{
    std::string typeName;
    std::string defaultText = GetDefinitionDefaultText<T>(defaultValue, typeName);
    RegisterUIPropertyDefinition(name, description, category, typeCode, actionFlags, callbackFlags, typeName,
                                 defaultText);
    record.defaults.Set<T>(name, defaultValue);
}
void RegisterWidgetProperty(const std::string& name, const std::string& description, const std::string& category,
                            WidgetClassDefaults& record, const char* defaultValue, UIPropertyType typeCode,
                            uint32_t actionFlags, uint32_t callbackFlags);

// One property of a class builder's table, its default written as text in the type's own form (converted
// as SetWidgetPropertyFromString converts); a null default text stands for the class name. Types without a
// text form take their null value.
struct UIPropertyRow
{
    const char* category;
    const char* name;
    UIPropertyType typeCode;
    const char* defaultText;
    uint32_t actionFlags;
    uint32_t callbackFlags;
    const char* description = "";
};
// RegisterWidgetProperty with the member of the row's type code.
void RegisterWidgetPropertyFromRow(const UIPropertyRow& row, const std::string& className, WidgetClassDefaults& record);

// Stores the text, converted to the registered type of the name, into the target under the name; a text
// that does not parse stores the parser's fallback. False, after a red line, for an unregistered name,
// and, after a plain line, for a type that has no text form (fonts, definitions, headers, data sources,
// line sets, object interfaces); the target is then unchanged.
bool SetWidgetPropertyFromString(const std::string& name, const std::string& text, NamedProperties& target);
