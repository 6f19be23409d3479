#include "Platform/PlatformFileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsDotOrDotDot(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

} // namespace

PlatformPathInfo PlatformGetPathInfo(const std::string& path)
{
    PlatformPathInfo info;
    struct stat status;
    if (path.empty() || stat(path.c_str(), &status) != 0) {
        return info;
    }
    info.type = S_ISDIR(status.st_mode) ? PLATFORM_PATH_DIRECTORY : PLATFORM_PATH_FILE;
    info.sizeInBytes = info.type == PLATFORM_PATH_FILE ? static_cast<uint64_t>(status.st_size) : 0;
    return info;
}

bool PlatformListDirectory(const std::string& folder, std::vector<std::string>& names)
{
    DIR* directory = opendir(folder.empty() ? "." : folder.c_str());
    if (!directory) {
        return false;
    }
    while (const dirent* found = readdir(directory)) {
        if (!IsDotOrDotDot(found->d_name)) {
            names.emplace_back(found->d_name);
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

std::string PlatformGetApplicationDataFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') {
        return dataHome;
    }
    const char* home = std::getenv("HOME");
    if (!home || home[0] == '\0') {
        return std::string();
    }
    std::string folder = home;
    if (folder.back() == '/') {
        folder.pop_back();
    }
    return folder + "/.local/share";
}
