#pragma once
// Debugger services: output for an attached debugger, detection of a tracer and the breakpoint trap.

// Writes the text to the debugger output. On Linux that is standard error; no line feed is added.
void PlatformDebugOutput(const char* text);

// True when a tracer (a debugger) is attached to this process.
bool PlatformIsDebuggerPresent();

// Stops in the attached debugger. Does nothing without one, so a stray call never kills the program.
void PlatformDebugBreak();
