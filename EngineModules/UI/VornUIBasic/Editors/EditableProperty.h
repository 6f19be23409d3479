#pragma once
// One line of the run-time property editor: the name of a registered widget property and an edit field
// showing that property's value on the picked widget. A text committed in the field is converted by the
// property's type code and, when it converts, fired as "SetPropertyOnWidgetBeingEditedEvent" for the
// editor to set on its widget. The line is a group of type Group inside the rollup of the property's
// category; its widgets belong to the widget tree, the editable property to EditablePropertyRegistry.
//
// Which value type a line reads follows from the definition's type code (CreateEditableProperty); codes
// whose values have no text form the editor can use get no line.
#include "Core/Events/EventRecipient.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Math/AABB2.h"
#include "Core/Math/Alignment.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Matrix4.h"
#include "Core/Math/Rgba.h"
#include "Core/Math/RgbaInterval.h"
#include "Core/Math/Vector2.h"
#include "Core/Properties/NamedProperties.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Properties/VornUIShared.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <memory>
#include <string>

class EditLineWidget;
class GroupWidget;
class LabelWidget;
class RollupWidget;
class Texture;
class VornUIBasicWidgetDefinition;

// The texts the line shows for the types whose value text is not the value's own text form.
std::string GetEditableValueText(const std::string& value);
std::string GetEditableValueText(Texture* const& value);
std::string GetEditableValueText(VornUIBasicWidgetDefinition* const& value);
std::string GetEditableValueText(const AABB2& value);
template <typename T> std::string GetEditableValueText(const T& value)
{
    std::string text;
    GetTypeNameAndValueString<T>(value, nullptr, text);
    return text;
}

// The enumerations whose converter turns a name outside their list into -1, which the widgets would use to
// index their tables: the editor refuses such a text.
template <typename T> bool IsUnlistedEnumerationValue(const T& /*value*/)
{
    return false;
}
template <> bool IsUnlistedEnumerationValue<UIDockingStyle>(const UIDockingStyle& value);
template <> bool IsUnlistedEnumerationValue<UIAnchoringType>(const UIAnchoringType& value);
template <> bool IsUnlistedEnumerationValue<UIChildResizeBehavior>(const UIChildResizeBehavior& value);
template <> bool IsUnlistedEnumerationValue<HorizontalAlignment>(const HorizontalAlignment& value);
template <> bool IsUnlistedEnumerationValue<VerticalAlignment>(const VerticalAlignment& value);
template <> bool IsUnlistedEnumerationValue<Alignment2D>(const Alignment2D& value);

// The red line of a refused text, naming property and text.
void ReportRefusedText(const UIPropertyDefinitionBase& definition, const std::string& text);

class BaseEditableProperty : public EventRecipient
{
public:
    BaseEditableProperty(const BaseEditableProperty&) = delete;
    BaseEditableProperty& operator=(const BaseEditableProperty&) = delete;
    ~BaseEditableProperty() override;

    // Reads the widget's current value of the property and shows it in the field. False, after an orange
    // line naming widget and property, when the widget's class keeps the value as another type than the
    // definition says (a later class registered the name with its own type): the line stays hidden.
    virtual bool UpdateFromWidget(BaseWidget& widget) = 0;

    // Handler of the line's own event: the field committed a text.
    void OnValueEntered(NamedProperties& args);
    void HideLine();
    void ShowLine();

    const UIPropertyDefinitionBase& GetDefinition() const { return m_definition; }
    unsigned GetNameHash() const { return m_nameHash; }
    RollupWidget* GetGroupRollup() const { return m_groupRollup.Get(); }
    GroupWidget* GetLine() const { return m_line.Get(); }
    LabelWidget* GetLabel() const { return m_label.Get(); }
    EditLineWidget* GetValueEditLine() const { return m_valueEditLine.Get(); }
    // The line's event, unique by the line's UI handle.
    const std::string& GetEventName() const { return m_eventName; }

protected:
    BaseEditableProperty(const UIPropertyDefinitionBase& definition, RollupWidget& groupRollup);

    // The line's three widgets inside the rollup, all hidden, and the line's event.
    void CreateEditorLine();
    void ShowValueText(const std::string& text);
    // The widget's class keeps the property's default as a value of another type than T.
    template <typename T> bool IsKeptAsAnotherType(const BaseWidget& widget) const
    {
        T probe{};
        const WidgetClassDefaults& defaults = widget.GetClassDefaults();
        if (defaults.defaults.GetByHash(m_nameHash, probe) == PROPERTY_FETCH_WRONG_TYPE) {
            return true;
        }
        const size_t state = static_cast<size_t>(widget.GetState());
        return state < defaults.stateDefaults.size() &&
               defaults.stateDefaults[state].GetByHash(m_nameHash, probe) == PROPERTY_FETCH_WRONG_TYPE;
    }
    void ReportKeptAsAnotherType(const BaseWidget& widget) const;

private:
    // False, after a red line, for a text the editor refuses although the converter takes it.
    virtual bool IsAcceptable(const std::string& text, const NamedProperties& converted) const = 0;
    // The field shows the value last read again, or nothing before the first read.
    virtual void ShowLastValue() = 0;

    WidgetLink<GroupWidget> m_line;
    WidgetLink<LabelWidget> m_label;
    WidgetLink<EditLineWidget> m_valueEditLine;
    const UIPropertyDefinitionBase& m_definition;
    WidgetLink<RollupWidget> m_groupRollup;
    unsigned m_nameHash = 0;
    std::string m_eventName;
};

template <typename T> class EditableProperty final : public BaseEditableProperty
{
public:
    EditableProperty(const UIPropertyDefinitionBase& definition, RollupWidget& groupRollup)
        : BaseEditableProperty(definition, groupRollup)
    {
        CreateEditorLine();
    }

    bool UpdateFromWidget(BaseWidget& widget) override
    {
        if (IsKeptAsAnotherType<T>(widget)) {
            ReportKeptAsAnotherType(widget);
            return false;
        }
        widget.GetProperty<T>(GetNameHash(), &m_value, false);
        m_hasValue = true;
        ShowValueText(GetEditableValueText(m_value));
        return true;
    }

    const T& GetValue() const { return m_value; }

private:
    bool IsAcceptable(const std::string& text, const NamedProperties& converted) const override;
    void ShowLastValue() override { ShowValueText(m_hasValue ? GetEditableValueText(m_value) : std::string()); }

    T m_value{};
    bool m_hasValue = false;
};

template <typename T>
bool EditableProperty<T>::IsAcceptable(const std::string& text, const NamedProperties& converted) const
{
    T value{};
    if (converted.GetByHash(GetNameHash(), value) == PROPERTY_FETCH_OK && IsUnlistedEnumerationValue<T>(value)) {
        ReportRefusedText(GetDefinition(), text);
        return false;
    }
    return true;
}
// A matrix is refused before it is converted, when it has fewer than its 16 parts.
template <>
bool EditableProperty<LibMatrix::tmat4<float>>::IsAcceptable(const std::string& text,
                                                             const NamedProperties& converted) const;

// The line of the definition's type inside the rollup, entered in the registry; null, and nothing made, for
// a type code without an editor.
BaseEditableProperty* CreateEditableProperty(const UIPropertyDefinitionBase& definition, RollupWidget& groupRollup);
// Every registered line, in key order.
void HideAllEditableProperties();
