#pragma once
// The engine's XML document: shared, reference-counted nodes built by a tolerant single-pass parser and
// written back as indented text.
//
// XMLNode is a handle on a node record (or on nothing: the empty node, on which every operation is
// harmless). Copying a handle adds a reference; the record lives while a handle or its parent's child
// array holds it. Every node carries a used mark that the data-file readers set on each element they look
// at, so that elements nobody read can be reported. Names, texts and values are owned by the document:
// nothing points into the parsed buffer, and the pointers handed out stay valid while the node lives and
// the text is not changed.
#include <cstddef>
#include <string>

enum XMLError
{
    XML_ERROR_NONE = 0,
    XML_ERROR_MISSING_END_TAG = 1,
    XML_ERROR_NO_XML_TAG_FOUND = 2,
    XML_ERROR_EMPTY = 3,
    XML_ERROR_MISSING_TAG_NAME = 4,
    XML_ERROR_MISSING_END_TAG_NAME = 5,
    XML_ERROR_UNMATCHED_END_TAG = 6,
    XML_ERROR_UNMATCHED_END_CLEAR_TAG = 7,
    XML_ERROR_UNEXPECTED_TOKEN = 8,
    XML_ERROR_NO_ELEMENTS = 9,
    XML_ERROR_FILE_NOT_FOUND = 10,
    XML_ERROR_FIRST_TAG_NOT_FOUND = 11,
    XML_ERROR_UNKNOWN_CHARACTER_ENTITY = 12,
    XML_ERROR_CHARACTER_CODE_ABOVE_255 = 13,
    XML_ERROR_CHAR_CONVERSION_ERROR = 14,
    XML_ERROR_CANNOT_OPEN_WRITE_FILE = 15,
    XML_ERROR_CANNOT_WRITE_FILE = 16,
    XML_ERROR_BASE64_DATA_SIZE_IS_NOT_MULTIPLE_OF_4 = 17,
    XML_ERROR_BASE64_DECODE_ILLEGAL_CHARACTER = 18,
    XML_ERROR_BASE64_DECODE_TRUNCATED_DATA = 19,
    XML_ERROR_BASE64_DECODE_BUFFER_TOO_SMALL = 20,
    // Elements nested deeper than XML_MAX_NESTING_DEPTH: refused so that no reader of the tree can run out
    // of stack on a hostile file.
    XML_ERROR_NESTING_TOO_DEEP = 21,
    // A text of XML_MAX_DOCUMENT_SIZE bytes or more: positions and counts would not fit.
    XML_ERROR_DOCUMENT_TOO_LARGE = 22
};

// Texts this long or longer are refused (2 GiB).
constexpr size_t XML_MAX_DOCUMENT_SIZE = size_t(1) << 31;

// The deepest element level a parsed document may have (the first element of a document is level 1).
constexpr int XML_MAX_NESTING_DEPTH = 256;

// The name of an error code; codes without one give "Unknown XML error code #<code>".
std::string GetXMLErrorName(int code);

// Outcome of a parse. line and column count from 1, a multi-byte character being one column: for a missing
// end tag just after the end tag that did not match (or at the end of the text), for a zero byte at that
// byte, otherwise just past the token at which reading stopped. Both are 0 when there was no error or no
// text at all.
struct XMLResults
{
    XMLError error = XML_ERROR_NONE;
    int line = 0;
    int column = 0;
};

// value is null for an attribute written without "=" and a value.
struct XMLAttribute
{
    const char* name = nullptr;
    const char* value = nullptr;
};

// A comment, CDATA, DOCTYPE or PRE section, kept raw with the delimiters it was found with. value is null
// when the section was empty.
struct XMLClear
{
    const char* value = nullptr;
    const char* openTag = nullptr;
    const char* closeTag = nullptr;
};

// Character rules the documents can be read and written with. The engine's data is UTF-8 throughout.
enum XMLCharEncoding
{
    XML_CHAR_ENCODING_UTF8 = 0
};

struct XMLNodeData;
class VornPath;

class XMLNode
{
public:
    XMLNode() = default; // the empty node
    XMLNode(const XMLNode& other);
    XMLNode(XMLNode&& other) noexcept;
    XMLNode& operator=(const XMLNode& other);
    XMLNode& operator=(XMLNode&& other) noexcept;
    ~XMLNode();

    // Same record (two empty nodes are equal).
    bool operator==(const XMLNode& other) const { return m_data == other.m_data; }

    // --- Parsing
    // text ends with a zero byte. A null text gives XML_ERROR_NO_ELEMENTS and the empty node. On errors 0,
    // 1 and 2 the tree is returned (its only element when the document holds exactly one and nothing
    // else), on every other error the empty node.
    static XMLNode ParseString(const char* text, XMLResults* results);
    // The same over exactly length bytes, which need no terminator and are never read beyond. A leading
    // UTF-8 byte-order mark is skipped (positions count from after it). Zero bytes at the very end are
    // ignored; a zero byte followed by anything else is XML_ERROR_CHAR_CONVERSION_ERROR.
    static XMLNode ParseString(const char* text, size_t length, XMLResults* results);
    // The character rule and the fixed settings are process-wide; only UTF-8 exists.
    static void SetCharacterEncoding(XMLCharEncoding encoding);

    // --- Navigation; all answer empty, null or 0 on the empty node
    static XMLNode EmptyNode() { return XMLNode(); }
    bool IsEmpty() const { return m_data == nullptr; }
    const char* GetName() const;
    bool IsDeclaration() const;
    bool IsUsed() const;
    void SetUsed(bool used) const;

    int GetChildCount() const;
    int GetAttributeCount() const;
    int GetTextCount() const;
    int GetClearCount() const;
    // Children, texts, clears and attributes together.
    int GetElementCount() const;

    // Empty when i is out of range. Does not mark the child used.
    XMLNode GetChildNode(int i) const;
    // The first child from *position on whose name equals name without regard to case; marks it used and
    // sets *position one past it. Empty, with *position unchanged, when there is none.
    XMLNode GetChildNodeByName(const char* name, int* position = nullptr) const;
    // n >= 0: the n-th child of that name, marking every one up to it used. n < 0: the last one, unmarked.
    XMLNode GetNthChildNodeByName(int n, const char* name) const;
    XMLNode GetParentNode() const;

    // Value of the first attribute whose name equals name without regard to case; null when there is none
    // or it has no value.
    const char* GetAttribute(const char* name) const;
    // An attribute with null name and value when i is out of range.
    XMLAttribute GetAttributeByIndex(int i) const;
    const char* GetText() const; // the first text, or null
    const char* GetTextByIndex(int i) const;
    XMLClear GetClear(int i) const;
    // The child's place among the node's children, texts and clears in document order; -1 when it is not a
    // child of this node.
    int PositionOfChildNode(const XMLNode& child) const;

    // --- Building
    static XMLNode CreateSplineDefinitionRoot();
    XMLNode AddChild(const char* name) const;
    // A null name adds nothing; a null value gives an attribute without value.
    XMLAttribute AddAttribute(const char* name, const char* value) const;
    // Makes node a child of this one, detached from its parent first, placed before the entry at position
    // in document order (appended when position is outside it); a child moved within this node lands
    // before the entry that was at position, so moving it to its own place changes nothing. Making a node
    // a child of itself or of a node below it fails a VORN_ASSERT.
    XMLNode AddChildNode(const XMLNode& node, int position = -1) const;
    // A new parentless tree with copies of everything; the copy's used marks are all clear.
    XMLNode DeepCopy() const;
    void DetachFromParent() const;
    // Frees children, texts, clears, attributes and name, detaching first. Without force only when no other
    // handle or parent holds the node.
    void ClearContent(bool force) const;
    void DeleteClear(int i) const;
    // Empties every node of the tree that node belongs to, from its topmost ancestor down. Handles still
    // pointing into the tree stay valid and see empty nameless nodes.
    static void DeleteNodeContent(const XMLNode& node);

    // --- Writing (indented, one tab per level)
    // The text of the tree; "" for the empty node.
    std::string CreateXMLString() const;
    // The first maxLength bytes of CreateXMLString's text, written without writing the rest.
    std::string CreateXMLStringPrefix(size_t maxLength) const;
    // Counts the length of the text, and writes it when buffer is not null (no terminator is written).
    static size_t CreateXMLStringRecursive(const XMLNode& node, char* buffer, int depth);
    // Writes the tree to the file (a plain file-system path), preceded by a UTF-8 byte-order mark and,
    // unless the tree has its own, an XML declaration. XML_ERROR_CANNOT_OPEN_WRITE_FILE or
    // XML_ERROR_CANNOT_WRITE_FILE on failure; the file is never left open. The text goes to a new file
    // beside the old one that then replaces it, so a failed write (a full disk) leaves the old file whole.
    XMLError WriteToFile(const std::string& filePath) const;
    // The same for the file the path names on disk (letter case and separators resolved).
    XMLError WriteToFile(const VornPath& path) const;

private:
    friend struct XMLNodeData;
    friend class XMLParser;
    explicit XMLNode(XMLNodeData* data); // takes a new reference

    XMLNodeData* m_data = nullptr;
};
