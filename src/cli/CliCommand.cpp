#include "cli/CliCommand.h"

#include <algorithm>
#include <iostream>

namespace quillory::cli {

namespace {

std::vector<CliCommand>& Registry()
{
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
    commands.push_back(command);
    std::sort(
        commands.begin(), commands.end(), [](const CliCommand& a, const CliCommand& b) { return a.name < b.name; });
}

int UsageError(const CliCommand& command, const std::string& message)
{
    std::cerr << "quillory-cli: " << message << "\nusage: quillory-cli " << command.usage << "\n";
    return kExitUsage;
}

bool HandleHelp(const CliCommand& command, const std::vector<std::string>& args)
{
    bool wanted
        = std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
    if (wanted)
        std::cout << "usage: quillory-cli " << command.usage << "\n";
    return wanted;
}

}  // namespace quillory::cli
