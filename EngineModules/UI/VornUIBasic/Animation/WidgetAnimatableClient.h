#pragma once
// A widget as the client of the animatables that animate it. A getter answers the widget's value of the
// property beneath its animations (its own values, its style's and its class defaults, per state first); a
// setter stores the value among its own state-independent values, replacing an earlier one. A tracked
// widget prints every float it hands out or takes. BaseWidget is one; it is the only class that is.
#include "Motion/Animation/AnimatableClientInterface.h"

class BaseWidget;

class WidgetAnimatableClient : public AnimatableClientInterface
{
public:
    bool GetAnimatableRgba(Rgba* value, const char* propertyName, int propertyId) override;
    bool GetAnimatableVector2(Vector2* value, const char* propertyName, int propertyId) override;
    bool GetAnimatableInt(int* value, const char* propertyName, int propertyId) override;
    bool GetAnimatableFloat(float* value, const char* propertyName, int propertyId) override;
    void SetAnimatableRgba(const Rgba* value, const char* propertyName, int propertyId) override;
    void SetAnimatableVector2(const Vector2* value, const char* propertyName, int propertyId) override;
    void SetAnimatableInt(const int* value, const char* propertyName, int propertyId) override;
    void SetAnimatableFloat(const float* value, const char* propertyName, int propertyId) override;

protected:
    WidgetAnimatableClient() = default;

private:
    BaseWidget& GetWidget();
};
