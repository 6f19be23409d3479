#pragma once
// The working folder an end-to-end test runs the real program in: the shipped data folder, and a user
// autoexec script of console lines that the program runs once it has started.
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// How many lines of the text hold the start and, after it on the same line, the end: the lines a tracked
// widget writes to the log, say.
inline size_t CountLinesWith(const std::string& text, const std::string& start, const std::string& end)
{
    size_t count = 0;
    for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
        const size_t lineEnd = text.find('\n', at);
        count += text.substr(at, lineEnd - at).find(end) != std::string::npos ? 1 : 0;
    }
    return count;
}

// The user-data folder is "user-data" in the test's folder.
inline void PrepareProgramFolder(const TemporaryFolder& folder, const std::vector<std::string>& autoexecLines)
{
    std::filesystem::copy(QUILLON_DATA_FOLDER, folder.GetPath("data"), std::filesystem::copy_options::recursive);
    std::string script = "<ExecuteScript>\n";
    for (const std::string& line : autoexecLines) {
        script += "\t<Execute>" + line + "</Execute>\n";
    }
    WriteFile(folder.GetPath("user-data/autoexec.ExecuteScript.xml"), script + "</ExecuteScript>\n");
}
