/*
 * Tests how the event system records fired events whose names match the tracking text, and the
 * overlay it builds from that record. FrameCounter is a time system whose clocks read zero, so the
 * age of a record depends only on how many BeginFrame calls have been made. The fixture attaches
 * that clock in SetUp. Track sets the tracking text while swallowing its console reply, and
 * GetLineTexts collects the overlay's line texts in order.
 */
#include "Core/Events/VornEventSystem.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Time/VornTimeSystem.h"

#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

class FrameCounter : public VornTimeSystem
{
public:
    // Both clocks are fixed at zero, so only the frame calls below can change what the system
    // reads.
    double GetSecondsSinceStart() override { return 0.0; }
    int GetMillisecondsSinceStart() override { return 0; }
    void AdvanceFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // Each call is one frame; the tests count event ages in these calls.
            BeginFrame();
        }
    }
};

class Handler : public EventRecipient
{
public:
    void OnEvent(NamedProperties&) {}
};

class EventTracking : public testing::Test
{
protected:
    void SetUp() override { m_events.SetTimeSystem(&m_frames); }

    void Track(const std::string& substring)
    {
        // A local capture keeps the command's reply off the console and is released when Track
        // returns.
        ConsoleCapture quiet;
        m_events.SetEventTrackingSubstring(substring);
    }
    void Fire(const std::string& eventName) { m_events.FireEvent(eventName, EmptyNamedProperties); }

    std::vector<std::string> GetLineTexts() const
    {
        std::vector<std::string> texts;
        for (const OverlayTextLine& line : m_events.BuildRecentlyFiredEventsOverlay().lines) {
            texts.push_back(line.text);
        }
        return texts;
    }

    Handler m_handler;
    FrameCounter m_frames;
    VornEventSystem m_events;
};

void ExpectOpaqueColor(const Rgba& color, int r, int g, int b, const std::string& what)
{
    EXPECT_EQ(color.r, r) << what;
    EXPECT_EQ(color.g, g) << what;
    EXPECT_EQ(color.b, b) << what;
    EXPECT_EQ(color.a, 255) << what;
}

} // namespace

TEST_F(EventTracking, RecordsOnlyEventsWhoseLowerCasedNamesContainTheText)
{
    m_events.RegisterEvent("LoadGame", &m_handler, &Handler::OnEvent);
    Track("load");
    // LoadGame and LOADGAME share one record, counted twice and listed under the first spelling.
    // Reload.Map matches because "load" appears in its lowered name, and SaveGame is not recorded.
    Fire("LoadGame");
    Fire("LOADGAME");
    Fire("Reload.Map");
    Fire("SaveGame");
    EXPECT_EQ(GetLineTexts(), (std::vector<std::string>{"Events recently fired:", "   2 x LoadGame <-- FIRED JUST NOW",
                                                        "   1 x Reload.Map <-- FIRED THIS FRAME"}));
}

TEST_F(EventTracking, NothingIsRecordedWhileTrackingIsOffAndANewTextForgets)
{
    // Tracking is still off, so this firing is never recorded, and the overlay shows only its
    // heading.
    Fire("LoadGame");
    Track("all");
    EXPECT_EQ(GetLineTexts().size(), 1u);
    Fire("LoadGame");
    Fire("Anything");
    EXPECT_EQ(GetLineTexts().size(), 3u);
    // A new tracking text clears the records, leaving only the heading.
    Track("*");
    EXPECT_EQ(GetLineTexts().size(), 1u);
    Fire("Anything");
    Track("");
    Fire("Anything");
    EXPECT_FALSE(m_events.IsEventTrackingEnabled());
    // Once tracking is off, neither the earlier record nor the new firing appears.
    EXPECT_EQ(GetLineTexts().size(), 1u);
}

TEST_F(EventTracking, OverlayListsHandledEventsFirstEachGroupAlphabetically)
{
    m_events.RegisterEvent("beta", &m_handler, &Handler::OnEvent);
    m_events.RegisterEvent("gamma", &m_handler, &Handler::OnEvent);
    Track("all");
    m_frames.AdvanceFrames(10);
    Fire("beta");
    Fire("beta");
    Fire("Alpha"); // nobody handles it
    m_frames.AdvanceFrames(200);
    Fire("gamma");

    RecentlyFiredEventsOverlay overlay = m_events.BuildRecentlyFiredEventsOverlay();
    // The box spans from (10,10) to 510 across. Its bottom lies one 19-unit step below the last
    // line's y: 10 + 19 * 4 = 86, and 86 + 19 = 105.
    EXPECT_EQ(overlay.boxMinX, 10.0f);
    EXPECT_EQ(overlay.boxMinY, 10.0f);
    EXPECT_EQ(overlay.boxMaxX, 510.0f);
    EXPECT_EQ(overlay.boxMaxY, 10.0f + 19.0f * 5.0f);
    EXPECT_EQ(overlay.boxColor.a, 220);
    // The box is black with an alpha of 220.
    EXPECT_EQ(overlay.boxColor.r + overlay.boxColor.g + overlay.boxColor.b, 0);

    // Handled events come first in alphabetical order (beta, then gamma), and only then the
    // unhandled Alpha, even though Alpha sorts first overall.
    ASSERT_EQ(overlay.lines.size(), 4u);
    EXPECT_EQ(overlay.lines[0].text, "Events recently fired:");
    // The heading is drawn at x 13, while the entries are indented to x 15.
    EXPECT_EQ(overlay.lines[0].position.x, 13.0f);
    EXPECT_EQ(overlay.lines[0].position.y, 29.0f);
    ExpectOpaqueColor(overlay.lines[0].color, 128, 128, 255, "heading");

    // t = 200 / 800: red f(f(1 - 4t(1 - t))) = f(0.4375) = 0.68359375, green 0.9375, blue 0.75^5, each * 255.99.
    EXPECT_EQ(overlay.lines[1].text, "   2 x beta ");
    ExpectOpaqueColor(overlay.lines[1].color, 174, 239, 60, "beta, 200 frames old");
    EXPECT_EQ(overlay.lines[2].text, "   1 x gamma <-- FIRED JUST NOW");
    ExpectOpaqueColor(overlay.lines[2].color, 255, 255, 255, "gamma, fired this frame");
    // Lines for older records end with a single space where the "FIRED" note would go.
    EXPECT_EQ(overlay.lines[3].text, "   1 x Alpha ");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(overlay.lines[i].position.x, 15.0f);
        EXPECT_EQ(overlay.lines[i].position.y, 10.0f + 19.0f * (i + 1));
    }
}

TEST_F(EventTracking, LinesFadeFromWhiteThroughGreenToRedOverEightHundredFrames)
{
    struct Case
    {
        int age;
        int r, g, b;
    };
    const Case cases[] = {
        {0, 255, 255, 255}, {200, 174, 239, 60}, // t = 0.25
        {400, 0, 191, 7},                        // t = 0.5: red f(f(0)) = 0, green 0.75, blue 1/32
        {800, 255, 0, 0},                        // t = 1
        {5000, 255, 0, 0},                       // t stays at 1
    };
    Track("all");
    Fire("Fading");
    int age = 0;
    for (const Case& c : cases) {
        // Only the frames beyond the previous case are advanced, so the single record ages step by
        // step up to each listed age.
        m_frames.AdvanceFrames(c.age - age);
        age = c.age;
        RecentlyFiredEventsOverlay overlay = m_events.BuildRecentlyFiredEventsOverlay();
        ASSERT_EQ(overlay.lines.size(), 2u);
        ExpectOpaqueColor(overlay.lines[1].color, c.r, c.g, c.b, "age " + std::to_string(c.age));
    }
}

TEST_F(EventTracking, RecordKeepsTheLatestHandlerCountAndFrame)
{
    Track("ping");
    {
        Handler shortLived;
        // The single registration lasts only for the first firing, and it is removed before the
        // handler goes away.
        m_events.RegisterEvent("Ping", &shortLived, &Handler::OnEvent);
        Fire("Ping");
        m_events.UnregisterEvent("Ping", &shortLived);
    }
    m_frames.AdvanceFrames(400);
    Fire("Ping"); // nobody handles it now
    // Both firings count toward the one record. Its "FIRED THIS FRAME" note follows the second
    // firing, which had no handler and happened 400 frames after the first.
    EXPECT_EQ(GetLineTexts(), (std::vector<std::string>{"Events recently fired:", "   2 x Ping <-- FIRED THIS FRAME"}));
}

TEST_F(EventTracking, WithoutATimeSystemEverythingIsFrameZero)
{
    // No time system is attached to this instance, so every record counts as made in the current
    // frame.
    VornEventSystem events;
    {
        ConsoleCapture quiet;
        events.SetEventTrackingSubstring("all");
    }
    events.FireEvent("Early", EmptyNamedProperties);
    RecentlyFiredEventsOverlay overlay = events.BuildRecentlyFiredEventsOverlay();
    ASSERT_EQ(overlay.lines.size(), 2u);
    EXPECT_EQ(overlay.lines[1].text, "   1 x Early <-- FIRED THIS FRAME");
}
