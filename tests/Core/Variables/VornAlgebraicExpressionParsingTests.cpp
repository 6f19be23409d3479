#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Variables/VornAlgebraicExpression.h"

#include "VariableSystemFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

namespace {

const char* OperatorSymbol(int code)
{
    switch (code) {
    case OPERATOR_OR:
        return "or";
    case OPERATOR_AND:
        return "and";
    case OPERATOR_EQUAL:
        return "==";
    case OPERATOR_NOT_EQUAL:
        return "!=";
    case OPERATOR_GREATER:
        return ">";
    case OPERATOR_LESS:
        return "<";
    case OPERATOR_GREATER_OR_EQUAL:
        return ">=";
    case OPERATOR_LESS_OR_EQUAL:
        return "<=";
    case OPERATOR_ADD:
        return "+";
    case OPERATOR_SUBTRACT:
        return "-";
    case OPERATOR_MULTIPLY:
        return "*";
    case OPERATOR_DIVIDE:
        return "/";
    case OPERATOR_ARRAY:
        return "[]";
    default:
        return "?";
    }
}

// A tree as text: a leaf is its kind (s, i, f, b, v) and its text, a node "(op left right)", a function
// call "(fnN left right)" with its argument count.
std::string Describe(const VornAlgebraicExpression& node)
{
    if (node.GetOperator() == OPERATOR_NONE) {
        if (node.IsVariable()) {
            return "v:" + std::string(node.GetText());
        }
        static const char* kinds[] = {"s:", "f:", "i:", "b:"};
        int type = node.GetDataType();
        return (type >= 0 && type <= 3 ? kinds[type] : "?:") + std::string(node.GetText());
    }
    std::string op = node.GetOperator() == OPERATOR_FUNCTION ? "fn" + std::to_string(node.GetArgumentCount())
                                                             : OperatorSymbol(node.GetOperator());
    return "(" + op + " " + Describe(*node.GetLeftOperand()) + " " + Describe(*node.GetRightOperand()) + ")";
}

std::string ParseToTree(const std::string& text)
{
    return Describe(*VornAlgebraicExpression::CreateFromString(text));
}

struct ParseCase
{
    const char* text;
    const char* tree;
};

class AlgebraicExpressionParsing : public VariableSystemTest
{
};

} // namespace

TEST_F(AlgebraicExpressionParsing, BuildsTheTreesTheOperatorTableAndSplitRulesGive)
{
    const ParseCase cases[] = {
        // Empty and blank texts are the empty string.
        {"", "s:"},
        {"   ", "s:"},
        // One pair of parentheses goes per node, and the inside is not trimmed again.
        {"( 5 )", "s: 5 "},
        {"(5)", "i:5"},
        {"((a))", "s:(a)"},
        {"(a)+(b)", "(+ s:a s:b)"},
        {"(a))", "s:(a))"},
        {"(a)(", "s:(a)("},
        {"a+b)", "(+ s:a s:b))"},
        // Leftmost split: operators group to the right, precedence is table order.
        {"8-4-2", "(- i:8 (- i:4 i:2))"},
        {"2+3*4", "(+ i:2 (* i:3 i:4))"},
        {"2*3+4", "(+ (* i:2 i:3) i:4)"},
        {"10*2/5", "(* i:10 (/ i:2 i:5))"},
        {"a-b+c", "(+ (- s:a s:b) s:c)"},
        {"a or b and c", "(or s:a (and s:b s:c))"},
        {"a == b or c", "(or (== s:a s:b) s:c)"},
        {"A OR B", "(or s:A s:B)"},
        {"a ne b", "(!= s:a s:b)"},
        {"a<>b", "(!= s:a s:b)"},
        {"a gte b", "(>= s:a s:b)"},
        {"1 lt 2", "(< i:1 i:2)"},
        // Signs are operations with an empty side; a sign after another operator is none.
        {"-5", "(- s: i:5)"},
        {"-", "(- s: s:)"},
        {"3*-2", "(- (* i:3 s:) i:2)"},
        // Negation is an equality with the empty value; the word form needs a blank on each side.
        {"!$x", "(== v:$x s:)"},
        {"a not $x", "(== v:$x s:)"},
        {"not $x", "s:not $x"},
        {"$a and not $b", "(and v:$a s:not $b)"},
        // Square brackets: everything inside them, without the brackets, is the index.
        {"$arr[$i+1]", "([] v:$arr (+ v:$i i:1))"},
        {"$arr[a[1]]", "([] v:$arr s:a1)"},
        {"$arr[1][2]", "([] v:$arr i:12)"},
        // Function calls need a registered name for that many arguments.
        {"RandomInt(1, 6) + 1", "(+ (fn2 i:1 i:6) i:1)"},
        {"RandomInt (1, 6)", "s:RandomInt (1, 6)"},
        {"RandomInt(1, 2, 3)", "s:RandomInt(1, 2, 3)"},
        {"NoSuchFunction(1)", "s:NoSuchFunction(1)"},
        {"ToString()", "s:ToString()"},
        {"ToString( )", "(fn1 s: s:)"},
        {"tostring($list)", "(fn1 v:$list s:)"},
        // Quoted text is never searched.
        {"a == \"x or y\"", "(== s:a s:\"x or y\")"},
        // Leaves.
        {"TRUE", "b:TRUE"},
        {"True1", "s:True1"},
        {"1.5", "f:1.5"},
        {"+5", "(+ s: i:5)"}, // the operator search finds the sign before the number scan sees it
        {"5.", "f:5."},
        {".5", "f:.5"},
        {"1.2.3", "s:1.2.3"},
        {"1e5", "s:1e5"},
        {".", "s:."},
        {"$", "s:$"},
        {"$x", "v:$x"},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(ParseToTree(c.text), c.tree) << "text: " << c.text;
    }
}

// Operators inside a parenthesised group belong to the group's own level; a group's operands, a call's
// arguments and a negated text are split by the same rules as a whole text.
TEST_F(AlgebraicExpressionParsing, SplitsGroupsAndCallArgumentsByTheRulesOfAWholeText)
{
    const ParseCase cases[] = {
        {"(a+b)*(c-d)", "(* (+ s:a s:b) (- s:c s:d))"},
        {"(a or b) and c", "(and (or s:a s:b) s:c)"},
        {"(a) or (b)", "(or s:a s:b)"},
        {"x*(a+(b or c))", "(* s:x (+ s:a (or s:b s:c)))"},
        {"((a+b))*c", "(* s:(a+b) s:c)"},
        {"( a+b ) - 1", "(- (+ s:a s:b) i:1)"},
        {"(a) or", "s:(a) or"},
        {"a or or b", "(or s:a s:or b)"},
        {"a>=b>c", "(>= s:a (> s:b s:c))"},
        {"(a>)=b", "s:(a>)=b"},
        {"!(a == 1)", "(== (== s:a i:1) s:)"},
        {"RandomInt((1), (2+3)*2)", "(fn2 i:1 (* (+ i:2 i:3) i:2))"},
        {"RandomInt(1, 6) * (RandomInt(2, 3) + 1)", "(* (fn2 i:1 i:6) (+ (fn2 i:2 i:3) i:1))"},
        {"RandomInt(ToString(1), 2)", "(fn2 (fn1 i:1 s:) i:2)"},
        // Arguments are cut at every comma, also at one inside their own parentheses.
        {"RandomInt(Size(1, 2))", "(fn2 s:Size(1 s:2))"},
        {"ToString((1, 2))", "s:ToString((1, 2))"},
        {"RandomInt(ToString(1, 2)", "s:RandomInt(ToString(1, 2)"},
        // Blanks at the ends of a part are no part of it, nor is a word operator that begins or ends in them.
        {" or x", "s:or x"},
        {"x or ", "s:x or"},
        {"a  and  or  b", "(or s:a  and s:b)"},
        {"a <> b", "(!= s:a s:b)"},
        {"( a or b ) and ( c )", "(and (or s:a s:b) s: c )"},
        {"( and b)", "s: and b"},
        {"RandomInt( 1 , 6 )", "(fn2 i:1 i:6)"},
        {"RandomInt( a or b ,6 )", "(fn2 (or s:a s:b) i:6)"},
        {"\t$x\t*\t2\t", "(* v:$x i:2)"},
        // Operators that begin alike: the shorter one splits only where the longer one does not fit.
        {"a >== b", "(== (> s:a s:) s:b)"},
        {"a !== b", "(== (== s: s:) s:b)"},
        {"a<>=b", "(!= s:a s:=b)"},
        {"1 <  = 2", "(< i:1 s:= 2)"},
        {"a  ! = b", "(== s:= b s:)"},
        {"( a )>(b )", "(> s: a  s:b )"},
        {"RandomInt( 1,( 2 ) )", "(fn2 i:1 s: 2 )"},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(ParseToTree(c.text), c.tree) << "text: " << c.text;
    }

    VornException e = CatchVornFailure([] { VornAlgebraicExpression::CreateFromString("RandomInt((1, 2))"); });
    EXPECT_EQ(e.m_message,
              "The algebraic expression \"(1\" contained mismatched parentheses." + ConditionLine("parenLevel == 0"));
}

// The nodes' texts belong to the tree: the caller's string may change or go once the text is parsed, on
// the swept path and level by level (an index's gathered contents too).
TEST_F(AlgebraicExpressionParsing, TheTreeKeepsItsTextsWhenTheCallersStringChanges)
{
    for (const ParseCase& parseCase : {ParseCase{"($x + 1) * RandomInt(1, 6)", "(* (+ v:$x i:1) (fn2 i:1 i:6))"},
                                       ParseCase{"$arr[1][2] == \"a b\"", "(== ([] v:$arr i:12) s:\"a b\")"}}) {
        auto text = std::make_unique<std::string>(parseCase.text);
        std::unique_ptr<VornAlgebraicExpression> tree = VornAlgebraicExpression::CreateFromString(*text);
        text->assign(text->size(), '#');
        text.reset();
        EXPECT_EQ(Describe(*tree), parseCase.tree) << parseCase.text;
    }
}

// A tree's nodes and texts live in a storage of its own, reused by later parses once the tree is deleted:
// trees alive side by side keep theirs while others come and go, large ones (nodes and text beyond what a
// storage holds at once, an index's gathered contents) included, and a tree may be deleted on another thread
// than the one that parsed it.
TEST_F(AlgebraicExpressionParsing, TreesKeepTheirNodesWhileOthersAreParsedAndDeleted)
{
    std::string longSum = "$x";
    for (int i = 1; i <= 40; ++i) {
        longSum += " + " + std::to_string(i);
    }
    // Split at the leftmost "+", the sum leans right.
    std::string expected = "i:40";
    for (int i = 39; i >= 1; --i) {
        expected = "(+ i:" + std::to_string(i) + " " + expected + ")";
    }
    expected = "(+ v:$x " + expected + ")";

    auto small = VornAlgebraicExpression::CreateFromString("$x * 2");
    auto large = VornAlgebraicExpression::CreateFromString(longSum);
    auto indexed = VornAlgebraicExpression::CreateFromString("$arr[1][2] == \"a b\"");
    small.reset();
    for (int round = 0; round < 20; ++round) {
        auto passing = VornAlgebraicExpression::CreateFromString(round % 2 == 0 ? "1 + 2 * 3" : longSum);
        EXPECT_EQ(Describe(*passing), round % 2 == 0 ? "(+ i:1 (* i:2 i:3))" : expected);
    }
    EXPECT_EQ(Describe(*large), expected);
    EXPECT_EQ(large->GetText(), longSum);
    EXPECT_EQ(Describe(*indexed), "(== ([] v:$arr i:12) s:\"a b\")");

    std::unique_ptr<VornAlgebraicExpression> fromThread;
    std::thread([&] { fromThread = VornAlgebraicExpression::CreateFromString(longSum); }).join();
    std::thread([&] { large.reset(); }).join();
    EXPECT_EQ(Describe(*fromThread), expected);
    fromThread.reset();
    EXPECT_EQ(Describe(*VornAlgebraicExpression::CreateFromString("$y - 1")), "(- v:$y i:1)");
}

TEST_F(AlgebraicExpressionParsing, FunctionNodesCarryTheirNameHashAndResultType)
{
    auto call = VornAlgebraicExpression::CreateFromString("RandomFloat(0, 1)");
    EXPECT_EQ(call->GetOperator(), OPERATOR_FUNCTION);
    EXPECT_EQ(call->GetFunctionNameHash(), HashedCaseInsensitiveString::CalculateHash("randomfloat"));
    EXPECT_EQ(call->GetDataType(), DATA_TYPE_FLOAT);
    EXPECT_EQ(call->GetText(), "RandomFloat(0, 1)");
}

TEST_F(AlgebraicExpressionParsing, FailsOnAnOpeningParenthesisStillOpenAtTheEnd)
{
    struct FailureCase
    {
        const char* text;
        const char* reported;
    };
    const FailureCase cases[] = {{"(a+b", "(a+b"}, {"((a)", "((a)"}, {" x + (a  ", "(a"}};
    for (const FailureCase& c : cases) {
        VornException e = CatchVornFailure([&] { VornAlgebraicExpression::CreateFromString(c.text); });
        EXPECT_EQ(e.m_caption, "Algebraic expression error");
        EXPECT_EQ(e.m_message,
                  Stringf("The algebraic expression \"%s\" contained mismatched parentheses.", c.reported) +
                      ConditionLine("parenLevel == 0"));
    }
}

// A long enough text recursed until the stack ran out; nesting is now limited with a message.
// A long text grows the sweep's arrays beyond what is kept for the next text; both parse alike.
TEST_F(AlgebraicExpressionParsing, ParsesLongAndShortTextsInTurn)
{
    std::string longText(6000, ' ');
    longText += "(2 + 3) * 4";
    // 20 - (1 - (1 - ... - 1)), an even count of ones.
    for (int i = 0; i < 500; ++i) {
        longText += " - (1)";
    }
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(VornAlgebraicExpression::CreateFromString(longText)->EvaluateAsInt(), 20) << "round " << round;
        EXPECT_EQ(ParseToTree("(2 + 3) * 4"), "(* (+ i:2 i:3) i:4)") << "round " << round;
    }
}

TEST_F(AlgebraicExpressionParsing, RefusesTextsNestedDeeperThanTheLimit)
{
    std::string sum = "1";
    for (int i = 1; i < VornAlgebraicExpression::MAX_EXPRESSION_DEPTH; ++i) {
        sum += "+1";
    }
    // The last of the additions' right operands stands exactly at the limit.
    EXPECT_EQ(VornAlgebraicExpression::CreateFromString(sum)->EvaluateAsInt(),
              VornAlgebraicExpression::MAX_EXPRESSION_DEPTH);

    VornException e = CatchVornFailure([&] { VornAlgebraicExpression::CreateFromString(sum + "+1"); });
    EXPECT_EQ(e.m_caption, "Algebraic expression error");
    EXPECT_EQ(e.m_message, "An algebraic expression is nested more than 1000 operations deep at \"1\".");
}
