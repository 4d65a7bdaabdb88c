#include "convert/SizeReport.h"

#include "app/ControlIds.h"
#include "app/PicPaths.h"

#include <cstdint>
#include <filesystem>
#include <set>

namespace quillory {

namespace {

namespace fs = std::filesystem;

// The sum of the pics' sizes, each once; a pic that is missing or cannot be read counts 0.
std::uintmax_t PicBytes(const std::vector<std::string>& picPaths)
{
    std::uintmax_t total = 0;
    for (const std::string& pic : std::set<std::string>(picPaths.begin(), picPaths.end())) {
        std::error_code error;
        if (!fs::is_regular_file(pic, error))
            continue;
        const std::uintmax_t size = fs::file_size(pic, error);
        total += error ? 0 : size;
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

std::string SizeReportText(const std::vector<std::string>& picPaths, const LanguageTable& language)
{
    const std::uintmax_t bytes = PicBytes(picPaths);
    if (bytes == 0)
        return {};
    return KilobytesText(bytes) + " " + language.LocalizedText(texts::IDS_STRING_KB);
}

void UpdateSizeReport(const std::vector<std::string>& picPaths, const LanguageTable& language, Controls& controls)
{
    controls.SetText(ids::IDC_STATIC_SIZE, SizeReportText(picPaths, language));
}

void UpdateSizeReport(MainWindowState& state)
{
    UpdateSizeReport(PicPathsOf(state.paths, state.files.entries()), state.language, state.controls);
}

}  // namespace quillory
