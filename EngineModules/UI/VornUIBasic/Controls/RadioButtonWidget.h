#pragma once
// A button with a set/unset mark: a square outline at its left with a filled square inside while it is set.
// A set radio button cannot be unset by a click; a radio box unsets it when another of its buttons is
// chosen, and a button anywhere can listen to an event that sets its mark (RadioButtonSetValueEvent).
#include "UI/VornUIBasic/Controls/ButtonWidget.h"

#include <string>

class RadioButtonWidget : public ButtonWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    RadioButtonWidget(const std::string& name, BaseWidget* parent);

    // Handles RadioButtonSetValueEvent (compared with case); the button takes the other names.
    void StringCallback(const std::string& name, const std::string& value, const std::string& extension) override;
    bool Draw() override;
    // Both do nothing (false) once the button is set.
    bool Activate(bool ctrlActive, bool shiftActive) override;
    bool Select(bool ctrlActive, bool shiftActive) override;

    bool IsSet() const;
    // Written straight into the instance properties: no callback runs.
    void SetIsSet(bool set);

    void OnSetValueEvent(NamedProperties& args);

protected:
    ~RadioButtonWidget() override = default;
};
