// Emitters: starting, creating and destroying effects by name, updating and restarting them, following the
// owner's moves, the hooks of a host, and effects destroyed by event handlers while the emitter updates.
#include "EffectTestSupport.h"

#include "support/EventAction.h"

namespace {

// One particle that lives 0.1 s, so Blink and Loop finish within a few 0.1 s steps.
const std::string SHORT_LIVED = ComponentText("name=\"Blink\" particleLifeSeconds=\"0.1\"", "<SpawnParticles/>");

// Static functions with the signatures the emitter's hooks take. Every call is appended to one
// function-local list that lives across tests, which is why the fixture and the looping cases
// clear it.
struct HookRecord
{
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    static void EffectDestroyed(Emitter* emitter, EffectInstance* effect)
    {
        Calls().push_back(emitter->GetName() + " lost " + effect->m_definition->m_name);
    }
    static void EmitterDestroyed(Emitter* emitter) { Calls().push_back(emitter->GetName() + " destroyed"); }
    // Records the controller name it was offered and accepts control only when the caller passed
    // user data.
    static bool Controller(const std::string& name, Emitter* /*emitter*/, EffectInstance* /*effect*/, void* userData)
    {
        Calls().push_back("offered to " + name);
        return userData != nullptr;
    }
};

} // namespace

class Emitters : public EffectTest
{
protected:
    // Each test starts with three definitions registered: Glow, Blink and Loop.
    void SetUp() override
    {
        EffectTest::SetUp();
        HookRecord::Calls().clear();
        ASSERT_NE(Load(EffectText("Glow", LONG_LIVED)), nullptr);
        ASSERT_NE(Load(EffectText("Blink", SHORT_LIVED)), nullptr);
        ASSERT_NE(Load(EffectText("Loop", SHORT_LIVED, "looping=\"true\"")), nullptr);
    }

    void TearDown() override
    {
        // The hooks are static members of Emitter, so without this reset they would stay set into
        // the next test.
        Emitter::s_effectDestroyedHook = nullptr;
        Emitter::s_emitterDestroyedHook = nullptr;
        Emitter::s_effectControllerHook = nullptr;
        EffectTest::TearDown();
    }

    // The emitter's clock is a child of the root clock, so advancing the root gives the emitter
    // its step for the update.
    void Step(Emitter& emitter, double seconds)
    {
        Advance(seconds);
        emitter.Update();
    }

    // The definition names of the emitter's effects, in the order the emitter holds them.
    std::vector<std::string> EffectNames(const Emitter& emitter) const
    {
        std::vector<std::string> names;
        for (const auto& effect : emitter.m_effects) {
            names.push_back(effect->m_definition->m_name);
        }
        return names;
    }
};

TEST_F(Emitters, StartingAPlayingEffectRestartsItWhileCreatingAddsAnother)
{
    Emitter emitter("Mouse", &m_rootClock);
    EXPECT_TRUE(emitter.StartEffect("Glow"));
    Step(emitter, 0.5);
    emitter.m_position = Vector2(30.0f, 40.0f);
    emitter.m_previousPosition = emitter.m_position;

    // Starting an effect that is already playing restarts that instance at the emitter's present
    // position instead of adding one, while CreateEffect always adds another.
    EXPECT_TRUE(emitter.StartEffect("Glow"));

    ASSERT_EQ(emitter.m_effects.size(), 1u);
    EXPECT_EQ(emitter.m_effects[0]->GetElapsedSeconds(), 0.0);
    EXPECT_EQ(emitter.m_effects[0]->m_position, Vector2(30.0f, 40.0f));
    EXPECT_TRUE(emitter.CreateEffect("Glow"));
    EXPECT_TRUE(emitter.CreateEffect("Glow"));
    EXPECT_EQ(emitter.m_effects.size(), 3u);
}

TEST_F(Emitters, NamesMatchPlainOrQualifiedAndWithoutRegardToCase)
{
    Emitter emitter("Mouse", &m_rootClock);
    ASSERT_TRUE(emitter.CreateEffect("Glow"));
    // Matching ignores letter case and accepts the global: qualifier, so this restarts the
    // existing Glow instead of adding a second one.
    EXPECT_TRUE(emitter.StartEffect("global:glow"));
    EXPECT_EQ(emitter.m_effects.size(), 1u);

    // DestroyEffect returns false when no effect of that name is playing.
    EXPECT_FALSE(emitter.DestroyEffect("Blink"));
    EXPECT_TRUE(emitter.DestroyEffect("GLOW"));
    EXPECT_TRUE(emitter.m_effects.empty());
}

TEST_F(Emitters, CleanAndControllerPropertiesReachEveryEffectOfTheEmitter)
{
    Emitter emitter("Mouse", &m_rootClock);
    ASSERT_TRUE(emitter.CreateEffect("Glow"));
    ASSERT_TRUE(emitter.CreateEffect("Blink"));
    Step(emitter, 0.05);
    Emitter::s_effectControllerHook = &HookRecord::Controller;
    int controllerData = 0;

    // Braced properties after the name apply to every effect of the emitter. clean kills the
    // particles of both Glow and Blink, and controller offers each effect to the hook under the
    // name Slider, which accepts because user data is given. Only Glow, the named effect, is
    // restarted; Blink keeps its time.
    EXPECT_TRUE(emitter.StartEffect("Glow{clean=true;controller=Slider}", &controllerData));

    EXPECT_EQ(emitter.m_effects.size(), 2u);
    for (const auto& effect : emitter.m_effects) {
        EXPECT_TRUE(LivingParticles(effect->m_components[0]->m_block).empty()) << effect->m_definition->m_name;
        EXPECT_TRUE(effect->m_isControlled);
    }
    EXPECT_EQ(emitter.m_effects[0]->GetElapsedSeconds(), 0.0);
    EXPECT_GT(emitter.m_effects[1]->GetElapsedSeconds(), 0.0);
    EXPECT_EQ(HookRecord::Calls(), (std::vector<std::string>{"offered to Slider", "offered to Slider"}));
    std::string clean;
    // The clean property is not kept among the effect's start properties.
    EXPECT_NE(emitter.m_effects[0]->m_startProperties.Get("clean", clean), PROPERTY_FETCH_OK);
}

TEST_F(Emitters, AnUnknownNameIsReportedAndAddsNothing)
{
    Emitter emitter("Mouse", &m_rootClock);
    EXPECT_FALSE(emitter.CreateEffect("Nobody{clean=true}"));
    EXPECT_FALSE(emitter.StartEffect("Nobody"));
    EXPECT_TRUE(emitter.m_effects.empty());
    // The count of 3 global definitions is the three that SetUp loaded.
    EXPECT_TRUE(m_console.Contains("ERROR: EffectDefinition::FindEffectDefinitionByName() failed for name \"Nobody\" "
                                   "(3 global, 0 contextual registered effects)\n"));
    EXPECT_TRUE(m_console.Contains("Error: Unable to find particle effect definition \"Nobody\"!\n"));
}

TEST_F(Emitters, AFinishedEffectRestartsInPlaceWhenItLoopsAndGoesOtherwise)
{
    Emitter emitter("Mouse", &m_rootClock);
    Emitter::s_effectDestroyedHook = &HookRecord::EffectDestroyed;
    ASSERT_TRUE(emitter.CreateEffect("Blink"));
    ASSERT_TRUE(emitter.CreateEffect("Loop"));
    ASSERT_TRUE(emitter.CreateEffect("Glow"));
    // Blink's particle dies in the third frame, its component finishes in the fourth, the effect in the fifth.
    for (int frame = 0; frame < 4; ++frame) {
        Step(emitter, 0.1);
    }
    // After four steps all three effects remain, because Blink's effect has not yet seen its
    // finished component.
    EXPECT_EQ(emitter.m_effects.size(), 3u);
    Step(emitter, 0.1);
    Step(emitter, 0.1);
    // By the sixth step Blink has gone. Loop, restarted in place, keeps its place at the front,
    // and Glow follows it.
    EXPECT_EQ(EffectNames(emitter), (std::vector<std::string>{"Loop", "Glow"}));
    // The destroyed hook is called for Blink alone; a looping effect that finishes is not
    // destroyed.
    EXPECT_EQ(HookRecord::Calls(), (std::vector<std::string>{"Mouse lost Blink"}));
    // Six steps make 0.6 s, so an elapsed time under 0.2 s shows that Loop was restarted.
    EXPECT_LT(emitter.m_effects[0]->GetElapsedSeconds(), 0.2);
}

TEST_F(Emitters, EffectsFollowTheMovesTheOwnerMakesBetweenUpdatesFromTheFirstUpdateOn)
{
    Emitter emitter("Mouse", &m_rootClock);
    emitter.m_position = Vector2(5.0f, 0.0f);
    ASSERT_TRUE(emitter.CreateEffect("Glow"));
    EffectInstance& effect = *emitter.m_effects[0];
    Step(emitter, 0.1);
    EXPECT_EQ(effect.m_position, Vector2(10.0f, 0.0f));

    // Between updates the emitter moves 10 units, from 5 to 15, and the effect moves the same 10
    // units, to 20.
    emitter.m_position = Vector2(15.0f, 0.0f);
    Step(emitter, 0.1);
    EXPECT_EQ(effect.m_position, Vector2(20.0f, 0.0f));

    emitter.m_position = Vector2(100.0f, 0.0f);
    // With the previous position set equal to the new one, the jump to 100 is not seen as a move,
    // and the effect stays at 20.
    emitter.m_previousPosition = emitter.m_position;
    Step(emitter, 0.1);
    EXPECT_EQ(effect.m_position, Vector2(20.0f, 0.0f));
}

TEST_F(Emitters, TheEmittersOwnMotionUsesItsClocksStep)
{
    Emitter emitter("Mouse", &m_rootClock);
    emitter.m_velocity = Vector2(10.0f, 0.0f);
    emitter.m_rotationalSpeed = 90.0f;
    emitter.GetClock().m_timeScale = 0.5f;
    // The time scale halves the root's 2 s step to 1 s, which gives 10 units of travel and 90 of
    // turn. The update then sets the previous position to the new one.
    Step(emitter, 2.0);
    EXPECT_EQ(emitter.m_position, Vector2(10.0f, 0.0f));
    EXPECT_EQ(emitter.m_orientation, 90.0f);
    EXPECT_EQ(emitter.m_previousPosition, emitter.m_position);
}

TEST_F(Emitters, DestroyingEveryEffectOfEveryEmitterEmptiesThemAll)
{
    Emitter first("First", &m_rootClock);
    Emitter second("Second", &m_rootClock);
    ASSERT_TRUE(first.CreateEffect("Glow"));
    ASSERT_TRUE(second.CreateEffect("Glow"));
    ASSERT_TRUE(second.CreateEffect("Blink"));
    // Every registered emitter loses its effects, but the emitters themselves stay registered.
    Emitter::DestroyAllEffectsOfAllEmitters();
    EXPECT_TRUE(first.m_effects.empty());
    EXPECT_TRUE(second.m_effects.empty());
    EXPECT_EQ(Emitter::s_emitters.count(&first), 1u);
}

TEST_F(Emitters, DestroyingAnEmitterCallsTheHooksAndLeavesTheRegistry)
{
    Emitter::s_effectDestroyedHook = &HookRecord::EffectDestroyed;
    Emitter::s_emitterDestroyedHook = &HookRecord::EmitterDestroyed;
    auto emitter = std::make_unique<Emitter>("Owned", &m_rootClock);
    Emitter* address = emitter.get();
    ASSERT_TRUE(emitter->CreateEffect("Glow"));
    emitter.reset();
    // The emitter hook runs first, then the effect hook for each effect. The emitter then leaves
    // the registry, and its clock leaves the root clock's children.
    EXPECT_EQ(HookRecord::Calls(), (std::vector<std::string>{"Owned destroyed", "Owned lost Glow"}));
    EXPECT_EQ(Emitter::s_emitters.count(address), 0u);
    EXPECT_TRUE(m_rootClock.GetChildren().empty());
}

// The destructor used to fail a check, throwing out of a destructor, which ends the program.
TEST_F(Emitters, AnEmitterMissingFromTheRegistryIsReportedAndStillGoes)
{
    auto emitter = std::make_unique<Emitter>("Stray", &m_rootClock);
    ASSERT_TRUE(emitter->CreateEffect("Glow"));
    // Taking the emitter out of the registry by hand means its destructor will not find it there.
    Emitter::s_emitters.erase(emitter.get());
    EXPECT_NO_THROW(emitter.reset());
    EXPECT_TRUE(m_console.Contains("Particle Effect Emitter \"Stray\" was not found amongst those in the registered "
                                   "emitters list - was it already deleted?"));
}

// Handlers that destroy effects while the emitter updates used to delete the effect, or the component,
// whose walk was still running.
TEST_F(Emitters, EffectsDestroyedByHandlersDuringTheUpdateStopAtOnceAndGoWhenTheWalkEnds)
{
    // Trigger's component fires Cleanup at its time 0, and the 10 s repeat keeps it from finishing
    // during the test.
    ASSERT_NE(Load(EffectText("Trigger", ComponentText("name=\"Caller\" repeatSeconds=\"10\"",
                                                       "<FireEvent atTimeInSeconds=\"0\" event=\"Cleanup\"/>"))),
              nullptr);
    struct Case
    {
        const char* name;
        std::function<void(Emitter&)> destroy;
        std::vector<std::string> left;
    };
    // Each case destroys effects from inside the Cleanup handler, which runs while the emitter
    // walks its effects. The cases destroy the Trigger itself, Glow (which the walk has not yet
    // reached), every effect of this emitter, or every effect of every emitter.
    const Case cases[] = {
        {"DestroyEffect", [](Emitter& e) { e.DestroyEffect("Trigger"); }, {"Glow"}},
        {"DestroyEffect of a later one", [](Emitter& e) { e.DestroyEffect("Glow"); }, {"Trigger"}},
        {"DestroyAllEffects", [](Emitter& e) { e.DestroyAllEffects(); }, {}},
        {"DestroyAllEffectsOfAllEmitters", [](Emitter&) { Emitter::DestroyAllEffectsOfAllEmitters(); }, {}},
    };
    for (const Case& c : cases) {
        Emitter emitter("Busy", &m_rootClock);
        // The record list is shared across cases, so each case clears it first.
        HookRecord::Calls().clear();
        Emitter::s_effectDestroyedHook = &HookRecord::EffectDestroyed;
        std::vector<std::string> effectsAtTheCall;
        EventAction cleanup("Cleanup", [&] {
            c.destroy(emitter);
            effectsAtTheCall = EffectNames(emitter);
            HookRecord::Calls().push_back("handler done");
        });
        ASSERT_TRUE(emitter.CreateEffect("Trigger"));
        ASSERT_TRUE(emitter.CreateEffect("Glow"));

        Step(emitter, 0.1);

        // Inside the handler both effects are still in the list; their removal waits until the
        // walk ends.
        EXPECT_EQ(effectsAtTheCall, (std::vector<std::string>{"Trigger", "Glow"})) << c.name;
        EXPECT_EQ(EffectNames(emitter), c.left) << c.name;
        // The destroyed hook first runs only after the handler has returned.
        EXPECT_EQ(HookRecord::Calls().front(), "handler done") << c.name;
        // A further step runs the emitter over whatever is left after the removals.
        Step(emitter, 0.1);
    }
}

TEST_F(Emitters, AnEffectDestroyedDuringTheUpdateIsNotUpdatedAnyMore)
{
    ASSERT_NE(Load(EffectText("Trigger", ComponentText("name=\"Caller\" repeatSeconds=\"10\"",
                                                       "<FireEvent atTimeInSeconds=\"0\" event=\"Cleanup\"/>"))),
              nullptr);
    Emitter emitter("Busy", &m_rootClock);
    // Glow, created after Trigger, is destroyed before the walk reaches it.
    EventAction cleanup("Cleanup", [&] { emitter.DestroyEffect("Glow"); });
    Emitter::s_effectDestroyedHook = [](Emitter*, EffectInstance* effect) {
        HookRecord::Calls().push_back(std::to_string(effect->GetElapsedSeconds()));
    };
    ASSERT_TRUE(emitter.CreateEffect("Trigger"));
    ASSERT_TRUE(emitter.CreateEffect("Glow"));
    Step(emitter, 0.1);
    // The hook sees Glow's elapsed time still at 0, so Glow was not updated in the step that
    // destroyed it. The expected text is built with std::to_string, just like the recorded one.
    EXPECT_EQ(HookRecord::Calls(), (std::vector<std::string>{std::to_string(0.0)}));
}

TEST_F(Emitters, OnlyAPlayingEffectThatEndsByItselfCountsAsOneThatEnds)
{
    ASSERT_NE(Load(EffectText("Jet", ComponentText("name=\"Jet\" repeatSeconds=\"0.5\"", "<SpawnParticles/>"))),
              nullptr);
    Emitter emitter("Widget", &m_rootClock);
    for (const char* name : {"Glow", "Blink", "Loop", "Jet"}) {
        // StartEffect on an effect that is not yet playing adds it, so all four end up playing.
        EXPECT_TRUE(emitter.StartEffect(name)) << name;
    }
    struct Case
    {
        const char* text;
        bool ends;
    };
    // Loop loops and Jet repeats: neither ends by itself. Braced properties and letter case do not matter.
    const Case playing[] = {{"Glow", true}, {"GLOW{clean=true}", true}, {"Blink", true}, {"Loop", false},
                            {"Jet", false}, {"Missing", false}};
    for (const Case& row : playing) {
        // Missing is not playing at all, so it counts as not ending.
        EXPECT_EQ(emitter.IsPlayingEffectThatEnds(row.text), row.ends) << row.text;
    }

    // Blink's particle has died: it has finished and is gone.
    for (int step = 0; step < 5; ++step) {
        // Five 0.1 s steps carry Blink past its particle's death to its removal, while Glow's 100
        // s particles live on.
        Step(emitter, 0.1);
    }
    EXPECT_FALSE(emitter.IsPlayingEffectThatEnds("Blink"));
    EXPECT_TRUE(emitter.IsPlayingEffectThatEnds("Glow"));
}
