#pragma once
// Runs a program as a child process in a working folder of its own, its standard error kept in a file, and
// waits for it within a time limit (a program that outlives it is killed). While it runs, a hook is called
// every few milliseconds with the child's process id, so a test can watch its files and signal it.
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct ProgramRunResult
{
    bool hasExited = false; // false when a signal ended it or the time limit ran out
    int exitStatus = -1;
    std::string standardError;
};

class ProgramRunner
{
public:
    ProgramRunner(std::string programPath, std::string workingFolder);

    // The child gets no display variables, as on a machine without a window system.
    void RemoveDisplay() { m_hasDisplay = false; }
    // The child's display is this one (":5") instead of the test's.
    void UseDisplay(std::string display) { m_display = std::move(display); }

    ProgramRunResult Run(const std::vector<std::string>& arguments, std::chrono::seconds timeLimit,
                         const std::function<void(int processId)>& whileRunning = {});

private:
    [[noreturn]] void ExecuteInChild(const std::vector<std::string>& arguments, const std::string& errorFile) const;

    std::string m_programPath;
    std::string m_workingFolder;
    bool m_hasDisplay = true;
    std::string m_display;
};
