// How values reach a widget's property layers: an incoming set goes to the widget's own or style sets, per
// state or state-independent, by its FromStyle and ForState keys; line sets are evaluated in the widget's
// expression context first; a style's line sets fill the style layers; periodic lines are refreshed on the
// widget's clock.
#include "UI/VornUIBasic/Properties/WidgetPropertyStore.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Time/Clock.h"
#include "UI/VornUIBasic/Properties/PropertyLine.h"
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"
#include "UI/VornUIBasic/Styles/VornUIBasicStyle.h"
#include "UI/VornUIBasic/VornUIBasic.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

#include <algorithm>

namespace {

// Style sets carry these keys as text, hashed at every use.
constexpr const char* FOR_STATE_KEY = "ForState";
// Neither key is required: a set that carries neither goes to the widget's own state-independent
// layer.
constexpr const char* FROM_STYLE_KEY = "FromStyle";

// The widget's name, its handle and the raw state number are printed, and the whole set is
// dropped.
constexpr const char* INVALID_FOR_STATE_MESSAGE =
    "ERROR: Widget %s (#%d) was given properties for state %d, which is no widget state; they were ignored.\n";

// The valid states are exactly the indexes of the per-state property arrays, 0 up to NUM_UI_STATES
// - 1.
bool IsWidgetState(int state)
{
    return state >= 0 && state < NUM_UI_STATES;
}

} // namespace

// The id is the hash that property sets are keyed by and that Resolve looks up, so a name and its
// id must always come from this one function.
PropertyId GetPropertyId(const std::string& name)
{
    return HashedCaseInsensitiveString::CalculateHash(name);
}

WidgetPropertyStore::WidgetPropertyStore(BaseWidget& widget, const WidgetClassDefaults& classDefaults)
    : m_widget(widget), m_classDefaults(classDefaults)
{}

WidgetPropertyStore::~WidgetPropertyStore() = default;

// Routes a set to one of four targets: own or style, and per state or state-independent. These are
// the sets that Resolve reads as its instance and style layers.
void WidgetPropertyStore::SetProperties(NamedProperties& incoming, bool acceptUndefined)
{
    // The two key ids are hashed once, on the first call; function-local statics are initialised
    // only once, even with several threads.
    static const PropertyId s_fromStyleId = GetPropertyId(FROM_STYLE_KEY);
    static const PropertyId s_forStateId = GetPropertyId(FOR_STATE_KEY);
    if (incoming.IsEmpty()) {
        return;
    }
    // These starting values decide the routing when the set does not carry the keys.
    bool fromStyle = false;
    UIState forState = UI_STATE_NONE;
    // The routing keys are not removed and reach Apply with the rest of the set.
    incoming.GetByHash(s_fromStyleId, fromStyle);
    incoming.GetByHash(s_forStateId, forState);
    if (forState == UI_STATE_NONE) {
        Apply(incoming, fromStyle ? m_styleProperties : m_ownProperties, acceptUndefined);
        return;
    }
    // A state that names none of the sets routes nowhere.
    if (!IsWidgetState(forState)) {
        // Indexing the per-state arrays with such a value would go out of bounds, so it is only
        // reported on the console and the call returns.
        ConsolePrintfColored(ConsoleColors::ERROR_RED, INVALID_FOR_STATE_MESSAGE, m_widget.GetName().c_str(),
                             m_widget.GetHandle(), static_cast<int>(forState));
        return;
    }
    NamedProperties& target = fromStyle ? m_styleStateProperties[forState] : m_ownStateProperties[forState];
    Apply(incoming, target, acceptUndefined);
}

// The lines are evaluated against the widget's expression context into a fresh set. That set then
// goes through the widget's SetProperties, so any ForState or FromStyle the lines produce route
// it. Its ForState is then read back for the controller callbacks.
void WidgetPropertyStore::SetPropertyLines(const PropertyLineSet& lines)
{
    static const PropertyId s_forStateId = GetPropertyId(FOR_STATE_KEY);
    const VornExpression& context = m_widget.GetExpressionContext();
    NamedProperties evaluated;
    lines.UpdateAndSet(evaluated, context);
    m_widget.SetProperties(evaluated, false);
    UIState forState = UI_STATE_NONE;
    evaluated.GetByHash(s_forStateId, forState);
    // Without a module instance the values are still set, but no controller callbacks run.
    if (VornUIBasic* module = VornUIBasic::GetInstance()) {
        InvokeControllerCallbacksForLineSet(*module, m_widget, lines, forState, context);
    }
}

// Both style layers and the periodic style lines are emptied before refilling, so nothing from the
// previous style survives. Passing null leaves them empty.
void WidgetPropertyStore::SetStyle(VornUIBasicStyle* style)
{
    // weak_from_this yields an empty pointer for an object that no shared_ptr owns, so such a
    // style trips the assert.
    std::shared_ptr<VornUIBasicStyle> held = style ? style->weak_from_this().lock() : nullptr;
    VORN_ASSERT(!style || held, "BaseWidget::SetStyle", "A widget's style must be shared by its theme.");
    m_style = std::move(held);
    for (NamedProperties& set : m_styleStateProperties) {
        set.Clear();
    }
    m_styleProperties.Clear();
    m_periodicStyleLines.clear();
    if (m_style) {
        std::array<const ResolvedPropertyLines*, NUM_UI_STATES> stateLines{};
        for (int state = 0; state < NUM_UI_STATES; ++state) {
            stateLines[state] = &m_style->GetResolvedStateLines(static_cast<UIState>(state));
        }
        // The state array holds the style's resolved lines for every state, never null here.
        ApplyStyleLineSets(stateLines, m_style->GetResolvedDefaultLines());
    }
}

// Every state gets its call, also with an empty line set, so a style always makes thirteen.
template <typename Lines>
void WidgetPropertyStore::ApplyStyleLineSets(const std::array<const Lines*, NUM_UI_STATES>& stateLines,
                                             const Lines& defaultLines)
{
    const VornExpression& context = m_widget.GetExpressionContext();
    for (int state = 0; state < NUM_UI_STATES; ++state) {
        NamedProperties evaluated;
        if (stateLines[state]) {
            stateLines[state]->UpdateAndSet(evaluated, context);
        }
        // The keys are added after evaluation and route the set to the style layer of this state.
        evaluated.Set<UIState>(FOR_STATE_KEY, static_cast<UIState>(state));
        evaluated.Set<bool>(FROM_STYLE_KEY, true);
        m_widget.SetProperties(evaluated, false);
    }
    // The default set gets FromStyle but no ForState, so it fills the state-independent style
    // layer.
    NamedProperties evaluated;
    defaultLines.UpdateAndSet(evaluated, context);
    evaluated.Set<bool>(FROM_STYLE_KEY, true);
    m_widget.SetProperties(evaluated, false);
    // Periodic lines are collected after the first values are applied. Each records its state,
    // which RefreshPeriodicLines uses for routing, and the default lines use UI_STATE_NONE.
    for (int state = 0; state < NUM_UI_STATES; ++state) {
        if (stateLines[state]) {
            stateLines[state]->CollectPeriodicPropertyLines(state, m_periodicStyleLines, context);
        }
    }
    defaultLines.CollectPeriodicPropertyLines(UI_STATE_NONE, m_periodicStyleLines, context);
}

template void
WidgetPropertyStore::ApplyStyleLineSets<PropertyLineSet>(const std::array<const PropertyLineSet*, NUM_UI_STATES>&,
                                                         const PropertyLineSet&);
template void WidgetPropertyStore::ApplyStyleLineSets<ResolvedPropertyLines>(
    const std::array<const ResolvedPropertyLines*, NUM_UI_STATES>&, const ResolvedPropertyLines&);

// The raw pointer is kept, and a shared owner is also held when the definition has one, keeping it
// alive as long as this store.
void WidgetPropertyStore::SetWidgetDefinition(VornUIBasicWidgetDefinition* definition)
{
    m_widgetDefinition = definition;
    HoldDefinition(definition);
}

void WidgetPropertyStore::AddPeriodicDefinitionLines(const VornUIBasicWidgetDefinition& definition,
                                                     const std::vector<PeriodicPropertyLine>& lines)
{
    // An empty list holds no definition.
    if (lines.empty()) {
        return;
    }
    HoldDefinition(&definition);
    m_periodicDefinitionLines.insert(m_periodicDefinitionLines.end(), lines.begin(), lines.end());
}

// Owners are compared by pointer, so a definition is held once however many times it is passed.
// One that no shared_ptr owns is not held at all.
void WidgetPropertyStore::HoldDefinition(const VornUIBasicWidgetDefinition* definition)
{
    if (!definition) {
        return;
    }
    std::shared_ptr<const VornUIBasicWidgetDefinition> owner = definition->weak_from_this().lock();
    if (owner && std::find(m_heldDefinitions.begin(), m_heldDefinitions.end(), owner) == m_heldDefinitions.end()) {
        m_heldDefinitions.push_back(std::move(owner));
    }
}

void WidgetPropertyStore::UpdatePeriodicDefinitionLines()
{
    // Definition lines feed the widget's own layers; style lines feed its style layers.
    RefreshPeriodicLines(m_periodicDefinitionLines, false);
}

void WidgetPropertyStore::UpdatePeriodicStyleLines()
{
    RefreshPeriodicLines(m_periodicStyleLines, true);
}

// An entry that falls due while the widget is in another state still uses up its turn. A line refreshed
// every time (period 0) leaves the list once it has delivered a value.
void WidgetPropertyStore::RefreshPeriodicLines(std::vector<PeriodicPropertyLine>& lines, bool fromStyle)
{
    const UIState state = m_widget.GetState();
    const double now = m_widget.GetClock().m_time;
    const VornExpression& context = m_widget.GetExpressionContext();
    NamedProperties stateSet;
    NamedProperties independentSet;
    for (size_t index = 0; index < lines.size();) {
        PeriodicPropertyLine& entry = lines[index];
        // An entry is due only strictly after its period has passed. With lastUpdate 2.0 and
        // period 0.5, a time of 2.5 is not due but 2.51 is. A period-0 line is due whenever the
        // clock has moved past its last update.
        if (!(entry.lastUpdate + entry.period < now)) {
            ++index;
            continue;
        }
        entry.lastUpdate = now;
        // Lines for a state other than the current one get no target, but their turn is still used
        // up.
        NamedProperties* target = entry.stateIndex == UI_STATE_NONE ? &independentSet
                                  : entry.stateIndex == state       ? &stateSet
                                                                    : nullptr;
        // After an erase the next entry shifts into this index, so the index must not advance.
        if (target && entry.line->UpdateAndSet(*target, context) && entry.period == 0.0) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        ++index;
    }
    // The two sets are passed separately because ForState routes a whole set: only the state set
    // is tagged with the current state.
    if (!stateSet.IsEmpty()) {
        stateSet.Set<UIState>(FOR_STATE_KEY, state);
        if (fromStyle) {
            stateSet.Set<bool>(FROM_STYLE_KEY, true);
        }
        m_widget.SetProperties(stateSet, false);
    }
    if (!independentSet.IsEmpty()) {
        if (fromStyle) {
            independentSet.Set<bool>(FROM_STYLE_KEY, true);
        }
        m_widget.SetProperties(independentSet, false);
    }
}
