#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"

#include "Core/Text/HashedCaseInsensitiveString.h"
#include "UI/VornUIBasic/DataSources/DataSource.h"
#include "UI/VornUIBasic/Properties/LookupTable.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

using RecordMap = std::map<HashedCaseInsensitiveString, std::unique_ptr<WidgetClassDefaults>>;

// Null before the walk and after the exit.
RecordMap* g_records = nullptr;

// One object of the walk: a class-defaults record (a builder and the class name), or one of the UI's
// global containers (made and destroyed by the functions of the Part that owns it).
struct UIStaticObjectRow
{
    const char* className;
    ClassDefaultsBuilder builder;
    void (*createContainer)();
    void (*destroyContainer)();
};

constexpr UIStaticObjectRow RecordRow(const char* className, ClassDefaultsBuilder builder)
{
    return {className, builder, nullptr, nullptr};
}

constexpr UIStaticObjectRow ContainerRow(void (*create)(), void (*destroy)())
{
    return {nullptr, nullptr, create, destroy};
}

// The binding order. A class that is not built yet has no row; its place is kept by a note.
constexpr UIStaticObjectRow UI_STATIC_OBJECTS[] = {
    // TODO(ui-2): 1, the global list of live widgets.
    ContainerRow(&CreateLookupTableSetStack, &DestroyLookupTableSetStack),
    // TODO(ui-2): 3, the list of widgets updated in the current frame (s_widgetsUpdatedThisFrame).
    // TODO(ui-3): 4, the stack of scissor rectangles.
    RecordRow("BaseWidget", &BaseWidget::RegisterClassDefaults),
    // TODO: 6, "RadioButtonWidget", with the radio button.
    // TODO(ui-2): 7, the deferred widget-deletion queue.
    // TODO: 8, "Vector2AnimatableEditorWidget", "FloatAnimatableEditorWidget", with the key-frame editors.
    // TODO(ui-2): 9, "GroupWidget".
    // TODO: 10, "StackedBarWidget", "ScrollbarWidget", "MenuWidget", "LineGraphWidget", "ColorPickerWidget".
    // TODO: 11, WindowStackStateNames, with the window stack.
    // TODO: 12, "WindowWidget", "SpinnerWidget", "ScrollableRegionWidget", "ColorAnimatableEditorWidget",
    //       "ProgressBarWidget", "MenuBarWidget", "GalleryWidget", "EditLineWidget", "SplitterWidget",
    //       "LegendWidget", "RadioBoxWidget", "LabelWidget".
    // TODO(ui-3): 13, the list of themes.
    // TODO: 14, "LayoutWidget", "CheckBoxWidget", "TableWidget", "ColorPickerDialogWidget", "TreeViewWidget",
    //       "SliderWidget", "RollupWidget".
    // TODO(ui-3): 15, the list of layout definitions.
    // TODO: 16, "PieGraphWidget", "TabViewWidget", "ButtonWidget".
    RecordRow("BasicWidget", &BaseWidget::RegisterClassDefaults),
    // TODO(ui-2): 18, "ActivatableWidget", "ContainerWidget".
    // TODO: 19, the property editor's map of editable types.
    // TODO(ui-2): 20, "LabelledActivatableWidget" (ActivatableWidget's builder under that name).
    ContainerRow(&CreateDataSourceRegistry, &DestroyDataSourceRegistry)};

// How many rows the walk has made; the exit destroys that many, the last first.
int g_madeRowCount = 0;

void MakeRow(const UIStaticObjectRow& row)
{
    if (row.builder) {
        auto record = std::make_unique<WidgetClassDefaults>();
        row.builder(row.className, *record);
        (*g_records)[HashedCaseInsensitiveString(row.className)] = std::move(record);
    } else {
        row.createContainer();
    }
}

void DestroyRow(const UIStaticObjectRow& row)
{
    if (row.builder) {
        g_records->erase(HashedCaseInsensitiveString(row.className));
    } else {
        row.destroyContainer();
    }
}

void DestroyUIStaticObjects()
{
    while (g_madeRowCount > 0) {
        DestroyRow(UI_STATIC_OBJECTS[--g_madeRowCount]);
    }
    delete g_records;
    g_records = nullptr;
}

} // namespace

void EnsureUIClassDefaultsRegistered()
{
    static bool walked = false;
    if (walked) {
        return;
    }
    walked = true;
    g_records = new RecordMap();
    std::atexit(&DestroyUIStaticObjects);
    for (const UIStaticObjectRow& row : UI_STATIC_OBJECTS) {
        MakeRow(row);
        ++g_madeRowCount;
    }
}

const WidgetClassDefaults* FindWidgetClassDefaults(const std::string& className)
{
    EnsureUIClassDefaultsRegistered();
    if (!g_records) {
        return nullptr;
    }
    auto found = g_records->find(HashedCaseInsensitiveString(className));
    return found == g_records->end() ? nullptr : found->second.get();
}
