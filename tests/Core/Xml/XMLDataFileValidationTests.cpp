// The checks and reports every loader uses: allowed and required names, elements nobody read, and a
// loader's own complaints about an element or a map.
#include "Core/Xml/ParsingSupport.h"

#include "Core/Diagnostics/VornException.h"
#include "Core/Events/EventRecipient.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Files/ResourceStream.h"
#include "Core/Properties/NamedProperties.h"

#include "support/ConsoleCapture.h"
#include "support/VornFailure.h"
#include "support/XMLText.h"

#include "Platform/PlatformFileSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The validators quote this path in each report; as a data-kind path it shows as
// "data/XMLDataFile/game.xml" in the heading below, and every raised message checked in this file
// starts with that heading.
const VornPath GAME_FILE(PATH_KIND_DATA, "XMLDataFile/game.xml");
const std::string GAME_FILE_HEADING = "XML data error in file \"data/XMLDataFile/game.xml\":\n\n";

// Picks which validator a table row runs: ValidateXMLAttributes or ValidateXMLChildElements.
enum ValidatedNames
{
    ATTRIBUTES,
    CHILDREN
};

// One table row. allowed and required are comma-separated name lists, and "*" in allowed lets any
// name through; failure holds the expected message without GAME_FILE_HEADING, and an empty one
// means the call must return without raising.
struct ValidationCase
{
    ValidatedNames names;
    const char* document;
    const char* allowed;
    const char* required;
    std::string failure; // the raised message after the file heading; "" when nothing is raised
};

// Runs the chosen validator with the row's two lists, so attribute and child rows share one table
// loop.
void Validate(const ValidationCase& c, const XMLNode& element)
{
    if (c.names == ATTRIBUTES) {
        ValidateXMLAttributes(element, c.allowed, GAME_FILE, c.required);
    } else {
        ValidateXMLChildElements(element, c.allowed, GAME_FILE, c.required);
    }
}

// Records the warnings fired while it lives.
class WarningListener : public EventRecipient
{
public:
    // Because registration happens here, only warnings fired after the listener is built are
    // recorded, so each test builds it right before the call it checks.
    WarningListener()
    {
        VornEventSystem::GetInstance().RegisterEvent("SystemWarningEvent", this, &WarningListener::OnWarning);
    }
    // Keeps the "Warning" argument of each SystemWarningEvent in the order the events arrive.
    void OnWarning(NamedProperties& args)
    {
        std::string warning;
        args.Get("Warning", warning);
        warnings.push_back(warning);
    }
    std::vector<std::string> warnings;
};

// The report of unread elements, line by line.
std::vector<std::string> UnreadElementLines(const ConsoleCapture& console)
{
    // Keeps only console lines printed in this one RGB color, which the unread-element report uses
    // for every line it prints, rules included, so other captured output does not disturb the
    // comparisons.
    std::vector<std::string> lines;
    for (const CapturedConsoleLine& line : console.lines) {
        if (line.hasColor && line.color.r == 255 && line.color.g == 80 && line.color.b == 255) {
            lines.push_back(line.text);
        }
    }
    return lines;
}

// Seventy-two dashes and a line feed: the line printed before and after the unread-element report.
const std::string RULE = std::string(72, '-') + "\n";

} // namespace

TEST(ValidateXMLNames, RaisesMisspeltMissingAndIllegalNames)
{
    // Worked case: "<Game name='x'/>" with required "Name" is not treated as illegal but as a
    // required name in the wrong case, so the case hint is raised. The illegal-attribute text
    // lists required names before allowed ones ("Name,Color" for allowed Color and required Name),
    // and a second <Player> passes because required names also count as allowed.
    const ValidationCase cases[] = {
        {ATTRIBUTES, "<Game Name='x' Color='red'/>", "Color", "Name", ""},
        {ATTRIBUTES, "<Game Anything='1'/>", "*", "", ""},
        {ATTRIBUTES, "<Game Name='x' colour='red'/>", "Color", "Name",
         "XML element <Game> had illegal attribute \"colour\";\nallowed attribute(s) are: Name,Color\n\n"
         "Element description follows:\n<Game Name=\"x\" colour=\"red\"/>\n"},
        {ATTRIBUTES, "<Game name='x'/>", "", "Name",
         "XML element <Game> had attribute \"name\"; please change it to \"Name\" since attribute names are "
         "(unfortunately) case-sensitive.\n\nElement description follows:\n<Game name=\"x\"/>\n"},
        {ATTRIBUTES, "<Game color='red'/>", "Color", "",
         "XML element <Game> had attribute \"color\"; please change it to \"Color\" since attribute names are "
         "(unfortunately) case-sensitive.\n\nElement description follows:\n<Game color=\"red\"/>\n"},
        {ATTRIBUTES, "<Game Color='red'/>", "Color", "Name,Type",
         "XML element <Game> lacks the following required attribute(s): Name,Type\n\n"
         "Element description follows:\n<Game Color=\"red\"/>\n"},
        {CHILDREN, "<Game><Player/><Player/></Game>", "", "Player", ""}, // the second passes as allowed
        {CHILDREN, "<Game><Map/><Name/></Game>", "*", "Name", ""},
        {CHILDREN, "<Game><Map/><name/></Game>", "*", "Name",
         "XML element <Game> had child element <name>; please change it to <Name> since attribute names are "
         "(unfortunately) case-sensitive.\n\n Parent element description follows:\n<Game>\n\t<Map/>\n\t<name/>\n"
         "</Game>\n"},
        {CHILDREN, "<Game><Map/></Game>", "*", "Name",
         "XML element <Game> lacks the following required child elements(s): Name\n\n"
         "Element description follows:\n<Game>\n\t<Map/>\n</Game>\n"},
        {CHILDREN, "<Game><map/></Game>", "Map", "",
         "XML element <Game> had child element <map>; please change it to <Map> since attribute names are "
         "(unfortunately) case-sensitive.\n\n Parent element description follows:\n<Game>\n\t<map/>\n</Game>\n"},
    };
    for (const ValidationCase& c : cases) {
        XMLNode element = ParseXML(c.document);
        // Rows without a failure only check that nothing is raised.
        if (c.failure.empty()) {
            EXPECT_NO_THROW(Validate(c, element)) << c.document;
            continue;
        }
        // CatchVornFailure hands back the raised exception so that its caption and full message
        // can be compared; the message must be the file heading followed by exactly the row's
        // text.
        VornException failure = CatchVornFailure([&] { Validate(c, element); });
        EXPECT_EQ(failure.m_caption, DATA_ERROR_CAPTION) << c.document;
        EXPECT_EQ(failure.m_message, GAME_FILE_HEADING + c.failure) << c.document;
    }
}

TEST(ValidateXMLNames, WritesTheShortReportToTheDebuggerOutput)
{
    XMLNode element = ParseXML("<Game Name='x' colour='red'/>");
    // Standard error is captured before the call so the short report written alongside the raised
    // one can be compared whole: the absolute path, the element's line in parentheses (1 here) and
    // the offending name.
    testing::internal::CaptureStderr();
    CatchVornFailure([&] { ValidateXMLAttributes(element, "Name,Color", GAME_FILE); });
    std::string debuggerOutput = testing::internal::GetCapturedStderr();
    EXPECT_EQ(debuggerOutput, "\n" + PlatformGetCurrentDirectory() +
                                  "/data/XMLDataFile/game.xml(1): error: 'colour' : Illegal XML attribute on element "
                                  "<Game>\n\n");
}

// An illegal child is only a system message: the loader still gets to see it.
TEST(ValidateXMLChildElements, AnIllegalChildIsASystemMessageAndValidationGoesOn)
{
    // messages holds one entry per illegal child, in document order.
    struct Case
    {
        const char* document;
        const char* allowed;
        std::vector<std::string> messages; // after the file heading
    };
    // With an empty allowed list the message has no "can only be" listing, and each illegal child
    // gets a report of its own, two in the last row.
    const Case cases[] = {
        {"<Game><Player/><Monster/></Game>",
         "Player",
         {"Encountered illegal XML element <Monster> inside element <Game>;\nchild elements of <Game> can only be: "
          "Player.\n\nIllegal element description follows:\n<Monster/>\n"}},
        // A blank after the comma becomes part of the name; the listing shows the list as written.
        {"<Game><Map/></Game>",
         "Player, Map",
         {"Encountered illegal XML element <Map> inside element <Game>;\nchild elements of <Game> can only be: "
          "Player, Map.\n\nIllegal element description follows:\n<Map/>\n"}},
        {"<Game><Player/><Map/></Game>",
         "",
         {"Encountered illegal XML element <Player> inside element <Game>.\n\nElement description follows:\n"
          "<Player/>\n",
          "Encountered illegal XML element <Map> inside element <Game>.\n\nElement description follows:\n<Map/>\n"}},
    };
    for (const Case& c : cases) {
        // The capture starts before validation so that every system message printed during it is
        // seen.
        ConsoleCapture console;
        XMLNode element = ParseXML(c.document);
        EXPECT_NO_THROW(ValidateXMLChildElements(element, c.allowed, GAME_FILE));
        std::string printed = console.GetAllText();
        size_t reports = 0;
        for (const std::string& message : c.messages) {
            // Each message is printed indented by two spaces and followed by a blank line and a
            // "[Line " marker, so the search pins down both ends of it.
            EXPECT_NE(printed.find("  " + GAME_FILE_HEADING + message + "\n\n[Line "), std::string::npos) << printed;
        }
        // Counts the banner lines, one per system message; searching again from at + 1 skips the
        // match just found.
        for (size_t at = printed.find("SYSTEM MESSAGE:  XML Data File Error\n"); at != std::string::npos;
             at = printed.find("SYSTEM MESSAGE:  XML Data File Error\n", at + 1)) {
            ++reports;
        }
        EXPECT_EQ(reports, c.messages.size()) << c.document;
        // Child validation leaves the element and its last child marked read, even when that child
        // is an illegal one.
        EXPECT_TRUE(element.IsUsed());
        EXPECT_TRUE(element.GetChildNode(element.GetChildCount() - 1).IsUsed());
    }
}

// Unlike child validation, checking attributes leaves the element's read mark unset.
TEST(ValidateXMLAttributes, MarksNothingUsed)
{
    XMLNode element = ParseXML("<Game Name='x'><Map/></Game>");
    ValidateXMLAttributes(element, "Name", GAME_FILE);
    EXPECT_FALSE(element.IsUsed());
}

TEST(ValidateXMLNames, UnknownNamesInADataFileAreReported)
{
    XMLNode root;
    VornPath file(PATH_KIND_DATA, "XMLDataFile/unknown-names.xml");
    // Loaded with root name Game. The illegal child is only printed, while the illegal attribute
    // raises, with a description that quotes the whole element, children included.
    LoadXMLDataFile(root, file, "Game", XML_INCLUDE_TAG);
    ConsoleCapture console;
    ValidateXMLChildElements(root, "Player", file);
    EXPECT_TRUE(console.Contains("Encountered illegal XML element <Monster> inside element <Game>;"));
    VornException failure = CatchVornFailure([&] { ValidateXMLAttributes(root, "Name", file); });
    EXPECT_EQ(failure.m_message, "XML data error in file \"data/XMLDataFile/unknown-names.xml\":\n\n"
                                 "XML element <Game> had illegal attribute \"colour\";\nallowed attribute(s) are: Name"
                                 "\n\nElement description follows:\n<Game Name=\"Demo\" colour=\"red\">\n\t<Player/>\n"
                                 "\t<Monster kind=\"orc\"/>\n</Game>\n");
}

// A raised report quotes the element's whole text, and the message is then cut at 2047 characters: for
// elements whose text is shorter than, as long as and longer than that, and for a tree of 250 nested levels
// around 2,000 leaves (about 500 KB of text), the message is the head of the one that quotes the whole text.
TEST(ValidateXMLNames, AReportQuotesAsMuchOfTheElementAsItsMessageHolds)
{
    // raise is a plain function pointer, which the captureless lambdas in the table convert to.
    struct Report
    {
        const char* kind;
        void (*raise)(const XMLNode& element);
        const char* text; // between the file heading and the element's text
    };
    // One row for each way a report is raised. The loader's complaint about the root names its
    // parent as <>, since the root has none.
    const Report reports[] = {
        {"missing attribute", [](const XMLNode& e) { ValidateXMLAttributes(e, "colour", GAME_FILE, "name"); },
         "XML element <Root> lacks the following required attribute(s): name\n\nElement description follows:\n"},
        {"illegal attribute", [](const XMLNode& e) { ValidateXMLAttributes(e, "Name", GAME_FILE); },
         "XML element <Root> had illegal attribute \"colour\";\nallowed attribute(s) are: Name\n\nElement "
         "description follows:\n"},
        {"attribute case", [](const XMLNode& e) { ValidateXMLAttributes(e, "Colour", GAME_FILE); },
         "XML element <Root> had attribute \"colour\"; please change it to \"Colour\" since attribute names are "
         "(unfortunately) case-sensitive.\n\nElement description follows:\n"},
        {"missing child", [](const XMLNode& e) { ValidateXMLChildElements(e, "*", GAME_FILE, "Name"); },
         "XML element <Root> lacks the following required child elements(s): Name\n\nElement description "
         "follows:\n"},
        {"child case", [](const XMLNode& e) { ValidateXMLChildElements(e, "N", GAME_FILE); },
         "XML element <Root> had child element <n>; please change it to <N> since attribute names are "
         "(unfortunately) case-sensitive.\n\n Parent element description follows:\n"},
        {"loader's complaint", [](const XMLNode& e) { ReportXMLElementError(GAME_FILE, e, "too deep"); },
         "There was an error with XML element <Root> (within element <>):\n\ntoo deep\n\nElement description "
         "follows:\n"},
    };
    // <Root colour="...">, a line feed, "\t<n/>\n" and "</Root>\n": 31 characters and the value.
    std::vector<std::string> elements = {"<Root colour='red'><n/></Root>"};
    // Lengths are those of the element's written text: for 2047 the value holds 2016 r's, and 2016
    // + 31 = 2047. The heading and report text come before the element, so each of these messages
    // is cut somewhere inside the element's text.
    for (size_t length : {2046u, 2047u, 2048u}) {
        elements.push_back("<Root colour='" + std::string(length - 31, 'r') + "'><n/></Root>");
    }
    // Two hundred and fifty nested <n> levels around two thousand <x/> leaves give a description
    // far past the limit, so only its head can appear in the message.
    std::string deep = "<Root colour='red'>";
    for (int level = 0; level < 250; ++level) {
        deep += "<n>";
    }
    for (int leaf = 0; leaf < 2000; ++leaf) {
        deep += "<x/>";
    }
    for (int level = 0; level < 250; ++level) {
        deep += "</n>";
    }
    elements.push_back(deep + "</Root>");
    for (const std::string& document : elements) {
        XMLNode element = ParseXML(document);
        // The whole description is written once per document and reused for all six reports.
        const std::string whole = element.CreateXMLString();
        for (const Report& report : reports) {
            // The expected message is the first STRINGF_MAX_LENGTH characters of the uncut one, or
            // all of it when it is shorter.
            const std::string expected = (GAME_FILE_HEADING + report.text + whole).substr(0, STRINGF_MAX_LENGTH);

            const VornException failure = CatchVornFailure([&] { report.raise(element); });

            // The sizes are compared first so that a failure shows the two lengths and not only a
            // diff of long texts.
            EXPECT_EQ(failure.m_message.size(), expected.size()) << report.kind << ", text of " << whole.size();
            EXPECT_EQ(failure.m_message, expected) << report.kind << ", text of " << whole.size();
        }
    }
}

// --- Unread elements

TEST(ReportUnusedXMLElements, ListsEveryUnreadElementAndFiresAWarning)
{
    ResourceStream stream(VornPath(PATH_KIND_DATA, "XMLDataFile/unread.xml"));
    XMLNode root;
    ParseXMLBuffer(XML_INCLUDE_TAG, stream, root, "Game");
    // Only the root counts as read, so every element under it is left for the report.
    root.SetUsed(true); // a loader that read only the root

    WarningListener listener;
    ConsoleCapture console;
    // Expected output: the rule, the heading, then each unread element on its own line, with the
    // nested <Sprite/> listed again after its parent, then the rule. The warning carries the
    // heading with one line feed instead of two.
    ReportUnusedXMLElements(stream, root);
    EXPECT_EQ(
        UnreadElementLines(console),
        (std::vector<std::string>{RULE, "Unused elements in file: data/XMLDataFile/unread.xml\n\n",
                                  "<Player name=\"a\">\n\t<Sprite/>\n</Player>\n", "<Sprite/>\n", "<Map/>\n", RULE}));
    EXPECT_EQ(listener.warnings, std::vector<std::string>{"Unused elements in file: data/XMLDataFile/unread.xml\n"});
    // Frees the tree parsed from the stream.
    XMLNode::DeleteNodeContent(root);
}

TEST(ReportUnusedXMLElements, SaysNothingWhenEverythingWasRead)
{
    ResourceStream stream(VornPath(PATH_KIND_DATA, "XMLDataFile/wrong-root.xml"));
    XMLNode root;
    ParseXMLBuffer(XML_INCLUDE_TAG, stream, root, "");
    root.SetUsed(true);
    WarningListener listener;
    ConsoleCapture console;
    // With nothing unread, the report prints no line at all, not even its rules, and fires no
    // warning.
    ReportUnusedXMLElements(stream, root);
    EXPECT_TRUE(console.lines.empty());
    EXPECT_TRUE(listener.warnings.empty());
}

TEST(ReportUnusedXMLElements, CutsLongDescriptions)
{
    ResourceStream stream(VornPath(PATH_KIND_DATA, "XMLDataFile/wrong-root.xml"));
    XMLNode root;
    ParseXMLBuffer(XML_INCLUDE_TAG, stream, root, "");
    root.SetUsed(true);
    // <Long text="..."/> and a line feed: 3000 characters.
    root.AddChild("Long").AddAttribute("text", std::string(3000 - 16, 'x').c_str());
    // The Long element's written text is exactly 3000 characters, since <Long text=""/> and its
    // line feed take 16.
    ASSERT_EQ(root.GetChildNode(0).CreateXMLString().size(), 3000u);
    ConsoleCapture console;
    ReportUnusedXMLElements(stream, root);
    std::vector<std::string> lines = UnreadElementLines(console);
    ASSERT_EQ(lines.size(), 4u);
    // A description over the limit keeps its first 2040 characters and ends in "...": after the 12
    // characters of <Long text=" come 2028 x's.
    EXPECT_EQ(lines[2], "<Long text=\"" + std::string(2040 - 12, 'x') + "...");
}

TEST(ReportUnusedXMLElements, CutsOnlyDescriptionsLongerThanTheLimit)
{
    ResourceStream stream(VornPath(PATH_KIND_DATA, "XMLDataFile/wrong-root.xml"));
    for (size_t length : {2047u, 2048u, 2049u, 2050u}) {
        XMLNode root;
        ParseXMLBuffer(XML_INCLUDE_TAG, stream, root, "");
        root.SetUsed(true);
        // An element whose children nobody read either, written in the length: 54 characters and the value.
        XMLNode lengthy = root.AddChild("Long");
        lengthy.AddAttribute("text", std::string(length - 54, 'x').c_str());
        lengthy.AddChild("Inner").AddChild("Deeper");
        std::string whole = lengthy.CreateXMLString();
        ASSERT_EQ(whole.size(), length);
        ConsoleCapture console;
        ReportUnusedXMLElements(stream, root);
        std::vector<std::string> lines = UnreadElementLines(console);
        // Six lines: the rule, the heading, <Long>, its <Inner> and <Deeper> listed again on their
        // own, and the rule.
        ASSERT_EQ(lines.size(), 6u) << length;
        // The console line itself holds at most 2047 characters.
        EXPECT_EQ(lines[2], (length > 2048 ? whole.substr(0, 2040) + "..." : whole).substr(0, 2047)) << length;
        EXPECT_EQ(lines[3], "<Inner>\n\t<Deeper/>\n</Inner>\n");
        XMLNode::DeleteNodeContent(root);
    }
}

// --- A loader's complaints

TEST(ReportXMLElementError, NamesTheFileTheElementAndItsParent)
{
    // The complaint names the element and, in parentheses, its parent, then gives the loader's
    // text and describes the element alone, without its parent.
    XMLNode game = ParseXML("<Game><Map name='m1' size='-1'/></Game>");
    VornException failure =
        CatchVornFailure([&] { ReportXMLElementError(GAME_FILE, game.GetChildNode(0), "size must be positive"); });
    EXPECT_EQ(failure.m_caption, DATA_ERROR_CAPTION);
    EXPECT_EQ(failure.m_message, GAME_FILE_HEADING + "There was an error with XML element <Map> (within element "
                                                     "<Game>):\n\nsize must be positive\n\nElement description "
                                                     "follows:\n<Map name=\"m1\" size=\"-1\"/>\n");
}

TEST(ReportMapError, NamesGameMapFileAndLineWhenThereIsOne)
{
    VornPath mapFile(PATH_KIND_DATA, "Demo/Maps/Cave.Map.xml");
    // The map's text sits between the dashed rules and is followed by the game, the map and the
    // file.
    const std::string body = "MAP ERROR: unknown tile 'Q'\n--------------------\nQQ..\n--------------------\n"
                             "GAME:  Demo\nMAP:   Cave\nFILE:  data/Demo/Maps/Cave.Map.xml\n";
    // A line number of 12 adds a LINE entry; the caption names the map and the game.
    VornException withLine =
        CatchVornFailure([&] { ReportMapError(mapFile, "QQ..", "Demo", "Cave", "unknown tile 'Q'", 12); });
    EXPECT_EQ(withLine.m_caption, "Error in map \"Cave\" (in game \"Demo\")");
    EXPECT_EQ(withLine.m_message, body + "LINE:  12\n");
    // Passing -1 leaves the LINE entry out.
    VornException withoutLine =
        CatchVornFailure([&] { ReportMapError(mapFile, "QQ..", "Demo", "Cave", "unknown tile 'Q'", -1); });
    EXPECT_EQ(withoutLine.m_message, body);
}
