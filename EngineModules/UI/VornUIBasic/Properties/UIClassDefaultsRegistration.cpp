#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"

#include "UI/VornUIBasic/Containers/ContainerWidget.h"
#include "UI/VornUIBasic/Containers/GalleryWidget.h"
#include "UI/VornUIBasic/Containers/GroupWidget.h"
#include "UI/VornUIBasic/Containers/LayoutWidget.h"
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"
#include "UI/VornUIBasic/Containers/WindowWidget.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Controls/ScrollbarWidget.h"
#include "UI/VornUIBasic/Controls/SliderWidget.h"
#include "UI/VornUIBasic/Controls/SpinnerWidget.h"
#include "UI/VornUIBasic/Views/LegendWidget.h"
#include "UI/VornUIBasic/Views/LineGraphWidget.h"
#include "UI/VornUIBasic/Views/PieGraphWidget.h"
#include "UI/VornUIBasic/Views/ProgressBarWidget.h"
#include "UI/VornUIBasic/Views/StackedBarWidget.h"
#include "UI/VornUIBasic/Views/TableWidget.h"
#include "UI/VornUIBasic/Widgets/ActivatableWidget.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"

namespace {

struct ClassDefaultsRow
{
    const char* className;
    ClassDefaultsBuilder builder;
};

// The binding order. A class that is not built yet has no row; its place is kept by a note.
constexpr ClassDefaultsRow CLASS_DEFAULTS_ROWS[] = {
    {"BaseWidget", &BaseWidget::RegisterClassDefaults},
    // TODO: 6, "RadioButtonWidget", with the radio button.
    // TODO: 8, "Vector2AnimatableEditorWidget", "FloatAnimatableEditorWidget", with the key-frame editors.
    {"GroupWidget", &GroupWidget::RegisterClassDefaults},
    // TODO: the rest of 10 after the scrollbar, "MenuWidget" before the line graph and "ColorPickerWidget" after it.
    {"StackedBarWidget", &StackedBarWidget::RegisterClassDefaults},
    {"ScrollbarWidget", &ScrollbarWidget::RegisterClassDefaults},
    {"LineGraphWidget", &LineGraphWidget::RegisterClassDefaults},
    {"WindowWidget", &WindowWidget::RegisterClassDefaults},
    {"SpinnerWidget", &SpinnerWidget::RegisterClassDefaults},
    {"ScrollableRegionWidget", &ScrollableRegionWidget::RegisterClassDefaults},
    // TODO: the rest of 12, "ColorAnimatableEditorWidget" before the progress bar and "MenuBarWidget" after it,
    //       then after the gallery "EditLineWidget", "SplitterWidget" before the legend, "RadioBoxWidget" after it.
    {"ProgressBarWidget", &ProgressBarWidget::RegisterClassDefaults},
    {"GalleryWidget", &GalleryWidget::RegisterClassDefaults},
    {"LegendWidget", &LegendWidget::RegisterClassDefaults},
    {"LabelWidget", &LabelWidget::RegisterClassDefaults},
    {"LayoutWidget", &LayoutWidget::RegisterClassDefaults},
    // TODO: the rest of 14, "CheckBoxWidget" before the table, "ColorPickerDialogWidget", "TreeViewWidget"
    //       after it, then "RollupWidget" after the slider.
    {"TableWidget", &TableWidget::RegisterClassDefaults},
    {"SliderWidget", &SliderWidget::RegisterClassDefaults},
    {"PieGraphWidget", &PieGraphWidget::RegisterClassDefaults},
    // TODO: the rest of 16, "TabViewWidget", after the pie graph.
    {"ButtonWidget", &ButtonWidget::RegisterClassDefaults},
    {"BasicWidget", &BaseWidget::RegisterClassDefaults},
    {"ActivatableWidget", &ActivatableWidget::RegisterClassDefaults},
    {"ContainerWidget", &ContainerWidget::RegisterClassDefaults},
    // TODO: 19, the property editor's map of editable types, held by the UI's context.
    {"LabelledActivatableWidget", &ActivatableWidget::RegisterClassDefaults}};

} // namespace

void BuildEveryClassDefaults(ClassDefaultsRecords& records)
{
    for (const ClassDefaultsRow& row : CLASS_DEFAULTS_ROWS) {
        auto record = std::make_unique<WidgetClassDefaults>();
        row.builder(row.className, *record);
        records[HashedCaseInsensitiveString(row.className)] = std::move(record);
    }
}

const WidgetClassDefaults* FindWidgetClassDefaults(const std::string& className)
{
    return UIContext::Get().FindClassDefaults(className);
}
