#pragma once
// One whole file in memory with a read position. The XML loader parses its buffer as text; the readers of
// font and animated-texture definitions pull typed values from it one after another. The format is fixed
// when the file is loaded:
//   - text: tokens separated by white space and comments ("//" to the end of the line, "/*" to "*/");
//   - binary: the file begins with the bytes 01 42 2A FF and holds the raw values in the order they are
//     read (bool and byte 1 byte, int and float 4 bytes little-endian, AABB2 four floats, a string an int
//     length and that many bytes).
// A reader written against the typed reads works with either format. Malformed text is reported through
// the engine's checks (and thrown); binary reads past the end are silent and leave their targets alone.
//
// The buffer always ends in four zero bytes after the data (not counted in its length), so the data is
// also a terminated text whatever the file's extension.
#include "Core/Files/VornPath.h"
#include "Core/Math/AABB2.h"

#include <memory>
#include <string>

enum ResourceStreamFormat
{
    RESOURCE_STREAM_FORMAT_INVALID = -1,
    RESOURCE_STREAM_FORMAT_BINARY = 0,
    RESOURCE_STREAM_FORMAT_TEXT = 2
};

enum ResourceStreamReadState
{
    RESOURCE_STREAM_READ_OK = 53,
    RESOURCE_STREAM_READ_PAST_END = 54,
    RESOURCE_STREAM_READ_BAD_STRING_LENGTH = 55 // a binary string length out of range
};

class ResourceStream
{
public:
    static constexpr int NUMERIC_BUFFER_SIZE = 1024;
    static constexpr int MAX_TEXT_STRING_LENGTH = 32768;
    static constexpr int MAX_BINARY_STRING_LENGTH = 32767;

    ResourceStream() = default;
    // Loads the file; unless optional, a file that cannot be read prints a red line naming it.
    explicit ResourceStream(const VornPath& path, bool optional = false);
    ResourceStream(const ResourceStream&) = delete;
    ResourceStream& operator=(const ResourceStream&) = delete;

    // Loads the file whole, dropping anything loaded before; false when it cannot be read.
    bool Initialize(const VornPath& path);

    bool IsValid() const { return m_startOfData != nullptr; }
    int DataBytesRemaining() const { return m_dataLength - m_readOffset; }

    const VornPath& GetPath() const { return m_path; }
    int GetFormat() const { return m_internalFormat; }
    int GetReadState() const { return m_readState; }
    int GetReadOffset() const { return m_readOffset; }
    int GetDataLength() const { return m_dataLength; }
    // The file's bytes, followed by four zero bytes; null when nothing is loaded.
    const unsigned char* GetData() const { return m_startOfData.get(); }
    const char* GetDataAsText() const { return reinterpret_cast<const char*>(m_startOfData.get()); }

    // Text format: moves past white space and comments. Does nothing in the binary format.
    void ReadPastWhitespaceAndComments();
    // Collects a number's characters (digits, '.', a leading '-', 'e' or 'E' after the first) into the
    // buffer, zero-terminated.
    void ReadNumericCharacterString(char (&buffer)[NUMERIC_BUFFER_SIZE]);
    // Text format only: the next number (0 when there are no number characters).
    double ReadTextNumber();
    // Copies n bytes when that many remain; otherwise copies nothing and marks the stream as read past
    // its end, after which nothing more is copied.
    void ReadBytesDirectly(int n, void* out);
    void ReadExpectedToken(char expected);
    void ReadExpectedToken(const std::string& expected);

    // Text: a double-quoted string without escapes. Binary: an int length and the bytes.
    std::string ReadString();
    // Text: AABB2[(minX,minY),(maxX,maxY)]. Binary: four floats.
    AABB2 ReadAABB2();
    // Text: "true" or "false" in lower case. Binary: one byte, anything but 0 being true.
    bool ReadBool();
    // Text: a number truncated toward zero (a byte keeps the low eight bits). Binary: the raw value. A
    // value past the end of binary data leaves the target as it was.
    void ReadByte(unsigned char& out);
    void ReadInt(int& out);
    void ReadFloat(float& out);

    // Where reading stands, for error reports: the line, the file and the text around the read position.
    std::string GetReadContext() const;
    // The text of line n (from 1) of a text stream without its line ending; "" when there is no such line
    // or the stream is not a readable text.
    std::string GetLineText(int lineNumber) const;

private:
    void Clear();
    void DetectFormat();
    void SkipLineComment();
    void SkipBlockComment();
    bool IsNextByte(char expected) const;
    std::string DescribeNextByte() const;
    std::string GetFullPathForMessages() const;
    std::string ReadTextString();
    std::string ReadBinaryString();

    VornPath m_path;
    std::unique_ptr<unsigned char[]> m_startOfData;
    int m_readOffset = 0;
    int m_dataLength = 0;
    int m_internalFormat = RESOURCE_STREAM_FORMAT_INVALID;
    int m_readState = RESOURCE_STREAM_READ_OK;
};
