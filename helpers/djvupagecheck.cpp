// djvupagecheck PAGEFILE...: decodes each single-page DjVu file in turn and renders it at a small size with
// DjVuLibre's library. Ends with 0 when every page shows. At the first that does not, writes "N<tab>reason"
// (N: its place among the arguments, from 1; the reason is DjVuLibre's, on one line) and ends with
// kPageCannotShow. The insertion runs several at once on parts of its pages: DjVuLibre's documents cannot be
// decoded on several threads of one process, and its start (it reads its messages) costs more than a check.

#include "djvu/PageCheck.h"

#include <algorithm>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: djvupagecheck PAGEFILE...\n"
                   "Checks that DjVuLibre can decode and show each single-page DjVu file.\n",
            stderr);
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        std::optional<std::string> error = quillory::PageDecodeError(argv[i]);
        if (error) {
            std::replace(error->begin(), error->end(), '\n', ' ');
            std::printf("%d\t%s\n", i, error->c_str());
            return quillory::kPageCannotShow;
        }
    }
    return 0;
}
