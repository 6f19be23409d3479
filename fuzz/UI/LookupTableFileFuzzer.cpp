// Lookup-table files on arbitrary bytes: a document that parses is read into a set of its own (the
// program's stack of sets never shrinks, so it is left alone), and every table is evaluated with a few keys.
// A refused row or a row whose operator was not recognised ends in a clear refusal.
#include "fuzz/support/FuzzSupport.h"

#include "UI/VornUIBasic/Properties/LookupTable.h"

#include <limits>

namespace {

template <typename K, typename V> void TryEvaluate(const BaseLookupTable& table, const K& key)
{
    if (auto* typed = dynamic_cast<const LookupTable<K, V>*>(&table)) {
        typed->Evaluate(key, V{});
    }
}

template <typename K> void EvaluateWithKey(const BaseLookupTable& table, const K& key)
{
    TryEvaluate<K, int>(table, key);
    TryEvaluate<K, float>(table, key);
    TryEvaluate<K, std::string>(table, key);
    TryEvaluate<K, bool>(table, key);
    TryEvaluate<K, Vector2>(table, key);
    TryEvaluate<K, Rgba>(table, key);
    TryEvaluate<K, Texture*>(table, key);
    TryEvaluate<K, HorizontalAlignment>(table, key);
    TryEvaluate<K, VerticalAlignment>(table, key);
    TryEvaluate<K, Alignment2D>(table, key);
    TryEvaluate<K, UIDockingStyle>(table, key);
    TryEvaluate<K, UIAnchoringType>(table, key);
    TryEvaluate<K, UIChildResizeBehavior>(table, key);
    TryEvaluate<K, BlendFactor>(table, key);
    TryEvaluate<K, UILayoutAlgorithm>(table, key);
    TryEvaluate<K, TextDrawMode>(table, key);
}

void EvaluateTable(const BaseLookupTable& table)
{
    for (int key : {0, 1, -1, 10, std::numeric_limits<int>::max()}) {
        EvaluateWithKey<int>(table, key);
    }
    for (float key : {0.0f, 0.5f, -2.5f, std::numeric_limits<float>::quiet_NaN()}) {
        EvaluateWithKey<float>(table, key);
    }
    for (const char* key : {"", "a", "Apple", "\xff"}) {
        EvaluateWithKey<std::string>(table, key);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return RunReader([&] {
        ParsedXMLInput document(data, size);
        if (document.root.IsEmpty()) {
            return;
        }
        LookupTableSet set;
        PopulateLookupTableSet(document.root, set, "fuzz.xml");
        for (const auto& [name, table] : set) {
            EvaluateTable(*table);
        }
    });
}
