#include "djvu/JoinOutput.h"

#include "app/TemporaryNames.h"
#include "djvu/DjVuTool.h"
#include "djvu/OutputChecks.h"
#include "i18n/FilledText.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace quillory {

namespace fs = std::filesystem;

namespace {

constexpr const char* kJoiningSuffix = ".joining";
constexpr int kMostStoppedNames = 9999;

// The joined file takes the older file's permission bits and, when the system allows it, its owner and group.
void TakeOverModeAndOwner(const std::string& older, const std::string& joined)
{
    struct stat status { };
    if (stat(older.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    // Giving a file away needs privileges; without them the joined file stays the user's own.
    [[maybe_unused]] int owned = chown(joined.c_str(), status.st_uid, status.st_gid);
    chmod(joined.c_str(), status.st_mode & 07777);
}

// Renames without replacing a file that is there; false with errno EEXIST when the name is taken.
bool RenameToFreeName(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL)
        return false;
    // A file system without the flag: a hard link is made only under a free name.
    if (link(from.c_str(), to.c_str()) != 0)
        return false;
    unlink(from.c_str());
    return true;
}

// Gives the joined file the first free name of the output and then of the stopped names; the name, or empty
// with errno set.
std::string TakeStoppedName(const std::string& joining, const std::string& destination)
{
    if (RenameToFreeName(joining, destination))
        return destination;
    for (int number = 1; errno == EEXIST && number <= kMostStoppedNames; ++number) {
        std::string name = StoppedOutputPath(destination, number);
        if (RenameToFreeName(joining, name))
            return name;
    }
    return {};
}

// The joined file in the place of the file at `destination`, checked on the folder that the rename goes into: a
// node that has become one never written over since the output's checks is refused, its message in `refused`.
// The name; empty with errno set, or `refused` given, when it was not renamed.
std::string Replace(const std::string& joining, const std::string& destination, const std::string& outputPath,
    const LanguageTable& language, std::optional<std::string>& refused)
{
    TakeOverModeAndOwner(destination, joining);
    const fs::path file(destination);
    const std::string folderPath = file.has_parent_path() ? file.parent_path().string() : ".";
    const int folder = open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder == -1)
        return {};
    const std::string name = file.filename().string();
    refused = ReplacedNodeRefusal(folder, name, outputPath, destination, language);
    const bool renamed = !refused && renameat(AT_FDCWD, joining.c_str(), folder, name.c_str()) == 0;
    const int error = errno;
    close(folder);
    errno = error;
    return renamed ? destination : std::string();
}

bool EndsWithNoCase(const std::string& text, const std::string& end)
{
    return text.size() >= end.size()
        && std::equal(end.begin(), end.end(), text.end() - std::ptrdiff_t(end.size()), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// The message of an output that cannot be written, with the reason errno gives.
std::string NotWrittenMessage(const LanguageTable& language, const std::string& outputPath)
{
    return FilledText(language.AddedText(texts::STRING_OUTPUT_NOT_WRITTEN), {outputPath, std::strerror(errno)});
}

}  // namespace

bool IsJoiningPathOf(const std::string& path, const std::string& outputPath)
{
    const fs::path output(outputPath);
    const fs::path joining(path);
    const std::string name = joining.filename().string();
    const std::string start = "." + output.filename().string() + ".";
    const std::string end = kJoiningSuffix;
    return joining.parent_path() == output.parent_path() && name.size() == start.size() + 6 + end.size()
        && name.starts_with(start) && name.ends_with(end);
}

std::string StoppedOutputPath(const std::string& outputPath, int number)
{
    std::string extension;
    for (const char* known : {".djvu", ".djv"}) {
        if (EndsWithNoCase(outputPath, known)) {
            extension = outputPath.substr(outputPath.size() - std::strlen(known));
            break;
        }
    }
    const std::string stem = outputPath.substr(0, outputPath.size() - extension.size());
    return stem + ".stopped" + (number > 1 ? "-" + std::to_string(number) : "")
        + (extension.empty() ? ".djvu" : extension);
}

std::optional<std::string> JoinOutput(const AppPaths& paths, const LanguageTable& language, UserPrompts& prompts,
    const JoinSource& source, const std::string& outputPath, OlderOutput older)
{
    return JoinOutput(paths, language, prompts, source, outputPath, [older] { return older; });
}

std::optional<std::string> JoinOutput(const AppPaths& paths, const LanguageTable& language, UserPrompts& prompts,
    const JoinSource& source, const std::string& outputPath, const JoinPlacement& placement)
{
    const std::string destination = JoinDestination(outputPath);
    const std::string joining = MakeRecordedTemporary(paths.workFolder, destination, kJoiningSuffix);
    if (joining.empty()) {
        prompts.ShowMessage(NotWrittenMessage(language, outputPath));
        return std::nullopt;
    }
    ToolCommand join(paths.ToolPath("djvmcvt"));
    join.Add("-b").AddBlank().AddPath(source.indexPath).AddPath(joining);
    bool joined = RunDjVuTool(join, outputPath, KeptTexts(language), prompts);
    std::string written;
    if (joined) {
        if (const std::optional<OlderOutput> older = placement()) {
            std::optional<std::string> refused;
            written = *older == OlderOutput::kept ? TakeStoppedName(joining, destination)
                                                  : Replace(joining, destination, outputPath, language, refused);
            if (refused)
                prompts.ShowMessage(*refused);
            else if (written.empty())
                prompts.ShowMessage(NotWrittenMessage(language, outputPath));
        }
    }
    if (written.empty())
        unlink(joining.c_str());
    ForgetTemporary(paths.workFolder, joining);
    if (written.empty())
        return std::nullopt;
    return written == destination ? outputPath : written;
}

}  // namespace quillory
