#pragma once

// A document's components as its directory stores them, read in the test without the program's reader: the
// DIRM's table decoded with DjVuLibre's bzz, each component's FORM chunk taken at its offset (bundled) or from its
// file beside the index (indirect).

#include "e2e/DjVuDocuments.h"

#include <string>
#include <vector>

namespace quillory::testing {

struct StoredComponent {
    std::string flagsIdNameTitle;  // the flags byte and the NUL-ended strings, as the table holds them
    std::string id;
    std::string form;  // the FORM chunk, header included, without "AT&T" or a pad byte
    std::size_t offset = 0;  // in a bundled file
};

inline std::vector<StoredComponent> StoredComponents(const std::string& path)
{
    const std::string book = FileBytes(path);
    EXPECT_EQ(book.substr(0, 4) + book.substr(12, 8), "AT&TDJVMDIRM") << path;
    const std::string directory = book.substr(24, BigEndianAt(book, 20));
    const bool bundled = (std::uint8_t(directory[0]) & 0x80) != 0;
    const std::size_t count = std::uint8_t(directory[1]) * 256u + std::uint8_t(directory[2]);
    const std::size_t head = 3 + (bundled ? 4 * count : 0);
    TempFolder work;
    work.Write("dirm.bzz", directory.substr(head));
    Tool("bzz", {"-d", work.str() + "dirm.bzz", work.str() + "dirm"});
    const std::string table = work.Read("dirm");
    std::vector<StoredComponent> components(count);
    std::size_t at = 4 * count;
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    for (std::size_t k = 0; k < count; ++k) {
        StoredComponent& component = components[k];
        const std::uint8_t flags = std::uint8_t(table[3 * count + k]);
        const std::size_t start = at;
        const int strings = 1 + ((flags & 0x80) != 0) + ((flags & 0x40) != 0);
        std::string name;
        for (int s = 0; s < strings; ++s) {
            const std::size_t end = table.find('\0', at);
            (s == 0 ? component.id : name) = table.substr(at, end - at);
            if (s == 1 && (flags & 0x80) == 0)
                name.clear();
            at = end + 1;
        }
        if ((flags & 0x80) == 0)
            name = component.id;
        component.flagsIdNameTitle = char(flags) + table.substr(start, at - start);
        if (bundled) {
            component.offset = BigEndianAt(directory, 3 + 4 * k);
            component.form = book.substr(component.offset, 8 + BigEndianAt(book, component.offset + 4));
        } else {
            const std::string file = FileBytes(folder + name);
            const std::size_t formStart = file.starts_with("AT&T") ? 4 : 0;  // minidjvu writes none
            component.form = file.substr(formStart, 8 + BigEndianAt(file, formStart + 4));
        }
    }
    return components;
}

// What differs between the components of two documents other than those of the ids `changed`: a line for each
// component whose place in the directory, flags, id, save name, title or bytes differ. Empty when none does.
inline std::vector<std::string> UntouchedDifferences(
    const std::string& target, const std::string& output, const std::vector<std::string>& changed)
{
    const std::vector<StoredComponent> before = StoredComponents(target);
    const std::vector<StoredComponent> after = StoredComponents(output);
    std::vector<std::string> differences;
    if (before.size() != after.size())
        differences.push_back(std::to_string(before.size()) + " components, then " + std::to_string(after.size()));
    for (std::size_t k = 0; k < std::min(before.size(), after.size()); ++k) {
        if (before[k].flagsIdNameTitle != after[k].flagsIdNameTitle)
            differences.push_back("directory entry " + std::to_string(k + 1) + " (" + before[k].id + ")");
        else if (std::find(changed.begin(), changed.end(), before[k].id) == changed.end()
            && before[k].form != after[k].form)
            differences.push_back("the bytes of " + before[k].id);
    }
    return differences;
}

}  // namespace quillory::testing
