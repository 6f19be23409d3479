// The UI's console commands and its input routing on arbitrary lines. Each line of the input is one step:
// its first byte chooses it, counted from '0': '0' UIB.PushWindow, '1' UIB.PopWindow and '2'
// UIB.CreateWidgetFromDefinition, '3' an input event whose kind and key code are the next two bytes, then
// '4' UIB.CreateWidgetFromProperties, '5' UIB.DeleteWidget, '6' UIB.SetDefaultProperty, '7'
// UIB.SetStateProperty, '8' UIB.DumpWidgetProperties, '9' UIB.ListAllWidgetProperties, ':' UIB.LocateWidget,
// ';' UIB.SetDebugState and '<' UIB.SetCatchWidget, each command with the rest of the line as its argument
// text; a line that begins with "UIB." runs as it stands, as a console line typed by hand. The active layout holds a
// window "Dialog" with a group, a group "Panel", and containers that refuse what a line may make inside them: a
// radio box "Choices" (radio buttons only), a menu "Options" (menu items only) and a tab view "Tabs" named as
// its own button container, with two tab views "Ping" and "Pong" that name each other. After the steps the tree is
// updated and the clip stack must be empty, and every stacked window must be a live window under the root window:
// anything else aborts. A line that deletes the root window leaves the module without one; the module is started again
// for the next input.
#include "UIFileFuzzing.h"
#include "fuzz/support/FuzzSupport.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Containers/WindowWidget.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Layouts/VornUIBasicLayout.h"
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"
#include "UI/VornUIBasic/VornUIBasic.h"
#include "support/ConsoleLine.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Null stands for the input event.
constexpr const char* STEPS[] = {"UIB.PushWindow",
                                 "UIB.PopWindow",
                                 "UIB.CreateWidgetFromDefinition",
                                 nullptr,
                                 "UIB.CreateWidgetFromProperties",
                                 "UIB.DeleteWidget",
                                 "UIB.SetDefaultProperty",
                                 "UIB.SetStateProperty",
                                 "UIB.DumpWidgetProperties",
                                 "UIB.ListAllWidgetProperties",
                                 "UIB.LocateWidget",
                                 "UIB.SetDebugState",
                                 "UIB.SetCatchWidget"};
constexpr size_t STEP_KINDS = std::size(STEPS);
constexpr size_t MOST_LINES = 24;
constexpr const char* DEFINITIONS[][2] = {
    {"Dialog", "<Widget WidgetName='Dialog' widgetType='Window'><Dialog value='true'/><Size value='200,100'/>"
               "<Widget WidgetName='Inside' widgetType='Group'><EscapeEvent value='Nothing'/></Widget></Widget>"},
    {"Panel", "<Widget WidgetName='Panel' widgetType='Group'><Size value='50,50'/></Widget>"},
    {"Choices", "<Widget WidgetName='Choices' widgetType='RadioBox'><Size value='100,60'/></Widget>"},
    {"Options", "<Widget WidgetName='Options' widgetType='Menu'/>"},
    {"Tabs", "<Widget WidgetName='Tabs' widgetType='TabView'><TabViewButtonContainerName value='Tabs'/></Widget>"},
    {"Ping", "<Widget WidgetName='Ping' widgetType='TabView'><TabViewButtonContainerName value='Pong'/></Widget>"},
    {"Pong", "<Widget WidgetName='Pong' widgetType='TabView'><TabViewButtonContainerName value='Ping'/></Widget>"},
};

void AddLayout()
{
    auto layout = std::make_unique<VornUIBasicLayout>();
    for (const auto& [name, text] : DEFINITIONS) {
        XMLResults results;
        XMLNode node = XMLNode::ParseString(text, &results);
        layout->RegisterWidgetDefinition(std::make_shared<VornUIBasicWidgetDefinition>(name, node));
        XMLNode::DeleteNodeContent(node);
    }
    GetActiveLayouts().push_back(std::move(layout));
}

void RunStep(VornUIBasic& module, const std::string& line)
{
    if (line.rfind("UIB.", 0) == 0) {
        FireConsoleLine(VornEventSystem::GetInstance(), line);
        return;
    }
    const size_t kind = static_cast<unsigned char>(line[0] - '0') % STEP_KINDS;
    if (STEPS[kind]) {
        FireConsoleLine(VornEventSystem::GetInstance(), std::string(STEPS[kind]) + " " + line.substr(1));
        return;
    }
    const int eventKind = line.size() > 1 ? static_cast<unsigned char>(line[1]) % 9 : 0;
    const int code = line.size() > 2 ? static_cast<unsigned char>(line[2]) : 0;
    module.HandleInputEvent(eventKind, code);
}

void CheckTheStack()
{
    if (!UIContext::Get().GetFrame().clipStack.empty()) {
        ReportFinding("a pointer move left rectangles on the clip stack");
    }
    WindowWidget* root = VornUIBasic::GetRootWindow();
    if (!root) {
        return;
    }
    std::vector<WindowWidget*> windows;
    root->CollectStackWindows(windows);
    for (WindowWidget* window : windows) {
        if (FindLiveWidgetByHandle(window->GetHandle()) != window || !root->HasChild(window)) {
            ReportFinding("the window stack holds a window that is gone or not the root window's child");
        }
    }
}

// The debugging flags the commands set are the program's, not the module's: they go back as well.
void CleanUp(VornUIBasic& module)
{
    GetActiveLayouts().clear();
    if (WindowWidget* root = VornUIBasic::GetRootWindow()) {
        root->DeleteChildren("");
    } else {
        module.Shutdown();
        module.Startup();
    }
    UIContext::Get().GetFrame().clipStack.clear();
    UIContext::Get().GetFrame().renderingEnabled = true;
    UIContext::Get().GetFrame().catchWidget = UI_HANDLE_NONE;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VornUIBasic& module = GetStartedUIModule();
    RunReader([&] {
        AddLayout();
        size_t lineCount = 0;
        for (const std::string& line : SplitString(InputText(data, size), '\n', false)) {
            if (!line.empty() && ++lineCount <= MOST_LINES) {
                RunStep(module, line);
            }
        }
        if (WindowWidget* root = VornUIBasic::GetRootWindow()) {
            root->Update();
            module.BeginFrame();
        }
        CheckTheStack();
    });
    CleanUp(module);
    return 0;
}
