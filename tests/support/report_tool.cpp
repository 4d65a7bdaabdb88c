// A console tool for the tests of RunConsoleTool. Usage: report_tool REPORT END [ARG...]
// It writes REPORT as records "NAME LENGTH\nBYTES\n": one "arg" per argument (argv[0] included), "cwd",
// the locale variables and QUILLORY_TEST_MARK when set, one "fd" per open descriptor above 2, its "pid" and its
// process group "pgid". Then it ends
// as END says: "exit:N" exits with N, "signal:N" raises signal N.

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void WriteRecord(std::FILE* report, const char* name, const std::string& value)
{
    std::fprintf(report, "%s %zu\n", name, value.size());
    std::fwrite(value.data(), 1, value.size(), report);
    std::fputc('\n', report);
}

void WriteOpenDescriptors(std::FILE* report)
{
    DIR* folder = opendir("/proc/self/fd");
    if (folder == nullptr)
        return;
    int own[] = {dirfd(folder), fileno(report)};
    while (dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.')
            continue;
        int fd = std::atoi(entry->d_name);
        if (fd > 2 && fd != own[0] && fd != own[1])
            WriteRecord(report, "fd", entry->d_name);
    }
    closedir(folder);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 99;
    std::FILE* report = std::fopen(argv[1], "wb");
    if (report == nullptr)
        return 98;
    for (int i = 0; i < argc; ++i)
        WriteRecord(report, "arg", argv[i]);
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) != nullptr)
        WriteRecord(report, "cwd", cwd);
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG", "QUILLORY_TEST_MARK"}) {
        if (const char* value = std::getenv(name))
            WriteRecord(report, name, value);
    }
    WriteOpenDescriptors(report);
    WriteRecord(report, "pid", std::to_string(getpid()));
    WriteRecord(report, "pgid", std::to_string(getpgrp()));
    std::fclose(report);

    const char* end = argv[2];
    if (std::strncmp(end, "signal:", 7) == 0) {
        raise(std::atoi(end + 7));
        return 97;
    }
    if (std::strncmp(end, "exit:", 5) == 0)
        return std::atoi(end + 5);
    return 96;
}
