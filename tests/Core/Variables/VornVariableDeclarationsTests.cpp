// Variable declarations in XML (GlobalVariable, ProtectedVariable, Variable): checked against their
// element and attribute lists and created with the scope their element and scope attribute give.
#include "Core/Variables/VornVariables.h"
#include "Core/Xml/XMLNode.h"

#include "VariableSystemFixture.h"

#include "support/XMLText.h"

#include <gtest/gtest.h>

namespace {

// Fixture adding Declare, which parses XML text and passes the node to CreateVariablesFromXMLNode
// under the file name Test.Rill.xml that error messages quote.
class VariableDeclarations : public VariableSystemTest
{
protected:
    bool Declare(const char* variablesElement)
    {
        // Cleared on each call so m_names holds only the names from the latest declaration, since
        // tests compare the whole vector.
        m_names.clear();
        return VornVariable::CreateVariablesFromXMLNode(ParseXML(variablesElement), m_names, "Test.Rill.xml");
    }

    // Names collected by CreateVariablesFromXMLNode in declaration order, without the type part:
    // "string[,] $names" is listed as "$names".
    std::vector<std::string> m_names;
};

} // namespace

TEST_F(VariableDeclarations, CreateEachDeclaredVariableAndListTheirNames)
{
    // The type attribute is accepted in upper case ("FLOAT"), and each value is evaluated, so
    // "1+2" stores 3.
    EXPECT_TRUE(Declare("<Variables><GlobalVariable name=\"$lives\" type=\"int\" value=\"1+2\"/>"
                        "<Variable name=\"string[,] $names\" value=\"a,b\"/><ProtectedVariable name=\"$speed\" "
                        "type=\"FLOAT\" value=\"2.5\"/></Variables>"));
    EXPECT_EQ(m_names, (std::vector<std::string>{"$lives", "$names", "$speed"}));
    EXPECT_EQ(Value("$lives"), "3");
    EXPECT_EQ(Value("$names[1]"), "b");
    EXPECT_EQ(Value("$speed"), "2.5");
}

TEST_F(VariableDeclarations, TakeTheScopeOfTheirElementAndScopeAttribute)
{
    EXPECT_TRUE(Declare("<Variables><GlobalVariable name=\"int $g\" scope=\"protected\"/>"
                        "<Variable name=\"int $p\" scope=\"PROTECTED\"/><Variable name=\"int $after\"/>"
                        "<ProtectedVariable name=\"int $pv\" scope=\"Protected\"/></Variables>"));
    EXPECT_EQ(Find("$g")->GetScope(), VARIABLE_SCOPE_GLOBAL) << "a GlobalVariable is global whatever its scope";
    EXPECT_EQ(Find("$p"), nullptr) << "protected variables are registered nowhere without a protected level";
    EXPECT_EQ(Find("$pv"), nullptr);
    EXPECT_EQ(Find("$after")->GetScope(), VARIABLE_SCOPE_GLOBAL) << "the scope does not carry over";
    // All four names are listed, even the two variables that are registered nowhere.
    EXPECT_EQ(m_names.size(), 4u);
}

TEST_F(VariableDeclarations, AnEmptyElementDeclaresNothing)
{
    // With no variable elements the call returns false.
    EXPECT_FALSE(Declare("<Variables/>"));
    EXPECT_TRUE(m_names.empty());
}

TEST_F(VariableDeclarations, ANameWithoutTypeMustBeAWholeDescriptor)
{
    VornException e = CatchVornFailure([this] { Declare("<Variables><Variable name=\"$a\"/></Variables>"); });
    EXPECT_EQ(e.m_caption, "VornVariable::GetVariablePartsFromDescriptor");
    EXPECT_EQ(e.m_message,
              "Invalid descriptor '$a' -- Must be <type> <name>" + ConditionLine("variableParts.size() == 2"));
}

TEST_F(VariableDeclarations, AnUnknownTypeCreatesNothing)
{
    // An unknown type makes the call return false and logs a message instead of throwing.
    EXPECT_FALSE(Declare("<Variables><Variable name=\"$x\" type=\"integer\"/></Variables>"));
    EXPECT_EQ(Find("$x"), nullptr);
    EXPECT_TRUE(console.Contains("'integer': Unknown variable data type"));
}

TEST_F(VariableDeclarations, ASecondDeclarationOfTheSameVariableFails)
{
    Declare("<Variables><GlobalVariable name=\"int $once\"/></Variables>");
    // The second declaration differs only in case, and names and types match regardless of case,
    // so it counts as the same variable.
    VornException e =
        CatchVornFailure([this] { Declare("<Variables><GlobalVariable name=\"INT $ONCE\"/></Variables>"); });
    EXPECT_EQ(e.m_message,
              "Error: Tried to create variable $ONCE with mustNotYetExist flag set, but it already exists.");
}

TEST_F(VariableDeclarations, AValueNamingAVariableOfTheSameClassMakesAReference)
{
    // $b is declared first so that $a's value text can name it.
    Declare("<Variables><GlobalVariable name=\"int $b\" value=\"4\"/><GlobalVariable name=\"int $a\" "
            "value=\"$b\"/></Variables>");
    EXPECT_TRUE(Find("$a")->IsReference());
    Find("$b")->SetValueFromString("9", INDEX_INVALID);
    EXPECT_EQ(Value("$a"), "9");
}

TEST_F(VariableDeclarations, BreakingTheElementOrAttributeListsStopsTheLoad)
{
    // Each text breaks the allowed element or attribute lists, which are matched case-sensitively.
    const char* cases[] = {
        "<Variables><Variable name=\"int $a\" colour=\"red\"/></Variables>", // attribute not allowed
        "<Variables><Variable Name=\"int $a\"/></Variables>",                // attribute in the wrong case
        "<Variables><Variable value=\"1\"/></Variables>",                    // name missing
        "<Variables><globalvariable name=\"int $a\"/></Variables>",          // element in the wrong case
    };
    for (const char* text : cases) {
        VornException e = CatchVornFailure([&] { Declare(text); });
        EXPECT_EQ(e.m_caption, "XML Data File Error") << text;
        EXPECT_NE(e.m_message.find("XML data error in file \"Test.Rill.xml\""), std::string::npos) << e.m_message;
        EXPECT_EQ(Find("$a"), nullptr) << text;
    }
}

TEST_F(VariableDeclarations, AnElementOfAnotherNameIsReportedAndDeclaresNothing)
{
    // An unknown element is only reported; the call still returns true and $d is declared.
    EXPECT_TRUE(Declare("<Variables><Constant name=\"int $c\"/><Variable name=\"int $d\"/></Variables>"));
    EXPECT_EQ(Find("$c"), nullptr);
    EXPECT_EQ(m_names, (std::vector<std::string>{"$d"}));
    EXPECT_TRUE(console.Contains("Encountered illegal XML element <Constant> inside element <Variables>"));
}
