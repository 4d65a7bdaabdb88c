/*
 * Builds the advice that CheckEntry puts after a refusal's message: which page numbers can be
 * used, or which pic sizes would fit the page.
 */
#include "djvu/StopAdvice.h"

#include "djvu/PageAssembly.h"
#include "filelist/PathHelpers.h"
#include "i18n/FilledText.h"
#include "images/ImageSize.h"

#include <algorithm>
#include <cmath>

namespace quillory {

namespace {

std::string SizeText(int width, int height)
{
    return IntToText(width) + "×" + IntToText(height);
}

}  // namespace

std::vector<int> NearestFactors(PageSize pic, PageSize page)
{
    // Judged by width alone, then widened by one each way within 1 to kMaxFactor: a nearest factor
    // of 3 gives 2, 3 and 4, while 1 gives 1 and 2.
    const int nearest = NearestFactor(page.width, pic.width);
    std::vector<int> factors;
    for (int f = std::max(1, nearest - 1); f <= std::min(kMaxFactor, nearest + 1); ++f)
        factors.push_back(f);
    return factors;
}

std::string RangeAdvice(const KeptTexts& kept, const std::string& entryName, bool nameHasNumber, int pageCount)
{
    if (!nameHasNumber)
        return FilledText(kept.Get(texts::STRING_RANGE_NO_NUMBER), {entryName});
    return FilledText(kept.Get(texts::STRING_RANGE_PAGES), {IntToText(pageCount)});
}

std::string SizeAdvice(const KeptTexts& kept, const std::string& scanPath, PageSize pic, PageSize page)
{
    std::string sizes;
    // The scan's size only adds to the message; when it cannot be read, the text with pic and page
    // alone is used.
    if (std::optional<ImageSize> scan = ReadImageSize(scanPath))
        sizes = FilledText(kept.Get(texts::STRING_SIZE_SCAN_PIC_PAGE),
            {SizeText(scan->width, scan->height), SizeText(pic.width, pic.height), SizeText(page.width, page.height)});
    else
        sizes = FilledText(kept.Get(texts::STRING_SIZE_PIC_PAGE),
            {SizeText(pic.width, pic.height), SizeText(page.width, page.height)});
    std::string fitting;
    // For a 2550 × 3300 page, factor 3 adds 850×1100 with the factor in brackets, after a comma
    // unless it is the first.
    for (int f : NearestFactors(pic, page))
        fitting += (fitting.empty() ? "" : ", ") + SizeText(ReducedSide(page.width, f), ReducedSide(page.height, f))
            + " (" + kept.Get(texts::STRING_SIZE_FACTOR) + " " + IntToText(f) + ")";
    return sizes + " " + FilledText(kept.Get(texts::STRING_SIZE_FITTING), {fitting}) + "\n"
        + FilledText(kept.Get(texts::STRING_SIZE_FIT_OPTION), {kept.Get(texts::IDC_CHECK_FIT_TO_PAGE)});
}

}  // namespace quillory
