/*
 * Tests names for use as file names or include names, escapes them for messages, picks an index
 * name that no component has, and finds a folder's files whatever their ASCII letter case. Names
 * are handled as raw bytes, which need not be valid UTF-8. Both escaping functions share one
 * helper, which relies on Utf8SequenceAt to tell the bytes to keep from those to escape.
 */
#include "djvu/ComponentNames.h"

#include "filelist/PathHelpers.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace quillory {

bool IsPlainComponentName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\\n\r") == std::string::npos;
}

bool IsIncludableName(const std::string& name)
{
    return IsPlainComponentName(name) && name.find(':') == std::string::npos;
}

namespace {

// The length of the valid UTF-8 sequence at `at`; 0 when the byte there starts none.
std::size_t Utf8SequenceAt(const std::string& text, std::size_t at)
{
    // char may be signed, so bytes from 0x80 up must be made unsigned before the comparisons.
    const auto byte = [&](std::size_t i) { return std::uint8_t(text[i]); };
    const std::uint8_t lead = byte(at);
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong ones, and
    // anything above 0xF4 would pass U+10FFFF; all of these give 0.
    std::size_t length = lead < 0x80   ? 1
        : lead >= 0xC2 && lead <= 0xDF ? 2
        : lead >= 0xE0 && lead <= 0xEF ? 3
        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                       : 0;
    if (length == 0 || text.size() - at < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    }
    // No overlong forms, no surrogates, nothing above U+10FFFF.
    if (length == 3 && ((lead == 0xE0 && byte(at + 1) < 0xA0) || (lead == 0xED && byte(at + 1) >= 0xA0)))
        return 0;
    // F0 80 to F0 8F would encode values below U+10000, which fit in 3 bytes; F4 90 would already
    // be U+110000.
    if (length == 4 && ((lead == 0xF0 && byte(at + 1) < 0x90) || (lead == 0xF4 && byte(at + 1) >= 0x90)))
        return 0;
    return length;
}

// Valid UTF-8 as it is, every other byte as \xHH; control characters too when `controls`.
std::string Escaped(const std::string& name, bool controls)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string shown;
    for (std::size_t at = 0; at < name.size();) {
        const std::uint8_t lead = std::uint8_t(name[at]);
        // A length of 0 escapes this byte alone, and the scan resumes at the very next one: the
        // bytes 61 C3 28 come out as a\xC3(, with the bracket kept.
        std::size_t length = controls && (lead < 0x20 || lead == 0x7F) ? 0 : Utf8SequenceAt(name, at);
        if (length != 0) {
            shown.append(name, at, length);
            at += length;
        } else {
            const std::uint8_t byte = std::uint8_t(name[at++]);
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xF];
        }
    }
    return shown;
}

}  // namespace

std::string EscapedName(const std::string& name)
{
    return Escaped(name, true);
}

std::string EscapedText(const std::string& text)
{
    return Escaped(text, false);
}

std::optional<std::string> FirstUnplainName(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        if (!IsPlainComponentName(name))
            return name;
    }
    return std::nullopt;
}

std::string IndexFileName(const std::vector<std::string>& componentNames)
{
    // Only the component names are lowered, so a candidate must be in lower case already.
    auto taken = [&](const std::string& candidate) {
        return std::any_of(componentNames.begin(), componentNames.end(),
            [&](const std::string& name) { return ToLowerAscii(name) == candidate; });
    };
    std::string name = "index.djvu";
    // With "INDEX.djvu" and "index-1.djvu" among the components, the result is "index-2.djvu".
    for (int n = 1; taken(name); ++n)
        name = "index-" + std::to_string(n) + ".djvu";
    return name;
}

bool IsPlainChunkId(const std::string& id)
{
    auto isLetterOrDigit
        = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
    // The empty check is needed because all_of is true for an empty string.
    return !id.empty() && id.size() <= 4 && std::all_of(id.begin(), id.end(), isLetterOrDigit);
}

FolderFiles::FolderFiles(const std::string& folder)
{
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields no entries instead of an
    // exception, and every lookup then finds nothing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) {
            std::string name = entry.path().filename().string();
            // A multimap, because "Page.djvu" and "page.djvu" can exist side by side under one
            // lowered key; IgnoringCase returns both.
            m_byLowerName.emplace(ToLowerAscii(name), folder + name);
        }
    }
}

std::vector<std::string> FolderFiles::IgnoringCase(const std::string& name) const
{
    std::vector<std::string> found;
    auto [first, last] = m_byLowerName.equal_range(ToLowerAscii(name));
    for (auto file = first; file != last; ++file)
        found.push_back(file->second);
    return found;
}

}  // namespace quillory
