/*
 * Reads an entity type from its element in an entity-type file. The element's attributes give the
 * movement tuning, health, facing, flags and camera following. Its Appearance and Controller
 * children give the images, size, health bar, controller and strategy name. Anything the element
 * leaves out keeps the default the header gives. ParseFacing and GetJumpFactor turn a facing
 * keyword and a jump-height multiplier into the values stored.
 */
#include "gamecode/World/QuillonEntityType.h"

#include "gamecode/Game/Keywords.h"
#include "gamecode/Game/Players.h"
#include "gamecode/World/ObjectElements.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"

#include <cmath>
#include <cstdio>

namespace {

// Listed in the enum's order, so each keyword's entry sits at the index its value names.
constexpr EnumKeyword<Facing> FACING_KEYWORDS[] = {
    {FACING_RIGHT, "right"}, {FACING_DOWN_RIGHT, "downright"}, {FACING_DOWN, "down"}, {FACING_DOWN_LEFT, "downleft"},
    {FACING_LEFT, "left"},   {FACING_UP_LEFT, "upleft"},       {FACING_UP, "up"},     {FACING_UP_RIGHT, "upright"},
};

// Optional attributes only; the name attribute is passed to the validator on its own, as required.
constexpr const char* ALLOWED_ATTRIBUTES = "flags,fullHealth,jumpHeightMultiplier,gravityInfluence,maxVelocity2D,"
                                           "acceleration2D,fastInAirAcceleration,facing,flyingInSideView,"
                                           "followWithCamera";
constexpr const char* ALLOWED_CHILDREN = "Appearance,Controller,Properties,Trigger";
constexpr const char* NEGATIVE_JUMP_MESSAGE = "ERROR: jumpHeightMultiplier (%g) must not be negative!";
// What an AI controller's element may hold: nothing is ever read from it.
constexpr const char* AI_CONTROLLER_CHILDREN = "something";
constexpr const char* AI_DEFAULT_STRATEGY = "roam";

// "%f" of the text: a text that does not begin with a number gives 0.
float ScanFloat(const std::string& text)
{
    float value = 0.0f;
    // sscanf stops at the first character that cannot continue a number, so "3.5x" gives 3.5.
    if (std::sscanf(text.c_str(), "%f", &value) != 1) {
        return 0.0f;
    }
    return value;
}

} // namespace

int ParseFacing(const std::string& text)
{
    return FindExactKeywordValue(FACING_KEYWORDS, text, FACING_NONE);
}

// A negative multiplier would give a jump factor that is not a number, which spreads into every position.
float GetJumpFactor(float jumpHeightMultiplier, const XMLNode& element, const VornPath& file)
{
    // Written as a negated test so that a multiplier that is not a number fails it too, where "<
    // 0" would let it through.
    if (!(jumpHeightMultiplier >= 0.0f)) {
        ReportXMLElementError(file, element, Stringf(NEGATIVE_JUMP_MESSAGE, jumpHeightMultiplier));
    }
    // A multiplier of 4 gives a factor of 2; 0.25 gives 0.5.
    return std::sqrt(jumpHeightMultiplier);
}

QuillonEntityType::QuillonEntityType(const XMLNode& element, const VornPath& file,
                                     const std::vector<SpriteSheet>& sheets)
{
    ValidateXMLAttributes(element, ALLOWED_ATTRIBUTES, file, "name");
    ValidateXMLChildElements(element, ALLOWED_CHILDREN, file);
    m_name = GetXMLText(element, "name");
    m_gravityInfluence = GetXMLAttributeAsFloat("gravityInfluence", element, m_gravityInfluence);
    m_fastInAirAcceleration = GetXMLAttributeAsBool("fastInAirAcceleration", element, m_fastInAirAcceleration);
    const std::string jumpText = GetXMLText(element, "jumpHeightMultiplier");
    // Only a multiplier actually written is checked and converted; without one the factor stays 1.
    if (!jumpText.empty()) {
        m_jumpFactor = GetJumpFactor(ScanFloat(jumpText), element, file);
    }
    m_acceleration = GetXMLAttributeAsVector2("acceleration2D", element, m_acceleration);
    m_speedLimit = GetXMLAttributeAsVector2("maxVelocity2D", element, m_speedLimit);
    m_fullHealth = GetXMLAttributeAsFloat("fullHealth", element, m_fullHealth);
    m_flyingInSideView = GetXMLAttributeAsBool("flyingInSideView", element, m_flyingInSideView);
    const std::string facing = GetXMLText(element, "facing");
    // An unknown keyword sets FACING_NONE; with no facing attribute the default stays.
    if (!facing.empty()) {
        m_facing = ParseFacing(facing);
    }
    m_flags.ApplyFlagList(GetXMLText(element, "flags"));
    ReadStringProperties(element.GetChildNodeByName("Properties"), file, m_properties);
    m_triggers = ReadTriggers(element, file);
    // Later elements of one name override earlier ones.
    for (int i = 0; i < element.GetChildCount(); ++i) {
        const XMLNode child = element.GetChildNode(i);
        if (IsElementNamed(child, "Appearance")) {
            ReadAppearance(child, file, sheets);
        } else if (IsElementNamed(child, "Controller")) {
            ReadController(child, file);
        }
    }
    // Read after the controllers, with their result as the default. A player controller turns
    // following on, and only an explicit followWithCamera attribute can turn it off again.
    m_followWithCamera = GetXMLAttributeAsBool("followWithCamera", element, m_followWithCamera);
}

AABB2 QuillonEntityType::GetBounds() const
{
    VORN_ERROR("", "");
}

void QuillonEntityType::ReadAppearance(const XMLNode& appearance, const VornPath& file,
                                       const std::vector<SpriteSheet>& sheets)
{
    ValidateXMLAttributes(appearance, "size", file);
    ValidateXMLChildElements(appearance, "BaseImage,OverlayImage,HealthBar", file);
    m_size = GetXMLAttributeAsVector2("size", appearance, m_size);
    const XMLNode healthBar = appearance.GetChildNodeByName("HealthBar");
    // Without a HealthBar child the style keeps the default it already has.
    if (!healthBar.IsEmpty()) {
        m_healthBarStyle = ReadHealthBarStyle(healthBar, file);
    }
    ReadSpriteReference(file, sheets, appearance.GetChildNodeByName("BaseImage"), m_baseImage);
    ReadSpriteReference(file, sheets, appearance.GetChildNodeByName("OverlayImage"), m_overlayImage);
}

// Only an AI controller may name a strategy; a player's entities follow with the camera.
void QuillonEntityType::ReadController(const XMLNode& controller, const VornPath& file)
{
    // This first check lets a strategy attribute through for any controller type. The check below
    // rejects it once the type turns out not to be AI.
    ValidateXMLAttributes(controller, "strategy", file, "type");
    m_controller = ParsePlayerController(GetXMLText(controller, "type"));
    if (m_controller == CONTROLLER_AI) {
        ValidateXMLChildElements(controller, AI_CONTROLLER_CHILDREN, file);
        // A missing strategy attribute leaves the name AI_DEFAULT_STRATEGY.
        GetXMLAttributeAsString("strategy", m_strategyName, controller, AI_DEFAULT_STRATEGY);
        return;
    }
    ValidateXMLAttributes(controller, "", file, "type");
    ValidateXMLChildElements(controller, "", file);
    // Only a player controller turns camera following on; any other controller that is not AI
    // leaves it as it was.
    if (IsPlayerController(m_controller)) {
        m_followWithCamera = true;
    }
}
