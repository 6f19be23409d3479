/*
 * Runs the basic UI toolkit as a module. Startup starts a UI context, builds a full-screen root
 * window and the editor, and registers the console commands and events. BeginFrame sets the
 * frame's screen and clip rectangles, deletes queued widgets and offers the pointer to the root
 * window. EndFrame updates and renders the root window under an orthographic projection, then
 * draws developer overlays. Input goes to the open editor, then to the F5 debugging chords, then
 * to the root window while it is shown. Only one module may be live; it is found among the live UI
 * interfaces, and Shutdown or the destructor releases the editor, the root window and the context
 * it started.
 */
#include "UI/VornUIBasic/VornUIBasic.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornApplicationInterface.h"
#include "Core/Interfaces/VornInputInterface.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/Text/ComponentText.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/Clock.h"
#include "Core/Time/VornTimeSystem.h"
#include "Core/VornCore.h"
#include "UI/VornUIBasic/Containers/WindowWidget.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Editors/VornUIBasicEditor.h"
#include "UI/VornUIBasic/Layouts/VornUIBasicLayout.h"
#include "UI/VornUIBasic/Properties/PropertyLine.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"
#include "UI/VornUIBasic/Skins/VornUIBasicSkin.h"
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace {

constexpr Rgba FRAME_PROFILE_COLOR{128, 255, 203, 255};
constexpr int BEGIN_FRAME_BUDGET_MS = 2;
constexpr int END_FRAME_BUDGET_MS = 12;

constexpr const char* STARTING_LINE = "::: Initialization : %s (starting)\n";
constexpr const char* STARTED_LINE = "::: Initialization : %s (finished)\n";
constexpr const char* STOPPING_LINE = "::: Shutdown : %s (starting)\n";
constexpr const char* STOPPED_LINE = "::: Shutdown : %s (finished)\n";

constexpr const char* POINTER_MOVE_START_TRACE = "HandlePointerMove Start pos: %s\n";
constexpr const char* POINTER_MOVE_END_TRACE = "HandlePointerMove End pos: %s (%s)\n";
constexpr const char* INPUT_EVENT_TRACE = "Event %s:%d %s";
constexpr const char* INPUT_EVENT_HANDLER_TRACE = " by %s #%d %s";

// m_stackOverlayMode cycles 0, 1, 2, then back to 0.
constexpr int STACK_OVERLAY_MODE_COUNT = 3;
constexpr Rgba UI_DUMP_REQUEST_COLOR{128, 128, 255, 255};
constexpr const char* UI_DUMP_REQUESTED_MESSAGE = "Requested single frame of verbose UI dump...\n";

constexpr const char* MISSING_UI_HANDLE_MESSAGE = "Missing required property UIHandle in MakeWidgetVisibleEvent\n";
constexpr const char* INVALID_WIDGET_HANDLE_MESSAGE = "Handle %d is not a valid widget!\n";
constexpr const char* NO_PARENT_MESSAGE = "Widget %s does not have a parent!\n";
constexpr const char* MADE_VISIBLE_MESSAGE = "Made widget %s visible.\n";
constexpr const char* NOT_MADE_VISIBLE_MESSAGE = "Unable to make widget %s visible.\n";

// The module among the live UI interfaces other than the one given; null when there is none.
VornUIBasic* FindModuleOtherThan(const VornUIInterface* self)
{
    // Returns the first VornUIBasic in live-instance order. With null as self no interface is
    // excluded, which is how GetInstance finds any module.
    for (VornUIInterface* ui : VornUIInterface::GetLiveInstances()) {
        if (ui != self) {
            if (auto* module = dynamic_cast<VornUIBasic*>(ui)) {
                return module;
            }
        }
    }
    return nullptr;
}

UIFrameState& GetFrame()
{
    return UIContext::Get().GetFrame();
}

} // namespace

// The rows come in the order the module registers its commands and then its events, each with the part of
// the toolkit that handles it.
const VornUIBasic::EventRegistration VornUIBasic::EVENT_REGISTRATIONS[] = {
    {"UIB.PushWindow", true, "UIB.PushWindow <handle or name> -- Push window to top of stack.",
     &VornUIBasic::Command_PushWindow},
    {"UIB.PopWindow", true, "UIB.PopWindow <handle or name> -- PopWindow off of stack.",
     &VornUIBasic::Command_PopWindow},
    {"UIB.CreateWidgetFromDefinition", true,
     "usage: <def> [<parentHandle> <sx,sy> <ox,oy> <name> <expressionFormat>=<expressionData>] -- Create a UI "
     "Widget from a definition",
     &VornUIBasic::Command_CreateWidgetFromDefinition},
    {"UIB.CreateWidgetFromProperties", true,
     "usage: <type> <name> [<parentHandle> <sx,sy> <ox,oy> <expressionFormat>=<expressionData>] -- Create a UI "
     "Widget of the given type",
     &VornUIBasic::Command_CreateWidgetFromProperties},
    {"UIB.DeleteWidget", true,
     "UIB.DeleteWidget <widgetHandle> -- deletes the specified widget and all of its children.",
     &VornUIBasic::Command_DeleteWidget},
    {"UIB.SetDefaultProperty", true, "UIB.SetDefaultProperty <handle> <prop> <value> -- Set property on a widget",
     &VornUIBasic::Command_SetDefaultProperty},
    {"UIB.SetStateProperty", true, "UIB.SetStateProperty <handle> <state> <prop> <value> -- Set property on a widget",
     &VornUIBasic::Command_SetStateProperty},
    {"UIB.DumpWidgetProperties", true,
     "UIB.DumpWidgetProperties <handle or name> [<specificPropertyName>] -- Dump a widget's current properties to "
     "console (from class, style, and/or state)",
     &VornUIBasic::Command_DumpWidgetProperties},
    {"UIB.ListAllWidgetProperties", true,
     "UIB.ListAllWidgetProperties -- List all possible widget properties in the console/log",
     &VornUIBasic::Command_ListAllWidgetProperties},
    {"UIB.LocateWidget", true, "UIB.LocateWidget <handle or name> -- draw attention to watched widget in UI debug mode",
     &VornUIBasic::Command_LocateWidget},
    {"UIB.SetDebugState", true, "UIB.SetDebugState <debugState> <value> (enableRendering bool)",
     &VornUIBasic::Command_SetDebugState},
    {"UIB.SetCatchWidget", true,
     "UIB.SetCatchWidget <handle or name> -- mark this widget for catching in various functions (used in debugger)",
     &VornUIBasic::Command_SetCatchWidget},
    {"ScreenResizedEvent", false, "", &VornUIBasic::OnScreenResized},
    {"ToggleUIStackOverlay", false, "", &VornUIBasic::OnToggleUIStackOverlay},
    {"RequestSingleFrameUIDump", false, "", &VornUIBasic::OnRequestSingleFrameUIDump},
    {"SetUIStackOverlayPreferences", false, "", &VornUIBasic::OnSetUIStackOverlayPreferences},
    {"LoadVornUIBasicFileEvent", false, "", &VornUIBasic::OnLoadVornUIBasicFileEvent},
    {"MakeWidgetVisibleEvent", false, "", &VornUIBasic::OnMakeWidgetVisible},
};

// The module is found among the live UI interfaces: the base registered it before this body runs.
VornUIBasic::VornUIBasic()
{
    // The check fails when another VornUIBasic is already live.
    VORN_ASSERT_AS(!FindModuleOtherThan(this), "!s_theVornUIBasic", "VornUIBasic",
                   "Cannot create a second VornUIBasic.");
}

// A module destroyed without its Shutdown still takes its widgets and its context with it, so a module made
// later starts clean.
VornUIBasic::~VornUIBasic()
{
    // The editor goes first, then the root window, then the context, so the widgets are destroyed
    // while their context still exists.
    m_editor.reset();
    m_rootWindow.reset();
    ReleaseStartedContext();
}

VornUIBasic* VornUIBasic::GetInstance()
{
    // Returns a live module even when it is not the current UI interface, unlike
    // GetUIPointerPosition and FindWidgetByHandle.
    return FindModuleOtherThan(nullptr);
}

WindowWidget* VornUIBasic::GetRootWindow()
{
    VornUIBasic* module = GetInstance();
    return module ? module->m_rootWindow.get() : nullptr;
}

IntVector2 VornUIBasic::GetUIScreenSize()
{
    VornApplicationInterface* application = VornApplicationInterface::GetCurrentInstance();
    // With no application the UI screen is 1 by 1, so sizes taken from it are never zero.
    return application ? application->GetVirtualScreenSize() : IntVector2(1, 1);
}

Vector2* VornUIBasic::GetUIPointerPosition()
{
    // Only the current UI interface counts here; the returned pointer lives as long as that module
    // does.
    auto* module = dynamic_cast<VornUIBasic*>(VornUIInterface::GetCurrentInstance());
    return module ? &module->m_pointerPosition : nullptr;
}

// ---- Lifecycle ----

void VornUIBasic::Startup()
{
    ConsolePrintf(STARTING_LINE, MODULE_NAME);
    const IntVector2 size = GetUIScreenSize();
    VornTimeSystem* timeSystem = VornCore::GetCurrentTimeSystem();
    // The UI clock is made from the time system's application clock when there is one, else it is
    // a free-standing Clock; m_startedContext records which context to release later.
    m_startedContext = &UIContext::StartNew(timeSystem ? std::make_unique<Clock>(&timeSystem->GetApplicationClock())
                                                       : std::make_unique<Clock>());
    // The root window is made after the context, and the editor and events follow it.
    CreateRootWindow(Vector2(static_cast<float>(size.x), static_cast<float>(size.y)));
    m_editor = std::make_unique<VornUIBasicEditor>();
    RegisterEvents();
    ConsolePrintf(STARTED_LINE, MODULE_NAME);
}

// Made directly, not through the factory: it is the parent the factory falls back on.
void VornUIBasic::CreateRootWindow(const Vector2& screenSize)
{
    NamedProperties properties;
    properties.Set<UIWidgetType>("Type", UI_WIDGET_TYPE_WINDOW);
    properties.Set<std::string>("Name", ROOT_WINDOW_NAME);
    properties.Set<bool>("FullScreen", true);
    // Invisible: white with alpha 0.
    properties.Set<Rgba>("BaseColor", Rgba(255, 255, 255, 0));
    properties.Set<bool>("Virtual", true);
    properties.Set<bool>("EscapePops", false);
    properties.Set<Vector2>("Size", screenSize);
    properties.Set<Vector2>("Offset", Vector2(0.0f, 0.0f));
    properties.Set<bool>("UseWindowStack", true);
    m_rootWindow.reset(
        new WindowWidget(UI_WIDGET_TYPE_WINDOW, ROOT_WINDOW_NAME, *FindWidgetClassDefaults("WindowWidget"), nullptr));
    // Stack status and parent bounds are set before the properties, the bounds being the whole
    // screen at the origin.
    m_rootWindow->SetStackStatus(WINDOW_IN_STACK);
    AABB2 screen(0.0f, 0.0f, screenSize.x, screenSize.y);
    m_rootWindow->SetParentBounds(screen);
    m_rootWindow->SetProperties(properties, false);
    m_rootWindow->Show();
}

void VornUIBasic::RegisterEvents()
{
    // Each row is registered with its own handler and description; isCommand marks the console
    // commands.
    for (const EventRegistration& registration : EVENT_REGISTRATIONS) {
        ::RegisterEvent(registration.name, this, registration.handler, registration.description,
                        registration.isCommand);
    }
}

// The UI keeps its own screen rectangle: a resize changes nothing here.
void VornUIBasic::OnScreenResized(NamedProperties& /*args*/) {}

// The widgets go first, then the context with everything loaded into it and the UI clock: the active skin's
// look goes with it, though the skins stay registered.
void VornUIBasic::Shutdown()
{
    ConsolePrintf(STOPPING_LINE, MODULE_NAME);
    m_editor.reset();
    m_rootWindow.reset();
    // Clearing the skin makes the next ApplySettings treat its skin as the first, so it queues no
    // deletions.
    m_activeSkin = nullptr;
    ReleaseStartedContext();
    ConsolePrintf(STOPPED_LINE, MODULE_NAME);
}

// Only the context this module started, should another have replaced it meanwhile.
void VornUIBasic::ReleaseStartedContext()
{
    // GetIfAlive lets this run after the context is gone. The pointer is cleared either way, so
    // the destructor's call after Shutdown does nothing.
    if (m_startedContext && UIContext::GetIfAlive() == m_startedContext) {
        UIContext::ReleaseCurrent();
    }
    m_startedContext = nullptr;
}

bool VornUIBasic::ApplySettings(NamedProperties& settings)
{
    // Returns true when either setting is used: a theme of none in any casing, or a skin FindSkin
    // knows. An unknown skin leaves the active one in place.
    bool applied = false;
    std::string theme;
    // The module keeps no themes of its own: only "none" counts.
    if (settings.Get("ActiveTheme", theme) == PROPERTY_FETCH_OK && ToLowerCase(theme) == "none") {
        applied = true;
    }
    std::string skinName;
    if (settings.Get("ActiveSkin", skinName) == PROPERTY_FETCH_OK) {
        if (VornUIBasicSkin* skin = FindSkin(skinName)) {
            // The first skin replaces no look: what layouts of their own made before it (the game's editor
            // window) stays.
            const bool replacesALook = m_activeSkin != nullptr;
            m_activeSkin = skin;
            if (replacesALook) {
                // Deletions are only queued, so the old widgets go at the next BeginFrame.
                QueueDefinitionMadeRootChildrenForDeletion();
            }
            // The skin is activated after the queuing, so widgets it makes now are not among those
            // queued.
            ActivateSkin(*skin);
            applied = true;
        }
    }
    return applied;
}

// The widgets a skin's layouts made go with the old look.
void VornUIBasic::QueueDefinitionMadeRootChildrenForDeletion()
{
    if (!m_rootWindow) {
        return;
    }
    for (BaseWidget* child : m_rootWindow->GetExternalChildren()) {
        // Only children built from a widget definition are queued; children made in code stay.
        if (child->GetWidgetDefinition()) {
            QueueComponentForDeletion(child);
        }
    }
}

// ---- The frame ----

void VornUIBasic::BeginFrame()
{
    // The profile index is looked up once; the scope times the rest of the function.
    static const int s_profileIndex =
        VornProfilingSystem::GetInstance().GetProfileIndex(FRAME_PROFILE_COLOR, "UI.BeginFrame", BEGIN_FRAME_BUDGET_MS);
    ProfilingScope profilingScope(s_profileIndex);
    const IntVector2 size = GetUIScreenSize();
    UIFrameState& frame = GetFrame();
    frame.screenRect = AABB2(0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y));
    // Clipping starts each frame from the whole screen.
    frame.clipRect = frame.screenRect;
    // Queued deletions happen before the pointer reaches the widgets, so no widget queued last
    // frame is offered it.
    DeleteComponent();
    VornInputInterface* input = VornInputInterface::GetCurrentInstance();
    // Before Startup there is no root window to hand the pointer to.
    if (!input || !m_rootWindow) {
        return;
    }
    int x = 0;
    int y = 0;
    input->GetMouseVirtualScreenPosition(&x, &y);
    m_pointerPosition = Vector2(static_cast<float>(x), static_cast<float>(y));
    GetFrame().pointerPosition = m_pointerPosition;
    OfferPointerToRootWindow();
}

void VornUIBasic::OfferPointerToRootWindow()
{
    // %g prints the position compactly, for example 120,45.5.
    const std::string position = Stringf("%g,%g", m_pointerPosition.x, m_pointerPosition.y);
    if (GetFrame().verboseDump) {
        ConsolePrintfColored(ConsoleColors::PROGRESS, POINTER_MOVE_START_TRACE, position.c_str());
    }
    // The result is used only for the trace line.
    const bool handled = m_rootWindow->HandlePointerMoveEvent(m_pointerPosition);
    if (GetFrame().verboseDump) {
        ConsolePrintfColored(ConsoleColors::PROGRESS, POINTER_MOVE_END_TRACE, position.c_str(),
                             handled ? "handled" : "not handled");
    }
}

void VornUIBasic::EndFrame()
{
    static const int s_profileIndex =
        VornProfilingSystem::GetInstance().GetProfileIndex(FRAME_PROFILE_COLOR, "UI.EndFrame", END_FRAME_BUDGET_MS);
    ProfilingScope profilingScope(s_profileIndex);
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    VornApplicationInterface* application = VornApplicationInterface::GetCurrentInstance();
    // Without a renderer or application nothing is drawn, and a requested dump stays on for the
    // next frame.
    if (!renderer || !application) {
        return;
    }
    const IntVector2 size = application->GetVirtualScreenSize();
    renderer->SetOrtho(0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y));
    renderer->PushMatrix();
    if (m_rootWindow) {
        // updatedWidgets is emptied before the update, so it holds only this frame's widgets.
        GetFrame().updatedWidgets.clear();
        m_rootWindow->Update();
        m_rootWindow->Render();
    }
    renderer->PopMatrix();
    RenderDeveloperOverlays();
    // A requested dump covers one EndFrame.
    GetFrame().verboseDump = false;
}

// ---- Input ----

bool VornUIBasic::HandleInputEvent(int type, int code)
{
    const bool taken = OfferInputEvent(type, code);
    // The left release ends the pointer gesture under way wherever it comes: after the widgets had it, so
    // that the dragging widget's own release (a glide, a key frame added) comes first, and also where no
    // widget hears it (the root window hidden, the widget's window off the stack, the focus elsewhere).
    UIContext* context = UIContext::GetIfAlive();
    if (context && type == INPUT_EVENT_KEYUP && code == KEY_LEFT_MOUSE_BUTTON) {
        context->EndPointerGesture();
    }
    return taken;
}

bool VornUIBasic::OfferInputEvent(int type, int code)
{
    // A pick never takes the event: the widgets under the pointer get it too.
    if (m_editor && m_editor->IsOpen()) {
        m_editor->HandleInputEvent(type, code);
    }
    // F5 down is always taken, even while the root window is hidden.
    if (type == INPUT_EVENT_KEYDOWN && code == KEY_F5) {
        RunDebuggingChord();
        return true;
    }
    // With no root window the state counts as hidden, and the event is not taken.
    const UIState rootState = m_rootWindow ? m_rootWindow->GetState() : UI_STATE_HIDDEN;
    if (rootState == UI_STATE_HIDDEN || rootState == UI_STATE_HIDING) {
        return false;
    }
    return OfferToRootWindow(type, code);
}

// Ctrl and Shift come from the input module's key table. The chords are taken whether or not the
// developer features let their events do anything.
void VornUIBasic::RunDebuggingChord()
{
    VornInputInterface* input = VornInputInterface::GetCurrentInstance();
    // Without an input module neither modifier counts, so every F5 acts as plain F5.
    const bool ctrl = input && input->IsKeyDown(KEY_CONTROL);
    const bool shift = input && input->IsKeyDown(KEY_SHIFT);
    // Ctrl+Shift+F5 toggles input tracing, Ctrl+F5 the property editor, Shift+F5 requests a dump,
    // and F5 alone cycles the stack overlay.
    if (ctrl && shift) {
        m_traceInputEvents = !m_traceInputEvents;
    } else if (ctrl) {
        RunPropertyEditorChord();
    } else {
        VornEventSystem::GetInstance().FireEventWithCopy(shift ? "RequestSingleFrameUIDump" : "ToggleUIStackOverlay",
                                                         EmptyNamedProperties);
    }
}

void VornUIBasic::RunPropertyEditorChord()
{
    if (!m_editor) {
        return;
    }
    // The dialog is built on first use and kept; later chords only show or hide it.
    if (!m_editor->HasDialog()) {
        m_editor->ConstructorPropertyEditor();
    }
    if (m_editor->IsOpen()) {
        m_editor->HidePropertyEditor();
    } else {
        m_editor->ShowPropertyEditor();
    }
}

bool VornUIBasic::OfferToRootWindow(int type, int code)
{
    // The last pointer position is offered again just before the event itself.
    m_rootWindow->HandlePointerMoveEvent(m_pointerPosition);
    if (!m_rootWindow) {
        return false;
    }
    BaseWidget* handledBy = nullptr;
    // handledBy is set to the widget that took the event, if any.
    const bool taken = m_rootWindow->HandleInputEvent(type, code, handledBy, false);
    if (m_traceInputEvents) {
        std::string line =
            Stringf(INPUT_EVENT_TRACE, GetInputEventTypeName(type), code, taken ? "handled" : "not handled");
        // The handler may have deleted itself on the way.
        if (handledBy && FindLiveWidgetByHandle(handledBy->GetHandle()) == handledBy) {
            line += Stringf(INPUT_EVENT_HANDLER_TRACE, GetUIWidgetTypeName(handledBy->GetType()),
                            handledBy->GetHandle(), handledBy->GetName().c_str());
        }
        // Taken events print in the progress colour, others in red.
        ConsolePrintfColored(taken ? ConsoleColors::PROGRESS : ConsoleColors::ERROR_RED, "%s\n", line.c_str());
    }
    return taken;
}

// ---- The debugging events ----

void VornUIBasic::OnToggleUIStackOverlay(NamedProperties& /*args*/)
{
    if (VornCore::AreDeveloperFeaturesOn()) {
        // With developer features off the event changes nothing.
        m_stackOverlayMode = (m_stackOverlayMode + 1) % STACK_OVERLAY_MODE_COUNT;
    }
}

void VornUIBasic::OnRequestSingleFrameUIDump(NamedProperties& /*args*/)
{
    if (VornCore::AreDeveloperFeaturesOn()) {
        // The flag is cleared at the end of the next EndFrame.
        GetFrame().verboseDump = true;
        ConsolePrintfColored(UI_DUMP_REQUEST_COLOR, UI_DUMP_REQUESTED_MESSAGE);
    }
}

// An absent alignment, or a value of another type, leaves the one there.
void VornUIBasic::OnSetUIStackOverlayPreferences(NamedProperties& args)
{
    if (VornCore::AreDeveloperFeaturesOn()) {
        args.Get("DefaultHorizontalAlignment", m_stackOverlayHorizontalAlignment);
    }
}

void VornUIBasic::OnMakeWidgetVisible(NamedProperties& args)
{
    int handle = UI_HANDLE_NONE;
    // Each failure prints one message and stops; a found widget asks its parent to make it visible
    // and prints whether that worked.
    if (args.Get("UIHandle", handle) != PROPERTY_FETCH_OK) {
        ConsolePrintf(MISSING_UI_HANDLE_MESSAGE);
        return;
    }
    BaseWidget* widget = FindLiveWidgetByHandle(handle);
    if (!widget) {
        ConsolePrintf(INVALID_WIDGET_HANDLE_MESSAGE, handle);
        return;
    }
    BaseWidget* parent = widget->GetParent();
    if (!parent) {
        ConsolePrintf(NO_PARENT_MESSAGE, widget->GetName().c_str());
        return;
    }
    ConsolePrintf(parent->MakeChildVisible(widget) ? MADE_VISIBLE_MESSAGE : NOT_MADE_VISIBLE_MESSAGE,
                  widget->GetName().c_str());
}

// ---- Widgets by handle ----

void VornUIBasic::SetWidgetProperties(int handle, NamedProperties& properties)
{
    if (BaseWidget* widget = FindLiveWidgetByHandle(handle)) {
        widget->SetProperties(properties, false);
    }
}

void VornUIBasic::SetWidgetStateProperties(int handle, UIState state, NamedProperties& properties)
{
    if (BaseWidget* widget = FindLiveWidgetByHandle(handle)) {
        // ForState is added to the caller's own properties, so the caller's object comes back
        // changed.
        properties.Set<UIState>("ForState", state);
        widget->SetProperties(properties, false);
    }
}

bool VornUIBasic::DeleteWidget(int handle)
{
    BaseWidget* widget = FindLiveWidgetByHandle(handle);
    // A missing widget and one refused by RefuseDeletingPartAlone both return false and delete
    // nothing.
    if (!widget || RefuseDeletingPartAlone(*widget)) {
        return false;
    }
    DeleteLiveWidget(widget);
    return true;
}

void VornUIBasic::DeleteLiveWidget(BaseWidget* widget)
{
    // The module owns the root window, so it is released through its unique_ptr instead of
    // Destroy.
    if (widget == m_rootWindow.get()) {
        m_rootWindow.reset();
        return;
    }
    BaseWidget::Destroy(widget);
}

void VornUIBasic::QueueComponentForDeletion(BaseWidget* widget)
{
    if (widget) {
        // Only the handle is queued, so a widget deleted before the next BeginFrame is skipped
        // there.
        GetFrame().deletionQueue.push_back(widget->GetHandle());
    }
}

// A handle whose widget is gone (deleted with its parent, or queued twice) is passed over.
void VornUIBasic::DeleteComponent()
{
    std::deque<UIHandle>& queue = GetFrame().deletionQueue;
    VornUIBasic* module = GetInstance();
    // With no module the queue is emptied and nothing is deleted.
    if (!module) {
        queue.clear();
        return;
    }
    // Deletions run in queue order; deleting one widget may leave later handles with no live
    // widget.
    while (!queue.empty()) {
        const UIHandle handle = queue.front();
        queue.pop_front();
        if (BaseWidget* widget = FindLiveWidgetByHandle(handle)) {
            module->DeleteLiveWidget(widget);
        }
    }
}

BaseWidget* VornUIBasic::FindWidgetByHandle(int handle)
{
    // Widgets are found only while the current UI interface is a VornUIBasic.
    if (!dynamic_cast<VornUIBasic*>(VornUIInterface::GetCurrentInstance())) {
        return nullptr;
    }
    return FindLiveWidgetByHandle(handle);
}

// Names first, oldest first; then the text read as a handle, as atoi reads it ("12ab" is 12, "0" none), a
// number beyond the int range saturating.
BaseWidget* VornUIBasic::FindWidgetByNameOrHandle(const std::string& text)
{
    for (BaseWidget* widget : BaseWidget::GetLiveInstances()) {
        if (CompareStringsCaseInsensitive(widget->GetName(), text) == 0) {
            return widget;
        }
    }
    const int handle = TextToInt(text);
    return handle == 0 ? nullptr : FindLiveWidgetByHandle(handle);
}

// ---- What the widgets and the other parts of the toolkit use of the module ----

void CallWidgetDeletionHook(BaseWidget* widget)
{
    // The editor hears of the deletion first, then the module's deletion callback if one is set;
    // with no module neither is called.
    VornUIBasic* module = VornUIBasic::GetInstance();
    if (module && module->GetEditor()) {
        module->GetEditor()->OnWidgetDestroyed(*widget);
    }
    if (module && module->m_widgetDeletionCallback) {
        module->m_widgetDeletionCallback(widget);
    }
}

void CreateDelayedDefinitionChildren(VornUIBasicWidgetDefinition* definition, UIHandle handle,
                                     const VornExpression& expression)
{
    // Does nothing when the current UI interface is not a VornUIBasic.
    if (auto* module = dynamic_cast<VornUIBasic*>(VornUIInterface::GetCurrentInstance())) {
        module->CreateDefinitionChildren(definition, expression, handle);
    }
}

void InvokeControllerCallbacks(VornUIBasic& module, BaseWidget& widget, const VornUIBasicWidgetDefinition& definition,
                               const VornExpression& context)
{
    if (!module.m_controllerCallback) {
        return;
    }
    // One pass for the default lines with UI_STATE_NONE, then one per state numbered 0 up to
    // NUM_UI_STATES - 1.
    InvokeControllerCallbacksForLineSet(module, widget, definition.GetDefaultProperties(), UI_STATE_NONE, context);
    for (int state = 0; state < NUM_UI_STATES; ++state) {
        InvokeControllerCallbacksForLineSet(module, widget, definition.GetStateProperties(static_cast<UIState>(state)),
                                            state, context);
    }
}

void InvokeControllerCallbacksForLineSet(VornUIBasic& module, BaseWidget& widget, const PropertyLineSet& lines,
                                         int state, const VornExpression& context)
{
    // The check is repeated because this function can also be called directly.
    if (!module.m_controllerCallback) {
        return;
    }
    for (const std::unique_ptr<PropertyLineBase>& line : lines.GetLines()) {
        // A line calls back only when it has a controller and applies in the given expression
        // context.
        if (line->HasController() && line->Applies(context)) {
            module.m_controllerCallback(line->GetController(), &widget, state, line.get(), context);
        }
    }
}
