/*
 * Tests reading and writing BlendFactor values by name, and how a BlendFactor stored in
 * NamedProperties reports itself. The loop checks that each code's name parses back to that code
 * in both upper and lower case, and that the code prints as that name.
 */
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Properties/NamedProperties.h"

#include <gtest/gtest.h>

#include <vector>

TEST(BlendFactor, EveryFactorReadsInAnyCaseAndWritesItsName)
{
    // Order matters: each name's index must equal its BlendFactor value, since the loop checks the
    // mapping both ways.
    const char* names[] = {"ZERO",      "ONE",
                           "SRC_COLOR", "ONE_MINUS_SRC_COLOR",
                           "SRC_ALPHA", "ONE_MINUS_SRC_ALPHA",
                           "DST_COLOR", "ONE_MINUS_DST_COLOR",
                           "DST_ALPHA", "ONE_MINUS_DST_ALPHA"};
    for (int code = 0; code < 10; ++code) {
        std::string name = names[code];
        EXPECT_EQ(ParseBlendFactor(name), code) << name;
        EXPECT_EQ(ParseBlendFactor(ToLowerCase(name)), code) << name;
        EXPECT_EQ(GetBlendFactorName(static_cast<BlendFactor>(code)), name);
    }
}

TEST(BlendFactor, UnrecognisedTextsReadAsOneAndValuesOutsideTheTablePrintInvalid)
{
    // Parsing is exact apart from letter case. A dash, a leading space, a partial name or a digit
    // all fall back to BLEND_ONE.
    for (const char* text : {"", "SRC-ALPHA", " ONE", "alpha", "4"}) {
        EXPECT_EQ(ParseBlendFactor(text), BLEND_ONE) << '"' << text << '"';
    }
    // Only codes 0 to 9 have names; any other value prints 'INVALID!'.
    EXPECT_STREQ(GetBlendFactorName(static_cast<BlendFactor>(-1)), "INVALID!");
    EXPECT_STREQ(GetBlendFactorName(static_cast<BlendFactor>(10)), "INVALID!");
}

TEST(BlendFactor, APropertyReportsItsTypeNameAndFactorName)
{
    NamedProperties props;
    props.Set("BaseColorBlendFactorSrc", BLEND_SRC_ALPHA);
    std::vector<std::string> typeNames;
    std::vector<std::string> values;
    props.GetPropertyTypeNames(typeNames);
    props.GetPropertyValuesAsStrings(values);
    EXPECT_EQ(typeNames, std::vector<std::string>{"BlendFactor"});
    EXPECT_EQ(values, std::vector<std::string>{"SRC_ALPHA"});
    int asInt = 0;
    // The property keeps its BlendFactor type, so fetching it as an int is refused.
    EXPECT_EQ(props.Get("BaseColorBlendFactorSrc", asInt), PROPERTY_FETCH_WRONG_TYPE);
}
