#include "Motion/MotionServices.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/VornCore.h"
#include "Motion/Animation/AnimatableBase.h"
#include "Motion/Animation/PropertyAnimationDefinition.h"
#include "Motion/Animation/PropertyAnimationSystem.h"
#include "Motion/Animation/SplineDefinition.h"
#include "Motion/Animation/SplineEditor.h"
#include "Motion/Effects/EffectDefinition.h"
#include "Motion/Effects/ParticleRendering.h"

namespace {

// An animation set's global animatables come first, so that its animations can name them.
bool LoadAnimationSet(const XMLNode& root, const VornPath& /*file*/)
{
    AnimatableBase::LoadGlobalAnimatables(root);
    PropertyAnimationDefinition::LoadAnimations(root);
    return true;
}

// What the effect, animation-set and spline files loaded lives until the core shuts down; the effects
// (every emitter's playing effects with them), animatables and definitions that point at splines go first.
void UnloadAnimationData()
{
    EffectDefinition::UnloadEffectDefinitions();
    PropertyAnimationDefinition::UnloadAnimations();
    AnimatableBase::ClearGlobalAnimatables();
    SplineDefinition2D::UnloadSplineDefinitions();
}

} // namespace

const MotionServices::EventRegistration MotionServices::EVENT_REGISTRATIONS[] = {
    {"Core.SwitchParticleRendering",
     "Core.SwitchParticleRendering--Toggles between different particle rendering pipelines.",
     &MotionServices::Command_SwitchParticleRendering},
    {"Core.ToggleSplineEditor", "Core.ToggleSplineEditor -- Shows or hides the spline editor.",
     &MotionServices::Command_ToggleSplineEditor},
};

// Each step at the very place it had among the core's own: the commands after the core's, the animation sets'
// loader before the core's loaders and the effects' and splines' after them, the property animations once
// the core's clocks run, and the shut-down's steps before any core system goes.
const CoreHookRegistration MotionServices::CORE_HOOKS[] = {
    {CoreHookPoint::STARTUP_EVENTS, &MotionServices::RegisterCommandsAndAnimationSetLoader},
    {CoreHookPoint::STARTUP_LOADERS, &MotionServices::RegisterEffectAndSplineLoaders},
    {CoreHookPoint::STARTUP_SYSTEMS, &MotionServices::StartPropertyAnimations},
    {CoreHookPoint::BEGIN_FRAME, &MotionServices::StepSplineEditor},
    {CoreHookPoint::END_FRAME, &MotionServices::StepSplineEditor},
    {CoreHookPoint::SHUTDOWN, &MotionServices::StopAndUnload},
    {CoreHookPoint::DESTRUCTION, &MotionServices::LetGoOfTheCore},
};

MotionServices* MotionServices::GetInstance()
{
    return GetInstanceStorage().get();
}

MotionServices::MotionServices(VornCore& core) : m_core(core) {}

// Destroyed recipients no longer leave the registries once shut-down has begun, so the commands go by name.
MotionServices::~MotionServices()
{
    if (VornEventSystem* eventSystem = VornEventSystem::GetInstanceIfAlive()) {
        for (const EventRegistration& registration : EVENT_REGISTRATIONS) {
            eventSystem->UnregisterEvent(registration.name, this);
        }
    }
}

void MotionServices::ToggleSplineEditor()
{
    if (!m_splineEditor) {
        m_splineEditor = std::make_unique<SplineEditor>();
    } else {
        m_splineEditor->SetVisible(!m_splineEditor->IsVisible());
    }
}

std::unique_ptr<MotionServices>& MotionServices::GetInstanceStorage()
{
    static std::unique_ptr<MotionServices> services;
    return services;
}

void MotionServices::RegisterCommandsAndAnimationSetLoader(VornCore& core)
{
    std::unique_ptr<MotionServices>& services = GetInstanceStorage();
    if (!services) {
        services = std::make_unique<MotionServices>(core);
    }
    for (const EventRegistration& registration : EVENT_REGISTRATIONS) {
        RegisterEvent(registration.name, services.get(), registration.handler, registration.description, true, true);
    }
    core.RegisterXMLFileLoader(PropertyAnimationDefinition::ROOT_ELEMENT_NAME, &LoadAnimationSet);
}

void MotionServices::RegisterEffectAndSplineLoaders(VornCore& core)
{
    core.RegisterXMLFileLoader(EffectDefinition::ROOT_ELEMENT_NAME, &EffectDefinition::LoadEffectDefinition);
    core.RegisterXMLFileLoader(SplineDefinition2D::ROOT_ELEMENT_NAME, &SplineDefinition2D::LoadSplineDefinition);
}

void MotionServices::StartPropertyAnimations(VornCore& /*core*/)
{
    PropertyAnimationSystem::Initialize();
}

void MotionServices::StepSplineEditor(VornCore& /*core*/)
{
    MotionServices* services = GetInstance();
    if (services && services->m_splineEditor) {
        services->m_splineEditor->EndFrame();
    }
}

void MotionServices::StopAndUnload(VornCore& /*core*/)
{
    // The editor points at a spline that is about to go.
    if (MotionServices* services = GetInstance()) {
        services->m_splineEditor.reset();
    }
    // The instances' clocks hang below the application clock.
    PropertyAnimationSystem::Shutdown();
    UnloadAnimationData();
}

// A core destroyed meanwhile (tests make several) takes nothing of the current one's.
void MotionServices::LetGoOfTheCore(VornCore& core)
{
    std::unique_ptr<MotionServices>& services = GetInstanceStorage();
    if (services && &services->m_core == &core) {
        services.reset();
    }
}

void MotionServices::Command_SwitchParticleRendering(NamedProperties& /*args*/)
{
    ParticleRenderingMode = !ParticleRenderingMode;
    ConsolePrintfColored(ConsoleColors::WARNING, "Particle rendering switched to %s.\n",
                         ParticleRenderingMode ? "vertex arrays" : "per particle");
}

void MotionServices::Command_ToggleSplineEditor(NamedProperties& /*args*/)
{
    ToggleSplineEditor();
}
