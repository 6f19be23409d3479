/*
 * Reads one particle component from its XML element. It checks the allowed attributes and
 * children, then reads the scalar settings, the command list, the component and particle programs,
 * and finally sets up the texture. After reading, each program list holds at least one program,
 * because an empty list gets a default one. Name lookups that match nothing therefore fall back to
 * the first program. A static table maps each command list element name to a factory function, a
 * spawn definition or nothing. Animatables are reached through a two-part path that picks the
 * first component or particle program.
 */
#include "Motion/Effects/ComponentDefinition.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Files/VornPath.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornAlias.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "Motion/Effects/EffectCommands.h"
#include "Motion/Effects/ProgramDefinition.h"
#include "Motion/Effects/SpawnDefinition.h"

#include <cstdio>
#include <cstring>

namespace {

// Comma-separated names handed to the validators. Attributes or children outside these lists are
// checked against them, but reading goes on whatever the validators return.
constexpr const char* ATTRIBUTES = "blendMode,debug,looping,name,particleLifeSeconds,particlesToAllocate,"
                                   "repeatSeconds,size,pivotOffset,pivotAlignment,texture";
constexpr const char* CHILD_ELEMENTS = "Commands,ComponentProgram,Events,ParticleProgram";
constexpr const char* COMMAND_LIST_ELEMENTS =
    "FireEvent,PlaySound,Reset,Spawn,SpawnEvent,SpawnParticles,StopSound,SwitchProgram,Terminate";
constexpr const char* COMMANDS_ELEMENT = "Commands";
constexpr const char* EVENTS_ELEMENT = "Events";
constexpr const char* COMPONENT_PROGRAM_ELEMENT = "ComponentProgram";
constexpr const char* PARTICLE_PROGRAM_ELEMENT = "ParticleProgram";
constexpr const char* DEFAULT_COMPONENT_PROGRAM_TAG = "DefaultComponentProgram";
constexpr const char* DEFAULT_PARTICLE_PROGRAM_TAG = "DefaultParticleProgram";
constexpr const char* PATH_FUNCTION_NAME = "ComponentDefinition::GetOrCreateAnimatableByPath";
// Component textures are filtered linearly both ways.
constexpr int TEXTURE_FILTER_LINEAR = 1;

using CommandFactory = std::unique_ptr<EffectCommandDefinition> (*)(const XMLNode& element, const VornPath& file);

// Instantiated once per command type, so each table entry can hold a plain function pointer that
// builds that command from its element and file.
template <typename Command>
std::unique_ptr<EffectCommandDefinition> MakeCommand(const XMLNode& element, const VornPath& file)
{
    return std::make_unique<Command>(element, file);
}

struct CommandListElement
{
    const char* name;
    CommandFactory makeCommand; // null: a spawn definition, or nothing for Spawn
    bool isSpawnDefinition;
};

// FindCommandListElement returns the first entry whose name matches. The "Spawn" entry has neither
// a factory nor the spawn flag, so a Spawn child is marked used but yields nothing.
constexpr CommandListElement COMMAND_LIST[] = {
    {EffectFireEventCommandDefinition::ELEMENT_NAME, &MakeCommand<EffectFireEventCommandDefinition>, false},
    {EffectSwitchProgramCommandDefinition::ELEMENT_NAME, &MakeCommand<EffectSwitchProgramCommandDefinition>, false},
    {EffectTerminateCommandDefinition::ELEMENT_NAME, &MakeCommand<EffectTerminateCommandDefinition>, false},
    {EffectResetCommandDefinition::ELEMENT_NAME, &MakeCommand<EffectResetCommandDefinition>, false},
    {EffectPlayAudioCommandDefinition::ELEMENT_NAME, &MakeCommand<EffectPlayAudioCommandDefinition>, false},
    {EffectStopAudioCommandDefinition::ELEMENT_NAME, &MakeCommand<EffectStopAudioCommandDefinition>, false},
    {"SpawnParticles", nullptr, true},
    {"SpawnEvent", nullptr, true},
    {"Spawn", nullptr, false},
};

// Null for an element the list does not name (validation has reported it).
const CommandListElement* FindCommandListElement(const char* name)
{
    for (const CommandListElement& element : COMMAND_LIST) {
        // A null name matches no entry, so a nameless child is skipped like an unknown one.
        if (name && std::strcmp(name, element.name) == 0) {
            return &element;
        }
    }
    return nullptr;
}

void ReadPrograms(const XMLNode& element, const char* programElement, const VornPath& file,
                  std::vector<std::unique_ptr<ProgramDefinition>>& programs)
{
    // GetChildNodeByName advances position, so each call returns the next child of that name. The
    // loop ends at the first empty node.
    int position = 0;
    for (XMLNode child = element.GetChildNodeByName(programElement, &position); !child.IsEmpty();
         child = element.GetChildNodeByName(programElement, &position)) {
        child.SetUsed(true);
        programs.push_back(std::make_unique<ProgramDefinition>());
        programs.back()->PopulateFromXML(child, file);
    }
}

ProgramDefinition* FindProgram(const std::vector<std::unique_ptr<ProgramDefinition>>& programs, const std::string& name)
{
    for (const auto& program : programs) {
        if (CompareStringsCaseInsensitive(program->m_name, name) == 0) {
            return program.get();
        }
    }
    // Example: with programs "Idle" and "Burst", the name "burst" gives Burst. The names "x" and
    // "" both give Idle. An empty list gives null.
    return programs.empty() ? nullptr : programs.front().get();
}

} // namespace

ComponentDefinition::ComponentDefinition(const XMLNode& element, const VornPath& file)
{
    PopulateFromXML(element, file);
}

// Commands go through their virtual destructor; the texture stays with the renderer.
ComponentDefinition::~ComponentDefinition() = default;

void ComponentDefinition::PopulateFromXML(const XMLNode& element, const VornPath& file)
{
    // Validation runs before anything is read. Its results are not examined, so reading continues
    // either way.
    ValidateXMLAttributes(element, ATTRIBUTES, file);
    ValidateXMLChildElements(element, CHILD_ELEMENTS, file);
    m_effectFileName = file.GetFileNameWithoutExtension();
    // Each getter is passed the member's current value as its default, so a missing attribute
    // leaves that value as it was.
    GetXMLAttributeAsString("name", m_name, element, m_name);
    m_isDebug = GetXMLAttributeAsBool("debug", element, m_isDebug);
    // Read as raw text through sscanf. Text that does not begin with a number leaves the member
    // unchanged, and "12abc" gives 12.
    const std::string particlesToAllocate = GetXMLValue(element, "particlesToAllocate");
    if (!particlesToAllocate.empty()) {
        std::sscanf(particlesToAllocate.c_str(), "%d", &m_particlesToAllocate);
    }
    m_particleLifeSeconds = GetXMLAttributeAsFloatInterval("particleLifeSeconds", element, m_particleLifeSeconds);
    GetXMLAttributeAsString("texture", m_textureName, element, m_textureName);
    std::string blendMode;
    GetXMLAttributeAsString("blendMode", blendMode, element, "alpha", true);
    m_size = GetXMLAttributeAsVector2("size", element, m_size);
    m_repeatSeconds = GetXMLAttributeAsFloatInterval("repeatSeconds", element, m_repeatSeconds);
    m_pivotOffset = GetXMLAttributeAsVector2("pivotOffset", element, m_pivotOffset);
    std::string pivotAlignment;
    GetXMLAttributeAsString("pivotAlignment", pivotAlignment, element, "center");
    m_pivotAlignment = ParseAlignment2D(pivotAlignment);
    // Parsed only after every attribute has been read. The destination factor is passed before the
    // source.
    ParseBlendMode(blendMode, m_blendDestination, m_blendSource);
    // Commands come first, then the programs, and the texture last.
    ReadCommands(element, file);
    ReadComponentPrograms(element, file);
    ReadParticlePrograms(element, file);
    // On a first read m_texture is null, so SetTexture does not skip even though the name matches
    // the stored one. On a later read with the same name and a loaded texture, nothing is
    // reloaded.
    SetTexture(std::string(m_textureName));
}

void ComponentDefinition::ReadCommands(const XMLNode& element, const VornPath& file)
{
    XMLNode list = element.GetChildNodeByName(COMMANDS_ELEMENT);
    // Commands is used only when it exists and HasIntervalAnimatableContent accepts it. Otherwise
    // Events is read instead. Example: an empty Commands element plus an Events element means
    // Events is read.
    if (list.IsEmpty() || !HasIntervalAnimatableContent(list)) {
        list = element.GetChildNodeByName(EVENTS_ELEMENT);
    }
    if (list.IsEmpty()) {
        return;
    }
    // Unlisted children are still walked. FindCommandListElement returns null for them, so they
    // produce nothing.
    ValidateXMLChildElements(list, COMMAND_LIST_ELEMENTS, file);
    for (int index = 0; index < list.GetChildCount(); ++index) {
        XMLNode child = list.GetChildNode(index);
        child.SetUsed(true);
        const CommandListElement* kind = FindCommandListElement(child.GetName());
        // Factory entries become commands and spawn-flagged entries become spawn definitions.
        // Every child was already marked used above, whatever its kind.
        if (kind && kind->makeCommand) {
            m_commands.push_back(kind->makeCommand(child, file));
        } else if (kind && kind->isSpawnDefinition) {
            m_spawnDefinitions.push_back(std::make_unique<SpawnDefinition>(child, file));
        }
    }
}

void ComponentDefinition::ReadComponentPrograms(const XMLNode& element, const VornPath& file)
{
    ReadPrograms(element, COMPONENT_PROGRAM_ELEMENT, file, m_componentPrograms);
    // The default is added only when no ComponentProgram element was found. That is why
    // FindComponentProgram returns null only if this step never ran.
    AddDefaultComponentProgram();
}

void ComponentDefinition::ReadParticlePrograms(const XMLNode& element, const VornPath& file)
{
    ReadPrograms(element, PARTICLE_PROGRAM_ELEMENT, file, m_particlePrograms);
    AddDefaultParticleProgram();
}

void ComponentDefinition::AddDefaultComponentProgram()
{
    if (m_componentPrograms.empty()) {
        m_componentPrograms.push_back(std::make_unique<ProgramDefinition>(DEFAULT_COMPONENT_PROGRAM_TAG));
    }
}

void ComponentDefinition::AddDefaultParticleProgram()
{
    if (m_particlePrograms.empty()) {
        m_particlePrograms.push_back(std::make_unique<ProgramDefinition>(DEFAULT_PARTICLE_PROGRAM_TAG));
    }
}

ProgramDefinition* ComponentDefinition::FindComponentProgram(const std::string& name) const
{
    return FindProgram(m_componentPrograms, name);
}

ProgramDefinition* ComponentDefinition::FindParticleProgram(const std::string& name) const
{
    return FindProgram(m_particlePrograms, name);
}

void ComponentDefinition::SetTexture(const std::string& name)
{
    // The name is compared ignoring case. An alias name never gets a texture here, so each call
    // with it passes this check and recomputes the alias flag.
    if (CompareStringsCaseInsensitive(name, m_textureName) == 0 && m_texture) {
        return;
    }
    m_textureName = name;
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    // The old texture is handed back to the renderer before the pointer is cleared. Without a
    // current renderer the pointer is simply dropped.
    if (m_texture && renderer) {
        renderer->ReleaseAnimatedTexture(m_texture);
    }
    m_texture = nullptr;
    m_isTextureAlias = VornAlias::HasAliasPrefix(name);
    // Alias names are not loaded here; LoadTexture resolves them each time it is called.
    if (!m_isTextureAlias) {
        m_texture = LoadTexture();
    }
}

// A name still carrying the prefix after resolution names no alias: it has no texture behind it, and
// loading it as a path would only fail again (and report again) at every draw.
Texture* ComponentDefinition::LoadTexture() const
{
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    if (!renderer || m_textureName.empty()) {
        return nullptr;
    }
    std::string name = m_textureName;
    if (VornAlias::HasAliasPrefix(name)) {
        name = VornAlias::ResolveAlias(name);
        if (VornAlias::HasAliasPrefix(name)) {
            return nullptr;
        }
    }
    return renderer->GetOrLoadTextureByDataPath(name, nullptr, TEXTURE_FILTER_LINEAR, TEXTURE_FILTER_LINEAR);
}

AnimatableBase* ComponentDefinition::GetOrCreateAnimatableByPath(const std::vector<std::string>& parts,
                                                                 bool createIfMissing)
{
    // Paths of more than two parts give null. Example: {"Particle", "x"} gives the first particle
    // program's GetOrCreateAnimatable("x", createIfMissing).
    VORN_ASSERT_AS(parts.size() >= 2, "path.size() >= 2", PATH_FUNCTION_NAME, "Empty path");
    if (parts.size() > 2) {
        return nullptr;
    }
    ProgramDefinition* program = nullptr;
    if (CompareStringsCaseInsensitive(parts[0], "program") == 0) {
        // Only the first program of each kind is reachable through a path.
        program = m_componentPrograms.empty() ? nullptr : m_componentPrograms.front().get();
    } else if (CompareStringsCaseInsensitive(parts[0], "particle") == 0) {
        program = m_particlePrograms.empty() ? nullptr : m_particlePrograms.front().get();
    } else {
        // An unknown first part is reported by name, and the result is null.
        ReportSystemMessage(Stringf("Unknown path: %s", parts[0].c_str()), PATH_FUNCTION_NAME, __FILE_NAME__, __LINE__);
        return nullptr;
    }
    return program ? program->GetOrCreateAnimatable(parts[1], createIfMissing) : nullptr;
}
