#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillory::testing {

// DjVu files built byte by byte. A chunk is its 8-byte header and its data, without a pad byte; Form
// puts the pad bytes between its chunks. Built from an even offset (as DjVuFile does), the pads fall at
// even offsets from the start of the file.

inline std::string BigEndian32(std::uint32_t value)
{
    return {char(value >> 24), char(value >> 16 & 0xFF), char(value >> 8 & 0xFF), char(value & 0xFF)};
}

inline std::string Chunk(std::string_view id, std::string_view data)
{
    return std::string(id) + BigEndian32(std::uint32_t(data.size())) + std::string(data);
}

inline std::string Form(std::string_view type, const std::vector<std::string>& chunks)
{
    std::string data(type);
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        if (i > 0 && data.size() % 2 == 1)
            data += '\0';
        data += chunks[i];
    }
    return Chunk("FORM", data);
}

// INFO data: width and height big-endian, version 24, resolution little-endian, gamma 2.2, flags 1.
inline std::string Info(int width, int height, int resolution)
{
    return Chunk("INFO",
        std::string {char(width >> 8), char(width & 0xFF), char(height >> 8), char(height & 0xFF), 24, 0,
            char(resolution & 0xFF), char(resolution >> 8), 22, 1});
}

// A page with an INFO and a background chunk of `backgroundSize` bytes.
inline std::string Page(int width, int height, int resolution = 300, std::size_t backgroundSize = 16)
{
    return Form("DJVU", {Info(width, height, resolution), Chunk("BG44", std::string(backgroundSize, 'b'))});
}

inline std::string DjVuFile(const std::string& topChunk)
{
    return "AT&T" + topChunk;
}

// A bundled document: a directory chunk (its content is not read by the walker) and the components.
inline std::string Bundle(std::vector<std::string> components)
{
    components.insert(components.begin(), Chunk("DIRM", std::string(12, 'd')));
    return DjVuFile(Form("DJVM", components));
}

}  // namespace quillory::testing
