// The charts' own cost: one line graph's drawing, a frame of a dashboard of charts, and a history ring's
// append and full read.
//
// Goals (Release, median), measured with a renderer that does no GL work; the same on the OpenGL renderer
// under Xvfb (run from the repository's root: xvfb-run -a build/release/bench/UIChartBenchmarks) is reported
// beside them, with no goal of its own:
// - BM_LineGraphDraw: one Draw of a line graph of four stacked series of 200 values from a data source in a
//   400-unit plot (80 columns: 320 quads): at most 50 us.
// - BM_ChartDashboardFrame: a UI frame of a window of 20 line graphs, 20 progress bars and 10 stacked bars,
//   each fed a new value: at most 2 ms, an eighth of a 16.7 ms frame.
// - BM_HistoryAddAndReadAll: HistoricData<float>::AddValue and a read of all 200 values by age: at most 1 us.
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Containers/GroupWidget.h"
#include "UI/VornUIBasic/DataSources/DataSource.h"
#include "UI/VornUIBasic/DataSources/HistoricData.h"
#include "UI/VornUIBasic/Views/LineGraphWidget.h"

#include "bench/UIBenchmarkSupport.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int CHART_HISTORY_DEPTH = 200;
constexpr int CHART_SERIES = 4;
constexpr int DASHBOARD_LINE_GRAPHS = 20;
constexpr int DASHBOARD_PROGRESS_BARS = 20;
constexpr int DASHBOARD_STACKED_BARS = 10;
constexpr int STACKED_PARTS = 5;
constexpr double CHART_FRAME_SECONDS = 1.0 / 60.0;

// Four full rings of a wave for Current, five parts for the stacked bars, and a name for each.
class ChartBenchmarkSource : public DataSource
{
public:
    ChartBenchmarkSource()
    {
        for (int series = 0; series < CHART_SERIES; ++series) {
            m_rings.emplace_back(CHART_HISTORY_DEPTH);
            for (int value = 0; value < CHART_HISTORY_DEPTH; ++value) {
                m_rings.back().AddValue(static_cast<float>((value * (series + 3)) % 25));
            }
        }
    }
    bool GetValueCount(DataSourceStatistic statistic, int* count) override
    {
        *count = statistic == DATA_STATISTIC_CURRENT ? static_cast<int>(m_rings.size()) : 0;
        return statistic == DATA_STATISTIC_CURRENT;
    }
    bool GetHistoricData(int, BaseHistoricData** out, DataSourceStatistic, int sourceIndex) override
    {
        if (sourceIndex < 0 || sourceIndex >= static_cast<int>(m_rings.size())) {
            return false;
        }
        *out = &m_rings[static_cast<size_t>(sourceIndex)];
        return true;
    }
    bool GetValueAsFloat(int, float* out, DataSourceStatistic, int sourceIndex) override
    {
        *out = static_cast<float>(sourceIndex + 1);
        return true;
    }
    std::string GetSourceName(int, DataSourceStatistic, int sourceIndex) override
    {
        return Stringf("Series%d", sourceIndex);
    }

private:
    std::vector<HistoricData<float>> m_rings;
};

// Lives for the whole process, so no chart outlives it.
ChartBenchmarkSource& GetChartSource()
{
    static ChartBenchmarkSource* source = new ChartBenchmarkSource;
    return *source;
}

int CreateShownChartWindow(VornUIBasic& ui)
{
    BaseWidget& window =
        CreateBenchmarkWidget(ui, UI_WIDGET_TYPE_WINDOW, "ChartWindow", 0, Vector2(1000, 740), Vector2(10, 10));
    window.MakeVisible();
    ui.BeginFrame();
    ui.EndFrame();
    return window.GetHandle();
}

void SetFloat(BaseWidget& widget, const char* name, float value)
{
    NamedProperties properties;
    properties.Set<float>(name, value);
    widget.SetProperties(properties, false);
}

// The graph's Draw alone, its plot laid out by two frames first.
void LineGraphDraws(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& drawFrame)
{
    ChartBenchmarkSource& source = GetChartSource();
    const int window = CreateShownChartWindow(ui);
    auto& graph = dynamic_cast<LineGraphWidget&>(CreateBenchmarkWidget(
        ui, UI_WIDGET_TYPE_LINE_GRAPH, "Graph", window, Vector2(430, 220), Vector2(10, 10),
        [&source](NamedProperties& properties) { properties.Set<DataSource*>("DataSource", &source); }));
    drawFrame();
    drawFrame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(graph.Draw());
    }
    state.counters["plot"] = graph.GetGraphGroup().GetBounds().GetSize().x;
}

void DashboardFrames(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& drawFrame)
{
    ChartBenchmarkSource& source = GetChartSource();
    const int window = CreateShownChartWindow(ui);
    std::vector<BaseWidget*> graphs;
    std::vector<BaseWidget*> bars;
    for (int index = 0; index < DASHBOARD_LINE_GRAPHS; ++index) {
        graphs.push_back(&CreateBenchmarkWidget(ui, UI_WIDGET_TYPE_LINE_GRAPH, Stringf("Graph%d", index), window,
                                                Vector2(240, 120),
                                                Vector2(10 + 245 * (index % 4), 10 + 125 * (index / 4))));
        for (int value = 0; value < CHART_HISTORY_DEPTH; ++value) {
            SetFloat(*graphs.back(), "LineNewFloatValue", static_cast<float>(value % 40));
        }
    }
    for (int index = 0; index < DASHBOARD_PROGRESS_BARS; ++index) {
        bars.push_back(&CreateBenchmarkWidget(ui, UI_WIDGET_TYPE_PROGRESS_BAR, Stringf("Bar%d", index), window,
                                              Vector2(240, 16),
                                              Vector2(10 + 245 * (index % 4), 640 + 18 * (index / 4))));
    }
    for (int index = 0; index < DASHBOARD_STACKED_BARS; ++index) {
        CreateBenchmarkWidget(
            ui, UI_WIDGET_TYPE_STACKED_BAR, Stringf("Stack%d", index), window, Vector2(190, 40),
            Vector2(10 + 195 * (index % 5), 540 + 45 * (index / 5)),
            [&source](NamedProperties& properties) { properties.Set<DataSource*>("DataSource", &source); });
    }
    drawFrame();
    drawFrame();
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (BaseWidget* graph : graphs) {
            SetFloat(*graph, "LineNewFloatValue", static_cast<float>(tick % 40));
        }
        for (BaseWidget* bar : bars) {
            SetFloat(*bar, "ProgressCurrentFloatValue", static_cast<float>(tick % 100) / 100.0f);
        }
        drawFrame();
    }
    state.counters["charts"] = DASHBOARD_LINE_GRAPHS + DASHBOARD_PROGRESS_BARS + DASHBOARD_STACKED_BARS;
}

} // namespace

void BM_HistoryAddAndReadAll(benchmark::State& state)
{
    HistoricData<float> ring(CHART_HISTORY_DEPTH);
    for (int value = 0; value < CHART_HISTORY_DEPTH; ++value) {
        ring.AddValue(static_cast<float>(value));
    }
    float next = 0.0f;
    for (auto _ : state) {
        ring.AddValue(next);
        next += 1.0f;
        float sum = 0.0f;
        for (int age = 0; age < ring.GetCount(); ++age) {
            sum += ring[age];
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_HistoryAddAndReadAll);

// The benchmarks without GL come first: the OpenGL window's renderer, once made, stays the current one.
void BM_LineGraphDraw_NoGL(benchmark::State& state)
{
    RunUISceneWithoutGL(state, &LineGraphDraws, CHART_FRAME_SECONDS);
}
BENCHMARK(BM_LineGraphDraw_NoGL)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ChartDashboardFrame_NoGL(benchmark::State& state)
{
    RunUISceneWithoutGL(state, &DashboardFrames, CHART_FRAME_SECONDS);
}
BENCHMARK(BM_ChartDashboardFrame_NoGL)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LineGraphDraw_OpenGL(benchmark::State& state)
{
    RunUISceneWithOpenGL(state, &LineGraphDraws, CHART_FRAME_SECONDS);
}
BENCHMARK(BM_LineGraphDraw_OpenGL)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ChartDashboardFrame_OpenGL(benchmark::State& state)
{
    RunUISceneWithOpenGL(state, &DashboardFrames, CHART_FRAME_SECONDS);
}
BENCHMARK(BM_ChartDashboardFrame_OpenGL)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
