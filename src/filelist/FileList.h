#pragma once

#include <string>
#include <vector>

namespace quillory {

struct FileEntry {
    std::string name;  // the file name without its folder
    std::string path;  // the full path
};

// The ordered list of input images.
class FileList {
public:
    int Count() const { return static_cast<int>(m_entries.size()); }
    const FileEntry& At(int i) const { return m_entries[static_cast<std::size_t>(i)]; }
    void Append(FileEntry entry) { m_entries.push_back(std::move(entry)); }
    void RemoveAt(int i);
    void Clear() { m_entries.clear(); }
    // Stable sort by name, upper-case letters mapped to lower case, bytes compared unsigned.
    void SortByName();

    const std::vector<FileEntry>& entries() const { return m_entries; }

private:
    std::vector<FileEntry> m_entries;
};

// The comparison of SortByName: true when a sorts before b.
bool NameLess(const std::string& a, const std::string& b);
// Equal by the same comparison.
bool NamesEqual(const std::string& a, const std::string& b);

}  // namespace quillory
