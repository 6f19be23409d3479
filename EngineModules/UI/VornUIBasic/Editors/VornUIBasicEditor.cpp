/*
 * Builds the property editor dialog and connects it to picking and editing.
 * ConstructorPropertyEditor creates the window from a property definition. It fills the window
 * with a scrollable region, two labels for the picked widget's name and type, and one hidden
 * rollup per property category holding that category's editable lines. HandleInputEvent turns a
 * left click outside the open dialog into a pick through PickWidgetUnderPointer, after which
 * ShowPropertiesOfWidgetBeingEdited reveals only the lines and groups that apply to that widget.
 * Edits come back as SetPropertyOnWidgetBeingEditedEvent and are set on the picked widget, and
 * OnWidgetDestroyed drops the links to widgets that go away.
 */
#include "UI/VornUIBasic/Editors/VornUIBasicEditor.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornUIInterface.h"
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "UI/VornUIBasic/Containers/RollupWidget.h"
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"
#include "UI/VornUIBasic/Containers/WindowWidget.h"
#include "UI/VornUIBasic/Editors/EditableProperty.h"
#include "UI/VornUIBasic/Editors/EditablePropertyRegistry.h"
#include "UI/VornUIBasic/Properties/PropertyLine.h"
#include "UI/VornUIBasic/Properties/PropertyLineSet.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/VornUIBasic.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

namespace {

// The constructor registers for this event by name, and the args of each one fired are set as
// properties on the picked widget.
constexpr const char* SET_PROPERTY_EVENT = "SetPropertyOnWidgetBeingEditedEvent";
constexpr const char* DIALOG_TITLE = "Property Editor";
constexpr const char* GROUP_NAME_SUFFIX = "PropertyEditorGroup";

constexpr Rgba DIALOG_COLOR{0, 0, 60, 200};
constexpr Rgba YELLOW{255, 255, 0, 255};
constexpr Rgba TITLE_BAR_COLOR{0, 0, 128, 255};
constexpr Rgba GROUP_BUTTON_COLOR{255, 128, 0, 255};
constexpr Rgba GROUP_BUTTON_TEXT_COLOR{0, 0, 128, 255};

// One constant line of a set: no binding, no lookup table, never periodic.
template <typename V> void AddPropertyLine(PropertyLineSet& lines, const std::string& name, const V& value)
{
    lines.AddLine(std::make_unique<UIPropertyLine<int, V>>(name, value, ""));
}

// The built set is moved into the editable property registry, which then owns it; the returned
// reference points into the registry, so the dialog properties can keep its address after this
// function returns.
PropertyLineSet& MakeTitleBarLines()
{
    auto lines = std::make_unique<PropertyLineSet>();
    AddPropertyLine<Rgba>(*lines, "FontColor", YELLOW);
    AddPropertyLine<Rgba>(*lines, "BaseColor", TITLE_BAR_COLOR);
    AddPropertyLine<Rgba>(*lines, "BorderColor", YELLOW);
    AddPropertyLine<int>(*lines, "BorderThickness", 1);
    AddPropertyLine<bool>(*lines, "RenderBackground", true);
    AddPropertyLine<Vector2>(*lines, "Size", Vector2(100.0f, 20.0f));
    AddPropertyLine<UIDockingStyle>(*lines, "DockingStyle", DOCKING_STYLE_TOP);
    AddPropertyLine<std::string>(*lines, "Label", DIALOG_TITLE);
    AddPropertyLine<HorizontalAlignment>(*lines, "HorizontalTextAlignment", HALIGN_CENTER);
    return GetEditablePropertyRegistry().KeepLineSet(std::move(lines));
}

// Like the title bar set, but one set per category, whose Label line carries the category name so
// each group button reads as its category.
PropertyLineSet& MakeGroupButtonLines(const std::string& category)
{
    auto lines = std::make_unique<PropertyLineSet>();
    AddPropertyLine<Rgba>(*lines, "BaseColor", GROUP_BUTTON_COLOR);
    AddPropertyLine<Rgba>(*lines, "FontColor", GROUP_BUTTON_TEXT_COLOR);
    AddPropertyLine<Vector2>(*lines, "Size", Vector2(100.0f, 14.0f));
    AddPropertyLine<float>(*lines, "FontHeight", 12.0f);
    AddPropertyLine<UIDockingStyle>(*lines, "DockingStyle", DOCKING_STYLE_TOP);
    AddPropertyLine<std::string>(*lines, "Label", category);
    AddPropertyLine<bool>(*lines, "Shadowed", false);
    return GetEditablePropertyRegistry().KeepLineSet(std::move(lines));
}

// The dialog is a window docked right at 250 by 200 with margins of 20 above and below, shown as a
// dialog without a tint overlay, and its title bar is styled by the kept line set.
NamedProperties MakeDialogProperties()
{
    NamedProperties properties;
    properties.Set<UIWidgetType>("Type", UI_WIDGET_TYPE_WINDOW);
    properties.Set<std::string>("Name", "PropertyEditor");
    properties.Set<Rgba>("BaseColor", DIALOG_COLOR);
    properties.Set<Rgba>("BorderColor", YELLOW);
    properties.Set<int>("BorderThickness", 1);
    properties.Set<float>("ExteriorMarginTop", 20.0f);
    properties.Set<float>("ExteriorMarginBottom", 20.0f);
    properties.Set<Vector2>("Size", Vector2(250.0f, 200.0f));
    properties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_RIGHT);
    properties.Set<std::string>("Style", "PropertyDialogStyle");
    properties.Set<bool>("Dialog", true);
    properties.Set<bool>("DialogShowTintOverlay", false);
    properties.Set<bool>("WindowShowTitleBar", true);
    properties.Set<std::string>("WindowTitleBarLabel", DIALOG_TITLE);
    properties.Set<PropertyLineSet*>("WindowTitleBarProperties", &MakeTitleBarLines());
    return properties;
}

// AbleToBeVisible is written into the widget's own properties before showing or hiding, so the
// groups, which are created with it false, can be made visible one by one.
void SetVisibleAsInstance(BaseWidget& widget, bool visible)
{
    widget.GetPropertyStore().GetOwnProperties().Set<bool>("AbleToBeVisible", visible);
    if (visible) {
        widget.Show();
    } else {
        widget.Hide();
    }
}

// When allowAnimationsToFinish is false the key is left out of the args rather than set to false.
void FireWindowEvent(const char* eventName, int handle, bool allowAnimationsToFinish)
{
    NamedProperties args;
    args.Set<int>("Handle", handle);
    if (allowAnimationsToFinish) {
        args.Set<bool>("AllowAnimationsToFinish", true);
    }
    VornEventSystem::GetInstance().FireEvent(eventName, args);
}

} // namespace

VornUIBasicEditor::VornUIBasicEditor()
{
    RegisterEvent(SET_PROPERTY_EVENT, this, &VornUIBasicEditor::SetPropertyOnWidgetBeingEdited, "");
}

VornUIBasicEditor::~VornUIBasicEditor() = default;

// ---- The dialog ----

void VornUIBasicEditor::ConstructorPropertyEditor()
{
    NamedProperties properties = MakeDialogProperties();
    VornUIInterface* ui = VornUIInterface::GetCurrentInstance();
    // Without a current UI the handle falls back to UI_HANDLE_NONE, and the check below still
    // demands that the handle lead to a WindowWidget.
    const int handle = ui ? ui->CreateWidgetFromDefinition(properties) : UI_HANDLE_NONE;
    auto* dialog = dynamic_cast<WindowWidget*>(VornUIBasic::FindWidgetByHandle(handle));
    VORN_ASSERT_AS(dialog, "m_propertyEditor", "VornUIBasicEditor::ConstructorPropertyEditor",
                   "Unable to construct the PropertyEditor.");
    m_propertyEditor = dialog;

    // The region fills the dialog and parents every label and group. Each child goes through the
    // same steps in turn: it is taken as a part of the dialog, added as a dynamic child, given its
    // properties, then initialized by its parent.
    auto* region = new ScrollableRegionWidget(UI_WIDGET_TYPE_SCROLLABLE_REGION, "PropertyEditorScrollableRegion",
                                              *FindWidgetClassDefaults("ScrollableRegionWidget"), dialog);
    dialog->TakeAsPart(*region);
    dialog->AddDynamicChild(region);
    NamedProperties regionProperties;
    regionProperties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_FILL);
    region->SetProperties(regionProperties, false);
    dialog->InitializeDynamicChild(region);
    m_scrollableRegion = region;

    // The two labels are made before any group, so they are the region's first children.
    m_widgetNameLabel = CreateWidgetLabel("WidgetNameLabel");
    m_widgetTypeLabel = CreateWidgetLabel("WidgetTypeLabel");
    BuildPropertyGroups();
}

LabelWidget* VornUIBasicEditor::CreateWidgetLabel(const std::string& name)
{
    // Each label is a part of the dialog but a child of the region, 11 high for a 10-high font.
    auto* label = new LabelWidget(name, m_scrollableRegion.Get());
    m_propertyEditor->TakeAsPart(*label);
    m_scrollableRegion->AddDynamicChild(label);
    NamedProperties properties;
    properties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_TOP);
    properties.Set<Rgba>("FontColor", YELLOW);
    properties.Set<float>("FontHeight", 10.0f);
    properties.Set<Vector2>("Size", Vector2(100.0f, 11.0f));
    label->SetProperties(properties, false);
    m_scrollableRegion->InitializeDynamicChild(label);
    return label;
}

// Categories and names in byte order, so the groups and their lines stand in a fixed order.
void VornUIBasicEditor::BuildPropertyGroups()
{
    // The outer map orders the categories and the inner maps order the names within each; a
    // definition is filed by its own category and name, not by its registry hash.
    std::map<std::string, std::map<std::string, const UIPropertyDefinitionBase*>> byCategory;
    for (const auto& [nameHash, definition] : GetUIPropertyRegistry()) {
        byCategory[definition->category][definition->name] = definition.get();
    }
    for (const auto& [category, definitions] : byCategory) {
        RollupWidget* rollup = CreatePropertyGroupRollup(category);
        for (const auto& [name, definition] : definitions) {
            CreateEditableProperty(*definition, *rollup);
        }
        // The layout is marked once per group, after all of its lines are in.
        rollup->MarkLayoutDirty();
    }
}

RollupWidget* VornUIBasicEditor::CreatePropertyGroupRollup(const std::string& category)
{
    // The hash is case blind, so categories that differ only in letter case share one key, and the
    // later group then replaces the earlier one in m_groupRollups.
    const unsigned categoryHash = HashedCaseInsensitiveString::CalculateHash(category);
    auto* rollup = new RollupWidget(category + GROUP_NAME_SUFFIX, m_scrollableRegion.Get());
    m_propertyEditor->TakeAsPart(*rollup);
    m_scrollableRegion->AddDynamicChild(rollup);
    NamedProperties properties;
    properties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_TOP);
    // Groups start hidden and grow or shrink with their lines; each group's button takes its look
    // from the category's kept line set.
    properties.Set<UIChildResizeBehavior>("ChildResizeBehavior", CHILD_RESIZE_GROW_AND_SHRINK);
    properties.Set<bool>("AbleToBeVisible", false);
    properties.Set<PropertyLineSet*>("RollupButtonProperties", &MakeGroupButtonLines(category));
    rollup->SetProperties(properties, false);
    m_scrollableRegion->SyncChildState(rollup);
    m_groupRollups[categoryHash] = rollup;
    return rollup;
}

void VornUIBasicEditor::ShowPropertyEditor()
{
    // With no dialog the push goes out with UI_HANDLE_NONE. m_isOpen is set either way, and
    // HandleInputEvent only picks while it is true.
    FireWindowEvent("WindowPushEvent", m_propertyEditor ? m_propertyEditor->GetHandle() : UI_HANDLE_NONE, false);
    m_isOpen = true;
}

void VornUIBasicEditor::HidePropertyEditor()
{
    // Unlike the push, the pop lets the window's animations finish.
    FireWindowEvent("WindowPopEvent", m_propertyEditor ? m_propertyEditor->GetHandle() : UI_HANDLE_NONE, true);
    m_isOpen = false;
}

// ---- Picking ----

bool VornUIBasicEditor::HandleInputEvent(int type, int code)
{
    // Only a left-button key-down while the dialog is open is considered; anything else returns
    // false at once.
    if (!m_isOpen || type != INPUT_EVENT_KEYDOWN || code != KEY_LEFT_MOUSE_BUTTON) {
        return false;
    }
    const Vector2* pointer = VornUIBasic::GetUIPointerPosition();
    // Clicks inside the dialog are left to the dialog's own widgets, and with no pointer position
    // nothing is picked.
    if (!pointer || (m_propertyEditor && WidgetHoldsScreenPoint(*m_propertyEditor, *pointer))) {
        return false;
    }
    // Only a successful pick refreshes the dialog, so a miss leaves the previous widget's lines on
    // show.
    const bool picked = PickWidgetUnderPointer();
    if (picked) {
        ShowPropertiesOfWidgetBeingEdited();
    }
    return picked;
}

// The hits come in update order, parents before their children: the last one with a definition is the
// innermost, and the hit just before the current pick usually its parent.
bool VornUIBasicEditor::PickWidgetUnderPointer()
{
    const Vector2* pointer = VornUIBasic::GetUIPointerPosition();
    if (!pointer) {
        return false;
    }
    const std::vector<BaseWidget*> hits = CollectWidgetsUnderPointer(*pointer);
    if (hits.empty()) {
        return false;
    }
    // Example: the hits are root, panel and button, and button is the current pick. The reverse
    // search finds button, and its next reverse entry is panel. If panel has a definition it
    // becomes the pick, and the next click on the spot then tries root.
    if (m_widgetBeingEdited) {
        auto found = std::find(hits.rbegin(), hits.rend(), m_widgetBeingEdited.Get());
        // The pick is cleared first, so if neither the parent step nor the search below finds a
        // widget with a definition, no widget stays picked and false is returned.
        m_widgetBeingEdited = nullptr;
        if (found != hits.rend() && std::next(found) != hits.rend() && (*std::next(found))->GetWidgetDefinition()) {
            m_widgetBeingEdited = *std::next(found);
            return true;
        }
    }
    // This fallback also serves a first click, or a pick that is not under the pointer: it takes
    // the innermost hit with a definition.
    for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
        if ((*hit)->GetWidgetDefinition()) {
            m_widgetBeingEdited = *hit;
            return true;
        }
    }
    return false;
}

// ---- Showing and applying ----

void VornUIBasicEditor::ShowPropertiesOfWidgetBeingEdited()
{
    if (!m_widgetBeingEdited || !m_propertyEditor) {
        return;
    }
    // Everything is hidden first, so only the lines this widget can show end up visible.
    HideAllEditableProperties();
    HideGroupRollups();
    SetLabelText(*m_widgetNameLabel, m_widgetBeingEdited->GetName());
    SetLabelText(*m_widgetTypeLabel, GetUIWidgetTypeName(m_widgetBeingEdited->GetType()));

    std::vector<unsigned> nameHashes;
    // The widget's class defaults give the property names to try. A name with no editable
    // property, or whose line cannot be updated from this widget, is skipped.
    m_widgetBeingEdited->GetClassDefaults().defaults.GetHashes(nameHashes);
    const EditablePropertyRegistry& registry = GetEditablePropertyRegistry();
    std::vector<RollupWidget*> shownGroups;
    std::set<RollupWidget*> noted;
    for (unsigned nameHash : nameHashes) {
        BaseEditableProperty* property = registry.Find(nameHash);
        if (!property || !property->UpdateFromWidget(*m_widgetBeingEdited)) {
            continue;
        }
        property->ShowLine();
        // The set keeps each group once, and the vector keeps the order in which groups were first
        // reached, so groups are shown in the order of the hashes.
        if (noted.insert(property->GetGroupRollup()).second) {
            shownGroups.push_back(property->GetGroupRollup());
        }
    }
    for (RollupWidget* rollup : shownGroups) {
        SetVisibleAsInstance(*rollup, true);
    }
}

void VornUIBasicEditor::SetPropertyOnWidgetBeingEdited(NamedProperties& args)
{
    if (!m_widgetBeingEdited) {
        return;
    }
    // A copy goes to the widget, leaving the event's own args as they were.
    NamedProperties copy(args);
    m_widgetBeingEdited->SetProperties(copy, false);
}

void VornUIBasicEditor::SetLabelText(LabelWidget& label, const std::string& text)
{
    NamedProperties properties;
    properties.Set<std::string>("Label", text);
    label.SetProperties(properties, false);
}

std::map<unsigned, RollupWidget*> VornUIBasicEditor::GetGroupRollups() const
{
    // Plain pointers are taken from each link at the time of the call, still keyed by category
    // hash.
    std::map<unsigned, RollupWidget*> rollups;
    for (const auto& [categoryHash, rollup] : m_groupRollups) {
        rollups[categoryHash] = rollup.Get();
    }
    return rollups;
}

void VornUIBasicEditor::HideGroupRollups()
{
    for (const auto& [categoryHash, rollup] : m_groupRollups) {
        SetVisibleAsInstance(*rollup, false);
    }
}

void VornUIBasicEditor::ShowNoWidget()
{
    HideAllEditableProperties();
    HideGroupRollups();
    SetLabelText(*m_widgetNameLabel, "");
    SetLabelText(*m_widgetTypeLabel, "");
}

// The deletion hook runs before the widget's children go: a dialog that goes takes its lines along, and a
// picked widget leaves a dialog as no pick has filled it.
void VornUIBasicEditor::OnWidgetDestroyed(const BaseWidget& widget)
{
    // Every link into the dialog is dropped and the registry is cleared; HasDialog then reports
    // false until ConstructorPropertyEditor runs again.
    if (m_propertyEditor.LeadsTo(&widget)) {
        m_propertyEditor = nullptr;
        m_widgetNameLabel = nullptr;
        m_widgetTypeLabel = nullptr;
        m_scrollableRegion = nullptr;
        m_groupRollups.clear();
        m_widgetBeingEdited = nullptr;
        GetEditablePropertyRegistry().Clear();
        return;
    }
    if (m_widgetBeingEdited.LeadsTo(&widget)) {
        m_widgetBeingEdited = nullptr;
        // ShowNoWidget dereferences the labels, so it only runs while the dialog still exists.
        if (m_propertyEditor) {
            ShowNoWidget();
        }
    }
}
