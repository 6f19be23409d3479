#pragma once
// The root of every widget. A widget has a UI handle (1, 2, 3 ... in creation order, never reused), a name,
// a type code, a clock of its own below its parent's, a state (one of twelve), and its properties in
// several sets: its own values per state and state-independent, the values its style gives per state and
// state-independent, and its class's defaults per state and state-independent. GetProperty<T> resolves a
// property through those layers in a fixed order; everything that reaches a widget arrives as a property
// set through SetProperties, which stores it and carries out what each property's definition asks.
//
// Widgets live in the registry of live widgets from their construction until their deletion begins; they
// are found there by handle or name (VornUIBasic). A widget owns its internal children (parts a widget
// class makes for itself) and, when it is a container, the children the factory hangs under it.
//
// Widgets are deleted only through Destroy, which fires their hide and deletion events while they are
// whole and takes them out of the registry before their parts go; destructors are therefore not public.
// Code that keeps a widget in a std::unique_ptr uses WidgetDestroyer.
//
// Focus is a state: the pointer, carried down the tree once a frame, gives it to the interactive widgets
// under it and takes it from those it has left; keys travel down the same tree, children first.
//
// A widget may own a particle emitter, made when its first effect starts: overlay effects wait in a queue
// for the widget's next Update, state effects start on every entry into their state. The emitter advances
// only in frames in which the widget is drawn.
//
// The virtual operations keep their slot order.
#include "Core/Events/EventRecipient.h"
#include "Core/Interfaces/VornCollectedClassInterface.h"
#include "Core/Math/AABB2.h"
#include "Core/Math/Alignment.h"
#include "Core/Math/Matrix4.h"
#include "Core/Math/Rgba.h"
#include "Core/Math/Vector2.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Variables/VornExpression.h"
#include "Motion/Animation/AnimatableClientInterface.h"
#include "UI/VornUIBasic/Properties/PropertyLineSet.h"
#include "UI/VornUIBasic/Properties/VornUIShared.h"
#include "UI/VornUIBasic/Properties/WidgetClassDefaults.h"

#include <array>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Clock;
class DataSource;
class Emitter;
class PropertyAnimationInstance;
class PropertyLineBase;
class TableHeader;
class Texture;
class VornUIBasicObjectInterface;
class VornUIBasicStyle;
class VornUIBasicWidgetDefinition;
struct RgbaInterval;

// A UI handle names a live widget; -1 names none, and 0 never names one.
using UIHandle = int;
constexpr UIHandle UI_HANDLE_NONE = -1;

// A property is addressed by the case-insensitive hash of its name. Code reading a fixed name keeps the id
// in a function-local static: static const PropertyId s_sizeId = GetPropertyId("Size");
using PropertyId = unsigned;
PropertyId GetPropertyId(const std::string& name);

// A widget's four render matrices, rebuilt by every Render. local maps the widget's own coordinates into
// its parent's, world into the virtual screen; the inverses map back. A transform that flattens an axis
// (a scale of 0, a singular TransformMatrix) has no inverse: the flag is then false, the inverse is left
// at the identity and no point maps back into the widget, nor into its children.
struct WidgetRenderTransforms
{
    LibMatrix::tmat4<float> local;
    LibMatrix::tmat4<float> localInverse;
    LibMatrix::tmat4<float> world;
    LibMatrix::tmat4<float> worldInverse;
    bool hasLocalInverse = true;
    bool hasWorldInverse = true;
};

// The layers of property resolution, in the order they are tried; GetProperty answers the bit of the layer
// that supplied the value, or one of the two failure results, whose low byte is zero.
enum PropertyLayer : int
{
    PROPERTY_LAYER_OVERLAY_ANIM = 1,
    PROPERTY_LAYER_STATE_ANIM = 2,
    PROPERTY_LAYER_STATE_INSTANCE = 4,
    PROPERTY_LAYER_STATE_STYLE = 8,
    PROPERTY_LAYER_STATE_CLASS_DEFAULT = 16,
    PROPERTY_LAYER_INSTANCE = 32,
    PROPERTY_LAYER_STYLE = 64,
    PROPERTY_LAYER_CLASS_DEFAULT = 128
};
constexpr int PROPERTY_LAYERS_ALL = 255;
constexpr int PROPERTY_LAYERS_WITHOUT_ANIMS = 252;
constexpr int PROPERTY_NOT_FOUND = 512;
constexpr int PROPERTY_UNEXPECTED_FETCH = 1024;

// How a widget behaves as an internal child of its owner (m_internalChildFlags).
constexpr unsigned INTERNAL_CHILD_NOT_SIZED = 0x1;
constexpr unsigned INTERNAL_CHILD_FOLLOWS_STATE = 0x2;
constexpr unsigned INTERNAL_CHILD_FOLLOWS_FOCUS = 0x4;

class BaseWidget : public EventRecipient,
                   public VornCollectedClassInterface<BaseWidget>,
                   public AnimatableClientInterface
{
public:
    using WidgetList = std::list<BaseWidget*>;

    // Makes the record from scratch for the class name: the 185 properties every widget has, in their
    // registration order (their Style default is the class name), and the three per-state defaults.
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    // The one way a widget dies: the UI module's deletion hook hears of it, it stops hearing events, fires
    // its hide event (unless Hidden) and its deletion event while it is whole, leaves the registry of live
    // widgets, and only then are its parts and children deleted. It does not leave its parent's lists:
    // whoever deletes a child detaches it first. Null does nothing.
    static void Destroy(BaseWidget* widget);

    // ---- Virtual operations, in slot order ----

    // Interaction: m_interactive and a state from Idle to LosingFocus.
    virtual bool IsInteractive() const;
    // The point, in the widget's own coordinates, lies in its animated bounds (edges inside).
    virtual bool ContainsPoint(const Vector2& point) const;

    virtual bool CanFinishHiding() const;
    // Every state but Hidden.
    virtual bool IsVisible() const;
    virtual bool IsSelectedOrActivated() const;

    // Append the children to the list: both give the internal children; containers add theirs to the second.
    virtual void GetInternalChildren(WidgetList& out) const;
    virtual void GetAllChildren(WidgetList& out) const;

    // Makes the style current and rebuilds the two style layers and the style's periodic lines from it;
    // null removes them. Lays the children out either way.
    virtual void SetStyle(VornUIBasicStyle* style);
    // Remembers the definition the widget was made from, sharing its ownership when the definition is held
    // by a shared pointer, so that the definition's lines outlive their layout as long as the widget needs
    // them.
    virtual void SetWidgetDefinition(VornUIBasicWidgetDefinition* definition);

    // rect is in-out: on return it holds what is left of it for the parent's next docked child.
    virtual void SetParentBounds(AABB2& rect);
    virtual void SetBounds(const AABB2& bounds);

    // False for a name that is no state.
    virtual bool SetStateByName(const std::string& name);
    // The only operation that changes the state; true when it changed.
    virtual bool SetState(UIState state);

    // Routes the set to one of the widget's sets by its FromStyle and ForState keys and applies it there.
    virtual void SetProperties(NamedProperties& incoming, bool acceptUndefined);
    // Evaluates the lines in the widget's expression context and applies the result; null does nothing.
    virtual void SetProperty(const PropertyLineSet* lines);

    // The typed callbacks: property application hands a property's value to the one its definition
    // selects. name is the definition's name; extension the text after '^' in the property's name.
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

    // Animations. A state animation is set up per state and plays while the widget is in that state; the
    // overlay animation plays on top of any state. Starts wait for the next Update, so that the start time
    // and duration set in the same frame count.

    // Sets up the named animation (an "alias:" name is resolved) for the state the first selector bit of
    // stateFlags picks, and chooses it when that is the current state. An empty name removes the state's
    // animation; the name already set up changes nothing.
    virtual void SetStateAnimation(const std::string& name, unsigned stateFlags, int defaultStyle);
    // Destroys the animation in entry (the map entry of state) and empties both.
    virtual void ClearStateAnimation(PropertyAnimationInstance*& entry, UIState state);
    virtual void ClearOverlayAnimation();
    // The state's own animation; Selected falls back to Focused's, Focused to Idle's. Null when none.
    virtual PropertyAnimationInstance* GetStateAnimation(UIState state) const;
    // Chooses the state's animation to start at the next Update when state is the current state; true when
    // one was chosen or the same one goes on playing.
    virtual bool StartStateAnimation(UIState state);
    // Sets up the named overlay animation to (re)start at the next Update; an empty name stops it. True
    // when an overlay animation waits to start.
    virtual bool PlayOverlayAnimation(const std::string& name);
    // Advances one animation (state -1: the overlay) by its clock or by the state's parametric value, and
    // answers that value (-1 when the clock drives it).
    virtual float UpdateAnimations(PropertyAnimationInstance* instance, int state, bool noClientPush);
    // Advances both animations and carries out their ends: the state moves on, the overlay's completion
    // event fires.
    virtual void CheckForFinishedAnimations(bool noOverlayPush);
    virtual void StartAnyPendingAnimations();
    virtual void PrintTrackedAnimation(PropertyAnimationInstance* instance, const std::string& label);
    // Advances and draws the emitter, when there is one; only Draw calls it.
    virtual void UpdateAndRenderEmitter();
    // Places the emitter by the emitter alignments on the animated bounds; with force it jumps there
    // instead of moving (no particles spawn along the way). A failed check without an emitter.
    virtual void UpdateEmitterPositionAndOrientation(bool force);

    // The widget's work of one frame, its visible children's included.
    virtual void Update();
    virtual void UpdateDebug() {}

    // Refresh the due periodic lines of the style and of the definition.
    virtual void UpdatePeriodicStyleLines();
    virtual void UpdatePeriodicDefinitionLines();

    // Starts the state's animation and effect; true when either started.
    virtual bool StartStateAnimationAndEffect(UIState state);

    // Layout: the size the widget needs for the children, its bounds less its paddings, the per-frame
    // check, the children's rectangles, and the two notes a child's visibility sends.
    virtual Vector2 ComputeSize(const Vector2& minSize, const Vector2& maxSize, const WidgetList& children);
    virtual AABB2 ComputeInteriorBounds(const AABB2& bounds) const;
    virtual void CheckBounds();
    virtual void LayOutChildren();
    virtual void OnChildShown(BaseWidget* child);
    virtual void OnChildHidden(BaseWidget* child);

    // Shows the ancestors as far as needed, then the widget.
    virtual void MakeVisible();
    // Tab views bring a page forward; false here.
    virtual bool MakeChildVisible(BaseWidget* child);

    // Paints the widget: its base layer, its overlay and its border. False without a renderer.
    virtual bool Draw();
    // Builds the render matrices, clips, culls, fires the render events around Draw and renders the
    // children. The same for every widget class.
    virtual void Render();
    // The pointer in the parent's coordinates: true when it is over this widget or a descendant and focus
    // is held on that path. Interactive widgets under it take the focus, focused ones it has left give it
    // up; nothing outside the current clip rectangle is asked.
    virtual bool HandlePointerMoveEvent(const Vector2& point);

    // True when the widget's own state changed.
    virtual bool Enable(bool fromParent);
    virtual bool Disable(bool fromParent);
    virtual bool Show();
    virtual bool Hide();

    // Update on every visible child.
    virtual void UpdateChildren();
    // Render on every visible child.
    virtual void RenderChildren();

    // Takes the focus unless the widget has it; either way the internal children that follow the focus
    // take it too.
    virtual void GrabFocus();
    // Gives the focus up, the focused descendants first, then tells the parent.
    virtual void ReleaseFocus();

    // The renderer's matrix stack with the local matrix on top, and back; nothing without a renderer.
    virtual void PushTransform();
    virtual void PopTransform();

    virtual void ScaleSizeAndOffset(float scaleX, float scaleY);
    // The minimum corner of a box of the size whose alignment point lies on the point. A value outside the
    // alignments (the -1 of an unparsable text) counts as Unaligned.
    virtual Vector2 ComputeAlignedPosition(Alignment2D alignment, const Vector2& point, const Vector2& size) const;

    // Play and stop, with play handle 1, the sound whose id the int property of that name holds; false
    // for an id of -1 or without a sound module. Every widget plays with handle 1, so StopSound stops that
    // sample wherever a widget started it.
    virtual bool PlaySound(const std::string& propertyName);
    virtual bool StopSound(const std::string& propertyName);

    // Fire the events that a text property names (several separated by ";"), with the widget's arguments.
    // The pointer form takes the property by name, adds PointerPosition and takes an affix: one beginning
    // with "-" is appended without it, any other put in front. False when the property is empty.
    virtual bool FireWidgetEventWithPointer(const std::string& name, const std::string& affix,
                                            const NamedProperties& baseSet);
    virtual bool FireWidgetEvent(PropertyId nameId, PropertyId companionId, const std::string& prefix,
                                 const NamedProperties& baseSet);

    // Containers also offer keys to the children that answer true here, focused or not.
    virtual bool AcceptsKeyboardInputWithoutFocus() const { return false; }
    // Offers an input event (InputEventType, key code) to the widget and its subtree, the internal
    // children last to first, then the widget, which answers only the Escape key with its EscapeEvent.
    // True when some widget took it; handledBy then names that widget. extra passes unchanged.
    virtual bool HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra);

    // Containers, windows and menus override these five; they do nothing here.
    virtual void RemoveChild(BaseWidget* /*child*/) {}
    virtual void ClearFocusedChild(BaseWidget* /*child*/) {}
    virtual void UnusedChildSlot() {}
    virtual void OnChildMenuOpened(BaseWidget* /*child*/) {}
    virtual void OnChildMenuClosed(BaseWidget* /*child*/) {}

    // A child asks for another Size; true when granted.
    virtual bool ChildResizeRequest(BaseWidget* child, const Vector2& requestedSize);
    // What is left of an incoming set goes on to the internal children.
    virtual void SetPropertiesOnChildren(NamedProperties& incoming, NamedProperties& target, bool acceptUndefined);

    // A description of the children for property dumps.
    virtual std::string DumpChildren() const;

    // ---- The animations' client ----

    // The queries answer the widget's value beneath its animations; the assignments store into the
    // widget's own state-independent set. A name, when given, names the property instead of the id.
    bool GetAnimatableRgba(Rgba* value, const char* propertyName, int propertyId) override;
    bool GetAnimatableVector2(Vector2* value, const char* propertyName, int propertyId) override;
    bool GetAnimatableInt(int* value, const char* propertyName, int propertyId) override;
    bool GetAnimatableFloat(float* value, const char* propertyName, int propertyId) override;
    void SetAnimatableRgba(const Rgba* value, const char* propertyName, int propertyId) override;
    void SetAnimatableVector2(const Vector2* value, const char* propertyName, int propertyId) override;
    void SetAnimatableInt(const int* value, const char* propertyName, int propertyId) override;
    void SetAnimatableFloat(const float* value, const char* propertyName, int propertyId) override;

    // ---- Property resolution ----

    // Resolves the property through the layers named by layers, in order, and writes the value of the
    // first that has it to out (left untouched otherwise). Answers the supplying layer's bit,
    // PROPERTY_NOT_FOUND (only when not required) or PROPERTY_UNEXPECTED_FETCH. Only the class defaults'
    // outcome decides a failure: a value of another type there, a class without defaults, and a required
    // property that nothing holds (after trying the name's part before a '^' with all layers) are failed
    // checks. Defined for the 27 value types of widget properties only.
    template <typename T>
    int GetProperty(PropertyId id, T* out, bool required = true, int layers = PROPERTY_LAYERS_ALL) const;

    // ---- Clipping ----

    // Enters the parent's rectangle for the widget and its subtree when IsClippedToParentBounds is set
    // (with the renderer's clip too when asked); true when it did. Each push that answered true is undone
    // by one PopScissor with the same withRenderer.
    bool PushScissor(bool withRenderer);
    void PopScissor(bool withRenderer);
    // The layout bounds touch the current clip rectangle (edges count).
    bool IsOnScreen() const;

    const WidgetRenderTransforms& GetRenderTransforms() const { return m_renderTransforms; }
    // The point of the parent's coordinates in the widget's own; false when the widget's transform has no
    // inverse, so that nothing is hit inside such a widget.
    bool MapPointFromParent(const Vector2& parentPoint, Vector2& localPoint) const;

    // ---- Hierarchy and expression context ----

    // Appends the child, which was made with this widget as its parent, and hands it the expression
    // context. A child already listed is not added again.
    void AddInternalChild(BaseWidget* child);
    // Removes the child's first entry, if any; the child is neither deleted nor told.
    void RemoveInternalChild(BaseWidget* child);
    void ShowChildren();
    void HideChildren();
    void InheritExpressionContext(BaseWidget* child);
    void InheritExpressionContextToChildren();
    // Takes "Expression" out of the set into the expression context; true when the context changed.
    bool MergeExpressionFromProperties(NamedProperties& properties);
    // The text with the context's variable values in place of their bracketed names.
    std::string ResolveExpressionText(const std::string& text) const;

    // ---- States ----

    void SetVisibility(bool visible);
    void SetEnabled(bool enabled);
    // The state Appearing leads to without an animation: Disabled when the widget or its parent is
    // disabled, else Idle. Any other state is its own answer.
    UIState GetStateAfterAppearing() const;
    // A state from GainingFocus to Activated.
    bool HasFocus() const;

    // ---- Effects ----

    // Makes the emitter, which must not exist yet, and places it with force.
    void CreateEmitter();
    // Overlay effects wait for the widget's next Update, which starts them in order and empties the queue;
    // false when the queue was empty, else the last start's result.
    void QueueOverlayEffect(const std::string& name);
    bool PlayQueuedOverlayEffects();
    // Drops the queued names that begin with the name in any letter case (all for an empty name) and
    // destroys the emitter's effects of that name; true when the emitter destroyed one.
    bool StopEffectByName(const std::string& name);
    // The state is chosen by the per-state selector bits (the hide bit wins); starts at once when the
    // widget is in that state. A state's effect restarts on every entry into the state.
    void SetStateEffect(unsigned stateFlags, const std::string& name);
    bool StartStateEffect(UIState state);
    std::string GetStateEffectName(UIState state) const;
    void ApplyClearEffectQueueOnHide();
    Emitter* GetEmitter() const { return m_emitter.get(); }
    const std::vector<std::string>& GetEffectQueue() const { return m_effectQueue; }

    // ---- Layout ----

    // The bounds inside m_parentBounds; availableRect, when given and the widget is visible, receives what
    // docking leaves of the parent's rectangle.
    AABB2 ComputeBounds(AABB2* availableRect);
    Vector2 ComputeDesiredSize();
    // Adjusts Size and Offset to a change of the parent rectangle's size; stores only what changed.
    void ApplyAnchoring(const AABB2& oldParentBounds, const AABB2& newParentBounds);

    // ---- Accessors ----

    bool IsTracked() const;
    bool IsTransparent() const;
    bool IsAbleToBeVisible() const;
    bool IsDocked() const;
    Rgba GetBaseColor() const;
    // Alpha multiplied by the factor, clamped to 0..255.
    Rgba GetBorderColor() const;
    Rgba GetTintColor() const;
    Rgba GetOverlayTintColor() const;
    float GetTintGradient() const;
    Vector2 GetMinBaseTextureCoords() const;
    Vector2 GetMaxBaseTextureCoords() const;
    Vector2 GetMinOverlayTextureCoords() const;
    Vector2 GetMaxOverlayTextureCoords() const;
    AABB2 GetBounds() const { return m_bounds; }
    AABB2 GetAnimatedBounds() const;
    // What widget events report as Bounds.
    AABB2 GetExternalRenderBounds() const;
    bool IsVisibleInHierarchy() const;
    int GetHierarchyDepth() const;

    UIHandle GetHandle() const { return m_handle; }
    const std::string& GetName() const { return m_name; }
    UIWidgetType GetType() const { return m_type; }
    UIState GetState() const { return m_state; }
    BaseWidget* GetParent() const { return m_parent; }
    // Containers detach the children they remove or delete.
    void DetachFromParent() { m_parent = nullptr; }
    // A container that hands a child on to another (a window to its children group) makes that its parent.
    void AttachToParent(BaseWidget* parent) { m_parent = parent; }
    Clock& GetClock() const { return *m_clock; }
    const WidgetClassDefaults& GetClassDefaults() const { return m_classDefaults; }
    VornUIBasicStyle* GetStyle() const { return m_style.get(); }
    VornUIBasicWidgetDefinition* GetWidgetDefinition() const { return m_widgetDefinition; }
    const VornExpression& GetExpressionContext() const { return m_expressionContext; }
    const WidgetList& GetInternalChildList() const { return m_internalChildren; }
    unsigned GetInternalChildFlags() const { return m_internalChildFlags; }
    void SetInternalChildFlags(unsigned flags) { m_internalChildFlags = flags; }
    bool IsLayoutDirty() const { return m_layoutDirty; }
    bool IsFontDirty() const { return m_fontDirty; }
    bool IsEnabledFlagSet() const { return m_enabled; }
    bool IsEnabledByParent() const { return m_enabledByParent; }
    bool IsShowEventPending() const { return m_showEventPending; }
    bool IsChildCreationDelayedUntilShown() const { return m_delayChildCreationUntilShown; }
    DataSource* GetDataSource() const { return m_dataSource; }
    int GetDataSourceIndex() const { return m_dataSourceIndex; }
    VornUIBasicObjectInterface* GetObjectInterface() const { return m_objectInterface; }
    int GetLastUpdateFrame() const { return m_lastUpdateFrame; }
    double GetUpdateSeconds() const { return m_updateSeconds; }
    double GetOwnUpdateSeconds() const { return m_ownUpdateSeconds; }
    const Vector2& GetLocalPointerPosition() const { return m_localPointerPosition; }

    // The widget's own values, and what its style gave, state-independent and per state.
    const NamedProperties& GetOwnProperties() const { return m_properties; }
    const NamedProperties& GetOwnStateProperties(UIState state) const { return m_stateProperties[state]; }
    const NamedProperties& GetStyleProperties() const { return m_styleProperties; }
    const NamedProperties& GetStyleStateProperties(UIState state) const { return m_styleStateProperties[state]; }
    const std::vector<PeriodicPropertyLine>& GetPeriodicStyleLines() const { return m_periodicStyleLines; }
    // The state animation in play and the overlay animation (null when none), and whether each waits for
    // the next Update to start.
    PropertyAnimationInstance* GetPlayingStateAnimation() const { return m_stateAnim; }
    PropertyAnimationInstance* GetOverlayAnimation() const { return m_overlayAnim; }
    bool IsStateAnimationStartPending() const { return m_startStateAnimNextUpdate; }
    bool IsOverlayAnimationStartPending() const { return m_startOverlayAnimNextUpdate; }
    const std::vector<PeriodicPropertyLine>& GetPeriodicDefinitionLines() const { return m_periodicDefinitionLines; }
    // The creation from a definition hands each definition's periodic lines over here; the widget then
    // shares the ownership of that definition, which holds the lines.
    void AddPeriodicDefinitionLines(const VornUIBasicWidgetDefinition& definition,
                                    const std::vector<PeriodicPropertyLine>& lines);
    // The widget's definition makes its children at the widget's first Show: still to come, or done.
    bool DefersDefinitionChildren() const { return m_delayChildCreationUntilShown || m_hasCreatedDeferredChildren; }

    // Evaluates a style's line sets into the two style layers (the per-state sets first, each marked with
    // its state and FromStyle, then the default set marked FromStyle) and collects their periodic lines.
    // Lines is a PropertyLineSet or a style's ResolvedPropertyLines.
    template <typename Lines>
    void ApplyStyleLineSets(const std::array<const Lines*, NUM_UI_STATES>& stateLines, const Lines& defaultLines);

    // The handlers through which properties subscribe the widget to named events.
    void OnSetVisibilityEvent(NamedProperties& args);
    void OnSubscribedEvent(NamedProperties& args, const std::string& eventName, int handlerCount);

    // ---- Debugging ----

    // Prints to the console everything that decides the widget's look: bounds, style, state, animations and
    // every property set of every layer; with a property name, only that property's entries.
    void DumpProperties(const std::string& propertyName) const;
    // Prints the set's entries, in its order, as "  name (type) = value" lines; with a property name (any
    // case), only the entries of that name.
    static void DumpPropertySet(const NamedProperties& set, const std::string& propertyName, const Rgba& color);

protected:
    // The constructors of the widget classes pass their class's record and type code.
    BaseWidget(const std::string& name, const WidgetClassDefaults& classDefaults, BaseWidget* parent,
               UIWidgetType type);
    ~BaseWidget() override;
    BaseWidget(const BaseWidget&) = delete;
    BaseWidget& operator=(const BaseWidget&) = delete;

    // The first part of Destroy, while the widget is whole. Containers delete their children first.
    virtual void PrepareForDeletion();

    // Stores incoming into target and carries out what each property's definition asks; what this widget
    // does not consume goes on to its children.
    void UpdatePropertiesInternal(NamedProperties& incoming, NamedProperties& target, bool acceptUndefined);
    void DebugPrint(const std::string& text);
    void RefreshObjectInterface();

    // A property that must resolve: the class defaults hold every property the base reads.
    template <typename T> T ReadProperty(PropertyId id) const
    {
        T value{};
        GetProperty<T>(id, &value);
        return value;
    }

    UIWidgetType m_type;
    std::string m_name;
    BaseWidget* m_parent;
    std::unique_ptr<Clock> m_clock;
    UIState m_state = UI_STATE_HIDDEN;
    UIHandle m_handle;
    bool m_showEventPending = false;
    bool m_layoutDirty = true;
    bool m_fontDirty = false;
    bool m_interactive = true;
    bool m_enabledByParent = true;
    bool m_enabled = true;
    bool m_objectInterfacePending = false;
    std::array<NamedProperties, NUM_UI_STATES> m_stateProperties;
    std::array<NamedProperties, NUM_UI_STATES> m_styleStateProperties;
    const WidgetClassDefaults& m_classDefaults;
    NamedProperties m_properties;
    NamedProperties m_styleProperties;
    AABB2 m_bounds;
    AABB2 m_parentBounds;
    // The widget shares its style with the themes, so the style lives while the widget uses it.
    std::shared_ptr<VornUIBasicStyle> m_style;
    VornUIBasicWidgetDefinition* m_widgetDefinition = nullptr;
    // Keep m_widgetDefinition and the definitions of the periodic records alive; a definition that no
    // shared pointer holds is not kept.
    std::vector<std::shared_ptr<const VornUIBasicWidgetDefinition>> m_heldDefinitions;
    std::vector<PeriodicPropertyLine> m_periodicStyleLines;
    std::vector<PeriodicPropertyLine> m_periodicDefinitionLines;
    WidgetList m_internalChildren;
    unsigned m_internalChildFlags = 0;
    VornUIBasicObjectInterface* m_objectInterface = nullptr;
    int m_lastUpdateFrame = 0;
    VornExpression m_expressionContext;
    double m_updateSeconds = 0.0;
    double m_ownUpdateSeconds = 0.0;
    bool m_delayChildCreationUntilShown = false;
    // A Show made the deferred children; the creation from the definition must not make them again.
    bool m_hasCreatedDeferredChildren = false;
    DataSource* m_dataSource = nullptr;
    int m_dataSourceIndex = -1;
    WidgetRenderTransforms m_renderTransforms;
    // Render applied the widget's own transform this frame: Draw takes it off around the emitter.
    bool m_hasRenderTransform = false;
    // Where the latest pointer move that reached the visible widget was, in its own coordinates.
    Vector2 m_localPointerPosition;
    // The animation set up for each state (owned; an entry may be null), the one of them in play, and the
    // overlay animation (owned). A chosen or restarted animation waits for the next Update to start.
    std::map<UIState, PropertyAnimationInstance*> m_stateAnims;
    PropertyAnimationInstance* m_stateAnim = nullptr;
    PropertyAnimationInstance* m_overlayAnim = nullptr;
    bool m_startStateAnimNextUpdate = false;
    bool m_startOverlayAnimNextUpdate = false;
    std::unique_ptr<Emitter> m_emitter;
    std::vector<std::string> m_effectQueue;
    std::map<UIState, std::string> m_stateEffects;
    // The transitional state that its state effect holds (no animation does), and the effect's name: the
    // state moves on once the effect has ended. UI_STATE_NONE when no effect holds the state.
    UIState m_stateHeldByEffect = UI_STATE_NONE;
    std::string m_holdingStateEffect;

private:
    struct PendingRequests;
    struct AppliedProperty;

    // Property application, one property at a time (UpdatePropertiesInternal).
    bool FindDefinitionOf(AppliedProperty& property, NamedProperties& target, bool acceptUndefined);
    bool StoreAppliedProperty(AppliedProperty& property, NamedProperties& target);
    void MarkLayoutOf(const AppliedProperty& property, PendingRequests& pending);
    void CollectRequests(const AppliedProperty& property, PendingRequests& pending);
    void ApplySoundProperty(const AppliedProperty& property, NamedProperties& target);
    void ApplyAnimationProperty(const AppliedProperty& property);
    void ApplyTimeScaleProperty(const AppliedProperty& property);
    void SetAnimationTimeScale(const AppliedProperty& property, float timeScale);
    void SetTextureTimeScale(const AppliedProperty& property, float timeScale);
    void ApplyEffectProperty(const AppliedProperty& property);
    void SetEmitterTimeScale(float scale);
    void FireEventProperty(const AppliedProperty& property);
    void ApplyEventCompanionsAndSubscriptions(const AppliedProperty& property, const NamedProperties& incoming,
                                              NamedProperties& target);
    void CallTypedCallbacks(const AppliedProperty& property);
    void CarryOutRequests(const PendingRequests& pending);

    // The arguments every widget event carries.
    void AddWidgetEventArguments(NamedProperties& args) const;
    void FireEventPieces(const std::string& names, const std::string& prefix, const std::string& suffix,
                         NamedProperties& args) const;
    void RefreshPeriodicLines(std::vector<PeriodicPropertyLine>& lines, bool fromStyle);
    // The follow-on of a transitional state that no animation holds; none for a resting state.
    UIState GetImmediateFollowOn(UIState entered) const;
    // The state's effect, started under the name its alias resolved to (the name itself without an alias).
    bool StartStateEffect(UIState state, std::string& resolvedName);
    // Starts the state's effect; true when it holds the state: an effect that ends by itself started for a
    // transitional state that no animation holds (animationHolds).
    bool StartHoldingStateEffect(UIState state, bool animationHolds);
    // Makes the follow-on of a state that its effect held once that effect has ended.
    void CheckForFinishedStateEffect();
    AABB2 GetInteriorPaddings() const;
    void ReleaseDataSource(DataSource* dataSource) const;
    void HoldDefinition(const VornUIBasicWidgetDefinition* definition);
    void LeaveLiveWidgets();
    // Render's pieces: what the transform is made of, the local matrices, the world ones.
    struct RenderTransformInputs
    {
        float degrees = 0.0f;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        LibMatrix::tmat4<float> matrix;
        bool matrixCounts = false;
        bool hasTransform = false;
    };
    RenderTransformInputs ReadRenderTransformInputs() const;
    void BuildLocalTransform(const RenderTransformInputs& in);
    // The operation (Update, Render) on each child that is visible and still alive when its turn comes.
    void ForEachVisibleChild(void (BaseWidget::*operation)());
    void BuildWorldTransform();
    void FireRenderEvent(PropertyId nameId, PropertyId companionId);
    void DrawBaseLayer(const AABB2& bounds, float featherLeft, float featherRight) const;
    void PrintScissorTrace(bool isPush, const AABB2& rect, bool withRenderer) const;
    // The verbose dump's pointer-move lines.
    void PrintPointerMappingTrace(const Vector2& point, const Vector2& local) const;
    void PrintPointerBoundsTrace(const Vector2& point, const Vector2& local, bool inside) const;
    // The dump's description lines, from the expression to the children.
    void DumpDescription() const;

    bool m_isInLiveWidgets = false;
};

// For widgets held in a std::unique_ptr: deletes through BaseWidget::Destroy.
struct WidgetDestroyer
{
    void operator()(BaseWidget* widget) const { BaseWidget::Destroy(widget); }
};
template <typename W> using WidgetPointer = std::unique_ptr<W, WidgetDestroyer>;

// The live widget with the handle, oldest first; null for -1 or a handle no live widget has.
BaseWidget* FindLiveWidgetByHandle(UIHandle handle);

// Calls the action on each widget of the list that is still alive when its turn comes. Walks over children
// go this way: a handler of an event fired on the way may delete a child that is still to come.
template <typename Action> void ForEachLiveWidget(const BaseWidget::WidgetList& widgets, Action&& action)
{
    std::vector<UIHandle> handles;
    handles.reserve(widgets.size());
    for (const BaseWidget* widget : widgets) {
        handles.push_back(widget->GetHandle());
    }
    for (UIHandle handle : handles) {
        if (BaseWidget* widget = FindLiveWidgetByHandle(handle)) {
            action(*widget);
        }
    }
}

// Asks the widgets of the list from the last to the first, each that is still alive when its turn comes;
// the first that answers true ends the walk and is the result (null when none does).
template <typename Ask> BaseWidget* AskLiveWidgetsLastFirst(const BaseWidget::WidgetList& widgets, Ask&& ask)
{
    std::vector<UIHandle> handles;
    handles.reserve(widgets.size());
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        handles.push_back((*it)->GetHandle());
    }
    for (UIHandle handle : handles) {
        BaseWidget* widget = FindLiveWidgetByHandle(handle);
        if (widget && ask(*widget)) {
            return widget;
        }
    }
    return nullptr;
}

// The keys under which widgets pass the values of their event companions with the events they fire, in the
// order a handler that takes one value from such an event tries them, before a key of its own.
inline constexpr const char* WIDGET_EVENT_VALUE_KEYS[] = {
    "OnActivationEventNameProperty", "EscapeEventProperty",
    "ShowEventToFireProperty",       "HideEventToFireProperty",
    "CreationEventToFireProperty",   "OnSelectionEventNameProperty",
    "GrabFocusEventToFireProperty",  "ReleaseFocusEventToFireProperty"};

// The first value of type T under the event-value keys, then under the handler's own key; false (out
// unchanged) when none holds one.
template <typename T> bool FindWidgetEventValue(const NamedProperties& args, const char* ownKey, T& out)
{
    for (const char* key : WIDGET_EVENT_VALUE_KEYS) {
        if (args.Get(key, out) == PROPERTY_FETCH_OK) {
            return true;
        }
    }
    return args.Get(ownKey, out) == PROPERTY_FETCH_OK;
}

// The seven layout counters the UI stack overlay prints and then sets back to 0.
struct UILayoutCallCounters
{
    int setParentBounds = 0;
    int setBounds = 0;
    int computeSize = 0;
    int computeBounds = 0;
    int checkBounds = 0;
    int layOutChildren = 0;
    int dirtyWidgets = 0;
};
UILayoutCallCounters& GetLayoutCallCounters();

// The time system's seconds since start, which the widgets' frame times count in; 0 without one.
double GetSecondsNow();

// (0, 0) to the application's virtual-screen size; all zero without an application.
AABB2 GetScreenBounds();
