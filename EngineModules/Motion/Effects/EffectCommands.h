#pragma once
// The six effect commands, one per element of a component's command list: FireEvent, SwitchProgram,
// Terminate, Reset, PlaySound and StopSound. Each reads the base attributes, then checks the element's
// attributes against its own list and reads its own. See EffectCommandDefinition.h.
#include "Core/Math/Vector2.h"
#include "Motion/Effects/EffectCommandDefinition.h"

#include <memory>
#include <string>

class VornSoundInterface;

// Fires an event with an empty argument record.
class EffectFireEventCommandDefinition : public EffectCommandDefinition
{
public:
    static constexpr const char* ELEMENT_NAME = "FireEvent";

    EffectFireEventCommandDefinition(const XMLNode& element, const VornPath& file);
    EffectFireEventCommandDefinition(const EffectFireEventCommandDefinition&) = default;

    std::unique_ptr<EffectCommandDefinition> Clone() const override;
    void WriteXML(const XMLNode& parent) const override;
    void Execute(ComponentInstance* componentInstance) override;

    const std::string& GetEventName() const { return m_eventName; }

private:
    std::string m_eventName;
};

// Switches the component instance's component program, then its particle program, by name; the particle
// switch starts every living particle's life curve again, whatever resetParticleTimes says.
class EffectSwitchProgramCommandDefinition : public EffectCommandDefinition
{
public:
    static constexpr const char* ELEMENT_NAME = "SwitchProgram";

    EffectSwitchProgramCommandDefinition(const XMLNode& element, const VornPath& file);
    EffectSwitchProgramCommandDefinition(const EffectSwitchProgramCommandDefinition&) = default;

    std::unique_ptr<EffectCommandDefinition> Clone() const override;
    void WriteXML(const XMLNode& parent) const override;
    void Execute(ComponentInstance* componentInstance) override;

private:
    std::string m_particleProgram;
    std::string m_componentProgram;
    bool m_resetParticleTimes = true;
};

// Stops the component instance's spawning and repeating; with killParticles also its particles, and it
// finishes.
class EffectTerminateCommandDefinition : public EffectCommandDefinition
{
public:
    static constexpr const char* ELEMENT_NAME = "Terminate";

    EffectTerminateCommandDefinition(const XMLNode& element, const VornPath& file);
    EffectTerminateCommandDefinition(const EffectTerminateCommandDefinition&) = default;

    std::unique_ptr<EffectCommandDefinition> Clone() const override;
    void WriteXML(const XMLNode& parent) const override;
    void Execute(ComponentInstance* componentInstance) override;

    bool GetKillParticles() const { return m_killParticles; }

private:
    // The reader and the writer both take false as the default.
    bool m_killParticles = false;
};

// Restarts the component instance where it was made. The element reads no attribute of its own, so the
// pose of the command is never used; the writer still writes it.
class EffectResetCommandDefinition : public EffectCommandDefinition
{
public:
    static constexpr const char* ELEMENT_NAME = "Reset";

    EffectResetCommandDefinition(const XMLNode& element, const VornPath& file);
    EffectResetCommandDefinition(const EffectResetCommandDefinition&) = default;

    std::unique_ptr<EffectCommandDefinition> Clone() const override;
    void WriteXML(const XMLNode& parent) const override;
    void Execute(ComponentInstance* componentInstance) override;

private:
    Vector2 m_position;
    float m_orientationDegrees = 0.0f;
    bool m_usePosition = false;
    bool m_useOrientation = false;
};

// What both sound commands share: the sound's name, whether it streams, and its id, looked up once when the
// prototype is read; without a sound (-1) the command does nothing.
class EffectSoundCommandDefinition : public EffectCommandDefinition
{
public:
    int GetSoundId() const { return m_soundId; }

protected:
    EffectSoundCommandDefinition() = default;
    EffectSoundCommandDefinition(const EffectSoundCommandDefinition&) = default;

    // The base attributes, the check of the element's attributes against the command's list, the sound.
    void ReadSound(const XMLNode& element, const VornPath& file, const char* validAttributes);
    void WriteSound(const XMLNode& element) const;
    // The current sound module, or null when there is none or the command has no sound.
    VornSoundInterface* GetSoundModuleToUse() const;

private:
    std::string m_sound;
    int m_soundId = -1;
    bool m_isStreaming = false;
};

// Plays the sound on behalf of the component instance: its serial number is the owner key, so the
// component's StopSound stops only its own play.
class EffectPlayAudioCommandDefinition : public EffectSoundCommandDefinition
{
public:
    static constexpr const char* ELEMENT_NAME = "PlaySound";

    EffectPlayAudioCommandDefinition(const XMLNode& element, const VornPath& file);
    EffectPlayAudioCommandDefinition(const EffectPlayAudioCommandDefinition&) = default;

    std::unique_ptr<EffectCommandDefinition> Clone() const override;
    void WriteXML(const XMLNode& parent) const override;
    void Execute(ComponentInstance* componentInstance) override;

private:
    bool m_isLooping = false;
};

// Stops the component instance's plays of the sound.
class EffectStopAudioCommandDefinition : public EffectSoundCommandDefinition
{
public:
    static constexpr const char* ELEMENT_NAME = "StopSound";

    EffectStopAudioCommandDefinition(const XMLNode& element, const VornPath& file);
    EffectStopAudioCommandDefinition(const EffectStopAudioCommandDefinition&) = default;

    std::unique_ptr<EffectCommandDefinition> Clone() const override;
    void WriteXML(const XMLNode& parent) const override;
    void Execute(ComponentInstance* componentInstance) override;
};
