// Starting, shutting down and destroying the input module: one started module at a time, and a module
// destroyed while started is reported and still gives the pointer back.
#include "Application/VornGameModule.h"
#include "Input/VornInputBasic_SDL.h"
#include "Platform/PlatformCursor.h"
#include "support/ConsoleCapture.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

// Each call prints a starting and a finished line; the capture is cleared in between, so each
// call's output is compared on its own.
TEST(InputModuleLifecycle, StartupAndShutdownSayWhatTheyDo)
{
    ConsoleCapture console;
    VornInputBasic_SDL input(VornGameModule::GetInputEventConsumers());
    input.Startup();
    EXPECT_EQ(console.GetAllText(), "::: Initialization : VornInputBasic_SDL (starting)\n"
                                    "::: Initialization : VornInputBasic_SDL (finished)\n");
    console.Clear();
    input.Shutdown();
    EXPECT_EQ(console.GetAllText(),
              "::: Shutdown : VornInputBasic_SDL (starting)\n::: Shutdown : VornInputBasic_SDL (finished)\n");
}

// While one module is started, Startup on any module, the started one included, fails with the
// same caption and message; once the first shuts down, the second may start.
TEST(InputModuleLifecycle, OnlyOneModuleRunsAtATime)
{
    VornInputBasic_SDL first(VornGameModule::GetInputEventConsumers());
    VornInputBasic_SDL second(VornGameModule::GetInputEventConsumers());
    first.Startup();
    for (VornInputBasic_SDL* module : {&first, &second}) {
        VornException failure = CatchVornFailure([&] { module->Startup(); });
        EXPECT_EQ(failure.m_caption, "VornInputBasic_SDL");
        EXPECT_EQ(failure.m_message, "VornInputBasic_SDL was initialized twice.");
    }
    first.Shutdown();
    second.Startup();
    second.Shutdown();
}

// A module destroyed while started and with the mouse captured must report it and let the pointer
// go, so the cursor is visible again; the cursor check runs only when DISPLAY is set, and next
// starting cleanly afterwards shows the destroyed module no longer counts as started.
TEST(InputModuleLifecycle, AModuleDestroyedWhileStartedIsReportedAndLetsThePointerGo)
{
    ConsoleCapture console;
    // Keeps the video system up, so the cursor can still be asked about afterwards.
    VornInputBasic_SDL next(VornGameModule::GetInputEventConsumers());
    auto input = std::make_unique<VornInputBasic_SDL>(VornGameModule::GetInputEventConsumers());
    input->Startup();
    input->SetMouseCaptured(true);
    input.reset();

    EXPECT_TRUE(console.Contains("SYSTEM MESSAGE:  VorninputBasic\n")) << console.GetAllText();
    EXPECT_TRUE(console.Contains("VornInputBasic_SDL was destroyed while still started")) << console.GetAllText();
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
        EXPECT_TRUE(PlatformIsCursorVisible());
    }
    next.Startup();
    next.Shutdown();
}
