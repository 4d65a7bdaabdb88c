// quillory-cli pages: the page count of a DjVu document, as the insertion counts it.

#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/CliEnvironment.h"
#include "djvu/DocumentDirectory.h"
#include "djvu/IffWalker.h"

#include <iostream>

namespace quillory::cli {

namespace {

int RunPages(const std::vector<std::string>& args);

const CliCommand kPages {"pages", "DOCUMENT",
    "Print the number of pages of a DjVu document, as the insertion counts them.", {}, "",
    "quillory-cli pages book.djvu", RunPages};
const CommandRegistration kRegistration {kPages};

int RunPages(const std::vector<std::string>& args)
{
    int status = kExitDone;
    std::optional<CliArguments> parsed = ReadCommandLine(kPages, args, status);
    if (!parsed)
        return status;
    StderrPrompts prompts;
    if (!PrepareCliEnvironment(prompts))
        return kExitStartCheckFailed;
    if (parsed->operands.size() != 1)
        return UsageError(kPages, "pages takes one DOCUMENT");

    const std::string& document = parsed->operands[0];
    // An indirect document's pages are files beside its index: its directory lists them.
    if (DirectoryReading directory = ReadDocumentDirectory(document); directory.ok() && directory.directory.indirect) {
        std::cout << directory.directory.PageIds().size() << "\n";
        return kExitDone;
    }
    WalkResult<int> pages = CountPages(document);
    if (!pages.ok()) {
        prompts.ShowMessage(pages.error);
        return kExitFailed;
    }
    std::cout << pages.value << "\n";
    return kExitDone;
}

}  // namespace

}  // namespace quillory::cli
