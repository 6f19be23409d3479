// Key and character events, codes across the whole int range, into an edit line, as the input module and
// console scripts could hand them. The first byte chooses numeric entry, the focus lock, sending on losing
// the focus and a length limit (0 to 7); then each five bytes are one step: a kind byte and a 32-bit code.
// Kinds 0 to 4 are the input kinds, 5 puts the pointer inside or outside the edit line (by the code's lowest
// bit), 6 takes the focus away and gives it back. After every step the text must keep within the limit,
// hold only printable bytes (and in numeric entry only digits and ",.()~"), and the cursor within the text.
#include "fuzz/support/FuzzSupport.h"

#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Controls/EditLineWidget.h"

#include <cctype>
#include <cstring>

namespace {

constexpr size_t STEP_SIZE = 5;
constexpr int POINTER_STEP = 5;
constexpr int FOCUS_STEP = 6;
constexpr int STEP_KINDS = 7;
const AABB2 EDIT_LINE_BOUNDS(10.0f, 10.0f, 210.0f, 40.0f);

struct EditLineChoices
{
    bool numeric;
    bool lock;
    bool sendsOnLosingFocus;
    int maxLength;
};

EditLineChoices ReadChoices(uint8_t byte)
{
    return {(byte & 1) != 0, (byte & 2) != 0, (byte & 4) != 0, (byte >> 3) & 7};
}

int ReadCode(const uint8_t* bytes)
{
    uint32_t code = 0;
    std::memcpy(&code, bytes, sizeof(code));
    return static_cast<int>(code);
}

void CheckEditLine(const EditLineWidget& edit, const EditLineChoices& choices)
{
    const std::string text = edit.GetText();
    if (choices.maxLength > 0 && static_cast<int>(text.size()) > choices.maxLength) {
        ReportFinding("the text grew past MaxLineLength");
    }
    for (char c : text) {
        const int code = static_cast<unsigned char>(c);
        if (!std::isprint(code)) {
            ReportFinding("an unprintable byte was typed in");
        }
        if (choices.numeric && !std::isdigit(code) && !std::strchr(",.()~", code)) {
            ReportFinding("numeric entry took a character it refuses");
        }
    }
    if (edit.GetCursorPosition() < 0 || edit.GetCursorPosition() > static_cast<int>(text.size())) {
        ReportFinding("the cursor left the text");
    }
}

void RunStep(EditLineWidget& edit, int kind, int code)
{
    if (kind == POINTER_STEP) {
        UIContext::Get().GetFrame().pointerPosition = (code & 1) ? Vector2(50.0f, 20.0f) : Vector2(500.0f, 500.0f);
        edit.HandlePointerMoveEvent(UIContext::Get().GetFrame().pointerPosition);
    } else if (kind == FOCUS_STEP) {
        edit.ReleaseFocus();
        edit.SetState(UI_STATE_FOCUSED);
    } else {
        BaseWidget* handledBy = nullptr;
        edit.HandleInputEvent(kind, code, handledBy, (code & 2) != 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    return RunReader([&] {
        const EditLineChoices choices = ReadChoices(data[0]);
        WidgetPointer<EditLineWidget> edit(new EditLineWidget("Fuzz", nullptr));
        edit->Show();
        AABB2 parentRect = EDIT_LINE_BOUNDS;
        edit->SetParentBounds(parentRect);
        edit->SetBounds(EDIT_LINE_BOUNDS);
        NamedProperties properties;
        properties.Set<bool>("Numeric", choices.numeric);
        properties.Set<bool>("EditLineLockFocusBeforeAcceptingInput", choices.lock);
        properties.Set<bool>("EditLineSendsChangesOnLosingFocus", choices.sendsOnLosingFocus);
        properties.Set<int>("MaxLineLength", choices.maxLength);
        properties.Set<std::string>("OnActivationEventName", "FuzzEditLineSent");
        properties.Set<std::string>("EditLineChangedEventToFire", "FuzzEditLineChanged");
        edit->SetProperties(properties, false);
        edit->SetState(UI_STATE_FOCUSED);
        for (size_t at = 1; at + STEP_SIZE <= size; at += STEP_SIZE) {
            RunStep(*edit, data[at] % STEP_KINDS, ReadCode(data + at + 1));
            CheckEditLine(*edit, choices);
        }
        UIContext::Get().GetFrame().pointerPosition = Vector2();
    });
}
