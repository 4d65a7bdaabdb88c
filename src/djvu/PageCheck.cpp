#include "djvu/PageCheck.h"

#include "djvu/DjVuLibreDocument.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace quillory {

namespace {

// The width of the check's rendering; the height follows the page.
constexpr int kCheckWidth = 32;

// Renders the whole page into a small colour image; false when DjVuLibre draws nothing.
bool RendersSmall(ddjvu_page_t* page)
{
    int width = std::max(ddjvu_page_get_width(page), 1);
    int height = std::max(ddjvu_page_get_height(page), 1);
    ddjvu_rect_t whole {0, 0, unsigned(kCheckWidth), unsigned(std::max(1, kCheckWidth * height / width))};
    std::unique_ptr<ddjvu_format_t, FormatRelease> format(ddjvu_format_create(DDJVU_FORMAT_RGB24, 0, nullptr));
    if (!format)
        return false;
    ddjvu_format_set_row_order(format.get(), 1);
    std::vector<char> pixels(std::size_t(whole.w) * 3 * whole.h);
    return ddjvu_page_render(page, DDJVU_RENDER_COLOR, &whole, &whole, format.get(), whole.w * 3, pixels.data()) != 0;
}

std::optional<std::string> DecodeError(const std::string& path, int pageIndex)
{
    DjVuLibreDocument document(path);
    if (!document.get())
        return document.error();
    if (pageIndex < 0 || pageIndex >= ddjvu_document_get_pagenum(document.get()))
        return "it has no page " + std::to_string(pageIndex + 1);
    std::unique_ptr<ddjvu_page_t, PageRelease> page(ddjvu_page_create_by_pageno(document.get(), pageIndex));
    if (!page)
        return "its page cannot be opened";
    if (!document.Wait(ddjvu_page_job(page.get()), "its page"))
        return document.error();
    if (!RendersSmall(page.get()))
        return "its page cannot be rendered";
    return std::nullopt;
}

}  // namespace

// The checks of one process take turns (DjVuLibreTurn); an insertion checks its pages in djvupagecheck
// processes, several at once.
std::optional<std::string> PageDecodeError(const std::string& path, int pageIndex)
{
    std::lock_guard turn(DjVuLibreTurn());
    return DecodeError(path, pageIndex);
}

}  // namespace quillory
