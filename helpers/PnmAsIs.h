#pragma once

#include <optional>
#include <string>

namespace quillory::helpers {

// A binary PPM or PGM file that c44 reads as it is, open for reading (and for c44, which inherits it).
struct PnmAsIs {
    int width = 0;
    int height = 0;
    int fd = -1;
};

// The regular file `path` when it is a binary PPM or PGM of 8-bit samples (largest value 255) that holds every
// pixel its header promises, in a header that c44 and FreeImage read alike: numbers after blanks (space, tab,
// CR, LF) and whole-line comments, one blank after the largest value. Nothing for any other file, which then
// goes through FreeImage.
std::optional<PnmAsIs> OpenPnmAsIs(const std::string& path);

}  // namespace quillory::helpers
