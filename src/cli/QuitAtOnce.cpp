#include "cli/QuitAtOnce.h"

#include "cli/CliCommand.h"
#include "cli/ConsoleWriter.h"
#include "tools/RunningTools.h"

#include <unistd.h>

#include <filesystem>
#include <regex>

namespace quillory::cli {

namespace {

namespace fs = std::filesystem;

constexpr std::chrono::milliseconds kToolGrace {2000};

void RemoveTemporaryPics(const std::string& picsFolder)
{
    if (picsFolder.empty())
        return;
    static const std::regex temporaryPic(R"(.*\.djvu\.[A-Za-z0-9]{6})");
    std::error_code error;
    for (fs::directory_iterator entries(picsFolder, error); !error && entries != fs::directory_iterator();
         entries.increment(error)) {
        std::error_code entryError;
        if (entries->is_regular_file(entryError) && std::regex_match(entries->path().filename().string(), temporaryPic))
            fs::remove(entries->path(), entryError);
    }
}

}  // namespace

void QuitAtOnce(const QuitCleanup& cleanup)
{
    StderrConsole().WriteLastLine("quillory-cli: Ending at once.");
    EndRunningTools(kToolGrace);
    for (const std::string& file : cleanup.files) {
        std::error_code error;
        fs::remove(file, error);
    }
    RemoveTemporaryPics(cleanup.picsFolder);
    _exit(kExitQuit);
}

}  // namespace quillory::cli
