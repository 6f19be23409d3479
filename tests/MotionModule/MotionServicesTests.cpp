// What animation and particle effects add to the core's life: their console commands, and the spline editor
// made by its toggle, stepped at both ends of every frame and gone with the core's shut-down.
#include "CoreModule/CoreFixture.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Motion/Animation/SplineDefinition.h"
#include "Motion/Animation/SplineEditor.h"
#include "Motion/Effects/ParticleRendering.h"
#include "Motion/MotionServices.h"

namespace {

using MotionCommands = CoreTest;
using MotionSplineEditor = CoreTest;

} // namespace

TEST_F(MotionCommands, SwitchParticleRenderingFlipsTheMode)
{
    ASSERT_TRUE(ParticleRenderingMode);
    RunLine("Core.SwitchParticleRendering");
    EXPECT_FALSE(ParticleRenderingMode);
    RunLine("core.switchparticlerendering");
    EXPECT_TRUE(ParticleRenderingMode);
    EXPECT_EQ(PrintedTexts(), (std::vector<std::string>{"Particle rendering switched to per particle.\n",
                                                        "Particle rendering switched to vertex arrays.\n"}));
    EXPECT_TRUE(HasColor(m_console.lines[0], ConsoleColors::WARNING));
}

TEST_F(MotionSplineEditor, TheToggleCreatesTheEditorWithItsCommandsThenHidesAndShowsIt)
{
    VornEventSystem& events = VornEventSystem::GetInstance();
    std::vector<std::string> names;
    std::vector<std::string> descriptions;
    ASSERT_EQ(events.GetRegisteredCommandNames(names, true, "core.togglespline", &descriptions), 1);
    EXPECT_EQ(names[0], "Core.ToggleSplineEditor");
    EXPECT_EQ(descriptions[0], "Core.ToggleSplineEditor -- Shows or hides the spline editor.");
    EXPECT_EQ(MotionServices::GetInstance()->GetSplineEditor(), nullptr);
    EXPECT_EQ(RunLine("Spline.Reload"), 0);

    RunLine("Core.ToggleSplineEditor");
    SplineEditor* editor = MotionServices::GetInstance()->GetSplineEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsVisible());
    EXPECT_EQ(events.GetRegisteredCommandNames(names, true, "spline.", nullptr), 8);
    for (bool isVisible : {false, true, false}) {
        RunLine("core.togglesplineeditor");
        EXPECT_EQ(MotionServices::GetInstance()->GetSplineEditor(), editor);
        EXPECT_EQ(editor->IsVisible(), isVisible);
    }
    // Hidden, it still takes its commands.
    m_console.Clear();
    EXPECT_EQ(RunLine("Spline.Reload"), 1);
    EXPECT_TRUE(m_console.Contains("ERROR: the Spline.Reload has not yet been implemented!"));

    m_core->Shutdown();
    EXPECT_EQ(MotionServices::GetInstance()->GetSplineEditor(), nullptr);
    EXPECT_EQ(RunLine("Spline.Reload"), 0);
    m_core.reset();
}

// Without an input module the mouse rests at the origin, so an anchor moved there is under the mouse after
// the editor's hover pass: the frame's start and its end each run one, a hidden editor none.
TEST_F(MotionSplineEditor, BothEndsOfAFrameStepTheVisibleEditor)
{
    XMLResults results;
    XMLNode root = XMLNode::ParseString("<SplineDefinition name=\"Line\"><CurveSections><HermiteCurve "
                                        "startPos=\"300,300\" endPos=\"400,300\"/></CurveSections></SplineDefinition>",
                                        &results);
    ASSERT_TRUE(SplineDefinition2D::LoadSplineDefinition(root, CoreDataFile("Line.Spline.xml")));
    XMLNode::DeleteNodeContent(root);
    MotionServices::GetInstance()->ToggleSplineEditor();
    SplineEditor& editor = *MotionServices::GetInstance()->GetSplineEditor();
    RunLine("Spline.Edit Line");
    RunLine("Spline.SetAnchorPos 0,0");

    m_core->BeginFrame();
    EXPECT_TRUE(editor.IsAnchorPicked());
    RunLine("Spline.SetAnchorPos 500,500");
    m_core->EndFrame();
    EXPECT_FALSE(editor.IsAnchorPicked());

    MotionServices::GetInstance()->ToggleSplineEditor();
    RunLine("Spline.SetAnchorPos 0,0");
    m_core->BeginFrame();
    m_core->EndFrame();
    EXPECT_FALSE(editor.IsAnchorPicked());
}
