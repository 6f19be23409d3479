// Cost of timing a scope: a time budget (which reads the clock whether or not profiling runs) and a
// labelled profiling scope (which reads it only while its profile is active), each with profiling off and on.
#include "Core/Math/Rgba.h"
#include "Core/Profiling/ScopedTimeBudget.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/Time/VornTimeSystem.h"

#include <benchmark/benchmark.h>

namespace {

// A profiling system on the platform's performance counter, profiling everything when asked.
class BenchmarkProfiling
{
public:
    explicit BenchmarkProfiling(bool profilingOn)
    {
        m_profiling.SetTimeSystem(&m_time);
        m_profiling.Startup();
        m_profileIndex = m_profiling.GetProfileIndex(Rgba::WHITE, "Game.Update", 20);
        if (profilingOn) {
            m_profiling.StartProfiling("all", VornProfilingSystem::UNTIL_STOPPED, false);
        }
    }

    VornTimeSystem_Platform m_time;
    VornProfilingSystem m_profiling;
    int m_profileIndex = VornProfilingSystem::NO_INDEX;
};

const char* GetProfilingLabel(const benchmark::State& state)
{
    return state.range(0) ? "profiling on" : "profiling off";
}

} // namespace

// A budget no iteration exceeds, so nothing is printed.
static void BM_ScopedTimeBudget(benchmark::State& state)
{
    BenchmarkProfiling setup(state.range(0) != 0);
    for (auto _ : state) {
        ScopedTimeBudget budget(setup.m_profiling, "DeveloperUpdate", 1.0);
        benchmark::ClobberMemory();
    }
    state.SetLabel(GetProfilingLabel(state));
}
BENCHMARK(BM_ScopedTimeBudget)->Arg(0)->Arg(1);

static void BM_ProfilingScope(benchmark::State& state)
{
    BenchmarkProfiling setup(state.range(0) != 0);
    for (auto _ : state) {
        ProfilingScope scope(setup.m_profiling, setup.m_profileIndex);
        benchmark::ClobberMemory();
    }
    state.SetLabel(GetProfilingLabel(state));
}
BENCHMARK(BM_ProfilingScope)->Arg(0)->Arg(1);

BENCHMARK_MAIN();
