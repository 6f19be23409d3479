#pragma once
// One stream of particles of an effect, as its ComponentDefinition element describes it: the texture,
// blending, size, pivot and life of its particles, how often it repeats, its component and particle
// programs, its spawn definitions and its commands. Read while its effect definition is read and owned by
// it; component instances use it read-only (apart from the count of instances made from it).
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Math/Alignment.h"
#include "Core/Math/FloatInterval.h"
#include "Core/Math/Vector2.h"

#include <memory>
#include <string>
#include <vector>

class AnimatableBase;
class EffectCommandDefinition;
class ProgramDefinition;
class Texture;
class VornPath;
class XMLNode;
struct SpawnDefinition;

class ComponentDefinition
{
public:
    static constexpr const char* ELEMENT_NAME = "ComponentDefinition";

    ComponentDefinition(const XMLNode& element, const VornPath& file);
    ~ComponentDefinition();
    ComponentDefinition(const ComponentDefinition&) = delete;
    ComponentDefinition& operator=(const ComponentDefinition&) = delete;

    void PopulateFromXML(const XMLNode& element, const VornPath& file);
    // The command list: the Commands child, or the Events child when Commands is missing or says nothing.
    // Commands go to the commands, SpawnParticles and SpawnEvent to the spawn definitions; Spawn is skipped.
    void ReadCommands(const XMLNode& element, const VornPath& file);
    void ReadComponentPrograms(const XMLNode& element, const VornPath& file);
    void ReadParticlePrograms(const XMLNode& element, const VornPath& file);
    void AddDefaultComponentProgram();
    void AddDefaultParticleProgram();

    // The first program of that name (any case); the first program when none has it; null only for an
    // empty list.
    ProgramDefinition* FindComponentProgram(const std::string& name) const;
    ProgramDefinition* FindParticleProgram(const std::string& name) const;

    // Keeps the name and, unless it is an "alias:" name (resolved anew at every draw), loads its texture.
    void SetTexture(const std::string& name);
    // The texture of the name through the current renderer; an alias resolves anew at each call, and an
    // alias that resolves to nothing gives null. Null without a renderer or a name.
    Texture* LoadTexture() const;

    // parts: "program" or "particle" (any case), then a member's path name.
    AnimatableBase* GetOrCreateAnimatableByPath(const std::vector<std::string>& parts, bool createIfMissing);

    std::string m_name;
    // The effect file's name without its folder and last extension, for messages.
    std::string m_effectFileName;
    std::vector<std::unique_ptr<ProgramDefinition>> m_componentPrograms;
    std::vector<std::unique_ptr<ProgramDefinition>> m_particlePrograms;
    FloatInterval m_repeatSeconds;
    FloatInterval m_particleLifeSeconds;
    // (0, 0) keeps the texture's size.
    Vector2 m_size;
    Vector2 m_pivotOffset;
    Alignment2D m_pivotAlignment = ALIGN2D_CENTER;
    std::string m_textureName;
    bool m_isTextureAlias = false;
    bool m_isDebug = false;
    // 0 (or less) lets the component instance work the count out from the spawn definitions.
    int m_particlesToAllocate = 0;
    int m_instancesMade = 0;
    std::vector<std::unique_ptr<SpawnDefinition>> m_spawnDefinitions;
    std::vector<std::unique_ptr<EffectCommandDefinition>> m_commands;
    BlendFactor m_blendSource = BLEND_SRC_ALPHA;
    BlendFactor m_blendDestination = BLEND_ONE_MINUS_SRC_ALPHA;
    // Belongs to the renderer's texture registry.
    Texture* m_texture = nullptr;
};
