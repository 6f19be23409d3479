// The UI module in the started game module: the window-stack overlay is set to write from the left, and an
// F5 key-down that the input module routes through the console and the core reaches the UI's chord.
#include "Application/VornGameModule.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornInputInterface.h"
#include "UI/VornUIBasic/VornUIBasic.h"

#include "support/CommandLineForTest.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(GameModuleUI, TheOverlayWritesFromTheLeftAndF5ReachesTheUIThroughTheInputModule)
{
    TemporaryFolder folder;
    std::filesystem::create_directories(folder.GetPath("data/Global/Shaders"));
    std::filesystem::copy(QUILLON_SHADER_FOLDER, folder.GetPath("data/Global/Shaders"),
                          std::filesystem::copy_options::recursive);
    WorkingFolderChange workingFolder(folder.GetPath());
    CommandLineForTest commandLine("-windowed 640 -userBaseDir " + folder.GetPath("user"));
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
