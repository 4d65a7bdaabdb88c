/*
 * Works out where the window's socket lies and packs and unpacks the message sent over it; it
 * handles strings only and opens no socket. Two starts meet only when they pass the same folders
 * and user id, since the path is built from these alone.
 */
#include "app/WindowHandover.h"

#include <cstdint>
#include <cstdio>

namespace quillory {

namespace {

constexpr std::string_view kHeader = "quillory-files";

// FNV-1a, 64 bits: a stable name for a folder.
std::string HashText(const std::string& text)
{
    // The same text gives the same digits in every process; the unsigned multiplication wraps by
    // definition.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // 16 digits, padded with zeros, and the final '\0'.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

std::string WithSlash(const std::string& folder)
{
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

}  // namespace

std::string UserSocketFolder(const std::string& tempFolder, unsigned userId)
{
    return WithSlash(tempFolder) + "quillory-" + std::to_string(userId);
}

std::string WindowSocketPath(
    const std::string& workFolder, const std::string& runtimeFolder, const std::string& tempFolder, unsigned userId)
{
    // The hash gives a name of fixed length without '/', however long the work folder's path. It
    // takes the spelling as it is: "/a" and "/a/" give different sockets.
    const std::string name = "quillory-" + HashText(workFolder) + ".window";
    if (!runtimeFolder.empty())
        return WithSlash(runtimeFolder) + name;
    return UserSocketFolder(tempFolder, userId) + "/" + name;
}

// For "/a" and "/b" the fields are header, "/a", "/b" and an empty one. A path in the list must
// not be empty, as the reader takes an empty field for the end.
std::string HandoverMessage(const std::vector<std::string>& files)
{
    std::string message(kHeader);
    message += '\0';
    for (const std::string& file : files) {
        message += file;
        message += '\0';
    }
    message += '\0';
    return message;
}

std::optional<std::vector<std::string>> HandoverFiles(const std::string& received)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Only a field whose '\0' has arrived is looked at, so a path cut off in mid-transfer is never
    // returned.
    for (std::size_t end; (end = received.find('\0', start)) != std::string::npos; start = end + 1) {
        std::string field = received.substr(start, end - start);
        if (fields.empty() && field != kHeader)
            return std::nullopt;
        // The empty field completes the message and anything after it is ignored. A header
        // followed at once by it gives an empty list, which differs from nothing.
        if (field.empty() && !fields.empty()) {
            fields.erase(fields.begin());
            return fields;
        }
        fields.push_back(std::move(field));
    }
    return std::nullopt;
}

}  // namespace quillory
