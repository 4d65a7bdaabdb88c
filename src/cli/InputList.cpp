#include "cli/InputList.h"

#include "filelist/AcceptedInputs.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace quillory::cli {

namespace {

void AppendAll(FileList& list, const std::vector<FileEntry>& entries)
{
    for (const FileEntry& entry : entries)
        list.Append(entry);
}

}  // namespace

InputList BuildInputList(
    const CliCommand& command, const std::vector<std::string>& inputs, const SettingsStore& settings)
{
    if (inputs.empty())
        return {{}, UsageError(command, "no INPUT given")};

    InputList list;
    for (const std::string& input : inputs) {
        std::error_code error;
        std::filesystem::file_status status = std::filesystem::status(input, error);
        if (input.empty() || !std::filesystem::exists(status))
            return {{}, UsageError(command, "no such file or folder: \"" + input + "\"")};

        std::string path = std::filesystem::absolute(input, error).string();
        if (!std::filesystem::is_directory(status)) {
            AppendAll(list.files, AcceptedFiles({path}, settings));
            continue;
        }
        auto folderFiles = AcceptedFilesOfFolder(path, settings);
        if (!folderFiles) {
            std::cerr << "quillory-cli: cannot list the folder \"" << input << "\"\n";
            return {{}, kExitFailed};
        }
        AppendAll(list.files, *folderFiles);
    }
    list.files.SortByName();
    return list;
}

}  // namespace quillory::cli
