/*
 * Reads Animation elements into definitions, registers each one by name and keeps the registered
 * ones in a static list until UnloadAnimations. A definition maps each property to an
 * AnimatableInstanceSet, which holds the definition's own copy of an animatable that was either
 * found globally or read inline. A running animation gets an id from RegisterInstance, which adds
 * a cursor to every set. It then drives those cursors by id through SetInstanceActive,
 * ResetInstanceCursors and PushToClient, and UnregisterInstance removes them. FireTimedEvents
 * fires the events whose time falls inside a window.
 */
#include "Motion/Animation/PropertyAnimationDefinition.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Math/Alignment.h"
#include "Core/Math/StringToValue.h"
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/XMLTypedAccess.h"

namespace {

// Child element names for LoadAnimations and for the two animatable readers. An inline Animatable
// without a type attribute is read as float.
constexpr const char* ANIMATION_ELEMENT = "Animation";
constexpr const char* ADD_ANIMATABLE_ELEMENT = "AddAnimatable";
constexpr const char* INLINE_ANIMATABLE_ELEMENT = "Animatable";
constexpr const char* DEFAULT_ANIMATABLE_TYPE = "float";
constexpr const char* ANIMATION_ERROR_CAPTION = "Animation Error";
// Colour of the console line printed for each definition that is kept.
constexpr Rgba LIGHT_GREY{192, 192, 192};

// Lower case: the attribute is lower-cased first.
constexpr EnumKeyword<PropertyAnimationStyle> STYLE_KEYWORDS[] = {{PROPERTY_ANIMATION_STYLE_ONCE, "once"},
                                                                  {PROPERTY_ANIMATION_STYLE_LOOP, "loop"},
                                                                  {PROPERTY_ANIMATION_STYLE_LOOP, "looping"},
                                                                  {PROPERTY_ANIMATION_STYLE_BOUNCE_ONCE, "bounce"},
                                                                  {PROPERTY_ANIMATION_STYLE_BOUNCE_ONCE, "bounceonce"},
                                                                  {PROPERTY_ANIMATION_STYLE_BOUNCING, "bouncing"}};

// Compared without regard to case.
constexpr EnumKeyword<DurationWindowBehavior> BEHAVIOR_KEYWORDS[] = {
    {DURATION_WINDOW_IMMEDIATELY, "immediately"},
    {DURATION_WINDOW_DELAYED, "delayed"},
    {DURATION_WINDOW_TIMESCALED, "timescaled"},
    {DURATION_WINDOW_IMMEDIATELY_OR_TIMESCALED, "immediatelyOrTimeScaled"},
    {DURATION_WINDOW_DELAYED_OR_TIMESCALED, "delayedOrTimeScaled"}};

// Ids are never reused, across definitions and start-ups alike.
int s_nextInstanceId = 0;

// Every definition the loader kept, for as long as it is registered.
std::vector<std::unique_ptr<PropertyAnimationDefinition>>& GetLoadedDefinitions()
{
    // A function-local static is built on first use, so its construction order relative to other
    // statics does not matter.
    static std::vector<std::unique_ptr<PropertyAnimationDefinition>> definitions;
    return definitions;
}

// Applied only when the attribute has a text.
void ReadBoolIfPresent(const XMLNode& element, const char* name, bool& value)
{
    const std::string text = GetXMLValue(element, name);
    // An empty text leaves the member as it was, so the member's initial value acts as the
    // default.
    if (!text.empty()) {
        StringToValue(text, value);
    }
}

int ParseStyle(const std::string& text)
{
    // Lower-casing lets "Loop" or "BOUNCE" match. "loop" and "looping" are the same style, and so
    // are "bounce" and "bounceonce".
    const std::string keyword = ToLowerCase(text);
    for (const EnumKeyword<PropertyAnimationStyle>& row : STYLE_KEYWORDS) {
        if (keyword == row.name) {
            return row.value;
        }
    }
    // An empty (missing) or unknown text gives no style.
    return PROPERTY_ANIMATION_STYLE_NONE;
}

int ParseDurationWindowBehavior(const std::string& text)
{
    for (const EnumKeyword<DurationWindowBehavior>& row : BEHAVIOR_KEYWORDS) {
        // Rows are written in mixed case, such as "immediatelyOrTimeScaled", and are matched
        // without lower-casing.
        if (CompareStringsCaseInsensitive(text, row.name) == 0) {
            return row.value;
        }
    }
    // An empty or unknown text falls back to the first row's behaviour.
    return DURATION_WINDOW_IMMEDIATELY;
}

} // namespace

PropertyAnimationDefinition::~PropertyAnimationDefinition() = default;

// A definition whose name is taken is reported by the registry and dropped.
void PropertyAnimationDefinition::LoadAnimations(const XMLNode& root)
{
    int index = 0;
    XMLNode element;
    while (GetNextXMLChildElement(index, ANIMATION_ELEMENT, element, root)) {
        // The definition is fully read before registering, because registration needs its name.
        auto definition = std::make_unique<PropertyAnimationDefinition>();
        definition->PopulateFromXML(element);
        RegisterResource(definition->m_name, definition.get());
        // The registry receives only a raw pointer. Ownership moves into the loaded list only when
        // the lookup returns this very definition; otherwise the unique_ptr frees it at the end of
        // the iteration.
        if (FindResource(definition->m_name) == definition.get()) {
            ConsolePrintfColored(LIGHT_GREY, "Added PropertyAnimationDefinition %s\n", definition->m_name.c_str());
            GetLoadedDefinitions().push_back(std::move(definition));
        }
    }
}

PropertyAnimationDefinition* PropertyAnimationDefinition::FindAnimationDefinitionByName(const std::string& name)
{
    return FindResource(name);
}

void PropertyAnimationDefinition::UnloadAnimations()
{
    for (const auto& definition : GetLoadedDefinitions()) {
        // Each definition is unregistered before the list is cleared, so the registry never keeps
        // a pointer to a destroyed definition.
        UnregisterResource(definition->m_name, definition.get());
    }
    GetLoadedDefinitions().clear();
}

void PropertyAnimationDefinition::PushToClient(AnimatableClientInterface* client,
                                               PropertyAnimationDefinition* definition, int instanceId, double time)
{
    // With neither flag set, the client is not touched at all.
    if (!definition->m_modifyClient && !definition->m_modifyClientAtEnd) {
        return;
    }
    for (const auto& [propertyName, set] : definition->GetAllSets()) {
        // Only sets that hold a cursor for this instance are pushed.
        if (set->FindInstance(instanceId)) {
            // The property id is the case-insensitive hash of the property name, narrowed to int.
            const int propertyId = static_cast<int>(HashedCaseInsensitiveString::CalculateHash(propertyName));
            // The value is taken from the set's animatable at the time given, without going
            // through the instance's cursor.
            set->GetAnimatable()->SetValueOnClient(time, client, propertyId);
        }
    }
}

void PropertyAnimationDefinition::PopulateFromXML(const XMLNode& element)
{
    // Attributes come first so that m_name is set before the readers use it in their messages.
    // Added animatables are read before inline ones.
    ReadAttributes(element);
    ReadAddedAnimatables(element);
    ReadInlineAnimatables(element);
}

void PropertyAnimationDefinition::ReadAttributes(const XMLNode& element)
{
    // A missing name leaves the definition with an empty name.
    GetXMLAttributeAsString("Name", m_name, element, "");
    ReadBoolIfPresent(element, "modifyClient", m_modifyClient);
    ReadBoolIfPresent(element, "modifyClientAtEnd", m_modifyClientAtEnd);
    // Both values are always overwritten: a missing Style gives no style, and a missing behaviour
    // gives immediately.
    m_style = ParseStyle(GetXMLValue(element, "Style"));
    m_durationWindowBehavior = ParseDurationWindowBehavior(GetXMLValue(element, "durationWindowBehavior"));
}

void PropertyAnimationDefinition::ReadAddedAnimatables(const XMLNode& element)
{
    int index = 0;
    XMLNode child;
    while (GetNextXMLChildElement(index, ADD_ANIMATABLE_ELEMENT, child, element)) {
        const std::string propertyName = GetXMLValue(child, "Property");
        VORN_ASSERT(!propertyName.empty(), ANIMATION_ERROR_CAPTION,
                    Stringf("AddAnimatable missing property attribute in Animation %s", m_name.c_str()));
        const std::string animatableName = GetXMLValue(child, "Animatable");
        VORN_ASSERT(!animatableName.empty(), ANIMATION_ERROR_CAPTION,
                    Stringf("AddAnimatable missing animatable attribute in Animation %s", m_name.c_str()));
        // The found animatable is copied into the new set, so later changes to the global one do
        // not reach this definition.
        const AnimatableBase* existingAnimatable = AnimatableBase::FindGlobalAnimatable(animatableName);
        VORN_ASSERT(existingAnimatable, ANIMATION_ERROR_CAPTION,
                    Stringf("Existing Animatable %s not found.\n", animatableName.c_str()));
        AddAnimatable(*existingAnimatable, propertyName);
    }
}

// The inline animatable is only read to be copied into its property.
void PropertyAnimationDefinition::ReadInlineAnimatables(const XMLNode& element)
{
    int index = 0;
    XMLNode child;
    while (GetNextXMLChildElement(index, INLINE_ANIMATABLE_ELEMENT, child, element)) {
        std::unique_ptr<AnimatableBase> animatable =
            AnimatableBase::CreateAnimatableFromXMLNode(child, DEFAULT_ANIMATABLE_TYPE);
        if (!animatable) {
            VORN_ERROR(ANIMATION_ERROR_CAPTION,
                       Stringf("Unable to create new Animatable in Animation %s.\n", m_name.c_str()));
        }
        if (animatable->GetName().empty()) {
            VORN_ERROR(ANIMATION_ERROR_CAPTION, Stringf("New Animatable missing name in Animation %s", m_name.c_str()));
        }
        // The animatable's own name serves as the property it drives. The set keeps a clone, so
        // the read object is freed when the loop iteration ends.
        AddAnimatable(*animatable, animatable->GetName());
    }
}

void PropertyAnimationDefinition::AddAnimatable(const AnimatableBase& animatable, const std::string& propertyName)
{
    // The duration only grows, so the longest animatable wins: durations 2 and then 5, or 5 and
    // then 2, both give 5.
    if (animatable.GetDuration() > m_duration) {
        m_duration = animatable.GetDuration();
    }
    m_properties.Set(propertyName, AnimatableInstanceSet(animatable));
}

int PropertyAnimationDefinition::RegisterInstance()
{
    // Post-increment gives the first instance id 0. The counter advances even when the definition
    // has no properties.
    const int instanceId = s_nextInstanceId++;
    // Cursors go only to the properties present now.
    for (const auto& [propertyName, set] : GetAllSets()) {
        set->AddInstance(instanceId);
    }
    return instanceId;
}

bool PropertyAnimationDefinition::UnregisterInstance(int instanceId)
{
    bool removed = false;
    for (const auto& [propertyName, set] : GetAllSets()) {
        // FindInstance is evaluated before the ||, so every set is searched whatever an earlier
        // set returned. The result is true when any set held the instance.
        removed = set->FindInstance(instanceId) != nullptr || removed;
        set->RemoveInstance(instanceId);
    }
    return removed;
}

void PropertyAnimationDefinition::SetInstanceActive(bool active, int instanceId)
{
    for (const auto& [propertyName, set] : GetAllSets()) {
        if (AnimatableInstance* cursor = set->FindInstance(instanceId)) {
            // Only the flag changes. An inactive cursor gives the last key frame's value from then
            // on.
            cursor->active = active;
        }
    }
}

void PropertyAnimationDefinition::ResetInstanceCursors(int instanceId)
{
    for (const auto& [propertyName, set] : GetAllSets()) {
        if (AnimatableInstance* cursor = set->FindInstance(instanceId)) {
            // Unlike AnimatableInstance::Reset, the active flag is kept, so a cursor that reached
            // the end stays on the last key frame until SetInstanceActive(true).
            cursor->segmentStartIndex = 0;
            cursor->segmentEndIndex = 0;
        }
    }
}

void PropertyAnimationDefinition::FireTimedEvents(double from, double to)
{
    for (PropertyAnimationTimedEvent& timedEvent : m_timedEvents) {
        // The window is half-open, (from, to]. Calls (0, 0.5] and then (0.5, 1] fire an event at
        // 0.5 once. An event at 0 never fires from a window starting at 0, and a window with from
        // ≥ to fires nothing.
        if (from < timedEvent.time && timedEvent.time <= to) {
            VornEventSystem::GetInstance().FireEvent(timedEvent.eventName, timedEvent.arguments);
        }
    }
}

AnimatableInstanceSet* PropertyAnimationDefinition::GetAnimatableInstanceSet(const std::string& propertyName)
{
    // The pointer starts null, so the result is null unless the fetch stores a set.
    AnimatableInstanceSet* set = nullptr;
    m_properties.GetStoredValue(propertyName, set);
    return set;
}

AnimatableInstanceSet* PropertyAnimationDefinition::FindAnimatableInstanceSet(unsigned propertyId)
{
    AnimatableInstanceSet* set = nullptr;
    // Same as the lookup by name, but keyed by a precomputed hash instead of the text.
    m_properties.GetStoredValueByHash(propertyId, set);
    return set;
}

std::vector<std::pair<std::string, AnimatableInstanceSet*>> PropertyAnimationDefinition::GetAllSets()
{
    std::vector<std::string> names;
    // Names are gathered first and each set is then fetched by its name. The pairs point at the
    // sets stored in m_properties.
    m_properties.GetPropertyNames(names);
    std::vector<std::pair<std::string, AnimatableInstanceSet*>> sets;
    for (const std::string& name : names) {
        AnimatableInstanceSet* set = nullptr;
        PropertyFetchResult result = m_properties.GetStoredValue(name, set);
        VORN_ASSERT(result == PROPERTY_FETCH_OK, "PropertyAnimationDefinition::PushToClient",
                    Stringf("Unable to fetch AnimatableInstanceSet with property name: %s", name.c_str()));
        sets.emplace_back(name, set);
    }
    return sets;
}
