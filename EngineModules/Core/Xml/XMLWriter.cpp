#include "Core/Xml/XMLWriter.h"

#include "Core/Xml/XMLCharacters.h"
#include "Core/Xml/XMLNodeData.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {
struct XMLEscape
{
    char character;
    const char* entity;
};
constexpr XMLEscape XML_ESCAPES[] = {
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"},
};

// Attributes of an element with this many or more go on lines of their own.
constexpr int ATTRIBUTES_PER_LINE_LIMIT = 4;

// Depth that the attribute indentation of an element in the one-line form counts with.
constexpr int ONE_LINE_ATTRIBUTE_DEPTH = -2;

// The first byte of a byte-order mark, as a character reference.
constexpr const char* BYTE_ORDER_MARK_LEAD_REFERENCE = "&#239;";

// Character references of the white space that the parser trims from the ends of a text: written plainly,
// it would be lost at the next reading.
constexpr const char* WHITESPACE_REFERENCES[] = {"&#9;", "&#10;", "&#13;", "&#32;"};

const char* GetWhitespaceReference(char c)
{
    switch (c) {
    case '\t':
        return WHITESPACE_REFERENCES[0];
    case '\n':
        return WHITESPACE_REFERENCES[1];
    case '\r':
        return WHITESPACE_REFERENCES[2];
    default:
        return WHITESPACE_REFERENCES[3];
    }
}

bool IsTrimmedWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// An element's name that would make "<" and the name read as other markup: an end tag ("</"), a declaration
// ("<?"), a clear section ("<!--", "<![CDATA[", "<!DOCTYPE", "<PRE>"). A blank after "<" keeps it a name.
bool NeedsBlankBeforeName(const char* name)
{
    return name[0] == '/' || name[0] == '?' || name[0] == '!' || std::strcmp(name, "PRE") == 0;
}

// An attribute whose name would not read back as its own (or is empty) is left out, and the layout is that of
// the attributes written: the text reads back as the tree it writes.
bool IsWritten(const XMLAttribute& attribute)
{
    return attribute.name && XMLCharacters::IsReadableName(attribute.name);
}

int CountWrittenAttributes(const XMLNodeData& node)
{
    int count = 0;
    for (int i = 0; i < node.attributes.count; ++i) {
        count += IsWritten(node.attributes[i]) ? 1 : 0;
    }
    return count;
}

// An element whose only content is one text is written on one line.
bool IsOneLineForm(const XMLNodeData& node)
{
    return node.GetTextCount() == 1 && node.children.count == 0 && node.GetClearCount() == 0 && !node.declaration;
}

// A declaration in the document's top node takes everything after it as its content when it is read. One
// that the document goes on after (it was closed by "/>" or by its end tag) is therefore written with its end
// tag, so that it reads back as it was.
bool NeedsDeclarationEndTag(const XMLNodeData& parent, const XMLNodeData& child, int orderIndex)
{
    return child.declaration && !parent.name && orderIndex + 1 < parent.GetOrderCount();
}
} // namespace

size_t XMLWriter::WriteNode(const XMLNodeData& node, char* buffer, int depth)
{
    XMLWriter writer(buffer, SIZE_MAX);
    writer.PutNode(node, depth);
    return writer.m_length;
}

std::string XMLWriter::WritePrefix(const XMLNodeData& node, size_t maxLength)
{
    std::string text(maxLength, '\0');
    XMLWriter writer(text.data(), maxLength);
    writer.PutNode(node, 0);
    text.resize(writer.m_length);
    return text;
}

void XMLWriter::PutNode(const XMLNodeData& node, int depth)
{
    PutNode(node, depth, false);
}

void XMLWriter::PutNode(const XMLNodeData& node, int depth, bool closeDeclaration)
{
    // An element under a name that would not read back as its own (built by code, never read) is left out
    // with all it holds: written, it would make the whole text unreadable.
    if (IsFull() || (node.name && !XMLCharacters::IsReadableName(node.name))) {
        return;
    }
    if (node.name) {
        PutOpenTag(node, depth);
    }
    PutContent(node, depth);
    if (node.name && ((node.HasContent() && !node.declaration) || closeDeclaration)) {
        PutCloseTag(node, depth);
    }
}

void XMLWriter::PutOpenTag(const XMLNodeData& node, int depth)
{
    PutTabs(depth);
    Put(node.declaration ? "<?" : "<");
    if (!node.declaration && NeedsBlankBeforeName(node.name)) {
        Put(' ');
    }
    Put(node.name);
    PutAttributes(node, depth);
    // A name or attribute ending in "/" would make the tag's ">" a "/>".
    if (m_lastCharacter == '/') {
        Put(' ');
    }
    if (node.declaration) {
        Put("?>\n");
    } else if (node.HasContent()) {
        Put(IsOneLineForm(node) ? ">" : ">\n");
    } else {
        Put("/>\n");
    }
}

void XMLWriter::PutAttributes(const XMLNodeData& node, int depth)
{
    bool ownLines = CountWrittenAttributes(node) >= ATTRIBUTES_PER_LINE_LIMIT;
    int attributeDepth = IsOneLineForm(node) ? ONE_LINE_ATTRIBUTE_DEPTH : depth;
    int otherTabs = static_cast<int>(std::strlen(node.name) / 4) + attributeDepth + 2;
    bool isFirstWritten = true;
    for (int i = 0; i < node.attributes.count; ++i) {
        const XMLAttribute& attribute = node.attributes[i];
        if (!IsWritten(attribute)) {
            continue;
        }
        // A blank after the name; between attributes a blank, or a line feed when they take a line each.
        Put(isFirstWritten || !ownLines ? ' ' : '\n');
        if (ownLines) {
            PutTabs(isFirstWritten ? 1 : otherTabs);
        }
        isFirstWritten = false;
        Put(attribute.name);
        if (attribute.value) {
            Put("=\"");
            PutEncoded(attribute.value);
            Put('"');
        }
    }
}

void XMLWriter::PutContent(const XMLNodeData& node, int depth)
{
    bool oneLine = IsOneLineForm(node);
    // A declaration and the nameless top node wrap the document without indenting it.
    int childDepth = node.declaration || !node.name ? depth : depth + 1;
    for (int i = 0; i < node.GetOrderCount() && !IsFull(); ++i) {
        int index = GetXMLOrderIndex(node.GetOrderEntry(i));
        switch (GetXMLOrderKind(node.GetOrderEntry(i))) {
        case XML_ORDER_CHILD: {
            const XMLNodeData& child = *node.children[index];
            PutNode(child, childDepth, NeedsDeclarationEndTag(node, child, i));
            break;
        }
        case XML_ORDER_TEXT:
            PutTabs(oneLine ? 0 : depth + 1);
            PutEncodedText(node.GetText(index));
            if (!oneLine) {
                Put('\n');
            }
            break;
        case XML_ORDER_CLEAR: {
            const XMLClear& clear = node.GetClear(index);
            PutTabs(depth + 1);
            Put(clear.openTag);
            Put(clear.value ? clear.value : "");
            Put(clear.closeTag);
            Put('\n');
            break;
        }
        }
    }
}

void XMLWriter::PutCloseTag(const XMLNodeData& node, int depth)
{
    PutTabs(IsOneLineForm(node) ? 0 : depth);
    Put("</");
    Put(node.name);
    Put(">\n");
}

void XMLWriter::Put(const char* text, size_t length)
{
    if (length > 0) {
        m_lastCharacter = text[length - 1];
    }
    size_t kept = std::min(length, m_limit - m_length);
    if (m_buffer) {
        std::memcpy(m_buffer + m_length, text, kept);
    }
    m_length += kept;
}

void XMLWriter::Put(const char* text)
{
    Put(text, std::strlen(text));
}

void XMLWriter::PutTabs(int count)
{
    for (int i = 0; i < count; ++i) {
        Put('\t');
    }
}

void XMLWriter::PutEncodedText(const char* text)
{
    const char* end = text + std::strlen(text);
    const char* first = text;
    // A document written as this one text would begin with a byte-order mark, which reading skips.
    if (std::string_view(text).starts_with(XMLCharacters::UTF8_BYTE_ORDER_MARK)) {
        Put(BYTE_ORDER_MARK_LEAD_REFERENCE);
        ++first;
    }
    while (first < end && IsTrimmedWhitespace(*first)) {
        Put(GetWhitespaceReference(*first++));
    }
    const char* last = end;
    while (last > first && IsTrimmedWhitespace(last[-1])) {
        --last;
    }
    PutEncoded(first, last);
    for (const char* c = last; c < end; ++c) {
        Put(GetWhitespaceReference(*c));
    }
}

void XMLWriter::PutEncoded(const char* text)
{
    PutEncoded(text, text + std::strlen(text));
}

void XMLWriter::PutEncoded(const char* begin, const char* end)
{
    const char* plain = begin;
    for (const char* c = begin; c < end; ++c) {
        for (const XMLEscape& escape : XML_ESCAPES) {
            if (*c == escape.character) {
                Put(plain, static_cast<size_t>(c - plain));
                Put(escape.entity);
                plain = c + 1;
                break;
            }
        }
    }
    Put(plain, static_cast<size_t>(end - plain));
}
