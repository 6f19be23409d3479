#include "Platform/PlatformDebug.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void PlatformDebugOutput(const char* text)
{
    std::fputs(text, stderr);
    std::fflush(stderr);
}

// The kernel names the tracer of a process in the "TracerPid:" line of /proc/self/status; 0 means none.
bool PlatformIsDebuggerPresent()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) {
        return false;
    }
    char line[256];
    long tracerPid = 0;
    while (std::fgets(line, sizeof(line), status)) {
        if (std::strncmp(line, "TracerPid:", 10) == 0) {
            tracerPid = std::strtol(line + 10, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return tracerPid != 0;
}

void PlatformDebugBreak()
{
    if (PlatformIsDebuggerPresent()) {
        std::raise(SIGTRAP);
    }
}
