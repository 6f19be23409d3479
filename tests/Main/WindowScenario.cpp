/*
 * Runs the program through the runner and plays the scenario from the runner's first callback: the
 * window is found and focused, the scenario is called once, and SIGTERM follows unless the
 * scenario set its flag to end the program itself. In that case each later callback checks whether
 * WAIT_LIMIT has passed since the scenario returned, and then sends SIGTERM once and marks
 * wasEndedByTheTest, which ExpectEndedByItself reads.
 */
#include "Main/WindowScenario.h"

#include "Main/ProgramWindow.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

void FindAndPlay(ProgramWindow& window, int processId, const WindowScenario& scenario, WindowScenarioResult& result)
{
    // A failed ASSERT here returns from this helper only, so hasPlayed stays false and the caller
    // still sends SIGTERM.
    ASSERT_TRUE(window.WaitFor([&](const ProgramWindow&) { return window.Find(processId); }));
    window.Focus();
    scenario(result.hasEndedProgram);
    result.hasPlayed = !testing::Test::HasFatalFailure();
    if (testing::Test::HasFailure()) {
        ADD_FAILURE() << "after the scenario: " << window.DescribeInputState();
    }
}

} // namespace

WindowScenarioResult PlayWindowScenario(ProgramRunner& runner, const std::vector<std::string>& arguments,
                                        std::chrono::seconds timeLimit, ProgramWindow& window,
                                        const WindowScenario& scenario)
{
    WindowScenarioResult result;
    bool hasStarted = false;
    std::chrono::steady_clock::time_point endTime;
    result.run = runner.Run(arguments, timeLimit, [&](int processId) {
        if (!hasStarted) {
            hasStarted = true;
            FindAndPlay(window, processId, scenario, result);
            endTime = std::chrono::steady_clock::now();
            if (!result.hasEndedProgram) {
                kill(processId, SIGTERM);
            }
            return;
        }
        if (result.hasEndedProgram && !result.wasEndedByTheTest &&
            std::chrono::steady_clock::now() - endTime > WAIT_LIMIT) {
            result.wasEndedByTheTest = true;
            kill(processId, SIGTERM);
        }
    });
    return result;
}

void ExpectEndedByItself(const WindowScenarioResult& result, const char* request)
{
    EXPECT_FALSE(result.wasEndedByTheTest) << request << " did not end the program";
    ASSERT_TRUE(result.run.hasExited) << result.run.standardError;
    EXPECT_EQ(result.run.exitStatus, 0) << result.run.standardError;
}
