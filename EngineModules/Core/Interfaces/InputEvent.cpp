/*
 * Gives each input event kind a printable name by indexing a table with the kind's value.
 */
#include "Core/Interfaces/InputEvent.h"

namespace {

// Indexed by the kind's value.
constexpr const char* INPUT_EVENT_TYPE_NAMES[] = {
    "NONE", "KEYDOWN", "KEYREPEAT", "KEYUP", "CHAR", "MOUSEWHEELUP", "MOUSEWHEELDOWN", "MOUSEMOVE",
};
constexpr int INPUT_EVENT_TYPE_COUNT =
    static_cast<int>(sizeof(INPUT_EVENT_TYPE_NAMES) / sizeof(INPUT_EVENT_TYPE_NAMES[0]));
// Adding a kind after MOUSEMOVE without a matching name stops the build.
static_assert(INPUT_EVENT_TYPE_COUNT == INPUT_EVENT_MOUSEMOVE + 1);

} // namespace

const char* GetInputEventTypeName(int kind)
{
    // Negative values and values past the table both give "UNKNOWN" instead of reading out of
    // bounds.
    if (kind < 0 || kind >= INPUT_EVENT_TYPE_COUNT) {
        return "UNKNOWN";
    }
    return INPUT_EVENT_TYPE_NAMES[kind];
}
