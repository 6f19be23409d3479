#pragma once
// A moving thing on a map: a player, a creature, a projectile, a pick-up. Built from an entity type, either
// placed by a map file (with overrides) or spawned by a trigger command. It carries its motion, its movement
// intentions (set by players, AI strategies and its own actions), its facing and its own clock under the
// game's clock. Entities are numbered program-wide from 1, in the order they are built.
#include "gamecode/Sprites/SpriteSheet.h"
#include "gamecode/World/QuillonObject.h"

#include <memory>
#include <string>
#include <vector>

class Clock;
class Emitter;
class QuillonAIStrategy;
class QuillonEntityType;
class QuillonGame;
class VornPath;
class XMLNode;

struct EntityMotion
{
    Vector2 center;
    float rotation = 0.0f;
    Vector2 velocity;
};

class QuillonEntity : public QuillonObject
{
public:
    // Placed by a map file; the map sets its owning map and keeps it.
    QuillonEntity(const QuillonGame& game, const VornPath& file, const XMLNode& element);
    // Spawned by a trigger command at the centre; it starts moving the way its type faces.
    QuillonEntity(const QuillonEntityType& type, const Vector2& center);
    ~QuillonEntity() override;

    // Centre less half size to centre plus half size.
    AABB2 GetBounds() const override;
    void GetDebugTextLines(std::vector<std::string>& lines) const override;
    bool IsEntity() const override { return true; }

    // The name of its type in the loaded game's list; "" when there is none.
    std::string GetTypeName() const;
    // The turning actions of AI strategies and "die". An unknown action is reported once per entity type and
    // game (a blocked roamer meets it every frame) and ignored.
    void ExecuteAction(QuillonGame& game, const std::string& action);
    // The facing the direction intentions show; with no direction intended it stays.
    void UpdateFacingFromIntentions();
    // Clears the four direction intentions (not jump) and sets those of the facing. Held (side view) drops
    // the vertical part: the diagonals keep their horizontal part, and up and down become right.
    void SetIntentionsFromFacing(int facing, bool held);
    // (right - left, down - up), each 0 or 1.
    Vector2 GetIntendedDirection() const;
    // What a player entity carries from one map to the next: tuning, clock time, facing, images,
    // properties, flags, health and age. Name, type, motion, controller, intentions and triggers stay.
    void CopyStateFrom(const QuillonEntity& other);
    // Starts the effect (a definition's name, optionally with braced properties) on the entity's emitter,
    // made on the first effect: named after the entity, on the entity's clock, at its centre and rotation.
    void PlayEffect(const std::string& effectText);
    // Null until the first effect played on the entity.
    Emitter* GetEmitter() const { return m_emitter.get(); }

    int m_entityNumber = 0;
    int m_typeIndex = -1;
    EntityMotion m_motion;
    EntityMotion m_previousMotion;
    Vector2 m_halfSize;
    float m_gravityInfluence = 1.0f;
    bool m_fastInAirAcceleration = false;
    float m_jumpFactor = 1.0f;
    bool m_onGround = false;
    bool m_onCeiling = false;
    bool m_canClimb = false;
    bool m_jump = false;
    bool m_up = false;
    bool m_down = false;
    bool m_left = false;
    bool m_right = false;
    int m_controller = 0;
    // From the type's strategy name; none for a name that names no strategy.
    std::unique_ptr<QuillonAIStrategy> m_strategy;
    Vector2 m_acceleration;
    Vector2 m_speedLimit;
    std::unique_ptr<Clock> m_clock;
    int m_facing = -1;
    bool m_flyingInSideView = false;
    bool m_followWithCamera = false;
    SpriteReference m_baseImage;
    SpriteReference m_overlayImage;

private:
    // After the clock, so that it goes first: its own clock runs under the entity's.
    std::unique_ptr<Emitter> m_emitter;

    struct Action
    {
        const char* name;
        void (QuillonEntity::*perform)(int amount);
        int amount;
    };
    static const Action ACTIONS[];

    void ReadOverrides(const QuillonEntityType& type, const XMLNode& element);
    void ReadController(const XMLNode& element, const VornPath& file);
    void TakeTypeDefaults(const QuillonEntityType& type);
    void CreateClock(const QuillonGame* game);
    void CreateStrategy(const QuillonEntityType& type);
    void PrintSpawnLine(const char* origin) const;

    void TurnAround(int unused);
    void TurnLeft(int unused);
    void TurnRight(int unused);
    void TurnFacingBy(int steps);
    void DieAtOnce(int unused);
};

// The number the next entity built will get; numbers are never reused, also not across games.
int GetNextEntityNumber();
