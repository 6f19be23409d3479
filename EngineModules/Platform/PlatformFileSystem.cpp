#include "Platform/PlatformFileSystem.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsDotOrDotDot(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// Entries are looked at relative to their folder's descriptor, so the folder path is not rebuilt per entry.
bool DescribeEntry(int folderDescriptor, const char* name, PlatformDirectoryEntry& entry)
{
    struct stat info;
    if (fstatat(folderDescriptor, name, &info, 0) != 0) {
        return false; // a dangling link or an entry removed meanwhile: nothing to open there
    }
    entry.name = name;
    entry.isDirectory = S_ISDIR(info.st_mode);
    entry.sizeInBytes = entry.isDirectory ? 0 : static_cast<uint64_t>(info.st_size);
    return true;
}

} // namespace

PlatformPathType PlatformGetPathType(const std::string& path)
{
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0) {
        return PLATFORM_PATH_NONE;
    }
    return S_ISDIR(info.st_mode) ? PLATFORM_PATH_DIRECTORY : PLATFORM_PATH_FILE;
}

bool PlatformListDirectory(const std::string& folder, std::vector<PlatformDirectoryEntry>& entries)
{
    DIR* directory = opendir(folder.empty() ? "." : folder.c_str());
    if (!directory) {
        return false;
    }
    int folderDescriptor = dirfd(directory);
    while (const dirent* found = readdir(directory)) {
        PlatformDirectoryEntry entry;
        if (!IsDotOrDotDot(found->d_name) && DescribeEntry(folderDescriptor, found->d_name, entry)) {
            entries.push_back(entry);
        }
    }
    closedir(directory);
    return true;
}

bool PlatformCreateDirectory(const std::string& path)
{
    return !path.empty() && mkdir(path.c_str(), 0755) == 0;
}

std::string PlatformGetCurrentDirectory()
{
    std::string buffer(256, '\0');
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return std::string();
        }
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(std::strlen(buffer.c_str()));
    return buffer;
}
