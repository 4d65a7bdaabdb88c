/*
 * Writes and splits the line-based text that the manifests share.
 */
#include "app/ManifestFile.h"

#include <filesystem>
#include <fstream>

namespace quillory {

std::vector<std::string> Split(const std::string& text, char separator)
{
    // Empty fields are kept: "a,,b" at ',' gives "a", "" and "b", and an empty text gives one
    // empty field.
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        fields.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return fields;
        start = end + 1;
    }
}

bool WriteManifestLines(const std::string& path, const std::vector<std::string>& lines)
{
    if (lines.empty()) {
        std::error_code error;
        std::filesystem::remove(path, error);
        // Removing a file that is not there is no error.
        return !error;
    }
    std::ofstream file(path, std::ios::trunc);
    for (const std::string& line : lines)
        file << line << '\n';
    // Closing flushes the buffer, so a late write failure shows in the result.
    file.close();
    return bool(file);
}

}  // namespace quillory
