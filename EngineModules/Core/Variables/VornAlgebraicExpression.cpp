// Parsing of algebraic expressions: text into a tree of nodes.
#include "Core/Variables/VornAlgebraicExpression.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Text/StringUtilities.h"

#include <cctype>
#include <string_view>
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

bool IsSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Removes one pair of parentheses that encloses the whole text; a first parenthesis that closes before
// the last character ("(a)+(b)") leaves the text as it is.
std::string StripEnclosingParentheses(const std::string& text)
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
    VORN_ASSERT(parenLevel == 0, "Algebraic expression error",
                Stringf("The algebraic expression \"%s\" contained mismatched parentheses.", text.c_str()));
    return text.substr(1, text.size() - 2);
}

// Double quotes and backquotes each toggle their own quoting; what they quote is never searched.
void BlankQuotedText(std::string& text)
{
    bool inDoubleQuotes = false;
    bool inBackquotes = false;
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

// Blanks everything inside the outermost pairs, inner pairs included; the outermost pair stays.
void BlankInsideOutermostPairs(std::string& text, char open, char close)
{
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

// The text in which operators are looked for: same length and positions as the working text, with
// quoted, parenthesised and bracketed parts blanked, in lower case.
std::string BuildSearchText(const std::string& workingText)
{
    std::string searchText = workingText;
    BlankQuotedText(searchText);
    BlankInsideOutermostPairs(searchText, '(', ')');
    BlankInsideOutermostPairs(searchText, '[', ']');
    return ToLowerCase(searchText);
}

// Every character inside square brackets, at any depth, without the brackets themselves: "a[1][2]" gives
// "12" and "a[b[1]]" gives "b1".
std::string GetBracketContents(const std::string& workingText)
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

std::string DropLeadingBlanks(const std::string& text)
{
    size_t first = 0;
    while (first < text.size() && IsSpace(text[first])) {
        ++first;
    }
    return text.substr(first);
}

// Digits anywhere, one ".", a sign only first, and at least one digit.
int GetNumberDataType(const std::string& text)
{
    bool seenDigit = false;
    bool seenPoint = false;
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

// What the variable lookup reads as an index: a "[" before a later "]".
bool HasIndexedName(const std::string& name)
{
    size_t openAt = name.find('[');
    size_t closeAt = name.find(']');
    return openAt != std::string::npos && closeAt != std::string::npos && openAt < closeAt;
}

} // namespace

struct VornAlgebraicExpression::Split
{
    int code = OPERATOR_NONE;
    std::string leftText;
    std::string rightText;
    unsigned functionNameHash = 0;
    int argumentCount = 0;
    int functionResultType = DATA_TYPE_UNKNOWN;
};

std::unique_ptr<VornAlgebraicExpression> VornAlgebraicExpression::CreateFromString(const std::string& text)
{
    std::unique_ptr<VornAlgebraicExpression> root = CreateNode(text, 1);
    root->m_isRoot = true;
    return root;
}

std::unique_ptr<VornAlgebraicExpression> VornAlgebraicExpression::CreateNode(const std::string& text, int depth)
{
    if (depth > MAX_EXPRESSION_DEPTH) {
        VORN_ERROR("Algebraic expression error",
                   Stringf("An algebraic expression is nested more than %d operations deep at \"%s\".",
                           MAX_EXPRESSION_DEPTH, text.c_str()));
    }
    std::string nodeText = StripEnclosingParentheses(TrimWhitespace(text));
    auto node = std::make_unique<VornAlgebraicExpression>();
    Split split;
    if (FindSplit(nodeText, split)) {
        node->BuildOperatorNode(split, depth);
    } else {
        node->BuildLeaf(nodeText);
    }
    node->m_text = nodeText;
    if (node->IsLiteral()) {
        node->ConvertLiteral();
    }
    return node;
}

bool VornAlgebraicExpression::FindSplit(const std::string& text, Split& split)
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
            split.rightText = GetBracketContents(workingText);
        } else {
            split.rightText = DropLeadingBlanks(workingText.substr(at + row.text.size()));
        }
        return true;
    }
    return FindFunctionCallSplit(workingText, searchText, split);
}

// name(arguments): the name is everything before the first "(" (a blank before the parenthesis becomes
// part of the name), the arguments run to the first ")" and are split at every comma. Only a name
// registered for that many arguments makes a call.
bool VornAlgebraicExpression::FindFunctionCallSplit(const std::string& workingText, const std::string& searchText,
                                                    Split& split)
{
    size_t openAt = searchText.find('(');
    if (openAt == std::string::npos) {
        return false;
    }
    unsigned nameHash = HashedCaseInsensitiveString::CalculateHash(searchText.substr(0, openAt));
    size_t closeAt = searchText.find(')');
    if (closeAt == std::string::npos || closeAt < openAt) {
        return false;
    }
    std::vector<std::string> arguments = SplitString(workingText.substr(openAt + 1, closeAt - openAt - 1), ',', false);
    int argumentCount = static_cast<int>(arguments.size());
    int resultType = GetFunctionResultType(argumentCount, nameHash);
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

// Negation becomes an equality with the empty value; the text left of "!" or " not " is dropped.
void VornAlgebraicExpression::BuildOperatorNode(const Split& split, int depth)
{
    if (split.code == OPERATOR_NOT) {
        m_operator = OPERATOR_EQUAL;
        m_leftOperand = CreateNode(split.rightText, depth + 1);
        m_rightOperand = CreateNode(std::string(), depth + 1);
        return;
    }
    m_operator = split.code;
    m_leftOperand = CreateNode(split.leftText, depth + 1);
    m_rightOperand = CreateNode(split.rightText, depth + 1);
    if (split.code == OPERATOR_FUNCTION) {
        m_functionNameHash = split.functionNameHash;
        m_argumentCount = split.argumentCount;
        m_dataType = split.functionResultType;
    }
}

void VornAlgebraicExpression::BuildLeaf(const std::string& text)
{
    if (text.size() >= 2 && text[0] == '$') {
        m_isVariable = true;
        m_hasIndexedName = HasIndexedName(text);
        return;
    }
    m_dataType = GetNumberDataType(text);
    if (m_dataType != DATA_TYPE_UNKNOWN) {
        return;
    }
    std::string lower = ToLowerCase(text);
    m_dataType = (lower == "true" || lower == "false") ? DATA_TYPE_BOOL : DATA_TYPE_STRING;
}

// A literal's conversions depend on its text alone; they are made here by the evaluation's own rules.
void VornAlgebraicExpression::ConvertLiteral()
{
    m_literalAsBool = EvaluateAsBool();
    m_literalAsInt = EvaluateAsInt();
    m_literalAsFloat = EvaluateAsFloat();
    m_hasConvertedLiteral = true;
}
