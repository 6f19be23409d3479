/*
 * Checks QuillonEntity, built either from a map's <Entity> element, which overrides its type's
 * values, or from a type and a position when spawned. SetUp loads the Basic game for each test.
 * PlaceEntity builds entities as an inline map would, and the tests read and set public fields
 * such as the four direction intentions and the facing number. Facings run from 0 (right) through
 * down, left and up to 7, and -1 means none. The tests cover construction and its errors, the
 * mapping between facings and intentions, turning actions, death by action, debug text and
 * carrying state to the next map.
 */
#include "gamecode/GameTestSupport.h"

#include "gamecode/Game/Players.h"
#include "gamecode/World/QuillonEntity.h"
#include "gamecode/World/QuillonEntityType.h"

namespace {

// Entities of the Basic game: Hero (player 1, facing right, jump factor 2, full health 120, size 0.8 x 0.9),
// Slime (AI, facing left, full health 50, flag Slimy) and Coin.
class QuillonEntityTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        m_basic = &LoadGame("gamecode/Basic");
    }

    std::unique_ptr<QuillonEntity> PlaceEntity(const std::string& text)
    {
        // The entity is built as though read from Inline.Map.xml, so errors name that file under
        // data/, as the refusal test checks.
        return std::make_unique<QuillonEntity>(*m_basic, TestFile("gamecode/Basic/Maps/Inline.Map.xml"),
                                               ParseElement(text));
    }

    const QuillonEntityType& TypeNamed(const std::string& name) const
    {
        // The int index from FindEntityTypeIndexByName is cast to a size_t for the list, so the
        // name must exist in the Basic game.
        return m_basic->GetEntityTypes()[static_cast<size_t>(m_basic->FindEntityTypeIndexByName(name))];
    }

    QuillonGame* m_basic = nullptr;
};

// The four direction intentions; jumping plays no part in these tests.
struct DirectionIntentions
{
    bool left, right, up, down;
    // Compares all four flags together, so one EXPECT_EQ covers a whole intention state.
    bool operator==(const DirectionIntentions& other) const
    {
        return left == other.left && right == other.right && up == other.up && down == other.down;
    }
};

DirectionIntentions DirectionIntentionsOf(const QuillonEntity& entity)
{
    // Reads the public movement flags directly, without running any update on the entity.
    return {entity.m_left, entity.m_right, entity.m_up, entity.m_down};
}

void SetDirectionIntentions(QuillonEntity& entity, const DirectionIntentions& intentions)
{
    // Writes the flags directly, so a case can start from any combination, including contradictory
    // ones such as left and right together.
    entity.m_left = intentions.left;
    entity.m_right = intentions.right;
    entity.m_up = intentions.up;
    entity.m_down = intentions.down;
}

} // namespace

TEST_F(QuillonEntityTest, TakesItsTypesValuesWithTheOverridesOfItsElement)
{
    struct Case
    {
        const char* element;
        Vector2 halfSize;
        float fullHealth;
        float health;
        int controller;
        bool followWithCamera;
        int facing;
        float jumpFactor;
    };
    // Half size is half the full size: Hero's 0.8 x 0.9 gives 0.4 x 0.45, and size 2,1 on the
    // element gives 1 x 0.5. Type names match in any case ("coin"). Controller 1 is player one, 5
    // is AI and 0 is none. A multiplier of 9 gives a jump factor of 3. Facing "Up" with a capital
    // gives -1, and startingHealth 150 may exceed full health 100.
    const Case cases[] = {
        {"<Entity entityType=\"Hero\" center=\"1,2\"/>", Vector2(0.4f, 0.45f), 120.0f, 120.0f, 1, true, 0, 2.0f},
        {"<Entity entityType=\"coin\" center=\"0,0\" size=\"2,1\"/>", Vector2(1.0f, 0.5f), 100.0f, 100.0f, 0, false, -1,
         1.0f},
        {"<Entity entityType=\"Coin\" center=\"0,0\"/>", Vector2(0.225f, 0.225f), 100.0f, 100.0f, 0, false, -1, 1.0f},
        {"<Entity entityType=\"Slime\" center=\"0,0\" fullHealth=\"50\"/>", Vector2(0.225f, 0.225f), 50.0f, 50.0f, 5,
         false, 4, 1.0f},
        {"<Entity entityType=\"Coin\" center=\"0,0\" startingHealth=\"150\"/>", Vector2(0.225f, 0.225f), 100.0f, 150.0f,
         0, false, -1, 1.0f},
        // Its own controller replaces the type's, and the camera keeps to what the type said.
        {"<Entity entityType=\"Hero\" center=\"0,0\"><Controller type=\"ai\"/></Entity>", Vector2(0.4f, 0.45f), 120.0f,
         120.0f, 5, true, 0, 2.0f},
        {"<Entity entityType=\"Hero\" center=\"0,0\" facing=\"up\" jumpHeightMultiplier=\"9\" "
         "followWithCamera=\"false\"/>",
         Vector2(0.4f, 0.45f), 120.0f, 120.0f, 1, false, 6, 3.0f},
        {"<Entity entityType=\"Hero\" center=\"0,0\" facing=\"Up\" jumpHeightMultiplier=\"9999\"/>",
         Vector2(0.4f, 0.45f), 120.0f, 120.0f, 1, true, -1, 2.0f},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QuillonEntity> entity = PlaceEntity(c.element);
        EXPECT_FLOAT_EQ(entity->m_halfSize.x, c.halfSize.x) << c.element;
        EXPECT_FLOAT_EQ(entity->m_halfSize.y, c.halfSize.y) << c.element;
        EXPECT_EQ(entity->m_fullHealth, c.fullHealth) << c.element;
        EXPECT_EQ(entity->m_health, c.health) << c.element;
        EXPECT_EQ(entity->m_controller, c.controller) << c.element;
        EXPECT_EQ(entity->m_followWithCamera, c.followWithCamera) << c.element;
        EXPECT_EQ(entity->m_facing, c.facing) << c.element;
        EXPECT_EQ(entity->m_jumpFactor, c.jumpFactor) << c.element;
    }
}

// An entity placed by a map stands still whatever its facing; its health starting above full is clamped by
// the first damage.
TEST_F(QuillonEntityTest, StandsStillWhenPlacedAndClampsHealthAboveFullAtTheFirstDamage)
{
    // Starting health 80 is above the Slime's full health of 50. The element's Properties join the
    // type's, so both the type's Colour and the element's Mood can be fetched.
    std::unique_ptr<QuillonEntity> slime = PlaceEntity("<Entity entityType=\"Slime\" center=\"3,4\" "
                                                       "startingHealth=\"80\"><Properties><Mood value=\"sad\"/>"
                                                       "</Properties></Entity>");

    // A placed entity has no intentions, even though the Slime type faces left.
    EXPECT_EQ(DirectionIntentionsOf(*slime), (DirectionIntentions{false, false, false, false}));
    EXPECT_EQ(slime->m_motion.center, Vector2(3.0f, 4.0f));
    // The previous and current centers agree from the start.
    EXPECT_EQ(slime->m_previousMotion.center, Vector2(3.0f, 4.0f));
    EXPECT_EQ(slime->m_flags.ToText(), "Slimy");
    std::string colour, mood;
    EXPECT_EQ(slime->m_properties.Get("Colour", colour), PROPERTY_FETCH_OK);
    EXPECT_EQ(slime->m_properties.Get("Mood", mood), PROPERTY_FETCH_OK);
    EXPECT_EQ(mood, "sad");
    EXPECT_EQ(slime->m_triggers, TypeNamed("Slime").m_triggers);

    // The first damage clamps: 80 minus 1 would be 79, but health ends at the full 50.
    slime->TakeDamage(1.0f);
    EXPECT_EQ(slime->m_health, 50.0f);
}

TEST_F(QuillonEntityTest, SaysWhereItWasSpawnedAndRunsOnItsOwnClockUnderTheGames)
{
    m_host.m_gameClock.m_time = 2.0;
    // The game clock is moved to two seconds before any entity exists, yet both spawn lines report
    // a birth time of 0.000s.
    m_basic->GetClock().Update(0.0);
    m_console.Clear();
    // Entity numbers come from a shared counter, so the next two entities take number and number +
    // 1, in the order they are built.
    const int number = GetNextEntityNumber();

    std::unique_ptr<QuillonEntity> hero = PlaceEntity("<Entity entityType=\"Hero\" center=\"1.25,-3\"/>");
    QuillonEntity coin(TypeNamed("Coin"), Vector2(0.5f, 7.0f));

    EXPECT_EQ(hero->m_entityNumber, number);
    EXPECT_EQ(coin.m_entityNumber, number + 1);
    // The message tells placement by map from spawning by trigger. Positions print with one
    // decimal, so 1.25 shows as 1.2.
    EXPECT_EQ(PrintedTexts(), (std::vector<std::string>{
                                  "Entity \"Hero\" spawned (from map file) at 1.2,-3.0 with a birth time of 0.000s.\n",
                                  "Entity \"Coin\" spawned (from trigger) at 0.5,7.0 with a birth time of 0.000s.\n",
                              }));
    EXPECT_TRUE(SameColor(m_console.lines[0].color, Rgba(255, 0, 255)));
    EXPECT_EQ(hero->m_clock->GetParent(), &m_basic->GetClock());
    // Coin is third in the Basic game's type list, index 2.
    EXPECT_EQ(coin.m_typeIndex, 2);
    EXPECT_EQ(coin.GetTypeName(), "Coin");
}

TEST_F(QuillonEntityTest, RefusesAMissingOrUnknownEntityType)
{
    struct Case
    {
        const char* element;
        const char* message;
    };
    // Each message must also name the map file. A missing center fails the attribute check, and on
    // a placed entity even an AI controller may not carry a strategy.
    const Case cases[] = {
        {"<Entity entityType=\"\" center=\"0,0\"/>",
         "ERROR: required 'entityType' attribute for <Entity> element was empty!"},
        {"<Entity entityType=\"Dragon\" center=\"0,0\"/>",
         "ERROR: <Entity> specified entityType='Dragon', but 'Dragon' is not an entity type (defined in "
         "EntityTypes.xml)!"},
        {"<Entity entityType=\"Hero\" center=\"0,0\" jumpHeightMultiplier=\"-1\"/>",
         "ERROR: jumpHeightMultiplier (-1) must not be negative!"},
        {"<Entity entityType=\"Hero\" center=\"0,0\"><Controller type=\"ai\" strategy=\"Roam\"/></Entity>",
         "had illegal attribute \"strategy\""},
        {"<Entity entityType=\"Hero\"/>", "lacks the following required attribute(s): center"},
    };
    for (const Case& c : cases) {
        VornException failure = CatchVornFailure([&] { PlaceEntity(c.element); });
        EXPECT_NE(failure.m_message.find(c.message), std::string::npos) << failure.m_message;
        EXPECT_NE(failure.m_message.find("data/gamecode/Basic/Maps/Inline.Map.xml"), std::string::npos);
    }
}

// A spawned entity starts moving the way its type faces; without a facing it stands.
TEST_F(QuillonEntityTest, StartsMovingTheWayItsTypeFacesWhenSpawned)
{
    // Spawned from a type and a position instead of from a map element.
    QuillonEntity slime(TypeNamed("Slime"), Vector2());
    QuillonEntity coin(TypeNamed("Coin"), Vector2());

    // Slime's type faces left (4), so its left intention is set. Coin's type has no facing, so it
    // stands.
    EXPECT_EQ(DirectionIntentionsOf(slime), (DirectionIntentions{true, false, false, false}));
    EXPECT_EQ(DirectionIntentionsOf(coin), (DirectionIntentions{false, false, false, false}));
    // Health starts at the type's full health of 50.
    EXPECT_EQ(slime.m_health, 50.0f);
}

TEST_F(QuillonEntityTest, SetsItsFacingFromItsIntentions)
{
    struct Case
    {
        DirectionIntentions intentions;
        int facing;
    };
    // The horizontal intention picks right or left and the vertical one picks down or up, so
    // together they give a diagonal: left with down gives 3. Left and right together cancel,
    // leaving up alone (6). When all four cancel, or none is set, the preset facing 3 is kept.
    const Case cases[] = {
        {{false, true, false, false}, 0},
        {{false, true, false, true}, 1},
        {{false, false, false, true}, 2},
        {{true, false, false, true}, 3},
        {{true, false, false, false}, 4},
        {{true, false, true, false}, 5},
        {{false, false, true, false}, 6},
        {{false, true, true, false}, 7},
        // Opposite intentions cancel; nothing intended keeps the facing.
        {{true, true, true, false}, 6},
        {{true, true, true, true}, 3},
        {{false, false, false, false}, 3},
    };
    QuillonEntity entity(TypeNamed("Coin"), Vector2());
    for (const Case& c : cases) {
        // Reset before each case so the cancelling cases can show that the facing is kept.
        entity.m_facing = 3;
        SetDirectionIntentions(entity, c.intentions);
        entity.UpdateFacingFromIntentions();
        EXPECT_EQ(entity.m_facing, c.facing);
    }
}

TEST_F(QuillonEntityTest, SetsItsIntentionsFromAFacingAndDropsTheVerticalPartWhenHeld)
{
    struct Case
    {
        int facing;
        DirectionIntentions free;
        DirectionIntentions held;
    };
    // Not held, each facing sets its own intentions and clears the rest. Held, the vertical part
    // is dropped, and a purely vertical facing (2 or 6) becomes right. Facing -1 clears all four.
    const Case cases[] = {
        {0, {false, true, false, false}, {false, true, false, false}},
        {1, {false, true, false, true}, {false, true, false, false}},
        {2, {false, false, false, true}, {false, true, false, false}},
        {3, {true, false, false, true}, {true, false, false, false}},
        {4, {true, false, false, false}, {true, false, false, false}},
        {5, {true, false, true, false}, {true, false, false, false}},
        {6, {false, false, true, false}, {false, true, false, false}},
        {7, {false, true, true, false}, {false, true, false, false}},
        {-1, {false, false, false, false}, {false, false, false, false}},
    };
    QuillonEntity entity(TypeNamed("Coin"), Vector2());
    for (const Case& c : cases) {
        // m_jump is set before the calls to show that neither call changes it.
        entity.m_jump = true;
        // All four start set, so each case shows which intentions the call clears.
        SetDirectionIntentions(entity, {true, true, true, true});
        entity.SetIntentionsFromFacing(c.facing, false);
        EXPECT_EQ(DirectionIntentionsOf(entity), c.free) << c.facing;
        entity.SetIntentionsFromFacing(c.facing, true);
        EXPECT_EQ(DirectionIntentionsOf(entity), c.held) << c.facing;
        EXPECT_TRUE(entity.m_jump);
    }
    SetDirectionIntentions(entity, {true, false, false, true});
    // Left gives x -1 and down gives y +1, so down is positive y here.
    EXPECT_EQ(entity.GetIntendedDirection(), Vector2(-1.0f, 1.0f));
}

TEST_F(QuillonEntityTest, TurnsByTheActionsOfStrategies)
{
    struct Case
    {
        const char* action;
        DirectionIntentions before;
        int facingBefore;
        DirectionIntentions after;
        int facingAfter;
    };
    // Turns step in facing numbers: a quarter turn is two, soft one and hard three, so turnleft
    // takes 0 to 6 and turnhardright takes 4 to 7. Turnaround instead swaps each opposite pair of
    // intentions, so left and right both set stay set. From -1, turnsoftright gives 0. Action
    // names match in any case.
    const Case cases[] = {
        {"turnaround", {false, true, true, false}, 7, {true, false, false, true}, 3},
        {"TurnAround", {true, true, false, true}, 2, {true, true, true, false}, 6},
        {"turnleft", {false, true, false, false}, 0, {false, false, true, false}, 6},
        {"turnright", {false, true, true, false}, 7, {false, true, false, true}, 1},
        {"turnsoftleft", {false, true, false, false}, 0, {false, true, true, false}, 7},
        {"turnhardleft", {false, true, false, false}, 0, {true, false, true, false}, 5},
        {"turnsoftright", {false, false, false, false}, -1, {false, true, false, false}, 0},
        {"turnhardright", {true, false, false, false}, 4, {false, true, true, false}, 7},
    };
    QuillonEntity entity(TypeNamed("Coin"), Vector2());
    for (const Case& c : cases) {
        SetDirectionIntentions(entity, c.before);
        entity.m_facing = c.facingBefore;
        entity.ExecuteAction(*m_basic, c.action);
        EXPECT_EQ(DirectionIntentionsOf(entity), c.after) << c.action;
        EXPECT_EQ(entity.m_facing, c.facingAfter) << c.action;
    }
}

TEST_F(QuillonEntityTest, DiesByActionAndReportsAnUnknownActionOnce)
{
    QuillonEntity slime(TypeNamed("Slime"), Vector2());
    m_console.Clear();

    // The unknown action is reported once as a game logic error naming the entity's number and
    // type. It does not stop the next action, and "DIE" in capitals still kills.
    slime.ExecuteAction(*m_basic, "dance");
    slime.ExecuteAction(*m_basic, "DIE");

    EXPECT_TRUE(slime.m_dead);
    const std::vector<CapturedConsoleLine> reports = LinesContaining("SYSTEM MESSAGE:");
    ASSERT_EQ(reports.size(), 1u) << m_console.GetAllText();
    EXPECT_TRUE(m_console.Contains("Game Logic Error"));
    EXPECT_TRUE(m_console.Contains(
        Stringf("Entity #%d (Slime) tried to execute an unknown action string \"dance\"", slime.m_entityNumber)));
}

TEST_F(QuillonEntityTest, DescribesItselfInFiveLines)
{
    std::unique_ptr<QuillonEntity> slime = PlaceEntity("<Entity entityType=\"Slime\" center=\"0,0\"/>");
    slime->m_age = 1.234;
    slime->m_left = true;
    // Damage of 100 against full health 50 clamps health to 0, marks the Slime dead and adds the
    // Dead flag, which is listed before Slimy. Age prints with two decimals, so 1.234 shows as
    // 1.23.
    slime->TakeDamage(100.0f);
    std::vector<std::string> lines;

    slime->GetDebugTextLines(lines);

    EXPECT_EQ(lines, (std::vector<std::string>{
                         Stringf("Entity #%d: Slime", slime->m_entityNumber),
                         "health: 0 / 50 (dead)",
                         "Facing: #4, L,R,U,D movement intentions = 1,0,0,0",
                         "age: 1.23 seconds since creation",
                         "flags: Dead,Slimy",
                     }));
    EXPECT_TRUE(slime->IsEntity());
    // Bounds are the half size around the center at the origin, 0.225 each way.
    EXPECT_EQ(slime->GetBounds(), AABB2(-0.225f, -0.225f, 0.225f, 0.225f));
}

TEST_F(QuillonEntityTest, CopiesWhatAPlayerCarriesToTheNextMapAndKeepsTheRest)
{
    std::unique_ptr<QuillonEntity> before = PlaceEntity("<Entity entityType=\"Hero\" center=\"1,1\"/>");
    std::unique_ptr<QuillonEntity> after = PlaceEntity("<Entity entityType=\"Hero\" center=\"8,8\"/>");
    before->m_health = 42.0f;
    before->m_flags.AddFlag("HasKey");
    before->m_facing = 4;
    before->m_age = 9.0;
    before->m_clock->m_time = 33.0;
    before->m_clock->m_paused = true;
    before->m_right = true;
    // Only the target gets a last delta, so the test can show the copy resets it to zero.
    after->m_clock->m_lastDelta = 0.5;

    // Health, flags, facing, age, and the clock's time and pause carry over. Position, intentions
    // and entity number stay the target's own.
    after->CopyStateFrom(*before);

    EXPECT_EQ(after->m_health, 42.0f);
    EXPECT_TRUE(after->m_flags.HasFlag("haskey"));
    EXPECT_EQ(after->m_facing, 4);
    EXPECT_EQ(after->m_age, 9.0);
    EXPECT_EQ(after->m_clock->m_time, 33.0);
    EXPECT_EQ(after->m_clock->m_lastDelta, 0.0);
    EXPECT_TRUE(after->m_clock->m_paused);
    EXPECT_EQ(after->m_motion.center, Vector2(8.0f, 8.0f));
    EXPECT_FALSE(after->m_right);
    EXPECT_NE(after->m_entityNumber, before->m_entityNumber);
}
