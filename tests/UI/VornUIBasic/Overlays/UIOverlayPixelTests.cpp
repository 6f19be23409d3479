// The developer overlays drawn by the OpenGL renderer on the test window and read back. The module draws
// over the application's 1024 x 640 virtual screen, which the frame's projection stretches over the whole
// 640 x 480 window: 0.625 pixels a unit across, 0.75 down. "MainFont" is a font whose every byte is a solid
// block half a height wide, so a line of text at height 14 is a bar 7 units a byte long and 14 high,
// centred on the line's y, in the line's colour.
#include "Renderer/TextOnWindowFixture.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "support/ManualTimeSystem.h"

#include "Core/VornCore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <optional>

namespace {

constexpr Rgba OVERLAY_WHITE{255, 255, 255};
constexpr Rgba OVERLAY_GOLD{255, 180, 0};
constexpr Rgba OVERLAY_GREEN{0, 255, 0};
constexpr Rgba LIGHT_BLUE{128, 128, 255};
constexpr Rgba OVERLAY_RED{255, 0, 0};
// Black at alpha 200 over the background keeps 55/255 of it.
constexpr Rgba BOX{2, 4, 6};

class OverlayWidgetsOnWindow : public TextOnWindow
{
protected:
    void SetUp() override
    {
        TextOnWindow::SetUp();
        if (IsSkipped()) {
            return;
        }
        ASSERT_EQ(GetTestApplication().GetVirtualScreenSize(), IntVector2(1024, 640));
        AddSolidFont("MainFont");
        m_wereDeveloperFeaturesOn = VornCore::AreDeveloperFeaturesOn();
        VornCore::SetDeveloperFeaturesOn(true);
        m_ui = std::make_unique<VornUIBasic>();
        m_ui->Startup();
    }
    void TearDown() override
    {
        if (m_ui) {
            m_ui->Shutdown();
            m_ui.reset();
        }
        VornCore::SetDeveloperFeaturesOn(m_wereDeveloperFeaturesOn);
        TextOnWindow::TearDown();
    }

    void SetMode(int mode)
    {
        while (m_ui->GetStackOverlayMode() != mode) {
            VornEventSystem::GetInstance().FireEventWithCopy("ToggleUIStackOverlay", EmptyNamedProperties);
        }
    }

    void Frame(int pointerX, int pointerY)
    {
        m_pointer.pointer = IntVector2(pointerX, pointerY);
        m_renderer.Clear(BACKGROUND);
        m_ui->BeginFrame();
        m_ui->EndFrame();
        ReadPixels();
    }

    // A window over (100, 302)-(308, 402), pushed onto the root window's stack, that draws nothing of its
    // own; its edges fall on pixel centres.
    int AddTransparentWindow()
    {
        NamedProperties properties;
        properties.Set<UIWidgetType>("Type", UI_WIDGET_TYPE_WINDOW);
        properties.Set<std::string>("Name", "Panel");
        properties.Set<Vector2>("Size", Vector2(208.0f, 100.0f));
        properties.Set<Vector2>("Offset", Vector2(100.0f, 302.0f));
        properties.Set<bool>("Transparent", true);
        const int handle = m_ui->CreateComponent(properties);
        NamedProperties push;
        push.Set<int>("Handle", handle);
        push.Set<bool>("PushImmediately", true);
        VornEventSystem::GetInstance().FireEvent("WindowPushEvent", push);
        return handle;
    }

    // The pixel under the virtual-screen point.
    Rgba At(float x, float y) const { return PixelAt(static_cast<int>(x * 0.625f), static_cast<int>(y * 0.75f)); }

    void ExpectAt(float x, float y, const Rgba& color, const char* what) const
    {
        EXPECT_TRUE(IsColorNear(At(x, y), color, 2)) << what << " at (" << x << ", " << y << ")";
    }

    // Pixels of the colour within a pixel of the virtual-screen point's pixel.
    int CountNear(float x, float y, const Rgba& color) const
    {
        const int px = static_cast<int>(x * 0.625f);
        const int py = static_cast<int>(y * 0.75f);
        int count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                count += IsColorNear(PixelAt(px + dx, py + dy), color, 2) ? 1 : 0;
            }
        }
        return count;
    }

    ManualTimeSystem* m_time = new ManualTimeSystem;
    VornCore m_core{std::unique_ptr<VornTimeSystem>(m_time)};
    PointerInput m_pointer;
    std::unique_ptr<VornUIBasic> m_ui;
    bool m_wereDeveloperFeaturesOn = false;
};

} // namespace

// With only the root window under the pointer: the stack box is 138 high, the verbose box below it 56. The
// title bar (17 bytes) ends at 119 units from the box's left edge, the first counter line (32 bytes at
// height 12) at 192, the legend (74 bytes) runs past the box's far edge.
TEST_F(OverlayWidgetsOnWindow, TheBoxesKeepToTheHalfOfTheScreenThePointerIsNotIn)
{
    SetMode(2);
    const struct
    {
        int pointerX;
        float left; // the boxes' left edge
    } cases[] = {{100, 524.0f}, {511, 524.0f}, {512, 0.0f}, {900, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pointer x " << c.pointerX);
        Frame(c.pointerX, 300);
        const float left = c.left;
        const float otherHalf = left == 0.0f ? 700.0f : 300.0f;
        ExpectAt(left + 6.0f, 14.0f, OVERLAY_WHITE, "the title");
        ExpectAt(left + 115.0f, 14.0f, OVERLAY_WHITE, "the title's end");
        ExpectAt(left + 125.0f, 14.0f, BOX, "past the title");
        ExpectAt(left + 6.0f, 26.0f, OVERLAY_GOLD, "the first counter");
        ExpectAt(left + 188.0f, 26.0f, OVERLAY_GOLD, "the first counter's end");
        ExpectAt(left + 200.0f, 26.0f, BOX, "past the first counter");
        ExpectAt(left + 6.0f, 98.0f, OVERLAY_GOLD, "the last counter");
        ExpectAt(left + 476.0f, 130.0f, BOX, "the stack box's bottom");
        ExpectAt(left + 476.0f, 145.0f, BOX, "the verbose box's top");
        ExpectAt(left + 6.0f, 152.0f, OVERLAY_GOLD, "the verbose header");
        ExpectAt(left + 476.0f, 166.0f, OVERLAY_WHITE, "the legend");
        ExpectAt(left + 476.0f, 190.0f, BOX, "the verbose box's bottom");
        ExpectAt(left + 476.0f, 200.0f, BACKGROUND, "below the boxes");
        ExpectAt(otherHalf, 14.0f, BACKGROUND, "the other half");
        ExpectAt(otherHalf, 166.0f, BACKGROUND, "the other half");
    }
}

// The window's line sits between the title and the counters: green "Pushing On" (30 bytes) while the
// window waits to be pushed, light blue "On Stack" (28 bytes) once the frame's update has put it there.
TEST_F(OverlayWidgetsOnWindow, AWindowsLineTakesTheColourOfItsStackStatus)
{
    SetMode(2);
    NamedProperties properties;
    properties.Set<UIWidgetType>("Type", UI_WIDGET_TYPE_WINDOW);
    properties.Set<std::string>("Name", "Dialog");
    properties.Set<bool>("Transparent", true);
    const int handle = m_ui->CreateComponent(properties);
    NamedProperties push;
    push.Set<int>("Handle", handle);
    VornEventSystem::GetInstance().FireEvent("WindowPushEvent", push);
    // The handle is written with at least four digits; handles count on across the whole test process, and
    // every further digit lengthens the line by one byte of 7 units.
    const float extraDigitsWidth = 7.0f * static_cast<float>(std::max<int>(0, std::to_string(handle).size() - 4));
    m_ui->BeginFrame();
    m_renderer.SetOrtho(0.0f, 0.0f, 1024.0f, 640.0f);

    m_ui->RenderDeveloperOverlays();
    ReadPixels();
    ExpectAt(530.0f, 28.0f, OVERLAY_GREEN, "Pushing On");
    ExpectAt(730.0f + extraDigitsWidth, 28.0f, OVERLAY_GREEN, "the line's end");
    ExpectAt(740.0f + extraDigitsWidth, 28.0f, BOX, "past the line");
    ExpectAt(530.0f, 40.0f, OVERLAY_GOLD, "the first counter");
    ExpectAt(1000.0f, 148.0f, BOX, "the stack box, a line higher");

    Frame(100, 50);
    ExpectAt(530.0f, 28.0f, LIGHT_BLUE, "On Stack");
    ExpectAt(715.0f + extraDigitsWidth, 28.0f, LIGHT_BLUE, "the shorter line's end");
    ExpectAt(725.0f + extraDigitsWidth, 28.0f, BOX, "past the shorter line");
}

// Mode 1 outlines the window under the pointer in red; mode 2 does not. The verbose box, two widgets
// high, starts where the stack box of one window ends (152) and ends at 222.
TEST_F(OverlayWidgetsOnWindow, ModeOneOutlinesTheWidgetsUnderThePointer)
{
    AddTransparentWindow();
    for (int mode : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        SetMode(mode);
        Frame(150, 350);
        const int expectedRed = mode == 1 ? 1 : 0;
        EXPECT_GE(CountNear(100.0f, 350.0f, OVERLAY_RED), expectedRed) << "the left edge";
        EXPECT_GE(CountNear(308.0f, 350.0f, OVERLAY_RED), expectedRed) << "the right edge";
        EXPECT_GE(CountNear(200.0f, 302.0f, OVERLAY_RED), expectedRed) << "the top edge";
        EXPECT_GE(CountNear(200.0f, 402.0f, OVERLAY_RED), expectedRed) << "the bottom edge";
        if (mode == 2) {
            EXPECT_EQ(CountNear(100.0f, 350.0f, OVERLAY_RED) + CountNear(200.0f, 402.0f, OVERLAY_RED), 0);
        }
        ExpectAt(200.0f, 350.0f, BACKGROUND, "inside the window");
        ExpectAt(1000.0f, 149.0f, BOX, "the stack box's bottom");
        ExpectAt(1000.0f, 156.0f, BOX, "the verbose box's top");
        ExpectAt(1000.0f, 218.0f, BOX, "the verbose box's bottom");
        ExpectAt(1000.0f, 228.0f, BACKGROUND, "below the boxes");
    }
}

// With the mode at 0 only the located widget's marker is drawn: lines from the screen's corners to the
// window's and its outline, white at the whole second, grey at a quarter, black at a half, gone after.
TEST_F(OverlayWidgetsOnWindow, TheLocatedWidgetsMarkerBlinksWithTheTime)
{
    m_ui->SetLocatedWidgetHandle(AddTransparentWindow());
    const struct
    {
        int milliseconds;
        std::optional<Rgba> color;
    } cases[] = {
        {3000, OVERLAY_WHITE}, {3250, Rgba(127, 127, 127)}, {3500, Rgba(0, 0, 0)},
        {3600, std::nullopt},  {3999, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.milliseconds << " ms");
        m_time->m_milliseconds = c.milliseconds;
        Frame(700, 100);
        // Half-way along each line, and on the outline's four sides.
        const Vector2 points[] = {{50.0f, 151.0f},  {666.0f, 151.0f}, {666.0f, 521.0f}, {50.0f, 521.0f},
                                  {100.0f, 350.0f}, {308.0f, 350.0f}, {200.0f, 302.0f}, {200.0f, 402.0f}};
        for (const Vector2& point : points) {
            if (c.color) {
                EXPECT_GE(CountNear(point.x, point.y, *c.color), 1) << point.x << ", " << point.y;
            } else {
                EXPECT_EQ(CountNear(point.x, point.y, BACKGROUND), 9) << point.x << ", " << point.y;
            }
        }
        ExpectAt(200.0f, 350.0f, BACKGROUND, "inside the window");
        ExpectAt(60.0f, 14.0f, BACKGROUND, "where the title would be");
        ExpectAt(300.0f, 60.0f, BACKGROUND, "where a box would be");
    }
}
