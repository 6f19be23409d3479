// Tables over 10,000 rows of six columns (string, int, float, time, historic float, bool), filled from a
// fixed seed.
//
// Goals (Release, median), measured with a renderer that does no GL work; the frame on the OpenGL renderer
// under Xvfb (run from the repository's root: xvfb-run -a build/release/bench/TableBenchmarks) is reported
// beside it, with no goal of its own:
// - BM_TableHeaderUpdateAfterChange: a header's rebuild after its data changed, with two filters and two
//   sorts: at most 4 ms, a quarter of a 16.7 ms frame (it runs only when the data change).
// - BM_TableHeaderUpdateUnchanged: the same header's update when nothing changed: under 2 us.
// - BM_TableScrollStep: one row's scroll of a 400-high table (about 200 cells): under 50 us. It draws
//   nothing; BM_TableScrollStepAndFrame gives beside it the scroll with the UI frame that shows it (no goal of
//   its own: it is the scroll and BM_TableFrame together).
// - BM_TableFrame: a UI frame of a window holding a 400-high table over the rows: at most 1 ms.
#include "Core/Xml/XMLNode.h"
#include "UI/VornUIBasic/DataSources/ColumnData.h"
#include "UI/VornUIBasic/DataSources/TableData.h"
#include "UI/VornUIBasic/DataSources/TableHeader.h"
#include "UI/VornUIBasic/Views/TableWidget.h"

#include "bench/UIBenchmarkSupport.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

constexpr int TABLE_BENCHMARK_ROWS = 10000;
constexpr unsigned TABLE_BENCHMARK_SEED = 20261215;
constexpr double TABLE_FRAME_SECONDS = 1.0 / 60.0;

const char* const BENCHMARK_TABLE_HEADER =
    "<TableHeader Name='Bench'>"
    "<Filter Column='Score' Type='int' GreaterThan='100'/>"
    "<Filter Column='Alive' Type='bool' EqualTo='true'/>"
    "<Sort Column='Name'/><Sort Column='Speed' Descending='true'/>"
    "<Output><DisplayColumn Name='Name' WidthInCharacters='10'/><DisplayColumn Name='Score' WidthInCharacters='5'/>"
    "<DisplayColumn Name='Speed' WidthInCharacters='5'/><DisplayColumn Name='Born' WidthInCharacters='8'/>"
    "<DisplayColumn Name='Alive' WidthInCharacters='4'/></Output></TableHeader>";

struct BenchmarkTable
{
    BenchmarkTable()
    {
        std::mt19937 random(TABLE_BENCHMARK_SEED);
        std::uniform_int_distribution<int> letters('a', 'z');
        std::uniform_int_distribution<int> scores(0, 1000);
        std::uniform_real_distribution<float> speeds(0.0f, 50.0f);
        for (int row = 0; row < TABLE_BENCHMARK_ROWS; ++row) {
            std::string text(6, 'a');
            for (char& letter : text) {
                letter = static_cast<char>(letters(random));
            }
            name->m_values.push_back(text);
            score->m_values.push_back(scores(random));
            speed->m_values.push_back(speeds(random));
            born->m_values.push_back(static_cast<std::int64_t>(scores(random)) * 1000000LL);
            HistoricData<float> ring(8);
            for (int value = 0; value < 8; ++value) {
                ring.AddValue(speeds(random));
            }
            history->m_values.push_back(ring);
            alive->m_values.push_back(scores(random) % 2 == 0);
        }
        data.m_columns = {name.get(), score.get(), speed.get(), born.get(), history.get(), alive.get()};
        data.m_rowCount = TABLE_BENCHMARK_ROWS;
        data.m_lastChangeTime = 1.0;
    }

    std::unique_ptr<ColumnData<std::string>> name = MakeColumn<COLUMN_DATA_TYPE_STRING>("Name");
    std::unique_ptr<ColumnData<int>> score = MakeColumn<COLUMN_DATA_TYPE_INT>("Score");
    std::unique_ptr<ColumnData<float>> speed = MakeColumn<COLUMN_DATA_TYPE_FLOAT>("Speed");
    std::unique_ptr<ColumnData<std::int64_t>> born = MakeColumn<COLUMN_DATA_TYPE_TIME>("Born");
    std::unique_ptr<ColumnData<HistoricData<float>>> history = MakeColumn<COLUMN_DATA_TYPE_HISTORIC_FLOAT>("History");
    std::unique_ptr<ColumnData<bool>> alive = MakeColumn<COLUMN_DATA_TYPE_BOOL>("Alive");
    TableData data;
};

std::unique_ptr<TableHeader> MakeBenchmarkHeader(TableData& data)
{
    XMLResults results;
    XMLNode root = XMLNode::ParseString(BENCHMARK_TABLE_HEADER, &results);
    auto header = std::make_unique<TableHeader>(root);
    XMLNode::DeleteNodeContent(root);
    header->m_tableData = &data;
    return header;
}

void BM_TableHeaderUpdateAfterChange(benchmark::State& state)
{
    BenchmarkTable table;
    std::unique_ptr<TableHeader> header = MakeBenchmarkHeader(table.data);
    for (auto _ : state) {
        header->m_lastUpdateTime = -1.0;
        header->Update();
        benchmark::DoNotOptimize(header->m_rowIndices.data());
    }
    state.counters["shownRows"] = static_cast<double>(header->m_rowIndices.size());
}
BENCHMARK(BM_TableHeaderUpdateAfterChange)->Unit(benchmark::kMicrosecond);

void BM_TableHeaderUpdateUnchanged(benchmark::State& state)
{
    BenchmarkTable table;
    std::unique_ptr<TableHeader> header = MakeBenchmarkHeader(table.data);
    header->Update();
    header->m_lastUpdateTime = table.data.m_lastChangeTime;
    for (auto _ : state) {
        header->Update();
        benchmark::DoNotOptimize(header->m_dataChanged);
    }
}
BENCHMARK(BM_TableHeaderUpdateUnchanged)->Unit(benchmark::kNanosecond);

// A window holding a 400-high table over the rows, built and shown, its rows built.
TableWidget& MakeBenchmarkTableWindow(VornUIBasic& ui, TableHeader& definition)
{
    BaseWidget& window =
        CreateBenchmarkWidget(ui, UI_WIDGET_TYPE_WINDOW, "TableBenchWindow", 0, Vector2(620, 440), Vector2(10, 10));
    auto& table = static_cast<TableWidget&>(CreateBenchmarkWidget(
        ui, UI_WIDGET_TYPE_TABLE, "TableBench", window.GetHandle(), Vector2(600, 400), Vector2(0, 0),
        [&definition](NamedProperties& properties) { properties.Set<TableHeader*>("TableHeader", &definition); }));
    window.MakeVisible();
    return table;
}

// No time system runs here, so a header stamps its updates 0 and would take the rows' stamp of 1 for a change
// at every frame: once the warm-up frames have built the rows, the header is told it has seen the change.
void MarkTableDataSeen(TableWidget& table, const TableData& data)
{
    table.GetTableHeader()->m_lastUpdateTime = data.m_lastChangeTime;
}

BenchmarkTable& GetSharedBenchmarkTable()
{
    static BenchmarkTable* table = new BenchmarkTable;
    return *table;
}

// The body scrolled down by one 13-high row a step, back to the top after a thousand rows; each step drawn
// too when asked (the frame the scroll is seen in).
void TableScrollSteps(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& frame, bool drawn)
{
    std::unique_ptr<TableHeader> definition = MakeBenchmarkHeader(GetSharedBenchmarkTable().data);
    TableWidget& table = MakeBenchmarkTableWindow(ui, *definition);
    for (int warm = 0; warm < 3; ++warm) {
        frame();
    }
    MarkTableDataSeen(table, GetSharedBenchmarkTable().data);
    NamedProperties args;
    args.Set<float>("ScrollbarScrollRangeMin", 0.0f);
    float position = 0.0f;
    for (auto _ : state) {
        position = position > 13.0f * 1000.0f ? 0.0f : position + 13.0f;
        args.Set<float>("ScrollbarCurrentRangeMin", position);
        table.OnBodyVerticalMovement(args);
        if (drawn) {
            frame();
        }
    }
    state.counters["cells"] = static_cast<double>(table.GetSlotCount() * 5);
}

void TableScrollOnlySteps(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& frame)
{
    TableScrollSteps(state, ui, frame, false);
}

void TableScrollAndDrawSteps(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& frame)
{
    TableScrollSteps(state, ui, frame, true);
}

void TableFrames(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& frame)
{
    std::unique_ptr<TableHeader> definition = MakeBenchmarkHeader(GetSharedBenchmarkTable().data);
    TableWidget& table = MakeBenchmarkTableWindow(ui, *definition);
    for (int warm = 0; warm < 3; ++warm) {
        frame();
    }
    MarkTableDataSeen(table, GetSharedBenchmarkTable().data);
    for (auto _ : state) {
        frame();
    }
}

void BM_TableScrollStep(benchmark::State& state)
{
    RunUISceneWithoutGL(state, &TableScrollOnlySteps, TABLE_FRAME_SECONDS);
}
BENCHMARK(BM_TableScrollStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TableScrollStepAndFrame_NoGL(benchmark::State& state)
{
    RunUISceneWithoutGL(state, &TableScrollAndDrawSteps, TABLE_FRAME_SECONDS);
}
BENCHMARK(BM_TableScrollStepAndFrame_NoGL)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TableScrollStepAndFrame_OpenGL(benchmark::State& state)
{
    RunUISceneWithOpenGL(state, &TableScrollAndDrawSteps, TABLE_FRAME_SECONDS);
}
BENCHMARK(BM_TableScrollStepAndFrame_OpenGL)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TableFrame_NoGL(benchmark::State& state)
{
    RunUISceneWithoutGL(state, &TableFrames, TABLE_FRAME_SECONDS);
}
BENCHMARK(BM_TableFrame_NoGL)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TableFrame_OpenGL(benchmark::State& state)
{
    RunUISceneWithOpenGL(state, &TableFrames, TABLE_FRAME_SECONDS);
}
BENCHMARK(BM_TableFrame_OpenGL)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
