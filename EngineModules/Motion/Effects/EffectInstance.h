#pragma once
// One playing copy of an effect definition: one component instance per component definition and a drawn
// copy of the effect program. Its emitter creates it at the emitter's pose, updates it every frame with the
// emitter's motion and time step, restarts or deletes it when it finishes, and renders its components.
// Six events named after the definition ("%sRecreate", "%sRestart", "%sEffectChanged",
// "%sEffectProgramPropertyChanged", "%sComponentProgramPropertyChanged", "%sParticleProgramPropertyChanged")
// reach every instance of the definition.
//
// A rebuild asked for while the instance updates (a command of its own firing "%sRecreate") would delete
// the component running that command: it waits until the update ends.
//
// The emitter owns its effect instances; an effect instance owns its component instances.
#include "Core/Events/EventRecipient.h"
#include "Core/Properties/NamedProperties.h"
#include "Motion/Effects/Pose.h"
#include "Motion/Effects/ProgramInstance.h"

#include <memory>
#include <string>
#include <vector>

class ComponentInstance;
class EffectDefinition;

class EffectInstance : public EventRecipient
{
public:
    EffectInstance(EffectDefinition* definition, const Vector2& position, float orientation,
                   const NamedProperties& startProperties);
    ~EffectInstance() override;
    EffectInstance(const EffectInstance&) = delete;
    EffectInstance& operator=(const EffectInstance&) = delete;

    // Follows the emitter from oldParent to newParent by the effect program's influences, then plays
    // deltaSeconds (or, under control, the controller's share of the total time) on every component that
    // has not finished. Finished from the update that finds every component finished.
    void Update(const Pose& oldParent, const Pose& newParent, double deltaSeconds);
    // Time 0 and running again; cleanParticlesOnReset kills the particles; the pose is the given one when
    // atGivenPose is set or the start pose under resetMotionOnReset, else it stays. Every component restarts
    // at that pose.
    void Restart(const Vector2& position, bool atGivenPose, float orientation);
    void KillAllParticles();
    // False for a looping effect and while a component repeats: such an effect plays until destroyed.
    bool EndsByItself() const;
    // The first component instance of exactly that component name (same case).
    ComponentInstance* FindComponentInstance(const std::string& componentName) const;
    // The definition's qualified name ("global:" and the name for a global definition).
    std::string GetDefinitionName() const;
    Pose GetPose() const { return {m_position, m_orientation}; }
    double GetElapsedSeconds() const { return m_elapsedSeconds; }

    // Set by the emitter when the effect is destroyed during its update: from then on it neither plays nor
    // draws, and the emitter deletes it once its walk is over.
    void MarkDestroyed() { m_isDestroyed = true; }
    bool IsDestroyed() const { return m_isDestroyed; }

    EffectDefinition* m_definition;
    std::vector<std::unique_ptr<ComponentInstance>> m_components;
    bool m_isFinished = false;
    bool m_isControlled = false;
    Vector2 m_position;
    float m_orientation;
    Vector2 m_velocity;
    float m_rotationalSpeed = 0.0f;
    NamedProperties m_startProperties;
    double m_totalTimeInSeconds = -1.0;
    double m_controlledSeconds = 0.0;
    float m_controlFraction = -1.0f;
    bool m_controlToEnd = false;
    Vector2 m_startPosition;
    float m_startOrientation;
    ProgramInstance m_effectProgram;

private:
    void CreateComponents();
    void RegisterEvents();
    double GetControlledStep(double deltaSeconds);
    void UpdateComponents(const Pose& earlierPose, double step);
    void Recreate();

    void OnRecreate(NamedProperties& args);
    void OnRestart(NamedProperties& args);
    void OnEffectProgramPropertyChanged(NamedProperties& args);
    void OnComponentProgramPropertyChanged(NamedProperties& args);
    void OnParticleProgramPropertyChanged(NamedProperties& args);

    double m_elapsedSeconds = 0.0;
    bool m_isUpdating = false;
    bool m_isRecreatePending = false;
    bool m_isDestroyed = false;
};
