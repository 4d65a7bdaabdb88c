/*
 * Checks the size rule that ties a picture to a page, the commands that extract chunks and
 * assemble a page from them, and the search for a repeated chunk id. The tests build a PageBlock,
 * often from MaskedPage with a few fields changed, and compare the resulting command as text or as
 * an argument list. AssemblyArguments checks the program and page path once for the tests that use
 * it, so these compare only what follows.
 */
#include "djvu/PageAssembly.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

TEST(SizesCorrelateTest, PicMustBeThePageReducedByAWholeFactor)
{
    struct Case {
        int pageWidth, pageHeight, picWidth, picHeight;
        bool correlate;
    };
    // Both sides are divided by one factor and rounded up: 2550 / 12 = 212.5 gives 213, and 3300 /
    // 12 gives 275. The sizes 197 and 254 would fit 13 just as well (196.2 and 253.8 rounded up),
    // so that case fails by the limit on the factor alone.
    for (const Case& c : {Case {2550, 3300, 2550, 3300, true},  // factor 1
             Case {2550, 3300, 850, 1100, true},  // factor 3
             Case {2550, 3300, 213, 275, true},  // factor 12, rounded up
             Case {2550, 3300, 851, 1100, false}, Case {2550, 3300, 850, 1101, false},
             Case {2550, 3300, 197, 254, false},  // factor 13 is not allowed
             Case {2551, 3301, 1276, 1651, true},  // factor 2, both sides rounded up
             Case {2550, 3300, 1100, 850, false},  // turned
             Case {0, 0, 0, 0, true}, Case {0, 0, 1, 1, false}}) {
        EXPECT_EQ(SizesCorrelate(c.pageWidth, c.pageHeight, c.picWidth, c.picHeight), c.correlate)
            << c.pageWidth << "x" << c.pageHeight << " with " << c.picWidth << "x" << c.picHeight;
    }
}

// Both folders end in a slash, because file names are appended to them directly.
const std::string kSplit = "/prog/tmp/file/";
const std::string kChunks = "/prog/tmp/insert/chunks/1/";

// A page with a mask and a text chunk but no foreground. The flags and chunkIds are set
// separately, so a test of the assembly that adds a colour foreground has to set both.
PageBlock MaskedPage()
{
    PageBlock block;
    block.pageFileName = "p0001.djvu";
    block.widthText = "2550";
    block.heightText = "3300";
    block.resolutionText = "300";
    block.hasSjbz = true;
    block.chunkIds = {"Sjbz", "TXTz"};
    return block;
}

TEST(PageAssemblyTest, ExtractionCommandsWriteIntoTheChunkFolder)
{
    EXPECT_EQ(BackgroundExtraction("/prog/djvuextract", "/prog/tmp/images/p1.djvu", kChunks).CommandLineText(),
        R"("/prog/djvuextract"  "/prog/tmp/images/p1.djvu" BG44="/prog/tmp/insert/chunks/1/BG44.cnk")");
    PageBlock block = MaskedPage();
    // "TXTz" and "txtz" differ only in letter case; each keeps its spelling in the argument and in
    // the file name.
    block.chunkIds = {"Sjbz", "FG44", "TXTz", "txtz"};
    EXPECT_EQ(ChunkExtraction("/prog/djvuextract", kSplit + "p0001.djvu", block, kChunks).CommandLineText(),
        R"("/prog/djvuextract"  "/prog/tmp/file/p0001.djvu" Sjbz="/prog/tmp/insert/chunks/1/Sjbz.cnk" )"
        R"(FG44="/prog/tmp/insert/chunks/1/FG44.cnk" TXTz="/prog/tmp/insert/chunks/1/TXTz.cnk" )"
        R"(txtz="/prog/tmp/insert/chunks/1/txtz.cnk")");
}

// The assembly's arguments after the page path, as djvumake receives them.
std::vector<std::string> AssemblyArguments(const PageBlock& block)
{
    std::vector<std::string> argv = PageAssembly("/prog/djvumake", kSplit + "p.djvu", block, kChunks).Argv();
    // at() throws on a list that is too short, so the iterator arithmetic below is reached only
    // with at least two arguments.
    EXPECT_EQ(argv.at(0), "/prog/djvumake");
    EXPECT_EQ(argv.at(1), kSplit + "p.djvu");
    return {argv.begin() + 2, argv.end()};
}

TEST(PageAssemblyTest, MaskAloneGetsABlackForeground)
{
    PageBlock block = MaskedPage();
    block.includeNames = {"dict0001.djbz"};
    // With a mask, INFO carries only the resolution, although the block holds 2550 and 3300. BG44
    // is not among the chunk ids, yet it is passed last, from the path that BackgroundExtraction
    // writes to.
    EXPECT_EQ(AssemblyArguments(block),
        (std::vector<std::string> {"INFO=,,300", "INCL=dict0001.djbz", "FGbz=#black", "Sjbz=" + kChunks + "Sjbz.cnk",
            "TXTz=" + kChunks + "TXTz.cnk", "BG44=" + kChunks + "BG44.cnk"}));
}

TEST(PageAssemblyTest, MaskWithAColourForegroundOfAnyKindKeepsItAndGetsNoBlackOne)
{
    for (const char* foreground : {"FGbz", "FGjp", "FG2k"}) {
        SCOPED_TRACE(foreground);
        PageBlock block = MaskedPage();
        block.hasColourForeground = true;
        // hasFG44 stays unset, so the foreground keeps its place among the chunk ids, after Sjbz.
        block.chunkIds = {"Sjbz", foreground};
        EXPECT_EQ(AssemblyArguments(block),
            (std::vector<std::string> {"INFO=,,300", "Sjbz=" + kChunks + "Sjbz.cnk",
                std::string(foreground) + "=" + kChunks + foreground + ".cnk", "BG44=" + kChunks + "BG44.cnk"}));
    }
}

TEST(PageAssemblyTest, ColourForegroundIsPassedOnceAfterEveryIncludeInItsOrder)
{
    PageBlock block = MaskedPage();
    block.includeNames = {"shared_anno.iff", "dict.iff"};
    block.hasFG44 = true;
    block.hasColourForeground = true;
    // FG44 follows Sjbz here but comes before it in the command, straight after the includes. It
    // must then be skipped among the remaining chunks, or it would be passed twice.
    block.chunkIds = {"Sjbz", "FG44", "TXTz"};
    EXPECT_EQ(PageAssembly("/prog/djvumake", kSplit + "p.djvu", block, kChunks).CommandLineText(),
        R"("/prog/djvumake" "/prog/tmp/file/p.djvu" INFO=,,300 INCL="shared_anno.iff" INCL="dict.iff" )"
        R"(FG44="/prog/tmp/insert/chunks/1/FG44.cnk" Sjbz="/prog/tmp/insert/chunks/1/Sjbz.cnk" )"
        R"(TXTz="/prog/tmp/insert/chunks/1/TXTz.cnk" BG44="/prog/tmp/insert/chunks/1/BG44.cnk")");
}

TEST(PageAssemblyTest, ChunkIdsInOtherLetterCaseAreChunksOfTheirOwn)
{
    // DjVuLibre reads "fg44" as no foreground: the mask still gets its black one, "fg44" stays as it was.
    PageBlock block = MaskedPage();
    block.chunkIds = {"Sjbz", "fg44"};
    EXPECT_EQ(AssemblyArguments(block),
        (std::vector<std::string> {"INFO=,,300", "FGbz=#black", "Sjbz=" + kChunks + "Sjbz.cnk",
            "fg44=" + kChunks + "fg44.cnk", "BG44=" + kChunks + "BG44.cnk"}));
}

TEST(PageAssemblyTest, PictureWithoutMaskGetsThePageSize)
{
    // Without a mask or chunk ids, INFO has to give the width and height itself, and neither a
    // black foreground nor an Sjbz argument appears.
    PageBlock block;
    block.widthText = "1700";
    block.heightText = "2200";
    block.resolutionText = "200";
    EXPECT_EQ(
        AssemblyArguments(block), (std::vector<std::string> {"INFO=1700,2200,200", "BG44=" + kChunks + "BG44.cnk"}));
}

TEST(PageAssemblyTest, RepeatedChunkIdIsFound)
{
    struct Case {
        std::vector<std::string> ids;
        std::optional<std::string> repeated;
    };
    // When two ids repeat, the one whose repeat comes first is returned: Sjbz, ANTz, Sjbz, ANTz
    // gives Sjbz. Letter case counts, so ANTz and antz are no repeat.
    for (const Case& c : {Case {{}, std::nullopt}, Case {{"Sjbz", "TXTz", "ANTz"}, std::nullopt},
             Case {{"Sjbz", "ANTz", "Sjbz", "ANTz"}, "Sjbz"}, Case {{"Sjbz", "ANTz", "TXTz", "ANTz"}, "ANTz"},
             Case {{"ANTz", "antz"}, std::nullopt}}) {
        PageBlock block = MaskedPage();
        block.chunkIds = c.ids;
        EXPECT_EQ(RepeatedChunkId(block), c.repeated) << ::testing::PrintToString(c.ids);
    }
}

}  // namespace
}  // namespace quillory
