/*
 * POSIX implementation of the platform's file services: path queries, directory listing and
 * creation, the working and data folders, and writing a whole file. PlatformWriteFileReplacing
 * writes a regular file through a temporary file beside the target. It flushes and closes that
 * file, renames it over the target, then syncs the folder, so the target holds either its old or
 * its new contents. Other existing files that are not directories are truncated and rewritten in
 * place.
 */
#include "Platform/PlatformFileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

// The file a symbolic link leads to, so that the link itself stays; the path itself when it names no
// existing file.
std::string FollowLinks(const std::string& path)
{
    // realpath resolves every link and makes the path absolute, so a link is left in place and the
    // file it names is replaced.
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) {
        return path;
    }
    std::string target(resolved);
    std::free(resolved);
    return target;
}

std::string GetFolderOf(const std::string& path)
{
    // For example, "save.dat" gives ".", "/save.dat" gives "/" and "/d/save.dat" gives "/d".
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int file, const void* bytes, size_t size)
{
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        ssize_t written = write(file, next, size);
        // A write interrupted by a signal is retried. A write of zero bytes counts as failure, so
        // the loop cannot spin.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        next += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

PlatformWriteResult WriteInPlace(const std::string& path, const void* bytes, size_t size)
{
    // Without O_CREAT this only opens a file that exists, and O_TRUNC drops its old contents
    // before the write.
    int file = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (file < 0) {
        return PLATFORM_WRITE_CANNOT_OPEN;
    }
    bool written = WriteAll(file, bytes, size);
    // The file is closed even after a failed write, and a failing close also makes the result a
    // failure.
    bool closed = close(file) == 0;
    return written && closed ? PLATFORM_WRITE_OK : PLATFORM_WRITE_FAILED;
}

// A new, hidden file beside the target, created with the permissions a new file gets; -1 when none can be
// made there.
int CreateTemporaryFileBeside(const std::string& target, std::string& temporaryPath)
{
    static unsigned counter = 0;
    // The name is "." plus the target's name, ".new-", the process id, "-" and the counter. For
    // example, "/d/save.dat" in process 42 gives "/d/.save.dat.new-42-1" when the counter starts.
    size_t nameStart = target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = target.substr(0, nameStart) + "." + target.substr(nameStart) + ".new-" +
                        std::to_string(getpid()) + "-" + std::to_string(++counter);
        int file = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // O_EXCL makes sure the file is new. Only a name already taken leads to another try; any
        // other error returns -1 at once.
        if (file >= 0 || errno != EEXIST) {
            return file;
        }
    }
    return -1;
}

// Owner and permissions follow the file being replaced where the system allows it.
void CopyOwnerAndPermissions(int file, const struct stat& old)
{
    (void)!fchown(file, old.st_uid, old.st_gid);
    (void)!fchmod(file, old.st_mode & 07777);
}

// The rename itself is only on the disk once the folder is.
void SyncFolder(const std::string& folder)
{
    int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        // Errors of the folder sync are ignored because the rename has already happened.
        fsync(handle);
        close(handle);
    }
}

} // namespace

PlatformPathInfo PlatformGetPathInfo(const std::string& path)
{
    PlatformPathInfo info;
    struct stat status;
    // stat follows links, and anything that is not a directory, devices and pipes included, counts
    // as a file. A directory's size is given as 0.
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
    // Names are appended to what names already holds, in readdir's order. An empty folder argument
    // means the current one.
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
    // Fails when the path already exists; the mode is reduced by the umask.
    return !path.empty() && mkdir(path.c_str(), 0755) == 0;
}

std::string PlatformGetCurrentDirectory()
{
    std::string buffer(256, '\0');
    // The buffer doubles while the path is too long for it, then the string is cut at the
    // terminating NUL.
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
    // A relative XDG_DATA_HOME is ignored. For example, HOME "/home/u/" gives
    // "/home/u/.local/share".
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

PlatformWriteResult PlatformWriteFileReplacing(const std::string& path, const void* bytes, size_t size)
{
    if (path.empty()) {
        return PLATFORM_WRITE_CANNOT_OPEN;
    }
    std::string target = FollowLinks(path);
    struct stat old;
    bool exists = stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        return PLATFORM_WRITE_CANNOT_OPEN;
    }
    // Devices, pipes and the like cannot be replaced by a rename, so they are written in place.
    if (exists && !S_ISREG(old.st_mode)) {
        return WriteInPlace(target, bytes, size);
    }
    std::string temporaryPath;
    int file = CreateTemporaryFileBeside(target, temporaryPath);
    if (file < 0) {
        return PLATFORM_WRITE_CANNOT_OPEN;
    }
    // A new target keeps the temporary file's umask-based permissions.
    if (exists) {
        CopyOwnerAndPermissions(file, old);
    }
    bool complete = WriteAll(file, bytes, size) && fsync(file) == 0;
    // close comes before the &&, so the file is closed even when writing or fsync failed.
    complete = close(file) == 0 && complete;
    // On any failure the temporary file is removed and the target is left untouched.
    if (!complete || std::rename(temporaryPath.c_str(), target.c_str()) != 0) {
        unlink(temporaryPath.c_str());
        return PLATFORM_WRITE_FAILED;
    }
    SyncFolder(GetFolderOf(target));
    return PLATFORM_WRITE_OK;
}
