// Frames of the open map's drawing on the real OpenGL renderer in a 1024 x 768 window (run under Xvfb with
// Mesa: xvfb-run -a build/release/bench/MapRenderBenchmarks, from the repository's root so the shaders, the
// main font and the demo's sprite sheets are found). The map is 200 x 150 cells in side view, every cell a
// tile with a sprite of the demo's tiles, with 1,000 entities with sprites of the demo's actors scattered over
// it and 24 tiles in view vertically, the demo's three screen texts and a health bar on the screen; the camera
// follows an entity in the middle. Each iteration is one frame: clear, the map, and the present, which waits
// for the drawing. The budget is 1/62 s a frame.
//
// Side by side: sprites outside the view skipped and neighbours sharing texture, blending and colour shift
// drawn in one call, against every sprite drawn with a call of its own.
#include "GameBenchmarkSupport.h"

#include "Application/VornApplicationBasic_SDL.h"
#include "Renderer/VornRendererBasic_OpenGL.h"
#include "gamecode/Game/QuillonGame.h"

#include "Core/Math/VornRandom.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/ParsingSupport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

constexpr int MAP_WIDTH = 200;
constexpr int MAP_HEIGHT = 150;
constexpr int ENTITY_COUNT = 1000;
constexpr unsigned LAYOUT_SEED = 29;
constexpr IntVector2 WINDOW_SIZE{1024, 768};

constexpr const char* SPRITE_SHEETS =
    "<Sprites><SpriteSheet name=\"Tiles\" image=\"Tiles.png\" spriteArray=\"8,4\"/>"
    "<SpriteSheet name=\"Actors\" image=\"Actors.png\" spriteArray=\"32,32\"/></Sprites>";

constexpr const char* TILE_MATERIALS =
    "<TileMaterials>"
    "<TileMaterial name=\"Ground\"><BaseImage spriteSheet=\"Tiles\" spriteCoords=\"0,0\"/></TileMaterial>"
    "<TileMaterial name=\"Wall\"><BaseImage spriteSheet=\"Tiles\" spriteCoords=\"1,0\"/>"
    "<OverlayImage spriteSheet=\"Tiles\" spriteCoords=\"4,0\" tint=\"255,255,255,96\"/></TileMaterial>"
    "<TileMaterial name=\"Ladder\"><BaseImage spriteSheet=\"Tiles\" spriteCoords=\"2,0\"/>"
    "<TopImage spriteSheet=\"Tiles\" spriteCoords=\"3,0\" blendMode=\"add\"/></TileMaterial>"
    "</TileMaterials>";

constexpr const char* ENTITY_TYPES =
    "<EntityTypes>"
    "<EntityType name=\"Creature\"><Appearance size=\"0.8,0.7\"><BaseImage spriteSheet=\"Actors\" "
    "spriteCoords=\"0,1\"/><HealthBar type=\"overheadAlways\"/></Appearance></EntityType>"
    "<EntityType name=\"Gem\"><Appearance size=\"0.5,0.5\"><BaseImage spriteSheet=\"Actors\" spriteCoords=\"1,1\" "
    "tint=\"255,255,255,200\"/></Appearance></EntityType>"
    "<EntityType name=\"Hero\"><Appearance size=\"0.8,0.9\"><BaseImage spriteSheet=\"Actors\" spriteCoords=\"0,0\"/>"
    "<HealthBar type=\"onHUD\"/></Appearance></EntityType>"
    "</EntityTypes>";

// The demo's texts on the screen.
constexpr const char* SCREEN_TEXTS =
    "<CommandsOnLoad>"
    "<setscreentext0 value=\"Climb the ladder and take the gem!\"/><setscreentext0position value=\"512,30\"/>"
    "<setscreentext0height value=\"28\"/>"
    "<setscreentext1 value=\"Gems: 0\"/><setscreentext1position value=\"1004,30\"/>"
    "<setscreentext1height value=\"28\"/><setscreentext1alignment value=\"left\"/>"
    "<setscreentext2 value=\"Health\"/><setscreentext2position value=\"222,24\"/>"
    "<setscreentext2alignment value=\"right\"/>"
    "</CommandsOnLoad>";

const char* GetMaterialAt(int x, int y)
{
    if (x == 0 || x == MAP_WIDTH - 1 || (y % 10 == 9 && (x * 7 + y) % 23 != 0)) {
        return "Wall";
    }
    return (x * 13 + y * 5) % 29 == 0 ? "Ladder" : "Ground";
}

std::string MakeMap()
{
    std::string map = Stringf("<Map maximumCoordinates=\"%d,%d\" view=\"side\" numberOfTilesInViewVertically=\"24\">"
                              "<Tiles>",
                              MAP_WIDTH - 1, MAP_HEIGHT - 1);
    for (int y = 0; y < MAP_HEIGHT; ++y) {
        for (int x = 0; x < MAP_WIDTH; ++x) {
            map += Stringf("<Tile position=\"%d,%d\" tileMaterial=\"%s\"/>", x, y, GetMaterialAt(x, y));
        }
    }
    map += "</Tiles><Entities><Entity entityType=\"Hero\" center=\"100,75\" followWithCamera=\"true\" "
           "startingHealth=\"60\"/>";
    VornSrand(LAYOUT_SEED);
    for (int i = 1; i < ENTITY_COUNT; ++i) {
        const float x = static_cast<float>(GetRandomIntBelow(MAP_WIDTH * 4)) / 4.0f;
        const float y = static_cast<float>(GetRandomIntBelow(MAP_HEIGHT * 4)) / 4.0f;
        map += Stringf("<Entity entityType=\"%s\" center=\"%g,%g\" startingHealth=\"60\"/>", i % 3 ? "Creature" : "Gem",
                       x, y);
    }
    return map + "</Entities>" + SCREEN_TEXTS + "</Map>";
}

std::string ReadWholeFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool HasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// The window, the renderer (started in the repository's root, where the shaders are) and the loaded game,
// made once for the whole program.
class MapScene
{
public:
    static MapScene& Get()
    {
        static MapScene* scene = new MapScene;
        return *scene;
    }

    void DrawFrame(SpriteDrawingMode drawing)
    {
        renderer.SetVirtualScreenProjection();
        renderer.Clear(Rgba::BLACK);
        game->GetCurrentMap()->Render(*game, Vector2(), drawing);
        renderer.EndFrame();
    }

    VornRendererBasic_OpenGL renderer;

private:
    MapScene()
    {
        m_application.Startup();
        m_application.CreateAppWindow(WINDOW_SIZE, 0, 0);
        m_application.SetVirtualScreenSize(Vector2(1024.0f, 768.0f));
        renderer.SetDeviceContext(m_application.GetDC());
        renderer.Startup();
        renderer.LoadFont("Global/Fonts", "MainFont", "EN");
        m_folder = std::make_unique<BenchmarkGameFolder>(
            "Paint", std::vector<std::pair<std::string, std::string>>{
                         {"Game.xml", "<Game/>"},
                         {"Sprites.xml", SPRITE_SHEETS},
                         {"SpriteSheets/Tiles.png", ReadWholeFile("data/Demo/SpriteSheets/Tiles.png")},
                         {"SpriteSheets/Actors.png", ReadWholeFile("data/Demo/SpriteSheets/Actors.png")},
                         {"TileMaterials.xml", TILE_MATERIALS},
                         {"EntityTypes.xml", ENTITY_TYPES},
                         {"Maps/Big.Map.xml", MakeMap()},
                     });
        const VornPath gameFile(PATH_KIND_DATA, "Paint/Game.xml");
        XMLNode root;
        LoadXMLDataFile(root, gameFile, "Game", XML_INCLUDE_TAG);
        game = std::make_unique<QuillonGame>(m_host.GetLoadedGameLocation(), gameFile, root, "Paint", &m_host.m_clock);
        game->OpenMap("Big");
    }

    VornApplicationBasic_SDL m_application;
    BenchmarkHost m_host;
    std::unique_ptr<BenchmarkGameFolder> m_folder;

public:
    std::unique_ptr<QuillonGame> game;
};

void RunFrames(benchmark::State& state, SpriteDrawingMode drawing)
{
    if (!HasDisplay()) {
        state.SkipWithError("needs a display: run it under xvfb-run -a");
        return;
    }
    MapScene& scene = MapScene::Get();
    for (auto _ : state) {
        scene.DrawFrame(drawing);
    }
}

} // namespace

static void BM_MapFrame_CulledAndBatched(benchmark::State& state)
{
    RunFrames(state, SPRITES_CULLED_AND_BATCHED);
}
BENCHMARK(BM_MapFrame_CulledAndBatched)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_MapFrame_OneByOne(benchmark::State& state)
{
    RunFrames(state, SPRITES_ONE_BY_ONE);
}
BENCHMARK(BM_MapFrame_OneByOne)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
