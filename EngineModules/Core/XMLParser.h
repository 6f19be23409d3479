#pragma once
// The single-pass parser behind XMLNode::ParseString. It reads a text of known length as a stream of
// tokens, never beyond its end, and builds the tree in one arena. It is tolerant where data files are
// sloppy (stray text, attributes without values, a missing end tag) and stops at the first real error
// with its code and position; it never throws.
#include "Core/XMLNode.h"

#include <cstddef>
#include <memory>
#include <vector>

class XMLArena;
struct XMLNodeData;
struct XMLClearTags;

class XMLParser
{
public:
    XMLParser(const char* text, size_t length);
    ~XMLParser();
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    XMLNode ParseDocument(XMLResults& results);

private:
    enum TokenKind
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
        TOKEN_TEXT
    };
    struct Token
    {
        TokenKind kind = TOKEN_END;
        size_t start = 0;
        size_t end = 0;
        const XMLClearTags* clear = nullptr;
    };
    // Attribute texts stay writable until the element is committed: a declaration drops a trailing "?".
    struct PendingAttribute
    {
        char* name;
        char* value;
    };
    // What an element collects while it is parsed; copied into the arena at its exact size when the
    // element ends. One per nesting level, reused by siblings.
    struct Frame
    {
        std::vector<XMLNodeData*> children;
        std::vector<const char*> texts;
        std::vector<XMLClear> clears;
        std::vector<PendingAttribute> attributes;
        std::vector<int> order;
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

    void SkipByteOrderMark();
    bool CheckZeroBytes();
    void FillResults(XMLResults& results) const;
    XMLNode ChooseResult(XMLNodeData* top) const;

    bool ParseNode(XMLNodeData* node, int depth, bool insideTag);
    TagEnd ParseAttributes(XMLNodeData* node, Frame& frame);
    TagEnd CloseTag(const XMLNodeData* node, Frame& frame);
    bool ParseContent(XMLNodeData* node, int depth, Frame& frame);
    ChildOutcome ParseChildElement(XMLNodeData* node, int depth, Frame& frame, bool declaration);
    bool ParseEndTag(XMLNodeData* node);
    bool FinishAtEnd(const XMLNodeData* node, Frame& frame, size_t dataStart);
    bool ReadClear(Frame& frame, const Token& token);
    bool AddCharacterData(Frame& frame, size_t from, size_t to);
    void MergeWithTextBeforeComment(Frame& frame, const char* text);
    bool AddAttribute(Frame& frame, const Token& name, const Token* value);
    char* DecodeText(size_t from, size_t to);
    bool NameMatches(const char* name, size_t start, size_t length) const;
    void Commit(XMLNodeData* node, Frame& frame);
    Frame& GetFrame(int depth);

    Token NextToken();
    Token ReadMarkupStart(size_t start);
    Token ReadQuotedText(size_t start);
    Token ReadText(size_t start, size_t scanFrom);
    void SkipWhitespace();
    void SkipCharacterData();
    size_t Find(const char* what, size_t from) const;

    // Records a missing end tag; parsing goes on.
    void RecordMissingEndTag(size_t position);
    // Stops parsing with the error at the reading position.
    void Fail(XMLError error);

    const char* m_text;
    size_t m_length;
    size_t m_position = 0;
    XMLArena* m_arena = nullptr;
    XMLError m_error = XML_ERROR_NONE;
    size_t m_errorPosition = 0;
    bool m_hasPendingEndTag = false;
    size_t m_pendingEndTagStart = 0;
    size_t m_pendingEndTagLength = 0;
    std::vector<std::unique_ptr<Frame>> m_frames;
};
