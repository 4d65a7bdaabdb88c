/*
 * Tests how the lines of a djvudump listing become pages and their chunks. The listings are mostly
 * written out here and split into lines by DumpOf; the tests then look up pages by number, counted
 * from 1, and compare the block found with the size, resolution and chunk ids in the listing. Page
 * names are not taken from the listing: they stay empty until NamePages supplies them. The last
 * tests cover the INFO line by itself, the chunk ids of the whole document, and reading from a
 * file, where a missing file and a failed read have to be told apart.
 */
#include "djvu/StructureDump.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <tuple>

namespace quillory {
namespace {

using testing::TempFolder;

// Splits the text as a file would be split: getline drops the LF, and an empty line in the middle
// stays as an empty string.
StructureDump DumpOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return StructureDump(lines);
}

// A bundled book as djvudump writes it: a shared dictionary, thumbnails between the pages, a page with
// FG44 and several BG44 chunks, a page with two INCL lines, a picture page without INCL.
const char* const kBook = R"(  FORM:DJVM [30645] 
    DIRM [97]         Document directory (bundled, 7 files 3 pages)
    FORM:DJVI [2119] {Dict0001.djbz} [I]
      Djbz [2107]       JB2 shared dictionary
    FORM:THUM [585] {p0001.thumb} [T]
      TH44 [573]        Thumbnail icon for page 1
    FORM:DJVU [16389] {P0001.DJVU} [P1] (pdf page 0001)
      INFO [10]         DjVu 2550x3300, v25, 300 dpi, gamma=2.2
      INCL [23]         Indirection chunk --> {Dict0001.djbz}
      Sjbz [8641]       JB2 bilevel data
      FG44 [2862]       IW4 data #1, 100 slices, v1.2 (color), 213x275
      BG44 [730]        IW4 data #1, 74 slices, v1.2 (color), 850x1100
      BG44 [173]        IW4 data #2, 10 slices
      TXTz [3589]       Hidden text (text, etc.)
    FORM:THUM [459] {p0002.thumb} [T]
      TH44 [447]        Thumbnail icon for page 2
    FORM:DJVU [10939] {p0002.djvu} [P2]
      INFO [10]         DjVu 2550x3300, v25, 600 dpi, gamma=2.2
      INCL [23]         Indirection chunk --> {Dict0001.djbz}
      INCL [16]         Indirection chunk --> {anno.iff}
      Sjbz [3030]       JB2 bilevel data
      FGbz [687]        JB2 colors data, v0, 216 colors
      ANTz [80]         Page annotation (hyperlinks, etc.)
    FORM:DJVI [73] {anno.iff} [S]
      ANTz [61]         Page annotation (hyperlinks, etc.)
    FORM:DJVU [2048] {p0003.djvu} [P3]
      INFO [10]         DjVu 1700x2200, v24, 200 dpi, gamma=2.2
      BG44 [2000]       IW4 data #1, 72 slices, v1.2 (color), 1700x2200
)";

TEST(StructureDumpTest, PagesAreCountedByTheirHeadersAndNamedByTheDirectory)
{
    StructureDump dump = DumpOf(kBook);
    EXPECT_EQ(dump.PageCount(), 3u);
    // The header in the listing does hold {P0001.DJVU}, but the name is not taken from there.
    EXPECT_EQ(dump.FindPageBlock(1)->pageFileName, "");
    // Names come from the split's directory, whatever braces they hold.
    dump.NamePages({"P0001.DJVU", "p{2}.djvu", "p}3{.djvu"});
    EXPECT_EQ(dump.FindPageBlock(1)->pageFileName, "P0001.DJVU");
    EXPECT_EQ(dump.FindPageBlock(2)->pageFileName, "p{2}.djvu");
    EXPECT_EQ(dump.FindPageBlock(3)->pageFileName, "p}3{.djvu");
    // Page numbers run from 1 to PageCount(); 0 and the number after the last page find nothing.
    EXPECT_FALSE(dump.FindPageBlock(4));
    EXPECT_FALSE(dump.FindPageBlock(0));
    // One entry for each page header, in order, holding the number in its brackets. The shared
    // dictionary, the annotations and the thumbnails have FORM lines too but add no entry.
    EXPECT_EQ(dump.PageFormSizes(), (std::vector<std::optional<std::uint32_t>> {16389, 10939, 2048}));
}

// A photo page (a FORM:PM44 or FORM:BM44 component, as djvm -c makes of an IW44 file) is a page: its size
// is its first IW44 chunk's, its resolution DjVuLibre's for such pages, and its IW44 chunks are its background.
TEST(StructureDumpTest, PhotoPagesCountAndTheirIw44ChunksAreTheBackground)
{
    StructureDump dump = DumpOf("  FORM:DJVM [690] \n"
                                "    DIRM [45]         Document directory (bundled, 3 files 3 pages)\n"
                                "    FORM:DJVU [48] {a.djvu} [P1]\n"
                                "      INFO [10]         DjVu 400x300, v24, 150 dpi, gamma=2.2\n"
                                "      Sjbz [18]         JB2 bilevel data\n"
                                "    FORM:PM44 [511] {b.pm44} [P2]\n"
                                "      PM44 [343]        IW4 data #1, 74 slices, v1.2 (color), 400x300\n"
                                "      PM44 [53]         IW4 data #2, 15 slices\n"
                                "    FORM:BM44 [200] {c.bm44} [P3]\n"
                                "      BM44 [190]        IW4 data #1, 74 slices, v1.2 (gray), 640x480\n");
    ASSERT_EQ(dump.PageCount(), 3u);
    EXPECT_EQ(dump.PageFormSizes(), (std::vector<std::optional<std::uint32_t>> {48, 511, 200}));
    // Page 2 has a second PM44 line without a size, so the size must come from the first one.
    // Neither page has an INFO line, which is why the resolution is the constant.
    for (auto [page, width, height] : {std::tuple {2, "400", "300"}, std::tuple {3, "640", "480"}}) {
        PageBlock block = *dump.FindPageBlock(page);
        EXPECT_EQ(block.widthText, width);
        EXPECT_EQ(block.heightText, height);
        EXPECT_EQ(block.resolutionText, kPhotoPageResolution);
        EXPECT_FALSE(block.hasSjbz);
        // Empty because the IW44 chunks of a photo page are its background, and background chunks
        // are not listed.
        EXPECT_TRUE(block.chunkIds.empty());
    }
}

TEST(StructureDumpTest, PageFormSizesOfOddHeaders)
{
    StructureDump dump
        = DumpOf("    FORM:DJVU [12] \n    FORM:DJVU [] {a}\n    FORM:DJVU 12\n    FORM:DJVU [99999999999]\n"
                 "    FORM:DJVU [4294967295] {b}\n    FORM:DJVU [7\n");
    // A header whose size cannot be read still gets its entry, so that the entries stay in step
    // with the page numbers. 99999999999 does not fit 32 bits, while 4294967295 is the largest
    // number that does. Missing brackets, empty ones and one left open give no size.
    EXPECT_EQ(dump.PageFormSizes(),
        (std::vector<std::optional<std::uint32_t>> {
            12, std::nullopt, std::nullopt, std::nullopt, 4294967295u, std::nullopt}));
}

TEST(StructureDumpTest, PageWithMaskForegroundAndThumbnailAfterIt)
{
    // The block is copied out in this statement, since the dump it comes from is a temporary that
    // ends with it.
    PageBlock block = *DumpOf(kBook).FindPageBlock(1);
    EXPECT_EQ(block.widthText, "2550");
    EXPECT_EQ(block.heightText, "3300");
    EXPECT_EQ(block.resolutionText, "300");
    EXPECT_TRUE(block.includeNames.empty());  // read from the page file
    EXPECT_TRUE(block.hasSjbz);
    EXPECT_TRUE(block.hasFG44);
    EXPECT_TRUE(block.hasColourForeground);
    // The thumbnail form after the page ends the block: neither FORM:THUM nor TH44 is a page chunk.
    EXPECT_EQ(block.chunkIds, (std::vector<std::string> {"Sjbz", "FG44", "TXTz"}));
}

TEST(StructureDumpTest, IncludeLinesAreNoChunksAndASharedComponentEndsTheBlock)
{
    PageBlock block = *DumpOf(kBook).FindPageBlock(2);
    EXPECT_TRUE(block.includeNames.empty());
    EXPECT_EQ(block.resolutionText, "600");
    EXPECT_FALSE(block.hasFG44);
    // FGbz gives the page a coloured foreground without being an FG44 chunk, so the two flags
    // differ here.
    EXPECT_TRUE(block.hasColourForeground);
    // The single ANTz is the page's own; the one inside {anno.iff} comes after a new FORM line and
    // would otherwise make a second.
    EXPECT_EQ(block.chunkIds, (std::vector<std::string> {"Sjbz", "FGbz", "ANTz"}));
}

TEST(StructureDumpTest, PageWithoutIncludeAfterOneWithIt)
{
    // Page 2 before it has a mask and a coloured foreground, so a flag or chunk carried over from
    // one page to the next would show here.
    PageBlock block = *DumpOf(kBook).FindPageBlock(3);
    EXPECT_TRUE(block.includeNames.empty());
    EXPECT_FALSE(block.hasSjbz);
    EXPECT_FALSE(block.hasColourForeground);
    EXPECT_EQ(block.widthText, "1700");
    EXPECT_EQ(block.heightText, "2200");
    EXPECT_TRUE(block.chunkIds.empty());
}

TEST(StructureDumpTest, SinglePageTargetHasPageOne)
{
    // The page is the outermost form here: there is no FORM:DJVM round it and no directory, and
    // its chunk lines are indented by four blanks instead of six.
    StructureDump dump = DumpOf("  FORM:DJVU [9587] \n"
                                "    INFO [10]         DjVu 2550x3300, v24, 300 dpi, gamma=2.2\n"
                                "    Sjbz [3030]       JB2 bilevel data\n"
                                "    BG44 [2000]       IW4 data #1, 72 slices, v1.2 (color), 850x1100\n");
    dump.NamePages({"My Page.DJVU"});
    std::optional<PageBlock> block = dump.FindPageBlock(1);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->pageFileName, "My Page.DJVU");
    EXPECT_EQ(block->chunkIds, std::vector<std::string> {"Sjbz"});
    EXPECT_FALSE(dump.FindPageBlock(2));
}

TEST(StructureDumpTest, OddLinesDoNoHarm)
{
    StructureDump dump = DumpOf("  FORM:DJVM [100] \n"
                                "    FORM:DJVU [10] {only-open.djvu [P1]\n"
                                "      INFO [10]         DjVu 100x100, v24, 300 dpi, gamma=2.2\n"
                                "    FORM:DJVU [10] {p2.djvu} [P2]\n"
                                "\n"
                                "      NOBLANK\n"
                                "      Smmr [12]         G4/MMR stencil data\n"
                                "      info [10]         DjVu 640x480, v24, 150 dpi, gamma=2.2\n");
    // A header with one brace is a page like any other: its name comes from the directory.
    EXPECT_EQ(dump.FindPageBlock(1)->widthText, "100");
    // "info" is no INFO to DjVuLibre: a chunk of its own kind.
    PageBlock block = *dump.FindPageBlock(2);
    // The empty line does not end the block, as Smmr after it still counts. NOBLANK is missing
    // from the list because no blank follows its word.
    EXPECT_EQ(block.chunkIds, (std::vector<std::string> {"Smmr", "info"}));
    EXPECT_EQ(block.widthText, "");
}

TEST(StructureDumpTest, EveryBackgroundLayerIsDroppedAndEveryColourForegroundCounts)
{
    struct Case {
        const char* chunks;
        std::vector<std::string> ids;
        bool hasFG44;
        bool hasColourForeground;
    };
    // Any of the three background kinds is dropped from the list, while a foreground kind stays in
    // it and sets the colour flag; only FG44 sets hasFG44 too. Ids are compared with their case:
    // "bg44" is not dropped and "fgjp" sets no flag.
    for (const Case& c : {Case {"BGjp", {"Sjbz"}, false, false}, Case {"BG2k", {"Sjbz"}, false, false},
             Case {"BG44 BGjp", {"Sjbz"}, false, false}, Case {"FGjp", {"Sjbz", "FGjp"}, false, true},
             Case {"FG2k", {"Sjbz", "FG2k"}, false, true}, Case {"FGbz", {"Sjbz", "FGbz"}, false, true},
             Case {"FG44", {"Sjbz", "FG44"}, true, true}, Case {"bg44 fgjp", {"Sjbz", "bg44", "fgjp"}, false, false}}) {
        SCOPED_TRACE(c.chunks);
        // Every listing starts with the same INFO and Sjbz lines, which is why each expected list
        // begins with "Sjbz".
        std::string text = "  FORM:DJVU [100] \n    INFO [10]         DjVu 640x480, v24, 150 dpi, gamma=2.2\n"
                           "    Sjbz [30]         JB2 bilevel data\n";
        std::istringstream ids(c.chunks);
        // Each word of `chunks` becomes one chunk line, so "BG44 BGjp" makes a page with two
        // background layers.
        for (std::string id; ids >> id;)
            text += "    " + id + " [20]         layer\n";
        PageBlock block = *DumpOf(text).FindPageBlock(1);
        EXPECT_EQ(block.chunkIds, c.ids);
        EXPECT_EQ(block.hasFG44, c.hasFG44);
        EXPECT_EQ(block.hasColourForeground, c.hasColourForeground);
    }
}

TEST(StructureDumpTest, ChunkOfTheDocumentAfterTheLastPageIsNotThePages)
{
    // The ANTz line is indented like the FORM:DJVU header and not like the page's chunks, so it
    // belongs to the document and ends the page. The TXTz after it is indented deeper again, yet a
    // block that has ended is not taken up again.
    StructureDump dump = DumpOf("  FORM:DJVM [100] \n"
                                "    DIRM [20]         Document directory (bundled, 1 files 1 pages)\n"
                                "    FORM:DJVU [60] {p1.djvu} [P1]\n"
                                "      INFO [10]         DjVu 640x480, v24, 150 dpi, gamma=2.2\n"
                                "      Sjbz [30]         JB2 bilevel data\n"
                                "    ANTz [12]         Page annotation (hyperlinks, etc.)\n"
                                "      TXTz [12]         Hidden text (text, etc.)\n");
    EXPECT_EQ(dump.FindPageBlock(1)->chunkIds, std::vector<std::string> {"Sjbz"});
}

TEST(StructureDumpTest, InfoLineFields)
{
    struct Case {
        const char* line;
        const char* width;
        const char* height;
        const char* resolution;
    };
    // The resolution is the number before "dpi", wherever it stands: neither the 25 of "v25" nor
    // the 24 of "version 24" may be taken for it. A line that does not have this form leaves the
    // three texts empty.
    for (const Case& c :
        {Case {"      INFO [10]         DjVu 2550x3300, v25, 300 dpi, gamma=2.2", "2550", "3300", "300"},
            Case {"INFO [10] DjVu 2550x3300, version 24, 300 dpi, gamma=2.2", "2550", "3300", "300"},
            Case {"INFO [10] DjVu 17x5, v24, 25 dpi", "17", "5", "25"},
            Case {"INFO [10] nothing of the kind", "", "", ""}}) {
        PageBlock block;
        ReadInfoLine(c.line, block);
        EXPECT_EQ(block.widthText, c.width) << c.line;
        EXPECT_EQ(block.heightText, c.height) << c.line;
        EXPECT_EQ(block.resolutionText, c.resolution) << c.line;
    }
}

TEST(StructureDumpTest, ChunkIdsAreThoseOfEveryLineButTheForms)
{
    // The whole document is covered, so DIRM before the first page and TH44 in the thumbnails are
    // listed too. An id is taken as it stands, "../x" included; the empty line and the word
    // without a blank after it give none.
    EXPECT_EQ(DumpOf("  FORM:DJVM [9] \n    DIRM [5]  Document directory\n    FORM:DJVU [1] {p.djvu} [P1]\n"
                     "      INFO [10] DjVu 1x1\n\n      NOBLANK\n      ../x [4]\n    FORM:THUM [3] {t} [T]\n"
                     "      TH44 [1] Thumbnail\n")
                  .ChunkIds(),
        (std::vector<std::string> {"DIRM", "INFO", "../x", "TH44"}));
}

TEST(StructureDumpTest, ReadFromFile)
{
    TempFolder folder;
    // The lines end in CRLF, which must not disturb the page header or its chunk.
    std::string path = folder.Write("dump.txt", "  FORM:DJVU [9587] \r\n    Sjbz [3030]       JB2 bilevel data\r\n");
    DumpReading reading = StructureDump::Read(path);
    ASSERT_TRUE(reading.dump);
    EXPECT_FALSE(reading.readError);
    EXPECT_EQ(reading.dump->FindPageBlock(1)->chunkIds, std::vector<std::string> {"Sjbz"});

    reading = StructureDump::Read(folder.str() + "missing.txt");
    EXPECT_FALSE(reading.dump);
    // A missing file gives neither a dump nor a read error, so a caller has to look at both fields
    // to tell it from a failed read.
    EXPECT_FALSE(reading.readError);
    // A folder opens but cannot be read.
    std::filesystem::create_directory(folder.path() / "folder.txt");
    reading = StructureDump::Read(folder.str() + "folder.txt");
    EXPECT_FALSE(reading.dump);
    EXPECT_TRUE(reading.readError);
}

}  // namespace
}  // namespace quillory
