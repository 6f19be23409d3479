// Lookup-table files become sets of typed tables on the stack, found by name newest first; a table maps a
// key through its ordered rows. Results are worked out by hand from the rows.
#include "UI/VornUIBasic/Properties/LookupTable.h"

#include "Core/Xml/SubstitutionVariables.h"
#include "Renderer/Texture.h"

#include "UI/VornUIBasic/UITestSupport.h"
#include "support/ConsoleCapture.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Reads a file of tests/data/UI/LookupTables as the UI module's file loading hands it over.
void LoadTableFile(const std::string& name)
{
    // Names are relative to the LookupTables folder. The loaded set reports its path as
    // data/UI/LookupTables/<name>, as the console checks below expect.
    std::string path = "LookupTables/" + name;
    LoadLookupTableSet(LoadUIDataFile(path), UIDataFile(path));
}

template <typename K, typename V> LookupTable<K, V>* FindTable(const std::string& name)
{
    // dynamic_cast gives null both when no table has the name and when the table's key or output
    // type differs. The tests rely on both.
    return dynamic_cast<LookupTable<K, V>*>(FindLookupTable(name));
}

// A one-row int table with the given operator and comparison value, made directly from its element.
template <typename K> LookupTable<K, int> OneRowTable(const std::string& op, const std::string& comparison)
{
    // op and comparison go unescaped between single quotes. The row outputs 1, and "test" is
    // passed as the source name.
    XMLNode element = ParseXML("<LookupTable Name='t'><Condition Operator='" + op + "' ComparisonValue='" + comparison +
                               "' OutputValue='1'/></LookupTable>");
    return LookupTable<K, int>(element, "test");
}

template <typename K> bool TableHolds(const std::string& op, const std::string& comparison, const K& key)
{
    // The default is 0, so a result of 1 means the single row held for the key.
    return OneRowTable<K>(op, comparison).Evaluate(key, 0) == 1;
}

bool IsSameColor(const Rgba& a, const Rgba& b)
{
    // All four channels are compared and nothing else, so an HSV flag is checked separately where
    // it matters.
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

TEST(ParseComparisonType, MatchesTheWholeKeywordInAnyCase)
{
    struct Case
    {
        const char* text;
        LookupComparisonType type;
    };
    // Matching ignores case but needs the whole keyword with its inner spaces. A trailing space,
    // symbols, underscores or empty text give COMPARISON_INVALID.
    const Case cases[] = {{"equal", COMPARISON_EQUAL},     {"Not Equal", COMPARISON_NOT_EQUAL},
                          {"greater", COMPARISON_GREATER}, {"Greater Or Equal", COMPARISON_GREATER_OR_EQUAL},
                          {"LESS", COMPARISON_LESS},       {"less or equal", COMPARISON_LESS_OR_EQUAL},
                          {"equal ", COMPARISON_INVALID},  {"==", COMPARISON_INVALID},
                          {"<=", COMPARISON_INVALID},      {"greater_or_equal", COMPARISON_INVALID},
                          {"", COMPARISON_INVALID}};
    for (const Case& c : cases) {
        EXPECT_EQ(ParseComparisonType(c.text), c.type) << '"' << c.text << '"';
    }
}

TEST(LookupTableEvaluation, IntKeysCompareAsSignedNumbersWithTheKeyOnTheLeft)
{
    struct Case
    {
        const char* op;
        const char* comparison;
        int key;
        bool holds;
    };
    // The key goes on the left, e.g. greater/"10" holds for key 11. The comparison text reads as
    // an int: "2.9" reads as 2, " 12" and "12abc" as 12, and "abc" and "" as 0.
    const Case cases[] = {{"equal", "5", 5, true},
                          {"equal", "5", 4, false},
                          {"not equal", "5", 4, true},
                          {"not equal", "5", 5, false},
                          {"greater", "10", 11, true},
                          {"greater", "10", 10, false},
                          {"greater or equal", "10", 10, true},
                          {"greater or equal", "10", 9, false},
                          {"less", "10", 9, true},
                          {"less", "10", 10, false},
                          {"less or equal", "10", 10, true},
                          {"less or equal", "10", 11, false},
                          {"less", "-7", -8, true},
                          {"equal", "2.9", 2, true},
                          {"equal", " 12", 12, true},
                          {"equal", "abc", 0, true},
                          {"equal", "", 0, true},
                          {"equal", "12abc", 12, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(TableHolds<int>(c.op, c.comparison, c.key), c.holds) << c.op << " '" << c.comparison << "' " << c.key;
    }
}

TEST(LookupTableEvaluation, FloatKeysCompareExactlyAndANaNMatchesOnlyNotEqual)
{
    // Values are compared exactly, so 0.50001f is not equal to 0.5 but is greater. "-1e2" reads as
    // -100.
    EXPECT_TRUE(TableHolds<float>("equal", "0.5", 0.5f));
    EXPECT_FALSE(TableHolds<float>("equal", "0.5", 0.50001f));
    EXPECT_TRUE(TableHolds<float>("greater", "0.5", 0.50001f));
    EXPECT_TRUE(TableHolds<float>("less or equal", "-1e2", -100.0f));
    // A NaN key fails every ordered comparison and equal, and holds only for not equal, as IEEE
    // floats behave.
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(TableHolds<float>("not equal", "0.5", nan));
    for (const char* op : {"equal", "greater", "greater or equal", "less", "less or equal"}) {
        EXPECT_FALSE(TableHolds<float>(op, "0.5", nan)) << op;
    }
}

TEST(LookupTableEvaluation, TextKeysCompareBytesAsUnsignedValuesWithRegardToCase)
{
    struct Case
    {
        const char* op;
        const char* comparison;
        const char* key;
        bool holds;
    };
    // Bytes compare as unsigned with case kept: 'B' and 'Z' sort before 'b' and 'a'. A prefix
    // sorts first, so "abc" < "abcd". A leading byte of 0xC3 counts as above 'z', and anything
    // non-empty is above "".
    const Case cases[] = {{"equal", "Apple", "Apple", true},
                          {"equal", "Apple", "apple", false},
                          {"not equal", "Apple", "apple", true},
                          {"less", "b", "B", true},
                          {"less", "b", "a", true},
                          {"less", "b", "c", false},
                          {"less", "a", "Z", true},
                          {"less", "abcd", "abc", true},
                          {"greater", "", "x", true},
                          {"greater", "", "", false},
                          {"greater", "z", "\xc3\xa9", true},
                          {"greater or equal", "abc", "abc", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(TableHolds<std::string>(c.op, c.comparison, std::string(c.key)), c.holds)
            << c.op << " '" << c.comparison << "' '" << c.key << "'";
    }
}

TEST(LookupTableEvaluation, TheFirstRowThatHoldsWinsAndNoRowGivesTheDefault)
{
    XMLNode element = ParseXML("<LookupTable Name='t'>"
                               "<Condition Operator='less' ComparisonValue='10' OutputValue='1'/>"
                               "<Condition Operator='less' ComparisonValue='5' OutputValue='2'/>"
                               "</LookupTable>");
    LookupTable<int, int> table(element, "test");
    // Key 3 holds for both rows, but the first one wins, giving 1. Key 10 holds for neither, so
    // the default -1 comes back. A table with no Name is called "UNNAMED", and one with no rows
    // always gives the default.
    EXPECT_EQ(table.Evaluate(3, -1), 1);
    EXPECT_EQ(table.Evaluate(10, -1), -1);
    LookupTable<int, int> empty(ParseXML("<LookupTable/>"), "test");
    EXPECT_EQ(empty.m_name, "UNNAMED");
    EXPECT_EQ(empty.Evaluate(0, 42), 42);
}

TEST(LookupTableEvaluation, SubstitutionVariablesAreResolvedWhenTheRowIsRead)
{
    SubstitutionVariables::Clear();
    SubstitutionVariables::LoadFromXML(
        ParseXML("<SubstitutionVariables><Variable name='$Limit$' value='10'/></SubstitutionVariables>"),
        VornPath(PATH_KIND_AS_IS, "test.xml"));
    // $Limit$ is resolved while the row is built, so the row keeps 10 after Clear. Rows built
    // after Clear get empty text, which the int and float rows read as 0 and the text row matches
    // against an empty key.
    LookupTable<int, int> limited = OneRowTable<int>("equal", "$Limit$");
    SubstitutionVariables::Clear();
    EXPECT_EQ(limited.Evaluate(10, 0), 1);
    EXPECT_EQ(limited.Evaluate(0, 0), 0);
    EXPECT_TRUE(TableHolds<int>("equal", "$Limit$", 0));
    EXPECT_TRUE(TableHolds<float>("equal", "$Limit$", 0.0f));
    EXPECT_TRUE(TableHolds<std::string>("equal", "$Limit$", std::string()));
}

TEST(LookupTableFiles, EveryOutputTypeLoadsIntoItsOwnClass)
{
    ConsoleCapture console;
    size_t setsBefore = GetLookupTableSets().size();
    LoadTableFile("EveryOutputType.xml");
    EXPECT_EQ(GetLookupTableSets().size(), setsBefore + 1);
    // Loading pushes exactly one set and prints exactly one line, in green, naming the full path.
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0].text,
              "  Created/loaded LOOKUP TABLE SET from path \"data/UI/LookupTables/EveryOutputType.xml\"\n");
    EXPECT_TRUE(IsSameColor(console.lines[0].color, Rgba(0, 255, 0)));

    // Names ignore case, since "intout" finds "IntOut". Asking with the wrong key or output class
    // gives null.
    ASSERT_NE((FindTable<int, int>)("intout"), nullptr);
    EXPECT_EQ((FindTable<float, int>)("IntOut"), nullptr);
    EXPECT_EQ((FindTable<int, float>)("IntOut"), nullptr);
    EXPECT_EQ((FindTable<int, int>)("IntOut")->Evaluate(3, -1), 1);
    EXPECT_EQ((FindTable<int, int>)("IntOut")->Evaluate(12, -1), 3);
    EXPECT_EQ((FindTable<int, float>)("FloatOut")->Evaluate(2, -1.0f), 0.25f);
    EXPECT_EQ((FindTable<int, float>)("FloatOut")->Evaluate(3, -1.0f), -1.0f);
    EXPECT_EQ((FindTable<int, std::string>)("StringOut")->Evaluate(11, "default"), " Twelve? no ");
    EXPECT_EQ((FindTable<int, std::string>)("StringOut")->Evaluate(12, "default"), "default");
    auto* boolTable = (FindTable<int, bool>)("BoolOut");
    ASSERT_NE(boolTable, nullptr);
    EXPECT_TRUE(boolTable->Evaluate(1, false));
    EXPECT_FALSE(boolTable->Evaluate(2, true));
    EXPECT_TRUE(boolTable->Evaluate(3, false));
    EXPECT_EQ((FindTable<int, Vector2>)("Vector2Out")->Evaluate(1, Vector2()), Vector2(1.5f, -2.0f));
    // The first row gives an HSV colour whose channels read 255, 0, 0. The second row gives a
    // plain four-channel colour.
    Rgba hsv = (FindTable<int, Rgba>)("RgbaOut")->Evaluate(0, Rgba());
    EXPECT_TRUE(hsv.IsHSV());
    EXPECT_TRUE(IsSameColor(hsv, Rgba(255, 0, 0)));
    EXPECT_TRUE(IsSameColor((FindTable<int, Rgba>)("RgbaOut")->Evaluate(1, Rgba()), Rgba(10, 20, 30, 40)));
    auto* textureTable = (FindTable<int, Texture*>)("TextureOut");
    ASSERT_NE(textureTable, nullptr);
    // The texture table keeps its one row, with a null output.
    ASSERT_EQ(textureTable->m_conditions.size(), 1u);
    EXPECT_EQ(textureTable->m_conditions[0].m_outputValue, nullptr);
}

TEST(LookupTableFiles, EnumeratedOutputsReadTheirKeywordsWithTheirFallbacks)
{
    ConsoleCapture console;
    LoadTableFile("EveryOutputType.xml");
    // Key 0 gives each table's keyword. Key 1 shows that what the second row yields differs by
    // type: INVALID for horizontal and docking, but a real member for blend, layout and text draw.
    EXPECT_EQ((FindTable<int, HorizontalAlignment>)("HorizontalOut")->Evaluate(0, HALIGN_LEFT), HALIGN_RIGHT);
    EXPECT_EQ((FindTable<int, HorizontalAlignment>)("HorizontalOut")->Evaluate(1, HALIGN_LEFT), HALIGN_INVALID);
    EXPECT_EQ((FindTable<int, VerticalAlignment>)("VerticalOut")->Evaluate(0, VALIGN_TOP), VALIGN_BOTTOM);
    EXPECT_EQ((FindTable<int, Alignment2D>)("Alignment2DOut")->Evaluate(0, ALIGN2D_CENTER), ALIGN2D_CENTER_LEFT);
    EXPECT_EQ((FindTable<int, UIDockingStyle>)("DockingOut")->Evaluate(0, DOCKING_STYLE_TOP), DOCKING_STYLE_FILL);
    EXPECT_EQ((FindTable<int, UIDockingStyle>)("DockingOut")->Evaluate(1, DOCKING_STYLE_TOP), DOCKING_STYLE_INVALID);
    EXPECT_EQ((FindTable<int, UIAnchoringType>)("AnchoringOut")->Evaluate(0, ANCHORING_FREE), ANCHORING_PROPORTIONAL);
    EXPECT_EQ((FindTable<int, UIChildResizeBehavior>)("ChildResizeOut")->Evaluate(0, CHILD_RESIZE_DENY),
              CHILD_RESIZE_GROW_ONLY);
    EXPECT_EQ((FindTable<int, BlendFactor>)("BlendOut")->Evaluate(0, BLEND_ZERO), BLEND_DST_COLOR);
    EXPECT_EQ((FindTable<int, BlendFactor>)("BlendOut")->Evaluate(1, BLEND_ZERO), BLEND_ONE);
    EXPECT_EQ((FindTable<int, UILayoutAlgorithm>)("LayoutOut")->Evaluate(0, LAYOUT_ALGORITHM_FREE),
              LAYOUT_ALGORITHM_TOP_TO_BOTTOM);
    EXPECT_EQ((FindTable<int, UILayoutAlgorithm>)("LayoutOut")->Evaluate(1, LAYOUT_ALGORITHM_TOP_TO_BOTTOM),
              LAYOUT_ALGORITHM_FREE);
    EXPECT_EQ((FindTable<int, TextDrawMode>)("TextDrawOut")->Evaluate(0, TEXT_DRAW_OVERRUN), TEXT_DRAW_CLIP);
    EXPECT_EQ((FindTable<int, TextDrawMode>)("TextDrawOut")->Evaluate(1, TEXT_DRAW_OVERRUN), TEXT_DRAW_SHRINK);
}

TEST(LookupTableFiles, RealAndTextKeysUseTheirOwnClasses)
{
    ConsoleCapture console;
    LoadTableFile("EveryOutputType.xml");
    auto* realKey = (FindTable<float, int>)("RealKey");
    ASSERT_NE(realKey, nullptr);
    // 0.5 matches the first row exactly. 0.50001 and NaN both fall through to the second row's 2.
    EXPECT_EQ(realKey->Evaluate(0.5f, 0), 1);
    EXPECT_EQ(realKey->Evaluate(0.50001f, 0), 2);
    EXPECT_EQ(realKey->Evaluate(std::numeric_limits<float>::quiet_NaN(), 0), 2);
    auto* textKey = (FindTable<std::string, std::string>)("TextKey");
    ASSERT_NE(textKey, nullptr);
    // Only the exact "Apple" gives "fruit". "apple", "B" and "" give "before b", while "c" gives
    // "not empty".
    EXPECT_EQ(textKey->Evaluate("Apple", "none"), "fruit");
    EXPECT_EQ(textKey->Evaluate("apple", "none"), "before b");
    EXPECT_EQ(textKey->Evaluate("B", "none"), "before b");
    EXPECT_EQ(textKey->Evaluate("c", "none"), "not empty");
    EXPECT_EQ(textKey->Evaluate("", "none"), "before b");
}

TEST(LookupTableFiles, LaterFilesShadowEarlierOnesWithoutRemovingThem)
{
    ConsoleCapture console;
    LoadTableFile("ShadowFirst.xml");
    BaseLookupTable* firstFade = FindLookupTable("Fade");
    ASSERT_NE((FindTable<int, float>)("Fade"), nullptr);
    LoadTableFile("ShadowSecond.xml");
    // The newest set holding the name ends the search, whatever the class of its table.
    EXPECT_EQ((FindTable<int, float>)("Fade"), nullptr);
    ASSERT_NE((FindTable<int, Rgba>)("fade"), nullptr);
    // Speed comes from the second file, while OnlyFirst is still found in the first, so sets are
    // searched newest first per name.
    EXPECT_EQ((FindTable<int, int>)("Speed")->Evaluate(1, 0), 3);
    EXPECT_EQ((FindTable<int, int>)("OnlyFirst")->Evaluate(1, 0), 7);
    // The shadowed table stays valid for whoever found it before.
    auto* shadowedFade = dynamic_cast<LookupTable<int, float>*>(firstFade);
    ASSERT_NE(shadowedFade, nullptr);
    EXPECT_EQ(shadowedFade->Evaluate(1, 0.0f), 0.5f);

    // Loading the same file again pushes a further set. Its Fade is a new object that shadows
    // firstFade, and an unknown name gives null.
    size_t setsBefore = GetLookupTableSets().size();
    LoadTableFile("ShadowFirst.xml");
    EXPECT_EQ(GetLookupTableSets().size(), setsBefore + 1);
    EXPECT_NE((FindTable<int, float>)("Fade"), nullptr);
    EXPECT_NE(FindLookupTable("Fade"), firstFade);
    EXPECT_EQ(FindLookupTable("NoSuchTableAnywhere"), nullptr);
}

TEST(LookupTableFiles, ARowErrorRefusesTheWholeFile)
{
    ConsoleCapture console;
    size_t setsBefore = GetLookupTableSets().size();
    // The failure comes from the row before any set is pushed. The tables read before it are lost,
    // and no "Created/loaded" line is printed.
    VornException failure = CatchVornFailure([] { LoadTableFile("RowError.xml"); });
    EXPECT_EQ(failure.m_caption, "");
    EXPECT_EQ(failure.m_message,
              "GetXMLPropertyWithVariableLookup did not find the DockingStyle property \"OutputValue\"");
    EXPECT_EQ(GetLookupTableSets().size(), setsBefore);
    EXPECT_EQ(FindLookupTable("BeforeTheError"), nullptr);
    EXPECT_FALSE(console.Contains("Created/loaded"));
}

TEST(LookupTableFiles, AnEmptyEnumeratedOutputEndsTheLoadNamingTheValue)
{
    struct Case
    {
        const char* type;
        const char* message;
        const char* file;
    };
    // Alignment types fail in ParsingSupport.cpp with an "empty string" message, while the other
    // enumerated types fail in LookupTable.cpp as "did not find". No case pushes its table.
    const Case cases[] = {
        {"HorizontalAlignment", "XML HorizontalAlignment property had empty string for attribute \"OutputValue\"!",
         "ParsingSupport.cpp"},
        {"VerticalAlignment", "XML VerticalAlignment property had empty string for attribute \"OutputValue\"!",
         "ParsingSupport.cpp"},
        {"Alignment2D", "XML Alignment2D property had empty string for attribute \"OutputValue\"!",
         "ParsingSupport.cpp"},
        {"DockingStyle", "GetXMLPropertyWithVariableLookup did not find the DockingStyle property \"OutputValue\"",
         "LookupTable.cpp"},
        {"AnchoringType", "GetXMLPropertyWithVariableLookup did not find the AnchoringType property \"OutputValue\"",
         "LookupTable.cpp"},
        {"ChildResizeBehavior",
         "GetXMLPropertyWithVariableLookup did not find the ChildResizeBehavior property \"OutputValue\"",
         "LookupTable.cpp"},
        {"BlendFactor", "GetXMLPropertyWithVariableLookup did not find the BlendFactor property \"OutputValue\"",
         "LookupTable.cpp"},
        {"LayoutAlgorithm",
         "GetXMLPropertyWithVariableLookup did not find the LayoutAlgorithm property \"OutputValue\"",
         "LookupTable.cpp"}};
    ConsoleCapture console;
    for (const Case& c : cases) {
        std::string file = std::string("Broken/Empty") + c.type + ".xml";
        VornException failure = CatchVornFailure([&] { LoadTableFile(file); });
        EXPECT_EQ(failure.m_message, c.message) << c.type;
        EXPECT_EQ(failure.m_caption, "") << c.type;
        EXPECT_STREQ(failure.m_file, c.file) << c.type;
        EXPECT_EQ(FindLookupTable(std::string("Empty") + c.type), nullptr) << c.type;
    }
}

TEST(LookupTableFiles, AnUnknownOperatorIsNamedAtLoadAndFailsWhenEvaluationReachesIt)
{
    ConsoleCapture console;
    // The "<=" row is reported in red at load, but the table still loads with all three rows.
    LoadTableFile("UnknownOperator.xml");
    EXPECT_TRUE(console.Contains("ERROR in lookup table file \"data/UI/LookupTables/UnknownOperator.xml\": table "
                                 "\"Threshold\" has a condition with the unknown Operator \"<=\""));
    ASSERT_GE(console.lines.size(), 1u);
    EXPECT_TRUE(IsSameColor(console.lines[0].color, Rgba(255, 0, 0)));
    auto* table = (FindTable<int, int>)("Threshold");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->m_conditions.size(), 3u);
    // Key 0 is matched by a row before the bad one, giving 10. Key 6 reaches the bad row, whose
    // stored invalid type prints as -1 in the failure.
    EXPECT_EQ(table->Evaluate(0, -1), 10);
    VornException failure = CatchVornFailure([&] { table->Evaluate(6, -1); });
    EXPECT_EQ(failure.m_caption, "VornUILookupTable::Evaluate");
    EXPECT_EQ(failure.m_message, "Invalid comparison type #-1");
    EXPECT_STREQ(failure.m_file, "LookupTable.cpp");
}

TEST(LookupTableReading, UnsupportedTypesSkipTheTableAndLeaveItsRowsUnread)
{
    XMLNode root =
        ParseXML("<LookupTables>"
                 "<LookupTable Name='NoInput' OutputType='int'><Condition Operator='equal'/></LookupTable>"
                 "<LookupTable Name='Sounds' InputType='int' OutputType='Sound'><Condition/></LookupTable>"
                 "<LookupTable Name='Doubles' InputType='int' OutputType='double'><Condition/></LookupTable>"
                 "<LookupTable Name='Kept' InputType='int' OutputType='int'><Condition Operator='less'/></LookupTable>"
                 "<Other/>"
                 "</LookupTables>");
    ConsoleCapture console;
    LookupTableSet set;
    // NoInput lacks an InputType, so its line ends with an empty type and has no colour. Sounds
    // and Doubles are skipped without a line. Only Kept enters the set.
    PopulateLookupTableSet(root, set, "test.xml");
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0].text, "Unsupported input type for table NoInput: \n");
    EXPECT_FALSE(console.lines[0].hasColor);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set.begin()->second->m_name, "Kept");
    // Rows of the skipped tables stay unread and <Other/> is never used, while Kept's row and the
    // root are marked used.
    for (int table = 0; table < 3; ++table) {
        EXPECT_FALSE(root.GetChildNode(table).GetChildNode(0).IsUsed()) << table;
    }
    EXPECT_TRUE(root.GetChildNode(3).GetChildNode(0).IsUsed());
    EXPECT_FALSE(root.GetChildNode(4).IsUsed());
    EXPECT_TRUE(root.IsUsed());
}

TEST(LookupTableReading, ALaterTableOfANameReplacesTheEarlierOneInItsFile)
{
    XMLNode root = ParseXML("<lookuptables>"
                            "<LookupTable InputType='INT' OutputType='int'><Condition Operator='equal' "
                            "OutputValue='1'/></LookupTable>"
                            "<LookupTable InputType='int' OutputType='int'><Condition Operator='equal' "
                            "OutputValue='2'/></LookupTable>"
                            "<LookupTable Name='Speed' InputType='int' OutputType='int'/>"
                            "<LookupTable Name='SPEED' InputType='float' OutputType='int'/>"
                            "</lookuptables>");
    LookupTableSet set;
    // Names ignore case, and a later table replaces an earlier one of the same name. Both nameless
    // tables share "UNNAMED", so the second wins and gives 2, and "SPEED" keeps its own spelling
    // and float key.
    PopulateLookupTableSet(root, set, "test.xml");
    ASSERT_EQ(set.size(), 2u);
    auto* unnamed = dynamic_cast<LookupTable<int, int>*>(set.at(HashedCaseInsensitiveString("UNNAMED")).get());
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->Evaluate(0, 0), 2);
    BaseLookupTable* speed = set.at(HashedCaseInsensitiveString("speed")).get();
    EXPECT_EQ(speed->m_name, "SPEED");
    EXPECT_NE((dynamic_cast<LookupTable<float, int>*>(speed)), nullptr);
}

TEST(LookupTableReading, AFileWithoutTablesStillPushesASet)
{
    ConsoleCapture console;
    size_t setsBefore = GetLookupTableSets().size();
    // An empty file still pushes an empty set and prints the same "Created/loaded" line.
    LoadLookupTableSet(ParseXML("<lookuptables/>"), VornPath(PATH_KIND_AS_IS, "empty.xml"));
    EXPECT_EQ(GetLookupTableSets().size(), setsBefore + 1);
    EXPECT_TRUE(GetLookupTableSets().back()->empty());
    EXPECT_TRUE(console.Contains("  Created/loaded LOOKUP TABLE SET from path \"empty.xml\"\n"));
}
