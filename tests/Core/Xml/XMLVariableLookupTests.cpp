// The typed readers of UI data files: text with substitution variables replaced, converted by the type,
// an empty alignment refused with the name of the value.
#include "Core/Xml/ParsingSupport.h"

#include "Core/Xml/SubstitutionVariables.h"

#include "support/VornFailure.h"

#include <gtest/gtest.h>

namespace {

// Parses text and checks that it gave no parse error. The text is streamed so a failing document
// is named, and the node is returned even when parsing failed.
XMLNode Parse(const char* text)
{
    XMLResults results;
    XMLNode node = XMLNode::ParseString(text, &results);
    EXPECT_EQ(results.error, XML_ERROR_NONE) << text;
    return node;
}

} // namespace

TEST(GetXMLPropertyWithVariableLookup, ConvertsTheAttributeOrChildTextByType)
{
    XMLNode row = Parse("<Row Count=' -12x' Ratio='2.5e1' On='TRUE' Off=' true' Where='(1.5, -2)' Tint='1,2,3,4'"
                        " Text=' as is '><Nested>7</Nested></Row>");
    // The name matches Count without case, and the leading space and trailing x are ignored.
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<int>("count", row), -12);
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<int>("Nested", row), 7);
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<int>("Missing", row), 0);
    // Exponent notation is read, so 2.5e1 gives 25.
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<float>("Ratio", row), 25.0f);
    EXPECT_TRUE(GetXMLPropertyWithVariableLookup<bool>("On", row));
    // The leading space makes this false, while TRUE in capitals reads as true.
    EXPECT_FALSE(GetXMLPropertyWithVariableLookup<bool>("Off", row));
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<Vector2>("Where", row), Vector2(1.5f, -2.0f));
    Rgba tint = GetXMLPropertyWithVariableLookup<Rgba>("Tint", row);
    EXPECT_EQ(tint.a, 4);
    Rgba none = GetXMLPropertyWithVariableLookup<Rgba>("Missing", row);
    // A missing colour is black with full alpha.
    EXPECT_EQ(none.r + none.g + none.b, 0);
    EXPECT_EQ(none.a, 255);
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<std::string>("Text", row), " as is ");
}

TEST(GetXMLPropertyWithVariableLookup, KeywordsReadInAnyCaseAndEmptyAlignmentsAreRefused)
{
    XMLNode row = Parse("<Row H='RIGHT' V='middle' A='centerLeft' Mode='overrun' Blank=''/>");
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<HorizontalAlignment>("H", row), HALIGN_RIGHT);
    // middle is not a vertical keyword, so it reads as the invalid value rather than failing.
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<VerticalAlignment>("V", row), VALIGN_INVALID);
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<Alignment2D>("A", row), ALIGN2D_CENTER_LEFT);
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<TextDrawMode>("Mode", row), TEXT_DRAW_OVERRUN);
    // An empty text gives the shrink mode here, while VerticalAlignment fails on the same text.
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<TextDrawMode>("Blank", row), TEXT_DRAW_SHRINK);
    VornException failure =
        CatchVornFailure([&] { GetXMLPropertyWithVariableLookup<VerticalAlignment>("Blank", row); });
    EXPECT_EQ(failure.m_caption, "");
    EXPECT_EQ(failure.m_message, "XML VerticalAlignment property had empty string for attribute \"Blank\"!");
}

TEST(GetXMLPropertyWithVariableLookup, ReplacesSubstitutionVariablesFirst)
{
    // The global table is cleared first and again at the end so that no other test sees $Side$.
    SubstitutionVariables::Clear();
    SubstitutionVariables::LoadFromXML(
        Parse("<SubstitutionVariables><Variable name='$Side$' value='Left'/></SubstitutionVariables>"),
        VornPath(PATH_KIND_AS_IS, "test.xml"));
    XMLNode row = Parse("<Row H='$Side$' Text='[$Side$]' Unknown='$Nothing$'/>");
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<HorizontalAlignment>("H", row), HALIGN_LEFT);
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<std::string>("Text", row), "[Left]");
    // An unknown variable is left unreplaced and then reads as 0.
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<int>("Unknown", row), 0);
    SubstitutionVariables::Clear();
}
