// The shipped button look heard and seen: a button styled by the default theme loads the shipped click
// through the sound module, plays it on activation, and the mixed output holds the click's samples; its
// activation lands on Focused and starts the shipped focus effect. The sound module opens no device: the
// test mixes by hand.
#include "Core/Files/VornPath.h"
#include "Core/Math/VornRandom.h"
#include "Motion/Animation/AnimationTestSupport.h"
#include "Motion/Effects/EffectDefinition.h"
#include "Motion/Effects/EffectInstance.h"
#include "Motion/Effects/Emitter.h"
#include "Platform/Audio/PlatformAudioMixer.h"
#include "Sound/VornSoundBasic_SDL.h"
#include "UI/VornUIBasic/Widgets/ActivatableWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "support/ManualTimeSystem.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

uint32_t ReadLittleEndian32(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (int index = 3; index >= 0; --index) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(index)]);
    }
    return value;
}

// The 16-bit samples of a WAV file's data chunk, as the decoder gives them (value / 32768); empty when
// the file has no data chunk.
std::vector<float> ReadWaveSamples(const std::string& path)
{
    const std::string bytes = ReadBytes(path);
    std::vector<float> samples;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = ReadLittleEndian32(bytes, at + 4);
        if (bytes.compare(at, 4, "data") == 0) {
            for (size_t offset = 0; offset + 1 < size && at + 8 + offset + 1 < bytes.size(); offset += 2) {
                int16_t value = 0;
                std::memcpy(&value, bytes.data() + at + 8 + offset, 2);
                samples.push_back(static_cast<float>(value) / 32768.0f);
            }
            break;
        }
        at += 8 + size + (size & 1);
    }
    return samples;
}

} // namespace

class ShippedButtonLook : public testing::Test
{
protected:
    ShippedButtonLook() : m_repository(std::filesystem::current_path().parent_path().string())
    {
        VornSrand(1);
        m_sound.SetTimeSystem(&m_time);
        m_sound.Startup();
        m_application.virtualScreenSize = IntVector2(1024, 768);
        m_ui.Startup();
    }
    ~ShippedButtonLook() override
    {
        ResetThemes();
        m_ui.Shutdown();
        PropertyAnimationDefinition::UnloadAnimations();
        EffectDefinition::UnloadEffectDefinitions();
        m_sound.Shutdown();
    }

    ConsoleCapture m_console;
    WorkingFolderChange m_repository;
    ManualTimeSystem m_time;
    VornSoundBasic_SDL m_sound{AUDIO_OUTPUT_NONE};
    StubApplication m_application;
    VornUIBasic m_ui;
};

TEST_F(ShippedButtonLook, AnActivatedButtonPlaysTheClickIntoTheMixerAndStartsItsFocusEffect)
{
    // The theme names the shipped widget animations, which the game loads before it.
    ParsedXml animations(ReadBytes("data/Global/PropertyAnims/UI.PropertyAnims.xml"));
    PropertyAnimationDefinition::LoadAnimations(animations.Root().GetChildNodeByName("AnimationSet"));
    ASSERT_TRUE(m_ui.LoadXMLFile(VornPath(PATH_KIND_DATA, "Global/UI/Default.Theme.xml")));
    ParsedXml effect(ReadBytes("data/Global/Effects/ButtonFocus.Effect.xml"));
    ASSERT_TRUE(
        EffectDefinition::LoadEffectDefinition(effect.Root().GetChildNodeByName("EffectDefinition"),
                                               VornPath(PATH_KIND_DATA, "Global/Effects/ButtonFocus.Effect.xml")));
    const std::vector<float> click = ReadWaveSamples("data/Global/UI/Click.wav");
    ASSERT_EQ(click.size(), 5292u); // 0.12 s at 44100 Hz

    NamedProperties properties;
    properties.Set<UIWidgetType>("Type", UI_WIDGET_TYPE_BUTTON);
    properties.Set<std::string>("Name", "OK");
    auto* button = dynamic_cast<ActivatableWidget*>(FindLiveWidgetByHandle(m_ui.CreateComponent(properties)));
    ASSERT_NE(button, nullptr);
    button->MakeVisible();
    ASSERT_EQ(m_sound.GetMixer()->GetPlayingChannelCount(), 0);

    button->Activate(false, false);

    EXPECT_EQ(button->GetState(), UI_STATE_FOCUSED);
    ASSERT_NE(button->GetEffects().GetEmitter(), nullptr);
    ASSERT_EQ(button->GetEffects().GetEmitter()->m_effects.size(), 1u);
    EXPECT_EQ(button->GetEffects().GetEmitter()->m_effects[0]->m_definition->m_name, "ButtonFocus");

    // A mono sample at pan 0 and full volume sounds whole on both sides; after its end the output is quiet.
    std::vector<float> mixed(2 * (click.size() + 100));
    m_sound.GetMixer()->MixFrames(mixed.data(), static_cast<int>(click.size() + 100));
    float loudest = 0.0f;
    for (size_t frame = 0; frame < click.size() + 100; ++frame) {
        const float expected = frame < click.size() ? click[frame] : 0.0f;
        ASSERT_NEAR(mixed[2 * frame], expected, 1e-6f) << "frame " << frame;
        ASSERT_NEAR(mixed[2 * frame + 1], expected, 1e-6f) << "frame " << frame;
        loudest = std::max(loudest, std::abs(expected));
    }
    EXPECT_GT(loudest, 0.1f);
    for (const CapturedConsoleLine& line : m_console.lines) {
        EXPECT_NE(ColorText(line.color), "255,0,0,255") << line.text;
    }
}
