/*
 * Reads the first image of a TIFF with libtiff and turns it into 8-bit grey or RGB over white.
 * LayoutOf gathers the tags into a Layout, which decides both whether the file is of a kind to
 * take (IsOwnKind) and how Sample and PutPixel find the values in a row. ReadTiffRaster does not
 * ask IsOwnKind itself, so NeedsOwnTiffReading must have said true before: Sample takes whatever
 * is neither floating nor 16-bit for single bytes.
 */
#include "TiffRaster.h"

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace quillory::helpers {

namespace {

// unique_ptr calls this only for a non-null pointer, so a failed TIFFOpen never reaches TIFFClose.
struct TiffClose {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using Tiff = std::unique_ptr<TIFF, TiffClose>;

// What a row of the image holds.
struct Layout {
    std::uint16_t photometric = 0;
    std::uint16_t samples = 1;
    std::uint16_t bits = 8;
    std::uint16_t format = SAMPLEFORMAT_UINT;
    int colours = 1;  // grey 1, RGB 3, CMYK 4
    int alphaAt = -1;  // the sample of the alpha, -1 when there is none
    bool associated = false;  // the colours are premultiplied by the alpha
    bool tiled = false;
    bool contiguous = true;
};

Layout LayoutOf(TIFF* tiff)
{
    Layout layout;
    std::uint16_t planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PHOTOMETRIC, &layout.photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &layout.samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &layout.bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &layout.format);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    layout.contiguous = planar == PLANARCONFIG_CONTIG;
    layout.tiled = TIFFIsTiled(tiff) != 0;
    // Any other photometric kind, a palette for instance, counts as one colour here and is refused
    // by IsOwnKind.
    layout.colours = layout.photometric == PHOTOMETRIC_RGB ? 3 : layout.photometric == PHOTOMETRIC_SEPARATED ? 4 : 1;
    std::uint16_t extraCount = 0;
    std::uint16_t* extra = nullptr;
    // The alpha is the sample right after the colours: index 1 for grey, 3 for RGB, 4 for CMYK.
    // With no sample beyond the colours, the tag is ignored.
    if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) && extraCount > 0
        && layout.samples > layout.colours) {
        // ImageMagick and GIMP mean an unspecified first extra sample as alpha too
        layout.alphaAt = layout.colours;
        layout.associated = extra[0] == EXTRASAMPLE_ASSOCALPHA;
    }
    return layout;
}

// Floating samples are taken with or without alpha, 8- and 16-bit integers only with an alpha that
// is associated or belongs to grey or CMYK. So 8-bit RGB with unassociated alpha gives false.
// Tiles and separate planes are refused because the reading goes by scanlines of interleaved
// samples.
bool IsOwnKind(const Layout& layout)
{
    const bool grey = layout.photometric == PHOTOMETRIC_MINISBLACK || layout.photometric == PHOTOMETRIC_MINISWHITE;
    const bool known = grey || layout.photometric == PHOTOMETRIC_RGB || layout.photometric == PHOTOMETRIC_SEPARATED;
    const bool floating
        = layout.format == SAMPLEFORMAT_IEEEFP && (layout.bits == 16 || layout.bits == 32 || layout.bits == 64);
    const bool integer = layout.format == SAMPLEFORMAT_UINT && (layout.bits == 8 || layout.bits == 16);
    const bool alphaKind
        = layout.alphaAt >= 0 && (grey || layout.associated || layout.photometric == PHOTOMETRIC_SEPARATED);
    return known && !layout.tiled && layout.contiguous && layout.samples >= layout.colours
        && (floating || (integer && alphaKind));
}

// Widens an IEEE half: a sign bit, 5 bits of exponent, 10 of mantissa. 0x3800 has exponent 14 and
// mantissa 0, hence 1024 * 2^(14 - 25) = 0.5. Exponent 0 means zero or a subnormal, which lacks
// the implied leading bit 0x400.
float HalfFloat(std::uint16_t half)
{
    const int exponent = half >> 10 & 0x1f;
    const int mantissa = half & 0x3ff;
    const float magnitude = exponent == 0 ? std::ldexp(float(mantissa), -24)
        : exponent == 31                  ? (mantissa == 0 ? INFINITY : NAN)
                                          : std::ldexp(float(mantissa | 0x400), exponent - 25);
    return half & 0x8000 ? -magnitude : magnitude;
}

// Sample i of a row as a value from 0 to 1.
float Sample(const Layout& layout, const unsigned char* row, std::size_t i)
{
    float value = 0;
    if (layout.format == SAMPLEFORMAT_IEEEFP) {
        if (layout.bits == 16) {
            std::uint16_t half = 0;
            // memcpy, because the row is a buffer of bytes that may not be read through a pointer
            // to another type. libtiff has already put the samples into the host's byte order.
            std::memcpy(&half, row + 2 * i, 2);
            value = HalfFloat(half);
        } else if (layout.bits == 32) {
            std::memcpy(&value, row + 4 * i, 4);
        } else {
            double wide = 0;
            std::memcpy(&wide, row + 8 * i, 8);
            value = float(wide);
        }
    } else if (layout.bits == 16) {
        std::uint16_t wide = 0;
        std::memcpy(&wide, row + 2 * i, 2);
        value = float(wide) / 65535.0f;
    } else {
        value = float(row[i]) / 255.0f;
    }
    // A NaN compares false with both bounds and would pass through clamp, so it is turned into 0
    // first; infinities end at 0 or 1.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

std::uint8_t Byte(float value)
{
    // Rounds to the nearest byte: 0.5 gives 127.5 and so 128, where a plain cast would give 127.
    return std::uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// One pixel as grey or red, green, blue over white, written at `out`.
void PutPixel(const Layout& layout, const unsigned char* row, std::size_t x, std::uint8_t* out)
{
    const std::size_t first = x * layout.samples;
    const float alpha = layout.alphaAt >= 0 ? Sample(layout, row, first + std::size_t(layout.alphaAt)) : 1.0f;
    float colour[3] {};
    if (layout.colours == 4) {  // CMYK as ImageMagick turns it into RGB without a profile
        const float black = Sample(layout, row, first + 3);
        // Cyan 0.5 with black 0.2 gives red 0.5 * 0.8 = 0.4.
        for (int c = 0; c < 3; ++c)
            colour[c] = (1 - Sample(layout, row, first + std::size_t(c))) * (1 - black);
    } else {
        for (int c = 0; c < layout.colours; ++c)
            colour[c] = Sample(layout, row, first + std::size_t(c));
        if (layout.photometric == PHOTOMETRIC_MINISWHITE)
            colour[0] = 1 - colour[0];
    }
    const int channels = layout.colours == 1 ? 1 : 3;
    for (int c = 0; c < channels; ++c) {
        // Over white a pixel is colour * alpha + (1 - alpha), and an associated colour is taken as
        // that product already. Black at alpha 0.25 gives 0.75, the byte 191. An associated colour
        // greater than its alpha brings the sum above 1, which Byte clamps.
        const float straight = layout.associated ? colour[c] : colour[c] * alpha;
        out[c] = Byte(straight + (1 - alpha));
    }
}

Tiff Open(const std::string& path)
{
    return Tiff(TIFFOpen(path.c_str(), "r"));
}

}  // namespace

bool NeedsOwnTiffReading(const std::string& path)
{
    Tiff tiff = Open(path);
    return tiff && IsOwnKind(LayoutOf(tiff.get()));
}

std::optional<TiffReading> ReadTiffRaster(const std::string& path)
{
    Tiff tiff = Open(path);
    if (!tiff)
        return std::nullopt;
    const Layout layout = LayoutOf(tiff.get());
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    const tmsize_t rowBytes = TIFFScanlineSize(tiff.get());
    // PutPixel indexes the row by width and samples without a check of its own, so a scanline too
    // short for them is refused here: 100 pixels of 16-bit grey with alpha need 400 bytes.
    if (width == 0 || height == 0 || rowBytes < tmsize_t(std::uint64_t(width) * layout.samples * layout.bits / 8))
        return std::nullopt;

    TiffReading reading;
    Raster& raster = reading.raster;
    raster.width = int(width);
    raster.height = int(height);
    raster.channels = layout.colours == 1 ? 1 : 3;
    // White from the start, so that the rows from a failed one on stay white in a reading that is
    // cut short.
    raster.pixels.assign(std::size_t(width) * height * std::size_t(raster.channels), 0xff);
    std::vector<unsigned char> row(static_cast<std::size_t>(rowBytes));
    for (std::uint32_t y = 0; y < height; ++y) {
        // Rows are asked for in ascending order, as compressed strips do not allow random access
        // by scanline. The first failure ends the reading but keeps the rows before it.
        if (TIFFReadScanline(tiff.get(), row.data(), y, 0) < 0) {
            reading.cutShort = true;
            break;
        }
        std::uint8_t* out = raster.pixels.data() + std::size_t(y) * width * std::size_t(raster.channels);
        for (std::uint32_t x = 0; x < width; ++x)
            PutPixel(layout, row.data(), x, out + std::size_t(x) * std::size_t(raster.channels));
    }
    return reading;
}

}  // namespace quillory::helpers
