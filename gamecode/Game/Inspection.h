#pragma once
// What a developer inspects on a running map while time is slowed or stopped: the program's inspection mode
// and the objects under the cursor. Both are program-wide. The game's update works the mode out at the end
// of each frame; the next frame's cursor step reads it and refills the objects, which the map's drawing
// highlights. A slot is emptied when its entity is destroyed.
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
