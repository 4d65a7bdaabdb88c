/*
 * Stores which page mask each pic was encoded with, as tab-separated lines read into and written
 * from a map. The lines go out in the order of the pics' names, and an empty map is kept as no
 * file at all, which reads back as empty.
 */
#include "convert/MaskManifest.h"

#include "settings/NumberRule.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace quillory {

std::string MaskManifestPath(const std::string& picsFolder)
{
    // Joined as it stands, so `picsFolder` must end with its separator.
    return picsFolder + "masks.txt";
}

MaskManifest ReadMaskManifest(const std::string& picsFolder)
{
    MaskManifest manifest;
    std::ifstream file(MaskManifestPath(picsFolder));
    for (std::string line; std::getline(file, line);) {
        std::vector<std::string> fields;
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        if (fields.size() != 4 || fields[0].empty() || fields[3].empty())
            continue;
        const int page = LeadingInteger(fields[1]);
        const int factor = LeadingInteger(fields[2]);
        // A name met twice keeps its last valid line.
        if (page >= 1 && factor >= 1)
            manifest[fields[0]] = PicMask {page, factor, fields[3]};
    }
    return manifest;
}

bool WriteMaskManifest(const std::string& picsFolder, const MaskManifest& manifest)
{
    const std::string path = MaskManifestPath(picsFolder);
    if (manifest.empty()) {
        std::error_code error;
        std::filesystem::remove(path, error);
        // A file that is already missing is no error.
        return !error;
    }
    std::ofstream file(path, std::ios::trunc);
    for (const auto& [pic, mask] : manifest)
        file << pic << '\t' << mask.pageNumber << '\t' << mask.factor << '\t' << mask.hash << '\n';
    // Closing flushes, so a failed write shows in the stream's state.
    file.close();
    return bool(file);
}

}  // namespace quillory
