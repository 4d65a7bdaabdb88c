#pragma once

#include "convert/EncodePic.h"
#include "i18n/LanguageTable.h"
#include "images/ImageHeader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillory {

// What one fi_c44 run on the request's image holds in memory at its peak, from the image's header: the larger
// of the decoding (the image at its stored depth, its 24-bit or 8-bit copy and the raster made of it) and c44 on
// the raster it encodes (per pixel, measured with /usr/bin/time -v), plus that raster as the file c44 reads
// (a tmpfs keeps it in memory) and a fixed part. Without a readable header, what a 600 dpi A4 colour page takes.
std::uint64_t EncoderBudget(const std::optional<ImageHeader>& header, const EncodeRequest& request);

// An encoder run that may start, with its budget, or the message that refuses the image from its header.
struct EncoderAdmission {
    std::uint64_t budget = 0;
    std::string refusal;
};

// Reads the header of the request's image: refuses one that promises more pixels than its file can hold, and
// one whose budget alone exceeds `availableBytes` (when known).
EncoderAdmission AdmitEncoding(
    const EncodeRequest& request, std::optional<std::uint64_t> availableBytes, const LanguageTable& language);

}  // namespace quillory
