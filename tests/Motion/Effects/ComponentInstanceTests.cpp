// Component instances: the pool block they take, their spawn windows, repeats, the way particles age and
// move, and how a component and its particles follow their parents.
#include "EffectTestSupport.h"

#include "Motion/Effects/ParticleRendering.h"
#include "Motion/Effects/ProgramInstance.h"

#include <cmath>

// Fixture that builds one instance of the only component of a freshly loaded effect and keeps it
// in m_instance, so each helper and the teardown work on that one instance.
class ComponentInstances : public EffectTest
{
protected:
    ComponentInstance& Make(const std::string& attributes, const std::string& commands,
                            const std::string& programs = "", const Vector2& position = Vector2(),
                            float orientation = 0.0f)
    {
        EffectDefinition* definition = Load(EffectText("Playing", ComponentText(attributes, commands, programs)));
        EXPECT_NE(definition, nullptr);
        // Assigning the new pointer destroys any previous instance, which returns its block. The
        // instance points into the loaded definition, so that definition must stay loaded while
        // the instance lives.
        m_instance = std::make_unique<ComponentInstance>(definition->m_components[0].get(), position, orientation);
        return *m_instance;
    }

    // The instance's own pose is passed as both the old and the new parent pose, so no parent
    // motion is applied and only time advances by the given seconds.
    void Play(double seconds) { m_instance->Update(m_instance->GetPose(), m_instance->GetPose(), seconds); }
    size_t Living() const { return LivingParticles(m_instance->m_block).size(); }

    // The instance is destroyed before the base fixture's teardown runs, so it never outlives what
    // that teardown clears.
    void TearDown() override
    {
        m_instance.reset();
        EffectTest::TearDown();
    }

    std::unique_ptr<ComponentInstance> m_instance;
};

// Sizes come from explicit particlesToAllocate (40). Otherwise they come from the sum of the spawn
// counts' upper bounds: 7.9 and 2 give 9. With no count, or a count of 0, the size falls back to
// 100, and a negative particlesToAllocate falls back to the sum.
TEST_F(ComponentInstances, TheBlockHoldsParticlesToAllocateOrTheSumOfTheUpperCountsOr100)
{
    struct Case
    {
        const char* attributes;
        const char* commands;
        int size;
    };
    const Case cases[] = {
        {"particlesToAllocate=\"40\"", "<SpawnParticles count=\"3\"/>", 40},
        {"", "<SpawnParticles count=\"3~7.9\"/><SpawnParticles count=\"2\"/>", 9},
        {"", "", 100},
        {"", "<SpawnParticles count=\"0\"/>", 100},
        {"particlesToAllocate=\"-20\"", "<SpawnParticles count=\"3~7.9\"/><SpawnParticles count=\"2\"/>", 9},
    };
    // Each case resets the instance before unloading the definitions it points into, so the next
    // Make can load "Playing" again without a duplicate name.
    for (const Case& c : cases) {
        ComponentInstance& instance = Make(std::string("name=\"Sized\" ") + c.attributes, c.commands);
        ASSERT_NE(instance.m_block, nullptr) << c.attributes << c.commands;
        EXPECT_EQ(instance.m_block->GetSize(), c.size) << c.attributes << c.commands;
        m_instance.reset();
        EffectDefinition::UnloadEffectDefinitions();
    }
}

// Each construction takes a block from s_particleMemorySystem, named "#<serial> <component name>",
// and the serial rises by one per instance. Leaving the inner scope returns both blocks.
TEST_F(ComponentInstances, BlocksAreNamedAfterTheInstancesMadeAndGoBackWithTheInstance)
{
    EffectDefinition* definition = Load(EffectText("Named", ComponentText("name=\"Jet\"", "")));
    ASSERT_NE(definition, nullptr);
    // Blocks already lent before this test serve as the baseline, so only this test's two blocks
    // are counted.
    const size_t lent = s_particleMemorySystem->GetAllocatedBlocks().size();
    {
        ComponentInstance first(definition->m_components[0].get(), Vector2(), 0.0f);
        ComponentInstance second(definition->m_components[0].get(), Vector2(), 0.0f);
        EXPECT_EQ(first.m_block->m_blockName, "#1 Jet");
        EXPECT_EQ(second.m_block->m_blockName, "#2 Jet");
        EXPECT_EQ(second.m_serialNumber, first.m_serialNumber + 1);
        EXPECT_EQ(s_particleMemorySystem->GetAllocatedBlocks().size(), lent + 2);
    }
    EXPECT_EQ(s_particleMemorySystem->GetAllocatedBlocks().size(), lent);
}

// Count 5 over a 2 s window, played in 0.5 s stretches with 100 s lives so nothing dies. The first
// stretch ends with 2 living particles and each later stretch in the window adds one, reaching 6
// after the fifth stretch; later stretches add none.
TEST_F(ComponentInstances, AWindowSpreadsItsCountOverItsStretchesStartingWithTheCarriedParticle)
{
    Make("name=\"Spread\" particleLifeSeconds=\"100\" particlesToAllocate=\"10\"",
         "<SpawnParticles count=\"5\" duration=\"2\"/>");
    const size_t expectedAfterEachStretch[] = {2, 3, 4, 5, 6, 6, 6};
    for (size_t living : expectedAfterEachStretch) {
        Play(0.5);
        EXPECT_EQ(Living(), living);
    }
}

// With delay 1 and no duration, the stretch 0 to 0.9 emits nothing. The stretch 0.9 to 1.0 ends on
// the start and emits 10. The stretch 1.0 to 1.1 begins on it and emits 10 more, giving 20. The
// stretch 1.1 to 1.2 lies past it and adds nothing.
TEST_F(ComponentInstances, AWindowWithoutDurationEmitsItsCountInTheStretchThatHoldsItsStart)
{
    Make("name=\"Burst\" particleLifeSeconds=\"100\" particlesToAllocate=\"30\"",
         "<SpawnParticles count=\"10\" delay=\"1\"/>");
    Play(0.9);
    EXPECT_EQ(Living(), 0u);
    Play(0.1);
    EXPECT_EQ(Living(), 10u);
    Play(0.1);
    EXPECT_EQ(Living(), 20u);
    Play(0.1);
    EXPECT_EQ(Living(), 20u);
}

// The stretch 0 to 0.1 ends before the window opens at 0.2. The stretch 0.1 to 0.4 is the first to
// overlap, and it emits the single particle. The four stretches after it, reaching 1.6, add none.
TEST_F(ComponentInstances, ACountOfOneIsEmittedInTheFirstOverlappingStretchAlone)
{
    Make("name=\"Single\" particleLifeSeconds=\"100\"", "<SpawnParticles count=\"1\" delay=\"0.2\" duration=\"1\"/>");
    Play(0.1);
    EXPECT_EQ(Living(), 0u);
    for (int stretch = 0; stretch < 5; ++stretch) {
        Play(0.3);
        EXPECT_EQ(Living(), 1u) << stretch;
    }
}

// Three 0.3 s steps bring the local time to 0.9. The fourth step crosses the repeat point at 1.0,
// so the local time restarts at the 0.2 left over and the count-3 window spawns again: 3 + 3 = 6
// living.
TEST_F(ComponentInstances, ARepeatPointEndsAStretchAndTheLocalTimeStartsAgainWithWhatIsLeft)
{
    ComponentInstance& instance =
        Make("name=\"Repeating\" repeatSeconds=\"1\" particleLifeSeconds=\"100\" particlesToAllocate=\"10\"",
             "<SpawnParticles count=\"3\"/>");
    Play(0.3);
    EXPECT_EQ(Living(), 3u);
    Play(0.3);
    Play(0.3);
    EXPECT_NEAR(instance.GetElapsedSeconds(), 0.9, 1e-9);

    Play(0.3);

    EXPECT_NEAR(instance.GetElapsedSeconds(), 0.2, 1e-9);
    EXPECT_EQ(instance.GetRepeatTime(), 1.0);
    EXPECT_EQ(Living(), 6u);
}

// A repeat of a millionth of a second looped a million times in one update of a second.
TEST_F(ComponentInstances, ATinyRepeatRepeatsAtMost64TimesInOneUpdate)
{
    ComponentInstance& instance = Make("name=\"Frantic\" repeatSeconds=\"0.000001\" particleLifeSeconds=\"100\" "
                                       "particlesToAllocate=\"500\"",
                                       "<SpawnParticles/>");
    // A 1 s update over a one-microsecond repeat is cut off after 64 repeats. Each repeat spawns
    // the default single particle, giving 64 living.
    Play(1.0);
    EXPECT_EQ(Living(), 64u);
    EXPECT_NEAR(instance.GetElapsedSeconds(), 0.000001, 1e-9);
    EXPECT_FALSE(instance.m_isFinished);
}

// Particles spawned in the first 0.1 s step with a 0.5 s life are all dead once the clock reaches
// 0.7. The step that empties the block does not yet mark the component finished; the following
// step, which finds none alive, does.
TEST_F(ComponentInstances, AComponentFinishesInTheFirstStepThatFindsNoParticleAlive)
{
    ComponentInstance& instance = Make("name=\"Brief\" particleLifeSeconds=\"0.5\"", "<SpawnParticles count=\"2\"/>");
    Play(0.1);
    EXPECT_EQ(Living(), 2u);
    Play(0.3);
    Play(0.3);
    EXPECT_EQ(Living(), 0u);
    EXPECT_FALSE(instance.m_isFinished);
    Play(0.1);
    EXPECT_TRUE(instance.m_isFinished);
}

// With no particleLifeSeconds, ten 5 s updates leave the one particle alive and its m_lifeFraction
// at 1.0.
TEST_F(ComponentInstances, AParticleWithLifeZeroNeverDies)
{
    ComponentInstance& instance = Make("name=\"Forever\"", "<SpawnParticles/>");
    for (int update = 0; update < 10; ++update) {
        Play(5.0);
    }
    ASSERT_EQ(Living(), 1u);
    EXPECT_EQ(LivingParticles(instance.m_block)[0]->m_lifeFraction, 1.0f);
    EXPECT_FALSE(instance.m_isFinished);
}

// The particle is still at the origin after the step in which it appears. After a further 1 s step
// its x is the Offset key frame value 5 plus the velocity's contribution of 3 × 1 s = 3, giving 8.
TEST_F(ComponentInstances, AnOffsetMemberMovesTheParticleOnTopOfItsVelocity)
{
    Make("name=\"Drifting\" particleLifeSeconds=\"2\"", "<SpawnParticles speed=\"3\"/>",
         "<ParticleProgram><Offset><KeyFrame time=\"0\" value=\"0,0\"/><KeyFrame time=\"1\" value=\"10,0\"/>"
         "</Offset></ParticleProgram>");
    Play(0.5);
    Particle& particle = *LivingParticles(m_instance->m_block)[0];
    EXPECT_EQ(particle.m_position, Vector2(0.0f, 0.0f));

    Play(1.0);

    EXPECT_FLOAT_EQ(particle.m_position.x, 5.0f + 3.0f);
    EXPECT_FLOAT_EQ(particle.m_position.y, 0.0f);
}

// The spawn orientation 5 holds through the birth step. Each later step replaces the orientation
// with the Rotation value 90 and then adds turning speed × step: 90 + 20 × 0.5 = 100, then 90 + 20
// × 0.25 = 95, not 100 + 5.
TEST_F(ComponentInstances, ARotationOffsetBecomesTheOrientationBeforeTheTurningSpeedIsAdded)
{
    Make("name=\"Spinning\" particleLifeSeconds=\"10\"", "<SpawnParticles rotationalSpeed=\"20\" orientation=\"5\"/>",
         "<ParticleProgram><Rotation value=\"90\"/></ParticleProgram>");
    Play(0.5);
    Particle& particle = *LivingParticles(m_instance->m_block)[0];
    EXPECT_EQ(particle.m_orientation, 5.0f);
    Play(0.5);
    EXPECT_FLOAT_EQ(particle.m_orientation, 90.0f + 10.0f);
    Play(0.25);
    EXPECT_FLOAT_EQ(particle.m_orientation, 90.0f + 5.0f);
}

// In a step, the particle moves by the old velocity first and is accelerated second. The first 1 s
// step moves it by the zero velocity and raises the velocity to (0, 10); the next step moves it by
// 10.
TEST_F(ComponentInstances, AccelerationChangesTheVelocityAfterTheMove)
{
    Make("name=\"Falling\" particleLifeSeconds=\"10\"", "<SpawnParticles/>",
         "<ParticleProgram><Acceleration value=\"0,10\"/></ParticleProgram>");
    Play(0.1);
    Particle& particle = *LivingParticles(m_instance->m_block)[0];
    Play(1.0);
    EXPECT_EQ(particle.m_position, Vector2(0.0f, 0.0f));
    EXPECT_EQ(particle.m_velocity, Vector2(0.0f, 10.0f));
    Play(1.0);
    EXPECT_EQ(particle.m_position, Vector2(0.0f, 10.0f));
}

// Each particle's draws come in a fixed order: life, scale, uniform scale, tint, the four offsets, speed,
// direction, turning speed, orientation.
TEST_F(ComponentInstances, ANewParticleTakesItsDrawsInOrderAndStartsFromTheComponentsPose)
{
    Make("name=\"Drawn\" particleLifeSeconds=\"1~3\"",
         "<SpawnParticles scaleXY=\"(1,1)~(3,5)\" scaleUniform=\"1~2\" tint=\"(0,0,0)~(200,100,50)\" "
         "spawnOffsetAbsX=\"0~10\" spawnOffsetAbsY=\"0~10\" spawnOffsetRelX=\"0~10\" spawnOffsetRelY=\"0~10\" "
         "speed=\"0~10\" direction=\"0~90\" rotationalSpeed=\"0~8\" orientation=\"0~4\"/>",
         "", Vector2(100.0f, 200.0f), 90.0f);
    // The same seed is used to precompute the 14 draws the spawn will take from VornRand, each as
    // a fraction of 32767.
    VornSrand(7);
    float draws[14];
    for (float& draw : draws) {
        draw = static_cast<float>(VornRand()) / 32767.0f;
    }
    // Reseeding makes the spawn in Play take exactly the precomputed values, in the order listed
    // above.
    VornSrand(7);

    Play(0.1);

    ASSERT_EQ(Living(), 1u);
    const Particle& particle = *LivingParticles(m_instance->m_block)[0];
    EXPECT_DOUBLE_EQ(particle.m_lifeSeconds, static_cast<double>(1.0f + 2.0f * draws[0]));
    EXPECT_FLOAT_EQ(particle.m_spawnScale.x, (1.0f + 2.0f * draws[1]) * (1.0f + draws[3]));
    EXPECT_FLOAT_EQ(particle.m_spawnScale.y, (1.0f + 4.0f * draws[2]) * (1.0f + draws[3]));
    // A tolerance of 1 allows for the channel holding a whole number while 200 × draw does not.
    EXPECT_NEAR(particle.m_color.r, 200.0f * draws[4], 1.0f);
    // Turned by 90 degrees, the relative offset (rx, ry) becomes (-ry, rx).
    EXPECT_NEAR(particle.m_position.x, 100.0f + 10.0f * draws[5] - 10.0f * draws[8], 1e-3f);
    EXPECT_NEAR(particle.m_position.y, 200.0f + 10.0f * draws[6] + 10.0f * draws[7], 1e-3f);
    const float speed = 10.0f * draws[9];
    // The component's 90 degrees is added to the drawn direction, and the sum is converted from
    // degrees to radians (π/180).
    const double direction = (90.0f * draws[10] + 90.0f) * 0.017453292519943295;
    EXPECT_NEAR(particle.m_velocity.x, speed * std::cos(direction), 1e-3f);
    EXPECT_NEAR(particle.m_velocity.y, speed * std::sin(direction), 1e-3f);
    EXPECT_FLOAT_EQ(particle.m_rotationalSpeed, 8.0f * draws[11]);
    // The drawn orientation is likewise added to the component's 90 degrees.
    EXPECT_FLOAT_EQ(particle.m_orientation, 90.0f + 4.0f * draws[12]);
}

// The component starts at (5, 5) facing 0, and the parent moves (0, 0) to (50, 0) while turning by
// 90. The first window uses the initial emission point: (5, 5) + (10, 0) = (15, 5). The second
// uses the component's moved pose, where the relative offset (10, 0) turned by 90 adds (0, 10).
TEST_F(ComponentInstances, ABirthPointFromTheInitialEmissionPointIgnoresWhereTheComponentMovedSince)
{
    ComponentInstance& instance =
        Make("name=\"Anchored\" particleLifeSeconds=\"10\"",
             "<SpawnParticles delay=\"1\" spawnFromInitialEmissionPoint=\"true\" spawnOffsetRelX=\"10\"/>"
             "<SpawnParticles delay=\"1\" spawnOffsetRelX=\"10\"/>",
             "", Vector2(5.0f, 5.0f), 0.0f);
    instance.Update(Pose{Vector2(0.0f, 0.0f), 0.0f}, Pose{Vector2(50.0f, 0.0f), 90.0f}, 1.5);

    std::vector<Particle*> particles = LivingParticles(instance.m_block);
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_EQ(particles[0]->m_position, Vector2(15.0f, 5.0f));
    EXPECT_NEAR(particles[1]->m_position.x, instance.m_position.x, 1e-3f);
    EXPECT_NEAR(particles[1]->m_position.y, instance.m_position.y + 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(particles[0]->m_orientation, instance.m_orientation);
}

// Full influence moves the component to (10, 10), then turns it about the parent's new point (0,
// 10), taking the offset (10, 0) to (0, 10): (0, 20). Movement 0 turns the offset (10, −10) about
// (0, 10) to give (10, 20). Rotation 0 gives (10, 10), and movement 0.5 gives (10, 5).
TEST_F(ComponentInstances, AComponentFollowsItsParentByItsProgramsInfluences)
{
    struct Case
    {
        const char* program;
        Vector2 position;
        float orientation;
    };
    // The component starts at (10, 0); the parent moves from (0, 0) to (0, 10) and turns by 90 degrees.
    const Case cases[] = {
        {"", Vector2(0.0f, 20.0f), 90.0f},
        {"<ComponentProgram><ParentMovementInfluence value=\"0\"/></ComponentProgram>", Vector2(10.0f, 20.0f), 90.0f},
        {"<ComponentProgram><ParentRotationInfluence value=\"0\"/></ComponentProgram>", Vector2(10.0f, 10.0f), 0.0f},
        {"<ComponentProgram><ParentMovementInfluence value=\"0.5\"/><ParentRotationInfluence value=\"0\"/>"
         "</ComponentProgram>",
         Vector2(10.0f, 5.0f), 0.0f},
    };
    for (const Case& c : cases) {
        ComponentInstance& instance =
            Make("name=\"Follower\" repeatSeconds=\"5\"", "", c.program, Vector2(10.0f, 0.0f));
        instance.Update(Pose{Vector2(0.0f, 0.0f), 0.0f}, Pose{Vector2(0.0f, 10.0f), 90.0f}, 0.1);
        EXPECT_NEAR(instance.m_position.x, c.position.x, 1e-4f) << c.program;
        EXPECT_NEAR(instance.m_position.y, c.position.y, 1e-4f) << c.program;
        EXPECT_FLOAT_EQ(instance.m_orientation, c.orientation) << c.program;
        m_instance.reset();
        EffectDefinition::UnloadEffectDefinitions();
    }
}

// The particles follow the component's own motion within a stretch, which nothing but its own velocity
// makes: the component's following of its parent moves no particle.
TEST_F(ComponentInstances, ParticlesDoNotFollowTheirComponentsParent)
{
    ComponentInstance& instance = Make("name=\"Left\" particleLifeSeconds=\"10\"", "<SpawnParticles/>",
                                       "<ParticleProgram><ParentMovementInfluence value=\"1\"/></ParticleProgram>");
    Play(0.1);
    Particle& particle = *LivingParticles(instance.m_block)[0];
    instance.Update(Pose{Vector2(0.0f, 0.0f), 0.0f}, Pose{Vector2(30.0f, 0.0f), 0.0f}, 0.1);
    EXPECT_EQ(instance.m_position, Vector2(30.0f, 0.0f));
    EXPECT_EQ(particle.m_position, Vector2(0.0f, 0.0f));

    instance.m_velocity = Vector2(100.0f, 0.0f);
    Play(0.1);
    EXPECT_FLOAT_EQ(particle.m_position.x, 10.0f);
}

// The parent moves (0, 0) to (1, 0) and turns 0 to 90. Full influence moves the child to (3, 0)
// and turns the offset (2, 0) about (1, 0) to (0, 2), giving (1, 2). Movement 0 turns the offset
// (1, 0) instead, giving (1, 1). Rotation 0.5 turns by 45 degrees (π/4).
TEST_F(ComponentInstances, ParentMotionMovesFirstAndThenTurnsAboutTheParentsNewPosition)
{
    struct Case
    {
        float movement;
        float rotation;
        Vector2 expected;
        float orientation;
    };
    // The child at (2, 0); the parent from (0, 0) facing 0 to (1, 0) facing 90.
    const Case cases[] = {
        {1.0f, 1.0f, Vector2(1.0f, 2.0f), 90.0f},
        {0.0f, 1.0f, Vector2(1.0f, 1.0f), 90.0f},
        {1.0f, 0.0f, Vector2(3.0f, 0.0f), 0.0f},
        {1.0f, 0.5f, Vector2(1.0f + 2.0f * std::cos(0.785398163f), 2.0f * std::sin(0.785398163f)), 45.0f},
    };
    for (const Case& c : cases) {
        Vector2 position(2.0f, 0.0f);
        float orientation = 0.0f;
        ApplyParentMotion(position, orientation, Pose{Vector2(0.0f, 0.0f), 0.0f}, Pose{Vector2(1.0f, 0.0f), 90.0f},
                          c.movement, c.rotation, 1.0f);
        EXPECT_NEAR(position.x, c.expected.x, 1e-5f) << c.movement << " " << c.rotation;
        EXPECT_NEAR(position.y, c.expected.y, 1e-5f) << c.movement << " " << c.rotation;
        EXPECT_FLOAT_EQ(orientation, c.orientation);
    }
}

// Six spawns into four slots leave four living, and the block's own count agrees, so the block
// never grows past its size.
TEST_F(ComponentInstances, AFullBlockReusesItsOldestNeighbourInsteadOfGrowing)
{
    ComponentInstance& instance =
        Make("name=\"Crowded\" particleLifeSeconds=\"100\" particlesToAllocate=\"4\"", "<SpawnParticles count=\"6\"/>");
    Play(0.1);
    EXPECT_EQ(Living(), 4u);
    EXPECT_EQ(instance.m_block->GetLivingParticleCount(), 4);
}

// Each channel is channel × tint / 255, with the fraction dropped. For example, 200 × 128 / 255 =
// 100.4 gives 100, and 254 × 100 / 255 = 99.6 gives 99. ScaleAlpha(0.5) then takes 255 to 127.5,
// which truncates to 127.
TEST(ModulateRgba, MultipliesEachChannelByTheTintOver255Truncated)
{
    struct Case
    {
        Rgba color;
        Rgba tint;
        Rgba expected;
    };
    const Case cases[] = {
        {Rgba(200, 100, 50, 255), Rgba(128, 255, 255, 255), Rgba(100, 100, 50, 255)},
        {Rgba(255, 255, 255, 255), Rgba(1, 254, 0, 128), Rgba(1, 254, 0, 128)},
        {Rgba(3, 7, 254, 10), Rgba(100, 100, 100, 100), Rgba(1, 2, 99, 3)},
    };
    for (const Case& c : cases) {
        const Rgba result = ModulateRgba(c.color, c.tint);
        EXPECT_EQ(result.r, c.expected.r);
        EXPECT_EQ(result.g, c.expected.g);
        EXPECT_EQ(result.b, c.expected.b);
        EXPECT_EQ(result.a, c.expected.a);
    }
    Rgba faded = ModulateRgba(Rgba(200, 100, 50, 255), Rgba(128, 255, 255, 255));
    faded.ScaleAlpha(0.5f);
    EXPECT_EQ(faded.a, 127);
}
