#pragma once
// The object through which the rest of the program plays particle effects: a name, a pose its owner moves,
// a clock of its own below the owner's clock, and the effect instances it started. Its owner calls Update
// and then Render once a frame; effects follow the emitter's movement between two updates. Finished
// effects restart when they loop and are deleted otherwise.
//
// Effects destroyed while the emitter updates (by an event handler that DestroyEffect or
// DestroyAllEffects reaches) stop playing and drawing at once and are deleted when the update's walk is
// over, so the walk never meets a deleted effect.
//
// Whoever creates an emitter owns it (a widget, the game, a world object, the game module); the emitter owns
// its clock and its effect instances. Every emitter is listed in s_emitters while it exists.
#include "Core/Math/Vector2.h"
#include "Motion/Effects/Pose.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class Clock;
class EffectInstance;

class Emitter
{
public:
    // Optional hooks of a host, all empty at start: a destroyed effect, a destroyed emitter, and the offer
    // of an effect to the controller named by its "controller" start property (true: the controller drives
    // the effect's time).
    using EffectDestroyedHook = void (*)(Emitter* emitter, EffectInstance* effect);
    using EmitterDestroyedHook = void (*)(Emitter* emitter);
    using EffectControllerHook = bool (*)(const std::string& controllerName, Emitter* emitter, EffectInstance* effect,
                                          void* userData);

    static std::set<Emitter*> s_emitters;
    static EffectDestroyedHook s_effectDestroyedHook;
    static EmitterDestroyedHook s_emitterDestroyedHook;
    static EffectControllerHook s_effectControllerHook;

    // At (0, 0), orientation 0, with a new clock below the parent clock, which must exist.
    Emitter(const std::string& name, Clock* parentClock);
    // Destroys the effects; an emitter missing from s_emitters is reported, and its destruction goes on.
    ~Emitter();
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    // Moves by the emitter's own velocity and turning speed over its clock's last step, then updates every
    // effect; a finished effect restarts in place when it loops and is deleted otherwise.
    void Update();
    // Draws every component of every effect.
    void Render();
    // Restarts every effect of the name at the emitter's pose, or creates one when none plays. Properties
    // "controller" and "clean" of the text reach every effect of the emitter.
    bool StartEffect(const std::string& text, void* userData = nullptr);
    // text: a definition's name, optionally followed by braced properties ("Smoke{clean=true}"). Adds a new
    // effect instance at the emitter's pose, even when the effect plays already; false after a red line
    // when no definition has the name.
    bool CreateEffect(const std::string& text, void* userData = nullptr);
    // Deletes every effect of the definition (plain or qualified name, any case); true when there was one.
    bool DestroyEffect(const std::string& name);
    void DestroyAllEffects();
    // True while an effect of the definition (plain or qualified name, any case; braced properties are
    // ignored) plays that will end by itself: one that does not loop and has no component repeating.
    bool IsPlayingEffectThatEnds(const std::string& text) const;
    static void DestroyAllEffectsOfAllEmitters();

    const std::string& GetName() const { return m_emitterName; }
    Clock& GetClock() { return *m_clock; }
    Pose GetPose() const { return {m_position, m_orientation}; }

    // The owner writes these; writing the previous pose as well moves the emitter without dragging its
    // effects.
    Vector2 m_position;
    float m_orientation = 0.0f;
    Vector2 m_velocity;
    float m_rotationalSpeed = 0.0f;
    Vector2 m_previousPosition;
    float m_previousOrientation = 0.0f;
    // In the order they were created.
    std::vector<std::unique_ptr<EffectInstance>> m_effects;

private:
    // While a walk over the effects runs, destroyed effects are only marked; the outermost walk deletes
    // them when it ends.
    class EffectWalk;

    void UpdateEffects(const Pose& previousPose, double deltaSeconds);
    // Deletes the marked effects in order, each after the destroyed-effect hook.
    void DeleteDestroyedEffects();
    void OfferToController(const std::string& controllerName, EffectInstance* effect, void* userData);

    std::string m_emitterName;
    std::unique_ptr<Clock> m_clock;
    int m_walkDepth = 0;
};
