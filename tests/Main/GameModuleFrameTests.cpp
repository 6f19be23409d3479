// The game module run in this process on a data folder of its own, under the test display: the UI module
// runs in its frames, and the developer key F8 shows the UI's frame steps and widget updates among the
// profiled labels.
#include "Application/VornGameModule.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornInputInterface.h"
#include "Core/Profiling/ProfilingViews.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "UI/VornUIBasic/Containers/WindowWidget.h"
#include "UI/VornUIBasic/Layouts/VornUIBasicLayout.h"
#include "UI/VornUIBasic/Skins/VornUIBasicSkin.h"
#include "UI/VornUIBasic/Styles/VornUIBasicStyle.h"
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"
#include "UI/VornUIBasic/VornUIBasic.h"

#include "support/CommandLineForTest.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

constexpr int KEY_F8 = 119;
constexpr int FRAMES = 3;

bool ShowsLabel(const ProfilingFullView& view, const std::string& label)
{
    for (const OverlayTextLine& line : view.lines) {
        if (line.text.find(label) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A data folder holding only the shaders, the working folder while the test runs.
class GameModuleFrame : public ::testing::Test
{
protected:
    GameModuleFrame()
    {
        std::filesystem::create_directories(m_folder.GetPath("data/Global/Shaders"));
        std::filesystem::copy(QUILLON_SHADER_FOLDER, m_folder.GetPath("data/Global/Shaders"),
                              std::filesystem::copy_options::recursive);
    }

    TemporaryFolder m_folder;
    WorkingFolderChange m_workingFolder{m_folder.GetPath()};
    CommandLineForTest m_commandLine{"-windowed 640 -userBaseDir " + m_folder.GetPath("user")};
};

} // namespace

TEST_F(GameModuleFrame, F8ShowsTheUIModulesFrameStepsAndWidgetUpdatesAmongTheProfiledLabels)
{
    VornGameModule game;
    game.Startup();
    ASSERT_NE(VornUIBasic::GetRootWindow(), nullptr);

    // Profiling takes the labels that exist when it starts: the frames made them, as in a running program.
    game.RunFrame();
    EXPECT_TRUE(game.HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_F8));
    for (int frame = 1; frame < FRAMES; ++frame) {
        game.RunFrame();
    }

    const VornProfilingSystem& profiling = VornProfilingSystem::GetInstance();
    const ProfilingFullView view =
        BuildProfilingFullView(profiling.GetProfiles(), profiling.GetCounters(), profiling.GetLastFrameDuration());
    EXPECT_TRUE(profiling.IsShowingProfiling());
    // The view writes a label's parts apart: "UI.Widget.Update" shows as "UI Widget Update".
    for (const char* label : {"UI BeginFrame", "UI EndFrame", "UI Widget Update"}) {
        EXPECT_TRUE(ShowsLabel(view, label)) << label;
    }
    EXPECT_EQ(VornUIBasic::GetRootWindow()->GetUpdateTiming().lastUpdateFrame, FRAMES)
        << "the root window is updated each frame";
    EXPECT_EQ(VornUIBasic::GetInstance()->GetActiveSkin(), nullptr) << "no skin without Global/UI";
    game.Shutdown();
    EXPECT_EQ(VornUIBasic::GetInstance(), nullptr);
}

// The window-stack overlay is set to write from the left, and an F5 key-down that the input module routes
// through the console and the core reaches the UI's chord.
TEST_F(GameModuleFrame, TheOverlayWritesFromTheLeftAndF5ReachesTheUIThroughTheInputModule)
{
    VornGameModule game;
    game.Startup();
    VornUIBasic* ui = VornUIBasic::GetInstance();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->GetStackOverlayHorizontalAlignment(), HALIGN_LEFT);

    game.RunFrame();
    EXPECT_TRUE(VornInputInterface::GetCurrentInstance()->ProcessInputEvent(INPUT_EVENT_KEYDOWN, KEY_F5, 0));
    EXPECT_EQ(ui->GetStackOverlayMode(), 1);
    game.Shutdown();
}

// The shipped skins are loaded at start-up and the one named Default is made active: its theme gives the
// widget classes their styles and its layout the demo window's definition.
TEST_F(GameModuleFrame, StartUpActivatesTheShippedDefaultSkin)
{
    std::filesystem::copy(std::filesystem::path(QUILLON_DATA_FOLDER) / "Global/UI", m_folder.GetPath("data/Global/UI"),
                          std::filesystem::copy_options::recursive);
    VornGameModule game;
    game.Startup();

    VornUIBasicSkin* skin = VornUIBasic::GetInstance()->GetActiveSkin();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->GetName(), "Default");
    EXPECT_NE(FindWidgetDefinitionInActiveLayouts("DemoWindow", VornExpression()), nullptr);
    ASSERT_NE(FindStyleByName("ButtonWidget"), nullptr);
    EXPECT_FALSE(FindStyleByName("ButtonWidget")->GetResolvedDefaultLines().GetLines().empty());
    game.Shutdown();
}
