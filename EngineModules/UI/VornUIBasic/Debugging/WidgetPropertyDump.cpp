// The widget property dump: everything that decides a widget's look, printed to the console for a developer
// (UIB.DumpWidgetProperties): its bounds, style, state and animations, then every property set in the order
// property resolution reads them, per-state sets before state-independent ones, the widget's own before its
// style's before its class's. The current state's sets stand out in gold and white, the other states' in
// grey.
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Motion/Animation/PropertyAnimationDefinition.h"
#include "Motion/Animation/PropertyAnimationInstance.h"
#include "Motion/Effects/Emitter.h"
#include "UI/VornUIBasic/Debugging/WidgetDebugColors.h"
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"
#include "UI/VornUIBasic/Styles/VornUIBasicStyle.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Filled with the widget's type name, its name and its handle; SCANNING_LINE adds the property
// searched for.
constexpr const char* TITLE_LINE = "======= %s widget  \"%s\"  (#%d) =======\n";
constexpr const char* SCANNING_LINE = "Scanning %s widget \"%s\" (#%d) for property \"%s\":\n";
constexpr const char* EXPRESSION_LINE = "  Expression: %s\n";
constexpr const char* INDENTED_LINE = "  %s\n";
// Each bounds line takes min x and y, max x and y, then the width and height, all rounded to whole
// units by %.0f.
constexpr const char* DYNAMIC_BOUNDS_LINE = "  Dynamic bounds: (%.0f, %.0f) to (%.0f, %.0f), size: (%.0f, %.0f)\n";
constexpr const char* CACHED_BOUNDS_LINE = "  Cached bounds: (%.0f, %.0f) to (%.0f, %.0f), size: (%.0f, %.0f)\n";
constexpr const char* CACHED_PARENT_LINE = "  Cached parent: (%.0f, %.0f) to (%.0f, %.0f), size: (%.0f, %.0f)\n";
constexpr const char* PARENT_LINE = "  Parent:  %s widget \"%s\" (#%d)\n";
constexpr const char* DEFINITION_LINE = "  Widget definition:  %s\n";
constexpr const char* STYLE_LINE = "  Style:  %s\n";
constexpr const char* DERIVED_STYLE_LINE = "  Style:  %s (which derives from %s)\n";
constexpr const char* STATE_LINE = "  Current state is:  %s\n";
constexpr const char* STATE_ANIM_LINE = "  Current state anim:   %s\n";
constexpr const char* OVERLAY_ANIM_LINE = "  Current overlay anim: %s\n";
constexpr const char* EMITTER_LINE =
    "  Particle effects emitter is valid, with %d effect instance(s) currently playing.\n";
constexpr const char* INSTANCE_STATE_HEADER = "Widget Instance properties for state \"%s\"%s:\n";
constexpr const char* STYLE_STATE_HEADER = "Style properties for state \"%s\"%s:\n";
constexpr const char* CLASS_STATE_HEADER = "%s Class properties for state \"%s\"%s:\n";
constexpr const char* CURRENT_STATE_MARK = " (CURRENT STATE)";
constexpr const char* INSTANCE_DEFAULTS_HEADER = "Widget Instance default properties:\n";
constexpr const char* STYLE_DEFAULTS_HEADER = "Style default properties:\n";
constexpr const char* CLASS_DEFAULTS_HEADER = "%s Class default properties:\n";
constexpr const char* NONE_LINE = "  (none)\n";
// Filled with the count first, then the type name.
constexpr const char* CLASS_DEFAULTS_COUNT_LINE = "...plus a total of %d %s Class default properties (not shown)\n\n";
constexpr const char* PROPERTY_ENTRY_LINE = "  %s (%s) = %s\n";

void PrintBoundsLine(const char* format, const AABB2& box)
{
    const Vector2 size = box.GetSize();
    ConsolePrintfColored(DEBUG_WHITE, format, box.minX, box.minY, box.maxX, box.maxY, size.x, size.y);
}

// The name of the animation's definition; empty without one.
std::string GetAnimationName(const PropertyAnimationInstance* animation)
{
    // A null animation and one without a definition both give an empty name, so the line ends
    // after its label.
    const PropertyAnimationDefinition* definition = animation ? animation->GetDefinition() : nullptr;
    return definition ? definition->GetName() : std::string();
}

// The header of one state's set: the state's name and the current-state mark.
using StateHeader = std::function<std::string(const char* stateName, const char* currentMark)>;

// The current state's set first (gold header, white lines), then the other states' in their order (grey);
// empty sets are left out.
template <typename SetOfState>
void DumpStateSets(UIState current, const StateHeader& header, SetOfState&& setOf, const std::string& propertyName)
{
    // The braces pick the initializer-list constructor, so this is a one-element list holding the
    // current state. With four states and the current one 2, the order would become 2, 0, 1, 3.
    std::vector<int> order{current};
    for (int state = 0; state < NUM_UI_STATES; ++state) {
        if (state != current) {
            order.push_back(state);
        }
    }
    for (int state : order) {
        const NamedProperties& set = setOf(static_cast<UIState>(state));
        if (set.IsEmpty()) {
            continue;
        }
        const bool isCurrent = state == current;
        const std::string text =
            header(GetVornUINameForState(static_cast<UIState>(state)), isCurrent ? CURRENT_STATE_MARK : "");
        ConsolePrintfColored(isCurrent ? DEBUG_GOLD : DEBUG_GREY, "%s", text.c_str());
        // The property filter applies only inside DumpPropertySet, so a non-empty set whose
        // properties all miss the filter still prints its header.
        BaseWidget::DumpPropertySet(set, propertyName, isCurrent ? DEBUG_WHITE : DEBUG_GREY);
    }
}

// A gold header, then the set in white, or "(none)" for an empty set.
void DumpDefaultSet(const std::string& header, const NamedProperties& set, const std::string& propertyName)
{
    // The header prints whatever the filter; "(none)" appears only when the set itself is empty,
    // not when the filter matches nothing in it.
    ConsolePrintfColored(DEBUG_GOLD, "%s", header.c_str());
    if (set.IsEmpty()) {
        ConsolePrintfColored(DEBUG_WHITE, NONE_LINE);
        return;
    }
    BaseWidget::DumpPropertySet(set, propertyName, DEBUG_WHITE);
}

// The white lines between the title and the property sets.
void DumpDescription(const BaseWidget& widget)
{
    ConsolePrintfColored(DEBUG_WHITE, EXPRESSION_LINE, widget.GetExpressionContext().GetText().c_str());
    std::vector<std::string> assignments;
    // One indented line per variable assignment follows the expression text.
    widget.GetExpressionContext().GetVariableAssignmentStrings(assignments);
    for (const std::string& assignment : assignments) {
        ConsolePrintfColored(DEBUG_WHITE, INDENTED_LINE, assignment.c_str());
    }
    // The animated bounds come first, then the cached bounds and the cached parent bounds.
    PrintBoundsLine(DYNAMIC_BOUNDS_LINE, widget.GetAnimatedBounds());
    PrintBoundsLine(CACHED_BOUNDS_LINE, widget.GetBounds());
    PrintBoundsLine(CACHED_PARENT_LINE, widget.GetParentBounds());
    // A widget without a parent prints no parent line.
    if (const BaseWidget* parent = widget.GetParent()) {
        ConsolePrintfColored(DEBUG_WHITE, PARENT_LINE, GetUIWidgetTypeName(parent->GetType()),
                             parent->GetName().c_str(), parent->GetHandle());
    }
    const VornUIBasicWidgetDefinition* definition = widget.GetWidgetDefinition();
    // Without a definition the line is printed with an empty name.
    ConsolePrintfColored(DEBUG_WHITE, DEFINITION_LINE, definition ? definition->GetName().c_str() : "");
    const VornUIBasicStyle* style = widget.GetStyle();
    // Only a style with parent names gets the derived line; with no style, the plain line shows an
    // empty name.
    if (style && !style->GetParentNames().empty()) {
        ConsolePrintfColored(DEBUG_WHITE, DERIVED_STYLE_LINE, style->GetName().c_str(),
                             style->GetParentNames().c_str());
    } else {
        ConsolePrintfColored(DEBUG_WHITE, STYLE_LINE, style ? style->GetName().c_str() : "");
    }
    ConsolePrintfColored(DEBUG_WHITE, STATE_LINE, GetVornUINameForState(widget.GetState()));
    ConsolePrintfColored(DEBUG_WHITE, STATE_ANIM_LINE,
                         GetAnimationName(widget.GetAnimator().GetPlayingStateAnimation()).c_str());
    ConsolePrintfColored(DEBUG_WHITE, OVERLAY_ANIM_LINE,
                         GetAnimationName(widget.GetAnimator().GetOverlayAnimation()).c_str());
    // The children's summary is printed as one indented line.
    ConsolePrintfColored(DEBUG_WHITE, INDENTED_LINE, widget.DumpChildren().c_str());
    // The emitter line appears only when there is an emitter; its count is the size of the
    // emitter's effect list.
    if (const Emitter* emitter = widget.GetEffects().GetEmitter()) {
        ConsolePrintfColored(DEBUG_WHITE, EMITTER_LINE, static_cast<int>(emitter->m_effects.size()));
    }
}

} // namespace

void BaseWidget::DumpPropertySet(const NamedProperties& set, const std::string& propertyName, const Rgba& color)
{
    // The three lists are read separately and walked by one index, so they must give each property
    // at the same position; the loop runs over the names' length.
    std::vector<std::string> names;
    std::vector<std::string> typeNames;
    std::vector<std::string> values;
    set.GetPropertyNames(names);
    set.GetPropertyTypeNames(typeNames);
    set.GetPropertyValuesAsStrings(values);
    for (size_t index = 0; index < names.size(); ++index) {
        // An empty property name shows every entry; otherwise the match ignores letter case, so
        // "color" finds "Color".
        if (!propertyName.empty() && CompareStringsCaseInsensitive(propertyName, names[index]) != 0) {
            continue;
        }
        ConsolePrintfColored(color, PROPERTY_ENTRY_LINE, names[index].c_str(), typeNames[index].c_str(),
                             values[index].c_str());
    }
}

void BaseWidget::DumpProperties(const std::string& propertyName) const
{
    const char* typeName = GetUIWidgetTypeName(m_type);
    // A blank line sets each dump apart from earlier console output.
    ConsolePrintf("\n");
    ConsolePrintfColored(ConsoleColors::PROGRESS, TITLE_LINE, typeName, m_name.c_str(), m_handle);
    // Only a filtered dump says which property it is scanning for.
    if (!propertyName.empty()) {
        ConsolePrintfColored(DEBUG_WHITE, SCANNING_LINE, typeName, m_name.c_str(), m_handle, propertyName.c_str());
    }
    DumpDescription(*this);
    // The three passes share DumpStateSets and differ only in their header text and in where a
    // state's set comes from: the widget's own store, its style's part of the store, then the
    // class defaults.
    DumpStateSets(
        m_state, [](const char* state, const char* mark) { return Stringf(INSTANCE_STATE_HEADER, state, mark); },
        [this](UIState state) -> const NamedProperties& { return m_propertyStore.GetOwnStateProperties(state); },
        propertyName);
    DumpStateSets(
        m_state, [](const char* state, const char* mark) { return Stringf(STYLE_STATE_HEADER, state, mark); },
        [this](UIState state) -> const NamedProperties& { return m_propertyStore.GetStyleStateProperties(state); },
        propertyName);
    // The class header needs the type name as well, so this lambda captures it; the class's
    // per-state sets are indexed by the state directly.
    DumpStateSets(
        m_state,
        [typeName](const char* state, const char* mark) { return Stringf(CLASS_STATE_HEADER, typeName, state, mark); },
        [this](UIState state) -> const NamedProperties& { return GetClassDefaults().stateDefaults[state]; },
        propertyName);
    // The state-independent sets follow in the same widget, style, class order.
    DumpDefaultSet(INSTANCE_DEFAULTS_HEADER, GetOwnProperties(), propertyName);
    DumpDefaultSet(STYLE_DEFAULTS_HEADER, m_propertyStore.GetStyleProperties(), propertyName);
    // Unfiltered, the class defaults are only counted. With a filter they are listed like the
    // others, so a property set only in the class still shows up.
    if (propertyName.empty()) {
        ConsolePrintfColored(DEBUG_WHITE, CLASS_DEFAULTS_COUNT_LINE,
                             static_cast<int>(GetClassDefaults().defaults.GetCount()), typeName);
    } else {
        DumpDefaultSet(Stringf(CLASS_DEFAULTS_HEADER, typeName), GetClassDefaults().defaults, propertyName);
    }
}
