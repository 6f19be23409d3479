// Every widget that follows a pressed pointer, driven as a person drives it through the input module: the
// button goes down on the widget and the pointer pulls, then the button comes up where the widget never
// hears it (the pointer gone out of the window, or the widget's window popped off the stack meanwhile and
// pushed again after). The pointer coming back with the button up moves nothing. Also the UI module's own
// end of a gesture at a release that no widget hears, and a widget deleted mid-gesture.
#include "Core/Interfaces/InputEvent.h"
#include "Motion/Animation/Animatable.h"
#include "UI/VornUIBasic/Containers/GalleryWidget.h"
#include "UI/VornUIBasic/Containers/RollupWidget.h"
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"
#include "UI/VornUIBasic/Containers/SplitterWidget.h"
#include "UI/VornUIBasic/Controls/ThumbTrackWidget.h"
#include "UI/VornUIBasic/DataSources/AnimatableDataSource.h"
#include "UI/VornUIBasic/DataSources/TableTestData.h"
#include "UI/VornUIBasic/Editors/ColorAnimatableEditorWidget.h"
#include "UI/VornUIBasic/Editors/ColorPickerWidget.h"
#include "UI/VornUIBasic/Editors/FloatAnimatableEditorWidget.h"
#include "UI/VornUIBasic/Editors/KeyFrameEditorTestSupport.h"
#include "UI/VornUIBasic/Editors/Vector2AnimatableEditorWidget.h"
#include "UI/VornUIBasic/UIInputTestSupport.h"
#include "UI/VornUIBasic/Views/TableWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"
#include "support/ConsoleLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The window is created under this name, the pop and push console lines name it, and after the
// push StackNames() must list only it.
constexpr const char* GESTURE_WINDOW_NAME = "GestureWindow";
// Well off the window, which stands at (100, 100), 600 by 400.
const Vector2 OFF_THE_GESTURE_WINDOW(1000, 740);

// What a row made: where the button goes down, the path the pointer pulls along with the button held
// (the widget follows it), and what the pull moves, as text.
struct GestureSubject
{
    // A point in root coordinates, taken from the widget's own bounds, divider rects or marks
    // after LayOut, so it lands on the part that starts the gesture.
    Vector2 press;
    // Each point is a separate MovePointer, so a separate frame. There is at least one point,
    // because back() is read both for the check after release and to work out the distance of the
    // far revisit.
    std::vector<Vector2> pull;
    // Called before the press, after the pull, after the release and at each revisit. Cases
    // compare only the text it returns, so any change it doesn't print goes unseen.
    std::function<std::string()> read;
};

// Declared ahead because GestureRow holds a pointer to a member of this fixture.
class PointerGestures;

struct GestureRow
{
    // Printed by PrintTo and used at the front of the generated test name, so it must be letters
    // and digits only.
    const char* name;
    // Makes the widget in the window, laid out.
    GestureSubject (PointerGestures::*make)(int window);
    // Whether the pull itself moves what the row reads: a rollup's press only waits for a pull-away.
    bool pullMoves;
};

enum class GestureEnding
{
    RELEASED_OFF_THE_WINDOW,
    RELEASED_WHILE_THE_WINDOW_IS_POPPED
};

// gtest finds these two PrintTo overloads through argument-dependent lookup and uses them to show
// the parameter in failure output.
void PrintTo(const GestureRow& row, std::ostream* out)
{
    *out << row.name;
}

void PrintTo(GestureEnding ending, std::ostream* out)
{
    *out << (ending == GestureEnding::RELEASED_OFF_THE_WINDOW ? "released off the window" : "released while popped");
}

// Joins the values with single spaces in %g form, e.g. {0.5f, 0.25f} gives "0.5 0.25" and an empty
// list gives "". Because %g keeps six significant digits, a change below that precision reads as
// no change.
std::string FormatFloats(std::initializer_list<float> values)
{
    std::string text;
    for (float value : values) {
        // The separator goes in only once text already holds a value, so the first value has no
        // space in front of it.
        text += Stringf("%s%g", text.empty() ? "" : " ", value);
    }
    return text;
}

class PointerGestures : public UIModuleTest, public testing::WithParamInterface<std::tuple<GestureRow, GestureEnding>>
{
public:
    // The widgets go before the data they show.
    ~PointerGestures() override
    {
        // The window is deleted only if PushGestureWindow ran. The frame after it runs while
        // m_tableData, m_tableHeader and m_animatables are still alive, because members are
        // destroyed only after this body ends.
        if (m_window != UI_HANDLE_NONE) {
            m_ui.DeleteWidget(m_window);
        }
        RunFrames(1);
    }

    // A window on the root window's stack at (100, 100), 600 by 400; its handle.
    int PushGestureWindow()
    {
        // Size and Offset place the window at 100..700 by 100..500, so OFF_THE_GESTURE_WINDOW at
        // (1000, 740) is outside it on both axes.
        NamedProperties properties = MakeWidgetProperties(UI_WIDGET_TYPE_WINDOW, GESTURE_WINDOW_NAME);
        properties.Set<Vector2>("Size", Vector2(600, 400));
        properties.Set<Vector2>("Offset", Vector2(100, 100));
        // Kept in m_window so the destructor deletes the window even when an assertion ends the
        // test early.
        m_window = CreateStackedWindow(properties).GetHandle();
        return m_window;
    }

    int MakeChild(UIWidgetType type, const std::string& name, int parent, const Vector2& size, const Vector2& offset,
                  NamedProperties properties = NamedProperties())
    {
        // These five keys are set after the caller's properties are copied in, so the arguments
        // decide type, name, parent, size and offset.
        properties.Set<UIWidgetType>("Type", type);
        properties.Set<std::string>("Name", name);
        properties.Set<int>("Parent", parent);
        properties.Set<Vector2>("Size", size);
        properties.Set<Vector2>("Offset", offset);
        return m_ui.CreateComponent(properties);
    }

    void LayOut()
    {
        // Every Make* reads bounds, divider rects or key frame marks only after these two root
        // updates, and takes its press point from them.
        GetRoot().Update();
        GetRoot().Update();
    }

    // The pointer moves there at a frame start, as the module offers it.
    void MovePointer(const Vector2& point)
    {
        // The coordinates are truncated to whole pixels, e.g. 150.7 becomes 150. The new position
        // reaches widgets only when BeginFrame runs on the next line.
        m_input.pointer = IntVector2(static_cast<int>(point.x), static_cast<int>(point.y));
        m_ui.BeginFrame();
    }

    // The button goes through the input module, just as a real click would, and never through a
    // widget's HandleInputEvent, so the module picks which widget hears it.
    void SendLeftButton(int kind) { m_input.ProcessInputEvent(kind, KEY_LEFT_MOUSE_BUTTON, 0); }

    // The line is fired on the event system just as a typed console command would be.
    void Run(const std::string& line) { FireConsoleLine(VornEventSystem::GetInstance(), line); }

    // A reading of the widget by its handle; "gone" once it is.
    template <typename W> std::function<std::string()> Reading(int handle, std::function<std::string(W&)> read)
    {
        // Only the handle is captured, and each call looks the widget up again. A deleted widget,
        // or a handle that now names a widget of another type, gives "gone" instead of touching
        // freed memory.
        return [handle, read]() -> std::string {
            W* widget = dynamic_cast<W*>(FindLiveWidgetByHandle(handle));
            return widget ? read(*widget) : "gone";
        };
    }

    // ---- The rows ----

    GestureSubject MakeSplitter(int window)
    {
        NamedProperties properties;
        // IsSideBySide puts the two panes next to each other, so the divider is pulled along x.
        properties.Set<bool>("IsSideBySide", true);
        // A virtual splitter never takes the focus its divider's press needs.
        properties.Set<bool>("Virtual", false);
        const int splitter = MakeChild(UI_WIDGET_TYPE_SPLITTER, "Split", window, {303, 100}, {20, 20}, properties);
        MakeChild(UI_WIDGET_TYPE_GROUP, "SplitLeft", splitter, {100, 100}, {0, 0});
        MakeChild(UI_WIDGET_TYPE_GROUP, "SplitRight", splitter, {100, 100}, {0, 0});
        LayOut();
        // A splitter with two panes has one divider. Pressing its centre and pulling 60 to the
        // right changes the first split fraction, which is what the reading prints.
        const Vector2 divider = Find<SplitterWidget>(splitter)->GetDividerRects()[0].GetCenter();
        return {divider, {divider + Vector2(60, 0)}, Reading<SplitterWidget>(splitter, [](SplitterWidget& split) {
                    return FormatFloats({split.GetSplitFractions()[0]});
                })};
    }

    GestureSubject MakeRollup(int window)
    {
        NamedProperties properties;
        // Both alignments are centred. The reading prints them as numbers, so only a pull-away
        // that changes alignment shows up. This is why the Rollup row sets pullMoves to false.
        properties.Set<HorizontalAlignment>("HorizontalAlignmentWithinParent", HALIGN_CENTER);
        properties.Set<VerticalAlignment>("VerticalAlignmentWithinParent", VALIGN_CENTER);
        const int rollup = MakeChild(UI_WIDGET_TYPE_ROLLUP, "Fold", window, {200, 100}, {0, 0}, properties);
        // The title bar is given a height of 20 before layout, so the press at its corner plus (5,
        // 5) falls inside it.
        SetOne<Vector2>(*Find<RollupWidget>(rollup)->GetTitleBar(), "Size", Vector2(200, 20));
        LayOut();
        const Vector2 onTitle = Find<RollupWidget>(rollup)->GetTitleBar()->GetBounds().GetMin() + Vector2(5, 5);
        // A pull of 6 waits: only a single move of more than 10 pulls the rollup away.
        return {onTitle, {onTitle + Vector2(6, 0)}, Reading<RollupWidget>(rollup, [](RollupWidget& fold) {
                    return Stringf("%d %d", Resolve<HorizontalAlignment>(fold, "HorizontalAlignmentWithinParent"),
                                   Resolve<VerticalAlignment>(fold, "VerticalAlignmentWithinParent"));
                })};
    }

    GestureSubject MakeThumbTrack(UIWidgetType type, const char* prefix, int window, const Vector2& size)
    {
        NamedProperties properties;
        // Every key is the prefix joined to a shared suffix, e.g. "Scrollbar" + "CurrentRangeMin"
        // gives "ScrollbarCurrentRangeMin". The two widget types read the same settings under
        // their own prefix.
        properties.Set<bool>(std::string(prefix) + "IsHorizontal", true);
        properties.Set<float>(std::string(prefix) + "ScrollRangeMin", 0.0f);
        properties.Set<float>(std::string(prefix) + "ScrollRangeMax", 1.0f);
        properties.Set<float>(std::string(prefix) + "CurrentRangeMin", 0.1f);
        // The thumb covers 0.1 to 0.4 of a 0 to 1 range, which leaves room to move it right. The
        // reading prints the lower end, which moves with the thumb during a pull of 15 and then 30
        // along x.
        properties.Set<float>(std::string(prefix) + "CurrentRangeMax", 0.4f);
        const int track = MakeChild(type, "Track", window, size, {20, 20}, properties);
        LayOut();
        const Vector2 thumb = Find<ThumbTrackWidget>(track)->GetThumbBounds().GetCenter();
        const std::string rangeMin = std::string(prefix) + "CurrentRangeMin";
        return {thumb,
                {thumb + Vector2(15, 0), thumb + Vector2(30, 0)},
                Reading<ThumbTrackWidget>(track, [rangeMin](ThumbTrackWidget& widget) {
                    return FormatFloats({Resolve<float>(widget, rangeMin)});
                })};
    }

    GestureSubject MakeScrollbar(int window)
    {
        return MakeThumbTrack(UI_WIDGET_TYPE_SCROLLBAR, "Scrollbar", window, {200, 20});
    }

    GestureSubject MakeSlider(int window) { return MakeThumbTrack(UI_WIDGET_TYPE_SLIDER, "Slider", window, {100, 20}); }

    // The first move past the threshold starts the drag; the second scrolls.
    static std::vector<Vector2> ScrollingPull(const Vector2& press)
    {
        // Both steps go up and to the left: (-10, -8), then (-40, -30) from the press.
        return {press + Vector2(-10, -8), press + Vector2(-40, -30)};
    }

    GestureSubject MakeScrollableRegion(int window)
    {
        const int region = MakeChild(UI_WIDGET_TYPE_SCROLLABLE_REGION, "Scroller", window, {200, 150}, {20, 20});
        // The content is 400 by 400 inside a 200 by 150 region, so there is room to scroll on both
        // axes.
        MakeChild(UI_WIDGET_TYPE_GROUP, "Content", region, {400, 400}, {0, 0});
        LayOut();
        const Vector2 press = Find<ScrollableRegionWidget>(region)->GetBounds().GetCenter();
        return {press, ScrollingPull(press),
                Reading<ScrollableRegionWidget>(region, [](ScrollableRegionWidget& scroller) {
                    return FormatFloats({scroller.GetScrollOffset().x, scroller.GetScrollOffset().y});
                })};
    }

    GestureSubject MakeTable(int window)
    {
        std::vector<TableTestRow> rows;
        // 30 rows at a row height of 13 make 390 pixels of body against a 150 pixel widget, so the
        // body can scroll.
        for (int index = 0; index < 30; ++index) {
            rows.push_back({Stringf("Row%d", index), index, static_cast<float>(index)});
        }
        m_tableData = std::make_unique<TableTestData>(rows);
        XMLNode root = ParseXML("<TableHeader Name='Crew'><Output><DisplayColumn Name='Name' WidthInCharacters='10'/>"
                                "<DisplayColumn Name='Score' WidthInCharacters='5'/></Output></TableHeader>");
        // The header is built before its XML node is freed on the next line. It is kept in
        // m_tableHeader because the widget receives only a raw pointer to it.
        m_tableHeader = std::make_unique<TableHeader>(root);
        XMLNode::DeleteNodeContent(root);
        // The header reads the rows through this raw pointer. Both objects are fixture members, so
        // they outlive the table widget, which the destructor deletes first.
        m_tableHeader->m_tableData = &m_tableData->data;
        NamedProperties properties;
        properties.Set<float>("TableBodyRowHeight", 13.0f);
        properties.Set<TableHeader*>("TableHeader", m_tableHeader.get());
        const int table = MakeChild(UI_WIDGET_TYPE_TABLE, "Crew", window, {200, 150}, {20, 20}, properties);
        LayOut();
        const Vector2 press = Find<TableWidget>(table)->GetBodyRegion().GetBounds().GetCenter();
        return {press, ScrollingPull(press), Reading<TableWidget>(table, [](TableWidget& crew) {
                    const Vector2 offset = crew.GetBodyRegion().GetScrollOffset();
                    return FormatFloats({offset.x, offset.y});
                })};
    }

    GestureSubject MakeGallery(int window)
    {
        NamedProperties properties;
        // Five 100 by 50 items are spaced 100 apart in a 500 wide gallery. The pull goes left by
        // 10 and then 40, with a small vertical drift, and the reading prints shift travelled and
        // shift remaining.
        properties.Set<float>("GalleryIntervalDistance", 100.0f);
        const int gallery = MakeChild(UI_WIDGET_TYPE_GALLERY, "Carousel", window, {500, 200}, {20, 20}, properties);
        for (int index = 0; index < 5; ++index) {
            MakeChild(UI_WIDGET_TYPE_GROUP, Stringf("Item%d", index), gallery, {100, 50}, {0, 0});
        }
        LayOut();
        const Vector2 press = Find<GalleryWidget>(gallery)->GetBounds().GetCenter();
        return {press,
                {press + Vector2(-10, 3), press + Vector2(-40, 10)},
                Reading<GalleryWidget>(gallery, [](GalleryWidget& carousel) {
                    return FormatFloats({carousel.GetShiftTravelled(), carousel.GetShiftRemaining()});
                })};
    }

    // An editor of the type in the window, 300 by 200, bound to an animatable of the key frames.
    template <typename Editor, typename T>
    Editor& MakeKeyFrameEditor(UIWidgetType type, int window, const std::vector<std::pair<double, T>>& frames)
    {
        // The animatable is owned by m_animatables, so it outlives the editor widget. The readings
        // made from it hold a raw pointer to it.
        m_animatables.push_back(MakeEditedAnimatable<T>(frames));
        const int editor = MakeChild(type, "Keys", window, {300, 200}, {20, 20});
        SetOne<DataSource*>(*Find(editor), "DataSource", new AnimatableDataSource(m_animatables.back().get()));
        LayOut();
        return *Find<Editor>(editor);
    }

    // The second key frame pulled right and up; the reading gives its time and what the value tells.
    template <typename Editor, typename T>
    GestureSubject DragSecondKeyFrame(Editor& editor, const Vector2& mark, std::function<std::string(const T&)> value)
    {
        // The reading goes through the animatable, not the widget. The widget handle only decides
        // "gone". For the float editor before the pull, for example, it gives "0.5 " followed by
        // "0.4 0.5", so "0.5 0.4 0.5".
        auto* animatable = dynamic_cast<Animatable<T>*>(m_animatables.back().get());
        return {mark,
                {mark + Vector2(10, -6), mark + Vector2(20, -12)},
                Reading<Editor>(editor.GetHandle(), [animatable, value](Editor&) {
                    return Stringf("%g ", animatable->GetTimeAtIndex(1)) + value(animatable->GetKeyFrameValues()[1]);
                })};
    }

    GestureSubject MakeFloatEditor(int window)
    {
        auto& editor = MakeKeyFrameEditor<FloatAnimatableEditorWidget, FloatInterval>(
            UI_WIDGET_TYPE_FLOAT_ANIMATABLE_EDITOR, window, {{0.0, {0, 0}}, {0.5, {0.4f, 0.5f}}});
        // The marks are rebuilt before they are read, so the press lands on the second key frame's
        // mark as it is now laid out.
        editor.RebuildKeyFrameMarks();
        return DragSecondKeyFrame<FloatAnimatableEditorWidget, FloatInterval>(
            editor, editor.GetKeyFrameMarks()[1].centre, [](const FloatInterval& interval) {
                return FormatFloats({interval.min, interval.max});
            });
    }

    GestureSubject MakeColorEditor(int window)
    {
        auto& editor = MakeKeyFrameEditor<ColorAnimatableEditorWidget, Rgba>(
            UI_WIDGET_TYPE_COLOR_ANIMATABLE_EDITOR, window, {{0.0, Rgba(255, 0, 0, 255)}, {0.5, Rgba(0, 0, 255, 255)}});
        editor.RebuildKeyFrameMarks();
        return DragSecondKeyFrame<ColorAnimatableEditorWidget, Rgba>(
            editor, editor.GetKeyFrameMarks()[1].centre, [](const Rgba& color) { return ColorText(color); });
    }

    GestureSubject MakeVector2Editor(int window)
    {
        auto& editor = MakeKeyFrameEditor<Vector2AnimatableEditorWidget, float>(UI_WIDGET_TYPE_ANIMATABLE_EDITOR,
                                                                                window, {{0.0, 0.0f}, {0.5, 0.5f}});
        editor.RebuildKeyFrameMarks();
        // This editor's marks are nested. [0][1] picks the second mark of the first list, which
        // matches the key frame at index 1 that DragSecondKeyFrame reads.
        return DragSecondKeyFrame<Vector2AnimatableEditorWidget, float>(
            editor, editor.GetKeyFrameMarks()[0][1].centre, [](const float& value) { return FormatFloats({value}); });
    }

    GestureSubject MakeColorPicker(int window)
    {
        const int picker = MakeChild(UI_WIDGET_TYPE_COLOR_PICKER, "Picker", window, {300, 350}, {20, 20});
        LayOut();
        ColorPickerWidget& widget = *Find<ColorPickerWidget>(picker);
        // A colour point is added at the graph centre, and the press goes on its marker, so the
        // picker has a point to drag.
        widget.AddColorPointAtPointer(widget.GetGraphBounds().GetCenter());
        const Vector2 marker = widget.GetColorPoints().at(0).marker.position;
        return {marker,
                {marker + Vector2(15, -10), marker + Vector2(30, -20)},
                Reading<ColorPickerWidget>(picker, [](ColorPickerWidget& colors) {
                    const ColorPickerWidget::ColorPoint& point = colors.GetColorPoints().at(0);
                    // All four channels of the single point are printed, so a pull that changes
                    // any of them counts.
                    return FormatFloats({point.hue, point.saturation, point.value, point.alpha});
                })};
    }

    PlacedPointerInput m_input;
    int m_window = UI_HANDLE_NONE;
    std::vector<std::unique_ptr<AnimatableBase>> m_animatables;
    std::unique_ptr<TableTestData> m_tableData;
    std::unique_ptr<TableHeader> m_tableHeader;
};

// There are eleven rows. Combined with the two endings they make 22 cases. Only Rollup sets
// pullMoves to false.
const GestureRow GESTURE_ROWS[] = {
    {"Splitter", &PointerGestures::MakeSplitter, true},
    {"Rollup", &PointerGestures::MakeRollup, false},
    {"Scrollbar", &PointerGestures::MakeScrollbar, true},
    {"Slider", &PointerGestures::MakeSlider, true},
    {"ScrollableRegion", &PointerGestures::MakeScrollableRegion, true},
    {"TableBody", &PointerGestures::MakeTable, true},
    {"Gallery", &PointerGestures::MakeGallery, true},
    {"FloatEditor", &PointerGestures::MakeFloatEditor, true},
    {"ColorEditor", &PointerGestures::MakeColorEditor, true},
    {"Vector2Editor", &PointerGestures::MakeVector2Editor, true},
    {"ColorPicker", &PointerGestures::MakeColorPicker, true},
};

// Row name plus ending, e.g. "SplitterReleasedOffTheWindow". Both parts are letters only, as gtest
// requires.
std::string NameGestureCase(const testing::TestParamInfo<std::tuple<GestureRow, GestureEnding>>& info)
{
    const bool popped = std::get<1>(info.param) == GestureEnding::RELEASED_WHILE_THE_WINDOW_IS_POPPED;
    return std::string(std::get<0>(info.param).name) + (popped ? "ReleasedWhilePopped" : "ReleasedOffTheWindow");
}

} // namespace

// The pointer comes back over where it pressed and where it pulled to, then goes three times the pull away.
TEST_P(PointerGestures, NothingFollowsThePointerOnceTheButtonIsUp)
{
    const auto& [row, ending] = GetParam();
    const int window = PushGestureWindow();
    // Calls the row's factory as a member of this fixture. It builds the widget inside the pushed
    // window.
    const GestureSubject subject = (this->*row.make)(window);
    // Building and laying out the widget must print no ERROR. Otherwise the test stops and prints
    // all console text.
    ASSERT_FALSE(m_console.Contains("ERROR")) << m_console.GetAllText();
    const std::string before = subject.read();

    MovePointer(subject.press);
    SendLeftButton(INPUT_EVENT_KEYDOWN);
    for (const Vector2& point : subject.pull) {
        MovePointer(point);
    }
    // The check is skipped for the rollup, because a 6 pixel pull stays under its threshold and
    // moves nothing.
    if (row.pullMoves) {
        ASSERT_NE(subject.read(), before) << "the pull moves the widget";
    }
    if (ending == GestureEnding::RELEASED_OFF_THE_WINDOW) {
        // The pointer leaves first, so the release comes at a frame where the pointer is outside
        // the window.
        MovePointer(OFF_THE_GESTURE_WINDOW);
        SendLeftButton(INPUT_EVENT_KEYUP);
    } else {
        // The window is popped, the release arrives while it is off the stack, and the window is
        // pushed again. After Update the stack must hold the gesture window alone, or the revisits
        // would hit nothing.
        Run(Stringf("UIB.PopWindow %s", GESTURE_WINDOW_NAME));
        SendLeftButton(INPUT_EVENT_KEYUP);
        Run(Stringf("UIB.PushWindow %s", GESTURE_WINDOW_NAME));
        GetRoot().Update();
        ASSERT_EQ(StackNames(), std::vector<std::string>{GESTURE_WINDOW_NAME});
    }
    // The reading after release is the baseline, not the reading from before the press, since the
    // release may itself settle the widget.
    const std::string released = subject.read();

    const Vector2 pulled = subject.pull.back() - subject.press;
    // For the splitter pull of (60, 0) the pointer revisits the divider, the divider plus 60, and
    // the divider plus 180. With the button up, none of these may change the reading.
    for (const Vector2& point : {subject.press, subject.pull.back(), subject.press + pulled * 3.0f}) {
        MovePointer(point);
        EXPECT_EQ(subject.read(), released) << "at " << point.x << "," << point.y;
    }
}

INSTANTIATE_TEST_SUITE_P(DraggingWidgets, PointerGestures,
                         testing::Combine(testing::ValuesIn(GESTURE_ROWS),
                                          testing::Values(GestureEnding::RELEASED_OFF_THE_WINDOW,
                                                          GestureEnding::RELEASED_WHILE_THE_WINDOW_IS_POPPED)),
                         NameGestureCase);

namespace {

// The right mouse button, as the input module numbers it.
constexpr int GESTURE_RIGHT_MOUSE_BUTTON = 2;

// A splitter hung nowhere below the root window, 203 by 50 with its divider at 100 to 103: only the UI
// module sees the events the input module routes.
class UnheardReleases : public UIModuleTest
{
protected:
    // Builds a splitter with no parent and presses its divider directly through HandleInputEvent,
    // leaving a live gesture on divider 0 for the test to end. The caller owns the result, and
    // destroying it ends the splitter.
    WidgetPointer<SplitterWidget> PressSplitterDivider()
    {
        WidgetPointer<SplitterWidget> splitter(new SplitterWidget("Loose", nullptr));
        splitter->Show();
        // Size 203 with two panes gives the divider at 100 to 103, so x = 101 at half of the 50
        // height is on it.
        SetOne<Vector2>(*splitter, "Size", Vector2(203, 50));
        Place(*splitter, AABB2(0, 0, 203, 50));
        AddExternalProbe(*splitter, "LoosePaneA");
        AddExternalProbe(*splitter, "LoosePaneB");
        splitter->LayOutChildren();
        // The focus is set directly, because the divider press needs it and this splitter sits in
        // no window that could give it.
        splitter->SetState(UI_STATE_FOCUSED);
        // The frame pointer is set by hand rather than through MovePointer, since HandleInputEvent
        // is called directly and no frame begins.
        UIContext::Get().GetFrame().pointerPosition = Vector2(101, 25);
        BaseWidget* handledBy = nullptr;
        EXPECT_TRUE(splitter->HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, handledBy, false));
        EXPECT_EQ(splitter->GetDraggedDivider(), 0);
        return splitter;
    }

    PlacedPointerInput m_input;
};

} // namespace

TEST_F(UnheardReleases, EveryLeftReleaseEndsTheGestureAndNoOtherEventDoes)
{
    const struct
    {
        const char* what;
        int kind;
        int key;
        bool rootHidden;
        bool ends;
    } cases[] = {
        {"a left release", INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON, false, true},
        {"a left release while the root window is hidden", INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON, true, true},
        {"a right release", INPUT_EVENT_KEYUP, GESTURE_RIGHT_MOUSE_BUTTON, false, false},
        {"a left press", INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, false, false},
    };
    // Each case presses a fresh splitter. The previous one is destroyed when splitter leaves scope
    // at the end of the iteration.
    for (const auto& c : cases) {
        WidgetPointer<SplitterWidget> splitter = PressSplitterDivider();
        if (c.rootHidden) {
            GetRoot().Hide();
        }
        // The event goes through the input module, never to the splitter, so the UI module must
        // end the gesture itself. GetDraggedDivider gives -1 once no divider is dragged.
        m_input.ProcessInputEvent(c.kind, c.key, 0);
        EXPECT_EQ(splitter->GetDraggedDivider(), c.ends ? -1 : 0) << c.what;
        // The root is shown again after each case, so the hidden-root case doesn't carry into
        // later ones.
        GetRoot().Show();
    }
}

// The link to the dragging widget answers null once the widget is gone: the release touches nothing, and the
// next press starts a gesture of its own.
TEST_F(UnheardReleases, AWidgetDeletedMidGestureIsLeftAlone)
{
    // The splitter is destroyed while its divider is still being dragged. The release that follows
    // must not reach it.
    PressSplitterDivider().reset();
    m_input.ProcessInputEvent(INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON, 0);

    // A new splitter's gesture must end at its own release, so the earlier deleted gesture leaves
    // nothing in the way.
    WidgetPointer<SplitterWidget> next = PressSplitterDivider();
    m_input.ProcessInputEvent(INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON, 0);
    EXPECT_EQ(next->GetDraggedDivider(), -1);
}
