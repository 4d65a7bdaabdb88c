#pragma once

#include <vector>

namespace quillory {

// A page of the book (from 1; 0: none) and how well a scan's strokes match its text (the alignment's
// confidence).
struct PageFit {
    int page = 0;
    double confidence = 0;
};

// What the search found for one scan: the page it shows, none (a page without enough text, a scan of
// something else), two pages that fit alike, or a scan that could not be read.
enum class MatchKind { Found, NotFound, Ambiguous, Unreadable };

struct ScanMatch {
    MatchKind kind = MatchKind::NotFound;
    PageFit best;  // the page that fits best, even when it is not found
    PageFit runnerUp;  // the next best page measured
};

// A match is sure when its confidence passes the alignment's least and is this many times the runner-up's:
// right pages scored at least 6.6 on the bench, wrong ones at most 3.0, twins within a few percent of each other.
inline constexpr double kSureMargin = 2.0;

// The verdict on the pages measured by the full alignment (any order): Found when the best is sure, NotFound
// when it is below the alignment's least, Ambiguous when the runner-up comes within the margin.
ScanMatch Judged(std::vector<PageFit> measured);

}  // namespace quillory
