/*
 * Makes a scan's pic match its page in pixels and resolution by rewriting the encoding request.
 * FitRequestToPage finds the page, measures the image, and lets FitToPage choose the factor and
 * size; only when the shapes agree does it change the request. UnfittedPageWarning covers the
 * separate case of a number outside the page list.
 */
#include "convert/FitToPage.h"

#include "djvu/PageAssembly.h"
#include "filelist/PathHelpers.h"
#include "i18n/FilledText.h"
#include "settings/NumberRule.h"

#include <algorithm>
#include <cmath>

namespace quillory {

namespace {

constexpr double kShapeTolerance = 0.02;

std::string SizeText(int width, int height)
{
    return "(" + IntToText(width) + " x " + IntToText(height) + ")";
}

// The -dpi of a scan `scanWidth` wide resampled to `picWidth` that gives the pic `picDpi`: the encoder writes
// the rounded dpi x picWidth / scanWidth, so the nearest value that rounds back to picDpi.
int ScanDpiFor(int picDpi, int scanWidth, int picWidth)
{
    // For picDpi 100, a scan 2480 wide and a pic 850 wide, 291.8 rounds to 292, and 292 x 0.3427
    // rounds back to 100. The neighbours are tried because rounding can miss; the strict
    // comparison keeps the nearest value on a tie.
    const double ratio = double(picWidth) / scanWidth;
    const long nearest = std::lround(picDpi / ratio);
    long best = nearest;
    for (long dpi : {nearest - 1, nearest + 1})
        if (dpi > 0
            && std::labs(std::lround(double(dpi) * ratio) - picDpi)
                < std::labs(std::lround(double(best) * ratio) - picDpi))
            best = dpi;
    // A pic much wider than its scan can bring the value to 0, so 1 is the floor.
    return int(std::max(best, 1L));
}

}  // namespace

// The tolerance is relative to the page's shape. Against a page of 2550 x 3300, an image of 1700 x
// 2240 is 1.8 % off and agrees; 1700 x 2250 is 2.2 % off and does not. Sides of zero or less are
// turned away before the divisions.
bool ShapesAgree(ImageSize image, PageSize page)
{
    if (image.width <= 0 || image.height <= 0 || page.width <= 0 || page.height <= 0)
        return false;
    const double imageShape = double(image.width) / image.height;
    const double pageShape = double(page.width) / page.height;
    return std::abs(imageShape / pageShape - 1.0) <= kShapeTolerance;
}

PageFit FitToPage(ImageSize image, PageSize page, int bsf)
{
    if (!ShapesAgree(image, page))
        return {};
    // A BSF of 1, or one above kMaxFactor, does not count as a choice, so the factor comes from
    // the two widths.
    const int factor = bsf >= 2 && bsf <= kMaxFactor ? bsf : NearestFactor(page.width, image.width);
    return {ImageSize {ReducedSide(page.width, factor), ReducedSide(page.height, factor)}, factor};
}

std::string ShapeMessage(
    const LanguageTable& language, const std::string& path, ImageSize image, int pageNumber, PageSize page)
{
    return language.AddedText(texts::STRING_FIT_SHAPE1) + " \"" + path + "\" " + SizeText(image.width, image.height)
        + " " + language.AddedText(texts::STRING_FIT_SHAPE2) + " " + IntToText(pageNumber) + " "
        + SizeText(page.width, page.height) + "\n" + language.AddedText(texts::STRING_FIT_SHAPE3);
}

std::string FitRequestToPage(EncodeRequest& request, const std::vector<PageSize>& pages, const std::string& numberText,
    const LanguageTable& language)
{
    const int pageNumber = LeadingInteger(numberText);
    if (pageNumber < 1 || std::size_t(pageNumber) > pages.size())
        return {};
    const PageSize page = pages[std::size_t(pageNumber - 1)];
    if (page.width <= 0 || page.height <= 0)
        return {};
    const std::optional<ImageSize> image = ReadImageSize(request.sourcePath);
    if (!image)
        return {};  // the encoder tells what is wrong with the file
    // The BSF must be read before it is cleared below; the size then already contains the
    // reduction, and passing both would ask for it twice.
    const PageFit fit = FitToPage(*image, page, LeadingInteger(request.bsf));
    if (!fit.picSize)
        return ShapeMessage(language, request.sourcePath, *image, pageNumber, page);
    request.bsf.clear();
    request.size = IntToText(fit.picSize->width) + "x" + IntToText(fit.picSize->height);
    // Adding half the factor rounds the division: 602 dpi at factor 3 gives 201, not 200. A page
    // without a resolution leaves the request's dpi as it was.
    if (page.resolution > 0)
        request.dpi
            = IntToText(ScanDpiFor((page.resolution + fit.factor / 2) / fit.factor, image->width, fit.picSize->width));
    return {};
}

std::string UnfittedPageWarning(const EncodeRequest& request, const std::vector<PageSize>& pages,
    const std::string& numberText, const LanguageTable& language)
{
    const int pageNumber = LeadingInteger(numberText);
    // Looks only at the number, so a listed page without a usable size, or an unreadable image,
    // gives no warning.
    if (pageNumber >= 1 && std::size_t(pageNumber) <= pages.size())
        return {};
    return FilledText(language.AddedText(texts::STRING_FIT_NO_PAGE),
        {"\"" + request.sourcePath + "\"", IntToText(pageNumber), IntToText(int(pages.size()))});
}

}  // namespace quillory
