/*
 * Gives every fuzz target one private working folder and text-only message boxes, both set up on
 * the first PrepareEngineForFuzzing call and kept until the process ends; input files are written
 * relative to that folder, and a finding ends the process through abort.
 */
#include "fuzz/support/FuzzSupport.h"

#include "Platform/PlatformMessageBox.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// The temporary working folder, removed when the process ends. Removing it removes the link data/ itself,
// never what the link leads to.
class FuzzWorkingFolder
{
public:
    FuzzWorkingFolder()
    {
        // mkdtemp rewrites the trailing XXXXXX in place, so the string must stay writable, and
        // afterwards it names the new folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("cannot make the fuzz working folder");
            std::abort();
        }
        m_path = pattern;
        std::filesystem::path dataFolder(VORN_FUZZ_DATA_FOLDER);
        if (std::filesystem::is_directory(dataFolder)) {
            std::filesystem::create_directory_symlink(dataFolder, m_path / "data");
        } else {
            std::filesystem::create_directory(m_path / "data");
        }
        std::filesystem::create_directory(m_path / "input");
        // Making it the current folder is what lets WriteInputFile use the relative path
        // input/<name>.
        std::filesystem::current_path(m_path);
    }
    ~FuzzWorkingFolder()
    {
        std::error_code ignored;
        // Steps out to the parent before removing the folder, and sends errors to an ignored code
        // so that teardown at exit never throws.
        std::filesystem::current_path(m_path.parent_path(), ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    FuzzWorkingFolder(const FuzzWorkingFolder&) = delete;
    FuzzWorkingFolder& operator=(const FuzzWorkingFolder&) = delete;

private:
    std::filesystem::path m_path;
};

} // namespace

void PrepareEngineForFuzzing()
{
    // Function-local statics run once, on the first call, so message boxes become text before the
    // folder is made, and the folder lives until static destruction at exit.
    static const bool prepared = [] {
        PlatformSetMessageBoxesAsText(true);
        return true;
    }();
    static FuzzWorkingFolder workingFolder;
    (void)prepared;
}

VornPath WriteInputFile(const uint8_t* data, size_t size, const std::string& fileName)
{
    PrepareEngineForFuzzing();
    std::string path = "input/" + fileName;
    // Truncating drops the bytes of a longer earlier input written to the same file name.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return VornPath(PATH_KIND_AS_IS, path);
}

void ReportFinding(const std::string& message)
{
    std::fprintf(stderr, "FUZZ FINDING: %s\n", message.c_str());
    // Flushed first so that the message is out before abort ends the process.
    std::fflush(stderr);
    std::abort();
}
