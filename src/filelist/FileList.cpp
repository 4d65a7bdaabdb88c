/*
 * Removes and sorts list entries, and compares names byte by byte with ASCII letters folded to
 * lower case, whatever the locale.
 */
#include "filelist/FileList.h"

#include <algorithm>

namespace quillory {

namespace {

unsigned char FoldedByte(char c)
{
    // As a signed char, a byte of 128 or more would be negative and sort before the letters;
    // unsigned, it sorts after all ASCII.
    auto byte = static_cast<unsigned char>(c);
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

// The index must lie in 0 to Count() - 1; it is not checked, and erasing at the end is undefined.
void FileList::RemoveAt(int i)
{
    m_entries.erase(m_entries.begin() + i);
}

void FileList::SortByName()
{
    // Names that differ only in case, such as "A.tif" and "a.tif", count as equal and keep their
    // present order.
    std::stable_sort(m_entries.begin(), m_entries.end(),
        [](const FileEntry& a, const FileEntry& b) { return NameLess(a.name, b.name); });
}

// Digits compare as characters, so "p10" sorts before "p2"; a name that begins another one sorts
// before it.
bool NameLess(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return FoldedByte(x) < FoldedByte(y); });
}

bool NamesEqual(const std::string& a, const std::string& b)
{
    // Passing both ends makes names of different length unequal, without reading past the shorter
    // one.
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return FoldedByte(x) == FoldedByte(y); });
}

}  // namespace quillory
