#pragma once
// A game folder for the game-file fuzz targets: data/Fuzz/ in the targets' working folder (see FuzzSupport.h),
// holding small valid game files (a sprite sheet, two tile materials with triggers, two
// entity types, no map). A target writes the file it fuzzes over one of them and loads the whole game, as
// LoadGame does, under a game host with its own clock.
#include "gamecode/Game/QuillonGameHost.h"

#include "Core/Time/Clock.h"

#include <string>

class FuzzGameHost : public QuillonGameHost
{
public:
    Clock* GetGameClock() const override { return &m_gameClock; }
    int GetFrameNumber() const override { return 0; }

    mutable Clock m_gameClock;
};

// The folder of the game of valid files, under data/.
constexpr const char* FUZZ_GAME_FOLDER = "Fuzz";

// Sets the engine up for the game targets once: the reader's setup (FuzzSupport.h) and the effect that the
// game files play.
void PrepareFuzzGameEngine();
// Creates the folder on the first call.
void PrepareFuzzGameFolder();
// Writes a file of the game folder (a path under data/Fuzz/), replacing what was there.
void WriteFuzzGameFile(const std::string& relativePath, const std::string& bytes);
// Rewrites every file of the game folder to its valid form and removes the fuzzed map.
void RestoreFuzzGameFiles();
// Loads data/<folder>/Game.xml into a game controller, opens each of its maps in turn and plays a few frames
// on it with keys arriving, and deletes the game again; a refused file throws VornException.
void LoadFuzzGame(const std::string& folderName = FUZZ_GAME_FOLDER);
