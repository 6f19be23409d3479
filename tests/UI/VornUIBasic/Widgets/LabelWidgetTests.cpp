// The label's class defaults, its font descriptors, its text events, resizing to the text and word wrap.
// Sizes are worked out from the test font: every byte is half the font height wide.
#include "Core/Events/VornEventSystem.h"
#include "Core/Media/FontDescriptor.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/LabelTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Joins count copies of the word with single spaces and no space at either end: ("aaaa", 3) gives
// "aaaa aaaa aaaa", and a count of 0 gives an empty string.
std::string RepeatWords(const std::string& word, int count)
{
    std::string text;
    for (int index = 0; index < count; ++index) {
        // The separator is skipped only for index 0, so there is one space fewer than there are
        // words.
        text += (index ? " " : "") + word;
    }
    return text;
}

} // namespace

TEST(LabelClassDefaults, GiveWhiteShadowedTextAndYellowOrGreyByState)
{
    // The registered LabelWidget record is read directly, so no label instance is involved;
    // colours are compared as their r,g,b,a text.
    const WidgetClassDefaults& record = ClassDefaultsOf("LabelWidget");
    EXPECT_EQ(record.typeName, "LabelWidget");
    Rgba color;
    ASSERT_EQ(record.defaults.Get("FontColor", color), PROPERTY_FETCH_OK);
    EXPECT_EQ(ColorText(color), "255,255,255,255");
    ASSERT_EQ(record.defaults.Get("ShadowColor", color), PROPERTY_FETCH_OK);
    EXPECT_EQ(ColorText(color), "0,0,0,150");
    ASSERT_EQ(record.defaults.Get("CursorColor", color), PROPERTY_FETCH_OK);
    EXPECT_EQ(ColorText(color), "255,255,0,255");
    // Starts at -1 so that a fetch which left the value untouched could not pass as the expected
    // 0.
    int borderThickness = -1;
    ASSERT_EQ(record.defaults.Get("BorderThickness", borderThickness), PROPERTY_FETCH_OK);
    EXPECT_EQ(borderThickness, 0);

    struct StateColor
    {
        UIState state;
        const char* name;
        const char* expected;
    };
    // Each row names a state, a property and the colour expected in that state's defaults; the
    // focused, selected and disabled states override different properties.
    const StateColor stateColors[] = {{UI_STATE_FOCUSED, "FontColor", "255,255,0,255"},
                                      {UI_STATE_SELECTED, "FontColor", "255,255,0,255"},
                                      {UI_STATE_FOCUSED, "CursorColor", "255,255,255,255"},
                                      {UI_STATE_DISABLED, "FontColor", "40,40,40,255"},
                                      {UI_STATE_DISABLED, "ShadowColor", "140,140,140,255"}};
    for (const StateColor& row : stateColors) {
        // The streamed name tells which row failed, since all rows share this one assertion.
        ASSERT_EQ(record.stateDefaults[row.state].Get(row.name, color), PROPERTY_FETCH_OK) << row.name;
        EXPECT_EQ(ColorText(color), row.expected) << row.name << " in state " << row.state;
    }
    float shadowAlpha = 0.0f;
    ASSERT_EQ(record.stateDefaults[UI_STATE_SELECTED].Get("ShadowAlpha", shadowAlpha), PROPERTY_FETCH_OK);
    EXPECT_EQ(shadowAlpha, 1.0f);

    // The property definition's text default is not the class default: it is white with the alpha
    // left out, while the class record above holds yellow and only the focused state holds white.
    const UIPropertyDefinitionBase* cursorColor = FindUIPropertyDefinition(GetPropertyId("CursorColor"));
    ASSERT_NE(cursorColor, nullptr);
    EXPECT_EQ(cursorColor->defaultValueText, "255,255,255") << "white, the text form leaving out a full alpha";
    const UIPropertyDefinitionBase* labelText = FindUIPropertyDefinition(GetPropertyId("SetLabelTextEvent"));
    ASSERT_NE(labelText, nullptr);
    // The label text event takes a string callback and is listed under the Label category.
    EXPECT_EQ(labelText->callbackFlags, CALLBACK_STRING);
    EXPECT_EQ(labelText->category, "Label");
}

// The class default's descriptor was made while the classes registered: it names MainFont at 20 and has no
// font, even once a renderer has one; each label makes its own, which finds the font.
TEST_F(LabelTest, EachLabelMakesItsOwnDescriptorWhileTheClassDefaultsHasNoFont)
{
    FontDescriptor* classDefault = nullptr;
    ASSERT_EQ(ClassDefaultsOf("LabelWidget").defaults.Get("FontDescriptor", classDefault), PROPERTY_FETCH_OK);
    ASSERT_NE(classDefault, nullptr);
    EXPECT_EQ(classDefault->GetName(), "MainFont");
    EXPECT_EQ(classDefault->GetHeight(), 20);
    EXPECT_EQ(classDefault->GetFont(), nullptr);

    // Resolve reads the label's effective value; the fixture's renderer registered its MainFont
    // before the label was made, so this descriptor's font is the renderer's.
    FontDescriptor* own = Resolve<FontDescriptor*>(*m_label, "FontDescriptor");
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, classDefault);
    EXPECT_EQ(own->GetFont(), m_renderer.mainFont);
    EXPECT_EQ(own->GetHeight(), 20);
}

TEST_F(LabelTest, AFontChangeMakesADescriptorOfTheRoundedHeight)
{
    NamedProperties font;
    // The height is set as a float, but the descriptor keeps an int height, so 15.5 is rounded to
    // 16.
    font.Set<float>("FontHeight", 15.5f);
    font.Set<bool>("FontBold", true);
    font.Set<std::string>("FontName", "Serif");
    // All three font properties go in one call, so a single descriptor reflects all of them.
    m_label->SetProperties(font, false);

    const FontDescriptor* descriptor = Resolve<FontDescriptor*>(*m_label, "FontDescriptor");
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(descriptor->GetHeight(), 16);
    EXPECT_TRUE(descriptor->IsBold());
    EXPECT_FALSE(descriptor->IsItalic());
    EXPECT_EQ(descriptor->GetName(), "Serif");
    EXPECT_EQ(descriptor->GetFont(), nullptr) << "no font of that name";
    // No font rebuild is left pending: the descriptor was rebuilt within the SetProperties call.
    EXPECT_FALSE(m_label->GetFlags().fontDirty);
}

// A copy of the label's properties keeps its descriptor after the label and its later descriptors are gone.
TEST_F(LabelTest, ADescriptorLivesWhileAPropertySetHoldsIt)
{
    // Taken before the height change, so the copy refers to the first descriptor, 20 high.
    NamedProperties copy = m_label->GetOwnProperties();
    SetOne<float>(*m_label, "FontHeight", 30.0f);
    // Resetting the root destroys the group and the label with it, so the copy is what still holds
    // the descriptor.
    m_root.reset();

    FontDescriptor* kept = nullptr;
    ASSERT_EQ(copy.Get("FontDescriptor", kept), PROPERTY_FETCH_OK);
    ASSERT_NE(kept, nullptr);
    // Still 20, not 30: the later height change made a new descriptor instead of changing this
    // one.
    EXPECT_EQ(kept->GetHeight(), 20);
    EXPECT_EQ(kept->GetName(), "MainFont");
}

TEST_F(LabelTest, ScalingScalesTheTextOffsetAndTheFontHeight)
{
    struct Case
    {
        float scale;
        float storedHeight;
        int descriptorHeight;
    };
    // A scale of 2 turns 20 into exactly 40; 1.51 turns it into 30.2 for the stored height, while
    // the descriptor's int height is rounded to 30.
    for (const Case& row : {Case{2.0f, 40.0f, 40}, Case{1.51f, 30.2f, 30}}) {
        // Height and offset are reset on each row, so the second scale does not build on the
        // first.
        SetOne<float>(*m_label, "FontHeight", 20.0f);
        SetOne<Vector2>(*m_label, "TextOffset", Vector2(3.0f, -2.0f));
        m_label->ScaleSizeAndOffset(row.scale, row.scale);

        EXPECT_FLOAT_EQ(Resolve<float>(*m_label, "FontHeight"), row.storedHeight);
        EXPECT_EQ(Resolve<FontDescriptor*>(*m_label, "FontDescriptor")->GetHeight(), row.descriptorHeight);
        const Vector2 offset = Resolve<Vector2>(*m_label, "TextOffset");
        EXPECT_FLOAT_EQ(offset.x, 3.0f * row.scale);
        EXPECT_FLOAT_EQ(offset.y, -2.0f * row.scale);
    }
}

TEST_F(LabelTest, TheTextEventTakesTheFirstOfItsKeysAndKeepsEarlierNames)
{
    // The name is set twice, and the second name does not unregister the first, so both events
    // fired below reach the label.
    SetOne<std::string>(*m_label, "SetLabelTextEvent", "FirstTextEvent");
    SetOne<std::string>(*m_label, "SetLabelTextEvent", "SecondTextEvent");
    VornEventSystem& events = VornEventSystem::GetInstance();

    NamedProperties both;
    both.Set<std::string>("Label", "from label");
    both.Set<std::string>("OnActivationEventNameProperty", "from activation");
    // When both keys are present, OnActivationEventNameProperty wins over Label.
    events.FireEvent("FirstTextEvent", both);
    EXPECT_EQ(Resolve<std::string>(*m_label, "Label"), "from activation");

    NamedProperties labelOnly;
    labelOnly.Set<std::string>("Label", "from label");
    events.FireEvent("SecondTextEvent", labelOnly);
    EXPECT_EQ(Resolve<std::string>(*m_label, "Label"), "from label");

    NamedProperties noText;
    // A Label that is not a string, with no other usable key, leaves the text as it was.
    noText.Set<int>("Label", 5);
    noText.Set<std::string>("Other", "ignored");
    events.FireEvent("FirstTextEvent", noText);
    EXPECT_EQ(Resolve<std::string>(*m_label, "Label"), "from label");
}

TEST_F(LabelTest, AnEmptyTextEventNameRegistersNothing)
{
    // Only the absence of an exception is checked here.
    EXPECT_NO_THROW(SetOne<std::string>(*m_label, "SetLabelTextEvent", ""));
}

TEST_F(LabelTest, TheDefaultLabelEventAppliesItsArguments)
{
    SetOne<std::string>(*m_label, "SetDefaultLabelEvent", "DefaultTextEvent");
    NamedProperties args;
    args.Set<std::string>("Label", "applied");
    // The fired arguments set the label's Label directly.
    VornEventSystem::GetInstance().FireEvent("DefaultTextEvent", args);
    EXPECT_EQ(Resolve<std::string>(*m_label, "Label"), "applied");
}

// "abcd" is 40 wide: the label becomes the text, both margins and twice the padding wide, one font height
// and the vertical margins tall, never below MinSize.
TEST_F(LabelTest, ResizingToFitTheTextAddsMarginsAndPadding)
{
    struct Case
    {
        Vector2 minSize;
        float left, right, top, bottom;
        Vector2 expected;
    };
    // The padding is 3 on each side: with no margins, "abcd" gives 40 + 2 × 3 = 46 wide and 20
    // high; margins 2 and 4 give 40 + 6 + 6 = 52, and margins 1 and 5 give 20 + 6 = 26; a MinSize
    // of 60 by 30 outweighs 46 by 20.
    const Case cases[] = {{Vector2(0.0f, 0.0f), 0.0f, 0.0f, 0.0f, 0.0f, Vector2(46.0f, 20.0f)},
                          {Vector2(0.0f, 0.0f), 2.0f, 4.0f, 1.0f, 5.0f, Vector2(52.0f, 26.0f)},
                          {Vector2(60.0f, 30.0f), 0.0f, 0.0f, 0.0f, 0.0f, Vector2(60.0f, 30.0f)}};
    for (const Case& row : cases) {
        NamedProperties properties;
        properties.Set<std::string>("Label", "abcd");
        properties.Set<Vector2>("MinSize", row.minSize);
        properties.Set<float>("ExteriorMarginLeft", row.left);
        properties.Set<float>("ExteriorMarginRight", row.right);
        properties.Set<float>("ExteriorMarginTop", row.top);
        properties.Set<float>("ExteriorMarginBottom", row.bottom);
        properties.Set<bool>("ResizeToFitText", true);
        m_label->SetProperties(properties, false);
        const Vector2 size = Resolve<Vector2>(*m_label, "Size");
        EXPECT_EQ(size.x, row.expected.x);
        EXPECT_EQ(size.y, row.expected.y);
        // Turning the resize off and placing the label back in its 100 by 30 bounds gives each row
        // the same starting size.
        SetOne<bool>(*m_label, "ResizeToFitText", false);
        Place(LABEL_BOUNDS);
    }
}

// Narrower than its box, a label that may only wrap shrinks to its text too.
TEST_F(LabelTest, WrappingALabelWhoseTextFitsShrinksItToTheText)
{
    SetOne<std::string>(*m_label, "Label", "abc");
    // "abc" is 30 + 2 × 3 padding = 36 wide, less than the 100-wide box, so it fits on one line.
    SetOne<bool>(*m_label, "ResizeVerticallyToFitText", true);
    // An empty line list means the text is drawn as one block and not wrapped.
    EXPECT_TRUE(m_label->GetLines().empty());
    const Vector2 size = Resolve<Vector2>(*m_label, "Size");
    EXPECT_EQ(size.x, 36.0f);
    EXPECT_EQ(size.y, 20.0f);
}

// The box is 45 wide, so at 10 units a byte a line holds at most four bytes.
TEST_F(LabelTest, WordWrapBreaksAtSpacesAndAtEveryLineBreak)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> lines;
    };
    // A word wider than a line, like "aaaaaaaa" at 80, keeps a line of its own without being
    // split; "\r\n" and "\n\r" each count as one break, two breaks in a row leave an empty line,
    // and a leading break leaves an empty first line.
    const Case cases[] = {
        {"aa bb cc", {"aa", "bb", "cc"}},
        {"a b cc d", {"a b", "cc d"}},
        {"aaaaaaaa bb", {"aaaaaaaa", "bb"}},
        {"ab\r\ncd", {"ab", "cd"}},
        {"ab\ncd", {"ab", "cd"}},
        {"ab\n\rcd", {"ab", "cd"}},
        {"ab\n\ncd", {"ab", "", "cd"}},
        {"ab\r\n\r\ncd ef", {"ab", "", "cd", "ef"}},
        {"\nab cd", {"", "ab", "cd"}},
    };
    Place(AABB2(10.0f, 20.0f, 55.0f, 50.0f));
    SetOne<bool>(*m_label, "ResizeVerticallyToFitText", true);
    for (const Case& row : cases) {
        // Placed again on each row because the wrap on the previous row changed the height.
        Place(AABB2(10.0f, 20.0f, 55.0f, 50.0f));
        SetOne<std::string>(*m_label, "Label", row.text);
        EXPECT_EQ(m_label->GetLines(), row.lines) << "for \"" << row.text << "\"";
        const Vector2 size = Resolve<Vector2>(*m_label, "Size");
        EXPECT_EQ(size.x, 45.0f);
        // One font height per line, empty lines included: three lines give 60.
        EXPECT_EQ(size.y, 20.0f * static_cast<float>(row.lines.size()));
    }
}

// Two words fit the 95 units left by the margins, three do not; the margins add to the height.
TEST_F(LabelTest, WrappingKeepsTheWidthAndGrowsByOneFontHeightALine)
{
    NamedProperties properties;
    properties.Set<float>("ExteriorMarginLeft", 3.0f);
    properties.Set<float>("ExteriorMarginRight", 2.0f);
    properties.Set<float>("ExteriorMarginTop", 4.0f);
    properties.Set<float>("ExteriorMarginBottom", 1.0f);
    properties.Set<std::string>("Label", "aaaa bbbb cccc");
    properties.Set<bool>("ResizeVerticallyToFitText", true);
    // All properties go in one call, so the wrap runs once with the margins already in place.
    m_label->SetProperties(properties, false);

    // "aaaa bbbb" is 90 wide, within the 95 left by margins of 3 and 2; with " cccc" added it
    // would be 140.
    EXPECT_EQ(m_label->GetLines(), (std::vector<std::string>{"aaaa bbbb", "cccc"}));
    const Vector2 size = Resolve<Vector2>(*m_label, "Size");
    EXPECT_EQ(size.x, 100.0f);
    // Two lines of 20, plus the top margin of 4 and the bottom margin of 1, give 45.
    EXPECT_EQ(size.y, 45.0f);

    // The box now matches the wrapped size of 100 by 45, and "short" fits in it at 50 wide.
    Place(AABB2(10.0f, 20.0f, 110.0f, 65.0f));
    SetOne<std::string>(*m_label, "Label", "short");
    EXPECT_TRUE(m_label->GetLines().empty()) << "a text that fits is one block again";
}

TEST_F(LabelTest, WrappingStopsAfterThirtyLines)
{
    Place(AABB2(10.0f, 20.0f, 55.0f, 50.0f));
    NamedProperties properties;
    // Forty words of four bytes; two of them with their space would be 90 wide, so each wrapped
    // line holds a single word.
    properties.Set<std::string>("Label", RepeatWords("aaaa", 40));
    properties.Set<bool>("ResizeVerticallyToFitText", true);
    m_label->SetProperties(properties, false);

    // The wrap ends at 30 lines of one word each, so ten of the forty words are left out and the
    // height is 30 × 20 = 600.
    ASSERT_EQ(m_label->GetLines().size(), 30u);
    EXPECT_EQ(m_label->GetLines().back(), "aaaa");
    EXPECT_EQ(Resolve<Vector2>(*m_label, "Size").y, 600.0f);
}

TEST_F(LabelTest, ARefusedResizeIsReportedAndKeepsTheSize)
{
    // The group is set to deny its children's resize requests, which the fixture otherwise grants.
    SetOne<UIChildResizeBehavior>(*m_group, "ChildResizeBehavior", CHILD_RESIZE_DENY);
    SetOne<Vector2>(*m_label, "Size", Vector2(100.0f, 30.0f));
    SetOne<std::string>(*m_label, "Label", "abcd");
    // Cleared so that only the output from turning the resize on is counted.
    m_console.Clear();
    SetOne<bool>(*m_label, "ResizeToFitText", true);

    const Vector2 size = Resolve<Vector2>(*m_label, "Size");
    EXPECT_EQ(size.x, 100.0f);
    EXPECT_EQ(size.y, 30.0f);
    // Exactly one line, in red and quoting the text, reports the denial.
    ASSERT_EQ(m_console.lines.size(), 1u);
    EXPECT_EQ(m_console.lines[0].text, "Resizing Label Text 'abcd' DENIED.\n");
    EXPECT_EQ(ColorText(m_console.lines[0].color), "255,0,0,255");
}

TEST_F(LabelTest, ALabelNotYetLaidOutOrWithoutParentDoesNotResize)
{
    // Zero bounds stand for a label that has not been laid out yet.
    Place(AABB2(0.0f, 0.0f, 0.0f, 0.0f));
    SetOne<std::string>(*m_label, "Label", "abcd");
    SetOne<bool>(*m_label, "ResizeToFitText", true);
    EXPECT_EQ(Resolve<Vector2>(*m_label, "Size").x, 100.0f);
    // Instead of resizing, the label marks its layout dirty.
    EXPECT_TRUE(m_label->GetFlags().layoutDirty) << "the next layout pass tries again";

    // This label is laid out but has no parent widget, and it keeps its width of 100 as well.
    WidgetPointer<LabelWidget> orphan(new LabelWidget("Orphan", nullptr));
    AABB2 rect = LABEL_BOUNDS;
    orphan->SetParentBounds(rect);
    orphan->SetBounds(LABEL_BOUNDS);
    SetOne<std::string>(*orphan, "Label", "abcd");
    SetOne<bool>(*orphan, "ResizeToFitText", true);
    EXPECT_EQ(Resolve<Vector2>(*orphan, "Size").x, 100.0f);
}
