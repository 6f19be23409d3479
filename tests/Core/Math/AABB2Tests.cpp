/*
 * Tests AABB2, a box given by minX, minY, maxX and maxY. It covers point containment,
 * intersection, fitting a centred box of a given aspect ratio, alignment anchor points, size,
 * centre and fractions, the shared constant boxes, and the text form from
 * GetTypeNameAndValueString. Results that involve division are compared within a tolerance through
 * ExpectBoxNear, and exact results are compared with equality.
 */
#include "Core/Math/AABB2.h"

#include <gtest/gtest.h>

namespace {
// Checks each of the four edges within 0.01, which is enough for results such as 33.33 that come
// from dividing by 3.
void ExpectBoxNear(const AABB2& actual, const AABB2& expected)
{
    EXPECT_NEAR(actual.minX, expected.minX, 0.01f);
    EXPECT_NEAR(actual.minY, expected.minY, 0.01f);
    EXPECT_NEAR(actual.maxX, expected.maxX, 0.01f);
    EXPECT_NEAR(actual.maxY, expected.maxY, 0.01f);
}
} // namespace

TEST(AABB2, PointsOnEveryEdgeAreInside)
{
    AABB2 box(0.0f, 0.0f, 2.0f, 1.0f);
    // Edges and corners count as inside, because the check includes both min and max.
    const Vector2 inside[] = {{0.0f, 0.5f}, {2.0f, 0.5f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {2.0f, 1.0f}};
    for (const Vector2& point : inside) {
        EXPECT_TRUE(box.IsPointInside(point)) << point.x << "," << point.y;
    }
    // A point just 0.001 past any edge is outside.
    const Vector2 outside[] = {{-0.001f, 0.5f}, {2.001f, 0.5f}, {1.0f, -0.001f}, {1.0f, 1.001f}};
    for (const Vector2& point : outside) {
        EXPECT_FALSE(box.IsPointInside(point)) << point.x << "," << point.y;
    }
}

TEST(AABB2, IntersectionOfDisjointBoxesIsInverted)
{
    AABB2 a(0.0f, 0.0f, 1.0f, 1.0f);
    // No overlap check is made: the result takes the larger min and the smaller max on each axis,
    // so disjoint boxes give a min of (2,2) above a max of (1,1).
    EXPECT_EQ(AABB2::GetIntersection(a, AABB2(2.0f, 2.0f, 3.0f, 3.0f)), AABB2(2.0f, 2.0f, 1.0f, 1.0f));
    EXPECT_EQ(AABB2::GetIntersection(AABB2(0.0f, 0.0f, 2.0f, 2.0f), AABB2(1.0f, -1.0f, 3.0f, 1.5f)),
              AABB2(1.0f, 0.0f, 2.0f, 1.5f));
}

TEST(AABB2, CenteredBoxWithAspectLetterboxesOrPillarboxes)
{
    // A box wider than 4:3 keeps its height of 100 and takes a width of 133.33 centred on x=100,
    // so it runs from 33.33 to 166.67.
    ExpectBoxNear(AABB2(0.0f, 0.0f, 200.0f, 100.0f).GetCenteredBoxWithAspect(4.0f / 3.0f),
                  AABB2(33.33f, 0.0f, 166.67f, 100.0f));
    // A taller box keeps its width of 100, and its height 100/(4/3) = 75 centred on y=100 gives
    // 62.5 to 137.5.
    ExpectBoxNear(AABB2(0.0f, 0.0f, 100.0f, 200.0f).GetCenteredBoxWithAspect(4.0f / 3.0f),
                  AABB2(0.0f, 62.5f, 100.0f, 137.5f));
    // A negative ratio counts by its magnitude.
    ExpectBoxNear(AABB2(0.0f, 0.0f, 100.0f, 200.0f).GetCenteredBoxWithAspect(-4.0f / 3.0f),
                  AABB2(0.0f, 62.5f, 100.0f, 137.5f));
    // Ratio 0: a zero-width box at the centre, full height.
    EXPECT_EQ(AABB2(0.0f, 10.0f, 200.0f, 110.0f).GetCenteredBoxWithAspect(0.0f), AABB2(100.0f, 10.0f, 100.0f, 110.0f));
    // An exact fit keeps the box.
    ExpectBoxNear(AABB2(0.0f, 0.0f, 400.0f, 300.0f).GetCenteredBoxWithAspect(4.0f / 3.0f),
                  AABB2(0.0f, 0.0f, 400.0f, 300.0f));
}

TEST(AABB2, PointForEachAlignmentTakesTheSmallerYAsTop)
{
    AABB2 box(10.0f, 20.0f, 30.0f, 60.0f);
    struct Case
    {
        Alignment2D alignment;
        Vector2 point;
    };
    // Top uses minY (20) and bottom uses maxY (60). Unaligned, invalid and any unknown value all
    // give the centre (20,40).
    const Case cases[] = {
        {ALIGN2D_TOP_LEFT, {10.0f, 20.0f}},     {ALIGN2D_TOP_CENTER, {20.0f, 20.0f}},
        {ALIGN2D_TOP_RIGHT, {30.0f, 20.0f}},    {ALIGN2D_CENTER_RIGHT, {30.0f, 40.0f}},
        {ALIGN2D_BOTTOM_RIGHT, {30.0f, 60.0f}}, {ALIGN2D_BOTTOM_CENTER, {20.0f, 60.0f}},
        {ALIGN2D_BOTTOM_LEFT, {10.0f, 60.0f}},  {ALIGN2D_CENTER_LEFT, {10.0f, 40.0f}},
        {ALIGN2D_CENTER, {20.0f, 40.0f}},       {ALIGN2D_UNALIGNED, {20.0f, 40.0f}},
        {ALIGN2D_INVALID, {20.0f, 40.0f}},      {static_cast<Alignment2D>(42), {20.0f, 40.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.GetPointForAlignment(c.alignment), c.point) << c.alignment;
    }
}

TEST(AABB2, SizeCenterFractionsAndOffset)
{
    AABB2 box(10.0f, 20.0f, 30.0f, 60.0f);
    EXPECT_EQ(box.GetSize(), Vector2(20.0f, 40.0f));
    EXPECT_EQ(box.GetCenter(), Vector2(20.0f, 40.0f));
    // Fractions 0.25 and 0.5 give 10 + 0.25*20 = 15 and 20 + 0.5*40 = 40.
    EXPECT_EQ(box.GetPointAtFractions(Vector2(0.25f, 0.5f)), Vector2(15.0f, 40.0f));
    // Adding a vector shifts both corners by it.
    EXPECT_EQ(box + Vector2(1.0f, -2.0f), AABB2(11.0f, 18.0f, 31.0f, 58.0f));
    EXPECT_EQ(AABB2(Vector2(1.0f, 2.0f), Vector2(3.0f, 4.0f)), AABB2(1.0f, 2.0f, 3.0f, 4.0f));
}

TEST(AABB2, SharedBoxesAndTextForm)
{
    EXPECT_EQ(AABB2::ZERO_TO_ZERO, AABB2(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(AABB2::ONE_TO_ONE, AABB2(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(AABB2::ZERO_TO_ONE, AABB2(0.0f, 0.0f, 1.0f, 1.0f));

    std::string typeName;
    std::string text;
    GetTypeNameAndValueString(AABB2(0.5f, 1.0f, 2.0f, -3.25f), &typeName, text);
    EXPECT_EQ(typeName, "AABB2");
    // The text form writes min and max as two bracketed pairs in short float form. The constructor
    // does not reorder corners, so maxY stays -3.25.
    EXPECT_EQ(text, "(0.5,1),(2,-3.25)");
}
