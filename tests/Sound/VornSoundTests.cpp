/*
 * Checks the sound records that GetOrLoadSound hands out: identifiers counting from 9999, lookup
 * through letter case, a "global:" prefix and aliases, stream records beside sample records, and
 * the red console line when no module exists yet. Most tests run on the SoundModuleTest fixture,
 * whose module m_sound reads files that m_folder provides. A module's shut-down drops its records,
 * and a later start registers the same names again under identifiers that count from 9999 once
 * more. Play handles are checked in a child process, and PlaySound and StopSound act on one
 * owner's plays of a named sound.
 */
#include "Core/Media/VornSound.h"

#include "Core/Files/VornPath.h"
#include "Core/Variables/VornAlias.h"
#include "Core/Xml/XMLNode.h"

#include "SoundModuleFixture.h"

namespace {

// Runs the check in a fresh copy of this test program, where nothing has handed out identifiers or play
// handles yet, and expects it to exit with 0.
#define EXPECT_IN_FRESH_PROCESS(check)                                                                                 \
    do {                                                                                                               \
        testing::GTEST_FLAG(death_test_style) = "threadsafe";                                                          \
        EXPECT_EXIT(std::_Exit((check) ? 0 : 1), testing::ExitedWithCode(0), "");                                      \
    } while (0)

// In a fresh process, the first two names loaded get 9999 and then 10000, so identifiers start at
// 9999 and rise by one.
bool FirstTwoSoundsGetIdentifiers9999And10000()
{
    VornSoundBasic_SDL sound(AUDIO_OUTPUT_NONE);
    sound.Startup();
    VornSound* first = GetOrLoadSound("Sounds/Sine", false);
    VornSound* second = GetOrLoadSound("Sounds/Ramp", false);
    return first && second && first->GetSoundId() == 9999 && second->GetSoundId() == 10000;
}

// In a fresh process, the first paused sample play returns handle 1 and the paused stream play
// after it returns 2.
bool FirstPausedPlaysGetHandles1And2()
{
    VornSoundBasic_SDL sound(AUDIO_OUTPUT_NONE);
    sound.Startup();
    sound.RegisterSample(1, "Sounds/Sine", true);
    sound.RegisterStream(2, "data/Sounds/Ramp.wav", SOUND_LOOP_OFF, 1);
    return sound.PlaySamplePaused(1, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f) == 1 && sound.PlayStreamPaused(2, 0, 1.0f) == 2;
}

} // namespace

TEST_F(SoundModuleTest, IdentifiersAndPausedPlayHandlesCountFromTheirFirstValues)
{
    // The fixture's module is shut down before the child processes start their own modules, and it
    // is started again afterwards.
    m_sound.Shutdown(); // the checks start modules of their own
    // With the threadsafe death-test style, the check runs in a newly started copy of the program,
    // so no identifier or handle has been handed out there yet.
    EXPECT_IN_FRESH_PROCESS(FirstTwoSoundsGetIdentifiers9999And10000());
    EXPECT_IN_FRESH_PROCESS(FirstPausedPlaysGetHandles1And2());
    m_sound.Startup();
}

TEST_F(SoundModuleTest, SameNameGivesTheSameRecordAndRegistersTheSoundOnce)
{
    VornSound* first = GetOrLoadSound("Sounds/Missing", false);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsStream());
    EXPECT_EQ(first->GetName(), "Sounds/Missing");
    int soundId = first->GetSoundId();
    EXPECT_EQ(GetOrLoadSound("Sounds/Missing", false), first);
    // Lookup ignores letter case and the "global:" prefix, and it returns the same record pointer.
    EXPECT_EQ(GetOrLoadSound("global:SOUNDS/missing", false), first);
    // The module reported the missing file once: it was registered once.
    std::string text = GetConsoleText();
    // When find and rfind agree, the phrase appears at most once; the check below rules out that
    // it is absent.
    EXPECT_EQ(text.find("Cannot find audio file"), text.rfind("Cannot find audio file"));
    EXPECT_NE(text.find("Cannot find audio file Sounds/Missing"), std::string::npos);

    m_folder.AddFile("data/Sounds/Other.wav", ReadWholeFile("data/Sounds/Sine.wav"));
    VornSound* other = GetOrLoadSound("Sounds/Other", false);
    // The missing sound used up an identifier, so the next new name gets the one after it.
    EXPECT_EQ(other->GetSoundId(), soundId + 1);
    EXPECT_EQ(m_sound.GetSampleLength(other->GetSoundId()), SINE_FRAMES);
}

// A module started after a shut-down knows none of the earlier identifiers: the name is registered with it
// again, under a new identifier, while the old record stays readable.
// A record belongs to the module run that holds its sound: after a shut-down and a new start in one process,
// the name registers the sound again, and it plays.
TEST_F(SoundModuleTest, RecordsGoWithTheModulesRunAndTheNextRunRegistersTheSoundsAgain)
{
    m_folder.AddFile("data/Sounds/Reborn.wav", ReadWholeFile("data/Sounds/Sine.wav"));
    VornSound* first = GetOrLoadSound("Sounds/Reborn", false);
    ASSERT_NE(first, nullptr);
    const int firstId = first->GetSoundId();
    EXPECT_EQ(m_sound.GetSampleLength(firstId), SINE_FRAMES);
    m_sound.Shutdown();
    // After the shut-down the name finds no record.
    EXPECT_EQ(VornSound::FindResource("Sounds/Reborn"), nullptr);

    m_sound.Startup();
    VornSound* again = GetOrLoadSound("Sounds/Reborn", false);
    ASSERT_NE(again, nullptr);
    // The new run counts identifiers from 9999 again.
    EXPECT_EQ(again->GetSoundId(), 9999);
    EXPECT_EQ(m_sound.GetSampleLength(again->GetSoundId()), SINE_FRAMES);
    EXPECT_EQ(GetOrLoadSound("Sounds/Reborn", false), again);
    // A play under handle 1 reaches the mixer, which shows that the sound was loaded again.
    m_sound.PlaySample(again->GetSoundId(), 1, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(GetPlayingCount(), 1);
}

TEST_F(SoundModuleTest, AnAliasNameGivesTheRecordOfTheAliasText)
{
    XMLResults results;
    XMLNode layout =
        XMLNode::ParseString("<Layout><Alias name=\"Chime\"><Entry name=\"Sounds/Sine\"/></Alias></Layout>", &results);
    // LoadAliases returns an owner, which is used at the end to remove the alias so it does not
    // reach later tests.
    int owner = VornAlias::LoadAliases(layout, VornPath(PATH_KIND_DATA, "UI/Sounds.Layout.xml"));

    VornSound* direct = GetOrLoadSound("Sounds/Sine", false);
    // The "ALIAS:" prefix resolves to the alias text, and the record keeps the name of that text,
    // not the alias.
    EXPECT_EQ(GetOrLoadSound("ALIAS:Chime", false), direct);
    EXPECT_EQ(direct->GetName(), "Sounds/Sine");
    VornAlias::RemoveAliasesForOwner(owner);
}

TEST_F(SoundModuleTest, StreamRecordRegistersAStream)
{
    // Passing true asks for a stream, whose name is the full data path with its extension.
    VornSound* stream = GetOrLoadSound("data/Sounds/Ramp.wav", true);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->IsStream());
    EXPECT_EQ(stream->GetName(), "data/Sounds/Ramp.wav");
    EXPECT_FLOAT_EQ(m_sound.GetStreamLength(stream->GetSoundId()), 0.1f);
    // A stream identifier has no sample length, so the call gives 0.
    EXPECT_EQ(m_sound.GetSampleLength(stream->GetSoundId()), 0);
}

TEST(VornSound, NoSoundModuleGivesNullAndARedLineAndALaterCallRegisters)
{
    ConsoleCapture console;
    // With no module, the call returns null, prints one red line and creates no record.
    EXPECT_EQ(GetOrLoadSound("Sounds/Footstep", false), nullptr);
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0].text, "No VornSoundInterface exists yet with which to load Sounds/Footstep.\n");
    EXPECT_EQ(console.lines[0].color.r, 255);
    EXPECT_EQ(VornSound::FindResource("Sounds/Footstep"), nullptr);

    VornSoundBasic_SDL sound(AUDIO_OUTPUT_NONE);
    sound.Startup();
    VornSound* later = GetOrLoadSound("Sounds/Later", false);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(VornSound::FindResource("Sounds/Later"), later);
    sound.Shutdown();
}

TEST_F(SoundModuleTest, PlaySoundAndStopSoundPlayAndStopAnOwnersPlaysOfANamedSound)
{
    m_folder.AddFile("data/Sounds/Owned.wav", ReadWholeFile("data/Sounds/Sine.wav"));
    m_folder.AddFile("data/Sounds/OwnedStream.wav", ReadWholeFile("data/Sounds/Ramp.wav"));
    VornSound* sample = GetOrLoadSound("Sounds/Owned", false);
    VornSound* stream = GetOrLoadSound("data/Sounds/OwnedStream.wav", true);
    ASSERT_NE(sample, nullptr);
    ASSERT_NE(stream, nullptr);

    m_sound.PlaySound(sample->GetSoundId(), 77, SOUND_LOOP_NORMAL, 1.0f, 1.0f, -1.0f); // left
    m_sound.PlaySound(sample->GetSoundId(), 78, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);
    m_sound.PlaySound(stream->GetSoundId(), 77, SOUND_LOOP_NORMAL, 0.5f, 1.0f, 0.0f);
    EXPECT_EQ(GetPlayingCount(), 3);
    // Owner 77 plays the stream at level 0.5: 0.5 * 255 = 127.5, stored as 127.
    EXPECT_FLOAT_EQ(m_sound.GetStreamVolume(stream->GetSoundId(), 77), 127 / 255.0f);

    // The looping plays go on past their ends: the sine's 64 frames, the ramp's 4410.
    Mix(5000);
    // Only owner 78's play, which does not loop, has ended after the sine's 64 frames.
    EXPECT_EQ(GetPlayingCount(), 2);
    m_sound.StopSound(sample->GetSoundId(), 77);
    // StopSound ends the owner's plays of a sample and of a stream alike.
    m_sound.StopSound(stream->GetSoundId(), 77);
    EXPECT_EQ(GetPlayingCount(), 0);

    m_console.Clear();
    // An identifier that was never registered only brings a warning.
    m_sound.PlaySound(4242, 1, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);
    EXPECT_TRUE(m_console.Contains("WARNING: tried to play non-existent sound #4242\n"));
}
