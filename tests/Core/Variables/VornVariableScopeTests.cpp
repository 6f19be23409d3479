/*
 * Checks the scope context that registers and finds variables: the default context made current at
 * start, listing and prefix completion of globals, the chain of local levels pushed for a
 * procedure call, local and protected scopes without a level, and removal and deletion of globals.
 * Tests reach the current context through the static s_currentScopeContext. Each test pops every
 * level it pushes, so the context ends as it began.
 */
#include "Core/Variables/VornTypedVariables.h"
#include "Core/Variables/VornVariableScope.h"

#include "VariableSystemFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class VariableScope : public VariableSystemTest
{
protected:
    // Dereferences the current context without a null check, so it is only usable while the
    // variable system is up, which the first test asserts.
    static VornVariableScope& Context() { return *VornVariableScope::s_currentScopeContext; }
};

} // namespace

TEST_F(VariableScope, InitializationMakesTheDefaultContextCurrent)
{
    ASSERT_NE(VornVariableScope::s_currentScopeContext, nullptr);
    // The current context is the object held by s_defaultScopeContext, compared through get().
    EXPECT_EQ(VornVariableScope::s_currentScopeContext, VornVariableScope::s_defaultScopeContext.get());
    EXPECT_EQ(Context().GetName(), "DefaultContext");
}

TEST_F(VariableScope, ListsGlobalVariablesInByteOrderOfTheirLowerCasedNames)
{
    // Created out of order and in mixed case, so the listing's order must come from sorting.
    Create("int $b", "2");
    Create("int $A", "1");
    Create("int $_c", "3");
    // Cleared so that only the listing's lines are counted.
    console.Clear();
    Context().ListGlobalVariables();
    ASSERT_EQ(console.lines.size(), 3u);
    EXPECT_EQ(console.lines[0].text, "$_c: 3 (int, default is \"3\")\n"); // '_' sorts before the lower-case letters
    EXPECT_EQ(console.lines[1].text, "$A: 1 (int, default is \"1\")\n");
    EXPECT_EQ(console.lines[2].text, "$b: 2 (int, default is \"2\")\n");
}

TEST_F(VariableScope, CompletesWordsThatBeginWithADollarSign)
{
    Create("int $score", "1");
    Create("float $Speed", "2");
    Create("int $lives", "3");
    // The vectors start with one entry to show that matches are appended after what is there.
    std::vector<std::string> names = {"Help"};
    std::vector<std::string> descriptions = {"Help -- lists the commands"};

    // A prefix without '$' matches nothing; "$S" matches $score and $Speed regardless of case, and
    // the return value is the number added.
    EXPECT_EQ(Context().GetGlobalVariablesWithPrefix("s", names, descriptions), 0);
    EXPECT_EQ(Context().GetGlobalVariablesWithPrefix("$S", names, descriptions), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"Help", "$score", "$Speed"}));
    EXPECT_EQ(descriptions.back(), "2 (float, default is \"2\")");
    EXPECT_EQ(Context().GetGlobalVariablesWithPrefix("$", names, descriptions), 3);
    // A prefix longer than any name adds nothing; the first entry plus 2 and 3 matches leaves six
    // names.
    EXPECT_EQ(Context().GetGlobalVariablesWithPrefix("$scores", names, descriptions), 0);
    EXPECT_EQ(names.size(), 6u);
}

TEST_F(VariableScope, LocalVariablesNeedALevelAndProtectedOnesWithoutALevelAreRegisteredNowhere)
{
    // The message shows the name lower-cased, $local for $Local.
    VornException e = CatchVornFailure([] { Create("int $Local", "1", VARIABLE_SCOPE_LOCAL); });
    EXPECT_EQ(e.m_caption, "");
    EXPECT_EQ(e.m_message, "Local Variable creation requested for $local but no local variable scope exists.\n");
    EXPECT_EQ(Find("$local"), nullptr);

    // With no protected level the variable is still created and returned, but a lookup by name
    // cannot find it.
    VornVariable* hidden = Create("int $hidden", "4", VARIABLE_SCOPE_PROTECTED);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->GetValueAsString(INDEX_INVALID), "4");
    EXPECT_EQ(hidden->GetScope(), VARIABLE_SCOPE_PROTECTED);
    EXPECT_EQ(Find("$hidden"), nullptr);
}

// A procedure's arguments are created while its arguments level is innermost and may read the caller's
// variables; its body sees its own levels and the globals only.
TEST_F(VariableScope, LookupFollowsTheChainOfLevelsOfAProcedureCall)
{
    Create("int $global", "1");
    Create("float $shadowed", "2");
    // Each procedure gets two levels, arguments first and body second; the caller's local goes
    // into its body level.
    Context().PushLocalScope(SCOPE_LEVEL_ARGUMENTS, "[main] Procedure main (args)");
    Context().PushLocalScope(SCOPE_LEVEL_BODY, "[main] Procedure main (body)");
    VornVariable* callerLocal = Create("int $callerLocal", "3", VARIABLE_SCOPE_LOCAL);

    Context().PushLocalScope(SCOPE_LEVEL_ARGUMENTS, "[main] Procedure called (args)");
    EXPECT_EQ(Find("$callerLocal"), callerLocal);
    int index = INDEX_INVALID;
    // With the third argument true the lookup returns null, while the plain Find above reaches the
    // caller's body level.
    EXPECT_EQ(VornVariable::GetVariableByName("$callerLocal", index, true), nullptr); // creation check
    // The argument shadows the global $shadowed, and its value text reads the caller's local: 3 +
    // 1 = 4.
    VornVariable* argument = Create("int $shadowed", "$callerLocal + 1", VARIABLE_SCOPE_LOCAL);
    EXPECT_EQ(argument->GetValueAsString(INDEX_INVALID), "4");

    Context().PushLocalScope(SCOPE_LEVEL_BODY, "[main] Procedure called (body)");
    // Once the callee's body level is pushed, the caller's levels are out of reach, but the
    // callee's arguments and the globals remain, matched regardless of case.
    EXPECT_EQ(Find("$callerLocal"), nullptr);
    EXPECT_EQ(Find("$shadowed"), argument);
    EXPECT_EQ(Find("$GLOBAL")->GetValueAsString(INDEX_INVALID), "1");
    EXPECT_EQ(Find(""), nullptr);

    // Popping both callee levels uncovers the global $shadowed again, value 2.
    Context().PopLocalScope();
    Context().PopLocalScope();
    EXPECT_EQ(Find("$shadowed")->GetValueAsString(INDEX_INVALID), "2");
    Context().PopLocalScope();
    Context().PopLocalScope();
    EXPECT_EQ(Find("$callerLocal"), nullptr);
}

TEST_F(VariableScope, NamesBeginningWithMUnderscoreAreLookedUpAmongTheGlobalsWhenNoProtectedLevelExists)
{
    // Created as a global before any level is pushed.
    VornVariable* member = Create("int $m_count", "1");
    Context().PushLocalScope(SCOPE_LEVEL_BODY, "body");
    Create("int $other", "2", VARIABLE_SCOPE_LOCAL);
    // Even from inside a body level, the m_ name is found among the globals because no protected
    // level exists.
    EXPECT_EQ(Find("$m_count"), member);
    Context().PopLocalScope();
}

// A second global of the same name used to leave the first alive and unowned, and removing the first
// then erased the second one's entry.
TEST_F(VariableScope, RemovingAReplacedGlobalLeavesTheEntryOfItsReplacement)
{
    VornVariable* first = Create("int $a", "1");
    // A variable of another class under the same name, matched regardless of case, replaces $a in
    // the map.
    VornVariable* second = Create("float $A", "2");
    ASSERT_EQ(Find("$a"), second);

    // Removing the replaced first variable neither erases the second one's entry nor logs a
    // warning.
    Context().RemoveGlobalVariable(first);
    EXPECT_EQ(Find("$a"), second);
    EXPECT_TRUE(console.lines.empty());

    Context().RemoveGlobalVariable(second);
    EXPECT_EQ(Find("$a"), nullptr);
}

TEST_F(VariableScope, RemovingAVariableTheContextDoesNotOwnWarns)
{
    // A stack object never added to the context, so removal finds no entry for it.
    VornTypedVariable<int> stranger("$stranger", "1");
    console.Clear();
    Context().RemoveGlobalVariable(&stranger);
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0].text, "WARNING: Unable to find Global Variable $stranger to remove in scope context "
                                     "DefaultContext");

    // A null pointer fails a condition instead of warning.
    VornException e = CatchVornFailure([] { Context().RemoveGlobalVariable(nullptr); });
    EXPECT_EQ(e.m_caption, "RemoveGlobalVariable");
    EXPECT_EQ(e.m_message, "Tried to remove NULL variable.\n" + ConditionLine("globalVariableToRemove"));
}

TEST_F(VariableScope, AddingANullVariableFails)
{
    VornException e = CatchVornFailure([] { Context().AddVariableToScope(nullptr, VARIABLE_SCOPE_GLOBAL); });
    EXPECT_EQ(e.m_caption, "VornVariable::AddVariableToScope");
    EXPECT_EQ(e.m_message, "Cannot add NULL variable to scope.\n" + ConditionLine("variable"));
}

TEST_F(VariableScope, DeleteGlobalVariablesEmptiesTheMap)
{
    Create("int $a", "1");
    // Deleting also frees the names for new creation, as the last line shows.
    Context().DeleteGlobalVariables();
    EXPECT_EQ(Find("$a"), nullptr);
    std::vector<std::string> names;
    std::vector<std::string> descriptions;
    EXPECT_EQ(Context().GetGlobalVariablesWithPrefix("$", names, descriptions), 0);
    EXPECT_NE(Create("int $a", "2"), nullptr); // the name is free again
}
