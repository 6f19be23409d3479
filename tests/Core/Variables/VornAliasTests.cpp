// Aliases: loading with their owner ids, resolving "alias:" names by weight under each behaviour (with
// the engine's generator seeded, so every pick is worked out from the generator's rule), and removal by
// owner.
#include "Core/Variables/VornAlias.h"

#include "Core/Files/VornPath.h"
#include "Core/Math/VornRandom.h"
#include "Core/Xml/XMLNode.h"

#include "support/ConsoleCapture.h"
#include "support/VornFailure.h"
#include "support/XMLText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The layout path given to every load; BrokenElementsStopTheLoad expects each failure message to
// name it as "data/UI/Test.Layout.xml".
const VornPath LAYOUT_FILE(PATH_KIND_DATA, "UI/Test.Layout.xml");

// Every alias a test loads is removed again, so names never collide between tests.
class Aliases : public testing::Test
{
protected:
    // Runs after each test and removes every owner recorded by Load, so no alias name loaded in
    // one test is still registered when the next one runs.
    void TearDown() override
    {
        for (int owner : m_owners) {
            VornAlias::RemoveAliasesForOwner(owner);
        }
    }

    // Wraps the given elements in a Layout root, parses them and hands the node to LoadAliases. It
    // returns the owner id that call gives, or ALIAS_NO_OWNER when the node held no Alias element.
    int Load(const std::string& aliasElements)
    {
        int owner = VornAlias::LoadAliases(ParseXML("<Layout>" + aliasElements + "</Layout>"), LAYOUT_FILE);
        // Only real owner ids are kept, so TearDown never passes ALIAS_NO_OWNER to
        // RemoveAliasesForOwner.
        if (owner != ALIAS_NO_OWNER) {
            m_owners.push_back(owner);
        }
        return owner;
    }

    // The values of count resolutions of the text.
    static std::vector<std::string> Resolve(const std::string& text, int count)
    {
        // Resolves the same text count times in a row, so the vector shows the order of picks that
        // the alias's behaviour makes from the current generator state.
        std::vector<std::string> values;
        for (int i = 0; i < count; ++i) {
            values.push_back(VornAlias::ResolveAlias(text));
        }
        return values;
    }

    // Owner ids in load order, read by TearDown.
    std::vector<int> m_owners;
    // Holds console output written during the test; tests read it through Contains, GetAllText,
    // Clear and lines.
    ConsoleCapture m_console;
};

using Values = std::vector<std::string>;

} // namespace

TEST_F(Aliases, ReadTheirAttributesAndEntries)
{
    // The behaviour word matches in any case ("PLAYEACHONCEBEFOREREPEAT"), and so does the lookup
    // ("sparks"). Entries keep their XML order, and an entry without a weight gets weight 1.
    Load("<Alias name=\"Sparks\" behavior=\"PLAYEACHONCEBEFOREREPEAT\" type=\"Texture\" preload=\"false\">"
         "<Entry name=\"a.png\" weight=\"3\" type=\"texture\"/><Entry name=\"b.png\"/></Alias>");
    VornAlias* alias = VornAlias::FindAliasByName("sparks");
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->GetBehavior(), ALIAS_PLAY_EACH_ONCE_BEFORE_REPEAT);
    EXPECT_EQ(alias->GetType(), ALIAS_TYPE_TEXTURE);
    EXPECT_FALSE(alias->IsPreloaded());
    ASSERT_EQ(alias->GetEntries().size(), 2u);
    EXPECT_EQ(alias->GetEntries()[0].value, "a.png");
    EXPECT_EQ(alias->GetEntries()[0].weight, 3);
    EXPECT_EQ(alias->GetEntries()[1].weight, 1);
}

TEST_F(Aliases, DefaultToNoImmediateRepeatStringsPreloaded)
{
    Load("<Alias name=\"Plain\"><Entry name=\"x\"/></Alias>");
    VornAlias* alias = VornAlias::FindAliasByName("Plain");
    EXPECT_EQ(alias->GetBehavior(), ALIAS_NO_IMMEDIATE_REPEAT);
    EXPECT_EQ(alias->GetType(), ALIAS_TYPE_STRING);
    EXPECT_TRUE(alias->IsPreloaded());
}

TEST_F(Aliases, UnknownBehaviourAndTypeWordsAreReportedAndLeaveTheirFirstCodes)
{
    // Neither "shuffle" nor "sound" is a known word. The alias keeps ALIAS_NO_LIMITATIONS and
    // ALIAS_TYPE_STRING, and both words show up in the console output.
    Load("<Alias name=\"Odd\" behavior=\"shuffle\" type=\"sound\"><Entry name=\"x\"/></Alias>");
    VornAlias* alias = VornAlias::FindAliasByName("Odd");
    EXPECT_EQ(alias->GetBehavior(), ALIAS_NO_LIMITATIONS);
    EXPECT_EQ(alias->GetType(), ALIAS_TYPE_STRING);
    EXPECT_TRUE(m_console.Contains("shuffle"));
    EXPECT_TRUE(m_console.Contains("Illegal data type for VornAlias: sound\n"));
}

TEST_F(Aliases, EachLoadCallGetsTheNextOwnerIdAndANodeWithoutAliasesNone)
{
    // Both aliases loaded by this one call share the owner id it returns.
    int first = Load("<Alias name=\"One\"><Entry name=\"1\"/></Alias><Alias name=\"Two\"><Entry name=\"2\"/></Alias>");
    EXPECT_EQ(VornAlias::FindAliasByName("One")->GetOwnerId(), first);
    EXPECT_EQ(VornAlias::FindAliasByName("Two")->GetOwnerId(), first);
    // A node without aliases gives ALIAS_NO_OWNER and takes no id, so the next load gets first +
    // 1.
    EXPECT_EQ(Load("<Widget/>"), ALIAS_NO_OWNER);
    EXPECT_EQ(Load("<Alias name=\"Three\"><Entry name=\"3\"/></Alias>"), first + 1) << "no id was used up";
}

TEST_F(Aliases, RemovingAnOwnerDeletesOnlyItsAliases)
{
    int first = Load("<Alias name=\"Kept\"><Entry name=\"k\"/></Alias>");
    int second = Load("<Alias name=\"Gone\"><Entry name=\"g\"/></Alias>");
    VornAlias::RemoveAliasesForOwner(second);
    EXPECT_EQ(VornAlias::FindAliasByName("Gone"), nullptr);
    EXPECT_NE(VornAlias::FindAliasByName("Kept"), nullptr);
    EXPECT_EQ(VornAlias::FindAliasByName("Kept")->GetOwnerId(), first);

    m_console.Clear();
    // Removing an owner whose aliases are already gone only reports on the console. Removing
    // ALIAS_NO_OWNER prints nothing at all.
    VornAlias::RemoveAliasesForOwner(second);
    EXPECT_EQ(m_console.GetAllText(),
              Stringf("Request to remove aliases for owner %d, but no aliases found!\n", second));
    m_console.Clear();
    VornAlias::RemoveAliasesForOwner(ALIAS_NO_OWNER);
    EXPECT_EQ(m_console.GetAllText(), "");
}

TEST_F(Aliases, ADuplicateNameIsReportedAndTheFirstAliasStays)
{
    // "Twin" and "TWIN" clash because names are compared without regard to case; the first alias
    // loaded keeps the name.
    Load("<Alias name=\"Twin\"><Entry name=\"first\"/></Alias><Alias name=\"TWIN\"><Entry name=\"second\"/></Alias>");
    EXPECT_EQ(VornAlias::FindAliasByName("twin")->GetEntries()[0].value, "first");
    EXPECT_TRUE(m_console.Contains("Error: Duplicate resource name TWIN of type Alias in context\n"));
}

TEST_F(Aliases, BrokenElementsStopTheLoad)
{
    const char* cases[] = {
        "<Alias><Entry name=\"x\"/></Alias>",                         // no name
        "<Alias name=\"A\"/>",                                        // no entry
        "<Alias name=\"A\" weight=\"2\"><Entry name=\"x\"/></Alias>", // attribute not allowed
        "<Alias name=\"A\"><Entry weight=\"2\"/></Alias>",            // entry without name
        "<Alias name=\"A\"><entry name=\"x\"/></Alias>",              // entry in the wrong case
    };
    // Each broken text is a separate load. Every one fails with the XML data file caption and a
    // message naming the layout path.
    for (const char* text : cases) {
        VornException e = CatchVornFailure([&] { Load(text); });
        EXPECT_EQ(e.m_caption, "XML Data File Error") << text;
        EXPECT_NE(e.m_message.find("data/UI/Test.Layout.xml"), std::string::npos) << e.m_message;
    }
}

// With seed 1 the generator gives 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, ...
TEST_F(Aliases, NoLimitationsIsAPlainWeightedChoiceWithOneMoreChanceForTheFirstEntry)
{
    Load("<Alias name=\"Coin\" behavior=\"noLimitations\"><Entry name=\"heads\"/><Entry name=\"tails\"/></Alias>");
    // Seeding just before resolving fixes the draw sequence listed above. For example, the first
    // draw 41 % 3 = 2 lands past heads' targets, so tails comes first.
    VornSrand(1);
    // Targets are draws modulo 1 + 1 + 1: 2, 2, 1, 1, 2, 1; heads wins targets 0 and 1.
    EXPECT_EQ(Resolve("alias:Coin", 6), (Values{"tails", "tails", "heads", "heads", "tails", "heads"}));
}

TEST_F(Aliases, NoImmediateRepeatNeverPicksTheSameEntryTwiceInARow)
{
    Load("<Alias name=\"Step\" behavior=\"noImmediateRepeat\"><Entry name=\"left\" weight=\"3\"/>"
         "<Entry name=\"right\"/></Alias><Alias name=\"Solo\"><Entry name=\"only\"/></Alias>");
    VornSrand(1);
    // Although "left" weighs 3 against 1, the picks alternate, because the entry just picked is
    // not chosen next. "Solo" has no behaviour attribute, so it gets the same default behaviour
    // and still repeats its only entry.
    EXPECT_EQ(Resolve("alias:step", 6), (Values{"left", "right", "left", "right", "left", "right"}));
    EXPECT_EQ(Resolve("alias:solo", 3), (Values{"only", "only", "only"}));
}

TEST_F(Aliases, PlayEachOnceBeforeRepeatUsesEveryEntryOncePerRound)
{
    Load("<Alias name=\"Deck\" behavior=\"playEachOnceBeforeRepeat\"><Entry name=\"a\"/><Entry name=\"b\"/>"
         "<Entry name=\"c\"/></Alias>");
    VornSrand(7);
    // Each group of three picks (a b c, a c b, a b c) holds every entry once before any entry
    // comes back.
    EXPECT_EQ(Resolve("alias:Deck", 9), (Values{"a", "b", "c", "a", "c", "b", "a", "b", "c"}));
}

TEST_F(Aliases, TotalsAboveAThousandDrawThirtyBits)
{
    Load("<Alias name=\"Heavy\" behavior=\"noLimitations\"><Entry name=\"common\" weight=\"3000\"/>"
         "<Entry name=\"rare\" weight=\"1000\"/></Alias>");
    // The total of 4000 is above a thousand, so each target joins two draws. The first entry
    // covers targets 0 to 3000: 1615 picks "common", and 3131 falls past it to "rare".
    VornSrand(1);
    // ((41 << 15) | 18467) % 4001 = 1615 and ((6334 << 15) | 26500) % 4001 = 3131.
    EXPECT_EQ(Resolve("alias:Heavy", 2), (Values{"common", "rare"}));
}

TEST_F(Aliases, AWeightThatIsNoNumberCountsZero)
{
    Load("<Alias name=\"Zero\" behavior=\"noLimitations\"><Entry name=\"never-but-zero\" weight=\"many\"/>"
         "<Entry name=\"usual\" weight=\"5\"/></Alias>");
    // "many" is not a number and reads as weight 0. The draws are then taken modulo 0 + 5 + 1 = 6.
    EXPECT_EQ(VornAlias::FindAliasByName("Zero")->GetEntries()[0].weight, 0);
    VornSrand(1);
    // Draws modulo 6: 5, 5, 4, 4, 5, 4, 0, 0; only a target of 0 reaches the zero-weight first entry.
    EXPECT_EQ(Resolve("alias:Zero", 8),
              (Values{"usual", "usual", "usual", "usual", "usual", "usual", "never-but-zero", "never-but-zero"}));
}

TEST_F(Aliases, PrefixAndNameMatchWithoutRegardToCase)
{
    Load("<Alias name=\"Flame\"><Entry name=\"fire.png\"/></Alias>");
    // The prefix and the alias name are each matched without regard to case.
    EXPECT_EQ(VornAlias::ResolveAlias("ALIAS:FLAME"), "fire.png");
    EXPECT_EQ(VornAlias::ResolveAlias("Alias:flame"), "fire.png");
}

TEST_F(Aliases, AnUnknownAliasIsReportedAndItsTextGivenBack)
{
    std::string text = "alias:Missing";
    // When no alias matches, the returned reference is the caller's own string, handed back
    // unchanged. The console reports give the name lowercased.
    EXPECT_EQ(&VornAlias::ResolveAlias(text), &text);
    EXPECT_TRUE(m_console.Contains("ERROR: VornAlias::FindAliasByName() failed for name \"missing\""));
    EXPECT_TRUE(m_console.Contains("SYSTEM MESSAGE:  Error: Missing Alias Definition\n"));
    EXPECT_TRUE(m_console.Contains("Unable to find an alias named: missing.\n"));
}

// A texture alias is resolved at every draw: a missing one used to raise a message box every frame.
TEST_F(Aliases, AMissingAliasIsReportedOnceUntilAliasesAreLoadedAgain)
{
    // Counts the captured lines that report the lowercased name "absent". Four lookups written in
    // different cases make one report, and loading aliases again lets the next failed lookup
    // report once more.
    auto countReports = [this] {
        int reports = 0;
        for (const CapturedConsoleLine& line : m_console.lines) {
            reports += line.text.find("failed for name \"absent\"") != std::string::npos ? 1 : 0;
        }
        return reports;
    };
    Resolve("alias:Absent", 3);
    Resolve("ALIAS:absent", 1);
    EXPECT_EQ(countReports(), 1);

    Load("<Alias name=\"Present\"><Entry name=\"here\"/></Alias>");
    EXPECT_EQ(Resolve("alias:Absent", 2), (Values{"alias:Absent", "alias:Absent"}));
    EXPECT_EQ(countReports(), 2);
}

TEST_F(Aliases, ResolvingATextWithoutThePrefixIsAnError)
{
    // Both a different prefix and a text shorter than "alias:" fail, with the text quoted in the
    // message.
    for (const std::string text : {"texture:Missing", "al"}) {
        VornException e = CatchVornFailure([&] { VornAlias::ResolveAlias(text); });
        EXPECT_EQ(e.m_caption, "VornAlias::ResolveAlias");
        EXPECT_EQ(e.m_message, "Called ResolveAlias on a non-aliased string: " + text + "\n");
    }
}

TEST_F(Aliases, WeightsLeavingNothingToDrawAreAnErrorNamingTheAlias)
{
    Load("<Alias name=\"Negative\" behavior=\"noLimitations\"><Entry name=\"a\" weight=\"-3\"/>"
         "<Entry name=\"b\" weight=\"1\"/></Alias>"
         "<Alias name=\"Drained\" behavior=\"playEachOnceBeforeRepeat\"><Entry name=\"a\" weight=\"4\"/>"
         "<Entry name=\"b\" weight=\"-9\"/><Entry name=\"c\" weight=\"6\"/></Alias>");
    // The available weights of "Negative" add up to -3 + 1 = -2, below the allowed lower bound of
    // 0, so the first resolve fails and the message names the alias.
    VornException negative = CatchVornFailure([] { VornAlias::ResolveAlias("alias:Negative"); });
    EXPECT_EQ(negative.m_caption, "VornAlias::GetRandomEntry");
    EXPECT_EQ(negative.m_message, "Alias Negative cannot choose an entry: the weights of its available entries add "
                                  "up to -2, but they must add up to at least 0 and at most 2147483646.\n");

    // The first round's total is 1; once "a" is used up only -9 + 6 is left to draw from.
    VornSrand(1);
    // In the first round the total is 4 - 9 + 6 = 1, so the draw 41 is taken modulo 2 and gives 1,
    // a target that "a" (weight 4) covers.
    EXPECT_EQ(VornAlias::ResolveAlias("alias:Drained"), "a");
    // With "a" used up for this round, only -9 + 6 = -3 is left to draw from, so this resolve
    // fails and names "Drained".
    VornException drained = CatchVornFailure([] { VornAlias::ResolveAlias("alias:Drained"); });
    EXPECT_NE(drained.m_message.find("Alias Drained cannot choose an entry"), std::string::npos);
}
