// Effects and the sound module: the PlaySound and StopSound commands of component instances in the mixer
// (no output device; the test mixes by hand).
#include "Motion/Animation/AnimationTestSupport.h"
#include "Motion/Effects/ComponentDefinition.h"
#include "Motion/Effects/EffectCommands.h"
#include "Motion/Effects/EffectDefinition.h"
#include "Motion/Effects/EffectInstance.h"
#include "SoundModuleFixture.h"

#include <algorithm>

namespace {

// Passed to LoadEffectDefinition as the file the Singer definition was read from; no such file is
// read, because the XML comes from SINGER.
const VornPath EFFECT_FILE(PATH_KIND_DATA, "Global/Effects/Singer.Effect.xml");

// A component that plays the chime (the real dialog-information.oga) at its start, looping, and stops it
// after half a second.
const char* const SINGER = "<EffectDefinition name=\"Singer\"><ComponentDefinition name=\"Voice\" repeatSeconds=\"9\">"
                           "<Commands><PlaySound atTimeInSeconds=\"0\" sound=\"Sounds/Chime\" looping=\"true\"/>"
                           "<StopSound atTimeInSeconds=\"0.5\" sound=\"Sounds/Chime\"/></Commands>"
                           "</ComponentDefinition></EffectDefinition>";

// Returns the largest absolute sample over both channels of every frame, or 0 for an empty vector;
// the tests use it to tell a heard mix from silence.
float Loudest(const std::vector<StereoFrame>& frames)
{
    float loudest = 0.0f;
    for (const StereoFrame& frame : frames) {
        loudest = std::max({loudest, std::abs(frame.left), std::abs(frame.right)});
    }
    return loudest;
}

} // namespace

class EffectSounds : public SoundModuleTest
{
protected:
    // Effect instances are destroyed first, then the loaded definitions, and only then is the
    // sound module shut down by the base fixture.
    void TearDown() override
    {
        m_effects.clear();
        EffectDefinition::UnloadEffectDefinitions();
        SoundModuleTest::TearDown();
    }

    // Parses SINGER, registers it under the name "Singer" and looks it up again; callers assert
    // that the result is not null before they use it.
    EffectDefinition* LoadSinger()
    {
        ParsedXml xml(SINGER);
        EXPECT_TRUE(EffectDefinition::LoadEffectDefinition(xml.Root(), EFFECT_FILE));
        return EffectDefinition::FindResource("Singer");
    }

    // Each instance lives behind a unique_ptr, so the reference returned here stays valid when a
    // later Start grows m_effects; the test keeps both the early and the late reference at once.
    EffectInstance& Start(EffectDefinition* definition)
    {
        m_effects.push_back(std::make_unique<EffectInstance>(definition, Vector2(), 0.0f, NamedProperties()));
        return *m_effects.back();
    }

    std::vector<std::unique_ptr<EffectInstance>> m_effects;
};

// A sound id of -1 would mean the PlaySound command found no sound when the definition was read; a
// positive sample length shows the chime was decoded.
TEST_F(EffectSounds, ASoundIsLookedUpOnceWhenTheEffectIsReadAndPlaysInTheMixer)
{
    EffectDefinition* singer = LoadSinger();
    ASSERT_NE(singer, nullptr);
    auto* play = dynamic_cast<EffectPlayAudioCommandDefinition*>(singer->m_components[0]->m_commands[0].get());
    ASSERT_NE(play, nullptr);
    EXPECT_NE(play->GetSoundId(), -1);
    EXPECT_GT(m_sound.GetSampleLength(play->GetSoundId()), 0);

    EffectInstance& effect = Start(singer);
    // An update of zero seconds plays nothing, so the PlaySound at time 0 sounds only once the
    // effect's time has moved past zero.
    effect.Update(Pose(), Pose(), 0.0);
    EXPECT_EQ(GetPlayingCount(), 0);
    effect.Update(Pose(), Pose(), 0.1);

    EXPECT_EQ(GetPlayingCount(), 1);
    // 8192 mixed frames are enough for the chime to rise above 0.01 somewhere.
    EXPECT_GT(Loudest(Mix(8192)), 0.01f);
    EXPECT_EQ(GetConsoleText().find("ERROR"), std::string::npos) << GetConsoleText();
}

// The component instance's serial number is the owner key of its plays.
TEST_F(EffectSounds, StopSoundStopsOnlyItsOwnComponentsPlay)
{
    EffectDefinition* singer = LoadSinger();
    ASSERT_NE(singer, nullptr);
    // Two instances of one definition, each with its own Voice component, so each play has its own
    // owner.
    EffectInstance& early = Start(singer);
    EffectInstance& late = Start(singer);
    early.Update(Pose(), Pose(), 0.1);
    late.Update(Pose(), Pose(), 0.1);
    ASSERT_EQ(GetPlayingCount(), 2);

    // This moves the early effect to 0.6 s, past its StopSound at 0.5 s; only its own play stops.
    early.Update(Pose(), Pose(), 0.5);

    EXPECT_EQ(GetPlayingCount(), 1);
    // The late effect is at 0.2 s, before its StopSound, so its play goes on.
    late.Update(Pose(), Pose(), 0.1);
    EXPECT_EQ(GetPlayingCount(), 1);
    // At 0.7 s the late effect passes its own StopSound and its play ends too.
    late.Update(Pose(), Pose(), 0.5);
    EXPECT_EQ(GetPlayingCount(), 0);
}
