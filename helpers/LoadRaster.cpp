/*
 * Turns an image file into an upright, top-down raster. The format found first picks the reader:
 * TIFFs that need it take a path of their own, BMPs may go to one of two special loaders, and the
 * rest go to FreeImage. A loaded bitmap then has blank BMP alpha repaired, its orientation read,
 * and its depth made encodable, in that order. Only then are its pixels copied out, turned upright
 * and returned with the frame count. Each failure returns early with its outcome and an empty
 * raster.
 */
#include "LoadRaster.h"

#include "BmpRle.h"
#include "EncodableBitmap.h"
#include "ImageOrientation.h"
#include "StbBmp.h"
#include "TiffRaster.h"

#include <algorithm>

namespace quillory::helpers {

namespace {

Raster NewRaster(FIBITMAP* bitmap, int channels)
{
    Raster raster;
    raster.width = int(FreeImage_GetWidth(bitmap));
    raster.height = int(FreeImage_GetHeight(bitmap));
    raster.channels = channels;
    raster.pixels.resize(std::size_t(raster.width) * std::size_t(raster.height) * std::size_t(channels));
    return raster;
}

// FreeImage keeps scan lines bottom-up, colour bytes in its own order.
Raster ColourRaster(FIBITMAP* bitmap)
{
    Raster raster = NewRaster(bitmap, 3);
    std::uint8_t* out = raster.pixels.data();
    // The last scan line is the top row, so counting down writes the raster top-down. Each line's
    // address is asked for afresh because FreeImage pads its lines, while the raster has no
    // padding.
    for (int y = raster.height - 1; y >= 0; --y) {
        const BYTE* line = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < raster.width; ++x, line += 3) {
            *out++ = line[FI_RGBA_RED];
            *out++ = line[FI_RGBA_GREEN];
            *out++ = line[FI_RGBA_BLUE];
        }
    }
    return raster;
}

// An 8-bit image with a grey palette, through the palette.
Raster GreyRaster(FIBITMAP* bitmap)
{
    Raster raster = NewRaster(bitmap, 1);
    const RGBQUAD* palette = FreeImage_GetPalette(bitmap);
    const unsigned colours = FreeImage_GetColorsUsed(bitmap);
    std::uint8_t* out = raster.pixels.data();
    for (int y = raster.height - 1; y >= 0; --y) {
        const BYTE* line = FreeImage_GetScanLine(bitmap, y);
        // An index beyond the palette becomes 0 rather than reading past the table. Red alone will
        // do, since a grey entry has three equal parts.
        for (int x = 0; x < raster.width; ++x)
            *out++ = line[x] < colours ? palette[line[x]].rgbRed : 0;
    }
    return raster;
}

// Windows' GDI writes 32-bit BMPs with every fourth byte 0, meaning no alpha at all.
void MakeBlankAlphaOpaque(FIBITMAP* bitmap)
{
    if (FreeImage_GetBPP(bitmap) != 32)
        return;
    const unsigned width = FreeImage_GetWidth(bitmap);
    const unsigned height = FreeImage_GetHeight(bitmap);
    // One non-zero alpha byte proves that the channel is in use, so the whole image is checked
    // before anything is changed.
    for (unsigned y = 0; y < height; ++y) {
        const BYTE* line = FreeImage_GetScanLine(bitmap, int(y));
        for (unsigned x = 0; x < width; ++x)
            if (line[4 * x + FI_RGBA_ALPHA] != 0)
                return;
    }
    for (unsigned y = 0; y < height; ++y) {
        BYTE* line = FreeImage_GetScanLine(bitmap, int(y));
        for (unsigned x = 0; x < width; ++x)
            line[4 * x + FI_RGBA_ALPHA] = 0xff;
    }
    FreeImage_SetTransparent(bitmap, FALSE);
}

// The frames of a multi-page format's file; 1 for the others.
int FrameCount(FREE_IMAGE_FORMAT format, const std::string& path)
{
    if (format != FIF_TIFF && format != FIF_GIF)
        return 1;
    // Opened read-only, without creating a file, and with the page cache in memory.
    FIMULTIBITMAP* pages = FreeImage_OpenMultiBitmap(format, path.c_str(), FALSE, TRUE, TRUE, 0);
    if (pages == nullptr)
        return 1;
    const int count = FreeImage_GetPageCount(pages);
    FreeImage_CloseMultiBitmap(pages, 0);
    return std::max(count, 1);
}

LoadOutcome OutcomeOf(EncodableOutcome outcome)
{
    switch (outcome) {
    case EncodableOutcome::Encodable:
        return LoadOutcome::Loaded;
    case EncodableOutcome::NotBitmap:
        return LoadOutcome::NotBitmap;
    case EncodableOutcome::WrongDepth:
        break;
    }
    return LoadOutcome::WrongDepth;
}

}  // namespace

LoadedRaster LoadRaster(const std::string& path)
{
    // The content decides first; the file name is asked only when the signature tells nothing.
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
    if (format == FIF_UNKNOWN)
        format = FreeImage_GetFIFFromFilename(path.c_str());
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
        return {LoadOutcome::UnknownFormat, {}};

    if (format == FIF_TIFF && NeedsOwnTiffReading(path)) {
        std::optional<TiffReading> reading = ReadTiffRaster(path);
        if (!reading)
            return {LoadOutcome::Unreadable, {}};
        // No FreeImage bitmap exists on this path; the null is fine because a TIFF's orientation
        // is read from the file.
        return {LoadOutcome::Loaded, Upright(reading->raster, StoredOrientation(nullptr, format, path)),
            FrameCount(format, path), reading->cutShort};
    }
    bool cutShort = false;
    // IsLaterBmp is asked before IsRleBmp, so a file that both accept goes to stb_image. Each
    // release() hands over a raw pointer, giving the three branches one type, and `loaded` becomes
    // the sole owner.
    Bitmap loaded(format == FIF_BMP && IsLaterBmp(path) ? LoadBmpWithStb(path).release()
            : format == FIF_BMP && IsRleBmp(path)       ? LoadRleBmp(path, cutShort).release()
                                                        : FreeImage_Load(format, path.c_str(), 0));
    if (!loaded)
        return {LoadOutcome::Unreadable, {}};
    if (format == FIF_BMP)
        MakeBlankAlphaOpaque(loaded.get());
    // Must come before the move below: a JPEG's orientation is in the metadata of `loaded`, which
    // is given away to MakeEncodable.
    const int orientation = StoredOrientation(loaded.get(), format, path);
    EncodableBitmap encodable = MakeEncodable(std::move(loaded));
    if (encodable.outcome != EncodableOutcome::Encodable)
        return {OutcomeOf(encodable.outcome), {}};

    // Borrowed only: `encodable` has to outlive the copying into a raster.
    FIBITMAP* bitmap = encodable.bitmap.get();
    return {LoadOutcome::Loaded,
        Upright(FreeImage_GetBPP(bitmap) == 24 ? ColourRaster(bitmap) : GreyRaster(bitmap), orientation),
        FrameCount(format, path), cutShort};
}

}  // namespace quillory::helpers
