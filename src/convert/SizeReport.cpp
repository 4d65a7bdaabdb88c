#include "convert/SizeReport.h"

#include "app/ControlIds.h"
#include "filelist/PathHelpers.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace quillory {

namespace {

namespace fs = std::filesystem;

// A pic by its name: extension djvu or djv in any case, not hidden, not the view file.
bool IsCountedPicName(const std::string& name)
{
    auto dot = name.rfind('.');
    if (name.empty() || name.front() == '.' || dot == std::string::npos)
        return false;
    std::string extension = ToLowerAscii(name.substr(dot + 1));
    return (extension == "djvu" || extension == "djv") && ToLowerAscii(name) != "view.djvu";
}

// The sum of the pics' sizes (a file that cannot be read counts 0); nothing when the folder cannot be listed.
std::optional<std::uintmax_t> PicBytes(const std::string& picsFolder)
{
    std::error_code error;
    fs::directory_iterator entries(picsFolder, error);
    if (error)
        return std::nullopt;
    std::uintmax_t total = 0;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::error_code entryError;
        if (!entries->is_regular_file(entryError) || !IsCountedPicName(entries->path().filename().string()))
            continue;
        std::uintmax_t size = entries->file_size(entryError);
        total += entryError ? 0 : size;
    }
    return total;
}

// Kilobytes rounded to two decimals, with a decimal comma: 1536 bytes give "1,50".
std::string KilobytesText(std::uintmax_t bytes)
{
    std::uintmax_t hundredths = (bytes * 100 + 512) / 1024;
    std::string cents = std::to_string(hundredths % 100);
    return std::to_string(hundredths / 100) + "," + (cents.size() == 1 ? "0" : "") + cents;
}

}  // namespace

std::string SizeReportText(const std::string& picsFolder, const LanguageTable& language)
{
    std::optional<std::uintmax_t> bytes = PicBytes(picsFolder);
    if (!bytes || *bytes == 0)
        return {};
    return KilobytesText(*bytes) + " " + language.LocalizedText(texts::IDS_STRING_KB);
}

void UpdateSizeReport(const std::string& picsFolder, const LanguageTable& language, Controls& controls)
{
    controls.SetText(ids::IDC_STATIC_SIZE, SizeReportText(picsFolder, language));
}

void UpdateSizeReport(MainWindowState& state)
{
    UpdateSizeReport(state.paths.picsFolder, state.language, state.controls);
}

}  // namespace quillory
