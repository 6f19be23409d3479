// Hermite splines: their files read, validated, registered, saved and reloaded, and the curve maths worked
// out by hand.
#include "AnimationTestSupport.h"

#include "Core/Events/EventRecipient.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Xml/ParsingSupport.h"

#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/TemporaryFolder.h"
#include "support/VornFailure.h"

#include <cmath>
#include <limits>

namespace {

// Absolute tolerance per coordinate in ExpectNear; the hand-worked curve values are exact, but the
// cubic evaluated in float can differ from them in the last bits, so exact equality would fail
// spuriously.
constexpr float NATURAL_TOLERANCE = 1e-5f;

// A spline made in code: the name, the declared total and the sections.
std::unique_ptr<SplineDefinition2D> MakeSpline(const HermiteCurves& curves, float totalParametricLength = -1.0f)
{
    // The constructor takes an XML root and a file path; a bare element carrying only a name
    // yields a spline without sections, which the following two lines then fill, so the curve
    // maths can be tested without writing or parsing a file.
    ParsedXml xml("<SplineDefinition name=\"Made\"/>");
    auto spline = std::make_unique<SplineDefinition2D>(xml.Root(), VornPath(PATH_KIND_DATA, "Made.Spline.xml"));
    // The default -1 matches what a file without totalParametricLength gives; as the stretching
    // test shows, -1 and 0 both make the parameter run over the sum of the section lengths, while
    // a positive value rescales it.
    spline->SetTotalParametricLength(totalParametricLength);
    // GetCurves returns the sections by reference, so this assignment replaces them all with a
    // copy of the caller's list.
    spline->GetCurves() = curves;
    return spline;
}

HermiteCurve MakeCurve(Vector2 start, Vector2 end, Vector2 startVelocity, Vector2 endVelocity, float length)
{
    // Fields are set one by one and the length is stored unchecked, so the degenerate tests can
    // build sections with zero, negative or NaN length.
    HermiteCurve curve;
    curve.startPos = start;
    curve.endPos = end;
    curve.startVelocity = startVelocity;
    curve.endVelocity = endVelocity;
    curve.parametricLength = length;
    return curve;
}

// A straight section from start to start + velocity × length, travelled at that velocity.
HermiteCurve MakeStraightCurve(Vector2 start, Vector2 velocity, float length)
{
    // With both velocities equal to the chord divided by the length, the Hermite cubic becomes a
    // line run at constant speed: start (1,0), velocity (1,0), length 3 gives end (4,0), and local
    // parameter 2 lands on (3,0).
    return MakeCurve(start, start + velocity * length, velocity, velocity, length);
}

void ExpectNear(const Vector2& actual, const Vector2& expected, const std::string& what)
{
    // Each coordinate is checked on its own, so a failure names the axis; the label tells which
    // case or fraction failed.
    EXPECT_NEAR(actual.x, expected.x, NATURAL_TOLERANCE) << what;
    EXPECT_NEAR(actual.y, expected.y, NATURAL_TOLERANCE) << what;
}

// Counts how often the reload event reaches it and whether that event carried any arguments; the
// reload test registers it under the spline's name followed by Reloaded and expects exactly one
// call with empty arguments.
class ReloadListener : public EventRecipient
{
public:
    void OnReloaded(NamedProperties& args)
    {
        ++calls;
        // Only the latest call's arguments are remembered, which is enough when exactly one call
        // is expected.
        hadArguments = !args.IsEmpty();
    }
    int calls = 0;
    bool hadArguments = false;
};

// The first section names only its ends, so its velocities stay zero and its length defaults to 1;
// the second spells out every attribute. The seven-digit start shows how saves round, the
// bracketed and spaced end shows the other accepted point form, and the declared total 10 differs
// from the natural 3 (1 + 2). The saving tests write this exact text to disk and compare the file
// against it byte for byte.
constexpr const char* ARC_FILE = "<SplineDefinition name=\"Arc\" version=\"1\" totalParametricLength=\"10\">\n"
                                 "\t<CurveSections>\n"
                                 "\t\t<HermiteCurve startPos=\"0.1234567,0\" endPos=\"(3, 4)\"/>\n"
                                 "\t\t<HermiteCurve startPos=\"3,4\" endPos=\"5,4\" startVelocity=\"1,0\" "
                                 "endVelocity=\"1,0\" parametricLength=\"2\"/>\n"
                                 "\t</CurveSections>\n"
                                 "</SplineDefinition>\n";

} // namespace

class SplineFiles : public AnimationTest
{
};

TEST_F(SplineFiles, SectionsReadTheirPointsVelocitiesAndLengths)
{
    struct Case
    {
        const char* attributes;
        float length;
    };
    // Each row adds one spelling of parametricLength to the same section: missing or empty reads
    // as 1, text that is not a number reads as 0, and a number reads as itself.
    const Case cases[] = {{"", 1.0f},
                          {"parametricLength=\"\"", 1.0f},
                          {"parametricLength=\"abc\"", 0.0f},
                          {"parametricLength=\"2.5\"", 2.5f}};
    for (const Case& c : cases) {
        SplineDefinition2D* spline =
            LoadSpline(std::string("<SplineDefinition name=\"S\"><CurveSections><HermiteCurve startPos=\"(3, 4)\" "
                                   "endPos=\"5\" startVelocity=\"1,-1\" ") +
                       c.attributes + "/></CurveSections></SplineDefinition>");
        ASSERT_NE(spline, nullptr) << c.attributes;
        ASSERT_EQ(spline->GetCurves().size(), 1u) << c.attributes;
        const HermiteCurve& curve = spline->GetCurves()[0];
        EXPECT_EQ(curve.parametricLength, c.length) << c.attributes;
        EXPECT_EQ(curve.startPos, Vector2(3.0f, 4.0f)) << c.attributes;
        EXPECT_EQ(curve.endPos, Vector2(5.0f, 0.0f)) << c.attributes;
        EXPECT_EQ(curve.startVelocity, Vector2(1.0f, -1.0f)) << c.attributes;
        EXPECT_EQ(curve.endVelocity, Vector2::ZERO) << c.attributes;
        // Every row uses the name S, and a second spline of a taken name is refused, so the
        // registry is emptied before the next row loads.
        SplineDefinition2D::UnloadSplineDefinitions();
    }
}

TEST_F(SplineFiles, ASplineIsRegisteredAsAGlobalSplineUnderItsName)
{
    SplineDefinition2D* spline = LoadSpline(ARC_FILE);
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(spline->GetName(), "Arc");
    EXPECT_EQ(spline->GetTotalParametricLength(), 10.0f);
    EXPECT_EQ(spline->GetCurves().size(), 2u);
    // Loaded splines are global, and their qualified name puts global: before the name.
    EXPECT_TRUE(spline->IsGlobal());
    EXPECT_TRUE(spline->IsValid());
    EXPECT_EQ(spline->GetQualifiedName(), "global:Arc");
    // The lookup ignores case in both the qualifier and the name: GLOBAL:arc finds the spline
    // registered as Arc.
    EXPECT_EQ(SplineDefinition2D::FindSplineDefinitionByName("GLOBAL:arc"), spline);
    // A well-formed file loads without printing anything.
    EXPECT_TRUE(m_console.lines.empty());

    ParsedXml undeclared("<SplineDefinition name=\"Plain\"/>");
    // Built straight from a node without totalParametricLength, the total falls back to -1, the
    // value that lets the section lengths decide.
    SplineDefinition2D plain(undeclared.Root(), VornPath());
    EXPECT_EQ(plain.GetTotalParametricLength(), -1.0f);
}

TEST_F(SplineFiles, AFileOutsideTheFormatEndsTheLoad)
{
    // Each text breaks the format once: no name, an unknown attribute, an attribute spelled with a
    // capital, an attribute on CurveSections, a section without endPos, and an unknown section
    // attribute. An empty name is handled differently, by the next test.
    const char* files[] = {
        "<SplineDefinition/>",
        "<SplineDefinition name=\"S\" colour=\"red\"/>",
        "<SplineDefinition Name=\"S\"/>",
        "<SplineDefinition name=\"S\"><CurveSections count=\"1\"/></SplineDefinition>",
        "<SplineDefinition name=\"S\"><CurveSections><HermiteCurve "
        "startPos=\"0,0\"/></CurveSections></SplineDefinition>",
        "<SplineDefinition name=\"S\"><CurveSections><HermiteCurve startPos=\"0,0\" endPos=\"1,1\" "
        "speed=\"2\"/></CurveSections></SplineDefinition>",
    };
    for (const char* file : files) {
        ParsedXml xml(file);
        // CatchVornFailure runs the load and hands back the exception it throws, so the caption
        // and message can be checked after the failed load.
        VornException failure = CatchVornFailure(
            [&] { SplineDefinition2D::LoadSplineDefinition(xml.Root(), VornPath(PATH_KIND_DATA, "Bad.Spline.xml")); });
        EXPECT_EQ(failure.m_caption, "XML Data File Error") << file;
        // A data path is reported with data/ before the relative path, so the message points at
        // the file that broke.
        EXPECT_NE(failure.m_message.find("data/Bad.Spline.xml"), std::string::npos) << file;
        // Nothing stays registered once the load has failed.
        EXPECT_EQ(SplineDefinition2D::GetResourceCount(), 0) << file;
    }
}

TEST_F(SplineFiles, ASplineWithAnEmptyNameIsReportedAndDropped)
{
    ParsedXml xml("<SplineDefinition name=\"\"><CurveSections/></SplineDefinition>");
    // Unlike a missing name, an empty one does not throw: the load returns false after printing a
    // system message and then a final failure line.
    EXPECT_FALSE(SplineDefinition2D::LoadSplineDefinition(xml.Root(),
                                                          VornPath(PATH_KIND_DATA, "Global/Splines/Blank.Spline.xml")));
    EXPECT_EQ(SplineDefinition2D::GetResourceCount(), 0);
    EXPECT_TRUE(Printed("SYSTEM MESSAGE:  SplineDefinition Error"));
    EXPECT_TRUE(Printed("Missing or empty attribute 'name' in spline definition file "
                        "data/Global/Splines/Blank.Spline.xml.\n"));
    ASSERT_FALSE(m_console.lines.empty());
    // The failure line is printed last, after the system message about the name.
    EXPECT_EQ(m_console.lines.back().text,
              "Unable to successfully load SplineDefinition2D file: data/Global/Splines/Blank.Spline.xml\n");
}

// A spline refused for a taken name is not reported as loaded, and is not kept.
TEST_F(SplineFiles, ASecondSplineOfATakenNameIsRefusedAndTheFirstStays)
{
    SplineDefinition2D* first = LoadSpline(ARC_FILE);
    // ARC differs from Arc only in case, yet the name counts as taken, because names are compared
    // without case.
    ParsedXml second("<SplineDefinition name=\"ARC\"/>");
    EXPECT_FALSE(SplineDefinition2D::LoadSplineDefinition(second.Root(), VornPath(PATH_KIND_DATA, "Other.Spline.xml")));
    EXPECT_EQ(SplineDefinition2D::FindSplineDefinitionByName("arc"), first);
    EXPECT_EQ(SplineDefinition2D::GetResourceCount(), 1);
    // The refusal quotes the new name as it is written in its file, not the name already
    // registered.
    EXPECT_TRUE(Printed("Error: Duplicate resource name ARC of type SplineDefinition2D in context\n"));
}

TEST_F(SplineFiles, LookingUpAnUnknownSplinePrintsARedLineWithTheCounts)
{
    LoadSpline(ARC_FILE);
    // An unknown name returns null and prints one line with the registry counts: after the single
    // load, 1 global and 0 contextual.
    EXPECT_EQ(SplineDefinition2D::FindSplineDefinitionByName("Spiral"), nullptr);
    ASSERT_EQ(m_console.lines.size(), 1u);
    EXPECT_EQ(m_console.lines[0].text, "ERROR: SplineDefinition2D::FindSplineDefinitionByName() failed for name "
                                       "\"Spiral\" (1 global, 0 contextual registered splines total)\n");
    // Red is checked through the red and green channels, 255 and 0.
    EXPECT_EQ(m_console.lines[0].color.r, 255);
    EXPECT_EQ(m_console.lines[0].color.g, 0);
}

// A file without sections is a valid spline; everything on it is at the origin.
TEST_F(SplineFiles, ASplineWithoutSectionsIsValidAndEvaluatesToTheOrigin)
{
    // The declared total 4 is kept, but with no sections every query below has nothing to
    // evaluate.
    SplineDefinition2D* empty = LoadSpline("<SplineDefinition name=\"Empty\" totalParametricLength=\"4\"/>");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->GetCurves().empty());
    EXPECT_EQ(empty->GetPositionAtParameter(2.0f), Vector2::ZERO);
    EXPECT_EQ(empty->GetHeadingDegreesAtParameter(2.0f), 0.0f);
    EXPECT_EQ(GetNaturalTotalLength(empty->GetCurves()), 0.0f);
    EXPECT_EQ(FindNearestNaturalParameter(empty->GetCurves(), Vector2(5.0f, 5.0f)), 0.0f);
    EXPECT_EQ(GetVelocityAtNaturalParameter(empty->GetCurves(), 1.0f), Vector2::ZERO);
    CurveLocation location;
    // On an empty list no section can hold the parameter, so the search reports failure; on a
    // non-empty list even parameters outside it are placed, as the natural-parameter test shows.
    EXPECT_FALSE(FindCurveAtNaturalParameter(empty->GetCurves(), 1.0f, location));
}

TEST_F(SplineFiles, ACopyUnderANewNameKeepsEverythingButItsNameAndFileName)
{
    // Loaded under a path in Global/Splines so that the copy's new file name can be checked beside
    // it.
    SplineDefinition2D* arc = LoadSpline(ARC_FILE, VornPath(PATH_KIND_DATA, "Global/Splines/Arc.Spline.xml"));
    // The copy takes the new name and derives its file from it, keeping the kind and folder and
    // adding .Spline.xml, so Bend gives Global/Splines/Bend.Spline.xml.
    SplineDefinition2D copy(*arc, "Bend");
    EXPECT_EQ(copy.GetName(), "Bend");
    EXPECT_EQ(copy.GetFilePath().kind, PATH_KIND_DATA);
    EXPECT_EQ(copy.GetFilePath().path, "Global/Splines/Bend.Spline.xml");
    EXPECT_TRUE(copy.IsGlobal());
    EXPECT_TRUE(copy.IsValid());
    EXPECT_EQ(copy.GetTotalParametricLength(), 10.0f);
    EXPECT_EQ(copy.GetCurves().size(), 2u);
    // Copying does not register the copy; only the loaded Arc is known to the registry.
    EXPECT_EQ(SplineDefinition2D::FindResource("Bend"), nullptr);
}

class SplineFileSaving : public AnimationTest
{
protected:
    // m_folder is declared before m_workingFolder, so it is built first and its path exists when
    // the working folder moves into it; swapping the declarations would read the path of a folder
    // not yet constructed.
    SplineFileSaving() : m_workingFolder(m_folder.GetPath()) {}

    // Reads the file from disk afresh on each call, so it shows whatever a save or a failed save
    // left there.
    std::string FileText() const { return ReadWholeFile(m_folder.GetPath("data/Global/Splines/Arc.Spline.xml")); }

    SplineDefinition2D* LoadArc()
    {
        // The file goes to disk first so that Save and Reload have something real to replace or
        // reread; the same text and path are then loaded and registered.
        m_folder.AddFile("data/Global/Splines/Arc.Spline.xml", ARC_FILE);
        return LoadSpline(ARC_FILE, VornPath(PATH_KIND_DATA, "Global/Splines/Arc.Spline.xml"));
    }

    TemporaryFolder m_folder;
    WorkingFolderChange m_workingFolder;
};

// Numbers are written with six significant digits: 0.1234567 comes back as 0.123457.
TEST_F(SplineFileSaving, SavingWritesTheFileThatReadsBackAsTheSpline)
{
    SplineDefinition2D* arc = LoadArc();
    // Changed in memory only; the saved file must carry 1.5, which shows that Save writes the
    // sections and not the loaded text.
    arc->GetCurves()[1].parametricLength = 1.5f;
    // Clearing after the load leaves only the save's own output to count.
    m_console.Clear();
    EXPECT_TRUE(arc->Save());
    ASSERT_EQ(m_console.lines.size(), 1u);
    EXPECT_EQ(m_console.lines[0].text, "Wrote out spline XML file data/Global/Splines/Arc.Spline.xml\n");
    // The success line is green; the failure tests check that it never appears.
    EXPECT_EQ(m_console.lines[0].color.g, 255);

    const std::string text = FileText();
    // The saved text must start with exactly this prefix, declaration included, at position 0.
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", 0), 0u) << text;
    // The root's attributes come out in this order, and the whole-number total is written without
    // a decimal point.
    EXPECT_NE(text.find("name=\"Arc\" version=\"1\" totalParametricLength=\"10\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"0.123457,0\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"1.5\""), std::string::npos) << text;

    XMLNode saved;
    // The saved file is parsed the way loads parse it and read into a spline built directly rather
    // than loaded, so the registered Arc is not touched.
    LoadXMLDataFile(saved, arc->GetFilePath(), "SplineDefinition", "Include");
    SplineDefinition2D readBack(saved, arc->GetFilePath());
    // The node is freed before the checks, which read only the spline, so the spline holds its own
    // copies of the values.
    XMLNode::DeleteNodeContent(saved);
    ASSERT_EQ(readBack.GetCurves().size(), 2u);
    EXPECT_EQ(readBack.GetCurves()[0].startPos, Vector2(0.123457f, 0.0f));
    EXPECT_EQ(readBack.GetCurves()[0].endPos, Vector2(3.0f, 4.0f));
    // The first section had no length in its file; the default 1 was written out and reads back.
    EXPECT_EQ(readBack.GetCurves()[0].parametricLength, 1.0f);
    EXPECT_EQ(readBack.GetCurves()[1].parametricLength, 1.5f);
    EXPECT_EQ(readBack.GetCurves()[1].endVelocity, Vector2(1.0f, 0.0f));
    EXPECT_EQ(readBack.GetTotalParametricLength(), 10.0f);
}

TEST_F(SplineFileSaving, ASectionWithoutLengthMakesTheSaveInvalidAndTheFileStays)
{
    SplineDefinition2D* arc = LoadArc();
    // A zero length is what makes a section invalid here.
    arc->GetCurves()[1].parametricLength = 0.0f;
    m_console.Clear();
    // Save refuses before writing, so the file still holds the original text.
    EXPECT_FALSE(arc->Save());
    EXPECT_EQ(FileText(), ARC_FILE);
    ASSERT_EQ(m_console.lines.size(), 2u);
    // Sections are numbered from 1 in the message, so index 1 is reported as curve 2; the second
    // line names the spline that could not be saved.
    EXPECT_EQ(m_console.lines[0].text, "Invalid curve 2: Parametric Length is 0!  Try moving the nearby start point "
                                       "along the blue bar at bottom.\n");
    EXPECT_EQ(m_console.lines[1].text, "Cannot save spline Arc.  It is invalid!\n");
}

// The new text goes to a file beside the old one, which replaces it only once it is whole.
TEST_F(SplineFileSaving, ASaveThatCannotWriteIsReportedAndLeavesTheOldFileWhole)
{
    SplineDefinition2D* arc = LoadArc();
    // Forty extra sections of long numbers make the text several times larger than the 1024-byte
    // limit below, so the write must fail partway.
    for (int index = 0; index < 40; ++index) {
        arc->GetCurves().push_back(MakeStraightCurve(Vector2(1.2345f, 6.789f), Vector2(0.5f, 0.25f), 1.0f));
    }
    bool wrote = true;
    {
        // While fullDisk lives, writing more than 1024 bytes fails; the braces end it before the
        // file is read back.
        FileSizeLimit fullDisk(1024);
        wrote = arc->Save();
    }
    EXPECT_FALSE(wrote);
    // The old file is unchanged byte for byte after the failed write.
    EXPECT_EQ(FileText(), ARC_FILE);
    EXPECT_TRUE(Printed("SYSTEM MESSAGE:  Spline save error"));
    EXPECT_TRUE(Printed("Something went wrong when writing to data/Global/Splines/Arc.Spline.xml...is the file not "
                        "checked out?\n"));
    EXPECT_FALSE(Printed("Wrote out spline XML file"));
}

TEST_F(SplineFileSaving, ReloadReadsTheFileAgainInPlaceAndAnnouncesIt)
{
    SplineDefinition2D* arc = LoadArc();
    ReloadListener listener;
    // The event is named after the spline followed by Reloaded.
    RegisterEvent("ArcReloaded", &listener, &ReloadListener::OnReloaded);
    // The file on disk is replaced with a smaller spline of one section and no declared total.
    m_folder.AddFile("data/Global/Splines/Arc.Spline.xml",
                     "<SplineDefinition name=\"Arc\"><CurveSections><HermiteCurve startPos=\"7,7\" endPos=\"8,8\"/>"
                     "</CurveSections></SplineDefinition>");
    // The same object is filled again, so pointers to it held elsewhere, such as the registry's,
    // stay valid.
    EXPECT_TRUE(arc->Reload());
    ASSERT_EQ(arc->GetCurves().size(), 1u);
    EXPECT_EQ(arc->GetCurves()[0].startPos, Vector2(7.0f, 7.0f));
    EXPECT_EQ(arc->GetTotalParametricLength(), 10.0f); // left out: kept
    EXPECT_EQ(listener.calls, 1);
    // The announcement carries no arguments, so the listener sees an empty set.
    EXPECT_FALSE(listener.hadArguments);
    EXPECT_EQ(SplineDefinition2D::FindSplineDefinitionByName("Arc"), arc);
}

// P0 (0,0), P3 (1,0), V0 (0,3), V1 (0,-3): with L = 1 the control points are (0,1) and (1,1).
TEST(HermiteCurve, PositionAndVelocityFollowTheBezierFormOfTheSection)
{
    // Worked in Bezier form: at fraction 0.5 the position is (P0 + 3·P1 + 3·P2 + P3)/8 = (0.5,
    // 0.75), and the velocity, three times the weighted control-point differences over L, is
    // 3·(0.5, 0) = (1.5, 0).
    const HermiteCurve bow = MakeCurve(Vector2(0, 0), Vector2(1, 0), Vector2(0, 3), Vector2(0, -3), 1.0f);
    struct Case
    {
        float fraction;
        Vector2 position;
        Vector2 velocity;
    };
    // Fraction 2 lies outside the section and still follows the cubic: with s = 2 the Bezier
    // weights are -1, 6, -12 and 8, giving 6·(0,1) − 12·(1,1) + 8·(1,0) = (-4, -6).
    const Case cases[] = {
        {0.0f, {0.0f, 0.0f}, {0.0f, 3.0f}},
        {0.5f, {0.5f, 0.75f}, {1.5f, 0.0f}},
        {1.0f, {1.0f, 0.0f}, {0.0f, -3.0f}},
        {2.0f, {-4.0f, -6.0f}, {-12.0f, -9.0f}}, // the cubic continues past the end
    };
    for (const Case& c : cases) {
        ExpectNear(bow.GetPositionAtFraction(c.fraction), c.position, "position " + std::to_string(c.fraction));
        ExpectNear(bow.GetVelocityAtFraction(c.fraction), c.velocity, "velocity " + std::to_string(c.fraction));
    }
    // With L = 2 the control points move out to (0,2) and (1,2), and the velocities keep their ends.
    const HermiteCurve longBow = MakeCurve(Vector2(0, 0), Vector2(1, 0), Vector2(0, 3), Vector2(0, -3), 2.0f);
    // Parameter 1 on length 2 is fraction 0.5: (3·(0,2) + 3·(1,2) + (1,0))/8 = (0.5, 1.5). The
    // velocity divides by L, so the start gives 3·(0,2)/2 = (0,3).
    ExpectNear(longBow.GetPositionAtParameter(1.0f), Vector2(0.5f, 1.5f), "long position");
    ExpectNear(longBow.GetVelocityAtParameter(0.0f), Vector2(0.0f, 3.0f), "long start velocity");
    ExpectNear(longBow.GetVelocityAtParameter(2.0f), Vector2(0.0f, -3.0f), "long end velocity");
}

TEST(HermiteCurve, ASectionWithoutAPositiveLengthIsTheZeroVector)
{
    // Zero, negative and NaN lengths all give the zero vector, not the section's start (5,5), so a
    // NaN length is treated like a non-positive one.
    for (float length : {0.0f, -1.0f, std::nanf("")}) {
        const HermiteCurve curve = MakeCurve(Vector2(5, 5), Vector2(6, 6), Vector2(1, 1), Vector2(1, 1), length);
        EXPECT_EQ(curve.GetPositionAtParameter(0.0f), Vector2::ZERO) << length;
        EXPECT_EQ(curve.GetVelocityAtParameter(0.0f), Vector2::ZERO) << length;
    }
}

// Lengths 1 and 3: the joint at 1 belongs to the first section, a parameter past 4 continues the second, a
// negative one extrapolates the first.
TEST(HermiteCurve, NaturalParametersLandOnTheSectionThatHoldsThem)
{
    // Both sections are straight and run at speed 1 along x, so the position at any natural
    // parameter, extrapolated ones included, is simply (parameter, 0).
    const HermiteCurves curves = {MakeStraightCurve(Vector2(0, 0), Vector2(1, 0), 1.0f),
                                  MakeStraightCurve(Vector2(1, 0), Vector2(1, 0), 3.0f)};
    struct Case
    {
        float natural;
        int curve;
        float local;
        Vector2 position;
    };
    // Natural 2 is 1 past the first section's length, so it is local 1 on the second section;
    // natural 5 is 4 into the second section, past its length 3.
    const Case cases[] = {
        {0.5f, 0, 0.5f, {0.5f, 0}}, {1.0f, 0, 1.0f, {1.0f, 0}}, {2.0f, 1, 1.0f, {2.0f, 0}},
        {4.0f, 1, 3.0f, {4.0f, 0}}, {5.0f, 1, 4.0f, {5.0f, 0}}, {-0.5f, 0, -0.5f, {-0.5f, 0}},
    };
    for (const Case& c : cases) {
        CurveLocation location;
        ASSERT_TRUE(FindCurveAtNaturalParameter(curves, c.natural, location));
        EXPECT_EQ(location.curveIndex, c.curve) << c.natural;
        EXPECT_FLOAT_EQ(location.localParameter, c.local) << c.natural;
        ExpectNear(GetPositionAtNaturalParameter(curves, c.natural), c.position, std::to_string(c.natural));
    }
    // This is the sum over the first n sections: a count of 0 or a negative count gives 0, 1 gives
    // the first length, and the total adds both, 1 + 3 = 4.
    EXPECT_EQ(GetNaturalLengthOfFirstCurves(0, curves), 0.0f);
    EXPECT_EQ(GetNaturalLengthOfFirstCurves(-1, curves), 0.0f);
    EXPECT_EQ(GetNaturalLengthOfFirstCurves(1, curves), 1.0f);
    EXPECT_EQ(GetNaturalTotalLength(curves), 4.0f);
}

// Declared total 10 over lengths 1 and 3: parameter 5 is natural 2, a third along the second section.
TEST(SplineDefinition2D, ADeclaredTotalLengthStretchesTheParameterOverTheWholeSpline)
{
    const HermiteCurves curves = {MakeStraightCurve(Vector2(0, 0), Vector2(1, 0), 1.0f),
                                  MakeStraightCurve(Vector2(1, 0), Vector2(1, 0), 3.0f)};
    // The scale is 4/10, so parameter 5 becomes natural 5 × 4 / 10 = 2, local 1 on the second
    // section, at (2, 0).
    ExpectNear(MakeSpline(curves, 10.0f)->GetPositionAtParameter(5.0f), Vector2(2.0f, 0.0f), "declared 10");
    // With -1 or 0 there is no rescaling: parameter 3 is natural 3, local 2 on the second section,
    // at (3, 0).
    for (float total : {-1.0f, 0.0f}) {
        ExpectNear(MakeSpline(curves, total)->GetPositionAtParameter(3.0f), Vector2(3.0f, 0.0f),
                   "declared " + std::to_string(total));
    }
}

TEST(SplineDefinition2D, HeadingIsTheDirectionOfTravelInDegrees)
{
    struct Case
    {
        Vector2 velocity;
        float degrees;
    };
    // Straight down gives -90 rather than 270 and straight left gives 180; speed does not change
    // the angle, as (2,0) and (0,3) show.
    const Case cases[] = {{{1, 1}, 45.0f}, {{-1, 0}, 180.0f}, {{0, -1}, -90.0f}, {{2, 0}, 0.0f}, {{0, 3}, 90.0f}};
    for (const Case& c : cases) {
        auto spline = MakeSpline({MakeStraightCurve(Vector2(2, 2), c.velocity, 1.0f)});
        EXPECT_NEAR(spline->GetHeadingDegreesAtParameter(0.5f), c.degrees, 1e-4) << c.velocity.x << "," << c.velocity.y;
    }
}

// Where the velocity vanishes, points further and further around the parameter tell the direction; then
// the start-to-end direction; then 0.
TEST(SplineDefinition2D, HeadingWhereTheSplineStandsStillFallsBackStepByStep)
{
    auto joint = MakeSpline({MakeCurve(Vector2(0, 0), Vector2(0, 1), Vector2::ZERO, Vector2::ZERO, 1.0f),
                             MakeCurve(Vector2(0, 1), Vector2(0, 2), Vector2::ZERO, Vector2::ZERO, 1.0f)});
    // At parameter 1 both the first section's end velocity and the second's start velocity are
    // zero; points sampled around it lie below and above (0,1), so the heading is 90.
    EXPECT_NEAR(joint->GetHeadingDegreesAtParameter(1.0f), 90.0f, 1e-4);
    auto collapsed = MakeSpline({MakeCurve(Vector2(0, 0), Vector2(-1, -1), Vector2(1, 0), Vector2(1, 0), 0.0f)});
    // A zero length makes every position the zero vector, so sampling finds no direction, and the
    // start-to-end direction from (0,0) to (-1,-1) gives -135.
    EXPECT_NEAR(collapsed->GetHeadingDegreesAtParameter(0.5f), -135.0f, 1e-4);
    auto point = MakeSpline({MakeCurve(Vector2(2, 2), Vector2(2, 2), Vector2::ZERO, Vector2::ZERO, 1.0f)});
    // Start and end coincide and both velocities are zero, so every fallback fails and the heading
    // is 0.
    EXPECT_EQ(point->GetHeadingDegreesAtParameter(0.5f), 0.0f);
}

TEST(HermiteCurve, TheNearestParameterOnAStraightSectionIsThePointsXClampedToIt)
{
    const HermiteCurves line = {MakeStraightCurve(Vector2(0, 0), Vector2(1, 0), 10.0f)};
    struct Case
    {
        Vector2 point;
        float expected;
    };
    // The line runs from (0,0) to (10,0), so the nearest parameter is the point's x clamped to 0
    // and 10; the y offset never matters.
    const Case cases[] = {{{3.3f, 5.0f}, 3.3f}, {{7.01f, 0.0f}, 7.01f}, {{-4.0f, 1.0f}, 0.0f}, {{12.0f, -2.0f}, 10.0f}};
    for (const Case& c : cases) {
        // The tolerance 1/256 is one step of the sample grid the search uses on short splines.
        EXPECT_NEAR(FindNearestNaturalParameter(line, c.point), c.expected, 0.00390625f) << c.point.x;
    }
}

// Up to a total of 2048 the samples lie on the 1/256 grid as they always have (3.3 is nearest to 845/256);
// beyond it the search takes 65536 wider steps, and it ends where adding 1/32 to a float no longer moves it
// (2^19 and up), and on a spline of infinite or undefined length.
TEST(HermiteCurve, TheNearestParameterSearchEndsOnSplinesOfAnyLength)
{
    const HermiteCurves shortLine = {MakeStraightCurve(Vector2(0, 0), Vector2(1, 0), 10.0f)};
    // 845/256 is 3.30078125, and it is returned exactly.
    EXPECT_EQ(FindNearestNaturalParameter(shortLine, Vector2(3.3f, 5.0f)), 845.0f / 256.0f);
    const HermiteCurves longestEvenLine = {MakeStraightCurve(Vector2(0, 0), Vector2(1, 0), 2048.0f)};
    // A grid sample scaled back by 256 is a whole number; 2048 is the largest total still searched
    // on that grid.
    const float onGrid = FindNearestNaturalParameter(longestEvenLine, Vector2(1000.3f, 5.0f)) * 256.0f;
    EXPECT_EQ(onGrid, std::floor(onGrid));
    EXPECT_NEAR(onGrid / 256.0f, 1000.3f, 0.01f);

    for (float length : {524288.0f, 1048576.0f, 1e15f}) {
        const HermiteCurves line = {MakeStraightCurve(Vector2(0, 0), Vector2(1, 0), length)};
        // Past 2048 the tolerance is one of the 65536 equal steps across the spline, that is
        // length / 65536.
        EXPECT_NEAR(FindNearestNaturalParameter(line, Vector2(length * 0.75f, 5.0f)), length * 0.75f, length / 65536.0f)
            << length;
    }
    for (float length : {std::numeric_limits<float>::infinity(), std::nanf("")}) {
        // The second section's infinite or NaN length makes the total unusable; the search still
        // returns, and inside the first section, where the point lies.
        const HermiteCurves endless = {MakeStraightCurve(Vector2(0, 0), Vector2(1, 0), 1.0f),
                                       MakeCurve(Vector2(1, 0), Vector2(2, 0), Vector2(1, 0), Vector2(1, 0), length)};
        const float nearest = FindNearestNaturalParameter(endless, Vector2(0.5f, 0.0f));
        EXPECT_GE(nearest, 0.0f) << length;
        EXPECT_LE(nearest, 1.0f) << length;
    }
}

TEST(HermiteCurve, MovingAJointMovesTheNextSectionOnlyWhenKeptJoined)
{
    HermiteCurves curves = {MakeStraightCurve(Vector2(0, 0), Vector2(1, 0), 1.0f),
                            MakeStraightCurve(Vector2(1, 0), Vector2(1, 0), 1.0f)};
    // With the join flag true, the next section's start follows the moved end, for both position
    // and velocity.
    SetCurveEndPosition(0, curves, Vector2(1, 1), true);
    SetCurveEndVelocity(0, curves, Vector2(0, 2), true);
    EXPECT_EQ(GetCurveStartPos(1, curves), Vector2(1, 1));
    EXPECT_EQ(GetCurveStartVelocity(1, curves), Vector2(0, 2));
    // With the flag false only the first section's end moves; the second keeps (1,1) and (0,2),
    // leaving the joint open.
    SetCurveEndPosition(0, curves, Vector2(5, 5), false);
    SetCurveEndVelocity(0, curves, Vector2(3, 3), false);
    EXPECT_EQ(GetCurveEndPos(0, curves), Vector2(5, 5));
    EXPECT_EQ(GetCurveEndVelocity(0, curves), Vector2(3, 3));
    EXPECT_EQ(GetCurveStartPos(1, curves), Vector2(1, 1));
    EXPECT_EQ(GetCurveStartVelocity(1, curves), Vector2(0, 2));
    SetCurveEndPosition(1, curves, Vector2(9, 9), true); // the last section has nobody to pull along
    // Moving the last section's end leaves the first section's start untouched.
    EXPECT_EQ(GetLastCurveEndPos(curves), Vector2(9, 9));
    EXPECT_EQ(GetFirstCurveStartPos(curves), Vector2(0, 0));
    EXPECT_EQ(GetFirstCurveStartVelocity(curves), Vector2(1, 0));
    EXPECT_EQ(GetLastCurveEndVelocity(curves), Vector2(1, 0));
}
