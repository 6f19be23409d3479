// The widget factory: widgets from property sets with their checks, finding and deleting widgets, the
// deletion queue, and widgets made from the definitions of the active layouts.
#include "UI/VornUIBasic/Containers/SplitterWidget.h"
#include "UI/VornUIBasic/Controls/CheckBoxWidget.h"
#include "UI/VornUIBasic/Controls/EditLineWidget.h"
#include "UI/VornUIBasic/Controls/MenuBarWidget.h"
#include "UI/VornUIBasic/Controls/MenuWidget.h"
#include "UI/VornUIBasic/Controls/RadioBoxWidget.h"
#include "UI/VornUIBasic/Controls/RadioButtonWidget.h"
#include "UI/VornUIBasic/Editors/Vector2AnimatableEditorWidget.h"
#include "UI/VornUIBasic/Properties/PropertyLine.h"
#include "UI/VornUIBasic/Views/TableWidget.h"

#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "support/VornFailure.h"

#include <gtest/gtest.h>

namespace {

// Adds two shorthands to the module fixture. The tests read the live count before and after a
// failing creation to show that no widget was left behind.
class WidgetFactory : public UIModuleTest
{
protected:
    // Counts every live BaseWidget, root window included, so tests compare two readings rather
    // than checking a fixed number.
    int LiveWidgetCount() const { return BaseWidget::GetLiveInstanceCount(); }
    // Only the widgets directly under the root window. An empty list here shows that a failed or
    // deleted widget is gone from the tree.
    const BaseWidget::WidgetList& RootChildren() { return GetRoot().GetExternalChildren(); }
};

} // namespace

// The recorder listens before the creation, so it catches the one firing of the event named by
// CreationEventToFire. That firing's arguments carry PointerPosition along with whatever the set
// held.
TEST_F(WidgetFactory, MakesAWidgetUnderTheRootWindowAppliesTheSetAndAnnouncesIt)
{
    EventRecorder recorder;
    recorder.Listen("PanelMade");
    NamedProperties properties = MakeWidgetProperties(UI_WIDGET_TYPE_GROUP, "Panel");
    properties.Set<Vector2>("Size", Vector2(30.0f, 40.0f));
    properties.Set<std::string>("CreationEventToFire", "PanelMade");

    // The set names no parent, so the widget goes under the root window.
    const int handle = m_ui.CreateComponent(properties);

    BaseWidget* panel = Find(handle);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetParent(), &GetRoot());
    EXPECT_EQ(NamesOf(RootChildren()), std::vector<std::string>{"Panel"});
    EXPECT_EQ(Resolve<Vector2>(*panel, "Size"), Vector2(30.0f, 40.0f));
    // The root window is visible, so the new widget comes up shown and idle rather than hidden.
    EXPECT_EQ(panel->GetState(), UI_STATE_IDLE) << "shown with its visible parent";
    ASSERT_EQ(recorder.GetNames(), std::vector<std::string>{"PanelMade"});
    EXPECT_NE(recorder.firings[0].second.FindByHash(GetPropertyId("PointerPosition")), nullptr);
}

// The Type must be stored as a UIWidgetType: an int holding the same code counts as missing. Only
// an absent Name is refused; an empty one is accepted, as the last check shows.
TEST_F(WidgetFactory, RefusesASetWithoutATypeOrAName)
{
    NamedProperties noType;
    noType.Set<std::string>("Name", "Panel");
    NamedProperties intType;
    intType.Set<int>("Type", UI_WIDGET_TYPE_GROUP);
    intType.Set<std::string>("Name", "Panel");
    NamedProperties noName;
    noName.Set<UIWidgetType>("Type", UI_WIDGET_TYPE_GROUP);
    const std::pair<NamedProperties*, const char*> cases[] = {{&noType, "Missing or invalid 'Type' property"},
                                                              {&intType, "Missing or invalid 'Type' property"},
                                                              {&noName, "All widgets are required to have a name."}};
    // Each refusal throws before any widget exists, so the count after the loop must match this
    // one.
    const int liveBefore = LiveWidgetCount();
    for (const auto& [properties, message] : cases) {
        VornException failure = CatchVornFailure([&] { m_ui.CreateComponent(*properties); });

        EXPECT_EQ(failure.m_caption, "VornUIBasic::CheckThatPropertiesSatisfyWidgetConstraints");
        EXPECT_EQ(failure.m_message, message);
    }
    EXPECT_EQ(LiveWidgetCount(), liveBefore);
    EXPECT_NE(Find(Create(UI_WIDGET_TYPE_GROUP, "")), nullptr) << "an empty name is a name";
}

// Each control's type code makes its class, of that type code, with its class's defaults.
TEST_F(WidgetFactory, MakesTheControlsByTheirTypeCodes)
{
    // The class check is held as a function pointer, one captureless lambda per row, because a
    // dynamic_cast target cannot be stored as data.
    struct Case
    {
        UIWidgetType type;
        const char* className;
        bool (*isOfClass)(const BaseWidget*);
    };
    const Case cases[] = {
        {UI_WIDGET_TYPE_CHECKBOX, "CheckBoxWidget",
         [](const BaseWidget* w) { return !!dynamic_cast<const CheckBoxWidget*>(w); }},
        {UI_WIDGET_TYPE_SPLITTER, "SplitterWidget",
         [](const BaseWidget* w) { return !!dynamic_cast<const SplitterWidget*>(w); }},
        {UI_WIDGET_TYPE_EDITLINE, "EditLineWidget",
         [](const BaseWidget* w) { return !!dynamic_cast<const EditLineWidget*>(w); }},
        {UI_WIDGET_TYPE_MENU_BAR, "MenuBarWidget",
         [](const BaseWidget* w) { return !!dynamic_cast<const MenuBarWidget*>(w); }},
        {UI_WIDGET_TYPE_MENU, "MenuWidget", [](const BaseWidget* w) { return !!dynamic_cast<const MenuWidget*>(w); }},
        {UI_WIDGET_TYPE_RADIO_BUTTON, "RadioButtonWidget",
         [](const BaseWidget* w) { return !!dynamic_cast<const RadioButtonWidget*>(w); }},
        {UI_WIDGET_TYPE_RADIO_BOX, "RadioBoxWidget",
         [](const BaseWidget* w) { return !!dynamic_cast<const RadioBoxWidget*>(w); }},
        {UI_WIDGET_TYPE_ANIMATABLE_EDITOR, "Vector2AnimatableEditorWidget",
         [](const BaseWidget* w) { return !!dynamic_cast<const Vector2AnimatableEditorWidget*>(w); }},
        {UI_WIDGET_TYPE_TABLE, "TableWidget", [](const BaseWidget* w) { return !!dynamic_cast<const TableWidget*>(w); }},
    };
    for (const Case& row : cases) {
        const BaseWidget* widget = Find(Create(row.type, row.className));
        ASSERT_NE(widget, nullptr) << row.className;
        EXPECT_TRUE(row.isOfClass(widget)) << row.className;
        EXPECT_EQ(widget->GetType(), row.type) << row.className;
        // Compared by address, so each widget must refer to its class's single defaults object and
        // not a copy of it.
        EXPECT_EQ(&widget->GetClassDefaults(), &ClassDefaultsOf(row.className)) << row.className;
    }
}

// Every code from 0 to 31 has a class; a code outside them names no widget.
TEST_F(WidgetFactory, ATypeWithoutAClassIsAnUnknownWidgetType)
{
    const int liveBefore = LiveWidgetCount();
    // Codes just past each end of the valid range, plus one far outside it. The message carries
    // the code as the int it was passed as, e.g. "Unknown Widget Type: -1".
    for (int type : {32, -1, 1000}) {
        VornException failure = CatchVornFailure([&] { Create(static_cast<UIWidgetType>(type), "Nameless"); });

        EXPECT_EQ(failure.m_caption, "VornUIBasic::CreateComponent");
        EXPECT_EQ(failure.m_message, "Unknown Widget Type: " + std::to_string(type));
    }
    EXPECT_EQ(LiveWidgetCount(), liveBefore);
}

// Two parents that cannot hold a child: a widget made outside the factory, and the handle of a
// widget already deleted. In both cases the child falls back to the root window.
TEST_F(WidgetFactory, AParentThatIsNoLiveContainerLeavesTheWidgetUnderTheRootWindow)
{
    // The plain widget stays alive for the whole test, so its handle is live when it is used as a
    // parent.
    WidgetPointer<PlainWidget> plain(new PlainWidget("Plain"));
    const int dead = Create(UI_WIDGET_TYPE_GROUP, "Dead");
    m_ui.DeleteWidget(dead);

    for (int parent : {plain->GetHandle(), dead}) {
        EXPECT_EQ(Find(Create(UI_WIDGET_TYPE_GROUP, "Child", parent))->GetParent(), &GetRoot());
    }
}

// The failure leaves nothing behind: the widget leaves the tree before the exception goes on.
TEST_F(WidgetFactory, AWidgetWhoseCreationFailsAfterItJoinedTheTreeLeavesItAgain)
{
    // Overlay on a Group fails because the widget is not a window. The Bogus property fails as
    // unknown. Per the test's comment, both failures happen after the widget has joined the tree.
    NamedProperties overlay = MakeWidgetProperties(UI_WIDGET_TYPE_GROUP, "Floating");
    overlay.Set<bool>("Overlay", true);
    NamedProperties unknown = MakeWidgetProperties(UI_WIDGET_TYPE_GROUP, "Broken");
    unknown.Set<int>("Bogus", 1);
    const int liveBefore = LiveWidgetCount();

    VornException overlayFailure = CatchVornFailure([&] { m_ui.CreateComponent(overlay); });
    VornException unknownFailure = CatchVornFailure([&] { m_ui.CreateComponent(unknown); });

    EXPECT_EQ(overlayFailure.m_caption, "VornUIBasic::CreateComponent");
    EXPECT_EQ(overlayFailure.m_message,
              std::string("The Overlay widget is not a window.") + ConditionLine("overlayWindow"));
    EXPECT_EQ(unknownFailure.m_message, "Unknown Property: Bogus");
    // Together with the empty root list, this shows that each half-made widget was taken out of
    // the tree and destroyed before the exception reached the caller.
    EXPECT_EQ(LiveWidgetCount(), liveBefore);
    EXPECT_TRUE(RootChildren().empty());
}

// A window with Overlay set becomes the root window's overlay window, and it is shown like any
// other child.
TEST_F(WidgetFactory, AWindowMadeAsAnOverlayBecomesItsParentWindowsOverlay)
{
    NamedProperties properties = MakeWidgetProperties(UI_WIDGET_TYPE_WINDOW, "Hud");
    properties.Set<bool>("Overlay", true);

    const int overlay = m_ui.CreateComponent(properties);

    EXPECT_EQ(GetRoot().GetOverlayWindow(), Find(overlay));
    EXPECT_EQ(Find(overlay)->GetState(), UI_STATE_IDLE);
}

// Names first, oldest first, in any case; then the text read as a handle as atoi reads it.
TEST_F(WidgetFactory, FindsWidgetsByNameFirstAndThenByHandle)
{
    // "Panel" and "PANEL" match the same lookup text. The older one is found first, and the
    // younger one only after the older is deleted.
    const int older = Create(UI_WIDGET_TYPE_GROUP, "Panel");
    const int younger = Create(UI_WIDGET_TYPE_GROUP, "PANEL");
    const std::string youngerText = std::to_string(younger);

    EXPECT_EQ(VornUIBasic::FindWidgetByNameOrHandle("panel"), Find(older));
    EXPECT_EQ(VornUIBasic::FindWidgetByNameOrHandle(youngerText), Find(younger));
    // The text is read as atoi reads it, so "57abc" finds handle 57. "nothing" also reads as 0,
    // and no widget has handle 0, so both return null.
    EXPECT_EQ(VornUIBasic::FindWidgetByNameOrHandle(youngerText + "abc"), Find(younger));
    EXPECT_EQ(VornUIBasic::FindWidgetByNameOrHandle("0"), nullptr);
    EXPECT_EQ(VornUIBasic::FindWidgetByNameOrHandle("nothing"), nullptr);
    // A widget whose name is the younger widget's handle text wins over that handle, because names
    // are searched before handles.
    const int namedLikeAHandle = Create(UI_WIDGET_TYPE_GROUP, youngerText);
    EXPECT_EQ(VornUIBasic::FindWidgetByNameOrHandle(youngerText), Find(namedLikeAHandle));

    m_ui.DeleteWidget(older);
    EXPECT_EQ(VornUIBasic::FindWidgetByNameOrHandle("panel"), Find(younger));
}

TEST_F(WidgetFactory, DeletingAWidgetDeletesItsChildrenAndNoHandleComesBack)
{
    const int window = Create(UI_WIDGET_TYPE_WINDOW, "Window");
    const int child = Create(UI_WIDGET_TYPE_GROUP, "Child", window);

    EXPECT_TRUE(m_ui.DeleteWidget(window));

    EXPECT_EQ(Find(window), nullptr);
    EXPECT_EQ(Find(child), nullptr);
    // A second delete of the same handle returns false, and so does -1.
    EXPECT_FALSE(m_ui.DeleteWidget(window));
    EXPECT_FALSE(m_ui.DeleteWidget(-1));
    EXPECT_TRUE(RootChildren().empty());
    // Handles are not reused: the next widget's handle is above that of the child deleted before
    // it.
    EXPECT_GT(Create(UI_WIDGET_TYPE_GROUP, "Next"), child);
}

// Queued twice, or deleted with its parent before its turn, a widget is deleted once.
TEST_F(WidgetFactory, TheDeletionQueueDeletesEachQueuedWidgetOnceAtTheNextFrameStart)
{
    const int first = Create(UI_WIDGET_TYPE_GROUP, "First");
    const int parent = Create(UI_WIDGET_TYPE_GROUP, "Parent");
    const int child = Create(UI_WIDGET_TYPE_GROUP, "Child", parent);
    // The first widget is queued twice, and the child is queued after its parent. Deleting the
    // parent takes the child with it, so the queue must skip entries whose widget is already gone.
    for (int handle : {first, first, parent, child}) {
        VornUIBasic::QueueComponentForDeletion(Find(handle));
    }
    // Queuing deletes nothing by itself; all three widgets are alive until BeginFrame.
    const bool aliveUntilTheFrameStarts = Find(first) && Find(parent) && Find(child);

    m_ui.BeginFrame();

    EXPECT_TRUE(aliveUntilTheFrameStarts);
    EXPECT_EQ(Find(first), nullptr);
    EXPECT_EQ(Find(parent), nullptr);
    EXPECT_EQ(Find(child), nullptr);
    EXPECT_TRUE(RootChildren().empty());
}

// A failed lookup returns -1, logs the error, and leaves the caller's set empty, with the
// WidgetDefinitionName taken out too.
TEST_F(WidgetFactory, CreatingFromAMissingDefinitionTakesTheNameOutOfTheSet)
{
    NamedProperties properties;
    properties.Set<std::string>("WidgetDefinitionName", "Missing");

    EXPECT_EQ(m_ui.CreateWidgetFromDefinition(properties), -1);

    EXPECT_TRUE(properties.IsEmpty());
    EXPECT_TRUE(m_console.Contains("ERROR: Unable to find widget definition \"Missing\" in active layouts.\n"));
}

// ---- Widgets from definitions ----

namespace {

// Adds creation by definition name on top of the factory fixture.
class WidgetsFromDefinitions : public WidgetFactory
{
protected:
    // Takes the set by value because CreateWidgetFromDefinition adds the definition name and can
    // empty the set; the caller's copy stays untouched.
    int CreateFrom(const std::string& definitionName, NamedProperties properties = NamedProperties())
    {
        properties.Set<std::string>("WidgetDefinitionName", definitionName);
        return m_ui.CreateWidgetFromDefinition(properties);
    }

    // Used only for handles the test made as windows or groups, whose children it lists.
    ContainerWidget& Container(int handle) { return *Find<ContainerWidget>(handle); }
};

// The expression gives [modal] the value 0, so the child's name becomes "Ok0" and Extra is skipped
// by its if. With [modal]=1 supplied by a caller, the children are "Ok1" and then "Extra".
const char* const DIALOG_DEFINITION = "<Widget WidgetName='Dialog' widgetType='Window' expression='[modal]=0'>"
                                      "<Size value='300,200'/>"
                                      "<StateProperties ForState='Focused'><BaseColor value='1,2,3'/></StateProperties>"
                                      "<Widget WidgetName='Ok[modal]' widgetType='Group'><Z value='2'/></Widget>"
                                      "<Widget WidgetName='Extra' widgetType='Group' if='[modal] == 1'/>"
                                      "</Widget>";

} // namespace

TEST_F(WidgetsFromDefinitions, BuildsTheWidgetItsStateValuesAndItsChildrenFromTheDefinition)
{
    // The definition sits in an active layout, where CreateWidgetFromDefinition looks it up by
    // name.
    AddLayout({DIALOG_DEFINITION});

    const int dialog = CreateFrom("Dialog");

    BaseWidget& widget = *Find(dialog);
    EXPECT_EQ(widget.GetName(), "Dialog");
    EXPECT_EQ(widget.GetType(), UI_WIDGET_TYPE_WINDOW);
    EXPECT_EQ(widget.GetParent(), &GetRoot());
    EXPECT_EQ(Resolve<Vector2>(widget, "Size"), Vector2(300.0f, 200.0f));
    // Lines inside StateProperties ForState='Focused' go into that state's own set, not into the
    // widget's own properties.
    EXPECT_NE(widget.GetPropertyStore().GetOwnStateProperties(UI_STATE_FOCUSED).FindByHash(GetPropertyId("BaseColor")),
              nullptr);
    ASSERT_NE(widget.GetWidgetDefinition(), nullptr);
    EXPECT_EQ(widget.GetWidgetDefinition()->GetName(), "Dialog");
    ASSERT_EQ(NamesOf(Container(dialog).GetExternalChildren()), std::vector<std::string>{"Ok0"});
    BaseWidget& ok = *Container(dialog).GetExternalChildren().front();
    EXPECT_EQ(Resolve<float>(ok, "Z"), 2.0f);
    std::string modal;
    // The child's expression context carries the variable set by its parent's expression.
    EXPECT_TRUE(ok.GetExpressionContext().GetVariableValue("modal", modal));
    EXPECT_EQ(modal, "0");
    EXPECT_FALSE(m_console.Contains("ERROR")) << m_console.GetAllText();
}

// The caller's properties win over the definition's lines, and the caller's variables over its expression.
TEST_F(WidgetsFromDefinitions, TheCallersPropertiesAndVariablesWinOverTheDefinitions)
{
    AddLayout({DIALOG_DEFINITION});
    NamedProperties properties;
    properties.Set<Vector2>("Size", Vector2(50.0f, 50.0f));
    // Supplying an Expression replaces the definition's [modal]=0, and Size 50,50 overrides the
    // definition's 300,200.
    properties.Set<VornExpression>("Expression", VornExpression("[modal]=1", EMPTY_EXPRESSION));

    const int dialog = CreateFrom("Dialog", properties);

    EXPECT_EQ(Resolve<Vector2>(*Find(dialog), "Size"), Vector2(50.0f, 50.0f));
    EXPECT_EQ(NamesOf(Container(dialog).GetExternalChildren()), (std::vector<std::string>{"Ok1", "Extra"}));
}

TEST_F(WidgetsFromDefinitions, FindsTheParentByNameOrReportsWhatItCannotPlace)
{
    // Inner names an existing parent, Lost names none that exists, and Loose names no parent at
    // all.
    AddLayout({"<Widget WidgetName='Inner' widgetType='Group' parentName='Holder'/>",
               "<Widget WidgetName='Lost' widgetType='Group' parentName='Nowhere'/>",
               "<Widget WidgetName='Loose' widgetType='Group'/>"});
    const int holder = Create(UI_WIDGET_TYPE_GROUP, "Holder");

    const int inner = CreateFrom("Inner");
    // The missing-parent error is read from stderr, while the one for Loose is read from the
    // console.
    testing::internal::CaptureStderr();
    const int lost = CreateFrom("Lost");
    const std::string errorText = testing::internal::GetCapturedStderr();
    const int loose = CreateFrom("Loose");

    EXPECT_EQ(Find(inner)->GetParent(), Find(holder));
    EXPECT_EQ(Find(lost)->GetParent(), &GetRoot());
    EXPECT_NE(errorText.find("ERROR: when creating widget 'Lost' from definition 'Lost', failed to find specified "
                             "parent of name 'Nowhere'!"),
              std::string::npos)
        << errorText;
    EXPECT_EQ(Find(loose)->GetParent(), &GetRoot());
    EXPECT_TRUE(
        m_console.Contains("ERROR: when creating widget 'Loose' from definition 'Loose'; the widget was created "
                           "explicitly and did not have a parent set (and will be orphaned under the root "
                           "window).\n"));
}

// The included definition builds the widget; the including one's lines win over it.
TEST_F(WidgetsFromDefinitions, AnIncludedDefinitionBuildsTheWidgetUnderTheIncludingOnesLines)
{
    // Fancy has no widgetType and takes Group from Base. Its Size of 20,20 overrides Base's 10,10,
    // Base's Z of 3 still applies, and the widget keeps Fancy as its definition.
    AddLayout({"<Widget WidgetName='Base' widgetType='Group'><Size value='10,10'/><Z value='3'/></Widget>",
               "<Widget WidgetName='Fancy' include='Base'><Size value='20,20'/></Widget>"});

    BaseWidget& fancy = *Find(CreateFrom("Fancy"));

    EXPECT_EQ(fancy.GetType(), UI_WIDGET_TYPE_GROUP);
    EXPECT_EQ(Resolve<Vector2>(fancy, "Size"), Vector2(20.0f, 20.0f));
    EXPECT_EQ(Resolve<float>(fancy, "Z"), 3.0f);
    EXPECT_EQ(fancy.GetWidgetDefinition()->GetName(), "Fancy");
}

TEST_F(WidgetsFromDefinitions, AMissingIncludeIsAFailure)
{
    // The include names a definition that no active layout holds, so creation throws, and the
    // message names the missing include.
    AddLayout({"<Widget WidgetName='Orphan' include='Nope'/>"});

    VornException failure = CatchVornFailure([&] { CreateFrom("Orphan"); });

    EXPECT_EQ(failure.m_caption, "VornUIBasic::CreateComponentFromActiveLayout");
    EXPECT_EQ(failure.m_message, std::string("CreateComponentFromProperties failed with WidgetDefinition: Nope\n") +
                                     ConditionLine("componentHandle != INDEX_INVALID"));
}

// Definitions that include each other, or a child that includes its ancestor, would recurse without end.
TEST_F(WidgetsFromDefinitions, AnIncludeCycleIsADataErrorNamingTheChain)
{
    // Two cycles: A and B including each other, and a child Leaf including its own ancestor Tree.
    // The chain lists each name from the start back to the first repeat, e.g. "A -> B -> A".
    AddLayout({"<Widget WidgetName='A' include='B'/>", "<Widget WidgetName='B' include='A'/>",
               "<Widget WidgetName='Tree' widgetType='Group'><Widget WidgetName='Leaf' include='Tree'/></Widget>"});
    const std::pair<const char*, const char*> cases[] = {{"A", "A -> B -> A"}, {"Tree", "Tree -> Leaf -> Tree"}};

    for (const auto& [name, chain] : cases) {
        VornException failure = CatchVornFailure([&] { CreateFrom(name); });

        EXPECT_EQ(failure.m_caption, "VornUIBasic::CreateComponentFromActiveLayout");
        EXPECT_EQ(failure.m_message, std::string("Widget definitions include each other in a cycle: ") + chain + "\n");
    }
}

// The widget shares its definition: the lines it refreshes outlive the layout that held them.
TEST_F(WidgetsFromDefinitions, PeriodicLinesOutliveTheLayoutTheirDefinitionCameFrom)
{
    // secondsPerUpdate makes Z a periodic line that is reapplied on updates once that many seconds
    // have passed.
    AddLayout({"<Widget WidgetName='Ticker' widgetType='Group'><Z value='7' secondsPerUpdate='1'/></Widget>"});
    BaseWidget& ticker = *Find(CreateFrom("Ticker"));
    ASSERT_EQ(ticker.GetPropertyStore().GetPeriodicDefinitionLines().size(), 1u);
    // Z is set by hand to 1. After two seconds and an update, reading 7 shows the line came from
    // the definition the widget still holds, even with every layout cleared.
    SetOne<float>(ticker, "Z", 1.0f);

    GetActiveLayouts().clear();
    ticker.GetClock().m_time += 2.0;
    ticker.Update();

    EXPECT_EQ(Resolve<float>(ticker, "Z"), 7.0f);
}

namespace {

// LazyBase is a window with the child Base[tag]. Lazy includes it, sets tag to L, wants Shelf as
// its parent, defers its children until shown, and adds its own child Own[tag].
const char* const LAZY_DEFINITIONS[] = {
    "<Widget WidgetName='LazyBase' widgetType='Window'><Widget WidgetName='Base[tag]' widgetType='Group'/></Widget>",
    "<Widget WidgetName='Lazy' include='LazyBase' expression='[tag]=L' parentName='Shelf'>"
    "<DelayChildCreationUntilShown value='true'/><Widget WidgetName='Own[tag]' widgetType='Group'/></Widget>"};

} // namespace

// Deferred children come at the first Show, those of the included definition too, with the widget's
// expression.
TEST_F(WidgetsFromDefinitions, DeferredChildrenAreMadeAtTheFirstShow)
{
    AddLayout({LAZY_DEFINITIONS[0], LAZY_DEFINITIONS[1]});
    const int shelf = Create(UI_WIDGET_TYPE_GROUP, "Shelf");
    // With Shelf hidden, Lazy is made hidden, so its children wait for the first Show.
    Find(shelf)->Hide();
    const int lazy = CreateFrom("Lazy");
    const bool noChildrenWhileHidden = Container(lazy).GetExternalChildren().empty();

    Find(shelf)->Show();

    EXPECT_TRUE(noChildrenWhileHidden);
    // Lazy's own child comes before the one from the included definition, and both names use tag
    // L.
    EXPECT_EQ(NamesOf(Container(lazy).GetExternalChildren()), (std::vector<std::string>{"OwnL", "BaseL"}));
    // The flag is cleared after the children are made, so a later Show makes no more.
    EXPECT_FALSE(Find(lazy)->GetFlags().delayChildCreationUntilShown);
}

// The widget holds its definition: a layout unloaded before the first Show takes none of its lines with it.
// An include is looked up in the active layouts at that Show, so only the widget's own children come.
TEST_F(WidgetsFromDefinitions, DeferredChildrenComeFromTheHeldDefinitionAfterItsLayoutIsGone)
{
    AddLayout({LAZY_DEFINITIONS[0], LAZY_DEFINITIONS[1]});
    const int shelf = Create(UI_WIDGET_TYPE_GROUP, "Shelf");
    Find(shelf)->Hide();
    const int lazy = CreateFrom("Lazy");

    // With the layouts cleared, LazyBase can no longer be found when Show looks up the include, so
    // BaseL never appears.
    GetActiveLayouts().clear();
    Find(shelf)->Show();

    EXPECT_EQ(NamesOf(Container(lazy).GetExternalChildren()), (std::vector<std::string>{"OwnL"}));
}

// Shown while it is being made (its parent is visible), the widget makes its deferred children then, and
// the rest of its creation does not make them a second time.
TEST_F(WidgetsFromDefinitions, AWidgetShownWhileItIsMadeGetsItsDeferredChildrenOnce)
{
    AddLayout({LAZY_DEFINITIONS[0], LAZY_DEFINITIONS[1]});
    // Shelf is visible under the root window, so Lazy is shown as it is made.
    Create(UI_WIDGET_TYPE_GROUP, "Shelf");

    const int lazy = CreateFrom("Lazy");

    EXPECT_EQ(NamesOf(Container(lazy).GetExternalChildren()), (std::vector<std::string>{"OwnL", "BaseL"}));
}

namespace {

// The hook is a plain function pointer with no user data, so the calls are collected in a global
// that the test clears first.
std::vector<std::string> g_controllerCalls;

// Records the controller name, the state number and the property name; the widget and the
// expression are ignored.
void RecordController(const std::string& controller, BaseWidget*, int state, PropertyLineBase* line,
                      const VornExpression&)
{
    g_controllerCalls.push_back(controller + " " + std::to_string(state) + " " + line->GetPropertyName());
}

} // namespace

TEST_F(WidgetsFromDefinitions, OffersTheLinesThatNameAControllerToTheHook)
{
    AddLayout({"<Widget WidgetName='Knob' widgetType='Group'><Z value='1' controller='Dial'/><Size value='1,1'/>"
               "<StateProperties ForState='Idle'><Z value='2' controller='Hover'/></StateProperties></Widget>"});
    g_controllerCalls.clear();
    // Only lines that name a controller are offered, so Size never reaches the hook.
    m_ui.m_controllerCallback = &RecordController;
    PropertyLineSet lines;
    lines.PopulateFromXML(ParseXML("<Lines><Z value='3' controller='Twist'/></Lines>"));

    BaseWidget& knob = *Find(CreateFrom("Knob"));
    knob.SetProperty(&lines);
    // With the hook removed, the second SetProperty records nothing, which leaves a single Twist
    // entry.
    m_ui.m_controllerCallback = nullptr;
    knob.SetProperty(&lines);

    // A widget's own lines and a set passed to SetProperty arrive with state -1, while the line
    // from the Idle block arrives with 4.
    EXPECT_EQ(g_controllerCalls, (std::vector<std::string>{"Dial -1 Z", "Hover 4 Z", "Twist -1 Z"}));
}
