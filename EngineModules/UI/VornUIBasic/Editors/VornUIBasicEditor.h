#pragma once
// The run-time property editor: a dialog docked on the right that shows the properties of one widget made
// from a widget definition, by category, and sets what a developer types into them on that widget while
// the program runs. The UI module makes one at its Startup, offers it every input event first while it is
// open, and opens or closes it on Ctrl+F5; the dialog, its groups and its lines are built on the first
// Ctrl+F5 and then kept. While it is open, a left click outside the dialog picks the innermost widget
// with a definition under the pointer, and each further click on the spot steps one widget outward.
//
// The widgets the editor makes belong to the widget tree under the root window, the lines
// (EditableProperty.h) to the UI's context. A picked widget that is destroyed is forgotten at once.
#include "Core/Events/EventRecipient.h"
#include "Core/Properties/NamedProperties.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <map>
#include <string>

class BaseWidget;
class LabelWidget;
class RollupWidget;
class ScrollableRegionWidget;
class WindowWidget;

class VornUIBasicEditor : public EventRecipient
{
public:
    // Registers "SetPropertyOnWidgetBeingEditedEvent".
    VornUIBasicEditor();
    VornUIBasicEditor(const VornUIBasicEditor&) = delete;
    VornUIBasicEditor& operator=(const VornUIBasicEditor&) = delete;
    // The dialog stays in the widget tree.
    ~VornUIBasicEditor() override;

    // A left-button key-down outside the dialog picks; true when a widget was picked. The caller passes
    // the event on to the widgets either way.
    virtual bool HandleInputEvent(int type, int code);

    // The dialog, its region, its two labels, every category group and line; all hidden. No window is a
    // failed check.
    void ConstructorPropertyEditor();
    void ShowPropertyEditor();
    void HidePropertyEditor();
    bool PickWidgetUnderPointer();
    void ShowPropertiesOfWidgetBeingEdited();
    void SetPropertyOnWidgetBeingEdited(NamedProperties& args);
    // The module tells the editor of every widget it is about to lose.
    void OnWidgetDestroyed(const BaseWidget& widget);

    bool IsOpen() const { return m_isOpen; }
    bool HasDialog() const { return static_cast<bool>(m_propertyEditor); }
    BaseWidget* GetWidgetBeingEdited() const { return m_widgetBeingEdited.Get(); }
    WindowWidget* GetDialog() const { return m_propertyEditor.Get(); }
    LabelWidget* GetWidgetNameLabel() const { return m_widgetNameLabel.Get(); }
    LabelWidget* GetWidgetTypeLabel() const { return m_widgetTypeLabel.Get(); }
    ScrollableRegionWidget* GetScrollableRegion() const { return m_scrollableRegion.Get(); }
    // By the hash of the category name.
    std::map<unsigned, RollupWidget*> GetGroupRollups() const;

private:
    void BuildPropertyGroups();
    RollupWidget* CreatePropertyGroupRollup(const std::string& category);
    LabelWidget* CreateWidgetLabel(const std::string& name);
    // Every line and group hidden, the labels empty: the dialog as no pick has filled it.
    void ShowNoWidget();
    void HideGroupRollups();
    void SetLabelText(LabelWidget& label, const std::string& text);

    bool m_isOpen = false;
    WidgetLink<BaseWidget> m_widgetBeingEdited;
    WidgetLink<WindowWidget> m_propertyEditor;
    WidgetLink<LabelWidget> m_widgetNameLabel;
    WidgetLink<LabelWidget> m_widgetTypeLabel;
    WidgetLink<ScrollableRegionWidget> m_scrollableRegion;
    std::map<unsigned, WidgetLink<RollupWidget>> m_groupRollups;
};
