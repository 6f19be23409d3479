/*
 * Exercises the platform file-system calls against real folders on disk: classifying paths and
 * reading file sizes, listing a folder, making one folder, reading the working folder, replacing a
 * file's contents, and choosing the application data folder from environment variables. Each test
 * builds its own TemporaryFolder, so no test depends on another's files. Support helpers hold a
 * changed working folder, a file size limit or an environment variable only for the scope of their
 * object, which is why some checks sit after a closing brace or inside a loop.
 */
#include "Platform/PlatformFileSystem.h"

#include "support/EnvironmentVariableForTest.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

// Links are followed: a link to a folder counts as a folder, and a file reached through it keeps
// its size. A link whose target is missing counts as no path at all.
TEST(PlatformFileSystem, TellsFilesFromFoldersAndMissingPaths)
{
    TemporaryFolder tree;
    tree.AddFile("Maps/level1.Map.xml", "<Map/>");
    std::filesystem::create_directory_symlink(tree.GetPath("Maps"), tree.GetPath("Linked"));
    std::filesystem::create_symlink(tree.GetPath("missing"), tree.GetPath("Dangling"));
    // The expected size is 6 only for the file, the length of "<Map/>"; folders and missing paths
    // expect 0.
    struct Case
    {
        std::string path;
        PlatformPathType type;
        uint64_t size;
    };
    const Case cases[] = {
        {tree.GetPath("Maps/level1.Map.xml"), PLATFORM_PATH_FILE, 6},
        {tree.GetPath("Maps"), PLATFORM_PATH_DIRECTORY, 0},
        {tree.GetPath("Linked"), PLATFORM_PATH_DIRECTORY, 0},
        {tree.GetPath("Linked/level1.Map.xml"), PLATFORM_PATH_FILE, 6},
        {tree.GetPath("Dangling"), PLATFORM_PATH_NONE, 0},
        {tree.GetPath("maps"), PLATFORM_PATH_NONE, 0}, // the system itself minds letter case
        {"", PLATFORM_PATH_NONE, 0},
    };
    for (const Case& c : cases) {
        PlatformPathInfo info = PlatformGetPathInfo(c.path);
        EXPECT_EQ(info.type, c.type) << c.path;
        EXPECT_EQ(info.sizeInBytes, c.size) << c.path;
    }
}

TEST(PlatformFileSystem, ListsEntryNamesButNotTheDotEntries)
{
    TemporaryFolder tree;
    tree.AddFile("a.txt", "12345");
    tree.AddFile("Sub/b.txt", "");

    // The vector starts with "kept" to show that the listing appends to it. Sorting from begin() +
    // 1 leaves that entry first, and "Sub" sorts before "a.txt" because 'S' (0x53) is below 'a'
    // (0x61) in byte order.
    std::vector<std::string> names{"kept"};
    ASSERT_TRUE(PlatformListDirectory(tree.GetPath(), names));
    std::sort(names.begin() + 1, names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "Sub", "a.txt"}));
}

TEST(PlatformFileSystem, ListingAMissingFolderFailsAndAppendsNothing)
{
    TemporaryFolder tree;
    std::vector<std::string> names{"kept"};
    // A failed listing must leave the caller's vector exactly as it was.
    EXPECT_FALSE(PlatformListDirectory(tree.GetPath("nowhere"), names));
    EXPECT_EQ(names, (std::vector<std::string>{"kept"}));
}

TEST(PlatformFileSystem, CreatesOneFolderLevelAndRefusesAnExistingOne)
{
    TemporaryFolder tree;
    EXPECT_TRUE(PlatformCreateDirectory(tree.GetPath("Quillon")));
    EXPECT_EQ(PlatformGetPathInfo(tree.GetPath("Quillon")).type, PLATFORM_PATH_DIRECTORY);
    // A second call for the same folder fails, and "a/b" fails because its parent "a" does not
    // exist, so only one level is ever made.
    EXPECT_FALSE(PlatformCreateDirectory(tree.GetPath("Quillon")));
    EXPECT_FALSE(PlatformCreateDirectory(tree.GetPath("a/b")));
}

TEST(PlatformFileSystem, CurrentDirectoryIsTheAbsoluteWorkingFolder)
{
    TemporaryFolder tree;
    WorkingFolderChange change(tree.GetPath());
    // canonical resolves links and dot segments in the temporary folder's path, so the comparison
    // holds even when that path goes through a link.
    EXPECT_EQ(std::filesystem::path(PlatformGetCurrentDirectory()), std::filesystem::canonical(tree.GetPath()));
}

namespace {

// The return value is ignored: a missing folder gives an empty list. Sorting makes the result
// comparable to a fixed vector.
std::vector<std::string> ListFolder(const std::string& folder)
{
    std::vector<std::string> names;
    PlatformListDirectory(folder, names);
    std::sort(names.begin(), names.end());
    return names;
}

PlatformWriteResult WriteText(const std::string& path, const std::string& text)
{
    return PlatformWriteFileReplacing(path, text.data(), text.size());
}

} // namespace

TEST(PlatformWriteFileReplacing, CreatesOrReplacesAFileAndLeavesNothingElseBehind)
{
    TemporaryFolder tree;
    std::string file = tree.GetPath("Arc.Spline.xml");
    ASSERT_EQ(WriteText(file, "first version, the longer one"), PLATFORM_WRITE_OK);
    EXPECT_EQ(ReadWholeFile(file), "first version, the longer one");
    // The mode is changed after the first write so the next test step can show that replacing
    // keeps the old file's permissions.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);

    ASSERT_EQ(WriteText(file, "second"), PLATFORM_WRITE_OK);
    EXPECT_EQ(ReadWholeFile(file), "second");
    // Masking with perms::all drops any bits outside the permission set before comparing.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    // Only the one file remains, so no temporary or backup file is left next to it.
    EXPECT_EQ(ListFolder(tree.GetPath()), std::vector<std::string>{"Arc.Spline.xml"});
}

// A full disk half-way through: the old file stays whole and the unfinished new one is removed.
TEST(PlatformWriteFileReplacing, AFailedWriteKeepsTheOldFile)
{
    TemporaryFolder tree;
    std::string file = tree.GetPath("Arc.Spline.xml");
    tree.AddFile("Arc.Spline.xml", "old");
    std::string large(4096, 'n');
    PlatformWriteResult result;
    {
        // The 4096-byte text is four times this 1024-byte limit. The limit object lives only
        // inside this block, so the reads and listing after it run without the limit.
        FileSizeLimit fullDisk(1024);
        result = WriteText(file, large);
    }
    EXPECT_EQ(result, PLATFORM_WRITE_FAILED);
    EXPECT_EQ(ReadWholeFile(file), "old");
    EXPECT_EQ(ListFolder(tree.GetPath()), std::vector<std::string>{"Arc.Spline.xml"});
}

TEST(PlatformWriteFileReplacing, WritesThroughALinkAndKeepsIt)
{
    TemporaryFolder tree;
    tree.AddFile("Shared/Arc.Spline.xml", "old");
    // The path written to is a link in the folder's root pointing into Shared.
    std::filesystem::create_symlink(tree.GetPath("Shared/Arc.Spline.xml"), tree.GetPath("Arc.Spline.xml"));
    ASSERT_EQ(WriteText(tree.GetPath("Arc.Spline.xml"), "new"), PLATFORM_WRITE_OK);
    // The link must still be a link afterwards, with the new contents in its target.
    EXPECT_TRUE(std::filesystem::is_symlink(tree.GetPath("Arc.Spline.xml")));
    EXPECT_EQ(ReadWholeFile(tree.GetPath("Shared/Arc.Spline.xml")), "new");
}

TEST(PlatformWriteFileReplacing, RefusesFoldersAndPlacesThatCannotHoldAFile)
{
    TemporaryFolder tree;
    // The folder itself, a file in a missing folder and an empty path all fail before anything is
    // written. The empty listing after them shows that no stray file was created.
    EXPECT_EQ(WriteText(tree.GetPath(), "x"), PLATFORM_WRITE_CANNOT_OPEN);
    EXPECT_EQ(WriteText(tree.GetPath("missing/a.xml"), "x"), PLATFORM_WRITE_CANNOT_OPEN);
    EXPECT_EQ(WriteText("", "x"), PLATFORM_WRITE_CANNOT_OPEN);
    EXPECT_TRUE(ListFolder(tree.GetPath()).empty());
    // A device is written in place, never replaced by a file.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_EQ(WriteText("/dev/full", "x"), PLATFORM_WRITE_FAILED);
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    }
}

TEST(PlatformFileSystem, ApplicationDataFolderFollowsXdgDataHomeElseTheHomeFolder)
{
    struct Case
    {
        const char* dataHome;
        const char* home;
        const char* expected;
    };
    // An absolute XDG_DATA_HOME is used as it is. Otherwise HOME gets "/.local/share" appended,
    // and a trailing slash on HOME is not doubled. With both unset the result is empty.
    const Case cases[] = {
        {"/srv/data", "/home/ann", "/srv/data"},
        {nullptr, "/home/ann", "/home/ann/.local/share"},
        {"", "/home/ann/", "/home/ann/.local/share"},
        {"relative/data", "/home/ann", "/home/ann/.local/share"}, // only an absolute path counts
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Both objects are made anew for each case, and nullptr stands for an unset variable, so
        // each case sees only its own two values.
        EnvironmentVariableForTest dataHome("XDG_DATA_HOME", c.dataHome);
        EnvironmentVariableForTest home("HOME", c.home);
        EXPECT_EQ(PlatformGetApplicationDataFolder(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
    }
}
