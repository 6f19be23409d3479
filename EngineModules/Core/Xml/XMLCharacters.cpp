#include "Core/Xml/XMLCharacters.h"

#include <cstring>
#include <strings.h>

namespace XMLCharacters {
namespace {
struct NamedEntity
{
    std::string_view name; // between "&" and ";"
    char character;
};
constexpr NamedEntity NAMED_ENTITIES[] = {
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''},
};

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
        if (body.size() == entity.name.size() && strncasecmp(body.data(), entity.name.data(), body.size()) == 0) {
            *out = entity.character;
            return semicolon + 1;
        }
    }
    *error = XML_ERROR_UNKNOWN_CHARACTER_ENTITY;
    return 0;
}

} // namespace

size_t DecodeEntities(std::string_view text, char* out, XMLError* error)
{
    // References are rare in a text: the runs between them move as blocks, and not at all while nothing has
    // been decoded yet and out is text itself.
    size_t written = 0;
    size_t i = 0;
    for (;;) {
        const void* reference = std::memchr(text.data() + i, '&', text.size() - i);
        size_t runEnd =
            reference ? static_cast<size_t>(static_cast<const char*>(reference) - text.data()) : text.size();
        if (out + written != text.data() + i) {
            std::memmove(out + written, text.data() + i, runEnd - i);
        }
        written += runEnd - i;
        if (!reference) {
            return written;
        }
        size_t used = DecodeReference(text.substr(runEnd), out + written, error);
        if (used == 0) {
            return written;
        }
        ++written;
        i = runEnd + used;
    }
}

} // namespace XMLCharacters
