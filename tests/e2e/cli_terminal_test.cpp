// quillory-cli as a terminal user meets it, on images made by ImageMagick and books made by cjb2 and djvm: inputs
// the naming rule does not take, two inputs of one pic, the GNU option forms, --output naming a folder, stdout
// holding results only, the stops that say what to do, --open without a viewer and the help.

#include "e2e/DjVuDocuments.h"
#include "filelist/NamingRules.h"
#include "support/BackgroundRun.h"
#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

using namespace quillory;
using namespace quillory::testing;
namespace fs = std::filesystem;

namespace {

// The sign between the numbers is the multiplication sign that the program's size message uses,
// not the letter x that ImageMagick's -size takes; the expected text is compared byte for byte.
std::string SizeText(int width, int height)
{
    return std::to_string(width) + "×" + std::to_string(height);
}

// Integer division that rounds up, for v of zero or more and f above zero: adding f - 1 first
// lifts each inexact quotient to the next whole number. With f = 3, 301 gives 303 / 3 = 101, while
// the exact 300 gives 302 / 3 = 100.
int RoundedUp(int v, int f)
{
    return (v + f - 1) / f;
}

// "bmp, jpeg, ...": the image extensions as the messages list them.
std::string Extensions()
{
    std::string list;
    // Built from the program's own table, so the expected messages follow its entries and their
    // order. The separator goes before each entry but the first, which is told by the list still
    // being empty.
    for (std::string_view extension : kImageExtensions)
        list += (list.empty() ? "" : ", ") + std::string(extension);
    return list;
}

// The long wording of the rule, compared as part of a whole last line. The warnings about single
// inputs word the same rule more briefly and are spelled out in their tests, so a change of the
// rule's text touches both places.
const std::string kRuleInForce = "The naming rule in force is the \"SK v5.91\" rule: the path holds \".sep.\"; "
                                 "image files have the extensions "
    + Extensions() + ".";

// GoogleTest makes a new fixture object for each test, so no pics, settings or scans pass from one
// test to another. The rounds of a loop within one test do share both folders: a pic or output of
// an earlier round is still there unless the test removes or overwrites it.
class CliTerminalTest : public ::testing::Test {
protected:
    void SetUp() override { WriteQuietSettings(program / "settings.ini"); }

    // Takes the list by value, so that the path of the program can go in front without changing
    // the caller's list; several tests use their list again afterwards for messages. The program
    // run is the one in this test's own folder copy.
    ProgramRun Cli(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), program / "quillory-cli");
        return RunProgram(arguments);
    }
    // An image of ImageMagick's at `relative` in the work folder; its full path.
    std::string Image(const std::string& relative, int width, int height) const
    {
        // Write comes first for its full path and for the folders on the way, such as "scans",
        // which ImageMagick does not make itself; the image then replaces the file at that path.
        std::string path = work.Write(relative);
        // The format follows from the extension in the path, which is how the tests get JPEG, TIFF
        // and PPM scans from one helper. TrueColor and a depth of 8 keep the scans alike in kind
        // whatever the format.
        Tool("convert",
            {"-size", std::to_string(width) + "x" + std::to_string(height), "gradient:red-blue", "-depth", "8", "-type",
                "TrueColor", path});
        return path;
    }
    // A book of bilevel pages of the given sizes, made by cjb2 and djvm.
    std::string Book(const std::string& name, const std::vector<std::pair<int, int>>& pages) const
    {
        // Arguments of "djvm -c": the bundle to make, then its pages. djvm joins them in the order
        // given, so pages[i] becomes page i + 1 of the book.
        std::vector<std::string> bundle {"-c", work.str() + name};
        for (std::size_t i = 0; i < pages.size(); ++i) {
            std::string page = work.str() + "page" + std::to_string(i + 1);
            // The rectangle gives each page some black content and lies within the smallest page
            // used here, 90 by 120.
            Tool("convert",
                {"-size", std::to_string(pages[i].first) + "x" + std::to_string(pages[i].second), "xc:white", "-fill",
                    "black", "-draw", "rectangle 10,10 60,40", "-monochrome", page + ".pbm"});
            Tool("cjb2", {"-dpi", "100", page + ".pbm", page + ".djvu"});
            bundle.push_back(page + ".djvu");
        }
        Tool("djvm", bundle);
        return work.str() + name;
    }
    // The name is that of the scan without its last extension: p1.sep.jpg becomes p1.sep.djvu, so
    // the tests pass "p1.sep". Scans that differ only in that extension therefore share one pic.
    std::string Pic(const std::string& name) const { return program / ("tmp/images/" + name + ".djvu"); }

    ProgramFolderCopy program;
    TempFolder work;
};

// Runs the four commands that take inputs on a folder of images whose paths lack ".sep.". Each
// must fail before it changes anything, which is seen from three things: the earlier pic is still
// there, no output file appears and the target is not split.
TEST_F(CliTerminalTest, NothingAcceptedFailsNamingTheRuleAndEmptiesOrWritesNothing)
{
    Image("scans/p1.jpg", 30, 20);
    Image("scans/p2.tif", 30, 20);
    std::string book = Book("book.djvu", {{100, 100}});
    // This scan lies outside "scans" on purpose: its name holds ".sep.", so inside that folder it
    // would be accepted and the runs below would have something to do.
    ASSERT_EQ(Cli({"convert", Image("first/p1.sep.jpg", 30, 20)}).exitCode, 0);  // a pic of an earlier run
    const std::string folder = work.str() + "scans";

    for (const std::vector<std::string>& arguments : {std::vector<std::string> {"convert", folder},
             {"insert", "--target", book, folder}, {"view", folder}, {"list", folder}}) {
        SCOPED_TRACE(arguments[0]);
        ProgramRun run = Cli(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("quillory-cli: warning: the folder \"" + folder
                      + "\" holds no file that the naming rule takes (the \"SK v5.91\" rule: the path holds "
                        "\".sep.\"; image files: "
                      + Extensions() + ")"),
            std::string::npos)
            << run.err;
        EXPECT_EQ(LastLine(run.err), "quillory-cli: no input is accepted, so nothing is done. " + kRuleInForce);
        EXPECT_TRUE(fs::exists(Pic("p1.sep"))) << "the pics folder was emptied";
        // The insert above gives no --output, so the usual name beside the target is the one to
        // look for.
        EXPECT_FALSE(fs::exists(work.str() + "book.out.djvu"));
        EXPECT_FALSE(fs::exists(program / "tmp/file/index.djvu")) << "the target was split";
    }
}

// Each input is refused for one reason only: p2.jpg is an image without the mark, while the text
// and the SVG carry ".sep." but have no accepted extension. The folder brings the one input that
// is taken, which is enough for status 0.
TEST_F(CliTerminalTest, InputsNotTakenAreWarnedOfWithTheReasonAndTheOthersConverted)
{
    Image("scans/p1.sep.jpg", 30, 20);
    std::string unmarked = Image("p2.jpg", 30, 20);
    std::string text = work.Write("notes.sep.txt", "notes");
    std::string drawing = work.Write("p3.sep.svg", "<svg/>");

    ProgramRun run = Cli({"convert", work.str() + "scans", unmarked, text, drawing});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("quillory-cli: warning: \"" + unmarked
                  + "\" is not taken: the naming rule in force does not take it (the \"SK v5.91\" rule: the path "
                    "holds \".sep.\")\n"),
        std::string::npos)
        << run.err;
    for (const std::string& notImage : {text, drawing})
        EXPECT_NE(run.err.find("quillory-cli: warning: \"" + notImage + "\" is not taken: not an image file ("
                      + Extensions() + ")\n"),
            std::string::npos)
            << run.err;
    EXPECT_EQ(LastLine(run.err), "Conversion successfully ended.");
    EXPECT_TRUE(fs::exists(Pic("p1.sep")));
    // Had p2.jpg been converted, its pic would be p2.djvu, without ".sep".
    EXPECT_FALSE(fs::exists(Pic("p2")));
}

// The two scans of page 1 have different sizes, 60 by 40 and 90 by 30, so the size of the one pic
// that remains tells which scan it was made from. No --bsf is given, and the pic then has the size
// of its scan.
TEST_F(CliTerminalTest, TwoInputsOfOnePicAreNamedAndTheLaterOnesPicIsKept)
{
    std::string jpeg = Image("scans/p001.sep.jpg", 60, 40);
    std::string tiff = Image("scans/p001.sep.tif", 90, 30);
    Image("scans/p002.sep.jpg", 60, 40);

    ProgramRun run = Cli({"convert", work.str() + "scans"});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("quillory-cli: warning: \"" + jpeg + "\" and \"" + tiff
                  + "\" make the same pic \"p001.sep.djvu\"; the pic of the later one, \"p001.sep.tif\", is the one "
                    "kept\n"),
        std::string::npos)
        << run.err;
    // Looks through all of stderr: p002 has no twin, so no warning may name it.
    EXPECT_EQ(run.err.find("p002"), std::string::npos) << run.err;
    DocumentPageSize kept = PageSizeOf(Pic("p001.sep"), 1);
    EXPECT_EQ(std::make_pair(kept.width, kept.height), std::make_pair(90, 30));
}

TEST_F(CliTerminalTest, OptionValuesFollowAnEqualsSignOrComeAsTheNextArgument)
{
    std::string scan = Image("scans/p1.sep.ppm", 100, 50);
    // Each list must end in a factor of 3. The third gives the option twice and shows that the
    // last value counts: with 5 the pic would be 20 by 10.
    for (const std::vector<std::string>& options : {std::vector<std::string> {"--bsf=3"}, {"--bsf", "3"},
             {"--bsf", "5", "--bsf=3"}, {"--quality=20", "--bsf=3"}}) {
        SCOPED_TRACE(options[0]);
        std::vector<std::string> arguments {"convert"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(scan);
        ProgramRun run = Cli(arguments);
        // The pic of the round before lies at the same path with the same size, so the size check
        // means something only after a run that succeeded.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        DocumentPageSize pic = PageSizeOf(Pic("p1.sep"), 1);
        // A scan of 100 by 50 at factor 3, rounded up: 102 / 3 = 34 and 52 / 3 = 17.
        EXPECT_EQ(std::make_pair(pic.width, pic.height), std::make_pair(34, 17));
    }

    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // An empty value after "=" is an invalid value, not a missing one; a missing one is an option
    // at the end of the line. Shortened names such as --bs are not completed to --bsf. The last
    // case has a valid option and fails for the target that is not there.
    for (const Case& c : {Case {{"convert", "--bsf=", scan}, "invalid value \"\" for --bsf"},
             Case {{"convert", "--bsf=13", scan}, "invalid value \"13\" for --bsf"},
             Case {{"convert", scan, "--bsf"}, "--bsf needs a value (N)"},
             Case {{"convert", "--bs=3", scan}, "unknown option \"--bs\""},
             Case {{"convert", "-b", "3", scan}, "unknown option \"-b\""},
             Case {{"view", "--open=yes", scan}, "--open takes no value"},
             Case {{"insert", "--output=out.djvu", scan}, "no --target given"}}) {
        SCOPED_TRACE(c.message);
        ProgramRun run = Cli(c.arguments);
        EXPECT_EQ(run.exitCode, 64);
        EXPECT_EQ(run.out, "");
        // rfind with position 0 can match only at the start, so the message must come first, with
        // the usage line of the very command that was called right after it.
        EXPECT_EQ(run.err.rfind("quillory-cli: " + c.message + "\nusage: quillory-cli " + c.arguments[0] + " ", 0), 0u)
            << run.err;
    }
    // After "--" an argument that begins with a dash is an input.
    ProgramRun dashed = Cli({"list", "--", "--bsf=3"});
    // The complaint is about a missing file and not about an option, which shows that the text was
    // taken as a path.
    EXPECT_EQ(dashed.exitCode, 64);
    EXPECT_NE(dashed.err.find("no such file or folder: \"--bsf=3\""), std::string::npos) << dashed.err;
}

TEST_F(CliTerminalTest, OutputFolderGetsTheUsualNameAndStdoutHoldsOnlyThePath)
{
    std::string book = Book("book.djvu", {{90, 120}, {90, 120}});
    std::string scan = Image("scans/p002.sep.ppm", 90, 120);
    ASSERT_EQ(Cli({"convert", "--bsf=3", scan}).exitCode, 0);
    fs::create_directories(work.path() / "out");

    // The same existing folder, without and with the slash at the end; both must give one and the
    // same path, with no doubled slash.
    for (const std::string& folder : {work.str() + "out", work.str() + "out/"}) {
        SCOPED_TRACE(folder);
        // Takes away the result of the round before, so that the page count below is read from a
        // file this round made.
        fs::remove(work.path() / "out/book.out.djvu");
        ProgramRun run = Cli({"insert", "--target=" + book, "--output", folder, scan});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, work.str() + "out/book.out.djvu\n");
        EXPECT_EQ(LastLine(run.err), "Insertion successfully finished.");
        // The command "n" of djvused prints the number of pages: the insertion keeps both pages of
        // the book.
        EXPECT_EQ(Tool("djvused", {"-e", "n", work.str() + "out/book.out.djvu"}), "2\n");
    }
    // A name that is no folder is the output itself.
    ProgramRun named = Cli({"insert", "--target", book, "--output=" + work.str() + "out/mine.djvu", scan});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_EQ(named.out, work.str() + "out/mine.djvu\n");
}

// An environment without a viewer of DjVu files: the desktop's data folders are empty, while the object lives.
class NoViewer {
public:
    NoViewer()
    {
        // The variables are pointed at an empty folder rather than unset, because the XDG rules
        // put default folders such as /usr/share in place of unset ones, and a viewer could be
        // found there. Programs started later inherit these values.
        for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
            const char* value = std::getenv(name);
            // The old value is copied before setenv, which may make the pointer from getenv
            // invalid. An empty optional marks a variable that was not set, as distinct from one
            // set to an empty text.
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            setenv(name, m_empty.path().c_str(), 1);
        }
    }
    // The environment belongs to the whole test process, so without this the tests that follow
    // would run without a viewer too. The body runs before the members are destroyed, so the
    // variables no longer name m_empty when it goes.
    ~NoViewer()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    TempFolder m_empty;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(CliTerminalTest, OpenWithoutAViewerSaysSoAndKeepsTheStatusOfTheRun)
{
    std::string book = Book("book.djvu", {{90, 120}});
    std::string scan = Image("scans/p001.sep.ppm", 90, 120);
    ASSERT_EQ(Cli({"convert", scan}).exitCode, 0);
    NoViewer noViewer;

    for (const std::vector<std::string>& arguments : {std::vector<std::string> {"view", "--open", scan},
             {"insert", "--open", "--target", book, "--output", work.str() + "out.djvu", scan}}) {
        SCOPED_TRACE(arguments[0]);
        ProgramRun run = Cli(arguments);
        // The missing viewer does not count as a failure: the result was made, its path is on
        // stdout, and the notice goes to stderr.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;  // the path alone
        EXPECT_NE(run.err.find("quillory-cli: Processing successfully finished.\nBut no DjVu viewer is installed"),
            std::string::npos)
            << run.err;
    }
}

// The pic is 100 by 134 at factor 3, but a page 301 wide needs 101 at that factor, so one missing
// pixel in the scan is enough for the stop. Status 2 is the one for a stopped run, as distinct
// from 1 for a failed one.
TEST_F(CliTerminalTest, SizeStopGivesTheScanThePicAndThePageAndThePicsThatFit)
{
    std::string book = Book("book.djvu", {{301, 400}});
    std::string scan = Image("scans/p001.sep.ppm", 300, 400);  // one pixel narrower than the page
    ASSERT_EQ(Cli({"convert", "--bsf", "3", scan}).exitCode, 0);
    // The expected texts below are worked out from the size read back from the book, so that size
    // is checked first.
    const DocumentPageSize page = PageSizeOf(book, 1);
    ASSERT_EQ(std::make_pair(page.width, page.height), std::make_pair(301, 400));

    ProgramRun run = Cli({"insert", "--target", book, "--output", work.str() + "out.djvu", scan});

    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(run.out, "");
    std::string fitting;
    // For the page of 301 by 400 this gives 151×200 (factor 2), 101×134 (factor 3) and 76×100
    // (factor 4), joined by commas.
    for (int f : {2, 3, 4})
        fitting += (fitting.empty() ? "" : ", ") + SizeText(RoundedUp(page.width, f), RoundedUp(page.height, f))
            + " (factor " + std::to_string(f) + ")";
    EXPECT_NE(run.err.find("Processing aborted.\nThe scan is 300×400 pixels, its pic " + SizeText(100, 134)
                  + ", the page " + SizeText(page.width, page.height) + ". Pics that fit this page: " + fitting
                  + ". A scan of the page's size fits at any BSF.\n"),
        std::string::npos)
        << run.err;
    // Checks the expected text itself against a size worked out by hand, so that a mistake in
    // RoundedUp does not go by unseen.
    EXPECT_NE(fitting.find("101×134 (factor 3)"), std::string::npos);
    EXPECT_EQ(LastLine(run.err), "Insertion stopped.");
}

TEST_F(CliTerminalTest, NameWithoutAPageNumberSaysHowToGiveOne)
{
    std::string book = Book("book.djvu", {{90, 120}, {90, 120}});
    // The name holds no digit. Converting works all the same; only the insertion needs a page, and
    // its message shows the missing number as -1, outside the range 1-2.
    std::string scan = Image("scans/cover.sep.ppm", 90, 120);
    ASSERT_EQ(Cli({"convert", scan}).exitCode, 0);
    const std::string output = work.str() + "out.djvu";

    ProgramRun stopped = Cli({"insert", "--target", book, "--output", output, scan});
    EXPECT_EQ(stopped.exitCode, 2) << stopped.err;
    EXPECT_NE(stopped.err.find("is \"-1\" which is not within the pages range (1-2) of the pasted-on DjVu-file.\n\n"
                               "Processing aborted.\nThe name \"cover.sep.ppm\" holds no page number: give it one "
                               "as FILE=PAGE on the command line.\n"),
        std::string::npos)
        << stopped.err;

    // The same pic serves here without a new convert: only the page comes from the command line.
    ProgramRun given = Cli({"insert", "--target", book, "--output", output, scan + "=2"});
    EXPECT_EQ(given.exitCode, 0) << given.err;
    EXPECT_EQ(given.out, output + "\n");
}

// One list of inputs serves both commands: convert makes the pic of FILE=PAGE for that page (here fitted to its
// size), and insert then takes it for that page; without the page, the pic does not fit it.
TEST_F(CliTerminalTest, ConvertTakesTheGivenPageAsInsertDoes)
{
    // The pages differ in size, so the size of the pic shows which page it was fitted to.
    std::string book = Book("book.djvu", {{90, 120}, {120, 160}});
    std::string scan = Image("scans/cover.sep.ppm", 90, 120);
    const std::string output = work.str() + "out.djvu";
    const auto picSize = [&] { return Tool("djvused", {Pic("cover.sep"), "-e", "size"}); };

    ASSERT_EQ(Cli({"convert", "--fit-to", book, scan}).exitCode, 0);
    EXPECT_EQ(picSize(), "width=90 height=120\n");
    // The pic still has the 90 by 120 of the first convert, while page 2 is 120 by 160, so the
    // insertion stops.
    EXPECT_EQ(Cli({"insert", "--target", book, "--output", output, scan + "=2"}).exitCode, 2);

    // Only "=2" is new against the first convert; it makes the pic anew at the size of page 2, and
    // the insertion that was stopped above now goes through.
    ProgramRun converted = Cli({"convert", "--fit-to", book, scan + "=2"});
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    EXPECT_EQ(picSize(), "width=120 height=160\n");
    ProgramRun inserted = Cli({"insert", "--target", book, "--output", output, scan + "=2"});
    EXPECT_EQ(inserted.exitCode, 0) << inserted.err;
    EXPECT_EQ(inserted.out, output + "\n");

    using Refusal = std::pair<std::string, std::string>;
    // Both are errors of the command line, hence status 64 and the usage: a page that is not a
    // number, and a page given to a folder.
    for (const auto& [argument, message] :
        {Refusal {scan + "=two", "\"two\" in \"" + scan + "=two\" is not a page number"},
            Refusal {work.str() + "scans=2", "a page number belongs to a file, not to the folder"}}) {
        ProgramRun refused = Cli({"convert", argument});
        EXPECT_EQ(refused.exitCode, 64) << argument;
        EXPECT_NE(refused.err.find(message), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("usage: quillory-cli convert"), std::string::npos) << refused.err;
    }
}

// --output DIR/ writes into DIR under the usual name, making DIR (and its parents) when it is missing; a missing
// name without the '/' is the output file itself.
TEST_F(CliTerminalTest, OutputEndingInASlashIsAFolderMadeWhenMissing)
{
    std::string book = Book("book.djvu", {{90, 120}});
    std::string scan = Image("scans/p1.sep.ppm", 90, 120);
    ASSERT_EQ(Cli({"convert", scan}).exitCode, 0);

    // Two levels are missing here, so the parent must be made as well.
    ProgramRun intoFolder = Cli({"insert", "--target", book, "--output", work.str() + "new/deeper/", scan});
    EXPECT_EQ(intoFolder.exitCode, 0) << intoFolder.err;
    EXPECT_EQ(intoFolder.out, work.str() + "new/deeper/book.out.djvu\n");
    EXPECT_TRUE(fs::is_regular_file(work.str() + "new/deeper/book.out.djvu"));

    ProgramRun asFile = Cli({"insert", "--target", book, "--output", work.str() + "named.djvu", scan});
    EXPECT_EQ(asFile.exitCode, 0) << asFile.err;
    EXPECT_TRUE(fs::is_regular_file(work.str() + "named.djvu"));

    // A plain file in the way stops the folder from being made for every user, root included,
    // which permission bits would not do.
    work.Write("blocked", "a file where the folder would go");
    ProgramRun blocked = Cli({"insert", "--target", book, "--output", work.str() + "blocked/out/", scan});
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_NE(blocked.err.find("quillory-cli: cannot make the output folder \"" + work.str() + "blocked/out/\""),
        std::string::npos)
        << blocked.err;
}

TEST_F(CliTerminalTest, HelpOfTheProgramAndOfEachCommandFitsEightyColumns)
{
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> mentions;
    };
    // The line break and the indent in front tie each text to the start of a line, so that a
    // mention in running text does not count.
    const std::vector<std::string> statuses {"\n  0    done\n", "\n  1    failed", "\n  2    stopped",
        "\n  3    a start", "\n  64   wrong usage\n", "\n  129  SIGHUP", "\n  130  a second Ctrl-C",
        "\n  143  SIGTERM"};
    for (const Case& c : {Case {{"--help"}, {"Commands:\n", "\n  convert ", "\n  pages ", "--version", "Files:\n"}},
             Case {{"convert", "--help"},
                 {"Usage: quillory-cli convert [OPTION]... INPUT[=PAGE]...\n", "\n  --bsf N ", "(2-12;",
                     "\n  --quality POS ", "(0-50;", "\n  --dpi D ", "Inputs:\n", "\".sep.\""}},
             Case {{"insert", "-h"},
                 {"Usage: quillory-cli insert --target BOOK [OPTION]... INPUT[=PAGE]...\n", "\n  --target BOOK ",
                     "\n  --output OUT ", "\n  --open ", "FILE=PAGE"}},
             Case {{"view", "--help"}, {"\n  --open "}}, Case {{"list", "--help"}, {"Inputs:\n"}},
             Case {{"pages", "--help"}, {"Usage: quillory-cli pages DOCUMENT\n"}},
             Case {{"paths", "--help"}, {"Usage: quillory-cli paths\n", "\nFolders:\n  An installed program "}}}) {
        SCOPED_TRACE(c.arguments[0]);
        ProgramRun run = Cli(c.arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.rfind("Usage: quillory-cli ", 0), 0u) << run.out;
        std::istringstream lines(run.out);
        // size() counts bytes, so a line with characters beyond ASCII is held to fewer than eighty
        // columns.
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(line.size(), 80u) << line;
        std::vector<std::string> wanted = c.mentions;
        wanted.insert(wanted.end(), {"Options:\n", "\n  -h, --help ", "Files:\n", "Exit status:\n", "Examples:\n"});
        wanted.insert(wanted.end(), statuses.begin(), statuses.end());
        for (const std::string& text : wanted)
            EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
    }
    // This can be checked only because no call above does real work: a convert, for one, puts its
    // pics below tmp.
    EXPECT_FALSE(fs::exists(program / "tmp")) << "the help prepared the program folder";

    // The version also after a command, among its options and inputs.
    for (const std::vector<std::string>& arguments : {std::vector<std::string> {"--version"}, {"convert", "--version"},
             {"insert", "--target", "book.djvu", "--version"}, {"list", "scans", "--version"}}) {
        ProgramRun version = Cli(arguments);
        EXPECT_EQ(version.exitCode, 0) << version.err;
        // QUILLORY_VERSION must be a string literal, since it is joined with its neighbours when
        // compiling. Text after the licence line is allowed.
        EXPECT_TRUE(version.out.starts_with("quillory-cli (Quillory) " QUILLORY_VERSION "\n"
                                            "Copyright (C) 2026 The Quillory developers.\n"
                                            "License GPL-2.0-or-later: GNU GPL version 2 or later.\n"))
            << arguments[0] << ": " << version.out;
    }
    EXPECT_FALSE(fs::exists(program / "tmp")) << "the version prepared the program folder";
}

// Names of files may hold a tab, a line break or a backslash: each row of list stays one line of four cells.
TEST_F(CliTerminalTest, ListWritesTabsLineBreaksAndBackslashesOfNamesAsEscapes)
{
    Image("scans/p1\ta.sep.ppm", 30, 20);
    Image("scans/p2\nb.sep.ppm", 30, 20);
    Image("scans/p3\\c.sep.ppm", 30, 20);
    ProgramRun run = Cli({"list", work.str() + "scans"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // In C++ spelling "\\t" is a backslash and a t, while a bare "\t" is the tab between cells. A
    // backslash in a name is doubled, so a name that really holds a backslash and a t stays
    // distinct from one with a tab.
    EXPECT_EQ(run.out,
        "1\tp1\\ta.sep.ppm\t1\tp1\\ta.sep.djvu\n"
        "2\tp2\\nb.sep.ppm\t2\tp2\\nb.sep.djvu\n"
        "3\tp3\\\\c.sep.ppm\t3\tp3\\\\c.sep.djvu\n");
}

// A folder given twice, or a file given with its folder, is encoded once: no warning of two inputs of one pic.
TEST_F(CliTerminalTest, AnInputGivenTwiceIsTakenOnce)
{
    const std::string scan = Image("scans/p1.sep.ppm", 30, 20);
    const std::string folder = work.str() + "scans";
    // The pairs spell the same place differently: with a slash at the end, as a file and its
    // folder, and by a way through "..". Comparing the arguments as plain text would miss the last
    // three.
    for (const std::vector<std::string>& inputs : {std::vector<std::string> {folder, folder}, {folder, folder + "/"},
             {scan, folder}, {scan, work.str() + "scans/../scans/p1.sep.ppm"}}) {
        SCOPED_TRACE(::testing::PrintToString(inputs));
        std::vector<std::string> arguments {"convert"};
        arguments.insert(arguments.end(), inputs.begin(), inputs.end());
        ProgramRun run = Cli(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("make the same pic"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("of  1"), std::string::npos) << run.err;
    }
}

// The top of every range is a value like the others; a second --target is refused, not taken silently; an
// option's value that looks like the help is the value.
TEST_F(CliTerminalTest, TheTopOfEveryRangeIsTakenASecondTargetIsRefusedAndAValueMayLookLikeAnOption)
{
    std::string book = Book("book.djvu", {{90, 120}});
    std::string scan = Image("scans/p001.sep.ppm", 90, 120);
    ProgramRun run = Cli({"convert", "--quality", "50", "--jobs", "9999", "--bsf", "12", scan});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    DocumentPageSize pic = PageSizeOf(Pic("p001.sep"), 1);
    // Factor 12, rounded up: (90 + 11) / 12 = 8 and (120 + 11) / 12 = 10.
    EXPECT_EQ(std::make_pair(pic.width, pic.height), std::make_pair(8, 10));
    // The lowest value of each range is taken too.
    EXPECT_EQ(Cli({"convert", "--quality", "0", "--jobs", "1", "--bsf", "2", scan}).exitCode, 0);
    // The nearest values outside the ranges, to set the limits exactly: --bsf is tried on both
    // sides, the other two above.
    for (const std::vector<std::string>& options :
        {std::vector<std::string> {"--quality", "51"}, {"--jobs", "10000"}, {"--bsf", "1"}, {"--bsf", "13"}}) {
        std::vector<std::string> arguments {"convert"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(scan);
        EXPECT_EQ(Cli(arguments).exitCode, 64) << options[0] << " " << options[1];
    }

    // The last accepted run left a pic of quality 0 at factor 2, 45 by 60; this puts one made with
    // the default settings in its place for the insertions.
    ASSERT_EQ(Cli({"convert", scan}).exitCode, 0);
    run = Cli({"insert", "--target", book, "--target", book, scan});
    EXPECT_EQ(run.exitCode, 64);
    EXPECT_EQ(run.err.rfind("quillory-cli: --target is given twice\n", 0), 0u) << run.err;

    // "-h" is the output's name (no DjVu name, so the insertion refuses it), not a request for the help.
    run = RunProgram({program / "quillory-cli", "insert", "--target", book, "--output", "-h", scan}, work.str());
    // Status 1 and not 64: the command line was accepted, and the refusal comes from the insertion
    // itself.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Output DjVu file has wrong filename."), std::string::npos) << run.err;
    run = Cli({"insert", "--jobs", "9999", "--target", book, "--output", work.str() + "-h.djvu", scan});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, work.str() + "-h.djvu\n");
}

// An output folder whose permissions say it can be written but that takes no new file (a pseudo file system)
// is refused before the target is split.
TEST_F(CliTerminalTest, AnOutputFolderThatTakesNoNewFileIsRefusedBeforeAnyTool)
{
    std::string book = Book("book.djvu", {{90, 120}});
    std::string scan = Image("scans/p001.sep.ppm", 90, 120);
    // With the pic in place, the output folder is the one thing left for the insertion to refuse.
    ASSERT_EQ(Cli({"convert", scan}).exitCode, 0);
    ProgramRun run = Cli({"insert", "--target", book, "--output", "/proc/self/out.djvu", scan});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("The folder \"/proc/self\" of the output file cannot be written."), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(program / "tmp/file/index.djvu")) << "the target was split";
}

}  // namespace
