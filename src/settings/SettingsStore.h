#pragma once

#include <string>

namespace quillory {

// INI files with the semantics of the Windows profile functions: section and key names match without
// regard to case, blanks around names and values are ignored, values are cut at 253 characters, a
// missing key is appended at the end of its section, an existing key is replaced in place and every
// other line of the file stays as it was. No operation reports an error; a missing file reads empty.

inline constexpr std::size_t kMaxValueLength = 253;
inline constexpr const char* kSectionGeneral = "General";
inline constexpr const char* kSectionCurrent = "Current";

std::string ReadString(const std::string& file, const std::string& section, const std::string& key);
// ReadString, then: leading blanks skipped, optional sign, decimal digits up to the first non-digit.
int ReadInt(const std::string& file, const std::string& section, const std::string& key);
void WriteString(const std::string& file, const std::string& section, const std::string& key, const std::string& value);
void WriteInt(const std::string& file, const std::string& section, const std::string& key, int value);
// Makes the section exist and hold no keys.
void WriteEmptySection(const std::string& file, const std::string& section);
void DeleteSection(const std::string& file, const std::string& section);

// The operations bound to one file (settings.ini).
class SettingsStore {
public:
    explicit SettingsStore(std::string path)
        : m_path(std::move(path))
    {
    }

    const std::string& path() const { return m_path; }
    std::string ReadString(const std::string& section, const std::string& key) const;
    int ReadInt(const std::string& section, const std::string& key) const;
    void WriteString(const std::string& section, const std::string& key, const std::string& value) const;
    void WriteInt(const std::string& section, const std::string& key, int value) const;
    void WriteEmptySection(const std::string& section) const;
    void DeleteSection(const std::string& section) const;

private:
    std::string m_path;
};

}  // namespace quillory
