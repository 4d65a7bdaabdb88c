// djvupagemask [-rule any|half|dilated|kept] DOCUMENT ANSWERS PAGE:FACTOR:[PBM]...: renders the mask of each named
// page of the DjVu document with DjVuLibre's library on the grid of its background reduced by FACTOR (1-12:
// ceil(W / FACTOR) x ceil(H / FACTOR), blocks counted from the page's bottom left as DjVu's layers are) and writes
// it as the PBM file, when one is named: by default ("kept") a pixel is masked when any text pixel lies under it or
// under one of its eight neighbours, except where that leaves no unmasked pixel near enough for the encoder to
// keep the scan's colour (KeepColour). For each page, one line in the file ANSWERS ("-": stdout), in order:
//   N<tab>mask<tab>HASH      the page has a mask; HASH is that of its grid
//   N<tab>none               the page has no mask
//   N<tab>error<tab>REASON   the page cannot be decoded (DjVuLibre's reason, on one line)
// N is the page's place among the pages, from 1. Ends with 0, or 1 when a file cannot be written, 2 on wrong
// usage. Convert runs several at once on parts of its pages, as the insertion runs djvupagecheck.

#include "djvu/PageMask.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct MaskOrder {
    int page = 0;
    int factor = 0;
    std::string pbmPath;
};

// "PAGE:FACTOR:PBM", the page from 1, the factor from 1 to 12 and the PBM (may be empty).
bool ParseOrder(const std::string& text, MaskOrder& order)
{
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos)
        return false;
    char* end = nullptr;
    order.page = int(std::strtol(text.c_str(), &end, 10));
    if (end != text.c_str() + first || order.page < 1)
        return false;
    order.factor = int(std::strtol(text.c_str() + first + 1, &end, 10));
    if (end != text.c_str() + second || order.factor < 1 || order.factor > 12)
        return false;
    order.pbmPath = text.substr(second + 1);
    return true;
}

int Usage()
{
    std::fputs("usage: djvupagemask [-rule any|half|dilated|kept] DOCUMENT ANSWERS PAGE:FACTOR:[PBM]...\n"
               "Writes the mask of each page of the DjVu document reduced by FACTOR (1-12) as a PBM file and the\n"
               "hash of each page's mask into the file ANSWERS (-: stdout).\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace quillory;
    int first = 1;
    MaskRule rule = MaskRule::ColourKept;
    if (argc > 2 && std::string(argv[1]) == "-rule") {
        const std::string name = argv[2];
        if (name == "half")
            rule = MaskRule::HalfText;
        else if (name == "any")
            rule = MaskRule::AnyText;
        else if (name == "dilated")
            rule = MaskRule::AnyTextDilated;
        else if (name != "kept")
            return Usage();
        first = 3;
    }
    if (argc - first < 3)
        return Usage();
    std::vector<MaskOrder> orders(std::size_t(argc - first - 2));
    std::vector<PageGrid> pages;
    for (std::size_t i = 0; i < orders.size(); ++i) {
        if (!ParseOrder(argv[first + 2 + int(i)], orders[i]))
            return Usage();
        pages.push_back({orders[i].page, orders[i].factor});
    }
    const std::string answersPath = argv[first + 1];
    std::FILE* answers = answersPath == "-" ? stdout : std::fopen(answersPath.c_str(), "w");
    if (!answers) {
        std::fprintf(stderr, "djvupagemask: cannot write \"%s\"\n", answersPath.c_str());
        return 1;
    }

    int status = 0;
    ReadPageMasks(argv[first], pages, [&](std::size_t place, const PageMaskReading& reading) {
        if (status != 0)
            return;
        const MaskOrder& order = orders[place];
        if (!reading.error.empty()) {
            std::string reason = reading.error;
            std::replace(reason.begin(), reason.end(), '\n', ' ');
            std::fprintf(answers, "%zu\terror\t%s\n", place + 1, reason.c_str());
        } else if (!reading.grid) {
            std::fprintf(answers, "%zu\tnone\n", place + 1);
        } else if (!order.pbmPath.empty() && !WritePbm(MaskOf(*reading.grid, rule), order.pbmPath)) {
            std::fprintf(stderr, "djvupagemask: cannot write \"%s\"\n", order.pbmPath.c_str());
            status = 1;
        } else {
            std::fprintf(answers, "%zu\tmask\t%s\n", place + 1, MaskHash(*reading.grid).c_str());
        }
    });
    if (std::fclose(answers) != 0 && status == 0) {
        std::fprintf(stderr, "djvupagemask: cannot write \"%s\"\n", answersPath.c_str());
        status = 1;
    }
    return status;
}
