/*
 * Keeps the table of subcommands, which registrations fill and keep sorted by name, and prints
 * usage errors in one common form.
 */
#include "cli/CliCommand.h"

#include <algorithm>
#include <iostream>

namespace quillory::cli {

namespace {

std::vector<CliCommand>& Registry()
{
    // Built on first use, so that a registration run during static initialisation finds it ready,
    // whatever the order of the source files.
    static std::vector<CliCommand> commands;
    return commands;
}

}  // namespace

const std::vector<CliCommand>& Commands()
{
    return Registry();
}

CommandRegistration::CommandRegistration(CliCommand command)
{
    auto& commands = Registry();
    commands.push_back(std::move(command));
    std::sort(
        commands.begin(), commands.end(), [](const CliCommand& a, const CliCommand& b) { return a.name < b.name; });
}

int UsageError(const CliCommand& command, const std::string& message)
{
    std::cerr << "quillory-cli: " << message << "\nusage: quillory-cli " << command.name << " " << command.synopsis
              << "\nTry 'quillory-cli " << command.name << " --help' for more information.\n";
    return kExitUsage;
}

}  // namespace quillory::cli
