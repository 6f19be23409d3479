/*
 * Tests VornPath, which pairs a kind with a path text. It covers resolving the path to a real file
 * path, taking it apart, checking that it exists, reading a whole file and listing matching files.
 * StubApplication supplies the user data folder for the user-data kinds. TemporaryFolder and
 * WorkingFolderChange build a real tree and make it the working folder, and ConsoleCapture records
 * what is printed. FindFilesMatchingPattern is checked both by the list it returns and by the
 * named event it fires through VornEventSystem, which FoundFileRecorder receives.
 */
#include "Core/Files/VornPath.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Files/ResourceStream.h"
#include "Core/Properties/NamedProperties.h"

#include "support/ConsoleCapture.h"
#include "support/StubApplication.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace {

// This is the exact text printed when a user-data path is resolved with no live application. It
// has no trailing newline, unlike the error line checked in the size test.
const char* const NO_APPLICATION_WARNING = "WARNING: VornPath::GetFilePath() found no default instance of a "
                                           "VornApplication from which to get the UserData basedir!";

// Records the properties of every file event it receives.
class FoundFileRecorder : public EventRecipient
{
public:
    // Holds the values of one received event. fileSize starts at -1, a value no real file size
    // takes, so it cannot pass for an empty file.
    struct FoundFile
    {
        std::string fileName;
        int fileSize = -1;
        VornPath namePath;
        VornPath fullPath;
    };

    // Registered as the event handler. It copies the four named properties of one event into a
    // FoundFile and appends it, so files keeps the order in which the events arrived.
    void OnFileFound(NamedProperties& args)
    {
        FoundFile file;
        args.Get("File Name", file.fileName);
        args.Get("File Size", file.fileSize);
        args.Get("VornPath", file.namePath);
        args.Get("FullPath", file.fullPath);
        files.push_back(file);
    }

    std::vector<FoundFile> files;
};

// Takes the bare path text out of each VornPath, so result lists can be compared as strings.
std::vector<std::string> GetPathTexts(const std::vector<VornPath>& paths)
{
    std::vector<std::string> texts;
    for (const VornPath& path : paths) {
        texts.push_back(path.path);
    }
    return texts;
}

} // namespace

TEST(VornPath, ResolvesEachKindToItsFileName)
{
    StubApplication application("/home/player/.local/share/Quillon/");
    struct Case
    {
        int kind;
        const char* text;
        const char* filePath;
    };
    // The DATA kind prefixes 'data/' and strips one leading 'global:' in any case, but only one,
    // so 'global:global:x' keeps the second; backslashes are left alone. AS_IS and kind numbers
    // outside the known ones (7, -1) leave the text unchanged. USER_DATA and CUSTOM_IO prepend the
    // application's folder and keep 'global:' as plain text.
    const Case cases[] = {
        {PATH_KIND_DATA, "Global/Effects/Fire.Effect.xml", "data/Global/Effects/Fire.Effect.xml"},
        {PATH_KIND_DATA, "GLOBAL:Maps/a.xml", "data/Maps/a.xml"},
        {PATH_KIND_DATA, "global:global:x", "data/global:x"},
        {PATH_KIND_DATA, "Global\\UI\\a.Skin.xml", "data/Global\\UI\\a.Skin.xml"},
        {PATH_KIND_DATA, "", "data/"},
        {PATH_KIND_AS_IS, "x/y.txt", "x/y.txt"},
        {PATH_KIND_AS_IS, "global:x", "global:x"},
        {PATH_KIND_USER_DATA, "application.log.txt", "/home/player/.local/share/Quillon/application.log.txt"},
        {PATH_KIND_CUSTOM_IO, "Saves/1.sav", "/home/player/.local/share/Quillon/Saves/1.sav"},
        {PATH_KIND_USER_DATA, "global:x", "/home/player/.local/share/Quillon/global:x"},
        {7, "x/y.txt", "x/y.txt"},
        {-1, "x/y.txt", "x/y.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VornPath(c.kind, c.text).GetFilePath(), c.filePath) << c.kind << " " << c.text;
    }
}

TEST(VornPath, UserDataPathsWithoutAnApplicationWarnAndKeepTheirText)
{
    // No application may be alive here, or the user-data paths would resolve instead of warning.
    ASSERT_EQ(VornApplicationInterface::GetLiveInstanceCount(), 0);
    ConsoleCapture console;
    // With no application, both user-data kinds fall back to their bare text and each prints the
    // warning, so exactly two lines are expected.
    EXPECT_EQ(VornPath(PATH_KIND_USER_DATA, "application.log.txt").GetFilePath(), "application.log.txt");
    EXPECT_EQ(VornPath(PATH_KIND_CUSTOM_IO, "a.txt").GetFilePath(), "a.txt");
    ASSERT_EQ(console.lines.size(), 2u);
    EXPECT_EQ(console.lines[0].text, NO_APPLICATION_WARNING);
    // The warning is printed without color, unlike the red error line in the size test.
    EXPECT_FALSE(console.lines[0].hasColor);

    console.Clear();
    // DATA paths need no application and print nothing.
    EXPECT_EQ(VornPath(PATH_KIND_DATA, "a.txt").GetFilePath(), "data/a.txt");
    EXPECT_TRUE(console.lines.empty());
}

TEST(VornPath, UserDataFollowsTheCurrentApplication)
{
    auto first = std::make_unique<StubApplication>("/first/");
    auto second = std::make_unique<StubApplication>("/second/");
    // With two applications alive, the first one created is the current instance and supplies the
    // folder.
    EXPECT_EQ(VornPath(PATH_KIND_USER_DATA, "a").GetFilePath(), "/first/a");
    first.reset();
    // Destroying the first application hands the current role to the next live one.
    EXPECT_EQ(VornPath(PATH_KIND_USER_DATA, "a").GetFilePath(), "/second/a");
}

TEST(VornApplicationInterface, StartsUntitledWithNoUserDataFolderAndKeepsWhatIsSet)
{
    StubApplication application("/u/");
    EXPECT_EQ(application.GetTitle(), "Unnamed Application - Vorn Game Engine");
    EXPECT_EQ(application.GetUserDataFolderName(), "");
    EXPECT_EQ(application.GetModuleName(), "");
    application.SetTitle("Quillon v1.22");
    application.SetUserDataFolderName("Quillon/");
    EXPECT_EQ(application.GetTitle(), "Quillon v1.22");
    EXPECT_EQ(application.GetUserDataFolderName(), "Quillon/");
    // The stub registers itself when it is built, so as the only live application it is the
    // current instance.
    EXPECT_EQ(VornApplicationInterface::GetCurrentInstance(), &application);
}

TEST(VornPath, TakesPathsApart)
{
    struct Case
    {
        const char* path;
        const char* fileName;
        const char* directory;
        const char* extension;
        const char* withoutExtension;
    };
    // Either slash separates pieces, and the last one decides: the directory is everything before
    // it. A path with no separator returns its whole text as the directory, as 'x.png' and
    // 'README' do. The extension is what follows the last dot of the file name, without the dot. A
    // name starting with a dot, as '.hidden', has an empty name part.
    const Case cases[] = {
        {"Maps\\level1.Map.xml", "level1.Map.xml", "Maps", "xml", "level1.Map"},
        {"Global/Effects/Fire.Effect.xml", "Fire.Effect.xml", "Global/Effects", "xml", "Fire.Effect"},
        {"a/b\\c.png", "c.png", "a/b", "png", "c"},
        {"a\\b/c.png", "c.png", "a\\b", "png", "c"},
        {"x.png", "x.png", "x.png", "png", "x"},
        {"README", "README", "README", "", "README"},
        {"Maps/", "", "Maps", "", ""},
        {"Maps/.hidden", ".hidden", "Maps", "hidden", ""},
        {"name.", "name.", "name.", "", "name"},
        {"", "", "", "", ""},
        // A '.' in a folder name is no extension.
        {"My.Game/Maps/readme", "readme", "My.Game/Maps", "", "readme"},
        {"My.Game\\readme", "readme", "My.Game", "", "readme"},
    };
    for (const Case& c : cases) {
        VornPath path(PATH_KIND_DATA, c.path);
        EXPECT_EQ(path.GetFileName(), c.fileName) << c.path;
        EXPECT_EQ(path.GetDirectory().path, c.directory) << c.path;
        // GetDirectory keeps the kind of the path it came from.
        EXPECT_EQ(path.GetDirectory().kind, PATH_KIND_DATA) << c.path;
        EXPECT_EQ(path.GetExtension(), c.extension) << c.path;
        EXPECT_EQ(path.GetFileNameWithoutExtension(), c.withoutExtension) << c.path;
    }
}

TEST(VornPath, RemovingTheExtensionTwiceGivesAMapsShortName)
{
    VornPath file(PATH_KIND_DATA, "Maps/level1.Map.xml");
    // 'level1.Map.xml' loses 'xml' on the first pass and 'Map' on the second, leaving 'level1'.
    EXPECT_EQ(VornPath(file.kind, file.GetFileNameWithoutExtension()).GetFileNameWithoutExtension(), "level1");
}

TEST(VornPath, HasExtensionComparesFromTheLastDotIgnoringCase)
{
    struct Case
    {
        const char* path;
        const char* extension;
        bool has;
    };
    // The argument must include the dot, so 'xml' alone fails while '.XML' matches because case is
    // ignored. Only the text from the last dot counts, so '.Map.xml' fails, and a name with no dot
    // matches nothing, not even the empty string. A dot inside a folder name is not where an
    // extension starts, so '.Game/readme' does not match.
    const Case cases[] = {
        {"Maps\\level1.Map.xml", ".XML", true},
        {"Maps\\level1.Map.xml", ".xml", true},
        {"Maps\\level1.Map.xml", "xml", false},
        {"Maps\\level1.Map.xml", ".Map.xml", false},
        {"a.tga", ".TGA", true},
        {"a.targa", ".tga", false},
        {"README", "", false},
        {"name.", ".", true},
        {"My.Game/readme", ".Game/readme", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VornPath(PATH_KIND_AS_IS, c.path).HasExtension(c.extension), c.has) << c.path << " " << c.extension;
    }
}

TEST(VornPath, SetFileNameReplacesTheLastPieceJoiningWithASlash)
{
    struct Case
    {
        const char* path;
        const char* fileName;
        const char* result;
    };
    // The new name replaces everything after the last separator, and that separator is written as
    // '/', so 'a\\x.png' becomes 'a/b.png'. A path ending in a separator simply gains the name.
    // With no separator, the whole text is replaced.
    const Case cases[] = {
        {"a\\x.png", "b.png", "a/b.png"},
        {"x.png", "b.png", "b.png"},
        {"Global/Splines/Old.Spline.xml", "New.Spline.xml", "Global/Splines/New.Spline.xml"},
        {"a/b\\c/", "d", "a/b\\c/d"},
        {"", "d", "d"},
    };
    for (const Case& c : cases) {
        VornPath path(PATH_KIND_USER_DATA, c.path);
        path.SetFileName(c.fileName);
        EXPECT_EQ(path.path, c.result) << c.path;
        // The kind survives the rename.
        EXPECT_EQ(path.kind, PATH_KIND_USER_DATA);
    }
}

TEST(DoesPathExist, FindsFilesInAnyLetterCaseButNotFolders)
{
    TemporaryFolder tree;
    tree.AddFile("data/Global/Fonts/MainFont_EN.FontDef", "x");
    // The tree becomes the working folder, so the relative 'data/' prefix of DATA paths points
    // into it.
    WorkingFolderChange change(tree.GetPath());

    EXPECT_TRUE(DoesPathExist(VornPath(PATH_KIND_DATA, "Global/Fonts/MainFont_EN.FontDef")));
    // The letter case of every piece is ignored and the 'global:' prefix is dropped, so this finds
    // the same file.
    EXPECT_TRUE(DoesPathExist(VornPath(PATH_KIND_DATA, "global:GLOBAL\\fonts\\mainfont_en.fontdef")));
    EXPECT_TRUE(DoesPathExist(VornPath(PATH_KIND_AS_IS, "Data/Global/Fonts/MainFont_EN.FontDef")));
    // Even an absolute AS_IS path is matched without regard to case.
    EXPECT_TRUE(DoesPathExist(VornPath(PATH_KIND_AS_IS, tree.GetPath("DATA/global/fonts/MainFont_EN.FontDef"))));
    // A folder is not reported as existing, and neither is the empty DATA path, which resolves to
    // 'data/'.
    EXPECT_FALSE(DoesPathExist(VornPath(PATH_KIND_DATA, "Global/Fonts")));
    EXPECT_FALSE(DoesPathExist(VornPath(PATH_KIND_DATA, "Global/Fonts/Missing.FontDef")));
    EXPECT_FALSE(DoesPathExist(VornPath(PATH_KIND_DATA, "")));
}

TEST(ReadFileIntoBuffer, ReadsTheWholeFileWithOrWithoutFourZeroBytes)
{
    TemporaryFolder tree;
    // The content is 5 bytes with a zero byte in the middle, which shows the read does not stop at
    // a zero.
    tree.AddFile("data/Maps/a.xml", std::string("<a>\0z", 5));
    tree.AddFile("data/empty.txt", "");
    WorkingFolderChange change(tree.GetPath());
    std::unique_ptr<unsigned char[]> buffer;

    // With the flag set, four zero bytes follow the content in the buffer, yet the returned size
    // is still the content's 5.
    ASSERT_EQ(ReadFileIntoBuffer(VornPath(PATH_KIND_DATA, "MAPS\\A.XML"), true, buffer), 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.get()), 9), std::string("<a>\0z\0\0\0\0", 9));

    ASSERT_EQ(ReadFileIntoBuffer(VornPath(PATH_KIND_DATA, "Maps/a.xml"), false, buffer), 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.get()), 5), std::string("<a>\0z", 5));

    // An empty file returns 0 but still gets a buffer, holding just the four zero bytes.
    ASSERT_EQ(ReadFileIntoBuffer(VornPath(PATH_KIND_DATA, "empty.txt"), true, buffer), 0);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.get()), 4), std::string(4, '\0'));
}

// A file of more than 2 GiB (sparse: it takes no room on the disk) is refused by its size, with a message
// naming it, before its buffer would be allocated.
TEST(ReadFileIntoBuffer, RefusesAFileTooLargeForTheEngineNamingIt)
{
    TemporaryFolder tree;
    tree.AddFile("data/huge.bin", "");
    // The file is one byte over MAX_FILE_BUFFER_SIZE, the smallest size that must be refused.
    std::filesystem::resize_file(tree.GetPath("data/huge.bin"), static_cast<uintmax_t>(MAX_FILE_BUFFER_SIZE) + 1);
    WorkingFolderChange change(tree.GetPath());
    ConsoleCapture console;
    // The buffer starts non-null so the test can see that the failure resets it.
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[1]);
    EXPECT_EQ(ReadFileIntoBuffer(VornPath(PATH_KIND_DATA, "huge.bin"), true, buffer), -1);
    EXPECT_EQ(buffer, nullptr);
    ASSERT_EQ(console.lines.size(), 1u);
    // The error names the resolved path rather than the path text, gives the size and the limit,
    // and is printed with red 255 and green 0.
    EXPECT_EQ(console.lines[0].text,
              "ERROR: File \"data/huge.bin\" is 2147483644 bytes long; the engine reads files of "
              "at most 2147483643 bytes.\n");
    EXPECT_TRUE(console.lines[0].hasColor);
    EXPECT_EQ(console.lines[0].color.r, 255);
    EXPECT_EQ(console.lines[0].color.g, 0);

    // A ResourceStream opened on the same file also reports itself invalid.
    ResourceStream stream(VornPath(PATH_KIND_DATA, "huge.bin"), true);
    EXPECT_FALSE(stream.IsValid());
}

TEST(ReadFileIntoBuffer, FailsWithMinusOneAndANullBufferForMissingFilesAndFolders)
{
    TemporaryFolder tree;
    tree.AddFolder("data/Maps");
    WorkingFolderChange change(tree.GetPath());
    // A missing file, a folder named in either case, and the empty path that resolves to the
    // 'data/' folder all fail the same way.
    for (const char* path : {"Maps/missing.xml", "Maps", "maps", ""}) {
        std::unique_ptr<unsigned char[]> buffer(new unsigned char[1]);
        EXPECT_EQ(ReadFileIntoBuffer(VornPath(PATH_KIND_DATA, path), true, buffer), -1) << path;
        EXPECT_EQ(buffer, nullptr) << path;
    }
}

TEST(FindFilesMatchingPattern, ListsMatchesOfTheFolderKindSortedAndFiresTheEventPerFile)
{
    TemporaryFolder tree;
    // Two skins whose names differ in letter case, plus one layout file that the pattern must not
    // match.
    tree.AddFile("data/Global/UI/b.Skin.xml", "12345");
    tree.AddFile("data/Global/UI/A.SKIN.XML", "");
    tree.AddFile("data/Global/UI/Editor.Layout.xml", "<layout/>");
    WorkingFolderChange change(tree.GetPath());
    FoundFileRecorder recorder;
    VornEventSystem::GetInstance().RegisterEvent("LoadVornUIBasicFileEvent", &recorder,
                                                 &FoundFileRecorder::OnFileFound);

    // The pattern matches names in any letter case, so 'A.SKIN.XML' is found. Results keep the
    // folder text as it was passed ('global/ui') and come back sorted, which puts the uppercase
    // name first.
    std::vector<VornPath> found = VornPath::FindFilesMatchingPattern(VornPath(PATH_KIND_DATA, "global/ui"),
                                                                     "*.Skin.xml", "LoadVornUIBasicFileEvent");

    EXPECT_EQ(GetPathTexts(found), (std::vector<std::string>{"global/ui/A.SKIN.XML", "global/ui/b.Skin.xml"}));
    EXPECT_EQ(found[0].kind, PATH_KIND_DATA);
    ASSERT_EQ(recorder.files.size(), 2u);
    // Events fire in the same order as the results. Each carries the bare name, the size, the name
    // as a VornPath and the full path, both VornPaths of the folder's kind.
    const FoundFileRecorder::FoundFile& second = recorder.files[1];
    EXPECT_EQ(second.fileName, "b.Skin.xml");
    EXPECT_EQ(second.fileSize, 5);
    EXPECT_EQ(second.namePath.kind, PATH_KIND_DATA);
    EXPECT_EQ(second.namePath.path, "b.Skin.xml");
    EXPECT_EQ(second.fullPath.kind, PATH_KIND_DATA);
    EXPECT_EQ(second.fullPath.path, "global/ui/b.Skin.xml");
    EXPECT_EQ(recorder.files[0].fileName, "A.SKIN.XML");
    EXPECT_EQ(recorder.files[0].fileSize, 0);
}

TEST(FindFilesMatchingPattern, ListsFoldersTooWhenTheyMatch)
{
    TemporaryFolder tree;
    tree.AddFile("data/Maps/level1.Map.xml", "");
    // A folder whose name matches the pattern is listed as well.
    tree.AddFolder("data/Maps/Old.xml");
    WorkingFolderChange change(tree.GetPath());

    std::vector<VornPath> found = VornPath::FindFilesMatchingPattern(VornPath(PATH_KIND_DATA, "Maps"), "*.xml", "");
    EXPECT_EQ(GetPathTexts(found), (std::vector<std::string>{"Maps/level1.Map.xml", "Maps/Old.xml"}));
}

TEST(FindFilesMatchingPattern, MissingFolderOrNoMatchGivesNothingAndFiresNothing)
{
    TemporaryFolder tree;
    tree.AddFile("data/Global/Splines/a.txt", "");
    WorkingFolderChange change(tree.GetPath());
    FoundFileRecorder recorder;
    VornEventSystem::GetInstance().RegisterEvent("LoadVornCoreFileEvent", &recorder, &FoundFileRecorder::OnFileFound);

    // A folder that does not exist and an existing folder with no match both give an empty list,
    // and the recorder shows that no event fired.
    EXPECT_TRUE(VornPath::FindFilesMatchingPattern(VornPath(PATH_KIND_DATA, "Global/Effects"), "*.Effect.xml",
                                                   "LoadVornCoreFileEvent")
                    .empty());
    EXPECT_TRUE(VornPath::FindFilesMatchingPattern(VornPath(PATH_KIND_DATA, "Global/Splines"), "*.Spline.xml",
                                                   "LoadVornCoreFileEvent")
                    .empty());
    EXPECT_TRUE(recorder.files.empty());
}
