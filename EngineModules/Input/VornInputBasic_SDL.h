#pragma once
// The input module on our platform layer. The application hands it every input event; it records key
// presses and releases in its key table and offers each event to the consumers it was made with, in their
// order (the game module's: the console, the core, the UI and the game), the first taker ending the routing. Once a
// frame it measures the pointer's movement and keeps its position, and it can hold the pointer in place (captured) with
// the system cursor hidden.
//
// The game module creates it, starts it after the image loader, calls BeginFrame and EndFrame every frame
// and shuts it down; everybody else reaches it as the current VornInputInterface.
#include "Core/Events/EventRecipient.h"
#include "Core/Math/IntVector2.h"
#include "Input/VornInputBasic.h"

#include <array>
#include <span>
#include <vector>

class NamedProperties;
class VornApplicationInterface;

// A consumer of input events; true when it took the event.
using InputEventConsumer = bool (*)(int kind, int code);

class VornInputBasic_SDL : public VornInputBasic, public EventRecipient
{
public:
    static constexpr const char* MODULE_NAME = "VornInputBasic_SDL";
    // One entry per one-byte code.
    static constexpr int KEY_COUNT = 256;
    // Not a key: asking for it is a failed check.
    static constexpr unsigned char ILLEGAL_KEY_CODE = 255;

    // Every key up, the pointer free and shown at its present position, the application focused; events go
    // to the consumers in the order given.
    explicit VornInputBasic_SDL(std::span<const InputEventConsumer> eventConsumers);
    // A module still started is reported, then released as Shutdown would.
    ~VornInputBasic_SDL() override;

    // Registers for the application's focus changes. A second started input module is a failed check.
    void Startup() override;
    // Measures the pointer's movement since the last frame; a captured pointer is put back in place.
    void BeginFrame() override;
    void EndFrame() override;
    // Releases the pointer and shows the system cursor again.
    void Shutdown() override;

    bool ProcessInputEvent(int kind, int code, int unused) override;
    bool IsKeyDown(unsigned char virtualKeyCode) override;
    // The pointer in the window's client pixels; while captured, where it was captured.
    void GetMouseClientPosition(int* x, int* y) override;
    // The client position less the viewport's corner, in virtual units, each truncated toward zero.
    void GetMouseVirtualScreenPosition(int* x, int* y) override;
    void SetMouseCaptured(bool captured) override;
    IntVector2 GetMouseDelta() override;

    bool IsMouseCaptured() const { return m_isMouseCaptured; }
    bool HasFocus() const { return m_hasFocus; }

private:
    void OnAppChangeFocus(NamedProperties& args);
    void UpdateKeyTable(int kind, int code);
    void CapturePointer();
    void ReleasePointer();
    // What Shutdown and the destructor of a still-started module both undo.
    void ReleasePointerAndCursor();

    bool RouteInputEvent(int kind, int code) const;
    static VornApplicationInterface& GetApplication();
    static IntVector2 ReadPointerPosition();
    static void MovePointerTo(const IntVector2& screenPosition);
    // Moves the system cursor's visibility only when it differs from what this module last set.
    static void SetSystemCursorShown(bool shown);
    static int GetProfileIndex();

    std::vector<InputEventConsumer> m_eventConsumers;
    std::array<unsigned char, KEY_COUNT> m_keyStates{}; // 1 down, 0 up
    IntVector2 m_mouseDelta;                            // screen pixels moved during the last frame
    IntVector2 m_mousePosition;      // this frame's screen position; while captured, where the pointer is held
    IntVector2 m_savedMousePosition; // while free, the same; while captured, where the pointer was captured
    bool m_isMouseCaptured = false;
    bool m_hasFocus = true;
    // The pointer can be read and moved only while the video system runs; the module keeps it running.
    bool m_holdsVideo = false;

    // One input module runs at a time: the one started and not yet shut down.
    static VornInputBasic_SDL* s_startedModule;
    // The system cursor as this module last left it.
    static bool s_isSystemCursorShown;
};
