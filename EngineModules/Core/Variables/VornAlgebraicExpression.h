#pragma once
// An algebraic expression such as "$lives > 0 and $score >= 100" or "RandomInt(1, 6) + $bonus", parsed
// into a tree of nodes and evaluated as a bool, an int, a float or a string over the engine variables.
//
// The grammar is shallow: precedence is the order of one operator table, every split is made at the
// leftmost occurrence of the operator found, and unary operators have an empty operand. Any text that is
// no recognisable operation is a literal. Callers parse a text when they need its value and delete the
// tree afterwards. The root owns the whole tree: its nodes and the copy of the text they view live in one
// storage, freed with the root.
//
// A tree may also be kept and evaluated again. What the parse or an earlier evaluation found (each node's
// natural data type, each variable leaf's variable) is reused for as long as no variable has been registered,
// replaced or removed and no scope level pushed or popped since: the scopes' lookup generation says so.
#include "Core/Variables/VornExpressionProgram.h"
#include "Core/Variables/VornVariables.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

enum VornExpressionOperator
{
    OPERATOR_NONE = 0,
    OPERATOR_OR = 1,
    OPERATOR_AND = 2,
    OPERATOR_NOT = 3, // never stored: parsed into a comparison with the empty value
    OPERATOR_EQUAL = 4,
    OPERATOR_NOT_EQUAL = 5,
    OPERATOR_GREATER = 6,
    OPERATOR_LESS = 7,
    OPERATOR_GREATER_OR_EQUAL = 8,
    OPERATOR_LESS_OR_EQUAL = 9,
    OPERATOR_ADD = 10,
    OPERATOR_SUBTRACT = 11,
    OPERATOR_MULTIPLY = 12,
    OPERATOR_DIVIDE = 13,
    OPERATOR_FUNCTION = 14,
    OPERATOR_ARRAY = 15
};

class VornAlgebraicExpression;

// An expression function receives its operands as nodes (null where the call has fewer arguments) and
// evaluates them itself in the type it needs, so it can read a variable by the text of its operand.
template <typename Result>
using VornExpressionFunction = Result (*)(const VornAlgebraicExpression* leftOperand,
                                          const VornAlgebraicExpression* rightOperand);

class VornAlgebraicExpression final
{
public:
    VornAlgebraicExpression(const VornAlgebraicExpression&) = delete;
    VornAlgebraicExpression& operator=(const VornAlgebraicExpression&) = delete;
    // Deleting the root frees its tree's storage, the root's own place included.
    ~VornAlgebraicExpression();

    // Nodes are made only by parsing, in their tree's storage; each thread keeps the storages of deleted
    // trees for its next parses, so a text parsed, evaluated once and deleted goes to the allocator for
    // neither its nodes nor its text.
    static void* operator new(size_t size) = delete;
    static void operator delete(void* node, size_t size);

    // Fails for a text that begins with "(" whose first parenthesis is still open at its end, and for a
    // text nested deeper than MAX_EXPRESSION_DEPTH operations.
    static std::unique_ptr<VornAlgebraicExpression> CreateFromString(std::string_view text);

    // Each operation is one level of recursion in parsing and evaluation; far more than any data or console
    // line needs, far less than exhausts the stack.
    static constexpr int MAX_EXPRESSION_DEPTH = 1000;

    bool EvaluateAsBool() const;
    int EvaluateAsInt() const;
    float EvaluateAsFloat() const;
    std::string EvaluateAsString() const;

    // The type the node computes in: its literal or function type, its variable's type, bool for logic
    // and comparisons, and for arithmetic the type of its left operand (of the right one after a sign).
    int GetNaturalDataType() const;

    // The computation of a node in its natural type.
    bool EvaluateBoolDirectly() const;
    int EvaluateIntDirectly() const;
    float EvaluateFloatDirectly() const;
    std::string EvaluateStringDirectly() const;

    // The value of a variable, or of one element when the index is not INDEX_INVALID, in a given type.
    static bool GetVornVariableAsBool(const std::string& name, int arrayIndex);
    static int GetVornVariableAsInt(const std::string& name, int arrayIndex);
    static float GetVornVariableAsFloat(const std::string& name, int arrayIndex);
    static std::string GetVornVariableAsString(const std::string& name, int arrayIndex);

    // Registers the default functions. Registering a name again replaces the function stored for it.
    static void RegisterDefaultFunctions();
    // Stores the function under the hash of its name for its argument count (0 to 2) and result type.
    static void RegisterFunction(const std::string& name, int argumentCount, VornExpressionFunction<int> function);
    static void RegisterFunction(const std::string& name, int argumentCount, VornExpressionFunction<bool> function);
    static void RegisterFunction(const std::string& name, int argumentCount, VornExpressionFunction<float> function);
    static void RegisterFunction(const std::string& name, int argumentCount,
                                 VornExpressionFunction<std::string> function);
    // The result type under which a function of that name hash and argument count is registered,
    // searching int, bool, float and string in that order; -1 when there is none.
    static int GetFunctionResultType(int argumentCount, unsigned nameHash);

    int GetOperator() const { return m_operator; }
    int GetDataType() const { return m_dataType; }
    const VornAlgebraicExpression* GetLeftOperand() const { return m_leftOperand; }
    const VornAlgebraicExpression* GetRightOperand() const { return m_rightOperand; }
    // The node's part of the parsed text; good for as long as the tree is.
    std::string_view GetText() const { return m_text; }
    unsigned GetFunctionNameHash() const { return m_functionNameHash; }
    int GetArgumentCount() const { return m_argumentCount; }
    bool IsVariable() const { return m_isVariable; }

    // Sums, differences and products wrap around like 32-bit machine integers.
    static int WrapToInt(int64_t value)
    {
        return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
    }
    // Truncated toward zero; a quotient that has no int value (a zero divisor, the smallest int by -1) fails.
    static int DivideInts(int dividend, int divisor, std::string_view text);

private:
    friend class VornExpressionProgram;

    struct Split;
    struct SitePart;
    class OperatorSites;
    class TreeStorage;

    VornAlgebraicExpression() = default;

    static VornAlgebraicExpression* CreateRoot(TreeStorage& storage, std::string_view text, OperatorSites& sites);
    [[noreturn]] static void FailDepth(std::string_view text);
    // Level by level: each part's text is blanked and searched for its split.
    static VornAlgebraicExpression* CreateNode(TreeStorage& storage, std::string_view text, int depth);
    // A part of the sites' text whose parentheses pair and which has no blanks at its ends: its split is read
    // from the sites.
    static VornAlgebraicExpression* CreateNodeAtSites(TreeStorage& storage, const SitePart& trimmed, int depth,
                                                      const OperatorSites& sites);
    // A part with sites: an operation, a call, or a leaf in parentheses. The right operands of a chain of operations
    // ("a + b - c * d") are built in one loop.
    void BuildAtSites(TreeStorage& storage, const SitePart& trimmed, int depth, const OperatorSites& sites);
    static bool FindSplit(std::string_view text, Split& split);
    static void MakeOperatorSplit(std::string_view workingText, size_t row, size_t at, Split& split);
    static bool FindFunctionCallSplit(std::string_view workingText, std::string_view searchText, Split& split);
    static bool MakeFunctionCallSplit(std::string_view workingText, std::string_view name, size_t openAt,
                                      size_t closeAt, Split& split);
    void BuildOperatorNode(TreeStorage& storage, const Split& split, int depth);
    // An operation whose type its left operand decides leaves its right operand, when that is no leaf, made but not
    // built, and gives its part: the caller goes on down the right side without a call per level.
    bool BuildOperatorNodeAtSites(TreeStorage& storage, const SitePart& part, uint32_t operatorSite, int depth,
                                  const OperatorSites& sites, SitePart& rightPart);
    bool BuildFunctionNodeAtSites(TreeStorage& storage, const SitePart& part, uint32_t openSite, int depth,
                                  const OperatorSites& sites);
    // A text of the sweep's fast parse has no brackets. A swept leaf's number is read in the look that finds
    // its type.
    void BuildLeaf(std::string_view text, bool mayHaveBrackets);
    void BuildSweptLeaf(std::string_view text);
    void FinishNode(std::string_view nodeText);
    void ConvertLiteral();
    void KeepIntLiteral(int value);

    int ComputeNaturalDataType() const;
    int ComputeVariableDataType() const;
    // The variable of a leaf without an index of its own, found by name and kept with its type; null when there
    // is none of that name.
    const VornVariable* FindAndKeepVariable(uint64_t generation, int& dataType) const;
    // The parse keeps every type it can as it builds each node, after its operands. A tree first evaluated in another
    // lookup generation than it was parsed in does the same in one pass over its storage, operands first. What
    // cannot be typed without failing is left to the walk, which finds it and fails.
    void KeepNaturalDataTypesOfTree(uint64_t generation) const;
    void KeepNaturalDataTypeFromOperands(uint64_t generation) const;
    void KeepVariableOfLeaf(uint64_t generation) const;
    void KeepNaturalDataTypeOfOperation(uint64_t generation) const;
    void FailUnknownVariable(const VornVariable* variable) const;
    int GetArithmeticDataType() const;
    bool HasNaturalDataTypeOfGeneration(uint64_t generation) const;
    void KeepNaturalDataType(int dataType, uint64_t generation) const;
    // A literal leaf is no variable leaf; both have no operator.
    bool IsLiteral() const { return m_operator == OPERATOR_NONE && !m_isVariable; }
    const VariableReadValue* GetKeptReadValue() const;
    const VornVariable& FindVariableToRead(int& arrayIndex) const;
    // Out of line: its lookups and reads by name would give every step of a tree walk a larger frame.
    template <typename Result> [[gnu::noinline]] Result ReadOrCall() const;
    // EvaluateAs without the root's check for a flat program: what a node evaluates its operands with.
    bool EvaluateOperandAsBool() const;
    int EvaluateOperandAsInt() const;
    float EvaluateOperandAsFloat() const;
    // The same for a node that is no literal: its natural value, converted.
    [[gnu::noinline]] bool ComputeAsBool() const;
    [[gnu::noinline]] int ComputeAsInt() const;
    [[gnu::noinline]] float ComputeAsFloat() const;
    bool EvaluateAsBoolComparison() const;
    bool EvaluateAsIntComparison() const;
    bool EvaluateAsFloatComparison() const;
    bool EvaluateAsStringComparison() const;
    int EvaluateAsIntArithmeticOperation() const;
    float EvaluateAsFloatArithmeticOperation() const;
    std::string EvaluateAsStringArithmeticOperation() const;
    int GetArrayIndex() const;
    template <typename Result> Result CallFunction() const;

    int m_operator = OPERATOR_NONE;
    int m_dataType = DATA_TYPE_UNKNOWN;
    // Nodes of the same storage: a node's lifetime is its tree's, and only the root is ever deleted.
    VornAlgebraicExpression* m_leftOperand = nullptr;
    VornAlgebraicExpression* m_rightOperand = nullptr;
    // A view of the storage's copy of the parsed text, or of the contents an index node gathered for its right
    // operand, which the storage keeps too.
    std::string_view m_text;
    unsigned m_functionNameHash = 0;
    int m_argumentCount = 0;
    bool m_isVariable = false;
    // A variable leaf whose name carries an index of its own (a bracket inside quotes, "$a`[1]`") is looked
    // up anew at every use: its index is an expression evaluated by the lookup.
    bool m_hasIndexedName = false;
    // A node is made for every part of every parse, so it sets only what may be read before it is set. The other
    // members are set before a flag or a generation says they are good: the literal's values with
    // m_hasConvertedLiteral, the type and variable found with m_cacheGeneration (zero, which no lookup generation
    // is), the program's try and generation with m_hasProgramGeneration, and the root's program fields when the
    // parse gives the root its storage. An operator node's read value, read as none, is set from the start.
    //
    // A literal leaf's value as a bool, an int and a float, converted once when parsed.
    bool m_hasConvertedLiteral = false;
    bool m_literalAsBool;
    int m_literalAsInt;
    float m_literalAsFloat;
    // What the parse or an evaluation found, good while the lookup generation is still m_cacheGeneration: the
    // natural data type of an operator node or a variable leaf, and the variable of a variable leaf with its read
    // value (null for a variable that keeps none).
    mutable uint64_t m_cacheGeneration = 0;
    mutable int m_cachedNaturalDataType;
    mutable const VornVariable* m_cachedVariable;
    mutable const VariableReadValue* m_cachedReadValue = nullptr;
    // A tree parsed from a text (not an operand a function evaluates) is flattened on its second evaluation
    // in one lookup generation: most texts are evaluated once and never pay for it. Only the root looks.
    const VornExpressionProgram* FindProgram() const;
    const VornExpressionProgram* MakeProgram(uint64_t generation) const;
    const VornExpressionProgram* KeepProgram(std::unique_ptr<VornExpressionProgram> program) const;
    // Set on the root alone, which owns the storage of its whole tree.
    TreeStorage* m_storage = nullptr;
    mutable bool m_hasProgramGeneration;
    mutable bool m_programTried;
    mutable uint64_t m_programGeneration;
    // Owned by the storage.
    mutable const VornExpressionProgram* m_program;
};

extern template bool VornAlgebraicExpression::CallFunction<bool>() const;
extern template int VornAlgebraicExpression::CallFunction<int>() const;
extern template float VornAlgebraicExpression::CallFunction<float>() const;
extern template std::string VornAlgebraicExpression::CallFunction<std::string>() const;
