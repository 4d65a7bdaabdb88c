/*
 * Starts the program and hands over to the command named by the first argument. The help and
 * version options are tested before the command names, and the command's own result becomes the
 * exit status.
 */
#include "app/VersionText.h"
#include "cli/CliCommand.h"
#include "cli/HelpText.h"
#include "platform/ChildSignals.h"

#include <iostream>
#include <string>
#include <vector>

using namespace quillory::cli;

int main(int argc, char** argv)
{
    // Comes first, ahead of any command that may start a tool.
    quillory::ResetChildSignal();
    std::vector<std::string> args(argv + 1, argv + argc);
    // The same help counts as a usage error here and goes to stderr; asked for with --help it goes
    // to stdout with kExitDone.
    if (args.empty()) {
        std::cerr << ProgramHelp(Commands());
        return kExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        std::cout << ProgramHelp(Commands());
        return kExitDone;
    }
    if (args[0] == "--version") {
        std::cout << quillory::VersionText("quillory-cli");
        return kExitDone;
    }
    for (const auto& command : Commands()) {
        // The command gets the arguments after its own name, possibly none.
        if (command.name == args[0])
            return command.run({args.begin() + 1, args.end()});
    }
    std::cerr << "quillory-cli: unknown command \"" << args[0] << "\"\n"
              << "Try 'quillory-cli --help' for the commands.\n";
    return kExitUsage;
}
