// The key table: which keys the input module counts as down after presses, repeats, releases and focus
// changes, as the application hands it the events.
#include "Application/VornGameModule.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Properties/NamedProperties.h"
#include "Input/VornInputBasic_SDL.h"
#include "InputTestSupport.h"
#include "support/FocusChange.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

namespace {

class KeyTable : public testing::Test
{
protected:
    void SetUp() override { m_input.Startup(); }
    void TearDown() override { m_input.Shutdown(); }

    VornInputBasic_SDL m_input{VornGameModule::GetInputEventConsumers()};
};

} // namespace

TEST_F(KeyTable, FollowsPressesRepeatsAndReleases)
{
    struct Step
    {
        int kind;
        int code;
        unsigned char key; // the key asked about afterwards
        bool isDown;
    };
    const Step steps[] = {
        {INPUT_EVENT_KEYDOWN, 'A', 'A', true},     {INPUT_EVENT_CHAR, 'a', 'a', false}, // a character is not a key
        {INPUT_EVENT_KEYREPEAT, 'A', 'A', true},   {INPUT_EVENT_KEYUP, 'A', 'A', false},
        {INPUT_EVENT_KEYREPEAT, 'B', 'B', true}, // a repeat alone marks the key down
        {INPUT_EVENT_KEYUP, 'B', 'B', false},      {INPUT_EVENT_KEYDOWN, 1, 1, true}, // the left mouse button
        {INPUT_EVENT_KEYDOWN, 2, 1, true},         {INPUT_EVENT_KEYUP, 1, 1, false},
        {INPUT_EVENT_KEYUP, 1, 2, true},         // the right button stays down
        {INPUT_EVENT_MOUSEWHEELUP, 3, 3, false}, // notch counts are not keys
        {INPUT_EVENT_MOUSEWHEELDOWN, 4, 4, false}, {INPUT_EVENT_MOUSEMOVE, 0, 0, false},
        {INPUT_EVENT_KEYDOWN, 254, 254, true},     {INPUT_EVENT_KEYUP, 254, 254, false},
    };
    for (const Step& step : steps) {
        m_input.ProcessInputEvent(step.kind, step.code, 0);
        EXPECT_EQ(m_input.IsKeyDown(step.key), step.isDown)
            << GetInputEventTypeName(step.kind) << " " << step.code << ", then key " << int{step.key};
    }
}

TEST_F(KeyTable, AskingForKeyCode255IsAFailedCheck)
{
    m_input.ProcessInputEvent(INPUT_EVENT_KEYDOWN, 255, 0);
    VornException failure = CatchVornFailure([&] { m_input.IsKeyDown(255); });
    EXPECT_EQ(failure.m_caption, "VornInputBasic_SDL");
    EXPECT_EQ(failure.m_message, "VornInputBasic_SDL: Illegal keycode: 255\n");
}

TEST_F(KeyTable, CodesBeyondOneByteNeverReachTheTable)
{
    // 256 and -1 would land on the entries of codes 0 and 255, or outside the table.
    m_input.ProcessInputEvent(INPUT_EVENT_KEYDOWN, 256, 0);
    m_input.ProcessInputEvent(INPUT_EVENT_KEYDOWN, 256 + 'A', 0);
    m_input.ProcessInputEvent(INPUT_EVENT_KEYDOWN, -1, 0);
    m_input.ProcessInputEvent(INPUT_EVENT_KEYDOWN, 100000, 0);
    EXPECT_FALSE(m_input.IsKeyDown(0));
    EXPECT_FALSE(m_input.IsKeyDown('A'));
    EXPECT_FALSE(m_input.IsKeyDown(254));
}

TEST_F(KeyTable, ConsumersAlreadySeeTheNewState)
{
    RecordingGameModule game;
    m_input.ProcessInputEvent(INPUT_EVENT_KEYDOWN, 'W', 0);
    m_input.ProcessInputEvent(INPUT_EVENT_KEYREPEAT, 'W', 0);
    m_input.ProcessInputEvent(INPUT_EVENT_KEYUP, 'W', 0);
    const std::vector<bool> expected = {true, true, false};
    EXPECT_EQ(game.keyDownWhenReceived, expected);
}

// The releases of keys let go while another program has the keyboard never arrive.
TEST_F(KeyTable, EveryKeyReadsUpOnceTheFocusIsLost)
{
    m_input.ProcessInputEvent(INPUT_EVENT_KEYDOWN, 'D', 0);
    m_input.ProcessInputEvent(INPUT_EVENT_KEYDOWN, 1, 0);
    FireFocusChange(false);
    EXPECT_FALSE(m_input.HasFocus());
    EXPECT_FALSE(m_input.IsKeyDown('D'));
    EXPECT_FALSE(m_input.IsKeyDown(1));

    FireFocusChange(true);
    EXPECT_TRUE(m_input.HasFocus());
    EXPECT_FALSE(m_input.IsKeyDown('D'));
    // A key still held repeats, and reads down again.
    m_input.ProcessInputEvent(INPUT_EVENT_KEYREPEAT, 'D', 0);
    EXPECT_TRUE(m_input.IsKeyDown('D'));
}

TEST_F(KeyTable, AFocusChangeWithoutItsValueCountsAsALoss)
{
    VornEventSystem::GetInstance().FireEvent("OnAppChangeFocus", EmptyNamedProperties);
    EXPECT_FALSE(m_input.HasFocus());

    FireFocusChange(true);
    NamedProperties wrongType;
    wrongType.Set("hasFocus", 1);
    VornEventSystem::GetInstance().FireEvent("OnAppChangeFocus", wrongType);
    EXPECT_FALSE(m_input.HasFocus());
}

TEST(InputParameters, AreTakenWithTrue)
{
    VornInputBasic_SDL input(VornGameModule::GetInputEventConsumers());
    EXPECT_TRUE(input.SetInputParameters(0.5f, -2.0f));
}
