/*
 * Plays one copy of an EffectDefinition at its own pose, with one ComponentInstance per component
 * definition. Each Update works out the time step from the clock or from a controller. It then
 * moves the effect with its parent by the program's influence curves and by its own velocity, and
 * updates every unfinished component with the old and new poses. The instance listens for events
 * named after its definition so it can rebuild its components, restart, or rebuild one program
 * property. A rebuild that arrives during Update is held in m_isRecreatePending and done after the
 * component walk, so components are never destroyed while being updated.
 */
#include "Motion/Effects/EffectInstance.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Motion/Effects/ComponentDefinition.h"
#include "Motion/Effects/ComponentInstance.h"
#include "Motion/Effects/EffectDefinition.h"

namespace {

constexpr Rgba DEBUG_COLOR{255, 255, 0};

// Pairs an event suffix with its handler so that RegisterEvents can register the whole table in
// one loop.
struct EffectEvent
{
    const char* suffix; // after the definition's plain name
    void (EffectInstance::*handler)(NamedProperties& args);
};

std::string GetTextArgument(const NamedProperties& args, const char* name)
{
    // The value starts empty, so the result stays empty unless Get fills it.
    std::string value;
    args.Get(name, value);
    return value;
}

} // namespace

EffectInstance::EffectInstance(EffectDefinition* definition, const Vector2& position, float orientation,
                               const NamedProperties& startProperties)
    : m_definition(definition), m_position(position), m_orientation(orientation), m_startProperties(startProperties),
      m_startPosition(position), m_startOrientation(orientation), m_effectProgram(&definition->m_program)
{
    CreateComponents();
    RegisterEvents();
}

EffectInstance::~EffectInstance()
{
    m_components.clear();
    m_effectProgram.Release();
}

void EffectInstance::CreateComponents()
{
    for (const auto& component : m_definition->m_components) {
        // New components start at the effect's starting pose, not its current one; after Recreate,
        // Restart moves them to the current pose.
        m_components.push_back(
            std::make_unique<ComponentInstance>(component.get(), m_startPosition, m_startOrientation));
    }
    // The total time is copied at each rebuild, so a reloaded total takes effect only on Recreate.
    m_totalTimeInSeconds = m_definition->m_totalTimeInSeconds;
}

void EffectInstance::RegisterEvents()
{
    static constexpr EffectEvent EFFECT_EVENTS[] = {
        {"Recreate", &EffectInstance::OnRecreate},
        {"Restart", &EffectInstance::OnRestart},
        {"EffectChanged", &EffectInstance::OnRecreate},
        {"EffectProgramPropertyChanged", &EffectInstance::OnEffectProgramPropertyChanged},
        {"ComponentProgramPropertyChanged", &EffectInstance::OnComponentProgramPropertyChanged},
        {"ParticleProgramPropertyChanged", &EffectInstance::OnParticleProgramPropertyChanged},
    };
    for (const EffectEvent& event : EFFECT_EVENTS) {
        // For the definition "Smoke" this registers "SmokeRecreate", "SmokeRestart" and so on,
        // using the plain name that FireEffectEvent fires.
        RegisterEvent(m_definition->m_name + event.suffix, this, event.handler);
    }
}

// ---- Playing ----

void EffectInstance::Update(const Pose& oldParent, const Pose& newParent, double deltaSeconds)
{
    if (m_isDestroyed) {
        return;
    }
    m_isUpdating = true;
    // A control fraction of -1 leaves the step to the clock even when the effect is controlled.
    const double step = m_isControlled && m_controlFraction != -1.0f ? GetControlledStep(deltaSeconds) : deltaSeconds;
    m_elapsedSeconds += step;
    float movementInfluence = 1.0f;
    float rotationInfluence = 1.0f;
    // With the default total of -1 the curves are not sampled and both influences stay 1, so the
    // effect follows its parent fully. With 1.5 s elapsed of 3 s, the curves are sampled at 0.5.
    if (m_totalTimeInSeconds > 0.0) {
        const double fraction = m_elapsedSeconds / m_totalTimeInSeconds;
        if (m_effectProgram.m_parentMovementInfluenceAnimatable) {
            m_effectProgram.m_parentMovementInfluenceAnimatable->GetValueAtTime(fraction, movementInfluence, nullptr,
                                                                                0);
        }
        if (m_effectProgram.m_parentRotationInfluenceAnimatable) {
            m_effectProgram.m_parentRotationInfluenceAnimatable->GetValueAtTime(fraction, rotationInfluence, nullptr,
                                                                                0);
        }
    }
    // Captured before any motion, so the components get both this pose and the new one.
    const Pose earlierPose = GetPose();
    ApplyParentMotion(m_position, m_orientation, oldParent, newParent, movementInfluence, rotationInfluence, 1.0f);
    const float singleStep = static_cast<float>(step);
    // A velocity of (10, 0) over a 0.5 s step moves the effect 5 units along x.
    m_position = m_position + m_velocity * singleStep;
    m_orientation += singleStep * m_rotationalSpeed;
    if (m_definition->m_isDebug) {
        ConsolePrintfColored(DEBUG_COLOR, "EI xPos changed from %.0f to %.0f\n", earlierPose.position.x, m_position.x);
    }
    UpdateComponents(earlierPose, step);
    m_isUpdating = false;
    // Recreate waits until the component walk has ended, and is skipped if the effect was
    // destroyed meanwhile.
    if (m_isRecreatePending && !m_isDestroyed) {
        m_isRecreatePending = false;
        Recreate();
    }
}

// The controller, not the clock, says how far the effect has got: its fraction of the total time, or the
// end when asked to play to it. Reaching the end restarts a looping effect and hands any other back to the
// clock.
double EffectInstance::GetControlledStep(double deltaSeconds)
{
    const float fraction = m_controlToEnd ? 1.0f : m_controlFraction;
    // Playing to the end is one-shot and is cleared after it is used once.
    m_controlToEnd = false;
    // With 4 s total and fraction 0.25 this gives 1 s. After 0.5 s last time, the step is 0.5. A
    // lower fraction than before gives a negative step.
    const double controlledSeconds = m_totalTimeInSeconds * fraction;
    const double step = controlledSeconds - m_controlledSeconds;
    m_controlledSeconds = controlledSeconds;
    VORN_ASSERT_AS(deltaSeconds >= 0.0, "deltaSeconds >= 0.0", "EffectInstance::Update",
                   Stringf("EFFECT %s: %f%% = %g seconds (delta %g).\n", m_definition->m_name.c_str(),
                           m_controlFraction, controlledSeconds, deltaSeconds));
    if (fraction >= 1.0f) {
        if (m_definition->m_isLooping) {
            Restart(Vector2(0.0f, 0.0f), false, 0.0f);
        } else {
            m_isControlled = false;
        }
    }
    return step;
}

// A component destroyed with its effect during this walk stops the walk.
void EffectInstance::UpdateComponents(const Pose& earlierPose, double step)
{
    // The flag stays true only when every component was already finished before this walk, so one
    // that finishes now still counts as running this frame.
    m_isFinished = true;
    const Pose pose = GetPose();
    for (size_t index = 0; index < m_components.size() && !m_isDestroyed; ++index) {
        ComponentInstance& component = *m_components[index];
        if (!component.m_isFinished) {
            component.Update(earlierPose, pose, step);
            m_isFinished = false;
        }
    }
}

void EffectInstance::Restart(const Vector2& position, bool atGivenPose, float orientation)
{
    m_elapsedSeconds = 0.0;
    m_isFinished = false;
    m_controlToEnd = false;
    if (m_definition->m_cleanParticlesOnReset) {
        KillAllParticles();
    }
    // A looping restart from GetControlledStep passes false, so the pose is kept unless the
    // definition asks for motion to be reset.
    if (atGivenPose || m_definition->m_resetMotionOnReset) {
        m_position = atGivenPose ? position : m_startPosition;
        m_orientation = atGivenPose ? orientation : m_startOrientation;
        m_velocity = Vector2(0.0f, 0.0f);
        m_rotationalSpeed = 0.0f;
    }
    for (const auto& component : m_components) {
        // Components restart at the effect's current pose, whether or not it was just reset.
        component->Restart(m_position, m_orientation);
    }
}

void EffectInstance::KillAllParticles()
{
    for (const auto& component : m_components) {
        component->KillAllParticles();
    }
}

bool EffectInstance::EndsByItself() const
{
    if (m_definition->m_isLooping) {
        return false;
    }
    for (const auto& component : m_components) {
        // A repeating component that has not finished would keep the effect alive indefinitely.
        if (!component->m_isFinished && component->IsRepeating()) {
            return false;
        }
    }
    return true;
}

ComponentInstance* EffectInstance::FindComponentInstance(const std::string& componentName) const
{
    for (const auto& component : m_components) {
        // The match is exact and case-sensitive, unlike FindComponentDefinitionByName, and the
        // first match wins.
        if (component->m_definition->m_name == componentName) {
            return component.get();
        }
    }
    return nullptr;
}

std::string EffectInstance::GetDefinitionName() const
{
    return m_definition->GetQualifiedName();
}

void EffectInstance::Recreate()
{
    // The old component instances are destroyed before new ones are built from the definition's
    // current components.
    m_components.clear();
    CreateComponents();
    Restart(Vector2(0.0f, 0.0f), false, 0.0f);
}

// ---- Events ----

void EffectInstance::OnRecreate(NamedProperties& /*args*/)
{
    // Inside Update this only sets a flag; the rebuild runs at the end of Update.
    if (m_isUpdating) {
        m_isRecreatePending = true;
        return;
    }
    Recreate();
}

void EffectInstance::OnRestart(NamedProperties& /*args*/)
{
    Restart(Vector2(0.0f, 0.0f), false, 0.0f);
}

void EffectInstance::OnEffectProgramPropertyChanged(NamedProperties& args)
{
    const std::string property = GetTextArgument(args, "Property");
    if (!property.empty()) {
        m_effectProgram.RebuildProperty(property);
    }
}

void EffectInstance::OnComponentProgramPropertyChanged(NamedProperties& args)
{
    const std::string component = GetTextArgument(args, "Component");
    const std::string property = GetTextArgument(args, "Property");
    // A missing component or property name, or an unknown component, leaves every program
    // unchanged.
    ComponentInstance* instance = component.empty() || property.empty() ? nullptr : FindComponentInstance(component);
    if (instance) {
        instance->m_componentProgram->RebuildProperty(property);
    }
}

void EffectInstance::OnParticleProgramPropertyChanged(NamedProperties& args)
{
    const std::string component = GetTextArgument(args, "Component");
    const std::string property = GetTextArgument(args, "Property");
    ComponentInstance* instance = component.empty() || property.empty() ? nullptr : FindComponentInstance(component);
    if (instance) {
        instance->m_particleProgram->RebuildProperty(property);
    }
}
