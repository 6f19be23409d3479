// The tree view and its nodes over application objects of the test's own, made by the object-interface
// factory from each node widget's expression: node ids and trigger names, roots and adoption, the column
// layout, pending and watched nodes frame by frame, filtering, collapsing and expanding, trigger visibility
// and styles, the glide, the failed checks, and node widgets that leave the tree.
#include "UI/VornUIBasic/Containers/LayoutWidget.h"
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Properties/PropertyLineSet.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Styles/VornUIBasicStyle.h"
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"
#include "UI/VornUIBasic/Views/TreeViewNode.h"
#include "UI/VornUIBasic/Views/TreeViewWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// An application object: a name, the name of its parent object ("" for a root) and its depth below its root.
// It is filtered out by a rule that its name does not contain.
class TreeFixtureObject : public VornUIBasicObjectInterface
{
public:
    TreeFixtureObject(const std::string& objectName, const std::string& parentName, int objectDepth)
        : name(objectName), parent(parentName), depth(objectDepth)
    {}

    bool IsDisabled() const override { return disabled; }
    // Claims `other` only when it is a fixture object whose parent field equals this object's
    // name. An object of any other interface type never matches because the cast yields null. An
    // object whose parent names no existing object, like "Orphan" with parent "Nobody", is claimed
    // by no one.
    bool IsParentOf(const VornUIBasicObjectInterface& other) const override
    {
        const auto* object = dynamic_cast<const TreeFixtureObject*>(&other);
        return object && object->parent == name;
    }
    // Set false to keep a node waiting in the tree's pending list; the pending-node test flips it
    // back to true to let adoption go ahead.
    bool IsParentAvailable() const override { return parentAvailable; }
    int GetDepth() const override { return depth; }
    bool IsFilteredOut(const std::string& rule) const override
    {
        // An empty rule filters nothing. Otherwise the object is filtered out unless its name
        // contains the rule: with rule "Root", "Root" and "Rooted" stay while "Other" is filtered
        // out.
        return !rule.empty() && name.find(rule) == std::string::npos;
    }

    std::string name;
    std::string parent;
    int depth;
    // Left true by default, so an object is adopted on the first update that reaches it.
    bool parentAvailable = true;
    // An object disabled when its node widget is made puts that node on the tree's watched list.
    bool disabled = false;
};

// A started module whose object-interface factory answers the test's objects by the node widgets'
// expressions (each node widget's expression is its object's name).
class TreeViews : public UIModuleTest
{
protected:
    // The factory is a plain static function, so it reaches the fixture's objects through
    // `s_current`. The pointer is set before the factory is installed.
    TreeViews()
    {
        s_current = this;
        UIContext::Get().SetObjectInterfaceFactory(&MakeFixtureInterface);
    }
    ~TreeViews() override
    {
        // The factory is removed before `s_current` is cleared, the reverse of the constructor's
        // order.
        UIContext::Get().SetObjectInterfaceFactory(nullptr);
        s_current = nullptr;
    }

    // Answers null for a text that names no object, which turns that widget into a root with a red
    // console error. The fixture keeps ownership of every returned object.
    static VornUIBasicObjectInterface* MakeFixtureInterface(const std::string& text)
    {
        auto found = s_current->m_objects.find(text);
        return found == s_current->m_objects.end() ? nullptr : found->second.get();
    }

    TreeFixtureObject& Object(const std::string& name, const std::string& parent = "", int depth = 0)
    {
        // Assigning over an existing name destroys the earlier object. Any pointer a node held to
        // it would then dangle, so each test uses each name once.
        m_objects[name] = std::make_unique<TreeFixtureObject>(name, parent, depth);
        // Returns a reference so a test can set `parentAvailable` or `disabled` before adding the
        // node widget.
        return *m_objects[name];
    }

    TreeViewWidget& MakeTree(const std::string& name = "Tree")
    {
        NamedProperties properties = MakeWidgetProperties(UI_WIDGET_TYPE_TREE_VIEW, name);
        properties.Set<Vector2>("Size", Vector2(800, 600));
        // `m_tree` now holds the newest tree's handle. `Tree()` and every later node widget refer
        // to this tree, so "Beta" goes to "Second" once it is made.
        m_tree = m_ui.CreateComponent(properties);
        return Tree();
    }

    TreeViewWidget& Tree() { return *Find<TreeViewWidget>(m_tree); }

    // A node widget of 100 by 20 whose expression names its object.
    BaseWidget& AddNodeWidget(const std::string& name)
    {
        // Made as a child of the current tree. The tests show the widget ends up on the tree's
        // scrollable-region canvas, together with its trigger.
        NamedProperties properties = MakeWidgetProperties(UI_WIDGET_TYPE_BASIC, name, m_tree);
        properties.Set<Vector2>("Size", Vector2(100, 20));
        // The expression's text is the object's name, which is the key `MakeFixtureInterface`
        // looks up.
        properties.Set<VornExpression>("Expression", VornExpression(name, EMPTY_EXPRESSION));
        return *Find(m_ui.CreateComponent(properties));
    }

    // Objects and their node widgets, in order: {name, parent, depth}.
    struct NodeRow
    {
        const char* name;
        const char* parent;
        int depth;
    };
    void AddNodes(const std::vector<NodeRow>& rows)
    {
        // The object is made before its widget, so the factory can find it the moment the widget
        // joins the tree.
        for (const NodeRow& row : rows) {
            Object(row.name, row.parent, row.depth);
            AddNodeWidget(row.name);
        }
    }

    TreeViewNode& Node(const std::string& name)
    {
        // Dereferences without a check, so it is only for names that have a node in the current
        // tree.
        return *Tree().FindNode(VornUIBasic::FindWidgetByNameOrHandle(name));
    }

    bool WidgetShown(const std::string& name)
    {
        // Reads the widget's resolved "AbleToBeVisible", which is the hidden-or-shown state the
        // tree sets.
        return Resolve<bool>(*VornUIBasic::FindWidgetByNameOrHandle(name), "AbleToBeVisible");
    }

    bool TriggerShown(const std::string& name)
    {
        return Resolve<bool>(*Node(name).GetTriggerButton(), "AbleToBeVisible");
    }

    std::string TriggerStyle(const std::string& name)
    {
        const VornUIBasicStyle* style = Node(name).GetTriggerButton()->GetStyle();
        return style ? style->GetName() : "";
    }

    void Toggle(const std::string& name)
    {
        NamedProperties none;
        // Fires the node's trigger event with no properties. This is the event name the trigger
        // button carries as its "OnActivationEventName", so it acts like a press of that trigger.
        VornEventSystem::GetInstance().FireEvent(Node(name).GetTriggerEventName(), none);
    }

    std::vector<std::string> Names(const std::vector<TreeViewNode*>& nodes)
    {
        std::vector<std::string> names;
        for (const TreeViewNode* node : nodes) {
            // Each name comes from the node's widget, so the order of the list is the tree's own
            // order.
            names.push_back(node->GetWidget()->GetName());
        }
        return names;
    }

    static TreeViews* s_current;
    std::map<std::string, std::unique_ptr<TreeFixtureObject>> m_objects;
    // Zero until `MakeTree` is called.
    int m_tree = 0;
};

TreeViews* TreeViews::s_current = nullptr;

} // namespace

TEST(TreeViewClassDefaults, RegisterTheTreeViewsFiveProperties)
{
    struct Row
    {
        const char* name;
        UIPropertyType type;
        uint32_t callbacks;
    };
    const Row rows[] = {
        {"TreeViewTriggerButtonProperties", PROPERTY_TYPE_PROPERTIES, CALLBACK_PROPERTY_LINE_SET},
        {"TreeViewNodeFilterRule", PROPERTY_TYPE_STRING, CALLBACK_STRING},
        {"TreeViewScrollableRegionProperties", PROPERTY_TYPE_PROPERTIES, CALLBACK_PROPERTY_LINE_SET},
        {"TreeViewTriggerExpandedStyle", PROPERTY_TYPE_STRING, CALLBACK_STRING},
        {"TreeViewTriggerCollapsedStyle", PROPERTY_TYPE_STRING, CALLBACK_STRING},
    };
    // The widget class must be registered before its property definitions are checked.
    ASSERT_NE(FindWidgetClassDefaults("TreeViewWidget"), nullptr);
    // Each of the five definitions must be in the "TreeView" category, with the listed type and
    // callback flags and no action flags.
    for (const Row& row : rows) {
        const UIPropertyDefinitionBase* definition = FindUIPropertyDefinition(GetPropertyId(row.name));
        ASSERT_NE(definition, nullptr) << row.name;
        EXPECT_EQ(definition->category, "TreeView") << row.name;
        EXPECT_EQ(definition->typeCode, row.type) << row.name;
        EXPECT_EQ(definition->callbackFlags, row.callbacks) << row.name;
        EXPECT_EQ(definition->actionFlags, 0u) << row.name;
    }
    EXPECT_EQ(FindUIPropertyDefinition(GetPropertyId("TreeViewScrollableRegionProperties"))->description,
              "Properties for the automatically created ScrollableRegion.");
}

TEST_F(TreeViews, MakeAFillingRegionAndNumberNodesAcrossTrees)
{
    TreeViewWidget& first = MakeTree("First");
    ScrollableRegionWidget* region = first.GetScrollableRegion();
    ASSERT_NE(region, nullptr);
    // The region is named after the tree plus "SR", docks to fill the tree, and is the tree's only
    // internal child.
    EXPECT_EQ(region->GetName(), "FirstSR");
    EXPECT_EQ(Resolve<UIDockingStyle>(*region, "DockingStyle"), DOCKING_STYLE_FILL);
    EXPECT_EQ(Resolve<Vector2>(*region, "Size"), Vector2(300, 300));
    EXPECT_EQ(NamesOf(first.GetInternalChildList()), std::vector<std::string>{"FirstSR"});

    AddNodes({{"Alpha", "", 0}});
    MakeTree("Second");
    AddNodes({{"Beta", "", 0}});

    TreeViewNode* alpha = first.FindNode(VornUIBasic::FindWidgetByNameOrHandle("Alpha"));
    ASSERT_NE(alpha, nullptr);
    // Ids count across trees: "Alpha" in "First" gets 1 and "Beta" in "Second" gets 2. The trigger
    // is named id + "Trigger", and its event is "TriggerTreeNode" + id + "Event".
    EXPECT_EQ(alpha->GetId(), 1);
    EXPECT_EQ(alpha->GetTriggerButton()->GetName(), "1Trigger");
    EXPECT_EQ(alpha->GetTriggerEventName(), "TriggerTreeNode1Event");
    EXPECT_EQ(Node("Beta").GetId(), 2);
    EXPECT_EQ(Node("Beta").GetTriggerButton()->GetName(), "2Trigger");
    // Node widgets and triggers sit on the region's canvas, so the tree itself keeps no external
    // children.
    EXPECT_TRUE(Tree().GetExternalChildren().empty());
    EXPECT_EQ(NamesOf(Tree().GetScrollableRegion()->GetCanvas().GetExternalChildren()),
              (std::vector<std::string>{"Beta", "2Trigger"}));
    ButtonWidget& trigger = *Node("Beta").GetTriggerButton();
    // Triggers are 25 by 25, fire their node's event, and have a white base color with zero alpha.
    EXPECT_EQ(Resolve<Vector2>(trigger, "Size"), Vector2(25, 25));
    EXPECT_EQ(Resolve<std::string>(trigger, "OnActivationEventName"), "TriggerTreeNode2Event");
    EXPECT_EQ(ColorText(Resolve<Rgba>(trigger, "BaseColor")), "255,255,255,0");
}

TEST_F(TreeViews, WidgetsWithoutInterfacesAreRootsInColumnsAndEachReportsInRed)
{
    MakeTree();
    for (const char* name : {"One", "Two", "Three"}) {
        // No object is registered under these names, so the factory answers null for each one.
        AddNodeWidget(name);
    }
    Tree().Update();

    // With no interfaces there are no parents, so each widget is a root. Roots stand in columns
    // 180 apart, starting at x 10: 10, 190, 370.
    EXPECT_EQ(Names(Tree().GetRootNodes()), (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_EQ(Node("One").GetTargetPosition(), Vector2(10, 0));
    EXPECT_EQ(Node("Two").GetTargetPosition(), Vector2(190, 0));
    EXPECT_EQ(Node("Three").GetTargetPosition(), Vector2(370, 0));
    for (const char* name : {"One", "Two", "Three"}) {
        bool red = false;
        // One matching line in error red anywhere in the captured console counts, and it is
        // checked for each of the three widgets.
        for (const CapturedConsoleLine& line : m_console.lines) {
            red = red || (line.text == std::string("Unable to create an ObjectInterface for Widget ") + name + ".\n" &&
                          ColorText(line.color) == ColorText(ConsoleColors::ERROR_RED));
        }
        EXPECT_TRUE(red) << name;
    }
}

// Two columns: Beta's subtree is larger, so it stands left. In a column each node follows the one before at
// its lower edge, indented 10 per depth, with 10 more wherever the walk climbs back.
TEST_F(TreeViews, LaysOutColumnsByDescendantCountIndentedByDepthWithAGapOnClimbingBack)
{
    MakeTree();
    AddNodes({{"Alpha", "", 0},
              {"Alpha1", "Alpha", 1},
              {"Beta", "", 0},
              {"Beta1", "Beta", 1},
              {"Beta1a", "Beta1", 2},
              {"Beta2", "Beta", 1},
              {"Gamma", "", 0},
              {"Gamma1", "Gamma", 1}});
    Tree().Update();

    struct Row
    {
        const char* name;
        Vector2 target;
    };
    // Beta has 3 descendants, against 1 for Alpha and 1 for Gamma, so Beta takes the column at x
    // 10. Alpha and Gamma tie and keep their order. Beta1 is at depth 1, so x is 10+10 = 20, and y
    // is 20, Beta's height. Beta1a goes to (30, 40). Beta2 climbs back from depth 2 to 1, so its y
    // is 40+20+10 = 70.
    const Row rows[] = {
        {"Beta", {10, 0}},   {"Beta1", {20, 20}},   {"Beta1a", {30, 40}}, {"Beta2", {20, 70}},
        {"Alpha", {190, 0}}, {"Alpha1", {200, 20}}, {"Gamma", {370, 0}},  {"Gamma1", {380, 20}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Node(row.name).GetTargetPosition(), row.target) << row.name;
    }
    // The root list keeps the order of adoption, even though the columns follow descendant counts.
    EXPECT_EQ(Names(Tree().GetRootNodes()), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(Names(Node("Beta").GetChildNodes()), (std::vector<std::string>{"Beta1", "Beta2"}));
    // Adoption also records the child objects in the parent's interface, in the same order as the
    // child nodes.
    EXPECT_EQ(Node("Beta").GetObjectInterface()->m_children,
              (std::vector<VornUIBasicObjectInterface*>{m_objects["Beta1"].get(), m_objects["Beta2"].get()}));
    EXPECT_EQ(Node("Beta").CountDescendants(), 3);
}

TEST_F(TreeViews, PendingNodesArePlacedOnePerFrameAndUnclaimedOnesStayHidden)
{
    MakeTree();
    AddNodes({{"Root", "", 0}});
    // These two have a parent in the tree that is not yet available, so their nodes must wait.
    Object("Late1", "Root", 1).parentAvailable = false;
    Object("Late2", "Root", 1).parentAvailable = false;
    Object("Orphan", "Nobody", 1);
    for (const char* name : {"Late1", "Late2", "Orphan"}) {
        AddNodeWidget(name);
    }
    // All three are pending right after creation. Pending nodes hide both their widget and their
    // trigger.
    EXPECT_EQ(Names(Tree().GetPendingNodes()), (std::vector<std::string>{"Late1", "Late2", "Orphan"}));
    EXPECT_FALSE(WidgetShown("Late1"));
    EXPECT_FALSE(TriggerShown("Late1"));
    Tree().Update();
    EXPECT_EQ(Tree().GetPendingNodes().size(), 3u) << "their parents are not available yet";

    m_objects["Late1"]->parentAvailable = true;
    m_objects["Late2"]->parentAvailable = true;
    // Once both parents are available, only one pending node is adopted per update: Late1 first,
    // Late2 on the next frame.
    Tree().Update();
    EXPECT_EQ(Names(Tree().GetPendingNodes()), (std::vector<std::string>{"Late2", "Orphan"}));
    EXPECT_TRUE(WidgetShown("Late1"));
    Tree().Update();
    EXPECT_EQ(Names(Tree().GetPendingNodes()), std::vector<std::string>{"Orphan"});
    EXPECT_EQ(Names(Node("Root").GetChildNodes()), (std::vector<std::string>{"Late1", "Late2"}));
    // Orphan's parent "Nobody" claims nothing, so Orphan stays pending and hidden however many
    // frames pass.
    Tree().Update();
    EXPECT_FALSE(WidgetShown("Orphan"));
    // Late2 sits under Root (y 0 to 20) and Late1 (y 20 to 40) at depth 1: (20, 40).
    EXPECT_EQ(Node("Late2").GetTargetPosition(), Vector2(20, 40));
}

TEST_F(TreeViews, AFilteredOutNodeTakesNoPlaceButItsChildrenDo)
{
    MakeTree();
    AddNodes({{"Root", "", 0}, {"Other", "Root", 1}, {"Rooted", "Other", 2}});

    SetOne<std::string>(Tree(), "TreeViewNodeFilterRule", "Root");
    Tree().Update();

    EXPECT_TRUE(Node("Other").IsFilteredOut());
    // Setting a rule marks nodes but does not change widget visibility on its own.
    EXPECT_TRUE(WidgetShown("Other")) << "a new rule shows and hides nothing";
    EXPECT_EQ(Node("Root").GetTargetPosition(), Vector2(10, 0));
    // Other takes no place, so Rooted comes directly under Root at y 20. It is still indented for
    // its own depth 2, so x is 30.
    EXPECT_EQ(Node("Rooted").GetTargetPosition(), Vector2(30, 20));

    // Other is filtered out, so collapsing it does not remove Rooted from the layout. Two updates
    // let any relayout run.
    Toggle("Other"); // collapsed, but filtered out: its child is still laid out
    Tree().Update();
    Tree().Update();
    EXPECT_EQ(Node("Rooted").GetTargetPosition(), Vector2(30, 20));

    Object("Outsider", "Root", 1);
    AddNodeWidget("Outsider");
    // A node that is filtered out when its widget is added starts hidden.
    EXPECT_FALSE(WidgetShown("Outsider")) << "a node filtered out when made is hidden";
    // Asking a filtered node to be visible leaves its own widget hidden and passes the request to
    // its children.
    Node("Other").SetVisible(true);
    EXPECT_FALSE(WidgetShown("Other"));
    EXPECT_TRUE(WidgetShown("Rooted")) << "children follow the visibility asked for the filtered node";
}

TEST_F(TreeViews, CollapsingHidesTheSubtreeAndExpandingShowsOnlyExpandedSubtrees)
{
    MakeTree();
    AddNodes({{"Root", "", 0}, {"Branch", "Root", 1}, {"Leaf", "Branch", 2}, {"Twig", "Root", 1}});
    Tree().Update();
    Toggle("Branch");
    // Collapsing hides the subtree at once, without waiting for an update.
    EXPECT_FALSE(WidgetShown("Leaf"));

    Toggle("Root");
    for (const char* name : {"Branch", "Leaf", "Twig"}) {
        EXPECT_FALSE(WidgetShown(name)) << name;
    }
    // The collapse must have asked for a relayout, either on the tree or as a request still held
    // by the node.
    EXPECT_TRUE(Tree().NeedsLayout() || Node("Root").TakeRelayoutRequest());

    Toggle("Root");
    EXPECT_TRUE(WidgetShown("Branch"));
    EXPECT_TRUE(WidgetShown("Twig"));
    // Re-expanding Root shows only the children whose own chain is expanded. Leaf stays hidden
    // because Branch is still collapsed.
    EXPECT_FALSE(WidgetShown("Leaf")) << "its parent is still collapsed";
    Tree().Update();
    Tree().Update();
    // Root fills y 0 to 20 and Branch fills 20 to 40. Hidden Leaf takes no place and adds no
    // climb-back gap, so Twig lands at 40.
    EXPECT_EQ(Node("Twig").GetTargetPosition(), Vector2(20, 40)) << "the collapsed branch's leaf takes no place";
}

TEST_F(TreeViews, TriggersShowForNodesWithChildrenAndTakeTheExpandedOrCollapsedStyle)
{
    AddTheme(ParseXML("<theme><Style Name='Open'/><Style Name='Shut'/></theme>"));
    MakeTree();
    SetOne<std::string>(Tree(), "TreeViewTriggerExpandedStyle", "Open");
    SetOne<std::string>(Tree(), "TreeViewTriggerCollapsedStyle", "Shut");
    AddNodes({{"Root", "", 0}, {"Child", "Root", 1}, {"Lonely", "", 0}});
    // Root's trigger shows as soon as its child is added, before any update.
    EXPECT_TRUE(TriggerShown("Root"));
    Tree().Update();
    EXPECT_FALSE(TriggerShown("Child"));
    // A node without children hides its trigger. An expanded node takes the expanded style, and
    // after collapsing it takes the collapsed style.
    EXPECT_EQ(TriggerStyle("Root"), "Open");
    EXPECT_FALSE(TriggerShown("Lonely"));

    Toggle("Root");
    Tree().Update();
    EXPECT_EQ(TriggerStyle("Root"), "Shut");

    // Styled while it had no children; its first child shows its trigger, but no style until it toggles.
    const std::string before = TriggerStyle("Lonely");
    // Lonely gains its first child here. Its trigger then shows, but its style only changes when
    // it is next toggled.
    AddNodes({{"Late", "Lonely", 1}});
    Tree().Update();
    EXPECT_TRUE(TriggerShown("Lonely"));
    EXPECT_EQ(TriggerStyle("Lonely"), before);
    Toggle("Lonely");
    Tree().Update();
    EXPECT_EQ(TriggerStyle("Lonely"), "Shut");
}

TEST_F(TreeViews, ANodeGlidesHalfTheRemainingWayEachFrameWritingOffsetsOnlyWhenItMoves)
{
    MakeTree();
    AddNodes({{"Mover", "", 0}});
    TreeViewNode& node = Node("Mover");
    node.SetTargetPosition(Vector2(100, 0));

    // Each move covers half the remaining distance. From 0 toward 100 that gives 50, then 75.
    node.MoveTowardTarget(Tree());
    EXPECT_EQ(node.GetCurrentPosition(), Vector2(50, 0));
    node.MoveTowardTarget(Tree());
    EXPECT_EQ(node.GetCurrentPosition(), Vector2(75, 0));
    EXPECT_EQ(Resolve<Vector2>(*node.GetWidget(), "Offset"), Vector2(75, 0));
    // The trigger stands 25 to the left of its node at the same y: 75 - 25 = 50.
    EXPECT_EQ(Resolve<Vector2>(*node.GetTriggerButton(), "Offset"), Vector2(50, 0));

    // The offset is overwritten by hand, and the target is set to the current position.
    SetOne<Vector2>(*node.GetWidget(), "Offset", Vector2(1, 1));
    node.SetTargetPosition(node.GetCurrentPosition());
    // With no distance left, the move writes no offset, so the hand-set (1, 1) survives.
    node.MoveTowardTarget(Tree());
    EXPECT_EQ(Resolve<Vector2>(*node.GetWidget(), "Offset"), Vector2(1, 1)) << "a node standing still writes nothing";
}

TEST_F(TreeViews, TheRootsSettleAtTheirPlacesAfterEnoughFrames)
{
    MakeTree();
    AddNodes({{"Root", "", 0}, {"Child", "Root", 1}});
    // Forty frames are enough for halving steps to bring Child exactly onto its target.
    for (int frame = 0; frame < 40; ++frame) {
        Tree().Update();
    }
    EXPECT_EQ(Node("Child").GetCurrentPosition(), Vector2(20, 20));
    // The trigger again stands 25 left of its node: 20 - 25 = -5, at the same y 20.
    EXPECT_EQ(Resolve<Vector2>(*Node("Child").GetTriggerButton(), "Offset"), Vector2(-5, 20));
}

TEST_F(TreeViews, AnObjectDisabledWhenMadeIsWatchedUntilItIsEnabledOneNodePerFrame)
{
    MakeTree();
    Object("Busy").disabled = true;
    Object("Blocked").disabled = true;
    AddNodeWidget("Busy");
    AddNodeWidget("Blocked");
    // Both nodes are watched in the order they were made, and a disabled object's node widget is
    // itself disabled.
    EXPECT_EQ(Names(Tree().GetWatchedNodes()), (std::vector<std::string>{"Busy", "Blocked"}));
    EXPECT_FALSE(Node("Busy").GetWidget()->GetFlags().enabled);

    m_objects["Busy"]->disabled = false;
    m_objects["Blocked"]->disabled = false;
    // Only one watched node is checked off per update, so Blocked waits one more frame after Busy.
    Tree().Update();
    EXPECT_EQ(Names(Tree().GetWatchedNodes()), std::vector<std::string>{"Blocked"});
    EXPECT_TRUE(Node("Busy").GetWidget()->GetFlags().enabled);
    Tree().Update();
    EXPECT_TRUE(Tree().GetWatchedNodes().empty());
}

TEST_F(TreeViews, TriggerButtonPropertiesReachEveryTriggerAlsoOfCollapsedSubtreesAndLaterOnes)
{
    MakeTree();
    AddNodes({{"Root", "", 0}, {"Inner", "Root", 1}});
    // Collapsing Root hides Inner's trigger before the properties arrive.
    Toggle("Root");
    PropertyLineSet lines;
    lines.PopulateFromXML(ParseXML("<Set><BorderThickness value='2'/></Set>"));
    NamedProperties properties;
    properties.Set<PropertyLineSet*>("TreeViewTriggerButtonProperties", &lines);
    // The set reaches hidden triggers and also triggers made afterwards, such as the one for
    // "Later".
    Tree().SetProperties(properties, false);
    AddNodes({{"Later", "", 0}});

    for (const char* name : {"Root", "Inner", "Later"}) {
        EXPECT_EQ(Resolve<int>(*Node(name).GetTriggerButton(), "BorderThickness"), 2) << name;
    }
    NamedProperties none;
    // Cleared before `lines`, a local, ends with the test.
    none.Set<PropertyLineSet*>("TreeViewTriggerButtonProperties", nullptr);
    Tree().SetProperties(none, false);
}

// The parent's node and trigger go; its child waits, hidden, for another parent, and nothing touches the
// deleted widget afterwards.
TEST_F(TreeViews, ANodeWidgetThatIsDeletedTakesItsNodeAndTriggerWithIt)
{
    MakeTree();
    AddNodes({{"Root", "", 0}, {"Middle", "Root", 1}, {"Bottom", "Middle", 2}, {"Side", "Root", 1}});
    Tree().Update();
    // The handle is taken before deletion so the test can check afterwards that the trigger no
    // longer exists.
    const int middleTrigger = Node("Middle").GetTriggerButton()->GetHandle();

    m_ui.DeleteWidget(VornUIBasic::FindWidgetByNameOrHandle("Middle")->GetHandle());
    // Two updates let the tree drop the deleted node and re-lay out the rest.
    Tree().Update();
    Tree().Update();

    EXPECT_EQ(FindLiveWidgetByHandle(middleTrigger), nullptr);
    // Bottom keeps its node in the tree, but as a pending, hidden node with no parent.
    EXPECT_EQ(Tree().FindNode(VornUIBasic::FindWidgetByNameOrHandle("Bottom")), &Node("Bottom"));
    EXPECT_EQ(Names(Node("Root").GetChildNodes()), std::vector<std::string>{"Side"});
    // Middle leaves both Root's child nodes and the children recorded in Root's interface.
    EXPECT_EQ(Node("Root").GetObjectInterface()->m_children,
              std::vector<VornUIBasicObjectInterface*>{m_objects["Side"].get()});
    EXPECT_EQ(Names(Tree().GetPendingNodes()), std::vector<std::string>{"Bottom"});
    EXPECT_FALSE(WidgetShown("Bottom"));
    // With Middle gone, Side comes directly under Root: (20, 20).
    EXPECT_EQ(Node("Side").GetTargetPosition(), Vector2(20, 20));

    // Removing a node widget from the tree drops its node from Root's children by the next update.
    Tree().RemoveChild(VornUIBasic::FindWidgetByNameOrHandle("Side"));
    Tree().Update();
    EXPECT_TRUE(Node("Root").GetChildNodes().empty());
    BaseWidget::Destroy(VornUIBasic::FindWidgetByNameOrHandle("Side"));
    // Deleting the canvas children with an empty argument, then updating, leaves the tree with no
    // roots and no pending nodes.
    Tree().GetScrollableRegion()->DeleteChildren("");
    Tree().Update();
    EXPECT_TRUE(Tree().GetRootNodes().empty());
    EXPECT_TRUE(Tree().GetPendingNodes().empty());
}

TEST_F(TreeViews, ANullWidgetOrTriggerAndASecondTriggerAreFailedChecks)
{
    // A node built on a null widget fails. The caption names the constructor, and the message ends
    // with the failed condition line.
    const VornException noWidget = CatchVornFailure([] { TreeViewNode node(nullptr); });
    EXPECT_EQ(noWidget.m_caption, "TreeViewNode::TreeViewNode");
    EXPECT_EQ(noWidget.m_message, std::string("NULL Widget passed to TreeView Node.\n") + ConditionLine("widget"));

    MakeTree();
    AddNodes({{"Root", "", 0}});
    TreeViewNode& node = Node("Root");
    const VornException noTrigger = CatchVornFailure([&node] { node.SetTriggerButton(nullptr); });
    EXPECT_EQ(noTrigger.m_caption, "TreeViewNode::SetTriggerButton");
    EXPECT_EQ(noTrigger.m_message, std::string("NULL TriggerButton.\n") + ConditionLine("triggerButton"));
    ButtonWidget* trigger = node.GetTriggerButton();
    // Setting a trigger on a node that already has one fails on the `!m_triggerButton` condition.
    const VornException second = CatchVornFailure([&node, trigger] { node.SetTriggerButton(trigger); });
    EXPECT_EQ(second.m_message, std::string("We already have a trigger button.\n") + ConditionLine("!m_triggerButton"));
}
