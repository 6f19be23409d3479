/*
 * Decides where user files go and makes that folder. GetCustomUserBaseFolder gives the
 * -userBaseDir value, ending in a separator. Its result is passed as customBaseFolder to
 * ChooseUserDataPath, which falls back to the application-data folder. CreateFolderWithParents
 * then builds the chosen path one level at a time.
 */
#include "Core/Files/UserDataFolder.h"

#include "Core/CommandLineOptions.h"
#include "Platform/PlatformFileSystem.h"

namespace {

constexpr const char* USER_BASE_FOLDER_OPTION = "userBaseDir";

bool EndsWithSeparator(const std::string& path)
{
    return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

bool IsFolder(const std::string& path)
{
    return PlatformGetPathInfo(path).type == PLATFORM_PATH_DIRECTORY;
}

} // namespace

std::string GetCustomUserBaseFolder()
{
    std::string folder = GetCommandLineOptionValue(USER_BASE_FOLDER_OPTION);
    // Adding the separator lets file names be appended directly to the folder text.
    if (!folder.empty() && !EndsWithSeparator(folder)) {
        folder += '/';
    }
    return folder;
}

std::string ChooseUserDataPath(const std::string& customBaseFolder, const std::string& applicationDataFolder,
                               const std::string& userDataFolderName)
{
    if (!customBaseFolder.empty()) {
        return customBaseFolder;
    }
    if (applicationDataFolder.empty()) {
        return userDataFolderName;
    }
    // No '/' is added when the application-data folder already ends in either separator.
    return applicationDataFolder + (EndsWithSeparator(applicationDataFolder) ? "" : "/") + userDataFolderName;
}

// Each missing folder along the path is made in turn, from the outermost; a folder that another process
// makes meanwhile is as good as one made here.
bool CreateFolderWithParents(const std::string& path)
{
    // The search starts at index 1 so that the leading '/' of an absolute path gives no empty
    // parent. For example, "a/b/c" makes "a", then "a/b", then "a/b/c"; creation results are
    // ignored and only the final check decides.
    for (size_t end = path.find_first_of("/\\", 1); end != std::string::npos;
         end = path.find_first_of("/\\", end + 1)) {
        std::string parent = path.substr(0, end);
        if (!IsFolder(parent)) {
            PlatformCreateDirectory(parent);
        }
    }
    if (!path.empty() && !IsFolder(path)) {
        PlatformCreateDirectory(path);
    }
    return IsFolder(path);
}
