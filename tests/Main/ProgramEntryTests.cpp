/*
 * Tests that RunReportingUnhandledExceptions runs its body and returns PROGRAM_EXIT_SUCCESS when
 * nothing is thrown, or PROGRAM_EXIT_FAILURE after a report when something is. ConsoleCapture
 * records each console line with its colour, and gtest's standard error capture collects the error
 * box's text. Each failure case pairs a throwing body with the caption and message its report
 * should show.
 */
#include "Core/Diagnostics/VornException.h"
#include "main/ProgramEntry.h"
#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// One failure scenario: a body that throws, and the caption and message the report is expected to
// show for it.
struct EscapingFailureCase
{
    std::function<void()> body;
    std::string caption;
    std::string message;
};

} // namespace

TEST(RunReportingUnhandledExceptions, ReturnsSuccessWhenNothingEscapes)
{
    ConsoleCapture console;
    bool hasRun = false;

    EXPECT_EQ(RunReportingUnhandledExceptions([&] { hasRun = true; }), PROGRAM_EXIT_SUCCESS);
    EXPECT_TRUE(hasRun);
    EXPECT_FALSE(console.Contains("SYSTEM ERROR"));
}

// Each kind of exception is shown as a system error: red console lines and the error box, which tests turn
// into a line on standard error.
TEST(RunReportingUnhandledExceptions, ReportsWhateverEscapesAndReturnsFailure)
{
    const EscapingFailureCase cases[] = {
        {[] { throw VornException("Unknown root element Splines.", "XML Data File Error", "Test.cpp", 12); },
         "XML Data File Error", "Unknown root element Splines."},
        {[] { throw std::runtime_error("disk on fire"); }, "Unhandled standard exception", "disk on fire"},
        {[] { throw 42; }, "Unhandled exception", "An unknown exception has occurred."},
    };
    for (const EscapingFailureCase& testCase : cases) {
        // A fresh capture for each case, so lines left by an earlier case don't count toward the
        // two-line check below.
        ConsoleCapture console;
        testing::internal::CaptureStderr();

        const int status = RunReportingUnhandledExceptions(testCase.body);

        const std::string errorText = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, PROGRAM_EXIT_FAILURE);
        // ASSERT ends the whole test on a mismatch, so later cases are skipped, but lines[1] below
        // needs a second line to exist.
        ASSERT_EQ(console.lines.size(), 2u);
        // Two spaces follow the colon, e.g. "SYSTEM ERROR:  XML Data File Error\n".
        EXPECT_EQ(console.lines[0].text, "SYSTEM ERROR:  " + testCase.caption + "\n");
        EXPECT_EQ(console.lines[1].text, "  " + testCase.message + "\n");
        const Rgba& color = console.lines[0].color;
        EXPECT_TRUE(color.r == 255 && color.g == 0 && color.b == 0) << "the report is red";
        // The error box line reads e.g. "[Unhandled standard exception] disk on fire".
        EXPECT_NE(errorText.find("[" + testCase.caption + "] " + testCase.message), std::string::npos) << errorText;
    }
}
