// Cost of reading a game sized like a real one (a map of 30,000 tiles and 1,000 entities) and of reaching a
// tile from a cell or a tile number, which the update and the drawing do for every cell they visit.
#include "GameBenchmarkSupport.h"

#include "gamecode/Game/QuillonGame.h"

#include "Core/Math/VornRandom.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/ParsingSupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Tile coordinates run from 0 to width minus one and 0 to height minus one, which is why the map's
// maximum coordinates are written one less.
constexpr int MAP_WIDTH = 200;
constexpr int MAP_HEIGHT = 150; // 30,000 cells, each with a tile
constexpr int ENTITY_COUNT = 1000;

// Builds the map XML row by row with one tile per cell, then adds the entities at random cells.
std::string MakeMap()
{
    std::string map = Stringf("<Map maximumCoordinates=\"%d,%d\"><Tiles>", MAP_WIDTH - 1, MAP_HEIGHT - 1);
    for (int y = 0; y < MAP_HEIGHT; ++y) {
        for (int x = 0; x < MAP_WIDTH; ++x) {
            // A cell is Wall where x + y is a multiple of 7, else Floor: (3,4) is Wall, (1,0) is
            // Floor.
            map += Stringf("<Tile position=\"%d,%d\" tileMaterial=\"%s\"/>", x, y, (x + y) % 7 ? "Floor" : "Wall");
        }
    }
    map += "</Tiles><Entities>";
    // Seeding right before placing entities gives the same layout at every call.
    VornSrand(5);
    for (int i = 0; i < ENTITY_COUNT; ++i) {
        map += Stringf("<Entity entityType=\"Walker\" center=\"%d,%d\"/>", GetRandomIntBelow(MAP_WIDTH),
                       GetRandomIntBelow(MAP_HEIGHT));
    }
    return map + "</Entities></Map>";
}

void PrepareGameFolder()
{
    // Being static, the folder is written on the first call only and stays the working folder
    // until the program exits.
    static BenchmarkGameFolder s_folder(
        "Big", {
                   {"Game.xml", "<Game/>"},
                   {"Sprites.xml", "<Sprites/>"},
                   {"TileMaterials.xml", "<TileMaterials><TileMaterial name=\"Floor\"/>"
                                         "<TileMaterial name=\"Wall\"/></TileMaterials>"},
                   {"EntityTypes.xml", "<EntityTypes><EntityType name=\"Walker\"/></EntityTypes>"},
                   {"Maps/Big.Map.xml", MakeMap()},
               });
}

std::unique_ptr<QuillonGame> LoadBigGame(BenchmarkHost& host)
{
    PrepareGameFolder();
    // Each call parses Game.xml and builds a new game, so the load benchmark times the whole read
    // of the large map every iteration.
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
    // Uses the first map the game holds.
    const QuillonMap& map = *game->GetMaps().begin()->second;
    int x = 0, y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.GetCell(IntVector2(x, y)).tile);
        // Steps of 37 and 11 scatter the cells visited, each wrapping at the edge: x runs 0, 37,
        // 74, …, 185, 22.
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
        // Offsets stay below 30,000 and jump by 7919: 0, 7919, 15838, 23757, then 1676.
        offset = (offset + 7919) % (MAP_WIDTH * MAP_HEIGHT);
    }
}
BENCHMARK(BM_TileByNumber);

BENCHMARK_MAIN();
