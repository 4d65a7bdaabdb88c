/*
 * Opens a TIFF with libtiff and turns its tags into an ImageHeader without decoding pixels. Two
 * byte counts matter most: the data of the strips or tiles actually present in the file, and the
 * least the coding would need for the promised size. ImageHeader::HoldsItsPixels compares the two,
 * so both must be filled from the same first directory, the one TIFFOpen leaves current.
 */
#include "images/TiffHeader.h"

#include "images/CodingBounds.h"

#include <tiffio.h>

#include <algorithm>
#include <memory>

namespace quillory {

using namespace coding;

namespace {

struct TiffClose {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// The bytes of the strips (or tiles) that lie inside the file.
std::uint64_t TiffDataBytes(TIFF* tiff, std::uint64_t fileBytes)
{
    // Tiled and stripped files keep their offsets and sizes under different tags, so the count and
    // both lookups must follow the same choice.
    const bool tiled = TIFFIsTiled(tiff);
    const std::uint32_t count = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    // libtiff owns both arrays: they are valid while the file is open and are not freed here.
    std::uint64_t* offsets = nullptr;
    std::uint64_t* sizes = nullptr;
    if (!TIFFGetField(tiff, tiled ? TIFFTAG_TILEOFFSETS : TIFFTAG_STRIPOFFSETS, &offsets)
        || !TIFFGetField(tiff, tiled ? TIFFTAG_TILEBYTECOUNTS : TIFFTAG_STRIPBYTECOUNTS, &sizes) || !offsets || !sizes)
        return 0;
    std::uint64_t bytes = 0;
    // A size tag may claim more than the file has, so each strip counts for at most what follows
    // its offset.
    for (std::uint32_t i = 0; i < count; ++i)
        bytes += std::min(sizes[i], Remaining(fileBytes, offsets[i]));
    return bytes;
}

}  // namespace

std::optional<ImageHeader> ReadTiffHeader(const std::string& path, std::uint64_t fileBytes)
{
    static const bool quiet = [] {  // libtiff warns on stderr about every tag it does not know
        TIFFSetWarningHandler(nullptr);
        TIFFSetErrorHandler(nullptr);
        return true;
    }();
    (void)quiet;
    std::unique_ptr<TIFF, TiffClose> tiff(TIFFOpen(path.c_str(), "rm"));  // m: read, not mapped
    if (!tiff)
        return std::nullopt;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t channels = 1;
    std::uint16_t bits = 1;
    std::uint16_t compression = COMPRESSION_NONE;
    // A missing size tag leaves the 0 set above, while the Defaulted calls supply the standard's
    // value for an absent tag.
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &channels);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_COMPRESSION, &compression);
    ImageHeader header;
    // The tags are unsigned 32-bit and the header's fields are int: 4000000000 is cut to
    // 1073741824 instead of turning negative.
    header.width = int(std::min<std::uint32_t>(width, 1u << 30));
    header.height = int(std::min<std::uint32_t>(height, 1u << 30));
    header.channels = channels;
    header.bitsPerSample = bits;
    std::uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    header.palette = TIFFGetField(tiff.get(), TIFFTAG_PHOTOMETRIC, &photometric) && photometric == PHOTOMETRIC_PALETTE;
    header.dataBytes = TiffDataBytes(tiff.get(), fileBytes);
    const std::uint64_t raw = RowBytes(header.width, channels, bits) * std::uint64_t(header.height);
    switch (compression) {
    case COMPRESSION_NONE:
        header.leastDataBytes = raw;
        break;
    case COMPRESSION_PACKBITS:
        header.leastDataBytes = raw / kPackBitsRatio;
        break;
    case COMPRESSION_LZW:
        header.leastDataBytes = LzwLeast(raw);
        break;
    case COMPRESSION_DEFLATE:
    case COMPRESSION_ADOBE_DEFLATE:
        header.leastDataBytes = raw / kDeflateRatio;
        break;
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4:
        // An unchanged row can take a single bit in Group 4 coding, so 3508 rows need at least 438
        // bytes whatever their width.
        header.leastDataBytes = std::uint64_t(header.height) / 8;
        break;
    case COMPRESSION_JPEG:
        header.leastDataBytes = JpegLeast(header.width, header.height);
        break;
    // Other codings keep the bound of 0, which HoldsItsPixels accepts with any amount of data.
    default:
        break;
    }
    return header;
}

}  // namespace quillory
