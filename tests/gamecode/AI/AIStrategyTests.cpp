// AI strategies on maps of the Physics fixture game, whose types Roamer (Roam, "IfBlocked" turnaround),
// Wanderer (Roam, no "IfBlocked"), Dizzy (Confused) and Statue (DoNothing) are AI-controlled 0.5 x 0.5 bodies.
// Random draws come from the engine's generator seeded with 1, whose first values are 41, 18467, 6334, 26500
// and 19169.
#include "gamecode/AI/QuillonAIStrategy.h"

#include "gamecode/Map/MapTestSupport.h"

#include <algorithm>

namespace {

// The step, in seconds, that each RunFrames call here advances by; the 600 frames of the roaming
// test come to about 9.7 seconds.
constexpr double FRAME = 1.0 / 62.0;

// Gathers an entity's five movement intentions into one value, so a whole set can be checked with
// a single EXPECT_EQ; a value-initialised Intentions{} has all five false.
struct Intentions
{
    bool up, down, left, right, jump;
    bool operator==(const Intentions&) const = default;
};

Intentions IntentionsOf(const QuillonEntity& entity)
{
    return {entity.m_up, entity.m_down, entity.m_left, entity.m_right, entity.m_jump};
}

void SetIntentions(QuillonEntity& entity, const Intentions& intentions)
{
    entity.m_up = intentions.up;
    entity.m_down = intentions.down;
    entity.m_left = intentions.left;
    entity.m_right = intentions.right;
    entity.m_jump = intentions.jump;
}

// Builds one Entity element. With no rest the tag closes itself as "/>". Otherwise rest must
// finish the tag, closing included, as `facing="left"/>` or WithIfBlocked's text does. For
// example, TypedEntity("Roamer", 3.0f, 0.25f) gives <Entity entityType="Roamer" center="3,0.25"
// />.
std::string TypedEntity(const char* type, float x, float y, const std::string& rest = "")
{
    return Stringf("<Entity entityType=\"%s\" center=\"%g,%g\" %s", type, x, y, rest.empty() ? "/>" : rest.c_str());
}

// A blocked entity's type and "IfBlocked" text, in an entity's own properties.
std::string WithIfBlocked(const char* actions, const char* facing = "right")
{
    // This is the tail that TypedEntity takes as rest: the facing attribute, the end of the
    // opening tag, the IfBlocked property, then the closing Entity tag.
    return Stringf("facing=\"%s\"><Properties><IfBlocked value=\"%s\"/></Properties></Entity>", facing, actions);
}

class AIStrategies : public MapTest
{
protected:
    // Runs only the strategy's decision, not a whole frame, so a test sees the intentions it set
    // before any movement. If the strategy is missing, ASSERT_NE leaves only this helper, and the
    // test is still marked failed.
    void UpdateOnce(QuillonEntity& entity)
    {
        ASSERT_NE(entity.m_strategy, nullptr);
        entity.m_strategy->UpdateIntentions(*m_physics, *m_map, entity);
    }
};

} // namespace

// Name lookup ignores case. "none", the empty name and an unknown name such as Wander all give
// null.
TEST(AIStrategyNames, GiveTheStrategyOfTheNameWithoutRegardToCaseOrNone)
{
    const struct
    {
        const char* name;
        const char* strategy; // null for none
    } cases[] = {
        {"Roam", "Roam"},           {"ROAM", "Roam"},           {"confused", "Confused"},
        {"DoNothing", "DoNothing"}, {"donothing", "DoNothing"}, {"DONOTHING", "DoNothing"},
        {"none", nullptr},          {"None", nullptr},          {"", nullptr},
        {"Wander", nullptr},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<QuillonAIStrategy> strategy = CreateAIStrategyByName(c.name);
        if (c.strategy) {
            ASSERT_NE(strategy, nullptr) << c.name;
            EXPECT_EQ(strategy->GetName(), c.strategy) << c.name;
        } else {
            EXPECT_EQ(strategy, nullptr) << c.name;
        }
    }
    // The custom lookup is narrower: it accepts donothing in lower case but gives null for roam.
    EXPECT_NE(CreateCustomAIStrategy("donothing"), nullptr);
    EXPECT_EQ(CreateCustomAIStrategy("roam"), nullptr);
}

// Between walls at x = 0 and x = 7 the body's centre stops 0.25 from each wall's face (0.75 and 6.25).
TEST_F(AIStrategies, RoamWalksBackAndForthBetweenTwoWallsWithTurnaround)
{
    // The roamer starts at x = 3 facing left, which is why wasMovingLeft can start true without
    // counting a false turn.
    ReadMap(PictureMap({"#......#", "########"}, "side", TypedEntity("Roamer", 3.0f, 0.25f, "facing=\"left\"/>")));
    QuillonEntity& roamer = EntityInSlot(0);
    float smallestX = roamer.m_motion.center.x;
    float largestX = smallestX;
    int turns = 0;
    bool wasMovingLeft = true;

    for (int frame = 0; frame < 600; ++frame) {
        RunFrames(1, FRAME);
        smallestX = std::min(smallestX, roamer.m_motion.center.x);
        largestX = std::max(largestX, roamer.m_motion.center.x);
        // A turn is any frame whose m_left differs from the frame before, so each reversal counts
        // once; three or more means it reached a wall and left it more than once.
        turns += roamer.m_left != wasMovingLeft ? 1 : 0;
        wasMovingLeft = roamer.m_left;
    }

    EXPECT_NEAR(smallestX, 0.75f, 0.02f);
    EXPECT_NEAR(largestX, 6.25f, 0.02f);
    EXPECT_GE(turns, 3);
    // The y staying within 0.001 of its start shows that turning around never lifts or drops the
    // body.
    EXPECT_NEAR(roamer.m_motion.center.y, 0.25f, 0.001f);
}

TEST_F(AIStrategies, RoamSetsIntentionsFromTheFacingOnlyWhenNoneIsSet)
{
    struct Case
    {
        const char* facing;
        const char* view;
        Intentions before;
        Intentions after;
        int facingAfter;
    };
    // In side view only the horizontal part of the facing is used. Facing up moves right but keeps
    // FACING_UP, while a facing of none ends as FACING_RIGHT. Top view uses both parts, as down
    // plus left for downleft.
    const Case cases[] = {
        {"up", "side", {}, {false, false, false, true, false}, FACING_UP},
        {"up", "top", {}, {true, false, false, false, false}, FACING_UP},
        {"downleft", "top", {}, {false, true, true, false, false}, FACING_DOWN_LEFT},
        {"downleft", "side", {}, {false, false, true, false, false}, FACING_DOWN_LEFT},
        {"none", "side", {}, {false, false, false, true, false}, FACING_RIGHT},
        // Already moving: the facing is not consulted.
        {"right", "top", {false, false, true, false, false}, {false, false, true, false, false}, FACING_RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.facing) + " " + c.view);
        // Each case reads a new map, so slot 0 holds a fresh wanderer; the picture has no walls,
        // so it is never blocked.
        ReadMap(PictureMap({".........", "........."}, c.view,
                           TypedEntity("Wanderer", 4.0f, 0.0f, Stringf("facing=\"%s\"/>", c.facing))));
        QuillonEntity& wanderer = EntityInSlot(0);
        // The intentions are set after loading, so the case's before is what the strategy sees. An
        // empty before is the only case where the facing is consulted.
        SetIntentions(wanderer, c.before);

        UpdateOnce(wanderer);

        EXPECT_EQ(IntentionsOf(wanderer), c.after);
        EXPECT_EQ(wanderer.m_facing, c.facingAfter);
    }
}

// Seeded with 1, GetRandomIntBelow(2) gives 41 % 2 = 1: the second action of the list.
TEST_F(AIStrategies, RoamDoesOneOfItsIfBlockedActionsWhenBlocked)
{
    struct Case
    {
        const char* actions;
        Intentions after;
        bool dead;
    };
    // From facing right, the drawn turnright gives down in top view; the spaces around the pieces
    // do not matter. Die marks the entity dead and leaves its rightward intention.
    const Case cases[] = {
        {"turnaround", {false, false, true, false, false}, false},
        {" turnleft , turnright ", {false, true, false, false, false}, false},
        {"die", {false, false, false, true, false}, true},
        // No piece: nothing happens and nothing is drawn.
        {"", {false, false, false, true, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions);
        // The wall in column 2 stands to the right of the wanderer at x = 1.25, which faces right,
        // so the first update finds it blocked.
        ReadMap(PictureMap({"..#", "..."}, "top", TypedEntity("Wanderer", 1.25f, 0.0f, WithIfBlocked(c.actions))));
        QuillonEntity& wanderer = EntityInSlot(0);
        // Seeding just before the update makes the strategy's draw the generator's first value,
        // 41.
        VornSrand(1);

        UpdateOnce(wanderer);

        EXPECT_EQ(IntentionsOf(wanderer), c.after);
        EXPECT_EQ(wanderer.m_dead, c.dead);
        // Any non-empty list draws once, a list of one included, so the next value is 18467. The
        // empty list draws nothing and leaves 41 for this call.
        EXPECT_EQ(VornRand(), c.actions[0] ? 18467 : 41);
    }
}

// A blocked roamer meets its unknown action every frame: the report comes once for its type.
TEST_F(AIStrategies, ReportsAnUnknownIfBlockedActionOncePerEntityType)
{
    ReadMap(PictureMap({"#...#", "....."}, "top",
                       TypedEntity("Wanderer", 1.0f, 0.0f, WithIfBlocked("wobble", "left")) +
                           TypedEntity("Wanderer", 3.0f, 0.0f, WithIfBlocked("Wobble", "right")) +
                           TypedEntity("Roamer", 2.0f, 1.0f, WithIfBlocked("wobble", "down"))));
    // Clearing the console drops anything printed while the map was read, so only reports from the
    // frames are counted.
    m_console.Clear();

    RunFrames(30, FRAME);

    const std::vector<CapturedConsoleLine> reports = LinesContaining("unknown action string");
    // Exactly two: the two wanderers, whose actions differ only in case, share one report, and the
    // roamer gets its own.
    ASSERT_EQ(reports.size(), 2u) << m_console.GetAllText();
    // The action text is not checked here, since the report may come from either wanderer, quoting
    // wobble or Wobble.
    EXPECT_NE(reports[0].text.find("(Wanderer) tried to execute an unknown action string"), std::string::npos)
        << reports[0].text;
    EXPECT_NE(reports[1].text.find("(Roamer) tried to execute an unknown action string \"wobble\""), std::string::npos)
        << reports[1].text;
}

// Seeded with 1, the side-view draws 41 % 20 + 1 = 2 (left), 8, 15 (nothing), then 1 (jump); in the air
// nothing is drawn at all.
TEST_F(AIStrategies, ConfusedChangesDirectionNowAndThenAndDecidesNothingInTheAir)
{
    ReadMap(PictureMap({".....", "#####"}, "side", TypedEntity("Dizzy", 2.0f, 0.25f)));
    QuillonEntity& dizzy = EntityInSlot(0);
    // UpdateOnce runs no physics, so the ground flag is set by hand; on the ground each update
    // draws one number.
    dizzy.m_onGround = true;
    // Starting rightward makes the first draw's switch to left visible.
    SetIntentions(dizzy, {false, false, false, true, false});
    VornSrand(1);
    // The draws 8 and 15 change nothing, so left carries over. The final 1 adds a jump and keeps
    // the left.
    const Intentions expected[] = {
        {false, false, true, false, false},
        {false, false, true, false, false},
        {false, false, true, false, false},
        {false, false, true, false, true},
    };
    for (const Intentions& after : expected) {
        UpdateOnce(dizzy);
        EXPECT_EQ(IntentionsOf(dizzy), after);
    }

    // In the air no number is drawn. After 100 updates, 19169, the fifth value, is still next,
    // which proves exactly four draws happened on the ground.
    dizzy.m_onGround = false;
    SetIntentions(dizzy, {false, false, false, true, false});
    for (int i = 0; i < 100; ++i) {
        UpdateOnce(dizzy);
    }
    EXPECT_EQ(IntentionsOf(dizzy), (Intentions{false, false, false, true, false}));
    EXPECT_EQ(VornRand(), 19169);
}

// Seeded with 1, the top-view draws 41 % 30 + 1 = 12 and 18 (nothing), then 5 (down only).
TEST_F(AIStrategies, ConfusedInTopViewTakesOneOfFourDirectionsNowAndThen)
{
    ReadMap(PictureMap({".....", "....."}, "top", TypedEntity("Dizzy", 2.0f, 0.0f)));
    QuillonEntity& dizzy = EntityInSlot(0);
    // Starting diagonally up and right shows that the third draw rewrites every flag: only down
    // remains.
    SetIntentions(dizzy, {true, false, false, true, false});
    VornSrand(1);

    UpdateOnce(dizzy);
    UpdateOnce(dizzy);
    EXPECT_EQ(IntentionsOf(dizzy), (Intentions{true, false, false, true, false}));
    UpdateOnce(dizzy);
    EXPECT_EQ(IntentionsOf(dizzy), (Intentions{false, true, false, false, false}));
}

TEST_F(AIStrategies, DoNothingClearsEveryIntentionAndTheStatueStaysPut)
{
    ReadMap(PictureMap({".....", "#####"}, "side", TypedEntity("Statue", 2.0f, 0.25f)));
    QuillonEntity& statue = EntityInSlot(0);
    // Every flag starts true, jump included, so any flag left standing would show up as movement
    // or a jump within the 20 frames.
    SetIntentions(statue, {true, true, true, true, true});

    RunFrames(20, FRAME);

    EXPECT_EQ(IntentionsOf(statue), (Intentions{}));
    EXPECT_NEAR(statue.m_motion.center.x, 2.0f, 0.001f);
    EXPECT_NEAR(statue.m_motion.center.y, 0.25f, 0.001f);
}
