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

    EXPECT_EQ(PlatformGetPathType(tree.GetPath("Maps/level1.Map.xml")), PLATFORM_PATH_FILE);
    EXPECT_EQ(PlatformGetPathType(tree.GetPath("Maps")), PLATFORM_PATH_DIRECTORY);
    EXPECT_EQ(PlatformGetPathType(tree.GetPath("Linked")), PLATFORM_PATH_DIRECTORY);
    EXPECT_EQ(PlatformGetPathType(tree.GetPath("maps")), PLATFORM_PATH_NONE); // the OS itself minds case
    EXPECT_EQ(PlatformGetPathType(""), PLATFORM_PATH_NONE);
}

TEST(PlatformFileSystem, ListsEntriesWithSizesButNotTheDotEntries)
{
    TemporaryFolder tree;
    tree.AddFile("a.txt", "12345");
    tree.AddFile("Sub/b.txt", "");
    std::filesystem::create_symlink(tree.GetPath("missing"), tree.GetPath("dangling"));

    std::vector<PlatformDirectoryEntry> entries;
    ASSERT_TRUE(PlatformListDirectory(tree.GetPath(), entries));
    std::sort(entries.begin(), entries.end(), [](const auto& x, const auto& y) { return x.name < y.name; });

    ASSERT_EQ(entries.size(), 2u); // the dangling link names nothing that could be opened
    EXPECT_EQ(entries[0].name, "Sub");
    EXPECT_TRUE(entries[0].isDirectory);
    EXPECT_EQ(entries[0].sizeInBytes, 0u);
    EXPECT_EQ(entries[1].name, "a.txt");
    EXPECT_FALSE(entries[1].isDirectory);
    EXPECT_EQ(entries[1].sizeInBytes, 5u);
}

TEST(PlatformFileSystem, ListingAMissingFolderFailsAndAppendsNothing)
{
    TemporaryFolder tree;
    std::vector<PlatformDirectoryEntry> entries(1);
    EXPECT_FALSE(PlatformListDirectory(tree.GetPath("nowhere"), entries));
    EXPECT_EQ(entries.size(), 1u);
}

TEST(PlatformFileSystem, CreatesOneFolderLevelAndRefusesAnExistingOne)
{
    TemporaryFolder tree;
    EXPECT_TRUE(PlatformCreateDirectory(tree.GetPath("Quillon")));
    EXPECT_EQ(PlatformGetPathType(tree.GetPath("Quillon")), PLATFORM_PATH_DIRECTORY);
    EXPECT_FALSE(PlatformCreateDirectory(tree.GetPath("Quillon")));
    EXPECT_FALSE(PlatformCreateDirectory(tree.GetPath("a/b")));
}

TEST(PlatformFileSystem, CurrentDirectoryIsTheAbsoluteWorkingFolder)
{
    TemporaryFolder tree;
    WorkingFolderChange change(tree.GetPath());
    EXPECT_EQ(std::filesystem::path(PlatformGetCurrentDirectory()), std::filesystem::canonical(tree.GetPath()));
}
