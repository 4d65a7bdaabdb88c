#include "PnmAsIs.h"

#include "Raster.h"

#include <cstdint>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillory::helpers {

namespace {

// A header is at most this long: three numbers of 10 digits and room for comments.
constexpr std::size_t kHeaderRoom = 4096;
// Larger sides go through FreeImage, which refuses them as it will.
constexpr std::uint64_t kLargestSide = 1 << 24;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The header's next number and the offset behind the blank that ends it, from `at`.
std::optional<std::uint64_t> NextNumber(std::string_view header, std::size_t& at)
{
    while (at < header.size() && (IsBlank(header[at]) || header[at] == '#')) {
        if (header[at] == '#') {
            // DjVuLibre ends a comment at CR too, FreeImage only at LF: a comment with a CR inside is read apart.
            const std::size_t end = header.find_first_of("\r\n", at);
            if (end == std::string_view::npos || header[end] == '\r')
                return std::nullopt;
            at = end;
        }
        ++at;
    }
    std::uint64_t value = 0;
    const std::size_t first = at;
    for (; at < header.size() && header[at] >= '0' && header[at] <= '9' && at - first < 10; ++at)
        value = value * 10 + std::uint64_t(header[at] - '0');
    if (at == first || at >= header.size() || !IsBlank(header[at]))
        return std::nullopt;
    ++at;
    return value;
}

}  // namespace

std::optional<PnmAsIs> OpenPnmAsIs(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd == -1)
        return std::nullopt;
    struct stat status { };
    char bytes[kHeaderRoom];
    const ssize_t got = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) ? pread(fd, bytes, sizeof bytes, 0) : -1;
    const std::string_view header(bytes, got > 0 ? std::size_t(got) : 0);
    std::size_t at = 2;
    const bool colour = header.starts_with("P6");
    std::optional<std::uint64_t> width;
    std::optional<std::uint64_t> height;
    std::optional<std::uint64_t> largest;
    if ((colour || header.starts_with("P5")) && header.size() > 2 && IsBlank(header[2])
        && (width = NextNumber(header, at)) && (height = NextNumber(header, at)) && (largest = NextNumber(header, at))
        && *largest == 255 && *width >= 1 && *height >= 1 && *width <= kLargestSide && *height <= kLargestSide
        && std::uint64_t(status.st_size) >= kSmallestPnm
        && std::uint64_t(status.st_size) - at >= *width * *height * (colour ? 3 : 1)) {
        return PnmAsIs {int(*width), int(*height), fd};
    }
    close(fd);
    return std::nullopt;
}

}  // namespace quillory::helpers
