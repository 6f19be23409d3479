// WidgetPropertyStore::Resolve<T>, which BaseWidget::GetProperty<T> is: the eight-layer look-up every widget
// reads its properties through, for most properties of every widget on every frame. On success it allocates
// and formats nothing: each layer is a size test (a pointer test for the two animations) and at most one
// look-up in a set by the integer id, which a set without the key mostly answers from one bit. Only the
// failures build texts.
#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/RgbaInterval.h"
#include "Core/Media/FontDescriptor.h"
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Text/StringUtilities.h"
#include "Motion/Animation/PropertyAnimationDefinition.h"
#include "Motion/Animation/PropertyAnimationInstance.h"
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"
#include "UI/VornUIBasic/Properties/WidgetPropertyStore.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

namespace {

constexpr const char* GET_PROPERTY_CAPTION = "BaseWidget::GetProperty Error";
constexpr const char* UNKNOWN_NAME = "UNKNOWN!";

std::string GetNameOfId(PropertyId id)
{
    std::string name;
    if (!HashedCaseInsensitiveString::GetStringForHash(id, name)) {
        name = UNKNOWN_NAME;
    }
    return name;
}

[[noreturn]] void FailMismatchedType(PropertyId id)
{
    VORN_ERROR(GET_PROPERTY_CAPTION,
               Stringf("BaseWidget couldn't get its property for \"%s\", since the Set/Get types were mismatched!",
                       GetNameOfId(id).c_str()));
}

[[noreturn]] void FailWithoutClassDefaults()
{
    VORN_ERROR(GET_PROPERTY_CAPTION, "This widget does not have class defaults!");
}

// The id of the name's part before its first '^'; false when the name has none.
bool GetIdOfBaseName(PropertyId id, PropertyId& baseId)
{
    std::string name;
    if (!HashedCaseInsensitiveString::GetStringForHash(id, name)) {
        return false;
    }
    size_t caret = name.find('^');
    if (caret == std::string::npos) {
        return false;
    }
    baseId = GetPropertyId(name.substr(0, caret));
    return true;
}

// One set layer: tried when the caller asked for it and the set is not empty; the fetch's outcome is kept
// for the failure rules.
template <typename T>
bool FetchFromLayer(const NamedProperties& set, int layers, int layer, PropertyId id, T* out,
                    PropertyFetchResult& lastFetch)
{
    if (!(layers & layer) || set.IsEmpty()) {
        return false;
    }
    lastFetch = set.GetByHash(id, *out);
    return lastFetch == PROPERTY_FETCH_OK;
}

// One animation layer: the animation's value of the property at the animation's time, when the animation
// drives the property with an animatable of type T. Key frames that take the client's value read the widget
// beneath its animations, so this never recurses into them.
template <typename T>
bool FetchFromAnimation(PropertyAnimationInstance* animation, int layers, int layer, PropertyId id, T* out,
                        AnimatableClientInterface* client)
{
    if (!animation || !(layers & layer)) {
        return false;
    }
    AnimatableInstanceSet* set = animation->GetDefinition()->FindAnimatableInstanceSet(id);
    if (!set) {
        return false;
    }
    AnimatableInstance* cursor = set->FindInstance(animation->GetInstanceId());
    return cursor && cursor->GetValueAtTime(animation->GetLastTime(), *out, client, static_cast<int>(id));
}

} // namespace

template <typename T>
int WidgetPropertyStore::Resolve(PropertyId id, T* out, bool required, int layers, const WidgetReadInputs& inputs) const
{
    if (inputs.overlayAnimation || inputs.stateAnimation) {
        // The client interface only reads the widget, so the animations may be handed the widget as their
        // client from a const look-up.
        auto* client = static_cast<AnimatableClientInterface*>(&m_widget);
        if (FetchFromAnimation(inputs.overlayAnimation, layers, PROPERTY_LAYER_OVERLAY_ANIM, id, out, client)) {
            return PROPERTY_LAYER_OVERLAY_ANIM;
        }
        if (FetchFromAnimation(inputs.stateAnimation, layers, PROPERTY_LAYER_STATE_ANIM, id, out, client)) {
            return PROPERTY_LAYER_STATE_ANIM;
        }
    }
    const UIState state = inputs.state;
    PropertyFetchResult lastFetch = PROPERTY_FETCH_NO_SUCH_PROPERTY;
    if (FetchFromLayer(m_ownStateProperties[state], layers, PROPERTY_LAYER_STATE_INSTANCE, id, out, lastFetch)) {
        return PROPERTY_LAYER_STATE_INSTANCE;
    }
    if (m_style &&
        FetchFromLayer(m_styleStateProperties[state], layers, PROPERTY_LAYER_STATE_STYLE, id, out, lastFetch)) {
        return PROPERTY_LAYER_STATE_STYLE;
    }
    if (FetchFromLayer(m_classDefaults.stateDefaults[state], layers, PROPERTY_LAYER_STATE_CLASS_DEFAULT, id, out,
                       lastFetch)) {
        return PROPERTY_LAYER_STATE_CLASS_DEFAULT;
    }
    if (FetchFromLayer(m_ownProperties, layers, PROPERTY_LAYER_INSTANCE, id, out, lastFetch)) {
        return PROPERTY_LAYER_INSTANCE;
    }
    if (m_style && FetchFromLayer(m_styleProperties, layers, PROPERTY_LAYER_STYLE, id, out, lastFetch)) {
        return PROPERTY_LAYER_STYLE;
    }
    // The class defaults are asked even when empty: that is how a class without defaults shows.
    if (layers & PROPERTY_LAYER_CLASS_DEFAULT) {
        lastFetch = m_classDefaults.defaults.GetByHash(id, *out);
        if (lastFetch == PROPERTY_FETCH_OK) {
            return PROPERTY_LAYER_CLASS_DEFAULT;
        }
    }
    // Only the last fetch decides, which with all layers is the class defaults': a wrong-typed value above
    // them is passed over silently.
    switch (lastFetch) {
    case PROPERTY_FETCH_WRONG_TYPE:
        FailMismatchedType(id);
    case PROPERTY_FETCH_NO_SUCH_PROPERTY: {
        if (!required) {
            return PROPERTY_NOT_FOUND;
        }
        PropertyId baseId = 0;
        if (GetIdOfBaseName(id, baseId)) {
            return Resolve<T>(baseId, out, true, PROPERTY_LAYERS_ALL, inputs);
        }
        VORN_ERROR(GET_PROPERTY_CAPTION,
                   Stringf("Widget %s, type %s, does not have a property named %s", m_widget.GetName().c_str(),
                           GetUIWidgetTypeName(m_widget.GetType()), GetNameOfId(id).c_str()));
    }
    case PROPERTY_FETCH_NO_PROPERTIES:
        FailWithoutClassDefaults();
    default:
        return PROPERTY_UNEXPECTED_FETCH;
    }
}

// The value types of widget properties; GetProperty exists for these alone.
template int WidgetPropertyStore::Resolve<bool>(PropertyId, bool*, bool, int, const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<int>(PropertyId, int*, bool, int, const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<float>(PropertyId, float*, bool, int, const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<double>(PropertyId, double*, bool, int, const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<std::string>(PropertyId, std::string*, bool, int,
                                                       const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<Vector2>(PropertyId, Vector2*, bool, int, const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<IntVector2>(PropertyId, IntVector2*, bool, int,
                                                      const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<AABB2>(PropertyId, AABB2*, bool, int, const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<Rgba>(PropertyId, Rgba*, bool, int, const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<RgbaInterval>(PropertyId, RgbaInterval*, bool, int,
                                                        const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<LibMatrix::tmat4<float>>(PropertyId, LibMatrix::tmat4<float>*, bool, int,
                                                                   const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<UIWidgetType>(PropertyId, UIWidgetType*, bool, int,
                                                        const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<UIDockingStyle>(PropertyId, UIDockingStyle*, bool, int,
                                                          const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<UIAnchoringType>(PropertyId, UIAnchoringType*, bool, int,
                                                           const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<UIChildResizeBehavior>(PropertyId, UIChildResizeBehavior*, bool, int,
                                                                 const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<UILayoutAlgorithm>(PropertyId, UILayoutAlgorithm*, bool, int,
                                                             const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<TextDrawMode>(PropertyId, TextDrawMode*, bool, int,
                                                        const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<BlendFactor>(PropertyId, BlendFactor*, bool, int,
                                                       const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<HorizontalAlignment>(PropertyId, HorizontalAlignment*, bool, int,
                                                               const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<VerticalAlignment>(PropertyId, VerticalAlignment*, bool, int,
                                                             const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<Alignment2D>(PropertyId, Alignment2D*, bool, int,
                                                       const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<NamedProperties>(PropertyId, NamedProperties*, bool, int,
                                                           const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<VornExpression>(PropertyId, VornExpression*, bool, int,
                                                          const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<Texture*>(PropertyId, Texture**, bool, int, const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<FontDescriptor*>(PropertyId, FontDescriptor**, bool, int,
                                                           const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<PropertyLineSet*>(PropertyId, PropertyLineSet**, bool, int,
                                                            const WidgetReadInputs&) const;
template int WidgetPropertyStore::Resolve<VornUIBasicWidgetDefinition*>(PropertyId, VornUIBasicWidgetDefinition**, bool,
                                                                        int, const WidgetReadInputs&) const;
