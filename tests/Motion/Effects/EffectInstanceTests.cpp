// Effect instances: following the emitter by the effect program, finishing, restarting, the six events of
// a definition, controlled playback, and rebuilds asked for while the effect updates.
#include "EffectTestSupport.h"

#include "support/VornFailure.h"

namespace {

// Builds the event arguments with Component and Property only when the given string is non-empty,
// so an empty string leaves the key out instead of setting it blank. It then fires the event
// through the shared event system, and the tests check the event's effects right after this
// returns.
void FireWith(const std::string& eventName, const std::string& component, const std::string& property)
{
    NamedProperties args;
    if (!component.empty()) {
        args.Set("Component", component);
    }
    if (!property.empty()) {
        args.Set("Property", property);
    }
    VornEventSystem::GetInstance().FireEvent(eventName, args);
}

} // namespace

// Keeps every instance a test makes in m_effects so that TearDown can destroy them before the base
// fixture unloads the definitions they point to.
class EffectInstances : public EffectTest
{
protected:
    // Loads the text as a definition and builds an instance at the given position and orientation
    // with no start properties. The returned reference stays valid while later calls add
    // instances, because each instance lives in its own heap allocation and a growing vector does
    // not move it.
    EffectInstance& Make(const std::string& text, const Vector2& position = Vector2(), float orientation = 0.0f)
    {
        EffectDefinition* definition = Load(text);
        EXPECT_NE(definition, nullptr) << text;
        m_effects.push_back(std::make_unique<EffectInstance>(definition, position, orientation, NamedProperties()));
        return *m_effects.back();
    }

    void TearDown() override
    {
        // Instances hold their definition through m_definition, so they are destroyed first; the
        // base TearDown then unloads every definition.
        m_effects.clear();
        EffectTest::TearDown();
    }

    std::vector<std::unique_ptr<EffectInstance>> m_effects;
};

TEST_F(EffectInstances, WithoutATotalTimeTheEffectFollowsItsEmitterFully)
{
    // The program sets the parent influence to 0, but the definition has no totalTimeInSeconds,
    // and the whole 8-unit move of the emitter between the two poses still reaches the effect.
    EffectInstance& effect =
        Make(EffectText("Free", "<EffectProgram><ParentMovementInfluence value=\"0\"/></EffectProgram>" + LONG_LIVED));
    effect.Update(Pose{Vector2(0.0f, 0.0f), 0.0f}, Pose{Vector2(8.0f, 0.0f), 0.0f}, 0.1);
    EXPECT_EQ(effect.m_position, Vector2(8.0f, 0.0f));
}

TEST_F(EffectInstances, TheEffectProgramsInfluenceIsSampledAtTheElapsedShareOfTheTotalTime)
{
    EffectInstance& effect =
        Make(EffectText("Fading",
                        "<EffectProgram><ParentMovementInfluence><KeyFrame time=\"0\" value=\"1\"/>"
                        "<KeyFrame time=\"1\" value=\"0\"/></ParentMovementInfluence></EffectProgram>" +
                            LONG_LIVED,
                        "totalTimeInSeconds=\"2\""));
    const Pose still{Vector2(0.0f, 0.0f), 0.0f};
    const Pose moved{Vector2(10.0f, 0.0f), 0.0f};
    struct Step
    {
        double seconds;
        float expectedX;
    };
    // The influence is read after the elapsed time advances. At 0 s the share is 0 and the
    // influence 1, so the 10-unit move gives x 10. After 1 s the share is 0.5 and the influence
    // 0.5, which adds 5 for 15. At 2 s and beyond the influence is 0, so x stays 15.
    const Step steps[] = {{0.0, 10.0f}, {1.0, 15.0f}, {1.0, 15.0f}, {1.0, 15.0f}};
    for (const Step& step : steps) {
        effect.Update(still, moved, step.seconds);
        EXPECT_FLOAT_EQ(effect.m_position.x, step.expectedX) << effect.GetElapsedSeconds();
    }
}

TEST_F(EffectInstances, AnEffectIsFinishedFromTheUpdateThatFindsEveryComponentFinished)
{
    EffectInstance& effect =
        Make(EffectText("Short", ComponentText("name=\"Blink\" particleLifeSeconds=\"0.5\"", "<SpawnParticles/>")));
    // The particle lives 0.5 s, and the 1.0 s step carries the time past its life, yet the effect
    // is still going. The component finishes in the next update and the effect only in the one
    // after, so each level trails the one below by an update.
    effect.Update(Pose(), Pose(), 0.1);
    effect.Update(Pose(), Pose(), 1.0);
    EXPECT_FALSE(effect.m_isFinished);
    effect.Update(Pose(), Pose(), 0.1);
    EXPECT_TRUE(effect.m_components[0]->m_isFinished);
    EXPECT_FALSE(effect.m_isFinished);
    effect.Update(Pose(), Pose(), 0.1);
    EXPECT_TRUE(effect.m_isFinished);
}

TEST_F(EffectInstances, RestartEventsReachEveryInstanceAndCleanParticlesOnResetKillsTheirParticles)
{
    // cleanParticlesOnReset makes a restart kill the living particles as well as rewind the time.
    EffectInstance& first = Make(EffectText("Twice", LONG_LIVED, "cleanParticlesOnReset=\"true\""));
    // A second instance shares the first one's definition but is held outside m_effects; it is
    // destroyed when the test body ends, before TearDown.
    auto second = std::make_unique<EffectInstance>(first.m_definition, Vector2(), 0.0f, NamedProperties());
    first.Update(Pose(), Pose(), 0.5);
    second->Update(Pose(), Pose(), 0.5);
    ASSERT_EQ(LivingParticles(second->m_components[0]->m_block).size(), 2u);

    // The event name is the definition name followed by Restart, and the event rewinds both
    // instances, not just one.
    FireWith("TwiceRestart", "", "");

    for (EffectInstance* effect : {&first, second.get()}) {
        EXPECT_EQ(effect->GetElapsedSeconds(), 0.0);
        EXPECT_EQ(effect->m_components[0]->GetElapsedSeconds(), 0.0);
        EXPECT_TRUE(LivingParticles(effect->m_components[0]->m_block).empty());
    }
}

TEST_F(EffectInstances, ARestartTakesTheGivenPoseOrUnderResetMotionTheStartPose)
{
    struct Case
    {
        const char* attributes;
        bool atGivenPose;
        Vector2 expected;
    };
    // Before each restart the effect starts at (1,2) and drifts at 10 units a second for 2 s,
    // reaching (21,2). With resetMotionOnReset and no given pose it returns to its start at (1,2).
    // With atGivenPose it goes to (50,60) in either case. With neither it stays at (21,2).
    const Case cases[] = {
        {"resetMotionOnReset=\"true\"", false, Vector2(1.0f, 2.0f)},
        {"resetMotionOnReset=\"true\"", true, Vector2(50.0f, 60.0f)},
        {"", false, Vector2(21.0f, 2.0f)},
        {"", true, Vector2(50.0f, 60.0f)},
    };
    for (const Case& c : cases) {
        EffectInstance& effect = Make(EffectText("Posed", LONG_LIVED, c.attributes), Vector2(1.0f, 2.0f));
        effect.m_velocity = Vector2(10.0f, 0.0f);
        effect.Update(Pose(), Pose(), 2.0);
        effect.Restart(Vector2(50.0f, 60.0f), c.atGivenPose, 45.0f);
        EXPECT_EQ(effect.m_position, c.expected) << c.attributes << c.atGivenPose;
        EXPECT_EQ(effect.m_components[0]->m_position, c.expected) << c.attributes << c.atGivenPose;
        // Velocity is cleared whenever the restart uses the given pose or the attributes hold
        // resetMotionOnReset, which is the only non-empty attribute string in the table.
        const bool stopped = c.atGivenPose || std::string(c.attributes).size() > 0;
        EXPECT_EQ(effect.m_velocity, stopped ? Vector2(0.0f, 0.0f) : Vector2(10.0f, 0.0f));
        // Instances are destroyed before the definitions are unloaded, so each case loads Posed
        // from an empty registry with its own attributes.
        m_effects.clear();
        EffectDefinition::UnloadEffectDefinitions();
    }
}

TEST_F(EffectInstances, PropertyEventsRedrawOneMemberOfTheNamedProgram)
{
    const std::string programs = "<ComponentProgram><Alpha value=\"0~1\"/></ComponentProgram>"
                                 "<ParticleProgram><Alpha value=\"0~1\"/></ParticleProgram>";
    // Alpha is set in all three programs so that each event has an animatable to rebuild; a
    // rebuilt one is recognised by its new address.
    EffectInstance& effect = Make(EffectText("Edited", "<EffectProgram><Alpha value=\"0~1\"/></EffectProgram>" +
                                                           ComponentText("name=\"Spray\"", "", programs)));
    ComponentInstance& component = *effect.m_components[0];
    const Animatable<float>* effectAlpha = effect.m_effectProgram.m_alphaAnimatable.get();
    const Animatable<float>* componentAlpha = component.m_componentProgram->m_alphaAnimatable.get();
    const Animatable<float>* particleAlpha = component.m_particleProgram->m_alphaAnimatable.get();

    // None of these three events rebuilds anything. The component name must match exactly (spray
    // against Spray), the particle event has no Property, and tint names no property set in the
    // effect program.
    FireWith("EditedComponentProgramPropertyChanged", "spray", "Alpha");
    FireWith("EditedParticleProgramPropertyChanged", "Spray", "");
    FireWith("EditedEffectProgramPropertyChanged", "", "tint");
    EXPECT_EQ(component.m_componentProgram->m_alphaAnimatable.get(), componentAlpha);
    EXPECT_EQ(component.m_particleProgram->m_alphaAnimatable.get(), particleAlpha);
    EXPECT_EQ(effect.m_effectProgram.m_alphaAnimatable.get(), effectAlpha);

    // With the exact component name, the property name matches in any letter case, and each event
    // replaces the Alpha animatable of the program it names.
    FireWith("EditedComponentProgramPropertyChanged", "Spray", "Alpha");
    FireWith("EditedParticleProgramPropertyChanged", "Spray", "ALPHA");
    FireWith("EditedEffectProgramPropertyChanged", "", "alpha");
    EXPECT_NE(component.m_componentProgram->m_alphaAnimatable.get(), componentAlpha);
    EXPECT_NE(component.m_particleProgram->m_alphaAnimatable.get(), particleAlpha);
    EXPECT_NE(effect.m_effectProgram.m_alphaAnimatable.get(), effectAlpha);
}

TEST_F(EffectInstances, FindingAComponentInstanceTakesItsNameExactly)
{
    EffectInstance& effect = Make(EffectText("Found", LONG_LIVED));
    // Component lookup compares names exactly, so glow finds nothing, while the definition name
    // carries the global: qualifier.
    EXPECT_EQ(effect.FindComponentInstance("Glow"), effect.m_components[0].get());
    EXPECT_EQ(effect.FindComponentInstance("glow"), nullptr);
    EXPECT_EQ(effect.GetDefinitionName(), "global:Found");
}

TEST_F(EffectInstances, UnderControlTheEffectsTimeIsTheControllersShareOfTheTotalTime)
{
    // Under control the elapsed time is the control fraction times the total time, whatever the
    // step: 0.25 × 4 = 1 s, then 0.5 × 4 = 2 s.
    EffectInstance& effect = Make(EffectText("Scrubbed", LONG_LIVED, "totalTimeInSeconds=\"4\""));
    effect.m_isControlled = true;
    effect.m_controlFraction = 0.25f;
    effect.Update(Pose(), Pose(), 0.01);
    EXPECT_DOUBLE_EQ(effect.GetElapsedSeconds(), 1.0);
    effect.m_controlFraction = 0.5f;
    effect.Update(Pose(), Pose(), 0.01);
    EXPECT_DOUBLE_EQ(effect.GetElapsedSeconds(), 2.0);
    // Control to the end moves the time to the full 4 s and clears both control flags.
    effect.m_controlToEnd = true;
    effect.Update(Pose(), Pose(), 0.01);
    EXPECT_DOUBLE_EQ(effect.GetElapsedSeconds(), 4.0);
    EXPECT_FALSE(effect.m_isControlled);
    EXPECT_FALSE(effect.m_controlToEnd);

    effect.m_isControlled = true;
    // A negative step while controlled raises a failure captioned with the method name, and
    // CatchVornFailure returns that failure for the check.
    VornException failure = CatchVornFailure([&] { effect.Update(Pose(), Pose(), -0.5); });
    EXPECT_EQ(failure.m_caption, "EffectInstance::Update");
}

// A component's command that rebuilds its own effect used to delete the component it was running in.
TEST_F(EffectInstances, ARebuildAskedForByTheEffectsOwnCommandWaitsUntilTheUpdateEnds)
{
    for (const char* suffix : {"Recreate", "EffectChanged"}) {
        // Each pass uses one of the two event suffixes that rebuild the effect, giving Selfish
        // plus the suffix. The component's FireEvent command sends that event when Rebuild
        // arrives, and its two particles wait for a 0.1 s delay.
        EffectInstance& effect = Make(EffectText(
            "Selfish", ComponentText("name=\"Rebuilder\" particleLifeSeconds=\"100\"",
                                     std::string("<FireEvent onEvent=\"Rebuild\" event=\"Selfish") + suffix +
                                         "\"/><SpawnParticles count=\"2\" delay=\"0.1\"/>")));
        const ComponentInstance* before = effect.m_components[0].get();
        // At 0.05 s the spawn delay has not passed, so no particles exist before the rebuild.
        effect.Update(Pose(), Pose(), 0.05);
        FireWith("Rebuild", "", "");

        // The command runs inside this update, so the rebuild it asks for is held until the update
        // ends and then replaces the component.
        effect.Update(Pose(), Pose(), 0.1);

        ASSERT_EQ(effect.m_components.size(), 1u) << suffix;
        EXPECT_NE(effect.m_components[0].get(), before) << suffix;
        // The new component shows no elapsed time, so it was not updated in the frame that built
        // it.
        EXPECT_EQ(effect.m_components[0]->GetElapsedSeconds(), 0.0) << suffix;
        effect.Update(Pose(), Pose(), 0.2);
        // After 0.2 s the new component is past its 0.1 s delay and has spawned its two particles.
        EXPECT_EQ(LivingParticles(effect.m_components[0]->m_block).size(), 2u) << suffix;
        m_effects.clear();
        EffectDefinition::UnloadEffectDefinitions();
    }
}
