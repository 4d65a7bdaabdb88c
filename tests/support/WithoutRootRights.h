#pragma once

#include <filesystem>
#include <functional>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillory::testing {

// Runs `check` with the rights of an ordinary user, so that a folder without write permission refuses it
// (the superuser writes anywhere): in this process when it is not the superuser's, else in a child that has
// become user and group nobody. Its result is check's, or -1 when the child could not give up its rights or
// did not end normally. The child sees the files as they are: make what it must reach open to others.
inline int WithoutRootRights(const std::function<int()>& check)
{
    if (geteuid() != 0)
        return check();
    constexpr id_t kNobody = 65534;
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
            _exit(255);
        _exit(check() & 0x7f);
    }
    int status = 0;
    if (child == -1 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

// Opens a test's folder and everything in it to every user, for a check run WithoutRootRights.
inline void OpenToEveryone(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    fs::permissions(folder, fs::perms::all);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_symlink())
            fs::permissions(entry.path(), fs::perms::all);
    }
}

}  // namespace quillory::testing
