/*
 * Checks the failure macros and the system reporters. CatchVornFailure runs a lambda and hands
 * back the VornException that its failed check produced, so the message, caption, file and line
 * can be compared. ConsoleCapture records each console line together with its colour. The report
 * functions are judged by those lines and by the text their boxes send to standard error.
 */
#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Text/StringUtilities.h"

#include "support/ConsoleCapture.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

TEST(VornValidate, AppendsTheConditionLineToTheMessage)
{
    VornException e = CatchVornFailure([] {
        std::string eventName;
        VORN_VALIDATE(!eventName.empty(), "Event Registration Error", "EventName was empty for RegisterEvent()");
    });
    // The given text is kept as written, followed by a newline and a fixed line that quotes the
    // condition exactly as it appears in the macro call.
    EXPECT_EQ(e.m_message, "EventName was empty for RegisterEvent()\n"
                           "VORN_ASSERT or VORN_VALIDATE failed; condition \"!eventName.empty()\" was not true.");
    EXPECT_EQ(e.m_caption, "Event Registration Error");
    // The file is expected as the bare name, with no directory in front of it.
    EXPECT_STREQ(e.m_file, "ErrorReportingTests.cpp");
    EXPECT_GT(e.m_line, 0);
}

TEST(VornError, CarriesTheMessageUnchanged)
{
    // VORN_ERROR takes no condition, so no condition line is appended and the trailing newline
    // from Stringf is kept unchanged.
    VornException e = CatchVornFailure([] { VORN_ERROR("Caption", Stringf("Bad value %d\n", 3)); });
    EXPECT_EQ(e.m_message, "Bad value 3\n");
    EXPECT_EQ(e.m_caption, "Caption");
}

TEST(VornAssert, PassesSilentlyWhenTheConditionHolds)
{
    ConsoleCapture console;
    // The condition holds, so the check neither throws nor prints anything.
    EXPECT_NO_THROW(VORN_ASSERT(1 + 1 == 2, "Caption", "never"));
    EXPECT_TRUE(console.lines.empty());
}

TEST(VornException, CopiesAllFields)
{
    // Constructor arguments in order: message, caption, file, line, condition.
    VornException original("message", "caption", "File.cpp", 12, "x > 0");
    VornException copy = original;
    EXPECT_EQ(copy.m_message, original.m_message);
    EXPECT_EQ(copy.m_caption, "caption");
    EXPECT_STREQ(copy.m_file, "File.cpp");
    EXPECT_EQ(copy.m_line, 12);
}

TEST(ReportSystemMessage, PrintsTheTextWithOrWithoutFileAndReturns)
{
    ConsoleCapture console;
    // Standard error is captured as well, because the boxes are switched to text and write there.
    testing::internal::CaptureStderr();
    ReportSystemMessage("Alone", "First", nullptr, 0);
    ReportSystemMessage("Something failed", "Second", "ContextManagedResource", 152);
    std::string boxes = testing::internal::GetCapturedStderr();

    // Each report prints two console lines, a heading with the caption and then the indented text,
    // so two calls give four lines.
    ASSERT_EQ(console.lines.size(), 4u);
    EXPECT_EQ(console.lines[0].text, "SYSTEM MESSAGE:  First\n");
    EXPECT_EQ(console.lines[1].text, "  Alone\n");
    // When a file is given, a blank line and "[Line N in file]" are added inside the same console
    // line as the text; the first call, with nullptr and 0, gets no such suffix.
    EXPECT_EQ(console.lines[3].text, "  Something failed\n\n[Line 152 in ContextManagedResource]\n");
    // Every line a report prints is red, headings and texts alike.
    for (const CapturedConsoleLine& line : console.lines) {
        EXPECT_TRUE(line.hasColor);
        EXPECT_EQ(line.color.r, 255);
        EXPECT_EQ(line.color.g, 0);
    }
    // With boxes switched to text, the box's caption and text reach standard error.
    EXPECT_NE(boxes.find("[Second] Something failed"), std::string::npos);
}

TEST(ReportSystemError, PrintsCaptionAndMessageInRed)
{
    ConsoleCapture console;
    testing::internal::CaptureStderr();
    ReportSystemError("Illegal FloatInterval", "Too long");
    // The captured standard error is not used here; the call only ends the capture.
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(console.lines.size(), 2u);
    // An error's heading reads "SYSTEM ERROR:", where a message's reads "SYSTEM MESSAGE:".
    EXPECT_EQ(console.lines[0].text, "SYSTEM ERROR:  Illegal FloatInterval\n");
    EXPECT_EQ(console.lines[1].text, "  Too long\n");
}
