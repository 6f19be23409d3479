/*
 * Implements the base widget's lifetime, its child walks and its derived colours and bounds, and
 * hands property, animation and effect work to its property store, animator and effects members.
 * The constructor registers the widget among the live instances and, by handle, in its context's
 * registry; LeaveLiveWidgets undoes that once, guarded by a flag. Destroy fixes the deletion
 * order: leave the parent, run the hook, fire the hide and deletion events, mark the widget as
 * dismantled, delete it, then end the deletion in the registry. Child walks check liveness again
 * between actions, because handlers run during a walk may delete widgets.
 */
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornApplicationInterface.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/Clock.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/DataSources/DataSource.h"
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"
#include "UI/VornUIBasic/VornUIBasic.h"

#include <algorithm>

namespace {

// The line names the composite and the outermost one, whose deletion takes the part along.
constexpr const char* PART_DELETION_MESSAGE = "ERROR: %s is a part of %s; delete %s instead.\n";

// Alpha times the factor, truncated, clamped to a byte.
Rgba ScaleAlpha(Rgba color, float factor)
{
    // Example: alpha 200 with factor 0.5 gives 100; factor 2 gives 400, clamped to 255; a negative
    // factor clamps to 0.
    const float alpha = static_cast<float>(color.a) * factor;
    color.a = static_cast<unsigned char>(std::clamp(static_cast<int>(alpha), 0, 255));
    return color;
}

// A data source marked as its holder's is deleted only when no other live widget holds it.
void ReleaseDataSource(const BaseWidget& holder, DataSource* dataSource)
{
    // A null data source, or one not marked as owned by its holder, is left alone.
    if (!dataSource || !dataSource->m_ownedByHolder) {
        return;
    }
    // A linear scan of every live instance, so the cost grows with the number of widgets.
    for (const BaseWidget* widget : BaseWidget::GetLiveInstances()) {
        if (widget != &holder && widget->GetDataSource() == dataSource) {
            return;
        }
    }
    delete dataSource;
}

// The action on each child of the widget that is still alive when its turn comes, as ForEachLiveWidget, for
// the walks of every frame. Until a deletion ends during the walk no listed child can have been freed, so
// each answers for itself whether it is still in the current context's registry (a widget is in its
// context's registry exactly while its flag says so); after one, the rest are looked up by the handles taken
// before the walk. The widget itself is not touched once the first action has run: an action may delete it.
template <typename Action> void ForEachChildStillLive(const BaseWidget& widget, Action&& action)
{
    BaseWidget::WidgetList children;
    widget.GetAllChildren(children);
    // With no children, the walk returns before the registry is read at all.
    if (children.empty()) {
        return;
    }
    // Handles are taken up front because, after a deletion, the child pointers may no longer be
    // dereferenced.
    std::vector<UIHandle> handles;
    handles.reserve(children.size());
    for (const BaseWidget* child : children) {
        handles.push_back(child->GetHandle());
    }
    // The registry's address and deletion count are snapshotted to detect a context switch or any
    // deletion during the walk.
    const WidgetRegistry* registryBefore = &UIContext::Get().GetWidgets();
    const unsigned deletionsBefore = registryBefore->GetDeletionCount();
    size_t index = 0;
    for (BaseWidget* child : children) {
        const UIHandle handle = handles[index++];
        UIContext& current = UIContext::Get();
        const WidgetRegistry& registry = current.GetWidgets();
        // Once either has changed, every remaining child is found by its handle, even when the
        // deletion was of an unrelated widget.
        if (&registry != registryBefore || registry.GetDeletionCount() != deletionsBefore) {
            child = FindLiveWidgetByHandle(handle);
        } else if (!child->GetFlags().isInLiveWidgets || &child->GetContext() != &current) {
            child = nullptr;
        }
        if (child) {
            action(*child);
        }
    }
}

} // namespace

// ---- Construction and deletion ----

bool RefuseDeletingPartAlone(const BaseWidget& widget)
{
    // A widget that is not a part of another may be deleted, so false is returned.
    const BaseWidget* owner = widget.GetPartOwner();
    if (!owner) {
        return false;
    }
    const BaseWidget* outermost = owner;
    // Climbs the chain of part owners to the outermost one, which the message names.
    while (const BaseWidget* next = outermost->GetPartOwner()) {
        outermost = next;
    }
    ConsolePrintfColored(ConsoleColors::ERROR_RED, PART_DELETION_MESSAGE, widget.GetName().c_str(),
                         owner->GetName().c_str(), outermost->GetName().c_str());
    // True means the deletion is refused; the error line has already been printed.
    return true;
}

// m_handle is taken from m_context, so m_context must be declared before m_handle in the class for
// this initialisation to be valid.
BaseWidget::BaseWidget(const std::string& name, const WidgetClassDefaults& classDefaults, BaseWidget* parent,
                       UIWidgetType type)
    : m_context(UIContext::Share()), m_type(type), m_name(name), m_parent(parent), m_handle(m_context->GiveHandle()),
      m_propertyStore(*this, classDefaults), m_animator(*this), m_effects(*this)
{
    // Registration happens before the try block so that the catch can undo it through
    // LeaveLiveWidgets.
    RegisterLiveInstance(this);
    m_context->GetWidgets().Add(m_handle, *this);
    // Set only after both registrations, so LeaveLiveWidgets knows there is something to undo.
    m_flags.isInLiveWidgets = true;
    try {
        m_propertyStore.GetOwnProperties().Set<std::string>("Name", name);
        m_propertyStore.GetOwnProperties().Set<UIState>("ForState", UI_STATE_HIDDEN);
        // A child's clock is driven by its parent's clock, a top-level widget's by the context's
        // UI clock, and the clock stands alone when neither exists.
        Clock* parentClock = parent ? parent->m_clock.get() : m_context->GetUIClock();
        m_clock = parentClock ? std::make_unique<Clock>(parentClock) : std::make_unique<Clock>();
        // The base SetStyle runs: the object is still a BaseWidget.
        BaseWidget::SetStyle(FindStyleByName(classDefaults.typeName));
    } catch (...) {
        // A throwing constructor never reaches the destructor, so the registration is undone here
        // before the exception goes on.
        LeaveLiveWidgets();
        throw;
    }
}

// Internal children go by handle: a handler of an earlier child's events may have deleted a later one.
BaseWidget::~BaseWidget()
{
    m_effects.DestroyEmitter();
    // The list is emptied before the children are destroyed, so the RemoveInternalChild each child
    // calls through LeaveParent finds nothing to erase.
    const WidgetList children = std::move(m_internalChildren);
    m_internalChildren.clear();
    ForEachLiveWidget(children, [](BaseWidget& child) { Destroy(&child); });
    ReleaseDataSource(*this, m_dataSource);
    // Does nothing when PrepareForDeletion has already left the live widgets.
    LeaveLiveWidgets();
}

// The context is held here too: the widget may be the last that keeps it.
void BaseWidget::Destroy(BaseWidget* widget)
{
    // A null widget is ignored.
    if (!widget) {
        return;
    }
    const std::shared_ptr<UIContext> context = widget->m_context;
    // When the registry's BeginDeletion answers false, the widget is left untouched.
    if (!context->GetWidgets().BeginDeletion(widget)) {
        return;
    }
    // The widget is detached from its parent before the hook and the deletion events run.
    widget->LeaveParent();
    CallWidgetDeletionHook(widget);
    widget->PrepareForDeletion();
    // Its children check this flag in LeaveParent while its destructor destroys them, so they only
    // leave its internal list.
    widget->m_flags.isBeingDismantled = true;
    delete widget;
    // The pointer is only handed to the registry as a value; the widget has already been freed by
    // this point.
    context->GetWidgets().EndDeletion(widget);
}

void BaseWidget::PrepareForDeletion()
{
    static const PropertyId s_hideEventId = GetPropertyId("HideEventToFire");
    static const PropertyId s_hideCompanionId = GetPropertyId("HideEventToFireProperty");
    static const PropertyId s_deletionEventId = GetPropertyId("DeletionEventToFire");
    static const PropertyId s_deletionCompanionId = GetPropertyId("DeletionEventToFireProperty");
    // Unregistering happens only while an event system is still alive, so the widget receives no
    // further events.
    if (VornEventSystem* eventSystem = VornEventSystem::GetInstanceIfAlive()) {
        eventSystem->UnregisterEventRecipient(this);
    }
    // The hide event fires only for a widget that is not already Hidden; the deletion event always
    // fires.
    if (m_state != UI_STATE_HIDDEN) {
        FireWidgetEvent(s_hideEventId, s_hideCompanionId, "", EmptyNamedProperties);
    }
    FireWidgetEvent(s_deletionEventId, s_deletionCompanionId, "", EmptyNamedProperties);
    // The widget leaves the registry before its destructor runs.
    LeaveLiveWidgets();
}

// A parent being dismantled deleted its external children as it prepared for it; the parts its destructors
// take along (its internal children, what its members hold) only leave its internal list, as nothing else of
// it may be asked by then.
void BaseWidget::LeaveParent()
{
    BaseWidget* parent = m_parent;
    if (!parent) {
        return;
    }
    // A dismantled parent only drops the child from its internal list. A live parent drops it from
    // both lists, and only when it lists the child.
    if (parent->m_flags.isBeingDismantled) {
        parent->RemoveInternalChild(this);
    } else if (parent->ListsChild(*this)) {
        parent->RemoveInternalChild(this);
        parent->RemoveChild(this);
    }
    // The parent link is cleared in every case where there was a parent.
    m_parent = nullptr;
}

void BaseWidget::LeaveLiveWidgets()
{
    // The flag makes this a one-time step, though the constructor's catch, PrepareForDeletion and
    // the destructor all call it.
    if (!m_flags.isInLiveWidgets) {
        return;
    }
    m_flags.isInLiveWidgets = false;
    UnregisterLiveInstance(this);
    m_context->GetWidgets().Remove(m_handle);
    // Removes every occurrence of the widget from the frame's list of updated widgets.
    std::vector<BaseWidget*>& updated = m_context->GetFrame().updatedWidgets;
    updated.erase(std::remove(updated.begin(), updated.end(), this), updated.end());
}

// ---- Children ----

void BaseWidget::GetInternalChildren(WidgetList& out) const
{
    // Appends to out without clearing it, so a caller can gather from several widgets into one
    // list.
    out.insert(out.end(), m_internalChildren.begin(), m_internalChildren.end());
}

void BaseWidget::GetAllChildren(WidgetList& out) const
{
    out.insert(out.end(), m_internalChildren.begin(), m_internalChildren.end());
}

bool BaseWidget::ListsChild(const BaseWidget& child) const
{
    return std::find(m_internalChildren.begin(), m_internalChildren.end(), &child) != m_internalChildren.end();
}

// A child already listed is ignored. A new one gets this widget as parent, is taken as a part and
// inherits the expression context.
void BaseWidget::AddInternalChild(BaseWidget* child)
{
    if (std::find(m_internalChildren.begin(), m_internalChildren.end(), child) != m_internalChildren.end()) {
        return;
    }
    m_internalChildren.push_back(child);
    child->m_parent = this;
    TakeAsPart(*child);
    InheritExpressionContext(child);
}

// Removing a child that is not listed does nothing.
void BaseWidget::RemoveInternalChild(BaseWidget* child)
{
    auto found = std::find(m_internalChildren.begin(), m_internalChildren.end(), child);
    if (found != m_internalChildren.end()) {
        m_internalChildren.erase(found);
    }
}

void BaseWidget::UpdateChildren()
{
    // Only visible children are updated; a hidden child's subtree is skipped.
    ForEachChildStillLive(*this, [](BaseWidget& child) {
        if (child.IsVisible()) {
            child.Update();
        }
    });
}

// Inside a clip, a child whose bounds lie wholly outside it draws nothing and renders no child of its own
// (Render's own test, which its own clip could only narrow), so it is passed by without building its
// matrices: a long list in a scrolled region costs one bounds test per row out of view. A child with a
// transform of its own still renders, keeping its matrices current.
void BaseWidget::RenderChildren()
{
    // The region counts as clipped whenever the frame's clip stack holds any entry.
    const bool clipped = !GetContext().GetFrame().clipStack.empty();
    ForEachChildStillLive(*this, [clipped](BaseWidget& child) {
        if (child.IsVisible() && (!clipped || child.m_flags.hasRenderTransform || child.IsOnScreen())) {
            child.Render();
        }
    });
}

void BaseWidget::ShowChildren()
{
    WidgetList children;
    GetAllChildren(children);
    ForEachLiveWidget(children, [](BaseWidget& child) { child.Show(); });
}

void BaseWidget::HideChildren()
{
    WidgetList children;
    GetAllChildren(children);
    ForEachLiveWidget(children, [](BaseWidget& child) { child.Hide(); });
}

std::string BaseWidget::DumpChildren() const
{
    if (m_internalChildren.empty()) {
        return "Total of 0 internal children, and is not a container.";
    }
    if (m_internalChildren.size() == 1) {
        const BaseWidget* child = m_internalChildren.front();
        return Stringf("Total of 1 internal child (#%d: %s), and is not a container.", child->m_handle,
                       child->m_name.c_str());
    }
    // The size is cast to int to match %d.
    std::string text =
        Stringf("Total of %d internal children (and is not a container):", static_cast<int>(m_internalChildren.size()));
    for (const BaseWidget* child : m_internalChildren) {
        text += Stringf("\n    #%d: %s", child->m_handle, child->m_name.c_str());
    }
    return text;
}

// ---- Expression context ----

void BaseWidget::InheritExpressionContext(BaseWidget* child)
{
    // A widget whose expression context has no components passes nothing down.
    if (!m_expressionContext.HasComponents()) {
        return;
    }
    // The recursion goes on only where the merge changed something, so an unchanged child stops
    // the walk beneath it.
    if (child->m_expressionContext.MergeFrom(m_expressionContext)) {
        child->InheritExpressionContextToChildren();
    }
}

void BaseWidget::InheritExpressionContextToChildren()
{
    WidgetList children;
    GetAllChildren(children);
    for (BaseWidget* child : children) {
        InheritExpressionContext(child);
    }
}

bool BaseWidget::MergeExpressionFromProperties(NamedProperties& properties)
{
    static const PropertyId s_expressionId = GetPropertyId("Expression");
    VornExpression expression;
    // A missing or unreadable Expression returns false and leaves properties as they were.
    if (properties.GetByHash(s_expressionId, expression) != PROPERTY_FETCH_OK) {
        return false;
    }
    bool changed = false;
    // An expression without components is still removed below, but changes nothing.
    if (expression.HasComponents()) {
        changed = m_expressionContext.MergeFrom(expression);
        if (changed) {
            InheritExpressionContextToChildren();
        }
    }
    // Once fetched, the Expression entry is removed from properties whether or not it changed the
    // context.
    properties.RemovePropertyByHash(s_expressionId);
    return changed;
}

std::string BaseWidget::ResolveExpressionText(const std::string& text) const
{
    // The :: calls the free function of the same name rather than this member.
    return ::ResolveExpressionText(text, m_expressionContext);
}

// ---- Accessors ----

bool BaseWidget::IsTracked() const
{
    static const PropertyId s_id = GetPropertyId("Tracked");
    return ReadProperty<bool>(s_id);
}

bool BaseWidget::IsTransparent() const
{
    static const PropertyId s_id = GetPropertyId("Transparent");
    return ReadProperty<bool>(s_id);
}

bool BaseWidget::IsAbleToBeVisible() const
{
    static const PropertyId s_id = GetPropertyId("AbleToBeVisible");
    return ReadProperty<bool>(s_id);
}

bool BaseWidget::IsDocked() const
{
    static const PropertyId s_id = GetPropertyId("DockingStyle");
    const UIDockingStyle style = ReadProperty<UIDockingStyle>(s_id);
    // Relies on the docked styles lying from DOCKING_STYLE_TOP to DOCKING_STYLE_FILL in enum
    // order.
    return style >= DOCKING_STYLE_TOP && style <= DOCKING_STYLE_FILL;
}

// Both products are rounded to float on the way, as the alpha of every drawn base has always been.
Rgba BaseWidget::GetBaseColor() const
{
    static const PropertyId s_colorId = GetPropertyId("BaseColor");
    static const PropertyId s_alphaId = GetPropertyId("BaseAlpha");
    Rgba color = ReadProperty<Rgba>(s_colorId);
    const float fraction = static_cast<float>(color.a) / 255.0f;
    const float scaled = fraction * ReadProperty<float>(s_alphaId);
    const float alpha = scaled * 255.99f;
    color.a = static_cast<unsigned char>(std::clamp(static_cast<int>(alpha), 0, 255));
    return color;
}

Rgba BaseWidget::GetBorderColor() const
{
    static const PropertyId s_colorId = GetPropertyId("BorderColor");
    static const PropertyId s_alphaId = GetPropertyId("BorderAlpha");
    return ScaleAlpha(ReadProperty<Rgba>(s_colorId), ReadProperty<float>(s_alphaId));
}

Rgba BaseWidget::GetTintColor() const
{
    static const PropertyId s_colorId = GetPropertyId("Tint");
    static const PropertyId s_alphaId = GetPropertyId("TintAlpha");
    return ScaleAlpha(ReadProperty<Rgba>(s_colorId), ReadProperty<float>(s_alphaId));
}

Rgba BaseWidget::GetOverlayTintColor() const
{
    static const PropertyId s_colorId = GetPropertyId("OverlayTint");
    static const PropertyId s_alphaId = GetPropertyId("OverlayTintAlpha");
    return ScaleAlpha(ReadProperty<Rgba>(s_colorId), ReadProperty<float>(s_alphaId));
}

float BaseWidget::GetTintGradient() const
{
    static const PropertyId s_id = GetPropertyId("TintGradient");
    return ReadProperty<float>(s_id);
}

Vector2 BaseWidget::GetMinBaseTextureCoords() const
{
    static const PropertyId s_id = GetPropertyId("MinBaseTextureCoords");
    return ReadProperty<Vector2>(s_id);
}

Vector2 BaseWidget::GetMaxBaseTextureCoords() const
{
    static const PropertyId s_id = GetPropertyId("MaxBaseTextureCoords");
    return ReadProperty<Vector2>(s_id);
}

Vector2 BaseWidget::GetMinOverlayTextureCoords() const
{
    static const PropertyId s_id = GetPropertyId("MinOverlayTextureCoords");
    return ReadProperty<Vector2>(s_id);
}

Vector2 BaseWidget::GetMaxOverlayTextureCoords() const
{
    static const PropertyId s_id = GetPropertyId("MaxOverlayTextureCoords");
    return ReadProperty<Vector2>(s_id);
}

// The offsets count only while an animation is set.
AABB2 BaseWidget::GetAnimatedBounds() const
{
    static const PropertyId s_offsetXId = GetPropertyId("AnimOffsetX");
    static const PropertyId s_offsetYId = GetPropertyId("AnimOffsetY");
    // Without an animation, the stored bounds are returned even if offsets are set.
    if (!m_animator.HasAnimation()) {
        return m_bounds;
    }
    const float offsetX = ReadProperty<float>(s_offsetXId);
    const float offsetY = ReadProperty<float>(s_offsetYId);
    return AABB2(m_bounds.minX + offsetX, m_bounds.minY + offsetY, m_bounds.maxX + offsetX, m_bounds.maxY + offsetY);
}

// The offset moves only the min corner and the inset pulls only the max corner in. Example: bounds
// (0,0,100,50) with offset (5,5) and inset (10,10) give (5,5,90,40).
AABB2 BaseWidget::GetExternalRenderBounds() const
{
    static const PropertyId s_offsetId = GetPropertyId("ExternalRenderOffset");
    static const PropertyId s_insetId = GetPropertyId("ExternalRenderInset");
    AABB2 bounds = GetAnimatedBounds();
    const Vector2 offset = ReadProperty<Vector2>(s_offsetId);
    const Vector2 inset = ReadProperty<Vector2>(s_insetId);
    bounds.minX += offset.x;
    bounds.minY += offset.y;
    bounds.maxX -= inset.x;
    bounds.maxY -= inset.y;
    return bounds;
}

bool BaseWidget::IsVisibleInHierarchy() const
{
    // The widget itself must be able to be visible and not Hidden before its ancestors are asked.
    if (!IsAbleToBeVisible() || m_state == UI_STATE_HIDDEN) {
        return false;
    }
    return m_parent ? m_parent->IsVisibleInHierarchy() : true;
}

int BaseWidget::GetHierarchyDepth() const
{
    // A widget without a parent has depth 1; its child has depth 2.
    return m_parent ? 1 + m_parent->GetHierarchyDepth() : 1;
}

bool BaseWidget::IsInteractive() const
{
    // Relies on the interactive states lying from UI_STATE_IDLE to UI_STATE_LOSING_FOCUS in enum
    // order.
    return m_flags.interactive && m_state >= UI_STATE_IDLE && m_state <= UI_STATE_LOSING_FOCUS;
}

bool BaseWidget::ContainsPoint(const Vector2& point) const
{
    // Hit tests use the animated bounds, so a widget sliding by an offset is hit where it is
    // drawn.
    return GetAnimatedBounds().IsPointInside(point);
}

// ---- Properties: the store does the work ----

void BaseWidget::UpdatePropertiesInternal(NamedProperties& incoming, NamedProperties& target, bool acceptUndefined)
{
    m_propertyStore.Apply(incoming, target, acceptUndefined);
}

// A data source handed again, or held by another widget too, is not deleted.
void BaseWidget::DataSourceCallback(const std::string& name, DataSource* dataSource)
{
    // Only a property named DataSource, in any letter case, is handled here.
    if (CompareStringsCaseInsensitive(name, "DataSource") != 0) {
        return;
    }
    DataSource* previous = m_dataSource;
    m_dataSource = dataSource;
    // Handing the same source again keeps it; the previous one is released only when it is
    // replaced.
    if (previous != dataSource) {
        ReleaseDataSource(*this, previous);
    }
}

bool BaseWidget::ApplyDataSourcePath()
{
    static const PropertyId s_pathId = GetPropertyId("DataSourcePath");
    std::string path;
    GetProperty<std::string>(s_pathId, &path, false);
    if (path.empty()) {
        return false;
    }
    // A path that creates no data source returns false and changes nothing.
    DataSource* dataSource = CreateDataSourceFromPath(path, true);
    if (!dataSource) {
        return false;
    }
    NamedProperties properties;
    properties.Set<DataSource*>("DataSource", dataSource);
    // The new source is applied as a DataSource property through SetProperties rather than stored
    // directly.
    SetProperties(properties, false);
    return true;
}

void BaseWidget::SetProperties(NamedProperties& incoming, bool acceptUndefined)
{
    m_propertyStore.SetProperties(incoming, acceptUndefined);
}

void BaseWidget::SetProperty(const PropertyLineSet* lines)
{
    // A null line set is ignored.
    if (lines) {
        m_propertyStore.SetPropertyLines(*lines);
    }
}

void BaseWidget::SetStyle(VornUIBasicStyle* style)
{
    m_propertyStore.SetStyle(style);
    // Children are laid out again after every style change, including the one the constructor
    // makes.
    LayOutChildren();
}

void BaseWidget::SetWidgetDefinition(VornUIBasicWidgetDefinition* definition)
{
    m_propertyStore.SetWidgetDefinition(definition);
}

void BaseWidget::UpdatePeriodicDefinitionLines()
{
    m_propertyStore.UpdatePeriodicDefinitionLines();
}

void BaseWidget::UpdatePeriodicStyleLines()
{
    m_propertyStore.UpdatePeriodicStyleLines();
}

// ---- Animations: the animator does the work ----

void BaseWidget::SetStateAnimation(const std::string& name, unsigned stateFlags, int defaultStyle)
{
    m_animator.SetStateAnimation(name, stateFlags, defaultStyle);
}

void BaseWidget::ClearStateAnimation(UIState state)
{
    m_animator.ClearStateAnimation(state);
}

void BaseWidget::ClearOverlayAnimation()
{
    m_animator.ClearOverlayAnimation();
}

PropertyAnimationInstance* BaseWidget::GetStateAnimation(UIState state) const
{
    return m_animator.GetStateAnimation(state);
}

bool BaseWidget::StartStateAnimation(UIState state)
{
    return m_animator.StartStateAnimation(state);
}

bool BaseWidget::PlayOverlayAnimation(const std::string& name)
{
    return m_animator.PlayOverlayAnimation(name);
}

float BaseWidget::UpdateAnimations(PropertyAnimationInstance* instance, int state, bool noClientPush)
{
    // instance must not be null: it is dereferenced before the animator is called.
    return m_animator.UpdateAnimations(*instance, state, noClientPush);
}

void BaseWidget::CheckForFinishedAnimations(bool noOverlayPush)
{
    m_animator.CheckForFinishedAnimations(noOverlayPush);
}

void BaseWidget::StartAnyPendingAnimations()
{
    m_animator.StartAnyPendingAnimations();
}

void BaseWidget::PrintTrackedAnimation(PropertyAnimationInstance* instance, const std::string& label)
{
    m_animator.PrintTrackedAnimation(instance, label);
}

// ---- Effects and sounds: the effects do the work ----

void BaseWidget::CreateEmitter()
{
    m_effects.CreateEmitter();
}

void BaseWidget::UpdateEmitterPositionAndOrientation(bool force)
{
    m_effects.UpdateEmitterPositionAndOrientation(force);
}

void BaseWidget::UpdateAndRenderEmitter()
{
    m_effects.UpdateAndRenderEmitter();
}

void BaseWidget::QueueOverlayEffect(const std::string& name)
{
    m_effects.QueueOverlayEffect(name);
}

bool BaseWidget::PlayQueuedOverlayEffects()
{
    return m_effects.PlayQueuedOverlayEffects();
}

bool BaseWidget::StopEffectByName(const std::string& name)
{
    return m_effects.StopEffectByName(name);
}

void BaseWidget::SetStateEffect(unsigned stateFlags, const std::string& name)
{
    m_effects.SetStateEffect(stateFlags, name);
}

bool BaseWidget::StartStateEffect(UIState state)
{
    return m_effects.StartStateEffect(state);
}

std::string BaseWidget::GetStateEffectName(UIState state) const
{
    return m_effects.GetStateEffectName(state);
}

// Takes the name of the property holding the sound handle, such as the ActivateSoundHandle that
// ActivatableWidget passes.
bool BaseWidget::PlaySound(const std::string& propertyName)
{
    return m_effects.PlaySound(propertyName);
}

bool BaseWidget::StopSound(const std::string& propertyName)
{
    return m_effects.StopSound(propertyName);
}
