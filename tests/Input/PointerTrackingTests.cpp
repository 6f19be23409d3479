// The pointer as the input module measures it once a frame: movement, positions in window pixels and in
// virtual-screen units, capture and focus. The pointer is the test display's own (make test runs the tests
// under Xvfb); the tests move it as the user would.
#include "Application/VornGameModule.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Properties/NamedProperties.h"
#include "Input/VornInputBasic_SDL.h"
#include "InputTestSupport.h"
#include "Platform/PlatformCursor.h"
#include "Platform/PlatformWindow.h"
#include "support/ConsoleCapture.h"
#include "support/DisplayCheck.h"
#include "support/FocusChange.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

void MovePointer(int x, int y)
{
    PlatformSetGlobalMousePosition(x, y);
}

IntVector2 GetPointer()
{
    IntVector2 position;
    PlatformGetGlobalMousePosition(position.x, position.y);
    return position;
}

class PointerTracking : public testing::Test
{
protected:
    static constexpr IntVector2 START{300, 300};

    void SetUp() override
    {
        if (!HasXDisplay()) {
            GTEST_SKIP() << "needs a display; make test runs the tests under Xvfb";
        }
        m_input = std::make_unique<VornInputBasic_SDL>(VornGameModule::GetInputEventConsumers());
        m_input->Startup();
        MovePointer(START.x, START.y);
        m_input->BeginFrame();
        ASSERT_EQ(GetPointer(), START);
    }

    void TearDown() override
    {
        if (m_input) {
            m_input->Shutdown();
        }
    }

    // The user moves the pointer, then the next frame begins.
    IntVector2 MoveAndMeasure(int x, int y)
    {
        MovePointer(x, y);
        m_input->BeginFrame();
        return m_input->GetMouseDelta();
    }

    IntVector2 GetClientPosition()
    {
        IntVector2 position;
        m_input->GetMouseClientPosition(&position.x, &position.y);
        return position;
    }

    GeometryApplication m_application;
    std::unique_ptr<VornInputBasic_SDL> m_input;
};

} // namespace

TEST_F(PointerTracking, TheDeltaIsEachFramesMovement)
{
    EXPECT_EQ(MoveAndMeasure(330, 290), IntVector2(30, -10));
    EXPECT_EQ(MoveAndMeasure(330, 290), IntVector2(0, 0));
    EXPECT_EQ(MoveAndMeasure(100, 500), IntVector2(-230, 210));
    // A free pointer is left where the user put it.
    EXPECT_EQ(GetPointer(), IntVector2(100, 500));
}

TEST_F(PointerTracking, PositionsFollowTheWindowGeometry)
{
    struct Case
    {
        IntVector2 clientOrigin;
        Vector2 viewportMin;
        float unitsPerPixel;
        IntVector2 pointer;
        IntVector2 client;
        IntVector2 virtualScreen;
    };
    // A 640 x 400 client area at (320, 312) showing a 1024 x 768 virtual screen: the 4:3 viewport is
    // 533.33 pixels wide, starts at x = 53.33 and holds 1024 / 533.33 = 768 / 400 = 1.92 units per pixel.
    const Vector2 letterboxMin(53.333333f, 0.0f);
    const Case cases[] = {
        {{100, 50}, {80.0f, 0.0f}, 2.0f, {181, 51}, {81, 1}, {2, 2}},
        {{100, 50}, {80.0f, 0.0f}, 2.0f, {179, 50}, {79, 0}, {-2, 0}},          // left of the viewport
        {{320, 312}, letterboxMin, 1.92f, {420, 413}, {100, 101}, {89, 193}},   // 46.67 * 1.92 = 89.6
        {{320, 312}, letterboxMin, 1.92f, {373, 312}, {53, 0}, {0, 0}},         // -0.64 truncates toward 0
        {{320, 312}, letterboxMin, 1.92f, {959, 711}, {639, 399}, {1124, 766}}, // 585.67 * 1.92 = 1124.48
        {{320, 312}, letterboxMin, 1.92f, {300, 300}, {-20, -12}, {-140, -23}}, // outside the window
    };
    for (const Case& c : cases) {
        m_application.clientOrigin = c.clientOrigin;
        m_application.viewportBounds = AABB2(c.viewportMin, Vector2(1000.0f, 1000.0f));
        m_application.virtualUnitsPerPixel = Vector2(c.unitsPerPixel, c.unitsPerPixel);
        MoveAndMeasure(c.pointer.x, c.pointer.y);

        EXPECT_EQ(GetClientPosition(), c.client) << "pointer " << c.pointer;
        IntVector2 virtualScreen;
        m_input->GetMouseVirtualScreenPosition(&virtualScreen.x, &virtualScreen.y);
        EXPECT_EQ(virtualScreen, c.virtualScreen) << "pointer " << c.pointer;
    }
}

TEST_F(PointerTracking, ACapturedPointerIsHeldInPlaceWithTheCursorHidden)
{
    m_input->SetMouseCaptured(true);
    EXPECT_TRUE(m_input->IsMouseCaptured());
    EXPECT_FALSE(PlatformIsCursorVisible());

    EXPECT_EQ(MoveAndMeasure(310, 300), IntVector2(10, 0));
    EXPECT_EQ(GetPointer(), START);
    EXPECT_EQ(MoveAndMeasure(300, 285), IntVector2(0, -15));
    EXPECT_EQ(GetPointer(), START);
    m_input->BeginFrame();
    EXPECT_EQ(m_input->GetMouseDelta(), IntVector2(0, 0));
    // Positions stay where the pointer was captured.
    EXPECT_EQ(GetClientPosition(), START);

    MovePointer(350, 350); // after the frame: nobody has put it back yet
    m_input->SetMouseCaptured(false);
    EXPECT_FALSE(m_input->IsMouseCaptured());
    EXPECT_TRUE(PlatformIsCursorVisible());
    EXPECT_EQ(GetPointer(), START);
    EXPECT_EQ(MoveAndMeasure(300, 300), IntVector2(0, 0));
}

TEST_F(PointerTracking, ReleasingAFreePointerLeavesItAlone)
{
    MovePointer(420, 410);
    m_input->SetMouseCaptured(false);
    EXPECT_EQ(GetPointer(), IntVector2(420, 410));
    EXPECT_TRUE(PlatformIsCursorVisible());
}

// The capture holds the pointer where the last frame saw it, not where it has wandered since.
TEST_F(PointerTracking, CaptureHoldsThePointerWhereTheLastFrameSawIt)
{
    MovePointer(420, 410);
    m_input->SetMouseCaptured(true);
    EXPECT_EQ(MoveAndMeasure(420, 410), IntVector2(120, 110));
    EXPECT_EQ(GetPointer(), START);
}

TEST_F(PointerTracking, WithoutFocusTheDeltaIsZeroAndRegainingItReportsNoJump)
{
    FireFocusChange(false);
    EXPECT_EQ(MoveAndMeasure(500, 500), IntVector2(0, 0));
    EXPECT_EQ(MoveAndMeasure(600, 450), IntVector2(0, 0));

    FireFocusChange(true);
    m_input->BeginFrame();
    EXPECT_EQ(m_input->GetMouseDelta(), IntVector2(0, 0));
    EXPECT_EQ(MoveAndMeasure(610, 450), IntVector2(10, 0));
}

TEST_F(PointerTracking, ShutdownReleasesACapturedPointerAndShowsTheCursor)
{
    ConsoleCapture console;
    m_input->SetMouseCaptured(true);
    MoveAndMeasure(350, 350);
    MovePointer(360, 360);

    m_input->Shutdown();
    EXPECT_FALSE(m_input->IsMouseCaptured());
    EXPECT_TRUE(PlatformIsCursorVisible());
    EXPECT_EQ(GetPointer(), START);
    EXPECT_EQ(console.GetAllText(),
              "::: Shutdown : VornInputBasic_SDL (starting)\n::: Shutdown : VornInputBasic_SDL (finished)\n");
    m_input.reset();
}

TEST(PointerWithoutApplication, AskingForThePositionIsAFailedCheck)
{
    VornInputBasic_SDL input(VornGameModule::GetInputEventConsumers());
    int x = 0;
    int y = 0;
    VornException failure = CatchVornFailure([&] { input.GetMouseClientPosition(&x, &y); });
    EXPECT_EQ(failure.m_caption, "VornInputBasic_SDL");
    failure = CatchVornFailure([&] { input.GetMouseVirtualScreenPosition(&x, &y); });
    EXPECT_EQ(failure.m_caption, "VornInputBasic_SDL");
}
