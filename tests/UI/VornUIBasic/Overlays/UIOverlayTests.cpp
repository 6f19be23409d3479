// The developer overlays as drawing calls: where each box goes, every line's text, place, height and
// colour, the layout counters shown and then cleared, the flags of the widgets under the pointer, the
// outlines of mode 1 and the located widget's blinking marker. The screen is 1024 wide and the pointer at
// (100, 50) unless a test moves it, so the boxes take the right half: x from 524 to 1024.
#include "UI/VornUIBasic/Overlays/OverlayTestSupport.h"

#include "Core/Time/Clock.h"
#include "Core/Xml/XMLNode.h"
#include "Motion/Animation/AnimatableBase.h"
#include "Motion/Animation/PropertyAnimationDefinition.h"
#include "Motion/Animation/PropertyAnimationInstance.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr const char* BOX_ON_THE_RIGHT = "Rect (524,0)-(1024,138) 0,0,0,200 filled shade 0 width 1";
constexpr const char* GOLD_COLOUR_TEXT = "255,180,0,255";

// A widget whose drawing and children's rendering take the time the test gives them, on the time system
// the test moves by hand.
class TimedWidget : public PlainWidget
{
public:
    explicit TimedWidget(BaseWidget* parent, ManualTimeSystem* time = nullptr)
        : PlainWidget("Leaf", parent), m_time(time)
    {}

    bool Draw() override
    {
        Spend(drawMicroseconds);
        return PlainWidget::Draw();
    }
    void RenderChildren() override
    {
        Spend(childrenMicroseconds);
        PlainWidget::RenderChildren();
    }

    int drawMicroseconds = 0;
    int childrenMicroseconds = 0;

protected:
    ~TimedWidget() override = default;

private:
    void Spend(int microseconds)
    {
        if (m_time) {
            m_time->AdvanceMicroseconds(microseconds);
        }
    }

    ManualTimeSystem* m_time;
};

class UIOverlays : public OverlayTest
{
protected:
    // A window over (0, 0)-(400, 300) on the root window's stack holding a shown leaf over (50, 20)-(250, 120),
    // both under the pointer. The root window updates only the windows of its stack, and they their children.
    TimedWidget& AddLeaf()
    {
        NamedProperties properties = MakeWidgetProperties(UI_WIDGET_TYPE_WINDOW, "Panel");
        properties.Set<Vector2>("Size", Vector2(400.0f, 300.0f));
        properties.Set<Vector2>("Offset", Vector2(0.0f, 0.0f));
        WindowWidget& panel = CreateStackedWindow(properties);
        m_panelHandle = panel.GetHandle();
        auto* leaf = new TimedWidget(&panel, m_time);
        panel.AddDynamicChild(leaf);
        panel.InitializeDynamicChild(leaf);
        SetOne<Vector2>(*leaf, "Size", Vector2(200.0f, 100.0f));
        SetOne<Vector2>(*leaf, "Offset", Vector2(50.0f, 20.0f));
        leaf->Show();
        return *leaf;
    }

    int m_panelHandle = UI_HANDLE_NONE;

    static std::vector<std::string> Slice(const std::vector<std::string>& calls, size_t from, size_t count)
    {
        if (calls.size() < from + count) {
            ADD_FAILURE() << "only " << calls.size() << " calls";
            return calls;
        }
        return std::vector<std::string>(calls.begin() + from, calls.begin() + from + count);
    }

    static std::string FindCallContaining(const std::vector<std::string>& calls, const std::string& part)
    {
        for (const std::string& call : calls) {
            if (call.find(part) != std::string::npos) {
                return call;
            }
        }
        return "no call holds " + part;
    }
};

} // namespace

TEST_F(UIOverlays, AnEmptyStackShowsTheTitleAndTheCountersThenClearsThem)
{
    AddMainFont();
    SetMode(2);
    m_ui.BeginFrame();
    m_ui.EndFrame();
    UIContext::Get().GetFrame().layoutCounters = UILayoutCallCounters{3, 1, 4, 1, 5, 9, 12345};
    m_renderer.calls.clear();

    m_ui.RenderDeveloperOverlays();

    const std::string gold = std::string(" 12 ") + GOLD_COLOUR_TEXT + " ";
    EXPECT_EQ(Slice(m_renderer.calls, 0, 9),
              (std::vector<std::string>{BOX_ON_THE_RIGHT, "Text (524,14) 14 255,255,255,255 Root Window Stack",
                                        "Text (524,26)" + gold + "00003 calls to SetParentBounds()",
                                        "Text (524,38)" + gold + "00001 calls to SetBounds()",
                                        "Text (524,50)" + gold + "00004 calls to ComputeSize()",
                                        "Text (524,62)" + gold + "00001 calls to ComputeBounds()",
                                        "Text (524,74)" + gold + "00005 calls to CheckBounds()",
                                        "Text (524,86)" + gold + "00009 calls to LayOutChildren()",
                                        "Text (524,98)" + gold + "12345 total dirty widgets"}));
    const UILayoutCallCounters& counters = UIContext::Get().GetFrame().layoutCounters;
    for (int value : {counters.setParentBounds, counters.setBounds, counters.computeSize, counters.computeBounds,
                      counters.checkBounds, counters.layOutChildren, counters.dirtyWidgets}) {
        EXPECT_EQ(value, 0);
    }
    // The verbose box begins where the stack box ends: the root window alone is under the pointer.
    EXPECT_EQ(Slice(m_renderer.calls, 9, 2),
              (std::vector<std::string>{"PushMatrix", "Rect (524,138)-(1024,194) 0,0,0,200 filled shade 0 width 1"}));
}

// A window being pushed is green "Pushing On"; once the root window's update has put it on the stack it is
// light blue "On Stack". One window makes the box 14 higher and moves the counters down a line.
TEST_F(UIOverlays, AWindowBeingPushedTurnsFromGreenToLightBlueOnceOnTheStack)
{
    AddMainFont();
    SetMode(1);
    const int handle = Create(UI_WIDGET_TYPE_WINDOW, "Dialog");
    NamedProperties push;
    push.Set<int>("Handle", handle);
    VornEventSystem::GetInstance().FireEvent("WindowPushEvent", push);
    ASSERT_EQ(Find<WindowWidget>(handle)->GetState(), UI_STATE_IDLE);
    UIContext::Get().GetFrame().layoutCounters = UILayoutCallCounters();

    m_ui.RenderDeveloperOverlays();
    EXPECT_EQ(Slice(m_renderer.calls, 0, 4),
              (std::vector<std::string>{"Rect (524,0)-(1024,152) 0,0,0,200 filled shade 0 width 1",
                                        "Text (524,14) 14 255,255,255,255 Root Window Stack",
                                        Stringf("Text (524,28) 14 0,255,0,255 #%04d Pushing On Dialog (Idle)", handle),
                                        Stringf("Text (524,40) 12 %s 00000 calls to SetParentBounds()", GOLD_COLOUR_TEXT)}));

    GetRoot().Update();
    const WindowWidget& window = *Find<WindowWidget>(handle);
    ASSERT_EQ(window.GetStackStatus(), WINDOW_IN_STACK);
    UIContext::Get().GetFrame().layoutCounters = UILayoutCallCounters();
    m_renderer.calls.clear();
    m_ui.RenderDeveloperOverlays();
    EXPECT_EQ(m_renderer.calls.at(2), Stringf("Text (524,28) 14 128,128,255,255 #%04d On Stack Dialog (%s)", handle,
                                              GetVornUINameForState(window.GetState())));
}

// Without the font the boxes are still drawn, but no text: the counters stay and the stack overlay leaves
// the cursor at 0, so the verbose box starts 40 down.
TEST_F(UIOverlays, WithoutTheFontTheBoxesStayAndTheCountersAreKept)
{
    SetMode(2);
    m_ui.BeginFrame();
    m_ui.EndFrame();
    UIContext::Get().GetFrame().layoutCounters = UILayoutCallCounters{3, 1, 4, 1, 5, 9, 2};
    m_renderer.calls.clear();

    m_ui.RenderDeveloperOverlays();

    EXPECT_EQ(m_renderer.calls,
              (std::vector<std::string>{BOX_ON_THE_RIGHT, "PushMatrix",
                                        "Rect (524,40)-(1024,96) 0,0,0,200 filled shade 0 width 1", "PopMatrix"}));
    EXPECT_EQ(UIContext::Get().GetFrame().layoutCounters.computeSize, 4);
    EXPECT_EQ(UIContext::Get().GetFrame().layoutCounters.dirtyWidgets, 2);
}

TEST_F(UIOverlays, TheBoxesTakeTheHalfOfTheScreenThePointerIsNotIn)
{
    AddMainFont();
    SetMode(2);
    const struct
    {
        int pointerX;
        HorizontalAlignment side;
        const char* box;
    } cases[] = {
        {100, HALIGN_RIGHT, BOX_ON_THE_RIGHT},
        {511, HALIGN_RIGHT, BOX_ON_THE_RIGHT},
        {512, HALIGN_LEFT, "Rect (0,0)-(500,138) 0,0,0,200 filled shade 0 width 1"},
        {1000, HALIGN_LEFT, "Rect (0,0)-(500,138) 0,0,0,200 filled shade 0 width 1"},
    };
    for (const auto& c : cases) {
        m_pointer.pointer = IntVector2(c.pointerX, 300);
        const std::vector<std::string> calls = FrameAndOverlayCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls[0], c.box) << c.pointerX;
        EXPECT_EQ(m_ui.GetStackOverlayHorizontalAlignment(), c.side) << c.pointerX;
    }
}

// The side the game module asks for holds only until a box is placed: frames without boxes keep it.
TEST_F(UIOverlays, APreferredSideLastsUntilTheNextBoxIsPlaced)
{
    AddMainFont();
    NamedProperties preferences;
    preferences.Set<HorizontalAlignment>("DefaultHorizontalAlignment", HALIGN_LEFT);
    VornEventSystem::GetInstance().FireEvent("SetUIStackOverlayPreferences", preferences);
    ASSERT_EQ(m_ui.GetStackOverlayHorizontalAlignment(), HALIGN_LEFT);

    m_ui.BeginFrame();
    m_ui.EndFrame();
    EXPECT_EQ(m_ui.GetStackOverlayHorizontalAlignment(), HALIGN_LEFT) << "mode 0 places no box";

    SetMode(1);
    m_ui.BeginFrame();
    m_ui.EndFrame();
    EXPECT_EQ(m_ui.GetStackOverlayHorizontalAlignment(), HALIGN_RIGHT);
}

// Mode 0 draws no box and resets nothing, so the counters keep growing until the overlay is switched on.
TEST_F(UIOverlays, ModeZeroDrawsNoBoxAndTheCountersKeepGrowing)
{
    AddMainFont();
    AddLeaf();
    UIContext::Get().GetFrame().layoutCounters = UILayoutCallCounters{100, 100, 100, 100, 100, 100, 100};

    const std::vector<std::string> calls = FrameAndOverlayCalls();

    EXPECT_EQ(calls, (std::vector<std::string>{"PushMatrix", "PopMatrix"}));
    EXPECT_GT(UIContext::Get().GetFrame().layoutCounters.setBounds, 100);
    EXPECT_GT(UIContext::Get().GetFrame().layoutCounters.setParentBounds, 100);
}

TEST_F(UIOverlays, NothingIsDrawnWhileTheDeveloperFeaturesAreOff)
{
    AddMainFont();
    SetMode(1);
    m_ui.SetLocatedWidgetHandle(AddLeaf().GetHandle());
    VornCore::SetDeveloperFeaturesOn(false);

    EXPECT_TRUE(FrameAndOverlayCalls().empty());
}

// The header, the legend, then a line per widget under the pointer in update order: the root window and
// the panel (containers, virtual by default: blue "v") and the leaf, indented a step per ancestor.
TEST_F(UIOverlays, TheVerboseBoxListsTheWidgetsUnderThePointerWithTheirTimes)
{
    AddMainFont();
    SetMode(2);
    TimedWidget& leaf = AddLeaf();
    m_ui.BeginFrame();
    m_ui.EndFrame();
    ASSERT_EQ(leaf.GetBounds(), AABB2(50.0f, 20.0f, 250.0f, 120.0f));
    ASSERT_EQ(UIContext::Get().GetFrame().updatedWidgets.size(), 3u);
    leaf.SetState(UI_STATE_IDLE);
    // Its drawing takes 3.4 ms, its children 9.1 ms: 12.5 ms in all, 3.4 its own.
    leaf.drawMicroseconds = 3400;
    leaf.childrenMicroseconds = 9100;
    leaf.Render();
    m_renderer.calls.clear();

    m_ui.RenderDeveloperOverlays();

    EXPECT_EQ(Slice(m_renderer.calls, 10, 7),
              (std::vector<std::string>{
                  "PushMatrix", "Rect (524,152)-(1024,236) 0,0,0,200 filled shade 0 width 1",
                  Stringf("Text (524,166) 14 %s # updated: 3           Cursor at: 100, 50", GOLD_COLOUR_TEXT),
                  "Text (524,180) 14 255,255,255,255 (d)isabled, (a)nimating, (t)ransparent=green, (v)irtual=blue, "
                  "(f)ocused=red",
                  Stringf("Text (524,194) 14 128,128,255,255 #%04d 000ms (self: 000.000) +-Window (RootWindow:Idle) v",
                          GetRoot().GetHandle()),
                  Stringf("Text (524,208) 14 128,128,255,255 #%04d 000ms (self: 000.000)    +-Window (Panel:Idle) v",
                          m_panelHandle),
                  Stringf("Text (524,222) 14 128,128,128,255 #%04d 012ms (self: 003.400)       +-Basic (Leaf:Idle) ",
                          leaf.GetHandle())}));
    EXPECT_EQ(m_ui.GetOverlayTextCursor(), Vector2(524.0f, 222.0f));
}

// Three ancestors indent a widget by nine blanks, four by twelve; one outside the pointer is not listed.
TEST_F(UIOverlays, TheIndentGrowsThreeBlanksPerAncestorAndOnlyWidgetsUnderThePointerAreListed)
{
    AddMainFont();
    SetMode(2);
    TimedWidget& leaf = AddLeaf();
    auto* middle = new TimedWidget(&leaf);
    leaf.AddInternalChild(middle);
    auto* deepest = new TimedWidget(middle);
    middle->AddInternalChild(deepest);
    auto* elsewhere = new TimedWidget(&leaf);
    leaf.AddInternalChild(elsewhere);
    for (TimedWidget* widget : {middle, deepest}) {
        SetOne<Vector2>(*widget, "Size", Vector2(200.0f, 100.0f));
        widget->Show();
    }
    SetOne<Vector2>(*elsewhere, "Size", Vector2(10.0f, 10.0f));
    SetOne<Vector2>(*elsewhere, "Offset", Vector2(150.0f, 80.0f));
    elsewhere->Show();

    const std::vector<std::string> calls = FrameAndOverlayCalls();

    ASSERT_EQ(UIContext::Get().GetFrame().updatedWidgets.size(), 6u);
    EXPECT_EQ(calls.at(11), "Rect (524,152)-(1024,264) 0,0,0,200 filled shade 0 width 1") << "five of the six";
    const std::string middleLine = FindCallContaining(calls, Stringf("#%04d ", middle->GetHandle()));
    EXPECT_NE(middleLine.find(") " + std::string(9, ' ') + "+-Basic"), std::string::npos) << middleLine;
    const std::string deepestLine = FindCallContaining(calls, Stringf("#%04d ", deepest->GetHandle()));
    EXPECT_NE(deepestLine.find(") " + std::string(12, ' ') + "+-Basic"), std::string::npos) << deepestLine;
    EXPECT_EQ(FindCallContaining(calls, Stringf("#%04d ", elsewhere->GetHandle())),
              Stringf("no call holds #%04d ", elsewhere->GetHandle()));
}

// Each flag adds its letter and changes the line's colour from grey; the order of the letters is fixed.
TEST_F(UIOverlays, EachFlagAddsItsLetterAndColour)
{
    AddMainFont();
    SetMode(2);
    TimedWidget& leaf = AddLeaf();
    m_ui.BeginFrame();
    m_ui.EndFrame();
    XMLNode animations = ParseXML("<AnimationSet><Animation Name=\"Pulse\" Style=\"loop\">"
                                  "<Animatable name=\"TintAlpha\" value=\"0\"><KeyFrame time=\"1\" value=\"1\"/>"
                                  "</Animatable></Animation></AnimationSet>");
    AnimatableBase::LoadGlobalAnimatables(animations);
    PropertyAnimationDefinition::LoadAnimations(animations);
    XMLNode::DeleteNodeContent(animations);
    // Each plays the pulse where the case puts it, started at once as the widget's next Update would.
    const auto playOverlay = [](TimedWidget& w) {
        SetOne<std::string>(w, "PlayOverlayAnim", "Pulse");
        w.StartAnyPendingAnimations();
    };
    const auto playForState = [](TimedWidget& w, const char* property) {
        SetOne<std::string>(w, property, "Pulse");
        w.StartAnyPendingAnimations();
    };
    Clock& applicationClock = m_time->GetApplicationClock();
    // Twice the application time's fraction g gives p = g * g of the way from grey to white: at 0.4 s
    // g = 0.8 and p = 0.64, 128 becoming 210; at 0.75 s g = 0.5 and p = 0.25, 128 becoming 160.
    const struct
    {
        const char* name;
        std::function<void(TimedWidget&)> set;
        const char* state;
        const char* letters;
        const char* color;
    } cases[] = {
        {"idle", [](TimedWidget&) {}, "Idle", "", "128,128,128,255"},
        // Each case ends in the state it names, whatever the change of the flags did to the state.
        {"disabled itself",
         [](TimedWidget& w) {
             w.SetEnabled(false);
             w.SetState(UI_STATE_IDLE);
         },
         "Idle", "d", "64,64,64,255"},
        {"disabled by its parent",
         [](TimedWidget& w) {
             w.Disable(true);
             w.SetState(UI_STATE_IDLE);
         },
         "Idle", "d", "64,64,64,255"},
        {"transparent and focused",
         [](TimedWidget& w) {
             SetOne<bool>(w, "Transparent", true);
             w.SetState(UI_STATE_FOCUSED);
         },
         "Focused", "tf", "255,255,128,255"},
        {"selected", [](TimedWidget& w) { w.SetState(UI_STATE_SELECTED); }, "Selected", "f", "255,128,128,255"},
        {"activated while disabled",
         [](TimedWidget& w) {
             w.SetEnabled(false);
             w.SetState(UI_STATE_ACTIVATED);
         },
         "Activated", "df", "255,64,64,255"},
        {"hidden", [](TimedWidget& w) { w.SetState(UI_STATE_HIDDEN); }, "Hidden", "", "128,128,128,128"},
        {"its overlay animation running at 0.4 s",
         [&](TimedWidget& w) {
             playOverlay(w);
             applicationClock.m_time = 0.4;
         },
         "Idle", "a", "210,210,210,255"},
        {"its state animation running at 0.75 s",
         [&](TimedWidget& w) {
             playForState(w, "IdleAnim");
             applicationClock.m_time = 0.75;
         },
         "Idle", "a", "160,160,160,255"},
        {"animating, transparent and focused at 0.75 s",
         [&](TimedWidget& w) {
             // The state first: entering it chooses that state's animation (none here).
             SetOne<bool>(w, "Transparent", true);
             w.SetState(UI_STATE_FOCUSED);
             playForState(w, "FocusedAnim");
             applicationClock.m_time = 0.75;
         },
         "Focused", "atf", "255,255,160,255"},
        {"its animation ended",
         [&](TimedWidget& w) {
             playOverlay(w);
             w.GetAnimator().GetOverlayAnimation()->Stop();
         },
         "Idle", "", "128,128,128,255"},
        {"located", [this](TimedWidget& w) { m_ui.SetLocatedWidgetHandle(w.GetHandle()); }, "Idle", "W",
         "128,128,128,255"},
    };
    for (const auto& c : cases) {
        leaf.SetEnabled(true);
        leaf.Enable(true);
        SetOne<bool>(leaf, "Transparent", false);
        leaf.SetState(UI_STATE_IDLE);
        m_ui.SetLocatedWidgetHandle(UI_HANDLE_NONE);
        for (const char* property : {"PlayOverlayAnim", "IdleAnim", "FocusedAnim"}) {
            SetOne<std::string>(leaf, property, "");
        }
        c.set(leaf);
        m_renderer.calls.clear();

        m_ui.RenderDeveloperOverlays();

        const std::string line = FindCallContaining(m_renderer.calls, "+-Basic (Leaf:");
        EXPECT_EQ(line, Stringf("Text (524,222) 14 %s #%04d 000ms (self: 000.000)       +-Basic (Leaf:%s) %s", c.color,
                                leaf.GetHandle(), c.state, c.letters))
            << c.name;
    }
    for (const char* property : {"PlayOverlayAnim", "IdleAnim", "FocusedAnim"}) {
        SetOne<std::string>(leaf, property, "");
    }
    PropertyAnimationDefinition::UnloadAnimations();
    AnimatableBase::ClearGlobalAnimatables();
}

// Mode 1 outlines each widget under the pointer in red, in its own transform; mode 2 does not.
TEST_F(UIOverlays, OnlyModeOneOutlinesTheWidgetsUnderThePointer)
{
    AddMainFont();
    TimedWidget& leaf = AddLeaf();
    SetMode(1);
    const std::vector<std::string> withOutlines = FrameAndOverlayCalls();
    ASSERT_EQ(leaf.GetBounds(), AABB2(50.0f, 20.0f, 250.0f, 120.0f));
    EXPECT_EQ(Slice(withOutlines, 14, 12),
              (std::vector<std::string>{"PushMatrix", "MultMatrix",
                                        Stringf("Rect (0,0)-(%g,%g) 255,0,0,255 outline shade 0 width 1",
                                                GetScreenRect().maxX, GetScreenRect().maxY),
                                        "PopMatrix", "PushMatrix", "MultMatrix",
                                        "Rect (0,0)-(400,300) 255,0,0,255 outline shade 0 width 1", "PopMatrix",
                                        "PushMatrix", "MultMatrix",
                                        "Rect (50,20)-(250,120) 255,0,0,255 outline shade 0 width 1", "PopMatrix"}));
    EXPECT_EQ(m_renderer.matrixDepth, 0);

    SetMode(2);
    const std::vector<std::string> withoutOutlines = FrameAndOverlayCalls();
    EXPECT_EQ(FindCallContaining(withoutOutlines, "outline"), "no call holds outline");
}

// The marker: four lines of width 2 from the fixed points to the widget's corners and an outline of width
// 3, all fading from white to black over the first half of each second and invisible over the second.
TEST_F(UIOverlays, TheLocatedWidgetsMarkerBlinksWithTheTimeInEveryMode)
{
    AddMainFont();
    TimedWidget& leaf = AddLeaf();
    m_ui.SetLocatedWidgetHandle(leaf.GetHandle());
    const struct
    {
        int milliseconds;
        const char* color;
    } cases[] = {
        {0, "255,255,255,255"}, {250, "127,127,127,255"},  {500, "0,0,0,255"},      {501, "255,255,255,0"},
        {750, "255,255,255,0"}, {1250, "127,127,127,255"}, {2999, "255,255,255,0"},
    };
    for (const auto& c : cases) {
        m_time->m_milliseconds = c.milliseconds;
        const std::string color = std::string(c.color) + " " + c.color;
        EXPECT_EQ(FrameAndOverlayCalls(),
                  (std::vector<std::string>{
                      "PushMatrix", "Line (0,0)-(50,20) " + color + " width 2",
                      "Line (1024,0)-(250,20) " + color + " width 2", "Line (1024,640)-(250,120) " + color + " width 2",
                      "Line (0,640)-(50,120) " + color + " width 2",
                      "Rect (50,20)-(250,120) " + std::string(c.color) + " outline shade 0 width 3", "PopMatrix"}))
            << c.milliseconds << " ms";
    }
}

// A located handle whose widget has gone draws no marker and marks nothing.
TEST_F(UIOverlays, AVanishedLocatedWidgetIsNotMarked)
{
    AddMainFont();
    TimedWidget& leaf = AddLeaf();
    m_ui.SetLocatedWidgetHandle(leaf.GetHandle());
    m_ui.DeleteWidget(leaf.GetHandle());

    EXPECT_EQ(FrameAndOverlayCalls(), (std::vector<std::string>{"PushMatrix", "PopMatrix"}));
}
