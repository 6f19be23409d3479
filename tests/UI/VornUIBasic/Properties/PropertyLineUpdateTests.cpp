// Where a line's value comes from, in order: its bound data source (through its lookup table), its
// expression text, its expression assignment, its fixed value; and the messages of a missing binding or
// table.
#include "PropertyLineTestSupport.h"

#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

// Loads a set of tables from a text, as a lookup-table file of its own.
void LoadTables(const std::string& xml)
{
    // Wraps the tables in a lookuptables root and registers them as if read from a file. Lines
    // made afterwards find them by name, and loading the same name again registers a new table.
    LoadLookupTableSet(ParseXML("<lookuptables>" + xml + "</lookuptables>"), VornPath(PATH_KIND_AS_IS, "test.xml"));
}

// Keeps only the text of console lines captured in pure red (255,0,0). The binding and
// lookup-table errors checked below are written that way, and any other output is ignored.
std::string RedLines(const ConsoleCapture& console)
{
    std::string text;
    for (const CapturedConsoleLine& line : console.lines) {
        if (line.hasColor && line.color.r == 255 && line.color.g == 0 && line.color.b == 0) {
            text += line.text;
        }
    }
    return text;
}

// Uses a fresh target on each call, so the description reflects only this update. UpdateAndSet's
// return value goes to the out parameter, and "(none)" comes back if nothing was stored under the
// line's name.
StoredText Update(const PropertyLineBase& line, const VornExpression& context, bool& result)
{
    NamedProperties target;
    result = line.UpdateAndSet(target, context);
    return DescribeProperty(target, line.GetPropertyName());
}

} // namespace

TEST(PropertyLineUpdate, AnExpressionValuedLineResolvesTheContextsVariablesEachTime)
{
    // The bracket makes the line expression-valued, so the text is resolved against the context on
    // every update instead of once at load.
    std::unique_ptr<PropertyLineBase> line = MakeLine("<Name value='Score [score]'/>");
    bool result = false;
    EXPECT_EQ(Update(*line, MakeContext({{"score", "12"}}), result), (StoredText{"string", "Score 12"}));
    EXPECT_TRUE(result);
    // The context variable is named "Score" yet still fills [score], so variable lookup here
    // ignores case.
    EXPECT_EQ(Update(*line, MakeContext({{"Score", "13"}}), result), (StoredText{"string", "Score 13"}));
    // With no variables the bracketed part stays as written rather than becoming empty.
    EXPECT_EQ(Update(*line, EMPTY_EXPRESSION, result), (StoredText{"string", "Score [score]"}));

    std::unique_ptr<PropertyLineBase> count = MakeLine("<BorderThickness value='[width]px'/>");
    // Before any update the int value is 0, because bracketed text is not converted at load. After
    // [width] resolves to "7px", the int conversion keeps the leading digits, giving 7.
    EXPECT_EQ((AsLine<int, int>)(count)->GetValue(), 0);
    EXPECT_EQ(Update(*count, MakeContext({{"width", "7"}}), result), (StoredText{"int", "7"}));
}

TEST(PropertyLineUpdate, AnExpressionValuedKeywordLineReadsTheResolvedKeyword)
{
    std::unique_ptr<PropertyLineBase> line = MakeLine("<DockingStyle value='[dock]'/>");
    EXPECT_EQ((AsLine<int, UIDockingStyle>)(line)->GetValue(), DOCKING_STYLE_INVALID);
    bool result = false;
    // The resolved keyword goes through the keyword conversion. "Fill" matches, while "Sideways"
    // gives DOCKING_STYLE_INVALID, which prints as "INVALID!".
    EXPECT_EQ(Update(*line, MakeContext({{"dock", "Fill"}}), result), (StoredText{"DockingStyle", "Fill"}));
    EXPECT_EQ(Update(*line, MakeContext({{"dock", "Sideways"}}), result), (StoredText{"DockingStyle", "INVALID!"}));
}

TEST(PropertyLineUpdate, PassAsExpressionStoresTheAssignmentUnderExpression)
{
    // With exactly one "=", the right side "Score [score]" is resolved to "Score 12". It is then
    // matched against the left format "Score [n]", so n becomes "12". The expression is stored
    // under "Expression" and nothing else is stored.
    std::unique_ptr<PropertyLineBase> line = MakeLine("<PassAsExpression value='Score [n]=Score [score]'/>");
    NamedProperties target;
    EXPECT_TRUE(line->UpdateAndSet(target, MakeContext({{"score", "12"}})));
    EXPECT_EQ(target.GetCount(), 1u);
    VornExpression passed;
    ASSERT_EQ(target.Get("Expression", passed), PROPERTY_FETCH_OK);
    std::string n;
    EXPECT_TRUE(passed.GetVariableValue("n", n));
    EXPECT_EQ(n, "12");

    // Any other number of "=" stores the fixed value under the line's own name.
    std::unique_ptr<PropertyLineBase> twice = MakeLine("<PassAsExpression value='a=b=c'/>");
    NamedProperties own;
    EXPECT_TRUE(twice->UpdateAndSet(own, EMPTY_EXPRESSION));
    EXPECT_EQ(DescribeProperty(own, "Expression").typeName, "(none)");
    EXPECT_EQ(DescribeProperty(own, "PassAsExpression").typeName, "Expression");
}

TEST(PropertyLineUpdate, AMissingBindingIsReportedAndTheLineStaysUnbound)
{
    ConsoleCapture console;
    std::unique_ptr<PropertyLineBase> line = MakeLine("<OnEvent name='Hit' binding='NoSuchSource' LookupTable='T'/>");
    // The property name joins the element name and its name attribute with "^". An unknown binding
    // and an unknown table each give a red two-line message, binding first.
    EXPECT_EQ(RedLines(console),
              "ERROR with property line \"OnEvent^Hit\" (binding=\"NoSuchSource\", lookupTable=\"T\"):\n"
              "  No such binding \"NoSuchSource\" has been registered!\n"
              "Error with property line \"OnEvent^Hit\" (binding=\"NoSuchSource\", lookupTable=\"T\"):\n"
              "  No such lookup table \"T\" has been registered!\n");
    EXPECT_EQ(line->GetBoundSource(), nullptr);
    // An unbound line with a fixed value stores that value and reports success.
    std::unique_ptr<PropertyLineBase> thickness = MakeLine("<BorderThickness binding='NoSuchSource' value='4'/>");
    bool result = false;
    EXPECT_EQ(Update(*thickness, EMPTY_EXPRESSION, result), (StoredText{"int", "4"}));
    EXPECT_TRUE(result);
}

TEST(PropertyLineUpdate, ABoundLineReadsItsDataSourceDirectlyWhereItsTypeAllows)
{
    // The source is registered as "Health" but the line binds "health", so binding names match
    // without regard to case.
    RegisteredDataSource health("Health");
    health.source.GetExpression().ParseFormatString("[player]");
    ConsoleCapture console;
    std::unique_ptr<PropertyLineBase> line = MakeLine("<BorderThickness binding='health' value='4'/>");
    EXPECT_EQ(line->GetBoundSource(), &health.source);
    EXPECT_EQ(RedLines(console), "");

    bool result = false;
    // This first update runs before the source's integer is set. It stores the fixed 4 and returns
    // false, and it also copies the context's player variable into the source's own expression.
    EXPECT_EQ(Update(*line, MakeContext({{"player", "Ann"}}), result), (StoredText{"int", "4"}));
    EXPECT_FALSE(result);
    std::string player;
    EXPECT_TRUE(health.source.GetExpression().GetVariableValue("player", player));
    EXPECT_EQ(player, "Ann");

    health.source.integer = 9;
    // Once the source holds 9, the int line reads it directly and succeeds.
    EXPECT_EQ(Update(*line, EMPTY_EXPRESSION, result), (StoredText{"int", "9"}));
    EXPECT_TRUE(result);
    health.source.text = "bound text";
    health.source.truth = true;
    health.source.real = 0.75f;
    // Each directly readable type takes its own field of the source: string from text, bool from
    // truth, float from real. The fixed value is ignored.
    EXPECT_EQ(Update(*MakeLine("<Name binding='Health' value='x'/>"), EMPTY_EXPRESSION, result),
              (StoredText{"string", "bound text"}));
    EXPECT_EQ(Update(*MakeLine("<Enabled binding='Health' value='false'/>"), EMPTY_EXPRESSION, result),
              (StoredText{"bool", "true"}));
    EXPECT_EQ(Update(*MakeLine("<BaseAlpha binding='Health' value='1'/>"), EMPTY_EXPRESSION, result),
              (StoredText{"float", "0.75"}));
}

TEST(PropertyLineUpdate, ABoundLineWithoutADirectReadStoresItsFixedValueAndFails)
{
    RegisteredDataSource health("Health");
    health.source.integer = 1;
    health.source.text = "1";
    // These value types have no direct read from a source. Each update returns false but still
    // stores exactly one entry, the line's fixed value.
    for (const char* xml :
         {"<BaseColor binding='Health' value='1,2,3'/>", "<DockingStyle binding='Health' value='Top'/>",
          "<Size binding='Health' value='4,5'/>", "<AnimStartTime binding='Health' value='2'/>",
          "<Expression binding='Health' value='[a]=1'/>", "<OnEvent name='x' binding='Health'/>"}) {
        std::unique_ptr<PropertyLineBase> line = MakeLine(xml);
        NamedProperties target;
        EXPECT_FALSE(line->UpdateAndSet(target, EMPTY_EXPRESSION)) << xml;
        EXPECT_EQ(target.GetCount(), 1u) << xml;
    }
    std::unique_ptr<PropertyLineBase> color = MakeLine("<BaseColor binding='Health' value='1,2,3'/>");
    bool result = true;
    EXPECT_EQ(Update(*color, EMPTY_EXPRESSION, result), (StoredText{"Rgba", "1,2,3"}));
}

TEST(PropertyLineUpdate, ABoundLineMapsItsKeyThroughItsLookupTable)
{
    // The conditions are tried in order. For 30, "less 10" fails and "less 50" matches, giving
    // 255,255,0.
    LoadTables("<LookupTable Name='HealthColor' InputType='int' OutputType='Rgba'>"
               "<Condition Operator='less' ComparisonValue='10' OutputValue='255,0,0'/>"
               "<Condition Operator='less' ComparisonValue='50' OutputValue='255,255,0'/></LookupTable>"
               "<LookupTable Name='AlphaByLevel' InputType='float' OutputType='float'>"
               "<Condition Operator='greater' ComparisonValue='0.5' OutputValue='1'/></LookupTable>"
               "<LookupTable Name='DockByName' InputType='string' OutputType='DockingStyle'>"
               "<Condition Operator='equal' ComparisonValue='side' OutputValue='Left'/></LookupTable>");
    RegisteredDataSource health("Health");
    ConsoleCapture console;
    std::unique_ptr<PropertyLineBase> color =
        MakeLine("<BaseColor binding='Health' LookupTable='HealthColor' value='0,0,255'/>");
    std::unique_ptr<PropertyLineBase> alpha =
        MakeLine("<BaseAlpha InputType='float' binding='Health' LookupTable='AlphaByLevel' value='0.25'/>");
    std::unique_ptr<PropertyLineBase> dock =
        MakeLine("<DockingStyle InputType='string' binding='Health' LookupTable='DockByName' value='Fill'/>");
    EXPECT_EQ(RedLines(console), "");
    ASSERT_NE((AsLine<int, Rgba>)(color)->GetLookupTable(), nullptr);

    bool result = true;
    // Before the source's values are set, the colour line falls back to its fixed 0,0,255 and
    // returns false.
    EXPECT_EQ(Update(*color, EMPTY_EXPRESSION, result), (StoredText{"Rgba", "0,0,255"}));
    EXPECT_FALSE(result);
    health.source.integer = 30;
    health.source.real = 0.75f;
    health.source.text = "side";
    EXPECT_EQ(Update(*color, EMPTY_EXPRESSION, result), (StoredText{"Rgba", "255,255,0"}));
    EXPECT_TRUE(result);
    // 0.75 is greater than 0.5, so alpha becomes 1. The text "side" equals the condition, so dock
    // becomes Left.
    EXPECT_EQ(Update(*alpha, EMPTY_EXPRESSION, result), (StoredText{"float", "1"}));
    EXPECT_EQ(Update(*dock, EMPTY_EXPRESSION, result), (StoredText{"DockingStyle", "Left"}));
    health.source.integer = 80;
    health.source.real = 0.5f;
    health.source.text = "top";
    // With 80, 0.5 and "top", no condition matches. Each line stores its fixed value, yet the
    // update still returns true.
    EXPECT_EQ(Update(*color, EMPTY_EXPRESSION, result), (StoredText{"Rgba", "0,0,255"}));
    EXPECT_TRUE(result);
    EXPECT_EQ(Update(*alpha, EMPTY_EXPRESSION, result), (StoredText{"float", "0.25"}));
    EXPECT_EQ(Update(*dock, EMPTY_EXPRESSION, result), (StoredText{"DockingStyle", "Fill"}));
}

TEST(PropertyLineUpdate, ATableOfAnotherKeyOrValueTypeCountsAsMissing)
{
    LoadTables("<LookupTable Name='Levels' InputType='int' OutputType='float'/>"
               "<LookupTable Name='Scale' InputType='int' OutputType='string'/>");
    struct Case
    {
        const char* xml;
        const char* propertyName;
        const char* table;
    };
    // Each table's key or value type differs from what the line needs. For example, Levels gives
    // float, but BorderThickness wants int. Each line logs the same "No such lookup table" message
    // as for an unknown name, with an empty binding in it.
    const Case cases[] = {{"<BaseAlpha InputType='float' LookupTable='Levels' value='1'/>", "BaseAlpha", "Levels"},
                          {"<BorderThickness LookupTable='Levels' value='1'/>", "BorderThickness", "Levels"},
                          {"<AnimStartTime LookupTable='Levels' value='1'/>", "AnimStartTime", "Levels"},
                          {"<TransformMatrix LookupTable='Scale' value=''/>", "TransformMatrix", "Scale"},
                          {"<BaseColorInterval LookupTable='Scale' value='1,2,3'/>", "BaseColorInterval", "Scale"},
                          {"<Expression LookupTable='Scale' value=''/>", "Expression", "Scale"},
                          {"<BaseTexture LookupTable='levels' value='a.png'/>", "BaseTexture", "levels"}};
    for (const Case& c : cases) {
        ConsoleCapture console;
        std::unique_ptr<PropertyLineBase> line = MakeLine(c.xml);
        EXPECT_EQ(RedLines(console), Stringf("Error with property line \"%s\" (binding=\"\", lookupTable=\"%s\"):\n"
                                             "  No such lookup table \"%s\" has been registered!\n",
                                             c.propertyName, c.table, c.table))
            << c.xml;
    }
    ConsoleCapture console;
    // "LEVELS" still finds Levels, so table names match without regard to case. BaseAlpha's
    // default int key fits Levels' int input.
    EXPECT_NE((AsLine<int, float>)(MakeLine("<BaseAlpha LookupTable='LEVELS' value='1'/>"))->GetLookupTable(), nullptr);
    EXPECT_NE((AsLine<int, std::string>)(MakeLine("<BaseTexture LookupTable='Scale' value='a'/>"))->GetLookupTable(),
              nullptr);
    EXPECT_EQ(RedLines(console), "");
}

TEST(PropertyLineUpdate, ALineKeepsTheTableItFoundWhenItWasMade)
{
    LoadTables("<LookupTable Name='Pick' InputType='int' OutputType='int'>"
               "<Condition Operator='equal' ComparisonValue='1' OutputValue='100'/></LookupTable>");
    // The line looks up its table once, when it is made.
    std::unique_ptr<PropertyLineBase> early = MakeLine("<BorderThickness LookupTable='Pick' value='1'/>");
    const LookupTable<int, int>* found = (AsLine<int, int>)(early)->GetLookupTable();
    ASSERT_NE(found, nullptr);
    // Loading "Pick" again registers a new table. Only lines made afterwards see it, while the
    // early line still holds the pointer it found.
    LoadTables("<LookupTable Name='Pick' InputType='int' OutputType='int'/>");
    std::unique_ptr<PropertyLineBase> late = MakeLine("<BorderThickness LookupTable='Pick' value='1'/>");
    EXPECT_EQ((AsLine<int, int>)(early)->GetLookupTable(), found);
    EXPECT_NE((AsLine<int, int>)(late)->GetLookupTable(), found);
    ASSERT_NE((AsLine<int, int>)(late)->GetLookupTable(), nullptr);
}

TEST(PropertyLineClone, CopiesTheValueAndTableButNotTheConditionControllerOrValueText)
{
    LoadTables("<LookupTable Name='Names' InputType='int' OutputType='string'/>");
    RegisteredDataSource health("Health");
    std::unique_ptr<PropertyLineBase> line = MakeLine("<Name if='[a] == 1' controller='c' binding='Health' "
                                                      "LookupTable='Names' secondsPerUpdate='2' value='fixed'/>");
    // The clone keeps the parsed value, the table pointer, the bound source, the period and the
    // fact that a controller was given. The controller name, value text and condition text come
    // back empty.
    std::unique_ptr<PropertyLineBase> clone = line->Clone();
    const auto* original = (AsLine<int, std::string>)(line);
    const auto* copy = (AsLine<int, std::string>)(clone);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetValue(), "fixed");
    EXPECT_EQ(copy->GetLookupTable(), original->GetLookupTable());
    EXPECT_NE(copy->GetLookupTable(), nullptr);
    EXPECT_EQ(copy->GetBoundSource(), &health.source);
    EXPECT_EQ(copy->GetSecondsPerUpdate(), 2.0);
    EXPECT_TRUE(copy->HasController());
    EXPECT_EQ(copy->GetController(), "");
    EXPECT_EQ(copy->GetValueText(), "");
    EXPECT_EQ(copy->GetConditionText(), "");

    // An expression-valued clone has no text left to resolve.
    std::unique_ptr<PropertyLineBase> expressionClone = MakeLine("<Name value='Score [score]'/>")->Clone();
    EXPECT_TRUE(expressionClone->IsExpressionValued());
    bool result = false;
    // The clone is still expression-valued, but with no value text to resolve it stores an empty
    // string whatever the context holds.
    EXPECT_EQ(Update(*expressionClone, MakeContext({{"score", "1"}}), result), (StoredText{"string", ""}));
}
