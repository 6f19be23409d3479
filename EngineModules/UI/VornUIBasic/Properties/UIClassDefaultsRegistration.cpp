#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"

#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "UI/VornUIBasic/DataSources/DataSource.h"
#include "UI/VornUIBasic/Layouts/VornUIBasicLayout.h"
#include "UI/VornUIBasic/Properties/LookupTable.h"
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"
#include "UI/VornUIBasic/VornUIBasic.h"
#include "UI/VornUIBasic/Widgets/ActivatableWidget.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"
#include "UI/VornUIBasic/Widgets/ButtonWidget.h"
#include "UI/VornUIBasic/Widgets/ContainerWidget.h"
#include "UI/VornUIBasic/Widgets/GroupWidget.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"
#include "UI/VornUIBasic/Widgets/LayoutWidget.h"
#include "UI/VornUIBasic/Widgets/WindowWidget.h"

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
    // 1, the global list of live widgets: the registry's own list (VornCollectedClassInterface), made on
    // first use and never destroyed, so that it outlives every widget.
    ContainerRow(&CreateLookupTableSetStack, &DestroyLookupTableSetStack),
    ContainerRow(&CreateWidgetsUpdatedThisFrame, &DestroyWidgetsUpdatedThisFrame),
    // 4, the stack of scissor rectangles: a vector of rectangles (VornUIBasic.cpp) that refers to no widget
    // or record, so it needs no place in this order.
    RecordRow("BaseWidget", &BaseWidget::RegisterClassDefaults),
    // TODO: 6, "RadioButtonWidget", with the radio button.
    ContainerRow(&CreateComponentDeletionQueue, &DestroyComponentDeletionQueue),
    // TODO: 8, "Vector2AnimatableEditorWidget", "FloatAnimatableEditorWidget", with the key-frame editors.
    RecordRow("GroupWidget", &GroupWidget::RegisterClassDefaults),
    // TODO: 10, "StackedBarWidget", "ScrollbarWidget", "MenuWidget", "LineGraphWidget", "ColorPickerWidget".
    // 11, WindowStackStateNames: a constant table (WindowWidget.h), nothing to make.
    RecordRow("WindowWidget", &WindowWidget::RegisterClassDefaults),
    // TODO: the rest of 12, "SpinnerWidget", "ScrollableRegionWidget", "ColorAnimatableEditorWidget",
    //       "ProgressBarWidget", "MenuBarWidget", "GalleryWidget", "EditLineWidget", "SplitterWidget",
    //       "LegendWidget", "RadioBoxWidget".
    RecordRow("LabelWidget", &LabelWidget::RegisterClassDefaults),
    ContainerRow(&CreateThemeList, &DestroyThemeList), RecordRow("LayoutWidget", &LayoutWidget::RegisterClassDefaults),
    // TODO: the rest of 14, "CheckBoxWidget", "TableWidget", "ColorPickerDialogWidget", "TreeViewWidget",
    //       "SliderWidget", "RollupWidget".
    ContainerRow(&CreateLayoutList, &DestroyLayoutList),
    // TODO: the rest of 16, "PieGraphWidget", "TabViewWidget".
    RecordRow("ButtonWidget", &ButtonWidget::RegisterClassDefaults),
    RecordRow("BasicWidget", &BaseWidget::RegisterClassDefaults),
    RecordRow("ActivatableWidget", &ActivatableWidget::RegisterClassDefaults),
    RecordRow("ContainerWidget", &ContainerWidget::RegisterClassDefaults),
    // TODO: 19, the property editor's map of editable types.
    RecordRow("LabelledActivatableWidget", &ActivatableWidget::RegisterClassDefaults),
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
