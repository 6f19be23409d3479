// Widgets made from a widget definition on arbitrary bytes: a document that parses becomes the definition
// "Fuzz" of an active layout (beside a small one, "Base", that it may include), and the UI module makes a
// widget from it under its root window, updates the tree twice with the clocks moved on, shows and hides
// what it made, and deletes it. Refusals (an unknown widget type, a missing include, an include cycle, a
// property of no known name) are clear results; every widget made is gone again afterwards.
#include "UIFileFuzzing.h"
#include "fuzz/support/FuzzSupport.h"

#include "Core/Time/Clock.h"
#include "UI/VornUIBasic/Containers/WindowWidget.h"
#include "UI/VornUIBasic/Layouts/VornUIBasicLayout.h"
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"
#include "UI/VornUIBasic/VornUIBasic.h"

#include <memory>

namespace {

constexpr const char* BASE_DEFINITION = "<Widget WidgetName='Base' widgetType='Group'><Size value='20,20'/>"
                                        "<Widget WidgetName='BaseChild' widgetType='Layout'/></Widget>";

void AddLayoutWith(const XMLNode& root)
{
    XMLResults results;
    XMLNode base = XMLNode::ParseString(BASE_DEFINITION, &results);
    auto layout = std::make_unique<VornUIBasicLayout>();
    layout->RegisterWidgetDefinition(std::make_shared<VornUIBasicWidgetDefinition>("Base", base));
    layout->RegisterWidgetDefinition(std::make_shared<VornUIBasicWidgetDefinition>("Fuzz", root));
    XMLNode::DeleteNodeContent(base);
    GetActiveLayouts().push_back(std::move(layout));
}

void UseTheWidgets(VornUIBasic& module, int handle)
{
    WindowWidget* root = VornUIBasic::GetRootWindow();
    for (int frame = 0; frame < 2; ++frame) {
        root->GetClock().m_time += 1.0;
        ForEachLiveWidget(root->GetExternalChildren(), [](BaseWidget& child) { child.Update(); });
        module.BeginFrame();
    }
    if (BaseWidget* widget = FindLiveWidgetByHandle(handle)) {
        widget->Hide();
        widget->Show();
    }
}

// Whatever the input left (a widget made before a later step refused) goes with the layout.
void CleanUp()
{
    GetActiveLayouts().clear();
    if (WindowWidget* root = VornUIBasic::GetRootWindow()) {
        root->DeleteChildren("");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VornUIBasic& module = GetStartedUIModule();
    RunReader([&] {
        ParsedXMLInput document(data, size);
        if (document.root.IsEmpty()) {
            return;
        }
        AddLayoutWith(document.root);
        NamedProperties properties;
        properties.Set<std::string>("WidgetDefinitionName", "Fuzz");
        UseTheWidgets(module, module.CreateWidgetFromDefinition(properties));
    });
    CleanUp();
    return 0;
}
