// The containers that switch and fold: a tree view's own per-frame work over 1,000 nodes, a tab view's switch
// by button, and a scrolling rollup folding and unfolding.
//
// Goals (Release, median), measured with a renderer that does no GL work; the whole UI frame of the tree
// (update and draw of the window) on the OpenGL renderer under Xvfb (run from the repository's root:
// xvfb-run -a build/release/bench/UIContainerBenchmarks) is reported beside them, with no goal of its own:
// - BM_TreeSettledNodeSteps: the tree's node steps of one frame (pending, watched, styles, glide) over 1,000
//   nodes of application objects up to depth 5, all settled: at most 0.1 ms, since nothing is written for
//   nodes that stand still.
// - BM_TreeSettledFrame: the whole UI frame of the settled tree, reported beside the glide, with no goal.
// - BM_TreeLayOutNodes: the layout of all 1,000 nodes: at most 1 ms.
// - BM_TreeGlideFrame: a UI frame while every node glides: at most 2 ms.
// - BM_TabSwitchByButton/<tabs>: a switch between two tabs by a button's activation: at most 50 us, the same
//   for 10 tabs as for 100.
// - BM_RollupFold: a rollup scrolling 200 rows folded or unfolded by its toggle event: at most 0.5 ms.
#include "Core/Events/VornEventSystem.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Containers/RollupWidget.h"
#include "UI/VornUIBasic/Containers/TabViewWidget.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Properties/VornUIBasicObjectInterface.h"
#include "UI/VornUIBasic/Views/TreeViewNode.h"
#include "UI/VornUIBasic/Views/TreeViewWidget.h"
#include "UI/VornUIBasic/Widgets/ActivatableWidget.h"

#include "bench/UIBenchmarkSupport.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int CONTAINER_TREE_NODES = 1000;
constexpr int CONTAINER_TREE_ROOTS = 10;
constexpr int CONTAINER_TREE_MAX_DEPTH = 5;
constexpr int CONTAINER_ROLLUP_ROWS = 200;
constexpr double CONTAINER_FRAME_SECONDS = 1.0 / 60.0;

// An application object numbered in creation order, under the object whose number it keeps.
class BenchTreeObject : public VornUIBasicObjectInterface
{
public:
    BenchTreeObject(int objectId, int parentId, int objectDepth) : id(objectId), parent(parentId), depth(objectDepth) {}

    bool IsDisabled() const override { return false; }
    bool IsParentOf(const VornUIBasicObjectInterface& other) const override
    {
        return static_cast<const BenchTreeObject&>(other).parent == id;
    }
    bool IsParentAvailable() const override { return true; }
    int GetDepth() const override { return depth; }
    bool IsFilteredOut(const std::string&) const override { return false; }

    int id;
    int parent;
    int depth;
};

// Ten roots, each later object under an earlier one of depth below 5, chosen with a fixed seed.
std::vector<std::unique_ptr<BenchTreeObject>> MakeTreeObjects()
{
    std::vector<std::unique_ptr<BenchTreeObject>> objects;
    std::mt19937 random(1234);
    for (int id = 0; id < CONTAINER_TREE_NODES; ++id) {
        if (id < CONTAINER_TREE_ROOTS) {
            objects.push_back(std::make_unique<BenchTreeObject>(id, -1, 0));
            continue;
        }
        const BenchTreeObject* parent = nullptr;
        do {
            parent = objects[std::uniform_int_distribution<int>(0, id - 1)(random)].get();
        } while (parent->depth >= CONTAINER_TREE_MAX_DEPTH);
        objects.push_back(std::make_unique<BenchTreeObject>(id, parent->id, parent->depth + 1));
    }
    return objects;
}

BaseWidget& CreateContainerWidget(VornUIBasic& ui, UIWidgetType type, const std::string& name, int parent,
                                  const Vector2& size, const std::function<void(NamedProperties&)>& more = nullptr)
{
    NamedProperties properties = MakeBenchmarkWidgetProperties(type, name, parent, size);
    if (more) {
        more(properties);
    }
    return *VornUIBasic::FindWidgetByHandle(ui.CreateComponent(properties));
}

int CreateShownContainerWindow(VornUIBasic& ui)
{
    BaseWidget& window = CreateContainerWidget(ui, UI_WIDGET_TYPE_WINDOW, "ContainerWindow", 0, Vector2(900, 720));
    window.MakeVisible();
    ui.BeginFrame();
    ui.EndFrame();
    return window.GetHandle();
}

struct BenchTree
{
    TreeViewWidget* tree = nullptr;
    std::vector<std::unique_ptr<BenchTreeObject>> objects;
};

// The 1,000 node widgets laid out and settled at their places.
BenchTree CreateSettledTree(VornUIBasic& ui, const std::function<void()>& drawFrame)
{
    BenchTree made;
    made.objects = MakeTreeObjects();
    const int window = CreateShownContainerWindow(ui);
    made.tree = &dynamic_cast<TreeViewWidget&>(
        CreateContainerWidget(ui, UI_WIDGET_TYPE_TREE_VIEW, "Tree", window, Vector2(880, 700)));
    for (const std::unique_ptr<BenchTreeObject>& object : made.objects) {
        BenchTreeObject* objectInterface = object.get();
        CreateContainerWidget(ui, UI_WIDGET_TYPE_BASIC, Stringf("Node%d", object->id), made.tree->GetHandle(),
                              Vector2(120, 20), [objectInterface](NamedProperties& properties) {
                                  properties.Set<VornUIBasicObjectInterface*>("ObjectInterface", objectInterface);
                              });
    }
    for (int frame = 0; frame < 40; ++frame) {
        drawFrame();
    }
    return made;
}

void RunTreeNodeSteps(TreeViewWidget& tree)
{
    tree.RetryPendingNodes();
    tree.WatchDisabledNodes();
    tree.ApplyTriggerStyles();
    tree.AnimateNodes();
}

void TreeSettledSteps(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& drawFrame)
{
    BenchTree made = CreateSettledTree(ui, drawFrame);
    for (auto _ : state) {
        RunTreeNodeSteps(*made.tree);
    }
    state.counters["roots"] = static_cast<double>(made.tree->GetRootNodes().size());
    state.counters["relayout"] = made.tree->NeedsLayout() ? 1 : 0;
}

// The whole UI frame of the window holding the settled tree: its 2,000 node widgets and triggers updated and
// drawn, for comparison with a frame of the glide.
void TreeSettledFrame(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& drawFrame)
{
    BenchTree made = CreateSettledTree(ui, drawFrame);
    for (auto _ : state) {
        drawFrame();
    }
}

void TreeLayOut(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& drawFrame)
{
    BenchTree made = CreateSettledTree(ui, drawFrame);
    for (auto _ : state) {
        made.tree->LayOutNodes();
    }
    state.counters["pending"] = static_cast<double>(made.tree->GetPendingNodes().size());
}

// Every node's target moves 40 to the side and back in turn, so each frame moves every node.
void TreeGlide(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& drawFrame)
{
    BenchTree made = CreateSettledTree(ui, drawFrame);
    std::vector<TreeViewNode*> nodes;
    for (const std::unique_ptr<BenchTreeObject>& object : made.objects) {
        nodes.push_back(made.tree->FindNode(object->m_owner));
    }
    float shift = 40.0f;
    for (auto _ : state) {
        state.PauseTiming();
        for (TreeViewNode* node : nodes) {
            node->SetTargetPosition(node->GetTargetPosition() + Vector2(shift, 0));
        }
        shift = -shift;
        state.ResumeTiming();
        drawFrame();
    }
}

void TabSwitch(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& /*drawFrame*/)
{
    const int window = CreateShownContainerWindow(ui);
    BaseWidget& strip = CreateContainerWidget(ui, UI_WIDGET_TYPE_GROUP, "Strip", window, Vector2(880, 30));
    auto& tabs = dynamic_cast<TabViewWidget&>(CreateContainerWidget(
        ui, UI_WIDGET_TYPE_TAB_VIEW, "Tabs", window, Vector2(880, 600), [&strip](NamedProperties& properties) {
            properties.Set<int>("TabViewButtonContainerHandle", strip.GetHandle());
            properties.Set<bool>("TabViewAutoSwitchToNewTab", false);
        }));
    const int count = static_cast<int>(state.range(0));
    for (int tab = 0; tab < count; ++tab) {
        CreateContainerWidget(ui, UI_WIDGET_TYPE_GROUP, Stringf("Page%d", tab), tabs.GetHandle(), Vector2(10, 10));
    }
    ActivatableWidget* first = tabs.GetTabButtons().front();
    ActivatableWidget* middle = tabs.GetTabButtons()[count / 2];
    bool toMiddle = true;
    for (auto _ : state) {
        (toMiddle ? middle : first)->Activate(false, false);
        toMiddle = !toMiddle;
    }
    state.counters["active"] = tabs.GetActiveTabIndex();
}

void RollupFold(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& drawFrame)
{
    const int window = CreateShownContainerWindow(ui);
    auto& rollup = dynamic_cast<RollupWidget&>(CreateContainerWidget(
        ui, UI_WIDGET_TYPE_ROLLUP, "Fold", window, Vector2(300, 400),
        [](NamedProperties& properties) { properties.Set<bool>("RollupIsInternallyScrolling", true); }));
    for (int row = 0; row < CONTAINER_ROLLUP_ROWS; ++row) {
        CreateContainerWidget(ui, UI_WIDGET_TYPE_LABEL, Stringf("Row%d", row), rollup.GetHandle(), Vector2(260, 18),
                              [row](NamedProperties& properties) {
                                  properties.Set<Vector2>("Offset", Vector2(4, row * 20.0f));
                                  properties.Set<std::string>("Label", Stringf("Row %d", row + 1));
                              });
    }
    drawFrame();
    drawFrame();
    const std::string toggle = rollup.GetToggleEventName();
    NamedProperties none;
    for (auto _ : state) {
        VornEventSystem::GetInstance().FireEvent(toggle, none);
    }
    state.counters["rolledUp"] = rollup.IsRolledUp() ? 1 : 0;
}

void RunContainerSceneWithoutGL(benchmark::State& state, UIBenchmarkScene scene)
{
    RunUISceneWithoutGL(state, scene, CONTAINER_FRAME_SECONDS);
}

// The benchmarks without GL come first: the OpenGL window's renderer, once made, stays the current one.
void BM_TreeSettledNodeSteps(benchmark::State& state)
{
    RunContainerSceneWithoutGL(state, &TreeSettledSteps);
}
BENCHMARK(BM_TreeSettledNodeSteps)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TreeSettledFrame(benchmark::State& state)
{
    RunContainerSceneWithoutGL(state, &TreeSettledFrame);
}
BENCHMARK(BM_TreeSettledFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TreeLayOutNodes(benchmark::State& state)
{
    RunContainerSceneWithoutGL(state, &TreeLayOut);
}
BENCHMARK(BM_TreeLayOutNodes)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TreeGlideFrame(benchmark::State& state)
{
    RunContainerSceneWithoutGL(state, &TreeGlide);
}
BENCHMARK(BM_TreeGlideFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TabSwitchByButton(benchmark::State& state)
{
    RunContainerSceneWithoutGL(state, &TabSwitch);
}
BENCHMARK(BM_TabSwitchByButton)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RollupFold(benchmark::State& state)
{
    RunContainerSceneWithoutGL(state, &RollupFold);
}
BENCHMARK(BM_RollupFold)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TreeGlideFrame_OpenGL(benchmark::State& state)
{
    RunUISceneWithOpenGL(state, &TreeGlide, CONTAINER_FRAME_SECONDS);
}
BENCHMARK(BM_TreeGlideFrame_OpenGL)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
