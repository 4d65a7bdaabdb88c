// PageDecodeError on a rebuilt page as an insertion leaves it: a 1275 x 1650 text mask at 150 dpi with a
// black FGbz and a pic's background reduced by 3, made once with ImageMagick, cjb2, c44 and djvumake. An
// insertion checks every page it rebuilds; multiply by the pages of a run (300: the figure of
// bench/insert_vs_script.sh).
#include "djvu/PageCheck.h"

#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>

using namespace quillory;
using namespace quillory::testing;

namespace {

struct RebuiltPage {
    RebuiltPage()
    {
        std::string f = folder.str();
        std::string script = "set -e; cd '" + f
            + "'; "
              "convert -size 1275x1650 xc:white -fill black -draw 'rectangle 120,180 1100,215' "
              "-draw 'rectangle 120,260 900,295' -monochrome page.pbm; cjb2 -dpi 150 page.pbm mask.djvu; "
              "djvuextract mask.djvu Sjbz=mask.sjbz 2>/dev/null; "
              "convert -size 425x550 'gradient:#c03020-#f0e040' -depth 8 pic.ppm; c44 -dpi 50 pic.ppm pic.djvu; "
              "djvuextract pic.djvu BG44=pic.iw44 2>/dev/null; "
              "djvumake page.djvu INFO=,,150 'FGbz=#black' Sjbz=mask.sjbz BG44=pic.iw44 2>/dev/null";
        if (std::system(("bash -c \"" + script + "\"").c_str()) != 0)
            throw std::runtime_error("the page could not be made");
        path = f + "page.djvu";
    }
    TempFolder folder;
    std::string path;
};

void CheckARebuiltPage(benchmark::State& state)
{
    static const RebuiltPage page;
    for (auto _ : state)
        benchmark::DoNotOptimize(PageDecodeError(page.path));
}
BENCHMARK(CheckARebuiltPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
