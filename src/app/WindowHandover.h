#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillory {

// One window per program folder: a second start hands its files to the window open on the same work folder,
// over a local socket, and ends, so that its start never touches the first window's settings.

// The folder of the user's own in `tempFolder` for their sockets when there is no XDG_RUNTIME_DIR.
std::string UserSocketFolder(const std::string& tempFolder, unsigned userId);
// The socket's path: in `runtimeFolder` (XDG_RUNTIME_DIR, the user's own) when there is one, else in
// UserSocketFolder; the name is derived from the work folder.
std::string WindowSocketPath(
    const std::string& workFolder, const std::string& runtimeFolder, const std::string& tempFolder, unsigned userId);

// What the second start sends: a header and each absolute path, each ended by '\0', then an empty field.
std::string HandoverMessage(const std::vector<std::string>& files);
// The files of a whole message; nothing while it is incomplete or when it is not a handover.
std::optional<std::vector<std::string>> HandoverFiles(const std::string& received);
// The window's answer once it has taken the files.
inline constexpr const char* kHandoverTaken = "taken\n";

}  // namespace quillory
