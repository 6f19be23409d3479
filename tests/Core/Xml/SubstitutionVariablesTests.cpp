/*
 * Tests for the process-wide table of substitution variables. Each test loads small XML documents
 * through LoadFromXML, then checks FindValue lookups, ReplaceVariables expansion and
 * GetXMLValueWithSubstitution against what was loaded. Names match without regard to letter case,
 * and a later file shadows an earlier one. Expansion repeats until no dollar-delimited piece is
 * left, or until a step limit stops it and prints a red console line. The fixture clears the table
 * on both sides of every test, so loads never leak from one test into the next.
 */
#include "Core/Xml/SubstitutionVariables.h"

#include "Core/Xml/XMLTypedAccess.h"

#include "support/ConsoleCapture.h"
#include "support/XMLText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void LoadVariables(const char* document)
{
    // Every document loads under the same as-is path "test.xml". The callers ignore the result and
    // never check which file a variable came from.
    SubstitutionVariables::LoadFromXML(ParseXML(document), VornPath(PATH_KIND_AS_IS, "test.xml"));
}

// The list of loaded files is process-wide: every test starts and ends without one.
class SubstitutionVariablesTest : public testing::Test
{
protected:
    void SetUp() override { SubstitutionVariables::Clear(); }
    void TearDown() override { SubstitutionVariables::Clear(); }
};

} // namespace

TEST_F(SubstitutionVariablesTest, LaterFilesWinAndClearForgetsThemAll)
{
    LoadVariables("<SubstitutionVariables><Variable name='$Accent$' value='red'/></SubstitutionVariables>");
    // The second file holds two names that are equal without case. A lookup returns the first of
    // them in document order, and the first file's "red" is hidden entirely.
    LoadVariables("<SubstitutionVariables>"
                  "<Variable name='$accent$' value='blue'/><Variable name='$Accent$' value='green'/>"
                  "</SubstitutionVariables>");
    EXPECT_EQ(SubstitutionVariables::FindValue("$ACCENT$"), "blue"); // first match of the latest file
    SubstitutionVariables::Clear();
    EXPECT_EQ(SubstitutionVariables::FindValue("$Accent$"), "");
}

TEST_F(SubstitutionVariablesTest, LoadingReadsVariablesAsAttributesOrElementsAndLeavesTheRestUnread)
{
    // Children 0 and 2 are variables in two forms. One gives name and value as child elements,
    // with the value read from the value element's Value attribute. The other gives them as
    // attributes on a lower-case tag. Child 1 is not a variable: loading leaves it unmarked, while
    // the root and both variables are marked used.
    XMLNode root = ParseXML("<SubstitutionVariables>"
                            "<Variable><name>$Size$</name><value Value='12'/></Variable>"
                            "<Other/>"
                            "<variable name='$Font$' value='Mono'/>"
                            "</SubstitutionVariables>");
    EXPECT_TRUE(SubstitutionVariables::LoadFromXML(root, VornPath(PATH_KIND_DATA, "Global/UI/Vars.xml")));
    EXPECT_EQ(SubstitutionVariables::FindValue("$Size$"), "12");
    EXPECT_EQ(SubstitutionVariables::FindValue("$font$"), "Mono");
    EXPECT_TRUE(root.IsUsed());
    EXPECT_TRUE(root.GetChildNode(0).IsUsed());
    EXPECT_FALSE(root.GetChildNode(1).IsUsed());
    EXPECT_TRUE(root.GetChildNode(2).IsUsed());
}

TEST_F(SubstitutionVariablesTest, ReplacesDollarDelimitedPiecesUntilNoneIsLeft)
{
    LoadVariables("<SubstitutionVariables>"
                  "<Variable name='$a$' value='A'/>"
                  "<Variable name='$nested$' value='[$a$]'/>"
                  "<Variable name='bare' value='never'/>"
                  "<Variable name='$empty$' value=''/>"
                  "</SubstitutionVariables>");
    struct Case
    {
        const char* text;
        const char* expected;
    };
    // A piece starts at a dollar sign and ends at the next one, and a dollar sign with no partner
    // after it is copied unchanged. For "1$a$2$3", "$a$" becomes A, then "2" is copied, and "$3"
    // has no closing sign, giving "1A2$3".
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"x$a$y", "xAy"},
        {"$A$$a$", "AA"},
        {"x$unknown$y", "xy"},    // a piece with no variable is removed
        {"cost: $5", "cost: $5"}, // a single dollar sign stays
        {"$a$ and $", "A and $"},
        {"1$a$2$3", "1A2$3"},    // the first two of three delimit the piece
        {"$x$a$", "a$"},         // "$x$" is the piece; what follows stays
        {"<$nested$>", "<[A]>"}, // a value naming a variable is expanded in turn
        {"$bare$", ""},          // a name written without dollar signs is never found
        {"$empty$", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SubstitutionVariables::ReplaceVariables(c.text), c.expected) << c.text;
    }
}

TEST_F(SubstitutionVariablesTest, StopsVariablesThatNameThemselvesWithARedLine)
{
    LoadVariables("<SubstitutionVariables>"
                  "<Variable name='$self$' value='x$self$'/>"
                  "<Variable name='$ping$' value='$pong$'/><Variable name='$pong$' value='$ping$'/>"
                  "<Variable name='$double$' value='$double$$double$'/>"
                  "</SubstitutionVariables>");
    // None of these reaches an end. $self$ gains one x per step, ping and pong swap, and $double$
    // doubles in length each step. Each must stop with a dollar sign still in its text, within 100
    // characters of MAX_RESULT_LENGTH, after exactly one red error line.
    const char* texts[] = {"$self$", "$ping$", "$double$"};
    for (const char* text : texts) {
        ConsoleCapture console;
        std::string result = SubstitutionVariables::ReplaceVariables(text);
        EXPECT_NE(result.find('$'), std::string::npos) << text;
        EXPECT_LE(result.size(), SubstitutionVariables::MAX_RESULT_LENGTH + 100) << text;
        ASSERT_EQ(console.lines.size(), 1u) << text;
        EXPECT_EQ(console.lines[0].text, "ERROR: Stopped replacing substitution variables in \"" + std::string(text) +
                                             "\": their values name each other without end.\n");
        EXPECT_EQ(console.lines[0].color.r, 255);
        EXPECT_EQ(console.lines[0].color.g, 0);
    }
    // The one that names itself once per step has expanded exactly as often as allowed.
    EXPECT_EQ(SubstitutionVariables::ReplaceVariables("$self$"),
              std::string(SubstitutionVariables::MAX_REPLACEMENTS, 'x') + "$self$");
}

TEST_F(SubstitutionVariablesTest, ValuesReadWithSubstitutionUseTheLoadedVariables)
{
    LoadVariables("<SubstitutionVariables><Variable name='$Accent$' value='255,0,0'/></SubstitutionVariables>");
    // Both the attribute and the child element's text go through the table, matched without case.
    // Plain GetXMLValue returns the raw attribute text, so substitution happens only in the
    // WithSubstitution accessor.
    XMLNode widget = ParseXML("<Button Color='$Accent$'><Label>Press $accent$</Label></Button>");
    EXPECT_EQ(GetXMLValueWithSubstitution(widget, "Color"), "255,0,0");
    EXPECT_EQ(GetXMLValueWithSubstitution(widget, "Label"), "Press 255,0,0");
    EXPECT_EQ(GetXMLValue(widget, "Color"), "$Accent$");
}
