#pragma once

#include "support/TempFolder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <string>
#include <vector>

extern char** environ;

namespace quillory::testing {

// The last line of a program's output, without its final line breaks.
inline std::string LastLine(const std::string& text)
{
    std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
    return trimmed.substr(trimmed.rfind('\n') + 1);
}

struct ProgramRun {
    int exitCode = -1;  // -1 when the program did not start or was killed by a signal
    std::string out;
    std::string err;
};

// Runs a program with the given arguments (no shell) in `workingFolder` (the test's own when empty),
// without standard input, and returns its exit code and everything it wrote to stdout and stderr.
inline ProgramRun RunProgram(const std::vector<std::string>& command, const std::string& workingFolder = {})
{
    TempFolder captured;
    std::string outPath = captured.str() + "out";
    std::string errPath = captured.str() + "err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());

    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    ProgramRun run;
    pid_t child = 0;
    int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return run;
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.out = captured.Read("out");
    run.err = captured.Read("err");
    return run;
}

}  // namespace quillory::testing
