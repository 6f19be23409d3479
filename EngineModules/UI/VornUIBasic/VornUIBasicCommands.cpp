// The UI's console commands: pushing and popping windows and making widgets from definitions. A typed line
// reports what it did, or why it did nothing; a window named by a handle or name that is no live window
// is refused rather than reported as pushed or popped.
#include "Core/Diagnostics/ConsoleOutput.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Math/Vector2.h"
#include "Core/Variables/VornExpression.h"
#include "UI/VornUIBasic/VornUIBasic.h"
#include "UI/VornUIBasic/Widgets/ContainerWidget.h"
#include "UI/VornUIBasic/Widgets/WindowWidget.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The push and the pop differ only in their words.
struct WindowCommand
{
    const char* withoutArgsMessage;
    const char* emptyArgsMessage;
    const char* invalidWindowMessage;
    const char* eventName;
    const char* doneMessage;
};
constexpr WindowCommand PUSH_WINDOW_COMMAND = {
    "UIB.PushWindow called without args.\n", "UIB.PushWindow requires a window handle or name.\n",
    "Invalid window handle or name %s for UIB.PushWindow.\n", "WindowPushEvent", "Window %d pushed\n"};
constexpr WindowCommand POP_WINDOW_COMMAND = {
    "UIB.PopWindow called without args.\n", "UIB.PopWindow requires a window handle.\n",
    "Invalid window handle or name %s for UIB.PopWindow.\n", "WindowPopEvent", "Window %d popped\n"};

constexpr const char* DEFINITION_NAME_REQUIRED_MESSAGE = "UIB.CreateWidgetFromDefinition requires <definitionName>\n";
constexpr const char* CREATED_FROM_DEFINITION_MESSAGE = "Created widget \"%s\" (#%d) from WidgetDefinition \"%s\"\n";
constexpr const char* PARENT_NOT_FOUND_MESSAGE =
    "ERROR: SetParentPropertyForParentNameOrHandleAsString() failed to find widget definition named \"%s\".";
constexpr const char* PARENT_NOT_CONTAINER_MESSAGE =
    "ERROR: SetParentPropertyForParentNameOrHandleAsString() widget definition named \"%s\" is NOT a container "
    "widget!";

// A missing or mistyped list counts as no words.
std::vector<std::string> GetArgumentWords(const NamedProperties& args)
{
    std::vector<std::string> words;
    args.Get("argList", words);
    return words;
}

// A positive leading number is a handle, else the text names a widget. Only a live window counts.
WindowWidget* FindWindowForCommand(const std::string& text)
{
    const int handle = std::atoi(text.c_str());
    BaseWidget* widget = handle > 0 ? FindLiveWidgetByHandle(handle) : VornUIBasic::FindWidgetByNameOrHandle(text);
    return dynamic_cast<WindowWidget*>(widget);
}

void RunWindowCommand(const WindowCommand& command, const NamedProperties& args)
{
    std::string text;
    if (args.Get("args", text) != PROPERTY_FETCH_OK) {
        ConsolePrintf("%s", command.withoutArgsMessage);
        return;
    }
    if (text.empty()) {
        ConsolePrintf("%s", command.emptyArgsMessage);
        return;
    }
    WindowWidget* window = FindWindowForCommand(text);
    if (!window) {
        ConsolePrintf(command.invalidWindowMessage, text.c_str());
        return;
    }
    const int handle = window->GetHandle();
    NamedProperties eventArgs;
    eventArgs.Set<int>("Handle", handle);
    VornEventSystem::GetInstance().FireEvent(command.eventName, eventArgs);
    ConsolePrintf(command.doneMessage, handle);
}

// "format=data" gives the format its variables' values; a word without "=" is both.
VornExpression ParseExpressionWord(const std::string& word)
{
    const size_t equals = word.find('=');
    const std::string format = equals == std::string::npos ? word : word.substr(0, equals);
    const std::string data = equals == std::string::npos ? word : word.substr(equals + 1);
    const VornExpression empty;
    VornExpression expression(format, empty);
    expression.SetVariableValuesFromUserString(empty, data);
    return expression;
}

} // namespace

void SetParentPropertyForParentNameOrHandleAsString(const std::string& text, NamedProperties& properties)
{
    if (text.empty()) {
        return;
    }
    const int handle = std::atoi(text.c_str());
    if (text == "0" || handle != 0) {
        properties.Set<int>("Parent", handle);
        return;
    }
    BaseWidget* widget = VornUIBasic::FindWidgetByNameOrHandle(text);
    if (!widget) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, PARENT_NOT_FOUND_MESSAGE, text.c_str());
        return;
    }
    if (!dynamic_cast<ContainerWidget*>(widget)) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, PARENT_NOT_CONTAINER_MESSAGE, text.c_str());
        return;
    }
    properties.Set<int>("Parent", widget->GetHandle());
}

void VornUIBasic::Command_PushWindow(NamedProperties& args)
{
    RunWindowCommand(PUSH_WINDOW_COMMAND, args);
}

void VornUIBasic::Command_PopWindow(NamedProperties& args)
{
    RunWindowCommand(POP_WINDOW_COMMAND, args);
}

// Words: the definition, then the parent, size, offset, name and expression, each optional. The created
// line names a widget only when one was made: the failure has its own line.
void VornUIBasic::Command_CreateWidgetFromDefinition(NamedProperties& args)
{
    const std::vector<std::string> words = GetArgumentWords(args);
    if (words.empty()) {
        ConsolePrintf(DEFINITION_NAME_REQUIRED_MESSAGE);
        return;
    }
    NamedProperties properties;
    properties.Set<std::string>("WidgetDefinitionName", words[0]);
    if (words.size() > 1) {
        SetParentPropertyForParentNameOrHandleAsString(words[1], properties);
    }
    if (words.size() > 2) {
        properties.Set<Vector2>("Size", ParseVector2(words[2]));
    }
    if (words.size() > 3) {
        properties.Set<Vector2>("Offset", ParseVector2(words[3]));
    }
    const std::string name = words.size() > 4 ? words[4] : "";
    if (words.size() > 4) {
        properties.Set<std::string>("Name", name);
    }
    if (words.size() > 5) {
        properties.Set<VornExpression>("Expression", ParseExpressionWord(words[5]));
    }
    const int handle = CreateWidgetFromDefinition(properties);
    if (handle != UI_HANDLE_NONE) {
        ConsolePrintf(CREATED_FROM_DEFINITION_MESSAGE, name.c_str(), handle, words[0].c_str());
    }
}
