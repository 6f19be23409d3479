/*
 * Implements the property line's shared base and its factory. The constructor reads the line's
 * attributes, then Initialize finishes the line: it sets the expression flag, appends the name
 * extension, looks up the bound data source and sets the period. CreatePropertyLineOfInputType
 * picks the key type from "InputType". CreatePropertyLine then picks the value type from the
 * type-name table and builds a UIPropertyLine<K, V>. The three ReadFixedValue readers build the
 * object a reference-valued line points at and hand it to the line's shared owner. Clones share
 * that owner, so the object lives as long as any copy of the line.
 */
#include "UI/VornUIBasic/Properties/PropertyLine.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Text/TextConversions.h"
#include "UI/VornUIBasic/DataSources/TableHeader.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr const char* BINDING_VALUE = "binding";
constexpr const char* LOOKUP_TABLE_VALUE = "LookupTable";
constexpr const char* SECONDS_PER_UPDATE_VALUE = "secondsPerUpdate";
constexpr const char* CONTROLLER_VALUE = "controller";
constexpr const char* VALUE_VALUE = "value";
constexpr const char* DEFAULT_VALUE_VALUE = "defaultValue";
constexpr const char* DEBUG_VALUE = "debug";
constexpr const char* NAME_VALUE = "name";
constexpr const char* TYPE_VALUE = "type";
constexpr const char* INPUT_TYPE_VALUE = "InputType";
constexpr const char* DEFAULT_INPUT_TYPE = "int";

constexpr const char* EXPRESSION_PROPERTY = "expression";
constexpr const char* PASS_AS_EXPRESSION_PROPERTY = "PassAsExpression";
constexpr const char* PASSED_EXPRESSION_PROPERTY = "Expression";
constexpr char NAME_EXTENSION_SEPARATOR = '^';

constexpr const char* INITIALIZE_DEBUG_LINE = "PropertyLineBase::Initialize -- Debugging PropertyLine %s=%s\n";
constexpr const char* UPDATE_DEBUG_LINE = "PropertyLine::UpdateAndSet -- Debugging PropertyLine %s=%s\n";
constexpr const char* MISSING_BINDING_HEADING =
    "ERROR with property line \"%s\" (binding=\"%s\", lookupTable=\"%s\"):\n";
constexpr const char* MISSING_BINDING_LINE = "  No such binding \"%s\" has been registered!\n";
constexpr const char* MISSING_TABLE_HEADING = "Error with property line \"%s\" (binding=\"%s\", lookupTable=\"%s\"):\n";
constexpr const char* MISSING_TABLE_LINE = "  No such lookup table \"%s\" has been registered!\n";
constexpr const char* NO_NAME_CAPTION = "Data error in XML";
constexpr const char* NO_NAME_MESSAGE = "Property had no name!";
constexpr const char* NO_TYPE_CAPTION = "PropertyLineBase::CreatePropertyLine";
constexpr const char* NO_TYPE_MESSAGE = "Unable to determine property type for %s";
constexpr const char* ILLEGAL_TYPE_MESSAGE = "Illegal Property type: %s";

// Returns the text found under the name, or the given default when there is none.
std::string ReadLineValue(const char* name, const XMLNode& element, const std::string& defaultValue)
{
    std::string text;
    GetXMLAttributeAsString(name, text, element, defaultValue);
    return text;
}

// One instantiation per row of PROPERTY_LINE_TYPES, so a plain function pointer can build a line
// of any value type for the key type K.
template <typename K, typename V> std::unique_ptr<PropertyLineBase> MakeLine(const XMLNode& element)
{
    return std::make_unique<UIPropertyLine<K, V>>(element);
}

template <typename K> struct PropertyLineType
{
    // Matched case-insensitively against the property's type name; the first matching row wins.
    const char* typeName;
    // Null for a type that makes no line.
    std::unique_ptr<PropertyLineBase> (*make)(const XMLNode& element);
};

// The type names, compared without regard to case in this order. A texture property carries the
// texture's name, so its lines are text lines.
template <typename K>
constexpr PropertyLineType<K> PROPERTY_LINE_TYPES[] = {{"int", &MakeLine<K, int>},
                                                       {"float", &MakeLine<K, float>},
                                                       {"double", &MakeLine<K, double>},
                                                       {"string", &MakeLine<K, std::string>},
                                                       {"bool", &MakeLine<K, bool>},
                                                       {"Vector2", &MakeLine<K, Vector2>},
                                                       {"Matrix4", &MakeLine<K, LibMatrix::tmat4<float>>},
                                                       {"Rgba", &MakeLine<K, Rgba>},
                                                       {"RgbaInterval", &MakeLine<K, RgbaInterval>},
                                                       {"Texture", &MakeLine<K, std::string>},
                                                       {"HorizontalAlignment", &MakeLine<K, HorizontalAlignment>},
                                                       {"VerticalAlignment", &MakeLine<K, VerticalAlignment>},
                                                       {"Alignment2D", &MakeLine<K, Alignment2D>},
                                                       {"DockingStyle", &MakeLine<K, UIDockingStyle>},
                                                       {"AnchoringType", &MakeLine<K, UIAnchoringType>},
                                                       {"ChildResizeBehavior", &MakeLine<K, UIChildResizeBehavior>},
                                                       {"BlendFactor", &MakeLine<K, BlendFactor>},
                                                       {"TableHeader", &MakeLine<K, TableHeader*>},
                                                       {"DataSource", &MakeLine<K, DataSource*>},
                                                       {"LayoutAlgorithm", &MakeLine<K, UILayoutAlgorithm>},
                                                       {"Sound", nullptr},
                                                       {"Properties", &MakeLine<K, PropertyLineSet*>},
                                                       {"ObjectInterface", &MakeLine<K, VornUIBasicObjectInterface*>},
                                                       {"Expression", &MakeLine<K, VornExpression>},
                                                       {"TextDrawMode", &MakeLine<K, TextDrawMode>}};

// Maps an "InputType" word to the factory instantiated for that key type, which is one of the
// three explicitly instantiated below.
struct InputTypeRow
{
    const char* word;
    std::unique_ptr<PropertyLineBase> (*create)(const XMLNode& element);
};

constexpr InputTypeRow INPUT_TYPES[] = {{"int", &PropertyLineBase::CreatePropertyLine<int>},
                                        {"float", &PropertyLineBase::CreatePropertyLine<float>},
                                        {"string", &PropertyLineBase::CreatePropertyLine<std::string>}};

// The registered type of the tag wins over the element's own "type".
std::string GetLineTypeName(const XMLNode& element, const std::string& tagName)
{
    // The element's own "type" is only a fallback. For example, <Size type="string"> gives Size's
    // registered type whenever Size is a registered property.
    std::string typeName = ReadLineValue(TYPE_VALUE, element, "");
    if (!tagName.empty()) {
        const UIPropertyDefinitionBase* definition =
            FindUIPropertyDefinition(HashedCaseInsensitiveString::CalculateHash(tagName));
        if (definition) {
            typeName = definition->typeName;
        }
    }
    return typeName;
}

} // namespace

PropertyLineBase::PropertyLineBase(const XMLNode& element)
{
    // The condition ("if") is read from the same element before the line's own attributes.
    VornConditionalStatement::PopulateFromXML(element);
    const char* tagName = element.GetName();
    m_propertyName = tagName ? tagName : "";
    m_binding = ReadLineValue(BINDING_VALUE, element, "");
    m_lookupTableName = ReadLineValue(LOOKUP_TABLE_VALUE, element, "");
    std::string secondsPerUpdate = ReadLineValue(SECONDS_PER_UPDATE_VALUE, element, "");
    // An absent or empty text leaves -1, which means not periodic. Text that atof cannot parse
    // gives 0, so the line becomes periodic with a zero period.
    m_secondsPerUpdate = secondsPerUpdate.empty() ? -1.0 : std::atof(secondsPerUpdate.c_str());
    m_controller = ReadLineValue(CONTROLLER_VALUE, element, "");
    m_valueText = ReadLineValue(VALUE_VALUE, element, "");
    // The second read falls back to the "value" text, so "defaultValue" wins when both are
    // present. For example, value="1" defaultValue="2" stores "2".
    m_valueText = ReadLineValue(DEFAULT_VALUE_VALUE, element, m_valueText);
    m_debug = ParseBool(ReadLineValue(DEBUG_VALUE, element, ""));
    // This tests only that the attribute exists, so controller="" still marks the line as having a
    // controller even though m_controller stays empty.
    m_hasController = element.GetAttribute(CONTROLLER_VALUE) != nullptr;
    // Runs last because Initialize uses the debug switch, the value text and the binding read
    // above.
    Initialize(ReadLineValue(NAME_VALUE, element, ""));
}

// Binding, table name and debug stay empty or false, so Initialize here only sets the expression
// flag and the name extension, and leaves the line non-periodic.
PropertyLineBase::PropertyLineBase(const std::string& name, const std::string& valueText,
                                   const std::string& nameExtension)
    : m_propertyName(name), m_valueText(valueText)
{
    Initialize(nameExtension);
}

// The controller and the value text are left empty. The bound data source pointer is copied, not
// duplicated, so every clone reads the same source.
PropertyLineBase::PropertyLineBase(const PropertyLineBase& source)
    : VornConditionalStatement(source), m_propertyName(source.m_propertyName),
      m_secondsPerUpdate(source.m_secondsPerUpdate), m_binding(source.m_binding),
      m_lookupTableName(source.m_lookupTableName), m_boundSource(source.m_boundSource),
      m_isPeriodic(source.m_isPeriodic), m_isExpressionValued(source.m_isExpressionValued),
      m_hasController(source.m_hasController), m_debug(source.m_debug)
{}

// The base line ignores the number; each UIPropertyLine overrides this.
void PropertyLineBase::SetValueFromFloat(float, NamedProperties&) const {}

void PropertyLineBase::Initialize(const std::string& nameExtension)
{
    if (m_debug) {
        ConsolePrintf(INITIALIZE_DEBUG_LINE, m_propertyName.c_str(), nameExtension.c_str());
    }
    // Computed on the bare name, before the extension is appended. Lines whose property is the
    // expression itself keep their brackets as literal text. For example, Label="Score [score]" is
    // expression-valued, but an "Expression" line holding "[a]" is not.
    m_isExpressionValued = CompareStringsCaseInsensitive(m_propertyName, EXPRESSION_PROPERTY) != 0 &&
                           CompareStringsCaseInsensitive(m_propertyName, PASS_AS_EXPRESSION_PROPERTY) != 0 &&
                           m_valueText.find('[') != std::string::npos;
    // The registered definition is looked up by the hash of the bare tag name.
    const UIPropertyDefinitionBase* definition =
        FindUIPropertyDefinition(HashedCaseInsensitiveString::CalculateHash(m_propertyName));
    if (definition && (definition->actionFlags & PROPERTY_ALLOWS_NAME_EXTENSION)) {
        // With name="Icon", a property that allows extensions becomes "Texture^Icon". An empty
        // extension still appends the separator, giving "Texture^".
        m_propertyName += NAME_EXTENSION_SEPARATOR + nameExtension;
    }
    if (!m_binding.empty()) {
        // A missing source is only reported. m_boundSource stays null, so updates fall back to the
        // expression or the fixed value.
        m_boundSource = FindDataSourceByName(m_binding);
        if (!m_boundSource) {
            ConsolePrintfColored(ConsoleColors::ERROR_RED, MISSING_BINDING_HEADING, m_propertyName.c_str(),
                                 m_binding.c_str(), m_lookupTableName.c_str());
            ConsolePrintfColored(ConsoleColors::ERROR_RED, MISSING_BINDING_LINE, m_binding.c_str());
        }
    }
    m_isPeriodic = m_secondsPerUpdate >= 0.0;
    // Checked after the extension is appended, on the final name.
    VORN_VALIDATE(!m_propertyName.empty(), NO_NAME_CAPTION, NO_NAME_MESSAGE);
}

void PropertyLineBase::ReportMissingLookupTable() const
{
    ConsolePrintfColored(ConsoleColors::ERROR_RED, MISSING_TABLE_HEADING, m_propertyName.c_str(), m_binding.c_str(),
                         m_lookupTableName.c_str());
    ConsolePrintfColored(ConsoleColors::ERROR_RED, MISSING_TABLE_LINE, m_lookupTableName.c_str());
}

void PropertyLineBase::PrintUpdateDebugLine() const
{
    ConsolePrintf(UPDATE_DEBUG_LINE, m_propertyName.c_str(), m_valueText.c_str());
}

bool PropertyLineBase::IsPassAsExpression() const
{
    // Exact, case-sensitive match against the full name, which includes any appended extension.
    return m_propertyName == PASS_AS_EXPRESSION_PROPERTY;
}

bool PropertyLineBase::GetPassedExpressionText(const VornExpression& context, std::string& text) const
{
    // Only a value text with exactly one "=" qualifies. "x=[a]+1" gives "x=" plus the resolved
    // "[a]+1"; "a=b=c" splits into three pieces and returns false.
    std::vector<std::string> pieces = SplitString(m_valueText, '=', false);
    if (pieces.size() != 2) {
        return false;
    }
    text = pieces[0] + "=" + ResolveExpressionText(pieces[1], context);
    return true;
}

template <typename K> std::unique_ptr<PropertyLineBase> PropertyLineBase::CreatePropertyLine(const XMLNode& element)
{
    const char* tag = element.GetName();
    // A tag with no name becomes empty. GetLineTypeName then skips the registry and uses "type"
    // alone.
    std::string tagName = tag ? tag : "";
    std::string propertyType = GetLineTypeName(element, tagName);
    // Neither a registered type nor a "type" attribute was found.
    VORN_VALIDATE(!propertyType.empty(), NO_TYPE_CAPTION, Stringf(NO_TYPE_MESSAGE, tagName.c_str()));
    for (const PropertyLineType<K>& row : PROPERTY_LINE_TYPES<K>) {
        if (CompareStringsCaseInsensitive(propertyType, row.typeName) == 0) {
            // A matched row with no maker ("Sound") yields null, which callers must accept.
            return row.make ? row.make(element) : nullptr;
        }
    }
    // No row matched the type name; the error carries that name.
    VORN_ERROR("", Stringf(ILLEGAL_TYPE_MESSAGE, propertyType.c_str()));
}

// The template's body lives only in this file, so these three key types are the only ones other
// files, and INPUT_TYPES, can call.
template std::unique_ptr<PropertyLineBase> PropertyLineBase::CreatePropertyLine<int>(const XMLNode& element);
template std::unique_ptr<PropertyLineBase> PropertyLineBase::CreatePropertyLine<float>(const XMLNode& element);
template std::unique_ptr<PropertyLineBase> PropertyLineBase::CreatePropertyLine<std::string>(const XMLNode& element);

std::unique_ptr<PropertyLineBase> CreatePropertyLineOfInputType(const XMLNode& element)
{
    // An absent "InputType" means "int". A word matching no row falls through to the null at the
    // end.
    std::string inputType = ReadLineValue(INPUT_TYPE_VALUE, element, DEFAULT_INPUT_TYPE);
    for (const InputTypeRow& row : INPUT_TYPES) {
        if (CompareStringsCaseInsensitive(inputType, row.word) == 0) {
            return row.create(element);
        }
    }
    return nullptr;
}

const char* GetPropertyLineValueName(const XMLNode& element)
{
    // Only the attribute's presence counts, matching the precedence used for m_valueText in the
    // constructor.
    return element.GetAttribute(DEFAULT_VALUE_VALUE) ? DEFAULT_VALUE_VALUE : VALUE_VALUE;
}

void ReadExpressionValue(const char* valueName, VornExpression& out, const XMLNode& element)
{
    out = VornExpression(GetXMLValueWithSubstitution(element, valueName), EMPTY_EXPRESSION);
}

DataSource* ReadDataSourceValue(const char* valueName, const XMLNode& element)
{
    std::string text = ReadLineValue(valueName, element, "");
    if (text.empty() || text.find('[') != std::string::npos) {
        return nullptr;
    }
    return CreateDataSourceFromPath(text, false);
}

DataSource* PropertyLineValueTraits<DataSource*>::ReadFixedValue(const XMLNode& element, const char* valueName,
                                                                 std::shared_ptr<void>& owner)
{
    // The shared pointer takes over the source. A null source leaves the owner empty and the
    // line's value null.
    std::shared_ptr<DataSource> source(ReadDataSourceValue(valueName, element));
    // The line owns what it made: the widgets it hands the source to must not delete it.
    if (source) {
        source->m_ownedByHolder = false;
    }
    // The owner is stored type-erased in the line, and clones copy it, so the raw pointer returned
    // stays valid while any copy lives.
    owner = source;
    return source.get();
}

TableHeader* PropertyLineValueTraits<TableHeader*>::ReadFixedValue(const XMLNode& element, const char*,
                                                                   std::shared_ptr<void>& owner)
{
    // The header is built from the line element itself, not from the value attribute, which is why
    // the value name is unused.
    auto header = std::make_shared<TableHeader>(element);
    if (header->m_displayColumns.empty()) {
        // A header without display columns is dropped. It is freed on return because the owner was
        // never set.
        return nullptr;
    }
    owner = header;
    return header.get();
}

PropertyLineSet* PropertyLineValueTraits<PropertyLineSet*>::ReadFixedValue(const XMLNode& element, const char*,
                                                                           std::shared_ptr<void>& owner)
{
    auto set = std::make_shared<PropertyLineSet>();
    // The nested set reads its lines from the children of this line's element.
    set->PopulateFromXML(element);
    owner = set;
    return set.get();
}
