// quillory-cli insert when things go wrong, with the real DjVuLibre tools: crafted component names, a read-only
// target, a pic of the wrong kind, a djvumake that fails, a join that fails; and the command line's own rules.

#include "e2e/DjVuDocuments.h"
#include "e2e/RenamedDirectory.h"
#include "support/BackgroundRun.h"
#include "support/DirectoryBytes.h"
#include "support/IffBytes.h"
#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

using namespace quillory;
using namespace quillory::testing;
namespace fs = std::filesystem;

namespace {

// Goes left to right and resumes the search behind the text just put in, so a `to` that contains
// `from` does not make it loop. `from` must not be empty: it would be found again at each step and
// the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Each test works on its own copy of the program folder and its own work folder, so replaced
// tools, crafted books and leftovers in tmp stay within one test. Runs go through Cli or Insert.
// SetUp has already made the pic that an insert of `scan` needs.
class CliInsertFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteQuietSettings(program / "settings.ini");
        // A book of two 600 x 800 pages, text and picture, that include the shared annotations; a subscan for
        // page 2.
        Tool("convert",
            {"-size", "600x800", "xc:white", "-fill", "black", "-draw", "rectangle 50,50 500,120", "-monochrome",
                work.str() + "page.pbm"});
        Tool("cjb2", {"-dpi", "100", work.str() + "page.pbm", work.str() + "a.djvu"});
        Tool("convert", {"-size", "600x800", "gradient:white-green", "-depth", "8", work.str() + "picture.ppm"});
        Tool("c44", {"-dpi", "100", work.str() + "picture.ppm", work.str() + "b.djvu"});
        // The order of the files is the order of the pages: a.djvu, the black and white one, is
        // page 1 and b.djvu, the picture, is page 2. Many checks below rest on that.
        Tool("djvm", {"-c", target, work.str() + "a.djvu", work.str() + "b.djvu"});
        work.Write("shared.ant", "(background #ffffff)\n");
        // Only the bundled book is changed here. The single a.djvu and b.djvu in the work folder
        // stay as they were encoded, without an include of the shared annotations, which PageForm
        // relies on.
        Tool("djvused", {"-s", target, "-e", "create-shared-ant; set-ant " + work.str() + "shared.ant"});
        fs::create_directories(work.path() / "scans");
        // 300 x 400 is half of the 600 x 800 page in both directions, so the picture fits the page
        // as a background reduced by 2.
        Tool("convert", {"-size", "300x400", "gradient:red-blue", "-depth", "8", scan});
        // Insert takes the pic that convert leaves in the program's tmp folder, so this run has to
        // come first. A fatal failure here keeps the test's body from running on a half-made
        // setup.
        ProgramRun convert = Cli({"convert", scan});
        ASSERT_EQ(convert.exitCode, 0) << convert.err;
    }

    ProgramRun Cli(std::vector<std::string> arguments) const
    {
        // The vector is taken by value, so putting the program in front does not touch the
        // caller's arguments.
        arguments.insert(arguments.begin(), program / "quillory-cli");
        return RunProgram(arguments);
    }
    // Names `output` explicitly in each run. An input may carry a page as "file=3"; without one,
    // `scan` goes to page 2. Tests of another output or of the default name call Cli instead.
    ProgramRun Insert(const std::string& book, std::vector<std::string> inputs) const
    {
        std::vector<std::string> arguments {"insert", "--target", book, "--output", output};
        arguments.insert(arguments.end(), inputs.begin(), inputs.end());
        return Cli(arguments);
    }
    // The file that convert made from `scan`. Overwriting it after SetUp changes what the next
    // insert puts into page 2.
    std::string Pic() const { return program / "tmp/images/p002.sep.djvu"; }
    // The FORM chunk of one of the two pages made in SetUp ("a.djvu" or "b.djvu").
    std::string PageForm(const std::string& name) const { return work.Read(name).substr(4); }
    // A run refused before the split: its message, no split, no output.
    void ExpectRefused(const ProgramRun& run, const std::string& message) const
    {
        // The checks are not fatal, so one failing run shows all that differs. The index file in
        // tmp/file stands for the split, so this suits a test in which no earlier insert of the
        // same program copy got that far.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_EQ(LastLine(run.err), "Insertion failed.");
        EXPECT_FALSE(fs::exists(program / "tmp/file/index.djvu")) << "the split ran";
        EXPECT_FALSE(fs::exists(output));
    }

    ProgramFolderCopy program;
    TempFolder work;
    // Members are initialised in the order of their declaration, and these three paths are built
    // from `work`, so they must stay below it.
    std::string target = work.str() + "book.djvu";
    // The same name the program picks by itself for book.djvu, which lets the test of the default
    // output name compare with this member.
    std::string output = work.str() + "book.out.djvu";
    std::string scan = work.str() + "scans/p002.sep.ppm";
};

TEST_F(CliInsertFaultTest, ComponentNameOutsideTheWorkFolderIsRefused)
{
    // Only the name in the book's directory is changed, from b.djvu to one that climbs a folder.
    // The check of the dump below makes sure the crafted name is really there, as otherwise a
    // refusal would prove nothing.
    std::string crafted
        = work.Write("crafted.djvu", RenamedInDirectory(FileBytes(target), "b.djvu", "../x.djvu", work));
    ASSERT_NE(Tool("djvudump", {crafted}).find("{../x.djvu}"), std::string::npos);

    ProgramRun run = Insert(crafted, {scan});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("names a component \"../x.djvu\""), std::string::npos) << run.err;
    EXPECT_EQ(LastLine(run.err), "Insertion failed.");
    // From tmp/file, where the components are split to, "../x.djvu" leads to tmp/x.djvu.
    EXPECT_FALSE(fs::exists(program / "tmp/x.djvu"));
    EXPECT_FALSE(fs::exists(program / "tmp/file/index.djvu")) << "the split ran";
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(CliInsertFaultTest, ComponentsNamedLikeTheWorkFilesAreRebuiltAndJoined)
{
    // Names that the run uses for its own files, such as the split's index, an extracted chunk and
    // the dump, and one of them in capitals. They are legal component names, so the run has to
    // succeed without mixing the two up.
    for (const char* name : {"index.djvu", "INDEX.DJVU", "BG44.cnk", "dump.txt"}) {
        SCOPED_TRACE(name);
        std::string crafted = work.Write("crafted.djvu", RenamedInDirectory(FileBytes(target), "b.djvu", name, work));
        ASSERT_NE(Tool("djvudump", {crafted}).find(std::string("{") + name + "}"), std::string::npos);
        // Kept to show at the end of the pass that the target was read and not written.
        std::string craftedBytes = FileBytes(crafted);

        ProgramRun run = Insert(crafted, {scan});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Both books are split into new folders and compared by component: page 1 and the shared
        // annotations must be equal byte for byte, and page 2, which now has the crafted name,
        // must differ.
        TempFolder before, after;
        SplitInto(crafted, before.str());
        SplitInto(output, after.str());
        EXPECT_EQ(after.Read("a.djvu"), before.Read("a.djvu"));
        EXPECT_EQ(after.Read("shared_anno.iff"), before.Read("shared_anno.iff"));
        EXPECT_NE(after.Read(name), before.Read(name)) << "page 2 not rebuilt";
        Tool("ddjvu", {"-format=ppm", "-page=2", "-size=40x40", output, work.str() + "page.ppm"});
        EXPECT_EQ(FileBytes(crafted), craftedBytes);
        // Without this the next name would start with an older output, and a run that wrote
        // nothing could pass on this one's file.
        fs::remove(output);
    }
}

TEST_F(CliInsertFaultTest, SaveNamesOfTheDirectoryOtherThanTheIdsAreRefused)
{
    // djvudump shows the ids, djvmcvt -i writes the save names: out of the work folder, over another page's
    // file, over the index.
    struct Case {
        const char* name;
        std::string saveNameOfA;
        std::string saveNameOfB;
        std::string message;
    };
    // In the swapped case both save names are plain and different from each other, so a check for
    // odd characters or duplicates would let them through. What gives them away is that a.djvu is
    // not saved under its own id.
    for (const Case& c : {Case {"escape", "../../escaped.djvu", "", "names a component \"../../escaped.djvu\""},
             Case {"swapped", "b.djvu", "a.djvu", "saves its component \"a.djvu\" as \"b.djvu\""},
             Case {"index", "index.djvu", "", "saves its component \"a.djvu\" as \"index.djvu\""}}) {
        SCOPED_TRACE(c.name);
        std::string crafted = work.Write("crafted.djvu",
            BundledDocument({{"a.djvu", PageForm("a.djvu"), DirectoryFile::page, c.saveNameOfA},
                {"b.djvu", PageForm("b.djvu"), DirectoryFile::page, c.saveNameOfB}}));
        // The dump shows the harmless id, so the refusal has to come from the save name.
        ASSERT_NE(Tool("djvudump", {crafted}).find("{a.djvu}"), std::string::npos);

        ExpectRefused(Insert(crafted, {scan}), c.message);
        // Taken from tmp/file, "../../escaped.djvu" leads into the program folder; taken from tmp,
        // it leads one folder above. Both places are looked at.
        EXPECT_FALSE(fs::exists(program / "escaped.djvu"));
        EXPECT_FALSE(fs::exists(program.path() + "../escaped.djvu"));
    }
}

TEST_F(CliInsertFaultTest, NameWithALineBreakIsRefused)
{
    // A line break splits the dump's header line; the message shows it escaped.
    TempFolder pages;
    // djvm takes the ids from the file names, so a file with a line break in its name is enough to
    // craft the book. Both pages have the same content, since just the name matters.
    Tool("djvm",
        {"-c", pages.str() + "crafted.djvu", pages.Write("a\nb.djvu", work.Read("b.djvu")),
            pages.Write("x.djvu", work.Read("b.djvu"))});
    ExpectRefused(
        Insert(pages.str() + "crafted.djvu", {scan}), "names a component \"a\\x0Ab.djvu\" that is not a plain");
}

TEST_F(CliInsertFaultTest, ChunkIdThatIsNoFileNameIsRefused)
{
    // Cuts the 4 bytes of the FORM id, 4 of its size and 4 of the kind DJVU, 12 in all, which
    // leaves the page's chunks. Form then wraps them again together with the extra chunk, with a
    // size that fits.
    std::string page = PageForm("b.djvu");
    page = Form("DJVU", {page.substr(12), Chunk("../x", "raw")});  // its chunks and one more
    std::string crafted
        = work.Write("crafted.djvu", BundledDocument({{"a.djvu", PageForm("a.djvu")}, {"b.djvu", page}}));
    // The 3 is the length of "raw". The dump must show the chunk, or the refusal would not be
    // about its ID.
    ASSERT_NE(Tool("djvudump", {crafted}).find("../x [3]"), std::string::npos);

    ExpectRefused(Insert(crafted, {scan}), "shows a chunk \"../x\" whose ID is not 1 to 4 letters or digits");
    EXPECT_FALSE(fs::exists(program / "tmp/x.cnk"));
}

TEST_F(CliInsertFaultTest, TargetAsItsOwnOutputIsRefusedAtOnce)
{
    std::string targetBytes = FileBytes(target);
    fs::create_symlink(target, work.str() + "link.djvu");
    // The book's own path, a symbolic link to it, and a path that takes a detour through another
    // folder. Comparing the paths as text would catch just the first.
    for (const std::string& named : {target, work.str() + "link.djvu", work.str() + "scans/../book.djvu"}) {
        SCOPED_TRACE(named);
        ProgramRun run = Cli({"insert", "--target", target, "--output", named, scan});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("is the target or one of its files; the target is never replaced."), std::string::npos)
            << run.err;
        EXPECT_FALSE(fs::exists(program / "tmp/file/index.djvu")) << "the split ran";
        // An output written through the link would change the book itself, so its bytes are
        // compared after each spelling.
        EXPECT_EQ(FileBytes(target), targetBytes);
    }
}

TEST_F(CliInsertFaultTest, OutputKeepsItsPermissionsAndStaysALink)
{
    // An insert rebuilds pages in place and adds no component, so the count of the target is also
    // the count expected of the output.
    std::size_t components = ComponentsOf(target).size();
    std::string real = work.Write("real/book.out.djvu", "older output");
    // Read and write for the owner alone differs from what a new file usually gets, so a replaced
    // file that lost the older one's permissions shows up below.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(real, output);
    ProgramRun run = Insert(target, {scan});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The link must still be a link and the file behind it must hold the new book. Renaming a
    // finished file over the link's own name would break the first and leave "older output" behind
    // it.
    EXPECT_TRUE(fs::is_symlink(output));
    EXPECT_EQ(ComponentsOf(real).size(), components);
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(CliInsertFaultTest, ReadOnlyTargetWorks)
{
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ProgramRun run = Insert(target, {scan});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(LastLine(run.err), "Insertion successfully finished.");
    EXPECT_EQ(ComponentsOf(output).size(), ComponentsOf(target).size());
}

TEST_F(CliInsertFaultTest, PicOfTheWrongKindFailsTheRunNamingTheExtractor)
{
    // SetUp's convert has already made this file, so the copy must be allowed to overwrite it. The
    // message is expected to name the pic and not the target, because the pic is what the
    // extractor fails on.
    fs::copy_file(work.str() + "a.djvu", Pic(), fs::copy_options::overwrite_existing);  // a mask, no background
    ProgramRun run = Insert(target, {scan});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("The DjVu tool \"djvuextract\" failed on \"" + Pic() + "\" with exit status 64."),
        std::string::npos)
        << run.err;
    EXPECT_EQ(LastLine(run.err), "Insertion failed.");
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(CliInsertFaultTest, IncludeNameWithAColonStopsTheRunBeforeDjvumake)
{
    // djvumake refuses such an INCL ("Malformed INCL chunk"): the page is left as it is, nothing is written.
    std::string renamed = RenamedInDirectory(FileBytes(target), "shared_anno.iff", "shared:anno.iff", work);
    // The name stands in two places: the directory, changed above, and the text of the pages' INCL
    // chunks, changed here. Both names have 15 characters, so sizes and offsets in the file stay
    // right.
    std::string crafted = work.Write("colon.djvu", ReplaceAll(renamed, "shared_anno.iff", "shared:anno.iff"));
    ProgramRun run = Insert(crafted, {scan});
    // Status 2 is a stopped run, as against 1 for a failed one. No page was finished before the
    // stop, so there is no output either.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("Page 2 of the DjVu file \"" + crafted
                  + "\" includes \"shared:anno.iff\", which djvumake "
                    "cannot take"),
        std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(CliInsertFaultTest, FailingPageAssemblyFailsTheRunNamingDjvumake)
{
    // The tool in the folder has to go first, because copy_file without an option refuses a name
    // that exists. The script gets its execute permission before the copy, which carries it along.
    fs::remove(program / "djvumake");
    std::string failing = work.Write("djvumake", "#!/bin/sh\necho 'djvumake: cannot make it' >&2\nexit 1\n");
    fs::permissions(failing, fs::perms::owner_all);
    fs::copy_file(failing, program / "djvumake");
    ProgramRun run = Insert(target, {scan});
    EXPECT_EQ(run.exitCode, 1);
    // The failure is reported for the split file of page 2, the page that was being put together.
    EXPECT_NE(run.err.find("The DjVu tool \"djvumake\" failed on \"" + program.path()
                  + "tmp/file/b.djvu\" with "
                    "exit status 1."),
        std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(CliInsertFaultTest, FailedJoinLeavesAnOlderOutputUntouched)
{
    // djvmcvt -b as DjVuLibre's fails when a component is missing: a 0-byte output and status 1.
    fs::remove(program / "djvmcvt");
    // Only the call with -b, the join, fails; the split goes on to the real tool. So the run gets
    // through the pages and fails at its last step. The third argument is the file to write, which
    // the script empties as the real tool would.
    std::string wrapper = work.Write("djvmcvt",
        "#!/bin/sh\nif [ \"$1\" = -b ]; then : > \"$3\"; exit 1; fi\n"
        "exec /usr/bin/djvmcvt \"$@\"\n");
    fs::permissions(wrapper, fs::perms::owner_all);
    fs::copy_file(wrapper, program / "djvmcvt");
    work.Write("book.out.djvu", "older output");

    ProgramRun run = Insert(target, {scan});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("The DjVu tool \"djvmcvt\" failed on \"" + output + "\""), std::string::npos) << run.err;
    // Had the join written straight to the output, the script would have left it at 0 bytes. The
    // error still has to name the output, and the temporary file ending in .joining must be gone.
    EXPECT_EQ(work.Read("book.out.djvu"), "older output");
    for (const fs::directory_entry& entry : fs::directory_iterator(work.path()))
        EXPECT_FALSE(entry.path().filename().string().ends_with(".joining")) << entry.path();
}

TEST_F(CliInsertFaultTest, TwoProgramFoldersWithOneOutputEachWriteAWholeOutputOfTheirOwn)
{
    // The other copy's pic of page 2 is reduced by 3, this one's by 2: the output's background tells whose it is.
    ProgramFolderCopy other;
    WriteQuietSettings(other / "settings.ini");
    const std::string otherScan = work.str() + "other/p002.sep.ppm";
    fs::create_directories(work.path() / "other");
    // A third of 600 x 800 is 200 x 266.67, rounded up to 267.
    Tool("convert", {"-size", "200x267", "gradient:green-red", "-depth", "8", otherScan});
    ASSERT_EQ(RunProgram({other / "quillory-cli", "convert", otherScan}).exitCode, 0);
    // Both commands have the same target and the same output; they differ in the program folder
    // and in the scan.
    auto command = [&](const ProgramFolderCopy& folder, const std::string& input) {
        return std::vector<std::string> {
            folder / "quillory-cli", "insert", "--target", target, "--output", output, input};
    };

    // Which run ends last is up to chance, so the race is repeated to meet different orders.
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE(round);
        BackgroundRun mine(command(program, scan));
        BackgroundRun theirs(command(other, otherScan));
        // Both runs were started before the first Wait, and both have ended before the output is
        // looked at. Each must report success, although one of them finds its result replaced by
        // the other's.
        for (BackgroundRun* run : {&mine, &theirs}) {
            ProgramRun ended = run->Wait();
            EXPECT_EQ(ended.exitCode, 0) << ended.err;
            EXPECT_EQ(ended.out, output + "\n");
            EXPECT_EQ(LastLine(ended.err), "Insertion successfully finished.");
        }
        const std::string dump = Tool("djvudump", {output});
        const bool mineWon = dump.find("300x400") != std::string::npos;
        const bool theirsWon = dump.find("200x267") != std::string::npos;
        // Exactly one of the two sizes may be in the dump. Both would mean a mixed book and
        // neither a book without a rebuilt page 2, and the comparison fails on either.
        EXPECT_NE(mineWon, theirsWon) << dump;
        EXPECT_EQ(Tool("djvused", {"-e", "n", output}), "2\n");
        for (const fs::directory_entry& entry : fs::directory_iterator(work.path()))
            EXPECT_FALSE(entry.path().filename().string().ends_with(".joining")) << entry.path();
    }
}

TEST_F(CliInsertFaultTest, StopWithAnOlderOutputKeepsItByteForByteAndWritesThePagesDoneBesideIt)
{
    std::string scan1 = work.str() + "scans/p001.sep.ppm";
    Tool("convert", {"-size", "300x400", "gradient:blue-yellow", "-depth", "8", scan1});
    ASSERT_EQ(Cli({"convert", work.str() + "scans"}).exitCode, 0);
    // Inserts page 2 alone, so the older output differs from what the stopped runs below would
    // write.
    ASSERT_EQ(Insert(target, {scan}).exitCode, 0);  // a whole output
    const std::string older = FileBytes(output);

    // Each stop takes the next free name.
    for (const std::string& stopped : {work.str() + "book.out.stopped.djvu", work.str() + "book.out.stopped-2.djvu"}) {
        SCOPED_TRACE(stopped);
        // Page 1 is rebuilt, then the second entry asks for page 3 of a book of 2 and stops the
        // run. That gives the "1 of the 2 pics".
        ProgramRun run = Insert(target, {scan1 + "=1", scan + "=3"});
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_EQ(FileBytes(output), older);
        // Standard output names the file that was really written, not the one asked for, so a
        // script that reads it gets the right path.
        EXPECT_EQ(run.out, stopped + "\n");
        EXPECT_NE(run.err.find("\n1 of the 2 pics are in \"" + stopped + "\".\nThe older output \"" + output
                      + "\" is kept as it was.\nInsertion stopped.\n"),
            std::string::npos)
            << run.err;
        // A stopped run still joins a whole book: the page that was not reached is in it as well.
        EXPECT_EQ(Tool("djvused", {"-e", "n", stopped}), "2\n");
    }
}

TEST_F(CliInsertFaultTest, StoppedRunJoinsThePagesRebuiltBeforeAndEndsWithStatusTwo)
{
    std::string scan1 = work.str() + "scans/p001.sep.ppm";
    Tool("convert", {"-size", "300x400", "gradient:blue-yellow", "-depth", "8", scan1});
    ASSERT_EQ(Cli({"convert", work.str() + "scans"}).exitCode, 0);
    ProgramRun run = Insert(target, {scan1 + "=1", scan + "=3"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("is \"3\" which is not within the pages range (1-2)"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, output + "\n");  // no older output: the pages done are the output
    EXPECT_NE(run.err.find("\n1 of the 2 pics are in \"" + output + "\".\nInsertion stopped.\n"), std::string::npos)
        << run.err;
    EXPECT_EQ(LastLine(run.err), "Insertion stopped.");
    TempFolder before, after;
    SplitInto(target, before.str());
    SplitInto(output, after.str());
    // The entry for page 3 stops the run after page 1, so a.djvu must differ from the target's and
    // b.djvu must be the same byte for byte.
    EXPECT_NE(after.Read("a.djvu"), before.Read("a.djvu")) << "page 1 not rebuilt";
    EXPECT_EQ(after.Read("b.djvu"), before.Read("b.djvu"));
}

TEST_F(CliInsertFaultTest, StopAtTheFirstEntryWritesNoOutput)
{
    // A single-page target and an entry numbered 2; then an older output and a stop at the first entry.
    std::string single = work.str() + "a.djvu";
    // The single page a.djvu makes the range 1-1, so page 2 is refused at the first entry. With
    // nothing rebuilt there is nothing to join, and standard output stays empty.
    ProgramRun run = Cli({"insert", "--target", single, "--output", output, scan + "=2"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("is \"2\" which is not within the pages range (1-1)"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(LastLine(run.err), "Insertion stopped.");
    EXPECT_FALSE(fs::exists(output));
    EXPECT_FALSE(fs::exists(program / "tmp/insert/chunks")) << "the page's chunks were extracted";

    work.Write("book.out.djvu", "older output");
    // The same stop on the book of two pages, with an older output in place: that file must not be
    // emptied or replaced.
    run = Insert(target, {scan + "=3"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(work.Read("book.out.djvu"), "older output");
}

TEST_F(CliInsertFaultTest, GivenPageNumberAndDefaultOutputName)
{
    // "=1" overrules the page 2 that the name p002 stands for. With no --output, the result goes
    // beside the target as book.out.djvu.
    ProgramRun run = Cli({"insert", "--target", target, scan + "=1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, output + "\n");
    EXPECT_EQ(LastLine(run.err), "Insertion successfully finished.");
    TempFolder before, after;
    SplitInto(target, before.str());
    SplitInto(output, after.str());
    // Page 1 was encoded from a black and white picture and had no background, so a BG44 chunk in
    // it can only come from the insert.
    EXPECT_NE(Tool("djvudump", {after.str() + "a.djvu"}).find("BG44"), std::string::npos) << "page 1 not rebuilt";
    EXPECT_EQ(after.Read("b.djvu"), before.Read("b.djvu"));
}

TEST_F(CliInsertFaultTest, UsageErrors)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Each case breaks one rule: a missing option, value or input, a page that is no positive
    // number, a path that does not exist, or a --jobs value that is zero, has trailing letters or
    // is too large.
    for (const Case& c :
        {Case {{"insert", scan}, "no --target given"}, Case {{"insert", "--target"}, "--target needs a value (BOOK)"},
            Case {{"insert", "--target", target}, "no INPUT given"},
            Case {
                {"insert", "--target", target, scan + "=two"}, "\"two\" in \"" + scan + "=two\" is not a page number"},
            Case {{"insert", "--target", target, scan + "=-1"}, "\"-1\" in \"" + scan + "=-1\" is not a page number"},
            Case {{"insert", "--target", target, work.str() + "missing.ppm"}, "no such file or folder"},
            Case {{"insert", "--target", target, "--jobs", "0", scan}, "invalid value \"0\" for --jobs"},
            Case {{"insert", "--target", target, "--jobs", "2x", scan}, "invalid value \"2x\" for --jobs"},
            Case {{"insert", "--target", target, "--jobs", "10000", scan}, "invalid value \"10000\" for --jobs"},
            Case {{"insert", "--target", target, scan, "--jobs"}, "--jobs needs a value"}}) {
        ProgramRun run = Cli(c.arguments);
        // Status 64 marks a wrong command line and keeps it apart from 1, a failed run, and 2, a
        // stopped one.
        EXPECT_EQ(run.exitCode, 64) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage: quillory-cli insert"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(output));
    ProgramRun help = Cli({"insert", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    // rfind with position 0 matches at the very start or not at all, so help has to begin with
    // this line. Help asked for goes to standard output, while the usage after an error goes to
    // the error output.
    EXPECT_EQ(help.out.rfind("Usage: quillory-cli insert --target BOOK [OPTION]... INPUT[=PAGE]...\n", 0), 0u);
}

}  // namespace

namespace {

// A tool of the program folder replaced by a script.
void ReplaceTool(
    const ProgramFolderCopy& program, const TempFolder& work, const std::string& tool, const std::string& script)
{
    // `script` is the body alone; the shell line is put in front below. The old tool is removed
    // because copy_file does not overwrite, and the permissions are set before the copy so that
    // the tool can be started.
    fs::remove(program / tool);
    std::string path = work.Write("replaced/" + tool, "#!/bin/sh\n" + script);
    fs::permissions(path, fs::perms::owner_all);
    fs::copy_file(path, program / tool);
}

// (An output that names a folder is taken by the command line as the folder to write into; the core's
// refusal of a folder as the output file is tested in the insertion's unit tests.)
TEST_F(CliInsertFaultTest, OutputThatCannotBeWrittenIsRefusedBeforeAnyTool)
{
    ProgramRun run = Cli({"insert", "--target", target, "--output", work.str() + "missing/book.out.djvu", scan});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(
        run.err.find("The folder \"" + work.str() + "missing\" of the output file does not exist."), std::string::npos)
        << run.err;
    // The user is told about the folder, not about the temporary name next to the output that the
    // program would have used.
    EXPECT_EQ(run.err.find(".joining"), std::string::npos) << run.err;
    EXPECT_EQ(LastLine(run.err), "Insertion failed.");
    // The dump of the target is an early product of a run, so its absence shows that the refusal
    // came before the tools.
    EXPECT_FALSE(fs::exists(program / "tmp/insert/dump.txt")) << "a tool ran";
}

TEST_F(CliInsertFaultTest, OutputThatLeadsToAFifoOrADeviceIsRefusedBeforeAnyToolAndTheNodeStays)
{
    // The tools that would reach the join are taken away: a missing refusal fails on them and never writes.
    fs::remove(program / "djvudumpm");
    fs::remove(program / "djvmcvt");
    const std::string fifo = work.str() + "pipe.djvu";
    // Opening a FIFO for writing waits until someone reads from it, so a run that tried to write
    // here could hang and not just fail.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string fifoLink = work.str() + "to-pipe.djvu";
    const std::string deviceLink = work.str() + "to-null.djvu";
    // A relative link is resolved from the folder it lies in, not from the current one. The
    // message must still show the full path of the FIFO.
    fs::create_symlink("pipe.djvu", fifoLink);
    fs::create_symlink("/dev/null", deviceLink);
    struct Case {
        std::string output;
        std::string message;
        std::string node;
        fs::file_type kind;
    };
    // Begins with the quote that closes the path of the node, so each message below ends with the
    // path followed directly by these words.
    const std::string notAFileWords = "\", not a regular file; it is never written over. Choose another output file.";
    for (const Case& c : std::vector<Case> {
             {fifo, "The output file \"" + fifo + "\" leads to the FIFO (named pipe) \"" + fifo + notAFileWords, fifo,
                 fs::file_type::fifo},
             {fifoLink, "The output file \"" + fifoLink + "\" leads to the FIFO (named pipe) \"" + fifo + notAFileWords,
                 fifo, fs::file_type::fifo},
             {deviceLink, "The output file \"" + deviceLink + "\" leads to the device \"/dev/null" + notAFileWords,
                 "/dev/null", fs::file_type::character},
         }) {
        SCOPED_TRACE(c.output);
        ProgramRun run = Cli({"insert", "--target", target, "--output", c.output, scan});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // With two tools removed, a run that got past the check would fail to start one and print
        // this sentence.
        EXPECT_EQ(run.err.find("Console utility is not launched."), std::string::npos) << "a tool was started";
        EXPECT_EQ(LastLine(run.err), "Insertion failed.");
        // symlink_status does not follow links, so a node or a link replaced by a regular file is
        // noticed. For the link to /dev/null, the node must still be a character device and the
        // output still a link; for the FIFO named directly, both are the same FIFO.
        EXPECT_EQ(fs::symlink_status(c.node).type(), c.kind);
        EXPECT_EQ(fs::symlink_status(c.output).type(), c.output == c.node ? c.kind : fs::file_type::symlink);
    }
}

TEST_F(CliInsertFaultTest, MissingToolIsNamed)
{
    for (const char* tool : {"djvudumpm", "djvuextract", "djvumake", "djvuthumbs"}) {
        SCOPED_TRACE(tool);
        // A new folder for each tool, so that one tool at a time is missing. The pic is converted
        // while the folder is still complete.
        ProgramFolderCopy folder;
        WriteQuietSettings(folder / "settings.ini");
        ASSERT_EQ(RunProgram({folder / "quillory-cli", "convert", scan}).exitCode, 0);
        fs::remove(folder / tool);
        std::string thumbnailed = work.str() + "thumbnailed.djvu";
        fs::copy_file(target, thumbnailed, fs::copy_options::overwrite_existing);
        // djvuthumbs has work to do only when the target has thumbnails; on the plain book, its
        // absence could go unnoticed.
        Tool("djvused", {"-e", "set-thumbnails 32", "-s", thumbnailed});

        ProgramRun run
            = RunProgram({folder / "quillory-cli", "insert", "--target", thumbnailed, "--output", output, scan});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("Console utility is not launched.\nThe tool \"" + std::string(tool)
                      + "\" cannot be started from \"" + folder.path() + tool + "\". Install Quillory again"),
            std::string::npos)
            << run.err;
        EXPECT_FALSE(fs::exists(output));
    }
}

TEST_F(CliInsertFaultTest, ExitStatusesAreReadWhenStartedWithSigchldIgnored)
{
    // An ignored SIGCHLD is inherited through exec; without the reset every tool's status would be lost.
    std::vector<std::string> ignoring {"/usr/bin/env", "--ignore-signal=CHLD", program / "quillory-cli", "insert",
        "--target", target, "--output", output, scan};
    ProgramRun run = RunProgram(ignoring);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(LastLine(run.err), "Insertion successfully finished.");
    // Removed so that the check at the end speaks of the failing run and not of this one.
    fs::remove(output);

    // Status 3 is neither success nor the common 1, so finding it in the message shows that the
    // tool's real status was read. The tool's own name at the start of its message is dropped when
    // it is quoted after "djvumake said:".
    ReplaceTool(program, work, "djvumake", "echo 'djvumake: no page today' >&2\nexit 3\n");
    run = RunProgram(ignoring);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("The DjVu tool \"djvumake\" failed on \"" + program.path()
                  + "tmp/file/b.djvu\" with exit status 3.\ndjvumake said: \"no page today\""),
        std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(output));
}

}  // namespace
