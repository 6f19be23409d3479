// Cost of firing an event by name to its handlers.
#include "Core/Events/VornEventSystem.h"
#include "Core/Properties/NamedProperties.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

class CountingRecipient : public EventRecipient
{
public:
    void OnEvent(NamedProperties& /*args*/) { ++m_calls; }
    int m_calls = 0;
};

} // namespace

// Each firing hashes the name, finds it in both registries, copies the handler list and calls every handler
// with an argument record of the size the console passes (args and argList).
static void BM_FireEvent(benchmark::State& state)
{
    std::vector<CountingRecipient> recipients(static_cast<size_t>(state.range(0)));
    VornEventSystem events;
    for (CountingRecipient& recipient : recipients) {
        events.RegisterEvent("ScreenResizedEvent", &recipient, &CountingRecipient::OnEvent);
    }
    NamedProperties args;
    args.Set("args", std::string("1280 1024"));
    args.Set("argList", std::vector<std::string>{"1280", "1024"});
    for (auto _ : state) {
        benchmark::DoNotOptimize(events.FireEvent("ScreenResizedEvent", args));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FireEvent)->Arg(1)->Arg(10)->Arg(100);

BENCHMARK_MAIN();
