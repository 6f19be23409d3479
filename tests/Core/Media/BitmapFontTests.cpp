// Bitmap fonts read from their three forms (the resource stream's text and binary forms of ".FontDef" files
// and the "BitmapFont" XML element), broken files reported without a crash, and the text extents.
#include "Core/Media/BitmapFont.h"

#include "Core/Files/ResourceStream.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"

#include "support/ConsoleCapture.h"
#include "support/TemporaryFolder.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A glyph as the tests compare it.
struct ExpectedGlyph
{
    // Texture sheet index; -1 means the glyph has no picture.
    int sheet;
    // Texture box in sheet coordinates, compared by its min and max corners.
    AABB2 box;
    // Spacings in multiples of the text height: A before the picture, B across it and C after it.
    float a, b, c;
};

// Compares each field with the expected glyph, and SCOPED_TRACE names the character in any
// failure.
void ExpectGlyph(const BitmapFontGlyph& glyph, const ExpectedGlyph& expected, int character)
{
    SCOPED_TRACE(Stringf("character %d", character));
    EXPECT_EQ(glyph.sheet, expected.sheet);
    EXPECT_EQ(glyph.textureMins, expected.box.GetMin());
    EXPECT_EQ(glyph.textureMaxs, expected.box.GetMax());
    EXPECT_EQ(glyph.aSpacing, expected.a);
    EXPECT_EQ(glyph.bSpacing, expected.b);
    EXPECT_EQ(glyph.cSpacing, expected.c);
}

// Error lines are captured with their colour; this checks for opaque full red.
bool IsRed(const Rgba& color)
{
    return color.r == 255 && color.g == 0 && color.b == 0 && color.a == 255;
}

// What a glyph never described holds.
const ExpectedGlyph UNDESCRIBED{-1, AABB2(0.0f, 0.0f, 1.0f, 1.0f), 0.0f, 0.5f, 0.0f};

// The text form: a header and 256 glyph entries, each "{ false }" unless given.
std::string MakeTextFontDef(const std::string& header, const std::map<int, std::string>& entries)
{
    // The header comes first, then one line per character from 0 up to GLYPH_COUNT in order,
    // because the reader takes the entries in sequence.
    std::string text = header + "\n";
    for (int character = 0; character < BitmapFont::GLYPH_COUNT; ++character) {
        auto entry = entries.find(character);
        text += entry == entries.end() ? "{ false }\n" : entry->second + "\n";
    }
    return text;
}

// The raw values of the binary form, after the magic bytes.
class BinaryFontDef
{
public:
    // Starts with the magic bytes that mark the binary form.
    BinaryFontDef() : m_bytes("\x01\x42\x2A\xFF", 4) {}

    // Appends the sizeof(T) raw in-memory bytes of the value and returns the builder, so calls can
    // be chained.
    template <typename T> BinaryFontDef& Add(const T& value)
    {
        m_bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
        return *this;
    }
    BinaryFontDef& AddString(const std::string& text)
    {
        // A string is its length as an int followed by its characters, with no terminator.
        Add(static_cast<int>(text.size()));
        m_bytes += text;
        return *this;
    }
    BinaryFontDef& AddGlyph(unsigned char sheet, const AABB2& box, float a, float b, float c)
    {
        // A described glyph is a picture flag byte of 1, the sheet byte, the box as four floats
        // and the three spacings: 1 + 1 + 16 + 12 = 30 bytes.
        return Add<unsigned char>(1)
            .Add(sheet)
            .Add(box.minX)
            .Add(box.minY)
            .Add(box.maxX)
            .Add(box.maxY)
            .Add(a)
            .Add(b)
            .Add(c);
    }
    // A glyph without a picture is only a flag byte of 0.
    BinaryFontDef& AddNoGlyph() { return Add<unsigned char>(0); }
    std::string& GetBytes() { return m_bytes; }

private:
    std::string m_bytes;
};

class FontFiles : public testing::Test
{
protected:
    std::unique_ptr<BitmapFont> Read(const std::string& bytes, const std::string& name = "Test_EN.FontDef")
    {
        // Writes the bytes to a file in the temporary folder, opens that file as a resource stream
        // and builds the font from it.
        m_folder.AddFile(name, bytes);
        ResourceStream stream(GetPath(name));
        EXPECT_TRUE(stream.IsValid());
        return BitmapFont::CreateFromResourceStream(stream);
    }
    // Gives the same path the reader reports in its messages, so tests can build the expected text
    // from it.
    VornPath GetPath(const std::string& name) const { return VornPath(PATH_KIND_AS_IS, m_folder.GetPath(name)); }

    TemporaryFolder m_folder;
    // Collects console output for the whole test, so tests can require no output or exact red
    // error lines.
    ConsoleCapture m_console;
};

// Character 65 and 66 described, 67 explicitly without a picture; in both forms.
const std::map<int, std::string> TEXT_ENTRIES = {
    {65, "{ true 1 AABB2[(0.25,0.5),(0.75,1)] 0.125 0.5 -0.25 } // A"},
    {66, "{ true 0 AABB2 [ ( 0 , 0 ) , ( 0.5 , 0.25 ) ] 0 1 0 }"},
    {67, "{ /* no picture */ false }"},
};
// The expected results of the entries for 65 and 66 above, shared by the text and binary tests.
const ExpectedGlyph GLYPH_65{1, AABB2(0.25f, 0.5f, 0.75f, 1.0f), 0.125f, 0.5f, -0.25f};
const ExpectedGlyph GLYPH_66{0, AABB2(0.0f, 0.0f, 0.5f, 0.25f), 0.0f, 1.0f, 0.0f};

BinaryFontDef MakeBinaryHeader()
{
    BinaryFontDef bytes;
    // Header order: virtual name, locale, encoding byte, sheet count and pixel height.
    bytes.AddString("Virtual").AddString("de").Add<unsigned char>(3).Add(2).Add(17.5f);
    return bytes;
}

void ExpectTestFont(const BitmapFont& font)
{
    EXPECT_EQ(font.GetVirtualName(), "Virtual");
    EXPECT_EQ(font.GetLocale(), "de");
    EXPECT_EQ(font.GetEncoding(), 3);
    EXPECT_EQ(font.GetNumTextureSheets(), 2);
    EXPECT_EQ(font.GetPixelHeight(), 17.5f);
    EXPECT_EQ(font.GetName(), ""); // the registry key comes from the caller
    EXPECT_EQ(font.GetFamily(), "");
    ExpectGlyph(font.GetGlyph(65), GLYPH_65, 65);
    ExpectGlyph(font.GetGlyph(66), GLYPH_66, 66);
    // Characters on either side of the described ones, and 67 whose entry says false, keep the
    // undescribed defaults.
    for (int character : {0, 64, 67, 255}) {
        ExpectGlyph(font.GetGlyph(static_cast<unsigned char>(character)), UNDESCRIBED, character);
    }
    EXPECT_EQ(font.GetGlyph(65).character, 0); // only the XML form sets it
}

} // namespace

TEST_F(FontFiles, ReadTheTextForm)
{
    auto font = Read(MakeTextFontDef("// test font\n\"Virtual\" \"de\" 3 2 17.5", TEXT_ENTRIES));
    ExpectTestFont(*font);
    // A well-formed file writes nothing to the console.
    EXPECT_TRUE(m_console.lines.empty()) << m_console.GetAllText();
}

TEST_F(FontFiles, ReadTheBinaryFormLikeTheText)
{
    BinaryFontDef bytes = MakeBinaryHeader();
    // Builds the same font as the text test, entry by entry, so both forms go through the same
    // checks.
    for (int character = 0; character < BitmapFont::GLYPH_COUNT; ++character) {
        if (character == 65) {
            bytes.AddGlyph(1, GLYPH_65.box, GLYPH_65.a, GLYPH_65.b, GLYPH_65.c);
        } else if (character == 66) {
            bytes.AddGlyph(0, GLYPH_66.box, GLYPH_66.a, GLYPH_66.b, GLYPH_66.c);
        } else {
            bytes.AddNoGlyph();
        }
    }
    auto font = Read(bytes.GetBytes());
    ExpectTestFont(*font);
    EXPECT_TRUE(m_console.lines.empty()) << m_console.GetAllText();
}

// A sheet byte of 255 is the signed sheet -1: no picture, whatever the entry's other values.
TEST_F(FontFiles, ReadTheSheetByteAsASignedSheet)
{
    auto font = Read(MakeTextFontDef("\"V\" \"EN\" 0 1 1", {{70, "{ true 255 AABB2[(0,0),(1,1)] 0 0.25 0 }"}}));
    // The box and spacings are still read: B comes out as 0.25 even though the sheet is -1.
    EXPECT_EQ(font->GetGlyph(70).sheet, -1);
    EXPECT_EQ(font->GetGlyph(70).bSpacing, 0.25f);
    EXPECT_EQ(font->GetSheetTexture(-1), nullptr);
}

// Binary reads past the end are silent in the stream; the font keeps what it read, never half a glyph,
// and says where the file ended.
TEST_F(FontFiles, KeepTheGlyphsReadBeforeABinaryFileEnds)
{
    struct Case
    {
        const char* name;
        size_t bytesCut; // from the end of a whole file
        int firstMissing;
    };
    BinaryFontDef whole = MakeBinaryHeader();
    for (int character = 0; character < BitmapFont::GLYPH_COUNT; ++character) {
        whole.AddGlyph(0, AABB2(0.0f, 0.0f, 0.5f, 0.5f), 0.0f, 0.75f, 0.0f);
    }
    // The header is the 4 magic bytes, two length-prefixed strings of 7 and 2 characters, the
    // encoding byte, the sheet count and the height: 4 + 11 + 6 + 1 + 4 + 4 = 30 bytes.
    const size_t glyphBytes = 1 + 1 + 16 + 12;
    const size_t headerBytes = 4 + (4 + 7) + (4 + 2) + 1 + 4 + 4;
    // Cutting 1 byte breaks only glyph 255. Cutting the glyphs from 65 on, minus one byte, leaves
    // only glyph 65's flag byte, so 65 is lost. Cutting every glyph plus two more bytes ends
    // inside the height, so no glyph is read.
    const Case cases[] = {
        {"in the last glyph", 1, 255},
        {"after glyph 65's picture flag", (BitmapFont::GLYPH_COUNT - 65) * glyphBytes - 1, 65},
        {"in the header", whole.GetBytes().size() - headerBytes + 2, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The console is cleared for each case, so exactly one error line is expected each time.
        m_console.Clear();
        std::string bytes = whole.GetBytes().substr(0, whole.GetBytes().size() - test.bytesCut);
        auto font = Read(bytes, "Cut_EN.FontDef");
        // Glyphs before the cut keep the values every glyph was written with.
        for (int character = 0; character < test.firstMissing; ++character) {
            ExpectGlyph(font->GetGlyph(static_cast<unsigned char>(character)),
                        {0, AABB2(0.0f, 0.0f, 0.5f, 0.5f), 0.0f, 0.75f, 0.0f}, character);
        }
        for (int character = test.firstMissing; character < BitmapFont::GLYPH_COUNT; ++character) {
            ExpectGlyph(font->GetGlyph(static_cast<unsigned char>(character)), UNDESCRIBED, character);
        }
        ASSERT_EQ(m_console.lines.size(), 1u);
        EXPECT_TRUE(IsRed(m_console.lines[0].color));
        EXPECT_EQ(m_console.lines[0].text,
                  Stringf("ERROR: Font definition \"%s\" ends early: the glyphs from character %d on are left "
                          "undescribed.\n",
                          GetPath("Cut_EN.FontDef").GetFilePath().c_str(), test.firstMissing));
    }
}

// The text form's errors are the stream's own, raised with the stream's captions.
TEST_F(FontFiles, RaiseTheStreamErrorsOfMalformedText)
{
    struct Case
    {
        const char* name;
        std::string text;
        const char* caption;
        const char* messagePiece;
    };
    // A minimal header: names "V" and "EN", encoding 0, one sheet and height 1.
    const std::string header = "\"V\" \"EN\" 0 1 1\n";
    // Most cases break one entry, at character 10; the message only has to contain the given
    // piece.
    const Case cases[] = {
        {"a capitalised bool", MakeTextFontDef(header, {{10, "{ True }"}}), "ResourceStream::ReadBool",
         "Expected either \"true\" or \"false\" (lower case), found illegal character 'T'."},
        {"a missing closing brace", MakeTextFontDef(header, {{10, "{ false"}}), "ResourceStream::ReadExpectedToken",
         "Expected token '}'; found token '{'"},
        {"a box without its word", MakeTextFontDef(header, {{10, "{ true 0 [(0,0),(1,1)] 0 1 0 }"}}),
         "ResourceStream::ReadExpectedToken", "Expected token-string \"AABB2\"; found token '[' when expecting 'A'"},
        {"too few glyphs", header + "{ false }\n", "ResourceStream::ReadExpectedToken",
         "Expected token '{'; found token 'EOF'"},
        {"an unclosed name", "\"V", "ResourceStream::ReadString()", "Reached the end of the data"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        VornException failure = CatchVornFailure([&] { Read(test.text); });
        EXPECT_EQ(failure.m_caption, test.caption);
        EXPECT_NE(failure.m_message.find(test.messagePiece), std::string::npos) << failure.m_message;
    }
}

// A glyph naming a sheet the font does not have would index past the sheet list: it is reported and draws
// nothing.
TEST_F(FontFiles, ReportGlyphsOnSheetsTheFontDoesNotHave)
{
    // Sheet 0 exists in a one-sheet font, but sheets 1 and 127 do not, so each of those characters
    // gives a red error line and has no texture.
    auto font = Read(MakeTextFontDef("\"V\" \"EN\" 0 1 1", {{65, "{ true 0 AABB2[(0,0),(1,1)] 0 1 0 }"},
                                                            {66, "{ true 1 AABB2[(0,0),(1,1)] 0 1 0 }"},
                                                            {67, "{ true 127 AABB2[(0,0),(1,1)] 0 1 0 }"}}));
    std::string file = GetPath("Test_EN.FontDef").GetFilePath();
    // Exactly two lines, for characters 66 and 67; character 65 is accepted.
    ASSERT_EQ(m_console.lines.size(), 2u) << m_console.GetAllText();
    EXPECT_EQ(m_console.lines[0].text, Stringf("ERROR: Font \"%s\": character 66 is on glyph sheet 1, but the font "
                                               "has 1 sheet(s); it draws nothing.\n",
                                               file.c_str()));
    EXPECT_TRUE(IsRed(m_console.lines[0].color));
    EXPECT_NE(m_console.lines[1].text.find("character 67 is on glyph sheet 127"), std::string::npos);
    EXPECT_EQ(font->GetSheetTexture(1), nullptr);
    EXPECT_EQ(font->GetSheetTexture(127), nullptr);
}

TEST_F(FontFiles, NameTheirSheetsAfterTheVirtualNameAndTheUpperCasedLocale)
{
    auto font = Read(MakeTextFontDef("\"Virtual\" \"de\" 0 12 1", {}));
    // A sheet path is the folder, then the virtual name, the upper-cased locale and a two-digit
    // sheet number joined by '_', then ".png".
    EXPECT_EQ(font->GetSheetPath("Global/Fonts", 0), "Global/Fonts/Virtual_DE_00.png");
    EXPECT_EQ(font->GetSheetPath("Global/Fonts", 11), "Global/Fonts/Virtual_DE_11.png");
}

namespace {

XMLNode ParseFontElement(const std::string& text)
{
    XMLResults results;
    // Requires the XML itself to parse, so any failure in a test comes from the font code.
    XMLNode node = XMLNode::ParseString(text.c_str(), &results);
    EXPECT_EQ(results.error, XML_ERROR_NONE) << text;
    return node;
}

// The file the font element is said to come from; error messages must name it.
const VornPath XML_FONT_FILE(PATH_KIND_DATA, "Global/Fonts/Small.Font.xml");

} // namespace

TEST(BitmapFontXML, GivesUnstatedValuesTheirDefaults)
{
    // Only the name is given: family and virtual name default to it, locale to "EN", sheet count
    // to -1, height to 1 and encoding to 0.
    auto font = BitmapFont::CreateFromXML(ParseFontElement("<BitmapFont name=\"Small\"/>"), XML_FONT_FILE);
    EXPECT_EQ(font->GetName(), "Small");
    EXPECT_EQ(font->GetFamily(), "Small");
    EXPECT_EQ(font->GetVirtualName(), "Small");
    EXPECT_EQ(font->GetLocale(), "EN");
    EXPECT_EQ(font->GetNumTextureSheets(), -1);
    EXPECT_EQ(font->GetPixelHeight(), 1.0f);
    EXPECT_EQ(font->GetEncoding(), 0);
    EXPECT_FALSE(font->IsTTF() || font->IsBold() || font->IsItalics() || font->IsFullyQualified());
    ExpectGlyph(font->GetGlyph(65), UNDESCRIBED, 65);
}

// Booleans are true for exactly "True", "true" and "1".
TEST(BitmapFontXML, ReadsEveryAttribute)
{
    ConsoleCapture console;
    auto font = BitmapFont::CreateFromXML(
        ParseFontElement("<BitmapFont name=\"Small\" family=\"Sans\" virtual=\"SmallSans\" locale=\"fr\" "
                         "numTextureSheets=\"3\" ttf=\"True\" bold=\"1\" italics=\"yes\" fullyQualified=\"TRUE\" "
                         "encoding=\"7\" pixelHeight=\"12.5\"/>"),
        XML_FONT_FILE);
    EXPECT_EQ(font->GetFamily(), "Sans");
    EXPECT_EQ(font->GetVirtualName(), "SmallSans");
    EXPECT_EQ(font->GetLocale(), "fr");
    EXPECT_EQ(font->GetNumTextureSheets(), 3);
    EXPECT_EQ(font->GetPixelHeight(), 12.5f);
    EXPECT_EQ(font->GetEncoding(), 7);
    EXPECT_TRUE(font->IsTTF());
    EXPECT_TRUE(font->IsBold());
    EXPECT_FALSE(font->IsItalics());
    EXPECT_FALSE(font->IsFullyQualified());
}

TEST(BitmapFontXML, ReadsCharactersByTheirRules)
{
    ConsoleCapture console;
    auto font = BitmapFont::CreateFromXML(
        ParseFontElement("<BitmapFont name=\"Small\" numTextureSheets=\"2\">"
                         // every value
                         "<Character ascii=\"65\" textureSheet=\"1\" textureMins=\"0.25,0.5\" textureMaxs=\"0.75,1\""
                         " A-spacing=\"0.125\" B-spacing=\"0.5\" C-spacing=\"-0.25\"/>"
                         // a sheet and nothing else: the spacings default to 0, the box to the whole sheet
                         "<Character ascii=\"66\" textureSheet=\"0\"/>"
                         // no sheet: nothing else is read, B keeps its half height
                         "<Character ascii=\"67\" B-spacing=\"0.9\" textureMins=\"0.5,0.5\"/>"
                         // sheet 255 is stored as the signed byte -1: the same
                         "<Character ascii=\"68\" textureSheet=\"255\" B-spacing=\"0.9\"/>"
                         // sheet 257 keeps its low byte, 1
                         "<Character ascii=\"69\" textureSheet=\"257\" B-spacing=\"0.75\"/>"
                         "<Character ascii=\"300\" textureSheet=\"0\"/>"
                         "<Character textureSheet=\"0\"/>"
                         "</BitmapFont>"),
        XML_FONT_FILE);
    // Character 65 matches the text form's entry 65 exactly.
    ExpectGlyph(font->GetGlyph(65), GLYPH_65, 65);
    ExpectGlyph(font->GetGlyph(66), {0, AABB2(0.0f, 0.0f, 1.0f, 1.0f), 0.0f, 0.0f, 0.0f}, 66);
    ExpectGlyph(font->GetGlyph(67), UNDESCRIBED, 67);
    ExpectGlyph(font->GetGlyph(68), UNDESCRIBED, 68);
    ExpectGlyph(font->GetGlyph(69), {1, AABB2(0.0f, 0.0f, 1.0f, 1.0f), 0.0f, 0.75f, 0.0f}, 69);
    // Each element read stores its own code in character, even where the glyph stays undescribed,
    // while a character never named keeps 0.
    for (int character : {65, 66, 67, 68, 69}) {
        EXPECT_EQ(font->GetGlyph(static_cast<unsigned char>(character)).character, character);
    }
    EXPECT_EQ(font->GetGlyph(70).character, 0);
    // An ascii of 300 and a missing ascii, read as -1, are each reported on the console.
    EXPECT_EQ(console.GetAllText(), "Invalid ASCII index 300\nInvalid ASCII index -1\n");
}

TEST(BitmapFontXML, RefusesAttributesItDoesNotKnowAndANamelessFont)
{
    // An unknown attribute, a missing name and an attribute in the wrong case each raise the XML
    // data-file error naming the file.
    for (const char* text : {"<BitmapFont name=\"Small\" size=\"12\"/>", "<BitmapFont family=\"Sans\"/>",
                             "<BitmapFont name=\"Small\" Bold=\"true\"/>"}) {
        SCOPED_TRACE(text);
        VornException failure =
            CatchVornFailure([&] { BitmapFont::CreateFromXML(ParseFontElement(text), XML_FONT_FILE); });
        EXPECT_EQ(failure.m_caption, XML_DATA_FILE_ERROR_CAPTION);
        EXPECT_NE(failure.m_message.find(XML_FONT_FILE.GetFilePath()), std::string::npos) << failure.m_message;
    }
}

// Glyphs: 65 is 1.125 heights wide (A 0.125 + B 1 + C 0), 66 half a height after a quarter before and a
// quarter back after (0.25 + 0.5 - 0.25); every other byte half a height.
TEST(CalcTextExtents, AddsEveryBytesSpacingsTimesTheHeight)
{
    // A default font has every glyph undescribed, so characters other than 65 and 66 use A 0, B
    // 0.5 and C 0.
    BitmapFont font;
    // The fields in order are character, sheet, texture min, texture max and the A, B and C
    // spacings.
    font.GetGlyph(65) = {65, 0, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), 0.125f, 1.0f, 0.0f};
    font.GetGlyph(66) = {66, 0, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), 0.25f, 0.5f, -0.25f};
    struct Case
    {
        std::string text;
        float height;
        Vector2 extents;
    };
    // Width is the sum of (A + B + C) times height over each byte, and height is the given height.
    // "AB" at 8 gives (1.125 + 0.5) * 8 = 13, and "A\0A" gives (1.125 + 0.5 + 1.125) * 8 = 22.
    const Case cases[] = {
        {"", 18.0f, Vector2(0.0f, 18.0f)},
        {"A", 8.0f, Vector2(9.0f, 8.0f)},
        {"AB", 8.0f, Vector2(13.0f, 8.0f)},
        {"x", 10.0f, Vector2(5.0f, 10.0f)},
        {"x\xff", 10.0f, Vector2(10.0f, 10.0f)},
        {"ABx", 0.0f, Vector2(0.0f, 0.0f)},
        {std::string("A\0A", 3), 8.0f, Vector2(22.0f, 8.0f)}, // the zero byte counts too
    };
    for (const Case& test : cases) {
        EXPECT_EQ(CalcTextExtents(test.text, font, test.height), test.extents) << test.text;
    }
}
