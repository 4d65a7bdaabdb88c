#include "LoadRaster.h"

#include <FreeImage.h>

#include <algorithm>
#include <memory>

namespace quillory::helpers {

namespace {

struct Unloader {
    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, Unloader>;

bool HasGreyPalette(FIBITMAP* bitmap)
{
    const RGBQUAD* palette = FreeImage_GetPalette(bitmap);
    if (palette == nullptr)
        return false;
    return std::all_of(palette, palette + FreeImage_GetColorsUsed(bitmap),
        [](const RGBQUAD& entry) { return entry.rgbRed == entry.rgbGreen && entry.rgbGreen == entry.rgbBlue; });
}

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

Raster GreyRaster(FIBITMAP* bitmap)
{
    Raster raster = NewRaster(bitmap, 1);
    const RGBQUAD* palette = FreeImage_GetPalette(bitmap);
    const unsigned colours = FreeImage_GetColorsUsed(bitmap);
    std::uint8_t* out = raster.pixels.data();
    for (int y = raster.height - 1; y >= 0; --y) {
        const BYTE* line = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < raster.width; ++x)
            *out++ = line[x] < colours ? palette[line[x]].rgbRed : 0;
    }
    return raster;
}

}  // namespace

LoadedRaster LoadRaster(const std::string& path)
{
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
    if (format == FIF_UNKNOWN)
        format = FreeImage_GetFIFFromFilename(path.c_str());
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
        return {LoadOutcome::UnknownFormat, {}};

    Bitmap bitmap(FreeImage_Load(format, path.c_str(), 0));
    if (!bitmap)
        return {LoadOutcome::Unreadable, {}};
    if (FreeImage_GetImageType(bitmap.get()) != FIT_BITMAP)
        return {LoadOutcome::NotBitmap, {}};
    // FreeImage loads a GIF of up to 16 colours with 4 bits (2 colours: 1 bit); a grey one is still a
    // greyscale picture, so it is widened to the 8-bit palette image a GIF of more greys would give.
    if (format == FIF_GIF && FreeImage_GetBPP(bitmap.get()) < 8 && HasGreyPalette(bitmap.get()))
        bitmap.reset(FreeImage_ConvertTo8Bits(bitmap.get()));
    if (!bitmap)
        return {LoadOutcome::Unreadable, {}};
    const unsigned bitsPerPixel = FreeImage_GetBPP(bitmap.get());
    if (bitsPerPixel == 24)
        return {LoadOutcome::Loaded, ColourRaster(bitmap.get())};
    if (bitsPerPixel == 8 && HasGreyPalette(bitmap.get()))
        return {LoadOutcome::Loaded, GreyRaster(bitmap.get())};
    return {LoadOutcome::WrongDepth, {}};
}

}  // namespace quillory::helpers
