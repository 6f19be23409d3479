// The run-time property editor inside a started module: Ctrl+F5 builds the dialog once and then closes and
// opens it, left clicks outside the dialog pick widgets made from definitions and step outward, the
// picked widget's lines show its values and a committed text changes it, and a picked widget that is
// destroyed is forgotten.
#include "Core/Interfaces/InputEvent.h"
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "UI/VornUIBasic/Containers/RollupWidget.h"
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"
#include "UI/VornUIBasic/Controls/EditLineWidget.h"
#include "UI/VornUIBasic/Editors/EditableProperty.h"
#include "UI/VornUIBasic/Editors/EditablePropertyRegistry.h"
#include "UI/VornUIBasic/Editors/VornUIBasicEditor.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Only ever sent as a key-down code other than the left button, so the pick can be shown to ignore
// it.
constexpr int EDITOR_TEST_RIGHT_MOUSE_BUTTON = 2;

// Tests drive the module as a user would: keys and clicks go through m_ui with m_input holding the
// held keys and pointer, and a frame update follows where the editor must see the result.
class PropertyEditor : public UIModuleTest
{
protected:
    // Dereferences without a check; the first test asserts the editor exists before anything
    // relies on this.
    VornUIBasicEditor& Editor() { return *m_ui.GetEditor(); }

    void PressCtrlF5()
    {
        m_input.heldKeys = {KEY_CONTROL};
        // The key-down itself must report that it was handled.
        EXPECT_TRUE(m_ui.HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_F5));
        // Cleared at once so later clicks do not arrive with Control still held.
        m_input.heldKeys.clear();
        Frame();
    }

    // The widget tree updates, so the editor sees what the frame showed.
    void Frame()
    {
        // Emptied first so the record of updated widgets holds only this frame's updates.
        UIContext::Get().GetFrame().updatedWidgets.clear();
        GetRoot().Update();
    }

    void Send(int type, int code, const Vector2& at)
    {
        // The pointer is whole pixels, so fractions are cut: a spot at (95.5, 145.9) is sent as
        // (95, 145).
        m_input.pointer = IntVector2(static_cast<int>(at.x), static_cast<int>(at.y));
        // A frame is begun before every event, so each click counts as its own frame.
        m_ui.BeginFrame();
        m_ui.HandleInputEvent(type, code);
    }
    void ClickAt(const Vector2& at) { Send(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, at); }

    // A widget made from a definition of its own name under the parent (0: the root window).
    int CreateFromDefinition(const std::string& name, int parent, const Vector2& size, const Vector2& offset)
    {
        NamedProperties properties;
        properties.Set<std::string>("WidgetDefinitionName", name);
        if (parent != 0) {
            properties.Set<int>("Parent", parent);
        }
        properties.Set<Vector2>("Size", size);
        properties.Set<Vector2>("Offset", offset);
        return m_ui.CreateWidgetFromDefinition(properties);
    }

    void Push(int windowHandle)
    {
        NamedProperties push;
        push.Set<int>("Handle", windowHandle);
        // Pushed at once so the window is on the stack before the children are made under it.
        push.Set<bool>("PushImmediately", true);
        VornEventSystem::GetInstance().FireEvent("WindowPushEvent", push);
    }

    // Outer window (definition) > middle group > inner group, all at one spot; the middle one made from a
    // definition unless asked otherwise.
    void BuildNest(bool middleHasDefinition = true)
    {
        // Three definitions, each named after the widget that will use it.
        AddLayout({"<Widget WidgetName='NestOuter' widgetType='Window'/>",
                   "<Widget WidgetName='NestMiddle' widgetType='Group'/>",
                   "<Widget WidgetName='NestInner' widgetType='Group'/>"});
        m_outer = CreateFromDefinition("NestOuter", 0, Vector2(300.0f, 300.0f), Vector2(50.0f, 100.0f));
        Push(m_outer);
        if (middleHasDefinition) {
            m_middle = CreateFromDefinition("NestMiddle", m_outer, Vector2(200.0f, 200.0f), Vector2(10.0f, 10.0f));
        } else {
            // Made without a definition, with the same size and offset set directly, so only the
            // definition differs from the default nest.
            m_middle = Create(UI_WIDGET_TYPE_GROUP, "NestMiddle", m_outer);
            SetOne<Vector2>(*Find(m_middle), "Size", Vector2(200.0f, 200.0f));
            SetOne<Vector2>(*Find(m_middle), "Offset", Vector2(10.0f, 10.0f));
        }
        m_inner = CreateFromDefinition("NestInner", m_middle, Vector2(50.0f, 50.0f), Vector2(10.0f, 10.0f));
        // One frame so InnerSpot and the editor read the nest as a frame showed it.
        Frame();
    }

    // The inner group sits inside the middle and outer ones, so its centre is a spot covered by
    // all three.
    Vector2 InnerSpot() { return Find(m_inner)->GetBounds().GetCenter(); }

    BaseEditableProperty& LineOf(const std::string& propertyName)
    {
        // Lines are keyed by the case-insensitive hash of the property name, so "size" and "Size"
        // find the same line.
        BaseEditableProperty* line =
            GetEditablePropertyRegistry().Find(HashedCaseInsensitiveString::CalculateHash(propertyName));
        EXPECT_NE(line, nullptr) << propertyName;
        return *line;
    }

    void Commit(BaseEditableProperty& line, const std::string& text)
    {
        NamedProperties args;
        args.Set<std::string>("OnActivationEventNameProperty", text);
        // Fires the line's own event with the text under the key an edit line's activation
        // carries, standing in for typing and committing.
        VornEventSystem::GetInstance().FireEvent(line.GetEventName(), args);
    }

    std::string LabelText(LabelWidget* label) { return Resolve<std::string>(*label, "Label"); }

    PointerInput m_input;
    // Handles stay UI_HANDLE_NONE until BuildNest fills them.
    int m_outer = UI_HANDLE_NONE;
    int m_middle = UI_HANDLE_NONE;
    int m_inner = UI_HANDLE_NONE;
};

bool IsShownAsInstance(const BaseWidget& widget)
{
    // The result is false unless Get writes true into able.
    bool able = false;
    widget.GetOwnProperties().Get("AbleToBeVisible", able);
    return able;
}

} // namespace

TEST_F(PropertyEditor, TheFirstCtrlF5BuildsTheHiddenDialogAndOpensIt)
{
    ASSERT_NE(m_ui.GetEditor(), nullptr);
    EXPECT_FALSE(Editor().HasDialog());

    PressCtrlF5();

    ASSERT_TRUE(Editor().HasDialog());
    EXPECT_TRUE(Editor().IsOpen());
    WindowWidget& dialog = *Editor().GetDialog();
    EXPECT_EQ(dialog.GetName(), "PropertyEditor");
    EXPECT_EQ(dialog.GetParent(), &GetRoot());
    EXPECT_EQ(Resolve<std::string>(dialog, "WindowTitleBarLabel"), "Property Editor");
    EXPECT_EQ(Resolve<UIDockingStyle>(dialog, "DockingStyle"), DOCKING_STYLE_RIGHT);
    EXPECT_EQ(StackNames().front(), "PropertyEditor");
    EXPECT_EQ(Editor().GetScrollableRegion()->GetName(), "PropertyEditorScrollableRegion");
    EXPECT_EQ(LabelText(Editor().GetWidgetNameLabel()), "");
    EXPECT_FALSE(m_console.Contains("PropertyDialogStyle")) << m_console.GetAllText();

    // Groups in byte order of their categories, each group's lines in byte order of their names.
    std::vector<std::pair<int, std::string>> groups;
    // Each group rollup's name is its category followed by "PropertyEditorGroup".
    for (const auto& [hash, rollup] : Editor().GetGroupRollups()) {
        const std::string& name = rollup->GetName();
        groups.emplace_back(rollup->GetHandle(),
                            name.substr(0, name.size() - std::string("PropertyEditorGroup").size()));
        EXPECT_FALSE(IsShownAsInstance(*rollup)) << rollup->GetName();
    }
    ASSERT_GT(groups.size(), 5u);
    // Sorting by handle gives creation order; that order must then also be byte order of the
    // categories, where 'Z' comes before 'a'.
    std::sort(groups.begin(), groups.end());
    EXPECT_TRUE(
        std::is_sorted(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.second < b.second; }));
    std::map<RollupWidget*, std::vector<std::pair<int, std::string>>> linesByGroup;
    // Lines are bucketed by the group rollup they belong to, so order is checked within each group
    // only.
    for (const auto& [hash, line] : GetEditablePropertyRegistry().GetEntries()) {
        linesByGroup[line->GetGroupRollup()].emplace_back(line->GetLine()->GetHandle(), line->GetDefinition().name);
        EXPECT_FALSE(IsShownAsInstance(*line->GetLine())) << line->GetDefinition().name;
    }
    for (auto& [rollup, lines] : linesByGroup) {
        std::sort(lines.begin(), lines.end());
        EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })) << rollup->GetName();
    }
    // A data source has no editor: no line.
    EXPECT_EQ(GetEditablePropertyRegistry().Find(HashedCaseInsensitiveString::CalculateHash("DataSource")), nullptr);
}

TEST_F(PropertyEditor, FurtherCtrlF5sCloseAndReopenWithoutBuildingAgain)
{
    PressCtrlF5();
    // Taken after the first build; an equal count later shows that reopening made no widgets.
    const int widgetCount = UIContext::Get().GetWidgets().GetCount();
    WindowWidget* dialog = Editor().GetDialog();

    PressCtrlF5();
    EXPECT_FALSE(Editor().IsOpen());
    PressCtrlF5();

    EXPECT_TRUE(Editor().IsOpen());
    EXPECT_EQ(Editor().GetDialog(), dialog);
    EXPECT_EQ(UIContext::Get().GetWidgets().GetCount(), widgetCount);
}

TEST_F(PropertyEditor, ClicksOnOneSpotStepOutwardThroughWidgetsWithDefinitions)
{
    BuildNest();
    PressCtrlF5();
    const Vector2 spot = InnerSpot();

    // Each click at the same spot steps one widget outward, and after the outermost it wraps back
    // to the inner group.
    const int expected[] = {m_inner, m_middle, m_outer, m_inner};
    for (int handle : expected) {
        ClickAt(spot);
        ASSERT_NE(Editor().GetWidgetBeingEdited(), nullptr);
        EXPECT_EQ(Editor().GetWidgetBeingEdited()->GetHandle(), handle);
    }
    // After the wrap the labels describe the inner group again.
    EXPECT_EQ(LabelText(Editor().GetWidgetNameLabel()), "NestInner");
    EXPECT_EQ(LabelText(Editor().GetWidgetTypeLabel()), "Group");
}

TEST_F(PropertyEditor, AParentWithoutDefinitionSendsTheNextClickBackToTheInnermost)
{
    BuildNest(false);
    PressCtrlF5();

    ClickAt(InnerSpot());
    // The step outward meets the middle group, which has no definition, so the pick returns to the
    // inner group instead.
    ClickAt(InnerSpot());

    ASSERT_NE(Editor().GetWidgetBeingEdited(), nullptr);
    EXPECT_EQ(Editor().GetWidgetBeingEdited()->GetHandle(), m_inner);
}

TEST_F(PropertyEditor, OnlyALeftKeyDownOutsideTheOpenDialogPicks)
{
    BuildNest();
    const Vector2 spot = InnerSpot();
    // While the editor is closed a click picks nothing.
    ClickAt(spot);
    EXPECT_EQ(Editor().GetWidgetBeingEdited(), nullptr) << "closed";

    PressCtrlF5();
    // A right key-down, a left key-up and a left repeat over the nest must all leave the pick
    // empty.
    Send(INPUT_EVENT_KEYDOWN, EDITOR_TEST_RIGHT_MOUSE_BUTTON, spot);
    Send(INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON, spot);
    Send(INPUT_EVENT_KEYREPEAT, KEY_LEFT_MOUSE_BUTTON, spot);
    EXPECT_EQ(Editor().GetWidgetBeingEdited(), nullptr);
    // A left click inside the open dialog is not a pick either.
    ClickAt(Editor().GetDialog()->GetBounds().GetCenter());
    EXPECT_EQ(Editor().GetWidgetBeingEdited(), nullptr);

    // Only now does a left key-down outside the dialog pick.
    ClickAt(spot);
    EXPECT_NE(Editor().GetWidgetBeingEdited(), nullptr);
}

TEST_F(PropertyEditor, APickShowsTheWidgetsLinesAndGroupsWithItsValues)
{
    BuildNest();
    PressCtrlF5();

    ClickAt(InnerSpot());

    BaseEditableProperty& size = LineOf("Size");
    EXPECT_TRUE(IsShownAsInstance(*size.GetLine()));
    EXPECT_TRUE(IsShownAsInstance(*size.GetGroupRollup()));
    // The size given by CreateFromDefinition, (50, 50), is shown as "50,50".
    EXPECT_EQ(size.GetValueEditLine()->GetText(), "50,50");
    // A property no group widget has keeps its line hidden.
    EXPECT_FALSE(IsShownAsInstance(*LineOf("SliderThumbTexture").GetLine()));
}

TEST_F(PropertyEditor, AnOpenGroupsLinesShowTheFieldBesideTheNameWithinTheDialog)
{
    BuildNest();
    PressCtrlF5();
    ClickAt(InnerSpot());
    BaseEditableProperty& size = LineOf("Size");
    // Unrolled so the group's lines get laid out.
    size.GetGroupRollup()->SetRolledUp(false);
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
    }

    const AABB2 name = size.GetLabel()->GetBounds();
    const AABB2 field = size.GetValueEditLine()->GetBounds();
    const AABB2 line = size.GetLine()->GetBounds();
    // The name column has a fixed width of 150, and the field must start at or after its right
    // edge, be at least 60 wide and end flush with the line.
    EXPECT_FLOAT_EQ(name.GetSize().x, 150.0f);
    EXPECT_GE(field.minX, name.maxX) << "the field covers the name";
    EXPECT_GE(field.GetSize().x, 60.0f);
    EXPECT_FLOAT_EQ(field.maxX, line.maxX);
    EXPECT_LE(line.maxX, Editor().GetScrollableRegion()->GetBounds().maxX) << "the line runs out of the dialog";
}

TEST_F(PropertyEditor, ACommittedTextChangesThePickedWidget)
{
    BuildNest();
    PressCtrlF5();
    ClickAt(InnerSpot());

    // Typed with parentheses although the field shows "50,50"; both are read as the vector (30,
    // 40).
    Commit(LineOf("Size"), "(30,40)");
    // Enum values are committed by their text, here "Right" for DOCKING_STYLE_RIGHT.
    Commit(LineOf("DockingStyle"), "Right");

    EXPECT_EQ(Resolve<Vector2>(*Find(m_inner), "Size"), Vector2(30.0f, 40.0f));
    EXPECT_EQ(Resolve<UIDockingStyle>(*Find(m_inner), "DockingStyle"), DOCKING_STYLE_RIGHT);
}

TEST_F(PropertyEditor, AClickOverWidgetsWithoutDefinitionsClearsThePickButKeepsTheLines)
{
    BuildNest();
    PressCtrlF5();
    ClickAt(InnerSpot());

    // (5, 5) lies outside the nest, which starts at offset (50, 100).
    ClickAt(Vector2(5.0f, 5.0f)); // only the root window there
    EXPECT_EQ(Editor().GetWidgetBeingEdited(), nullptr);
    EXPECT_TRUE(IsShownAsInstance(*LineOf("Size").GetLine()));
    // With no pick the commit has no target, so the inner group keeps its (50, 50).
    Commit(LineOf("Size"), "(30,40)");
    EXPECT_EQ(Resolve<Vector2>(*Find(m_inner), "Size"), Vector2(50.0f, 50.0f));
}

TEST_F(PropertyEditor, ADestroyedPickIsForgottenAndItsLinesHidden)
{
    BuildNest();
    PressCtrlF5();
    ClickAt(InnerSpot());
    ASSERT_NE(Editor().GetWidgetBeingEdited(), nullptr);

    // Deleting the outer window takes the picked inner group with it.
    EXPECT_TRUE(m_ui.DeleteWidget(m_outer));

    EXPECT_EQ(Editor().GetWidgetBeingEdited(), nullptr);
    EXPECT_FALSE(IsShownAsInstance(*LineOf("Size").GetLine()));
    EXPECT_FALSE(IsShownAsInstance(*LineOf("Size").GetGroupRollup()));
    EXPECT_EQ(LabelText(Editor().GetWidgetNameLabel()), "");
    // Committing, showing properties, running a frame and clicking where the nest was must all
    // work with no pick and leave it empty.
    Commit(LineOf("Size"), "(30,40)");
    Editor().ShowPropertiesOfWidgetBeingEdited();
    Frame();
    ClickAt(Vector2(200.0f, 200.0f));
    EXPECT_EQ(Editor().GetWidgetBeingEdited(), nullptr);
}

TEST_F(PropertyEditor, WhoeverFiresTheSetEventHasEveryArgumentApplied)
{
    BuildNest();
    PressCtrlF5();
    ClickAt(InnerSpot());
    NamedProperties args;
    args.Set<Vector2>("Size", Vector2(20.0f, 25.0f));
    args.Set<int>("BorderThickness", 3);

    // Every argument in the event is applied to the pick, not only the first.
    VornEventSystem::GetInstance().FireEvent("SetPropertyOnWidgetBeingEditedEvent", args);

    EXPECT_EQ(Resolve<Vector2>(*Find(m_inner), "Size"), Vector2(20.0f, 25.0f));
    EXPECT_EQ(Resolve<int>(*Find(m_inner), "BorderThickness"), 3);
}

TEST_F(PropertyEditor, ADeletedDialogIsBuiltAgainOnTheNextOpening)
{
    PressCtrlF5();
    const int dialog = Editor().GetDialog()->GetHandle();

    EXPECT_TRUE(m_ui.DeleteWidget(dialog));
    EXPECT_FALSE(Editor().HasDialog());
    // Deleting the dialog also empties the registry of lines.
    EXPECT_TRUE(GetEditablePropertyRegistry().GetEntries().empty());
    PressCtrlF5(); // pops nothing: the editor counted itself open
    // This second press opens the editor and builds the dialog and its lines anew.
    PressCtrlF5();

    ASSERT_TRUE(Editor().HasDialog());
    EXPECT_TRUE(Editor().IsOpen());
    EXPECT_FALSE(GetEditablePropertyRegistry().GetEntries().empty());
}
