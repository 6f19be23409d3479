// The state machine: show, hide, enable, disable and focus requests, the immediate follow-ons of the
// transitional states (no widget plays animations yet), the tracking lines, Update and the widget events.
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The state changes a tracked widget reported, "from>to" each.
std::vector<std::string> TrackedChanges(const ConsoleCapture& console)
{
    // Each captured line holding the marker yields one entry; lines without it, such as the
    // going-backwards reports, are skipped.
    std::vector<std::string> changes;
    const std::string marker = "changed state from ";
    for (const CapturedConsoleLine& line : console.lines) {
        const size_t at = line.text.find(marker);
        if (at == std::string::npos) {
            continue;
        }
        // Worked example: a rest of "Focused to LosingFocus on frame 12" has " to " at 7 and " on
        // frame" at 22, so the two substrings are "Focused" and the 11 characters from 11,
        // "LosingFocus", giving "Focused>LosingFocus". The parse expects both " to " and " on
        // frame" after the marker.
        const std::string rest = line.text.substr(at + marker.size());
        const size_t to = rest.find(" to ");
        const size_t on = rest.find(" on frame");
        changes.push_back(rest.substr(0, to) + ">" + rest.substr(to + 4, on - to - 4));
    }
    return changes;
}

// A probe with Tracked set, which makes its state changes appear as console lines that
// TrackedChanges and console.Contains read.
ProbePointer MakeTrackedProbe(const std::string& name)
{
    ProbePointer widget = MakeProbe(name);
    // Goes through SetProperties, so the probe's setPropertiesCalls counter already stands at 1.
    SetOne<bool>(*widget, "Tracked", true);
    return widget;
}

} // namespace

TEST(WidgetStates, ShowAppearsAndSettlesAtOnceAndTheNextUpdateFiresTheShowEventOnce)
{
    EventRecorder recorder;
    recorder.Listen("WidgetShown");
    ProbePointer widget = MakeProbe();
    SetOne<std::string>(*widget, "ShowEventToFire", "WidgetShown");

    // No animation plays, so the transitional state settles and the state is Idle as soon as Show
    // returns.
    EXPECT_TRUE(widget->Show());
    EXPECT_EQ(widget->GetState(), UI_STATE_IDLE);
    // Show only marks the event; firing waits for Update.
    EXPECT_TRUE(widget->GetFlags().showEventPending);
    widget->Update();
    // The second Update shows that the pending flag is cleared after one firing, so the recorder
    // must hold exactly one name.
    widget->Update();

    EXPECT_EQ(recorder.GetNames(), std::vector<std::string>{"WidgetShown"});
    EXPECT_FALSE(widget->GetFlags().showEventPending);
}

TEST(WidgetStates, AppearingEndsDisabledWhenTheWidgetOrItsParentIsDisabled)
{
    ProbePointer own = MakeProbe();
    // Disabled before it is shown, so appearing ends in Disabled rather than Idle.
    own->SetEnabled(false);
    own->Show();
    EXPECT_EQ(own->GetState(), UI_STATE_DISABLED);

    ProbePointer parent = MakeProbe();
    parent->Show();
    // The parent is forced to Disabled with SetState; the child, added afterwards, still ends
    // Disabled when it appears.
    parent->SetState(UI_STATE_DISABLED);
    auto* child = AddInternalProbe(*parent, "Child");
    child->Show();
    EXPECT_EQ(child->GetState(), UI_STATE_DISABLED);
}

TEST(WidgetStates, HideEndsHiddenFiresTheHideEventOnceAndTellsTheParent)
{
    EventRecorder recorder;
    recorder.Listen("WidgetHidden");
    ProbePointer parent = MakeProbe();
    auto* child = AddInternalProbe(*parent, "Child");
    parent->Show();
    SetOne<std::string>(*child, "HideEventToFire", "WidgetHidden");
    parent->SetBounds(AABB2());

    // Hide returns true only when the state actually changes, unlike the hidden-widget case
    // further down.
    EXPECT_TRUE(child->Hide());

    EXPECT_EQ(child->GetState(), UI_STATE_HIDDEN);
    EXPECT_EQ(recorder.GetNames(), std::vector<std::string>{"WidgetHidden"});
    // The hide reaches the parent as a dirty layout flag.
    EXPECT_TRUE(parent->GetFlags().layoutDirty);
}

// Focus is released, through LosingFocus, before the widget starts hiding.
TEST(WidgetStates, HidingAFocusedWidgetPassesThroughLosingFocus)
{
    ProbePointer widget = MakeTrackedProbe("Focus");
    widget->Show();
    widget->SetState(UI_STATE_FOCUSED);
    // Made after the setup, so only the changes caused by Hide are captured.
    ConsoleCapture console;

    widget->Hide();

    EXPECT_EQ(TrackedChanges(console),
              (std::vector<std::string>{"Focused>LosingFocus", "LosingFocus>Idle", "Idle>Hiding", "Hiding>Hidden"}));
}

TEST(WidgetStates, HideAndShowLeaveAWidgetInTheirStateAloneButShowStillShowsTheChildren)
{
    ProbePointer hidden = MakeProbe();
    auto* visibleChild = AddInternalProbe(*hidden, "Child");
    visibleChild->Show();
    // A widget that is already Hidden reports no change and leaves its visible child as it was.
    EXPECT_FALSE(hidden->Hide());
    EXPECT_EQ(visibleChild->GetState(), UI_STATE_IDLE);

    ProbePointer idle = MakeProbe();
    idle->Show();
    auto* hiddenChild = AddInternalProbe(*idle, "Child");
    // Show on an Idle widget returns false, yet its hidden child still ends Idle.
    EXPECT_FALSE(idle->Show());
    EXPECT_EQ(hiddenChild->GetState(), UI_STATE_IDLE);
}

// Tracked, it reports even a change to the state it is in, and passes the state on to the children that
// follow it.
TEST(WidgetStates, SetStateToTheCurrentStateChangesNothingButReportsAndPassesItOn)
{
    ProbePointer widget = MakeTrackedProbe("Same");
    auto* follower = AddInternalProbe(*widget, "Follower");
    auto* other = AddInternalProbe(*widget, "Other");
    // Only this child takes the parent's state; Other has no flag and must stay Hidden.
    follower->SetInternalChildFlags(INTERNAL_CHILD_FOLLOWS_STATE);
    ConsoleCapture console;

    // False because the state does not change, yet the tracked widget still reports
    // "Hidden>Hidden".
    EXPECT_FALSE(widget->SetState(UI_STATE_HIDDEN));
    widget->SetState(UI_STATE_SELECTED);

    EXPECT_EQ(TrackedChanges(console), (std::vector<std::string>{"Hidden>Hidden", "Hidden>Selected"}));
    EXPECT_EQ(follower->GetState(), UI_STATE_SELECTED);
    EXPECT_EQ(other->GetState(), UI_STATE_HIDDEN);
}

TEST(WidgetStates, ATrackedWidgetSteppingOneStateBackReportsIt)
{
    ProbePointer widget = MakeTrackedProbe("Back");
    // Set directly without Show, so the widget starts at Focused for the backwards check.
    widget->SetState(UI_STATE_FOCUSED);
    ConsoleCapture console;

    // GainingFocus comes before Focused, so stepping back into it produces the backwards report.
    widget->SetState(UI_STATE_GAINING_FOCUS);
    const bool reportedBackwards =
        console.Contains("TRACKED WIDGET: Back (#" + std::to_string(widget->GetHandle()) + ") is going backwards\n");
    // Cleared so the check on going backwards sees only the two later changes.
    console.Clear();
    widget->SetState(UI_STATE_IDLE);
    // The test expects neither jump, Focused to Idle nor Idle to Focused, to be reported as going
    // backwards.
    widget->SetState(UI_STATE_FOCUSED);

    EXPECT_TRUE(reportedBackwards);
    EXPECT_FALSE(console.Contains("going backwards"));
}

TEST(WidgetStates, DisablingAHiddenWidgetKeepsItHiddenButTellsItsChildren)
{
    ProbePointer widget = MakeProbe();
    auto* child = AddInternalProbe(*widget, "Child");

    // The state stays Hidden, so the call returns false, but the child still loses
    // enabledByParent.
    EXPECT_FALSE(widget->Disable(false));

    EXPECT_EQ(widget->GetState(), UI_STATE_HIDDEN);
    EXPECT_FALSE(child->GetFlags().enabledByParent);
}

TEST(WidgetStates, AWidgetDisabledItselfDoesNotPassEnablingOn)
{
    ProbePointer widget = MakeProbe();
    auto* child = AddInternalProbe(*widget, "Child");
    widget->Show();
    widget->SetEnabled(false);
    // ASSERT, because the Enable checks below only mean something if disabling already reached the
    // child.
    ASSERT_EQ(child->GetState(), UI_STATE_DISABLED);

    // The widget is disabled by its own flag, so Enable(true) changes nothing and the child is
    // left disabled and not enabled by its parent.
    EXPECT_FALSE(widget->Enable(true));
    EXPECT_EQ(child->GetState(), UI_STATE_DISABLED);
    EXPECT_FALSE(child->GetFlags().enabledByParent);

    // Clearing the widget's own flag re-enables both it and the child.
    widget->SetEnabled(true);
    EXPECT_EQ(widget->GetState(), UI_STATE_IDLE);
    EXPECT_EQ(child->GetState(), UI_STATE_IDLE);
}

TEST(WidgetStates, GrabbingAndReleasingFocusMoveThroughTheTransitionalStates)
{
    ProbePointer parent = MakeProbe();
    auto* child = AddInternalProbe(*parent, "Child");
    auto* follower = AddInternalProbe(*parent, "Follower");
    // This child takes the parent's focus; Child has to grab focus itself.
    follower->SetInternalChildFlags(INTERNAL_CHILD_FOLLOWS_FOCUS);
    parent->Show();

    parent->GrabFocus();
    child->GrabFocus();
    EXPECT_EQ(parent->GetState(), UI_STATE_FOCUSED);
    EXPECT_EQ(follower->GetState(), UI_STATE_FOCUSED);
    EXPECT_EQ(child->GetState(), UI_STATE_FOCUSED);

    // Releasing the parent's focus also drops the child's and the follower's focus back to Idle.
    parent->ReleaseFocus();
    EXPECT_EQ(parent->GetState(), UI_STATE_IDLE);
    EXPECT_EQ(child->GetState(), UI_STATE_IDLE);
    EXPECT_EQ(follower->GetState(), UI_STATE_IDLE);
}

// Each name is trimmed and fired with the same arguments; a prefix goes in front of each.
TEST(WidgetStates, AnEventNamePropertyFiresEachOfItsNamesWithThePrefix)
{
    EventRecorder recorder;
    for (const char* name : {"PreWidgetA", "PreWidgetB"}) {
        recorder.Listen(name);
    }
    ProbePointer widget = MakeProbe();
    // Split on ";" and trimmed, giving WidgetA and WidgetB, then prefixed with "Pre" to make the
    // names the recorder listens for.
    SetOne<std::string>(*widget, "UpdateEventToFire", " WidgetA ;  WidgetB ");
    NamedProperties base;
    base.Set<int>("Extra", 9);

    EXPECT_TRUE(widget->FireWidgetEvent(GetPropertyId("UpdateEventToFire"), GetPropertyId("UpdateEventToFireProperty"),
                                        "Pre", base));

    ASSERT_EQ(recorder.GetNames(), (std::vector<std::string>{"PreWidgetA", "PreWidgetB"}));
    int extra = 0;
    // The second firing carries Extra too, showing that each name gets the base arguments.
    EXPECT_EQ(recorder.firings[1].second.Get("Extra", extra), PROPERTY_FETCH_OK);
    EXPECT_EQ(extra, 9);
    // ShowEventToFire is not set on this probe, so nothing fires and the call returns false.
    EXPECT_FALSE(widget->FireWidgetEvent(GetPropertyId("ShowEventToFire"), GetPropertyId("ShowEventToFireProperty"), "",
                                         EmptyNamedProperties));
}

TEST(WidgetStates, ThePointerFormTakesAnAffixAsSuffixOrPrefixAndAddsThePointerPosition)
{
    EventRecorder recorder;
    for (const char* name : {"WidgetTickOff", "OnWidgetTick"}) {
        recorder.Listen(name);
    }
    ProbePointer widget = MakeProbe();
    SetOne<std::string>(*widget, "CreationEventToFire", "WidgetTick");

    // An affix beginning with "-" is a suffix with the dash dropped (WidgetTick plus Off); without
    // the dash, as with "On", it is a prefix.
    widget->FireWidgetEventWithPointer("CreationEventToFire", "-Off", EmptyNamedProperties);
    widget->FireWidgetEventWithPointer("CreationEventToFire", "On", EmptyNamedProperties);

    EXPECT_EQ(recorder.GetNames(), (std::vector<std::string>{"WidgetTickOff", "OnWidgetTick"}));
    Vector2 pointer(-1.0f, -1.0f);
    EXPECT_EQ(recorder.firings[0].second.Get("PointerPosition", pointer), PROPERTY_FETCH_OK);
    // The pointer position added to the arguments is the current frame's pointer position.
    EXPECT_EQ(pointer, UIContext::Get().GetFrame().pointerPosition);
}

// A companion set on the widget itself travels with the event; one that only a state set holds does not.
TEST(WidgetStates, OnlyTheWidgetsOwnStateIndependentCompanionTravelsWithTheEvent)
{
    EventRecorder recorder;
    recorder.Listen("WidgetPing");
    ProbePointer widget = MakeProbe();
    SetOne<std::string>(*widget, "UpdateEventToFire", "WidgetPing");
    NamedProperties stateCompanion;
    stateCompanion.Set<std::string>("UpdateEventToFireProperty", "from the state");
    // ForState ties this set to the Hidden state, so its UpdateEventToFireProperty is not the
    // widget's state-independent value.
    stateCompanion.Set<UIState>("ForState", UI_STATE_HIDDEN);
    widget->SetProperties(stateCompanion, false);

    widget->FireWidgetEvent(GetPropertyId("UpdateEventToFire"), GetPropertyId("UpdateEventToFireProperty"), "",
                            EmptyNamedProperties);
    SetOne<std::string>(*widget, "UpdateEventToFireProperty", "own");
    widget->FireWidgetEvent(GetPropertyId("UpdateEventToFire"), GetPropertyId("UpdateEventToFireProperty"), "",
                            EmptyNamedProperties);

    ASSERT_EQ(recorder.firings.size(), 2u);
    std::string companion;
    // The state-bound companion does not travel with the first firing.
    EXPECT_NE(recorder.firings[0].second.Get("UpdateEventToFireProperty", companion), PROPERTY_FETCH_OK);
    EXPECT_EQ(recorder.firings[1].second.Get("UpdateEventToFireProperty", companion), PROPERTY_FETCH_OK);
    EXPECT_EQ(companion, "own");
}

TEST(WidgetStates, MakeVisibleShowsTheHiddenAncestorsFirst)
{
    ProbePointer window = MakeProbe();
    auto* child = AddInternalProbe(*window, "Child");

    // The child's hidden parent is shown first, so both end Idle.
    child->MakeVisible();

    EXPECT_EQ(window->GetState(), UI_STATE_IDLE);
    EXPECT_EQ(child->GetState(), UI_STATE_IDLE);
}

TEST(WidgetStates, AShownWidgetThatIsNotAbleToBeVisibleStaysHidden)
{
    ProbePointer widget = MakeProbe();
    // Written straight into the own values, bypassing property processing, so Show sees the widget
    // as unable to be visible.
    widget->OwnValues().Set<bool>("AbleToBeVisible", false);
    auto* child = AddInternalProbe(*widget, "Child");

    EXPECT_FALSE(widget->Show());
    // MakeVisible cannot show it either, and the child stays Hidden with it.
    widget->MakeVisible();

    EXPECT_EQ(widget->GetState(), UI_STATE_HIDDEN);
    EXPECT_EQ(child->GetState(), UI_STATE_HIDDEN);
}

// A Hidden widget and everything below it is left out; the others note their update.
TEST(WidgetStates, UpdateWalksTheVisibleChildrenAndNotesEachUpdatedWidget)
{
    ProbePointer parent = MakeProbe();
    auto* shown = AddInternalProbe(*parent, "Shown");
    auto* hidden = AddInternalProbe(*parent, "Hidden");
    auto* belowHidden = AddInternalProbe(*hidden, "BelowHidden");
    parent->Show();
    hidden->Hide();
    // Shown itself, but it sits below a Hidden widget, so Update must skip it.
    belowHidden->Show();
    // The frame's list keeps growing across the test process, so only the entries added after this
    // size are compared.
    const size_t before = UIContext::Get().GetFrame().updatedWidgets.size();

    parent->Update();

    const std::vector<BaseWidget*> updated(UIContext::Get().GetFrame().updatedWidgets.begin() +
                                               static_cast<std::ptrdiff_t>(before),
                                           UIContext::Get().GetFrame().updatedWidgets.end());
    // Parent first, then its shown child; Hidden and BelowHidden are absent.
    EXPECT_EQ(updated, (std::vector<BaseWidget*>{parent.get(), shown}));
}
