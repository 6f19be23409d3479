#pragma once
// The serialiser behind XMLNode::CreateXMLString: the indented text form, one tab per level, in which
// error reports quote elements and spline files are saved. The same walk counts the text (no buffer) and
// writes it (into a buffer of exactly the counted size), or writes only the beginning of it.
#include <cstddef>
#include <string>

struct XMLNodeData;

class XMLWriter
{
public:
    // Counts the text of node written at depth, and writes it when buffer is not null (no terminator).
    static size_t WriteNode(const XMLNodeData& node, char* buffer, int depth);
    // The first maxLength bytes of the text of node written at depth 0 (the whole text when it is shorter).
    // The walk stops there: a report that keeps the beginning of a large tree's text costs only that much.
    static std::string WritePrefix(const XMLNodeData& node, size_t maxLength);

private:
    XMLWriter(char* buffer, size_t limit) : m_buffer(buffer), m_limit(limit) {}

    void PutNode(const XMLNodeData& node, int depth);
    // closeDeclaration: a declaration written with its end tag (see NeedsDeclarationEndTag).
    void PutNode(const XMLNodeData& node, int depth, bool closeDeclaration);
    void PutOpenTag(const XMLNodeData& node, int depth);
    void PutAttributes(const XMLNodeData& node, int depth);
    void PutContent(const XMLNodeData& node, int depth);
    void PutCloseTag(const XMLNodeData& node, int depth);

    void Put(const char* text, size_t length);
    void Put(const char* text);
    void Put(char c) { Put(&c, 1); }
    void PutTabs(int count);
    // Escapes the characters XML reserves. Works byte by byte and stops at the terminator, so a text that
    // ends in a broken multi-byte character is neither overrun nor able to hide a reserved character.
    void PutEncoded(const char* text);
    void PutEncoded(const char* begin, const char* end);
    // A text's white space at either end as character references, the rest as PutEncoded writes it.
    void PutEncodedText(const char* text);
    bool IsFull() const { return m_length >= m_limit; }

    char* m_buffer;
    size_t m_limit; // what is put beyond it is dropped
    size_t m_length = 0;
    char m_lastCharacter = '\0'; // of what was put last, written or dropped
};
