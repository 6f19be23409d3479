/*
 * Each override passes the call on to both the owner's base class and the label part. The order
 * varies: state and focus reach the label before the owner, while update, layout and scaling reach
 * it after. Show and Hide touch the label only when the owner's own call succeeded.
 */
#include "UI/VornUIBasic/Widgets/LabelledActivatableWidget.h"

// Made without a parent, so its clock hangs from the UI's clock, and then given the owner as its parent.
LabelledActivatableWidget::LabelledActivatableWidget(const std::string& name, BaseWidget* parent,
                                                     const WidgetClassDefaults& classDefaults, UIWidgetType type,
                                                     const std::string& labelSuffix)
    : ActivatableWidget(name, classDefaults, parent, type), m_label(new LabelWidget(name + labelSuffix, nullptr))
{
    m_label->SetOwner(this);
    // From here on m_label is non-null, which the unchecked calls in Update, LayOutChildren, Show,
    // Hide, the focus calls and ScaleSizeAndOffset depend on.
    TakeAsPart(*m_label);
}

void LabelledActivatableWidget::SetStyle(VornUIBasicStyle* style)
{
    BaseWidget::SetStyle(style);
    if (m_label) { // the base constructor sets the style before the label exists
        m_label->SetStyle(style);
    }
}

bool LabelledActivatableWidget::SetState(UIState state)
{
    if (m_label) {
        m_label->SetState(state);
    }
    return BaseWidget::SetState(state);
}

void LabelledActivatableWidget::Update()
{
    BaseWidget::Update();
    m_label->Update();
}

void LabelledActivatableWidget::LayOutChildren()
{
    static const PropertyId s_sizeId = GetPropertyId("Size");
    Vector2 size;
    GetProperty<Vector2>(s_sizeId, &size, false);
    // The label gets the owner's current Size and bounds before the base layout runs, so it is
    // sized against the owner as it stands now.
    m_label->GetPlainStore().Set<Vector2>("Size", size);
    AABB2 bounds = GetBounds();
    m_label->SetParentBounds(bounds);
    BaseWidget::LayOutChildren();
}

bool LabelledActivatableWidget::Show()
{
    const bool shown = BaseWidget::Show();
    if (shown) {
        m_label->Show();
    }
    return shown;
}

bool LabelledActivatableWidget::Hide()
{
    // A refused Hide leaves the label as it was and returns false.
    if (!BaseWidget::Hide()) {
        return false;
    }
    m_label->Hide();
    return true;
}

void LabelledActivatableWidget::GrabFocus()
{
    // The label takes focus before the owner does, and in ReleaseFocus it also gives focus up
    // first.
    m_label->GrabFocus();
    ActivatableWidget::GrabFocus();
}

void LabelledActivatableWidget::ReleaseFocus()
{
    m_label->ReleaseFocus();
    ActivatableWidget::ReleaseFocus();
}

void LabelledActivatableWidget::ScaleSizeAndOffset(float scaleX, float scaleY)
{
    BaseWidget::ScaleSizeAndOffset(scaleX, scaleY);
    m_label->ScaleSizeAndOffset(scaleX, scaleY);
}

void LabelledActivatableWidget::SetPropertiesOnChildren(NamedProperties& incoming, NamedProperties& target,
                                                        bool acceptUndefined)
{
    BaseWidget::SetPropertiesOnChildren(incoming, target, acceptUndefined);
    if (m_label) {
        // The label receives the incoming set directly with the same acceptUndefined; target is
        // not passed to it.
        m_label->SetProperties(incoming, acceptUndefined);
    }
}
