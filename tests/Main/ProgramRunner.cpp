/*
 * Starts a program with fork, and waits for it in the parent. The child changes into the working
 * folder, sends standard output to /dev/null and standard error to a file there, sets or clears
 * the display variables, then replaces itself with the program. The parent polls the child without
 * blocking, calls the hook between polls, kills the child once the deadline passes, and then reads
 * the error file into the result.
 */
#include "Main/ProgramRunner.h"

#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::chrono::milliseconds POLL_INTERVAL{20};
// The child exits with this status when chdir or execv fails, so a failed start shows as exit
// status 127.
constexpr int EXEC_FAILED_STATUS = 127;

// If open fails, the descriptor keeps what the child inherited.
void RedirectToFile(int descriptor, const std::string& path)
{
    int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file >= 0) {
        dup2(file, descriptor);
        close(file);
    }
}

} // namespace

ProgramRunner::ProgramRunner(std::string programPath, std::string workingFolder)
    : m_programPath(std::move(programPath)), m_workingFolder(std::move(workingFolder))
{}

ProgramRunResult ProgramRunner::Run(const std::vector<std::string>& arguments, std::chrono::seconds timeLimit,
                                    const std::function<void(int processId)>& whileRunning)
{
    const std::string errorFile = m_workingFolder + "/standard-error.txt";
    const pid_t child = fork();
    if (child == 0) {
        // ExecuteInChild never returns, so the child never runs the parent's code below.
        ExecuteInChild(arguments, errorFile);
    }
    ProgramRunResult result;
    // When fork fails, the default result is returned: not exited, status -1, empty standard
    // error.
    if (child < 0) {
        ADD_FAILURE() << "cannot start " << m_programPath;
        return result;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs; a reaped child or an error ends
    // the loop.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // The blocking wait reaps the killed child, so status records the signal and hasExited
            // comes out false.
            waitpid(child, &status, 0);
            ADD_FAILURE() << m_programPath << " still ran after " << timeLimit.count() << " s and was killed";
            break;
        }
        if (whileRunning) {
            whileRunning(child);
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    result.hasExited = WIFEXITED(status);
    result.exitStatus = result.hasExited ? WEXITSTATUS(status) : -1;
    result.standardError = ReadWholeFile(errorFile);
    return result;
}

void ProgramRunner::ExecuteInChild(const std::vector<std::string>& arguments, const std::string& errorFile) const
{
    if (chdir(m_workingFolder.c_str()) != 0) {
        _exit(EXEC_FAILED_STATUS);
    }
    RedirectToFile(STDOUT_FILENO, "/dev/null");
    RedirectToFile(STDERR_FILENO, errorFile);
    if (!m_hasDisplay) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
    // A display set by UseDisplay is ignored once RemoveDisplay has been called.
    if (m_hasDisplay && !m_display.empty()) {
        setenv("DISPLAY", m_display.c_str(), 1);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(m_programPath.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(m_programPath.c_str(), argv.data());
    // _exit keeps the child from running the test process's exit handlers and flushing its copied
    // stdio buffers.
    _exit(EXEC_FAILED_STATUS);
}
