#pragma once
// A widget's particle effects and sounds. The emitter is made when the first effect starts and lives until
// the widget dies; it sits at a point of the widget's animated bounds chosen by the emitter alignments and
// turns with the widget's rotation. Overlay effects wait in a queue until the widget's next Update; state
// effects start on every entry into their state and end by themselves, by StopEffect or with the emitter.
// A transitional state whose effect ends by itself, and that no animation holds, moves on when the effect
// has ended. Sounds play with play handle 1 whichever widget plays them.
//
// One set of effects belongs to each widget and is part of it: the widget's effect operations come here,
// and what an effect does to its widget (a state that moves on) goes through the widget's own operations.
#include "UI/VornUIBasic/Properties/VornUIShared.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class BaseWidget;
class Emitter;

class WidgetEffects
{
public:
    explicit WidgetEffects(BaseWidget& widget);
    WidgetEffects(const WidgetEffects&) = delete;
    WidgetEffects& operator=(const WidgetEffects&) = delete;
    ~WidgetEffects();

    // ---- The emitter ----

    // Makes the emitter, which must not exist yet, and places it with force.
    void CreateEmitter();
    // Places the emitter by the emitter alignments on the animated bounds; with force it jumps there
    // instead of moving (no particles spawn along the way). A failed check without an emitter.
    void UpdateEmitterPositionAndOrientation(bool force);
    // Advances and draws the emitter, when there is one.
    void UpdateAndRenderEmitter();
    // The emitter's clock takes the scale; a red line without an emitter.
    void SetEmitterTimeScale(float scale);
    // The emitter goes, with every effect it plays.
    void DestroyEmitter();
    Emitter* GetEmitter() const { return m_emitter.get(); }

    // ---- Overlay effects ----

    // Overlay effects wait for the widget's next Update, which starts them in order and empties the queue;
    // false when the queue was empty, else the last start's result.
    void QueueOverlayEffect(const std::string& name);
    bool PlayQueuedOverlayEffects();
    // Drops the queued names that begin with the name in any letter case (all for an empty name) and
    // destroys the emitter's effects of that name; true when the emitter destroyed one.
    bool StopEffectByName(const std::string& name);
    // Entering Hidden empties the queue when the widget's ClearEffectQueueOnHide says so.
    void ApplyClearEffectQueueOnHide();
    const std::vector<std::string>& GetEffectQueue() const { return m_effectQueue; }

    // ---- State effects ----

    // The state is chosen by the per-state selector bits (the hide bit wins); starts at once when the
    // widget is in that state. A state's effect restarts on every entry into the state.
    void SetStateEffect(unsigned stateFlags, const std::string& name);
    bool StartStateEffect(UIState state);
    std::string GetStateEffectName(UIState state) const;
    // Starts the state's effect; true when it holds the state: an effect that ends by itself started for a
    // transitional state that no animation holds (animationHolds).
    bool StartHoldingStateEffect(UIState state, bool animationHolds);
    // Makes the follow-on of a state that its effect held once that effect has ended.
    void CheckForFinishedStateEffect();

    // ---- Sounds ----

    // Play and stop, with play handle 1, the sound whose id the int property of that name holds; false for
    // an id of -1 or without a sound module.
    bool PlaySound(const std::string& propertyName);
    bool StopSound(const std::string& propertyName);

private:
    // The state's effect, started under the name its alias resolved to (the name itself without an alias).
    bool StartStateEffect(UIState state, std::string& resolvedName);

    BaseWidget& m_widget;
    std::unique_ptr<Emitter> m_emitter;
    std::vector<std::string> m_effectQueue;
    std::map<UIState, std::string> m_stateEffects;
    // The transitional state that its state effect holds (no animation does), and the effect's name: the
    // state moves on once the effect has ended. UI_STATE_NONE when no effect holds the state.
    UIState m_stateHeldByEffect = UI_STATE_NONE;
    std::string m_holdingStateEffect;
};
