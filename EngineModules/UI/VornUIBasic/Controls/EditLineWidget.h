#pragma once
// The single-line text and number entry. An editable label filling the edit line shows its text and its
// cursor; the edit line keeps the cursor position, edits the label's text on keys and characters, fires
// its change event after every edit and every cursor move, and sends the finished text as its activation
// event on Enter (or, when asked, on losing the focus). Numeric entry types in only digits and a few
// punctuation characters; the focus lock makes it take keys only after a click inside it, until a click
// outside it. No selection, clipboard, undo or scrolling: how a long text shows is the label's business.
#include "UI/VornUIBasic/Widgets/ActivatableWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <string>

class LabelWidget;

class EditLineWidget : public ActivatableWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    EditLineWidget(const std::string& name, BaseWidget* parent);

    bool IsSelectedOrActivated() const override;
    bool HandlePointerMoveEvent(const Vector2& point) override;
    void GrabFocus() override;
    void ReleaseFocus() override;
    bool AcceptsKeyboardInputWithoutFocus() const override;
    bool HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool offeredWithoutFocus) override;
    // Activates with the text as the activation event's value; false, doing nothing, for an empty or
    // all-space text.
    virtual bool SendChanges();

    std::string GetText() const;
    // The one way the shown text changes: the label's text and cursor, the change event, a fresh cursor blink.
    void SetTextAndNotify(const std::string& text, bool markChanged);
    void ClampCursor();
    void InsertCharacter(char character);
    void DeleteBackward();
    void DeleteForward();
    void MoveCursorLeft();
    void MoveCursorRight();
    void MoveCursorHome();
    void MoveCursorEnd();

    LabelWidget* GetLabel() const { return m_label.Get(); }
    int GetCursorPosition() const { return m_cursorPosition; }
    bool IsTextChanged() const { return m_textChanged; }
    bool IsFocusLocked() const { return m_focusLocked; }

protected:
    ~EditLineWidget() override = default;

private:
    bool IsFocusLockMode() const;
    // The editing keys; false for any other key.
    bool HandleEditingKey(int key);
    bool IsAcceptedCharacter(int code) const;
    bool HandleLockingClick(BaseWidget*& handledBy);
    // The cursor brought into 0 ... length without a notification.
    int BoundCursor(const std::string& text);
    void GiveLabelFocus();

    WidgetLink<LabelWidget> m_label;
    bool m_textChanged = false;
    bool m_focusLocked = false;
    int m_cursorPosition = 0;
};
