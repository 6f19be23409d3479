/*
 * Builds game entities, either from a placed Entity element of a map or from a type when a trigger
 * spawns one, and runs the named actions sent to them. Both constructors copy the type's defaults,
 * apply their own values, create the AI strategy and clock, and print a spawn line, each taking
 * the next number from a file-wide counter. Turning actions rewrite the four direction intentions
 * and re-derive the facing, or set a facing and re-derive the intentions, keeping both in step.
 * Effects play through an emitter created on first use under the entity's clock.
 */
#include "gamecode/World/QuillonEntity.h"

#include "gamecode/AI/QuillonAIStrategy.h"
#include "gamecode/Game/Players.h"
#include "gamecode/Game/QuillonGame.h"
#include "gamecode/Game/QuillonGameHost.h"
#include "gamecode/World/ObjectElements.h"
#include "gamecode/World/QuillonEntityType.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/Clock.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "Motion/Effects/Emitter.h"

#include <utility>

namespace {

// Attributes listed here may be given on a placed entity; center and entityType must be.
constexpr const char* ALLOWED_ATTRIBUTES = "size,fullHealth,startingHealth,gravityInfluence,acceleration2D,"
                                           "maxVelocity2D,fastInAirAcceleration,facing,flyingInSideView,"
                                           "followWithCamera,jumpHeightMultiplier";
constexpr const char* REQUIRED_ATTRIBUTES = "center,entityType";
constexpr const char* ALLOWED_CHILDREN = "Properties,Controller";
constexpr const char* EMPTY_TYPE_MESSAGE = "ERROR: required 'entityType' attribute for <Entity> element was empty!";
constexpr const char* UNKNOWN_TYPE_MESSAGE =
    "ERROR: <Entity> specified entityType='%s', but '%s' is not an entity type (defined in EntityTypes.xml)!";
constexpr const char* SPAWN_MESSAGE = "Entity \"%s\" spawned (from %s) at %.01f,%.01f with a birth time of %.03fs.\n";
constexpr const char* SPAWNED_FROM_MAP_FILE = "map file";
constexpr const char* SPAWNED_FROM_TRIGGER = "trigger";
constexpr const char* UNKNOWN_ACTION_CAPTION = "Game Logic Error";
constexpr const char* UNKNOWN_ACTION_MESSAGE = "Entity #%d (%s) tried to execute an unknown action string \"%s\"\n";
// A jumpHeightMultiplier of exactly this on an entity means "as its type says".
constexpr float JUMP_MULTIPLIER_UNSET = 9999.0f;
// Passed to TakeDamage by the die action.
constexpr float DIE_DAMAGE = 1000000000.0f;
// Steps count eighth turns in facing order (right, down-right, down, ...), which runs clockwise on
// screen; with eight facings, left turns use eight minus the right step, so 7 is one step back.
// From facing 0, turnhardleft gives (0 + 5) % 8 = 5, up and left.
constexpr int SOFT_LEFT_STEPS = 7;
constexpr int HARD_LEFT_STEPS = 5;
constexpr int SOFT_RIGHT_STEPS = 1;
constexpr int HARD_RIGHT_STEPS = 3;

// Numbers are handed out in construction order and never reused; GetNextEntityNumber shows the one
// the next entity will get.
int g_nextEntityNumber = 1;

// The direction intentions of each facing, FACING_RIGHT first.
struct FacingIntentions
{
    bool right, down, left, up;
};
// Entries follow the facings clockwise on screen from right: entry 2 is down alone, entry 3 down
// and left.
constexpr FacingIntentions FACING_INTENTIONS[NUM_FACINGS] = {
    {true, false, false, false}, {true, true, false, false}, {false, true, false, false}, {false, true, true, false},
    {false, false, true, false}, {false, false, true, true}, {false, false, false, true}, {true, false, false, true},
};

// Side view keeps only the horizontal part; straight up and down become right.
constexpr FacingIntentions HELD_FACING_INTENTIONS[NUM_FACINGS] = {
    {true, false, false, false}, {true, false, false, false}, {true, false, false, false}, {false, false, true, false},
    {false, false, true, false}, {false, false, true, false}, {true, false, false, false}, {true, false, false, false},
};

// Of two opposite intentions, the one set alone: +1 for the first, -1 for the second, 0 otherwise.
int GetSoleIntention(bool first, bool second)
{
    return first == second ? 0 : (first ? 1 : -1);
}

} // namespace

// Requested text is lowered before matching, so every name here is lower case; each method is
// called with its amount, which only TurnFacingBy uses.
const QuillonEntity::Action QuillonEntity::ACTIONS[] = {
    {"turnaround", &QuillonEntity::TurnAround, 0},
    {"turnleft", &QuillonEntity::TurnLeft, 0},
    {"turnsoftleft", &QuillonEntity::TurnFacingBy, SOFT_LEFT_STEPS},
    {"turnhardleft", &QuillonEntity::TurnFacingBy, HARD_LEFT_STEPS},
    {"turnright", &QuillonEntity::TurnRight, 0},
    {"turnsoftright", &QuillonEntity::TurnFacingBy, SOFT_RIGHT_STEPS},
    {"turnhardright", &QuillonEntity::TurnFacingBy, HARD_RIGHT_STEPS},
    {"die", &QuillonEntity::DieAtOnce, 0},
};

int GetNextEntityNumber()
{
    return g_nextEntityNumber;
}

QuillonEntity::QuillonEntity(const QuillonGame& game, const VornPath& file, const XMLNode& element)
    : m_entityNumber(g_nextEntityNumber++)
{
    ValidateXMLAttributes(element, ALLOWED_ATTRIBUTES, file, REQUIRED_ATTRIBUTES);
    ValidateXMLChildElements(element, ALLOWED_CHILDREN, file);
    const std::string typeName = GetXMLText(element, "entityType");
    if (typeName.empty()) {
        ReportXMLElementError(file, element, EMPTY_TYPE_MESSAGE);
    }
    m_typeIndex = game.FindEntityTypeIndexByName(typeName);
    if (m_typeIndex == -1) {
        ReportXMLElementError(file, element, Stringf(UNKNOWN_TYPE_MESSAGE, typeName.c_str(), typeName.c_str()));
    }
    const QuillonEntityType& type = game.GetEntityTypes()[static_cast<size_t>(m_typeIndex)];
    ReadOverrides(type, element);
    RegisterForEvent();
    ReadStringProperties(element.GetChildNodeByName("Properties"), file, m_properties);
    CreateStrategy(type);
    // The unset marker separates an absent attribute from any written value; only a given
    // multiplier becomes a jump factor, otherwise the type's factor from TakeTypeDefaults stays.
    const float jumpHeightMultiplier = GetXMLAttributeAsFloat("jumpHeightMultiplier", element, JUMP_MULTIPLIER_UNSET);
    if (jumpHeightMultiplier != JUMP_MULTIPLIER_UNSET) {
        m_jumpFactor = GetJumpFactor(jumpHeightMultiplier, element, file);
    }
    ReadController(element.GetChildNodeByName("Controller"), file);
    // Taken after the center has been read, so both poses start at the placed position.
    m_previousMotion = m_motion;
    CreateClock(&game);
    PrintSpawnLine(SPAWNED_FROM_MAP_FILE);
}

QuillonEntity::QuillonEntity(const QuillonEntityType& type, const Vector2& center)
    : m_entityNumber(g_nextEntityNumber++)
{
    const QuillonGame* game = GetLoadedGame();
    m_name = type.m_name;
    m_motion.center = center;
    m_previousMotion = m_motion;
    // The index is looked up by the type's name in the loaded game, -1 when no game is loaded.
    m_typeIndex = game ? game->FindEntityTypeIndexByName(type.m_name) : -1;
    TakeTypeDefaults(type);
    m_facing = type.m_facing;
    // Intentions start as the facing gives them, from the full eight-way table.
    SetIntentionsFromFacing(m_facing, false);
    CreateStrategy(type);
    // Health starts full; a spawned entity has no override for it.
    m_fullHealth = type.m_fullHealth;
    m_health = type.m_fullHealth;
    CreateClock(game);
    RegisterForEvent();
    PrintSpawnLine(SPAWNED_FROM_TRIGGER);
}

// The effects go before the emitter, and the emitter before the clock it runs under.
QuillonEntity::~QuillonEntity()
{
    if (m_emitter) {
        m_emitter->DestroyAllEffects();
        m_emitter.reset();
    }
}

// Steps 4 to 10 of reading a placed entity: each attribute overrides what the type says.
void QuillonEntity::ReadOverrides(const QuillonEntityType& type, const XMLNode& element)
{
    // Taking the type first also brings in what no attribute sets: controller, properties, flags,
    // images, triggers and health-bar style.
    TakeTypeDefaults(type);
    m_motion.center = GetXMLAttributeAsVector2("center", element, Vector2::ZERO);
    m_halfSize = GetXMLAttributeAsVector2("size", element, type.m_size) * 0.5f;
    m_gravityInfluence = GetXMLAttributeAsFloat("gravityInfluence", element, type.m_gravityInfluence);
    m_fastInAirAcceleration = GetXMLAttributeAsBool("fastInAirAcceleration", element, type.m_fastInAirAcceleration);
    m_acceleration = GetXMLAttributeAsVector2("acceleration2D", element, type.m_acceleration);
    m_speedLimit = GetXMLAttributeAsVector2("maxVelocity2D", element, type.m_speedLimit);
    m_fullHealth = GetXMLAttributeAsFloat("fullHealth", element, type.m_fullHealth);
    // Starting health defaults to the full health just read, which may itself be an override.
    m_health = GetXMLAttributeAsFloat("startingHealth", element, m_fullHealth);
    m_flyingInSideView = GetXMLAttributeAsBool("flyingInSideView", element, type.m_flyingInSideView);
    m_followWithCamera = GetXMLAttributeAsBool("followWithCamera", element, type.m_followWithCamera);
    m_facing = type.m_facing;
    const std::string facing = GetXMLText(element, "facing");
    if (!facing.empty()) {
        m_facing = ParseFacing(facing);
    }
}

// A placed entity's own controller: a type and nothing else.
void QuillonEntity::ReadController(const XMLNode& element, const VornPath& file)
{
    // Without a Controller element the type's controller, taken earlier, stays.
    if (element.IsEmpty()) {
        return;
    }
    ValidateXMLAttributes(element, "", file, "type");
    ValidateXMLChildElements(element, "", file);
    const std::string type = GetXMLText(element, "type");
    if (!type.empty()) {
        m_controller = ParsePlayerController(type);
    }
}

void QuillonEntity::TakeTypeDefaults(const QuillonEntityType& type)
{
    m_name = type.m_name;
    m_halfSize = type.m_size * 0.5f;
    m_facing = type.m_facing;
    m_flyingInSideView = type.m_flyingInSideView;
    m_followWithCamera = type.m_followWithCamera;
    m_gravityInfluence = type.m_gravityInfluence;
    m_fastInAirAcceleration = type.m_fastInAirAcceleration;
    m_jumpFactor = type.m_jumpFactor;
    m_acceleration = type.m_acceleration;
    m_speedLimit = type.m_speedLimit;
    m_controller = type.m_controller;
    // Each constructor calls this before applying its own values, so every field set here starts
    // from the type.
    m_properties = type.m_properties;
    m_flags = type.m_flags;
    m_baseImage = type.m_baseImage;
    m_overlayImage = type.m_overlayImage;
    m_triggers = type.m_triggers;
    m_healthBarStyle = type.m_healthBarStyle;
}

void QuillonEntity::CreateClock(const QuillonGame* game)
{
    // Under a game the entity's clock is built on the game's clock; without one it gets a clock of
    // its own.
    m_clock = game ? std::make_unique<Clock>(&game->GetClock()) : std::make_unique<Clock>();
}

// Whatever the controller: only AI-controlled entities run their strategy.
void QuillonEntity::CreateStrategy(const QuillonEntityType& type)
{
    // With no strategy name the entity gets no strategy.
    if (!type.m_strategyName.empty()) {
        m_strategy = CreateAIStrategyByName(type.m_strategyName);
    }
}

void QuillonEntity::PrintSpawnLine(const char* origin) const
{
    ConsolePrintfColored(ConsoleColors::EVENT, SPAWN_MESSAGE, m_name.c_str(), origin, m_motion.center.x,
                         m_motion.center.y, m_birthTime);
}

AABB2 QuillonEntity::GetBounds() const
{
    // Center plus and minus half the size: size 2 by 4 at (10, 10) gives a box from (9, 8) to (11,
    // 12).
    return AABB2(m_motion.center - m_halfSize, m_motion.center + m_halfSize);
}

void QuillonEntity::GetDebugTextLines(std::vector<std::string>& lines) const
{
    lines.push_back(Stringf("Entity #%d: %s", m_entityNumber, m_name.c_str()));
    lines.push_back(GetHealthLine());
    // Intentions are printed in L,R,U,D order, not the right, down, left, up order the tables use.
    lines.push_back(Stringf("Facing: #%d, L,R,U,D movement intentions = %d,%d,%d,%d", m_facing, m_left ? 1 : 0,
                            m_right ? 1 : 0, m_up ? 1 : 0, m_down ? 1 : 0));
    lines.push_back(Stringf("age: %.02f seconds since creation", m_age));
    lines.push_back(GetFlagsLine());
}

std::string QuillonEntity::GetTypeName() const
{
    const QuillonGame* game = GetLoadedGame();
    // An index out of range, including the -1 of an unknown type, gives an empty name.
    if (!game || m_typeIndex < 0 || m_typeIndex >= static_cast<int>(game->GetEntityTypes().size())) {
        return "";
    }
    return game->GetEntityTypes()[static_cast<size_t>(m_typeIndex)].m_name;
}

void QuillonEntity::ExecuteAction(QuillonGame& game, const std::string& action)
{
    // Lowered once for matching; the message below still shows the text as given.
    const std::string lowered = ToLowerCase(action);
    for (const Action& candidate : ACTIONS) {
        if (lowered == candidate.name) {
            (this->*candidate.perform)(candidate.amount);
            return;
        }
    }
    // When the game says this pair of type name and lowered action was already reported, nothing
    // more is shown.
    if (game.WasUnknownActionReported(GetTypeName(), lowered)) {
        return;
    }
    ReportSystemMessage(Stringf(UNKNOWN_ACTION_MESSAGE, m_entityNumber, GetTypeName().c_str(), action.c_str()),
                        UNKNOWN_ACTION_CAPTION, __FILE_NAME__, __LINE__);
}

void QuillonEntity::TurnAround(int /*unused*/)
{
    // Only an axis with a single intention flips: right alone becomes left, while right and left
    // together, or neither, stay as they are.
    if (m_left != m_right) {
        std::swap(m_left, m_right);
    }
    if (m_up != m_down) {
        std::swap(m_up, m_down);
    }
    UpdateFacingFromIntentions();
}

// A quarter turn counter-clockwise on screen, where y grows downward.
void QuillonEntity::TurnLeft(int /*unused*/)
{
    // The old values are saved first, because each assignment would otherwise read a direction
    // already overwritten; right alone becomes up.
    const bool up = m_up, right = m_right, down = m_down, left = m_left;
    m_up = right;
    m_right = down;
    m_down = left;
    m_left = up;
    UpdateFacingFromIntentions();
}

void QuillonEntity::TurnRight(int /*unused*/)
{
    const bool up = m_up, right = m_right, down = m_down, left = m_left;
    // The reverse rotation: up alone becomes right, right alone becomes down.
    m_up = left;
    m_left = down;
    m_down = right;
    m_right = up;
    UpdateFacingFromIntentions();
}

// Without a facing the steps are added unwrapped: -1 + 1 faces right.
void QuillonEntity::TurnFacingBy(int steps)
{
    // The facing is first brought in line with the intentions, so the turn starts from where the
    // entity is heading; with eight facings, facing 6 plus 3 steps gives (6 + 3) % 8 = 1.
    UpdateFacingFromIntentions();
    m_facing = m_facing < 0 ? m_facing + steps : (m_facing + steps) % NUM_FACINGS;
    SetIntentionsFromFacing(m_facing, false);
}

void QuillonEntity::DieAtOnce(int /*unused*/)
{
    TakeDamage(DIE_DAMAGE);
}

void QuillonEntity::UpdateFacingFromIntentions()
{
    // Each is +1 for right or down, -1 for left or up, and 0 when both or neither are set.
    const int horizontal = GetSoleIntention(m_right, m_left);
    const int vertical = GetSoleIntention(m_down, m_up);
    if (horizontal > 0) {
        m_facing = vertical < 0 ? FACING_UP_RIGHT : (vertical > 0 ? FACING_DOWN_RIGHT : FACING_RIGHT);
    } else if (horizontal < 0) {
        m_facing = vertical < 0 ? FACING_UP_LEFT : (vertical > 0 ? FACING_DOWN_LEFT : FACING_LEFT);
    } else if (vertical != 0) {
        m_facing = vertical < 0 ? FACING_UP : FACING_DOWN;
    }
}

void QuillonEntity::SetIntentionsFromFacing(int facing, bool held)
{
    m_right = m_down = m_left = m_up = false;
    // A facing out of range, such as the -1 of none, leaves all four intentions off.
    if (facing < 0 || facing >= NUM_FACINGS) {
        return;
    }
    // Held picks the side-view table, which keeps only left or right.
    const FacingIntentions& intentions = (held ? HELD_FACING_INTENTIONS : FACING_INTENTIONS)[facing];
    m_right = intentions.right;
    m_down = intentions.down;
    m_left = intentions.left;
    m_up = intentions.up;
}

Vector2 QuillonEntity::GetIntendedDirection() const
{
    // Each axis is -1, 0 or 1, and a diagonal is not normalised: down and right give (1, 1).
    return Vector2(static_cast<float>((m_right ? 1 : 0) - (m_left ? 1 : 0)),
                   static_cast<float>((m_down ? 1 : 0) - (m_up ? 1 : 0)));
}

// A new emitter starts at the entity's pose, so that its first update does not drag the effect from the
// world's origin.
void QuillonEntity::PlayEffect(const std::string& effectText)
{
    if (!m_emitter) {
        m_emitter = std::make_unique<Emitter>(m_name, m_clock.get());
        m_emitter->m_position = m_emitter->m_previousPosition = m_motion.center;
        m_emitter->m_orientation = m_emitter->m_previousOrientation = m_motion.rotation;
    }
    m_emitter->CreateEffect(effectText);
}

void QuillonEntity::CopyStateFrom(const QuillonEntity& other)
{
    // Sizes, motion limits, clock time, facing, looks, properties, flags, health and age come from
    // the other; name, type, position, intentions, controller, triggers and strategy stay this
    // entity's own.
    m_halfSize = other.m_halfSize;
    m_gravityInfluence = other.m_gravityInfluence;
    m_fastInAirAcceleration = other.m_fastInAirAcceleration;
    m_jumpFactor = other.m_jumpFactor;
    m_acceleration = other.m_acceleration;
    m_speedLimit = other.m_speedLimit;
    m_clock->m_time = other.m_clock->m_time;
    m_clock->m_lastDelta = 0.0;
    m_clock->m_paused = other.m_clock->m_paused;
    m_facing = other.m_facing;
    m_baseImage = other.m_baseImage;
    m_overlayImage = other.m_overlayImage;
    m_properties = other.m_properties;
    m_flags = other.m_flags;
    m_fullHealth = other.m_fullHealth;
    m_health = other.m_health;
    m_dead = other.m_dead;
    m_birthTime = other.m_birthTime;
    m_age = other.m_age;
}
