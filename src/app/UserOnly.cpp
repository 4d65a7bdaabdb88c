/*
 * Puts questions about folders, peers and sockets to the kernel; the three checks share no state,
 * and a failed system call gives false or nothing, so a caller goes on only with a confirmed
 * answer.
 */
#include "app/UserOnly.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quillory {

bool MakeUsersOwnFolder(const std::string& folder, unsigned userId)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    // lstat does not follow a link, so a link to a good folder fails S_ISDIR. Any group or other
    // bit counts against the folder: 0750 is turned down as well as 0755.
    struct stat status { };
    return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == userId
        && (status.st_mode & 077) == 0;
}

std::optional<unsigned> PeerUserId(int socketDescriptor)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return std::nullopt;
    return static_cast<unsigned>(credentials.uid);
}

bool IsDeadSocket(const std::string& path)
{
    struct stat status { };
    sockaddr_un address {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) || path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    // Other connect errors leave the socket counted as alive. errno is read before close, which
    // may change it.
    const bool refused
        = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno == ECONNREFUSED;
    ::close(probe);
    return refused;
}

}  // namespace quillory
