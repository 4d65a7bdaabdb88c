/*
 * Estimates the bytes an insertion will write into the work folder and refuses it beforehand when
 * less is free. The estimate adds up file sizes on disk; a file whose size cannot be read counts
 * as 0, so it can come out low but raises no error.
 */
#include "djvu/SplitRoom.h"

#include "i18n/FilledText.h"
#include "i18n/TextKeys.h"
#include "tools/FullDisk.h"

#include <filesystem>

namespace quillory {

namespace {

namespace fs = std::filesystem;

// A file's last block is half empty on average; this is that half for blocks of 4096 bytes.
constexpr std::uint64_t kHalfBlock = 2048;
constexpr std::uint64_t kChunkFilesPerPic = 6;  // INFO, INCL, Sjbz, FG..., TXTz, ANTz: what a page's rebuild extracts
constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;

std::uint64_t SizeOf(const fs::path& file)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    return error ? 0 : size;
}

// In MiB with one decimal, rounded down or up.
std::string MiB(std::uint64_t bytes, bool up)
{
    // Counts in tenths of a MiB: 1.25 MiB gives 12 rounded down and 13 rounded up, so "1.2" or
    // "1.3".
    const std::uint64_t tenths = (bytes * 10 + (up ? kMiB - 1 : 0)) / kMiB;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

std::uint64_t SplitRoomNeeded(
    const std::vector<std::string>& targetFiles, std::size_t components, bool indirect, const std::string& picsFolder)
{
    std::uint64_t target = 0;
    for (const std::string& file : targetFiles)
        target += SizeOf(file);
    std::uint64_t pics = 0;
    std::uint64_t picCount = 0;
    std::error_code error;
    // A folder that cannot be opened counts as holding no pics, and an error midway keeps the sum
    // so far.
    for (auto entry = fs::directory_iterator(picsFolder, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        pics += SizeOf(entry->path());
        ++picCount;
    }
    const std::uint64_t files = components + kChunkFilesPerPic * picCount + (indirect ? 1 : 0);
    // An indirect target of 100 MiB needs 100 + 50 + 100 = 250 MiB before the pics and the half
    // blocks.
    return target + target / 2 + (indirect ? target : 0) + pics + files * kHalfBlock;
}

std::optional<std::string> SplitRoomRefusal(const AppPaths& paths, const LanguageTable& language,
    const std::string& targetPath, const std::vector<std::string>& targetFiles, std::size_t components, bool indirect)
{
    const std::optional<std::uint64_t> free = FreeBytesAt(paths.workFolder);
    const std::uint64_t needed = SplitRoomNeeded(targetFiles, components, indirect, paths.picsFolder);
    if (!free || *free >= needed)
        return std::nullopt;
    // Free space is rounded down and the need up, so the two figures never look equal.
    return FilledText(language.AddedText(texts::STRING_NO_ROOM_TO_SPLIT),
        {paths.workFolder, MiB(*free, false), targetPath, MiB(needed, true)});
}

}  // namespace quillory
