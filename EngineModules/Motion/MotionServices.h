#pragma once
// What animation and particle effects add to the core's life, through its hooks (Core/VornCore.h), at the
// places the core's start-up, frames and shut-down keep for them: the console commands
// Core.SwitchParticleRendering and Core.ToggleSplineEditor, the loaders of animation-set, effect and spline
// files, the property-animation system's start and stop, the spline editor (stepped at both ends of every
// frame, from its first toggle until the core shuts down) and, at the shut-down, the unloading of what the
// effect, animation-set and spline files loaded.
//
// The services of the current core: made at its start-up, gone with it, when their commands go as the
// core's own do.
#include "Core/Events/EventRecipient.h"

#include <memory>

class CoreHookRegistration;
class NamedProperties;
class SplineEditor;
class VornCore;

class MotionServices : public EventRecipient
{
public:
    // Null before a core has started and after it is destroyed.
    static MotionServices* GetInstance();

    explicit MotionServices(VornCore& core);
    // Takes its commands away, even once the event system is shutting down.
    ~MotionServices() override;
    MotionServices(const MotionServices&) = delete;
    MotionServices& operator=(const MotionServices&) = delete;

    // Creates the spline editor (and with it its Spline.* commands) on the first call; afterwards each call
    // shows or hides it.
    void ToggleSplineEditor();
    // Null until the first toggle, and again once the core shuts down.
    SplineEditor* GetSplineEditor() const { return m_splineEditor.get(); }

private:
    struct EventRegistration
    {
        const char* name;
        const char* description;
        void (MotionServices::*handler)(NamedProperties& args);
    };
    static const EventRegistration EVENT_REGISTRATIONS[];
    static const CoreHookRegistration CORE_HOOKS[];

    static std::unique_ptr<MotionServices>& GetInstanceStorage();

    // The hooks, in the order the core runs them.
    static void RegisterCommandsAndAnimationSetLoader(VornCore& core);
    static void RegisterEffectAndSplineLoaders(VornCore& core);
    static void StartPropertyAnimations(VornCore& core);
    static void StepSplineEditor(VornCore& core);
    static void StopAndUnload(VornCore& core);
    static void LetGoOfTheCore(VornCore& core);

    void Command_SwitchParticleRendering(NamedProperties& args);
    void Command_ToggleSplineEditor(NamedProperties& args);

    VornCore& m_core;
    std::unique_ptr<SplineEditor> m_splineEditor;
};
