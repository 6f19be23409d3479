// A whole game folder in one input, so that files can break the game together (a map with the entity types
// it names, an event trigger with the map that fires it). The input is cut at lines that begin with "@@ ":
// the text before the first such line is G/Game.xml, and each "@@ <path>" line starts the file at that path
// under data/ (G/Sprites.xml, G/Maps/A.Map.xml, Global/EntityTypes.xml, ...). The game in data/G loads or is
// refused with a message, and a loaded game opens every map and plays a few frames on it.
#include "FuzzGameFolder.h"
#include "fuzz/support/FuzzSupport.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr const char* PACKED_GAME_FOLDER = "G";
constexpr const char* PART_MARKER = "@@ ";

struct PackedFile
{
    std::string path; // under data/
    std::string bytes;
};

// Only plain relative paths: the files are written, and a path must not lead out of data/.
bool IsSafePartPath(const std::string& path)
{
    const std::filesystem::path parsed(path);
    if (path.empty() || parsed.is_absolute() || path.find('\0') != std::string::npos) {
        return false;
    }
    for (const std::filesystem::path& piece : parsed) {
        if (piece.empty() || piece == "." || piece == "..") {
            return false;
        }
    }
    return true;
}

std::vector<PackedFile> UnpackGameFolder(const std::string& text)
{
    std::vector<PackedFile> files = {{std::string(PACKED_GAME_FOLDER) + "/Game.xml", ""}};
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        lineEnd = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
        const std::string line = text.substr(lineStart, lineEnd - lineStart);
        if (line.rfind(PART_MARKER, 0) == 0) {
            std::string path = line.substr(std::char_traits<char>::length(PART_MARKER));
            while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) {
                path.pop_back();
            }
            files.push_back({path, ""});
        } else {
            files.back().bytes += line;
        }
        lineStart = lineEnd;
    }
    return files;
}

// data/ is the process's own empty folder (this target has no data folder to link to), emptied before each
// input; a link there would lead into the repository.
void WritePackedFiles(const std::vector<PackedFile>& files)
{
    const std::filesystem::path dataFolder = std::filesystem::path(VornPath::DATA_FOLDER).parent_path();
    if (std::filesystem::is_symlink(dataFolder)) {
        ReportFinding("the game-folder target's data folder is a link, and the target writes into it");
    }
    std::error_code ignored;
    std::vector<std::filesystem::path> earlierEntries;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder, ignored)) {
        earlierEntries.push_back(entry.path());
    }
    for (const std::filesystem::path& entry : earlierEntries) {
        std::filesystem::remove_all(entry, ignored);
    }
    for (const PackedFile& file : files) {
        if (!IsSafePartPath(file.path)) {
            continue;
        }
        const std::filesystem::path path = dataFolder / file.path;
        std::filesystem::create_directories(path.parent_path(), ignored);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << file.bytes;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PrepareFuzzGameEngine();
    WritePackedFiles(UnpackGameFolder(InputText(data, size)));
    return RunReader([] { LoadFuzzGame(PACKED_GAME_FOLDER); });
}
