#include "convert/MaskManifest.h"

#include "settings/NumberRule.h"

#include <filesystem>
#include <fstream>

namespace quillory {

std::string MaskManifestPath(const std::string& picsFolder)
{
    return picsFolder + "masks.txt";
}

MaskManifest ReadMaskManifest(const std::string& picsFolder)
{
    MaskManifest manifest;
    std::ifstream file(MaskManifestPath(picsFolder));
    for (std::string line; std::getline(file, line);) {
        const std::size_t first = line.find('\t');
        const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second == std::string::npos || first == 0 || second + 1 >= line.size())
            continue;
        const int page = LeadingInteger(line.substr(first + 1, second - first - 1));
        if (page >= 1)
            manifest[line.substr(0, first)] = PicMask {page, line.substr(second + 1)};
    }
    return manifest;
}

bool WriteMaskManifest(const std::string& picsFolder, const MaskManifest& manifest)
{
    const std::string path = MaskManifestPath(picsFolder);
    if (manifest.empty()) {
        std::error_code error;
        std::filesystem::remove(path, error);
        return !error;
    }
    std::ofstream file(path, std::ios::trunc);
    for (const auto& [pic, mask] : manifest)
        file << pic << '\t' << mask.pageNumber << '\t' << mask.hash << '\n';
    file.close();
    return bool(file);
}

}  // namespace quillory
