// The UI enumerations read and print their keywords, and every UI value type reports its type name and
// value text when it is held in a property set.
#include "UI/VornUIBasic/DataSources/DataSource.h"
#include "UI/VornUIBasic/Properties/PropertyLineSet.h"
#include "UI/VornUIBasic/Properties/VornUIBasicObjectInterface.h"
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"
#include "UI/VornUIBasic/Properties/VornUIShared.h"

#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/RgbaInterval.h"
#include "Core/Media/FontDescriptor.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Xml/XMLNode.h"

#include "UI/VornUIBasic/UITestSupport.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

// A forward declaration is enough here, because the tests only store a null TableHeader pointer
// and read back its reported type name.
class TableHeader;

namespace {

using Matrix4 = LibMatrix::tmat4<float>;

// The type name and value text that a property set reports for one value.
template <typename T> std::pair<std::string, std::string> DescribeStored(const T& value)
{
    NamedProperties properties;
    properties.Set<T>("Value", value);
    std::vector<std::string> typeNames;
    std::vector<std::string> values;
    properties.GetPropertyTypeNames(typeNames);
    properties.GetPropertyValuesAsStrings(values);
    // at(0) throws if the set reports nothing, which turns an unexpected empty listing into a test
    // error instead of undefined behaviour.
    return {typeNames.at(0), values.at(0)};
}

using Described = std::pair<std::string, std::string>;

} // namespace

// Codes 0 to 31 follow the array order. Each name must read back in its own spelling, in lowercase
// and in uppercase, and print back in the array's exact spelling.
TEST(UIWidgetType, EveryNameReadsInAnyCaseAndPrintsBack)
{
    const char* names[] = {"Button",
                           "Label",
                           "Window",
                           "Spinner",
                           "Slider",
                           "Checkbox",
                           "Group",
                           "Splitter",
                           "Editline",
                           "ProgressBar",
                           "LineGraph",
                           "PieGraph",
                           "ScrollBar",
                           "ScrollableRegion",
                           "MenuBar",
                           "Menu",
                           "Table",
                           "TabView",
                           "Layout",
                           "TreeView",
                           "StackedBar",
                           "Legend",
                           "Basic",
                           "Rollup",
                           "FloatAnimatableEditor",
                           "AnimatableEditor",
                           "ColorPicker",
                           "ColorPickerDialog",
                           "ColorAnimatableEditor",
                           "RadioButton",
                           "RadioBox",
                           "Gallery"};
    for (int code = 0; code < 32; ++code) {
        std::string name = names[code];
        EXPECT_EQ(GetUIWidgetTypeFromName(name), code) << name;
        EXPECT_EQ(GetUIWidgetTypeFromName(ToLowerCase(name)), code) << name;
        EXPECT_EQ(GetUIWidgetTypeFromName(ToUpperCase(name)), code) << name;
        EXPECT_STREQ(GetUIWidgetTypeName(static_cast<UIWidgetType>(code)), names[code]);
    }
}

// Matching ignores case but nothing else: no trimming, and no prefix or plural match. "BaseWidget"
// is not a readable name, even though the invalid code and any code past 31 print as it.
TEST(UIWidgetType, UnknownNamesAreInvalidAndCodesOutsideTheTablePrintAsBaseWidget)
{
    for (const char* name : {"BaseWidget", "", " Menu", "Menu ", "Buttons"}) {
        EXPECT_EQ(GetUIWidgetTypeFromName(name), UI_WIDGET_TYPE_INVALID) << '"' << name << '"';
    }
    EXPECT_STREQ(GetUIWidgetTypeName(UI_WIDGET_TYPE_INVALID), "BaseWidget");
    EXPECT_STREQ(GetUIWidgetTypeName(static_cast<UIWidgetType>(32)), "BaseWidget");
}

// Codes 0 to 11 are read from lowercase names and print back in the array's spelling. Empty text,
// "default" and text with a leading blank all give UI_STATE_NONE.
TEST(UIState, EveryStateReadsInAnyCaseAndPrintsBack)
{
    const char* names[] = {"Hidden",  "Hiding",   "Appearing", "Enabling",    "Idle",      "GainingFocus",
                           "Focused", "Selected", "Activated", "LosingFocus", "Disabling", "Disabled"};
    for (int code = 0; code < NUM_UI_STATES; ++code) {
        EXPECT_EQ(GetUIStateFromName(ToLowerCase(names[code])), code) << names[code];
        EXPECT_STREQ(GetVornUINameForState(static_cast<UIState>(code)), names[code]);
    }
    EXPECT_EQ(GetUIStateFromName(""), UI_STATE_NONE);
    EXPECT_EQ(GetUIStateFromName("default"), UI_STATE_NONE);
    EXPECT_EQ(GetUIStateFromName(" Idle"), UI_STATE_NONE);
}

// The values just outside 0 to 11 make naming throw a VornException. Its caption, message (with
// the value) and source file name are all checked.
TEST(UIState, NamingAValueThatIsNoStateFails)
{
    for (int value : {-1, 12}) {
        VornException failure = CatchVornFailure([&] { GetVornUINameForState(static_cast<UIState>(value)); });
        EXPECT_EQ(failure.m_caption, "GetVornUINameForState");
        EXPECT_EQ(failure.m_message, Stringf("Invalid UI widget state enum value %d", value));
        EXPECT_STREQ(failure.m_file, "VornUIShared.cpp");
    }
}

// Each text goes through all four parsers, and each column gives the expected result per parser;
// "top", for example, is a docking style only. The docking, anchoring and child-resize parsers
// give -1 for text that is not theirs. The layout parser instead falls back to 0, so empty text, "
// Top" and "Grow Only" all read as layout 0.
TEST(UIEnumerations, KeywordsReadInAnyCaseWithTheirFallbacks)
{
    struct Case
    {
        const char* text;
        int docking, anchoring, childResize, layout;
    };
    const Case cases[] = {{"Undocked", 0, -1, -1, 0},      {"top", 1, -1, -1, 0},
                          {"LEFT", 2, -1, -1, 0},          {"Bottom", 3, -1, -1, 0},
                          {"right", 4, -1, -1, 0},         {"FILL", 5, -1, -1, 0},
                          {"attached", -1, 0, -1, 0},      {"Free", -1, 1, -1, 0},
                          {"PROPORTIONAL", -1, 2, -1, 0},  {"deny", -1, -1, 0, 0},
                          {"Ignore", -1, -1, 1, 0},        {"growonly", -1, -1, 2, 0},
                          {"GrowAndShrink", -1, -1, 3, 0}, {"lefttoright", -1, -1, -1, 1},
                          {"TopToBottom", -1, -1, -1, 2},  {"", -1, -1, -1, 0},
                          {" Top", -1, -1, -1, 0},         {"Grow Only", -1, -1, -1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ParseUIDockingStyle(c.text), c.docking) << '"' << c.text << '"';
        EXPECT_EQ(ParseUIAnchoringType(c.text), c.anchoring) << '"' << c.text << '"';
        EXPECT_EQ(ParseUIChildResizeBehavior(c.text), c.childResize) << '"' << c.text << '"';
        EXPECT_EQ(ParseUILayoutAlgorithm(c.text), c.layout) << '"' << c.text << '"';
    }
}

// In-range codes print their name, the INVALID value prints "INVALID!", and codes past the last
// print "UNKNOWN!". For layout algorithms, -1 also prints "UNKNOWN!".
TEST(UIEnumerations, NamesPrintWithInvalidAndUnknownOutsideTheTable)
{
    EXPECT_STREQ(GetUIDockingStyleName(DOCKING_STYLE_FILL), "Fill");
    EXPECT_STREQ(GetUIDockingStyleName(DOCKING_STYLE_INVALID), "INVALID!");
    EXPECT_STREQ(GetUIDockingStyleName(static_cast<UIDockingStyle>(6)), "UNKNOWN!");
    EXPECT_STREQ(GetUIAnchoringTypeName(ANCHORING_PROPORTIONAL), "Proportional");
    EXPECT_STREQ(GetUIAnchoringTypeName(ANCHORING_INVALID), "INVALID!");
    EXPECT_STREQ(GetUIAnchoringTypeName(static_cast<UIAnchoringType>(3)), "UNKNOWN!");
    EXPECT_STREQ(GetUIChildResizeBehaviorName(CHILD_RESIZE_GROW_AND_SHRINK), "GrowAndShrink");
    EXPECT_STREQ(GetUIChildResizeBehaviorName(CHILD_RESIZE_INVALID), "INVALID!");
    EXPECT_STREQ(GetUIChildResizeBehaviorName(static_cast<UIChildResizeBehavior>(4)), "UNKNOWN!");
    EXPECT_STREQ(GetUILayoutAlgorithmName(LAYOUT_ALGORITHM_TOP_TO_BOTTOM), "TopToBottom");
    EXPECT_STREQ(GetUILayoutAlgorithmName(static_cast<UILayoutAlgorithm>(-1)), "UNKNOWN!");
    EXPECT_STREQ(GetUILayoutAlgorithmName(static_cast<UILayoutAlgorithm>(3)), "UNKNOWN!");
}

// A property set reports a type name and a value text for each UI value type. Enumerations print
// the same keywords as the naming functions above. UIState is reported as an unknown 4-byte type
// with "?", and null pointers of the three named types print empty text.
TEST(UIValueTypes, PropertiesReportTheirTypeNamesAndValueTexts)
{
    Matrix4 identity;
    // Both ends share r, g and b; the next two lines change only h and colorSpace on the maximum,
    // and the range still prints as one colour.
    RgbaInterval hsvOnlyDifference(Rgba(10, 20, 30), Rgba(10, 20, 30));
    hsvOnlyDifference.max.h = 99;
    hsvOnlyDifference.max.colorSpace = 1;
    EXPECT_EQ(DescribeStored(UI_WIDGET_TYPE_MENU_BAR), Described("WidgetType", "MenuBar"));
    EXPECT_EQ(DescribeStored(static_cast<UIWidgetType>(40)), Described("WidgetType", "BaseWidget"));
    EXPECT_EQ(DescribeStored(UI_STATE_IDLE), Described("Unknown 4-byte type \"UIState\"", "?"));
    EXPECT_EQ(DescribeStored(DOCKING_STYLE_INVALID), Described("DockingStyle", "INVALID!"));
    EXPECT_EQ(DescribeStored(ANCHORING_FREE), Described("AnchoringType", "Free"));
    EXPECT_EQ(DescribeStored(CHILD_RESIZE_IGNORE), Described("ChildResizeBehavior", "Ignore"));
    EXPECT_EQ(DescribeStored(LAYOUT_ALGORITHM_LEFT_TO_RIGHT), Described("LayoutAlgorithm", "LeftToRight"));
    EXPECT_EQ(DescribeStored(static_cast<TextDrawMode>(7)), Described("TextDrawMode", "UNKNOWN"));
    EXPECT_EQ(DescribeStored(static_cast<BlendFactor>(-1)), Described("BlendFactor", "INVALID!"));
    EXPECT_EQ(DescribeStored(hsvOnlyDifference), Described("RgbaInterval", "10,20,30"));
    EXPECT_EQ(DescribeStored(identity), Described("Matrix4", "1|0|0|0|0|1|0|0|0|0|1|0|0|0|0|1"));
    EXPECT_EQ(DescribeStored(IntVector2(3, -4)), Described("IntVector2", "3,-4"));
    // A value above the int range prints in full, with no sign wrap.
    EXPECT_EQ(DescribeStored(4000000000u), Described("unsigned int", "4000000000"));
    EXPECT_EQ(DescribeStored(static_cast<PropertyLineSet*>(nullptr)), Described("Properties", ""));
    EXPECT_EQ(DescribeStored(static_cast<DataSource*>(nullptr)), Described("DataSource", ""));
    EXPECT_EQ(DescribeStored(static_cast<TableHeader*>(nullptr)), Described("TableHeader", ""));
}

// The pointer size is worked out at run time, so the expected "Unknown N-byte type" text holds for
// any pointer width. The type name keeps its trailing '*'.
TEST(UIValueTypes, TypesWithoutATextFormReportTheirSizeAndName)
{
    const std::string pointerSize = std::to_string(sizeof(void*));
    EXPECT_EQ(DescribeStored(static_cast<VornUIBasicObjectInterface*>(nullptr)),
              Described("Unknown " + pointerSize + "-byte type \"VornUIBasicObjectInterface*\"", "?"));
    EXPECT_EQ(DescribeStored(static_cast<VornUIBasicWidgetDefinition*>(nullptr)),
              Described("Unknown " + pointerSize + "-byte type \"VornUIBasicWidgetDefinition*\"", "?"));
    EXPECT_EQ(DescribeStored(static_cast<FontDescriptor*>(nullptr)),
              Described("Unknown " + pointerSize + "-byte type \"FontDescriptor*\"", "?"));
}

// The point is treated as a position, so translation applies: (1,2) plus (10,-5) gives (11,-3),
// and z is dropped. Scaling (1.5,-2) by (2,3) gives (3,-6).
TEST(TransformPoint, TakesThePointThroughTheMatrixAsAPosition)
{
    Matrix4 translation;
    translation.MakeTranslation(10.0f, -5.0f, 7.0f);
    EXPECT_EQ(TransformPoint(Vector2(1.0f, 2.0f), translation), Vector2(11.0f, -3.0f));
    Matrix4 scale;
    scale.MakeScale(2.0f, 3.0f, 1.0f);
    EXPECT_EQ(TransformPoint(Vector2(1.5f, -2.0f), scale), Vector2(3.0f, -6.0f));
}

// Each edge moves by a + (b - a) * t. With t = 2, the minimum goes 0 + 10 * 2 = 20. In the last
// case at t = 0.25, the maximum x goes 10 + (2 - 10) * 0.25 = 8 and the maximum y goes 10 + (6 -
// 10) * 0.25 = 9.
TEST(AABB2Lerp, BlendsEachEdgeAndExtrapolatesOutsideZeroToOne)
{
    AABB2 from(0.0f, 0.0f, 10.0f, 10.0f);
    AABB2 to(10.0f, 10.0f, 20.0f, 20.0f);
    EXPECT_EQ(AABB2Lerp(from, to, 0.5f), AABB2(5.0f, 5.0f, 15.0f, 15.0f));
    EXPECT_EQ(AABB2Lerp(from, to, 0.0f), from);
    EXPECT_EQ(AABB2Lerp(from, to, 2.0f), AABB2(20.0f, 20.0f, 30.0f, 30.0f));
    EXPECT_EQ(AABB2Lerp(from, AABB2(0.0f, 4.0f, 2.0f, 6.0f), 0.25f), AABB2(0.0f, 1.0f, 8.0f, 9.0f));
}

// Without a renderer, both a direct path and an XML attribute give null, and so does an attribute
// that is missing.
TEST(UITextures, WithoutARendererNoTextureIsLoaded)
{
    EXPECT_EQ(GetOrLoadUITexture("images/real/any.png"), nullptr);
    XMLNode element = ParseXML("<Row OutputValue='images/real/any.png'/>");
    EXPECT_EQ(GetXMLTexturePropertyWithVariableLookup(element, "OutputValue"), nullptr);
    EXPECT_EQ(GetXMLTexturePropertyWithVariableLookup(element, "Missing"), nullptr);
}
