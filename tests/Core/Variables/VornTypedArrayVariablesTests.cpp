/*
 * Checks typed array variables: reading and writing the whole list or one element, splitting a
 * value text at the separator and evaluating each piece, keeping empty string elements through a
 * round trip, PopBack and PushBack, index bounds, and references between arrays. Each test creates
 * variables by descriptor and value text, then compares the text they give back. INDEX_INVALID
 * stands for the whole list. Failures are caught as VornException and checked by caption and
 * message.
 */
#include "Core/Variables/VornTypedArrayVariables.h"

#include "VariableSystemFixture.h"

#include <gtest/gtest.h>

namespace {
// Empty subclass so these tests group under their own name while taking everything else from
// VariableSystemTest.
class ArrayVariables : public VariableSystemTest
{
};
} // namespace

TEST_F(ArrayVariables, ReadAndWriteTheWholeListOrOneElement)
{
    VornVariable* list = Create("int[] $list", "3|5|8");
    EXPECT_TRUE(list->IsArray());
    EXPECT_EQ(list->Size(), 3);
    EXPECT_EQ(list->GetValueAsString(1), "5");
    // INDEX_INVALID reads the whole list, joined with '|', the separator a plain "[]" descriptor
    // gives.
    EXPECT_EQ(list->GetValueAsString(INDEX_INVALID), "3|5|8");
    EXPECT_EQ(list->GetDefaultValueAsString(), "3|5|8");
    // The description starts with the current value, then the element type with "array", then the
    // default text in quotes.
    EXPECT_EQ(list->GetDescription(), "3|5|8 (int array, default is \"3|5|8\")");

    list->SetValueFromString("7", 1);
    EXPECT_EQ(list->GetValueAsString(INDEX_INVALID), "3|7|8");
    // A written element is evaluated as an expression, so "2+2" stores 4 at index 0.
    list->SetValueFromString("2+2", 0);
    EXPECT_EQ(list->GetValueAsString(INDEX_INVALID), "4|7|8");
    // Reset rebuilds the list from the default text kept at creation, undoing both element writes.
    list->ResetToDefault();
    EXPECT_EQ(list->GetValueAsString(INDEX_INVALID), "3|5|8");
}

TEST_F(ArrayVariables, SplitTheWholeTextAtTheirSeparatorAndEvaluateEachPiece)
{
    struct ListCase
    {
        const char* descriptor;
        const char* valueText;
        int size;
        const char* value;
    };
    // Each case gives a descriptor, a value text, the expected size and the expected joined value;
    // the "[,]" descriptor makes ',' the separator.
    const ListCase cases[] = {
        {"int[,] $commas", "1,2", 2, "1,2"},        {"int[] $empty", "", 0, ""},
        {"int[] $trailing", "1|2|", 3, "1|2|0"}, // the empty last piece is 0
        {"int[] $computed", "2*3|4", 1, "6"},    // the whole text is one expression first: 2 * atoi("3|4")
        {"float[] $floats", "1.5|2", 2, "1.5|2"},   {"bool[] $flags", "true|TRUE|0", 3, "true|true|false"},
        {"string[] $words", "a| b |c", 3, "a|b|c"}, // each piece is an expression, so it is trimmed
    };
    // Every case uses its own name, so no creation meets an existing variable.
    for (const ListCase& c : cases) {
        VornVariable* list = Create(c.descriptor, c.valueText);
        EXPECT_EQ(list->Size(), c.size) << c.descriptor;
        EXPECT_EQ(list->GetValueAsString(INDEX_INVALID), c.value) << c.descriptor;
    }
}

// The joined text put a separator only after a non-empty text, so an empty first element vanished on a
// write and read back; every element now stands between separators, empty ones included.
TEST_F(ArrayVariables, KeepEmptyStringElementsThroughTheirText)
{
    // Texts have an empty first, middle, last or every element; sizes holds the count each should
    // split into, e.g. "||" gives three empty strings.
    const char* texts[] = {"|b", "a||c", "a|", "||"};
    const int sizes[] = {2, 3, 2, 3};
    for (size_t i = 0; i < std::size(texts); ++i) {
        // The loop index makes a distinct name per case, e.g. $list0.
        VornVariable* list = Create(Stringf("string[] $list%zu", i), texts[i]);
        ASSERT_EQ(list->Size(), sizes[i]) << texts[i];
        std::string written = list->GetValueAsString(INDEX_INVALID);
        EXPECT_EQ(written, texts[i]);
        // Writing the joined text back must give the same count and text, so empty elements
        // survive a full round trip.
        list->SetValueFromString(written, INDEX_INVALID);
        EXPECT_EQ(list->Size(), sizes[i]) << texts[i];
        EXPECT_EQ(list->GetValueAsString(INDEX_INVALID), texts[i]);
    }
    // Reading single elements shows the empty first element is a real entry in front of "b".
    VornVariable* list = Create("string[] $firstEmpty", "|b");
    EXPECT_EQ(list->GetValueAsString(0), "");
    EXPECT_EQ(list->GetValueAsString(1), "b");
}

TEST_F(ArrayVariables, PopBackReadsTheLastElementWithoutRemovingIt)
{
    VornVariable* floats = Create("float[] $floats", "1.5");
    EXPECT_EQ(floats->GetValueAsString(0), "1.5");
    // PopBack formats the float with six decimals where the element read gives "1.5", and the size
    // check after it shows nothing was removed.
    EXPECT_EQ(floats->PopBackAsString(), "1.500000");
    EXPECT_EQ(floats->Size(), 1);

    VornVariable* empty = Create("int[] $empty", "");
    // On an empty array PopBack fails with an empty caption, and the message ends with the failed
    // condition.
    VornException e = CatchVornFailure([&] { empty->PopBackAsString(); });
    EXPECT_EQ(e.m_caption, "");
    EXPECT_EQ(e.m_message,
              "Array variable $empty is empty.  Cannot PopBack on it.\n" + ConditionLine("m_vector.size() > 0"));
}

TEST_F(ArrayVariables, PushBackConvertsTheTextWithoutEvaluatingIt)
{
    VornVariable* ints = Create("int[] $ints", "1");
    ints->PushBackValueAsString("2+2"); // atoi: 2
    EXPECT_EQ(ints->GetValueAsString(INDEX_INVALID), "1|2");

    VornVariable* flags = Create("bool[] $flags", "");
    // "True" and "true" both give true, while "1" and "yes" give false.
    for (const char* text : {"True", "true", "1", "yes"}) {
        flags->PushBackValueAsString(text);
    }
    EXPECT_EQ(flags->GetValueAsString(INDEX_INVALID), "true|true|false|false");

    VornVariable* words = Create("string[] $words", "");
    // The text is stored as written, spaces and '+' included, where a created string list would
    // trim and evaluate each piece.
    words->PushBackValueAsString("a + b");
    EXPECT_EQ(words->GetValueAsString(0), "a + b");
}

TEST_F(ArrayVariables, IndexesOutsideTheListFail)
{
    VornVariable* list = Create("int[] $arr", "1|2|3");
    // Reads and writes word a bad index differently; -2 is below the range and 3 is one past the
    // last index of a three-element list.
    VornException get = CatchVornFailure([&] { list->GetValueAsString(-2); });
    EXPECT_EQ(get.m_caption, "VornTypedArrayVariable::GetValueAsString");
    EXPECT_EQ(get.m_message, "Invalid array index -2 for array variable $arr\n");
    VornException set = CatchVornFailure([&] { list->SetValueFromString("1", 3); });
    EXPECT_EQ(set.m_caption, "VornTypedArrayVariable::SetValueFromString");
    EXPECT_EQ(set.m_message, "Illegal array index: 3 for array variable $arr\n");
    // The failed write leaves all three elements in place.
    EXPECT_EQ(list->Size(), 3);
}

TEST_F(ArrayVariables, ReferToAnotherArrayOfTheSameClassButKeepTheirOwnSeparator)
{
    VornVariable* source = Create("int[] $source", "1|2");
    // A value text that is exactly the name of an int array makes a reference, yet the reference
    // keeps ',' as its own separator.
    VornVariable* reference = Create("int[,] $reference", "$source");
    ASSERT_TRUE(reference->IsReference());
    EXPECT_EQ(reference->GetArraySeparator(), ',');
    // Pushes and element writes through the reference land in $source, so both report 9|2|3 and
    // size 3.
    reference->PushBackValueAsString("3");
    EXPECT_EQ(source->GetValueAsString(INDEX_INVALID), "1|2|3");
    reference->SetValueFromString("9", 0);
    EXPECT_EQ(source->GetValueAsString(0), "9");
    EXPECT_EQ(reference->Size(), 3);
    // The description names the target and shows the target's default "1|2".
    EXPECT_EQ(reference->GetDescription(), "Referencing $source: 9|2|3 (int array, default is \"1|2\")");

    // Making $source refer to $reference would lead back to $source, so SetReference refuses it.
    VornException loop = CatchVornFailure([&] { source->SetValueFromString("$reference", INDEX_INVALID); });
    EXPECT_EQ(loop.m_caption, "VornTypedArrayVariable::SetReference");
}

TEST_F(ArrayVariables, AValueTextNamingAnotherClassWarnsAndTakesItsValue)
{
    Create("string[] $words", "4|5");
    // A string array is another class, so $ints takes the converted value "4|5" instead of a
    // reference, and a warning is logged.
    VornVariable* ints = Create("int[] $ints", "$words");
    EXPECT_FALSE(ints->IsReference());
    EXPECT_EQ(ints->GetValueAsString(INDEX_INVALID), "4|5");
    EXPECT_TRUE(console.Contains("WARNING: Attempt to make int[] variable $ints a reference to string[] variable "
                                 "$words, but incompatible types!\n"));

    // A reference target may not carry an index; this fails outright rather than warning.
    VornException indexed = CatchVornFailure([] { Create("int[] $more", "$words[1]"); });
    EXPECT_EQ(indexed.m_caption, "VornTypedArrayVariable::SetReference");
    EXPECT_EQ(indexed.m_message, "Illegal variable reference name $words[1]: cannot have array index.\n" +
                                     ConditionLine("arrayIndex == INDEX_INVALID"));
}
