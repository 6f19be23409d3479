// The developer overlays' text on the window: the tracked-events overlay, the profiling full view, the
// frame-rate overlay and the sound-tracking overlay, each drawn with a solid font (every byte a block half a
// height wide, TextOnWindowFixture.h) registered under the name the overlay asks for, so each line shows as a
// band of its colour where its position and alignments put it.
#include "Core/Events/VornEventSystem.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/VornCore.h"
#include "Sound/VornSoundBasic_SDL.h"

#include "TextOnWindowFixture.h"

#include "support/ManualTimeSystem.h"

namespace {

class EventTracking
{
public:
    explicit EventTracking(const std::string& substring)
    {
        VornEventSystem::GetInstance().SetEventTrackingSubstring(substring);
    }
    ~EventTracking() { VornEventSystem::GetInstance().SetEventTrackingSubstring(""); }
    EventTracking(const EventTracking&) = delete;
    EventTracking& operator=(const EventTracking&) = delete;
};

const Rgba LIGHT_BLUE{128, 128, 255};

} // namespace

// The virtual screen (1024 x 640) over the 640 x 480 window: 0.625 pixels per unit across, 0.75 down. Lines
// start at their x and are centred on their y, 18 units high and 9 units a character.
TEST_F(TextOnWindow, TrackedEventsOverlayWritesItsHeadingAndEvents)
{
    AddSolidFont("MainFont");
    EventTracking tracking("all");
    VornEventSystem& events = VornEventSystem::GetInstance();
    events.FireEventWithCopy("OverlayTextEvent", NamedProperties());
    RecentlyFiredEventsOverlay overlay = events.BuildRecentlyFiredEventsOverlay();
    ASSERT_EQ(overlay.lines.size(), 2u);
    events.RenderRecentlyFiredEvents();
    ReadPixels();

    // The heading "Events recently fired:" at (13, 29): units 13..211 across, 20..38 down.
    ExpectPixel(60, 16, LIGHT_BLUE, "heading's top");
    ExpectPixel(60, 22, LIGHT_BLUE, "heading");
    ExpectPixel(static_cast<int>(213 * 0.625f), 22, Rgba(1, 3, 4), "after the heading");
    // The event's line at (15, 48), 39..57 down, white in the frame it was fired.
    const float lineEnd = 15.0f + 9.0f * static_cast<float>(overlay.lines[1].text.size());
    ExpectPixel(30, 30, Rgba::WHITE, "event line's top");
    ExpectPixel(30, 36, Rgba::WHITE, "event line");
    ExpectPixel(30, 44, Rgba(1, 3, 4), "below the event line");
    ExpectPixel(static_cast<int>((lineEnd - 2.0f) * 0.625f), 36, Rgba::WHITE, "event line's end");
    ExpectPixel(static_cast<int>((lineEnd + 4.0f) * 0.625f), 36, Rgba(1, 3, 4), "after the event line");
}

// One profile of budget 5 ms that took 4 ms in a frame of 100 ms. Lines start at x 0, centred on y 110
// (header), 120 (profile), 140 (counter header), 10 high and 5 a character, on a background to y 150.
TEST_F(TextOnWindow, ProfilingFullViewWritesItsLinesInTheirColours)
{
    AddSolidFont("MainFont");
    ManualTimeSystem time;
    VornProfilingSystem profiling;
    profiling.SetTimeSystem(&time);
    profiling.Startup();
    int profile = profiling.GetProfileIndex(Rgba::CYAN, "Test.FullView", 5);
    profiling.StartProfiling("all", VornProfilingSystem::UNTIL_STOPPED, false);
    NamedProperties noArguments;
    VornEventSystem::GetInstance().FireEvent("Core.ShowProfiling", noArguments);
    profiling.BeginFrame();
    profiling.StartProfileSample(profile);
    time.m_milliseconds = 4;
    profiling.EndProfileSample(profile);
    time.m_milliseconds = 100;
    profiling.EndFrame();
    ReadPixels();

    const Rgba background{2, 3, 5}; // black at 215 over the window's background
    ExpectPixel(20, 110, Rgba::WHITE, "timing header");
    ExpectPixel(20, 120, Rgba::YELLOW, "profile at 80% of its budget");
    ExpectPixel(20, 130, background, "gap before the counter header");
    ExpectPixel(20, 140, Rgba::WHITE, "counter header");
    ExpectPixel(20, 147, background, "below the last line");
    ExpectPixel(20, 152, BACKGROUND, "below the view");
}

// The lines end 21 pixels left of the viewport's right edge and hang below its top, each on a black shadow
// one pixel right and down. The viewport is letterboxed to the virtual screen's shape at the window's bottom.
TEST_F(TextOnWindow, FrameRateOverlayWritesTheRateAndTheTextureMemory)
{
    AddSolidFont("MainFont");
    VornCore core(std::make_unique<ManualTimeSystem>());
    core.GetProperties().Set("ShowFPS", true);
    m_renderer.RenderFPSOverlay();
    ReadPixels();

    IntVector2 viewport = GetTestApplication().GetViewportSize();
    const int top = WINDOW_SIZE.y - viewport.y;
    const int end = viewport.x - 21;
    // "FPS: 33" (a frame time of 0.03 s, green above 29 frames per second), then "Tex MBs: 0" (green).
    ExpectPixel(end - 60, top + 9, Rgba::GREEN, "frame rate");
    ExpectPixel(end - 1, top + 9, Rgba::GREEN, "frame rate's last column");
    ExpectPixel(end, top + 9, Rgba::BLACK, "frame rate's shadow");
    ExpectPixel(end - 66, top + 9, BACKGROUND, "left of the frame rate");
    ExpectPixel(end - 85, top + 27, Rgba::GREEN, "texture memory");
    ExpectPixel(end - 95, top + 27, BACKGROUND, "left of the texture memory");
}

// In the window's pixels: the box from (w - 560, 20), the heading at (w - 558, 30) and the lines 10 apart
// below it, each text's top-left corner at its position, 11 high and 5.5 a character.
TEST_F(TextOnWindow, SoundTrackingOverlayWritesEachPlayedSound)
{
    AddSolidFont("Tahoma");
    ManualTimeSystem time;
    time.Startup();
    VornSoundBasic_SDL sound(AUDIO_OUTPUT_NONE);
    sound.SetTimeSystem(&time);
    sound.Startup();
    ASSERT_TRUE(sound.IsActive());
    NamedProperties noArguments;
    VornEventSystem::GetInstance().FireEvent("ToggleSoundTracking", noArguments);
    sound.PlaySample(42, 1, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f); // unregistered: listed as not loaded
    sound.RenderDebug();
    ReadPixels();
    sound.Shutdown();

    const int left = WINDOW_SIZE.x - 558;
    ExpectPixel(left + 20, 35, Rgba::MAGENTA, "heading");
    ExpectPixel(left + 20, 46, Rgba::WHITE, "line played this frame");
    ExpectPixel(left, 25, Rgba(4, 8, 12), "the box's left edge above the heading"); // black at 150 there
    ExpectPixel(left + 20, 55, BACKGROUND, "below the lines");
}
