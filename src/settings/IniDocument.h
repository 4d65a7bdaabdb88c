#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillory {

// The text of an INI file as the profile functions see it. Edits return the new text and leave every
// line they do not touch byte-for-byte as it was.

struct IniLine {
    enum class Kind {
        Section,  // "[name]"
        Key,  // "name=value", or a bare name inside a section
        Other,  // blank line, ";" comment, any line before the first section
    };
    Kind kind = Kind::Other;
    std::size_t begin = 0;  // byte offsets into the text; `end` lies after the line end
    std::size_t end = 0;
    std::string_view name;  // section or key name without surrounding blanks
    std::string_view value;  // key value without surrounding blanks
};

std::vector<IniLine> SplitIniLines(std::string_view text);

// The value of the key in the first section of that name, blanks removed; empty when missing.
std::string_view FindIniValue(std::string_view text, std::string_view section, std::string_view key);
// True when a line written for the key reads back as that key: not empty, no '=' or line break, not
// beginning with ';' or '['. A file name may be a key (per-file parameters) and hold any of these.
bool IsWritableIniKey(std::string_view key);
// The same for a section name: not empty, no ']' or line break.
bool IsWritableIniSection(std::string_view section);

// The key set to `value`: its line replaced in place, or a new line after the last key line of the
// section, or a new section at the end. A value stops at its first line break. A key or section that
// could not be read back leaves the text as it is.
std::string WithIniValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value);
// The section present and without keys (its comments and blank lines stay).
std::string WithEmptyIniSection(std::string_view text, std::string_view section);
// Every section of that name removed with all its lines.
std::string WithoutIniSection(std::string_view text, std::string_view section);

}  // namespace quillory
