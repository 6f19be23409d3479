#pragma once
// Maps of the Physics fixture game drawn as pictures, and frames run on them at a chosen step. Each text row
// is a row of cells from y = 0 downward and each character a cell from x = 0: '#' Stone (blocks everyone),
// 'H' Ladder (lets everyone climb), 'G' Glass (blocks entities with the flag Heavy), 'V' Vine (lets entities
// with the flag Climber climb), ',' Grass (blocks nobody); any other character is an empty cell. The type
// Body is 0.5 x 0.5 with acceleration (40, 40) and speed limit (4, 8); Arrow faces right and flies; Spark
// has nothing of its own.
#include "gamecode/GameTestSupport.h"

#include "gamecode/Map/QuillonMap.h"

#include <map>
#include <string>
#include <vector>

// Frame steps in seconds: a 32nd of a second is exact in binary, a 62nd is not.
constexpr double STEP_AT_32_HZ = 1.0 / 32.0;
constexpr double STEP_AT_62_HZ = 1.0 / 62.0;

inline std::string PictureMap(const std::vector<std::string>& rows, const std::string& view,
                              const std::string& entities = "", const std::string& attributes = "")
{
    static const std::map<char, const char*> MATERIALS = {
        {'#', "Stone"}, {'H', "Ladder"}, {'G', "Glass"}, {'V', "Vine"}, {',', "Grass"}};
    std::string tiles;
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            auto material = MATERIALS.find(rows[y][x]);
            if (material != MATERIALS.end()) {
                tiles += Stringf("<Tile position=\"%d,%d\" tileMaterial=\"%s\"/>", static_cast<int>(x),
                                 static_cast<int>(y), material->second);
            }
        }
    }
    return Stringf("<Map maximumCoordinates=\"%d,%d\" view=\"%s\" %s><Tiles>", static_cast<int>(rows[0].size()) - 1,
                   static_cast<int>(rows.size()) - 1, view.c_str(), attributes.c_str()) +
           tiles + "</Tiles><Entities>" + entities + "</Entities></Map>";
}

inline std::string BodyAt(float x, float y, const std::string& attributes = "")
{
    return Stringf("<Entity entityType=\"Body\" center=\"%g,%g\" %s/>", x, y, attributes.c_str());
}

class MapTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        m_physics = &LoadGame("gamecode/Physics");
    }

    QuillonMap& ReadMap(const std::string& text)
    {
        m_map = std::make_unique<QuillonMap>(*m_physics, ParseElement(text), TestFile(MAP_FILE));
        return *m_map;
    }

    QuillonEntity& EntityInSlot(size_t slot) const { return *m_map->GetEntities()[slot]; }

    // The step every time-dependent part of the update reads.
    void SetFrameDelta(double dt) { m_physics->GetClock().m_lastDelta = dt; }

    // The game clock moves by dt (the game's own clock steps at most 1/32 s), then the map updates.
    void RunFrames(int count, double dt)
    {
        for (int frame = 0; frame < count; ++frame) {
            m_host.m_gameClock.Update(dt);
            m_map->UpdateTilesAndEntities(*m_physics);
        }
    }

    static constexpr const char* MAP_FILE = "gamecode/Physics/Maps/Test.Map.xml";
    QuillonGame* m_physics = nullptr;
    std::unique_ptr<QuillonMap> m_map;
};
