#pragma once
// The widget toolkit's module: the one object through which the program reaches its widgets. The game
// module creates it once, starts it after the sound module and calls it every frame. BeginFrame deletes
// the widgets queued for deletion during the previous frame and notes where the pointer is; EndFrame
// updates the whole widget tree under a projection of the virtual screen. The module owns the root window
// (a full-screen, invisible window that hosts the window stack and is the parent of every widget made
// without a parent container); Startup makes the UI's context (Context/UIContext.h), with the UI clock from
// which every top-level widget's clock descends, and Shutdown lets it go with everything loaded into it.
//
// It is also the widget factory: widgets are made from a set of named properties (CreateComponent) or
// from a widget definition of the active layouts, and found by handle or by name.
//
// One module exists at a time; after its destruction a new one may be made and started again.
#include "Core/Events/EventRecipient.h"
#include "Core/Interfaces/VornUIInterface.h"
#include "Core/Math/AABB2.h"
#include "Core/Math/Alignment.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ContainerWidget;
class PropertyLineBase;
class PropertyLineSet;
class ResourceStream;
class UIContext;
class VornExpression;
class VornUIBasicEditor;
class VornUIBasicSkin;
class VornRendererInterface;
class VornUIBasicWidgetDefinition;
class WindowWidget;
class XMLNode;

// The property-line controller hook: told of every line that names a controller when a widget is built
// from a definition or applies a line set (state -1: the state-independent lines).
using PropertyLineControllerCallback = void (*)(const std::string& controller, BaseWidget* widget, int state,
                                                PropertyLineBase* line, const VornExpression& context);
// The widget-deletion hook: told of each widget the UI deletes, just before it goes.
using WidgetDeletionCallback = void (*)(BaseWidget* widget);

class VornUIBasic : public VornUIInterface, public EventRecipient
{
public:
    static constexpr const char* MODULE_NAME = "VornUIBasic";
    static constexpr const char* ROOT_WINDOW_NAME = "RootWindow";

    // A second module while one exists is a failed check.
    VornUIBasic();
    ~VornUIBasic() override;

    // "ActiveTheme" none (any case) counts as applied; "ActiveSkin" naming a registered skin (any case)
    // activates it, after queueing the root window's definition-made children for deletion. True when a
    // setting was applied.
    bool ApplySettings(NamedProperties& settings) override;
    // The UI clock, the root window (shown, on its own stack), the module's commands and events.
    void Startup() override;
    void BeginFrame() override;
    void EndFrame() override;
    // The root window and every widget under it go, then the context; the commands, the events and the
    // skins stay registered.
    void Shutdown() override;
    // Loads one UI file (LoadUIXML); false when it cannot be read, after a red line naming it.
    bool LoadXMLFile(const VornPath& path) override;
    int CreateWidgetFromDefinition(NamedProperties& properties) override;
    bool DeleteWidget(int handle) override;
    void SetWidgetProperties(int handle, NamedProperties& properties) override;
    void SetWidgetStateProperties(int handle, UIState state, NamedProperties& properties) override;
    // F5 key-downs are the debugging chords (with Ctrl and Shift as the input module holds them) and are
    // always taken; every other event goes to the root window's tree, after the pointer position, while the
    // root window is shown. While the property editor is open it sees each event first; Ctrl+F5 builds
    // its dialog when needed and opens or closes it. Every left release then ends the pointer gesture under
    // way (BaseWidget::BeginPointerGesture), whether a widget heard it or not.
    bool HandleInputEvent(int type, int code) override;
    // Parses the file in the stream, its includes expanded, and hands it to the reader its root element
    // names ("theme", "layout", "skin", "lookuptables", any case); then reports what no reader used. True
    // when a reader took it (for a skin: when the skin is new). A malformed document is a fatal data error.
    virtual bool LoadUIXML(ResourceStream& stream);

    // ---- Skins ----

    // A skin of a new name (any case) is made, announced with a line and the "RegisterSkin" event, and
    // true is returned; a known one reads the element again.
    bool RegisterSkin(const XMLNode& root);
    // The registered skin of that name (any case); null when none.
    VornUIBasicSkin* FindSkin(const std::string& name) const;
    VornUIBasicSkin* GetActiveSkin() const { return m_activeSkin; }

    // ---- The factory ----

    // Makes one widget of the set's Type under its Parent container (or the root window), applies the set
    // to it and fires its creation event; its handle. Every failure is a failed check, and a widget whose
    // creation fails after it joined the tree leaves it again first.
    int CreateComponent(NamedProperties& properties);
    // The factory has a class for the type code.
    static bool CanCreateWidgetType(UIWidgetType type);
    // Type and Name must be present; Parent names a live container or is replaced by the root window, and
    // only then is Overlay read. True when it returns.
    bool CheckThatPropertiesSatisfyWidgetConstraints(NamedProperties& properties, UIWidgetType& type, std::string& name,
                                                     ContainerWidget*& parent, bool& overlay);
    // The newest active layout's definition of the name whose condition holds in the set's Expression;
    // -1 after a red line when none has one.
    int CreateComponentFromActiveLayout(const std::string& definitionName, NamedProperties& properties);
    // Builds the widget (and its children) that the definition describes, the caller's properties over the
    // definition's. A definition already being built further up (through includes or children) is a data
    // error naming the chain.
    int CreateComponentFromDefinition(VornUIBasicWidgetDefinition& definition, NamedProperties& properties,
                                      const VornExpression& callerExpression);
    // The children of the definition and of the definitions it includes, under the widget with the handle.
    void CreateDefinitionChildren(VornUIBasicWidgetDefinition* definition, const VornExpression& expression,
                                  int parentHandle);

    // Queues the widget for deletion at the next frame start (in the context's frame state).
    static void QueueComponentForDeletion(BaseWidget* widget);
    // Works the queue off, entries queued meanwhile included; without a module it only empties the queue.
    static void DeleteComponent();

    // Null unless the current UI module is this class.
    static BaseWidget* FindWidgetByHandle(int handle);
    // The oldest live widget of that name (any case), else the widget whose handle the text spells.
    static BaseWidget* FindWidgetByNameOrHandle(const std::string& text);

    // The application's virtual-screen size; (1, 1) without an application.
    static IntVector2 GetUIScreenSize();
    // The pointer position the current module saw last; null unless the current UI module is this class.
    static Vector2* GetUIPointerPosition();

    // The module, while one exists (from its construction to its destruction).
    static VornUIBasic* GetInstance();

    // The debugging state the F5 chords and the module's events switch; the developer overlays show it.
    bool IsTracingInputEvents() const { return m_traceInputEvents; }
    // 0 off, 1 and 2 the window-stack overlay's two displays.
    int GetStackOverlayMode() const { return m_stackOverlayMode; }
    HorizontalAlignment GetStackOverlayHorizontalAlignment() const { return m_stackOverlayHorizontalAlignment; }
    // Null before Startup and after Shutdown.
    static WindowWidget* GetRootWindow();
    // The run-time property editor; null before Startup and after Shutdown.
    VornUIBasicEditor* GetEditor() const { return m_editor.get(); }
    // ---- The developer overlays (Overlays/VornUIBasicOverlays.cpp) ----

    // The end of every frame, with the developer features on and a root window: the text cursor goes back
    // to (500, 0), then the window-stack overlay and the verbose widget overlay draw under it.
    void RenderDeveloperOverlays();
    // The windows of the root window's stack with their stack status and state, and the seven layout
    // counters, which it then sets back to 0. Nothing in mode 0 or without a renderer.
    void RenderRootWindowStackOverlay();
    // The widgets updated this frame that lie under the pointer, with their timings and flags (outlined in
    // mode 1), and in every mode the blinking marker of the located widget.
    void RenderVerboseWidgetOverlay();
    // The widget UIB.LocateWidget marks in the debug overlay; -1 none. It may have been deleted since.
    int GetLocatedWidgetHandle() const { return m_locatedWidgetHandle; }
    void SetLocatedWidgetHandle(int handle) { m_locatedWidgetHandle = handle; }
    // x: the width of the overlay boxes; y: the top of the next box.
    const Vector2& GetOverlayTextCursor() const { return m_overlayTextCursor; }

    // Null unless an embedding application installs them; nothing in the engine does.
    PropertyLineControllerCallback m_controllerCallback = nullptr;
    WidgetDeletionCallback m_widgetDeletionCallback = nullptr;

private:
    struct EventRegistration
    {
        const char* name;
        bool isCommand;
        const char* description;
        void (VornUIBasic::*handler)(NamedProperties& args);
    };
    static const EventRegistration EVENT_REGISTRATIONS[];

    void RegisterEvents();
    void CreateRootWindow(const Vector2& screenSize);
    void ReleaseStartedContext();
    // Detaches the widget from its parent and deletes it; the root window's deletion leaves the module
    // without one.
    void DeleteLiveWidget(BaseWidget* widget);
    int CreateFromDefinitionProperties(VornUIBasicWidgetDefinition& definition, const VornExpression& context,
                                       NamedProperties& properties);
    void ApplyDefinitionStateProperties(const VornUIBasicWidgetDefinition& definition,
                                        const VornExpression& callerExpression, BaseWidget& widget);
    void CreateChildrenOf(const VornUIBasicWidgetDefinition& definition, const VornExpression& expression,
                          int parentHandle);

    // The console commands; each prints what it did or why it did nothing.
    void Command_PushWindow(NamedProperties& args);
    void Command_PopWindow(NamedProperties& args);
    void Command_CreateWidgetFromDefinition(NamedProperties& args);
    void Command_CreateWidgetFromProperties(NamedProperties& args);
    void Command_DeleteWidget(NamedProperties& args);
    void Command_SetDefaultProperty(NamedProperties& args);
    void Command_SetStateProperty(NamedProperties& args);
    void Command_DumpWidgetProperties(NamedProperties& args);
    void Command_ListAllWidgetProperties(NamedProperties& args);
    void Command_LocateWidget(NamedProperties& args);
    void Command_SetDebugState(NamedProperties& args);
    void Command_SetCatchWidget(NamedProperties& args);

    void OnScreenResized(NamedProperties& args);
    void OnToggleUIStackOverlay(NamedProperties& args);
    void OnRequestSingleFrameUIDump(NamedProperties& args);
    void OnSetUIStackOverlayPreferences(NamedProperties& args);
    void OnMakeWidgetVisible(NamedProperties& args);

    // Takes the side of the screen the pointer is not in, fills the box there and answers it.
    AABB2 PlaceOverlayBox(VornRendererInterface& renderer, float top, float height);
    void DrawWidgetsUnderPointer(VornRendererInterface& renderer, BaseWidget* locatedWidget);

    // What HandleInputEvent does before the left release ends the pointer gesture.
    bool OfferInputEvent(int type, int code);
    void RunDebuggingChord();
    void RunPropertyEditorChord();
    // Offers the pointer, then the event, to the root window; the trace line when asked for.
    bool OfferToRootWindow(int type, int code);
    void OfferPointerToRootWindow();
    void OnLoadVornUIBasicFileEvent(NamedProperties& args);
    void QueueDefinitionMadeRootChildrenForDeletion();

    Vector2 m_pointerPosition;
    bool m_traceInputEvents = false;
    int m_stackOverlayMode = 0;
    HorizontalAlignment m_stackOverlayHorizontalAlignment = HALIGN_RIGHT;
    Vector2 m_overlayTextCursor = Vector2(500.0f, 0.0f);
    int m_locatedWidgetHandle = UI_HANDLE_NONE;
    // The definitions being built, outermost first.
    std::vector<const VornUIBasicWidgetDefinition*> m_definitionChain;
    // The context Startup made; the module lets it go at its Shutdown, if it is still the current one.
    UIContext* m_startedContext = nullptr;
    WidgetPointer<WindowWidget> m_rootWindow;
    // Goes before the root window, whose tree holds the editor's dialog.
    std::unique_ptr<VornUIBasicEditor> m_editor;
    // By lower-cased name; the skins stay for the module's life.
    std::map<std::string, std::unique_ptr<VornUIBasicSkin>> m_skins;
    VornUIBasicSkin* m_activeSkin = nullptr;
};

// ---- What the widgets and the other parts of the toolkit use of the module ----

// The module's widget-deletion hook, when there is a module and a hook.
void CallWidgetDeletionHook(BaseWidget* widget);

// A widget whose definition defers its children has the module create them under it when first shown;
// nothing happens without a module.
void CreateDelayedDefinitionChildren(VornUIBasicWidgetDefinition* definition, UIHandle handle,
                                     const VornExpression& expression);
// Offers the lines that name a controller to the module's controller hook: the definition's default set
// (state -1), then its twelve state sets; a line set's lines with its state. Nothing without a hook.
void InvokeControllerCallbacks(VornUIBasic& module, BaseWidget& widget, const VornUIBasicWidgetDefinition& definition,
                               const VornExpression& context);
void InvokeControllerCallbacksForLineSet(VornUIBasic& module, BaseWidget& widget, const PropertyLineSet& lines,
                                         int state, const VornExpression& context);

// Where the Update of the widget UIB.SetCatchWidget chose (the frame state's catch widget) stops in a
// debugger; it does nothing.
void PassUICatchPoint(const BaseWidget& widget);

// The widgets updated in the current frame whose bounds hold the pointer (virtual-screen units), in update
// order: the debug overlay lists them and the property editor picks among them.
std::vector<BaseWidget*> CollectWidgetsUnderPointer(const Vector2& pointer);
// The widget's bounds hold the point given in virtual-screen units (through the widget's transform).
bool WidgetHoldsScreenPoint(const BaseWidget& widget, const Vector2& point);

// The words of a console command's line; a missing or mistyped list counts as no words.
std::vector<std::string> GetCommandWords(const NamedProperties& args);

// A console word that names a widget, number first: "" -1, "0" 0, a positive leading number that handle
// (whether or not a widget has it), else the handle of the widget of that name or number, or -1.
int ParseWidgetHandleOrName(const std::string& text);

// Sets "Parent" from a console word: "0" the root window, a text whose leading number is not 0 that handle,
// else the container of that name (a red line, and nothing set, for no widget or one that is no container).
// An empty text sets nothing.
void SetParentPropertyForParentNameOrHandleAsString(const std::string& text, NamedProperties& properties);
