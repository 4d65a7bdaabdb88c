/*
 * Reads and changes single settings by going through the whole INI file on each call. Reads load
 * the text and look the value up in it; changes hand a text-to-text function to Edit, which loads,
 * transforms and replaces the file under one lock. This code keeps no contents between calls, and
 * callers learn nothing of a failure. The class methods forward to the free functions with the
 * stored path.
 */
#include "settings/SettingsStore.h"

#include "settings/NumberRule.h"

#include "settings/FileContents.h"
#include "settings/IniDocument.h"

#include <algorithm>
#include <functional>
#include <mutex>

namespace quillory {

namespace {

// Writers of this process take turns, so that one's read-modify-write does not undo another's.
std::mutex& WriteMutex()
{
    // One mutex serves all files. It is not recursive, so a function passed to Edit must not call
    // a writing function itself.
    static std::mutex mutex;
    return mutex;
}

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// One matching pair of surrounding quotes (double or single) removed, then the value cut to its
// first kMaxValueLength bytes, never inside a UTF-8 sequence.
std::string ValueAsRead(std::string_view value)
{
    // The length check keeps a lone quote from matching itself. Only the outer pair goes, so
    // blanks inside the quotes survive.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (value.size() > kMaxValueLength) {
        std::size_t cut = kMaxValueLength;
        // value[cut] is the first byte left out; if it continues a character, the cut moves back
        // to that character's start. A two-byte character at 252 and 253 thus moves the cut from
        // 253 to 252.
        while (cut > 0 && IsContinuationByte(value[cut]))
            --cut;
        value = value.substr(0, cut);
    }
    return std::string(value);
}

void Edit(const std::string& file, const std::function<std::string(std::string_view)>& edited)
{
    std::lock_guard lock(WriteMutex());
    auto contents = ReadFileContents(file);
    if (!contents)
        return;  // an unreadable file is never overwritten
    std::string result = edited(*contents);
    // An edit that changes nothing, such as a refused key or a value already set, leaves the file
    // unwritten.
    if (result != *contents)
        ReplaceFileContents(file, result);
}

}  // namespace

std::string ReadString(const std::string& file, const std::string& section, const std::string& key)
{
    auto contents = ReadFileContents(file);
    // The value found is a view into `contents`; ValueAsRead copies it before that text is
    // destroyed.
    return contents ? ValueAsRead(FindIniValue(*contents, section, key)) : std::string {};
}

int ReadInt(const std::string& file, const std::string& section, const std::string& key)
{
    // Quotes are gone before the number is read, so a quoted "12px" gives 12; a missing key gives
    // 0.
    return LeadingInteger(ReadString(file, section, key));
}

void WriteString(const std::string& file, const std::string& section, const std::string& key, const std::string& value)
{
    Edit(file, [&](std::string_view text) { return WithIniValue(text, section, key, value); });
}

void WriteInt(const std::string& file, const std::string& section, const std::string& key, int value)
{
    WriteString(file, section, key, std::to_string(value));
}

void WriteEmptySection(const std::string& file, const std::string& section)
{
    Edit(file, [&](std::string_view text) { return WithEmptyIniSection(text, section); });
}

void DeleteSection(const std::string& file, const std::string& section)
{
    Edit(file, [&](std::string_view text) { return WithoutIniSection(text, section); });
}

std::string SettingsStore::ReadString(const std::string& section, const std::string& key) const
{
    // Without the qualifier, the name would find this member function and not the free one.
    return quillory::ReadString(m_path, section, key);
}

int SettingsStore::ReadInt(const std::string& section, const std::string& key) const
{
    return quillory::ReadInt(m_path, section, key);
}

void SettingsStore::WriteString(const std::string& section, const std::string& key, const std::string& value) const
{
    quillory::WriteString(m_path, section, key, value);
}

void SettingsStore::WriteInt(const std::string& section, const std::string& key, int value) const
{
    quillory::WriteInt(m_path, section, key, value);
}

void SettingsStore::WriteEmptySection(const std::string& section) const
{
    quillory::WriteEmptySection(m_path, section);
}

void SettingsStore::DeleteSection(const std::string& section) const
{
    quillory::DeleteSection(m_path, section);
}

}  // namespace quillory
