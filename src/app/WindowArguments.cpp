#include "app/WindowArguments.h"

namespace quillory {

namespace {

constexpr int kExitDone = 0;
constexpr int kExitUsage = 64;

constexpr const char* kHelp
    = "Usage: quillory [--help | --version]\n"
      "Encodes the colour scans of a book's illustrations (background subscans) into single-page DjVu files\n"
      "and pastes them into the pages of a DjVu document as their new backgrounds. Without arguments the\n"
      "window opens; quillory-cli does the same work from a terminal.\n"
      "\n"
      "Options:\n"
      "  --help       print this help and exit\n"
      "  --version    print the version and exit\n"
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

std::optional<int> HandleWindowArguments(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty())
        return std::nullopt;
    if (args.size() == 1 && args[0] == "--help") {
        out << kHelp;
        return kExitDone;
    }
    if (args.size() == 1 && args[0] == "--version") {
        out << kVersion;
        return kExitDone;
    }
    const bool firstKnown = args[0] == "--help" || args[0] == "--version";
    const std::string& unexpected = firstKnown ? args[1] : args[0];
    err << "quillory: unexpected argument \"" << unexpected << "\"\nUsage: quillory [--help | --version]\n";
    return kExitUsage;
}

}  // namespace quillory
