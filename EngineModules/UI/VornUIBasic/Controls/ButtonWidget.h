#pragma once
// The push button: an activatable widget whose text is a label child filling it, centred both ways and
// following the button's state (so its text turns yellow while the button is focused or selected). At
// most one button holds the focus at a time. ButtonNoLabel removes the label and, set back, makes a bare
// one again.
#include "UI/VornUIBasic/Widgets/ActivatableWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <string>

class LabelWidget;

class ButtonWidget : public ActivatableWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    // The factory passes the ButtonWidget record and the type Button; radio buttons their own.
    ButtonWidget(const std::string& name, BaseWidget* parent, const WidgetClassDefaults& classDefaults,
                 UIWidgetType type);

    // Handles ButtonNoLabel; the base takes the other names.
    void BoolCallback(const std::string& name, bool value, const std::string& extension) override;
    // A button that is Focused without being the focused button gives the focus up.
    void Update() override;
    void GrabFocus() override;
    void ReleaseFocus() override;

    // Null after ButtonNoLabel removed it.
    LabelWidget* GetLabel() const { return m_label.Get(); }
    // The button holding the focus (the UI context keeps it); null when none does.
    static ButtonWidget* GetFocusedButton();

protected:
    ~ButtonWidget() override;

private:
    void CreateLabel();
    void RemoveLabel();

    WidgetLink<LabelWidget> m_label;
};
