/*
 * Decodes one page through DjVuLibre, waiting for its job to finish, and renders the whole of it
 * into an RGB buffer behind a PPM header.
 */
#include "djvu/ThumbnailImage.h"

#include <algorithm>
#include <memory>

namespace quillory {

std::optional<std::string> ThumbnailImage(DjVuLibreDocument& document, int pageIndex, int width)
{
    std::unique_ptr<ddjvu_page_t, PageRelease> page(ddjvu_page_create_by_pageno(document.get(), pageIndex));
    if (!page || !document.Wait(ddjvu_page_job(page.get()), "page " + std::to_string(pageIndex + 1)))
        return std::nullopt;
    const int pageWidth = std::max(ddjvu_page_get_width(page.get()), 1);
    // A page of 2550x3300 at width 128 gives 422400 / 2550, so 165 rows. The lower bounds of 1
    // prevent a division by zero and an image without rows.
    const int height = std::max(ddjvu_page_get_height(page.get()) * width / pageWidth, 1);
    ddjvu_rect_t whole {0, 0, unsigned(width), unsigned(height)};
    std::unique_ptr<ddjvu_format_t, FormatRelease> format(ddjvu_format_create(DDJVU_FORMAT_RGB24, 0, nullptr));
    if (!format)
        return std::nullopt;
    // PPM stores its top row first, so DjVuLibre must write the rows in that order.
    ddjvu_format_set_row_order(format.get(), 1);
    std::string header = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    std::string pixels(std::size_t(width) * 3 * std::size_t(height), char(0xFF));
    ddjvu_page_render(page.get(), DDJVU_RENDER_COLOR, &whole, &whole, format.get(), unsigned(width) * 3, pixels.data());
    return header + pixels;
}

}  // namespace quillory
