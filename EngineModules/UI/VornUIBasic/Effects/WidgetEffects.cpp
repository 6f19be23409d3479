/*
 * Runs the particle, overlay and state effects and the sounds of one widget, reading their
 * settings from the widget's properties. A single emitter is made on demand on the widget's clock,
 * and each placement update positions it from the widget's animated bounds, alignment, offset and
 * rotation. Overlay effects are queued by name and started together on the next play, and queued
 * names can be withdrawn by prefix. State effects map a UI state to an effect name. A state whose
 * effect ends by itself can be held until that effect finishes, after which
 * CheckForFinishedStateEffect moves the widget to the follow-on state. Sounds play or stop by the
 * id an int property holds.
 */
#include "UI/VornUIBasic/Effects/WidgetEffects.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornSoundInterface.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/Clock.h"
#include "Core/Variables/VornAlias.h"
#include "Motion/Effects/Emitter.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

namespace {

constexpr Rgba EFFECT_TRACKING_COLOR{80, 255, 255, 255};
constexpr const char* EMITTER_TRACKING_MESSAGE = "%s emitter %s to: %f,%f (%f degrees)\n";
constexpr const char* QUEUEING_TRACKING_MESSAGE = "%s: Queueing up overlay %d effect %s\n";
constexpr const char* STOPPING_TRACKING_MESSAGE = "%s: Stopping effect %s that was queued up to play.\n";
constexpr const char* CREATE_EMITTER_CAPTION = "BaseWidget::CreateEmitter";
constexpr const char* SECOND_EMITTER_MESSAGE = "Unable to create new emitter when an emitter already exists!\n";
constexpr const char* PLACE_EMITTER_CAPTION = "BaseWidget::UpdateEmitterPositionAndOrientation";
constexpr const char* MISSING_EMITTER_MESSAGE =
    "Unable to update non-existent particle effect emitter for %s \"%s\"!\n";

// Widget sounds all play with this handle, and once, at full volume and speed, centred.
constexpr int WIDGET_PLAY_HANDLE = 1;

// Pairs one callback-state bit with the UI state whose effect that bit names.
struct StateEffectSelector
{
    uint32_t bit;
    UIState state;
};

// Tested in this order, each bit present replacing the previous choice; the hide bit then overrides them all.
constexpr StateEffectSelector STATE_EFFECT_SELECTORS[] = {
    {CALLBACK_STATE_SHOW, UI_STATE_APPEARING},    {CALLBACK_STATE_ENABLE, UI_STATE_ENABLING},
    {CALLBACK_STATE_IDLE, UI_STATE_IDLE},         {CALLBACK_STATE_GAIN_FOCUS, UI_STATE_GAINING_FOCUS},
    {CALLBACK_STATE_FOCUSED, UI_STATE_FOCUSED},   {CALLBACK_STATE_LOSE_FOCUS, UI_STATE_LOSING_FOCUS},
    {CALLBACK_STATE_DISABLE, UI_STATE_DISABLING}, {CALLBACK_STATE_HIDE, UI_STATE_HIDING}};

// Example: flags with the show and idle bits give UI_STATE_IDLE, the later match, and flags with
// no listed bit give UI_STATE_NONE, which SetStateEffect ignores.
UIState GetStateOfEffectSelectors(unsigned stateFlags)
{
    UIState state = UI_STATE_NONE;
    for (const StateEffectSelector& selector : STATE_EFFECT_SELECTORS) {
        if (stateFlags & selector.bit) {
            state = selector.state;
        }
    }
    return state;
}

// "alias:" and an alias name stands for one of the alias's values, chosen anew at each start.
std::string ResolveEffectName(const std::string& name)
{
    return VornAlias::HasAliasPrefix(name) ? VornAlias::ResolveAlias(name) : name;
}

// The entry begins with the name over the name's length, in any letter case.
bool BeginsWithCaseBlind(const std::string& entry, const std::string& name)
{
    // Example: the entry "GlowBig" with the name "glow" matches, while an entry shorter than the
    // name never does.
    return entry.size() >= name.size() && CompareStringsCaseInsensitive(entry.substr(0, name.size()), name) == 0;
}

// The three named alignments pick an edge or the centre and ignore the offset; any other value
// takes low plus offset, so low 10 and offset 5 give 15. The horizontal and vertical enums share
// these values, so one switch serves both axes.
float GetCoordinate(int alignment, float low, float centre, float high, float offset)
{
    switch (alignment) {
    case HALIGN_LEFT: // VALIGN_TOP
        return low;
    case HALIGN_CENTER: // VALIGN_CENTER
        return centre;
    case HALIGN_RIGHT: // VALIGN_BOTTOM
        return high;
    default:
        return low + offset;
    }
}

// The id the int property holds, with the current sound module; -1 when the id is -1 or there is no module.
int GetPlayableSoundId(const BaseWidget& widget, const std::string& propertyName, VornSoundInterface*& sound)
{
    // The id starts at -1, so it stays -1 unless GetProperty writes an id.
    int soundId = -1;
    widget.GetProperty<int>(GetPropertyId(propertyName), &soundId);
    sound = VornSoundInterface::GetCurrentInstance();
    return sound ? soundId : -1;
}

} // namespace

WidgetEffects::WidgetEffects(BaseWidget& widget) : m_widget(widget) {}

WidgetEffects::~WidgetEffects() = default;

// ---- The emitter ----

void WidgetEffects::CreateEmitter()
{
    // A second emitter is a failed check, not a replacement.
    VORN_ASSERT_AS(!m_emitter, "!m_emitter", CREATE_EMITTER_CAPTION, SECOND_EMITTER_MESSAGE);
    // The emitter runs on the widget's clock, and its first placement is forced.
    m_emitter = std::make_unique<Emitter>(m_widget.GetName(), &m_widget.GetClock());
    m_widget.UpdateEmitterPositionAndOrientation(true);
}

void WidgetEffects::DestroyEmitter()
{
    m_emitter.reset();
}

void WidgetEffects::UpdateEmitterPositionAndOrientation(bool force)
{
    // The property ids are looked up once and kept in function statics.
    static const PropertyId s_horizontalId = GetPropertyId("EmitterHorizontalAlignment");
    static const PropertyId s_verticalId = GetPropertyId("EmitterVerticalAlignment");
    static const PropertyId s_offsetId = GetPropertyId("EmitterOffset");
    static const PropertyId s_orientationId = GetPropertyId("EmitterOrientationDegrees");
    static const PropertyId s_rotationId = GetPropertyId("RotationDegrees");
    VORN_ASSERT_AS(
        m_emitter != nullptr, "m_emitter", PLACE_EMITTER_CAPTION,
        Stringf(MISSING_EMITTER_MESSAGE, GetUIWidgetTypeName(m_widget.GetType()), m_widget.GetName().c_str()));
    const AABB2 bounds = m_widget.GetAnimatedBounds();
    const Vector2 centre = bounds.GetCenter();
    const Vector2 offset = m_widget.ReadProperty<Vector2>(s_offsetId);
    // Each axis is placed by its own alignment within the animated bounds, with the offset
    // applying only to alignments other than the three named ones.
    const Vector2 position(GetCoordinate(m_widget.ReadProperty<HorizontalAlignment>(s_horizontalId), bounds.minX,
                                         centre.x, bounds.maxX, offset.x),
                           GetCoordinate(m_widget.ReadProperty<VerticalAlignment>(s_verticalId), bounds.minY, centre.y,
                                         bounds.maxY, offset.y));
    // The emitter's own angle is added to the widget's rotation, so 30 and 15 give 45 degrees.
    const float orientation =
        m_widget.ReadProperty<float>(s_orientationId) + m_widget.ReadProperty<float>(s_rotationId);
    if (m_widget.IsTracked()) {
        ConsolePrintf(EMITTER_TRACKING_MESSAGE, force ? "Forcing" : "Setting", m_widget.GetName().c_str(),
                      static_cast<double>(position.x), static_cast<double>(position.y),
                      static_cast<double>(orientation));
    }
    m_emitter->m_orientation = orientation;
    m_emitter->m_position = position;
    // A forced placement sets the previous position and orientation equal to the new ones, so the
    // emitter sees no movement from where it was before.
    if (force) {
        m_emitter->m_previousOrientation = orientation;
        m_emitter->m_previousPosition = position;
    }
}

void WidgetEffects::UpdateAndRenderEmitter()
{
    if (m_emitter) {
        m_emitter->Update();
        m_emitter->Render();
    }
}

void WidgetEffects::SetEmitterTimeScale(float scale)
{
    // Without an emitter the scale is reported and dropped; it is not kept for an emitter made
    // later.
    if (!m_emitter) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED,
                             "ERROR: Widget %s had property for setting emitter time-scaled set but no emitter yet.\n",
                             m_widget.GetName().c_str());
        return;
    }
    // Only the emitter's clock is scaled.
    m_emitter->GetClock().m_timeScale = scale;
}

// ---- Overlay effects ----

void WidgetEffects::QueueOverlayEffect(const std::string& name)
{
    // Names are kept as given, and an alias is resolved only when the effect is played.
    m_effectQueue.push_back(name);
    if (m_widget.IsTracked()) {
        ConsolePrintfColored(EFFECT_TRACKING_COLOR, QUEUEING_TRACKING_MESSAGE, m_widget.GetName().c_str(),
                             static_cast<int>(m_effectQueue.size()), name.c_str());
    }
}

// The queue is taken first: a handler of an effect's events may queue the next ones.
bool WidgetEffects::PlayQueuedOverlayEffects()
{
    if (m_effectQueue.empty()) {
        return false;
    }
    if (!m_emitter) {
        m_widget.CreateEmitter();
    }
    const std::vector<std::string> queue = std::move(m_effectQueue);
    // The vector is cleared after the move, since a moved-from vector has no guaranteed contents.
    m_effectQueue.clear();
    bool started = false;
    // Every queued name is started in order, but the returned result is only that of the last one.
    for (const std::string& name : queue) {
        started = m_emitter->StartEffect(ResolveEffectName(name), &m_widget.m_expressionContext);
    }
    return started;
}

bool WidgetEffects::StopEffectByName(const std::string& name)
{
    const bool tracked = m_widget.IsTracked();
    // Every queued entry whose name begins with the given one is removed, case blind and before
    // alias resolution; each removal is logged for a tracked widget.
    for (auto it = m_effectQueue.begin(); it != m_effectQueue.end();) {
        if (!BeginsWithCaseBlind(*it, name)) {
            ++it;
            continue;
        }
        it = m_effectQueue.erase(it);
        if (tracked) {
            ConsolePrintfColored(EFFECT_TRACKING_COLOR, STOPPING_TRACKING_MESSAGE, m_widget.GetName().c_str(),
                                 name.c_str());
        }
    }
    // The result speaks only of the emitter: removing queued entries alone returns false, and so
    // does having no emitter.
    return m_emitter && m_emitter->DestroyEffect(name);
}

void WidgetEffects::ApplyClearEffectQueueOnHide()
{
    static const PropertyId s_clearId = GetPropertyId("ClearEffectQueueOnHide");
    if (m_widget.ReadProperty<bool>(s_clearId)) {
        m_effectQueue.clear();
    }
}

// ---- State effects ----

void WidgetEffects::SetStateEffect(unsigned stateFlags, const std::string& name)
{
    const UIState state = GetStateOfEffectSelectors(stateFlags);
    if (state == UI_STATE_NONE) {
        return;
    }
    // A later name for the same state replaces the earlier one; if the widget is in that state
    // now, the effect starts at once through the widget.
    m_stateEffects[state] = name;
    if (state == m_widget.GetState()) {
        m_widget.StartStateEffect(state);
    }
}

bool WidgetEffects::StartStateEffect(UIState state)
{
    std::string resolved;
    return StartStateEffect(state, resolved);
}

bool WidgetEffects::StartStateEffect(UIState state, std::string& resolvedName)
{
    const std::string name = GetStateEffectName(state);
    // An empty name, which includes a state with no entry, starts nothing and makes no emitter.
    if (name.empty()) {
        return false;
    }
    if (!m_emitter) {
        m_widget.CreateEmitter();
    }
    // resolvedName receives the alias choice made for this start, so a caller can follow that
    // exact effect.
    resolvedName = ResolveEffectName(name);
    return m_emitter->StartEffect(resolvedName, &m_widget.m_expressionContext);
}

std::string WidgetEffects::GetStateEffectName(UIState state) const
{
    const auto it = m_stateEffects.find(state);
    return it == m_stateEffects.end() ? std::string() : it->second;
}

// An effect that loops or repeats never ends by itself, so it must not hold the state: the state then
// moves on at once, as without an effect. An alias is resolved once, so the hold waits for the very
// effect that started.
bool WidgetEffects::StartHoldingStateEffect(UIState state, bool animationHolds)
{
    // Any earlier hold is dropped first, so a failed start leaves no state held.
    m_stateHeldByEffect = UI_STATE_NONE;
    m_holdingStateEffect.clear();
    std::string resolved;
    // Holding needs four things: the effect started, no animation holds the state, the state has a
    // follow-on, and the effect is one that ends. The emitter exists by the last test, because a
    // successful start made it.
    if (!StartStateEffect(state, resolved) || animationHolds || m_widget.GetImmediateFollowOn(state) == UI_STATE_NONE ||
        !m_emitter->IsPlayingEffectThatEnds(resolved)) {
        return false;
    }
    m_stateHeldByEffect = state;
    m_holdingStateEffect = resolved;
    return true;
}

void WidgetEffects::CheckForFinishedStateEffect()
{
    if (m_stateHeldByEffect == UI_STATE_NONE) {
        return;
    }
    const UIState state = m_widget.GetState();
    // While the widget is still in the held state and the effect is still playing, it keeps
    // waiting.
    if (state == m_stateHeldByEffect && m_emitter && m_emitter->IsPlayingEffectThatEnds(m_holdingStateEffect)) {
        return;
    }
    // Otherwise the hold ends. Only a widget still in the held state moves to the follow-on; a
    // widget that has already left that state is left where it is.
    const bool stillHeldState = state == m_stateHeldByEffect;
    m_stateHeldByEffect = UI_STATE_NONE;
    m_holdingStateEffect.clear();
    if (stillHeldState) {
        m_widget.SetState(m_widget.GetImmediateFollowOn(state));
    }
}

// ---- Sounds ----

bool WidgetEffects::PlaySound(const std::string& propertyName)
{
    VornSoundInterface* sound = nullptr;
    const int soundId = GetPlayableSoundId(m_widget, propertyName, sound);
    if (soundId != -1) {
        // The sample plays once at full volume and speed, centred, on the shared widget handle.
        sound->PlaySample(soundId, WIDGET_PLAY_HANDLE, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);
    }
    // True means a playable id was found and passed on, not that the sound module played it.
    return soundId != -1;
}

bool WidgetEffects::StopSound(const std::string& propertyName)
{
    VornSoundInterface* sound = nullptr;
    const int soundId = GetPlayableSoundId(m_widget, propertyName, sound);
    if (soundId != -1) {
        // The sample is stopped on the same handle PlaySound uses.
        sound->StopSample(soundId, WIDGET_PLAY_HANDLE);
    }
    return soundId != -1;
}
