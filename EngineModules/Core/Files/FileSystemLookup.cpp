#include "Core/Files/FileSystemLookup.h"

#include "Core/Text/StringUtilities.h"
#include "Platform/PlatformFileSystem.h"

#include <algorithm>
#include <cctype>
#include <vector>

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

// The entries of the folder that equal the name ignoring case, in sorted order.
std::vector<std::string> FindEntriesIgnoringCase(const std::string& folder, const std::string& name)
{
    std::vector<std::string> names;
    PlatformListDirectory(folder, names);
    std::vector<std::string> matches;
    for (const std::string& entry : names) {
        if (CompareStringsCaseInsensitive(entry, name) == 0) {
            matches.push_back(entry);
        }
    }
    std::sort(matches.begin(), matches.end(), IsBeforeByName);
    return matches;
}

bool IsRelativeStep(const std::string& component)
{
    return component == "." || component == "..";
}

std::vector<std::string> SplitPathComponents(const std::string& path)
{
    std::vector<std::string> components;
    for (const std::string& component : SplitString(path, '/', false)) {
        if (!component.empty()) { // doubled, leading or trailing separators
            components.push_back(component);
        }
    }
    return components;
}

// The names a component may stand for in the folder: the name as written when it exists, then every entry
// that matches it ignoring case, in sorted order.
std::vector<std::string> GetComponentCandidates(const std::string& folder, const std::string& component)
{
    if (IsRelativeStep(component)) {
        return {component};
    }
    std::vector<std::string> candidates;
    if (PlatformGetPathInfo(JoinPathComponent(folder, component)).type != PLATFORM_PATH_NONE) {
        candidates.push_back(component);
    }
    for (const std::string& match : FindEntriesIgnoringCase(folder.empty() ? "." : folder, component)) {
        if (match != component) {
            candidates.push_back(match);
        }
    }
    return candidates;
}

// The furthest a search got: how many components it matched, and the path they make.
struct DeepestMatch
{
    size_t componentCount = 0;
    std::string path;
};

// Completes resolved with the components from index on, trying the candidates of each in turn and going back
// to the next candidate of an earlier component when a later one matches nothing: a file "DATA" beside the
// folder "data" must not hide "Data/fonts/main.xml". True, with the existing path in resolved, when one is
// found; deepest keeps the longest path of existing entries met on the way.
bool FindExistingPath(const std::vector<std::string>& components, size_t index, std::string& resolved,
                      DeepestMatch& deepest)
{
    if (index > deepest.componentCount) {
        deepest = {index, resolved};
    }
    if (index == components.size()) {
        return true;
    }
    for (const std::string& candidate : GetComponentCandidates(resolved, components[index])) {
        std::string path = JoinPathComponent(resolved, candidate);
        if (FindExistingPath(components, index + 1, path, deepest)) {
            resolved = path;
            return true;
        }
    }
    return false;
}

std::string MatchComponentsIgnoringCase(const std::string& path)
{
    std::vector<std::string> components = SplitPathComponents(path);
    std::string resolved = path.front() == '/' ? "/" : "";
    DeepestMatch deepest{0, resolved};
    if (!FindExistingPath(components, 0, resolved, deepest)) {
        // Nothing of that name exists: the furthest existing folder, and the rest as written, so that a file
        // about to be created lands in the existing folder of another letter case.
        resolved = deepest.path;
        for (size_t i = deepest.componentCount; i < components.size(); ++i) {
            resolved = JoinPathComponent(resolved, components[i]);
        }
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
