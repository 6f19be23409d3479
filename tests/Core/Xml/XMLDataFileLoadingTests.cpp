// Data files become checked trees: parse errors, root checks and include expansion, each broken file
// under data/XMLDataFile giving its exact report.
#include "Core/Xml/ParsingSupport.h"

#include "Core/Diagnostics/VornException.h"
#include "Core/Files/ResourceStream.h"
#include "Core/Text/StringUtilities.h"

#include "support/ConsoleCapture.h"
#include "support/TemporaryFolder.h"
#include "support/VornFailure.h"
#include "support/XMLText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Paths are of data kind, so failure messages show them with a "data/" prefix, while include lines
// and error locations show them as written.
VornPath DataFile(const std::string& name)
{
    return VornPath(PATH_KIND_DATA, "XMLDataFile/" + name);
}

// Loads into a local root and returns it; the first test shows that the returned node is that
// root. Includes are expanded with the standard include tag.
XMLNode Load(const std::string& name, const std::string& expectedRoot = "", bool optional = false)
{
    XMLNode root;
    return LoadXMLDataFile(root, DataFile(name), expectedRoot, XML_INCLUDE_TAG, optional);
}

// Each child as name or name(attribute name's value), in order.
std::string DescribeChildren(const XMLNode& element)
{
    std::string text;
    for (int i = 0; i < element.GetChildCount(); ++i) {
        XMLNode child = element.GetChildNode(i);
        const char* name = child.GetAttribute("name");
        // Produces, for example, "Player Sheet(hero) Map". A space precedes every child but the
        // first, and a child with no name attribute shows only its element name.
        text += std::string(text.empty() ? "" : " ") + child.GetName() + (name ? "(" + std::string(name) + ")" : "");
    }
    return text;
}

bool IsColor(const CapturedConsoleLine& line, const Rgba& color)
{
    // A line printed without a color never matches, and alpha is not compared.
    return line.hasColor && line.color.r == color.r && line.color.g == color.g && line.color.b == color.b;
}

} // namespace

// --- Reading and parsing

TEST(LoadXMLDataFile, FindsTheRootBehindDeclarationAndCommentsAndReplacesIncludesInPlace)
{
    ConsoleCapture console;
    XMLNode root;
    // The expected root "game" is lower case while the file's root is "Game", so the root check
    // ignores case.
    XMLNode returned = LoadXMLDataFile(root, DataFile("game-with-includes.xml"), "game", XML_INCLUDE_TAG);
    EXPECT_EQ(returned, root);
    EXPECT_STREQ(root.GetName(), "Game");
    // The included root's own name and attributes play no part; its includes were expanded first.
    EXPECT_EQ(DescribeChildren(root), "Player Sheet(hero) Sheet(tiles) Sheet(extra) Map");
    EXPECT_FALSE(root.GetChildNode(1).IsUsed());

    // Each include prints one grey line giving its path and its root attribute, which is empty
    // when the element has none.
    ASSERT_EQ(console.lines.size(), 2u);
    EXPECT_EQ(console.lines[0].text, "Found Include element: path=XMLDataFile/Parts/Sprites.xml root=Sprites\n");
    EXPECT_EQ(console.lines[1].text, "Found Include element: path=XMLDataFile/Parts/Extra.xml root=\n");
    EXPECT_TRUE(IsColor(console.lines[0], Rgba(128, 128, 128)));
}

TEST(LoadXMLDataFile, WithoutAnIncludeTagKeepsIncludeElements)
{
    XMLNode root;
    // An empty include tag turns expansion off, so the include element stays as an ordinary child.
    // The empty expected root skips the root check.
    LoadXMLDataFile(root, DataFile("game-with-includes.xml"), "", "");
    EXPECT_EQ(DescribeChildren(root), "Player include Map");
}

TEST(LoadXMLDataFile, ReportsParseErrorsWithLineColumnAndTheTextBeforeTheError)
{
    struct Case
    {
        const char* file;
        std::string message;
    };
    // Each message names the file with its data prefix, the parser's error kind, a line and
    // column, and the text of that line. When the error falls mid-line, it also shows the text up
    // to the error, marked "<== ERROR HERE".
    const Case cases[] = {
        // An element left open fails at the end of the text; an empty line shows no section.
        {"unclosed-element.xml", "Error in XML data file \"data/XMLDataFile/unclosed-element.xml\":\n"
                                 "\n  ***  MissingEndTag  ***\n"
                                 "\nError location: line 3 (column 1) of XMLDataFile/unclosed-element.xml\n"
                                 "\nLine 3 is probably:\n\n"},
        {"unexpected-token.xml", "Error in XML data file \"data/XMLDataFile/unexpected-token.xml\":\n"
                                 "\n  ***  UnexpectedToken  ***\n"
                                 "\nError location: line 2 (column 8) of XMLDataFile/unexpected-token.xml\n"
                                 "\nLine 2 is probably:\n\t<Map = />\n"
                                 "\n...and the error occurred somewhere in this initial section:\n"
                                 "\t<Map = <== ERROR HERE\n"},
        // Columns count characters from after the byte-order mark; the section ends at the same place.
        {"multibyte-after-bom.xml", "Error in XML data file \"data/XMLDataFile/multibyte-after-bom.xml\":\n"
                                    "\n  ***  UnexpectedToken  ***\n"
                                    "\nError location: line 1 (column 8) of XMLDataFile/multibyte-after-bom.xml\n"
                                    "\nLine 1 is probably:\n<Caf\xC3\xA9 = />\n"
                                    "\n...and the error occurred somewhere in this initial section:\n"
                                    "<Caf\xC3\xA9 = <== ERROR HERE\n"},
        {"no-root.xml", "Error in XML data file \"data/XMLDataFile/no-root.xml\":\n"
                        "\n  ***  NoXMLTagFound  ***\n"
                        "\nError location: line 2 (column 1) of XMLDataFile/no-root.xml\n"
                        "\nLine 2 is probably:\n\n"},
    };
    for (const Case& c : cases) {
        // The optional flag does not soften parse errors; the next test shows it forgives only a
        // missing file or a wrong root.
        VornException failure = CatchVornFailure([&] { Load(c.file, "", true); });
        EXPECT_EQ(failure.m_caption, DATA_ERROR_CAPTION) << c.file;
        EXPECT_EQ(failure.m_message, c.message) << c.file;
        // The failure is raised from the parsing support source, whichever data file it reports
        // on.
        EXPECT_STREQ(failure.m_file, "ParsingSupport.cpp");
    }
}

TEST(LoadXMLDataFile, ChecksTheRootNameWithoutCaseAndOptionalFilesMayBeMissingOrOther)
{
    EXPECT_STREQ(Load("wrong-root.xml", "LEVEL").GetName(), "Level");

    VornException failure = CatchVornFailure([] { Load("wrong-root.xml", "Game"); });
    EXPECT_EQ(failure.m_caption, DATA_ERROR_CAPTION);
    EXPECT_EQ(failure.m_message, "In XML data file data/XMLDataFile/wrong-root.xml, was expecting a root node\n"
                                 " type of <Game>, but found <Level> instead!");

    ConsoleCapture console;
    // As optional, a wrong root or a missing file yields an empty node and prints nothing, instead
    // of failing.
    EXPECT_TRUE(Load("wrong-root.xml", "Game", true).IsEmpty());
    EXPECT_TRUE(Load("absent.xml", "Game", true).IsEmpty());
    EXPECT_TRUE(console.lines.empty());
}

TEST(LoadXMLDataFile, AMissingFileFailsAfterTheStreamsOwnLine)
{
    ConsoleCapture console;
    // Not optional, a missing file throws with its own caption, and the message ends with the
    // failed condition. By then the stream has already printed its own failure line.
    VornException failure = CatchVornFailure([] { Load("absent.xml"); });
    EXPECT_EQ(failure.m_caption, "XML File Not Found");
    EXPECT_EQ(failure.m_message,
              "XML data file data/XMLDataFile/absent.xml does not exist." + ConditionLine("resourceStream.IsValid()"));
    EXPECT_EQ(console.GetAllText(), "FAILED TO LOAD ResourceStream from file \"data/XMLDataFile/absent.xml\".\n");
}

TEST(ParseXMLBuffer, ParsesAStreamTheCallerAlreadyHolds)
{
    // The caller opens the stream itself, and includes are still expanded as in a file load.
    ResourceStream stream(DataFile("game-with-includes.xml"));
    XMLNode root;
    XMLNode returned = ParseXMLBuffer(XML_INCLUDE_TAG, stream, root, "");
    EXPECT_EQ(returned, root);
    EXPECT_EQ(DescribeChildren(root), "Player Sheet(hero) Sheet(tiles) Sheet(extra) Map");
    // DeleteNodeContent empties the root in place, leaving it with no children.
    XMLNode::DeleteNodeContent(root);
    EXPECT_EQ(root.GetChildCount(), 0);
}

// --- Includes

TEST(ExpandXMLIncludes, AnIncludeWithoutPathIsARedLineAndGoesOnlyWithAPathedSibling)
{
    ConsoleCapture console;
    // The pathless include prints a grey line with an empty path, then a red error line. It is
    // removed here only because the file also holds an include with a path. In the one-include
    // document below it is kept, so that result still lists INCLUDE.
    XMLNode root = Load("include-without-path.xml");
    EXPECT_EQ(DescribeChildren(root), "Sheet(extra) Map");
    ASSERT_EQ(console.lines.size(), 3u);
    EXPECT_EQ(console.lines[1].text, "Found Include element: path= root=Extra\n");
    EXPECT_EQ(console.lines[2].text, "Error: Include element found without a valid path attribute.\n");
    EXPECT_TRUE(IsColor(console.lines[2], Rgba(255, 0, 0)));

    XMLNode alone = ParseXML("<Game><INCLUDE root='x'/><Map/></Game>");
    ExpandXMLIncludes(alone, XML_INCLUDE_TAG);
    EXPECT_EQ(DescribeChildren(alone), "INCLUDE Map");
    EXPECT_EQ(console.lines.back().text, "Error: Include element found without a valid path attribute.\n");
}

TEST(ExpandXMLIncludes, AnIncludeOfAMissingFileFailsAndTheCallerGetsNoHalfTree)
{
    XMLNode root;
    // The caller's node receives the tree only after every include succeeds, so a failure two
    // files deep still leaves root empty.
    VornException failure =
        CatchVornFailure([&] { LoadXMLDataFile(root, DataFile("include-missing.xml"), "", XML_INCLUDE_TAG); });
    EXPECT_EQ(failure.m_caption, "XML File Not Found");
    EXPECT_EQ(failure.m_message, "XML data file data/XMLDataFile/no-such-file.xml does not exist." +
                                     ConditionLine("resourceStream.IsValid()"));
    EXPECT_TRUE(root.IsEmpty());
}

// Without a check these would load for ever.
TEST(ExpandXMLIncludes, AFileThatIncludesItselfIsADataErrorNamingTheChain)
{
    struct Case
    {
        const char* file;
        std::string message;
    };
    // The chain lists every file from the outermost inward, and the error is reported against the
    // file that holds the offending include. A path that differs only in letter case still counts
    // as the same file, and the message keeps it as written.
    const Case cases[] = {
        {"include-self.xml", "XML data error in file \"data/XMLDataFile/include-self.xml\":\n\n"
                             "There was an error with XML element <Include> (within element <Game>):\n\n"
                             "Including \"data/XMLDataFile/include-self.xml\" here would include it within itself:\n"
                             "  data/XMLDataFile/include-self.xml\n"
                             "  includes data/XMLDataFile/include-self.xml\n\n"
                             "Element description follows:\n<Include path=\"XMLDataFile/include-self.xml\"/>\n"},
        // Through another file, which names the first in other letter case.
        {"include-cycle-a.xml",
         "XML data error in file \"data/XMLDataFile/include-cycle-b.xml\":\n\n"
         "There was an error with XML element <Include> (within element <Sprites>):\n\n"
         "Including \"data/xmldatafile/Include-Cycle-A.xml\" here would include it within itself:\n"
         "  data/XMLDataFile/include-cycle-a.xml\n"
         "  includes data/XMLDataFile/include-cycle-b.xml\n"
         "  includes data/xmldatafile/Include-Cycle-A.xml\n\n"
         "Element description follows:\n<Include path=\"xmldatafile/Include-Cycle-A.xml\"/>\n"},
    };
    for (const Case& c : cases) {
        VornException failure = CatchVornFailure([&] { Load(c.file); });
        EXPECT_EQ(failure.m_caption, DATA_ERROR_CAPTION) << c.file;
        EXPECT_EQ(failure.m_message, c.message) << c.file;
    }
    // A file may be included twice side by side: only a file within itself is a cycle.
    XMLNode twice = ParseXML("<Game><Include path='XMLDataFile/Parts/Extra.xml'/>"
                             "<Include path='XMLDataFile/Parts/Extra.xml'/></Game>");
    ExpandXMLIncludes(twice, XML_INCLUDE_TAG);
    EXPECT_EQ(DescribeChildren(twice), "Sheet(extra) Sheet(extra)");
}

namespace {

// data/deep/0.xml includes deep/1.xml, and so on; the last file includes nothing.
void WriteIncludeChain(const TemporaryFolder& folder, int fileCount)
{
    for (int i = 0; i < fileCount; ++i) {
        // Every file but the last includes the next one, so a chain of n files nests n - 1
        // includes below file 0.
        std::string include = i + 1 < fileCount ? Stringf("<Include path='deep/%d.xml'/>", i + 1) : "<Leaf/>";
        folder.AddFile(Stringf("data/deep/%d.xml", i), "<Level>" + include + "</Level>");
    }
}

// Each level includes the next one twice: level 0 of a chain of n levels below it includes 2^(n+1) - 2 files.
void WriteDoublingIncludeChain(const TemporaryFolder& folder, int levels)
{
    for (int i = 0; i < levels; ++i) {
        std::string include = Stringf("<Include path='fan/%d.xml'/>", i + 1);
        // Files 0 to levels - 1 each include the next file twice, and one more file holds a single
        // Leaf. File 0 therefore expands to 2^levels leaves after 2 + 4 + ... + 2^levels included
        // files.
        folder.AddFile(Stringf("data/fan/%d.xml", i), "<Level>" + include + include + "</Level>");
    }
    folder.AddFile(Stringf("data/fan/%d.xml", levels), "<Level><Leaf/></Level>");
}

} // namespace

TEST(ExpandXMLIncludes, ALoadIncludesAtMostItsBudgetOfFiles)
{
    TemporaryFolder folder;
    WorkingFolderChange inFolder(folder.GetPath());
    ConsoleCapture console;
    int levels = 1;
    // 2 << (levels + 1) is 2^(levels + 2), so the test is whether a chain one level deeper than
    // levels still fits. With a budget of 100, for example, the loop stops at levels 5: five
    // levels include 62 files, and six would include 126.
    while ((2 << (levels + 1)) - 2 <= XML_MAX_INCLUDED_FILES) {
        ++levels;
    }
    // One level more than the budget allows.
    WriteDoublingIncludeChain(folder, levels + 1);
    XMLNode tooLarge;
    VornException failure = CatchVornFailure(
        [&] { LoadXMLDataFile(tooLarge, VornPath(PATH_KIND_DATA, "fan/0.xml"), "", XML_INCLUDE_TAG); });
    EXPECT_EQ(failure.m_caption, DATA_ERROR_CAPTION);
    EXPECT_NE(failure.m_message.find(Stringf(" here would make data/fan/0.xml load more than %d included files: files "
                                             "that include the same file more than once multiply it at every level.",
                                             XML_MAX_INCLUDED_FILES)),
              std::string::npos)
        << failure.m_message;
    EXPECT_TRUE(tooLarge.IsEmpty());

    // The most levels whose includes fit load whole, 2^levels leaves: the next load has a budget of its own.
    WriteDoublingIncludeChain(folder, levels);
    XMLNode root;
    LoadXMLDataFile(root, VornPath(PATH_KIND_DATA, "fan/0.xml"), "", XML_INCLUDE_TAG);
    // Each include is replaced in place by its file's children, so all 1 << levels leaves end up
    // as direct children of the root.
    EXPECT_EQ(root.GetChildCount(), 1 << levels);
    XMLNode::DeleteNodeContent(root);
}

TEST(ExpandXMLIncludes, IncludesNestMostThirtyTwoFilesDeep)
{
    TemporaryFolder folder;
    WorkingFolderChange inFolder(folder.GetPath());
    ConsoleCapture console;

    // A chain of XML_MAX_INCLUDE_DEPTH files loads whole, and its only leaf comes up to the root.
    WriteIncludeChain(folder, XML_MAX_INCLUDE_DEPTH);
    XMLNode root;
    LoadXMLDataFile(root, VornPath(PATH_KIND_DATA, "deep/0.xml"), "", XML_INCLUDE_TAG);
    EXPECT_EQ(DescribeChildren(root), "Leaf");

    // One more file makes file 31's include of file 32 exceed the depth. The reported chain lists
    // all files 0 to 32, and the error names file 31, which holds the include.
    WriteIncludeChain(folder, XML_MAX_INCLUDE_DEPTH + 1);
    VornException failure =
        CatchVornFailure([&] { LoadXMLDataFile(root, VornPath(PATH_KIND_DATA, "deep/0.xml"), "", XML_INCLUDE_TAG); });
    std::string chain = "  data/deep/0.xml";
    for (int i = 1; i <= XML_MAX_INCLUDE_DEPTH; ++i) {
        chain += Stringf("\n  includes data/deep/%d.xml", i);
    }
    EXPECT_EQ(failure.m_message, "XML data error in file \"data/deep/31.xml\":\n\n"
                                 "There was an error with XML element <Include> (within element <Level>):\n\n"
                                 "Including \"data/deep/32.xml\" here would nest includes more than 32 files deep:\n" +
                                     chain + "\n\nElement description follows:\n<Include path=\"deep/32.xml\"/>\n");
}
