/*
 * Implements the variable behaviour common to every type and the factory that makes variables. A
 * descriptor such as "int[,] $scores" is parsed into VariableParts. CreateVariable then picks the
 * scalar, array or structure maker from the data type. Each maker reuses a variable that lookup
 * already finds in the current context, or else constructs and registers a new one. XML
 * declarations are read into the same path with mustNotYetExist set. The file also checks proposed
 * reference targets, sets up and tears down the single scope context, and converts an evaluated
 * expression into the four value types.
 */
#include "Core/Variables/VornVariables.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Math/FloatMath.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornAlgebraicExpression.h"
#include "Core/Variables/VornStructureVariables.h"
#include "Core/Variables/VornTypedArrayVariables.h"
#include "Core/Variables/VornTypedVariables.h"
#include "Core/Variables/VornVariableScope.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"

#include <cstdlib>
#include <memory>

namespace {

// One row of DATA_TYPE_TABLE: name is the type word ParseVariableType matches, and printColor is
// the colour Print uses.
struct DataTypeRow
{
    int dataType;
    const char* name;
    Rgba printColor;
};

// Names and console colours of the data types. The names of the value types are also the type words of
// descriptors; "struct" is none: a structure type is named by its definition.
constexpr DataTypeRow DATA_TYPE_TABLE[] = {
    {DATA_TYPE_STRING, "string", Rgba(80, 255, 80)},      {DATA_TYPE_FLOAT, "float", Rgba(255, 160, 80)},
    {DATA_TYPE_INT, "int", Rgba(255, 80, 255)},           {DATA_TYPE_BOOL, "bool", Rgba(128, 128, 255)},
    {DATA_TYPE_STRUCTURE, "struct", Rgba(192, 192, 192)},
};
// Returned by GetDataTypeName for any code missing from the table.
constexpr const char* UNKNOWN_DATA_TYPE_NAME = "unknown";
// The print colour for codes missing from the table.
constexpr Rgba OTHER_DATA_TYPE_COLOR(192, 192, 192);

// The declaration element that is always global, whatever its scope attribute says.
constexpr const char* DECLARATION_GLOBAL = "GlobalVariable";
constexpr const char* DECLARATION_ELEMENT_NAMES[] = {DECLARATION_GLOBAL, "ProtectedVariable", "Variable"};
// The optional attributes of a declaration; DECLARATION_REQUIRED_ATTRIBUTES names the one that
// must be present.
constexpr const char* DECLARATION_ATTRIBUTES = "value,type,scope";
constexpr const char* DECLARATION_REQUIRED_ATTRIBUTES = "name";

// The allowed list of the declarations element's children: "GlobalVariable,ProtectedVariable,Variable".
std::string GetDeclarationElementList()
{
    std::string list;
    for (const char* name : DECLARATION_ELEMENT_NAMES) {
        if (!list.empty()) {
            list += ',';
        }
        list += name;
    }
    return list;
}

// Other children have been reported by the validation; they declare nothing.
bool IsDeclarationElement(const XMLNode& element)
{
    // GetName may be null, which matches no name.
    const char* elementName = element.GetName();
    for (const char* name : DECLARATION_ELEMENT_NAMES) {
        if (elementName && std::string(name) == elementName) {
            return true;
        }
    }
    return false;
}

VornVariable* CreateVariableFromDeclarationElement(const XMLNode& declaration, const VornPath& file)
{
    // Attributes outside the lists are reported by the validation. An absent attribute reads as an
    // empty string, and the element's own name goes on to decide the scope.
    ValidateXMLAttributes(declaration, DECLARATION_ATTRIBUTES, file, DECLARATION_REQUIRED_ATTRIBUTES);
    std::string name, value, scope, type;
    GetXMLAttributeAsString("name", name, declaration, "");
    GetXMLAttributeAsString("value", value, declaration, "");
    GetXMLAttributeAsString("scope", scope, declaration, "");
    GetXMLAttributeAsString("type", type, declaration, "");
    return VornVariable::CreateVariableFromDeclaration(declaration.GetName(), name, value, type, scope);
}

const DataTypeRow* FindDataTypeRow(int dataType)
{
    // A linear search that returns null for a code not in the table.
    for (const DataTypeRow& row : DATA_TYPE_TABLE) {
        if (row.dataType == dataType) {
            return &row;
        }
    }
    return nullptr;
}

// Reads "[" ... "]" after the base type: the character right after "[" is the separator unless "]"
// follows at once.
void ParseArrayMark(const std::string& typeWord, size_t openAt, VariableParts& parts)
{
    // ']' is searched from the start of the word. "int[]" keeps the default '|', "int[,]" makes
    // ',' the separator, and "int[ab]" takes 'a', ignoring the rest.
    size_t closeAt = typeWord.find(']');
    if (closeAt == std::string::npos) {
        VORN_ERROR("Invalid variable syntax", Stringf("'%s': Found '[' without matching ']'\n", typeWord.c_str()));
    }
    parts.isArray = true;
    parts.separator = '|';
    if (closeAt != openAt + 1) {
        parts.separator = typeWord[openAt + 1];
    }
}

VornVariableScope& GetCurrentScopeForCreation()
{
    // Creation without a context is a usage error, so this asserts instead of returning null.
    VORN_ASSERT(VornVariableScope::s_currentScopeContext, "VornVariable::CreateVariable",
                "No variable scope context exists: InitializeVariableSystem must run before variables are created.\n");
    return *VornVariableScope::s_currentScopeContext;
}

// How each data type's evaluated value becomes a T (the columns of the conversion table).
template <typename T> struct EvaluatedValueConversion;

template <> struct EvaluatedValueConversion<int>
{
    // std::atoi reads a leading integer: "12abc" gives 12 and "abc" gives 0.
    static int FromString(const std::string& text) { return std::atoi(text.c_str()); }
    static int FromFloat(float value) { return RoundHalfUpToInt(static_cast<double>(value)); }
    static int FromInt(int value) { return value; }
    static int FromBool(bool value) { return value ? 1 : 0; }
};

template <> struct EvaluatedValueConversion<float>
{
    static float FromString(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }
    static float FromFloat(float value) { return value; }
    static float FromInt(int value) { return static_cast<float>(value); }
    static float FromBool(bool value) { return value ? 1.0f : 0.0f; }
};

template <> struct EvaluatedValueConversion<bool>
{
    // Only "true", in any case, is true; "1" or "yes" give false.
    static bool FromString(const std::string& text) { return CompareStringsCaseInsensitive(text, "true") == 0; }
    static bool FromFloat(float value) { return value != 0.0f; }
    static bool FromInt(int value) { return value != 0; }
    static bool FromBool(bool value) { return value; }
};

template <> struct EvaluatedValueConversion<std::string>
{
    static std::string FromString(const std::string& text) { return text; }
    // %f always writes six decimals: 1.5 becomes "1.500000".
    static std::string FromFloat(float value) { return Stringf("%f", static_cast<double>(value)); }
    static std::string FromInt(int value) { return Stringf("%d", value); }
    static std::string FromBool(bool value) { return value ? "true" : "false"; }
};

template <typename T>
VornVariable* CreateScalarOrArray(VariableParts& parts, const std::string& valueText, bool mustNotYetExist, int scope)
{
    // Arrays also pass on the separator read from the type word.
    if (parts.isArray) {
        return VornVariable::CreateOrGetArrayVariableFromString<T>(parts.separator, parts, valueText, mustNotYetExist,
                                                                   scope);
    }
    return VornVariable::CreateOrGetVariableFromString<T>(parts, valueText, mustNotYetExist, scope);
}

} // namespace

VariableReadValue VariableReadValue::FromText(int dataType, const std::string& text)
{
    // Parses the text once so readers need not: "3.7" gives textAsInt 3, textAsDouble 3.7 and
    // textIsTrue false.
    VariableReadValue value;
    value.dataType = dataType;
    value.textAsInt = std::atoi(text.c_str());
    value.textAsDouble = std::atof(text.c_str());
    value.textIsTrue = CompareStringsCaseInsensitive(text, "true") == 0;
    return value;
}

const char* GetDataTypeName(int dataType)
{
    const DataTypeRow* row = FindDataTypeRow(dataType);
    return row ? row->name : UNKNOWN_DATA_TYPE_NAME;
}

int VornVariable::Size() const
{
    // Array variables override this; any other kind reports the call and answers 0.
    ConsolePrintfColored(Rgba::RED, "Illegal request for Size() on a non-array variable: %s\n", m_name.c_str());
    return 0;
}

std::string VornVariable::GetDescription() const
{
    // Both texts come through the virtual getters, which a reference forwards to its target.
    std::string valueText = GetValueAsString(INDEX_INVALID);
    std::string defaultText = GetDefaultValueAsString();
    // A reference is described through its target, recursively, so a chain reads "Referencing $a:
    // Referencing $b: ..." down to the first variable that is not a reference.
    if (IsReference()) {
        const VornVariable* referenceVariable = GetReferencedVariable();
        VORN_ASSERT(referenceVariable, "VornVariable::GetDescription",
                    Stringf("Variable %s marked as reference but had NULL reference\n", m_name.c_str()));
        return "Referencing " + referenceVariable->GetName() + ": " + referenceVariable->GetDescription();
    }
    std::string typeText = GetDataTypeName(GetDataType());
    if (IsArray()) {
        typeText += " array";
    }
    // A plain variable reads as value (type, default is "default"), with " array" appended to the
    // type for arrays.
    return valueText + " (" + typeText + ", default is \"" + defaultText + "\")";
}

void VornVariable::Print() const
{
    // A structure variable finds its own row; any other code unknown to the table is printed in
    // OTHER_DATA_TYPE_COLOR.
    const DataTypeRow* row = FindDataTypeRow(GetDataType());
    Rgba color = row ? row->printColor : OTHER_DATA_TYPE_COLOR;
    ConsolePrintfColored(color, "%s: %s\n", m_name.c_str(), GetDescription().c_str());
}

// Only array variables support popping; on any other variable the call is an error.
std::string VornVariable::PopBackAsString()
{
    VORN_ERROR(
        "VornVariable::PopBackAsString",
        Stringf("PopBack only implemented for array variables.  %s is not an array variable.\n", m_name.c_str()));
}

// Likewise an error unless an array variable overrides it.
void VornVariable::PushBackValueAsString(const std::string& /*text*/)
{
    VORN_ERROR("VornVariable::PushBackValueAsString",
               Stringf("PushBackValueAsString only implemented for array variables.  %s is not an array variable.\n",
                       m_name.c_str()));
}

VornVariable* VornVariable::FindReferenceTarget(const std::string& text, const char* indexCaption)
{
    // Only a text starting with '$' can name a target, so numbers and literals return null at
    // once. A text such as "$a + 1" is still looked up whole and, normally finding nothing, lets
    // the caller evaluate it.
    if (text.empty() || text[0] != '$') {
        return nullptr;
    }
    int arrayIndex = INDEX_INVALID;
    // Looked up as a read, so from an arguments level the caller's variables can be targets.
    VornVariable* target = GetVariableByName(text, arrayIndex, false);
    // An indexed name such as "$list[2]" cannot be a target, because a reference always points at
    // a whole variable.
    VORN_ASSERT(arrayIndex == INDEX_INVALID, indexCaption,
                Stringf("Illegal variable reference name %s: cannot have array index.\n", text.c_str()));
    return target;
}

// Every reference is made to a variable whose own chain is already free of loops, so walking the target's
// chain ends; meeting this variable on it means the new reference would close a loop.
void VornVariable::CheckReferenceLeadsNotBack(const VornVariable& target, const char* caption) const
{
    // Example: with $a referring to $b, making $b refer to $a walks $a, then $b, meets this
    // variable and stops with an error.
    for (const VornVariable* link = &target; link; link = link->GetReferencedVariable()) {
        if (link == this) {
            VORN_ERROR(caption, Stringf("Variable %s cannot become a reference to %s: the references would lead "
                                        "back to %s itself.\n",
                                        m_name.c_str(), target.GetName().c_str(), m_name.c_str()));
        }
    }
}

bool VornVariable::AcceptReferenceTarget(const VornVariable& target, bool isSameClass, const std::string& text,
                                         const char* caption, const char* incompatibleWarningFormat) const
{
    // A target of another class is reported and refused, and the caller then treats the text as a
    // value. The loop check runs only for a target that will be accepted.
    if (!isSameClass) {
        ConsolePrintfColored(Rgba::RED, incompatibleWarningFormat, GetDataTypeName(GetDataType()), m_name.c_str(),
                             GetDataTypeName(target.GetDataType()), text.c_str());
        return false;
    }
    CheckReferenceLeadsNotBack(target, caption);
    return true;
}

bool VornVariable::InitializeVariableSystem()
{
    // Assigning the unique_ptr deletes any earlier default context. The current pointer then moves
    // to the new one and the change is noted, as the scope header asks of whoever sets
    // s_currentScopeContext.
    VornVariableScope::s_defaultScopeContext = std::make_unique<VornVariableScope>("DefaultContext");
    VornVariableScope::s_currentScopeContext = VornVariableScope::s_defaultScopeContext.get();
    VornVariableScope::NoteLookupChange();
    return true;
}

// The current context is cleared first, so nothing created or looked up while the globals go can reach
// the map that is being emptied. The structure definitions go last, after the variables made from them.
void VornVariable::ShutdownVariableSystem()
{
    VornVariableScope::s_currentScopeContext = nullptr;
    VornVariableScope::NoteLookupChange();
    if (VornVariableScope::s_defaultScopeContext) {
        VornVariableScope::s_defaultScopeContext->DeleteGlobalVariables();
        VornVariableScope::s_defaultScopeContext.reset();
    }
    ClearStructureDefinitions();
}

bool VornVariable::GetVariablePartsFromDescriptor(const std::string& descriptor, VariableParts& parts)
{
    // Exactly two words are required: "int[,] $scores" gives the name "$scores" and the type word
    // "int[,]", and the name keeps its case.
    std::vector<std::string> variableParts = SplitString(TrimWhitespace(descriptor), ' ', true);
    VORN_ASSERT(variableParts.size() == 2, "VornVariable::GetVariablePartsFromDescriptor",
                Stringf("Invalid descriptor '%s' -- Must be <type> <name>", descriptor.c_str()));
    parts.name = variableParts[1];
    return ParseVariableType(variableParts[0], parts);
}

bool VornVariable::ParseVariableType(const std::string& typeWord, VariableParts& parts)
{
    // Reset first, so a failed parse leaves DATA_TYPE_UNKNOWN.
    parts.dataType = DATA_TYPE_UNKNOWN;
    size_t openAt = typeWord.find('[');
    // The base word is compared lower-cased, so "Float" and "FLOAT[]" both work. The array mark is
    // read even when the base later turns out to be unknown.
    std::string base = ToLowerCase(typeWord.substr(0, openAt));
    if (openAt != std::string::npos) {
        ParseArrayMark(typeWord, openAt, parts);
    }
    for (const DataTypeRow& row : DATA_TYPE_TABLE) {
        // "struct" itself is not a type word. A structure type is found only by its definition's
        // name, after the value types.
        if (row.dataType != DATA_TYPE_STRUCTURE && base == row.name) {
            parts.dataType = row.dataType;
            return true;
        }
    }
    if (const StructureDefinition* definition = FindStructureDefinition(base)) {
        parts.dataType = DATA_TYPE_STRUCTURE;
        parts.structureDefinition = definition;
        return true;
    }
    ReportSystemMessage(Stringf("'%s': Unknown variable data type\n", typeWord.c_str()), "Illegal Variable Syntax",
                        nullptr, 0);
    return false;
}

VornVariable* VornVariable::CreateVariable(VariableParts& parts, const std::string& valueText, bool mustNotYetExist,
                                           int scope)
{
    switch (parts.dataType) {
    case DATA_TYPE_STRING:
        return CreateScalarOrArray<std::string>(parts, valueText, mustNotYetExist, scope);
    case DATA_TYPE_FLOAT:
        return CreateScalarOrArray<float>(parts, valueText, mustNotYetExist, scope);
    case DATA_TYPE_INT:
        return CreateScalarOrArray<int>(parts, valueText, mustNotYetExist, scope);
    case DATA_TYPE_BOOL:
        return CreateScalarOrArray<bool>(parts, valueText, mustNotYetExist, scope);
    case DATA_TYPE_STRUCTURE:
        // Structures come one at a time: an array of structures is no type.
        if (!parts.isArray) {
            return CreateStructureVariable(parts, valueText, scope);
        }
        [[fallthrough]];
    default:
        VORN_ERROR("VornVariable::CreateVariable", "Unable to create variable for unknown data type\n");
    }
}

template <typename T>
VornTypedVariable<T>* VornVariable::CreateOrGetVariableFromString(VariableParts& parts, const std::string& valueText,
                                                                  bool mustNotYetExist, int scope)
{
    int arrayIndex = INDEX_INVALID;
    // Looked up as for creation, so from an arguments level the caller's levels are skipped. The
    // variable found may live in any level the lookup reaches or among the globals, and it is
    // reused whatever scope was asked for.
    VornVariable* found = GetVariableByName(parts.name, arrayIndex, true);
    VORN_ASSERT(arrayIndex == INDEX_INVALID, "VornVariable::CreateOrGetVariableFromString",
                Stringf("Illegal variable name %s: cannot have array index.\n", parts.name.c_str()));
    // A variable found under the name but of another class counts as absent. A new one is made,
    // and if it lands in the same map, the old one is parked there and stays alive.
    auto* existing = dynamic_cast<VornTypedVariable<T>*>(found);
    if (!existing) {
        VornVariableScope& context = GetCurrentScopeForCreation();
        // The value text is resolved before the new name can be found, so a text naming the
        // variable's own name sees only what existed before.
        auto created = std::make_unique<VornTypedVariable<T>>(parts.name, valueText);
        VornTypedVariable<T>* variable = created.get();
        context.AddVariableToScope(std::move(created), scope);
        return variable;
    }
    if (mustNotYetExist) {
        VORN_ERROR("CreateOrGetVariableFromString",
                   Stringf("Error: Tried to create variable %s with mustNotYetExist flag set, but it already exists.",
                           parts.name.c_str()));
    }
    // Reuse sets the value from the text like any assignment, which may also turn the variable
    // into a reference.
    existing->SetValueFromString(valueText, INDEX_INVALID);
    return existing;
}

template <typename T>
VornTypedArrayVariable<T>* VornVariable::CreateOrGetArrayVariableFromString(char separator, VariableParts& parts,
                                                                            const std::string& valueText,
                                                                            bool mustNotYetExist, int scope)
{
    int arrayIndex = INDEX_INVALID;
    VornVariable* found = GetVariableByName(parts.name, arrayIndex, true);
    VORN_ASSERT(arrayIndex == INDEX_INVALID, "VornVariable::CreateOrGetArrayVariableFromString",
                Stringf("Illegal variable name %s: cannot have array index.\n", parts.name.c_str()));
    // The separator only applies to a new array; a reused array keeps its own.
    auto* existing = dynamic_cast<VornTypedArrayVariable<T>*>(found);
    if (!existing) {
        VornVariableScope& context = GetCurrentScopeForCreation();
        auto created = std::make_unique<VornTypedArrayVariable<T>>(parts.name, valueText, separator);
        VornTypedArrayVariable<T>* variable = created.get();
        context.AddVariableToScope(std::move(created), scope);
        return variable;
    }
    if (mustNotYetExist) {
        VORN_ERROR("CreateOrGetArrayVariableFromString",
                   Stringf("Error: Tried to create array variable %s with mustNotYetExist flag set, but it already "
                           "exists.",
                           parts.name.c_str()));
    }
    existing->SetValueFromString(valueText, INDEX_INVALID);
    return existing;
}

int VornVariable::GetDeclarationScope(const std::string& elementName, const std::string& scope)
{
    // A GlobalVariable element is global whatever its scope says. Other elements are protected
    // only for scope "protected" in any case, and global otherwise, so <Variable scope="local">
    // makes a global.
    if (elementName == DECLARATION_GLOBAL) {
        return VARIABLE_SCOPE_GLOBAL;
    }
    return CompareStringsCaseInsensitive(scope, "protected") == 0 ? VARIABLE_SCOPE_PROTECTED : VARIABLE_SCOPE_GLOBAL;
}

VornVariable* VornVariable::CreateVariableFromDeclaration(const std::string& elementName, const std::string& name,
                                                          const std::string& value, const std::string& type,
                                                          const std::string& scope)
{
    int scopeCode = GetDeclarationScope(elementName, scope);
    // With no type attribute, the name must carry the type itself, as in name="float $speed". A
    // bare name leaves one word and fails the descriptor's two-word check.
    std::string descriptor = type.empty() ? name : type + " " + name;
    VariableParts parts;
    if (!GetVariablePartsFromDescriptor(descriptor, parts)) {
        return nullptr;
    }
    // Declarations always forbid an existing same-class variable of the same name.
    return CreateVariable(parts, value, true, scopeCode);
}

// Each declaration is read on its own: the scope of one never carries over to the next.
bool VornVariable::CreateVariablesFromXMLNode(const XMLNode& element, std::vector<std::string>& names,
                                              const std::string& fileName)
{
    VornPath file(PATH_KIND_AS_IS, fileName);
    ValidateXMLChildElements(element, GetDeclarationElementList(), file);
    bool createdAny = false;
    for (int i = 0; i < element.GetChildCount(); ++i) {
        XMLNode declaration = element.GetChildNode(i);
        // Every child, whether it declares or not, and the parent are marked used.
        element.SetUsed(true);
        declaration.SetUsed(true);
        if (!IsDeclarationElement(declaration)) {
            continue;
        }
        // A declaration whose type cannot be parsed yields null and is skipped. Names keep the
        // case of the declaration.
        if (VornVariable* variable = CreateVariableFromDeclarationElement(declaration, file)) {
            names.push_back(variable->GetName());
            createdAny = true;
        }
    }
    return createdAny;
}

VornVariable* VornVariable::GetVariableByName(const std::string& name, int& arrayIndex, bool forCreation)
{
    // Example: " $List[ 2+1 ] " becomes the key "$list", with arrayIndex set to "2+1" evaluated as
    // an int. Anything after ']' is cut along with the index, and empty brackets leave arrayIndex
    // as passed in.
    std::string key = ToLowerCase(TrimWhitespace(name));
    size_t openAt = key.find('[');
    size_t closeAt = key.find(']');
    if (openAt != std::string::npos && closeAt != std::string::npos && openAt < closeAt) {
        std::string indexText = key.substr(openAt + 1, closeAt - openAt - 1);
        key.erase(openAt);
        if (!indexText.empty()) {
            arrayIndex = VornAlgebraicExpression::CreateFromString(indexText)->EvaluateAsInt();
        }
    }
    // Without a context, every name is unknown.
    VornVariableScope* context = VornVariableScope::s_currentScopeContext;
    return context ? context->FindVariable(key, 0, forCreation) : nullptr;
}

std::string VornVariable::GetVariableValueAsString(const std::string& name)
{
    int arrayIndex = INDEX_INVALID;
    VornVariable* variable = GetVariableByName(name, arrayIndex, false);
    // An unknown name gives an empty string; an index in the name selects the element.
    return variable ? variable->GetValueAsString(arrayIndex) : std::string();
}

template <typename T> void EvaluateStringAsAlgebraicExpressionOfType(const std::string& text, T& out, int dataType)
{
    using Conversion = EvaluatedValueConversion<T>;
    std::unique_ptr<VornAlgebraicExpression> expression = VornAlgebraicExpression::CreateFromString(text);
    // dataType picks which evaluation runs, and T decides how its result is stored: with T string
    // and DATA_TYPE_FLOAT, a result of 1.5 is stored as "1.500000". A structure type leaves out
    // unchanged.
    switch (dataType) {
    case DATA_TYPE_STRING:
        out = Conversion::FromString(expression->EvaluateAsString());
        break;
    case DATA_TYPE_FLOAT:
        out = Conversion::FromFloat(expression->EvaluateAsFloat());
        break;
    case DATA_TYPE_INT:
        out = Conversion::FromInt(expression->EvaluateAsInt());
        break;
    case DATA_TYPE_BOOL:
        out = Conversion::FromBool(expression->EvaluateAsBool());
        break;
    case DATA_TYPE_STRUCTURE:
        break;
    default:
        VORN_ERROR("EvaluateStringAsAlgebraicExpressionOfType",
                   Stringf("Unknown data type to evaluate expression: %s", text.c_str()));
    }
}

// Explicit instantiations for the four value types, so other files can call these templates.
template void EvaluateStringAsAlgebraicExpressionOfType<int>(const std::string&, int&, int);
template void EvaluateStringAsAlgebraicExpressionOfType<float>(const std::string&, float&, int);
template void EvaluateStringAsAlgebraicExpressionOfType<bool>(const std::string&, bool&, int);
template void EvaluateStringAsAlgebraicExpressionOfType<std::string>(const std::string&, std::string&, int);

template VornTypedVariable<int>* VornVariable::CreateOrGetVariableFromString<int>(VariableParts&, const std::string&,
                                                                                  bool, int);
template VornTypedVariable<float>* VornVariable::CreateOrGetVariableFromString<float>(VariableParts&,
                                                                                      const std::string&, bool, int);
template VornTypedVariable<bool>* VornVariable::CreateOrGetVariableFromString<bool>(VariableParts&, const std::string&,
                                                                                    bool, int);
template VornTypedVariable<std::string>*
VornVariable::CreateOrGetVariableFromString<std::string>(VariableParts&, const std::string&, bool, int);
template VornTypedArrayVariable<int>*
VornVariable::CreateOrGetArrayVariableFromString<int>(char, VariableParts&, const std::string&, bool, int);
template VornTypedArrayVariable<float>*
VornVariable::CreateOrGetArrayVariableFromString<float>(char, VariableParts&, const std::string&, bool, int);
template VornTypedArrayVariable<bool>*
VornVariable::CreateOrGetArrayVariableFromString<bool>(char, VariableParts&, const std::string&, bool, int);
template VornTypedArrayVariable<std::string>*
VornVariable::CreateOrGetArrayVariableFromString<std::string>(char, VariableParts&, const std::string&, bool, int);
