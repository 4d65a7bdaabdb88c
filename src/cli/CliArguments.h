#pragma once

#include "cli/CliCommand.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillory::cli {

// A command line read by the command's option table, in the GNU way: "--name=value" or "--name value",
// "--" ends the options, "-h" and "--help" ask for the help and "--version" for the version (wherever they stand as
// options, not as an option's value); a later option of a name replaces an earlier one, unless the option is
// given `once`; every value of a `repeated` one is also kept in `lists`.
struct CliArguments {
    bool help = false;
    bool version = false;
    std::map<std::string, std::string, std::less<>> options;  // by name; "" for a switch
    std::map<std::string, std::vector<std::string>, std::less<>> lists;  // every value of a repeated option
    std::vector<std::string> operands;

    bool Has(std::string_view name) const { return options.find(name) != options.end(); }
    std::optional<std::string> Value(std::string_view name) const;
};

// Nothing after a usage error has been reported (the command then ends with kExitUsage).
std::optional<CliArguments> ParseArguments(const CliCommand& command, const std::vector<std::string>& args);

// ParseArguments for a command's run: nothing when the command ends at once with `status`, after its help or
// version has been printed to stdout (kExitDone) or a usage error reported (kExitUsage).
std::optional<CliArguments> ReadCommandLine(
    const CliCommand& command, const std::vector<std::string>& args, int& status);

}  // namespace quillory::cli
