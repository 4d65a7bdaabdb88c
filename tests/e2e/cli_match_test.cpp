// Scans that find their own pages: a book of 36 cjb2 pages made by bench/make-matching-book.sh (distinct text
// pages, text-free plates on pages 9, 20 and 31, page 15 the twin of page 14) and scans of some of its pages,
// turned, scaled, shifted, at half the resolution and with a colour cast, named in another order than their
// pages'; matched with `quillory-cli match`, converted and inserted with --find-pages, and the pasted pages rendered
// by ddjvu against the clean ones.

#include "e2e/DjVuDocuments.h"
#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

using namespace quillory;
using namespace quillory::testing;
namespace fs = std::filesystem;

namespace {

constexpr int kPages = 36;
// The scans in their order: the page each shows.
constexpr int kScanned[] = {21, 4, 14, 9, 33, 1, 27, 15, 12, 20, 6, 2};
constexpr int kTwin = 14;
const std::string kPageSize = "-size=874x1240";  // A5 at 150 dpi
constexpr int kOtherTwin = 15;

bool IsPlate(int page)
{
    return page % 11 == 9;
}

bool IsTwin(int page)
{
    return page == kTwin || page == kOtherTwin;
}

std::string Script()
{
    return std::string(QUILLORY_SOURCE_DIR) + "bench/make-matching-book.sh";
}

std::string ScanName(std::size_t order)
{
    char name[32];
    std::snprintf(name, sizeof name, "scan%04zu.sep.jpg", order + 1);
    return name;
}

// A line of match: the page found (0 for "-"), the runner-up.
struct MatchLine {
    int page = 0;
    double confidence = 0;
    int runnerUp = 0;
};

// match's lines by the scan's file name.
std::map<std::string, MatchLine> MatchLines(const std::string& out)
{
    std::map<std::string, MatchLine> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string path, page, confidence, runnerUp, runnerConfidence;
        std::getline(fields, path, '\t');
        std::getline(fields, page, '\t');
        std::getline(fields, confidence, '\t');
        std::getline(fields, runnerUp, '\t');
        std::getline(fields, runnerConfidence, '\t');
        EXPECT_FALSE(runnerConfidence.empty()) << line;
        lines[fs::path(path).filename().string()]
            = {page == "-" ? 0 : std::stoi(page), std::stod(confidence), runnerUp == "-" ? 0 : std::stoi(runnerUp)};
    }
    return lines;
}

class CliMatchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_book = new TempFolder;
        Tool("bash", {Script(), "book", s_book->str(), std::to_string(kPages)});
        for (const int page : {1, 2, 4, 6, 9, 12, 14, 15, 20, 21, 27, 33})
            Tool("bash",
                {Script(), "scan", s_book->str(), std::to_string(page), std::to_string(page * 7 + 3), Scan(page)});
    }
    static void TearDownTestSuite()
    {
        delete s_book;
        s_book = nullptr;
    }

    void SetUp() override
    {
        WriteQuietSettings(program / "settings.ini");
        fs::create_directories(scans());
    }

    static std::string Book() { return s_book->str() + "book.djvu"; }
    static std::string Scan(int page) { return s_book->str() + "scan" + std::to_string(page) + ".jpg"; }
    static std::string Clean(int page) { return s_book->str() + std::to_string(page) + ".clean.png"; }
    std::string scans() const { return work.str() + "scans/"; }
    // The scan of `page` in the scans folder as `name`.
    void Place(int page, const std::string& name) const { fs::copy_file(Scan(page), scans() + name); }
    void PlaceInScanOrder() const
    {
        for (std::size_t order = 0; order < std::size(kScanned); ++order)
            Place(kScanned[order], ScanName(order));
    }

    ProgramRun Cli(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), program / "quillory-cli");
        return RunProgram(arguments);
    }

    // No work folder of a match is left in the program's.
    bool NoMatchFolder() const
    {
        std::error_code ignored;
        for (const fs::directory_entry& entry : fs::directory_iterator(program / "tmp", ignored)) {
            if (entry.path().filename().string().rfind("match.", 0) == 0)
                return false;
        }
        return true;
    }

    static TempFolder* s_book;
    ProgramFolderCopy program;
    TempFolder work;
};

TempFolder* CliMatchTest::s_book = nullptr;

// Every text page's scan is found on its page and clearly above its runner-up; the plates are not found and the
// twins are ambiguous, naming both pages, so the status is 2. Without them, every scan is found: status 0.
TEST_F(CliMatchTest, MatchFindsTheTextPagesAndRefusesPlatesAndTwins)
{
    PlaceInScanOrder();
    const ProgramRun run = Cli({"match", "--target", Book(), scans()});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    const std::map<std::string, MatchLine> lines = MatchLines(run.out);
    ASSERT_EQ(lines.size(), std::size(kScanned)) << run.out;
    for (std::size_t order = 0; order < std::size(kScanned); ++order) {
        const int page = kScanned[order];
        const std::string name = ScanName(order);
        SCOPED_TRACE(name + " of page " + std::to_string(page));
        const MatchLine& line = lines.at(name);
        if (IsPlate(page)) {
            EXPECT_EQ(line.page, 0);
            EXPECT_LT(line.confidence, 6.0);
            EXPECT_NE(run.err.find(name + ": not found"), std::string::npos) << run.err;
        } else if (IsTwin(page)) {
            EXPECT_EQ(line.page, 0);
            EXPECT_NE(run.err.find(name + ": ambiguous: pages 14 and 15 both fit"), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(line.page, page) << run.out;
            EXPECT_GE(line.confidence, 6.0);
            EXPECT_EQ(run.err.find(name), std::string::npos) << run.err;
        }
    }

    for (std::size_t order = 0; order < std::size(kScanned); ++order) {
        if (IsPlate(kScanned[order]) || IsTwin(kScanned[order]))
            fs::remove(scans() + ScanName(order));
    }
    const ProgramRun found = Cli({"match", "--target", Book(), "--jobs", "3", scans()});
    EXPECT_EQ(found.exitCode, 0) << found.err;
    EXPECT_EQ(MatchLines(found.out).size(), std::size(kScanned) - 4);
    EXPECT_TRUE(NoMatchFolder());
}

// Wrong usage and books that cannot serve: the status and the message, no line on stdout, nothing left behind.
TEST_F(CliMatchTest, ArgumentsAndBooksThatCannotServeAreRefused)
{
    Place(1, "scan0001.sep.jpg");
    std::ofstream(work.str() + "book.txt") << "not a book";
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        {{"match", scans()}, 64, "no --target given"},
        {{"match", "--target", Book(), "--jobs", "0", scans()}, 64, "invalid value \"0\" for --jobs"},
        {{"match", "--target", Book()}, 64, ""},
        {{"match", "--target", work.str() + "book.txt", scans()}, 1, "is not a DjVu document"},
        {{"match", "--target", work.str() + "missing.djvu", scans()}, 1, "missing.djvu"},
        {{"convert", "--find-pages", scans()}, 64, "--find-pages needs the book: --target BOOK"},
    };
    for (const auto& [arguments, status, message] : cases) {
        SCOPED_TRACE(arguments[0] + " " + arguments[1]);
        const ProgramRun run = Cli(arguments);
        EXPECT_EQ(run.exitCode, status) << run.err;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(NoMatchFolder());
    }
}

// Named in scan order, the scans are converted aligned to the pages found and inserted there: each pasted page
// has its pic as its background, and no other page has it; the scans refused (plates, twins) are left out with
// their reasons, their pages are the book's own, and both commands end with status 2.
TEST_F(CliMatchTest, FindPagesConvertsAndInsertsEachFoundScanOnItsPage)
{
    PlaceInScanOrder();
    const ProgramRun convert = Cli({"convert", "--target", Book(), "--align", "--find-pages", scans()});
    EXPECT_EQ(convert.exitCode, 2) << convert.err;
    EXPECT_NE(convert.err.find("the numbers in the inputs' names are not their pages"), std::string::npos)
        << convert.err;
    const std::string output = work.str() + "out.djvu";
    const ProgramRun insert = Cli({"insert", "--target", Book(), "--find-pages", "--output", output, scans()});
    EXPECT_EQ(insert.exitCode, 2) << insert.err;
    ASSERT_TRUE(fs::exists(output)) << insert.err;
    for (std::size_t order = 0; order < std::size(kScanned); ++order) {
        const int page = kScanned[order];
        const std::string name = ScanName(order);
        SCOPED_TRACE(name + " of page " + std::to_string(page));
        const bool refused = IsPlate(page) || IsTwin(page);
        for (const ProgramRun* run : {&convert, &insert})
            EXPECT_EQ(run->err.find(name + " is left out: "), refused ? run->err.find(name) : std::string::npos)
                << run->err;
        EXPECT_EQ(fs::exists(program / ("tmp/images/" + name.substr(0, 8) + ".sep.djvu")), !refused);
        const Pixmap pasted = Rendered(output, page, {});
        if (refused) {
            EXPECT_EQ(pasted.rgb, Rendered(Book(), page, {}).rgb);
            continue;
        }
        EXPECT_NE(convert.err.find(name.substr(0, 8) + ".sep.djvu aligned to page " + std::to_string(page) + ":"),
            std::string::npos)
            << convert.err;
        // The page's background is the pic, and no other page's is.
        const Pixmap pic = Rendered(program / ("tmp/images/" + name.substr(0, 8) + ".sep.djvu"), 1, {kPageSize});
        EXPECT_LT(MeanDifference(Rendered(output, page, {"-mode=background"}), pic), 2.0);
        EXPECT_GT(MeanDifference(Rendered(output, page == 1 ? 2 : 1, {"-mode=background"}), pic), 2.0);
    }
}

// A scan whose name says page 12 but that shows page 21, among scans named after their pages, is left out with
// both pages; the others are converted for their pages.
TEST_F(CliMatchTest, AScanThatShowsAnotherPageThanItsNameIsReported)
{
    Place(1, "p001.sep.jpg");
    Place(4, "p004.sep.jpg");
    Place(6, "p006.sep.jpg");
    Place(21, "p012.sep.jpg");
    const ProgramRun run = Cli({"convert", "--target", Book(), "--find-pages", scans()});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("p012.sep.jpg is left out: its name says page 12, but it shows page 21"), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(program / "tmp/images/p012.sep.djvu"));
    for (const std::string pic : {"p001", "p004", "p006"})
        EXPECT_TRUE(fs::exists(program / ("tmp/images/" + pic + ".sep.djvu"))) << pic << run.err;
}

// An input given its page as FILE=PAGE is not matched: a text-free plate that no match could find is converted
// for the page given, beside the scans whose pages are found.
TEST_F(CliMatchTest, AnInputGivenItsPageIsNotMatchedAndKeepsIt)
{
    Place(4, "scan0001.sep.jpg");
    Place(6, "scan0002.sep.jpg");
    const std::string plate = work.str() + "plate.sep.jpg";
    fs::copy_file(Scan(9), plate);
    const ProgramRun run = Cli({"convert", "--target", Book(), "--find-pages", scans(), plate + "=9"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("is left out"), std::string::npos) << run.err;
    for (const std::string pic : {"scan0001", "scan0002", "plate"})
        EXPECT_TRUE(fs::exists(program / ("tmp/images/" + pic + ".sep.djvu"))) << pic << run.err;
    std::ifstream pages(program / "tmp/images/pages.txt");
    const std::string recorded((std::istreambuf_iterator<char>(pages)), std::istreambuf_iterator<char>());
    EXPECT_NE(recorded.find("plate.sep.djvu\t9"), std::string::npos) << recorded;
}

}  // namespace
