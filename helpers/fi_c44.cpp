// fi_c44 [-slice S] [-dpi D] [-bsf N | -size WxH] [-mask PBM | -await-mask PBM] [-align PAGEMASK -ratio R]
// SOURCE PIC: encodes an image that FreeImage reads into a single-page IW44 DjVu file with DjVuLibre's c44, turned
// upright by its orientation. Exit status 0 on success (also after a warning, such as frames after the first), -2 for
// an image of floating-point or complex samples other than a TIFF's, -3 for one that cannot be made 24-bit colour or
// 8-bit greyscale, 3 for a scan that does not match the page it is aligned to, 1 for any other failure. A mask that
// cannot be used is a "warning:" line; the pic is then encoded without it.

#include "AlignOnDemand.h"
#include "CapturedOutput.h"
#include "ChildProcess.h"
#include "GifData.h"
#include "LoadRaster.h"
#include "LostPixels.h"
#include "PnmAsIs.h"
#include "Raster.h"
#include "Resample.h"
#include "SignalCleanup.h"
#include "TempFile.h"
#include "djvu/ComponentNames.h"
#include "images/ImageHeader.h"
#include "settings/NumberRule.h"
#include "tools/SignalEnd.h"

#include <FreeImage.h>
#include <tiffio.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillory::helpers;
using quillory::WholeNumber;

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitNotBitmap = -2;
constexpr int kExitWrongDepth = -3;
constexpr int kExitNotAligned = 3;
constexpr int kMinDpi = 25;  // c44's range
constexpr int kMaxDpi = 4800;
constexpr std::uint64_t kMostCutDecodedBytes = 64u << 20;

constexpr const char* kUsage
    = "usage: fi_c44 [-slice S] [-dpi D] [-bsf N | -size WxH] [-mask PBM | -await-mask PBM]\n"
      "              [-align PAGEMASK -ratio R] SOURCE PIC\n"
      "Encodes the image SOURCE (BMP, JPEG, GIF, TIFF, PNG, PNM; colour, greyscale, palette, bilevel, with or\n"
      "without alpha, 8 or 16 bits a sample, floating point in a TIFF) into the single-page DjVu file PIC with\n"
      "c44, turned upright by its EXIF or TIFF orientation; of several frames the first.\n"
      "  -slice S  c44's slices, e.g. 70+16+4\n"
      "  -dpi D    resolution of the image (with -bsf, the pic's resolution is D / N)\n"
      "  -bsf N    reduce the image N times (2 to 12) by averaging N x N blocks\n"
      "  -size WxH resample the image to exactly W x H pixels (with -dpi, the pic's resolution is D scaled\n"
      "            as the width)\n"
      "  -mask PBM the pixels of the pic (after -bsf or -size) that are black in PBM are covered by text:\n"
      "            c44 fills them as it codes best; a PBM of another size is a warning and is not used\n"
      "  -await-mask PBM  as -mask, for a PBM that is still being made: once the image is read, a line is read\n"
      "            from standard input, \"mask\" when PBM is ready; any other line, or none, encodes without it\n"
      "  -align PAGEMASK  turn, scale and shift the image onto the page whose mask, at the page's size, is the\n"
      "            image PAGEMASK, into the page reduced by N (-bsf) or by the whole factor nearest 1 / R;\n"
      "            the transform is written to stderr; exit status 3 when the image does not match the page\n"
      "  -ratio R  the image's resolution over the page's (1, 0.5, 0.333...), needed by -align\n";

struct RasterSize {
    int width = 0;
    int height = 0;
};

struct Options {
    std::string slice;
    std::optional<int> dpi;
    int bsf = 1;
    std::optional<RasterSize> size;
    std::string maskPath;
    bool awaitMask = false;  // maskPath is being made: standard input says whether to take it
    std::string alignMaskPath;
    std::optional<double> ratio;
    std::string sourcePath;
    std::string picPath;
};

// "WxH" with two whole numbers from 1 to 65535.
std::optional<RasterSize> ParseSize(const std::string& text)
{
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    std::optional<int> width = WholeNumber(text.substr(0, x), 1, 65535);
    std::optional<int> height = WholeNumber(text.substr(x + 1), 1, 65535);
    if (!width || !height)
        return std::nullopt;
    return RasterSize {*width, *height};
}

// A decimal number above 0 and at most 4.
std::optional<double> ParseRatio(const std::string& text)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(value > 0 && value <= 4))
        return std::nullopt;
    return value;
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
            options.dpi = WholeNumber(value, 1, 999999999);
            if (!options.dpi) {
                std::fprintf(stderr, "fi_c44: -dpi needs a positive whole number, not \"%s\"\n", value.c_str());
                return std::nullopt;
            }
        } else if (option == "-bsf") {
            std::optional<int> bsf = WholeNumber(value, 2, 12);
            if (!bsf) {
                std::fprintf(stderr, "fi_c44: -bsf needs a whole number from 2 to 12, not \"%s\"\n", value.c_str());
                return std::nullopt;
            }
            options.bsf = *bsf;
        } else if (option == "-mask" || option == "-await-mask") {
            options.maskPath = value;
            options.awaitMask = option == "-await-mask";
        } else if (option == "-align") {
            options.alignMaskPath = value;
        } else if (option == "-ratio") {
            options.ratio = ParseRatio(value);
            if (!options.ratio) {
                std::fprintf(
                    stderr, "fi_c44: -ratio needs a number above 0 and at most 4, not \"%s\"\n", value.c_str());
                return std::nullopt;
            }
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
    if (options.alignMaskPath.empty() != !options.ratio || (options.ratio && options.size)) {
        std::fputs("fi_c44: -align needs -ratio, and neither goes with -size\n", stderr);
        return std::nullopt;
    }
    options.sourcePath = argv[i];
    options.picPath = argv[i + 1];
    return options;
}

// Set by a message of the load that means pixels of the image could not be read.
bool g_lostPixels = false;
// FreeImage's and libtiff's messages of the load, each "FreeImage (FORMAT): ..." or "libtiff: ...".
std::vector<std::string> g_loadMessages;

void NoteFreeImageMessage(FREE_IMAGE_FORMAT format, const char* message)
{
    const char* formatName = FreeImage_GetFormatFromFIF(format);
    g_loadMessages.push_back(
        std::string("FreeImage (") + (formatName ? formatName : "unknown format") + "): " + (message ? message : ""));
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
    g_loadMessages.push_back(std::string("libtiff: ") + (module ? module : "") + (module ? ": " : "") + message);
    g_lostPixels = true;
}

// A refusal of the image: one line, fi_c44's reason followed by what FreeImage or libtiff said while loading it
// (the front ends show the last line).
int Refuse(const std::string& text, int status = kExitFailed)
{
    std::string line = "fi_c44: " + text;
    for (const std::string& message : g_loadMessages)
        line += ": " + message;
    std::fprintf(stderr, "%s\n", line.c_str());
    g_loadMessages.clear();
    return status;
}

int Fail(const std::string& text)
{
    std::fprintf(stderr, "fi_c44: %s\n", text.c_str());
    return kExitFailed;
}

// A warning leaves the exit status 0: one line that the front ends show as it is.
void Warn(const std::string& text)
{
    std::fprintf(stderr, "fi_c44: warning: %s\n", text.c_str());
}

bool IsCutShort(const LoadedRaster& loaded, const std::string& path)
{
    return loaded.cutShort || g_lostPixels || IsCutShortBmp(path) || IsCutShortPnm(path) || IsCutShortGif(path);
}

// A path in a message: its bytes that are not UTF-8 escaped.
std::string Quoted(const std::string& path)
{
    return "\"" + quillory::EscapedName(path) + "\"";
}

// A file open for reading that c44 inherits and opens as /dev/fd/N: c44 cannot open every path (names that are
// not UTF-8, a leading '-').
class InheritedFile {
public:
    explicit InheritedFile(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY)) { }
    ~InheritedFile()
    {
        if (m_fd != -1)
            close(m_fd);
    }
    InheritedFile(const InheritedFile&) = delete;
    InheritedFile& operator=(const InheritedFile&) = delete;

    bool IsOpen() const { return m_fd != -1; }
    std::string Name() const { return "/dev/fd/" + std::to_string(m_fd); }

private:
    int m_fd;
};

// Whether the open file holds a DjVu file with something in it: "AT&TFORM", a length above 0 and "DJVU".
bool HoldsDjVu(int fd)
{
    unsigned char head[16] {};
    if (pread(fd, head, sizeof head, 0) != ssize_t(sizeof head))
        return false;
    const std::uint32_t length = std::uint32_t(head[8]) << 24 | std::uint32_t(head[9]) << 16
        | std::uint32_t(head[10]) << 8 | std::uint32_t(head[11]);
    return std::memcmp(head, "AT&TFORM", 8) == 0 && length > 4 && std::memcmp(head + 12, "DJVU", 4) == 0;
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
    struct stat status { };
    if (stat(options.sourcePath.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return Fail(Quoted(options.sourcePath) + ": not a regular file");
    LoadedRaster loaded = LoadRaster(options.sourcePath);
    switch (loaded.outcome) {
    case LoadOutcome::Loaded: {
        if (IsCutShort(loaded, options.sourcePath))
            return Refuse(Quoted(options.sourcePath)
                + ": the image is cut short or damaged: not all of its pixels could be read");
        for (const std::string& message : g_loadMessages)  // harmless: unknown tags or markers, extra bytes
            std::fprintf(stderr, "fi_c44: %s\n", message.c_str());
        if (loaded.frames > 1)
            Warn(Quoted(options.sourcePath) + ": the image has " + std::to_string(loaded.frames)
                + " frames: only the first is encoded");
        const int sourceWidth = loaded.raster.width;
        if (options.ratio) {
            const int factor = options.bsf > 1 ? options.bsf : std::max(1, int(std::lround(1 / *options.ratio)));
            const std::optional<Placement> placement
                = AlignToPageOnDemand(loaded.raster, options.alignMaskPath, *options.ratio, factor);
            if (!placement)
                return kExitFailed;
            if (placement != Placement::Aligned)
                return placement == Placement::NoMatch ? kExitNotAligned : kExitFailed;
            raster = std::move(loaded.raster);
        } else if (options.size)
            raster = ResampleTo(loaded.raster, options.size->width, options.size->height);
        else
            raster = options.bsf > 1 ? ReduceByBlocks(loaded.raster, options.bsf) : std::move(loaded.raster);
        if (options.dpi)
            picDpi = PicDpi(options, raster.width, sourceWidth);
        return 0;
    }
    case LoadOutcome::UnknownFormat:
        return Refuse(Quoted(options.sourcePath) + ": not an image file that can be read");
    case LoadOutcome::Unreadable:
        return Refuse(Quoted(options.sourcePath) + ": the image cannot be read");
    case LoadOutcome::NotBitmap:
        return Refuse(Quoted(options.sourcePath) + ": Only FIT_BITMAP images are supported.", kExitNotBitmap);
    case LoadOutcome::WrongDepth:
        return Refuse(Quoted(options.sourcePath) + ": Only 24-bit color or 8-bit greyscale images are supported.",
            kExitWrongDepth);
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

// What fi_c44 needs of a PBM file (plain or raw): its width and height, from its header, and whether a pixel of it
// is black; true unless every pixel was read and none is.
struct PbmFacts {
    RasterSize size;
    bool anyBlack = true;
};

std::optional<PbmFacts> ReadPbmFacts(const std::string& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        return std::nullopt;
    char magic[3] {};
    int width = 0;
    int height = 0;
    if (std::fscanf(file.get(), "%2s", magic) != 1 || (std::strcmp(magic, "P4") != 0 && std::strcmp(magic, "P1") != 0))
        return std::nullopt;
    for (int* side : {&width, &height}) {
        int c = 0;
        while ((c = std::fgetc(file.get())) == '#' || std::isspace(c)) {
            if (c == '#')
                while ((c = std::fgetc(file.get())) != '\n' && c != EOF) { }
        }
        std::ungetc(c, file.get());
        if (std::fscanf(file.get(), "%d", side) != 1 || *side <= 0)
            return std::nullopt;
    }
    PbmFacts facts {{width, height}, true};
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    if (magic[1] == '1') {
        std::size_t read = 0;
        for (int c = std::fgetc(file.get()); c != EOF && read < pixels && c != '1'; c = std::fgetc(file.get()))
            read += c == '0';
        facts.anyBlack = read < pixels;
        return facts;
    }
    if (std::fgetc(file.get()) == EOF)  // the one blank after the height
        return facts;
    const std::size_t rowBytes = (std::size_t(width) + 7) / 8;
    const unsigned lastByte = 0xffu << (7 - (width - 1) % 8);  // the bits of the last byte of a row that are pixels
    std::vector<unsigned char> row(rowBytes);
    for (int y = 0; y < height; ++y) {
        if (std::fread(row.data(), 1, rowBytes, file.get()) != rowBytes)
            return facts;
        row.back() &= std::uint8_t(lastByte);
        if (std::any_of(row.begin(), row.end(), [](unsigned char byte) { return byte != 0; }))
            return facts;
    }
    facts.anyBlack = false;
    return facts;
}

// Whether the caller says, on standard input, that the awaited mask is ready.
bool MaskIsReady()
{
    char line[16] {};
    return std::fgets(line, sizeof line, stdin) != nullptr && std::strcmp(line, "mask\n") == 0;
}

// The mask to give c44: the option's PBM when it has the pic's size; else nothing, after a warning. An awaited mask
// that does not come is no mask, without a warning: the caller knows why. A mask without a black pixel is not given
// either: c44 writes the same pic without it, 25 ms sooner on a third of A4.
std::string UsableMask(const Options& options, RasterSize pic)
{
    if (options.maskPath.empty() || (options.awaitMask && !MaskIsReady()))
        return {};
    const std::optional<PbmFacts> mask = ReadPbmFacts(options.maskPath);
    if (!mask)
        std::fprintf(stderr, "fi_c44: warning: the mask %s is not a PBM file that can be read\n",
            Quoted(options.maskPath).c_str());
    else if (mask->size.width != pic.width || mask->size.height != pic.height)
        std::fprintf(stderr, "fi_c44: warning: the mask %s is %d x %d pixels, the pic %d x %d\n",
            Quoted(options.maskPath).c_str(), mask->size.width, mask->size.height, pic.width, pic.height);
    else if (mask->anyBlack)
        return options.maskPath;
    return {};
}

// c44 allocates its image and wavelet maps anew, about 17 bytes a pixel: asked to lay glibc's allocations on
// transparent huge pages (where the system gives them on request), it takes a quarter of the page faults and
// about 15 % less time, for the same bytes. Tunables of the caller's stay, a hugetlb of its own too.
void AskHugePagesForC44()
{
    const char* given = std::getenv("GLIBC_TUNABLES");
    std::string tunables = given ? given : "";
    if (tunables.find("glibc.malloc.hugetlb=") != std::string::npos)
        return;
    tunables += (tunables.empty() ? "" : ":") + std::string("glibc.malloc.hugetlb=1");
    setenv("GLIBC_TUNABLES", tunables.c_str(), 1);
}

// c44 encodes into a temporary file beside the pic, which becomes the pic only when it succeeded.
// It is given every file as /dev/fd/N.
int Encode(const Options& options, const std::string& imagePath, std::optional<int> picDpi, const std::string& mask)
{
    TempFile encoded;
    if (!encoded.Create(PatternBeside(options.picPath), TempFile::Readers::asForANewFile))
        return Fail("cannot write " + Quoted(options.picPath) + ": " + std::strerror(errno));
    const std::optional<InheritedFile> maskFile = mask.empty() ? std::nullopt : std::make_optional<InheritedFile>(mask);
    if (maskFile && !maskFile->IsOpen())
        return Fail("cannot read the mask " + Quoted(mask) + ": " + std::strerror(errno));

    std::vector<std::string> argv {FindTool("c44")};
    if (!options.slice.empty())
        argv.insert(argv.end(), {"-slice", options.slice});
    if (picDpi)
        argv.insert(argv.end(), {"-dpi", std::to_string(*picDpi)});
    if (!mask.empty())
        argv.insert(argv.end(), {"-mask", maskFile->Name()});
    argv.insert(argv.end(), {imagePath, "/dev/fd/" + std::to_string(encoded.fd())});

    AskHugePagesForC44();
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
    if (!HoldsDjVu(encoded.fd()))
        return Fail("c44 wrote no DjVu file for " + Quoted(options.sourcePath));
    if (!encoded.Close() || std::rename(encoded.path().c_str(), options.picPath.c_str()) != 0)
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
    // A forged header is refused before any decode allocates the pixels it promises; a small image cut short is
    // decoded, to tell what was lost. Read before libtiff's handlers are set: the header reading silences them.
    if (const std::optional<quillory::ImageHeader> header = quillory::ReadImageHeader(options->sourcePath);
        header && !header->HoldsItsPixels() && header->DecodedBytes() > kMostCutDecodedBytes)
        return Fail("the header of " + Quoted(options->sourcePath) + " says it is " + std::to_string(header->width)
            + " x " + std::to_string(header->height) + " pixels, more than its " + std::to_string(header->dataBytes)
            + " bytes of data can hold; it is not decoded");
    FreeImage_SetOutputMessage(NoteFreeImageMessage);
    TIFFSetWarningHandler(nullptr);
    TIFFSetErrorHandler(NoteTiffError);
    RemoveFilesOnSignal();

    TempFile image;
    std::string imagePath;
    std::optional<int> picDpi;
    std::string mask;
    const bool unchanged = options->bsf == 1 && !options->size && !options->ratio;
    if (const std::optional<PnmAsIs> asIs = unchanged ? OpenPnmAsIs(options->sourcePath) : std::nullopt) {
        // c44 reads it as it is: no decode, no copy. By its descriptor, which c44 inherits, as InheritedFile.
        imagePath = "/dev/fd/" + std::to_string(asIs->fd);
        if (options->dpi)
            picDpi = PicDpi(*options, asIs->width, asIs->width);
        mask = UsableMask(*options, {asIs->width, asIs->height});
    } else {
        Raster raster;
        if (int status = LoadImage(*options, raster, picDpi); status != 0)
            return status;
        mask = UsableMask(*options, {raster.width, raster.height});
        if (int status = WritePnm(raster, image); status != 0)
            return status;
    }
    const std::optional<InheritedFile> imageFile
        = imagePath.empty() ? std::make_optional<InheritedFile>(image.path()) : std::nullopt;
    if (imageFile && !imageFile->IsOpen())
        return Fail("cannot read the temporary file " + Quoted(image.path()) + ": " + std::strerror(errno));
    return Encode(*options, imageFile ? imageFile->Name() : imagePath, picDpi, mask);
}
