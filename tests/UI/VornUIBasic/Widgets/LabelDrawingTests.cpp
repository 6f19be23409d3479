// What a label asks the renderer to draw: shadow then text through DrawTextInBox, in the colours its state
// and alphas give, the wrapped lines stacked from the top, the background bands and the blinking cursor.
// The label lies over (10, 20)-(110, 50); its text box is that less the padding of 3 on either side.
#include "Core/Time/Clock.h"
#include "UI/VornUIBasic/DataSources/ChartTestDataSource.h"
#include "UI/VornUIBasic/Widgets/LabelTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes a box as its min corner, a dash and its max corner in the renderer's point text, such as
// "(13,20)-(107,50)".
std::string BoxText(const AABB2& box)
{
    return RecordingRenderer::Text(box.GetMin()) + "-" + RecordingRenderer::Text(box.GetMax());
}

// Each test sets up m_label from LabelTest, draws it once or more and reads back what m_renderer
// recorded.
class LabelDrawing : public LabelTest
{
protected:
    // The three records are cleared first, so each check sees only this draw's calls; the test
    // fails if Draw answers false.
    void Draw()
    {
        m_renderer.texts.clear();
        m_renderer.lines.clear();
        m_renderer.calls.clear();
        EXPECT_TRUE(m_label->Draw());
    }
};

} // namespace

TEST_F(LabelDrawing, TheShadowIsDrawnOneUnitRightAndDownBeforeTheText)
{
    SetOne<std::string>(*m_label, "Label", "Hi");
    Draw();
    ASSERT_EQ(m_renderer.texts.size(), 2u);
    const auto& shadow = m_renderer.texts[0];
    const auto& text = m_renderer.texts[1];
    // Worked: bounds (10,20)-(110,50) less padding 3 on left and right give the text box
    // (13,20)-(107,50), and the shadow is that box moved by (1,1) to (14,21)-(108,51).
    EXPECT_EQ(BoxText(shadow.box), "(14,21)-(108,51)");
    EXPECT_EQ(ColorText(shadow.color), "0,0,0,150");
    // Only the text call passes the cursor position and asks for the cursor; the shadow passes -1.
    // Even so, no line is drawn, because the label is not editable.
    EXPECT_EQ(shadow.cursorIndex, -1);
    EXPECT_FALSE(shadow.asksForCursor);
    EXPECT_EQ(BoxText(text.box), "(13,20)-(107,50)");
    EXPECT_EQ(ColorText(text.color), "255,255,255,255");
    EXPECT_EQ(text.cursorIndex, 0);
    EXPECT_TRUE(text.asksForCursor);
    for (const auto& call : m_renderer.texts) {
        EXPECT_EQ(call.text, "Hi");
        EXPECT_EQ(call.height, 20.0f);
        EXPECT_EQ(call.verticalAlignment, VALIGN_CENTER);
        EXPECT_EQ(call.horizontalAlignment, HALIGN_LEFT);
        EXPECT_EQ(call.mode, TEXT_DRAW_SHRINK);
    }
    EXPECT_TRUE(m_renderer.calls.empty()) << "no background, no border";
    EXPECT_TRUE(m_renderer.lines.empty()) << "no cursor on a label that is not editable";
}

TEST_F(LabelDrawing, OffsetsAlignmentsAndModeReachBothCalls)
{
    NamedProperties properties;
    properties.Set<std::string>("Label", "Hi");
    properties.Set<Vector2>("TextOffset", Vector2(5.0f, -4.0f));
    properties.Set<Vector2>("ShadowOffset", Vector2(-2.0f, 3.0f));
    properties.Set<VerticalAlignment>("VerticalTextAlignment", VALIGN_BOTTOM);
    properties.Set<HorizontalAlignment>("HorizontalTextAlignment", HALIGN_RIGHT);
    properties.Set<TextDrawMode>("TextDrawMode", TEXT_DRAW_CLIP);
    properties.Set<bool>("Shadowed", true);
    m_label->SetProperties(properties, false);
    Draw();
    ASSERT_EQ(m_renderer.texts.size(), 2u);
    // ShadowOffset applies on top of TextOffset. The text box (13,20)-(107,50) moved by (5,-4) is
    // (18,16)-(112,46), and the shadow is that box moved by (-2,3), giving (16,19)-(110,49).
    EXPECT_EQ(BoxText(m_renderer.texts[0].box), "(16,19)-(110,49)");
    EXPECT_EQ(BoxText(m_renderer.texts[1].box), "(18,16)-(112,46)");
    EXPECT_EQ(m_renderer.texts[1].verticalAlignment, VALIGN_BOTTOM);
    EXPECT_EQ(m_renderer.texts[1].horizontalAlignment, HALIGN_RIGHT);
    EXPECT_EQ(m_renderer.texts[1].mode, TEXT_DRAW_CLIP);

    // Turning Shadowed off leaves a single call, the text itself, still in idle white.
    SetOne<bool>(*m_label, "Shadowed", false);
    Draw();
    ASSERT_EQ(m_renderer.texts.size(), 1u);
    EXPECT_EQ(ColorText(m_renderer.texts[0].color), "255,255,255,255");
}

// The alphas are trunc(alpha x FontAlpha) and trunc(alpha x ShadowAlpha x FontAlpha), clamped: a FontAlpha
// of 2 makes the text opaque instead of wrapping 510 round to 254.
TEST_F(LabelDrawing, TextAndShadowColoursFollowStateAndAlphas)
{
    struct Case
    {
        UIState state;
        float fontAlpha;
        float shadowAlpha;
        const char* text;
        const char* shadow;
    };
    // Worked: 255 x 0.5 = 127.5 truncates to 127, and the shadow's 150 x 1 x 0.5 = 75 either way.
    // A ShadowAlpha of 3 gives 450, clamped to 255. A FontAlpha of -1 clamps both alphas to 0.
    // Disabled uses its own grey colours with an opaque shadow.
    const Case cases[] = {
        {UI_STATE_IDLE, 1.0f, 1.0f, "255,255,255,255", "0,0,0,150"},
        {UI_STATE_IDLE, 0.5f, 1.0f, "255,255,255,127", "0,0,0,75"},
        {UI_STATE_IDLE, 1.0f, 0.5f, "255,255,255,255", "0,0,0,75"},
        {UI_STATE_IDLE, 2.0f, 1.0f, "255,255,255,255", "0,0,0,255"},
        {UI_STATE_IDLE, 1.0f, 3.0f, "255,255,255,255", "0,0,0,255"},
        {UI_STATE_IDLE, -1.0f, 1.0f, "255,255,255,0", "0,0,0,0"},
        {UI_STATE_FOCUSED, 1.0f, 1.0f, "255,255,0,255", "0,0,0,150"},
        {UI_STATE_SELECTED, 1.0f, 1.0f, "255,255,0,255", "0,0,0,150"},
        {UI_STATE_DISABLED, 1.0f, 1.0f, "40,40,40,255", "140,140,140,255"},
    };
    SetOne<std::string>(*m_label, "Label", "Hi");
    for (const Case& row : cases) {
        NamedProperties alphas;
        alphas.Set<float>("FontAlpha", row.fontAlpha);
        alphas.Set<float>("ShadowAlpha", row.shadowAlpha);
        // Every row sets both alphas and then the state, so nothing carries over from the row
        // before.
        m_label->SetProperties(alphas, false);
        m_label->SetState(row.state);
        Draw();
        ASSERT_EQ(m_renderer.texts.size(), 2u);
        EXPECT_EQ(ColorText(m_renderer.texts[1].color), row.text) << "state " << row.state << " " << row.fontAlpha;
        EXPECT_EQ(ColorText(m_renderer.texts[0].color), row.shadow) << "state " << row.state << " " << row.fontAlpha;
    }
}

TEST_F(LabelDrawing, MaskedContentsDrawOneAsteriskPerByte)
{
    SetOne<std::string>(*m_label, "Label", "secret");
    SetOne<bool>(*m_label, "MaskContents", true);
    Draw();
    ASSERT_EQ(m_renderer.texts.size(), 2u);
    // The six bytes of "secret" become six asterisks; only the text call is checked.
    EXPECT_EQ(m_renderer.texts[1].text, "******");
}

TEST_F(LabelDrawing, ABoundDataSourceSuppliesTheTextWhenItAnswers)
{
    struct Case
    {
        int dataSourceIndex;
        bool answers;
        bool masked;
        const char* drawn;
        std::vector<int> indicesAsked;
    };
    // Index 0 or 2 with an answer draws the source's text and asks that index once. Without an
    // answer, the label asks and then falls back to "Own". Index -1 never asks. Masking also
    // covers the source's text, whose nine bytes give nine asterisks.
    const Case cases[] = {
        {0, true, false, "42 points", {0}}, {2, true, false, "42 points", {2}}, {0, false, false, "Own", {0}},
        {-1, true, false, "Own", {}},       {0, true, true, "*********", {0}},
    };
    for (const Case& c : cases) {
        ChartTestDataSource source;
        // The label outlives the source: it lets it go however the case ends.
        struct Unbinding
        {
            // Declared after source, this guard is destroyed first, so the label drops its pointer
            // before the source goes, even when an ASSERT leaves the loop early.
            LabelWidget& label;
            ~Unbinding() { SetOne<DataSource*>(label, "DataSource", nullptr); }
        } unbinding{*m_label};
        if (c.answers) {
            // Only the answering rows fill the current statistic's text; otherwise the label draws
            // its own "Own".
            source.texts[DATA_STATISTIC_CURRENT] = {"42 points"};
        }
        SetOne<std::string>(*m_label, "Label", "Own");
        SetOne<bool>(*m_label, "MaskContents", c.masked);
        SetOne<int>(*m_label, "DataSourceIndex", c.dataSourceIndex);
        SetOne<DataSource*>(*m_label, "DataSource", &source);
        Draw();
        ASSERT_EQ(m_renderer.texts.size(), 2u);
        EXPECT_EQ(m_renderer.texts[1].text, c.drawn) << c.dataSourceIndex;
        EXPECT_EQ(source.valueIndicesAsked, c.indicesAsked) << c.dataSourceIndex;
    }
}

TEST_F(LabelDrawing, WrappedLinesStackFromTheTopOneFontHeightApart)
{
    // At 45 wide the text box is 39 (padding 3 on each side), and the label wraps to the three
    // lines checked next.
    Place(AABB2(10.0f, 20.0f, 55.0f, 50.0f));
    NamedProperties properties;
    properties.Set<bool>("Shadowed", false);
    properties.Set<std::string>("Label", "aa bb cc");
    properties.Set<bool>("ResizeVerticallyToFitText", true);
    m_label->SetProperties(properties, false);
    ASSERT_EQ(m_label->GetLines().size(), 3u);
    // Placed 60 high, the three lines fit. Each box is 20 tall, at tops 20, 40 and 60, spanning x
    // 13 to 52.
    Place(AABB2(10.0f, 20.0f, 55.0f, 80.0f));
    Draw();
    ASSERT_EQ(m_renderer.texts.size(), 3u);
    const char* expected[] = {"(13,20)-(52,40)", "(13,40)-(52,60)", "(13,60)-(52,80)"};
    const char* words[] = {"aa", "bb", "cc"};
    for (size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(BoxText(m_renderer.texts[index].box), expected[index]);
        EXPECT_EQ(m_renderer.texts[index].text, words[index]);
        EXPECT_EQ(m_renderer.texts[index].cursorIndex, 0) << "every line's call gets the cursor position";
    }
}

TEST_F(LabelDrawing, APlainBackgroundIsOneTintedRectangleThenTheBorder)
{
    NamedProperties properties;
    properties.Set<bool>("RenderBackground", true);
    properties.Set<Rgba>("BaseColor", Rgba(0, 0, 255, 255));
    properties.Set<Rgba>("BorderColor", Rgba(255, 0, 0, 255));
    properties.Set<float>("TintGradient", 0.25f);
    properties.Set<int>("BorderThickness", 2);
    m_label->SetProperties(properties, false);
    Draw();
    // Fill first, then outline, both over the whole bounds rather than the padded text box. Both
    // pass TintGradient as shade; the fill has width 1 and the outline has BorderThickness 2.
    EXPECT_EQ(m_renderer.calls,
              (std::vector<std::string>{"Rect (10,20)-(110,50) 0,0,255,255 filled shade 0.25 width 1",
                                        "Rect (10,20)-(110,50) 255,0,0,255 outline shade 0.25 width 2"}));
}

// A quarter of 100 fades in on the left and out on the right, the half between is solid and untinted.
TEST_F(LabelDrawing, FeatheredBackgroundsFadeAtTheEdges)
{
    NamedProperties properties;
    properties.Set<bool>("RenderBackground", true);
    properties.Set<Rgba>("BaseColor", Rgba(0, 0, 255, 255));
    properties.Set<float>("FeatherFractionLeft", 0.25f);
    properties.Set<float>("FeatherFractionRight", 0.25f);
    m_label->SetProperties(properties, false);
    Draw();
    ASSERT_EQ(m_renderer.calls.size(), 4u);
    // Worked: 0.25 x 100 = 25, so the left band is 10..35 and the right band 85..110, each fading
    // to alpha 0 on its outer side. The solid middle is 35..85 with shade 0.
    EXPECT_EQ(m_renderer.calls[0], "Rect4 (10,20)-(35,50) 0,0,255,0 0,0,255,255 0,0,255,255 0,0,255,0 filled width 1");
    EXPECT_EQ(m_renderer.calls[1], "Rect4 (85,20)-(110,50) 0,0,255,255 0,0,255,0 0,0,255,0 0,0,255,255 filled width 1");
    EXPECT_EQ(m_renderer.calls[2], "Rect (35,20)-(85,50) 0,0,255,255 filled shade 0 width 1");
    // The outline is still recorded, in black, though no BorderThickness was set.
    EXPECT_EQ(m_renderer.calls[3].rfind("Rect (10,20)-(110,50) 0,0,0,255 outline", 0), 0u) << "border width 0";

    // At 0.5 the bands are 10..60 and 60..110, leaving nothing between them, so only the two bands
    // and the outline are drawn.
    SetOne<float>(*m_label, "FeatherFractionLeft", 0.5f);
    SetOne<float>(*m_label, "FeatherFractionRight", 0.5f);
    Draw();
    EXPECT_EQ(m_renderer.calls.size(), 3u) << "no middle rectangle";
}

// An empty text, left-aligned and centred in the 30-high box, puts the cursor at (13, 25) one height tall.
TEST_F(LabelDrawing, TheCursorOfAFocusedEditableLabelBlinks)
{
    NamedProperties properties;
    properties.Set<bool>("Editable", true);
    properties.Set<std::string>("Label", "");
    m_label->SetProperties(properties, false);
    m_label->SetState(UI_STATE_FOCUSED);
    struct Case
    {
        double time;
        bool visible;
    };
    // The clock's time is set directly; each row checks whether the cursor line is drawn at that
    // time. Worked position: box height 30, font height 20, centred top (20 + 50 - 20) / 2 = 25,
    // so the cursor runs from y 25 to 45 at the text box's left edge, x 13.
    for (const Case& row :
         {Case{0.0, true}, Case{0.39, true}, Case{0.45, false}, Case{0.52, true}, Case{10.95, false}}) {
        m_label->GetClock().m_time = row.time;
        Draw();
        ASSERT_EQ(m_renderer.lines.size(), row.visible ? 1u : 0u) << "at " << row.time;
        if (row.visible) {
            const auto& line = m_renderer.lines[0];
            EXPECT_EQ(RecordingRenderer::Text(line.start), "(13,25)");
            EXPECT_EQ(RecordingRenderer::Text(line.end), "(13,45)");
            EXPECT_EQ(ColorText(line.color), "255,255,255,255");
            EXPECT_EQ(line.width, 2.0f);
        }
    }

    // Restarted at 10.9, the time 10.95 is only 0.05 into the blink, like the visible row at 0.0,
    // whereas counted from 0 it was hidden.
    m_label->SetCursorBlinkStartTime(10.9);
    Draw();
    EXPECT_EQ(m_renderer.lines.size(), 1u) << "the blink restarts";

    // Once idle, the cursor is drawn only with AlwaysShowCursor, and then in yellow instead of the
    // focused white.
    m_label->SetState(UI_STATE_IDLE);
    Draw();
    EXPECT_TRUE(m_renderer.lines.empty()) << "not focused";
    SetOne<bool>(*m_label, "AlwaysShowCursor", true);
    Draw();
    ASSERT_EQ(m_renderer.lines.size(), 1u);
    EXPECT_EQ(ColorText(m_renderer.lines[0].color), "255,255,0,255") << "the idle cursor is yellow";
}

TEST_F(LabelDrawing, CentredTextPutsTheCursorAfterTheCharacterItStandsOn)
{
    NamedProperties properties;
    properties.Set<bool>("Editable", true);
    properties.Set<bool>("AlwaysShowCursor", true);
    properties.Set<std::string>("Label", "abcd");
    // Position 4 lies after the last of four characters, so the cursor stands at the text's right
    // end.
    properties.Set<int>("CursorPosition", 4);
    properties.Set<HorizontalAlignment>("HorizontalTextAlignment", HALIGN_CENTER);
    m_label->SetProperties(properties, false);
    Draw();
    // 40 wide, centred in 13..107: starts at 40, ends at 80.
    ASSERT_EQ(m_renderer.lines.size(), 1u);
    // The y is 25 as in the blink test, since the box and font height are unchanged.
    EXPECT_EQ(RecordingRenderer::Text(m_renderer.lines[0].start), "(80,25)");
}

TEST_F(LabelDrawing, WithoutAFontOnlyTheBackgroundIsDrawn)
{
    NamedProperties properties;
    properties.Set<bool>("RenderBackground", true);
    properties.Set<std::string>("FontName", "NoSuchFont");
    properties.Set<std::string>("Label", "Hi");
    m_label->SetProperties(properties, false);
    Draw();
    EXPECT_TRUE(m_renderer.texts.empty());
    // No text call is made, not even the shadow; the two calls are the background fill and its
    // outline.
    EXPECT_EQ(m_renderer.calls.size(), 2u);
}

// Unlike the fixtures, no RecordingRenderer exists here, and Draw answers false even with text
// set.
TEST(LabelWithoutRenderer, DrawAnswersFalse)
{
    ConsoleCapture console;
    WidgetPointer<LabelWidget> label(new LabelWidget("Alone", nullptr));
    SetOne<std::string>(*label, "Label", "Hi");
    EXPECT_FALSE(label->Draw());
}
