/*
 * Implements the push button. It builds its centred label child, and removes or rebuilds that
 * label for ButtonNoLabel. It also keeps the current UI context's focused-button pointer in step
 * with each button's own focus state. GrabFocus, ReleaseFocus, Update and the destructor all read
 * or write that single pointer, so at most one button is recorded as focused.
 */
#include "UI/VornUIBasic/Controls/ButtonWidget.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"

namespace {

constexpr const char* LABEL_RECREATED_MESSAGE =
    "Unable to fully configure properties on a Button label after it has been deleted.\n";

bool IsName(const std::string& name, const char* expected)
{
    return CompareStringsCaseInsensitive(name, expected) == 0;
}

} // namespace

WidgetClassDefaults& ButtonWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    ActivatableWidget::RegisterClassDefaults(className, record);
    RegisterWidgetProperty<bool>("ButtonNoLabel", "", "Button", record, false, PROPERTY_TYPE_BOOL, 0, CALLBACK_BOOL);
    return record;
}

ButtonWidget::ButtonWidget(const std::string& name, BaseWidget* parent, const WidgetClassDefaults& classDefaults,
                           UIWidgetType type)
    : ActivatableWidget(name, classDefaults, parent, type)
{
    CreateLabel();
    m_label->GetPlainStore().Set<HorizontalAlignment>("HorizontalTextAlignment", HALIGN_CENTER);
    m_label->GetPlainStore().Set<VerticalAlignment>("VerticalTextAlignment", VALIGN_CENTER);
}

ButtonWidget::~ButtonWidget()
{
    // Clearing the pointer here keeps the context from naming a deleted button.
    if (GetContext().GetFocusedButton() == this) {
        GetContext().SetFocusedButton(nullptr);
    }
}

ButtonWidget* ButtonWidget::GetFocusedButton()
{
    return UIContext::Get().GetFocusedButton();
}

// Docked to fill the button and following its state; the base deletes it with the other internal children.
void ButtonWidget::CreateLabel()
{
    auto* label = new LabelWidget(GetName() + "Label", this);
    NamedProperties docking;
    docking.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_FILL);
    label->SetProperties(docking, false);
    label->SetInternalChildFlags(label->GetInternalChildFlags() | INTERNAL_CHILD_FOLLOWS_STATE);
    AddInternalChild(label);
    m_label = label;
}

void ButtonWidget::RemoveLabel()
{
    // The link is cleared before the label is destroyed, so GetLabel already returns null while
    // the label goes.
    LabelWidget* label = m_label.Get();
    m_label = nullptr;
    BaseWidget::Destroy(label);
}

// A label made again has only its docking: the centred alignments are not restored. The other names are the
// base's (DelayChildCreationUntilShown).
void ButtonWidget::BoolCallback(const std::string& name, bool value, const std::string& extension)
{
    if (IsName(name, "ButtonNoLabel")) {
        // Only a change acts. True with a label removes it, and false without one rebuilds it and
        // prints the error. Setting the same value again does nothing.
        if (value && m_label) {
            RemoveLabel();
        } else if (!value && !m_label) {
            CreateLabel();
            ConsolePrintfColored(ConsoleColors::ERROR_RED, LABEL_RECREATED_MESSAGE);
        }
    } else {
        ActivatableWidget::BoolCallback(name, value, extension);
    }
}

void ButtonWidget::Update()
{
    // Catches a button left Focused after the context's pointer moved to another button or to
    // none.
    if (GetState() == UI_STATE_FOCUSED && GetContext().GetFocusedButton() != this) {
        ReleaseFocus();
    }
    BaseWidget::Update();
}

void ButtonWidget::GrabFocus()
{
    ButtonWidget* focused = GetContext().GetFocusedButton();
    // The previous holder is released first, while the context still names it, so its own
    // ReleaseFocus clears the pointer before this button takes it.
    if (focused && focused != this) {
        focused->ReleaseFocus();
    }
    GetContext().SetFocusedButton(this);
    ActivatableWidget::GrabFocus();
}

void ButtonWidget::ReleaseFocus()
{
    // A button that does not hold the focus leaves another button's record untouched.
    if (GetContext().GetFocusedButton() == this) {
        GetContext().SetFocusedButton(nullptr);
    }
    ActivatableWidget::ReleaseFocus();
}
