// The open map's frame: its nine steps, the age triggers, the removal of dead entities and the objects
// under the cursor.
#include "gamecode/Map/QuillonMap.h"

#include "gamecode/AI/QuillonAIStrategy.h"
#include "gamecode/Game/Inspection.h"
#include "gamecode/Game/Players.h"
#include "gamecode/Game/QuillonGame.h"
#include "gamecode/Game/QuillonGameHost.h"

#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/Time/Clock.h"

#include <array>
#include <iterator>

namespace {

// Every profile registered below, the whole update's and each step's, gets this budget in
// milliseconds.
constexpr int UPDATE_BUDGET_MS = 20;

int GetUpdateProfileIndex(const char* label)
{
    return VornProfilingSystem::GetInstance().GetProfileIndex(Rgba::WHITE, label, UPDATE_BUDGET_MS);
}

// Zero when there is no host, so the cursor's marks still get a frame number.
int GetCurrentFrameNumber()
{
    QuillonGameHost* host = QuillonGameHost::GetInstance();
    return host ? host->GetFrameNumber() : 0;
}

} // namespace

// A step of the frame: the label its profile is registered under and the member that runs it,
// given the slot count taken when the update began.
struct QuillonMap::UpdateStep
{
    const char* label;
    void (QuillonMap::*run)(QuillonGame& game, size_t slotCount);
};

// The steps run in this order. The ground, ceiling and climb probes read positions that physics
// has just moved, and the overlap checks come last so that they see where every entity ended up.
const QuillonMap::UpdateStep QuillonMap::UPDATE_STEPS[] = {
    {"QG.UpdateTilesAndEntities.CheckTileAgeTriggers", &QuillonMap::CheckTileAgeTriggers},
    {"QG.UpdateTilesAndEntities.CheckEntityAgeTriggers", &QuillonMap::CheckEntityAgeTriggers},
    {"QG.UpdateTilesAndEntities.RunAIAndMoveWishes", &QuillonMap::RunAIAndMoveWishes},
    {"QG.UpdateTilesAndEntities.Physics", &QuillonMap::ApplyPhysicsToEntities},
    {"QG.UpdateTilesAndEntities.GroundCeilingClimbStatus", &QuillonMap::UpdateGroundCeilingClimbStatus},
    {"QG.UpdateTilesAndEntities.CheckSustainedEEOverlaps", &QuillonMap::CheckSustainedEntityOverlaps},
    {"QG.UpdateTilesAndEntities.CheckNewEEOverlaps", &QuillonMap::CheckNewEntityOverlaps},
    {"QG.UpdateTilesAndEntities.CheckSustainedTEOverlaps", &QuillonMap::CheckSustainedTileOverlaps},
    {"QG.UpdateTilesAndEntities.CheckNewTEOverlaps", &QuillonMap::CheckNewTileOverlaps},
};

void QuillonMap::UpdateTilesAndEntities(QuillonGame& game)
{
    static const int s_profileIndex = GetUpdateProfileIndex("QG.UpdateTilesAndEntities");
    // The indices are fetched once, on the first update, and the array is sized by the table, so a
    // step added to UPDATE_STEPS gets its own profile.
    static const auto s_stepProfileIndices = [] {
        std::array<int, std::size(UPDATE_STEPS)> indices{};
        for (size_t s = 0; s < indices.size(); ++s) {
            indices[s] = GetUpdateProfileIndex(UPDATE_STEPS[s].label);
        }
        return indices;
    }();
    ProfilingScope profilingScope(s_profileIndex);
    // The count is taken once, so all nine steps walk the same slots even when a step's commands
    // make m_entities grow.
    const size_t slotCount = m_entities.size();
    for (size_t s = 0; s < std::size(UPDATE_STEPS); ++s) {
        const UpdateStep& step = UPDATE_STEPS[s];
        ProfilingScope stepScope(s_stepProfileIndices[s]);
        (this->*step.run)(game, slotCount);
    }
}

// ---- Steps 1 to 5 ----

void QuillonMap::CheckTileAgeTriggers(QuillonGame& game, size_t /*slotCount*/)
{
    // Every tile ages by the clock's last delta, in seconds of game time as the clock reports
    // them.
    const double dt = game.GetClock().m_lastDelta;
    for (size_t t = 0; t < m_tiles.size(); ++t) {
        // Dead tiles stay in m_tiles but no longer age or fire age triggers.
        if (!m_tiles[t].m_dead) {
            RunAgeTriggers(m_tiles[t], dt);
        }
    }
}

void QuillonMap::CheckEntityAgeTriggers(QuillonGame& game, size_t slotCount)
{
    const double dt = game.GetClock().m_lastDelta;
    for (size_t slot = 0; slot < slotCount; ++slot) {
        QuillonEntity* entity = m_entities[slot].get();
        if (!entity) {
            continue;
        }
        // An entity that died during the last update, after physics made it fall, leaves here at
        // the start of this one. Its slot becomes null, and every later step skips it.
        if (entity->m_dead) {
            RemoveEntity(slot);
        } else {
            RunAgeTriggers(*entity, dt);
        }
    }
}

// Every strategy decides before anyone's intentions become velocity. A strategy's action may kill its entity
// and run died triggers, which may spawn: each slot is read anew. The previous motion is where this frame's
// move starts; the collision with tiles sweeps from it.
void QuillonMap::RunAIAndMoveWishes(QuillonGame& game, size_t slotCount)
{
    for (size_t slot = 0; slot < slotCount; ++slot) {
        QuillonEntity* entity = m_entities[slot].get();
        if (entity && !entity->m_dead && entity->m_controller == CONTROLLER_AI && entity->m_strategy) {
            entity->m_strategy->UpdateIntentions(game, *this, *entity);
        }
    }
    for (size_t slot = 0; slot < slotCount; ++slot) {
        QuillonEntity* entity = m_entities[slot].get();
        if (entity && !entity->m_dead) {
            // The snapshot is taken after all strategies have run and before the move wishes
            // change the velocity.
            entity->m_previousMotion = entity->m_motion;
            ApplyMoveWishes(game, *entity);
        }
    }
}

// Dead entities still fall: they leave the map at the next update.
void QuillonMap::ApplyPhysicsToEntities(QuillonGame& game, size_t slotCount)
{
    for (size_t slot = 0; slot < slotCount; ++slot) {
        if (QuillonEntity* entity = m_entities[slot].get()) {
            ApplyPhysics(game, *entity);
        }
    }
}

void QuillonMap::UpdateGroundCeilingClimbStatus(QuillonGame& /*game*/, size_t slotCount)
{
    // The probe is 0.01 tiles. An entity is on the ground when that small shift in +y would be
    // blocked, and on the ceiling when the same shift in -y would be.
    constexpr float STATUS_PROBE = 0.01f;
    for (size_t slot = 0; slot < slotCount; ++slot) {
        if (QuillonEntity* entity = m_entities[slot].get()) {
            entity->m_onGround = IsBlockedAtOffset(*entity, Vector2(0.0f, STATUS_PROBE));
            entity->m_onCeiling = IsBlockedAtOffset(*entity, Vector2(0.0f, -STATUS_PROBE));
            entity->m_canClimb = CanClimb(*entity);
            UpdateLadderStatus(*entity);
        }
    }
}

// ---- Ages and removal ----

// Each threshold fires once, in the frame whose step carries the age across it: previous < threshold <= new.
// The table is held for the whole walk, so a command that changes the object's triggers cannot free it.
void QuillonMap::RunAgeTriggers(QuillonObject& object, double dt)
{
    const double previousAge = object.m_age;
    const double age = previousAge + dt;
    // The age advances even for an object with no age triggers.
    object.m_age = age;
    if (!object.m_triggers || object.m_triggers->triggers[TRIGGER_AGE].empty()) {
        return;
    }
    // This copy holds a reference to the table for the whole loop.
    const std::shared_ptr<const TriggerTable> triggers = object.m_triggers;
    for (const TriggerRecord& trigger : triggers->triggers[TRIGGER_AGE]) {
        // For example, with an age of 0.98, a dt of 0.04 and a threshold of 1, the trigger fires
        // at 1.02. In the next frame the previous age is 1.02, which is already past 1, so the
        // trigger does not fire again.
        if (IsAgeThresholdCrossed(trigger.text, previousAge, age) &&
            object.MeetsFlagRequirements(trigger.ownRequirements)) {
            // The commands are copied because ExecuteTriggerCommands clears the vector it is
            // given. The record's own list stays whole for the trigger's next crossing.
            std::vector<TriggerCommand> commands = trigger.commands;
            ExecuteTriggerCommands(commands, &object, nullptr);
        }
    }
}

// Its pairs go without cease triggers.
void QuillonMap::RemoveEntity(size_t slot)
{
    const QuillonEntity* entity = m_entities[slot].get();
    // The entity is forgotten before the reset, while its pointer is still valid for these
    // lookups.
    ForgetOverlapsOf(*entity);
    ForgetInspectedObject(entity);
    m_entities[slot].reset();
}

bool QuillonMap::ExecuteTriggerCommands(std::vector<TriggerCommand>& commands, QuillonObject* owner,
                                        QuillonObject* other)
{
    // The return value says whether any command ran; the vector is emptied once the commands are
    // done.
    if (commands.empty()) {
        return false;
    }
    m_game.ExecuteCommands(commands, owner, other);
    commands.clear();
    return true;
}

// ---- The cursor ----

void QuillonMap::CollectObjectsUnderCursor(const Vector2& cursorPosition)
{
    m_cursorPosition = cursorPosition;
    m_cursorWorldPosition = m_game.ScreenToWorld(cursorPosition);
    // Objects are appended to the list, which is not cleared here.
    std::vector<QuillonObject*>& inspected = GetInspectedObjects();
    const IntVector2 cell = GetCellAt(m_cursorWorldPosition);
    // A cursor off the map finds no tile, but the entities are still tested.
    if (IsInBounds(cell.x, cell.y)) {
        if (QuillonTile* tile = GetCell(cell).tile) {
            inspected.push_back(tile);
        }
    }
    for (const std::unique_ptr<QuillonEntity>& entity : m_entities) {
        // Entities are tested against the cursor in world units, including dead ones that still
        // hold a slot.
        if (entity && entity->GetBounds().IsPointInside(m_cursorWorldPosition)) {
            inspected.push_back(entity.get());
        }
    }
    const int frameNumber = GetCurrentFrameNumber();
    for (QuillonObject* object : inspected) {
        // Each object that was found is stamped with the host's current frame number, or 0 when
        // there is no host.
        object->m_lastInspectedFrame = frameNumber;
    }
}
