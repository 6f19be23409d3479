#pragma once
// What the effect tests share: effect files given as text and loaded as the core's loader loads them, a
// root clock that the test steps by hand for the emitters, an event counter, and a fixture that seeds the
// engine's generator, records the console and unloads every definition (with every emitter's effects)
// when the test ends.
#include "Motion/Animation/AnimationTestSupport.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Math/VornRandom.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Time/Clock.h"
#include "Motion/Effects/ComponentDefinition.h"
#include "Motion/Effects/ComponentInstance.h"
#include "Motion/Effects/EffectDefinition.h"
#include "Motion/Effects/EffectInstance.h"
#include "Motion/Effects/Emitter.h"
#include "Motion/Effects/ParticleMemorySystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline const VornPath TEST_EFFECT_FILE(PATH_KIND_DATA, "Global/Effects/Test.Effect.xml");

// Counts the firings of one event.
class EventCounter : public EventRecipient
{
public:
    explicit EventCounter(const std::string& eventName) { RegisterEvent(eventName, this, &EventCounter::OnEvent); }
    int count = 0;

private:
    void OnEvent(NamedProperties& /*args*/) { ++count; }
};

// An effect file around one component: <EffectDefinition name="..." attributes> components </...>.
inline std::string EffectText(const std::string& name, const std::string& components,
                              const std::string& attributes = "")
{
    return "<EffectDefinition name=\"" + name + "\" " + attributes + ">" + components + "</EffectDefinition>";
}

// A component with the given attributes and command list (the inside of its Commands element).
inline std::string ComponentText(const std::string& attributes, const std::string& commands,
                                 const std::string& programs = "")
{
    return "<ComponentDefinition " + attributes + "><Commands>" + commands + "</Commands>" + programs +
           "</ComponentDefinition>";
}

// A component whose two particles outlive any test.
inline const std::string LONG_LIVED =
    ComponentText("name=\"Glow\" particleLifeSeconds=\"100\"", "<SpawnParticles count=\"2\"/>");

// The living particles of a block, in index order.
inline std::vector<Particle*> LivingParticles(MemoryBlock* block)
{
    std::vector<Particle*> living;
    for (int index = block->m_firstParticle; index <= block->m_lastParticle; ++index) {
        if (block->GetParticle(index).m_isAlive) {
            living.push_back(&block->GetParticle(index));
        }
    }
    return living;
}

class EffectTest : public testing::Test
{
protected:
    void SetUp() override { VornSrand(1); }
    void TearDown() override { EffectDefinition::UnloadEffectDefinitions(); }

    // Loads and registers the text as an effect file; the loaded definition, or null.
    EffectDefinition* Load(const std::string& text, const VornPath& file = TEST_EFFECT_FILE)
    {
        ParsedXml xml(text);
        if (!EffectDefinition::LoadEffectDefinition(xml.Root(), file)) {
            return nullptr;
        }
        const char* name = xml.Root().GetAttribute("name");
        return EffectDefinition::FindResource(name ? name : "");
    }

    // Moves the root clock, and with it every emitter's clock, by the step.
    void Advance(double seconds) { m_rootClock.Update(seconds); }

    ConsoleCapture m_console;
    Clock m_rootClock;
};
