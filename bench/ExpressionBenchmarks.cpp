// Costs of algebraic expressions beside muparser, case by case: an arithmetic over three float variables,
// a comparison chain and a small int arithmetic. Most engine callers parse the text, evaluate it once and
// delete it, so parse-and-evaluate is one figure; a kept tree evaluated again is the other. muparser
// computes the same cases in double precision over the same values: setting its text each time is its
// parse-and-evaluate, evaluating its byte code again its kept tree. Each of our figures is printed right
// above muparser's for the same case and the same way of use.
#include "Core/Math/VornRandom.h"
#include "Core/Variables/VornAlgebraicExpression.h"
#include "Core/Variables/VornVariableScope.h"
#include "Core/Variables/VornVariables.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <memory>
#include <string>

namespace {

struct ExpressionCase
{
    const char* name;
    const char* vornText;
    const char* muParserText;
    int evaluatedType; // the type the caller asks for
};

constexpr ExpressionCase CASES[] = {
    {"Arithmetic", "$x * 3 + $y - $z / 2", "x * 3 + y - z / 2", DATA_TYPE_FLOAT},
    {"Comparison", "$x > 1 and $y <= 2 or $z == 0", "x > 1 && y <= 2 || z == 0", DATA_TYPE_BOOL},
    {"IntArithmetic", "$lives*2+1", "lives*2+1", DATA_TYPE_INT},
};

// A function call has no muparser counterpart: ours only.
const char* const FUNCTION_CALL = "RandomInt(1, 6) + $lives";

// The variable system with three float variables and an int, as a game's start-up leaves it.
class ExpressionEnvironment
{
public:
    ExpressionEnvironment()
    {
        VornVariable::InitializeVariableSystem();
        VornAlgebraicExpression::RegisterDefaultFunctions();
        Create("float $x", "1.5");
        Create("float $y", "2");
        Create("float $z", "0.25");
        Create("int $lives", "3");
        VornSrand(12345);
    }
    ~ExpressionEnvironment() { VornVariable::ShutdownVariableSystem(); }

private:
    static void Create(const std::string& descriptor, const std::string& value)
    {
        VariableParts parts;
        VornVariable::GetVariablePartsFromDescriptor(descriptor, parts);
        VornVariable::CreateVariable(parts, value, true, VARIABLE_SCOPE_GLOBAL);
    }
};

void Evaluate(const VornAlgebraicExpression& expression, int evaluatedType)
{
    switch (evaluatedType) {
    case DATA_TYPE_FLOAT:
        benchmark::DoNotOptimize(expression.EvaluateAsFloat());
        break;
    case DATA_TYPE_BOOL:
        benchmark::DoNotOptimize(expression.EvaluateAsBool());
        break;
    default:
        benchmark::DoNotOptimize(expression.EvaluateAsInt());
        break;
    }
}

void ParseAndEvaluate(benchmark::State& state, const ExpressionCase& expressionCase)
{
    ExpressionEnvironment environment;
    for (auto _ : state) {
        Evaluate(*VornAlgebraicExpression::CreateFromString(expressionCase.vornText), expressionCase.evaluatedType);
    }
}

void EvaluateKeptTree(benchmark::State& state, const ExpressionCase& expressionCase)
{
    ExpressionEnvironment environment;
    std::unique_ptr<VornAlgebraicExpression> expression =
        VornAlgebraicExpression::CreateFromString(expressionCase.vornText);
    for (auto _ : state) {
        Evaluate(*expression, expressionCase.evaluatedType);
    }
}

struct MuParserEnvironment
{
    MuParserEnvironment()
    {
        parser.DefineVar("x", &x);
        parser.DefineVar("y", &y);
        parser.DefineVar("z", &z);
        parser.DefineVar("lives", &lives);
    }
    mu::Parser parser;
    double x = 1.5;
    double y = 2.0;
    double z = 0.25;
    double lives = 3.0;
};

void MuParserParseAndEvaluate(benchmark::State& state, const ExpressionCase& expressionCase)
{
    MuParserEnvironment mu;
    for (auto _ : state) {
        mu.parser.SetExpr(expressionCase.muParserText);
        benchmark::DoNotOptimize(mu.parser.Eval());
    }
}

void MuParserEvaluateKeptTree(benchmark::State& state, const ExpressionCase& expressionCase)
{
    MuParserEnvironment mu;
    mu.parser.SetExpr(expressionCase.muParserText);
    for (auto _ : state) {
        benchmark::DoNotOptimize(mu.parser.Eval());
    }
}

void BM_ParseAndEvaluateFunctionCall(benchmark::State& state)
{
    ExpressionEnvironment environment;
    for (auto _ : state) {
        benchmark::DoNotOptimize(VornAlgebraicExpression::CreateFromString(FUNCTION_CALL)->EvaluateAsInt());
    }
}

void BM_EvaluateKeptTreeFunctionCall(benchmark::State& state)
{
    ExpressionEnvironment environment;
    std::unique_ptr<VornAlgebraicExpression> expression = VornAlgebraicExpression::CreateFromString(FUNCTION_CALL);
    for (auto _ : state) {
        benchmark::DoNotOptimize(expression->EvaluateAsInt());
    }
}

// Registered pair by pair, so that each of our figures is followed by muparser's.
void RegisterBenchmarks()
{
    for (const ExpressionCase& expressionCase : CASES) {
        const std::string name = expressionCase.name;
        benchmark::RegisterBenchmark(("BM_" + name + "/ParseAndEvaluate/Vorn").c_str(), ParseAndEvaluate,
                                     expressionCase);
        benchmark::RegisterBenchmark(("BM_" + name + "/ParseAndEvaluate/muparser").c_str(), MuParserParseAndEvaluate,
                                     expressionCase);
        benchmark::RegisterBenchmark(("BM_" + name + "/EvaluateKeptTree/Vorn").c_str(), EvaluateKeptTree,
                                     expressionCase);
        benchmark::RegisterBenchmark(("BM_" + name + "/EvaluateKeptTree/muparser").c_str(), MuParserEvaluateKeptTree,
                                     expressionCase);
    }
    benchmark::RegisterBenchmark("BM_FunctionCall/ParseAndEvaluate/Vorn", BM_ParseAndEvaluateFunctionCall);
    benchmark::RegisterBenchmark("BM_FunctionCall/EvaluateKeptTree/Vorn", BM_EvaluateKeptTreeFunctionCall);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RegisterBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
