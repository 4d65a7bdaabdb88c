// quillory-cli match: the page of the book that each scan shows, found among all its pages.

#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/CliEnvironment.h"
#include "cli/CliWindow.h"
#include "cli/ConsoleWriter.h"
#include "cli/InputList.h"
#include "cli/NumberArgument.h"
#include "cli/PageMatching.h"
#include "convert/EncoderJobs.h"
#include "match/MatchRefusal.h"
#include "settings/NumberRule.h"

#include <filesystem>
#include <iostream>

namespace quillory::cli {

namespace {

int RunMatch(const std::vector<std::string>& args);

const CliCommand kMatch {"match", "--target BOOK [OPTION]... INPUT...",
    "Find the page of the DjVu document BOOK that each input scan shows, among all its pages, and print one line "
    "per scan: the scan, the page found (or \"-\"), its confidence, the runner-up page and its confidence.",
    {
        {"--target", "BOOK", "the DjVu document whose pages the scans show (needed, once; it is only read)", true},
        {"--jobs", "N", "threads and helpers at once (1-9999; default: one per core)"},
    },
    "Matching:\n"
    "Each scan's strokes are compared on a small grid with every page's text (the page's mask, drawn once for "
    "the whole book), allowing the turns, scales and shifts that the alignment allows; the best few pages are "
    "then measured by the alignment itself. A page is found when its confidence is at least 6.0, the "
    "alignment's least, and at least three times the runner-up's. Otherwise the scan is not found (a plate without "
    "text, a page with too little text) or ambiguous (two pages that both reach 6.0, such as a repeated page), and "
    "stderr says why. The names of the scans play no part. The status is 0 when every scan was found, else 2.\n",
    "quillory-cli match --target book.djvu ~/scans/book/p001.sep.jpg\n"
    "quillory-cli convert --target book.djvu --find-pages ~/scans/book/p001.sep.jpg",
    RunMatch};
// Follows kMatch for the sake of the initialisation order: the registration takes the finished
// command.
const CommandRegistration kRegistration {kMatch};

// Page numbers start at 1, so 0 or less stands for no page: 12 gives "12" and 0 gives "-".
std::string PageText(int page)
{
    return page > 0 ? std::to_string(page) : "-";
}

// Prints one row for each scan whatever its result, so stdout has as many rows as the list has
// files, while the reasons for scans not found go to stderr.
int RunMatch(const std::vector<std::string>& args)
{
    int status = kExitDone;
    std::optional<CliArguments> parsed = ReadCommandLine(kMatch, args, status);
    if (!parsed)
        return status;
    if (!parsed->Has("--target"))
        return UsageError(kMatch, "no --target given");
    std::error_code error;
    // Made absolute with the error-code form, so that a failure does not throw. The dereference
    // relies on the --target test above.
    const std::string book = std::filesystem::absolute(*parsed->Value("--target"), error).string();
    std::optional<int> jobs;
    if (std::optional<std::string> value = parsed->Value("--jobs")) {
        // A value that is refused leaves the optional empty and ends the run here, before the
        // start checks and any matching.
        jobs = WholeNumber(*value, kFewestJobs, kMostJobs);
        if (!jobs)
            return UsageError(kMatch, "invalid value \"" + *value + "\" for --jobs");
    }

    StderrPrompts prompts;
    std::optional<CliEnvironment> environment = PrepareCliEnvironment(prompts);
    if (!environment)
        return kExitStartCheckFailed;
    SettingsStore settings(environment->paths.settingsPath);
    InputList inputs = BuildInputList(kMatch, parsed->operands, settings);
    if (inputs.status != kExitDone)
        return inputs.status;
    // Takes over the environment and the files; from here on they are reached only through
    // `window`.
    const CliWindow window(std::move(*environment), std::move(inputs.files));
    std::vector<std::string> paths;
    for (const FileEntry& entry : window.state.files.entries())
        paths.push_back(entry.path);
    // Without --jobs a 0 is passed on, which stands for the default of one per core; the window's
    // Jobs setting is not asked, unlike in insert. A success sets `status` to kExitDone, so the
    // loop below starts from there.
    const std::optional<std::vector<ScanMatch>> matches
        = MatchFiles(window, book, paths, EncoderJobCount(jobs.value_or(0)), status);
    if (!matches)
        return status;
    // The matches come in the order of `paths`, so one index serves both.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const ScanMatch& match = (*matches)[i];
        const bool found = match.kind == MatchKind::Found;
        // The best confidence is printed even when its page is withheld: an ambiguous scan shows
        // "-" as its page, then the confidence of its best candidate, then the runner-up with its
        // own.
        std::cout << paths[i] << '\t' << (found ? PageText(match.best.page) : "-") << '\t'
                  << ConfidenceText(match.best.confidence) << '\t' << PageText(match.runnerUp.page) << '\t'
                  << ConfidenceText(match.runnerUp.confidence) << '\n';
        if (!found) {
            StderrConsole().WriteLine("quillory-cli: " + paths[i] + ": " + RefusalText(window.state.language, match));
            // The loop goes on after a scan that is not found; one such scan is enough for the
            // final status, and later found ones do not reset it.
            status = kExitStopped;
        }
    }
    std::cout.flush();
    return status;
}

}  // namespace

}  // namespace quillory::cli
