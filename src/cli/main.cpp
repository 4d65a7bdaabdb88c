#include "cli/CliCommand.h"
#include "platform/ChildSignals.h"

#include <iostream>
#include <string>
#include <vector>

using quillory::cli::Commands;

namespace {

void PrintCommands(std::ostream& out)
{
    out << "usage: quillory-cli COMMAND [ARGS...]\n\n"
           "Encodes background subscans into pics and pastes them into DjVu pages.\n\ncommands:\n";
    for (const auto& command : Commands())
        out << "  " << command.usage << "\n";
    out << "\nquillory-cli COMMAND --help tells more of a command.\n";
}

}  // namespace

int main(int argc, char** argv)
{
    quillory::ResetChildSignal();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        PrintCommands(std::cerr);
        return quillory::cli::kExitUsage;
    }
    if (args[0] == "--version") {
        std::cout << "quillory-cli (Quillory) " QUILLORY_VERSION "\n";
        return quillory::cli::kExitDone;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        PrintCommands(std::cout);
        return quillory::cli::kExitDone;
    }
    for (const auto& command : Commands()) {
        if (command.name == args[0])
            return command.run({args.begin() + 1, args.end()});
    }
    std::cerr << "quillory-cli: unknown command \"" << args[0] << "\"\n";
    PrintCommands(std::cerr);
    return quillory::cli::kExitUsage;
}
