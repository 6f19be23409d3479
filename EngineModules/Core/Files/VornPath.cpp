/*
 * Turns a path kind and its text into the name of a file to report and to open, and reads files
 * through those names. GetFilePath picks a root by kind: the application's user-data folder,
 * DATA_FOLDER, or none. GetFileSystemPath resolves that name against the disk, and DoesPathExist
 * and ReadFileIntoBuffer open only that resolved name. The name helpers split the text at its last
 * '/' or '\' and at the file name's last '.', so a dot inside a folder name never counts as an
 * extension. FindFilesMatchingPattern lists a folder and can fire one event per entry it finds.
 */
#include "Core/Files/VornPath.h"

#include "Core/ContextManagedResource.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Files/FileSystemLookup.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornApplicationInterface.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Platform/PlatformFileSystem.h"

#include <cstdio>

namespace {

const char* const NO_APPLICATION_WARNING = "WARNING: VornPath::GetFilePath() found no default instance of a "
                                           "VornApplication from which to get the UserData basedir!";

size_t FindLastSeparator(const std::string& text)
{
    return text.find_last_of("/\\");
}

// Where the file name begins: just after the last separator, or at 0.
size_t FindFileNameStart(const std::string& text)
{
    size_t lastSeparator = FindLastSeparator(text);
    // For "a/b/c.txt" the last separator is at 3, so the name starts at 4; for "c.txt" it starts
    // at 0.
    return lastSeparator == std::string::npos ? 0 : lastSeparator + 1;
}

// The last '.' of the file name; a '.' in a folder name is not an extension.
size_t FindExtensionDot(const std::string& text)
{
    size_t dot = text.rfind('.');
    // For "maps.v2/level" the dot is at 4 but the name starts at 8, so there is no extension.
    return dot == std::string::npos || dot < FindFileNameStart(text) ? std::string::npos : dot;
}

std::string GetUserDataFilePath(const std::string& pathText)
{
    // The count is tested first because the current instance is null while no application module
    // is live.
    if (VornApplicationInterface::GetLiveInstanceCount() == 0) {
        ConsolePrintf("%s", NO_APPLICATION_WARNING);
        return pathText;
    }
    // GetUserDataPath ends in a separator, so the text is appended directly.
    return VornApplicationInterface::GetCurrentInstance()->GetUserDataPath() + pathText;
}

std::string GetDataFilePath(const std::string& pathText)
{
    std::string withoutPrefix;
    // When SplitGlobalResourcePrefix reports a prefix, only the text it leaves in withoutPrefix
    // follows DATA_FOLDER; otherwise the whole text does.
    return VornPath::DATA_FOLDER + (SplitGlobalResourcePrefix(pathText, withoutPrefix) ? withoutPrefix : pathText);
}

int ClampFileSize(uint64_t sizeInBytes)
{
    // A 5,000,000,000-byte entry is stored as INT_MAX rather than a wrapped negative int.
    return sizeInBytes > static_cast<uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(sizeInBytes);
}

NamedProperties BuildFoundFileProperties(const VornPath& folder, const FileSystemEntry& entry, const VornPath& fullPath)
{
    NamedProperties properties;
    properties.Set("File Name", entry.name);
    properties.Set("File Size", ClampFileSize(entry.sizeInBytes));
    // This is the entry name alone, not joined to the folder's text; FullPath carries the joined
    // path.
    properties.Set("VornPath", VornPath(folder.kind, entry.name));
    properties.Set("FullPath", fullPath);
    return properties;
}

// The size of an open file, or -1 when it cannot be told or does not fit an int with room for the zeros.
const char* const FILE_TOO_LARGE_MESSAGE =
    "ERROR: File \"%s\" is %lld bytes long; the engine reads files of at most %lld bytes.\n";

int64_t GetOpenFileSize(std::FILE* file)
{
    if (fseeko(file, 0, SEEK_END) != 0) {
        return -1;
    }
    int64_t size = ftello(file);
    // Rewinding puts the position back at byte 0, so the following fread starts at the beginning.
    std::rewind(file);
    return size;
}

} // namespace

std::string VornPath::GetFilePath() const
{
    switch (kind) {
    case PATH_KIND_USER_DATA:
    case PATH_KIND_CUSTOM_IO:
        return GetUserDataFilePath(path);
    case PATH_KIND_DATA:
        return GetDataFilePath(path);
    default:
        // Any kind outside the four listed ones is treated like PATH_KIND_AS_IS.
        return path;
    }
}

std::string VornPath::GetFileSystemPath() const
{
    return ResolveFileSystemPath(GetFilePath());
}

std::string VornPath::GetFileName() const
{
    return path.substr(FindFileNameStart(path));
}

VornPath VornPath::GetDirectory() const
{
    size_t lastSeparator = FindLastSeparator(path);
    // For "a/b/c.txt" this gives "a/b"; for "c.txt" it gives "c.txt" unchanged.
    return VornPath(kind, lastSeparator == std::string::npos ? path : path.substr(0, lastSeparator));
}

void VornPath::SetFileName(const std::string& fileName)
{
    size_t lastSeparator = FindLastSeparator(path);
    // For "a\b.txt" and "c.png" this gives "a/c.png", because the join always uses '/'.
    path = lastSeparator == std::string::npos ? fileName : path.substr(0, lastSeparator) + "/" + fileName;
}

std::string VornPath::GetExtension() const
{
    size_t dot = FindExtensionDot(path);
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::string VornPath::GetFileNameWithoutExtension() const
{
    size_t start = FindFileNameStart(path);
    size_t dot = FindExtensionDot(path);
    // For "dir/name.tar.gz" this gives "name.tar", since only the last dot is cut.
    return dot == std::string::npos ? path.substr(start) : path.substr(start, dot - start);
}

bool VornPath::HasExtension(const std::string& extension) const
{
    size_t dot = FindExtensionDot(path);
    // substr(dot) keeps the dot, so "Grass.TGA" matches ".tga" but not "tga".
    return dot != std::string::npos && CompareStringsCaseInsensitive(path.substr(dot), extension) == 0;
}

std::vector<VornPath> VornPath::FindFilesMatchingPattern(const VornPath& folder, const std::string& pattern,
                                                         const std::string& eventName)
{
    std::vector<FileSystemEntry> entries;
    FindFileSystemEntries(folder.GetFilePath() + "/" + pattern, entries);

    std::vector<VornPath> found;
    for (const FileSystemEntry& entry : entries) {
        // Pushed before the event fires, so found.back() is this entry's full path.
        found.emplace_back(folder.kind, folder.path + "/" + entry.name);
        if (!eventName.empty()) {
            NamedProperties properties = BuildFoundFileProperties(folder, entry, found.back());
            VornEventSystem::GetInstance().FireEvent(eventName, properties);
        }
    }
    return found;
}

bool DoesPathExist(const VornPath& path)
{
    std::string fileName = path.GetFileSystemPath();
    // A folder is rejected here, before fopen gets a chance to open it.
    if (PlatformGetPathInfo(fileName).type != PLATFORM_PATH_FILE) {
        return false;
    }
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (!file) {
        return false;
    }
    std::fclose(file);
    return true;
}

int64_t ReadFileIntoBuffer(const VornPath& path, bool addFourZeroBytes, std::unique_ptr<unsigned char[]>& buffer)
{
    // Cleared first so that every failing return leaves a null buffer.
    buffer.reset();
    std::string fileName = path.GetFileSystemPath();
    // Folders open for reading here, and their "size" is meaningless.
    if (PlatformGetPathInfo(fileName).type != PLATFORM_PATH_FILE) {
        return -1;
    }
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (!file) {
        return -1;
    }
    int64_t size = GetOpenFileSize(file);
    // A negative size means the seek or tell failed; that case returns without a message.
    if (size < 0 || size > MAX_FILE_BUFFER_SIZE) {
        std::fclose(file);
        if (size > MAX_FILE_BUFFER_SIZE) {
            ConsolePrintfColored(ConsoleColors::ERROR_RED, FILE_TOO_LARGE_MESSAGE, path.GetFilePath().c_str(),
                                 static_cast<long long>(size), static_cast<long long>(MAX_FILE_BUFFER_SIZE));
        }
        return -1;
    }
    // The limit keeps size plus four within INT32_MAX. For example, a 100-byte file with the zeros
    // gets a 104-byte buffer.
    size_t bufferSize = static_cast<size_t>(size) + (addFourZeroBytes ? 4 : 0);
    buffer = std::make_unique<unsigned char[]>(bufferSize); // zero-filled
    size_t bytesRead = std::fread(buffer.get(), 1, static_cast<size_t>(size), file);
    std::fclose(file);
    // A short read returns fewer bytes than the file size, and the rest of the buffer stays zero.
    return static_cast<int64_t>(bytesRead);
}
