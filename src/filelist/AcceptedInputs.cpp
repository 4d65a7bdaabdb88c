/*
 * Turns picked paths or a folder's listing into list entries, keeping those that pass
 * IsAcceptedInput. Both functions read the naming settings once per call, so one rule holds for
 * the whole batch even if the store changes later. Neither sorts its result or drops duplicates.
 */
#include "filelist/AcceptedInputs.h"

#include "filelist/NamingRules.h"
#include "filelist/PathHelpers.h"

#include <filesystem>
#include <system_error>

namespace quillory {

std::vector<FileEntry> AcceptedFiles(const std::vector<std::string>& paths, const SettingsStore& settings)
{
    NamingSettings naming = NamingSettings::Read(settings);
    std::vector<FileEntry> accepted;
    for (const std::string& path : paths) {
        if (IsAcceptedInput(path, naming))
            accepted.push_back({FileNameOf(path), path});
    }
    return accepted;
}

std::optional<std::vector<FileEntry>> AcceptedFilesOfFolder(const std::string& folder, const SettingsStore& settings)
{
    // The final separator lets a name be appended directly: "/in" and "p1.tif" give "/in/p1.tif".
    std::string prefix = WithFinalSeparator(folder);
    std::error_code error;
    // With an error code the constructor reports a folder that cannot be opened instead of
    // throwing.
    std::filesystem::directory_iterator entries(prefix, error);
    if (error)
        return std::nullopt;

    NamingSettings naming = NamingSettings::Read(settings);
    std::vector<FileEntry> accepted;
    // A failing increment makes the iterator equal to the end, so the loop stops and the files
    // gathered so far are returned.
    for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::string name = entries->path().filename().string();
        // When the type cannot be found out, is_directory gives false and the entry goes on to the
        // name test. Links are followed, so a link to a folder is skipped too.
        std::error_code ignored;
        if (name.starts_with(".") || entries->is_directory(ignored))
            continue;
        std::string path = prefix + name;
        if (IsAcceptedInput(path, naming))
            accepted.push_back({name, path});
    }
    return accepted;
}

}  // namespace quillory
