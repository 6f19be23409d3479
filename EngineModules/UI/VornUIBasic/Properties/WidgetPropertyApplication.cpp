// What happens to the values that reach a widget: each incoming property is checked against its definition,
// its class default's type and, for a number, finiteness; it is stored into the set SetProperties chose and
// acted on as its definition's flags say (layout marks, visibility, enabling, pausing and state requests,
// sounds, fired and subscribed events, the typed callbacks). A property the widget consumes leaves the
// incoming set; what is left goes on to the children, so one set can configure a subtree.
#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Files/VornPath.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Interfaces/VornSoundInterface.h"
#include "Core/Math/AABB2.h"
#include "Core/Math/RgbaInterval.h"
#include "Core/Math/Vector2.h"
#include "Core/Media/VornSound.h"
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/Clock.h"
#include "Motion/Animation/PropertyAnimationDefinition.h"
#include "Motion/Animation/PropertyAnimationInstance.h"
#include "Renderer/AnimatedTexture.h"
#include "UI/VornUIBasic/DataSources/DataSource.h"
#include "UI/VornUIBasic/Debugging/WidgetDebugColors.h"
#include "UI/VornUIBasic/Properties/PropertyLineSet.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Properties/VornUIBasicObjectInterface.h"
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"
#include "UI/VornUIBasic/Properties/WidgetPropertyStore.h"
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

#include <cmath>
#include <optional>

namespace {

constexpr const char* UNKNOWN_PROPERTY_CAPTION = "BaseWidget::UpdatePropertiesInternal";
constexpr const char* UNREGISTERED_NAME = "UNREGISTERED PROPERTY NAME";
constexpr const char* NO_DEFINITION_DESCRIPTION = "(no widget definition)";
constexpr const char* INCORRECT_TYPE_MESSAGE = "ERROR: %s had a %s property that was of the incorrect type.";
constexpr const char* INCORRECT_TYPE_CAPTION = "Incorrect widget property type in UI XML data";
constexpr const char* NON_FINITE_VALUE_MESSAGE =
    "ERROR: %s %s: %s %s is not a finite number; the property keeps its value\n";
// The condition that failed value conversions name.
constexpr const char* CONVERSION_CONDITION = "propertyPtr";
constexpr const char* TIME_SCALE_CONVERSION_MESSAGE =
    "Unable to convert property to float for PROPERTY_TIME_SCALE flag.";
constexpr const char* MISSING_SUBSCRIPTION_MESSAGE =
    "Widget Property \"%s\" did not have an event name (for OnEvent use name attribute, other use value attribute)";
constexpr const char* MISSING_ANIMATION_TIME_SCALE_MESSAGE =
    "ERROR: Widget %s set timescale for property animation but doesn't have said animation.\n";
constexpr const char* NOT_ANIMATED_TEXTURE_TIME_SCALE_MESSAGE =
    "ERROR: Widget %s tried to set time scale on a non-AnimatedTexture: %s\n";
constexpr const char* MISSING_TEXTURE_TIME_SCALE_MESSAGE =
    "ERROR: Widget %s tried to set time scale on a texture, but doesn't have one\n";

// The state whose animation an animation time-scale property scales: the first of its selector bits in
// this order.
struct TimeScaleStateRow
{
    uint32_t selector;
    UIState state;
};
constexpr TimeScaleStateRow TIME_SCALE_STATE_ROWS[] = {
    {CALLBACK_STATE_IDLE, UI_STATE_IDLE},
    {CALLBACK_STATE_HIDE, UI_STATE_HIDING},
    {CALLBACK_STATE_SHOW, UI_STATE_APPEARING},
    {CALLBACK_STATE_DISABLE, UI_STATE_DISABLING},
    {CALLBACK_STATE_ENABLE, UI_STATE_ENABLING},
    {CALLBACK_STATE_GAIN_FOCUS, UI_STATE_GAINING_FOCUS},
    {CALLBACK_STATE_LOSE_FOCUS, UI_STATE_LOSING_FOCUS},
    {CALLBACK_STATE_FOCUSED, UI_STATE_FOCUSED},
};

// The loop modes a sound property plays with.
constexpr int SOUND_PLAY_ONCE = 1;
constexpr int SOUND_PLAY_LOOPING = 2;

std::string GetNameOfKey(unsigned key)
{
    std::string name;
    if (!HashedCaseInsensitiveString::GetStringForHash(key, name)) {
        name = UNREGISTERED_NAME;
    }
    return name;
}

template <typename T> const T* GetTypedValue(const TypedPropertyBase* value)
{
    auto* typed = GetAsTypedProperty<T>(value);
    return typed ? &typed->m_value : nullptr;
}

// A value that must have the type T; a failed conversion check otherwise.
template <typename T> const T& RequireTypedValue(const TypedPropertyBase* value, const char* message)
{
    const T* typed = GetTypedValue<T>(value);
    VORN_ASSERT_AS(typed != nullptr, CONVERSION_CONDITION, "", message);
    return *typed;
}

// The text a string callback receives; none for a value of another type.
std::optional<std::string> GetTextOf(const TypedPropertyBase* value)
{
    if (const std::string* text = GetTypedValue<std::string>(value)) {
        return *text;
    }
    if (const char* const* text = GetTypedValue<const char*>(value)) {
        return std::string(*text ? *text : "");
    }
    if (char* const* text = GetTypedValue<char*>(value)) {
        return std::string(*text ? *text : "");
    }
    return std::nullopt;
}

// Sound properties named "...Name..." store the loaded sound's identifier as "...Handle".
std::string GetSoundHandleName(const std::string& name)
{
    const size_t at = name.find("Name");
    return at == std::string::npos ? name + "Handle" : name.substr(0, at) + "Handle";
}

} // namespace

// A widget's float, Vector2 and AABB2 properties are sizes, offsets, ranges, scales and rectangles that are
// laid out or drawn, and none has a use for an infinity or a NaN (a text "inf", "nan", or "1e39", beyond the
// float range): every bound computed from one would be infinite or NaN. Other types are left alone.
bool IsFiniteLayoutValue(const TypedPropertyBase* value)
{
    if (const float* number = GetTypedValue<float>(value)) {
        return std::isfinite(*number);
    }
    if (const Vector2* vector = GetTypedValue<Vector2>(value)) {
        return std::isfinite(vector->x) && std::isfinite(vector->y);
    }
    if (const AABB2* box = GetTypedValue<AABB2>(value)) {
        return std::isfinite(box->minX) && std::isfinite(box->minY) && std::isfinite(box->maxX) &&
               std::isfinite(box->maxY);
    }
    return true;
}

struct WidgetPropertyStore::PendingRequests
{
    std::optional<bool> visible;
    std::optional<bool> enabled;
    std::optional<bool> paused;
    UIState newState = UI_STATE_NONE;
    bool parentLayout = false;
};

struct WidgetPropertyStore::AppliedProperty
{
    unsigned incomingKey = 0;
    unsigned definitionKey = 0;
    unsigned storageKey = 0;
    const UIPropertyDefinitionBase* definition = nullptr;
    std::string extension;
    const TypedPropertyBase* value = nullptr;
    const std::string* text = nullptr;
    Texture* texture = nullptr;
    bool storedAsLoadedTexture = false;

    uint32_t Actions() const { return definition->actionFlags; }
    uint32_t Callbacks() const { return definition->callbackFlags; }
    bool HasAction(uint32_t flag) const { return (definition->actionFlags & flag) != 0; }
    bool HasCallback(uint32_t flag) const { return (definition->callbackFlags & flag) != 0; }
};

void WidgetPropertyStore::Apply(NamedProperties& incoming, NamedProperties& target, bool acceptUndefined)
{
    m_widget.MergeExpressionFromProperties(incoming);
    PendingRequests pending;
    // The keys are walked from a list of their own, since the walk removes what it consumes.
    std::vector<unsigned> keys;
    incoming.GetHashes(keys);
    for (unsigned key : keys) {
        AppliedProperty property;
        property.incomingKey = key;
        property.value = incoming.FindByHash(key);
        if (!property.value || !FindDefinitionOf(property, target, acceptUndefined)) {
            continue;
        }
        // A property that the class does not know stays for a child that knows it.
        if (!m_classDefaults.defaults.FindByHash(property.definitionKey)) {
            continue;
        }
        // A refused number goes to no child either: each would refuse it again.
        if (RefuseNonFiniteValue(property)) {
            incoming.RemovePropertyByHash(key);
            continue;
        }
        if (!StoreAppliedProperty(property, target)) {
            continue;
        }
        MarkLayoutOf(property, pending);
        CollectRequests(property, pending);
        ApplySoundProperty(property, target);
        FireEventProperty(property);
        ApplyEventCompanionsAndSubscriptions(property, incoming, target);
        ApplyAnimationProperty(property);
        ApplyEffectProperty(property);
        ApplyTimeScaleProperty(property);
        CallTypedCallbacks(property);
        if (!property.HasAction(PROPERTY_NOT_CONSUMED)) {
            incoming.RemovePropertyByHash(key);
        }
    }
    CarryOutRequests(pending);
    m_widget.SetPropertiesOnChildren(incoming, target, acceptUndefined);
}

// A name without a definition of its own may be a base name, '^' and an extension, once the name's
// bracketed variables are resolved. An undefined one is stored as it is when the caller accepts that (it
// then stays in the incoming set), else it is a failed check. False when nothing more is to be done.
bool WidgetPropertyStore::FindDefinitionOf(AppliedProperty& property, NamedProperties& target, bool acceptUndefined)
{
    property.definitionKey = property.storageKey = property.incomingKey;
    property.definition = FindUIPropertyDefinition(property.incomingKey);
    if (property.definition) {
        return true;
    }
    const std::string nameText = GetNameOfKey(property.incomingKey);
    const std::string resolved = m_widget.ResolveExpressionText(nameText);
    const size_t caret = resolved.find('^');
    if (caret != std::string::npos) {
        const std::string base = resolved.substr(0, caret);
        const PropertyId baseKey = GetPropertyId(base);
        if (const UIPropertyDefinitionBase* definition = FindUIPropertyDefinition(baseKey)) {
            property.definition = definition;
            property.definitionKey = baseKey;
            property.extension = resolved.substr(caret + 1);
            property.storageKey = GetPropertyId(base + "^" + property.extension);
            return true;
        }
    }
    if (!acceptUndefined) {
        VORN_ERROR(UNKNOWN_PROPERTY_CAPTION, Stringf("Unknown Property: %s", nameText.c_str()));
    }
    target.SetCloneByHash(property.incomingKey, *property.value);
    return false;
}

// Every route by which data reaches a widget (layout and style lines, bound data sources, console lines,
// the property editor) ends here, so this is where a number that cannot be laid out is turned away; the
// layer keeps the value it had. Event companions are handed on to events, not laid out, and take anything.
bool WidgetPropertyStore::RefuseNonFiniteValue(const AppliedProperty& property) const
{
    if (property.HasAction(PROPERTY_EVENT_PROPERTY) || IsFiniteLayoutValue(property.value)) {
        return false;
    }
    ConsolePrintfColored(ConsoleColors::ERROR_RED, NON_FINITE_VALUE_MESSAGE, GetUIWidgetTypeName(m_widget.GetType()),
                         m_widget.GetName().c_str(), GetNameOfKey(property.incomingKey).c_str(),
                         property.value->GetValueAsString().c_str());
    return true;
}

// The type check against the class default (event companions take any type), then the storage. A text
// given to a texture property names the texture to load. False after reporting a value of the wrong type.
bool WidgetPropertyStore::StoreAppliedProperty(AppliedProperty& property, NamedProperties& target)
{
    property.text = GetTypedValue<std::string>(property.value);
    const bool isTexture = property.HasAction(PROPERTY_TEXTURE) && !property.HasAction(PROPERTY_TIME_SCALE);
    if (isTexture) {
        if (Texture* const* texture = GetTypedValue<Texture*>(property.value)) {
            property.texture = *texture;
        }
    }
    const TypedPropertyBase* classDefault = m_classDefaults.defaults.FindByHash(property.definitionKey);
    if (!property.HasAction(PROPERTY_EVENT_PROPERTY) && !classDefault->IsSameTypeAs(*property.value)) {
        if (!isTexture || !property.text) {
            const std::string description =
                m_widgetDefinition ? m_widgetDefinition->GetDescription() : NO_DEFINITION_DESCRIPTION;
            const std::string message =
                Stringf(INCORRECT_TYPE_MESSAGE, description.c_str(), GetNameOfKey(property.definitionKey).c_str());
            ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s\n", message.c_str());
            ReportSystemMessage(message, INCORRECT_TYPE_CAPTION, __FILE_NAME__, __LINE__);
            return false;
        }
        Texture* previous = nullptr;
        if (target.GetByHash(property.storageKey, previous) == PROPERTY_FETCH_OK) {
            ReleaseAnimatedTexture(previous);
        }
        property.texture = GetOrLoadUITexture(*property.text, &m_widget.GetClock());
        target.SetCloneByHash(property.storageKey, TypedProperty<Texture*>(property.texture));
        property.storedAsLoadedTexture = true;
    }
    // An animated texture restarts and follows the widget's clock (pause and time scale).
    if (auto* animated = dynamic_cast<AnimatedTexture*>(property.texture)) {
        animated->GetClock().SetParent(&m_widget.GetClock());
        animated->GetClock().m_time = 0.0;
        animated->GetClock().m_lastDelta = 0.0;
    }
    if (!property.HasAction(PROPERTY_NOT_STORED) && !property.storedAsLoadedTexture) {
        target.SetCloneByHash(property.storageKey, *property.value);
    }
    return true;
}

void WidgetPropertyStore::MarkLayoutOf(const AppliedProperty& property, PendingRequests& pending)
{
    if (property.HasAction(PROPERTY_AFFECTS_LAYOUT)) {
        m_widget.m_flags.layoutDirty = true;
    }
    if (property.HasAction(PROPERTY_AFFECTS_SIZE)) {
        pending.parentLayout = true;
    }
    if (property.HasAction(PROPERTY_AFFECTS_FONT)) {
        m_widget.m_flags.fontDirty = true;
    }
}

// A later request of a kind replaces an earlier one of the same call.
void WidgetPropertyStore::CollectRequests(const AppliedProperty& property, PendingRequests& pending)
{
    if (property.HasAction(SET_VISIBILITY)) {
        pending.visible = RequireTypedValue<bool>(property.value, "Unable to convert property to bool for "
                                                                  "SET_VISIBILITY flag.");
    }
    if (property.HasAction(SET_PAUSED)) {
        pending.paused = RequireTypedValue<bool>(property.value, "Unable to convert property to bool for SET_PAUSED "
                                                                 "flag.");
    }
    if (property.HasAction(SET_ENABLED)) {
        pending.enabled = RequireTypedValue<bool>(property.value, "Unable to convert property to bool for "
                                                                  "SET_ENABLED flag.");
    }
    if (property.HasAction(SET_STATE) && property.text) {
        pending.newState = GetUIStateFromName(*property.text);
    }
}

// Overlay sounds play or stop at once; the others are only loaded, their identifier stored for later.
// A text names the overlay animation to play, or the animation of the state the selector bits pick.
void WidgetPropertyStore::ApplyAnimationProperty(const AppliedProperty& property)
{
    if (!property.HasAction(PROPERTY_ANIMATION) || property.HasAction(PROPERTY_TIME_SCALE) || !property.text) {
        return;
    }
    if (property.HasAction(PROPERTY_OVERLAY)) {
        m_widget.PlayOverlayAnimation(*property.text);
    } else {
        m_widget.SetStateAnimation(*property.text, property.Callbacks(), PROPERTY_ANIMATION_STYLE_ONCE);
    }
}

// A time scale goes to an animation's clock, an animated texture's clock or, named by neither, the
// widget's own clock, which every clock of its subtree follows. The emitter's belongs to the effects.
void WidgetPropertyStore::ApplyTimeScaleProperty(const AppliedProperty& property)
{
    if (!property.HasAction(PROPERTY_TIME_SCALE)) {
        return;
    }
    const float timeScale = RequireTypedValue<float>(property.value, TIME_SCALE_CONVERSION_MESSAGE);
    if (property.HasAction(PROPERTY_ANIMATION)) {
        SetAnimationTimeScale(property, timeScale);
    } else if (property.HasAction(PROPERTY_TEXTURE)) {
        SetTextureTimeScale(property, timeScale);
    } else if (!property.HasAction(PROPERTY_EFFECT)) {
        m_widget.GetClock().m_timeScale = timeScale;
    }
}

void WidgetPropertyStore::SetAnimationTimeScale(const AppliedProperty& property, float timeScale)
{
    PropertyAnimationInstance* animation = nullptr;
    if (property.HasAction(PROPERTY_OVERLAY)) {
        animation = m_widget.GetAnimator().GetOverlayAnimation();
    } else {
        for (const TimeScaleStateRow& row : TIME_SCALE_STATE_ROWS) {
            if (property.HasCallback(row.selector)) {
                animation = m_widget.GetStateAnimation(row.state);
                break;
            }
        }
    }
    if (!animation) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, MISSING_ANIMATION_TIME_SCALE_MESSAGE,
                             m_widget.GetName().c_str());
        return;
    }
    animation->GetClock().m_timeScale = timeScale;
}

void WidgetPropertyStore::SetTextureTimeScale(const AppliedProperty& property, float timeScale)
{
    static const PropertyId s_overlayTextureId = GetPropertyId("OverlayTexture");
    static const PropertyId s_baseTextureId = GetPropertyId("BaseTexture");
    const PropertyId textureId = property.HasAction(PROPERTY_OVERLAY) ? s_overlayTextureId : s_baseTextureId;
    Texture* texture = nullptr;
    m_widget.GetProperty<Texture*>(textureId, &texture);
    if (!texture) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, MISSING_TEXTURE_TIME_SCALE_MESSAGE, m_widget.GetName().c_str());
    } else if (auto* animated = dynamic_cast<AnimatedTexture*>(texture)) {
        animated->GetClock().m_timeScale = timeScale;
    } else {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, NOT_ANIMATED_TEXTURE_TIME_SCALE_MESSAGE,
                             m_widget.GetName().c_str(), texture->GetName().c_str());
    }
}

void WidgetPropertyStore::ApplySoundProperty(const AppliedProperty& property, NamedProperties& target)
{
    VornSoundInterface* sound = VornSoundInterface::GetCurrentInstance();
    if (!property.HasAction(PROPERTY_SOUND) || !property.text || !sound) {
        return;
    }
    if (property.HasAction(PROPERTY_SOUND_BANK)) {
        sound->LoadBank(VornPath(PATH_KIND_DATA, *property.text), 0);
        return;
    }
    VornSound* record = GetOrLoadSound(*property.text, property.HasCallback(CALLBACK_STREAM));
    if (!record) {
        return;
    }
    if (!property.HasAction(PROPERTY_OVERLAY)) {
        target.Set<int>(GetSoundHandleName(property.definition->name), record->GetSoundId());
    } else if (property.HasAction(PROPERTY_STOP)) {
        sound->StopSound(record->GetSoundId(), m_widget.GetHandle());
    } else {
        const int loopMode = property.HasCallback(CALLBACK_LOOPING) ? SOUND_PLAY_LOOPING : SOUND_PLAY_ONCE;
        sound->PlaySound(record->GetSoundId(), m_widget.GetHandle(), loopMode, 1.0f, 1.0f, 0.0f);
    }
}

// Effects: a stop, an overlay effect for the next Update, or the effect of the state the selector bits pick;
// an effect's time scale sets the emitter's clock.
void WidgetPropertyStore::ApplyEffectProperty(const AppliedProperty& property)
{
    if (!property.HasAction(PROPERTY_EFFECT)) {
        return;
    }
    if (property.HasAction(PROPERTY_TIME_SCALE)) {
        m_widget.m_effects.SetEmitterTimeScale(RequireTypedValue<float>(property.value, TIME_SCALE_CONVERSION_MESSAGE));
    } else if (!property.text) {
        return;
    } else if (property.HasAction(PROPERTY_STOP)) {
        m_widget.StopEffectByName(*property.text);
    } else if (property.HasAction(PROPERTY_OVERLAY)) {
        m_widget.QueueOverlayEffect(*property.text);
    } else {
        m_widget.SetStateEffect(property.Callbacks(), *property.text);
    }
}

// The event named by the extension, with the values of the property's line set and the widget's arguments.
void WidgetPropertyStore::FireEventProperty(const AppliedProperty& property)
{
    if (!property.HasAction(FIRE_EVENT)) {
        return;
    }
    VORN_ASSERT_AS(!property.extension.empty(), "!mangledNameExtension.empty()", "",
                   "FireEvent called without a event name.");
    NamedProperties args;
    if (PropertyLineSet* const* lines = GetTypedValue<PropertyLineSet*>(property.value); lines && *lines) {
        (*lines)->UpdateAndSet(args, m_widget.GetExpressionContext());
    }
    m_widget.AddWidgetEventArguments(args);
    VornEventSystem::GetInstance().FireEvent(property.extension, args);
}

void WidgetPropertyStore::ApplyEventCompanionsAndSubscriptions(const AppliedProperty& property,
                                                               const NamedProperties& incoming, NamedProperties& target)
{
    if (property.HasAction(PROPERTY_EVENT_TO_FIRE)) {
        target.Set(incoming, property.definition->name + "Property");
    }
    if (property.HasCallback(CALLBACK_SUBSCRIBE)) {
        const std::string eventName =
            !property.extension.empty() ? property.extension : (property.text ? *property.text : "");
        if (eventName.empty()) {
            VORN_ERROR("Data Error", Stringf(MISSING_SUBSCRIPTION_MESSAGE, property.definition->name.c_str()));
        }
        RegisterMutableEvent(eventName, &m_widget, &BaseWidget::OnSubscribedEvent, "");
    }
    if (property.HasCallback(CALLBACK_UNSUBSCRIBE) && property.text) {
        VornEventSystem::GetInstance().UnregisterEvent(*property.text, &m_widget);
    }
}

// ---- The typed callbacks ----

namespace {

// A dispatcher hands the value to its callback; message is what a value of another type fails with.
using CallbackDispatch = void (*)(BaseWidget& widget, const std::string& name, const TypedPropertyBase* value,
                                  const std::string& extension, const char* message);

void DispatchString(BaseWidget& widget, const std::string& name, const TypedPropertyBase* value,
                    const std::string& extension, const char* message)
{
    std::optional<std::string> text = GetTextOf(value);
    if (!text) {
        VORN_ERROR("", message);
    }
    widget.StringCallback(name, *text, extension);
}

// A texture, or the name of one; any other value is passed over.
void DispatchTexture(BaseWidget& widget, const std::string& name, const TypedPropertyBase* value,
                     const std::string& /*extension*/, const char* /*message*/)
{
    if (Texture* const* texture = GetTypedValue<Texture*>(value)) {
        widget.TextureCallback(name, *texture);
    } else if (const std::string* text = GetTypedValue<std::string>(value)) {
        widget.TextureNameCallback(name, *text);
    }
}

void DispatchBool(BaseWidget& widget, const std::string& name, const TypedPropertyBase* value,
                  const std::string& extension, const char* message)
{
    widget.BoolCallback(name, RequireTypedValue<bool>(value, message), extension);
}

// The callbacks that take the name and the value alone.
template <typename T, auto Callback>
void DispatchValue(BaseWidget& widget, const std::string& name, const TypedPropertyBase* value,
                   const std::string& /*extension*/, const char* message)
{
    (widget.*Callback)(name, RequireTypedValue<T>(value, message));
}

struct TypedCallbackRow
{
    uint32_t flag;
    CallbackDispatch dispatch;
    const char* message;
};

// In the order the callbacks are called when a definition selects several.
constexpr TypedCallbackRow TYPED_CALLBACKS[] = {
    {CALLBACK_STRING, &DispatchString, "Unable to convert property to a string for String Callback"},
    {CALLBACK_RGBA, &DispatchValue<Rgba, &BaseWidget::RgbaCallback>, "Unable to convert property to Rgba for Callback"},
    {CALLBACK_RGBA_INTERVAL, &DispatchValue<RgbaInterval, &BaseWidget::RgbaIntervalCallback>,
     "Unable to convert property to RgbaInterval for Callback"},
    {CALLBACK_TEXTURE, &DispatchTexture, ""},
    {CALLBACK_VECTOR, &DispatchValue<Vector2, &BaseWidget::VectorCallback>,
     "Unable to convert property to Vector2 for Vector Callback"},
    {CALLBACK_BOOL, &DispatchBool, "Unable to convert property to bool for Bool Callback"},
    {CALLBACK_FLOAT, &DispatchValue<float, &BaseWidget::FloatCallback>,
     "Unable to convert property to float for Float Callback"},
    {CALLBACK_PARAMETRIC, &DispatchValue<float, &BaseWidget::ParametricCallback>,
     "Unable to convert property to float for Parametric Callback"},
    {CALLBACK_INT, &DispatchValue<int, &BaseWidget::IntCallback>, "Unable to convert property to int for Int Callback"},
    {CALLBACK_DOCKING_STYLE, &DispatchValue<UIDockingStyle, &BaseWidget::DockingStyleCallback>,
     "Unable to convert property to UIDockingStyle for DockingStyle Callback"},
    {CALLBACK_TABLE_HEADER, &DispatchValue<TableHeader*, &BaseWidget::TableHeaderCallback>,
     "Unable to convert property to TableHeader* for TableHeader Callback"},
    {CALLBACK_DATA_SOURCE, &DispatchValue<DataSource*, &BaseWidget::DataSourceCallback>,
     "Unable to convert property to DataSource* for DataSource Callback"},
    {CALLBACK_PROPERTY_LINE_SET, &DispatchValue<PropertyLineSet*, &BaseWidget::PropertyLineSetChangedCallback>,
     "Unable to convert property to PropertyLineSet* for PropertyLineSetChanged Callback"},
    {CALLBACK_EXPRESSION, &DispatchValue<VornExpression, &BaseWidget::VornExpressionCallback>,
     "Unable to convert property to VornExpression for VornExpression Callback"},
    {CALLBACK_OBJECT_INTERFACE, &DispatchValue<VornUIBasicObjectInterface*, &BaseWidget::ObjectInterfaceCallback>,
     "Unable to convert property to VornUIBasicObjectInterface for ObjectInterface Callback"},
};

} // namespace

void WidgetPropertyStore::CallTypedCallbacks(const AppliedProperty& property)
{
    const std::string& name = property.definition->name;
    for (const TypedCallbackRow& row : TYPED_CALLBACKS) {
        if (!property.HasCallback(row.flag)) {
            continue;
        }
        // A texture named by a text was loaded as it was stored: the callback gets the texture, so that a
        // layout can name the textures that a widget hands on to its parts.
        if (row.flag == CALLBACK_TEXTURE && property.storedAsLoadedTexture) {
            m_widget.TextureCallback(name, property.texture);
        } else {
            row.dispatch(m_widget, name, property.value, property.extension, row.message);
        }
    }
    if (property.HasAction(SET_STYLE_OR_DEFINITION)) {
        if (property.HasCallback(CALLBACK_STYLE)) {
            m_widget.SetStyle(property.text ? FindStyleByName(*property.text) : nullptr);
        } else if (property.HasCallback(CALLBACK_WIDGET_DEFINITION)) {
            m_widget.SetWidgetDefinition(RequireTypedValue<VornUIBasicWidgetDefinition*>(
                property.value, "Unable to convert property to VornUIBasicWidgetDefinition."));
        }
    }
    if (property.HasCallback(CALLBACK_DEBUG_PRINT) && property.text) {
        m_widget.DebugPrint(*property.text);
    }
}

// After all the properties are stored, so a state entered here already sees the call's other values.
void WidgetPropertyStore::CarryOutRequests(const PendingRequests& pending)
{
    if (pending.visible) {
        m_widget.SetVisibility(*pending.visible);
    }
    if (pending.enabled) {
        m_widget.SetEnabled(*pending.enabled);
    }
    if (pending.paused) {
        m_widget.GetClock().m_paused = *pending.paused;
    }
    if (pending.newState != UI_STATE_NONE) {
        m_widget.SetState(pending.newState);
    }
    if (m_widget.m_flags.objectInterfacePending) {
        m_widget.RefreshObjectInterface();
    }
    if (pending.parentLayout && m_widget.GetParent()) {
        m_widget.GetParent()->m_flags.layoutDirty = true;
    }
}
