// Layout files on arbitrary bytes, loaded as the UI loads them (aliases, definitions registered and
// announced), then every definition of the layout found again by its name and described. Refusals (a
// definition without a type, a line of no usable type, a broken alias, a malformed document) are clear
// results; the layout goes with its aliases and definitions.
//
// Each definition then becomes a widget under the root window, and two frames update and draw them on a
// renderer that draws nothing: the counts and sizes a layout gives (division lines, visible slots, row
// heights) must be held to what can be drawn, so that every frame ends. Each tab view made is then named as
// its own button container, and each definition is made again inside every container made, those that
// refuse some children (a radio box, a menu) included: a refused child goes, a tab view never loops on its
// own buttons. Then every widget is asked to go by console line, oldest first, with a frame after each: a
// composite's part is refused and stays, and a part that goes with the container it stands in (a tab view's
// button in another group) leaves its composite working without it.
#include "UIFileFuzzing.h"

#include "Core/Diagnostics/VornException.h"
#include "Core/Time/Clock.h"
#include "Core/Variables/VornExpression.h"
#include "UI/VornUIBasic/Containers/TabViewWidget.h"
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"

#include "Core/Events/VornEventSystem.h"
#include "support/ConsoleLine.h"
#include "support/SilentRenderer.h"
#include "support/StubApplication.h"

#include <string>
#include <vector>

namespace {

constexpr int DRAWN_FRAMES = 2;
// Enough for every widget of a small layout; a large one is not deleted one by one past these.
constexpr size_t MOST_DELETIONS = 48;
// The definitions made again inside containers, and the containers they are made in.
constexpr size_t MOST_NESTED_DEFINITIONS = 8;
constexpr size_t MOST_HOST_CONTAINERS = 8;

// A screen of 1024 by 768 without a window, and a renderer that puts nothing on it; made once for the run,
// before the UI module, whose root window takes the screen's size when it starts.
struct SilentScreen
{
    SilentScreen()
    {
        application.virtualScreenSize = IntVector2(1024, 768);
        application.clientSize = application.virtualScreenSize;
    }

    StubApplication application;
    BlankRenderer renderer;
};

void DrawFrame(VornUIBasic& module)
{
    WindowWidget* root = VornUIBasic::GetRootWindow();
    root->GetClock().m_time += 1.0;
    ForEachLiveWidget(root->GetExternalChildren(), [](BaseWidget& child) { child.Update(); });
    module.BeginFrame();
    module.EndFrame();
}

// A refusal (a child its container does not take, a property of no usable value) is a clear result: the
// widgets that follow are made all the same.
BaseWidget* MakeFromDefinition(VornUIBasic& module, NamedProperties& properties)
{
    try {
        return FindLiveWidgetByHandle(module.CreateWidgetFromDefinition(properties));
    } catch (const VornException&) {
        return nullptr;
    }
}

void MakeAndDrawWidgets(VornUIBasic& module, const std::vector<std::string>& definitionNames)
{
    for (const std::string& name : definitionNames) {
        NamedProperties properties;
        properties.Set<std::string>("WidgetDefinitionName", name);
        if (BaseWidget* widget = MakeFromDefinition(module, properties)) {
            widget->MakeVisible();
        }
    }
    for (int frame = 0; frame < DRAWN_FRAMES; ++frame) {
        DrawFrame(module);
    }
}

void NameTabViewsAsTheirOwnButtonContainers()
{
    std::vector<std::string> names;
    for (BaseWidget* widget : BaseWidget::GetLiveInstances()) {
        if (dynamic_cast<TabViewWidget*>(widget) && !widget->GetName().empty()) {
            names.push_back(widget->GetName());
        }
    }
    for (const std::string& name : names) {
        FireConsoleLine(VornEventSystem::GetInstance(),
                        "UIB.SetDefaultProperty " + name + " TabViewButtonContainerName " + name);
    }
}

void MakeDefinitionsInsideContainers(VornUIBasic& module, const std::vector<std::string>& definitionNames)
{
    std::vector<UIHandle> hosts;
    for (BaseWidget* widget : BaseWidget::GetLiveInstances()) {
        if (dynamic_cast<ContainerWidget*>(widget) && widget != VornUIBasic::GetRootWindow() &&
            hosts.size() < MOST_HOST_CONTAINERS) {
            hosts.push_back(widget->GetHandle());
        }
    }
    for (UIHandle host : hosts) {
        for (size_t index = 0; index < definitionNames.size() && index < MOST_NESTED_DEFINITIONS; ++index) {
            if (!FindLiveWidgetByHandle(host)) {
                break;
            }
            NamedProperties properties;
            properties.Set<std::string>("WidgetDefinitionName", definitionNames[index]);
            properties.Set<std::string>("Name", definitionNames[index] + "Inside" + std::to_string(host));
            properties.Set<int>("Parent", host);
            MakeFromDefinition(module, properties);
        }
    }
    DrawFrame(module);
}

void DeleteEachWidgetByConsoleLine(VornUIBasic& module)
{
    const BaseWidget* root = VornUIBasic::GetRootWindow();
    std::vector<UIHandle> handles;
    for (const BaseWidget* widget : BaseWidget::GetLiveInstances()) {
        if (widget != root && handles.size() < MOST_DELETIONS) {
            handles.push_back(widget->GetHandle());
        }
    }
    for (UIHandle handle : handles) {
        if (FindLiveWidgetByHandle(handle)) {
            FireConsoleLine(VornEventSystem::GetInstance(), "UIB.DeleteWidget " + std::to_string(handle));
            DrawFrame(module);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const SilentScreen* screen = new SilentScreen;
    (void)screen;
    VornUIBasic& module = GetStartedUIModule();
    RunReader([&] {
        if (!LoadInputAsUIFile(data, size, "fuzz.Layout.xml") || GetActiveLayouts().empty()) {
            return;
        }
        const VornExpression context;
        std::vector<std::string> definitionNames;
        for (const auto& [name, definition] : GetActiveLayouts().back()->GetDefinitionIndex()) {
            if (VornUIBasicWidgetDefinition* found = FindWidgetDefinitionInActiveLayouts(name, context)) {
                found->GetDescription();
                definitionNames.push_back(name);
            }
        }
        MakeAndDrawWidgets(module, definitionNames);
        NameTabViewsAsTheirOwnButtonContainers();
        MakeDefinitionsInsideContainers(module, definitionNames);
        DeleteEachWidgetByConsoleLine(module);
    });
    ForgetLoadedUIFiles();
    return 0;
}
