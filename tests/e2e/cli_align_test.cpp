// Scans aligned to their pages: a book of two cjb2 pages with DejaVu text beside a picture, colour scans of them
// turned, scaled and shifted with ImageMagick, converted with `quillory-cli convert --target --align` and
// inserted; the pasted pages rendered by ddjvu against the clean pages.

#include "e2e/DjVuDocuments.h"
#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/ScannedPages.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>

using namespace quillory;
using namespace quillory::testing;
namespace fs = std::filesystem;

namespace {

// The least PSNR of an aligned page's render against its clean page (22.4 and 22.6 dB found), and how much it must
// beat the scan converted as it is (15.8 and 16.9 dB).
constexpr double kAlignedPsnr = 21.0;
constexpr double kGainOverUnaligned = 5.0;

// A PPM or PNG read through ImageMagick as RGB samples.
Pixmap ReadImage(const std::string& path)
{
    TempFolder out;
    Tool("convert", {path, "-depth", "8", out.str() + "image.ppm"});
    return ParsedPpm(out.Read("image.ppm"));
}

double Psnr(const Pixmap& a, const Pixmap& b)
{
    EXPECT_EQ(a.rgb.size(), b.rgb.size());
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty())
        return 0;
    double sum = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) {
        const double difference = double(std::uint8_t(a.rgb[i])) - double(std::uint8_t(b.rgb[i]));
        sum += difference * difference;
    }
    return 10 * std::log10(255.0 * 255.0 * double(a.rgb.size()) / std::max(sum, 1.0));
}

class CliAlignTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_pages = new TempFolder;
        const ScannedPages pages(*s_pages);
        pages.MakePage(0);
        pages.MakePage(1);
        Tool(
            "djvm", {"-c", s_pages->str() + "book.djvu", s_pages->str() + "mask0.djvu", s_pages->str() + "mask1.djvu"});
        // Scans at half the page's resolution, each a little turned, scaled and shifted.
        pages.Scan(0, ScannedPages::Transform(0.5, 2 * 1.012, 1.3, 21, -14), 0.5, "scan0.jpg");
        pages.Scan(1, ScannedPages::Transform(0.5, 2 * 0.985, -0.8, -17, 26), 0.5, "scan1.jpg");
    }
    static void TearDownTestSuite()
    {
        delete s_pages;
        s_pages = nullptr;
    }

    void SetUp() override
    {
        WriteQuietSettings(program / "settings.ini");
        fs::create_directories(scans());
    }

    static std::string PageFile(const std::string& name) { return s_pages->str() + name; }
    static std::string Book() { return PageFile("book.djvu"); }
    std::string scans() const { return work.str() + "scans/"; }
    // Puts the scan of page `scanned` (0 or 1) into the scans folder as book page `page`.
    void Place(int scanned, int page) const
    {
        fs::copy_file(PageFile("scan" + std::to_string(scanned) + ".jpg"),
            scans() + "p" + std::to_string(page) + ".sep.jpg", fs::copy_options::overwrite_existing);
    }

    ProgramRun Cli(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), program / "quillory-cli");
        return RunProgram(arguments);
    }
    ProgramRun Convert(std::vector<std::string> options) const
    {
        options.insert(options.begin(), "convert");
        options.push_back(scans());
        return Cli(options);
    }
    ProgramRun Insert() const { return Cli({"insert", "--target", Book(), "--output", Output(), scans()}); }
    std::string Output() const { return work.str() + "out.djvu"; }

    static TempFolder* s_pages;
    ProgramFolderCopy program;
    TempFolder work;
};

TempFolder* CliAlignTest::s_pages = nullptr;

// Aligned, each pic lies on its page: the transforms on stderr and in the manifest, and the pasted pages'
// renders near the clean pages, far nearer than the scans converted as they are.
TEST_F(CliAlignTest, AlignedScansLieOnTheirPagesOnceInserted)
{
    Place(0, 1);
    Place(1, 2);
    ProgramRun aligned = Convert({"--target", Book(), "--align"});
    ASSERT_EQ(aligned.exitCode, 0) << aligned.err;
    const std::string number = "(-?[0-9.]+)";
    for (const auto& [pic, page, shiftX, shiftY, turn, scale] :
        {std::tuple {"p1.sep.djvu", 1, 21.0, -14.0, 1.3, 2 * 1.012},
            {"p2.sep.djvu", 2, -17.0, 26.0, -0.8, 2 * 0.985}}) {
        SCOPED_TRACE(pic);
        std::smatch line;
        ASSERT_TRUE(std::regex_search(aligned.err, line,
            std::regex("quillory-cli: " + std::string(pic) + " aligned to page " + std::to_string(page) + ": shift "
                + number + " " + number + " turn " + number + " scale " + number + " confidence " + number + "\n")))
            << aligned.err;
        EXPECT_NEAR(std::stod(line[1]), shiftX, 1.0);
        EXPECT_NEAR(std::stod(line[2]), shiftY, 1.0);
        EXPECT_NEAR(std::stod(line[3]), turn, 0.05);
        EXPECT_NEAR(std::stod(line[4]), scale, 0.004);
        EXPECT_NE(FileBytes(program / "tmp/images/aligned.txt")
                      .find(std::string(pic) + "\t" + std::to_string(page) + "\tshift " + line[1].str()),
            std::string::npos);
    }
    ProgramRun insert = Insert();
    ASSERT_EQ(insert.exitCode, 0) << insert.err;
    const double alignedPsnr[] = {
        Psnr(Rendered(Output(), 1, {}), ReadImage(PageFile("clean0.png"))),
        Psnr(Rendered(Output(), 2, {}), ReadImage(PageFile("clean1.png"))),
    };

    ProgramRun plain = Convert({"--target", Book()});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_FALSE(fs::exists(program / "tmp/images/aligned.txt"));
    ASSERT_EQ(Insert().exitCode, 0);
    for (int page : {1, 2}) {
        const double unaligned
            = Psnr(Rendered(Output(), page, {}), ReadImage(PageFile("clean" + std::to_string(page - 1) + ".png")));
        const double psnr = alignedPsnr[page - 1];
        EXPECT_GE(psnr, kAlignedPsnr) << "page " << page << ": " << psnr << " dB, as scanned " << unaligned << " dB";
        EXPECT_GE(psnr, unaligned + kGainOverUnaligned)
            << "page " << page << ": " << psnr << " dB, as scanned " << unaligned << " dB";
    }
}

// A scan of another page stops the run: the message names it, its confidence and what to do; with
// --no-mask too, and --align needs the book.
TEST_F(CliAlignTest, AScanOfAnotherPageStopsTheRun)
{
    Place(0, 1);
    Place(0, 2);  // page 1's scan numbered as page 2
    ProgramRun run = Convert({"--target", Book(), "--align"});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_TRUE(std::regex_search(run.err,
        std::regex("quillory-cli: The scan \"p2.sep.jpg\" does not match page 2: the match's confidence is [0-9.]+, "
                   "below 6.0. It may be a scan of another page \\(check its page number\\), or the page may have too "
                   "little text to match. Fix its page number, or convert that scan without --align.\n")))
        << run.err;
    EXPECT_NE(run.err.find("Conversion stopped."), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("p2.sep.djvu aligned"), std::string::npos) << run.err;

    ProgramRun noMask = Convert({"--target", Book(), "--align", "--no-mask"});
    EXPECT_EQ(noMask.exitCode, 2) << noMask.err;

    ProgramRun alone = Convert({"--align"});
    EXPECT_EQ(alone.exitCode, 64) << alone.err;
    EXPECT_NE(alone.err.find("--align needs the book"), std::string::npos) << alone.err;
}

}  // namespace
