#pragma once
// What the rest of the engine asks of the console module: printing coloured lines (in message categories),
// showing and hiding the console, the command line's modes, executing console lines and taking key events.
// The module is reached as the current instance of this interface (see VornCollectedClassInterface);
// ConsolePrintf and ConsolePrintfColored (ConsoleOutput.h) print through it and print nothing while no
// console exists.
//
// The virtual operations keep their order: the module operations first, then the console's own.
#include "Core/Interfaces/VornCollectedClassInterface.h"
#include "Core/Interfaces/VornModuleInterface.h"
#include "Core/Math/Rgba.h"

#include <cstdarg>
#include <string>

// A font by name, height and style, made by the font module; the console keeps the one it draws with.
class FontDescriptor;
class XMLNode;

// Lines printed without a category are in this one.
constexpr int CONSOLE_DEFAULT_MESSAGE_CATEGORY = 1;

class VornConsoleInterface : public VornModuleInterface, public VornCollectedClassInterface<VornConsoleInterface>
{
public:
    VornConsoleInterface() : VornModuleInterface("") { RegisterLiveInstance(this); }
    ~VornConsoleInterface() override { UnregisterLiveInstance(this); }

    virtual void SetBackgroundColor(const Rgba& color) = 0;
    virtual void SetDefaultTextColor(const Rgba& color) = 0;
    virtual FontDescriptor* SetFont(const std::string& fontName, int height, bool bold, bool italic) = 0;
    // 0 stops splitting lines into several commands.
    virtual void SetConsoleCommandDelimiter(char delimiter) = 0;

    // A null colour is the console's default text colour. Every form prints through the first VPrintf, the
    // one a console implements; the others leave out the category (CONSOLE_DEFAULT_MESSAGE_CATEGORY) or the
    // colour (null).
    virtual void Printf(int category, const Rgba* color, const char* format, ...) __attribute__((format(printf, 4, 5)));
    virtual void Printf(int category, const char* format, ...) __attribute__((format(printf, 3, 4)));
    virtual void Printf(const Rgba* color, const char* format, ...) __attribute__((format(printf, 3, 4)));
    virtual void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    virtual void VPrintf(int category, const Rgba* color, const char* format, va_list args)
        __attribute__((format(printf, 4, 0))) = 0;
    virtual void VPrintf(int category, const char* format, va_list args) __attribute__((format(printf, 3, 0)));
    virtual void VPrintf(const Rgba* color, const char* format, va_list args) __attribute__((format(printf, 3, 0)));
    virtual void VPrintf(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

    virtual void ShowConsole() = 0;
    virtual void HideConsole() = 0;
    // Returns the new visibility.
    virtual bool ToggleConsole() = 0;
    virtual void Clear() = 0;
    virtual void SetCommandLineMode(bool open, bool expanded) = 0;
    // Closes an open command line; opens a closed one, expanded or not.
    virtual void ToggleCommandLine(bool expanded) = 0;
    // Closed, then open on one line, then open and expanded, then closed again.
    virtual void CycleCommandLineMode() = 0;
    // Lines are printed only in categories that share a bit with the console's mask.
    virtual void EnableMessageCategories(int bits) = 0;
    virtual void DisableMessageCategories(int bits) = 0;
    virtual void SetMessageCategories(int bits) = 0;
    virtual void ExecuteCommandString(const std::string& line) = 0;
    // The element's Bindings children first, each handed to ProcessBindingsEvent, then its Execute children,
    // each echoed and run as a console line at once; all in document order (RunConsoleScript in
    // Core/Xml/ConsoleScript.h). Console scripts and the game's load script come here.
    virtual void ProcessBindings(const XMLNode& element) = 0;
    // An input event (kind and code, Core/InputEvent.h); true when the console took it.
    virtual bool HandleInputEvent(int eventType, int code) = 0;
    // Whether the command running now is one of a line the user typed, not of a line that code, a script or
    // an alias runs: its failures are reported on the console and the program goes on.
    virtual bool IsRunningTypedCommand() const { return false; }
    // While the command line is open it takes every key but the console key.
    virtual bool IsCommandLineOpen() const = 0;

    // Whether the current console's command line has the keyboard. Whoever reads the key table directly
    // asks this first: a key typed into the command line is nobody else's key, down or not.
    static bool HasTheKeyboard()
    {
        const VornConsoleInterface* console = GetCurrentInstance();
        return console && console->IsCommandLineOpen();
    }
};
