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

// One subcommand: `run` gets the arguments after the command's name and returns the exit status.
struct CliCommand {
    std::string_view name;
    std::string_view usage;  // shown by --help and after a usage error
    int (*run)(const std::vector<std::string>& args);
};

// The commands, sorted by name. Each command's source file registers itself with a CommandRegistration.
const std::vector<CliCommand>& Commands();

struct CommandRegistration {
    explicit CommandRegistration(CliCommand command);
};

// Prints "quillory-cli: <message>" and the command's usage to stderr; returns kExitUsage.
int UsageError(const CliCommand& command, const std::string& message);
// True when args holds --help or -h; then the usage is printed to stdout.
bool HandleHelp(const CliCommand& command, const std::vector<std::string>& args);

}  // namespace quillory::cli
