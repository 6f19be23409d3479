// Widget definitions read from their elements: which set each line goes to, expressions, names and the
// definition's own values, and the two failures of a definition.
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"

#include "Core/Xml/XMLTypedAccess.h"

#include "PropertyLineTestSupport.h"

#include "support/ConsoleCapture.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

namespace {

// Builds a definition from an XML string under the given name. That name is separate from any
// WidgetName attribute, so GetName returns this argument: the first test expects "Test" although
// its element says Dialog.
std::unique_ptr<VornUIBasicWidgetDefinition> MakeDefinition(const std::string& xml, const std::string& name = "Test")
{
    return std::make_unique<VornUIBasicWidgetDefinition>(name, ParseXML(xml));
}

// Flattens a set into "Property=value" strings in the set's own order. Tests can then check both
// which lines a set holds and the order the definition added them in. A line with no value text
// shows as "Name=", as OnEvent^ScoreChanged does later.
std::vector<std::string> LineNamesOf(const PropertyLineSet& set)
{
    std::vector<std::string> names;
    for (const std::unique_ptr<PropertyLineBase>& line : set.GetLines()) {
        names.push_back(line->GetPropertyName() + "=" + line->GetValueText());
    }
    return names;
}

using Names = std::vector<std::string>;

} // namespace

// The type text is matched without regard to case: 'window' gives UI_WIDGET_TYPE_WINDOW and
// 'Button' gives UI_WIDGET_TYPE_BUTTON. An unknown type such as 'NoSuchType' is stored as
// UI_WIDGET_TYPE_INVALID and does not fail, unlike a missing one.
TEST(WidgetDefinition, ReadsItsTypeValuesAttributesAndChildren)
{
    std::unique_ptr<VornUIBasicWidgetDefinition> definition = MakeDefinition(
        "<Widget WidgetName='Dialog' widgetType='window' parentName='Root[n]' expression='[n]=1' if='[a] == 1'>"
        "<Widget WidgetName='Ok' widgetType='Button'/><widget include='Base'/></Widget>");
    EXPECT_EQ(definition->GetName(), "Test");
    EXPECT_EQ(definition->GetWidgetType(), UI_WIDGET_TYPE_WINDOW);
    EXPECT_EQ(definition->GetParentName(), "Root[n]");
    EXPECT_EQ(definition->GetExpressionText(), "[n]=1");
    EXPECT_EQ(definition->GetConditionText(), "[a] == 1");
    // Child elements named both 'Widget' and 'widget' become children. The second one has only an
    // include, so it gets an empty name and an invalid type and is still accepted.
    ASSERT_EQ(definition->GetChildren().size(), 2u);
    EXPECT_EQ(definition->GetChildren()[0]->GetName(), "Ok");
    EXPECT_EQ(definition->GetChildren()[0]->GetWidgetType(), UI_WIDGET_TYPE_BUTTON);
    EXPECT_EQ(definition->GetChildren()[1]->GetName(), "");
    EXPECT_EQ(definition->GetChildren()[1]->GetWidgetType(), UI_WIDGET_TYPE_INVALID);
    EXPECT_EQ(definition->GetChildren()[1]->GetInclude(), "Base");
    // Attribute lookup ignores case, so "widgettype" finds widgetType; both values shown are
    // stored as strings.
    EXPECT_EQ(DescribeProperty(definition->GetAttributes(), "widgettype"), (StoredText{"string", "window"}));
    EXPECT_EQ(DescribeProperty(definition->GetAttributes(), "WidgetName"), (StoredText{"string", "Dialog"}));
    // The count is five: WidgetName, widgetType, parentName, expression and if on the root
    // element. The children's attributes are not counted.
    EXPECT_EQ(definition->GetAttributes().GetCount(), 5u);
    EXPECT_EQ(MakeDefinition("<Widget widgetType='NoSuchType'/>")->GetWidgetType(), UI_WIDGET_TYPE_INVALID);
}

TEST(WidgetDefinition, LinesGoToTheSetsOfTheStatesTheyName)
{
    // The forState entries are split at commas as written. In 'Idle, Focused' the entry " Focused"
    // keeps its space and reaches no state set, so that copy of the line lands in the default set.
    // A section whose ForState is 'Focused,Selected' likewise puts its BorderThickness=3 into the
    // default set.
    std::unique_ptr<VornUIBasicWidgetDefinition> definition = MakeDefinition(
        "<Widget widgetType='Button'>"
        "<Name value='direct'/>"
        "<Name value='both' forState='Focused,Selected'/>"
        "<Name value='blank' forState='Idle, Focused'/>"
        "<DefaultProperties><BorderThickness value='1'/></DefaultProperties>"
        "<StateProperties ForState='disabled'><BorderThickness value='2'/><Name value='idle' forState='Idle'/>"
        "</StateProperties>"
        "<StateProperties ForState='Focused,Selected'><BorderThickness value='3'/></StateProperties>"
        "</Widget>");
    // The sections are read before the lines written directly inside the definition.
    EXPECT_EQ(LineNamesOf(definition->GetDefaultProperties()),
              (Names{"BorderThickness=1", "BorderThickness=3", "Name=direct", "Name=blank"}));
    // A line's own forState list 'Focused,Selected' copies the line into each named state's set.
    EXPECT_EQ(LineNamesOf(definition->GetStateProperties(UI_STATE_FOCUSED)), (Names{"Name=both"}));
    EXPECT_EQ(LineNamesOf(definition->GetStateProperties(UI_STATE_SELECTED)), (Names{"Name=both"}));
    // Inside the disabled section, the line's own forState='Idle' wins over the section's state.
    // Section lines come before direct lines, so "idle" precedes "blank".
    EXPECT_EQ(LineNamesOf(definition->GetStateProperties(UI_STATE_IDLE)), (Names{"Name=idle", "Name=blank"}));
    // A section's ForState is matched without regard to case: 'disabled' reaches
    // UI_STATE_DISABLED.
    EXPECT_EQ(LineNamesOf(definition->GetStateProperties(UI_STATE_DISABLED)), (Names{"BorderThickness=2"}));
    // No line or section names Hidden, so its set holds nothing.
    EXPECT_TRUE(definition->GetStateProperties(UI_STATE_HIDDEN).IsEmpty());
    // A line listed for two states is two lines.
    EXPECT_NE(definition->GetStateProperties(UI_STATE_FOCUSED).GetLines()[0].get(),
              definition->GetStateProperties(UI_STATE_SELECTED).GetLines()[0].get());
}

// Child elements named after the definition's values are read as those values and never become
// property lines. These are widgetType, parentName, if, WidgetName, ForState and include; only the
// Name line remains as a line.
TEST(WidgetDefinition, ValuesWrittenAsChildElementsAreNotPropertyLines)
{
    std::unique_ptr<VornUIBasicWidgetDefinition> definition =
        MakeDefinition("<Widget><widgetType>Label</widgetType><parentName>Root</parentName><if>[a] == 2</if>"
                       "<WidgetName>Caption</WidgetName><Name value='n'/>"
                       "<StateProperties><ForState>Idle</ForState><BorderThickness value='1'/></StateProperties>"
                       "</Widget>");
    EXPECT_EQ(definition->GetWidgetType(), UI_WIDGET_TYPE_LABEL);
    EXPECT_EQ(definition->GetParentName(), "Root");
    EXPECT_EQ(definition->GetConditionText(), "[a] == 2");
    EXPECT_EQ(LineNamesOf(definition->GetDefaultProperties()), (Names{"Name=n"}));
    EXPECT_EQ(LineNamesOf(definition->GetStateProperties(UI_STATE_IDLE)), (Names{"BorderThickness=1"}));

    std::unique_ptr<VornUIBasicWidgetDefinition> extending =
        MakeDefinition("<Widget><include>Base</include><Name value='n'/></Widget>");
    EXPECT_EQ(extending->GetInclude(), "Base");
    EXPECT_EQ(LineNamesOf(extending->GetDefaultProperties()), (Names{"Name=n"}));
}

TEST(WidgetDefinition, ChildElementsAreMarkedAsRead)
{
    XMLNode element = ParseXML("<Widget widgetType='Basic'><Name value='n'/><StateProperties ForState='Idle'>"
                               "<Name value='i'/></StateProperties><Expression value='[a]=1'/></Widget>");
    VornUIBasicWidgetDefinition definition("Test", element);
    // Every direct child must be marked used after construction, including the section and the
    // Expression element. The index is streamed into the failure so an unmarked child can be
    // identified.
    for (int index = 0; index < element.GetChildCount(); ++index) {
        EXPECT_TRUE(element.GetChildNode(index).IsUsed()) << index;
    }
    // Lines nested in a section are marked too; child 1 is the StateProperties element.
    EXPECT_TRUE(element.GetChildNode(1).GetChildNode(0).IsUsed());
}

TEST(WidgetDefinition, ADefinitionWithoutTypeOrIncludeFails)
{
    // The name given to the constructor, "Panel", is what the message reports. The message ends
    // with the ConditionLine text for the check that failed.
    VornException failure = CatchVornFailure([] { MakeDefinition("<Widget><Name value='x'/></Widget>", "Panel"); });
    EXPECT_EQ(failure.m_caption, "VornUIBasicWidgetDefinition Error");
    EXPECT_EQ(failure.m_message, "Required attribute Type is empty or missing for WidgetDefinition Panel." +
                                     ConditionLine("!widgetType.empty()"));
    // The failure records the source file's bare name, with no directory.
    EXPECT_STREQ(failure.m_file, "VornUIBasicWidgetDefinition.cpp");
}

TEST(WidgetDefinition, AStateSectionWithoutItsStateFails)
{
    VornException failure = CatchVornFailure([] {
        MakeDefinition("<Widget widgetType='Basic'><StateProperties><Name value='x'/></StateProperties></Widget>",
                       "Panel");
    });
    // The caption names the line parser rather than the definition. Unlike the missing-type
    // message, this one has a newline before the condition text.
    EXPECT_EQ(failure.m_caption, "VornUIBasicWidgetDefinition::ParsePropertyLines");
    EXPECT_EQ(failure.m_message, "Required forState attribute is empty or missing for properties on Widget Panel\n" +
                                     ConditionLine("!stateName.empty()"));
}

TEST(WidgetDefinition, AnUnknownChildTagIsAPropertyLineWithoutAType)
{
    // A child tag that is neither a known value nor a known property still becomes a line. Because
    // its type cannot be determined, the whole definition fails instead of skipping it.
    VornException failure =
        CatchVornFailure([] { MakeDefinition("<Widget widgetType='Basic'><Decoration value='x'/></Widget>"); });
    EXPECT_EQ(failure.m_message,
              "Unable to determine property type for Decoration" + ConditionLine("!propertyType.empty()"));
}

TEST(WidgetDefinition, BuildsItsExpressionFromTheTextTheElementAndTheVariables)
{
    // The expression attribute supplies the main text. Of the two Expression elements, only the
    // last, 'Row [row]=Row 5', is kept as the extra text. The two ExpressionVariable elements
    // named 'size' leave a single entry holding the later value, 3.
    std::unique_ptr<VornUIBasicWidgetDefinition> definition =
        MakeDefinition("<Widget widgetType='Basic' expression='Slot [slot]=Slot [given]'>"
                       "<Expression value='Old [x]=Old 1'/><Expression value='Row [row]=Row 5'/>"
                       "<ExpressionVariable name='color' value='[tint]'/>"
                       "<ExpressionVariable name='size' value='2'/><ExpressionVariable name='size' value='3'/>"
                       "</Widget>");
    EXPECT_EQ(definition->GetExtraExpressionText(), "Row [row]=Row 5");
    EXPECT_EQ(definition->GetExpressionVariables().size(), 2u);
    VornExpression expression;
    // GetExpression fills the given expression from the main text, the extra text and the
    // variables, resolved against the context. [given]=4 makes slot 4; the variable value '[tint]'
    // becomes red. The resolved string is the main text's left side with slot filled in, giving
    // "Slot 4".
    definition->GetExpression(expression, MakeContext({{"given", "4"}, {"tint", "red"}}));
    std::string value;
    EXPECT_TRUE(expression.GetVariableValue("slot", value));
    EXPECT_EQ(value, "4");
    EXPECT_TRUE(expression.GetVariableValue("row", value));
    EXPECT_EQ(value, "5");
    EXPECT_TRUE(expression.GetVariableValue("color", value));
    EXPECT_EQ(value, "red");
    EXPECT_TRUE(expression.GetVariableValue("size", value));
    EXPECT_EQ(value, "3");
    EXPECT_EQ(expression.GetResolvedString(), "Slot 4");
}

TEST(WidgetDefinition, ResolvesItsNameAndParentNameInAContext)
{
    std::unique_ptr<VornUIBasicWidgetDefinition> definition =
        MakeDefinition("<Widget widgetType='Basic' parentName='Panel [n]'/>", "Row [n] of [m]");
    VornExpression context = MakeContext({{"n", "3"}});
    EXPECT_EQ(definition->GetResolvedName(context), "Row 3 of [m]");
    EXPECT_EQ(definition->GetResolvedParentName(context), "Panel 3");
    EXPECT_EQ(definition->GetResolvedName(EMPTY_EXPRESSION), "Row [n] of [m]");
    EXPECT_EQ(MakeDefinition("<Widget widgetType='Basic'/>")->GetResolvedParentName(context), "");
}

TEST(WidgetDefinition, DescribesItselfWithWhatItHas)
{
    // The description starts with the name, or "(UNNAMED WIDGET DEFINITION)" for an empty one. It
    // then adds the include, the expression with its resolved form, and the parent, each only when
    // present. A definition with just a type prints just its name.
    EXPECT_EQ(MakeDefinition("<Widget include='Base'/>", "")->GetDescription(),
              "(UNNAMED WIDGET DEFINITION) include=\"Base\"");
    EXPECT_EQ(MakeDefinition("<Widget widgetType='Basic' parentName='Root' expression='Slot [n]=Slot 2'/>", "Cell")
                  ->GetDescription(),
              "Cell expression=\"Slot [n]\" (resolves as \"Slot 2\") parent=\"Root\"");
    EXPECT_EQ(MakeDefinition("<Widget widgetType='Basic'/>", "Plain")->GetDescription(), "Plain");
}

TEST(WidgetDefinition, CollectsPeriodicLinesStateByStateThenTheDefaultOnes)
{
    // Only lines with secondsPerUpdate are collected, so 'x' is not. A period of 0 still counts,
    // so the Focused line is included. State sets come first, Hidden before Focused here, and the
    // default set's line comes last with stateIndex -1.
    std::unique_ptr<VornUIBasicWidgetDefinition> definition =
        MakeDefinition("<Widget widgetType='Basic'><Name value='d' secondsPerUpdate='1'/>"
                       "<Name value='f' forState='Focused' secondsPerUpdate='0'/>"
                       "<Name value='h' forState='Hidden' secondsPerUpdate='3'/>"
                       "<Name value='x' forState='Idle'/></Widget>");
    std::vector<PeriodicPropertyLine> periodic;
    definition->CollectPeriodicPropertyLines(EMPTY_EXPRESSION, periodic);
    ASSERT_EQ(periodic.size(), 3u);
    EXPECT_EQ(periodic[0].stateIndex, UI_STATE_HIDDEN);
    EXPECT_EQ(periodic[0].line->GetValueText(), "h");
    EXPECT_EQ(periodic[1].stateIndex, UI_STATE_FOCUSED);
    EXPECT_EQ(periodic[2].stateIndex, -1);
    EXPECT_EQ(periodic[2].period, 1.0);
}

namespace {

// A definition read from a file of tests/data/UI/Definitions, named by its WidgetName as a layout names it.
std::unique_ptr<VornUIBasicWidgetDefinition> LoadDefinition(const std::string& file)
{
    // The definition's name comes from the file's WidgetName attribute; a file without one gives
    // an empty name.
    XMLNode root = LoadUIDataFile("Definitions/" + file);
    std::string name;
    GetXMLAttributeAsString("WidgetName", name, root, "");
    return std::make_unique<VornUIBasicWidgetDefinition>(name, root);
}

} // namespace

TEST(WidgetDefinitionFiles, ADialogEvaluatesItsLinesInTheWidgetsExpression)
{
    std::unique_ptr<VornUIBasicWidgetDefinition> dialog = LoadDefinition("ScoreDialog.xml");
    EXPECT_EQ(dialog->GetWidgetType(), UI_WIDGET_TYPE_WINDOW);
    EXPECT_EQ(LineNamesOf(dialog->GetDefaultProperties()),
              (Names{"Size=400,300", "Name=Score for [player]", "BaseColor=20,20,40,220", "DockingStyle=Fill",
                     "DebugPrint^Refresh=score", "OnEvent^ScoreChanged="}));
    EXPECT_EQ(LineNamesOf(dialog->GetStateProperties(UI_STATE_DISABLED)), (Names{"BaseColor=60,60,60"}));

    VornExpression expression;
    // Neither context defines [player], yet Name resolves to "Score for 1", so that value comes
    // from what GetExpression built out of the file.
    dialog->GetExpression(expression, MakeContext({{"highlight", "gold"}}));
    // MergeFrom adds fullscreen=1 to the built expression. With it DockingStyle is set to Fill; a
    // context with fullscreen=0 leaves DockingStyle unset, reported as "(none)".
    expression.MergeFrom(MakeContext({{"fullscreen", "1"}}));
    NamedProperties properties;
    dialog->GetDefaultProperties().UpdateAndSet(properties, expression);
    EXPECT_EQ(DescribeProperty(properties, "Name"), (StoredText{"string", "Score for 1"}));
    EXPECT_EQ(DescribeProperty(properties, "DockingStyle"), (StoredText{"DockingStyle", "Fill"}));
    EXPECT_EQ(DescribeProperty(properties, "Size"), (StoredText{"Vector2", "400,300"}));
    EXPECT_EQ(DescribeProperty(properties, "OnEvent^ScoreChanged").typeName, "Properties");
    std::string accent;
    // Neither context defines accent, yet it resolves to gold, the value the first context gives
    // for highlight.
    EXPECT_TRUE(expression.GetVariableValue("accent", accent));
    EXPECT_EQ(accent, "gold");

    NamedProperties windowed;
    dialog->GetDefaultProperties().UpdateAndSet(windowed, MakeContext({{"fullscreen", "0"}}));
    EXPECT_EQ(DescribeProperty(windowed, "DockingStyle").typeName, "(none)");

    ASSERT_EQ(dialog->GetChildren().size(), 2u);
    const VornUIBasicWidgetDefinition& title = *dialog->GetChildren()[0];
    EXPECT_EQ(title.GetName(), "Title");
    EXPECT_EQ(LineNamesOf(title.GetStateProperties(UI_STATE_SELECTED)), (Names{"TintGradient=0.2"}));
    // A child's condition is kept as unevaluated text.
    EXPECT_EQ(dialog->GetChildren()[1]->GetConditionText(), "[modal] == 1");

    std::vector<PeriodicPropertyLine> periodic;
    // Of the dialog's lines, only DebugPrint^Refresh is periodic, with a period of half a second.
    dialog->CollectPeriodicPropertyLines(expression, periodic);
    ASSERT_EQ(periodic.size(), 1u);
    EXPECT_EQ(periodic[0].line->GetPropertyName(), "DebugPrint^Refresh");
    EXPECT_EQ(periodic[0].period, 0.5);
}

TEST(WidgetDefinitionFiles, EachBrokenFileEndsTheLoadWithItsMessage)
{
    struct Case
    {
        const char* file;
        const char* caption;
        std::string message;
    };
    // The caption is always compared, so an empty caption must be empty on the failure too. The
    // message is compared only when the table gives one, so the colour-space and expression-format
    // cases check their caption alone.
    const Case cases[] = {
        {"MissingWidgetType.xml", "VornUIBasicWidgetDefinition Error",
         "Required attribute Type is empty or missing for WidgetDefinition Panel." +
             ConditionLine("!widgetType.empty()")},
        {"StateSectionWithoutState.xml", "VornUIBasicWidgetDefinition::ParsePropertyLines",
         "Required forState attribute is empty or missing for properties on Widget Panel\n" +
             ConditionLine("!stateName.empty()")},
        {"UntypedLine.xml", "PropertyLineBase::CreatePropertyLine",
         "Unable to determine property type for Decoration" + ConditionLine("!propertyType.empty()")},
        {"IllegalLineType.xml", "", "Illegal Property type: Texture2D"},
        {"EmptyDockingStyle.xml", "",
         "GetXMLPropertyWithVariableLookup did not find the DockingStyle property \"value\""},
        {"EmptyAlignment.xml", "", "XML HorizontalAlignment property had empty string for attribute \"defaultValue\"!"},
        {"UnknownColorSpace.xml", "Rgba::SetFromStringDescription", ""},
        {"IllegalExpressionFormat.xml", "Expression format illegal", ""}};
    for (const Case& c : cases) {
        // Each file is read from the Broken folder under Definitions, and every case is expected
        // to end the load with a failure.
        VornException failure = CatchVornFailure([&] { LoadDefinition(std::string("Broken/") + c.file); });
        EXPECT_EQ(failure.m_caption, c.caption) << c.file;
        if (!c.message.empty()) {
            EXPECT_EQ(failure.m_message, c.message) << c.file;
        }
    }
}
