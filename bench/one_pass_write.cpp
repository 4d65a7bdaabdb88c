// The one-pass pieces on a book, timed by the script that runs it: the book's layout read, each destination page
// rebuilt in memory with its pic's background, the book written with every other component copied as bytes, the
// rebuilt pages checked in the written book (the program folder's djvupagecheck, one process a core) and, when
// the book has icons of them, their icons made from it and the book written again with the new thumbnails
// components. Usage: one_pass_write PROGRAM_FOLDER/ WORK_FOLDER/ BOOK OUTPUT PAGE=PIC...
#include "djvu/BookReading.h"
#include "djvu/InsertedBook.h"
#include "djvu/LayoutPages.h"
#include "djvu/LayoutThumbnails.h"
#include "djvu/MemoryRebuild.h"
#include "djvu/RebuiltPagesCheck.h"
#include "i18n/KeptTexts.h"
#include "platform/UserPrompts.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// The messages of the checks and the icons, on standard error.
struct PrintedPrompts : quillory::UserPrompts {
    void ShowMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    bool AskOkCancel(const std::string& text) override
    {
        ShowMessage(text);
        return false;
    }
    bool AskContinueStop(const quillory::ContinueStopQuestion& question) override { return AskOkCancel(question.text); }
};

}  // namespace

int main(int argc, char** argv)
{
    using namespace quillory;
    if (argc < 5) {
        std::fprintf(stderr, "usage: one_pass_write PROGRAM_FOLDER/ WORK_FOLDER/ BOOK OUTPUT PAGE=PIC...\n");
        return 2;
    }
    const AppPaths paths = AppPaths::ForProgramFolder(argv[1]);
    // The checkers start first, as the insertion's: they read DjVuLibre's messages while the book is written.
    RebuiltPagesCheck checks(paths, std::max(1u, std::thread::hardware_concurrency()));
    BzzTool bzz(paths.ToolPath("bzz"), argv[2]);
    BlackForegrounds black(paths.ToolPath("fi_c44"), argv[2]);
    const std::string output = argv[4];
    const BookLayout layout = ReadBookLayout(argv[3], bzz);
    if (!layout.error.empty()) {
        std::fprintf(stderr, "%s\n", layout.error.c_str());
        return 1;
    }
    const std::vector<std::size_t> pagePlaces = PagePlaces(layout);
    // Each page is rebuilt once for its size and once more as the writer comes to it: one page held at a time.
    std::vector<DestinationPage> pages;
    for (int i = 5; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t equals = argument.find('=');
        const int page = std::atoi(argument.substr(0, equals).c_str());
        if (equals == std::string::npos || page < 1 || std::size_t(page) > pagePlaces.size()) {
            std::fprintf(stderr, "no such page: %s\n", argument.c_str());
            return 1;
        }
        const std::size_t place = pagePlaces[std::size_t(page - 1)];
        const std::string pic = argument.substr(equals + 1);
        const MadeComponent made = RebuildInMemory(layout.components[place], pic, black);
        if (!made.error.empty()) {
            std::fprintf(stderr, "%s: %s\n", argument.c_str(), made.error.c_str());
            return 1;
        }
        pages.push_back({place, page, pic, made.bytes.size(), pages.size()});
    }
    PrintedPrompts messages;
    const KeptTexts kept;
    const std::optional<LayoutThumbnails> thumbnails = FindLayoutThumbnails(layout);
    const BookWriting writing {paths, kept, messages, layout, thumbnails, bzz, black, checks};
    return WriteInsertedBook(writing, pages, output, output) ? 0 : 1;
}
