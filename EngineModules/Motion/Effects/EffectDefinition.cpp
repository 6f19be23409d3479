/*
 * Loads, registers, reloads and unloads effect definitions, and turns dotted text paths into
 * animatables. LoadEffectDefinition builds a definition whose constructor runs PopulateFromXML: it
 * validates the element, loads the aliases and reads the flags, the program and every
 * ComponentDefinition child. PopulateFromXML sets m_isValid only when the definition has both a
 * name and at least one component. A valid definition is registered by name and owned by a
 * process-wide vector until UnloadEffectDefinitions unregisters it. Reload reads the file again
 * onto the same object and fires "Recreate" so that running instances rebuild.
 * GetAnimatableFromEffectPath looks up the effect named by the first part and hands the rest of
 * the path to the program or to a component.
 */
#include "Motion/Effects/EffectDefinition.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornAlias.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "Motion/Effects/ComponentDefinition.h"
#include "Motion/Effects/Emitter.h"

#include <cstdio>

namespace {

// The optional attributes; "name" is passed separately as the one required attribute.
constexpr const char* ATTRIBUTES = "debug,looping,version,totalTimeInSeconds,cleanParticlesOnReset,resetMotionOnReset";
constexpr const char* REQUIRED_ATTRIBUTES = "name";
constexpr const char* CHILD_ELEMENTS = "Alias,ComponentDefinition,EffectProgram";
constexpr const char* EFFECT_PROGRAM_ELEMENT = "EffectProgram";
constexpr const char* GLOBAL_PREFIX = "global:";
constexpr const char* PATH_FUNCTION_NAME = "EffectDefinition::GetOrCreateAnimatableByPath";
constexpr const char* DEFINITION_ERROR_CAPTION = "EffectDefinition Error";
constexpr const char* MISSING_NAME_MESSAGE = "Invalid EffectDefinition in XML.  Missing or empty name= attribute.\n";
constexpr const char* MISSING_COMPONENTS_MESSAGE =
    "Invalid EffectDefinition in XML.  Missing or empty ComponentDefinitions.\n";

// Every loaded definition; the registry only refers to them. Never destroyed: a program that ends without
// the core's shut-down (a data error at start) must not delete definitions at exit, when the aliases that
// their destructors remove may be gone already (the order depends on which file loaded first).
std::vector<std::unique_ptr<EffectDefinition>>& GetLoadedDefinitions()
{
    // The vector is reached only through a heap pointer, so no static destructor is registered for
    // it at exit.
    static auto* definitions = new std::vector<std::unique_ptr<EffectDefinition>>;
    return *definitions;
}

void PrintDefinitionError(const char* message)
{
    ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s: %s", DEFINITION_ERROR_CAPTION, message);
}

} // namespace

// m_file is set in the initializer because PopulateFromXML passes it to every validator and
// reader.
EffectDefinition::EffectDefinition(const XMLNode& element, const VornPath& file) : m_file(file)
{
    PopulateFromXML(element);
}

EffectDefinition::~EffectDefinition()
{
    // m_replacedComponents is cleared here as well, since it still owns the components from the
    // previous reload.
    m_components.clear();
    m_replacedComponents.clear();
    VornAlias::RemoveAliasesForOwner(m_aliasOwner);
    m_program.DeleteAnimatables();
}

// The values read before are the defaults: a fresh definition gets the class's own, a reload the file's
// earlier ones.
void EffectDefinition::PopulateFromXML(const XMLNode& element)
{
    ValidateXMLAttributes(element, ATTRIBUTES, m_file, REQUIRED_ATTRIBUTES);
    ValidateXMLChildElements(element, CHILD_ELEMENTS, m_file);
    // On a reload, Reload has already removed the old aliases and reset the owner before this
    // call.
    m_aliasOwner = VornAlias::LoadAliases(element, m_file);
    GetXMLAttributeAsString("name", m_name, element, m_name);
    // An empty or missing version leaves m_version alone. sscanf reads a leading integer, so
    // "3abc" gives 3, and text with no leading digits assigns nothing.
    const std::string version = GetXMLValue(element, "version");
    if (!version.empty()) {
        std::sscanf(version.c_str(), "%d", &m_version);
    }
    m_isLooping = GetXMLAttributeAsBool("looping", element, m_isLooping);
    m_isDebug = GetXMLAttributeAsBool("debug", element, m_isDebug);
    m_cleanParticlesOnReset = GetXMLAttributeAsBool("cleanParticlesOnReset", element, m_cleanParticlesOnReset);
    m_resetMotionOnReset = GetXMLAttributeAsBool("resetMotionOnReset", element, m_resetMotionOnReset);
    m_totalTimeInSeconds = GetXMLAttributeAsFloat("totalTimeInSeconds", element, m_totalTimeInSeconds);
    m_program.PopulateFromXML(element.GetChildNodeByName(EFFECT_PROGRAM_ELEMENT), m_file);
    int position = 0;
    // The position cursor carries on after each match, so every ComponentDefinition child is read
    // in document order.
    for (XMLNode child = element.GetChildNodeByName(ComponentDefinition::ELEMENT_NAME, &position); !child.IsEmpty();
         child = element.GetChildNodeByName(ComponentDefinition::ELEMENT_NAME, &position)) {
        child.SetUsed(true);
        m_components.push_back(std::make_unique<ComponentDefinition>(child, m_file));
    }
    // The name is checked first, so an element with neither a name nor components reports only the
    // missing name. Only this branch sets m_isValid and nothing here clears it, so a reload keeps
    // an earlier true.
    if (m_name.empty()) {
        PrintDefinitionError(MISSING_NAME_MESSAGE);
    } else if (m_components.empty()) {
        PrintDefinitionError(MISSING_COMPONENTS_MESSAGE);
    } else {
        m_isValid = true;
    }
}

// The file is read before anything changes, so a file that has gone missing leaves the definition whole.
// The old aliases go first: read again under a taken name, the new ones would be refused.
bool EffectDefinition::Reload()
{
    XMLNode root;
    // The file is loaded into a local tree first and freed once it has been read.
    LoadXMLDataFile(root, m_file, ROOT_ELEMENT_NAME, XML_INCLUDE_TAG, false);
    m_replacedComponents = std::move(m_components);
    // A moved-from vector is valid but unspecified, so it is cleared to ensure PopulateFromXML
    // appends to an empty list.
    m_components.clear();
    VornAlias::RemoveAliasesForOwner(m_aliasOwner);
    m_aliasOwner = ALIAS_NO_OWNER;
    PopulateFromXML(root);
    XMLNode::DeleteNodeContent(root);
    // Fired with no component or property, so each instance's OnRecreate rebuilds all of its
    // components.
    FireEffectEvent("Recreate", "", "");
    return true;
}

bool EffectDefinition::LoadEffectDefinition(const XMLNode& root, const VornPath& file)
{
    // The unique_ptr deletes the definition on either false return below.
    auto definition = std::make_unique<EffectDefinition>(root, file);
    if (!definition->m_isValid) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "ERROR: Invalid effect definition in file %s\n",
                             file.GetFilePath().c_str());
        return false;
    }
    // No context is ever made current for effect definitions: every loaded one is global.
    definition->m_isGlobal = true;
    RegisterResource(definition->m_name, definition.get());
    // When the name is already taken, the lookup returns the earlier definition, not this one, so
    // this one is dropped.
    if (FindResource(definition->m_name) != definition.get()) {
        return false;
    }
    GetLoadedDefinitions().push_back(std::move(definition));
    return true;
}

// The red line reports 0 contextual effects because no contextual ones are ever registered.
EffectDefinition* EffectDefinition::FindEffectDefinitionByName(const std::string& name)
{
    EffectDefinition* definition = FindResource(name);
    if (!definition) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED,
                             "ERROR: EffectDefinition::FindEffectDefinitionByName() failed for name \"%s\" (%d global, "
                             "%d contextual registered effects)\n",
                             name.c_str(), GetResourceCount(), 0);
    }
    return definition;
}

void EffectDefinition::UnloadEffectDefinitions()
{
    // Instances hold raw pointers to their definitions, so every effect must be gone before the
    // definitions are deleted.
    Emitter::DestroyAllEffectsOfAllEmitters();
    std::vector<std::unique_ptr<EffectDefinition>>& loaded = GetLoadedDefinitions();
    for (const auto& definition : loaded) {
        UnregisterResource(definition->m_name, definition.get());
    }
    loaded.clear();
}

std::string EffectDefinition::GetQualifiedName() const
{
    // A global "Smoke" gives "global:Smoke".
    return m_isGlobal ? GLOBAL_PREFIX + m_name : m_name;
}

void EffectDefinition::FireEffectEvent(const std::string& suffix, const std::string& componentName,
                                       const std::string& propertyName)
{
    NamedProperties args;
    if (!componentName.empty()) {
        args.Set("Component", componentName);
    }
    if (!propertyName.empty()) {
        args.Set("Property", propertyName);
    }
    // With m_name "Smoke" and suffix "Recreate", this fires "SmokeRecreate", one of the names
    // EffectInstance::RegisterEvents listens for.
    VornEventSystem::GetInstance().FireEvent(m_name + suffix, args);
}

AnimatableBase* EffectDefinition::GetOrCreateAnimatableByPath(const std::vector<std::string>& path,
                                                              bool createIfMissing)
{
    VORN_ASSERT_AS(path.size() >= 2, "path.size() >= 2", PATH_FUNCTION_NAME, "Empty path");
    // "program" is matched in any case. {"program","alpha"} goes to the effect program, while
    // {"Sparks","particle","alpha"} sends {"particle","alpha"} to the component Sparks.
    if (CompareStringsCaseInsensitive(path[0], "program") == 0) {
        VORN_ASSERT_AS(path.size() == 2, "path.size() == 2", PATH_FUNCTION_NAME,
                       "AnimatablePath had Program specified, but missing part name.");
        return m_program.GetOrCreateAnimatable(path[1], createIfMissing);
    }
    ComponentDefinition* component = FindComponentDefinitionByName(path[0]);
    if (!component) {
        ReportSystemMessage(Stringf("Unknown component: %s", path[0].c_str()), PATH_FUNCTION_NAME, __FILE_NAME__,
                            __LINE__);
        return nullptr;
    }
    // The component receives the path without its own name.
    return component->GetOrCreateAnimatableByPath(std::vector<std::string>(path.begin() + 1, path.end()),
                                                  createIfMissing);
}

ComponentDefinition* EffectDefinition::FindComponentDefinitionByName(const std::string& name) const
{
    for (const auto& component : m_components) {
        // The comparison ignores case, so "sparks" finds "Sparks".
        if (CompareStringsCaseInsensitive(component->m_name, name) == 0) {
            return component.get();
        }
    }
    return nullptr;
}

AnimatableBase* GetAnimatableFromEffectPath(const std::string& text, bool createIfMissing)
{
    // "Smoke.Sparks.particle.alpha" splits into four parts. "Smoke" is looked up, and
    // {"Sparks","particle","alpha"} goes on.
    std::vector<std::string> parts = SplitString(text, '.', false);
    if (parts.empty()) {
        return nullptr;
    }
    EffectDefinition* definition = EffectDefinition::FindEffectDefinitionByName(parts[0]);
    if (!definition) {
        return nullptr;
    }
    // A text of only an effect name leaves an empty path, which fails the size check in
    // GetOrCreateAnimatableByPath.
    parts.erase(parts.begin());
    return definition->GetOrCreateAnimatableByPath(parts, createIfMissing);
}
