// The animatable editor: its docked children and class defaults, the binding to an animatable through an
// AnimatableDataSource, the dimensions and value ranges of each value type, snapping, the key-frame marks
// and the dimension buttons.
//
// The editor is placed at (0, 0) at 300 by 200: the top strip takes 24, the timeline strip 20 and the value
// strip 32 on the left, and the graph keeps a margin of 10 on its right, so the graph is (32, 24) to
// (290, 180), 258 by 156.
#include "Core/Interfaces/InputEvent.h"
#include "Motion/Animation/Animatable.h"
#include "Motion/Effects/EffectDefinition.h"
#include "Motion/Effects/ProgramDefinition.h"
#include "UI/VornUIBasic/Controls/EditLineWidget.h"
#include "UI/VornUIBasic/DataSources/AnimatableDataSource.h"
#include "UI/VornUIBasic/Editors/KeyFrameEditorTestSupport.h"
#include "UI/VornUIBasic/Editors/Vector2AnimatableEditorWidget.h"
#include "UI/VornUIBasic/Views/ChartRecordingRenderer.h"
#include "UI/VornUIBasic/Widgets/BasicWidget.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornExpression.h"
#include "UI/VornUIBasic/VornUIBasic.h"

#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Every expected position below is measured against this box: marks, clicks through GraphPoint,
// the button row and the drawn shapes all take their numbers from its corners and its 258 by 156
// size.
const AABB2 EDITOR_GRAPH_BOX(32, 24, 290, 180);

// Editors made here are named "Keys", so the docked children are KeysTop, KeysGraph and so on, and
// the events the tests listen for begin with "Keys".
class AnimatableEditors : public KeyFrameEditorFixture<Vector2AnimatableEditorWidget>
{
public:
    AnimatableEditors() : KeyFrameEditorFixture("Keys") {}

    // Counts captured lines whose whole text, trailing newline included, equals the given text and
    // whose colour is pure red (255, 0, 0). Alpha is not compared, and a line printed without a
    // colour never counts.
    int CountRedLines(const std::string& text) const
    {
        int count = 0;
        for (const CapturedConsoleLine& line : m_console.lines) {
            if (line.text == text && line.hasColor && line.color.r == 255 && line.color.g == 0 && line.color.b == 0) {
                ++count;
            }
        }
        return count;
    }

    // The lines CountRedLines scans, collected for the fixture's whole life, so counts include
    // every line printed earlier in the same test.
    ConsoleCapture m_console;
};

// It is compared whole against captured lines, so the trailing newline is part of the match.
constexpr const char* NOT_ANIMATABLE_LINE =
    "ERROR: DataSource set on AnimatableEditorWidget, but it does not appear to be an Animatable data source.\n";

} // namespace

TEST_F(AnimatableEditors, BuildsItsDockedChildrenAndRegistersItsDefaults)
{
    Vector2AnimatableEditorWidget& editor = MakeEditor();
    EXPECT_EQ(editor.GetType(), UI_WIDGET_TYPE_ANIMATABLE_EDITOR);
    EXPECT_EQ(NamesOf(editor.GetExternalChildren()),
              (std::vector<std::string>{"KeysTop", "KeysTimelineArea", "KeysValueArea", "KeysGraph"}));
    // The four bounds follow from the 300 by 200 placement: the top strip spans the full width
    // down to y 24, the timeline strip runs from y 180 to 200, and the value strip runs from x 0
    // to 32 between them.
    EXPECT_EQ(editor.GetTopGroup().GetAnimatedBounds(), AABB2(0, 0, 300, 24));
    EXPECT_EQ(editor.GetTimelineAreaGroup().GetAnimatedBounds(), AABB2(0, 180, 300, 200));
    EXPECT_EQ(editor.GetValueAreaGroup().GetAnimatedBounds(), AABB2(0, 24, 32, 180));
    EXPECT_EQ(editor.GetGraphGroup().GetAnimatedBounds(), EDITOR_GRAPH_BOX);
    EXPECT_EQ(Resolve<int>(editor, "BorderThickness"), 0);
    EXPECT_EQ(Resolve<float>(editor, "TintGradient"), 0.2f);
    float disabledTint = 0.0f;
    // The selected-state tint is read from the editor's own state properties, so it must be
    // registered on the editor itself for this fetch to succeed.
    EXPECT_EQ(editor.GetPropertyStore().GetOwnStateProperties(UI_STATE_SELECTED).Get("TintGradient", disabledTint),
              PROPERTY_FETCH_OK);
    EXPECT_EQ(disabledTint, 0.2f);

    // These defaults give the [0, 1] value range that the mark positions, clicks and drags below
    // are computed from.
    EXPECT_EQ(Resolve<std::string>(editor, "KeyFrameEditorDataType"), "Vector2Interval");
    EXPECT_EQ(Resolve<float>(editor, "KeyFrameEditorRangeFloatMax"), 1.0f);
    EXPECT_EQ(Resolve<float>(editor, "KeyFrameEditorKeyFrameWidth"), 2.0f);
    EXPECT_EQ(Resolve<int>(editor, "KeyFrameEditorNumberOfMajorRangeDivisionLines"), 3);
    EXPECT_EQ(Resolve<int>(editor, "KeyFrameEditorNumberOfMinorRangeDivisionLines"), 7);
    EXPECT_EQ(ColorText(Resolve<Rgba>(editor, "KeyFrameEditorForegroundColor")), ColorText(Rgba(255, 180, 0, 255)));
    EXPECT_EQ(ColorText(Resolve<Rgba>(editor, "KeyFrameEditorMinorRangeDivisionLineColor")),
              ColorText(Rgba(64, 64, 64, 128)));
    EXPECT_FALSE(Resolve<bool>(editor, "KeyFrameEditorRenderBackground"));

    // With nothing bound, the editor still reports one dimension and a (0, 0) range. A set is
    // refused by returning false rather than by a failure, so every query here is answered without
    // an animatable.
    EXPECT_EQ(editor.GetAnimatable(), nullptr);
    EXPECT_EQ(editor.GetNumberOfDimensions(), 1);
    EXPECT_EQ(editor.GetNumberOfKeyFrames(), 0);
    EXPECT_EQ(editor.GetValueRangeForFrameIndex(0, 0), Vector2(0, 0));
    EXPECT_FALSE(editor.SetValueRangeForFrameIndex(Vector2(1, 2), 0, 0));
    EXPECT_EQ(editor.GetHoveredKeyFrame(), -1);
    EXPECT_EQ(editor.GetInteractionMode(), EDITOR_MODE_IDLE);
    EXPECT_EQ(editor.GetEditPanelHandle(), -1);
}

TEST_F(AnimatableEditors, EachEditedTypeGivesItsDimensionsAndRanges)
{
    // Each case covers one value type. make builds an editor bound to a fresh animatable of that
    // type with one key frame at time 0, and ranges holds the expected (low, high) pair for each
    // dimension.
    struct Case
    {
        const char* what;
        std::function<Vector2AnimatableEditorWidget&(AnimatableEditors&)> make;
        int dimensions;
        std::vector<Vector2> ranges;
    };
    // A single value gives equal ends, so the int -3 gives (-3, -3). An interval gives its ends
    // per component, so the Vector2Interval from (1, 2) to (3, 4) gives (1, 3) in dimension 0 and
    // (2, 4) in dimension 1.
    const Case cases[] = {{"float", [](AnimatableEditors & t) -> auto& {return t.MakeBoundEditor<float>({{0.0, 0.5f}});
}
, 1,
{
    {
        0.5f, 0.5f
    }
}
}
, {"FloatInterval", [](AnimatableEditors& t) -> auto& {return t.MakeBoundEditor<FloatInterval>({{0.0, {0.2f, 0.8f}}});
}
, 1,
{
    {
        0.2f, 0.8f
    }
}
}
, {"int", [](AnimatableEditors& t) -> auto& {return t.MakeBoundEditor<int>({{0.0, -3}});
}
, 1,
{
    {
        -3, -3
    }
}
}
, {"Vector2", [](AnimatableEditors& t) -> auto& {return t.MakeBoundEditor<Vector2>({{0.0, {0.1f, 0.7f}}});
}
, 2,
{
    {0.1f, 0.1f},
    {
        0.7f, 0.7f
    }
}
}
, {"Vector2Interval",
   [](AnimatableEditors& t) -> auto& {return t.MakeBoundEditor<Vector2Interval>({{0.0, {{1, 2}, {3, 4}}}});
}
, 2,
{
    {1, 3},
    {
        2, 4
    }
}
}
, {"IntVector2", [](AnimatableEditors& t) -> auto& {return t.MakeBoundEditor<IntVector2>({{0.0, {5, -6}}});
}
, 2,
{
    {5, 5},
    {
        -6, -6
    }
}
}
, {"IntVector3", [](AnimatableEditors& t) -> auto& {return t.MakeBoundEditor<IntVector3>({{0.0, {7, 8, 9}}});
}
, 3,
{
    {7, 7}, {8, 8},
    {
        9, 9
    }
}
}
,
}
;
for (const Case& c : cases) {
    Vector2AnimatableEditorWidget& editor = c.make(*this);
    // Each make call appends its animatable to m_animatables, so the newest entry is the one this
    // case bound.
    EXPECT_EQ(editor.GetAnimatable(), m_animatables.back().get()) << c.what;
    EXPECT_EQ(editor.GetNumberOfDimensions(), c.dimensions) << c.what;
    EXPECT_EQ(editor.GetNumberOfKeyFrames(), 1) << c.what;
    // Every type, a one-dimensional one included, gets exactly one dimension button per dimension.
    EXPECT_EQ(static_cast<int>(editor.GetDimensionButtons().size()), c.dimensions) << c.what;
    for (int dimension = 0; dimension < c.dimensions; ++dimension) {
        EXPECT_EQ(editor.GetValueRangeForFrameIndex(0, dimension), c.ranges[dimension]) << c.what << dimension;
    }
    // Valid indices run from 0 to dimensions minus 1; both the first index past the end and -1 are
    // rejected.
    EXPECT_FALSE(editor.IsValidDimensionIndex(c.dimensions)) << c.what;
    EXPECT_FALSE(editor.IsValidDimensionIndex(-1)) << c.what;

    // An out-of-range dimension raises a failure in both directions. The getter's caption is the
    // bare method name, while the setter's carries the class name and its message ends with the
    // condition line of the failed IsValidDimensionIndex check.
    VornException failure = CatchVornFailure([&] { editor.GetValueRangeForFrameIndex(0, c.dimensions); });
    EXPECT_EQ(failure.m_caption, "GetValueRangeForFrameIndex") << c.what;
    EXPECT_EQ(failure.m_message, "Invalid dimension index when getting the value for key frame.") << c.what;
    failure = CatchVornFailure([&] { editor.SetValueRangeForFrameIndex(Vector2(0, 0), 0, c.dimensions); });
    EXPECT_EQ(failure.m_caption, "Vector2AnimatableEditorWidget::SetValueRangeForFrameIndex") << c.what;
    EXPECT_EQ(failure.m_message, "Invalid dimension index: " + std::to_string(c.dimensions) + "\n" +
                                     ConditionLine("IsValidDimensionIndex( dimensionIndex )"))
        << c.what;
}
// None of the seven edited types prints the not-animatable line.
EXPECT_EQ(CountRedLines(NOT_ANIMATABLE_LINE), 0);
}

// An animatable of a type the editor does not edit shows one dimension and ranges of (0, 0); a data source
// that is no animatable source leaves the binding as it was.
TEST_F(AnimatableEditors, AnUneditedTypeIsRefusedWithARedLineAndOtherSourcesChangeNothing)
{
    // Rgba is not an edited type. The editor keeps the animatable and counts its two key frames
    // but holds no edited variant, so every range reads (0, 0) and every set is refused.
    Vector2AnimatableEditorWidget& editor = MakeBoundEditor<Rgba>({{0.0, Rgba::RED}, {1.0, Rgba::BLUE}});
    EXPECT_EQ(CountRedLines(NOT_ANIMATABLE_LINE), 1);
    EXPECT_EQ(editor.GetAnimatable(), m_animatables.back().get());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(editor.GetEditedAnimatable()));
    EXPECT_EQ(editor.GetNumberOfDimensions(), 1);
    EXPECT_EQ(editor.GetNumberOfKeyFrames(), 2);
    EXPECT_EQ(editor.GetValueRangeForFrameIndex(1, 0), Vector2(0, 0));
    EXPECT_FALSE(editor.SetValueRangeForFrameIndex(Vector2(1, 1), 1, 0));

    // A second binding, to a float animatable, comes first so the non-animatable source that
    // follows can be seen to leave this binding in place.
    auto floats = MakeEditedAnimatable<float>({{0.0, 1.0f}});
    Bind(editor, *floats);
    // TestDataSource is not an animatable source. Assigning it replaces the data source but not
    // the animatable, and the red-line count stays at the one from the Rgba binding.
    TestDataSource other;
    SetOne<DataSource*>(editor, "DataSource", &other);
    EXPECT_EQ(editor.GetAnimatable(), floats.get());
    EXPECT_EQ(editor.GetDataSource(), &other);
    EXPECT_EQ(CountRedLines(NOT_ANIMATABLE_LINE), 1);
    // Clears the source before the local TestDataSource goes out of scope, so the editor keeps no
    // pointer to it.
    SetOne<DataSource*>(editor, "DataSource", nullptr);
}

TEST_F(AnimatableEditors, SettingARangeStoresTheDimensionsComponentsAndSaysWhetherItChanged)
{
    // For a single-valued type, only the low end of the given range is stored: x becomes 0.3 and
    // the 0.9 is dropped, while y keeps 0.7.
    Vector2AnimatableEditorWidget& vectors = MakeBoundEditor<Vector2>({{0.0, {0.1f, 0.7f}}});
    EXPECT_TRUE(vectors.SetValueRangeForFrameIndex(Vector2(0.3f, 0.9f), 0, 0));
    EXPECT_EQ(LastAnimatable<Vector2>().GetKeyFrameValues()[0], Vector2(0.3f, 0.7f));
    // Setting the same range again returns false because the stored value does not change.
    EXPECT_FALSE(vectors.SetValueRangeForFrameIndex(Vector2(0.3f, 0.9f), 0, 0));

    Vector2AnimatableEditorWidget& boxes = MakeBoundEditor<Vector2Interval>({{0.0, {{1, 2}, {3, 4}}}});
    // For an interval type, the range's ends go into the chosen component of min and max:
    // dimension 1 gets -1 and 5, and the x components 1 and 3 stay.
    EXPECT_TRUE(boxes.SetValueRangeForFrameIndex(Vector2(-1, 5), 0, 1));
    const Vector2Interval box = LastAnimatable<Vector2Interval>().GetKeyFrameValues()[0];
    EXPECT_EQ(box.min, Vector2(1, -1));
    EXPECT_EQ(box.max, Vector2(3, 5));

    Vector2AnimatableEditorWidget& intervals = MakeBoundEditor<FloatInterval>({{0.0, {0.2f, 0.8f}}});
    EXPECT_TRUE(intervals.SetValueRangeForFrameIndex(Vector2(0.1f, 0.6f), 0, 0));
    EXPECT_EQ(LastAnimatable<FloatInterval>().GetKeyFrameValues()[0].max, 0.6f);

    // Each case sets the low end of dimension 1 of an IntVector2 holding (5, -6), then checks the
    // stored integer and whether the call reported a change.
    struct IntegerCase
    {
        float lo;
        int stored;
        bool changed;
    };
    // Conversion truncates toward zero, so 2.9 stores 2 and -2.9 stores -2. -6.5 truncates to the
    // -6 already there, so nothing changes. NaN stores 0.
    const IntegerCase integerCases[] = {{2.9f, 2, true}, {-2.9f, -2, true}, {-6.5f, -6, false}, {NAN, 0, true}};
    for (const IntegerCase& c : integerCases) {
        // A fresh editor per case means each starts from (5, -6).
        Vector2AnimatableEditorWidget& points = MakeBoundEditor<IntVector2>({{0.0, {5, -6}}});
        EXPECT_EQ(points.SetValueRangeForFrameIndex(Vector2(c.lo, 5), 0, 1), c.changed) << c.lo;
        EXPECT_EQ(LastAnimatable<IntVector2>().GetKeyFrameValues()[0], IntVector2(5, c.stored)) << c.lo;
    }
    Vector2AnimatableEditorWidget& ints = MakeBoundEditor<int>({{0.0, 1}});
    // A value beyond the int range is clamped: 3e10 stores INT_MAX.
    EXPECT_TRUE(ints.SetValueRangeForFrameIndex(Vector2(3e10f, 0), 0, 0));
    EXPECT_EQ(LastAnimatable<int>().GetKeyFrameValues()[0], INT_MAX);
}

TEST_F(AnimatableEditors, SnappingRoundsToTheNearestMultipleOfAPositiveSnap)
{
    struct Case
    {
        float snap;
        float value;
        float expected;
    };
    // With a snap of 0.25, 0.3 is 1.2 steps and rounds to 1 step (0.25), 0.38 is 1.52 steps and
    // rounds to 2 (0.5), and -0.3 rounds to -0.25. A snap of zero or below returns the value
    // untouched.
    const Case cases[] = {{0.25f, 0.3f, 0.25f},
                          {0.25f, 0.38f, 0.5f},
                          {0.25f, -0.3f, -0.25f},
                          {0.0f, 0.38f, 0.38f},
                          {-1.0f, 0.38f, 0.38f}};
    Vector2AnimatableEditorWidget& editor = MakeEditor();
    for (const Case& c : cases) {
        // SnapValue follows the property as it stands when called, so setting
        // KeyFrameEditorSnapMin between cases is enough.
        SetOne<float>(editor, "KeyFrameEditorSnapMin", c.snap);
        EXPECT_FLOAT_EQ(editor.SnapValue(c.value), c.expected) << c.snap << " " << c.value;
    }
}

TEST_F(AnimatableEditors, MarksPlaceEachKeyFrameAtItsTimeAndValueRangeInEveryDimension)
{
    // Two key frames: one at time 0 spanning (0, 0.25) to (0.5, 0.75), and one at time 0.5 that is
    // the single point (1, 0.5).
    Vector2AnimatableEditorWidget& editor =
        MakeBoundEditor<Vector2Interval>({{0.0, {{0, 0.25f}, {0.5f, 0.75f}}}, {0.5, {{1, 0.5f}, {1, 0.5f}}}});
    // Binding leaves the marks stale until RebuildKeyFrameMarks runs.
    EXPECT_TRUE(editor.AreMarksStale());
    editor.RebuildKeyFrameMarks();
    EXPECT_FALSE(editor.AreMarksStale());

    // A value v sits at y 180 - 156 v. Dimension 0 of frame 0 runs from 0 (y 180) up to 0.5 (y
    // 102), frame 1 at time 0.5 is at x 161 with value 1 at y 24, and dimension 1 of frame 0 runs
    // from 0.25 (y 141) to 0.75 (y 63).
    struct Case
    {
        int dimension;
        int frame;
        AABB2 line;
        AABB2 marker;
        bool spread;
    };
    // Range [0, 1] over 156 from y 180 up; timeline [0, 1] over 258 from x 32.
    const Case cases[] = {
        {0, 0, {32, 102, 32, 180}, {30, 102, 34, 180}, true},
        {0, 1, {161, 24, 161, 24}, {159, 22, 163, 26}, false},
        {1, 0, {32, 63, 32, 141}, {30, 63, 34, 141}, true},
        {1, 1, {161, 102, 161, 102}, {159, 100, 163, 104}, false},
    };
    // Marks are indexed by dimension first and key frame second, with one inner list per dimension
    // of the value type.
    const auto& marks = editor.GetKeyFrameMarks();
    ASSERT_EQ(marks.size(), 2u);
    for (const Case& c : cases) {
        ASSERT_EQ(marks[c.dimension].size(), 2u);
        const KeyFrameMark& mark = marks[c.dimension][c.frame];
        const std::string where = std::to_string(c.dimension) + "/" + std::to_string(c.frame);
        // The marker widens the line by 2 on each side in x, and for a point also in y. The hit
        // box grows the marker by 2 more, so the pointer may be up to 4 off a point's centre. A
        // mark has a spread only when its ends differ.
        EXPECT_EQ(mark.index, c.frame) << where;
        EXPECT_EQ(mark.lineBox, c.line) << where;
        EXPECT_EQ(mark.markerBox, c.marker) << where;
        EXPECT_EQ(mark.hitBox, AABB2(c.marker.minX - 2, c.marker.minY - 2, c.marker.maxX + 2, c.marker.maxY + 2))
            << where;
        EXPECT_EQ(mark.centre, c.line.GetCenter()) << where;
        EXPECT_EQ(mark.time, c.frame * 0.5) << where;
        EXPECT_EQ(mark.hasSpread, c.spread) << where;
        EXPECT_FALSE(mark.highlighted) << where;
    }
}

// The value range grows to hold every key frame, straight into the properties, and the snap follows it;
// nothing shrinks it again.
TEST_F(AnimatableEditors, RebuildingGrowsTheValueRangeAndSetsTheSnap)
{
    // The value 1.5 exceeds the default maximum of 1, so the rebuild writes 1.5 into
    // KeyFrameEditorRangeFloatMax. The minimum of 0 already covers 0.5.
    Vector2AnimatableEditorWidget& editor = MakeBoundEditor<float>({{0.0, 0.5f}, {1.0, 1.5f}});
    editor.RebuildKeyFrameMarks();
    EXPECT_EQ(Resolve<float>(editor, "KeyFrameEditorRangeFloatMax"), 1.5f);
    EXPECT_EQ(Resolve<float>(editor, "KeyFrameEditorRangeFloatMin"), 0.0f);
    // For the span of 1.5, the snap becomes 0.015.
    EXPECT_FLOAT_EQ(Resolve<float>(editor, "KeyFrameEditorSnapMin"), 0.015f);
    EXPECT_FALSE(editor.AreMarksStale());

    // A value changed straight on the animatable reaches the range only through a further rebuild.
    LastAnimatable<float>().SetValueAtIndex(1, -300.0f);
    editor.RebuildKeyFrameMarks();
    // -300 lowers the minimum while the maximum stays at 1.5, and for the span of 301.5 the snap
    // becomes 1.0.
    EXPECT_EQ(Resolve<float>(editor, "KeyFrameEditorRangeFloatMin"), -300.0f);
    EXPECT_EQ(Resolve<float>(editor, "KeyFrameEditorRangeFloatMax"), 1.5f);
    EXPECT_EQ(Resolve<float>(editor, "KeyFrameEditorSnapMin"), 1.0f);
}

TEST_F(AnimatableEditors, TimesBeyondTheTimelineSitAtTheRightEdgeAndAnEmptyTimelineAtTheLeft)
{
    // Appending out of order leaves a key frame later than the duration, which ends the timeline.
    Vector2AnimatableEditorWidget& late = MakeBoundEditor<float>({{0.0, 0.0f}, {2.0, 0.0f}, {1.0, 0.0f}});
    // Key frames at 0, 2 and 1, in that order. The one at 2 lies past the timeline's end of 1 and
    // is placed at the graph's right edge, as is the one at exactly 1.
    late.RebuildKeyFrameMarks();
    EXPECT_EQ(late.GetKeyFrameMarks()[0][1].lineBox.minX, EDITOR_GRAPH_BOX.maxX);
    EXPECT_EQ(late.GetKeyFrameMarks()[0][2].lineBox.minX, EDITOR_GRAPH_BOX.maxX);

    // A duration of 0 and a timeline maximum of 0: no span to divide by.
    Vector2AnimatableEditorWidget& flat = MakeBoundEditor<float>({{0.0, 0.5f}});
    // One key frame at time 0 gives a duration of 0, and the timeline maximum is set to 0 as well,
    // so the time span is zero.
    SetOne<float>(flat, "KeyFrameEditorTimelineFloatMax", 0.0f);
    flat.RebuildKeyFrameMarks();
    // The mark goes to the left edge, and its centre stays a number rather than NaN.
    EXPECT_EQ(flat.GetKeyFrameMarks()[0][0].lineBox.minX, EDITOR_GRAPH_BOX.minX);
    EXPECT_FALSE(std::isnan(flat.GetKeyFrameMarks()[0][0].centre.x));
}

TEST_F(AnimatableEditors, BoundsRangeTimelineAndBindingChangesMakeTheMarksStale)
{
    Vector2AnimatableEditorWidget& editor = MakeBoundEditor<float>({{0.0, 0.5f}});
    const char* staling[] = {"KeyFrameEditorRangeFloatMin", "KeyFrameEditorRangeFloatMax",
                             "KeyFrameEditorTimelineFloatMin", "KeyFrameEditorTimelineFloatMax"};
    // The marks are rebuilt before each property is set, so the stale flag measures that one
    // change alone.
    for (const char* name : staling) {
        editor.RebuildKeyFrameMarks();
        SetOne<float>(editor, name, 0.0f);
        EXPECT_TRUE(editor.AreMarksStale()) << name;
    }
    editor.RebuildKeyFrameMarks();
    // The key-frame width is drawn only, so setting it does not mark the marks stale.
    SetOne<float>(editor, "KeyFrameEditorKeyFrameWidth", 4.0f);
    EXPECT_FALSE(editor.AreMarksStale());
    // Setting the bounds marks the marks stale even when, as here, they equal the editor's current
    // bounds.
    editor.SetBounds(AABB2(0, 0, 300, 200));
    EXPECT_TRUE(editor.AreMarksStale());

    editor.RebuildKeyFrameMarks();
    auto other = MakeEditedAnimatable<Vector2>({{0.0, {1, 2}}});
    // Binding another animatable marks the marks stale, and the rebuild then makes one list per
    // dimension: two for a Vector2.
    Bind(editor, *other);
    EXPECT_TRUE(editor.AreMarksStale());
    editor.RebuildKeyFrameMarks();
    EXPECT_EQ(editor.GetKeyFrameMarks().size(), 2u);
    // Unbinds before the local animatable is destroyed.
    SetOne<DataSource*>(editor, "DataSource", nullptr);
}

TEST_F(AnimatableEditors, DimensionButtonsSitAboveTheGraphFollowedByTheSourceAndEditButtons)
{
    Vector2AnimatableEditorWidget& editor = MakeBoundEditor<IntVector3>({{0.0, {1, 2, 3}}});
    const float x0 = EDITOR_GRAPH_BOX.minX;
    // The button row starts at the graph's left edge, 20 above its top, at y 4.
    const float y0 = EDITOR_GRAPH_BOX.minY - 20;
    const auto& buttons = editor.GetDimensionButtons();
    ASSERT_EQ(buttons.size(), 3u);
    const char labels[] = {'X', 'Y', 'Z'};
    for (int index = 0; index < 3; ++index) {
        // Each button is 16 square with 4 between, so button i starts 20 i right of the graph's
        // edge: X at 32, Y at 52 and Z at 72, each with its centre 8 in.
        const float left = x0 + 20.0f * index;
        EXPECT_EQ(buttons[index].dimension, index);
        EXPECT_EQ(buttons[index].bounds, AABB2(left, y0, left + 16, y0 + 16)) << index;
        EXPECT_EQ(buttons[index].centre, Vector2(left + 8, y0 + 8)) << index;
        EXPECT_EQ(buttons[index].label, labels[index]);
        EXPECT_EQ(ColorText(buttons[index].color), ColorText(editor.GetDimensionColor(index))) << index;
    }
    // Both the source button and the edit button sit on the same row as the dimension buttons. The
    // source button spans 100 to 236 past the graph's left edge, and the edit button spans 256 to
    // 306.
    EXPECT_EQ(editor.GetSourceButtonBounds(), AABB2(x0 + 100, y0, x0 + 236, y0 + 16));
    EXPECT_EQ(editor.GetEditButtonBounds(), AABB2(x0 + 256, y0, x0 + 306, y0 + 16));
}

TEST_F(AnimatableEditors, DimensionColoursAreFullForTheCurrentDimensionAndFaintForTheOthers)
{
    struct Case
    {
        int dimension;
        Rgba marker;
        Rgba curve;
    };
    // The current dimension, 0 on a new editor, gets alpha 255 and the others get alpha 100.
    // Indices 4 and -1 both get the same cyan pair.
    const Case cases[] = {
        {0, {255, 0, 0, 255}, {200, 0, 0, 255}},     {1, {0, 220, 0, 100}, {0, 180, 0, 100}},
        {2, {0, 0, 255, 100}, {0, 200, 255, 100}},   {3, {255, 255, 0, 100}, {200, 200, 0, 100}},
        {4, {0, 255, 255, 100}, {0, 200, 200, 100}}, {-1, {0, 255, 255, 100}, {0, 200, 200, 100}},
    };
    Vector2AnimatableEditorWidget& editor = MakeEditor();
    for (const Case& c : cases) {
        EXPECT_EQ(ColorText(editor.GetDimensionColor(c.dimension)), ColorText(c.marker)) << c.dimension;
        EXPECT_EQ(ColorText(editor.GetDimensionCurveColor(c.dimension)), ColorText(c.curve)) << c.dimension;
    }
}

TEST_F(AnimatableEditors, TheChangedEventFiresTheNamesItsPropertyHolds)
{
    Vector2AnimatableEditorWidget& editor = MakeEditor();
    EventRecorder recorder;
    recorder.Listen("KeysChangedOne");
    recorder.Listen("KeysChangedTwo");
    // With the property empty, no event fires.
    editor.FireChangedEvent();
    EXPECT_TRUE(recorder.firings.empty());
    // The property holds a semicolon-separated list, and each name fires once in the order
    // written.
    SetOne<std::string>(editor, "KeyFrameEditorChangedEvent", "KeysChangedOne;KeysChangedTwo");
    editor.FireChangedEvent();
    EXPECT_EQ(recorder.GetNames(), (std::vector<std::string>{"KeysChangedOne", "KeysChangedTwo"}));
}

namespace {

// Drives an editor as the UI's routing does: the pointer moves (recorded where the module records it),
// and input events arrive with the pointer where it is.
class AnimatableEditorInput : public AnimatableEditors
{
public:
    // The centre of key frame k's marker in the current dimension, after the marks are rebuilt.
    static Vector2 MarkCentre(Vector2AnimatableEditorWidget& editor, int frame)
    {
        // Rebuilding first makes the centre match the current values and bounds, since a drag or
        // an earlier change leaves the marks stale.
        editor.RebuildKeyFrameMarks();
        // The lookup is indexed by the current dimension, so after a dimension key the centre
        // returned is that dimension's.
        return editor.GetKeyFrameMarks()[editor.GetCurrentDimension()][frame].centre;
    }
};

// A point at the fractions of the graph's width and height (from the top).
Vector2 GraphPoint(float xFraction, float yFraction)
{
    // GraphPoint(0.3, 0.25) is (32 + 0.3 × 258, 24 + 0.25 × 156), which is (109.4, 63).
    return Vector2(EDITOR_GRAPH_BOX.minX + xFraction * EDITOR_GRAPH_BOX.GetSize().x,
                   EDITOR_GRAPH_BOX.minY + yFraction * EDITOR_GRAPH_BOX.GetSize().y);
}

} // namespace

TEST_F(AnimatableEditorInput, AClickOnTheEmptyGraphAddsAKeyFrameAtThePointersShareOfWidthAndHeight)
{
    // It starts from one key frame, so the key frame the click adds is index 1.
    Vector2AnimatableEditorWidget& editor = MakeBoundEditor<FloatInterval>({{0.0, {0, 0}}});
    EventRecorder recorder;
    recorder.Listen("KeysChanged");
    SetOne<std::string>(editor, "KeyFrameEditorChangedEvent", "KeysChanged");

    EXPECT_TRUE(PointTo(editor, GraphPoint(0.3f, 0.25f)));
    EXPECT_EQ(editor.GetHoveredKeyFrame(), -1);
    bool taken = false;
    // The press alone only enters GRAPH_PRESSED; the key frame is added on the release over the
    // graph.
    EXPECT_TRUE(Send(editor, INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, &taken));
    EXPECT_TRUE(taken);
    EXPECT_EQ(editor.GetInteractionMode(), EDITOR_MODE_GRAPH_PRESSED);
    EXPECT_TRUE(Send(editor, INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON, &taken));
    EXPECT_TRUE(taken);
    EXPECT_EQ(editor.GetInteractionMode(), EDITOR_MODE_IDLE);

    Animatable<FloatInterval>& animatable = LastAnimatable<FloatInterval>();
    ASSERT_EQ(animatable.GetKeyFrameCount(), 2);
    // 0.3 of the width is time 0.3 on the [0, 1] timeline. 0.25 down from the top is the value 1 -
    // 0.25 = 0.75, which a FloatInterval takes as both ends.
    EXPECT_NEAR(animatable.GetTimeAtIndex(1), 0.3, 1e-6);
    EXPECT_FLOAT_EQ(animatable.GetKeyFrameValues()[1].min, 0.75f);
    EXPECT_FLOAT_EQ(animatable.GetKeyFrameValues()[1].max, 0.75f);
    // Adding a key frame fires the changed event once, and the marks list the new key frame
    // without an explicit rebuild.
    EXPECT_EQ(recorder.GetNames(), (std::vector<std::string>{"KeysChanged"}));
    EXPECT_EQ(editor.GetKeyFrameMarks()[0].size(), 2u);
}

TEST_F(AnimatableEditorInput, AKeyFrameOfEachTypeTakesTheValueInEveryComponent)
{
    Vector2AnimatableEditorWidget& points = MakeBoundEditor<IntVector3>({{0.0, {0, 0, 0}}});
    // With the range [0, 10], 0.25 from the top is 7.5, which is truncated to 7 in every component
    // of the IntVector3.
    SetOne<float>(points, "KeyFrameEditorRangeFloatMax", 10.0f);
    Click(points, GraphPoint(0.5f, 0.25f));
    ASSERT_EQ(LastAnimatable<IntVector3>().GetKeyFrameCount(), 2);
    EXPECT_EQ(LastAnimatable<IntVector3>().GetKeyFrameValues()[1], IntVector3(7, 7, 7));

    Vector2AnimatableEditorWidget& boxes = MakeBoundEditor<Vector2Interval>({{0.0, {{0, 0}, {0, 0}}}});
    // Half-way up is 0.5, stored in both components of both min and max.
    Click(boxes, GraphPoint(0.5f, 0.5f));
    ASSERT_EQ(LastAnimatable<Vector2Interval>().GetKeyFrameCount(), 2);
    const Vector2Interval box = LastAnimatable<Vector2Interval>().GetKeyFrameValues()[1];
    EXPECT_EQ(box.min, Vector2(0.5f, 0.5f));
    EXPECT_EQ(box.max, Vector2(0.5f, 0.5f));
}

// A release off the graph ends the press: a later release over the graph, with no press before it, used to
// add a key frame.
TEST_F(AnimatableEditorInput, ReleasingOutsideTheGraphEndsThePressAndAddsNothing)
{
    Vector2AnimatableEditorWidget& editor = MakeBoundEditor<float>({{0.0, 0.0f}});
    PointTo(editor, GraphPoint(0.5f, 0.5f));
    Send(editor, INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON);
    // The release point (10, 100) lies in the value strip, left of the graph.
    PointTo(editor, Vector2(10, 100));
    // The release off the graph is not taken, yet it still returns the editor to idle.
    EXPECT_FALSE(Send(editor, INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON));
    EXPECT_EQ(editor.GetInteractionMode(), EDITOR_MODE_IDLE);
    EXPECT_EQ(editor.GetNumberOfKeyFrames(), 1);
    // A release over the graph with no press before it adds nothing; only the full click that
    // follows adds a key frame.
    PointTo(editor, GraphPoint(0.75f, 0.5f));
    Send(editor, INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON);
    EXPECT_EQ(editor.GetNumberOfKeyFrames(), 1);
    Click(editor, GraphPoint(0.75f, 0.5f));
    EXPECT_EQ(editor.GetNumberOfKeyFrames(), 2);
    EXPECT_NEAR(editor.GetAnimatable()->GetTimeAtIndex(1), 0.75, 1e-6);
}

// Leaving the editor takes its focus and the release out there never reaches it; coming back in used to drag
// the key frame on with no button held.
TEST_F(AnimatableEditorInput, ADragEndsWhenThePointerLeavesAndNothingMovesWhenItComesBack)
{
    Vector2AnimatableEditorWidget& editor = MakeBoundEditor<float>({{0.0, 0.0f}, {0.5, 0.5f}});
    // The expected 0.6 is 0.5 raised by the offset's 15.6 of 156, a tenth of the range. Leaving
    // and re-entering adds nothing to it.
    DragOutAndBack(editor, MarkCentre(editor, 1), Vector2(0, -15.6f));
    EXPECT_NEAR(editor.GetAnimatable()->GetTimeAtIndex(1), 0.5, 1e-6);
    EXPECT_NEAR(LastAnimatable<float>().GetKeyFrameValues()[1], 0.6f, 1e-5f);
    EXPECT_EQ(editor.GetInteractionMode(), EDITOR_MODE_IDLE);
}

TEST_F(AnimatableEditorInput, AnEditorWithoutAnAnimatableAddsNothingAndSaysWhy)
{
    Vector2AnimatableEditorWidget& editor = MakeEditor();
    // A click with nothing bound adds nothing and prints this red line once.
    Click(editor, GraphPoint(0.5f, 0.5f));
    EXPECT_EQ(CountRedLines("ERROR: Unable to add key-frame because there isn't a valid animation registered with "
                            "the widget.  The path could be wrong, or wrong data-type.\n"),
              1);
}

TEST_F(AnimatableEditorInput, HoveringHighlightsTheFirstKeyFrameUnderThePointerInTheCurrentDimension)
{
    Vector2AnimatableEditorWidget& editor = MakeBoundEditor<Vector2>({{0.0, {0, 1}}, {0.5, {0.5f, 0.5f}}});
    // Frame 0 at time 0 is (0, 1), and frame 1 at time 0.5 is (0.5, 0.5).
    const Vector2 second = MarkCentre(editor, 1);
    // 3 right and 3 up stays inside the hit box, which reaches 4 from a point's centre, so key
    // frame 1 is hovered and highlighted.
    PointTo(editor, second + Vector2(3, -3));
    EXPECT_EQ(editor.GetHoveredKeyFrame(), 1);
    EXPECT_TRUE(editor.GetKeyFrameMarks()[0][1].highlighted);
    // 10 right is outside the hit box, so both the hover and the highlight are cleared.
    PointTo(editor, second + Vector2(10, 0));
    EXPECT_EQ(editor.GetHoveredKeyFrame(), -1);
    EXPECT_FALSE(editor.GetKeyFrameMarks()[0][1].highlighted);

    // Key frame 0 lies at the bottom in x and at the top in y.
    PointTo(editor, GraphPoint(0, 1));
    EXPECT_EQ(editor.GetHoveredKeyFrame(), 0);
    Send(editor, INPUT_EVENT_KEYDOWN, 'Y');
    EXPECT_EQ(editor.GetCurrentDimension(), 1);
    PointTo(editor, GraphPoint(0, 0));
    EXPECT_EQ(editor.GetHoveredKeyFrame(), 0);
}

TEST_F(AnimatableEditorInput, DraggingMovesTheKeyFrameLaterToTheRightAndHigherUpward)
{
    // Key frames at 0, 0.3 and 1 give the middle one room on both sides.
    Vector2AnimatableEditorWidget& editor = MakeBoundEditor<float>({{0.0, 0.0f}, {0.3, 0.5f}, {1.0, 0.0f}});
    bool taken = false;
    // A press on a mark enters KEY_FRAME_PRESSED instead of GRAPH_PRESSED.
    PointTo(editor, MarkCentre(editor, 1));
    EXPECT_TRUE(Send(editor, INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, &taken));
    EXPECT_TRUE(taken);
    EXPECT_EQ(editor.GetInteractionMode(), EDITOR_MODE_KEY_FRAME_PRESSED);
    // 25.8 is 0.1 of the 258-wide timeline and -15.6 is 0.1 of the 156-high range upward, so the
    // time goes from 0.3 to 0.4 and the value from 0.5 to 0.6. The move applies at once and
    // switches the mode to KEY_FRAME_DRAGGED.
    PointTo(editor, MarkCentre(editor, 1) + Vector2(25.8f, -15.6f));
    EXPECT_EQ(editor.GetInteractionMode(), EDITOR_MODE_KEY_FRAME_DRAGGED);
    EXPECT_NEAR(editor.GetAnimatable()->GetTimeAtIndex(1), 0.4, 1e-6);
    EXPECT_FLOAT_EQ(LastAnimatable<float>().GetKeyFrameValues()[1], 0.6f);
    EXPECT_TRUE(Send(editor, INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON));
    EXPECT_EQ(editor.GetInteractionMode(), EDITOR_MODE_IDLE);
}

TEST_F(AnimatableEditorInput, DragsKeepTheFirstKeyFrameInTimeNeighboursInOrderAndValuesInTheRange)
{
    struct Case
    {
        const char* what;
        int frame;
        Vector2 offset;
        double expectedTime;
        float expectedValue;
    };
    // Key frames at 0, 0.5 and 1 valued 0.5; timeline and range [0, 1] over 258 by 156; the pointer stays
    // on the editor.
    const Case cases[] = {
        {"the first key frame keeps its time", 0, {129, -15.6f}, 0.0, 0.6f},
        {"a neighbour bounds the time", 1, {135, 0}, 1.0, 0.5f},
        {"the range's top bounds the value", 1, {0, -95}, 0.5, 1.0f},
        {"the range's bottom bounds the value", 1, {0, 95}, 0.5, 0.0f},
    };
    // Key frame 0 moved half the width keeps time 0 but still takes the +0.1 value. Key frame 1
    // moved 135 right would reach about 1.02, so it stops at its neighbour's 1.0. Moved 95 up or
    // down it would pass 1 or 0, so it stops at the range's end.
    for (const Case& c : cases) {
        // A fresh editor per case means each drag starts from 0, 0.5 and 1.
        Vector2AnimatableEditorWidget& editor = MakeBoundEditor<float>({{0.0, 0.5f}, {0.5, 0.5f}, {1.0, 0.5f}});
        Drag(editor, MarkCentre(editor, c.frame), c.offset);
        EXPECT_NEAR(editor.GetAnimatable()->GetTimeAtIndex(c.frame), c.expectedTime, 1e-6) << c.what;
        EXPECT_FLOAT_EQ(LastAnimatable<float>().GetKeyFrameValues()[c.frame], c.expectedValue) << c.what;
    }
}

// The time axis runs to the duration when that is longer than the timeline: a key frame out there keeps
// its time when dragged straight up.
TEST_F(AnimatableEditorInput, AKeyFrameBeyondTheTimelineKeepsItsTimeWhenDraggedStraightUp)
{
    // The duration of 2 exceeds the timeline's 1, so the axis runs to 2 and key frame 1 sits at
    // the right edge. A straight-up drag leaves its time at exactly 2.0 while the value rises by
    // 0.1 to 0.6.
    Vector2AnimatableEditorWidget& editor = MakeBoundEditor<float>({{0.0, 0.0f}, {2.0, 0.5f}});
    Drag(editor, MarkCentre(editor, 1), Vector2(0, -15.6f));
    EXPECT_EQ(editor.GetAnimatable()->GetTimeAtIndex(1), 2.0);
    EXPECT_FLOAT_EQ(LastAnimatable<float>().GetKeyFrameValues()[1], 0.6f);
}

TEST_F(AnimatableEditorInput, TheWheelWidensAndNarrowsTheHoveredRangeUntilItsEndsMeet)
{
    Vector2AnimatableEditorWidget& editor = MakeBoundEditor<FloatInterval>({{0.0, {0.4f, 0.6f}}});
    // The mark's centre is the middle of the line from 0.4 to 0.6, so pointing there hovers key
    // frame 0.
    PointTo(editor, MarkCentre(editor, 0));
    ASSERT_EQ(editor.GetHoveredKeyFrame(), 0);
    bool taken = false;
    // Each notch up widens both ends by 0.01, so (0.4, 0.6) becomes (0.39, 0.61).
    EXPECT_TRUE(Send(editor, INPUT_EVENT_MOUSEWHEELUP, 0, &taken));
    EXPECT_TRUE(taken);
    FloatInterval range = LastAnimatable<FloatInterval>().GetKeyFrameValues()[0];
    EXPECT_FLOAT_EQ(range.min, 0.39f);
    EXPECT_FLOAT_EQ(range.max, 0.61f);

    // From (0.45, 0.55), each notch down narrows both ends by 0.01. The ends meet at 0.5 after
    // five notches, and the remaining five leave them there.
    LastAnimatable<FloatInterval>().SetValueAtIndex(0, FloatInterval(0.45f, 0.55f));
    for (int notch = 0; notch < 10; ++notch) {
        // Re-pointing at the rebuilt centre keeps the key frame hovered for every notch.
        PointTo(editor, MarkCentre(editor, 0));
        Send(editor, INPUT_EVENT_MOUSEWHEELDOWN, 0);
    }
    range = LastAnimatable<FloatInterval>().GetKeyFrameValues()[0];
    EXPECT_FLOAT_EQ(range.min, 0.5f);
    EXPECT_FLOAT_EQ(range.max, 0.5f);

    // A single value keeps only the low end: up lowers it, down leaves it.
    Vector2AnimatableEditorWidget& single = MakeBoundEditor<float>({{0.0, 0.5f}});
    PointTo(single, MarkCentre(single, 0));
    Send(single, INPUT_EVENT_MOUSEWHEELUP, 0);
    EXPECT_FLOAT_EQ(LastAnimatable<float>().GetKeyFrameValues()[0], 0.49f);
    PointTo(single, MarkCentre(single, 0));
    Send(single, INPUT_EVENT_MOUSEWHEELDOWN, 0);
    EXPECT_FLOAT_EQ(LastAnimatable<float>().GetKeyFrameValues()[0], 0.49f);
}

TEST_F(AnimatableEditorInput, TheFullStopBackspaceAndTheRightButtonDeleteButTheDeleteKeyDoesNot)
{
    struct Case
    {
        int kind;
        int key;
        bool deletes;
    };
    // The character events 46 and 8 and the release of key 2 delete the hovered key frame; presses
    // of 46 and of 2 do not.
    const Case cases[] = {
        {INPUT_EVENT_CHAR, 46, true},     {INPUT_EVENT_CHAR, 8, true},     {INPUT_EVENT_KEYUP, 2, true},
        {INPUT_EVENT_KEYDOWN, 46, false}, {INPUT_EVENT_KEYDOWN, 2, false},
    };
    for (const Case& c : cases) {
        // Each case starts from two key frames with the second hovered, so a deletion shows as one
        // frame left and no hover.
        Vector2AnimatableEditorWidget& editor = MakeBoundEditor<float>({{0.0, 0.0f}, {0.5, 0.5f}});
        PointTo(editor, MarkCentre(editor, 1));
        ASSERT_EQ(editor.GetHoveredKeyFrame(), 1);
        Send(editor, c.kind, c.key);
        EXPECT_EQ(editor.GetNumberOfKeyFrames(), c.deletes ? 1 : 2) << c.kind << " " << c.key;
        EXPECT_EQ(editor.GetHoveredKeyFrame(), c.deletes ? -1 : 1) << c.kind << " " << c.key;
    }
}

TEST_F(AnimatableEditorInput, DimensionKeysSelectOnlyDimensionsTheAnimatableHasAndGoOn)
{
    Vector2AnimatableEditorWidget& vectors = MakeBoundEditor<Vector2>({{0.0, {0, 0}}});
    PointTo(vectors, GraphPoint(0.5f, 0.5f));
    // The 'Y' key is not reported as taken, yet it selects dimension 1; 'X' then returns to
    // dimension 0.
    EXPECT_FALSE(Send(vectors, INPUT_EVENT_KEYDOWN, 'Y'));
    EXPECT_EQ(vectors.GetCurrentDimension(), 1);
    EXPECT_FALSE(Send(vectors, INPUT_EVENT_KEYDOWN, 'X'));
    EXPECT_EQ(vectors.GetCurrentDimension(), 0);

    Vector2AnimatableEditorWidget& floats = MakeBoundEditor<float>({{0.0, 0.5f}});
    PointTo(floats, GraphPoint(0.5f, 0.5f));
    // A float has only dimension 0, so 'Y' leaves it there and hovering keeps working in that
    // dimension.
    Send(floats, INPUT_EVENT_KEYDOWN, 'Y');
    EXPECT_EQ(floats.GetCurrentDimension(), 0);
    PointTo(floats, MarkCentre(floats, 0));
    EXPECT_EQ(floats.GetHoveredKeyFrame(), 0);

    // Any event over a dimension button selects it.
    Vector2AnimatableEditorWidget& points = MakeBoundEditor<IntVector3>({{0.0, {0, 0, 0}}});
    PointTo(points, points.GetDimensionButtons()[2].centre);
    // Even a character 'q' over button 2 is taken and selects the third dimension.
    EXPECT_TRUE(Send(points, INPUT_EVENT_CHAR, 'q'));
    EXPECT_EQ(points.GetCurrentDimension(), 2);
}

TEST_F(AnimatableEditorInput, TheSourceRequestFiresWithTheAnimatableFromTheKeyOrTheButton)
{
    Vector2AnimatableEditorWidget& editor = MakeBoundEditor<float>({{0.0, 0.5f}});
    PointTo(editor, GraphPoint(0.5f, 0.5f));
    // With no KeyFrameEditorEditSourceEvent set, 'S' is not taken.
    EXPECT_FALSE(Send(editor, INPUT_EVENT_KEYDOWN, 'S'));
    PointTo(editor, editor.GetSourceButtonBounds().GetCenter());
    // A press on the source button is taken even with no event name set.
    EXPECT_TRUE(Send(editor, INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON));

    EventRecorder recorder;
    recorder.Listen("KeysEditSource");
    SetOne<std::string>(editor, "KeyFrameEditorEditSourceEvent", "KeysEditSource");
    PointTo(editor, GraphPoint(0.5f, 0.5f));
    // Once the property names an event, 'S' over the graph is taken and fires that event once,
    // carrying the bound animatable under "Animatable".
    EXPECT_TRUE(Send(editor, INPUT_EVENT_KEYDOWN, 'S'));
    ASSERT_EQ(recorder.firings.size(), 1u);
    AnimatableBase* sent = nullptr;
    EXPECT_EQ(recorder.firings[0].second.Get<AnimatableBase*>("Animatable", sent), PROPERTY_FETCH_OK);
    EXPECT_EQ(sent, editor.GetAnimatable());
}

// Without an "AnimatableEditPanel" the editor stays idle and its graph goes on working.
TEST_F(AnimatableEditorInput, WithoutAPanelDefinitionTheEditorStaysIdle)
{
    Vector2AnimatableEditorWidget& editor = MakeBoundEditor<float>({{0.0, 0.5f}});
    PointTo(editor, GraphPoint(0.5f, 0.5f));
    // With no AnimatableEditPanel definition registered, 'M' is not taken and OpenEditPanel
    // returns false.
    EXPECT_FALSE(Send(editor, INPUT_EVENT_KEYDOWN, 'M'));
    EXPECT_FALSE(editor.OpenEditPanel());
    EXPECT_EQ(editor.GetInteractionMode(), EDITOR_MODE_IDLE);
    Click(editor, GraphPoint(0.5f, 0.5f));
    EXPECT_EQ(editor.GetNumberOfKeyFrames(), 2);
}

// Marks of the earlier animatable, or of one another editor changed, never reach past the key frames.
TEST_F(AnimatableEditorInput, AHoveredKeyFrameTheAnimatableNoLongerHasIsDropped)
{
    Vector2AnimatableEditorWidget& editor = MakeBoundEditor<float>({{0.0, 0.0f}, {0.5, 0.5f}, {1.0, 1.0f}});
    PointTo(editor, MarkCentre(editor, 2));
    ASSERT_EQ(editor.GetHoveredKeyFrame(), 2);
    // Removing key frame 2 straight on the animatable leaves the editor's hover pointing past the
    // last key frame.
    LastAnimatable<float>().RemoveKeyFrame(2);
    // The wheel over that stale index is not taken. The hover is dropped and the marks are rebuilt
    // for the two remaining key frames.
    EXPECT_FALSE(Send(editor, INPUT_EVENT_MOUSEWHEELUP, 0));
    EXPECT_EQ(editor.GetHoveredKeyFrame(), -1);
    EXPECT_EQ(editor.GetKeyFrameMarks()[0].size(), 2u);

    PointTo(editor, MarkCentre(editor, 1));
    ASSERT_EQ(editor.GetHoveredKeyFrame(), 1);
    auto shorter = MakeEditedAnimatable<float>({{0.0, 0.0f}});
    // Binding a one-frame animatable drops the hover on key frame 1 at once.
    Bind(editor, *shorter);
    EXPECT_EQ(editor.GetHoveredKeyFrame(), -1);
    // The next pointer move rebuilds the marks for the single key frame.
    PointTo(editor, GraphPoint(0.5f, 0.5f));
    EXPECT_EQ(editor.GetKeyFrameMarks()[0].size(), 1u);
    // Unbinds before the local animatable is destroyed.
    SetOne<DataSource*>(editor, "DataSource", nullptr);
}

TEST_F(AnimatableEditorInput, AGraphWithoutAreaTakesNoClick)
{
    Vector2AnimatableEditorWidget& editor = MakeBoundEditor<float>({{0.0, 0.5f}});
    // A width of 42 leaves 42 - 32 - 10 = 0 for the graph.
    SetOne<Vector2>(editor, "Size", Vector2(42, 200));
    editor.Update();
    editor.Update();
    const AABB2 graph = editor.GetGraphGroup().GetAnimatedBounds();
    ASSERT_LE(graph.GetSize().x, 0.0f);
    // The point is the graph's own corner, yet a graph without width takes no key frame.
    EXPECT_FALSE(editor.AddKeyFrameAtPointer(graph.GetMin()));
    EXPECT_EQ(editor.GetNumberOfKeyFrames(), 1);
}

namespace {

// The three definitions the edit panel is made of: a panel holding the key-frame list, a group per key
// frame and an edit line per dimension whose text is the value and which fires the value event.
const char* const EDIT_PANEL_FIXTURE = "<Widget WidgetName='EditPanel' widgetType='Group'>"
                                       "<Widget WidgetName='KeyFrameList[NAME]' widgetType='Group'/>"
                                       "</Widget>";
const char* const DATA_PANEL_FIXTURE = "<Widget WidgetName='Frame[FRAME_INDEX]' widgetType='Group'/>";
// One line per dimension. Its label shows the value text, such as "0.1~0.2" for an interval with
// different ends or "0.5" when they meet, and activating it fires the editor's value event.
const char* const DIMENSION_LINE_FIXTURE = "<Widget WidgetName='Value[FRAME_INDEX]_[DIMENSION_INDEX]' "
                                           "widgetType='EditLine'>"
                                           "<Label value='[VALUE]'/>"
                                           "<OnActivationEventName value='[VALUE_CHANGED_EVENT]'/>"
                                           "</Widget>";

class AnimatableEditPanels : public UIModuleTest
{
protected:
    // The definitions under the names the editor asks for; the widgets they make are named by WidgetName.
    AnimatableEditPanels()
    {
        auto layout = std::make_unique<VornUIBasicLayout>();
        const std::pair<const char*, const char*> definitions[] = {
            {"AnimatableEditPanel", EDIT_PANEL_FIXTURE},
            {"KeyFrameDataPanel", DATA_PANEL_FIXTURE},
            {"KeyFrameDimensionEditLine", DIMENSION_LINE_FIXTURE},
        };
        for (const auto& [name, element] : definitions) {
            layout->RegisterWidgetDefinition(std::make_shared<VornUIBasicWidgetDefinition>(name, ParseXML(element)));
        }
        // The layout is pushed onto the active layouts so that Create and the panel opening find
        // these definitions by name.
        GetActiveLayouts().push_back(std::move(layout));
    }

    Vector2AnimatableEditorWidget& MakeFactoryEditor(AnimatableBase& animatable)
    {
        // The editor is made through Create by type, and its handle goes into every per-editor
        // event name.
        auto* editor = Find<Vector2AnimatableEditorWidget>(Create(UI_WIDGET_TYPE_ANIMATABLE_EDITOR, "Keys"));
        SetOne<DataSource*>(*editor, "DataSource", new AnimatableDataSource(&animatable));
        return *editor;
    }

    std::string EventName(const char* format, const BaseWidget& editor) const
    {
        // Events are per editor: the format's %d takes the editor's handle, as in KeyFrameList%d
        // or AnimatableEditorWidgetDataChanged%d.
        return Stringf(format, editor.GetHandle());
    }

    // The rows of the key-frame list: each data panel's name with its lines' frame indices and texts.
    std::vector<std::string> ListRows(const BaseWidget& editor)
    {
        std::vector<std::string> rows;
        // The list is found as KeyFrameList followed by the handle, the name [NAME] in the panel
        // definition takes; no such list gives no rows.
        auto* list =
            dynamic_cast<ContainerWidget*>(VornUIBasic::FindWidgetByNameOrHandle(EventName("KeyFrameList%d", editor)));
        if (!list) {
            return rows;
        }
        for (BaseWidget* panel : list->GetExternalChildren()) {
            std::string row = panel->GetName() + ":";
            for (BaseWidget* line : dynamic_cast<ContainerWidget&>(*panel).GetExternalChildren()) {
                const auto& field = dynamic_cast<EditLineWidget&>(*line);
                std::string frame;
                // The frame index is read from the line's expression context, not from its name.
                field.GetExpressionContext().GetVariableValue("FRAME_INDEX", frame);
                // Each line adds " index=label", so an interval key frame gives "0=0.1~0.2".
                row += " " + frame + "=" + Resolve<std::string>(*field.GetLabel(), "Label");
            }
            rows.push_back(row);
        }
        return rows;
    }

    // What an edit line of the list sends: its text and its expression.
    static NamedProperties LineArguments(const std::string& text, int frame, int dimension)
    {
        VornExpression expression;
        // The events take the key frame and dimension from this expression and the text from
        // OnActivationEventNameProperty, so frame 1, dimension 0 formats as "1|0".
        expression.ParseFormatString("[FRAME_INDEX]|[DIMENSION_INDEX]");
        expression.SetVariableValue("FRAME_INDEX", std::to_string(frame), false, VornExpression());
        expression.SetVariableValue("DIMENSION_INDEX", std::to_string(dimension), false, VornExpression());
        NamedProperties args;
        args.Set<std::string>("OnActivationEventNameProperty", text);
        args.Set<VornExpression>("ExpressionArgument", expression);
        return args;
    }

    // Key frame 0 has distinct ends (0.1, 0.2) and key frame 1 has equal ends at 0.5, so the list
    // shows both text forms.
    std::unique_ptr<Animatable<FloatInterval>> m_intervals =
        MakeEditedAnimatable<FloatInterval>({{0.0, {0.1f, 0.2f}}, {0.5, {0.5f, 0.5f}}});
};

} // namespace

TEST_F(AnimatableEditPanels, OpensOnePanelWithAListRowPerKeyFrameAndRefusesASecond)
{
    Vector2AnimatableEditorWidget& editor = MakeFactoryEditor(*m_intervals);
    EventRecorder recorder;
    recorder.Listen(EventName("AnimatableEditorWidgetDestroyList%d", editor));

    // Opening the panel enters EDIT_PANEL mode and makes the panel a child of the editor.
    EXPECT_TRUE(editor.OpenEditPanel());
    EXPECT_EQ(editor.GetInteractionMode(), EDITOR_MODE_EDIT_PANEL);
    ASSERT_NE(Find(editor.GetEditPanelHandle()), nullptr);
    EXPECT_EQ(Find(editor.GetEditPanelHandle())->GetParent(), &editor);
    // There is one row per key frame and one line per row, since a FloatInterval has a single
    // dimension.
    EXPECT_EQ(ListRows(editor), (std::vector<std::string>{"KeyFrameDataPanel: 0=0.1~0.2", "KeyFrameDataPanel: 1=0.5"}));
    // Building the list fires the destroy-list event once.
    EXPECT_EQ(recorder.firings.size(), 1u);

    // A second open while the panel is up is refused, fires nothing and prints no error.
    EXPECT_FALSE(editor.OpenEditPanel());
    EXPECT_EQ(recorder.firings.size(), 1u);
    EXPECT_FALSE(m_console.Contains("ERROR")) << m_console.GetAllText();
}

TEST_F(AnimatableEditPanels, AValueEnteredInAListLineIsSnappedStoredAndTheListRebuilt)
{
    Vector2AnimatableEditorWidget& editor = MakeFactoryEditor(*m_intervals);
    ASSERT_TRUE(editor.OpenEditPanel());
    EventRecorder recorder;
    recorder.Listen(EventName("AnimatableEditorWidgetDestroyList%d", editor));
    recorder.Listen("KeysChanged");
    SetOne<std::string>(editor, "KeyFrameEditorChangedEvent", "KeysChanged");
    SetOne<float>(editor, "KeyFrameEditorSnapMin", 0.1f);

    // For frame 1, dimension 0, the low end 0.2 is already a multiple of the 0.1 snap, and the
    // high end 0.44 snaps to 0.4.
    NamedProperties args = LineArguments("0.2~0.44", 1, 0);
    VornEventSystem::GetInstance().FireEvent(EventName("AnimatableEditorWidgetDataChanged%d", editor), args);
    EXPECT_FLOAT_EQ(m_intervals->GetKeyFrameValues()[1].min, 0.2f);
    EXPECT_FLOAT_EQ(m_intervals->GetKeyFrameValues()[1].max, 0.4f);
    // The edited key frame becomes the hovered one.
    EXPECT_EQ(editor.GetHoveredKeyFrame(), 1);
    // The list rebuild fires the destroy-list event, then the changed event fires, giving two
    // names in that order.
    EXPECT_EQ(recorder.GetNames().size(), 2u);
    EXPECT_EQ(recorder.GetNames().back(), "KeysChanged");

    // The same value again changes nothing and rebuilds nothing (the rebuild set the snap from the range).
    SetOne<float>(editor, "KeyFrameEditorSnapMin", 0.1f);
    VornEventSystem::GetInstance().FireEvent(EventName("AnimatableEditorWidgetDataChanged%d", editor), args);
    EXPECT_EQ(recorder.GetNames().size(), 2u);
}

// A line naming a key frame or dimension the animatable lacks, a text too long to read, or one whose ends are
// not finite numbers, changes nothing.
TEST_F(AnimatableEditPanels, ALineOfAKeyFrameThatIsGoneOrAnOverlongTextIsIgnored)
{
    Vector2AnimatableEditorWidget& editor = MakeFactoryEditor(*m_intervals);
    ASSERT_TRUE(editor.OpenEditPanel());
    const std::string dataChanged = EventName("AnimatableEditorWidgetDataChanged%d", editor);
    struct Case
    {
        std::string text;
        int frame;
        int dimension;
    };
    // Frames 2 and -1 lie outside the two key frames, and dimension 1 outside the FloatInterval's
    // one. 31 characters is one past the limit. "nan", an infinite end and 1e39, past the float
    // range, are not finite.
    const Case cases[] = {{"0.3", 2, 0}, {"0.3", -1, 0},    {"0.3", 0, 1}, {std::string(31, '1'), 0, 0},
                          {"nan", 0, 0}, {"0.1~inf", 0, 0}, {"1e39", 0, 0}};
    for (const Case& c : cases) {
        NamedProperties args = LineArguments(c.text, c.frame, c.dimension);
        VornEventSystem::GetInstance().FireEvent(dataChanged, args);
        // Key frame 0 keeps its 0.1 low end, and neither the hover nor the current dimension
        // moves.
        EXPECT_EQ(m_intervals->GetKeyFrameValues()[0].min, 0.1f) << c.text << " " << c.frame << " " << c.dimension;
        EXPECT_EQ(editor.GetHoveredKeyFrame(), -1) << c.frame;
        EXPECT_EQ(editor.GetCurrentDimension(), 0) << c.dimension;
    }
    // Only the overlong text is expected to print this line, which quotes all 31 characters.
    EXPECT_TRUE(m_console.Contains("ERROR: AnimatableEditorWidget ignored the key-frame value \"" +
                                   std::string(31, '1') + "\": a value holds at most 30 characters.\n"));
    // An event without the text property changes nothing either.
    NamedProperties withoutText;
    VornEventSystem::GetInstance().FireEvent(dataChanged, withoutText);
    EXPECT_EQ(m_intervals->GetKeyFrameValues()[0].min, 0.1f);
}

TEST_F(AnimatableEditPanels, RemovingAKeyFrameFromTheListRebuildsItAndClosingEndsThePanel)
{
    Vector2AnimatableEditorWidget& editor = MakeFactoryEditor(*m_intervals);
    ASSERT_TRUE(editor.OpenEditPanel());
    // Removal takes the key frame from the expression's frame index, so the text may be empty.
    NamedProperties args = LineArguments("", 1, 0);
    VornEventSystem::GetInstance().FireEvent(EventName("AnimatableEditorWidgetFrameRemoved%d", editor), args);
    EXPECT_EQ(m_intervals->GetKeyFrameCount(), 1);
    EXPECT_EQ(editor.GetHoveredKeyFrame(), -1);
    args = LineArguments("", 1, 0);
    // A second removal of frame 1, which no longer exists, leaves the one remaining key frame.
    VornEventSystem::GetInstance().FireEvent(EventName("AnimatableEditorWidgetFrameRemoved%d", editor), args);
    EXPECT_EQ(m_intervals->GetKeyFrameCount(), 1);

    // The handle is kept here because closing resets the editor's copy to -1.
    const int panel = editor.GetEditPanelHandle();
    NamedProperties none;
    // Closing returns the editor to idle and forgets the panel's handle at once.
    VornEventSystem::GetInstance().FireEvent(EventName("AnimatableEditorWidgetEditPanelClosed%d", editor), none);
    EXPECT_EQ(editor.GetInteractionMode(), EDITOR_MODE_IDLE);
    EXPECT_EQ(editor.GetEditPanelHandle(), -1);
    // The panel widget is checked for removal after the next frame begins.
    m_ui.BeginFrame();
    EXPECT_EQ(Find(panel), nullptr);
}

TEST_F(AnimatableEditPanels, TheRangeAndSnapLinesSetTheEditorsProperties)
{
    Vector2AnimatableEditorWidget& editor = MakeFactoryEditor(*m_intervals);
    ASSERT_TRUE(editor.OpenEditPanel());
    editor.RebuildKeyFrameMarks();
    struct Case
    {
        const char* format;
        const char* property;
        const char* text;
        float expected;
        bool stales;
    };
    // "-2.5 units" yields -2.5, so a trailing word is ignored, and "none" yields 0 for the snap.
    // The range lines mark the marks stale; the snap line does not.
    const Case cases[] = {
        {"AnimatableEditorWidgetMinChanged%d", "KeyFrameEditorRangeFloatMin", "-2.5 units", -2.5f, true},
        {"AnimatableEditorWidgetMaxChanged%d", "KeyFrameEditorRangeFloatMax", "7", 7.0f, true},
        {"AnimatableEditorWidgetGridChanged%d", "KeyFrameEditorSnapMin", "none", 0.0f, false},
    };
    for (const Case& c : cases) {
        // Rebuilt before each case, so any staleness comes from that case's event alone.
        editor.RebuildKeyFrameMarks();
        NamedProperties args;
        args.Set<std::string>("OnActivationEventNameProperty", c.text);
        VornEventSystem::GetInstance().FireEvent(EventName(c.format, editor), args);
        EXPECT_EQ(Resolve<float>(editor, c.property), c.expected) << c.property;
        EXPECT_EQ(editor.AreMarksStale(), c.stales) << c.property;
    }
    // What is not a finite number leaves the property as it was.
    for (const Case& c : cases) {
        // NaN, 1e39 (past the float range) and -inf each leave the property unchanged and do not
        // mark the marks stale.
        for (const char* text : {"nan", "1e39", "-inf"}) {
            editor.RebuildKeyFrameMarks();
            const float before = Resolve<float>(editor, c.property);
            NamedProperties args;
            args.Set<std::string>("OnActivationEventNameProperty", text);
            VornEventSystem::GetInstance().FireEvent(EventName(c.format, editor), args);
            EXPECT_EQ(Resolve<float>(editor, c.property), before) << c.property << " " << text;
            EXPECT_FALSE(editor.AreMarksStale()) << c.property << " " << text;
        }
    }
    // An ignored value prints this line, quoting the text as entered.
    EXPECT_TRUE(m_console.Contains("ERROR: AnimatableEditorWidget ignored the value \"nan\": it is not a finite "
                                   "number.\n"));
}

namespace {

// Records what the editor draws through m_renderer and picks the scale labels out by where they
// sit.
class AnimatableEditorDrawing : public AnimatableEditors
{
public:
    bool Draw(Vector2AnimatableEditorWidget& editor)
    {
        // Earlier recordings are cleared, so each check sees only this draw.
        m_renderer.ClearCharts();
        m_renderer.pointTexts.clear();
        return editor.Draw();
    }

    // The scale's labels, top first: the texts drawn 4 left of the graph.
    std::vector<std::string> ScaleLabels() const
    {
        std::vector<std::string> labels;
        for (const auto& text : m_renderer.pointTexts) {
            // Labels are matched by exact x and alignment, so moving the label offset drops all of
            // them from the list.
            if (text.point.x == EDITOR_GRAPH_BOX.minX - 4 && text.horizontal == HALIGN_LEFT) {
                labels.push_back(text.text);
            }
        }
        return labels;
    }

    int CountCalls(const std::string& prefix) const
    {
        // rfind from 0 matches only at the start, so a call counts when it begins with the prefix.
        return static_cast<int>(std::count_if(m_renderer.calls.begin(), m_renderer.calls.end(),
                                              [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
    }

    EditorRecordingRenderer m_renderer;
};

// The colour the hovered key frame's time and value texts are drawn in.
const Rgba EDITOR_YELLOW{255, 255, 0, 255};

} // namespace

TEST_F(AnimatableEditorDrawing, TheScaleShowsTheRangeWithDecimalsByItsSpan)
{
    struct Case
    {
        float max;
        std::vector<std::string> labels;
    };
    // Each span gives nine labels an eighth of the range apart. A span of 1 shows three decimals,
    // 15 shows one and 50 none. At 15, 13.125 shows as 13.1 and 11.25 as 11.2; at 50, 43.75 shows
    // as 44 and 12.5 as 12.
    const Case cases[] = {
        {1.0f, {"1.000", "0.875", "0.750", "0.625", "0.500", "0.375", "0.250", "0.125", "0.000"}},
        {50.0f, {"50", "44", "38", "31", "25", "19", "12", "6", "0"}},
        {15.0f, {"15.0", "13.1", "11.2", "9.4", "7.5", "5.6", "3.8", "1.9", "0.0"}},
    };
    for (const Case& c : cases) {
        Vector2AnimatableEditorWidget& editor = MakeEditor();
        SetOne<float>(editor, "KeyFrameEditorRangeFloatMax", c.max);
        EXPECT_TRUE(Draw(editor));
        EXPECT_EQ(ScaleLabels(), c.labels) << c.max;
    }
    // A negative count of division lines counts as none: the labels of the two edges remain.
    Vector2AnimatableEditorWidget& editor = MakeEditor();
    // With both counts at -1, only the top and bottom labels remain.
    SetOne<int>(editor, "KeyFrameEditorNumberOfMinorRangeDivisionLines", -1);
    SetOne<int>(editor, "KeyFrameEditorNumberOfMajorRangeDivisionLines", -1);
    EXPECT_TRUE(Draw(editor));
    EXPECT_EQ(ScaleLabels(), (std::vector<std::string>{"1.000", "0.000"}));
}

TEST_F(AnimatableEditorDrawing, ASpreadDrawsABandAndSingleValuesALineWithATailUnlessTheTimelineEnds)
{
    // Two interval key frames: (0.2, 0.4) at time 0 and (0.6, 0.6) at time 1. Because the first
    // has a spread, one filled band is drawn between them.
    Vector2AnimatableEditorWidget& bands = MakeBoundEditor<FloatInterval>({{0.0, {0.2f, 0.4f}}, {1.0, {0.6f, 0.6f}}});
    ASSERT_TRUE(Draw(bands));
    ASSERT_EQ(m_renderer.quads.size(), 1u);
    const auto& band = m_renderer.quads[0];
    EXPECT_TRUE(band.filled);
    // The first corner is the first key frame's high end 0.4 at the left edge, y 180 - 62.4 =
    // 117.6. The second is the next key frame's 0.6 at the right edge, y 86.4, drawn in dimension
    // 0's curve colour.
    EXPECT_EQ(band.corners[0], Vector2(32, 180 - 0.4f * 156));
    EXPECT_EQ(band.corners[1], Vector2(290, 180 - 0.6f * 156));
    EXPECT_EQ(ColorText(band.colors[0]), ColorText(Rgba(200, 0, 0, 255)));

    // Single values, 0 at time 0 and 1 at time 0.5, draw no band.
    Vector2AnimatableEditorWidget& line = MakeBoundEditor<float>({{0.0, 0.0f}, {0.5, 1.0f}});
    ASSERT_TRUE(Draw(line));
    EXPECT_TRUE(m_renderer.quads.empty());
    int curves = 0;
    for (const auto& drawn : m_renderer.lines) {
        // Curve lines are the ones 2 wide: the segment between the key frames and the tail from
        // the last key frame to the right edge, two in all.
        if (drawn.width == 2.0f) {
            ++curves;
        }
    }
    EXPECT_EQ(curves, 2) << "the segment and the tail to the right edge";
}

TEST_F(AnimatableEditorDrawing, TheHoveredKeyFrameIsYellowWithItsValueAboveItMovedOffTheLeftEdge)
{
    Vector2AnimatableEditorWidget& editor = MakeBoundEditor<FloatInterval>({{0.0, {0.25f, 0.5f}}});
    editor.RebuildKeyFrameMarks();
    const Vector2 centre = editor.GetKeyFrameMarks()[0][0].centre;
    // The frame's pointer position is set as well as the move being sent, and it is reset at the
    // end so it does not carry into later tests.
    UIContext::Get().GetFrame().pointerPosition = centre;
    editor.HandlePointerMoveEvent(centre);
    ASSERT_EQ(editor.GetHoveredKeyFrame(), 0);
    ASSERT_TRUE(Draw(editor));
    // The hovered key frame's time, "0.00", and its value, "0.25~0.5", are the texts drawn in
    // yellow.
    EXPECT_EQ(m_renderer.TextsOf(EDITOR_YELLOW), (std::vector<std::string>{"0.00", "0.25~0.5"}));
    const auto value = std::find_if(m_renderer.pointTexts.begin(), m_renderer.pointTexts.end(),
                                    [](const auto& text) { return text.text == "0.25~0.5"; });
    // The key frame sits on the graph's left edge, and its value text is placed 30 to the right of
    // and 4 above the centre, top-aligned.
    EXPECT_EQ(value->point, Vector2(centre.x + 30, centre.y - 4));
    EXPECT_EQ(value->vertical, VALIGN_TOP);
    UIContext::Get().GetFrame().pointerPosition = Vector2();
}

TEST_F(AnimatableEditorDrawing, ButtonsShowTheDimensionsOfMultiDimensionalValuesAndAlwaysSourceAndEdit)
{
    Vector2AnimatableEditorWidget& single = MakeEditor();
    // An unbound editor still draws the source label and, last in white, "Edit", but no dimension
    // letter.
    ASSERT_TRUE(Draw(single));
    EXPECT_EQ(m_renderer.TextsOf(Rgba(255, 255, 255, 255)).back(), "Edit");
    bool sourceShown = false;
    for (const auto& text : m_renderer.pointTexts) {
        sourceShown = sourceShown || text.text == "Source: key-frames";
        EXPECT_NE(text.text, "X");
    }
    EXPECT_TRUE(sourceShown);

    Vector2AnimatableEditorWidget& pair = MakeBoundEditor<Vector2>({{0.0, {0, 0}}});
    // A Vector2 draws X in the current dimension's full red and Y in faint green at alpha 100.
    ASSERT_TRUE(Draw(pair));
    std::vector<std::string> labels;
    for (const auto& text : m_renderer.pointTexts) {
        if (text.text == "X" || text.text == "Y") {
            labels.push_back(text.text + ColorText(text.color));
        }
    }
    EXPECT_EQ(labels,
              (std::vector<std::string>{"X" + ColorText(Rgba(255, 0, 0, 255)), "Y" + ColorText(Rgba(0, 220, 0, 100))}));
}

TEST_F(AnimatableEditorDrawing, AGraphUnderTenByTenDrawsNothing)
{
    Vector2AnimatableEditorWidget& editor = MakeEditor();
    // A width of 50 leaves a graph 8 wide, below the 10 needed to draw.
    SetOne<Vector2>(editor, "Size", Vector2(50, 200));
    editor.Update();
    editor.Update();
    // Draw returns false and records no call at all.
    EXPECT_FALSE(Draw(editor));
    EXPECT_TRUE(m_renderer.calls.empty());
}

namespace {

// An editor over a loaded effect's animatable, named by its DataSourcePath; the effect is unloaded at the end.
class AnimatableEditorPaths : public AnimatableEditorInput
{
public:
    AnimatableEditorPaths()
    {
        // An effect named Haze with an alpha program value; the path "effect:Haze.program.alpha"
        // names that animatable.
        XMLNode root = ParseXML("<EffectDefinition name=\"Haze\"><EffectProgram><Alpha value=\"0.5\"/>"
                                "</EffectProgram><ComponentDefinition name=\"Puffs\"><Commands/>"
                                "</ComponentDefinition></EffectDefinition>");
        EffectDefinition::LoadEffectDefinition(root, VornPath(PATH_KIND_DATA, "Global/Effects/Haze.xml"));
        // The loaded definition, whose m_program.m_alpha is compared with the editor's animatable.
        m_haze = EffectDefinition::FindResource("Haze");
    }
    ~AnimatableEditorPaths() override
    {
        // Editors are destroyed before the effect definitions are unloaded, so none is left bound
        // to an unloaded animatable.
        m_editors.clear();
        EffectDefinition::UnloadEffectDefinitions();
    }

    EffectDefinition* m_haze = nullptr;
};

} // namespace

// The first click makes the data source from the path and adds to the effect's own animatable.
TEST_F(AnimatableEditorPaths, AnEditorNamedByAPathBindsOnItsFirstClick)
{
    ASSERT_NE(m_haze, nullptr);
    Vector2AnimatableEditorWidget& editor = MakeEditor();
    // Only the path is set, so the editor has no data source until the click.
    SetOne<std::string>(editor, "DataSourcePath", "effect:Haze.program.alpha");
    Click(editor, GraphPoint(0.5f, 0.5f));
    ASSERT_NE(editor.GetDataSource(), nullptr);
    EXPECT_EQ(editor.GetAnimatable(), m_haze->m_program.m_alpha.get());
    // The click added its key frame to the effect's own animatable, which now holds two.
    EXPECT_EQ(editor.GetNumberOfKeyFrames(), 2);

    Vector2AnimatableEditorWidget& lost = MakeEditor();
    SetOne<std::string>(lost, "DataSourcePath", "effect:Nobody.program.alpha");
    // A path naming no loaded effect makes no data source, and the click prints the add-failure
    // line. The count is 1 because the Haze editor's click printed none.
    Click(lost, GraphPoint(0.5f, 0.5f));
    EXPECT_EQ(lost.GetDataSource(), nullptr);
    EXPECT_EQ(CountRedLines("ERROR: Unable to add key-frame because there isn't a valid animation registered with "
                            "the widget.  The path could be wrong, or wrong data-type.\n"),
              1);
}
