#pragma once

#include <string>

namespace quillory {

// An exclusive flock on a file, taken without waiting. The kernel holds it for this object's open file and
// releases it when the object ends or its process ends in any way (SIGKILL included), and no other process holds
// the open file: children do not inherit it unless it is handed to them.
class FileLock {
public:
    enum class State { held, busy, failed };

    // Opens the file (creating it when missing) and tries to lock it. `busy`: another open file holds it,
    // in this process or another.
    static FileLock TryLock(const std::string& path);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    State state() const { return m_state; }
    // Why the file could not be opened or locked (for `failed`).
    const std::string& error() const { return m_error; }
    // The locked open file; -1 unless held.
    int fd() const { return m_fd; }

private:
    FileLock(State state, int fd, std::string error);

    State m_state;
    int m_fd;
    std::string m_error;
};

}  // namespace quillory
