#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the test ends.
// Files and folders are created from '/'-separated paths relative to it. WorkingFolderChange makes a
// folder the working folder for one test (data paths are relative to the working folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn-test-XXXXXX").string();
        char* created = mkdtemp(pattern.data());
        if (!created) {
            ADD_FAILURE() << "cannot create a temporary folder";
        }
        m_root = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& GetPath() const { return m_root; }
    std::string GetPath(const std::string& relative) const { return m_root + "/" + relative; }

    void AddFolder(const std::string& relative) const { std::filesystem::create_directories(GetPath(relative)); }

    // Creates the file (and its folders) holding exactly the given bytes.
    void AddFile(const std::string& relative, const std::string& bytes) const
    {
        std::filesystem::path file = GetPath(relative);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

private:
    std::string m_root;
};

class WorkingFolderChange
{
public:
    explicit WorkingFolderChange(const std::string& folder) : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolderChange() { std::filesystem::current_path(m_previous); }
    WorkingFolderChange(const WorkingFolderChange&) = delete;
    WorkingFolderChange& operator=(const WorkingFolderChange&) = delete;

private:
    std::filesystem::path m_previous;
};
