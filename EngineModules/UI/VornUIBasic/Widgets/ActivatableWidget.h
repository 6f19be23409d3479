#pragma once
// The base of every widget the user selects and activates with the pointer or the keyboard: buttons,
// check boxes, sliders, edit lines and the like. While it holds the focus, a left-button press selects it
// and the release activates it (if it is still Selected then), Enter activates it (once per key repeat
// too) and Escape fires its EscapeEvent. Gaining and losing the focus broadcast its roll-over text and
// fire its focus events.
//
// No factory type makes a bare activatable widget: its class defaults and operations serve the classes
// built on it.
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

#include <string>

class ActivatableWidget : public BaseWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    ActivatableWidget(const std::string& name, const WidgetClassDefaults& classDefaults, BaseWidget* parent,
                      UIWidgetType type);

    // Both run their focus events also when the focus does not change.
    void GrabFocus() override;
    void ReleaseFocus() override;
    // Answers only while the widget holds the focus; its internal children never see input.
    bool HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra) override;

    // Through Activated to Focused, then the widget's activation event. True.
    virtual bool Activate(bool ctrlActive, bool shiftActive);
    // To Selected, then the widget's selection event. True.
    virtual bool Select(bool ctrlActive, bool shiftActive);

protected:
    ~ActivatableWidget() override = default;
};
