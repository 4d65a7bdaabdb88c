/*
 * Estimates the peak memory of an encoder run from the image header alone, so an image can be
 * turned down before its pixels are decoded. AdmitEncoding reads the header, has EncoderBudget
 * price the request, and then compares the price with the memory available. The estimate follows
 * the request as well as the image, so the request's size and BSF must be final before it is made.
 */
#include "convert/EncoderBudget.h"

#include "i18n/FilledText.h"
#include "settings/NumberRule.h"

#include <algorithm>

namespace quillory {

namespace {

constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;
// c44's peak per pixel of the raster it encodes (16.7 and 7.6 bytes measured, 2000² to 6000²), and the rest.
constexpr std::uint64_t kC44ColourBytes = 17;
constexpr std::uint64_t kC44GreyBytes = 8;
constexpr std::uint64_t kFixedBytes = 8 * kMiB;
constexpr std::uint64_t kUnknownImageBytes = 700 * kMiB;

// The pixels fi_c44 hands to c44: the image's, reduced by the BSF or resampled to the asked size.
std::uint64_t EncodedPixels(const ImageHeader& header, const EncodeRequest& request)
{
    // An exact size takes precedence over the BSF: "850x1100" gives 935,000 pixels. Sides below 1
    // count as 1, so the product is not zero.
    if (const auto x = request.size.find('x'); x != std::string::npos)
        return std::uint64_t(std::max(LeadingInteger(request.size), 1))
            * std::uint64_t(std::max(LeadingInteger(request.size.substr(x + 1)), 1));
    const std::uint64_t bsf = std::uint64_t(std::max(LeadingInteger(request.bsf), 1));
    // Each side is divided rounding up: with BSF 3, a width of 2551 gives 851.
    return (std::uint64_t(header.width) + bsf - 1) / bsf * ((std::uint64_t(header.height) + bsf - 1) / bsf);
}

std::string MiB(std::uint64_t bytes)
{
    return std::to_string((bytes + kMiB - 1) / kMiB);
}

}  // namespace

std::uint64_t EncoderBudget(const std::optional<ImageHeader>& header, const EncodeRequest& request)
{
    if (!header)
        return kUnknownImageBytes;
    // A palette image has one channel but may hold colours, so it is priced as colour.
    const bool grey = header->channels <= 2 && !header->palette;
    const std::uint64_t rasterChannels = grey ? 1 : 3;
    const std::uint64_t decoding = header->DecodedBytes() + 2 * rasterChannels * header->Pixels();
    const std::uint64_t encoded = EncodedPixels(*header, request);
    const std::uint64_t encoding = encoded * (grey ? kC44GreyBytes : kC44ColourBytes);
    // Decoding and encoding do not peak together, so the larger counts. For 2550 x 3300 in 24-bit
    // colour at BSF 3, with 25,245,000 decoded bytes, decoding takes 75,735,000 and encoding
    // 15,895,000; the raster file and the fixed part bring the sum to 86,928,608.
    return std::max(decoding, encoding) + encoded * rasterChannels + kFixedBytes;
}

EncoderAdmission AdmitEncoding(
    const EncodeRequest& request, std::optional<std::uint64_t> availableBytes, const LanguageTable& language)
{
    const std::optional<ImageHeader> header = ReadImageHeader(request.sourcePath);
    EncoderAdmission admission {EncoderBudget(header, request), {}};
    // An unreadable header refuses nothing here; the budget is then the fixed guess.
    if (!header)
        return admission;
    const std::vector<std::string> values {request.sourcePath, std::to_string(header->width),
        std::to_string(header->height), std::to_string(header->dataBytes), MiB(admission.budget),
        availableBytes ? MiB(*availableBytes) : std::string()};
    // Tested first, since a budget computed from a header that overstates its pixels says little
    // about memory.
    if (!header->HoldsItsPixels())
        admission.refusal = FilledText(language.AddedText(texts::STRING_IMAGE_HOLDS_LESS), values);
    else if (availableBytes && admission.budget > *availableBytes)
        admission.refusal = FilledText(language.AddedText(texts::STRING_IMAGE_NEEDS_MEMORY), values);
    return admission;
}

}  // namespace quillory
