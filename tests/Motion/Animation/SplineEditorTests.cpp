// The spline editor without a screen: its state at creation, its commands with their messages and
// refusals, and copies of the shipped spline saved beside it in a temporary data folder. What the editor
// picks and drags under the mouse is tested through the input module (tests/Input), what it draws through
// the renderer (tests/Renderer).
#include "AnimationTestSupport.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Xml/ParsingSupport.h"
#include "Motion/Animation/SplineEditor.h"

#include "support/ConsoleLine.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/StubApplication.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace {

// The shipped spline's path relative to data, used to read the source, to place the copy in the
// temporary folder and to build the expected printed path.
constexpr const char* SWOOP_PATH = "Global/Splines/Swoop.Spline.xml";
// Compared through HasColour on red, green and blue only.
const Rgba RED{255, 0, 0, 255};
const Rgba GREEN{0, 255, 0, 255};

// Every file under the folder and its bytes.
std::map<std::string, std::string> ReadFolder(const std::string& folder)
{
    // Keyed by full path, so comparing two snapshots catches a file that was added, removed or
    // rewritten.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[entry.path().string()] = ReadWholeFile(entry.path());
        }
    }
    return files;
}

bool HasColour(const CapturedConsoleLine& line, const Rgba& colour)
{
    // Alpha is ignored, and a line printed without a colour never matches.
    return line.hasColor && line.color.r == colour.r && line.color.g == colour.g && line.color.b == colour.b;
}

void ExpectSameCurves(const HermiteCurves& actual, const HermiteCurves& expected)
{
    // ASSERT ends the helper when the counts differ, before the loop could index past the shorter
    // list.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        // Equality is exact, so a read-back matches only if the saved text reproduces every value
        // the source held.
        EXPECT_EQ(actual[i].startPos, expected[i].startPos) << i;
        EXPECT_EQ(actual[i].endPos, expected[i].endPos) << i;
        EXPECT_EQ(actual[i].startVelocity, expected[i].startVelocity) << i;
        EXPECT_EQ(actual[i].endVelocity, expected[i].endVelocity) << i;
        EXPECT_EQ(actual[i].parametricLength, expected[i].parametricLength) << i;
    }
}

// The shipped spline in a data folder of its own, registered as the game module's start-up registers it,
// and an editor over it.
class SplineEditorTest : public AnimationTest
{
protected:
    // m_shippedSpline is declared first, so it is read relative to the original working folder,
    // from data/ one level up, before m_workingFolder moves into the temporary folder.
    SplineEditorTest()
        : m_shippedSpline(ReadWholeFile(std::filesystem::current_path().parent_path() / "data" / SWOOP_PATH)),
          m_workingFolder(m_folder.GetPath())
    {}

    void SetUp() override
    {
        // An empty text stops the test before anything is written or loaded.
        ASSERT_FALSE(m_shippedSpline.empty());
        // Edits and saves work on this copy, so the shipped file is never written.
        m_folder.AddFile(std::string("data/") + SWOOP_PATH, m_shippedSpline);
        XMLNode root;
        const VornPath file(PATH_KIND_DATA, SWOOP_PATH);
        LoadXMLDataFile(root, file, SplineDefinition2D::ROOT_ELEMENT_NAME, "Include");
        // A refused load would leave the tests with nothing to edit, so it ends the setup.
        ASSERT_TRUE(SplineDefinition2D::LoadSplineDefinition(root, file));
        XMLNode::DeleteNodeContent(root);
        // Held for checks; the editor reaches the same object through Spline.Edit.
        m_swoop = SplineDefinition2D::FindResource("Swoop");
        ASSERT_NE(m_swoop, nullptr);
        // The editor is made after the spline is registered, and clearing the console drops the
        // load's output.
        m_editor = std::make_unique<SplineEditor>();
        m_console.Clear();
    }

    void TearDown() override
    {
        // The editor is destroyed before the base tear-down, so its commands, which the
        // registration test shows last only as long as the editor, are gone by then.
        m_editor.reset();
        AnimationTest::TearDown();
    }

    // Returns how many handlers took the line; with one editor alive, each spline command has
    // exactly one.
    int Run(const std::string& line) { return FireConsoleLine(VornEventSystem::GetInstance(), line); }

    std::vector<std::string> PrintedTexts() const
    {
        // Text only, with the colour dropped, so the whole output can be compared in one
        // expectation.
        std::vector<std::string> texts;
        for (const CapturedConsoleLine& line : m_console.lines) {
            texts.push_back(line.text);
        }
        return texts;
    }

    // The absolute folder holding the copied spline, where Save and SaveAs write.
    std::string SplinesFolder() const { return m_folder.GetPath("data/Global/Splines"); }

    const std::string m_shippedSpline;
    TemporaryFolder m_folder;
    WorkingFolderChange m_workingFolder;
    SplineDefinition2D* m_swoop = nullptr;
    std::unique_ptr<SplineEditor> m_editor;
};

} // namespace

// Without an application the virtual screen is 1024 by 640.
TEST(SplineEditor, StartsWithNothingPickedAndItsAnchorAtTheMiddleOfTheScreen)
{
    {
        SplineEditor editor;
        // Half of the default 1024 by 640 screen.
        EXPECT_EQ(editor.GetAnchorPos(), Vector2(512.0f, 320.0f));
        EXPECT_EQ(editor.GetEditedSpline(), nullptr);
        // -1 marks that there is no mouse position yet, the same value the picked and hovered
        // indices use.
        EXPECT_EQ(editor.GetLastMousePos(), Vector2(-1.0f, -1.0f));
        EXPECT_EQ(editor.GetPreviewTimeScale(), 1.0f);
        EXPECT_EQ(editor.GetHoverParameter(), -1.0f);
        for (int index :
             {editor.GetPickedStartPosIndex(), editor.GetPickedEndPosIndex(), editor.GetPickedStartVelocityIndex(),
              editor.GetPickedEndVelocityIndex(), editor.GetHoveredCurveIndex()}) {
            EXPECT_EQ(index, -1);
        }
        EXPECT_TRUE(editor.IsVisible());
        EXPECT_FALSE(editor.IsDragging());
        EXPECT_FALSE(editor.IsAnchorPicked());
        EXPECT_FALSE(editor.IsBarPicked());
    }
    // With an application present, its virtual screen size is used instead.
    StubApplication application;
    application.virtualScreenSize = IntVector2(800, 600);
    SplineEditor editor;
    EXPECT_EQ(editor.GetAnchorPos(), Vector2(400.0f, 300.0f));
    // The parameter bar sits 20 units in from the left and right edges and spans the bottom 20: 20
    // to 780 across and 580 to 600 down on an 800 by 600 screen.
    EXPECT_EQ(SplineEditor::GetParameterBar().minX, 20.0f);
    EXPECT_EQ(SplineEditor::GetParameterBar().minY, 580.0f);
    EXPECT_EQ(SplineEditor::GetParameterBar().maxX, 780.0f);
    EXPECT_EQ(SplineEditor::GetParameterBar().maxY, 600.0f);
}

TEST(SplineEditor, RegistersItsEightCommandsWithTheirHelpTextsForItsLifetime)
{
    const std::map<std::string, std::string> expected = {
        {"Spline.Edit", "Spline.Edit <splineName> - view/edit the named spline in the spline editor"},
        {"Spline.Reload", "Spline.Reload - discard changes to current spline and reload from disk"},
        {"Spline.Rename",
         "Spline.Rename <newSplineName> - change the logical/internal name (not filename!) of the current spline"},
        {"Spline.Save", "Spline.Save - save current spline to disk (preserving spline name & filename)"},
        {"Spline.SaveAs", "Spline.SaveAs <newName> [0|1]- save current spline to disk with a different name.  Second "
                          "argument (default 1) switches immediately to this new spline for further editing."},
        {"Spline.SetAnchorPos", "Spline.SetAnchorPos <anchorScreenX>,<anchorScreenY> - move the spline editor "
                                "origin/anchor to screen coordinates"},
        {"Spline.SetLength", "Spline.SetLength <totalLength> - set the current spline's total parametric length (-1 "
                             "= use the sum of the curve lengths)"},
        {"Spline.SetPreviewTimescale", "Spline.SetPreviewTimescale <splinePreviewTimescale> - Multiply time by this "
                                       "value when showing moving dots"},
    };
    VornEventSystem& events = VornEventSystem::GetInstance();
    std::vector<std::string> names;
    std::vector<std::string> descriptions;
    // Before any editor exists no command begins with spline., so the later count of 8 belongs to
    // the editor alone.
    ASSERT_EQ(events.GetRegisteredCommandNames(names, true, "spline.", nullptr), 0);
    {
        SplineEditor editor;
        // Names and help texts come back as parallel lists; the map pairs them so that their order
        // does not matter.
        ASSERT_EQ(events.GetRegisteredCommandNames(names, true, "spline.", &descriptions), 8);
        std::map<std::string, std::string> registered;
        for (size_t i = 0; i < names.size(); ++i) {
            registered[names[i]] = descriptions[i];
        }
        EXPECT_EQ(registered, expected);
    }
    NamedProperties noArguments;
    for (const auto& [name, help] : expected) {
        // Once the editor is destroyed, no handler takes any of the names, so FireEvent returns 0.
        EXPECT_EQ(events.FireEvent(name, noArguments), 0) << name;
    }
}

// One row per refusal and per edge case: the line, whether a spline is being edited first, and what is
// printed (a red or green line, or a system message with its caption). A refused command changes nothing:
// Spline.Edit of an unknown name keeps the spline being edited, if any.
TEST_F(SplineEditorTest, EveryCommandAnswersWithItsMessage)
{
    // The three shapes a command's output can take; NOTHING means the console stays empty.
    enum Output
    {
        NOTHING,
        RED_LINE,
        SYSTEM_MESSAGE
    };
    struct Case
    {
        const char* line;
        bool isEditing;
        Output output;
        std::string text;
        // Only the Spline.Reload row uses a different caption.
        const char* caption = "Spline command error";
    };
    const std::string lookupFailed = "ERROR: SplineDefinition2D::FindSplineDefinitionByName() failed for name "
                                     "\"Nowhere\" (1 global, 0 contextual registered splines total)\n";
    const std::string notEditing = "ERROR: no spline is currently being edited; nothing to save!\n";
    const std::string saveAsCount = "ERROR: Wrong number of arguments for Spline.SaveAs <newName> "
                                    "<switchToNewSplineFlag=1>";
    const std::string unsafe = "ERROR: Spline.SaveAs needs a plain name, without folders or \"..\": ";
    const std::string taken = "ERROR: Spline.SaveAs will not overwrite the spline ";
    const std::string takenEnd = "; save it with Spline.Save, or choose another name.\n";
    const std::string renameCount =
        "ERROR: The Spline.Rename command/event requires exactly 1 argument (the new logical name of the spline)";
    const std::string lengthCount = "ERROR: The Spline.SetLength command/event requires exactly 1 argument (the new "
                                    "total length of the spline, or -1 to use the sum of the curve lengths)";
    const std::string lengthRefused = "; must be a positive length, or a special value (-1.0 = use curve lengths)";
    const std::string timescaleCount = "ERROR: The Spline.SetPreviewTimescale command/event requires exactly 1 "
                                       "argument (the preview time scale, 0 or more)";
    // In these rows SetAnchorPos works without a spline being edited, a bare Spline.Edit is
    // accepted only while editing, SaveAs refuses SWOOP as well as Swoop and echoes the name as
    // typed, and SetLength refuses 0, negatives and nan.
    const Case cases[] = {
        {"Spline.SetAnchorPos", true, SYSTEM_MESSAGE,
         "ERROR: The Spline.SetAnchorPos command requires an x,y screen position argument to which to move spline "
         "editor origin/anchor."},
        {"Spline.SetAnchorPos 100,200", false, NOTHING, ""},
        {"Spline.Edit", false, SYSTEM_MESSAGE,
         "ERROR: The Spline.Edit command/event can only be used without arguments if a spline is currently loaded "
         "into the editor."},
        {"Spline.Edit", true, NOTHING, ""},
        {"Spline.Edit Swoop Swoop", true, SYSTEM_MESSAGE,
         "ERROR: The Spline.Edit command/event requires either 1 argument (the name of the spline to edit) or 0 (if a "
         "spline is already being edited)"},
        {"Spline.Edit Nowhere", true, RED_LINE, lookupFailed},
        {"Spline.Edit Nowhere", false, RED_LINE, lookupFailed},
        {"Spline.Save now", true, RED_LINE, "ERROR: The Spline.Save command/event requires 0 arguments."},
        {"Spline.Save", false, RED_LINE, notEditing},
        {"Spline.SaveAs", true, RED_LINE, saveAsCount},
        {"Spline.SaveAs Copy 1 more", true, RED_LINE, saveAsCount},
        {"Spline.SaveAs Copy", false, RED_LINE, notEditing},
        {"Spline.SaveAs ../Escape", true, RED_LINE, unsafe + "../Escape\n"},
        {"Spline.SaveAs a/b 0", true, RED_LINE, unsafe + "a/b\n"},
        {"Spline.SaveAs a\\b", true, RED_LINE, unsafe + "a\\b\n"},
        {"Spline.SaveAs ..", true, RED_LINE, unsafe + "..\n"},
        {"Spline.SaveAs Swoop", true, RED_LINE, taken + "Swoop" + takenEnd},
        {"Spline.SaveAs SWOOP 0", true, RED_LINE, taken + "SWOOP" + takenEnd},
        {"Spline.Reload", true, SYSTEM_MESSAGE, "ERROR: the Spline.Reload has not yet been implemented!",
         "Engine Error"},
        {"Spline.Rename New", false, SYSTEM_MESSAGE,
         "ERROR: Before you can rename a spline, you must make one active by calling Spline.Edit <splineName>"},
        {"Spline.Rename", true, SYSTEM_MESSAGE, renameCount},
        {"Spline.Rename New Newer", true, SYSTEM_MESSAGE, renameCount},
        {"Spline.SetLength", true, SYSTEM_MESSAGE, lengthCount},
        {"Spline.SetLength 2 3", true, SYSTEM_MESSAGE, lengthCount},
        {"Spline.SetLength 2", false, SYSTEM_MESSAGE,
         "ERROR: Before you can set a spline's total length, you must make one active by calling Spline.Edit "
         "<splineName>"},
        {"Spline.SetLength 0", true, SYSTEM_MESSAGE, "ERROR: Cannot set a spline's total length to 0" + lengthRefused},
        {"Spline.SetLength -2.5", true, SYSTEM_MESSAGE,
         "ERROR: Cannot set a spline's total length to -2.5" + lengthRefused},
        {"Spline.SetLength nan", true, SYSTEM_MESSAGE,
         "ERROR: Cannot set a spline's total length to nan" + lengthRefused},
        {"Spline.SetLength -1", true, NOTHING, ""},
        {"Spline.SetLength 2.5", true, NOTHING, ""},
        {"Spline.SetPreviewTimescale", true, SYSTEM_MESSAGE, timescaleCount},
        {"Spline.SetPreviewTimescale 2", false, SYSTEM_MESSAGE,
         "ERROR: Before you can set the preview time scale, you must make a spline active by calling Spline.Edit "
         "<splineName>"},
        {"Spline.SetPreviewTimescale -0.5", true, SYSTEM_MESSAGE,
         "ERROR: Cannot set the preview time scale to -0.5; it must be 0 or more"},
        {"Spline.SetPreviewTimescale 0", true, NOTHING, ""},
    };
    // Snapshot of every file, to show after all rows that no command wrote, removed or replaced
    // anything.
    const std::map<std::string, std::string> filesBefore = ReadFolder(m_folder.GetPath());
    for (const Case& c : cases) {
        // A fresh editor for each row resets the anchor, time scale and selection; the spline is
        // shared between rows, so its total is read anew below.
        m_editor = std::make_unique<SplineEditor>();
        if (c.isEditing) {
            // Edit runs before the console is cleared, so its own output is not checked.
            Run("Spline.Edit Swoop");
        }
        const float totalBefore = m_swoop->GetTotalParametricLength();
        SplineDefinition2D* editedBefore = m_editor->GetEditedSpline();
        m_console.Clear();
        // Every line, refused or not, is taken by exactly one handler.
        EXPECT_EQ(Run(c.line), 1) << c.line;
        switch (c.output) {
        case NOTHING:
            EXPECT_TRUE(m_console.lines.empty()) << c.line << ": " << m_console.GetAllText();
            break;
        case RED_LINE:
            ASSERT_EQ(m_console.lines.size(), 1u) << c.line << ": " << m_console.GetAllText();
            EXPECT_EQ(m_console.lines[0].text, c.text) << c.line;
            EXPECT_TRUE(HasColour(m_console.lines[0], RED)) << c.line;
            break;
        case SYSTEM_MESSAGE:
            ASSERT_EQ(m_console.lines.size(), 2u) << c.line << ": " << m_console.GetAllText();
            EXPECT_EQ(m_console.lines[0].text, std::string("SYSTEM MESSAGE:  ") + c.caption + "\n") << c.line;
            // The second line starts with two spaces, then the text and a blank line before [Line;
            // only this prefix is compared.
            EXPECT_EQ(m_console.lines[1].text.rfind("  " + c.text + "\n\n[Line ", 0), 0u) << m_console.lines[1].text;
            break;
        }
        // Rows that print must have changed nothing; silent rows such as SetLength 2.5 may change
        // the spline, which is why the total is captured for each row.
        if (c.output != NOTHING) {
            EXPECT_EQ(m_editor->GetEditedSpline(), editedBefore) << c.line;
            // Without an application, the anchor's default is the middle of the 1024 by 640
            // screen.
            EXPECT_EQ(m_editor->GetAnchorPos(), Vector2(512.0f, 320.0f)) << c.line;
            EXPECT_EQ(m_editor->GetPreviewTimeScale(), 1.0f) << c.line;
            EXPECT_EQ(m_swoop->GetTotalParametricLength(), totalBefore) << c.line;
            EXPECT_EQ(m_swoop->GetName(), "Swoop") << c.line;
        }
    }
    EXPECT_EQ(ReadFolder(m_folder.GetPath()), filesBefore);
    // Still only Swoop is registered: no refused SaveAs registered a copy.
    EXPECT_EQ(SplineDefinition2D::GetResourceCount(), 1);
}

TEST_F(SplineEditorTest, AcceptedCommandsChangeTheEditorAndTheSpline)
{
    // Accepted in bracketed form with a space, and without a spline being edited.
    Run("Spline.SetAnchorPos (100, 200)");
    EXPECT_EQ(m_editor->GetAnchorPos(), Vector2(100.0f, 200.0f));
    // Lowercase swoop finds Swoop, because the lookup ignores case.
    Run("Spline.Edit swoop");
    EXPECT_EQ(m_editor->GetEditedSpline(), m_swoop);

    struct Case
    {
        const char* line;
        float totalParametricLength;
        float previewTimeScale;
    };
    // Rows run in order and build on each other: SetLength 0 is refused, so 2.5 stays; -1 is
    // accepted; time scale -1 is refused, so 0 stays.
    const Case cases[] = {
        {"Spline.SetLength 2.5", 2.5f, 1.0f},           {"Spline.SetLength 0", 2.5f, 1.0f},
        {"Spline.SetLength -1", -1.0f, 1.0f},           {"Spline.SetPreviewTimescale 0", -1.0f, 0.0f},
        {"Spline.SetPreviewTimescale -1", -1.0f, 0.0f}, {"Spline.SetPreviewTimescale 3", -1.0f, 3.0f}};
    for (const Case& c : cases) {
        Run(c.line);
        EXPECT_EQ(m_swoop->GetTotalParametricLength(), c.totalParametricLength) << c.line;
        EXPECT_EQ(m_editor->GetPreviewTimeScale(), c.previewTimeScale) << c.line;
    }

    // A new name is the spline's own; the registry still knows it by the old one, so editing by the new name
    // finds nothing and the spline stays in the editor.
    Run("Spline.Rename New");
    EXPECT_EQ(m_swoop->GetName(), "New");
    EXPECT_EQ(SplineDefinition2D::FindResource("Swoop"), m_swoop);
    m_console.Clear();
    Run("Spline.Edit New");
    EXPECT_EQ(m_editor->GetEditedSpline(), m_swoop);
    // The failed lookup prints its red line, which shows that the new name really was looked up.
    EXPECT_TRUE(Printed("failed for name \"New\"")) << m_console.GetAllText();

    Run("Spline.Edit Swoop");
    // A bare Spline.Edit while editing ends the editing and leaves the editor without a spline.
    Run("Spline.Edit");
    EXPECT_EQ(m_editor->GetEditedSpline(), nullptr);
}

TEST_F(SplineEditorTest, SaveWritesTheEditedSplineToItsOwnFile)
{
    Run("Spline.Edit Swoop");
    // The change stays in memory until Save writes it.
    Run("Spline.SetLength 6");
    m_console.Clear();
    Run("Spline.Save");
    // Save prints exactly one line, the written path with data/ before it.
    EXPECT_EQ(PrintedTexts(),
              std::vector<std::string>{"Wrote out spline XML file data/" + std::string(SWOOP_PATH) + "\n"});
    const std::string saved = ReadWholeFile(m_folder.GetPath(std::string("data/") + SWOOP_PATH));
    // The new total appears among the root's attributes, written as 6.
    EXPECT_NE(saved.find("name=\"Swoop\" version=\"1\" totalParametricLength=\"6\""), std::string::npos) << saved;
}

// The copy goes beside the source, reads back as the same curves and joins the registry; with 0 the editor
// stays on the source, without a flag it moves to the copy.
TEST_F(SplineEditorTest, SaveAsWritesARegisteredCopyBesideTheSource)
{
    Run("Spline.Edit Swoop");
    // With flag 0 the copy is written and registered, but the editor stays on Swoop.
    Run("Spline.SaveAs Copy 0");
    EXPECT_EQ(PrintedTexts(),
              (std::vector<std::string>{"Wrote out spline XML file data/Global/Splines/Copy.Spline.xml\n",
                                        "Saved spline Swoop to Copy\n", "Still editing existing spline Swoop\n"}));
    // All three lines are green.
    for (const CapturedConsoleLine& line : m_console.lines) {
        EXPECT_TRUE(HasColour(line, GREEN)) << line.text;
    }
    EXPECT_EQ(m_editor->GetEditedSpline(), m_swoop);
    SplineDefinition2D* copy = SplineDefinition2D::FindResource("Copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsGlobal());
    // The copy sits in the source's folder and is registered as global, like the spline it came
    // from.
    EXPECT_EQ(copy->GetFilePath().path, "Global/Splines/Copy.Spline.xml");

    XMLNode root;
    LoadXMLDataFile(root, VornPath(PATH_KIND_DATA, "Global/Splines/Copy.Spline.xml"), "SplineDefinition", "Include");
    // Built directly from the copy's file, so its name comes from the file; its curves and total
    // must match the source exactly.
    SplineDefinition2D readBack(root, copy->GetFilePath());
    XMLNode::DeleteNodeContent(root);
    EXPECT_EQ(readBack.GetName(), "Copy");
    EXPECT_EQ(readBack.GetTotalParametricLength(), m_swoop->GetTotalParametricLength());
    ExpectSameCurves(readBack.GetCurves(), m_swoop->GetCurves());

    m_console.Clear();
    // Without a flag it defaults to 1: the editor switches to the new copy and says so in its last
    // line.
    Run("Spline.SaveAs Second");
    EXPECT_EQ(m_console.lines.back().text, "Switching to new spline Second\n");
    EXPECT_EQ(m_editor->GetEditedSpline(), SplineDefinition2D::FindResource("Second"));
    EXPECT_NE(m_editor->GetEditedSpline(), nullptr);
    // The copy the editor switched to was also written to disk.
    EXPECT_TRUE(std::filesystem::exists(SplinesFolder() + "/Second.Spline.xml"));
}

// A file of that name beside the source is another spline's, registered or not: it stays byte for byte.
TEST_F(SplineEditorTest, SaveAsLeavesAnExistingFileAsItIs)
{
    const std::string other = "<SplineDefinition name=\"Other\"/>";
    // The spline in this file was never registered.
    m_folder.AddFile("data/Global/Splines/Other.Spline.xml", other);
    Run("Spline.Edit Swoop");
    m_console.Clear();
    // other differs from the file's name only in case, and the refusal quotes it as typed.
    Run("Spline.SaveAs other");
    EXPECT_EQ(PrintedTexts(), std::vector<std::string>{"ERROR: Spline.SaveAs will not overwrite the spline other; save "
                                                       "it with Spline.Save, or choose another name.\n"});
    // Both files stay byte for byte, and nothing is registered under the name.
    EXPECT_EQ(ReadWholeFile(SplinesFolder() + "/Other.Spline.xml"), other);
    EXPECT_EQ(ReadWholeFile(SplinesFolder() + "/Swoop.Spline.xml"), m_shippedSpline);
    EXPECT_EQ(SplineDefinition2D::FindResource("other"), nullptr);
    EXPECT_EQ(m_editor->GetEditedSpline(), m_swoop);
}

// The disk is full: the copy is not registered, nothing is left beside the source, the editor stays.
TEST_F(SplineEditorTest, SaveAsThatCannotWriteIsReportedInRedAndRegistersNothing)
{
    Run("Spline.Edit Swoop");
    m_console.Clear();
    {
        // 64 bytes is too little for the copy's text, so its write fails.
        FileSizeLimit fullDisk(64);
        Run("Spline.SaveAs Copy");
    }
    EXPECT_TRUE(Printed("SYSTEM MESSAGE:  Spline save error")) << m_console.GetAllText();
    ASSERT_FALSE(m_console.lines.empty());
    // The system message comes first; the red line naming the source and the copy is printed last.
    EXPECT_EQ(m_console.lines.back().text, "ERROR: Could not save spline Swoop as Copy\n");
    EXPECT_TRUE(HasColour(m_console.lines.back(), RED));
    EXPECT_FALSE(Printed("Saved spline")) << m_console.GetAllText();
    EXPECT_EQ(SplineDefinition2D::FindResource("Copy"), nullptr);
    EXPECT_EQ(m_editor->GetEditedSpline(), m_swoop);
    // Only Swoop.Spline.xml remains in the folder.
    EXPECT_EQ(ReadFolder(SplinesFolder()).size(), 1u);
}

// The fraction across a … b, held at the nearer end outside it, whichever way round a and b are.
TEST(SplineEditor, RangeMapClampedMapsAndHoldsAtTheEnds)
{
    struct Case
    {
        float a, b, x, outA, outB, expected;
    };
    // The fraction (x - a)/(b - a) is clamped to 0..1 and mapped onto outA..outB: 10,0,2.5 gives
    // 0.75; 30,100,65 gives one half, so 0.15 between 0.3 and 0; 20,1004,512 gives 492/984 = 0.5,
    // so 2. When a equals b the result is the midpoint of the outputs, 3 for 2..4.
    const Case cases[] = {{0, 10, 5, 0, 1, 0.5f},     {0, 10, -1, 0, 1, 0},          {0, 10, 11, 0, 1, 1},
                          {10, 0, 11, 0, 1, 0},       {10, 0, -1, 0, 1, 1},          {10, 0, 2.5f, 0, 1, 0.75f},
                          {5, 5, 7, 2, 4, 3},         {30, 100, 65, 0.3f, 0, 0.15f}, {30, 100, 20, 0.3f, 0, 0.3f},
                          {30, 100, 130, 0.3f, 0, 0}, {20, 1004, 512, 0, 4, 2}};
    for (const Case& c : cases) {
        // EXPECT_FLOAT_EQ allows a few units in the last place for the division.
        EXPECT_FLOAT_EQ(RangeMapClamped(c.a, c.b, c.x, c.outA, c.outB), c.expected) << c.a << " " << c.b << " " << c.x;
    }
}

// Dark blue at rest, pale blue at 750, orange from 1500 on; halfway between them halfway in colour.
TEST(SplineEditor, SpeedColoursRunFromDarkBlueThroughPaleBlueToOrange)
{
    struct Case
    {
        float speed;
        Rgba colour;
    };
    // Between 0 and 750 the channels blend from dark blue (0,0,150) to pale blue (200,200,255), so
    // 375 gives (100,100,202.5); between 750 and 1500 they blend to orange (255,180,0), so 1125
    // gives (227.5,190,127.5). Negative speeds hold at dark blue and speeds past 1500 at orange.
    const Case cases[] = {{-5.0f, {0, 0, 150}},      {0.0f, {0, 0, 150}},        {375.0f, {100, 100, 202}},
                          {750.0f, {200, 200, 255}}, {1125.0f, {227, 190, 127}}, {1500.0f, {255, 180, 0}},
                          {9000.0f, {255, 180, 0}}};
    for (const Case& c : cases) {
        const Rgba colour = GetSpeedColour(c.speed);
        // A tolerance of 1 per channel absorbs the rounding of half-way values such as 202.5.
        EXPECT_NEAR(colour.r, c.colour.r, 1) << c.speed;
        EXPECT_NEAR(colour.g, c.colour.g, 1) << c.speed;
        EXPECT_NEAR(colour.b, c.colour.b, 1) << c.speed;
        // Alpha is 255 at every speed tested.
        EXPECT_EQ(colour.a, 255) << c.speed;
    }
}
