/*
 * Loads the editor layout, makes the main window from it and pushes that window, then draws a red
 * outline for each widget whose post-render event reaches OnRenderMaterialCallback. The callback
 * is registered before the layout is loaded.
 */
#include "gamecode/Editor/QuillonEditor.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Files/VornPath.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Interfaces/VornUIInterface.h"
#include "Core/Math/AABB2.h"
#include "Core/Properties/NamedProperties.h"

#include <charconv>
#include <string>

namespace {

constexpr const char* RENDER_CALLBACK_EVENT = "RenderMaterialCallbackEvent";
constexpr const char* EDITOR_LAYOUT_PATH = "Global/UI/Editor.Layout.xml";
constexpr const char* EDITOR_WINDOW_DEFINITION = "EditorMainWindow";
constexpr Rgba OUTLINE_COLOR{255, 0, 0, 255};
constexpr float OUTLINE_WIDTH = 2.0f;

// A widget's companion property is registered as a text, so a layout line always hands the value over as
// one: a text that is wholly a decimal integer counts as that integer. Any other property stays -1.
int ReadOutlineValue(const NamedProperties& properties)
{
    int value = -1;
    // An int property is used as it is; the text form is read only when that fetch fails.
    if (properties.Get("PostRenderEventToFireProperty", value) == PROPERTY_FETCH_OK) {
        return value;
    }
    std::string text;
    if (properties.Get("PostRenderEventToFireProperty", text) != PROPERTY_FETCH_OK || text.empty()) {
        return -1;
    }
    const char* end = text.data() + text.size();
    int parsed = -1;
    // from_chars must consume the whole text: "12" gives 12, but "12a" and " 12" give -1, because
    // it neither skips blanks nor allows trailing characters.
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    return error == std::errc() && stop == end ? parsed : -1;
}

} // namespace

void QuillonEditor::Startup()
{
    RegisterEvent<QuillonEditor>(RENDER_CALLBACK_EVENT, this, &QuillonEditor::OnRenderMaterialCallback);
    NamedProperties properties;
    properties.Set<VornPath>("FullPath", VornPath(PATH_KIND_DATA, EDITOR_LAYOUT_PATH));
    VornEventSystem::GetInstance().FireEvent("LoadVornUIBasicFileEvent", properties);

    properties.Clear();
    properties.Set<std::string>("WidgetDefinitionName", EDITOR_WINDOW_DEFINITION);
    VornUIInterface* ui = VornUIInterface::GetCurrentInstance();
    // Without a current UI instance the handle stays -1, and that -1 is still pushed by
    // WindowPushEvent below.
    m_mainWindowHandle = ui ? ui->CreateWidgetFromDefinition(properties) : -1;

    properties.Clear();
    properties.Set<int>("Handle", m_mainWindowHandle);
    VornEventSystem::GetInstance().FireEvent("WindowPushEvent", properties);
}

void QuillonEditor::OnRenderMaterialCallback(NamedProperties& properties)
{
    AABB2 bounds;
    const bool hasBounds = properties.Get("Bounds", bounds) == PROPERTY_FETCH_OK;
    // A negative value, such as the text "-5", draws nothing, just as a missing or unreadable one
    // does.
    if (ReadOutlineValue(properties) < 0 || !hasBounds) {
        return;
    }
    if (VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance()) {
        renderer->DrawShadedRect(bounds.GetMin(), bounds.GetMax(), OUTLINE_COLOR, false, 0.0f, OUTLINE_WIDTH, 0);
    }
}
