/*
 * Reads the arguments in two passes. The first looks only for help and version requests, and one
 * found there wins over a usage error anywhere on the line; the second checks each option against
 * the command's table and fills the result. ReadCommandLine wraps both and turns every outcome but
 * a usable command line into an exit status. Both passes must agree on which arguments are option
 * values.
 */
#include "cli/CliArguments.h"

#include "app/VersionText.h"

#include "cli/HelpText.h"

#include <algorithm>
#include <iostream>

namespace quillory::cli {

namespace {

bool IsHelp(const std::string& arg)
{
    return arg == "--help" || arg == "-h";
}

// The pointer leads into the command's own table and holds only while that table is unchanged.
const CliOption* FindOption(const CliCommand& command, std::string_view name)
{
    auto found = std::find_if(
        command.options.begin(), command.options.end(), [&](const CliOption& option) { return option.name == name; });
    return found == command.options.end() ? nullptr : &*found;
}

// Sets `help` and `version` of `parsed` when an argument before "--" that is not an option's value asks for them.
void NoteRequests(const CliCommand& command, const std::vector<std::string>& args, CliArguments& parsed)
{
    for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
        const std::string& arg = args[i];
        parsed.help = parsed.help || IsHelp(arg);
        parsed.version = parsed.version || arg == "--version";
        // "--name=value" carries its value in itself, so the argument after it is not skipped.
        const CliOption* option = arg.find('=') == std::string::npos ? FindOption(command, arg) : nullptr;
        if (option != nullptr && !option->value.empty())
            ++i;  // its value, whatever it looks like
    }
}

}  // namespace

// A switch that was given yields "", not nothing.
std::optional<std::string> CliArguments::Value(std::string_view name) const
{
    auto found = options.find(name);
    return found == options.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::optional<CliArguments> ParseArguments(const CliCommand& command, const std::vector<std::string>& args)
{
    CliArguments parsed;
    NoteRequests(command, args, parsed);
    if (parsed.help || parsed.version)
        return parsed;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and an empty argument are operands, as is everything after "--".
        if (!options || arg.size() < 2 || arg[0] != '-') {
            parsed.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options = false;
            continue;
        }
        // Without '=' the position is npos and substr takes the whole argument as the name.
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const CliOption* option = arg.starts_with("--") ? FindOption(command, name) : nullptr;
        if (option == nullptr) {
            UsageError(command, "unknown option \"" + name + "\"");
            return std::nullopt;
        }
        // Has sees earlier uses because every accepted option, repeated or not, is entered in
        // `options` at the end of the loop.
        if (option->once && parsed.Has(name)) {
            UsageError(command, name + " is given twice");
            return std::nullopt;
        }
        std::string value;
        // For a switch even a bare "--name=" is refused.
        if (option->value.empty()) {
            if (equals != std::string::npos) {
                UsageError(command, name + " takes no value");
                return std::nullopt;
            }
        } else if (equals != std::string::npos) {
            // Only the first '=' splits: "--name=a=b" gives "a=b", and "--name=" gives an empty
            // value.
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken even when it begins with '-' or is "--", just as
            // NoteRequests skips it.
            value = args[++i];
        } else {
            UsageError(command, name + " needs a value (" + std::string(option->value) + ")");
            return std::nullopt;
        }
        if (option->repeated)
            parsed.lists[name].push_back(value);
        parsed.options.insert_or_assign(name, value);
    }
    return parsed;
}

std::optional<CliArguments> ReadCommandLine(
    const CliCommand& command, const std::vector<std::string>& args, int& status)
{
    // `status` is written only when nothing is returned; after a successful parse the caller's
    // value stands.
    std::optional<CliArguments> parsed = ParseArguments(command, args);
    if (!parsed) {
        status = kExitUsage;
        return std::nullopt;
    }
    if (parsed->help || parsed->version) {
        // Help goes first when both are asked for.
        std::cout << (parsed->help ? CommandHelp(command) : VersionText("quillory-cli"));
        status = kExitDone;
        return std::nullopt;
    }
    return parsed;
}

}  // namespace quillory::cli
