// Subscans of every kind a scanner or an image editor writes, and subscans fitted to their pages: made with
// ImageMagick, converted and inserted into the generated sample book with quillory-cli and the real DjVuLibre
// tools, the output rendered with ddjvu.

#include "e2e/DjVuDocuments.h"
#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <filesystem>

using namespace quillory;
using namespace quillory::testing;
namespace fs = std::filesystem;

namespace {

// The sample book: five 1275 x 1650 pages at 150 dpi.
constexpr int kPageWidth = 1275;
constexpr int kPageHeight = 1650;

using Colour = std::array<int, 3>;

// The largest difference of any channel of any pixel from the colour.
int LargestDeviation(const Pixmap& pixmap, Colour colour)
{
    int largest = 0;
    for (std::size_t i = 0; i < pixmap.rgb.size(); ++i)
        largest = std::max(largest, std::abs(int(std::uint8_t(pixmap.rgb[i])) - colour[i % 3]));
    return largest;
}

std::string SizeOf(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

class CliFitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_books = new TempFolder;
        Tool("bash", {QUILLORY_SOURCE_DIR "scripts/make-sample-book.sh", s_books->str() + "sample"});
    }
    static void TearDownTestSuite()
    {
        delete s_books;
        s_books = nullptr;
    }

    void SetUp() override
    {
        WriteQuietSettings(program / "settings.ini");
        target = work.str() + "book.djvu";
        fs::copy_file(s_books->str() + "sample/book.djvu", target);
        fs::create_directories(scans());
    }

    std::string scans() const { return work.str() + "scans/"; }
    std::string output() const { return work.str() + "out.djvu"; }
    std::string Pic(const std::string& stem) const { return program / ("tmp/images/" + stem + ".djvu"); }

    ProgramRun Cli(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), program / "quillory-cli");
        return RunProgram(arguments);
    }

    // An image of the scans folder made by ImageMagick from its arguments (the output name last).
    std::string Make(const std::string& name, std::vector<std::string> arguments) const
    {
        const std::string path = scans() + name;
        const std::size_t colon = name.find(':');  // a format given before the name
        arguments.push_back(
            colon == std::string::npos ? path : name.substr(0, colon + 1) + scans() + name.substr(colon + 1));
        Tool("convert", arguments);
        return colon == std::string::npos ? path : scans() + name.substr(colon + 1);
    }

    ProgramRun Insert() const { return Cli({"insert", "--target", target, "--output", output(), scans()}); }

    // The pic's width x height and resolution as djvudump shows them.
    static std::string PicInfo(const std::string& pic)
    {
        std::string dump = Tool("djvudump", {pic});
        std::size_t at = dump.find("DjVu ");
        return at == std::string::npos ? dump : dump.substr(at + 5, dump.find(", gamma", at) - at - 5);
    }

    static TempFolder* s_books;
    ProgramFolderCopy program;
    TempFolder work;
    std::string target;
};

TempFolder* CliFitTest::s_books = nullptr;

// Each kind is converted and inserted on its own; the page's new background is the subscan's flat colour.
TEST_F(CliFitTest, EveryKindOfSubscanConvertsAndInsertsWithItsColour)
{
    const std::string third = SizeOf(425, 550);
    const Colour orange {200, 100, 50};
    const struct {
        std::string name;  // ImageMagick's format before a colon when the extension does not tell it
        std::vector<std::string> make;
        Colour colour;
    } cases[] = {
        {"p001.sep.tif", {"-size", third, "xc:rgb(200,100,50)", "-depth", "16"}, orange},  // 48-bit
        {"p002.sep.tif", {"-size", third, "xc:gray(40%)", "-colorspace", "Gray", "-depth", "16"}, {102, 102, 102}},
        {"PNG8:p003.sep.png", {"-size", third, "xc:rgb(200,100,50)"}, orange},  // palette
        {"p004.sep.gif", {"-size", third, "xc:rgb(40,120,200)"}, {40, 120, 200}},
        {"p005.sep.tif", {"-size", third, "xc:rgba(200,100,50,0.5)", "-depth", "8"}, {228, 178, 153}},  // RGBA
        {"BMP:p001.sep.bmp", {"-size", third, "xc:rgb(30,160,90)", "-type", "TrueColor"}, {30, 160, 90}},  // V5
        {"p002.sep.jpg", {"-size", third, "xc:rgb(200,100,50)", "-colorspace", "CMYK", "-quality", "95"}, orange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(scans());
        fs::create_directories(scans());
        const std::string subscan = Make(c.name, c.make);
        if (c.name.starts_with("BMP:")) {
            ASSERT_EQ(FileBytes(subscan)[14], char(124)) << "not a V5 header";
        }
        const std::string stem = fs::path(subscan).stem().string();
        const int page = std::stoi(stem.substr(1, 3));

        ProgramRun convert = Cli({"convert", scans()});
        ASSERT_EQ(convert.exitCode, 0) << convert.err;
        EXPECT_EQ(PicInfo(Pic(stem)), "425x550, v24, 100 dpi");
        ProgramRun insert = Insert();
        ASSERT_EQ(insert.exitCode, 0) << insert.err;

        Pixmap background = Rendered(output(), page, {"-mode=background"});
        EXPECT_EQ(background.width, kPageWidth);
        EXPECT_EQ(background.height, kPageHeight);
        EXPECT_LE(LargestDeviation(background, c.colour), 8);
    }
}

// Subscans a little larger than their page, one of twice its resolution and one of a third: with fit to page
// each pic is the page's size reduced by a whole factor, so the insertion has no size stop.
TEST_F(CliFitTest, FittedSubscansInsertWithoutASizeStop)
{
    Make("p001.sep.png", {"-size", "1288x1667", "xc:rgb(200,100,50)"});  // 1 % larger
    Make("p002.sep.tif", {"-size", "1364x1766", "xc:rgb(30,160,90)", "-depth", "8"});  // 7 % larger
    Make("p003.sep.jpg", {"-size", "2550x3300", "xc:rgb(40,120,200)", "-quality", "95"});  // twice the resolution
    Make("p005.sep.ppm", {"-size", "430x556", "xc:rgb(120,60,160)", "-depth", "8"});  // a third, 1 % larger

    ProgramRun convert = Cli({"convert", "--dpi", "300", "--fit-to", target, scans()});
    ASSERT_EQ(convert.exitCode, 0) << convert.err;
    // The page's 150 dpi divided by the factor, whatever --dpi says (it gave 297, 280, 150 and 297 dpi).
    EXPECT_EQ(PicInfo(Pic("p001.sep")), "1275x1650, v24, 150 dpi");
    EXPECT_EQ(PicInfo(Pic("p002.sep")), "1275x1650, v24, 150 dpi");
    EXPECT_EQ(PicInfo(Pic("p003.sep")), "1275x1650, v24, 150 dpi");
    EXPECT_EQ(PicInfo(Pic("p005.sep")), "425x550, v24, 50 dpi");

    ProgramRun insert = Insert();
    ASSERT_EQ(insert.exitCode, 0) << insert.err;
    EXPECT_EQ(insert.err.find("do not correlate"), std::string::npos) << insert.err;
    const struct {
        int page;
        Colour colour;
    } pages[] = {{1, {200, 100, 50}}, {2, {30, 160, 90}}, {3, {40, 120, 200}}, {5, {120, 60, 160}}};
    for (const auto& p : pages) {
        Pixmap background = Rendered(output(), p.page, {"-mode=background"});
        EXPECT_EQ(SizeOf(background.width, background.height), SizeOf(kPageWidth, kPageHeight)) << p.page;
        EXPECT_LE(LargestDeviation(background, p.colour), 8) << p.page;
    }
}

// An indirect target's pages are files beside its index: their sizes are read from them, and the pics fit.
TEST_F(CliFitTest, AnIndirectTargetsPagesAreMeasuredInTheirOwnFiles)
{
    const std::string indirect = work.str() + "indirect/";
    fs::create_directories(indirect);
    Tool("djvmcvt", {"-i", target, indirect, indirect + "index.djvu"});
    target = indirect + "index.djvu";
    Make("p001.sep.png", {"-size", "1288x1667", "xc:rgb(200,100,50)"});  // 1 % larger
    Make("p005.sep.ppm", {"-size", "430x556", "xc:rgb(120,60,160)", "-depth", "8"});  // a third, 1 % larger

    ProgramRun convert = Cli({"convert", "--dpi", "300", "--fit-to", target, scans()});
    ASSERT_EQ(convert.exitCode, 0) << convert.err;
    EXPECT_EQ(PicInfo(Pic("p001.sep")), "1275x1650, v24, 150 dpi");
    EXPECT_EQ(PicInfo(Pic("p005.sep")), "425x550, v24, 50 dpi");
    ProgramRun insert = Insert();
    ASSERT_EQ(insert.exitCode, 0) << insert.err;
    EXPECT_LE(LargestDeviation(Rendered(output(), 5, {"-mode=background"}), {120, 60, 160}), 8);

    // A page file that is not there fails the run with its name, and the old pics stay.
    std::string missing;
    for (const fs::directory_entry& file : fs::directory_iterator(indirect)) {
        if (file.path().filename() != "index.djvu"
            && Tool("djvudump", {file.path().string()}).find("FORM:DJVU ") != std::string::npos) {
            missing = file.path().string();
            break;
        }
    }
    ASSERT_FALSE(missing.empty());
    fs::remove(missing);
    convert = Cli({"convert", "--fit-to", target, scans()});
    EXPECT_EQ(convert.exitCode, 1);
    EXPECT_NE(convert.err.find(missing), std::string::npos) << convert.err;
    EXPECT_TRUE(fs::exists(Pic("p001.sep")));
}

// The entry's BSF is the reduction factor when it applies; without one the factor nearest to the sizes. The pic's
// resolution is the page's (150 dpi) divided by the factor, whatever --dpi says.
TEST_F(CliFitTest, TheFactorIsTheBsfOrTheNearestOne)
{
    Make("p001.sep.ppm", {"-size", "1288x1667", "xc:rgb(200,100,50)", "-depth", "8"});
    Make("p002.sep.ppm", {"-size", "640x826", "xc:rgb(200,100,50)", "-depth", "8"});

    ProgramRun convert = Cli({"convert", "--fit-to", target, scans()});
    ASSERT_EQ(convert.exitCode, 0) << convert.err;
    EXPECT_EQ(PicInfo(Pic("p001.sep")), "1275x1650, v24, 150 dpi");
    EXPECT_EQ(PicInfo(Pic("p002.sep")), "638x825, v24, 75 dpi");

    for (const char* dpi : {"100", "300", "1200"}) {
        convert = Cli({"convert", "--bsf", "3", "--dpi", dpi, "--fit-to", target, scans()});
        ASSERT_EQ(convert.exitCode, 0) << convert.err;
        EXPECT_EQ(PicInfo(Pic("p001.sep")), "425x550, v24, 50 dpi") << dpi;
        EXPECT_EQ(PicInfo(Pic("p002.sep")), "425x550, v24, 50 dpi") << dpi;
    }
    convert = Cli({"convert", "--bsf", "2", "--dpi", "300", "--fit-to", target, scans()});
    ASSERT_EQ(convert.exitCode, 0) << convert.err;
    EXPECT_EQ(PicInfo(Pic("p001.sep")), "638x825, v24, 75 dpi");
    EXPECT_EQ(PicInfo(Pic("p002.sep")), "638x825, v24, 75 dpi");
}

// Scans stored on their side, with the EXIF or TIFF orientation that turns them upright: fit to page measures
// the upright sizes, so they fit their pages as viewers show them, and the insertion has no size stop.
TEST_F(CliFitTest, ScansStoredOnTheirSideAreMeasuredUpright)
{
    const std::string jpeg = Make("p001.sep.jpg", {"-size", "1667x1288", "xc:rgb(200,100,50)", "-quality", "95"});
    Tool("exiftool", {"-q", "-overwrite_original", "-Orientation#=6", jpeg});
    const std::string tiff = Make("p002.sep.tif", {"-size", "1667x1288", "xc:rgb(30,160,90)", "-depth", "8"});
    Tool("tiffset", {"-s", "274", "8", tiff});

    ProgramRun convert = Cli({"convert", "--fit-to", target, scans()});
    ASSERT_EQ(convert.exitCode, 0) << convert.err;
    EXPECT_EQ(PicInfo(Pic("p001.sep")), "1275x1650, v24, 150 dpi");
    EXPECT_EQ(PicInfo(Pic("p002.sep")), "1275x1650, v24, 150 dpi");
    ProgramRun insert = Insert();
    EXPECT_EQ(insert.exitCode, 0) << insert.err;
}

// A FIFO among the scans is neither measured nor read (either would wait for a writer): its entry fails with
// the reason, and the run ends.
TEST_F(CliFitTest, AFifoAmongTheScansFailsAndHoldsNothing)
{
    const std::string fifo = scans() + "p002.sep.jpg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::vector<std::string>& options : {std::vector<std::string> {}, {"--fit-to", target}}) {
        std::vector<std::string> arguments {"convert"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(scans());
        ProgramRun run = Cli(arguments);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("fi_c44 said: \"\"" + fifo + "\": not a regular file\"\n"), std::string::npos)
            << run.err;
        EXPECT_FALSE(fs::exists(Pic("p002.sep")));
    }
}

// A page number beyond the book's five pages: the scan is encoded as it is, with a warning, and the run succeeds.
TEST_F(CliFitTest, APageNotInTheBookIsWarnedOfAndItsScanEncodedAsItIs)
{
    const std::string scan = Make("p009.sep.ppm", {"-size", "1288x1667", "xc:rgb(200,100,50)", "-depth", "8"});
    ProgramRun convert = Cli({"convert", "--bsf", "3", "--dpi", "300", "--fit-to", target, scans()});
    EXPECT_EQ(convert.exitCode, 0) << convert.err;
    EXPECT_NE(convert.err.find("The page number 9 of \"" + scan
                  + "\" is not among the document's 5 pages: its pic is encoded as it is, not fitted to a page."),
        std::string::npos)
        << convert.err;
    EXPECT_EQ(PicInfo(Pic("p009.sep")), "430x556, v24, 100 dpi");
}

TEST_F(CliFitTest, ASubscanOfAnotherShapeFailsAndNothingIsInsertedForIt)
{
    const std::string square = Make("p004.sep.png", {"-size", "1275x1275", "xc:rgb(200,100,50)"});

    ProgramRun convert = Cli({"convert", "--fit-to", target, scans()});
    EXPECT_EQ(convert.exitCode, 1);
    EXPECT_NE(convert.err.find("The shape of the illustration \"" + square
                  + "\" (1275 x 1275) differs from the shape of its page 4 (1275 x 1650)\nby more than 2 %: it is not "
                    "stretched to fit the page."),
        std::string::npos)
        << convert.err;
    EXPECT_EQ(convert.out, "");
    EXPECT_TRUE(convert.err.ends_with("Conversion failed.\nPics made: 0 of 1.\n")) << convert.err;
    EXPECT_FALSE(fs::exists(Pic("p004.sep")));

    ProgramRun insert = Insert();
    EXPECT_EQ(insert.exitCode, 2) << insert.err;
    EXPECT_NE(insert.err.find("is not found"), std::string::npos) << insert.err;
    if (fs::exists(output())) {
        Pixmap before = Rendered(target, 4, {"-subsample=8"});
        Pixmap after = Rendered(output(), 4, {"-subsample=8"});
        EXPECT_LT(MeanDifference(before, after), 0.01);
    }
}

// Without the option, or with it but no target, the pic keeps the subscan's size and the size stop stays.
TEST_F(CliFitTest, WithoutFitTheSizeStopIsUnchanged)
{
    Make("p001.sep.ppm", {"-size", "1288x1667", "xc:rgb(200,100,50)", "-depth", "8"});
    SettingsStore settings(program / "settings.ini");
    for (int stored : {0, 1}) {
        SCOPED_TRACE(stored);
        settings.WriteInt(kSectionGeneral, "CheckFitToPage", stored);  // quillory-cli has no target without --fit-to
        ProgramRun convert = Cli({"convert", scans()});
        ASSERT_EQ(convert.exitCode, 0) << convert.err;
        EXPECT_EQ(PicInfo(Pic("p001.sep")), "1288x1667, v24, 100 dpi");

        ProgramRun insert = Insert();
        EXPECT_EQ(insert.exitCode, 2) << insert.err;
        EXPECT_NE(insert.err.find("The sizes of the illustration \"p001.sep.ppm\" do not correlate with the sizes"),
            std::string::npos)
            << insert.err;
    }
}

TEST_F(CliFitTest, ATargetThatCannotBeReadFailsTheRunAndKeepsTheOldPics)
{
    Make("p001.sep.ppm", {"-size", "425x550", "xc:rgb(200,100,50)", "-depth", "8"});
    ASSERT_EQ(Cli({"convert", scans()}).exitCode, 0);
    const std::string notDjVu = work.Write("notes.djvu", "not a DjVu file");

    for (const std::string& bad : {notDjVu, work.str() + "missing.djvu"}) {
        ProgramRun convert = Cli({"convert", "--fit-to", bad, scans()});
        EXPECT_EQ(convert.exitCode, 1) << bad;
        EXPECT_NE(convert.err.find(bad), std::string::npos) << convert.err;
        EXPECT_TRUE(fs::exists(Pic("p001.sep"))) << bad;
    }
    EXPECT_EQ(Cli({"convert", "--fit-to"}).exitCode, 64);
}

}  // namespace
