/*
 * Tests that ParseBlendMode turns a mode name into a source and destination factor pair. Its
 * arguments take the destination before the source, and the call follows that order.
 */
#include "Core/Interfaces/VornRendererInterface.h"

#include <gtest/gtest.h>

#include <string>

TEST(ParseBlendMode, GivesTheFactorsOfTheNamedModeAndAlphaForEveryOtherText)
{
    struct Case
    {
        std::string text;
        BlendFactor source;
        BlendFactor destination;
    };
    const Case cases[] = {
        {"add", BLEND_SRC_ALPHA, BLEND_ONE},
        {"multiply", BLEND_ZERO, BLEND_SRC_COLOR},
        {"alpha", BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA},
        // Compared with regard to case: "Add" is not "add".
        {"Add", BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA},
        {"MULTIPLY", BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA},
        {"additive", BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA},
        {"", BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA},
    };
    for (const Case& c : cases) {
        // Both outputs start at a factor no case expects, so an output that was never written
        // would fail the check.
        BlendFactor destination = BLEND_DST_ALPHA;
        BlendFactor source = BLEND_DST_ALPHA;

        ParseBlendMode(c.text, destination, source);

        EXPECT_EQ(source, c.source) << c.text;
        EXPECT_EQ(destination, c.destination) << c.text;
    }
}
