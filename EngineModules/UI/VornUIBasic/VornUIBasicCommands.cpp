// The UI's console commands that make and change widgets: pushing and popping windows, making widgets from
// definitions or of a type, deleting them and setting their properties from text. A typed line reports what
// it did, or why it did nothing; a window named by a handle or name that is no live window is refused
// rather than reported as pushed or popped. What the factory or a property would refuse by ending the
// program (a type it has no class for, an expression format that cannot take values, a sound that cannot
// be played) is refused here first with a red line, before anything is made or changed.
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornSoundInterface.h"
#include "Core/Math/Vector2.h"
#include "Core/Media/VornSound.h"
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Text/ComponentText.h"
#include "Core/Variables/VornExpression.h"
#include "UI/VornUIBasic/Containers/ContainerWidget.h"
#include "UI/VornUIBasic/Containers/WindowWidget.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Properties/WidgetPropertyStore.h"
#include "UI/VornUIBasic/VornUIBasic.h"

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

constexpr const char* CREATE_MISSING_ARGUMENTS_MESSAGE =
    "UIB.CreateComponent missing required arguments: <type> <name>\n";
constexpr const char* CREATED_FROM_PROPERTIES_MESSAGE = "Created %s \"%s\" (#%d)\n";
constexpr const char* UNKNOWN_WIDGET_TYPE_MESSAGE =
    "UIB.CreateWidgetFromProperties - ERROR: \"%s\" is no widget type that can be created; nothing was created.\n";
constexpr const char* UNUSABLE_EXPRESSION_MESSAGE =
    "%s - ERROR: the expression \"%s\" has two variables with no text between them, so no text can give them "
    "values.\n";
constexpr const char* UNPLAYABLE_SOUND_MESSAGE =
    "%s - ERROR: property \"%s\" names the sound \"%s\", which cannot be played.\n";

constexpr const char* DELETE_USAGE_MESSAGE =
    "UIB.DeleteWidget takes exactly 1 argument: <handle or name of the widget to delete>\n";
constexpr const char* DELETE_NOT_FOUND_MESSAGE =
    "ERROR: Could not delete widget; no widget found whose Handle ID# or Name matches \"%s\"\n";
constexpr const char* DELETING_MESSAGE = "Deleting %s \"%s\" (#%d)...\n";
// Every other widget hangs below the root window, so the toolkit would have nothing left to show or feed.
constexpr const char* DELETE_ROOT_MESSAGE =
    "UIB.DeleteWidget - ERROR: \"%s\" is the root window, which cannot be deleted; nothing was deleted.\n";

// The two property setters differ in their words and in the state word the second takes.
struct PropertyCommand
{
    const char* name;
    // Indexed by the number of words given, while too few.
    const char* missingWordMessages[4];
    const char* notFoundMessage;
};
constexpr PropertyCommand SET_DEFAULT_PROPERTY_COMMAND = {
    "UIB.SetDefaultProperty",
    {"UIB.SetDefaultProperty - ERROR: called without args.\n",
     "UIB.SetDefaultProperty - ERROR: <propertyName> was not specified!\n",
     "UIB.SetDefaultProperty - ERROR: <propertyValue> was not specified!\n", nullptr},
    "UIB.SetDefaultProperty - ERROR: could not find any widget with name or ID of \"%s\"!\n"};
constexpr PropertyCommand SET_STATE_PROPERTY_COMMAND = {
    "UIB.SetStateProperty",
    {"UIB.SetStateProperty - ERROR: called without args.\n",
     "UIB.SetStateProperty - ERROR: <state> was not specified!\n",
     "UIB.SetStateProperty - ERROR: <propertyName> was not specified!\n",
     "UIB.SetStateProperty - ERROR: <propertyValue> was not specified!\n"},
    "UIB.SetStateProperty - ERROR: could not find any widget with name or ID of \"%s\"!\n"};
constexpr size_t DEFAULT_PROPERTY_WORDS = 3;
constexpr size_t STATE_PROPERTY_WORDS = 4;

constexpr const char* PROPERTY_SET_MESSAGE = "Set property \"%s\" to \"%s\" on widget #%d\n";
constexpr const char* PROPERTY_NOT_SET_MESSAGE =
    "Unable to set property \"%s\" to \"%s\" on widget #%d.  Wrong data type!\n";
constexpr const char* STATE_PROPERTY_SET_MESSAGE =
    "Set state property \"%s\" to \"%s\" on widget #%d for state \"%s\"\n";
constexpr const char* STATE_PROPERTY_NOT_SET_MESSAGE =
    "Unable to set state property \"%s\" to \"%s\" on widget #%d (for state \"%s\").  ERROR: Wrong data type!\n";
constexpr const char* UNKNOWN_STATE_MESSAGE =
    "ERROR: Unknown state \"%s\"; the <state> argument must match one of the following:\n";
constexpr const char* STATE_NAME_LINE = "  %s\n";

// Read number first, as the other commands read a widget word. Only a live window counts.
WindowWidget* FindWindowForCommand(const std::string& text)
{
    return dynamic_cast<WindowWidget*>(FindLiveWidgetByHandle(ParseWidgetHandleOrName(text)));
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
struct ExpressionWord
{
    std::string format;
    std::string data;
};
ExpressionWord SplitExpressionWord(const std::string& word)
{
    const size_t equals = word.find('=');
    if (equals == std::string::npos) {
        return {word, word};
    }
    return {word.substr(0, equals), word.substr(equals + 1)};
}

// A format whose variables follow each other without text between them cannot take values from text: the
// matching would end the program.
bool CanTakeValues(const std::string& format, const char* command)
{
    VornExpression expression;
    expression.ParseFormatString(format);
    if (expression.CanMatchUserStrings()) {
        return true;
    }
    ConsolePrintfColored(ConsoleColors::ERROR_RED, UNUSABLE_EXPRESSION_MESSAGE, command, format.c_str());
    return false;
}

VornExpression MakeExpression(const ExpressionWord& word)
{
    VornExpression expression(word.format, EMPTY_EXPRESSION);
    expression.SetVariableValuesFromUserString(EMPTY_EXPRESSION, word.data);
    return expression;
}

// The optional words of the two create commands after the parent: size, offset, then (for a definition)
// the name; the expression is checked before anything is made.
bool SetSizeOffsetAndExpression(const std::vector<std::string>& words, size_t sizeIndex, size_t expressionIndex,
                                const char* command, NamedProperties& properties)
{
    if (words.size() > expressionIndex) {
        const ExpressionWord expression = SplitExpressionWord(words[expressionIndex]);
        if (!CanTakeValues(expression.format, command)) {
            return false;
        }
        properties.Set<VornExpression>("Expression", MakeExpression(expression));
    }
    if (words.size() > sizeIndex) {
        properties.Set<Vector2>("Size", ParseVector2(words[sizeIndex]));
    }
    if (words.size() > sizeIndex + 1) {
        properties.Set<Vector2>("Offset", ParseVector2(words[sizeIndex + 1]));
    }
    return true;
}

// A sample whose file is missing is registered without data, and playing it ends the program; a property
// that names one (to play at once, or later on focus or activation) is refused. Without a sound module no
// sound plays, and a missing stream is only a warning.
bool IsSoundPlayable(const UIPropertyDefinitionBase& definition, const std::string& soundName)
{
    VornSoundInterface* soundModule = VornSoundInterface::GetCurrentInstance();
    const bool isSample = (definition.actionFlags & PROPERTY_SOUND) &&
                          !(definition.actionFlags & PROPERTY_SOUND_BANK) &&
                          !(definition.callbackFlags & CALLBACK_STREAM);
    if (!soundModule || !isSample) {
        return true;
    }
    const VornSound* sound = GetOrLoadSound(soundName, false);
    return !sound || soundModule->GetSampleDefaultFrequency(sound->GetSoundId()) > 0;
}

// Checks the value text of the property before anything is set, with a red line naming what is refused.
bool IsValueTextUsable(const PropertyCommand& command, const std::string& name, const std::string& text)
{
    const size_t extensionAt = name.find('^');
    const UIPropertyDefinitionBase* definition =
        FindUIPropertyDefinition(HashedCaseInsensitiveString::CalculateHash(name.substr(0, extensionAt)));
    if (!definition) {
        return true;
    }
    if (definition->typeCode == PROPERTY_TYPE_EXPRESSION && !VornExpression::CanBeMadeFromText(text)) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, UNUSABLE_EXPRESSION_MESSAGE, command.name, text.c_str());
        return false;
    }
    if (!IsSoundPlayable(*definition, text)) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, UNPLAYABLE_SOUND_MESSAGE, command.name, name.c_str(),
                             text.c_str());
        return false;
    }
    return true;
}

// The words the command needs, else its red line for the first one missing; then the widget of the first
// word, name first, else its red line.
BaseWidget* FindWidgetForPropertyCommand(const PropertyCommand& command, const std::vector<std::string>& words,
                                         size_t wordsNeeded)
{
    if (words.size() < wordsNeeded) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", command.missingWordMessages[words.size()]);
        return nullptr;
    }
    BaseWidget* widget = VornUIBasic::FindWidgetByNameOrHandle(words[0]);
    if (!widget) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, command.notFoundMessage, words[0].c_str());
    }
    return widget;
}

void PrintStateNames(const std::string& typed)
{
    ConsolePrintfColored(ConsoleColors::ERROR_RED, UNKNOWN_STATE_MESSAGE, typed.c_str());
    for (int state = 0; state < NUM_UI_STATES; ++state) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, STATE_NAME_LINE,
                             GetVornUINameForState(static_cast<UIState>(state)));
    }
}

// A number that is not finite is refused in red where values reach a widget; the command then claims nothing.
bool IsValueTakenByWidgets(const NamedProperties& properties, const std::string& name)
{
    return IsFiniteLayoutValue(properties.FindByHash(HashedCaseInsensitiveString::CalculateHash(name)));
}

} // namespace

std::vector<std::string> GetCommandWords(const NamedProperties& args)
{
    std::vector<std::string> words;
    args.Get("argList", words);
    return words;
}

void SetParentPropertyForParentNameOrHandleAsString(const std::string& text, NamedProperties& properties)
{
    if (text.empty()) {
        return;
    }
    const int handle = TextToInt(text);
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
    const std::vector<std::string> words = GetCommandWords(args);
    if (words.empty()) {
        ConsolePrintf(DEFINITION_NAME_REQUIRED_MESSAGE);
        return;
    }
    NamedProperties properties;
    properties.Set<std::string>("WidgetDefinitionName", words[0]);
    if (!SetSizeOffsetAndExpression(words, 2, 5, "UIB.CreateWidgetFromDefinition", properties)) {
        return;
    }
    if (words.size() > 1) {
        SetParentPropertyForParentNameOrHandleAsString(words[1], properties);
    }
    const std::string name = words.size() > 4 ? words[4] : "";
    if (words.size() > 4) {
        properties.Set<std::string>("Name", name);
    }
    const int handle = CreateWidgetFromDefinition(properties);
    if (handle != UI_HANDLE_NONE) {
        ConsolePrintf(CREATED_FROM_DEFINITION_MESSAGE, name.c_str(), handle, words[0].c_str());
    }
}

// Words: the type and the name, then the parent, size, offset and expression, each optional. A type the
// factory has no class for, and an expression that cannot take values, are refused before anything is made.
void VornUIBasic::Command_CreateWidgetFromProperties(NamedProperties& args)
{
    const std::vector<std::string> words = GetCommandWords(args);
    if (words.size() < 2) {
        ConsolePrintf(CREATE_MISSING_ARGUMENTS_MESSAGE);
        return;
    }
    const UIWidgetType type = GetUIWidgetTypeFromName(words[0]);
    if (!CanCreateWidgetType(type)) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, UNKNOWN_WIDGET_TYPE_MESSAGE, words[0].c_str());
        return;
    }
    NamedProperties properties;
    properties.Set<UIWidgetType>("Type", type);
    properties.Set<std::string>("Name", words[1]);
    if (!SetSizeOffsetAndExpression(words, 3, 5, "UIB.CreateWidgetFromProperties", properties)) {
        return;
    }
    if (words.size() > 2) {
        SetParentPropertyForParentNameOrHandleAsString(words[2], properties);
    }
    const int handle = CreateWidgetFromDefinition(properties);
    ConsolePrintf(CREATED_FROM_PROPERTIES_MESSAGE, words[0].c_str(), words[1].c_str(), handle);
}

// The word names the widget, name first.
void VornUIBasic::Command_DeleteWidget(NamedProperties& args)
{
    const std::vector<std::string> words = GetCommandWords(args);
    if (words.size() != 1) {
        ConsolePrintf(DELETE_USAGE_MESSAGE);
        return;
    }
    BaseWidget* widget = FindWidgetByNameOrHandle(words[0]);
    if (!widget) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, DELETE_NOT_FOUND_MESSAGE, words[0].c_str());
        return;
    }
    if (widget == m_rootWindow.get()) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, DELETE_ROOT_MESSAGE, words[0].c_str());
        return;
    }
    if (RefuseDeletingPartAlone(*widget)) {
        return;
    }
    const int handle = widget->GetHandle();
    ConsolePrintfColored(ConsoleColors::PROGRESS, DELETING_MESSAGE, GetUIWidgetTypeName(widget->GetType()),
                         widget->GetName().c_str(), handle);
    DeleteWidget(handle);
}

// Words: the widget (name first), the property and its value text.
void VornUIBasic::Command_SetDefaultProperty(NamedProperties& args)
{
    const std::vector<std::string> words = GetCommandWords(args);
    BaseWidget* widget = FindWidgetForPropertyCommand(SET_DEFAULT_PROPERTY_COMMAND, words, DEFAULT_PROPERTY_WORDS);
    if (!widget || !IsValueTextUsable(SET_DEFAULT_PROPERTY_COMMAND, words[1], words[2])) {
        return;
    }
    const int handle = widget->GetHandle();
    NamedProperties properties;
    if (!SetWidgetPropertyFromString(words[1], words[2], properties)) {
        ConsolePrintf(PROPERTY_NOT_SET_MESSAGE, words[1].c_str(), words[2].c_str(), handle);
        return;
    }
    const bool isTaken = IsValueTakenByWidgets(properties, words[1]);
    SetWidgetProperties(handle, properties);
    if (isTaken) {
        ConsolePrintf(PROPERTY_SET_MESSAGE, words[1].c_str(), words[2].c_str(), handle);
    }
}

// Words: the widget (name first), the state, the property and its value text.
void VornUIBasic::Command_SetStateProperty(NamedProperties& args)
{
    const std::vector<std::string> words = GetCommandWords(args);
    BaseWidget* widget = FindWidgetForPropertyCommand(SET_STATE_PROPERTY_COMMAND, words, STATE_PROPERTY_WORDS);
    if (!widget) {
        return;
    }
    const UIState state = GetUIStateFromName(words[1]);
    if (state == UI_STATE_NONE) {
        PrintStateNames(words[1]);
        return;
    }
    if (!IsValueTextUsable(SET_STATE_PROPERTY_COMMAND, words[2], words[3])) {
        return;
    }
    const int handle = widget->GetHandle();
    NamedProperties properties;
    if (!SetWidgetPropertyFromString(words[2], words[3], properties)) {
        ConsolePrintf(STATE_PROPERTY_NOT_SET_MESSAGE, words[2].c_str(), words[3].c_str(), handle, words[1].c_str());
        return;
    }
    const bool isTaken = IsValueTakenByWidgets(properties, words[2]);
    SetWidgetStateProperties(handle, state, properties);
    if (isTaken) {
        ConsolePrintf(STATE_PROPERTY_SET_MESSAGE, words[2].c_str(), words[3].c_str(), handle, words[1].c_str());
    }
}
