/*
 * Gives every world object its shared behaviour: birth time, debug text, damage and death, and
 * gathering trigger commands by trigger type. Death and named events both end in that gathering.
 * Die collects the died triggers and hands their commands to the loaded game. OnEvent, reached
 * through the registrations RegisterForEvent makes, collects the event triggers of the event's
 * name and has the game answer with them. Trigger tables are shared and read only, so objects
 * copied from one type or material read the same lists.
 */
#include "gamecode/World/QuillonObject.h"

#include "gamecode/Game/QuillonGame.h"
#include "gamecode/Game/QuillonGameHost.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/Clock.h"

#include <algorithm>

namespace {

constexpr const char* DIED_MESSAGE = "A QuillonObject died.\n";
constexpr const char* REGISTERING_MESSAGE = "Object %s is registering for event %s.\n";
constexpr const char* RESPONDING_MESSAGE = "Object %s is responding to event %s with %d trigger commands...\n";
constexpr const char* EVENT_NAME_PROPERTY = "eventName";

// Zero when no game is loaded, which is the birth time of objects built before one.
double GetLoadedGameTime()
{
    QuillonGame* game = GetLoadedGame();
    return game ? game->GetClock().m_time : 0.0;
}

// The host's game clock, which Die reads, is a different clock from the loaded game's. If either
// the host or its clock is missing, this gives 0.
double GetGameModuleTime()
{
    QuillonGameHost* host = QuillonGameHost::GetInstance();
    Clock* clock = host ? host->GetGameClock() : nullptr;
    return clock ? clock->m_time : 0.0;
}

// Case does not matter: a trigger waiting for "DoorOpen" answers "dooropen".
bool IsTextOf(const TriggerRecord& trigger, const std::string& eventName)
{
    return CompareStringsCaseInsensitive(trigger.text, eventName) == 0;
}

} // namespace

QuillonObject::QuillonObject() : m_birthTime(GetLoadedGameTime()) {}

QuillonObject::~QuillonObject() = default;

Vector2 QuillonObject::GetDebugTextBoxSize(float lineHeight) const
{
    std::vector<std::string> lines;
    GetDebugTextLines(lines);
    // One line height per line plus a tenth of one: three lines at height 20 give 62.
    return Vector2(DEBUG_TEXT_BOX_WIDTH, lineHeight * (static_cast<float>(lines.size()) + 0.1f));
}

void QuillonObject::GetDebugTextLines(std::vector<std::string>& lines) const
{
    lines.push_back(Stringf("Object: %s", m_name.c_str()));
}

std::string QuillonObject::GetHealthLine() const
{
    return Stringf("health: %.0f / %.0f%s", m_health, m_fullHealth, m_dead ? " (dead)" : "");
}

std::string QuillonObject::GetFlagsLine() const
{
    return Stringf("flags: %s", m_flags.ToText().c_str());
}

const std::vector<TriggerRecord>& QuillonObject::GetTriggersOfType(int triggerType) const
{
    // The static empty list lets the call return a reference even with no table. A trigger type
    // past the end of the table throws std::out_of_range.
    static const std::vector<TriggerRecord> s_none;
    return m_triggers ? m_triggers->triggers.at(static_cast<size_t>(triggerType)) : s_none;
}

void QuillonObject::TakeDamage(float amount)
{
    // With 30 health, 50 damage gives 0. With full health 100, a damage of -200 gives 100.
    m_health = std::min(std::max(m_health - amount, 0.0f), m_fullHealth);
    // The test is on the Dead flag, not on m_dead. While the flag is set, damage lowers health but
    // never runs Die again. Once the flag is removed, the object can die again.
    if (m_health < DEATH_HEALTH && !m_flags.HasFlag(DEAD_FLAG)) {
        Die();
    }
}

void QuillonObject::Die()
{
    m_dead = true;
    m_flags.AddFlag(DEAD_FLAG);
    // From death on, the birth time is the time of death on the host's game clock.
    m_birthTime = GetGameModuleTime();
    ConsolePrintfColored(ConsoleColors::NOTE, "%s", DIED_MESSAGE);
    // Without a loaded game the object still dies, but no died trigger runs.
    if (QuillonGame* game = GetLoadedGame()) {
        std::vector<TriggerCommand> commands;
        GetTriggerCommands(TRIGGER_DIED, *this, nullptr, commands, "");
        game->ExecuteCommands(commands, this, nullptr);
    }
}

void QuillonObject::GetTriggerCommands(int triggerType, const QuillonObject& owner, const QuillonObject* other,
                                       std::vector<TriggerCommand>& commands, const std::string& eventNameFilter)
{
    for (const TriggerRecord& trigger : owner.GetTriggersOfType(triggerType)) {
        if (!owner.MeetsFlagRequirements(trigger.ownRequirements)) {
            continue;
        }
        if (other && !other->MeetsFlagRequirements(trigger.otherRequirements)) {
            continue;
        }
        // An empty filter lets triggers of any text through.
        if (!eventNameFilter.empty() && !IsTextOf(trigger, eventNameFilter)) {
            continue;
        }
        commands.insert(commands.end(), trigger.commands.begin(), trigger.commands.end());
    }
}

void QuillonObject::RegisterForEvent()
{
    for (const TriggerRecord& trigger : GetTriggersOfType(TRIGGER_EVENT)) {
        ::RegisterEvent(trigger.text, this, &QuillonObject::OnEvent, "");
        ConsolePrintfColored(ConsoleColors::EVENT, REGISTERING_MESSAGE, m_name.c_str(), trigger.text.c_str());
    }
}

// Every matching trigger gathers the commands of all matching triggers: two triggers waiting for one event
// run both lists twice. Data relies on it. The table is held for the whole walk, as for age triggers.
void QuillonObject::OnEvent(NamedProperties& args)
{
    QuillonGame* game = GetLoadedGame();
    // Objects with no map, or whose map is not the open one, ignore the event.
    if (!game || !game->GetCurrentMap() || game->GetCurrentMap() != m_map) {
        return;
    }
    std::string eventName;
    // An event sent without an eventName property, or with an empty one, is ignored.
    if (args.Get(EVENT_NAME_PROPERTY, eventName) != PROPERTY_FETCH_OK || eventName.empty()) {
        return;
    }
    const std::shared_ptr<const TriggerTable> table = m_triggers;
    for (const TriggerRecord& trigger : GetTriggersOfType(TRIGGER_EVENT)) {
        if (!IsTextOf(trigger, eventName) || !MeetsFlagRequirements(trigger.ownRequirements)) {
            continue;
        }
        std::vector<TriggerCommand> commands;
        GetTriggerCommands(TRIGGER_EVENT, *this, nullptr, commands, eventName);
        // Triggers without commands are passed over without a console line.
        if (commands.empty()) {
            continue;
        }
        ConsolePrintfColored(ConsoleColors::EVENT, RESPONDING_MESSAGE, m_name.c_str(), eventName.c_str(),
                             static_cast<int>(commands.size()));
        game->AnswerEvent(eventName, commands, *this);
    }
}
