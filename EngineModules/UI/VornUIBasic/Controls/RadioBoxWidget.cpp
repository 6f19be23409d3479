/*
 * Keeps one selected radio button among the box's children. Each button's activation event is set
 * to an event named after the box's handle, registered in the constructor. OnInternalEvent finds
 * the activated child by its UIHandle argument, and SelectButton clears the old button, sets the
 * new one and fires RadioBoxSelectedEventName. m_buttons lists the radio children in joining
 * order, and m_selectedButton points at one of them or at nothing. AddDynamicChild, RemoveChild
 * and DeleteChildren keep both in step with the group's children. RadioBoxButton properties create
 * buttons, whose name extension becomes the button's name and label.
 */
#include "UI/VornUIBasic/Controls/RadioBoxWidget.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornExpression.h"
#include "UI/VornUIBasic/Controls/RadioButtonWidget.h"
#include "UI/VornUIBasic/Properties/PropertyLineSet.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"

#include <algorithm>

namespace {

// A box with handle 12, for example, listens on "RadioBox_InternalEvent_12".
constexpr const char* INTERNAL_EVENT_FORMAT = "RadioBox_InternalEvent_%d";
constexpr Rgba CLEAR_WHITE{255, 255, 255, 0};
constexpr float RADIO_BOX_PADDING = 16.0f;
// All four interior paddings default to RADIO_BOX_PADDING.
constexpr const char* RADIO_BOX_PADDINGS[] = {"InteriorPaddingLeft", "InteriorPaddingRight", "InteriorPaddingTop",
                                              "InteriorPaddingBottom"};

bool IsName(const std::string& name, const char* expected)
{
    // Case-insensitive, so "radioboxbutton" matches "RadioBoxButton".
    return CompareStringsCaseInsensitive(name, expected) == 0;
}

RadioButtonWidget* AsRadioButton(BaseWidget* child)
{
    return dynamic_cast<RadioButtonWidget*>(child);
}

} // namespace

WidgetClassDefaults& RadioBoxWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    GroupWidget::RegisterClassDefaults(className, record);
    RegisterWidgetProperty<PropertyLineSet*>("RadioBoxButtonProperties", "", "RadioBox", record, nullptr,
                                             PROPERTY_TYPE_PROPERTIES, 0, CALLBACK_PROPERTY_LINE_SET);
    // The name extension of RadioBoxButton carries the button's name and is read in BoolCallback.
    RegisterWidgetProperty<bool>("RadioBoxButton", "", "RadioBox", record, false, PROPERTY_TYPE_BOOL,
                                 PROPERTY_ALLOWS_NAME_EXTENSION, CALLBACK_BOOL);
    RegisterWidgetProperty("RadioBoxSelectedEventName", "", "RadioBox", record, "", PROPERTY_TYPE_STRING, 0, 0);
    // Not stored; StringCallback uses the value only as the event name on which to register the
    // select-by-name handler.
    RegisterWidgetProperty("RadioBoxSelectButtonByNameEvent", "", "RadioBox", record, "", PROPERTY_TYPE_STRING,
                           PROPERTY_NOT_STORED, CALLBACK_STRING);
    record.defaults.Set<Rgba>("BaseColor", CLEAR_WHITE);
    record.defaults.Set<UIChildResizeBehavior>("ChildResizeBehavior", CHILD_RESIZE_GROW_AND_SHRINK);
    for (const char* padding : RADIO_BOX_PADDINGS) {
        record.defaults.Set<float>(padding, RADIO_BOX_PADDING);
    }
    return record;
}

RadioBoxWidget::RadioBoxWidget(const std::string& name, BaseWidget* parent)
    : GroupWidget(name, *FindWidgetClassDefaults("RadioBoxWidget"), parent, UI_WIDGET_TYPE_RADIO_BOX),
      m_internalEventName(Stringf(INTERNAL_EVENT_FORMAT, GetHandle()))
{
    RegisterEvent<RadioBoxWidget>(m_internalEventName, this, &RadioBoxWidget::OnInternalEvent);
}

// The group deletes the buttons; the box only forgets them.
RadioBoxWidget::~RadioBoxWidget()
{
    m_buttons.clear();
    m_selectedButton = nullptr;
}

bool RadioBoxWidget::SelectButton(RadioButtonWidget* button)
{
    // Reselecting the current button does nothing: no SetIsSet call and no event.
    if (m_selectedButton.LeadsTo(button)) {
        return false;
    }
    if (m_selectedButton) {
        m_selectedButton->SetIsSet(false);
    }
    m_selectedButton = button;
    button->SetIsSet(true);
    NamedProperties args;
    args.Set<bool>("Value", true);
    args.Set<std::string>("Name", button->GetName());
    // The event carries a Value of true and the chosen button's Name.
    FireWidgetEventWithPointer("RadioBoxSelectedEventName", "", args);
    return true;
}

void RadioBoxWidget::OnInternalEvent(NamedProperties& args)
{
    int handle = 0;
    // Events without an integer UIHandle are ignored.
    if (args.Get("UIHandle", handle) != PROPERTY_FETCH_OK) {
        return;
    }
    // The first child with a matching handle ends the search, even when it is not a radio button.
    for (BaseWidget* child : m_externalChildren) {
        if (child->GetHandle() == handle) {
            if (RadioButtonWidget* button = AsRadioButton(child)) {
                SelectButton(button);
            }
            return;
        }
    }
}

void RadioBoxWidget::OnSelectButtonByName(NamedProperties& args)
{
    std::string name;
    if (args.Get("Name", name) != PROPERTY_FETCH_OK || name.empty()) {
        return;
    }
    // Names compare case-insensitively, so asking for "apple" finds "Apple"; empty links are
    // skipped.
    auto match = std::find_if(m_buttons.begin(), m_buttons.end(), [&name](const WidgetLink<RadioButtonWidget>& button) {
        return button && IsName(button->GetName(), name.c_str());
    });
    if (match != m_buttons.end()) {
        SelectButton(match->Get());
    }
}

void RadioBoxWidget::AddButtonLook(NamedProperties& properties) const
{
    // Every button's activation is routed to this box's internal event.
    properties.Set<std::string>("OnActivationEventName", m_internalEventName);
    properties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_TOP);
    properties.Set<HorizontalAlignment>("HorizontalTextAlignment", HALIGN_LEFT);
    properties.Set<int>("BorderThickness", 0);
    properties.Set<Rgba>("BaseColor", CLEAR_WHITE);
}

void RadioBoxWidget::CreateButton(const std::string& name, bool set)
{
    // The extension is used as both the button's name and its label.
    auto* button = new RadioButtonWidget(name, this);
    NamedProperties properties;
    properties.Set<std::string>("Label", name);
    properties.Set<VornExpression>("Expression", VornExpression("[NAME]=" + name, VornExpression()));
    properties.Set<bool>("RadioButtonIsSet", set);
    AddButtonLook(properties);
    button->SetProperties(properties, false);
    // Same order as any dynamic child: added first, then initialised, which applies AddButtonLook
    // again.
    AddDynamicChild(button);
    InitializeDynamicChild(button);
    if (set) {
        SelectButton(button);
    }
}

void RadioBoxWidget::BoolCallback(const std::string& name, bool value, const std::string& extension)
{
    // With extension "Red" and a value of true, a button named Red is created and selected; an
    // empty extension creates nothing.
    if (IsName(name, "RadioBoxButton")) {
        if (!extension.empty()) {
            CreateButton(extension, value);
        }
    } else if (IsName(name, "DelayChildCreationUntilShown")) {
        GroupWidget::BoolCallback(name, value, extension);
    }
}

void RadioBoxWidget::StringCallback(const std::string& name, const std::string& value, const std::string& extension)
{
    if (IsName(name, "RadioBoxSelectButtonByNameEvent")) {
        // The property's value is the name of the event to listen on for select-by-name requests.
        RegisterEvent<RadioBoxWidget>(value, this, &RadioBoxWidget::OnSelectButtonByName);
        return;
    }
    GroupWidget::StringCallback(name, value, extension);
}

void RadioBoxWidget::PropertyLineSetChangedCallback(const std::string& name, PropertyLineSet* lines)
{
    if (!IsName(name, "RadioBoxButtonProperties")) {
        return;
    }
    // Only the listed buttons get the new lines; the null check skips dead links.
    for (RadioButtonWidget* button : FollowLinks(m_buttons)) {
        if (button) {
            button->SetProperty(lines);
        }
    }
}

void RadioBoxWidget::AddDynamicChild(BaseWidget* child)
{
    static const PropertyId s_buttonLinesId = GetPropertyId("RadioBoxButtonProperties");
    // Checked before the child joins: a box never holds a child that its RemoveChild would refuse.
    RadioButtonWidget* radioButtonWidget = AsRadioButton(child);
    VORN_ASSERT_AS(radioButtonWidget != nullptr, "radioButtonWidget", "RadioBoxWidget::AddDynamicChild",
                   "You cannot add a non-radio button to a RadioBox widget.");
    // The group adds the child first; the box then routes the child's activation to itself and
    // records it.
    GroupWidget::AddDynamicChild(child);
    NamedProperties properties;
    properties.Set<std::string>("OnActivationEventName", m_internalEventName);
    radioButtonWidget->SetProperties(properties, false);
    // A button added twice is recorded only once.
    if (FindLinkTo(m_buttons, radioButtonWidget) == m_buttons.end()) {
        m_buttons.push_back(radioButtonWidget);
    }
    if (!m_selectedButton) {
        // The first button to join becomes the selected one, without SetIsSet and without an
        // event.
        m_selectedButton = radioButtonWidget;
    }
    PropertyLineSet* lines = nullptr;
    GetProperty<PropertyLineSet*>(s_buttonLinesId, &lines, false);
    // Shared button lines are applied to each button as it joins, just as
    // PropertyLineSetChangedCallback applies them to existing buttons.
    if (lines) {
        radioButtonWidget->SetProperty(lines);
    }
}

void RadioBoxWidget::InitializeDynamicChild(BaseWidget* child)
{
    GroupWidget::InitializeDynamicChild(child);
    RadioButtonWidget* radioButtonWidget = AsRadioButton(child);
    VORN_ASSERT_AS(radioButtonWidget != nullptr, "radioButtonWidget", "RadioBoxWidget::InitializeDynamicChild",
                   "You cannot initialize any but a RadioButtonWidget as a child of a RadioBoxWidget.");
    NamedProperties properties;
    AddButtonLook(properties);
    radioButtonWidget->SetProperties(properties, false);
    // A button already set when initialised takes the selection, unsetting the previous one.
    if (radioButtonWidget->IsSet()) {
        SelectButton(radioButtonWidget);
    }
}

void RadioBoxWidget::RemoveChild(BaseWidget* child)
{
    // The group removes the child before the type check runs.
    GroupWidget::RemoveChild(child);
    RadioButtonWidget* radioButtonWidget = AsRadioButton(child);
    VORN_ASSERT_AS(radioButtonWidget != nullptr, "radioButtonWidget", "RadioBoxWidget::RemoveChild",
                   "You cannot remove a non-radio button from a RadioBox widget.");
    std::erase_if(m_buttons, [child](const WidgetLink<RadioButtonWidget>& button) { return button.LeadsTo(child); });
    if (m_selectedButton.LeadsTo(child)) {
        // The selection falls to the first remaining button, without SetIsSet or an event;
        // removing the selected B from A, B, C leaves A selected.
        m_selectedButton = m_buttons.empty() ? nullptr : m_buttons.front().Get();
    }
}

void RadioBoxWidget::DeleteChildren(const std::string& namePattern)
{
    // Only deleting all children is supported; the box's lists are cleared before the group
    // deletes the widgets.
    VORN_ASSERT_AS(namePattern.empty(), "patternMatch.empty()", "RadioBoxWidget::DeleteChildren",
                   "Deleting some (but not all) children from a RadioBox is not yet supported!");
    m_buttons.clear();
    m_selectedButton = nullptr;
    GroupWidget::DeleteChildren(namePattern);
}
