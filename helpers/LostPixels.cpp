#include "LostPixels.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quillory::helpers {

namespace {

// Parts of the messages that mean lost pixels, by format; a TIFF's are libtiff's errors.
constexpr std::array kLostPixelMessages = {
    std::pair {FIF_JPEG, std::string_view("Premature end of JPEG file")},
    std::pair {FIF_JPEG, std::string_view("Corrupt JPEG data: premature end of data segment")},
    std::pair {FIF_JPEG, std::string_view("Corrupt JPEG data: bad Huffman code")},
    std::pair {FIF_JPEG, std::string_view("Corrupt JPEG data: bad arithmetic code")},
    std::pair {FIF_JPEG, std::string_view("Corrupt JPEG data: found marker")},
    std::pair {FIF_PNG, std::string_view("Read error")},
    std::pair {FIF_PNG, std::string_view("Not enough image data")},
    std::pair {FIF_PNG, std::string_view("Read Error")},
    std::pair {FIF_GIF, std::string_view("EOF reading")},
    std::pair {FIF_BMP, std::string_view("Invalid file format")},
    std::pair {FIF_TIFF, std::string_view("Read error")},
    std::pair {FIF_TIFF, std::string_view("Seek error")},
    std::pair {FIF_TIFF, std::string_view("IO error")},
    std::pair {FIF_TIFF, std::string_view("Not enough data")},
    std::pair {FIF_TIFF, std::string_view("Image may be incomplete")},
};

}  // namespace

bool MeansLostPixels(FREE_IMAGE_FORMAT format, std::string_view message)
{
    return std::any_of(kLostPixelMessages.begin(), kLostPixelMessages.end(),
        [&](const auto& lost) { return lost.first == format && message.find(lost.second) != std::string_view::npos; });
}

}  // namespace quillory::helpers
