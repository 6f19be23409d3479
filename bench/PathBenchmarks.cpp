// Costs of finding data files: an exact path must stay one look-up; a path in another letter case pays for
// the folder listings; a folder search lists, sorts and matches a folder sized like a game's UI folder.
#include "Core/Files/FileSystemLookup.h"
#include "Core/Files/VornPath.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// data/Global/UI with 300 files, built once in a temporary folder that becomes the working folder.
class DataFolderTree
{
public:
    DataFolderTree()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn-bench-XXXXXX").string();
        m_root = mkdtemp(pattern.data()) ? pattern : std::string();
        std::filesystem::create_directories(m_root + "/data/Global/UI");
        for (int i = 0; i < 300; ++i) {
            const char* ending = i % 3 == 0 ? ".Skin.xml" : ".Layout.xml";
            std::ofstream(m_root + "/data/Global/UI/Widget" + std::to_string(i) + ending) << "<skin/>";
        }
        std::filesystem::current_path(m_root);
    }
    ~DataFolderTree() { std::filesystem::remove_all(m_root); }

private:
    std::string m_root;
};

const DataFolderTree& GetTree()
{
    static DataFolderTree tree;
    return tree;
}

} // namespace

static void BM_ResolveExactPath(benchmark::State& state)
{
    GetTree();
    VornPath path(PATH_KIND_DATA, "Global/UI/Widget150.Skin.xml");
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.GetFileSystemPath());
    }
}
BENCHMARK(BM_ResolveExactPath);

static void BM_ResolvePathInOtherLetterCase(benchmark::State& state)
{
    GetTree();
    VornPath path(PATH_KIND_DATA, "GLOBAL\\ui\\widget150.skin.XML");
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.GetFileSystemPath());
    }
}
BENCHMARK(BM_ResolvePathInOtherLetterCase);

static void BM_FindFilesMatchingPattern(benchmark::State& state)
{
    GetTree();
    VornPath folder(PATH_KIND_DATA, "Global/UI");
    for (auto _ : state) {
        benchmark::DoNotOptimize(VornPath::FindFilesMatchingPattern(folder, "*.Skin.xml", ""));
    }
}
BENCHMARK(BM_FindFilesMatchingPattern);

BENCHMARK_MAIN();
