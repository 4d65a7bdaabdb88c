#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillory {

// What the header of an image file promises, read without decoding any pixel.
struct ImageHeader {
    int width = 0;
    int height = 0;
    int channels = 0;  // samples per pixel as stored (a palette image: 1)
    int bitsPerSample = 0;
    bool palette = false;  // the samples index a colour table
    // The fewest bytes of pixel data that can hold the promised pixels at the format's best compression
    // (0 when the coding has no such bound), and the bytes of the file that follow the header.
    std::uint64_t leastDataBytes = 0;
    std::uint64_t dataBytes = 0;

    std::uint64_t Pixels() const { return std::uint64_t(width) * std::uint64_t(height); }
    // Bytes of the decoded pixels at the stored depth.
    std::uint64_t DecodedBytes() const { return Pixels() * std::uint64_t(channels) * ((bitsPerSample + 7) / 8); }
    // False for a header that promises more pixels than the file can hold.
    bool HoldsItsPixels() const { return dataBytes >= leastDataBytes; }
};

// The header of a BMP, JPEG, GIF, TIFF, PNG or netpbm (P1 ... P6) file; nothing for another format or a header
// that cannot be read.
std::optional<ImageHeader> ReadImageHeader(const std::string& path);

}  // namespace quillory
