/*
 * Reads the text masks of a document's pages as grids reduced by a factor, one byte of text share
 * per cell, and turns a grid into a bitonal mask, a hash or a PBM file. ReadPageMasks opens the
 * document once, and for each page ReadOne waits for the decoding before RenderGrid draws it.
 * MaskOf then applies a threshold and, depending on the rule, widens the result by a pixel.
 */
#include "djvu/PageMask.h"

#include "djvu/DjVuLibreDocument.h"
#include "djvu/KeptColour.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace quillory {

namespace {

// Each row widened by one pixel to the left and right, bytewise; the bits past the width stay clear.
Bitonal WidenedRows(const Bitonal& mask)
{
    Bitonal wide = mask;
    const std::size_t rowBytes = mask.RowBytes();
    // Keeps the bits of the last byte that lie within the width: for a width of 13, 0xff shifted
    // by 3 leaves 0xf8, five pixels. The outer % 8 makes the shift 0 for a multiple of 8, so the
    // whole byte stays.
    const std::uint8_t spare = std::uint8_t(0xff << ((8 - mask.width % 8) % 8));
    for (int y = 0; y < mask.height; ++y) {
        const std::uint8_t* in = &mask.bits[std::size_t(y) * rowBytes];
        std::uint8_t* out = &wide.bits[std::size_t(y) * rowBytes];
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const unsigned left = i > 0 ? in[i - 1] : 0;
            const unsigned right = i + 1 < rowBytes ? in[i + 1] : 0;
            // The leftmost pixel is the highest bit, so the neighbouring bytes lend their nearest
            // pixel across the border: 0x01 followed by 0x00 becomes 0x03 and 0x80.
            out[i] = std::uint8_t(in[i] | (in[i] >> 1) | (left << 7) | (in[i] << 1) | (right >> 7));
        }
        out[rowBytes - 1] &= spare;
    }
    return wide;
}

// Grows the mask by one pixel in all eight directions, so a lone pixel becomes a 3 by 3 block. The
// rows above and below are taken from `wide`, not from the picture being built, or the growth
// would run on down the page.
Bitonal Dilated(const Bitonal& mask)
{
    const Bitonal wide = WidenedRows(mask);
    Bitonal dilated = wide;
    const std::size_t rowBytes = mask.RowBytes();
    for (int y = 0; y < mask.height; ++y) {
        std::uint8_t* out = &dilated.bits[std::size_t(y) * rowBytes];
        for (int neighbour : {y - 1, y + 1}) {
            if (neighbour < 0 || neighbour >= mask.height)
                continue;
            const std::uint8_t* in = &wide.bits[std::size_t(neighbour) * rowBytes];
            for (std::size_t i = 0; i < rowBytes; ++i)
                out[i] |= in[i];
        }
    }
    return dilated;
}

// The page's mask on the grid of `factor`, unrotated: none when DjVuLibre has no stencil to draw. Rendered
// into a page rectangle of the grid's size, DjVuLibre finds the whole factor and draws each pixel as the share
// of its block's text pixels.
std::optional<MaskGrid> RenderGrid(ddjvu_page_t* page, int factor)
{
    // Must come before the size is asked for, as DjVuLibre gives width and height with the
    // rotation applied.
    ddjvu_page_set_rotation(page, DDJVU_ROTATE_0);
    const int width = ddjvu_page_get_width(page);
    const int height = ddjvu_page_get_height(page);
    if (width <= 0 || height <= 0)
        return std::nullopt;
    std::unique_ptr<ddjvu_format_t, FormatRelease> format(ddjvu_format_create(DDJVU_FORMAT_GREY8, 0, nullptr));
    if (!format)
        return std::nullopt;
    ddjvu_format_set_row_order(format.get(), 1);
    // Rounded up so that a partial block at the edge keeps its cell: 2550 pixels by 12 give 2561 /
    // 12 = 213. The factor must be at least 1.
    MaskGrid grid {(width + factor - 1) / factor, (height + factor - 1) / factor, factor, {}};
    grid.text.resize(std::size_t(grid.width) * std::size_t(grid.height));
    ddjvu_rect_t whole {0, 0, unsigned(grid.width), unsigned(grid.height)};
    if (!ddjvu_page_render(page, DDJVU_RENDER_MASKONLY, &whole, &whole, format.get(), (unsigned long)grid.width,
            reinterpret_cast<char*>(grid.text.data())))
        return std::nullopt;
    for (std::uint8_t& value : grid.text)
        value = std::uint8_t(255 - value);  // DjVuLibre draws text black
    return grid;
}

PageMaskReading ReadOne(DjVuLibreDocument& document, PageGrid wanted)
{
    const int pageNumber = wanted.pageNumber;
    if (pageNumber < 1 || pageNumber > ddjvu_document_get_pagenum(document.get()))
        return {std::nullopt, "the document has no page " + std::to_string(pageNumber)};
    std::unique_ptr<ddjvu_page_t, PageRelease> page(ddjvu_page_create_by_pageno(document.get(), pageNumber - 1));
    if (!page)
        return {std::nullopt, "its page " + std::to_string(pageNumber) + " cannot be opened"};
    if (!document.Wait(ddjvu_page_job(page.get()), "its page " + std::to_string(pageNumber)))
        return {std::nullopt, document.error()};
    // No grid together with an empty error means that the page was decoded but gave no mask; the
    // failures above carry a message.
    return {RenderGrid(page.get(), wanted.factor), {}};
}

}  // namespace

Bitonal Bitonal::Blank(int width, int height)
{
    Bitonal blank;
    blank.width = width;
    blank.height = height;
    blank.bits.assign(blank.RowBytes() * std::size_t(height), 0);
    return blank;
}

Bitonal MaskOf(const MaskGrid& grid, MaskRule rule)
{
    Bitonal mask = Bitonal::Blank(grid.width, grid.height);
    // Cells run from 0 to 255, so 128 asks for about half the block to be text, while 1 takes a
    // cell with any text share. ColourKept starts from the low threshold too.
    const std::uint8_t least = rule == MaskRule::HalfText ? 128 : 1;
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            if (grid.At(x, y) >= least)
                mask.Set(x, y);
        }
    }
    if (rule == MaskRule::ColourKept)
        return KeepColour(Dilated(mask), grid, kColourReach);
    return rule == MaskRule::AnyTextDilated ? Dilated(mask) : mask;
}

std::string MaskHash(const MaskGrid& mask)
{
    // 64-bit FNV-1a over the factor, the size and the rows: it tells a changed mask, it guards nothing.
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](std::uint8_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
    for (const std::string& side :
        {std::to_string(mask.factor), std::to_string(mask.width), std::to_string(mask.height)}) {
        for (char c : side)
            add(std::uint8_t(c));
        // The space keeps the numbers apart: without it, factor 1 with width 12 and factor 11 with
        // width 2 would both begin with 112.
        add(' ');
    }
    for (std::uint8_t byte : mask.text)
        add(byte);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool WritePbm(const Bitonal& picture, const std::string& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file)
        return false;
    const std::string header = "P4\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n";
    bool written = std::fwrite(header.data(), 1, header.size(), file.get()) == header.size()
        && std::fwrite(picture.bits.data(), 1, picture.bits.size(), file.get()) == picture.bits.size();
    // Closing flushes what is still buffered, so a full disk may show only here. It stands first
    // so that it also runs after a failed write, and release() keeps the pointer from closing the
    // file again.
    return std::fclose(file.release()) == 0 && written;
}

void ReadPageMasks(const std::string& documentPath, const std::vector<PageGrid>& pageNumbers,
    const std::function<void(std::size_t place, const PageMaskReading& reading)>& take)
{
    // Held until the last page is done, calls of `take` included, so a slow `take` keeps other
    // DjVuLibre work of this process waiting.
    std::lock_guard turn(DjVuLibreTurn());
    DjVuLibreDocument document(documentPath);
    for (std::size_t place = 0; place < pageNumbers.size(); ++place) {
        // A document that did not open is reported for each place, so `take` still gets one
        // reading per page asked for.
        if (!document.get())
            take(place, {std::nullopt, document.error()});
        else
            take(place, ReadOne(document, pageNumbers[place]));
    }
}

}  // namespace quillory
