// Parse cost of map-sized documents: every game, map and UI layout goes through the engine's XML parser,
// measured here beside pugixml's and rapidxml's DOM parses of the same bytes, on a generated map and on two large
// XML files of the system (installed by tools/install-deps.sh --bench); the writer; the report of unread
// elements; and the refusal of a data file's element that quotes a large tree.
//
// Each document is parsed two ways, each beside the peers' figures for the same bytes:
// - Parse: repeated parses in one process, the way a game loads file after file. The counter
//   pageFaultsPerParse tells whether a parse reuses the memory of the one before. Run with
//   --benchmark_enable_random_interleaving=true and repetitions, the pairs share the machine's moods.
// - ColdParse: the first parse in a fresh process (its own memory, nothing cached by an earlier parse).
//   Every iteration starts this program again with --cold-parse; the child reads the document, times one
//   parse and prints the time, which is the iteration's time.
#include "Core/Diagnostics/VornException.h"
#include "Core/Files/ResourceStream.h"
#include "Core/Files/VornPath.h"
#include "Core/Math/VornRandom.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <rapidxml/rapidxml.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
constexpr int TILE_COUNT = 30000;
constexpr unsigned DOCUMENT_SEED = 20240611;
constexpr const char* COLD_PARSE_OPTION = "--cold-parse";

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
std::string MakeMapDocument()
{
    VornSrand(DOCUMENT_SEED);
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<!-- Generated for the parser benchmark -->\n"
                       "<Map name=\"Generated Cave\" width=\"200\" height=\"150\" music=\"cave.ogg\">\n";
    for (int i = 0; i < TILE_COUNT; ++i) {
        AppendTile(text, i % 200, i / 200);
    }
    text += "</Map>\n";
    return text;
}

const std::string& GetMapDocument()
{
    static const std::string document = MakeMapDocument();
    return document;
}

// The documents parsed; a file that is missing skips its benchmarks with the package that brings it.
struct BenchDocument
{
    const char* label;
    const char* path; // null for the generated map
    const char* package;
};
constexpr BenchDocument DOCUMENTS[] = {
    {"GeneratedMap", nullptr, nullptr},
    {"freedesktop.org.xml", "/usr/share/mime/packages/freedesktop.org.xml", "shared-mime-info"},
    {"Gtk-3.0.gir", "/usr/share/gir-1.0/Gtk-3.0.gir", "libgtk-3-dev"},
};
constexpr int DOCUMENT_COUNT = static_cast<int>(std::size(DOCUMENTS));

// The document's bytes, empty when its file cannot be read.
std::string ReadDocument(int index)
{
    const BenchDocument& document = DOCUMENTS[index];
    if (!document.path) {
        return MakeMapDocument();
    }
    std::ifstream file(document.path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

const std::string& GetDocument(int index)
{
    static std::string documents[DOCUMENT_COUNT];
    static bool read[DOCUMENT_COUNT] = {};
    if (!read[index]) {
        documents[index] = index == 0 ? GetMapDocument() : ReadDocument(index);
        read[index] = true;
    }
    return documents[index];
}

bool SkipWhenMissing(benchmark::State& state, const std::string& document, int index)
{
    if (!document.empty()) {
        return false;
    }
    std::string message = std::string(DOCUMENTS[index].path) + " is missing: install " + DOCUMENTS[index].package +
                          " (tools/install-deps.sh --bench)";
    state.SkipWithError(message.c_str());
    return true;
}

// The parsers, each answering whether the document parsed without an error.
enum Parser
{
    PARSER_ENGINE,
    PARSER_PUGIXML,
    PARSER_RAPIDXML
};
constexpr Parser PARSERS[] = {PARSER_ENGINE, PARSER_PUGIXML, PARSER_RAPIDXML};
constexpr const char* PARSER_NAMES[] = {"engine", "pugixml", "rapidxml"};

bool ParseWithEngine(const std::string& document)
{
    XMLResults results;
    XMLNode root = XMLNode::ParseString(document.data(), document.size(), &results);
    benchmark::DoNotOptimize(root);
    return results.error == XML_ERROR_NONE;
}

bool ParseWithPugixml(const std::string& document)
{
    pugi::xml_document tree;
    bool parsed = static_cast<bool>(tree.load_buffer(document.data(), document.size()));
    benchmark::DoNotOptimize(tree);
    return parsed;
}

// rapidxml parses in place: it needs a writable copy ending in a zero byte, as the engine makes its own copy of
// the caller's text. The copy goes to a buffer kept from parse to parse, so it costs the bytes and no allocation.
bool ParseWithRapidxml(const std::string& document)
{
    static std::vector<char> buffer;
    buffer.assign(document.begin(), document.end());
    buffer.push_back('\0');
    rapidxml::xml_document<> tree;
    try {
        tree.parse<0>(buffer.data());
    } catch (const rapidxml::parse_error&) {
        return false;
    }
    benchmark::DoNotOptimize(tree);
    return tree.first_node() != nullptr;
}

bool ParseWith(Parser parser, const std::string& document)
{
    switch (parser) {
    case PARSER_PUGIXML:
        return ParseWithPugixml(document);
    case PARSER_RAPIDXML:
        return ParseWithRapidxml(document);
    default:
        return ParseWithEngine(document);
    }
}

Parser FindParser(const char* name)
{
    for (Parser parser : PARSERS) {
        if (std::strcmp(name, PARSER_NAMES[parser]) == 0) {
            return parser;
        }
    }
    return PARSER_ENGINE;
}

long GetMinorPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void BM_Parse(benchmark::State& state, Parser parser, int index)
{
    const std::string& document = GetDocument(index);
    if (SkipWhenMissing(state, document, index)) {
        return;
    }
    // One parse first, untimed: what is measured is the steady state of a program that parses one file
    // after another. The first parse in a process is BM_ColdParse's.
    if (!ParseWith(parser, document)) {
        state.SkipWithError("the document did not parse");
        return;
    }
    long faultsBefore = GetMinorPageFaults();
    for (auto _ : state) {
        if (!ParseWith(parser, document)) {
            state.SkipWithError("the document did not parse");
            return;
        }
    }
    long faults = GetMinorPageFaults() - faultsBefore;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
    state.counters["documentBytes"] = static_cast<double>(document.size());
    state.counters["pageFaultsPerParse"] =
        static_cast<double>(faults) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}

// The child's side of a cold parse: reads the document, parses it once and prints the parse's time in
// nanoseconds. Answers the exit status.
int RunColdParse(const char* parserName, const char* documentIndex)
{
    int index = std::atoi(documentIndex);
    if (index < 0 || index >= DOCUMENT_COUNT) {
        return 2;
    }
    Parser parser = FindParser(parserName);
    std::string document = ReadDocument(index);
    auto start = std::chrono::steady_clock::now();
    bool parsed = ParseWith(parser, document);
    auto elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(elapsed).count()));
    return parsed ? 0 : 1;
}

// Runs this program as a child that makes one cold parse; the parse's time in seconds, or a negative value
// when the child failed.
double TimeColdParseInChild(Parser parser, int index)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string indexText = std::to_string(index);
    char* arguments[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(COLD_PARSE_OPTION),
                         const_cast<char*>(PARSER_NAMES[parser]), indexText.data(), nullptr};
    pid_t child = 0;
    int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    char buffer[64];
    for (ssize_t got; spawned == 0 && (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return std::atof(output.c_str()) * 1e-9;
}

void BM_ColdParse(benchmark::State& state, Parser parser, int index)
{
    const std::string& document = GetDocument(index);
    if (SkipWhenMissing(state, document, index)) {
        return;
    }
    for (auto _ : state) {
        double seconds = TimeColdParseInChild(parser, index);
        if (seconds < 0) {
            state.SkipWithError("the child process did not parse the document");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
}

// Ours and the peers' figures for each document side by side: repeated parses, then cold ones.
void RegisterParseBenchmarks()
{
    for (int index = 0; index < DOCUMENT_COUNT; ++index) {
        for (Parser parser : PARSERS) {
            std::string name = std::string("BM_Parse/") + DOCUMENTS[index].label + "/" + PARSER_NAMES[parser];
            benchmark::RegisterBenchmark(name.c_str(), BM_Parse, parser, index)->Unit(benchmark::kMillisecond);
        }
    }
    for (int index = 0; index < DOCUMENT_COUNT; ++index) {
        for (Parser parser : PARSERS) {
            std::string name = std::string("BM_ColdParse/") + DOCUMENTS[index].label + "/" + PARSER_NAMES[parser];
            benchmark::RegisterBenchmark(name.c_str(), BM_ColdParse, parser, index)
                ->UseManualTime()
                ->Iterations(20)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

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

// Standard error goes to /dev/null while it lives: each refusal writes its debugger line there.
class StandardErrorSilenced
{
public:
    StandardErrorSilenced() : m_saved(dup(STDERR_FILENO))
    {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(null);
    }
    ~StandardErrorSilenced()
    {
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    StandardErrorSilenced(const StandardErrorSilenced&) = delete;
    StandardErrorSilenced& operator=(const StandardErrorSilenced&) = delete;

private:
    int m_saved;
};

// The shape of the fuzz corpus's xml_datafile-2: a root around 250 nested levels that hold the leaves.
std::string MakeDeepLeavesDocument(int leafCount)
{
    constexpr int DEPTH = 250;
    std::string document = "<Root>";
    for (int depth = 0; depth < DEPTH; ++depth) {
        document += "<n>";
    }
    for (int leaf = 0; leaf < leafCount; ++leaf) {
        document += "<x/>";
    }
    for (int depth = 0; depth < DEPTH; ++depth) {
        document += "</n>";
    }
    return document + "</Root>";
}

// A root that lacks its required attribute is refused with a message quoting the root, cut to 2,047
// characters: 2,000, 20,000 (the corpus file) and 200,000 leaves below it. The parse is not timed here.
void BM_RefuseRootLackingAttributeAroundDeepLeaves(benchmark::State& state)
{
    const std::string document = MakeDeepLeavesDocument(static_cast<int>(state.range(0)));
    XMLNode root = XMLNode::ParseString(document.data(), document.size(), nullptr);
    const VornPath file(PATH_KIND_DATA, "Deep.xml");
    size_t messageLength = 0;
    {
        StandardErrorSilenced silenced;
        for (auto _ : state) {
            try {
                ValidateXMLAttributes(root, "", file, "name");
            } catch (const VornException& refusal) {
                messageLength = refusal.m_message.size();
            }
        }
    }
    state.counters["documentBytes"] = static_cast<double>(document.size());
    state.counters["messageLength"] = static_cast<double>(messageLength);
}
BENCHMARK(BM_RefuseRootLackingAttributeAroundDeepLeaves)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMicrosecond);
} // namespace

// The default allocator, as the program runs with: what a parse costs includes the memory it asks for.
int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], COLD_PARSE_OPTION) == 0) {
        return RunColdParse(argv[2], argv[3]);
    }
    RegisterParseBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
