/*
 * Parses a text into a Node tree by repeated splitting. FindSplit blanks quoted and bracketed
 * text, tries each OPERATOR_TABLE row in order and cuts the working text at the first hit, and
 * otherwise tries a function call. Parse recurses on both sides until no split is left, then types
 * the leaf. DescribeReference and DescribeEngine print this tree and the engine's tree in one
 * shared line format, so the two parse descriptions can be compared as plain text.
 */
#pragma once
// The algebraic expression parse in its first, plain form: every step on string copies, every operator row
// searched for with its own find, every literal read by the C library. The fuzz targets hold the engine's
// parse to it: both describe a text's tree, its literals' values included (or the refusal), in the same
// words, so any text on which the two disagree is a finding.
#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Math/FloatMath.h"
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornAlgebraicExpression.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace reference_expression {

struct OperatorRow
{
    std::string_view text;
    int code;
};

// Row order is precedence: the first row found anywhere decides the split, so " or " binds
// loosest, and "!=" and ">=" must precede "!" and ">" or "a != b" would split at "!". The first
// occurrence is taken, so "1 - 2 - 3" splits into "1" and "2 - 3". Worded rows need a blank on
// each side within the trimmed text.
inline constexpr OperatorRow OPERATOR_TABLE[] = {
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

// A parse-tree node: code stays OPERATOR_NONE for a leaf, whose dataType says how its text reads,
// while a function node keeps its hash and its real argument count but only its first two
// arguments as operands.
struct Node
{
    int code = OPERATOR_NONE;
    int dataType = DATA_TYPE_UNKNOWN;
    std::string text;
    unsigned functionNameHash = 0;
    int argumentCount = 0;
    bool isVariable = false;
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
};

struct Split
{
    int code = OPERATOR_NONE;
    std::string leftText;
    std::string rightText;
    unsigned functionNameHash = 0;
    int argumentCount = 0;
    int functionResultType = DATA_TYPE_UNKNOWN;
};

inline bool IsBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

inline std::string StripEnclosingParentheses(const std::string& text)
{
    // A text loses one pair only if it opens with "(" and that parenthesis closes at the very end:
    // "(a+b)" gives "a+b", while "(a)+(b)" comes back whole because the level reaches 0 before the
    // last character.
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
    // Reached only without an early return, so an unbalanced text such as "((a)" arrives here with
    // the level still at 1.
    VORN_ASSERT(parenLevel == 0, "Algebraic expression error",
                Stringf("The algebraic expression \"%s\" contained mismatched parentheses.", text.c_str()));
    return text.substr(1, text.size() - 2);
}

inline void BlankQuotedText(std::string& text)
{
    bool inDoubleQuotes = false;
    bool inBackquotes = false;
    // The quote marks stay and only what lies between them turns into blanks, so no operator
    // inside a string is found; an unclosed quote blanks everything after it.
    for (char& c : text) {
        if (c == '"') {
            inDoubleQuotes = !inDoubleQuotes;
        } else if (c == '`') {
            inBackquotes = !inBackquotes;
        } else if (inDoubleQuotes || inBackquotes) {
            c = ' ';
        }
    }
}

inline void BlankInsideOutermostPairs(std::string& text, char open, char close)
{
    // Keeps the outermost open and close characters and blanks everything between them, nested
    // pairs included: "f(a+(b))" becomes "f(     )".
    int depth = 0;
    for (char& c : text) {
        if (c == open) {
            if (depth > 0) {
                c = ' ';
            }
            ++depth;
        } else if (c == close && depth > 0) {
            --depth;
            if (depth > 0) {
                c = ' ';
            }
        } else if (depth > 0) {
            c = ' ';
        }
    }
}

inline std::string BuildSearchText(const std::string& workingText)
{
    std::string searchText = workingText;
    BlankQuotedText(searchText);
    BlankInsideOutermostPairs(searchText, '(', ')');
    BlankInsideOutermostPairs(searchText, '[', ']');
    // Blanking keeps every position, so an index found in the search text cuts the working text at
    // the same place.
    return ToLowerCase(searchText);
}

inline std::string GetBracketContents(const std::string& workingText)
{
    std::string contents;
    int depth = 0;
    // Collects every character inside any bracket pair and drops the nested brackets: "a[b[c]]"
    // gives "bc"; a stray "]" at depth 0 is ignored.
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

inline std::string DropLeadingBlanks(const std::string& text)
{
    size_t first = 0;
    while (first < text.size() && IsBlank(text[first])) {
        ++first;
    }
    return text.substr(first);
}

inline int GetNumberDataType(const std::string& text)
{
    bool seenDigit = false;
    bool seenPoint = false;
    // Accepts a sign only at index 0, digits, and at most one point, and needs at least one digit:
    // "-1" is int, ".5" and "3." are float, and "1.2.3", "+" and "." are unknown.
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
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

inline bool FindFunctionCallSplit(const std::string& workingText, const std::string& searchText, Split& split)
{
    size_t openAt = searchText.find('(');
    if (openAt == std::string::npos) {
        return false;
    }
    // The name is whatever comes before the first "(" of the lower-cased search text, so "Max(a,
    // b)" hashes "max"; closeAt is the first ")" that survived the blanking, which closes the
    // outermost pair.
    unsigned nameHash = HashedCaseInsensitiveString::CalculateHash(searchText.substr(0, openAt));
    size_t closeAt = searchText.find(')');
    if (closeAt == std::string::npos || closeAt < openAt) {
        return false;
    }
    // The arguments are cut from the working text, so nested and quoted content comes back; a name
    // and count the engine has no result type for is no split, and the text becomes a leaf.
    std::vector<std::string> arguments = SplitString(workingText.substr(openAt + 1, closeAt - openAt - 1), ',', false);
    int argumentCount = static_cast<int>(arguments.size());
    int resultType = VornAlgebraicExpression::GetFunctionResultType(argumentCount, nameHash);
    if (resultType == DATA_TYPE_UNKNOWN) {
        return false;
    }
    split.code = OPERATOR_FUNCTION;
    split.leftText = arguments.size() > 0 ? arguments[0] : std::string();
    split.rightText = arguments.size() > 1 ? arguments[1] : std::string();
    split.functionNameHash = nameHash;
    split.argumentCount = argumentCount;
    split.functionResultType = resultType;
    return true;
}

inline bool FindSplit(const std::string& text, Split& split)
{
    std::string workingText = TrimWhitespace(text);
    std::string searchText = BuildSearchText(workingText);
    for (const OperatorRow& row : OPERATOR_TABLE) {
        size_t at = searchText.find(row.text);
        if (at == std::string::npos) {
            continue;
        }
        split.code = row.code;
        split.leftText = TrimWhitespace(workingText.substr(0, at));
        if (row.code == OPERATOR_ARRAY) {
            // The index comes from the brackets of the whole text rather than from the split
            // point: "arr[2]" splits into "arr" and "2".
            split.rightText = GetBracketContents(workingText);
        } else {
            split.rightText = DropLeadingBlanks(workingText.substr(at + row.text.size()));
        }
        return true;
    }
    return FindFunctionCallSplit(workingText, searchText, split);
}

inline std::unique_ptr<Node> Parse(const std::string& text, int depth = 1)
{
    // The root is depth 1, and each operand level adds one.
    if (depth > VornAlgebraicExpression::MAX_EXPRESSION_DEPTH) {
        VORN_ERROR("Algebraic expression error",
                   Stringf("An algebraic expression is nested more than %d operations deep at \"%s\".",
                           VornAlgebraicExpression::MAX_EXPRESSION_DEPTH, text.c_str()));
    }
    auto node = std::make_unique<Node>();
    node->text = StripEnclosingParentheses(TrimWhitespace(text));
    Split split;
    if (!FindSplit(node->text, split)) {
        // "$" followed by at least one character is a variable; a lone "$" falls through and
        // becomes a string literal.
        if (node->text.size() >= 2 && node->text[0] == '$') {
            node->isVariable = true;
        } else if ((node->dataType = GetNumberDataType(node->text)) == DATA_TYPE_UNKNOWN) {
            std::string lower = ToLowerCase(node->text);
            node->dataType = (lower == "true" || lower == "false") ? DATA_TYPE_BOOL : DATA_TYPE_STRING;
        }
        return node;
    }
    // "!" and " not " have no left operand, so "!x" becomes an equality between x and a node
    // parsed from an empty text.
    if (split.code == OPERATOR_NOT) {
        node->code = OPERATOR_EQUAL;
        node->left = Parse(split.rightText, depth + 1);
        node->right = Parse(std::string(), depth + 1);
        return node;
    }
    node->code = split.code;
    node->left = Parse(split.leftText, depth + 1);
    node->right = Parse(split.rightText, depth + 1);
    // Function nodes take the engine's result type; operator nodes keep DATA_TYPE_UNKNOWN.
    if (split.code == OPERATOR_FUNCTION) {
        node->functionNameHash = split.functionNameHash;
        node->argumentCount = split.argumentCount;
        node->dataType = split.functionResultType;
    }
    return node;
}

// One line per node, operands indented below it.
inline void Describe(int code, int dataType, std::string_view text, unsigned hash, int argumentCount, bool isVariable,
                     int depth, std::string& out)
{
    // Indent is one space per depth level, and every field is printed in decimal, so equal trees
    // give equal text.
    out += std::string(static_cast<size_t>(depth), ' ') +
           Stringf("op %d type %d hash %u args %d var %d [", code, dataType, hash, argumentCount, isVariable ? 1 : 0) +
           std::string(text) + "]";
}

inline std::string DescribeLiteralValues(int asInt, float asFloat, bool asBool)
{
    // %a prints the float in hexadecimal, exact to the last bit, so two values that print alike
    // are the same float.
    return Stringf(" = %d %a %d", asInt, static_cast<double>(asFloat), asBool ? 1 : 0);
}

// A literal's values as int, float and bool, by the evaluation's rules for its type.
inline std::string DescribeReferenceLiteral(const Node& node)
{
    const char* text = node.text.c_str();
    switch (node.dataType) {
    case DATA_TYPE_BOOL: {
        const bool value = CompareStringsCaseInsensitive(node.text, "true") == 0;
        return DescribeLiteralValues(value ? 1 : 0, value ? 1.0f : 0.0f, value);
    }
    case DATA_TYPE_INT: {
        const int value = std::atoi(text);
        return DescribeLiteralValues(value, static_cast<float>(value), value != 0);
    }
    case DATA_TYPE_FLOAT: {
        const float value = static_cast<float>(std::atof(text));
        // The int view adds 0.5 before TruncateToInt: "2.6" gives TruncateToInt of 3.1.
        return DescribeLiteralValues(TruncateToInt(static_cast<double>(value + 0.5f)), value, value != 0.0f);
    }
    default:
        // atoi and atof stop at the first character they cannot use, so "12abc" gives 12 and 12.0;
        // the bool is whether the text has any characters.
        return DescribeLiteralValues(std::atoi(text), static_cast<float>(std::atof(text)), !node.text.empty());
    }
}

inline void DescribeReference(const Node* node, int depth, std::string& out)
{
    if (!node) {
        return;
    }
    Describe(node->code, node->dataType, node->text, node->functionNameHash, node->argumentCount, node->isVariable,
             depth, out);
    // Only leaves that are neither operators nor variables print values; children follow in
    // preorder, left before right.
    out += (node->code == OPERATOR_NONE && !node->isVariable ? DescribeReferenceLiteral(*node) : std::string()) + "\n";
    DescribeReference(node->left.get(), depth + 1, out);
    DescribeReference(node->right.get(), depth + 1, out);
}

inline void DescribeEngine(const VornAlgebraicExpression* node, int depth, std::string& out)
{
    if (!node) {
        return;
    }
    Describe(node->GetOperator(), node->GetDataType(), node->GetText(), node->GetFunctionNameHash(),
             node->GetArgumentCount(), node->IsVariable(), depth, out);
    if (node->GetOperator() == OPERATOR_NONE && !node->IsVariable()) {
        // The engine's own EvaluateAs calls supply these values, so a literal the two read
        // differently shows up as differing text.
        out += DescribeLiteralValues(node->EvaluateAsInt(), node->EvaluateAsFloat(), node->EvaluateAsBool());
    }
    out += "\n";
    DescribeEngine(node->GetLeftOperand(), depth + 1, out);
    DescribeEngine(node->GetRightOperand(), depth + 1, out);
}

// The tree each parse makes of the text, or its refusal's message.
inline std::string DescribeReferenceParse(const std::string& text)
{
    std::string out;
    try {
        DescribeReference(Parse(text).get(), 0, out);
    } catch (const VornException& exception) {
        return "refused: " + exception.m_message;
    }
    return out;
}

inline std::string DescribeEngineParse(const std::string& text)
{
    std::string out;
    try {
        DescribeEngine(VornAlgebraicExpression::CreateFromString(text).get(), 0, out);
    } catch (const VornException& exception) {
        return "refused: " + exception.m_message;
    }
    return out;
}

} // namespace reference_expression
