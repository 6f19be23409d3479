/*
 * Finds files on disk case-insensitively and by wildcard. ResolveFileSystemPath turns backslashes
 * into '/' and, when the written path does not exist, walks it one component at a time, replacing
 * each missing component with an entry of its folder that differs only in case.
 * FindFileSystemEntries splits a search path into folder and pattern, resolves the folder that
 * way, and keeps the entries of its name-sorted listing that DoesFileNameMatchPattern accepts.
 */
#include "Core/FileSystemLookup.h"

#include "Core/StringUtilities.h"

#include <algorithm>
#include <cctype>

namespace {

char LowerCase(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string UseForwardSlashes(const std::string& path)
{
    std::string result = path;
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

std::string JoinPathComponent(const std::string& folder, const std::string& component)
{
    if (folder.empty()) {
        return component;
    }
    return folder.back() == '/' ? folder + component : folder + "/" + component;
}

bool IsBeforeByName(const PlatformDirectoryEntry& a, const PlatformDirectoryEntry& b)
{
    // Names differing only in case, such as "Readme" and "readme", are ordered by plain byte order
    // ('R' before 'r'), so the lookup picks a fixed one.
    int byLowerCase = CompareStringsCaseInsensitive(a.name, b.name);
    return byLowerCase != 0 ? byLowerCase < 0 : a.name < b.name;
}

std::vector<PlatformDirectoryEntry> ListFolderSortedByName(const std::string& folder, bool& wasReadable)
{
    std::vector<PlatformDirectoryEntry> entries;
    wasReadable = PlatformListDirectory(folder, entries);
    std::sort(entries.begin(), entries.end(), IsBeforeByName);
    return entries;
}

// The name of the first entry of the folder (in sorted order) that equals the name ignoring case; "" when
// none does.
std::string FindEntryIgnoringCase(const std::string& folder, const std::string& name)
{
    bool wasReadable = false;
    for (const PlatformDirectoryEntry& entry : ListFolderSortedByName(folder, wasReadable)) {
        if (CompareStringsCaseInsensitive(entry.name, name) == 0) {
            return entry.name;
        }
    }
    return std::string();
}

bool IsRelativeStep(const std::string& component)
{
    return component == "." || component == "..";
}

std::string MatchComponentsIgnoringCase(const std::string& path)
{
    // The only caller passes a non-empty path, so front() and back() are valid.
    std::string resolved = path.front() == '/' ? "/" : "";
    bool isStillMatching = true;
    for (const std::string& component : SplitString(path, '/', false)) {
        if (component.empty()) {
            continue; // doubled, leading or trailing separators
        }
        std::string candidate = JoinPathComponent(resolved, component);
        // Only a missing component is looked up, and once one has no match the rest are appended
        // as written. E.g. "data/Maps/a.TXT" with "Data/maps/A.txt" on disk: "data" becomes
        // "Data", "Maps" becomes "maps", then "a.TXT" becomes "A.txt".
        if (isStillMatching && !IsRelativeStep(component) && PlatformGetPathType(candidate) == PLATFORM_PATH_NONE) {
            std::string match = FindEntryIgnoringCase(resolved.empty() ? "." : resolved, component);
            isStillMatching = !match.empty();
            if (isStillMatching) {
                candidate = JoinPathComponent(resolved, match);
            }
        }
        resolved = candidate;
    }
    // The split skipped empty components, so a trailing '/' is put back here.
    if (path.back() == '/' && (resolved.empty() || resolved.back() != '/')) {
        resolved += '/';
    }
    return resolved;
}

} // namespace

std::string ResolveFileSystemPath(const std::string& filePath)
{
    std::string written = UseForwardSlashes(filePath);
    if (written.empty() || PlatformGetPathType(written) != PLATFORM_PATH_NONE) {
        return written;
    }
    return MatchComponentsIgnoringCase(written);
}

// Backtracks to the latest '*' on a mismatch, letting it swallow one more character; linear for the
// patterns data files use.
bool DoesFileNameMatchPattern(const std::string& name, const std::string& pattern)
{
    size_t n = 0, p = 0;
    size_t starPattern = std::string::npos, starName = 0;
    // E.g. "ab.txt" against "*.txt": the star is noted at p 0, '.' fails on 'a' and then on 'b',
    // each time letting the star swallow one more character, and then ".txt" matches.
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = p++;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || LowerCase(pattern[p]) == LowerCase(name[n]))) {
            ++n;
            ++p;
        } else if (starPattern != std::string::npos) {
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left at the end match nothing, so "abc" matches "abc*".
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

bool FindFileSystemEntries(const std::string& searchPath, std::vector<PlatformDirectoryEntry>& entries)
{
    std::string written = UseForwardSlashes(searchPath);
    size_t lastSeparator = written.rfind('/');
    // E.g. "Data\\*.xml" gives folder "Data/" and pattern "*.xml".
    std::string pattern = lastSeparator == std::string::npos ? written : written.substr(lastSeparator + 1);
    std::string folder = lastSeparator == std::string::npos ? "." : written.substr(0, lastSeparator + 1);

    bool wasReadable = false;
    std::vector<PlatformDirectoryEntry> listing = ListFolderSortedByName(ResolveFileSystemPath(folder), wasReadable);
    // Matches are appended without clearing entries; the return value only says whether the folder
    // could be listed.
    for (const PlatformDirectoryEntry& entry : listing) {
        if (DoesFileNameMatchPattern(entry.name, pattern)) {
            entries.push_back(entry);
        }
    }
    return wasReadable;
}
