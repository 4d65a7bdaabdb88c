// quillory-cli insert: pastes the inputs' pics into the pages of a DjVu document, as Insert in DjVu does.

#include "app/ControlIds.h"
#include "cli/CliCommand.h"
#include "cli/CliEnvironment.h"
#include "cli/CliWindow.h"
#include "cli/InputList.h"
#include "cli/NumberArgument.h"
#include "djvu/Insertion.h"
#include "djvu/OutputName.h"
#include "platform/LinuxSystemInfo.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>

namespace quillory::cli {

namespace {

namespace fs = std::filesystem;

int RunInsert(const std::vector<std::string>& args);

const CliCommand kInsert {"insert",
    "insert --target BOOK.djvu [--output OUT.djvu] [--open] [--jobs N] INPUT[=PAGE]...   pastes the inputs' pics "
    "into the pages of BOOK (PAGE replaces the page number of the file's name); --open opens the output; jobs: "
    "pages rebuilt at once, default one per core",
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
    std::optional<int> jobs;
    std::vector<std::string> inputs;
    std::vector<GivenPage> pages;
};

std::string Absolute(const std::string& path)
{
    std::error_code error;
    return fs::absolute(path, error).string();
}

bool IsDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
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
    if (!IsDigits(page)) {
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
int ParseArguments(const std::vector<std::string>& args, InsertArguments& parsed)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--target" || args[i] == "--output") {
            if (i + 1 == args.size())
                return UsageError(kInsert, args[i] + " needs a file name");
            std::string& option = args[i] == "--target" ? parsed.target : parsed.output;
            option = Absolute(args[++i]);
        } else if (args[i] == "--open") {
            parsed.open = true;
        } else if (args[i] == "--jobs") {
            if (i + 1 == args.size())
                return UsageError(kInsert, "--jobs needs a value");
            parsed.jobs = NumberIn(args[++i], kFewestJobs, kMostJobs);
            if (!parsed.jobs)
                return UsageError(kInsert, "invalid value \"" + args[i] + "\" for --jobs");
        } else if (std::optional<std::string> input = TakeInput(args[i], parsed)) {
            parsed.inputs.push_back(*input);
        } else {
            return kExitUsage;
        }
    }
    if (parsed.target.empty())
        return UsageError(kInsert, "no --target given");
    return kExitDone;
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
    if (HandleHelp(kInsert, args))
        return kExitDone;
    InsertArguments arguments;
    if (int status = ParseArguments(args, arguments); status != kExitDone)
        return status;

    StderrPrompts prompts;
    std::optional<CliEnvironment> environment = PrepareCliEnvironment(prompts);
    if (!environment)
        return kExitStartCheckFailed;
    SettingsStore settings(environment->paths.settingsPath);
    InputList inputs = BuildInputList(kInsert, arguments.inputs, settings);
    if (inputs.status != kExitDone)
        return inputs.status;
    if (arguments.output.empty())
        arguments.output = SourceOutputPath(arguments.target, settings, LinuxSystemInfo().DesktopFolder());

    CliWindow window(std::move(*environment), std::move(inputs.files));
    if (!SetGivenPages(arguments.pages, window.state.files, window.rows))
        return kExitUsage;
    window.controls.SetText(ids::IDC_EDIT_INPUT_DJVU, arguments.target);
    window.controls.SetText(ids::IDC_EDIT_OUTPUT_DJVU, arguments.output);

    InsertionOptions options = InsertionOptions::Read(settings);
    options.openOutput = arguments.open;
    options.jobs = arguments.jobs.value_or(options.jobs);
    InsertionOutcome outcome = InsertionOutcome::failed;  // ConsoleProgress returns after the worker's end
    OnInsert(window.state, options, [&](InsertionOutcome result) { outcome = result; });
    if (outcome == InsertionOutcome::success)
        std::cout << arguments.output << "\n";
    std::cout << InsertionResultText(window.state.language, outcome) << "\n";
    return ExitStatusOf(outcome);
}

}  // namespace

}  // namespace quillory::cli
