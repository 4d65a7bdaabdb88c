// djvupagecheck PAGEFILE...: decodes each single-page DjVu file in turn and renders it at a small size with
// DjVuLibre's library. Ends with 0 when every page shows. At the first that does not, writes "N<tab>reason"
// (N: its place among the arguments, from 1; the reason is DjVuLibre's, on one line) and ends with
// kPageCannotShow.
// djvupagecheck -: checks the pages named on standard input as they come, each "PLACE<tab>PAGEFILE" and a NUL
// byte, or "PLACE:N<tab>FILE" for the page N (from 1) of a document of several pages; at the end of the input,
// writes "PLACE<tab>reason" for the page of the least PLACE that does not show and ends with kPageCannotShow,
// or ends with 0.
// The insertion runs several at once, given its pages as they are rebuilt: DjVuLibre's documents cannot be
// decoded on several threads of one process, and its start (it reads its messages) costs more than a check.

#include "djvu/PageCheck.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

// The reason on one line.
std::optional<std::string> CheckPage(const std::string& path, int pageIndex = 0)
{
    std::optional<std::string> error = quillory::PageDecodeError(path, pageIndex);
    if (error)
        std::replace(error->begin(), error->end(), '\n', ' ');
    return error;
}

int CheckNamedPages(int count, char** paths)
{
    for (int i = 0; i < count; ++i) {
        if (std::optional<std::string> error = CheckPage(paths[i])) {
            std::printf("%d\t%s\n", i + 1, error->c_str());
            return quillory::kPageCannotShow;
        }
    }
    return 0;
}

int CheckPagesOnInput()
{
    std::optional<unsigned long> firstPlace;
    std::string firstError;
    char* item = nullptr;
    std::size_t capacity = 0;
    const std::unique_ptr<char*, void (*)(char**)> release(&item, [](char** text) { std::free(*text); });
    while (getdelim(&item, &capacity, '\0', stdin) != -1) {
        char* path = nullptr;
        const unsigned long place = std::strtoul(item, &path, 10);
        unsigned long pageNumber = 1;
        if (*path == ':')
            pageNumber = std::strtoul(path + 1, &path, 10);
        if (*path != '\t' || pageNumber < 1 || pageNumber > unsigned(INT_MAX))
            return 2;
        if (firstPlace && place > *firstPlace)
            continue;  // only the least place is told
        if (std::optional<std::string> error = CheckPage(path + 1, int(pageNumber - 1))) {
            firstPlace = place;
            firstError = *error;
        }
    }
    if (!firstPlace)
        return 0;
    std::printf("%lu\t%s\n", *firstPlace, firstError.c_str());
    return quillory::kPageCannotShow;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: djvupagecheck PAGEFILE...\n"
                   "       djvupagecheck -   (pages on standard input: PLACE<tab>PAGEFILE<NUL>...,\n"
                   "                          or PLACE:N<tab>FILE<NUL> for its page N)\n"
                   "Checks that DjVuLibre can decode and show each single-page DjVu file.\n",
            stderr);
        return 2;
    }
    if (argc == 2 && std::string(argv[1]) == "-")
        return CheckPagesOnInput();
    return CheckNamedPages(argc - 1, argv + 1);
}
