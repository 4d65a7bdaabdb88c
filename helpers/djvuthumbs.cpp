// djvuthumbs WIDTH DOCUMENT PAGE ICON [PAGE ICON]...: makes the thumbnail icon of each page (from 1) of the
// DjVu document as djvused's set-thumbnails makes it: the page rendered WIDTH pixels wide with DjVuLibre's
// library, encoded by c44 into one IW44 chunk of 97 slices. ICON gets that chunk's data, the data of a TH44
// chunk. Exit status 0 when every icon was written; else 1 with the reason on standard error.

#include "ChildProcess.h"
#include "djvu/ThumbnailImage.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

using namespace quillory;
using namespace quillory::helpers;

int Fail(const std::string& message)
{
    std::fprintf(stderr, "djvuthumbs: %s\n", message.c_str());
    return 1;
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return bool(out.flush());
}

// The data of the first BG44 chunk of a single-page file as c44 writes it (INFO, then BG44).
std::optional<std::string> BackgroundChunk(const std::string& file)
{
    constexpr std::size_t kFirstChunk = 16;  // "AT&T", FORM, its size, "DJVU"
    for (std::size_t at = kFirstChunk; at + 8 <= file.size();) {
        std::size_t size = 0;
        for (std::size_t i = 0; i < 4; ++i)
            size = size << 8 | std::uint8_t(file[at + 4 + i]);
        if (size > file.size() - at - 8)
            return std::nullopt;
        if (file.compare(at, 4, "BG44") == 0)
            return file.substr(at + 8, size);
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

// One icon: the rendering beside ICON, c44, the chunk's data into ICON.
int MakeIcon(DjVuLibreDocument& document, int page, int width, const std::string& iconPath)
{
    std::optional<std::string> image = ThumbnailImage(document, page - 1, width);
    if (!image)
        return Fail("page " + std::to_string(page) + " cannot be rendered: " + document.error());
    const std::string imagePath = iconPath + ".ppm";
    const std::string encodedPath = iconPath + ".djvu";
    if (!WriteFile(imagePath, *image))
        return Fail("cannot write " + imagePath);
    ChildRun run = RunChild({FindTool("c44"), "-slice", std::to_string(kThumbnailSlices), imagePath, encodedPath});
    std::optional<std::string> chunk
        = run.started && run.status == 0 ? BackgroundChunk(FileBytes(encodedPath)) : std::nullopt;
    std::error_code error;
    std::filesystem::remove(imagePath, error);
    std::filesystem::remove(encodedPath, error);
    if (!run.started)
        return Fail("cannot start c44: " + run.error);
    if (!chunk)
        return Fail(
            "c44 made no icon of page " + std::to_string(page) + " (exit status " + std::to_string(run.status) + ")");
    if (!WriteFile(iconPath, *chunk))
        return Fail("cannot write " + iconPath);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const int width = argc >= 5 ? std::atoi(argv[1]) : 0;
    if (argc < 5 || argc % 2 == 0 || width < 1) {
        std::fputs("usage: djvuthumbs WIDTH DOCUMENT PAGE ICON [PAGE ICON]...\n"
                   "Writes the TH44 data of each page's thumbnail icon, as djvused set-thumbnails makes it.\n",
            stderr);
        return 2;
    }
    DjVuLibreDocument document(argv[2]);
    if (!document.get())
        return Fail(std::string(argv[2]) + " cannot be read: " + document.error());
    for (int i = 3; i + 1 < argc; i += 2) {
        const int page = std::atoi(argv[i]);
        if (page < 1 || page > ddjvu_document_get_pagenum(document.get()))
            return Fail(std::string("no page ") + argv[i]);
        if (int status = MakeIcon(document, page, width, argv[i + 1]); status != 0)
            return status;
    }
    return 0;
}
