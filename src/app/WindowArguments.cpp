/*
 * Turns the command line into an exit status or a list of paths, never both; without arguments
 * both stay empty. A lone --help or --version is answered first, then one loop sorts the rest into
 * files and usage errors.
 */
#include "app/WindowArguments.h"

#include "app/VersionText.h"

#include <filesystem>

namespace quillory {

namespace {

constexpr int kExitDone = 0;
constexpr int kExitUsage = 64;

constexpr const char* kUsage = "Usage: quillory [--help | --version] [FILE|FOLDER]...\n";

constexpr const char* kHelp
    = "Usage: quillory [--help | --version] [FILE|FOLDER]...\n"
      "Encodes the colour scans of a book's illustrations (background subscans) into single-page DjVu files\n"
      "and pastes them into the pages of a DjVu document as their new backgrounds. The window opens with the\n"
      "FILEs and the images of a FOLDER in its list, as a drop on the list would; when a window is already\n"
      "open on the program folder, that window takes them. quillory-cli does the same work from a terminal.\n"
      "\n"
      "Options:\n"
      "  --help       print this help and exit\n"
      "  --version    print the version and exit\n"
      "  --           every argument after it is a FILE or FOLDER\n"
      "\n"
      "Files:\n"
      "  A portable program folder (build/Quillory/, or any copy of a program folder without the file\n"
      "  \"installed\") keeps settings.ini and the work folders tmp/ in itself. An installed one\n"
      "  (/usr/lib/quillory/ of the package) keeps settings.ini in $XDG_CONFIG_HOME/quillory/\n"
      "  (~/.config/quillory/) and the work folders in $XDG_CACHE_HOME/quillory/tmp/ (~/.cache/quillory/tmp/)\n"
      "  for each user. 'quillory-cli paths' prints where they are.\n"
      "\n"
      "Exit status:\n"
      "  0    the window was closed, or --help or --version\n"
      "  1    no display to show the window on (set DISPLAY, or use quillory-cli), or a start check failed\n"
      "       (its message was shown)\n"
      "  64   wrong usage\n"
      "\n"
      "Examples:\n"
      "  $ quillory\n"
      "  $ quillory-cli paths\n";

}  // namespace

WindowStart ParseWindowArguments(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // Answered only when it stands alone. Otherwise the loop below decides: "--help a.djvu" is a
    // usage error, "-- --help" names a file.
    if (args.size() == 1 && args[0] == "--help") {
        out << kHelp;
        return {kExitDone, {}};
    }
    if (args.size() == 1 && args[0] == "--version") {
        out << VersionText("quillory");
        return {kExitDone, {}};
    }
    WindowStart start;
    bool onlyFiles = false;
    for (const std::string& arg : args) {
        // Only the first "--" is dropped; a second one is taken as a file name.
        if (!onlyFiles && arg == "--") {
            onlyFiles = true;
            continue;
        }
        // A lone "-" is a file name, hence the size check. The first bad option ends the parse,
        // and the files gathered before it are not returned.
        if (!onlyFiles && arg.size() > 1 && arg[0] == '-') {
            err << "quillory: unexpected argument \"" << arg << "\"\n" << kUsage;
            return {kExitUsage, {}};
        }
        // A relative path means something only in this process's current folder, so it is made
        // absolute before it can be handed to another one. The normalising works on the text
        // alone, without following links: from /home/u, "../b/./x.djvu" becomes "/home/b/x.djvu".
        // The error code keeps a failure from throwing; the argument is then kept as typed.
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(arg, error);
        start.files.push_back(error ? arg : absolute.lexically_normal().string());
    }
    return start;
}

}  // namespace quillory
