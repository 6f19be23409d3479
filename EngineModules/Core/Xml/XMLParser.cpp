#include "Core/Xml/XMLParser.h"

#include "Core/Xml/XMLCharacters.h"
#include "Core/Xml/XMLNodeData.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>
#include <strings.h>

using namespace XMLCharacters;

namespace {
// Delimiters of the sections kept raw. Nodes point at these texts, so they live as long as the program.
struct XMLClearTags
{
    const char* open;
    const char* close;
};

// A DOCTYPE with an internal subset (a "<" before its first ">") ends at "]>".
constexpr const char* DOCTYPE_SUBSET_CLOSE = "]>";

constexpr XMLClearTags CLEAR_TAGS[] = {
    {"<![CDATA[", "]]>"},
    {"<!DOCTYPE", ">"},
    {"<!--", "-->"},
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
} // namespace

XMLParser::XMLParser(const char* text, size_t length) : m_source(text), m_length(length) {}

XMLParser::~XMLParser() = default;

// The first position from position on whose byte is of one of the classes (or, with OF_CLASS false, of
// none of them), or the end. Plain bytes are the bulk of every document: they are skipped sixteen at a time
// where the processor compares that many at once, else four at a time. The classes hold only characters
// below 0x80, which are never a byte of a longer character, so the search goes byte by byte whatever the
// encoding. position is at most the end.
template <unsigned CLASSES, bool OF_CLASS>
[[gnu::always_inline]] inline size_t XMLParser::FindCharacterOfClass(size_t position) const
{
#if defined(__SSE2__)
    // The copy is padded: sixteen bytes from the zero byte on are still the parser's. No class holds the
    // zero byte, so a search for a class finds nothing past the end, and one for a byte of none of them
    // finds the zero byte at the end.
    for (;; position += 16) {
        unsigned found = FindClassBytes<CLASSES>(m_text + position);
        if constexpr (!OF_CLASS) {
            found = ~found & 0xFFFF;
        }
        if (found != 0) {
            return position + static_cast<unsigned>(__builtin_ctz(found));
        }
        if (position + 16 > m_length) {
            return m_length;
        }
    }
#else
    auto isWanted = [this](size_t at) { return ((GetCharacterClass(m_text[at]) & CLASSES) != 0) == OF_CLASS; };
    for (; position + 4 <= m_length; position += 4) {
        if (isWanted(position)) {
            return position;
        }
        if (isWanted(position + 1)) {
            return position + 1;
        }
        if (isWanted(position + 2)) {
            return position + 2;
        }
        if (isWanted(position + 3)) {
            return position + 3;
        }
    }
    while (position < m_length && !isWanted(position)) {
        ++position;
    }
    return position;
#endif
}

// The first position from position on of the quote that closes a value, a "<" or a "&", or the end: the
// other quote is a plain character of the value and needs no look.
[[gnu::always_inline]] inline size_t XMLParser::FindValueStop(size_t position, char quote) const
{
#if defined(__SSE2__)
    const __m128i quotes = _mm_set1_epi8(quote);
    for (;; position += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_text + position));
        __m128i hits =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, quotes), _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('<')),
                                                                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8('&'))));
        auto found = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (found != 0) {
            return position + static_cast<unsigned>(__builtin_ctz(found));
        }
        if (position + 16 > m_length) {
            return m_length;
        }
    }
#else
    while (position < m_length && m_text[position] != quote && m_text[position] != '<' && m_text[position] != '&') {
        ++position;
    }
    return position;
#endif
}

// The first position from position on whose byte stops the sweep of a text token. There is always one: the
// zero byte after the text. Names are mostly letters, and no byte from "?" on stops the sweep: sixteen bytes
// are looked at together, and only those below "?" one by one.
[[gnu::always_inline]] inline size_t XMLParser::SkipTextBytes(size_t position) const
{
    auto stops = [this](size_t at) { return TEXT_SWEEP_STOPS[static_cast<unsigned char>(m_text[at])]; };
#if defined(__SSE2__)
    // The copy is padded: sixteen bytes from the zero byte on are still the parser's.
    for (;; position += 16) {
        for (unsigned low = FindBytesBelowQuestionMark(m_text + position); low != 0; low &= low - 1) {
            size_t at = position + static_cast<unsigned>(__builtin_ctz(low));
            if (stops(at)) {
                return at;
            }
        }
    }
#else
    for (;; position += 4) {
        if (stops(position)) {
            return position;
        }
        if (stops(position + 1)) {
            return position + 1;
        }
        if (stops(position + 2)) {
            return position + 2;
        }
        if (stops(position + 3)) {
            return position + 3;
        }
    }
#endif
}

// White space comes in ones between attributes and in long runs of indentation.
[[gnu::always_inline]] inline size_t XMLParser::FindNonWhitespace(size_t position) const
{
    if (position >= m_length || !IsWhitespace(m_text[position])) {
        return position;
    }
    if (!IsWhitespace(m_text[position + 1])) {
        return position + 1; // the zero byte after the text included
    }
    return FindCharacterOfClass<CHAR_WHITESPACE, false>(position + 2);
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
    // The copy, records and arrays of a typical data file fit in four times its size, so it takes one
    // block, which the arena keeps for the next file.
    m_arena = XMLArena::Create(4 * m_length + 4096);
    XMLNodeData* top = XMLNodeData::Create(*m_arena, nullptr, 0, false);
    XMLNode topHandle(top);
    m_arena->Release(); // the records hold it from here on
    CopyText();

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
    if (std::string_view(m_source, m_length).starts_with(UTF8_BYTE_ORDER_MARK)) {
        m_source += UTF8_BYTE_ORDER_MARK.size();
        m_length -= UTF8_BYTE_ORDER_MARK.size();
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

// One byte more than the text, for the terminator of a text that runs to the end, and zero bytes after it
// that let the scans load sixteen bytes at a time up to the terminator.
void XMLParser::CopyText()
{
    m_text = static_cast<char*>(m_arena->Allocate(m_length + 1 + TEXT_PADDING, 1));
    if (m_length > 0) {
        std::memcpy(m_text, m_source, m_length);
    }
    std::memset(m_text + m_length, 0, 1 + TEXT_PADDING);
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
            i += GetCharacterLength(m_source + i, m_length - i);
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

[[gnu::always_inline]] inline XMLParser::Frame& XMLParser::GetFrame(int depth)
{
    while (static_cast<int>(m_frames.size()) <= depth) {
        m_frames.push_back(std::make_unique<Frame>());
    }
    return *m_frames[static_cast<size_t>(depth)];
}

// Parses one element, from just after its name, or the top node's content. Returns false when parsing
// stops.
[[gnu::always_inline]] inline bool XMLParser::ParseNode(XMLNodeData* node, int depth, uint32_t nameLength)
{
    Frame& frame = GetFrame(depth);
    frame.nameLength = nameLength;
    TagEnd tagEnd = node->name ? ParseAttributes(node, frame) : TAG_OPEN;
    m_isInDeclarationTag = false;
    bool goOn = tagEnd == TAG_OPEN ? ParseContent(node, depth, frame) : tagEnd == TAG_CLOSED;
    Commit(node, frame);
    return goOn;
}

[[gnu::always_inline]] inline XMLParser::TagEnd XMLParser::ParseAttributes(XMLNodeData* node, Frame& frame)
{
    AttributeRun run = StartAttributes();
    TagEnd tagEnd = ReadAttributes(node, frame, run);
    KeepAttributes(node, run);
    return tagEnd;
}

[[gnu::always_inline]] inline XMLParser::TagEnd XMLParser::ReadAttributes(const XMLNodeData* node, Frame& frame,
                                                                          AttributeRun& run)
{
    size_t nameStart = 0;
    size_t nameEnd = 0;
    bool haveName = false;
    XMLAttribute attribute;
    for (;;) {
        if (!haveName) {
            XMLAttribute plainAttribute; // apart from attribute, so that it can stay in registers
            PlainAttribute plain = ReadPlainAttribute(plainAttribute);
            if (plain == PLAIN_ATTRIBUTE_FOUND) {
                AppendAttribute(run, plainAttribute);
                continue;
            }
            if (plain == PLAIN_ATTRIBUTE_FAILED) {
                return TAG_FAILED;
            }
            // The usual ends of a tag, read as their tokens would be.
            if (m_text[m_position] == '>') {
                ++m_position;
                return CloseTag(node);
            }
            if (m_text[m_position] == '/' && m_text[m_position + 1] == '>') {
                m_position += 2;
                return TAG_CLOSED;
            }
        }
        TokenKind kind = NextToken();
        if (haveName && kind == TOKEN_EQUALS) {
            if (!ReadAttributeValue(frame, nameStart, nameEnd, attribute)) {
                return TAG_FAILED;
            }
            AppendAttribute(run, attribute);
            haveName = false;
            continue;
        }
        if (kind != TOKEN_TEXT && kind != TOKEN_CLOSE && kind != TOKEN_SHORTHAND_CLOSE) {
            Fail(XML_ERROR_UNEXPECTED_TOKEN);
            return TAG_FAILED;
        }
        // A name followed by anything but "=" is an attribute without a value.
        if (haveName) {
            MakeAttribute(frame, nameStart, nameEnd, nullptr, false, attribute);
            AppendAttribute(run, attribute);
        }
        if (kind == TOKEN_CLOSE) {
            return CloseTag(node);
        }
        if (kind == TOKEN_SHORTHAND_CLOSE) {
            return TAG_CLOSED;
        }
        nameStart = m_tokenStart;
        nameEnd = m_tokenEnd;
        haveName = true;
    }
}

[[gnu::always_inline]] inline XMLParser::AttributeRun XMLParser::StartAttributes() const
{
    AttributeRun run;
    run.first = run.next = m_arena->GetFreeSpace<XMLAttribute>(&run.limit);
    run.inFreeSpace = true;
    return run;
}

[[gnu::always_inline]] inline void XMLParser::AppendAttribute(AttributeRun& run, XMLAttribute attribute) const
{
    if (run.limit - reinterpret_cast<const char*>(run.next) < static_cast<ptrdiff_t>(sizeof(XMLAttribute))) {
        run = MoveAttributes(run);
    }
    *run.next++ = attribute;
}

// The run has filled the space it had: its attributes move to an array of their own with room for twice as
// many.
XMLParser::AttributeRun XMLParser::MoveAttributes(AttributeRun run) const
{
    const auto count = static_cast<int>(run.next - run.first);
    const int capacity = count < 4 ? 8 : 2 * count;
    XMLAttribute* moved = m_arena->AllocateArray<XMLAttribute>(capacity);
    std::copy(run.first, run.next, moved);
    return AttributeRun{moved, moved + count, reinterpret_cast<const char*>(moved + capacity), false};
}

[[gnu::always_inline]] inline void XMLParser::KeepAttributes(XMLNodeData* node, const AttributeRun& run) const
{
    if (run.next == run.first) {
        return;
    }
    if (run.inFreeSpace) {
        m_arena->ClaimFreeSpace(run.next);
    }
    XMLArray<XMLAttribute>& attributes = node->attributes;
    attributes.items = run.first;
    attributes.count = attributes.capacity = static_cast<int>(run.next - run.first);
}

// The value after "=": a quoted text without its quotes, or a text.
bool XMLParser::ReadAttributeValue(Frame& frame, size_t nameStart, size_t nameEnd, XMLAttribute& attribute)
{
    TokenKind kind = NextToken();
    bool quoted = kind == TOKEN_QUOTED_TEXT;
    if (!quoted && kind != TOKEN_TEXT) {
        Fail(XML_ERROR_UNEXPECTED_TOKEN);
        return false;
    }
    size_t value[2] = {m_tokenStart + (quoted ? 1 : 0), m_tokenEnd - (quoted ? 1 : 0)};
    return MakeAttribute(frame, nameStart, nameEnd, value, quoted, attribute);
}

// Reads an attribute written the usual way, name="value", in one sweep over the bytes. Anything else in
// the tag is left to the tokens; what this accepts reads the same either way, the position of a bad
// reference in the value included.
[[gnu::always_inline]] inline XMLParser::PlainAttribute XMLParser::ReadPlainAttribute(XMLAttribute& attribute)
{
    size_t nameStart = m_position = FindNonWhitespace(m_position);
    if (nameStart >= m_length || GetCharacterClass(m_text[nameStart]) != 0) {
        return PLAIN_ATTRIBUTE_NONE;
    }
    // The zero byte after the text stops both sweeps: no zero byte is left before it.
    size_t nameEnd = SkipTextBytes(nameStart + 1);
    if (m_text[nameEnd] != '=' || !IsQuote(m_text[nameEnd + 1])) {
        return PLAIN_ATTRIBUTE_NONE;
    }
    char quote = m_text[nameEnd + 1];
    size_t valueStart = nameEnd + 2;
    size_t valueEnd = valueStart;
    bool hasReference = false;
    for (;; ++valueEnd) {
        valueEnd = FindValueStop(valueEnd, quote);
        char stop = m_text[valueEnd];
        if (stop == quote) {
            break;
        }
        if (valueEnd >= m_length || stop == '<') {
            return PLAIN_ATTRIBUTE_NONE;
        }
        hasReference |= stop == '&';
    }
    m_position = valueEnd + 1;
    Slice value{m_text + valueStart, static_cast<uint32_t>(valueEnd - valueStart)};
    if (hasReference && !Decode(valueStart, valueEnd, value)) {
        return PLAIN_ATTRIBUTE_FAILED;
    }
    m_text[nameEnd] = '\0';
    value.text[value.length] = '\0';
    attribute = XMLAttribute{m_text + nameStart, value.text};
    return PLAIN_ATTRIBUTE_FOUND;
}

// A declaration directly in the top node stays open so that the document's elements become its children.
XMLParser::TagEnd XMLParser::CloseTag(const XMLNodeData* node) const
{
    if (!node->declaration) {
        return TAG_OPEN;
    }
    return node->parent && node->parent->parent ? TAG_CLOSED : TAG_OPEN;
}

bool XMLParser::ParseContent(XMLNodeData* node, int depth, Frame& frame)
{
    const size_t contentStart = m_position;
    size_t dataStart = contentStart;
    for (;;) {
        // Most content between elements is indentation alone, which makes no text.
        m_position = FindNonWhitespace(m_position);
        const size_t textStart = m_position;
        bool hasText = m_position >= m_length || m_text[m_position] != '<';
        bool hasReference = hasText && SkipCharacterData();
        if (m_position >= m_length) {
            return FinishAtEnd(node, frame, dataStart);
        }
        size_t markupStart = m_position;
        TokenKind markup = ReadMarkupStart(markupStart);
        if (hasText && markup == TOKEN_END_TAG_START && dataStart == contentStart) {
            return ParseTextOnlyContent(node, frame, textStart, markupStart, hasReference);
        }
        if (hasText && !AddCharacterData(node, frame, dataStart, markupStart, hasReference)) {
            return false;
        }
        if (markup == TOKEN_END_TAG_START) {
            return ParseEndTag(node, frame);
        }
        if (markup == TOKEN_CLEAR) {
            if (!ReadClear(node, frame, m_tokenClear)) {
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

[[gnu::always_inline]] inline XMLParser::ChildOutcome XMLParser::ParseChildElement(XMLNodeData* node, int depth,
                                                                                   Frame& frame, bool declaration)
{
    m_isInDeclarationTag = declaration;
    size_t nameStart = m_position;
    size_t nameEnd = 0;
    if (!ReadPlainName(declaration, nameEnd)) {
        // A name that begins with a plain character is the text token it begins.
        bool plainName = m_position < m_length && GetCharacterClass(m_text[m_position]) == 0;
        TokenKind kind = plainName ? ReadText(m_position, m_position + 1) : NextToken();
        if (kind != TOKEN_TEXT) {
            FailAtToken(kind, XML_ERROR_MISSING_TAG_NAME);
            return CHILD_STOP;
        }
        nameStart = m_tokenStart;
        nameEnd = m_tokenEnd;
    }
    auto nameLength = static_cast<uint32_t>(nameEnd - nameStart);
    if (depth + 1 > XML_MAX_NESTING_DEPTH) {
        Fail(XML_ERROR_NESTING_TOO_DEEP);
        return CHILD_STOP;
    }
    XMLNodeData* child = XMLNodeData::Create(*m_arena, nullptr, 0, declaration);
    child->name = m_text + nameStart; // terminated when the child is committed
    child->parent = node;
    child->referenceCount = 1; // the child array's
    AddChild(node, frame, child);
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

// The usual element name, plain characters up to a blank, ">" or "/>", read in one sweep as its text token
// would be. Anything else, and every declaration's name, is left to the tokens.
[[gnu::always_inline]] inline bool XMLParser::ReadPlainName(bool declaration, size_t& nameEnd)
{
    if (declaration || m_position >= m_length || GetCharacterClass(m_text[m_position]) != 0) {
        return false;
    }
    size_t end = SkipTextBytes(m_position + 1);
    char stop = m_text[end];
    if (end >= m_length || !(IsWhitespace(stop) || stop == '>' || (stop == '/' && m_text[end + 1] == '>'))) {
        return false;
    }
    nameEnd = m_position = end;
    return true;
}

[[gnu::always_inline]] inline bool XMLParser::ParseEndTag(const XMLNodeData* node, const Frame& frame)
{
    return ReadPlainEndTag(node, frame) || ReadEndTagTokens(node, frame);
}

// Any other end tag, read by its tokens.
bool XMLParser::ReadEndTagTokens(const XMLNodeData* node, const Frame& frame)
{
    TokenKind kind = NextToken();
    if (kind != TOKEN_TEXT) {
        FailAtToken(kind, XML_ERROR_MISSING_END_TAG_NAME);
        return false;
    }
    size_t nameStart = m_tokenStart;
    size_t nameLength = m_tokenEnd - m_tokenStart;
    kind = NextToken();
    if (kind != TOKEN_CLOSE) {
        FailAtToken(kind, XML_ERROR_MISSING_END_TAG_NAME);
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

// The usual end tag, the element's own name right before ">", read in one sweep. Anything else is left to
// the tokens.
[[gnu::always_inline]] inline bool XMLParser::ReadPlainEndTag(const XMLNodeData* node, const Frame& frame)
{
    size_t nameStart = m_position;
    size_t nameEnd = nameStart + frame.nameLength;
    if (!node->parent || nameEnd >= m_length || m_text[nameEnd] != '>' ||
        !IsSameName(m_text + nameStart, node->name, frame.nameLength)) {
        return false;
    }
    m_position = nameEnd + 1;
    return true;
}

// Both names lie in the text before its end, the end tag's last: a name of up to eight bytes is compared
// in one word when eight bytes from the end tag's name on are still the text's (or its zero byte).
[[gnu::always_inline]] inline bool XMLParser::IsSameName(const char* endTagName, const char* name,
                                                         uint32_t length) const
{
    if (length <= 8 && endTagName + 8 <= m_text + m_length + 1) {
        uint64_t first = 0;
        uint64_t second = 0;
        std::memcpy(&first, endTagName, 8);
        std::memcpy(&second, name, 8);
        uint64_t mask = length == 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * length)) - 1;
        return ((first ^ second) & mask) == 0;
    }
    return std::memcmp(endTagName, name, length) == 0;
}

bool XMLParser::FinishAtEnd(const XMLNodeData* node, Frame& frame, size_t dataStart)
{
    if (!node->declaration && node->parent) {
        RecordMissingEndTag(m_length);
    }
    return AddCharacterData(node, frame, dataStart, m_length, true);
}

// An end tag's name matches when it begins with the element's name (without regard to case) and the
// document goes on after that with a character that cannot belong to a name.
bool XMLParser::NameMatches(const char* name, uint32_t nameLength, size_t start, size_t length) const
{
    return name && nameLength <= length && strncasecmp(name, m_text + start, nameLength) == 0 &&
           start + nameLength < m_length && FollowsName(m_text[start + nameLength]);
}

// Ends the element: its name is terminated, and what its frame collected is stored.
[[gnu::always_inline]] inline void XMLParser::Commit(XMLNodeData* node, Frame& frame)
{
    if (node->name) {
        m_text[node->name - m_text + frame.nameLength] = '\0';
    }
    if (node->children.count > 0) {
        frame.childCountHint = node->children.count;
    }
    if (frame.hasMixedContent || frame.hasLateTerminators) {
        CommitCollected(node, frame);
    }
}

// Stores the element's texts and clears at their exact sizes, with the terminators that had to wait.
void XMLParser::CommitCollected(XMLNodeData* node, Frame& frame)
{
    for (char* terminator : frame.lateTerminators) {
        *terminator = '\0';
    }
    frame.lateTerminators.clear();
    frame.hasLateTerminators = false;
    if (HasMixedContent(frame)) {
        node->mixed = XMLMixedContent::Create(*m_arena, frame.texts.data(), static_cast<int>(frame.texts.size()),
                                              frame.clears.data(), static_cast<int>(frame.clears.size()),
                                              frame.order.data(), static_cast<int>(frame.order.size()));
        frame.texts.clear();
        frame.clears.clear();
        frame.order.clear();
        frame.hasMixedContent = false;
    }
}

// --- Texts, attributes and clears

// Without texts and clears the order is the children's own, and the frame keeps none until the first text or
// clear comes.
[[gnu::always_inline]] inline bool XMLParser::HasMixedContent(const Frame& frame)
{
    return frame.hasMixedContent;
}

void XMLParser::AddOrderEntry(const XMLNodeData* node, Frame& frame, int entry)
{
    if (!HasMixedContent(frame)) {
        for (int i = 0; i < node->children.count; ++i) {
            frame.order.push_back(MakeXMLOrderEntry(i, XML_ORDER_CHILD));
        }
    }
    frame.order.push_back(entry);
    frame.hasMixedContent = true; // the text or clear of the entry comes next
}

// Children go straight to the element's array. Its first child makes room for as many as the level's last
// element had; the array moves only when it outgrows that.
[[gnu::always_inline]] inline void XMLParser::AddChild(XMLNodeData* node, Frame& frame, XMLNodeData* child)
{
    XMLArray<XMLNodeData*>& children = node->children;
    if (HasMixedContent(frame)) {
        frame.order.push_back(MakeXMLOrderEntry(children.count, XML_ORDER_CHILD));
    }
    if (children.count == children.capacity) {
        children.Reserve(*m_arena, children.count == 0 ? std::max(frame.childCountHint, 1) : children.count + 1);
    }
    children.items[children.count++] = child;
}

// An element holding one text and nothing else, the text of a data file's leaf, goes to its record at once
// rather than through the frame. The text is read from its first character past the white space before it
// up to its end tag's "</", both found already.
[[gnu::always_inline]] inline bool XMLParser::ParseTextOnlyContent(XMLNodeData* node, const Frame& frame, size_t from,
                                                                   size_t to, bool hasReference)
{
    Slice text;
    if (!ReadCharacterData(from, to, hasReference, text)) {
        return false;
    }
    if (text.text) {
        const int orderEntry = MakeXMLOrderEntry(0, XML_ORDER_TEXT);
        const char* texts[1] = {text.text};
        node->mixed = XMLMixedContent::Create(*m_arena, texts, 1, nullptr, 0, &orderEntry, 1);
    }
    return ParseEndTag(node, frame);
}

// The text between from and to without the white space around it, decoded and terminated; a null text
// when there is only white space. False (with the error recorded) when a reference in it is bad.
[[gnu::always_inline]] inline bool XMLParser::ReadCharacterData(size_t from, size_t to, bool hasReference, Slice& text)
{
    from = std::min(FindNonWhitespace(from), to);
    while (to > from && IsWhitespace(m_text[to - 1])) {
        --to;
    }
    text = Slice();
    if (from == to) {
        return true;
    }
    Slice piece{m_text + from, static_cast<uint32_t>(to - from)};
    if (hasReference && !Decode(from, to, piece)) {
        return false;
    }
    piece.text[piece.length] = '\0'; // the markup after it has been read
    text = piece;
    return true;
}

bool XMLParser::AddCharacterData(const XMLNodeData* node, Frame& frame, size_t from, size_t to, bool hasReference)
{
    Slice text;
    if (!ReadCharacterData(from, to, hasReference, text)) {
        return false;
    }
    if (!text.text) {
        return true;
    }
    if (frame.order.size() >= 2 && GetXMLOrderKind(frame.order.back()) == XML_ORDER_CLEAR &&
        frame.clears.back().openTag == CLEAR_TAGS[COMMENT_TAGS].open &&
        GetXMLOrderKind(frame.order[frame.order.size() - 2]) == XML_ORDER_TEXT) {
        MergeWithTextBeforeComment(frame, text);
        return true;
    }
    AddOrderEntry(node, frame, MakeXMLOrderEntry(static_cast<int>(frame.texts.size()), XML_ORDER_TEXT));
    frame.texts.push_back(text.text);
    return true;
}

// A comment between two pieces of text goes, and the pieces become one text.
void XMLParser::MergeWithTextBeforeComment(Frame& frame, Slice text)
{
    frame.clears.pop_back();
    frame.order.pop_back();
    const char* previous = frame.texts.back();
    size_t previousLength = std::strlen(previous);
    char* joined = static_cast<char*>(m_arena->Allocate(previousLength + text.length + 1, 1));
    std::memcpy(joined, previous, previousLength);
    std::memcpy(joined + previousLength, text.text, text.length + 1);
    frame.texts.back() = joined;
}

// value is the first and last position of the value, or null for an attribute without one. By now the
// tokens have read past the name and past a quoted value; a value that ends with its text token is
// terminated when the element ends.
bool XMLParser::MakeAttribute(Frame& frame, size_t nameStart, size_t nameEnd, const size_t* value, bool quoted,
                              XMLAttribute& attribute)
{
    Slice decoded;
    if (value && !Decode(value[0], value[1], decoded)) {
        return false;
    }
    m_text[nameEnd] = '\0';
    if (value) {
        char* terminator = decoded.text + decoded.length;
        if (quoted || terminator < m_text + value[1]) {
            *terminator = '\0';
        } else {
            frame.lateTerminators.push_back(terminator);
            frame.hasLateTerminators = true;
        }
    }
    attribute = XMLAttribute{m_text + nameStart, value ? decoded.text : nullptr};
    return true;
}

// Decodes the piece between from and to in place. False (with the error recorded) when an entity is bad.
bool XMLParser::Decode(size_t from, size_t to, Slice& decoded)
{
    std::string_view source(m_text + from, to - from);
    decoded.text = m_text + from;
    if (!std::memchr(source.data(), '&', source.size())) {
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

bool XMLParser::ReadClear(const XMLNodeData* node, Frame& frame, uint8_t tags)
{
    const char* closeTag = CLEAR_TAGS[tags].close;
    size_t closeAt = Find(closeTag, m_position);
    if (tags == DOCTYPE_TAGS) {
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
    const char* value = closeAt > m_position ? m_text + m_position : nullptr;
    m_text[closeAt] = '\0'; // reading goes on after the close tag
    AddOrderEntry(node, frame, MakeXMLOrderEntry(static_cast<int>(frame.clears.size()), XML_ORDER_CLEAR));
    frame.clears.push_back(XMLClear{value, CLEAR_TAGS[tags].open, closeTag});
    m_position = closeAt + std::strlen(closeTag);
    return true;
}

// --- Tokens

[[gnu::always_inline]] inline void XMLParser::SkipWhitespace()
{
    m_position = FindNonWhitespace(m_position);
}

// Outside tags every token up to the next markup is character data, so reading them one by one comes to
// going to the next "<". Answers whether a reference ("&") came on the way.
[[gnu::always_inline]] inline bool XMLParser::SkipCharacterData()
{
    size_t position = FindCharacterOfClass<CHAR_OPEN_ANGLE | CHAR_AMPERSAND>(m_position);
    bool hasReference = position < m_length && m_text[position] == '&';
    if (hasReference) {
        position = FindCharacterOfClass<CHAR_OPEN_ANGLE>(position + 1);
    }
    m_position = position;
    return hasReference;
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

// start is before the end, so the byte after it is the text's or the zero byte after the text.
[[gnu::always_inline]] inline XMLParser::TokenKind XMLParser::ReadMarkupStart(size_t start)
{
    switch (m_text[start + 1]) {
    case '/':
        return SetToken(TOKEN_END_TAG_START, start, start + 2);
    case '?':
        return SetToken(TOKEN_DECLARATION_START, start, start + 2);
    case '!':
    case 'P': {
        uint8_t clear = FindClearTags(std::string_view(m_text + start, m_length - start));
        if (clear != NO_CLEAR_TAGS) {
            m_tokenClear = clear;
            return SetToken(TOKEN_CLEAR, start, start + std::strlen(CLEAR_TAGS[clear].open));
        }
        break;
    }
    default:
        break;
    }
    return SetToken(TOKEN_TAG_START, start, start + 1);
}

// A quote not closed by the same quote before the next "<" opens no value. Read as a character of a name it
// would turn a forgotten quote in a data file into other attributes than the ones written, so it is an error
// at the quote.
XMLParser::TokenKind XMLParser::ReadQuotedText(size_t start)
{
    char quote = m_text[start];
    size_t position = FindCharacterOfClass<QUOTED_TEXT_STOPS>(start + 1);
    while (position < m_length && m_text[position] != quote && m_text[position] != '<') {
        position = FindCharacterOfClass<QUOTED_TEXT_STOPS>(position + 1);
    }
    if (position < m_length && m_text[position] == quote) {
        return SetToken(TOKEN_QUOTED_TEXT, start, position + 1);
    }
    return SetToken(TOKEN_UNMATCHED_QUOTE, start, start);
}

XMLParser::TokenKind XMLParser::ReadText(size_t start, size_t scanFrom)
{
    // Names and values in tags are short: a sweep byte by byte, to the zero byte after the text at most.
    size_t position = SkipTextBytes(scanFrom);
    while (position < m_length) {
        char c = m_text[position];
        // In a tag a quote belongs only at the ends of a value; one inside a name or an unquoted value is
        // most often the other half of a quote left out before it.
        if (IsQuote(c)) {
            return SetToken(TOKEN_UNMATCHED_QUOTE, position, position);
        }
        bool endsText = EndsText(c) || (c == '/' && position + 1 < m_length && m_text[position + 1] == '>');
        if (endsText) {
            break;
        }
        position = SkipTextBytes(position + 1);
    }
    // In a declaration's tag "?>" closes the tag: the "?" belongs to no name or value.
    if (m_isInDeclarationTag && position > start && position < m_length && m_text[position] == '>' &&
        m_text[position - 1] == '?') {
        if (position - 1 == start) {
            return SetToken(TOKEN_CLOSE, start, position + 1);
        }
        --position;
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

void XMLParser::FailAtToken(TokenKind kind, XMLError error)
{
    Fail(kind == TOKEN_UNMATCHED_QUOTE ? XML_ERROR_UNEXPECTED_TOKEN : error);
}
