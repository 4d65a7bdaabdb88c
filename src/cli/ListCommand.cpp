// quillory-cli list: the input list as the window would show it.

#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/CliEnvironment.h"
#include "cli/InputList.h"
#include "filelist/NamingRules.h"

#include <iostream>
#include <string>

namespace quillory::cli {

namespace {

int RunList(const std::vector<std::string>& args);

const CliCommand kList {"list", "[OPTION]... INPUT...",
    "Print the inputs that the naming rule takes, in list order, one row each: the row number, the name, the "
    "page number and the pic name, separated by tabs; a tab, a line break or a backslash in a name is written as "
    "\\t, \\n or \\\\.",
    {}, "", "quillory-cli list ~/scans/book", RunList};
// Follows kList, since objects of one source file are initialised in order and the registration
// takes the finished command.
const CommandRegistration kRegistration {kList};

// A name as one cell of a row: a tab, a line break and a backslash written as \t, \n and \\.
std::string Escaped(const std::string& name)
{
    // The backslash is escaped too, so that the cell can be read back without doubt: a real tab
    // gives \t, while a backslash followed by the letter t gives \\t.
    std::string cell;
    for (char c : name) {
        if (c == '\t')
            cell += "\\t";
        else if (c == '\n')
            cell += "\\n";
        else if (c == '\\')
            cell += "\\\\";
        else
            cell += c;
    }
    return cell;
}

// Takes the same steps as the commands that do work, up to the input list, so the rows printed are
// the ones such a command would start from.
int RunList(const std::vector<std::string>& args)
{
    int status = kExitDone;
    std::optional<CliArguments> parsed = ReadCommandLine(kList, args, status);
    if (!parsed)
        return status;
    StderrPrompts prompts;
    auto environment = PrepareCliEnvironment(prompts);
    if (!environment)
        return kExitStartCheckFailed;

    SettingsStore settings(environment->paths.settingsPath);
    InputList inputs = BuildInputList(kList, parsed->operands, settings);
    if (inputs.status != kExitDone)
        return inputs.status;

    NamingSettings naming = NamingSettings::Read(settings);
    // Rows count from 1 while the list counts from 0, so the entry at 0 is printed as row 1. The
    // pic name is built from the path, the page number from the name; ".djvu" is added after the
    // escaping, as it holds nothing to escape.
    for (int i = 0; i < inputs.files.Count(); ++i) {
        const FileEntry& entry = inputs.files.At(i);
        std::cout << i + 1 << '\t' << Escaped(entry.name) << '\t' << PageNumberOf(entry.name, naming) << '\t'
                  << Escaped(PicBaseName(entry.path, naming)) << ".djvu\n";
    }
    return kExitDone;
}

}  // namespace

}  // namespace quillory::cli
