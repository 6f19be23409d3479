#pragma once
// How the engine finds its files on disk. Game data is written for a file system that ignores letter case
// and accepts '\' as a separator, so a path is resolved the same way here: '\' separates, and a path that
// does not exist as written has each of its components matched without regard to case. Folder listings
// are sorted by name (ignoring case), so files load in the same order on every machine.
#include <cstdint>
#include <string>
#include <vector>

struct FileSystemEntry
{
    std::string name;
    uint64_t sizeInBytes = 0; // 0 for folders
    bool isDirectory = false;
};

// The name under which the file or folder can be opened: the path with '/' separators, its components
// matched without regard to case where the exact name is missing. The written path is tried first, so an
// exact path costs one look-up. Otherwise each component is tried as written, then as each entry matching it
// in sorted order, going back to the next choice when a later component matches nothing, so a path that
// exists under some choice of letter cases is found. When none exists, the longest run of components that
// names existing entries (the first such choice) is taken and the other components are kept as written (so
// a file about to be created still lands in the existing folder of another letter case).
std::string ResolveFileSystemPath(const std::string& filePath);

// True when the name matches the pattern, ignoring letter case: '*' stands for any run of characters
// (none included), '?' for exactly one.
bool DoesFileNameMatchPattern(const std::string& name, const std::string& pattern);

// The entries of a folder whose names match a pattern, as in "data/Global/UI/*.Skin.xml": the text after
// the last separator is the pattern, the text before it the folder (resolved like any path; the working
// folder when there is no separator). Folders are entries too; links that lead nowhere are not. Sorted by
// name ignoring case (names that differ only in case: byte order). False, with nothing appended, when the
// folder cannot be read.
bool FindFileSystemEntries(const std::string& searchPath, std::vector<FileSystemEntry>& entries);
