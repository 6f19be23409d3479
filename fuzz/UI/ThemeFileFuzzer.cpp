// Theme files on arbitrary bytes, loaded as the UI loads them, then every style of the theme given to a
// widget, which evaluates the style's resolved lines into the widget's style layers, and the composed name of
// each pair of styles asked for. Refusals (an unknown parent, a line of no usable type, a property of no known
// name, a malformed document) are clear results; the styles go with the themes and the widgets.
#include "UIFileFuzzing.h"

#include "UI/VornUIBasic/Styles/VornUIBasicStyle.h"

#include <vector>

namespace {

void GiveEveryStyleToAWidget(VornUIBasic& module)
{
    std::vector<std::string> names;
    for (const auto& theme : GetThemes()) {
        for (const auto& [name, style] : theme->GetStyles()) {
            names.push_back(style->GetName());
        }
    }
    for (const std::string& name : names) {
        NamedProperties properties;
        properties.Set<UIWidgetType>("Type", UI_WIDGET_TYPE_GROUP);
        properties.Set<std::string>("Name", "Styled");
        properties.Set<std::string>("Style", name);
        module.CreateComponent(properties);
    }
    if (names.size() >= 2) {
        FindStyleByName(names[0] + "." + names[1]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VornUIBasic& module = GetStartedUIModule();
    RunReader([&] {
        if (LoadInputAsUIFile(data, size, "fuzz.Theme.xml")) {
            GiveEveryStyleToAWidget(module);
        }
    });
    ForgetLoadedUIFiles();
    return 0;
}
