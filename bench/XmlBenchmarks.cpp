// Parse cost of a map-sized document: every game, map and UI layout goes through the engine's XML parser,
// measured here beside pugixml's DOM parse of the same bytes; the writer; and the report of unread elements.
#include "Core/Files/ResourceStream.h"
#include "Core/Math/VornRandom.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <malloc.h>
#include <string>

namespace {
constexpr int TILE_COUNT = 30000;
constexpr unsigned DOCUMENT_SEED = 20240611;

const char* const MATERIALS[] = {"Rock", "RockWall", "Grass", "Water", "Sand", "Lava", "IceSheet", "Ladder"};
const char* const EVENTS[] = {"Overlap", "Death", "Age", "Enter"};

int Pick(int count)
{
    return VornRand() % count;
}

void AppendTile(std::string& text, int x, int y)
{
    text += "\t<Tile x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" material=\"" + MATERIALS[Pick(8)] +
            "\" solid=\"" + (Pick(2) ? "true" : "false") + "\" tint=\"" + std::to_string(Pick(256)) + "," +
            std::to_string(Pick(256)) + "," + std::to_string(Pick(256)) + ",255\">\n";
    text += "\t\t<Flag name=\"Flag" + std::to_string(Pick(64)) + "\" value=\"" + std::to_string(Pick(100)) + "\"/>\n";
    if (Pick(3) != 0) {
        text += "\t\t<Trigger event=\"" + std::string(EVENTS[Pick(4)]) + "\" commands=\"playsound drip" +
                std::to_string(Pick(9)) + "; damage " + std::to_string(Pick(20)) + "\"/>\n";
    }
    if (Pick(4) == 0) {
        text +=
            "\t\t<Description>Tile " + std::to_string(y * 200 + x) + " of the cave &amp; its tunnels</Description>\n";
    }
    text += "\t</Tile>\n";
}

// About 5 MB: 30,000 tiles with attributes, flag and trigger children and now and then a text.
const std::string& GetMapDocument()
{
    static const std::string document = [] {
        VornSrand(DOCUMENT_SEED);
        std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                           "<!-- Generated for the parser benchmark -->\n"
                           "<Map name=\"Generated Cave\" width=\"200\" height=\"150\" music=\"cave.ogg\">\n";
        for (int i = 0; i < TILE_COUNT; ++i) {
            AppendTile(text, i % 200, i / 200);
        }
        text += "</Map>\n";
        return text;
    }();
    return document;
}

void BM_ParseMapDocument(benchmark::State& state)
{
    const std::string& document = GetMapDocument();
    for (auto _ : state) {
        XMLResults results;
        XMLNode root = XMLNode::ParseString(document.data(), document.size(), &results);
        if (results.error != XML_ERROR_NONE) {
            state.SkipWithError("the generated document did not parse");
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
    state.counters["documentBytes"] = static_cast<double>(document.size());
}
BENCHMARK(BM_ParseMapDocument)->Unit(benchmark::kMillisecond);

void BM_PugixmlParseMapDocument(benchmark::State& state)
{
    const std::string& document = GetMapDocument();
    for (auto _ : state) {
        pugi::xml_document tree;
        if (!tree.load_buffer(document.data(), document.size())) {
            state.SkipWithError("the generated document did not parse");
        }
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
}
BENCHMARK(BM_PugixmlParseMapDocument)->Unit(benchmark::kMillisecond);

void BM_WriteMapDocument(benchmark::State& state)
{
    const std::string& document = GetMapDocument();
    XMLNode root = XMLNode::ParseString(document.data(), document.size(), nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(root.CreateXMLString());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
}
BENCHMARK(BM_WriteMapDocument)->Unit(benchmark::kMillisecond);

// About 80 KB nobody read: 80 chains of 250 nested elements. The report of unread elements quotes each of the
// 20,000 elements, and every quote of an element near a chain's top is cut from the text of its whole chain.
void BM_ReportUnreadElementsOfDeepChains(benchmark::State& state)
{
    std::string document = "<Root>";
    for (int chain = 0; chain < 80; ++chain) {
        for (int depth = 0; depth < 250; ++depth) {
            document += "<n>";
        }
        for (int depth = 0; depth < 250; ++depth) {
            document += "</n>";
        }
    }
    document += "</Root>";
    XMLNode root = XMLNode::ParseString(document.data(), document.size(), nullptr);
    ResourceStream stream;
    for (auto _ : state) {
        ReportUnusedXMLElements(stream, root);
    }
    state.counters["documentBytes"] = static_cast<double>(document.size());
}
BENCHMARK(BM_ReportUnreadElementsOfDeepChains)->Unit(benchmark::kMillisecond);
} // namespace

// Freed memory stays with the C library, so that neither parser pays for fresh pages from the system on
// every run: what is measured is the parsing, not the page faults that glibc's trimming heuristics would
// otherwise hand to one parser or the other depending on the order of the runs.
int main(int argc, char** argv)
{
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
