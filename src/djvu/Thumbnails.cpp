#include "djvu/Thumbnails.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace quillory {

namespace {

std::uint32_t BigEndian(const std::string& bytes, std::size_t at, int length)
{
    std::uint32_t value = 0;
    for (int i = 0; i < length; ++i)
        value = value << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
    return value;
}

}  // namespace

std::optional<int> ThumbnailWidth(const std::string& thumbnailsPath)
{
    std::ifstream in(thumbnailsPath, std::ios::binary);
    std::string bytes {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // "AT&T", FORM, its size, "THUM", then the chunks; an IW44 image's first chunk starts with serial 0,
    // slices, major, minor, width and height.
    constexpr std::size_t kFirstChunk = 16;
    constexpr std::size_t kIw44Width = 4;
    if (bytes.size() < kFirstChunk || bytes.compare(0, 4, "AT&T") != 0 || bytes.compare(12, 4, "THUM") != 0)
        return std::nullopt;
    for (std::size_t at = kFirstChunk; at + 8 <= bytes.size();) {
        std::size_t size = BigEndian(bytes, at + 4, 4);
        std::size_t data = at + 8;
        if (size > bytes.size() - data)
            return std::nullopt;
        if (bytes.compare(at, 4, "TH44") == 0 && size >= kIw44Width + 4 && bytes[data] == 0)
            return int(BigEndian(bytes, data + kIw44Width, 2));
        at = data + size + (size & 1);
    }
    return std::nullopt;
}

ToolCommand ThumbnailsMaking(const std::string& djvusedPath, const std::string& documentPath, int width)
{
    ToolCommand command(djvusedPath);
    command.Add("-e").Add("remove-thumbnails; set-thumbnails " + std::to_string(width)).Add("-s").AddPath(documentPath);
    return command;
}

}  // namespace quillory
