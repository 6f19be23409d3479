#pragma once
// A property animation: several named properties of one client driven at once on a common time line, each
// property by an animatable of its own. Definitions come from the Animation elements of animation-set files
// (*.PropertyAnims.xml, root AnimationSet) and live in a registry by name; running copies are
// PropertyAnimationInstance objects (PropertyAnimationSystem.h).
//
// A definition keeps, per property, an AnimatableInstanceSet: its own copy of the animatable and the
// cursors of the running instances. It may also list timed events, fired by name as an instance's time
// passes theirs; no element of the files adds any.
#include "Core/ContextManagedResource.h"
#include "Core/Properties/NamedProperties.h"
#include "Motion/Animation/AnimatableInstanceSet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AnimatableClientInterface;
class XMLNode;

// The styles of a property animation; 0 lets the creator of an instance choose.
enum PropertyAnimationStyle : int32_t
{
    PROPERTY_ANIMATION_STYLE_NONE = 0,
    PROPERTY_ANIMATION_STYLE_ONCE = 1,
    PROPERTY_ANIMATION_STYLE_LOOP = 2,
    PROPERTY_ANIMATION_STYLE_BOUNCE_ONCE = 3,
    PROPERTY_ANIMATION_STYLE_BOUNCING = 4
};

// How an instance fits the part of the animation still to play into the window its starter gives.
enum DurationWindowBehavior : int32_t
{
    DURATION_WINDOW_IMMEDIATELY = 0,
    DURATION_WINDOW_DELAYED = 1,
    DURATION_WINDOW_TIMESCALED = 2,
    DURATION_WINDOW_IMMEDIATELY_OR_TIMESCALED = 3,
    DURATION_WINDOW_DELAYED_OR_TIMESCALED = 4
};

struct PropertyAnimationTimedEvent
{
    std::string eventName;
    double time = 0.0;
    NamedProperties arguments;
};

class PropertyAnimationDefinition : public ContextManagedResource<PropertyAnimationDefinition>
{
public:
    static constexpr const char* RESOURCE_TYPE_NAME = "PropertyAnimationDefinition";
    static constexpr const char* ROOT_ELEMENT_NAME = "AnimationSet";

    PropertyAnimationDefinition() = default;
    PropertyAnimationDefinition(const PropertyAnimationDefinition&) = delete;
    PropertyAnimationDefinition& operator=(const PropertyAnimationDefinition&) = delete;
    // Nothing to re-read: the animation-set files load once.
    bool Reload() override { return true; }
    virtual ~PropertyAnimationDefinition();

    // Reads, registers and keeps a definition for every Animation child of the root, in document order.
    // The root's Animatable children must already be global animatables. Reading errors end the load.
    static void LoadAnimations(const XMLNode& root);
    // The registered definition of that name (any case), or null.
    static PropertyAnimationDefinition* FindAnimationDefinitionByName(const std::string& name);
    // Unregisters and deletes every definition the loader kept.
    static void UnloadAnimations();
    // Pushes the values of every property at the time into the client, as the property's id (the hash of
    // its name), when the definition modifies its client at all.
    static void PushToClient(AnimatableClientInterface* client, PropertyAnimationDefinition* definition, int instanceId,
                             double time);

    // Reads an Animation element; errors end the load with the caption "Animation Error".
    void PopulateFromXML(const XMLNode& element);
    // Sets the property to a copy of the animatable (replacing the property's earlier animatable); the
    // duration grows to the animatable's.
    void AddAnimatable(const AnimatableBase& animatable, const std::string& propertyName);

    // Cursors of the instance: one per property, made, removed, reset, switched on or off together.
    int RegisterInstance();
    bool UnregisterInstance(int instanceId);
    void SetInstanceActive(bool active, int instanceId);
    void ResetInstanceCursors(int instanceId);
    // Fires, in list order, every timed event whose time lies after from and not after to.
    void FireTimedEvents(double from, double to);

    // The set of the property, or null when the definition does not animate it.
    AnimatableInstanceSet* GetAnimatableInstanceSet(const std::string& propertyName);
    // The same by the property's id (the hash of its name): the per-frame look-up of animated widgets.
    AnimatableInstanceSet* FindAnimatableInstanceSet(unsigned propertyId);

    const std::string& GetName() const { return m_name; }
    bool ModifiesClient() const { return m_modifyClient; }
    bool ModifiesClientAtEnd() const { return m_modifyClientAtEnd; }
    double GetDuration() const { return m_duration; }
    int GetStyle() const { return m_style; }
    int GetDurationWindowBehavior() const { return m_durationWindowBehavior; }
    const NamedProperties& GetProperties() const { return m_properties; }
    std::vector<PropertyAnimationTimedEvent>& GetTimedEvents() { return m_timedEvents; }

private:
    void ReadAttributes(const XMLNode& element);
    void ReadAddedAnimatables(const XMLNode& element);
    void ReadInlineAnimatables(const XMLNode& element);
    // Every property's set, in the order the properties are listed (by the hash of their names).
    std::vector<std::pair<std::string, AnimatableInstanceSet*>> GetAllSets();

    bool m_modifyClient = false;
    bool m_modifyClientAtEnd = false;
    std::string m_name;
    double m_duration = 0.0;
    NamedProperties m_properties;
    std::vector<PropertyAnimationTimedEvent> m_timedEvents;
    int m_style = PROPERTY_ANIMATION_STYLE_NONE;
    int m_durationWindowBehavior = DURATION_WINDOW_IMMEDIATELY;
};
