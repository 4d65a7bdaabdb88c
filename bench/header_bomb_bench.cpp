// What refusing a header bomb takes: AdmitEncoding (the header read and the budget) on a file of each format
// whose header promises 50000 × 50000 (netpbm: 20000 × 20000) pixels in about 1 KB. Before the header was
// judged, fi_c44 decoded them: the BMP took 14.6 GB and 39 s before FreeImage refused it.
#include "convert/EncoderBudget.h"

#include "support/HeaderBombs.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

using namespace quillory;
using namespace quillory::testing;

namespace {

void RefuseHeaderBomb(benchmark::State& state, const HeaderBomb& bomb)
{
    TempFolder folder;
    EncodeRequest request;
    request.sourcePath = folder.Write(bomb.name, bomb.bytes);
    const LanguageTable english;
    for (auto _ : state) {
        EncoderAdmission admission = AdmitEncoding(request, std::uint64_t(64) << 30, english);
        if (admission.refusal.empty())
            state.SkipWithError("not refused");
        benchmark::DoNotOptimize(admission);
    }
}

const bool registered = [] {
    for (const HeaderBomb& bomb : HeaderBombs())
        benchmark::RegisterBenchmark(("RefuseHeaderBomb/" + bomb.name).c_str(), RefuseHeaderBomb, bomb)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
