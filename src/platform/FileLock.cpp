/*
 * Takes an exclusive lock without waiting and ties it to a descriptor that the FileLock object
 * owns. TryLock opens, locks and sorts the outcome into held, busy or failed, and only held keeps
 * the descriptor. Moves pass it on, and the destructor closes it.
 */
#include "platform/FileLock.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quillory {

FileLock FileLock::TryLock(const std::string& path)
{
    int fd = -1;
    // A signal can interrupt the call, so EINTR means try again. O_NOFOLLOW makes the open fail
    // when the path's last part is a symbolic link.
    do
        fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    while (fd == -1 && errno == EINTR);
    if (fd == -1)
        return {State::failed, -1, std::strerror(errno)};

    int locked = -1;
    do
        locked = flock(fd, LOCK_EX | LOCK_NB);
    while (locked == -1 && errno == EINTR);
    if (locked == 0)
        return {State::held, fd, {}};
    // Saved first because close may change errno.
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK)
        return {State::busy, -1, {}};
    return {State::failed, -1, std::strerror(error)};
}

FileLock::FileLock(State state, int fd, std::string error)
    : m_state(state)
    , m_fd(fd)
    , m_error(std::move(error))
{
}

// The source is left with -1, so its destructor does not close the descriptor now owned here.
FileLock::FileLock(FileLock&& other) noexcept
    : m_state(std::exchange(other.m_state, State::failed))
    , m_fd(std::exchange(other.m_fd, -1))
    , m_error(std::move(other.m_error))
{
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        if (m_fd != -1)
            close(m_fd);
        m_state = std::exchange(other.m_state, State::failed);
        m_fd = std::exchange(other.m_fd, -1);
        m_error = std::move(other.m_error);
    }
    return *this;
}

FileLock::~FileLock()
{
    if (m_fd != -1)
        close(m_fd);
}

}  // namespace quillory
