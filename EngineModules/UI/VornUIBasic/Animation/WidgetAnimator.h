#pragma once
// A widget's property animations: the animation set up for each state, the one of them in play, and the
// overlay animation that plays on top of any state. Each is held by an owning handle, so it goes with the
// widget, or is emptied should the animation system shut down first; nothing frees one by hand. Starts
// wait for the widget's next Update, so that the start time and duration set in the same frame count.
//
// Every instance runs on a clock below the widget's own, so pausing or scaling a widget's clock holds or
// speeds every animation of its subtree.
//
// One animator belongs to each widget and is part of it: the widget's virtual animation operations come
// here, and what an animation does to its widget (a state that moves on, the completion event, the
// emitter that follows) goes through the widget's own operations, so that a widget class's overrides count.
#include "Motion/Animation/PropertyAnimationHandle.h"
#include "UI/VornUIBasic/Properties/VornUIShared.h"

#include <array>
#include <string>

class BaseWidget;
class PropertyAnimationInstance;

class WidgetAnimator
{
public:
    explicit WidgetAnimator(BaseWidget& widget) : m_widget(widget) {}
    WidgetAnimator(const WidgetAnimator&) = delete;
    WidgetAnimator& operator=(const WidgetAnimator&) = delete;

    // Sets up the named animation (an "alias:" name is resolved) for the state the first selector bit of
    // stateFlags picks, and chooses it when that is the current state. An empty name removes the state's
    // animation; the name already set up changes nothing.
    void SetStateAnimation(const std::string& name, unsigned stateFlags, int defaultStyle);
    // Destroys the state's animation, which stops playing if it did.
    void ClearStateAnimation(UIState state);
    void ClearOverlayAnimation();
    // The state's own animation; Selected falls back to Focused's, Focused to Idle's. Null when none.
    PropertyAnimationInstance* GetStateAnimation(UIState state) const;
    // Chooses the state's animation to start at the next Update when state is the current state; true when
    // one was chosen or the same one goes on playing.
    bool StartStateAnimation(UIState state);
    // Sets up the named overlay animation to (re)start at the next Update; an empty name stops it. True
    // when an overlay animation waits to start.
    bool PlayOverlayAnimation(const std::string& name);
    // Advances one animation (state -1: the overlay) by its clock or by the state's parametric value, and
    // answers that value (-1 when the clock drives it).
    float UpdateAnimations(PropertyAnimationInstance& instance, int state, bool noClientPush);
    // Advances both animations and carries out their ends: the state moves on, the overlay's completion
    // event fires.
    void CheckForFinishedAnimations(bool noOverlayPush);
    void StartAnyPendingAnimations();
    void PrintTrackedAnimation(const PropertyAnimationInstance* instance, const std::string& label) const;

    // The state animation in play and the overlay animation; null when none.
    PropertyAnimationInstance* GetPlayingStateAnimation() const { return m_playing ? m_playing->Get() : nullptr; }
    PropertyAnimationInstance* GetOverlayAnimation() const { return m_overlay.Get(); }
    // Whether each waits for the next Update to start.
    bool IsStateAnimationStartPending() const { return m_startStateNextUpdate; }
    bool IsOverlayAnimationStartPending() const { return m_startOverlayNextUpdate; }
    // Either animation is set, playing or waiting to start.
    bool HasAnimation() const { return GetPlayingStateAnimation() || GetOverlayAnimation(); }
    // Either animation runs or waits to start: a hiding widget waits for it.
    bool IsRunningOrStarting() const;

private:
    // The handle of the state's own animation; the one whose animation the state plays (with its fallbacks),
    // null when none.
    PropertyAnimationHandle& GetEntry(UIState state) { return m_stateAnimations[state]; }
    const PropertyAnimationHandle* FindStateEntry(UIState state) const;
    PropertyAnimationHandle* FindStateEntry(UIState state);
    // Starts the animation a flag waited for, or reports that there is none.
    void StartPending(PropertyAnimationInstance* animation, unsigned startId, unsigned durationId,
                      const std::string& label, const char* missingMessage);
    // The playing state animation has ended: it leaves play and the state moves on.
    void FinishStateAnimation(PropertyAnimationInstance& animation, UIState state);
    void FinishOverlayAnimation(PropertyAnimationInstance& animation);

    BaseWidget& m_widget;
    // The animation set up for each state (an entry may be empty), and the entry in play, if any.
    std::array<PropertyAnimationHandle, NUM_UI_STATES> m_stateAnimations;
    PropertyAnimationHandle* m_playing = nullptr;
    PropertyAnimationHandle m_overlay;
    bool m_startStateNextUpdate = false;
    bool m_startOverlayNextUpdate = false;
};
