// Every value type stored in a NamedProperties prints its own type name and value text.
#include "Core/Math/AABB2.h"
#include "Core/Math/Alignment.h"
#include "Core/Math/FloatInterval.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/IntVector3.h"
#include "Core/Math/Matrix4.h"
#include "Core/Math/Rgba.h"
#include "Core/Math/RgbaInterval.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector2Interval.h"
#include "Core/Properties/NamedProperties.h"

#include <gtest/gtest.h>

namespace {
// The type name and value text that one property prints; the defaulted equality lets EXPECT_EQ
// compare both at once, and the stream operator below lets gtest show a mismatch as "type =
// value".
struct PrintedProperty
{
    std::string typeName;
    std::string value;
    bool operator==(const PrintedProperty&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PrintedProperty& printed)
{
    return out << printed.typeName << " = " << printed.value;
}

template <typename T> PrintedProperty PrintThroughNamedProperties(const T& value)
{
    // A fresh NamedProperties holds only this one property, so index 0 of each listing is that
    // property; at throws if a listing came back empty.
    NamedProperties properties;
    properties.Set("value", value);
    std::vector<std::string> typeNames;
    std::vector<std::string> values;
    properties.GetPropertyTypeNames(typeNames);
    properties.GetPropertyValuesAsStrings(values);
    return {typeNames.at(0), values.at(0)};
}
} // namespace

TEST(NamedPropertiesValueTexts, GeometryTypesPrintTheirTypeNameAndText)
{
    LibMatrix::tmat4<float> translation;
    translation.MakeTranslation(1.0f, 2.0f, 3.0f);
    // Float components print without trailing zeros, unlike FloatToString.
    EXPECT_EQ(PrintThroughNamedProperties(Vector2(0.5f, -1.0f)), (PrintedProperty{"Vector2", "0.5,-1"}));
    EXPECT_EQ(PrintThroughNamedProperties(IntVector2(3, -4)), (PrintedProperty{"IntVector2", "3,-4"}));
    EXPECT_EQ(PrintThroughNamedProperties(IntVector3(1, 2, 3)), (PrintedProperty{"IntVector3", "1,2,3"}));
    // The four constructor arguments print as two bracketed points, the first two numbers and then
    // the last two.
    EXPECT_EQ(PrintThroughNamedProperties(AABB2(0.0f, 0.5f, 2.0f, 3.0f)), (PrintedProperty{"AABB2", "(0,0.5),(2,3)"}));
    // Sixteen values joined by '|'; the translation 1, 2, 3 sits in the thirteenth to fifteenth
    // values.
    EXPECT_EQ(PrintThroughNamedProperties(translation),
              (PrintedProperty{"Matrix4", "1|0|0|0|0|1|0|0|0|0|1|0|1|2|3|1"}));
}

TEST(NamedPropertiesValueTexts, AlignmentsPrintTheirNames)
{
    EXPECT_EQ(PrintThroughNamedProperties(HALIGN_CENTER), (PrintedProperty{"HorizontalAlignment", "Center"}));
    // Even the invalid value prints a name.
    EXPECT_EQ(PrintThroughNamedProperties(VALIGN_INVALID), (PrintedProperty{"VerticalAlignment", "INVALID"}));
    EXPECT_EQ(PrintThroughNamedProperties(ALIGN2D_BOTTOM_LEFT), (PrintedProperty{"Alignment2D", "BottomLeft"}));
    EXPECT_EQ(PrintThroughNamedProperties(TEXT_DRAW_OVERRUN), (PrintedProperty{"TextDrawMode", "Overrun"}));
}

TEST(NamedPropertiesValueTexts, ColoursAndIntervalsPrintTheirTextForms)
{
    EXPECT_EQ(PrintThroughNamedProperties(Rgba(255, 128, 0, 64)), (PrintedProperty{"Rgba", "255,128,0,64"}));
    // A colour built from "hsv:" text prints back in its HSV form with the prefix upper-cased, not
    // as RGB bytes.
    EXPECT_EQ(PrintThroughNamedProperties(Rgba("hsv:10,20,30")), (PrintedProperty{"Rgba", "HSV:10,20,30"}));
    // Each end prints as three bracketed numbers, the two joined by '~'; the alpha of these
    // colours does not appear.
    EXPECT_EQ(PrintThroughNamedProperties(RgbaInterval(Rgba::RED, Rgba::BLUE)),
              (PrintedProperty{"RgbaInterval", "(255,0,0)~(0,0,255)"}));
    EXPECT_EQ(PrintThroughNamedProperties(FloatInterval(0.5f, 2.0f)), (PrintedProperty{"FloatInterval", "0.5~2"}));
    // An interval whose two ends are equal prints as a single value, with no '~'.
    EXPECT_EQ(PrintThroughNamedProperties(Vector2Interval(Vector2(1, 1), Vector2(1, 1))),
              (PrintedProperty{"Vector2Interval", "1,1"}));
}

TEST(NamedPropertiesValueTexts, StoredValuesReadBackWithTheirType)
{
    NamedProperties properties;
    properties.Set("box", AABB2(1.0f, 2.0f, 3.0f, 4.0f));
    AABB2 box;
    // Lookup by name ignores case, so "BOX" finds the property stored as "box".
    EXPECT_EQ(properties.Get("BOX", box), PROPERTY_FETCH_OK);
    EXPECT_EQ(box, AABB2(1.0f, 2.0f, 3.0f, 4.0f));
    Vector2 wrongType;
    // The name exists but holds an AABB2, so asking for a Vector2 reports the wrong type instead
    // of converting.
    EXPECT_EQ(properties.Get("box", wrongType), PROPERTY_FETCH_WRONG_TYPE);
}
