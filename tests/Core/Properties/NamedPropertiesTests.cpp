/*
 * Tests NamedProperties, a set of typed values keyed by the case-insensitive hash of their names,
 * along with the TypedProperty values stored in it. Get reports why a fetch failed and leaves its
 * output unchanged unless it succeeds. Set replaces a value of any type stored under the same
 * hash. The tests cover deep copying, listing in hash order, parsing "name{key=value;...}" text
 * with ExtractNamedPropertiesFromString, the hash-keyed walk and in-place overwrite used by
 * per-frame code, and stored values keeping their address while other keys come and go.
 */
#include "Core/Diagnostics/VornException.h"
#include "Core/Properties/NamedProperties.h"

#include "support/ConsoleCapture.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

TEST(NamedProperties, GetReportsEmptyMissingWrongTypeAndFound)
{
    NamedProperties props;
    int value = -1;
    // An empty set answers NO_PROPERTIES for any name; once it holds a property, an unknown name
    // gives NO_SUCH_PROPERTY instead.
    EXPECT_EQ(props.Get("never-seen-name", value), PROPERTY_FETCH_NO_PROPERTIES);

    props.Set("a", 1);
    EXPECT_EQ(props.Get("A", value), PROPERTY_FETCH_OK);
    EXPECT_EQ(value, 1);

    value = -1;
    EXPECT_EQ(props.Get("b", value), PROPERTY_FETCH_NO_SUCH_PROPERTY);
    EXPECT_EQ(value, -1);

    float wrong = 9.0f;
    // Stored as int but asked for as float gives WRONG_TYPE, and the float keeps its 9.
    EXPECT_EQ(props.Get("a", wrong), PROPERTY_FETCH_WRONG_TYPE);
    EXPECT_EQ(wrong, 9.0f);
}

TEST(NamedProperties, SetReplacesAcrossTypes)
{
    NamedProperties props;
    props.Set("Name", "text"); // a C text is stored as std::string
    std::string text;
    EXPECT_EQ(props.Get("name", text), PROPERTY_FETCH_OK);
    EXPECT_EQ(text, "text");

    // "name" and "Name" are one key, so the int replaces the string rather than adding a second
    // property.
    props.Set("name", 5);
    EXPECT_EQ(props.Get("name", text), PROPERTY_FETCH_WRONG_TYPE);
    EXPECT_EQ(props.GetCount(), 1u);
}

TEST(NamedProperties, NamesSharingAHashAreOneProperty)
{
    ConsoleCapture console; // the collision is reported; keep it off the test output
    testing::internal::CaptureStderr();
    NamedProperties props;
    props.Set("az", 1);
    // "b[" has the same hash as "az" (3129), so this Set replaces the first value instead of
    // adding a second one.
    props.Set("b[", 2);
    testing::internal::GetCapturedStderr();
    int value = 0;
    EXPECT_EQ(props.GetCount(), 1u);
    // Looked up by hash, "az" reads the value stored under "b[".
    EXPECT_EQ(props.Get("az", value), PROPERTY_FETCH_OK);
    EXPECT_EQ(value, 2);
}

TEST(NamedProperties, CopiesAreDeepAndIndependent)
{
    NamedProperties inner;
    inner.Set("depth", 1);
    NamedProperties source;
    source.Set("count", 3);
    source.Set("inner", inner);

    // The copy clones each value, nested NamedProperties included, so changes made through the
    // copy leave the source's count and inner depth unchanged.
    NamedProperties copy(source);
    copy.Set("count", 4);
    NamedProperties copiedInner;
    ASSERT_EQ(copy.Get("inner", copiedInner), PROPERTY_FETCH_OK);
    copiedInner.Set("depth", 2);
    copy.Set("inner", copiedInner);

    int count = 0;
    source.Get("count", count);
    EXPECT_EQ(count, 3);
    NamedProperties sourceInner;
    source.Get("inner", sourceInner);
    int depth = 0;
    sourceInner.Get("depth", depth);
    EXPECT_EQ(depth, 1);

    NamedProperties assigned;
    assigned.Set("gone", true);
    // Assignment drops the target's own properties before copying, so "gone" is lost.
    assigned = source;
    bool gone = false;
    EXPECT_EQ(assigned.Get("gone", gone), PROPERTY_FETCH_NO_SUCH_PROPERTY);
    // Self-assignment must leave the properties intact.
    assigned = assigned;
    EXPECT_EQ(assigned.Get("count", count), PROPERTY_FETCH_OK);
}

TEST(NamedProperties, CopiesOnePropertyByName)
{
    NamedProperties source;
    source.Set("speed", 2.5f);
    NamedProperties destination;
    destination.Set("speed", std::string("old"));

    // Copies the one property found by name, replacing the destination's value of another type;
    // the call returns true only when the source holds that name.
    EXPECT_TRUE(destination.Set(source, "SPEED"));
    float speed = 0;
    EXPECT_EQ(destination.Get("speed", speed), PROPERTY_FETCH_OK);
    EXPECT_EQ(speed, 2.5f);
    EXPECT_FALSE(destination.Set(source, "missing"));
}

TEST(NamedProperties, CopyingFromItselfFailsQuotingTheCondition)
{
    NamedProperties properties;
    properties.Set("speed", 2.5f);
    // CatchVornFailure runs the call and returns the VornException it raised; copying a set into
    // itself is refused.
    VornException failure = CatchVornFailure([&] { properties.Set(properties, "speed"); });
    EXPECT_EQ(failure.m_caption, "NamedProperties internal error");
    EXPECT_EQ(failure.m_message,
              "NamedProperties::Set called trying to copy from Me to Me" + ConditionLine("&srcProperties != this"));
}

TEST(NamedProperties, ListsNamesValuesAndTypesInHashOrder)
{
    NamedProperties props;
    props.Set("argList", std::string("x y"));
    props.Set("args", 7u);

    std::vector<std::string> names{"kept"};
    // Names are appended after what the vector already holds, in ascending hash order: "args"
    // (3002589) comes before "argList" (2074284020).
    props.GetPropertyNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "args", "argList"}));

    std::vector<std::string> values;
    props.GetPropertyValuesAsStrings(values);
    EXPECT_EQ(values, (std::vector<std::string>{"7", "x y"}));

    std::vector<std::string> types;
    props.GetPropertyTypeNames(types);
    // Type names follow the same hash order as the values.
    EXPECT_EQ(types, (std::vector<std::string>{"unsigned int", "string"}));
}

// A value type without a text form of its own (outside any namespace, so its name prints plainly).
struct OpaqueValue
{
    int a = 0;
    int b = 0;
};

TEST(NamedProperties, ValueTextsOfTheBuiltInTypes)
{
    struct Case
    {
        std::unique_ptr<TypedPropertyBase> property;
        const char* typeName;
        const char* valueText;
    };
    Case cases[] = {
        {std::make_unique<TypedProperty<bool>>(true), "bool", "true"},
        {std::make_unique<TypedProperty<int>>(-12), "int", "-12"},
        {std::make_unique<TypedProperty<float>>(0.5f), "float", "0.5"},
        {std::make_unique<TypedProperty<double>>(1e20), "double", "1e+20"},
        {std::make_unique<TypedProperty<std::string>>("plain"), "string", "plain"},
        {std::make_unique<TypedProperty<OpaqueValue>>(OpaqueValue{}), "Unknown 8-byte type \"OpaqueValue\"", "?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.property->GetTypeName(), c.typeName);
        EXPECT_EQ(c.property->GetValueAsString(), c.valueText);
        // Clone gives a new property of the same dynamic type and value.
        std::unique_ptr<TypedPropertyBase> clone = c.property->Clone();
        EXPECT_TRUE(clone->IsSameTypeAs(*c.property));
        EXPECT_EQ(clone->GetValueAsString(), c.valueText);
    }
    // A bool property and an int property are not the same type.
    EXPECT_FALSE(cases[0].property->IsSameTypeAs(*cases[1].property));
}

TEST(ExtractNamedPropertiesFromString, ReadsBracedPairsAndCutsTheText)
{
    ConsoleCapture console;
    NamedProperties props;
    std::string text = "Spark{ size = 2 ; color=red}";
    // Whitespace around keys and values is trimmed, values are stored as strings, and the text
    // keeps only what precedes the brace.
    EXPECT_TRUE(ExtractNamedPropertiesFromString(text, props));
    EXPECT_EQ(text, "Spark");
    std::string size, color;
    EXPECT_EQ(props.Get("size", size), PROPERTY_FETCH_OK);
    EXPECT_EQ(props.Get("color", color), PROPERTY_FETCH_OK);
    EXPECT_EQ(size, "2");
    EXPECT_EQ(color, "red");
    EXPECT_TRUE(console.lines.empty());
}

TEST(ExtractNamedPropertiesFromString, ReportsBadPiecesAndBadBraces)
{
    struct Case
    {
        const char* text;
        bool result;
        const char* textAfter;
        int errorLines;
    };
    // An empty piece or a bad brace prints one red "Error in <text>" line; "{}" and a missing
    // closing brace return false with the text unchanged, "a=b=c" returns false after the text is
    // cut, and text with no braces prints nothing.
    const Case cases[] = {
        {"Spark{size=2;}", true, "Spark", 1}, // the empty piece after the final ';'
        {"Spark{}", false, "Spark{}", 1},     {"Spark{size=2", false, "Spark{size=2", 1},
        {"Spark", false, "Spark", 0},         {"", false, "", 0},
        {"Spark{a=b=c}", false, "Spark", 1},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        NamedProperties props;
        std::string text = c.text;
        EXPECT_EQ(ExtractNamedPropertiesFromString(text, props), c.result) << c.text;
        EXPECT_EQ(text, c.textAfter) << c.text;
        ASSERT_EQ(static_cast<int>(console.lines.size()), c.errorLines) << c.text;
        if (c.errorLines > 0) {
            EXPECT_EQ(console.lines[0].text, std::string("Error in ") + c.text + "\n");
            EXPECT_EQ(console.lines[0].color.r, 255);
        }
    }
}

TEST(NamedProperties, AddPropertiesFromLaysTheSourceOverTheTarget)
{
    NamedProperties source;
    source.Set("Size", 7);
    source.Set("Label", "from source");
    NamedProperties target;
    target.Set("size", std::string("old"));
    target.Set("Offset", 3.5f);

    // Each source property is cloned over the target property with the same hash, whatever its
    // type, and properties only the target holds stay.
    target.AddPropertiesFrom(source);

    int size = 0;
    EXPECT_EQ(target.Get("Size", size), PROPERTY_FETCH_OK);
    EXPECT_EQ(size, 7);
    std::string label;
    EXPECT_EQ(target.Get("Label", label), PROPERTY_FETCH_OK);
    EXPECT_EQ(label, "from source");
    float offset = 0.0f;
    EXPECT_EQ(target.Get("Offset", offset), PROPERTY_FETCH_OK);
    EXPECT_EQ(offset, 3.5f);
    // "Size" from the source replaced "size", so three properties remain, not four.
    EXPECT_EQ(target.GetCount(), 3u);

    // The copies are the target's own: changing the source later leaves them alone.
    source.Set("Size", 8);
    EXPECT_EQ(target.Get("Size", size), PROPERTY_FETCH_OK);
    EXPECT_EQ(size, 7);
}

TEST(NamedProperties, RemovePropertyAnswersWhetherItRemovedOne)
{
    NamedProperties props;
    // Removing from an empty set, or removing a name that is not present, returns false.
    EXPECT_FALSE(props.RemoveProperty("WidgetDefinition"));
    props.Set("WidgetDefinition", 1);
    props.Set("Name", "x");
    EXPECT_FALSE(props.RemoveProperty("Parent"));
    // Removal ignores case, like every lookup by name.
    EXPECT_TRUE(props.RemoveProperty("widgetdefinition"));
    int value = 0;
    EXPECT_EQ(props.Get("WidgetDefinition", value), PROPERTY_FETCH_NO_SUCH_PROPERTY);
    EXPECT_EQ(props.GetCount(), 1u);
}

// The walk the widgets' property application makes: keys in ascending order, the values found by key,
// clones stored and removed by key while the walk goes on.
TEST(NamedProperties, IsWalkedByKeyWhileItChanges)
{
    NamedProperties source;
    source.Set("Size", 3);
    source.Set("Name", "Panel");
    NamedProperties target;
    std::vector<unsigned> keys;
    // GetHashes lists the keys in ascending order, as the next check shows.
    source.GetHashes(keys);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_LT(keys[0], keys[1]);

    for (unsigned key : keys) {
        const TypedPropertyBase* value = source.FindByHash(key);
        ASSERT_NE(value, nullptr);
        // Stores a clone under the same hash, so the value removed from the source just after
        // stays valid in the target.
        target.SetCloneByHash(key, *value);
        // Removing the current key while walking the separately held key list is allowed, since
        // the removal does not touch that list.
        EXPECT_TRUE(source.RemovePropertyByHash(key));
    }

    EXPECT_TRUE(source.IsEmpty());
    // Once a key is removed, both removal and lookup by that hash report it absent.
    EXPECT_FALSE(source.RemovePropertyByHash(keys[0]));
    EXPECT_EQ(source.FindByHash(keys[0]), nullptr);
    std::string name;
    int size = 0;
    EXPECT_EQ(target.Get("Name", name), PROPERTY_FETCH_OK);
    EXPECT_EQ(name, "Panel");
    EXPECT_EQ(target.Get("Size", size), PROPERTY_FETCH_OK);
    EXPECT_EQ(size, 3);
}

// What a value written every frame relies on: the stored value is overwritten where it lies, a value of
// another type is replaced.
TEST(NamedProperties, SetValueByHashOverwritesInPlaceOrReplacesAnotherType)
{
    NamedProperties props;
    const unsigned hash = HashedCaseInsensitiveString::CalculateHash("Offset");
    // SetValueByHash takes the hash directly, with the value type as template argument.
    props.SetValueByHash<float>(hash, 1.5f);
    float* stored = nullptr;
    ASSERT_EQ(props.GetStoredValue("offset", stored), PROPERTY_FETCH_OK);
    props.SetValueByHash<float>(hash, 2.5f);
    // For the same type the value is overwritten where it lies, so the earlier pointer sees 2.5.
    EXPECT_EQ(*stored, 2.5f) << "the same value, overwritten";

    // A value of another type under the same hash replaces the float rather than being converted,
    // and the count stays at one.
    props.SetValueByHash<int>(hash, 4);
    int whole = 0;
    float real = 0.0f;
    EXPECT_EQ(props.Get("Offset", whole), PROPERTY_FETCH_OK);
    EXPECT_EQ(whole, 4);
    EXPECT_EQ(props.Get("Offset", real), PROPERTY_FETCH_WRONG_TYPE);
    EXPECT_EQ(props.GetCount(), 1u);
}

// Many keys stored, overwritten and removed in a mixed order, checked against an ordered map after every
// step: a key removed from the middle of a run of neighbours must leave every other key findable, the
// count right and the keys listed in ascending order; a copy taken after removals must hold the same.
TEST(NamedProperties, StaysFindableThroughGrowthOverwritesAndRemovals)
{
    NamedProperties props;
    std::map<unsigned, int> expected;
    // A fixed seed, so every run takes the same 3000 steps.
    unsigned seed = 12345u;
    auto nextRandom = [&seed] {
        // A linear congruential step with 32-bit unsigned wrap-around; returning bits 8 to 23
        // gives values from 0 to 65535.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xffffu;
    };
    auto checkAgainstExpected = [&expected](const NamedProperties& checked, int step) {
        ASSERT_EQ(checked.GetCount(), expected.size()) << "step " << step;
        std::vector<unsigned> keys;
        checked.GetHashes(keys);
        std::vector<unsigned> expectedKeys;
        for (const auto& [key, value] : expected) {
            expectedKeys.push_back(key);
            int found = -1;
            ASSERT_EQ(checked.GetByHash(key, found), PROPERTY_FETCH_OK) << "key " << key << " at step " << step;
            EXPECT_EQ(found, value) << "key " << key << " at step " << step;
        }
        EXPECT_EQ(keys, expectedKeys) << "step " << step;
    };
    for (int step = 0; step < 3000; ++step) {
        // Keys from a small range, so that stores and removals keep meeting keys already there; a few far
        // ones, including 0 and the largest key.
        const unsigned pick = nextRandom();
        // One pick in seven goes far: to 0 when the pick is also a multiple of 3, otherwise to one
        // of the five largest keys, 0xffffffff down to 0xfffffffb; the rest fall in 0 to 299.
        const unsigned key = pick % 7 == 0 ? (pick % 3 == 0 ? 0u : 0xffffffffu - pick % 5) : pick % 300;
        // About one step in three removes a key; the rest store the step number, overwriting any
        // value already there.
        if (nextRandom() % 3 == 0) {
            const bool removed = props.RemovePropertyByHash(key);
            // The result must match whether the map held the key.
            EXPECT_EQ(removed, expected.erase(key) == 1) << "step " << step;
            int none = 0;
            EXPECT_NE(props.GetByHash(key, none), PROPERTY_FETCH_OK) << "step " << step;
        } else {
            props.SetValueByHash<int>(key, step);
            expected[key] = step;
        }
        if (step % 100 == 0) {
            checkAgainstExpected(props, step);
            // A copy built from the set after removals must pass the same checks.
            checkAgainstExpected(NamedProperties(props), step);
        }
    }
    checkAgainstExpected(props, 3000);
    // Iterates over a copy of the map, because the loop erases from expected.
    for (const auto& [key, value] : std::map<unsigned, int>(expected)) {
        EXPECT_TRUE(props.RemovePropertyByHash(key));
        expected.erase(key);
    }
    // With every key removed, the set must still accept new names.
    EXPECT_TRUE(props.IsEmpty());
    props.Set("Size", 2);
    int size = 0;
    EXPECT_EQ(props.Get("size", size), PROPERTY_FETCH_OK);
    EXPECT_EQ(size, 2);
}

// A value a caller holds on to (an animation's cursor) lives where it was stored while other keys come
// and go around it and the set grows.
TEST(NamedProperties, AStoredValueStaysPutWhileOtherKeysComeAndGo)
{
    NamedProperties props;
    props.Set<float>("Cursor", 1.0f);
    float* cursor = nullptr;
    // A pointer to the stored float itself.
    ASSERT_EQ(props.GetStoredValue("Cursor", cursor), PROPERTY_FETCH_OK);
    for (int key = 0; key < 200; ++key) {
        props.Set<int>("Other" + std::to_string(key), key);
    }
    for (int key = 0; key < 200; key += 2) {
        EXPECT_TRUE(props.RemoveProperty("Other" + std::to_string(key)));
    }
    *cursor = 3.0f;
    // The write through the pointer above landed in the stored property, as this Get confirms.
    float read = 0.0f;
    ASSERT_EQ(props.Get("cursor", read), PROPERTY_FETCH_OK);
    EXPECT_EQ(read, 3.0f);
    float* again = nullptr;
    ASSERT_EQ(props.GetStoredValue("Cursor", again), PROPERTY_FETCH_OK);
    // The same address comes back after the growth and the removals.
    EXPECT_EQ(again, cursor);
    // Cursor plus the 100 odd-numbered Other keys that were not removed.
    EXPECT_EQ(props.GetCount(), 101u);
}
