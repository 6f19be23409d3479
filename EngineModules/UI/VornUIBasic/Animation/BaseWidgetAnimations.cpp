// The widget's property animations: the state animations set up per state, the overlay animation, their
// deferred starts and their ends, and the widget as the animations' client.
#include "Core/Animation/PropertyAnimationInstance.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

void BaseWidget::SetStateAnimation(const std::string&, unsigned, int) {}
void BaseWidget::ClearStateAnimation(PropertyAnimationInstance*&, UIState) {}
void BaseWidget::ClearOverlayAnimation() {}
PropertyAnimationInstance* BaseWidget::GetStateAnimation(UIState) const
{
    return nullptr;
}
bool BaseWidget::StartStateAnimation(UIState)
{
    return false;
}
bool BaseWidget::PlayOverlayAnimation(const std::string&)
{
    return false;
}
float BaseWidget::UpdateAnimations(PropertyAnimationInstance*, int, bool)
{
    return -1.0f;
}
void BaseWidget::CheckForFinishedAnimations(bool) {}
void BaseWidget::StartAnyPendingAnimations() {}
void BaseWidget::PrintTrackedAnimation(PropertyAnimationInstance*, const std::string&) {}

bool BaseWidget::GetAnimatableRgba(Rgba*, const char*, int)
{
    return false;
}
bool BaseWidget::GetAnimatableVector2(Vector2*, const char*, int)
{
    return false;
}
bool BaseWidget::GetAnimatableInt(int*, const char*, int)
{
    return false;
}
bool BaseWidget::GetAnimatableFloat(float*, const char*, int)
{
    return false;
}
void BaseWidget::SetAnimatableRgba(const Rgba*, const char*, int) {}
void BaseWidget::SetAnimatableVector2(const Vector2*, const char*, int) {}
void BaseWidget::SetAnimatableInt(const int*, const char*, int) {}
void BaseWidget::SetAnimatableFloat(const float*, const char*, int) {}
