#pragma once
// Structure types and structure variables. A structure type, declared in a Rill program's Structures
// element, is a named list of member descriptors ("int $x"); a variable whose type word names a structure
// type holds one ordinary variable per member. The members are variables in their own right, registered
// under their own names, so scripts read and write them by name; the structure variable reads them in
// order by index.
//
// Structure definitions stay registered for the rest of the run; one replaced by a later definition of the
// same name stays alive too, since variables and other definitions made from it still point at it.
#include "Core/Variables/VornVariables.h"

#include <string>
#include <vector>

class XMLNode;

struct StructureDefinition
{
    std::string name; // as written
    std::vector<VariableParts> members;
};

// Members are registered with the structure's own scope code, in the same map or level as the structure
// variable, so both are deleted together by their owner: a structure never outlives its members.
class VornStructureVariable final : public VornVariable
{
public:
    VornStructureVariable(const std::string& name, const StructureDefinition& definition);

    ~VornStructureVariable() override = default;
    bool IsArray() const override { return false; }
    bool IsReference() const override { return false; }
    int GetDataType() const override { return DATA_TYPE_STRUCTURE; }
    std::string GetReferencedVariableName() const override { return std::string(); }
    VornVariable* GetReferencedVariable() const override { return nullptr; }
    // A member index gives that member's value. INDEX_INVALID gives the whole structure: the members'
    // values joined by commas, the form a structure's value text is given in.
    std::string GetValueAsString(int arrayIndex) const override;
    std::string GetDefaultValueAsString() const override { return std::string(); }
    // A structure takes no value of its own: its members do.
    void SetValueFromString(const std::string& text, int arrayIndex) override;
    bool CreateReferenceFromStringIfPossible(const std::string& text) override;
    void ResetToDefault() override;

    const StructureDefinition& GetDefinition() const { return m_definition; }
    int GetMemberCount() const { return static_cast<int>(m_members.size()); }
    void AddMember(VornVariable* member) { m_members.push_back(member); }

private:
    std::string JoinMemberValues() const;

    const StructureDefinition& m_definition;
    std::vector<VornVariable*> m_members; // owned by the structure's own scope owner (see above)
};

// Reads every Structure child of the node (a Rill program's Structures element) into the registry; a
// definition replaces an earlier one of the same name (ignoring case).
void LoadStructureDefinitions(const XMLNode& node);
// The definition registered under the name (ignoring case), or null.
const StructureDefinition* FindStructureDefinition(const std::string& name);
// Forgets every definition; the variable system's shut-down calls it once the variables that refer to them
// are gone, so that a later start knows only the structures it loads.
void ClearStructureDefinitions();
// Creates the structure variable the parts describe, with one member per member descriptor (the value
// text's comma-separated, trimmed pieces giving their values in order), and registers it and its members
// in the current context under the scope code.
VornStructureVariable* CreateStructureVariable(VariableParts& parts, const std::string& valueText, int scope);
