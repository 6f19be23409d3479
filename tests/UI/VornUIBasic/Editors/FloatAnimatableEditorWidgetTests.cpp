// The float animatable editor: its docked strips and class defaults, the binding, the marks, every pointer
// and key gesture driven as the UI's routing drives it, and its drawing through a recording renderer.
//
// The editor stands at (0, 0) at 300 by 200: the legend takes 20 on top, the timeline 20 at the bottom and
// the range key 32 on the left, and the graph keeps a margin of 10 on its right, so the graph is (32, 20)
// to (290, 180), 258 by 160.
#include "Core/Interfaces/InputEvent.h"
#include "Core/Text/StringUtilities.h"
#include "Motion/Animation/Animatable.h"
#include "UI/VornUIBasic/Containers/GroupWidget.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/DataSources/AnimatableDataSource.h"
#include "UI/VornUIBasic/Editors/FloatAnimatableEditorWidget.h"
#include "UI/VornUIBasic/Editors/KeyFrameEditorTestSupport.h"
#include "UI/VornUIBasic/Views/LegendWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using FloatFrames = std::vector<std::pair<double, FloatInterval>>;

// Screen y grows downward, so the graph's top edge (y 20) stands for the range maximum and its
// bottom edge (y 180) for the minimum. For example, a value of 0.25 in the range [0, 1] sits at y
// 180 - 0.25 * 160 = 140.
const AABB2 FLOAT_EDITOR_GRAPH(32, 20, 290, 180);
// The colour of the hovered key frame's marker and value label, which
// TheHoveredKeyFrameIsYellowAndTheOthersDark looks for.
const Rgba FLOAT_EDITOR_HOVER_YELLOW{255, 255, 0, 255};

// The fractions are measured from the graph's top-left corner, so yFraction 0.25 is a quarter of
// the way down. For example, (0.3, 0.25) gives (32 + 0.3 * 258, 20 + 0.25 * 160) = (109.4, 60),
// which is time 0.3 and value 0.75 in the range [0, 1].
Vector2 FloatGraphPoint(float xFraction, float yFraction)
{
    return Vector2(FLOAT_EDITOR_GRAPH.minX + xFraction * FLOAT_EDITOR_GRAPH.GetSize().x,
                   FLOAT_EDITOR_GRAPH.minY + yFraction * FLOAT_EDITOR_GRAPH.GetSize().y);
}

class FloatAnimatableEditors : public KeyFrameEditorFixture<FloatAnimatableEditorWidget>
{
public:
    FloatAnimatableEditors() : KeyFrameEditorFixture("Floats") {}

    // Rebuilds the marks before reading them, so the centre follows key frames changed since the
    // last build, such as a drag or a wheel notch.
    static Vector2 MarkCentre(FloatAnimatableEditorWidget& editor, int frame)
    {
        editor.RebuildKeyFrameMarks();
        return editor.GetKeyFrameMarks()[frame].centre;
    }
};

// Values come back through pixel-to-fraction float arithmetic, so both ends are compared within
// 1e-5 rather than exactly.
void ExpectInterval(const FloatInterval& actual, float low, float high)
{
    EXPECT_NEAR(actual.min, low, 1e-5f);
    EXPECT_NEAR(actual.max, high, 1e-5f);
}

} // namespace

TEST_F(FloatAnimatableEditors, BuildsItsDockedStripsAndRegistersItsDefaults)
{
    // MakeEditor has already given it 300 by 200 and updated it twice, so the strips' bounds below
    // are settled.
    FloatAnimatableEditorWidget& editor = MakeEditor();
    EXPECT_EQ(editor.GetType(), UI_WIDGET_TYPE_FLOAT_ANIMATABLE_EDITOR);
    BaseWidget::WidgetList children;
    editor.GetInternalChildren(children);
    // The internal children come back in this order: legend, timeline, range key, graph.
    EXPECT_EQ(NamesOf(children),
              (std::vector<std::string>{"FloatsLegend", "FloatsTimeline", "FloatsRangeKey", "FloatsGraph"}));
    EXPECT_EQ(editor.GetLegend().GetAnimatedBounds(), AABB2(0, 0, 300, 20));
    EXPECT_EQ(editor.GetTimelineGroup().GetAnimatedBounds(), AABB2(0, 180, 300, 200));
    EXPECT_EQ(editor.GetRangeKeyGroup().GetAnimatedBounds(), AABB2(0, 20, 32, 180));
    EXPECT_EQ(editor.GetGraphGroup().GetAnimatedBounds(), FLOAT_EDITOR_GRAPH);
    // These values are resolved through the editor's properties, so they are the class defaults
    // when nothing has been set on this instance.
    EXPECT_EQ(Resolve<int>(editor, "BorderThickness"), 0);
    EXPECT_EQ(Resolve<float>(editor, "TintGradient"), 0.2f);
    EXPECT_EQ(Resolve<float>(editor, "KeyFrameRangeFloatMax"), 1.0f);
    EXPECT_EQ(Resolve<float>(editor, "KeyFrameTimelineFloatMax"), 1.0f);
    EXPECT_EQ(Resolve<float>(editor, "KeyFrameColumnWidth"), 5.0f);
    EXPECT_EQ(ColorText(Resolve<Rgba>(editor, "KeyFrameForegroundColorAtTop")), ColorText(Rgba(255, 0, 0, 255)));
    EXPECT_EQ(Resolve<Vector2>(editor, "KeyFrameBottomRightFraction"), Vector2(1, 1));
    EXPECT_EQ(Resolve<int>(editor, "KeyFrameNumberOfMinorRangeDivisionLines"), 7);
    EXPECT_FALSE(Resolve<bool>(editor, "KeyFrameRenderBackground"));
    // Unbound, there is no animatable and no key frame, and the marks start stale, so the first
    // rebuild or draw has to build them.
    EXPECT_EQ(editor.GetAnimatable(), nullptr);
    EXPECT_EQ(editor.GetNumberOfKeyFrames(), 0);
    EXPECT_TRUE(editor.AreMarksStale());
}

TEST_F(FloatAnimatableEditors, MarksStandAtTheTimeAndIntervalOnTheLongerOfTimelineAndDuration)
{
    // Frame 0 spans 0.25 to 0.5 at time 0; frame 1 is the single value 1 at time 0.5, on a
    // timeline of length 1.
    FloatAnimatableEditorWidget& editor = MakeBoundEditor<FloatInterval>({{0.0, {0.25f, 0.5f}}, {0.5, {1, 1}}});
    editor.RebuildKeyFrameMarks();
    ASSERT_EQ(editor.GetKeyFrameMarks().size(), 2u);
    const KeyFrameMark& first = editor.GetKeyFrameMarks()[0];
    // A spread is drawn as a vertical line at the frame's x, here 32 for time 0. It runs from y
    // 100 (value 0.5) down to y 140 (value 0.25).
    EXPECT_EQ(first.lineBox, AABB2(32, 180 - 0.5f * 160, 32, 180 - 0.25f * 160));
    // The marker widens the line by 2 on each side; the hit box below adds 2 more all round,
    // giving (28, 98) to (36, 142).
    EXPECT_EQ(first.markerBox, AABB2(30, 100, 34, 140));
    EXPECT_EQ(first.hitBox, AABB2(28, 98, 36, 142));
    EXPECT_TRUE(first.hasSpread);
    const KeyFrameMark& second = editor.GetKeyFrameMarks()[1];
    // Time 0.5 on an axis of length 1 lands at x 32 + 129 = 161, and value 1 lands on the top
    // edge, y 20.
    EXPECT_EQ(second.centre, Vector2(32 + 0.5f * 258, 20));
    EXPECT_EQ(second.markerBox, AABB2(159, 18, 163, 22)) << "a flat marker is made 4 high";
    EXPECT_FALSE(second.hasSpread);

    // The appended frame at time 2 makes the animation longer than the timeline maximum of 1. The
    // axis becomes 2 long, so time 0.5 moves to x 32 + 0.25 * 258 = 96.5.
    LastAnimatable<FloatInterval>().AppendKeyFrame(FloatInterval(0, 0), 2.0, false);
    SetOne<float>(editor, "KeyFrameTimelineFloatMax", 1.0f);
    editor.RebuildKeyFrameMarks();
    EXPECT_EQ(editor.GetKeyFrameMarks()[1].centre.x, 32 + 0.25f * 258) << "the duration 2 is the axis";
}

TEST_F(FloatAnimatableEditors, AClickAddsAKeyFrameAtThePointersShareOfTheGraphWhateverTheTimeline)
{
    struct Case
    {
        const char* what;
        float rangeMin, rangeMax, timelineMax;
        Vector2 point;
        double time;
        float value;
    };
    // The time is the pointer's share of the graph's width and the value its share of the range
    // measured from the top. A point outside the graph is held to the graph's edge: y 5 above the
    // top gives the range maximum, and x 10 left of it gives time 0.
    const Case cases[] = {
        {"range [0, 1]", 0, 1, 1, FloatGraphPoint(0.3f, 0.25f), 0.3, 0.75f},
        {"range [2, 4]", 2, 4, 1, FloatGraphPoint(0.3f, 0.25f), 0.3, 3.5f},
        {"timeline 10", 0, 1, 10, FloatGraphPoint(0.3f, 0.25f), 0.3, 0.75f},
        {"above the graph", 0, 1, 1, Vector2(100, 5), 68.0 / 258.0, 1.0f},
        {"left of the graph", 0, 1, 1, Vector2(10, 100), 0.0, 0.5f},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh editor with one key frame (0, 0) at time 0, so the added frame is
        // always index 1.
        FloatAnimatableEditorWidget& editor = MakeBoundEditor<FloatInterval>({{0.0, {0, 0}}});
        SetOne<float>(editor, "KeyFrameRangeFloatMin", c.rangeMin);
        SetOne<float>(editor, "KeyFrameRangeFloatMax", c.rangeMax);
        SetOne<float>(editor, "KeyFrameTimelineFloatMax", c.timelineMax);
        PointTo(editor, c.point);
        bool taken = false;
        // The press alone makes the editor claim the event and enter the pressed mode; the key
        // frame count is only checked after the release has returned it to idle.
        EXPECT_TRUE(Send(editor, INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, &taken)) << c.what;
        EXPECT_TRUE(taken) << c.what;
        EXPECT_EQ(editor.GetInteractionMode(), EDITOR_MODE_GRAPH_PRESSED) << c.what;
        EXPECT_TRUE(Send(editor, INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON)) << c.what;
        EXPECT_EQ(editor.GetInteractionMode(), EDITOR_MODE_IDLE) << c.what;
        Animatable<FloatInterval>& animatable = LastAnimatable<FloatInterval>();
        ASSERT_EQ(animatable.GetKeyFrameCount(), 2) << c.what;
        // Behind the key frame at 0, even at time 0.
        const int added = 1;
        EXPECT_NEAR(animatable.GetTimeAtIndex(added), c.time, 1e-5) << c.what;
        // A click adds a single value: both ends of the interval equal the value under the
        // pointer.
        ExpectInterval(animatable.GetValueAtIndex(added, nullptr, 0), c.value, c.value);
        // Adding rebuilds the marks at once, so two marks are there without a draw.
        EXPECT_FALSE(editor.AreMarksStale()) << c.what;
        EXPECT_EQ(editor.GetKeyFrameMarks().size(), 2u) << c.what;
    }
}

TEST_F(FloatAnimatableEditors, NothingIsAddedWithoutAFloatIntervalAnimatableOrAGraphArea)
{
    FloatAnimatableEditorWidget& unbound = MakeEditor();
    // With no data source, a press and release over the graph leaves the key frame count at zero.
    Click(unbound, FloatGraphPoint(0.5f, 0.5f));
    EXPECT_EQ(unbound.GetNumberOfKeyFrames(), 0);
    EXPECT_FALSE(unbound.AddKeyFrameAtPointer(FloatGraphPoint(0.5f, 0.5f)));

    // An Animatable<float> is not an interval animatable, so no key frame can be added to it by
    // pointer.
    FloatAnimatableEditorWidget& floats = MakeBoundEditor<float>({{0.0, 0.5f}, {0.5, 0.25f}});
    EXPECT_FALSE(floats.AddKeyFrameAtPointer(FloatGraphPoint(0.8f, 0.5f)));
    floats.RebuildKeyFrameMarks();
    // The float value 0.25 is not read; the mark's line ends at the graph's bottom, y 180.
    EXPECT_EQ(floats.GetKeyFrameMarks()[1].lineBox.maxY, 180) << "another type stands at (0, 0)";
    ExpectInterval(floats.GetFloatIntervalForFrameIndex(1), 0, 0);

    FloatAnimatableEditorWidget& flat = MakeBoundEditor<FloatInterval>({{0.0, {0, 0}}});
    // A width of 42 minus the range key's 32 and the right margin of 10 leaves a graph 0 wide.
    SetOne<Vector2>(flat, "Size", Vector2(42, 200));
    // Updated twice, as MakeEditor does, so the new size reaches the strips' bounds.
    flat.Update();
    flat.Update();
    ASSERT_LE(flat.GetGraphGroup().GetAnimatedBounds().GetSize().x, 0.0f);
    EXPECT_FALSE(flat.AddKeyFrameAtPointer(flat.GetGraphGroup().GetAnimatedBounds().GetMin()));
    EXPECT_EQ(flat.GetNumberOfKeyFrames(), 1);
}

TEST_F(FloatAnimatableEditors, DragsMoveLaterToTheRightAndHigherUpwardWithinTheirLimits)
{
    struct Case
    {
        const char* what;
        FloatFrames frames;
        int frame;
        Vector2 offset;
        double time;
        FloatInterval interval;
    };
    // The interval (0.8, 0.9) is pushed up by a quarter of the range, which the widget still holds.
    const float upQuarter = -0.25f * 160;
    const Case cases[] = {
        {"later and higher", {{0.0, {0, 0}}, {0.5, {0.2f, 0.4f}}, {1.0, {0, 0}}}, 1, Vector2(25.8f, -16), 0.6,
         {0.3f, 0.5f}},
        {"the first key frame keeps its time", {{0.0, {0.5f, 0.5f}}, {1.0, {0, 0}}}, 0, Vector2(60, -16), 0.0,
         {0.6f, 0.6f}},
        {"not past a neighbour", {{0.0, {0, 0}}, {0.5, {0.5f, 0.5f}}, {0.75, {0, 0}}}, 1, Vector2(129, 16), 0.75,
         {0.4f, 0.4f}},
        {"held at the top", {{0.0, {0, 0}}, {0.5, {0.8f, 0.9f}}}, 1, Vector2(0, upQuarter), 0.5, {1, 1}},
        {"beyond the timeline, straight up", {{0.0, {0, 0}}, {2.0, {0.2f, 0.2f}}}, 1, Vector2(0, -16), 2.0,
         {0.3f, 0.3f}},
    };
    for (const Case& c : cases) {
        FloatAnimatableEditorWidget& editor = MakeBoundEditor<FloatInterval>(c.frames);
        EventRecorder recorder;
        recorder.Listen("FloatsChanged");
        // The editor fires the event named by this property on a change; the recorder only counts
        // events named "FloatsChanged".
        SetOne<std::string>(editor, "KeyFrameChangedEvent", "FloatsChanged");
        Drag(editor, MarkCentre(editor, c.frame), c.offset);
        Animatable<FloatInterval>& animatable = LastAnimatable<FloatInterval>();
        EXPECT_NEAR(animatable.GetTimeAtIndex(c.frame), c.time, 1e-4) << c.what;
        const FloatInterval interval = animatable.GetValueAtIndex(c.frame, nullptr, 0);
        EXPECT_NEAR(interval.min, c.interval.min, 1e-4f) << c.what;
        EXPECT_NEAR(interval.max, c.interval.max, 1e-4f) << c.what;
        EXPECT_EQ(editor.GetInteractionMode(), EDITOR_MODE_IDLE) << c.what;
        EXPECT_FALSE(recorder.firings.empty()) << c.what;
    }
}

// Leaving the editor takes its focus, so the release out there never reached it: coming back in used to drag
// the key frame with no button held ((0.431, 0.531) at 0.5 became 0.15 at 0.612).
TEST_F(FloatAnimatableEditors, ADragEndsWhenThePointerLeavesAndNothingMovesWhenItComesBack)
{
    // The 5 pixel rise before leaving is 5 / 160 = 0.03125 of the range, so the frame ends at
    // (0.43125, 0.53125) and stays there through the moves back in.
    FloatAnimatableEditorWidget& editor = MakeBoundEditor<FloatInterval>({{0.0, {0, 0}}, {0.5, {0.4f, 0.5f}}});
    DragOutAndBack(editor, MarkCentre(editor, 1), Vector2(0, -5));
    Animatable<FloatInterval>& animatable = LastAnimatable<FloatInterval>();
    EXPECT_NEAR(animatable.GetTimeAtIndex(1), 0.5, 1e-6);
    ExpectInterval(animatable.GetValueAtIndex(1, nullptr, 0), 0.43125f, 0.53125f);
    EXPECT_EQ(editor.GetInteractionMode(), EDITOR_MODE_IDLE);
}

TEST_F(FloatAnimatableEditors, AnotherTypeIsDraggedInTimeOnly)
{
    FloatAnimatableEditorWidget& editor = MakeBoundEditor<float>({{0.0, 0.0f}, {0.5, 0.5f}, {1.0, 0.0f}});
    // The same offset as the first drag case: the time follows to 0.6, but a float key frame's
    // value is left at 0.5.
    Drag(editor, MarkCentre(editor, 1), Vector2(25.8f, -16));
    auto& animatable = dynamic_cast<Animatable<float>&>(*m_animatables.back());
    EXPECT_NEAR(animatable.GetTimeAtIndex(1), 0.6, 1e-4);
    EXPECT_EQ(animatable.GetValueAtIndex(1, nullptr, 0), 0.5f);
}

TEST_F(FloatAnimatableEditors, TheWheelWidensAndNarrowsTheHoveredIntervalUntilItsEndsMeet)
{
    FloatAnimatableEditorWidget& editor = MakeBoundEditor<FloatInterval>({{0.0, {0.4f, 0.6f}}, {0.5, {0.45f, 0.55f}}});
    PointTo(editor, MarkCentre(editor, 0));
    ASSERT_EQ(editor.GetHoveredKeyFrame(), 0);
    bool taken = false;
    // One notch up over a hovered key frame widens its interval by 0.01 at each end in this range
    // of [0, 1], and the editor claims the event.
    EXPECT_TRUE(Send(editor, INPUT_EVENT_MOUSEWHEELUP, 0, &taken));
    EXPECT_TRUE(taken);
    ExpectInterval(LastAnimatable<FloatInterval>().GetValueAtIndex(0, nullptr, 0), 0.39f, 0.61f);

    PointTo(editor, MarkCentre(editor, 1));
    ASSERT_EQ(editor.GetHoveredKeyFrame(), 1);
    // Eight notches down would narrow 0.45 to 0.55 well past zero width. The ends meet at 0.5
    // after five notches and stay there, never crossing.
    for (int notch = 0; notch < 8; ++notch) {
        Send(editor, INPUT_EVENT_MOUSEWHEELDOWN, 0);
        // Pointing again at the rebuilt mark keeps the hover on frame 1 as its marker shrinks.
        PointTo(editor, MarkCentre(editor, 1));
    }
    ExpectInterval(LastAnimatable<FloatInterval>().GetValueAtIndex(1, nullptr, 0), 0.5f, 0.5f);

    FloatAnimatableEditorWidget& floats = MakeBoundEditor<float>({{0.0, 0.5f}});
    PointTo(floats, MarkCentre(floats, 0));
    ASSERT_EQ(floats.GetHoveredKeyFrame(), 0);
    // Widening and deleting both refuse a float animatable even with a frame hovered.
    EXPECT_FALSE(floats.AdjustKeyFrameRange(0.01f));
    EXPECT_FALSE(floats.DeleteHoveredKeyFrame()) << "nothing is deleted from another type";
}

TEST_F(FloatAnimatableEditors, TheFullStopBackspaceAndTheRightButtonDeleteButTheDeleteKeyDoesNot)
{
    struct Case
    {
        int kind;
        int key;
        bool deletes;
    };
    // Only the first three event and key pairs delete the hovered key frame. The Send result tells
    // whether the editor consumed the event.
    const Case cases[] = {{INPUT_EVENT_CHAR, '.', true},
                          {INPUT_EVENT_CHAR, 8, true},
                          {INPUT_EVENT_KEYUP, 2, true},
                          {INPUT_EVENT_KEYDOWN, 127, false},
                          {INPUT_EVENT_CHAR, 'x', false}};
    for (const Case& c : cases) {
        FloatAnimatableEditorWidget& editor = MakeBoundEditor<FloatInterval>({{0.0, {0, 0}}, {0.5, {0.5f, 0.5f}}});
        PointTo(editor, MarkCentre(editor, 1));
        ASSERT_EQ(editor.GetHoveredKeyFrame(), 1);
        EXPECT_EQ(Send(editor, c.kind, c.key), c.deletes) << c.kind << " " << c.key;
        EXPECT_EQ(LastAnimatable<FloatInterval>().GetKeyFrameCount(), c.deletes ? 1 : 2) << c.kind << " " << c.key;
        // A deletion also clears the hover to -1, so no later gesture acts on the removed index.
        EXPECT_EQ(editor.GetHoveredKeyFrame(), c.deletes ? -1 : 1);
    }
}

TEST_F(FloatAnimatableEditors, MarksOutOfStepWithTheAnimatableAreRebuiltAndAMissingHoverDropped)
{
    FloatAnimatableEditorWidget& editor = MakeBoundEditor<FloatInterval>({{0.0, {0, 0}}, {0.5, {0.5f, 0.5f}}});
    PointTo(editor, MarkCentre(editor, 1));
    ASSERT_EQ(editor.GetHoveredKeyFrame(), 1);
    // Another party removes the hovered key frame: nothing reads past the animatable's key frames.
    LastAnimatable<FloatInterval>().RemoveKeyFrame(1);
    // The wheel finds hovered index 1 no longer in the animatable. It declines the event, drops
    // the hover and rebuilds the marks to the one remaining frame.
    EXPECT_FALSE(Send(editor, INPUT_EVENT_MOUSEWHEELUP, 0));
    EXPECT_EQ(editor.GetHoveredKeyFrame(), -1);
    EXPECT_EQ(editor.GetKeyFrameMarks().size(), 1u);

    // Rebinding with fresh marks drops them and the hover.
    PointTo(editor, MarkCentre(editor, 0));
    ASSERT_EQ(editor.GetHoveredKeyFrame(), 0);
    auto longer = MakeEditedAnimatable<FloatInterval>({{0.0, {0, 0}}, {0.2, {0, 0}}, {0.4, {0, 0}}});
    // Bind hands the editor a new data source; the marks built for the old animatable are marked
    // stale rather than kept.
    Bind(editor, *longer);
    EXPECT_EQ(editor.GetHoveredKeyFrame(), -1);
    EXPECT_TRUE(editor.AreMarksStale());
    EditorRecordingRenderer renderer;
    // Drawing rebuilds stale marks, so the three frames have marks afterwards.
    EXPECT_TRUE(editor.Draw());
    EXPECT_EQ(editor.GetKeyFrameMarks().size(), 3u);
    // The data source refers to the local longer, which is destroyed at the end of the test while
    // the fixture's editors outlive it, so the binding is cleared first.
    SetOne<DataSource*>(editor, "DataSource", nullptr);
}

namespace {

class FloatAnimatableEditorDrawing : public FloatAnimatableEditors
{
public:
    // Clears what earlier draws recorded, so every count taken afterwards covers this draw alone.
    bool Draw(FloatAnimatableEditorWidget& editor)
    {
        m_renderer.ClearCharts();
        m_renderer.pointTexts.clear();
        return editor.Draw();
    }

    // The value labels, top first: the texts that start 2 right of the widget's left edge.
    std::vector<std::string> ValueLabels() const
    {
        std::vector<std::string> labels;
        for (const auto& text : m_renderer.pointTexts) {
            // Value labels are right-aligned at x 2; other texts, such as the key frames' own
            // labels, are not picked up.
            if (text.point.x == 2 && text.horizontal == HALIGN_RIGHT) {
                labels.push_back(text.text);
            }
        }
        return labels;
    }

    // Scale lines are drawn 1 wide and the lines joining single values 2 wide, so the width tells
    // the two kinds apart.
    int CountLines(float width) const
    {
        return static_cast<int>(std::count_if(m_renderer.lines.begin(), m_renderer.lines.end(),
                                              [width](const auto& line) { return line.width == width; }));
    }

    EditorRecordingRenderer m_renderer;
};

} // namespace

TEST_F(FloatAnimatableEditorDrawing, TheScaleReadsTheRangeWithThreeDecimalsFromTopToBottom)
{
    struct Case
    {
        float rangeMin, rangeMax;
        int minor;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {0, 1, 7, {"1.000", "0.875", "0.750", "0.625", "0.500", "0.375", "0.250", "0.125", "0.000"}},
        {2, 4, 1, {"4.000", "3.000", "2.000"}},
        {0, 1, 0, {"1.000", "0.000"}},
        {0, 1, -1, {"1.000", "0.000"}},
    };
    for (const Case& c : cases) {
        FloatAnimatableEditorWidget& editor = MakeEditor();
        SetOne<float>(editor, "KeyFrameRangeFloatMin", c.rangeMin);
        SetOne<float>(editor, "KeyFrameRangeFloatMax", c.rangeMax);
        SetOne<int>(editor, "KeyFrameNumberOfMinorRangeDivisionLines", c.minor);
        EXPECT_TRUE(Draw(editor));
        EXPECT_EQ(ValueLabels(), c.labels) << c.rangeMax << " " << c.minor;
    }
}

// A count beyond the graph's height in pixels is held to it, and to 16384 lines however high the graph is (a
// labelled line at each edge besides), and reported once; 2147483647 overflowed the painter's arithmetic.
TEST_F(FloatAnimatableEditorDrawing, DivisionLineCountsAreHeldToTheGraphsHeightAndReportedOnce)
{
    struct Row
    {
        float editorHeight;
        int minorRequested;
        int majorRequested;
        int minorDrawn;
        int majorDrawn;
        const char* messages;
    };
    const Row rows[] = {
        // The editor's strips take 40 of its height: the graph is 160 high.
        {200, 2147483647, 100000000, 160, 160,
         "ERROR: FloatAnimatableEditor Floats: KeyFrameNumberOfMinorRangeDivisionLines 2147483647 is more than can "
         "be drawn; using 160\n"
         "ERROR: FloatAnimatableEditor Floats: KeyFrameNumberOfMajorRangeDivisionLines 100000000 is more than can "
         "be drawn; using 160\n"},
        {3e9f, 2147483647, 2147483647, 16384, 16384,
         "ERROR: FloatAnimatableEditor Floats: KeyFrameNumberOfMinorRangeDivisionLines 2147483647 is more than can "
         "be drawn; using 16384\n"
         "ERROR: FloatAnimatableEditor Floats: KeyFrameNumberOfMajorRangeDivisionLines 2147483647 is more than can "
         "be drawn; using 16384\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.editorHeight);
        // Captures the console output, so the error messages can be compared in full.
        ConsoleCapture console;
        FloatAnimatableEditorWidget& editor = MakeEditor();
        SetOne<Vector2>(editor, "Size", Vector2(300, row.editorHeight));
        editor.Update();
        editor.Update();
        SetOne<int>(editor, "KeyFrameNumberOfMinorRangeDivisionLines", row.minorRequested);
        SetOne<int>(editor, "KeyFrameNumberOfMajorRangeDivisionLines", row.majorRequested);
        // Drawn twice: the counts hold on each draw, but every message appears only once in the
        // console.
        EXPECT_TRUE(Draw(editor));
        EXPECT_TRUE(Draw(editor));
        // Each minor line drawn has its own label, plus one label at each edge.
        EXPECT_EQ(ValueLabels().size(), static_cast<size_t>(row.minorDrawn + 2));
        // Labelled minor lines with both edges, the major lines, then both kinds again faintly.
        EXPECT_EQ(CountLines(1), row.minorDrawn + 2 + row.majorDrawn + row.minorDrawn + row.majorDrawn);
        EXPECT_EQ(console.GetAllText(), row.messages);
    }
}

TEST_F(FloatAnimatableEditorDrawing, SingleValuesAreJoinedByLinesSpreadsByBandsAndTheLastRunsOnUnlessItEndsTheTimeline)
{
    struct Case
    {
        const char* what;
        FloatFrames frames;
        size_t quads;
        int joiningLines;
    };
    const Case cases[] = {
        {"single values with a tail", {{0.0, {0.2f, 0.2f}}, {0.5, {0.6f, 0.6f}}}, 0, 2},
        {"single values ending the timeline", {{0.0, {0.2f, 0.2f}}, {1.0, {0.6f, 0.6f}}}, 0, 1},
        {"a spread", {{0.0, {0.2f, 0.4f}}, {1.0, {0.6f, 0.6f}}}, 1, 0},
        {"a spread with a tail", {{0.0, {0.2f, 0.2f}}, {0.5, {0.6f, 0.7f}}}, 2, 0},
    };
    for (const Case& c : cases) {
        FloatAnimatableEditorWidget& editor = MakeBoundEditor<FloatInterval>(c.frames);
        ASSERT_TRUE(Draw(editor)) << c.what;
        EXPECT_EQ(m_renderer.quads.size(), c.quads) << c.what;
        EXPECT_EQ(CountLines(2.0f), c.joiningLines) << c.what;
        // White texts are the 9 scale labels from the default 7 minor lines, plus one label per
        // key frame.
        EXPECT_EQ(m_renderer.TextsOf(Rgba(255, 255, 255, 255)).size(), 9u + c.frames.size()) << c.what;
    }
    FloatAnimatableEditorWidget& band = MakeBoundEditor<FloatInterval>({{0.0, {0.2f, 0.4f}}, {1.0, {0.6f, 0.6f}}});
    ASSERT_TRUE(Draw(band));
    const auto& quad = m_renderer.quads[0];
    // The band starts at the left edge, at the top of the first interval (0.4, y 116). It reaches
    // the right edge at value 0.6 (y 84), since time 1 ends the timeline.
    EXPECT_EQ(quad.corners[0], Vector2(32, 180 - 0.4f * 160));
    EXPECT_EQ(quad.corners[1], Vector2(290, 180 - 0.6f * 160));
    EXPECT_EQ(ColorText(quad.colors[0]), ColorText(Rgba(70, 45, 68, 200)));
}

TEST_F(FloatAnimatableEditorDrawing, TheHoveredKeyFrameIsYellowAndTheOthersDark)
{
    FloatAnimatableEditorWidget& editor = MakeBoundEditor<FloatInterval>({{0.0, {0.5f, 0.5f}}, {0.5, {0.5f, 0.5f}}});
    PointTo(editor, MarkCentre(editor, 1));
    ASSERT_TRUE(Draw(editor));
    // Only the hovered frame's label is drawn yellow, with two decimals.
    EXPECT_EQ(m_renderer.TextsOf(FLOAT_EDITOR_HOVER_YELLOW), (std::vector<std::string>{"0.50"}));
    const Vector2 hovered = MarkCentre(editor, 1);
    const Vector2 other = MarkCentre(editor, 0);
    auto marker = [](const Vector2& centre, const char* color) {
        // Markers are 4 by 4 filled rectangles centred on the mark, matching the ±2 marker box of
        // a flat mark.
        return Stringf("Rect (%g,%g)-(%g,%g) %s filled shade 0 width 1", double(centre.x - 2), double(centre.y - 2),
                       double(centre.x + 2), double(centre.y + 2), color);
    };
    const std::vector<std::string>& calls = m_renderer.calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), marker(hovered, "255,255,0,255")), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), marker(other, "100,14,39,255")), calls.end());
    EXPECT_EQ(m_renderer.TextsOf(Rgba(255, 255, 255, 255)).back(), "0.00") << "the first label stays white";
}

// Draw reports false rather than drawing when either graph side falls below 10.
TEST_F(FloatAnimatableEditorDrawing, AGraphUnderTenByTenDrawsNothing)
{
    struct Case
    {
        Vector2 size;
        bool drawn;
    };
    // The graph is the editor less 42 across and 40 down.
    const Case cases[] = {{{52, 50}, true}, {{51.9f, 50}, false}, {{52, 49.9f}, false}};
    for (const Case& c : cases) {
        FloatAnimatableEditorWidget& editor = MakeBoundEditor<FloatInterval>({{0.0, {0, 0}}});
        SetOne<Vector2>(editor, "Size", c.size);
        editor.Update();
        editor.Update();
        EXPECT_EQ(Draw(editor), c.drawn) << c.size.x << " " << c.size.y;
    }
}
