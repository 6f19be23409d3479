/*
 * The concrete effect commands. Each one reads its own attributes from an XML element after the
 * base ones and writes back the attributes that differ from the writer's defaults. Each makes its
 * per-instance copy through copy construction. Each acts in Execute once the base Update fires it.
 * The two sound commands share the reading of the sound and its id, and act on the current sound
 * module under the component instance's serial number.
 */
#include "Motion/Effects/EffectCommands.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/VornSoundInterface.h"
#include "Core/Media/VornSound.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "Motion/Effects/ComponentInstance.h"

namespace {

constexpr const char* NULL_INSTANCE_MESSAGE = "NULL Instance";
// The id kept when no sound could be had, so GetSoundModuleToUse gives no module and the sound
// commands do nothing when executed.
constexpr int NO_SOUND = -1;

// Missing sounds (no sound module when the effect is read) leave the id at -1.
int LookUpSoundId(const std::string& name, bool isStreaming)
{
    VornSound* sound = GetOrLoadSound(name, isStreaming);
    return sound ? sound->GetSoundId() : NO_SOUND;
}

} // namespace

// ---- FireEvent ----

EffectFireEventCommandDefinition::EffectFireEventCommandDefinition(const XMLNode& element, const VornPath& file)
{
    // The base triggers are read before the element is checked and before the command's own
    // attribute, as in every constructor here.
    PopulateFromXML(element);
    ValidateXMLAttributes(element, BASE_ATTRIBUTES, file, "event");
    // An absent event attribute keeps the field's initial value.
    GetXMLAttributeAsString("event", m_eventName, element, m_eventName);
}

std::unique_ptr<EffectCommandDefinition> EffectFireEventCommandDefinition::Clone() const
{
    // The copy goes through the base copy constructor, so it is armed and registers for its
    // onEvent; the prototype itself never registered.
    return std::make_unique<EffectFireEventCommandDefinition>(*this);
}

void EffectFireEventCommandDefinition::WriteXML(const XMLNode& parent) const
{
    XMLNode element = parent.AddChild(ELEMENT_NAME);
    SetXMLAttributeIfNotDefault(element, "event", m_eventName, "");
    WriteBaseAttributes(element);
}

void EffectFireEventCommandDefinition::Execute(ComponentInstance* /*componentInstance*/)
{
    // The properties sent are empty, and the component instance is not used.
    VornEventSystem::GetInstance().FireEventWithCopy(m_eventName, NamedProperties());
}

// ---- SwitchProgram ----

EffectSwitchProgramCommandDefinition::EffectSwitchProgramCommandDefinition(const XMLNode& element, const VornPath& file)
{
    PopulateFromXML(element);
    ValidateXMLAttributes(element,
                          "atTimeInSeconds,componentProgram,maxTimes,onEvent,particleProgram,required,"
                          "resetParticleTimes",
                          file);
    GetXMLAttributeAsString("particleProgram", m_particleProgram, element, m_particleProgram);
    GetXMLAttributeAsString("componentProgram", m_componentProgram, element, m_componentProgram);
    m_resetParticleTimes = GetXMLAttributeAsBool("resetParticleTimes", element, m_resetParticleTimes);
}

std::unique_ptr<EffectCommandDefinition> EffectSwitchProgramCommandDefinition::Clone() const
{
    return std::make_unique<EffectSwitchProgramCommandDefinition>(*this);
}

void EffectSwitchProgramCommandDefinition::WriteXML(const XMLNode& parent) const
{
    XMLNode element = parent.AddChild(ELEMENT_NAME);
    SetXMLAttributeIfNotDefault(element, "particleProgram", m_particleProgram, "");
    SetXMLAttributeIfNotDefault(element, "componentProgram", m_componentProgram, "");
    SetXMLAttributeIfNotDefault(element, "resetParticleTimes", m_resetParticleTimes, true);
    WriteBaseAttributes(element);
}

void EffectSwitchProgramCommandDefinition::Execute(ComponentInstance* componentInstance)
{
    VORN_ASSERT(componentInstance, "EffectSwitchProgramCommandDefinition::Execute", "NULL ComponentInstance");
    // An empty name skips its switch. The component program switches first. SetParticleProgram
    // then restarts every living particle's life curve.
    if (!m_componentProgram.empty()) {
        componentInstance->SetComponentProgram(m_componentProgram);
    }
    if (!m_particleProgram.empty()) {
        componentInstance->SetParticleProgram(m_particleProgram);
    }
}

// ---- Terminate ----

EffectTerminateCommandDefinition::EffectTerminateCommandDefinition(const XMLNode& element, const VornPath& file)
{
    PopulateFromXML(element);
    ValidateXMLAttributes(element, "atTimeInSeconds,killParticles,maxTimes,onEvent,required", file);
    m_killParticles = GetXMLAttributeAsBool("killParticles", element, m_killParticles);
}

std::unique_ptr<EffectCommandDefinition> EffectTerminateCommandDefinition::Clone() const
{
    return std::make_unique<EffectTerminateCommandDefinition>(*this);
}

void EffectTerminateCommandDefinition::WriteXML(const XMLNode& parent) const
{
    XMLNode element = parent.AddChild(ELEMENT_NAME);
    SetXMLAttributeIfNotDefault(element, "killParticles", m_killParticles, false);
    WriteBaseAttributes(element);
}

void EffectTerminateCommandDefinition::Execute(ComponentInstance* componentInstance)
{
    VORN_ASSERT(componentInstance, "", "");
    // Terminating alone stops spawning and repeating while the particles live on. With
    // killParticles the particles go at once and the instance is marked finished, so its later
    // updates do nothing.
    componentInstance->m_isTerminated = true;
    if (m_killParticles) {
        componentInstance->KillAllParticles();
        componentInstance->m_isFinished = true;
    }
}

// ---- Reset ----

// Any attribute is accepted, and none is read.
EffectResetCommandDefinition::EffectResetCommandDefinition(const XMLNode& element, const VornPath& /*file*/)
{
    PopulateFromXML(element);
}

std::unique_ptr<EffectCommandDefinition> EffectResetCommandDefinition::Clone() const
{
    return std::make_unique<EffectResetCommandDefinition>(*this);
}

void EffectResetCommandDefinition::WriteXML(const XMLNode& parent) const
{
    XMLNode element = parent.AddChild(ELEMENT_NAME);
    SetXMLAttributeIfNotDefault(element, "position", m_position);
    SetXMLAttributeIfNotDefault(element, "orientationDegrees", m_orientationDegrees, 0.0f);
    WriteBaseAttributes(element);
}

void EffectResetCommandDefinition::Execute(ComponentInstance* componentInstance)
{
    VORN_ASSERT(componentInstance, "", "");
    // Without its own position or orientation, the instance restarts at the pose it was made with.
    // Restart re-arms every command, this one included, but the base Update marks a timed command
    // spent after Execute, so a timed reset does not fire again on the restarted clock.
    componentInstance->Restart(m_usePosition ? m_position : componentInstance->m_initialPosition,
                               m_useOrientation ? m_orientationDegrees : componentInstance->m_initialOrientation);
}

// ---- What PlaySound and StopSound share ----

void EffectSoundCommandDefinition::ReadSound(const XMLNode& element, const VornPath& file, const char* validAttributes)
{
    // The sound id is looked up once, when the command is read, and not at execution.
    PopulateFromXML(element);
    ValidateXMLAttributes(element, validAttributes, file, "sound");
    GetXMLAttributeAsString("sound", m_sound, element, m_sound);
    m_isStreaming = GetXMLAttributeAsBool("streaming", element, m_isStreaming);
    // A missing sound leaves NO_SOUND here for the life of the command, even if a sound module
    // exists later.
    m_soundId = LookUpSoundId(m_sound, m_isStreaming);
}

void EffectSoundCommandDefinition::WriteSound(const XMLNode& element) const
{
    SetXMLAttributeIfNotDefault(element, "sound", m_sound, "");
    SetXMLAttributeIfNotDefault(element, "streaming", m_isStreaming, false);
}

VornSoundInterface* EffectSoundCommandDefinition::GetSoundModuleToUse() const
{
    // The current module is fetched at every execution. A command without an id gets none, so its
    // Execute skips the call.
    return m_soundId == NO_SOUND ? nullptr : VornSoundInterface::GetCurrentInstance();
}

// ---- PlaySound ----

EffectPlayAudioCommandDefinition::EffectPlayAudioCommandDefinition(const XMLNode& element, const VornPath& file)
{
    ReadSound(element, file, "atTimeInSeconds,looping,onEvent,streaming");
    m_isLooping = GetXMLAttributeAsBool("looping", element, m_isLooping);
}

std::unique_ptr<EffectCommandDefinition> EffectPlayAudioCommandDefinition::Clone() const
{
    return std::make_unique<EffectPlayAudioCommandDefinition>(*this);
}

void EffectPlayAudioCommandDefinition::WriteXML(const XMLNode& parent) const
{
    XMLNode element = parent.AddChild(ELEMENT_NAME);
    WriteSound(element);
    SetXMLAttributeIfNotDefault(element, "looping", m_isLooping, false);
    WriteBaseAttributes(element);
}

void EffectPlayAudioCommandDefinition::Execute(ComponentInstance* componentInstance)
{
    VORN_ASSERT(componentInstance, "EffectPlayAudioCommandDefinition::Execute", NULL_INSTANCE_MESSAGE);
    if (VornSoundInterface* soundModule = GetSoundModuleToUse()) {
        // The owner key is the component instance's serial number, which Restart leaves unchanged,
        // so a later StopSound of the same sound from this instance names the same owner.
        soundModule->PlaySound(GetSoundId(), componentInstance->m_serialNumber,
                               m_isLooping ? SOUND_LOOP_NORMAL : SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);
    }
}

// ---- StopSound ----

EffectStopAudioCommandDefinition::EffectStopAudioCommandDefinition(const XMLNode& element, const VornPath& file)
{
    ReadSound(element, file, "atTimeInSeconds,onEvent,streaming");
}

std::unique_ptr<EffectCommandDefinition> EffectStopAudioCommandDefinition::Clone() const
{
    return std::make_unique<EffectStopAudioCommandDefinition>(*this);
}

void EffectStopAudioCommandDefinition::WriteXML(const XMLNode& parent) const
{
    XMLNode element = parent.AddChild(ELEMENT_NAME);
    WriteSound(element);
    WriteBaseAttributes(element);
}

void EffectStopAudioCommandDefinition::Execute(ComponentInstance* componentInstance)
{
    VORN_ASSERT(componentInstance, "EffectStopAudioCommandDefinition::Execute", NULL_INSTANCE_MESSAGE);
    if (VornSoundInterface* soundModule = GetSoundModuleToUse()) {
        // Stops by the same id and owner key that PlaySound used.
        soundModule->StopSound(GetSoundId(), componentInstance->m_serialNumber);
    }
}
