/*
 * Reads and writes masks.txt, turning each line into a map entry keyed by pic name and back. Both
 * directions must keep the same four tab-separated fields in the same order.
 */
#include "app/MaskManifest.h"

#include "app/ManifestFile.h"
#include "settings/NumberRule.h"

#include <fstream>
#include <vector>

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
        const std::vector<std::string> fields = Split(line, '\t');
        // A tab inside a name would give five fields, and the line would be passed over.
        if (fields.size() != 4 || fields[0].empty() || fields[3].empty())
            continue;
        const int page = LeadingInteger(fields[1]);
        const int factor = LeadingInteger(fields[2]);
        // Page and factor count from 1. A later line for the same pic replaces the earlier one.
        if (page >= 1 && factor >= 1)
            manifest[fields[0]] = PicMask {page, factor, fields[3]};
    }
    return manifest;
}

bool WriteMaskManifest(const std::string& picsFolder, const MaskManifest& manifest)
{
    std::vector<std::string> lines;
    for (const auto& [pic, mask] : manifest)
        lines.push_back(
            pic + "\t" + std::to_string(mask.pageNumber) + "\t" + std::to_string(mask.factor) + "\t" + mask.hash);
    return WriteManifestLines(MaskManifestPath(picsFolder), lines);
}

}  // namespace quillory
