#pragma once
// The character rules the XML parser and writer share: how long a character is, which bytes end which
// token, and the decoding of entity and character references. Only the XML code includes this.
#include "Core/Xml/XMLNode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace XMLCharacters {

// Bytes in a character, from its first byte: the UTF-8 rule by which the parser and the error position
// step through text. Bytes that cannot start a longer character count as one.
inline constexpr std::array<unsigned char, 256> CHARACTER_LENGTH = [] {
    std::array<unsigned char, 256> lengths{};
    for (int lead = 0; lead < 256; ++lead) {
        lengths[lead] = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? (lead <= 0xEF ? 3 : 1) : lead >= 0xC2 ? 2 : 1;
    }
    return lengths;
}();
inline bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
// The length of the character at text, of which available bytes can be read. A lead byte that is not
// followed by the continuation bytes it announces is a character of one byte: a file in another encoding
// (Latin-1 "caf\xe9\"") must not have its quotes and brackets swallowed into a character.
inline size_t GetCharacterLength(const char* text, size_t available)
{
    size_t length = CHARACTER_LENGTH[static_cast<unsigned char>(text[0])];
    if (length > available) {
        return 1;
    }
    for (size_t i = 1; i < length; ++i) {
        if (!IsContinuationByte(text[i])) {
            return 1;
        }
    }
    return length;
}

inline constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Classes of the bytes the scanners stop at.
enum CharacterClass : unsigned char
{
    CHAR_WHITESPACE = 1,
    CHAR_OPEN_ANGLE = 2,
    CHAR_ENDS_TEXT = 4, // ">" and "="
    CHAR_SLASH = 8,
    CHAR_QUOTE = 16,
    CHAR_AMPERSAND = 32,
};
inline constexpr std::array<unsigned char, 256> CHARACTER_CLASSES = [] {
    std::array<unsigned char, 256> classes{};
    for (char c : {' ', '\t', '\n', '\r'}) {
        classes[static_cast<unsigned char>(c)] = CHAR_WHITESPACE;
    }
    classes['<'] = CHAR_OPEN_ANGLE;
    classes['>'] = classes['='] = CHAR_ENDS_TEXT;
    classes['/'] = CHAR_SLASH;
    classes['"'] = classes['\''] = CHAR_QUOTE;
    classes['&'] = CHAR_AMPERSAND;
    return classes;
}();
inline unsigned GetCharacterClass(char c)
{
    return CHARACTER_CLASSES[static_cast<unsigned char>(c)];
}

// Where the scans of a text token and of a quoted text stop to look closer.
inline constexpr unsigned TEXT_STOPS = CHAR_WHITESPACE | CHAR_OPEN_ANGLE | CHAR_ENDS_TEXT | CHAR_SLASH;
inline constexpr unsigned QUOTED_TEXT_STOPS = CHAR_QUOTE | CHAR_OPEN_ANGLE;

// The byte-by-byte sweep over a name or another text token in a tag stops at the bytes of TEXT_STOPS, at
// quotes (in a tag a quote that opens no quoted value is an error) and at the zero byte that ends the
// parser's copy of the text.
inline constexpr std::array<bool, 256> TEXT_SWEEP_STOPS = [] {
    std::array<bool, 256> stops{};
    for (char c : {' ', '\t', '\n', '\r', '<', '>', '=', '/', '"', '\'', '\0'}) {
        stops[static_cast<unsigned char>(c)] = true;
    }
    return stops;
}();

inline bool IsWhitespace(char c)
{
    return (GetCharacterClass(c) & CHAR_WHITESPACE) != 0;
}
inline bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}
// Characters that end a text token (besides "/>").
inline bool EndsText(char c)
{
    return IsWhitespace(c) || c == '<' || c == '>' || c == '=';
}
// Whether a name written into a tag reads back as that same name: a text token has no blank, bracket,
// "=" or quote in it and no "/>", and an empty name is no token at all.
inline bool IsReadableName(std::string_view name)
{
    if (name.empty() || name.find("/>") != std::string_view::npos) {
        return false;
    }
    for (char c : name) {
        if (EndsText(c) || IsQuote(c)) {
            return false;
        }
    }
    return true;
}
// What may follow a name in the document for an end tag's name to match it.
inline bool FollowsName(char c)
{
    return IsWhitespace(c) || c == '/' || c == '<' || c == '=' || c == '>';
}

#if defined(__SSE2__)
// One bit per byte of the sixteen at text, set for the bytes of the classes.
template <unsigned CLASSES> inline unsigned FindClassBytes(const char* text)
{
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    __m128i hits = _mm_setzero_si128();
    auto match = [&](char c) { hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))); };
    if constexpr ((CLASSES & CHAR_WHITESPACE) != 0) {
        match(' ');
        match('\t');
        match('\n');
        match('\r');
    }
    if constexpr ((CLASSES & CHAR_OPEN_ANGLE) != 0) {
        match('<');
    }
    if constexpr ((CLASSES & CHAR_ENDS_TEXT) != 0) {
        match('>');
        match('=');
    }
    if constexpr ((CLASSES & CHAR_SLASH) != 0) {
        match('/');
    }
    if constexpr ((CLASSES & CHAR_QUOTE) != 0) {
        match('"');
        match('\'');
    }
    if constexpr ((CLASSES & CHAR_AMPERSAND) != 0) {
        match('&');
    }
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
}
#endif

static_assert([] {
    for (int c = '?'; c < 256; ++c) {
        if (TEXT_SWEEP_STOPS[c]) {
            return false;
        }
    }
    return true;
}());

#if defined(__SSE2__)
// One bit per byte of the sixteen at text, set for the bytes below "?": all the bytes that can stop the sweep
// over a text token are among them.
inline unsigned FindBytesBelowQuestionMark(const char* text)
{
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    __m128i atLeast = _mm_cmpeq_epi8(_mm_max_epu8(bytes, _mm_set1_epi8('?')), bytes);
    return ~static_cast<unsigned>(_mm_movemask_epi8(atLeast)) & 0xFFFF;
}
#endif

// Decodes the five named entities (without regard to case) and decimal or hexadecimal character
// references of text into out, which may be text itself (decoding only shrinks), and returns the decoded
// length. A malformed reference, another name or a missing ";" is XML_ERROR_UNKNOWN_CHARACTER_ENTITY, a
// character of 256 or more XML_ERROR_CHARACTER_CODE_ABOVE_255, the character 0 (which would cut the text
// short) XML_ERROR_CHAR_CONVERSION_ERROR; decoding stops there.
size_t DecodeEntities(std::string_view text, char* out, XMLError* error);

} // namespace XMLCharacters
