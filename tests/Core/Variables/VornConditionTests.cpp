// Conditions of "if" attributes: read from elements, kept as written and evaluated afresh against a
// context expression each time.
#include "Core/Variables/VornAlgebraicExpressionCondition.h"
#include "Core/Variables/VornConditionalStatement.h"
#include "Core/Variables/VornExpression.h"
#include "Core/Xml/XMLNode.h"

#include "VariableSystemFixture.h"

#include "support/XMLText.h"

#include <gtest/gtest.h>

namespace {

// Fills a fresh statement from one parsed element, so the result holds only that element's
// condition, or none.
VornConditionalStatement ReadStatement(const char* elementText)
{
    VornConditionalStatement statement;
    statement.PopulateFromXML(ParseXML(elementText));
    return statement;
}

// A context in which the format's variables take the values after "=".
VornExpression Context(const std::string& text)
{
    // The context has no context of its own, so its variables get their values only from the data
    // after "=".
    return VornExpression(text, EMPTY_EXPRESSION);
}

// Builds a new condition from the text on every call, so nothing carries over from one case to the
// next.
bool Evaluate(const std::string& condition, const VornExpression& context)
{
    return VornAlgebraicExpressionCondition(condition).Evaluate(context);
}

class VornConditionTest : public VariableSystemTest
{
};

} // namespace

// No attribute, an empty attribute and an empty child "if" element all leave the condition pointer
// null and the text empty.
TEST(VornConditionalStatement, IsUnconditionalWithoutOrWithAnEmptyIf)
{
    for (const char* element : {"<Line/>", "<Line if=\"\"/>", "<Line><if></if></Line>"}) {
        VornConditionalStatement statement = ReadStatement(element);
        EXPECT_EQ(statement.GetCondition(), nullptr) << element;
        EXPECT_EQ(statement.GetConditionText(), "") << element;
    }
}

TEST(VornConditionalStatement, KeepsTheConditionTextExactlyAsWritten)
{
    EXPECT_EQ(ReadStatement("<Line if=\" [Mode]  ==2 \"/>").GetConditionText(), " [Mode]  ==2 ");
    // The child element is found whatever the case of its name ("IF"), and the entity &gt; reaches
    // the text decoded as ">".
    EXPECT_EQ(ReadStatement("<Line><IF>[a] &gt; 1</IF></Line>").GetConditionText(), "[a] > 1");
}

TEST(VornConditionalStatement, AnEmptyIfKeepsTheConditionReadBefore)
{
    VornConditionalStatement statement;
    statement.PopulateFromXML(ParseXML("<Line if=\"[a]==1\"/>"));
    // An element without a condition leaves the earlier one in place; only a non-empty condition
    // replaces it, as the next read shows.
    statement.PopulateFromXML(ParseXML("<Line/>"));
    EXPECT_EQ(statement.GetConditionText(), "[a]==1");
    statement.PopulateFromXML(ParseXML("<Line if=\"[b]==2\"/>"));
    EXPECT_EQ(statement.GetConditionText(), "[b]==2");
}

TEST(VornConditionalStatement, ACopyHasNoCondition)
{
    VornConditionalStatement original = ReadStatement("<Line if=\"[a]==1\"/>");
    // The copy constructor does not carry the condition over: the copy's pointer is null, while
    // the original keeps its text.
    VornConditionalStatement copy(original);
    EXPECT_EQ(copy.GetCondition(), nullptr);
    EXPECT_EQ(original.GetConditionText(), "[a]==1");
}

TEST_F(VornConditionTest, SubstitutesTheContextValuesBeforeComparing)
{
    struct Case
    {
        const char* condition;
        const char* context;
        bool expected;
    };
    // A context names its variables before "=" and gives their values after it, in the same order:
    // "[a],[b]=4,7" gives a = 4 and b = 7, so 4 + 7 = 11 > 10 holds, while 4 + 6 = 10 does not.
    const Case cases[] = {
        {"[mode] == 2", "[mode]=2", true},
        {"[mode] == 2", "[mode]=3", false},
        {"[MODE] == 2", "[mode]=2", true},       // names ignore case
        {"[a] + [b] > 10", "[a],[b]=4,7", true}, // both substituted
        {"[a] + [b] > 10", "[a],[b]=4,6", false},
        {"[a]^2 > 4", "[a]=3", true}, // "^" ends what is evaluated: the value of a alone
        {"[a]^2 > 4", "[a]=0", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Evaluate(c.condition, Context(c.context)), c.expected) << c.condition << " with " << c.context;
    }
}

TEST_F(VornConditionTest, AnswersForTheValuesCurrentAtEachEvaluation)
{
    // $lives is created only after the statement has been read, so the condition looks the
    // variable up when it is evaluated, not when it is parsed.
    VornConditionalStatement statement = ReadStatement("<Line if=\"$lives &gt; 0 and [mode] == 1\"/>");
    Create("int $lives", "2");
    EXPECT_TRUE(statement.Applies(Context("[mode]=1")));
    // Changing the variable between two calls to Applies changes the answer, so no earlier result
    // is kept.
    Find("$lives")->SetValueFromString("0", INDEX_INVALID);
    EXPECT_FALSE(statement.Applies(Context("[mode]=1")));
    Find("$lives")->SetValueFromString("5", INDEX_INVALID);
    // $lives is above zero again, so the result is false only because [mode] is 4; both operands
    // of "and" take part.
    EXPECT_FALSE(statement.Applies(Context("[mode]=4")));
}

TEST_F(VornConditionTest, AStatementWithoutConditionAlwaysApplies)
{
    // With no condition, Applies gives true even against an empty context.
    EXPECT_TRUE(ReadStatement("<Line/>").Applies(EMPTY_EXPRESSION));
}
