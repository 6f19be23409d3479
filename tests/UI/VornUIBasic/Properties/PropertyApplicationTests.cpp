// What applying an incoming set does: storage, consumption and what is passed on to the children, the
// definition and type checks, the requests carried out at the end, sounds, fired and subscribed events,
// and the base bodies of the typed callbacks.
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "Core/Media/VornSound.h"
#include "Platform/Audio/PlatformAudio.h"
#include "Sound/VornSoundBasic_SDL.h"
#include "UI/VornUIBasic/DataSources/DataSource.h"
#include "UI/VornUIBasic/Properties/VornUIBasicObjectInterface.h"

#include "UI/VornUIBasic/Containers/LayoutWidget.h"

#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <tuple>

namespace {

// True while the set still holds the property, looked up by its hashed id; the tests use it to
// tell whether SetProperties consumed a property (took it out of the incoming set) or left it
// there for the children.
bool SetHolds(const NamedProperties& set, const std::string& name)
{
    return set.FindByHash(GetPropertyId(name)) != nullptr;
}

// Parses the XML into a new line set owned by the returned pointer; widgets receive only its raw
// pointer, so the unique_ptr has to stay alive for as long as a widget may apply the lines.
std::unique_ptr<PropertyLineSet> MakeLines(const std::string& xml)
{
    auto lines = std::make_unique<PropertyLineSet>();
    lines->PopulateFromXML(ParseXML(xml));
    return lines;
}

// Counts its deletions; marked as its holder's.
class CountingDataSource : public DataSource
{
public:
    // Setting m_ownedByHolder makes the releasing widget responsible for deleting the source,
    // which is what the deletion test counts.
    explicit CountingDataSource(int& deletions) : m_deletions(deletions) { m_ownedByHolder = true; }
    // Each deletion adds one to the caller's counter, so the counter reads how many times the
    // source was destroyed.
    ~CountingDataSource() override { ++m_deletions; }

private:
    // Refers to an int in the test, which must outlive the source.
    int& m_deletions;
};

// One recorded request: kind is "play" or "stop", owner is the key the widget passed (its handle),
// and a stop records loopMode as 0.
struct SoundCall
{
    std::string kind;
    int soundId;
    int owner;
    int loopMode;
};

// A sound module without a device that records the plays and stops widgets ask for.
class PropertySoundRecorder : public VornSoundBasic_SDL
{
public:
    // Built with AUDIO_OUTPUT_NONE, and the overrides below only append to calls without calling
    // the base, so nothing is played.
    PropertySoundRecorder() : VornSoundBasic_SDL(AUDIO_OUTPUT_NONE) {}
    // The three float arguments are ignored; only id, owner and loop mode are compared.
    void PlaySound(int soundId, int ownerKey, int loopMode, float, float, float) override
    {
        calls.push_back({"play", soundId, ownerKey, loopMode});
    }
    void StopSound(int soundId, int ownerKey) override { calls.push_back({"stop", soundId, ownerKey, 0}); }

    std::vector<SoundCall> calls;
};

} // namespace

TEST(PropertyApplication, AConsumedPropertyIsStoredMarksTheLayoutAndStopsAtTheFirstWidget)
{
    ProbePointer parent = MakeProbe();
    auto* child = AddInternalProbe(*parent, "Child");
    auto* grandchild = AddInternalProbe(*child, "Grandchild");
    parent->SetBounds(AABB2());
    child->SetBounds(AABB2());
    NamedProperties incoming;
    incoming.Set<Vector2>("Size", Vector2(200.0f, 40.0f));

    // With false, an undefined property throws instead of being stored, as the undefined-property
    // test shows.
    child->SetProperties(incoming, false);

    EXPECT_EQ(Resolve<Vector2>(*child, "Size"), Vector2(200.0f, 40.0f));
    EXPECT_TRUE(child->GetFlags().layoutDirty);
    EXPECT_TRUE(parent->GetFlags().layoutDirty);
    // Size was consumed by the child and taken out of the caller's set, which is why it never
    // reaches the grandchild.
    EXPECT_FALSE(SetHolds(incoming, "Size"));
    EXPECT_FALSE(SetHolds(grandchild->GetOwnProperties(), "Size"));
}

TEST(PropertyApplication, ANotConsumedPropertyReachesEveryWidgetBelowThatKnowsIt)
{
    ProbePointer parent = MakeProbe();
    auto* child = AddInternalProbe(*parent, "Child");
    NamedProperties incoming;
    incoming.Set<float>("TintAlpha", 0.5f);

    // TintAlpha is not consumed, so it stays in the incoming set after the parent stores it and is
    // then applied to the child as well.
    parent->SetProperties(incoming, false);

    EXPECT_EQ(Resolve<float>(*parent, "TintAlpha"), 0.5f);
    EXPECT_EQ(Resolve<float>(*child, "TintAlpha"), 0.5f);
    EXPECT_TRUE(SetHolds(incoming, "TintAlpha"));
}

// A group has no LayoutChildPadding; the layout widget below it takes it.
TEST(PropertyApplication, APropertyTheWidgetsClassDoesNotKnowIsLeftForAChildThatKnowsIt)
{
    ProbePointer parent = MakeProbe();
    // The layout widget gets the parent through its constructor and is also added as an internal
    // child, so SetProperties on the parent reaches it.
    auto* layout = new LayoutWidget("Layout", parent.get());
    parent->AddInternalChild(layout);
    NamedProperties incoming;
    incoming.Set<Vector2>("LayoutChildPadding", Vector2(4.0f, 4.0f));

    parent->SetProperties(incoming, false);

    // The parent's class has no definition for it, so the parent neither stores it nor fails; the
    // layout widget stores and consumes it.
    EXPECT_FALSE(SetHolds(parent->GetOwnProperties(), "LayoutChildPadding"));
    EXPECT_TRUE(SetHolds(layout->GetOwnProperties(), "LayoutChildPadding"));
    EXPECT_FALSE(SetHolds(incoming, "LayoutChildPadding"));
}

TEST(PropertyApplication, AnUndefinedPropertyFailsUnlessTheCallerAcceptsIt)
{
    ProbePointer widget = MakeProbe();
    NamedProperties refused;
    refused.Set<int>("Bogus", 1);
    NamedProperties accepted;
    accepted.Set<int>("Bogus", 2);

    // The same property with false and then true: the first throws from UpdatePropertiesInternal,
    // the second stores 2 and leaves the property in the caller's set.
    VornException failure = CatchVornFailure([&] { widget->SetProperties(refused, false); });
    widget->SetProperties(accepted, true);

    EXPECT_EQ(failure.m_caption, "BaseWidget::UpdatePropertiesInternal");
    EXPECT_EQ(failure.m_message, "Unknown Property: Bogus");
    int stored = 0;
    EXPECT_EQ(widget->GetOwnProperties().Get("Bogus", stored), PROPERTY_FETCH_OK);
    EXPECT_EQ(stored, 2);
    EXPECT_TRUE(SetHolds(accepted, "Bogus"));
}

// Each OnEvent extension subscribes the widget to its event and holds the lines applied when it fires.
TEST(PropertyApplication, OnEventPropertiesSubscribeToTheirEventsAndApplyTheirLinesWhenTheyFire)
{
    ProbePointer widget = MakeProbe();
    // Both sets write Z, to 1 and to 2, so Z after each firing shows which set was applied.
    std::unique_ptr<PropertyLineSet> clickLines = MakeLines("<Lines><Z value='1'/></Lines>");
    std::unique_ptr<PropertyLineSet> hoverLines = MakeLines("<Lines><Z value='2'/></Lines>");
    NamedProperties incoming;
    // The text after '^' names the event the widget subscribes to.
    incoming.Set<PropertyLineSet*>("OnEvent^WidgetClick", clickLines.get());
    incoming.Set<PropertyLineSet*>("OnEvent^WidgetHover", hoverLines.get());
    widget->SetProperties(incoming, false);
    NamedProperties noArguments;

    VornEventSystem::GetInstance().FireEvent("WidgetClick", noArguments);
    // Read between the firings so the click result is checked before the hover lines overwrite Z.
    const float afterClick = Resolve<float>(*widget, "Z");
    VornEventSystem::GetInstance().FireEvent("WidgetHover", noArguments);

    EXPECT_TRUE(SetHolds(widget->GetOwnProperties(), "OnEvent^WidgetClick"));
    EXPECT_EQ(afterClick, 1.0f);
    EXPECT_EQ(Resolve<float>(*widget, "Z"), 2.0f);
}

TEST(PropertyApplication, AnExtensionIsResolvedInTheWidgetsContextBeforeItIsUsed)
{
    ProbePointer widget = MakeProbe();
    // Defines Id as "3"; the bracketed [Id] in the extension below is replaced with it, so the
    // subscription is to "3Pressed" rather than to the literal text.
    SetOne<std::string>(*widget, "ExpressionVariable^Id", "3");
    std::unique_ptr<PropertyLineSet> lines = MakeLines("<Lines><Z value='5'/></Lines>");
    SetOne<PropertyLineSet*>(*widget, "OnEvent^[Id]Pressed", lines.get());
    NamedProperties noArguments;

    VornEventSystem::GetInstance().FireEvent("3Pressed", noArguments);

    EXPECT_EQ(Resolve<float>(*widget, "Z"), 5.0f);
}

TEST(PropertyApplication, ASubscriptionWithoutAnEventNameIsADataError)
{
    ProbePointer widget = MakeProbe();

    // Unlike SetVisibilityEvent further down, an empty name here throws a data error.
    VornException failure = CatchVornFailure([&] { SetOne<std::string>(*widget, "SubscribeEvent", ""); });

    EXPECT_EQ(failure.m_caption, "Data Error");
    EXPECT_EQ(failure.m_message, "Widget Property \"SubscribeEvent\" did not have an event name (for OnEvent use name "
                                 "attribute, other use value attribute)");
}

// Each property of a set uses its own extension: the second subscribes to the event its text names.
TEST(PropertyApplication, ASubscribedEventWithoutLinesAppliesItsOwnArguments)
{
    ProbePointer widget = MakeProbe();
    std::unique_ptr<PropertyLineSet> lines = MakeLines("<Lines><Z value='4'/></Lines>");
    NamedProperties incoming;
    incoming.Set<PropertyLineSet*>("OnEvent^WidgetSpin", lines.get());
    // Plain SubscribeEvent takes its event name from its value, not from an extension.
    incoming.Set<std::string>("SubscribeEvent", "WidgetPaint");
    widget->SetProperties(incoming, false);
    NamedProperties paint;
    // The firing's arguments carry BaseColor; with no lines to apply, the widget applies these
    // arguments to itself, and Rgba(1,2,3) reads back with alpha 255.
    paint.Set<Rgba>("BaseColor", Rgba(1, 2, 3));

    VornEventSystem::GetInstance().FireEvent("WidgetPaint", paint);

    EXPECT_EQ(ColorText(Resolve<Rgba>(*widget, "BaseColor")), "1,2,3,255");
}

TEST(PropertyApplication, FireEventFiresItsExtensionWithTheLineValuesAndTheWidgetsArguments)
{
    EventRecorder recorder;
    // Listening starts before the widget exists so the firing done inside SetOne is recorded.
    recorder.Listen("WidgetGo");
    ProbePointer widget = MakeProbe();
    std::unique_ptr<PropertyLineSet> lines = MakeLines("<Lines><Level type='int' value='4'/></Lines>");

    // Fires WidgetGo at once, while the property is applied; the arguments join the line value
    // Level=4 with the widget's handle, definition name, bounds and expression argument.
    SetOne<PropertyLineSet*>(*widget, "FireEvent^WidgetGo", lines.get());
    // Without an extension the call throws before firing, so the recorder holds a single firing.
    VornException failure = CatchVornFailure([&] { SetOne<PropertyLineSet*>(*widget, "FireEvent", lines.get()); });

    ASSERT_EQ(recorder.GetNames(), std::vector<std::string>{"WidgetGo"});
    const NamedProperties& args = recorder.firings[0].second;
    int level = 0;
    int handle = 0;
    std::string definitionName = "unset";
    AABB2 bounds;
    EXPECT_EQ(args.Get("Level", level), PROPERTY_FETCH_OK);
    EXPECT_EQ(level, 4);
    EXPECT_EQ(args.Get("UIHandle", handle), PROPERTY_FETCH_OK);
    EXPECT_EQ(handle, widget->GetHandle());
    EXPECT_EQ(args.Get("WidgetDefinitionName", definitionName), PROPERTY_FETCH_OK);
    // A probe from MakeProbe has no widget definition, so the name is empty.
    EXPECT_EQ(definitionName, "");
    EXPECT_EQ(args.Get("Bounds", bounds), PROPERTY_FETCH_OK);
    EXPECT_TRUE(SetHolds(args, "ExpressionArgument"));
    EXPECT_EQ(failure.m_message,
              std::string("FireEvent called without a event name.") + ConditionLine("!mangledNameExtension.empty()"));
}

// Reported on the console and as a system message; the set's other properties still apply.
TEST(PropertyApplication, AValueOfTheWrongTypeIsReportedAndSkipped)
{
    ConsoleCapture console;
    ProbePointer widget = MakeProbe();
    NamedProperties incoming;
    // A string where Size expects a Vector2, next to a valid Z in the same set.
    incoming.Set<std::string>("Size", "200,40");
    incoming.Set<float>("Z", 3.0f);

    testing::internal::CaptureStderr();
    widget->SetProperties(incoming, false);
    const std::string errorText = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(
        console.Contains("ERROR: (no widget definition) had a Size property that was of the incorrect type.\n"));
    EXPECT_NE(errorText.find("Incorrect widget property type in UI XML data"), std::string::npos) << errorText;
    // Size keeps its default of 100,50 while Z is still applied; the wrong-typed Size is not
    // consumed and stays in the caller's set.
    EXPECT_EQ(Resolve<Vector2>(*widget, "Size"), Vector2(100.0f, 50.0f));
    EXPECT_EQ(Resolve<float>(*widget, "Z"), 3.0f);
    EXPECT_TRUE(SetHolds(incoming, "Size"));
}

// A number that is laid out or drawn must be finite: the widget keeps the value it had, a red line names the
// widget and the property, and the value goes to no child (each would refuse it again). An event's
// companion value is handed on to the event as it is.
TEST(PropertyApplication, ANonFiniteNumberIsRefusedAndTheWidgetKeepsItsValue)
{
    const float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row sets one non-finite value, checks the kept value and gives the exact console line;
    // its name is also the property looked for in the incoming set.
    struct Row
    {
        const char* name;
        std::function<void(NamedProperties&)> set;
        std::function<bool(const BaseWidget&)> kept;
        const char* message;
    };
    // Kept values are the probe's defaults: ScaleX and Z 1, Size 100,50, Offset 0,0. A Vector2 is
    // refused when either component is non-finite, e.g. 200,-inf.
    const Row rows[] = {
        {"ScaleX", [&](NamedProperties& set) { set.Set<float>("ScaleX", infinity); },
         [](const BaseWidget& widget) { return Resolve<float>(widget, "ScaleX") == 1.0f; },
         "ERROR: Group Probe: ScaleX inf is not a finite number; the property keeps its value\n"},
        {"Z", [&](NamedProperties& set) { set.Set<float>("Z", nan); },
         [](const BaseWidget& widget) { return Resolve<float>(widget, "Z") == 1.0f; },
         "ERROR: Group Probe: Z nan is not a finite number; the property keeps its value\n"},
        {"Size", [&](NamedProperties& set) { set.Set<Vector2>("Size", Vector2(200.0f, -infinity)); },
         [](const BaseWidget& widget) { return Resolve<Vector2>(widget, "Size") == Vector2(100.0f, 50.0f); },
         "ERROR: Group Probe: Size 200,-inf is not a finite number; the property keeps its value\n"},
        {"Offset", [&](NamedProperties& set) { set.Set<Vector2>("Offset", Vector2(nan, 5.0f)); },
         [](const BaseWidget& widget) { return Resolve<Vector2>(widget, "Offset") == Vector2(0.0f, 0.0f); },
         "ERROR: Group Probe: Offset nan,5 is not a finite number; the property keeps its value\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ConsoleCapture console;
        ProbePointer widget = MakeProbe();
        // The child gives the refused value somewhere to go; a second refusal from it would break
        // the one-line console check.
        AddInternalProbe(*widget, "Child");
        NamedProperties incoming;
        row.set(incoming);
        // A valid property in the same set must still be applied after the refusal.
        incoming.Set<float>("TintAlpha", 0.5f);

        widget->SetProperties(incoming, false);

        EXPECT_TRUE(row.kept(*widget));
        EXPECT_EQ(Resolve<float>(*widget, "TintAlpha"), 0.5f);
        ASSERT_EQ(console.lines.size(), 1u) << console.GetAllText();
        EXPECT_EQ(console.lines[0].text, row.message);
        EXPECT_EQ(ColorText(console.lines[0].color), ColorText(ConsoleColors::ERROR_RED));
        // The refused value is taken out of the incoming set, which keeps it from the child.
        EXPECT_FALSE(SetHolds(incoming, row.name));
    }

    ConsoleCapture console;
    WidgetPointer<TestActivatable> button(new TestActivatable("Button"));
    // An event name's companion value is not checked: infinity is stored as it is and nothing is
    // printed.
    SetOne<float>(*button, "OnActivationEventNameProperty", infinity);
    EXPECT_EQ(Resolve<float>(*button, "OnActivationEventNameProperty"), infinity);
    EXPECT_TRUE(console.lines.empty()) << console.GetAllText();
}

TEST(PropertyApplication, VisibilityEnablingAndStateAreCarriedOutAfterEveryValueIsStored)
{
    ProbePointer widget = MakeProbe();
    // Shown first so that the hiding comes from the property.
    widget->Show();
    NamedProperties incoming;
    incoming.Set<bool>("AbleToBeVisible", false);
    incoming.Set<bool>("Enabled", false);

    // Both requests take effect after the values are stored: the widget ends hidden and disabled,
    // and both values read back false.
    widget->SetProperties(incoming, false);

    EXPECT_EQ(widget->GetState(), UI_STATE_HIDDEN);
    EXPECT_FALSE(widget->GetFlags().enabled);
    EXPECT_FALSE(Resolve<bool>(*widget, "AbleToBeVisible"));
    EXPECT_FALSE(Resolve<bool>(*widget, "Enabled"));

    ProbePointer focused = MakeProbe();
    focused->Show();
    // SetState takes a state by name; an unknown name such as "Sleepy" leaves the current state
    // unchanged.
    SetOne<std::string>(*focused, "SetState", "Focused");
    EXPECT_EQ(focused->GetState(), UI_STATE_FOCUSED);
    SetOne<std::string>(*focused, "SetState", "Sleepy");
    EXPECT_EQ(focused->GetState(), UI_STATE_FOCUSED);
}

TEST(PropertyApplication, SetPausedPausesTheWidgetsClock)
{
    ProbePointer widget = MakeProbe();

    // SetPaused acts on the widget's clock and is not kept among its own properties.
    SetOne<bool>(*widget, "SetPaused", true);

    EXPECT_TRUE(widget->GetClock().m_paused);
    EXPECT_FALSE(SetHolds(widget->GetOwnProperties(), "SetPaused"));
}

TEST(PropertyApplication, SetVisibilityEventShowsOrHidesTheWidgetByTheEventsArgument)
{
    ProbePointer widget = MakeProbe();
    widget->Show();
    // Subscribes to WidgetToggle; when it fires, the widget reads a bool Visible argument from it.
    SetOne<std::string>(*widget, "SetVisibilityEvent", "WidgetToggle");
    NamedProperties unrelated;
    unrelated.Set<int>("Visible", 0);
    NamedProperties hide;
    hide.Set<bool>("Visible", false);

    // Visible given as an int is not used, so the widget stays idle; only the bool false hides it.
    VornEventSystem::GetInstance().FireEvent("WidgetToggle", unrelated);
    const UIState afterUnrelated = widget->GetState();
    VornEventSystem::GetInstance().FireEvent("WidgetToggle", hide);

    EXPECT_EQ(afterUnrelated, UI_STATE_IDLE);
    EXPECT_EQ(widget->GetState(), UI_STATE_HIDDEN);
}

TEST(PropertyApplication, AnEmptyVisibilityEventNameRegistersNothing)
{
    ProbePointer widget = MakeProbe();

    // An empty event name is accepted and registers nothing, unlike an empty SubscribeEvent.
    EXPECT_NO_THROW(SetOne<std::string>(*widget, "SetVisibilityEvent", ""));
}

TEST(PropertyApplication, SoundPropertiesPlayAndStopAtOnceOnBehalfOfTheWidget)
{
    ConsoleCapture console;
    PropertySoundRecorder sound;
    sound.Startup();
    ProbePointer widget = MakeProbe();
    // All three properties name the same sound, so every call must carry this id.
    const int soundId = GetOrLoadSound("Sounds/WidgetClick", false)->GetSoundId();

    SetOne<std::string>(*widget, "PlaySound", "Sounds/WidgetClick");
    SetOne<std::string>(*widget, "PlayLoopingSound", "Sounds/WidgetClick");
    SetOne<std::string>(*widget, "StopSound", "Sounds/WidgetClick");
    sound.Shutdown();

    ASSERT_EQ(sound.calls.size(), 3u);
    // Loop mode 1 for PlaySound and 2 for PlayLoopingSound; each call is made with the widget's
    // handle as owner.
    const std::vector<std::tuple<std::string, int, int, int>> expected = {{"play", soundId, widget->GetHandle(), 1},
                                                                          {"play", soundId, widget->GetHandle(), 2},
                                                                          {"stop", soundId, widget->GetHandle(), 0}};
    for (size_t index = 0; index < expected.size(); ++index) {
        const SoundCall& call = sound.calls[index];
        EXPECT_EQ(std::make_tuple(call.kind, call.soundId, call.owner, call.loopMode), expected[index]);
    }
}

// A data source marked as its holder's is deleted when the last widget holding it lets it go, and
// handing it again deletes nothing.
TEST(PropertyApplication, ADataSourceIsDeletedOnlyWhenNoWidgetHoldsItAnyMore)
{
    int deletions = 0;
    auto* source = new CountingDataSource(deletions);
    ProbePointer first = MakeProbe();
    ProbePointer second = MakeProbe();

    SetOne<DataSource*>(*first, "DataSource", source);
    // Handing the same source to the same widget again deletes nothing.
    SetOne<DataSource*>(*first, "DataSource", source);
    SetOne<DataSource*>(*second, "DataSource", source);
    // Releasing it from first while second still holds it must not delete it; only the release by
    // second, the last holder, deletes it, once.
    SetOne<DataSource*>(*first, "DataSource", nullptr);
    const int whileSecondHoldsIt = deletions;
    SetOne<DataSource*>(*second, "DataSource", nullptr);

    EXPECT_EQ(whileSecondHoldsIt, 0);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(second->GetDataSource(), nullptr);
}

TEST(PropertyApplication, AnObjectInterfaceIsHeldOrMadeFromTheContextByTheInstalledFactory)
{
    // Static so that the captureless factory lambda below can reach them.
    static TestObjectInterface made;
    static std::string askedFor;
    ProbePointer widget = MakeProbe();
    TestObjectInterface given;
    // A given interface is held as it is, and its owner is set to the widget.
    SetOne<VornUIBasicObjectInterface*>(*widget, "ObjectInterface", &given);
    EXPECT_EQ(widget->GetObjectInterface(), &given);
    EXPECT_EQ(given.m_owner, widget.get());

    // With a factory installed, setting the interface to nullptr makes the widget ask the factory
    // with text taken from the expression set just before; here the factory receives "Row 5".
    UIContext::Get().SetObjectInterfaceFactory([](const std::string& text) -> VornUIBasicObjectInterface* {
        askedFor = text;
        return &made;
    });
    SetOne<VornExpression>(*widget, "Expression", VornExpression("Row [n]=Row 5", EMPTY_EXPRESSION));
    SetOne<VornUIBasicObjectInterface*>(*widget, "ObjectInterface", nullptr);
    // Removed again so the factory does not outlive this test.
    UIContext::Get().SetObjectInterfaceFactory(nullptr);

    EXPECT_EQ(askedFor, "Row 5");
    EXPECT_EQ(widget->GetObjectInterface(), &made);
    EXPECT_EQ(made.m_owner, widget.get());
}

TEST(PropertyApplication, DebugPrintPrintsTheResolvedTextInItsColour)
{
    ConsoleCapture console;
    ProbePointer widget = MakeProbe("Talker");
    SetOne<std::string>(*widget, "ExpressionVariable^n", "5");

    // The extension after '^' is not printed; the text is resolved with [n] as 5 and prefixed with
    // the widget's name.
    SetOne<std::string>(*widget, "DebugPrint^Note", "n is [n]");

    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0].text, "Talker: n is 5\n");
    // Printed in 80,255,255,255, not in the error red used for refused values.
    EXPECT_EQ(ColorText(console.lines[0].color), "80,255,255,255");
}
