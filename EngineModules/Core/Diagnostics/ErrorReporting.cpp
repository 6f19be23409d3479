/*
 * Carries out the reports ErrorReporting.h declares. Each prints a red heading and its text to the
 * console and shows a platform message box. A failed check is reported only when a debugger is
 * attached, and FailVornCheck then throws VornException either way. ReportSystemMessage always
 * prints and shows its box, and breaks into the debugger only when one is attached.
 */
#include "Core/Diagnostics/ErrorReporting.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Platform/PlatformDebug.h"
#include "Platform/PlatformMessageBox.h"

namespace {

void PrintRedReport(const char* heading, const std::string& caption, const std::string& text)
{
    // The heading is itself the format, so it must hold exactly one %s, for the caption. The text
    // follows on its own line, indented by two spaces.
    ConsolePrintfColored(ConsoleColors::ERROR_RED, heading, caption.c_str());
    ConsolePrintfColored(ConsoleColors::ERROR_RED, "  %s\n", text.c_str());
}

std::string BuildDebuggerOfferText(const std::string& message, const char* file, int line, const char* condition)
{
    // A condition means the report came from VORN_ASSERT or VORN_VALIDATE. A null condition means
    // VORN_ERROR, whose text names no condition.
    if (condition) {
        return Stringf("%s\n\n--------------------\nVORN_VALIDATE or VORN_ASSERT (on line %d in %s) had a false "
                       "condition:\n\n   %s\n\nPress OK to break in the debugger.",
                       message.c_str(), line, file, condition);
    }
    return Stringf("%s\n\n--------------------\nA VORN_ERROR occurred (on line %d in %s).\n\nPress OK to break in "
                   "the debugger.",
                   message.c_str(), line, file);
}

} // namespace

void ReportValidationFailure(const std::string& caption, const std::string& message, const char* file, int line,
                             const char* condition)
{
    // Without a debugger this prints nothing, shows no box and does not break.
    if (!PlatformIsDebuggerPresent()) {
        return;
    }
    std::string text = BuildDebuggerOfferText(message, file, line, condition);
    PrintRedReport("SYSTEM ERROR:  %s\n", caption, text);
    PlatformShowMessageBox(text, caption, MESSAGE_BOX_ICON_WARNING);
    PlatformDebugBreak();
}

void FailVornCheck(const std::string& caption, const std::string& message, const char* file, int line,
                   const char* condition)
{
    ReportValidationFailure(caption, message, file, line, condition);
    throw VornException(message, caption, file, line, condition);
}

void ReportSystemError(const std::string& caption, const std::string& message)
{
    PrintRedReport("SYSTEM ERROR:  %s\n", caption, message);
    PlatformShowMessageBox(message, caption, MESSAGE_BOX_ICON_ERROR);
}

void ReportSystemMessage(const std::string& message, const std::string& caption, const char* file, int line)
{
    std::string text = file ? Stringf("%s\n\n[Line %d in %s]", message.c_str(), line, file) : message;
    PrintRedReport("SYSTEM MESSAGE:  %s\n", caption, text);
    PlatformShowMessageBox(text, caption, MESSAGE_BOX_ICON_WARNING);
    if (PlatformIsDebuggerPresent()) {
        PlatformDebugBreak();
    }
}
