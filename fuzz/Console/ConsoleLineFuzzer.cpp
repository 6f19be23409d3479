// Console lines typed into a console without a window, as a user types them: each byte of the input is a
// key on the command line (TAB completes, line feed enters the line, ESCAPE, BACKSPACE and DEL edit, and the
// byte 0x10 recalls the history; every other byte is a typed character) and the line is entered at the end.
// The core and the console run as in the program, without logs; a failing command becomes a red line and
// the console goes on. Exec finds its scripts in the data folder (data/ConsoleLine/).
#include "fuzz/support/FuzzSupport.h"

#include "Console/VornCommandConsoleBasic.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/VornCore.h"

namespace {

constexpr unsigned char HISTORY_KEY_BYTE = 0x10;

struct KeyByte
{
    unsigned char byte;
    unsigned char key;
};
constexpr KeyByte KEY_BYTES[] = {
    {'\t', KEY_TAB},  {'\n', KEY_RETURN}, {0x1B, KEY_ESCAPE},
    {0x08, KEY_BACK}, {0x7F, KEY_DELETE}, {HISTORY_KEY_BYTE, KEY_UP},
};

VornCommandConsoleBasic& GetConsole()
{
    static VornCommandConsoleBasic* console = [] {
        auto* core = new VornCore;
        core->Startup();
        core->GetProperties().Set("WritePlainTextLog", false);
        core->GetProperties().Set("WriteHTMLLog", false);
        auto* made = new VornCommandConsoleBasic;
        made->Startup();
        return made;
    }();
    return *console;
}

void PressKeyOfByte(VornCommandConsoleBasic& console, unsigned char byte)
{
    for (const KeyByte& keyByte : KEY_BYTES) {
        if (keyByte.byte == byte) {
            console.HandleInputEvent(INPUT_EVENT_KEYDOWN, keyByte.key);
            return;
        }
    }
    console.HandleInputEvent(INPUT_EVENT_CHAR, byte);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return RunReader([&] {
        VornCommandConsoleBasic& console = GetConsole();
        // The aliases and tracking a line set up go, as at a new start.
        VornEventSystem::GetInstance().Startup();
        console.SetCommandLineMode(true, true);
        for (size_t i = 0; i < size; ++i) {
            PressKeyOfByte(console, data[i]);
        }
        console.HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_RETURN);
        console.HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_ESCAPE);
        console.HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_ESCAPE);
        console.BeginFrame();
    });
}
