#include "Core/XMLParser.h"

#include "Core/XMLNodeData.h"

#include <string_view>
#include <strings.h>

// Delimiters of the sections kept raw. Nodes point at these texts, so they live as long as the program.
struct XMLClearTags
{
    const char* open;
    const char* close;
};

namespace {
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

const XMLClearTags* FindClearTags(std::string_view rest)
{
    for (const XMLClearTags& tags : CLEAR_TAGS) {
        if (rest.starts_with(tags.open)) {
            return &tags;
        }
    }
    return nullptr;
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

// Decodes text into out (at least text.size() bytes; decoding only shrinks) and returns the decoded
// length.
size_t DecodeEntities(std::string_view text, char* out, XMLError* error)
{
    size_t written = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t ampersand = text.find('&', i);
        size_t plainEnd = ampersand == std::string_view::npos ? text.size() : ampersand;
        std::memcpy(out + written, text.data() + i, plainEnd - i);
        written += plainEnd - i;
        if (plainEnd == text.size()) {
            break;
        }
        size_t used = DecodeReference(text.substr(ampersand), out + written, error);
        if (used == 0) {
            return written;
        }
        ++written;
        i = ampersand + used;
    }
    return written;
}
} // namespace

XMLParser::XMLParser(const char* text, size_t length) : m_text(text), m_length(length) {}

XMLParser::~XMLParser() = default;

// --- Document

XMLNode XMLParser::ParseDocument(XMLResults& results)
{
    SkipByteOrderMark();
    if (!CheckZeroBytes()) {
        FillResults(results);
        return XMLNode();
    }
    m_arena = XMLArena::Create(m_length + m_length / 2);
    XMLNodeData* top = XMLNodeData::Create(*m_arena, nullptr, 0, false);
    XMLNode topHandle(top);
    m_arena->Release(); // the records hold it from here on

    ParseNode(top, 0, false);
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

// Files start with a byte-order mark when our writer made them: it names the encoding and is no
// character data. Positions are counted after it, as text editors show them.
void XMLParser::SkipByteOrderMark()
{
    if (std::string_view(m_text, m_length).starts_with(XML_UTF8_BYTE_ORDER_MARK)) {
        m_text += XML_UTF8_BYTE_ORDER_MARK.size();
        m_length -= XML_UTF8_BYTE_ORDER_MARK.size();
    }
}

// The zero byte ends a text. Zero bytes that only pad the buffer are harmless, but one with more text
// after it would silently drop that text.
bool XMLParser::CheckZeroBytes()
{
    const void* zero = std::memchr(m_text, 0, m_length);
    if (!zero) {
        return true;
    }
    size_t zeroAt = static_cast<size_t>(static_cast<const char*>(zero) - m_text);
    for (size_t i = zeroAt; i < m_length; ++i) {
        if (m_text[i] != '\0') {
            m_error = XML_ERROR_CHAR_CONVERSION_ERROR;
            m_errorPosition = zeroAt;
            return false;
        }
    }
    m_length = zeroAt;
    return true;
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
        if (m_text[i] == '\n') {
            ++results.line;
            results.column = 1;
            ++i;
        } else {
            ++results.column;
            i += GetXMLCharacterLength(m_text[i]);
        }
    }
}

// A document holding one element and nothing else is that element.
XMLNode XMLParser::ChooseResult(XMLNodeData* top) const
{
    bool onlyOneChild =
        top->children.count == 1 && top->texts.count == 0 && top->clears.count == 0 && top->attributes.count == 0;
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

// Parses one element (from just after its name when insideTag), or the top node's content. Returns
// false when parsing stops.
bool XMLParser::ParseNode(XMLNodeData* node, int depth, bool insideTag)
{
    Frame& frame = GetFrame(depth);
    TagEnd tagEnd = insideTag ? ParseAttributes(node, frame) : TAG_OPEN;
    bool goOn = tagEnd == TAG_OPEN ? ParseContent(node, depth, frame) : tagEnd == TAG_CLOSED;
    Commit(node, frame);
    return goOn;
}

XMLParser::TagEnd XMLParser::ParseAttributes(XMLNodeData* node, Frame& frame)
{
    Token name;
    bool haveName = false;
    for (;;) {
        Token token = NextToken();
        if (haveName && token.kind == TOKEN_EQUALS) {
            Token value = NextToken();
            if (value.kind == TOKEN_QUOTED_TEXT) {
                ++value.start;
                --value.end;
            } else if (value.kind != TOKEN_TEXT) {
                Fail(XML_ERROR_UNEXPECTED_TOKEN);
                return TAG_FAILED;
            }
            if (!AddAttribute(frame, name, &value)) {
                return TAG_FAILED;
            }
            haveName = false;
            continue;
        }
        if (token.kind != TOKEN_TEXT && token.kind != TOKEN_CLOSE && token.kind != TOKEN_SHORTHAND_CLOSE) {
            Fail(XML_ERROR_UNEXPECTED_TOKEN);
            return TAG_FAILED;
        }
        // A name followed by anything but "=" is an attribute without a value.
        if (haveName) {
            AddAttribute(frame, name, nullptr);
        }
        if (token.kind == TOKEN_CLOSE) {
            return CloseTag(node, frame);
        }
        if (token.kind == TOKEN_SHORTHAND_CLOSE) {
            return TAG_CLOSED;
        }
        name = token;
        haveName = true;
    }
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
        char* text = last.value ? last.value : last.name;
        size_t length = std::strlen(text);
        if (length > 0 && text[length - 1] == '?') {
            text[length - 1] = '\0';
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
        Token markup = ReadMarkupStart(markupStart);
        if (!AddCharacterData(frame, dataStart, markupStart)) {
            return false;
        }
        if (markup.kind == TOKEN_END_TAG_START) {
            return ParseEndTag(node);
        }
        if (markup.kind == TOKEN_CLEAR) {
            if (!ReadClear(frame, markup)) {
                return false;
            }
        } else {
            ChildOutcome outcome = ParseChildElement(node, depth, frame, markup.kind == TOKEN_DECLARATION_START);
            if (outcome != CHILD_CONTINUE) {
                return outcome == CHILD_NODE_DONE;
            }
        }
        dataStart = m_position;
    }
}

XMLParser::ChildOutcome XMLParser::ParseChildElement(XMLNodeData* node, int depth, Frame& frame, bool declaration)
{
    Token name = NextToken();
    if (name.kind != TOKEN_TEXT) {
        Fail(XML_ERROR_MISSING_TAG_NAME);
        return CHILD_STOP;
    }
    if (depth + 1 > XML_MAX_NESTING_DEPTH) {
        Fail(XML_ERROR_NESTING_TOO_DEEP);
        return CHILD_STOP;
    }
    XMLNodeData* child = XMLNodeData::Create(*m_arena, m_text + name.start, name.end - name.start, declaration);
    child->parent = node;
    child->referenceCount = 1; // the child array's
    frame.order.push_back(MakeXMLOrderEntry(static_cast<int>(frame.children.size()), XML_ORDER_CHILD));
    frame.children.push_back(child);
    if (!ParseNode(child, depth + 1, true)) {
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
    if (NameMatches(node->name, m_pendingEndTagStart, m_pendingEndTagLength)) {
        m_hasPendingEndTag = false;
    }
    return CHILD_NODE_DONE;
}

bool XMLParser::ParseEndTag(XMLNodeData* node)
{
    Token name = NextToken();
    if (name.kind != TOKEN_TEXT || NextToken().kind != TOKEN_CLOSE) {
        Fail(XML_ERROR_MISSING_END_TAG_NAME);
        return false;
    }
    // An end tag outside every element closes nothing.
    if (!node->parent) {
        Fail(XML_ERROR_UNMATCHED_END_TAG);
        return false;
    }
    if (!NameMatches(node->name, name.start, name.end - name.start)) {
        RecordMissingEndTag(m_position);
        m_hasPendingEndTag = true;
        m_pendingEndTagStart = name.start;
        m_pendingEndTagLength = name.end - name.start;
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
bool XMLParser::NameMatches(const char* name, size_t start, size_t length) const
{
    if (!name) {
        return false;
    }
    size_t nameLength = std::strlen(name);
    return nameLength <= length && strncasecmp(name, m_text + start, nameLength) == 0 &&
           start + nameLength < m_length && FollowsName(m_text[start + nameLength]);
}

void XMLParser::Commit(XMLNodeData* node, Frame& frame)
{
    XMLArena& arena = *m_arena;
    node->children.Assign(arena, frame.children.data(), static_cast<int>(frame.children.size()));
    node->texts.Assign(arena, frame.texts.data(), static_cast<int>(frame.texts.size()));
    node->clears.Assign(arena, frame.clears.data(), static_cast<int>(frame.clears.size()));
    node->order.Assign(arena, frame.order.data(), static_cast<int>(frame.order.size()));
    node->attributes.Reserve(arena, static_cast<int>(frame.attributes.size()));
    for (const PendingAttribute& attribute : frame.attributes) {
        node->attributes[node->attributes.count++] = XMLAttribute{attribute.name, attribute.value};
    }
    frame.children.clear();
    frame.texts.clear();
    frame.clears.clear();
    frame.attributes.clear();
    frame.order.clear();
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
    char* text = DecodeText(from, to);
    if (!text) {
        return false;
    }
    if (frame.order.size() >= 2 && GetXMLOrderKind(frame.order.back()) == XML_ORDER_CLEAR &&
        frame.clears.back().openTag == COMMENT_OPEN &&
        GetXMLOrderKind(frame.order[frame.order.size() - 2]) == XML_ORDER_TEXT) {
        MergeWithTextBeforeComment(frame, text);
        return true;
    }
    frame.order.push_back(MakeXMLOrderEntry(static_cast<int>(frame.texts.size()), XML_ORDER_TEXT));
    frame.texts.push_back(text);
    return true;
}

// A comment between two pieces of text goes, and the pieces become one text.
void XMLParser::MergeWithTextBeforeComment(Frame& frame, const char* text)
{
    frame.clears.pop_back();
    frame.order.pop_back();
    const char* previous = frame.texts.back();
    size_t previousLength = std::strlen(previous);
    size_t textLength = std::strlen(text);
    char* joined = static_cast<char*>(m_arena->Allocate(previousLength + textLength + 1, 1));
    std::memcpy(joined, previous, previousLength);
    std::memcpy(joined + previousLength, text, textLength + 1);
    frame.texts.back() = joined;
}

bool XMLParser::AddAttribute(Frame& frame, const Token& name, const Token* value)
{
    char* nameText = m_arena->CopyText(m_text + name.start, name.end - name.start);
    char* valueText = value ? DecodeText(value->start, value->end) : nullptr;
    if (value && !valueText) {
        return false;
    }
    frame.attributes.push_back(PendingAttribute{nameText, valueText});
    return true;
}

// A decoded copy of the text between from and to; null (with the error recorded) when an entity is bad.
char* XMLParser::DecodeText(size_t from, size_t to)
{
    std::string_view source(m_text + from, to - from);
    char* decoded = static_cast<char*>(m_arena->Allocate(source.size() + 1, 1));
    XMLError error = XML_ERROR_NONE;
    size_t length = DecodeEntities(source, decoded, &error);
    if (error != XML_ERROR_NONE) {
        Fail(error);
        return nullptr;
    }
    decoded[length] = '\0';
    return decoded;
}

bool XMLParser::ReadClear(Frame& frame, const Token& token)
{
    const char* closeTag = token.clear->close;
    size_t closeAt = Find(closeTag, m_position);
    if (token.clear->open == DOCTYPE_OPEN) {
        size_t subsetAt = Find("<", m_position);
        if (closeAt == std::string_view::npos && subsetAt == std::string_view::npos) {
            m_position = m_length;
            Fail(XML_ERROR_UNMATCHED_END_CLEAR_TAG);
            return false;
        }
        if (subsetAt < closeAt) {
            closeTag = DOCTYPE_SUBSET_CLOSE;
            closeAt = Find(closeTag, subsetAt);
        }
    }
    if (closeAt == std::string_view::npos) {
        m_position = m_length;
        Fail(XML_ERROR_UNMATCHED_END_CLEAR_TAG);
        return false;
    }
    const char* value = closeAt > m_position ? m_arena->CopyText(m_text + m_position, closeAt - m_position) : nullptr;
    frame.order.push_back(MakeXMLOrderEntry(static_cast<int>(frame.clears.size()), XML_ORDER_CLEAR));
    frame.clears.push_back(XMLClear{value, token.clear->open, closeTag});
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
    size_t position = m_position;
    while (position < m_length && m_text[position] != '<') {
        position += GetXMLCharacterLength(m_text[position]);
    }
    m_position = position < m_length ? position : m_length;
}

size_t XMLParser::Find(const char* what, size_t from) const
{
    return std::string_view(m_text, m_length).find(what, from);
}

XMLParser::Token XMLParser::NextToken()
{
    SkipWhitespace();
    size_t start = m_position;
    if (start >= m_length) {
        return Token{TOKEN_END, m_length, m_length};
    }
    switch (m_text[start]) {
    case '"':
    case '\'':
        return ReadQuotedText(start);
    case '<':
        return ReadMarkupStart(start);
    case '=':
        m_position = start + 1;
        return Token{TOKEN_EQUALS, start, start + 1};
    case '>':
        m_position = start + 1;
        return Token{TOKEN_CLOSE, start, start + 1};
    case '/':
        if (start + 1 < m_length && m_text[start + 1] == '>') {
            m_position = start + 2;
            return Token{TOKEN_SHORTHAND_CLOSE, start, start + 2};
        }
        break;
    default:
        break;
    }
    return ReadText(start, start);
}

XMLParser::Token XMLParser::ReadMarkupStart(size_t start)
{
    std::string_view rest(m_text + start, m_length - start);
    if (const XMLClearTags* clear = FindClearTags(rest)) {
        m_position = start + std::strlen(clear->open);
        return Token{TOKEN_CLEAR, start, m_position, clear};
    }
    TokenKind kind = rest.starts_with("</")   ? TOKEN_END_TAG_START
                     : rest.starts_with("<?") ? TOKEN_DECLARATION_START
                                              : TOKEN_TAG_START;
    m_position = start + (kind == TOKEN_TAG_START ? 1 : 2);
    return Token{kind, start, m_position};
}

// A quote that is not closed before the next "<" is an ordinary character beginning a text.
XMLParser::Token XMLParser::ReadQuotedText(size_t start)
{
    char quote = m_text[start];
    size_t position = start + 1;
    while (position < m_length && m_text[position] != quote && m_text[position] != '<') {
        position += GetXMLCharacterLength(m_text[position]);
    }
    if (position < m_length && m_text[position] == quote) {
        m_position = position + 1;
        return Token{TOKEN_QUOTED_TEXT, start, m_position};
    }
    return ReadText(start, start + 1);
}

XMLParser::Token XMLParser::ReadText(size_t start, size_t scanFrom)
{
    size_t position = scanFrom;
    while (position < m_length) {
        char c = m_text[position];
        if (EndsText(c) || (c == '/' && position + 1 < m_length && m_text[position + 1] == '>')) {
            break;
        }
        position += GetXMLCharacterLength(c);
    }
    m_position = position < m_length ? position : m_length;
    return Token{TOKEN_TEXT, start, m_position};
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
