#pragma once
// Everything the widget toolkit keeps from one call to the next, in one object: the property definitions
// and class defaults, the registry of live widgets, the loaded themes, layouts and lookup tables, the data
// sources, the hooks an embedding application installs, and the state of the current frame. Nothing else
// in the toolkit changes between calls.
//
// The UI module's Startup makes a fresh context and its Shutdown lets it go, so a restart starts clean by
// construction. Code without a module (tests, tools, fuzz targets) gets one made on its first use. Every
// widget shares the ownership of the context it was made in, so nothing a widget uses (its class defaults,
// the UI clock, the registry it left at its birth) can go before the widget does; the toolkit's look-ups
// go to the current context.
#include "Core/Math/AABB2.h"
#include "Core/Math/Vector2.h"
#include "UI/VornUIBasic/DataSources/DataSource.h"
#include "UI/VornUIBasic/DataSources/TableData.h"
#include "UI/VornUIBasic/Properties/LookupTable.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Properties/VornUIBasicObjectInterface.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"
#include "UI/VornUIBasic/Widgets/WidgetRegistry.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class BaseWidget;
class ButtonWidget;
class EditablePropertyRegistry;
class Clock;
class VornUIBasicLayout;
class VornUIBasicTheme;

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

// What the module and the widgets share within a frame, and the frame's debugging switches.
struct UIFrameState
{
    // The pointer position widget events carry, as the last frame start stored it.
    Vector2 pointerPosition;
    // (0, 0) to the virtual-screen size; (0, 0)-(1024, 640) before the first frame.
    AABB2 screenRect{0.0f, 0.0f, 1024.0f, 640.0f};
    // The rectangle widget drawing clips to; the screen rectangle at every frame start.
    AABB2 clipRect{0.0f, 0.0f, 1024.0f, 640.0f};
    // The clip rectangles widgets pushed this frame, innermost last; empty at every frame's start and end.
    std::vector<AABB2> clipStack;
    // The widgets updated in the current frame, emptied before each tree update; a dying widget leaves it.
    std::vector<BaseWidget*> updatedWidgets;
    // The widgets queued for deletion at the next frame start, by handle: one queued twice, or deleted
    // meanwhile, is deleted once.
    std::deque<UIHandle> deletionQueue;
    // The single-frame verbose UI dump runs this frame; cleared at the end of every drawn frame.
    bool verboseDump = false;
    // Widgets draw only while this is true; their render events fire either way.
    bool renderingEnabled = true;
    // The widget UIB.SetCatchWidget chose, -1 none: its Update passes a place for a debugger's breakpoint.
    UIHandle catchWidget = UI_HANDLE_NONE;
    UILayoutCallCounters layoutCounters;
};

class UIContext
{
public:
    // ---- The current context ----

    // The context in use, made when there is none.
    static UIContext& Get();
    // The same, for a holder that keeps it alive (every widget).
    static std::shared_ptr<UIContext> Share();
    // The context in use without making one; null when there is none.
    static UIContext* GetIfAlive();
    // A fresh context becomes the current one; the one before is let go. Its UI clock, which every widget
    // without a parent hangs below, is the given one (a module's; a context made on first use has none).
    static UIContext& StartNew(std::unique_ptr<Clock> uiClock);
    // The current context is let go: it goes now, or with the last widget made in it.
    static void ReleaseCurrent();

    UIContext(const UIContext&) = delete;
    UIContext& operator=(const UIContext&) = delete;
    ~UIContext();

    // ---- Registries ----

    // Property definitions by the hash of their names; the first registration of a name made it.
    UIPropertyRegistry& GetPropertyRegistry() { return m_propertyRegistry; }
    // The class-defaults record of a class name (any case); null for a class that has none.
    const WidgetClassDefaults* FindClassDefaults(const std::string& className) const;
    WidgetRegistry& GetWidgets() { return m_widgets; }
    // Handles stay unique for the whole process, across contexts: a console line, a log or a script may
    // still name a widget of an earlier run.
    UIHandle GiveHandle();
    // Oldest first.
    std::vector<std::unique_ptr<VornUIBasicTheme>>& GetThemes() { return m_themes; }
    std::vector<std::unique_ptr<VornUIBasicLayout>>& GetLayouts() { return m_layouts; }
    std::vector<std::unique_ptr<LookupTableSet>>& GetLookupTableSets() { return m_lookupTableSets; }
    DataSourceRegistry& GetDataSources() { return m_dataSources; }
    // The property editor's lines (Editors/EditablePropertyRegistry.h); empty until its dialog is built.
    EditablePropertyRegistry& GetEditableProperties() { return *m_editableProperties; }
    TableDataRegistry& GetTableData() { return m_tableData; }
    TableDataReaders& GetTableDataReaders() { return m_tableDataReaders; }

    // ---- What an embedding application installs (nothing in the engine does) ----

    DataSourceLookupHook GetDataSourceLookupHook() const { return m_dataSourceLookupHook; }
    void SetDataSourceLookupHook(DataSourceLookupHook hook) { m_dataSourceLookupHook = hook; }
    ObjectInterfaceFactory GetObjectInterfaceFactory() const { return m_objectInterfaceFactory; }
    void SetObjectInterfaceFactory(ObjectInterfaceFactory factory) { m_objectInterfaceFactory = factory; }

    // ---- Frame state ----

    UIFrameState& GetFrame() { return m_frame; }
    // Null in a context made on first use.
    Clock* GetUIClock() const { return m_uiClock.get(); }
    // The button holding the focus; null when none does.
    ButtonWidget* GetFocusedButton() const { return m_focusedButton; }
    void SetFocusedButton(ButtonWidget* button) { m_focusedButton = button; }
    // Tree-view nodes are numbered 1, 2, 3 ... across every tree view: their trigger events are named by it.
    int GiveTreeNodeId() { return ++m_lastTreeNodeId; }

    // ---- The pointer gesture (BaseWidget::BeginPointerGesture) ----

    // The widget following a pressed pointer; null when no gesture is under way, or its widget was deleted.
    BaseWidget* GetPointerGestureWidget() const;
    void SetPointerGestureWidget(BaseWidget* widget);
    // Ends the gesture under way, whichever widget holds it: the left button's release does, wherever it
    // comes and whoever hears it.
    void EndPointerGesture();

private:
    explicit UIContext(std::unique_ptr<Clock> uiClock);
    // Builds every class's record, in the binding order, once the context is the current one: the class
    // builders register the property definitions into it.
    void RegisterClassDefaults();

    // Declared first, so that it goes last.
    std::unique_ptr<Clock> m_uiClock;
    UIPropertyRegistry m_propertyRegistry;
    ClassDefaultsRecords m_classDefaults;
    // Before the layouts and widgets, so that the headers they hold can still leave the list as they go.
    TableDataRegistry m_tableData;
    TableDataReaders m_tableDataReaders;
    WidgetRegistry m_widgets;
    std::vector<std::unique_ptr<VornUIBasicTheme>> m_themes;
    std::vector<std::unique_ptr<VornUIBasicLayout>> m_layouts;
    std::vector<std::unique_ptr<LookupTableSet>> m_lookupTableSets;
    DataSourceRegistry m_dataSources;
    std::unique_ptr<EditablePropertyRegistry> m_editableProperties;
    DataSourceLookupHook m_dataSourceLookupHook = nullptr;
    ObjectInterfaceFactory m_objectInterfaceFactory = nullptr;
    UIFrameState m_frame;
    ButtonWidget* m_focusedButton = nullptr;
    int m_lastTreeNodeId = 0;
    WidgetLink<BaseWidget> m_pointerGesture;
};
