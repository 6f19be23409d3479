#pragma once
// The single-pass parser behind XMLNode::ParseString. It reads a text of known length as a stream of
// tokens, never beyond its end, and builds the tree in one arena. It is tolerant where data files are
// sloppy (stray text, attributes without values, a missing end tag) and stops at the first real error
// with its code and position; it never throws.
//
// The text is copied once into the arena and the tree's names, values and texts are pieces of that copy,
// decoded in place and terminated when their element ends: a map file costs one copy instead of one
// allocation per string.
#include "Core/Xml/XMLNode.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class XMLArena;
struct XMLMixedContent;
struct XMLNodeData;

class XMLParser
{
public:
    XMLParser(const char* text, size_t length);
    ~XMLParser();
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    XMLNode ParseDocument(XMLResults& results);

private:
    enum TokenKind : uint8_t
    {
        TOKEN_END,
        TOKEN_QUOTED_TEXT,
        TOKEN_SHORTHAND_CLOSE,
        TOKEN_CLEAR,
        TOKEN_END_TAG_START,
        TOKEN_DECLARATION_START,
        TOKEN_TAG_START,
        TOKEN_EQUALS,
        TOKEN_CLOSE,
        TOKEN_TEXT,
        // A quote in a tag that opens no quoted value: it begins no closed quoted text, or stands inside a
        // name or an unquoted value. The token is empty and lies at the quote.
        TOKEN_UNMATCHED_QUOTE
    };
    // A piece of the copy, decoded in place; a zero byte overwrites the byte after it once the tokens have
    // gone past that byte.
    struct Slice
    {
        char* text = nullptr;
        uint32_t length = 0;
    };
    // What an element collects while it is parsed besides its attributes and children, which go straight to
    // its record; stored in the arena at its exact size when the element ends. One per nesting level, reused
    // by siblings.
    struct Frame
    {
        uint32_t nameLength = 0;
        // The number of children the last element of this level with children had: room for as many is
        // made at an element's first child, so that an array of a run of like elements seldom moves.
        int childCountHint = 0;
        std::vector<const char*> texts;
        std::vector<XMLClear> clears;
        std::vector<int> order; // kept from the first text or clear on
        // Terminators that would overwrite a byte the tokens have yet to read: written when the element ends.
        std::vector<char*> lateTerminators;
        // Whether texts or clears came, and whether lateTerminators has any: told by a byte each, since most
        // elements have none.
        bool hasMixedContent = false;
        bool hasLateTerminators = false;
    };
    // The attributes of the tag being read. Nothing else is allocated in a tag, so they are written straight
    // into the arena's free space and claimed when the tag ends: the array is made at its exact size without
    // a copy. Only where that space runs out do they move to an array of their own.
    struct AttributeRun
    {
        XMLAttribute* first = nullptr;
        XMLAttribute* next = nullptr;
        const char* limit = nullptr;
        bool inFreeSpace = false;
    };
    enum TagEnd
    {
        TAG_OPEN,   // ">" : the content follows
        TAG_CLOSED, // the element ended with its tag
        TAG_FAILED
    };
    enum ChildOutcome
    {
        CHILD_CONTINUE,  // this node goes on
        CHILD_NODE_DONE, // a pending end tag finished this node as well
        CHILD_STOP
    };

    bool CheckLength();
    void SkipByteOrderMark();
    bool CheckZeroBytes();
    void CopyText();
    void FillResults(XMLResults& results) const;
    XMLNode ChooseResult(XMLNodeData* top) const;

    bool ParseNode(XMLNodeData* node, int depth, uint32_t nameLength);
    TagEnd ParseAttributes(XMLNodeData* node, Frame& frame);
    TagEnd ReadAttributes(const XMLNodeData* node, Frame& frame, AttributeRun& run);
    AttributeRun StartAttributes() const;
    void AppendAttribute(AttributeRun& run, XMLAttribute attribute) const;
    AttributeRun MoveAttributes(AttributeRun run) const;
    void KeepAttributes(XMLNodeData* node, const AttributeRun& run) const;
    enum PlainAttribute
    {
        PLAIN_ATTRIBUTE_FOUND,
        PLAIN_ATTRIBUTE_NONE,  // not name="value": the tokens read it
        PLAIN_ATTRIBUTE_FAILED // a bad reference in the value: parsing stops
    };
    PlainAttribute ReadPlainAttribute(XMLAttribute& attribute);
    bool ReadAttributeValue(Frame& frame, size_t nameStart, size_t nameEnd, XMLAttribute& attribute);
    TagEnd CloseTag(const XMLNodeData* node) const;
    bool ParseContent(XMLNodeData* node, int depth, Frame& frame);
    ChildOutcome ParseChildElement(XMLNodeData* node, int depth, Frame& frame, bool declaration);
    bool ReadPlainName(bool declaration, size_t& nameEnd);
    bool ParseEndTag(const XMLNodeData* node, const Frame& frame);
    bool ReadPlainEndTag(const XMLNodeData* node, const Frame& frame);
    bool ReadEndTagTokens(const XMLNodeData* node, const Frame& frame);
    bool IsSameName(const char* endTagName, const char* name, uint32_t length) const;
    bool FinishAtEnd(const XMLNodeData* node, Frame& frame, size_t dataStart);
    bool ReadClear(const XMLNodeData* node, Frame& frame, uint8_t tags);
    // hasReference: whether the text may hold a reference to decode.
    bool AddCharacterData(const XMLNodeData* node, Frame& frame, size_t from, size_t to, bool hasReference);
    bool ReadCharacterData(size_t from, size_t to, bool hasReference, Slice& text);
    bool ParseTextOnlyContent(XMLNodeData* node, const Frame& frame, size_t from, size_t to, bool hasReference);
    void MergeWithTextBeforeComment(Frame& frame, Slice text);
    static bool HasMixedContent(const Frame& frame);
    static void AddOrderEntry(const XMLNodeData* node, Frame& frame, int entry);
    void AddChild(XMLNodeData* node, Frame& frame, XMLNodeData* child);
    bool MakeAttribute(Frame& frame, size_t nameStart, size_t nameEnd, const size_t* value, bool quoted,
                       XMLAttribute& attribute);
    bool Decode(size_t from, size_t to, Slice& decoded);
    bool NameMatches(const char* name, uint32_t nameLength, size_t start, size_t length) const;
    void Commit(XMLNodeData* node, Frame& frame);
    void CommitCollected(XMLNodeData* node, Frame& frame);
    Frame& GetFrame(int depth);

    // Each reads one token, leaves its bounds in m_tokenStart and m_tokenEnd and answers its kind.
    TokenKind NextToken();
    TokenKind ReadMarkupStart(size_t start);
    TokenKind ReadQuotedText(size_t start);
    TokenKind ReadText(size_t start, size_t scanFrom);
    TokenKind SetToken(TokenKind kind, size_t start, size_t end);
    void SkipWhitespace();
    bool SkipCharacterData();
    template <unsigned CLASSES, bool OF_CLASS = true> size_t FindCharacterOfClass(size_t position) const;
    size_t FindValueStop(size_t position, char quote) const;
    size_t SkipTextBytes(size_t position) const;
    size_t FindNonWhitespace(size_t position) const;
    size_t Find(const char* what, size_t from) const;

    // Records a missing end tag; parsing goes on.
    void RecordMissingEndTag(size_t position);
    // Stops parsing with the error at the reading position.
    void Fail(XMLError error);
    // Stops parsing at a token that is not the one expected there: an unmatched quote is an unexpected token
    // wherever it stands, anything else the error given.
    void FailAtToken(TokenKind kind, XMLError error);

    // Zero bytes after the copy's terminator: a load of sixteen bytes at the terminator stays in the copy.
    static constexpr size_t TEXT_PADDING = 15;

    const char* m_source;   // the caller's text: error positions are counted there
    char* m_text = nullptr; // the copy the tree is made of
    size_t m_length;
    size_t m_position = 0;
    size_t m_tokenStart = 0;
    size_t m_tokenEnd = 0;
    uint8_t m_tokenClear = 0; // which clear section a TOKEN_CLEAR opens
    XMLArena* m_arena = nullptr;
    XMLError m_error = XML_ERROR_NONE;
    size_t m_errorPosition = 0;
    bool m_hasPendingEndTag = false;
    bool m_isInDeclarationTag = false; // from a declaration's name to the end of its tag
    size_t m_pendingEndTagStart = 0;
    size_t m_pendingEndTagLength = 0;
    std::vector<std::unique_ptr<Frame>> m_frames;
};
