#pragma once
// The file-system services the engine needs beyond the C library's file functions: what a path names,
// folder listings, folder creation, the working folder and replacing a file's content safely. Paths are
// handed to the operating system as they are; the engine's own rules (separators, letter case) are applied
// before they get here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum PlatformPathType
{
    PLATFORM_PATH_NONE,
    PLATFORM_PATH_FILE,
    PLATFORM_PATH_DIRECTORY
};

struct PlatformPathInfo
{
    PlatformPathType type = PLATFORM_PATH_NONE;
    uint64_t sizeInBytes = 0; // 0 for folders
};

// What the path names, following symbolic links; NONE when nothing can be found there. Anything that is
// neither a folder nor a symbolic link to one counts as a file.
PlatformPathInfo PlatformGetPathInfo(const std::string& path);

// Appends the names of the folder's entries in the order the system gives them, without "." and "..".
// False, with nothing appended, when the folder cannot be read.
bool PlatformListDirectory(const std::string& folder, std::vector<std::string>& names);

// Creates one folder (not its parents). False when it could not be created, also when it exists already.
bool PlatformCreateDirectory(const std::string& path);

// The user's folder for the data programs keep for them: $XDG_DATA_HOME when it is set to an absolute path,
// else ~/.local/share; without a trailing separator. "" when the system names neither.
std::string PlatformGetApplicationDataFolder();

// The absolute path of the working folder, without a trailing separator (unless it is the root);
// "" when the system cannot tell.
std::string PlatformGetCurrentDirectory();

enum PlatformWriteResult
{
    PLATFORM_WRITE_OK,
    PLATFORM_WRITE_CANNOT_OPEN, // nothing could be created or opened for writing there
    PLATFORM_WRITE_FAILED       // writing, flushing or putting the new file in place failed
};

// Makes the file hold exactly these bytes. A regular file, new or existing, is written as a new file in
// the same folder, flushed to the disk and then renamed over the old one, so whatever fails (a full disk,
// a crash) the file holds either its old bytes or the new ones; the new file keeps the old one's
// permissions. A symbolic link is followed and stays a link. What is not a regular file (a device) is
// written in place.
PlatformWriteResult PlatformWriteFileReplacing(const std::string& path, const void* bytes, size_t size);
