// Parsing of algebraic expressions: text into a tree of nodes.
#include "Core/Variables/VornAlgebraicExpression.h"
#include "Core/Variables/VornExpressionTreeStorage.h"
#include "Core/Variables/VornExpressionTyping.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Math/FloatMath.h"
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Text/StringUtilities.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct OperatorRow
{
    std::string_view text;
    int code;
};

// Searched in this order; the first row whose text occurs decides the split, so the order is the
// precedence from loosest to tightest. Word forms carry a blank on each side.
constexpr OperatorRow OPERATOR_TABLE[] = {
    {" or ", OPERATOR_OR},
    {" and ", OPERATOR_AND},
    {"==", OPERATOR_EQUAL},
    {"!=", OPERATOR_NOT_EQUAL},
    {"<>", OPERATOR_NOT_EQUAL},
    {" ne ", OPERATOR_NOT_EQUAL},
    {">=", OPERATOR_GREATER_OR_EQUAL},
    {" gte ", OPERATOR_GREATER_OR_EQUAL},
    {"<=", OPERATOR_LESS_OR_EQUAL},
    {" lte ", OPERATOR_LESS_OR_EQUAL},
    {">", OPERATOR_GREATER},
    {" gt ", OPERATOR_GREATER},
    {"<", OPERATOR_LESS},
    {" lt ", OPERATOR_LESS},
    {"+", OPERATOR_ADD},
    {"-", OPERATOR_SUBTRACT},
    {"*", OPERATOR_MULTIPLY},
    {"/", OPERATOR_DIVIDE},
    {"!", OPERATOR_NOT},
    {" not ", OPERATOR_NOT},
    {"[", OPERATOR_ARRAY},
};
static_assert(std::size(OPERATOR_TABLE) == 21);
// Of two rows that can occur at one place, one begins the other; the sweep relies on the longer coming first.
static_assert([] {
    for (size_t later = 0; later < std::size(OPERATOR_TABLE); ++later) {
        for (size_t earlier = 0; earlier < later; ++earlier) {
            if (!OPERATOR_TABLE[earlier].text.starts_with(OPERATOR_TABLE[later].text) &&
                OPERATOR_TABLE[later].text.starts_with(OPERATOR_TABLE[earlier].text)) {
                return false;
            }
        }
    }
    return true;
}());

constexpr size_t ROW_COUNT = std::size(OPERATOR_TABLE);

// The blanks of ASCII are the same in every locale, and printable ASCII is never one; the bytes above it
// ask the C library.
enum BlankClass : uint8_t
{
    NOT_BLANK,
    BLANK,
    ASK_LOCALE
};

constexpr std::array<uint8_t, 256> BLANK_CLASSES = [] {
    std::array<uint8_t, 256> classes{};
    for (size_t byte = 0x7F; byte < classes.size(); ++byte) {
        classes[byte] = ASK_LOCALE;
    }
    for (unsigned char byte : std::string_view(" \t\n\v\f\r")) {
        classes[byte] = BLANK;
    }
    return classes;
}();

inline bool IsSpace(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    const uint8_t blankClass = BLANK_CLASSES[byte];
    return blankClass == BLANK || (blankClass == ASK_LOCALE && std::isspace(byte) != 0);
}

// The letters of the word operators and of "true" and "false" lower alike in every locale: none is an "I".
bool EqualsLowerCaseLetter(char c, char lowerCaseLetter)
{
    return c == lowerCaseLetter ||
           (lowerCaseLetter >= 'a' && lowerCaseLetter <= 'z' && c == lowerCaseLetter - 'a' + 'A');
}

inline std::string_view DropLeadingBlanks(std::string_view text)
{
    size_t first = 0;
    while (first < text.size() && IsSpace(text[first])) {
        ++first;
    }
    return text.substr(first);
}

inline std::string_view DropTrailingBlanks(std::string_view text)
{
    size_t end = text.size();
    while (end > 0 && IsSpace(text[end - 1])) {
        --end;
    }
    return text.substr(0, end);
}

inline std::string_view TrimBlanks(std::string_view text)
{
    return DropTrailingBlanks(DropLeadingBlanks(text));
}

// Removes one pair of parentheses that encloses the whole text; a first parenthesis that closes before
// the last character ("(a)+(b)") leaves the text as it is.
std::string_view StripEnclosingParentheses(std::string_view text)
{
    if (text.size() < 2 || text[0] != '(') {
        return text;
    }
    int parenLevel = 1;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '(') {
            ++parenLevel;
        } else if (text[i] == ')') {
            --parenLevel;
        }
        if (parenLevel < 1 && i + 1 < text.size()) {
            return text;
        }
    }
    VORN_ASSERT(
        parenLevel == 0, "Algebraic expression error",
        Stringf("The algebraic expression \"%s\" contained mismatched parentheses.", std::string(text).c_str()));
    return text.substr(1, text.size() - 2);
}

// Blanks everything inside the outermost pairs, inner pairs included; the outermost pair stays.
class PairBlanker
{
public:
    PairBlanker(char open, char close) : m_open(open), m_close(close) {}
    char Pass(char c)
    {
        if (c == m_open) {
            return m_depth++ > 0 ? ' ' : c;
        }
        if (c == m_close && m_depth > 0) {
            return --m_depth > 0 ? ' ' : c;
        }
        return m_depth > 0 ? ' ' : c;
    }

private:
    char m_open;
    char m_close;
    int m_depth = 0;
};

// The text in which operators are looked for: same length and positions as the working text, with quoted,
// parenthesised and bracketed parts blanked. Double quotes and backquotes each toggle their own quoting;
// each blanking sees what the one before left, so a parenthesis inside quotes pairs with nothing. Short
// texts are blanked on the stack: most expressions are parsed once and never pay for an allocation here.
class SearchText
{
public:
    explicit SearchText(std::string_view workingText)
    {
        char* out = m_inline;
        if (workingText.size() > sizeof(m_inline)) {
            m_heap.resize(workingText.size());
            out = m_heap.data();
        }
        bool inDoubleQuotes = false;
        bool inBackquotes = false;
        PairBlanker parentheses('(', ')');
        PairBlanker brackets('[', ']');
        for (size_t i = 0; i < workingText.size(); ++i) {
            char c = workingText[i];
            if (c == '"') {
                inDoubleQuotes = !inDoubleQuotes;
            } else if (c == '`') {
                inBackquotes = !inBackquotes;
            } else if (inDoubleQuotes || inBackquotes) {
                c = ' ';
            }
            out[i] = brackets.Pass(parentheses.Pass(c));
        }
        m_text = std::string_view(out, workingText.size());
    }
    SearchText(const SearchText&) = delete;
    SearchText& operator=(const SearchText&) = delete;

    std::string_view Get() const { return m_text; }

private:
    char m_inline[128];
    std::string m_heap;
    std::string_view m_text;
};

// Per byte, the operator rows whose text begins with it.
constexpr std::array<uint32_t, 256> ROWS_BY_FIRST_BYTE = [] {
    std::array<uint32_t, 256> rows{};
    for (size_t row = 0; row < ROW_COUNT; ++row) {
        rows[static_cast<unsigned char>(OPERATOR_TABLE[row].text[0])] |= 1u << row;
    }
    return rows;
}();

// Per byte, the rows whose second character it is in either case; rows of one character follow any byte,
// and the end of the text (a zero byte here).
constexpr std::array<uint32_t, 256> ROWS_BY_SECOND_BYTE = [] {
    std::array<uint32_t, 256> rows{};
    for (size_t row = 0; row < ROW_COUNT; ++row) {
        const std::string_view text = OPERATOR_TABLE[row].text;
        for (size_t byte = 0; byte < rows.size(); ++byte) {
            if (text.size() == 1 || static_cast<unsigned char>(text[1]) == byte ||
                (text[1] >= 'a' && text[1] <= 'z' && static_cast<unsigned char>(text[1] - 'a' + 'A') == byte)) {
                rows[byte] |= 1u << row;
            }
        }
    }
    return rows;
}();

// Operators are found without regard to case; a row's text is lower case.
bool RowMatchesAt(std::string_view search, size_t at, std::string_view rowText)
{
    if (search.size() - at < rowText.size()) {
        return false;
    }
    for (size_t i = 1; i < rowText.size(); ++i) {
        if (!EqualsLowerCaseLetter(search[at + i], rowText[i])) {
            return false;
        }
    }
    return true;
}

// The first row in table order that occurs anywhere decides, at its leftmost occurrence; one sweep finds
// the leftmost occurrence of every row.
bool FindOperatorRow(std::string_view search, size_t& rowIndex, size_t& at)
{
    uint32_t found = 0;
    size_t foundAt[ROW_COUNT];
    for (size_t i = 0; i < search.size(); ++i) {
        const auto next = static_cast<unsigned char>(i + 1 < search.size() ? search[i + 1] : 0);
        uint32_t candidates =
            ROWS_BY_FIRST_BYTE[static_cast<unsigned char>(search[i])] & ROWS_BY_SECOND_BYTE[next] & ~found;
        while (candidates != 0) {
            const int row = std::countr_zero(candidates);
            candidates &= candidates - 1;
            if (RowMatchesAt(search, i, OPERATOR_TABLE[row].text)) {
                found |= 1u << row;
                foundAt[row] = i;
            }
        }
    }
    if (found == 0) {
        return false;
    }
    rowIndex = static_cast<size_t>(std::countr_zero(found));
    at = foundAt[rowIndex];
    return true;
}

// Every character inside square brackets, at any depth, without the brackets themselves: "a[1][2]" gives
// "12" and "a[b[1]]" gives "b1".
std::string GetBracketContents(std::string_view workingText)
{
    std::string contents;
    int depth = 0;
    for (char c : workingText) {
        if (c == '[') {
            ++depth;
        } else if (c == ']') {
            depth = depth > 0 ? depth - 1 : 0;
        } else if (depth >= 1) {
            contents += c;
        }
    }
    return contents;
}

// Digits anywhere, one ".", a sign only first, and at least one digit.
int GetNumberDataType(std::string_view text)
{
    bool seenDigit = false;
    bool seenPoint = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            seenDigit = true;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else if (!((c == '+' || c == '-') && i == 0)) {
            return DATA_TYPE_UNKNOWN;
        }
    }
    if (!seenDigit) {
        return DATA_TYPE_UNKNOWN;
    }
    return seenPoint ? DATA_TYPE_FLOAT : DATA_TYPE_INT;
}

bool EqualsInLowerCase(std::string_view text, std::string_view lowerCaseWord)
{
    if (text.size() != lowerCaseWord.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (!EqualsLowerCaseLetter(text[i], lowerCaseWord[i])) {
            return false;
        }
    }
    return true;
}

// A text of one to nine digits alone, which cannot overflow, read in one look; false for any other text.
[[gnu::always_inline]] inline bool ReadDigitsAlone(std::string_view text, int& value)
{
    if (text.empty() || text.size() > 9) {
        return false;
    }
    int read = 0;
    size_t i = 0;
    for (; i < text.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
        if (digit > 9) {
            break;
        }
        read = read * 10 + static_cast<int>(digit);
    }
    value = read;
    return i == text.size();
}

// What atoi makes of an int literal's text; up to nine digits alone are read here.
int ReadIntLiteral(std::string_view text)
{
    int value = 0;
    return ReadDigitsAlone(text, value) ? value : std::atoi(std::string(text).c_str());
}

// What the variable lookup reads as an index: a "[" before a later "]".
bool HasIndexedName(std::string_view name)
{
    const size_t openAt = name.find('[');
    if (openAt == std::string_view::npos) {
        return false;
    }
    const size_t closeAt = name.find(']');
    return closeAt != std::string_view::npos && openAt < closeAt;
}

} // namespace

// The operands' texts are views of the parsed text, except the contents of an index made of several
// bracketed parts ("a[1][2]"), which are gathered into ownedRightText.
struct VornAlgebraicExpression::Split
{
    int code = OPERATOR_NONE;
    std::string_view leftText;
    std::string_view rightText;
    std::string ownedRightText;
    unsigned functionNameHash = 0;
    int argumentCount = 0;
    int functionResultType = DATA_TYPE_UNKNOWN;
};

// A part of the sites' text, from begin to end, and the range of sites that may lie in it, in the order of the
// text. A part the builder is given has no blanks at its ends, and its first site lies in it.
struct VornAlgebraicExpression::SitePart
{
    uint32_t begin;
    uint32_t end;
    uint32_t first;
    uint32_t last;
};

// Every operator of a text and its parentheses, found in one sweep before the tree is built: each level of
// the tree then looks only at the operators of its own part at its own depth, where splitting level by level
// would blank and sweep the part's text again. Only a text without quotes and brackets whose parentheses
// pair is read this way; for the others what a level sees depends on how its own part blanks.
//
// The sweep also notes, for each site, where the text before it ends and where the text after it begins once
// their blanks are dropped, so the operands of an operator and the inside of a parenthesis are trimmed without a
// look. No site can begin in the blanks that end a part: every operator that begins with a blank has a letter
// next.
class VornAlgebraicExpression::OperatorSites
{
public:
    // False for a text that must be parsed level by level.
    bool Find(std::string_view text);

    // Arrays grown for a long text are not kept for the next one.
    void ReleaseLargeArrays()
    {
        if (m_capacity > KEPT_CAPACITY) {
            m_sites.reset();
            m_openSites.reset();
            m_capacity = 0;
        }
    }

    // The whole text without its blanks at the ends.
    SitePart Whole() const
    {
        const uint32_t siteCount = m_siteCount;
        const uint32_t begin = SkipBlanks(0, m_endOfWords);
        return {begin, std::max(begin, m_endOfWords), FirstSiteFrom(0, siteCount, begin), siteCount};
    }

    // A part's ends lie in the text: begin <= end <= the text's size.
    std::string_view TextOf(uint32_t begin, uint32_t end) const
    {
        return std::string_view(m_text.data() + begin, end - begin);
    }
    std::string_view TextOf(const SitePart& part) const { return TextOf(part.begin, part.end); }

    // Whether the parentheses of a part of the text pair among themselves.
    static bool Pairs(std::string_view part)
    {
        int depth = 0;
        for (char c : part) {
            if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth < 0) {
                return false;
            }
        }
        return depth == 0;
    }

    // Whether a part is enclosed whole by one pair of parentheses.
    bool IsEnclosed(const SitePart& part) const
    {
        return m_text[part.begin] == '(' && m_sites[part.first].closeAt == part.end - 1;
    }
    // The inside of the pair that encloses a part, as it is and without its blanks at the ends.
    SitePart Inside(const SitePart& part) const { return {part.begin + 1, part.end - 1, part.first + 1, part.last}; }
    SitePart TrimmedInside(const SitePart& part) const
    {
        const uint32_t begin = std::min(m_sites[part.first].beginAfter, part.end - 1);
        return {begin, std::max(begin, m_sites[part.first].insideEnd), FirstSiteFrom(part.first + 1, part.last, begin),
                part.last};
    }

    // The first row in table order among the operators outside the part's own parentheses, at its leftmost
    // occurrence (the site's index); otherwise the part's first opening parenthesis (its site's index).
    bool FindOperatorSite(const SitePart& part, uint32_t& operatorSite, uint32_t& openSite) const
    {
        uint32_t row = ROW_COUNT;
        openSite = NO_SITE;
        // The part's parentheses pair: stepping over each of its parenthesised groups visits the sites outside
        // them alone.
        for (uint32_t index = part.first; index < part.last;) {
            const Site& site = m_sites[index];
            if (site.row == OPEN_PARENTHESIS) {
                if (openSite == NO_SITE) {
                    openSite = index;
                }
                index = site.nextOutside;
                continue;
            }
            if (site.row < row && site.end <= part.end) {
                row = site.row;
                operatorSite = index;
            }
            ++index;
        }
        return row != ROW_COUNT;
    }

    // The part's text before and after an operator site, as cut and without blanks at the ends.
    std::string_view TextLeftOf(const SitePart& part, uint32_t operatorSite) const
    {
        return TextOf(part.begin, m_sites[operatorSite].at);
    }
    std::string_view TextRightOf(const SitePart& part, uint32_t operatorSite) const
    {
        return TextOf(m_sites[operatorSite].end, part.end);
    }
    SitePart LeftOf(const SitePart& part, uint32_t operatorSite) const
    {
        return {part.begin, std::max(part.begin, m_sites[operatorSite].endBefore), part.first, operatorSite};
    }
    SitePart RightOf(const SitePart& part, uint32_t operatorSite) const
    {
        const uint32_t begin = std::min(m_sites[operatorSite].beginAfter, part.end);
        return {begin, part.end, FirstSiteFrom(operatorSite + 1, part.last, begin), part.last};
    }

    // A call's argument, a part of the text inside the parenthesis of an opening site, without blanks at its
    // ends and with only the sites in what is left. An argument the call does not have is empty.
    SitePart Argument(std::string_view argument, uint32_t openSite) const
    {
        if (argument.empty()) {
            return {0, 0, 0, 0};
        }
        const std::string_view trimmed = TrimBlanks(argument);
        const auto begin = static_cast<uint32_t>(trimmed.data() - m_text.data());
        const auto end = begin + static_cast<uint32_t>(trimmed.size());
        uint32_t last = m_sites[openSite].nextOutside;
        const uint32_t first = FirstSiteFrom(openSite + 1, last, begin);
        while (last > first && m_sites[last - 1].at >= end) {
            --last;
        }
        return {begin, end, first, last};
    }

    // Where an opening site and the parenthesis that closes it lie in a part.
    size_t OpenAt(const SitePart& part, uint32_t openSite) const { return m_sites[openSite].at - part.begin; }
    size_t CloseAt(const SitePart& part, uint32_t openSite) const { return m_sites[openSite].closeAt - part.begin; }
    int GetCode(uint32_t operatorSite) const { return OPERATOR_TABLE[m_sites[operatorSite].row].code; }

    static constexpr uint32_t NO_SITE = UINT32_MAX;

private:
    static constexpr uint32_t OPEN_PARENTHESIS = ROW_COUNT;

    // What the sweep makes of a byte: a plain character, a blank, a letter that can follow the space a word
    // operator begins with, an operator of one character that begins no other, the start of another operator, a
    // parenthesis, a byte whose blankness the locale decides, or (quotes and brackets) the end of the sweep.
    enum ByteClass : uint8_t
    {
        PLAIN,
        BLANK,
        WORD_LETTER,
        SINGLE_OPERATOR,
        OPERATOR_START,
        OPENING,
        CLOSING,
        ASK_LOCALE,
        LEVEL_BY_LEVEL
    };
    // The row of each operator of one character that begins no other.
    static constexpr std::array<uint8_t, 256> SINGLE_OPERATOR_ROWS = [] {
        std::array<uint8_t, 256> rows{};
        for (size_t byte = 0; byte < rows.size(); ++byte) {
            rows[byte] = static_cast<uint8_t>(std::countr_zero(ROWS_BY_FIRST_BYTE[byte]) % 32);
        }
        return rows;
    }();
    static constexpr std::array<uint8_t, 256> BYTE_CLASSES = [] {
        std::array<uint8_t, 256> classes{};
        for (size_t byte = 0; byte < classes.size(); ++byte) {
            const uint32_t rows = ROWS_BY_FIRST_BYTE[byte];
            if (rows == 0) {
                classes[byte] = BLANK_CLASSES[byte] == BlankClass::BLANK        ? BLANK
                                : BLANK_CLASSES[byte] == BlankClass::ASK_LOCALE ? ASK_LOCALE
                                                                                : PLAIN;
            } else if (std::has_single_bit(rows) && OPERATOR_TABLE[std::countr_zero(rows)].text.size() == 1) {
                classes[byte] = SINGLE_OPERATOR;
            } else {
                classes[byte] = OPERATOR_START;
            }
        }
        for (unsigned char byte : std::string_view("\"`[]")) {
            classes[byte] = LEVEL_BY_LEVEL;
        }
        classes['('] = OPENING;
        classes[')'] = CLOSING;
        classes[' '] = BLANK;
        for (size_t byte = 0; byte < classes.size(); ++byte) {
            if ((ROWS_BY_FIRST_BYTE[' '] & ROWS_BY_SECOND_BYTE[byte]) != 0 && byte != 0) {
                classes[byte] = WORD_LETTER;
            }
        }
        return classes;
    }();

    struct Site
    {
        uint32_t at;
        // Where the site's text ends: the operator, or the opening parenthesis alone.
        uint32_t end;
        uint32_t row;
        // Where the text before the site ends without its trailing blanks, and where the text after it begins
        // without its leading blanks (the text's size when nothing but blanks follows).
        uint32_t endBefore;
        uint32_t beginAfter;
        // For an opening parenthesis: where it closes, the first site after it closes, and where its inside
        // ends without trailing blanks.
        uint32_t closeAt;
        uint32_t nextOutside;
        uint32_t insideEnd;
    };

    // What every site has from the start; the sweep sets the rest once it is known, and only what a site of its
    // kind has is ever read.
    static void AddSite(Site& site, uint32_t at, uint32_t end, uint32_t row, uint32_t endBefore)
    {
        site.at = at;
        site.end = end;
        site.row = row;
        site.endBefore = endBefore;
    }

    // The rows among the candidates whose text occurs at a place, each a site. The operators that begin alike
    // ("<" and "<=") have the shorter in the later row: going from the last row, the sites of one place are
    // added in the order they end.
    static uint32_t AddSites(std::string_view text, uint32_t at, uint32_t candidates, uint32_t endBefore, Site* sites,
                             uint32_t siteCount)
    {
        while (candidates != 0) {
            const auto row = static_cast<uint32_t>(31 - std::countl_zero(candidates));
            candidates &= ~(1u << row);
            if (RowMatchesAt(text, at, OPERATOR_TABLE[row].text)) {
                AddSite(sites[siteCount++], at, at + static_cast<uint32_t>(OPERATOR_TABLE[row].text.size()), row,
                        endBefore);
            }
        }
        return siteCount;
    }

    uint32_t SkipBlanks(uint32_t begin, uint32_t end) const
    {
        while (begin < end && IsSpace(m_text[begin])) {
            ++begin;
        }
        return begin;
    }
    // Sites that begin in blanks dropped from the start of a part are no part of it.
    uint32_t FirstSiteFrom(uint32_t first, uint32_t last, uint32_t begin) const
    {
        while (first < last && m_sites[first].at < begin) {
            ++first;
        }
        return first;
    }

    // No byte begins more than two operators ("<" and "<=").
    static constexpr size_t MAX_SITES_PER_BYTE = 2;
    static constexpr size_t KEPT_CAPACITY = 4096;

    std::string_view m_text;
    uint32_t m_endOfWords = 0;
    // Operators and opening parentheses in the order of the text, and the opening parentheses still open while
    // the sweep goes; room for the most a text of m_capacity bytes can have.
    std::unique_ptr<Site[]> m_sites;
    uint32_t m_siteCount = 0;
    std::unique_ptr<uint32_t[]> m_openSites;
    size_t m_capacity = 0;
};

// One tight loop over the text's bytes, most of which are plain or blank.
[[gnu::noinline]] bool VornAlgebraicExpression::OperatorSites::Find(std::string_view text)
{
    m_text = text;
    m_siteCount = 0;
    if (text.size() >= UINT32_MAX / MAX_SITES_PER_BYTE) {
        return false;
    }
    if (text.size() > m_capacity) {
        m_capacity = std::max(text.size(), size_t{64});
        m_sites = std::make_unique_for_overwrite<Site[]>(m_capacity * MAX_SITES_PER_BYTE);
        m_openSites = std::make_unique_for_overwrite<uint32_t[]>(m_capacity);
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const auto size = static_cast<uint32_t>(text.size());
    Site* const sites = m_sites.get();
    uint32_t* const openSites = m_openSites.get();
    uint32_t siteCount = 0;
    uint32_t openCount = 0;
    // Where the text seen so far ends without its trailing blanks.
    uint32_t endOfWords = 0;
    // The sites whose text after them has not begun yet, from the first. Sites end in the order they are added:
    // one that begins inside another (" and or ") ends after it.
    uint32_t waitingSite = 0;
    const auto beginWords = [&](uint32_t at) {
        for (; waitingSite < siteCount && sites[waitingSite].end <= at; ++waitingSite) {
            sites[waitingSite].beginAfter = at;
        }
    };
    for (uint32_t at = 0; at < size; ++at) {
        unsigned char byte = bytes[at];
        uint8_t byteClass = BYTE_CLASSES[byte];
        // The classes in the order of how often expressions have them; plain bytes and blanks come in runs.
        if (byteClass == PLAIN) {
            beginWords(at);
            do {
                ++at;
            } while (at < size && BYTE_CLASSES[bytes[at]] == PLAIN);
            endOfWords = at;
            if (at == size) {
                break;
            }
            byte = bytes[at];
            byteClass = BYTE_CLASSES[byte];
        }
        if (byteClass == BLANK) {
            continue;
        }
        if (byteClass == ASK_LOCALE) {
            if (std::isspace(byte) == 0) {
                beginWords(at);
                endOfWords = at + 1;
            }
            continue;
        }
        beginWords(at);
        if (byteClass == WORD_LETTER) {
            // A word operator is found at its first letter, after the space it begins with.
            if (at > 0 && bytes[at - 1] == ' ') {
                siteCount = AddSites(text, at - 1, ROWS_BY_FIRST_BYTE[' '] & ROWS_BY_SECOND_BYTE[byte], endOfWords,
                                     sites, siteCount);
            }
            endOfWords = at + 1;
            continue;
        }
        if (byteClass == OPERATOR_START) {
            const unsigned char next = at + 1 < size ? bytes[at + 1] : 0;
            siteCount =
                AddSites(text, at, ROWS_BY_FIRST_BYTE[byte] & ROWS_BY_SECOND_BYTE[next], endOfWords, sites, siteCount);
            endOfWords = at + 1;
            continue;
        }
        if (byteClass == SINGLE_OPERATOR) {
            AddSite(sites[siteCount++], at, at + 1, SINGLE_OPERATOR_ROWS[byte], endOfWords);
            endOfWords = at + 1;
            continue;
        }
        if (byteClass == OPENING) {
            openSites[openCount++] = siteCount;
            AddSite(sites[siteCount++], at, at + 1, OPEN_PARENTHESIS, endOfWords);
            endOfWords = at + 1;
            continue;
        }
        if (byteClass == CLOSING) {
            if (openCount == 0) {
                return false;
            }
            Site& open = sites[openSites[--openCount]];
            open.closeAt = at;
            open.nextOutside = siteCount;
            // The inside of the pair ends where its words do, and never before it begins.
            open.insideEnd = std::max(endOfWords, open.at + 1);
            endOfWords = at + 1;
            continue;
        }
        // Quotes and brackets.
        return false;
    }
    beginWords(size);
    m_siteCount = siteCount;
    m_endOfWords = endOfWords;
    return openCount == 0;
}

VornAlgebraicExpression::~VornAlgebraicExpression()
{
    if (m_storage != nullptr) {
        TreeStorage::Release(m_storage);
    }
}

// Every node lives in its tree's storage, which the root's destructor has already given back.
void VornAlgebraicExpression::operator delete(void*, size_t) {}

const VornExpressionProgram* VornAlgebraicExpression::KeepProgram(std::unique_ptr<VornExpressionProgram> program) const
{
    return m_storage->KeepProgram(std::move(program));
}

[[gnu::always_inline]] inline VornAlgebraicExpression*
VornAlgebraicExpression::CreateRoot(TreeStorage& storage, std::string_view text, OperatorSites& sites)
{
    return sites.Find(text) ? CreateNodeAtSites(storage, sites.Whole(), 1, sites) : CreateNode(storage, text, 1);
}

// The nodes view one copy of the text, which the storage keeps. Each thread keeps its sites' arrays from parse
// to parse; a parse started while another is under way on the same thread has arrays of its own.
std::unique_ptr<VornAlgebraicExpression> VornAlgebraicExpression::CreateFromString(std::string_view text)
{
    thread_local OperatorSites t_sites;
    thread_local bool t_sitesInUse = false;
    // The storage goes back if the parse fails; the root owns it once the tree is whole.
    struct ReleaseStorage
    {
        void operator()(TreeStorage* storage) const { TreeStorage::Release(storage); }
    };
    std::unique_ptr<TreeStorage, ReleaseStorage> storage(TreeStorage::Take());
    const uint64_t generation = VornVariableScope::GetLookupGeneration();
    const std::string_view copy = storage->KeepText(text);
    VornAlgebraicExpression* root = nullptr;
    if (t_sitesInUse) {
        OperatorSites sites;
        root = CreateRoot(*storage, copy, sites);
    } else {
        t_sitesInUse = true;
        struct Release
        {
            ~Release()
            {
                t_sites.ReleaseLargeArrays();
                t_sitesInUse = false;
            }
        } release;
        root = CreateRoot(*storage, copy, t_sites);
    }
    if (generation == VornVariableScope::GetLookupGeneration()) {
        storage->NoteTypedGeneration(generation);
    }
    root->m_storage = storage.release();
    root->m_hasProgramGeneration = false;
    root->m_program = nullptr;
    return std::unique_ptr<VornAlgebraicExpression>(root);
}

void VornAlgebraicExpression::FailDepth(std::string_view text)
{
    VORN_ERROR("Algebraic expression error",
               Stringf("An algebraic expression is nested more than %d operations deep at \"%s\".",
                       MAX_EXPRESSION_DEPTH, std::string(text).c_str()));
}

VornAlgebraicExpression* VornAlgebraicExpression::CreateNode(TreeStorage& storage, std::string_view text, int depth)
{
    if (depth > MAX_EXPRESSION_DEPTH) {
        FailDepth(text);
    }
    const std::string_view nodeText = StripEnclosingParentheses(TrimBlanks(text));
    VornAlgebraicExpression* node = storage.NewNode();
    Split split;
    if (FindSplit(nodeText, split)) {
        node->BuildOperatorNode(storage, split, depth);
    } else {
        node->BuildLeaf(nodeText, true);
    }
    node->FinishNode(nodeText);
    node->KeepNaturalDataTypeFromOperands(VornVariableScope::GetLookupGeneration());
    return node;
}

// Inlined where a part is made into a node: most parts are leaves, built without a call of their own.
[[gnu::always_inline]] inline VornAlgebraicExpression*
VornAlgebraicExpression::CreateNodeAtSites(TreeStorage& storage, const SitePart& trimmed, int depth,
                                           const OperatorSites& sites)
{
    VornAlgebraicExpression* node = storage.NewNode();
    if (trimmed.first == trimmed.last) {
        // No operator and no parenthesis.
        node->BuildSweptLeaf(sites.TextOf(trimmed));
    } else {
        node->BuildAtSites(storage, trimmed, depth, sites);
    }
    return node;
}

void VornAlgebraicExpression::BuildAtSites(TreeStorage& storage, const SitePart& trimmed, int depth,
                                           const OperatorSites& sites)
{
    VornAlgebraicExpression* node = this;
    SitePart part = trimmed;
    for (;;) {
        // The node's text keeps what blanks the enclosing parentheses held; the search goes without them.
        std::string_view nodeText = sites.TextOf(part);
        SitePart working = part;
        if (sites.IsEnclosed(part)) {
            nodeText = sites.TextOf(sites.Inside(part));
            working = sites.TrimmedInside(part);
        }
        uint32_t operatorSite = 0;
        uint32_t openSite = OperatorSites::NO_SITE;
        if (working.begin == working.end) {
            node->BuildLeaf(nodeText, false);
        } else if (sites.FindOperatorSite(working, operatorSite, openSite)) {
            if (node->BuildOperatorNodeAtSites(storage, working, operatorSite, depth, sites, part)) {
                node->FinishNode(nodeText);
                node = node->m_rightOperand;
                ++depth;
                continue;
            }
        } else if (openSite == OperatorSites::NO_SITE ||
                   !node->BuildFunctionNodeAtSites(storage, working, openSite, depth, sites)) {
            node->BuildLeaf(nodeText, false);
        }
        node->FinishNode(nodeText);
        if (node->m_isVariable) {
            node->KeepVariableOfLeaf(VornVariableScope::GetLookupGeneration());
        }
        return;
    }
}

[[gnu::always_inline]] inline void VornAlgebraicExpression::FinishNode(std::string_view nodeText)
{
    m_text = nodeText;
    if (IsLiteral()) {
        ConvertLiteral();
    }
}

bool VornAlgebraicExpression::FindSplit(std::string_view text, Split& split)
{
    const std::string_view workingText = TrimBlanks(text);
    const SearchText searchText(workingText);
    size_t row = 0;
    size_t at = 0;
    if (!FindOperatorRow(searchText.Get(), row, at)) {
        return FindFunctionCallSplit(workingText, searchText.Get(), split);
    }
    MakeOperatorSplit(workingText, row, at, split);
    return true;
}

void VornAlgebraicExpression::MakeOperatorSplit(std::string_view workingText, size_t row, size_t at, Split& split)
{
    split.code = OPERATOR_TABLE[row].code;
    split.leftText = TrimBlanks(workingText.substr(0, at));
    if (split.code == OPERATOR_ARRAY) {
        split.ownedRightText = GetBracketContents(workingText);
        split.rightText = split.ownedRightText;
    } else {
        split.rightText = DropLeadingBlanks(workingText.substr(at + OPERATOR_TABLE[row].text.size()));
    }
}

// name(arguments): the name is everything before the first "(" (a blank before the parenthesis becomes
// part of the name), the arguments run to the first ")" and are split at every comma. Only a name
// registered for that many arguments makes a call.
bool VornAlgebraicExpression::FindFunctionCallSplit(std::string_view workingText, std::string_view searchText,
                                                    Split& split)
{
    size_t openAt = searchText.find('(');
    if (openAt == std::string_view::npos) {
        return false;
    }
    size_t closeAt = searchText.find(')');
    if (closeAt == std::string_view::npos || closeAt < openAt) {
        return false;
    }
    return MakeFunctionCallSplit(workingText, searchText.substr(0, openAt), openAt, closeAt, split);
}

bool VornAlgebraicExpression::MakeFunctionCallSplit(std::string_view workingText, std::string_view name, size_t openAt,
                                                    size_t closeAt, Split& split)
{
    unsigned nameHash = HashedCaseInsensitiveString::CalculateHash(ToLowerCase(std::string(name)));
    const std::string_view arguments = workingText.substr(openAt + 1, closeAt - openAt - 1);
    const size_t firstComma = arguments.find(',');
    int argumentCount =
        arguments.empty() ? 0 : 1 + static_cast<int>(std::count(arguments.begin(), arguments.end(), ','));
    int resultType = GetFunctionResultType(argumentCount, nameHash);
    if (resultType == DATA_TYPE_UNKNOWN) {
        return false;
    }
    split.code = OPERATOR_FUNCTION;
    split.leftText = arguments.substr(0, firstComma);
    if (argumentCount > 1) {
        const std::string_view rest = arguments.substr(firstComma + 1);
        split.rightText = rest.substr(0, rest.find(','));
    }
    split.functionNameHash = nameHash;
    split.argumentCount = argumentCount;
    split.functionResultType = resultType;
    return true;
}

// Negation becomes an equality with the empty value; the text left of "!" or " not " is dropped.
void VornAlgebraicExpression::BuildOperatorNode(TreeStorage& storage, const Split& split, int depth)
{
    if (split.code == OPERATOR_NOT) {
        m_operator = OPERATOR_EQUAL;
        m_leftOperand = CreateNode(storage, split.rightText, depth + 1);
        m_rightOperand = CreateNode(storage, std::string_view(), depth + 1);
        return;
    }
    m_operator = split.code;
    std::string_view rightText = split.rightText;
    if (split.code == OPERATOR_ARRAY) {
        // The contents of the index are no part of the parsed text: the storage keeps them for the right operand.
        rightText = storage.KeepText(split.ownedRightText);
    }
    m_leftOperand = CreateNode(storage, split.leftText, depth + 1);
    m_rightOperand = CreateNode(storage, rightText, depth + 1);
    if (split.code == OPERATOR_FUNCTION) {
        m_functionNameHash = split.functionNameHash;
        m_argumentCount = split.argumentCount;
        m_dataType = split.functionResultType;
    }
}

// An operator's operands lie outside its part's parentheses, so they pair. A node too deep fails naming its
// first operand's text as it was cut.
[[gnu::always_inline]] inline bool
VornAlgebraicExpression::BuildOperatorNodeAtSites(TreeStorage& storage, const SitePart& part, uint32_t operatorSite,
                                                  int depth, const OperatorSites& sites, SitePart& rightPart)
{
    const int code = sites.GetCode(operatorSite);
    if (code == OPERATOR_NOT) {
        if (depth >= MAX_EXPRESSION_DEPTH) {
            FailDepth(sites.TextRightOf(part, operatorSite));
        }
        m_operator = OPERATOR_EQUAL;
        m_leftOperand = CreateNodeAtSites(storage, sites.RightOf(part, operatorSite), depth + 1, sites);
        m_rightOperand = CreateNode(storage, std::string_view(), depth + 1);
        KeepNaturalDataTypeOfOperation(VornVariableScope::GetLookupGeneration());
        return false;
    }
    if (depth >= MAX_EXPRESSION_DEPTH) {
        FailDepth(sites.TextLeftOf(part, operatorSite));
    }
    m_operator = code;
    m_leftOperand = CreateNodeAtSites(storage, sites.LeftOf(part, operatorSite), depth + 1, sites);
    const SitePart right = sites.RightOf(part, operatorSite);
    // A sign ("-x") takes its right operand's type, which must be built first.
    if (right.first != right.last && !m_leftOperand->m_text.empty()) {
        m_rightOperand = storage.NewNode();
        KeepNaturalDataTypeOfOperation(VornVariableScope::GetLookupGeneration());
        rightPart = right;
        return true;
    }
    m_rightOperand = CreateNodeAtSites(storage, right, depth + 1, sites);
    KeepNaturalDataTypeOfOperation(VornVariableScope::GetLookupGeneration());
    return false;
}

// A call at the part's first parenthesis, when its name is registered for that many arguments. The arguments
// are cut at commas, which may fall inside parentheses of their own: an argument whose parentheses do not pair
// is parsed level by level.
bool VornAlgebraicExpression::BuildFunctionNodeAtSites(TreeStorage& storage, const SitePart& part, uint32_t openSite,
                                                       int depth, const OperatorSites& sites)
{
    const std::string_view text = sites.TextOf(part);
    const size_t openAt = sites.OpenAt(part, openSite);
    Split split;
    if (!MakeFunctionCallSplit(text, text.substr(0, openAt), openAt, sites.CloseAt(part, openSite), split)) {
        return false;
    }
    if (depth >= MAX_EXPRESSION_DEPTH) {
        FailDepth(split.leftText);
    }
    m_operator = OPERATOR_FUNCTION;
    m_leftOperand = OperatorSites::Pairs(split.leftText)
                        ? CreateNodeAtSites(storage, sites.Argument(split.leftText, openSite), depth + 1, sites)
                        : CreateNode(storage, split.leftText, depth + 1);
    m_rightOperand = OperatorSites::Pairs(split.rightText)
                         ? CreateNodeAtSites(storage, sites.Argument(split.rightText, openSite), depth + 1, sites)
                         : CreateNode(storage, split.rightText, depth + 1);
    m_functionNameHash = split.functionNameHash;
    m_argumentCount = split.argumentCount;
    m_dataType = split.functionResultType;
    return true;
}

// A leaf of the swept parse has no brackets. Most of its numbers are a few digits alone: their value is read in
// the same look as their type.
[[gnu::always_inline]] inline void VornAlgebraicExpression::BuildSweptLeaf(std::string_view text)
{
    m_text = text;
    if (text.size() >= 2 && text[0] == '$') {
        m_isVariable = true;
        KeepVariableOfLeaf(VornVariableScope::GetLookupGeneration());
        return;
    }
    if (int value = 0; ReadDigitsAlone(text, value)) {
        m_dataType = DATA_TYPE_INT;
        KeepIntLiteral(value);
        return;
    }
    BuildLeaf(text, false);
    ConvertLiteral();
}

[[gnu::always_inline]] inline void VornAlgebraicExpression::BuildLeaf(std::string_view text, bool mayHaveBrackets)
{
    if (text.size() >= 2 && text[0] == '$') {
        m_isVariable = true;
        m_hasIndexedName = mayHaveBrackets && HasIndexedName(text);
        return;
    }
    m_dataType = GetNumberDataType(text);
    if (m_dataType != DATA_TYPE_UNKNOWN) {
        return;
    }
    m_dataType =
        (EqualsInLowerCase(text, "true") || EqualsInLowerCase(text, "false")) ? DATA_TYPE_BOOL : DATA_TYPE_STRING;
}

// A literal's conversions depend on its text alone; they are made here by the evaluation's own rules, a
// number's text read once.
[[gnu::always_inline]] inline void VornAlgebraicExpression::KeepIntLiteral(int value)
{
    m_literalAsInt = value;
    m_literalAsBool = value != 0;
    m_literalAsFloat = static_cast<float>(value);
    m_hasConvertedLiteral = true;
}

void VornAlgebraicExpression::ConvertLiteral()
{
    if (m_dataType == DATA_TYPE_INT) {
        KeepIntLiteral(ReadIntLiteral(m_text));
        return;
    }
    if (m_dataType == DATA_TYPE_FLOAT) {
        m_literalAsFloat = static_cast<float>(std::atof(std::string(m_text).c_str()));
        m_literalAsBool = m_literalAsFloat != 0.0f;
        m_literalAsInt = TruncateToInt(static_cast<double>(m_literalAsFloat + 0.5f));
    } else {
        m_literalAsBool = EvaluateAsBool();
        m_literalAsInt = EvaluateAsInt();
        m_literalAsFloat = EvaluateAsFloat();
    }
    m_hasConvertedLiteral = true;
}
