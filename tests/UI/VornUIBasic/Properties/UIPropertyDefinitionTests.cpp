// The property vocabulary: the base widget's 185 definitions against the table kept in
// data/UI/BaseWidgetProperties.tsv, the class-defaults records, first registration winning, and text set
// into typed properties by the registered type.
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Properties/UIValueFromText.h"

#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Renderer/Texture.h"
#include "UI/VornUIBasic/DataSources/DataSource.h"

#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace {

// One row of the table file: the seven tab-separated cells in column order. The flags stay as text
// so they can be compared with what Hex prints, for example "0x50" or "0".
struct ExpectedDefinition
{
    std::string name, category;
    int typeCode = 0;
    std::string actionFlags, callbackFlags, typeName, defaultText;
};

// Reads the table relative to the working directory and skips blank lines and lines starting with
// '#'. A row whose cell count is not seven is reported as a failure and left out, so the callers'
// size checks also catch it. A missing file gives an empty vector and one failed expectation.
// std::stoi throws on a type-code cell that is not numeric.
std::vector<ExpectedDefinition> ReadExpectedDefinitions()
{
    std::ifstream file("data/UI/BaseWidgetProperties.tsv");
    EXPECT_TRUE(file) << "the table of base widget properties is missing";
    std::vector<ExpectedDefinition> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> cells = SplitString(line, '\t', false);
        EXPECT_EQ(cells.size(), 7u) << line;
        if (cells.size() == 7) {
            rows.push_back({cells[0], cells[1], std::stoi(cells[2]), cells[3], cells[4], cells[5], cells[6]});
        }
    }
    return rows;
}

// Looks a definition up by the case-insensitive hash of its name, so "SIZE", "size" and "Size" all
// find the same definition, as the registration tests below rely on.
const UIPropertyDefinitionBase* FindDefinition(const std::string& name)
{
    return FindUIPropertyDefinition(HashedCaseInsensitiveString::CalculateHash(name));
}

const WidgetClassDefaults& BaseRecord()
{
    const WidgetClassDefaults* record = FindWidgetClassDefaults("BaseWidget");
    EXPECT_NE(record, nullptr);
    return *record;
}

// Names come back in the set's own order. The basic-record test pairs them by index with
// PropertyValuesOf, so both listings must walk the set in the same order.
std::vector<std::string> NamesOf(const NamedProperties& properties)
{
    std::vector<std::string> names;
    properties.GetPropertyNames(names);
    return names;
}

std::vector<std::string> PropertyValuesOf(const NamedProperties& properties)
{
    std::vector<std::string> values;
    properties.GetPropertyValuesAsStrings(values);
    return values;
}

// Copies the one named property into a fresh set, so that the set-wide string listing yields just
// that value. It returns "(none)" when the copy leaves the set empty, which keeps the failure
// message readable.
std::string ValueTextOf(const NamedProperties& properties, const std::string& name)
{
    NamedProperties one;
    one.Set(properties, name);
    std::vector<std::string> values = PropertyValuesOf(one);
    return values.empty() ? "(none)" : values[0];
}

// Uses the same single-entry copy as ValueTextOf, but reports the stored type name instead of the
// value.
std::string TypeNameOf(const NamedProperties& properties, const std::string& name)
{
    NamedProperties one;
    one.Set(properties, name);
    std::vector<std::string> typeNames;
    one.GetPropertyTypeNames(typeNames);
    return typeNames.empty() ? "(none)" : typeNames[0];
}

// Prints the flags the way the table writes them: "0" for zero, otherwise lowercase hex with a 0x
// prefix, so 80 becomes "0x50".
std::string Hex(uint32_t flags)
{
    return flags == 0 ? "0" : Stringf("0x%x", flags);
}

} // namespace

// The count is asserted first so that a short or malformed table fails outright instead of
// checking nothing. Each field is then compared, with the flags turned into table text by Hex and
// the row's name attached to every failure.
TEST(BaseWidgetProperties, EveryDefinitionMatchesTheTable)
{
    std::vector<ExpectedDefinition> expected = ReadExpectedDefinitions();
    ASSERT_EQ(expected.size(), 185u);
    for (const ExpectedDefinition& row : expected) {
        const UIPropertyDefinitionBase* definition = FindDefinition(row.name);
        ASSERT_NE(definition, nullptr) << row.name;
        // Lookup ignores case, so this check is what ties the stored spelling of the name to the
        // table's exact spelling.
        EXPECT_EQ(definition->name, row.name);
        EXPECT_EQ(definition->category, row.category) << row.name;
        EXPECT_EQ(definition->typeCode, row.typeCode) << row.name;
        EXPECT_EQ(Hex(definition->actionFlags), row.actionFlags) << row.name;
        EXPECT_EQ(Hex(definition->callbackFlags), row.callbackFlags) << row.name;
        EXPECT_EQ(definition->typeName, row.typeName) << row.name;
        EXPECT_EQ(definition->defaultValueText, row.defaultText) << row.name;
    }
}

// Both wordings are checked exactly, including the double space in the second. The count over
// every table row then proves that no other definition carries a description.
TEST(BaseWidgetProperties, OnlyTwoDefinitionsHaveDescriptions)
{
    EXPECT_EQ(FindDefinition("OnEvent")->description,
              "Properties to inject into the widget if the event named is fired.");
    EXPECT_EQ(FindDefinition("EventHandler")->description,
              "Properties to inject into the widget if the event named is fired.  Does not subscribe however (use "
              "SubscribeEvent)");
    int described = 0;
    for (const ExpectedDefinition& row : ReadExpectedDefinitions()) {
        described += FindDefinition(row.name)->description.empty() ? 0 : 1;
    }
    EXPECT_EQ(described, 2);
}

// The record holds one default per definition (185). Each default must be stored under the
// definition's type name. Three defaults are then read back into their own C++ types, to show they
// are stored as typed values and not as text.
TEST(BaseWidgetProperties, TheBaseRecordHoldsEveryDefaultInItsType)
{
    const WidgetClassDefaults& record = BaseRecord();
    EXPECT_EQ(record.typeName, "BaseWidget");
    EXPECT_EQ(record.defaults.GetCount(), 185u);
    for (const ExpectedDefinition& row : ReadExpectedDefinitions()) {
        EXPECT_EQ(TypeNameOf(record.defaults, row.name), row.typeName) << row.name;
        // A colour range's own text shows one colour when both ends are equal; the definition shows both.
        if (row.typeCode != 13) {
            EXPECT_EQ(ValueTextOf(record.defaults, row.name), row.defaultText) << row.name;
        }
    }
    Vector2 size;
    EXPECT_EQ(record.defaults.Get("Size", size), PROPERTY_FETCH_OK);
    EXPECT_EQ(size, Vector2(100.0f, 50.0f));
    // Starting from ANCHORING_INVALID means the comparison can only pass if Get actually wrote the
    // value.
    UIAnchoringType bottom = ANCHORING_INVALID;
    EXPECT_EQ(record.defaults.Get("AnchoringAtBottom", bottom), PROPERTY_FETCH_OK);
    EXPECT_EQ(bottom, ANCHORING_FREE);
    int parent = 0;
    EXPECT_EQ(record.defaults.Get("Parent", parent), PROPERTY_FETCH_OK);
    EXPECT_EQ(parent, -1);
}

// stateDefaults holds one set per state. Only Disabled has entries (BaseColor and BorderColor) and
// only Selected has one (TintGradient); the other ten sets are empty.
TEST(BaseWidgetProperties, TwelveStateSetsWithThreeStateDefaults)
{
    const WidgetClassDefaults& record = BaseRecord();
    ASSERT_EQ(record.stateDefaults.size(), 12u);
    for (int state = 0; state < NUM_UI_STATES; ++state) {
        // For example, UI_STATE_DISABLED expects 2, UI_STATE_SELECTED expects 1, and UI_STATE_IDLE
        // expects 0.
        size_t expectedCount = state == UI_STATE_DISABLED ? 2u : (state == UI_STATE_SELECTED ? 1u : 0u);
        EXPECT_EQ(record.stateDefaults[state].GetCount(), expectedCount) << state;
    }
    Rgba color;
    EXPECT_EQ(record.stateDefaults[UI_STATE_DISABLED].Get("BaseColor", color), PROPERTY_FETCH_OK);
    EXPECT_EQ(ValueTextOf(record.stateDefaults[UI_STATE_DISABLED], "BaseColor"), "128,128,128");
    EXPECT_EQ(ValueTextOf(record.stateDefaults[UI_STATE_DISABLED], "BorderColor"), "140,140,140");
    float gradient = 0.0f;
    EXPECT_EQ(record.stateDefaults[UI_STATE_SELECTED].Get("TintGradient", gradient), PROPERTY_FETCH_OK);
    EXPECT_EQ(gradient, -0.3f);
}

// The record is found by a lowercase name, so record lookup ignores case too. Comparing the two
// name lists first guarantees that the index-wise value loop pairs the same property in both
// records.
TEST(BaseWidgetProperties, TheBasicRecordDiffersFromTheBaseRecordOnlyInStyle)
{
    const WidgetClassDefaults* basic = FindWidgetClassDefaults("basicwidget");
    ASSERT_NE(basic, nullptr);
    const WidgetClassDefaults& base = BaseRecord();
    EXPECT_EQ(basic->typeName, "BasicWidget");
    EXPECT_EQ(NamesOf(basic->defaults), NamesOf(base.defaults));
    std::vector<std::string> names = NamesOf(base.defaults);
    std::vector<std::string> baseValues = PropertyValuesOf(base.defaults);
    std::vector<std::string> basicValues = PropertyValuesOf(basic->defaults);
    ASSERT_EQ(baseValues.size(), basicValues.size());
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "Style") {
            EXPECT_EQ(baseValues[i], "BaseWidget");
            EXPECT_EQ(basicValues[i], "BasicWidget");
        } else {
            EXPECT_EQ(baseValues[i], basicValues[i]) << names[i];
        }
    }
    ASSERT_EQ(basic->stateDefaults.size(), 12u);
    EXPECT_EQ(ValueTextOf(basic->stateDefaults[UI_STATE_DISABLED], "BorderColor"), "140,140,140");
    // The definition was made by the base record, first in the order.
    EXPECT_EQ(FindDefinition("Style")->defaultValueText, "BaseWidget");
    // An unregistered name gives a null record rather than a failure.
    EXPECT_EQ(FindWidgetClassDefaults("NoSuchWidget"), nullptr);
}

// Definitions are shared and keyed by name hash, and "Size" already exists from the base widget.
// Its name, category, type, flags, description and default text therefore stay as first
// registered, and this call's values for them are ignored. The record passed in is separate and
// still takes a default from each call.
TEST(RegisterWidgetProperty, ALaterRegistrationKeepsTheDefinitionAndStoresItsOwnDefault)
{
    WidgetClassDefaults record;
    RegisterWidgetProperty<Vector2>("Size", "another", "Other", record, Vector2(7.0f, 8.0f), PROPERTY_TYPE_VECTOR2, 0,
                                    0);
    // A different case and a different value type still count as the same property, both for the
    // definition and for the record entry.
    RegisterWidgetProperty<float>("size", "", "Other", record, 2.5f, PROPERTY_TYPE_FLOAT, 0x1, 0x4);
    const UIPropertyDefinitionBase* size = FindDefinition("SIZE");
    EXPECT_EQ(size->name, "Size");
    EXPECT_EQ(size->category, "Geometry");
    EXPECT_EQ(size->typeCode, PROPERTY_TYPE_VECTOR2);
    // These are the flags of the first registration, not the 0 or 0x1 passed in this test.
    EXPECT_EQ(size->actionFlags, 0x50u);
    EXPECT_EQ(size->description, "");
    EXPECT_EQ(size->defaultValueText, "100,50");
    // The record keeps the later value of the two it was given, of whatever type.
    EXPECT_EQ(record.defaults.GetCount(), 1u);
    float value = 0.0f;
    EXPECT_EQ(record.defaults.Get("Size", value), PROPERTY_FETCH_OK);
    EXPECT_EQ(value, 2.5f);
}

// For a name nothing has registered yet, the first call builds the definition from its own
// arguments. The type name comes from the C++ value type and the default text from the value's
// text form. The "TestOnly" prefix keeps these names apart from the base widget's vocabulary in
// the shared definition table.
TEST(RegisterWidgetProperty, ANewNameMakesItsDefinitionFromTheFirstDefault)
{
    WidgetClassDefaults record;
    // The const char* argument is stored and described as "string".
    RegisterWidgetProperty("TestOnlyCaption", "A caption.", "TestOnly", record, "Hello", PROPERTY_TYPE_STRING, 0x10,
                           0x10);
    RegisterWidgetProperty<RgbaInterval>("TestOnlyRange", "", "TestOnly", record, RgbaInterval(Rgba(1, 2, 3)),
                                         PROPERTY_TYPE_RGBA_INTERVAL, 0, 0x80);
    const UIPropertyDefinitionBase* caption = FindDefinition("testonlycaption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->typeName, "string");
    EXPECT_EQ(caption->defaultValueText, "Hello");
    EXPECT_EQ(caption->description, "A caption.");
    // A range built from one colour has equal ends, yet the definition's text still shows both of
    // them in parentheses.
    EXPECT_EQ(FindDefinition("TestOnlyRange")->defaultValueText, "(1,2,3)~(1,2,3)");
    std::string text;
    EXPECT_EQ(record.defaults.Get("TestOnlyCaption", text), PROPERTY_FETCH_OK);
    EXPECT_EQ(text, "Hello");
}

// Each case starts from a set that already holds an int under the same name. A count of one plus
// the reported type name show that the text replaced the old entry with a value of the registered
// type, not of the old one.
TEST(SetWidgetPropertyFromString, ConvertsTheTextByTheRegisteredType)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* typeName;
        const char* valueText;
    };
    // The cases show the fallbacks. Leading digits parse ("12abc" gives 12), while "x" gives 0.
    // Bool reads "TRUE" in any case but "yes" as false. Blanks in strings are kept. Six matrix
    // numbers fill the first six slots and the rest stay as identity. An "rgba:" prefix is
    // accepted. Unknown keywords become "BaseWidget", "INVALID!", "INVALID" or "ONE", depending on
    // the type.
    const Case cases[] = {
        {"Type", "menubar", "WidgetType", "MenuBar"},
        {"Type", "Nothing", "WidgetType", "BaseWidget"},
        {"Parent", "12abc", "int", "12"},
        {"ForState", "Focused", "Unknown 4-byte type \"UIState\"", "?"},
        {"Name", " Both Blanks ", "string", " Both Blanks "},
        {"Enabled", "TRUE", "bool", "true"},
        {"Enabled", "yes", "bool", "false"},
        {"BorderThickness", "x", "int", "0"},
        {"BaseAlpha", "0.25", "float", "0.25"},
        {"AnimStartTime", "1.5e3", "double", "1500"},
        {"Size", "10,20", "Vector2", "10,20"},
        {"TransformMatrix", "2|0|0|0|0|3", "Matrix4", "2|0|0|0|0|3|0|0|0|0|1|0|0|0|0|1"},
        {"BaseColor", "rgba:1,2,3,4", "Rgba", "1,2,3,4"},
        {"BaseColorInterval", "0,0,0~255,255,255", "RgbaInterval", "(0,0,0)~(255,255,255)"},
        {"DockingStyle", "fill", "DockingStyle", "Fill"},
        {"DockingStyle", "Sideways", "DockingStyle", "INVALID!"},
        {"AnchoringAtTop", "proportional", "AnchoringType", "Proportional"},
        {"ChildResizeBehavior", "growonly", "ChildResizeBehavior", "GrowOnly"},
        {"BaseColorBlendFactorSrc", "dst_alpha", "BlendFactor", "DST_ALPHA"},
        {"BaseColorBlendFactorSrc", "alpha", "BlendFactor", "ONE"},
        {"HorizontalAlignmentWithinParent", "Right", "HorizontalAlignment", "Right"},
        {"VerticalAlignmentWithinParent", "middle", "VerticalAlignment", "INVALID"},
        {"OffsetAlignment", "BottomCenter", "Alignment2D", "BottomCenter"},
        {"Expression", "Slot [n]=Slot 4", "Expression", "Slot [n]=Slot 4"},
    };
    for (const Case& c : cases) {
        NamedProperties target;
        target.Set(c.name, 99);
        EXPECT_TRUE(SetWidgetPropertyFromString(c.name, c.text, target)) << c.name;
        EXPECT_EQ(target.GetCount(), 1u) << c.name;
        EXPECT_EQ(TypeNameOf(target, c.name), c.typeName) << c.name << " " << c.text;
        EXPECT_EQ(ValueTextOf(target, c.name), c.valueText) << c.name << " " << c.text;
    }
    // UIState has no text form (it prints "?"), so the converted value is checked by reading it
    // back. Starting at UI_STATE_NONE shows that Get wrote UI_STATE_FOCUSED.
    NamedProperties target;
    ASSERT_TRUE(SetWidgetPropertyFromString("ForState", "Focused", target));
    UIState state = UI_STATE_NONE;
    EXPECT_EQ(target.Get("ForState", state), PROPERTY_FETCH_OK);
    EXPECT_EQ(state, UI_STATE_FOCUSED);
}

// This test has no renderer on a window, so a texture path is accepted but stores a null pointer.
TEST(SetWidgetPropertyFromString, ATextureWithoutARendererIsNull)
{
    NamedProperties target;
    ASSERT_TRUE(SetWidgetPropertyFromString("BaseTexture", "images/real/any.png", target));
    // Starting with a non-null pointer proves that Get overwrote it with null, not just left it
    // alone.
    int marker = 0;
    Texture* texture = reinterpret_cast<Texture*>(&marker);
    EXPECT_EQ(target.Get("BaseTexture", texture), PROPERTY_FETCH_OK);
    EXPECT_EQ(texture, nullptr);
}

// Two kinds of refusal are checked: an unknown name prints a red line (r 255, g 0), and a
// registered type with no text form prints an uncoloured line. Both return false, and the target
// is left with only its earlier entry.
TEST(SetWidgetPropertyFromString, RefusesUnknownNamesAndTypesWithoutATextForm)
{
    ConsoleCapture console;
    NamedProperties target;
    target.Set("Kept", 1);
    EXPECT_FALSE(SetWidgetPropertyFromString("NoSuchWidgetProperty", "1", target));
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0].text, "Unable to find property named NoSuchWidgetProperty\n");
    EXPECT_TRUE(console.lines[0].hasColor);
    EXPECT_EQ(console.lines[0].color.r, 255);
    EXPECT_EQ(console.lines[0].color.g, 0);

    for (const char* name : {"DataSource", "OnEvent", "WidgetDefinition", "ObjectInterface"}) {
        // Clearing before each name lets the single-line check apply to each refusal on its own.
        console.Clear();
        EXPECT_FALSE(SetWidgetPropertyFromString(name, "anything", target)) << name;
        ASSERT_EQ(console.lines.size(), 1u) << name;
        EXPECT_EQ(console.lines[0].text, Stringf("Implicit conversion of property %s not yet supported\n", name));
        EXPECT_FALSE(console.lines[0].hasColor) << name;
    }
    EXPECT_EQ(NamesOf(target), std::vector<std::string>{"Kept"});
}

// The text is split on '~'. The first piece is the minimum and the second the maximum, and a
// single colour fills both ends. Pieces after the second are ignored, and empty pieces read as
// opaque black (alpha 255).
TEST(UIValueFromText, AColourRangeReadsItsFirstTwoColoursAndAnEmptyTextAsBlack)
{
    struct Case
    {
        const char* text;
        Rgba min, max;
    };
    const Case cases[] = {{"10,20,30", Rgba(10, 20, 30), Rgba(10, 20, 30)},
                          {"1,1,1~2,2,2", Rgba(1, 1, 1), Rgba(2, 2, 2)},
                          {"1,1,1~2,2,2~3,3,3", Rgba(1, 1, 1), Rgba(2, 2, 2)},
                          {"", Rgba(0, 0, 0, 255), Rgba(0, 0, 0, 255)},
                          {"~", Rgba(0, 0, 0, 255), Rgba(0, 0, 0, 255)}};
    for (const Case& c : cases) {
        RgbaInterval interval = UIValueFromText<RgbaInterval>(c.text);
        // Channels are compared one by one, so a failure names the channel and shows the quoted
        // input text.
        for (const auto& [actual, expected] : {std::pair(interval.min, c.min), std::pair(interval.max, c.max)}) {
            EXPECT_EQ(actual.r, expected.r) << '"' << c.text << '"';
            EXPECT_EQ(actual.g, expected.g) << '"' << c.text << '"';
            EXPECT_EQ(actual.b, expected.b) << '"' << c.text << '"';
            EXPECT_EQ(actual.a, expected.a) << '"' << c.text << '"';
        }
    }
}
