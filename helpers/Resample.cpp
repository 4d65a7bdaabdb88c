#include "Resample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillory::helpers {

namespace {

constexpr int kWeightBits = 14;  // the weights of one output sample add up to 1 << kWeightBits
constexpr int kTapBlock = 8;  // taps come in blocks of eight 16-bit weights, padded with zeros
constexpr double kLobes = 3.0;
constexpr double kPi = 3.14159265358979323846;

double Lanczos(double x)
{
    x = std::abs(x);
    if (x < 1e-9)
        return 1.0;
    if (x >= kLobes)
        return 0.0;
    const double px = kPi * x;
    return kLobes * std::sin(px) * std::sin(px / kLobes) / (px * px);
}

// The source samples that make each output sample along an axis: `count` of them from `first`, with their
// fixed-point weights; `stride` weights an output sample, the ones after `count` zero.
struct Taps {
    std::vector<int> first;
    int count = 0;
    int stride = 0;
    std::vector<std::int16_t> weights;

    const std::int16_t* Of(int i) const { return weights.data() + std::size_t(i) * std::size_t(stride); }
};

// Taps from `from` samples to `to`. Taps beyond an edge add their weight to the edge sample, and every output
// sample's taps lie inside the image (when it has `count` samples).
Taps TapsFor(int from, int to)
{
    const double scale = double(to) / from;
    const double stretch = std::max(1.0, 1.0 / scale);
    const double support = kLobes * stretch;
    Taps taps;
    taps.count = int(std::ceil(support * 2));  // at most this many samples lie strictly inside the support
    taps.stride = (taps.count + kTapBlock - 1) / kTapBlock * kTapBlock;
    taps.first.resize(std::size_t(to));
    taps.weights.assign(std::size_t(to) * std::size_t(taps.stride), 0);
    std::vector<double> exact(std::size_t(taps.count));
    std::vector<int> summed(std::size_t(taps.count));
    for (int i = 0; i < to; ++i) {
        const double centre = (i + 0.5) / scale - 0.5;
        const int first = int(std::floor(centre - support)) + 1;
        double sum = 0;
        for (int k = 0; k < taps.count; ++k) {
            exact[std::size_t(k)] = Lanczos((first + k - centre) / stretch);
            sum += exact[std::size_t(k)];
        }
        const int inside = std::clamp(first, 0, std::max(0, from - taps.count));
        std::fill(summed.begin(), summed.end(), 0);
        int total = 0;
        for (int k = 0; k < taps.count; ++k) {
            const int slot = std::clamp(std::clamp(first + k, 0, from - 1) - inside, 0, taps.count - 1);
            const int weight = int(std::lround(exact[std::size_t(k)] / sum * (1 << kWeightBits)));
            summed[std::size_t(slot)] += weight;
            total += weight;
        }
        // The rounding's remainder goes to the sample nearest the centre, so the weights add up exactly.
        summed[std::size_t(std::clamp(int(std::lround(centre)) - inside, 0, taps.count - 1))]
            += (1 << kWeightBits) - total;
        std::int16_t* weights = taps.weights.data() + std::size_t(i) * std::size_t(taps.stride);
        for (int k = 0; k < taps.count; ++k)
            weights[k] = std::int16_t(summed[std::size_t(k)]);
        taps.first[std::size_t(i)] = inside;
    }
    return taps;
}

int ToSample(std::int32_t sum)
{
    return std::clamp((sum + (1 << (kWeightBits - 1))) >> kWeightBits, 0, 255);
}

// The rows pass for output row y over the bytes from `begin` to `end` of a row: weighted sums of the source
// rows' samples.
void ResampleRows(
    const Raster& image, const Taps& taps, int y, std::size_t begin, std::size_t end, std::uint8_t* samples)
{
    const std::size_t rowBytes = std::size_t(image.width) * std::size_t(image.channels);
    const std::int16_t* weights = taps.Of(y);
    const int first = taps.first[std::size_t(y)];
    const int count = std::min(taps.count, image.height - first);
    for (std::size_t x = begin; x < end; ++x) {
        std::int32_t sum = 0;
        for (int k = 0; k < count; ++k)
            sum += image.pixels[std::size_t(first + k) * rowBytes + x] * weights[k];
        samples[x] = std::uint8_t(ToSample(sum));
    }
}

#if defined(__SSE2__)
// The rows pass for output row y, sixteen bytes at a time with SSE2: the samples of two source rows are
// interleaved as 16-bit pairs and multiplied and added with the pair of their weights. The bytes after the
// last whole sixteen go the plain way.
void ResampleRowsWithSse2(const Raster& image, const Taps& taps, int y, std::uint8_t* samples)
{
    const std::size_t rowBytes = std::size_t(image.width) * std::size_t(image.channels);
    const std::int16_t* weights = taps.Of(y);
    const int first = taps.first[std::size_t(y)];
    const int count = std::min(taps.count, image.height - first);
    const __m128i zero = _mm_setzero_si128();
    const __m128i rounding = _mm_set1_epi32(1 << (kWeightBits - 1));
    const std::size_t whole = rowBytes / 16 * 16;
    for (std::size_t x = 0; x < whole; x += 16) {
        __m128i sums[4] = {zero, zero, zero, zero};
        for (int k = 0; k < count; k += 2) {
            const std::uint8_t* upper = image.pixels.data() + std::size_t(first + k) * rowBytes + x;
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper));
            const __m128i b
                = k + 1 < count ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + rowBytes)) : zero;
            const int lowWeight = std::uint16_t(weights[k]);
            const int highWeight = k + 1 < count ? weights[k + 1] : 0;
            const __m128i pair = _mm_set1_epi32(int(std::uint32_t(highWeight) << 16) | lowWeight);
            const __m128i aLow = _mm_unpacklo_epi8(a, zero);
            const __m128i aHigh = _mm_unpackhi_epi8(a, zero);
            const __m128i bLow = _mm_unpacklo_epi8(b, zero);
            const __m128i bHigh = _mm_unpackhi_epi8(b, zero);
            sums[0] = _mm_add_epi32(sums[0], _mm_madd_epi16(_mm_unpacklo_epi16(aLow, bLow), pair));
            sums[1] = _mm_add_epi32(sums[1], _mm_madd_epi16(_mm_unpackhi_epi16(aLow, bLow), pair));
            sums[2] = _mm_add_epi32(sums[2], _mm_madd_epi16(_mm_unpacklo_epi16(aHigh, bHigh), pair));
            sums[3] = _mm_add_epi32(sums[3], _mm_madd_epi16(_mm_unpackhi_epi16(aHigh, bHigh), pair));
        }
        for (__m128i& sum : sums)
            sum = _mm_srai_epi32(_mm_add_epi32(sum, rounding), kWeightBits);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(sums[0], sums[1]), _mm_packs_epi32(sums[2], sums[3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(samples + x), bytes);
    }
    ResampleRows(image, taps, y, whole, rowBytes, samples);
}
#endif

// The columns pass of one row, any number of channels.
void ResampleColumns(const std::uint8_t* row, int channels, const Taps& taps, int from, std::uint8_t* out, int width)
{
    for (int x = 0; x < width; ++x) {
        const std::int16_t* weights = taps.Of(x);
        const int first = taps.first[std::size_t(x)];
        const int count = std::min(taps.count, from - first);
        for (int c = 0; c < channels; ++c) {
            std::int32_t sum = 0;
            for (int k = 0; k < count; ++k)
                sum += row[(first + k) * channels + c] * weights[k];
            *out++ = std::uint8_t(ToSample(sum));
        }
    }
}

#if defined(__SSE2__)
// The columns pass of one colour row with SSE2: the row is split into red, green and blue planes of 16-bit
// samples (padded with zeros past the end), and each output sample is eight taps at a time of
// multiply-and-add.
class ColourColumns {
public:
    ColourColumns(const Taps& taps, int from)
        : m_taps(taps)
        , m_stride(std::size_t(from + taps.stride))
        , m_planes(3 * m_stride, 0)
        , m_from(from)
    {
    }

    void Resample(const std::uint8_t* row, std::uint8_t* out, int width)
    {
        std::int16_t* red = m_planes.data();
        std::int16_t* green = red + m_stride;
        std::int16_t* blue = green + m_stride;
        for (int x = 0; x < m_from; ++x, row += 3) {
            red[x] = row[0];
            green[x] = row[1];
            blue[x] = row[2];
        }
        const __m128i rounding = _mm_set1_epi32(1 << (kWeightBits - 1));
        for (int x = 0; x < width; ++x, out += 3) {
            const std::int16_t* weights = m_taps.Of(x);
            const std::size_t first = std::size_t(m_taps.first[std::size_t(x)]);
            __m128i r = _mm_setzero_si128();
            __m128i g = _mm_setzero_si128();
            __m128i b = _mm_setzero_si128();
            for (int k = 0; k < m_taps.stride; k += kTapBlock) {
                const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + k));
                r = _mm_add_epi32(r, _mm_madd_epi16(Load(red + first + k), w));
                g = _mm_add_epi32(g, _mm_madd_epi16(Load(green + first + k), w));
                b = _mm_add_epi32(b, _mm_madd_epi16(Load(blue + first + k), w));
            }
            // The sums of the four lanes of r, g and b, side by side.
            const __m128i zero = _mm_setzero_si128();
            const __m128i rg = _mm_add_epi32(_mm_unpacklo_epi32(r, g), _mm_unpackhi_epi32(r, g));
            const __m128i bz = _mm_add_epi32(_mm_unpacklo_epi32(b, zero), _mm_unpackhi_epi32(b, zero));
            __m128i sums = _mm_add_epi32(_mm_unpacklo_epi64(rg, bz), _mm_unpackhi_epi64(rg, bz));
            sums = _mm_srai_epi32(_mm_add_epi32(sums, rounding), kWeightBits);
            __m128i bytes = _mm_packs_epi32(sums, sums);
            bytes = _mm_packus_epi16(bytes, bytes);
            const auto rgb = std::uint32_t(_mm_cvtsi128_si32(bytes));
            out[0] = std::uint8_t(rgb);
            out[1] = std::uint8_t(rgb >> 8);
            out[2] = std::uint8_t(rgb >> 16);
        }
    }

private:
    static __m128i Load(const std::int16_t* samples)
    {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples));
    }

    const Taps& m_taps;
    std::size_t m_stride;
    std::vector<std::int16_t> m_planes;
    int m_from;
};
#endif

}  // namespace

Raster ResampleTo(const Raster& image, int width, int height)
{
    const int channels = image.channels;
    const std::size_t inRow = std::size_t(image.width) * std::size_t(channels);
    const std::size_t outRow = std::size_t(width) * std::size_t(channels);
    Raster out {width, height, channels, std::vector<std::uint8_t>(outRow * std::size_t(height))};
    const Taps rowTaps = TapsFor(image.height, height);
    const Taps columnTaps = TapsFor(image.width, width);
    std::vector<std::uint8_t> samples(inRow);
#if defined(__SSE2__)
    ColourColumns colour(columnTaps, image.width);
#endif
    // Both passes an output row at a time: the source rows of an output row are still in the cache.
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = image.pixels.data() + std::size_t(y) * inRow;
        if (height != image.height) {
#if defined(__SSE2__)
            ResampleRowsWithSse2(image, rowTaps, y, samples.data());
#else
            ResampleRows(image, rowTaps, y, 0, inRow, samples.data());
#endif
            row = samples.data();
        }
        std::uint8_t* target = out.pixels.data() + std::size_t(y) * outRow;
        if (width == image.width)
            std::copy_n(row, inRow, target);
#if defined(__SSE2__)
        else if (channels == 3)
            colour.Resample(row, target, width);
#endif
        else
            ResampleColumns(row, channels, columnTaps, image.width, target, width);
    }
    return out;
}

}  // namespace quillory::helpers
