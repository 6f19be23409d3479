// Data files reaching the code that understands them: loaders registered by root-element name, with the core
// or statically, dispatch, the report of unread elements, and the queue worked off within a time budget.
#include "CoreFixture.h"

#include "Core/Files/ResourceStream.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Xml/SubstitutionVariables.h"

#include "support/VornFailure.h"

namespace {

// Every line of the unread-element report is printed in this colour.
const Rgba UNREAD_ELEMENT_COLOR{255, 80, 255};
// This rule is printed before and after each unread-element report.
const std::string UNREAD_RULE = "------------------------------------------------------------------------\n";

// Records the call under the name Static through TestLoaders::Note.
bool StaticLoader(const XMLNode& root, const VornPath& file)
{
    return TestLoaders::Note("Static", root, file, true);
}

bool LaterStaticLoader(const XMLNode& root, const VornPath& file)
{
    return TestLoaders::Note("LaterStatic", root, file, true);
}

// Registered before any core exists; the second registration of the name is ignored.
XMLFileLoaderRegistration s_staticRegistration("TestRecordStatic", &StaticLoader);
// This name differs only in case, so LaterStaticLoader is never the one called.
XMLFileLoaderRegistration s_laterStaticRegistration("TESTRECORDSTATIC", &LaterStaticLoader);

using CoreDataLoading = CoreTest;

} // namespace

TEST_F(CoreDataLoading, AFileReachesTheLoaderOfItsRootElementWhateverTheCase)
{
    // The name is registered in lowercase, yet it matches the TestRecord root of the file.
    EXPECT_TRUE(m_core->RegisterXMLFileLoader("testrecord", &TestLoaders::First));
    EXPECT_EQ(PrintedTexts(), (std::vector<std::string>{"Core: Registered load function for root node testrecord\n"}));
    // The registration note is printed in the note colour.
    EXPECT_TRUE(HasColor(m_console.lines[0], ConsoleColors::NOTE));

    EXPECT_TRUE(m_core->LoadXMLFile(CoreDataFile("Record.xml")));
    ASSERT_EQ(TestLoaders::Loaded().size(), 1u);
    const LoadedFile& loaded = TestLoaders::Loaded()[0];
    EXPECT_EQ(loaded.loader, "First");
    EXPECT_EQ(loaded.rootName, "TestRecord");
    EXPECT_EQ(loaded.nameAttribute, "first");
    // CoreDataFile gives a data path under Core.
    EXPECT_EQ(loaded.file.kind, PATH_KIND_DATA);
    EXPECT_EQ(loaded.file.path, "Core/Record.xml");
    // Only the registration note is printed, which shows no report of unread elements was needed.
    EXPECT_EQ(m_console.lines.size(), 1u); // everything was read: no report
}

TEST_F(CoreDataLoading, TheLoaderSeesIncludedElementsInPlaceOfTheInclude)
{
    m_core->RegisterXMLFileLoader("TestRecord", &TestLoaders::First);
    // Clearing the console keeps the registration note out of the lines checked below.
    m_console.Clear();
    EXPECT_TRUE(m_core->LoadXMLFile(CoreDataFile("WithInclude.xml")));
    ASSERT_EQ(TestLoaders::Loaded().size(), 1u);
    EXPECT_EQ(TestLoaders::Loaded()[0].nameAttribute, "outer");
    // The name and value come from the included elements the loader read.
    EXPECT_EQ(TestLoaders::Loaded()[0].value, "2");
    EXPECT_FALSE(m_console.Contains("Unused elements"));
}

TEST_F(CoreDataLoading, ASecondLoaderForANameIsRefusedAndTheFirstStays)
{
    EXPECT_TRUE(m_core->RegisterXMLFileLoader("TestRecord", &TestLoaders::First));
    m_console.Clear();
    // The refusal ignores case, and SubstitutionVariables already has a built-in loader.
    EXPECT_FALSE(m_core->RegisterXMLFileLoader("TESTRECORD", &TestLoaders::Second));
    EXPECT_FALSE(m_core->RegisterXMLFileLoader("SubstitutionVariables", &TestLoaders::Second));
    // Each refusal prints one line, and the text of the first is checked.
    ASSERT_EQ(m_console.lines.size(), 2u);
    EXPECT_EQ(m_console.lines[0].text,
              "Core: Unable to register a loader for extension TESTRECORD because a loader already exists.\n");
    EXPECT_TRUE(HasColor(m_console.lines[0], ConsoleColors::ERROR_RED));

    m_core->LoadXMLFile(CoreDataFile("Record.xml"));
    ASSERT_EQ(TestLoaders::Loaded().size(), 1u);
    EXPECT_EQ(TestLoaders::Loaded()[0].loader, "First");
}

// An empty name fails a check instead of printing an error line.
TEST_F(CoreDataLoading, AnEmptyRootNameIsAFailedCheck)
{
    VornException failure = CatchVornFailure([&] { m_core->RegisterXMLFileLoader("", &TestLoaders::First); });
    EXPECT_EQ(failure.m_caption, "RegisterXMLFileLoader");
    EXPECT_EQ(failure.m_message,
              "Unable to register a file loader for an empty root node name." + ConditionLine("!rootNodeName.empty()"));
}

TEST_F(CoreDataLoading, TheStaticRegistryIsAskedFirstAndItsFirstRegistrationWins)
{
    m_core->RegisterXMLFileLoader("TestRecordStatic", &TestLoaders::First);
    // The root element of this file is lowercase, and the static loader still takes it over the
    // core's loader.
    EXPECT_TRUE(m_core->LoadXMLFile(CoreDataFile("LowerCaseRoot.xml")));
    ASSERT_EQ(TestLoaders::Loaded().size(), 1u);
    EXPECT_EQ(TestLoaders::Loaded()[0].loader, "Static");
    EXPECT_EQ(TestLoaders::Loaded()[0].rootName, "testrecordstatic");
}

TEST_F(CoreDataLoading, TheLoadersAnswerIsTheResult)
{
    // The Refusing loader is still called once, and its false answer becomes the result of
    // LoadXMLFile.
    m_core->RegisterXMLFileLoader("TestRecord", &TestLoaders::Refusing);
    EXPECT_FALSE(m_core->LoadXMLFile(CoreDataFile("Record.xml")));
    EXPECT_EQ(TestLoaders::Loaded().size(), 1u);
}

TEST_F(CoreDataLoading, ElementsTheLoaderDidNotReadAreReported)
{
    m_core->RegisterXMLFileLoader("TestRecord", &TestLoaders::First);
    m_console.Clear();
    EXPECT_TRUE(m_core->LoadXMLFile(CoreDataFile("UnreadElement.xml")));
    // The report is a rule, a header with the data/ prefixed path and a blank line, each unread
    // element, and a closing rule.
    EXPECT_EQ(PrintedTexts(),
              (std::vector<std::string>{UNREAD_RULE, "Unused elements in file: data/Core/UnreadElement.xml\n\n",
                                        "<Extra/>\n", UNREAD_RULE}));
    for (const CapturedConsoleLine& line : m_console.lines) {
        EXPECT_TRUE(HasColor(line, UNREAD_ELEMENT_COLOR)) << line.text;
    }
}

TEST_F(CoreDataLoading, AFileWithoutALoaderIsReportedAndEveryElementListedAsUnread)
{
    EXPECT_FALSE(m_core->LoadXMLFile(CoreDataFile("NoLoader.xml")));
    ASSERT_FALSE(m_console.lines.empty());
    EXPECT_EQ(m_console.lines[0].text, "No XML File Loader registered for root node Nobody\n");
    EXPECT_TRUE(HasColor(m_console.lines[0], ConsoleColors::ERROR_RED));
    // With no loader nothing is read, so the root is listed with its child nested inside it, and
    // then the child is listed again on its own.
    EXPECT_EQ(PrintedTexts(),
              (std::vector<std::string>{"No XML File Loader registered for root node Nobody\n", UNREAD_RULE,
                                        "Unused elements in file: data/Core/NoLoader.xml\n\n",
                                        "<Nobody>\n\t<Child/>\n</Nobody>\n", "<Child/>\n", UNREAD_RULE}));
}

TEST_F(CoreDataLoading, SubstitutionVariablesFilesHaveTheirLoaderFromTheStart)
{
    // This load needs no registration in the test.
    EXPECT_TRUE(m_core->LoadXMLFile(CoreDataFile("Substitutions.xml")));
    EXPECT_EQ(SubstitutionVariables::FindValue("$accent$"), "crimson");
    SubstitutionVariables::Clear();
}

TEST_F(CoreDataLoading, AMissingFileIsReportedByItsStreamAndLoadsNothing)
{
    m_core->RegisterXMLFileLoader("TestRecord", &TestLoaders::First);
    m_console.Clear();
    EXPECT_FALSE(m_core->LoadXMLFile(CoreDataFile("Missing.xml")));
    // The only line printed is the stream's message, and no report follows it.
    EXPECT_EQ(PrintedTexts(),
              (std::vector<std::string>{"FAILED TO LOAD ResourceStream from file \"data/Core/Missing.xml\".\n"}));
    EXPECT_TRUE(TestLoaders::Loaded().empty());

    ResourceStream nothingRead;
    // A stream constructed with no file loads nothing.
    EXPECT_FALSE(m_core->LoadXMLFromStream(nothingRead));
}

TEST_F(CoreDataLoading, ABrokenFileEndsTheLoadWithTheDataFileError)
{
    m_core->RegisterXMLFileLoader("TestRecord", &TestLoaders::First);
    // A file that fails to parse and an empty file both throw, and neither reaches the loader.
    for (const char* name : {"Broken.xml", "Empty.xml"}) {
        VornException failure = CatchVornFailure([&] { m_core->LoadXMLFile(CoreDataFile(name)); });
        EXPECT_EQ(failure.m_caption, "XML Data File Error") << name;
        // The message names the file with its data/ prefix.
        EXPECT_NE(failure.m_message.find(std::string("data/Core/") + name), std::string::npos) << failure.m_message;
    }
    EXPECT_TRUE(TestLoaders::Loaded().empty());
}

TEST_F(CoreDataLoading, LoadVornCoreFileEventLoadsTheFullPathItCarries)
{
    m_core->RegisterXMLFileLoader("TestRecord", &TestLoaders::First);
    EXPECT_EQ(FireWithPath("LoadVornCoreFileEvent", "FullPath", CoreDataFile("Record.xml")), 1);
    // A path under any key other than FullPath loads nothing, so only first appears.
    EXPECT_EQ(FireWithPath("LoadVornCoreFileEvent", "OtherPath", CoreDataFile("Second.xml")), 1);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"first"}));

    // As the start-up loads every file of a folder: the event fires once per file found.
    TestLoaders::Loaded().clear();
    // Only Record, Second and Third end in d.xml, and the expectation relies on their order.
    VornPath::FindFilesMatchingPattern(VornPath(PATH_KIND_DATA, "Core"), "*d.xml", "LoadVornCoreFileEvent");
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"first", "second", "third"}));
}

// Three queued files: each load takes the given time on the core's clock.
TEST_F(CoreDataLoading, TheQueueLoadsFilesUntilTheBudgetIsExceededAndAtLeastOnePerFrame)
{
    // Load times add up within a frame, and loading goes on while the total is not past the
    // budget. For example, with 6 ms loads and a 10 ms budget, 6 is within the budget and 12 is
    // past it, so the first frame loads two files and the next frame loads the third.
    struct Case
    {
        int millisecondsPerLoad;
        int budgetMilliseconds;
        std::vector<size_t> loadedAfterEachFrame;
    };
    const Case cases[] = {
        {6, 10, {2, 3}},     // 6 ms is within the budget, 12 ms past it
        {11, 10, {1, 2, 3}}, // one file alone exceeds the budget: still one per frame
        {5, 10, {3}},        // 10 ms is not more than the budget
        {0, 0, {3}},
    };
    m_core->RegisterXMLFileLoader("TestRecord", &TestLoaders::First);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.millisecondsPerLoad);
        TestLoaders::Loaded().clear();
        TestLoaders::MillisecondsPerLoad() = c.millisecondsPerLoad;
        m_core->SetAsyncLoadTimeBudget(c.budgetMilliseconds);
        for (const char* name : {"Record.xml", "Second.xml", "Third.xml"}) {
            FireWithPath("LoadXMLFileAsynchronously", "FullPath", CoreDataFile(name));
        }
        // Firing only queues the file; loading waits for BeginFrame.
        EXPECT_TRUE(TestLoaders::Loaded().empty()); // nothing loads before the frame
        std::vector<size_t> loadedAfterEachFrame;
        // The limit of five frames keeps a queue that never empties from looping forever.
        while (m_core->IsAsyncLoadQueueNotEmpty() && loadedAfterEachFrame.size() < 5) {
            m_core->BeginFrame();
            loadedAfterEachFrame.push_back(TestLoaders::Loaded().size());
        }
        EXPECT_EQ(loadedAfterEachFrame, c.loadedAfterEachFrame);
        EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"first", "second", "third"}));
    }
}

TEST_F(CoreDataLoading, TheQueueAnswersWithTheLastFileLoaded)
{
    m_core->RegisterXMLFileLoader("TestRecord", &TestLoaders::First);
    FireWithPath("LoadXMLFileAsynchronously", "FullPath", CoreDataFile("NoLoader.xml"));
    FireWithPath("LoadXMLFileAsynchronously", "FullPath", CoreDataFile("Record.xml"));
    // NoLoader fails and Record loads, and the answer follows the last file, which is Record.
    EXPECT_TRUE(m_core->ProcessAsyncLoadQueue());
    FireWithPath("LoadXMLFileAsynchronously", "FullPath", CoreDataFile("Record.xml"));
    FireWithPath("LoadXMLFileAsynchronously", "FullPath", CoreDataFile("NoLoader.xml"));
    // Here the order is swapped, so the failing NoLoader decides the answer.
    EXPECT_FALSE(m_core->ProcessAsyncLoadQueue());
    // A path under OtherPath is not queued, so the queue stays empty.
    EXPECT_EQ(FireWithPath("LoadXMLFileAsynchronously", "OtherPath", CoreDataFile("Record.xml")), 1);
    EXPECT_FALSE(m_core->IsAsyncLoadQueueNotEmpty());
}

TEST_F(CoreDataLoading, AQueuedFileThatFailsThrowsFromBeginFrameAndStaysQueued)
{
    m_core->RegisterXMLFileLoader("TestRecord", &TestLoaders::First);
    FireWithPath("LoadXMLFileAsynchronously", "FullPath", CoreDataFile("Broken.xml"));
    FireWithPath("LoadXMLFileAsynchronously", "FullPath", CoreDataFile("Record.xml"));
    VornException failure = CatchVornFailure([&] { m_core->BeginFrame(); });
    EXPECT_EQ(failure.m_caption, "XML Data File Error");
    // The failing file stays at the front of the queue, so Record behind it is not loaded.
    ASSERT_EQ(m_core->GetAsyncLoadQueue().size(), 2u);
    EXPECT_EQ(m_core->GetAsyncLoadQueue().front().path, "Core/Broken.xml");
    EXPECT_TRUE(TestLoaders::Loaded().empty());
}
