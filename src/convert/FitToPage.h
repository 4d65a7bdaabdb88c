#pragma once

#include "convert/EncodePic.h"
#include "djvu/IffWalker.h"
#include "djvu/PageAssembly.h"
#include "i18n/LanguageTable.h"
#include "images/ImageSize.h"

#include <optional>
#include <string>
#include <vector>

namespace quillory {

// How an image fits its page: the pic's exact size and the page's reduction factor, or nothing when the
// shapes differ.
struct PageFit {
    std::optional<ImageSize> picSize;
    int factor = 0;
};

// True when the image's width by height lies within 2 % of the page's.
bool ShapesAgree(ImageSize image, PageSize page);

// The pic of the image for its page: the page reduced by `bsf` (from 2 to 12) or, for any other value, by
// the nearest factor, each side rounded up to a whole pixel; nothing for an image of another shape.
PageFit FitToPage(ImageSize image, PageSize page, int bsf);

// The refusal of an image whose shape differs from its page's: names the file, its size, the page and the
// page's size.
std::string ShapeMessage(
    const LanguageTable& language, const std::string& path, ImageSize image, int pageNumber, PageSize page);

// Fit to page for one request: when the page that `numberText` names is among `pages` (the target's, in page
// order) and the source image can be measured, the request resamples to the pic's exact size instead of
// reducing by its BSF, and its dpi is set so that the pic gets the page's resolution divided by the factor. The
// refusal when the shapes differ, else empty (the request may be unchanged).
std::string FitRequestToPage(EncodeRequest& request, const std::vector<PageSize>& pages, const std::string& numberText,
    const LanguageTable& language);

// The warning of a request that fit to page leaves as it is because `numberText` names no page among
// `pages`; empty when it names one.
std::string UnfittedPageWarning(const EncodeRequest& request, const std::vector<PageSize>& pages,
    const std::string& numberText, const LanguageTable& language);

}  // namespace quillory
