// quillory-cli convert: Convert's run on the input list, progress and the result text on stderr.

#include "app/ControlIds.h"
#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/CliEnvironment.h"
#include "cli/CliWindow.h"
#include "cli/GivenPages.h"
#include "cli/InputList.h"
#include "cli/NumberArgument.h"
#include "cli/PageMatching.h"
#include "cli/QuitAtOnce.h"
#include "convert/ConversionRun.h"
#include "convert/EncoderJobs.h"
#include "convert/ScanAlignment.h"
#include "settings/NumberRule.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

namespace quillory::cli {

namespace {

// Declared ahead because kConvert stores this function, while the body passes kConvert to the
// parser and to the usage errors.
int RunConvert(const std::vector<std::string>& args);

// The option names must match the strings that CheckValues compares, as a name without a branch
// there is refused. The texts follow what the help builder reads: INPUT in the synopsis adds the
// section on inputs, a details line ending in a colon becomes a heading, and the first line of the
// examples also stands in the program's general help, so it must be a whole command by itself.
const CliCommand kConvert {"convert", "[OPTION]... INPUT[=PAGE]...",
    "Encode the inputs into pics (single-page DjVu files) with fi_c44, as Convert does in the window.",
    {
        {"--bsf", "N",
            "reduce each scan N times by averaging N x N blocks before it is encoded (2-12; default: the "
            "window's BSF setting, off at first)"},
        {"--quality", "POS",
            "background quality, the position of the window's slider: higher is finer and larger (0-50; "
            "default: the window's setting, off at first, which leaves c44's own)"},
        {"--dpi", "D",
            "resolution written into the pics, divided by the BSF (100, 150, 200, 300, 400, 500, 600, 1200; "
            "default: the window's setting, off at first)"},
        {"--target", "BOOK",
            "the DjVu document the pics are for: each pic is encoded with its page's mask (the page's text, which "
            "covers the background there), unless --no-mask is given (default: none)"},
        {"--fit", "",
            "resample each pic to fit its page of the --target book: the page's size reduced by the BSF, or by the "
            "whole factor nearest to page width / scan width (default: the window's option \"Fit pics to pages\", "
            "off at first)"},
        {"--fit-to", "BOOK", "the same as --target BOOK --fit"},
        {"--no-mask", "",
            "encode every pic without its page's mask, as if no book were given (default: the window's option "
            "\"Encode with the pages' masks\", on at first)"},
        {"--align", "",
            "turn, scale and shift each scan onto its page's mask in the --target book before it is encoded, into "
            "the page's size reduced by the BSF, or by the whole factor nearest to page width / scan width; each "
            "transform is written to stderr and to tmp/images/aligned.txt; a page without text gets its scan's pic as "
            "it is, with a warning, and so does a scan refused on a page with little text (under 0.3 % of its "
            "pixels); the scans that do not match their pages get no pic and are listed at the end, each with its "
            "page and confidence, and the status is 2 (default: the window's option \"Align scans to their "
            "pages\", off at first)"},
        {"--unaligned", "FILE",
            "when the scans are aligned: convert the scan FILE, one of the inputs, as it is, without aligning it (give "
            "it once "
            "for each such scan), so that the scans that do not match their pages get plain pics in the same run",
            false, true},
        {"--find-pages", "",
            "find each input's page among all the pages of the --target book (as the command match does) and "
            "convert it for that page; a scan not found or ambiguous is left out with the reason, the others go "
            "on, and the status is then 2; the numbers of the names are checks (see below)"},
        {"--jobs", "N",
            "encoders at once (1-9999; default: the Jobs setting, else one per core, held so that they fit in "
            "the memory available)"},
    },
    "Conversion:\n"
    "The pics folder tmp/images/ is emptied first; then each input is encoded in list order into its pic. An "
    "input given its own parameters in the window keeps its BSF and quality. The first file that fails ends the "
    "run. Ctrl-C stops it after the files in work; a second Ctrl-C ends it at once.\n"
    "A file given as FILE=PAGE is converted for that page, as typing it into the \"#\" cell of the window does: "
    "its mask, fitting and alignment are that page's. It is how a name without a page number gets one; give insert "
    "the same inputs.\n"
    "With --align, a scan that does not match its page does not stop the others: every other input is "
    "converted, then the run lists the scans that did not match with their pages and confidences and ends with "
    "status 2, without their pics. Fix their page numbers, or run again with --unaligned for each of them: one "
    "Convert then gives every pic of the book, the aligned ones and those made as they are.\n"
    "With --find-pages, the numbers in the inputs' names are checks: when at least half of the scans found "
    "agree with theirs, the names give pages, and a scan that shows another page than its name says is left "
    "out, with both pages; else the numbers count the scans (scan0001.jpg, IMG_4711.JPG) and are passed over.\n",
    "quillory-cli convert --target book.djvu ~/scans/book cover.sep.jpg=1\n"
    "quillory-cli convert --bsf 3 --quality=20 ~/scans/book/p001.sep.jpg\n"
    "quillory-cli convert --target book.djvu --align \\\n"
    "--unaligned ~/scans/book/p003.sep.jpg ~/scans/book",
    RunConvert};
// Stays below kConvert: objects at namespace scope in one source file are initialised in the order
// of their definitions, and this one is built from kConvert.
const CommandRegistration kRegistration {kConvert};

// Compared as text with the value typed, so only these exact spellings pass: 300 does, 0300 or
// 300dpi does not.
constexpr std::array<std::string_view, 8> kResolutions {"100", "150", "200", "300", "400", "500", "600", "1200"};

// The options replace the stored global parameters for this run only.
struct ConvertArguments {
    // An empty optional means that the option was not given, so WithArguments leaves the stored
    // setting alone; a value here has passed its range check by the time CheckValues returns.
    std::optional<int> bsf;
    std::optional<int> quality;
    std::optional<std::string> dpi;
    std::optional<std::string> target;
    bool fit = false;
    bool noMask = false;
    bool align = false;
    bool findPages = false;
    std::optional<int> jobs;
    std::vector<std::string> inputs;
    std::vector<GivenPage> pages;
    std::vector<std::string> unaligned;  // absolute
};

// Nothing after a usage error has been reported.
std::optional<ConvertArguments> CheckValues(const CliArguments& parsed)
{
    ConvertArguments arguments;
    std::optional<PagedInputs> inputs = SplitGivenPages(kConvert, parsed.operands);
    if (!inputs)
        return std::nullopt;
    arguments.inputs = std::move(inputs->inputs);
    arguments.pages = std::move(inputs->pages);
    for (const auto& [name, value] : parsed.options) {
        // Stays false for a name that no branch below takes, which then ends in the usage error;
        // an option added to kConvert needs its branch here.
        bool valid = false;
        if (name == "--bsf") {
            arguments.bsf = WholeNumber(value, 2, 12);
            valid = arguments.bsf.has_value();
        } else if (name == "--target" || name == "--fit-to") {
            std::error_code error;
            arguments.target = std::filesystem::absolute(value, error).string();
            // Both names write the same target, so the one visited last gives the book. The fit
            // flag is only ever raised: a --target visited after --fit-to keeps it.
            arguments.fit = arguments.fit || name == "--fit-to";
            valid = !value.empty() && !error;
        } else if (name == "--find-pages") {
            arguments.findPages = true;
            valid = true;
        } else if (name == "--fit" || name == "--no-mask" || name == "--align") {
            (name == "--fit" ? arguments.fit : name == "--align" ? arguments.align : arguments.noMask) = true;
            valid = true;
        } else if (name == "--jobs") {
            arguments.jobs = WholeNumber(value, kFewestJobs, kMostJobs);
            valid = arguments.jobs.has_value();
        } else if (name == "--quality") {
            arguments.quality = WholeNumber(value, 0, 50);
            valid = arguments.quality.has_value();
        } else if (name == "--dpi") {
            arguments.dpi = value;
            valid = std::find(kResolutions.begin(), kResolutions.end(), value) != kResolutions.end();
        } else if (name == "--unaligned") {
            valid = true;
            // The option may be repeated, so its values come from the list instead of the single
            // value. One empty name or one failed conversion to an absolute path makes valid false
            // for the whole option, and later good names cannot raise it again.
            for (const std::string& file : parsed.lists.at(name)) {
                std::error_code error;
                // Removes "." and ".." by text alone, without looking at the disk:
                // /scans/x/../p003.jpg becomes /scans/p003.jpg. Symbolic links are resolved later,
                // in UnalignedEntries.
                arguments.unaligned.push_back(std::filesystem::absolute(file, error).lexically_normal().string());
                valid = valid && !file.empty() && !error;
            }
        }
        if (!valid) {
            UsageError(kConvert, "invalid value \"" + value + "\" for " + name);
            return std::nullopt;
        }
    }
    // These checks wait until all options are read, since --target may come after the option that
    // needs it. --fit-to passes, having set the target itself.
    if (arguments.fit && !arguments.target) {
        UsageError(kConvert, "--fit needs the book: --target BOOK");
        return std::nullopt;
    }
    if (arguments.align && !arguments.target) {
        UsageError(kConvert, "--align needs the book: --target BOOK");
        return std::nullopt;
    }
    if (arguments.findPages && !arguments.target) {
        UsageError(kConvert, "--find-pages needs the book: --target BOOK");
        return std::nullopt;
    }
    return arguments;
}

// Takes the stored settings by value and returns the changed copy, so nothing is written back to
// the store here. Options not given leave their fields as they were read.
ConversionSettings WithArguments(ConversionSettings settings, const ConvertArguments& arguments)
{
    if (arguments.bsf) {
        settings.checkBsf = true;
        settings.comboBsf = *arguments.bsf - 2;  // the item "2" has the index 0
    }
    if (arguments.quality) {
        settings.checkBg = true;
        settings.sliderBg = *arguments.quality;
    }
    if (arguments.dpi) {
        settings.checkDpi = true;
        settings.dpi = *arguments.dpi;
    }
    // An OR, so the option can switch fitting on but its absence does not switch a stored choice
    // off; alignment below works the same way, while --no-mask can only switch the masks off.
    settings.fitToPage = settings.fitToPage || arguments.fit;
    if (arguments.noMask)
        settings.maskWithPages = false;
    settings.alignScans = settings.alignScans || arguments.align;
    if (arguments.jobs)
        settings.jobs = *arguments.jobs;
    settings.openConverted = false;  // a terminal command opens no viewer; `view --open` does
    return settings;
}

// The entries' paths of the scans named by --unaligned (absolute); nothing after a usage error for a file that is
// not in the input list has been reported.
std::optional<std::vector<std::string>> UnalignedEntries(const std::vector<std::string>& files, const FileList& list)
{
    std::vector<std::string> paths;
    for (const std::string& file : files) {
        std::error_code error;
        // Both sides are resolved with weakly_canonical, so a scan reached through a symbolic link
        // or another spelling still matches its entry. It accepts paths that do not exist, so a
        // mistyped name normally fails in the search and not here.
        const std::filesystem::path named = std::filesystem::weakly_canonical(file, error);
        const auto found = std::find_if(list.entries().begin(), list.entries().end(), [&](const FileEntry& entry) {
            std::error_code ignored;
            return std::filesystem::weakly_canonical(entry.path, ignored) == named;
        });
        if (error || found == list.entries().end()) {
            UsageError(kConvert, "--unaligned \"" + file + "\" is not among the inputs");
            return std::nullopt;
        }
        paths.push_back(found->path);
    }
    return paths;
}

// Everything except success and a stop counts as failed, including the kRunFailed that RunConvert
// starts with.
int ExitStatusOf(int result)
{
    if (result == kRunSucceeded)
        return kExitDone;
    return result == kRunStopped ? kExitStopped : kExitFailed;
}

int RunConvert(const std::vector<std::string>& args)
{
    int status = kExitDone;
    std::optional<CliArguments> parsed = ReadCommandLine(kConvert, args, status);
    if (!parsed)
        return status;
    // Usage is checked before the environment is prepared, so a wrong value ends with the usage
    // status even where a start check would fail.
    std::optional<ConvertArguments> arguments = CheckValues(*parsed);
    if (!arguments)
        return kExitUsage;

    StderrPrompts prompts;
    std::optional<CliEnvironment> environment = PrepareCliEnvironment(prompts);
    if (!environment)
        return kExitStartCheckFailed;
    SettingsStore settings(environment->paths.settingsPath);
    InputList inputs = BuildInputList(kConvert, arguments->inputs, settings);
    if (inputs.status != kExitDone)
        return inputs.status;
    // Must run before inputs.files is moved into the window below, as the search reads that list.
    std::optional<std::vector<std::string>> unaligned = UnalignedEntries(arguments->unaligned, inputs.files);
    if (!unaligned)
        return kExitUsage;

    CliWindow window(std::move(*environment), std::move(inputs.files));
    const QuitCleanup cleanup {{}, window.state.paths.picsFolder, {}};
    // The action holds cleanup by reference, so cleanup has to stay in this scope until the run is
    // over.
    window.progress.SetQuitAction([&](int quitStatus) { QuitAtOnce(cleanup, quitStatus); });
    // WithArguments puts no book into the conversion settings, so the path goes into the window's
    // field before the run starts.
    if (arguments->target)
        window.controls.SetText(ids::IDC_EDIT_INPUT_DJVU, *arguments->target);
    ConversionSettings conversion = WithArguments(ConversionSettings::Read(settings), *arguments);
    // Tells, after a run that succeeded, that the page search left something out; it must start
    // false because without --find-pages nothing sets it.
    bool refused = false;
    if (arguments->findPages) {
        if (const int found = TypeFoundPages(
                window, *arguments->target, arguments->pages, EncoderJobCount(conversion.jobs), refused);
            found != kExitDone)
            return found;
    }
    // Comes after the page search so that a page given as FILE=PAGE is written last and replaces a
    // found one in that row.
    if (!SetGivenPages(kConvert, arguments->pages, window.state.files, window.rows))
        return kExitUsage;
    // The callback overwrites this; a run that ends without calling it therefore counts as failed.
    int result = kRunFailed;
    conversion.unalignedScans = std::move(*unaligned);
    OnConvert(window.state, conversion, [&](int r) { result = r; });
    // Goes through the shared writer, so a count line still open is ended before the first of
    // these lines.
    for (const auto& [pic, alignment] : ReadAlignmentManifest(window.state.paths.picsFolder))
        StderrConsole().WriteLine("quillory-cli: " + pic + " aligned to page " + std::to_string(alignment.pageNumber)
            + ": " + alignment.transform);
    // The run's own result, with the count of pics made after a stop or a failure; a run refused before its work
    // began showed none.
    const std::string shown = window.progress.ResultText();
    StderrConsole().WriteLine(shown.empty() ? ConversionStatusText(window.state.language, result) : shown);
    // Only a success is changed by refused: a run that converted its scans while the search left
    // one out gives 2, a failed run stays 1, and a stopped one is 2 anyway.
    return refused && result == kRunSucceeded ? kExitStopped : ExitStatusOf(result);
}

}  // namespace

}  // namespace quillory::cli
