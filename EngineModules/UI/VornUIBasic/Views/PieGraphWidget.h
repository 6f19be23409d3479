#pragma once
// The pie graph: a labelled activatable widget whose label takes the left 40 per cent of its width and is
// yellow while focused. It draws no pie and holds no slice data: its own drawing is the base appearance,
// after which its label is drawn.
#include "UI/VornUIBasic/Widgets/LabelledActivatableWidget.h"

#include <string>

class PieGraphWidget : public LabelledActivatableWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    PieGraphWidget(const std::string& name, BaseWidget* parent);

    void LayOutChildren() override;
    // The children, then the label.
    void RenderChildren() override;

protected:
    ~PieGraphWidget() override = default;
};
