// The frame loop while idle: how evenly frames start and how much of a core the waiting costs. Each
// iteration is one idle frame: the pacing wait, then the 1 ms sleep the loop takes after presenting. The
// counters give the intervals between frame starts (target 1/62 s = 16.129 ms) at the median, p90, p99 and
// worst, and the process's CPU time over the run as a share of one core (goal: at most 12%). Beside the
// engine's wait runs the wait it replaced as a reference: 1 ms sleeps all the way while 1.25 ms or more
// remain, then spinning. The sleep benchmarks show what the pacing has to allow for: how late the wake from a 1 ms
// sleep and from a sleep to a deadline about a frame away comes here.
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
constexpr int DEADLINE_SLEEPS = 300;
constexpr unsigned SLEEP_AFTER_FRAME_MILLISECONDS = 1;
constexpr double DEADLINE_SECONDS =
    FramePacer::FRAME_INTERVAL_SECONDS - FramePacer::LONG_SLEEP_ENDS_BEFORE_FRAME_SECONDS;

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

// The wait the engine had before its long sleep.
class MillisecondStepPacer
{
public:
    void WaitForFrameInterval(VornTimeSystem& timeSystem)
    {
        double now = timeSystem.GetSecondsSinceStart();
        if (!m_hasFrameStart) {
            m_frameStartSeconds = now;
            m_hasFrameStart = true;
        }
        for (double elapsed = now - m_frameStartSeconds; elapsed < FramePacer::FRAME_INTERVAL_SECONDS;
             elapsed = now - m_frameStartSeconds) {
            if (FramePacer::DecideAction(elapsed) == FRAME_PACING_SLEEP) {
                PlatformSleepMilliseconds(1);
            }
            now = timeSystem.GetSecondsSinceStart();
        }
        m_frameStartSeconds = now;
    }

private:
    bool m_hasFrameStart = false;
    double m_frameStartSeconds = 0.0;
};

template <typename Pacer> void RunIdleFrames(benchmark::State& state)
{
    VornTimeSystem_Platform timeSystem;
    Pacer pacer;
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

} // namespace

static void BM_IdleFramePacing(benchmark::State& state)
{
    RunIdleFrames<FramePacer>(state);
}
BENCHMARK(BM_IdleFramePacing)->Iterations(IDLE_FRAMES)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_IdleFramePacingInMillisecondSteps(benchmark::State& state)
{
    RunIdleFrames<MillisecondStepPacer>(state);
}
BENCHMARK(BM_IdleFramePacingInMillisecondSteps)->Iterations(IDLE_FRAMES)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// The frame wait's long sleep: to a deadline 3 ms short of a frame from now.
static void BM_SleepToDeadlineOvershoot(benchmark::State& state)
{
    const double countsPerSecond = static_cast<double>(PlatformGetPerformanceFrequency());
    const uint64_t sleepCounts = static_cast<uint64_t>(DEADLINE_SECONDS * countsPerSecond);
    std::vector<double> overshoots;
    overshoots.reserve(DEADLINE_SLEEPS);
    for (auto _ : state) {
        const uint64_t deadline = PlatformGetPerformanceCounter() + sleepCounts;
        PlatformSleepUntilPerformanceCounter(deadline);
        overshoots.push_back(static_cast<double>(PlatformGetPerformanceCounter() - deadline) / countsPerSecond *
                             1000.0);
    }
    SetDistributionCounters(state, overshoots);
}
BENCHMARK(BM_SleepToDeadlineOvershoot)->Iterations(DEADLINE_SLEEPS)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
