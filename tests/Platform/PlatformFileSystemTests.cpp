#include "Platform/PlatformFileSystem.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

TEST(PlatformFileSystem, TellsFilesFromFoldersAndMissingPaths)
{
    TemporaryFolder tree;
    tree.AddFile("Maps/level1.Map.xml", "<Map/>");
    std::filesystem::create_directory_symlink(tree.GetPath("Maps"), tree.GetPath("Linked"));
    std::filesystem::create_symlink(tree.GetPath("missing"), tree.GetPath("Dangling"));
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

    std::vector<std::string> names{"kept"};
    ASSERT_TRUE(PlatformListDirectory(tree.GetPath(), names));
    std::sort(names.begin() + 1, names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "Sub", "a.txt"}));
}

TEST(PlatformFileSystem, ListingAMissingFolderFailsAndAppendsNothing)
{
    TemporaryFolder tree;
    std::vector<std::string> names{"kept"};
    EXPECT_FALSE(PlatformListDirectory(tree.GetPath("nowhere"), names));
    EXPECT_EQ(names, (std::vector<std::string>{"kept"}));
}

TEST(PlatformFileSystem, CreatesOneFolderLevelAndRefusesAnExistingOne)
{
    TemporaryFolder tree;
    EXPECT_TRUE(PlatformCreateDirectory(tree.GetPath("Quillon")));
    EXPECT_EQ(PlatformGetPathInfo(tree.GetPath("Quillon")).type, PLATFORM_PATH_DIRECTORY);
    EXPECT_FALSE(PlatformCreateDirectory(tree.GetPath("Quillon")));
    EXPECT_FALSE(PlatformCreateDirectory(tree.GetPath("a/b")));
}

TEST(PlatformFileSystem, CurrentDirectoryIsTheAbsoluteWorkingFolder)
{
    TemporaryFolder tree;
    WorkingFolderChange change(tree.GetPath());
    EXPECT_EQ(std::filesystem::path(PlatformGetCurrentDirectory()), std::filesystem::canonical(tree.GetPath()));
}
