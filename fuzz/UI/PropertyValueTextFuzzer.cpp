// The text a developer types into a line of the run-time property editor, or a console line gives
// UIB.SetDefaultProperty: arbitrary text converted for one registered property of every type code that has
// an editor (SetWidgetPropertyFromString), then shown as the editor shows a value of that type. The
// converter may only store a value of the property's own type under its name, and must answer false with
// the set untouched when it stores nothing.
#include "fuzz/support/FuzzSupport.h"

#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "UI/VornUIBasic/Editors/EditableProperty.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"

#include <map>
#include <string>
#include <vector>

namespace {

// One registered name per type code, the first in hash order.
const std::vector<const UIPropertyDefinitionBase*>& GetOnePropertyPerTypeCode()
{
    static const std::vector<const UIPropertyDefinitionBase*> chosen = [] {
        std::map<int, const UIPropertyDefinitionBase*> byCode;
        for (const auto& [hash, definition] : GetUIPropertyRegistry()) {
            byCode.emplace(static_cast<int>(definition->typeCode), definition.get());
        }
        std::vector<const UIPropertyDefinitionBase*> definitions;
        for (const auto& [code, definition] : byCode) {
            definitions.push_back(definition);
        }
        return definitions;
    }();
    return chosen;
}

template <typename T> void ShowStored(const NamedProperties& converted, unsigned hash)
{
    T value{};
    if (converted.GetByHash(hash, value) != PROPERTY_FETCH_OK) {
        ReportFinding("the converted value is missing or of another type than its property's");
    }
    GetEditableValueText(value);
}

void ShowAsTheEditorDoes(UIPropertyType code, const NamedProperties& converted, unsigned hash)
{
    switch (code) {
    case PROPERTY_TYPE_STRING:
        return ShowStored<std::string>(converted, hash);
    case PROPERTY_TYPE_BOOL:
        return ShowStored<bool>(converted, hash);
    case PROPERTY_TYPE_INT:
    case PROPERTY_TYPE_SOUND_HANDLE:
        return ShowStored<int>(converted, hash);
    case PROPERTY_TYPE_FLOAT:
        return ShowStored<float>(converted, hash);
    case PROPERTY_TYPE_DOUBLE:
        return ShowStored<double>(converted, hash);
    case PROPERTY_TYPE_VECTOR2:
        return ShowStored<Vector2>(converted, hash);
    case PROPERTY_TYPE_INT_VECTOR2:
        return ShowStored<IntVector2>(converted, hash);
    case PROPERTY_TYPE_MATRIX4:
        return ShowStored<LibMatrix::tmat4<float>>(converted, hash);
    case PROPERTY_TYPE_RGBA:
        return ShowStored<Rgba>(converted, hash);
    case PROPERTY_TYPE_RGBA_INTERVAL:
        return ShowStored<RgbaInterval>(converted, hash);
    case PROPERTY_TYPE_DOCKING_STYLE:
        return ShowStored<UIDockingStyle>(converted, hash);
    case PROPERTY_TYPE_ANCHORING_TYPE:
        return ShowStored<UIAnchoringType>(converted, hash);
    case PROPERTY_TYPE_CHILD_RESIZE_BEHAVIOR:
        return ShowStored<UIChildResizeBehavior>(converted, hash);
    case PROPERTY_TYPE_TEXTURE:
        return ShowStored<Texture*>(converted, hash);
    case PROPERTY_TYPE_BLEND_FACTOR:
        return ShowStored<BlendFactor>(converted, hash);
    case PROPERTY_TYPE_HORIZONTAL_ALIGNMENT:
        return ShowStored<HorizontalAlignment>(converted, hash);
    case PROPERTY_TYPE_VERTICAL_ALIGNMENT:
        return ShowStored<VerticalAlignment>(converted, hash);
    case PROPERTY_TYPE_ALIGNMENT2D:
        return ShowStored<Alignment2D>(converted, hash);
    case PROPERTY_TYPE_LAYOUT_ALGORITHM:
        return ShowStored<UILayoutAlgorithm>(converted, hash);
    case PROPERTY_TYPE_TEXT_DRAW_MODE:
        return ShowStored<TextDrawMode>(converted, hash);
    default:
        return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return RunReader([&] {
        const std::string text = InputText(data, size);
        for (const UIPropertyDefinitionBase* definition : GetOnePropertyPerTypeCode()) {
            NamedProperties converted;
            const bool stored = SetWidgetPropertyFromString(definition->name, text, converted);
            if (!stored) {
                if (!converted.IsEmpty()) {
                    ReportFinding("a conversion that answered false stored a value");
                }
                continue;
            }
            if (converted.GetCount() != 1) {
                ReportFinding("a conversion stored other than one value");
            }
            ShowAsTheEditorDoes(definition->typeCode, converted,
                                HashedCaseInsensitiveString::CalculateHash(definition->name));
        }
    });
}
