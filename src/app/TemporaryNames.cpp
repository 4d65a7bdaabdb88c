/*
 * Creates uniquely named files beside a final path and lists them in the work folder, so that
 * files left behind can be found and deleted later. A path enters the list before its file is
 * created and leaves it through ForgetTemporary or RemoveRecordedTemporaries. Each change reads
 * the whole list, alters it in memory and writes it back, under one mutex that serialises the
 * threads of this process only.
 */
#include "app/TemporaryNames.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <vector>

namespace quillory {

namespace {

namespace fs = std::filesystem;

// Paths separated by NUL: a path may hold any other byte.
constexpr const char* kRecordName = ".temporaries";
constexpr int kTries = 100;

std::mutex g_record;

std::string RecordPath(const std::string& workFolder)
{
    return (fs::path(workFolder) / kRecordName).string();
}

// A missing record reads as an empty list: the stream fails to open and the loop never runs.
std::vector<std::string> ReadRecord(const std::string& record)
{
    std::ifstream in(record, std::ios::binary);
    std::vector<std::string> paths;
    for (std::string path; std::getline(in, path, '\0');) {
        if (!path.empty())
            paths.push_back(path);
    }
    return paths;
}

// Replaces the record at once, so that a killed writer leaves the former one whole.
void WriteRecord(const std::string& record, const std::vector<std::string>& paths)
{
    std::error_code error;
    if (paths.empty()) {
        fs::remove(record, error);
        return;
    }
    const std::string part = record + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        // The NUL that ends c_str() is written as the separator, hence size() + 1: "/a/b" takes 5
        // bytes.
        for (const std::string& path : paths)
            out.write(path.c_str(), std::streamsize(path.size() + 1));
        if (!out.flush())
            return;
    }
    fs::rename(part, record, error);
}

std::string UniquePart()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 generator {std::random_device {}()};
    // sizeof counts the closing NUL too: 62 characters make 63, so the indexes run from 0 to 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string part(6, ' ');
    std::generate(part.begin(), part.end(), [&] { return kLetters[pick(generator)]; });
    return part;
}

}  // namespace

std::string MakeRecordedTemporary(
    const std::string& workFolder, const std::string& finalPath, const std::string& suffix)
{
    const fs::path final(finalPath);
    const std::string record = RecordPath(workFolder);
    std::lock_guard lock(g_record);
    for (int i = 0; i < kTries; ++i) {
        const std::string path
            = (final.parent_path() / ("." + final.filename().string() + "." + UniquePart() + suffix)).string();
        std::vector<std::string> paths = ReadRecord(record);
        paths.push_back(path);
        WriteRecord(record, paths);
        // O_EXCL makes open fail with EEXIST when the name is taken, so an existing file is
        // neither truncated nor adopted.
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Kept at once, because the calls in WriteRecord may change errno before it is tested.
        const int error = errno;
        if (fd != -1) {
            close(fd);
            return path;
        }
        // The file of that name, if there is one, is not ours; left in the record, it would be
        // deleted by the next clean-up.
        paths.pop_back();
        WriteRecord(record, paths);
        if (error != EEXIST) {
            errno = error;
            return {};
        }
    }
    errno = EEXIST;
    return {};
}

void ForgetTemporary(const std::string& workFolder, const std::string& path)
{
    const std::string record = RecordPath(workFolder);
    std::lock_guard lock(g_record);
    std::vector<std::string> paths = ReadRecord(record);
    std::erase(paths, path);
    WriteRecord(record, paths);
}

void RemoveRecordedTemporaries(const std::string& workFolder)
{
    const std::string record = RecordPath(workFolder);
    std::lock_guard lock(g_record);
    for (const std::string& path : ReadRecord(record)) {
        std::error_code error;
        fs::remove(path, error);
    }
    std::error_code error;
    fs::remove(record, error);
}

}  // namespace quillory
