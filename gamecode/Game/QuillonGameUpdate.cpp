// The game controller's per-frame work: the players' input, the frame update and the cursor's inspection.
#include "gamecode/Game/QuillonGame.h"

#include "gamecode/Game/Inspection.h"
#include "gamecode/Game/QuillonGameHost.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornConsoleInterface.h"
#include "Core/Interfaces/VornInputInterface.h"
#include "Core/Profiling/ScopedTimeBudget.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Time/Clock.h"
#include "Core/Time/VornTimeSystem.h"
#include "Core/VornCore.h"
#include "Motion/Effects/Emitter.h"

namespace {

constexpr const char* EVENT_NAME_PROPERTY = "eventName";
constexpr double PLAYER_COMMANDS_BUDGET_SECONDS = 0.02;
constexpr double CURSOR_BUDGET_SECONDS = 0.005;
constexpr int UPDATE_BUDGET_MS = 20;
// The input module's key table refuses this code.
constexpr int ILLEGAL_KEY_CODE = 255;

// What a command does to an entity's intentions: which one, and whether it turns it on or off. A hold
// binding turns it on (or off) while its key is down and the other way while it is up.
struct IntentionEffect
{
    int command;
    bool QuillonEntity::*intention;
    bool turnsOn;
};
constexpr IntentionEffect INTENTION_EFFECTS[] = {
    {PLAYER_COMMAND_MOVE_UP, &QuillonEntity::m_up, true},
    {PLAYER_COMMAND_MOVE_DOWN, &QuillonEntity::m_down, true},
    {PLAYER_COMMAND_MOVE_LEFT, &QuillonEntity::m_left, true},
    {PLAYER_COMMAND_MOVE_RIGHT, &QuillonEntity::m_right, true},
    {PLAYER_COMMAND_STOP_MOVING_UP, &QuillonEntity::m_up, false},
    {PLAYER_COMMAND_STOP_MOVING_DOWN, &QuillonEntity::m_down, false},
    {PLAYER_COMMAND_STOP_MOVING_LEFT, &QuillonEntity::m_left, false},
    {PLAYER_COMMAND_STOP_MOVING_RIGHT, &QuillonEntity::m_right, false},
    {PLAYER_COMMAND_JUMP, &QuillonEntity::m_jump, true},
};

const IntentionEffect* FindIntentionEffect(int command)
{
    for (const IntentionEffect& effect : INTENTION_EFFECTS) {
        if (effect.command == command) {
            return &effect;
        }
    }
    return nullptr;
}

bool ActsOn(const ControlBinding& binding, int kind)
{
    switch (binding.action) {
    case CONTROL_ACTION_RELEASE:
        return kind == INPUT_EVENT_KEYUP;
    case CONTROL_ACTION_HOLD:
        return true;
    default:
        return kind == INPUT_EVENT_KEYDOWN;
    }
}

// No input module, no key down. Codes the key table cannot hold are never down, and no key is while the
// console's command line has the keyboard: what is typed there moves no player.
bool IsKeyDown(int key)
{
    VornInputInterface* input = VornInputInterface::GetCurrentInstance();
    if (!input || key < 0 || key >= ILLEGAL_KEY_CODE || VornConsoleInterface::HasTheKeyboard()) {
        return false;
    }
    return input->IsKeyDown(static_cast<unsigned char>(key));
}

void FireBindingEvent(const std::string& eventName, bool withEventName)
{
    NamedProperties args;
    if (withEventName) {
        args.Set(EVENT_NAME_PROPERTY, eventName);
    }
    VornEventSystem::GetInstance().FireEvent(eventName, args);
}

bool IsGameClockPaused()
{
    QuillonGameHost* host = QuillonGameHost::GetInstance();
    Clock* gameClock = host ? host->GetGameClock() : nullptr;
    return gameClock && gameClock->m_paused;
}

bool IsMasterClockScaled()
{
    VornTimeSystem* timeSystem = VornCore::GetCurrentTimeSystem();
    return timeSystem && timeSystem->GetMasterClock().m_timeScale != 1.0f;
}

double GetSecondsNow()
{
    VornTimeSystem* timeSystem = VornCore::GetCurrentTimeSystem();
    return timeSystem ? timeSystem->GetSecondsSinceStart() : 0.0;
}

} // namespace

// Bindings may fire events whose handlers close or change the open map: each binding looks the map up anew.
bool QuillonGame::HandleInputEvent(int kind, int code)
{
    if (!m_currentMap) {
        return false;
    }
    GameCodeScope gameCode;
    bool handled = false;
    for (size_t p = 0; p < m_players.size(); ++p) {
        for (const ControlBinding& binding : m_players[p].bindings) {
            if (binding.key != code || !ActsOn(binding, kind)) {
                continue;
            }
            if (binding.command == PLAYER_COMMAND_FIRE_EVENT) {
                FireBindingEvent(binding.commandOptions, true);
                continue;
            }
            handled = RunBinding(binding, static_cast<int>(p) + 1, m_currentMap, true) || handled;
        }
    }
    return handled;
}

void QuillonGame::ProcessPlayerCommands(QuillonMap& map)
{
    ScopedTimeBudget timeBudget("QuillonGame::ProcessPlayerCommands", PLAYER_COMMANDS_BUDGET_SECONDS);
    for (size_t p = 0; p < m_players.size(); ++p) {
        for (const ControlBinding& binding : m_players[p].bindings) {
            if (binding.action != CONTROL_ACTION_HOLD || binding.key == -1) {
                continue;
            }
            const bool isDown = IsKeyDown(binding.key);
            if (binding.command == PLAYER_COMMAND_FIRE_EVENT) {
                if (isDown) {
                    FireBindingEvent(binding.commandOptions, false);
                }
                continue;
            }
            RunBinding(binding, static_cast<int>(p) + 1, &map, isDown);
        }
    }
}

// Entity slots are read anew each time: nothing a binding does may leave a reference into the list behind.
bool QuillonGame::RunBinding(const ControlBinding& binding, int playerNumber, QuillonMap* map, bool isKeyDown)
{
    if (!map) {
        return false;
    }
    const IntentionEffect* effect = FindIntentionEffect(binding.command);
    bool reachedEntity = false;
    const std::vector<std::unique_ptr<QuillonEntity>>& entities = map->GetEntities();
    for (size_t i = 0; i < entities.size(); ++i) {
        QuillonEntity* entity = entities[i].get();
        if (!entity || entity->m_controller != playerNumber) {
            continue;
        }
        reachedEntity = true;
        if (effect) {
            entity->*(effect->intention) = effect->turnsOn == isKeyDown;
        }
    }
    return reachedEntity;
}

// The map updated is the one open when the frame began, even when a binding's event opens another.
void QuillonGame::Update()
{
    static const int s_profileIndex =
        VornProfilingSystem::GetInstance().GetProfileIndex(Rgba::WHITE, "QG.Update", UPDATE_BUDGET_MS);
    ProfilingScope profilingScope(s_profileIndex);
    GameCodeScope gameCode;
    if (QuillonMap* map = m_currentMap) {
        ProcessPlayerCommands(*map);
        map->UpdateTilesAndEntities(*this);
    }
    UpdateEmitters();
    SetInspectionMode(IsMasterClockScaled() || IsGameClockPaused());
}

// After the map's update, so that each emitter starts from where its entity ended the frame. An effect's
// event may run trigger commands that spawn (the list grows) or open another map: the map open now is
// walked by slot, each slot read anew.
void QuillonGame::UpdateEmitters()
{
    GameCodeScope gameCode;
    m_emitter->Update();
    QuillonMap* map = m_currentMap;
    if (!map) {
        return;
    }
    const std::vector<std::unique_ptr<QuillonEntity>>& entities = map->GetEntities();
    for (size_t slot = 0; slot < entities.size(); ++slot) {
        if (Emitter* emitter = entities[slot] ? entities[slot]->GetEmitter() : nullptr) {
            emitter->Update();
        }
    }
}

void QuillonGame::UpdateCursorVirtualScreenPosition(const Vector2& cursorPosition)
{
    ScopedTimeBudget timeBudget("UpdateCursorVirtualScreenPosition", CURSOR_BUDGET_SECONDS);
    GameCodeScope gameCode;
    const uintptr_t previousChecksum = GetInspectedObjectsChecksum();
    GetInspectedObjects().clear();
    if (IsInspectionMode() && m_currentMap) {
        m_currentMap->CollectObjectsUnderCursor(cursorPosition);
    }
    if (GetInspectedObjectsChecksum() != previousChecksum) {
        m_highlightRestartTime = GetSecondsNow();
    }
}
