// Costs of the widget toolkit's property lines and lookup tables.
//
// Goals:
// - a default set of 40 fixed-value lines evaluated into a property set costs at most 1.5 times the 40
//   direct Set calls that store the same values (BM_FixedValueLineSet40 beside BM_DirectSet40);
// - evaluating a 16-row int lookup table allocates nothing (the allocationsPerEvaluation counter is 0).
// Sets of expression-valued and of conditional lines are shown beside them: they parse their texts at
// every evaluation, by design.
#include "AllocationCounting.h"

#include "UI/VornUIBasic/Properties/LookupTable.h"
#include "UI/VornUIBasic/Properties/PropertyLine.h"
#include "UI/VornUIBasic/Properties/PropertyLineSet.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Forty properties of the base widget with values of their own types, as a style's default section holds
// them.
struct FixedLine
{
    const char* name;
    const char* value;
};

constexpr FixedLine FIXED_LINES[] = {{"Size", "120,40"},
                                     {"MinSize", "10,10"},
                                     {"MaxSize", "400,300"},
                                     {"Offset", "5,5"},
                                     {"OffsetAlignment", "TopLeft"},
                                     {"RotationDegrees", "0"},
                                     {"ScaleX", "1"},
                                     {"ScaleY", "1"},
                                     {"DockingStyle", "Fill"},
                                     {"AnchoringAtTop", "Attached"},
                                     {"AnchoringAtLeft", "Attached"},
                                     {"AnchoringAtBottom", "Free"},
                                     {"AnchoringAtRight", "Free"},
                                     {"ChildResizeBehavior", "Ignore"},
                                     {"InteriorPaddingTop", "2"},
                                     {"InteriorPaddingLeft", "2"},
                                     {"InteriorPaddingBottom", "2"},
                                     {"InteriorPaddingRight", "2"},
                                     {"BaseColor", "80,80,200"},
                                     {"BorderColor", "0,0,0"},
                                     {"Tint", "255,255,255"},
                                     {"OverlayTint", "255,255,255"},
                                     {"TintGradient", "0.5"},
                                     {"BorderThickness", "1"},
                                     {"BaseAlpha", "1"},
                                     {"BorderAlpha", "1"},
                                     {"Transparent", "false"},
                                     {"Enabled", "true"},
                                     {"AbleToBeVisible", "true"},
                                     {"IsClippedToParentBounds", "false"},
                                     {"BaseColorBlendFactorSrc", "SRC_ALPHA"},
                                     {"BaseColorBlendFactorDst", "ONE_MINUS_SRC_ALPHA"},
                                     {"HorizontalAlignmentWithinParent", "Left"},
                                     {"VerticalAlignmentWithinParent", "Top"},
                                     {"Z", "1"},
                                     {"Name", "OkButton"},
                                     {"AssociatedWidgetName", "Dialog"},
                                     {"ExternalRenderOffset", "0,0"},
                                     {"MinBaseTextureCoords", "0,0"},
                                     {"MaxBaseTextureCoords", "1,1"}};

std::string MakeSetText(const char* valueFormat, const char* condition)
{
    std::string text = "<DefaultProperties>";
    for (const FixedLine& line : FIXED_LINES) {
        std::string value = Stringf(valueFormat, line.value);
        text += Stringf("<%s value='%s'%s/>", line.name, value.c_str(), condition);
    }
    return text + "</DefaultProperties>";
}

std::unique_ptr<PropertyLineSet> MakeSet(const std::string& text)
{
    XMLResults results;
    auto set = std::make_unique<PropertyLineSet>();
    set->PopulateFromXML(XMLNode::ParseString(text.c_str(), &results));
    return set;
}

// A context whose one variable has the value 1.
VornExpression MakeContext(const char* variable)
{
    VornExpression context;
    context.SetVariableValue(variable, "1", true, EMPTY_EXPRESSION);
    return context;
}

// The set of the text evaluated into a fresh property set per iteration.
void EvaluateSet(benchmark::State& state, const std::string& text, const VornExpression& context)
{
    std::unique_ptr<PropertyLineSet> set = MakeSet(text);
    for (auto _ : state) {
        NamedProperties target;
        set->UpdateAndSet(target, context);
        benchmark::DoNotOptimize(target.GetCount());
    }
}

// The same values, typed as the lines hold them, stored directly.
void SetDirectly(NamedProperties& target)
{
    target.Set<Vector2>("Size", Vector2(120, 40));
    target.Set<Vector2>("MinSize", Vector2(10, 10));
    target.Set<Vector2>("MaxSize", Vector2(400, 300));
    target.Set<Vector2>("Offset", Vector2(5, 5));
    target.Set<Alignment2D>("OffsetAlignment", ALIGN2D_TOP_LEFT);
    target.Set<float>("RotationDegrees", 0.0f);
    target.Set<float>("ScaleX", 1.0f);
    target.Set<float>("ScaleY", 1.0f);
    target.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_FILL);
    target.Set<UIAnchoringType>("AnchoringAtTop", ANCHORING_ATTACHED);
    target.Set<UIAnchoringType>("AnchoringAtLeft", ANCHORING_ATTACHED);
    target.Set<UIAnchoringType>("AnchoringAtBottom", ANCHORING_FREE);
    target.Set<UIAnchoringType>("AnchoringAtRight", ANCHORING_FREE);
    target.Set<UIChildResizeBehavior>("ChildResizeBehavior", CHILD_RESIZE_IGNORE);
    target.Set<float>("InteriorPaddingTop", 2.0f);
    target.Set<float>("InteriorPaddingLeft", 2.0f);
    target.Set<float>("InteriorPaddingBottom", 2.0f);
    target.Set<float>("InteriorPaddingRight", 2.0f);
    target.Set<Rgba>("BaseColor", Rgba(80, 80, 200));
    target.Set<Rgba>("BorderColor", Rgba(0, 0, 0));
    target.Set<Rgba>("Tint", Rgba(255, 255, 255));
    target.Set<Rgba>("OverlayTint", Rgba(255, 255, 255));
    target.Set<float>("TintGradient", 0.5f);
    target.Set<int>("BorderThickness", 1);
    target.Set<float>("BaseAlpha", 1.0f);
    target.Set<float>("BorderAlpha", 1.0f);
    target.Set<bool>("Transparent", false);
    target.Set<bool>("Enabled", true);
    target.Set<bool>("AbleToBeVisible", true);
    target.Set<bool>("IsClippedToParentBounds", false);
    target.Set<BlendFactor>("BaseColorBlendFactorSrc", BLEND_SRC_ALPHA);
    target.Set<BlendFactor>("BaseColorBlendFactorDst", BLEND_ONE_MINUS_SRC_ALPHA);
    target.Set<HorizontalAlignment>("HorizontalAlignmentWithinParent", HALIGN_LEFT);
    target.Set<VerticalAlignment>("VerticalAlignmentWithinParent", VALIGN_TOP);
    target.Set<float>("Z", 1.0f);
    target.Set<std::string>("Name", "OkButton");
    target.Set<std::string>("AssociatedWidgetName", "Dialog");
    target.Set<Vector2>("ExternalRenderOffset", Vector2(0, 0));
    target.Set<Vector2>("MinBaseTextureCoords", Vector2(0, 0));
    target.Set<Vector2>("MaxBaseTextureCoords", Vector2(1, 1));
}

void BM_DirectSet40(benchmark::State& state)
{
    for (auto _ : state) {
        NamedProperties target;
        SetDirectly(target);
        benchmark::DoNotOptimize(target.GetCount());
    }
}
BENCHMARK(BM_DirectSet40);

void BM_FixedValueLineSet40(benchmark::State& state)
{
    EvaluateSet(state, MakeSetText("%s", ""), EMPTY_EXPRESSION);
}
BENCHMARK(BM_FixedValueLineSet40);

// Each value is "[v]" resolved from the context: the expression is parsed at every evaluation.
void BM_ExpressionLineSet40(benchmark::State& state)
{
    EvaluateSet(state, MakeSetText("[v]%.0s", ""), MakeContext("v"));
}
BENCHMARK(BM_ExpressionLineSet40);

// Each line's condition is substituted and parsed as an algebraic expression at every evaluation.
void BM_ConditionalLineSet40(benchmark::State& state)
{
    EvaluateSet(state, MakeSetText("%s", " if='[mode] == 1'"), MakeContext("mode"));
}
BENCHMARK(BM_ConditionalLineSet40);

// Sixteen "less" rows 10, 20, ... 160; keys run over the rows and past the last one.
void BM_Evaluate16RowIntTable(benchmark::State& state)
{
    std::string text = "<LookupTable Name='Levels'>";
    for (int row = 1; row <= 16; ++row) {
        text += Stringf("<Condition Operator='less' ComparisonValue='%d' OutputValue='%d'/>", row * 10, row);
    }
    text += "</LookupTable>";
    XMLResults results;
    LookupTable<int, int> table(XMLNode::ParseString(text.c_str(), &results), "benchmark");
    int key = 0;
    size_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.Evaluate(key, -1));
        key = (key + 7) % 170;
    }
    state.counters["allocationsPerEvaluation"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Evaluate16RowIntTable);

} // namespace

BENCHMARK_MAIN();
