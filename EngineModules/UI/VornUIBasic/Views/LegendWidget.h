#pragma once
// A chart's legend: a scrolling strip of entries, one per series or part, each a group holding a coloured
// square, the name and a value text in the entry's colour. The line graph and the stacked bar make one
// and fill it; the factory makes empty ones. Entries are only ever added. Their sizes come from the
// legend's height when each is made and are not rewritten when it changes.
//
// The entry widgets belong to the region's canvas and go with it; the legend keeps pointers to them.
#include "Core/Math/Rgba.h"
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <string>
#include <vector>

class GroupWidget;
class LabelWidget;

class LegendWidget : public ScrollableRegionWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    LegendWidget(const std::string& name, BaseWidget* parent);

    // LegendShowLegend shows or hides the legend; the other Show properties are kept but change nothing.
    void BoolCallback(const std::string& name, bool value, const std::string& extension) override;

    // The new entry's index, the number of entries before the call.
    int AddEntry(const std::string& valueText, const std::string& name, const Rgba& color);
    // An index outside the entries changes nothing. The text is written straight into the value label.
    void SetEntryValue(const std::string& text, int index);

    int GetEntryCount() const { return static_cast<int>(m_entryGroups.size()); }
    GroupWidget& GetEntryGroup(int index) const { return *m_entryGroups.at(static_cast<size_t>(index)); }
    GroupWidget& GetEntryIcon(int index) const { return *m_entryIcons.at(static_cast<size_t>(index)); }
    LabelWidget& GetEntryNameLabel(int index) const { return *m_entryNameLabels.at(static_cast<size_t>(index)); }
    LabelWidget& GetEntryValueLabel(int index) const { return *m_entryValueLabels.at(static_cast<size_t>(index)); }

protected:
    ~LegendWidget() override = default;

private:
    std::vector<WidgetLink<GroupWidget>> m_entryGroups;
    std::vector<WidgetLink<GroupWidget>> m_entryIcons;
    std::vector<WidgetLink<LabelWidget>> m_entryNameLabels;
    std::vector<WidgetLink<LabelWidget>> m_entryValueLabels;
};
