#pragma once

#include <optional>
#include <string>

namespace quillory {

// Checks that keep a user's local sockets the user's own.

// Makes `folder` (mode 0700) unless it is there; true only when it is a folder, not a link, owned by `userId`
// and closed to everyone else. A folder another user made first, or one left open, is not used.
bool MakeUsersOwnFolder(const std::string& folder, unsigned userId);

// The user id of the process on the other end of a connected local socket; nothing when it cannot be read.
std::optional<unsigned> PeerUserId(int socketDescriptor);

// True for a socket file that nobody listens on any more (a window that was killed left it).
bool IsDeadSocket(const std::string& path);

}  // namespace quillory
