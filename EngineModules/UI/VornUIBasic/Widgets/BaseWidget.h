#pragma once
// The root of every widget: a UI handle (1, 2, 3 ... in creation order, never reused), a name, a type code, a
// clock below its parent's, a state (one of twelve) and its properties. It ties its parts together, each a
// class it owns and hands its operations to: WidgetPropertyStore (Properties/: the layers, GetProperty, and
// the routing and application of every set that reaches the widget), WidgetAnimator (Animation/: the state
// and overlay animations), WidgetEffects (Effects/: the emitter, the effects, the sounds), and, as the client
// of its animatables, WidgetAnimatableClient (Animation/). Hierarchy, states and events, layout, drawing and
// input are its own.
//
// A widget shares the UI context it was made in (Context/UIContext.h) and is in its registry until its
// deletion begins. It owns its internal children and, as a container, the children hung under it. It dies
// only through Destroy (a std::unique_ptr of one is a WidgetPointer), which fires its hide and deletion
// events while it is whole. A widget class builds on the virtual operations, which keep their slot order,
// and on the protected surface below; nothing else of the base is open to it.
#include "Core/Events/EventRecipient.h"
#include "Core/Interfaces/VornCollectedClassInterface.h"
#include "Core/Math/AABB2.h"
#include "Core/Math/Alignment.h"
#include "Core/Math/Rgba.h"
#include "Core/Math/Vector2.h"
#include "Core/Variables/VornExpression.h"
#include "UI/VornUIBasic/Animation/WidgetAnimatableClient.h"
#include "UI/VornUIBasic/Animation/WidgetAnimator.h"
#include "UI/VornUIBasic/Effects/WidgetEffects.h"
#include "UI/VornUIBasic/Properties/WidgetPropertyStore.h"
#include "UI/VornUIBasic/Widgets/WidgetFlags.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"
#include "UI/VornUIBasic/Widgets/WidgetRegistry.h"
#include "UI/VornUIBasic/Widgets/WidgetRenderTransforms.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

class Clock;
class DataSource;
class TableHeader;
class Texture;
class UIContext;
class VornUIBasicObjectInterface;
struct RgbaInterval;

class BaseWidget : public EventRecipient, public VornCollectedClassInterface<BaseWidget>, public WidgetAnimatableClient
{
public:
    using WidgetList = std::list<BaseWidget*>;

    // The record of the 185 properties every widget has (their Style default is the class name).
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);
    // The one way a widget dies, whoever deletes it: it leaves the list of the parent that holds it, the
    // deletion hook hears of it, its events stop, it fires its hide (unless Hidden) and deletion events,
    // leaves the registry, and then its parts go. Null: nothing.
    static void Destroy(BaseWidget* widget);

    // ---- Virtual operations, in slot order ----
    virtual bool IsInteractive() const;
    virtual bool ContainsPoint(const Vector2& point) const;
    virtual bool CanFinishHiding() const;
    virtual bool IsVisible() const;
    virtual bool IsSelectedOrActivated() const;
    // Containers add their own children to the second list.
    virtual void GetInternalChildren(WidgetList& out) const;
    virtual void GetAllChildren(WidgetList& out) const;
    virtual void SetStyle(VornUIBasicStyle* style);
    virtual void SetWidgetDefinition(VornUIBasicWidgetDefinition* definition);
    // rect is in-out: on return it holds what is left of it for the parent's next docked child.
    virtual void SetParentBounds(AABB2& rect);
    virtual void SetBounds(const AABB2& bounds);
    virtual bool SetStateByName(const std::string& name);
    virtual bool SetState(UIState state);
    virtual void SetProperties(NamedProperties& incoming, bool acceptUndefined);
    virtual void SetProperty(const PropertyLineSet* lines);
    // What property application hands a value to; extension is the text after '^' in the name.
    virtual void BoolCallback(const std::string& name, bool value, const std::string& extension);
    virtual void StringCallback(const std::string& name, const std::string& value, const std::string& extension);
    virtual void TextureNameCallback(const std::string& name, const std::string& textureName);
    virtual void TextureCallback(const std::string& name, Texture* texture);
    virtual void TableHeaderCallback(const std::string& name, TableHeader* header);
    virtual void DataSourceCallback(const std::string& name, DataSource* dataSource);
    virtual void VectorCallback(const std::string& name, const Vector2& value);
    virtual void RgbaCallback(const std::string& name, const Rgba& value);
    virtual void RgbaIntervalCallback(const std::string& name, const RgbaInterval& value);
    virtual void ParametricCallback(const std::string& name, float value);
    virtual void FloatCallback(const std::string& name, float value);
    virtual void IntCallback(const std::string& name, int value);
    // Two slots that no class overrides and nothing calls.
    virtual void UnusedCallbackSlot13() {}
    virtual void UnusedCallbackSlot14() {}
    virtual void PropertyLineSetChangedCallback(const std::string& name, PropertyLineSet* lines);
    virtual void VornExpressionCallback(const std::string& name, const VornExpression& expression);
    virtual void ObjectInterfaceCallback(const std::string& name, VornUIBasicObjectInterface* objectInterface);
    virtual void DockingStyleCallback(const std::string& name, UIDockingStyle style);
    // The animator's (WidgetAnimator.h).
    virtual void SetStateAnimation(const std::string& name, unsigned stateFlags, int defaultStyle);
    virtual void ClearStateAnimation(UIState state);
    virtual void ClearOverlayAnimation();
    virtual PropertyAnimationInstance* GetStateAnimation(UIState state) const;
    virtual bool StartStateAnimation(UIState state);
    virtual bool PlayOverlayAnimation(const std::string& name);
    virtual float UpdateAnimations(PropertyAnimationInstance* instance, int state, bool noClientPush);
    virtual void CheckForFinishedAnimations(bool noOverlayPush);
    virtual void StartAnyPendingAnimations();
    virtual void PrintTrackedAnimation(PropertyAnimationInstance* instance, const std::string& label);
    // The effects' (WidgetEffects.h).
    virtual void UpdateAndRenderEmitter();
    virtual void UpdateEmitterPositionAndOrientation(bool force);
    virtual void Update();
    virtual void UpdateDebug() {}
    virtual void UpdatePeriodicStyleLines();
    virtual void UpdatePeriodicDefinitionLines();
    virtual bool StartStateAnimationAndEffect(UIState state);
    virtual Vector2 ComputeSize(const Vector2& minSize, const Vector2& maxSize, const WidgetList& children);
    virtual AABB2 ComputeInteriorBounds(const AABB2& bounds) const;
    virtual void CheckBounds();
    virtual void LayOutChildren();
    virtual void OnChildShown(BaseWidget* child);
    virtual void OnChildHidden(BaseWidget* child);
    virtual void MakeVisible();
    virtual bool MakeChildVisible(BaseWidget* child);
    // False without a renderer.
    virtual bool Draw();
    virtual void Render();
    // The pointer in the parent's coordinates; true when focus is held on the path to a widget under it.
    virtual bool HandlePointerMoveEvent(const Vector2& point);
    virtual bool Enable(bool fromParent);
    virtual bool Disable(bool fromParent);
    virtual bool Show();
    virtual bool Hide();
    virtual void UpdateChildren();
    virtual void RenderChildren();
    virtual void GrabFocus();
    virtual void ReleaseFocus();
    virtual void PushTransform();
    virtual void PopTransform();
    virtual void ScaleSizeAndOffset(float scaleX, float scaleY);
    virtual Vector2 ComputeAlignedPosition(Alignment2D alignment, const Vector2& point, const Vector2& size) const;
    virtual bool PlaySound(const std::string& propertyName);
    virtual bool StopSound(const std::string& propertyName);
    // The events a text property names, with the widget's arguments; an affix beginning with "-" is a suffix.
    virtual bool FireWidgetEventWithPointer(const std::string& name, const std::string& affix,
                                            const NamedProperties& baseSet);
    virtual bool FireWidgetEvent(PropertyId nameId, PropertyId companionId, const std::string& prefix,
                                 const NamedProperties& baseSet);
    virtual bool AcceptsKeyboardInputWithoutFocus() const { return false; }
    virtual bool HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra);
    // Containers, windows and menus give these five bodies. RemoveChild only takes the child out of the lists
    // (and whatever the container keeps of it); it does not delete it.
    virtual void RemoveChild(BaseWidget* /*child*/) {}
    // True when the child stands in one of this widget's own lists of children: the internal ones, and a
    // container's.
    virtual bool ListsChild(const BaseWidget& child) const;
    virtual void ClearFocusedChild(BaseWidget* /*child*/) {}
    virtual void UnusedChildSlot() {}
    virtual void OnChildMenuOpened(BaseWidget* /*child*/) {}
    virtual void OnChildMenuClosed(BaseWidget* /*child*/) {}
    virtual bool ChildResizeRequest(BaseWidget* child, const Vector2& requestedSize);
    virtual void SetPropertiesOnChildren(NamedProperties& incoming, NamedProperties& target, bool acceptUndefined);
    virtual std::string DumpChildren() const;
    // Shifts the widget's rectangles and those of every widget below it by the delta, as its parent's move
    // places them when no size changes, laying nothing out again. A class that places parts no child list
    // holds moves them too.
    virtual void TranslateLaidOutBounds(const Vector2& delta);

    // ---- Properties (WidgetPropertyStore.h) ----
    template <typename T>
    int GetProperty(PropertyId id, T* out, bool required = true, int layers = PROPERTY_LAYERS_ALL) const
    {
        return m_propertyStore.Resolve<T>(
            id, out, required, layers,
            {m_state, m_animator.GetOverlayAnimation(), m_animator.GetPlayingStateAnimation()});
    }
    // A property that must resolve: the class defaults hold every property the base reads.
    template <typename T> T ReadProperty(PropertyId id) const
    {
        T value{};
        GetProperty<T>(id, &value);
        return value;
    }
    // The factory and the styles fill the layers through it (ApplyStyleLineSets, AddPeriodicDefinitionLines).
    WidgetPropertyStore& GetPropertyStore() { return m_propertyStore; }
    const WidgetPropertyStore& GetPropertyStore() const { return m_propertyStore; }
    const NamedProperties& GetOwnProperties() const { return m_propertyStore.GetOwnProperties(); }
    const WidgetClassDefaults& GetClassDefaults() const { return m_propertyStore.GetClassDefaults(); }
    VornUIBasicStyle* GetStyle() const { return m_propertyStore.GetStyle(); }
    VornUIBasicWidgetDefinition* GetWidgetDefinition() const { return m_propertyStore.GetWidgetDefinition(); }
    // The handlers of the events properties subscribe the widget to.
    void OnSetVisibilityEvent(NamedProperties& args);
    void OnSubscribedEvent(NamedProperties& args, const std::string& eventName, int handlerCount);

    // ---- Animations and effects (WidgetAnimator.h, WidgetEffects.h) ----
    const WidgetAnimator& GetAnimator() const { return m_animator; }
    const WidgetEffects& GetEffects() const { return m_effects; }
    void CreateEmitter();
    void QueueOverlayEffect(const std::string& name);
    bool PlayQueuedOverlayEffects();
    bool StopEffectByName(const std::string& name);
    void SetStateEffect(unsigned stateFlags, const std::string& name);
    bool StartStateEffect(UIState state);
    std::string GetStateEffectName(UIState state) const;

    // ---- Clipping and transforms ----
    // True when it clipped to the parent's rectangle; one PopScissor with the same withRenderer undoes it.
    bool PushScissor(bool withRenderer);
    void PopScissor(bool withRenderer);
    bool IsOnScreen() const;
    const WidgetRenderTransforms& GetRenderTransforms() const { return m_renderTransforms; }
    // False when the widget's transform has no inverse: nothing is hit inside such a widget.
    bool MapPointFromParent(const Vector2& parentPoint, Vector2& localPoint) const;

    // ---- Hierarchy, expression context, states, layout ----
    // Marks a widget this one made as one of its parts, wherever it hangs: it lives and dies with this
    // widget, which reaches it by a WidgetLink, and the UI module refuses to delete it alone.
    void TakeAsPart(BaseWidget& part) { part.m_partOwner = this; }
    // An internal child is a part (TakeAsPart). A widget's parent is the widget whose list holds it, from the
    // moment it is listed until it dies or is removed.
    void AddInternalChild(BaseWidget* child);
    void RemoveInternalChild(BaseWidget* child);
    void ShowChildren();
    void HideChildren();
    void InheritExpressionContext(BaseWidget* child);
    void InheritExpressionContextToChildren();
    bool MergeExpressionFromProperties(NamedProperties& properties);
    std::string ResolveExpressionText(const std::string& text) const;
    void SetVisibility(bool visible);
    void SetEnabled(bool enabled);
    UIState GetStateAfterAppearing() const;
    bool HasFocus() const;
    // availableRect receives what docking leaves of the parent's rectangle.
    AABB2 ComputeBounds(AABB2* availableRect);
    // Puts the widget at the bounds, taking its subtree along by one translation (TranslateLaidOutBounds):
    // for a move that changes no size, such as a new Offset. Bounds of another size lay it out (SetBounds).
    void MoveBounds(const AABB2& bounds);
    // Takes bounds of another size with no layout of the children: for a widget that only follows the extent
    // of content its owner places itself, whose children stand where they were put.
    void ResizeBoundsAroundContent(const AABB2& bounds);
    Vector2 ComputeDesiredSize();
    void ApplyAnchoring(const AABB2& oldParentBounds, const AABB2& newParentBounds);
    // The layout is computed again at the next CheckBounds (also for a builder that added children itself).
    void MarkLayoutDirty() { m_flags.layoutDirty = true; }

    // ---- The pointer gesture ----
    // A widget that follows a pressed pointer (a drag, or a press that may become one) holds the UI context's
    // one pointer gesture from the press on (BeginPointerGesture). The gesture ends at the left button's
    // release wherever it comes, also one the widget never hears (the UI module ends the gesture after
    // offering the release to the widgets), at the widget's loss of focus and as it hides, its window popped
    // or hidden too: no drag outlives its button, and a pointer coming back with the button up drags nothing.
    bool HoldsPointerGesture() const;
    // Nothing unless the widget holds the gesture: it lets go of it, then its press or drag comes to rest
    // (OnPointerGestureEnded).
    void EndPointerGesture();

    // ---- Accessors ----
    bool IsTracked() const;
    bool IsTransparent() const;
    bool IsAbleToBeVisible() const;
    bool IsDocked() const;
    Rgba GetBaseColor() const;
    Rgba GetBorderColor() const;
    Rgba GetTintColor() const;
    Rgba GetOverlayTintColor() const;
    float GetTintGradient() const;
    Vector2 GetMinBaseTextureCoords() const;
    Vector2 GetMaxBaseTextureCoords() const;
    Vector2 GetMinOverlayTextureCoords() const;
    Vector2 GetMaxOverlayTextureCoords() const;
    AABB2 GetBounds() const { return m_bounds; }
    const AABB2& GetParentBounds() const { return m_parentBounds; }
    AABB2 GetAnimatedBounds() const;
    AABB2 GetExternalRenderBounds() const;
    bool IsVisibleInHierarchy() const;
    int GetHierarchyDepth() const;
    UIHandle GetHandle() const { return m_handle; }
    const std::string& GetName() const { return m_name; }
    UIWidgetType GetType() const { return m_type; }
    UIState GetState() const { return m_state; }
    BaseWidget* GetParent() const { return m_parent; }
    // The composite that made the widget as one of its parts; null for a widget nobody made so, or whose
    // maker is gone.
    BaseWidget* GetPartOwner() const { return m_partOwner.Get(); }
    void DetachFromParent() { m_parent = nullptr; }
    void AttachToParent(BaseWidget* parent) { m_parent = parent; }
    Clock& GetClock() const { return *m_clock; }
    UIContext& GetContext() const { return *m_context; }
    const VornExpression& GetExpressionContext() const { return m_expressionContext; }
    const WidgetList& GetInternalChildList() const { return m_internalChildren; }
    unsigned GetInternalChildFlags() const { return m_internalChildFlags; }
    void SetInternalChildFlags(unsigned flags) { m_internalChildFlags = flags; }
    const WidgetFlags& GetFlags() const { return m_flags; }
    DataSource* GetDataSource() const { return m_dataSource; }
    // Makes a data source from the text property DataSourcePath (creating the effect's animatable when it
    // has none) and applies it as the property DataSource. False, silently, for an empty or unknown path.
    bool ApplyDataSourcePath();
    // Moves the widget to another value of its data source without running a property callback: a table's
    // cells follow its scrolling this way, a screenful at a time.
    void SetDataSourceIndexQuietly(int index);
    VornUIBasicObjectInterface* GetObjectInterface() const { return m_objectInterface; }
    const WidgetUpdateTiming& GetUpdateTiming() const { return m_updateTiming; }
    const Vector2& GetLocalPointerPosition() const { return m_localPointerPosition; }

    // ---- Debugging ----
    void DumpProperties(const std::string& propertyName) const;
    static void DumpPropertySet(const NamedProperties& set, const std::string& propertyName, const Rgba& color);

protected:
    // ---- The surface a widget class builds on ----
    // A class passes its class-defaults record and type code; it is deleted through Destroy only.
    BaseWidget(const std::string& name, const WidgetClassDefaults& classDefaults, BaseWidget* parent,
               UIWidgetType type);
    ~BaseWidget() override;
    // The first part of Destroy, while the widget is whole: containers delete their children here.
    virtual void PrepareForDeletion();
    // Takes the pointer gesture, ending the one another widget holds: one gesture at a time, so that a
    // container's press that a child's drag takes over comes to rest too.
    void BeginPointerGesture();
    // The class's press or drag comes to rest; once for each gesture, as it ends. What a release the widget
    // hears does besides (a commit, a glide, a key frame added), its release handling does before it ends
    // the gesture.
    virtual void OnPointerGestureEnded() {}
    // The own state-independent values, written with no property processing (a class's own defaults for its
    // instances, what it computes); UpdatePropertiesInternal applies a set into a target as SetProperties does.
    NamedProperties& GetPlainOwnProperties() { return m_propertyStore.GetOwnProperties(); }
    void UpdatePropertiesInternal(NamedProperties& incoming, NamedProperties& target, bool acceptUndefined);
    // The label classes clear the font change they took.
    void ClearFontDirty() { m_flags.fontDirty = false; }
    // Whether interaction is allowed at all (windows switch it with their place in the window stack).
    bool IsInteractionAllowed() const { return m_flags.interactive; }
    void SetInteractionAllowed(bool allowed) { m_flags.interactive = allowed; }
    // Where the pointer is in the widget's own coordinates, for a class that maps it itself.
    void SetLocalPointerPosition(const Vector2& point) { m_localPointerPosition = point; }
    // For a class that follows the pointer itself: maps a move given in the parent's space into the widget's
    // own (a point that cannot be mapped takes the focus away) and, under the widget's scissor, hands it to
    // track while the widget shows on screen. True when track took the move.
    template <typename Track> bool RoutePointerMoveToOwnSpace(const Vector2& parentPoint, Track&& track);
    // Outside the widget the pointer takes its focus away; inside, an interactive widget takes the focus.
    // True when the point is inside.
    bool FollowPointerWithFocus(const Vector2& localPoint);

private:
    // The widget's parts: the widget split by area.
    friend class WidgetPropertyStore;
    friend class WidgetAnimator;
    friend class WidgetEffects;

    // The arguments every widget event carries.
    void AddWidgetEventArguments(NamedProperties& args) const;
    // The follow-on of a transitional state that no animation holds; none for a resting state.
    UIState GetImmediateFollowOn(UIState entered) const;
    void DebugPrint(const std::string& text);
    void RefreshObjectInterface();
    void LeaveLiveWidgets();
    // Out of the parent's list of children, and the parent forgotten.
    void LeaveParent();

    // First, so it goes last.
    std::shared_ptr<UIContext> m_context;
    UIWidgetType m_type;
    std::string m_name;
    BaseWidget* m_parent;
    WidgetLink<BaseWidget> m_partOwner;
    std::unique_ptr<Clock> m_clock;
    UIState m_state = UI_STATE_HIDDEN;
    UIHandle m_handle;
    WidgetFlags m_flags;
    AABB2 m_bounds;
    AABB2 m_parentBounds;
    WidgetList m_internalChildren;
    unsigned m_internalChildFlags = 0;
    VornUIBasicObjectInterface* m_objectInterface = nullptr;
    VornExpression m_expressionContext;
    WidgetUpdateTiming m_updateTiming;
    DataSource* m_dataSource = nullptr;
    int m_dataSourceIndex = -1;
    WidgetRenderTransforms m_renderTransforms;
    // Where the latest pointer move that reached the visible widget was, in its own coordinates.
    Vector2 m_localPointerPosition;
    WidgetPropertyStore m_propertyStore;
    WidgetAnimator m_animator;
    WidgetEffects m_effects;
};

// A part goes only with its composite: true, after a red line naming the composite to delete instead, for a
// part of a live composite. Whoever deletes a widget on request asks this first; a composite deleting its
// own parts, and a widget taking its children along as it dies, do not.
bool RefuseDeletingPartAlone(const BaseWidget& widget);

template <typename Track> bool BaseWidget::RoutePointerMoveToOwnSpace(const Vector2& parentPoint, Track&& track)
{
    Vector2 local;
    if (!MapPointFromParent(parentPoint, local)) {
        if (HasFocus()) {
            ReleaseFocus();
        }
        return false;
    }
    SetLocalPointerPosition(local);
    const bool clipped = PushScissor(false);
    const bool taken = IsOnScreen() && track(local);
    if (clipped) {
        PopScissor(false);
    }
    return taken;
}
