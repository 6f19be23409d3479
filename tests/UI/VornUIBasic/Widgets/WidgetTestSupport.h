#pragma once
// What the widget tests share: a group widget whose protected parts a test may reach, a plain widget that
// is no container, an activatable widget, a recorder of the events widgets fire, and a started UI module on
// a 1024 by 768 virtual screen without renderer or input.
#include "Core/Events/EventRecipient.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Files/VornPath.h"
#include "Core/Interfaces/VornInputInterface.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Time/Clock.h"
#include "UI/VornUIBasic/Containers/GroupWidget.h"
#include "UI/VornUIBasic/Containers/WindowWidget.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Layouts/VornUIBasicLayout.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"
#include "UI/VornUIBasic/VornUIBasic.h"
#include "UI/VornUIBasic/Widgets/ActivatableWidget.h"

#include "UI/VornUIBasic/UITestSupport.h"

#include "support/ConsoleCapture.h"
#include "support/ConsoleLine.h"
#include "support/StubApplication.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

inline const WidgetClassDefaults& ClassDefaultsOf(const char* className)
{
    return *FindWidgetClassDefaults(className);
}

// A group widget that opens its protected parts, and counts its SetProperties calls.
class ProbeWidget : public GroupWidget
{
public:
    explicit ProbeWidget(const std::string& name, BaseWidget* parent = nullptr,
                         const WidgetClassDefaults& record = ClassDefaultsOf("GroupWidget"))
        : GroupWidget(name, record, parent, UI_WIDGET_TYPE_GROUP)
    {}

    void SetProperties(NamedProperties& incoming, bool acceptUndefined) override
    {
        ++setPropertiesCalls;
        GroupWidget::SetProperties(incoming, acceptUndefined);
    }

    // The widget's own state-independent values, written without property processing.
    NamedProperties& OwnValues() { return GetPlainOwnProperties(); }

    int setPropertiesCalls = 0;

protected:
    ~ProbeWidget() override = default;
};

// A widget that is no container.
class PlainWidget : public BaseWidget
{
public:
    explicit PlainWidget(const std::string& name, BaseWidget* parent = nullptr)
        : BaseWidget(name, ClassDefaultsOf("BasicWidget"), parent, UI_WIDGET_TYPE_BASIC)
    {}

protected:
    ~PlainWidget() override = default;
};

// An activatable widget of its own (no parent), with the activatable widgets' class defaults.
class TestActivatable : public ActivatableWidget
{
public:
    explicit TestActivatable(const std::string& name)
        : ActivatableWidget(name, ClassDefaultsOf("ActivatableWidget"), nullptr, UI_WIDGET_TYPE_BUTTON)
    {}

protected:
    ~TestActivatable() override = default;
};

using ProbePointer = WidgetPointer<ProbeWidget>;

// A probe of its own (no parent), deleted with the pointer.
inline ProbePointer MakeProbe(const std::string& name = "Probe")
{
    return ProbePointer(new ProbeWidget(name));
}

// A probe made as the parent's internal child.
inline ProbeWidget* AddInternalProbe(BaseWidget& parent, const std::string& name)
{
    auto* child = new ProbeWidget(name, &parent);
    parent.AddInternalChild(child);
    return child;
}

// A probe made as the container's external child, as the factory hangs one.
inline ProbeWidget* AddExternalProbe(ContainerWidget& parent, const std::string& name)
{
    auto* child = new ProbeWidget(name, &parent);
    parent.AddDynamicChild(child);
    parent.InitializeDynamicChild(child);
    return child;
}

// Gives the widget its parent's rectangle and its own bounds, as layout would.
inline void Place(BaseWidget& widget, AABB2 parentBounds, const AABB2& bounds)
{
    widget.SetParentBounds(parentBounds);
    widget.SetBounds(bounds);
}

// The same, the bounds filling the parent's rectangle.
inline void Place(BaseWidget& widget, const AABB2& bounds)
{
    Place(widget, bounds, bounds);
}

// Applies one property to the widget's state-independent set.
template <typename T> void SetOne(BaseWidget& widget, const std::string& name, const T& value)
{
    NamedProperties properties;
    properties.Set<T>(name, value);
    widget.SetProperties(properties, false);
}

// A root over the whole window that draws nothing of its own, shown and placed; pixel tests hang their
// widgets under it.
inline WidgetPointer<PlainWidget> MakeWindowRoot(const AABB2& window)
{
    WidgetPointer<PlainWidget> root(new PlainWidget("Root"));
    SetOne<bool>(*root, "Transparent", true);
    root->Show();
    Place(*root, window);
    return root;
}

inline std::vector<std::string> NamesOf(const BaseWidget::WidgetList& widgets)
{
    std::vector<std::string> names;
    for (const BaseWidget* widget : widgets) {
        names.push_back(widget->GetName());
    }
    return names;
}

// Red, green, blue and alpha, always all four.
inline std::string ColorText(const Rgba& color)
{
    return std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b) + "," +
           std::to_string(color.a);
}

template <typename T> T Resolve(const BaseWidget& widget, const std::string& name)
{
    T value{};
    widget.GetProperty<T>(GetPropertyId(name), &value);
    return value;
}

// Records every firing of the events it listens to, in order, with a copy of the arguments; an action may
// run in each.
class EventRecorder : public EventRecipient
{
public:
    void Listen(const std::string& eventName) { RegisterMutableEvent(eventName, this, &EventRecorder::OnEvent, ""); }

    std::vector<std::string> GetNames() const
    {
        std::vector<std::string> names;
        for (const auto& firing : firings) {
            names.push_back(firing.first);
        }
        return names;
    }

    std::vector<std::pair<std::string, NamedProperties>> firings;
    std::function<void(const std::string& eventName, NamedProperties& args)> action;

private:
    void OnEvent(NamedProperties& args, const std::string& eventName, int /*handlerCount*/)
    {
        firings.emplace_back(eventName, args);
        if (action) {
            action(eventName, args);
        }
    }
};

// An input module whose pointer stands where the test puts it, with the keys the test holds down.
class PointerInput : public VornInputInterface
{
public:
    bool ProcessInputEvent(int, int, int) override { return false; }
    bool SetInputParameters(float, float) override { return true; }
    bool IsKeyDown(unsigned char key) override { return heldKeys.count(key) > 0; }
    void GetMouseClientPosition(int* x, int* y) override { *x = *y = 0; }
    void GetMouseVirtualScreenPosition(int* x, int* y) override
    {
        *x = pointer.x;
        *y = pointer.y;
    }
    void SetMouseCaptured(bool) override {}
    IntVector2 GetMouseDelta() override { return IntVector2(); }

    IntVector2 pointer;
    std::set<int> heldKeys;
};

// A started module; the layouts and themes a test loads are dropped at its end.
class UIModuleTest : public testing::Test
{
protected:
    UIModuleTest()
    {
        m_application.virtualScreenSize = IntVector2(1024, 768);
        m_ui.Startup();
    }
    ~UIModuleTest() override
    {
        GetActiveLayouts().clear();
        ResetThemes();
        m_ui.Shutdown();
    }

    WindowWidget& GetRoot() { return *VornUIBasic::GetRootWindow(); }

    // The virtual screen the module fills: the stub's, unless a case on the test window ran earlier in the
    // process and left the window's application, which, being older, is the current one.
    static AABB2 GetScreenRect()
    {
        const IntVector2 size = VornApplicationInterface::GetCurrentInstance()->GetVirtualScreenSize();
        return AABB2(0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y));
    }

    NamedProperties MakeWidgetProperties(UIWidgetType type, const std::string& name, int parent = 0)
    {
        NamedProperties properties;
        properties.Set<UIWidgetType>("Type", type);
        properties.Set<std::string>("Name", name);
        if (parent != 0) {
            properties.Set<int>("Parent", parent);
        }
        return properties;
    }

    // Makes the widget through the factory; its handle.
    int Create(UIWidgetType type, const std::string& name, int parent = 0)
    {
        NamedProperties properties = MakeWidgetProperties(type, name, parent);
        return m_ui.CreateComponent(properties);
    }

    // Makes the window through the factory and pushes it at once onto the root window's stack, which then
    // updates; the window.
    WindowWidget& CreateStackedWindow(NamedProperties& properties)
    {
        const int handle = m_ui.CreateComponent(properties);
        NamedProperties push;
        push.Set<int>("Handle", handle);
        push.Set<bool>("PushImmediately", true);
        VornEventSystem::GetInstance().FireEvent("WindowPushEvent", push);
        GetRoot().Update();
        return *dynamic_cast<WindowWidget*>(FindLiveWidgetByHandle(handle));
    }

    // A shipped window as the console makes it: its layout file loaded, the window made from its definition
    // and pushed at once, then a few frames; its handle, or -1 when the file or the definition fails.
    int OpenShippedWindow(const std::string& layoutFile, const std::string& windowName)
    {
        if (!m_ui.LoadXMLFile(VornPath(PATH_KIND_DATA, layoutFile))) {
            return -1;
        }
        NamedProperties properties;
        properties.Set<std::string>("WidgetDefinitionName", windowName);
        const int window = m_ui.CreateWidgetFromDefinition(properties);
        if (window == -1) {
            return -1;
        }
        NamedProperties push;
        push.Set<int>("Handle", window);
        push.Set<bool>("PushImmediately", true);
        VornEventSystem::GetInstance().FireEvent("WindowPushEvent", push);
        RunFrames(3);
        return window;
    }

    // A console line, after the console's earlier lines are cleared.
    void Run(const std::string& line)
    {
        m_console.Clear();
        FireConsoleLine(VornEventSystem::GetInstance(), line);
    }

    void RunFrames(int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            m_ui.BeginFrame();
            m_ui.EndFrame();
        }
    }

    // The widget of that name, of the class; a failure when there is none.
    template <typename W> W& Named(const std::string& name)
    {
        W* widget = dynamic_cast<W*>(VornUIBasic::FindWidgetByNameOrHandle(name));
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }

    // The root window's stack: the popping window, the stack top first, then the pending window.
    std::vector<std::string> StackNames()
    {
        std::vector<WindowWidget*> windows;
        GetRoot().CollectStackWindows(windows);
        std::vector<std::string> names;
        for (const WindowWidget* window : windows) {
            names.push_back(window->GetName());
        }
        return names;
    }

    template <typename W = BaseWidget> W* Find(int handle) { return dynamic_cast<W*>(FindLiveWidgetByHandle(handle)); }

    // A layout of its own holding the definitions, each read from its Widget element.
    void AddLayout(const std::vector<std::string>& definitionElements)
    {
        auto layout = std::make_unique<VornUIBasicLayout>();
        for (const std::string& element : definitionElements) {
            XMLNode node = ParseXML(element);
            std::string name = node.GetAttribute("WidgetName") ? node.GetAttribute("WidgetName") : "";
            layout->RegisterWidgetDefinition(std::make_shared<VornUIBasicWidgetDefinition>(name, node));
        }
        GetActiveLayouts().push_back(std::move(layout));
    }

    ConsoleCapture m_console;
    StubApplication m_application;
    VornUIBasic m_ui;
};
