#pragma once
// Running a console script: an element (an ExecuteScript file's root, a game's load script) whose Bindings
// children come first, each handed to the event ProcessBindingsEvent, then its Execute children, each echoed
// in yellow and run on the console as a console line at once; all in document order. Consoles run the
// scripts handed to them this way (VornConsoleInterface::ProcessBindings).
class VornConsoleInterface;
class XMLNode;

// Marks the element read.
void RunConsoleScript(VornConsoleInterface& console, const XMLNode& element);
