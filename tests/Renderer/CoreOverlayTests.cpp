// The core's on-screen overlays drawn through the OpenGL renderer: the box of the tracked-events overlay and
// the profiling bar view. Their text comes with fonts.
#include "Core/Events/VornEventSystem.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/Time/VornTimeSystem.h"
#include "RendererTestSupport.h"
#include "support/ManualTimeSystem.h"

namespace {

// Gives event tracking back its state when the test ends.
class EventTrackingScope
{
public:
    explicit EventTrackingScope(const std::string& substring)
    {
        VornEventSystem::GetInstance().SetEventTrackingSubstring(substring);
    }
    ~EventTrackingScope() { VornEventSystem::GetInstance().SetEventTrackingSubstring(""); }
    EventTrackingScope(const EventTrackingScope&) = delete;
    EventTrackingScope& operator=(const EventTrackingScope&) = delete;
};

} // namespace

// The box is in virtual units (1024 x 640) projected over the whole 640 x 480 viewport: 0.625 pixels per unit
// across and 0.75 down. Black at alpha 220 over the background leaves 35/255 of it.
TEST_F(RendererOnWindow, TrackedEventsOverlayDrawsItsBoxOverTheVirtualScreen)
{
    VornEventSystem& events = VornEventSystem::GetInstance();
    events.RenderRecentlyFiredEvents(); // tracking is off: nothing
    ReadPixels();
    EXPECT_TRUE(IsColorNear(PixelAt(100, 20), BACKGROUND, 0));

    EventTrackingScope tracking("all");
    events.FireEventWithCopy("OverlayTestEvent", NamedProperties());
    events.RenderRecentlyFiredEvents();
    RecentlyFiredEventsOverlay overlay = events.BuildRecentlyFiredEventsOverlay();
    ASSERT_EQ(overlay.boxMinX, 10.0f);
    ASSERT_EQ(overlay.boxMaxX, 510.0f);
    int boxRight = static_cast<int>(overlay.boxMaxX * 0.625f);
    int boxBottom = static_cast<int>(overlay.boxMaxY * 0.75f);
    ReadPixels();
    const Rgba shadowed{1, 3, 4};
    EXPECT_TRUE(IsColorNear(PixelAt(100, 20), shadowed, 1));
    EXPECT_TRUE(IsColorNear(PixelAt(boxRight - 3, boxBottom - 3), shadowed, 1));
    EXPECT_TRUE(IsColorNear(PixelAt(boxRight + 3, 20), BACKGROUND, 0));
    EXPECT_TRUE(IsColorNear(PixelAt(100, boxBottom + 3), BACKGROUND, 0));
}

// One profile of budget 5 ms averaging 4 ms: a bar 12 units long on the black background from y 100 to 130,
// outlined in yellow since it is past three quarters of its budget.
TEST_F(RendererOnWindow, ProfilingBarViewDrawsItsBackgroundAndBars)
{
    const Rgba cyan{0, 255, 255};
    ManualTimeSystem time;
    VornProfilingSystem profiling;
    profiling.SetTimeSystem(&time);
    profiling.Startup();
    int profile = profiling.GetProfileIndex(cyan, "Test.Bar", 5);
    profiling.StartProfiling("all", VornProfilingSystem::UNTIL_STOPPED, false);
    NamedProperties noArguments;
    VornEventSystem::GetInstance().FireEvent("Core.ShowMiniProfiling", noArguments);
    profiling.BeginFrame();
    profiling.StartProfileSample(profile);
    time.m_milliseconds = 4;
    profiling.EndProfileSample(profile);
    time.m_milliseconds = 100; // a frame of 0.1 s takes the frame's total as the average
    profiling.EndFrame();
    ReadPixels();

    for (const PixelProbe& probe : std::vector<PixelProbe>{{6, 115, cyan},
                                                           {100, 105, Rgba::BLACK},
                                                           {100, 125, Rgba::BLACK},
                                                           {299, 129, Rgba::BLACK},
                                                           {300, 115, BACKGROUND},
                                                           {100, 130, BACKGROUND},
                                                           {100, 99, BACKGROUND}}) {
        EXPECT_TRUE(IsColorNear(PixelAt(probe.x, probe.y), probe.color, 0)) << probe.x << "," << probe.y;
    }
    // The outline runs along x = 12, on one of the two pixel columns beside it.
    bool isOutlined = IsColorNear(PixelAt(11, 115), Rgba::YELLOW, 0) || IsColorNear(PixelAt(12, 115), Rgba::YELLOW, 0);
    EXPECT_TRUE(isOutlined);
    profiling.Shutdown();
}
