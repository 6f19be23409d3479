#include "Core/Files/FileSystemLookup.h"

#include "Core/Text/StringUtilities.h"
#include "Platform/PlatformFileSystem.h"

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

bool IsBeforeByName(const std::string& a, const std::string& b)
{
    int byLowerCase = CompareStringsCaseInsensitive(a, b);
    return byLowerCase != 0 ? byLowerCase < 0 : a < b;
}

// The entry of the folder that equals the name ignoring case, the first in sorted order when several do;
// "" when none does.
std::string FindEntryIgnoringCase(const std::string& folder, const std::string& name)
{
    std::vector<std::string> names;
    PlatformListDirectory(folder, names);
    std::string best;
    for (const std::string& entry : names) {
        if (CompareStringsCaseInsensitive(entry, name) == 0 && (best.empty() || IsBeforeByName(entry, best))) {
            best = entry;
        }
    }
    return best;
}

bool IsRelativeStep(const std::string& component)
{
    return component == "." || component == "..";
}

std::string MatchComponentsIgnoringCase(const std::string& path)
{
    std::string resolved = path.front() == '/' ? "/" : "";
    bool isStillMatching = true;
    for (const std::string& component : SplitString(path, '/', false)) {
        if (component.empty()) {
            continue; // doubled, leading or trailing separators
        }
        std::string candidate = JoinPathComponent(resolved, component);
        if (isStillMatching && !IsRelativeStep(component) &&
            PlatformGetPathInfo(candidate).type == PLATFORM_PATH_NONE) {
            std::string match = FindEntryIgnoringCase(resolved.empty() ? "." : resolved, component);
            isStillMatching = !match.empty();
            if (isStillMatching) {
                candidate = JoinPathComponent(resolved, match);
            }
        }
        resolved = candidate;
    }
    if (path.back() == '/' && (resolved.empty() || resolved.back() != '/')) {
        resolved += '/';
    }
    return resolved;
}

} // namespace

std::string ResolveFileSystemPath(const std::string& filePath)
{
    std::string written = UseForwardSlashes(filePath);
    if (written.empty() || PlatformGetPathInfo(written).type != PLATFORM_PATH_NONE) {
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
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

// Only the matching entries are looked at: a folder may hold many files that the pattern leaves out.
bool FindFileSystemEntries(const std::string& searchPath, std::vector<FileSystemEntry>& entries)
{
    std::string written = UseForwardSlashes(searchPath);
    size_t lastSeparator = written.rfind('/');
    std::string pattern = lastSeparator == std::string::npos ? written : written.substr(lastSeparator + 1);
    std::string folder =
        ResolveFileSystemPath(lastSeparator == std::string::npos ? "." : written.substr(0, lastSeparator + 1));

    std::vector<std::string> names;
    if (!PlatformListDirectory(folder, names)) {
        return false;
    }
    std::sort(names.begin(), names.end(), IsBeforeByName);
    for (const std::string& name : names) {
        if (!DoesFileNameMatchPattern(name, pattern)) {
            continue;
        }
        PlatformPathInfo info = PlatformGetPathInfo(JoinPathComponent(folder, name));
        if (info.type != PLATFORM_PATH_NONE) {
            entries.push_back(FileSystemEntry{name, info.sizeInBytes, info.type == PLATFORM_PATH_DIRECTORY});
        }
    }
    return true;
}
