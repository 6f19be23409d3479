/*
 * Checks VornExpression: a text whose format part, before "=", holds literals and bracketed
 * variable names, and whose data part, after "=", is matched against the format to give each
 * variable its value. Names match whatever their case and are shown lower-cased in the resolved
 * text. Names set without a place in the format go to an extra list, which follows "^" and which
 * the resolved text leaves out. Most expressions are built with EMPTY_EXPRESSION as context; one
 * test passes a context that resolves bracketed names in a value.
 */
#include "Core/Properties/NamedProperties.h"
#include "Core/Variables/VornExpression.h"

#include "VariableSystemFixture.h"

#include <gtest/gtest.h>

namespace {

std::string ValueOf(const VornExpression& expression, const std::string& name)
{
    std::string value = "<none>";
    expression.GetVariableValue(name, value);
    return value;
}

} // namespace

TEST(VornExpression, TakesItsValuesFromTheDataAfterTheEqualsSign)
{
    // Matching "Slot 3 of 10" against the literals "Slot " and " of " gives index 3 and count 10.
    VornExpression slot("Slot [index] of [count]=Slot 3 of 10", EMPTY_EXPRESSION);
    EXPECT_EQ(ValueOf(slot, "index"), "3");
    EXPECT_EQ(ValueOf(slot, "COUNT"), "10");
    EXPECT_EQ(slot.GetResolvedString(), "Slot 3 of 10");
    EXPECT_EQ(slot.GetText(), "Slot [index] of [count]=Slot 3 of 10");
    // HasVariable looks only at bracketed names in the format; "Slot" there is literal text.
    EXPECT_TRUE(slot.HasVariable("Index"));
    EXPECT_FALSE(slot.HasVariable("slot"));

    std::vector<std::string> assignments;
    EXPECT_TRUE(slot.GetVariableAssignmentStrings(assignments));
    // Assignments come in format order, each as name=value with the name lower-cased.
    EXPECT_EQ(assignments, (std::vector<std::string>{"index=3", "count=10"}));
}

TEST(VornExpression, MatchesUserStringsIgnoringCaseAndKeepsTheirCase)
{
    struct MatchCase
    {
        const char* format;
        const char* user;
        bool matched;
        const char* name;
        const char* value;
    };
    // The first literal is searched for whatever its case, and any text before it is skipped; each
    // variable takes the text up to the next literal, and the last one takes the rest. Data
    // without "^" still matches "[a]^[b]", with b left without a value. When a literal is not
    // found the match fails, though a variable may already hold text.
    const MatchCase cases[] = {
        {"Name: [who]", "NAME: Bob", true, "who", "Bob"},
        {"Name: [who]", "Bob", false, "who", "<none>"},
        {"Name: [who]", "Hello, name: Ann", true, "who", "Ann"}, // text before a literal is skipped
        {"[a] [b]", "x", false, "a", "x"},                       // the blank is not found: a takes the rest
        {"[a] [b]", "x", false, "b", "<none>"},
        {"[a]^[b]", "1^2", true, "b", "2"},
        {"[a]^[b]", "1", true, "a", "1"},
        {"[a]^[b]", "1", true, "b", "<none>"},
        {"[w]px", "12PX and more", true, "w", "12"}, // text after a last literal is ignored
        {"Hello", "anything", false, "x", "<none>"},
        {"", "anything", true, "x", "<none>"},
    };
    for (const MatchCase& c : cases) {
        VornExpression expression(c.format, EMPTY_EXPRESSION);
        EXPECT_EQ(expression.SetVariableValuesFromUserString(EMPTY_EXPRESSION, c.user), c.matched)
            << c.format << " / " << c.user;
        EXPECT_EQ(ValueOf(expression, c.name), c.value) << c.format << " / " << c.user;
    }
}

TEST(VornExpression, TwoVariablesInARowCannotBeMatched)
{
    // The constructor throws because data is given; the same format without data is accepted, as
    // the next test shows.
    VornException e = CatchVornFailure([] { VornExpression expression("[a][b]=x", EMPTY_EXPRESSION); });
    EXPECT_EQ(e.m_caption, "Expression format illegal");
    EXPECT_EQ(e.m_message, "Expression had illegal format string \"[a][b]\";\n format strings with two or more "
                           "variables in a row\n (without literals in-between) cannot be used in conjuction with\n the "
                           "SetVariableValuesFromUserString() method.\n (userString was \"x\")" +
                               ConditionLine("nextComponent.m_type == EXPRESSION_COMPONENT_LITERAL"));
}

// Whether a text can be made into an expression without that failure: only data for a format with two
// variables in a row (in the format list or after a "^") fails; such a format without data is fine.
TEST(VornExpression, TellsBeforehandWhetherATextsDataCanBeMatched)
{
    const std::pair<const char*, bool> cases[] = {
        {"[a][b]=x", false},  {"[a][b]", true},      {"[a][b]=", true},        {"[a]-[b]=x-y", true},
        {"^[a][b]=x", false}, {"[a]^[b]=x^y", true}, {"{s=2}[a][b]=x", false}, {"{s=2}[a]=x", true},
        {"", true},           {"=x", true},
    };
    for (const auto& [text, usable] : cases) {
        // Each usable text is also built, so CanBeMadeFromText is checked against what the
        // constructor really does.
        EXPECT_EQ(VornExpression::CanBeMadeFromText(text), usable) << text;
        if (usable) {
            EXPECT_NO_THROW(VornExpression(text, EMPTY_EXPRESSION)) << text;
        }
    }
    VornExpression format;
    format.ParseFormatString("[a][b]");
    // CanMatchUserStrings judges the parsed format alone: variables side by side fail, a literal
    // between them passes.
    EXPECT_FALSE(format.CanMatchUserStrings());
    format.ParseFormatString("[a] of [b]");
    EXPECT_TRUE(format.CanMatchUserStrings());
}

TEST(VornExpression, ResolvesVariablesWithoutAValueToTheirBracketedName)
{
    VornExpression expression("Total: [Count] items", EMPTY_EXPRESSION);
    EXPECT_EQ(expression.GetResolvedString(), "Total: [count] items");
    // An empty value is refused and leaves the placeholder; setting a value that is already held
    // also gives false, so the result tells whether anything changed.
    EXPECT_FALSE(expression.SetVariableValue("count", "", true, EMPTY_EXPRESSION));
    EXPECT_EQ(expression.GetResolvedString(), "Total: [count] items");
    EXPECT_TRUE(expression.SetVariableValue("COUNT", "5", true, EMPTY_EXPRESSION));
    EXPECT_FALSE(expression.SetVariableValue("count", "5", true, EMPTY_EXPRESSION));
    EXPECT_EQ(expression.GetResolvedString(), "Total: 5 items");

    VornExpression plain("No placeholders", EMPTY_EXPRESSION);
    EXPECT_EQ(plain.GetResolvedString(), "No placeholders");

    VornExpression unclosed("Count [abc", EMPTY_EXPRESSION); // the rest of the format is the name
    EXPECT_TRUE(unclosed.HasVariable("abc"));
    EXPECT_EQ(unclosed.GetResolvedString(), "Count [abc]");
}

TEST(VornExpression, SetVariableValueResolvesBracketedNamesThroughTheContext)
{
    VornExpression context("[n]=5", EMPTY_EXPRESSION);
    VornExpression expression("Total [t]", EMPTY_EXPRESSION);
    // In this call the value text is resolved against the context, so "[n] items" becomes "5
    // items".
    EXPECT_TRUE(expression.SetVariableValue("t", "[n] items", false, context));
    EXPECT_EQ(expression.GetResolvedString(), "Total 5 items");
    expression.SetVariableValue("t", "[n]=zzz", false, context); // the resolution keeps only the format part
    EXPECT_EQ(ValueOf(expression, "t"), "5");
    // A name the expression lacks is added to the extra list, which the resolved text leaves out.
    EXPECT_TRUE(expression.SetVariableValue("extra", "x", false, EMPTY_EXPRESSION));
    EXPECT_FALSE(expression.HasVariable("extra"));
    EXPECT_EQ(ValueOf(expression, "extra"), "x");
    // GetText puts the extra list after "^" on both sides of "=".
    EXPECT_EQ(expression.GetText(), "Total [t]^[extra]=Total 5^[x]");
}

TEST(VornExpression, MergeFromCopiesWholeIntoAnEmptyExpressionAndOnlyValuesOtherwise)
{
    VornExpression source("Slot [index] of [count]=Slot 3 of 10", EMPTY_EXPRESSION);
    VornExpression empty;
    // An empty target takes the source's whole text.
    EXPECT_TRUE(empty.MergeFrom(source));
    EXPECT_EQ(empty.GetText(), source.GetText());

    VornExpression target("[index] left", EMPTY_EXPRESSION);
    // A target with a format keeps its own format: index takes 3, and count, which is absent from
    // that format, goes to the extra list, holding a value while HasVariable stays false.
    EXPECT_TRUE(target.MergeFrom(source));
    EXPECT_EQ(target.GetResolvedString(), "3 left");
    EXPECT_EQ(ValueOf(target, "count"), "10");
    EXPECT_FALSE(target.HasVariable("count"));
    // MergeFrom gives false when it changes nothing.
    EXPECT_FALSE(target.MergeFrom(source)); // nothing changes the second time
}

TEST(VornExpression, CopyVariableValuesFromTakesOnlyValuedNames)
{
    VornExpression source("[a]-[b]=1-", EMPTY_EXPRESSION); // b matches the empty rest
    VornExpression target("[a] [b] [c]", EMPTY_EXPRESSION);
    // a takes "1", and b takes the empty rest, which still counts as a value, hence the two
    // blanks; c has no value in the source and stays bracketed.
    target.CopyVariableValuesFrom(source);
    EXPECT_EQ(target.GetResolvedString(), "1  [c]");
}

TEST(VornExpression, ABracedPartMayHoldAnEqualsSign)
{
    // The "=" inside the braces does not split the text; with no variables, GetText shows the
    // format on both sides, and "Big" does not appear.
    VornExpression title("Title {size=2}=Big", EMPTY_EXPRESSION);
    EXPECT_EQ(title.GetResolvedString(), "Title {size=2}");
    EXPECT_EQ(title.GetText(), "Title {size=2}=Title {size=2}");

    VornExpression before("[v]={x=1}", EMPTY_EXPRESSION);
    // Braces in the data part stay in the value as written.
    EXPECT_EQ(ValueOf(before, "v"), "{x=1}");
}

TEST(VornExpression, StoredInNamedPropertiesGivesItsTypeNameAndText)
{
    NamedProperties properties;
    // The property reports the type name "Expression" and its value as the expression's full text,
    // format and data.
    properties.Set("label", VornExpression("Slot [i]=Slot 2", EMPTY_EXPRESSION));
    std::vector<std::string> typeNames;
    std::vector<std::string> values;
    properties.GetPropertyTypeNames(typeNames);
    properties.GetPropertyValuesAsStrings(values);
    EXPECT_EQ(typeNames, (std::vector<std::string>{"Expression"}));
    EXPECT_EQ(values, (std::vector<std::string>{"Slot [i]=Slot 2"}));
}
