// Structure types read from Structures elements, and structure variables whose members are variables of
// their own that live exactly as long as the structure.
#include "Core/Variables/VornStructureVariables.h"
#include "Core/Xml/XMLNode.h"

#include "VariableSystemFixture.h"

#include "support/XMLText.h"

#include <gtest/gtest.h>

namespace {

// Definitions stay registered until the variable system shuts down.
class StructureVariables : public VariableSystemTest
{
protected:
    // Each call loads one Structures element; a member's type is looked up by name while it is
    // read, so an inner type must already be defined.
    static void Define(const char* structuresElement) { LoadStructureDefinitions(ParseXML(structuresElement)); }

    // Gives the member names in definition order for a type the test has defined.
    static std::vector<std::string> MemberNames(const char* typeName)
    {
        std::vector<std::string> names;
        for (const VariableParts& member : FindStructureDefinition(typeName)->members) {
            names.push_back(member.name);
        }
        return names;
    }
};

} // namespace

TEST_F(StructureVariables, DefinitionsListTheirMembersInFileOrder)
{
    Define("<Structures><Structure name=\"Point\"><Member name=\"float $px\"/><Member name=\"string[,] $tags\"/>"
           "</Structure></Structures>");
    // The lookup ignores case: "POINT" finds "Point", whose stored name keeps the case it was
    // written in.
    const StructureDefinition* point = FindStructureDefinition("POINT");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->name, "Point");
    ASSERT_EQ(point->members.size(), 2u);
    EXPECT_EQ(point->members[0].dataType, DATA_TYPE_FLOAT);
    EXPECT_EQ(point->members[1].name, "$tags");
    // "string[,]" marks an array whose separator is ",".
    EXPECT_TRUE(point->members[1].isArray);
    EXPECT_EQ(point->members[1].separator, ',');
    EXPECT_EQ(FindStructureDefinition("NoSuchType"), nullptr);
}

TEST_F(StructureVariables, ALaterDefinitionOfTheSameNameInAnyCaseReplacesTheEarlier)
{
    Define("<Structures><Structure name=\"Pair\"><Member name=\"int $first\"/></Structure>"
           "<Structure name=\"PAIR\"><Member name=\"int $left\"/><Member name=\"int $right\"/></Structure>"
           "</Structures>");
    // The later "PAIR" replaces the whole member list, and the stored name takes its case.
    EXPECT_EQ(MemberNames("pair"), (std::vector<std::string>{"$left", "$right"}));
    EXPECT_EQ(FindStructureDefinition("Pair")->name, "PAIR");
}

TEST_F(StructureVariables, AMemberOfUnknownTypeIsReportedAndLeftOut)
{
    Define("<Structures><Structure name=\"Broken\"><Member name=\"int $kept\"/><Member name=\"integer $lost\"/>"
           "<Member name=\"Later $too\"/></Structure><Structure name=\"Later\"><Member name=\"int $z\"/>"
           "</Structure></Structures>");
    EXPECT_EQ(MemberNames("Broken"), (std::vector<std::string>{"$kept"})); // types are known only once defined
    // The invalid member is reported on the console and skipped, while the rest of the structure
    // stays registered; "Later", used before its own definition, is dropped in the same way.
    EXPECT_TRUE(console.Contains("Invalid structure definition: <Structure name=\"Broken\">"));
    EXPECT_TRUE(console.Contains("'integer': Unknown variable data type"));
}

TEST_F(StructureVariables, AMemberDescriptorOfOneWordStopsTheLoad)
{
    // A member name without a type word throws instead of being reported, so the rest of the
    // element is not loaded.
    VornException e = CatchVornFailure(
        [] { Define("<Structures><Structure name=\"OneWord\"><Member name=\"$alone\"/></Structure></Structures>"); });
    EXPECT_EQ(e.m_caption, "VornVariable::GetVariablePartsFromDescriptor");
}

TEST_F(StructureVariables, MembersTakeTheTrimmedCommaSeparatedPiecesOfTheValue)
{
    Define("<Structures><Structure name=\"Triple\"><Member name=\"int $t1\"/><Member name=\"string $t2\"/>"
           "<Member name=\"int $t3\"/></Structure></Structures>");
    struct Case
    {
        const char* value;
        const char* t1;
        const char* t2;
        const char* t3;
    };
    // The value is split at commas, and each trimmed piece goes to the member in the same
    // position; a missing piece gives the member's empty value text, so an int reads "0".
    const Case cases[] = {
        {"1,  two ,3", "1", "two", "3"},
        {"4, five", "4", "five", "0"}, // a missing piece is an empty value text
        {"7,8,9,10", "7", "8", "9"},   // extra pieces are ignored
        {"", "0", "", "0"},
    };
    for (const Case& c : cases) {
        // A local level is pushed so that the structure and its members are created inside it and
        // go when it is popped.
        VornVariableScope::s_currentScopeContext->PushLocalScope(SCOPE_LEVEL_BODY, "test");
        VornVariable* triple = Create("Triple $triple", c.value, VARIABLE_SCOPE_LOCAL);
        EXPECT_EQ(triple->GetDataType(), DATA_TYPE_STRUCTURE);
        EXPECT_EQ(Value("$t1"), c.t1) << c.value;
        EXPECT_EQ(Value("$t2"), c.t2) << c.value;
        EXPECT_EQ(Value("$t3"), c.t3) << c.value;
        // Index 1 reads the second member, and "$triple[2]" reads the third.
        EXPECT_EQ(triple->GetValueAsString(1), c.t2) << "a member index reads that member";
        EXPECT_EQ(Value("$triple[2]"), c.t3);
        VornVariableScope::s_currentScopeContext->PopLocalScope();
        EXPECT_EQ(Find("$triple"), nullptr) << "the structure goes with its level";
        EXPECT_EQ(Find("$t1"), nullptr) << "and so do its members";
    }
}

TEST_F(StructureVariables, AGlobalStructureKeepsItsMembersWhenALocalLevelIsPopped)
{
    Define("<Structures><Structure name=\"Score\"><Member name=\"int $points\"/><Member name=\"string $holder\"/>"
           "</Structure></Structures>");
    VornVariableScope::s_currentScopeContext->PushLocalScope(SCOPE_LEVEL_ARGUMENTS, "args");
    VornVariableScope::s_currentScopeContext->PushLocalScope(SCOPE_LEVEL_BODY, "body");
    // The structure is asked for as a global while two local levels are pushed, so popping both
    // leaves it and its members.
    VornVariable* score = Create("Score $score", "12, Ann", VARIABLE_SCOPE_GLOBAL);
    VornVariableScope::s_currentScopeContext->PopLocalScope();
    VornVariableScope::s_currentScopeContext->PopLocalScope();
    EXPECT_EQ(Find("$score"), score);
    EXPECT_EQ(score->GetValueAsString(0), "12");
    EXPECT_EQ(score->GetValueAsString(1), "Ann");
    EXPECT_EQ(Value("$points"), "12");
}

TEST_F(StructureVariables, AGlobalStructureCanBeDeclaredWhileNoProcedureRuns)
{
    Define("<Structures><Structure name=\"Setting\"><Member name=\"bool $enabled\"/></Structure></Structures>");
    // No local level is pushed here, and creation still succeeds.
    VornVariable* setting = Create("Setting $setting", "true");
    EXPECT_EQ(Find("$setting"), setting);
    EXPECT_EQ(Value("$enabled"), "true");
}

TEST_F(StructureVariables, PrintAndListingShowTheMembersValuesInsteadOfFailing)
{
    Define("<Structures><Structure name=\"Vec\"><Member name=\"int $vx\"/><Member name=\"int $vy\"/></Structure>"
           "</Structures>");
    VornVariable* vec = Create("Vec $vec", "3,4");
    EXPECT_EQ(vec->GetValueAsString(INDEX_INVALID), "3,4");
    // The structure's value is its members' values joined by "," with no blanks; its own default
    // is "", while each member, listed as a global variable of its own, shows the piece it was
    // created with as its default.
    EXPECT_EQ(vec->GetDescription(), "3,4 (struct, default is \"\")");
    console.Clear();
    VornVariableScope::s_currentScopeContext->ListGlobalVariables();
    EXPECT_EQ(console.GetAllText(), "$vec: 3,4 (struct, default is \"\")\n$vx: 3 (int, default is \"3\")\n"
                                    "$vy: 4 (int, default is \"4\")\n");
}

TEST_F(StructureVariables, AMemberIndexOutsideTheMembersIsAnError)
{
    Define("<Structures><Structure name=\"Single\"><Member name=\"int $only\"/></Structure></Structures>");
    VornVariable* single = Create("Single $single", "1");
    // Both indexes lie outside the single member, and the message repeats the index as it was
    // given.
    for (int index : {1, -2}) {
        VornException e = CatchVornFailure([&] { single->GetValueAsString(index); });
        EXPECT_EQ(e.m_caption, "VornStructureVariable::GetValueAsString");
        EXPECT_EQ(e.m_message, Stringf("Invalid member index %d for structure variable $single\n", index));
    }
}

TEST_F(StructureVariables, ResetReachesEveryMemberWhileSettingAValueChangesNothing)
{
    Define("<Structures><Structure name=\"Counter\"><Member name=\"int $count\"/><Member name=\"string $label\"/>"
           "</Structure></Structures>");
    VornVariable* counter = Create("Counter $counter", "5, hits");
    Find("$count")->SetValueFromString("9", INDEX_INVALID);
    Find("$label")->SetValueFromString("misses", INDEX_INVALID);
    // Setting the structure's value leaves the members alone, so they keep 9 and "misses"; making
    // a reference is refused as well.
    counter->SetValueFromString("1, other", INDEX_INVALID);
    EXPECT_EQ(counter->GetValueAsString(INDEX_INVALID), "9,misses");
    EXPECT_FALSE(counter->CreateReferenceFromStringIfPossible("$count"));
    // Reset restores each member to its default, the trimmed piece it was created from: 5 and
    // "hits".
    counter->ResetToDefault();
    EXPECT_EQ(counter->GetValueAsString(INDEX_INVALID), "5,hits");
}

TEST_F(StructureVariables, StructuresNestWhenTheInnerTypeWasDefinedFirst)
{
    Define("<Structures><Structure name=\"Inner\"><Member name=\"int $depth\"/></Structure>"
           "<Structure name=\"Outer\"><Member name=\"Inner $inner\"/><Member name=\"int $width\"/></Structure>"
           "</Structures>");
    // The first piece "5" goes whole to $inner, which splits it again for its own member $depth.
    Create("Outer $outer", "5,6");
    EXPECT_EQ(Value("$width"), "6");
    EXPECT_EQ(Find("$inner")->GetDataType(), DATA_TYPE_STRUCTURE);
    EXPECT_EQ(Value("$depth"), "5") << "the inner structure takes its piece as its own value text";
}

TEST_F(StructureVariables, ArraysOfStructuresAndMissingDefinitionsAreErrors)
{
    Define("<Structures><Structure name=\"Cell\"><Member name=\"int $cell\"/></Structure></Structures>");
    // A structure type with "[]" is refused as an unknown data type.
    VornException arrayError = CatchVornFailure([] { Create("Cell[] $cells", ""); });
    EXPECT_EQ(arrayError.m_caption, "VornVariable::CreateVariable");
    EXPECT_EQ(arrayError.m_message, "Unable to create variable for unknown data type\n");

    // The parts are built by hand, with a structure type but no registered definition, to reach
    // the missing-definition error directly.
    VariableParts parts;
    parts.name = "$nothing";
    parts.dataType = DATA_TYPE_STRUCTURE;
    VornException definitionError =
        CatchVornFailure([&] { CreateStructureVariable(parts, "", VARIABLE_SCOPE_GLOBAL); });
    EXPECT_EQ(definitionError.m_caption, "VornStructureVariable");
    EXPECT_EQ(definitionError.m_message,
              "ERROR: Cannot create variable $nothing without a definition.\n" + ConditionLine("definition"));
}

TEST_F(StructureVariables, ALocalStructureOutsideAProcedureFailsForWantOfALocalScope)
{
    Define("<Structures><Structure name=\"Local\"><Member name=\"int $inside\"/></Structure></Structures>");
    VornException e = CatchVornFailure([] { Create("Local $local", "1", VARIABLE_SCOPE_LOCAL); });
    // The failure shows up at the member $inside, whose creation as a local needs a local level.
    EXPECT_EQ(e.m_message, "Local Variable creation requested for $inside but no local variable scope exists.\n");
}

TEST_F(StructureVariables, TheVariableSystemsShutdownForgetsTheDefinitions)
{
    Define("<Structures><Structure name=\"Run\"><Member name=\"int $runNumber\"/></Structure></Structures>");
    ASSERT_NE(FindStructureDefinition("Run"), nullptr);
    // Shutting down and starting again clears the registry, so the definition is gone.
    VornVariable::ShutdownVariableSystem();
    VornVariable::InitializeVariableSystem();
    EXPECT_EQ(FindStructureDefinition("Run"), nullptr);
}
