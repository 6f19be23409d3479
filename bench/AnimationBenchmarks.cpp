// Costs of splines as animatables and the spline editor use them, on splines of 1, 8, 20 and 64 joined
// sections of length 1 with random points and velocities (fixed seed).
// Goals: at most 0.1 us per position on 20 sections (an animatable that follows a spline evaluates it for
// every property it drives, every frame); at most 0.25 ms per nearest-point search on 64 sections (2,049
// coarse samples), since the editor's hover runs it twice a frame.
#include "Core/Math/VornRandom.h"
#include "Core/Xml/XMLNode.h"
#include "Motion/Animation/HermiteCurve.h"
#include "Motion/Animation/SplineDefinition.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr unsigned SPLINE_SEED = 20240611;
constexpr int POINT_COUNT = 256;

float RandomCoordinate(float range)
{
    return (static_cast<float>(VornRand()) / VORN_RAND_MAX - 0.5f) * range;
}

Vector2 RandomVector(float range)
{
    const float x = RandomCoordinate(range);
    return Vector2(x, RandomCoordinate(range));
}

// Joined sections: each starts where the last ended, leaving with the velocity it arrived with.
std::unique_ptr<SplineDefinition2D> MakeRandomSpline(int sectionCount)
{
    VornSrand(SPLINE_SEED);
    XMLResults results;
    XMLNode root = XMLNode::ParseString("<SplineDefinition name=\"Bench\"/>", &results);
    auto spline = std::make_unique<SplineDefinition2D>(root, VornPath());
    XMLNode::DeleteNodeContent(root);
    Vector2 position = RandomVector(1000.0f);
    Vector2 velocity = RandomVector(400.0f);
    for (int index = 0; index < sectionCount; ++index) {
        HermiteCurve curve;
        curve.startPos = position;
        curve.startVelocity = velocity;
        position = position + RandomVector(300.0f);
        velocity = RandomVector(400.0f);
        curve.endPos = position;
        curve.endVelocity = velocity;
        curve.parametricLength = 1.0f;
        spline->GetCurves().push_back(curve);
    }
    return spline;
}

// Points a little off the spline, at random places along it.
std::vector<Vector2> MakePointsNearSpline(const SplineDefinition2D& spline)
{
    const float total = GetNaturalTotalLength(spline.GetCurves());
    std::vector<Vector2> points;
    for (int index = 0; index < POINT_COUNT; ++index) {
        const float parameter = total * static_cast<float>(VornRand()) / VORN_RAND_MAX;
        points.push_back(spline.GetPositionAtParameter(parameter) + RandomVector(20.0f));
    }
    return points;
}

} // namespace

static void BM_SplinePositionAlongTheSpline(benchmark::State& state)
{
    const int sectionCount = static_cast<int>(state.range(0));
    std::unique_ptr<SplineDefinition2D> spline = MakeRandomSpline(sectionCount);
    const float step = 0.0078125f;
    float parameter = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(spline->GetPositionAtParameter(parameter));
        parameter += step;
        if (parameter > static_cast<float>(sectionCount)) {
            parameter = 0.0f;
        }
    }
    if (sectionCount == 20) {
        state.SetLabel("goal: at most 100 ns");
    }
}
BENCHMARK(BM_SplinePositionAlongTheSpline)->Arg(1)->Arg(8)->Arg(20)->Arg(64);

static void BM_SplineHeadingAlongTheSpline(benchmark::State& state)
{
    const int sectionCount = static_cast<int>(state.range(0));
    std::unique_ptr<SplineDefinition2D> spline = MakeRandomSpline(sectionCount);
    float parameter = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(spline->GetHeadingDegreesAtParameter(parameter));
        parameter += 0.0078125f;
        if (parameter > static_cast<float>(sectionCount)) {
            parameter = 0.0f;
        }
    }
}
BENCHMARK(BM_SplineHeadingAlongTheSpline)->Arg(1)->Arg(20);

static void BM_FindNearestNaturalParameter(benchmark::State& state)
{
    const int sectionCount = static_cast<int>(state.range(0));
    std::unique_ptr<SplineDefinition2D> spline = MakeRandomSpline(sectionCount);
    const std::vector<Vector2> points = MakePointsNearSpline(*spline);
    size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindNearestNaturalParameter(spline->GetCurves(), points[index]));
        index = (index + 1) % points.size();
    }
    state.SetItemsProcessed(state.iterations());
    if (sectionCount == 64) {
        state.SetLabel("goal: at most 0.25 ms");
    }
}
BENCHMARK(BM_FindNearestNaturalParameter)->Arg(1)->Arg(8)->Arg(20)->Arg(64)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
