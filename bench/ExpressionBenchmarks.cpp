// Costs of algebraic expressions: every engine caller parses the text, evaluates it once and deletes it,
// so parse-and-evaluate is the figure that matters; evaluation of a kept tree shows the share of parsing.
// muparser does the arithmetic case side by side (in double precision, over the same three values).
#include "Core/Math/VornRandom.h"
#include "Core/Variables/VornAlgebraicExpression.h"
#include "Core/Variables/VornVariableScope.h"
#include "Core/Variables/VornVariables.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <memory>
#include <string>

namespace {

const char* const ARITHMETIC = "$x * 3 + $y - $z / 2";
const char* const COMPARISON = "$x > 1 and $y <= 2 or $z == 0";
const char* const FUNCTION_CALL = "RandomInt(1, 6) + $lives";
const char* const MUPARSER_ARITHMETIC = "x * 3 + y - z / 2";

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

void BM_ParseAndEvaluateArithmetic(benchmark::State& state)
{
    ExpressionEnvironment environment;
    for (auto _ : state) {
        benchmark::DoNotOptimize(VornAlgebraicExpression::CreateFromString(ARITHMETIC)->EvaluateAsFloat());
    }
}
BENCHMARK(BM_ParseAndEvaluateArithmetic);

void BM_ParseAndEvaluateComparison(benchmark::State& state)
{
    ExpressionEnvironment environment;
    for (auto _ : state) {
        benchmark::DoNotOptimize(VornAlgebraicExpression::CreateFromString(COMPARISON)->EvaluateAsBool());
    }
}
BENCHMARK(BM_ParseAndEvaluateComparison);

void BM_ParseAndEvaluateFunctionCall(benchmark::State& state)
{
    ExpressionEnvironment environment;
    for (auto _ : state) {
        benchmark::DoNotOptimize(VornAlgebraicExpression::CreateFromString(FUNCTION_CALL)->EvaluateAsInt());
    }
}
BENCHMARK(BM_ParseAndEvaluateFunctionCall);

void BM_EvaluateParsedArithmetic(benchmark::State& state)
{
    ExpressionEnvironment environment;
    std::unique_ptr<VornAlgebraicExpression> expression = VornAlgebraicExpression::CreateFromString(ARITHMETIC);
    for (auto _ : state) {
        benchmark::DoNotOptimize(expression->EvaluateAsFloat());
    }
}
BENCHMARK(BM_EvaluateParsedArithmetic);

void BM_EvaluateParsedComparison(benchmark::State& state)
{
    ExpressionEnvironment environment;
    std::unique_ptr<VornAlgebraicExpression> expression = VornAlgebraicExpression::CreateFromString(COMPARISON);
    for (auto _ : state) {
        benchmark::DoNotOptimize(expression->EvaluateAsBool());
    }
}
BENCHMARK(BM_EvaluateParsedComparison);

void BM_EvaluateParsedFunctionCall(benchmark::State& state)
{
    ExpressionEnvironment environment;
    std::unique_ptr<VornAlgebraicExpression> expression = VornAlgebraicExpression::CreateFromString(FUNCTION_CALL);
    for (auto _ : state) {
        benchmark::DoNotOptimize(expression->EvaluateAsInt());
    }
}
BENCHMARK(BM_EvaluateParsedFunctionCall);

// muparser parses when an expression is set and evaluates its byte code; setting the text each time is
// its parse-and-evaluate.
struct MuParserArithmetic
{
    MuParserArithmetic()
    {
        parser.DefineVar("x", &x);
        parser.DefineVar("y", &y);
        parser.DefineVar("z", &z);
    }
    mu::Parser parser;
    double x = 1.5;
    double y = 2.0;
    double z = 0.25;
};

void BM_MuParserParseAndEvaluateArithmetic(benchmark::State& state)
{
    MuParserArithmetic mu;
    for (auto _ : state) {
        mu.parser.SetExpr(MUPARSER_ARITHMETIC);
        benchmark::DoNotOptimize(mu.parser.Eval());
    }
}
BENCHMARK(BM_MuParserParseAndEvaluateArithmetic);

void BM_MuParserEvaluateParsedArithmetic(benchmark::State& state)
{
    MuParserArithmetic mu;
    mu.parser.SetExpr(MUPARSER_ARITHMETIC);
    for (auto _ : state) {
        benchmark::DoNotOptimize(mu.parser.Eval());
    }
}
BENCHMARK(BM_MuParserEvaluateParsedArithmetic);

} // namespace

BENCHMARK_MAIN();
