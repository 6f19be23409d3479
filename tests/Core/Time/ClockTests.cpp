/*
 * Checks the clock tree: Update on a root passes each clock's scaled and clamped step down to its
 * children, and each clock adds its own step to m_time. Further tests show how construction,
 * destruction and SetParent keep the children lists and times consistent, which parents are
 * refused, and how alarms are stored under their names.
 */
#include "Core/Diagnostics/VornException.h"
#include "Core/Time/Clock.h"

#include <gtest/gtest.h>

TEST(Clock, ScaledStepReachesChildrenTimesTheirOwnScale)
{
    Clock root;
    Clock parent(&root);
    parent.m_timeScale = 0.5f;
    Clock child(&parent);
    child.m_timeScale = 3.0f;

    // Only the root is updated; 0.02 times the parent's 0.5 gives 0.01, and the child scales that
    // by 3 to 0.03.
    root.Update(0.02);

    EXPECT_DOUBLE_EQ(parent.m_lastDelta, 0.01);
    EXPECT_DOUBLE_EQ(parent.m_time, 0.01);
    EXPECT_DOUBLE_EQ(child.m_lastDelta, 0.03);
    EXPECT_DOUBLE_EQ(child.m_time, 0.03);
}

TEST(Clock, StepFollowsPauseScaleAndLimits)
{
    struct Case
    {
        const char* what;
        bool paused;
        float scale;
        double minDelta;
        double maxDelta;
        double step;
        double expected;
    };
    // The expected steps show the order: a paused clock gets zero, and otherwise the step is
    // scaled, raised to the minimum and then cut to the maximum, with a limit of zero meaning no
    // limit. For example, 0.1 scaled by 0.5 is 0.05, under the 0.1 maximum, and a zero step raised
    // to 0.2 is cut back to 0.1.
    const Case cases[] = {
        {"no limits leave the step unchanged", false, 1.0f, 0.0, 0.0, 1.0, 1.0},
        {"maximum cuts a long step", false, 1.0f, 0.0, 0.1, 1.0, 0.1},
        {"maximum applies after scaling", false, 0.5f, 0.0, 0.1, 0.1, 0.05},
        {"minimum raises a zero step from a paused parent", false, 1.0f, 0.01, 0.0, 0.0, 0.01},
        {"minimum raises a short step", false, 1.0f, 0.01, 0.0, 0.004, 0.01},
        {"minimum then maximum: the maximum wins", false, 1.0f, 0.2, 0.1, 0.0, 0.1},
        {"a paused clock stands still", true, 1.0f, 0.0, 0.0, 1.0, 0.0},
        {"a paused clock ignores its minimum", true, 1.0f, 0.01, 0.0, 1.0, 0.0},
        {"scale zero stops the clock", false, 0.0f, 0.0, 0.0, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        Clock root;
        Clock clock(&root);
        clock.m_paused = c.paused;
        clock.m_timeScale = c.scale;
        clock.m_minDelta = c.minDelta;
        clock.m_maxDelta = c.maxDelta;
        // Starting at 5 shows that the step is added to the time, not assigned to it.
        clock.m_time = 5.0;
        root.Update(c.step);
        EXPECT_DOUBLE_EQ(clock.m_lastDelta, c.expected) << c.what;
        EXPECT_DOUBLE_EQ(clock.m_time, 5.0 + c.expected) << c.what;
    }
}

TEST(Clock, PausedClockPassesZeroToItsChildren)
{
    Clock root;
    Clock paused(&root);
    paused.m_paused = true;
    Clock child(&paused);
    Clock clampedChild(&paused);
    clampedChild.m_minDelta = 0.01;

    root.Update(0.5);

    EXPECT_EQ(child.m_time, 0.0);
    // The paused clock hands its children a zero step, which the clamped child's own minimum still
    // raises to 0.01.
    EXPECT_DOUBLE_EQ(clampedChild.m_time, 0.01);
}

TEST(Clock, NewClockStartsAtItsParentsTimeAndJoinsItsChildren)
{
    Clock root;
    root.m_time = 7.5;
    Clock first(&root);
    Clock second(&root);

    EXPECT_EQ(first.m_time, 7.5);
    EXPECT_EQ(first.m_lastDelta, 0.0);
    EXPECT_EQ(first.m_timeScale, 1.0f);
    EXPECT_EQ(first.GetParent(), &root);
    // Children are listed in the order they were made.
    EXPECT_EQ(root.GetChildren(), (std::vector<Clock*>{&first, &second}));
}

TEST(Clock, DestroyedClockHandsItsChildrenToItsParentWithTheirTime)
{
    Clock root;
    Clock sibling(&root);
    auto middle = std::make_unique<Clock>(&root);
    Clock child(middle.get());
    child.m_time = 42.0;

    // Destroying the middle clock moves its child to the end of the root's children with its time
    // unchanged; the next root step of 1 then reaches it directly, giving 43.
    middle.reset();

    EXPECT_EQ(child.GetParent(), &root);
    EXPECT_EQ(child.m_time, 42.0);
    EXPECT_EQ(root.GetChildren(), (std::vector<Clock*>{&sibling, &child}));
    root.Update(1.0);
    EXPECT_EQ(child.m_time, 43.0);
}

TEST(Clock, ChildrenOfADestroyedRootAreLeftWithoutParent)
{
    auto root = std::make_unique<Clock>();
    Clock child(root.get());
    root.reset();
    EXPECT_EQ(child.GetParent(), nullptr);
    // With no parent left, Update on the child adds the step to its own time.
    child.Update(1.0); // must not reach the destroyed root
    EXPECT_EQ(child.m_time, 1.0);
}

TEST(Clock, SetParentMovesTheClockAndKeepsItsTime)
{
    Clock root;
    Clock oldParent(&root);
    Clock newParent(&root);
    newParent.m_timeScale = 2.0f;
    Clock clock(&oldParent);
    clock.m_time = 3.0;

    clock.SetParent(&newParent);

    EXPECT_EQ(clock.m_time, 3.0);
    EXPECT_TRUE(oldParent.GetChildren().empty());
    EXPECT_EQ(newParent.GetChildren(), (std::vector<Clock*>{&clock}));
    root.Update(1.0);
    // The new parent's scale of 2 turns the root step of 1 into 2, so the time goes from 3 to 5.
    EXPECT_EQ(clock.m_time, 5.0);
}

TEST(Clock, RefusesAMissingParentAndACycle)
{
    Clock root;
    Clock child(&root);
    Clock grandchild(&child);

    // A missing parent, the clock itself or one of its descendants is refused with a
    // VornException, and the checks that follow show that a refused SetParent leaves the tree as
    // it was.
    EXPECT_THROW(Clock orphan(nullptr), VornException);
    EXPECT_THROW(child.SetParent(nullptr), VornException);
    EXPECT_THROW(child.SetParent(&grandchild), VornException);
    EXPECT_THROW(child.SetParent(&child), VornException);
    EXPECT_EQ(child.GetParent(), &root);
    EXPECT_EQ(grandchild.GetParent(), &child);
}

TEST(Clock, SetAlarmRecordsStartAndEndAndReplacesByName)
{
    Clock clock;
    clock.m_time = 3.0;
    // The duration is in milliseconds: 250 from time 3 ends at 3.25.
    clock.SetAlarm("ForceShift", 250);
    ASSERT_EQ(clock.GetAlarms().count("ForceShift"), 1u);
    EXPECT_DOUBLE_EQ(clock.GetAlarms().at("ForceShift").start, 3.0);
    EXPECT_DOUBLE_EQ(clock.GetAlarms().at("ForceShift").end, 3.25);

    clock.m_time = 10.0;
    // Setting an alarm again under the same name replaces it, so there is still one alarm, now
    // from 10 to 11.5.
    clock.SetAlarm("ForceShift", 1500);
    EXPECT_EQ(clock.GetAlarms().size(), 1u);
    EXPECT_DOUBLE_EQ(clock.GetAlarms().at("ForceShift").start, 10.0);
    EXPECT_DOUBLE_EQ(clock.GetAlarms().at("ForceShift").end, 11.5);
}
