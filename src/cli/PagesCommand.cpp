// quillory-cli pages: the page count of a DjVu document, as the insertion counts it.

#include "cli/CliCommand.h"
#include "cli/CliEnvironment.h"
#include "djvu/DocumentDirectory.h"
#include "djvu/IffWalker.h"

#include <iostream>

namespace quillory::cli {

namespace {

int RunPages(const std::vector<std::string>& args);

const CliCommand kPages {"pages", "pages DOCUMENT   prints the number of pages of a DjVu document", RunPages};
const CommandRegistration kRegistration {kPages};

int RunPages(const std::vector<std::string>& args)
{
    if (HandleHelp(kPages, args))
        return kExitDone;
    StderrPrompts prompts;
    if (!PrepareCliEnvironment(prompts))
        return kExitStartCheckFailed;
    if (args.size() != 1)
        return UsageError(kPages, "pages takes one DOCUMENT");

    // An indirect document's pages are files beside its index: its directory lists them.
    if (DirectoryReading directory = ReadDocumentDirectory(args[0]); directory.ok() && directory.directory.indirect) {
        std::cout << directory.directory.PageIds().size() << "\n";
        return kExitDone;
    }
    WalkResult<int> pages = CountPages(args[0]);
    if (!pages.ok()) {
        prompts.ShowMessage(pages.error);
        return kExitFailed;
    }
    std::cout << pages.value << "\n";
    return kExitDone;
}

}  // namespace

}  // namespace quillory::cli
