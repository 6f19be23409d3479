#include "UI/VornUIBasic/Widgets/BaseWidget.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/VornApplicationInterface.h"
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/Clock.h"
#include "Motion/Effects/Emitter.h"
#include "UI/VornUIBasic/DataSources/DataSource.h"
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"
#include "UI/VornUIBasic/VornUIBasic.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// The last handle given out; only the constructor changes it, so no handle is ever given twice.
UIHandle g_lastHandle = 0;

// The live widgets by handle, beside the registry's list (oldest first): handles are unique, so a look-up
// here finds what a walk of the list would. Built on first use and never destroyed, like the list.
std::unordered_map<UIHandle, BaseWidget*>& GetHandleIndex()
{
    static auto* index = new std::unordered_map<UIHandle, BaseWidget*>();
    return *index;
}

// A widget mid-deletion is not deleted again when a handler of its own events asks for it.
std::unordered_set<const BaseWidget*>& GetWidgetsBeingDeleted()
{
    static auto* widgets = new std::unordered_set<const BaseWidget*>();
    return *widgets;
}

// Alpha times the factor, truncated, clamped to a byte.
Rgba ScaleAlpha(Rgba color, float factor)
{
    const float alpha = static_cast<float>(color.a) * factor;
    color.a = static_cast<unsigned char>(std::clamp(static_cast<int>(alpha), 0, 255));
    return color;
}

} // namespace

PropertyId GetPropertyId(const std::string& name)
{
    return HashedCaseInsensitiveString::CalculateHash(name);
}

BaseWidget* FindLiveWidgetByHandle(UIHandle handle)
{
    if (handle == UI_HANDLE_NONE) {
        return nullptr;
    }
    const auto& index = GetHandleIndex();
    auto found = index.find(handle);
    return found == index.end() ? nullptr : found->second;
}

AABB2 GetScreenBounds()
{
    VornApplicationInterface* application = VornApplicationInterface::GetCurrentInstance();
    if (!application) {
        return AABB2();
    }
    const IntVector2 size = application->GetVirtualScreenSize();
    return AABB2(0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y));
}

// ---- Construction and deletion ----

BaseWidget::BaseWidget(const std::string& name, const WidgetClassDefaults& classDefaults, BaseWidget* parent,
                       UIWidgetType type)
    : m_type(type), m_name(name), m_parent(parent), m_handle(++g_lastHandle), m_classDefaults(classDefaults)
{
    RegisterLiveInstance(this);
    GetHandleIndex()[m_handle] = this;
    m_isInLiveWidgets = true;
    try {
        m_properties.Set<std::string>("Name", name);
        m_properties.Set<UIState>("ForState", UI_STATE_HIDDEN);
        Clock* parentClock = parent ? parent->m_clock.get() : s_uiClock;
        m_clock = parentClock ? std::make_unique<Clock>(parentClock) : std::make_unique<Clock>();
        // The base SetStyle runs: the object is still a BaseWidget.
        BaseWidget::SetStyle(FindStyleByName(m_classDefaults.typeName));
    } catch (...) {
        LeaveLiveWidgets();
        throw;
    }
}

// Internal children go by handle: a handler of an earlier child's events may have deleted a later one.
BaseWidget::~BaseWidget()
{
    for (int state = 0; state < NUM_UI_STATES; ++state) {
        ClearStateAnimation(m_stateAnims[static_cast<UIState>(state)], static_cast<UIState>(state));
    }
    ClearOverlayAnimation();
    m_emitter.reset();
    const WidgetList children = std::move(m_internalChildren);
    m_internalChildren.clear();
    ForEachLiveWidget(children, [](BaseWidget& child) { Destroy(&child); });
    ReleaseDataSource(m_dataSource);
    LeaveLiveWidgets();
}

void BaseWidget::Destroy(BaseWidget* widget)
{
    if (!widget || GetWidgetsBeingDeleted().count(widget) > 0) {
        return;
    }
    GetWidgetsBeingDeleted().insert(widget);
    CallWidgetDeletionHook(widget);
    widget->PrepareForDeletion();
    delete widget;
    GetWidgetsBeingDeleted().erase(widget);
}

void BaseWidget::PrepareForDeletion()
{
    static const PropertyId s_hideEventId = GetPropertyId("HideEventToFire");
    static const PropertyId s_hideCompanionId = GetPropertyId("HideEventToFireProperty");
    static const PropertyId s_deletionEventId = GetPropertyId("DeletionEventToFire");
    static const PropertyId s_deletionCompanionId = GetPropertyId("DeletionEventToFireProperty");
    if (VornEventSystem* eventSystem = VornEventSystem::GetInstanceIfAlive()) {
        eventSystem->UnregisterEventRecipient(this);
    }
    if (m_state != UI_STATE_HIDDEN) {
        FireWidgetEvent(s_hideEventId, s_hideCompanionId, "", EmptyNamedProperties);
    }
    FireWidgetEvent(s_deletionEventId, s_deletionCompanionId, "", EmptyNamedProperties);
    LeaveLiveWidgets();
}

void BaseWidget::LeaveLiveWidgets()
{
    if (!m_isInLiveWidgets) {
        return;
    }
    m_isInLiveWidgets = false;
    UnregisterLiveInstance(this);
    GetHandleIndex().erase(m_handle);
    ForgetUpdatedWidget(this);
}

// A data source marked as its holder's is deleted only when no other live widget holds it.
void BaseWidget::ReleaseDataSource(DataSource* dataSource) const
{
    if (!dataSource || !dataSource->m_ownedByHolder) {
        return;
    }
    for (const BaseWidget* widget : GetLiveInstances()) {
        if (widget != this && widget->m_dataSource == dataSource) {
            return;
        }
    }
    delete dataSource;
}

// ---- Children ----

void BaseWidget::GetInternalChildren(WidgetList& out) const
{
    out.insert(out.end(), m_internalChildren.begin(), m_internalChildren.end());
}

void BaseWidget::GetAllChildren(WidgetList& out) const
{
    out.insert(out.end(), m_internalChildren.begin(), m_internalChildren.end());
}

void BaseWidget::AddInternalChild(BaseWidget* child)
{
    if (std::find(m_internalChildren.begin(), m_internalChildren.end(), child) != m_internalChildren.end()) {
        return;
    }
    m_internalChildren.push_back(child);
    InheritExpressionContext(child);
}

void BaseWidget::RemoveInternalChild(BaseWidget* child)
{
    auto found = std::find(m_internalChildren.begin(), m_internalChildren.end(), child);
    if (found != m_internalChildren.end()) {
        m_internalChildren.erase(found);
    }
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
    if (!m_expressionContext.HasComponents()) {
        return;
    }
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
    if (properties.GetByHash(s_expressionId, expression) != PROPERTY_FETCH_OK) {
        return false;
    }
    bool changed = false;
    if (expression.HasComponents()) {
        changed = m_expressionContext.MergeFrom(expression);
        if (changed) {
            InheritExpressionContextToChildren();
        }
    }
    properties.RemovePropertyByHash(s_expressionId);
    return changed;
}

std::string BaseWidget::ResolveExpressionText(const std::string& text) const
{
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
    if (!m_stateAnim && !m_overlayAnim) {
        return m_bounds;
    }
    const float offsetX = ReadProperty<float>(s_offsetXId);
    const float offsetY = ReadProperty<float>(s_offsetYId);
    return AABB2(m_bounds.minX + offsetX, m_bounds.minY + offsetY, m_bounds.maxX + offsetX, m_bounds.maxY + offsetY);
}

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
    if (!IsAbleToBeVisible() || m_state == UI_STATE_HIDDEN) {
        return false;
    }
    return m_parent ? m_parent->IsVisibleInHierarchy() : true;
}

int BaseWidget::GetHierarchyDepth() const
{
    return m_parent ? 1 + m_parent->GetHierarchyDepth() : 1;
}

bool BaseWidget::IsInteractive() const
{
    return m_interactive && m_state >= UI_STATE_IDLE && m_state <= UI_STATE_LOSING_FOCUS;
}

bool BaseWidget::ContainsPoint(const Vector2& point) const
{
    return GetAnimatedBounds().IsPointInside(point);
}

void BaseWidget::AddPeriodicDefinitionLines(const VornUIBasicWidgetDefinition& definition,
                                            const std::vector<PeriodicPropertyLine>& lines)
{
    if (lines.empty()) {
        return;
    }
    HoldDefinition(&definition);
    m_periodicDefinitionLines.insert(m_periodicDefinitionLines.end(), lines.begin(), lines.end());
}

void BaseWidget::HoldDefinition(const VornUIBasicWidgetDefinition* definition)
{
    if (!definition) {
        return;
    }
    std::shared_ptr<const VornUIBasicWidgetDefinition> owner = definition->weak_from_this().lock();
    if (owner && std::find(m_heldDefinitions.begin(), m_heldDefinitions.end(), owner) == m_heldDefinitions.end()) {
        m_heldDefinitions.push_back(std::move(owner));
    }
}
