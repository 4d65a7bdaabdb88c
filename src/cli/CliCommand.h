#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillory::cli {

// Exit statuses of quillory-cli.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitStopped = 2;
inline constexpr int kExitStartCheckFailed = 3;
inline constexpr int kExitUsage = 64;
inline constexpr int kExitQuit = 130;  // a second Ctrl-C ended the run at once

// One option of a command, as --help shows it and the parser takes it.
struct CliOption {
    std::string_view name;  // "--bsf"
    std::string_view value;  // the value's placeholder, "N"; empty for a switch
    std::string_view help;  // what it does, its range and its default
    bool once = false;  // given twice, it is a usage error (not the later one replacing the earlier)
    bool repeated = false;  // each value is kept, in order, in CliArguments::lists
};

// One subcommand: `run` gets the arguments after the command's name and returns the exit status.
struct CliCommand {
    std::string_view name;
    std::string_view synopsis;  // after "quillory-cli NAME ": "[OPTION]... INPUT..."
    std::string_view summary;  // one line: what the command does
    std::vector<CliOption> options;
    std::string_view details;  // paragraphs after the options; a line ending in ':' heads a section
    std::string_view example;  // command lines, one per line
    int (*run)(const std::vector<std::string>& args);
};

// The commands, sorted by name. Each command's source file registers itself with a CommandRegistration.
const std::vector<CliCommand>& Commands();

struct CommandRegistration {
    explicit CommandRegistration(CliCommand command);
};

// Prints "quillory-cli: <message>", the command's usage line and where to find its help to stderr;
// returns kExitUsage.
int UsageError(const CliCommand& command, const std::string& message);

}  // namespace quillory::cli
