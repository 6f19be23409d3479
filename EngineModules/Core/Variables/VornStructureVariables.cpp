/*
 * Reads Structure elements from XML into a process-wide registry of structure definitions, keyed
 * by lower-cased name, and builds structure variables from those definitions. Each Member child's
 * name attribute is parsed into VariableParts and appended to the definition.
 * CreateStructureVariable copies each member's parts, makes one variable per member from the
 * matching piece of the value text, and then hands the structure to the current scope context. A
 * structure variable reads its members back by index, or joins all their values. Definitions must
 * be loaded before FindStructureDefinition can find them.
 */
#include "Core/Variables/VornStructureVariables.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornVariableScope.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"

#include <map>
#include <memory>

namespace {

constexpr const char* STRUCTURE_ELEMENT = "Structure";
constexpr const char* MEMBER_ELEMENT = "Member";
constexpr const char* NAME_ATTRIBUTE = "name";
// The same separator joins member values for the whole-structure text and splits value text into
// member values.
constexpr char MEMBER_VALUE_SEPARATOR = ',';

// Definitions by lower-cased name, and the replaced ones, kept alive for whoever still points at them.
struct StructureRegistry
{
    std::map<std::string, std::unique_ptr<StructureDefinition>> definitions;
    std::vector<std::unique_ptr<StructureDefinition>> replaced;
};

StructureRegistry& GetStructureRegistry()
{
    // Built on the first call.
    static StructureRegistry registry;
    return registry;
}

void RegisterStructureDefinition(std::unique_ptr<StructureDefinition> definition)
{
    StructureRegistry& registry = GetStructureRegistry();
    // operator[] inserts an empty entry for a new name; lower-casing makes "Point" and "POINT"
    // land on the same entry.
    std::unique_ptr<StructureDefinition>& entry = registry.definitions[ToLowerCase(definition->name)];
    if (entry) {
        // The older definition is moved aside rather than destroyed, so pointers already handed
        // out to it stay valid.
        registry.replaced.push_back(std::move(entry));
    }
    entry = std::move(definition);
}

// A member whose type word names no type is left out, after a system message; the definition goes on
// with the next member.
void ReadMember(const XMLNode& structureElement, const XMLNode& memberElement, StructureDefinition& definition)
{
    std::string descriptor;
    GetXMLAttributeAsString(NAME_ATTRIBUTE, descriptor, memberElement, "");
    VariableParts parts;
    if (VornVariable::GetVariablePartsFromDescriptor(descriptor, parts)) {
        definition.members.push_back(parts);
        return;
    }
    // The message names the whole Structure element, not the member that failed.
    ReportSystemMessage(Stringf("Invalid structure definition: %s\n", DescribeXMLElement(structureElement).c_str()), "",
                        nullptr, 0);
}

std::unique_ptr<StructureDefinition> ReadStructureDefinition(const XMLNode& structureElement)
{
    auto definition = std::make_unique<StructureDefinition>();
    GetXMLAttributeAsString(NAME_ATTRIBUTE, definition->name, structureElement, "");
    int position = 0;
    // position is passed back in on each call, so each call continues after the previous Member;
    // the loop stops at the first empty node.
    for (XMLNode member = structureElement.GetChildNodeByName(MEMBER_ELEMENT, &position); !member.IsEmpty();
         member = structureElement.GetChildNodeByName(MEMBER_ELEMENT, &position)) {
        ReadMember(structureElement, member, *definition);
    }
    // Returned even when no member was read.
    return definition;
}

} // namespace

VornStructureVariable::VornStructureVariable(const std::string& name, const StructureDefinition& definition)
    : VornVariable(name), m_definition(definition)
{}

std::string VornStructureVariable::GetValueAsString(int arrayIndex) const
{
    if (arrayIndex == INDEX_INVALID) {
        // INDEX_INVALID asks for the whole structure.
        return JoinMemberValues();
    }
    if (arrayIndex < 0 || arrayIndex >= GetMemberCount()) {
        VORN_ERROR("VornStructureVariable::GetValueAsString",
                   Stringf("Invalid member index %d for structure variable %s\n", arrayIndex, m_name.c_str()));
    }
    // Each member is asked for its whole value, so an array member gives all its elements.
    return m_members[static_cast<size_t>(arrayIndex)]->GetValueAsString(INDEX_INVALID);
}

std::string VornStructureVariable::JoinMemberValues() const
{
    std::string text;
    for (size_t i = 0; i < m_members.size(); ++i) {
        if (i > 0) {
            text += MEMBER_VALUE_SEPARATOR;
        }
        // For members whose values read "a" and "b", the text becomes "a,b": the separator goes
        // only between values.
        text += m_members[i]->GetValueAsString(INDEX_INVALID);
    }
    return text;
}

void VornStructureVariable::SetValueFromString(const std::string& /*text*/, int /*arrayIndex*/) {}

bool VornStructureVariable::CreateReferenceFromStringIfPossible(const std::string& /*text*/)
{
    // Returning false means a structure never turns into a reference.
    return false;
}

void VornStructureVariable::ResetToDefault()
{
    for (VornVariable* member : m_members) {
        // The structure has no state beyond its members, so resetting them is the whole reset.
        member->ResetToDefault();
    }
}

void LoadStructureDefinitions(const XMLNode& node)
{
    int position = 0;
    for (XMLNode structure = node.GetChildNodeByName(STRUCTURE_ELEMENT, &position); !structure.IsEmpty();
         structure = node.GetChildNodeByName(STRUCTURE_ELEMENT, &position)) {
        RegisterStructureDefinition(ReadStructureDefinition(structure));
    }
}

const StructureDefinition* FindStructureDefinition(const std::string& name)
{
    const StructureRegistry& registry = GetStructureRegistry();
    auto found = registry.definitions.find(ToLowerCase(name));
    return found == registry.definitions.end() ? nullptr : found->second.get();
}

void ClearStructureDefinitions()
{
    StructureRegistry& registry = GetStructureRegistry();
    registry.definitions.clear();
    // Both collections are emptied, so every definition pointer handed out earlier dangles from
    // here on.
    registry.replaced.clear();
}

// The members are made first and the structure registered last, each member with the structure's scope
// code so that it lives exactly as long as the structure does.
VornStructureVariable* CreateStructureVariable(VariableParts& parts, const std::string& valueText, int scope)
{
    const StructureDefinition* definition = parts.structureDefinition;
    VORN_ASSERT(definition, "VornStructureVariable",
                Stringf("ERROR: Cannot create variable %s without a definition.\n", parts.name.c_str()));
    auto variable = std::make_unique<VornStructureVariable>(parts.name, *definition);
    // Extra pieces are ignored. For three members and the text "1,2", the third member gets an
    // empty value text.
    std::vector<std::string> pieces = SplitString(valueText, MEMBER_VALUE_SEPARATOR, true);
    for (size_t i = 0; i < definition->members.size(); ++i) {
        VariableParts memberParts = definition->members[i];
        std::string memberValue = i < pieces.size() ? pieces[i] : std::string();
        // Members are made before the structure is registered, each under the structure's scope
        // code.
        variable->AddMember(VornVariable::CreateVariable(memberParts, memberValue, true, scope));
    }
    VORN_ASSERT(VornVariableScope::s_currentScopeContext, "VornStructureVariable",
                "No variable scope context exists: InitializeVariableSystem must run before variables are created.\n");
    // The raw pointer is taken before the move, because ownership then passes to the scope
    // context.
    VornStructureVariable* created = variable.get();
    VornVariableScope::s_currentScopeContext->AddVariableToScope(std::move(variable), scope);
    return created;
}
