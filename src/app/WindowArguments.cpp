#include "app/WindowArguments.h"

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
      "  A program folder that was installed keeps settings.ini in $XDG_CONFIG_HOME/quillory/\n"
      "  (~/.config/quillory/) and the work folders in $XDG_CACHE_HOME/quillory/tmp/ (~/.cache/quillory/tmp/).\n"
      "  Any other program folder keeps both in itself. 'quillory-cli paths' prints where they are.\n";

constexpr const char* kVersion = "quillory (Quillory) " QUILLORY_VERSION "\n"
                                 "License GPL-2.0-or-later: GNU GPL version 2 or later.\n"
                                 "This is free software: you are free to change and redistribute it.\n"
                                 "There is NO WARRANTY, to the extent permitted by law.\n";

}  // namespace

WindowStart ParseWindowArguments(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() == 1 && args[0] == "--help") {
        out << kHelp;
        return {kExitDone, {}};
    }
    if (args.size() == 1 && args[0] == "--version") {
        out << kVersion;
        return {kExitDone, {}};
    }
    WindowStart start;
    bool onlyFiles = false;
    for (const std::string& arg : args) {
        if (!onlyFiles && arg == "--") {
            onlyFiles = true;
            continue;
        }
        if (!onlyFiles && arg.size() > 1 && arg[0] == '-') {
            err << "quillory: unexpected argument \"" << arg << "\"\n" << kUsage;
            return {kExitUsage, {}};
        }
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(arg, error);
        start.files.push_back(error ? arg : absolute.lexically_normal().string());
    }
    return start;
}

}  // namespace quillory
