/*
 * Turns the arguments into one command-line text for the option parser and checks for the data
 * folder. It then starts, runs and shuts down one game module inside a wrapper that reports
 * anything thrown and turns the outcome into the exit status.
 */
#include "main/ProgramEntry.h"

#include "Application/VornGameModule.h"
#include "Core/CommandLineOptions.h"
#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Diagnostics/VornException.h"
#include "Core/Files/FileSystemLookup.h"
#include "Core/Files/VornPath.h"
#include "Core/Text/StringUtilities.h"
#include "Platform/PlatformFileSystem.h"

#include <exception>
#include <memory>

namespace {

constexpr const char* NO_DATA_FOLDER_CAPTION = "No data folder";
constexpr const char* NO_DATA_FOLDER_MESSAGE =
    "No data folder was found in the working folder %s.\nQuillon reads its games and shared content from the "
    "folder data/ of the folder it is started in: start it from the folder that holds data/ (make run starts it "
    "from the repository's root).";

bool NeedsQuotes(const std::string& argument)
{
    // The dash search starts at index 1, so a leading dash still marks an option: "-windowed"
    // stays bare while "/tmp/my-games" is quoted.
    return argument.empty() || argument.find_first_of(" \t\n\v\f\r") != std::string::npos ||
           argument.find('-', 1) != std::string::npos;
}

std::string QuoteForCommandLine(const std::string& argument)
{
    std::string text;
    for (char c : argument) {
        if (c != '"') {
            text += c;
        }
    }
    // The test uses the argument as given; the quotes then go around the text with its own quotes
    // removed.
    return NeedsQuotes(argument) ? "\"" + text + "\"" : text;
}

// Everything the program loads lies in data/ of the working folder: started elsewhere, it could only show an
// empty window.
void CheckDataFolder()
{
    const std::string dataFolder = ResolveFileSystemPath(VornPath::DATA_FOLDER);
    if (PlatformGetPathInfo(dataFolder).type != PLATFORM_PATH_DIRECTORY) {
        VORN_ERROR(NO_DATA_FOLDER_CAPTION, Stringf(NO_DATA_FOLDER_MESSAGE, PlatformGetCurrentDirectory().c_str()));
    }
}

// A failure on the way leaves the module undeleted (see the header); the game-module pointer still reaches it.
void RunGameModule()
{
    CheckDataFolder();
    auto gameModule = std::make_unique<VornGameModule>();
    try {
        gameModule->Startup();
        gameModule->Run();
        // Shutdown runs only after Run returns normally.
        gameModule->Shutdown();
    } catch (...) {
        (void)gameModule.release();
        // Rethrown unchanged so that RunReportingUnhandledExceptions reports it by its type.
        throw;
    }
}

} // namespace

std::string BuildCommandLineText(const std::vector<std::string>& arguments)
{
    std::string commandLine;
    for (const std::string& argument : arguments) {
        // There is one blank between arguments and none at either end: {"-a", "b c"} gives -a "b
        // c".
        if (!commandLine.empty()) {
            commandLine += ' ';
        }
        commandLine += QuoteForCommandLine(argument);
    }
    return commandLine;
}

int RunReportingUnhandledExceptions(const std::function<void()>& body)
{
    try {
        body();
        return PROGRAM_EXIT_SUCCESS;
    } catch (const VornException& exception) {
        ReportSystemError(exception.m_caption, exception.m_message);
    } catch (const std::exception& exception) {
        ReportSystemError(STANDARD_EXCEPTION_CAPTION, exception.what());
    } catch (...) {
        ReportSystemError(UNKNOWN_EXCEPTION_CAPTION, UNKNOWN_EXCEPTION_MESSAGE);
    }
    return PROGRAM_EXIT_FAILURE;
}

int RunProgram(const std::vector<std::string>& arguments)
{
    // The options are parsed before the game module exists, so its Startup can already read them.
    ParseCommandLineOptions(BuildCommandLineText(arguments));
    return RunReportingUnhandledExceptions(&RunGameModule);
}
