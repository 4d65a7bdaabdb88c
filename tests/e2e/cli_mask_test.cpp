// Pics encoded with their pages' masks: a book made with cjb2, minidjvu (a shared dictionary), c44 (a picture
// page without mask) and djvumake (a colour foreground), colour scans of its pages made with ImageMagick,
// converted with `quillory-cli convert --target` and inserted; checked with djvudump, djvuextract and ddjvu.

#include "e2e/DjVuDocuments.h"
#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

using namespace quillory;
using namespace quillory::testing;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 800;
const std::string kPageSize = "600x800";
const std::string kScanSize = "300x400";  // the pages reduced by 2
constexpr int kTextLines[] = {120, 200, 300, 600, 400};  // the base line of each page's text

// A book of five 600 x 800 pages at 150 dpi: 1 a cjb2 mask; 2 and 3 minidjvu's masks sharing a dictionary;
// 4 a picture without mask; 5 a mask with a colour foreground (FG44). `variant` changes the text of page 2,
// whose dictionary page 3 shares, so both masks differ.
std::string MakeBook(const std::string& folder, const std::string& variant)
{
    fs::create_directories(folder);
    auto text = [&](const std::string& name, const std::string& words, int y) {
        Tool("convert",
            {"-size", kPageSize, "xc:white", "-font", "DejaVu-Sans", "-pointsize", "34", "-fill", "black", "-annotate",
                "+40+" + std::to_string(y), words, "-monochrome", folder + name});
    };
    text("one.pbm", "The first page of text", kTextLines[0]);
    text("two.pbm", "Shared shapes " + variant, kTextLines[1]);
    text("three.pbm", "Shapes shared again", kTextLines[2]);
    text("five.pbm", "Coloured letters", kTextLines[4]);
    Tool("cjb2", {"-dpi", "150", folder + "one.pbm", folder + "one.djvu"});
    Tool("minidjvu", {"-d", "150", "-p", "2", folder + "two.pbm", folder + "three.pbm", folder + "shared.djvu"});
    Tool("convert", {"-size", kPageSize, "gradient:#3060a0-#a0c060", "-depth", "8", folder + "photo.ppm"});
    Tool("c44", {"-dpi", "150", folder + "photo.ppm", folder + "four.djvu"});
    Tool("cjb2", {"-dpi", "150", folder + "five.pbm", folder + "five.mask.djvu"});
    Tool("djvuextract", {folder + "five.mask.djvu", "Sjbz=" + folder + "five.sjbz"});
    Tool("convert", {"-size", "50x67", "gradient:#c01040-#1040c0", "-depth", "8", folder + "fg.ppm"});
    Tool("c44", {"-slice", "100", folder + "fg.ppm", folder + "fg.djvu"});
    Tool("djvuextract", {folder + "fg.djvu", "BG44=" + folder + "fg.iw44"});
    Tool(
        "djvumake", {folder + "five.djvu", "INFO=,,150", "Sjbz=" + folder + "five.sjbz", "FG44=" + folder + "fg.iw44"});
    const std::string book = folder + "book.djvu";
    Tool("djvm", {"-c", book, folder + "one.djvu", folder + "shared.djvu", folder + "four.djvu", folder + "five.djvu"});
    return book;
}

// The chunks of every page of a document, by page (from 1), as its split page files hold them.
std::map<int, std::vector<IffChunk>> ChunksByPage(const std::string& document)
{
    TempFolder split;
    SplitInto(document, split.str());
    std::map<int, std::vector<IffChunk>> pages;
    for (const Component& component : ComponentsOf(document)) {
        if (component.page > 0)
            pages[component.page] = PageChunks(FileBytes(split.str() + component.id));
    }
    return pages;
}

// The ID and size of each chunk but those of `ids`, in ID order (the rebuild puts a foreground first), each with
// a mark of whether its data is `other`'s chunk of that ID.
std::multiset<std::string> KeptChunks(
    const std::vector<IffChunk>& chunks, const std::vector<IffChunk>& other, const std::vector<std::string>& ids)
{
    std::multiset<std::string> kept;
    for (const IffChunk& chunk : chunks) {
        if (std::find(ids.begin(), ids.end(), chunk.id) != ids.end())
            continue;
        const bool same = std::find(other.begin(), other.end(), chunk) != other.end();
        kept.insert(chunk.id + " " + std::to_string(chunk.data.size()) + (same ? "" : " changed"));
    }
    return kept;
}

class CliMaskTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_books = new TempFolder;
        s_book = MakeBook(s_books->str() + "a/", "aaa bbb");
        s_changed = MakeBook(s_books->str() + "b/", "ccc ddd");
    }
    static void TearDownTestSuite()
    {
        delete s_books;
        s_books = nullptr;
    }

    void SetUp() override
    {
        WriteQuietSettings(program / "settings.ini");
        fs::create_directories(scans());
        // A colour scan of each page: a gradient with text printed where the page's mask has its text, reduced.
        for (int page = 1; page <= 5; ++page)
            Scan(page, kScanSize);
    }

    std::string scans() const { return work.str() + "scans/"; }
    std::string Pic(int page) const { return program / ("tmp/images/p" + std::to_string(page) + ".sep.djvu"); }

    void Scan(int page, const std::string& size) const
    {
        Tool("convert",
            {"-size", kPageSize, "gradient:#f0e0c0-#c0d0f0", "-fill", "black", "-font", "DejaVu-Sans", "-pointsize",
                "34", "-annotate", "+40+" + std::to_string(kTextLines[page - 1]), "Scanned text", "-resize", size + "!",
                "-depth", "8", scans() + "p" + std::to_string(page) + ".sep.ppm"});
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
    ProgramRun Insert(const std::string& book) const
    {
        return Cli({"insert", "--target", book, "--output", work.str() + "out.djvu", scans()});
    }
    // The pics of pages 1 to 5, by page.
    std::map<int, std::string> Pics() const
    {
        std::map<int, std::string> pics;
        for (int page = 1; page <= 5; ++page)
            pics[page] = FileBytes(Pic(page));
        return pics;
    }
    std::string Manifest() const { return FileBytes(program / "tmp/images/masks.txt"); }

    // Puts a shell script in the place of the program folder's tool `name`, which stays as `name`.real.
    void ReplaceTool(const std::string& name, const std::string& script) const
    {
        const std::string tool = program / name;
        if (!fs::exists(tool + ".real"))
            fs::rename(tool, tool + ".real");
        std::ofstream(tool) << "#!/bin/sh\n" << script;
        fs::permissions(tool, fs::perms::owner_all);
    }
    // djvupagemask draws its masks as it does, and then answers `answer` ("none", "error<tab>REASON") for each.
    void AnswerForMasks(const std::string& answer) const
    {
        ReplaceTool("djvupagemask", "\"$0.real\" \"$@\" || exit\nsed -i 's/\tmask\t.*/\t" + answer + "/' \"$2\"\n");
    }

    static TempFolder* s_books;
    static std::string s_book;
    static std::string s_changed;
    ProgramFolderCopy program;
    TempFolder work;
};

TempFolder* CliMaskTest::s_books = nullptr;
std::string CliMaskTest::s_book;
std::string CliMaskTest::s_changed;

// The pages with a mask get masked pics; the picture page's is plain, with a warning; --no-mask, and no book,
// give the plain pics, byte for byte.
TEST_F(CliMaskTest, PagesWithAMaskGetMaskedPicsAndTheRestArePlain)
{
    ProgramRun noBook = Convert({});
    ASSERT_EQ(noBook.exitCode, 0) << noBook.err;
    EXPECT_NE(noBook.err.find("no book is given (--target BOOK)"), std::string::npos) << noBook.err;
    const std::map<int, std::string> plain = Pics();
    EXPECT_FALSE(fs::exists(program / "tmp/images/masks.txt"));

    ProgramRun noMask = Convert({"--no-mask", "--target", s_book});
    ASSERT_EQ(noMask.exitCode, 0) << noMask.err;
    EXPECT_EQ(noMask.err.find("without"), std::string::npos) << noMask.err;
    EXPECT_TRUE(Pics() == plain) << "--no-mask is not plain";

    ProgramRun masked = Convert({"--target", s_book});
    ASSERT_EQ(masked.exitCode, 0) << masked.err;
    EXPECT_NE(
        masked.err.find("\"p4.sep.ppm\" is encoded without a mask: page 4 of the book has none."), std::string::npos)
        << masked.err;
    const std::map<int, std::string> pics = Pics();
    EXPECT_TRUE(pics.at(4) == plain.at(4)) << "page 4 is masked";
    for (int page : {1, 2, 3, 5}) {
        EXPECT_TRUE(pics.at(page) != plain.at(page)) << "page " << page << " is plain";
        EXPECT_NE(Manifest().find("p" + std::to_string(page) + ".sep.djvu\t" + std::to_string(page) + "\t"),
            std::string::npos)
            << Manifest();
        Pixmap decoded = Rendered(Pic(page), 1, {});
        EXPECT_EQ(decoded.width, 300);
        EXPECT_EQ(decoded.height, 400);
    }
    EXPECT_EQ(Manifest().find("p4.sep.djvu"), std::string::npos) << Manifest();
}

// A scan numbered outside the book and one whose size fits no factor give plain pics and a warning each; the
// run still succeeds.
TEST_F(CliMaskTest, APageOutsideTheBookAndASizeThatDoesNotFitGivePlainPics)
{
    Scan(1, "301x400");
    fs::rename(scans() + "p2.sep.ppm", scans() + "p9.sep.ppm");
    ProgramRun masked = Convert({"--target", s_book});
    ASSERT_EQ(masked.exitCode, 0) << masked.err;
    EXPECT_NE(masked.err.find("\"p9.sep.ppm\" is encoded without a mask: the book has no page 9 (it has 5 pages)."),
        std::string::npos)
        << masked.err;
    EXPECT_NE(
        masked.err.find("\"p1.sep.ppm\" is encoded without a mask: its pic (301 x 400) is not page 1 (600 x 800)"),
        std::string::npos)
        << masked.err;
    const std::string masks = Manifest();
    const std::map<int, std::string> pics = Pics();
    ProgramRun plain = Convert({"--no-mask", "--target", s_book});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_TRUE(FileBytes(Pic(1)) == pics.at(1)) << "the pic of another size is masked";
    EXPECT_EQ(FileBytes(program / "tmp/images/p9.sep.djvu").empty(), false);
    EXPECT_EQ(masks.find("p1.sep.djvu"), std::string::npos) << masks;
    EXPECT_EQ(masks.find("p9.sep.djvu"), std::string::npos) << masks;
    EXPECT_NE(masks.find("p3.sep.djvu\t3\t"), std::string::npos) << masks;
}

// The masked pics become their pages' backgrounds and fill them; every other chunk of every page stays.
TEST_F(CliMaskTest, MaskedPicsFillTheirPagesAndTheOtherChunksStay)
{
    ASSERT_EQ(Convert({"--target", s_book}).exitCode, 0);
    ProgramRun insert = Insert(s_book);
    ASSERT_EQ(insert.exitCode, 0) << insert.err;
    const std::string output = work.str() + "out.djvu";
    const std::map<int, std::vector<IffChunk>> before = ChunksByPage(s_book);
    const std::map<int, std::vector<IffChunk>> after = ChunksByPage(output);
    ASSERT_EQ(after.size(), before.size());
    for (int page = 1; page <= 5; ++page) {
        SCOPED_TRACE(page);
        // djvumake writes INFO afresh and may add a black foreground for a mask alone.
        const std::vector<std::string> remade {"INFO", "BG44", "FGbz"};
        EXPECT_EQ(
            KeptChunks(after.at(page), before.at(page), remade), KeptChunks(before.at(page), after.at(page), remade));
        Pixmap background = Rendered(output, page, {"-mode=background"});
        EXPECT_EQ(background.width, kWidth);
        EXPECT_EQ(background.height, kHeight);
    }
}

// Insert stops before any page is rebuilt when a masked pic goes to a page of another mask: a changed book, or
// another page of the same size.
TEST_F(CliMaskTest, AMaskedPicForAnotherMaskStopsTheInsertion)
{
    ASSERT_EQ(Convert({"--target", s_book}).exitCode, 0);
    ProgramRun changed = Insert(s_changed);
    EXPECT_EQ(changed.exitCode, 2) << changed.err;
    EXPECT_NE(changed.err.find("The pic \"p2.sep.djvu\" was encoded with the mask of another page or book"),
        std::string::npos)
        << changed.err;
    EXPECT_NE(changed.err.find("page 2 of \"" + s_changed + "\". Convert it again"), std::string::npos) << changed.err;
    EXPECT_FALSE(fs::exists(work.str() + "out.djvu"));

    ProgramRun otherPage
        = Cli({"insert", "--target", s_book, "--output", work.str() + "out.djvu", scans() + "p1.sep.ppm=3"});
    EXPECT_EQ(otherPage.exitCode, 2) << otherPage.err;
    EXPECT_NE(otherPage.err.find("\"p1.sep.djvu\""), std::string::npos) << otherPage.err;
    EXPECT_FALSE(fs::exists(work.str() + "out.djvu"));

    // Converted again for the changed book, the pics go in.
    ASSERT_EQ(Convert({"--target", s_changed}).exitCode, 0);
    ProgramRun again = Insert(s_changed);
    EXPECT_EQ(again.exitCode, 0) << again.err;
}

// The mean colour of a page's pixels in a rectangle that are white in `text` (a PPM of the text layer), and its
// hue (degrees) and saturation (0 ... 1).
struct MeanColour {
    double red = 0, green = 0, blue = 0, hue = 0, saturation = 0;
};

MeanColour MeanColourOutsideText(const Pixmap& page, const Pixmap& text, int left, int top, int right, int bottom)
{
    MeanColour mean;
    long pixels = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const std::size_t at = (std::size_t(y) * std::size_t(page.width) + std::size_t(x)) * 3;
            if (std::uint8_t(text.rgb[at]) < 128)
                continue;
            mean.red += std::uint8_t(page.rgb[at]);
            mean.green += std::uint8_t(page.rgb[at + 1]);
            mean.blue += std::uint8_t(page.rgb[at + 2]);
            ++pixels;
        }
    }
    mean.red /= double(pixels), mean.green /= double(pixels), mean.blue /= double(pixels);
    const double high = std::max({mean.red, mean.green, mean.blue}), low = std::min({mean.red, mean.green, mean.blue});
    mean.saturation = high > 0 ? (high - low) / high : 0;
    if (high > low) {
        double hue = high == mean.red ? (mean.green - mean.blue) / (high - low)
            : high == mean.green     ? 2 + (mean.blue - mean.red) / (high - low)
                                     : 4 + (mean.red - mean.green) / (high - low);
        mean.hue = hue < 0 ? hue * 60 + 360 : hue * 60;
    }
    return mean;
}

// An orange square hatched in black with lines of 1 px 12 px apart, which the widened mask covers whole (c44 then
// filled it from the paper around: near white), keeps its hue in the inserted page, as the plain pic does.
TEST_F(CliMaskTest, AHatchedTintKeepsItsHueUnderTheMask)
{
    const std::string f = work.str() + "hatched/";
    fs::create_directories(f + "scans");
    // 600 x 600 at 300 dpi, scanned at a third: the hatching over 60 ... 539 x 60 ... 479, a caption under it.
    Tool("convert",
        {"-size", "600x600", "xc:white", "-fx", "i >= 60 && i < 540 && j >= 60 && j < 480 && (i + j) % 12 == 0 ? 0 : 1",
            "-fill", "black", "-font", "DejaVu-Sans", "-pointsize", "30", "-annotate", "+60+550", "Plate 1",
            "-monochrome", f + "page.pbm"});
    Tool("convert", {f + "page.pbm", "-depth", "8", f + "text.ppm"});
    Tool("cjb2", {"-dpi", "300", f + "page.pbm", f + "page.djvu"});
    Tool("djvm", {"-c", f + "book.djvu", f + "page.djvu"});
    Tool("convert",
        {"-size", "600x600", "xc:#fbf9f3", "-fill", "#f0a040", "-draw", "rectangle 60,60 539,479", f + "page.pbm",
            "-compose", "multiply", "-composite", "-resize", "200x200", "-depth", "8", f + "scans/p1.sep.ppm"});
    const Pixmap text = ParsedPpm(FileBytes(f + "text.ppm"));
    auto inserted = [&](const std::vector<std::string>& options) {
        std::vector<std::string> convert {"convert", "--target", f + "book.djvu"};
        convert.insert(convert.end(), options.begin(), options.end());
        convert.push_back(f + "scans/");
        ProgramRun run = Cli(convert);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        run = Cli({"insert", "--target", f + "book.djvu", "--output", f + "out.djvu", f + "scans/"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return MeanColourOutsideText(Rendered(f + "out.djvu", 1, {}), text, 72, 72, 528, 468);
    };
    const MeanColour plain = inserted({"--no-mask"});
    const MeanColour masked = inserted({});
    EXPECT_NE(Manifest().find("p1.sep.djvu\t1\t"), std::string::npos) << Manifest();
    // Orange is 34 degrees, at a saturation of 0.73.
    for (const MeanColour& colour : {plain, masked}) {
        SCOPED_TRACE(&colour == &plain ? "plain" : "masked");
        EXPECT_NEAR(colour.hue, 34, 8) << colour.red << " " << colour.green << " " << colour.blue;
        EXPECT_GT(colour.saturation, 0.5);
    }
    // And nearer the printed tint (240, 160, 64) than the plain pic, which the scan's blur darkens.
    auto distance = [](const MeanColour& c) { return std::hypot(c.red - 240, c.green - 160, c.blue - 64); };
    EXPECT_LT(distance(masked), distance(plain));
}

// --fit means --target BOOK --fit-to's fitting; alone it is a usage error.
TEST_F(CliMaskTest, FitNeedsTheTargetBook)
{
    ProgramRun alone = Convert({"--fit"});
    EXPECT_EQ(alone.exitCode, 64) << alone.err;
    EXPECT_NE(alone.err.find("--fit needs the book"), std::string::npos) << alone.err;

    Scan(1, "303x404");  // 1 % larger: fitted to 300 x 400
    ProgramRun fitted = Convert({"--target", s_book, "--fit"});
    ASSERT_EQ(fitted.exitCode, 0) << fitted.err;
    EXPECT_NE(Manifest().find("p1.sep.djvu\t1\t"), std::string::npos) << Manifest();
    const std::string pic = FileBytes(Pic(1));
    ASSERT_EQ(Convert({"--fit-to", s_book}).exitCode, 0);
    EXPECT_TRUE(FileBytes(Pic(1)) == pic) << "--fit-to differs from --target --fit";
}

// The smallest and the largest factor of the background's grid, 1 and 12, mask their pics.
TEST_F(CliMaskTest, TheSmallestAndTheLargestFactorMaskTheirPics)
{
    const struct {
        std::string size;
        std::string factor;
    } cases[] = {{kPageSize, "1"}, {"50x67", "12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        Scan(1, c.size);
        ASSERT_EQ(Convert({"--no-mask", "--target", s_book}).exitCode, 0);
        const std::string plain = FileBytes(Pic(1));
        ProgramRun masked = Convert({"--target", s_book});
        ASSERT_EQ(masked.exitCode, 0) << masked.err;
        EXPECT_EQ(masked.err.find("\"p1.sep.ppm\" is encoded without a mask"), std::string::npos) << masked.err;
        EXPECT_NE(Manifest().find("p1.sep.djvu\t1\t" + c.factor + "\t"), std::string::npos) << Manifest();
        EXPECT_TRUE(FileBytes(Pic(1)) != plain) << "the pic is plain";
    }
}

// A mask that the encoder refuses (a wrapper hands it a PBM that is not there) leaves the pic plain, out of the
// manifest, and the run says why.
TEST_F(CliMaskTest, APicWhoseMaskTheEncoderRefusedIsNotInTheManifest)
{
    ASSERT_EQ(Convert({"--no-mask", "--target", s_book}).exitCode, 0);
    const std::map<int, std::string> plain = Pics();
    ReplaceTool("fi_c44",
        "for argument do\n    shift\n    case $previous in -mask|-await-mask) argument=/nonexistent/mask.pbm;; esac\n"
        "    set -- \"$@\" \"$argument\"\n    previous=$argument\ndone\nexec \"$0.real\" \"$@\"\n");

    ProgramRun masked = Convert({"--target", s_book});
    ASSERT_EQ(masked.exitCode, 0) << masked.err;
    for (int page : {1, 2, 3, 5}) {
        SCOPED_TRACE(page);
        EXPECT_NE(masked.err.find("\"p" + std::to_string(page)
                      + ".sep.ppm\" is encoded without a mask: the mask \"/nonexistent/mask.pbm\" is not a PBM file"),
            std::string::npos)
            << masked.err;
    }
    EXPECT_TRUE(Pics() == plain) << "a pic is masked";
    EXPECT_FALSE(fs::exists(program / "tmp/images/masks.txt")) << Manifest();
}

// A page whose mask cannot be drawn gives the plain pic: its encoder is not told to take the PBM, even one that
// was written.
TEST_F(CliMaskTest, AMaskThatCannotBeDrawnGivesThePlainPic)
{
    ASSERT_EQ(Convert({"--no-mask", "--target", s_book}).exitCode, 0);
    const std::map<int, std::string> plain = Pics();
    AnswerForMasks("error\tbroken page");

    ProgramRun masked = Convert({"--target", s_book});
    ASSERT_EQ(masked.exitCode, 0) << masked.err;
    EXPECT_NE(masked.err.find("\"p1.sep.ppm\" is encoded without a mask: the mask of page 1 cannot be read (broken "
                              "page)."),
        std::string::npos)
        << masked.err;
    EXPECT_EQ(masked.err.find("is not a PBM file"), std::string::npos) << masked.err;
    EXPECT_TRUE(Pics() == plain) << "a pic is masked";
    EXPECT_FALSE(fs::exists(program / "tmp/images/masks.txt")) << Manifest();
}

// A book in a folder whose name is not UTF-8 (DjVuLibre's tools open no such path), bundled under a name that is
// not UTF-8 either or split into an indirect one: its masks are drawn, and the pics and their records are those of
// the same book elsewhere; the fit reads its page sizes the same way.
TEST_F(CliMaskTest, ABookUnderANameThatIsNotUtf8MasksAndFitsThePicsAsElsewhere)
{
    ASSERT_EQ(Convert({"--target", s_book}).exitCode, 0);
    const std::map<int, std::string> masked = Pics();
    const std::string masks = Manifest();
    ASSERT_EQ(Convert({"--fit", "--target", s_book}).exitCode, 0);
    const std::map<int, std::string> fitted = Pics();
    const std::string fittedPages = FileBytes(program / "tmp/images/pages.txt");

    TempFolder outer;
    const std::string odd = outer.str() + "books \xff\xfe/";
    fs::create_directories(odd);
    fs::copy_file(s_book, odd + "book \xfe.djvu");
    fs::create_directories(outer.str() + "indirect");
    Tool("djvmcvt", {"-i", s_book, outer.str() + "indirect", "index.djvu"});
    fs::rename(outer.str() + "indirect", odd + "indirect");
    for (const std::string& book : {odd + "book \xfe.djvu", odd + "indirect/index.djvu"}) {
        SCOPED_TRACE(book.substr(odd.size()));
        const ProgramRun run = Convert({"--target", book});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("cannot"), std::string::npos) << run.err;
        EXPECT_TRUE(Pics() == masked) << "the pics differ from the book's elsewhere";
        EXPECT_EQ(Manifest(), masks);
        const ProgramRun fit = Convert({"--fit", "--target", book});
        ASSERT_EQ(fit.exitCode, 0) << fit.err;
        EXPECT_TRUE(Pics() == fitted) << "the fitted pics differ from the book's elsewhere";
        EXPECT_EQ(FileBytes(program / "tmp/images/pages.txt"), fittedPages);
    }

    // The program folder too: the masks are drawn into a work folder whose path is not UTF-8.
    const fs::path built = fs::path(program.path()).parent_path();
    const fs::path moved = outer.path() / "program \xff";
    fs::rename(built, moved);
    const ProgramRun run = RunProgram({(moved / "quillory-cli").string(), "convert", "--target", odd + "book \xfe.djvu",
        scans()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (int page = 1; page <= 5; ++page) {
        EXPECT_TRUE(FileBytes((moved / ("tmp/images/p" + std::to_string(page) + ".sep.djvu")).string())
            == masked.at(page))
            << "page " << page;
    }
    EXPECT_EQ(FileBytes((moved / "tmp/images/masks.txt").string()), masks);
    fs::rename(moved, built);
}

// The masks are drawn two pages a process, in order, at one job as on several: the first encoder, which takes its
// PPM as it is and awaits its mask at once, does not wait for the last page's (one process of every page, as one
// job had, kept it waiting for all of them).
TEST_F(CliMaskTest, MasksAreDrawnTwoPagesAProcessAtEveryNumberOfJobs)
{
    const std::string log = work.str() + "processes";
    // djvupagemask as it is, noting the pages of each process in a line.
    ReplaceTool("djvupagemask",
        "\"$0.real\" \"$@\" || exit\nshift 2\npages=\nfor order do pages=\"$pages ${order%%:*}\"; done\n"
        "echo $pages >> '"
            + log + "'\n");
    for (const char* jobs : {"1", "8"}) {
        SCOPED_TRACE(jobs);
        fs::remove(log);
        ProgramRun masked = Convert({"--jobs", jobs, "--target", s_book});
        ASSERT_EQ(masked.exitCode, 0) << masked.err;
        std::vector<std::string> processes;
        std::ifstream file(log);
        for (std::string line; std::getline(file, line);)
            processes.push_back(line);
        std::sort(processes.begin(), processes.end());
        EXPECT_EQ(processes, (std::vector<std::string> {"1 2", "3 4", "5"}));
    }
}

// Insert stops before any page is rebuilt when a masked pic goes to a page that has no mask, or whose mask cannot
// be drawn now.
TEST_F(CliMaskTest, AMaskedPicForAPageWithoutAMaskOrOneThatCannotBeDrawnStopsTheInsertion)
{
    ASSERT_EQ(Convert({"--target", s_book}).exitCode, 0);
    const std::string output = work.str() + "out.djvu";
    const std::string stale = "The pic \"p1.sep.djvu\" was encoded with the mask of another page or book";
    // Without the pages' manifest (a pics folder of an older Quillory), the masks' check is the one that tells.
    fs::remove(program / "tmp/images/pages.txt");
    ProgramRun picturePage = Cli({"insert", "--target", s_book, "--output", output, scans() + "p1.sep.ppm=4"});
    EXPECT_EQ(picturePage.exitCode, 2) << picturePage.err;
    EXPECT_NE(picturePage.err.find(stale), std::string::npos) << picturePage.err;
    EXPECT_FALSE(fs::exists(output));

    for (const std::string answer : {"none", "error\tbroken page"}) {
        SCOPED_TRACE(answer);
        AnswerForMasks(answer);
        ProgramRun insert = Insert(s_book);
        EXPECT_EQ(insert.exitCode, 2) << insert.err;
        EXPECT_NE(insert.err.find(stale), std::string::npos) << insert.err;
        EXPECT_FALSE(fs::exists(output));
    }
}

}  // namespace
