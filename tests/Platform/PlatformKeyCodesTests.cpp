/*
 * Checks the table that turns keyboard scancodes into the virtual-key numbers the data uses, first
 * with keys whose number is known, then with codes that have none.
 */
#include "Platform/PlatformKeyCodes.h"

#include <gtest/gtest.h>

// The cases pick the ends of runs and the places where a run breaks. A to Z (4 to 29) map in order
// to 65 to 90, but digit 0 at 39 maps to 48, below 1 at 30 mapping to 49. Keypad 1 to 9 (89 to 97)
// map to 97 to 105, with Keypad 0 at 98 mapping to 96. Enter and Keypad Enter share 13, and left
// and right Control, Shift and Alt each share one number, while the two Windows keys differ (91,
// 92).
TEST(PlatformGetVirtualKeyForScancode, TranslatesKeysByTheirUSPosition)
{
    // Scancodes are USB HID keyboard usages; the virtual keys are the Windows numbers the data uses.
    struct Case
    {
        const char* key;
        int scancode;
        int virtualKey;
    };
    const Case cases[] = {
        {"A", 4, 65},
        {"Z", 29, 90},
        {"1", 30, 49},
        {"9", 38, 57},
        {"0", 39, 48},
        {"Enter", 40, 13},
        {"Escape", 41, 27},
        {"Backspace", 42, 8},
        {"Tab", 43, 9},
        {"Space", 44, 32},
        {"-", 45, 189},
        {"=", 46, 187},
        {"[", 47, 219},
        {"]", 48, 221},
        {"\\", 49, 220},
        {";", 51, 186},
        {"'", 52, 222},
        {"` (console)", 53, 192},
        {",", 54, 188},
        {".", 55, 190},
        {"/", 56, 191},
        {"Caps Lock", 57, 20},
        {"F1", 58, 112},
        {"F6", 63, 117},
        {"F7", 64, 118},
        {"F9", 66, 120},
        {"F10", 67, 121},
        {"F11", 68, 122},
        {"F12", 69, 123},
        {"Pause", 72, 19},
        {"Insert", 73, 45},
        {"Home", 74, 36},
        {"Page Up", 75, 33},
        {"Delete", 76, 46},
        {"End", 77, 35},
        {"Page Down", 78, 34},
        {"Right", 79, 39},
        {"Left", 80, 37},
        {"Down", 81, 40},
        {"Up", 82, 38},
        {"Num Lock", 83, 144},
        {"Keypad /", 84, 111},
        {"Keypad *", 85, 106},
        {"Keypad -", 86, 109},
        {"Keypad +", 87, 107},
        {"Keypad Enter", 88, 13},
        {"Keypad 1", 89, 97},
        {"Keypad 9", 97, 105},
        {"Keypad 0", 98, 96},
        {"Keypad .", 99, 110},
        {"ISO extra key", 100, 226},
        {"F13", 104, 124},
        {"F24", 115, 135},
        {"Left Control", 224, 17},
        {"Right Control", 228, 17},
        {"Left Shift", 225, 16},
        {"Right Shift", 229, 16},
        {"Left Alt", 226, 18},
        {"Right Alt", 230, 18},
        {"Left Windows", 227, 91},
        {"Right Windows", 231, 92},
    };
    for (const Case& testCase : cases) {
        // The trace names the key, so a failure says which row of the table is wrong.
        SCOPED_TRACE(testCase.key);
        EXPECT_EQ(PlatformGetVirtualKeyForScancode(testCase.scancode), testCase.virtualKey);
    }
}

// The codes include a negative one and 300, so the lookup must bound both ends of its table.
TEST(PlatformGetVirtualKeyForScancode, KeysWithoutANumberGiveNone)
{
    // Unknown, the error codes, Mute, a code past the table and a negative one.
    for (int scancode : {0, 1, 3, 127, 300, -1}) {
        SCOPED_TRACE(scancode);
        EXPECT_EQ(PlatformGetVirtualKeyForScancode(scancode), VIRTUAL_KEY_NONE);
    }
}
