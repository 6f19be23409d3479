#pragma once
// Gives the process the command line for one test, and an empty one again afterwards.
#include "Core/CommandLineOptions.h"

#include <string>

class CommandLineForTest
{
public:
    explicit CommandLineForTest(const std::string& commandLine)
    {
        GetCommandLineOptions() = CommandLineOptions();
        ParseCommandLineOptions(commandLine);
    }
    ~CommandLineForTest() { GetCommandLineOptions() = CommandLineOptions(); }
    CommandLineForTest(const CommandLineForTest&) = delete;
    CommandLineForTest& operator=(const CommandLineForTest&) = delete;
};
