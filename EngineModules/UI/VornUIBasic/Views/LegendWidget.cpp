/*
 * Builds a chart legend as a scrollable strip of entry groups, one per AddEntry call, each holding
 * a value label, a coloured square and a name label. AddEntry makes the group a part of the legend
 * and a dynamic child, sizes and docks it, adds the three parts through AddEntryPart, and only
 * then initialises the group. The four member vectors grow together in one call, so index i in
 * each names the parts of entry i, which SetEntryValue and the getters rely on.
 */
#include "UI/VornUIBasic/Views/LegendWidget.h"

#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Containers/GroupWidget.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"

namespace {

constexpr const char* LEGEND_CLASS_NAME = "LegendWidget";

// These rows are registered on top of the scrollable region's own; BoolCallback acts on
// LegendShowLegend only and passes the others to the base class.
constexpr UIPropertyRow LEGEND_PROPERTIES[] = {
    {"Legend", "LegendShowLegend", PROPERTY_TYPE_BOOL, "true", 0, CALLBACK_BOOL},
    {"Legend", "LegendShowIcon", PROPERTY_TYPE_BOOL, "true", 0, CALLBACK_BOOL},
    {"Legend", "LegendShowValue", PROPERTY_TYPE_BOOL, "true", 0, CALLBACK_BOOL},
    {"Legend", "LegendShowName", PROPERTY_TYPE_BOOL, "true", 0, CALLBACK_BOOL},
    {"Legend", "LegendDockingStyle", PROPERTY_TYPE_DOCKING_STYLE, "Top", 0, CALLBACK_DOCKING_STYLE},
};

// An entry is as wide as this; its value label this wide and its name label this wide at first.
constexpr float ENTRY_WIDTH = 100.0f;
constexpr float VALUE_LABEL_WIDTH = 20.0f;
constexpr float NAME_LABEL_WIDTH = 50.0f;

// Both the entry groups and the coloured squares are plain groups built from the GroupWidget class
// defaults.
GroupWidget* MakeEntryGroup(const std::string& name, BaseWidget* parent)
{
    return new GroupWidget(name, *FindWidgetClassDefaults("GroupWidget"), parent, UI_WIDGET_TYPE_GROUP);
}

// A part of the entry, placed into it before its properties are applied and initialised there after, as the
// factory does.
template <typename Widget> Widget* AddEntryPart(ContainerWidget& container, Widget* part, NamedProperties& properties)
{
    container.TakeAsPart(*part);
    container.AddDynamicChild(part);
    part->SetProperties(properties, false);
    container.InitializeDynamicChild(part);
    return part;
}

// A label of an entry: its text in the entry's colour, half the legend high, its font a unit smaller.
NamedProperties EntryLabelProperties(const std::string& text, float width, float height, const Rgba& color)
{
    NamedProperties properties;
    properties.Set<std::string>("Label", text);
    properties.Set<Vector2>("Size", Vector2(width, height));
    // The font is one unit smaller than the label; a legend 20 high gives labels 10 high with a
    // font of 9.
    properties.Set<float>("FontHeight", height - 1.0f);
    properties.Set<Rgba>("FontColor", color);
    return properties;
}

} // namespace

WidgetClassDefaults& LegendWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    // The base class's properties go into the record first, then the five legend rows.
    ScrollableRegionWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : LEGEND_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    return record;
}

LegendWidget::LegendWidget(const std::string& name, BaseWidget* parent)
    : ScrollableRegionWidget(UI_WIDGET_TYPE_LEGEND, name, *FindWidgetClassDefaults(LEGEND_CLASS_NAME), parent)
{}

void LegendWidget::BoolCallback(const std::string& name, bool value, const std::string& extension)
{
    if (CompareStringsCaseInsensitive(name, "LegendShowLegend") == 0) {
        // The value is kept as AbleToBeVisible in the legend's own properties as well as applied
        // at once through Show or Hide.
        GetPlainOwnProperties().Set<bool>("AbleToBeVisible", value);
        if (value) {
            Show();
        } else {
            Hide();
        }
    } else {
        ScrollableRegionWidget::BoolCallback(name, value, extension);
    }
}

int LegendWidget::AddEntry(const std::string& valueText, const std::string& name, const Rgba& color)
{
    // Read before the group is pushed, so it equals the new entry's index: 0 for the first entry,
    // 3 when three exist.
    const int index = GetEntryCount();
    // The legend's current animated height fixes every size of the entry; a legend 20 high gives a
    // 100×20 group, a 20×10 value label docked at the bottom, a 10×10 square and a 50×10 name
    // label that then resizes to its text.
    const float height = GetAnimatedBounds().GetSize().y;
    const float halfHeight = height * 0.5f;

    GroupWidget* group = MakeEntryGroup(name + "LegendEntryGroup", this);
    TakeAsPart(*group);
    m_entryGroups.push_back(group);
    AddDynamicChild(group);
    NamedProperties groupProperties;
    groupProperties.Set<Vector2>("Size", Vector2(ENTRY_WIDTH, height));
    groupProperties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_LEFT);
    groupProperties.Set<UIChildResizeBehavior>("ChildResizeBehavior", CHILD_RESIZE_GROW_AND_SHRINK);
    group->SetProperties(groupProperties, false);

    NamedProperties valueProperties = EntryLabelProperties(valueText, VALUE_LABEL_WIDTH, halfHeight, color);
    valueProperties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_BOTTOM);
    m_entryValueLabels.push_back(
        AddEntryPart(*group, new LabelWidget(name + "EntryValueLabel", group), valueProperties));

    NamedProperties iconProperties;
    iconProperties.Set<Vector2>("Size", Vector2(halfHeight, halfHeight));
    iconProperties.Set<Rgba>("BaseColor", color);
    iconProperties.Set<bool>("Transparent", false);
    iconProperties.Set<bool>("Virtual", false);
    iconProperties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_LEFT);
    m_entryIcons.push_back(
        AddEntryPart(*group, MakeEntryGroup(name + "SegmentLegendIconGroup", group), iconProperties));

    NamedProperties nameProperties = EntryLabelProperties(name, NAME_LABEL_WIDTH, halfHeight, color);
    nameProperties.Set<bool>("ResizeToFitText", true);
    nameProperties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_LEFT);
    m_entryNameLabels.push_back(
        AddEntryPart(*group, new LabelWidget(name + "SegmentLegendLabel", group), nameProperties));

    // The group is initialised only after its three parts are in it, the same order AddEntryPart
    // keeps for each part.
    InitializeDynamicChild(group);
    return index;
}

void LegendWidget::SetEntryValue(const std::string& text, int index)
{
    // With three entries, index 3 or -1 does nothing.
    if (index < 0 || index >= GetEntryCount()) {
        return;
    }
    // The text goes into the label's plain store directly, not through SetProperties as the other
    // writes in this file do.
    m_entryValueLabels[static_cast<size_t>(index)]->GetPlainStore().Set<std::string>("Label", text);
}
