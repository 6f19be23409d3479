#pragma once
// The kinds of input event that travel from the application window through the input module to the
// console, the UI and the game. Every event is a kind and a one-byte code: the Windows virtual-key number
// for key kinds (mouse buttons count as keys: 1 left, 2 right, 4 middle), the character for CHAR, the
// number of notches for the wheel kinds, 0 for MOUSEMOVE.
enum InputEventType : int
{
    INPUT_EVENT_NONE = 0,
    INPUT_EVENT_KEYDOWN = 1,
    INPUT_EVENT_KEYREPEAT = 2, // a key held down, repeating
    INPUT_EVENT_KEYUP = 3,
    INPUT_EVENT_CHAR = 4,
    INPUT_EVENT_MOUSEWHEELUP = 5,   // turned away from the user
    INPUT_EVENT_MOUSEWHEELDOWN = 6, // turned toward the user
    INPUT_EVENT_MOUSEMOVE = 7
};
