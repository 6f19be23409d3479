#include "UI/VornUIBasic/Containers/ContainerWidget.h"
#include "UI/VornUIBasic/Debugging/WidgetDebugColors.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/WidgetTraces.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr UIPropertyRow CONTAINER_PROPERTIES[] = {
    // A virtual container never takes input itself: what no child handles stays unhandled.
    {"Container", "Virtual", PROPERTY_TYPE_BOOL, "true", PROPERTY_NOT_CONSUMED, 0},
    // Applying it, with any text, deletes every external child.
    {"Container", "DestroyChildren", PROPERTY_TYPE_STRING, "", PROPERTY_NOT_STORED, CALLBACK_STRING},
    {"Container", "AcceptsDockingChildren", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"Container", "SortChildrenOnZ", PROPERTY_TYPE_BOOL, "false", 0, 0},
};

constexpr const char* CHECKING_CONTINUED_FOCUS_MESSAGE =
    "TRACKED WIDGET: %s (#%d) has child (#%d, %s) checking continued focus\n";
constexpr const char* KEEPING_FOCUS_MESSAGE = "TRACKED WIDGET: %s (#%d) has child (#%d, %s) keeping focus\n";
constexpr const char* CLAIMED_FOCUS_MESSAGE =
    "TRACKED WIDGET: %s (#%d) had one of its children (#%d, %s) claim focus\n";
constexpr const char* CONTAINER_POINTER_TRACE = "%.*s CH %s (#%d %s)\n";
constexpr const char* CONTAINER_OFF_SCREEN_TRACE = "%.*s CH %s (for #%d %s)\n";

// The input event kinds of the keyboard: key down, key repeat, key up and character.
constexpr int FIRST_KEYBOARD_EVENT_KIND = 1;
constexpr int LAST_KEYBOARD_EVENT_KIND = 4;

} // namespace

WidgetClassDefaults& ContainerWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    BaseWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : CONTAINER_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    return record;
}

ContainerWidget::ContainerWidget(const std::string& name, const WidgetClassDefaults& classDefaults, BaseWidget* parent,
                                 UIWidgetType type)
    : BaseWidget(name, classDefaults, parent, type)
{}

// The children went in PrepareForDeletion.
ContainerWidget::~ContainerWidget() = default;

// The external children die first, as they always have, each firing its own events.
void ContainerWidget::PrepareForDeletion()
{
    // The container's own body, also in derived classes that pass the operation on elsewhere.
    ContainerWidget::DeleteChildren("");
    BaseWidget::PrepareForDeletion();
}

bool ContainerWidget::HasChild(const BaseWidget* child) const
{
    return std::find(m_externalChildren.begin(), m_externalChildren.end(), child) != m_externalChildren.end();
}

void ContainerWidget::AddDynamicChild(BaseWidget* child)
{
    if (HasChild(child)) {
        return;
    }
    m_externalChildren.push_back(child);
    child->AttachToParent(this);
    m_childrenSortedOnZ = false;
    InheritExpressionContext(child);
}

void ContainerWidget::InitializeDynamicChild(BaseWidget* child)
{
    SyncChildState(child);
    LayOutChildren();
    MarkLayoutDirty();
}

void ContainerWidget::SyncChildState(BaseWidget* child)
{
    if (IsVisible()) {
        child->Show();
    } else {
        child->Hide();
    }
    if (!GetFlags().enabled || !GetFlags().enabledByParent) {
        child->Disable(true);
    }
}

bool ContainerWidget::ListsChild(const BaseWidget& child) const
{
    return std::find(m_externalChildren.begin(), m_externalChildren.end(), &child) != m_externalChildren.end() ||
           BaseWidget::ListsChild(child);
}

// Only detaches: the child is not deleted.
void ContainerWidget::RemoveChild(BaseWidget* child)
{
    ClearFocusedChild(child);
    auto found = std::find(m_externalChildren.begin(), m_externalChildren.end(), child);
    if (found != m_externalChildren.end()) {
        m_externalChildren.erase(found);
        child->DetachFromParent();
    }
    MarkLayoutDirty();
    m_childrenSortedOnZ = false;
}

// A virtual container held the focus only for its child, so it lets go with it.
void ContainerWidget::ClearFocusedChild(BaseWidget* child)
{
    if (child != m_focusedChild) {
        return;
    }
    m_focusedChild = nullptr;
    if (IsVirtual() && HasFocus()) {
        ReleaseFocus();
    }
}

// Focus rises through the tree: the container takes it with its child. The child it had is forgotten before
// it lets go: a virtual container would otherwise let go with it, taking the focus from the new child too.
bool ContainerWidget::SetFocusedChild(BaseWidget* child)
{
    if (m_focusedChild != child) {
        DropFocusedChild();
    }
    m_focusedChild = child;
    GrabFocus();
    return true;
}

// A container that dies takes every child along; one asked to delete its children keeps those that are parts
// of a composite (a tab view's buttons in a button container, a rollup's lines), which go only with it.
void ContainerWidget::DeleteChildren(const std::string& namePattern)
{
    const std::string pattern = ToLowerCase(namePattern);
    const bool dying = GetContext().GetWidgets().IsBeingDeleted(this);
    WidgetList victims;
    for (BaseWidget* child : m_externalChildren) {
        if ((pattern.empty() || ToLowerCase(child->GetName()).find(pattern) != std::string::npos) &&
            (dying || !RefuseDeletingPartAlone(*child))) {
            victims.push_back(child);
        }
    }
    // The focus is dropped quietly: a virtual container keeps what it holds while its children go.
    ForEachLiveWidget(victims, [this](BaseWidget& victim) {
        if (m_focusedChild == &victim) {
            m_focusedChild = nullptr;
        }
        Destroy(&victim);
    });
    m_childrenSortedOnZ = false;
    MarkLayoutDirty();
}

void ContainerWidget::SortChildrenOnZ()
{
    static const PropertyId s_zId = GetPropertyId("Z");
    m_childrenSortedOnZ = true;
    if (m_externalChildren.size() < 2) {
        return;
    }
    std::vector<std::pair<float, BaseWidget*>> byZ;
    byZ.reserve(m_externalChildren.size());
    for (BaseWidget* child : m_externalChildren) {
        float z = 0.0f;
        child->GetProperty<float>(s_zId, &z);
        byZ.emplace_back(z, child);
    }
    std::stable_sort(byZ.begin(), byZ.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    m_externalChildren.clear();
    for (const auto& [z, child] : byZ) {
        m_externalChildren.push_back(child);
    }
}

bool ContainerWidget::IsKeyboardEventKind(int kind) const
{
    return kind >= FIRST_KEYBOARD_EVENT_KIND && kind <= LAST_KEYBOARD_EVENT_KIND;
}

void ContainerWidget::GetAllChildren(WidgetList& out) const
{
    BaseWidget::GetAllChildren(out);
    out.insert(out.end(), m_externalChildren.begin(), m_externalChildren.end());
}

bool ContainerWidget::CanFinishHiding() const
{
    for (const BaseWidget* child : m_externalChildren) {
        if (child->GetState() != UI_STATE_HIDDEN) {
            return false;
        }
    }
    return BaseWidget::CanFinishHiding();
}

bool ContainerWidget::IsSelectedOrActivated() const
{
    return (m_focusedChild && m_focusedChild->IsSelectedOrActivated()) || BaseWidget::IsSelectedOrActivated();
}

void ContainerWidget::StringCallback(const std::string& name, const std::string& value, const std::string& extension)
{
    if (ToLowerCase(name) == "destroychildren") {
        DeleteChildren("");
        return;
    }
    BaseWidget::StringCallback(name, value, extension);
}

void ContainerWidget::Update()
{
    static const PropertyId s_sortId = GetPropertyId("SortChildrenOnZ");
    if (ReadProperty<bool>(s_sortId) && !m_childrenSortedOnZ) {
        SortChildrenOnZ();
    }
    BaseWidget::Update();
}

void ContainerWidget::ScaleSizeAndOffset(float scaleX, float scaleY)
{
    BaseWidget::ScaleSizeAndOffset(scaleX, scaleY);
    ForEachLiveWidget(m_externalChildren, [=](BaseWidget& child) { child.ScaleSizeAndOffset(scaleX, scaleY); });
}

// What is left of an incoming set goes to the internal children only, as in BaseWidget: the external
// children have their own sets.
void ContainerWidget::SetPropertiesOnChildren(NamedProperties& incoming, NamedProperties& target, bool acceptUndefined)
{
    if (!IsAbleToBeVisible()) {
        m_focusedChild = nullptr;
    }
    BaseWidget::SetPropertiesOnChildren(incoming, target, acceptUndefined);
}

std::string ContainerWidget::DumpChildren() const
{
    if (GetInternalChildList().empty() && m_externalChildren.empty()) {
        return "Total of 0 internal and external children.";
    }
    std::string text = Stringf(
        "Total of %d internal children and %d external children:", static_cast<int>(GetInternalChildList().size()),
        static_cast<int>(m_externalChildren.size()));
    for (const BaseWidget* child : GetInternalChildList()) {
        text += Stringf("\n    (internal) #%d: %s", child->GetHandle(), child->GetName().c_str());
    }
    for (const BaseWidget* child : m_externalChildren) {
        text += Stringf("\n    (external) #%d: %s", child->GetHandle(), child->GetName().c_str());
    }
    return text;
}

// ---- Input ----

bool ContainerWidget::IsVirtual() const
{
    static const PropertyId s_virtualId = GetPropertyId("Virtual");
    return ReadProperty<bool>(s_virtualId);
}

// Forgotten before it lets go, so that its release does not make this container let go as well.
void ContainerWidget::DropFocusedChild()
{
    BaseWidget* child = m_focusedChild;
    m_focusedChild = nullptr;
    if (child) {
        child->ReleaseFocus();
    }
}

bool ContainerWidget::HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra)
{
    if (m_focusedChild && m_focusedChild->HandleInputEvent(kind, key, handledBy, extra)) {
        return true;
    }
    // Also when the focused child let go of the focus while it handled the event.
    if (!m_focusedChild && AskLiveWidgetsLastFirst(m_externalChildren, [&](BaseWidget& child) {
            return child.IsVisible() && child.HandleInputEvent(kind, key, handledBy, false);
        })) {
        return true;
    }
    if (IsKeyboardEventKind(kind) && AskLiveWidgetsLastFirst(m_externalChildren, [&](BaseWidget& child) {
            return child.IsVisible() && child.AcceptsKeyboardInputWithoutFocus() &&
                   child.HandleInputEvent(kind, key, handledBy, true);
        })) {
        return true;
    }
    return !IsVirtual() && BaseWidget::HandleInputEvent(kind, key, handledBy, false);
}

void ContainerWidget::PrintPointerTrace(const char* format, const std::string& message, bool transformed) const
{
    ConsolePrintfColored(GetPointerTraceColor(IsTracked(), transformed), format,
                         GetWidgetTraceIndentation(GetHierarchyDepth()), WIDGET_TRACE_INDENTATION, message.c_str(),
                         GetHandle(), GetName().c_str());
}

// True when the focused child took the pointer again and keeps the focus; false when the other children
// are to be asked.
bool ContainerWidget::OfferPointerToFocusedChild(const Vector2& local)
{
    BaseWidget* child = m_focusedChild;
    if (!child->IsVisible()) {
        DropFocusedChild();
        return false;
    }
    if (!child->IsSelectedOrActivated()) {
        return false;
    }
    if (IsTracked()) {
        ConsolePrintfColored(WIDGET_TRACKING_COLOR, CHECKING_CONTINUED_FOCUS_MESSAGE, GetName().c_str(), GetHandle(),
                             child->GetHandle(), child->GetName().c_str());
    }
    const UIHandle childHandle = child->GetHandle();
    const bool took = child->HandlePointerMoveEvent(local);
    if (!took && m_focusedChild == child) {
        DropFocusedChild();
        return false;
    }
    if (m_focusedChild && IsTracked()) {
        ConsolePrintfColored(WIDGET_TRACKING_COLOR, KEEPING_FOCUS_MESSAGE, GetName().c_str(), GetHandle(), childHandle,
                             m_focusedChild->GetName().c_str());
    }
    return took;
}

// A container whose transform has no inverse is hit by nothing, as if it lay off screen.
bool ContainerWidget::HandlePointerMoveEvent(const Vector2& point)
{
    Vector2 local;
    const bool mapped = MapPointFromParent(point, local);
    const bool transformed = local.x != point.x || local.y != point.y;
    const bool verbose = GetContext().GetFrame().verboseDump;
    if (verbose && mapped) {
        PrintPointerTrace(CONTAINER_POINTER_TRACE, DescribePointerMapping(point, local), transformed);
    }
    const bool pushed = PushScissor(false);
    if (!mapped || !IsOnScreen()) {
        DropFocusedChild();
        if (verbose) {
            PrintPointerTrace(CONTAINER_OFF_SCREEN_TRACE, "outside parent bounds", transformed);
        }
        if (pushed) {
            PopScissor(false);
        }
        return false;
    }
    bool handled = m_focusedChild && OfferPointerToFocusedChild(local);
    if (!handled) {
        BaseWidget* taker = AskLiveWidgetsLastFirst(m_externalChildren, [&local](BaseWidget& child) {
            return child.IsVisible() && child.IsInteractive() && child.HandlePointerMoveEvent(local);
        });
        if (taker && taker != m_focusedChild) {
            if (IsTracked()) {
                ConsolePrintfColored(WIDGET_TRACKING_COLOR, CLAIMED_FOCUS_MESSAGE, GetName().c_str(), GetHandle(),
                                     taker->GetHandle(), taker->GetName().c_str());
            }
            SetFocusedChild(taker);
        }
        handled = taker != nullptr;
    }
    if (pushed) {
        PopScissor(false);
    }
    if (handled) {
        return true;
    }
    return !IsVirtual() && BaseWidget::HandlePointerMoveEvent(point);
}
