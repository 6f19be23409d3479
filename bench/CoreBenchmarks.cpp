// Costs of the engine core's hot paths.
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Properties/NamedProperties.h"

#include <benchmark/benchmark.h>

// Every hash also records its text, so this measures the hash and one registry lookup.
static void BM_CalculateHash(benchmark::State& state)
{
    const std::string names[] = {"args", "argList", "ScreenResizedEvent", "Core.StartProfiling", "FullPath"};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HashedCaseInsensitiveString::CalculateHash(names[i++ % 5]));
    }
}
BENCHMARK(BM_CalculateHash);

static void BM_NamedPropertiesSetAndGet(benchmark::State& state)
{
    NamedProperties props;
    for (auto _ : state) {
        props.Set("FullPath", std::string("data/Global/UI/Editor.Layout.xml"));
        std::string out;
        benchmark::DoNotOptimize(props.Get("FullPath", out));
    }
}
BENCHMARK(BM_NamedPropertiesSetAndGet);

BENCHMARK_MAIN();
