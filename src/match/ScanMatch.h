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

// A match is sure when its confidence passes the alignment's least and is this many times the runner-up's: on
// the bench, a right page's at least 6.0 times, the best wrong page's of a scan whose page is not in the book at
// most 1.7 times, twins alike. A wrong page alone reached 6.1, above the alignment's least.
inline constexpr double kSureMargin = 3.0;

// The verdict on the pages measured by the full alignment (any order): Found when the best is sure; Ambiguous
// when it is not, but the runner-up passes the alignment's least too; else NotFound.
ScanMatch Judged(std::vector<PageFit> measured);

}  // namespace quillory
