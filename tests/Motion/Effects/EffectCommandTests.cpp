// Effect commands as component instances drive their copies: time and event triggers, maxTimes, re-arming
// by a restart, the registration of event names, and what each command does.
#include "EffectTestSupport.h"

#include "Core/Xml/XMLNode.h"
#include "Motion/Effects/EffectCommands.h"
#include "Motion/Effects/ProgramInstance.h"

namespace {

// A component whose only command fires "Done" whenever it executes, and which never finishes on its own.
std::string FiringComponent(const std::string& triggers)
{
    return ComponentText("name=\"Firing\" repeatSeconds=\"100\"", "<FireEvent " + triggers + " event=\"Done\"/>");
}

} // namespace

// Fixture holding one instance of a one-component effect, driven without parent motion, plus a
// counter of the "Done" events its commands fire.
class EffectCommands : public EffectTest
{
protected:
    // One instance of the only component of an effect of that component.
    ComponentInstance& MakeInstance(const std::string& componentText)
    {
        EffectDefinition* definition = Load(EffectText("Commanded", componentText));
        EXPECT_NE(definition, nullptr);
        m_instance = std::make_unique<ComponentInstance>(definition->m_components[0].get(), Vector2(), 0.0f);
        return *m_instance;
    }

    void Play(double seconds) { m_instance->Update(Pose(), Pose(), seconds); }

    // The event goes through the global event system with empty arguments, so only commands that
    // registered for that name respond.
    void Fire(const std::string& eventName)
    {
        NamedProperties args;
        VornEventSystem::GetInstance().FireEvent(eventName, args);
    }

    void TearDown() override
    {
        m_instance.reset();
        EffectTest::TearDown();
    }

    // Counts every "Done" event for the whole test; loops over cases set count back to 0 by hand.
    EventCounter m_done{"Done"};
    std::unique_ptr<ComponentInstance> m_instance;
};

// A time trigger fires only in the first update whose end lies strictly past its time. For time 0,
// a 0 s step fires nothing and the next 0.1 s step fires once. For time 2, the update ending
// exactly at 2.0 fires nothing and the one ending at 2.5 fires.
TEST_F(EffectCommands, ATimedCommandFiresOnceAtTheFirstUpdatePastItsTime)
{
    struct Case
    {
        double atTime;
        std::vector<double> steps;
        std::vector<int> firedAfterEachStep;
    };
    const Case cases[] = {
        {0.0, {0.0, 0.1, 0.1}, {0, 1, 1}},
        {2.0, {1.0, 1.0, 0.5, 1.0}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        m_done.count = 0;
        MakeInstance(FiringComponent("atTimeInSeconds=\"" + std::to_string(c.atTime) + "\""));
        for (size_t step = 0; step < c.steps.size(); ++step) {
            Play(c.steps[step]);
            EXPECT_EQ(m_done.count, c.firedAfterEachStep[step]) << c.atTime << " step " << step;
        }
        m_instance.reset();
        EffectDefinition::UnloadEffectDefinitions();
    }
}

// Each arrival is answered in the following update, not when the event fires, so before update n
// the count equals min(n, limit). maxTimes 2 stops after two firings. maxTimes 0 answers all four
// arrivals and leaves the command pending.
TEST_F(EffectCommands, AnEventCommandFiresAtTheUpdateAfterEachArrivalUntilMaxTimesIsUsedUp)
{
    struct Case
    {
        int maxTimes;
        int expectedFirings;
    };
    for (const Case& c : {Case{2, 2}, Case{0, 4}}) {
        m_done.count = 0;
        ComponentInstance& instance =
            MakeInstance(FiringComponent("onEvent=\"Go\" maxTimes=\"" + std::to_string(c.maxTimes) + "\""));
        for (int arrival = 0; arrival < 4; ++arrival) {
            Fire("Go");
            EXPECT_EQ(m_done.count, std::min(arrival, c.expectedFirings)) << "before update " << arrival;
            Play(0.1);
        }
        EXPECT_EQ(m_done.count, c.expectedFirings) << c.maxTimes;
        EXPECT_EQ(instance.GetCommands()[0]->IsPending(), c.maxTimes == 0);
        m_instance.reset();
        EffectDefinition::UnloadEffectDefinitions();
    }
}

// Arrivals between updates set one pending execution rather than queueing three, and the second
// update has nothing left to run.
TEST_F(EffectCommands, SeveralArrivalsBetweenTwoUpdatesGiveOneExecution)
{
    MakeInstance(FiringComponent("onEvent=\"Go\""));
    Fire("Go");
    Fire("Go");
    Fire("Go");
    Play(0.1);
    Play(0.1);
    EXPECT_EQ(m_done.count, 1);
}

// Two arrivals before one update took the count from 1 to -1, and a command that only ended at exactly 0
// answered its event for ever after.
TEST_F(EffectCommands, ArrivalsBeyondMaxTimesStillEndTheCommand)
{
    // With maxTimes 1, two arrivals leave a remaining count of −1, and the command still stops
    // being pending.
    ComponentInstance& instance = MakeInstance(FiringComponent("onEvent=\"Go\" maxTimes=\"1\""));
    Fire("Go");
    Fire("Go");
    Play(0.1);
    EXPECT_EQ(instance.GetCommands()[0]->GetRemainingTimes(), -1);
    EXPECT_FALSE(instance.GetCommands()[0]->IsPending());
    Fire("Go");
    Play(0.1);
    EXPECT_EQ(m_done.count, 1);
}

TEST_F(EffectCommands, ACommandWithBothTriggersAnswersItsEventUntilItsTimePassesThenIsSpent)
{
    MakeInstance(FiringComponent("onEvent=\"Go\" atTimeInSeconds=\"1\""));
    Fire("Go");
    Play(0.5);
    EXPECT_EQ(m_done.count, 1);
    Play(0.6);
    EXPECT_EQ(m_done.count, 2);
    Fire("Go");
    Play(0.1);
    EXPECT_EQ(m_done.count, 2);
}

// With neither onEvent nor atTimeInSeconds the command never runs, yet required="true" keeps
// m_isFinished false through 5 s.
TEST_F(EffectCommands, ACommandWithoutATriggerNeverFiresAndARequiredOneKeepsTheComponentRunning)
{
    ComponentInstance& instance =
        MakeInstance(ComponentText("name=\"Idle\"", "<FireEvent required=\"true\" event=\"Done\"/>"));
    for (int update = 0; update < 5; ++update) {
        Play(1.0);
    }
    EXPECT_EQ(m_done.count, 0);
    EXPECT_FALSE(instance.m_isFinished);
}

TEST_F(EffectCommands, AnEventNameBeginningWithADollarIsRefusedForEveryCopy)
{
    EffectDefinition* definition = Load(EffectText("Dollar", FiringComponent("onEvent=\"$Go\"")));
    ASSERT_NE(definition, nullptr);
    // Clearing the console after the load means only the two copies' registration refusals are
    // counted below.
    m_console.Clear();
    {
        ComponentInstance first(definition->m_components[0].get(), Vector2(), 0.0f);
        ComponentInstance second(definition->m_components[0].get(), Vector2(), 0.0f);
        Fire("$Go");
        first.Update(Pose(), Pose(), 0.1);
        EXPECT_EQ(m_done.count, 0);
    }
    const std::string refusal = "ERROR registering event/command \"$Go\": event/command names cannot begin with a $ "
                                "(reserved for alias names)\n";
    int refusals = 0;
    for (const CapturedConsoleLine& line : m_console.lines) {
        refusals += line.text == refusal ? 1 : 0;
    }
    EXPECT_EQ(refusals, 2);
}

// Restart re-arms the spent command at its time of 0.5. After the restart, 0.4 s passes without
// firing and the update reaching 0.6 fires it again.
TEST_F(EffectCommands, ARestartMakesSpentTimedCommandsFireAgainAtTheirTimes)
{
    ComponentInstance& instance = MakeInstance(FiringComponent("atTimeInSeconds=\"0.5\""));
    Play(1.0);
    EXPECT_EQ(m_done.count, 1);
    instance.Restart(Vector2(), 0.0f);
    Play(0.4);
    EXPECT_EQ(m_done.count, 1);
    Play(0.2);
    EXPECT_EQ(m_done.count, 2);
}

// A prototype never fires: only the copies of component instances register for their events.
TEST_F(EffectCommands, PrototypesDoNotAnswerTheirEvents)
{
    ASSERT_NE(Load(EffectText("Prototype", FiringComponent("onEvent=\"Go\""))), nullptr);
    NamedProperties args;
    // With only the prototype loaded, firing "Go" is expected to yield 0.
    EXPECT_EQ(VornEventSystem::GetInstance().FireEvent("Go", args), 0);
}

// Two spawns over 2 s give one particle by 0.4. Terminate at 0.5 stops the second spawn. Without
// killParticles the particle lives on (life 10) and the component is not finished. With
// killParticles nothing lives and the component finishes.
TEST_F(EffectCommands, TerminateStopsSpawningAndWithKillParticlesEndsTheComponent)
{
    struct Case
    {
        const char* terminate;
        bool finished;
        size_t living;
    };
    const Case cases[] = {
        {"<Terminate atTimeInSeconds=\"0.5\"/>", false, 1},
        {"<Terminate atTimeInSeconds=\"0.5\" killParticles=\"true\"/>", true, 0},
    };
    for (const Case& c : cases) {
        ComponentInstance& instance =
            MakeInstance(ComponentText("name=\"Ending\" particleLifeSeconds=\"10\"",
                                       std::string("<SpawnParticles count=\"2\" duration=\"2\"/>") + c.terminate));
        Play(0.4);
        ASSERT_EQ(LivingParticles(instance.m_block).size(), 1u);
        Play(0.2);
        Play(2.0);
        EXPECT_TRUE(instance.m_isTerminated) << c.terminate;
        EXPECT_EQ(instance.m_isFinished, c.finished) << c.terminate;
        EXPECT_EQ(LivingParticles(instance.m_block).size(), c.living) << c.terminate;
        m_instance.reset();
        EffectDefinition::UnloadEffectDefinitions();
    }
}

TEST_F(EffectCommands, ResetRestartsTheComponentWhereItWasMadeWhateverItsAttributesSay)
{
    EffectDefinition* definition = Load(EffectText(
        "Resetting", ComponentText("name=\"Back\" repeatSeconds=\"100\"",
                                   "<Reset atTimeInSeconds=\"1\" position=\"50,50\" orientationDegrees=\"45\"/>")));
    ASSERT_NE(definition, nullptr);
    ComponentInstance instance(definition->m_components[0].get(), Vector2(3.0f, 4.0f), 10.0f);
    // The parent moving by (20, 0) carries the component from (3, 4) to (23, 4). The reset at 1 s
    // then restores the constructor's (3, 4) and 10 degrees, ignoring its own position and
    // orientation attributes.
    instance.Update(Pose{Vector2(0.0f, 0.0f), 0.0f}, Pose{Vector2(20.0f, 0.0f), 0.0f}, 0.5);
    EXPECT_EQ(instance.m_position, Vector2(23.0f, 4.0f));

    instance.Update(Pose(), Pose(), 0.6);

    EXPECT_EQ(instance.m_position, Vector2(3.0f, 4.0f));
    EXPECT_EQ(instance.m_orientation, 10.0f);
    EXPECT_EQ(instance.GetElapsedSeconds(), 0.0);
}

// The "Calm" event switches both programs by name in the next update. The living particle's age
// restarts at 0, and its alpha reads 1.0 straight after the switch.
TEST_F(EffectCommands, SwitchProgramSwitchesByNameAndRestartsTheParticlesLives)
{
    ComponentInstance& instance = MakeInstance(ComponentText(
        "name=\"Switching\" particleLifeSeconds=\"10\" repeatSeconds=\"100\"",
        "<SpawnParticles/><SwitchProgram onEvent=\"Calm\" componentProgram=\"Quiet\" particleProgram=\"Faded\"/>",
        "<ComponentProgram name=\"Loud\"/><ComponentProgram name=\"Quiet\"/>"
        "<ParticleProgram name=\"Bright\"/><ParticleProgram name=\"Faded\"><Alpha value=\"0.25\"/></ParticleProgram>"));
    Play(2.0);
    ASSERT_EQ(LivingParticles(instance.m_block).size(), 1u);
    EXPECT_EQ(instance.m_componentProgram->m_program->m_name, "Loud");

    Fire("Calm");
    Play(0.5);

    EXPECT_EQ(instance.m_componentProgram->m_program->m_name, "Quiet");
    EXPECT_EQ(instance.m_particleProgram->m_program->m_name, "Faded");
    Particle& particle = *LivingParticles(instance.m_block)[0];
    EXPECT_DOUBLE_EQ(particle.m_age, 0.0);
    EXPECT_EQ(particle.m_alpha, 1.0f);
}

// Each command writes only attributes that differ from their defaults. FireEvent writes event
// before its triggers, and SwitchProgram writes atTimeInSeconds last.
TEST_F(EffectCommands, TheWriterLeavesOutWhatEqualsItsDefaults)
{
    ComponentInstance& instance = MakeInstance(ComponentText(
        "", "<FireEvent onEvent=\"Go\" maxTimes=\"2\" event=\"Done\"/><Terminate atTimeInSeconds=\"1.5\"/>"
            "<SwitchProgram atTimeInSeconds=\"1\" particleProgram=\"P\" resetParticleTimes=\"false\"/>"));
    ParsedXml parent("<Commands/>");
    for (const auto& command : instance.GetCommands()) {
        command->WriteXML(parent.Root());
    }
    EXPECT_EQ(
        parent.Root().CreateXMLString(),
        "<Commands>\n\t<FireEvent event=\"Done\" onEvent=\"Go\" maxTimes=\"2\"/>\n\t<Terminate "
        "atTimeInSeconds=\"1.5\"/>\n"
        "\t<SwitchProgram particleProgram=\"P\" resetParticleTimes=\"false\" atTimeInSeconds=\"1\"/>\n</Commands>\n");
}
