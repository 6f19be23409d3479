/*
 * Implements a single-line text entry as an editor over an editable label child. The label's
 * "Label" property holds the text, and m_cursorPosition holds the cursor. Every edit reads the
 * text with GetText, changes a copy and writes it back through SetTextAndNotify, which also pushes
 * the cursor, fires the change event and restarts the blink. HandleInputEvent checks visibility,
 * focus and the focus lock, then sends key-down and key-repeat events to the editing keys and
 * accepted character events to InsertCharacter. m_textChanged marks an edit not yet sent:
 * SendChanges clears it, and ReleaseFocus sends it when that property is on.
 */
#include "UI/VornUIBasic/Controls/EditLineWidget.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Time/Clock.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Rows registered for every edit line class. A MaxLineLength of 0 means no limit, since
// InsertCharacter only checks a positive value. The event-to-fire row names the event that
// SetTextAndNotify fires.
constexpr UIPropertyRow EDIT_LINE_PROPERTIES[] = {
    {"EditLine", "MaxLineLength", PROPERTY_TYPE_INT, "0", 0, 0},
    {"EditLine", "Numeric", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"EditLine", "EditLineChangedEventToFire", PROPERTY_TYPE_STRING, "", PROPERTY_EVENT_TO_FIRE, 0},
    {"EditLine", "EditLineChangedEventToFireProperty", PROPERTY_TYPE_STRING, "", PROPERTY_EVENT_PROPERTY, 0},
    {"EditLine", "EditLineSendsChangesOnLosingFocus", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"EditLine", "EditLineLockFocusBeforeAcceptingInput", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"EditLine", "EditLineAcceptsKeyboardInputWithoutFocus", PROPERTY_TYPE_BOOL, "false", 0, 0},
};

// Printed by ReleaseFocus when focus is taken while a focus-locked line still holds its lock; %d
// takes the handle and %s the name.
constexpr const char* FORCED_RELEASE_MESSAGE =
    "EditLine #%d(%s) is being forced to relinquish focus, even though it has claims on it...\n";

// Numeric entry takes these besides the digits: ranges and vectors, never a sign.
constexpr const char* NUMERIC_PUNCTUATION = ",.()~";
// End puts the cursor this far and lets the clamp bring it back to the text's end.
constexpr int CURSOR_FAR_END = 99999;

// The focused states are treated as the contiguous range of UIState values from gaining focus to
// activated, so the check depends on that enum ordering.
bool IsFocusState(UIState state)
{
    return state >= UI_STATE_GAINING_FOCUS && state <= UI_STATE_ACTIVATED;
}

bool IsAllSpaces(const std::string& text)
{
    // Also true for an empty string, because all_of over no elements holds; SendChanges relies on
    // this to refuse empty text.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// A code outside the byte range is not a character at all; isprint is undefined for it.
bool IsPrintableCode(int code)
{
    return code >= 0 && code <= 255 && std::isprint(code);
}

} // namespace

// Registers the base activatable properties first, then adds the edit line rows into the same
// record.
WidgetClassDefaults& EditLineWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    ActivatableWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : EDIT_LINE_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    return record;
}

// The label is an internal child that fills the edit line and follows this widget's state, so its
// look tracks focus and selection; it receives the text and cursor position written by
// SetTextAndNotify.
EditLineWidget::EditLineWidget(const std::string& name, BaseWidget* parent)
    : ActivatableWidget(name, *FindWidgetClassDefaults("EditLineWidget"), parent, UI_WIDGET_TYPE_EDITLINE)
{
    m_label = new LabelWidget(name + "Label", this);
    NamedProperties labelProperties;
    labelProperties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_FILL);
    labelProperties.Set<bool>("Editable", true);
    labelProperties.Set<VerticalAlignment>("VerticalTextAlignment", VALIGN_CENTER);
    m_label->SetProperties(labelProperties, false);
    m_label->SetInternalChildFlags(m_label->GetInternalChildFlags() | INTERNAL_CHILD_FOLLOWS_STATE);
    AddInternalChild(m_label.Get());
}

bool EditLineWidget::IsFocusLockMode() const
{
    // The id is looked up once and cached in the function-local static.
    static const PropertyId s_lockId = GetPropertyId("EditLineLockFocusBeforeAcceptingInput");
    return ReadProperty<bool>(s_lockId);
}

bool EditLineWidget::IsSelectedOrActivated() const
{
    // While locked, the line counts as selected whatever its UI state says.
    return m_focusLocked || GetState() == UI_STATE_SELECTED || GetState() == UI_STATE_ACTIVATED;
}

// While locked the edit line keeps the pointer to itself; otherwise it never claims it, so the widgets
// under the pointer still get their turn.
bool EditLineWidget::HandlePointerMoveEvent(const Vector2& point)
{
    if (m_focusLocked) {
        return true;
    }
    BaseWidget::HandlePointerMoveEvent(point);
    return false;
}

void EditLineWidget::GiveLabelFocus()
{
    // The label is told to grab focus only when it is not already in a focus state, so a repeated
    // click does not grab it again.
    if (!IsFocusState(m_label->GetState())) {
        m_label->GrabFocus();
    }
}

void EditLineWidget::GrabFocus()
{
    // In lock mode the label gets focus only from the click inside (HandleLockingClick), not when
    // the line itself is focused.
    if (!IsFocusLockMode()) {
        m_label->GrabFocus();
    }
    ActivatableWidget::GrabFocus();
    // Each new focus starts with no pending edit, so losing focus without typing sends nothing.
    m_textChanged = false;
}

void EditLineWidget::ReleaseFocus()
{
    static const PropertyId s_sendOnLosingId = GetPropertyId("EditLineSendsChangesOnLosingFocus");
    // Reached when focus is taken while the lock is still held. HandleLockingClick clears the lock
    // before releasing, so a click outside prints nothing.
    if (IsFocusLockMode() && m_focusLocked) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, FORCED_RELEASE_MESSAGE, GetHandle(), GetName().c_str());
    }
    m_focusLocked = false;
    // The pending edit is sent before the label and the widget give up focus.
    if (m_textChanged && ReadProperty<bool>(s_sendOnLosingId)) {
        SendChanges();
    }
    if (IsFocusState(m_label->GetState())) {
        m_label->ReleaseFocus();
    }
    ActivatableWidget::ReleaseFocus();
}

bool EditLineWidget::AcceptsKeyboardInputWithoutFocus() const
{
    static const PropertyId s_withoutFocusId = GetPropertyId("EditLineAcceptsKeyboardInputWithoutFocus");
    return ReadProperty<bool>(s_withoutFocusId);
}

std::string EditLineWidget::GetText() const
{
    // The text lives only in the label's Label property; the edit line keeps no copy, so each edit
    // reads it fresh.
    static const PropertyId s_labelId = GetPropertyId("Label");
    std::string text;
    m_label->GetProperty<std::string>(s_labelId, &text);
    return text;
}

void EditLineWidget::SetTextAndNotify(const std::string& text, bool markChanged)
{
    // Written straight into the label's plain store rather than through SetProperties;
    // MarkLayoutDirty below then asks for a new layout.
    NamedProperties& labelValues = m_label->GetPlainStore();
    labelValues.Set<std::string>("Label", text);
    labelValues.Set<int>("CursorPosition", m_cursorPosition);
    NamedProperties args;
    args.Set<std::string>("Value", text);
    // Fires on every call, including pure cursor moves, with the whole text as Value.
    FireWidgetEventWithPointer("EditLineChangedEventToFire", "", args);
    MarkLayoutDirty();
    m_label->SetCursorBlinkStartTime(GetClock().m_time);
    if (markChanged) {
        m_textChanged = true;
    }
}

int EditLineWidget::BoundCursor(const std::string& text)
{
    // For example, a cursor at 7 on "abc" becomes 3, and a cursor at -1 becomes 0.
    m_cursorPosition = std::clamp(m_cursorPosition, 0, static_cast<int>(text.size()));
    return m_cursorPosition;
}

void EditLineWidget::ClampCursor()
{
    const std::string text = GetText();
    const int before = m_cursorPosition;
    // Notifies only when the clamp moved the cursor, so the label shows the corrected position.
    if (BoundCursor(text) != before) {
        SetTextAndNotify(text, false);
    }
}

void EditLineWidget::InsertCharacter(char character)
{
    static const PropertyId s_maxLengthId = GetPropertyId("MaxLineLength");
    std::string text = GetText();
    ClampCursor();
    const int maxLength = ReadProperty<int>(s_maxLengthId);
    // The length check uses the text read before the clamp. With a limit of 5, a sixth character
    // is refused; a limit of 0 or less allows any length.
    if (maxLength > 0 && static_cast<int>(text.size()) >= maxLength) {
        return;
    }
    // m_cursorPosition is within 0 to size here, because ClampCursor ran against the same text.
    text.insert(text.begin() + m_cursorPosition, character);
    ++m_cursorPosition;
    SetTextAndNotify(text, true);
}

void EditLineWidget::DeleteBackward()
{
    std::string text = GetText();
    const int cursor = BoundCursor(text);
    if (cursor <= 0) {
        return;
    }
    // For example, a cursor at 2 on "abc" erases 'b', leaving "ac" with the cursor at 1.
    text.erase(text.begin() + cursor - 1);
    --m_cursorPosition;
    SetTextAndNotify(text, true);
}

void EditLineWidget::DeleteForward()
{
    std::string text = GetText();
    const int cursor = BoundCursor(text);
    // At the end there is nothing after the cursor. Otherwise the character after it is erased and
    // the cursor stays where it is.
    if (cursor >= static_cast<int>(text.size())) {
        return;
    }
    text.erase(text.begin() + cursor);
    SetTextAndNotify(text, true);
}

void EditLineWidget::MoveCursorLeft()
{
    // From 0 the cursor goes to -1 and the clamp brings it back to 0; the notify still runs, so
    // the blink restarts.
    --m_cursorPosition;
    ClampCursor();
    SetTextAndNotify(GetText(), false);
}

void EditLineWidget::MoveCursorRight()
{
    ++m_cursorPosition;
    ClampCursor();
    SetTextAndNotify(GetText(), false);
}

void EditLineWidget::MoveCursorHome()
{
    // 0 is valid for any text, so no clamp is needed.
    m_cursorPosition = 0;
    SetTextAndNotify(GetText(), false);
}

void EditLineWidget::MoveCursorEnd()
{
    // For example, on "abc" the clamp turns 99999 into 3.
    m_cursorPosition = CURSOR_FAR_END;
    ClampCursor();
    SetTextAndNotify(GetText(), false);
}

// The text goes out as it stands, untrimmed.
bool EditLineWidget::SendChanges()
{
    const std::string text = GetText();
    // Empty or all-space text sends nothing and leaves m_textChanged set, so a later loss of focus
    // tries again.
    if (IsAllSpaces(text)) {
        return false;
    }
    m_textChanged = false;
    // The text is stored under OnActivationEventNameProperty in the widget's own properties before
    // Activate runs, becoming the activation event's value.
    GetPlainOwnProperties().Set<std::string>("OnActivationEventNameProperty", text);
    return Activate(false, false);
}

bool EditLineWidget::HandleEditingKey(int key)
{
    // Enter sends the text even when it has not changed since the last send.
    switch (key) {
    case KEY_BACK:
        DeleteBackward();
        return true;
    case KEY_RETURN:
        SendChanges();
        return true;
    case KEY_END:
        MoveCursorEnd();
        return true;
    case KEY_HOME:
        MoveCursorHome();
        return true;
    case KEY_LEFT:
        MoveCursorLeft();
        return true;
    case KEY_RIGHT:
        MoveCursorRight();
        return true;
    case KEY_DELETE:
        DeleteForward();
        return true;
    default:
        return false;
    }
}

bool EditLineWidget::IsAcceptedCharacter(int code) const
{
    static const PropertyId s_numericId = GetPropertyId("Numeric");
    if (!IsPrintableCode(code)) {
        return false;
    }
    if (!ReadProperty<bool>(s_numericId)) {
        return true;
    }
    // In numeric mode, '3', '.' and '~' pass, while '-' and 'a' are refused.
    return std::isdigit(code) || std::strchr(NUMERIC_PUNCTUATION, code) != nullptr;
}

// A left press under the focus lock claims the keys when it lands inside and lets the focus go otherwise.
bool EditLineWidget::HandleLockingClick(BaseWidget*& handledBy)
{
    // Inside or outside is decided from the frame's pointer position, which the key event does not
    // carry.
    if (ContainsPoint(GetContext().GetFrame().pointerPosition)) {
        m_focusLocked = true;
        handledBy = this;
        GiveLabelFocus();
        return true;
    }
    m_focusLocked = false;
    // A click outside drops both the lock and the focus, and reports the press as not taken so
    // other widgets can use it.
    ReleaseFocus();
    return false;
}

bool EditLineWidget::HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool offeredWithoutFocus)
{
    const bool lock = IsFocusLockMode();
    if (!IsVisible() || kind == INPUT_EVENT_NONE) {
        return false;
    }
    // Without focus, the event is considered only when the caller explicitly offers it that way.
    if (!IsFocusState(GetState()) && !offeredWithoutFocus) {
        return false;
    }
    // In lock mode, every left press settles the lock before anything else is looked at.
    if (lock && kind == INPUT_EVENT_KEYDOWN && key == KEY_LEFT_MOUSE_BUTTON) {
        return HandleLockingClick(handledBy);
    }
    // Focused but not yet clicked into: lock mode refuses all other input.
    if (lock && !m_focusLocked) {
        return false;
    }
    // Key repeat counts as a key, so holding Backspace keeps deleting.
    const bool isKey = kind == INPUT_EVENT_KEYDOWN || kind == INPUT_EVENT_KEYREPEAT;
    bool taken = false;
    if (isKey) {
        taken = HandleEditingKey(key);
    } else if (kind == INPUT_EVENT_CHAR && IsAcceptedCharacter(key)) {
        InsertCharacter(static_cast<char>(key));
        taken = true;
    }
    if (taken) {
        handledBy = this;
        return true;
    }
    // Unused events go to the activatable base only outside lock mode; in lock mode they are
    // reported as not taken.
    return !lock && ActivatableWidget::HandleInputEvent(kind, key, handledBy, false);
}
