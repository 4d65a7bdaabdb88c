#pragma once

// Bundled DjVu documents with a real directory (DIRM) that DjVuLibre reads, built byte by byte: the ids and
// save names are whatever a test chooses, as a crafted file could have them. The directory's compressed part
// is encoded with DjVuLibre's `bzz`.

#include "support/IffBytes.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quillory::testing {

struct DirectoryFile {
    enum Type : std::uint8_t { include = 0, page = 1, thumbnails = 2 };
    std::string id;
    std::string form;  // the component: a FORM chunk (without "AT&T")
    Type type = page;
    std::string name = {};  // the save name; empty: none stored, the id serves
};

// The data of a DIRM chunk: flags, count, offsets (a bundled document's only), then the BZZ-encoded sizes, flags,
// ids and names.
inline std::string DirectoryData(
    const std::vector<DirectoryFile>& files, const std::vector<std::uint32_t>& offsets, bool bundled = true)
{
    std::string table;
    for (const DirectoryFile& file : files)
        table += BigEndian32(std::uint32_t(file.form.size())).substr(1);
    for (const DirectoryFile& file : files)
        table += char(file.type | (file.name.empty() ? 0 : 0x80));
    for (const DirectoryFile& file : files) {
        table += file.id + '\0';
        if (!file.name.empty())
            table += file.name + '\0';
    }
    TempFolder work;
    work.Write("dirm", table);
    ProgramRun bzz = RunProgram({"/usr/bin/bzz", "-e", work.str() + "dirm", work.str() + "dirm.bzz"});
    EXPECT_EQ(bzz.exitCode, 0) << "bzz: " << bzz.err;

    std::string data {char(bundled ? 0x81 : 0x01), char(files.size() >> 8), char(files.size() & 0xFF)};  // version 1
    for (std::uint32_t offset : offsets)
        data += BigEndian32(offset);
    return data + work.Read("dirm.bzz");
}

// "AT&T" FORM:DJVM with the directory and the components in that order.
inline std::string BundledDocument(const std::vector<DirectoryFile>& files)
{
    auto padded = [](std::size_t n) { return n + (n & 1); };
    // The offsets do not change the size of the directory: measure it once with zeros.
    std::size_t directorySize = DirectoryData(files, std::vector<std::uint32_t>(files.size())).size();
    std::size_t at = 4 + 12 + 8 + padded(directorySize);  // "AT&T", FORM header and type, DIRM header
    std::vector<std::uint32_t> offsets;
    for (const DirectoryFile& file : files) {
        offsets.push_back(std::uint32_t(at));
        at += padded(file.form.size());
    }
    std::vector<std::string> chunks {Chunk("DIRM", DirectoryData(files, offsets))};
    for (const DirectoryFile& file : files)
        chunks.push_back(file.form);
    return DjVuFile(Form("DJVM", chunks));
}

// The index of an indirect document, as djvmcvt -i writes it beside the components: FORM:DJVM with the
// directory alone.
inline std::string IndirectIndex(const std::vector<DirectoryFile>& files)
{
    return DjVuFile(Form("DJVM", {Chunk("DIRM", DirectoryData(files, {}, false))}));
}

}  // namespace quillory::testing
