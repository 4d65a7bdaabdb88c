// fi_c44 [-slice S] [-dpi D] [-bsf N | -size WxH] SOURCE PIC: encodes an image that FreeImage reads into a
// single-page IW44 DjVu file with DjVuLibre's c44. Exit status 0 on success, -2 for an image of
// floating-point or complex samples, -3 for one that cannot be made 24-bit colour or 8-bit greyscale, 1 for
// any other failure.

#include "CapturedOutput.h"
#include "ChildProcess.h"
#include "LoadRaster.h"
#include "LostPixels.h"
#include "Raster.h"
#include "Resample.h"
#include "SignalCleanup.h"
#include "TempFile.h"
#include "tools/SignalEnd.h"

#include <FreeImage.h>
#include <tiffio.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using namespace quillory::helpers;

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitNotBitmap = -2;
constexpr int kExitWrongDepth = -3;
constexpr int kMinDpi = 25;  // c44's range
constexpr int kMaxDpi = 4800;

constexpr const char* kUsage
    = "usage: fi_c44 [-slice S] [-dpi D] [-bsf N | -size WxH] SOURCE PIC\n"
      "Encodes the image SOURCE (BMP, JPEG, GIF, TIFF, PNG, PNM; colour, greyscale, palette, bilevel, with or\n"
      "without alpha, 8 or 16 bits a sample) into the single-page DjVu file PIC with c44.\n"
      "  -slice S  c44's slices, e.g. 70+16+4\n"
      "  -dpi D    resolution of the image (with -bsf, the pic's resolution is D / N)\n"
      "  -bsf N    reduce the image N times (2 to 12) by averaging N x N blocks\n"
      "  -size WxH resample the image to exactly W x H pixels (with -dpi, the pic's resolution is D scaled\n"
      "            as the width)\n";

struct RasterSize {
    int width = 0;
    int height = 0;
};

struct Options {
    std::string slice;
    std::optional<int> dpi;
    int bsf = 1;
    std::optional<RasterSize> size;
    std::string sourcePath;
    std::string picPath;
};

// A whole number from `min` to `max` written in decimal digits only.
std::optional<int> ParseNumber(const std::string& text, int min, int max)
{
    if (text.empty() || text.size() > 9
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = std::stoi(text);
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

// "WxH" with two whole numbers from 1 to 65535.
std::optional<RasterSize> ParseSize(const std::string& text)
{
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    std::optional<int> width = ParseNumber(text.substr(0, x), 1, 65535);
    std::optional<int> height = ParseNumber(text.substr(x + 1), 1, 65535);
    if (!width || !height)
        return std::nullopt;
    return RasterSize {*width, *height};
}

std::optional<Options> ParseOptions(int argc, char** argv)
{
    Options options;
    int i = 1;
    for (; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "-slice") {
            options.slice = value;
        } else if (option == "-dpi") {
            options.dpi = ParseNumber(value, 1, 999999999);
            if (!options.dpi) {
                std::fprintf(stderr, "fi_c44: -dpi needs a positive whole number, not \"%s\"\n", value.c_str());
                return std::nullopt;
            }
        } else if (option == "-bsf") {
            std::optional<int> bsf = ParseNumber(value, 2, 12);
            if (!bsf) {
                std::fprintf(stderr, "fi_c44: -bsf needs a whole number from 2 to 12, not \"%s\"\n", value.c_str());
                return std::nullopt;
            }
            options.bsf = *bsf;
        } else if (option == "-size") {
            options.size = ParseSize(value);
            if (!options.size) {
                std::fprintf(
                    stderr, "fi_c44: -size needs a width and a height such as 850x1100, not \"%s\"\n", value.c_str());
                return std::nullopt;
            }
        } else {
            break;
        }
    }
    if (argc - i != 2)
        return std::nullopt;
    if (options.size && options.bsf > 1) {
        std::fputs("fi_c44: -bsf and -size cannot both be given\n", stderr);
        return std::nullopt;
    }
    options.sourcePath = argv[i];
    options.picPath = argv[i + 1];
    return options;
}

// Set by a message of the load that means pixels of the image could not be read.
bool g_lostPixels = false;

void PrintFreeImageMessage(FREE_IMAGE_FORMAT format, const char* message)
{
    const char* formatName = FreeImage_GetFormatFromFIF(format);
    std::fprintf(
        stderr, "fi_c44: FreeImage (%s): %s\n", formatName ? formatName : "unknown format", message ? message : "");
    g_lostPixels = g_lostPixels || MeansLostPixels(format, message ? message : "");
}

// libtiff's errors: the ones of strips that cannot be read mean lost pixels and are shown; the others (FreeImage
// asks for tags libtiff does not know) stay unshown, as libtiff's warnings (unknown tags) do.
void NoteTiffError(const char* module, const char* format, va_list arguments)
{
    char message[1024];
    std::vsnprintf(message, sizeof message, format, arguments);
    if (!MeansLostPixels(FIF_TIFF, message))
        return;
    std::fprintf(stderr, "fi_c44: libtiff: %s%s%s\n", module ? module : "", module ? ": " : "", message);
    g_lostPixels = true;
}

int Fail(const std::string& text)
{
    std::fprintf(stderr, "fi_c44: %s\n", text.c_str());
    return kExitFailed;
}

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

// The pic's resolution: the image's, divided by the reduction factor or scaled as the resampled width.
int PicDpi(const Options& options, int picWidth, int sourceWidth)
{
    const long dpi = options.size ? std::lround(double(*options.dpi) * picWidth / sourceWidth)
                                  : (*options.dpi + options.bsf / 2) / options.bsf;
    return int(std::clamp(dpi, long(kMinDpi), long(kMaxDpi)));
}

// The image's pixels after the reduction or the resampling, or the exit status of the refusal; the pic's
// resolution when one is asked.
int LoadImage(const Options& options, Raster& raster, std::optional<int>& picDpi)
{
    LoadedRaster loaded = LoadRaster(options.sourcePath);
    switch (loaded.outcome) {
    case LoadOutcome::Loaded: {
        if (g_lostPixels || IsCutShortBmp(options.sourcePath))
            return Fail(Quoted(options.sourcePath)
                + ": the image is cut short or damaged: not all of its pixels could be read");
        const int sourceWidth = loaded.raster.width;
        if (options.size)
            raster = ResampleTo(loaded.raster, options.size->width, options.size->height);
        else
            raster = options.bsf > 1 ? ReduceByBlocks(loaded.raster, options.bsf) : std::move(loaded.raster);
        if (options.dpi)
            picDpi = PicDpi(options, raster.width, sourceWidth);
        return 0;
    }
    case LoadOutcome::UnknownFormat:
        return Fail(Quoted(options.sourcePath) + ": not an image file that can be read");
    case LoadOutcome::Unreadable:
        return Fail(Quoted(options.sourcePath) + ": the image cannot be read");
    case LoadOutcome::NotBitmap:
        std::fprintf(stderr, "fi_c44: %s: Only FIT_BITMAP images are supported.\n", Quoted(options.sourcePath).c_str());
        return kExitNotBitmap;
    case LoadOutcome::WrongDepth:
        std::fprintf(stderr, "fi_c44: %s: Only 24-bit color or 8-bit greyscale images are supported.\n",
            Quoted(options.sourcePath).c_str());
        return kExitWrongDepth;
    }
    return kExitFailed;
}

int WritePnm(const Raster& raster, TempFile& file)
{
    const std::string pattern = TemporaryFolder() + "/fi_c44-XXXXXX";
    if (!file.Create(pattern, TempFile::Readers::owner))
        return Fail("cannot make a temporary file " + Quoted(pattern) + ": " + std::strerror(errno));
    const std::string header = PnmHeader(raster);
    if (!file.Write(header.data(), header.size()) || !file.Write(raster.pixels.data(), raster.pixels.size())
        || !file.Close())
        return Fail("cannot write the temporary file " + Quoted(file.path()) + ": " + std::strerror(errno));
    return 0;
}

// c44 encodes into a temporary file beside the pic, which becomes the pic only when it succeeded.
int Encode(const Options& options, const std::string& imagePath, std::optional<int> picDpi)
{
    TempFile encoded;
    if (!encoded.Create(options.picPath + ".XXXXXX", TempFile::Readers::asForANewFile) || !encoded.Close())
        return Fail("cannot write " + Quoted(options.picPath) + ": " + std::strerror(errno));

    std::vector<std::string> argv {FindTool("c44")};
    if (!options.slice.empty())
        argv.insert(argv.end(), {"-slice", options.slice});
    if (picDpi)
        argv.insert(argv.end(), {"-dpi", std::to_string(*picDpi)});
    argv.insert(argv.end(), {imagePath, encoded.path()});

    CapturedOutput errors;
    ChildRun run = RunChild(argv, -1, errors.fd());
    const std::string errorText = errors.Text();
    std::fputs(errorText.c_str(), stderr);
    if (!run.started)
        return Fail("cannot start " + Quoted(argv[0]) + " for " + Quoted(options.sourcePath) + ": " + run.error);
    if (run.status > 128)  // c44 says nothing when a signal ends it
        return Fail("c44 was ended by " + quillory::SignalWording(run.status - 128) + " on "
            + Quoted(options.sourcePath) + "." + quillory::SignalEndRemark(run.status - 128));
    if (run.status != 0)
        return Fail("c44 failed on " + Quoted(options.sourcePath) + " (exit status " + std::to_string(run.status)
            + "): " + DjVuLibreMessage(errorText));
    if (std::rename(encoded.path().c_str(), options.picPath.c_str()) != 0)
        return Fail("cannot write " + Quoted(options.picPath) + ": " + std::strerror(errno));
    encoded.Keep();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return kExitFailed;
    }
    FreeImage_SetOutputMessage(PrintFreeImageMessage);
    TIFFSetWarningHandler(nullptr);
    TIFFSetErrorHandler(NoteTiffError);
    RemoveFilesOnSignal();

    TempFile image;
    std::optional<int> picDpi;
    {
        Raster raster;
        if (int status = LoadImage(*options, raster, picDpi); status != 0)
            return status;
        if (int status = WritePnm(raster, image); status != 0)
            return status;
    }
    return Encode(*options, image.path(), picDpi);
}
