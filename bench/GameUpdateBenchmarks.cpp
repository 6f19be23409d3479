// Cost of the open map's frame on a map sized like a real one: 200 x 150 cells in side view, every cell with
// a tile (floors every ten rows with gaps, walls one tile high on them, ladders between them, open air with
// some coins whose tiles have overlap triggers), and 1,000 entities walking, turning at walls, climbing and
// jumping. The budget for UpdateTilesAndEntities is 4 ms a frame at 1/62 s. The same map with roaming AI
// walkers instead (turning where blocked) runs the strategies and their triggers' commands as well.
//
// Side by side: a cell reaching its tile through the grid's pointer and through a scan of the tile list for
// the tile's number; the grid search for new entity pairs and the double loop over all slots, at 1,000 and
// 10,000 slots; the tile's blocking rule read from its parsed list and parsed from its text at each check.
#include "GameBenchmarkSupport.h"

#include "gamecode/Game/QuillonGame.h"
#include "gamecode/Map/EntityPairSearch.h"

#include "Core/Math/VornRandom.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/ParsingSupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int MAP_WIDTH = 200;
constexpr int MAP_HEIGHT = 150;
constexpr int FLOOR_SPACING = 10;
constexpr int ENTITY_COUNT = 1000;
constexpr double FRAME_STEP = 1.0 / 62.0;
constexpr unsigned LAYOUT_SEED = 23;

int GetLadderColumn(int band)
{
    return 5 + (band * 37) % (MAP_WIDTH - 10);
}

const char* GetMaterialAt(int x, int y)
{
    const int band = y / FLOOR_SPACING;
    const bool isFloorRow = y % FLOOR_SPACING == FLOOR_SPACING - 1 || y == MAP_HEIGHT - 1;
    const bool isLadder = x == GetLadderColumn(band) || (isFloorRow && x == GetLadderColumn(band + 1));
    if (x == 0 || x == MAP_WIDTH - 1) {
        return "Wall";
    }
    if (isLadder && y < MAP_HEIGHT - 1) {
        return "Ladder";
    }
    if (isFloorRow) {
        return (x * 7 + y) % 23 == 0 && y < MAP_HEIGHT - 1 ? "Air" : "Floor";
    }
    if (y % FLOOR_SPACING == FLOOR_SPACING - 2 && (x * 13 + y * 3) % 17 == 0) {
        return "Wall";
    }
    return (x * 31 + y * 17) % 41 == 0 ? "Coin" : "Air";
}

std::string MakeMap(const char* entityType)
{
    std::string map = Stringf("<Map maximumCoordinates=\"%d,%d\" view=\"side\"><Tiles>", MAP_WIDTH - 1, MAP_HEIGHT - 1);
    for (int y = 0; y < MAP_HEIGHT; ++y) {
        for (int x = 0; x < MAP_WIDTH; ++x) {
            map += Stringf("<Tile position=\"%d,%d\" tileMaterial=\"%s\"/>", x, y, GetMaterialAt(x, y));
        }
    }
    map += "</Tiles><Entities>";
    VornSrand(LAYOUT_SEED);
    for (int i = 0; i < ENTITY_COUNT; ++i) {
        const int x = 1 + GetRandomIntBelow(MAP_WIDTH - 2);
        const int y = GetRandomIntBelow(MAP_HEIGHT / FLOOR_SPACING) * FLOOR_SPACING + FLOOR_SPACING - 2;
        map += Stringf("<Entity entityType=\"%s\" center=\"%d,%d\"/>", entityType, x, y);
    }
    return map + "</Entities></Map>";
}

constexpr const char* TILE_MATERIALS =
    "<TileMaterials>"
    "<TileMaterial name=\"Air\"><Properties><BlocksAllEntities value=\"false\"/></Properties></TileMaterial>"
    "<TileMaterial name=\"Floor\"><Properties><BlocksAllEntities value=\"true\"/></Properties></TileMaterial>"
    "<TileMaterial name=\"Wall\"><Properties><BlocksAllEntities value=\"true\"/></Properties></TileMaterial>"
    "<TileMaterial name=\"Ladder\"><Properties><BlocksAllEntities value=\"false\"/>"
    "<AllowsClimbing value=\"true\"/></Properties></TileMaterial>"
    "<TileMaterial name=\"Coin\"><Properties><BlocksAllEntities value=\"false\"/>"
    "<BlocksEntitiesWithFlags value=\"Ghost\"/></Properties>"
    "<Trigger type=\"startOverlapWithEntity\" ifOtherHasFlags=\"Walker\"><setflagsonself value=\"Taken\"/>"
    "</Trigger><Trigger type=\"sustainOverlapWithEntity\" ifOtherHasFlags=\"Walker, !Dead\">"
    "<damageother value=\"0\"/></Trigger></TileMaterial>"
    "</TileMaterials>";

constexpr const char* ENTITY_TYPES =
    "<EntityTypes><EntityType name=\"Walker\" flags=\"Walker\" acceleration2D=\"40,40\" maxVelocity2D=\"4,10\">"
    "<Appearance size=\"0.6,0.8\"/>"
    "<Trigger type=\"startOverlapWithEntity\" ifOtherHasFlags=\"Walker\"><damageother value=\"0\"/></Trigger>"
    "</EntityType>"
    "<EntityType name=\"Roamer\" flags=\"Walker\" acceleration2D=\"40,40\" maxVelocity2D=\"4,10\">"
    "<Appearance size=\"0.6,0.8\"/><Controller type=\"ai\" strategy=\"Roam\"/>"
    "<Properties><IfBlocked value=\"turnaround\"/></Properties>"
    "<Trigger type=\"startOverlapWithEntity\" ifOtherHasFlags=\"Walker\"><damageother value=\"0\"/>"
    "<setflagsonself value=\"Met\"/><setworldtext0 value=\"met\"/></Trigger>"
    "<Trigger type=\"ceaseOverlapWithEntity\"><setflagsonself value=\"!Met\"/></Trigger>"
    "</EntityType></EntityTypes>";

std::unique_ptr<QuillonGame> LoadRunGame(BenchmarkHost& host, const char* mapName = "Run")
{
    static BenchmarkGameFolder s_folder("Run", {
                                                   {"Game.xml", "<Game/>"},
                                                   {"Sprites.xml", "<Sprites/>"},
                                                   {"TileMaterials.xml", TILE_MATERIALS},
                                                   {"EntityTypes.xml", ENTITY_TYPES},
                                                   {"Maps/Run.Map.xml", MakeMap("Walker")},
                                                   {"Maps/Roam.Map.xml", MakeMap("Roamer")},
                                               });
    const VornPath gameFile(PATH_KIND_DATA, "Run/Game.xml");
    XMLNode root;
    LoadXMLDataFile(root, gameFile, "Game", XML_INCLUDE_TAG);
    auto game = std::make_unique<QuillonGame>(host.GetLoadedGameLocation(), gameFile, root, "Run", &host.m_clock);
    game->OpenMap(mapName);
    return game;
}

// What AI will do later: walk one way, turn where stopped, climb now and then, jump every few seconds.
void SetIntentions(QuillonMap& map, int frame)
{
    const auto& entities = map.GetEntities();
    for (size_t i = 0; i < entities.size(); ++i) {
        QuillonEntity& entity = *entities[i];
        if (!entity.m_left && !entity.m_right) {
            (i % 2 ? entity.m_right : entity.m_left) = true;
        } else if (entity.m_motion.velocity.x == 0.0f && frame > 1) {
            std::swap(entity.m_left, entity.m_right);
        }
        entity.m_up = entity.m_canClimb && i % 3 == 0;
        entity.m_jump = entity.m_jump || (i % 5 == 0 && frame % 40 == static_cast<int>(i % 40));
    }
}

// Slots over the map's area at a given count, of boxes like the walkers'.
EntitySlots MakeEntitySlots(const QuillonGame& game, int count)
{
    VornSrand(LAYOUT_SEED);
    EntitySlots slots;
    for (int i = 0; i < count; ++i) {
        const Vector2 center(GetRandomIntBelow(MAP_WIDTH * 8) / 8.0f, GetRandomIntBelow(MAP_HEIGHT * 8) / 8.0f);
        slots.push_back(std::make_unique<QuillonEntity>(game.GetEntityTypes()[0], center));
    }
    return slots;
}

// The blocking rule as it would be with the requirement list parsed from the property at every check.
bool LetsEntityPassParsingEachTime(const QuillonTile& tile, const QuillonEntity& entity)
{
    std::string text;
    bool blocks = true;
    if (tile.GetTileProperties().Get("BlocksAllEntities", text) == PROPERTY_FETCH_OK &&
        CompareStringsCaseInsensitive(text, "false") == 0) {
        blocks = false;
    }
    if (tile.GetTileProperties().Get("BlocksEntitiesWithFlags", text) == PROPERTY_FETCH_OK &&
        entity.MeetsFlagRequirements(ParseFlagRequirements(text))) {
        blocks = true;
    }
    return !blocks;
}

} // namespace

// Runs the frame of the named map, steering before each frame (untimed) as `steer` says.
template <typename Steer> void RunMapFrames(benchmark::State& state, const char* mapName, Steer steer)
{
    BenchmarkHost host;
    std::unique_ptr<QuillonGame> game = LoadRunGame(host, mapName);
    QuillonMap& map = *game->GetCurrentMap();
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        host.m_clock.Update(FRAME_STEP);
        steer(map, ++frame);
        state.ResumeTiming();
        map.UpdateTilesAndEntities(*game);
    }
    state.counters["entity pairs"] = static_cast<double>(map.GetEntityPairs().GetCount());
    state.counters["tile pairs"] = static_cast<double>(map.GetTileEntityPairs().GetCount());
}

static void BM_UpdateTilesAndEntities(benchmark::State& state)
{
    RunMapFrames(state, "Run", SetIntentions);
}
BENCHMARK(BM_UpdateTilesAndEntities)->Unit(benchmark::kMillisecond);

// The strategies set the intentions; nothing else steers.
static void BM_UpdateTilesAndEntities_RoamingAI(benchmark::State& state)
{
    RunMapFrames(state, "Roam", [](QuillonMap&, int) {});
}
BENCHMARK(BM_UpdateTilesAndEntities_RoamingAI)->Unit(benchmark::kMillisecond);

static void BM_TileOfACell_ThroughTheGrid(benchmark::State& state)
{
    BenchmarkHost host;
    std::unique_ptr<QuillonGame> game = LoadRunGame(host);
    const QuillonMap& map = *game->GetCurrentMap();
    int x = 0, y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.GetCell(IntVector2(x, y)).tile);
        x = (x + 37) % MAP_WIDTH;
        y = (y + 11) % MAP_HEIGHT;
    }
}
BENCHMARK(BM_TileOfACell_ThroughTheGrid);

static void BM_TileOfACell_ScanningTheTileList(benchmark::State& state)
{
    BenchmarkHost host;
    std::unique_ptr<QuillonGame> game = LoadRunGame(host);
    const QuillonMap& map = *game->GetCurrentMap();
    int x = 0, y = 0;
    for (auto _ : state) {
        const int number = map.GetCell(IntVector2(x, y)).tileNumber;
        const QuillonTile* found = nullptr;
        for (const QuillonTile& tile : map.GetTiles()) {
            if (tile.m_tileNumber == number) {
                found = &tile;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
        x = (x + 37) % MAP_WIDTH;
        y = (y + 11) % MAP_HEIGHT;
    }
}
BENCHMARK(BM_TileOfACell_ScanningTheTileList);

static void BM_NewEntityPairs_GridSearch(benchmark::State& state)
{
    BenchmarkHost host;
    std::unique_ptr<QuillonGame> game = LoadRunGame(host);
    const EntitySlots slots = MakeEntitySlots(*game, static_cast<int>(state.range(0)));
    EntityPairSearch search;
    size_t pairs = 0;
    for (auto _ : state) {
        pairs = 0;
        search.VisitOverlappingEntities(slots, slots.size(), [&](size_t, size_t) { return ++pairs == 0; });
    }
    state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_NewEntityPairs_GridSearch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

static void BM_NewEntityPairs_DoubleLoop(benchmark::State& state)
{
    BenchmarkHost host;
    std::unique_ptr<QuillonGame> game = LoadRunGame(host);
    const EntitySlots slots = MakeEntitySlots(*game, static_cast<int>(state.range(0)));
    size_t pairs = 0;
    for (auto _ : state) {
        pairs = 0;
        VisitOverlappingEntitiesByDoubleLoop(slots, slots.size(), [&](size_t, size_t) { return ++pairs == 0; });
    }
    state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_NewEntityPairs_DoubleLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

static void BM_TileRule_ParsedOnce(benchmark::State& state)
{
    BenchmarkHost host;
    std::unique_ptr<QuillonGame> game = LoadRunGame(host);
    QuillonMap& map = *game->GetCurrentMap();
    const QuillonTile& coin = *map.FindTileByName("Coin");
    const QuillonEntity& walker = *map.GetEntities()[0];
    for (auto _ : state) {
        benchmark::DoNotOptimize(coin.LetsEntityPass(walker));
    }
}
BENCHMARK(BM_TileRule_ParsedOnce);

static void BM_TileRule_ParsedAtEachCheck(benchmark::State& state)
{
    BenchmarkHost host;
    std::unique_ptr<QuillonGame> game = LoadRunGame(host);
    QuillonMap& map = *game->GetCurrentMap();
    const QuillonTile& coin = *map.FindTileByName("Coin");
    const QuillonEntity& walker = *map.GetEntities()[0];
    for (auto _ : state) {
        benchmark::DoNotOptimize(LetsEntityPassParsingEachTime(coin, walker));
    }
}
BENCHMARK(BM_TileRule_ParsedAtEachCheck);

BENCHMARK_MAIN();
