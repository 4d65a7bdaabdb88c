#pragma once

#include <string>

namespace quillory {

// The files a run writes under temporary names outside its work folders (the join's file beside the output),
// recorded in the work folder while they may exist, so that whoever ends the run, or the next run on the folder,
// removes what a killed run left. Callable from any thread.

// Makes a new empty file named "." + the name of `finalPath` + a unique part + `suffix`, beside it, with the
// permissions of a new file, recorded before it is made; its path, or empty with errno set.
std::string MakeRecordedTemporary(
    const std::string& workFolder, const std::string& finalPath, const std::string& suffix);
// The file has been renamed or removed.
void ForgetTemporary(const std::string& workFolder, const std::string& path);
// Removes every recorded file that is left, and the record.
void RemoveRecordedTemporaries(const std::string& workFolder);

}  // namespace quillory
