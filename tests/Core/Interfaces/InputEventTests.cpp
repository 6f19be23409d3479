// The names of the input event kinds, as messages and overlays print them.
#include "Core/Interfaces/InputEvent.h"

#include <gtest/gtest.h>

#include <utility>

TEST(InputEventTypeNames, AreTheKindsNamesAndUnknownOtherwise)
{
    // Each named kind maps to its own text, while 8 and -1, outside the named kinds, both print
    // 'UNKNOWN'.
    const std::pair<int, const char*> cases[] = {
        {INPUT_EVENT_NONE, "NONE"},
        {INPUT_EVENT_KEYDOWN, "KEYDOWN"},
        {INPUT_EVENT_KEYREPEAT, "KEYREPEAT"},
        {INPUT_EVENT_KEYUP, "KEYUP"},
        {INPUT_EVENT_CHAR, "CHAR"},
        {INPUT_EVENT_MOUSEWHEELUP, "MOUSEWHEELUP"},
        {INPUT_EVENT_MOUSEWHEELDOWN, "MOUSEWHEELDOWN"},
        {INPUT_EVENT_MOUSEMOVE, "MOUSEMOVE"},
        {8, "UNKNOWN"},
        {-1, "UNKNOWN"},
    };
    // The structured binding splits each pair so that a failure prints the kind number.
    for (const auto& [kind, name] : cases) {
        EXPECT_STREQ(GetInputEventTypeName(kind), name) << kind;
    }
}
