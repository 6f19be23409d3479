// The trigger commands run on the Basic fixture game with its Room open: the Hero (120 health) at (1, 1) in
// slot 0, a Slime (50) at (-2, 3) in slot 1, the Ladder tile at (0, 1), the Door tile at (3, 3) and the Bell,
// which answers the event Ring with the flag Rung. Opening the Room set its world text 0 to "Welcome". The
// effects Sparkle and Glow are registered, each a component whose particles live long.
#include "gamecode/GameTestSupport.h"

#include "support/RecordingSound.h"

#include <functional>

namespace {

// Which fixture object a command's self or other refers to; NOBODY stands for a null object.
enum Party
{
    NOBODY,
    HERO,
    SLIME,
    LADDER,
    DOOR
};

class TriggerCommands : public GameTest
{
public:
    // The two effects are registered before the Room is loaded, so the effect commands can find
    // them by name.
    void SetUp() override
    {
        GameTest::SetUp();
        LoadLongLivedTestEffect("Sparkle");
        LoadLongLivedTestEffect("Glow");
        LoadRoom();
    }

    QuillonGame& Game() const { return *m_game; }
    QuillonMap& Room() const { return *m_room; }
    // Slot order comes from the fixture: Hero in 0, Slime in 1; spawned entities are appended from
    // slot 3.
    QuillonEntity& Hero() const { return *m_room->GetEntities()[0]; }
    QuillonEntity& Slime() const { return *m_room->GetEntities()[1]; }
    // Tiles are looked up by name on each call, so they follow the Room after a reload.
    QuillonTile& Ladder() const { return *m_room->FindTileByName("Ladder"); }
    QuillonTile& Door() const { return *m_room->FindTileByName("Door"); }

protected:
    void LoadRoom()
    {
        // m_room points into the old game's map, so it is cleared along with the game before the
        // new load.
        m_game.reset();
        m_room = nullptr;
        QuillonGame& game = LoadGame("gamecode/Basic");
        game.OpenMap("Room");
        m_room = game.GetCurrentMap();
    }

    QuillonObject* ObjectOf(Party party) const
    {
        switch (party) {
        case HERO:
            return &Hero();
        case SLIME:
            return &Slime();
        case LADDER:
            return &Ladder();
        case DOOR:
            return &Door();
        default:
            return nullptr;
        }
    }

    // NOBODY reaches ExecuteCommands as null, which is how the cases check that a command needing
    // self or other does nothing without it.
    void Run(const std::vector<TriggerCommand>& commands, Party self = NOBODY, Party other = NOBODY)
    {
        Game().ExecuteCommands(commands, ObjectOf(self), ObjectOf(other));
    }

    void Run(const char* name, const char* value, Party self = NOBODY, Party other = NOBODY)
    {
        // TriggerCommand takes the value first and the name second, the order used by every braced
        // list in this file.
        Run({TriggerCommand{value, name}}, self, other);
    }

    QuillonMap* m_room = nullptr;
};

bool SameBox(const SpriteReference& sprite, float minX, float minY, float maxX, float maxY)
{
    // Exact float comparison holds because the expected corners are multiples of 1/32, which are
    // exact in binary floating point.
    return sprite.textureMin.x == minX && sprite.textureMin.y == minY && sprite.textureMax.x == maxX &&
           sprite.textureMax.y == maxY;
}

std::string TilePropertyOf(const QuillonTile& tile, const char* name)
{
    // value starts empty, and that empty string is what is returned when Get sets nothing.
    std::string value;
    tile.GetTileProperties().Get(name, value);
    return value;
}

using Names = std::vector<std::string>;

// One command on a fresh Room, after the commands given before it by the Hero, and what must hold afterwards
// (worked out from the command's rule and the fixture's starting values).
struct CommandCase
{
    // The command name, in any case, since the cases mix "damageself", "DamageSelf" and
    // "DAMAGEOTHER".
    const char* name;
    const char* value;
    Party self;
    Party other;
    // Runs after the command, with the fixture and the reloaded Room, and holds the case's checks.
    std::function<void(const TriggerCommands&, const QuillonMap&)> expect;
    // Run first with the Hero as self and no other, to set up state such as running effects.
    std::vector<TriggerCommand> before = {};
};

} // namespace

TEST_F(TriggerCommands, PerformEveryFamilyOnItsObjectAndNothingWithoutIt)
{
    using M = const QuillonMap&;
    const CommandCase cases[] = {
        {"damageself", "30", HERO, NOBODY, [](auto& t, M) { EXPECT_EQ(t.Hero().m_health, 90.0f); }},
        {"DamageSelf", "30", NOBODY, HERO, [](auto& t, M) { EXPECT_EQ(t.Hero().m_health, 120.0f); }},
        {"DAMAGEOTHER", "20", HERO, SLIME,
         [](auto& t, M) {
             // 50 - 20 = 30 on the Slime, the other; the Hero, which is self, keeps 120.
             EXPECT_EQ(t.Slime().m_health, 30.0f);
             EXPECT_EQ(t.Hero().m_health, 120.0f);
         }},
        {"damageother", "many", NOBODY, SLIME, [](auto& t, M) { EXPECT_EQ(t.Slime().m_health, 50.0f); }},
        {"setflagsonself", "Wet, Cold", LADDER, HERO,
         [](auto& t, M) {
             // The comma-separated list is trimmed ("Wet, Cold" gives Cold), and flags match in
             // any case ("cold").
             EXPECT_TRUE(t.Ladder().m_flags.HasFlag("Wet") && t.Ladder().m_flags.HasFlag("cold"));
             EXPECT_FALSE(t.Hero().m_flags.HasFlag("Wet"));
         }},
        {"setflagsonother", "Wet", LADDER, HERO, [](auto& t, M) { EXPECT_TRUE(t.Hero().m_flags.HasFlag("Wet")); }},
        {"setbackgroundtint", "1,2,3", NOBODY, NOBODY,
         [](auto&, M room) { EXPECT_TRUE(SameColor(room.m_backgroundTint, Rgba(1, 2, 3, 255))); }},
        {"setlargecentertext", "Hello", NOBODY, NOBODY,
         [](auto& t, M) { EXPECT_EQ(t.Game().m_largeCenterText, "Hello"); }},
        {"setlargecentertext2", "There", NOBODY, NOBODY,
         [](auto& t, M) {
             EXPECT_EQ(t.Game().m_secondLargeCenterText, "There");
             // The "2" variant changes only the second text; the first stays empty.
             EXPECT_EQ(t.Game().m_largeCenterText, "");
         }},
        {"setlargecentertextheight", "40.5", NOBODY, NOBODY,
         [](auto& t, M) { EXPECT_EQ(t.Game().m_largeCenterTextHeight, 40.5f); }},
        {"setlargecentertextheight2", "12", NOBODY, NOBODY,
         [](auto& t, M) { EXPECT_EQ(t.Game().m_secondLargeCenterTextHeight, 12.0f); }},
        {"setlargecentertextcolor", "255,0,0,128", NOBODY, NOBODY,
         [](auto& t, M) { EXPECT_TRUE(SameColor(t.Game().m_largeCenterTextColor, Rgba(255, 0, 0, 128))); }},
        {"setlargecentertextcolor2", "0,0,255", NOBODY, NOBODY,
         [](auto& t, M) { EXPECT_TRUE(SameColor(t.Game().m_secondLargeCenterTextColor, Rgba(0, 0, 255))); }},
        // The game's emitter is named after the folder; an entity's is made on its first effect, named after
        // it, at its centre. Braced properties go with the name.
        {"playeffect", "Sparkle", HERO, SLIME,
         [](auto& t, M) {
             // Plain playeffect uses the game's emitter even when self is an entity, and creates
             // no emitter on the Hero.
             EXPECT_EQ(EffectNamesOf(&t.Game().GetEmitter()), Names{"Sparkle"});
             EXPECT_EQ(t.Game().GetEmitter().GetName(), "gamecode/Basic");
             EXPECT_EQ(t.Hero().GetEmitter(), nullptr);
         }},
        {"PlayEffect", "Nothing", NOBODY, NOBODY,
         [](auto& t, M) { EXPECT_TRUE(t.Game().GetEmitter().m_effects.empty()); }},
        {"playeffectonother", "Sparkle{clean=false}", HERO, SLIME,
         [](auto& t, M) {
             // "{clean=false}" is taken off the name, so the effect found is Sparkle, played on an
             // emitter created at the Slime's centre (-2, 3).
             ASSERT_NE(t.Slime().GetEmitter(), nullptr);
             EXPECT_EQ(EffectNamesOf(t.Slime().GetEmitter()), Names{"Sparkle"});
             EXPECT_EQ(t.Slime().GetEmitter()->GetName(), "Slime");
             EXPECT_EQ(t.Slime().GetEmitter()->m_position, Vector2(-2.0f, 3.0f));
             EXPECT_EQ(t.Hero().GetEmitter(), nullptr);
             EXPECT_TRUE(t.Game().GetEmitter().m_effects.empty());
         }},
        {"playeffectonother", "Sparkle", SLIME, DOOR,
         [](auto& t, M) {
             // The other is the Door, a tile, so nothing plays anywhere, not even on the game's
             // emitter.
             EXPECT_EQ(t.Slime().GetEmitter(), nullptr);
             EXPECT_TRUE(t.Game().GetEmitter().m_effects.empty());
         }},
        {"playeffectonme", "Sparkle", HERO, SLIME,
         [](auto& t, M) {
             // "onme" means self: the Hero gets the effect and the Slime (other) gets nothing.
             EXPECT_EQ(EffectNamesOf(t.Hero().GetEmitter()), Names{"Sparkle"});
             EXPECT_EQ(t.Slime().GetEmitter(), nullptr);
         }},
        {"playeffectonme", "Sparkle", NOBODY, HERO, [](auto& t, M) { EXPECT_EQ(t.Hero().GetEmitter(), nullptr); }},
        {"playeffectonme", "Nothing", HERO, NOBODY,
         [](auto& t, M) {
             // An unknown effect still creates the Hero's emitter, but leaves it without effects.
             ASSERT_NE(t.Hero().GetEmitter(), nullptr);
             EXPECT_TRUE(t.Hero().GetEmitter()->m_effects.empty());
         }},
        // Stopping ends every effect of the name, in any case, on that emitter only.
        {"stopeffect", "SPARKLE", NOBODY, NOBODY,
         [](auto& t, M) {
             // Both game Sparkles are stopped, though "SPARKLE" differs in case; Glow stays, and
             // the Hero's own Sparkle is untouched.
             EXPECT_EQ(EffectNamesOf(&t.Game().GetEmitter()), Names{"Glow"});
             EXPECT_EQ(EffectNamesOf(t.Hero().GetEmitter()), Names{"Sparkle"});
         },
         {{"Sparkle", "playeffect"}, {"Glow", "playeffect"}, {"Sparkle", "playeffect"}, {"Sparkle", "playeffectonme"}}},
        {"stopeffectonother", "sparkle", SLIME, HERO,
         [](auto& t, M) {
             // The Hero's emitter is still there but empty, and the game's Sparkle remains.
             EXPECT_EQ(EffectNamesOf(t.Hero().GetEmitter()), Names{});
             EXPECT_EQ(EffectNamesOf(&t.Game().GetEmitter()), Names{"Sparkle"});
         },
         {{"Sparkle", "playeffect"}, {"Sparkle", "playeffectonme"}}},
        {"stopeffectonother", "Sparkle", HERO, DOOR, [](auto& t, M) { EXPECT_EQ(t.Hero().GetEmitter(), nullptr); }},
        {"stopeffectonme", "glow", HERO, NOBODY,
         [](auto& t, M) { EXPECT_EQ(EffectNamesOf(t.Hero().GetEmitter()), (Names{"Sparkle", "Sparkle"})); },
         {{"Sparkle", "playeffectonme"}, {"Glow", "playeffectonme"}, {"Sparkle", "playeffectonme"}}},
        {"stopeffectonme", "Sparkle", SLIME, HERO,
         [](auto& t, M) {
             // Self is the Slime, which has no emitter; stopping creates none, and the Hero's
             // Sparkle stays.
             EXPECT_EQ(t.Slime().GetEmitter(), nullptr);
             EXPECT_EQ(EffectNamesOf(t.Hero().GetEmitter()), Names{"Sparkle"});
         },
         {{"Sparkle", "playeffectonme"}}},
        {"spawnentityatself", "Slime", HERO, NOBODY,
         [](auto&, M room) {
             ASSERT_EQ(room.GetEntities().size(), 4u);
             // The new Slime is appended in slot 3 at self's centre, (1, 1).
             EXPECT_EQ(room.GetEntities()[3]->m_motion.center, Vector2(1.0f, 1.0f));
         }},
        {"spawnentityatself", "Slime", DOOR, NOBODY,
         [](auto&, M room) {
             ASSERT_EQ(room.GetEntities().size(), 4u);
             // A tile as self gives the tile's position, (3, 3).
             EXPECT_EQ(room.GetEntities()[3]->m_motion.center, Vector2(3.0f, 3.0f));
         }},
        {"spawnentityatself", "Slime", NOBODY, HERO, [](auto&, M room) { EXPECT_EQ(room.GetEntities().size(), 3u); }},
        {"spawnentityatother", "Coin", HERO, SLIME,
         [](auto&, M room) {
             ASSERT_EQ(room.GetEntities().size(), 4u);
             // The Coin appears at the other's centre, the Slime's (-2, 3).
             EXPECT_EQ(room.GetEntities()[3]->m_motion.center, Vector2(-2.0f, 3.0f));
         }},
        {"changeblocksallentities", "true", DOOR, NOBODY,
         [](auto& t, M) {
             // The property is stored as the text "true", and the Door then blocks the Hero.
             EXPECT_EQ(TilePropertyOf(t.Door(), "BlocksAllEntities"), "true");
             EXPECT_FALSE(t.Door().LetsEntityPass(t.Hero()));
         }},
        {"changeblocksallentities", "true", HERO, DOOR,
         [](auto& t, M) {
             // Self is the Hero, not a tile, so the Door keeps "false" and still lets the Hero
             // pass.
             EXPECT_EQ(TilePropertyOf(t.Door(), "BlocksAllEntities"), "false");
             EXPECT_TRUE(t.Door().LetsEntityPass(t.Hero()));
         }},
        // A 32 x 32 grid without inset, whatever the sheet's own: (3, 2) is (0.09375, 0.0625) to (0.125, 0.09375).
        {"changebasespritecoords", "3,2", HERO, NOBODY,
         [](auto& t, M) { EXPECT_TRUE(SameBox(t.Hero().m_baseImage, 0.09375f, 0.0625f, 0.125f, 0.09375f)); }},
        {"changebasespritecoords", "3,2", DOOR, NOBODY,
         [](auto& t, M) { EXPECT_TRUE(SameBox(t.Door().m_baseImage, 0.09375f, 0.0625f, 0.125f, 0.09375f)); }},
        {"changeoverlayspritecoords", "0,31", DOOR, NOBODY,
         [](auto& t, M) { EXPECT_TRUE(SameBox(t.Door().m_overlayImage, 0.0f, 0.96875f, 0.03125f, 1.0f)); }},
        {"changetopspritecoords", "3,2", DOOR, NOBODY,
         [](auto& t, M) { EXPECT_TRUE(SameBox(t.Door().m_topImage, 0.09375f, 0.0625f, 0.125f, 0.09375f)); }},
        {"changetopspritecoords", "3,2", HERO, DOOR,
         [](auto& t, M) {
             // Top sprite coordinates need a tile as self: with the Hero as self, neither the
             // Door's top image nor the Hero's base image changes.
             EXPECT_FALSE(SameBox(t.Door().m_topImage, 0.09375f, 0.0625f, 0.125f, 0.09375f));
             EXPECT_FALSE(SameBox(t.Hero().m_baseImage, 0.09375f, 0.0625f, 0.125f, 0.09375f));
         }},
        {"changebasespritetint", "10,20,30", HERO, NOBODY,
         [](auto& t, M) { EXPECT_TRUE(SameColor(t.Hero().m_baseImage.tint, Rgba(10, 20, 30))); }},
        {"changeoverlayspritetint", "10,20,30", LADDER, NOBODY,
         [](auto& t, M) { EXPECT_TRUE(SameColor(t.Ladder().m_overlayImage.tint, Rgba(10, 20, 30))); }},
        {"changetopspritetint", "10,20,30", DOOR, NOBODY,
         [](auto& t, M) { EXPECT_TRUE(SameColor(t.Door().m_topImage.tint, Rgba(10, 20, 30))); }},
        {"setageonself", "2.5", SLIME, NOBODY, [](auto& t, M) { EXPECT_EQ(t.Slime().m_age, 2.5); }},
        {"setageonother", "7", SLIME, LADDER, [](auto& t, M) { EXPECT_EQ(t.Ladder().m_age, 7.0); }},
        {"setscreentext3", "Score", NOBODY, NOBODY,
         [](auto& t, M) {
             // The digit in the name picks the text index; neighbouring texts stay empty.
             EXPECT_EQ(t.Game().m_screenTexts[3].text, "Score");
             EXPECT_EQ(t.Game().m_screenTexts[2].text, "");
         }},
        {"SetScreenText9Height", "12", NOBODY, NOBODY,
         [](auto& t, M) { EXPECT_EQ(t.Game().m_screenTexts[9].height, 12.0f); }},
        {"setscreentext0color", "1,2,3,4", NOBODY, NOBODY,
         [](auto& t, M) { EXPECT_TRUE(SameColor(t.Game().m_screenTexts[0].color, Rgba(1, 2, 3, 4))); }},
        {"setscreentext5position", "3,4", NOBODY, NOBODY,
         [](auto& t, M) { EXPECT_EQ(t.Game().m_screenTexts[5].position, Vector2(3.0f, 4.0f)); }},
        {"setscreentext2alignment", "right", NOBODY, NOBODY,
         [](auto& t, M) { EXPECT_EQ(t.Game().m_screenTexts[2].alignment, HALIGN_RIGHT); }},
        {"setscreentext2alignment", "sideways", NOBODY, NOBODY,
         [](auto& t, M) { EXPECT_EQ(t.Game().m_screenTexts[2].alignment, -1); }},
        {"clearallworldtext", "", NOBODY, NOBODY, [](auto&, M room) { EXPECT_EQ(room.m_worldTexts[0].text, ""); }},
        {"setworldtext7", "Over here", NOBODY, NOBODY,
         [](auto&, M room) {
             // Text 0 keeps the "Welcome" set when the Room opened.
             EXPECT_EQ(room.m_worldTexts[7].text, "Over here");
             EXPECT_EQ(room.m_worldTexts[0].text, "Welcome");
         }},
        {"setworldtext1height", "0.5", NOBODY, NOBODY,
         [](auto&, M room) { EXPECT_EQ(room.m_worldTexts[1].height, 0.5f); }},
        {"setworldtext1color", "9,8,7", NOBODY, NOBODY,
         [](auto&, M room) { EXPECT_TRUE(SameColor(room.m_worldTexts[1].color, Rgba(9, 8, 7))); }},
        {"setworldtext1shadowcolor", "9,8,7,6", NOBODY, NOBODY,
         [](auto&, M room) { EXPECT_TRUE(SameColor(room.m_worldTexts[1].shadowColor, Rgba(9, 8, 7, 6))); }},
        {"setworldtext8position", "-2.5,4", NOBODY, NOBODY,
         [](auto&, M room) { EXPECT_EQ(room.m_worldTexts[8].position, Vector2(-2.5f, 4.0f)); }},
        {"setworldtext4alignment", "Left", NOBODY, NOBODY,
         [](auto&, M room) { EXPECT_EQ(room.m_worldTexts[4].alignment, HALIGN_LEFT); }},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        // Each case reloads the Room, so no case sees another's changes.
        LoadRoom();
        Run(c.before, HERO);
        Run(c.name, c.value, c.self, c.other);
        c.expect(*this, Room());
    }
}

TEST_F(TriggerCommands, EndsTheGameOnlyForTrueAndThenPausesTheGameClock)
{
    // Only a true value ends the game; "yes" changes nothing.
    Run("gameover", "yes");
    EXPECT_FALSE(Game().m_isGameOver);
    EXPECT_FALSE(Game().GetClock().m_paused);

    Run("GameOver", "TRUE");
    EXPECT_TRUE(Game().m_isGameOver);
    // "TRUE" in any case sets game over and pauses the clock.
    EXPECT_TRUE(Game().GetClock().m_paused);

    Run("gameover", "false");
    EXPECT_FALSE(Game().m_isGameOver);
    // false clears game over, but the clock stays paused.
    EXPECT_TRUE(Game().GetClock().m_paused);
}

TEST_F(TriggerCommands, LoadsASoundOncePerNameAndPlaysOnlyLoadedOnes)
{
    RecordingSound sound;

    // Names are compared regardless of case: PING.WAV loads nothing new and ping.wav plays
    // Ping.wav; Never.wav was never loaded, so it plays nothing.
    Run({{"Ping.wav", "loadsound"},
         {"PING.WAV", "LoadSound"},
         {"Pong.wav", "loadsound"},
         {"ping.wav", "playsound"},
         {"Never.wav", "playsound"}});

    ASSERT_EQ(sound.registrations.size(), 2u);
    // Ids are given in load order starting at 1, and the first spelling of the name is the one
    // registered.
    EXPECT_EQ(sound.registrations[0].soundId, 1);
    EXPECT_EQ(sound.registrations[0].name, "Ping.wav");
    EXPECT_EQ(sound.registrations[1].soundId, 2);
    ASSERT_EQ(sound.plays.size(), 1u);
    EXPECT_EQ(sound.plays[0].soundId, 1);
    // The play uses handle 0, no looping, full volume, normal speed and centred pan.
    EXPECT_EQ(sound.plays[0].playHandle, 0);
    EXPECT_EQ(sound.plays[0].loopMode, 0);
    EXPECT_EQ(sound.plays[0].volume, 1.0f);
    EXPECT_EQ(sound.plays[0].speed, 1.0f);
    EXPECT_EQ(sound.plays[0].pan, 0.0f);
}

TEST_F(TriggerCommands, FiresTheEventWithItsNameAndSaysSoInMagenta)
{
    m_console.Clear();

    Run("fireevent", "Ring");

    // The Bell tile answers Ring by setting Rung, which proves the event went out under the
    // value's name.
    EXPECT_TRUE(Room().FindTileByName("Bell")->m_flags.HasFlag("Rung"));
    const std::vector<CapturedConsoleLine> lines = LinesContaining("FIRING EVENT");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "FIRING EVENT: Ring\n");
    EXPECT_TRUE(SameColor(lines[0].color, Rgba::MAGENTA));
}

TEST_F(TriggerCommands, EndsWithIllegalCommandAfterTheEarlierCommandsTookEffect)
{
    const struct
    {
        const char* name;
    } illegalNames[] = {{"SetFlag"}, {"setscreentext10"}, {"setscreentextxheight"}, {"setworldtext"}};
    for (const auto& illegal : illegalNames) {
        SCOPED_TRACE(illegal.name);
        LoadRoom();
        m_console.Clear();

        const VornException failure = CatchVornFailure([&] {
            // The bad command sits in the middle, so the test shows the first command ran and the
            // third did not.
            Run({{"Hi", "setworldtext1"}, {"x", illegal.name}, {"Bye", "setworldtext2"}});
        });

        const std::string lowered = ToLowerCase(illegal.name);
        // The message repeats the lower-cased name and gives the value.
        const std::string message =
            Stringf("ERROR: %s (value=x) FAILED; '%s' is not a legal command!\n", lowered.c_str(), lowered.c_str());
        EXPECT_EQ(failure.m_caption, "Illegal command");
        EXPECT_EQ(failure.m_message, message);
        EXPECT_EQ(Room().m_worldTexts[1].text, "Hi");
        EXPECT_EQ(Room().m_worldTexts[2].text, "");
        const std::vector<CapturedConsoleLine> lines = LinesContaining("is not a legal command");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(SameColor(lines[0].color, Rgba::RED));
    }
}

// Without an open map, the commands that address it do nothing.
TEST_F(TriggerCommands, LeaveWorldTextsAndTintAloneWithoutAnOpenMap)
{
    // Room() still reaches the map after CloseMap, because the game keeps its maps; the checks
    // below read it unchanged.
    Game().CloseMap();

    Run({{"Hi", "setworldtext0"},
         {"2", "setworldtext0height"},
         {"1,1,1", "setworldtext0color"},
         {"1,1,1", "setworldtext0shadowcolor"},
         {"1,1", "setworldtext0position"},
         {"left", "setworldtext0alignment"},
         {"1,2,3", "setbackgroundtint"},
         {"Slime", "spawnentityatself"}});

    EXPECT_EQ(Room().m_worldTexts[0].text, "Welcome");
    EXPECT_EQ(Room().m_worldTexts[0].height, 1.0f);
    // Height and position keep the Room's starting 1 and (0, 0).
    EXPECT_EQ(Room().m_worldTexts[0].position, Vector2());
}

TEST_F(TriggerCommands, TeleportsOnTheOpenMapOrOpensTheNamedMapForThePlayers)
{
    Run("teleportself", "4,-2", HERO);
    EXPECT_EQ(Hero().m_motion.center, Vector2(4.0f, -2.0f));
    // "map : name" with spaces is accepted; room is the open map, so the Slime moves to the Door
    // at (3, 3).
    Run("TeleportOther", "room : Door", NOBODY, SLIME);
    EXPECT_EQ(Slime().m_motion.center, Vector2(3.0f, 3.0f));
    m_console.Clear();

    // Naming another map opens Hall and moves its player entity, whatever self and other are; the
    // Room's Slime stays at (3, 3).
    Run("teleportother", "Hall:7.5,1", LADDER, SLIME);

    // The maps are keyed by HashedCaseInsensitiveString, so "Hall" finds the map here.
    ASSERT_EQ(Game().GetCurrentMap(), Game().GetMaps().at(HashedCaseInsensitiveString("Hall")).get());
    const QuillonEntity& hallHero = *Game().GetCurrentMap()->GetEntities()[0];
    EXPECT_EQ(hallHero.m_motion.center, Vector2(7.5f, 1.0f));
    EXPECT_EQ(Slime().m_motion.center, Vector2(3.0f, 3.0f));
}

TEST_F(TriggerCommands, RefusesTeleportsWithoutEntityMapOrDestination)
{
    struct Case
    {
        const char* name;
        const char* value;
        Party self;
        Party other;
        bool closeMap;
        const char* caption;
        const char* message;
    };
    // Self or other not being an entity, no open map, an empty value and an unknown name each fail
    // with their own caption and text.
    const Case cases[] = {
        {"TeleportSelf", "1,1", NOBODY, HERO, false, "Teleport invalid",
         "ERROR: teleportself (to 1,1) FAILED; no valid entity to teleport!\n"},
        {"teleportother", "1,1", HERO, DOOR, false, "Teleport invalid",
         "ERROR: teleportother (to 1,1) FAILED; no valid entity to teleport!\n"},
        {"TeleportSelf", "1,1", HERO, NOBODY, true, "Game data error!",
         "TeleportSelf (to 1,1) FAILED since there is no current map!\n"},
        {"TeleportSelf", "", HERO, NOBODY, false, "Game data error!",
         "TeleportSelf FAILED since no destination was given in the 'value' attribute!\n"},
        {"teleportself", "Nowhere", HERO, NOBODY, false, "Game data error!",
         "Teleport FAILED; found no entities or tiles named 'Nowhere' on map 'Room'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        LoadRoom();
        if (c.closeMap) {
            Game().CloseMap();
        }
        // Resolved after LoadRoom, so the objects belong to the fresh Room.
        QuillonObject* self = ObjectOf(c.self);
        QuillonObject* other = ObjectOf(c.other);

        const VornException failure = CatchVornFailure([&] {
            Game().ExecuteCommands({{c.value, c.name}}, self, other);
        });

        EXPECT_EQ(failure.m_caption, c.caption);
        EXPECT_EQ(failure.m_message, c.message);
    }
}

// A map's name from data is only a name: what follows a ';' is part of it and runs nothing.
TEST_F(TriggerCommands, ChangesMapByNameOnlyAndRunsNoConsoleLine)
{
    // Cleared so that any console line run by changetomap would show up here.
    m_console.executedLines.clear();

    Run("changetomap", "hall");
    EXPECT_EQ(Game().GetCurrentMap()->GetShortName(), "Hall");

    // The whole "Room; Quit" is taken as one map name, which does not exist, so nothing after the
    // ';' runs.
    const VornException failure = CatchVornFailure([&] { Run("changetomap", "Room; Quit"); });
    EXPECT_EQ(failure.m_caption, "Invalid map name");
    EXPECT_NE(failure.m_message.find("Room; Quit"), std::string::npos) << failure.m_message;
    EXPECT_TRUE(m_console.executedLines.empty());
}

// The emitter reports an effect that no file defines; the list goes on.
TEST_F(TriggerCommands, ReportAnUnknownEffectInRedAndGoOnWithTheList)
{
    m_console.Clear();

    // The unknown effect prints a red line instead of failing, and setworldtext1 after it still
    // takes effect.
    Run({{"Nothing", "playeffectonme"}, {"Hi", "setworldtext1"}}, HERO);

    const std::vector<CapturedConsoleLine> lines =
        LinesContaining("Unable to find particle effect definition \"Nothing\"");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(SameColor(lines[0].color, Rgba::RED));
    EXPECT_EQ(Room().m_worldTexts[1].text, "Hi");
}
