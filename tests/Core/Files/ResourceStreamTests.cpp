/*
 * Exercises ResourceStream, which takes a whole file as a buffer and reads values from it. It
 * reads a text form, or a raw binary form when the file begins with four magic bytes. The same
 * font reader runs over a text fixture and over bytes built by BinaryStreamBytes, and both must
 * give the values checked by ExpectFixtureFont. Other tests pin down the number rules and the read
 * states after reading past the end. They also pin the exact failure captions and messages caught
 * through CatchVornFailure, and the context text that marks the read position.
 */
#include "Core/Files/ResourceStream.h"

#include "support/ConsoleCapture.h"
#include "support/TemporaryFolder.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

// Uses the relative folder "data" when VORN_TEST_DATA_DIR is unset. The path built here is the one
// that failure messages later quote.
VornPath Fixture(const std::string& name)
{
    const char* dataFolder = std::getenv("VORN_TEST_DATA_DIR");
    return VornPath(PATH_KIND_AS_IS, std::string(dataFolder ? dataFolder : "data") + "/ResourceStream/" + name);
}

// The raw values of the binary form, appended after the magic bytes.
class BinaryStreamBytes
{
public:
    // Every buffer starts with the magic bytes that switch a stream to the binary form, so every
    // stream built from it reads as binary.
    BinaryStreamBytes() : m_bytes("\x01\x42\x2A\xFF", 4) {}

    // Copies sizeof(T) bytes of the value in host byte order. For example, a short adds two bytes,
    // which the truncation tests use to leave too few bytes for an int or a float.
    template <typename T> BinaryStreamBytes& Add(const T& value)
    {
        m_bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
        return *this;
    }
    // Writes the binary string form: an int length, then the characters with no terminator. For
    // example, "EN" becomes the int 2 followed by 'E' and 'N'.
    BinaryStreamBytes& AddString(const std::string& text)
    {
        Add(static_cast<int>(text.size()));
        m_bytes += text;
        return *this;
    }
    const std::string& GetBytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// Streams over files made by the test.
class StreamFiles
{
public:
    // Writes the bytes under the given name in the temporary folder and opens a new stream on that
    // file. The caller owns the returned stream.
    std::unique_ptr<ResourceStream> Load(const std::string& bytes, const std::string& name = "stream.txt")
    {
        m_folder.AddFile(name, bytes);
        return std::make_unique<ResourceStream>(GetPath(name));
    }
    VornPath GetPath(const std::string& name) const { return VornPath(PATH_KIND_AS_IS, m_folder.GetPath(name)); }

private:
    TemporaryFolder m_folder;
};

// The defaults are sentinels that differ from every fixture value, so a field the reader skips
// keeps its default. The fixture check relies on this when it expects sheet to stay 99.
struct Glyph
{
    bool hasPicture = false;
    unsigned char sheet = 99;
    AABB2 box;
    float a = -1.0f, b = -1.0f, c = -1.0f;
};

struct FontDefinition
{
    std::string name, locale;
    unsigned char encoding = 99;
    int sheetCount = -1;
    float pixelHeight = -1.0f;
    std::vector<Glyph> glyphs;
};

// One reader for both forms, as the font loader reads them: tokens are read in the text form only.
FontDefinition ReadFontDefinition(ResourceStream& stream, int glyphCount)
{
    // The text form wraps each glyph in braces and the binary form has no delimiters, so
    // everything apart from the braces is shared between the two forms.
    bool isText = stream.GetFormat() == RESOURCE_STREAM_FORMAT_TEXT;
    FontDefinition font;
    font.name = stream.ReadString();
    font.locale = stream.ReadString();
    stream.ReadByte(font.encoding);
    stream.ReadInt(font.sheetCount);
    stream.ReadFloat(font.pixelHeight);
    for (int i = 0; i < glyphCount; ++i) {
        Glyph glyph;
        if (isText) {
            stream.ReadExpectedToken('{');
        }
        // The bool decides whether the picture fields follow. A glyph without a picture reads
        // nothing more, which matches the single zero byte for glyph 1 in the binary test.
        glyph.hasPicture = stream.ReadBool();
        if (glyph.hasPicture) {
            stream.ReadByte(glyph.sheet);
            glyph.box = stream.ReadAABB2();
            stream.ReadFloat(glyph.a);
            stream.ReadFloat(glyph.b);
            stream.ReadFloat(glyph.c);
        }
        if (isText) {
            stream.ReadExpectedToken('}');
        }
        font.glyphs.push_back(glyph);
    }
    return font;
}

// For glyph 2 only the sheet and box are checked, so the binary bytes can hold zeros for its three
// floats.
void ExpectFixtureFont(const FontDefinition& font)
{
    EXPECT_EQ(font.name, "MainFont");
    EXPECT_EQ(font.locale, "EN");
    EXPECT_EQ(font.encoding, 0);
    EXPECT_EQ(font.sheetCount, 2);
    EXPECT_EQ(font.pixelHeight, 17.5f);
    ASSERT_EQ(font.glyphs.size(), 3u);
    EXPECT_TRUE(font.glyphs[0].hasPicture);
    EXPECT_EQ(font.glyphs[0].sheet, 1);
    EXPECT_EQ(font.glyphs[0].box, AABB2(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(font.glyphs[0].a, 0.5f);
    EXPECT_EQ(font.glyphs[0].b, -2.0f);
    EXPECT_EQ(font.glyphs[0].c, 10.0f);
    EXPECT_FALSE(font.glyphs[1].hasPicture);
    EXPECT_EQ(font.glyphs[1].sheet, 99); // not read
    EXPECT_TRUE(font.glyphs[2].hasPicture);
    EXPECT_EQ(font.glyphs[2].sheet, 0);
    EXPECT_EQ(font.glyphs[2].box, AABB2(0.0f, 0.0f, 0.125f, -0.5f));
}

} // namespace

TEST(ResourceStream, ReadsTheTextFormWithCommentsBetweenTokens)
{
    ResourceStream stream(Fixture("MainFont_EN.FontDef"));
    ASSERT_TRUE(stream.IsValid());
    EXPECT_EQ(stream.GetFormat(), RESOURCE_STREAM_FORMAT_TEXT);
    ExpectFixtureFont(ReadFontDefinition(stream, 3));
    // Whitespace or comments after the last glyph must be skipped before the remaining count can
    // reach zero.
    stream.ReadPastWhitespaceAndComments();
    EXPECT_EQ(stream.DataBytesRemaining(), 0);
    EXPECT_EQ(stream.GetReadState(), RESOURCE_STREAM_READ_OK);
}

TEST(ResourceStream, ReadsTheSameValuesFromTheBinaryForm)
{
    BinaryStreamBytes bytes;
    // Lays out the values of the text fixture: a bool or a byte takes one byte, and a box takes
    // four floats. Glyph 2's flag is 7, and the check that it has a picture shows that any nonzero
    // byte reads as true.
    bytes.AddString("MainFont").AddString("EN").Add<unsigned char>(0).Add(2).Add(17.5f);
    bytes.Add<unsigned char>(1).Add<unsigned char>(1).Add(0.25f).Add(0.5f).Add(0.75f).Add(1.0f);
    bytes.Add(0.5f).Add(-2.0f).Add(10.0f);
    bytes.Add<unsigned char>(0);
    bytes.Add<unsigned char>(7).Add<unsigned char>(0).Add(0.0f).Add(0.0f).Add(0.125f).Add(-0.5f);
    bytes.Add(0.0f).Add(0.0f).Add(0.0f);
    StreamFiles files;
    auto stream = files.Load(bytes.GetBytes(), "MainFont_EN.FontDef");

    EXPECT_EQ(stream->GetFormat(), RESOURCE_STREAM_FORMAT_BINARY);
    // The read position starts just past the four magic bytes.
    EXPECT_EQ(stream->GetReadOffset(), 4);
    ExpectFixtureFont(ReadFontDefinition(*stream, 3));
    EXPECT_EQ(stream->DataBytesRemaining(), 0);
    EXPECT_EQ(stream->GetReadState(), RESOURCE_STREAM_READ_OK);
    // The binary form offers no line context, only this fixed note.
    EXPECT_EQ(stream->GetReadContext(), "(Context unavailable; resource stream was in binary format)");
}

TEST(ResourceStream, ReadsTextNumbersByTheCharacterRules)
{
    ResourceStream stream(Fixture("Numbers.txt"));
    EXPECT_EQ(stream.ReadTextNumber(), 1.0); // "1e": the '-' after the 'e' ends the number
    EXPECT_EQ(stream.ReadTextNumber(), -5.0);
    EXPECT_EQ(stream.ReadTextNumber(), -2.5);
    int value = 0;
    // Integer reads drop the fraction toward zero: 7.9 reads as 7 and -7.9 as -7.
    stream.ReadInt(value);
    EXPECT_EQ(value, 42);
    stream.ReadInt(value);
    EXPECT_EQ(value, 7);
    stream.ReadInt(value);
    EXPECT_EQ(value, -7);
    unsigned char byte = 0;
    // A byte keeps the low eight bits, so 300 becomes 44.
    stream.ReadByte(byte);
    EXPECT_EQ(byte, 300 & 0xFF);
    float number = 0.0f;
    stream.ReadFloat(number);
    EXPECT_EQ(number, 25.0f);
    EXPECT_EQ(stream.ReadTextNumber(), 0.0); // '+' is no number character and stays unread
    // The two bytes left are "+3". The failed number read returns zero without moving past them.
    EXPECT_EQ(stream.DataBytesRemaining(), 2);
}

TEST(ResourceStream, TextNumbersOutsideTheIntRangeAreClamped)
{
    StreamFiles files;
    auto stream = files.Load("1e300 -1e300 -1 12");
    int value = 0;
    // 1e300 is beyond the int range and reads as INT_MAX, and -1e300 reads as INT_MIN. The -1 that
    // follows, read as a byte, becomes 255.
    stream->ReadInt(value);
    EXPECT_EQ(value, INT_MAX);
    stream->ReadInt(value);
    EXPECT_EQ(value, INT_MIN);
    unsigned char byte = 0;
    stream->ReadByte(byte);
    EXPECT_EQ(byte, 255);
    stream->ReadInt(value); // a number that ends the data
    EXPECT_EQ(value, 12);
    EXPECT_EQ(stream->DataBytesRemaining(), 0);
}

TEST(ResourceStream, FormatIsBinaryOnlyAfterTheFourMagicBytes)
{
    struct Case
    {
        std::string bytes;
        int format;
        int offset;
    };
    // Three bytes are too few to hold the magic, a different fourth byte keeps the text form, and
    // an empty file is still a valid text stream. The data length always includes the magic bytes.
    const Case cases[] = {
        {std::string("\x01\x42\x2A", 3), RESOURCE_STREAM_FORMAT_TEXT, 0},
        {std::string("\x01\x42\x2A\xFF", 4), RESOURCE_STREAM_FORMAT_BINARY, 4},
        {std::string("\x01\x42\x2A\xFE\x00", 5), RESOURCE_STREAM_FORMAT_TEXT, 0},
        {"", RESOURCE_STREAM_FORMAT_TEXT, 0},
    };
    StreamFiles files;
    for (const Case& c : cases) {
        auto stream = files.Load(c.bytes);
        EXPECT_TRUE(stream->IsValid());
        EXPECT_EQ(stream->GetFormat(), c.format) << c.bytes.size();
        EXPECT_EQ(stream->GetReadOffset(), c.offset) << c.bytes.size();
        EXPECT_EQ(stream->GetDataLength(), static_cast<int>(c.bytes.size()));
    }
}

// Every buffer ends in zero bytes, whatever the file's extension, and the length counts only the file.
TEST(ResourceStream, EveryBufferIsAZeroTerminatedTextWhateverTheExtension)
{
    struct Case
    {
        VornPath path;
        const char* text;
    };
    StreamFiles files;
    files.Load("", "empty.dat");
    const Case cases[] = {
        {Fixture("Quillon_Unlit2D.vertex.glsl"), "#version 120\nvoid main() { gl_Position = ftransform(); }\n"},
        {Fixture("Title"), "\"Quillon\""},
        {Fixture("Numbers.txt"), "1e-5 -2.5 /* block */ 42 7.9 -7.9 300 // line comment\n2.5e1 +3"},
        {files.GetPath("empty.dat"), ""},
    };
    for (const Case& c : cases) {
        ResourceStream stream(c.path);
        ASSERT_TRUE(stream.IsValid()) << c.path.path;
        EXPECT_EQ(stream.GetDataLength(), static_cast<int>(std::strlen(c.text))) << c.path.path;
        // The byte at GetDataLength() is a zero terminator inside the buffer, so GetDataAsText can
        // be compared as a C string.
        EXPECT_EQ(stream.GetData()[stream.GetDataLength()], 0) << c.path.path;
        EXPECT_STREQ(stream.GetDataAsText(), c.text) << c.path.path;
    }
}

TEST(ResourceStream, StringAtTheVeryEndReadsAndTheNextTokenIsAnError)
{
    ResourceStream stream(Fixture("Title"));
    EXPECT_EQ(stream.ReadString(), "Quillon");
    // ReadString consumes the whole quoted text, so the next token finds the end of the data,
    // reported as 'EOF'. The context marks the position right after the closing quote.
    VornException e = CatchVornFailure([&] { stream.ReadExpectedToken('{'); });
    EXPECT_EQ(e.m_caption, "ResourceStream::ReadExpectedToken");
    EXPECT_EQ(e.m_message, "In file " + Fixture("Title").path +
                               ",\n Expected token '{'; found token 'EOF'.  Context was:" + "\n\nNear line #1 of " +
                               Fixture("Title").path + ":\n\n\"Quillon\"[CURRENT READ LOCATION]\n");
}

TEST(ResourceStream, MissingFilePrintsTheFailureLineUnlessOptional)
{
    TemporaryFolder tree;
    WorkingFolderChange change(tree.GetPath());
    ConsoleCapture console;

    // The working folder is the empty temporary tree, so "data/Global/Missing.xml" does not exist,
    // and exactly one failure line is printed.
    ResourceStream required(VornPath(PATH_KIND_DATA, "Global/Missing.xml"));
    EXPECT_FALSE(required.IsValid());
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0].text, "FAILED TO LOAD ResourceStream from file \"data/Global/Missing.xml\".\n");
    // The failure line is printed in colour, with red 255 and green 0.
    EXPECT_TRUE(console.lines[0].hasColor);
    EXPECT_EQ(console.lines[0].color.r, 255);
    EXPECT_EQ(console.lines[0].color.g, 0);

    console.Clear();
    // The extra true marks the file as optional: nothing is printed, and the stream reports the
    // invalid format with no data left.
    ResourceStream optional(VornPath(PATH_KIND_DATA, "Global/Missing.xml"), true);
    EXPECT_FALSE(optional.IsValid());
    EXPECT_TRUE(console.lines.empty());
    EXPECT_EQ(optional.GetFormat(), RESOURCE_STREAM_FORMAT_INVALID);
    EXPECT_EQ(optional.DataBytesRemaining(), 0);
}

TEST(ResourceStream, ReadingAnEmptyStreamIsAFailedCheckNamingThePath)
{
    ConsoleCapture console;
    ResourceStream stream(VornPath(PATH_KIND_DATA, "Missing.FontDef"), true);
    int value = 5;
    // Any direct read on an invalid stream is a failed check on IsValid() that quotes the path as
    // passed, without the data folder. The target keeps its value of 5.
    VornException e = CatchVornFailure([&] { stream.ReadBytesDirectly(4, &value); });
    EXPECT_EQ(e.m_caption, "ResourceStream::ReadBytesDirectly");
    EXPECT_EQ(e.m_message, "ResourceStream is invalid; path was 'Missing.FontDef'" + ConditionLine("IsValid()"));
    EXPECT_EQ(value, 5);
}

TEST(ResourceStream, InitializingAgainDropsTheOldDataWithANote)
{
    StreamFiles files;
    auto stream = files.Load(std::string("\x01\x42\x2A\xFF", 4));
    int value = 0;
    // Only the magic bytes are present, so the int read goes past the end.
    stream->ReadInt(value);
    ASSERT_EQ(stream->GetReadState(), RESOURCE_STREAM_READ_PAST_END);
    files.Load("12", "other.txt");

    ConsoleCapture console;
    // Initializing again prints the note and releases the old buffer. The format and read state
    // then come from the new file, so the past-end state does not carry over.
    EXPECT_TRUE(stream->Initialize(files.GetPath("other.txt")));
    EXPECT_EQ(console.GetAllText(), "ResourceStream::Initialize: m_startOfData pre-exists!  Calling delete[]...\n");
    EXPECT_EQ(stream->GetFormat(), RESOURCE_STREAM_FORMAT_TEXT);
    EXPECT_EQ(stream->GetReadState(), RESOURCE_STREAM_READ_OK);
    stream->ReadInt(value);
    EXPECT_EQ(value, 12);
}

TEST(ResourceStream, BinaryReadsPastTheEndLeaveTheirTargetsAndStopAllLaterReads)
{
    StreamFiles files;
    auto justMagic = files.Load(std::string("\x01\x42\x2A\xFF", 4));
    int value = 77;
    // A read that does not fit leaves its target as it was, here 77.
    justMagic->ReadInt(value);
    EXPECT_EQ(value, 77);
    EXPECT_EQ(justMagic->GetReadState(), RESOURCE_STREAM_READ_PAST_END);

    // Two bytes remain: the int does not fit, and once past the end even a byte is not read.
    auto truncated = files.Load(BinaryStreamBytes().Add<short>(0x0102).GetBytes());
    truncated->ReadInt(value);
    unsigned char byte = 9;
    truncated->ReadByte(byte);
    EXPECT_EQ(value, 77);
    EXPECT_EQ(byte, 9);
    // Nothing was consumed, so the two bytes still count as remaining.
    EXPECT_EQ(truncated->DataBytesRemaining(), 2);

    auto halfBox = files.Load(BinaryStreamBytes().Add(1.0f).Add(2.0f).Add<short>(3).GetBytes());
    // Only two of the four floats fit: the box keeps 1 and 2 and has zero for the rest. Once past
    // the end, the string reads empty and the bool reads false.
    EXPECT_EQ(halfBox->ReadAABB2(), AABB2(1.0f, 2.0f, 0.0f, 0.0f));
    EXPECT_EQ(halfBox->ReadString(), "");
    EXPECT_FALSE(halfBox->ReadBool());
    EXPECT_EQ(halfBox->GetReadState(), RESOURCE_STREAM_READ_PAST_END);
}

TEST(ResourceStream, BinaryStringLengthsOutOfRangeGiveAnEmptyTextAndStopReading)
{
    StreamFiles files;
    // Lengths above 32767 or below zero are rejected before any characters are read. The
    // bad-length state then stops later reads, so the 5 that follows is never read and value stays
    // 0.
    for (int length : {32768, -1, 0x7FFFFFFF}) {
        auto stream = files.Load(BinaryStreamBytes().Add(length).Add(5).GetBytes());
        EXPECT_EQ(stream->ReadString(), "") << length;
        EXPECT_EQ(stream->GetReadState(), RESOURCE_STREAM_READ_BAD_STRING_LENGTH) << length;
        int value = 0;
        stream->ReadInt(value);
        EXPECT_EQ(value, 0) << length;
    }
    // 32767 characters is the longest string the binary form accepts.
    std::string longest(32767, 'x');
    auto stream = files.Load(BinaryStreamBytes().AddString(longest).GetBytes());
    EXPECT_EQ(stream->ReadString(), longest);
    EXPECT_EQ(stream->GetReadState(), RESOURCE_STREAM_READ_OK);
}

TEST(ResourceStream, BinaryStringLongerThanTheRestOfTheFileIsAFailedCheck)
{
    StreamFiles files;
    // The length 100 lies within the accepted range, but only "abc" follows. This is a failed
    // check rather than a bad-length state.
    auto stream = files.Load(BinaryStreamBytes().Add(100).GetBytes() + "abc");
    VornException e = CatchVornFailure([&] { stream->ReadString(); });
    EXPECT_EQ(e.m_caption, "ResourceStream::ReadString()");
    EXPECT_EQ(e.m_message, "Trying to read 100 chars into a string, but only 3 bytes remain in RS buffer!" +
                               ConditionLine("stringLength <= DataBytesRemaining()"));
}

TEST(ResourceStream, TextNumberReadInTheBinaryFormIsAFailedCheck)
{
    StreamFiles files;
    // ReadTextNumber works in the text form only. Calling it on a binary stream fails even though
    // a float is there.
    auto stream = files.Load(BinaryStreamBytes().Add(1.0f).GetBytes());
    VornException e = CatchVornFailure([&] { stream->ReadTextNumber(); });
    EXPECT_EQ(e.m_caption, "ResourceStream::ReadTextNumber");
    EXPECT_EQ(e.m_message, "Method was called on ResourceStream in Binary mode (supported in Text mode(s) only!)" +
                               ConditionLine("m_internalFormat != RESOURCE_STREAM_FORMAT_BINARY"));
}

TEST(ResourceStream, MalformedTextRaisesTheReportForWhatWasFound)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::function<void(ResourceStream&)> read;
        const char* caption;
        std::string message; // the message's beginning
    };
    // The first number is read so that the second read starts at the malformed text, and the skip
    // routine reports it.
    auto readTwoNumbers = [](ResourceStream& s) {
        s.ReadTextNumber();
        s.ReadTextNumber();
    };
    const std::string skipCaption = "ResourceStream::ReadPastWhitespaceAndComments";
    // "fals" is read as 'f' and then as the expected string "alse", which ends at 'EOF'. A wrong
    // box word names the first character that differs. 32769 characters exceed the text-string
    // limit of 32768, and 1023 digits already overflow the 1024-byte number buffer.
    const Case cases[] = {
        {"unclosed block comment", "1 /* open *", readTwoNumbers, skipCaption.c_str(),
         "Was inside /*comment*/ when reached EOF!" + ConditionLine("DataBytesRemaining() >= 2")},
        {"slash as the last byte", "1 /", readTwoNumbers, skipCaption.c_str(),
         "Found '/' character outside of comment right before EOF!" + ConditionLine("DataBytesRemaining() >= 2")},
        {"slash and x", "1 /x", readTwoNumbers, skipCaption.c_str(),
         "Found illegal character 'x' (0x78) after '/' character (must be either \"//\" or \"/*\")."},
        {"capital True", " True", [](ResourceStream& s) { s.ReadBool(); }, "ResourceStream::ReadBool",
         "Expected either \"true\" or \"false\" (lower case), found illegal character 'T'."},
        {"bool at the end", "  ", [](ResourceStream& s) { s.ReadBool(); }, "ResourceStream::ReadBool",
         "Expected either \"true\" or \"false\" (lower case), found illegal character 'EOF'."},
        {"cut-off false", "fals", [](ResourceStream& s) { s.ReadBool(); }, "ResourceStream::ReadExpectedToken",
         "In file @,\n Expected token-string \"alse\"; found token 'EOF' when expecting 'e'.  Context was:\n\n"},
        {"wrong box word", "AABB3[", [](ResourceStream& s) { s.ReadAABB2(); }, "ResourceStream::ReadExpectedToken",
         "In file @,\n Expected token-string \"AABB2\"; found token '3' when expecting '2'."},
        {"string left open", "\"open", [](ResourceStream& s) { s.ReadString(); }, "ResourceStream::ReadString()",
         "In file @,\n Reached the end of the data inside a text-mode string."},
        {"string without quote", "open\"", [](ResourceStream& s) { s.ReadString(); },
         "ResourceStream::ReadExpectedToken", "In file @,\n Expected token '\"'; found token 'o'."},
        {"string too long", "\"" + std::string(32769, 's') + "\"", [](ResourceStream& s) { s.ReadString(); },
         "ResourceStream::ReadString()",
         "Exceeded limit of 32768 bytes to read for text-mode string!" +
             ConditionLine("(writePtr - destinationBuffer) < maxCharsToRead")},
        {"number too long", std::string(1023, '7') + " ", [](ResourceStream& s) { s.ReadTextNumber(); },
         "ResourceStream::ReadNumericCharacterString", "Buffer size was insufficient at 1024 bytes!"},
    };
    StreamFiles files;
    for (const Case& c : cases) {
        auto stream = files.Load(c.text);
        VornException e = CatchVornFailure([&] { c.read(*stream); });
        std::string expected = c.message;
        // An '@' in the expected text is replaced with the path of stream.txt. Only the start of
        // the raised message, up to the expected length, is compared.
        size_t at = expected.find('@');
        if (at != std::string::npos) {
            expected.replace(at, 1, files.GetPath("stream.txt").path);
        }
        EXPECT_EQ(e.m_caption, c.caption) << c.name;
        EXPECT_EQ(e.m_message.substr(0, expected.size()), expected) << c.name;
    }
}

TEST(ResourceStream, LongestTextsWithinTheLimitsAreRead)
{
    StreamFiles files;
    // These are the longest texts that are still read: 32768 string characters (one more fails
    // above) and 1022 digits. The number must equal std::atof of the same digits.
    auto stream = files.Load("\"" + std::string(32768, 's') + "\" " + std::string(1022, '7') + "\n");
    EXPECT_EQ(stream->ReadString(), std::string(32768, 's'));
    EXPECT_EQ(stream->ReadTextNumber(), std::atof(std::string(1022, '7').c_str()));
}

TEST(ResourceStream, ReadContextNamesTheLineAndMarksTheReadPosition)
{
    StreamFiles files;
    auto stream = files.Load("a\nb\nc\nd\n  [x");
    for (char token : {'a', 'b', 'c', 'd'}) {
        stream->ReadExpectedToken(token);
    }
    VornException e = CatchVornFailure([&] { stream->ReadExpectedToken('{'); });
    std::string path = files.GetPath("stream.txt").path;
    EXPECT_EQ(e.m_message, "In file " + path +
                               ",\n Expected token '{'; found token '['.  Context was:\n\nNear line #5 of " + path +
                               ":\n\na\nb\nc\nd\n  [CURRENT READ LOCATION][x\n");
}

TEST(ResourceStream, ReadContextShowsAtMost320BytesBeforeAnd80After)
{
    StreamFiles files;
    auto stream = files.Load(std::string(400, 'x') + "|" + std::string(100, 'y'));
    char skipped[400];
    // After 400 bytes the position is on '|'. The context keeps only the last 320 x's before it
    // and 80 bytes from the position on: the '|' and 79 y's.
    stream->ReadBytesDirectly(400, skipped);
    EXPECT_EQ(stream->GetReadContext(), "Near line #1 of " + files.GetPath("stream.txt").path + ":\n\n" +
                                            std::string(320, 'x') + "[CURRENT READ LOCATION]|" + std::string(79, 'y') +
                                            "\n");
}

TEST(ResourceStream, ReadContextOfAStreamWithoutPathSaysSo)
{
    ResourceStream empty;
    EXPECT_EQ(empty.GetReadContext(), "Near line #1 of (unknown filename):\n\n[CURRENT READ LOCATION]\n");
}

TEST(ResourceStream, LineTextIsTheLineWithoutItsLineEnding)
{
    struct Case
    {
        const char* text;
        int line;
        const char* lineText;
    };
    const Case cases[] = {
        {"first\r\nsecond\r\nlast", 1, "first"},
        {"first\r\nsecond\r\nlast", 2, "second"},
        {"first\nsecond\n", 2, "second"},
        {"first\nsecond\n", 3, ""},
        {"first\r\nsecond\r\nlast", 3, "last"},
        {"first\nsecond", 4, ""},
        {"first\nsecond", 0, ""},
        {"\n\n\n", 2, ""},
        {"", 1, ""},
    };
    StreamFiles files;
    for (const Case& c : cases) {
        auto stream = files.Load(c.text);
        EXPECT_EQ(stream->GetLineText(c.line), c.lineText) << c.text << " line " << c.line;
    }
}

TEST(ResourceStream, LineTextIsEmptyForBinaryAndExhaustedStreams)
{
    StreamFiles files;
    // Readable text follows the magic bytes, yet a binary stream gives no line text.
    auto binary = files.Load(BinaryStreamBytes().GetBytes() + "line\n");
    EXPECT_EQ(binary->GetLineText(1), "");
    auto text = files.Load("line\nnext\n");
    EXPECT_EQ(text->GetLineText(1), "line");
    int value = 0;
    text->ReadBytesDirectly(100, &value);
    EXPECT_EQ(text->GetLineText(1), "");
}
