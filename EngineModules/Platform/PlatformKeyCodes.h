#pragma once
// Keys as the engine and its data know them: the Windows virtual-key numbers (65 for A, 13 for Enter, 192
// for the console key left of 1). Key bindings in game files and the developer keys use these numbers, so
// every key the platform reports is translated here, once.

// The virtual-key numbers the engine names in code; letters and digits are their upper-case characters
// ('A' is 65, '0' is 48).
enum VirtualKeyCode
{
    VIRTUAL_KEY_NONE = 0,
    VIRTUAL_KEY_LEFT_BUTTON = 1,
    VIRTUAL_KEY_RIGHT_BUTTON = 2,
    VIRTUAL_KEY_MIDDLE_BUTTON = 4,
    VIRTUAL_KEY_BACK = 8,
    VIRTUAL_KEY_TAB = 9,
    VIRTUAL_KEY_RETURN = 13,
    VIRTUAL_KEY_SHIFT = 16,
    VIRTUAL_KEY_CONTROL = 17,
    VIRTUAL_KEY_MENU = 18, // either Alt key
    VIRTUAL_KEY_PAUSE = 19,
    VIRTUAL_KEY_CAPITAL = 20,
    VIRTUAL_KEY_ESCAPE = 27,
    VIRTUAL_KEY_SPACE = 32,
    VIRTUAL_KEY_PRIOR = 33, // Page Up
    VIRTUAL_KEY_NEXT = 34,  // Page Down
    VIRTUAL_KEY_END = 35,
    VIRTUAL_KEY_HOME = 36,
    VIRTUAL_KEY_LEFT = 37,
    VIRTUAL_KEY_UP = 38,
    VIRTUAL_KEY_RIGHT = 39,
    VIRTUAL_KEY_DOWN = 40,
    VIRTUAL_KEY_SNAPSHOT = 44, // Print Screen
    VIRTUAL_KEY_INSERT = 45,
    VIRTUAL_KEY_DELETE = 46,
    VIRTUAL_KEY_LEFT_WINDOWS = 91,
    VIRTUAL_KEY_RIGHT_WINDOWS = 92,
    VIRTUAL_KEY_APPS = 93,
    VIRTUAL_KEY_NUMPAD0 = 96, // up to VIRTUAL_KEY_NUMPAD0 + 9
    VIRTUAL_KEY_MULTIPLY = 106,
    VIRTUAL_KEY_ADD = 107,
    VIRTUAL_KEY_SUBTRACT = 109,
    VIRTUAL_KEY_DECIMAL = 110,
    VIRTUAL_KEY_DIVIDE = 111,
    VIRTUAL_KEY_F1 = 112, // up to VIRTUAL_KEY_F1 + 23 for F24
    VIRTUAL_KEY_F6 = 117,
    VIRTUAL_KEY_F7 = 118,
    VIRTUAL_KEY_F9 = 120,
    VIRTUAL_KEY_F10 = 121,
    VIRTUAL_KEY_F11 = 122,
    VIRTUAL_KEY_NUMLOCK = 144,
    VIRTUAL_KEY_SCROLL = 145,
    VIRTUAL_KEY_OEM_1 = 186,      // ;:
    VIRTUAL_KEY_OEM_PLUS = 187,   // =+
    VIRTUAL_KEY_OEM_COMMA = 188,  // ,<
    VIRTUAL_KEY_OEM_MINUS = 189,  // -_
    VIRTUAL_KEY_OEM_PERIOD = 190, // .>
    VIRTUAL_KEY_OEM_2 = 191,      // /?
    VIRTUAL_KEY_OEM_3 = 192,      // `~, the console key
    VIRTUAL_KEY_OEM_4 = 219,      // [{
    VIRTUAL_KEY_OEM_5 = 220,      // \|
    VIRTUAL_KEY_OEM_6 = 221,      // ]}
    VIRTUAL_KEY_OEM_7 = 222,      // '"
    VIRTUAL_KEY_OEM_102 = 226     // the extra key beside left Shift on ISO keyboards
};

// The virtual key of a physical key, given as its USB HID keyboard usage (which is what SDL's scancodes
// are). Keys are taken by position on a US keyboard, as the data's bindings were written for it; the
// characters a layout makes of them arrive separately as text. Left and right Shift, Control and Alt give
// the one code of their pair. VIRTUAL_KEY_NONE for keys the engine has no number for.
int PlatformGetVirtualKeyForScancode(int scancode);
