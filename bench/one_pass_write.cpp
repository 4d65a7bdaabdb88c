// The one-pass pieces on a book, timed by the script that runs it: the book's layout read, each destination page
// rebuilt in memory with its pic's background, and the book written with every other component copied as bytes.
// No page checks and no thumbnails. Usage: one_pass_write BZZ ENCODER WORK_FOLDER/ BOOK OUTPUT PAGE=PIC...
#include "djvu/BookReading.h"
#include "djvu/BookWriter.h"
#include "djvu/MemoryRebuild.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

int main(int argc, char** argv)
{
    using namespace quillory;
    if (argc < 6) {
        std::fprintf(stderr, "usage: one_pass_write BZZ ENCODER WORK_FOLDER/ BOOK OUTPUT PAGE=PIC...\n");
        return 2;
    }
    BzzTool bzz(argv[1], argv[3]);
    BlackForegrounds black(argv[2], argv[3]);
    const BookLayout layout = ReadBookLayout(argv[4], bzz);
    if (!layout.error.empty()) {
        std::fprintf(stderr, "%s\n", layout.error.c_str());
        return 1;
    }
    std::map<int, std::size_t> pagePlaces;
    for (std::size_t k = 0; k < layout.files.size(); ++k) {
        if (layout.files[k].type() == DirmFile::page)
            pagePlaces.emplace(int(pagePlaces.size()) + 1, k);
    }
    // Each page is rebuilt once for its size and once more as the writer comes to it: one page held at a time.
    std::map<std::size_t, std::string> pics;
    NewComponents fresh;
    fresh.make = [&](std::size_t place) { return RebuildInMemory(layout.components[place], pics[place], black); };
    for (int i = 6; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t equals = argument.find('=');
        const auto place = pagePlaces.find(std::atoi(argument.substr(0, equals).c_str()));
        if (equals == std::string::npos || place == pagePlaces.end()) {
            std::fprintf(stderr, "no such page: %s\n", argument.c_str());
            return 1;
        }
        pics[place->second] = argument.substr(equals + 1);
        const MadeComponent page = fresh.make(place->second);
        if (!page.error.empty()) {
            std::fprintf(stderr, "%s: %s\n", argument.c_str(), page.error.c_str());
            return 1;
        }
        fresh.sizes[place->second] = page.bytes.size();
    }
    const std::string error = WriteBundledBook(layout, fresh, bzz, argv[5]);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
