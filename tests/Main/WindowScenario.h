#pragma once
// A scenario played on the real program's window, as a user would play it: the program is started, its
// window found and given the input focus, and the scenario runs once. A scenario that ends the program
// itself (a click on Quit) says so, and the program then has the wait limit to end; otherwise, and after a
// scenario stopped by a failed assertion, SIGTERM ends it as the window system's quit message would.
#include "Main/ProgramRunner.h"

#include <functional>
#include <string>
#include <vector>

class ProgramWindow;

struct WindowScenarioResult
{
    ProgramRunResult run;
    bool hasPlayed = false;         // the window showed and the scenario ran to its end
    bool hasEndedProgram = false;   // the scenario asked the program to end by itself
    bool wasEndedByTheTest = false; // it had not ended within the wait limit after that
};

// The scenario sets endsProgram once it has asked the program to end by itself.
using WindowScenario = std::function<void(bool& endsProgram)>;

WindowScenarioResult PlayWindowScenario(ProgramRunner& runner, const std::vector<std::string>& arguments,
                                        std::chrono::seconds timeLimit, ProgramWindow& window,
                                        const WindowScenario& scenario);

// After a scenario whose last step asked the program to end (a click on Quit, named by request): the
// program ended by itself, within the wait limit, with status 0.
void ExpectEndedByItself(const WindowScenarioResult& result, const char* request);
