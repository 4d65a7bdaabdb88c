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

// The least PSNR of an aligned page's render against its clean page (22.3 and 22.5 dB found, the pics encoded with
// the pages' masks), and how much it must beat the scan converted as it is (15.8 and 16.7 dB).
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
        // A page without text: cjb2 gives it a mask with no text pixel.
        Tool("convert",
            {"-size", std::to_string(ScannedPages::kWidth) + "x" + std::to_string(ScannedPages::kHeight), "xc:white",
                "-monochrome", s_pages->str() + "blank.pbm"});
        Tool("cjb2", {"-dpi", "200", s_pages->str() + "blank.pbm", s_pages->str() + "blank.djvu"});
        // A page of one word: 0.05 % of its pixels text.
        Tool("convert",
            {"-size", std::to_string(ScannedPages::kWidth) + "x" + std::to_string(ScannedPages::kHeight), "xc:white",
                "-fill", "black", "-font", "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", "-pointsize", "30",
                "-annotate", "+700+1500", "Finis", "-monochrome", s_pages->str() + "word.pbm"});
        Tool("cjb2", {"-dpi", "200", s_pages->str() + "word.pbm", s_pages->str() + "word.djvu"});
        // Pages 1 to 6: the two pages in turn, then the page without text.
        std::vector<std::string> six {"-c", s_pages->str() + "six.djvu"};
        for (int page = 0; page < 5; ++page)
            six.push_back(s_pages->str() + "mask" + std::to_string(page % 2) + ".djvu");
        six.push_back(s_pages->str() + "blank.djvu");
        Tool("djvm", six);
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
    ProgramRun Insert(const std::string& book = Book()) const
    {
        return Cli({"insert", "--target", book, "--output", Output(), scans()});
    }
    std::string Pic(int page) const { return program / ("tmp/images/p" + std::to_string(page) + ".sep.djvu"); }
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
    {
        // The book in a folder whose name is not UTF-8, which DjVuLibre's tools cannot open: the same pics.
        const std::string pics[] = {FileBytes(Pic(1)), FileBytes(Pic(2))};
        const std::string manifest = FileBytes(program / "tmp/images/aligned.txt");
        TempFolder outer;
        const std::string book = outer.str() + "\xff\xfe/book.djvu";
        fs::create_directories(outer.str() + "\xff\xfe");
        fs::copy_file(Book(), book);
        ProgramRun odd = Convert({"--target", book, "--align"});
        ASSERT_EQ(odd.exitCode, 0) << odd.err;
        EXPECT_EQ(FileBytes(Pic(1)), pics[0]);
        EXPECT_EQ(FileBytes(Pic(2)), pics[1]);
        EXPECT_EQ(FileBytes(program / "tmp/images/aligned.txt"), manifest);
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

// Scans of other pages do not stop the others: at one job, every other pic is made, aligned or (the page without
// text) as it is with a warning; the run ends with one list of the scans that did not match, without their pics,
// and status 2. Named with --unaligned, those scans get the pics plain Convert makes, in the same run, and the
// book takes them all.
TEST_F(CliAlignTest, ScansOfOtherPagesAreListedOnceAndTheOthersConverted)
{
    const std::string six = PageFile("six.djvu");
    for (const auto& [scanned, page] : {std::pair {0, 1}, {0, 2}, {0, 3}, {1, 4}, {1, 5}, {1, 6}})
        Place(scanned, page);  // pages 2 and 5 get a scan of the other page
    ProgramRun run = Convert({"--target", six, "--align", "--jobs", "1"});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_TRUE(std::regex_search(run.err,
        std::regex(
            "quillory-cli: These scans do not match their pages \\(a match needs a confidence of 6.0 or "
            "more\\):\n\"p2.sep.jpg\": page 2, confidence [0-5]\\.[0-9]\n\"p5.sep.jpg\": page 5, confidence "
            "[0-5]\\.[0-9]\n\nEach may be a scan of another page \\(check its page number\\), or a scan too unlike "
            "its page to match. Their pics are not made. Fix their page numbers, or convert them without "
            "alignment: --unaligned FILE for each.\n")))
        << run.err;
    EXPECT_EQ(run.err.find("do not match"), run.err.rfind("do not match")) << "one list";
    EXPECT_TRUE(run.err.ends_with("Conversion stopped.\nPics made: 4 of 6.\n")) << run.err;
    EXPECT_NE(run.err.find("\"p6.sep.jpg\" is not aligned: page 6 has no text to align it to."), std::string::npos)
        << run.err;
    for (int page : {1, 3, 4}) {
        EXPECT_NE(run.err.find("p" + std::to_string(page) + ".sep.djvu aligned to page " + std::to_string(page)),
            std::string::npos)
            << page << run.err;
    }
    for (int page : {1, 3, 4, 6})
        EXPECT_TRUE(fs::is_regular_file(Pic(page))) << page;
    for (int page : {2, 5})
        EXPECT_FALSE(fs::exists(Pic(page))) << page;

    ProgramRun plain = Convert({"--target", six});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    const std::string plainPics[] = {FileBytes(Pic(2)), FileBytes(Pic(5)), FileBytes(Pic(6))};

    ProgramRun whole = Convert(
        {"--target", six, "--align", "--unaligned", scans() + "p2.sep.jpg", "--unaligned=" + scans() + "p5.sep.jpg"});
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    EXPECT_EQ(whole.err.find("do not match"), std::string::npos) << whole.err;
    EXPECT_EQ(FileBytes(Pic(2)), plainPics[0]);
    EXPECT_EQ(FileBytes(Pic(5)), plainPics[1]);
    EXPECT_EQ(FileBytes(Pic(6)), plainPics[2]);
    const std::string manifest = FileBytes(program / "tmp/images/aligned.txt");
    for (int page = 1; page <= 6; ++page) {
        EXPECT_EQ(manifest.find("p" + std::to_string(page) + ".sep.djvu\t") != std::string::npos,
            page == 1 || page == 3 || page == 4)
            << page << manifest;
    }
    ProgramRun insert = Insert(six);
    EXPECT_EQ(insert.exitCode, 0) << insert.err;

    ProgramRun stranger = Convert({"--target", six, "--align", "--unaligned", work.str() + "elsewhere.jpg"});
    EXPECT_EQ(stranger.exitCode, 64) << stranger.err;
    EXPECT_NE(
        stranger.err.find("--unaligned \"" + work.str() + "elsewhere.jpg\" is not among the inputs"), std::string::npos)
        << stranger.err;
}

// A page without text gives nothing to align to, and one word too little to tell a scan of another page: the scan's
// pic is the plain one, with a warning, and the run succeeds.
TEST_F(CliAlignTest, APageWithoutTextOrWithAWordGetsItsScanAsItIs)
{
    for (const auto& [book, page, warning] :
        {std::tuple {PageFile("six.djvu"), 6, "\"p6.sep.jpg\" is not aligned: page 6 has no text to align it to."},
            {PageFile("word.djvu"), 1,
                "\"p1.sep.jpg\" is not aligned: page 1 has too little text for a match \\(0.0[0-9] % of the page, less "
                "than 0.30 %; the match's confidence is [0-5]\\.[0-9]\\). Its pic is made as the scan is."}}) {
        SCOPED_TRACE(book);
        fs::remove_all(scans());
        fs::create_directories(scans());
        Place(1, page);
        ProgramRun aligned = Convert({"--target", book, "--align"});
        ASSERT_EQ(aligned.exitCode, 0) << aligned.err;
        EXPECT_TRUE(std::regex_search(aligned.err, std::regex(warning))) << aligned.err;
        EXPECT_FALSE(fs::exists(program / "tmp/images/aligned.txt"));
        const std::string pic = FileBytes(Pic(page));
        ASSERT_EQ(Convert({"--target", book}).exitCode, 0);
        EXPECT_EQ(FileBytes(Pic(page)), pic);
    }
}

// --align needs the book.
TEST_F(CliAlignTest, AlignNeedsTheBook)
{
    Place(0, 1);
    ProgramRun alone = Convert({"--align"});
    EXPECT_EQ(alone.exitCode, 64) << alone.err;
    EXPECT_NE(alone.err.find("--align needs the book"), std::string::npos) << alone.err;
}

}  // namespace
