/*
 * Turns the INPUT arguments of a command into one sorted list of accepted files, or into an exit
 * status once the problem has been reported. Files and folders are handled in the order given,
 * filtered by the naming rule and merged through one set of resolved paths, which drops repeats
 * across all arguments. Sorting comes last, followed by the warnings about entries that share a
 * pic.
 */
#include "cli/InputList.h"

#include "cli/ConsoleWriter.h"
#include "cli/NamingRuleText.h"
#include "filelist/AcceptedInputs.h"
#include "filelist/NamingRules.h"

#include <filesystem>
#include <map>
#include <set>
#include <system_error>

namespace quillory::cli {

namespace {

void Warn(const std::string& text)
{
    StderrConsole().WriteLine("quillory-cli: warning: " + text);
}

// Appends the entries whose files are not in the list yet: an input given twice (or a file given with its
// folder) is taken once.
void AppendNew(FileList& list, std::set<std::string>& taken, const std::vector<FileEntry>& entries)
{
    for (const FileEntry& entry : entries) {
        std::error_code error;
        // The key resolves links and "..", so different spellings of one file match; if that
        // fails, the path is tidied as text alone. The key serves for comparison only: the list
        // keeps the entry as it came.
        std::filesystem::path file = std::filesystem::weakly_canonical(entry.path, error);
        if (error)
            file = std::filesystem::path(entry.path).lexically_normal();
        if (taken.insert(file.string()).second)
            list.Append(entry);
    }
}

// Entries that make the same pic, each named with the one before it in list order: the later one's pic is
// what stays.
void WarnOfSharedPics(const FileList& files, const NamingSettings& naming)
{
    // Holds the latest row for each pic name, so three rows A, B and C with one pic give two
    // warnings, A with B and B with C.
    std::map<std::string, int> lastMaker;
    for (int row = 0; row < files.Count(); ++row) {
        const std::string pic = PicBaseName(files.At(row).path, naming) + ".djvu";
        auto [found, first] = lastMaker.try_emplace(pic, row);
        if (first)
            continue;
        Warn("\"" + files.At(found->second).path + "\" and \"" + files.At(row).path + "\" make the same pic \"" + pic
            + "\"; the pic of the later one, \"" + files.At(row).name + "\", is the one kept");
        found->second = row;
    }
}

}  // namespace

InputList BuildInputList(
    const CliCommand& command, const std::vector<std::string>& inputs, const SettingsStore& settings)
{
    if (inputs.empty())
        return {{}, UsageError(command, "no INPUT given")};

    const NamingSettings naming = NamingSettings::Read(settings);
    InputList list;
    std::set<std::string> taken;
    for (const std::string& input : inputs) {
        std::error_code error;
        // The error_code form does not throw; a status that could not be read counts as not
        // existing below.
        std::filesystem::file_status status = std::filesystem::status(input, error);
        if (input.empty() || !std::filesystem::exists(status))
            return {{}, UsageError(command, "no such file or folder: \"" + input + "\"")};

        std::string path = std::filesystem::absolute(input, error).string();
        if (!std::filesystem::is_directory(status)) {
            std::vector<FileEntry> accepted = AcceptedFiles({path}, settings);
            if (accepted.empty())
                Warn("\"" + input + "\" is not taken: " + RejectionReason(path, naming));
            AppendNew(list.files, taken, accepted);
            continue;
        }
        auto folderFiles = AcceptedFilesOfFolder(path, settings);
        // No value means that the folder could not be listed, which ends the command; an empty
        // list is just a warning.
        if (!folderFiles) {
            StderrConsole().WriteLine("quillory-cli: cannot list the folder \"" + input + "\"");
            return {{}, kExitFailed};
        }
        if (folderFiles->empty())
            Warn("the folder \"" + input + "\" holds no file that the naming rule takes (" + NamingRuleText(naming)
                + "; image files: " + ImageExtensionsText() + ")");
        AppendNew(list.files, taken, *folderFiles);
    }
    // Reached when each input was valid but none gave a file, so the warnings above have already
    // been written.
    if (list.files.Count() == 0) {
        StderrConsole().WriteLine("quillory-cli: no input is accepted, so nothing is done. The naming rule in force is "
            + NamingRuleText(naming) + "; image files have the extensions " + ImageExtensionsText() + ".");
        return {{}, kExitFailed};
    }
    // Must come before the check for shared pics, which names the later of two entries by list
    // order.
    list.files.SortByName();
    WarnOfSharedPics(list.files, naming);
    return list;
}

}  // namespace quillory::cli
