/*
 * Keeps a registry of every live emitter and, for each emitter, the effect instances it has
 * started. Update moves the emitter, then walks its effects with the pose from the last update and
 * the new one. Finished effects are restarted or marked destroyed during the walk. StartEffect and
 * CreateEffect turn text such as "Smoke{controller=x}" into restarted or new instances and offer
 * them to the controller hook. Every loop that may destroy effects runs inside an EffectWalk, so
 * marked effects are deleted only after the outermost loop ends.
 */
#include "Motion/Effects/Emitter.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Text/TextConversions.h"
#include "Core/Time/Clock.h"
#include "Motion/Effects/ComponentInstance.h"
#include "Motion/Effects/EffectDefinition.h"
#include "Motion/Effects/EffectInstance.h"

// Every live emitter: the constructor adds it and the destructor erases it.
// DestroyAllEffectsOfAllEmitters walks this set.
std::set<Emitter*> Emitter::s_emitters;
Emitter::EffectDestroyedHook Emitter::s_effectDestroyedHook = nullptr;
Emitter::EmitterDestroyedHook Emitter::s_emitterDestroyedHook = nullptr;
Emitter::EffectControllerHook Emitter::s_effectControllerHook = nullptr;

namespace {

// Per-frame budgets in milliseconds, given to the profiler for the update and render scopes.
constexpr int UPDATE_BUDGET_MS = 4;
constexpr int RENDER_BUDGET_MS = 8;
constexpr const char* CONTROLLER_PROPERTY = "controller";
constexpr const char* CLEAN_PROPERTY = "clean";

// The value starts empty, and the callers read an empty value as the property being absent.
std::string GetTextProperty(const NamedProperties& properties, const char* name)
{
    std::string value;
    properties.Get(name, value);
    return value;
}

// Matches either the qualified name or the plain definition name, ignoring case: a global
// definition named Smoke answers to "smoke" and to "global:Smoke".
bool IsEffectOf(const EffectInstance& effect, const std::string& name)
{
    return CompareStringsCaseInsensitive(effect.GetDefinitionName(), name) == 0 ||
           CompareStringsCaseInsensitive(effect.m_definition->m_name, name) == 0;
}

} // namespace

// Raises the emitter's walk depth for as long as it lives. Only the destructor that brings the
// depth back to 0 deletes the marked effects, so no loop over m_effects sees an element vanish.
class Emitter::EffectWalk
{
public:
    explicit EffectWalk(Emitter& emitter) : m_emitter(emitter) { ++m_emitter.m_walkDepth; }
    ~EffectWalk()
    {
        if (--m_emitter.m_walkDepth == 0) {
            m_emitter.DeleteDestroyedEffects();
        }
    }
    EffectWalk(const EffectWalk&) = delete;
    EffectWalk& operator=(const EffectWalk&) = delete;

private:
    Emitter& m_emitter;
};

Emitter::Emitter(const std::string& name, Clock* parentClock)
    : m_emitterName(name), m_clock(std::make_unique<Clock>(parentClock))
{
    s_emitters.insert(this);
}

// A destructor must not throw: an emitter that is not registered is reported as a failed check would be,
// and goes all the same.
Emitter::~Emitter()
{
    // The hook runs first, while the emitter still holds all its effects.
    if (s_emitterDestroyedHook) {
        s_emitterDestroyedHook(this);
    }
    // When no walk is running, the walk inside deletes every effect before this returns, calling
    // the destroyed-effect hook for each.
    DestroyAllEffects();
    if (s_emitters.erase(this) == 0) {
        const std::string message = Stringf("Particle Effect Emitter \"%s\" was not found amongst those in the "
                                            "registered emitters list - was it already deleted?",
                                            m_emitterName.c_str());
        ReportValidationFailure("Internal Code Logic Error", message, __FILE_NAME__, __LINE__, "*found");
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "Internal Code Logic Error: %s\n", message.c_str());
    }
}

void Emitter::Update()
{
    // Looked up once, on the first update, and shared by every emitter.
    static const int s_profileIndex =
        VornProfilingSystem::GetInstance().GetProfileIndex(Rgba::GREY, "Effects.Update", UPDATE_BUDGET_MS);
    ProfilingScope profilingScope(s_profileIndex);
    const double deltaSeconds = m_clock->m_lastDelta;
    // Example: velocity (10, 0) and a 0.5-second step move the emitter by (5, 0).
    const float step = static_cast<float>(deltaSeconds);
    m_position = m_position + m_velocity * step;
    m_orientation += step * m_rotationalSpeed;
    // The effects get both the previous pose and the new one, so they follow all movement in
    // between, including any the owner wrote directly to m_position.
    UpdateEffects(Pose{m_previousPosition, m_previousOrientation}, deltaSeconds);
    // The old pose is replaced only after the effects have used it; the next update measures from
    // here.
    m_previousPosition = m_position;
    m_previousOrientation = m_orientation;
}

// Effects created during the walk wait for the next update. A finished effect that does not loop is marked
// destroyed and goes when the walk ends.
void Emitter::UpdateEffects(const Pose& previousPose, double deltaSeconds)
{
    EffectWalk walk(*this);
    const Pose pose = GetPose();
    // The count is fixed before the loop, so effects that handlers create during the walk are
    // first updated next time. Indexing keeps working when such a push_back grows the vector.
    const size_t count = m_effects.size();
    for (size_t index = 0; index < count; ++index) {
        EffectInstance& effect = *m_effects[index];
        if (effect.IsDestroyed()) {
            continue;
        }
        effect.Update(previousPose, pose, deltaSeconds);
        // A handler may have destroyed the effect during its own update; it is then left to the
        // walk's deletion.
        if (effect.IsDestroyed() || !effect.m_isFinished) {
            continue;
        }
        if (effect.m_definition->m_isLooping) {
            // The position and orientation given here are ignored because atGivenPose is false.
            effect.Restart(Vector2(0.0f, 0.0f), false, 0.0f);
        } else {
            effect.MarkDestroyed();
        }
    }
}

void Emitter::Render()
{
    static const int s_profileIndex =
        VornProfilingSystem::GetInstance().GetProfileIndex(Rgba::WHITE, "Effects.Render", RENDER_BUDGET_MS);
    ProfilingScope profilingScope(s_profileIndex);
    // Effects marked during a walk are skipped, so they never draw again.
    for (const auto& effect : m_effects) {
        if (effect->IsDestroyed()) {
            continue;
        }
        for (const auto& component : effect->m_components) {
            component->Render();
        }
    }
}

bool Emitter::StartEffect(const std::string& text, void* userData)
{
    std::string name = text;
    NamedProperties properties;
    // The braced properties are cut off name, leaving the plain definition name to match against.
    const bool hasProperties = ExtractNamedPropertiesFromString(name, properties);
    if (m_effects.empty()) {
        // CreateEffect gets the full text because it parses the properties again itself.
        return CreateEffect(text, userData);
    }
    const std::string controller = GetTextProperty(properties, CONTROLLER_PROPERTY);
    const std::string clean = GetTextProperty(properties, CLEAN_PROPERTY);
    bool isStarted = false;
    for (size_t index = 0; index < m_effects.size(); ++index) {
        EffectInstance& effect = *m_effects[index];
        if (effect.IsDestroyed()) {
            continue;
        }
        // Every matching effect restarts, so several instances of one definition all restart at
        // the emitter's current pose.
        if (IsEffectOf(effect, name)) {
            effect.Restart(m_position, true, m_orientation);
            isStarted = true;
        }
        if (hasProperties && !controller.empty()) {
            OfferToController(controller, &effect, userData);
        }
        if (hasProperties && !clean.empty() && ParseBool(clean)) {
            effect.KillAllParticles();
        }
    }
    // A new effect is created only when no existing one matched.
    return isStarted || CreateEffect(text, userData);
}

bool Emitter::CreateEffect(const std::string& text, void* userData)
{
    std::string name = text;
    NamedProperties properties;
    ExtractNamedPropertiesFromString(name, properties);
    EffectDefinition* definition = EffectDefinition::FindEffectDefinitionByName(name);
    if (!definition) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED,
                             "Missing effect definition: Error: Unable to find particle effect definition \"%s\"!\n",
                             name.c_str());
        return false;
    }
    // The new instance starts at the emitter's current pose and goes last; if a walk is updating,
    // it waits for the next update.
    m_effects.push_back(std::make_unique<EffectInstance>(definition, m_position, m_orientation, properties));
    const std::string controller = GetTextProperty(properties, CONTROLLER_PROPERTY);
    // The controller is offered the effect only once it is in m_effects.
    if (!controller.empty()) {
        OfferToController(controller, m_effects.back().get(), userData);
    }
    return true;
}

bool Emitter::DestroyEffect(const std::string& name)
{
    // Effects are only marked here; they are deleted when this walk ends, at once if no other walk
    // is running.
    EffectWalk walk(*this);
    bool isDestroyed = false;
    for (const auto& effect : m_effects) {
        if (!effect->IsDestroyed() && IsEffectOf(*effect, name)) {
            effect->MarkDestroyed();
            isDestroyed = true;
        }
    }
    return isDestroyed;
}

bool Emitter::IsPlayingEffectThatEnds(const std::string& text) const
{
    std::string name = text;
    NamedProperties properties;
    ExtractNamedPropertiesFromString(name, properties);
    for (const auto& effect : m_effects) {
        // A finished effect does not count, even before the emitter restarts or deletes it.
        if (!effect->IsDestroyed() && !effect->m_isFinished && IsEffectOf(*effect, name) && effect->EndsByItself()) {
            return true;
        }
    }
    return false;
}

void Emitter::DestroyAllEffects()
{
    EffectWalk walk(*this);
    for (const auto& effect : m_effects) {
        effect->MarkDestroyed();
    }
}

void Emitter::DestroyAllEffectsOfAllEmitters()
{
    // Iterates a copy, so an emitter that a hook creates during the loop does not change the set
    // being walked.
    const std::set<Emitter*> emitters = s_emitters;
    for (Emitter* emitter : emitters) {
        emitter->DestroyAllEffects();
    }
}

// A hook that destroys effects meanwhile only marks them; the loop goes round until a turn deletes nothing.
void Emitter::DeleteDestroyedEffects()
{
    // Raising the depth keeps walks started by the hooks from deleting on their own; their marks
    // are found by the next turn of the outer loop.
    ++m_walkDepth;
    for (bool hasDeleted = true; hasDeleted;) {
        hasDeleted = false;
        for (size_t index = 0; index < m_effects.size();) {
            if (!m_effects[index]->IsDestroyed()) {
                ++index;
                continue;
            }
            if (s_effectDestroyedHook) {
                s_effectDestroyedHook(this, m_effects[index].get());
            }
            // index is not advanced, because the next effect has moved into this slot.
            m_effects.erase(m_effects.begin() + static_cast<std::ptrdiff_t>(index));
            hasDeleted = true;
        }
    }
    --m_walkDepth;
}

void Emitter::OfferToController(const std::string& controllerName, EffectInstance* effect, void* userData)
{
    // Without a hook, or when the hook refuses, the effect keeps its own time.
    if (s_effectControllerHook && s_effectControllerHook(controllerName, this, effect, userData)) {
        effect->m_isControlled = true;
    }
}
