#include "djvu/RebuiltPagesCheck.h"

#include "djvu/PageCheck.h"
#include "tools/RunConsoleTool.h"
#include "tools/ToolFailure.h"
#include "tools/ToolParts.h"

#include <cstdlib>
#include <optional>

namespace quillory {

namespace {

// The pages [begin, end) of pagePaths checked by one djvupagecheck: nothing when they show, else the message
// for the first that does not.
std::optional<std::string> CheckPart(
    const std::string& checker, const std::vector<std::string>& pagePaths, std::size_t begin, std::size_t end)
{
    ToolCommand check(checker);
    for (std::size_t i = begin; i < end; ++i)
        check.AddPath(pagePaths[i]);
    ToolRun run = RunConsoleTool(check);
    if (run.Succeeded())
        return std::nullopt;
    if (run.exitCode == kPageCannotShow) {  // only an exit sets the code
        // "N<tab>reason", N counted from 1 among this part's pages; the last line reads the tab as a blank.
        std::string line = LastOutputLine(run.output);
        std::size_t blank = line.find(' ');
        std::size_t place = std::strtoul(line.c_str(), nullptr, 10);
        if (blank != std::string::npos && place >= 1 && place <= end - begin)
            return "The rebuilt page file \"" + pagePaths[begin + place - 1]
                + "\" cannot be shown by DjVuLibre: " + line.substr(blank + 1);
    }
    return ToolFailureText(checker, run, pagePaths[begin]);
}

}  // namespace

bool CheckRebuiltPages(
    const AppPaths& paths, UserPrompts& prompts, const std::vector<std::string>& pagePaths, std::size_t jobs)
{
    const std::string checker = paths.ToolPath("djvupagecheck");
    std::vector<std::optional<std::string>> failures(PartCount(pagePaths.size(), jobs));
    RunInParts(pagePaths.size(), jobs, [&](std::size_t part, std::size_t begin, std::size_t end) {
        failures[part] = CheckPart(checker, pagePaths, begin, end);
    });
    for (const std::optional<std::string>& failure : failures) {
        if (failure) {
            prompts.ShowMessage(*failure);
            return false;
        }
    }
    return true;
}

}  // namespace quillory
