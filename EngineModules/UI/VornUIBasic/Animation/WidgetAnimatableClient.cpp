/*
 * The animation client for a widget, as a separate class: getters read a property through the
 * widget's GetProperty, skipping animation layers, and setters store typed clones in the widget's
 * property store. GetWidget reaches the widget by casting this object, and every method goes
 * through it. Only the float getter and setter trace, in blue, and only while the widget is
 * tracked. Property ids come from the name when one is given and from the numeric id otherwise.
 */
#include "UI/VornUIBasic/Animation/WidgetAnimatableClient.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Time/Clock.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

namespace {

constexpr Rgba CLIENT_TRACKING_COLOR{0, 0, 255, 255};
constexpr const char* CLIENT_GOT_MESSAGE =
    "TRACKED WIDGET: %s (#%d) animation got property %s: %f at frame=%d/time=%gs\n";
constexpr const char* CLIENT_SET_MESSAGE =
    "TRACKED WIDGET: %s (#%d) animation set property %s: %f at frame=%d/time=%gs\n";
constexpr const char* CLIENT_UNKNOWN_NAME = "unknown";

// A non-null name wins over the numeric id.
PropertyId GetClientPropertyId(const char* name, int id)
{
    return name ? GetPropertyId(name) : static_cast<PropertyId>(id);
}

template <typename T> bool QueryUnanimated(const BaseWidget& widget, T* value, const char* name, int id)
{
    // The property counts as found when any of the low eight bits of the result is set.
    return (widget.GetProperty<T>(GetClientPropertyId(name, id), value, false, PROPERTY_LAYERS_WITHOUT_ANIMS) & 0xFF) !=
           0;
}

template <typename T> void StoreAnimated(NamedProperties& properties, const T* value, const char* name, int id)
{
    // Stores a TypedProperty clone under the resolved id.
    properties.SetCloneByHash(GetClientPropertyId(name, id), TypedProperty<T>(*value));
}

} // namespace

bool WidgetAnimatableClient::GetAnimatableRgba(Rgba* value, const char* propertyName, int propertyId)
{
    return QueryUnanimated(GetWidget(), value, propertyName, propertyId);
}

bool WidgetAnimatableClient::GetAnimatableVector2(Vector2* value, const char* propertyName, int propertyId)
{
    return QueryUnanimated(GetWidget(), value, propertyName, propertyId);
}

bool WidgetAnimatableClient::GetAnimatableInt(int* value, const char* propertyName, int propertyId)
{
    return QueryUnanimated(GetWidget(), value, propertyName, propertyId);
}

bool WidgetAnimatableClient::GetAnimatableFloat(float* value, const char* propertyName, int propertyId)
{
    // Traces after the query, using the widget's name and handle, the current frame and the
    // application clock's seconds.
    const bool found = QueryUnanimated(GetWidget(), value, propertyName, propertyId);
    if (GetWidget().IsTracked()) {
        ConsolePrintfColored(CLIENT_TRACKING_COLOR, CLIENT_GOT_MESSAGE, GetWidget().GetName().c_str(),
                             GetWidget().GetHandle(), propertyName ? propertyName : CLIENT_UNKNOWN_NAME,
                             static_cast<double>(*value), GetCurrentFrameNumber(), GetApplicationClockSeconds());
    }
    return found;
}

void WidgetAnimatableClient::SetAnimatableRgba(const Rgba* value, const char* propertyName, int propertyId)
{
    // Writes into the store's own properties, as do the other setters.
    StoreAnimated(GetWidget().GetPropertyStore().GetOwnProperties(), value, propertyName, propertyId);
}

void WidgetAnimatableClient::SetAnimatableVector2(const Vector2* value, const char* propertyName, int propertyId)
{
    StoreAnimated(GetWidget().GetPropertyStore().GetOwnProperties(), value, propertyName, propertyId);
}

void WidgetAnimatableClient::SetAnimatableInt(const int* value, const char* propertyName, int propertyId)
{
    StoreAnimated(GetWidget().GetPropertyStore().GetOwnProperties(), value, propertyName, propertyId);
}

void WidgetAnimatableClient::SetAnimatableFloat(const float* value, const char* propertyName, int propertyId)
{
    // Traces before storing, so the trace shows the value about to be written.
    if (GetWidget().IsTracked()) {
        ConsolePrintfColored(CLIENT_TRACKING_COLOR, CLIENT_SET_MESSAGE, GetWidget().GetName().c_str(),
                             GetWidget().GetHandle(), propertyName ? propertyName : CLIENT_UNKNOWN_NAME,
                             static_cast<double>(*value), GetCurrentFrameNumber(), GetApplicationClockSeconds());
    }
    StoreAnimated(GetWidget().GetPropertyStore().GetOwnProperties(), value, propertyName, propertyId);
}

// An unchecked static_cast: it is valid only when this object is the base part of a BaseWidget.
BaseWidget& WidgetAnimatableClient::GetWidget()
{
    return static_cast<BaseWidget&>(*this);
}
