// Effect files on arbitrary bytes: the definition is read as the core's loader reads it, and every loaded
// effect then plays on an emitter for a few updates (spawning, commands, repeats, restarts), has its paths
// looked up and is destroyed. A clean load or a refusal with a message are both good ends; nothing may read
// outside its data, leak, or keep the particle pool's blocks.
#include "fuzz/support/FuzzSupport.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Math/VornRandom.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Time/Clock.h"
#include "Motion/Effects/EffectDefinition.h"
#include "Motion/Effects/EffectInstance.h"
#include "Motion/Effects/Emitter.h"
#include "Motion/Effects/ParticleMemorySystem.h"

#include <string>
#include <vector>

namespace {

const VornPath EFFECT_FILE(PATH_KIND_DATA, "Global/Effects/Fuzzed.Effect.xml");
const double STEPS[] = {0.0, 0.016, 0.25, 1.0, 0.016, 5.0};
const char* const PATHS[] = {"program.alpha", "program.tint", "particle.scaleXY", "program.rotationOffset"};

// Whatever the input did, the definitions (and the effects playing them) are gone for the next one.
struct LoadedEffects
{
    ~LoadedEffects() { EffectDefinition::UnloadEffectDefinitions(); }
};

void PlayEveryEffect()
{
    std::vector<std::string> names;
    for (const auto& [key, definition] : EffectDefinition::GetAllResources()) {
        names.push_back(key.GetText());
    }
    Clock root;
    Emitter emitter("Fuzz", &root);
    for (const std::string& name : names) {
        emitter.CreateEffect(name + "{clean=true}");
        emitter.StartEffect(name);
    }
    for (double step : STEPS) {
        root.Update(step);
        emitter.m_position = emitter.m_position + Vector2(3.0f, 1.0f);
        emitter.m_orientation += 10.0f;
        emitter.Update();
        emitter.Render();
        for (const std::string& name : names) {
            NamedProperties args;
            VornEventSystem::GetInstance().FireEvent(name + "Restart", args);
        }
    }
    for (const std::string& name : names) {
        for (const char* path : PATHS) {
            GetAnimatableFromEffectPath(name + "." + path, true);
        }
        emitter.DestroyEffect(name);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return RunReader([&] {
        VornSrand(1);
        LoadedEffects loaded;
        ParsedXMLInput input(data, size);
        EffectDefinition::LoadEffectDefinition(input.root, EFFECT_FILE);
        PlayEveryEffect();
    });
}
