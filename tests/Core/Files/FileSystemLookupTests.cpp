/*
 * Checks the lookup that finds files regardless of letter case. ResolveFileSystemPath maps a path
 * as written onto the letter case found on disk. DoesFileNameMatchPattern matches wildcard names,
 * and FindFileSystemEntries lists the entries of one folder. Most tests build a tree in a
 * TemporaryFolder and create a WorkingFolderChange on it before any lookup, so relative paths
 * resolve inside that tree. Table-driven cases go through small helpers that tag each mismatch
 * with the input that caused it.
 */
#include "Core/Files/FileSystemLookup.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// data/Global/UI holds files whose names differ from what data files write only in letter case.
void BuildMixedCaseTree(const TemporaryFolder& tree)
{
    // The casings differ on purpose at each level (Global, UI, Fonts, file names), so every
    // component of a written path has to be matched without regard to case. Splines is an empty
    // folder, so a path can end on a folder rather than on a file.
    tree.AddFile("data/Global/UI/Default.Skin.xml", "<skin/>");
    tree.AddFile("data/Global/UI/editor.layout.xml", "<layout/>");
    tree.AddFile("data/Global/Fonts/MainFont_EN.FontDef", "");
    tree.AddFolder("data/Global/Splines");
}

// Keeps only the names, in the order FindFileSystemEntries returned them, so the tests can compare
// the ordering. A failed search is recorded as a non-fatal failure tagged with the path, and the
// helper still returns whatever was listed.
std::vector<std::string> ListNames(const std::string& searchPath)
{
    std::vector<FileSystemEntry> entries;
    EXPECT_TRUE(FindFileSystemEntries(searchPath, entries)) << searchPath;
    std::vector<std::string> names;
    for (const FileSystemEntry& entry : entries) {
        names.push_back(entry.name);
    }
    return names;
}

// A path as written and the name it resolves to.
struct ResolvedPathCase
{
    const char* written;
    const char* resolved;
};

// Taking the array by reference lets N be deduced, so the whole table is checked without passing a
// count. Each mismatch names the written path.
template <size_t N> void ExpectResolvedPaths(const ResolvedPathCase (&cases)[N])
{
    for (const ResolvedPathCase& c : cases) {
        EXPECT_EQ(ResolveFileSystemPath(c.written), c.resolved) << c.written;
    }
}

} // namespace

TEST(ResolveFileSystemPath, MatchesComponentsIgnoringCaseAndBackslashes)
{
    TemporaryFolder tree;
    BuildMixedCaseTree(tree);
    WorkingFolderChange change(tree.GetPath());
    // Backslashes come back as '/' and runs of separators collapse to one. '.' and '..' stay as
    // components and a trailing '/' is kept, so "./DATA/Global/../global/Splines/" gives
    // "./data/Global/../Global/Splines/". Each component is matched in the folder reached so far.
    // The empty path gives the empty path.
    const ResolvedPathCase cases[] = {
        {"data/Global/UI/Default.Skin.xml", "data/Global/UI/Default.Skin.xml"},
        {"DATA/global/ui/DEFAULT.skin.XML", "data/Global/UI/Default.Skin.xml"},
        {"Data\\Global\\UI\\Editor.Layout.xml", "data/Global/UI/editor.layout.xml"},
        {"data\\Global/fonts\\mainfont_en.fontdef", "data/Global/Fonts/MainFont_EN.FontDef"},
        {"data//global///UI/default.skin.xml", "data/Global/UI/Default.Skin.xml"},
        {"./DATA/Global/../global/Splines/", "./data/Global/../Global/Splines/"},
        {"data/GLOBAL/Splines", "data/Global/Splines"},
        // From the first component that matches nothing on, the rest stays as written.
        {"data/global/NewFolder/New.Spline.xml", "data/Global/NewFolder/New.Spline.xml"},
        {"DATA/Global/ui/missing.xml", "data/Global/UI/missing.xml"},
        {"nowhere\\at\\all", "nowhere/at/all"},
        {"", ""},
    };
    ExpectResolvedPaths(cases);
}

// Uses no WorkingFolderChange: an absolute path is resolved on its own, and the folder prefix
// returned by GetPath comes back unchanged.
TEST(ResolveFileSystemPath, ResolvesAbsolutePaths)
{
    TemporaryFolder tree;
    BuildMixedCaseTree(tree);
    EXPECT_EQ(ResolveFileSystemPath(tree.GetPath("Data/GLOBAL/ui/default.skin.xml")),
              tree.GetPath("data/Global/UI/Default.Skin.xml"));
}

TEST(ResolveFileSystemPath, ExactNameWinsOverOtherCasesAndOtherwiseTheFirstInSortedOrder)
{
    TemporaryFolder tree;
    // Maps and maps are created as two separate folders, so this test needs a file system on which
    // names differing only in case are distinct.
    tree.AddFile("Maps/a.xml", "upper");
    tree.AddFile("maps/a.xml", "lower");
    tree.AddFile("maps/B.xml", "");
    WorkingFolderChange change(tree.GetPath());

    // An exact match on disk is taken even when another casing sorts before it.
    EXPECT_EQ(ResolveFileSystemPath("maps/a.xml"), "maps/a.xml");
    EXPECT_EQ(ResolveFileSystemPath("Maps/a.xml"), "Maps/a.xml");
    // "MAPS" is neither: the first of the two in sorted order is taken (byte order breaks the tie).
    EXPECT_EQ(ResolveFileSystemPath("MAPS/a.xml"), "Maps/a.xml");
    // Maps/ has no b.xml, but maps/ has it under another case: the search goes back and takes the next.
    EXPECT_EQ(ResolveFileSystemPath("MAPS/b.xml"), "maps/B.xml");
    // No choice names an existing file: the first choice that gets furthest, and the rest as written.
    EXPECT_EQ(ResolveFileSystemPath("MAPS/c.xml"), "Maps/c.xml");
}

TEST(ResolveFileSystemPath, AFileOfTheSameNameDoesNotHideAFolder)
{
    TemporaryFolder tree;
    // The plain file DATA sorts before the folder data. A component that has more path after it is
    // matched only against folders, so every "Data/..." path goes into data.
    tree.AddFile("DATA", "a file, not the data folder");
    tree.AddFile("data/fonts/main.xml", "<BitmapFont/>");
    tree.AddFile("data/Fonts/Other.xml", "<BitmapFont/>");
    WorkingFolderChange change(tree.GetPath());
    const ResolvedPathCase cases[] = {
        {"Data/fonts/main.xml", "data/fonts/main.xml"},
        {"Data/FONTS/MAIN.xml", "data/fonts/main.xml"},
        {"dATA/FONTS/other.XML", "data/Fonts/Other.xml"},
        {"Data/Fonts/", "data/Fonts/"},
        // Nothing of the name exists: the furthest existing folder, then the rest as written.
        {"Data/fonts/missing.xml", "data/fonts/missing.xml"},
        {"Data/FONTS/new/more.xml", "data/Fonts/new/more.xml"}, // "Fonts" sorts before "fonts"
    };
    ExpectResolvedPaths(cases);
}

TEST(DoesFileNameMatchPattern, MatchesWildcardsWithoutRegardToCase)
{
    struct Case
    {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // '*' matches any run of characters, including none (".Skin.xml", and "" against "*"). '?'
    // matches exactly one character. The whole name must match, so a trailing ".bak" fails. In
    // "abcabd" against "*abd" the star has to take "abc". "aaa" fails "a*a*a*a" because that
    // pattern needs four a's.
    const Case cases[] = {
        {"Default.Skin.xml", "*.Skin.xml", true},
        {"default.SKIN.XML", "*.Skin.xml", true},
        {".Skin.xml", "*.Skin.xml", true},
        {"Default.Skin.xml.bak", "*.Skin.xml", false},
        {"Default.Layout.xml", "*.Skin.xml", false},
        {"a.Skin.Skin.xml", "*.Skin.xml", true},
        {"level1.Map.xml", "*.xml", true},
        {"level1.Map.xml", "*", true},
        {"", "*", true},
        {"", "?", false},
        {"a1.png", "a?.png", true},
        {"a12.png", "a?.png", false},
        {"Fire.Effect.xml", "*Effect*", true},
        {"Fire.Effect.xml", "Fire.Effect.xml", true},
        {"Fire.Effect.xml", "Fire.Effect.xm", false},
        {"abcabd", "*abd", true},
        {"aaa", "a*a*a*a", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DoesFileNameMatchPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
    }
}

TEST(FindFileSystemEntries, ListsMatchesSortedByNameIgnoringCase)
{
    TemporaryFolder tree;
    for (const char* name : {"b.Skin.xml", "A.skin.xml", "c.SKIN.xml", "a.Layout.xml", "B2.Skin.XML"}) {
        tree.AddFile(std::string("data/Global/UI/") + name, "");
    }
    // A folder whose name fits the pattern is listed like a file.
    tree.AddFolder("data/Global/UI/Folder.Skin.xml");
    WorkingFolderChange change(tree.GetPath());

    // The order ignores case: "a.Layout.xml" comes before "A.skin.xml" because 'l' sorts before
    // 's'. The backslash pattern in the second search is resolved like any other path.
    EXPECT_EQ(ListNames("data/Global/UI/*.Skin.xml"),
              (std::vector<std::string>{"A.skin.xml", "b.Skin.xml", "B2.Skin.XML", "c.SKIN.xml", "Folder.Skin.xml"}));
    EXPECT_EQ(ListNames("DATA\\global\\ui\\a*"), (std::vector<std::string>{"a.Layout.xml", "A.skin.xml"}));
}

TEST(FindFileSystemEntries, GivesSizesAndFolderFlagsAndLeavesOutLinksThatLeadNowhere)
{
    TemporaryFolder tree;
    tree.AddFile("UI/a.Skin.xml", "12345");
    tree.AddFolder("UI/b.Skin.xml");
    // c.Skin.xml is a symbolic link to a path that does not exist. It fits the pattern but is left
    // out, so only two entries remain.
    std::filesystem::create_symlink(tree.GetPath("missing"), tree.GetPath("UI/c.Skin.xml"));
    std::vector<FileSystemEntry> entries;
    ASSERT_TRUE(FindFileSystemEntries(tree.GetPath("UI/*.Skin.xml"), entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "a.Skin.xml");
    EXPECT_EQ(entries[0].sizeInBytes, 5u);
    EXPECT_FALSE(entries[0].isDirectory);
    EXPECT_EQ(entries[1].name, "b.Skin.xml");
    // A folder reports a size of zero.
    EXPECT_EQ(entries[1].sizeInBytes, 0u);
    EXPECT_TRUE(entries[1].isDirectory);
}

TEST(FindFileSystemEntries, NamesDifferingOnlyInCaseKeepByteOrder)
{
    TemporaryFolder tree;
    tree.AddFile("x/readme.txt", "");
    tree.AddFile("x/README.txt", "");
    tree.AddFile("x/Readme.txt", "");
    // All three names are equal when case is ignored, so byte order breaks the tie. 'E' (0x45)
    // sorts before 'e' (0x65), which gives README, Readme, readme.
    EXPECT_EQ(ListNames(tree.GetPath("x/*.txt")), (std::vector<std::string>{"README.txt", "Readme.txt", "readme.txt"}));
}

TEST(FindFileSystemEntries, MissingFolderFailsWithNothingListed)
{
    TemporaryFolder tree;
    std::vector<FileSystemEntry> entries;
    // A missing folder makes the search fail rather than succeed with an empty list, and the
    // output vector stays empty.
    EXPECT_FALSE(FindFileSystemEntries(tree.GetPath("missing/*.xml"), entries));
    EXPECT_TRUE(entries.empty());
}
