// Cost of reading a game sized like a real one (a map of 30,000 tiles and 1,000 entities) and of reaching a
// tile from a cell or a tile number, which the update and the drawing do for every cell they visit.
#include "gamecode/Game/QuillonGame.h"
#include "gamecode/Game/QuillonGameHost.h"

#include "Core/Math/VornRandom.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/ParsingSupport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int MAP_WIDTH = 200;
constexpr int MAP_HEIGHT = 150; // 30,000 cells, each with a tile
constexpr int ENTITY_COUNT = 1000;

class BenchmarkHost : public QuillonGameHost
{
public:
    Clock* GetGameClock() const override { return &m_clock; }
    int GetFrameNumber() const override { return 0; }
    mutable Clock m_clock;
};

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string MakeMap()
{
    std::string map = Stringf("<Map maximumCoordinates=\"%d,%d\"><Tiles>", MAP_WIDTH - 1, MAP_HEIGHT - 1);
    for (int y = 0; y < MAP_HEIGHT; ++y) {
        for (int x = 0; x < MAP_WIDTH; ++x) {
            map += Stringf("<Tile position=\"%d,%d\" tileMaterial=\"%s\"/>", x, y, (x + y) % 7 ? "Floor" : "Wall");
        }
    }
    map += "</Tiles><Entities>";
    VornSrand(5);
    for (int i = 0; i < ENTITY_COUNT; ++i) {
        map += Stringf("<Entity entityType=\"Walker\" center=\"%d,%d\"/>", GetRandomIntBelow(MAP_WIDTH),
                       GetRandomIntBelow(MAP_HEIGHT));
    }
    return map + "</Entities></Map>";
}

// A game folder in a temporary working folder, made once for the whole program and removed at its end.
class BigGameFolder
{
public:
    BigGameFolder() : m_previous(std::filesystem::current_path())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn-bench-game-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        m_root = pattern;
        std::filesystem::current_path(m_root);
        WriteFile("data/Big/Game.xml", "<Game/>");
        WriteFile("data/Big/Sprites.xml", "<Sprites/>");
        WriteFile("data/Big/TileMaterials.xml", "<TileMaterials><TileMaterial name=\"Floor\"/>"
                                                "<TileMaterial name=\"Wall\"/></TileMaterials>");
        WriteFile("data/Big/EntityTypes.xml", "<EntityTypes><EntityType name=\"Walker\"/></EntityTypes>");
        WriteFile("data/Big/Maps/Big.Map.xml", MakeMap());
    }
    ~BigGameFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(m_previous, ignored);
        std::filesystem::remove_all(m_root, ignored);
    }

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_root;
};

void PrepareGameFolder()
{
    static BigGameFolder s_folder;
}

std::unique_ptr<QuillonGame> LoadBigGame(BenchmarkHost& host)
{
    PrepareGameFolder();
    const VornPath gameFile(PATH_KIND_DATA, "Big/Game.xml");
    XMLNode root;
    LoadXMLDataFile(root, gameFile, "Game", XML_INCLUDE_TAG);
    return std::make_unique<QuillonGame>(host.GetLoadedGameLocation(), gameFile, root, "Big", &host.m_clock);
}

} // namespace

static void BM_LoadGameWithALargeMap(benchmark::State& state)
{
    BenchmarkHost host;
    for (auto _ : state) {
        std::unique_ptr<QuillonGame> game = LoadBigGame(host);
        benchmark::DoNotOptimize(game->GetMaps().size());
    }
}
BENCHMARK(BM_LoadGameWithALargeMap)->Unit(benchmark::kMillisecond);

static void BM_TileOfACell(benchmark::State& state)
{
    BenchmarkHost host;
    std::unique_ptr<QuillonGame> game = LoadBigGame(host);
    const QuillonMap& map = *game->GetMaps().begin()->second;
    int x = 0, y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.GetCell(IntVector2(x, y)).tile);
        x = (x + 37) % MAP_WIDTH;
        y = (y + 11) % MAP_HEIGHT;
    }
}
BENCHMARK(BM_TileOfACell);

static void BM_TileByNumber(benchmark::State& state)
{
    BenchmarkHost host;
    std::unique_ptr<QuillonGame> game = LoadBigGame(host);
    QuillonMap& map = *game->GetMaps().begin()->second;
    const int first = map.GetTiles().front().m_tileNumber;
    int offset = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&map.GetTileByNumber(first + offset));
        offset = (offset + 7919) % (MAP_WIDTH * MAP_HEIGHT);
    }
}
BENCHMARK(BM_TileByNumber);

BENCHMARK_MAIN();
