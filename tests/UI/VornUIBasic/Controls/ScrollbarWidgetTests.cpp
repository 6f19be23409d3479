// The scrollbar and the slider: their shared thumb geometry and drag, the scrollbar's end buttons and the
// textures it passes on to them, the slider's FloatValue, and the drawing calls of both.
#include "UI/VornUIBasic/Controls/ScrollbarWidget.h"
#include "UI/VornUIBasic/Controls/SliderWidget.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"
#include "UI/VornUIBasic/Widgets/RecordingRenderer.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "Renderer/Texture.h"

#include "Core/Interfaces/InputEvent.h"

#include "support/ConsoleLine.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using ScrollbarPointer = WidgetPointer<ScrollbarWidget>;
using SliderPointer = WidgetPointer<SliderWidget>;

// Prints a box as "(minX,minY)-(maxX,maxY)" using %g. Whole numbers print with no decimals ("36",
// not "36.000000") and 23.2 prints as "23.2". The geometry tables are written in this form, and a
// failed finiteness check prints the box this way too.
std::string ThumbBoxText(const AABB2& box)
{
    return Stringf("(%g,%g)-(%g,%g)", double(box.minX), double(box.minY), double(box.maxX), double(box.maxY));
}

// One scrollbar's orientation, its scroll range (the whole span the bar stands for) and its
// current range (the span the thumb covers), all in the same units.
struct ThumbRangeSetting
{
    bool horizontal;
    float scrollMin, scrollMax, currentMin, currentMax;
};

// Sets all five range properties in one SetProperties call on the bar.
void SetScrollbarRanges(ScrollbarWidget& bar, const ThumbRangeSetting& setting)
{
    NamedProperties properties;
    properties.Set<bool>("ScrollbarIsHorizontal", setting.horizontal);
    properties.Set<float>("ScrollbarScrollRangeMin", setting.scrollMin);
    properties.Set<float>("ScrollbarScrollRangeMax", setting.scrollMax);
    properties.Set<float>("ScrollbarCurrentRangeMin", setting.currentMin);
    properties.Set<float>("ScrollbarCurrentRangeMax", setting.currentMax);
    bar.SetProperties(properties, false);
}

// Returns a shown scrollbar with no parent. The ranges are set before it is placed at the bounds,
// so the geometry read afterwards reflects both.
ScrollbarPointer MakeScrollbar(const AABB2& bounds, const ThumbRangeSetting& setting)
{
    ScrollbarPointer bar(new ScrollbarWidget("Bar", nullptr));
    SetScrollbarRanges(*bar, setting);
    bar->Show();
    Place(*bar, bounds);
    return bar;
}

// Returns a shown slider with no parent, placed at the bounds and left with its class default
// ranges. The slider tests rely on that default thumb running from 0.1 to 0.4.
SliderPointer MakeSlider(const AABB2& bounds)
{
    SliderPointer slider(new SliderWidget("Slide", nullptr));
    slider->Show();
    Place(*slider, bounds);
    return slider;
}

// Fixture for the tests that build widgets in code. m_renderer.calls holds each draw call as a
// line of text, which the drawing tests compare against expected strings.
class ThumbTracks : public testing::Test
{
protected:
    ConsoleCapture m_console;
    RecordingRenderer m_renderer;
};

// Scroll range 0..1 with the thumb over 0.1..0.4. On a 200 by 20 bar the channel is 160 long, so
// the thumb runs from 36 to 84 (20 + 0.1·160 and 20 + 0.4·160).
constexpr ThumbRangeSetting DEFAULT_HORIZONTAL_THUMB_RANGE{true, 0.0f, 1.0f, 0.1f, 0.4f};

// A layout of one scrollbar B of the size and current range maximum texts.
std::string ScrollbarLayout(const std::string& size, const std::string& rangeMax)
{
    // Both texts go into the XML unescaped, so they must not contain a quote. The rows pass number
    // texts such as "1e39", "inf" and "nan".
    return "<Layout><Widget WidgetName=\"B\" widgetType=\"ScrollBar\"><Size value=\"" + size +
           "\"/><ScrollbarCurrentRangeMax value=\"" + rangeMax + "\" type=\"float\"/></Widget></Layout>";
}

// Scrollbars made from layout files and changed by console lines, as the program does it.
class ScrollbarsFromData : public UIModuleTest
{
protected:
    // A failed ASSERT inside a row ends the test before the row's own cleanup runs. Deleting the
    // root's children here still leaves no scrollbar behind for later tests.
    ~ScrollbarsFromData() override { GetRoot().DeleteChildren(""); }

    // The layout, loaded from a data folder of the test's own, and the scrollbar made from its definition B,
    // shown and taken through two frames.
    ScrollbarWidget* LoadAndMake(const std::string& layout)
    {
        // The folder and the working-folder change exist only within this call. The layout is
        // loaded and the widget is created while the working folder points at the new folder, and
        // both are undone on return, after the widget exists.
        TemporaryFolder folder;
        folder.AddFile("data/UI/Bar.Layout.xml", layout);
        const WorkingFolderChange workingFolder(folder.GetPath());
        // A failed load returns nullptr, which the test's ASSERT_NE reports.
        if (!m_ui.LoadXMLFile(VornPath(PATH_KIND_DATA, "UI/Bar.Layout.xml"))) {
            return nullptr;
        }
        NamedProperties properties;
        // Asks for definition B with the root as parent, so the destructor's DeleteChildren
        // removes the new bar.
        properties.Set<std::string>("WidgetDefinitionName", "B");
        properties.Set<int>("Parent", GetRoot().GetHandle());
        // Find gives nullptr when the handle does not name a ScrollbarWidget; in that case nothing
        // is shown or run.
        auto* bar = Find<ScrollbarWidget>(m_ui.CreateWidgetFromDefinition(properties));
        if (bar) {
            bar->MakeVisible();
            RunFrames(2);
        }
        return bar;
    }

    // What was printed in the console's error colour.
    std::vector<std::string> RedLines() const
    {
        std::vector<std::string> red;
        for (const CapturedConsoleLine& line : m_console.lines) {
            // Only coloured lines count. A line matches when the printed text of its colour equals
            // that of the error red; uncoloured lines and other colours are left out.
            if (line.hasColor && ColorText(line.color) == ColorText(ConsoleColors::ERROR_RED)) {
                red.push_back(line.text);
            }
        }
        return red;
    }
};

} // namespace

// A range or size that is no finite number ("1e39" is beyond the float range and reads as infinity) made the
// thumb's bounds infinite or NaN. Whether it comes from the layout or a console line, it is refused with a red
// line and the scrollbar keeps the value it had.
TEST_F(ScrollbarsFromData, ANonFiniteRangeOrSizeIsRefusedAndTheThumbStaysFinite)
{
    // A layout whose Size is not finite must leave this class default Size in place.
    Vector2 defaultSize;
    ASSERT_EQ(ClassDefaultsOf("ScrollbarWidget").defaults.Get("Size", defaultSize), PROPERTY_FETCH_OK);
    struct Row
    {
        std::string layout;
        const char* line;
        const char* message;
        float rangeMax;
        Vector2 size;
    };
    // Each row gives a layout, an optional console line run after loading, the one red line
    // expected, and the range maximum and Size the bar must keep. Layout rows with a refused range
    // keep 0.4, the value the bar already had. Console-line rows keep 0.6, the value their layout
    // set.
    const Row rows[] = {
        {ScrollbarLayout("200,16", "1e39"), nullptr,
         "ERROR: ScrollBar B: ScrollbarCurrentRangeMax inf is not a finite number; the property keeps its value\n",
         0.4f, Vector2(200, 16)},
        {ScrollbarLayout("200,16", "inf"), nullptr,
         "ERROR: ScrollBar B: ScrollbarCurrentRangeMax inf is not a finite number; the property keeps its value\n",
         0.4f, Vector2(200, 16)},
        {ScrollbarLayout("200,16", "nan"), nullptr,
         "ERROR: ScrollBar B: ScrollbarCurrentRangeMax nan is not a finite number; the property keeps its value\n",
         0.4f, Vector2(200, 16)},
        {ScrollbarLayout("200,1e39", "0.6"), nullptr,
         "ERROR: ScrollBar B: Size 200,inf is not a finite number; the property keeps its value\n", 0.6f, defaultSize},
        {ScrollbarLayout("200,16", "0.6"), "UIB.SetDefaultProperty B ScrollbarCurrentRangeMax 1e39",
         "ERROR: ScrollBar B: ScrollbarCurrentRangeMax inf is not a finite number; the property keeps its value\n",
         0.6f, Vector2(200, 16)},
        {ScrollbarLayout("200,16", "0.6"), "UIB.SetStateProperty B Idle Size nan,16",
         "ERROR: ScrollBar B: Size nan,16 is not a finite number; the property keeps its value\n", 0.6f,
         Vector2(200, 16)},
    };
    // Each row starts from a cleared console. After its checks it deletes the root's children and
    // clears the loaded layouts, so the next row's B is loaded anew.
    for (const Row& row : rows) {
        // A failure names the row's console line if it has one, otherwise its layout text.
        SCOPED_TRACE(row.line ? row.line : row.layout);
        m_console.Clear();
        ScrollbarWidget* bar = LoadAndMake(row.layout);
        ASSERT_NE(bar, nullptr);
        if (row.line) {
            // Cleared again so the load's output is out of the way and only the console line's
            // output is matched, in full, below.
            m_console.Clear();
            FireConsoleLine(VornEventSystem::GetInstance(), row.line);
            RunFrames(2);
        }
        // There is exactly one red line per row, whether the refused value came from the layout or
        // from a console line.
        EXPECT_EQ(RedLines(), std::vector<std::string>{row.message});
        if (row.line) {
            EXPECT_EQ(m_console.GetAllText(), row.message) << "a refused value is never said to be set";
        }
        EXPECT_EQ(Resolve<float>(*bar, "ScrollbarCurrentRangeMax"), row.rangeMax);
        EXPECT_EQ(Resolve<Vector2>(*bar, "Size"), row.size);
        // The thumb is computed from the kept range and Size, so after a refusal all four of its
        // edges must be finite.
        const AABB2 thumb = bar->GetThumbBounds();
        EXPECT_TRUE(std::isfinite(thumb.minX) && std::isfinite(thumb.minY) && std::isfinite(thumb.maxX) &&
                    std::isfinite(thumb.maxY))
            << ThumbBoxText(thumb);
        GetRoot().DeleteChildren("");
        ClearLayouts();
    }
}

// Each property's registered definition is looked up by its hashed id. The test checks its
// category, its empty description and both flag words, compared as given, then checks that the
// named class's defaults hold that property.
TEST(ThumbTrackClassDefaults, RegisterTheScrollbarSpinnerAndSliderTables)
{
    struct Row
    {
        const char* className;
        const char* property;
        const char* category;
        uint32_t actionFlags;
        uint32_t callbackFlags;
    };
    const Row rows[] = {
        {"ScrollbarWidget", "ScrollbarCurrentRangeMin", "Scrollbar", 0, 0},
        {"ScrollbarWidget", "ScrollbarOnThumbMovedEventName", "Scrollbar", PROPERTY_EVENT_TO_FIRE, 0},
        {"ScrollbarWidget", "ScrollbarThumbTintAlpha", "Scrollbar", 0, 0},
        {"SpinnerWidget", "ButtonEnabledTexture", "Spinner", 0x40002, CALLBACK_TEXTURE},
        {"SpinnerWidget", "ButtonMaxBaseTextureCoords", "Spinner", 2, CALLBACK_VECTOR},
        {"SpinnerWidget", "SpinnerValueExternalChangeEvent", "Spinner", 0, CALLBACK_STRING},
        {"SliderWidget", "SliderCurrentRangeMax", "Slider", 0, 0},
        {"SliderWidget", "SliderOnThumbMovedEventName", "Slider", PROPERTY_EVENT_TO_FIRE, 0},
    };
    for (const Row& row : rows) {
        const UIPropertyDefinitionBase* definition = FindUIPropertyDefinition(GetPropertyId(row.property));
        ASSERT_NE(definition, nullptr) << row.property;
        EXPECT_EQ(definition->category, row.category) << row.property;
        EXPECT_EQ(definition->description, "") << row.property;
        EXPECT_EQ(definition->actionFlags, row.actionFlags) << row.property;
        EXPECT_EQ(definition->callbackFlags, row.callbackFlags) << row.property;
        EXPECT_NE(ClassDefaultsOf(row.className).defaults.FindByHash(GetPropertyId(row.property)), nullptr)
            << row.property;
    }
    // The slider's default current range starts at 0.1, the start the slider tests below depend
    // on.
    float currentMin = 0.0f;
    ASSERT_EQ(ClassDefaultsOf("SliderWidget").defaults.Get("SliderCurrentRangeMin", currentMin), PROPERTY_FETCH_OK);
    EXPECT_FLOAT_EQ(currentMin, 0.1f);
    Rgba tint;
    // The default channel tint is opaque white, compared through its printed text.
    ASSERT_EQ(ClassDefaultsOf("ScrollbarWidget").defaults.Get("ScrollbarChannelTint", tint), PROPERTY_FETCH_OK);
    EXPECT_EQ(ColorText(tint), "255,255,255,255");
}

TEST_F(ThumbTracks, TheScrollbarGeometryFollowsItsBoundsAndRanges)
{
    struct Case
    {
        const char* what;
        AABB2 bounds;
        ThumbRangeSetting ranges;
        const char* minButton;
        const char* maxButton;
        const char* channel;
        const char* thumb;
    };
    const Case cases[] = {
        {"defaults",
         {0, 0, 200, 20},
         DEFAULT_HORIZONTAL_THUMB_RANGE,
         "(0,0)-(20,20)",
         "(180,0)-(200,20)",
         "(20,0)-(180,20)",
         "(36,2)-(84,18)"},
        {"full thumb",
         {0, 0, 200, 20},
         {true, 0, 1, 0, 1},
         "(0,0)-(20,20)",
         "(180,0)-(200,20)",
         "(20,0)-(180,20)",
         "(20,2)-(180,18)"},
        {"empty scroll range",
         {0, 0, 200, 20},
         {true, 5, 5, 0, 1},
         "(0,0)-(20,20)",
         "(180,0)-(200,20)",
         "(20,0)-(180,20)",
         "(20,0)-(180,20)"},
        {"thumb of no length",
         {0, 0, 200, 20},
         {true, 0, 1, 0.5f, 0.5f},
         "(0,0)-(20,20)",
         "(180,0)-(200,20)",
         "(20,0)-(180,20)",
         "(100,2)-(105,18)"},
        {"shorter than four thicknesses",
         {0, 0, 40, 20},
         DEFAULT_HORIZONTAL_THUMB_RANGE,
         "(0,0)-(10,20)",
         "(30,0)-(40,20)",
         "(10,0)-(30,20)",
         "(12,2)-(18,18)"},
        {"vertical",
         {0, 0, 20, 200},
         {false, 0, 1, 0.1f, 0.4f},
         "(0,0)-(20,20)",
         "(0,180)-(20,200)",
         "(0,20)-(20,180)",
         "(2,36)-(18,84)"},
        {"thin",
         {0, 0, 200, 4},
         DEFAULT_HORIZONTAL_THUMB_RANGE,
         "(0,0)-(4,4)",
         "(196,0)-(200,4)",
         "(4,0)-(196,4)",
         "(23.2,1)-(80.8,3)"},
        {"current range before the scroll range",
         {0, 0, 200, 20},
         {true, 0, 1, -0.5f, -0.25f},
         "(0,0)-(20,20)",
         "(180,0)-(200,20)",
         "(20,0)-(180,20)",
         "(-60,2)-(-20,18)"},
    };
    // On a 200 by 20 bar each end is a square of the bar's thickness, 20, leaving a 160 channel.
    // At 40 long (under four thicknesses) each end takes a quarter of the length, 10, leaving a 20
    // channel and a thumb from 12 to 18. An empty scroll range makes the thumb fill the channel
    // with no inset. A current range of no length still draws 5 long (100 to 105). A current range
    // below the scroll range is not clamped: -0.5..-0.25 lands at 20 − 80 = −60 to 20 − 40 = −20.
    for (const Case& c : cases) {
        ScrollbarPointer bar = MakeScrollbar(c.bounds, c.ranges);
        EXPECT_EQ(ThumbBoxText(bar->GetMinButtonBounds()), c.minButton) << c.what;
        EXPECT_EQ(ThumbBoxText(bar->GetMaxButtonBounds()), c.maxButton) << c.what;
        EXPECT_EQ(ThumbBoxText(bar->GetChannelBounds()), c.channel) << c.what;
        // The "thin" case is 4 thick, giving 4-wide ends, a 192 channel and a thumb from 4 +
        // 0.1·192 = 23.2 to 4 + 0.4·192 = 80.8. It is inset 1 across, where the 20-thick bar is
        // inset 2.
        EXPECT_EQ(ThumbBoxText(bar->GetThumbBounds()), c.thumb) << c.what;
    }
}

TEST_F(ThumbTracks, ADragKeepsTheThumbInTheChannelAndFiresTheNewRange)
{
    struct Case
    {
        const char* what;
        AABB2 bounds;
        ThumbRangeSetting ranges;
        Vector2 point;
        float expectedMin;
        float expectedMax;
    };
    // DragThumbTo centres the thumb on the point along the track and keeps its length. In "middle"
    // the 48-long thumb (0.3 of 160) centred at 100 starts at 76, giving (76 − 20)/160 = 0.35 and
    // an end at 0.65. Past either end the thumb is clamped into the channel and keeps its 0.3
    // width. "vertical" traces the same along y with a 0..10 range, giving 3.5..6.5.
    const Case cases[] = {
        {"middle", {0, 0, 200, 20}, DEFAULT_HORIZONTAL_THUMB_RANGE, {100, 10}, 0.35f, 0.65f},
        {"before the start", {0, 0, 200, 20}, DEFAULT_HORIZONTAL_THUMB_RANGE, {0, 10}, 0.0f, 0.3f},
        {"past the end", {0, 0, 200, 20}, DEFAULT_HORIZONTAL_THUMB_RANGE, {500, 10}, 0.7f, 1.0f},
        {"empty scroll range", {0, 0, 200, 20}, {true, 2, 2, 0, 1}, {60, 10}, 2.0f, 2.0f},
        {"5-unit thumb widens the range", {0, 0, 200, 20}, {true, 0, 1, 0.5f, 0.5f}, {50, 10}, 0.171875f, 0.203125f},
        {"vertical", {0, 0, 20, 200}, {false, 0, 10, 1, 4}, {3, 100}, 3.5f, 6.5f},
    };
    // A current range of no length is widened to the 5 drawn units, 5/160 = 0.03125 of the range.
    // Centred at 50, the thumb spans 47.5 to 52.5, that is (47.5 − 20)/160 = 0.171875 to 0.203125.
    // With an empty scroll range both ends stay at 2, yet the event still fires once.
    for (const Case& c : cases) {
        ScrollbarPointer bar = MakeScrollbar(c.bounds, c.ranges);
        // The companion property set beside the event name is passed unchanged in the event's
        // arguments, together with both ranges. Each drag fires the event exactly once.
        SetOne<std::string>(*bar, "ScrollbarOnThumbMovedEventName", "BarMoved");
        SetOne<std::string>(*bar, "ScrollbarOnThumbMovedEventNameProperty", "volume");
        EventRecorder recorder;
        recorder.Listen("BarMoved");
        bar->DragThumbTo(c.point);
        EXPECT_NEAR(Resolve<float>(*bar, "ScrollbarCurrentRangeMin"), c.expectedMin, 1e-5f) << c.what;
        EXPECT_NEAR(Resolve<float>(*bar, "ScrollbarCurrentRangeMax"), c.expectedMax, 1e-5f) << c.what;
        ASSERT_EQ(recorder.firings.size(), 1u) << c.what;
        const NamedProperties& args = recorder.firings[0].second;
        float value = 0.0f;
        ASSERT_EQ(args.Get("ScrollbarCurrentRangeMin", value), PROPERTY_FETCH_OK);
        EXPECT_NEAR(value, c.expectedMin, 1e-5f) << c.what;
        ASSERT_EQ(args.Get("ScrollbarCurrentRangeMax", value), PROPERTY_FETCH_OK);
        EXPECT_NEAR(value, c.expectedMax, 1e-5f) << c.what;
        ASSERT_EQ(args.Get("ScrollbarScrollRangeMin", value), PROPERTY_FETCH_OK);
        EXPECT_EQ(value, c.ranges.scrollMin) << c.what;
        ASSERT_EQ(args.Get("ScrollbarScrollRangeMax", value), PROPERTY_FETCH_OK);
        EXPECT_EQ(value, c.ranges.scrollMax) << c.what;
        std::string companion;
        EXPECT_EQ(args.Get("ScrollbarOnThumbMovedEventNameProperty", companion), PROPERTY_FETCH_OK);
        EXPECT_EQ(companion, "volume");
    }
}

TEST_F(ThumbTracks, ADragOfABarOfNoLengthChangesAndFiresNothing)
{
    // Both widgets have zero width, so there is no channel to map the point onto. Each keeps its
    // current range and neither fires, even with an event name set.
    ScrollbarPointer bar = MakeScrollbar({50, 0, 50, 20}, DEFAULT_HORIZONTAL_THUMB_RANGE);
    SliderPointer slider = MakeSlider({50, 0, 50, 20});
    SetOne<std::string>(*bar, "ScrollbarOnThumbMovedEventName", "Moved");
    SetOne<std::string>(*slider, "SliderOnThumbMovedEventName", "Moved");
    EventRecorder recorder;
    recorder.Listen("Moved");
    bar->DragThumbTo({60, 10});
    slider->DragThumbTo({60, 10});
    EXPECT_TRUE(recorder.firings.empty());
    EXPECT_FLOAT_EQ(Resolve<float>(*bar, "ScrollbarCurrentRangeMin"), 0.1f);
    EXPECT_FLOAT_EQ(Resolve<float>(*slider, "SliderCurrentRangeMin"), 0.1f);
    EXPECT_FLOAT_EQ(Resolve<float>(*slider, "SliderCurrentRangeMax"), 0.4f);
}

TEST_F(ThumbTracks, AnEmptyEventNameStillUpdatesTheRange)
{
    // With no event name set, the drag still moves the range exactly as in the "middle" case, to
    // 0.35.
    ScrollbarPointer bar = MakeScrollbar({0, 0, 200, 20}, DEFAULT_HORIZONTAL_THUMB_RANGE);
    bar->DragThumbTo({100, 10});
    EXPECT_NEAR(Resolve<float>(*bar, "ScrollbarCurrentRangeMin"), 0.35f, 1e-5f);
}

TEST_F(ThumbTracks, APressOnTheThumbKeepsItsGrabAndOneInTheChannelWaitsForTheMove)
{
    ScrollbarPointer bar = MakeScrollbar({0, 0, 200, 20}, DEFAULT_HORIZONTAL_THUMB_RANGE);
    // The pointer position is read from the frame held by the bar's context, not from the event.
    // The test writes it directly and puts back the saved value at the end.
    Vector2& pointer = bar->GetContext().GetFrame().pointerPosition;
    const Vector2 savedPointer = pointer;
    // A press starts nothing unless the bar holds the focus, as the last press in this test shows.
    bar->GrabFocus();
    BaseWidget* handledBy = nullptr;

    pointer = Vector2(50, 5); // on the thumb (36..84), 10 left of and 5 above its centre
    ASSERT_TRUE(bar->HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, handledBy, false));
    EXPECT_EQ(handledBy, bar.get());
    EXPECT_TRUE(bar->IsDraggingThumb());
    // The offset is the thumb's centre (60,10) minus the pointer (50,5). The drag keeps this
    // offset, so moving the pointer to (90,5) puts the centre at 100, which is the "middle" case's
    // 0.35.
    EXPECT_EQ(bar->GetThumbGrabOffset(), Vector2(10, 5));
    EXPECT_TRUE(bar->HandlePointerMoveEvent({90, 5}));
    EXPECT_NEAR(Resolve<float>(*bar, "ScrollbarCurrentRangeMin"), 0.35f, 1e-5f);
    handledBy = nullptr;
    ASSERT_TRUE(bar->HandleInputEvent(INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON, handledBy, false));
    EXPECT_EQ(handledBy, bar.get());
    EXPECT_FALSE(bar->IsDraggingThumb());

    pointer = Vector2(170, 10); // in the channel, past the thumb (76..124)
    ASSERT_TRUE(bar->HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, handledBy, false));
    // A press in the channel off the thumb has no grab offset and moves nothing until the pointer
    // moves. Then the centre goes to 170, the 48-long thumb would end at 194, and it is clamped so
    // the range ends at 1.0.
    EXPECT_EQ(bar->GetThumbGrabOffset(), Vector2(0, 0));
    EXPECT_NEAR(Resolve<float>(*bar, "ScrollbarCurrentRangeMin"), 0.35f, 1e-5f) << "nothing moves on the press";
    bar->HandlePointerMoveEvent({170, 10});
    EXPECT_NEAR(Resolve<float>(*bar, "ScrollbarCurrentRangeMax"), 1.0f, 1e-5f) << "clamped to the channel's end";
    // Releasing the focus also ends the drag.
    bar->ReleaseFocus();
    EXPECT_FALSE(bar->IsDraggingThumb());

    bar->GrabFocus();
    // A press on an end button starts no thumb drag.
    pointer = Vector2(10, 10); // on the min end button
    bar->HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, handledBy, false);
    EXPECT_FALSE(bar->IsDraggingThumb());
    bar->ReleaseFocus();
    pointer = Vector2(60, 10);
    EXPECT_FALSE(bar->HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, handledBy, false))
        << "without the focus nothing starts";
    EXPECT_FALSE(bar->IsDraggingThumb());
    pointer = savedPointer;
}

TEST_F(ThumbTracks, TheScrollbarPassesButtonTexturesAndCoordinatesToItsEndButtons)
{
    ScrollbarPointer bar = MakeScrollbar({0, 0, 200, 20}, DEFAULT_HORIZONTAL_THUMB_RANGE);
    // Only the addresses of these textures are compared, never their contents.
    Texture images[5];
    Texture* enabled = &images[0];
    Texture* disabled = &images[1];
    Texture* focused = &images[2];
    Texture* increase = &images[3];
    Texture* decrease = &images[4];
    NamedProperties textures;
    textures.Set<Texture*>("ButtonEnabledTexture", enabled);
    textures.Set<Texture*>("ButtonDisabledTexture", disabled);
    textures.Set<Texture*>("ButtonFocusedTexture", focused);
    textures.Set<Texture*>("IncreaseTexture", increase);
    textures.Set<Texture*>("DecreaseTexture", decrease);
    textures.Set<Vector2>("ButtonMinBaseTextureCoords", Vector2(0.25f, 0.5f));
    textures.Set<Vector2>("ButtonMaxBaseTextureCoords", Vector2(0.75f, 1.0f));
    bar->SetProperties(textures, false);

    // The scrollbar copies the button textures to both end buttons as their own BaseTexture.
    // Enabled goes in as a plain property, disabled in the disabled state, and focused in both the
    // focused and activated states. The texture coordinates go over as the buttons'
    // MinBaseTextureCoords and MaxBaseTextureCoords.
    for (ButtonWidget* button : {&bar->GetMinButton(), &bar->GetMaxButton()}) {
        const WidgetPropertyStore& store = button->GetPropertyStore();
        Texture* texture = nullptr;
        EXPECT_EQ(store.GetOwnProperties().Get("BaseTexture", texture), PROPERTY_FETCH_OK);
        EXPECT_EQ(texture, enabled);
        EXPECT_EQ(store.GetOwnStateProperties(UI_STATE_DISABLED).Get("BaseTexture", texture), PROPERTY_FETCH_OK);
        EXPECT_EQ(texture, disabled);
        for (UIState state : {UI_STATE_FOCUSED, UI_STATE_ACTIVATED}) {
            EXPECT_EQ(store.GetOwnStateProperties(state).Get("BaseTexture", texture), PROPERTY_FETCH_OK);
            EXPECT_EQ(texture, focused);
        }
        EXPECT_EQ(Resolve<Vector2>(*button, "MinBaseTextureCoords"), Vector2(0.25f, 0.5f));
        EXPECT_EQ(Resolve<Vector2>(*button, "MaxBaseTextureCoords"), Vector2(0.75f, 1.0f));
        EXPECT_EQ(button->GetParent(), nullptr);
    }
    // IncreaseTexture becomes the max button's overlay and DecreaseTexture the min button's, and
    // the max button's label is empty.
    EXPECT_EQ(Resolve<Texture*>(bar->GetMaxButton(), "OverlayTexture"), increase);
    EXPECT_EQ(Resolve<Texture*>(bar->GetMinButton(), "OverlayTexture"), decrease);
    EXPECT_EQ(Resolve<std::string>(*bar->GetMaxButton().GetLabel(), "Label"), "");
    // The end buttons are named after the bar with MinButton and MaxButton appended. They have no
    // parent and are not in its child list, so they are reached only through GetMinButton and
    // GetMaxButton.
    EXPECT_EQ(bar->GetMinButton().GetName(), "BarMinButton");
    EXPECT_EQ(bar->GetMaxButton().GetName(), "BarMaxButton");
    EXPECT_TRUE(bar->GetInternalChildList().empty()) << "the end buttons are no children";
}

TEST_F(ThumbTracks, TheScrollbarDrawsItsEndsChannelAndThumbInOrder)
{
    ScrollbarPointer bar = MakeScrollbar({0, 0, 200, 20}, DEFAULT_HORIZONTAL_THUMB_RANGE);
    NamedProperties tints;
    tints.Set<Rgba>("ScrollbarChannelTint", Rgba(0, 0, 255, 200));
    tints.Set<Rgba>("ScrollbarThumbTint", Rgba(255, 0, 0, 255));
    tints.Set<float>("ScrollbarThumbTintAlpha", 0.5f);
    bar->SetProperties(tints, false);
    // Only this Draw's calls are kept. The last three, untextured, are the channel fill, the
    // channel outline and the thumb fill.
    m_renderer.calls.clear();
    ASSERT_TRUE(bar->Draw());
    ASSERT_GE(m_renderer.calls.size(), 3u);
    const std::vector<std::string> untextured(m_renderer.calls.end() - 3, m_renderer.calls.end());
    // The channel fill takes half the channel tint's alpha (200 becomes 100), while the outline,
    // two wide, keeps all of it. The thumb's alpha is 255 × 0.5 = 127.5, printed as 127.
    EXPECT_EQ(untextured, (std::vector<std::string>{
                              "Rect (20,0)-(180,20) 0,0,255,100 filled shade 0 width 1",
                              "Rect (20,0)-(180,20) 0,0,255,200 outline shade 0 width 2",
                              "Rect (36,2)-(84,18) 255,0,0,127 filled shade 0 width 1",
                          }));

    // With textures set, both ends are drawn as quads whose texture coordinates are rotated for a
    // horizontal bar, the max end turned the opposite way from the min end. The channel and thumb
    // are drawn as textured boxes in their tints, and the channel keeps its full 200 alpha.
    Texture images[3];
    NamedProperties textures;
    textures.Set<Texture*>("ScrollbarEndButtonTexture", &images[0]);
    textures.Set<Texture*>("ScrollbarChannelTexture", &images[1]);
    textures.Set<Texture*>("ScrollbarThumbTexture", &images[2]);
    bar->SetProperties(textures, false);
    m_renderer.calls.clear();
    ASSERT_TRUE(bar->Draw());
    ASSERT_GE(m_renderer.calls.size(), 4u);
    const std::vector<std::string> textured(m_renderer.calls.end() - 4, m_renderer.calls.end());
    EXPECT_EQ(textured, (std::vector<std::string>{
                            "TexturedQuad (0,0)(20,0)(20,20)(0,20) 255,255,255,255 (1,0)(1,1)(0,1)(0,0)",
                            "TexturedQuad (180,0)(200,0)(200,20)(180,20) 255,255,255,255 (0,1)(0,0)(1,0)(1,1)",
                            "Textured (20,0)-(180,20) 0,0,255,200 (0,0)-(1,1)",
                            "Textured (36,2)-(84,18) 255,0,0,127 (0,0)-(1,1)",
                        }));

    // Once vertical and 20 by 200, the ends are plain textured boxes, the max end with its
    // coordinates flipped from (1,1) to (0,0). The slice takes the two calls just before the
    // channel and thumb.
    SetOne<bool>(*bar, "ScrollbarIsHorizontal", false);
    Place(*bar, AABB2(0, 0, 20, 200));
    m_renderer.calls.clear();
    bar->Draw();
    const std::vector<std::string> vertical(m_renderer.calls.end() - 4, m_renderer.calls.end() - 2);
    EXPECT_EQ(vertical, (std::vector<std::string>{
                            "Textured (0,0)-(20,20) 255,255,255,255 (0,0)-(1,1)",
                            "Textured (0,180)-(20,200) 255,255,255,255 (1,1)-(0,0)",
                        }));
}

TEST_F(ThumbTracks, TheSliderSharesTheThumbAndReportsItsPlaceAsFloatValue)
{
    SliderPointer slider = MakeSlider({0, 0, 100, 20});
    // The slider has no end buttons, so its thumb maps over the whole width: 0.1·100 = 10 to
    // 0.4·100 = 40.
    EXPECT_EQ(ThumbBoxText(slider->GetThumbBounds()), "(10,2)-(40,18)");
    SetOne<std::string>(*slider, "SliderOnThumbMovedEventName", "Slid");
    EventRecorder recorder;
    recorder.Listen("Slid");
    struct Case
    {
        Vector2 point;
        float floatValue;
    };
    // FloatValue places the thumb within the span it can travel. At 50 the 30-long thumb starts at
    // 35, a current min of 0.35, and 0.35 over the 0.7 left for travel is 0.5. The clamped drags
    // give 0 and 1.
    for (const Case& c : {Case{{-50, 10}, 0.0f}, Case{{500, 10}, 1.0f}, Case{{50, 10}, 0.5f}}) {
        slider->DragThumbTo(c.point);
        ASSERT_FALSE(recorder.firings.empty());
        float value = -1.0f;
        ASSERT_EQ(recorder.firings.back().second.Get("FloatValue", value), PROPERTY_FETCH_OK);
        EXPECT_NEAR(value, c.floatValue, 1e-5f);
    }
    // With the thumb covering the whole range there is no travel, so FloatValue comes out 0 and
    // the range is not set to NaN.
    SetOne<float>(*slider, "SliderCurrentRangeMin", 0.0f);
    SetOne<float>(*slider, "SliderCurrentRangeMax", 1.0f);
    slider->DragThumbTo({50, 10});
    float value = -1.0f;
    ASSERT_EQ(recorder.firings.back().second.Get("FloatValue", value), PROPERTY_FETCH_OK);
    EXPECT_EQ(value, 0.0f) << "a thumb filling the travel has no place";
    EXPECT_FALSE(std::isnan(Resolve<float>(*slider, "SliderCurrentRangeMin")));
}

TEST_F(ThumbTracks, TheSliderDrawsItsChannelAndThumbOverItsAnimatedBounds)
{
    // At 4 high the thumb is inset 1 (y from 1 to 3) and spans 10 to 40. The channel covers the
    // whole bounds, filled at half the default white's alpha and outlined at full alpha.
    SliderPointer slider = MakeSlider({0, 0, 100, 4});
    m_renderer.calls.clear();
    ASSERT_TRUE(slider->Draw());
    const std::vector<std::string> tail(m_renderer.calls.end() - 3, m_renderer.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "Rect (0,0)-(100,4) 255,255,255,127 filled shade 0 width 1",
                        "Rect (0,0)-(100,4) 255,255,255,255 outline shade 0 width 2",
                        "Rect (10,1)-(40,3) 255,255,255,255 filled shade 0 width 1",
                    }));
}
