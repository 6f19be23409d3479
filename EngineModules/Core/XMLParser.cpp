#include "Core/XMLParser.h"

#include "Core/XMLNodeData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <strings.h>

namespace {
// Delimiters of the sections kept raw. Nodes point at these texts, so they live as long as the program.
struct XMLClearTags
{
    const char* open;
    const char* close;
};

constexpr const char* COMMENT_OPEN = "<!--";
constexpr const char* DOCTYPE_OPEN = "<!DOCTYPE";
// A DOCTYPE with an internal subset (a "<" before its first ">") ends at "]>".
constexpr const char* DOCTYPE_SUBSET_CLOSE = "]>";

struct NamedEntity
{
    const char* name; // between "&" and ";"
    char character;
};
constexpr NamedEntity NAMED_ENTITIES[] = {
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''},
};

bool IsWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

constexpr XMLClearTags CLEAR_TAGS[] = {
    {"<![CDATA[", "]]>"},
    {DOCTYPE_OPEN, ">"},
    {COMMENT_OPEN, "-->"},
    {"<PRE>", "</PRE>"},
};

constexpr uint8_t DOCTYPE_TAGS = 1;
constexpr uint8_t COMMENT_TAGS = 2;
constexpr uint8_t NO_CLEAR_TAGS = 0xFF;

uint8_t FindClearTags(std::string_view rest)
{
    for (uint8_t i = 0; i < std::size(CLEAR_TAGS); ++i) {
        if (rest.starts_with(CLEAR_TAGS[i].open)) {
            return i;
        }
    }
    return NO_CLEAR_TAGS;
}

// Classes of the bytes the scanners stop at.
enum CharacterClass : unsigned char
{
    CHAR_WHITESPACE = 1,
    CHAR_OPEN_ANGLE = 2,
    CHAR_ENDS_TEXT = 4, // ">" and "="
    CHAR_SLASH = 8,
    CHAR_QUOTE = 16,
    CHAR_MULTI_BYTE_LEAD = 32,
    CHAR_AMPERSAND = 64,
};
constexpr std::array<unsigned char, 256> CHARACTER_CLASSES = [] {
    std::array<unsigned char, 256> classes{};
    for (char c : {' ', '\t', '\n', '\r'}) {
        classes[static_cast<unsigned char>(c)] = CHAR_WHITESPACE;
    }
    classes['<'] = CHAR_OPEN_ANGLE;
    classes['>'] = classes['='] = CHAR_ENDS_TEXT;
    classes['/'] = CHAR_SLASH;
    classes['"'] = classes['\''] = CHAR_QUOTE;
    classes['&'] = CHAR_AMPERSAND;
    for (int lead = 0; lead < 256; ++lead) {
        if (XML_CHARACTER_LENGTH[lead] > 1) {
            classes[lead] = CHAR_MULTI_BYTE_LEAD;
        }
    }
    return classes;
}();

// Where the scans of a text token and of a quoted text stop to look closer.
constexpr unsigned TEXT_STOPS = CHAR_WHITESPACE | CHAR_OPEN_ANGLE | CHAR_ENDS_TEXT | CHAR_SLASH | CHAR_MULTI_BYTE_LEAD;
constexpr unsigned QUOTED_TEXT_STOPS = CHAR_QUOTE | CHAR_OPEN_ANGLE | CHAR_MULTI_BYTE_LEAD;

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

// Characters that end a text token (besides "/>").
bool EndsText(char c)
{
    return IsWhitespace(c) || c == '<' || c == '>' || c == '=';
}

// What may follow a name in the document for an end tag's name to match it.
bool FollowsName(char c)
{
    return IsWhitespace(c) || c == '/' || c == '<' || c == '=' || c == '>';
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The value of "#65" or "#x41" (the text between "&" and ";"). Values of 256 and more all give 256, so
// long digit strings cannot overflow. -1 for a malformed reference.
int ParseCharacterReference(std::string_view reference)
{
    bool hex = reference.size() > 1 && (reference[1] == 'x' || reference[1] == 'X');
    std::string_view digits = reference.substr(hex ? 2 : 1);
    if (digits.empty()) {
        return -1;
    }
    int value = 0;
    for (char c : digits) {
        int digit = hex ? HexDigitValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (digit < 0) {
            return -1;
        }
        value = value * (hex ? 16 : 10) + digit;
        if (value > 256) {
            value = 256;
        }
    }
    return value;
}

// Decodes one "&...;" reference at the start of text into *out. Returns the bytes it spans, or 0 with
// *error set.
size_t DecodeReference(std::string_view text, char* out, XMLError* error)
{
    size_t semicolon = text.find(';');
    if (semicolon == std::string_view::npos) {
        *error = XML_ERROR_UNKNOWN_CHARACTER_ENTITY;
        return 0;
    }
    std::string_view body = text.substr(1, semicolon - 1);
    if (!body.empty() && body[0] == '#') {
        int value = ParseCharacterReference(body);
        // A zero byte would silently cut the text short.
        *error = value < 0     ? XML_ERROR_UNKNOWN_CHARACTER_ENTITY
                 : value > 255 ? XML_ERROR_CHARACTER_CODE_ABOVE_255
                 : value == 0  ? XML_ERROR_CHAR_CONVERSION_ERROR
                               : XML_ERROR_NONE;
        *out = static_cast<char>(value);
        return *error == XML_ERROR_NONE ? semicolon + 1 : 0;
    }
    for (const NamedEntity& entity : NAMED_ENTITIES) {
        if (body.size() == std::strlen(entity.name) && strncasecmp(body.data(), entity.name, body.size()) == 0) {
            *out = entity.character;
            return semicolon + 1;
        }
    }
    *error = XML_ERROR_UNKNOWN_CHARACTER_ENTITY;
    return 0;
}

// Decodes text into out and returns the decoded length. Decoding only shrinks, so out may be text itself.
size_t DecodeEntities(std::string_view text, char* out, XMLError* error)
{
    size_t written = 0;
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '&') {
            out[written++] = text[i++];
            continue;
        }
        size_t used = DecodeReference(text.substr(i), out + written, error);
        if (used == 0) {
            return written;
        }
        ++written;
        i += used;
    }
    return written;
}
} // namespace

XMLParser::XMLParser(const char* text, size_t length) : m_source(text), m_length(length) {}

XMLParser::~XMLParser()
{
    if (m_arena) {
        m_arena->Release();
    }
}

// The first position from position on whose byte is of one of the classes, or the end. Plain bytes are the
// bulk of every document, so they are skipped four at a time.
template <unsigned CLASSES> size_t XMLParser::FindCharacterOfClass(size_t position) const
{
    auto isOfClass = [this](size_t at) {
        return (CHARACTER_CLASSES[static_cast<unsigned char>(m_text[at])] & CLASSES) != 0;
    };
    for (; position + 4 <= m_length; position += 4) {
        if (isOfClass(position)) {
            return position;
        }
        if (isOfClass(position + 1)) {
            return position + 1;
        }
        if (isOfClass(position + 2)) {
            return position + 2;
        }
        if (isOfClass(position + 3)) {
            return position + 3;
        }
    }
    while (position < m_length && !isOfClass(position)) {
        ++position;
    }
    return position;
}

// --- Document

XMLNode XMLParser::ParseDocument(XMLResults& results)
{
    if (!CheckLength()) {
        FillResults(results);
        return XMLNode();
    }
    SkipByteOrderMark();
    if (!CheckZeroBytes()) {
        FillResults(results);
        return XMLNode();
    }
    // The copy, records and arrays of a typical data file fit in three times its size: one block, which
    // the C library hands back for the next file instead of returning it to the system in pieces.
    m_arena = XMLArena::Create(3 * m_length + 4096);
    CopyText();
    XMLNodeData* top = XMLNodeData::Create(*m_arena, nullptr, 0, false);
    XMLNode topHandle(top);

    ParseNode(top, 0, 0);
    if (m_error != XML_ERROR_NONE && m_error != XML_ERROR_MISSING_END_TAG) {
        FillResults(results);
        return XMLNode();
    }
    if (top->children.count == 0) {
        m_error = XML_ERROR_NO_XML_TAG_FOUND;
        m_errorPosition = m_position;
    }
    FillResults(results);
    return ChooseResult(top);
}

bool XMLParser::CheckLength()
{
    if (m_length < XML_MAX_DOCUMENT_SIZE) {
        return true;
    }
    m_error = XML_ERROR_DOCUMENT_TOO_LARGE;
    m_errorPosition = 0;
    return false;
}

// Files start with a byte-order mark when our writer made them: it names the encoding and is no
// character data. Positions are counted after it, as text editors show them.
void XMLParser::SkipByteOrderMark()
{
    if (std::string_view(m_source, m_length).starts_with(XML_UTF8_BYTE_ORDER_MARK)) {
        m_source += XML_UTF8_BYTE_ORDER_MARK.size();
        m_length -= XML_UTF8_BYTE_ORDER_MARK.size();
    }
}

// The zero byte ends a text. Zero bytes that only pad the buffer are harmless, but one with more text
// after it would silently drop that text.
bool XMLParser::CheckZeroBytes()
{
    const void* zero = std::memchr(m_source, 0, m_length);
    if (!zero) {
        return true;
    }
    size_t zeroAt = static_cast<size_t>(static_cast<const char*>(zero) - m_source);
    for (size_t i = zeroAt; i < m_length; ++i) {
        if (m_source[i] != '\0') {
            m_error = XML_ERROR_CHAR_CONVERSION_ERROR;
            m_errorPosition = zeroAt;
            return false;
        }
    }
    m_length = zeroAt;
    return true;
}

// One byte more than the text, for the terminator of a text that runs to the end.
void XMLParser::CopyText()
{
    m_text = static_cast<char*>(m_arena->Allocate(m_length + 1, 1));
    if (m_length > 0) {
        std::memcpy(m_text, m_source, m_length);
    }
    m_text[m_length] = '\0';
}

void XMLParser::FillResults(XMLResults& results) const
{
    results = XMLResults();
    results.error = m_error;
    if (m_error == XML_ERROR_NONE) {
        return;
    }
    results.line = 1;
    results.column = 1;
    for (size_t i = 0; i < m_errorPosition;) {
        if (m_source[i] == '\n') {
            ++results.line;
            results.column = 1;
            ++i;
        } else {
            ++results.column;
            i += GetXMLCharacterLength(m_source[i]);
        }
    }
}

// A document holding one element and nothing else is that element.
XMLNode XMLParser::ChooseResult(XMLNodeData* top) const
{
    bool onlyOneChild =
        top->children.count == 1 && top->GetTextCount() == 0 && top->GetClearCount() == 0 && top->attributes.count == 0;
    return XMLNode(onlyOneChild ? top->children[0] : top);
}

// --- Elements

XMLParser::Frame& XMLParser::GetFrame(int depth)
{
    while (static_cast<int>(m_frames.size()) <= depth) {
        m_frames.push_back(std::make_unique<Frame>());
    }
    return *m_frames[static_cast<size_t>(depth)];
}

// Parses one element, from just after its name, or the top node's content. Returns false when parsing
// stops.
bool XMLParser::ParseNode(XMLNodeData* node, int depth, uint32_t nameLength)
{
    Frame& frame = GetFrame(depth);
    frame.nameLength = nameLength;
    TagEnd tagEnd = node->name ? ParseAttributes(node, frame) : TAG_OPEN;
    bool goOn = tagEnd == TAG_OPEN ? ParseContent(node, depth, frame) : tagEnd == TAG_CLOSED;
    Commit(node, frame);
    return goOn;
}

XMLParser::TagEnd XMLParser::ParseAttributes(const XMLNodeData* node, Frame& frame)
{
    size_t nameStart = 0;
    size_t nameEnd = 0;
    bool haveName = false;
    for (;;) {
        if (!haveName && ReadPlainAttribute(frame)) {
            continue;
        }
        TokenKind kind = NextToken();
        if (haveName && kind == TOKEN_EQUALS) {
            if (!ReadAttributeValue(frame, nameStart, nameEnd)) {
                return TAG_FAILED;
            }
            haveName = false;
            continue;
        }
        if (kind != TOKEN_TEXT && kind != TOKEN_CLOSE && kind != TOKEN_SHORTHAND_CLOSE) {
            Fail(XML_ERROR_UNEXPECTED_TOKEN);
            return TAG_FAILED;
        }
        // A name followed by anything but "=" is an attribute without a value.
        if (haveName) {
            AddAttribute(frame, nameStart, nameEnd, nullptr);
        }
        if (kind == TOKEN_CLOSE) {
            return CloseTag(node, frame);
        }
        if (kind == TOKEN_SHORTHAND_CLOSE) {
            return TAG_CLOSED;
        }
        nameStart = m_tokenStart;
        nameEnd = m_tokenEnd;
        haveName = true;
    }
}

// The value after "=": a quoted text without its quotes, or a text.
bool XMLParser::ReadAttributeValue(Frame& frame, size_t nameStart, size_t nameEnd)
{
    TokenKind kind = NextToken();
    bool quoted = kind == TOKEN_QUOTED_TEXT;
    if (!quoted && kind != TOKEN_TEXT) {
        Fail(XML_ERROR_UNEXPECTED_TOKEN);
        return false;
    }
    size_t value[2] = {m_tokenStart + (quoted ? 1 : 0), m_tokenEnd - (quoted ? 1 : 0)};
    return AddAttribute(frame, nameStart, nameEnd, value);
}

// Reads an attribute written the usual way, name="value" with nothing unusual in either, in one sweep.
// Whatever else the tag holds is left to the tokens; what this accepts reads the same either way.
bool XMLParser::ReadPlainAttribute(Frame& frame)
{
    SkipWhitespace();
    size_t nameStart = m_position;
    if (nameStart >= m_length || CHARACTER_CLASSES[static_cast<unsigned char>(m_text[nameStart])] != 0) {
        return false;
    }
    size_t nameEnd = FindCharacterOfClass<TEXT_STOPS>(nameStart);
    if (nameEnd + 1 >= m_length || m_text[nameEnd] != '=' || !IsQuote(m_text[nameEnd + 1])) {
        return false;
    }
    constexpr unsigned valueStops = QUOTED_TEXT_STOPS | CHAR_AMPERSAND;
    size_t value[2] = {nameEnd + 2, FindCharacterOfClass<valueStops>(nameEnd + 2)};
    bool hasReferences = false;
    while (value[1] < m_length && m_text[value[1]] == '&') {
        hasReferences = true;
        value[1] = FindCharacterOfClass<valueStops>(value[1] + 1);
    }
    if (value[1] >= m_length || m_text[value[1]] != m_text[nameEnd + 1]) {
        return false;
    }
    m_position = value[1] + 1;
    if (!AddAttribute(frame, nameStart, nameEnd, value, hasReferences)) {
        m_position = nameStart; // the tokens meet the same bad entity and report it
        return false;
    }
    return true;
}

// A declaration's tag ends in "?>": the "?" sticks to the last attribute. A declaration directly in the
// top node stays open so that the document's elements become its children.
XMLParser::TagEnd XMLParser::CloseTag(const XMLNodeData* node, Frame& frame)
{
    if (!node->declaration) {
        return TAG_OPEN;
    }
    if (!frame.attributes.empty()) {
        PendingAttribute& last = frame.attributes.back();
        Slice& text = last.value.text ? last.value : last.name;
        if (text.length > 0 && text.text[text.length - 1] == '?') {
            --text.length;
        }
    }
    return node->parent && node->parent->parent ? TAG_CLOSED : TAG_OPEN;
}

bool XMLParser::ParseContent(XMLNodeData* node, int depth, Frame& frame)
{
    size_t dataStart = m_position;
    for (;;) {
        SkipCharacterData();
        if (m_position >= m_length) {
            return FinishAtEnd(node, frame, dataStart);
        }
        size_t markupStart = m_position;
        TokenKind markup = ReadMarkupStart(markupStart);
        if (!AddCharacterData(frame, dataStart, markupStart)) {
            return false;
        }
        if (markup == TOKEN_END_TAG_START) {
            return ParseEndTag(node, frame);
        }
        if (markup == TOKEN_CLEAR) {
            if (!ReadClear(frame, m_tokenClear)) {
                return false;
            }
        } else {
            ChildOutcome outcome = ParseChildElement(node, depth, frame, markup == TOKEN_DECLARATION_START);
            if (outcome != CHILD_CONTINUE) {
                return outcome == CHILD_NODE_DONE;
            }
        }
        dataStart = m_position;
    }
}

XMLParser::ChildOutcome XMLParser::ParseChildElement(XMLNodeData* node, int depth, Frame& frame, bool declaration)
{
    if (NextToken() != TOKEN_TEXT) {
        Fail(XML_ERROR_MISSING_TAG_NAME);
        return CHILD_STOP;
    }
    size_t nameStart = m_tokenStart;
    auto nameLength = static_cast<uint32_t>(m_tokenEnd - m_tokenStart);
    if (depth + 1 > XML_MAX_NESTING_DEPTH) {
        Fail(XML_ERROR_NESTING_TOO_DEEP);
        return CHILD_STOP;
    }
    XMLNodeData* child = XMLNodeData::Create(*m_arena, nullptr, 0, declaration);
    child->name = m_text + nameStart; // terminated when the child is committed
    child->parent = node;
    child->referenceCount = 1; // the child array's
    frame.order.push_back(MakeXMLOrderEntry(static_cast<int>(frame.children.size()), XML_ORDER_CHILD));
    frame.children.push_back(child);
    if (!ParseNode(child, depth + 1, nameLength)) {
        return CHILD_STOP;
    }
    if (!m_hasPendingEndTag) {
        return CHILD_CONTINUE;
    }
    // An end tag that closed none of the elements below: it may close this one, and ends it either way.
    if (!node->parent) {
        Fail(XML_ERROR_UNMATCHED_END_TAG);
        return CHILD_STOP;
    }
    if (NameMatches(node->name, frame.nameLength, m_pendingEndTagStart, m_pendingEndTagLength)) {
        m_hasPendingEndTag = false;
    }
    return CHILD_NODE_DONE;
}

bool XMLParser::ParseEndTag(const XMLNodeData* node, const Frame& frame)
{
    if (NextToken() != TOKEN_TEXT) {
        Fail(XML_ERROR_MISSING_END_TAG_NAME);
        return false;
    }
    size_t nameStart = m_tokenStart;
    size_t nameLength = m_tokenEnd - m_tokenStart;
    if (NextToken() != TOKEN_CLOSE) {
        Fail(XML_ERROR_MISSING_END_TAG_NAME);
        return false;
    }
    // An end tag outside every element closes nothing.
    if (!node->parent) {
        Fail(XML_ERROR_UNMATCHED_END_TAG);
        return false;
    }
    if (!NameMatches(node->name, frame.nameLength, nameStart, nameLength)) {
        RecordMissingEndTag(m_position);
        m_hasPendingEndTag = true;
        m_pendingEndTagStart = nameStart;
        m_pendingEndTagLength = nameLength;
    }
    return true;
}

bool XMLParser::FinishAtEnd(const XMLNodeData* node, Frame& frame, size_t dataStart)
{
    if (!node->declaration && node->parent) {
        RecordMissingEndTag(m_length);
    }
    return AddCharacterData(frame, dataStart, m_length);
}

// An end tag's name matches when it begins with the element's name (without regard to case) and the
// document goes on after that with a character that cannot belong to a name.
bool XMLParser::NameMatches(const char* name, uint32_t nameLength, size_t start, size_t length) const
{
    return name && nameLength <= length && strncasecmp(name, m_text + start, nameLength) == 0 &&
           start + nameLength < m_length && FollowsName(m_text[start + nameLength]);
}

// Terminates every piece the element collected and stores its arrays at their exact sizes.
void XMLParser::Commit(XMLNodeData* node, Frame& frame)
{
    XMLArena& arena = *m_arena;
    if (node->name) {
        m_text[node->name - m_text + frame.nameLength] = '\0';
    }
    node->attributes.Reserve(arena, static_cast<int>(frame.attributes.size()));
    for (const PendingAttribute& attribute : frame.attributes) {
        attribute.name.text[attribute.name.length] = '\0';
        if (attribute.value.text) {
            attribute.value.text[attribute.value.length] = '\0';
        }
        node->attributes.items[node->attributes.count++] = XMLAttribute{attribute.name.text, attribute.value.text};
    }
    node->children.Assign(arena, frame.children.data(), static_cast<int>(frame.children.size()));
    // Without texts and clears the order is the children's own.
    if (!frame.texts.empty() || !frame.clears.empty()) {
        CommitMixedContent(*(node->mixed = XMLMixedContent::Create(arena)), frame);
    }
    frame.children.clear();
    frame.texts.clear();
    frame.clears.clear();
    frame.attributes.clear();
    frame.order.clear();
}

void XMLParser::CommitMixedContent(XMLMixedContent& mixed, const Frame& frame)
{
    XMLArena& arena = *m_arena;
    mixed.texts.Reserve(arena, static_cast<int>(frame.texts.size()));
    for (const Slice& text : frame.texts) {
        text.text[text.length] = '\0';
        mixed.texts.items[mixed.texts.count++] = text.text;
    }
    mixed.clears.Reserve(arena, static_cast<int>(frame.clears.size()));
    for (const PendingClear& clear : frame.clears) {
        if (clear.value.text) {
            clear.value.text[clear.value.length] = '\0';
        }
        const char* closeTag = clear.subsetClose ? DOCTYPE_SUBSET_CLOSE : CLEAR_TAGS[clear.tags].close;
        mixed.clears.items[mixed.clears.count++] = XMLClear{clear.value.text, CLEAR_TAGS[clear.tags].open, closeTag};
    }
    mixed.order.Assign(arena, frame.order.data(), static_cast<int>(frame.order.size()));
}

// --- Texts, attributes and clears

bool XMLParser::AddCharacterData(Frame& frame, size_t from, size_t to)
{
    while (from < to && IsWhitespace(m_text[from])) {
        ++from;
    }
    while (to > from && IsWhitespace(m_text[to - 1])) {
        --to;
    }
    if (from == to) {
        return true;
    }
    Slice text;
    if (!Decode(from, to, text)) {
        return false;
    }
    if (frame.order.size() >= 2 && GetXMLOrderKind(frame.order.back()) == XML_ORDER_CLEAR &&
        frame.clears.back().tags == COMMENT_TAGS &&
        GetXMLOrderKind(frame.order[frame.order.size() - 2]) == XML_ORDER_TEXT) {
        MergeWithTextBeforeComment(frame, text);
        return true;
    }
    frame.order.push_back(MakeXMLOrderEntry(static_cast<int>(frame.texts.size()), XML_ORDER_TEXT));
    frame.texts.push_back(text);
    return true;
}

// A comment between two pieces of text goes, and the pieces become one text.
void XMLParser::MergeWithTextBeforeComment(Frame& frame, Slice text)
{
    frame.clears.pop_back();
    frame.order.pop_back();
    Slice& previous = frame.texts.back();
    Slice joined{static_cast<char*>(m_arena->Allocate(previous.length + text.length + 1, 1)),
                 previous.length + text.length};
    std::memcpy(joined.text, previous.text, previous.length);
    std::memcpy(joined.text + previous.length, text.text, text.length);
    previous = joined;
}

// value is the first and last position of the value, or null for an attribute without one.
bool XMLParser::AddAttribute(Frame& frame, size_t nameStart, size_t nameEnd, const size_t* value,
                             bool mayHaveReferences)
{
    PendingAttribute& attribute = frame.attributes.emplace_back();
    attribute.name.text = m_text + nameStart;
    attribute.name.length = static_cast<uint32_t>(nameEnd - nameStart);
    if (value && !Decode(value[0], value[1], attribute.value, mayHaveReferences)) {
        frame.attributes.pop_back();
        return false;
    }
    return true;
}

// Decodes the piece between from and to in place. False (with the error recorded) when an entity is bad.
bool XMLParser::Decode(size_t from, size_t to, Slice& decoded, bool mayHaveReferences)
{
    std::string_view source(m_text + from, to - from);
    decoded.text = m_text + from;
    if (!mayHaveReferences || std::none_of(source.begin(), source.end(), [](char c) { return c == '&'; })) {
        decoded.length = static_cast<uint32_t>(source.size());
        return true;
    }
    XMLError error = XML_ERROR_NONE;
    decoded.length = static_cast<uint32_t>(DecodeEntities(source, decoded.text, &error));
    if (error != XML_ERROR_NONE) {
        Fail(error);
        return false;
    }
    return true;
}

bool XMLParser::ReadClear(Frame& frame, uint8_t tags)
{
    const char* closeTag = CLEAR_TAGS[tags].close;
    size_t closeAt = Find(closeTag, m_position);
    bool subsetClose = false;
    if (tags == DOCTYPE_TAGS) {
        size_t subsetAt = Find("<", m_position);
        if (closeAt == std::string_view::npos && subsetAt == std::string_view::npos) {
            m_position = m_length;
            Fail(XML_ERROR_UNMATCHED_END_CLEAR_TAG);
            return false;
        }
        if (subsetAt < closeAt) {
            subsetClose = true;
            closeTag = DOCTYPE_SUBSET_CLOSE;
            closeAt = Find(closeTag, subsetAt);
        }
    }
    if (closeAt == std::string_view::npos) {
        m_position = m_length;
        Fail(XML_ERROR_UNMATCHED_END_CLEAR_TAG);
        return false;
    }
    Slice value;
    if (closeAt > m_position) {
        value = Slice{m_text + m_position, static_cast<uint32_t>(closeAt - m_position)};
    }
    frame.order.push_back(MakeXMLOrderEntry(static_cast<int>(frame.clears.size()), XML_ORDER_CLEAR));
    frame.clears.push_back(PendingClear{value, tags, subsetClose});
    m_position = closeAt + std::strlen(closeTag);
    return true;
}

// --- Tokens

void XMLParser::SkipWhitespace()
{
    while (m_position < m_length && IsWhitespace(m_text[m_position])) {
        ++m_position;
    }
}

// Outside tags every token up to the next markup is character data, so reading them one by one comes to
// stepping character by character to the next "<".
void XMLParser::SkipCharacterData()
{
    constexpr unsigned stops = CHAR_OPEN_ANGLE | CHAR_MULTI_BYTE_LEAD;
    size_t position = FindCharacterOfClass<stops>(m_position);
    while (position < m_length && m_text[position] != '<') {
        position = FindCharacterOfClass<stops>(position + GetXMLCharacterLength(m_text[position]));
    }
    m_position = position < m_length ? position : m_length;
}

size_t XMLParser::Find(const char* what, size_t from) const
{
    return std::string_view(m_text, m_length).find(what, from);
}

XMLParser::TokenKind XMLParser::SetToken(TokenKind kind, size_t start, size_t end)
{
    m_tokenStart = start;
    m_tokenEnd = m_position = end;
    return kind;
}

XMLParser::TokenKind XMLParser::NextToken()
{
    SkipWhitespace();
    size_t start = m_position;
    if (start >= m_length) {
        return SetToken(TOKEN_END, m_length, m_length);
    }
    switch (m_text[start]) {
    case '"':
    case '\'':
        return ReadQuotedText(start);
    case '<':
        return ReadMarkupStart(start);
    case '=':
        return SetToken(TOKEN_EQUALS, start, start + 1);
    case '>':
        return SetToken(TOKEN_CLOSE, start, start + 1);
    case '/':
        if (start + 1 < m_length && m_text[start + 1] == '>') {
            return SetToken(TOKEN_SHORTHAND_CLOSE, start, start + 2);
        }
        break;
    default:
        break;
    }
    return ReadText(start, start);
}

XMLParser::TokenKind XMLParser::ReadMarkupStart(size_t start)
{
    std::string_view rest(m_text + start, m_length - start);
    uint8_t clear = rest.size() > 1 && (rest[1] == '!' || rest[1] == 'P') ? FindClearTags(rest) : NO_CLEAR_TAGS;
    if (clear != NO_CLEAR_TAGS) {
        m_tokenClear = clear;
        return SetToken(TOKEN_CLEAR, start, start + std::strlen(CLEAR_TAGS[clear].open));
    }
    TokenKind kind = rest.starts_with("</")   ? TOKEN_END_TAG_START
                     : rest.starts_with("<?") ? TOKEN_DECLARATION_START
                                              : TOKEN_TAG_START;
    return SetToken(kind, start, start + (kind == TOKEN_TAG_START ? 1 : 2));
}

// A quote that is not closed before the next "<" is an ordinary character beginning a text.
XMLParser::TokenKind XMLParser::ReadQuotedText(size_t start)
{
    char quote = m_text[start];
    size_t position = FindCharacterOfClass<QUOTED_TEXT_STOPS>(start + 1);
    while (position < m_length && m_text[position] != quote && m_text[position] != '<') {
        position = FindCharacterOfClass<QUOTED_TEXT_STOPS>(position + GetXMLCharacterLength(m_text[position]));
    }
    if (position < m_length && m_text[position] == quote) {
        return SetToken(TOKEN_QUOTED_TEXT, start, position + 1);
    }
    return ReadText(start, start + 1);
}

XMLParser::TokenKind XMLParser::ReadText(size_t start, size_t scanFrom)
{
    size_t position = FindCharacterOfClass<TEXT_STOPS>(scanFrom);
    while (position < m_length) {
        char c = m_text[position];
        bool endsText = EndsText(c) || (c == '/' && position + 1 < m_length && m_text[position + 1] == '>');
        if (endsText) {
            break;
        }
        position = FindCharacterOfClass<TEXT_STOPS>(position + GetXMLCharacterLength(c));
    }
    return SetToken(TOKEN_TEXT, start, position < m_length ? position : m_length);
}

void XMLParser::RecordMissingEndTag(size_t position)
{
    m_error = XML_ERROR_MISSING_END_TAG;
    m_errorPosition = position;
}

void XMLParser::Fail(XMLError error)
{
    m_error = error;
    m_errorPosition = m_position;
}
