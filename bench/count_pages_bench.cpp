// CountPages and ReadPageSizes (fit to page's one walk of the target) on a bundled book of 2,000 pages
// shaped like a scanned one, built once byte by byte.
#include "djvu/IffWalker.h"

#include "support/IffBytes.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

using namespace quillory;
using namespace quillory::testing;

namespace {

constexpr int kPages = 2000;

// A page as the sample books have them: mask, colours, background in two parts, text and annotations
// (about 20 KB); odd sizes give pad bytes.
std::string ScannedPage(int number)
{
    return Form("DJVU",
        {Info(3400, 4400, 400), Chunk("INCL", "dict0020.iff"), Chunk("Sjbz", std::string(4815, 's')),
            Chunk("FGbz", std::string(687, 'f')), Chunk("FG44", std::string(2862, 'g')),
            Chunk("BG44", std::string(3004 + std::size_t(number % 7), 'b')), Chunk("BG44", std::string(2023, 'b')),
            Chunk("TXTz", std::string(4713, 't')), Chunk("ANTz", std::string(1074, 'a'))});
}

struct Book {
    Book()
    {
        std::vector<std::string> components {Form("DJVI", {Chunk("Djbz", std::string(6291, 'd'))})};
        for (int page = 1; page <= kPages; ++page)
            components.push_back(ScannedPage(page));
        bytes = Bundle(components);
        path = folder.Write("book.djvu", bytes);
    }
    TempFolder folder;
    std::string bytes;
    std::string path;
};

const Book& TheBook()
{
    static const Book book;
    return book;
}

void CountPagesOfABook(benchmark::State& state)
{
    const Book& book = TheBook();
    for (auto _ : state) {
        WalkResult<int> pages = CountPages(book.path);
        if (pages.value != kPages)
            state.SkipWithError(pages.error.c_str());
        benchmark::DoNotOptimize(pages);
    }
    state.SetItemsProcessed(state.iterations() * kPages);
    state.SetBytesProcessed(state.iterations() * std::int64_t(book.bytes.size()));
}
BENCHMARK(CountPagesOfABook)->Unit(benchmark::kMillisecond);

void ReadPageSizesOfABook(benchmark::State& state)
{
    const Book& book = TheBook();
    for (auto _ : state) {
        WalkResult<std::vector<PageSize>> sizes = ReadPageSizes(book.path);
        if (sizes.value.size() != std::size_t(kPages) || sizes.value.back().width != 3400)
            state.SkipWithError(sizes.error.c_str());
        benchmark::DoNotOptimize(sizes);
    }
    state.SetItemsProcessed(state.iterations() * kPages);
    state.SetBytesProcessed(state.iterations() * std::int64_t(book.bytes.size()));
}
BENCHMARK(ReadPageSizesOfABook)->Unit(benchmark::kMillisecond);

// The same walk over the book in memory: what the file reading costs on top.
void OutlineABookInMemory(benchmark::State& state)
{
    const Book& book = TheBook();
    std::span bytes(reinterpret_cast<const std::uint8_t*>(book.bytes.data()), book.bytes.size());
    for (auto _ : state) {
        WalkResult<IffOutline> outline = OutlineDjVuBytes(bytes);
        benchmark::DoNotOptimize(outline);
    }
    state.SetItemsProcessed(state.iterations() * kPages);
}
BENCHMARK(OutlineABookInMemory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
