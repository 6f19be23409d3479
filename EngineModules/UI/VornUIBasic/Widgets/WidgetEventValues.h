#pragma once
// The keys under which widgets pass the values of their event companions with the events they fire, in the
// order a handler that takes one value from such an event tries them, before a key of its own.
#include "Core/Properties/NamedProperties.h"

inline constexpr const char* WIDGET_EVENT_VALUE_KEYS[] = {
    "OnActivationEventNameProperty", "EscapeEventProperty",
    "ShowEventToFireProperty",       "HideEventToFireProperty",
    "CreationEventToFireProperty",   "OnSelectionEventNameProperty",
    "GrabFocusEventToFireProperty",  "ReleaseFocusEventToFireProperty"};

// The first value of type T under the event-value keys, then under the handler's own key; false (out
// unchanged) when none holds one.
template <typename T> bool FindWidgetEventValue(const NamedProperties& args, const char* ownKey, T& out)
{
    for (const char* key : WIDGET_EVENT_VALUE_KEYS) {
        if (args.Get(key, out) == PROPERTY_FETCH_OK) {
            return true;
        }
    }
    return args.Get(ownKey, out) == PROPERTY_FETCH_OK;
}
