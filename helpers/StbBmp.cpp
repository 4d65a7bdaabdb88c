/*
 * Recognises BMPs by the size field of their info header and decodes them through stb_image into a
 * FreeImage bitmap. IsLaterBmp looks at the first 18 bytes only. LoadBmpWithStb does not repeat
 * that test; it picks three or four channels from the file's own count, then copies the decoded
 * pixels row by row.
 */
#include "StbBmp.h"

#include <stb/stb_image.h>

#include <array>
#include <cstdint>
#include <fstream>

namespace quillory::helpers {

namespace {

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

std::uint32_t LittleEndian32(const std::array<unsigned char, 18>& bytes, std::size_t offset)
{
    // The bytes 124, 0, 0, 0 give 124 whatever the host's byte order. Each byte is widened before
    // its shift, as 0x80 << 24 does not fit an int.
    return std::uint32_t(bytes[offset]) | std::uint32_t(bytes[offset + 1]) << 8 | std::uint32_t(bytes[offset + 2]) << 16
        | std::uint32_t(bytes[offset + 3]) << 24;
}

}  // namespace

bool IsLaterBmp(const std::string& path)
{
    std::array<unsigned char, 18> head {};  // the file header (14 bytes) and the info header's size
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(head.data()), head.size()) || head[0] != 'B' || head[1] != 'M')
        return false;
    const std::uint32_t infoSize = LittleEndian32(head, 14);
    return infoSize == 56 || infoSize == 108 || infoSize == 124;
}

Bitmap LoadBmpWithStb(const std::string& path)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info(path.c_str(), &width, &height, &channels))
        return nullptr;
    // Grey with alpha (2) becomes four channels and plain grey (1) three, so the copy below meets
    // two layouts only.
    const int wanted = channels == 4 || channels == 2 ? 4 : 3;
    std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load(path.c_str(), &width, &height, &channels, wanted));
    if (!pixels)
        return nullptr;
    Bitmap bitmap(FreeImage_Allocate(width, height, wanted * 8));
    if (!bitmap)
        return nullptr;
    // stb_image gives the rows top-down in red, green, blue (, alpha) order; FreeImage keeps them bottom-up.
    const stbi_uc* in = pixels.get();
    for (int y = height - 1; y >= 0; --y) {
        // Fetched anew for each row because FreeImage pads rows to four bytes: 3 pixels of 24 bits
        // take 9 bytes of a 12-byte line.
        BYTE* line = FreeImage_GetScanLine(bitmap.get(), y);
        for (int x = 0; x < width; ++x, in += wanted, line += wanted) {
            line[FI_RGBA_RED] = in[0];
            line[FI_RGBA_GREEN] = in[1];
            line[FI_RGBA_BLUE] = in[2];
            if (wanted == 4)
                line[FI_RGBA_ALPHA] = in[3];
        }
    }
    FreeImage_SetTransparent(bitmap.get(), wanted == 4);
    return bitmap;
}

}  // namespace quillory::helpers
