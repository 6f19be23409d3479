// The UI's debugging commands: dumping a widget's properties, listing every property the widgets know,
// marking a widget for the debug overlay (located) or for a debugger (caught), and switching widget drawing
// off. Bad words end in a message; nothing here changes a widget.
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/ComponentText.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Text/TextConversions.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Debugging/WidgetDebugColors.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/VornUIBasic.h"

#include <algorithm>
#include <tuple>
#include <string>
#include <vector>

namespace {

constexpr const char* WIDGET_NOT_FOUND_MESSAGE =
    "ERROR: Could not find a widget whose name or UIHandle matches \"%s\"\n";
constexpr const char* DUMP_REQUIRES_WIDGET_MESSAGE = "UIB.DumpWidgetProperties requires <handle or name>\n";

constexpr const char* DEBUG_STATE_USAGE_MESSAGE = "UIB.SetDebugState takes exactly 2 arguments: <debugState> [value]\n";
constexpr const char* ENABLE_RENDERING_STATE = "enableRendering";
constexpr const char* RENDERING_SET_MESSAGE = "Setting UI Rendering to %s\n";
constexpr const char* UNKNOWN_DEBUG_STATE_MESSAGE = "ERROR: Unknown debug state: %s\n";

constexpr const char* LISTING_HEADER_MESSAGE = "\nListing all %d defined UI Widget properties:\n\n";
constexpr const char* CATEGORY_LINE = "%s\n";
constexpr const char* PROPERTY_LINE = "  %s (%s=%s) %c %s\n";

// The locate and the catch command work alike on their own handle and differ in their words.
struct MarkCommand
{
    const char* noneMessage;
    const char* vanishedMessage;
    const char* currentMessage;
    const char* usageLine;
    const char* disableUsageLine;
    const char* offMessage;
    const char* disableHintLine;
    const char* nowMessage;
    // The locate command says nothing more once its widget has vanished.
    bool usageAfterVanished;
};
constexpr MarkCommand LOCATE_COMMAND = {
    "No widget is currently being located.\n",
    "  (Locating non-existent widget handle ID #%d - perhaps it has been deleted?)\n",
    "  Currently watching %s widget #%d - %s\n",
    "  usage is:   UIB.LocateWidget <handle or name>\n",
    "  to disable: UIB.LocateWidget off\n",
    "  Widget location turned off.\n",
    "  Use \"UIB.LocateWidget off\" to disable.\n",
    "  Now locating %s widget #%d - %s.\n",
    false};
constexpr MarkCommand CATCH_COMMAND = {
    "No widget is currently being caught.\n",
    "  (Unable to find widget matching current catch handle #%d - perhaps it has been deleted?)\n",
    "  Currently catching %s widget #%d - %s\n",
    "  usage is:   UIB.SetCatchWidget <handle or name>\n",
    "  to disable: UIB.SetCatchWidget off\n",
    "  Widget catching turned off.\n",
    "  Use \"UIB.SetCatchWidget off\" to disable.\n",
    "  Now catching %s widget #%d - %s.\n",
    true};

// Without a word: what the handle marks now, and how to use the command.
void PrintMarkedWidget(const MarkCommand& command, int handle)
{
    if (handle == UI_HANDLE_NONE) {
        ConsolePrintf("%s", command.noneMessage);
    } else if (const BaseWidget* widget = FindLiveWidgetByHandle(handle)) {
        ConsolePrintf(command.currentMessage, GetUIWidgetTypeName(widget->GetType()), handle,
                      widget->GetName().c_str());
    } else {
        ConsolePrintf(command.vanishedMessage, handle);
        if (!command.usageAfterVanished) {
            return;
        }
    }
    ConsolePrintf("%s", command.usageLine);
    ConsolePrintf("%s", command.disableUsageLine);
}

void RunMarkCommand(const MarkCommand& command, const NamedProperties& args, int& handle)
{
    const std::vector<std::string> words = GetCommandWords(args);
    if (words.empty()) {
        PrintMarkedWidget(command, handle);
        return;
    }
    if (CompareStringsCaseInsensitive(words[0], "off") == 0) {
        handle = UI_HANDLE_NONE;
        ConsolePrintf("%s", command.offMessage);
        return;
    }
    const BaseWidget* widget = FindLiveWidgetByHandle(ParseWidgetHandleOrName(words[0]));
    if (!widget) {
        ConsolePrintfColored(DEBUG_LIGHT_ORANGE, WIDGET_NOT_FOUND_MESSAGE, words[0].c_str());
        ConsolePrintf("%s", command.disableHintLine);
        return;
    }
    handle = widget->GetHandle();
    ConsolePrintf(command.nowMessage, GetUIWidgetTypeName(widget->GetType()), handle, widget->GetName().c_str());
    ConsolePrintf("%s", command.disableHintLine);
}

// By category then name, as plain bytes: upper case sorts before lower case. The two are compared one after
// the other, not joined: joined, a category that begins another ("Menu", "MenuBar") would interleave with it.
std::vector<const UIPropertyDefinitionBase*> GetDefinitionsInListingOrder()
{
    std::vector<const UIPropertyDefinitionBase*> definitions;
    for (const auto& entry : GetUIPropertyRegistry()) {
        definitions.push_back(entry.second.get());
    }
    std::stable_sort(definitions.begin(), definitions.end(),
                     [](const UIPropertyDefinitionBase* a, const UIPropertyDefinitionBase* b) {
                         return std::tie(a->category, a->name) < std::tie(b->category, b->name);
                     });
    return definitions;
}

} // namespace

// Kept out of line and given a statement the compiler must keep, so a breakpoint here always has a place.
[[gnu::noinline]] void PassUICatchPoint(const BaseWidget& widget)
{
    asm volatile("" : : "r"(&widget) : "memory");
}

int ParseWidgetHandleOrName(const std::string& text)
{
    if (text.empty()) {
        return UI_HANDLE_NONE;
    }
    if (text == "0") {
        return 0;
    }
    const int handle = TextToInt(text);
    if (handle > 0) {
        return handle;
    }
    const BaseWidget* widget = VornUIBasic::FindWidgetByNameOrHandle(text);
    return widget ? widget->GetHandle() : UI_HANDLE_NONE;
}

// A widget event's record names the widget by its UIHandle; a typed line by its words, number first.
void VornUIBasic::Command_DumpWidgetProperties(NamedProperties& args)
{
    int handle = UI_HANDLE_NONE;
    std::string word;
    std::string propertyName;
    if (args.Get("UIHandle", handle) != PROPERTY_FETCH_OK) {
        const std::vector<std::string> words = GetCommandWords(args);
        if (words.empty()) {
            ConsolePrintf(DUMP_REQUIRES_WIDGET_MESSAGE);
            return;
        }
        word = words[0];
        handle = ParseWidgetHandleOrName(word);
        propertyName = words.size() > 1 ? words[1] : "";
    }
    const BaseWidget* widget = FindLiveWidgetByHandle(handle);
    if (!widget) {
        ConsolePrintfColored(DEBUG_LIGHT_ORANGE, WIDGET_NOT_FOUND_MESSAGE, word.c_str());
        return;
    }
    widget->DumpProperties(propertyName);
}

// A category heading each time the category changes, compared without regard to letter case.
void VornUIBasic::Command_ListAllWidgetProperties(NamedProperties& /*args*/)
{
    const std::vector<const UIPropertyDefinitionBase*> definitions = GetDefinitionsInListingOrder();
    ConsolePrintfColored(DEBUG_GREY, LISTING_HEADER_MESSAGE, static_cast<int>(definitions.size()));
    std::string category;
    for (const UIPropertyDefinitionBase* definition : definitions) {
        if (CompareStringsCaseInsensitive(definition->category, category) != 0) {
            category = definition->category;
            ConsolePrintfColored(DEBUG_GOLD, CATEGORY_LINE, category.c_str());
        }
        ConsolePrintfColored(DEBUG_LIGHT_GREY, PROPERTY_LINE, definition->name.c_str(), definition->typeName.c_str(),
                             definition->defaultValueText.c_str(), definition->description.empty() ? ' ' : ':',
                             definition->description.c_str());
    }
}

void VornUIBasic::Command_LocateWidget(NamedProperties& args)
{
    RunMarkCommand(LOCATE_COMMAND, args, m_locatedWidgetHandle);
}

void VornUIBasic::Command_SetCatchWidget(NamedProperties& args)
{
    RunMarkCommand(CATCH_COMMAND, args, UIContext::Get().GetFrame().catchWidget);
}

// Only "True", "true" and "1" switch drawing on; the value is echoed as typed.
void VornUIBasic::Command_SetDebugState(NamedProperties& args)
{
    const std::vector<std::string> words = GetCommandWords(args);
    if (words.size() != 2) {
        ConsolePrintf(DEBUG_STATE_USAGE_MESSAGE);
        return;
    }
    if (CompareStringsCaseInsensitive(words[0], ENABLE_RENDERING_STATE) != 0) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, UNKNOWN_DEBUG_STATE_MESSAGE, words[0].c_str());
        return;
    }
    UIContext::Get().GetFrame().renderingEnabled = ParseBool(words[1]);
    ConsolePrintfColored(ConsoleColors::PROGRESS, RENDERING_SET_MESSAGE, words[1].c_str());
}
