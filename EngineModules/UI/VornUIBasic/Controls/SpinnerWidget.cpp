/*
 * Builds a spinner from four parts it owns: a caption label, a decrease button, a value label and
 * an increase button, side by side across its width. The spinner draws nothing itself. It passes
 * style, update, show and hide, scaling, translation and incoming property sets to all four parts
 * through ForEachPart, and passes focus only to the two labels. Pointer moves and input go to the
 * two buttons before the spinner's own base handling. The activation event name given to the
 * spinner becomes one name per button, and the external change event goes to the value label.
 */
#include "UI/VornUIBasic/Controls/SpinnerWidget.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Controls/ButtonTextureForwarding.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"

namespace {

constexpr const char* SPINNER_CLASS_NAME = "SpinnerWidget";
// This event is fired with the rollover text when the spinner gains focus and with an empty text
// when it loses focus.
constexpr const char* ROLLOVER_EVENT = "RolloverTextChangedEvent";
constexpr Rgba FOCUSED_LABEL_FONT_COLOR{255, 255, 0, 255};

// The row is stored and also runs the string callback, which passes the event on to the value
// label.
constexpr UIPropertyRow SPINNER_PROPERTIES[] = {
    {"Spinner", "SpinnerValueExternalChangeEvent", PROPERTY_TYPE_STRING, "", 0, CALLBACK_STRING},
};

// The names the spinner handles match whatever their case.
bool IsName(const std::string& name, const char* expected)
{
    return CompareStringsCaseInsensitive(name, expected) == 0;
}

// Made with no parent (so its clock hangs from the UI's), centred, yellow while focused.
LabelWidget* MakePartLabel(const std::string& name)
{
    auto* label = new LabelWidget(name, nullptr);
    // Only the focused state's font color is set; every other state keeps the label's own color.
    label->GetPropertyStore().GetOwnStateProperties(UI_STATE_FOCUSED).Set<Rgba>("FontColor", FOCUSED_LABEL_FONT_COLOR);
    label->GetPlainStore().Set<HorizontalAlignment>("HorizontalTextAlignment", HALIGN_CENTER);
    label->GetPlainStore().Set<VerticalAlignment>("VerticalTextAlignment", VALIGN_CENTER);
    return label;
}

ButtonWidget* MakePartButton(const std::string& name)
{
    return new ButtonWidget(name, nullptr, *FindWidgetClassDefaults("ButtonWidget"), UI_WIDGET_TYPE_BUTTON);
}

// Where each part stands, as fractions of the spinner's size (single precision, as the layout has them).
struct SpinnerPartPlace
{
    float width;
    float offset;
    bool hasOffset;
};
// The places tile the width: for a spinner 400 wide, the caption is 160 wide at 0, the decrease
// button 40 at 160, the value label 160 at 200 and the increase button 40 at 360.
constexpr SpinnerPartPlace CAPTION_PLACE{0.4f, 0.0f, false};
constexpr SpinnerPartPlace DECREASE_PLACE{0.1f, 0.4f, true};
constexpr SpinnerPartPlace VALUE_PLACE{0.4f, 0.5f, true};
constexpr SpinnerPartPlace INCREASE_PLACE{0.1f, 0.9f, true};

// Each part's Size and Offset are written straight into the store it is given, and then the
// spinner's bounds become its parent bounds.
void PlacePart(BaseWidget& part, NamedProperties& own, const SpinnerPartPlace& place, const Vector2& size,
               const AABB2& bounds)
{
    // Every part takes the spinner's full height; only the width is a fraction.
    own.Set<Vector2>("Size", Vector2(place.width * size.x, size.y));
    if (place.hasOffset) {
        // The caption has no offset, so its Offset is left as it was.
        own.Set<Vector2>("Offset", Vector2(place.offset * size.x, 0.0f));
    }
    AABB2 parentBounds = bounds;
    part.SetParentBounds(parentBounds);
}

} // namespace

WidgetClassDefaults& SpinnerWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    ActivatableWidget::RegisterClassDefaults(className, record);
    RegisterButtonTextureProperties(className, record);
    for (const UIPropertyRow& row : SPINNER_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    return record;
}

SpinnerWidget::SpinnerWidget(const std::string& name, BaseWidget* parent)
    : ActivatableWidget(name, *FindWidgetClassDefaults(SPINNER_CLASS_NAME), parent, UI_WIDGET_TYPE_SPINNER),
      m_captionLabel(MakePartLabel(name + "Label")), m_valueLabel(MakePartLabel(name + "CurrentValueLabel")),
      m_increaseButton(MakePartButton(name + "Increase")), m_decreaseButton(MakePartButton(name + "Decrease"))
{
    ForEachPart([this](BaseWidget& part) {
        part.AttachToParent(this);
        TakeAsPart(part);
    });
    // Each button gets a set of its own: applying a set consumes it.
    for (ButtonWidget* button : {m_increaseButton.get(), m_decreaseButton.get()}) {
        NamedProperties noBorder;
        noBorder.Set<int>("BorderThickness", 0);
        button->SetProperties(noBorder, false);
    }
}

SpinnerWidget::~SpinnerWidget()
{
    // The parts are released in the reverse of the order the constructor made them.
    m_decreaseButton.reset();
    m_increaseButton.reset();
    m_valueLabel.reset();
    m_captionLabel.reset();
}

template <typename Action> void SpinnerWidget::ForEachPart(Action&& action)
{
    for (BaseWidget* part :
         {static_cast<BaseWidget*>(m_captionLabel.get()), static_cast<BaseWidget*>(m_valueLabel.get()),
          static_cast<BaseWidget*>(m_increaseButton.get()), static_cast<BaseWidget*>(m_decreaseButton.get())}) {
        if (part) { // the base constructor styles the spinner before its parts exist
            action(*part);
        }
    }
}

void SpinnerWidget::SetStyle(VornUIBasicStyle* style)
{
    // The spinner takes the style first, then every part takes the same style.
    BaseWidget::SetStyle(style);
    ForEachPart([style](BaseWidget& part) { part.SetStyle(style); });
}

bool SpinnerWidget::SetState(UIState state)
{
    // Only the two labels follow the spinner's state; the buttons keep their own.
    if (m_captionLabel) {
        m_captionLabel->SetState(state);
        m_valueLabel->SetState(state);
    }
    return BaseWidget::SetState(state);
}

void SpinnerWidget::StringCallback(const std::string& name, const std::string& value, const std::string& extension)
{
    if (IsName(name, "OnActivationEventName")) {
        // The buttons' own properties are written directly: for "Spin" the increase button fires
        // "SpinIncrease" and the decrease button "SpinDecrease". The spinner itself keeps no
        // activation event name, since the base callback is not run.
        m_increaseButton->GetPropertyStore().GetOwnProperties().Set<std::string>("OnActivationEventName",
                                                                                 value + "Increase");
        m_decreaseButton->GetPropertyStore().GetOwnProperties().Set<std::string>("OnActivationEventName",
                                                                                 value + "Decrease");
    } else if (IsName(name, "SpinnerValueExternalChangeEvent")) {
        // The value label receives the event name as its SetDefaultLabelEvent; the spinner keeps
        // none of it.
        NamedProperties defaultLabelEvent;
        defaultLabelEvent.Set<std::string>("SetDefaultLabelEvent", value);
        m_valueLabel->SetProperties(defaultLabelEvent, false);
    } else {
        BaseWidget::StringCallback(name, value, extension);
    }
}

void SpinnerWidget::TextureCallback(const std::string& name, Texture* texture)
{
    ForwardButtonTexture(name, texture, *m_increaseButton, *m_decreaseButton);
}

void SpinnerWidget::VectorCallback(const std::string& name, const Vector2& value)
{
    ForwardButtonTextureCoords(name, value, *m_increaseButton, *m_decreaseButton);
}

void SpinnerWidget::Update()
{
    BaseWidget::Update();
    ForEachPart([](BaseWidget& part) { part.Update(); });
}

void SpinnerWidget::LayOutChildren()
{
    static const PropertyId s_sizeId = GetPropertyId("Size");
    Vector2 size;
    // The part widths come from the Size property, while the bounds read next only become the
    // parts' parent bounds.
    GetProperty<Vector2>(s_sizeId, &size, false);
    const AABB2 bounds = GetBounds();
    PlacePart(*m_captionLabel, m_captionLabel->GetPlainStore(), CAPTION_PLACE, size, bounds);
    PlacePart(*m_decreaseButton, m_decreaseButton->GetPropertyStore().GetOwnProperties(), DECREASE_PLACE, size, bounds);
    PlacePart(*m_valueLabel, m_valueLabel->GetPlainStore(), VALUE_PLACE, size, bounds);
    PlacePart(*m_increaseButton, m_increaseButton->GetPropertyStore().GetOwnProperties(), INCREASE_PLACE, size, bounds);
    // The parts are placed before the base layout runs.
    BaseWidget::LayOutChildren();
}

bool SpinnerWidget::Draw()
{
    // The spinner has no drawing of its own and returns false; its parts are rendered in
    // RenderChildren.
    return false;
}

void SpinnerWidget::RenderChildren()
{
    // The base children are rendered first, then every visible part over them.
    BaseWidget::RenderChildren();
    ForEachPart([](BaseWidget& part) {
        if (part.IsVisible()) {
            part.Render();
        }
    });
}

bool SpinnerWidget::HandlePointerMoveEvent(const Vector2& point)
{
    Vector2 local = point;
    // The buttons get the point mapped into the spinner's space; the base still gets the point as
    // it came in.
    MapPointFromParent(point, local);
    // The increase button is asked first, and the decrease button is not asked once the increase
    // button takes the move.
    if (m_increaseButton->HandlePointerMoveEvent(local) || m_decreaseButton->HandlePointerMoveEvent(local)) {
        return true;
    }
    return BaseWidget::HandlePointerMoveEvent(point);
}

bool SpinnerWidget::Show()
{
    const bool shown = BaseWidget::Show();
    // The parts are shown only when the spinner itself was shown.
    if (shown) {
        ForEachPart([](BaseWidget& part) { part.Show(); });
    }
    return shown;
}

bool SpinnerWidget::Hide()
{
    // Hiding twice, or hiding while already hiding, does nothing and returns false.
    if (GetState() == UI_STATE_HIDDEN || GetState() == UI_STATE_HIDING) {
        return false;
    }
    // Focus is released before hiding, which also fires the empty rollover text.
    if (HasFocus()) {
        ReleaseFocus();
    }
    HideChildren();
    // Setting the hiding state also puts both labels into it, through SetState; the parts are then
    // hidden as well.
    SetState(UI_STATE_HIDING);
    ForEachPart([](BaseWidget& part) { part.Hide(); });
    return true;
}

void SpinnerWidget::FireRolloverText(const std::string& text) const
{
    NamedProperties args;
    args.Set<std::string>("Label", text);
    VornEventSystem::GetInstance().FireEvent(ROLLOVER_EVENT, args);
}

void SpinnerWidget::GrabFocus()
{
    static const PropertyId s_rolloverTextId = GetPropertyId("RolloverText");
    const std::string text = ReadProperty<std::string>(s_rolloverTextId);
    // An empty rollover text fires nothing on gaining focus, yet losing focus always fires the
    // empty text.
    if (!text.empty()) {
        FireRolloverText(text);
    }
    // The labels take focus too, so their focused font color shows.
    m_captionLabel->GrabFocus();
    m_valueLabel->GrabFocus();
    BaseWidget::GrabFocus();
}

void SpinnerWidget::ReleaseFocus()
{
    FireRolloverText("");
    m_captionLabel->ReleaseFocus();
    m_valueLabel->ReleaseFocus();
    BaseWidget::ReleaseFocus();
}

// The parts first, for what only they scale (a label's font and text offset): the spinner's own scaling then
// lays them out afresh from its scaled size, so each part's size and offset is scaled once. The other way
// round the layout's scaled places were scaled again (an increase button at 720 in a spinner 400 wide).
void SpinnerWidget::ScaleSizeAndOffset(float scaleX, float scaleY)
{
    ForEachPart([scaleX, scaleY](BaseWidget& part) { part.ScaleSizeAndOffset(scaleX, scaleY); });
    BaseWidget::ScaleSizeAndOffset(scaleX, scaleY);
}

void SpinnerWidget::TranslateLaidOutBounds(const Vector2& delta)
{
    // The base is moved first, then every part by the same delta.
    BaseWidget::TranslateLaidOutBounds(delta);
    ForEachPart([&delta](BaseWidget& part) { part.TranslateLaidOutBounds(delta); });
}

// Each button answers only while it holds the focus, as every activatable widget does.
bool SpinnerWidget::HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra)
{
    // The qualified calls run the activatable widget's handling, not any override a button class
    // has. The increase button is asked first.
    if (m_increaseButton->ActivatableWidget::HandleInputEvent(kind, key, handledBy, extra) ||
        m_decreaseButton->ActivatableWidget::HandleInputEvent(kind, key, handledBy, extra)) {
        return true;
    }
    return BaseWidget::HandleInputEvent(kind, key, handledBy, extra);
}

void SpinnerWidget::SetPropertiesOnChildren(NamedProperties& incoming, NamedProperties& target, bool acceptUndefined)
{
    // The base gets the set first, then each part in turn is given the same incoming set.
    BaseWidget::SetPropertiesOnChildren(incoming, target, acceptUndefined);
    ForEachPart([&incoming, acceptUndefined](BaseWidget& part) { part.SetProperties(incoming, acceptUndefined); });
}
