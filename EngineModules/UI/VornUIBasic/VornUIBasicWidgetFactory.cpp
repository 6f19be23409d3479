// The widget factory: a widget of a type code from a set of named properties, hung under its parent
// container; and, on top of it, widgets made from the widget definitions of the active layouts, with
// their included definitions, per-state lines, periodic lines and child definitions.
#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornVariables.h"
#include "UI/VornUIBasic/Containers/GalleryWidget.h"
#include "UI/VornUIBasic/Containers/GroupWidget.h"
#include "UI/VornUIBasic/Containers/LayoutWidget.h"
#include "UI/VornUIBasic/Containers/RollupWidget.h"
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"
#include "UI/VornUIBasic/Containers/SplitterWidget.h"
#include "UI/VornUIBasic/Containers/TabViewWidget.h"
#include "UI/VornUIBasic/Containers/WindowWidget.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Controls/CheckBoxWidget.h"
#include "UI/VornUIBasic/Controls/EditLineWidget.h"
#include "UI/VornUIBasic/Controls/MenuBarWidget.h"
#include "UI/VornUIBasic/Controls/MenuWidget.h"
#include "UI/VornUIBasic/Controls/RadioBoxWidget.h"
#include "UI/VornUIBasic/Controls/RadioButtonWidget.h"
#include "UI/VornUIBasic/Controls/ScrollbarWidget.h"
#include "UI/VornUIBasic/Controls/SliderWidget.h"
#include "UI/VornUIBasic/Controls/SpinnerWidget.h"
#include "UI/VornUIBasic/Editors/ColorAnimatableEditorWidget.h"
#include "UI/VornUIBasic/Editors/ColorPickerDialogWidget.h"
#include "UI/VornUIBasic/Editors/ColorPickerWidget.h"
#include "UI/VornUIBasic/Editors/FloatAnimatableEditorWidget.h"
#include "UI/VornUIBasic/Editors/Vector2AnimatableEditorWidget.h"
#include "UI/VornUIBasic/Layouts/VornUIBasicLayout.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"
#include "UI/VornUIBasic/Views/LegendWidget.h"
#include "UI/VornUIBasic/Views/LineGraphWidget.h"
#include "UI/VornUIBasic/Views/PieGraphWidget.h"
#include "UI/VornUIBasic/Views/ProgressBarWidget.h"
#include "UI/VornUIBasic/Views/StackedBarWidget.h"
#include "UI/VornUIBasic/Views/TableWidget.h"
#include "UI/VornUIBasic/Views/TreeViewWidget.h"
#include "UI/VornUIBasic/VornUIBasic.h"
#include "UI/VornUIBasic/Widgets/BasicWidget.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"

#include <algorithm>

namespace {

constexpr const char* CONSTRAINTS_CAPTION = "VornUIBasic::CheckThatPropertiesSatisfyWidgetConstraints";
constexpr const char* CREATE_CAPTION = "VornUIBasic::CreateComponent";
constexpr const char* FROM_LAYOUT_CAPTION = "VornUIBasic::CreateComponentFromActiveLayout";
constexpr const char* FROM_DEFINITION_CAPTION = "VornUIBasic::CreateComponentFromDefinition";
constexpr const char* DEFINITION_NOT_FOUND_MESSAGE =
    "ERROR: Unable to find widget definition \"%s\" in active layouts.\n";
constexpr const char* PARENT_NOT_FOUND_MESSAGE =
    "ERROR: when creating widget '%s' from definition '%s', failed to find specified parent of name '%s'!\n";
constexpr const char* ORPHAN_MESSAGE = "ERROR: when creating widget '%s' from definition '%s'; the widget was created "
                                       "explicitly and did not have a parent set (and will be orphaned under the root "
                                       "window).\n";
// The cycle is printed as a chain, e.g. a chain of A and B that meets A again prints "A -> B ->
// A".
constexpr const char* INCLUDE_CYCLE_MESSAGE = "Widget definitions include each other in a cycle: %s\n";

using WidgetConstructor = BaseWidget* (*)(const std::string& name, ContainerWidget* parent);

const WidgetClassDefaults& GetClassDefaults(const char* className)
{
    return *FindWidgetClassDefaults(className);
}

// Window, group, button and scrollable region take their class defaults by the class-name string
// and each take their arguments in a different order; the remaining classes only take a name and a
// parent.
BaseWidget* MakeWindow(const std::string& name, ContainerWidget* parent)
{
    return new WindowWidget(UI_WIDGET_TYPE_WINDOW, name, GetClassDefaults("WindowWidget"), parent);
}

BaseWidget* MakeGroup(const std::string& name, ContainerWidget* parent)
{
    return new GroupWidget(name, GetClassDefaults("GroupWidget"), parent, UI_WIDGET_TYPE_GROUP);
}

BaseWidget* MakeButton(const std::string& name, ContainerWidget* parent)
{
    return new ButtonWidget(name, parent, GetClassDefaults("ButtonWidget"), UI_WIDGET_TYPE_BUTTON);
}

BaseWidget* MakeLabel(const std::string& name, ContainerWidget* parent)
{
    return new LabelWidget(name, parent);
}

BaseWidget* MakeBasic(const std::string& name, ContainerWidget* parent)
{
    return new BasicWidget(name, parent);
}

BaseWidget* MakeLayout(const std::string& name, ContainerWidget* parent)
{
    return new LayoutWidget(name, parent);
}

BaseWidget* MakeScrollableRegion(const std::string& name, ContainerWidget* parent)
{
    return new ScrollableRegionWidget(UI_WIDGET_TYPE_SCROLLABLE_REGION, name,
                                      GetClassDefaults("ScrollableRegionWidget"), parent);
}

// For widget classes whose constructor takes only the name and the parent.
template <typename W> BaseWidget* MakeControl(const std::string& name, ContainerWidget* parent)
{
    return new W(name, parent);
}

struct WidgetConstructorRow
{
    UIWidgetType type;
    WidgetConstructor construct;
};

// One row per widget class the toolkit has; a type code without a row is unknown to the factory.
constexpr WidgetConstructorRow WIDGET_CONSTRUCTORS[] = {
    {UI_WIDGET_TYPE_WINDOW, &MakeWindow},
    {UI_WIDGET_TYPE_GROUP, &MakeGroup},
    {UI_WIDGET_TYPE_LAYOUT, &MakeLayout},
    {UI_WIDGET_TYPE_BUTTON, &MakeButton},
    {UI_WIDGET_TYPE_LABEL, &MakeLabel},
    {UI_WIDGET_TYPE_BASIC, &MakeBasic},
    {UI_WIDGET_TYPE_MENU, &MakeControl<MenuWidget>},
    {UI_WIDGET_TYPE_MENU_BAR, &MakeControl<MenuBarWidget>},
    {UI_WIDGET_TYPE_RADIO_BUTTON, &MakeControl<RadioButtonWidget>},
    {UI_WIDGET_TYPE_RADIO_BOX, &MakeControl<RadioBoxWidget>},
    {UI_WIDGET_TYPE_SPLITTER, &MakeControl<SplitterWidget>},
    {UI_WIDGET_TYPE_EDITLINE, &MakeControl<EditLineWidget>},
    {UI_WIDGET_TYPE_CHECKBOX, &MakeControl<CheckBoxWidget>},
    {UI_WIDGET_TYPE_SCROLLBAR, &MakeControl<ScrollbarWidget>},
    {UI_WIDGET_TYPE_SCROLLABLE_REGION, &MakeScrollableRegion},
    {UI_WIDGET_TYPE_SPINNER, &MakeControl<SpinnerWidget>},
    {UI_WIDGET_TYPE_SLIDER, &MakeControl<SliderWidget>},
    {UI_WIDGET_TYPE_GALLERY, &MakeControl<GalleryWidget>},
    {UI_WIDGET_TYPE_LINE_GRAPH, &MakeControl<LineGraphWidget>},
    {UI_WIDGET_TYPE_LEGEND, &MakeControl<LegendWidget>},
    {UI_WIDGET_TYPE_PROGRESS_BAR, &MakeControl<ProgressBarWidget>},
    {UI_WIDGET_TYPE_STACKED_BAR, &MakeControl<StackedBarWidget>},
    {UI_WIDGET_TYPE_PIE_GRAPH, &MakeControl<PieGraphWidget>},
    {UI_WIDGET_TYPE_TABLE, &MakeControl<TableWidget>},
    {UI_WIDGET_TYPE_TAB_VIEW, &MakeControl<TabViewWidget>},
    {UI_WIDGET_TYPE_ROLLUP, &MakeControl<RollupWidget>},
    {UI_WIDGET_TYPE_TREE_VIEW, &MakeControl<TreeViewWidget>},
    {UI_WIDGET_TYPE_FLOAT_ANIMATABLE_EDITOR, &MakeControl<FloatAnimatableEditorWidget>},
    {UI_WIDGET_TYPE_ANIMATABLE_EDITOR, &MakeControl<Vector2AnimatableEditorWidget>},
    {UI_WIDGET_TYPE_COLOR_PICKER, &MakeControl<ColorPickerWidget>},
    {UI_WIDGET_TYPE_COLOR_PICKER_DIALOG, &MakeControl<ColorPickerDialogWidget>},
    {UI_WIDGET_TYPE_COLOR_ANIMATABLE_EDITOR, &MakeControl<ColorAnimatableEditorWidget>},
};

// Linear search over the table; null for a type code with no row, which CanCreateWidgetType and
// CreateComponent both rely on.
WidgetConstructor FindWidgetConstructor(UIWidgetType type)
{
    for (const WidgetConstructorRow& row : WIDGET_CONSTRUCTORS) {
        if (row.type == type) {
            return row.construct;
        }
    }
    return nullptr;
}

// Declared noreturn, so callers go on as if creation had stopped here; VORN_ERROR must not come
// back.
[[noreturn]] void FailIncludeCycle(const std::vector<const VornUIBasicWidgetDefinition*>& chain,
                                   const VornUIBasicWidgetDefinition& repeated)
{
    std::string names;
    for (const VornUIBasicWidgetDefinition* definition : chain) {
        names += definition->GetName() + " -> ";
    }
    names += repeated.GetName();
    VORN_ERROR(FROM_LAYOUT_CAPTION, Stringf(INCLUDE_CYCLE_MESSAGE, names.c_str()));
}

// Keeps a definition on the chain of definitions being built while its creation runs.
class DefinitionChainLink
{
public:
    // The check comes before the push, so a definition already being built fails at once. Example:
    // A includes B and B includes A; the chain holds A and B when A comes again, and the cycle is
    // reported. A definition listed among its own children is caught the same way.
    DefinitionChainLink(std::vector<const VornUIBasicWidgetDefinition*>& chain,
                        const VornUIBasicWidgetDefinition& definition)
        : m_chain(chain)
    {
        if (std::find(chain.begin(), chain.end(), &definition) != chain.end()) {
            FailIncludeCycle(chain, definition);
        }
        chain.push_back(&definition);
    }
    // Pops the last entry, which is this link's own, because links are locals destroyed in the
    // reverse order of their recursive creation.
    ~DefinitionChainLink() { m_chain.pop_back(); }
    DefinitionChainLink(const DefinitionChainLink&) = delete;
    DefinitionChainLink& operator=(const DefinitionChainLink&) = delete;

private:
    std::vector<const VornUIBasicWidgetDefinition*>& m_chain;
};

// A child starts with only its parent and the expression; everything else comes from the child's
// own definition.
NamedProperties MakeChildProperties(int parentHandle, const VornExpression& expression)
{
    NamedProperties properties;
    properties.Set<int>("Parent", parentHandle);
    properties.Set<VornExpression>("Expression", expression);
    return properties;
}

// Only these two types may be created without a parent name and no orphan message.
bool MayBeMadeWithoutParent(UIWidgetType type)
{
    return type == UI_WIDGET_TYPE_WINDOW || type == UI_WIDGET_TYPE_COLOR_PICKER_DIALOG;
}

} // namespace

// Missing Type or Name stops creation through VORN_ERROR; otherwise the result is always true. The
// outputs are filled in even when the properties name no parent.
bool VornUIBasic::CheckThatPropertiesSatisfyWidgetConstraints(NamedProperties& properties, UIWidgetType& type,
                                                              std::string& name, ContainerWidget*& parent,
                                                              bool& overlay)
{
    if (properties.Get("Type", type) != PROPERTY_FETCH_OK) {
        VORN_ERROR(CONSTRAINTS_CAPTION, "Missing or invalid 'Type' property");
    }
    if (properties.Get("Name", name) != PROPERTY_FETCH_OK) {
        VORN_ERROR(CONSTRAINTS_CAPTION, "All widgets are required to have a name.");
    }
    parent = nullptr;
    int parentHandle = 0;
    // A zero handle, a handle with no live widget or a widget that is not a container all leave
    // parent null, which then falls back to the root window.
    if (properties.Get("Parent", parentHandle) == PROPERTY_FETCH_OK && parentHandle != 0) {
        parent = dynamic_cast<ContainerWidget*>(FindLiveWidgetByHandle(parentHandle));
    }
    overlay = false;
    // Overlay is read only when the widget lands under the root window, so an Overlay property on
    // a widget with a real parent is ignored.
    if (!parent) {
        parent = m_rootWindow.get();
        properties.Get("Overlay", overlay);
    }
    return true;
}

bool VornUIBasic::CanCreateWidgetType(UIWidgetType type)
{
    return FindWidgetConstructor(type) != nullptr;
}

// A widget its parent refuses, or that fails on its properties, is deleted before the failure goes on.
int VornUIBasic::CreateComponent(NamedProperties& properties)
{
    UIWidgetType type = UI_WIDGET_TYPE_INVALID;
    std::string name;
    ContainerWidget* parent = nullptr;
    bool overlay = false;
    CheckThatPropertiesSatisfyWidgetConstraints(properties, type, name, parent, overlay);
    WidgetConstructor construct = FindWidgetConstructor(type);
    if (!construct) {
        VORN_ERROR(CREATE_CAPTION, Stringf("Unknown Widget Type: %d", static_cast<int>(type)));
    }
    VORN_ASSERT_AS(parent != nullptr, "containerWidget", CREATE_CAPTION, "The parent widget is not a container.");
    BaseWidget* widget = construct(name, parent);
    // The handle is taken before the guarded steps so the widget can be found and destroyed if one
    // of them fails.
    const UIHandle handle = widget->GetHandle();
    DestroyingTheWidgetOnFailure(handle, [&] {
        // The widget joins its parent before its properties are set, and the parent's
        // initialization of it runs only after they are set; the creation event fires last, after
        // both.
        parent->AddDynamicChild(widget);
        widget->SetProperties(properties, false);
        parent->InitializeDynamicChild(widget);
        widget->FireWidgetEventWithPointer("CreationEventToFire", "", EmptyNamedProperties);
        // Overlay is only set when the parent is the root window, so this needs both the new
        // widget and the root to be windows.
        if (overlay) {
            auto* overlayWindow = dynamic_cast<WindowWidget*>(widget);
            VORN_ASSERT_AS(overlayWindow != nullptr, "overlayWindow", CREATE_CAPTION,
                           "The Overlay widget is not a window.");
            auto* parentWindow = dynamic_cast<WindowWidget*>(parent);
            VORN_ASSERT_AS(parentWindow != nullptr, "parentWindow", CREATE_CAPTION,
                           "The parent widget is not a window.");
            parentWindow->SetOverlayWindow(overlayWindow);
        }
    });
    return handle;
}

int VornUIBasic::CreateWidgetFromDefinition(NamedProperties& properties)
{
    // WidgetDefinitionName is tried first; the key found is removed so it does not reach the
    // widget's own properties.
    for (const char* key : {"WidgetDefinitionName", "WidgetDefinition"}) {
        std::string definitionName;
        if (properties.Get(key, definitionName) == PROPERTY_FETCH_OK) {
            properties.RemoveProperty(key);
            return CreateComponentFromActiveLayout(definitionName, properties);
        }
    }
    return CreateComponent(properties);
}

int VornUIBasic::CreateComponentFromActiveLayout(const std::string& definitionName, NamedProperties& properties)
{
    VornExpression callerExpression;
    // A caller without an Expression property leaves the expression empty.
    properties.Get("Expression", callerExpression);
    VornUIBasicWidgetDefinition* definition = FindWidgetDefinitionInActiveLayouts(definitionName, callerExpression);
    if (!definition) {
        // An unknown definition prints an error and returns INDEX_INVALID instead of stopping with
        // an error.
        ConsolePrintfColored(ConsoleColors::ERROR_RED, DEFINITION_NOT_FOUND_MESSAGE, definitionName.c_str());
        return INDEX_INVALID;
    }
    return CreateComponentFromDefinition(*definition, properties, callerExpression);
}

int VornUIBasic::CreateComponentFromDefinition(VornUIBasicWidgetDefinition& definition, NamedProperties& incoming,
                                               const VornExpression& callerExpression)
{
    // The link comes first, so an include or child cycle is caught before any widget of this
    // definition is made.
    DefinitionChainLink link(m_definitionChain, definition);
    VornExpression context;
    // The context is the definition's expression with the caller's merged into it; later lines are
    // all evaluated in it.
    definition.GetExpression(context, callerExpression);
    context.MergeFrom(callerExpression);
    NamedProperties properties;
    definition.GetDefaultProperties().UpdateAndSet(properties, context);
    // Incoming properties are added after the definition's default lines, which is what lets an
    // including definition override the one it includes.
    properties.AddPropertiesFrom(incoming);
    properties.Set<VornExpression>("Expression", context);
    std::string name;
    // A missing or empty Name falls back to the definition's name resolved in the context.
    if (properties.Get("Name", name) != PROPERTY_FETCH_OK || name.empty()) {
        name = definition.GetResolvedName(context);
        properties.Set<std::string>("Name", name);
    }
    int parentHandle = 0;
    // Only a Parent in the incoming properties that reads as an int skips the name lookup; a
    // Parent from the definition's own lines is replaced when a parent name is found.
    if (incoming.Get("Parent", parentHandle) != PROPERTY_FETCH_OK) {
        std::string parentName = definition.GetResolvedParentName(context);
        // A Parent passed as a name overrides the parent named by the definition.
        incoming.Get("Parent", parentName);
        if (!parentName.empty()) {
            if (BaseWidget* parent = FindWidgetByNameOrHandle(parentName)) {
                properties.Set<int>("Parent", parent->GetHandle());
            } else {
                // A missing parent is reported, but creation goes on with no Parent, so the widget
                // ends up under the root window.
                ReportSystemMessage(
                    Stringf(PARENT_NOT_FOUND_MESSAGE, name.c_str(), definition.GetName().c_str(), parentName.c_str()),
                    "UI XML Error", __FILE_NAME__, __LINE__);
            }
        } else if (!MayBeMadeWithoutParent(definition.GetWidgetType())) {
            ConsolePrintfColored(ConsoleColors::ERROR_RED, ORPHAN_MESSAGE, name.c_str(), definition.GetName().c_str());
        }
    }
    VornUIBasicWidgetDefinition* givenDefinition = nullptr;
    // An incoming definition pointer is kept. Example: A includes B; A sets WidgetDefinition to A,
    // B finds it in its incoming properties, and the widget records A, not B.
    if (incoming.Get("WidgetDefinition", givenDefinition) != PROPERTY_FETCH_OK) {
        properties.Set<VornUIBasicWidgetDefinition*>("WidgetDefinition", &definition);
    }
    const int handle = CreateFromDefinitionProperties(definition, context, properties);
    // A widget is expected to exist for the handle; if none does, the assertion names the
    // definition and what it includes.
    BaseWidget* widget = FindLiveWidgetByHandle(handle);
    if (!widget) {
        const std::string include =
            definition.GetInclude().empty() ? "nothing" : ResolveExpressionText(definition.GetInclude(), context);
        VORN_ASSERT_AS(widget != nullptr, "newWidget", FROM_DEFINITION_CAPTION,
                       Stringf("Unable to get widget from handle after creation from %s (which includes %s)",
                               definition.GetName().c_str(), include.c_str()));
    }
    // With includes, the included definition's call runs all of these steps first and returns;
    // this definition's state lines, periodic lines and callbacks then run on the same widget
    // afterwards, so they are applied on top.
    DestroyingTheWidgetOnFailure(handle, [&] {
        ApplyDefinitionStateProperties(definition, callerExpression, *widget);
        std::vector<PeriodicPropertyLine> periodicLines;
        definition.CollectPeriodicPropertyLines(context, periodicLines);
        widget->GetPropertyStore().AddPeriodicDefinitionLines(definition, periodicLines);
        InvokeControllerCallbacks(*this, *widget, definition, callerExpression);
    });
    // Deferred children come with the widget's first Show, which may already have run.
    widget = FindLiveWidgetByHandle(handle);
    if (widget && !widget->GetFlags().DefersDefinitionChildren()) {
        // Only this definition's own children; an included definition made its children during its
        // own call.
        CreateChildrenOf(definition, context, handle);
    }
    return handle;
}

// An included definition builds the widget with the properties made so far as its caller's, so the
// including definition's lines win over the included one's.
int VornUIBasic::CreateFromDefinitionProperties(VornUIBasicWidgetDefinition& definition, const VornExpression& context,
                                                NamedProperties& properties)
{
    // The Type is set only at the end of an include chain, so the innermost definition decides the
    // widget's class.
    if (definition.GetInclude().empty()) {
        properties.Set<UIWidgetType>("Type", definition.GetWidgetType());
        return CreateComponent(properties);
    }
    const std::string include = ResolveExpressionText(definition.GetInclude(), context);
    // The properties built so far act as the caller's, so the included definition sees this
    // definition's values as incoming ones.
    const int handle = CreateComponentFromActiveLayout(include, properties);
    VORN_ASSERT_AS(handle != INDEX_INVALID, "componentHandle != INDEX_INVALID", FROM_LAYOUT_CAPTION,
                   Stringf("CreateComponentFromProperties failed with WidgetDefinition: %s\n", include.c_str()));
    return handle;
}

// Each non-empty state set, evaluated in the caller's expression, goes to the widget's set for its state.
void VornUIBasic::ApplyDefinitionStateProperties(const VornUIBasicWidgetDefinition& definition,
                                                 const VornExpression& callerExpression, BaseWidget& widget)
{
    // Every state from 0 up to NUM_UI_STATES - 1 is visited; each non-empty set goes to the widget
    // in its own call, tagged with ForState.
    for (int state = 0; state < NUM_UI_STATES; ++state) {
        const PropertyLineSet& lines = definition.GetStateProperties(static_cast<UIState>(state));
        if (lines.IsEmpty()) {
            continue;
        }
        NamedProperties properties;
        lines.UpdateAndSet(properties, callerExpression);
        properties.Set<UIState>("ForState", static_cast<UIState>(state));
        widget.SetProperties(properties, false);
    }
}

void VornUIBasic::CreateChildrenOf(const VornUIBasicWidgetDefinition& definition, const VornExpression& expression,
                                   int parentHandle)
{
    for (const auto& child : definition.GetChildren()) {
        // Children whose Applies test fails for the expression are skipped.
        if (child->Applies(expression)) {
            NamedProperties properties = MakeChildProperties(parentHandle, expression);
            CreateComponentFromDefinition(*child, properties, expression);
        }
    }
}

// The definition's own children, then those of each definition down its include chain.
void VornUIBasic::CreateDefinitionChildren(VornUIBasicWidgetDefinition* definition, const VornExpression& expression,
                                           int parentHandle)
{
    // A separate chain from m_definitionChain, used only for this walk. It ends at a definition
    // with no include or at an include name that finds no definition.
    std::vector<const VornUIBasicWidgetDefinition*> includeChain;
    for (const VornUIBasicWidgetDefinition* current = definition; current;) {
        if (std::find(includeChain.begin(), includeChain.end(), current) != includeChain.end()) {
            FailIncludeCycle(includeChain, *current);
        }
        includeChain.push_back(current);
        if (current->GetInclude().empty()) {
            break;
        }
        current =
            FindWidgetDefinitionInActiveLayouts(ResolveExpressionText(current->GetInclude(), expression), expression);
    }
    // Outermost first. Example: A includes B and B includes C, giving children of A, then B, then
    // C, all under the same parent handle and built in the one expression passed in.
    for (const VornUIBasicWidgetDefinition* current : includeChain) {
        CreateChildrenOf(*current, expression, parentHandle);
    }
}
