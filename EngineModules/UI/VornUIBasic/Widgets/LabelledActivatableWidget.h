#pragma once
// An activatable widget with a label of its own, kept in step with it: style, state, size and bounds,
// visibility, focus, scaling and properties. The label is no child in the lists (input and drawing walks
// never reach it); its parent is the owner, and it lives and dies with it. Nothing here draws the label:
// the classes built on this one show it as they choose.
#include "UI/VornUIBasic/Widgets/ActivatableWidget.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"

#include <string>

class LabelledActivatableWidget : public ActivatableWidget
{
public:
    // The label is named name + "Label", or name + labelSuffix.
    LabelledActivatableWidget(const std::string& name, BaseWidget* parent, const WidgetClassDefaults& classDefaults,
                              UIWidgetType type, const std::string& labelSuffix = "Label");

    void SetStyle(VornUIBasicStyle* style) override;
    // The label's state first; answers the owner's change.
    bool SetState(UIState state) override;
    void Update() override;
    // The label takes the owner's Size and bounds before the owner lays out its children.
    void LayOutChildren() override;
    bool Show() override;
    bool Hide() override;
    void GrabFocus() override;
    void ReleaseFocus() override;
    void ScaleSizeAndOffset(float scaleX, float scaleY) override;
    // The label gets every set, an empty one too.
    void SetPropertiesOnChildren(NamedProperties& incoming, NamedProperties& target, bool acceptUndefined) override;

    LabelWidget& GetLabel() const { return *m_label; }

protected:
    // The label goes first.
    ~LabelledActivatableWidget() override = default;

private:
    WidgetPointer<LabelWidget> m_label;
};
