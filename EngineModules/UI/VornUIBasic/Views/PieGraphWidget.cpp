/*
 * Sets up the pie graph widget: its class defaults are the activatable widget's with
 * BorderThickness 0, its label turns yellow when focused, and each layout pass sizes the label
 * before the base layout runs, so that pass already sees the narrowed label.
 */
#include "UI/VornUIBasic/Views/PieGraphWidget.h"

#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"

namespace {

constexpr const char* PIE_GRAPH_CLASS_NAME = "PieGraphWidget";
constexpr Rgba FOCUSED_PIE_LABEL_COLOR{255, 255, 0, 255};
constexpr float PIE_LABEL_WIDTH_SHARE = 0.4f;

} // namespace

WidgetClassDefaults& PieGraphWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    ActivatableWidget::RegisterClassDefaults(className, record);
    record.defaults.Set<int>("BorderThickness", 0);
    return record;
}

PieGraphWidget::PieGraphWidget(const std::string& name, BaseWidget* parent)
    : LabelledActivatableWidget(name, parent, *FindWidgetClassDefaults(PIE_GRAPH_CLASS_NAME), UI_WIDGET_TYPE_PIE_GRAPH)
{
    GetLabel()
        .GetPropertyStore()
        .GetOwnStateProperties(UI_STATE_FOCUSED)
        .Set<Rgba>("FontColor", FOCUSED_PIE_LABEL_COLOR);
}

// As the labelled widget's layout, with the label narrowed to its share of the width.
void PieGraphWidget::LayOutChildren()
{
    static const PropertyId s_sizeId = GetPropertyId("Size");
    Vector2 size;
    GetProperty<Vector2>(s_sizeId, &size, false);
    // With a Size of 200 by 30 the label becomes 80 by 30; only the width is cut, and the label is
    // then given the widget's own bounds as its parent bounds.
    GetLabel().GetPlainStore().Set<Vector2>("Size", Vector2(PIE_LABEL_WIDTH_SHARE * size.x, size.y));
    AABB2 bounds = GetBounds();
    GetLabel().SetParentBounds(bounds);
    BaseWidget::LayOutChildren();
}

void PieGraphWidget::RenderChildren()
{
    BaseWidget::RenderChildren();
    if (GetLabel().IsVisible()) {
        GetLabel().Render();
    }
}
