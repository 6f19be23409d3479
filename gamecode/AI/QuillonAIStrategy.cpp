/*
 * Implements the AI strategies and the name lookup that makes them. Roam and Confused write only
 * the entity's direction and jump intentions, reading from the map whether the view is side view
 * and whether the way is blocked; Roam can also run an action listed in the entity's IfBlocked
 * property. CreateAIStrategyByName lower-cases the name and checks the built-in table before the
 * custom one, so a built-in name always wins, and a name found in neither table gives null.
 */
#include "gamecode/AI/QuillonAIStrategy.h"

#include "gamecode/Map/QuillonMap.h"
#include "gamecode/World/QuillonEntity.h"
#include "gamecode/World/QuillonEntityType.h"

#include "Core/Math/VornRandom.h"
#include "Core/Text/StringUtilities.h"

#include <string>
#include <vector>

namespace {

constexpr const char* IF_BLOCKED_PROPERTY = "IfBlocked";
// How far ahead a roamer looks for what blocks it.
constexpr float BLOCKED_PROBE = 0.01f;
// A confused entity draws 1 to this many each frame; only the first few draws change anything.
constexpr int CONFUSED_SIDE_VIEW_DRAWS = 20;
constexpr int CONFUSED_TOP_VIEW_DRAWS = 30;

// Side view holds an entity that does not fly: it walks and jumps instead of moving freely.
bool IsHeldInSideView(const QuillonMap& map, const QuillonEntity& entity)
{
    return map.IsSideView() && !entity.m_flyingInSideView;
}

bool HasDirectionIntention(const QuillonEntity& entity)
{
    return entity.m_up || entity.m_down || entity.m_left || entity.m_right;
}

// One of the listed actions at random; a list of no piece does nothing.
void ExecuteIfBlockedAction(QuillonGame& game, QuillonEntity& entity)
{
    std::string actions;
    if (entity.m_properties.Get(IF_BLOCKED_PROPERTY, actions) != PROPERTY_FETCH_OK) {
        return;
    }
    const std::vector<std::string> pieces = SplitString(actions, ',', true);
    if (pieces.empty()) {
        return;
    }
    // The piece count, checked as non-empty above, bounds the random index; the chosen piece goes
    // to ExecuteAction as one action text.
    entity.ExecuteAction(game, pieces[static_cast<size_t>(GetRandomIntBelow(static_cast<int>(pieces.size())))]);
}

void SetOnlyIntention(QuillonEntity& entity, bool QuillonEntity::*intention)
{
    // All four directions are cleared first so that only the chosen one stays true; jump is left
    // as it is.
    entity.m_up = entity.m_down = entity.m_left = entity.m_right = false;
    entity.*intention = true;
}

} // namespace

void QuillonAIStrategy::UpdateIntentions(QuillonGame& /*game*/, QuillonMap& /*map*/, QuillonEntity& /*entity*/) {}

void CustomAIStrategy_DoNothing::UpdateIntentions(QuillonGame& /*game*/, QuillonMap& /*map*/, QuillonEntity& entity)
{
    entity.m_up = entity.m_down = entity.m_left = entity.m_right = entity.m_jump = false;
}

void QuillonAIStrategy_Roam::UpdateIntentions(QuillonGame& game, QuillonMap& map, QuillonEntity& entity)
{
    // Facing seeds the intentions only when none is set, so a roamer keeps whatever direction it
    // already has.
    if (!HasDirectionIntention(entity)) {
        if (entity.m_facing == FACING_NONE) {
            entity.m_facing = FACING_RIGHT;
        }
        entity.SetIntentionsFromFacing(entity.m_facing, IsHeldInSideView(map, entity));
    }
    // The check runs every frame along a short probe in the intended direction, so a roamer that
    // stays blocked runs its IfBlocked action again on each frame it is blocked.
    if (map.IsBlockedAtOffset(entity, entity.GetIntendedDirection() * BLOCKED_PROBE)) {
        ExecuteIfBlockedAction(game, entity);
    }
}

void QuillonAIStrategy_Confused::UpdateIntentions(QuillonGame& /*game*/, QuillonMap& map, QuillonEntity& entity)
{
    if (IsHeldInSideView(map, entity)) {
        if (!entity.m_onGround) {
            return;
        }
        // Draws 1, 2 and 3 jump, turn left or turn right; the other 17 of the 20 draws leave the
        // intentions unchanged.
        switch (GetRandomIntBelow(CONFUSED_SIDE_VIEW_DRAWS) + 1) {
        case 1:
            entity.m_jump = true;
            break;
        case 2:
            entity.m_left = true;
            entity.m_right = false;
            break;
        case 3:
            entity.m_right = true;
            entity.m_left = false;
            break;
        }
        return;
    }
    // Draws 1, 2, 4 and 5 each set a single direction; every other value of the 30 keeps the last
    // one.
    switch (GetRandomIntBelow(CONFUSED_TOP_VIEW_DRAWS) + 1) {
    case 1:
        SetOnlyIntention(entity, &QuillonEntity::m_left);
        break;
    case 2:
        SetOnlyIntention(entity, &QuillonEntity::m_right);
        break;
    case 4:
        SetOnlyIntention(entity, &QuillonEntity::m_up);
        break;
    case 5:
        SetOnlyIntention(entity, &QuillonEntity::m_down);
        break;
    }
}

namespace {

template <typename Strategy> std::unique_ptr<QuillonAIStrategy> MakeStrategy()
{
    return std::make_unique<Strategy>();
}

// A strategy's lower-cased name and how to make it; a null maker is a name that means no strategy.
struct StrategyName
{
    const char* name;
    std::unique_ptr<QuillonAIStrategy> (*make)();
};
// A null maker still ends the search, so "none" and "" give no strategy and never reach the custom
// table.
constexpr StrategyName BUILT_IN_STRATEGIES[] = {
    {"roam", MakeStrategy<QuillonAIStrategy_Roam>},
    {"confused", MakeStrategy<QuillonAIStrategy_Confused>},
    {"none", nullptr},
    {"", nullptr},
};
constexpr StrategyName CUSTOM_STRATEGIES[] = {
    {"donothing", MakeStrategy<CustomAIStrategy_DoNothing>},
};

template <size_t N> const StrategyName* FindStrategyName(const StrategyName (&names)[N], const std::string& lowered)
{
    for (const StrategyName& candidate : names) {
        // Takes the first exact match against the already lower-cased name, so "ROAM" arrives here
        // as "roam".
        if (lowered == candidate.name) {
            return &candidate;
        }
    }
    return nullptr;
}

} // namespace

std::unique_ptr<QuillonAIStrategy> CreateAIStrategyByName(const std::string& name)
{
    const std::string lowered = ToLowerCase(name);
    if (const StrategyName* builtIn = FindStrategyName(BUILT_IN_STRATEGIES, lowered)) {
        return builtIn->make ? builtIn->make() : nullptr;
    }
    // "DoNothing" arrives here as "donothing" and is found in the custom table; any other name
    // gives null.
    return CreateCustomAIStrategy(lowered);
}

std::unique_ptr<QuillonAIStrategy> CreateCustomAIStrategy(const std::string& loweredName)
{
    const StrategyName* custom = FindStrategyName(CUSTOM_STRATEGIES, loweredName);
    return custom ? custom->make() : nullptr;
}
