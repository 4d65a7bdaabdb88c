// quillory-cli insert when things go wrong, with the real DjVuLibre tools: crafted component names, a read-only
// target, a pic of the wrong kind, a djvumake that fails, a join that fails; and the command line's own rules.

#include "e2e/DjVuDocuments.h"
#include "settings/SettingsStore.h"
#include "support/IffBytes.h"
#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quillory;
using namespace quillory::testing;
namespace fs = std::filesystem;

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string LastLine(const std::string& text)
{
    std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
    return trimmed.substr(trimmed.rfind('\n') + 1);
}

// A bundled document whose directory (DIRM) names component `from` as `to`, as a crafted file could. The
// directory's BZZ part is decoded and encoded again with DjVuLibre's bzz; the offsets follow the new size.
std::string RenamedInDirectory(
    const std::string& bundle, const std::string& from, const std::string& to, const TempFolder& work)
{
    EXPECT_EQ(bundle.substr(0, 4) + bundle.substr(12, 8), "AT&TDJVMDIRM");
    std::size_t size = BigEndianAt(bundle, 20);
    std::string directory = bundle.substr(24, size);
    std::size_t count = std::uint8_t(directory[1]) * 256u + std::uint8_t(directory[2]);
    std::size_t head = 3 + 4 * count;  // flags, count and the offsets of a bundled directory
    work.Write("dirm.bzz", directory.substr(head));
    Tool("bzz", {"-d", work.str() + "dirm.bzz", work.str() + "dirm"});
    work.Write("renamed", ReplaceAll(work.Read("dirm"), from + '\0', to + '\0'));
    Tool("bzz", {"-e", work.str() + "renamed", work.str() + "renamed.bzz"});
    std::string renamed = directory.substr(0, head) + work.Read("renamed.bzz");

    auto padded = [](std::size_t n) { return n + (n & 1); };
    std::int64_t shift = std::int64_t(padded(renamed.size())) - std::int64_t(padded(size));
    for (std::size_t k = 0; k < count; ++k)
        renamed.replace(3 + 4 * k, 4, BigEndian32(std::uint32_t(BigEndianAt(renamed, 3 + 4 * k) + shift)));
    std::string components = bundle.substr(24 + padded(size));
    std::string dirm = Chunk("DIRM", renamed) + (renamed.size() % 2 ? std::string(1, '\0') : std::string());
    return DjVuFile(Chunk("FORM", "DJVM" + dirm + components));
}

class CliInsertFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SettingsStore settings(program / "settings.ini");
        settings.WriteInt(kSectionGeneral, "CheckOpenInserted", 0);
        settings.WriteInt(kSectionGeneral, "CheckOpenConverted", 0);
        settings.WriteInt(kSectionGeneral, "CheckOutputDesktop", 0);
        // A book of two 600 x 800 pages, text and picture, that include the shared annotations; a subscan for
        // page 2.
        Tool("convert",
            {"-size", "600x800", "xc:white", "-fill", "black", "-draw", "rectangle 50,50 500,120", "-monochrome",
                work.str() + "page.pbm"});
        Tool("cjb2", {"-dpi", "100", work.str() + "page.pbm", work.str() + "a.djvu"});
        Tool("convert", {"-size", "600x800", "gradient:white-green", "-depth", "8", work.str() + "picture.ppm"});
        Tool("c44", {"-dpi", "100", work.str() + "picture.ppm", work.str() + "b.djvu"});
        Tool("djvm", {"-c", target, work.str() + "a.djvu", work.str() + "b.djvu"});
        work.Write("shared.ant", "(background #ffffff)\n");
        Tool("djvused", {"-s", target, "-e", "create-shared-ant; set-ant " + work.str() + "shared.ant"});
        fs::create_directories(work.path() / "scans");
        Tool("convert", {"-size", "300x400", "gradient:red-blue", "-depth", "8", scan});
        ProgramRun convert = Cli({"convert", scan});
        ASSERT_EQ(convert.exitCode, 0) << convert.err;
    }

    ProgramRun Cli(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), program / "quillory-cli");
        return RunProgram(arguments);
    }
    ProgramRun Insert(const std::string& book, std::vector<std::string> inputs) const
    {
        std::vector<std::string> arguments {"insert", "--target", book, "--output", output};
        arguments.insert(arguments.end(), inputs.begin(), inputs.end());
        return Cli(arguments);
    }
    std::string Pic() const { return program / "tmp/images/p002.sep.djvu"; }

    ProgramFolderCopy program;
    TempFolder work;
    std::string target = work.str() + "book.djvu";
    std::string output = work.str() + "book.out.djvu";
    std::string scan = work.str() + "scans/p002.sep.ppm";
};

TEST_F(CliInsertFaultTest, ComponentNamesOutsideTheWorkFolderOrLikeItsFilesAreRefused)
{
    for (const char* name : {"../x.djvu", "index.djvu", "INDEX.DJVU", "BG44.cnk"}) {
        SCOPED_TRACE(name);
        std::string crafted = work.Write("crafted.djvu", RenamedInDirectory(FileBytes(target), "b.djvu", name, work));
        ASSERT_NE(Tool("djvudump", {crafted}).find(std::string("{") + name + "}"), std::string::npos);

        ProgramRun run = Insert(crafted, {scan});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("names a component \"" + std::string(name) + "\""), std::string::npos) << run.err;
        EXPECT_EQ(LastLine(run.out), "Insertion failed.");
        EXPECT_FALSE(fs::exists(program / "tmp/x.djvu"));
        EXPECT_FALSE(fs::exists(program / "tmp/file/index.djvu")) << "the split ran";
        EXPECT_FALSE(fs::exists(output));
    }
}

TEST_F(CliInsertFaultTest, ReadOnlyTargetWorks)
{
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ProgramRun run = Insert(target, {scan});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(LastLine(run.out), "Insertion successfully finished.");
    EXPECT_EQ(ComponentsOf(output).size(), ComponentsOf(target).size());
}

TEST_F(CliInsertFaultTest, PicOfTheWrongKindFailsTheRunNamingTheExtractor)
{
    fs::copy_file(work.str() + "a.djvu", Pic(), fs::copy_options::overwrite_existing);  // a mask, no background
    ProgramRun run = Insert(target, {scan});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("The DjVu tool \"djvuextract\" failed on \"" + Pic() + "\" with exit status 64."),
        std::string::npos)
        << run.err;
    EXPECT_EQ(LastLine(run.out), "Insertion failed.");
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(CliInsertFaultTest, FailingPageAssemblyFailsTheRunNamingDjvumake)
{
    // An include name with a colon: the split writes the file; the picture page has no chunk to extract, and
    // djvumake refuses its INCL ("Malformed INCL chunk").
    std::string renamed = RenamedInDirectory(FileBytes(target), "shared_anno.iff", "shared:anno.iff", work);
    std::string crafted = work.Write("colon.djvu", ReplaceAll(renamed, "shared_anno.iff", "shared:anno.iff"));
    ProgramRun run = Insert(crafted, {scan});
    EXPECT_EQ(run.exitCode, 1);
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
    std::string wrapper = work.Write("djvmcvt",
        "#!/bin/sh\nif [ \"$1\" = -b ]; then : > \"$3\"; exit 1; fi\n"
        "exec /usr/bin/djvmcvt \"$@\"\n");
    fs::permissions(wrapper, fs::perms::owner_all);
    fs::copy_file(wrapper, program / "djvmcvt");
    work.Write("book.out.djvu", "older output");

    ProgramRun run = Insert(target, {scan});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("The DjVu tool \"djvmcvt\" failed on \"" + output + "\""), std::string::npos) << run.err;
    EXPECT_EQ(work.Read("book.out.djvu"), "older output");
    EXPECT_FALSE(fs::exists(work.str() + ".book.out.djvu.joining"));
}

TEST_F(CliInsertFaultTest, StoppedRunStillJoinsAndEndsWithStatusTwo)
{
    ProgramRun run = Insert(target, {scan + "=3"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("is \"3\" which is not within the pages range (1-2)"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "Insertion stopped.\n");
    EXPECT_EQ(FileBytes(output), FileBytes(target)) << "nothing rebuilt: the target joined again";
}

TEST_F(CliInsertFaultTest, GivenPageNumberAndDefaultOutputName)
{
    ProgramRun run = Cli({"insert", "--target", target, scan + "=1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, output + "\nInsertion successfully finished.\n");
    TempFolder before, after;
    SplitInto(target, before.str());
    SplitInto(output, after.str());
    EXPECT_NE(Tool("djvudump", {after.str() + "a.djvu"}).find("BG44"), std::string::npos) << "page 1 not rebuilt";
    EXPECT_EQ(after.Read("b.djvu"), before.Read("b.djvu"));
}

TEST_F(CliInsertFaultTest, UsageErrors)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    for (const Case& c :
        {Case {{"insert", scan}, "no --target given"}, Case {{"insert", "--target"}, "--target needs a file name"},
            Case {{"insert", "--target", target}, "no INPUT given"},
            Case {
                {"insert", "--target", target, scan + "=two"}, "\"two\" in \"" + scan + "=two\" is not a page number"},
            Case {{"insert", "--target", target, scan + "=-1"}, "\"-1\" in \"" + scan + "=-1\" is not a page number"},
            Case {{"insert", "--target", target, work.str() + "missing.ppm"}, "no such file or folder"}}) {
        ProgramRun run = Cli(c.arguments);
        EXPECT_EQ(run.exitCode, 64) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage: quillory-cli insert"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(output));
    ProgramRun help = Cli({"insert", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: quillory-cli insert --target BOOK.djvu", 0), 0u);
}

}  // namespace
