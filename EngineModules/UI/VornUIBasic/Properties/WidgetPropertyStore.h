#pragma once
// A widget's properties: its own values and what its style gave, each per state and state-independent,
// its class's defaults, and the style and widget definitions it holds with their periodic lines. Reads
// resolve through these layers (and the two animations above them) in a fixed order; writes arrive as
// property sets, are routed to one layer by their FromStyle and ForState keys, and are applied one
// property at a time as each property's definition says.
//
// One store belongs to each widget and is part of it: applying a property acts on its widget (layout
// marks, state requests, animations, effects, sounds, events, the typed callbacks), always through the
// widget's own operations, so that a widget class's overrides take part.
#include "Core/Properties/NamedProperties.h"
#include "UI/VornUIBasic/Properties/PropertyLineSet.h"
#include "UI/VornUIBasic/Properties/VornUIShared.h"
#include "UI/VornUIBasic/Properties/WidgetClassDefaults.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class BaseWidget;
class PropertyAnimationInstance;
class TypedPropertyBase;
class VornUIBasicStyle;
class VornUIBasicWidgetDefinition;

// A property is addressed by the case-insensitive hash of its name. Code reading a fixed name keeps the id
// in a function-local static: static const PropertyId s_sizeId = GetPropertyId("Size");
using PropertyId = unsigned;
PropertyId GetPropertyId(const std::string& name);

// The layers of property resolution, in the order they are tried; a read answers the bit of the layer that
// supplied the value, or one of the two failure results, whose low byte is zero.
enum PropertyLayer : int
{
    PROPERTY_LAYER_OVERLAY_ANIM = 1,
    PROPERTY_LAYER_STATE_ANIM = 2,
    PROPERTY_LAYER_STATE_INSTANCE = 4,
    PROPERTY_LAYER_STATE_STYLE = 8,
    PROPERTY_LAYER_STATE_CLASS_DEFAULT = 16,
    PROPERTY_LAYER_INSTANCE = 32,
    PROPERTY_LAYER_STYLE = 64,
    PROPERTY_LAYER_CLASS_DEFAULT = 128
};
constexpr int PROPERTY_LAYERS_ALL = 255;
constexpr int PROPERTY_LAYERS_WITHOUT_ANIMS = 252;
constexpr int PROPERTY_NOT_FOUND = 512;
constexpr int PROPERTY_UNEXPECTED_FETCH = 1024;

// What a read needs of the widget besides its layers: its state and the two animations above them. The
// widget hands them in with every read, which saves the read a trip through the widget.
struct WidgetReadInputs
{
    UIState state;
    PropertyAnimationInstance* overlayAnimation;
    PropertyAnimationInstance* stateAnimation;
};

// False for a float, Vector2 or AABB2 value holding an infinity or a NaN, which no widget takes: its sizes,
// offsets, ranges and rectangles are laid out or drawn. WidgetPropertyStore::Apply refuses such a value in red.
bool IsFiniteLayoutValue(const TypedPropertyBase* value);

class WidgetPropertyStore
{
public:
    WidgetPropertyStore(BaseWidget& widget, const WidgetClassDefaults& classDefaults);
    WidgetPropertyStore(const WidgetPropertyStore&) = delete;
    WidgetPropertyStore& operator=(const WidgetPropertyStore&) = delete;
    ~WidgetPropertyStore();

    // ---- Reading ----

    // Resolves the property through the layers named by layers, in order, and writes the value of the first
    // that has it to out (left untouched otherwise). Answers the supplying layer's bit, PROPERTY_NOT_FOUND
    // (only when not required) or PROPERTY_UNEXPECTED_FETCH. Only the class defaults' outcome decides a
    // failure: a value of another type there, a class without defaults, and a required property that nothing
    // holds (after trying the name's part before a '^' with all layers) are failed checks. Defined for the
    // 27 value types of widget properties only. On success it allocates and formats nothing.
    template <typename T>
    int Resolve(PropertyId id, T* out, bool required, int layers, const WidgetReadInputs& inputs) const;

    // ---- Writing ----

    // Routes the set to one of the layers by its FromStyle and ForState keys and applies it there.
    void SetProperties(NamedProperties& incoming, bool acceptUndefined);
    // Evaluates the lines in the widget's expression context, applies the result and offers the lines that
    // name a controller to the module's controller hook.
    void SetPropertyLines(const PropertyLineSet& lines);
    // Stores incoming into target and carries out what each property's definition asks; what the widget
    // does not consume goes on to its children (the widget's SetPropertiesOnChildren).
    void Apply(NamedProperties& incoming, NamedProperties& target, bool acceptUndefined);

    // Makes the style current and rebuilds the two style layers and the style's periodic lines from it;
    // null removes them. A style must be shared by its theme: the store keeps it while it is used.
    void SetStyle(VornUIBasicStyle* style);
    // Evaluates a style's line sets into the two style layers (the per-state sets first, each marked with
    // its state and FromStyle, then the default set marked FromStyle) and collects their periodic lines.
    // Lines is a PropertyLineSet or a style's ResolvedPropertyLines.
    template <typename Lines>
    void ApplyStyleLineSets(const std::array<const Lines*, NUM_UI_STATES>& stateLines, const Lines& defaultLines);

    // Remembers the definition the widget was made from, sharing its ownership when a shared pointer holds
    // it, so that the definition's lines outlive their layout as long as the widget needs them.
    void SetWidgetDefinition(VornUIBasicWidgetDefinition* definition);
    // The creation from a definition hands each definition's periodic lines over here; the store then shares
    // the ownership of that definition, which holds the lines.
    void AddPeriodicDefinitionLines(const VornUIBasicWidgetDefinition& definition,
                                    const std::vector<PeriodicPropertyLine>& lines);
    // Refresh the due periodic lines of the style and of the definition on the widget's clock.
    void UpdatePeriodicStyleLines();
    void UpdatePeriodicDefinitionLines();

    // ---- The layers ----

    const WidgetClassDefaults& GetClassDefaults() const { return m_classDefaults; }
    // The widget's own state-independent values; writing here skips all property processing.
    NamedProperties& GetOwnProperties() { return m_ownProperties; }
    const NamedProperties& GetOwnProperties() const { return m_ownProperties; }
    const NamedProperties& GetOwnStateProperties(UIState state) const { return m_ownStateProperties[state]; }
    // One state's own values, for an owner that writes into a part's set with no processing.
    NamedProperties& GetOwnStateProperties(UIState state) { return m_ownStateProperties[state]; }
    const NamedProperties& GetStyleProperties() const { return m_styleProperties; }
    const NamedProperties& GetStyleStateProperties(UIState state) const { return m_styleStateProperties[state]; }
    VornUIBasicStyle* GetStyle() const { return m_style.get(); }
    VornUIBasicWidgetDefinition* GetWidgetDefinition() const { return m_widgetDefinition; }
    const std::vector<PeriodicPropertyLine>& GetPeriodicStyleLines() const { return m_periodicStyleLines; }
    const std::vector<PeriodicPropertyLine>& GetPeriodicDefinitionLines() const { return m_periodicDefinitionLines; }

private:
    struct PendingRequests;
    struct AppliedProperty;

    // Property application, one property at a time (Apply).
    bool FindDefinitionOf(AppliedProperty& property, NamedProperties& target, bool acceptUndefined);
    bool RefuseNonFiniteValue(const AppliedProperty& property) const;
    bool StoreAppliedProperty(AppliedProperty& property, NamedProperties& target);
    void MarkLayoutOf(const AppliedProperty& property, PendingRequests& pending);
    void CollectRequests(const AppliedProperty& property, PendingRequests& pending);
    void ApplySoundProperty(const AppliedProperty& property, NamedProperties& target);
    void ApplyAnimationProperty(const AppliedProperty& property);
    void ApplyTimeScaleProperty(const AppliedProperty& property);
    void SetAnimationTimeScale(const AppliedProperty& property, float timeScale);
    void SetTextureTimeScale(const AppliedProperty& property, float timeScale);
    void ApplyEffectProperty(const AppliedProperty& property);
    void FireEventProperty(const AppliedProperty& property);
    void ApplyEventCompanionsAndSubscriptions(const AppliedProperty& property, const NamedProperties& incoming,
                                              NamedProperties& target);
    void CallTypedCallbacks(const AppliedProperty& property);
    void CarryOutRequests(const PendingRequests& pending);

    void RefreshPeriodicLines(std::vector<PeriodicPropertyLine>& lines, bool fromStyle);
    void HoldDefinition(const VornUIBasicWidgetDefinition* definition);

    BaseWidget& m_widget;
    const WidgetClassDefaults& m_classDefaults;
    std::array<NamedProperties, NUM_UI_STATES> m_ownStateProperties;
    std::array<NamedProperties, NUM_UI_STATES> m_styleStateProperties;
    NamedProperties m_ownProperties;
    NamedProperties m_styleProperties;
    // The widget shares its style with the themes, so the style lives while the widget uses it.
    std::shared_ptr<VornUIBasicStyle> m_style;
    VornUIBasicWidgetDefinition* m_widgetDefinition = nullptr;
    // Keep m_widgetDefinition and the definitions of the periodic records alive; a definition that no
    // shared pointer holds is not kept.
    std::vector<std::shared_ptr<const VornUIBasicWidgetDefinition>> m_heldDefinitions;
    std::vector<PeriodicPropertyLine> m_periodicStyleLines;
    std::vector<PeriodicPropertyLine> m_periodicDefinitionLines;
};
