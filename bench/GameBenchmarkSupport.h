#pragma once
// What the game benchmarks share: a game host with a clock of its own, and a game folder written once into a
// temporary folder that is the working folder while it lives (data paths are relative to it) and is removed
// with everything in it at the end.
#include "gamecode/Game/QuillonGameHost.h"

#include "Core/Time/Clock.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

class BenchmarkHost : public QuillonGameHost
{
public:
    Clock* GetGameClock() const override { return &m_clock; }
    int GetFrameNumber() const override { return 0; }
    mutable Clock m_clock;
};

// The game folder data/<name>/ with the files given as (path below it, text).
class BenchmarkGameFolder
{
public:
    BenchmarkGameFolder(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files)
        : m_previous(std::filesystem::current_path())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn-bench-game-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        m_root = pattern;
        std::filesystem::current_path(m_root);
        for (const auto& [path, text] : files) {
            const std::filesystem::path file = "data/" + name + "/" + path;
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << text;
        }
    }
    ~BenchmarkGameFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(m_previous, ignored);
        std::filesystem::remove_all(m_root, ignored);
    }
    BenchmarkGameFolder(const BenchmarkGameFolder&) = delete;
    BenchmarkGameFolder& operator=(const BenchmarkGameFolder&) = delete;

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_root;
};
