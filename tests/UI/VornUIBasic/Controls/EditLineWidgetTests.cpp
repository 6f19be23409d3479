// The edit line: its label child, the key table and typed characters with their change events, the length
// limit and numeric entry, sending on Enter and on losing the focus, and the focus lock.
#include "Core/Interfaces/InputEvent.h"
#include "UI/VornUIBasic/Controls/EditLineWidget.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using EditLinePointer = WidgetPointer<EditLineWidget>;

// One input to replay: an input event kind and its key or character code.
struct EditLineInput
{
    int kind;
    int code;
};

// Casting through unsigned char keeps bytes above 127 as codes 128 to 255 rather than negative
// ones.
std::vector<EditLineInput> Typed(const std::string& text)
{
    std::vector<EditLineInput> inputs;
    for (char c : text) {
        inputs.push_back({INPUT_EVENT_CHAR, static_cast<unsigned char>(c)});
    }
    return inputs;
}

// Takes the first list by value and appends the second, so calls nest to build longer sequences.
std::vector<EditLineInput> Then(std::vector<EditLineInput> first, const std::vector<EditLineInput>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A single key-down, with no key-up after it.
std::vector<EditLineInput> Pressed(int key)
{
    return {{INPUT_EVENT_KEYDOWN, key}};
}

// A shown, focused edit line at (10, 10)-(210, 40) whose change and activation events are "Changed" and
// "Sent".
class EditLines : public testing::Test
{
protected:
    // Focused through SetState rather than GrabFocus; the fixture listens for both events so tests
    // can count them.
    EditLines()
    {
        m_edit->Show();
        Place(*m_edit, AABB2(10.0f, 10.0f, 210.0f, 40.0f));
        m_edit->SetState(UI_STATE_FOCUSED);
        SetOne<std::string>(*m_edit, "EditLineChangedEventToFire", "Changed");
        SetOne<std::string>(*m_edit, "OnActivationEventName", "Sent");
        m_recorder.Listen("Changed");
        m_recorder.Listen("Sent");
    }
    // The frame state is shared through UIContext, and the lock test moves the pointer, so the
    // pointer is put back for later tests.
    ~EditLines() override { GetFrame().pointerPosition = Vector2(); }

    static UIFrameState& GetFrame() { return UIContext::Get().GetFrame(); }

    bool Send(int kind, int code)
    {
        BaseWidget* handledBy = nullptr;
        // Returns whether the edit line took the input; which widget handled it is dropped.
        return m_edit->HandleInputEvent(kind, code, handledBy, false);
    }

    void SendAll(const std::vector<EditLineInput>& inputs)
    {
        for (const EditLineInput& input : inputs) {
            Send(input.kind, input.code);
        }
    }

    // Counts firings by name; each comparison adds 1 or 0.
    int CountOf(const std::string& eventName) const
    {
        int count = 0;
        for (const auto& firing : m_recorder.firings) {
            count += firing.first == eventName;
        }
        return count;
    }

    // Returns "(none)" when the event never fired; otherwise each matching firing overwrites
    // value, so the last one's property wins.
    std::string LastValueOf(const std::string& eventName, const char* key) const
    {
        std::string value = "(none)";
        for (const auto& firing : m_recorder.firings) {
            if (firing.first == eventName) {
                firing.second.Get(key, value);
            }
        }
        return value;
    }

    ConsoleCapture m_console;
    EditLinePointer m_edit{new EditLineWidget("Edit", nullptr)};
    EventRecorder m_recorder;
};

// One editing row: the limit, numeric mode and inputs, then the text, cursor and number of change
// events expected after them.
struct EditingCase
{
    const char* what;
    int maxLineLength;
    bool numeric;
    std::vector<EditLineInput> inputs;
    const char* text;
    int cursor;
    int changeEvents;
};

} // namespace

// MaxLineLength defaults to 0, and the editing rows with 0 keep every character they type. The
// four bools default to false in category EditLine.
TEST(EditLineClassDefaults, RegisterTheSevenEditLinePropertiesOverTheActivatableOnes)
{
    const WidgetClassDefaults& record = ClassDefaultsOf("EditLineWidget");
    int maxLength = -1;
    ASSERT_EQ(record.defaults.Get("MaxLineLength", maxLength), PROPERTY_FETCH_OK);
    EXPECT_EQ(maxLength, 0);
    for (const char* name : {"Numeric", "EditLineSendsChangesOnLosingFocus", "EditLineLockFocusBeforeAcceptingInput",
                             "EditLineAcceptsKeyboardInputWithoutFocus"}) {
        bool value = true;
        ASSERT_EQ(record.defaults.Get(name, value), PROPERTY_FETCH_OK) << name;
        EXPECT_FALSE(value) << name;
        EXPECT_EQ(FindUIPropertyDefinition(GetPropertyId(name))->category, "EditLine") << name;
    }
    // The changed event's name and its property name are flagged as the event to fire and the
    // property it carries.
    EXPECT_EQ(FindUIPropertyDefinition(GetPropertyId("EditLineChangedEventToFire"))->actionFlags,
              PROPERTY_EVENT_TO_FIRE);
    EXPECT_EQ(FindUIPropertyDefinition(GetPropertyId("EditLineChangedEventToFireProperty"))->actionFlags,
              PROPERTY_EVENT_PROPERTY);
    Rgba base;
    ASSERT_EQ(record.defaults.Get("BaseColor", base), PROPERTY_FETCH_OK);
    EXPECT_EQ(ColorText(base), "0,90,0,255") << "the activatable table comes first";
}

// The label is named from the edit line's name, editable, vertically centred and following state;
// typed characters land in its Label with the cursor after them.
TEST_F(EditLines, ShowTheirTextInAnEditableFillingLabelThatFollowsTheirState)
{
    LabelWidget* label = m_edit->GetLabel();
    ASSERT_EQ(NamesOf(m_edit->GetInternalChildList()), std::vector<std::string>{"EditLabel"});
    EXPECT_EQ(label->GetParent(), m_edit.get());
    EXPECT_EQ(Resolve<UIDockingStyle>(*label, "DockingStyle"), DOCKING_STYLE_FILL);
    EXPECT_TRUE(Resolve<bool>(*label, "Editable"));
    EXPECT_EQ(Resolve<VerticalAlignment>(*label, "VerticalTextAlignment"), VALIGN_CENTER);
    EXPECT_TRUE(label->GetInternalChildFlags() & INTERNAL_CHILD_FOLLOWS_STATE);

    SendAll(Typed("hi"));
    EXPECT_EQ(Resolve<std::string>(*label, "Label"), "hi");
    EXPECT_EQ(Resolve<int>(*label, "CursorPosition"), 2);
    EXPECT_TRUE(m_edit->IsTextChanged());
}

// Every edit and every cursor move fires the change event with the whole text; a clamp that moves the
// cursor fires it once more.
TEST_F(EditLines, EditAndMoveTheCursorAsTheKeyTableSaysCountingTheChangeEvents)
{
    // Worked row: typing inside counts five changes (a, b, Home, Right and x) and leaves "axb"
    // with the cursor at 2. Past the limit of 3 the d is dropped without an event. Numeric mode
    // drops the - and the x and keeps the other eight. A backspace at 0 or a delete at the end
    // changes nothing and fires nothing.
    const EditingCase cases[] = {
        {"past the length limit", 3, false, Typed("abcd"), "abc", 3, 3},
        {"numeric entry", 0, true, Typed("-1(2.5),~x"), "1(2.5),~", 8, 8},
        {"typing inside the text", 0, false,
         Then(Then(Typed("ab"), Pressed(KEY_HOME)), Then(Pressed(KEY_RIGHT), Typed("x"))), "axb", 2, 5},
        {"backspace at the start", 0, false, Then(Then(Typed("ab"), Pressed(KEY_HOME)), Pressed(KEY_BACK)), "ab", 0, 3},
        {"backspace inside", 0, false, Then(Typed("abc"), Pressed(KEY_BACK)), "ab", 2, 4},
        {"delete at the end", 0, false, Then(Typed("ab"), Pressed(KEY_DELETE)), "ab", 2, 2},
        {"delete inside", 0, false, Then(Then(Typed("abc"), Pressed(KEY_HOME)), Pressed(KEY_DELETE)), "bc", 0, 5},
        {"home", 0, false, Then(Typed("abc"), Pressed(KEY_HOME)), "abc", 0, 4},
        {"end", 0, false, Then(Typed("abc"), Pressed(KEY_END)), "abc", 3, 5},
        {"left at the start", 0, false, Then(Then(Typed("abc"), Pressed(KEY_HOME)), Pressed(KEY_LEFT)), "abc", 0, 6},
        {"right at the end", 0, false, Then(Typed("abc"), Pressed(KEY_RIGHT)), "abc", 3, 5},
        {"left held down", 0, false, Then(Typed("abc"), {{INPUT_EVENT_KEYREPEAT, KEY_LEFT}}), "abc", 2, 4},
        {"characters outside a byte", 0, false, {{INPUT_EVENT_CHAR, 300}, {INPUT_EVENT_CHAR, -65}}, "", 0, 0},
        {"a control character", 0, false, {{INPUT_EVENT_CHAR, 7}}, "", 0, 0},
    };
    for (const EditingCase& row : cases) {
        SCOPED_TRACE(row.what);
        // A fresh edit line for each row, so text, cursor and limits do not carry over; the
        // fixture's recorder still hears its Changed events because it listens by name.
        EditLinePointer edit(new EditLineWidget("Edit", nullptr));
        edit->Show();
        edit->SetState(UI_STATE_FOCUSED);
        SetOne<std::string>(*edit, "EditLineChangedEventToFire", "Changed");
        SetOne<int>(*edit, "MaxLineLength", row.maxLineLength);
        SetOne<bool>(*edit, "Numeric", row.numeric);
        m_recorder.firings.clear();
        for (const EditLineInput& input : row.inputs) {
            BaseWidget* handledBy = nullptr;
            edit->HandleInputEvent(input.kind, input.code, handledBy, false);
        }
        EXPECT_EQ(edit->GetText(), row.text);
        EXPECT_EQ(edit->GetCursorPosition(), row.cursor);
        EXPECT_EQ(CountOf("Changed"), row.changeEvents);
        if (row.changeEvents > 0) {
            EXPECT_EQ(LastValueOf("Changed", "Value"), row.text);
        }
    }
}

TEST_F(EditLines, TakeTheEditingKeysAndPrintableCharactersAsTheirOwn)
{
    BaseWidget* handledBy = nullptr;
    EXPECT_TRUE(m_edit->HandleInputEvent(INPUT_EVENT_CHAR, 'a', handledBy, false));
    EXPECT_EQ(handledBy, m_edit.get());
    handledBy = nullptr;
    EXPECT_TRUE(m_edit->HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_HOME, handledBy, false));
    EXPECT_EQ(handledBy, m_edit.get());
    handledBy = nullptr;
    // A key-down for an ordinary letter is not an editing key, and a character code past a byte is
    // refused; neither one sets handledBy.
    EXPECT_FALSE(m_edit->HandleInputEvent(INPUT_EVENT_KEYDOWN, 'Q', handledBy, false)) << "not an editing key";
    EXPECT_FALSE(m_edit->HandleInputEvent(INPUT_EVENT_CHAR, 300, handledBy, false));
    EXPECT_EQ(handledBy, nullptr);
}

TEST_F(EditLines, SendTheirUntrimmedTextOnEnterButNeverAnEmptyOrAllSpaceOne)
{
    // Three spaces: Enter is still taken, but nothing is sent, the text stays marked as changed,
    // and SendChanges reports false.
    SendAll(Typed("   "));
    EXPECT_TRUE(Send(INPUT_EVENT_KEYDOWN, KEY_RETURN));
    EXPECT_EQ(CountOf("Sent"), 0);
    EXPECT_TRUE(m_edit->IsTextChanged());
    EXPECT_FALSE(m_edit->SendChanges());

    // Two backspaces leave one space; with "a " typed after it the text is " a ", sent as it
    // stands under OnActivationEventNameProperty. After that the changed mark clears and the focus
    // stays.
    SendAll(Then(Pressed(KEY_BACK), Pressed(KEY_BACK)));
    SendAll(Typed("a "));
    EXPECT_EQ(m_edit->GetText(), " a ");
    EXPECT_TRUE(Send(INPUT_EVENT_KEYDOWN, KEY_RETURN));
    ASSERT_EQ(CountOf("Sent"), 1);
    EXPECT_EQ(LastValueOf("Sent", "OnActivationEventNameProperty"), " a ");
    EXPECT_FALSE(m_edit->IsTextChanged());
    EXPECT_EQ(m_edit->GetState(), UI_STATE_FOCUSED);
}

// Without the lock, a click is the activatable widget's: its release activates with the text sent last.
TEST_F(EditLines, ActivateOnAClickWithTheTextSentLast)
{
    // Enter sends "go"; "ne" is then typed but not sent, so the click's activation, the second
    // Sent, still carries "go".
    SendAll(Then(Typed("go"), Pressed(KEY_RETURN)));
    SendAll(Typed("ne"));
    EXPECT_TRUE(Send(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON));
    EXPECT_TRUE(Send(INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON));
    ASSERT_EQ(CountOf("Sent"), 2);
    EXPECT_EQ(LastValueOf("Sent", "OnActivationEventNameProperty"), "go");
}

TEST_F(EditLines, SendOnLosingTheFocusOnlyWhatWasTypedSinceTheyGainedIt)
{
    // Releasing the focus with typed text sends once and takes the focus from the label too;
    // gaining it again and releasing with nothing typed sends nothing.
    SetOne<bool>(*m_edit, "EditLineSendsChangesOnLosingFocus", true);
    SendAll(Typed("x"));
    m_edit->ReleaseFocus();
    EXPECT_EQ(CountOf("Sent"), 1);
    EXPECT_FALSE(m_edit->HasFocus());
    EXPECT_FALSE(m_edit->GetLabel()->HasFocus());

    m_edit->GrabFocus();
    EXPECT_TRUE(m_edit->GetLabel()->HasFocus()) << "without the lock the label takes the focus with it";
    m_edit->ReleaseFocus();
    EXPECT_EQ(CountOf("Sent"), 1);
}

TEST_F(EditLines, TakeNoInputWithoutTheFocusUnlessOfferedItSo)
{
    // While idle, a character is taken only when the caller passes true as the last argument. The
    // property is read back through AcceptsKeyboardInputWithoutFocus. Once the widget is hidden,
    // even offered input is refused.
    m_edit->SetState(UI_STATE_IDLE);
    BaseWidget* handledBy = nullptr;
    EXPECT_FALSE(m_edit->HandleInputEvent(INPUT_EVENT_CHAR, 'a', handledBy, false));
    EXPECT_TRUE(m_edit->HandleInputEvent(INPUT_EVENT_CHAR, 'a', handledBy, true));
    EXPECT_EQ(m_edit->GetText(), "a");
    EXPECT_FALSE(m_edit->AcceptsKeyboardInputWithoutFocus());
    SetOne<bool>(*m_edit, "EditLineAcceptsKeyboardInputWithoutFocus", true);
    EXPECT_TRUE(m_edit->AcceptsKeyboardInputWithoutFocus());
    m_edit->Hide();
    EXPECT_FALSE(m_edit->HandleInputEvent(INPUT_EVENT_CHAR, 'b', handledBy, true));
}

// Keys only after a click inside; a click outside lets go quietly, any other release of the focus says so.
TEST_F(EditLines, UnderTheFocusLockTakeKeysOnlyBetweenAClickInsideAndAClickOutside)
{
    // Focused but not yet locked, the widget refuses characters and even Enter.
    SetOne<bool>(*m_edit, "EditLineLockFocusBeforeAcceptingInput", true);
    m_edit->SetState(UI_STATE_FOCUSED);
    EXPECT_FALSE(Send(INPUT_EVENT_CHAR, 'a'));
    EXPECT_FALSE(Send(INPUT_EVENT_KEYDOWN, KEY_RETURN));

    // (50, 20) lies inside 10..210 by 10..40, so the click locks the focus, selects the widget and
    // passes the focus to the label. While locked, it keeps every pointer move but still refuses a
    // non-editing key.
    GetFrame().pointerPosition = Vector2(50.0f, 20.0f);
    EXPECT_TRUE(Send(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON));
    EXPECT_TRUE(m_edit->IsFocusLocked());
    EXPECT_TRUE(m_edit->IsSelectedOrActivated());
    EXPECT_TRUE(m_edit->GetLabel()->HasFocus());
    EXPECT_TRUE(Send(INPUT_EVENT_CHAR, 'a'));
    EXPECT_TRUE(m_edit->HandlePointerMoveEvent(Vector2(500.0f, 500.0f))) << "a locked edit line keeps the pointer";
    EXPECT_FALSE(Send(INPUT_EVENT_KEYDOWN, 'Q'));

    // (300, 20) lies to the right of 210: the click is not taken, the lock and the focus go, no
    // warning is written, and the typed text stays.
    GetFrame().pointerPosition = Vector2(300.0f, 20.0f);
    EXPECT_FALSE(Send(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON));
    EXPECT_FALSE(m_edit->IsFocusLocked());
    EXPECT_FALSE(m_edit->HasFocus());
    EXPECT_FALSE(m_console.Contains("forced to relinquish focus"));
    EXPECT_EQ(m_edit->GetText(), "a");

    m_edit->SetState(UI_STATE_FOCUSED);
    GetFrame().pointerPosition = Vector2(50.0f, 20.0f);
    Send(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON);
    // Releasing the focus while locked writes one red line naming the handle and the name, then
    // unlocks.
    m_edit->ReleaseFocus();
    ASSERT_FALSE(m_console.lines.empty());
    const CapturedConsoleLine& line = m_console.lines.back();
    EXPECT_EQ(line.text, "EditLine #" + std::to_string(m_edit->GetHandle()) +
                             "(Edit) is being forced to relinquish focus, even though it has claims on it...\n");
    EXPECT_EQ(ColorText(line.color), "255,0,0,255");
    EXPECT_FALSE(m_edit->IsFocusLocked());
}

TEST_F(EditLines, UnlockedLetThePointerGoOnToTheWidgetsBeneath)
{
    m_edit->SetState(UI_STATE_IDLE);
    // (50, 20) is inside the bounds; unlocked, the move is reported as not taken, so widgets
    // beneath still get it.
    EXPECT_FALSE(m_edit->HandlePointerMoveEvent(Vector2(50.0f, 20.0f)));
    EXPECT_TRUE(m_edit->HasFocus()) << "the base handling still ran";
}
