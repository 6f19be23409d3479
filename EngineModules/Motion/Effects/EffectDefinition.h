#pragma once
// The shared, read-only description of one particle effect, read from an effect file (root element
// EffectDefinition, "*.Effect.xml" in Global/Effects): the effect-wide flags and length, the effect program,
// the aliases the file declares and the component definitions, one per stream of particles. Emitters play
// definitions by name (Emitter, EffectInstance).
//
// Loaded definitions belong to this class and are registered by name until they are unloaded (the core's
// shut-down); a definition owns its component definitions, its program's members and its aliases.
#include "Core/ContextManagedResource.h"
#include "Core/Files/VornPath.h"
#include "Motion/Effects/ProgramDefinition.h"

#include <memory>
#include <string>
#include <vector>

class AnimatableBase;
class ComponentDefinition;
class XMLNode;

class EffectDefinition : public ContextManagedResource<EffectDefinition>
{
public:
    static constexpr const char* RESOURCE_TYPE_NAME = "EffectDefinition";
    static constexpr const char* ROOT_ELEMENT_NAME = "EffectDefinition";

    // Reads the element with the defaults below; whoever makes a definition checks m_isValid afterwards.
    EffectDefinition(const XMLNode& element, const VornPath& file);
    // Deletes the component definitions and the program's members and removes the file's aliases.
    virtual ~EffectDefinition();
    EffectDefinition(const EffectDefinition&) = delete;
    EffectDefinition& operator=(const EffectDefinition&) = delete;

    // Reads the file again onto this definition (what the file leaves out keeps its value), then fires
    // "%sRecreate" so that every instance rebuilds its components. The components replaced stay alive
    // until the next reload, so an instance that rebuilds only when its update ends never meets a deleted
    // one. A missing or broken file is a data error. Always true.
    bool Reload() override;

    // The loader of the root element "EffectDefinition": registers a valid definition under its name.
    // False, with the definition deleted, when it is invalid or its name is taken (the registry reports
    // that).
    static bool LoadEffectDefinition(const XMLNode& root, const VornPath& file);
    // The definition of the name ("global:" and a name finds the global one), or null after a red line.
    static EffectDefinition* FindEffectDefinitionByName(const std::string& name);
    // Destroys every effect of every emitter, then every loaded definition (the core's shut-down), so a
    // later start-up reads the files anew.
    static void UnloadEffectDefinitions();

    void PopulateFromXML(const XMLNode& element);
    // "global:" and the name for a global definition, else the name.
    std::string GetQualifiedName() const;
    // Fires the definition's name (not the qualified one) followed by the suffix, with "Component" and
    // "Property" when they are not empty.
    void FireEffectEvent(const std::string& suffix, const std::string& componentName, const std::string& propertyName);
    // path: "program" and a member's path name, or a component's name followed by its own path. Too short
    // a path, or a "program" path of other than two parts, is a failed check; an unknown component a system
    // message and null.
    AnimatableBase* GetOrCreateAnimatableByPath(const std::vector<std::string>& path, bool createIfMissing);
    // The first component of the name, any case.
    ComponentDefinition* FindComponentDefinitionByName(const std::string& name) const;

    std::string m_name;
    // Read and kept; nothing consults it.
    int m_version = 1;
    VornPath m_file;
    bool m_isValid = false;
    bool m_isLooping = false;
    bool m_isGlobal = false;
    bool m_cleanParticlesOnReset = false;
    bool m_resetMotionOnReset = false;
    bool m_isDebug = false;
    ProgramDefinition m_program;
    std::vector<std::unique_ptr<ComponentDefinition>> m_components;
    // -1 when the file gives none.
    float m_totalTimeInSeconds = -1.0f;
    int m_aliasOwner = -1;

private:
    std::vector<std::unique_ptr<ComponentDefinition>> m_replacedComponents;
};

// text: an effect's name, then its path, separated by full stops ("Smoke.Sparks.particle.alpha"). Null when
// the text is empty or names no effect.
AnimatableBase* GetAnimatableFromEffectPath(const std::string& text, bool createIfMissing);
