// Effect files: the definition's attributes and registry, its effect program, the path lookup that editors
// and data sources use, reloading from the file, and the files refused.
#include "EffectTestSupport.h"

#include "Core/Variables/VornAlias.h"
#include "Motion/Animation/IntervalAnimatables.h"
#include "Motion/Effects/ProgramDefinition.h"

#include "support/TemporaryFolder.h"
#include "support/VornFailure.h"

#include <type_traits>

namespace {

// One component spawning 3 particles, reused wherever a test needs a valid effect body.
const std::string SPARKS = ComponentText("name=\"Sparks\"", "<SpawnParticles count=\"3\"/>");

} // namespace

class EffectDefinitions : public EffectTest
{
};

// Definitions are deleted through a base pointer, so a missing virtual destructor fails the build.
static_assert(std::has_virtual_destructor_v<EffectDefinition>, "definitions are deleted through their base");

// Lookup ignores case and accepts the "global:" prefix. resetMotionOnReset="1" counts as true, and
// cleanParticlesOnReset keeps its false default.
TEST_F(EffectDefinitions, ALoadedDefinitionIsGlobalAndFoundByItsNameWithOrWithoutThePrefix)
{
    EffectDefinition* smoke =
        Load(EffectText("Smoke", SPARKS, "looping=\"true\" totalTimeInSeconds=\"2.5\" resetMotionOnReset=\"1\""));
    ASSERT_NE(smoke, nullptr);

    EXPECT_EQ(EffectDefinition::FindEffectDefinitionByName("Smoke"), smoke);
    EXPECT_EQ(EffectDefinition::FindEffectDefinitionByName("global:smoke"), smoke);
    EXPECT_EQ(smoke->GetQualifiedName(), "global:Smoke");
    EXPECT_TRUE(smoke->m_isLooping);
    EXPECT_TRUE(smoke->m_resetMotionOnReset);
    EXPECT_FALSE(smoke->m_cleanParticlesOnReset);
    EXPECT_EQ(smoke->m_totalTimeInSeconds, 2.5f);
    ASSERT_EQ(smoke->m_components.size(), 1u);
    EXPECT_EQ(smoke->m_components[0]->m_name, "Sparks");
}

// "True" and "1" read as true, while "yes" and "TRUE" read as false. An empty version keeps 1, and
// an empty totalTimeInSeconds keeps −1.
TEST_F(EffectDefinitions, OnlyTheThreeSpellingsOfTrueAreTrueAndEmptyValuesKeepTheirDefaults)
{
    struct Case
    {
        const char* attributes;
        bool cleanParticlesOnReset;
        int version;
        float totalTime;
    };
    const Case cases[] = {
        {"cleanParticlesOnReset=\"yes\"", false, 1, -1.0f},
        {"cleanParticlesOnReset=\"True\"", true, 1, -1.0f},
        {"cleanParticlesOnReset=\"TRUE\"", false, 1, -1.0f},
        {"cleanParticlesOnReset=\"1\" version=\"\"", true, 1, -1.0f},
        {"version=\"7\" totalTimeInSeconds=\"\"", false, 7, -1.0f},
    };
    for (const Case& c : cases) {
        EffectDefinition* definition = Load(EffectText("Flags", SPARKS, c.attributes));
        ASSERT_NE(definition, nullptr) << c.attributes;
        EXPECT_EQ(definition->m_cleanParticlesOnReset, c.cleanParticlesOnReset) << c.attributes;
        EXPECT_EQ(definition->m_version, c.version) << c.attributes;
        EXPECT_EQ(definition->m_totalTimeInSeconds, c.totalTime) << c.attributes;
        EffectDefinition::UnloadEffectDefinitions();
    }
}

// Either fault yields null with its own report plus the file error line, and nothing stays
// registered.
TEST_F(EffectDefinitions, AFileWithAnEmptyNameOrNoComponentYieldsNoDefinition)
{
    struct Case
    {
        std::string text;
        const char* report;
    };
    const Case cases[] = {
        {EffectText("", SPARKS), "Invalid EffectDefinition in XML.  Missing or empty name= attribute.\n"},
        {EffectText("Lonely", ""), "Invalid EffectDefinition in XML.  Missing or empty ComponentDefinitions.\n"},
    };
    for (const Case& c : cases) {
        m_console.Clear();
        EXPECT_EQ(Load(c.text), nullptr);
        EXPECT_TRUE(m_console.Contains(c.report)) << c.text;
        EXPECT_TRUE(
            m_console.Contains("ERROR: Invalid effect definition in file data/Global/Effects/Test.Effect.xml\n"));
    }
    EXPECT_EQ(EffectDefinition::GetResourceCount(), 0);
}

// A name attribute missing entirely, or an unknown attribute, throws a data failure instead of
// returning null.
TEST_F(EffectDefinitions, AMissingNameOrAnUnknownAttributeIsADataError)
{
    for (const std::string& text : {std::string("<EffectDefinition>") + SPARKS + "</EffectDefinition>",
                                    EffectText("Odd", SPARKS, "colour=\"red\"")}) {
        ParsedXml xml(text);
        CatchVornFailure([&] { EffectDefinition::LoadEffectDefinition(xml.Root(), TEST_EFFECT_FILE); });
    }
    EXPECT_EQ(EffectDefinition::GetResourceCount(), 0);
}

// The refused definition used to stay alive, unregistered, and the loader said it had loaded it.
TEST_F(EffectDefinitions, ADuplicateNameIsRefusedAndTheRefusedDefinitionGoesWithItsAliases)
{
    const std::string alias = "<Alias name=\"FirstPick\"><Entry name=\"first.png\"/></Alias>";
    EffectDefinition* first = Load(EffectText("Twin", alias + SPARKS));
    ASSERT_NE(first, nullptr);
    const std::string otherAlias = "<Alias name=\"SecondPick\"><Entry name=\"second.png\"/></Alias>";

    // The lowercase "twin" clashes with "Twin" because resource names are compared without case.
    // The aliases declared by the refused file are removed with it.
    ParsedXml second(EffectText("twin", otherAlias + SPARKS));
    EXPECT_FALSE(EffectDefinition::LoadEffectDefinition(second.Root(), TEST_EFFECT_FILE));

    EXPECT_EQ(EffectDefinition::FindResource("Twin"), first);
    EXPECT_EQ(EffectDefinition::GetResourceCount(), 1);
    EXPECT_NE(VornAlias::FindAliasByName("FirstPick"), nullptr);
    EXPECT_EQ(VornAlias::FindAliasByName("SecondPick"), nullptr);
    EXPECT_TRUE(m_console.Contains("Error: Duplicate resource name twin of type EffectDefinition in context\n"));
}

// The program's name falls back to its tag, and an empty name="" does the same. An Alpha element
// with no value leaves m_alpha null. Only the first EffectProgram is used, so "Late" is ignored.
TEST_F(EffectDefinitions, AProgramIsNamedAfterItsElementUnlessNamedAndAnEmptyMemberStaysAbsent)
{
    EffectDefinition* unnamed =
        Load(EffectText("Unnamed", "<EffectProgram><Alpha/><Tint value=\"1,2,3\"/></EffectProgram>" + SPARKS));
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->m_program.m_name, "EffectProgram");
    EXPECT_EQ(unnamed->m_program.m_tag, "EffectProgram");
    EXPECT_EQ(unnamed->m_program.m_alpha, nullptr);
    ASSERT_NE(unnamed->m_program.m_tint, nullptr);
    EXPECT_EQ(unnamed->m_program.m_tint->GetKeyFrameValues()[0].min.g, 2);

    EffectDefinition* named =
        Load(EffectText("Named", "<EffectProgram name=\"\"/><EffectProgram name=\"Late\"/>" + SPARKS));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->m_program.m_name, "EffectProgram");
}

// ---- The path lookup ----

class EffectPaths : public EffectTest
{
protected:
    // Smoke has effect-level Alpha and Rotation members; its component Sparks has a particle Tint
    // and no component program members.
    void SetUp() override
    {
        EffectTest::SetUp();
        m_smoke =
            Load(EffectText("Smoke", "<EffectProgram><Alpha value=\"0.5\"/><Rotation value=\"30\"/></EffectProgram>" +
                                         ComponentText("name=\"Sparks\"", "",
                                                       "<ParticleProgram><Tint value=\"9,9,9\"/></ParticleProgram>")));
        ASSERT_NE(m_smoke, nullptr);
    }

    EffectDefinition* m_smoke = nullptr;
};

// Paths take the forms effect.program.member and effect.component.particle.member, with every word
// case-blind. The Rotation member is reached as "rotationOffset". Absent members, unknown effects
// and the empty path all give null when not asked to create.
TEST_F(EffectPaths, NamesReachTheMembersWithoutRegardToCase)
{
    struct Case
    {
        const char* path;
        AnimatableBase* expected;
    };
    const Case cases[] = {
        {"Smoke.program.alpha", m_smoke->m_program.m_alpha.get()},
        {"Smoke.PROGRAM.Alpha", m_smoke->m_program.m_alpha.get()},
        {"smoke.program.ALPHA", m_smoke->m_program.m_alpha.get()},
        {"Smoke.program.rotationOffset", m_smoke->m_program.m_rotation.get()},
        {"Smoke.program.rotation", nullptr},
        {"Smoke.program.tint", nullptr},
        {"Smoke.Sparks.particle.tint", m_smoke->m_components[0]->m_particlePrograms[0]->m_tint.get()},
        {"Smoke.sparks.program.alpha", nullptr},
        {"Smoke.Sparks.program.alpha.x", nullptr},
        {"Nobody.program.alpha", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetAnimatableFromEffectPath(c.path, false), c.expected) << c.path;
    }
}

// With creation asked for, the member is made with one key frame at time 0 holding a neutral
// range: tint 255 on every channel, scaleXY up to (1, 1). The member is stored on the program, so
// a second request returns the same object.
TEST_F(EffectPaths, AMissingMemberIsMadeWithItsNeutralRangeWhenAskedAndKept)
{
    AnimatableBase* made = GetAnimatableFromEffectPath("Smoke.program.tint", true);

    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made, m_smoke->m_program.m_tint.get());
    EXPECT_EQ(made->GetName(), "Tint");
    ASSERT_EQ(made->GetKeyFrameCount(), 1);
    EXPECT_EQ(made->GetTimeAtIndex(0), 0.0);
    const RgbaInterval& range = m_smoke->m_program.m_tint->GetKeyFrameValues()[0];
    EXPECT_EQ(range.min.r, 255);
    EXPECT_EQ(range.max.a, 255);
    EXPECT_EQ(GetAnimatableFromEffectPath("Smoke.program.tint", true), made);

    auto* scale =
        dynamic_cast<Vector2IntervalAnimatable*>(GetAnimatableFromEffectPath("Smoke.Sparks.program.scaleXY", true));
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->GetKeyFrameValues()[0].max, Vector2(1.0f, 1.0f));
}

// Each message is followed by the failed condition's line; an extra word after an effect-level
// member fails a different check from a missing member.
TEST_F(EffectPaths, TooShortAPathFailsItsCheck)
{
    struct Case
    {
        const char* path;
        const char* condition;
        const char* message;
    };
    const Case cases[] = {
        {"Smoke", "path.size() >= 2", "Empty path"},
        {"Smoke.program", "path.size() >= 2", "Empty path"},
        {"Smoke.program.alpha.x", "path.size() == 2", "AnimatablePath had Program specified, but missing part name."},
        {"Smoke.Sparks.program", "path.size() >= 2", "Empty path"},
    };
    for (const Case& c : cases) {
        VornException failure = CatchVornFailure([&] { GetAnimatableFromEffectPath(c.path, false); });
        EXPECT_EQ(failure.m_message, c.message + ConditionLine(c.condition)) << c.path;
    }
}

// Unknown words give null and a console message rather than a failure.
TEST_F(EffectPaths, AnUnknownComponentOrProgramWordIsASystemMessage)
{
    EXPECT_EQ(GetAnimatableFromEffectPath("Smoke.NoSuch.program.alpha", false), nullptr);
    EXPECT_TRUE(m_console.Contains("Unknown component: NoSuch"));
    EXPECT_EQ(GetAnimatableFromEffectPath("Smoke.Sparks.foo.alpha", false), nullptr);
    EXPECT_TRUE(m_console.Contains("Unknown path: foo"));
}

// ---- Reloading ----

class EffectReloading : public EffectTest
{
protected:
    // m_folder is declared before m_workingFolder, so it exists when its path is read here. The
    // change of working folder makes the relative data/Global/Effects path resolve inside it.
    EffectReloading() : m_workingFolder(m_folder.GetPath()) {}

    void Write(const std::string& text) { m_folder.AddFile("data/Global/Effects/Test.Effect.xml", text); }

    // The text is written to the file before loading, so Reload later finds the same content on
    // disk.
    EffectDefinition* LoadFromFile(const std::string& text)
    {
        Write(text);
        return Load(text);
    }

    TemporaryFolder m_folder;
    WorkingFolderChange m_workingFolder;
};

// The rewritten file adds Embers, changes the alias and sets looping. The reload fires
// SmokeRecreate once, replaces the alias without a duplicate error, and rebuilds the live instance
// against the new component definitions.
TEST_F(EffectReloading, ReadsTheFileAgainReplacesTheAliasesAndRebuildsEveryInstance)
{
    const std::string alias = "<Alias name=\"Flavour\"><Entry name=\"vanilla\"/></Alias>";
    EffectDefinition* definition = LoadFromFile(EffectText("Smoke", alias + SPARKS));
    ASSERT_NE(definition, nullptr);
    Emitter emitter("Reloading", &m_rootClock);
    ASSERT_TRUE(emitter.CreateEffect("Smoke"));
    EffectInstance& effect = *emitter.m_effects[0];
    EventCounter recreations("SmokeRecreate");
    Write(EffectText("Smoke",
                     "<Alias name=\"Flavour\"><Entry name=\"chocolate\"/></Alias>" + SPARKS +
                         ComponentText("name=\"Embers\"", "<SpawnParticles count=\"2\"/>"),
                     "looping=\"true\""));
    m_console.Clear();

    EXPECT_TRUE(definition->Reload());

    EXPECT_EQ(recreations.count, 1);
    EXPECT_TRUE(definition->m_isLooping);
    EXPECT_EQ(VornAlias::ResolveAlias("alias:Flavour"), "chocolate");
    EXPECT_FALSE(m_console.Contains("Duplicate resource name")) << m_console.GetAllText();
    ASSERT_EQ(effect.m_components.size(), 2u);
    EXPECT_EQ(effect.m_components[1]->m_definition, definition->m_components[1].get());
    EXPECT_EQ(effect.m_components[0]->m_definition, definition->m_components[0].get());
}

// The rebuild that the reload asks for waits until the update running the command ends; the components it
// replaces must live until then.
TEST_F(EffectReloading, AReloadDuringTheEffectsOwnUpdateRebuildsItOnceTheUpdateEnds)
{
    const std::string text =
        EffectText("Smoke", ComponentText("name=\"Sparks\"", "<FireEvent atTimeInSeconds=\"0\" event=\"ReloadSmoke\"/>"
                                                             "<SpawnParticles count=\"3\"/>"));
    EffectDefinition* definition = LoadFromFile(text);
    ASSERT_NE(definition, nullptr);
    // Reloads the definition from inside the event that Sparks fires at time 0, that is, during
    // emitter.Update.
    struct Reloader : EventRecipient
    {
        EffectDefinition* definition = nullptr;
        void OnReload(NamedProperties&) { definition->Reload(); }
    } reloader;
    reloader.definition = definition;
    RegisterEvent("ReloadSmoke", &reloader, &Reloader::OnReload);
    Emitter emitter("Reloading", &m_rootClock);
    ASSERT_TRUE(emitter.CreateEffect("Smoke"));

    Advance(0.1);
    emitter.Update();

    ASSERT_EQ(emitter.m_effects.size(), 1u);
    EXPECT_EQ(emitter.m_effects[0]->m_components[0]->m_definition, definition->m_components[0].get());
    // A second update runs over the rebuilt effect and must not touch the replaced components.
    Advance(0.1);
    emitter.Update();
}

TEST_F(EffectReloading, AFileGoneMissingIsADataErrorThatLeavesTheDefinitionWhole)
{
    EffectDefinition* definition = LoadFromFile(EffectText("Smoke", SPARKS));
    ASSERT_NE(definition, nullptr);
    // With the file removed, Reload throws a data failure, and the definition keeps its components
    // untouched.
    std::filesystem::remove(m_folder.GetPath("data/Global/Effects/Test.Effect.xml"));

    CatchVornFailure([&] { definition->Reload(); });

    ASSERT_EQ(definition->m_components.size(), 1u);
    EXPECT_EQ(definition->m_components[0]->m_name, "Sparks");
}
