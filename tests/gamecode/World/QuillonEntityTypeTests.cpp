/*
 * Checks QuillonEntityType, the values read from one <EntityType> element that its entities start
 * from. ReadType parses an inline element as though from EntityTypes.xml, with the third argument
 * left empty, and each test reads fields straight off the result. The tests cover defaults, the
 * square root of the jump height multiplier, facing keywords, controllers and camera following,
 * appearance, properties, flags, triggers, and the failures raised for bad data.
 */
#include "gamecode/GameTestSupport.h"

#include "gamecode/Game/Players.h"
#include "gamecode/World/QuillonEntityType.h"

namespace {

QuillonEntityType ReadType(const std::string& text)
{
    // Errors from this type name data/gamecode/EntityTypes.xml, as the negative-multiplier test
    // checks.
    return QuillonEntityType(ParseElement(text), TestFile("gamecode/EntityTypes.xml"), {});
}

} // namespace

TEST(QuillonEntityType, StartsFromItsDefaults)
{
    QuillonEntityType type = ReadType("<EntityType name=\"Blob\"/>");

    EXPECT_EQ(type.m_name, "Blob");
    // The default size of 0.45 on each side gives entities a half size of 0.225.
    EXPECT_EQ(type.m_size, Vector2(0.45f, 0.45f));
    // -1 means the type has no facing.
    EXPECT_EQ(type.m_facing, -1);
    EXPECT_EQ(type.m_gravityInfluence, 1.0f);
    EXPECT_EQ(type.m_jumpFactor, 1.0f);
    EXPECT_EQ(type.m_controller, CONTROLLER_NONE);
    // The strategy name defaults to Roam even when there is no AI controller.
    EXPECT_EQ(type.m_strategyName, "Roam");
    EXPECT_EQ(type.m_acceleration, Vector2(1000.0f, 1000.0f));
    // Without maxVelocity2D its entities cannot steer.
    EXPECT_EQ(type.m_speedLimit, Vector2(0.0f, 0.0f));
    EXPECT_EQ(type.m_fullHealth, 100.0f);
    EXPECT_EQ(type.m_triggers, nullptr);
    EXPECT_FALSE(type.m_followWithCamera);
}

TEST(QuillonEntityType, TakesTheSquareRootOfItsJumpHeightMultiplier)
{
    struct Case
    {
        const char* multiplier;
        float jumpFactor;
    };
    // Only the leading number of the text is read: "9 and more" gives 9 and a factor of 3. "high"
    // reads as 0 and gives 0, the same as "0".
    const Case cases[] = {{"4", 2.0f}, {"0.25", 0.5f}, {"high", 0.0f}, {"9 and more", 3.0f}, {"0", 0.0f}};
    for (const Case& c : cases) {
        QuillonEntityType type =
            ReadType(std::string("<EntityType name=\"Frog\" jumpHeightMultiplier=\"") + c.multiplier + "\"/>");
        EXPECT_EQ(type.m_jumpFactor, c.jumpFactor) << c.multiplier;
    }
}

// A negative multiplier would make a jump factor that is not a number.
TEST(QuillonEntityType, RefusesANegativeJumpHeightMultiplier)
{
    // "nan" is refused as well as -4. Any comparison with NaN is false, so the check cannot be
    // just "less than zero".
    for (const char* multiplier : {"-4", "nan"}) {
        VornException failure = CatchVornFailure(
            [&] { ReadType(std::string("<EntityType name=\"Frog\" jumpHeightMultiplier=\"") + multiplier + "\"/>"); });

        // The failure carries the XML data file caption and names the attribute, the file and the
        // element.
        EXPECT_EQ(failure.m_caption, XML_DATA_FILE_ERROR_CAPTION);
        EXPECT_NE(failure.m_message.find("jumpHeightMultiplier"), std::string::npos) << failure.m_message;
        EXPECT_NE(failure.m_message.find("must not be negative"), std::string::npos) << failure.m_message;
        EXPECT_NE(failure.m_message.find("data/gamecode/EntityTypes.xml"), std::string::npos);
        EXPECT_NE(failure.m_message.find("<EntityType>"), std::string::npos);
    }
}

TEST(QuillonEntityType, ReadsItsFacingKeywordAsWritten)
{
    struct Case
    {
        const char* facing;
        int number;
    };
    // Keywords match only in lower case: "Left" and unknown words such as "north" give -1, both
    // from ParseFacing and from the type's facing attribute.
    const Case cases[] = {{"right", 0},  {"downright", 1}, {"down", 2},    {"downleft", 3}, {"left", 4},
                          {"upleft", 5}, {"up", 6},        {"upright", 7}, {"Left", -1},    {"north", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ParseFacing(c.facing), c.number) << c.facing;
        EXPECT_EQ(ReadType(std::string("<EntityType name=\"A\" facing=\"") + c.facing + "\"/>").m_facing, c.number);
    }
}

TEST(QuillonEntityType, FollowsPlayersWithTheCameraUnlessItSaysOtherwise)
{
    struct Case
    {
        const char* element;
        int controller;
        bool followWithCamera;
        const char* strategy;
    };
    // A player controller (player2 gives 2) turns camera following on unless followWithCamera is
    // false, and followWithCamera true works even without a controller. Controller types match in
    // any case, and unknown ones such as robot fall back to none (0). An AI controller without a
    // strategy gets "roam" in lower case, a strategy attribute replaces it, and child elements of
    // the controller are ignored.
    const Case cases[] = {
        {"<EntityType name=\"A\"><Controller type=\"player2\"/></EntityType>", 2, true, "Roam"},
        {"<EntityType name=\"A\" followWithCamera=\"false\"><Controller type=\"Player2\"/></EntityType>", 2, false,
         "Roam"},
        {"<EntityType name=\"A\" followWithCamera=\"true\"><Controller type=\"none\"/></EntityType>", 0, true, "Roam"},
        {"<EntityType name=\"A\"><Controller type=\"AI\"/></EntityType>", 5, false, "roam"},
        {"<EntityType name=\"A\"><Controller type=\"ai\" strategy=\"Wander\"><something/></Controller></EntityType>", 5,
         false, "Wander"},
        {"<EntityType name=\"A\"><Controller type=\"robot\"/></EntityType>", 0, false, "Roam"},
        // Later Controller elements override earlier ones.
        {"<EntityType name=\"A\"><Controller type=\"player1\"/><Controller type=\"player3\"/></EntityType>", 3, true,
         "Roam"},
    };
    for (const Case& c : cases) {
        QuillonEntityType type = ReadType(c.element);
        EXPECT_EQ(type.m_controller, c.controller) << c.element;
        EXPECT_EQ(type.m_followWithCamera, c.followWithCamera) << c.element;
        EXPECT_EQ(type.m_strategyName, c.strategy) << c.element;
    }
}

TEST(QuillonEntityType, RefusesAStrategyOnAControllerThatIsNotAI)
{
    // A strategy is allowed only on an AI controller; on player1 it is an illegal attribute.
    VornException failure = CatchVornFailure(
        [] { ReadType("<EntityType name=\"A\"><Controller type=\"player1\" strategy=\"Roam\"/></EntityType>"); });

    EXPECT_NE(failure.m_message.find("had illegal attribute \"strategy\""), std::string::npos) << failure.m_message;
}

TEST(QuillonEntityType, ReadsAppearancePropertiesFlagsAndTuning)
{
    // Size comes from Appearance, not from an attribute on the type. fullHealth sets only full
    // health and leaves m_health at 100. Flags list in hash order, so Small comes before Flying.
    QuillonEntityType type =
        ReadType("<EntityType name=\"Bird\" flags=\"Flying, Small\" fullHealth=\"20\" gravityInfluence=\"0.5\" "
                 "acceleration2D=\"3,4\" maxVelocity2D=\"6,7\" fastInAirAcceleration=\"true\" flyingInSideView=\"1\">"
                 "<Appearance size=\"2,1\"><HealthBar type=\"overheadAlways\"/></Appearance>"
                 "<Properties><Song value=\"tweet\"/><Colour value=\"blue\"/></Properties>"
                 "<Trigger type=\"died\"><Fall/></Trigger>"
                 "</EntityType>");

    EXPECT_EQ(type.m_size, Vector2(2.0f, 1.0f));
    EXPECT_EQ(type.m_healthBarStyle, HEALTH_BAR_OVERHEAD_ALWAYS);
    EXPECT_EQ(type.m_fullHealth, 20.0f);
    EXPECT_EQ(type.m_health, 100.0f);
    EXPECT_EQ(type.m_gravityInfluence, 0.5f);
    EXPECT_EQ(type.m_acceleration, Vector2(3.0f, 4.0f));
    EXPECT_EQ(type.m_speedLimit, Vector2(6.0f, 7.0f));
    EXPECT_TRUE(type.m_fastInAirAcceleration);
    EXPECT_TRUE(type.m_flyingInSideView);
    EXPECT_EQ(type.m_flags.ToText(), "Small,Flying");
    std::string song;
    // Property names match in any case, so "song" finds Song.
    EXPECT_EQ(type.m_properties.Get("song", song), PROPERTY_FETCH_OK);
    EXPECT_EQ(song, "tweet");
    ASSERT_NE(type.m_triggers, nullptr);
    // The single died trigger lands in the TRIGGER_DIED slot of the triggers table.
    EXPECT_EQ(type.m_triggers->triggers[TRIGGER_DIED].size(), 1u);
}

TEST(QuillonEntityType, ReportsItsBoundsAsAnError)
{
    QuillonEntityType type = ReadType("<EntityType name=\"A\"/>");

    // Asking a type for its bounds raises a failure instead of returning a box.
    CatchVornFailure([&] { type.GetBounds(); });
}
