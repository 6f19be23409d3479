#pragma once
// The object an animatable animates: it hands out the current value of a property for key frames whose
// value comes from the client, and takes the values that property animations push into it. Each operation
// names the property by its name when one is given (not null), else by its id, the case-insensitive hash
// of the name. Only these four value types travel between an animatable and its client.
//
// Every operation has a default that knows no property: a getter answers false and leaves the value alone,
// a setter does nothing. The UI's base widget implements all eight.
#include "Core/Math/Rgba.h"
#include "Core/Math/Vector2.h"

class AnimatableClientInterface
{
public:
    virtual ~AnimatableClientInterface() = default;

    // True when the client has the property and wrote its current value.
    virtual bool GetAnimatableRgba(Rgba* /*value*/, const char* /*propertyName*/, int /*propertyId*/) { return false; }
    virtual bool GetAnimatableVector2(Vector2* /*value*/, const char* /*propertyName*/, int /*propertyId*/)
    {
        return false;
    }
    virtual bool GetAnimatableInt(int* /*value*/, const char* /*propertyName*/, int /*propertyId*/) { return false; }
    virtual bool GetAnimatableFloat(float* /*value*/, const char* /*propertyName*/, int /*propertyId*/)
    {
        return false;
    }

    virtual void SetAnimatableRgba(const Rgba* /*value*/, const char* /*propertyName*/, int /*propertyId*/) {}
    virtual void SetAnimatableVector2(const Vector2* /*value*/, const char* /*propertyName*/, int /*propertyId*/) {}
    virtual void SetAnimatableInt(const int* /*value*/, const char* /*propertyName*/, int /*propertyId*/) {}
    virtual void SetAnimatableFloat(const float* /*value*/, const char* /*propertyName*/, int /*propertyId*/) {}
};
