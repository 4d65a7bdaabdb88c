// quillory-cli convert and view, run from a program folder of the test's own on images the test makes, with
// the real fi_c44 and djvm; the pics are checked with ddjvu and djvudump.

#include "e2e/DjVuDocuments.h"
#include "settings/SettingsStore.h"
#include "support/BackgroundRun.h"
#include "support/FolderBytes.h"
#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

using namespace quillory;
using namespace quillory::testing;
namespace fs = std::filesystem;

namespace {

// One input image and how to make it. `width` and `height` repeat the size given in
// `makeArguments`; the tests reckon a pic's expected size from them, so the two must be changed
// together. The extension of `name` picks the format ImageMagick writes, and the rest of it names
// the pic.
struct Image {
    std::string name;
    std::vector<std::string> makeArguments;  // ImageMagick's, before the output name
    int width;
    int height;
};

// Several formats FreeImage reads: 24-bit colour and 8-bit greyscale.
const std::vector<Image> kImages {
    {"p1.sep.jpg", {"-size", "301x203", "plasma:fractal"}, 301, 203},
    {"p2.sep.ppm", {"-size", "250x160", "gradient:red-blue", "-depth", "8"}, 250, 160},
    {"p3.sep.pgm", {"-size", "199x100", "gradient:white-black", "-colorspace", "gray", "-depth", "8"}, 199, 100},
    {"p4.sep.bmp", {"-size", "120x91", "xc:orange", "-depth", "8", "-type", "TrueColor"}, 120, 91},
    {"p5.sep.tif", {"-size", "160x100", "plasma:", "-depth", "8", "-compress", "none"}, 160, 100},
    {"p10.sep.gif", {"-size", "64x49", "gradient:black-white", "-colorspace", "gray"}, 64, 49},
};

// Divides rounding up, for a value of zero or more and a divisor above zero: 301 by 3 is (301 + 2)
// / 3 = 101, while 250 by 2 is 251 / 2 = 125, as an exact quotient is not raised.
int Ceil(int value, int divisor)
{
    return (value + divisor - 1) / divisor;
}

// The fixture shared by the tests below. GoogleTest builds it anew for each test, so settings,
// pics and scans of one test are not seen by the next; within a test they stay from one run of the
// program to the next.
class CliConvertTest : public ::testing::Test {
protected:
    // Adds the images to the scans folder, leaving what is already there, so a test can call it
    // again after a conversion. The ASSERT leaves only this helper: the calling test goes on after
    // a failure.
    void MakeImages(const std::vector<Image>& images) const
    {
        for (const Image& image : images) {
            std::vector<std::string> command {"/usr/bin/convert"};
            command.insert(command.end(), image.makeArguments.begin(), image.makeArguments.end());
            // A format prefix on the output name takes precedence over the extension in
            // ImageMagick; BMP3 is the older, plain form of the BMP header.
            std::string format = image.name.ends_with(".bmp") ? "BMP3:" : "";
            command.push_back(format + scans.str() + image.name);
            ASSERT_EQ(RunProgram(command).exitCode, 0) << image.name;
        }
    }
    ProgramRun Cli(std::vector<std::string> arguments) const
    {
        // The program's own path goes first, as the command to run; the callers give only what
        // follows it.
        arguments.insert(arguments.begin(), program / "quillory-cli");
        return RunProgram(arguments);
    }
    std::string Pic(const std::string& imageName) const
    {
        // Only the last extension is replaced: "p1.sep.jpg" gives "p1.sep.djvu". Two images that
        // differ in nothing but that extension therefore share one pic.
        return program / ("tmp/images/" + imageName.substr(0, imageName.rfind('.')) + ".djvu");
    }
    // The page size of a pic as ddjvu decodes it.
    static std::pair<int, int> DecodedSize(const std::string& pic)
    {
        TempFolder out;
        ProgramRun run = RunProgram({"/usr/bin/ddjvu", "-format=pnm", "-page=1", pic, out.str() + "page.pnm"});
        EXPECT_EQ(run.exitCode, 0) << pic << ": " << run.err;
        // A PNM file starts with its magic number, width and height as text, whatever its kind, so
        // the pixels need not be read. If the header is empty, the size stays 0 by 0.
        std::istringstream header(out.Read("page.pnm"));
        std::string magic;
        int width = 0, height = 0;
        header >> magic >> width >> height;
        return {width, height};
    }
    // Puts a shell script in the place of fi_c44: `body` runs with $source and $pic set from the arguments and
    // $here the scans folder.
    void InstallEncoderScript(const std::string& body) const
    {
        // The old encoder goes first because `copy_file` without options fails on a target that
        // exists.
        fs::remove(program / "fi_c44");
        // The loop moves each argument along, so at its end `pic` holds the last argument and
        // `source` the one before it, whatever options precede them: after "-x 1 a.tif a.djvu"
        // they are a.tif and a.djvu.
        scans.Write("fi_c44",
            "#!/bin/sh\nfor argument; do source=$pic; pic=$argument; done\nhere=" + scans.str() + "\n" + body);
        fs::copy_file(scans.str() + "fi_c44", program / "fi_c44");
        // The program starts this file as a command, so the script must be executable by its
        // owner.
        fs::permissions(program / "fi_c44", fs::perms::owner_all);
    }
    // The last line that is not empty, without its line end: "a\nb\n\n" gives "b". Where a search
    // finds nothing, npos + 1 wraps to 0, so a text of one line comes back whole and an empty one
    // stays empty.
    static std::string LastLine(const std::string& text)
    {
        std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
        return trimmed.substr(trimmed.rfind('\n') + 1);
    }

    ProgramFolderCopy program;
    TempFolder scans;
};

// Sets an image's own BSF against the one on the command line. An own BSF in force wins over
// --bsf, one that is only kept does not, and the options of the run must not be written to the
// settings.
TEST_F(CliConvertTest, EncodesEveryImageAtTheSizeItsBsfGives)
{
    MakeImages(kImages);
    SettingsStore settings(program / "settings.ini");
    settings.WriteString(kSectionGeneral, "Language", "english");
    settings.WriteString(kSectionCurrent, "p2.sep.ppm", "1:1:0:10:0");  // own BSF "2", in force
    settings.WriteString(kSectionCurrent, "p3.sep.pgm", "1:0:4:0:1");  // own BSF "6", only kept

    ProgramRun run = Cli({"convert", "--bsf", "3", "--quality", "20", "--dpi", "300", scans.str()});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");  // results only: convert has none
    EXPECT_EQ(LastLine(run.err), "Conversion successfully ended.");
    EXPECT_NE(run.err.find("Processed pages:  6  of  6\n"), std::string::npos) << run.err;
    for (const Image& image : kImages) {
        int bsf = image.name == "p2.sep.ppm" ? 2 : 3;
        // The size shows which BSF was used: p2 at 2 gives 125 by 80, while p3, whose own 6 is not
        // in force, gives 67 by 34 at 3.
        EXPECT_EQ(DecodedSize(Pic(image.name)), std::make_pair(Ceil(image.width, bsf), Ceil(image.height, bsf)))
            << image.name;
    }
    // The options were for this run only.
    EXPECT_EQ(settings.ReadString(kSectionGeneral, "ComboBsf"), "");
    EXPECT_EQ(settings.ReadString(kSectionGeneral, "CheckDpi"), "");
}

// The expected order is that of the names compared character by character: "p1.sep" comes before
// "p10.sep" since '.' sorts before '0', and "p10" before "p2". `kImages` has p10 last, so joining
// in the order the images were made would fail here.
TEST_F(CliConvertTest, ViewJoinsOnePagePerEntryInListOrder)
{
    MakeImages(kImages);
    ASSERT_EQ(Cli({"convert", scans.str()}).exitCode, 0);

    ProgramRun run = Cli({"view", scans.str()});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string viewFile = program / "tmp/images/view.djvu";
    EXPECT_EQ(run.out, viewFile + "\n");
    ProgramRun dump = RunProgram({"/usr/bin/djvudump", viewFile});
    ASSERT_EQ(dump.exitCode, 0);
    std::vector<std::string> pages;
    // Matches the dump's line for each page and captures the component's name in braces. The
    // enclosing document is a FORM:DJVM, which the pattern passes over.
    std::regex page(R"(FORM:DJVU \[\d+\] \{([^}]*)\})");
    for (std::sregex_iterator it(dump.out.begin(), dump.out.end(), page); it != std::sregex_iterator(); ++it)
        pages.push_back((*it)[1]);
    EXPECT_EQ(pages,
        (std::vector<std::string> {
            "p1.sep.djvu", "p10.sep.djvu", "p2.sep.djvu", "p3.sep.djvu", "p4.sep.djvu", "p5.sep.djvu"}));
}

TEST_F(CliConvertTest, ViewNamesAMissingPic)
{
    MakeImages({kImages[0]});
    ASSERT_EQ(Cli({"convert", scans.str()}).exitCode, 0);
    // This image is added after the conversion, so the folder now lists a scan that has no pic.
    MakeImages({kImages[1]});

    ProgramRun run = Cli({"view", scans.str()});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("The file \"" + Pic("p2.sep.ppm") + "\" is not found."), std::string::npos) << run.err;
}

TEST_F(CliConvertTest, FirstFailureEndsTheRun)
{
    MakeImages({kImages[0], kImages[1]});
    scans.Write("p15.sep.gif", "not a picture");  // sorts between p1 and p2

    // One job makes the outcome certain: p1 is finished, p15 fails and p2 has not been started.
    // With more jobs p2 could already be in work at the failure, and its pic might be made.
    ProgramRun run = Cli({"convert", "--jobs", "1", scans.str()});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.ends_with("Conversion failed.\nPics made: 1 of 3.\n")) << run.err;
    EXPECT_NE(run.err.find("Error on the file \"" + scans.str() + "p15.sep.gif\""), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(Pic("p1.sep.jpg")));
    EXPECT_FALSE(fs::exists(Pic("p2.sep.ppm")));
}

// More images for the runs with several encoders at once: colour and greyscale, of several sizes.
std::vector<Image> ManyImages()
{
    std::vector<Image> images = kImages;
    // Eight images join the six of `kImages`, 14 in all. The sizes grow with the number, from 497
    // by 313 for p11 to 756 by 474 for p18; p12, p15 and p18 are greyscale. The seed makes each
    // plasma picture the same whenever the tests run.
    for (int i = 11; i <= 18; ++i) {
        const int width = 90 + 37 * i;
        const int height = 60 + 23 * i;
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        if (i % 3 == 0)
            images.push_back({"p" + std::to_string(i) + ".sep.pgm",
                {"-size", size, "-seed", std::to_string(i), "plasma:", "-colorspace", "gray", "-depth", "8"}, width,
                height});
        else
            images.push_back({"p" + std::to_string(i) + ".sep.jpg",
                {"-size", size, "-seed", std::to_string(i), "plasma:"}, width, height});
    }
    return images;
}

// Counts occurrences that do not overlap, as the search goes on behind each one found: "aa" is in
// "aaa" once. `part` must not be empty, or the search would never move on.
std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The run with one job gives the reference; the runs with 2 and 8 jobs must leave a folder with
// the same names and bytes, the list of pages included, so the order in which encoders finish must
// not show in it.
TEST_F(CliConvertTest, EveryNumberOfJobsMakesTheSamePicsByteForByte)
{
    const std::vector<Image> images = ManyImages();
    MakeImages(images);
    const std::vector<std::string> options {"--bsf", "2", "--quality", "30", "--dpi", "600"};
    auto convert = [&](const std::string& jobs) {
        std::vector<std::string> arguments {"convert", "--jobs", jobs};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(scans.str());
        return Cli(arguments);
    };
    ProgramRun oneAtATime = convert("1");
    ASSERT_EQ(oneAtATime.exitCode, 0) << oneAtATime.err;
    const std::map<std::string, std::string> pics = FolderBytes(program / "tmp/images");
    // This count also proves that no two images share a pic's name, which would leave fewer files
    // than images.
    ASSERT_EQ(pics.size(), images.size() + 1);  // and pages.txt
    for (const Image& image : images)
        EXPECT_EQ(DecodedSize(Pic(image.name)), std::make_pair(Ceil(image.width, 2), Ceil(image.height, 2)))
            << image.name;

    for (const char* jobs : {"2", "8"}) {
        ProgramRun run = convert(jobs);
        ASSERT_EQ(run.exitCode, 0) << jobs << " jobs: " << run.err;
        EXPECT_EQ(LastLine(run.err), "Conversion successfully ended.");
        EXPECT_NE(run.err.find("Processed pages:  14  of  14\n"), std::string::npos) << run.err;
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print the bytes of every pic when
        // they differ.
        EXPECT_TRUE(FolderBytes(program / "tmp/images") == pics) << jobs << " jobs";
    }
}

TEST_F(CliConvertTest, AFailingFileAmongFilesInWorkEndsTheRunFailedWithItsMessageOnce)
{
    const std::vector<Image> images = ManyImages();
    MakeImages(images);
    scans.Write("p15.sep.gif", "not a picture");  // the fourth in list order: p1, p10, p11, p15, p16 ...
    const std::size_t jobs = 4;

    ProgramRun run = Cli({"convert", "--jobs", std::to_string(jobs), scans.str()});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(Occurrences(run.err, "Error on the file \"" + scans.str() + "p15.sep.gif\""), 1u) << run.err;
    EXPECT_EQ(Occurrences(run.err, "Error on the file"), 1u) << run.err;
    for (const char* name : {"p1.sep.jpg", "p10.sep.gif", "p11.sep.jpg"})
        EXPECT_TRUE(fs::exists(Pic(name))) << name;
    // At most J - 1 files after the failing one were in work; each is a whole pic, and nothing else is left but
    // the manifest of their pages.
    std::map<std::string, std::string> pics = FolderBytes(program / "tmp/images");
    // The list has one line for each pic. The map still holds pages.txt itself here, hence the one
    // taken off its size.
    EXPECT_EQ(Occurrences(pics["pages.txt"], "\n"), pics.size() - 1);
    // Of 14 pics: the GIF's is p15.sep.pgm's.
    EXPECT_TRUE(run.err.ends_with("Conversion failed.\nPics made: " + std::to_string(pics.size() - 1) + " of "
        + std::to_string(images.size()) + ".\n"))
        << run.err;
    pics.erase("pages.txt");
    EXPECT_GE(pics.size(), 3u);
    EXPECT_LE(pics.size(), 3 + jobs - 1);
    for (const auto& [name, bytes] : pics) {
        EXPECT_TRUE(name.ends_with(".sep.djvu")) << name;
        // A width of 0 would mean that ddjvu gave no page, so this finds a pic that was cut short
        // before its header could be decoded.
        EXPECT_NE(DecodedSize((fs::path(program / "tmp/images") / name).string()).first, 0) << name;
    }
    // The failed file counts as processed, hence one more than the pics. The total is 15 because
    // files are counted here, the GIF beside the 14 images, while the line of pics made counts the
    // GIF and p15.sep.pgm as one.
    EXPECT_NE(run.err.find("Processed pages:  " + std::to_string(pics.size() + 1) + "  of  15\n"), std::string::npos)
        << run.err;
}

// Covers values out of range or not wholly a number, an unknown option, missing inputs and options
// without a value. In the case of --dpi followed by the folder, the folder is taken as the value.
// Each must end with 64, the usual status for wrong usage.
TEST_F(CliConvertTest, RefusesOptionsOutsideTheirRanges)
{
    MakeImages({kImages[0]});
    for (const std::vector<std::string>& arguments :
        {std::vector<std::string> {"convert", "--bsf", "13", scans.str()}, {"convert", "--bsf", "1", scans.str()},
            {"convert", "--quality", "51", scans.str()}, {"convert", "--dpi", "250", scans.str()},
            {"convert", "--dpi", scans.str()}, {"convert", "--speed", "2", scans.str()}, {"convert"},
            {"convert", "--jobs", "0", scans.str()}, {"convert", "--jobs", "2x", scans.str()},
            {"convert", "--jobs", "-1", scans.str()}, {"convert", scans.str(), "--jobs"}}) {
        ProgramRun run = Cli(arguments);
        EXPECT_EQ(run.exitCode, 64) << arguments[1] << " " << run.err;
        // A refusal must come before the folder of the pics is made. The cases share one program
        // folder, so a case that does convert makes the later ones fail here too.
        EXPECT_FALSE(fs::exists(program / "tmp/images"));
    }
}

// A multi-page TIFF and an animated GIF give their first frames, each with a warning naming the count, and the
// run succeeds; so does a scan whose pic's name leaves no room for a temporary name beside it.
TEST_F(CliConvertTest, ScansOfSeveralFramesAreWarnedOfAndTheLongestNamesEncode)
{
    const std::string tiff = scans.str() + "p1.sep.tif";
    const std::string gif = scans.str() + "p2.sep.gif";
    // The name has 7 + 240 + 4 = 251 bytes and its pic's 252, within the 255 that common Linux
    // file systems allow. A suffix of seven characters such as ".Ab3xYz" would make 259.
    const std::string longName = "p3.sep." + std::string(240, 'n') + ".ppm";
    // The single frames are made apart from the scans, or they would be converted as inputs
    // themselves.
    TempFolder pages;
    ASSERT_EQ(
        RunProgram({"/usr/bin/convert", "-size", "120x80", "xc:orange", "-depth", "8", pages.str() + "a.tif"}).exitCode,
        0);
    ASSERT_EQ(
        RunProgram({"/usr/bin/convert", "-size", "60x40", "xc:navy", "-depth", "8", pages.str() + "b.tif"}).exitCode,
        0);
    // The first frame is 120 by 80 and the two others 60 by 40, so the size of the pic tells which
    // frame was encoded.
    ASSERT_EQ(RunProgram({"/usr/bin/tiffcp", pages.str() + "a.tif", pages.str() + "b.tif", pages.str() + "b.tif", tiff})
                  .exitCode,
        0);
    // Both frames have the same size, so for the GIF the warning's count is checked but the size
    // cannot tell the frames apart.
    ASSERT_EQ(RunProgram({"/usr/bin/convert", "-size", "70x50", "xc:red", "xc:blue", gif}).exitCode, 0);
    ASSERT_EQ(
        RunProgram({"/usr/bin/convert", "-size", "50x30", "xc:green", "-depth", "8", scans.str() + longName}).exitCode,
        0);

    ProgramRun run = Cli({"convert", scans.str()});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(LastLine(run.err), "Conversion successfully ended.");
    EXPECT_NE(run.err.find("The scan \"" + tiff + "\" has 3 frames: only the first is encoded into its pic."),
        std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("The scan \"" + gif + "\" has 2 frames: only the first is encoded into its pic."),
        std::string::npos)
        << run.err;
    EXPECT_EQ(DecodedSize(Pic("p1.sep.tif")), std::make_pair(120, 80));
    EXPECT_EQ(DecodedSize(Pic("p2.sep.gif")), std::make_pair(70, 50));
    EXPECT_EQ(DecodedSize(Pic(longName)), std::make_pair(50, 30));
}

// A scan and a program folder whose names are not UTF-8 (DjVuLibre's tools open no such path): right pics, and
// nothing left in TMPDIR nor in the working folder.
TEST_F(CliConvertTest, NamesThatAreNotUtf8GiveRightPicsAndLeaveNothing)
{
    MakeImages({kImages[0], {"p6\xff\xfe.sep.jpg", {"-size", "90x70", "plasma:"}, 90, 70}});
    TempFolder outer;
    const fs::path built = fs::path(program.path()).parent_path();
    const fs::path odd = outer.path() / "program \xff\xfe";
    // From here until the folder is renamed back, the paths from `program`, `Cli` and `Pic` lead
    // nowhere, so the test builds its own from `odd`. A rename works only within one file system,
    // so both temporary folders must lie on the same one.
    fs::rename(built, odd);
    // Both folders start empty and belong to this test alone, so whatever a run leaves behind can
    // be found by checking that they are still empty.
    fs::create_directories(outer.path() / "tmp");
    fs::create_directories(outer.path() / "working");

    const ProgramRun run = RunProgram(
        {"/usr/bin/env", "TMPDIR=" + outer.str() + "tmp", (odd / "quillory-cli").string(), "convert", scans.str()},
        outer.str() + "working");

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(LastLine(run.err), "Conversion successfully ended.");
    for (const auto& [name, size] : {std::pair {std::string("p1.sep.djvu"), std::pair {301, 203}},
             std::pair {std::string("p6\xff\xfe.sep.djvu"), std::pair {90, 70}}}) {
        const fs::path plain = outer.path() / "plain.djvu";
        // ddjvu cannot open the odd path, so each pic is decoded from a copy with a plain name.
        // The second round writes over the first one's copy.
        fs::copy_file(odd / "tmp/images" / name, plain, fs::copy_options::overwrite_existing);
        EXPECT_EQ(DecodedSize(plain.string()), size) << name;
    }
    EXPECT_TRUE(fs::is_empty(outer.path() / "tmp"));
    EXPECT_TRUE(fs::is_empty(outer.path() / "working"));

    // View joins both pics (djvm waited for ever on such paths), and the link it gave the odd one goes.
    const ProgramRun view = RunProgram(
        {"/usr/bin/env", "TMPDIR=" + outer.str() + "tmp", (odd / "quillory-cli").string(), "view", scans.str()},
        outer.str() + "working");
    EXPECT_EQ(view.exitCode, 0) << view.err;
    EXPECT_EQ(view.out, (odd / "tmp/images/view.djvu").string() + "\n");
    const fs::path plain = outer.path() / "view.djvu";
    fs::copy_file(odd / "tmp/images/view.djvu", plain);
    std::vector<std::string> pages;
    for (const Component& component : ComponentsOf(plain.string()))
        pages.push_back(std::to_string(component.page) + " " + component.id);
    // The odd pic enters the document under its link's name, in which each of the two bytes that
    // are not UTF-8 has become an underscore.
    EXPECT_EQ(pages, (std::vector<std::string> {"1 p1.sep.djvu", "2 p6__.sep.1.djvu"}));
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(odd / "tmp/images"))
        left.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string> {"p1.sep.djvu", "p6\xff\xfe.sep.djvu", "pages.txt", "view.djvu"}));
    EXPECT_TRUE(fs::is_empty(outer.path() / "tmp"));
    // Puts the folder back where the fixture expects it.
    fs::rename(odd, built);
}

const std::string kNotice = "quillory-cli: Stopping after the files in work; press Ctrl-C again to quit at once.\n";
// The run's note, written as it starts: the masks are on and no book is given.
const std::string kNoBookNote
    = "quillory-cli: The pics are encoded without the pages' masks: no book is given (--target BOOK).\n";

// With one job, p1 is finished, p2 is held by the script and p3 waits when the signal comes. One
// Ctrl-C lets p2 finish and starts nothing more; a second ends program and encoder with p2
// unfinished, even if the encoder ignores SIGTERM.
TEST_F(CliConvertTest, CtrlCStopsTheRunAfterTheFileBeingEncodedAndASecondOneEndsItAtOnce)
{
    // An encoder that, on the second image, writes its pid and a temporary pic as fi_c44 does, holds on until
    // the test lets it go on, and then says that it has ended; with "stubborn" it ignores SIGTERM.
    InstallEncoderScript("if [ \"$(basename \"$source\")\" = p2.sep.tif ]; then\n"
                         "  if [ -e \"$here/stubborn\" ]; then trap '' TERM; fi\n"
                         "  echo $$ > \"$here/pid\"; echo part > \"$pic.Ab3xYz\"\n"
                         "  touch \"$here/started\"; while [ ! -e \"$here/go\" ]; do sleep 0.01; done\n"
                         "  mv \"$pic.Ab3xYz\" \"$pic\"; touch \"$here/ended\"; exit 0\n"
                         "fi\n"
                         "echo pic > \"$pic\"\n");
    // The images lie in a folder of their own, as the script and its marker files are written to
    // the scans folder and would otherwise be among the inputs. They need hold no picture, since
    // the script looks only at their names.
    for (const char* name : {"p1.sep.tif", "p2.sep.tif", "p3.sep.tif"})
        scans.Write(std::string("images/") + name);

    struct Case {
        const char* name;
        int interrupts;
        bool stubborn;
    };
    for (const Case& c :
        {Case {"one Ctrl-C", 1, false}, Case {"two", 2, false}, Case {"two, the encoder ignoring SIGTERM", 2, true}}) {
        SCOPED_TRACE(c.name);
        // Markers from the case before would mislead this one: an old "started" would end the wait
        // too early, and an old "go" would let the encoder through.
        for (const char* marker : {"started", "go", "ended", "stubborn", "pid"})
            fs::remove(scans.path() / marker);
        if (c.stubborn)
            scans.Write("stubborn");
        BackgroundRun convert({program / "quillory-cli", "convert", "--jobs", "1", scans.str() + "images"});
        ASSERT_TRUE(AwaitFile(scans.path() / "started"));
        // The script writes its pid before it makes "started", so the number is complete by now.
        const pid_t encoder = std::stoi(scans.Read("pid"));
        kill(convert.pid(), SIGINT);  // to quillory-cli alone, not to the encoder
        // The second signal must wait for this notice: two SIGINTs sent close together can merge
        // into one while the first is still pending, and the program would then see a single
        // Ctrl-C.
        ASSERT_TRUE(convert.AwaitErr(kNotice));  // the button has been pressed
        if (c.interrupts == 2)
            kill(convert.pid(), SIGINT);  // quillory-cli ends the encoder that still holds on, and itself
        else
            scans.Write("go");
        ProgramRun run = convert.Wait();
        if (c.interrupts == 2) {
            // 130 is 128 + 2, the shell's way to report an end by SIGINT.
            EXPECT_EQ(run.exitCode, 130) << run.err;
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(
                run.err, kNoBookNote + "Processed pages:  1  of  3\n" + kNotice + "quillory-cli: Ending at once.\n");
            EXPECT_TRUE(AwaitEnded(encoder)) << "the encoder was left running";
            // "go" is not written in these cases, so the encoder could end only by being killed;
            // this marker would show that it had run to its end. The stubborn one ignores SIGTERM,
            // which leaves SIGKILL, a signal no process can ignore.
            EXPECT_FALSE(fs::exists(scans.path() / "ended"));
            EXPECT_FALSE(fs::exists(Pic("p2.sep.tif") + ".Ab3xYz")) << "the temporary pic stayed";
            // The first case left a pic of this name in the same folder, so this also requires
            // that a new run does not leave the old pic standing for a file it did not finish.
            EXPECT_FALSE(fs::exists(Pic("p2.sep.tif")));
        } else {
            EXPECT_EQ(run.exitCode, 2) << run.err;
            EXPECT_TRUE(fs::exists(Pic("p2.sep.tif")));
            EXPECT_FALSE(fs::exists(Pic("p3.sep.tif")));
            // The whole output is compared, so the order counts too: p2 is reported as processed
            // after the notice, and p3 is not reported.
            EXPECT_EQ(run.err,
                kNoBookNote + "Processed pages:  1  of  3\n" + kNotice
                    + "Processed pages:  2  of  3\nConversion stopped.\nPics made: 2 of 3.\n");
        }
    }
}

TEST_F(CliConvertTest, CtrlCWithManyFilesInWorkFinishesEveryOneOfThemAndStartsNoOther)
{
    // An encoder that marks its start and holds every image until the test lets them all go on.
    InstallEncoderScript("touch \"$here/started-$(basename \"$source\")\"\n"
                         "while [ ! -e \"$here/go\" ]; do sleep 0.01; done\n"
                         "echo pic > \"$pic.part\" && mv \"$pic.part\" \"$pic\"\n");
    for (int i = 1; i <= 9; ++i)
        scans.Write("images/p" + std::to_string(i) + ".sep.tif");
    // Lists the images whose encoders have begun, from the script's markers; 8 is the length of
    // "started-".
    auto started = [&] {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(scans.path()))
            if (entry.path().filename().string().starts_with("started-"))
                names.push_back(entry.path().filename().string().substr(8));
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> firstFour {"p1.sep.tif", "p2.sep.tif", "p3.sep.tif", "p4.sep.tif"};

    BackgroundRun convert({program / "quillory-cli", "convert", "--jobs", "4", scans.str() + "images"});
    // Waiting for all four starts before the signal fixes the number of files in work at exactly
    // the four jobs.
    for (const std::string& name : firstFour)
        ASSERT_TRUE(AwaitFile(scans.path() / ("started-" + name))) << name;
    kill(convert.pid(), SIGINT);  // to quillory-cli alone, not to the encoders
    // "go" may be written only after the notice. An encoder released earlier could finish before
    // the program knew of the Ctrl-C, and a fifth file would be started.
    ASSERT_TRUE(convert.AwaitErr(kNotice));
    scans.Write("go");
    ProgramRun run = convert.Wait();

    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_TRUE(run.err.ends_with("Conversion stopped.\nPics made: 4 of 9.\n")) << run.err;
    // The markers stay after the encoders end, so a fifth file begun at any time in the run would
    // show here.
    EXPECT_EQ(started(), firstFour);
    std::vector<std::string> pics;
    std::map<std::string, std::string> files = FolderBytes(program / "tmp/images");
    // The stopped run records the pages of the pics it made: no book was in view.
    EXPECT_EQ(files["pages.txt"], "p1.sep.djvu\t1\t-\np2.sep.djvu\t2\t-\np3.sep.djvu\t3\t-\np4.sep.djvu\t4\t-\n");
    files.erase("pages.txt");
    for (const auto& [name, bytes] : files) {
        // The script's full text in each pic shows that its encoder was allowed to finish.
        EXPECT_EQ(bytes, "pic\n") << name;
        pics.push_back(name);
    }
    EXPECT_EQ(pics, (std::vector<std::string> {"p1.sep.djvu", "p2.sep.djvu", "p3.sep.djvu", "p4.sep.djvu"}));
    // The notice follows the opening note directly, because all encoders were held and no file
    // could be reported as processed before the signal.
    EXPECT_EQ(run.err.substr(0, kNoBookNote.size() + kNotice.size()), kNoBookNote + kNotice);
    EXPECT_NE(run.err.find("Processed pages:  4  of  9\n"), std::string::npos) << run.err;
}

}  // namespace
