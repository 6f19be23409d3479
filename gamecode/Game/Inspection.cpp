/*
 * Keeps the program-wide inspection state in file-scope variables: the mode flag, the tile-grid
 * switch and the inspected sheet index. The list of inspected objects is a function-local static,
 * created on first use and shared by reference with every caller. Destroyed objects are forgotten
 * by nulling their slots rather than erasing them, so the list's length and every index stay put,
 * and readers must skip nulls. The highlight timing and the time-state words are pure functions of
 * their arguments.
 */
#include "gamecode/Game/Inspection.h"

#include "gamecode/World/QuillonObject.h"

#include <algorithm>
#include <cmath>

namespace {

bool g_isInspectionMode = false;
bool g_isTileGridShown = false;
// -1 means no sheet; the inspector draws nothing for any index outside the game's sheet list.
int g_inspectedSpriteSheet = -1;

constexpr double HIGHLIGHT_CYCLE_SECONDS = 1.5;
constexpr double HIGHLIGHT_FADE_SECONDS = 0.375;
constexpr Rgba ENTITY_HIGHLIGHT = Rgba::RED;
constexpr Rgba TILE_HIGHLIGHT{128, 128, 255};

// The word for the master clock's time scale: the first row whose bound the scale reaches (or passes, for
// a bound that does not count itself); PAUSED below them all.
struct TimeStateWord
{
    float bound;
    bool includesBound;
    const char* word;
};
// Rows are tried top to bottom, so the bounds must fall. For example, 2.0 stops at FAST because
// that bound counts itself, 0.5 misses NORMAL and lands on SLOW, and 1.0 gives NORMAL.
constexpr TimeStateWord TIME_STATE_WORDS[] = {
    {10.0f, true, "VERY FAST"}, {2.0f, true, "FAST"},       {0.5f, false, "NORMAL"},
    {0.05f, false, "SLOW"},     {0.0f, false, "VERY SLOW"},
};
constexpr const char* PAUSED_WORD = "PAUSED";

} // namespace

bool IsInspectionMode()
{
    return g_isInspectionMode;
}

void SetInspectionMode(bool isInspectionMode)
{
    g_isInspectionMode = isInspectionMode;
}

std::vector<QuillonObject*>& GetInspectedObjects()
{
    static std::vector<QuillonObject*> s_objects;
    return s_objects;
}

uintptr_t GetInspectedObjectsChecksum()
{
    uintptr_t checksum = 0;
    for (const QuillonObject* object : GetInspectedObjects()) {
        // XOR ignores order and null slots. The same pointer held twice cancels to 0, just as an
        // empty list does.
        checksum ^= reinterpret_cast<uintptr_t>(object);
    }
    return checksum;
}

void ForgetInspectedObject(const QuillonObject* object)
{
    std::vector<QuillonObject*>& objects = GetInspectedObjects();
    // Replacing with null keeps the vector's size, which is the n the highlight timing divides the
    // cycle by.
    std::replace(objects.begin(), objects.end(), const_cast<QuillonObject*>(object),
                 static_cast<QuillonObject*>(nullptr));
}

bool IsTileGridShown()
{
    return g_isTileGridShown;
}

void SetTileGridShown(bool isShown)
{
    g_isTileGridShown = isShown;
}

int GetInspectedSpriteSheet()
{
    return g_inspectedSpriteSheet;
}

void SetInspectedSpriteSheet(int index)
{
    g_inspectedSpriteSheet = index;
}

InspectionHighlight GetInspectionHighlight(const QuillonObject* object, int n, int i, double secondsSinceRestart)
{
    if (!object) {
        return {Rgba::GREY, 0.0f};
    }
    const Rgba base = object->IsEntity() ? ENTITY_HIGHLIGHT : TILE_HIGHLIGHT;
    const double w = std::fmod(secondsSinceRestart, HIGHLIGHT_CYCLE_SECONDS);
    // The cycle splits into n + 1 equal slots, one left unused. For example, n = 2 gives 0.5 s
    // slots, with i = 1 starting at 0 and i = 0 at 0.5, so the last index flashes first.
    const double slot = HIGHLIGHT_CYCLE_SECONDS / (n + 1);
    const double start = (n - i - 1) * slot;
    // Both ends of the slot count as inside, so two neighbours share the boundary instant.
    if (w < start || w > start + slot) {
        return {base, 0.0f};
    }
    // c climbs from 0 to 1 over the fade time and then holds at 1 for the rest of the slot. For
    // example, 0.1875 s in gives c = 0.5: halfway from white to the base colour, at strength 0.5.
    // With n of 4 or more a slot is shorter than the fade, so the flash is cut off part-faded.
    const float c = static_cast<float>(std::clamp((w - start) / HIGHLIGHT_FADE_SECONDS, 0.0, 1.0));
    Rgba color = Rgba::WHITE;
    color.InterpolateTowards(base, c);
    return {color, 1.0f - c};
}

const char* GetTimeStateWord(float timeScale)
{
    for (const TimeStateWord& row : TIME_STATE_WORDS) {
        // 0 fails VERY SLOW because that bound excludes itself, and negative scales also fall
        // through to PAUSED.
        if (timeScale > row.bound || (row.includesBound && timeScale == row.bound)) {
            return row.word;
        }
    }
    return PAUSED_WORD;
}
