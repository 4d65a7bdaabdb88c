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

const std::string kSplit = "/prog/tmp/file/";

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

TEST(PageAssemblyTest, ExtractionCommands)
{
    EXPECT_EQ(BackgroundExtraction("/prog/djvuextract", "/prog/tmp/images/p1.djvu", kSplit).CommandLineText(),
        R"("/prog/djvuextract"  "/prog/tmp/images/p1.djvu" BG44="/prog/tmp/file/BG44.cnk")");
    PageBlock block = MaskedPage();
    block.chunkIds = {"Sjbz", "FG44", "TXTz", "FG44"};
    EXPECT_EQ(ChunkExtraction("/prog/djvuextract", kSplit + "p0001.djvu", block, kSplit).CommandLineText(),
        R"("/prog/djvuextract"  "/prog/tmp/file/p0001.djvu" Sjbz="/prog/tmp/file/Sjbz.cnk" )"
        R"(FG44="/prog/tmp/file/FG44.cnk" TXTz="/prog/tmp/file/TXTz.cnk")");
}

// The assembly's arguments after the page path, as djvumake receives them.
std::vector<std::string> AssemblyArguments(const PageBlock& block)
{
    std::vector<std::string> argv = PageAssembly("/prog/djvumake", kSplit + "p.djvu", block, kSplit).Argv();
    EXPECT_EQ(argv.at(0), "/prog/djvumake");
    EXPECT_EQ(argv.at(1), kSplit + "p.djvu");
    return {argv.begin() + 2, argv.end()};
}

TEST(PageAssemblyTest, MaskAloneGetsABlackForeground)
{
    PageBlock block = MaskedPage();
    block.includeName = "dict0001.djbz";
    EXPECT_EQ(AssemblyArguments(block),
        (std::vector<std::string> {"INFO=,,300", "INCL=dict0001.djbz", "FGbz=#black", "Sjbz=" + kSplit + "Sjbz.cnk",
            "TXTz=" + kSplit + "TXTz.cnk", "BG44=" + kSplit + "BG44.cnk"}));
}

TEST(PageAssemblyTest, MaskWithItsOwnColoursKeepsThem)
{
    PageBlock block = MaskedPage();
    block.hasFGbz = true;
    block.chunkIds = {"Sjbz", "FGbz"};
    EXPECT_EQ(AssemblyArguments(block),
        (std::vector<std::string> {"INFO=,,300", "Sjbz=" + kSplit + "Sjbz.cnk", "FGbz=" + kSplit + "FGbz.cnk",
            "BG44=" + kSplit + "BG44.cnk"}));
}

TEST(PageAssemblyTest, ColourForegroundIsPassedOnce)
{
    PageBlock block = MaskedPage();
    block.includeName = "dict.iff";
    block.hasFG44 = true;
    block.chunkIds = {"Sjbz", "FG44", "TXTz"};
    EXPECT_EQ(PageAssembly("/prog/djvumake", kSplit + "p.djvu", block, kSplit).CommandLineText(),
        R"("/prog/djvumake" "/prog/tmp/file/p.djvu" INFO=,,300 INCL="dict.iff" FG44="/prog/tmp/file/FG44.cnk" )"
        R"(Sjbz="/prog/tmp/file/Sjbz.cnk" TXTz="/prog/tmp/file/TXTz.cnk" BG44="/prog/tmp/file/BG44.cnk")");
}

TEST(PageAssemblyTest, PictureWithoutMaskGetsThePageSize)
{
    PageBlock block;
    block.widthText = "1700";
    block.heightText = "2200";
    block.resolutionText = "200";
    EXPECT_EQ(
        AssemblyArguments(block), (std::vector<std::string> {"INFO=1700,2200,200", "BG44=" + kSplit + "BG44.cnk"}));
}

TEST(PageAssemblyTest, RepeatedChunkIdsArePassedOnce)
{
    PageBlock block = MaskedPage();
    block.chunkIds = {"Sjbz", "ANTz", "Sjbz", "ANTz"};
    EXPECT_EQ(DistinctChunkIds(block), (std::vector<std::string> {"Sjbz", "ANTz"}));
    EXPECT_EQ(AssemblyArguments(block),
        (std::vector<std::string> {"INFO=,,300", "FGbz=#black", "Sjbz=" + kSplit + "Sjbz.cnk",
            "ANTz=" + kSplit + "ANTz.cnk", "BG44=" + kSplit + "BG44.cnk"}));
}

}  // namespace
}  // namespace quillory
