// quillory-cli insert: pastes the inputs' pics into the pages of a DjVu document, as Insert in DjVu does.

#include "app/ControlIds.h"
#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/CliEnvironment.h"
#include "cli/CliWindow.h"
#include "cli/InputList.h"
#include "cli/NumberArgument.h"
#include "cli/PageMatching.h"
#include "cli/QuitAtOnce.h"
#include "convert/EncoderJobs.h"
#include "djvu/Insertion.h"
#include "djvu/OutputChecks.h"
#include "djvu/OutputName.h"
#include "platform/LinuxSystemInfo.h"
#include "settings/NumberRule.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <iostream>
#include <optional>

namespace quillory::cli {

namespace {

namespace fs = std::filesystem;

int RunInsert(const std::vector<std::string>& args);

const CliCommand kInsert {"insert", "--target BOOK [OPTION]... INPUT[=PAGE]...",
    "Paste the pics of the inputs into the pages of the DjVu document BOOK as their new backgrounds, as Insert "
    "in DjVu does in the window, and print the output's path.",
    {
        {"--target", "BOOK", "the DjVu document whose pages get the pics (needed, once; it is only read)", true},
        {"--output", "OUT",
            "the output document, or an existing folder to write it into under the usual name; an older file is "
            "replaced by a complete output, unless --no-clobber is given (default: BOOK's name with \".out.djvu\", "
            "the window's \"Output file suffix\", on the Desktop, or beside BOOK when the window's option \"Output "
            "to Desktop\" is off)"},
        {"--jobs", "N",
            "pages rebuilt at once (1-9999; default: the window's Jobs setting, else one per core, held so that "
            "they fit in the memory available)"},
        {"--find-pages", "",
            "find each input's page among all the pages of BOOK (as the command match does) instead of taking it from "
            "the name; a scan not found or ambiguous is left out with the reason, the others go on, and the status "
            "is then 2; the numbers of the names are checks: when at least half of the scans found agree with "
            "theirs, a scan that shows another page than its name says is left out, else the numbers count the "
            "scans and are passed over"},
        {"--no-clobber", "",
            "never replace an existing output file: when OUT exists, refuse before any work (status 1)"},
        {"--open", "",
            "open the output with the desktop's viewer of DjVu files when the insertion succeeded (without a "
            "viewer: a message, and the status stays)"},
    },
    "Insertion:\n"
    "Each input's pic (made by convert) becomes the background of the page that the input's page number names; "
    "the page keeps its mask, foreground and text. A file given as FILE=PAGE goes to that page instead, as typing it "
    "into the "
    "\"#\" cell of the window does; it is how a name without a page number gets one. The pic must be the page "
    "reduced by a factor from 1 to 12 (the BSF of convert when the scan has the page's size). A missing pic, a "
    "page number out of range or sizes that do not fit stop the run, as Ctrl-C does: the pages done so far are "
    "joined into the output when there is none yet, else beside it into BOOK.out.stopped.djvu (numbered when "
    "taken), whose path is printed; an older output is replaced by a complete one only. A pic that convert made "
    "with a book for another page than its input now names (FILE=PAGE) stops the run before any work, status 2: "
    "convert it again. The message says what to do.\n",
    "quillory-cli insert --target book1.djvu ~/scans/book1\n"
    "quillory-cli insert --target=book1.djvu --output ~/out scans cover.sep.jpg=1\n"
    "out=$(quillory-cli insert --target book1.djvu scans) && djview \"$out\"",
    RunInsert};
const CommandRegistration kRegistration {kInsert};

// An input file whose page number is given on the command line.
struct GivenPage {
    std::string path;  // absolute, as the input list holds it
    std::string page;
};

struct InsertArguments {
    std::string target;
    std::string output;
    bool open = false;
    bool noClobber = false;
    bool findPages = false;
    std::optional<int> jobs;
    std::vector<std::string> inputs;
    std::vector<GivenPage> pages;
};

std::string Absolute(const std::string& path)
{
    std::error_code error;
    return fs::absolute(path, error).string();
}

// Splits INPUT=PAGE at its last '='; an argument that names an existing file or folder is taken whole.
// Nothing after a usage error has been reported.
std::optional<std::string> TakeInput(const std::string& argument, InsertArguments& parsed)
{
    std::error_code error;
    auto equals = argument.rfind('=');
    if (equals == std::string::npos || fs::exists(argument, error))
        return argument;
    std::string input = argument.substr(0, equals);
    std::string page = argument.substr(equals + 1);
    if (!WholeNumber(page, 0, INT_MAX)) {
        UsageError(kInsert, "\"" + page + "\" in \"" + argument + "\" is not a page number");
        return std::nullopt;
    }
    if (fs::is_directory(input, error)) {
        UsageError(kInsert, "a page number belongs to a file, not to the folder \"" + input + "\"");
        return std::nullopt;
    }
    parsed.pages.push_back({Absolute(input), page});
    return input;
}

// kExitDone, or the status of a usage error that has been reported.
int CheckArguments(const CliArguments& parsed, InsertArguments& arguments)
{
    if (!parsed.Has("--target"))
        return UsageError(kInsert, "no --target given");
    arguments.target = Absolute(*parsed.Value("--target"));
    if (std::optional<std::string> output = parsed.Value("--output"))
        arguments.output = Absolute(*output);
    arguments.open = parsed.Has("--open");
    arguments.noClobber = parsed.Has("--no-clobber");
    arguments.findPages = parsed.Has("--find-pages");
    if (std::optional<std::string> jobs = parsed.Value("--jobs")) {
        arguments.jobs = WholeNumber(*jobs, kFewestJobs, kMostJobs);
        if (!arguments.jobs)
            return UsageError(kInsert, "invalid value \"" + *jobs + "\" for --jobs");
    }
    for (const std::string& operand : parsed.operands) {
        std::optional<std::string> input = TakeInput(operand, arguments);
        if (!input)
            return kExitUsage;
        arguments.inputs.push_back(*input);
    }
    return kExitDone;
}

// The output path: the given one (in a given folder, the name Dest would give), else the one Source proposes.
std::string OutputPath(const InsertArguments& arguments, const SettingsStore& settings)
{
    std::error_code error;
    if (arguments.output.empty())
        return SourceOutputPath(arguments.target, settings, LinuxSystemInfo().DesktopFolder());
    if (!fs::is_directory(arguments.output, error))
        return arguments.output;
    return DestOutputName((fs::path(arguments.output) / "").string(), arguments.target,
        settings.ReadString(kSectionGeneral, "EditOutSuffix"));
}

// Writes the given page numbers into the "#" cells, each into the first row of its file not yet given one.
// False after a usage error for a file that is not in the list.
bool SetGivenPages(const std::vector<GivenPage>& pages, const FileList& files, MemoryFileListView& rows)
{
    std::vector<bool> given(static_cast<std::size_t>(files.Count()), false);
    for (const GivenPage& page : pages) {
        int row = 0;
        while (row < files.Count() && (given[static_cast<std::size_t>(row)] || files.At(row).path != page.path))
            ++row;
        if (row == files.Count()) {
            UsageError(kInsert, "\"" + page.path + "\" is not an input that the naming rule accepts");
            return false;
        }
        given[static_cast<std::size_t>(row)] = true;
        rows.SetNumberText(row, page.page);
    }
    return true;
}

int ExitStatusOf(InsertionOutcome outcome)
{
    switch (outcome) {
    case InsertionOutcome::success:
        return kExitDone;
    case InsertionOutcome::stopped:
        return kExitStopped;
    case InsertionOutcome::failed:
        break;
    }
    return kExitFailed;
}

int RunInsert(const std::vector<std::string>& args)
{
    int status = kExitDone;
    std::optional<CliArguments> parsed = ReadCommandLine(kInsert, args, status);
    if (!parsed)
        return status;
    InsertArguments arguments;
    if (status = CheckArguments(*parsed, arguments); status != kExitDone)
        return status;

    StderrPrompts prompts;
    std::optional<CliEnvironment> environment = PrepareCliEnvironment(prompts);
    if (!environment)
        return kExitStartCheckFailed;
    SettingsStore settings(environment->paths.settingsPath);
    InputList inputs = BuildInputList(kInsert, arguments.inputs, settings);
    if (inputs.status != kExitDone)
        return inputs.status;
    arguments.output = OutputPath(arguments, settings);

    CliWindow window(std::move(*environment), std::move(inputs.files));
    InsertionOptions options = InsertionOptions::Read(settings);
    options.jobs = arguments.jobs.value_or(options.jobs);
    bool refused = false;
    if (arguments.findPages) {
        if (const int found = TypeFoundPages(window, arguments.target, EncoderJobCount(options.jobs), refused);
            found != kExitDone)
            return found;
    }
    if (!SetGivenPages(arguments.pages, window.state.files, window.rows))
        return kExitUsage;
    window.controls.SetText(ids::IDC_EDIT_INPUT_DJVU, arguments.target);
    window.controls.SetText(ids::IDC_EDIT_OUTPUT_DJVU, arguments.output);

    // The join's file, recorded in the work folder until it has its name.
    const QuitCleanup cleanup {{}, {}, window.state.paths.workFolder};
    window.progress.SetQuitAction([&](int quitStatus) { QuitAtOnce(cleanup, quitStatus); });
    options.openOutput = arguments.open;
    options.existing = arguments.noClobber ? ExistingOutput::refuse : ExistingOutput::replace;
    InsertionEnd end;  // ConsoleProgress returns after the worker's end
    OnInsert(window.state, options, [&](const InsertionEnd& result) { end = result; });
    if (!end.written.empty())
        std::cout << end.written << std::endl;
    if (!end.written.empty() && end.outcome == InsertionOutcome::stopped)
        StderrConsole().WriteLine(StoppedOutputText(window.state.language, end));
    StderrConsole().WriteLine(InsertionResultText(window.state.language, end.outcome));
    return refused && end.outcome == InsertionOutcome::success ? kExitStopped : ExitStatusOf(end.outcome);
}

}  // namespace

}  // namespace quillory::cli
