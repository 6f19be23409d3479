// The colour animatable editor: its strips and per-instance event names, adding and dragging key frames,
// the colour-picker dialog opened for a key frame and the colours it reports, and the gradient bands drawn
// through a recording renderer.
//
// The editor stands at (0, 0) at 300 by 200: the graph is (32, 20) to (290, 180), 258 by 160, and every
// key frame's band covers its middle half, y 60 to 140.
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/DataSources/AnimatableDataSource.h"
#include "UI/VornUIBasic/Editors/ColorAnimatableEditorWidget.h"
#include "UI/VornUIBasic/Editors/ColorPickerDialogWidget.h"
#include "UI/VornUIBasic/Editors/KeyFrameEditorTestSupport.h"
#include "UI/VornUIBasic/Widgets/WidgetRegistry.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using ColorEditorPointer = WidgetPointer<ColorAnimatableEditorWidget>;

// Opaque red and blue key frame colours; the tests compare colours through ColorText, so a failed
// check prints readable channel values rather than raw structs.
const Rgba COLOR_EDITOR_RED{255, 0, 0, 255};
const Rgba COLOR_EDITOR_BLUE{0, 0, 255, 255};

// A point on the graph's horizontal middle at the given share of its width. For example, 0.4 gives
// x = 32 + 0.4 * 258 = 135.2 at y 100, halfway between the graph's top (20) and bottom (180), so
// it lies inside every key frame band (60 to 140).
Vector2 ColorGraphPoint(float xFraction)
{
    return Vector2(32 + xFraction * 258, 100);
}

// Owns every editor and animatable a test makes, so a test can build several editors. Each
// MakeEditor call appends one of each, and LastAnimatable always means the one made by the latest
// call.
class ColorAnimatableEditors : public UIModuleTest
{
public:
    // The editors are dropped in the body, while the animatables and the recorder are still alive.
    // The pointer position lives in the shared UI frame that PointTo writes, so it is put back to
    // the origin for the next test.
    ~ColorAnimatableEditors() override
    {
        m_editors.clear();
        UIContext::Get().GetFrame().pointerPosition = Vector2();
    }

    // Builds a 300 by 200 editor named Colors over a new animatable holding the given key frames,
    // then shows it inside the 1024 by 768 screen. The data source is set last, after two updates,
    // and reads the animatable pushed at the start.
    template <typename T> ColorAnimatableEditorWidget& MakeEditor(const std::vector<std::pair<double, T>>& frames)
    {
        m_animatables.push_back(MakeEditedAnimatable<T>(frames));
        // The slot in m_editors may move on a later emplace_back. The returned reference points at
        // the heap widget itself, so it stays valid across later MakeEditor calls.
        ColorEditorPointer& editor = m_editors.emplace_back(new ColorAnimatableEditorWidget("Colors", nullptr));
        SetOne<Vector2>(*editor, "Size", Vector2(300, 200));
        // Every editor fires the same change event name, so m_changes hears changes from all of
        // them once a test listens.
        SetOne<std::string>(*editor, "ColorAnimatableEditorChangedEvent", "ColorsChanged");
        editor->Show();
        editor->SetParentBounds(m_screen);
        editor->Update();
        editor->Update();
        SetOne<DataSource*>(*editor, "DataSource", new AnimatableDataSource(m_animatables.back().get()));
        return *editor;
    }

    // Casting to a reference throws std::bad_cast when T differs from the type the last MakeEditor
    // was given, for example Rgba after MakeEditor<RgbaInterval>.
    template <typename T> Animatable<T>& LastAnimatable()
    {
        return dynamic_cast<Animatable<T>&>(*m_animatables.back());
    }

    // Stores the position in the shared frame before sending the move. Key events sent by Send
    // afterwards then act at the same point the editor was told about.
    static bool PointTo(ColorAnimatableEditorWidget& editor, const Vector2& point)
    {
        UIContext::Get().GetFrame().pointerPosition = point;
        return editor.HandlePointerMoveEvent(point);
    }

    // Sends a key event to the editor directly; handledBy is a local that is thrown away after the
    // call.
    static bool Send(ColorAnimatableEditorWidget& editor, int kind, int key)
    {
        BaseWidget* handledBy = nullptr;
        return editor.HandleInputEvent(kind, key, handledBy, false);
    }

    // Press and release at one point with no move between them, which the tests treat as a plain
    // click rather than a drag. The handled results are ignored.
    static void Click(ColorAnimatableEditorWidget& editor, const Vector2& point)
    {
        PointTo(editor, point);
        Send(editor, INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON);
        Send(editor, INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON);
    }

    // Rebuilds the marks first, so key frames added or moved since the last build are counted. The
    // frame must be a valid index into the marks.
    static Vector2 MarkCentre(ColorAnimatableEditorWidget& editor, int frame)
    {
        editor.RebuildKeyFrameMarks();
        return editor.GetKeyFrameMarks()[frame].centre;
    }

    // Stands in for the dialog reporting a colour: it fires the editor's own colour-changed event
    // name with the interval under RgbaInterval.
    static void Pick(ColorAnimatableEditorWidget& editor, const RgbaInterval& picked)
    {
        NamedProperties args;
        args.Set<RgbaInterval>("RgbaInterval", picked);
        VornEventSystem::GetInstance().FireEvent(editor.GetColorChangedEventName(), args);
    }

    AABB2 m_screen{0, 0, 1024, 768};
    // The editors go first: they hold data sources over these.
    std::vector<std::unique_ptr<AnimatableBase>> m_animatables;
    std::vector<ColorEditorPointer> m_editors;
    EventRecorder m_changes;
};

// Joins min and max as "min~max" so a whole interval is compared in one assertion.
std::string IntervalText(const RgbaInterval& interval)
{
    return ColorText(interval.min) + "~" + ColorText(interval.max);
}

} // namespace

TEST_F(ColorAnimatableEditors, NamesItsEventsAfterItsNameAndHandleAndMarksTheMiddleHalf)
{
    ColorAnimatableEditorWidget& editor = MakeEditor<RgbaInterval>({{0.0, RgbaInterval(COLOR_EDITOR_RED)}});
    EXPECT_EQ(editor.GetType(), UI_WIDGET_TYPE_COLOR_ANIMATABLE_EDITOR);
    EXPECT_EQ(editor.GetOkEventName(), Stringf("Colors_OK_%d", editor.GetHandle()));
    EXPECT_EQ(editor.GetCancelEventName(), Stringf("Colors_CANCEL_%d", editor.GetHandle()));
    EXPECT_EQ(editor.GetColorChangedEventName(), Stringf("Colors_COLOR_CHANGED_%d", editor.GetHandle()));
    EXPECT_EQ(editor.GetGraphGroup().GetAnimatedBounds(), AABB2(32, 20, 290, 180));
    editor.RebuildKeyFrameMarks();
    // Time 0 maps to the graph's left edge, x 32. The box has zero width and spans the middle half
    // of the 20 to 180 graph, y 60 to 140.
    EXPECT_EQ(editor.GetKeyFrameMarks()[0].lineBox, AABB2(32, 60, 32, 140));
    EXPECT_EQ(Resolve<float>(editor, "ColorAnimatableEditorTimelineFloatMax"), 1.0f);
}

TEST_F(ColorAnimatableEditors, AClickAddsAWhiteKeyFrameAtTheShareOfTheWidthWhateverTheTimeline)
{
    ColorAnimatableEditorWidget& intervals = MakeEditor<RgbaInterval>({{0.0, RgbaInterval(COLOR_EDITOR_RED)}});
    SetOne<float>(intervals, "ColorAnimatableEditorTimelineFloatMax", 10.0f);
    Click(intervals, ColorGraphPoint(0.4f));
    Animatable<RgbaInterval>& added = LastAnimatable<RgbaInterval>();
    ASSERT_EQ(added.GetKeyFrameCount(), 2);
    // The added time is 0.4 rather than 4: it follows the share of the graph's width, not the
    // timeline maximum of 10 set above.
    EXPECT_NEAR(added.GetTimeAtIndex(1), 0.4, 1e-5);
    EXPECT_EQ(IntervalText(added.GetValueAtIndex(1, nullptr, 0)), "255,255,255,255~255,255,255,255");

    ColorAnimatableEditorWidget& colors = MakeEditor<Rgba>({{0.0, COLOR_EDITOR_RED}});
    Click(colors, ColorGraphPoint(0.4f));
    EXPECT_EQ(ColorText(LastAnimatable<Rgba>().GetValueAtIndex(1, nullptr, 0)), "255,255,255,255");
    // Adding a key frame leaves the picker handle at -1, the value this editor reports when no
    // dialog is open.
    EXPECT_EQ(colors.GetColorPickerHandle(), -1);
}

TEST_F(ColorAnimatableEditors, APlainClickOnAKeyFrameOpensOneDialogButADragDoesNot)
{
    ColorAnimatableEditorWidget& editor = MakeEditor<RgbaInterval>(
        {{0.0, RgbaInterval(COLOR_EDITOR_RED)}, {0.5, RgbaInterval(COLOR_EDITOR_RED, COLOR_EDITOR_BLUE)}});
    const Vector2 second = MarkCentre(editor, 1);
    PointTo(editor, second);
    Send(editor, INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON);
    // 25.8 pixels is a tenth of the 258-pixel graph, so the key frame at time 0.5 is dropped at
    // 0.6. Because the pointer moved while pressed, the release opens no dialog.
    PointTo(editor, second + Vector2(25.8f, 0));
    Send(editor, INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON);
    EXPECT_NEAR(LastAnimatable<RgbaInterval>().GetTimeAtIndex(1), 0.6, 1e-4);
    EXPECT_EQ(editor.GetColorPickerHandle(), -1) << "a drag opens nothing";

    // The marks are rebuilt after the drag so that the click lands on the key frame at its new
    // place.
    Click(editor, MarkCentre(editor, 1));
    const int handle = editor.GetColorPickerHandle();
    auto* dialog = dynamic_cast<ColorPickerDialogWidget*>(FindLiveWidgetByHandle(handle));
    ASSERT_NE(dialog, nullptr);
    // The dialog is named after the editor plus ColorPicker. It opens in interval mode because the
    // animatable holds intervals, and it starts from that key frame's red-to-blue value.
    EXPECT_EQ(dialog->GetName(), "ColorsColorPicker");
    EXPECT_TRUE(dialog->IsInterval());
    EXPECT_EQ(IntervalText(dialog->GetSelectedRgbaInterval()),
              IntervalText(RgbaInterval(COLOR_EDITOR_RED, COLOR_EDITOR_BLUE)));
    // While a dialog is open, a second open is refused and the handle stays the same.
    EXPECT_FALSE(editor.OpenColorPicker()) << "one dialog at a time";
    EXPECT_EQ(editor.GetColorPickerHandle(), handle);
}

TEST_F(ColorAnimatableEditors, PicksGoToTheKeyFrameTheDialogWasOpenedForAndCancelRestoresIt)
{
    ColorAnimatableEditorWidget& editor =
        MakeEditor<RgbaInterval>({{0.0, RgbaInterval(COLOR_EDITOR_RED)}, {0.5, RgbaInterval(COLOR_EDITOR_BLUE)}});
    m_changes.Listen("ColorsChanged");
    Click(editor, MarkCentre(editor, 1));
    ASSERT_NE(editor.GetColorPickerHandle(), -1);
    const int handle = editor.GetColorPickerHandle();
    // The pointer crosses key frame 0 on its way to the dialog.
    PointTo(editor, MarkCentre(editor, 0));
    ASSERT_EQ(editor.GetHoveredKeyFrame(), 0);
    const RgbaInterval green(Rgba(0, 255, 0, 255));
    Pick(editor, green);
    Animatable<RgbaInterval>& animatable = LastAnimatable<RgbaInterval>();
    EXPECT_EQ(IntervalText(animatable.GetValueAtIndex(1, nullptr, 0)), IntervalText(green));
    EXPECT_EQ(IntervalText(animatable.GetValueAtIndex(0, nullptr, 0)), IntervalText(RgbaInterval(COLOR_EDITOR_RED)));
    // Only one change event is expected: the second, equal pick below fires nothing.
    EXPECT_EQ(m_changes.firings.size(), 1u);
    Pick(editor, green);
    EXPECT_EQ(m_changes.firings.size(), 1u) << "an equal colour changes nothing";

    NamedProperties cancel;
    // The dialog's cancel event is named from the dialog's own name and handle. Cancel puts key
    // frame 1 back to its blue value from before the pick and clears both the handle and the
    // picked key frame.
    VornEventSystem::GetInstance().FireEvent(Stringf("ColorsColorPicker_CANCEL_%d", handle), cancel);
    EXPECT_EQ(IntervalText(animatable.GetValueAtIndex(1, nullptr, 0)), IntervalText(RgbaInterval(COLOR_EDITOR_BLUE)));
    EXPECT_EQ(editor.GetColorPickerHandle(), -1);
    EXPECT_EQ(editor.GetPickedKeyFrame(), -1);
}

TEST_F(ColorAnimatableEditors, SingleColoursTakeTheFirstPickedColourAndADeletedKeyFrameTakesNone)
{
    ColorAnimatableEditorWidget& editor = MakeEditor<Rgba>({{0.0, COLOR_EDITOR_RED}, {0.5, COLOR_EDITOR_BLUE}});
    Click(editor, MarkCentre(editor, 1));
    ASSERT_EQ(editor.GetPickedKeyFrame(), 1);
    // An Rgba editor takes only the interval's first colour, green, and ignores the red second
    // colour.
    Pick(editor, RgbaInterval(Rgba(0, 255, 0, 255), COLOR_EDITOR_RED));
    EXPECT_EQ(ColorText(LastAnimatable<Rgba>().GetValueAtIndex(1, nullptr, 0)), "0,255,0,255");

    PointTo(editor, MarkCentre(editor, 1));
    ASSERT_EQ(editor.GetHoveredKeyFrame(), 1);
    // Per the test name, '.' deletes the hovered key frame and clears the pick target. The pick
    // that follows therefore changes nothing, and key frame 0 stays red.
    EXPECT_TRUE(Send(editor, INPUT_EVENT_CHAR, '.'));
    EXPECT_EQ(editor.GetPickedKeyFrame(), -1);
    Pick(editor, RgbaInterval(COLOR_EDITOR_BLUE));
    EXPECT_EQ(ColorText(LastAnimatable<Rgba>().GetValueAtIndex(0, nullptr, 0)), "255,0,0,255");
}

TEST_F(ColorAnimatableEditors, DroppingTheEditorClosesItsDialog)
{
    ColorAnimatableEditorWidget& editor = MakeEditor<RgbaInterval>({{0.0, RgbaInterval(COLOR_EDITOR_RED)}});
    Click(editor, MarkCentre(editor, 0));
    const int handle = editor.GetColorPickerHandle();
    ASSERT_NE(FindLiveWidgetByHandle(handle), nullptr);
    m_editors.clear();
    // The dialog is looked up only after one full frame has passed since the editor was dropped.
    m_ui.BeginFrame();
    m_ui.EndFrame();
    EXPECT_EQ(FindLiveWidgetByHandle(handle), nullptr);
}

TEST_F(ColorAnimatableEditors, BandsRunFromEachColourToTheNextAndTheTailStopsAtTimeOne)
{
    EditorRecordingRenderer renderer;
    ColorAnimatableEditorWidget& tail =
        MakeEditor<RgbaInterval>({{0.0, RgbaInterval(COLOR_EDITOR_RED, COLOR_EDITOR_BLUE)}});
    // Discards what the updates in MakeEditor recorded, so only the quads from Draw are counted.
    renderer.ClearCharts();
    ASSERT_TRUE(tail.Draw());
    ASSERT_EQ(renderer.quads.size(), 1u);
    // A single key frame at time 0 draws a tail band over the whole width, (32, 60) to (290, 140).
    // It runs from the interval's red at corner 0 to its blue at corner 2.
    EXPECT_EQ(renderer.quads[0].corners[0], Vector2(32, 60));
    EXPECT_EQ(renderer.quads[0].corners[2], Vector2(290, 140));
    EXPECT_EQ(ColorText(renderer.quads[0].colors[0]), ColorText(COLOR_EDITOR_RED));
    EXPECT_EQ(ColorText(renderer.quads[0].colors[2]), ColorText(COLOR_EDITOR_BLUE));

    ColorAnimatableEditorWidget& ends = MakeEditor<Rgba>({{0.0, Rgba(255, 255, 255, 255)}, {1.0, Rgba(0, 0, 0, 255)}});
    renderer.ClearCharts();
    ASSERT_TRUE(ends.Draw());
    // With key frames at 0 and 1 there is one band, white to black, and no tail, since the last
    // key frame already sits at time 1.
    ASSERT_EQ(renderer.quads.size(), 1u) << "no tail after time 1";
    EXPECT_EQ(ColorText(renderer.quads[0].colors[0]), "255,255,255,255");
    EXPECT_EQ(ColorText(renderer.quads[0].colors[1]), "0,0,0,255");
}
