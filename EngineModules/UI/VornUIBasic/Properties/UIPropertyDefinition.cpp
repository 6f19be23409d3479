/*
 * Keeps the program-wide registry of UI property definitions, keyed by the case-insensitive hash
 * of each name, and converts text into typed property values. A table indexed by type code gives
 * each type its text conversion and its way of registering a class default. Both
 * RegisterWidgetPropertyFromRow and SetWidgetPropertyFromString dispatch through that table.
 * Definitions are looked up and added through the current UI context's registry, so a context must
 * be current when these run.
 */
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Math/AABB2.h"
#include "Core/Math/IntVector2.h"
#include "Core/Media/FontDescriptor.h"
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Renderer/Texture.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/DataSources/DataSource.h"
#include "UI/VornUIBasic/Properties/PropertyLineSet.h"
#include "UI/VornUIBasic/Properties/UIValueFromText.h"
#include "UI/VornUIBasic/Properties/VornUIBasicObjectInterface.h"

#include <memory>

// Declared only so the table below can name pointers to these types.
class TableHeader;
class VornUIBasicWidgetDefinition;

namespace {

constexpr const char* UNKNOWN_PROPERTY_MESSAGE = "Unable to find property named %s\n";
constexpr const char* NO_TEXT_FORM_MESSAGE = "Implicit conversion of property %s not yet supported\n";

// What a type code does with text: stores the converted value, and registers a default given as text.
struct PropertyTypeConversion
{
    // Null for the types without a text form.
    void (*storeFromText)(const std::string& name, const std::string& text, NamedProperties& target);
    // Turns the row's default text into the type's value, or ignores it for types without a text
    // form, and registers the value into the record.
    void (*registerFromRow)(const UIPropertyRow& row, const std::string& defaultText, WidgetClassDefaults& record);
};

template <typename T> void StoreFromText(const std::string& name, const std::string& text, NamedProperties& target)
{
    // The name is stored as the caller spelled it, with the value converted to the type this table
    // entry was made for.
    target.Set<T>(name, UIValueFromText<T>(text));
}

template <typename T> void RegisterRow(const UIPropertyRow& row, const T& value, WidgetClassDefaults& record)
{
    RegisterWidgetProperty<T>(row.name, row.description, row.category, record, value, row.typeCode, row.actionFlags,
                              row.callbackFlags);
}

template <typename T>
void RegisterFromText(const UIPropertyRow& row, const std::string& defaultText, WidgetClassDefaults& record)
{
    RegisterRow<T>(row, UIValueFromText<T>(defaultText), record);
}

// The types without a text form default to null.
template <typename T> void RegisterNull(const UIPropertyRow& row, const std::string&, WidgetClassDefaults& record)
{
    RegisterRow<T>(row, T{}, record);
}

template <typename T> constexpr PropertyTypeConversion WITH_TEXT_FORM = {&StoreFromText<T>, &RegisterFromText<T>};
// Types with no text form leave storeFromText null, which SetWidgetPropertyFromString checks
// before calling.
template <typename T> constexpr PropertyTypeConversion WITHOUT_TEXT_FORM = {nullptr, &RegisterNull<T>};

// Indexed by UIPropertyType.
constexpr PropertyTypeConversion PROPERTY_TYPE_CONVERSIONS[NUM_UI_PROPERTY_TYPES] = {
    WITH_TEXT_FORM<UIWidgetType>,
    WITH_TEXT_FORM<int>, // a widget handle
    WITH_TEXT_FORM<UIState>,
    WITH_TEXT_FORM<std::string>,
    WITH_TEXT_FORM<bool>,
    WITH_TEXT_FORM<int>,
    WITH_TEXT_FORM<float>,
    WITH_TEXT_FORM<double>,
    WITH_TEXT_FORM<Vector2>,
    WITH_TEXT_FORM<IntVector2>,
    WITH_TEXT_FORM<LibMatrix::tmat4<float>>,
    WITHOUT_TEXT_FORM<AABB2>,
    WITH_TEXT_FORM<Rgba>,
    WITH_TEXT_FORM<RgbaInterval>,
    WITH_TEXT_FORM<UIDockingStyle>,
    WITH_TEXT_FORM<UIAnchoringType>,
    WITH_TEXT_FORM<UIChildResizeBehavior>,
    WITH_TEXT_FORM<Texture*>,
    WITH_TEXT_FORM<BlendFactor>,
    WITH_TEXT_FORM<int>, // a sound handle
    WITH_TEXT_FORM<HorizontalAlignment>,
    WITH_TEXT_FORM<VerticalAlignment>,
    WITH_TEXT_FORM<Alignment2D>,
    WITHOUT_TEXT_FORM<FontDescriptor*>,
    WITH_TEXT_FORM<VornExpression>,
    WITHOUT_TEXT_FORM<VornUIBasicWidgetDefinition*>,
    WITHOUT_TEXT_FORM<TableHeader*>,
    WITHOUT_TEXT_FORM<DataSource*>,
    WITHOUT_TEXT_FORM<PropertyLineSet*>,
    WITH_TEXT_FORM<UILayoutAlgorithm>,
    WITHOUT_TEXT_FORM<VornUIBasicObjectInterface*>,
    WITH_TEXT_FORM<TextDrawMode>};

const PropertyTypeConversion* FindConversion(UIPropertyType typeCode)
{
    int index = static_cast<int>(typeCode);
    // Out-of-range codes, negative or at or past NUM_UI_PROPERTY_TYPES, give null; a code equal to
    // NUM_UI_PROPERTY_TYPES finds nothing rather than reading past the table.
    return index >= 0 && index < NUM_UI_PROPERTY_TYPES ? &PROPERTY_TYPE_CONVERSIONS[index] : nullptr;
}

} // namespace

const UIPropertyRegistry& GetUIPropertyRegistry()
{
    return UIContext::Get().GetPropertyRegistry();
}

const UIPropertyDefinitionBase* FindUIPropertyDefinition(unsigned nameHash)
{
    const UIPropertyRegistry& registry = GetUIPropertyRegistry();
    // Uses find rather than operator[], so looking up an unknown hash adds no empty entry to the
    // registry.
    auto found = registry.find(nameHash);
    return found == registry.end() ? nullptr : found->second.get();
}

void RegisterUIPropertyDefinition(const std::string& name, const std::string& description, const std::string& category,
                                  UIPropertyType typeCode, uint32_t actionFlags, uint32_t callbackFlags,
                                  const std::string& typeName, const std::string& defaultValueText)
{
    // The first registration of a name is the one the whole program sees.
    std::unique_ptr<UIPropertyDefinitionBase>& definition =
        UIContext::Get().GetPropertyRegistry()[HashedCaseInsensitiveString::CalculateHash(name)];
    // operator[] above has made an empty slot for a new name. An existing definition is kept
    // untouched, even if this call gives a different type or default. Names that differ only in
    // case share one slot.
    if (definition) {
        return;
    }
    definition = std::make_unique<UIPropertyDefinitionBase>();
    definition->category = category;
    definition->name = name;
    definition->description = description;
    definition->typeCode = typeCode;
    definition->actionFlags = actionFlags;
    definition->callbackFlags = callbackFlags;
    definition->typeName = typeName;
    definition->defaultValueText = defaultValueText;
}

template <> std::string GetDefinitionDefaultText<RgbaInterval>(const RgbaInterval& value, std::string& typeName)
{
    std::string minText;
    std::string maxText;
    // Called only to fill typeName; the value text it writes is overwritten by the next call.
    GetTypeNameAndValueString<RgbaInterval>(value, &typeName, minText);
    GetTypeNameAndValueString<Rgba>(value.min, nullptr, minText);
    GetTypeNameAndValueString<Rgba>(value.max, nullptr, maxText);
    return Stringf("(%s)~(%s)", minText.c_str(), maxText.c_str());
}

void RegisterWidgetProperty(const std::string& name, const std::string& description, const std::string& category,
                            WidgetClassDefaults& record, const char* defaultValue, UIPropertyType typeCode,
                            uint32_t actionFlags, uint32_t callbackFlags)
{
    // The text goes in as a std::string value under the caller's typeCode; the type code is not
    // forced to the string type.
    RegisterWidgetProperty<std::string>(name, description, category, record, std::string(defaultValue), typeCode,
                                        actionFlags, callbackFlags);
}

void RegisterWidgetPropertyFromRow(const UIPropertyRow& row, const std::string& className, WidgetClassDefaults& record)
{
    const PropertyTypeConversion* conversion = FindConversion(row.typeCode);
    if (conversion) {
        // A row with no default text takes the class name as its default text. An unknown type
        // code registers nothing and reports nothing.
        conversion->registerFromRow(row, row.defaultText ? std::string(row.defaultText) : className, record);
    }
}

bool SetWidgetPropertyFromString(const std::string& name, const std::string& text, NamedProperties& target)
{
    const UIPropertyDefinitionBase* definition =
        FindUIPropertyDefinition(HashedCaseInsensitiveString::CalculateHash(name));
    // Names are matched by case-insensitive hash, so "Width" finds a definition registered as
    // "width". An unknown name prints in red and returns false without touching target.
    if (!definition) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, UNKNOWN_PROPERTY_MESSAGE, name.c_str());
        return false;
    }
    const PropertyTypeConversion* conversion = FindConversion(definition->typeCode);
    // Types without a text form, such as PropertyLineSet*, fail here with false and an uncoloured
    // message; target is left as it was.
    if (!conversion || !conversion->storeFromText) {
        ConsolePrintf(NO_TEXT_FORM_MESSAGE, name.c_str());
        return false;
    }
    conversion->storeFromText(name, text, target);
    return true;
}
