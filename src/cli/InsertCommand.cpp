// quillory-cli insert: pastes the inputs' pics into the pages of a DjVu document, as Insert in DjVu does.

#include "app/ControlIds.h"
#include "app/WorkFolderRefusal.h"
#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/CliEnvironment.h"
#include "cli/CliWindow.h"
#include "cli/GivenPages.h"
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
#include <filesystem>
#include <iostream>
#include <optional>

namespace quillory::cli {

namespace {

namespace fs = std::filesystem;

// Declared ahead because kInsert stores a pointer to it, while its body in turn hands kInsert to
// the helpers that read arguments and report usage errors.
int RunInsert(const std::vector<std::string>& args);

// The help repeats as plain text what the code decides elsewhere: the range 1-9999 is kFewestJobs
// to kMostJobs, and the rule that half of the scans must agree sits in TypeFoundPages. A change
// there needs the wording here changed by hand.
const CliCommand kInsert {"insert", "--target BOOK [OPTION]... INPUT[=PAGE]...",
    "Paste the pics of the inputs into the pages of the DjVu document BOOK as their new backgrounds, as Insert "
    "in DjVu does in the window, and print the output's path.",
    {
        {"--target", "BOOK", "the DjVu document whose pages get the pics (needed, once; it is only read)", true},
        {"--output", "OUT",
            "the output document, or a folder to write it into under the usual name (an existing one, or OUT ending "
            "in '/', which is made when missing); an older file is "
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
    "\"#\" cell of the window does; it is how a name without a page number gets one (convert it so too: the same "
    "inputs serve both commands). The pic must be the page "
    "reduced by a factor from 1 to 12 (the BSF of convert when the scan has the page's size). A missing pic, a "
    "page number out of range or sizes that do not fit stop the run, as Ctrl-C does: the pages done so far are "
    "joined into the output when there is none yet, else beside it into BOOK.out.stopped.djvu (numbered when "
    "taken), whose path is printed; an older output is replaced by a complete one only. A pic that convert made "
    "with a book for another page than its input now names (FILE=PAGE) stops the run before any work, status 2: "
    "convert it again. The message says what to do.\n",
    "quillory-cli insert --target book.djvu ~/scans/book\n"
    "quillory-cli insert --target=book.djvu --output ~/out/ \\\n"
    "~/scans/book cover.sep.jpg=1\n"
    "out=$(quillory-cli insert --target book.djvu ~/scans/book) && djview \"$out\"",
    RunInsert};
// Stands after kInsert because objects of one source file are initialised in the order of their
// definitions, so the command is complete when the registration receives it at program start.
const CommandRegistration kRegistration {kInsert};

// The command line once checked. An empty `output` means that --output was not given and
// OutputPath picks the default; an empty `jobs` leaves the number to the settings. `target` and a
// given `output` are absolute.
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

// Takes the error-code form of fs::absolute, so a failure, such as a current folder that is gone,
// does not throw. A trailing '/' survives, which NamesFolder relies on: in /home/u, "out/" becomes
// "/home/u/out/".
std::string Absolute(const std::string& path)
{
    std::error_code error;
    return fs::absolute(path, error).string();
}

// kExitDone, or the status of a usage error that has been reported.
int CheckArguments(const CliArguments& parsed, InsertArguments& arguments)
{
    // This test comes first because the next statement dereferences the option's value without
    // looking again.
    if (!parsed.Has("--target"))
        return UsageError(kInsert, "no --target given");
    arguments.target = Absolute(*parsed.Value("--target"));
    if (std::optional<std::string> output = parsed.Value("--output"))
        arguments.output = Absolute(*output);
    arguments.open = parsed.Has("--open");
    arguments.noClobber = parsed.Has("--no-clobber");
    arguments.findPages = parsed.Has("--find-pages");
    if (std::optional<std::string> jobs = parsed.Value("--jobs")) {
        // The optional stays empty for a value that is not accepted, so a bad --jobs is told apart
        // from one not given, which never enters this branch.
        arguments.jobs = WholeNumber(*jobs, kFewestJobs, kMostJobs);
        if (!arguments.jobs)
            return UsageError(kInsert, "invalid value \"" + *jobs + "\" for --jobs");
    }
    std::optional<PagedInputs> inputs = SplitGivenPages(kInsert, parsed.operands);
    if (!inputs)
        return kExitUsage;
    arguments.inputs = std::move(inputs->inputs);
    arguments.pages = std::move(inputs->pages);
    return kExitDone;
}

// --output names a folder when it is one or ends in '/'.
bool NamesFolder(const std::string& output)
{
    // A path that does not exist is no directory, so only the '/' marks a missing folder: with
    // nothing there yet, "/tmp/out" is an output file and "/tmp/out/" a folder to be made.
    std::error_code error;
    return output.ends_with('/') || fs::is_directory(output, error);
}

// The output path: the given one (in a given folder, the name Dest would give), else the one Source proposes.
std::string OutputPath(const InsertArguments& arguments, const SettingsStore& settings)
{
    // The target is absolute by now, so the proposed path does not depend on the current folder.
    if (arguments.output.empty())
        return SourceOutputPath(arguments.target, settings, LinuxSystemInfo().DesktopFolder());
    if (!NamesFolder(arguments.output))
        return arguments.output;
    // Appending an empty path component gives the folder exactly one closing '/': "/tmp/out"
    // becomes "/tmp/out/", and "/tmp/out/" stays as it is.
    return DestOutputName((fs::path(arguments.output) / "").string(), arguments.target,
        settings.ReadString(kSectionGeneral, "EditOutSuffix"));
}

// Makes the folder that --output names (and its parents) when it is missing; not inside the work folder, whose
// refusal the run gives. False after a message.
bool MakeOutputFolder(const std::string& output, const AppPaths& paths)
{
    // An empty `output` (no --output) and a plain file path both leave by the first test, since
    // neither names a folder, so the caller needs no check of its own.
    std::error_code error;
    if (!NamesFolder(output) || fs::exists(output, error) || LiesInside(output, paths.workFolder))
        return true;
    fs::create_directories(output, error);
    if (!error)
        return true;
    StderrConsole().WriteLine("quillory-cli: cannot make the output folder \"" + output + "\": " + error.message());
    return false;
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// an outcome is added. `failed` breaks out to the last return, which also ends the function for
// any other value.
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

// Runs in the order of cost: arguments, start checks, input list, page search, and only then the
// output folder and the insertion. A mistake in the command line thus ends the run before anything
// is written.
int RunInsert(const std::vector<std::string>& args)
{
    int status = kExitDone;
    // Without a result, `status` holds what the program is to return, so it is passed on
    // unchanged.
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
    // The settings path is read here, before the environment is moved into the window below;
    // `environment` must not be used after that move.
    SettingsStore settings(environment->paths.settingsPath);
    InputList inputs = BuildInputList(kInsert, arguments.inputs, settings);
    if (inputs.status != kExitDone)
        return inputs.status;
    CliWindow window(std::move(*environment), std::move(inputs.files));
    InsertionOptions options = InsertionOptions::Read(settings);
    // --jobs wins over the window's setting just read. The number is needed already by the page
    // search below, not only by the insertion.
    options.jobs = arguments.jobs.value_or(options.jobs);
    bool refused = false;
    // Must precede SetGivenPages: the search takes the left-out scans from the list and rebuilds
    // its rows, and the FILE=PAGE inputs are set on the rows that remain.
    if (arguments.findPages) {
        if (const int found = TypeFoundPages(
                window, arguments.target, arguments.pages, EncoderJobCount(options.jobs), refused);
            found != kExitDone)
            return found;
    }
    if (!SetGivenPages(kInsert, arguments.pages, window.state.files, window.rows))
        return kExitUsage;
    // Needs the --output value as given, so it comes before the next statement, which replaces
    // that value by the path of a file.
    if (!MakeOutputFolder(arguments.output, window.state.paths))
        return kExitFailed;
    arguments.output = OutputPath(arguments, settings);
    // OnInsert gets neither path as an argument; both are put into the window's fields, as if they
    // had been typed there.
    window.controls.SetText(ids::IDC_EDIT_INPUT_DJVU, arguments.target);
    window.controls.SetText(ids::IDC_EDIT_OUTPUT_DJVU, arguments.output);

    // The join's file, recorded in the work folder until it has its name.
    const QuitCleanup cleanup {{}, {}, window.state.paths.workFolder};
    // The action refers to `cleanup` instead of copying it, so `cleanup` has to exist for as long
    // as the action can be called.
    window.progress.SetQuitAction([&](int quitStatus) { QuitAtOnce(cleanup, quitStatus); });
    options.openOutput = arguments.open;
    options.existing = arguments.noClobber ? ExistingOutput::refuse : ExistingOutput::replace;
    InsertionEnd end;  // ConsoleProgress returns after the worker's end
    OnInsert(window.state, options, [&](const InsertionEnd& result) { end = result; });
    // Only the path goes to stdout and all messages go to stderr, so that out=$(...) catches the
    // path alone. A stopped run prints one too when it has joined pages; without an output the
    // line is left out.
    if (!end.written.empty())
        std::cout << end.written << std::endl;
    if (!end.written.empty() && end.outcome == InsertionOutcome::stopped)
        StderrConsole().WriteLine(StoppedOutputText(window.state.language, end));
    StderrConsole().WriteLine(InsertionResultText(window.state.language, end.outcome));
    // A scan left out by --find-pages turns only a success into kExitStopped; a failed insertion
    // keeps its own status, which says more.
    return refused && end.outcome == InsertionOutcome::success ? kExitStopped : ExitStatusOf(end.outcome);
}

}  // namespace

}  // namespace quillory::cli
