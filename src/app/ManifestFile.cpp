#include "app/ManifestFile.h"

#include <filesystem>
#include <fstream>

namespace quillory {

bool WriteManifestLines(const std::string& path, const std::vector<std::string>& lines)
{
    if (lines.empty()) {
        std::error_code error;
        std::filesystem::remove(path, error);
        return !error;
    }
    std::ofstream file(path, std::ios::trunc);
    for (const std::string& line : lines)
        file << line << '\n';
    file.close();
    return bool(file);
}

}  // namespace quillory
