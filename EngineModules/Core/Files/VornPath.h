#pragma once
// The name of every data file: a kind that says which root the path is relative to, and the path text
// ('/' or '\' as separators). GetFilePath gives the name shown in messages; GetFileSystemPath gives the
// name to open, with separators and letter case resolved against the disk (see Core/FileSystemLookup.h).
// Whatever opens a file (fopen, an image or sound library) opens GetFileSystemPath.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum VornPathKind
{
    PATH_KIND_AS_IS = 0,     // the text itself, relative to the working folder unless absolute
    PATH_KIND_USER_DATA = 1, // under the application module's user-data folder
    PATH_KIND_CUSTOM_IO = 2, // resolved like PATH_KIND_USER_DATA
    PATH_KIND_DATA = 3       // under the data folder; a leading "global:" is dropped
};

class VornPath
{
public:
    static constexpr const char* DATA_FOLDER = "data/";

    VornPath() = default;
    VornPath(int pathKind, const std::string& pathText) : kind(pathKind), path(pathText) {}

    // The file name by kind: "data/" + the text for data paths, the user-data folder + the text for the
    // user-data kinds, the text alone otherwise. Without an application module the user-data kinds print a
    // warning and give the text alone.
    std::string GetFilePath() const;
    // GetFilePath resolved against the disk: the name to open.
    std::string GetFileSystemPath() const;

    // The text after the last separator; the whole text when there is none.
    std::string GetFileName() const;
    // Same kind, the text before the last separator; the whole text when there is none.
    VornPath GetDirectory() const;
    // Replaces the text after the last separator, joining with '/'; a text without a separator becomes the
    // name.
    void SetFileName(const std::string& fileName);
    // The file name's text after its last '.'; "" when the file name has none.
    std::string GetExtension() const;
    // The file name cut before its last '.'.
    std::string GetFileNameWithoutExtension() const;
    // extension includes its dot (".tga"); compared without regard to case.
    bool HasExtension(const std::string& extension) const;

    // Every entry of the folder whose name matches the pattern (for example "*.Spline.xml", letter case
    // ignored), folders included, sorted by name. Each is a path of the folder's kind: the folder's text,
    // "/" and the name. When eventName is not empty, the event fires once per entry, right after it is
    // listed, with "File Name" (std::string), "File Size" (int), "VornPath" (the name alone) and "FullPath"
    // (the listed path). Empty when the folder does not exist.
    static std::vector<VornPath> FindFilesMatchingPattern(const VornPath& folder, const std::string& pattern,
                                                          const std::string& eventName);

    int kind = PATH_KIND_AS_IS;
    std::string path;
};

// True when the path names a file that can be opened for reading (folders are not files).
bool DoesPathExist(const VornPath& path);

// The largest file read into memory: its length, and its four zero bytes, still fit the int offsets of the
// readers (resource streams, the XML parser).
constexpr int64_t MAX_FILE_BUFFER_SIZE = INT32_MAX - 4;

// Reads the whole file into a new buffer and returns the number of bytes read. With addFourZeroBytes the
// buffer has four more bytes, all zero, so it is also a terminated text. When the file cannot be read:
// -1 and a null buffer. A file larger than MAX_FILE_BUFFER_SIZE is refused the same way, after a red line
// naming it, before anything is allocated.
int64_t ReadFileIntoBuffer(const VornPath& path, bool addFourZeroBytes, std::unique_ptr<unsigned char[]>& buffer);
