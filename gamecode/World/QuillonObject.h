#pragma once
// Every thing of a game's world: the entity types and tile materials a game defines, and the entities and
// tiles on its maps. What they share: a name, string properties, flags, health with damage and death, the
// triggers of their type or material, and their answer to the named events those triggers wait for.
//
// Copying an object copies every field and shares the trigger table; the copy is registered for no event
// until it registers itself.
#include "gamecode/World/FlagSet.h"
#include "gamecode/World/Triggers.h"

#include "Core/Events/EventRecipient.h"
#include "Core/Math/AABB2.h"
#include "Core/Math/Vector2.h"
#include "Core/Properties/NamedProperties.h"

#include <memory>
#include <string>
#include <vector>

class QuillonMap;

class QuillonObject : public EventRecipient
{
public:
    static constexpr float DEFAULT_FULL_HEALTH = 100.0f;
    // Health below this is death.
    static constexpr float DEATH_HEALTH = 0.01f;
    static constexpr const char* DEAD_FLAG = "Dead";
    static constexpr float DEBUG_TEXT_BOX_WIDTH = 350.0f;

    // Born now on the loaded game's clock; at 0 without a loaded game.
    QuillonObject();
    QuillonObject(const QuillonObject& other) = default;
    QuillonObject& operator=(const QuillonObject& other) = default;
    ~QuillonObject() override;

    virtual AABB2 GetBounds() const = 0;
    virtual Vector2 GetDebugTextBoxSize(float lineHeight) const;
    virtual void GetDebugTextLines(std::vector<std::string>& lines) const;
    virtual bool IsEntity() const { return false; }

    bool MeetsFlagRequirements(const std::vector<FlagRequirement>& requirements) const
    {
        return m_flags.MeetsRequirements(requirements);
    }
    // Health drops by the amount (a negative amount heals), kept within 0 and full health. Health below
    // DEATH_HEALTH kills an object that does not carry the flag "Dead".
    void TakeDamage(float amount);
    // Appends, in list order, the commands of the owner's triggers of that type whose requirements hold
    // (the other object's are not tested without one) and, with a filter, whose text is the filter.
    static void GetTriggerCommands(int triggerType, const QuillonObject& owner, const QuillonObject* other,
                                   std::vector<TriggerCommand>& commands, const std::string& eventNameFilter);
    // Registers for the event of every event trigger, saying so on the console.
    void RegisterForEvent();
    // The handler of those events; acts only while the object's map is the loaded game's open map.
    void OnEvent(NamedProperties& args);

    std::string m_name;
    NamedProperties m_properties;
    FlagSet m_flags;
    std::shared_ptr<const TriggerTable> m_triggers;
    float m_fullHealth = DEFAULT_FULL_HEALTH;
    float m_health = DEFAULT_FULL_HEALTH;
    bool m_dead = false;
    double m_birthTime = 0.0;
    double m_age = 0.0;
    QuillonMap* m_map = nullptr;
    int m_lastInspectedFrame = -1;
    int m_healthBarStyle = HEALTH_BAR_NONE;

protected:
    // The triggers of one type, none without a table.
    const std::vector<TriggerRecord>& GetTriggersOfType(int triggerType) const;
    // The debug lines that entities and tiles share.
    std::string GetHealthLine() const;
    std::string GetFlagsLine() const;

private:
    void Die();
};
