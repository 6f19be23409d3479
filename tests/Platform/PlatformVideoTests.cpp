#include "Platform/PlatformVideo.h"

#include "support/EnvironmentVariableForTest.h"

#include <gtest/gtest.h>

#include <string>

// A display that names no running server: video start keeps asking it again for a while, then settles for
// the answer that there is no window system, and says which display it tried.
TEST(PlatformVideo, ADisplayWithNoServerBehindItIsReportedAsNoDisplay)
{
    EnvironmentVariableForTest display("DISPLAY", ":4711");
    EnvironmentVariableForTest wayland("WAYLAND_DISPLAY", nullptr);
    EnvironmentVariableForTest driver("SDL_VIDEODRIVER", nullptr);
    std::string reason;
    EXPECT_FALSE(PlatformHasDisplay(reason));
    EXPECT_FALSE(reason.empty());
}
