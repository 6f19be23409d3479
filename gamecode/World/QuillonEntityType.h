#pragma once
// A kind of entity a game defines in its entity-type files: its images, size, facing, movement tuning,
// controller and AI strategy, besides what every world object has. The game keeps its types by value in
// load order; entities copy what they need from them.
#include "gamecode/Sprites/SpriteSheet.h"
#include "gamecode/World/QuillonObject.h"

#include <string>
#include <vector>

class VornPath;
class XMLNode;

enum Facing
{
    FACING_NONE = -1,
    FACING_RIGHT = 0,
    FACING_DOWN_RIGHT = 1,
    FACING_DOWN = 2,
    FACING_DOWN_LEFT = 3,
    FACING_LEFT = 4,
    FACING_UP_LEFT = 5,
    FACING_UP = 6,
    FACING_UP_RIGHT = 7,
    NUM_FACINGS = 8
};

// The keyword as written ("right", "downright", ... "upright"; world y grows downward, so up is smaller y);
// any other text, a capital letter included, gives FACING_NONE.
int ParseFacing(const std::string& text);
// The square root of the multiplier; a negative multiplier (or not a number) is a data-file error.
float GetJumpFactor(float jumpHeightMultiplier, const XMLNode& element, const VornPath& file);

class QuillonEntityType : public QuillonObject
{
public:
    static constexpr const char* DEFAULT_STRATEGY_NAME = "Roam";

    QuillonEntityType(const XMLNode& element, const VornPath& file, const std::vector<SpriteSheet>& sheets);

    // A type has no place in the world: asking for its bounds is an error.
    AABB2 GetBounds() const override;

    SpriteReference m_baseImage;
    SpriteReference m_overlayImage;
    Vector2 m_size{0.45f, 0.45f};
    int m_facing = FACING_NONE;
    bool m_flyingInSideView = false;
    bool m_followWithCamera = false;
    float m_gravityInfluence = 1.0f;
    bool m_fastInAirAcceleration = false;
    float m_jumpFactor = 1.0f;
    int m_controller = 0;
    std::string m_strategyName = DEFAULT_STRATEGY_NAME;
    Vector2 m_acceleration{1000.0f, 1000.0f};
    Vector2 m_speedLimit{0.0f, 0.0f};

private:
    void ReadAppearance(const XMLNode& appearance, const VornPath& file, const std::vector<SpriteSheet>& sheets);
    void ReadController(const XMLNode& controller, const VornPath& file);
};
