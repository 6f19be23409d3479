/*
 * Builds the run-time property editor's lines and turns a committed field text into a property
 * change. Each line is a group widget in a category rollup that holds a name label and an edit
 * field, and it has its own event. When the field commits a text, OnValueEntered first shows the
 * text. It then converts the text by the property's name, lets the typed IsAcceptable refuse it,
 * and fires "SetPropertyOnWidgetBeingEditedEvent" with the converted properties.
 * CreateEditableProperty picks the typed editor from the definition's type code and stores it in
 * the registry; the constructor of EditableProperty builds the line, so its widgets exist before
 * UpdateFromWidget or ShowLine is called.
 */
#include "UI/VornUIBasic/Editors/EditableProperty.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Text/StringUtilities.h"
#include "Renderer/Texture.h"
#include "UI/VornUIBasic/Containers/GroupWidget.h"
#include "UI/VornUIBasic/Containers/RollupWidget.h"
#include "UI/VornUIBasic/Controls/EditLineWidget.h"
#include "UI/VornUIBasic/Editors/EditablePropertyRegistry.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"

namespace {

// Filled with the line's UI handle, so a line with handle 42 gets "EditableProperty42ChangedEvent"
// and no two live lines share an event.
constexpr const char* LINE_EVENT_FORMAT = "EditableProperty%dChangedEvent";
// Arguments in order: the refused text, then the property's name.
constexpr const char* REFUSED_TEXT_MESSAGE = "ERROR: \"%s\" is no value of property %s; nothing is set\n";
// Arguments in order: widget name, property name, the type the class keeps, the type the
// definition gives.
constexpr const char* KEPT_AS_ANOTHER_TYPE_MESSAGE =
    "WARNING: widget %s keeps property %s as a %s, not as its definition's %s; its line stays hidden\n";
// Only its first character is passed to SplitString.
constexpr const char* MATRIX_PART_SEPARATOR = "|";
// A 4x4 matrix: a text must split into at least this many parts.
constexpr size_t MATRIX_PART_COUNT = 16;

constexpr Rgba LINE_NAME_COLOR{255, 128, 0, 255};
constexpr Rgba FIELD_BACKGROUND_COLOR{0, 0, 60, 220};
constexpr Rgba FIELD_TEXT_COLOR{255, 255, 0, 255};
constexpr float LINE_HEIGHT = 12.0f;
constexpr float LINE_FONT_HEIGHT = 11.0f;
constexpr float NAME_WIDTH = 150.0f;
constexpr float FIELD_WIDTH = 100.0f;
// The name and 70 units of field: what the 250-unit dialog shows beside its scrollbar's strip.
constexpr float LINE_MIN_WIDTH = 220.0f;

// Every property set in this file goes through this call, always with the second argument false.
void SetOnWidget(BaseWidget& widget, NamedProperties& properties)
{
    widget.SetProperties(properties, false);
}

// The editor builds its line inside its constructor, so the returned object already has its
// widgets and event.
template <typename T>
std::unique_ptr<BaseEditableProperty> MakeEditor(const UIPropertyDefinitionBase& definition, RollupWidget& groupRollup)
{
    return std::make_unique<EditableProperty<T>>(definition, groupRollup);
}

using EditorMaker = std::unique_ptr<BaseEditableProperty> (*)(const UIPropertyDefinitionBase&, RollupWidget&);

// The editor of each type code; null where the type has none.
EditorMaker FindEditorMaker(UIPropertyType typeCode)
{
    // Several codes can share one value type; any code not listed yields null, and
    // CreateEditableProperty then makes no line.
    switch (typeCode) {
    case PROPERTY_TYPE_STRING:
        return &MakeEditor<std::string>;
    case PROPERTY_TYPE_BOOL:
        return &MakeEditor<bool>;
    // Sound handles are read and shown as plain ints.
    case PROPERTY_TYPE_INT:
    case PROPERTY_TYPE_SOUND_HANDLE:
        return &MakeEditor<int>;
    case PROPERTY_TYPE_FLOAT:
        return &MakeEditor<float>;
    case PROPERTY_TYPE_DOUBLE:
        return &MakeEditor<double>;
    case PROPERTY_TYPE_VECTOR2:
        return &MakeEditor<Vector2>;
    case PROPERTY_TYPE_INT_VECTOR2:
        return &MakeEditor<IntVector2>;
    case PROPERTY_TYPE_MATRIX4:
        return &MakeEditor<LibMatrix::tmat4<float>>;
    case PROPERTY_TYPE_AABB2:
        return &MakeEditor<AABB2>;
    case PROPERTY_TYPE_RGBA:
        return &MakeEditor<Rgba>;
    case PROPERTY_TYPE_RGBA_INTERVAL:
        return &MakeEditor<RgbaInterval>;
    case PROPERTY_TYPE_DOCKING_STYLE:
        return &MakeEditor<UIDockingStyle>;
    case PROPERTY_TYPE_ANCHORING_TYPE:
        return &MakeEditor<UIAnchoringType>;
    case PROPERTY_TYPE_CHILD_RESIZE_BEHAVIOR:
        return &MakeEditor<UIChildResizeBehavior>;
    case PROPERTY_TYPE_TEXTURE:
        return &MakeEditor<Texture*>;
    case PROPERTY_TYPE_BLEND_FACTOR:
        return &MakeEditor<BlendFactor>;
    case PROPERTY_TYPE_HORIZONTAL_ALIGNMENT:
        return &MakeEditor<HorizontalAlignment>;
    case PROPERTY_TYPE_VERTICAL_ALIGNMENT:
        return &MakeEditor<VerticalAlignment>;
    case PROPERTY_TYPE_ALIGNMENT2D:
        return &MakeEditor<Alignment2D>;
    case PROPERTY_TYPE_WIDGET_DEFINITION:
        return &MakeEditor<VornUIBasicWidgetDefinition*>;
    case PROPERTY_TYPE_LAYOUT_ALGORITHM:
        return &MakeEditor<UILayoutAlgorithm>;
    case PROPERTY_TYPE_TEXT_DRAW_MODE:
        return &MakeEditor<TextDrawMode>;
    default:
        return nullptr;
    }
}

// The value is cast to int first, so this works for any enumeration whose converter signals an
// unknown name with -1.
template <typename T> bool IsMinusOne(const T& value)
{
    return static_cast<int>(value) == -1;
}

} // namespace

// ---- Shown texts ----

std::string GetEditableValueText(const std::string& value)
{
    // A string is shown verbatim, with no type name or quoting added.
    return value;
}

std::string GetEditableValueText(Texture* const& value)
{
    // A null texture shows as size 0x0, e.g. "Unknown texture name; size is 0x0".
    const IntVector2 size = value ? value->GetDimensions() : IntVector2(0, 0);
    return Stringf("Unknown texture name; size is %dx%d", size.x, size.y);
}

std::string GetEditableValueText(VornUIBasicWidgetDefinition* const& /*value*/)
{
    // A widget definition has no text shown; the field gets "?".
    return "?";
}

std::string GetEditableValueText(const AABB2& value)
{
    // Varargs promote floats anyway; the casts make the %g arguments explicitly double. A box from
    // (0,0) to (1.5,2) shows "(0,0),(1.5,2)".
    return Stringf("(%g,%g),(%g,%g)", static_cast<double>(value.minX), static_cast<double>(value.minY),
                   static_cast<double>(value.maxX), static_cast<double>(value.maxY));
}

// Each listed enumeration refuses exactly the -1 value; every other type keeps the header's
// default of false.
template <> bool IsUnlistedEnumerationValue<UIDockingStyle>(const UIDockingStyle& value)
{
    return IsMinusOne(value);
}
template <> bool IsUnlistedEnumerationValue<UIAnchoringType>(const UIAnchoringType& value)
{
    return IsMinusOne(value);
}
template <> bool IsUnlistedEnumerationValue<UIChildResizeBehavior>(const UIChildResizeBehavior& value)
{
    return IsMinusOne(value);
}
template <> bool IsUnlistedEnumerationValue<HorizontalAlignment>(const HorizontalAlignment& value)
{
    return IsMinusOne(value);
}
template <> bool IsUnlistedEnumerationValue<VerticalAlignment>(const VerticalAlignment& value)
{
    return IsMinusOne(value);
}
template <> bool IsUnlistedEnumerationValue<Alignment2D>(const Alignment2D& value)
{
    return IsMinusOne(value);
}

void ReportRefusedText(const UIPropertyDefinitionBase& definition, const std::string& text)
{
    ConsolePrintfColored(ConsoleColors::ERROR_RED, REFUSED_TEXT_MESSAGE, text.c_str(), definition.name.c_str());
}

// The converter fills the parts a short text lacks from the identity; the editor sets no such guess.
template <>
bool EditableProperty<LibMatrix::tmat4<float>>::IsAcceptable(const std::string& text,
                                                             const NamedProperties& /*converted*/) const
{
    // "1|0|0|1" splits into 4 parts, fewer than 16, so it is refused and OnValueEntered restores
    // the last shown value; nothing is fired.
    if (SplitString(text, MATRIX_PART_SEPARATOR[0], false).size() < MATRIX_PART_COUNT) {
        ReportRefusedText(GetDefinition(), text);
        return false;
    }
    return true;
}

// ---- The line ----

BaseEditableProperty::BaseEditableProperty(const UIPropertyDefinitionBase& definition, RollupWidget& groupRollup)
    : m_definition(definition), m_groupRollup(&groupRollup),
      m_nameHash(HashedCaseInsensitiveString::CalculateHash(definition.name))
{}

BaseEditableProperty::~BaseEditableProperty() = default;

void BaseEditableProperty::CreateEditorLine()
{
    const std::string& name = m_definition.name;
    RollupWidget& rollup = *m_groupRollup;
    // Widget names derive from the property name, e.g. "SizePropertyEditorGroup" for a property
    // named "Size".
    auto* line = new GroupWidget(name + "PropertyEditorGroup", *FindWidgetClassDefaults("GroupWidget"), &rollup,
                                 UI_WIDGET_TYPE_GROUP);
    // The group is added to the rollup, then given its properties, then initialized; properties
    // set before InitializeDynamicChild are in place when it initializes.
    rollup.TakeAsPart(*line);
    rollup.AddDynamicChild(line);
    NamedProperties lineProperties;
    lineProperties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_TOP);
    lineProperties.Set<UIChildResizeBehavior>("ChildResizeBehavior", CHILD_RESIZE_GROW_AND_SHRINK);
    lineProperties.Set<Vector2>("Size", Vector2(FIELD_WIDTH, LINE_HEIGHT));
    // A line grown to its widest child alone would leave the field no room beside the name, and the field
    // would then cover the name: the line is wide enough for both, within the dialog's view.
    lineProperties.Set<Vector2>("MinSize", Vector2(LINE_MIN_WIDTH, LINE_HEIGHT));
    // Lines start hidden; ShowLine is what makes one visible.
    lineProperties.Set<bool>("AbleToBeVisible", false);
    SetOnWidget(*line, lineProperties);
    rollup.InitializeDynamicChild(line);
    m_line = line;

    auto* label = new LabelWidget(name + "PropertyLabel", line);
    line->TakeAsPart(*label);
    line->AddDynamicChild(label);
    NamedProperties labelProperties;
    labelProperties.Set<Rgba>("FontColor", LINE_NAME_COLOR);
    labelProperties.Set<Vector2>("Size", Vector2(NAME_WIDTH, LINE_HEIGHT));
    labelProperties.Set<float>("FontHeight", LINE_FONT_HEIGHT);
    labelProperties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_LEFT);
    labelProperties.Set<std::string>("Label", name);
    labelProperties.Set<bool>("Shadowed", false);
    SetOnWidget(*label, labelProperties);
    m_label = label;

    // The event name needs the line's handle, so it can only be made after the line exists, and it
    // must exist before the field is told which event to fire.
    m_eventName = Stringf(LINE_EVENT_FORMAT, line->GetHandle());
    // This object is the event's recipient; each line therefore receives only its own field's
    // commits.
    RegisterEvent(m_eventName, this, &BaseEditableProperty::OnValueEntered, "");

    auto* field = new EditLineWidget(name + "PropertyValue", line);
    line->TakeAsPart(*field);
    line->AddDynamicChild(field);
    NamedProperties fieldProperties;
    fieldProperties.Set<Rgba>("BaseColor", FIELD_BACKGROUND_COLOR);
    fieldProperties.Set<Rgba>("FontColor", FIELD_TEXT_COLOR);
    fieldProperties.Set<Vector2>("Size", Vector2(FIELD_WIDTH, LINE_HEIGHT));
    fieldProperties.Set<float>("FontHeight", LINE_FONT_HEIGHT);
    fieldProperties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_FILL);
    fieldProperties.Set<bool>("Shadowed", false);
    // On activation the field fires the line's event.
    fieldProperties.Set<std::string>("OnActivationEventName", m_eventName);
    fieldProperties.Set<unsigned>("OnActivationEventNameProperty", m_nameHash);
    SetOnWidget(*field, fieldProperties);
    m_valueEditLine = field;

    line->SyncChildState(label);
}

// The field's "Label" is its shown text; this replaces it without reading the widget.
void BaseEditableProperty::ShowValueText(const std::string& text)
{
    NamedProperties properties;
    properties.Set<std::string>("Label", text);
    SetOnWidget(*m_valueEditLine, properties);
}

void BaseEditableProperty::ReportKeptAsAnotherType(const BaseWidget& widget) const
{
    // "?" is printed when the class defaults hold nothing under the name's hash.
    std::string keptType = "?";
    if (const TypedPropertyBase* kept = widget.GetClassDefaults().defaults.FindByHash(m_nameHash)) {
        keptType = kept->GetTypeName();
    }
    ConsolePrintfColored(ConsoleColors::WARNING, KEPT_AS_ANOTHER_TYPE_MESSAGE, widget.GetName().c_str(),
                         m_definition.name.c_str(), keptType.c_str(), m_definition.typeName.c_str());
}

// Steps: show the text, convert it, let the typed check refuse it, then fire. A text that fails
// conversion stays in the field and nothing is fired.
void BaseEditableProperty::OnValueEntered(NamedProperties& args)
{
    std::string text;
    // Args without a string under this name are ignored and the field keeps its text.
    if (args.Get("OnActivationEventNameProperty", text) != PROPERTY_FETCH_OK) {
        return;
    }
    ShowValueText(text);
    NamedProperties converted;
    // The converted value lands in `converted` under the property's name; the widget is not
    // touched here.
    if (!SetWidgetPropertyFromString(m_definition.name, text, converted)) {
        return;
    }
    if (!IsAcceptable(text, converted)) {
        // Only a refused text is replaced by the last value read.
        ShowLastValue();
        return;
    }
    // The converted properties are handed on as they are; the receiver is what sets them on the
    // widget.
    VornEventSystem::GetInstance().FireEvent("SetPropertyOnWidgetBeingEditedEvent", converted);
}

void BaseEditableProperty::HideLine()
{
    // The own "AbleToBeVisible" flag is kept in step with the Hide and Show calls.
    m_line->GetPropertyStore().GetOwnProperties().Set<bool>("AbleToBeVisible", false);
    m_line->Hide();
}

void BaseEditableProperty::ShowLine()
{
    m_line->GetPropertyStore().GetOwnProperties().Set<bool>("AbleToBeVisible", true);
    m_line->Show();
}

// ---- The registry's lines ----

BaseEditableProperty* CreateEditableProperty(const UIPropertyDefinitionBase& definition, RollupWidget& groupRollup)
{
    // No editor for the type code: nothing is made and the registry is left unchanged.
    EditorMaker maker = FindEditorMaker(definition.typeCode);
    if (!maker) {
        return nullptr;
    }
    // Hashed the same way as in the base constructor, so the registry key equals the editor's
    // GetNameHash.
    const unsigned nameHash = HashedCaseInsensitiveString::CalculateHash(definition.name);
    // An earlier editor under the same hash is destroyed and replaced. The returned pointer stays
    // valid until that happens again or the registry is cleared.
    return &GetEditablePropertyRegistry().Add(nameHash, maker(definition, groupRollup));
}

void HideAllEditableProperties()
{
    // The map iterates in ascending hash order.
    for (const auto& [nameHash, property] : GetEditablePropertyRegistry().GetEntries()) {
        property->HideLine();
    }
}
