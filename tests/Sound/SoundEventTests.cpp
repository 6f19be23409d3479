// The module's events: mute, focus and sound tracking with its overlay.
#include "SoundModuleFixture.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Properties/NamedProperties.h"

#include "support/FocusChange.h"

namespace {

// The sine's sound id, which the tracking overlay writes as "# 3".
constexpr int TRACKED_SINE = 3;

// Fires the named event with no arguments and returns whatever FireEvent returns; the tests expect
// 1. The const_cast is needed because FireEvent takes a non-const reference and the shared empty
// properties are const.
int Fire(const char* eventName)
{
    return VornEventSystem::GetInstance().FireEvent(eventName, const_cast<NamedProperties&>(EmptyNamedProperties));
}

} // namespace

// Each test in this fixture starts with the sine registered under TRACKED_SINE.
class SoundEventTest : public SoundModuleTest
{
protected:
    void SetUp() override
    {
        SoundModuleTest::SetUp();
        m_sound.RegisterSample(TRACKED_SINE, "Sounds/Sine", true);
    }
};

// Handle 1 starts before the mute and keeps sounding: frame 2 of the sine at full volume gives
// 0.5. Handle 2 starts after the mute and is ignored, so only one channel plays.
TEST_F(SoundEventTest, MuteIgnoresNewPlaysLetsOldOnesSoundAndForgetsThemAtTheNextFrame)
{
    m_sound.PlaySample(TRACKED_SINE, 1, SOUND_LOOP_NORMAL, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(Fire("MuteAllAudio"), 1);
    m_sound.PlaySample(TRACKED_SINE, 2, SOUND_LOOP_NORMAL, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(GetPlayingCount(), 1);
    EXPECT_NEAR(Mix(3)[2].left, 0.5f, MIX_TOLERANCE);

    m_sound.BeginFrame();
    m_sound.StopSample(TRACKED_SINE, VornSoundInterface::PLAY_HANDLE_ALL); // it is no longer addressed
    EXPECT_EQ(GetPlayingCount(), 1);

    // Once unmuted, new plays are taken again: the new play joins the muted-era play that is still
    // sounding, making two.
    EXPECT_EQ(Fire("UnmuteAllAudio"), 1);
    m_sound.PlaySample(TRACKED_SINE, 3, SOUND_LOOP_NORMAL, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(GetPlayingCount(), 2);
}

// While focus is lost both plays stay on their channels but mix to silence; once focus returns
// they sound together again.
TEST_F(SoundEventTest, LosingFocusPausesEveryPlayAndRegainingItUnpausesThem)
{
    m_sound.PlaySample(TRACKED_SINE, 1, SOUND_LOOP_NORMAL, 1.0f, 1.0f, 0.0f);
    m_sound.PlaySample(TRACKED_SINE, 2, SOUND_LOOP_NORMAL, 1.0f, 1.0f, 0.0f);
    FireFocusChange(false);
    EXPECT_EQ(Mix(4)[2].left, 0.0f);
    EXPECT_EQ(GetPlayingCount(), 2);
    FireFocusChange(true);
    EXPECT_NEAR(Mix(3)[2].left, 1.0f, MIX_TOLERANCE); // both again: 0.5 + 0.5

    // A focus event without a bool changes nothing.
    NamedProperties wrong;
    // hasFocus is set as an int rather than a bool, so the event is ignored and the plays keep
    // sounding.
    wrong.Set("hasFocus", 0);
    VornEventSystem::GetInstance().FireEvent("OnAppChangeFocus", wrong);
    EXPECT_NE(Mix(3)[2].left, 0.0f);
}

// A pause made by PauseAll survives both a focus gain and a focus loss; only UnpauseAll lifts it.
TEST_F(SoundEventTest, FocusChangesLeaveSoundsThatTheUserPausedAlone)
{
    m_sound.PlaySample(TRACKED_SINE, 1, SOUND_LOOP_NORMAL, 1.0f, 1.0f, 0.0f);
    m_sound.PauseAll(true);
    // Gaining focus does not undo the user's pause, so the mix stays silent.
    FireFocusChange(true);
    EXPECT_EQ(Mix(4)[2].left, 0.0f);
    FireFocusChange(false);
    m_sound.UnpauseAll();
    EXPECT_NE(Mix(4)[2].left, 0.0f);

    // Unpausing clears the user's pause: focus acts again.
    FireFocusChange(false);
    EXPECT_EQ(Mix(4)[2].left, 0.0f);
}

// Once tracking is on, the overlay counts plays of each identifier, whether registered or not, and
// colours each line by the number of frames since that identifier was last played.
TEST_F(SoundEventTest, TrackingCountsPlaysOfEveryIdentifierForTheOverlay)
{
    m_time.Startup();
    // Played before tracking is turned on, so it is not counted; that is why the sine shows
    // count=2 after three plays.
    m_sound.PlaySample(TRACKED_SINE, 1, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f); // not tracked yet
    EXPECT_EQ(Fire("ToggleSoundTracking"), 1);
    m_sound.PlaySample(TRACKED_SINE, 1, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);
    m_sound.PlaySample(TRACKED_SINE, 2, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);
    m_sound.PlaySample(12, 1, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f); // unregistered: tracked all the same
    // Five frames of 16 ms each; these set the age used for the sine line's colour below.
    for (int frame = 0; frame < 5; ++frame) {
        m_time.m_milliseconds += 16;
        m_time.BeginFrame();
    }
    // Played again after those frames, so identifier 12 has count=2 and was played in the current
    // frame.
    m_sound.PlaySample(12, 1, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);

    SoundTrackingOverlay overlay = m_sound.BuildSoundTrackingOverlay(IntVector2(1024, 768));
    // Two identifiers: the box reaches (2 + 1) * 10 + 23.
    EXPECT_EQ(overlay.box.minX, 464.0f);
    EXPECT_EQ(overlay.box.minY, 20.0f);
    EXPECT_EQ(overlay.box.maxX, 1014.0f);
    EXPECT_EQ(overlay.box.maxY, 53.0f);
    ASSERT_EQ(overlay.lines.size(), 3u);
    EXPECT_EQ(overlay.lines[0].text, "--- Sounds Played ---");
    EXPECT_EQ(overlay.lines[0].position.x, 466.0f);
    EXPECT_EQ(overlay.lines[0].position.y, 30.0f);
    EXPECT_EQ(overlay.lines[0].color.g, 0);
    EXPECT_EQ(overlay.lines[1].text, "# 3: Sounds/Sine (count=2)");
    EXPECT_EQ(overlay.lines[1].position.y, 40.0f);
    // Five frames since: (127 + 5, 255 - 5, 0).
    EXPECT_EQ(overlay.lines[1].color.r, 132);
    EXPECT_EQ(overlay.lines[1].color.g, 250);
    EXPECT_EQ(overlay.lines[1].color.b, 0);
    // An unregistered identifier has no name, so the name is empty, and the line is marked NOT
    // LOADED.
    EXPECT_EQ(overlay.lines[2].text, "#12:  (count=2) - NOT LOADED");
    EXPECT_EQ(overlay.lines[2].position.y, 50.0f);
    EXPECT_EQ(overlay.lines[2].color.r, 255); // played this frame: white
    EXPECT_EQ(overlay.lines[2].color.g, 255);

    // Tracking is off again, so the new play is not counted and the sine still shows count=2.
    Fire("ToggleSoundTracking");
    m_sound.PlaySample(TRACKED_SINE, 1, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(m_sound.BuildSoundTrackingOverlay(IntVector2(1024, 768)).lines[1].text, "# 3: Sounds/Sine (count=2)");
    m_sound.EndFrame(); // without an application nothing is drawn
}

// Ages the sine's last play by whole frames, without moving the clock: red = 127 + frames, held at
// 254, and green = 255 - frames, held at 0. Examples: 1 frame gives (128, 254), 200 frames give
// (254, 55) and 300 frames give (254, 0).
TEST_F(SoundEventTest, OverlayLinesFadeToRedAsFramesPass)
{
    m_time.Startup();
    Fire("ToggleSoundTracking");
    m_sound.PlaySample(TRACKED_SINE, 1, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);
    struct Case
    {
        int frames;
        unsigned char red, green;
    };
    const Case cases[] = {{1, 128, 254}, {127, 254, 128}, {200, 254, 55}, {300, 254, 0}};
    int framesSoFar = 0;
    for (const Case& row : cases) {
        // framesSoFar carries over between rows, so each row adds only the frames it lacks; the
        // 127-frame row runs 126 more after the first row's 1.
        for (; framesSoFar < row.frames; ++framesSoFar) {
            m_time.BeginFrame();
        }
        Rgba color = m_sound.BuildSoundTrackingOverlay(IntVector2(800, 600)).lines[1].color;
        EXPECT_EQ(color.r, row.red) << row.frames << " frames";
        EXPECT_EQ(color.g, row.green) << row.frames << " frames";
    }
}
