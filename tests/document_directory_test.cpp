/*
 * Checks what reading a DjVu file's directory yields for bundled, indirect, single-page and broken
 * documents. The tests write crafted bytes into a temporary folder, read them back by path, and
 * compare component types, ids, save names, page order or sizes. A reading carries a directory or
 * an error text, and a failed one must leave the file list empty.
 */
#include "djvu/DocumentDirectory.h"

#include "support/DirectoryBytes.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

namespace quillory {
namespace {

using namespace testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Compares as "type id name" for readable failures.
std::vector<std::string> Described(const DocumentDirectory& directory)
{
    std::vector<std::string> files;
    for (const ComponentFile& file : directory.files)
        files.push_back(std::string(1, file.type) + " " + file.id + " " + file.saveName);
    return files;
}

TEST(DocumentDirectoryTest, BundledDocumentGivesEveryFileWithItsIdAndSaveName)
{
    TempFolder folder;
    // Shared data and thumbnails lie among the pages, so PageIds has to pick by type, not by
    // position. The last component's save name climbs out of its folder, and the reading is
    // expected to give it unchanged: it is a name from the document, not a checked path.
    std::string book = folder.Write("book.djvu",
        BundledDocument({{"dict.djbz", Form("DJVI", {Chunk("Djbz", "d")}), DirectoryFile::include},
            {"P1.DJVU", Page(10, 10)}, {"p2.thumb", Form("THUM", {Chunk("TH44", "t")}), DirectoryFile::thumbnails},
            {"a.djvu", Page(10, 10), DirectoryFile::page, "../../escaped.djvu"}}));
    DirectoryReading reading = ReadDocumentDirectory(book);
    ASSERT_TRUE(reading.ok()) << reading.error;
    EXPECT_FALSE(reading.directory.singlePage);
    // A file without a save name of its own is saved under its id.
    EXPECT_THAT(Described(reading.directory),
        ElementsAre(
            "I dict.djbz dict.djbz", "P P1.DJVU P1.DJVU", "T p2.thumb p2.thumb", "P a.djvu ../../escaped.djvu"));
    EXPECT_THAT(reading.directory.PageIds(), ElementsAre("P1.DJVU", "a.djvu"));
}

TEST(DocumentDirectoryTest, AFileWrittenAnewIsReadAfreshAndItsSizesAreGiven)
{
    TempFolder folder;
    std::string small = IndirectIndex({{"a.djvu", Page(10, 10)}});
    std::string large = IndirectIndex({{"a.djvu", Page(10, 10)}, {"b.djvu", Page(10, 10)}, {"c.djvu", Page(10, 10)}});
    std::string index = folder.Write("index.djvu", small);
    // Reads the path once before it is overwritten: a result remembered by path would show one
    // page below in place of three.
    ASSERT_EQ(ReadDocumentDirectoryAfresh(index).directory.files.size(), 1u);
    folder.Write("index.djvu", large);
    DirectoryReading reading = ReadDocumentDirectoryAfresh(index);
    ASSERT_TRUE(reading.ok()) << reading.error;
    EXPECT_THAT(reading.directory.PageIds(), ElementsAre("a.djvu", "b.djvu", "c.djvu"));
    // Counts the folder's entries, of which index.djvu must be the only one, so this has to run
    // before book.djvu is written.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "a link was left";

    std::string book
        = folder.Write("book.djvu", BundledDocument({{"a.djvu", Page(10, 10)}, {"b.djvu", Page(20, 20, 300, 3)}}));
    reading = ReadDocumentDirectory(book);
    ASSERT_EQ(reading.directory.files.size(), 2u);
    EXPECT_EQ(reading.directory.files[0].size, int(Page(10, 10).size()));
    EXPECT_EQ(reading.directory.files[1].size, int(Page(20, 20, 300, 3).size()));
}

TEST(DocumentDirectoryTest, SinglePageFileIsOnePageNamedLikeTheFile)
{
    TempFolder folder;
    // Id and save name both come from the file name here, with its space and upper-case extension
    // kept.
    std::string page = folder.Write("My Page.DJVU", DjVuFile(Page(10, 10)));
    DirectoryReading reading = ReadDocumentDirectory(page);
    ASSERT_TRUE(reading.ok()) << reading.error;
    EXPECT_TRUE(reading.directory.singlePage);
    EXPECT_THAT(Described(reading.directory), ElementsAre("P My Page.DJVU My Page.DJVU"));
}

TEST(DocumentDirectoryTest, UnreadableFilesGiveAReason)
{
    TempFolder folder;
    std::string bundle = BundledDocument({{"a.djvu", Page(10, 10)}, {"b.djvu", Page(10, 10)}});
    // The DIRM data of a bundle starts at byte 24, so 30 bytes keep its flags byte, the two-byte
    // count and three bytes of the first offset: the header looks right, but the directory breaks
    // off.
    for (const std::string& file : {folder.Write("garbage.djvu", "not a DjVu file"),
             folder.Write("cut.djvu", bundle.substr(0, 30)), folder.str() + "missing.djvu"}) {
        DirectoryReading reading = ReadDocumentDirectory(file);
        EXPECT_THAT(reading.error, Not(IsEmpty())) << file;
        EXPECT_THAT(reading.directory.files, IsEmpty()) << file;
    }
}

}  // namespace
}  // namespace quillory
