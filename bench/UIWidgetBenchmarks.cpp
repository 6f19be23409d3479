// Costs of widgets: reading a property through the layers, and making and deleting a window of widgets
// from one definition.
//
// Goals (Release, minimum and median):
// - GetProperty<float> beside one NamedProperties fetch by hash on the 185-entry base record
//   (BM_FetchFrom185EntrySet): a hit in the widget's own values (BM_GetPropertyOwnValue) and a class-default
//   hit past the empty layers (BM_GetPropertyClassDefault) at most 1.5 times it; a class-default hit past
//   every set layer holding values (BM_GetPropertyClassDefaultPastFullLayers) at most 7 times it; no read
//   allocates (the allocationsPerRead counters are 0).
// - A window of 200 widgets (layout widgets and groups, about 12 lines each, some conditional) made from one
//   definition in at most 8 ms, half a 1/62 s frame (BM_CreateWindowOf200Widgets); deleting it in at most
//   2 ms (BM_DeleteWindowOf200Widgets).
#include "AllocationCounting.h"

#include "Core/Text/StringUtilities.h"
#include "Core/Xml/XMLNode.h"
#include "UI/VornUIBasic/Containers/GroupWidget.h"
#include "UI/VornUIBasic/Layouts/VornUIBasicLayout.h"
#include "UI/VornUIBasic/Properties/PropertyLineSet.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"
#include "UI/VornUIBasic/Styles/VornUIBasicStyle.h"
#include "UI/VornUIBasic/VornUIBasic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

double Minimum(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

// A group whose layers a benchmark may fill. The style layers count only while a widget has a style: an
// empty one switches them on.
class LayeredWidget : public GroupWidget
{
public:
    LayeredWidget() : GroupWidget("Layered", *FindWidgetClassDefaults("GroupWidget"), nullptr, UI_WIDGET_TYPE_GROUP) {}

    void FillEveryLayerBesideTheClassDefaults()
    {
        SetStyle(m_emptyStyle.get());
        SetState(UI_STATE_DISABLED);
        PropertyLineSet lines;
        XMLResults results;
        lines.PopulateFromXML(XMLNode::ParseString("<Lines><Z value='3'/><Size value='5,5'/></Lines>", &results));
        std::array<const PropertyLineSet*, NUM_UI_STATES> stateLines{};
        stateLines[UI_STATE_DISABLED] = &lines;
        GetPropertyStore().ApplyStyleLineSets(stateLines, lines);
        for (UIState state : {UI_STATE_NONE, UI_STATE_DISABLED}) {
            NamedProperties own;
            own.Set<float>("Z", 4.0f);
            own.Set<Vector2>("Offset", Vector2(1.0f, 1.0f));
            if (state != UI_STATE_NONE) {
                own.Set<UIState>("ForState", state);
            }
            SetProperties(own, false);
        }
    }

    void SetOwnTintGradient() { GetPlainOwnProperties().Set<float>("TintGradient", 0.25f); }

private:
    // A widget keeps its style only while the style's owner shares it.
    std::shared_ptr<VornUIBasicStyle> m_emptyStyle = std::make_shared<VornUIBasicStyle>("Layered", "");
};

void ReadTintGradient(benchmark::State& state, const BaseWidget& widget, int expectedLayer)
{
    static const PropertyId s_tintGradientId = GetPropertyId("TintGradient");
    float value = 0.0f;
    if (widget.GetProperty<float>(s_tintGradientId, &value) != expectedLayer) {
        state.SkipWithError("the read did not come from the expected layer");
        return;
    }
    const size_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(widget.GetProperty<float>(s_tintGradientId, &value));
    }
    state.counters["allocationsPerRead"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
}

void BM_FetchFrom185EntrySet(benchmark::State& state)
{
    const NamedProperties& defaults = FindWidgetClassDefaults("BaseWidget")->defaults;
    const PropertyId id = GetPropertyId("TintGradient");
    float value = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(defaults.GetByHash(id, value));
    }
    state.counters["entries"] = static_cast<double>(defaults.GetCount());
}
BENCHMARK(BM_FetchFrom185EntrySet)->ComputeStatistics("min", Minimum);

void BM_GetPropertyOwnValue(benchmark::State& state)
{
    WidgetPointer<LayeredWidget> widget(new LayeredWidget());
    widget->SetOwnTintGradient();
    ReadTintGradient(state, *widget, PROPERTY_LAYER_INSTANCE);
}
BENCHMARK(BM_GetPropertyOwnValue)->ComputeStatistics("min", Minimum);

void BM_GetPropertyClassDefault(benchmark::State& state)
{
    WidgetPointer<LayeredWidget> widget(new LayeredWidget());
    ReadTintGradient(state, *widget, PROPERTY_LAYER_CLASS_DEFAULT);
}
BENCHMARK(BM_GetPropertyClassDefault)->ComputeStatistics("min", Minimum);

// The widget's own values for its state and state-independent, the style's for its state and
// state-independent, and its class's for its state, all hold values and are searched first.
void BM_GetPropertyClassDefaultPastFullLayers(benchmark::State& state)
{
    WidgetPointer<LayeredWidget> widget(new LayeredWidget());
    widget->FillEveryLayerBesideTheClassDefaults();
    ReadTintGradient(state, *widget, PROPERTY_LAYER_CLASS_DEFAULT);
}
BENCHMARK(BM_GetPropertyClassDefaultPastFullLayers)->ComputeStatistics("min", Minimum);

// ---- A window of 200 widgets from one definition ----

constexpr int LAYOUT_COUNT = 20;
constexpr int CELLS_PER_LAYOUT = 9;

// About twelve lines per widget, one of them conditional on the widget's own variable.
std::string MakeLines(const char* size, const char* conditionVariable)
{
    return Stringf("<Size value='%s'/><MinSize value='1,1'/><Offset value='2,2'/><BaseColor value='40,50,60'/>"
                   "<BorderColor value='0,0,0'/><BorderThickness value='1'/><Z value='1'/><TintGradient value='0.2'/>"
                   "<ExteriorMarginTop value='1'/><InteriorPaddingLeft value='2'/><Transparent value='false'/>"
                   "<BaseColor value='90,90,90' if='[%s] == 3'/>",
                   size, conditionVariable);
}

std::string MakeWindowDefinition()
{
    std::string text = "<Widget WidgetName='BenchWindow' widgetType='Window' expression='[row]=none'>" +
                       MakeLines("1000,700", "row") +
                       "<StateProperties ForState='Focused'><BorderColor value='255,255,255'/></StateProperties>";
    for (int row = 0; row < LAYOUT_COUNT; ++row) {
        text += Stringf("<Widget WidgetName='Row%d' widgetType='Layout' expression='[row]=%d'>", row, row) +
                MakeLines("900,30", "row") + "<LayoutRequiredStrideCount value='9'/>";
        for (int cell = 0; cell < CELLS_PER_LAYOUT; ++cell) {
            text +=
                Stringf("<Widget WidgetName='Cell%d_%d' widgetType='Group' expression='[cell]=%d'>", row, cell, cell) +
                MakeLines("90,25", "cell") + "</Widget>";
        }
        text += "</Widget>";
    }
    return text + "</Widget>";
}

// A started module without application, renderer or input, holding the window's definition in a layout.
class BenchmarkUI
{
public:
    BenchmarkUI()
    {
        m_ui.Startup();
        XMLResults results;
        const std::string text = MakeWindowDefinition();
        auto layout = std::make_unique<VornUIBasicLayout>();
        layout->RegisterWidgetDefinition(
            std::make_shared<VornUIBasicWidgetDefinition>("BenchWindow", XMLNode::ParseString(text.c_str(), &results)));
        GetActiveLayouts().push_back(std::move(layout));
    }
    ~BenchmarkUI()
    {
        GetActiveLayouts().clear();
        m_ui.Shutdown();
    }

    int CreateWindow()
    {
        NamedProperties properties;
        properties.Set<std::string>("WidgetDefinitionName", "BenchWindow");
        return m_ui.CreateWidgetFromDefinition(properties);
    }
    void DeleteWindow(int handle) { m_ui.DeleteWidget(handle); }

private:
    VornUIBasic m_ui;
};

void BM_CreateWindowOf200Widgets(benchmark::State& state)
{
    BenchmarkUI ui;
    for (auto _ : state) {
        const int handle = ui.CreateWindow();
        state.PauseTiming();
        ui.DeleteWindow(handle);
        state.ResumeTiming();
    }
    state.counters["widgets"] = 1 + LAYOUT_COUNT * (1 + CELLS_PER_LAYOUT);
}
BENCHMARK(BM_CreateWindowOf200Widgets)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Minimum);

void BM_DeleteWindowOf200Widgets(benchmark::State& state)
{
    BenchmarkUI ui;
    for (auto _ : state) {
        state.PauseTiming();
        const int handle = ui.CreateWindow();
        state.ResumeTiming();
        ui.DeleteWindow(handle);
    }
}
BENCHMARK(BM_DeleteWindowOf200Widgets)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Minimum);

} // namespace

BENCHMARK_MAIN();
