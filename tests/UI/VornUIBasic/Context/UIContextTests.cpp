// The UI's context: one for a started module, made whole by its Startup and gone with its Shutdown, so that a
// second run in the same process finds nothing of the first; one made on first use without a module; and
// widgets that keep the context they were made in while they live.
#include "Motion/Animation/AnimatableBase.h"
#include "Motion/Animation/PropertyAnimationDefinition.h"
#include "Motion/Animation/PropertyAnimationSystem.h"
#include "UI/VornUIBasic/Properties/LookupTable.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr const char* CONTEXT_ANIMATIONS = "<AnimationSet><Animation Name=\"Glow\" Style=\"loop\">"
                                   "<Animatable name=\"TintAlpha\" value=\"0\"><KeyFrame time=\"1\" value=\"1\"/>"
                                   "</Animatable></Animation></AnimationSet>";

// What one run leaves in its context: the loaded skin's themes, layouts and lookup tables, and its widgets.
struct RunRecord
{
    std::weak_ptr<UIContext> context;
    UIHandle rootHandle = UI_HANDLE_NONE;
    UIHandle panelHandle = UI_HANDLE_NONE;
    size_t themes = 0;
    size_t layouts = 0;
    size_t lookupTableSets = 0;
    size_t definitions = 0;
};

} // namespace

class UIContextRuns : public testing::Test
{
protected:
    UIContextRuns()
    {
        m_application.virtualScreenSize = IntVector2(1024, 768);
        XMLNode root = ParseXML(CONTEXT_ANIMATIONS);
        AnimatableBase::LoadGlobalAnimatables(root);
        PropertyAnimationDefinition::LoadAnimations(root);
        XMLNode::DeleteNodeContent(root);
    }
    ~UIContextRuns() override
    {
        PropertyAnimationDefinition::UnloadAnimations();
        AnimatableBase::ClearGlobalAnimatables();
    }

    // Starts the module, activates the test skin (themes, layouts, lookup tables), makes a window of widgets
    // from its layout with an animation playing, and stops the module with all of it alive.
    RunRecord Run()
    {
        m_ui.Startup();
        RunRecord record;
        record.context = UIContext::Share();
        record.rootHandle = VornUIBasic::GetRootWindow()->GetHandle();
        // The skins stay the module's: the second run reads the known skin again.
        m_ui.LoadXMLFile(UIDataFile("Skins/Order.Skin.xml"));
        EXPECT_NE(m_ui.FindSkin("Order"), nullptr);
        NamedProperties settings;
        settings.Set<std::string>("ActiveSkin", "Order");
        EXPECT_TRUE(m_ui.ApplySettings(settings));
        NamedProperties window;
        window.Set<UIWidgetType>("Type", UI_WIDGET_TYPE_WINDOW);
        window.Set<std::string>("Name", "Window");
        const int windowHandle = m_ui.CreateComponent(window);
        NamedProperties panel;
        panel.Set<int>("Parent", windowHandle);
        const int panelHandle = m_ui.CreateComponentFromActiveLayout("OrderPanel", panel);
        BaseWidget* made = FindLiveWidgetByHandle(panelHandle);
        EXPECT_NE(made, nullptr);
        if (made) {
            SetOne<std::string>(*made, "IdleAnim", "Glow");
            made->Show();
            made->Update();
        }
        EXPECT_GT(PropertyAnimationSystem::GetInstanceCount(), 0);
        // The frame as a run may leave it: a deletion still queued, a catch widget, a pushed clip rectangle.
        VornUIBasic::QueueComponentForDeletion(FindLiveWidgetByHandle(windowHandle));
        UIFrameState& frame = UIContext::Get().GetFrame();
        frame.catchWidget = panelHandle;
        frame.clipStack.push_back(AABB2(1.0f, 2.0f, 3.0f, 4.0f));
        frame.renderingEnabled = false;
        record.panelHandle = panelHandle;
        record.themes = GetThemes().size();
        record.layouts = GetActiveLayouts().size();
        record.lookupTableSets = GetLookupTableSets().size();
        record.definitions = GetUIPropertyRegistry().size();
        m_ui.Shutdown();
        return record;
    }

    ConsoleCapture m_console;
    StubApplication m_application;
    VornUIBasic m_ui;
};

// Run twice in one process: the first run's context, widgets, animations and everything its skin loaded are
// gone before the second starts, which loads and makes the same again from nothing. Under the leak checker
// nothing of either run is left at the end.
TEST_F(UIContextRuns, ASecondRunInTheSameProcessFindsNothingOfTheFirst)
{
    const int liveBefore = BaseWidget::GetLiveInstanceCount();
    const RunRecord first = Run();

    EXPECT_TRUE(first.context.expired());
    EXPECT_EQ(UIContext::GetIfAlive(), nullptr);
    EXPECT_EQ(BaseWidget::GetLiveInstanceCount(), liveBefore);
    EXPECT_EQ(PropertyAnimationSystem::GetInstanceCount(), 0);
    EXPECT_EQ(m_ui.GetActiveSkin(), nullptr);
    EXPECT_EQ(VornUIBasic::GetRootWindow(), nullptr);
    ASSERT_EQ(first.themes, 2u);
    ASSERT_EQ(first.layouts, 1u);
    ASSERT_EQ(first.lookupTableSets, 1u);

    m_ui.Startup();
    EXPECT_TRUE(GetThemes().empty());
    EXPECT_TRUE(GetActiveLayouts().empty());
    EXPECT_TRUE(GetLookupTableSets().empty());
    EXPECT_TRUE(UIContext::Get().GetFrame().updatedWidgets.empty());
    EXPECT_EQ(UIContext::Get().GetFocusedButton(), nullptr);
    const UIFrameState& frame = UIContext::Get().GetFrame();
    EXPECT_TRUE(frame.deletionQueue.empty());
    EXPECT_EQ(frame.catchWidget, UI_HANDLE_NONE);
    EXPECT_TRUE(frame.clipStack.empty());
    EXPECT_TRUE(frame.renderingEnabled);
    EXPECT_EQ(FindLiveWidgetByHandle(first.panelHandle), nullptr);
    EXPECT_EQ(UIContext::Get().GetWidgets().GetCount(), 1) << "the root window alone";
    EXPECT_EQ(BaseWidget::GetLiveInstanceCount(), liveBefore + 1) << "the root window alone";
    EXPECT_EQ(VornUIBasic::GetRootWindow()->GetClock().GetParent(), UIContext::Get().GetUIClock());
    m_ui.Shutdown();

    const RunRecord second = Run();
    EXPECT_TRUE(second.context.expired());
    EXPECT_GT(second.rootHandle, first.rootHandle) << "handles are never given twice";
    EXPECT_EQ(second.themes, first.themes);
    EXPECT_EQ(second.layouts, first.layouts);
    EXPECT_EQ(second.lookupTableSets, first.lookupTableSets);
    EXPECT_EQ(second.definitions, first.definitions);
    EXPECT_EQ(BaseWidget::GetLiveInstanceCount(), liveBefore);
    EXPECT_EQ(PropertyAnimationSystem::GetInstanceCount(), 0);
}

// A widget that outlives its context's release keeps the context, and what it reads from it, until it goes;
// the next look-up gets a context of its own.
TEST(UIContext, AWidgetKeepsTheContextItWasMadeInUntilItGoes)
{
    ConsoleCapture console;
    UIContext::ReleaseCurrent();
    ProbePointer probe = MakeProbe("Survivor");
    std::weak_ptr<UIContext> made = UIContext::Share();
    SetOne<float>(*probe, "TintAlpha", 0.5f);

    UIContext::ReleaseCurrent();

    EXPECT_FALSE(made.expired());
    EXPECT_EQ(Resolve<float>(*probe, "TintAlpha"), 0.5f);
    EXPECT_EQ(Resolve<float>(*probe, "BaseAlpha"), 1.0f) << "a class default, from the kept context";
    EXPECT_NE(&UIContext::Get(), &probe->GetContext());
    probe.reset();
    EXPECT_TRUE(made.expired());
}

// Without a module, the first look-up makes a context whole: the class defaults and the property definitions
// are there, and there is no UI clock.
TEST(UIContext, TheFirstLookUpWithoutAModuleMakesAWholeContext)
{
    UIContext::ReleaseCurrent();
    ASSERT_EQ(UIContext::GetIfAlive(), nullptr);

    const WidgetClassDefaults* button = FindWidgetClassDefaults("buttonwidget");

    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->typeName, "ButtonWidget");
    EXPECT_NE(UIContext::GetIfAlive(), nullptr);
    EXPECT_NE(FindUIPropertyDefinition(GetPropertyId("ButtonNoLabel")), nullptr);
    EXPECT_EQ(UIContext::Get().GetUIClock(), nullptr);
}
