/*
 * Finds which page of a book each scan shows, in two passes from cheap to exact. First, coarse
 * masks of all pages and coarse forms of all scans fill a table of fits, scan by page. Then the
 * best few pages of each scan are drawn at full size, measured, and passed to Judged for the
 * verdict. Page numbers start at 1 while the vectors start at 0, hence the many `page - 1`. Worker
 * threads share these vectors without locks, because each writes only elements of its own.
 */
#include "match/FindPages.h"

#include "match/DrawnMasks.h"

#include "LoadRaster.h"
#include "align/AlignScan.h"
#include "align/CoarseFit.h"
#include "align/OpenCvImage.h"
#include "convert/ScanAlignment.h"
#include "tools/ToolParts.h"

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <atomic>
#include <map>
#include <numeric>
#include <utility>

namespace quillory {

namespace {

// The pages each scan's few best on the coarse grid are measured on: twins and a runner-up among them.
constexpr std::size_t kCandidates = 4;

// OpenCV's size takes the width first, as here.
cv::Size SizeOf(const PageSize& page)
{
    return {page.width, page.height};
}

// OpenCV on one thread while the search runs its own: one per job.
class SingleThreadedOpenCv {
public:
    // The old count is read before it is changed, so the destructor can put it back. The setting
    // is global to OpenCV and not to this object.
    SingleThreadedOpenCv()
        : m_threads(cv::getNumThreads())
    {
        cv::setNumThreads(1);
    }
    ~SingleThreadedOpenCv() { cv::setNumThreads(m_threads); }
    SingleThreadedOpenCv(const SingleThreadedOpenCv&) = delete;
    SingleThreadedOpenCv& operator=(const SingleThreadedOpenCv&) = delete;

private:
    int m_threads;
};

// Runs `work(i)` for i below `count` on up to `jobs` threads; false when cancelled first.
bool ForEach(
    std::size_t count, std::size_t jobs, const SearchCancelled& cancelled, const std::function<void(std::size_t)>& work)
{
    // Shared by the threads: the first to see the cancel stops the others before their next item.
    // An item already begun is finished.
    std::atomic<bool> stopped = false;
    const std::size_t threads = std::max<std::size_t>(jobs, 1);
    // The part size is rounded up: 10 items on 4 threads go in parts of 3.
    RunInPartsOf(count, (count + threads - 1) / threads, threads, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end && !stopped; ++i) {
            if (cancelled && cancelled())
                stopped = true;
            else
                work(i);
        }
    });
    return !stopped;
}

// A scan as grey levels, and its strokes on the grid of each page size of the book.
struct CoarseScanOf {
    // Empty when the image could not be loaded; `bySize` then stays empty too, and the later steps
    // must skip the scan.
    std::optional<align::Image> grey;
    std::map<std::pair<int, int>, align::CoarseScan> bySize;
};

std::optional<align::Image> LoadedGrey(const std::string& path)
{
    // Anything but a full load counts as unreadable, and the search goes on with the other scans.
    helpers::LoadedRaster loaded = helpers::LoadRaster(path);
    if (loaded.outcome != helpers::LoadOutcome::Loaded)
        return std::nullopt;
    align::Image image {
        loaded.raster.width, loaded.raster.height, loaded.raster.channels, std::move(loaded.raster.pixels)};
    if (image.channels == 1)
        return image;
    // The copy gives the returned image pixels of its own, as `image` ends with this function.
    return align::Copied(align::Grey(image));
}

// The page numbers of the best `kCandidates` fits, best first.
std::vector<int> Candidates(const std::vector<double>& fits)
{
    std::vector<int> pages(fits.size());
    std::iota(pages.begin(), pages.end(), 1);
    const std::size_t kept = std::min(kCandidates, pages.size());
    // Only the kept front is put in order, which is cheaper than sorting a whole book for four
    // pages. With fits {0.2, 0, 0.9} the order is 3, 1, 2.
    std::partial_sort(pages.begin(), pages.begin() + std::ptrdiff_t(kept), pages.end(),
        [&](int a, int b) { return fits[std::size_t(a - 1)] > fits[std::size_t(b - 1)]; });
    pages.resize(kept);
    // A fit of 0 is also what an unread scan has for every page, so such a scan yields no
    // candidates. In the example above page 2 is dropped and {3, 1} remains.
    std::erase_if(pages, [&](int page) { return fits[std::size_t(page - 1)] <= 0; });
    return pages;
}

}  // namespace

std::optional<std::vector<ScanMatch>> FindPages(
    const AppPaths& paths, const LanguageTable& language, const PageSearch& search, const SearchCancelled& cancelled)
{
    // Held until the return, so that every way out, cancelled ones included, restores OpenCV's
    // thread count.
    const SingleThreadedOpenCv oneThread;
    const std::vector<PageSize>& sizes = search.book.pages;
    const std::size_t pageCount = sizes.size();
    std::vector<int> allPages(pageCount);
    std::iota(allPages.begin(), allPages.end(), 1);

    // Every page's text on its grid.
    std::vector<align::CoarsePage> pages(pageCount);
    DrawPageMasks(
        paths, language, search.book.path, search.jobs, allPages,
        [&](int page) { return align::MatchMaskFactor(SizeOf(sizes[std::size_t(page - 1)])); },
        search.folder + "coarse/",
        [&](std::size_t index, const align::Image& mask) {
            // Called from several threads at once. The vector already has its full length and each
            // index comes once, so no lock is needed. A page that gets no mask keeps its default
            // CoarsePage.
            pages[index] = align::MadeCoarsePage(align::Viewed(mask), align::MatchGrid(SizeOf(sizes[index])));
        });
    // The drawing above does not ask about cancelling, so the question is put here before the
    // scans are loaded.
    if (cancelled && cancelled())
        return std::nullopt;

    // Every scan on the grid of each page size.
    std::map<std::pair<int, int>, PageSize> pageSizes;
    // Books repeat a few page sizes, so each distinct size is kept once and a scan is prepared
    // once per size instead of once per page.
    for (const PageSize& size : sizes)
        pageSizes.emplace(std::pair {size.width, size.height}, size);
    std::vector<CoarseScanOf> scans(search.scans.size());
    if (!ForEach(scans.size(), search.jobs, cancelled, [&](std::size_t i) {
            // The grey image is kept after its coarse forms are made, because the full-size pass
            // measures against it.
            scans[i].grey = LoadedGrey(search.scans[i]);
            if (!scans[i].grey)
                return;
            for (const auto& [key, size] : pageSizes)
                scans[i].bySize[key] = align::MadeCoarseScan(align::Viewed(*scans[i].grey), SizeOf(size),
                    align::MatchGrid(SizeOf(size)), ScanPerPage(scans[i].grey->width, scans[i].grey->height, size));
        }))
        return std::nullopt;

    // Each scan against each page.
    std::vector<std::vector<double>> fits(scans.size(), std::vector<double>(pageCount));
    // One flat index covers scan and page, so the threads share the work evenly even with a single
    // scan. In a book of 200 pages, k = 450 is the third scan (index 2) against page 51 (index
    // 50).
    if (!ForEach(scans.size() * pageCount, search.jobs, cancelled, [&](std::size_t k) {
            const std::size_t scan = k / pageCount;
            const std::size_t page = k % pageCount;
            // An unread scan keeps its row of zeros. For the others `at` finds its key, as
            // `bySize` was filled for every size in the book.
            if (scans[scan].grey)
                fits[scan][page]
                    = align::CoarseFit(pages[page], scans[scan].bySize.at({sizes[page].width, sizes[page].height}));
        }))
        return std::nullopt;

    // The best few pages of each scan, measured on their masks at full size.
    struct Measure {
        // One scan and page pair to be measured, with the scan as an index from 0 and the page as
        // a number from 1.
        std::size_t scan;
        int page;
        double confidence = 0;
    };
    std::vector<Measure> measures;
    std::vector<int> measuredPages;
    for (std::size_t scan = 0; scan < scans.size(); ++scan) {
        for (const int page : Candidates(fits[scan])) {
            measures.push_back({scan, page});
            measuredPages.push_back(page);
        }
    }
    // Several scans may want the same page. Sorting brings the repeats together for `unique`, so
    // each page is drawn once at full size.
    std::sort(measuredPages.begin(), measuredPages.end());
    measuredPages.erase(std::unique(measuredPages.begin(), measuredPages.end()), measuredPages.end());
    // For each page, the measures waiting for its mask. Filled before the threads start and only
    // read by them.
    std::vector<std::vector<std::size_t>> measuresOf(pageCount);
    for (std::size_t m = 0; m < measures.size(); ++m)
        measuresOf[std::size_t(measures[m].page - 1)].push_back(m);
    std::atomic<bool> stopped = false;
    // A factor of 1 draws the mask unreduced, in a folder apart from the coarse masks.
    DrawPageMasks(
        paths, language, search.book.path, search.jobs, measuredPages, [](int) { return 1; }, search.folder + "full/",
        [&](std::size_t index, const align::Image& mask) {
            const int page = measuredPages[index];
            for (const std::size_t m : measuresOf[std::size_t(page - 1)]) {
                // Cancelling is asked before each measure. The flag then makes the masks that
                // still arrive return at once.
                if (stopped || (cancelled && cancelled())) {
                    stopped = true;
                    return;
                }
                // The grey image is present, since only a scan with a fit above 0 has measures.
                const align::Image& scan = *scans[measures[m].scan].grey;
                measures[m].confidence
                    = align::AlignmentConfidence(mask, scan, ScanPerPage(scan.width, scan.height, sizes[std::size_t(page - 1)]));
            }
        });
    if (stopped)
        return std::nullopt;

    std::vector<std::vector<PageFit>> measured(scans.size());
    for (const Measure& measure : measures)
        measured[measure.scan].push_back({measure.page, measure.confidence});
    std::vector<ScanMatch> matches;
    for (std::size_t scan = 0; scan < scans.size(); ++scan) {
        // Matches keep the order of `search.scans`. A readable scan without candidates passes an
        // empty list to Judged, which makes it NotFound with page 0.
        if (!scans[scan].grey)
            matches.push_back({MatchKind::Unreadable, {}, {}});
        else
            matches.push_back(Judged(std::move(measured[scan])));
    }
    return matches;
}

}  // namespace quillory
