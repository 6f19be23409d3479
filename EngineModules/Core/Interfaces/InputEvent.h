#pragma once
// Input events as the application window hands them to the input module, which offers each to the console,
// the core, the UI and the game in turn: a kind and a one-byte code. Key codes are the Windows virtual-key
// numbers that the data files use, on every platform.

enum InputEventType : int
{
    INPUT_EVENT_NONE = 0,
    INPUT_EVENT_KEYDOWN = 1,        // code: the key pressed (mouse buttons are keys 1 left, 2 right, 4 middle)
    INPUT_EVENT_KEYREPEAT = 2,      // code: the key held down, repeating
    INPUT_EVENT_KEYUP = 3,          // code: the key released
    INPUT_EVENT_CHAR = 4,           // code: the character typed
    INPUT_EVENT_MOUSEWHEELUP = 5,   // code: notches turned away from the user
    INPUT_EVENT_MOUSEWHEELDOWN = 6, // code: notches turned toward the user
    INPUT_EVENT_MOUSEMOVE = 7       // code: 0
};

// The kind's name as written above without its prefix ("KEYDOWN"); "UNKNOWN" for any other value.
const char* GetInputEventTypeName(int kind);

// The virtual-key codes the engine's own code names.
constexpr unsigned char KEY_LEFT_MOUSE_BUTTON = 1;
constexpr unsigned char KEY_BACK = 8;
constexpr unsigned char KEY_TAB = 9;
constexpr unsigned char KEY_RETURN = 13;
constexpr unsigned char KEY_SHIFT = 16;
constexpr unsigned char KEY_CONTROL = 17;
constexpr unsigned char KEY_ESCAPE = 27;
constexpr unsigned char KEY_PRIOR = 33;
constexpr unsigned char KEY_NEXT = 34;
constexpr unsigned char KEY_END = 35;
constexpr unsigned char KEY_HOME = 36;
constexpr unsigned char KEY_LEFT = 37;
constexpr unsigned char KEY_UP = 38;
constexpr unsigned char KEY_RIGHT = 39;
constexpr unsigned char KEY_DOWN = 40;
constexpr unsigned char KEY_DELETE = 46;
constexpr unsigned char KEY_F5 = 116;
// The key left of 1 on a US keyboard (` and ~): the console key.
constexpr unsigned char KEY_OEM_3 = 192;
