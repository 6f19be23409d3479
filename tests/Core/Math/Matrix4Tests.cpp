/*
 * Checks the float 4x4 matrix: its sixteen-element text form, the builders for translation, scale,
 * rotation and orthographic projection, products, inversion and reading a matrix back from text.
 * Points are checked by transforming a Vector4 and comparing it with ExpectVectorNear's tolerance.
 * Exact element values are checked through TextOf or the flat index. MakeRotation replaces
 * whatever the matrix held, so one object is reused for several rotations.
 */
#include "Core/Math/Matrix4.h"

#include "support/ValueText.h"

#include <gtest/gtest.h>

#include <cmath>

using Matrix4 = LibMatrix::tmat4<float>;
using Vector4 = LibMatrix::tvec4<float>;

namespace {
// Compares the four components within 1e-5, which absorbs the float error of sine and cosine at
// multiples of 90 degrees.
void ExpectVectorNear(const Vector4& actual, const Vector4& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    EXPECT_NEAR(actual.w, expected.w, 1e-5f);
}
} // namespace

TEST(Matrix4, DefaultIsTheIdentityAndItsTextIsSixteenElements)
{
    std::string typeName;
    std::string text;
    GetTypeNameAndValueString(Matrix4(), &typeName, text);
    EXPECT_EQ(typeName, "Matrix4");
    // Elements are written in flat index order, separated by '|' with no spaces, and whole numbers
    // are written without decimals.
    EXPECT_EQ(text, "1|0|0|0|0|1|0|0|0|0|1|0|0|0|0|1");
}

TEST(Matrix4, TranslationSitsInElementsTwelveToFourteenAndIndexingTakesTheRowFirst)
{
    Matrix4 m;
    m.MakeTranslation(5.0f, 6.0f, 7.0f);
    // Translation fills flat elements 12, 13 and 14, while m(row, column) reads them as (0,3),
    // (1,3) and (2,3), so the flat order runs column by column.
    EXPECT_EQ(TextOf(m), "1|0|0|0|0|1|0|0|0|0|1|0|5|6|7|1");
    EXPECT_EQ(m(0, 3), 5.0f);
    EXPECT_EQ(m(1, 3), 6.0f);
    EXPECT_EQ(m(2, 3), 7.0f);
    EXPECT_EQ(m(3, 0), 0.0f);
    // A point with w = 1 picks up the translation: (1,2,3) + (5,6,7) = (6,8,10).
    ExpectVectorNear(m.TransformVector4({1.0f, 2.0f, 3.0f, 1.0f}), {6.0f, 8.0f, 10.0f, 1.0f});
    // A direction (w = 0) is not moved.
    ExpectVectorNear(m.TransformVector4({1.0f, 2.0f, 3.0f, 0.0f}), {1.0f, 2.0f, 3.0f, 0.0f});
}

TEST(Matrix4, ScaleSitsOnTheDiagonal)
{
    Matrix4 m;
    m.MakeScale(0.5f, 2.0f, 1.0f);
    // The three factors land on flat elements 0, 5 and 10.
    EXPECT_EQ(TextOf(m), "0.5|0|0|0|0|2|0|0|0|0|1|0|0|0|0|1");
}

TEST(Matrix4, MultiplyAppliesTheOtherMatrixFirst)
{
    Matrix4 translate;
    translate.MakeTranslation(10.0f, 0.0f, 0.0f);
    Matrix4 scale;
    scale.MakeScale(2.0f, 2.0f, 2.0f);

    Matrix4 translateAfterScale = translate;
    // MultiplyMatrix multiplies on the right, so the scale acts first: (1,1) doubles to (2,2) and
    // then moves to (12,2).
    translateAfterScale.MultiplyMatrix(scale);
    ExpectVectorNear(translateAfterScale.TransformVector4({1.0f, 1.0f, 0.0f, 1.0f}), {12.0f, 2.0f, 0.0f, 1.0f});

    Matrix4 scaleAfterTranslate = scale;
    // In the other order the translation acts first: (1,1) moves to (11,1) and then doubles to
    // (22,2).
    scaleAfterTranslate.MultiplyMatrix(translate);
    ExpectVectorNear(scaleAfterTranslate.TransformVector4({1.0f, 1.0f, 0.0f, 1.0f}), {22.0f, 2.0f, 0.0f, 1.0f});
}

TEST(Matrix4, RotationTurnsCounterClockwiseAboutTheNormalisedAxis)
{
    Matrix4 m;
    // The axis (0,0,5) is normalised to +z, and a 90-degree turn takes +x to +y.
    m.MakeRotation(90.0f, 0.0f, 0.0f, 5.0f);
    ExpectVectorNear(m.TransformVector4({1.0f, 0.0f, 0.0f, 1.0f}), {0.0f, 1.0f, 0.0f, 1.0f});
    m.MakeRotation(90.0f, 1.0f, 0.0f, 0.0f);
    ExpectVectorNear(m.TransformVector4({0.0f, 1.0f, 0.0f, 0.0f}), {0.0f, 0.0f, 1.0f, 0.0f});
    // A negative angle turns the other way: -90 degrees about +y takes +x to +z.
    m.MakeRotation(-90.0f, 0.0f, 1.0f, 0.0f);
    ExpectVectorNear(m.TransformVector4({1.0f, 0.0f, 0.0f, 0.0f}), {0.0f, 0.0f, 1.0f, 0.0f});
    // Half a turn about the diagonal (1,1,0) swaps the x and y axes.
    m.MakeRotation(180.0f, 1.0f, 1.0f, 0.0f);
    ExpectVectorNear(m.TransformVector4({1.0f, 0.0f, 0.0f, 0.0f}), {0.0f, 1.0f, 0.0f, 0.0f});
}

TEST(Matrix4, RotationAboutAZeroAxisIsTheIdentity)
{
    Matrix4 m;
    m.MakeScale(3.0f, 3.0f, 3.0f);
    // A zero-length axis cannot be normalised; the result is the identity, and the earlier scale
    // is gone.
    m.MakeRotation(45.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(m, Matrix4());
}

TEST(Matrix4, OrthographicMapsTheVirtualScreenOntoClipSpace)
{
    Matrix4 m;
    // x runs from 0 to 1024 and y from 768 down to 0, so the top-left corner maps to (-1,1) and
    // the bottom-right to (1,-1). A depth of 1 maps to -1.
    m.MakeOrthographic(0.0f, 1024.0f, 768.0f, 0.0f, -1.0f, 1.0f);
    ExpectVectorNear(m.TransformVector4({0.0f, 0.0f, 0.0f, 1.0f}), {-1.0f, 1.0f, 0.0f, 1.0f});
    ExpectVectorNear(m.TransformVector4({1024.0f, 768.0f, 0.0f, 1.0f}), {1.0f, -1.0f, 0.0f, 1.0f});
    ExpectVectorNear(m.TransformVector4({512.0f, 384.0f, 1.0f, 1.0f}), {0.0f, 0.0f, -1.0f, 1.0f});
}

TEST(Matrix4, OrthographicWithCoincidingPlanesKeepsThatAxisFinite)
{
    Matrix4 m;
    // Left and right are both 5, so the x scale has no span. The test expects element 0 to be 1
    // and element 12 to be 0, while y still scales by 2 / 2 and shifts by -1.
    m.MakeOrthographic(5.0f, 5.0f, 0.0f, 2.0f, -1.0f, 1.0f);
    for (int index = 0; index < 16; ++index) {
        EXPECT_TRUE(std::isfinite(m[index])) << index;
    }
    EXPECT_EQ(m[0], 1.0f);
    EXPECT_EQ(m[12], 0.0f);
    EXPECT_EQ(m[5], 1.0f); // 2 / (2 - 0)
    EXPECT_EQ(m[13], -1.0f);
}

TEST(Matrix4, InverseUndoesTranslationScaleAndRotation)
{
    // T(10, 20) x R(90) x S(2, 4): (1, 1) scales to (2, 4), turns to (-4, 2), moves to (6, 22).
    Matrix4 m;
    m.MakeTranslation(10.0f, 20.0f, 0.0f);
    Matrix4 rotation;
    rotation.MakeRotation(90.0f, 0.0f, 0.0f, 1.0f);
    m.MultiplyMatrix(rotation);
    Matrix4 scale;
    scale.MakeScale(2.0f, 4.0f, 1.0f);
    m.MultiplyMatrix(scale);
    ExpectVectorNear(m.TransformVector4({1, 1, 0, 1}), {6, 22, 0, 1});

    Matrix4 inverse;
    // GetInverse returns true and fills the output when an inverse exists.
    ASSERT_TRUE(m.GetInverse(inverse));
    ExpectVectorNear(inverse.TransformVector4({6, 22, 0, 1}), {1, 1, 0, 1});
    Matrix4 product = m;
    product.MultiplyMatrix(inverse);
    for (int index = 0; index < 16; ++index) {
        // The product must be the identity: flat indices 0, 5, 10 and 15 form the diagonal, and
        // they are the only ones where index % 5 == 0.
        EXPECT_NEAR(product[index], (index % 5 == 0) ? 1.0f : 0.0f, 1e-5f) << index;
    }
}

TEST(Matrix4, SingularMatrixHasNoInverseAndLeavesTheOutputAlone)
{
    Matrix4 flat;
    flat.MakeScale(0.0f, 1.0f, 1.0f);
    // Read column by column, the second column (2,4) is twice the first (1,2), so the determinant
    // is zero.
    Matrix4 repeatedColumns = ParseMatrix4FromString("1|2|0|0|2|4|0|0|0|0|1|0|0|0|0|1");
    Matrix4 huge;
    // Its determinant, 1e90, is beyond float range, and the test expects this matrix to be refused
    // as well.
    huge.MakeScale(1e30f, 1e30f, 1e30f);
    for (const Matrix4& singular : {flat, repeatedColumns, huge}) {
        Matrix4 out;
        out.MakeTranslation(3.0f, 4.0f, 5.0f);
        const Matrix4 before = out;
        // On failure the output must still hold exactly the translation it had.
        EXPECT_FALSE(singular.GetInverse(out)) << TextOf(singular);
        EXPECT_EQ(out, before);
    }
}

TEST(ParseMatrix4FromString, ReadsTheTextFormBackAndPadsMissingElementsWithTheIdentity)
{
    Matrix4 translation;
    translation.MakeTranslation(5.0f, 6.5f, -7.0f);
    // Writing a matrix and reading the text back gives the same matrix.
    EXPECT_EQ(ParseMatrix4FromString(TextOf(translation)), translation);

    // Missing trailing elements come from the identity: "2|3" sets elements 0 and 1 and leaves the
    // rest as in the identity.
    Matrix4 partial = ParseMatrix4FromString("2|3");
    EXPECT_EQ(TextOf(partial), "2|3|0|0|0|1|0|0|0|0|1|0|0|0|0|1");
    EXPECT_EQ(ParseMatrix4FromString(""), Matrix4());
    EXPECT_EQ(TextOf(ParseMatrix4FromString("4")), "4|0|0|0|0|1|0|0|0|0|1|0|0|0|0|1");
    // Elements after the sixteenth are ignored.
    EXPECT_EQ(ParseMatrix4FromString("1|0|0|0|0|1|0|0|0|0|1|0|0|0|0|1|99|98"), Matrix4());
    // A piece that does not start with a number reads as 0, and "1.5y" keeps only its leading 1.5.
    EXPECT_EQ(TextOf(ParseMatrix4FromString("x|1.5y||")), "0|1.5|0|0|0|1|0|0|0|0|1|0|0|0|0|1");
}
