#pragma once

#include "support/TempFolder.h"

#include <filesystem>
#include <string>

namespace quillory::testing {

// A program folder of one test's own, made from the built one: every entry except settings.ini and tmp/.
// Executables are hard-linked (copied when that fails), not symlinked, because a program finds its folder
// through its own resolved path; folders are copied and links to tools are made again. The test's runs then
// write settings.ini and tmp/ here, and the folder goes away with the object.
class ProgramFolderCopy {
public:
    explicit ProgramFolderCopy(const std::filesystem::path& built = QUILLORY_PROGRAM_FOLDER)
    {
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
            std::string name = entry.path().filename().string();
            if (name == "settings.ini" || name == "tmp")
                continue;
            fs::path copy = m_folder.path() / name;
            if (entry.is_symlink())
                fs::copy_symlink(entry.path(), copy);
            else if (entry.is_directory())
                fs::copy(entry.path(), copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
            else
                LinkOrCopy(entry.path(), copy);
        }
    }

    // The folder with a final '/'.
    std::string path() const { return m_folder.str(); }
    // The path of one of its entries, such as "quillory-cli".
    std::string operator/(const std::string& name) const { return path() + name; }

private:
    static void LinkOrCopy(const std::filesystem::path& from, const std::filesystem::path& to)
    {
        std::error_code error;
        std::filesystem::create_hard_link(from, to, error);
        if (error)
            std::filesystem::copy_file(from, to);
    }

    TempFolder m_folder;
};

}  // namespace quillory::testing
