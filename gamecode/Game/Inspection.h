#pragma once
// What a developer inspects on a running map while time is slowed or stopped: the program's inspection mode
// and the objects under the cursor; and the developer's switches of the map's drawing, the tile grid and the
// inspected sprite sheet, which the game module's developer keys set. All of it is program-wide and
// survives loading another game. The game's update works the mode out at the end
// of each frame; the next frame's cursor step reads it and refills the objects, which the map's drawing
// highlights. A slot is emptied when its entity is destroyed.
#include "Core/Math/Rgba.h"

#include <cstdint>
#include <vector>

class QuillonObject;

// True when the master clock's time scale is not exactly 1 or the game module's game clock is paused, as
// of the last game update.
bool IsInspectionMode();
void SetInspectionMode(bool isInspectionMode);

std::vector<QuillonObject*>& GetInspectedObjects();
// The exclusive-or of the identities of the objects; 0 for none.
uintptr_t GetInspectedObjectsChecksum();
// Empties every slot that holds the object.
void ForgetInspectedObject(const QuillonObject* object);

// Flipped by the developer key F4; the map's drawing shows the tile grid while it is on.
bool IsTileGridShown();
void SetTileGridShown(bool isShown);
// The index of the game's sprite sheet the sprite-sheet inspector shows; -1 for none.
int GetInspectedSpriteSheet();
void SetInspectedSpriteSheet(int index);

// What the inspection overlay calls the master clock's time scale: "VERY FAST" from 10, "FAST" from 2,
// "NORMAL" above 0.5, "SLOW" above 0.05, "VERY SLOW" above 0, "PAUSED" at 0 and below.
const char* GetTimeStateWord(float timeScale);

// The colour an inspected object is outlined in, and how strongly it flashes (0 to 1).
struct InspectionHighlight
{
    Rgba color;
    float strength = 0.0f;
};
// For the object at index i of n inspected objects, secondsSinceRestart after the inspected set last
// changed: red for an entity and light blue for a tile, which flash white one after another, the last in
// the list first, each fading to its colour within 0.375 s, every 1.5 s with one empty slot. No object:
// grey, no flash.
InspectionHighlight GetInspectionHighlight(const QuillonObject* object, int n, int i, double secondsSinceRestart);
