/*
 * Builds the help texts of the program and of its commands from the command descriptions and fixed
 * sections. The sections use a small line format: a line ending in a colon is a heading, a line
 * with a tab is a table row, and other lines are paragraphs. CommandHelp and ProgramHelp join the
 * sections into one string, SectionsText lays it out, and Row and Wrapped do the columns and line
 * breaks. The functions share only constants.
 */
#include "cli/HelpText.h"

#include "cli/NamingRuleText.h"

#include <algorithm>
#include <sstream>

namespace quillory::cli {

namespace {

constexpr std::size_t kOptionColumn = 24;

// Only \n ends a paragraph here; the breaks between the literals vanish when they are joined. The
// last \n must stay, since the next section's heading is appended directly after it.
constexpr std::string_view kFilesSection
    = "Files:\n"
      "quillory-cli works with the program folder of its own executable and the settings the window keeps "
      "(settings.ini): option values given on the command line hold for the one run only. A portable program "
      "folder (build/Quillory/, or any copy of a program folder without the file \"installed\") keeps settings.ini "
      "and the work folders tmp/ in itself. An installed one (/usr/lib/quillory/ of the package) keeps them for "
      "each user: settings.ini in $XDG_CONFIG_HOME/quillory/ (~/.config/quillory/), the work folders in "
      "$XDG_CACHE_HOME/quillory/tmp/ (~/.cache/quillory/tmp/). paths prints where they are.\n"
      "Pics go to tmp/images/, which convert empties first; view writes tmp/images/view.djvu; insert splits the "
      "target in tmp/file/ (removed again once the run ends) and writes the output document (by default "
      "BOOK.out.djvu on the Desktop, or beside BOOK when the window's option \"Output to Desktop\" is off).\n"
      "Results (paths, list rows, page counts) go to stdout; progress, status lines and messages go to stderr.\n";

constexpr std::string_view kExitStatusSection
    = "Exit status:\n"
      "0\tdone\n"
      "1\tfailed: no input accepted, a file that cannot be read, a tool that failed, an output that insert "
      "--no-clobber leaves\n"
      "2\tstopped: by Ctrl-C (the file being worked on is finished first, then the insertion joins what is "
      "done), by a check of the insertion (a missing pic, a page number out of range, sizes that do not "
      "fit, a pic made for another page), or by scans that do not match their pages (convert --align: the others "
      "are converted)\n"
      "3\ta start check of the program folder failed\n"
      "64\twrong usage\n"
      "129\tSIGHUP (the terminal closed) ended the run at once, as a second Ctrl-C does\n"
      "130\ta second Ctrl-C ended the run at once (in view the first one does): the tool in work is ended, its "
      "temporary files removed\n"
      "143\tSIGTERM ended the run at once, as a second Ctrl-C does\n";

std::string InputsSection()
{
    return "Inputs:\n"
           "An INPUT is an image file or a folder, which stands for its image files (not those of its "
           "sub-folders). The naming rule set in the window's options decides which files are taken: by default "
           "(the \"SK v5.91\" rule) the image files whose path contains \".sep.\", such as p012.sep.tif; a custom "
           "rule takes the files whose name begins with its addon and a dot (b.p012.tif), ends in a dot and the "
           "addon (p012.b.tif), or every image file. Image files have the extensions "
        + ImageExtensionsText()
        + ". The page number of an input is the first run of digits of its name (p012.sep.tif: page 12); "
          "its pic is named after it (p012.sep.djvu). list shows what the rule takes.\n";
}

bool IsHeading(std::string_view line)
{
    // The tab test keeps a table row whose text ends in a colon from turning into a heading. A
    // paragraph that ends in a colon does become one.
    return !line.empty() && line.back() == ':' && line.find('\t') == std::string_view::npos;
}

// The views point into the caller's text, which must outlive them. A final line end adds no empty
// line: "a\nb\n" gives a and b, while an empty line in the middle is kept.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

// "  LABEL" and the text at `column`, or on the next line when the label reaches it.
std::string Row(std::string_view label, std::string_view text, std::size_t column)
{
    std::string row = "  " + std::string(label);
    // Two blanks have to fit between label and text. With column 24, a label of 20 characters
    // fills 22 and still fits, one of 21 does not.
    if (row.size() + 2 > column)
        row += "\n" + std::string(column, ' ');
    else
        row += std::string(column - row.size(), ' ');
    return row + Wrapped(text, column, column);
}

std::string OptionLabel(const CliOption& option)
{
    return std::string(option.name) + (option.value.empty() ? "" : " " + std::string(option.value));
}

// Each command line after "$ "; a line that goes on after a final backslash, as the shell takes it, is indented.
std::string ExamplesSection(std::string_view example)
{
    std::string text = "Examples:\n";
    bool goesOn = false;
    for (std::string_view line : Lines(example)) {
        text += (goesOn ? "      " : "  $ ") + std::string(line) + "\n";
        // Decides the indent of the line after this one, so the first line always starts with the
        // prompt.
        goesOn = line.ends_with('\\');
    }
    return text;
}

}  // namespace

// The first line comes back without an indent, for firstColumn is the column the caller has
// already reached; later lines are indented by indent. Words are split at white space, so runs of
// blanks shrink to one. Empty text gives a single line end.
std::string Wrapped(std::string_view text, std::size_t firstColumn, std::size_t indent, std::size_t width)
{
    std::string out;
    std::size_t column = firstColumn;
    bool lineEmpty = true;
    std::istringstream words {std::string(text)};
    for (std::string word; words >> word;) {
        // The 1 is the blank before the word: at column 75 with width 80, a word of four letters
        // still fits and one of five moves on. A word longer than the line is not broken, as an
        // empty line takes it whatever its size.
        if (!lineEmpty && column + 1 + word.size() > width) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineEmpty = false;
    }
    return out + "\n";
}

std::string SectionsText(std::string_view sections)
{
    std::vector<std::string_view> lines = Lines(sections);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (IsHeading(line)) {
            text += (text.empty() ? "" : "\n") + std::string(line) + "\n";
            continue;
        }
        if (line.find('\t') == std::string_view::npos) {
            // A paragraph directly under its heading follows without a blank line; one after
            // another paragraph or a table is set off by one.
            const bool afterHeading = i > 0 && IsHeading(lines[i - 1]);
            text += (i == 0 || afterHeading ? "  " : "\n  ") + Wrapped(line, 2, 2);
            continue;
        }
        // A table: its text column lies two blanks after its longest label.
        std::size_t end = i;
        std::size_t longest = 0;
        // Takes the whole run of rows first, since the text column depends on the longest label
        // among them.
        for (; end < lines.size() && lines[end].find('\t') != std::string_view::npos; ++end)
            longest = std::max(longest, lines[end].find('\t'));
        for (; i < end; ++i) {
            std::size_t tab = lines[i].find('\t');
            // For the exit statuses the longest label has 3 characters, so the texts begin at
            // column 2 + 3 + 2 = 7.
            text += Row(lines[i].substr(0, tab), lines[i].substr(tab + 1), 2 + longest + 2);
        }
        // The inner loop stopped at the first line after the table, which the outer loop's ++i
        // would otherwise skip.
        --i;
    }
    return text;
}

std::string CommandHelp(const CliCommand& command)
{
    const std::string synopsis = command.synopsis.empty() ? "" : " " + std::string(command.synopsis);
    std::string text = "Usage: quillory-cli " + std::string(command.name) + synopsis + "\n"
        + Wrapped(command.summary, 0, 0) + "\nOptions:\n";
    for (const CliOption& option : command.options)
        text += Row(OptionLabel(option), option.help, kOptionColumn);
    text += Row("-h, --help", "show this help and exit", kOptionColumn)
        + Row("--version", "show the version and exit", kOptionColumn);
    std::string sections = std::string(command.details);
    if (!sections.empty() && sections.back() != '\n')
        sections += '\n';  // a section of its own, not a heading of the next
    if (command.synopsis.find("INPUT") != std::string_view::npos)
        sections += InputsSection();
    sections += std::string(kFilesSection) + std::string(kExitStatusSection);
    return text + "\n" + SectionsText(sections) + "\n" + ExamplesSection(command.example);
}

std::string ProgramHelp(const std::vector<CliCommand>& commands)
{
    std::string text = "Usage: quillory-cli COMMAND [OPTION]... [ARGUMENT]...\n"
                       "Encodes background subscans into pics and pastes them into a DjVu book's pages.\n"
                       "\nCommands:\n";
    std::string examples;
    for (const CliCommand& command : commands) {
        text += Row(command.name, command.summary, 12);
        // Only the first line of each command's examples is taken, so it must be complete without
        // a continuation line; where there is no line end, find gives npos and the whole example
        // is used.
        examples += std::string(command.example.substr(0, command.example.find('\n'))) + "\n";
    }
    text += "\n  Run 'quillory-cli COMMAND --help' for the options of a command.\n";
    text += "\nOptions:\n" + Row("-h, --help", "show this help and exit", kOptionColumn)
        + Row("--version", "show the version and exit", kOptionColumn);
    std::string sections = InputsSection() + std::string(kFilesSection) + std::string(kExitStatusSection);
    return text + "\n" + SectionsText(sections) + "\n" + ExamplesSection(examples);
}

}  // namespace quillory::cli
