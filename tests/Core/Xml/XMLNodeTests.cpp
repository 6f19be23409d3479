/*
 * Checks XMLNode, a handle to a shared node record: how handles keep records alive, how lookups
 * mark nodes read, how children are added, moved, detached and cleared, and how a tree is written
 * as indented text or to a file. Flatten and ChildNames reduce a tree to short strings for
 * comparison, the first keeping content in document order without layout, the second keeping only
 * child element names. The XMLNodeFile fixture gives each test its own empty folder under the test
 * temporary directory and deletes it afterwards. PositionOfChildNode and the position given to
 * AddChildNode count every entry in document order, texts and comments included, while
 * GetChildNode indexes elements only.
 */
#include "Core/Diagnostics/VornException.h"
#include "Core/Files/VornPath.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Xml/XMLNode.h"

#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/XMLText.h"
#include "support/XMLTreeDescription.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {
// The written document without its indentation: the content in document order at a glance.
std::string Flatten(const XMLNode& node)
{
    // Drops every tab and line feed, both those the writer adds and any in the content, so this
    // form is used only for documents whose values hold neither.
    std::string flat;
    for (char c : node.CreateXMLString()) {
        if (c != '\t' && c != '\n') {
            flat += c;
        }
    }
    return flat;
}

// Joins child element names with nothing between them, so "anewbc" reads as a, new, b, c; texts
// and comments are not child nodes and do not appear.
std::string ChildNames(const XMLNode& node)
{
    std::string names;
    for (int i = 0; i < node.GetChildCount(); ++i) {
        names += node.GetChildNode(i).GetName();
    }
    return names;
}

class XMLNodeFile : public testing::Test
{
protected:
    void SetUp() override
    {
        // One folder per test, named after the test; anything left from an earlier run is removed
        // first, so each test starts with an empty folder.
        m_folder = std::filesystem::path(testing::TempDir()) /
                   ("xml-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path m_folder;
};

const std::string BYTE_ORDER_MARK = "\xEF\xBB\xBF";
} // namespace

// --- Handles and lifetime

TEST(XMLNode, HandlesShareTheRecordAndKeepItAlive)
{
    // Declared outside the block so that this handle outlives the tree it is taken from.
    XMLNode b;
    {
        XMLNode a = ParseXML("<a><b x='1'/></a>");
        XMLNode copy = a;
        EXPECT_EQ(copy, a);
        XMLNode& alias = copy;
        // Assigning through a reference to itself leaves the handle on the same record, as the
        // name check after it shows.
        copy = alias; // assigning a handle to itself keeps the record
        EXPECT_STREQ(copy.GetName(), "a");
        // The copied child handle shares the child's record, so while the tree lives it still sees
        // a as its parent.
        b = a.GetChildNode(0);
        EXPECT_EQ(b.GetParentNode(), a);
    }
    // The tree is gone; the child held here lives on without a parent.
    EXPECT_STREQ(b.GetName(), "b");
    EXPECT_STREQ(b.GetAttribute("x"), "1");
    // With the rest of the tree released, the child keeps its name and attributes and reports no
    // parent.
    EXPECT_TRUE(b.GetParentNode().IsEmpty());
}

TEST(XMLNode, NodesOutliveTheParsedBuffer)
{
    std::string text = "<a name='kept'>words</a>";
    XMLNode a = XMLNode::ParseString(text.c_str(), nullptr);
    // Overwriting and shrinking the source text means the checks below pass only if the node holds
    // its own copies of its strings.
    text.assign(text.size(), 'x');
    text.shrink_to_fit();
    EXPECT_STREQ(a.GetAttribute("name"), "kept");
    EXPECT_STREQ(a.GetText(), "words");
}

TEST(XMLNode, NodesMovedBetweenDocumentsOutliveEitherDocument)
{
    XMLNode keeper = ParseXML("<keeper/>");
    XMLNode guest;
    {
        XMLNode home = ParseXML("<home><guest a='1'><inner/></guest><stay/></home>");
        XMLNode visitor = ParseXML("<visitor v='2'/>");
        // Adding a child that belongs to home moves it, leaving home with <stay/> alone;
        // <visitor/> is then added at index 1, so guest is the visitor.
        keeper.AddChildNode(home.GetChildNode(0));
        home.AddChildNode(visitor);
        guest = home.GetChildNode(1);
    } // home goes with its visitor; its former child lives on in keeper
    EXPECT_STREQ(keeper.GetChildNode(0).GetAttribute("a"), "1");
    EXPECT_STREQ(keeper.GetChildNode(0).GetChildNode(0).GetName(), "inner");
    EXPECT_STREQ(guest.GetAttribute("v"), "2");
    EXPECT_TRUE(guest.GetParentNode().IsEmpty());

    // The deep copy is checked after keeper, the only other handle to its tree, is reset, so the
    // copy must not depend on that tree's records.
    XMLNode copy = keeper.DeepCopy();
    keeper = XMLNode();
    EXPECT_EQ(Flatten(copy), "<keeper><guest a=\"1\"><inner/></guest></keeper>");
}

TEST(XMLNode, PropertyHoldingANodeHoldsAReference)
{
    NamedProperties copy;
    {
        NamedProperties props;
        // The property holds a handle to the parsed node, and copying the property set copies that
        // handle, so the tree outlives both the temporary and props.
        props.Set("Root", ParseXML("<Layout><Button/></Layout>"));
        copy = props;
    }
    XMLNode root;
    // The lookup under "root" finds the value set as "Root".
    ASSERT_EQ(copy.Get("root", root), PROPERTY_FETCH_OK);
    EXPECT_STREQ(root.GetName(), "Layout");
    EXPECT_STREQ(root.GetChildNode(0).GetName(), "Button");

    std::vector<std::string> types;
    std::vector<std::string> values;
    copy.GetPropertyTypeNames(types);
    copy.GetPropertyValuesAsStrings(values);
    // The property set has no type name or string form for an XMLNode, so it reports an unknown
    // type by byte size and "?" as the value.
    EXPECT_EQ(types, std::vector<std::string>{"Unknown 8-byte type \"XMLNode\""});
    EXPECT_EQ(values, std::vector<std::string>{"?"});
}

TEST(XMLNode, EmptyNodeAnswersNothingAndChangesNothing)
{
    // Every query on the empty node answers null, empty or -1, and every change is ignored,
    // including writing to a folder that does not exist, which still returns XML_ERROR_NONE.
    XMLNode empty = XMLNode::EmptyNode();
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetName(), nullptr);
    EXPECT_EQ(empty.GetElementCount(), 0);
    EXPECT_TRUE(empty.GetChildNode(0).IsEmpty());
    EXPECT_TRUE(empty.GetChildNodeByName("a").IsEmpty());
    EXPECT_TRUE(empty.GetNthChildNodeByName(-1, "a").IsEmpty());
    EXPECT_TRUE(empty.GetParentNode().IsEmpty());
    EXPECT_EQ(empty.GetAttribute("a"), nullptr);
    EXPECT_EQ(empty.GetAttributeByIndex(0).name, nullptr);
    EXPECT_EQ(empty.GetText(), nullptr);
    EXPECT_EQ(empty.PositionOfChildNode(ParseXML("<a/>")), -1);
    EXPECT_FALSE(empty.IsUsed());
    empty.SetUsed(true);
    EXPECT_TRUE(empty.AddChild("a").IsEmpty());
    EXPECT_EQ(empty.AddAttribute("a", "1").name, nullptr);
    EXPECT_TRUE(empty.AddChildNode(ParseXML("<a/>")).IsEmpty());
    EXPECT_TRUE(empty.DeepCopy().IsEmpty());
    empty.DetachFromParent();
    empty.ClearContent(true);
    empty.DeleteClear(0);
    XMLNode::DeleteNodeContent(empty);
    EXPECT_EQ(empty.CreateXMLString(), "");
    // With a null buffer, the recursive writer only returns the length it would write, 0 for the
    // empty node.
    EXPECT_EQ(XMLNode::CreateXMLStringRecursive(empty, nullptr, 0), 0u);
    EXPECT_EQ(empty.WriteToFile("/nonexistent-folder/never-written.xml"), XML_ERROR_NONE);
    EXPECT_TRUE(empty.IsEmpty());
}

// --- Navigation and used marks

TEST(XMLNode, ChildByNameStartsAtThePositionAndMarksWhatItFinds)
{
    // The search ignores case, starts at the given position and sets it to one past the child
    // found; a failed search leaves it unchanged. Trace: "a" from 0 finds child 0 and sets 1; from
    // 1 it skips <b/> and finds <A/> at 2, setting 3; from 3 nothing is found.
    XMLNode root = ParseXML("<r><a/><b/><A/></r>");
    int position = 0;
    XMLNode first = root.GetChildNodeByName("a", &position);
    EXPECT_EQ(first, root.GetChildNode(0));
    EXPECT_EQ(position, 1);
    EXPECT_TRUE(first.IsUsed());
    EXPECT_FALSE(root.GetChildNode(1).IsUsed());

    EXPECT_EQ(root.GetChildNodeByName("a", &position), root.GetChildNode(2));
    EXPECT_EQ(position, 3);
    EXPECT_TRUE(root.GetChildNodeByName("a", &position).IsEmpty());
    EXPECT_EQ(position, 3);
    EXPECT_EQ(root.GetChildNodeByName("B"), root.GetChildNode(1));
    EXPECT_TRUE(root.GetChildNodeByName(nullptr).IsEmpty());
}

TEST(XMLNode, NthChildByNameMarksEveryOneUpToIt)
{
    const char* text = "<r><a i='0'/><b/><a i='1'/><a i='2'/><a i='3'/></r>";
    XMLNode root = ParseXML(text);
    // The index counts only matches, ignoring case, so index 2 is the third <a>, child 3. Every
    // match up to it is marked read, children 0, 2 and 3, but neither <b/> nor the later <a>.
    EXPECT_STREQ(root.GetNthChildNodeByName(2, "A").GetAttribute("i"), "2");
    const bool usedAfterwards[] = {true, false, true, true, false};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(root.GetChildNode(i).IsUsed(), usedAfterwards[i]) << i;
    }

    XMLNode fresh = ParseXML(text);
    // -1 picks the last match, and index 4 is past the four matches.
    EXPECT_STREQ(fresh.GetNthChildNodeByName(-1, "a").GetAttribute("i"), "3");
    EXPECT_TRUE(fresh.GetNthChildNodeByName(4, "a").IsEmpty());
    fresh = ParseXML(text);
    // Asking for the last match marks nothing read.
    fresh.GetNthChildNodeByName(-1, "a");
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(fresh.GetChildNode(i).IsUsed()) << i;
    }
}

TEST(XMLNode, AttributeLookupTakesTheFirstMatchWithoutCase)
{
    // Values may be unquoted, "flag" has no value at all, and the duplicates X and x are both
    // kept; the count of 4 is the four attributes, since the element holds nothing else.
    XMLNode a = ParseXML("<a X=1 x=2 flag v=''/>");
    EXPECT_STREQ(a.GetAttribute("x"), "1");
    EXPECT_EQ(a.GetAttribute("flag"), nullptr); // no value
    EXPECT_STREQ(a.GetAttribute("V"), "");
    EXPECT_EQ(a.GetAttribute("missing"), nullptr);
    EXPECT_EQ(a.GetAttributeByIndex(4).name, nullptr);
    EXPECT_EQ(a.GetAttributeByIndex(-1).name, nullptr);
    EXPECT_EQ(a.GetElementCount(), 4);
}

TEST(XMLNode, PositionOfChildCountsTextsAndClears)
{
    XMLNode r = ParseXML("<r>t<!--c--><a/>u<b/></r>");
    // Entries in document order: text t at 0, the comment at 1, <a/> at 2, text u at 3, <b/> at 4.
    // The node itself and a node from another tree are at -1.
    EXPECT_EQ(r.PositionOfChildNode(r.GetChildNode(0)), 2);
    EXPECT_EQ(r.PositionOfChildNode(r.GetChildNode(1)), 4);
    EXPECT_EQ(r.PositionOfChildNode(r), -1);
    EXPECT_EQ(r.PositionOfChildNode(ParseXML("<a/>")), -1);
}

// --- Building

TEST(XMLNode, BuildsADocumentInCode)
{
    // A root built in code has no parent.
    XMLNode root = XMLNode::CreateSplineDefinitionRoot();
    EXPECT_STREQ(root.GetName(), "SplineDefinition");
    EXPECT_TRUE(root.GetParentNode().IsEmpty());
    XMLNode point = root.AddChild("Point");
    XMLAttribute added = point.AddAttribute("x", "1");
    EXPECT_STREQ(added.name, "x");
    EXPECT_STREQ(added.value, "1");
    // A null value is kept and written bare, as "smooth" below; a null name adds nothing and
    // returns an attribute whose name is null.
    point.AddAttribute("smooth", nullptr);
    EXPECT_EQ(point.AddAttribute(nullptr, "lost").name, nullptr);
    root.AddChild("Point").AddAttribute("x", "2");
    EXPECT_EQ(point.GetParentNode(), root);
    EXPECT_EQ(point.GetAttributeCount(), 2);
    EXPECT_EQ(Flatten(root), "<SplineDefinition><Point x=\"1\" smooth/><Point x=\"2\"/></SplineDefinition>");
}

TEST(XMLNode, AddChildNodeInsertsAtAPositionInDocumentOrder)
{
    struct Case
    {
        const char* moved; // a child of r, or "new" for a node from elsewhere
        int position;
        const char* expected;
        const char* childOrder;
    };
    // Positions count the text, so the starting order is a at 0, t at 1, b at 2, c at 3. A moved
    // child lands before the entry that was at that position before the move, -1 and positions
    // past the end append, and a node from another document is taken out of it.
    const Case cases[] = {
        {"c", 0, "<r><c/><a/>t<b/></r>", "cab"},
        {"a", 3, "<r>t<b/><a/><c/></r>", "bac"}, // before c, which was at 3
        {"b", 2, "<r><a/>t<b/><c/></r>", "abc"}, // to where it is: nothing moves
        {"b", 1, "<r><a/><b/>t<c/></r>", "abc"},
        {"a", -1, "<r>t<b/><c/><a/></r>", "bca"},
        {"a", 99, "<r>t<b/><c/><a/></r>", "bca"},
        {"new", 1, "<r><a/><new/>t<b/><c/></r>", "anewbc"},
        {"new", 2, "<r><a/>t<new/><b/><c/></r>", "anewbc"},
    };
    for (const Case& c : cases) {
        XMLNode r = ParseXML("<r><a/>t<b/><c/></r>");
        XMLNode elsewhere = ParseXML("<other><new/></other>");
        // moved is either a child of r found by name or the one child of the other document.
        XMLNode moved = std::string(c.moved) == "new" ? elsewhere.GetChildNode(0) : r.GetChildNodeByName(c.moved);
        EXPECT_EQ(r.AddChildNode(moved, c.position), moved);
        EXPECT_EQ(Flatten(r), c.expected) << c.moved << " to " << c.position;
        EXPECT_EQ(ChildNames(r), c.childOrder) << c.moved << " to " << c.position;
        EXPECT_EQ(moved.GetParentNode(), r);
        EXPECT_EQ(elsewhere.GetChildCount(), std::string(c.moved) == "new" ? 0 : 1);
    }
}

// An element that held one text alone when it was parsed takes children on either side of that text, and
// more than fit beside it.
TEST(XMLNode, AnElementParsedWithOneTextTakesChildrenAroundIt)
{
    struct Case
    {
        const char* document;
        int position;
        const char* expected;
    };
    // Parsing trims the lone text, as the last row shows with its line feeds and spaces dropped
    // and its entity kept; position 0 puts the child before the text, and 1 or -1 after it.
    const Case cases[] = {
        {"<r>t</r>", 0, "<r><n/>t</r>"},
        {"<r>t</r>", 1, "<r>t<n/></r>"},
        {"<r>t</r>", -1, "<r>t<n/></r>"},
        {"<r k=\"v\">\n  a &amp; b  \n</r>", 0, "<r k=\"v\"><n/>a &amp; b</r>"},
    };
    for (const Case& c : cases) {
        XMLNode r = ParseXML(c.document);
        r.AddChildNode(ParseXML("<n/>"), c.position);
        EXPECT_EQ(Flatten(r), c.expected) << c.document << " at " << c.position;
    }
    XMLNode r = ParseXML("<r>t</r>");
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        r.AddChild(name);
    }
    // With five children already appended after the text, position 0 still puts <f/> first, and
    // the text stays the element's text.
    r.AddChildNode(ParseXML("<f/>"), 0);
    EXPECT_EQ(Flatten(r), "<r><f/>t<a/><b/><c/><d/><e/></r>");
    EXPECT_STREQ(r.GetText(), "t");
}

TEST(XMLNode, AddChildNodeKeepsAnElementOfChildrenOnlyInOrder)
{
    XMLNode r = ParseXML("<r><a/><b/><c/></r>");
    // Moving c to 0 gives c a b, and inserting d at 2 gives c a d b; once a is detached, b is at
    // position 2.
    r.AddChildNode(r.GetChildNode(2), 0);
    r.AddChildNode(ParseXML("<d/>"), 2);
    EXPECT_EQ(ChildNames(r), "cadb");
    EXPECT_EQ(Flatten(r), "<r><c/><a/><d/><b/></r>");
    EXPECT_EQ(r.PositionOfChildNode(r.GetChildNode(3)), 3);
    r.GetChildNode(1).DetachFromParent();
    EXPECT_EQ(Flatten(r), "<r><c/><d/><b/></r>");
    EXPECT_EQ(r.PositionOfChildNode(r.GetChildNode(2)), 2);
}

TEST(XMLNode, AddChildNodeRefusesToMakeACycle)
{
    XMLNode r = ParseXML("<r><a><b/></a></r>");
    XMLNode b = r.GetChildNode(0).GetChildNode(0);
    // Adding an ancestor under its descendant, or a node under itself, raises and leaves the tree
    // as it was.
    EXPECT_THROW(b.AddChildNode(r), VornException);
    EXPECT_THROW(r.AddChildNode(r), VornException);
    EXPECT_EQ(Flatten(r), "<r><a><b/></a></r>");
}

TEST(XMLNode, DeepCopyIsAnIndependentUnreadTree)
{
    XMLNode r = ParseXML("<r x='1'><a>t<!--c--><b y/></a></r>");
    // Marks r, a and b read so that the copy can be checked to start unread.
    r.SetUsed(true);
    r.GetChildNodeByName("a").GetChildNodeByName("b");
    // The copy of <a> is a root with no parent; its text, comment and <b/> are copied and every
    // read mark is cleared.
    XMLNode copy = r.GetChildNode(0).DeepCopy();
    EXPECT_TRUE(copy.GetParentNode().IsEmpty());
    EXPECT_EQ(Flatten(copy), "<a>t<!--c--><b y/></a>");
    EXPECT_FALSE(copy.IsUsed());
    EXPECT_FALSE(copy.GetChildNode(0).IsUsed());
    EXPECT_EQ(copy.GetChildNode(0).GetParentNode(), copy);

    copy.AddAttribute("added", "1");
    copy.GetChildNode(0).AddChild("deeper");
    EXPECT_EQ(Flatten(r), "<r x=\"1\"><a>t<!--c--><b y/></a></r>");
    // Releasing the original shows that the copy keeps its content without it, and the check above
    // shows the changes to the copy never reached the original.
    r = XMLNode(); // the copy does not depend on the original's memory
    EXPECT_EQ(Flatten(copy), "<a added=\"1\">t<!--c--><b y><deeper/></b></a>");
}

TEST(XMLNode, DetachedChildLivesOnWithoutItsParent)
{
    XMLNode r = ParseXML("<r><a/>t<b/><c/></r>");
    XMLNode b = r.GetChildNode(1);
    // Detaching takes b out of r's order, so c moves from position 3 to 2, while the detached
    // handle keeps its name.
    b.DetachFromParent();
    EXPECT_TRUE(b.GetParentNode().IsEmpty());
    EXPECT_EQ(r.PositionOfChildNode(b), -1);
    EXPECT_EQ(Flatten(r), "<r><a/>t<c/></r>");
    EXPECT_EQ(r.PositionOfChildNode(r.GetChildNode(1)), 2);
    EXPECT_STREQ(b.GetName(), "b");
}

TEST(XMLNode, ClearContentWithoutForceSparesNodesHeldElsewhere)
{
    XMLNode r = ParseXML("<r><a k='v'>t<b/></a></r>");
    XMLNode a = r.GetChildNode(0);
    // Without force, a node held by more than its own handle keeps its content; a is also held by
    // r, so it is unchanged.
    a.ClearContent(false); // its parent holds it too
    EXPECT_EQ(Flatten(r), "<r><a k=\"v\">t<b/></a></r>");

    // Forcing empties a's name and content and detaches it from r.
    a.ClearContent(true);
    EXPECT_EQ(a.GetName(), nullptr);
    EXPECT_EQ(a.GetElementCount(), 0);
    EXPECT_TRUE(a.GetParentNode().IsEmpty());
    EXPECT_EQ(r.GetChildCount(), 0);

    XMLNode alone = ParseXML("<x y='1'><z/></x>");
    // A parsed root held only by this handle is cleared even without force.
    alone.ClearContent(false);
    EXPECT_EQ(alone.GetElementCount(), 0);
}

TEST(XMLNode, DeleteClearRemovesItsOrderEntry)
{
    XMLNode a = ParseXML("<a><!--1--><!--2-->x<b/></a>");
    // Index 0 removes the first comment, while 5 is past the two comments and does nothing; <b/>
    // moves from position 3 to 2.
    a.DeleteClear(0);
    a.DeleteClear(5);
    EXPECT_EQ(Flatten(a), "<a><!--2-->x<b/></a>");
    EXPECT_EQ(a.PositionOfChildNode(a.GetChildNode(0)), 2);
}

TEST(XMLNode, DeleteNodeContentEmptiesTheWholeTreeSafely)
{
    XMLNode r = ParseXML("<r><a><b n='1'/></a><c/></r>");
    XMLNode b = r.GetChildNode(0).GetChildNode(0);
    // Called on a leaf, it empties the whole tree the leaf belongs to, from the root down; the
    // handle held here then acts as an empty node that still takes new children.
    XMLNode::DeleteNodeContent(b);
    EXPECT_EQ(r.GetChildCount(), 0);
    EXPECT_EQ(r.GetName(), nullptr);
    // Handles still pointing into the tree see empty nodes instead of freed memory.
    EXPECT_EQ(b.GetName(), nullptr);
    EXPECT_EQ(b.GetAttribute("n"), nullptr);
    EXPECT_TRUE(b.GetParentNode().IsEmpty());
    b.AddChild("again");
    EXPECT_EQ(b.GetChildCount(), 1);
}

// --- Writing

TEST(XMLNode, WritesIndentedText)
{
    struct Case
    {
        const char* document;
        const char* written;
    };
    // The rows show these rules: an element holding one text stays on one line, mixed content puts
    // each entry on its own line one tab deeper, four attributes break across lines, a declaration
    // takes its own line, a DOCTYPE gets a leading tab and CDATA is written raw.
    const Case cases[] = {
        {"<Name>hello</Name>", "<Name>hello</Name>\n"},
        {"<a/>", "<a/>\n"},
        {"<a y/>", "<a y/>\n"},
        {"<r><c x='1'/><t>v</t></r>", "<r>\n\t<c x=\"1\"/>\n\t<t>v</t>\n</r>\n"},
        {"<r>text<!--c--><k/></r>", "<r>\n\ttext\n\t<!--c-->\n\t<k/>\n</r>\n"},
        {"<a v=\"a&amp;b&lt;c&gt;&quot;&apos;\">x &lt; y</a>", "<a v=\"a&amp;b&lt;c&gt;&quot;&apos;\">x &lt; y</a>\n"},
        // Four attributes: the first after a tab, the others on lines of their own.
        {"<Tile a='1' b='2' c='3' d='4'/>", "<Tile \ta=\"1\"\n\t\t\tb=\"2\"\n\t\t\tc=\"3\"\n\t\t\td=\"4\"/>\n"},
        {"<r><Material name='m' solid='1' r='0' g='0'><C/></Material></r>",
         "<r>\n\t<Material \tname=\"m\"\n\t\t\t\t\tsolid=\"1\"\n\t\t\t\t\tr=\"0\"\n\t\t\t\t\tg=\"0\">\n\t\t<C/>\n\t</"
         "Material>\n</r>\n"},
        // In the one-line form the attribute indentation counts the depth as -2.
        {"<r><Pos x='1' y='2' z='3' w='4'>t</Pos></r>",
         "<r>\n\t<Pos \tx=\"1\"\ny=\"2\"\nz=\"3\"\nw=\"4\">t</Pos>\n</r>\n"},
        {"<?xml version='1.0'?>\n<a/>", "<?xml version=\"1.0\"?>\n<a/>\n"},
        {"<?xml version='1.0' encoding='utf-8' standalone='yes'?><a/>",
         "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<a/>\n"},
        {"<?xml a='1' b='2' c='3' d='4'?><a/>", "<?xml \ta=\"1\"\n\t\tb=\"2\"\n\t\tc=\"3\"\n\t\td=\"4\"?>\n<a/>\n"},
        {"<!DOCTYPE x><a/>", "\t<!DOCTYPE x>\n<a/>\n"},
        {"<a><![CDATA[ raw & <kept> ]]></a>", "<a>\n\t<![CDATA[ raw & <kept> ]]>\n</a>\n"},
    };
    for (const Case& c : cases) {
        XMLNode node = ParseXML(c.document);
        EXPECT_EQ(node.CreateXMLString(), c.written) << c.document;
        // With a null buffer, the recursive writer returns the length the written text would have,
        // which must match the string form exactly.
        EXPECT_EQ(XMLNode::CreateXMLStringRecursive(node, nullptr, 0), std::strlen(c.written)) << c.document;
    }
}

TEST(XMLNode, WrittenTextParsesBackToTheSameText)
{
    const char* document = "<?xml version='1.0'?><Map name='A &amp; B' a='1' b='2' c='3'>"
                           "<Tile x='0'>grass &lt;tall&gt;</Tile><!-- note --><Script><![CDATA[x<y]]></Script>"
                           "<Empty flag/></Map>";
    // Writing the reparsed text again gives the same text, and the escaped & in the attribute
    // reads back as a plain &.
    std::string first = ParseXML(document).CreateXMLString();
    std::string second = ParseXML(first.c_str()).CreateXMLString();
    EXPECT_EQ(first, second);
    EXPECT_STREQ(ParseXML(first.c_str()).GetChildNode(0).GetAttribute("name"), "A & B");
}

// What the writer writes reads back as the same tree, as a saved file must.
TEST(XMLNode, WrittenDocumentsReadBackAsTheSameTree)
{
    const char* documents[] = {
        "<?pi?>",
        "<?l ?>",
        "<?xml version='1.0' encoding='utf-8'?><Root a='1'><b/></Root>",
        // A declaration closed before the end of the document: what follows is not its content.
        "<?x/><a/><b/>",
        "<?x?><a/></x><b/>",
        "<?x?>text</x><!--c-->",
        "<r><?pi a?><c/></r>",
        // White space at the ends of a text, given as references, is kept.
        "<p>&#9;></p>",
        "<r>&#9;</r>",
        "<r>&#32; in spaces &#32;</r>",
        "<r>&#10;&#13;<c/>&#9;x</r>",
        // Bytes of another encoding, in names, values and texts.
        "<R><a v=\"caf\xE9\" w=\"x\"/>\xE9t\xE9<b\xFF/></R>",
        "<?e n=\xDE?>",
        "<a><![CDATA[ x ]]>&amp;<!DOCTYPE d [<!ENTITY e 'v'>]><PRE> p </PRE></a>",
        // Names that would read as other markup right after "<", or make ">" a "/>".
        "<Map/>&apos;<\n//>",
        "<r>< /x/>< ?y a='1'/>< !--z/>< ![CDATA[w/>< PRE>t</PRE></r>",
        "<a/ >t</a/ ><r b/ >x</r>",
    };
    // DescribeXMLTree compares the structure of the two trees, and the second write must equal the
    // first, so the written text is stable after one round.
    for (const char* document : documents) {
        XMLNode first = ParseXML(document);
        std::string written = first.CreateXMLString();
        XMLNode second = ParseXML(written.c_str());
        EXPECT_EQ(DescribeXMLTree(second), DescribeXMLTree(first)) << document << "\nwritten as\n" << written;
        EXPECT_EQ(second.CreateXMLString(), written) << document;
    }
}

// Names given in code may hold what no name read from a document can; written, they would make the whole
// text unreadable or read as other names. Such an attribute, or element with all it holds, is left out.
TEST(XMLNode, NamesThatWouldNotReadBackAreNotWritten)
{
    XMLNode root = XMLNode::CreateSplineDefinitionRoot();
    // Names with a quote, blank, '=', '<', '>', "/>" or tab, and the empty name, are dropped
    // together with their values and children; only "kept" and <Point> survive, and <Point> loses
    // its attribute.
    root.AddAttribute("\"a", "1");
    root.AddAttribute("kept", "2");
    root.AddAttribute("a/>b", "3");
    for (const char* name : {"", "two words", "x=y", "q\"", "it's", "a<b", "a>b", "end/>"}) {
        root.AddChild(name).AddChild("Inner");
        root.AddAttribute(name, "4");
    }
    root.AddChild("Point").AddAttribute("tab\tin", "5");
    const std::string written = root.CreateXMLString();
    EXPECT_EQ(Flatten(root), "<SplineDefinition kept=\"2\"><Point/></SplineDefinition>");
    XMLResults results;
    // The written text must parse without error and write again to the same text.
    XMLNode reread = XMLNode::ParseString(written.c_str(), &results);
    EXPECT_EQ(results.error, XML_ERROR_NONE) << written;
    EXPECT_EQ(reread.CreateXMLString(), written);
}

TEST(XMLNode, WritesTheWhiteSpaceAtTheEndsOfATextAsReferences)
{
    // White space at either end of a text is written as a character reference, and > as &gt;. In
    // the second case the plain leading space was trimmed on parse, while the referenced space,
    // line feed and return are kept; the space inside the text stays plain.
    EXPECT_EQ(ParseXML("<p>&#9;></p>").CreateXMLString(), "<p>&#9;&gt;</p>\n");
    EXPECT_EQ(ParseXML("<p> &#32;a b&#10;&#13;</p>").CreateXMLString(), "<p>&#32;a b&#10;&#13;</p>\n");
    EXPECT_EQ(ParseXML("<p>&#32;</p>").CreateXMLString(), "<p>&#32;</p>\n");
    // Attribute values keep their white space as they are.
    EXPECT_EQ(ParseXML("<p v=' x '/>").CreateXMLString(), "<p v=\" x \"/>\n");
}

// A document of one text is written as that text; the byte-order mark it begins with must not be taken for
// the file's own.
TEST(XMLNode, ATextBeginningWithAByteOrderMarkKeepsIt)
{
    XMLResults results;
    // The first byte-order mark is taken as the string's own and the second stays in the text;
    // with no tag found, the result is a node holding only that text.
    XMLNode text = XMLNode::ParseString("\xEF\xBB\xBF\xEF\xBB\xBF\xBBs\n", &results);
    ASSERT_EQ(results.error, XML_ERROR_NO_XML_TAG_FOUND);
    ASSERT_STREQ(text.GetText(), "\xEF\xBB\xBF\xBBs");
    std::string written = text.CreateXMLString();
    // The first byte is written as &#239;, its decimal reference, so the written text does not
    // begin with a byte-order mark and reads back to the same text.
    EXPECT_EQ(written, "&#239;\xBB\xBF\xBBs");
    EXPECT_STREQ(XMLNode::ParseString(written.c_str(), &results).GetText(), "\xEF\xBB\xBF\xBBs");
}

TEST(XMLNode, APrefixOfTheTextIsTheBeginningOfTheWholeText)
{
    const char* documents[] = {
        "<r><c x='1'/><t>v</t>text<!--c--></r>",
        "<Tile a='1' b='2' c='3' d='4'><Pos x='1' y='2' z='3' w='4'>t</Pos></Tile>",
        "<?xml version='1.0'?><a b='&amp;'>&#9;x</a>",
        "<?x?><a/></x><b/>",
    };
    for (const char* document : documents) {
        XMLNode node = ParseXML(document);
        std::string whole = node.CreateXMLString();
        // Prefix lengths run two past the whole text, so asking for more than there is gives the
        // whole text and no more.
        for (size_t length = 0; length <= whole.size() + 2; ++length) {
            EXPECT_EQ(node.CreateXMLStringPrefix(length), whole.substr(0, length)) << document << " " << length;
        }
    }
    EXPECT_EQ(XMLNode().CreateXMLStringPrefix(10), "");
}

TEST(XMLNode, WriterNeverReadsPastATextEndingInABrokenCharacter)
{
    // One value ends in the first byte of a multi-byte sequence and the other has one before an &;
    // both are written byte for byte, with the & still escaped.
    XMLNode root = XMLNode::CreateSplineDefinitionRoot();
    root.AddAttribute("name", "ab\xE2");
    root.AddAttribute("amp", "\xC3&");
    EXPECT_EQ(root.CreateXMLString(), "<SplineDefinition name=\"ab\xE2\" amp=\"\xC3&amp;\"/>\n");
}

TEST_F(XMLNodeFile, WritesByteOrderMarkAndDeclarationBeforeABuiltDocument)
{
    // The encoding is a setting of the node class, not of this tree; with UTF-8, writing a tree
    // built in code puts the byte-order mark and a declaration naming utf-8 first.
    XMLNode::SetCharacterEncoding(XML_CHAR_ENCODING_UTF8);
    XMLNode root = XMLNode::CreateSplineDefinitionRoot();
    XMLNode point = root.AddChild("Point");
    point.AddAttribute("x", "1");
    point.AddAttribute("y", "2.5");
    std::filesystem::path file = m_folder / "spline.xml";
    ASSERT_EQ(root.WriteToFile(file.string()), XML_ERROR_NONE);
    EXPECT_EQ(ReadWholeFile(file), BYTE_ORDER_MARK +
                                       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                       "<SplineDefinition>\n\t<Point x=\"1\" y=\"2.5\"/>\n</SplineDefinition>\n");

    std::string written = ReadWholeFile(file);
    XMLNode readBack = ParseXML(written.c_str());
    EXPECT_STREQ(readBack.GetChildNode(0).GetChildNode(0).GetAttribute("y"), "2.5");
}

TEST_F(XMLNodeFile, WritesNoSecondDeclaration)
{
    struct Case
    {
        const char* document;
        const char* written; // after the byte-order mark
    };
    // A parsed document with a declaration of its own gets no second one; the comment row shows
    // that entries before the declaration are written first, indented by a tab.
    const Case cases[] = {
        {"<?xml version='1.0'?><a/>", "<?xml version=\"1.0\"?>\n<a/>\n"},
        // A nameless node whose first child is the declaration.
        {"<!--c--><?xml version='1.0'?><a/>", "\t<!--c-->\n<?xml version=\"1.0\"?>\n<a/>\n"},
    };
    for (const Case& c : cases) {
        std::filesystem::path file = m_folder / "out.xml";
        ASSERT_EQ(ParseXML(c.document).WriteToFile(file.string()), XML_ERROR_NONE);
        EXPECT_EQ(ReadWholeFile(file), BYTE_ORDER_MARK + c.written) << c.document;
    }
}

TEST_F(XMLNodeFile, ReportsFilesItCannotOpenOrWrite)
{
    XMLNode root = XMLNode::CreateSplineDefinitionRoot();
    // A folder that does not exist, and a path that is itself a folder, both fail to open.
    EXPECT_EQ(root.WriteToFile((m_folder / "missing-folder" / "a.xml").string()), XML_ERROR_CANNOT_OPEN_WRITE_FILE);
    EXPECT_EQ(root.WriteToFile(m_folder.string()), XML_ERROR_CANNOT_OPEN_WRITE_FILE);
    // /dev/full opens but fails every write, and it is checked only where it exists.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_EQ(root.WriteToFile("/dev/full"), XML_ERROR_CANNOT_WRITE_FILE);
    }
}

// A spline file rewritten by the editor on a full disk: the previous file must survive.
TEST_F(XMLNodeFile, AFailedWriteLeavesThePreviousFileWhole)
{
    std::filesystem::path file = m_folder / "Arc.Spline.xml";
    XMLNode previous = XMLNode::CreateSplineDefinitionRoot();
    previous.AddChild("Point").AddAttribute("x", "1");
    ASSERT_EQ(previous.WriteToFile(file.string()), XML_ERROR_NONE);
    std::string previousText = ReadWholeFile(file);

    XMLNode larger = XMLNode::CreateSplineDefinitionRoot();
    for (int i = 0; i < 200; ++i) {
        larger.AddChild("Point").AddAttribute("x", "12345");
    }
    XMLError result;
    {
        // FileSizeLimit caps the file size while in scope, so writing the 200-point spline fails
        // part way.
        FileSizeLimit fullDisk(1024);
        result = larger.WriteToFile(file.string());
    }
    EXPECT_EQ(result, XML_ERROR_CANNOT_WRITE_FILE);
    // The previous text is still there and the folder holds only that file, so the failed write
    // left nothing of its own behind.
    EXPECT_EQ(ReadWholeFile(file), previousText);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder), std::filesystem::directory_iterator()), 1);
}

TEST_F(XMLNodeFile, WritesToThePathAsResolvedOnDisk)
{
    std::filesystem::create_directories(m_folder / "Splines");
    // The path names the folder in lower case and uses a backslash, yet the file is written into
    // the existing Splines folder.
    VornPath path(PATH_KIND_AS_IS, (m_folder / "splines\\Arc.Spline.xml").string());
    ASSERT_EQ(XMLNode::CreateSplineDefinitionRoot().WriteToFile(path), XML_ERROR_NONE);
    EXPECT_EQ(ReadWholeFile(m_folder / "Splines" / "Arc.Spline.xml"),
              BYTE_ORDER_MARK + "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SplineDefinition/>\n");
}
