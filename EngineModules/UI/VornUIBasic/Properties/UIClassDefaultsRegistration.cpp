/*
 * Builds one WidgetClassDefaults record per widget class name by walking a constant table of name
 * and builder pairs in order. Each builder gets a fresh record, which is stored under its name
 * without regard to case. Builders register their class's property definitions while the context
 * being made is current, so the table order decides which class registers a shared property name
 * first. Later lookups go through whichever UI context is current rather than through the records
 * passed in.
 */
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"

#include "UI/VornUIBasic/Containers/ContainerWidget.h"
#include "UI/VornUIBasic/Containers/GalleryWidget.h"
#include "UI/VornUIBasic/Containers/GroupWidget.h"
#include "UI/VornUIBasic/Containers/LayoutWidget.h"
#include "UI/VornUIBasic/Containers/RollupWidget.h"
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"
#include "UI/VornUIBasic/Containers/SplitterWidget.h"
#include "UI/VornUIBasic/Containers/TabViewWidget.h"
#include "UI/VornUIBasic/Containers/WindowWidget.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Controls/CheckBoxWidget.h"
#include "UI/VornUIBasic/Controls/EditLineWidget.h"
#include "UI/VornUIBasic/Controls/MenuBarWidget.h"
#include "UI/VornUIBasic/Controls/MenuWidget.h"
#include "UI/VornUIBasic/Controls/RadioBoxWidget.h"
#include "UI/VornUIBasic/Controls/RadioButtonWidget.h"
#include "UI/VornUIBasic/Controls/ScrollbarWidget.h"
#include "UI/VornUIBasic/Controls/SliderWidget.h"
#include "UI/VornUIBasic/Controls/SpinnerWidget.h"
#include "UI/VornUIBasic/Editors/ColorAnimatableEditorWidget.h"
#include "UI/VornUIBasic/Editors/ColorPickerDialogWidget.h"
#include "UI/VornUIBasic/Editors/ColorPickerWidget.h"
#include "UI/VornUIBasic/Editors/FloatAnimatableEditorWidget.h"
#include "UI/VornUIBasic/Editors/Vector2AnimatableEditorWidget.h"
#include "UI/VornUIBasic/Views/LegendWidget.h"
#include "UI/VornUIBasic/Views/LineGraphWidget.h"
#include "UI/VornUIBasic/Views/PieGraphWidget.h"
#include "UI/VornUIBasic/Views/ProgressBarWidget.h"
#include "UI/VornUIBasic/Views/StackedBarWidget.h"
#include "UI/VornUIBasic/Views/TableWidget.h"
#include "UI/VornUIBasic/Views/TreeViewWidget.h"
#include "UI/VornUIBasic/Widgets/ActivatableWidget.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"

namespace {

// Pairs a class name with its builder. The name is passed into the builder, so one builder can
// serve several rows: BaseWidget's serves "BaseWidget" and "BasicWidget", and ActivatableWidget's
// serves "ActivatableWidget" and "LabelledActivatableWidget".
struct ClassDefaultsRow
{
    // Also the record's key in the map, compared without regard to case.
    const char* className;
    // BuildEveryClassDefaults does not use the reference to the record that the builder returns.
    ClassDefaultsBuilder builder;
};

// The order in which the classes bind their defaults.
constexpr ClassDefaultsRow CLASS_DEFAULTS_ROWS[] = {
    {"BaseWidget", &BaseWidget::RegisterClassDefaults},
    {"RadioButtonWidget", &RadioButtonWidget::RegisterClassDefaults},
    {"Vector2AnimatableEditorWidget", &Vector2AnimatableEditorWidget::RegisterClassDefaults},
    {"FloatAnimatableEditorWidget", &FloatAnimatableEditorWidget::RegisterClassDefaults},
    {"GroupWidget", &GroupWidget::RegisterClassDefaults},
    {"StackedBarWidget", &StackedBarWidget::RegisterClassDefaults},
    {"ScrollbarWidget", &ScrollbarWidget::RegisterClassDefaults},
    {"MenuWidget", &MenuWidget::RegisterClassDefaults},
    {"LineGraphWidget", &LineGraphWidget::RegisterClassDefaults},
    {"ColorPickerWidget", &ColorPickerWidget::RegisterClassDefaults},
    {"WindowWidget", &WindowWidget::RegisterClassDefaults},
    {"SpinnerWidget", &SpinnerWidget::RegisterClassDefaults},
    {"ScrollableRegionWidget", &ScrollableRegionWidget::RegisterClassDefaults},
    {"ColorAnimatableEditorWidget", &ColorAnimatableEditorWidget::RegisterClassDefaults},
    {"ProgressBarWidget", &ProgressBarWidget::RegisterClassDefaults},
    {"MenuBarWidget", &MenuBarWidget::RegisterClassDefaults},
    {"GalleryWidget", &GalleryWidget::RegisterClassDefaults},
    {"EditLineWidget", &EditLineWidget::RegisterClassDefaults},
    {"SplitterWidget", &SplitterWidget::RegisterClassDefaults},
    {"LegendWidget", &LegendWidget::RegisterClassDefaults},
    {"RadioBoxWidget", &RadioBoxWidget::RegisterClassDefaults},
    {"LabelWidget", &LabelWidget::RegisterClassDefaults},
    {"LayoutWidget", &LayoutWidget::RegisterClassDefaults},
    {"CheckBoxWidget", &CheckBoxWidget::RegisterClassDefaults},
    {"TableWidget", &TableWidget::RegisterClassDefaults},
    {"ColorPickerDialogWidget", &ColorPickerDialogWidget::RegisterClassDefaults},
    {"TreeViewWidget", &TreeViewWidget::RegisterClassDefaults},
    {"SliderWidget", &SliderWidget::RegisterClassDefaults},
    {"RollupWidget", &RollupWidget::RegisterClassDefaults},
    {"PieGraphWidget", &PieGraphWidget::RegisterClassDefaults},
    {"TabViewWidget", &TabViewWidget::RegisterClassDefaults},
    {"ButtonWidget", &ButtonWidget::RegisterClassDefaults},
    {"BasicWidget", &BaseWidget::RegisterClassDefaults},
    {"ActivatableWidget", &ActivatableWidget::RegisterClassDefaults},
    {"ContainerWidget", &ContainerWidget::RegisterClassDefaults},
    // The property editor's map of editable types is made with the UI's context itself.
    {"LabelledActivatableWidget", &ActivatableWidget::RegisterClassDefaults}};

} // namespace

void BuildEveryClassDefaults(ClassDefaultsRecords& records)
{
    // Runs in table order, so BaseWidget's row registers its properties before any other class
    // does.
    for (const ClassDefaultsRow& row : CLASS_DEFAULTS_ROWS) {
        // Each row gets a fresh record, so rows that share a builder still get separate records.
        auto record = std::make_unique<WidgetClassDefaults>();
        row.builder(row.className, *record);
        // Assignment replaces any record already held under the same name in any case, so a
        // repeated row name would keep only its last record; the map takes ownership.
        records[HashedCaseInsensitiveString(row.className)] = std::move(record);
    }
}

const WidgetClassDefaults* FindWidgetClassDefaults(const std::string& className)
{
    // Asks the current context, so the answer depends on which context is current at the call, not
    // on any particular records map.
    return UIContext::Get().FindClassDefaults(className);
}
