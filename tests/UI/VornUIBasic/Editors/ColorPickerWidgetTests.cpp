// The colour picker: the layout of a 300 by 350 picker, adding, dragging and deleting colour points through
// the UI's routing, the colours given through its properties, the keys of its change events by the maximum
// number of colours, and its drawing through a recording renderer.
//
// At (0, 0) and 300 by 350 the graph is (75, 100) to (225, 250), the alpha bar (37.5, 75) to (56.25, 275),
// the saturation bar (243.75, 75) to (262.5, 275), the swatch (75, 37.5) to (225, 56.25) and the mode box
// (75, 293.75) to (225, 312.5).
#include "Core/Interfaces/InputEvent.h"
#include "Core/Math/RgbaInterval.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Editors/ColorPickerWidget.h"
#include "UI/VornUIBasic/Editors/KeyFrameEditorTestSupport.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ColorPickerPointer = WidgetPointer<ColorPickerWidget>;

// The picker's graph for a 300 by 350 picker at (0, 0). It is 150 by 150, so each unit of hue or
// value spans 150 units.
const AABB2 PICKER_GRAPH(75, 100, 225, 250);

// Maps hue onto x from the graph's left edge, and value onto y upward from its bottom edge. For
// example, hue 0.5 and value 0.25 give (75 + 75, 250 - 37.5) = (150, 212.5), and value 1 lands on
// the top edge at y 100.
Vector2 PickerGraphPoint(float hue, float value)
{
    return Vector2(PICKER_GRAPH.minX + hue * 150, PICKER_GRAPH.maxY - value * 150);
}

class ColorPickers : public testing::Test
{
public:
    // The frame's pointer position is shared through UIContext and PointTo writes it, so it is
    // reset here to keep one test's pointer out of the next.
    ~ColorPickers() override { UIContext::Get().GetFrame().pointerPosition = Vector2(); }

    // Each picker is kept in m_pickers so it lives until the fixture ends. Its change event is
    // named "PickerChanged", the name m_changes listens to in the tests. The bounds are read only
    // after it is shown, given the 1024 by 768 parent and updated twice.
    ColorPickerWidget& MakePicker(const Vector2& size = Vector2(300, 350))
    {
        ColorPickerPointer& picker = m_pickers.emplace_back(new ColorPickerWidget("Picker", nullptr));
        SetOne<Vector2>(*picker, "Size", size);
        SetOne<std::string>(*picker, "ColorPickerColorChangedEvent", "PickerChanged");
        picker->Show();
        picker->SetParentBounds(m_screen);
        picker->Update();
        picker->Update();
        return *picker;
    }

    // Sets the frame's pointer position before the move handler runs. The result is whether the
    // picker took the move.
    static bool PointTo(ColorPickerWidget& picker, const Vector2& point)
    {
        UIContext::Get().GetFrame().pointerPosition = point;
        return picker.HandlePointerMoveEvent(point);
    }

    // The widget that handled the event is ignored; only whether the picker took it is returned.
    static bool Send(ColorPickerWidget& picker, int kind, int key)
    {
        BaseWidget* handledBy = nullptr;
        return picker.HandleInputEvent(kind, key, handledBy, false);
    }

    // The release is sent before `pressed` is read in the `&&`, so it always reaches the picker.
    // The click counts as taken only if both the press and the release were taken.
    static bool Click(ColorPickerWidget& picker, const Vector2& point)
    {
        PointTo(picker, point);
        const bool pressed = Send(picker, INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON);
        return Send(picker, INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON) && pressed;
    }

    // Presses at `from`, moves by `offset` and releases there. The handlers' results are ignored,
    // so the tests judge a drag only by the points it leaves.
    static void Drag(ColorPickerWidget& picker, const Vector2& from, const Vector2& offset)
    {
        PointTo(picker, from);
        Send(picker, INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON);
        PointTo(picker, from + offset);
        Send(picker, INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON);
    }

    AABB2 m_screen{0, 0, 1024, 768};
    EventRecorder m_changes;
    std::vector<ColorPickerPointer> m_pickers;
};

} // namespace

// A new picker allows one colour, has tint gradient 0.2 and no points. Its bars are 18.75 wide and
// 200 tall, and its swatch and mode box are 150 by 18.75.
TEST_F(ColorPickers, LaysOutTheGraphBarsSwatchAndModeBoxOfA300By350Picker)
{
    ColorPickerWidget& picker = MakePicker();
    EXPECT_EQ(picker.GetType(), UI_WIDGET_TYPE_COLOR_PICKER);
    EXPECT_EQ(Resolve<Vector2>(picker, "Size"), Vector2(300, 350));
    EXPECT_EQ(Resolve<int>(picker, "ColorPickerMaxNumberOfColors"), 1);
    EXPECT_EQ(Resolve<float>(picker, "TintGradient"), 0.2f);
    EXPECT_EQ(picker.GetGraphBounds(), PICKER_GRAPH);
    EXPECT_EQ(picker.GetAlphaBarBounds(), AABB2(37.5f, 75, 56.25f, 275));
    EXPECT_EQ(picker.GetSaturationBarBounds(), AABB2(243.75f, 75, 262.5f, 275));
    EXPECT_EQ(picker.GetSwatchBounds(), AABB2(75, 37.5f, 225, 56.25f));
    EXPECT_EQ(picker.GetModeBoxBounds(), AABB2(75, 293.75f, 225, 312.5f));
    EXPECT_TRUE(picker.GetColorPoints().empty());
}

TEST_F(ColorPickers, AClickOnTheGraphAddsAPointUpToTheMaximumAndReportsIt)
{
    m_changes.Listen("PickerChanged");
    ColorPickerWidget& picker = MakePicker();
    // Hue 0 and value 1 are the graph's top-left corner (75, 100). The new point gets saturation
    // and alpha 1, so it is opaque red, 255,0,0,255.
    EXPECT_TRUE(Click(picker, PickerGraphPoint(0.0f, 1.0f)));
    ASSERT_EQ(picker.GetColorPoints().size(), 1u);
    const ColorPickerWidget::ColorPoint& point = picker.GetColorPoints()[0];
    EXPECT_EQ(point.hue, 0.0f);
    EXPECT_EQ(point.value, 1.0f);
    EXPECT_EQ(point.saturation, 1.0f);
    EXPECT_EQ(point.alpha, 1.0f);
    ASSERT_EQ(m_changes.firings.size(), 1u);
    Rgba fired;
    ASSERT_EQ(m_changes.firings[0].second.Get<Rgba>("Rgba", fired), PROPERTY_FETCH_OK);
    EXPECT_EQ(ColorText(fired), ColorText(Rgba(255, 0, 0, 255)));
    std::string text;
    m_changes.firings[0].second.Get<std::string>("OnActivationEventNameProperty", text);
    // rfind at position 0 only matches at the start, so this checks that the activation text
    // begins with "HSV:".
    EXPECT_EQ(text.rfind("HSV:", 0), 0u) << text;

    // With the maximum of one colour already reached, the click is still handled but adds no point
    // and fires no second event.
    EXPECT_TRUE(Click(picker, PickerGraphPoint(0.8f, 0.2f))) << "a click with no room is still taken";
    EXPECT_EQ(picker.GetColorPoints().size(), 1u);
    EXPECT_EQ(m_changes.firings.size(), 1u);
}

TEST_F(ColorPickers, ThePointsFollowTheGraphsEdgesAndClampBeyondThem)
{
    struct Case
    {
        Vector2 at;
        float hue;
        float value;
    };
    // The first case is an inner point, at (150, 212.5). The second is the graph's top-left
    // corner, which must map exactly to hue 0 and value 1.
    const Case cases[] = {{PickerGraphPoint(0.5f, 0.25f), 0.5f, 0.25f}, {Vector2(75, 100), 0.0f, 1.0f}};
    for (const Case& c : cases) {
        ColorPickerWidget& picker = MakePicker();
        ASSERT_TRUE(picker.AddColorPointAtPointer(c.at));
        EXPECT_NEAR(picker.GetColorPoints()[0].hue, c.hue, 1e-5f);
        EXPECT_NEAR(picker.GetColorPoints()[0].value, c.value, 1e-5f);
    }
    ColorPickerWidget& picker = MakePicker();
    // (10, 400) lies left of the graph (x below 75) and below it (y above 250), so both hue and
    // value clamp to 0.
    ASSERT_TRUE(picker.AddColorPointAtPointer(Vector2(10, 400)));
    EXPECT_EQ(picker.GetColorPoints()[0].hue, 0.0f);
    EXPECT_EQ(picker.GetColorPoints()[0].value, 0.0f);
}

TEST_F(ColorPickers, TheEventKeysFollowTheMaximumNumberOfColors)
{
    struct Case
    {
        int maximum;
        int points;
        bool rgba;
        bool interval;
        bool equalEnds;
    };
    // The maximum picks the keys. A maximum of 1 fires "Rgba". A maximum of 2 fires
    // "RgbaInterval", whose ends are equal with one point and differ with two. A maximum of 3
    // fires neither key.
    const Case cases[] = {{1, 1, true, false, false},
                          {2, 1, false, true, true},
                          {2, 2, false, true, false},
                          {3, 3, false, false, false}};
    m_changes.Listen("PickerChanged");
    for (const Case& c : cases) {
        ColorPickerWidget& picker = MakePicker();
        SetOne<int>(picker, "ColorPickerMaxNumberOfColors", c.maximum);
        for (int point = 0; point < c.points; ++point) {
            // The points go at hue 0.2, 0.4 and 0.6 on the value 0.5 line, that is x 105, 135 and
            // 165 at y 175.
            ASSERT_TRUE(picker.AddColorPointAtPointer(PickerGraphPoint(0.2f * static_cast<float>(point + 1), 0.5f)));
        }
        // Clears whatever the additions fired, so only FireColorChangedEvent's firing is counted.
        m_changes.firings.clear();
        picker.FireColorChangedEvent();
        ASSERT_EQ(m_changes.firings.size(), 1u);
        NamedProperties& args = m_changes.firings[0].second;
        Rgba color;
        RgbaInterval interval;
        EXPECT_EQ(args.Get<Rgba>("Rgba", color) == PROPERTY_FETCH_OK, c.rgba) << c.maximum;
        EXPECT_EQ(args.Get<RgbaInterval>("RgbaInterval", interval) == PROPERTY_FETCH_OK, c.interval) << c.maximum;
        if (c.interval) {
            EXPECT_EQ(HaveEqualRgbaChannels(interval.min, interval.max), c.equalEnds) << c.maximum;
        }
    }
}

TEST_F(ColorPickers, GivenColoursBecomeOpaquePointsAndAnIntervalMakesRoomForTwo)
{
    ColorPickerWidget& picker = MakePicker();
    // The colour's alpha of 128 is not kept: the point comes out with alpha 1, and its first two
    // channels read "0,0" for blue.
    SetOne<Rgba>(picker, "ColorPickerRgba", Rgba(0, 0, 255, 128));
    ASSERT_EQ(picker.GetColorPoints().size(), 1u);
    EXPECT_EQ(picker.GetColorPoints()[0].alpha, 1.0f);
    EXPECT_EQ(ColorText(picker.GetRgbaFromIndex(0)).substr(0, 3), "0,0");

    // An interval built from one colour leaves a single point but raises the maximum to 2. An
    // interval with two different ends then gives two points.
    SetOne<RgbaInterval>(picker, "ColorPickerRgbaInterval", RgbaInterval(Rgba(255, 0, 0, 255)));
    EXPECT_EQ(picker.GetColorPoints().size(), 1u);
    EXPECT_EQ(Resolve<int>(picker, "ColorPickerMaxNumberOfColors"), 2);
    SetOne<RgbaInterval>(picker, "ColorPickerRgbaInterval", RgbaInterval(Rgba(255, 0, 0, 255), Rgba(0, 255, 0, 255)));
    EXPECT_EQ(picker.GetColorPoints().size(), 2u);
    // Index 2 lies past the two points, so the call throws; CatchVornFailure hands back the
    // exception to check its message.
    const VornException failure = CatchVornFailure([&] { picker.GetRgbaFromIndex(2); });
    EXPECT_EQ(failure.m_message.rfind("Index out of range.", 0), 0u) << failure.m_message;
}

TEST_F(ColorPickers, TheLastPointStaysAndAnotherIsDeletedByTheRightButtonOrTheFullStop)
{
    ColorPickerWidget& picker = MakePicker();
    ASSERT_TRUE(picker.AddColorPointAtPointer(PickerGraphPoint(0.5f, 0.5f)));
    PointTo(picker, PickerGraphPoint(0.5f, 0.5f));
    ASSERT_EQ(picker.GetHoveredMarkerIndex(), 0);
    // The release of key 2 over the hovered marker is taken, yet the only point stays.
    EXPECT_TRUE(Send(picker, INPUT_EVENT_KEYUP, 2));
    EXPECT_EQ(picker.GetColorPoints().size(), 1u);

    // Raising the maximum to 2 makes room for the second point at (195, 130).
    SetOne<int>(picker, "ColorPickerMaxNumberOfColors", 2);
    ASSERT_TRUE(picker.AddColorPointAtPointer(PickerGraphPoint(0.8f, 0.8f)));
    PointTo(picker, PickerGraphPoint(0.5f, 0.5f));
    ASSERT_EQ(picker.GetHoveredMarkerIndex(), 0);
    // With two points, the '.' character deletes the hovered point at index 0.
    EXPECT_TRUE(Send(picker, INPUT_EVENT_CHAR, '.'));
    ASSERT_EQ(picker.GetColorPoints().size(), 1u);
    // The point left is the second one added, at hue 0.8, and its index is renumbered to 0.
    EXPECT_NEAR(picker.GetColorPoints()[0].hue, 0.8f, 1e-5f);
    EXPECT_EQ(picker.GetColorPoints()[0].index, 0);
}

TEST_F(ColorPickers, MarkersAndHandlesFollowThePointerButTinyMovesChangeNothing)
{
    ColorPickerWidget& picker = MakePicker();
    ASSERT_TRUE(picker.AddColorPointAtPointer(PickerGraphPoint(0.5f, 0.5f)));
    // The offset (15, -30) on the 150-unit graph adds 0.1 to hue and 0.2 to value (up is more
    // value), so 0.5 and 0.5 become 0.6 and 0.7.
    Drag(picker, PickerGraphPoint(0.5f, 0.5f), Vector2(15, -30));
    EXPECT_NEAR(picker.GetColorPoints()[0].hue, 0.6f, 1e-5f);
    EXPECT_NEAR(picker.GetColorPoints()[0].value, 0.7f, 1e-5f);
    EXPECT_EQ(picker.GetDragMode(), ColorPickerWidget::DragMode::NOT_DRAGGING);

    // The lone point's alpha handle stands in the middle of the alpha bar, at the top for alpha 1.
    const Vector2 alpha = picker.GetColorPoints()[0].alphaHandle.position;
    // The alpha bar's centre x is 37.5 + 9.375 = 46.875.
    EXPECT_EQ(alpha, Vector2(37.5f + 18.75f / 2, 75));
    // 50 down on the 200-tall bar takes a quarter off alpha: 1 - 50/200 = 0.75.
    Drag(picker, alpha, Vector2(0, 50));
    EXPECT_NEAR(picker.GetColorPoints()[0].alpha, 0.75f, 1e-5f);

    const Vector2 saturation = picker.GetColorPoints()[0].saturationHandle.position;
    PointTo(picker, saturation);
    Send(picker, INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON);
    // A move of 0.00005 leaves saturation exactly 1. Moving 100 down the 200-tall bar then halves
    // it to 0.5. The button stays held until the release after both checks.
    PointTo(picker, saturation + Vector2(0.00005f, 0.00005f));
    EXPECT_EQ(picker.GetColorPoints()[0].saturation, 1.0f);
    PointTo(picker, saturation + Vector2(0, 100));
    EXPECT_NEAR(picker.GetColorPoints()[0].saturation, 0.5f, 1e-4f);
    Send(picker, INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON);
}

// Leaving the picker takes its focus and the release out there never reaches it; coming back in used to drag
// the marker on with no button held (hue 0.70, value 0.307).
TEST_F(ColorPickers, ADragEndsWhenThePointerLeavesAndNothingMovesWhenItComesBack)
{
    ColorPickerWidget& picker = MakePicker();
    ASSERT_TRUE(picker.AddColorPointAtPointer(PickerGraphPoint(0.5f, 0.5f)));
    PointTo(picker, PickerGraphPoint(0.5f, 0.5f));
    Send(picker, INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON);
    // The drag moves the marker to hue 0.6 (x 165) before the pointer leaves. (-20, 175) is left
    // of the picker, which starts at x 0.
    PointTo(picker, PickerGraphPoint(0.6f, 0.5f));
    EXPECT_FALSE(PointTo(picker, Vector2(-20, 175)));
    EXPECT_FALSE(Send(picker, INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON));
    PointTo(picker, PickerGraphPoint(0.7f, 0.2f));
    PointTo(picker, PickerGraphPoint(0.8f, 0.1f));
    EXPECT_NEAR(picker.GetColorPoints()[0].hue, 0.6f, 1e-5f);
    EXPECT_NEAR(picker.GetColorPoints()[0].value, 0.5f, 1e-5f);
    EXPECT_EQ(picker.GetDragMode(), ColorPickerWidget::DragMode::NOT_DRAGGING);
}

// A press on the empty graph released over a bar ends there: the next release on the graph adds nothing.
TEST_F(ColorPickers, AReleaseAnywhereEndsAPressOnTheGraph)
{
    ColorPickerWidget& picker = MakePicker();
    // A press on the empty graph only marks the press as pending; a point would come from the
    // release.
    PointTo(picker, PickerGraphPoint(0.5f, 0.5f));
    Send(picker, INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON);
    EXPECT_EQ(picker.GetDragMode(), ColorPickerWidget::DragMode::PRESS_PENDING);
    // The alpha bar's centre is (46.875, 175).
    PointTo(picker, picker.GetAlphaBarBounds().GetCenter());
    Send(picker, INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON);
    EXPECT_EQ(picker.GetDragMode(), ColorPickerWidget::DragMode::NOT_DRAGGING);
    PointTo(picker, PickerGraphPoint(0.5f, 0.5f));
    Send(picker, INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON);
    EXPECT_TRUE(picker.GetColorPoints().empty());
}

TEST_F(ColorPickers, ReplacingThePointsForgetsTheHoveredHandlesAndAnyDrag)
{
    ColorPickerWidget& picker = MakePicker();
    SetOne<int>(picker, "ColorPickerMaxNumberOfColors", 2);
    ASSERT_TRUE(picker.AddColorPointAtPointer(PickerGraphPoint(0.2f, 0.5f)));
    ASSERT_TRUE(picker.AddColorPointAtPointer(PickerGraphPoint(0.8f, 0.5f)));
    // Point 1's saturation handle is hovered and pressed before the points are replaced through
    // "ColorPickerRgba".
    PointTo(picker, picker.GetColorPoints()[1].saturationHandle.position);
    ASSERT_EQ(picker.GetHoveredSaturationIndex(), 1);
    Send(picker, INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON);
    SetOne<Rgba>(picker, "ColorPickerRgba", Rgba(0, 255, 0, 255));
    EXPECT_EQ(picker.GetHoveredSaturationIndex(), -1);
    EXPECT_EQ(picker.GetDragMode(), ColorPickerWidget::DragMode::NOT_DRAGGING);
    // (250, 200) is inside the saturation bar (x 243.75 to 262.5). With no drag left, the move
    // changes nothing and the single point remains.
    PointTo(picker, Vector2(250, 200));
    EXPECT_EQ(picker.GetColorPoints().size(), 1u);
}

TEST_F(ColorPickers, TheModeBoxTogglesItsTextAndTheBarsTakeClicks)
{
    ColorPickerWidget& picker = MakePicker();
    // (150, 300) lies in the mode box (75, 293.75) to (225, 312.5). The press there is not taken;
    // the release toggles the mode to RGB.
    PointTo(picker, Vector2(150, 300));
    EXPECT_FALSE(Send(picker, INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON)) << "the release toggles";
    EXPECT_TRUE(Send(picker, INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON));
    EXPECT_TRUE(picker.IsRgbMode());
    // (45, 200) is inside the alpha bar: the click is taken but adds no point. (10, 10) is outside
    // every part of the picker, so that click is not taken.
    EXPECT_TRUE(Click(picker, Vector2(45, 200)));
    EXPECT_TRUE(picker.GetColorPoints().empty());
    EXPECT_FALSE(Click(picker, Vector2(10, 10)));
}

namespace {

// Adds the recording renderer whose calls list the tests read after Draw.
class ColorPickerDrawing : public ColorPickers
{
public:
    // Counts the recorded calls that begin with `prefix`, for example "Rect4".
    int CountCalls(const std::string& prefix) const
    {
        return static_cast<int>(std::count_if(m_renderer.calls.begin(), m_renderer.calls.end(),
                                              [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
    }

    EditorRecordingRenderer m_renderer;
};

} // namespace

TEST_F(ColorPickerDrawing, TenHueStripsTheBarsTheSwatchAndAMarkerPerPoint)
{
    ColorPickerWidget& picker = MakePicker();
    ASSERT_TRUE(picker.AddColorPointAtPointer(PickerGraphPoint(0.5f, 0.5f)));
    m_renderer.calls.clear();
    ASSERT_TRUE(picker.Draw());
    // Ten strips, the alpha shade, the saturation bar and the swatch.
    EXPECT_EQ(CountCalls("Rect4"), 13);
    EXPECT_NE(std::find(m_renderer.calls.begin(), m_renderer.calls.end(),
                        "Rect4 (75,100)-(90,250) 255,0,0,255 255,153,0,255 0,0,0,255 0,0,0,255 filled width 1"),
              m_renderer.calls.end());
    // The last white text drawn is the mode box's label.
    EXPECT_EQ(m_renderer.TextsOf(Rgba(255, 255, 255, 255)).back(), "Mode: HSV");
}

TEST_F(ColorPickerDrawing, APickerUnderOneHundredDrawsNothing)
{
    EXPECT_TRUE(MakePicker(Vector2(100, 100)).Draw());
    // A width of 99 is enough for Draw to refuse, even with a height of 300.
    EXPECT_FALSE(MakePicker(Vector2(99, 300)).Draw());
}
