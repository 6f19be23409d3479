#include "Core/Math/VornRandom.h"
#include "Core/Xml/XMLNode.h"

#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
// Parses a copy of text held in a heap block of exactly its size, so AddressSanitizer catches any read
// beyond the end. The tree must not need the block afterwards: it is freed before the caller looks.
XMLNode ParseExact(const std::string& text, XMLResults& results)
{
    auto buffer = std::make_unique<char[]>(text.size());
    std::memcpy(buffer.get(), text.data(), text.size());
    return XMLNode::ParseString(buffer.get(), text.size(), &results);
}

XMLNode ParseOk(const std::string& text)
{
    XMLResults results;
    XMLNode node = ParseExact(text, results);
    EXPECT_EQ(results.error, XML_ERROR_NONE) << text;
    return node;
}

std::string DataPath(const std::string& relative)
{
    const char* root = std::getenv("VORN_TEST_DATA_DIR");
    return std::string(root ? root : "data") + "/" + relative;
}

std::string Nested(int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += "<a>";
    }
    for (int i = 0; i < levels; ++i) {
        text += "</a>";
    }
    return text;
}

struct ErrorCase
{
    const char* text;
    XMLError error;
    int line;
    int column;
};
} // namespace

// Positions: line and column of the character after the token where reading stopped; a missing end tag
// is placed just after the end tag that did not match, or at the end of the text.
TEST(XMLParser, ReportsErrorCodeAndPositionOfMalformedText)
{
    const ErrorCase cases[] = {
        {"<a><b></a>", XML_ERROR_MISSING_END_TAG, 1, 11},
        {"<a>\n<b>\n", XML_ERROR_MISSING_END_TAG, 3, 1},
        {"<a></b>", XML_ERROR_UNMATCHED_END_TAG, 1, 8},
        {"<a/></b>", XML_ERROR_UNMATCHED_END_TAG, 1, 9},
        {"", XML_ERROR_NO_XML_TAG_FOUND, 1, 1},
        {"just text", XML_ERROR_NO_XML_TAG_FOUND, 1, 10},
        {"<!--only a comment-->", XML_ERROR_NO_XML_TAG_FOUND, 1, 22},
        {"<>", XML_ERROR_MISSING_TAG_NAME, 1, 3},
        {"<a>< b x='1'/></a>", XML_ERROR_NONE, 0, 0}, // blanks may stand between "<" and the name
        {"</>", XML_ERROR_MISSING_END_TAG_NAME, 1, 4},
        {"<a></a b>", XML_ERROR_MISSING_END_TAG_NAME, 1, 9},
        {"<a><!-- x </a>", XML_ERROR_UNMATCHED_END_CLEAR_TAG, 1, 15},
        {"<a x=\"1<b\"/>", XML_ERROR_UNEXPECTED_TOKEN, 1, 6}, // at the quote that a "<" leaves unclosed
        {"<a =1/>", XML_ERROR_UNEXPECTED_TOKEN, 1, 5},
        {"<a b=\"1\"", XML_ERROR_UNEXPECTED_TOKEN, 1, 9},
        {"<a b=/>", XML_ERROR_UNEXPECTED_TOKEN, 1, 8},
        {"<a 'b'/>", XML_ERROR_UNEXPECTED_TOKEN, 1, 7},
        {"<a>&foo;</a>", XML_ERROR_UNKNOWN_CHARACTER_ENTITY, 1, 11},
        {"<a>&#300;</a>", XML_ERROR_CHARACTER_CODE_ABOVE_255, 1, 12},
        {"<a x='&#256;'/>", XML_ERROR_CHARACTER_CODE_ABOVE_255, 1, 14},
        {"<a y=\"1\" x=\"&bogus;\" z=\"2\">text after the tag</a>", XML_ERROR_UNKNOWN_CHARACTER_ENTITY, 1, 21},
        // Lines count line feeds only; a multi-byte character is one column.
        {"<a>\r\n\t<\xC3\xA9/>\r\n</b>", XML_ERROR_UNMATCHED_END_TAG, 3, 5},
        {"<\xE2\x82\xAC x=\"\xE2\x82\xAC\" =", XML_ERROR_UNEXPECTED_TOKEN, 1, 11},
        // A lead byte without the continuation bytes it announces is one column, as "<" is.
        {"<a>\n\xE9\xE9</b>", XML_ERROR_UNMATCHED_END_TAG, 2, 7},
        {"<a>\n\xE2\x82\xAC\xE2</b>", XML_ERROR_UNMATCHED_END_TAG, 2, 7},
        {"<a x='\xF0'", XML_ERROR_UNEXPECTED_TOKEN, 1, 9},
    };
    for (const ErrorCase& c : cases) {
        XMLResults results;
        ParseExact(c.text, results);
        EXPECT_EQ(results.error, c.error) << c.text;
        EXPECT_EQ(results.line, c.line) << c.text;
        EXPECT_EQ(results.column, c.column) << c.text;
    }
}

TEST(XMLParser, KeepsTheTreeOnlyForMissingEndTagAndNoTag)
{
    XMLResults results;
    XMLNode a = ParseExact("<a><b></a>", results);
    ASSERT_EQ(results.error, XML_ERROR_MISSING_END_TAG);
    EXPECT_STREQ(a.GetName(), "a");
    ASSERT_EQ(a.GetChildCount(), 1);
    EXPECT_STREQ(a.GetChildNode(0).GetName(), "b");
    EXPECT_TRUE(a.GetParentNode().IsEmpty());

    XMLNode textOnly = ParseExact("  some text ", results);
    ASSERT_EQ(results.error, XML_ERROR_NO_XML_TAG_FOUND);
    EXPECT_FALSE(textOnly.IsEmpty());
    EXPECT_EQ(textOnly.GetName(), nullptr);
    EXPECT_STREQ(textOnly.GetText(), "some text");

    EXPECT_TRUE(ParseExact("<a></b>", results).IsEmpty());
    EXPECT_TRUE(ParseExact("<a>&bad;</a>", results).IsEmpty());
}

TEST(XMLParser, NullTextIsNoElementsAtLineZero)
{
    XMLResults results;
    results.line = 5;
    EXPECT_TRUE(XMLNode::ParseString(nullptr, &results).IsEmpty());
    EXPECT_EQ(results.error, XML_ERROR_NO_ELEMENTS);
    EXPECT_EQ(results.line, 0);
    EXPECT_EQ(results.column, 0);
}

TEST(XMLParser, ZeroTerminatedAndCountedTextsParseAlike)
{
    XMLResults results;
    XMLNode node = XMLNode::ParseString("<a x='1'>t</a>", &results);
    EXPECT_EQ(results.error, XML_ERROR_NONE);
    EXPECT_STREQ(node.GetAttribute("x"), "1");
    EXPECT_STREQ(node.GetText(), "t");

    // The counted form stops at its length even where the bytes go on.
    node = XMLNode::ParseString("<a/><b/>", 4, &results);
    EXPECT_EQ(results.error, XML_ERROR_NONE);
    EXPECT_STREQ(node.GetName(), "a");
}

TEST(XMLParser, RefusesTextsTooLongForItsPositions)
{
    const char text[] = "<a/>";
    XMLResults results;
    // The length is refused before a byte is read.
    EXPECT_TRUE(XMLNode::ParseString(text, XML_MAX_DOCUMENT_SIZE, &results).IsEmpty());
    EXPECT_EQ(results.error, XML_ERROR_DOCUMENT_TOO_LARGE);
    EXPECT_EQ(results.line, 1);
    EXPECT_EQ(results.column, 1);
}

TEST(XMLParser, ZeroBytesMayOnlyPadTheEnd)
{
    XMLResults results;
    XMLNode padded = XMLNode::ParseString("<a/>\0\0", 6, &results);
    EXPECT_EQ(results.error, XML_ERROR_NONE);
    EXPECT_STREQ(padded.GetName(), "a");

    EXPECT_TRUE(XMLNode::ParseString("<a>\0</a>", 8, &results).IsEmpty());
    EXPECT_EQ(results.error, XML_ERROR_CHAR_CONVERSION_ERROR);
    EXPECT_EQ(results.line, 1);
    EXPECT_EQ(results.column, 4);
}

TEST(XMLParser, DecodesEntitiesAndCharacterReferences)
{
    struct Case
    {
        const char* encoded;
        const char* decoded;
    };
    const Case cases[] = {
        {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
        {"&AMP;&Lt;&gT;", "&<>"},
        {"&#65;&#x41;&#X61;&#x6a;", "AAaj"},
        {"&#255;", "\xFF"},
        {"x&#0065;y", "xAy"},
        {"caf\xC3\xA9 &amp; more", "caf\xC3\xA9 & more"},
        // Runs between references of every length, moved down as the references before them shrink.
        {"a&amp;bc&lt;def&gt;0123456789abcdefghij&quot;", "a&bc<def>0123456789abcdefghij\""},
    };
    for (const Case& c : cases) {
        XMLNode inText = ParseOk(std::string("<a>") + c.encoded + "</a>");
        EXPECT_STREQ(inText.GetText(), c.decoded) << c.encoded;
        XMLNode inValue = ParseOk(std::string("<a v=\"") + c.encoded + "\"/>");
        EXPECT_STREQ(inValue.GetAttribute("v"), c.decoded) << c.encoded;
    }
}

TEST(XMLParser, RejectsMalformedReferences)
{
    struct Case
    {
        const char* encoded;
        XMLError error;
    };
    const Case cases[] = {
        {"&bogus;", XML_ERROR_UNKNOWN_CHARACTER_ENTITY},
        {"&;", XML_ERROR_UNKNOWN_CHARACTER_ENTITY},
        {"&#;", XML_ERROR_UNKNOWN_CHARACTER_ENTITY},
        {"&#x;", XML_ERROR_UNKNOWN_CHARACTER_ENTITY},
        {"&#6a;", XML_ERROR_UNKNOWN_CHARACTER_ENTITY},
        {"&#x4G;", XML_ERROR_UNKNOWN_CHARACTER_ENTITY},
        {"&amp", XML_ERROR_UNKNOWN_CHARACTER_ENTITY}, // the semicolon must be in the same piece
        {"& amp;", XML_ERROR_UNKNOWN_CHARACTER_ENTITY},
        {"&#256;", XML_ERROR_CHARACTER_CODE_ABOVE_255},
        {"&#x100;", XML_ERROR_CHARACTER_CODE_ABOVE_255},
        {"&#99999999999999999999999;", XML_ERROR_CHARACTER_CODE_ABOVE_255},
        {"&#0;", XML_ERROR_CHAR_CONVERSION_ERROR}, // would cut the text short
        {"&#x00;", XML_ERROR_CHAR_CONVERSION_ERROR},
    };
    for (const Case& c : cases) {
        XMLResults results;
        EXPECT_TRUE(ParseExact(std::string("<a>") + c.encoded + "</a>", results).IsEmpty());
        EXPECT_EQ(results.error, c.error) << c.encoded;
        ParseExact(std::string("<a v='") + c.encoded + "'/>", results);
        EXPECT_EQ(results.error, c.error) << "value " << c.encoded;
    }
    // The piece ends at the markup: a semicolon after it does not complete the reference.
    XMLResults results;
    ParseExact("<a>&amp<b/>;</a>", results);
    EXPECT_EQ(results.error, XML_ERROR_UNKNOWN_CHARACTER_ENTITY);
}

TEST(XMLParser, ReadsAttributesWithAndWithoutValues)
{
    XMLNode a = ParseOk("<a x=1 y z = 'two words' w=\"it's\" q=a/b/>");
    ASSERT_EQ(a.GetAttributeCount(), 5);
    const char* names[] = {"x", "y", "z", "w", "q"};
    const char* values[] = {"1", nullptr, "two words", "it's", "a/b"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(a.GetAttributeByIndex(i).name, names[i]);
        EXPECT_STREQ(a.GetAttributeByIndex(i).value, values[i]) << names[i];
    }
    // Values keep their blanks; texts are trimmed.
    XMLNode b = ParseOk("<b v='  padded  '>\n\t  padded text \r\n</b>");
    EXPECT_STREQ(b.GetAttribute("v"), "  padded  ");
    EXPECT_STREQ(b.GetText(), "padded text");
}

// Attributes are read by a quick sweep where they look plain and by tokens otherwise; both must agree
// whatever the lengths, quotes, references and multi-byte characters, and wherever the text ends.
TEST(XMLParser, AttributesReadTheSameWhateverTheirShape)
{
    const std::string pieces[] = {"a", "xy", "é", "€", "it's", "say \"hi\"", "&amp;", "&#65;", "/", "=", ">", " "};
    VornSrand(77);
    for (int round = 0; round < 400; ++round) {
        std::string name(1 + VornRand() % 40, 'n');
        name[0] = 'A' + static_cast<char>(VornRand() % 26);
        std::string raw;
        std::string expected;
        for (int i = VornRand() % 6; i > 0; --i) {
            const std::string& piece = pieces[VornRand() % std::size(pieces)];
            raw += piece;
            expected += piece == "&amp;" ? "&" : piece == "&#65;" ? "A" : piece;
        }
        bool useDoubleQuotes = raw.find('"') == std::string::npos;
        if (!useDoubleQuotes && raw.find('\'') != std::string::npos) {
            continue;
        }
        char quote = useDoubleQuotes ? '"' : '\'';
        // Half of them have text enough after them for a value's end to be found sixteen bytes at a time.
        std::string document =
            "<e " + name + "=" + quote + raw + quote + (round % 2 ? "/>" : " k='v'>" + std::string(40, 'x') + "</e>");
        XMLNode e = ParseOk(document);
        EXPECT_STREQ(e.GetAttribute(name.c_str()), expected.c_str()) << document;
        EXPECT_EQ(e.GetAttributeCount(), round % 2 ? 1 : 2) << document;
    }
}

// Names are swept sixteen bytes at a time and looked at closer only at their bytes below "?": names of every
// length up to beyond two such blocks, with digits, "-", "." and ":" all through them, read whole as element,
// attribute and end tag names, and where the text ends right after the name.
TEST(XMLParser, NamesWithDigitsAndPunctuationReadWholeAtEveryLength)
{
    const std::string filler = "a1-b.c:d_9Z";
    for (size_t length = 1; length <= 40; ++length) {
        std::string name;
        for (size_t i = 0; i < length; ++i) {
            name += filler[i % filler.size()];
        }
        XMLNode element = ParseOk("<" + name + " " + name + "=\"v\" " + name + ">t</" + name + ">");
        EXPECT_STREQ(element.GetName(), name.c_str());
        ASSERT_EQ(element.GetAttributeCount(), 2) << name;
        EXPECT_STREQ(element.GetAttributeByIndex(0).name, name.c_str());
        EXPECT_STREQ(element.GetAttributeByIndex(0).value, "v");
        EXPECT_STREQ(element.GetAttributeByIndex(1).name, name.c_str());
        EXPECT_EQ(element.GetAttributeByIndex(1).value, nullptr) << name;
        EXPECT_STREQ(element.GetText(), "t");

        XMLResults results;
        ParseExact("<" + name, results);
        EXPECT_EQ(results.error, XML_ERROR_UNEXPECTED_TOKEN) << name;
        EXPECT_EQ(results.column, static_cast<int>(length) + 2) << name;
    }
}

// An element's name is the text token after "<": it ends at a blank, ">", "=", "<" or "/>", so a "/" inside it
// belongs to it. Names ending the usual way are read in one sweep, the others by their tokens: both agree.
TEST(XMLParser, ElementNamesEndWhereTheirTextTokensEnd)
{
    struct Case
    {
        const char* text;
        XMLError error;
        const char* name; // of the element, when it parses
        int column;       // of the error, when it does not
    };
    const Case cases[] = {
        {"<a/b/>", XML_ERROR_NONE, "a/b", 0},
        {"<a/b>t</a/b>", XML_ERROR_NONE, "a/b", 0},
        {"<e\t\r\n/>", XML_ERROR_NONE, "e", 0},
        {"<e\n>\n</e>", XML_ERROR_NONE, "e", 0},
        {"<Long-Name.With:Punctuation_0123456789/>", XML_ERROR_NONE, "Long-Name.With:Punctuation_0123456789", 0},
        {"<Long-Name.With:Punctuation_0123456789>x</Long-Name.With:Punctuation_0123456789>", XML_ERROR_NONE,
         "Long-Name.With:Punctuation_0123456789", 0},
        {"<\xE2\x82\xACuro k='v'>x</\xE2\x82\xACuro>", XML_ERROR_NONE, "\xE2\x82\xACuro", 0},
        {"<a/", XML_ERROR_UNEXPECTED_TOKEN, nullptr, 4},
        {"<a=1/>", XML_ERROR_UNEXPECTED_TOKEN, nullptr, 4},
        {"<a<b/>", XML_ERROR_UNEXPECTED_TOKEN, nullptr, 4}, // just past the "<" token
    };
    for (const Case& c : cases) {
        XMLResults results;
        XMLNode node = ParseExact(c.text, results);
        EXPECT_EQ(results.error, c.error) << c.text;
        if (c.name) {
            EXPECT_STREQ(node.GetName(), c.name) << c.text;
        } else {
            EXPECT_EQ(results.line, 1) << c.text;
            EXPECT_EQ(results.column, c.column) << c.text;
        }
    }
}

TEST(XMLParser, QuoteBeforeAngleBracketIsPlainText)
{
    XMLResults results;
    // Outside tags the lone quote is character data like any other.
    XMLNode a = ParseExact("<a>say \"hi<b/>\"</a>", results);
    EXPECT_EQ(results.error, XML_ERROR_NONE);
    ASSERT_EQ(a.GetTextCount(), 2);
    EXPECT_STREQ(a.GetTextByIndex(0), "say \"hi");
    EXPECT_STREQ(a.GetTextByIndex(1), "\"");
}

// In a tag a quote either encloses a value or is an error at the quote itself: one left out makes the next
// quote close the value, and the tag must not read on as other attributes (or fail lines later).
TEST(XMLParser, AnUnmatchedQuoteInATagIsAnErrorAtTheQuote)
{
    const ErrorCase cases[] = {
        {"<e \"a=b/>", XML_ERROR_UNEXPECTED_TOKEN, 1, 4},
        {"<Tile position=\"0,7 tileMaterial=\"Ground\"/>", XML_ERROR_UNEXPECTED_TOKEN, 1, 41},
        {"<Tile position=\"0,7 tileMaterial=\"Ground\" size=\"2\"/>", XML_ERROR_UNEXPECTED_TOKEN, 1, 41},
        {"<Map>\n\t<Tile position=\"0,7\n\t<Tile/>\n</Map>", XML_ERROR_UNEXPECTED_TOKEN, 2, 17},
        {"<a x='1\"/>", XML_ERROR_UNEXPECTED_TOKEN, 1, 6},
        {"<a x=it's/>", XML_ERROR_UNEXPECTED_TOKEN, 1, 8},
        {"<a b\"c=\"1\"/>", XML_ERROR_UNEXPECTED_TOKEN, 1, 5},
        {"<a\"/>", XML_ERROR_UNEXPECTED_TOKEN, 1, 3},
        {"<\"a/>", XML_ERROR_UNEXPECTED_TOKEN, 1, 2},
        {"<a></a\">", XML_ERROR_UNEXPECTED_TOKEN, 1, 7},
        {"<a></a \">", XML_ERROR_UNEXPECTED_TOKEN, 1, 8},
        {"<?xml version=\"1.0?>\n<a/>", XML_ERROR_UNEXPECTED_TOKEN, 1, 15},
    };
    for (const ErrorCase& c : cases) {
        XMLResults results;
        EXPECT_TRUE(ParseExact(c.text, results).IsEmpty()) << c.text;
        EXPECT_EQ(results.error, c.error) << c.text;
        EXPECT_EQ(results.line, c.line) << c.text;
        EXPECT_EQ(results.column, c.column) << c.text;
    }
    // Quotes of the other kind inside a value, and quotes in character data, are plain characters.
    EXPECT_STREQ(ParseOk("<a x=\"it's\" y='say \"hi\"'/>").GetAttribute("y"), "say \"hi\"");
    EXPECT_STREQ(ParseOk("<a>it's \"quoted</a>").GetText(), "it's \"quoted");
}

TEST(XMLParser, EndTagMatchesWithoutCaseAndAfterItsNamePrefix)
{
    EXPECT_STREQ(ParseOk("<Tile></TILE>").GetName(), "Tile");
    // The name read up to a "/" is enough.
    EXPECT_STREQ(ParseOk("<a><b></b/junk></a>").GetChildNode(0).GetName(), "b");
    XMLResults results;
    ParseExact("<ab></a>", results);
    EXPECT_EQ(results.error, XML_ERROR_UNMATCHED_END_TAG);
}

// End tags are compared a word at a time where the text goes on far enough, byte by byte elsewhere: names
// shorter than, as long as and longer than a word, a difference in the last byte, and a document that ends
// right after the end tag or goes on.
TEST(XMLParser, EndTagNamesMatchTheSameWhereverTheTextEnds)
{
    struct Case
    {
        const char* text;
        XMLError error;
        int column;
    };
    const Case cases[] = {
        {"<a></a>", XML_ERROR_NONE, 0},
        {"<abcdefgh></abcdefgh>", XML_ERROR_NONE, 0},
        {"<abcdefghi></abcdefghi>", XML_ERROR_NONE, 0},
        {"<abcdefgh></ABCDEFGH>", XML_ERROR_NONE, 0}, // read by its tokens, without regard to case
        {"<abcdefgh></abcdefgX>", XML_ERROR_UNMATCHED_END_TAG, 22},
        {"<abcdefgX></abcdefgh>", XML_ERROR_UNMATCHED_END_TAG, 22},
        {"<abcdefghi></abcdefghX>", XML_ERROR_UNMATCHED_END_TAG, 24},
        {"<abcdefgh></abcdefg>", XML_ERROR_UNMATCHED_END_TAG, 21},
        {"<ab></abc>", XML_ERROR_UNMATCHED_END_TAG, 11},
        {"<abc></ab>", XML_ERROR_UNMATCHED_END_TAG, 11},
    };
    for (const Case& c : cases) {
        for (const std::string& after : {std::string(), std::string(16, ' ')}) {
            XMLResults results;
            ParseExact(c.text + after, results);
            EXPECT_EQ(results.error, c.error) << c.text << " followed by " << after.size() << " blanks";
            EXPECT_EQ(results.column, c.column) << c.text << " followed by " << after.size() << " blanks";
        }
    }
}

TEST(XMLParser, JoinsTextsAroundAComment)
{
    XMLNode a = ParseOk("<a>  one <!-- note --> two  </a>");
    EXPECT_EQ(a.GetTextCount(), 1);
    EXPECT_EQ(a.GetClearCount(), 0);
    EXPECT_STREQ(a.GetText(), "onetwo");

    // Only a comment between texts goes; a comment before a child or at the start stays.
    XMLNode b = ParseOk("<b><!--first-->x<!--second--><c/>y</b>");
    EXPECT_EQ(b.GetTextCount(), 2);
    ASSERT_EQ(b.GetClearCount(), 2);
    EXPECT_STREQ(b.GetClear(0).value, "first");
    EXPECT_STREQ(b.GetClear(1).value, "second");
    EXPECT_EQ(b.PositionOfChildNode(b.GetChildNode(0)), 3);

    XMLNode cdata = ParseOk("<d>x<![CDATA[c]]>y</d>");
    EXPECT_EQ(cdata.GetTextCount(), 2);
    EXPECT_EQ(cdata.GetClearCount(), 1);
}

TEST(XMLParser, KeepsClearSectionsRaw)
{
    struct Case
    {
        const char* text;
        const char* value; // null for an empty section
        const char* openTag;
        const char* closeTag;
    };
    const Case cases[] = {
        {"<a><![CDATA[<b>&amp;</b>]]></a>", "<b>&amp;</b>", "<![CDATA[", "]]>"},
        {"<a><!-- x -- y --></a>", " x -- y ", "<!--", "-->"},
        {"<a><!----></a>", nullptr, "<!--", "-->"},
        {"<a><PRE> <b> &bad; </PRE></a>", " <b> &bad; ", "<PRE>", "</PRE>"},
        {"<a><!DOCTYPE a SYSTEM \"a.dtd\"></a>", " a SYSTEM \"a.dtd\"", "<!DOCTYPE", ">"},
        {"<a><!DOCTYPE a [<!ENTITY e \"x\">]></a>", " a [<!ENTITY e \"x\">", "<!DOCTYPE", "]>"},
    };
    for (const Case& c : cases) {
        XMLNode a = ParseOk(c.text);
        ASSERT_EQ(a.GetClearCount(), 1) << c.text;
        XMLClear clear = a.GetClear(0);
        EXPECT_STREQ(clear.value, c.value) << c.text;
        EXPECT_STREQ(clear.openTag, c.openTag) << c.text;
        EXPECT_STREQ(clear.closeTag, c.closeTag) << c.text;
    }
    // "<pre>" in lower case is an ordinary element.
    EXPECT_STREQ(ParseOk("<a><pre>t</pre></a>").GetChildNode(0).GetText(), "t");
}

TEST(XMLParser, DeclarationInTheTopNodeHoldsTheDocument)
{
    XMLNode declaration = ParseOk("<?xml version=\"1.0\" encoding='utf-8'?>\n<Game name=\"g\"/>\n");
    EXPECT_TRUE(declaration.IsDeclaration());
    EXPECT_STREQ(declaration.GetName(), "xml");
    // The "?>" closes the tag: it adds no attribute.
    ASSERT_EQ(declaration.GetAttributeCount(), 2);
    EXPECT_STREQ(declaration.GetAttribute("version"), "1.0");
    EXPECT_STREQ(declaration.GetAttribute("encoding"), "utf-8");
    ASSERT_EQ(declaration.GetChildCount(), 1);
    EXPECT_STREQ(declaration.GetChildNode(0).GetName(), "Game");

    // A "?" glued to a value comes off the value.
    EXPECT_STREQ(ParseOk("<?xml version=1.0?><a/>").GetAttribute("version"), "1.0");

    // Inside an element a declaration closes at its "?>".
    XMLNode a = ParseOk("<a><?pi x?><b/></a>");
    ASSERT_EQ(a.GetChildCount(), 2);
    XMLNode pi = a.GetChildNode(0);
    EXPECT_TRUE(pi.IsDeclaration());
    EXPECT_EQ(pi.GetChildCount(), 0);
    EXPECT_STREQ(pi.GetAttributeByIndex(0).name, "x");
    EXPECT_STREQ(a.GetChildNode(1).GetName(), "b");
}

TEST(XMLParser, TheCloseOfADeclarationBelongsToNoNameOrAttribute)
{
    struct Case
    {
        const char* document;
        const char* name;
        std::vector<std::string> attributeNames;
    };
    const Case cases[] = {
        {"<?pi?>", "pi", {}},
        {"<?l ?>", "l", {}},
        {"<?xml version='1.0'?>", "xml", {"version"}},
        {"<?x a b?>", "x", {"a", "b"}},
        {"<?x a?b c? ?>", "x", {"a?b", "c?"}},
        {"<a><?pi?></a>", "pi", {}},
    };
    for (const Case& c : cases) {
        XMLNode node = ParseOk(c.document);
        XMLNode declaration = node.IsDeclaration() ? node : node.GetChildNode(0);
        EXPECT_TRUE(declaration.IsDeclaration()) << c.document;
        EXPECT_STREQ(declaration.GetName(), c.name) << c.document;
        std::vector<std::string> names;
        for (int i = 0; i < declaration.GetAttributeCount(); ++i) {
            names.push_back(declaration.GetAttributeByIndex(i).name);
        }
        EXPECT_EQ(names, c.attributeNames) << c.document;
    }
    // Outside declarations a "?" before ">" is an ordinary character.
    EXPECT_STREQ(ParseOk("<a b?>t</a>").GetAttributeByIndex(0).name, "b?");
    // "<??>" has no name.
    XMLResults results;
    ParseExact("<?\?>", results);
    EXPECT_EQ(results.error, XML_ERROR_MISSING_TAG_NAME);
}

// Bytes of another encoding (here Latin-1) are single characters: the quote, bracket or "?" after them
// stays what it is. Well-formed UTF-8 reads as before.
TEST(XMLParser, ALeadByteWithoutItsContinuationBytesIsOneCharacter)
{
    XMLNode root = ParseOk("<R><a v=\"caf\xE9\" w=\"x\"/><b/></R>");
    ASSERT_EQ(root.GetChildCount(), 2);
    XMLNode a = root.GetChildNode(0);
    EXPECT_STREQ(a.GetAttribute("v"), "caf\xE9");
    EXPECT_STREQ(a.GetAttribute("w"), "x");
    EXPECT_STREQ(root.GetChildNode(1).GetName(), "b");

    EXPECT_STREQ(ParseOk("<?e n=\xDE?>").GetAttribute("n"), "\xDE");
    EXPECT_STREQ(ParseOk("<a>x\xF0<b/>\xE2</a>").GetText(), "x\xF0");
    EXPECT_STREQ(ParseOk("<a v='\xC3'/>").GetAttribute("v"), "\xC3");
    XMLNode utf8 = ParseOk("<\xC3\xA9 v=\"\xE2\x82\xAC\">\xF0\x9F\x99\x82</\xC3\xA9>");
    EXPECT_STREQ(utf8.GetName(), "\xC3\xA9");
    EXPECT_STREQ(utf8.GetAttribute("v"), "\xE2\x82\xAC");
    EXPECT_STREQ(utf8.GetText(), "\xF0\x9F\x99\x82");
}

TEST(XMLParser, DocumentWithMoreThanOneTopElementIsTheNamelessTopNode)
{
    XMLNode top = ParseOk("<!-- c --><a/>text<b/>");
    EXPECT_EQ(top.GetName(), nullptr);
    EXPECT_EQ(top.GetChildCount(), 2);
    EXPECT_EQ(top.GetTextCount(), 1);
    EXPECT_EQ(top.GetClearCount(), 1);
    EXPECT_EQ(top.GetElementCount(), 4);
    EXPECT_EQ(top.PositionOfChildNode(top.GetChildNode(1)), 3);
}

TEST(XMLParser, ByteOrderMarkIsNotText)
{
    XMLResults results;
    XMLNode root = ParseExact("\xEF\xBB\xBF<a>\n</b>", results);
    EXPECT_TRUE(root.IsEmpty());
    EXPECT_EQ(results.error, XML_ERROR_UNMATCHED_END_TAG);
    EXPECT_EQ(results.line, 2);
    EXPECT_EQ(results.column, 5);

    root = ParseExact("\xEF\xBB\xBF<a/>", results);
    EXPECT_EQ(results.error, XML_ERROR_NONE);
    EXPECT_STREQ(root.GetName(), "a");
    EXPECT_EQ(root.GetTextCount(), 0);
}

TEST(XMLParser, NestingIsLimitedWithoutExhaustingTheStack)
{
    XMLResults results;
    XMLNode deepest = ParseExact(Nested(XML_MAX_NESTING_DEPTH), results);
    EXPECT_EQ(results.error, XML_ERROR_NONE);
    int levels = 0;
    for (XMLNode node = deepest; !node.IsEmpty(); node = node.GetChildNode(0)) {
        ++levels;
    }
    EXPECT_EQ(levels, XML_MAX_NESTING_DEPTH);

    EXPECT_TRUE(ParseExact(Nested(XML_MAX_NESTING_DEPTH + 1), results).IsEmpty());
    EXPECT_EQ(results.error, XML_ERROR_NESTING_TOO_DEEP);
    EXPECT_EQ(results.column, XML_MAX_NESTING_DEPTH * 3 + 3); // just after the name of the element too many

    ParseExact(std::string(1000000, '<') + "a>", results);
    EXPECT_EQ(results.error, XML_ERROR_MISSING_TAG_NAME);
    ParseExact(Nested(200000), results);
    EXPECT_EQ(results.error, XML_ERROR_NESTING_TOO_DEEP);
}

TEST(XMLParser, ManyAttributesAndChildrenParseInOnePass)
{
    const int count = 100000;
    std::string text = "<a";
    for (int i = 0; i < count; ++i) {
        text += " n" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    }
    text += ">";
    for (int i = 0; i < count; ++i) {
        text += "<c/>";
    }
    text += "</a>";
    XMLNode a = ParseOk(text);
    EXPECT_EQ(a.GetAttributeCount(), count);
    EXPECT_EQ(a.GetChildCount(), count);
    EXPECT_STREQ(a.GetAttribute("N99999"), "99999");
    EXPECT_STREQ(a.GetAttributeByIndex(count - 1).name, "n99999");
}

namespace {
struct CorpusCase
{
    const char* file;
    XMLError error;
    int line;
    int column;
};
// Worked out by hand from each file's bytes (see the file for the text).
const CorpusCase BROKEN_CORPUS[] = {
    {"empty.xml", XML_ERROR_NO_XML_TAG_FOUND, 1, 1},
    {"text-only.xml", XML_ERROR_NO_XML_TAG_FOUND, 2, 1},
    {"truncated-in-tag.xml", XML_ERROR_UNEXPECTED_TOKEN, 2, 16},
    {"truncated-after-tag.xml", XML_ERROR_MISSING_END_TAG, 3, 1},
    {"truncated-in-end-tag.xml", XML_ERROR_MISSING_END_TAG_NAME, 2, 5},
    {"unbalanced.xml", XML_ERROR_UNMATCHED_END_TAG, 4, 8},
    {"stray-end-tag.xml", XML_ERROR_UNMATCHED_END_TAG, 2, 7},
    {"unknown-entity.xml", XML_ERROR_UNKNOWN_CHARACTER_ENTITY, 1, 26},
    {"character-code-300.xml", XML_ERROR_CHARACTER_CODE_ABOVE_255, 2, 16},
    {"entity-without-semicolon.xml", XML_ERROR_UNKNOWN_CHARACTER_ENTITY, 1, 21},
    {"huge-character-reference.xml", XML_ERROR_CHARACTER_CODE_ABOVE_255, 1, 31},
    {"character-reference-zero.xml", XML_ERROR_CHAR_CONVERSION_ERROR, 1, 12},
    {"nul-byte.xml", XML_ERROR_CHAR_CONVERSION_ERROR, 2, 9},
    {"utf16.xml", XML_ERROR_CHAR_CONVERSION_ERROR, 1, 4},
    {"unclosed-comment.xml", XML_ERROR_UNMATCHED_END_CLEAR_TAG, 4, 1},
    {"unclosed-cdata.xml", XML_ERROR_UNMATCHED_END_CLEAR_TAG, 1, 24},
    {"unclosed-doctype.xml", XML_ERROR_UNMATCHED_END_CLEAR_TAG, 1, 14},
    {"missing-tag-name.xml", XML_ERROR_MISSING_TAG_NAME, 2, 6},
    {"missing-end-tag-name.xml", XML_ERROR_MISSING_END_TAG_NAME, 1, 10},
    {"attribute-in-end-tag.xml", XML_ERROR_MISSING_END_TAG_NAME, 1, 13},
    {"quote-before-tag.xml", XML_ERROR_UNEXPECTED_TOKEN, 1, 11},
    {"unmatched-quote.xml", XML_ERROR_UNEXPECTED_TOKEN, 3, 42},
    {"equals-without-name.xml", XML_ERROR_UNEXPECTED_TOKEN, 1, 7},
    {"too-deep.xml", XML_ERROR_NESTING_TOO_DEEP, 1, 771},
    // A character cut short by the end of the file is a character per byte it still has.
    {"truncated-utf8.xml", XML_ERROR_MISSING_END_TAG, 1, 8},
    {"truncated-utf8-in-value.xml", XML_ERROR_UNEXPECTED_TOKEN, 1, 11},
};
} // namespace

TEST(XMLParser, BrokenCorpusGivesCodeAndPositionWithoutCrashing)
{
    std::map<std::string, const CorpusCase*> expected;
    for (const CorpusCase& c : BROKEN_CORPUS) {
        expected[c.file] = &c;
    }
    int parsed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataPath("xml/broken"))) {
        std::string file = entry.path().filename().string();
        ASSERT_TRUE(expected.count(file)) << "no expectation for " << file;
        const CorpusCase& c = *expected[file];
        XMLResults results;
        XMLNode node = ParseExact(ReadWholeFile(entry.path()), results);
        EXPECT_EQ(results.error, c.error) << file;
        EXPECT_EQ(results.line, c.line) << file;
        EXPECT_EQ(results.column, c.column) << file;
        bool keepsTree = c.error == XML_ERROR_MISSING_END_TAG || c.error == XML_ERROR_NO_XML_TAG_FOUND;
        EXPECT_EQ(node.IsEmpty(), !keepsTree) << file;
        ++parsed;
    }
    EXPECT_EQ(parsed, static_cast<int>(std::size(BROKEN_CORPUS)));
}

TEST(XMLParser, GoodFilesParse)
{
    XMLResults results;
    XMLNode declaration = ParseExact(ReadWholeFile(DataPath("xml/good/map.xml")), results);
    ASSERT_EQ(results.error, XML_ERROR_NONE);
    ASSERT_TRUE(declaration.IsDeclaration());
    EXPECT_EQ(declaration.GetClearCount(), 1);
    XMLNode map = declaration.GetChildNode(0);
    EXPECT_STREQ(map.GetName(), "Map");
    EXPECT_STREQ(map.GetAttribute("name"), "Cave & Tunnels");
    EXPECT_STREQ(map.GetAttribute("music"), "cave.ogg");
    EXPECT_EQ(map.GetChildCount(), 6);
    EXPECT_STREQ(map.GetNthChildNodeByName(1, "Tile").GetChildNode(0).GetAttribute("commands"), "playsound drip");
    XMLNode water = map.GetNthChildNodeByName(2, "Tile");
    EXPECT_STREQ(water.GetAttribute("material"), "Water");
    EXPECT_STREQ(water.GetAttributeByIndex(3).name, "solid");
    EXPECT_EQ(water.GetAttributeByIndex(3).value, nullptr);
    EXPECT_STREQ(map.GetChildNodeByName("Description").GetText(), "A damp cavewith two exits.");
    EXPECT_STREQ(map.GetChildNodeByName("Script").GetClear(0).value, "if (x < 3) { spawn(\"Bat\"); }");

    XMLNode game = ParseExact(ReadWholeFile(DataPath("xml/good/bom-and-crlf.xml")), results);
    ASSERT_EQ(results.error, XML_ERROR_NONE);
    ASSERT_TRUE(game.IsDeclaration());
    EXPECT_STREQ(game.GetChildNode(0).GetAttribute("name"), "Caf\xC3\xA9");
    EXPECT_STREQ(game.GetChildNode(0).GetChildNode(0).GetAttribute("controls"), "Arrows");
}

// Every prefix of a good file and a few thousand random corruptions of it: each must come back with a
// code, and a tree exactly when the code allows one.
TEST(XMLParser, TruncatedAndCorruptedFilesNeverCrash)
{
    const std::string good = ReadWholeFile(DataPath("xml/good/map.xml"));
    ASSERT_FALSE(good.empty());
    auto check = [](const std::string& text) {
        XMLResults results;
        XMLNode node = ParseExact(text, results);
        bool keepsTree = results.error == XML_ERROR_NONE || results.error == XML_ERROR_MISSING_END_TAG ||
                         results.error == XML_ERROR_NO_XML_TAG_FOUND;
        EXPECT_EQ(node.IsEmpty(), !keepsTree);
        if (results.error != XML_ERROR_NONE) {
            EXPECT_GE(results.line, 1);
            EXPECT_GE(results.column, 1);
        }
        node.CreateXMLString();
    };
    for (size_t length = 0; length <= good.size(); ++length) {
        check(good.substr(0, length));
    }
    const char interesting[] = {'<', '>', '/', '=',  '"',    '\'',   '&',    ';',    '?', '!',
                                '-', '[', ']', '\0', '\xC3', '\xE2', '\xF0', '\xFF', ' ', 'a'};
    VornSrand(1234);
    for (int round = 0; round < 3000; ++round) {
        std::string text = good;
        int changes = 1 + VornRand() % 4;
        for (int i = 0; i < changes; ++i) {
            size_t at = static_cast<size_t>(VornRand()) * 32768u % text.size();
            at = (at + static_cast<size_t>(VornRand())) % text.size();
            text[at] = interesting[VornRand() % std::size(interesting)];
        }
        check(text);
    }
}

TEST(XMLParser, ErrorNamesComeFromTheTable)
{
    const std::pair<int, const char*> cases[] = {
        {1, "MissingEndTag"},
        {2, "NoXMLTagFound"},
        {3, "Empty"},
        {6, "UnmatchedEndTag"},
        {8, "UnexpectedToken"},
        {12, "UnknownCharacterEntity"},
        {13, "Unknown XML error code #13"},
        {14, "CharConversionError"},
        {16, "CannotWriteFile"},
        {20, "Base64DecodeBufferTooSmall"},
        {21, "NestingTooDeep"},
        {22, "DocumentTooLarge"},
        {0, "Unknown XML error code #0"},
        {23, "Unknown XML error code #23"},
        {-1, "Unknown XML error code #-1"},
    };
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(GetXMLErrorName(code), name) << code;
    }
}
