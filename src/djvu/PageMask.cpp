#include "djvu/PageMask.h"

#include "djvu/DjVuLibreDocument.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace quillory {

namespace {

struct PageRelease {
    void operator()(ddjvu_page_t* page) const { ddjvu_page_release(page); }
};
struct FormatRelease {
    void operator()(ddjvu_format_t* format) const { ddjvu_format_release(format); }
};

// The OR of the page rows [top, bottom) of the mask, bytewise.
std::vector<std::uint8_t> RowsOr(const Bitonal& mask, int top, int bottom)
{
    std::vector<std::uint8_t> row(mask.RowBytes(), 0);
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* bits = &mask.bits[std::size_t(y) * mask.RowBytes()];
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] |= bits[i];
    }
    return row;
}

int CountBits(const std::vector<std::uint8_t>& row, int begin, int end)
{
    int count = 0;
    for (int x = begin; x < end; ++x)
        count += (row[std::size_t(x) / 8] >> (7 - x % 8)) & 1;
    return count;
}

// Text pixels of the block of pic pixel (x, y) and the block's page pixels.
int CountBlock(const Bitonal& mask, int factor, int x, int y)
{
    int count = 0;
    const int right = std::min((x + 1) * factor, mask.width);
    for (int row = y * factor; row < std::min((y + 1) * factor, mask.height); ++row) {
        for (int column = x * factor; column < right; ++column)
            count += mask.At(column, row);
    }
    return count;
}

// Each row widened by one pixel to the left and right, bytewise; the bits past the width stay clear.
Bitonal WidenedRows(const Bitonal& mask)
{
    Bitonal wide = mask;
    const std::size_t rowBytes = mask.RowBytes();
    const std::uint8_t spare = std::uint8_t(0xff << ((8 - mask.width % 8) % 8));
    for (int y = 0; y < mask.height; ++y) {
        const std::uint8_t* in = &mask.bits[std::size_t(y) * rowBytes];
        std::uint8_t* out = &wide.bits[std::size_t(y) * rowBytes];
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const unsigned left = i > 0 ? in[i - 1] : 0;
            const unsigned right = i + 1 < rowBytes ? in[i + 1] : 0;
            out[i] = std::uint8_t(in[i] | (in[i] >> 1) | (left << 7) | (in[i] << 1) | (right >> 7));
        }
        out[rowBytes - 1] &= spare;
    }
    return wide;
}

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

// The page's mask at full size, unrotated: none when DjVuLibre has no stencil to draw.
std::optional<Bitonal> RenderMask(ddjvu_page_t* page)
{
    ddjvu_page_set_rotation(page, DDJVU_ROTATE_0);
    const int width = ddjvu_page_get_width(page);
    const int height = ddjvu_page_get_height(page);
    if (width <= 0 || height <= 0)
        return std::nullopt;
    std::unique_ptr<ddjvu_format_t, FormatRelease> format(ddjvu_format_create(DDJVU_FORMAT_MSBTOLSB, 0, nullptr));
    if (!format)
        return std::nullopt;
    ddjvu_format_set_row_order(format.get(), 1);
    Bitonal mask = Bitonal::Blank(width, height);
    ddjvu_rect_t whole {0, 0, unsigned(width), unsigned(height)};
    if (!ddjvu_page_render(page, DDJVU_RENDER_MASKONLY, &whole, &whole, format.get(),
            (unsigned long)mask.RowBytes(), reinterpret_cast<char*>(mask.bits.data())))
        return std::nullopt;
    // The bits past the width of each row are not the page's.
    if (const int spare = width % 8; spare != 0) {
        for (int y = 0; y < height; ++y)
            mask.bits[std::size_t(y) * mask.RowBytes() + mask.RowBytes() - 1] &= std::uint8_t(0xff << (8 - spare));
    }
    return mask;
}

PageMaskReading ReadOne(DjVuLibreDocument& document, int pageNumber)
{
    if (pageNumber < 1 || pageNumber > ddjvu_document_get_pagenum(document.get()))
        return {std::nullopt, "the document has no page " + std::to_string(pageNumber)};
    std::unique_ptr<ddjvu_page_t, PageRelease> page(ddjvu_page_create_by_pageno(document.get(), pageNumber - 1));
    if (!page)
        return {std::nullopt, "its page " + std::to_string(pageNumber) + " cannot be opened"};
    if (!document.Wait(ddjvu_page_job(page.get()), "its page " + std::to_string(pageNumber)))
        return {std::nullopt, document.error()};
    return {RenderMask(page.get()), {}};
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

Bitonal ReduceMask(const Bitonal& mask, int factor, MaskRule rule)
{
    Bitonal reduced = Bitonal::Blank((mask.width + factor - 1) / factor, (mask.height + factor - 1) / factor);
    for (int y = 0; y < reduced.height; ++y) {
        const int bottom = std::min((y + 1) * factor, mask.height);
        const std::vector<std::uint8_t> any = RowsOr(mask, y * factor, bottom);
        for (int x = 0; x < reduced.width; ++x) {
            const int right = std::min((x + 1) * factor, mask.width);
            if (CountBits(any, x * factor, right) == 0)
                continue;
            const int area = (right - x * factor) * (bottom - y * factor);
            if (rule != MaskRule::HalfText || 2 * CountBlock(mask, factor, x, y) >= area)
                reduced.Set(x, y);
        }
    }
    return rule == MaskRule::AnyTextDilated ? Dilated(reduced) : reduced;
}

std::string MaskHash(const Bitonal& mask)
{
    // 64-bit FNV-1a over the size and the rows: it tells a changed mask, it guards nothing.
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](std::uint8_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
    for (const std::string& side : {std::to_string(mask.width), std::to_string(mask.height)}) {
        for (char c : side)
            add(std::uint8_t(c));
        add(' ');
    }
    for (std::uint8_t byte : mask.bits)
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
    return std::fclose(file.release()) == 0 && written;
}

void ReadPageMasks(const std::string& documentPath, const std::vector<int>& pageNumbers,
    const std::function<void(std::size_t place, const PageMaskReading& reading)>& take)
{
    std::lock_guard turn(DjVuLibreTurn());
    DjVuLibreDocument document(documentPath);
    for (std::size_t place = 0; place < pageNumbers.size(); ++place) {
        if (!document.get())
            take(place, {std::nullopt, document.error()});
        else
            take(place, ReadOne(document, pageNumbers[place]));
    }
}

}  // namespace quillory
