// The frame loop while idle: how evenly frames start and how much of a core the waiting costs. Each
// iteration is one idle frame: the pacing wait, then the 1 ms sleep the loop takes after presenting. The
// counters give the intervals between frame starts (target 1/62 s = 16.129 ms) at the median, p90, p99 and
// worst, and the process's CPU time over the run as a share of one core (goal: at most 12%). The sleep
// benchmark shows what the pacing has to allow for: how far a 1 ms sleep overshoots here.
#include "Application/FramePacer.h"
#include "Core/Time/VornTimeSystem.h"
#include "Platform/PlatformTime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <vector>

namespace {

constexpr int IDLE_FRAMES = 300; // about five seconds
constexpr int SLEEPS = 1000;
constexpr unsigned SLEEP_AFTER_FRAME_MILLISECONDS = 1;

// The value below which the given share of the values lie (nearest rank).
double Percentile(std::vector<double> values, double share)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    size_t rank = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[rank];
}

void SetDistributionCounters(benchmark::State& state, const std::vector<double>& milliseconds)
{
    state.counters["median_ms"] = Percentile(milliseconds, 0.5);
    state.counters["p90_ms"] = Percentile(milliseconds, 0.9);
    state.counters["p99_ms"] = Percentile(milliseconds, 0.99);
    state.counters["max_ms"] = Percentile(milliseconds, 1.0);
}

double GetProcessCpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

static void BM_IdleFramePacing(benchmark::State& state)
{
    VornTimeSystem_Platform timeSystem;
    FramePacer pacer;
    std::vector<double> intervals;
    intervals.reserve(IDLE_FRAMES);
    pacer.WaitForFrameInterval(timeSystem);
    double previousStart = timeSystem.GetSecondsSinceStart();
    const double wallAtStart = previousStart;
    const double cpuAtStart = GetProcessCpuSeconds();
    for (auto _ : state) {
        pacer.WaitForFrameInterval(timeSystem);
        const double start = timeSystem.GetSecondsSinceStart();
        intervals.push_back((start - previousStart) * 1000.0);
        previousStart = start;
        PlatformSleepMilliseconds(SLEEP_AFTER_FRAME_MILLISECONDS);
    }
    const double wallSeconds = timeSystem.GetSecondsSinceStart() - wallAtStart;
    SetDistributionCounters(state, intervals);
    state.counters["cpu_percent_of_core"] = 100.0 * (GetProcessCpuSeconds() - cpuAtStart) / wallSeconds;
}
BENCHMARK(BM_IdleFramePacing)->Iterations(IDLE_FRAMES)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_SleepOneMillisecondOvershoot(benchmark::State& state)
{
    VornTimeSystem_Platform timeSystem;
    std::vector<double> overshoots;
    overshoots.reserve(SLEEPS);
    for (auto _ : state) {
        const double before = timeSystem.GetSecondsSinceStart();
        PlatformSleepMilliseconds(1);
        overshoots.push_back((timeSystem.GetSecondsSinceStart() - before) * 1000.0 - 1.0);
    }
    SetDistributionCounters(state, overshoots);
}
BENCHMARK(BM_SleepOneMillisecondOvershoot)->Iterations(SLEEPS)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
