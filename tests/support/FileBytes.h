#pragma once
// A file's bytes as they are on disk, read with the standard library alone so the engine's own file code
// is not what checks itself. A file that cannot be read gives no bytes.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
