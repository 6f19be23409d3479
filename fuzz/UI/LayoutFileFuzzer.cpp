// Layout files on arbitrary bytes, loaded as the UI loads them (aliases, definitions registered and
// announced), then every definition of the layout found again by its name and described. Refusals (a
// definition without a type, a line of no usable type, a broken alias, a malformed document) are clear
// results; the layout goes with its aliases and definitions.
#include "UIFileFuzzing.h"

#include "Core/Variables/VornExpression.h"
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GetStartedUIModule();
    RunReader([&] {
        if (!LoadInputAsUIFile(data, size, "fuzz.Layout.xml") || GetActiveLayouts().empty()) {
            return;
        }
        const VornExpression context;
        for (const auto& [name, definition] : GetActiveLayouts().back()->GetDefinitionIndex()) {
            if (VornUIBasicWidgetDefinition* found = FindWidgetDefinitionInActiveLayouts(name, context)) {
                found->GetDescription();
            }
        }
    });
    ForgetLoadedUIFiles();
    return 0;
}
