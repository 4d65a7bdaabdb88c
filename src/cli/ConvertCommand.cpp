// quillory-cli convert: Convert's run on the input list, progress and the result text on stderr.

#include "app/ControlIds.h"
#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/CliEnvironment.h"
#include "cli/CliWindow.h"
#include "cli/InputList.h"
#include "cli/NumberArgument.h"
#include "cli/QuitAtOnce.h"
#include "convert/ConversionRun.h"
#include "convert/ScanAlignment.h"
#include "settings/NumberRule.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

namespace quillory::cli {

namespace {

// Declared ahead because kConvert stores this function, while its body needs kConvert for parsing
// and usage errors.
int RunConvert(const std::vector<std::string>& args);

// An option whose value name is empty is shown in the help without a value word. The details go
// through SectionsText, which takes each line as a heading, a table row or a paragraph, so the
// first line must end in ':' and the paragraph must stay one line without inner line ends.
const CliCommand kConvert {"convert", "[OPTION]... INPUT...",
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
            "transform is written to stderr and to tmp/images/aligned.txt; a scan that does not match its page "
            "stops the run (status 2) (default: the window's option \"Align scans to their pages\", off at first)"},
        {"--jobs", "N",
            "encoders at once (1-9999; default: the Jobs setting, else one per core, held so that they fit in "
            "the memory available)"},
    },
    "Conversion:\n"
    "The pics folder tmp/images/ is emptied first; then each input is encoded in list order into its pic. An "
    "input given its own parameters in the window keeps its BSF and quality. The first file that fails ends the "
    "run. Ctrl-C stops it after the files in work; a second Ctrl-C ends it at once.\n",
    "quillory-cli convert --bsf 3 --quality=20 ~/scans/book1\n"
    "quillory-cli convert ~/scans/book1/p012.sep.tif ~/scans/book1/p013.sep.tif",
    RunConvert};
// Must follow kConvert: objects with dynamic initialisation in one source file are initialised in
// the order of their definitions.
const CommandRegistration kRegistration {kConvert};

// Compared as text, so the value must match an entry exactly: "300" is accepted, "0300" is not.
constexpr std::array<std::string_view, 8> kResolutions {"100", "150", "200", "300", "400", "500", "600", "1200"};

// The options replace the stored global parameters for this run only.
struct ConvertArguments {
    // An empty optional means that the option was not given and the stored setting stays in force.
    std::optional<int> bsf;
    std::optional<int> quality;
    std::optional<std::string> dpi;
    std::optional<std::string> target;
    // These flags can tell "given" from "not given" but not "switched off": a false flag leaves
    // the stored setting as it is.
    bool fit = false;
    bool noMask = false;
    bool align = false;
    std::optional<int> jobs;
    std::vector<std::string> inputs;
};

// Nothing after a usage error has been reported.
std::optional<ConvertArguments> CheckValues(const CliArguments& parsed)
{
    ConvertArguments arguments;
    arguments.inputs = parsed.operands;
    for (const auto& [name, value] : parsed.options) {
        // Stays false for a name that no branch below handles, so such an option ends as a usage
        // error instead of being ignored.
        bool valid = false;
        if (name == "--bsf") {
            // An option given twice is simply assigned twice, so the last value counts.
            arguments.bsf = WholeNumber(value, 2, 12);
            valid = arguments.bsf.has_value();
        } else if (name == "--target" || name == "--fit-to") {
            std::error_code error;
            // Made absolute against the current folder; the error_code form reports a failure
            // through `error` instead of throwing.
            arguments.target = std::filesystem::absolute(value, error).string();
            // Or-ed, so that a later --target does not undo an earlier --fit: "--fit-to A --target
            // B" ends with the target B and fit still true.
            arguments.fit = arguments.fit || name == "--fit-to";
            valid = !value.empty() && !error;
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
        }
        if (!valid) {
            UsageError(kConvert, "invalid value \"" + value + "\" for " + name);
            return std::nullopt;
        }
    }
    // Tested after the loop, so --fit may stand before or after --target. This looks at the
    // options alone; a fit option that is on in the stored settings does not demand a book here.
    if (arguments.fit && !arguments.target) {
        UsageError(kConvert, "--fit needs the book: --target BOOK");
        return std::nullopt;
    }
    if (arguments.align && !arguments.target) {
        UsageError(kConvert, "--align needs the book: --target BOOK");
        return std::nullopt;
    }
    return arguments;
}

// Works on its own copy of the settings and returns it, so nothing is written back to the store
// here. Options that were not given leave their fields untouched.
ConversionSettings WithArguments(ConversionSettings settings, const ConvertArguments& arguments)
{
    if (arguments.bsf) {
        settings.checkBsf = true;
        // The accepted range 2-12 becomes the indexes 0-10; --bsf 3, for example, selects index 1.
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
    // The option can turn fitting on but not off: a stored true stays true without --fit.
    // Alignment below follows the same rule, while --no-mask works the other way and can only turn
    // the masks off.
    settings.fitToPage = settings.fitToPage || arguments.fit;
    if (arguments.noMask)
        settings.maskWithPages = false;
    settings.alignScans = settings.alignScans || arguments.align;
    if (arguments.jobs)
        settings.jobs = *arguments.jobs;
    settings.openConverted = false;  // a terminal command opens no viewer; `view --open` does
    return settings;
}

// Results other than success and a stop count as failed, including the value RunConvert starts
// with.
int ExitStatusOf(int result)
{
    if (result == kRunSucceeded)
        return kExitDone;
    return result == kRunStopped ? kExitStopped : kExitFailed;
}

int RunConvert(const std::vector<std::string>& args)
{
    // ReadCommandLine sets the status to return when it yields no arguments.
    int status = kExitDone;
    std::optional<CliArguments> parsed = ReadCommandLine(kConvert, args, status);
    if (!parsed)
        return status;
    // The values are checked before the environment is prepared, so a usage error returns without
    // a start check or a look at the inputs.
    std::optional<ConvertArguments> arguments = CheckValues(*parsed);
    if (!arguments)
        return kExitUsage;

    // The window, which has prompts of its own, does not exist yet, so the start check gets a
    // separate object for its messages.
    StderrPrompts prompts;
    std::optional<CliEnvironment> environment = PrepareCliEnvironment(prompts);
    if (!environment)
        return kExitStartCheckFailed;
    // Has to be built before the environment is moved into the window below, because it takes the
    // settings path from it.
    SettingsStore settings(environment->paths.settingsPath);
    InputList inputs = BuildInputList(kConvert, arguments->inputs, settings);
    if (inputs.status != kExitDone)
        return inputs.status;

    CliWindow window(std::move(*environment), std::move(inputs.files));
    // Takes the pics folder from the window's state, since the environment has been moved from by
    // now. The quit action refers to this object, so it must live until the run is over.
    const QuitCleanup cleanup {{}, window.state.paths.picsFolder, {}};
    // Set before OnConvert, because ConsoleProgress::Run hands the action to its interrupt watch
    // when a run starts.
    window.progress.SetQuitAction([&](int quitStatus) { QuitAtOnce(cleanup, quitStatus); });
    // The book reaches the conversion through the window's text control, not through the settings.
    if (arguments->target)
        window.controls.SetText(ids::IDC_EDIT_INPUT_DJVU, *arguments->target);
    // Starts as failed, so a run that never reports a result does not exit with the status of
    // success.
    int result = kRunFailed;
    OnConvert(window.state, WithArguments(ConversionSettings::Read(settings), *arguments), [&](int r) { result = r; });
    // Read whatever the result was, so transforms recorded before a stop or a failure are reported
    // too.
    for (const auto& [pic, alignment] : ReadAlignmentManifest(window.state.paths.picsFolder))
        StderrConsole().WriteLine("quillory-cli: " + pic + " aligned to page " + std::to_string(alignment.pageNumber)
            + ": " + alignment.transform);
    StderrConsole().WriteLine(ConversionStatusText(window.state.language, result));
    return ExitStatusOf(result);
}

}  // namespace

}  // namespace quillory::cli
