// Property animations: definitions read from animation sets, instances on clocks stepped by hand, their
// duration windows, styles, timed events and the values they push into a client.
#include "AnimationTestSupport.h"

#include "Core/Events/EventRecipient.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Time/Clock.h"
#include "Motion/Animation/Animatable.h"
#include "Motion/Animation/PropertyAnimationHandle.h"
#include "Motion/Animation/PropertyAnimationInstance.h"

#include "support/VornFailure.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Grow is a global vector2 animatable, going from 0,0 to 4,8 over 2 seconds. Pulse refers to it in
// lower case as its Size, and also gives Alpha inline from 0 to 1 over 1 second. The attribute
// keywords are written in mixed case. Idle has no attributes or children, so it shows the
// defaults.
constexpr const char* PULSE_SET =
    "<AnimationSet>"
    "<Animatable name=\"Grow\" type=\"vector2\"><KeyFrame value=\"0,0\"/><KeyFrame time=\"2\" value=\"4,8\"/>"
    "</Animatable>"
    "<Animation Name=\"Pulse\" modifyClient=\"true\" Style=\"LOOPING\" durationWindowBehavior=\"delayedortimescaled\">"
    "<AddAnimatable Property=\"Size\" Animatable=\"grow\"/>"
    "<Animatable name=\"Alpha\" value=\"0\"><KeyFrame time=\"1\" value=\"1\"/></Animatable>"
    "</Animation>"
    "<Animation Name=\"Idle\"/>"
    "</AnimationSet>";

// An inline animatable of duration 2 under every behaviour and style that the tests need.
std::string MakeTwoSecondAnimation(const std::string& name, const std::string& attributes)
{
    // The attributes go in as raw text after the name, so an empty string gives an animation with
    // only defaults.
    return "<Animation Name=\"" + name + "\" " + attributes +
           "><Animatable name=\"X\" value=\"0\"><KeyFrame time=\"2\" value=\"1\"/></Animatable></Animation>";
}

// The client receives this hash as the property id, because ModifyClient passes no name.
int PropertyId(const std::string& name)
{
    return static_cast<int>(HashedCaseInsensitiveString::CalculateHash(name));
}

// Notes the "label" argument of every timed event it hears.
class TimedEventListener : public EventRecipient
{
public:
    // OnEvent is registered for the given name, so every event of that name is heard.
    void Listen(const std::string& eventName) { RegisterEvent(eventName, this, &TimedEventListener::OnEvent); }
    // Each event heard appends one entry, so the labels keep the order of firing and any repeats.
    void OnEvent(NamedProperties& args)
    {
        std::string label;
        args.Get("label", label);
        labels.push_back(label);
    }
    std::vector<std::string> labels;
};

} // namespace

class PropertyAnimations : public AnimationTest
{
protected:
    // Global animatables are loaded before the animations. An AddAnimatable can then find a global
    // from the same set; one missing at that point fails the load.
    void LoadSet(const std::string& text)
    {
        ParsedXml xml(text);
        AnimatableBase::LoadGlobalAnimatables(xml.Root());
        PropertyAnimationDefinition::LoadAnimations(xml.Root());
    }

    // The lookup ignores case; tests ask for "pulse" and "idle" and get Pulse and Idle.
    PropertyAnimationDefinition* Find(const std::string& name)
    {
        return PropertyAnimationDefinition::FindAnimationDefinitionByName(name);
    }

    // The event is pushed straight onto the loaded definition, so it applies to every instance
    // created later. All events share the name the listener registers for, and they differ only by
    // label.
    void AddTimedEvent(PropertyAnimationDefinition* definition, const std::string& label, double time)
    {
        PropertyAnimationTimedEvent timedEvent;
        timedEvent.eventName = "AnimationTick";
        timedEvent.time = time;
        timedEvent.arguments.Set("label", label);
        definition->GetTimedEvents().push_back(timedEvent);
    }

    // This clock is the parent of every instance these tests create, and it is stepped only by the
    // tests' own Update calls.
    Clock m_root;
};

TEST_F(PropertyAnimations, AnAnimationReadsItsAttributesAndTakesCopiesOfItsAnimatables)
{
    LoadSet(PULSE_SET);
    PropertyAnimationDefinition* pulse = Find("pulse");
    ASSERT_NE(pulse, nullptr);
    EXPECT_TRUE(pulse->ModifiesClient());
    // Only modifyClient is given, so the end-of-animation flag keeps its default.
    EXPECT_FALSE(pulse->ModifiesClientAtEnd());
    EXPECT_EQ(pulse->GetStyle(), PROPERTY_ANIMATION_STYLE_LOOP);
    EXPECT_EQ(pulse->GetDurationWindowBehavior(), DURATION_WINDOW_DELAYED_OR_TIMESCALED);
    // The duration is the longest of the animatables: Grow's 2 over Alpha's 1.
    EXPECT_EQ(pulse->GetDuration(), 2.0);
    EXPECT_EQ(pulse->GetProperties().GetCount(), 2u);

    AnimatableInstanceSet* size = pulse->GetAnimatableInstanceSet("SIZE");
    ASSERT_NE(size, nullptr);
    EXPECT_NE(dynamic_cast<Animatable<Vector2>*>(size->GetAnimatable()), nullptr);
    // The definition holds its own copy, not the registered global Grow.
    EXPECT_NE(size->GetAnimatable(), AnimatableBase::FindGlobalAnimatable("Grow"));
    ASSERT_NE(pulse->GetAnimatableInstanceSet("Alpha"), nullptr);
    EXPECT_NE(dynamic_cast<Animatable<float>*>(pulse->GetAnimatableInstanceSet("Alpha")->GetAnimatable()), nullptr);

    PropertyAnimationDefinition* idle = Find("Idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->GetDuration(), 0.0);
    EXPECT_EQ(idle->GetStyle(), PROPERTY_ANIMATION_STYLE_NONE);
    EXPECT_FALSE(idle->ModifiesClient());

    // The load prints one line for each animation added and none for the global Grow. The 192 red
    // and green of the first line is checked here.
    ASSERT_EQ(m_console.lines.size(), 2u);
    EXPECT_EQ(m_console.lines[0].text, "Added PropertyAnimationDefinition Pulse\n");
    EXPECT_EQ(m_console.lines[1].text, "Added PropertyAnimationDefinition Idle\n");
    EXPECT_EQ(m_console.lines[0].color.r, 192);
    EXPECT_EQ(m_console.lines[0].color.g, 192);
}

TEST_F(PropertyAnimations, StyleAndDurationWindowKeywordsInAnyCase)
{
    struct Case
    {
        const char* style;
        int expectedStyle;
        const char* behavior;
        int expectedBehavior;
    };
    const Case cases[] = {
        {"once", PROPERTY_ANIMATION_STYLE_ONCE, "immediately", DURATION_WINDOW_IMMEDIATELY},
        {"LOOP", PROPERTY_ANIMATION_STYLE_LOOP, "DELAYED", DURATION_WINDOW_DELAYED},
        {"looping", PROPERTY_ANIMATION_STYLE_LOOP, "timescaled", DURATION_WINDOW_TIMESCALED},
        {"Bounce", PROPERTY_ANIMATION_STYLE_BOUNCE_ONCE, "immediatelyOrTimeScaled",
         DURATION_WINDOW_IMMEDIATELY_OR_TIMESCALED},
        {"bounceonce", PROPERTY_ANIMATION_STYLE_BOUNCE_ONCE, "delayedortimescaled",
         DURATION_WINDOW_DELAYED_OR_TIMESCALED},
        {"bouncing", PROPERTY_ANIMATION_STYLE_BOUNCING, "later", DURATION_WINDOW_IMMEDIATELY},
        {"sometimes", PROPERTY_ANIMATION_STYLE_NONE, "", DURATION_WINDOW_IMMEDIATELY},
    };
    // Each case gets its own animation, A0 to A6, and all of them go in one set.
    std::string set = "<AnimationSet>";
    for (size_t index = 0; index < std::size(cases); ++index) {
        set += "<Animation Name=\"A" + std::to_string(index) + "\" Style=\"" + cases[index].style +
               "\" durationWindowBehavior=\"" + cases[index].behavior + "\"/>";
    }
    LoadSet(set + "</AnimationSet>");
    for (size_t index = 0; index < std::size(cases); ++index) {
        PropertyAnimationDefinition* definition = Find("A" + std::to_string(index));
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->GetStyle(), cases[index].expectedStyle) << cases[index].style;
        EXPECT_EQ(definition->GetDurationWindowBehavior(), cases[index].expectedBehavior) << cases[index].behavior;
    }
}

TEST_F(PropertyAnimations, TwoAnimatablesForOnePropertyLeaveTheLaterAndTheLongerDuration)
{
    // Long is a float animatable with a key frame at 3. Short is an int animatable with no key
    // frames. Both are added for "Width" and "width", which name one property.
    LoadSet("<AnimationSet><Animatable name=\"Long\" value=\"1\"><KeyFrame time=\"3\"/></Animatable>"
            "<Animatable name=\"Short\" type=\"int\" value=\"1\"/>"
            "<Animation Name=\"Both\" modifyClientAtEnd=\"1\">"
            "<AddAnimatable Property=\"Width\" Animatable=\"Long\"/><AddAnimatable Property=\"width\" "
            "Animatable=\"Short\"/></Animation></AnimationSet>");
    PropertyAnimationDefinition* both = Find("Both");
    // The later Short animatable replaces Long, but the duration stays at Long's 3.
    EXPECT_EQ(both->GetDuration(), 3.0);
    EXPECT_EQ(both->GetProperties().GetCount(), 1u);
    EXPECT_NE(dynamic_cast<Animatable<int>*>(both->GetAnimatableInstanceSet("Width")->GetAnimatable()), nullptr);
    // "1" is read as true for modifyClientAtEnd.
    EXPECT_TRUE(both->ModifiesClientAtEnd());
}

TEST_F(PropertyAnimations, ReadingErrorsEndTheLoadNamingTheAnimation)
{
    struct Case
    {
        const char* child;
        std::string message;
    };
    // Three of the messages name the animation. The message for a missing global names only that
    // global. The failed condition follows the message where the code checks one; an unknown
    // animatable type ends with no condition line.
    const Case cases[] = {
        {"<AddAnimatable Animatable=\"Fade\"/>",
         "AddAnimatable missing property attribute in Animation Bad" + ConditionLine("!propertyName.empty()")},
        {"<AddAnimatable Property=\"Alpha\"/>",
         "AddAnimatable missing animatable attribute in Animation Bad" + ConditionLine("!animatableName.empty()")},
        {"<AddAnimatable Property=\"Alpha\" Animatable=\"Gone\"/>",
         "Existing Animatable Gone not found.\n" + ConditionLine("existingAnimatable")},
        {"<Animatable name=\"Alpha\" type=\"matrix\"/>", "Unable to create new Animatable in Animation Bad.\n"},
    };
    for (const Case& c : cases) {
        // Every set also defines the global Fade, so only the child element differs from case to
        // case.
        const std::string set = std::string("<AnimationSet><Animatable name=\"Fade\"/><Animation Name=\"Bad\">") +
                                c.child + "</Animation></AnimationSet>";
        VornException failure = CatchVornFailure([&] { LoadSet(set); });
        EXPECT_EQ(failure.m_caption, "Animation Error") << c.child;
        EXPECT_EQ(failure.m_message, c.message) << c.child;
        // The failure ends the load before Bad is registered.
        EXPECT_EQ(Find("Bad"), nullptr) << c.child;
    }
}

// A duplicate is reported by the registry; it is neither announced as added nor kept.
TEST_F(PropertyAnimations, ADuplicateNameKeepsTheFirstDefinitionAndIsNotAnnounced)
{
    // "Twice" and "twice" collide, because names are compared without case.
    LoadSet("<AnimationSet>" + MakeTwoSecondAnimation("Twice", "Style=\"once\"") +
            MakeTwoSecondAnimation("twice", "Style=\"loop\"") + "</AnimationSet>");
    EXPECT_EQ(PropertyAnimationDefinition::GetResourceCount(), 1);
    // The first definition, with style once, is the one kept.
    EXPECT_EQ(Find("Twice")->GetStyle(), PROPERTY_ANIMATION_STYLE_ONCE);
    const std::string text = m_console.GetAllText();
    EXPECT_NE(text.find("Error: Duplicate resource name twice of type PropertyAnimationDefinition in context\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Added PropertyAnimationDefinition Twice\n"), std::string::npos);
    EXPECT_EQ(text.find("Added PropertyAnimationDefinition twice\n"), std::string::npos);
}

// A later set that replaces a global animatable leaves the definitions that copied it as they were.
TEST_F(PropertyAnimations, ADefinitionKeepsItsCopyWhenTheGlobalAnimatableIsReplaced)
{
    LoadSet("<AnimationSet><Animatable name=\"Fade\" value=\"0\"><KeyFrame time=\"1\" value=\"10\"/></Animatable>"
            "<Animation Name=\"First\"><AddAnimatable Property=\"Alpha\" Animatable=\"Fade\"/></Animation>"
            "</AnimationSet>");
    // The lower-case "fade" names the same global as "Fade".
    LoadSet("<AnimationSet><Animatable name=\"fade\" value=\"5\"/></AnimationSet>");
    auto* alpha = dynamic_cast<Animatable<float>*>(Find("First")->GetAnimatableInstanceSet("Alpha")->GetAnimatable());
    ASSERT_NE(alpha, nullptr);
    float value = 0.0f;
    EXPECT_TRUE(alpha->GetValueAtTime(0.5, value, nullptr, 0));
    // Halfway from 0 to 10 over 1 second gives 5.
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(PropertyAnimations, CreatingAnInstanceOfAnUnknownAnimationPrintsTwoRedLines)
{
    LoadSet(PULSE_SET);
    // The load's "Added" lines are cleared, so only the lines from CreateInstance are counted.
    m_console.Clear();
    EXPECT_EQ(PropertyAnimationSystem::CreateInstance("Nope", &m_root, PROPERTY_ANIMATION_STYLE_ONCE), nullptr);
    EXPECT_EQ(PropertyAnimationSystem::GetInstanceCount(), 0);
    ASSERT_EQ(m_console.lines.size(), 2u);
    // The counts are of the registered definitions: Pulse and Idle are the 2 global ones.
    EXPECT_EQ(m_console.lines[0].text, "ERROR: PropertyAnimationDefinition::FindAnimationDefinitionByName() failed for "
                                       "name \"Nope\" (2 global, 0 contextual registered animations)\n");
    EXPECT_EQ(m_console.lines[1].text,
              "PropertyAnimationSystem Error: Unable to find PropertyAnimationDefinition Nope");
    // Green is 0 on the system's own error line.
    EXPECT_EQ(m_console.lines[1].color.g, 0);
    // A failed create leaves no cursor behind in any property set.
    EXPECT_TRUE(Find("Pulse")->GetAnimatableInstanceSet("Alpha")->GetInstances().empty());
}

TEST_F(PropertyAnimations, AnInstanceTakesTheDefinitionsStyleOrElseTheFallbackAndACursorPerProperty)
{
    LoadSet(PULSE_SET);
    // The third argument is the fallback style. Pulse keeps its own LOOP. Idle, which has no
    // style, takes the fallback, and 4 reads as BOUNCING.
    PropertyAnimationInstance* pulse = PropertyAnimationSystem::CreateInstance("Pulse", &m_root, 4);
    PropertyAnimationInstance* idle = PropertyAnimationSystem::CreateInstance("idle", &m_root, 4);
    ASSERT_NE(pulse, nullptr);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(pulse->GetStyle(), PROPERTY_ANIMATION_STYLE_LOOP);
    EXPECT_EQ(idle->GetStyle(), PROPERTY_ANIMATION_STYLE_BOUNCING);
    // An instance does not run until it is given a start.
    EXPECT_FALSE(pulse->IsRunning());
    // Instance ids are handed out one after another, in order of creation.
    EXPECT_EQ(idle->GetInstanceId(), pulse->GetInstanceId() + 1);
    EXPECT_EQ(pulse->GetClock().GetParent(), &m_root);
    AnimatableInstanceSet* alpha = Find("Pulse")->GetAnimatableInstanceSet("Alpha");
    // Each property set of the definition gets a cursor, found by the instance id, that points at
    // the set's animatable.
    AnimatableInstance* cursor = alpha->FindInstance(pulse->GetInstanceId());
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->animatable, alpha->GetAnimatable());
    EXPECT_TRUE(cursor->active);
    EXPECT_EQ(PropertyAnimationSystem::GetInstanceCount(), 2);
}

// The instance's clock leaves the clock tree with it, so nothing keeps stepping a clock nobody reads.
TEST_F(PropertyAnimations, DestroyingAnInstanceRemovesItsCursorsAndItsClock)
{
    LoadSet(PULSE_SET);
    PropertyAnimationInstance* pulse = PropertyAnimationSystem::CreateInstance("Pulse", &m_root, 0);
    const int id = pulse->GetInstanceId();
    ASSERT_EQ(m_root.GetChildren().size(), 1u);
    PropertyAnimationSystem::DestroyInstance(pulse);
    // The instance's clock is removed from the parent's children.
    EXPECT_TRUE(m_root.GetChildren().empty());
    EXPECT_EQ(Find("Pulse")->GetAnimatableInstanceSet("Size")->FindInstance(id), nullptr);
    EXPECT_EQ(PropertyAnimationSystem::GetInstanceCount(), 0);
    // Destroying null raises no failure.
    PropertyAnimationSystem::DestroyInstance(nullptr);
}

// A handle owns its instance: the instance goes with the handle, or with Reset, and a move hands it on.
TEST_F(PropertyAnimations, AHandleDestroysItsInstanceWhenItGoesAndAMoveHandsItOn)
{
    LoadSet(PULSE_SET);
    {
        PropertyAnimationHandle first(PropertyAnimationSystem::CreateInstance("Pulse", &m_root, 0));
        PropertyAnimationInstance* pulse = first.Get();
        ASSERT_NE(pulse, nullptr);
        // After the move the source handle is empty, and the instance still exists only once.
        PropertyAnimationHandle second(std::move(first));
        EXPECT_EQ(first.Get(), nullptr);
        EXPECT_EQ(second.Get(), pulse);
        PropertyAnimationHandle third;
        third = std::move(second);
        EXPECT_EQ(third.Get(), pulse);
        EXPECT_EQ(PropertyAnimationSystem::GetInstanceCount(), 1);
        // Assigning a new handle destroys the old Pulse. The count stays 1 because Idle takes its
        // place.
        third = PropertyAnimationHandle(PropertyAnimationSystem::CreateInstance("Idle", &m_root, 0));
        EXPECT_EQ(PropertyAnimationSystem::GetInstanceCount(), 1) << "the assignment destroyed the pulse";
        third.Reset();
        // An empty handle converts to false.
        EXPECT_FALSE(third);
        EXPECT_EQ(PropertyAnimationSystem::GetInstanceCount(), 0);
        // This handle goes out of scope at the brace, and its instance is destroyed with it.
        third = PropertyAnimationHandle(PropertyAnimationSystem::CreateInstance("Pulse", &m_root, 0));
    }
    EXPECT_EQ(PropertyAnimationSystem::GetInstanceCount(), 0);
    EXPECT_TRUE(m_root.GetChildren().empty());
}

// Whichever goes first, the system or a holder: the system's shut-down, a new start and a destruction by
// hand each leave the handle empty, and the handle's own end then destroys nothing.
TEST_F(PropertyAnimations, TheSystemEmptiesTheHandlesOfTheInstancesItDestroysItself)
{
    LoadSet(PULSE_SET);
    // The shut-down, the new start and the destruction by hand are each tried in turn. The handle
    // must be empty afterwards, and its later reset must destroy nothing.
    const std::vector<std::pair<const char*, std::function<void(PropertyAnimationInstance*)>>> endings = {
        {"shut-down", [](PropertyAnimationInstance*) { PropertyAnimationSystem::Shutdown(); }},
        {"new start", [](PropertyAnimationInstance*) { PropertyAnimationSystem::Initialize(); }},
        {"by hand", [](PropertyAnimationInstance* instance) { PropertyAnimationSystem::DestroyInstance(instance); }},
    };
    for (const auto& [name, end] : endings) {
        // Each round starts the system again, because the shut-down ending leaves it stopped.
        PropertyAnimationSystem::Initialize();
        // A null clock makes the instance a child of the system's own clock.
        auto handle =
            std::make_unique<PropertyAnimationHandle>(PropertyAnimationSystem::CreateInstance("Pulse", nullptr, 0));
        // A second live instance shows that an ending takes every instance, and that the other
        // handle's Reset is harmless afterwards.
        PropertyAnimationHandle other(PropertyAnimationSystem::CreateInstance("Idle", &m_root, 0));
        ASSERT_TRUE(*handle) << name;

        end(handle->Get());

        EXPECT_FALSE(*handle) << name;
        handle.reset();
        other.Reset();
        EXPECT_EQ(PropertyAnimationSystem::GetInstanceCount(), 0) << name;
    }
    // The last round leaves the system running, so it is shut down here.
    PropertyAnimationSystem::Shutdown();
}

TEST_F(PropertyAnimations, DestroyingAnInstanceTheSystemDoesNotHoldIsAFailedCheck)
{
    LoadSet(PULSE_SET);
    // The instance is built directly with id 99, so the system never registered it.
    PropertyAnimationInstance stranger(Find("Pulse"), 0, &m_root, 99);
    VornException failure = CatchVornFailure([&] { PropertyAnimationSystem::DestroyInstance(&stranger); });
    // The check's caption and condition identify DestroyInstance's lookup in its instance list.
    EXPECT_EQ(failure.m_caption, "PropertyAnimationSystem::DestroyInstance");
    EXPECT_EQ(failure.m_message,
              "Instance was not in the global instance vector!" + ConditionLine("found != m_instances.end()"));
}

// D = 2 throughout; E = D - A is what is left to play, B the window.
TEST_F(PropertyAnimations, DurationWindowsStartTheClockByTheirBehaviour)
{
    // Index i of this list is behaviour i, loaded as animation Wi.
    const char* behaviors[] = {"immediately", "delayed", "timescaled", "immediatelyOrTimeScaled",
                               "delayedOrTimeScaled"};
    std::string set = "<AnimationSet>";
    for (int index = 0; index < 5; ++index) {
        set += MakeTwoSecondAnimation(std::string("W") + std::to_string(index),
                                      std::string("durationWindowBehavior=\"") + behaviors[index] + "\"");
    }
    LoadSet(set + "</AnimationSet>");
    struct Case
    {
        int behavior;
        double start;
        double window;
        double clockTime;
        double lastTime;
        float scale;
    };
    // In each case D = 2 and A is the start, so E = 2 - A. Immediately starts the clock at A.
    // Delayed with B = 5 starts at A - (B - E) = -3, which also becomes the last time; a window of
    // 1 or 0 starts it at 0. Timescaled with B = 4 sets the scale to E / B = 0.5. The "or"
    // behaviours choose by whether the window is shorter than E: B = 1 scales by 2/1 = 2, while B
    // = 4 or 5 plays immediately or is delayed.
    const Case cases[] = {
        {0, 0.5, 5.0, 0.5, -1.0, 1.0f},  {1, 0.0, 5.0, -3.0, -3.0, 1.0f}, {1, 0.0, 1.0, 0.0, -1.0, 1.0f},
        {1, 0.0, 0.0, 0.0, -1.0, 1.0f},  {2, 0.0, 4.0, 0.0, -1.0, 0.5f},  {2, 0.0, 0.0, 0.0, -1.0, 1.0f},
        {2, 2.0, 4.0, 2.0, -1.0, 1.0f}, // nothing left to play: no scale of 0
        {2, 3.0, 4.0, 3.0, -1.0, 1.0f}, // nor a negative one
        {3, 0.0, 1.0, 0.0, -1.0, 2.0f},  {3, 0.0, 4.0, 0.0, -1.0, 1.0f},  {4, 0.0, 1.0, 0.0, -1.0, 2.0f},
        {4, 0.0, 5.0, -3.0, -3.0, 1.0f}, {4, 0.5, 0.0, 0.5, -1.0, 1.0f},
    };
    for (const Case& c : cases) {
        PropertyAnimationInstance* instance =
            PropertyAnimationSystem::CreateInstance("W" + std::to_string(c.behavior), &m_root, 1);
        // The delta is set to a non-zero value, to show that a start clears it.
        instance->GetClock().m_lastDelta = 0.25;
        instance->SetStartTimeAndDuration(c.start, c.window);
        EXPECT_EQ(instance->GetClock().m_time, c.clockTime) << c.behavior << " " << c.start << " " << c.window;
        EXPECT_EQ(instance->GetLastTime(), c.lastTime) << c.behavior << " " << c.start << " " << c.window;
        EXPECT_EQ(instance->GetClock().m_timeScale, c.scale) << c.behavior << " " << c.start << " " << c.window;
        EXPECT_EQ(instance->GetClock().m_lastDelta, 0.0);
        EXPECT_TRUE(instance->IsRunning());
        PropertyAnimationSystem::DestroyInstance(instance);
    }
}

// The second start has a window of 0, so it keeps the 0.5 scale from the first start and only
// moves the clock to 1. One second at half speed then brings it to 1.5.
TEST_F(PropertyAnimations, OnlyTimeScaledStartsChangeTheClocksScale)
{
    LoadSet("<AnimationSet>" + MakeTwoSecondAnimation("Scaled", "durationWindowBehavior=\"timescaled\"") +
            "</AnimationSet>");
    PropertyAnimationInstance* instance = PropertyAnimationSystem::CreateInstance("Scaled", &m_root, 1);
    instance->SetStartTimeAndDuration(0.0, 4.0);
    instance->SetStartTimeAndDuration(1.0, 0.0);
    EXPECT_EQ(instance->GetClock().m_timeScale, 0.5f);
    m_root.Update(1.0);
    EXPECT_EQ(instance->GetClock().m_time, 1.5);
}

// Four's only key frame is at 4, so its duration is 4.
TEST_F(PropertyAnimations, AParametricUpdateSetsTheTimeToThatFractionOfTheDuration)
{
    LoadSet("<AnimationSet><Animation Name=\"Four\"><Animatable name=\"X\"><KeyFrame time=\"4\"/></Animatable>"
            "</Animation></AnimationSet>");
    PropertyAnimationInstance* instance = PropertyAnimationSystem::CreateInstance("Four", &m_root, 1);
    instance->SetStartTimeAndDuration(0.0, 0.0);
    m_root.Update(3.0);
    // A fraction sets the last time to 0.5 * 4 = 2, whatever the clock says; the clock has already
    // reached 3.
    instance->Update(0.5);
    EXPECT_EQ(instance->GetLastTime(), 2.0);
    EXPECT_TRUE(instance->IsRunning());
}

// With a duration of 2, the instance is still running at time 1 and stops at the update where the
// time reaches 2.
TEST_F(PropertyAnimations, AOnceInstanceStopsAtItsFirstUpdateAtOrPastTheEnd)
{
    LoadSet("<AnimationSet>" + MakeTwoSecondAnimation("Once", "Style=\"once\"") + "<Animation Name=\"Empty\"/>" +
            "</AnimationSet>");
    PropertyAnimationInstance* instance = PropertyAnimationSystem::CreateInstance("Once", &m_root, 0);
    instance->SetStartTimeAndDuration(0.0, 0.0);
    m_root.Update(1.0);
    instance->Update(PropertyAnimationInstance::FOLLOW_CLOCK);
    EXPECT_TRUE(instance->IsRunning());
    m_root.Update(1.0);
    instance->Update(PropertyAnimationInstance::FOLLOW_CLOCK);
    EXPECT_FALSE(instance->IsRunning());
    // Stopping also deactivates the instance's cursors.
    EXPECT_FALSE(Find("Once")->GetAnimatableInstanceSet("X")->FindInstance(instance->GetInstanceId())->active);
    // An update given to a stopped instance leaves its last time at 2.
    instance->Update(0.25);
    EXPECT_EQ(instance->GetLastTime(), 2.0);

    // An animation without animatables lasts 0: it stops at once.
    PropertyAnimationInstance* empty = PropertyAnimationSystem::CreateInstance("Empty", &m_root, 1);
    empty->SetStartTimeAndDuration(0.0, 0.0);
    empty->Update(PropertyAnimationInstance::FOLLOW_CLOCK);
    EXPECT_FALSE(empty->IsRunning());
}

// No style is given, so the BOUNCING fallback applies. At time 5 the instance still runs, and its
// last time follows the clock without wrapping.
TEST_F(PropertyAnimations, StylesWithoutAnEndRunOnPastTheDuration)
{
    LoadSet("<AnimationSet>" + MakeTwoSecondAnimation("Free", "") + "</AnimationSet>");
    PropertyAnimationInstance* instance =
        PropertyAnimationSystem::CreateInstance("Free", &m_root, PROPERTY_ANIMATION_STYLE_BOUNCING);
    instance->SetStartTimeAndDuration(0.0, 0.0);
    m_root.Update(5.0);
    instance->Update(PropertyAnimationInstance::FOLLOW_CLOCK);
    EXPECT_TRUE(instance->IsRunning());
    EXPECT_EQ(instance->GetLastTime(), 5.0);
}

// Events fire once each as the time passes them; a wrapping loop fires the rest of its lap and then the
// new lap's, from before time 0.
TEST_F(PropertyAnimations, ALoopFiresItsTimedEventsAcrossTheWrap)
{
    LoadSet("<AnimationSet>" + MakeTwoSecondAnimation("Loop", "Style=\"loop\"") + "</AnimationSet>");
    PropertyAnimationDefinition* loop = Find("Loop");
    AddTimedEvent(loop, "zero", 0.0);
    AddTimedEvent(loop, "early", 0.1);
    AddTimedEvent(loop, "late", 1.9);
    AddTimedEvent(loop, "end", 2.0);
    TimedEventListener listener;
    listener.Listen("AnimationTick");

    PropertyAnimationInstance* instance = PropertyAnimationSystem::CreateInstance("Loop", &m_root, 0);
    instance->SetStartTimeAndDuration(0.0, 0.0);
    // The first update at time 0 fires the event placed at 0.
    instance->Update(PropertyAnimationInstance::FOLLOW_CLOCK);
    EXPECT_EQ(listener.labels, (std::vector<std::string>{"zero"}));
    m_root.Update(1.5);
    // At 1.5 only "early", at 0.1, has been passed; "late" waits for 1.9.
    instance->Update(PropertyAnimationInstance::FOLLOW_CLOCK);
    EXPECT_EQ(listener.labels, (std::vector<std::string>{"zero", "early"}));
    m_root.Update(0.9);
    instance->Update(PropertyAnimationInstance::FOLLOW_CLOCK);
    // At 2.4 the lap ends, firing "late" and "end". The next lap begins with "zero" and "early",
    // up to 0.4 = 2.4 - 2.
    EXPECT_EQ(listener.labels, (std::vector<std::string>{"zero", "early", "late", "end", "zero", "early"}));
    // The clock itself is wrapped back to 0.4, and its last delta is cleared.
    EXPECT_NEAR(instance->GetClock().m_time, 0.4, 1e-9);
    EXPECT_NEAR(instance->GetLastTime(), 0.4, 1e-9);
    EXPECT_EQ(instance->GetClock().m_lastDelta, 0.0);
    EXPECT_TRUE(instance->IsRunning());
}

TEST_F(PropertyAnimations, ADelayedStartFiresNothingUntilItsClockPassesZero)
{
    LoadSet("<AnimationSet>" + MakeTwoSecondAnimation("Late", "durationWindowBehavior=\"delayed\"") +
            "</AnimationSet>");
    AddTimedEvent(Find("Late"), "half", 0.5);
    TimedEventListener listener;
    listener.Listen("AnimationTick");
    PropertyAnimationInstance* instance = PropertyAnimationSystem::CreateInstance("Late", &m_root, 1);
    // A window of 5 for a duration of 2 starts the clock at -3.
    instance->SetStartTimeAndDuration(0.0, 5.0);
    m_root.Update(2.0);
    instance->Update(PropertyAnimationInstance::FOLLOW_CLOCK);
    // After 2 seconds the clock is at -1, before any event.
    EXPECT_TRUE(listener.labels.empty());
    m_root.Update(1.6);
    instance->Update(PropertyAnimationInstance::FOLLOW_CLOCK);
    // 1.6 more seconds bring the clock to 0.6, which passes the event at 0.5.
    EXPECT_EQ(listener.labels, (std::vector<std::string>{"half"}));
}

TEST_F(PropertyAnimations, ModifyClientPushesEveryPropertyByTheHashOfItsName)
{
    LoadSet(PULSE_SET);
    PropertyAnimationInstance* pulse = PropertyAnimationSystem::CreateInstance("Pulse", &m_root, 0);
    pulse->SetStartTimeAndDuration(0.0, 0.0);
    m_root.Update(1.0);
    // At time 1, Alpha (0 to 1 over 1 second) is at 1, and Size (Grow, 0,0 to 4,8 over 2 seconds)
    // is at 2,4.
    pulse->Update(PropertyAnimationInstance::FOLLOW_CLOCK);
    RecordingClient client;
    pulse->ModifyClient(&client);
    // There is one call for each property, with a null name and the hash of the property's name as
    // its id.
    ASSERT_EQ(client.calls.size(), 2u);
    EXPECT_EQ(client.floats[RecordingClient::KeyForId(PropertyId("Alpha"))], 1.0f);
    EXPECT_EQ(client.vectors[RecordingClient::KeyForId(PropertyId("Size"))], Vector2(2.0f, 4.0f));
    for (const RecordingClient::Call& call : client.calls) {
        EXPECT_EQ(call.propertyName, "(null)");
    }
    // Listed by the hash of their names.
    const bool alphaFirst =
        HashedCaseInsensitiveString::CalculateHash("Alpha") < HashedCaseInsensitiveString::CalculateHash("Size");
    EXPECT_EQ(client.calls[0].operation, alphaFirst ? "SetFloat" : "SetVector2");
}

TEST_F(PropertyAnimations, ModifyClientOfAnAnimationThatModifiesNoClientPushesNothing)
{
    LoadSet("<AnimationSet>" + MakeTwoSecondAnimation("Quiet", "") + "</AnimationSet>");
    PropertyAnimationInstance* quiet = PropertyAnimationSystem::CreateInstance("Quiet", &m_root, 1);
    RecordingClient client;
    // Quiet does not set modifyClient, so a valid client receives no call.
    quiet->ModifyClient(&client);
    EXPECT_TRUE(client.calls.empty());
    // A null client still fails the check, even though nothing would be pushed.
    VornException failure = CatchVornFailure([&] { quiet->ModifyClient(nullptr); });
    EXPECT_EQ(failure.m_caption, "PropertyAnimationInstance::ModifyClient");
    EXPECT_EQ(failure.m_message, "NULL AnimatableClientInterface" + ConditionLine("animatableClientInterface"));
}

// A copied set has its own animatable and no cursors: these belong to the instances of the set they were
// made in.
TEST_F(PropertyAnimations, CopiesOfAPropertySetHaveTheirOwnAnimatableAndNoCursors)
{
    LoadSet(PULSE_SET);
    PropertyAnimationDefinition* pulse = Find("Pulse");
    // The instance gives the definition's Alpha set one cursor before the properties are copied.
    PropertyAnimationSystem::CreateInstance("Pulse", &m_root, 0);
    NamedProperties copy(pulse->GetProperties());
    AnimatableInstanceSet* copied = nullptr;
    // Fetching the stored set gives the copy made for the copied properties.
    ASSERT_EQ(copy.GetStoredValue("Alpha", copied), PROPERTY_FETCH_OK);
    EXPECT_NE(copied->GetAnimatable(), pulse->GetAnimatableInstanceSet("Alpha")->GetAnimatable());
    EXPECT_TRUE(copied->GetInstances().empty());
    EXPECT_EQ(pulse->GetAnimatableInstanceSet("Alpha")->GetInstances().size(), 1u);
    EXPECT_EQ(copy.GetStoredValue("Nothing", copied), PROPERTY_FETCH_NO_SUCH_PROPERTY);
    copy.Set("Alpha", 3); // replacing the set frees its animatable
    // After the int replaces it, fetching a property set by that name reports a wrong type, not a
    // missing property.
    EXPECT_EQ(copy.GetStoredValue("Alpha", copied), PROPERTY_FETCH_WRONG_TYPE);
}

TEST_F(PropertyAnimations, TheSystemsClockStepsAtMostAFrameOfTwentyPerSecondAndGoesAtShutdown)
{
    LoadSet(PULSE_SET);
    PropertyAnimationSystem::Initialize();
    ASSERT_TRUE(PropertyAnimationSystem::IsInitialized());
    Clock* clock = PropertyAnimationSystem::GetClock();
    ASSERT_NE(clock, nullptr);
    // 0.05 seconds is one frame at twenty frames per second.
    EXPECT_EQ(clock->m_maxDelta, 0.05);
    PropertyAnimationInstance* pulse = PropertyAnimationSystem::CreateInstance("Pulse", nullptr, 0);
    EXPECT_EQ(pulse->GetClock().GetParent(), clock);
    const int id = pulse->GetInstanceId();

    // The shut-down takes the clock, every instance and their cursors in the definitions.
    PropertyAnimationSystem::Shutdown();
    EXPECT_FALSE(PropertyAnimationSystem::IsInitialized());
    EXPECT_EQ(PropertyAnimationSystem::GetClock(), nullptr);
    EXPECT_EQ(PropertyAnimationSystem::GetInstanceCount(), 0);
    EXPECT_EQ(Find("Pulse")->GetAnimatableInstanceSet("Alpha")->FindInstance(id), nullptr);
}
