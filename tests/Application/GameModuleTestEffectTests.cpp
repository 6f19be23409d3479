// The developer overlay's test emitter on the real game module: started in full on a window under the test
// display, on a data folder holding the shipped shaders, font and effects. Home plays the test effect at
// the mouse, the overlay draws its particles and lists it, and it goes when it has finished. Frames are run
// by hand where the test reads the back buffer before the buffers are swapped.
#include "Application/VornGameModule.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornApplicationInterface.h"
#include "Core/Interfaces/VornInputInterface.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Time/Clock.h"
#include "Core/Time/VornTimeSystem.h"
#include "Core/VornCore.h"
#include "Motion/Effects/ComponentDefinition.h"
#include "Motion/Effects/ComponentInstance.h"
#include "Motion/Effects/EffectCommands.h"
#include "Motion/Effects/EffectDefinition.h"
#include "Motion/Effects/EffectInstance.h"
#include "Motion/Effects/Emitter.h"
#include "Platform/PlatformTime.h"
#include "Platform/PlatformWindow.h"
#include "Renderer/VornRendererBasic_OpenGL.h"
#include "Sound/VornSoundBasic_SDL.h"
#include "gamecode/Game/QuillonGame.h"
#include "support/CommandLineForTest.h"
#include "support/ConsoleCapture.h"
#include "support/DisplayCheck.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int WINDOW_WIDTH = 640;
constexpr int WINDOW_HEIGHT = 480;
// Virtual-screen units per window pixel: the 1024 by 768 virtual screen fills the 640 by 480 window.
constexpr float VIRTUAL_PER_PIXEL = 1024.0f / WINDOW_WIDTH;
constexpr int KEY_COMMA = 188;
constexpr int KEY_FULL_STOP = 190;

// The repository's data folder (the tests run in tests/).
std::filesystem::path GetShippedDataFolder()
{
    return std::filesystem::current_path().parent_path() / "data";
}

bool IsBright(const Rgba& color)
{
    return color.r + color.g + color.b > 150;
}

} // namespace

class GameModuleTestEffect : public testing::Test
{
protected:
    GameModuleTestEffect() : m_commandLine("-windowed 640 -userBaseDir " + m_folder.GetPath("user")) {}

    void SetUp() override
    {
        if (!HasXDisplay()) {
            GTEST_SKIP() << "needs a display; make test runs the tests under Xvfb";
        }
        m_shippedData = GetShippedDataFolder();
        for (const char* folder : {"Global/Shaders", "Global/Fonts", "Global/Effects"}) {
            const std::string copy = m_folder.GetPath(std::string("data/") + folder);
            std::filesystem::create_directories(copy);
            std::filesystem::copy(GetShippedDataFolder() / folder, copy, std::filesystem::copy_options::recursive);
        }
        m_workingFolder = std::make_unique<WorkingFolderChange>(m_folder.GetPath());
        m_game.Startup();
        m_isStarted = true;
    }

    void TearDown() override
    {
        if (m_isStarted) {
            m_game.Shutdown();
        }
        m_workingFolder.reset();
    }

    // Puts the pointer on the window pixel; the next frame's input module reads it.
    void MovePointerTo(int x, int y)
    {
        int screenX = 0;
        int screenY = 0;
        VornApplicationInterface::GetCurrentInstance()->ClientToScreen(x, y, &screenX, &screenY);
        PlatformSetGlobalMousePosition(screenX, screenY);
    }

    // A frame whose picture stays in the back buffer: begin-frame through the overlay, without the swap.
    void DrawFrameAndReadIt()
    {
        m_game.RunFrame();
        m_game.Update();
        m_game.Render();
        m_game.RenderDeveloperOverlay();
        auto* renderer = dynamic_cast<VornRendererBasic_OpenGL*>(VornRendererInterface::GetCurrentInstance());
        ASSERT_NE(renderer, nullptr);
        m_pixels = renderer->ReadBackBufferForTest(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_HEIGHT);
    }

    Rgba PixelAt(int x, int y) const { return m_pixels.at(static_cast<size_t>(y) * WINDOW_WIDTH + x); }

    bool PressKey(int code) { return m_game.HandleInputEvent(INPUT_EVENT_KEYDOWN, code); }

    TemporaryFolder m_folder;
    std::filesystem::path m_shippedData;
    CommandLineForTest m_commandLine;
    std::unique_ptr<WorkingFolderChange> m_workingFolder;
    ConsoleCapture m_console;
    VornGameModule m_game;
    bool m_isStarted = false;
    std::vector<Rgba> m_pixels;
};

TEST_F(GameModuleTestEffect, HomePlaysTheTestEffectAtTheMouseAndTheOverlayDrawsAndListsIt)
{
    m_game.RunFrame();
    Emitter* emitter = m_game.GetTestEmitter();
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->GetName(), "MouseTest");
    MovePointerTo(320, 240);
    m_game.RunFrame();
    EXPECT_EQ(emitter->m_position, Vector2(512.0f, 384.0f));

    EXPECT_TRUE(PressKey(KEY_HOME));
    DrawFrameAndReadIt();

    EXPECT_TRUE(m_console.Contains("Playing test effect \"Test\" at mouse cursor position...\n"));
    ASSERT_EQ(emitter->m_effects.size(), 1u);
    EXPECT_EQ(emitter->m_effects[0]->GetPose().position, Vector2(512.0f, 384.0f));
    EXPECT_TRUE(IsBright(PixelAt(320, 240)));
    EXPECT_FALSE(IsBright(PixelAt(600, 400)));
    const std::vector<std::string> lines = m_game.BuildTestEmitterLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Test emitter is currently playing 1 effects:");
    EXPECT_EQ(lines[1], "  \"global:Test\" - 2 component(s):");
    EXPECT_EQ(lines[2], "    Component 'Sparks' has 40 active particles (40 max)");
    EXPECT_EQ(lines[3].rfind("    Component 'Smoke' has ", 0), 0u) << lines[3];
    int amberPixels = 0;
    for (int y = static_cast<int>(10 / VIRTUAL_PER_PIXEL); y < static_cast<int>(24 / VIRTUAL_PER_PIXEL); ++y) {
        for (int x = 0; x < static_cast<int>(510 / VIRTUAL_PER_PIXEL); ++x) {
            const Rgba pixel = PixelAt(x, y);
            amberPixels += pixel.r > 150 && pixel.g > 90 && pixel.g < pixel.r && pixel.b < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(amberPixels, 20);
}

TEST_F(GameModuleTestEffect, TheFinishedTestEffectIsDeletedAndTheListGoes)
{
    m_game.RunFrame();
    ASSERT_TRUE(PressKey(KEY_HOME));
    Emitter* emitter = m_game.GetTestEmitter();
    ASSERT_EQ(emitter->m_effects.size(), 1u);
    m_game.GetGameClock()->m_timeScale = 20.0f;

    for (int frame = 0; frame < 100 && !emitter->m_effects.empty(); ++frame) {
        m_game.RunFrame();
    }

    EXPECT_TRUE(emitter->m_effects.empty());
    EXPECT_TRUE(m_game.BuildTestEmitterLines().empty());
}

TEST_F(GameModuleTestEffect, CommaAndFullStopTurnTheEmitterAndShowServerStatsDrawsItsDirection)
{
    m_game.RunFrame();
    Emitter* emitter = m_game.GetTestEmitter();
    ASSERT_NE(emitter, nullptr);
    MovePointerTo(320, 240);
    VornInputInterface* input = VornInputInterface::GetCurrentInstance();

    input->ProcessInputEvent(INPUT_EVENT_KEYDOWN, KEY_FULL_STOP, 0);
    m_game.RunFrame();
    m_game.RunFrame();
    const float turned = emitter->m_orientation;
    EXPECT_GT(turned, 0.0f);
    input->ProcessInputEvent(INPUT_EVENT_KEYUP, KEY_FULL_STOP, 0);
    input->ProcessInputEvent(INPUT_EVENT_KEYDOWN, KEY_COMMA, 0);
    m_game.RunFrame();
    EXPECT_LT(emitter->m_orientation, turned);
    input->ProcessInputEvent(INPUT_EVENT_KEYUP, KEY_COMMA, 0);

    emitter->m_orientation = 0.0f;
    DrawFrameAndReadIt();
    EXPECT_FALSE(IsBright(PixelAt(319, 240)));
    VornCore::GetInstance()->GetProperties().Set("ShowServerStats", true);
    DrawFrameAndReadIt();
    // The marker runs from 10 units behind the emitter, black, to the emitter, white.
    EXPECT_TRUE(IsBright(PixelAt(319, 240)));
    EXPECT_FALSE(IsBright(PixelAt(322, 240)));
}

// A comma or full stop typed into the open command line is part of a console line, not a turn.
TEST_F(GameModuleTestEffect, KeysTypedIntoTheCommandLineDoNotTurnTheEmitter)
{
    m_game.RunFrame();
    Emitter* emitter = m_game.GetTestEmitter();
    ASSERT_NE(emitter, nullptr);
    VornInputInterface* input = VornInputInterface::GetCurrentInstance();
    const float before = emitter->m_orientation;
    m_console.SetCommandLineMode(true, false);

    input->ProcessInputEvent(INPUT_EVENT_KEYDOWN, KEY_FULL_STOP, 0);
    m_game.RunFrame();
    m_game.RunFrame();
    EXPECT_EQ(emitter->m_orientation, before);

    m_console.SetCommandLineMode(false, false);
    m_game.RunFrame();
    m_game.RunFrame();
    EXPECT_GT(emitter->m_orientation, before);
    input->ProcessInputEvent(INPUT_EVENT_KEYUP, KEY_FULL_STOP, 0);
}

TEST_F(GameModuleTestEffect, SetTestEffectNamesTheEffectAndWithoutANameHomeOnlyComplains)
{
    m_game.RunFrame();
    EXPECT_EQ(m_game.GetTestEffectName(), "Test");
    NamedProperties fountain;
    fountain.Set("argList", std::vector<std::string>{"Fountain"});
    VornEventSystem::GetInstance().FireEvent("SetTestEffect", fountain);
    ASSERT_TRUE(PressKey(KEY_HOME));
    ASSERT_EQ(m_game.GetTestEmitter()->m_effects.size(), 1u);
    EXPECT_EQ(m_game.GetTestEmitter()->m_effects[0]->GetDefinitionName(), "global:Fountain");

    NamedProperties none;
    none.Set("argList", std::vector<std::string>{});
    VornEventSystem::GetInstance().FireEvent("SetTestEffect", none);
    EXPECT_EQ(m_game.GetTestEffectName(), "");
    m_console.Clear();
    EXPECT_TRUE(PressKey(KEY_HOME));
    EXPECT_EQ(m_game.GetTestEmitter()->m_effects.size(), 1u);
    EXPECT_TRUE(
        m_console.Contains("ERROR: Must set a test effect name first using the SetTestEffect console command!\n"));
}

// Shut down, and a new game module started in the same process: every module is new, the shipped effects
// are read again and their sounds registered with the new sound module, under the identifiers of the first
// run (records go with the sound module that held them, so the second run counts as the first did).
TEST_F(GameModuleTestEffect, ASecondStartUpReadsTheEffectsAndTheirSoundsAnew)
{
    int previousSoundId = -1;
    auto expectTheTestEffectSounds = [&](VornGameModule& game) {
        EffectDefinition* test = EffectDefinition::FindResource("Test");
        ASSERT_NE(test, nullptr);
        ASSERT_EQ(test->m_components[0]->m_commands.size(), 1u);
        auto* play = dynamic_cast<EffectPlayAudioCommandDefinition*>(test->m_components[0]->m_commands[0].get());
        ASSERT_NE(play, nullptr);
        auto* sound = dynamic_cast<VornSoundBasic_SDL*>(VornSoundInterface::GetCurrentInstance());
        ASSERT_NE(sound, nullptr);
        EXPECT_GT(sound->GetSampleLength(play->GetSoundId()), 0);
        if (previousSoundId != -1) {
            EXPECT_EQ(play->GetSoundId(), previousSoundId);
        }
        previousSoundId = play->GetSoundId();

        game.RunFrame();
        ASSERT_TRUE(game.HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_HOME));
        game.RunFrame();
        game.RunFrame();
        EXPECT_EQ(game.GetTestEmitter()->m_effects.size(), 1u);
        EXPECT_FALSE(m_console.Contains("non-existent sound")) << m_console.GetAllText();
    };
    {
        SCOPED_TRACE("first start-up");
        expectTheTestEffectSounds(m_game);
    }
    m_game.Shutdown();
    m_isStarted = false;
    m_console.Clear();

    VornGameModule second;
    second.Startup();
    {
        SCOPED_TRACE("second start-up");
        expectTheTestEffectSounds(second);
    }
    second.Shutdown();
}

// The same module shut down with a game loaded and effects playing everywhere, then started again: the game
// and every emitter go with the first run; the second run draws its overlay with its own font, runs its game
// clock under its own application clock, answers each console command once and paces its first frame from
// its own clock, not from the first run's last frame. (The recording console runs no lines: the test opens
// the map and fires the command's event itself.)
TEST_F(GameModuleTestEffect, StartsAgainAfterAShutDownWithNothingLeftOfTheFirstRun)
{
    std::filesystem::copy(m_shippedData / "Demo", m_folder.GetPath("data/Demo"),
                          std::filesystem::copy_options::recursive);
    // The demo's maps use the shared tile materials too.
    for (const char* file : {"Global/TileMaterials.xml", "Global/EntityTypes.xml"}) {
        std::filesystem::copy(m_shippedData / file, m_folder.GetPath(std::string("data/") + file));
    }
    m_game.LoadGame("Demo");
    QuillonGame* game = m_game.GetLoadedGame();
    ASSERT_NE(game, nullptr) << m_console.GetAllText();
    game->OpenMap("Level1");
    game->ExecuteCommands({{"Test", "playeffect"}, {"Test", "playeffectonme"}},
                          game->GetCurrentMap()->GetEntities()[0].get(), nullptr);
    DrawFrameAndReadIt();
    ASSERT_TRUE(PressKey(KEY_HOME));
    PlatformSleepMilliseconds(1500);
    m_game.RunFrame();
    const double firstRunLastFrame = VornCore::GetCurrentTimeSystem()->GetSecondsSinceStart();

    m_game.Shutdown();

    EXPECT_EQ(m_game.GetLoadedGame(), nullptr);
    EXPECT_EQ(m_game.GetGameClock(), nullptr);
    EXPECT_TRUE(Emitter::s_emitters.empty());

    m_game.Startup();
    const double secondRunStart = VornCore::GetCurrentTimeSystem()->GetSecondsSinceStart();
    m_game.RunFrame();
    const double secondRunFirstFrame = VornCore::GetCurrentTimeSystem()->GetSecondsSinceStart();
    DrawFrameAndReadIt();
    m_console.Clear();
    NamedProperties noArguments;
    VornEventSystem::GetInstance().FireEvent("Map", noArguments);

    EXPECT_EQ(m_game.GetGameClock()->GetParent(), &VornCore::GetCurrentTimeSystem()->GetApplicationClock());
    const std::string text = m_console.GetAllText();
    const std::string mapError = "ERROR: cannot use 'Map' command when no game is loaded!";
    const size_t first = text.find(mapError);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find(mapError, first + 1), std::string::npos) << text;
    if (secondRunStart < firstRunLastFrame) {
        EXPECT_LT(secondRunFirstFrame, firstRunLastFrame);
    }
}
