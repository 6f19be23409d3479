#pragma once
// The program's entry: the command line becomes the options every module reads, then one game module is
// started, run until it quits and shut down. Whatever escapes is reported as a system error (a red console
// line and an error box, which becomes text on standard error where no box can be shown) and the program
// ends with a failure status; the modules are then left as they are for the process's end, since shutting
// down half-started modules could fail all over again.
#include <functional>
#include <string>
#include <vector>

constexpr int PROGRAM_EXIT_SUCCESS = 0;
constexpr int PROGRAM_EXIT_FAILURE = 1;

constexpr const char* STANDARD_EXCEPTION_CAPTION = "Unhandled standard exception";
constexpr const char* UNKNOWN_EXCEPTION_CAPTION = "Unhandled exception";
constexpr const char* UNKNOWN_EXCEPTION_MESSAGE = "An unknown exception has occurred.";

// The one command-line text the option parser reads, rebuilt from the arguments that follow the program's
// name, separated by blanks. The parser ends a value at a dash and at a blank between words of a name, so an
// argument holding a blank, or a dash after its first character ("/tmp/my-games"), is put in double quotes;
// so is an empty one. Double quotes inside an argument are dropped: the parser cannot carry them, and a stray
// one would hide the dashes of every option after it.
std::string BuildCommandLineText(const std::vector<std::string>& arguments);

// Runs the body and reports whatever escapes it; the program's exit status.
int RunReportingUnhandledExceptions(const std::function<void()>& body);

// The whole program, given the arguments after its name; its exit status. Started from a folder without a
// data folder it reports that and fails at once.
int RunProgram(const std::vector<std::string>& arguments);
