// Flattening of kept expression trees and the loop that runs them.
#include "Core/Variables/VornExpressionProgram.h"

#include "Core/Math/FloatMath.h"
#include "Core/Variables/VornAlgebraicExpression.h"
#include "Core/Variables/VornExpressionTyping.h"

namespace {

using VornExpressionTyping::IsArithmetic;
using VornExpressionTyping::IsLogicOrComparison;

// The steps. A load or a constant pushes a value; a conversion changes the top value in place; an operation
// pops its right operand and replaces its left one, or with a constant right operand changes the top value.
enum StepCode
{
    // A load, a constant or a fused load pushes one value. The conversions, INT_AFFINE and the
    // with-constant forms rewrite the top value in place. The other operations pop one value.
    PUSH_CONSTANT,
    LOAD_BOOL,
    LOAD_INT,
    LOAD_FLOAT,
    BOOL_TO_INT,
    BOOL_TO_FLOAT,
    INT_TO_BOOL,
    INT_TO_FLOAT,
    FLOAT_TO_BOOL,
    FLOAT_TO_INT,
    // Sums, differences and products of ints wrap around modulo 2^32, a ring: a chain of them with constants
    // is one multiplication and one addition there, whatever the order ("$lives * 2 + 1").
    INT_AFFINE,
    // Reads an int variable and applies a factor and an addend in the same step. It takes no
    // operand from the stack, so constant folding never touches it.
    LOAD_INT_AFFINE,
    BOOL_OR,
    BOOL_AND,
    BOOL_EQUAL,
    BOOL_NOT_EQUAL,
    // Each arithmetic and comparison comes in four forms, in this order: int, int with a constant, float,
    // float with a constant. The first of each group is its operator's code in the tree.
    INT_ADD,
    INT_SUBTRACT = INT_ADD + 4,
    INT_MULTIPLY = INT_SUBTRACT + 4,
    INT_DIVIDE = INT_MULTIPLY + 4,
    INT_EQUAL = INT_DIVIDE + 4,
    INT_NOT_EQUAL = INT_EQUAL + 4,
    INT_GREATER = INT_NOT_EQUAL + 4,
    INT_LESS = INT_GREATER + 4,
    INT_GREATER_OR_EQUAL = INT_LESS + 4,
    INT_LESS_OR_EQUAL = INT_GREATER_OR_EQUAL + 4,
    // A float variable loaded and combined with a constant in one step: "$x * 3", "$z / 2".
    LOAD_FLOAT_ADD_CONSTANT = INT_LESS_OR_EQUAL + 4,
    LOAD_FLOAT_SUBTRACT_CONSTANT,
    LOAD_FLOAT_MULTIPLY_CONSTANT,
    LOAD_FLOAT_DIVIDE_CONSTANT
};

// These are offsets inside each group of four operation codes. INT_DIVIDE + IN_FLOAT +
// WITH_CONSTANT is 28 + 2 + 1 = 31, a float division by a constant.
constexpr int WITH_CONSTANT = 1;
constexpr int IN_FLOAT = 2;

// Maps a tree operator to the int form of its group. Callers add IN_FLOAT and WITH_CONSTANT to
// reach the other three forms. Any other operator gives -1.
int GetArithmeticOrComparisonStep(int operatorCode)
{
    switch (operatorCode) {
    case OPERATOR_ADD:
        return INT_ADD;
    case OPERATOR_SUBTRACT:
        return INT_SUBTRACT;
    case OPERATOR_MULTIPLY:
        return INT_MULTIPLY;
    case OPERATOR_DIVIDE:
        return INT_DIVIDE;
    case OPERATOR_EQUAL:
        return INT_EQUAL;
    case OPERATOR_NOT_EQUAL:
        return INT_NOT_EQUAL;
    case OPERATOR_GREATER:
        return INT_GREATER;
    case OPERATOR_LESS:
        return INT_LESS;
    case OPERATOR_GREATER_OR_EQUAL:
        return INT_GREATER_OR_EQUAL;
    case OPERATOR_LESS_OR_EQUAL:
        return INT_LESS_OR_EQUAL;
    default:
        return -1;
    }
}

// Only these three types have load, conversion and operation steps. A node of any other type keeps
// the whole tree out of the program.
bool IsNumberOrBool(int dataType)
{
    return dataType == DATA_TYPE_BOOL || dataType == DATA_TYPE_INT || dataType == DATA_TYPE_FLOAT;
}

} // namespace

// Walks a tree depth first, in evaluation order, appending steps to the program and counting how
// many values the stack would hold. A false result anywhere means the tree cannot be flattened,
// and Compile then discards the partly built program.
class VornExpressionProgram::Compiler
{
public:
    // The generation is compared with each node's cache generation. Only types and read values
    // cached in this generation are used.
    Compiler(VornExpressionProgram& program, uint64_t generation) : m_program(program), m_generation(generation) {}

    // Appends the steps that leave the node's value, in its natural type, on top of the stack.
    bool EmitNatural(const VornAlgebraicExpression& node, int naturalType)
    {
        if (node.m_isVariable) {
            return EmitVariable(node, naturalType);
        }
        if (IsArithmetic(node.m_operator)) {
            if (naturalType != DATA_TYPE_INT && naturalType != DATA_TYPE_FLOAT) {
                return false;
            }
            return EmitOperation(node, naturalType);
        }
        if (!IsLogicOrComparison(node.m_operator)) {
            return false;
        }
        if (node.m_operator == OPERATOR_OR || node.m_operator == OPERATOR_AND) {
            return EmitBoolOperation(node);
        }
        // A comparison works in the type of its left operand. Both operands are then emitted in
        // that type, while the result is bool.
        int comparisonType = DATA_TYPE_UNKNOWN;
        if (!FindKeptNaturalType(*node.m_leftOperand, comparisonType)) {
            return false;
        }
        // Bool comparisons go to EmitBoolOperation, which accepts only == and !=.
        if (comparisonType == DATA_TYPE_BOOL) {
            return EmitBoolOperation(node);
        }
        if (comparisonType != DATA_TYPE_INT && comparisonType != DATA_TYPE_FLOAT) {
            return false;
        }
        return EmitOperation(node, comparisonType);
    }

    // A declared type wins. Otherwise the cached natural type counts only when this generation
    // wrote it; a stale cache makes the compile fail.
    bool FindKeptNaturalType(const VornAlgebraicExpression& node, int& dataType) const
    {
        if (node.m_dataType != DATA_TYPE_UNKNOWN) {
            dataType = node.m_dataType;
            return true;
        }
        if (node.m_cacheGeneration != m_generation) {
            return false;
        }
        dataType = node.m_cachedNaturalDataType;
        return true;
    }

private:
    // What the node's EvaluateAs of the wanted type gives.
    bool Emit(const VornAlgebraicExpression& node, int wantedType)
    {
        // A converted literal already holds its bool, int and float forms, so it is pushed
        // directly in the wanted type and needs no conversion step.
        if (node.m_hasConvertedLiteral) {
            Push({PUSH_CONSTANT, LiteralAs(node, wantedType)});
            return true;
        }
        int naturalType = DATA_TYPE_UNKNOWN;
        if (!FindKeptNaturalType(node, naturalType) || !IsNumberOrBool(naturalType) ||
            !EmitNatural(node, naturalType)) {
            return false;
        }
        // Appends nothing when the natural type already equals the wanted type, because the
        // table's diagonal is -1.
        EmitConversion(naturalType, wantedType);
        return true;
    }

    // Value{} starts zeroed and only the member for the wanted type is set. Any type other than
    // bool or int reads the float form.
    static Value LiteralAs(const VornAlgebraicExpression& node, int wantedType)
    {
        Value value{};
        if (wantedType == DATA_TYPE_BOOL) {
            value.asBool = node.m_literalAsBool;
        } else if (wantedType == DATA_TYPE_INT) {
            value.asInt = node.m_literalAsInt;
        } else {
            value.asFloat = node.m_literalAsFloat;
        }
        return value;
    }

    void EmitConversion(int fromType, int toType)
    {
        // Rows are the source type and columns the target type, both indexed by TypeIndex.
        static constexpr int CONVERSIONS[3][3] = {
            // to bool, int, float; from bool, int, float in rows
            {-1, BOOL_TO_INT, BOOL_TO_FLOAT},
            {INT_TO_BOOL, -1, INT_TO_FLOAT},
            {FLOAT_TO_BOOL, FLOAT_TO_INT, -1},
        };
        int code = CONVERSIONS[TypeIndex(fromType)][TypeIndex(toType)];
        if (code >= 0) {
            // This is appended without Push because a conversion rewrites the top value and leaves
            // the depth unchanged.
            m_program.m_steps.push_back({code, {}, nullptr, nullptr});
            // Folding a conversion of a constant matters here. For "(60 * 1000)" read as a float,
            // PUSH_CONSTANT 60000 followed by INT_TO_FLOAT becomes PUSH_CONSTANT 60000.0.
            FoldConstants();
        }
    }

    // Any type other than bool or int maps to the float row and column. Callers pass only number
    // or bool types.
    static int TypeIndex(int dataType) { return dataType == DATA_TYPE_BOOL ? 0 : dataType == DATA_TYPE_INT ? 1 : 2; }

    // A variable that keeps its read value, of the node's type, and no index of its own.
    bool EmitVariable(const VornAlgebraicExpression& node, int naturalType)
    {
        // Indexed names are rejected, and so are read values not cached in this generation. The
        // step keeps only the pointer, so each run reads whatever that VariableReadValue holds at
        // that moment.
        if (node.m_hasIndexedName || node.m_cacheGeneration != m_generation) {
            return false;
        }
        const VariableReadValue* readValue = node.m_cachedReadValue;
        // No conversion is made here, so the read value must already have the node's type.
        if (readValue == nullptr || readValue->dataType != naturalType || !IsNumberOrBool(naturalType)) {
            return false;
        }
        int code = naturalType == DATA_TYPE_BOOL ? LOAD_BOOL : naturalType == DATA_TYPE_INT ? LOAD_INT : LOAD_FLOAT;
        Step step{code, {}, readValue, nullptr};
        Push(step);
        return true;
    }

    // Both operands in the operation's type, left first; a literal right operand goes into the step.
    bool EmitOperation(const VornAlgebraicExpression& node, int operandType)
    {
        // For example, OPERATOR_DIVIDE in float gives INT_DIVIDE + IN_FLOAT = 30.
        int code = GetArithmeticOrComparisonStep(node.m_operator) + (operandType == DATA_TYPE_FLOAT ? IN_FLOAT : 0);
        // The left operand goes first so it lies below the right one. A two-operand step takes its
        // left value from below the top, which matters for subtraction, division and the ordered
        // comparisons.
        if (!Emit(*node.m_leftOperand, operandType)) {
            return false;
        }
        const VornAlgebraicExpression& right = *node.m_rightOperand;
        if (right.m_hasConvertedLiteral) {
            Value constant = LiteralAs(right, operandType);
            // Only the int forms match here, since the float codes are offset by IN_FLOAT. Their
            // constant is taken in its int form.
            if (code == INT_ADD || code == INT_SUBTRACT || code == INT_MULTIPLY) {
                FuseIntoAffine(code, constant.asInt);
            } else if (!FuseIntoFloatLoad(code, constant)) {
                // The node's text travels with the step because the int division hands it to
                // DivideInts.
                m_program.m_steps.push_back({code + WITH_CONSTANT, constant, nullptr, &node.m_text});
            }
            // Folds when the left operand was itself a constant. Example: PUSH_CONSTANT 60
            // followed by INT_AFFINE ×1000 becomes PUSH_CONSTANT 60000. After LOAD_INT_AFFINE
            // nothing folds, since that step takes no operands.
            FoldConstants();
            return true;
        }
        if (!Emit(right, operandType)) {
            return false;
        }
        // Uses Pop because two stack values become one.
        Pop({code, {}, nullptr, &node.m_text});
        FoldConstants();
        return true;
    }

    // Logic, and the comparisons of bools; the ordered ones fail in the tree walk and are left to it.
    bool EmitBoolOperation(const VornAlgebraicExpression& node)
    {
        // Both operands are always computed before BOOL_OR or BOOL_AND combines them; the right
        // operand is not skipped.
        int code = -1;
        switch (node.m_operator) {
        case OPERATOR_OR:
            code = BOOL_OR;
            break;
        case OPERATOR_AND:
            code = BOOL_AND;
            break;
        case OPERATOR_EQUAL:
            code = BOOL_EQUAL;
            break;
        case OPERATOR_NOT_EQUAL:
            code = BOOL_NOT_EQUAL;
            break;
        default:
            return false;
        }
        if (!Emit(*node.m_leftOperand, DATA_TYPE_BOOL) || !Emit(*node.m_rightOperand, DATA_TYPE_BOOL)) {
            return false;
        }
        Pop({code, {}, nullptr, nullptr});
        FoldConstants();
        return true;
    }

    // A step whose operands are all constants becomes the constant it computes, found by running it: an
    // operation on literals alone ("60 * 1000") costs nothing at each evaluation. An integer division is
    // left in place, since it may fail, and must fail only where the tree walk does.
    void FoldConstants()
    {
        std::vector<Step>& steps = m_program.m_steps;
        const int code = steps.back().code;
        // Int division is kept even when both operands are constants, so that any failure
        // DivideInts reports happens at evaluation time.
        if (code == INT_DIVIDE || code == INT_DIVIDE + WITH_CONSTANT) {
            return;
        }
        // A step with no operands, or with fewer steps before it than it has operands, cannot be
        // folded.
        const size_t operandCount = GetOperandCount(code);
        if (operandCount == 0 || steps.size() < operandCount + 1) {
            return;
        }
        // Folding happens after every step, so each constant subtree has already become a single
        // PUSH_CONSTANT. The steps just before the last one are therefore exactly its operands
        // when those are constants.
        for (size_t operand = 1; operand <= operandCount; ++operand) {
            if (steps[steps.size() - 1 - operand].code != PUSH_CONSTANT) {
                return;
            }
        }
        // Runs only the slice of operand pushes plus the operation in a separate program, then
        // swaps the slice for the single result. Its stack depth is at most 2.
        VornExpressionProgram folding;
        folding.m_steps.assign(steps.end() - static_cast<std::ptrdiff_t>(operandCount + 1), steps.end());
        const Value value = folding.RunSteps();
        steps.resize(steps.size() - operandCount - 1);
        steps.push_back({PUSH_CONSTANT, value, nullptr, nullptr});
    }

    static size_t GetOperandCount(int code)
    {
        // Codes 0–3, LOAD_INT_AFFINE and the fused float loads take nothing from the stack.
        if (code <= LOAD_FLOAT || code == LOAD_INT_AFFINE || code >= LOAD_FLOAT_ADD_CONSTANT) {
            return 0;
        }
        if (code < BOOL_OR) {
            return 1; // the conversions and the affine step
        }
        if (code < INT_ADD) {
            return 2;
        }
        // Each group of four alternates two-operand and with-constant forms. For INT_ADD + 3, the
        // float addition of a constant, (19 - 16) & 1 = 1 gives one operand.
        return ((code - INT_ADD) & WITH_CONSTANT) != 0 ? 1 : 2;
    }

    bool FuseIntoFloatLoad(int code, Value constant)
    {
        Step& last = m_program.m_steps.back();
        // Fusion happens only for float add, subtract, multiply and divide with a constant, codes
        // 18, 22, 26 and 30, applied directly to a float load. A float comparison with a constant
        // stays a separate step.
        if (last.code != LOAD_FLOAT || code < INT_ADD + IN_FLOAT || code > INT_DIVIDE + IN_FLOAT) {
            return false;
        }
        // For "$z / 2", the code 30 gives (30 - 18) / 4 = 3, which is LOAD_FLOAT_DIVIDE_CONSTANT.
        last.code = LOAD_FLOAT_ADD_CONSTANT + (code - INT_ADD - IN_FLOAT) / 4;
        last.constant = constant;
        return true;
    }

    // x op constant joins the affine step before it, or turns the load or the int step before it into one.
    void FuseIntoAffine(int code, int constant)
    {
        Step& last = m_program.m_steps.back();
        // A plain int load becomes an affine load with factor 1 and addend 0, the identity, before
        // the new operation joins it.
        if (last.code == LOAD_INT) {
            last.code = LOAD_INT_AFFINE;
            last.factor = 1;
            last.constant.asInt = 0;
        } else if (last.code != INT_AFFINE && last.code != LOAD_INT_AFFINE) {
            m_program.m_steps.push_back({INT_AFFINE, {}, nullptr, nullptr});
            m_program.m_steps.back().factor = 1;
            m_program.m_steps.back().constant.asInt = 0;
        }
        Step& affine = m_program.m_steps.back();
        // Unsigned arithmetic wraps modulo 2^32 without signed overflow. For "$lives * 2 + 1", the
        // factor becomes 2 and the offset becomes 1, so lives = 5 gives 11.
        uint32_t factor = affine.factor;
        uint32_t offset = static_cast<uint32_t>(affine.constant.asInt);
        uint32_t value = static_cast<uint32_t>(constant);
        if (code == INT_ADD) {
            offset += value;
        } else if (code == INT_SUBTRACT) {
            offset -= value;
        } else {
            // (x·f + o)·c = x·(f·c) + o·c, so multiplication scales both the factor and the
            // offset.
            factor *= value;
            offset *= value;
        }
        affine.factor = factor;
        affine.constant.asInt = static_cast<int>(offset);
    }

public:
    // RunSteps spills into below[MAX_STACK_DEPTH]. A program holding at most that many values
    // never indexes past the array.
    bool FitsTheStack() const { return m_maxDepth <= MAX_STACK_DEPTH; }

private:
    void Push(const Step& step)
    {
        m_program.m_steps.push_back(step);
        ++m_depth;
        // The maximum is taken before folding shrinks the steps. It can only overstate the depth a
        // run needs.
        m_maxDepth = m_depth > m_maxDepth ? m_depth : m_maxDepth;
    }

    void Pop(const Step& step)
    {
        m_program.m_steps.push_back(step);
        --m_depth;
    }

    VornExpressionProgram& m_program;
    uint64_t m_generation;
    // Push raises m_depth and Pop lowers it. Steps appended directly leave it unchanged.
    int m_depth = 0;
    int m_maxDepth = 0;
};

std::unique_ptr<VornExpressionProgram> VornExpressionProgram::Compile(const VornAlgebraicExpression& root,
                                                                      uint64_t generation)
{
    auto program = std::make_unique<VornExpressionProgram>();
    Compiler compiler(*program, generation);
    int naturalType = DATA_TYPE_UNKNOWN;
    // Returns nullptr for a root without a kept number or bool type, for any subtree the compiler
    // rejects, or for a stack deeper than MAX_STACK_DEPTH.
    if (!compiler.FindKeptNaturalType(root, naturalType) || !IsNumberOrBool(naturalType) ||
        !compiler.EmitNatural(root, naturalType) || !compiler.FitsTheStack()) {
        return nullptr;
    }
    program->m_resultType = naturalType;
    program->m_generation = generation;
    program->m_steps.shrink_to_fit();
    // A successful emit appends at least one step, so front() always exists here.
    const Step& first = program->m_steps.front();
    // A program that is a single affine load, such as "$lives * 2 + 1", has its factor, addend and
    // read value copied into the program's own fields.
    if (program->m_steps.size() == 1 && first.code == LOAD_INT_AFFINE) {
        program->m_isOneAffineLoad = true;
        program->m_factor = first.factor;
        program->m_addend = static_cast<uint32_t>(first.constant.asInt);
        program->m_readValue = first.readValue;
    }
    return program;
}

// The four forms of an operation: on the two top values or on the top value and the step's constant, in
// ints or floats.
#define VORN_PROGRAM_OPERATION(FIRST, INT_RESULT, FLOAT_RESULT, INT_EXPRESSION, FLOAT_EXPRESSION)                      \
    case FIRST: {                                                                                                      \
        int left = below[depth--].asInt;                                                                               \
        int right = top.asInt;                                                                                         \
        top.INT_RESULT = (INT_EXPRESSION);                                                                             \
        break;                                                                                                         \
    }                                                                                                                  \
    case FIRST + WITH_CONSTANT: {                                                                                      \
        int left = top.asInt;                                                                                          \
        int right = step.constant.asInt;                                                                               \
        top.INT_RESULT = (INT_EXPRESSION);                                                                             \
        break;                                                                                                         \
    }                                                                                                                  \
    case FIRST + IN_FLOAT: {                                                                                           \
        float left = below[depth--].asFloat;                                                                           \
        float right = top.asFloat;                                                                                     \
        top.FLOAT_RESULT = (FLOAT_EXPRESSION);                                                                         \
        break;                                                                                                         \
    }                                                                                                                  \
    case FIRST + IN_FLOAT + WITH_CONSTANT: {                                                                           \
        float left = top.asFloat;                                                                                      \
        float right = step.constant.asFloat;                                                                           \
        top.FLOAT_RESULT = (FLOAT_EXPRESSION);                                                                         \
        break;                                                                                                         \
    }

// The top value stays in a register; a push spills it to the values below.
VornExpressionProgram::Value VornExpressionProgram::RunSteps() const
{
    // The top value lives in top. Each push first spills it to below[++depth], so the first push
    // stores the initial empty top in below[0].
    Value below[MAX_STACK_DEPTH];
    // A depth of -1 means nothing lies below the top.
    int depth = -1;
    Value top{};
    for (const Step& step : m_steps) {
        switch (step.code) {
        case PUSH_CONSTANT:
            below[++depth] = top;
            top = step.constant;
            break;
        case LOAD_BOOL:
            below[++depth] = top;
            top.asBool = step.readValue->textIsTrue;
            break;
        case LOAD_INT:
            below[++depth] = top;
            top.asInt = step.readValue->textAsInt;
            break;
        case LOAD_FLOAT:
            below[++depth] = top;
            top.asFloat = static_cast<float>(step.readValue->textAsDouble);
            break;
        case LOAD_INT_AFFINE:
            below[++depth] = top;
            // The same wrapping formula FuseIntoAffine built: read value × factor + addend, modulo
            // 2^32.
            top.asInt = static_cast<int>(static_cast<uint32_t>(step.readValue->textAsInt) * step.factor +
                                         static_cast<uint32_t>(step.constant.asInt));
            break;
        case LOAD_FLOAT_ADD_CONSTANT:
            below[++depth] = top;
            top.asFloat = static_cast<float>(step.readValue->textAsDouble) + step.constant.asFloat;
            break;
        case LOAD_FLOAT_SUBTRACT_CONSTANT:
            below[++depth] = top;
            top.asFloat = static_cast<float>(step.readValue->textAsDouble) - step.constant.asFloat;
            break;
        case LOAD_FLOAT_MULTIPLY_CONSTANT:
            below[++depth] = top;
            top.asFloat = static_cast<float>(step.readValue->textAsDouble) * step.constant.asFloat;
            break;
        case LOAD_FLOAT_DIVIDE_CONSTANT:
            below[++depth] = top;
            top.asFloat = static_cast<float>(step.readValue->textAsDouble) / step.constant.asFloat;
            break;
        case INT_AFFINE:
            top.asInt = static_cast<int>(static_cast<uint32_t>(top.asInt) * step.factor +
                                         static_cast<uint32_t>(step.constant.asInt));
            break;
        case BOOL_TO_INT:
            top.asInt = top.asBool ? 1 : 0;
            break;
        case BOOL_TO_FLOAT:
            top.asFloat = top.asBool ? 1.0f : 0.0f;
            break;
        case INT_TO_BOOL:
            top.asBool = top.asInt != 0;
            break;
        case INT_TO_FLOAT:
            top.asFloat = static_cast<float>(top.asInt);
            break;
        case FLOAT_TO_BOOL:
            top.asBool = top.asFloat != 0.0f;
            break;
        case FLOAT_TO_INT:
            // One half is added to the float before TruncateToInt.
            top.asInt = TruncateToInt(static_cast<double>(top.asFloat + 0.5f));
            break;
        case BOOL_OR:
            // The left operand is popped from below and the result replaces the top.
            top.asBool = below[depth--].asBool || top.asBool;
            break;
        case BOOL_AND:
            top.asBool = below[depth--].asBool && top.asBool;
            break;
        case BOOL_EQUAL:
            top.asBool = below[depth--].asBool == top.asBool;
            break;
        case BOOL_NOT_EQUAL:
            top.asBool = below[depth--].asBool != top.asBool;
            break;
            // In each group the int sums, differences and products are computed in 64 bits and
            // wrapped by WrapToInt. The float forms use plain float arithmetic. Comparisons write
            // asBool in all four forms.
            VORN_PROGRAM_OPERATION(INT_ADD, asInt, asFloat,
                                   VornAlgebraicExpression::WrapToInt(static_cast<int64_t>(left) + right), left + right)
            VORN_PROGRAM_OPERATION(INT_SUBTRACT, asInt, asFloat,
                                   VornAlgebraicExpression::WrapToInt(static_cast<int64_t>(left) - right), left - right)
            VORN_PROGRAM_OPERATION(INT_MULTIPLY, asInt, asFloat,
                                   VornAlgebraicExpression::WrapToInt(static_cast<int64_t>(left) * right), left * right)
            VORN_PROGRAM_OPERATION(INT_DIVIDE, asInt, asFloat,
                                   VornAlgebraicExpression::DivideInts(left, right, *step.text), left / right)
            VORN_PROGRAM_OPERATION(INT_EQUAL, asBool, asBool, left == right, left == right)
            VORN_PROGRAM_OPERATION(INT_NOT_EQUAL, asBool, asBool, left != right, left != right)
            VORN_PROGRAM_OPERATION(INT_GREATER, asBool, asBool, left > right, left > right)
            VORN_PROGRAM_OPERATION(INT_LESS, asBool, asBool, left < right, left < right)
            VORN_PROGRAM_OPERATION(INT_GREATER_OR_EQUAL, asBool, asBool, left >= right, left >= right)
            VORN_PROGRAM_OPERATION(INT_LESS_OR_EQUAL, asBool, asBool, left <= right, left <= right)
        default:
            // A code outside the enumeration leaves top and depth as they are.
            break;
        }
    }
    // The final top is the program's result, in m_resultType, which is the root's natural type.
    return top;
}

#undef VORN_PROGRAM_OPERATION
