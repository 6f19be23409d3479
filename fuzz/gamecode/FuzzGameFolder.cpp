#include "FuzzGameFolder.h"

#include "fuzz/support/FuzzSupport.h"

#include "gamecode/Game/QuillonGame.h"

#include "Core/Files/VornPath.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "Motion/Effects/EffectDefinition.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

struct GameFile
{
    const char* path;
    const char* bytes;
};

constexpr GameFile VALID_FILES[] = {
    {"Game.xml", "<Game officialName=\"Fuzz\" author=\"Fuzz\"><Players><Player1><Controls>"
                 "<Control key=\"LeftArrow\" action=\"press\" command=\"moveleft\"/>"
                 "<Control key=\"Space\" action=\"hold\" command=\"jump\"/>"
                 "<Control key=\"E\" action=\"press\" command=\"fireevent\" commandOptions=\"Ring\"/>"
                 "</Controls></Player1></Players><GameLoadScript><Execute>Map Room</Execute>"
                 "</GameLoadScript></Game>"},
    {"Sprites.xml", "<Sprites><SpriteSheet name=\"Sheet\" image=\"Sheet.png\" spriteArray=\"4,4\"/></Sprites>"},
    {"TileMaterials.xml",
     "<ListOfTileMaterials><TileMaterial name=\"Stone\" flags=\"Hard\"><BaseImage spriteSheet=\"Sheet\" "
     "spriteCoords=\"1,1\"/><Properties><BlocksAllEntities value=\"true\"/></Properties></TileMaterial>"
     "<TileMaterial name=\"Bell\"><Trigger type=\"event\" event=\"Ring\"><SetFlagsOnSelf value=\"Rung\"/>"
     "</Trigger></TileMaterial></ListOfTileMaterials>"},
    {"EntityTypes.xml",
     "<EntityTypes><EntityType name=\"Hero\" jumpHeightMultiplier=\"2\"><Controller type=\"player1\"/>"
     "<Trigger type=\"age\" ageInSeconds=\"0.05\"><PlayEffectOnMe value=\"Glint\"/></Trigger></EntityType><EntityType "
     "name=\"Slime\" facing=\"left\"><Controller type=\"ai\" strategy=\"Roam\"/>"
     "<Trigger type=\"died\"><DamageOther value=\"1\"/><PlayEffectOnMe value=\"Glint\"/>"
     "<PlayEffectOnOther value=\"Glint\"/></Trigger></EntityType></EntityTypes>"},
};

// The effect that the types' triggers and the fuzzed maps' commands play: its particles live from a few frames
// to longer than a map runs, so effects start, follow their entities, stop and go with them.
constexpr const char* FUZZ_EFFECT = "<EffectDefinition name=\"Glint\"><ComponentDefinition name=\"Dots\" "
                                    "particleLifeSeconds=\"0.05~10\"><Commands><SpawnParticles count=\"3\"/>"
                                    "</Commands></ComponentDefinition></EffectDefinition>";
constexpr const char* FUZZ_EFFECT_PATH = "Global/Effects/Glint.Effect.xml";

constexpr const char* FUZZED_MAP_PATH = "Maps/Fuzzed.Map.xml";

// Frames each map runs once opened, at the longest step the game's clock takes, with keys arriving between
// them: player 1's left arrow and E, and a key nobody binds.
constexpr int FRAMES_PER_MAP = 4;
constexpr double FRAME_STEP = 1.0 / 32.0;
constexpr int FRAME_KEYS[] = {37, 'E', 'Z'};

std::string GetFilePath(const std::string& relativePath)
{
    return std::string(VornPath::DATA_FOLDER) + FUZZ_GAME_FOLDER + "/" + relativePath;
}

void RegisterFuzzEffect()
{
    const std::string text = FUZZ_EFFECT;
    const ParsedXMLInput effect(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    EffectDefinition::LoadEffectDefinition(effect.root, VornPath(PATH_KIND_DATA, FUZZ_EFFECT_PATH));
}

} // namespace

void PrepareFuzzGameEngine()
{
    static const bool prepared = [] {
        PrepareEngineForFuzzing();
        RegisterFuzzEffect();
        return true;
    }();
    (void)prepared;
}

// The working folder is the one every target works in; these targets have no data folder of their own, so
// its data/ is an empty folder of the process, which the game folder goes into.
void PrepareFuzzGameFolder()
{
    static const bool prepared = [] {
        PrepareFuzzGameEngine();
        std::filesystem::create_directories(GetFilePath("Maps"));
        RestoreFuzzGameFiles();
        return true;
    }();
    (void)prepared;
}

void WriteFuzzGameFile(const std::string& relativePath, const std::string& bytes)
{
    std::ofstream(GetFilePath(relativePath), std::ios::binary | std::ios::trunc) << bytes;
}

void RestoreFuzzGameFiles()
{
    for (const GameFile& file : VALID_FILES) {
        WriteFuzzGameFile(file.path, file.bytes);
    }
    std::error_code ignored;
    std::filesystem::remove(GetFilePath(FUZZED_MAP_PATH), ignored);
}

void LoadFuzzGame(const std::string& folderName)
{
    FuzzGameHost host;
    const VornPath gameFile(PATH_KIND_DATA, folderName + "/Game.xml");
    XMLNode root;
    LoadXMLDataFile(root, gameFile, "Game", XML_INCLUDE_TAG, true);
    if (root.IsEmpty()) {
        return;
    }
    auto game =
        std::make_unique<QuillonGame>(host.GetLoadedGameLocation(), gameFile, root, folderName, &host.m_gameClock);
    for (const auto& [name, map] : game->GetMaps()) {
        game->OpenMap(map->GetShortName());
        for (int frame = 0; frame < FRAMES_PER_MAP; ++frame) {
            host.m_gameClock.Update(FRAME_STEP);
            game->HandleInputEvent(INPUT_EVENT_KEYDOWN, FRAME_KEYS[frame % std::size(FRAME_KEYS)]);
            game->Update();
        }
    }
    game->CloseMap();
}
