// Components as effect files describe them: their attributes, programs, spawn definitions and command
// lists, the path lookup below a component, and the elements refused.
#include "EffectTestSupport.h"

#include "Motion/Effects/EffectCommands.h"
#include "Motion/Effects/ProgramDefinition.h"
#include "Motion/Effects/SpawnDefinition.h"

#include "support/VornFailure.h"

// Fixture whose helper wraps one component's text in an effect named "Holder" and hands back that
// component, so each test can work on the component directly.
class ComponentDefinitions : public EffectTest
{
protected:
    // The only component of an effect holding the component text.
    ComponentDefinition* LoadComponent(const std::string& componentText)
    {
        EffectDefinition* definition = Load(EffectText("Holder", componentText));
        // This is EXPECT rather than ASSERT because gtest's ASSERT macros only compile in
        // functions returning void, and this helper returns a pointer.
        EXPECT_NE(definition, nullptr) << componentText;
        // A failed load yields null, so the calling test's ASSERT_NE stops before anything
        // dereferences it.
        return definition ? definition->m_components.front().get() : nullptr;
    }
};

// A component with no program elements still gets one component program and one particle program,
// tagged as defaults, unnamed and with no alpha animatable.
TEST_F(ComponentDefinitions, WithoutProgramsAComponentHasOneDefaultProgramOfEachKind)
{
    ComponentDefinition* plain = LoadComponent("<ComponentDefinition name=\"Plain\"/>");
    ASSERT_NE(plain, nullptr);
    ASSERT_EQ(plain->m_componentPrograms.size(), 1u);
    ASSERT_EQ(plain->m_particlePrograms.size(), 1u);
    EXPECT_EQ(plain->m_componentPrograms[0]->m_tag, "DefaultComponentProgram");
    EXPECT_EQ(plain->m_particlePrograms[0]->m_tag, "DefaultParticleProgram");
    EXPECT_EQ(plain->m_componentPrograms[0]->m_name, "");
    EXPECT_EQ(plain->m_componentPrograms[0]->m_alpha, nullptr);
    // Unloads the first effect before the second load in this same test.
    EffectDefinition::UnloadEffectDefinitions();

    ComponentDefinition* two = LoadComponent("<ComponentDefinition><ComponentProgram name=\"Calm\"/>"
                                             "<ComponentProgram name=\"Wild\"/></ComponentDefinition>");
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->m_componentPrograms.size(), 2u);
    EXPECT_EQ(two->m_componentPrograms[1]->m_name, "Wild");
    // Program lookup ignores case, so "WILD" finds "Wild". An unknown name falls back to index 0,
    // both for the two named component programs and for the lone default particle program.
    EXPECT_EQ(two->FindComponentProgram("WILD"), two->m_componentPrograms[1].get());
    EXPECT_EQ(two->FindComponentProgram("Nobody"), two->m_componentPrograms[0].get());
    EXPECT_EQ(two->FindParticleProgram("Nobody"), two->m_particlePrograms[0].get());
}

// A Commands element is used as the command list when it has any child or attribute. Otherwise the
// Events element is read, and in it the spawn elements are kept apart from the commands.
TEST_F(ComponentDefinitions, ACommandsElementThatSaysAnythingIsTheListAndOtherwiseEventsIs)
{
    struct Case
    {
        const char* lists;
        size_t commands;
        size_t spawns;
    };
    // Case one: FireEvent fills Commands, so the Events list is skipped. Case two: a lone
    // attribute is enough to pick Commands, which is empty. Case three: SpawnParticles and
    // SpawnEvent give two spawns and Reset one command, while Spawn counts as neither. Case four:
    // Spawn with any attribute adds nothing and is not refused.
    const Case cases[] = {
        {"<Commands><FireEvent atTimeInSeconds=\"1\" event=\"A\"/></Commands><Events><Terminate atTimeInSeconds=\"1\"/>"
         "<SpawnParticles/></Events>",
         1, 0},
        {"<Commands note=\"empty but for this\"/><Events><SpawnParticles/></Events>", 0, 0},
        {"<Commands/><Events><SpawnParticles/><SpawnEvent/><Spawn/><Reset/></Events>", 1, 2},
        {"<Events><Spawn anything=\"goes\"/></Events>", 0, 0},
    };
    for (const Case& c : cases) {
        ComponentDefinition* component =
            LoadComponent(std::string("<ComponentDefinition>") + c.lists + "</ComponentDefinition>");
        ASSERT_NE(component, nullptr) << c.lists;
        EXPECT_EQ(component->m_commands.size(), c.commands) << c.lists;
        EXPECT_EQ(component->m_spawnDefinitions.size(), c.spawns) << c.lists;
        EffectDefinition::UnloadEffectDefinitions();
    }
}

// An unnamed SpawnParticles takes the name "5~10 particles in 2s" from count and duration. Text of
// the form "a~b" becomes min and max, so tint max is (4,5,6) with g 5. A single "2,3" sets min to
// (2,3), and scaleUniform is left at 1.
TEST_F(ComponentDefinitions, SpawnElementsReadTheirRangesAndNameThemselvesAfterCountAndDuration)
{
    ComponentDefinition* component = LoadComponent(ComponentText(
        "", "<SpawnParticles count=\"5~10\" duration=\"2\" speed=\"3~4\" tint=\"(1,2,3)~(4,5,6)\" scaleXY=\"2,3\"/>"
            "<SpawnEvent name=\"Puff\" spawnFromInitialEmissionPoint=\"true\"/>"));
    ASSERT_NE(component, nullptr);
    ASSERT_EQ(component->m_spawnDefinitions.size(), 2u);
    const SpawnDefinition& first = *component->m_spawnDefinitions[0];
    EXPECT_EQ(first.m_name, "5~10 particles in 2s");
    EXPECT_EQ(first.m_speed.min, 3.0f);
    EXPECT_EQ(first.m_speed.max, 4.0f);
    EXPECT_EQ(first.m_tint.max.g, 5);
    EXPECT_EQ(first.m_scaleXY.min, Vector2(2.0f, 3.0f));
    EXPECT_EQ(first.m_scaleUniform.min, 1.0f);
    EXPECT_FALSE(first.m_spawnFromInitialEmissionPoint);
    // A named SpawnEvent keeps its own name. Its count min defaults to 1.
    const SpawnDefinition& second = *component->m_spawnDefinitions[1];
    EXPECT_EQ(second.m_name, "Puff");
    EXPECT_EQ(second.m_count.min, 1.0f);
    EXPECT_TRUE(second.m_spawnFromInitialEmissionPoint);
}

// Add maps to SRC_ALPHA, ONE and MULTIPLY to ZERO, SRC_COLOR. "screen" gives the same pair as
// having no blendMode at all. With no pivotAlignment the pivot is CENTER, "middle" reads as
// INVALID, and "topright" reads as TOP_RIGHT.
TEST_F(ComponentDefinitions, BlendModesAndPivotAlignmentsReadWithoutRegardToCase)
{
    struct Case
    {
        const char* attributes;
        BlendFactor source;
        BlendFactor destination;
        Alignment2D pivot;
    };
    const Case cases[] = {
        {"blendMode=\"Add\" pivotAlignment=\"BottomLeft\"", BLEND_SRC_ALPHA, BLEND_ONE, ALIGN2D_BOTTOM_LEFT},
        {"blendMode=\"MULTIPLY\"", BLEND_ZERO, BLEND_SRC_COLOR, ALIGN2D_CENTER},
        {"blendMode=\"screen\" pivotAlignment=\"middle\"", BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA, ALIGN2D_INVALID},
        {"pivotAlignment=\"topright\"", BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA, ALIGN2D_TOP_RIGHT},
    };
    for (const Case& c : cases) {
        ComponentDefinition* component = LoadComponent(std::string("<ComponentDefinition ") + c.attributes + "/>");
        ASSERT_NE(component, nullptr) << c.attributes;
        EXPECT_EQ(component->m_blendSource, c.source) << c.attributes;
        EXPECT_EQ(component->m_blendDestination, c.destination) << c.attributes;
        EXPECT_EQ(component->m_pivotAlignment, c.pivot) << c.attributes;
        EffectDefinition::UnloadEffectDefinitions();
    }
}

// A single repeatSeconds value lands in min. A negative particlesToAllocate is kept as -3, and a
// looping value of "whatever" is not refused. The file name comes from what Load passes, here
// "Test.Effect".
TEST_F(ComponentDefinitions, ReadsItsSizesLifeRepeatAndTheEffectFilesName)
{
    ComponentDefinition* component = LoadComponent(
        "<ComponentDefinition name=\"Spray\" size=\"4,5\" pivotOffset=\"0,10\" particleLifeSeconds=\"1~2\" "
        "repeatSeconds=\"0.5\" particlesToAllocate=\"-3\" debug=\"true\" looping=\"whatever\"/>");
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->m_size, Vector2(4.0f, 5.0f));
    EXPECT_EQ(component->m_pivotOffset, Vector2(0.0f, 10.0f));
    EXPECT_EQ(component->m_particleLifeSeconds.max, 2.0f);
    EXPECT_EQ(component->m_repeatSeconds.min, 0.5f);
    EXPECT_EQ(component->m_particlesToAllocate, -3);
    EXPECT_TRUE(component->m_isDebug);
    EXPECT_EQ(component->m_effectFileName, "Test.Effect");
}

// Without a renderer no texture loads; the alias flag is what a later draw goes by.
TEST_F(ComponentDefinitions, ATextureNameBeginningWithTheAliasPrefixInAnyCaseIsAnAlias)
{
    // The stored name keeps its "ALIAS:" prefix intact.
    ComponentDefinition* alias = LoadComponent("<ComponentDefinition texture=\"ALIAS:Flames\"/>");
    ASSERT_NE(alias, nullptr);
    EXPECT_TRUE(alias->m_isTextureAlias);
    EXPECT_EQ(alias->m_texture, nullptr);
    EXPECT_EQ(alias->m_textureName, "ALIAS:Flames");
    EffectDefinition::UnloadEffectDefinitions();

    // A plain path with no prefix is not an alias.
    ComponentDefinition* path = LoadComponent("<ComponentDefinition texture=\"Global/Spark.png\"/>");
    ASSERT_NE(path, nullptr);
    EXPECT_FALSE(path->m_isTextureAlias);
}

// The first path element picks a program kind, ignoring case: "Program" picks component programs
// and "particle" picks particle programs. It always picks index 0, even when a program named
// "Second" exists. The second element names the animatable, again ignoring case.
TEST_F(ComponentDefinitions, ThePathBelowAComponentNamesItsFirstProgramOfAKind)
{
    ComponentDefinition* component =
        LoadComponent("<ComponentDefinition><ComponentProgram><Alpha value=\"1\"/></ComponentProgram>"
                      "<ComponentProgram name=\"Second\"><Alpha value=\"2\"/></ComponentProgram>"
                      "<ParticleProgram><Tint value=\"1,1,1\"/></ParticleProgram></ComponentDefinition>");
    ASSERT_NE(component, nullptr);
    using Path = std::vector<std::string>;
    EXPECT_EQ(component->GetOrCreateAnimatableByPath(Path{"Program", "alpha"}, false),
              component->m_componentPrograms[0]->m_alpha.get());
    EXPECT_EQ(component->GetOrCreateAnimatableByPath(Path{"particle", "TINT"}, false),
              component->m_particlePrograms[0]->m_tint.get());
    // A third element gives null, as does an unknown kind. The unknown kind also writes "Unknown
    // path: foo" to the console.
    EXPECT_EQ(component->GetOrCreateAnimatableByPath(Path{"program", "alpha", "x"}, false), nullptr);
    EXPECT_EQ(component->GetOrCreateAnimatableByPath(Path{"foo", "alpha"}, false), nullptr);
    EXPECT_TRUE(m_console.Contains("Unknown path: foo"));
    // A path shorter than two elements raises a failure rather than returning null. Its message
    // ends with the checked condition.
    VornException failure = CatchVornFailure([&] { component->GetOrCreateAnimatableByPath(Path{"program"}, false); });
    EXPECT_EQ(failure.m_caption, "ComponentDefinition::GetOrCreateAnimatableByPath");
    EXPECT_EQ(failure.m_message, "Empty path" + ConditionLine("path.size() >= 2"));
}

// FireEvent has onEvent but no atTimeInSeconds, so its time reads -1. killParticles="1" is read as
// true, and Reset accepts an attribute it does not use.
TEST_F(ComponentDefinitions, CommandsReadTheirTriggersAndTheirOwnAttributes)
{
    ComponentDefinition* component = LoadComponent(ComponentText(
        "", "<FireEvent onEvent=\"Go\" maxTimes=\"3\" required=\"true\" event=\"Went\"/>"
            "<Terminate atTimeInSeconds=\"1.5\" killParticles=\"1\"/>"
            "<Reset atTimeInSeconds=\"2\" position=\"5,5\" orientationDegrees=\"90\" anything=\"accepted\"/>"));
    ASSERT_NE(component, nullptr);
    ASSERT_EQ(component->m_commands.size(), 3u);
    auto* fire = dynamic_cast<EffectFireEventCommandDefinition*>(component->m_commands[0].get());
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->GetOnEvent(), "Go");
    EXPECT_EQ(fire->GetAtTimeInSeconds(), -1.0);
    EXPECT_EQ(fire->GetMaxTimes(), 3);
    EXPECT_TRUE(fire->IsRequired());
    EXPECT_EQ(fire->GetEventName(), "Went");
    auto* terminate = dynamic_cast<EffectTerminateCommandDefinition*>(component->m_commands[1].get());
    ASSERT_NE(terminate, nullptr);
    EXPECT_EQ(terminate->GetAtTimeInSeconds(), 1.5);
    EXPECT_TRUE(terminate->GetKillParticles());
    EXPECT_NE(dynamic_cast<EffectResetCommandDefinition*>(component->m_commands[2].get()), nullptr);
}

// Each command list below, and the component carrying a speed attribute, makes loading fail. The
// final count shows that no failed load leaves a resource behind.
TEST_F(ComponentDefinitions, AttributesOutsideTheListsAreDataErrors)
{
    const char* commandLists[] = {
        "<PlaySound atTimeInSeconds=\"0\" sound=\"Pop\" maxTimes=\"2\"/>",
        "<StopSound atTimeInSeconds=\"0\" sound=\"Pop\" looping=\"true\"/>",
        "<FireEvent atTimeInSeconds=\"0\"/>",
        "<PlaySound atTimeInSeconds=\"0\"/>",
        "<SpawnParticles colour=\"red\"/>",
        "<SwitchProgram atTimeInSeconds=\"0\" program=\"A\"/>",
    };
    for (const char* commands : commandLists) {
        ParsedXml xml(EffectText("Broken", ComponentText("", commands)));
        CatchVornFailure([&] { EffectDefinition::LoadEffectDefinition(xml.Root(), TEST_EFFECT_FILE); });
    }
    ParsedXml component(EffectText("Broken", "<ComponentDefinition speed=\"1\"/>"));
    CatchVornFailure([&] { EffectDefinition::LoadEffectDefinition(component.Root(), TEST_EFFECT_FILE); });
    EXPECT_EQ(EffectDefinition::GetResourceCount(), 0);
}

// Both messages reach the console, and both commands are still built: one with onEvent plus
// atTimeInSeconds, and one with no trigger at all.
TEST_F(ComponentDefinitions, ACommandWithBothTriggersOrNeitherIsReportedAndStillMade)
{
    ComponentDefinition* component =
        LoadComponent(ComponentText("", "<FireEvent onEvent=\"A\" atTimeInSeconds=\"1\" event=\"B\"/><Terminate/>"));
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->m_commands.size(), 2u);
    EXPECT_TRUE(m_console.Contains(
        "You cannot have both onEvent= and atTimeInSeconds= specified for a given effect command.\n"));
    EXPECT_TRUE(m_console.Contains(
        "You must have either onEvent= or atTimeInSeconds= specified for a given effect command.\n"));
}

// Without a sound module the sound cannot be had: the id stays -1, so the copies play nothing.
TEST_F(ComponentDefinitions, SoundCommandsWithoutASoundModuleKeepNoSound)
{
    // Both the play and the stop command keep sound id -1, and the console explains that no sound
    // interface could load "Pop".
    ComponentDefinition* component = LoadComponent(ComponentText(
        "", "<PlaySound atTimeInSeconds=\"0\" sound=\"Pop\"/><StopSound onEvent=\"Hush\" sound=\"Pop\"/>"));
    ASSERT_NE(component, nullptr);
    auto* play = dynamic_cast<EffectPlayAudioCommandDefinition*>(component->m_commands[0].get());
    auto* stop = dynamic_cast<EffectStopAudioCommandDefinition*>(component->m_commands[1].get());
    ASSERT_NE(play, nullptr);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(play->GetSoundId(), -1);
    EXPECT_EQ(stop->GetSoundId(), -1);
    EXPECT_TRUE(m_console.Contains("No VornSoundInterface exists yet with which to load Pop.\n"));
}
