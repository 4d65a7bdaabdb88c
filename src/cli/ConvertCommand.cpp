// quillory-cli convert: Convert's run on the input list, progress on stderr, the result text on stdout.

#include "cli/CliCommand.h"
#include "cli/CliEnvironment.h"
#include "cli/CliWindow.h"
#include "cli/InputList.h"
#include "cli/NumberArgument.h"
#include "convert/ConversionRun.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <optional>

namespace quillory::cli {

namespace {

int RunConvert(const std::vector<std::string>& args);

const CliCommand kConvert {"convert",
    "convert [--bsf N] [--quality POS] [--dpi D] [--jobs N] INPUT...   encode the inputs into pics "
    "(BSF 2-12, quality 0-50, DPI 100 150 200 300 400 500 600 1200; jobs: encoders at once, default one per core)",
    RunConvert};
const CommandRegistration kRegistration {kConvert};

constexpr std::array<std::string_view, 8> kResolutions {"100", "150", "200", "300", "400", "500", "600", "1200"};

// The options replace the stored global parameters for this run only.
struct ConvertArguments {
    std::optional<int> bsf;
    std::optional<int> quality;
    std::optional<std::string> dpi;
    std::optional<int> jobs;
    std::vector<std::string> inputs;
};

// Nothing after a usage error has been reported; then `status` holds the exit status.
std::optional<ConvertArguments> ParseArguments(const std::vector<std::string>& args, int& status)
{
    ConvertArguments parsed;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!options || arg.empty() || arg[0] != '-') {
            parsed.inputs.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options = false;
            continue;
        }
        if (arg != "--bsf" && arg != "--quality" && arg != "--dpi" && arg != "--jobs") {
            status = UsageError(kConvert, "unknown option \"" + arg + "\"");
            return std::nullopt;
        }
        if (i + 1 == args.size()) {
            status = UsageError(kConvert, arg + " needs a value");
            return std::nullopt;
        }
        const std::string& value = args[++i];
        bool valid = false;
        if (arg == "--bsf") {
            parsed.bsf = NumberIn(value, 2, 12);
            valid = parsed.bsf.has_value();
        } else if (arg == "--quality") {
            parsed.quality = NumberIn(value, 0, 50);
            valid = parsed.quality.has_value();
        } else if (arg == "--jobs") {
            parsed.jobs = NumberIn(value, kFewestJobs, kMostJobs);
            valid = parsed.jobs.has_value();
        } else {
            parsed.dpi = value;
            valid = std::find(kResolutions.begin(), kResolutions.end(), value) != kResolutions.end();
        }
        if (!valid) {
            status = UsageError(kConvert, "invalid value \"" + value + "\" for " + arg);
            return std::nullopt;
        }
    }
    return parsed;
}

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
    if (arguments.jobs)
        settings.jobs = *arguments.jobs;
    settings.openConverted = false;  // a terminal command opens no viewer; `view --open` does
    return settings;
}

int ExitStatusOf(int result)
{
    if (result == kRunSucceeded)
        return kExitDone;
    return result == kRunStopped ? kExitStopped : kExitFailed;
}

int RunConvert(const std::vector<std::string>& args)
{
    if (HandleHelp(kConvert, args))
        return kExitDone;
    int status = kExitDone;
    std::optional<ConvertArguments> arguments = ParseArguments(args, status);
    if (!arguments)
        return status;

    StderrPrompts prompts;
    std::optional<CliEnvironment> environment = PrepareCliEnvironment(prompts);
    if (!environment)
        return kExitStartCheckFailed;
    SettingsStore settings(environment->paths.settingsPath);
    InputList inputs = BuildInputList(kConvert, arguments->inputs, settings);
    if (inputs.status != kExitDone)
        return inputs.status;

    CliWindow window(std::move(*environment), std::move(inputs.files));
    int result = kRunFailed;
    OnConvert(window.state, WithArguments(ConversionSettings::Read(settings), *arguments), [&](int r) { result = r; });
    std::cout << ConversionStatusText(window.state.language, result) << std::endl;
    return ExitStatusOf(result);
}

}  // namespace

}  // namespace quillory::cli
