/*
 * Holds one loaded file and reads values from it at a moving offset. Initialize loads the bytes
 * and DetectFormat picks binary or text from the first four bytes. Every typed read then branches
 * on m_internalFormat. Binary reads go through ReadBytesDirectly, which records trouble in
 * m_readState instead of stopping. Text reads skip white space and comments, match expected tokens
 * and parse numbers, and raise errors through VORN_VALIDATE and VORN_ERROR with the text around
 * m_readOffset from GetReadContext. Reads assume Initialize has succeeded; m_readOffset,
 * m_dataLength and the format are shared by all of them.
 */
#include "Core/Files/ResourceStream.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Math/FloatMath.h"
#include "Core/Text/StringUtilities.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdlib>
#include <cstring>

// Binary values are the file's raw little-endian bytes, copied as they are.
static_assert(std::endian::native == std::endian::little, "binary resource streams are read on little-endian CPUs");

namespace {

// Compared with the first four bytes of the data in DetectFormat; when they match, reading starts
// after them.
const unsigned char BINARY_MAGIC[4] = {0x01, 0x42, 0x2A, 0xFF};
// The error context shows up to this many bytes before the read position and CONTEXT_BYTES_AFTER
// after it, clipped to the data.
const int CONTEXT_BYTES_BEFORE = 320;
const int CONTEXT_BYTES_AFTER = 80;

const char* const SKIP_CAPTION = "ResourceStream::ReadPastWhitespaceAndComments";
const char* const EXPECTED_TOKEN_CAPTION = "ResourceStream::ReadExpectedToken";
const char* const READ_STRING_CAPTION = "ResourceStream::ReadString()";
// Where a byte was found, it is shown; at the end of the data, "EOF" stands in its place.
const char* const END_OF_DATA_TEXT = "EOF";

// Takes unsigned char so bytes above 127 reach std::isspace as non-negative values.
bool IsSpace(unsigned char c)
{
    return std::isspace(c) != 0;
}

bool IsNumericCharacter(char c, bool isFirst)
{
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
        return true;
    }
    // A '-' is accepted only as the first character and 'e' or 'E' only after it, so "-1.5e3" is
    // collected whole while "3-4" stops at the '-', giving "3".
    return isFirst ? c == '-' : (c == 'e' || c == 'E');
}

} // namespace

ResourceStream::ResourceStream(const VornPath& path, bool optional)
{
    // The optional flag only silences the message; a file that fails to load leaves the stream
    // invalid either way.
    if (!Initialize(path) && !optional) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "FAILED TO LOAD ResourceStream from file \"%s\".\n",
                             path.GetFilePath().c_str());
    }
}

// Every buffer gets its four zero bytes, whatever the extension, so any stream's data is a terminated text.
bool ResourceStream::Initialize(const VornPath& path)
{
    if (m_startOfData) {
        ConsolePrintf("ResourceStream::Initialize: m_startOfData pre-exists!  Calling delete[]...\n");
    }
    // Clear releases any earlier buffer, so the message above is only a notice.
    Clear();
    m_path = path; // kept even when the file cannot be read, so later reports name it
    int64_t bytesRead = ReadFileIntoBuffer(path, true, m_startOfData);
    // A negative byte count is the failure case; the buffer is not used then.
    if (bytesRead < 0) {
        return false;
    }
    m_dataLength = static_cast<int>(bytesRead); // at most MAX_FILE_BUFFER_SIZE
    DetectFormat();
    return true;
}

void ResourceStream::Clear()
{
    m_startOfData.reset();
    m_readOffset = 0;
    m_dataLength = 0;
    m_internalFormat = RESOURCE_STREAM_FORMAT_INVALID;
    m_readState = RESOURCE_STREAM_READ_OK;
}

void ResourceStream::DetectFormat()
{
    m_internalFormat = RESOURCE_STREAM_FORMAT_TEXT;
    // Files shorter than four bytes are always text; a binary stream's offset skips the signature,
    // so the first typed read gets the first value.
    if (m_dataLength >= 4 && std::memcmp(m_startOfData.get(), BINARY_MAGIC, 4) == 0) {
        m_internalFormat = RESOURCE_STREAM_FORMAT_BINARY;
        m_readOffset = 4;
    }
}

std::string ResourceStream::GetFullPathForMessages() const
{
    std::string fullPath = m_path.GetFilePath();
    return fullPath.empty() ? "unknown" : fullPath;
}

void ResourceStream::ReadPastWhitespaceAndComments()
{
    if (m_internalFormat == RESOURCE_STREAM_FORMAT_BINARY) {
        return;
    }
    while (DataBytesRemaining() > 0) {
        unsigned char c = m_startOfData[m_readOffset];
        if (IsSpace(c)) {
            ++m_readOffset;
            continue;
        }
        if (c != '/') {
            return;
        }
        // A '/' as the last byte cannot start a comment, so it is reported before the byte after
        // it is looked at.
        VORN_VALIDATE(DataBytesRemaining() >= 2, SKIP_CAPTION,
                      "Found '/' character outside of comment right before EOF!");
        unsigned char next = m_startOfData[m_readOffset + 1];
        if (next == '/') {
            SkipLineComment();
        } else if (next == '*') {
            SkipBlockComment();
        } else {
            VORN_ERROR(SKIP_CAPTION, Stringf("Found illegal character '%c' (0x%02x) after '/' character (must be "
                                             "either \"//\" or \"/*\").",
                                             next, next));
        }
    }
}

// Up to and including the first carriage return or line feed.
void ResourceStream::SkipLineComment()
{
    m_readOffset += 2;
    while (DataBytesRemaining() > 0) {
        // The offset moves before the test, so the line ending is consumed; of a "\r\n" pair the
        // '\n' is left for the white-space loop.
        unsigned char c = m_startOfData[m_readOffset++];
        if (c == '\r' || c == '\n') {
            return;
        }
    }
}

void ResourceStream::SkipBlockComment()
{
    m_readOffset += 2;
    for (;;) {
        VORN_VALIDATE(DataBytesRemaining() >= 2, SKIP_CAPTION, "Was inside /*comment*/ when reached EOF!");
        if (m_startOfData[m_readOffset] == '*' && m_startOfData[m_readOffset + 1] == '/') {
            m_readOffset += 2;
            return;
        }
        ++m_readOffset;
    }
}

void ResourceStream::ReadNumericCharacterString(char (&buffer)[NUMERIC_BUFFER_SIZE])
{
    int count = 0;
    while (DataBytesRemaining() > 0) {
        // Checked before storing, so one slot is always left for the terminator: at most 1023
        // characters are collected.
        if (count == NUMERIC_BUFFER_SIZE - 1) {
            VORN_ERROR("ResourceStream::ReadNumericCharacterString",
                       Stringf("Buffer size was insufficient at %d bytes!", NUMERIC_BUFFER_SIZE));
        }
        char c = static_cast<char>(m_startOfData[m_readOffset]);
        if (!IsNumericCharacter(c, count == 0)) {
            break;
        }
        buffer[count++] = c;
        ++m_readOffset;
    }
    buffer[count] = '\0';
}

double ResourceStream::ReadTextNumber()
{
    VORN_VALIDATE(m_internalFormat != RESOURCE_STREAM_FORMAT_BINARY, "ResourceStream::ReadTextNumber",
                  "Method was called on ResourceStream in Binary mode (supported in Text mode(s) only!)");
    ReadPastWhitespaceAndComments();
    char buffer[NUMERIC_BUFFER_SIZE];
    ReadNumericCharacterString(buffer);
    // std::atof reads only the leading number: an empty buffer gives 0, and "1.2.3" gives 1.2.
    return std::atof(buffer);
}

void ResourceStream::ReadBytesDirectly(int n, void* out)
{
    VORN_VALIDATE(IsValid(), "ResourceStream::ReadBytesDirectly",
                  Stringf("ResourceStream is invalid; path was '%s'", m_path.path.c_str()));
    // Once the state is not OK, every later binary read copies nothing, so targets keep their
    // earlier values.
    if (m_readState != RESOURCE_STREAM_READ_OK) {
        return;
    }
    // A negative or too-large count copies nothing and leaves the offset where it was.
    if (n < 0 || n > DataBytesRemaining()) {
        m_readState = RESOURCE_STREAM_READ_PAST_END;
        return;
    }
    if (n > 0) {
        std::memcpy(out, m_startOfData.get() + m_readOffset, static_cast<size_t>(n));
        m_readOffset += n;
    }
}

std::string ResourceStream::DescribeNextByte() const
{
    if (DataBytesRemaining() <= 0) {
        return END_OF_DATA_TEXT;
    }
    return std::string(1, static_cast<char>(m_startOfData[m_readOffset]));
}

bool ResourceStream::IsNextByte(char expected) const
{
    // The cast lets bytes above 127 compare equal to the same char value.
    return DataBytesRemaining() > 0 && m_startOfData[m_readOffset] == static_cast<unsigned char>(expected);
}

void ResourceStream::ReadExpectedToken(char expected)
{
    ReadPastWhitespaceAndComments();
    if (IsNextByte(expected)) {
        ++m_readOffset;
        return;
    }
    VORN_ERROR(EXPECTED_TOKEN_CAPTION,
               Stringf("In file %s,\n Expected token '%c'; found token '%s'.  Context was:\n\n%s",
                       m_path.GetFilePath().c_str(), expected, DescribeNextByte().c_str(), GetReadContext().c_str()));
}

void ResourceStream::ReadExpectedToken(const std::string& expected)
{
    ReadPastWhitespaceAndComments();
    // Leading white space is skipped once, so the token's characters must be contiguous; matched
    // characters stay consumed when a later one fails, and the report names the character expected
    // at that point.
    for (char c : expected) {
        if (!IsNextByte(c)) {
            VORN_ERROR(EXPECTED_TOKEN_CAPTION,
                       Stringf("In file %s,\n Expected token-string \"%s\"; found token '%s' when expecting '%c'.  "
                               "Context was:\n\n%s",
                               GetFullPathForMessages().c_str(), expected.c_str(), DescribeNextByte().c_str(), c,
                               GetReadContext().c_str()));
        }
        ++m_readOffset;
    }
}

std::string ResourceStream::ReadString()
{
    return m_internalFormat == RESOURCE_STREAM_FORMAT_BINARY ? ReadBinaryString() : ReadTextString();
}

// The string is taken in place; the pointers are named for the limit check's report.
std::string ResourceStream::ReadTextString()
{
    ReadExpectedToken('"');
    const int maxCharsToRead = MAX_TEXT_STRING_LENGTH;
    // The string is the bytes between the quotes, taken straight from the buffer; there are no
    // escapes, so a string cannot contain '"'.
    const char* destinationBuffer = GetDataAsText() + m_readOffset;
    const char* writePtr = destinationBuffer;
    for (;;) {
        VORN_VALIDATE(DataBytesRemaining() > 0, READ_STRING_CAPTION,
                      Stringf("In file %s,\n Reached the end of the data inside a text-mode string.  Context "
                              "was:\n\n%s",
                              GetFullPathForMessages().c_str(), GetReadContext().c_str()));
        if (IsNextByte('"')) {
            ++m_readOffset;
            return std::string(destinationBuffer, writePtr);
        }
        // This counts the characters read so far: a string of 32768 bytes passes, but its 32769th
        // byte fails.
        VORN_VALIDATE((writePtr - destinationBuffer) < maxCharsToRead, READ_STRING_CAPTION,
                      Stringf("Exceeded limit of %d bytes to read for text-mode string!", maxCharsToRead));
        ++writePtr;
        ++m_readOffset;
    }
}

std::string ResourceStream::ReadBinaryString()
{
    int stringLength = 0;
    // When fewer than four bytes remain, the length stays 0 and the read state is already past the
    // end, so an empty string comes back.
    ReadBytesDirectly(4, &stringLength);
    // A bad length marks the stream, and from then on every binary read is a no-op.
    if (stringLength < 0 || stringLength > MAX_BINARY_STRING_LENGTH) {
        m_readState = RESOURCE_STREAM_READ_BAD_STRING_LENGTH;
        return std::string();
    }
    // A length in range but longer than the remaining data is raised as an error rather than
    // recorded in the read state.
    VORN_VALIDATE(stringLength <= DataBytesRemaining(), READ_STRING_CAPTION,
                  Stringf("Trying to read %d chars into a string, but only %d bytes remain in RS buffer!", stringLength,
                          DataBytesRemaining()));
    std::string text(static_cast<size_t>(stringLength), '\0');
    ReadBytesDirectly(stringLength, text.data());
    return text;
}

AABB2 ResourceStream::ReadAABB2()
{
    AABB2 box;
    if (m_internalFormat == RESOURCE_STREAM_FORMAT_BINARY) {
        // The binary order is minX, minY, maxX, maxY, each a raw 4-byte float.
        ReadBytesDirectly(4, &box.minX);
        ReadBytesDirectly(4, &box.minY);
        ReadBytesDirectly(4, &box.maxX);
        ReadBytesDirectly(4, &box.maxY);
        return box;
    }
    // Each token read skips white space and comments first, so "AABB2 [ (1, 2), (3,4) ]" is
    // accepted.
    ReadExpectedToken("AABB2");
    ReadExpectedToken('[');
    ReadExpectedToken('(');
    box.minX = static_cast<float>(ReadTextNumber());
    ReadExpectedToken(',');
    box.minY = static_cast<float>(ReadTextNumber());
    ReadExpectedToken(')');
    ReadExpectedToken(',');
    ReadExpectedToken('(');
    box.maxX = static_cast<float>(ReadTextNumber());
    ReadExpectedToken(',');
    box.maxY = static_cast<float>(ReadTextNumber());
    ReadExpectedToken(')');
    ReadExpectedToken(']');
    return box;
}

bool ResourceStream::ReadBool()
{
    if (m_internalFormat == RESOURCE_STREAM_FORMAT_BINARY) {
        unsigned char byte = 0;
        ReadBytesDirectly(1, &byte);
        return byte != 0;
    }
    ReadPastWhitespaceAndComments();
    // The first letter picks the value, and the remaining letters must then follow as a token.
    if (IsNextByte('t') || IsNextByte('f')) {
        bool value = IsNextByte('t');
        ++m_readOffset;
        ReadExpectedToken(value ? "rue" : "alse");
        return value;
    }
    VORN_ERROR("ResourceStream::ReadBool",
               Stringf("Expected either \"true\" or \"false\" (lower case), found illegal character '%s'.",
                       DescribeNextByte().c_str()));
}

void ResourceStream::ReadByte(unsigned char& out)
{
    if (m_internalFormat == RESOURCE_STREAM_FORMAT_BINARY) {
        ReadBytesDirectly(1, &out);
        return;
    }
    // Only the low eight bits are kept: a text value of 300 becomes 44, and -1 becomes 255.
    out = static_cast<unsigned char>(TruncateToInt(ReadTextNumber()) & 0xFF);
}

void ResourceStream::ReadInt(int& out)
{
    if (m_internalFormat == RESOURCE_STREAM_FORMAT_BINARY) {
        ReadBytesDirectly(4, &out);
        return;
    }
    // Truncation is toward zero, so 2.9 gives 2 and -2.9 gives -2.
    out = TruncateToInt(ReadTextNumber());
}

void ResourceStream::ReadFloat(float& out)
{
    if (m_internalFormat == RESOURCE_STREAM_FORMAT_BINARY) {
        ReadBytesDirectly(4, &out);
        return;
    }
    out = static_cast<float>(ReadTextNumber());
}

std::string ResourceStream::GetReadContext() const
{
    if (m_internalFormat == RESOURCE_STREAM_FORMAT_BINARY) {
        return "(Context unavailable; resource stream was in binary format)";
    }
    const char* text = GetDataAsText();
    int lineNumber = 1 + static_cast<int>(std::count(text, text + m_readOffset, '\n'));
    std::string fullPath = m_path.GetFilePath();
    // For example, at offset 500 in 540 bytes of data, the window runs from byte 180 to byte 540,
    // with the marker at 500.
    int beforeStart = std::max(0, m_readOffset - CONTEXT_BYTES_BEFORE);
    int afterEnd = std::min(m_dataLength, m_readOffset + CONTEXT_BYTES_AFTER);
    return Stringf("Near line #%d of %s:\n\n", lineNumber, fullPath.empty() ? "(unknown filename)" : fullPath.c_str()) +
           std::string(text + beforeStart, text + m_readOffset) + "[CURRENT READ LOCATION]" +
           std::string(text + m_readOffset, text + afterEnd) + "\n";
}

// Lines end at line feeds; the carriage return of a carriage-return-line-feed file is not part of the text.
std::string ResourceStream::GetLineText(int lineNumber) const
{
    // Binary streams, unloaded streams and non-positive line numbers give "".
    if (!IsValid() || m_internalFormat != RESOURCE_STREAM_FORMAT_TEXT || m_readState != RESOURCE_STREAM_READ_OK ||
        lineNumber < 1) {
        return std::string();
    }
    const char* text = GetDataAsText();
    const char* end = text + m_dataLength;
    const char* lineStart = text;
    // Steps over lineNumber - 1 line feeds; running out of them means the file has fewer lines.
    for (int line = 1; line < lineNumber; ++line) {
        const char* lineFeed = std::find(lineStart, end, '\n');
        if (lineFeed == end) {
            return std::string();
        }
        lineStart = lineFeed + 1;
    }
    const char* lineEnd = std::find(lineStart, end, '\n');
    // Drops the '\r' of a "\r\n" ending so only the line's text remains.
    if (lineEnd > lineStart && lineEnd[-1] == '\r') {
        --lineEnd;
    }
    return std::string(lineStart, lineEnd);
}
