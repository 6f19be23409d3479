#pragma once
// The triggers that entity-type and tile-material files attach to world objects: what fires them (a
// trigger type), which flags the owner and the other object must and must not carry, and the commands they
// run. A type's or material's triggers are read once into a table that every entity or tile made from it
// shares.
#include "gamecode/World/FlagSet.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class VornPath;
class XMLNode;

enum TriggerType
{
    TRIGGER_TYPE_NONE = -1,
    TRIGGER_START_OVERLAP_WITH_TILE = 0,
    TRIGGER_SUSTAIN_OVERLAP_WITH_TILE = 1,
    TRIGGER_CEASE_OVERLAP_WITH_TILE = 2,
    TRIGGER_START_OVERLAP_WITH_ENTITY = 3,
    TRIGGER_SUSTAIN_OVERLAP_WITH_ENTITY = 4,
    TRIGGER_CEASE_OVERLAP_WITH_ENTITY = 5,
    TRIGGER_DIED = 6,
    TRIGGER_EVENT = 7,
    TRIGGER_AGE = 8,
    NUM_TRIGGER_TYPES = 9
};

enum HealthBarStyle
{
    HEALTH_BAR_NONE = 0,
    HEALTH_BAR_OVERHEAD_ALWAYS = 1,
    HEALTH_BAR_OVERHEAD_WHEN_DAMAGED = 2,
    HEALTH_BAR_ON_HUD = 3
};

// One command of a trigger or of a map's load commands: the element's name as written and its value.
struct TriggerCommand
{
    std::string value;
    std::string name;
};

struct TriggerRecord
{
    int type = TRIGGER_TYPE_NONE;
    std::vector<FlagRequirement> otherRequirements; // ifOtherHasFlags, tested against the other object
    std::vector<FlagRequirement> ownRequirements;   // ifIHaveFlags, tested against the owner
    std::string text;                               // the event name, or the age in seconds as written
    std::vector<TriggerCommand> commands;
};

// The triggers of one type or material, one list per trigger type.
struct TriggerTable
{
    std::array<std::vector<TriggerRecord>, NUM_TRIGGER_TYPES> triggers;
};

// The keyword, lower-cased before comparing; anything else gives TRIGGER_TYPE_NONE.
int ParseTriggerType(const std::string& text);
// The keyword, lower-cased before comparing; anything else gives HEALTH_BAR_NONE.
int ParseHealthBarStyle(const std::string& text);

// Whether an age trigger with this age text fires as the age goes from previousAge to age: the text read as
// a number (so empty text is 0), previousAge < threshold <= age. A threshold of 0 or below never fires.
bool IsAgeThresholdCrossed(const std::string& ageText, double previousAge, double age);

// Every Trigger child of the element whose type is recognised, in document order; others are skipped
// without a word. Null when no child had a type.
std::shared_ptr<const TriggerTable> ReadTriggers(const XMLNode& element, const VornPath& file);
TriggerRecord ReadTrigger(const XMLNode& element, int type, const VornPath& file);
TriggerCommand ReadTriggerCommand(const XMLNode& element, const VornPath& file);
