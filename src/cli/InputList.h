#pragma once

#include "cli/CliCommand.h"
#include "filelist/FileList.h"
#include "settings/SettingsStore.h"

#include <string>
#include <vector>

namespace quillory::cli {

// The input list of a command, or the exit status of a problem with the inputs (already reported).
struct InputList {
    FileList files;
    int status = kExitDone;
};

// Builds the list from the command's INPUT arguments as the window's list commands do: an image file is
// taken like a picked file, a folder like an opened folder, each by the naming rule in `settings`; all go
// into one list, sorted by name, each file once however often it is given. Relative inputs are made absolute first, as
// a file dialog delivers them. No INPUT, or one that does not exist, is a usage error of `command`; a folder that
// cannot be listed fails. A file the rule does not take, and a folder of which it takes nothing, get a warning with the
// reason; two entries that make one pic get a warning naming both. A list that stays empty fails with a message that
// names the rule in force.
InputList BuildInputList(
    const CliCommand& command, const std::vector<std::string>& inputs, const SettingsStore& settings);

}  // namespace quillory::cli
