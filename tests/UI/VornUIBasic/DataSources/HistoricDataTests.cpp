// History rings: values read by age (0 the oldest) until the ring wraps and overwrites its oldest slot; the
// getters answer false outside the ring, an empty ring included; operator[] fails its two checks with their
// texts.
#include "UI/VornUIBasic/DataSources/HistoricData.h"

#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Adds the values in order, so the last one listed is the newest and, once there are more values
// than the depth, the first ones listed are the ones overwritten.
HistoricData<float> RingOf(int depth, std::initializer_list<float> values)
{
    HistoricData<float> ring(depth);
    for (float value : values) {
        ring.AddValue(value);
    }
    return ring;
}

} // namespace

TEST(HistoricData, ReadsByAgeBeforeAndAfterWrapping)
{
    struct Case
    {
        int depth;
        std::initializer_list<float> added;
        int count;
        int mostRecent;
        bool wrapped;
        std::vector<float> byAge;
    };
    // With depth 3 and values 1 to 4, the 4 overwrites slot 0, so the most recent slot is 0 and
    // reading by age starts at slot 1: 2, 3, 4. A fifth value lands in slot 1, which leaves 3, 4,
    // 5.
    const Case cases[] = {
        // Slots past the newest value answer the zeros the ring was built with.
        {200, {1, 2, 3}, 3, 2, false, {1, 2, 3, 0}},
        {3, {1, 2, 3}, 3, 2, false, {1, 2, 3}},
        {3, {1, 2, 3, 4}, 3, 0, true, {2, 3, 4}},
        {3, {1, 2, 3, 4, 5}, 3, 1, true, {3, 4, 5}},
        {1, {7, 8}, 1, 0, true, {8}},
    };
    for (const Case& c : cases) {
        const HistoricData<float> ring = RingOf(c.depth, c.added);
        EXPECT_EQ(ring.GetCount(), c.count) << c.depth;
        EXPECT_EQ(ring.GetMostRecentElement(), c.mostRecent) << c.depth;
        EXPECT_EQ(ring.IsWrapped(), c.wrapped) << c.depth;
        for (size_t index = 0; index < c.byAge.size(); ++index) {
            EXPECT_EQ(ring[static_cast<int>(index)], c.byAge[index]) << c.depth << " at " << index;
        }
    }
}

TEST(HistoricData, TwoHundredAndOneValuesKeepTheNewestTwoHundred)
{
    HistoricData<float> ring(200);
    // Adds 0 through 200, one value more than the depth, so only the 0 is lost and age 0 now reads
    // 1.
    for (int value = 0; value <= 200; ++value) {
        ring.AddValue(static_cast<float>(value));
    }
    EXPECT_EQ(ring.GetCount(), 200);
    EXPECT_EQ(ring[0], 1.0f);
    EXPECT_EQ(ring[199], 200.0f);
}

TEST(HistoricData, IsCopiedAsAValue)
{
    HistoricData<float> original = RingOf(3, {1, 2});
    HistoricData<float> copy = original;
    // Neither the count nor the values of the copy change after this, so the two rings do not
    // share storage.
    original.AddValue(9);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy[1], 2.0f);
    EXPECT_EQ(original[2], 9.0f);
}

TEST(HistoricData, FloatGettersFormatTruncateAndRefuseOutsideTheRing)
{
    const HistoricData<float> ring = RingOf(200, {1, 2, -2.7f});
    std::string text = "kept";
    float real = 5.0f;
    int integer = 5;
    // The string form keeps two decimals, and the int form truncates toward zero, so -2.7 gives -2
    // rather than -3.
    EXPECT_TRUE(ring.GetValueAsString(1, &text));
    EXPECT_EQ(text, "2.00");
    EXPECT_TRUE(ring.GetValueAsFloat(2, &real));
    EXPECT_EQ(real, -2.7f);
    EXPECT_TRUE(ring.GetValueAsInt(2, &integer));
    EXPECT_EQ(integer, -2);
    // Index 200 equals the depth and INT_MIN is the most negative index. Each getter answers false
    // and leaves its output as it was, which the checks after the loop confirm for the float and
    // the int.
    for (int index : {-1, 200, INT_MIN}) {
        text = "kept";
        EXPECT_FALSE(ring.GetValueAsString(index, &text)) << index;
        EXPECT_FALSE(ring.GetValueAsFloat(index, &real)) << index;
        EXPECT_FALSE(ring.GetValueAsInt(index, &integer)) << index;
        EXPECT_EQ(text, "kept");
    }
    EXPECT_EQ(real, -2.7f);
    EXPECT_EQ(integer, -2);
}

TEST(HistoricData, AnEmptyRingAnswersFalseToEveryGetter)
{
    const HistoricData<float> ring(200);
    std::string text = "kept";
    float real = 5.0f;
    int integer = 5;
    EXPECT_FALSE(ring.GetValueAsString(0, &text));
    EXPECT_FALSE(ring.GetValueAsFloat(0, &real));
    EXPECT_FALSE(ring.GetValueAsInt(0, &integer));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(real, 5.0f);
    EXPECT_EQ(integer, 5);
}

TEST(HistoricData, OperatorFailsOnAnEmptyRingAndOutsideTheDepth)
{
    const HistoricData<float> empty(4);
    // An empty ring fails this first check before the index is looked at. The ring below has depth
    // 4 and one value, and both 4 and -1 report the same condition text.
    VornException failure = CatchVornFailure([&] { (void)empty[0]; });
    EXPECT_EQ(failure.m_caption, "HistoricData Error");
    EXPECT_EQ(failure.m_message,
              std::string("Cannot use [] operator on an empty history.") + ConditionLine("m_mostRecentElement >= 0"));

    const HistoricData<float> ring = RingOf(4, {1});
    for (int index : {4, -1}) {
        failure = CatchVornFailure([&] { (void)ring[index]; });
        EXPECT_EQ(failure.m_caption, "HistoricData Error");
        EXPECT_EQ(failure.m_message,
                  Stringf("Indexed history at [%d]; illegal (out of range), history has 4 values, must be in range "
                          "[0,3].",
                          index) +
                      ConditionLine("index < m_historyDepth"));
    }
}

TEST(HistoricData, ARingWithoutDepthHoldsNothing)
{
    // With a depth of zero or below, the added value is dropped instead of stored.
    for (int depth : {0, -5}) {
        HistoricData<float> ring(depth);
        ring.AddValue(1.0f);
        float real = 5.0f;
        EXPECT_EQ(ring.GetCount(), 0) << depth;
        EXPECT_FALSE(ring.GetValueAsFloat(0, &real)) << depth;
    }
}

TEST(HistoricData, OtherElementTypesGiveTheirThreeForms)
{
    struct Case
    {
        const char* type;
        const BaseHistoricData& ring;
        const char* text;
        float real;
        int integer;
    };
    HistoricData<int> ints(2);
    ints.AddValue(-7);
    HistoricData<long> longs(2);
    longs.AddValue(123456L);
    HistoricData<double> doubles(2);
    doubles.AddValue(-3.456);
    HistoricData<std::string> texts(2);
    texts.AddValue("12.75 units");
    HistoricData<double> huge(2);
    huge.AddValue(1e30);
    // Each ring is read through its base class, so the element type decides the three forms:
    // -3.456 gives "-3.46" and -3, and the text "12.75 units" gives its leading number 12.75,
    // which truncates to 12.
    const Case cases[] = {
        {"int", ints, "-7", -7.0f, -7},
        {"long", longs, "123456", 123456.0f, 123456},
        {"double", doubles, "-3.46", -3.456f, -3},
        {"string", texts, "12.75 units", 12.75f, 12},
        // Truncation is held to the int range rather than overflowing.
        {"huge double", huge, "1000000000000000019884624838656.00", 1e30f, INT_MAX},
    };
    for (const Case& c : cases) {
        std::string text;
        float real = 0.0f;
        int integer = 0;
        EXPECT_TRUE(c.ring.GetValueAsString(0, &text)) << c.type;
        EXPECT_TRUE(c.ring.GetValueAsFloat(0, &real)) << c.type;
        EXPECT_TRUE(c.ring.GetValueAsInt(0, &integer)) << c.type;
        EXPECT_EQ(text, c.text) << c.type;
        EXPECT_FLOAT_EQ(real, c.real) << c.type;
        EXPECT_EQ(integer, c.integer) << c.type;
    }
}

TEST(BaseHistoricData, TheBaseAnswersNoRead)
{
    // A base with no element type overrides nothing, so every getter answers false and the text
    // stays as given.
    struct BareRing : BaseHistoricData
    {
    } bare;
    std::string text = "kept";
    float real = 1.0f;
    int integer = 1;
    EXPECT_FALSE(bare.GetValueAsString(0, &text));
    EXPECT_FALSE(bare.GetValueAsFloat(0, &real));
    EXPECT_FALSE(bare.GetValueAsInt(0, &integer));
    EXPECT_EQ(text, "kept");
}
