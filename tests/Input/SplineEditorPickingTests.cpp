// The spline editor under the mouse, as the user drives it: the pointer is the test display's own, moved
// and measured by the input module, and the buttons and Shift go through the input module's key table. The
// virtual screen is 1024 by 640 units, one per pixel from the screen's corner, so the pointer's screen
// position is its virtual position.
//
// The spline: two joined straight sections along y = 0 at 100 units per parameter unit, (0,0) to (100,0)
// of length 1 and (100,0) to (400,0) of length 3; with the anchor at (512,320) they run from (512,320)
// through (612,320) to (912,320). Handles lie at an eighth of the velocity: (12.5,0), (112.5,0) and
// (412.5,0). On the bar (x 20 to 1004, middle at y 630) the total 4 puts the joint at x 266.
#include "Application/VornGameModule.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Xml/XMLNode.h"
#include "Input/VornInputBasic_SDL.h"
#include "InputTestSupport.h"
#include "Motion/Animation/SplineDefinition.h"
#include "Motion/Animation/SplineEditor.h"
#include "Platform/PlatformWindow.h"
#include "support/ConsoleCapture.h"
#include "support/ConsoleLine.h"
#include "support/DisplayCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr unsigned char LEFT_BUTTON = 1;
constexpr unsigned char RIGHT_BUTTON = 2;
constexpr unsigned char SHIFT = 16;
constexpr float NEAREST_TOLERANCE = 0.00390625f;

constexpr const char* LINE_SPLINE = "<SplineDefinition name=\"Line\"><CurveSections>"
                                    "<HermiteCurve startPos=\"0,0\" endPos=\"100,0\" startVelocity=\"100,0\" "
                                    "endVelocity=\"100,0\" parametricLength=\"1\"/>"
                                    "<HermiteCurve startPos=\"100,0\" endPos=\"400,0\" startVelocity=\"100,0\" "
                                    "endVelocity=\"100,0\" parametricLength=\"3\"/>"
                                    "</CurveSections></SplineDefinition>";
constexpr const char* SHORT_SPLINE = "<SplineDefinition name=\"Short\"><CurveSections>"
                                     "<HermiteCurve startPos=\"0,0\" endPos=\"10,0\"/>"
                                     "</CurveSections></SplineDefinition>";

void LoadSpline(const char* text)
{
    XMLResults results;
    XMLNode root = XMLNode::ParseString(text, &results);
    EXPECT_TRUE(SplineDefinition2D::LoadSplineDefinition(root, VornPath(PATH_KIND_DATA, "Test.Spline.xml")));
    XMLNode::DeleteNodeContent(root);
}

// What a hover pass picked.
struct Picks
{
    int startPos = -1;
    int endPos = -1;
    int startVelocity = -1;
    int endVelocity = -1;
    float hoverParameter = -1.0f;
    int hoveredCurve = -1;
    bool isBarPicked = false;
    bool isAnchorPicked = false;
};

class SplineEditorPicking : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasXDisplay()) {
            GTEST_SKIP() << "needs a display; make test runs the tests under Xvfb";
        }
        m_application.virtualScreenSize = IntVector2(1024, 640);
        m_input = std::make_unique<VornInputBasic_SDL>(VornGameModule::GetInputEventConsumers());
        m_input->Startup();
        LoadSpline(LINE_SPLINE);
        LoadSpline(SHORT_SPLINE);
        m_editor = std::make_unique<SplineEditor>();
        Run("Spline.Edit Line");
        m_line = SplineDefinition2D::FindResource("Line");
        ASSERT_EQ(m_editor->GetEditedSpline(), m_line);
    }

    void TearDown() override
    {
        m_editor.reset();
        SplineDefinition2D::UnloadSplineDefinitions();
        if (m_input) {
            m_input->Shutdown();
        }
    }

    void Run(const std::string& line) { FireConsoleLine(VornEventSystem::GetInstance(), line); }

    // The user moves the pointer; the next frame measures it and steps the editor.
    void MoveMouseAndStep(float x, float y)
    {
        PlatformSetGlobalMousePosition(static_cast<int>(x), static_cast<int>(y));
        m_input->BeginFrame();
        m_editor->EndFrame();
    }
    void Press(unsigned char key) { m_input->ProcessInputEvent(INPUT_EVENT_KEYDOWN, key, 0); }
    void Release(unsigned char key) { m_input->ProcessInputEvent(INPUT_EVENT_KEYUP, key, 0); }

    Picks GetPicks() const
    {
        Picks picks;
        picks.startPos = m_editor->GetPickedStartPosIndex();
        picks.endPos = m_editor->GetPickedEndPosIndex();
        picks.startVelocity = m_editor->GetPickedStartVelocityIndex();
        picks.endVelocity = m_editor->GetPickedEndVelocityIndex();
        picks.hoverParameter = m_editor->GetHoverParameter();
        picks.hoveredCurve = m_editor->GetHoveredCurveIndex();
        picks.isBarPicked = m_editor->IsBarPicked();
        picks.isAnchorPicked = m_editor->IsAnchorPicked();
        return picks;
    }

    HermiteCurves& Curves() { return m_line->GetCurves(); }

    ConsoleCapture m_console;
    GeometryApplication m_application;
    std::unique_ptr<VornInputBasic_SDL> m_input;
    std::unique_ptr<SplineEditor> m_editor;
    SplineDefinition2D* m_line = nullptr;
};

} // namespace

// Bar ends before bar starts before the bar's line, then end points before start points, then the curve,
// each only when strictly nearer than what came before (radius 10); the anchor only when nothing else is.
// With Shift only the velocity handles count, end handles first, within 100.
TEST_F(SplineEditorPicking, TheHoverPassPicksInItsOrderWithinItsRadii)
{
    struct Case
    {
        const char* what;
        Vector2 mouse;
        bool isShiftDown;
        Picks expected;
    };
    const Case cases[] = {
        {"the joint: the end point wins over the equally near start point", {614, 322}, false, {.endPos = 0}},
        {"the first start point", {513, 321}, false, {.startPos = 0}},
        {"a point 14 units away is out of reach", {526, 320}, false, {.hoverParameter = 0.14f, .hoveredCurve = 0}},
        {"the curve within 10 units", {762, 325}, false, {.hoverParameter = 2.5f, .hoveredCurve = 1}},
        {"the curve 12 units away: nothing", {762, 332}, false, {}},
        {"the joint on the bar: the section end wins", {266, 630}, false, {.endPos = 0, .isBarPicked = true}},
        {"the first start on the bar", {21, 630}, false, {.startPos = 0, .isBarPicked = true}},
        {"the last end on the bar", {1000, 633}, false, {.endPos = 1, .isBarPicked = true}},
        {"the bar's line, by height alone", {610, 625}, false, {.hoverParameter = 2.398374f, .isBarPicked = true}},
        {"the bar's line left of the bar holds at 0", {4, 636}, false, {.hoverParameter = 0.0f, .isBarPicked = true}},
        {"the bar's line right of the bar holds at the total",
         {1020, 636},
         false,
         {.hoverParameter = 4.0f, .isBarPicked = true}},
        {"the anchor's lower arm", {517, 380}, false, {.isAnchorPicked = true}},
        {"beside the anchor's arms: nothing", {525, 380}, false, {}},
        {"a handle without Shift is not a pick", {625, 321}, false, {.hoverParameter = 1.13f, .hoveredCurve = 1}},
        {"with Shift, the end handle at the joint before the equal start handle", {628, 320}, true, {.endVelocity = 0}},
        {"with Shift, a start handle 90 units away", {524.5f, 410}, true, {.startVelocity = 0}},
        {"with Shift, a start point gives way to its handle", {512, 320}, true, {.startVelocity = 0}},
        {"with Shift, more than 100 from every handle: the anchor", {417, 325}, true, {.isAnchorPicked = true}},
        {"without Shift, the same place is too far from everything", {524.5f, 410}, false, {}},
    };
    for (const Case& c : cases) {
        if (c.isShiftDown) {
            Press(SHIFT);
        }
        MoveMouseAndStep(c.mouse.x, c.mouse.y);
        Release(SHIFT);
        const Picks picks = GetPicks();
        EXPECT_EQ(picks.startPos, c.expected.startPos) << c.what;
        EXPECT_EQ(picks.endPos, c.expected.endPos) << c.what;
        EXPECT_EQ(picks.startVelocity, c.expected.startVelocity) << c.what;
        EXPECT_EQ(picks.endVelocity, c.expected.endVelocity) << c.what;
        EXPECT_NEAR(picks.hoverParameter, c.expected.hoverParameter, NEAREST_TOLERANCE) << c.what;
        EXPECT_EQ(picks.hoveredCurve, c.expected.hoveredCurve) << c.what;
        EXPECT_EQ(picks.isBarPicked, c.expected.isBarPicked) << c.what;
        EXPECT_EQ(picks.isAnchorPicked, c.expected.isAnchorPicked) << c.what;
        EXPECT_FALSE(m_editor->IsDragging()) << c.what;
    }
}

// The first step of a drag measures where the mouse is and moves nothing; each later step moves the joint
// by the mouse's movement, the next section's start with it. The release ends the drag.
TEST_F(SplineEditorPicking, DraggingAJointMovesBothSectionsUntilTheButtonIsReleased)
{
    MoveMouseAndStep(612, 320);
    ASSERT_EQ(m_editor->GetPickedEndPosIndex(), 0);
    Press(LEFT_BUTTON);
    m_editor->EndFrame();
    EXPECT_TRUE(m_editor->IsDragging());
    EXPECT_EQ(m_editor->GetLastMousePos(), Vector2(612.0f, 320.0f));
    EXPECT_EQ(Curves()[0].endPos, Vector2(100.0f, 0.0f));

    MoveMouseAndStep(622, 335);
    EXPECT_EQ(Curves()[0].endPos, Vector2(110.0f, 15.0f));
    EXPECT_EQ(Curves()[1].startPos, Vector2(110.0f, 15.0f));
    MoveMouseAndStep(620, 335);
    EXPECT_EQ(Curves()[0].endPos, Vector2(108.0f, 15.0f));
    EXPECT_EQ(Curves()[1].startPos, Vector2(108.0f, 15.0f));

    Release(LEFT_BUTTON);
    MoveMouseAndStep(700, 335);
    EXPECT_FALSE(m_editor->IsDragging());
    EXPECT_EQ(m_editor->GetLastMousePos(), Vector2(-1.0f, -1.0f));
    EXPECT_EQ(Curves()[0].endPos, Vector2(108.0f, 15.0f));
}

// With the right button held the joint comes apart: only the picked end moves. Dragged by its anchor, the
// whole spline moves on the screen; with the right button the sections stay put and the origin moves alone.
TEST_F(SplineEditorPicking, TheRightButtonUnjoinsAJointAndMovesTheAnchorAlone)
{
    MoveMouseAndStep(612, 320);
    Press(LEFT_BUTTON);
    m_editor->EndFrame();
    Press(RIGHT_BUTTON);
    MoveMouseAndStep(612, 300);
    EXPECT_EQ(Curves()[0].endPos, Vector2(100.0f, -20.0f));
    EXPECT_EQ(Curves()[1].startPos, Vector2(100.0f, 0.0f));
    Release(RIGHT_BUTTON);
    Release(LEFT_BUTTON);

    MoveMouseAndStep(517, 380);
    ASSERT_TRUE(m_editor->IsAnchorPicked());
    Press(LEFT_BUTTON);
    m_editor->EndFrame();
    MoveMouseAndStep(527, 380);
    EXPECT_EQ(m_editor->GetAnchorPos(), Vector2(522.0f, 320.0f));
    EXPECT_EQ(Curves()[0].startPos, Vector2(0.0f, 0.0f));
    Press(RIGHT_BUTTON);
    MoveMouseAndStep(537, 380);
    EXPECT_EQ(m_editor->GetAnchorPos(), Vector2(532.0f, 320.0f));
    EXPECT_EQ(Curves()[0].startPos, Vector2(-10.0f, 0.0f));
    EXPECT_EQ(Curves()[1].endPos, Vector2(390.0f, 0.0f));
    Release(RIGHT_BUTTON);
    Release(LEFT_BUTTON);
}

// A handle moves by eight times the mouse's movement (it is drawn at an eighth of the velocity), and the
// joined start velocity of the next section with it.
TEST_F(SplineEditorPicking, ShiftPicksAHandleThatDragsTheVelocity)
{
    Press(SHIFT);
    MoveMouseAndStep(624.5f, 320);
    ASSERT_EQ(m_editor->GetPickedEndVelocityIndex(), 0);
    Press(LEFT_BUTTON);
    Release(SHIFT);
    m_editor->EndFrame();
    MoveMouseAndStep(629.5f, 318);
    EXPECT_EQ(Curves()[0].endVelocity, Vector2(140.0f, -16.0f));
    EXPECT_EQ(Curves()[1].startVelocity, Vector2(140.0f, -16.0f));
    Release(LEFT_BUTTON);
}

// On the bar a section's end sets its length from the mouse's x, never below 0.05; the first section's
// start has no section before it to lengthen.
TEST_F(SplineEditorPicking, DraggingABarEndSetsTheLengthAndHoldsItAtAMinimum)
{
    MoveMouseAndStep(266, 630);
    ASSERT_EQ(m_editor->GetPickedEndPosIndex(), 0);
    ASSERT_TRUE(m_editor->IsBarPicked());
    Press(LEFT_BUTTON);
    MoveMouseAndStep(5, 630);
    EXPECT_FLOAT_EQ(Curves()[0].parametricLength, 0.05f);
    // The total is now 3.05: x 512 is at 492 / 984 of it.
    MoveMouseAndStep(512, 600);
    EXPECT_FLOAT_EQ(Curves()[0].parametricLength, 1.525f);
    EXPECT_EQ(Curves()[1].parametricLength, 3.0f);
    Release(LEFT_BUTTON);

    MoveMouseAndStep(21, 630);
    ASSERT_EQ(m_editor->GetPickedStartPosIndex(), 0);
    Press(LEFT_BUTTON);
    MoveMouseAndStep(400, 630);
    EXPECT_TRUE(m_editor->IsDragging());
    EXPECT_FLOAT_EQ(Curves()[0].parametricLength, 1.525f);
    EXPECT_EQ(Curves()[1].parametricLength, 3.0f);
    Release(LEFT_BUTTON);
}

// A drag starts only when the button goes down over a pick, not when a held button reaches one, and
// Shift or the curve under the mouse is nothing to drag.
TEST_F(SplineEditorPicking, ADragStartsOnlyWhenTheButtonGoesDownOverAPick)
{
    MoveMouseAndStep(700, 100);
    Press(LEFT_BUTTON);
    MoveMouseAndStep(612, 320);
    MoveMouseAndStep(620, 320);
    EXPECT_FALSE(m_editor->IsDragging());
    EXPECT_EQ(Curves()[0].endPos, Vector2(100.0f, 0.0f));
    Release(LEFT_BUTTON);

    MoveMouseAndStep(762, 325);
    ASSERT_NE(m_editor->GetHoverParameter(), -1.0f);
    Press(LEFT_BUTTON);
    MoveMouseAndStep(770, 325);
    EXPECT_FALSE(m_editor->IsDragging());
    Release(LEFT_BUTTON);
}

// The picks belonged to the spline edited before: another spline, fewer sections, ends the drag.
TEST_F(SplineEditorPicking, EditingAnotherSplineEndsTheDragAndForgetsThePicks)
{
    MoveMouseAndStep(912, 320);
    ASSERT_EQ(m_editor->GetPickedEndPosIndex(), 1);
    Press(LEFT_BUTTON);
    m_editor->EndFrame();
    ASSERT_TRUE(m_editor->IsDragging());
    Run("Spline.Edit Short");
    EXPECT_FALSE(m_editor->IsDragging());
    EXPECT_EQ(m_editor->GetPickedEndPosIndex(), -1);
    MoveMouseAndStep(920, 330);
    EXPECT_FALSE(m_editor->IsDragging());
    const HermiteCurves& shortCurves = m_editor->GetEditedSpline()->GetCurves();
    ASSERT_EQ(shortCurves.size(), 1u);
    EXPECT_EQ(shortCurves[0].endPos, Vector2(10.0f, 0.0f));
    Release(LEFT_BUTTON);
}

// Hidden, the editor neither picks nor drags; without an edited spline it picks nothing.
TEST_F(SplineEditorPicking, AHiddenEditorAndOneWithoutASplinePickNothing)
{
    MoveMouseAndStep(612, 320);
    ASSERT_EQ(m_editor->GetPickedEndPosIndex(), 0);
    m_editor->SetVisible(false);
    MoveMouseAndStep(512, 320);
    EXPECT_EQ(m_editor->GetPickedEndPosIndex(), 0);
    EXPECT_EQ(m_editor->GetPickedStartPosIndex(), -1);
    m_editor->SetVisible(true);
    Run("Spline.Edit");
    MoveMouseAndStep(517, 380);
    EXPECT_FALSE(m_editor->IsAnchorPicked());
}
