/*
 * Reduces a loaded FreeImage bitmap to 24-bit colour or 8-bit grey, choosing a converter by its
 * image type, then by its transparency, depth and palette. 16-bit samples are narrowed first;
 * 64-bit colour then takes the same path as ordinary bitmaps, so that its alpha is handled there.
 * Bitmaps are owned from step to step, and a converter that returns null becomes a WrongDepth
 * outcome.
 */
#include "EncodableBitmap.h"

#include <algorithm>

namespace quillory::helpers {

namespace {

bool HasGreyPalette(FIBITMAP* bitmap)
{
    const RGBQUAD* palette = FreeImage_GetPalette(bitmap);
    if (palette == nullptr)
        return false;
    return std::all_of(palette, palette + FreeImage_GetColorsUsed(bitmap),
        [](const RGBQUAD& entry) { return entry.rgbRed == entry.rgbGreen && entry.rgbGreen == entry.rgbBlue; });
}

// Takes ownership of the converter's result; null means that the conversion failed.
EncodableBitmap Encodable(FIBITMAP* converted)
{
    if (converted == nullptr)
        return {EncodableOutcome::WrongDepth, nullptr};
    return {EncodableOutcome::Encodable, Bitmap(converted)};
}

// A 32-bit bitmap with alpha, or a palette one with a transparent entry, laid over white.
EncodableBitmap OverWhite(FIBITMAP* bitmap)
{
    // Works on a copy, since the transparency flag is set on it and the caller still owns the
    // source.
    Bitmap withAlpha(FreeImage_GetBPP(bitmap) == 32 ? FreeImage_Clone(bitmap) : FreeImage_ConvertTo32Bits(bitmap));
    if (!withAlpha)
        return {EncodableOutcome::WrongDepth, nullptr};
    FreeImage_SetTransparent(withAlpha.get(), TRUE);
    RGBQUAD white {255, 255, 255, 0};
    return Encodable(FreeImage_Composite(withAlpha.get(), FALSE, &white, nullptr));
}

bool HasAlpha(FIBITMAP* bitmap)
{
    const unsigned bitsPerPixel = FreeImage_GetBPP(bitmap);
    if (bitsPerPixel == 32)
        return FreeImage_GetColorType(bitmap) == FIC_RGBALPHA;
    return bitsPerPixel <= 8 && FreeImage_IsTransparent(bitmap);
}

// A FIT_BITMAP image of any depth as 24-bit colour or 8-bit grey.
EncodableBitmap FromStandardBitmap(Bitmap bitmap)
{
    const unsigned bitsPerPixel = FreeImage_GetBPP(bitmap.get());
    if (HasAlpha(bitmap.get()))
        return OverWhite(bitmap.get());
    if (bitsPerPixel == 24)
        return {EncodableOutcome::Encodable, std::move(bitmap)};
    if (bitsPerPixel <= 8 && HasGreyPalette(bitmap.get())) {
        // An 8-bit grey palette passes as it is only when its indexes already run from black up to
        // white; in a reversed one index 0 stands for white, so it is converted.
        if (bitsPerPixel == 8 && FreeImage_GetColorType(bitmap.get()) == FIC_MINISBLACK)
            return {EncodableOutcome::Encodable, std::move(bitmap)};
        return Encodable(FreeImage_ConvertToGreyscale(bitmap.get()));  // grey levels in their order
    }
    return Encodable(FreeImage_ConvertTo24Bits(bitmap.get()));
}

}  // namespace

EncodableBitmap MakeEncodable(Bitmap loaded)
{
    switch (FreeImage_GetImageType(loaded.get())) {
    case FIT_BITMAP:
        return FromStandardBitmap(std::move(loaded));
    case FIT_UINT16:
        return Encodable(FreeImage_ConvertTo8Bits(loaded.get()));
    case FIT_RGB16:
        return Encodable(FreeImage_ConvertTo24Bits(loaded.get()));
    // Alpha survives the step to 32 bits, and the standard path then lays it over white.
    case FIT_RGBA16: {
        Bitmap withAlpha(FreeImage_ConvertTo32Bits(loaded.get()));
        if (!withAlpha)
            return {EncodableOutcome::WrongDepth, nullptr};
        return FromStandardBitmap(std::move(withAlpha));
    }
    default:
        return {EncodableOutcome::NotBitmap, nullptr};
    }
}

}  // namespace quillory::helpers
