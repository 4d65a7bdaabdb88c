/*
 * Runs the insertion of pics into a DjVu book from the window's call to the written output, and
 * checks the tool calls, the files left behind, the messages and the outcome. Shell scripts stand
 * in for most of the DjVu tools: they take their orders from files in a fixture folder and log
 * each call there, and the tests read that log back. A test arranges the fixture, adds entries,
 * runs the insertion and then compares. Derived fixtures repeat this for runs that fail early,
 * outputs that exist and several pages at once. A second run within one test needs StartAgain()
 * first, since log, list and messages otherwise carry over.
 */
#include "djvu/Insertion.h"

#include "app/ControlIds.h"
#include "app/PicPages.h"
#include "djvu/IffWalker.h"
#include "djvu/JoinOutput.h"
#include "djvu/Thumbnails.h"
#include "fakes/FakeFileListView.h"
#include "fakes/FakeShell.h"
#include "fakes/FakeUserPrompts.h"
#include "filelist/NamingRules.h"
#include "platform/MemoryControls.h"
#include "support/DirectoryBytes.h"
#include "support/IffBytes.h"
#include "support/RunProgram.h"
#include "support/ScriptedProgressRunner.h"
#include "support/TempFolder.h"
#include "support/WithoutRootRights.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <filesystem>
#include <map>
#include <numeric>
#include <optional>
#include <sstream>
#include <thread>

namespace quillory {
namespace {

using namespace testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::Truly;
namespace fs = std::filesystem;

// Whether a joining file of that output is left beside it.
bool HasJoiningFile(const std::string& outputPath)
{
    // With the error code a folder that does not exist gives an empty listing, so the answer is
    // false and no exception ends the test.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(outputPath).parent_path(), error)) {
        if (IsJoiningPathOf(entry.path().string(), outputPath))
            return true;
    }
    return false;
}

// The dump of the target below: a shared dictionary, a page with mask, colour foreground and text, a
// thumbnail, a page with a mask alone, a picture page without mask or include.
const char* const kDump = R"(  FORM:DJVM [1000] 
    DIRM [50]         Document directory (bundled, 6 files 3 pages)
    FORM:DJVI [20] {dict0001.djbz} [I]
      Djbz [12]         JB2 shared dictionary
    FORM:DJVU [46] {P0001.DJVU} [P1]
      INFO [10]         DjVu 2550x3300, v25, 300 dpi, gamma=2.2
      INCL [13]         Indirection chunk --> {dict0001.djbz}
      Sjbz [40]         JB2 bilevel data
      FG44 [30]         IW4 data #1, 100 slices, v1.2 (color), 213x275
      BG44 [30]         IW4 data #1, 74 slices, v1.2 (color), 850x1100
      BG44 [30]         IW4 data #2, 10 slices
      TXTz [20]         Hidden text (text, etc.)
    FORM:THUM [20] {p0002.thumb} [T]
      TH44 [12]         Thumbnail icon for page 2
    FORM:DJVU [46] {p0002.djvu} [P2]
      INFO [10]         DjVu 2550x3300, v25, 300 dpi, gamma=2.2
      INCL [13]         Indirection chunk --> {dict0001.djbz}
      Sjbz [40]         JB2 bilevel data
      BG44 [30]         IW4 data #1, 74 slices, v1.2 (color), 850x1100
    FORM:DJVU [46] {p0003.djvu} [P3]
      INFO [10]         DjVu 1700x2200, v24, 200 dpi, gamma=2.2
      BG44 [30]         IW4 data #1, 72 slices, v1.2 (color), 1700x2200
)";

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, since that would be found
    // at each place without end. A text that does not occur leaves the string as it was, without
    // any sign: a test that alters the dump or the fake tool this way depends on the exact wording
    // there.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string FileBytes(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, the same as an empty file. Tests that
    // must tell the two apart look at whether the file exists as well.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An INFO chunk with the given gamma and flags bytes.
std::string InfoWith(int width, int height, int resolution, std::uint8_t gamma, std::uint8_t flags)
{
    // The chunk starts with 8 bytes of ID and size, and its data holds width, height, version and
    // resolution before the gamma at byte 8 and the flags at byte 9; so they are bytes 16 and 17
    // of the chunk. The gamma is stored times ten: 22 is 2.2.
    std::string info = Info(width, height, resolution);
    info[8 + 8] = char(gamma);
    info[8 + 9] = char(flags);
    return info;
}

// A split page with a mask, including the files named.
std::string PageFile(
    int width, int height, int resolution, std::uint8_t flags, const std::vector<std::string>& includes = {})
{
    // INFO goes first, as a DjVu page needs it. The mask is just the text "mask", which nothing
    // could decode: these files serve to be looked through and to give their flags, while the page
    // that is really shown is the one the fake djvumake puts in their place.
    std::vector<std::string> chunks {InfoWith(width, height, resolution, 22, flags)};
    for (const std::string& include : includes)
        chunks.push_back(Chunk("INCL", include));
    chunks.push_back(Chunk("Sjbz", "mask"));
    return DjVuFile(Form("DJVU", chunks));
}

// A small page that DjVuLibre shows, made by c44 once: INFO and a grey BG44 background.
const std::string& ShowablePage()
{
    // Static, so c44 runs once for the whole test program and each later call returns the same
    // bytes. The status is checked with EXPECT, because a failing ASSERT returns without a value,
    // which a lambda that returns a string does not allow.
    static const std::string page = [] {
        TempFolder folder;
        // The PGM header is followed by 16 × 16 = 256 bytes, one for each grey pixel.
        std::string image = folder.Write("grey.pgm", "P5 16 16 255\n" + std::string(256, char(160)));
        ProgramRun run = RunProgram({"/usr/bin/c44", image, folder.str() + "grey.djvu"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return folder.Read("grey.djvu");
    }();
    return page;
}

// A thumbnails file whose first icon is `width` pixels wide, as djvused writes one.
std::string ThumbnailsFile(int width)
{
    // Width and height are two bytes each, high byte first, at bytes 4 to 7 of the icon. Width 48
    // gives height 48 × 4 / 3 = 64. The high bytes are fixed at 0, so the height must stay below
    // 256, which holds for widths up to 191.
    std::string icon {0, 0x61, 1, 2, 0, char(width), 0, char(width * 4 / 3)};
    return DjVuFile(Form("THUM", {Chunk("TH44", icon + "data")}));
}

// Fake DjVu tools: each logs "cwd TAB tool TAB arg..." to the fixture's tools.log in one write, ends with the
// status in status.<tool> when that file exists, with 1 when fail.<tool>.<name of its first argument>
// exists, and otherwise leaves what the next step reads. A call that names an entry's chunk folder logs
// "start N" and, when it succeeded, "end N" to events.log; with the file "slow" each call takes a little longer,
// so that calls of several entries meet; with the file "hold" djvumake waits for the file "go". The join
// (djvmcvt -b) copies the split folder it joins to the fixture's joined/: the run removes it at its end.
const char* const kFakeTool = R"sh(#!/bin/sh
fixture='@FIXTURE@'
tool=${0##*/}
log="$fixture/tools.log"
line=$(printf '%s\t%s' "$(pwd -P)" "$tool"; for a in "$@"; do printf '\t%s' "$a"; done)
printf '%s\n' "$line" >> "$log"
entry=$(printf '%s\n' "$@" | sed -n 's|.*/chunks/\([0-9]*\)/.*|\1|p' | head -n 1)
[ -n "$entry" ] && printf 'start %s\n' "$entry" >> "$fixture/events.log"
[ -f "$fixture/slow" ] && sleep 0.02
if [ "$tool" = djvumake ] && [ -f "$fixture/hold" ]; then while [ ! -e "$fixture/go" ]; do sleep 0.01; done; fi
[ -f "$fixture/status.$tool" ] && exit "$(cat "$fixture/status.$tool")"
[ -f "$fixture/fail.$tool.${1##*/}" ] && exit 1
case "$tool" in
djvudumpm) cp "$fixture/dump.txt" "$2" ;;
djvmcvt) [ "$1" = -b ] && rm -rf "$fixture/joined" && cp -R "${2%/*}" "$fixture/joined"
    if [ "$1" = -i ]; then cp "$fixture/split/"* "$3/" && cp "$fixture/index.djvu" "$4"; else printf joined > "$3"; fi ;;
djvuextract) shift; for a in "$@"; do : > "${a#*=}"; done ;;
djvumake) page="$fixture/made.${1##*/}"; [ -f "$page" ] || page="$fixture/made.djvu"; cp "$page" "$1" ;;
djvuthumbs) shift 2; while [ $# -ge 2 ]; do printf "icon-$1" > "$2"; shift 2; done ;;
esac
made=$?
[ -z "$entry" ] || printf 'end %s\n' "$entry" >> "$fixture/events.log"
exit "$made"
)sh";

// One line of the log, taken apart. The working folder is kept because djvumake is given the
// shared dictionary by its bare name and finds it only when run in the folder that holds it.
struct ToolCall {
    std::string cwd;
    std::string tool;
    std::vector<std::string> args;
};

// Everything a run touches lies in three temporary folders: `program` holds the tools, settings,
// pics and work files, `fixture` the orders for the fake tools and their logs, and `books` the
// target and the output. The members are public because the cases of the tables below are
// functions that are handed the fixture and change it from outside.
class InsertionTest : public ::testing::Test {
public:
    void SetUp() override
    {
        for (const char* tool : {"djvudumpm", "djvmcvt", "djvuextract", "djvumake", "djvused", "djvuthumbs"})
            WriteTool(tool);
        // The page checker is the real program, reached through a link, so a rebuilt page must be
        // one that DjVuLibre can decode. That is why the fake djvumake copies ShowablePage()
        // instead of writing some text. A test that puts a script here has to remove the link
        // first, or the write would go through it to the real program.
        fs::create_symlink(QUILLORY_PROGRAM_FOLDER "djvupagecheck", program.path() / "djvupagecheck");
        fs::create_directories(paths.picsFolder);
        // The dump, the directory of the target, the split files and the index describe one and
        // the same book in four ways. A test that changes the book has to change each of them that
        // its run gets to, since the insertion compares the dump with the directory.
        fixture.Write("dump.txt", kDump);
        fixture.Write("split/dict0001.djbz", "shared");
        fixture.Write("split/p0002.thumb", ThumbnailsFile(48));
        fixture.Write("split/P0001.DJVU", PageFile(2550, 3300, 300, 6, {"dict0001.djbz"}));
        fixture.Write("split/p0002.djvu", PageFile(2550, 3300, 300, 1, {"dict0001.djbz"}));
        fixture.Write("split/p0003.djvu", PageFile(1700, 2200, 200, 5));
        fixture.Write("made.djvu", ShowablePage());  // what djvumake writes: upright, gamma 2.2
        // Sets `target`, so it has to come before the input control gets its text below.
        WriteTarget(TargetFiles());
        output = books.str() + "book.out.djvu";
        controls.SetText(ids::IDC_EDIT_INPUT_DJVU, target);
        controls.SetText(ids::IDC_EDIT_OUTPUT_DJVU, output);
        SettingsStore(paths.settingsPath).WriteInt(kSectionGeneral, "Jobs", 1);  // one page at a time, unless a
                                                                                 // test says otherwise
    }

    // The target's directory as the dump above shows it.
    static std::vector<DirectoryFile> TargetFiles()
    {
        // Tests change single files by their index: files[1] is page 1, files[3] is page 2. The
        // two others in front of page 2 are the shared dictionary and the thumbnails, so an index
        // is not a page number.
        return {{"dict0001.djbz", Form("DJVI", {Chunk("Djbz", "d")}), DirectoryFile::include},
            {"P0001.DJVU", Page(2550, 3300)},
            {"p0002.thumb", Form("THUM", {Chunk("TH44", "t")}), DirectoryFile::thumbnails},
            {"p0002.djvu", Page(2550, 3300)}, {"p0003.djvu", Page(1700, 2200, 200)}};
    }
    // The target with files saved under other names than their ids: id -> save name.
    void SaveUnder(const std::map<std::string, std::string>& names)
    {
        // An empty name stands for a file that is saved under its id. Only the target is written
        // anew and not the index for the split: the tests that use this expect the names to be
        // refused before any tool runs.
        std::vector<DirectoryFile> files = TargetFiles();
        for (DirectoryFile& file : files)
            file.name = names.contains(file.id) ? names.at(file.id) : "";
        books.Write("book.djvu", BundledDocument(files));
    }

    // The target book.djvu of these files, and the index that the fake djvmcvt -i writes for it.
    void WriteTarget(const std::vector<DirectoryFile>& files)
    {
        // Both come from one list, because the fake djvmcvt only copies the prepared index and
        // does not read the target.
        target = books.Write("book.djvu", BundledDocument(files));
        fixture.Write("index.djvu", IndirectIndex(files));
    }

    void WriteTool(const std::string& name, const std::string& script = kFakeTool)
    {
        std::string text = script;
        // The 9 is the length of the placeholder. A script must contain it: otherwise the search
        // finds nothing and replace throws. Only its first occurrence is filled in, so a script
        // names it once and uses a shell variable after that.
        text.replace(text.find("@FIXTURE@"), 9, fixture.path().string());
        std::string path = program.Write(name, text);
        fs::permissions(path, fs::perms::owner_all);
    }
    // For a second run in the same test: no list, no messages, no logged tool calls.
    void StartAgain()
    {
        // Files that were never written may be removed without an error. The rest stays: the
        // output, the split files, the pics, and the status, fail, hold and go files, which steer
        // the next run too. A test that sets one of those takes it back itself.
        fs::remove(fixture.str() + "tools.log");
        fs::remove(fixture.str() + "events.log");
        prompts.messages.clear();
        state.files.Clear();
        rows.ClearRows();
    }
    // The file counts for each call of that tool until it is removed. djvmcvt does both the split
    // and the join, so this stops the run at the split; tests that want only the join to fail
    // write a changed script instead.
    void FailTool(const std::string& name, int status) { fixture.Write("status." + name, std::to_string(status)); }
    // The tools that would write the output fail.
    void FailWritingTools()
    {
        FailTool("djvudumpm", 1);
        FailTool("djvmcvt", 1);
    }

    // An entry "pNNN.sep.ppm" with its "#" cell and its pic of the given size.
    std::string AddEntry(const std::string& name, const std::string& numberText, int picWidth, int picHeight,
        const std::string& folder = "/scans/")
    {
        std::string path = folder + name;
        // The list and the rows are two lists matched by position, so an entry goes into both, in
        // the same order. The page comes from the number text of the row and not from the name,
        // which lets a test name any page for any pic.
        state.files.Append({name, path});
        rows.AddRow(name, numberText);
        std::string pic = PicPath(path);
        // Written anew for each call, with 100 dpi. A second run in the same test therefore starts
        // from a fresh pic, even when the run before set its resolution.
        std::ofstream(pic, std::ios::binary) << DjVuFile(Page(picWidth, picHeight, 100));
        return pic;
    }
    std::string PicPath(const std::string& entryPath) const
    {
        // Asks the program's own naming rule with the current settings, so the tests hold no copy
        // of that rule. Two entries of one file name in different folders get the same pic.
        return paths.picsFolder + PicBaseName(entryPath, SettingsStore(paths.settingsPath)) + ".djvu";
    }

    std::vector<ToolCall> ToolCalls() const
    {
        // A log that was never written gives no calls, which is how a test shows that no tool ran.
        // Tabs separate the fields, so paths with blanks stay whole. The first field is the
        // folder, the second the tool and the rest its arguments; at() throws on a line that has
        // fewer than two.
        std::vector<ToolCall> calls;
        std::istringstream log(fixture.Read("tools.log"));
        for (std::string line; std::getline(log, line);) {
            std::vector<std::string> fields;
            std::istringstream in(line);
            for (std::string field; std::getline(in, field, '\t');)
                fields.push_back(field);
            calls.push_back({fields.at(0), fields.at(1), {fields.begin() + 2, fields.end()}});
        }
        // The dump and the split run at once: their calls are read in one order, the dump's first.
        if (calls.size() >= 2 && calls[0].tool == "djvmcvt" && calls[1].tool == "djvudumpm")
            std::swap(calls[0], calls[1]);
        return calls;
    }
    std::vector<ToolCall> CallsOf(const std::string& tool) const
    {
        std::vector<ToolCall> calls;
        for (const ToolCall& call : ToolCalls()) {
            if (call.tool == tool)
                calls.push_back(call);
        }
        return calls;
    }
    std::vector<std::string> ToolNames() const
    {
        std::vector<std::string> names;
        for (const ToolCall& call : ToolCalls())
            names.push_back(call.tool);
        return names;
    }
    // For the names that calls and messages show. A run has removed this folder when it ends, so
    // what was in it is read through Joined() instead.
    std::string Split(const std::string& name) const { return paths.splitFolder + name; }
    // A file of the split folder as the join found it.
    std::string Joined(const std::string& name) const { return fixture.str() + "joined/" + name; }
    // A file of the insertion's work folder beside splitFolder.
    std::string Work(const std::string& name) const { return program.str() + "tmp/insert/" + name; }
    // A chunk file of the entry with that place in the list, counted from 1.
    std::string ChunkFile(int entry, const std::string& name) const
    {
        // Chosen by the place of the entry and not by its page: a single entry for page 3 works in
        // chunks/1/. Two entries for one page thus keep their chunk files apart.
        return Work("chunks/" + std::to_string(entry) + "/" + name);
    }
    // Insert in DjVu as the window runs it; the scripted runner returns after the worker's end. The output it
    // reports written goes to `written`.
    InsertionOutcome Insert()
    {
        // Starts empty to tell a callback that never came from a run that failed. In that case the
        // test fails here and goes on with `failed`, so the caller need not look at an optional.
        std::optional<InsertionOutcome> outcome;
        OnInsert(state, [&](const InsertionEnd& end) {
            outcome = end.outcome;
            written = end.written;
        });
        EXPECT_TRUE(outcome.has_value());
        return outcome.value_or(InsertionOutcome::failed);
    }
    std::string Status() const { return runner.view.status; }
    // The status of a stop whose pics went into `file` (the output when there was none before).
    std::string StoppedStatus(int pics, int entries, const std::string& file = {}) const
    {
        // Without a file the pages are expected in the output itself. With another file the status
        // has one more line, which says that the older output was kept.
        const std::string into = file.empty() ? output : file;
        std::string status = "Insertion stopped.\n" + std::to_string(pics) + " of the " + std::to_string(entries)
            + " pics are in \"" + into + "\".";
        if (into != output)
            status += "\nThe older output \"" + output + "\" is kept as it was.";
        return status;
    }

    std::string written;
    TempFolder program;
    TempFolder fixture;
    TempFolder books;
    // Taken from the temporary program folder, so the settings, pics and work folders of a test
    // are its own. Members are initialised in the order they are declared: `program` has to stand
    // above this one.
    AppPaths paths = AppPaths::ForProgramFolder(program.str());
    MemoryControls controls;
    FakeFileListView rows;
    FakeUserPrompts prompts;
    FakeShell shell;
    ScriptedProgressRunner runner;
    // Declared after the controls, rows, prompts, shell and runner that it is built from. The
    // tests read these same fakes after a run to see what the window would have shown.
    MainWindowState state {paths, LanguageTable {}, KeptTexts {}, FileList {}, controls, rows, prompts, shell, runner};
    std::string target;
    std::string output;
};

TEST_F(InsertionTest, ProgressDialogIsSetUpWithTheInsertionTexts)
{
    AddEntry("p001.sep.ppm", "1", 850, 1100);
    AddEntry("p002.sep.ppm", "2", 850, 1100);
    Insert();
    EXPECT_EQ(runner.setup.total, 2);
    EXPECT_EQ(runner.setup.pagesLabel, "Processed pages:");
    EXPECT_EQ(runner.setup.ofWord, "of");
    EXPECT_EQ(runner.setup.statusText, "Insertion is in progress...");
    EXPECT_EQ(runner.setup.caption, state.language.LocalizedText(texts::STRING_INSERTION));
    EXPECT_EQ(runner.setup.buttonText, "Cancel");
    // The count line starts with the count, and says what the split does until the first page is done.
    const std::vector<std::string>& calls = runner.view.calls;
    // The texts are looked for in order: the count line with 0 must stand before the line about
    // the split, and the first step of the bar after it. A search that ends at `split` returns
    // `split` when it finds nothing, so the comparison with it fails if the count line comes later
    // or not at all.
    const auto split = std::find(calls.begin(), calls.end(), "pages Splitting the book into pages...");
    ASSERT_NE(split, calls.end());
    EXPECT_NE(std::find(calls.begin(), split, "pages Processed pages:  0  of  2"), split);
    EXPECT_NE(std::find(split, calls.end(), "bar 1"), calls.end());
}

// `arrange` spoils one thing in a fixture that would otherwise succeed. `toolsRun` lists the calls
// in the order that ToolNames() gives, the dump before the split, whichever of them was logged
// first.
struct PreparationCase {
    const char* name;
    std::function<void(InsertionTest&)> arrange;
    std::string message;  // "@TARGET@" stands for the target path
    std::vector<std::string> toolsRun;
};

// Names the case in test listings instead of a byte dump.
void PrintTo(const PreparationCase& preparationCase, std::ostream* out)
{
    *out << preparationCase.name;
}

class PreparationFailureTest : public InsertionTest, public ::testing::WithParamInterface<PreparationCase> { };

std::vector<PreparationCase> PreparationCases()
{
    // The list of tools shows how far each run gets. An empty one means the refusal comes before
    // any tool starts; both names mean that the two were already running when the fault was found.
    // A tool that is missing cannot log, so a missing dumper leaves only djvmcvt in the list, and
    // a missing splitter only djvudumpm.
    return {
        {"TargetNotADjVuName",
            [](InsertionTest& t) { t.controls.SetText(ids::IDC_EDIT_INPUT_DJVU, t.books.Write("book.pdf")); },
            "No DjVu file is chosen or wrong DjVu filename.\nChoose the DjVu book to paste into with Source.", {}},
        {"TargetMissing", [](InsertionTest& t) { t.controls.SetText(ids::IDC_EDIT_INPUT_DJVU, "/no/such/book.djv"); },
            "The file \"/no/such/book.djv\" is not found.\nChoose the book again with Source.", {}},
        {"OutputNotADjVuName", [](InsertionTest& t) { t.controls.SetText(ids::IDC_EDIT_OUTPUT_DJVU, "/o/b.djvu.bak"); },
            "Output DjVu file has wrong filename.\nChoose the output file with Dest.", {}},
        {"NoPicsFolder", [](InsertionTest& t) { fs::remove_all(t.paths.picsFolder); },
            "No DjVu pics are yet created.\nConvert the scans first (Convert), then insert.", {}},
        {"SplitFolderNotOwn", [](InsertionTest& t) { fs::create_directories(t.paths.splitFolder + "kept/"); },
            "The work folder @PROGRAM@tmp/file holds files that Quillory did not make, so the run does not start and "
            "nothing is deleted: \"kept\". Move them elsewhere and try again.",
            {}},
        {"DumperMissing", [](InsertionTest& t) { fs::remove(t.program.str() + "djvudumpm"); },
            "Console utility is not launched.\nThe tool \"djvudumpm\" cannot be started from "
            "\"@PROGRAM@djvudumpm\". Install Quillory again, or make that file executable.",
            {"djvmcvt"}},
        {"SplitterMissing", [](InsertionTest& t) { fs::remove(t.program.str() + "djvmcvt"); },
            "Console utility is not launched.\nThe tool \"djvmcvt\" cannot be started from \"@PROGRAM@djvmcvt\". "
            "Install Quillory again, or make that file executable.",
            {"djvudumpm"}},
        {"DumpNotWritten",
            [](InsertionTest& t) {
                // The copying becomes ":", which does nothing and succeeds. The tool then ends
                // with status 0 without a dump, so the missing file itself has to be noticed.
                t.WriteTool("djvudumpm", ReplaceAll(kFakeTool, "cp \"$fixture/dump.txt\" \"$2\"", ":"));
            },
            "The structure dump \"@PROGRAM@tmp/insert/dump.txt\" of the DjVu file \"@TARGET@\" was not written.",
            {"djvudumpm", "djvmcvt"}},
        {"OutputFolderMissing",
            [](InsertionTest& t) { t.controls.SetText(ids::IDC_EDIT_OUTPUT_DJVU, t.books.str() + "gone/out.djvu"); },
            "The folder \"@BOOKS@gone\" of the output file does not exist.", {}},
        {"OutputIsAFolder",
            [](InsertionTest& t) {
                fs::create_directories(t.books.path() / "out.djvu");
                t.controls.SetText(ids::IDC_EDIT_OUTPUT_DJVU, t.books.str() + "out.djvu");
            },
            "The output file \"@BOOKS@out.djvu\" is a folder; choose a file name for the output.", {}},
        // The tools fail: a missing refusal stops on them and never writes over the node.
        {"OutputIsAFifo",
            [](InsertionTest& t) {
                mkfifo(t.output.c_str(), 0600);
                t.FailWritingTools();
            },
            "The output file \"@BOOKS@book.out.djvu\" leads to the FIFO (named pipe) \"@BOOKS@book.out.djvu\", not a "
            "regular file; it is never written over. Choose another output file.",
            {}},
        {"OutputIsALinkToAFifo",
            [](InsertionTest& t) {
                mkfifo((t.books.str() + "pipe").c_str(), 0600);
                fs::create_symlink("pipe", t.output);
                t.FailWritingTools();
            },
            "The output file \"@BOOKS@book.out.djvu\" leads to the FIFO (named pipe) \"@BOOKS@pipe\", not a regular "
            "file; it is never written over. Choose another output file.",
            {}},
        {"OutputIsALinkToADevice",
            [](InsertionTest& t) {
                fs::create_symlink("/dev/null", t.output);
                t.FailWritingTools();
            },
            "The output file \"@BOOKS@book.out.djvu\" leads to the device \"/dev/null\", not a regular file; it is "
            "never written over. Choose another output file.",
            {}},
        {"OutputIsALoopOfLinks",
            [](InsertionTest& t) {
                fs::create_symlink("book.out.djvu", t.output);
                t.FailWritingTools();
            },
            "The output file \"@BOOKS@book.out.djvu\" is a link that leads to no file (a loop, or too many links: "
            "\"@BOOKS@book.out.djvu\"). Choose another output file.",
            {}},
        {"OutputIsTheTarget", [](InsertionTest& t) { t.controls.SetText(ids::IDC_EDIT_OUTPUT_DJVU, t.target); },
            "The output file \"@TARGET@\" is the target or one of its files; the target is never replaced. Choose "
            "another output file.",
            {}},
        {"OutputIsTheTargetByAnotherPath",
            [](InsertionTest& t) {
                // The folder must exist, because the system resolves "sub/.." only through a real
                // folder. The path differs from the target as text but leads to the same file.
                fs::create_directories(t.books.path() / "sub");
                t.controls.SetText(ids::IDC_EDIT_OUTPUT_DJVU, t.books.str() + "sub/../book.djvu");
            },
            "The output file \"@BOOKS@sub/../book.djvu\" is the target or one of its files; the target is never "
            "replaced. Choose another output file.",
            {}},
        {"OutputIsALinkToTheTarget", [](InsertionTest& t) { fs::create_symlink(t.target, t.output); },
            "The output file \"@BOOKS@book.out.djvu\" is the target or one of its files; the target is never "
            "replaced. Choose another output file.",
            {}},
        {"OutputIsAHardLinkToTheTarget", [](InsertionTest& t) { fs::create_hard_link(t.target, t.output); },
            "The output file \"@BOOKS@book.out.djvu\" is the target or one of its files; the target is never "
            "replaced. Choose another output file.",
            {}},
        {"DumperFails", [](InsertionTest& t) { t.FailTool("djvudumpm", 1); },
            "The DjVu tool \"djvudumpm\" failed on \"@TARGET@\" with exit status 1.", {"djvudumpm", "djvmcvt"}},
        {"SplitterFails", [](InsertionTest& t) { t.FailTool("djvmcvt", 10); },
            "The DjVu tool \"djvmcvt\" failed on \"@TARGET@\" with exit status 10.", {"djvudumpm", "djvmcvt"}},
        {"TargetUnreadableByDjVuLibre", [](InsertionTest& t) { t.books.Write("book.djvu", "not a DjVu file"); },
            "The DjVu file \"@TARGET@\" cannot be read by DjVuLibre: [1-15114] IFFByteStream not ready for reading "
            "chunk.",
            {}},
        {"TargetUnreadableByTheWalker",
            [](InsertionTest& t) {
                // DjVuLibre reads the directory alone; the walker finds the page's chunk running past its form.
                std::vector<DirectoryFile> files = InsertionTest::TargetFiles();
                // The chunk claims 1000 bytes and has 4. The offsets in the message follow from
                // the layout: the page's form starts at 126, its header and type take 12 bytes and
                // the INFO chunk 8 + 10, so the chunk with the wrong size starts at 126 + 12 + 18
                // = 156.
                files[1].form = Form("DJVU", {Info(2550, 3300, 300), "Sjbz" + BigEndian32(1000) + "mask"});
                t.books.Write("book.djvu", BundledDocument(files));
                // The page has another size now, so the dump gets it as well: 4 bytes of type, 18
                // of INFO and 12 of the cut chunk make 34. The run then gets past the comparison
                // of dump and directory and ends at the chunk.
                t.fixture.Write("dump.txt",
                    ReplaceAll(kDump, "FORM:DJVU [46] {P0001.DJVU}",
                        "FORM:DJVU [" + std::to_string(files[1].form.size() - 8) + "] {P0001.DJVU}"));
            },
            "The chunk at offset 156 runs past the end of the FORM chunk at offset 126.\n@TARGET@",
            {"djvudumpm", "djvmcvt"}},
        {"DumpUnreadable",
            [](InsertionTest& t) {
                // The dump becomes a folder: it exists, so it counts as written, and the reading
                // of it fails.
                t.WriteTool("djvudumpm", ReplaceAll(kFakeTool, "cp \"$fixture/dump.txt\" \"$2\"", "mkdir \"$2\""));
            },
            "Read error", {"djvudumpm", "djvmcvt"}},
        // The names come from the directory, not from the dump's lines, and are looked at before anything runs. The
        // dump and the split run at once: a dump that fails or refuses comes with a split, emptied again.
        {"ComponentOutsideTheSplitFolder",
            [](InsertionTest& t) {
                std::vector<DirectoryFile> files = InsertionTest::TargetFiles();
                files[3].id = "../p0002.djvu";
                t.books.Write("book.djvu", BundledDocument(files));
            },
            "The DjVu file \"@TARGET@\" names a component \"../p0002.djvu\" that is not a plain file name of its "
            "own; it is not split.",
            {}},
        {"ChunkIdThatIsNoChunkFileName",
            [](InsertionTest& t) {
                // The line goes in front of the one TXTz line of the dump, so the odd ID belongs
                // to page 1.
                t.fixture.Write("dump.txt",
                    ReplaceAll(kDump, "      TXTz [20]", "      ../x [4]          Unknown chunk\n      TXTz [20]"));
            },
            "The structure dump of the DjVu file \"@TARGET@\" shows a chunk \"../x\" whose ID is not 1 to 4 letters or "
            "digits; it is not split.",
            {"djvudumpm", "djvmcvt"}},
        // The dump shows the ids; djvmcvt -i writes the directory's save names.
        {"SaveNameOutsideTheSplitFolder",
            [](InsertionTest& t) {
                t.SaveUnder({{"p0002.djvu", "../../escaped.djvu"}});
            },
            "The DjVu file \"@TARGET@\" names a component \"../../escaped.djvu\" that is not a plain file name of "
            "its own; it is not split.",
            {}},
        {"SaveNamesOfTwoPagesSwapped",
            [](InsertionTest& t) {
                t.SaveUnder({{"P0001.DJVU", "p0002.djvu"}, {"p0002.djvu", "P0001.DJVU"}});
            },
            "The DjVu file \"@TARGET@\" saves its component \"P0001.DJVU\" as \"p0002.djvu\"; it is not split.", {}},
        {"DumpPagesOtherThanTheDirectorys",
            [](InsertionTest& t) {
                // Cut off where page 3 begins, so the dump has two pages and the directory three.
                std::string dump = kDump;
                t.fixture.Write("dump.txt", dump.substr(0, dump.find("    FORM:DJVU [46] {p0003.djvu}")));
            },
            "The structure dump of the DjVu file \"@TARGET@\" does not agree with its directory; it is not split.",
            {"djvudumpm", "djvmcvt"}},
    };
}

TEST_P(PreparationFailureTest, EndsTheRunAtOnceWithItsMessage)
{
    // Before the arrangement, since the pic needs the pics folder that one of the cases removes.
    AddEntry("p001.sep.ppm", "1", 850, 1100);
    GetParam().arrange(*this);
    std::string message
        = ReplaceAll(ReplaceAll(ReplaceAll(GetParam().message, "@TARGET@", target), "@PROGRAM@", program.str()),
            "@BOOKS@", books.str());
    // Read after the arrangement, because some cases write the target anew; from here on it must
    // not change.
    std::string targetBytes = FileBytes(target);

    EXPECT_EQ(Insert(), InsertionOutcome::failed);
    EXPECT_THAT(prompts.messages, ElementsAre(message));
    EXPECT_EQ(ToolNames(), GetParam().toolsRun);
    // Where the split ran, its folder must be gone or empty. The case with a file that is not
    // Quillory's own runs no tool and is left out here: that folder must keep what is in it.
    if (std::ranges::count(GetParam().toolsRun, "djvmcvt") != 0) {
        EXPECT_TRUE(!fs::exists(paths.splitFolder) || fs::is_empty(paths.splitFolder)) << "the split was left";
    }
    EXPECT_EQ(Status(), "Insertion failed.");
    EXPECT_EQ(runner.view.button, "OK");
    std::error_code error;  // a loop of links has no status
    // The output may exist when it is a link to the target or the target itself, so its bytes are
    // compared with those of the target. Anything else in a regular file there would have been
    // written by the run.
    EXPECT_FALSE(fs::is_regular_file(output, error) && FileBytes(output) != targetBytes) << "an output was written";
    EXPECT_EQ(FileBytes(target), targetBytes);
    // A rename over the device would have put a regular file in its place, which a process with
    // root rights could do.
    EXPECT_EQ(fs::symlink_status("/dev/null").type(), fs::file_type::character);
}

// The names of the cases become parts of test names, so they consist of letters alone and each
// occurs once.
INSTANTIATE_TEST_SUITE_P(Insertion, PreparationFailureTest, ::testing::ValuesIn(PreparationCases()),
    [](const ::testing::TestParamInfo<PreparationCase>& param) { return std::string(param.param.name); });

TEST_F(InsertionTest, APicMadeForAnotherPageStopsTheRunBeforeAnyWorkNamingBothPages)
{
    AddEntry("p001.sep.ppm", "1", 850, 1100);
    const std::string pic = AddEntry("p099.sep.ppm", "2", 850, 1100);  // "#" changed from 99 after Convert
    const std::string picName = fs::path(pic).filename().string();
    // The record beside the pics says for which page each one was made. The first entry agrees
    // with its row; the second was made for page 99 and its row says 2.
    WritePicPages(paths.picsFolder, {{"p001.sep.djvu", {1, true, true}}, {picName, {99, true, true}}});
    books.Write("book.out.djvu", "older output");

    EXPECT_EQ(Insert(), InsertionOutcome::stopped);
    EXPECT_THAT(prompts.messages,
        ElementsAre("The pic \"" + picName
            + "\" of \"p099.sep.ppm\" was made for page 99, but its row now names page "
              "2, where it does not fit. Convert \"p099.sep.ppm\" again for page 2, then insert."));
    // The first entry could have been rebuilt, so an empty log shows that the whole list is
    // compared with the record before the split begins.
    EXPECT_TRUE(ToolCalls().empty()) << "the target was split";
    EXPECT_EQ(books.Read("book.out.djvu"), "older output");
    EXPECT_EQ(Status(), "Insertion stopped.\nNothing was written: no page was rebuilt.");

    // Made without a book in view, the same pic is the one for every page.
    StartAgain();
    AddEntry("p099.sep.ppm", "2", 850, 1100);
    // Only the record differs from the run before: the pic still has another number than its row,
    // but is not bound to a page, so it may go into page 2.
    WritePicPages(paths.picsFolder, {{picName, {99, false}}});
    EXPECT_EQ(Insert(), InsertionOutcome::success);
    EXPECT_THAT(prompts.messages, ElementsAre());
}

// What Insert does with an output that exists: the window asks (unless its option is off), the command line
// replaces it or, with --no-clobber, refuses; a new output or the target (refused by the run) is not asked about.
struct ExistingOutputCase {
    // `answers` are handed out to the questions in order; true continues. `replaced` is looked at
    // only where an output existed before, so it is false for the cases with a new output although
    // one is written.
    const char* name;
    ExistingOutput existing;
    bool outputExists;
    std::deque<bool> answers;
    bool asked;
    InsertionOutcome outcome;
    std::vector<std::string> messages;  // "@OUTPUT@" stands for the output path
    bool replaced;
};

void PrintTo(const ExistingOutputCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExistingOutputTest : public InsertionTest, public ::testing::WithParamInterface<ExistingOutputCase> { };

TEST_P(ExistingOutputTest, IsReplacedAskedAboutOrLeftAsTheRunSays)
{
    const ExistingOutputCase& c = GetParam();
    AddEntry("p001.sep.ppm", "1", 850, 1100);
    if (c.outputExists)
        books.Write("book.out.djvu", "older output");
    prompts.answers = c.answers;
    std::optional<InsertionOutcome> outcome;
    // The choice is handed over directly, as for the command line, and not read from the settings.
    // The question belongs to the call and comes before the progress dialog: runner.runs stays 0
    // when the answer is no.
    OnInsert(state, InsertionOptions {false, 1, c.existing}, [&](const InsertionEnd& end) { outcome = end.outcome; });

    EXPECT_EQ(outcome, c.outcome);
    if (c.asked) {
        ASSERT_EQ(prompts.continueStopQuestions.size(), 1u);
        const ContinueStopQuestion& question = prompts.continueStopQuestions[0];
        EXPECT_EQ(question.text, "Replace \"" + output + "\"?");
        EXPECT_EQ(question.question,
            "This output file exists already. Replace: the insertion writes the new output in its place. Cancel: "
            "nothing is written. (The option \"Ask before replacing an output\" in Options turns this question off.)");
        EXPECT_EQ(question.continueCaption, "Replace");
        EXPECT_EQ(question.stopCaption, "Cancel");
    } else {
        EXPECT_TRUE(prompts.continueStopQuestions.empty());
    }
    std::vector<std::string> messages;
    for (const std::string& message : c.messages)
        messages.push_back(ReplaceAll(message, "@OUTPUT@", output));
    EXPECT_EQ(prompts.messages, messages);
    const bool ran = c.outcome == InsertionOutcome::success;
    EXPECT_EQ(runner.runs, ran ? 1 : 0);
    EXPECT_EQ(ToolCalls().empty(), !ran);
    if (c.outputExists) {
        // Whether the bytes differ from the older ones must equal what the case expects, so one
        // line covers both the replaced and the untouched output.
        EXPECT_EQ(books.Read("book.out.djvu") != "older output", c.replaced);
    }
}

INSTANTIATE_TEST_SUITE_P(Insertion, ExistingOutputTest,
    ::testing::Values(ExistingOutputCase {"AskedAndReplaced", ExistingOutput::ask, true, {true}, true,
                          InsertionOutcome::success, {}, true},
        ExistingOutputCase {
            "AskedAndCancelled", ExistingOutput::ask, true, {false}, true, InsertionOutcome::stopped, {}, false},
        ExistingOutputCase {
            "NewOutputIsNotAskedAbout", ExistingOutput::ask, false, {}, false, InsertionOutcome::success, {}, false},
        ExistingOutputCase {
            "ReplacedWithoutAQuestion", ExistingOutput::replace, true, {}, false, InsertionOutcome::success, {}, true},
        ExistingOutputCase {"LeftByNoClobber", ExistingOutput::refuse, true, {}, false, InsertionOutcome::failed,
            {"The output file \"@OUTPUT@\" exists already and is left as it is (--no-clobber). Remove it or name "
             "another output, then insert."},
            false},
        ExistingOutputCase {
            "NewOutputWithNoClobber", ExistingOutput::refuse, false, {}, false, InsertionOutcome::success, {}, false}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(InsertionTest, TheWindowAsksByItsOptionAndNeverAboutTheTarget)
{
    AddEntry("p001.sep.ppm", "1", 850, 1100);
    books.Write("book.out.djvu", "older output");
    SettingsStore settings(paths.settingsPath);
    settings.WriteInt(kSectionGeneral, "CheckAskReplace", 0);
    EXPECT_EQ(InsertionOptions::Read(settings).existing, ExistingOutput::replace);
    settings.WriteInt(kSectionGeneral, "CheckAskReplace", 1);
    EXPECT_EQ(InsertionOptions::Read(settings).existing, ExistingOutput::ask);

    // The option still says to ask. That no question appears shows that an output which is the
    // target is left to the refusal of the run, so nobody is asked to replace a file that may not
    // be replaced.
    controls.SetText(ids::IDC_EDIT_OUTPUT_DJVU, target);
    EXPECT_EQ(Insert(), InsertionOutcome::failed);
    EXPECT_TRUE(prompts.continueStopQuestions.empty());
    EXPECT_THAT(prompts.messages, ElementsAre(::testing::HasSubstr("the target is never replaced")));
}

TEST_F(InsertionTest, PagesAreRebuiltFromTheirChunksAndJoined)
{
    std::string pic1 = AddEntry("p001.sep.ppm", "1", 850, 1100);
    // A pic fits when it is the page divided by a whole factor, rounded up: 2550 / 12 = 212.5
    // gives 213, and 3300 / 12 = 275. The first pic has factor 3.
    std::string pic2 = AddEntry("p002.sep.ppm", "2", 213, 275);
    EXPECT_EQ(Insert(), InsertionOutcome::success);
    EXPECT_EQ(written, output);
    EXPECT_THAT(prompts.messages, ElementsAre());
    // Each page takes three calls: the background out of the pic, the kept chunks out of the split
    // page, then the making of the page. With one job the pages follow each other. The icon and
    // the join come after the last of them.
    ASSERT_EQ(ToolNames(),
        (std::vector<std::string> {"djvudumpm", "djvmcvt", "djvuextract", "djvuextract", "djvumake", "djvuextract",
            "djvuextract", "djvumake", "djvuthumbs", "djvmcvt"}));
    std::vector<ToolCall> calls = ToolCalls();
    ASSERT_EQ(calls.size(), 10u);
    // The work files lie beside splitFolder, the chunk files of each entry in a folder of its own.
    EXPECT_THAT(calls[0].args, ElementsAre(target, Work("dump.txt")));
    // The folder is passed without the slash that paths.splitFolder ends with.
    EXPECT_THAT(calls[1].args,
        ElementsAre("-i", target, paths.splitFolder.substr(0, paths.splitFolder.size() - 1), Split("index.djvu")));
    EXPECT_THAT(calls[2].args, ElementsAre(pic1, "BG44=" + ChunkFile(1, "BG44.cnk")));
    // The component file is found whatever its letter case; the thumbnail after page 1 is not its chunk.
    EXPECT_THAT(calls[3].args,
        ElementsAre(Split("P0001.DJVU"), "Sjbz=" + ChunkFile(1, "Sjbz.cnk"), "FG44=" + ChunkFile(1, "FG44.cnk"),
            "TXTz=" + ChunkFile(1, "TXTz.cnk")));
    // The page's own BG44 chunks are neither extracted nor passed; the background of the pic takes
    // their place. Width and height are left empty, since a page with a mask gets them from it,
    // and only the resolution is named.
    EXPECT_THAT(calls[4].args,
        ElementsAre(Split("P0001.DJVU"), "INFO=,,300", "INCL=dict0001.djbz", "FG44=" + ChunkFile(1, "FG44.cnk"),
            "Sjbz=" + ChunkFile(1, "Sjbz.cnk"), "TXTz=" + ChunkFile(1, "TXTz.cnk"),
            "BG44=" + ChunkFile(1, "BG44.cnk")));
    // djvumake runs in splitFolder, where it finds the shared dictionary by its bare name.
    EXPECT_EQ(calls[4].cwd + "/", fs::weakly_canonical(paths.splitFolder).string());
    // Page 2 has a mask but no foreground chunk in the dump, so it is given the plain colour black
    // instead.
    EXPECT_THAT(calls[7].args,
        ElementsAre(Split("p0002.djvu"), "INFO=,,300", "INCL=dict0001.djbz", "FGbz=#black",
            "Sjbz=" + ChunkFile(2, "Sjbz.cnk"), "BG44=" + ChunkFile(2, "BG44.cnk")));
    // The target has thumbnails: page 2's icon, the first of the thumbnails file after page 1, is made afresh at
    // their width and put in place of the old one before the join (the split as djvmcvt -b read it); page 1 has none.
    EXPECT_THAT(calls[8].args, ElementsAre("48", Split("index.djvu"), "2", Work("icons/2.th44")));
    // The fake writes "icon-" and the page number, so this content shows that the icon was asked
    // for page 2. The width 48 comes from the icon that was in the file before.
    EXPECT_EQ(FileBytes(Joined("p0002.thumb")), DjVuFile(Form("THUM", {Chunk("TH44", "icon-2")})));
    EXPECT_EQ(calls[9].args.at(0), "-b");
    EXPECT_EQ(calls[9].args.at(1), Split("index.djvu"));
    EXPECT_EQ(books.Read("book.out.djvu"), "joined");
    EXPECT_FALSE(HasJoiningFile(output));
    EXPECT_EQ(runner.view.pages, "Processed pages:  2  of  2");
    EXPECT_EQ(Status(), "Insertion successfully finished.");
}

// The resolution in the INFO chunk of a single-page file (little-endian).
int ResolutionOf(const std::string& bytes)
{
    // The resolution is at bytes 6 and 7 of the INFO data, low byte first: 300 is 44 + 256 × 1.
    // INFO must be the first chunk and complete, as nothing here checks the length.
    std::size_t data = 4 + 12 + 8;  // marker, FORM header and type, INFO header
    return std::uint8_t(bytes[data + 6]) + 256 * std::uint8_t(bytes[data + 7]);
}

TEST_F(InsertionTest, PageWithoutMaskGetsThePageResolutionAndSizeAndKeepsItsFlags)
{
    std::string pic = AddEntry("p003.sep.ppm", "3", 850, 1100);
    EXPECT_EQ(Insert(), InsertionOutcome::success);
    EXPECT_THAT(prompts.messages, ElementsAre());
    // No chunk of the page to extract; the pic's background is extracted again after its resolution was set.
    ASSERT_EQ(ToolNames(),
        (std::vector<std::string> {
            "djvudumpm", "djvmcvt", "djvuextract", "djvuextract", "djvumake", "djvmcvt"}));  // page 3 has no icon
    std::vector<ToolCall> extractions = CallsOf("djvuextract");
    ASSERT_EQ(extractions.size(), 2u);
    // The same call twice: a new resolution in the pic makes the file extracted before it out of
    // date. The pic starts with 100 dpi and ends with the 200 of its page.
    EXPECT_EQ(extractions[0].args, extractions[1].args);
    EXPECT_EQ(ResolutionOf(FileBytes(pic)), 200);
    ASSERT_EQ(CallsOf("djvumake").size(), 1u);
    EXPECT_THAT(CallsOf("djvumake")[0].args,
        ElementsAre(Split("p0003.djvu"), "INFO=1700,2200,200", "BG44=" + ChunkFile(1, "BG44.cnk")));
    // The flags 5 are those of the split page. The page from the fake djvumake is upright, so they
    // can only be here because they were put back after it.
    EXPECT_EQ(ReadInfoGammaFlags(Joined("p0003.djvu")).value, (InfoGammaFlags {22, 5}));
}

TEST_F(InsertionTest, RebuiltPageKeepsItsRotation)
{
    AddEntry("p001.sep.ppm", "1", 850, 1100);
    ASSERT_EQ(Insert(), InsertionOutcome::success);
    // The split file of page 1 has the flags 6 and what the fake makes has not; without the step
    // that writes the flags back the page would lose its rotation.
    EXPECT_EQ(ReadInfoGammaFlags(Joined("P0001.DJVU")).value, (InfoGammaFlags {22, 6}));
}

TEST_F(InsertionTest, TwoEntriesForOnePageRebuildItTwiceInListOrder)
{
    std::string first = AddEntry("p002.sep.ppm", "2", 850, 1100);
    std::string second = AddEntry("p002b.sep.ppm", "2", 425, 550);
    EXPECT_EQ(Insert(), InsertionOutcome::success);
    std::vector<ToolCall> makes = CallsOf("djvumake");
    ASSERT_EQ(makes.size(), 2u);
    // The same page from the chunks of each entry's own folder.
    ASSERT_EQ(makes[0].args.size(), makes[1].args.size());
    // Apart from the folder of the entry the two calls must be equal: both start from the same
    // split page with its mask and text, and the later one does not add to the result of the
    // earlier.
    for (std::size_t i = 0; i < makes[0].args.size(); ++i)
        EXPECT_EQ(ReplaceAll(makes[0].args[i], "/chunks/1/", "/chunks/2/"), makes[1].args[i]);
    std::vector<ToolCall> extractions = CallsOf("djvuextract");
    ASSERT_GE(extractions.size(), 2u);
    // The extractions of the second entry come last, first its pic and then the page, which shows
    // that the order is that of the list.
    EXPECT_EQ(extractions.back().args.at(0), Split("p0002.djvu"));
    EXPECT_EQ(extractions[extractions.size() - 2].args.at(0), second);
}

TEST_F(InsertionTest, NumberOutsideThePagesStopsTheRunWithTheRangeMessageAndStillJoins)
{
    // The first run writes the output; each later one keeps it and takes the next name beside it.
    const std::vector<std::string> files {output, books.str() + "book.out.stopped.djvu",
        books.str() + "book.out.stopped-2.djvu", books.str() + "book.out.stopped-3.djvu",
        books.str() + "book.out.stopped-4.djvu"};
    int run = 0;
    // Just below the range, at its lower edge and just above it, then two cells that hold no
    // number. The bad row is the second of three, so each run rebuilds one page, tells the number
    // and leaves the third entry alone.
    for (const char* number : {"-1", "0", "4", "", "x7"}) {
        SCOPED_TRACE(number);
        StartAgain();
        AddEntry("p001.sep.ppm", "1", 850, 1100);
        AddEntry("p9.sep.ppm", number, 850, 1100);
        AddEntry("p002.sep.ppm", "2", 850, 1100);

        EXPECT_EQ(Insert(), InsertionOutcome::stopped);
        // An empty cell and one that starts with a letter are both told as 0, while the three
        // numbers are told as they are.
        std::string shown = std::string(number).empty() || number[0] == 'x' ? "0" : number;
        EXPECT_THAT(prompts.messages,
            ElementsAre("The number of the illustration \"p9.sep.ppm\" is \"" + shown
                + "\" which is not within the pages range (1-3) of the pasted-on DjVu-file.\n\n"
                  "Processing aborted.\n"
                  "The document has 3 pages: type a number from 1 to 3 into the \"#\" cell of the row."));
        EXPECT_EQ(CallsOf("djvumake").size(), 1u);
        EXPECT_EQ(CallsOf("djvmcvt").size(), 2u);
        // The outputs are left in place between the runs. The first finds none and takes the
        // output name; each later one finds the earlier files and takes the next free name.
        const std::string& file = files[std::size_t(run++)];
        EXPECT_EQ(FileBytes(file), "joined");
        EXPECT_EQ(written, file) << "a stop that joined reports its file";
        EXPECT_EQ(Status(), StoppedStatus(1, 3, file));
        EXPECT_EQ(runner.view.bar, 1);  // what was done
        EXPECT_EQ(runner.view.pages, "Processed pages:  1  of  3");
    }
}

TEST_F(InsertionTest, NameWithoutAPageNumberSaysSoAndHowToGiveOne)
{
    // The advice depends on the name and not on the number: in the test above "p9.sep.ppm" with -1
    // is told the range to type from, whereas this name holds no digit at all.
    AddEntry("cover.sep.ppm", "-1", 850, 1100);
    EXPECT_EQ(Insert(), InsertionOutcome::stopped);
    EXPECT_THAT(prompts.messages,
        ElementsAre(HasSubstr("is \"-1\" which is not within the pages range (1-3) of the pasted-on DjVu-file.\n\n"
                              "Processing aborted.\nThe name \"cover.sep.ppm\" holds no page number: type the number "
                              "into the \"#\" cell of its row.")));
}

TEST_F(InsertionTest, PageTheDumpDoesNotDescribeStopsWithTheRangeMessage)
{
    // A third page that the directory does not list: the walker counts it, the dump and the directory do not.
    std::vector<DirectoryFile> files = TargetFiles();
    files.pop_back();
    std::string bundle = BundledDocument(files);
    // A chunk starts at an even offset, so a zero byte is put in front of the page where the
    // length is odd.
    bundle += (bundle.size() % 2 ? std::string(1, '\0') : std::string()) + Page(1700, 2200, 200);
    // The size of the outer form is in bytes 8 to 11 and does not count the 12 bytes up to its
    // end: the marker, the word FORM and the size itself. Without the new size the added page
    // would lie outside the form and not be counted.
    bundle.replace(8, 4, BigEndian32(std::uint32_t(bundle.size() - 12)));
    books.Write("book.djvu", bundle);
    fixture.Write("index.djvu", IndirectIndex(files));
    std::string dump = kDump;
    fixture.Write("dump.txt", dump.substr(0, dump.find("    FORM:DJVU [46] {p0003.djvu}")));
    AddEntry("p003.sep.ppm", "3", 850, 1100);
    EXPECT_EQ(Insert(), InsertionOutcome::stopped);
    ASSERT_EQ(prompts.messages.size(), 1u);
    // The range goes to 3 although the directory and the dump have two pages, so number 3 passes
    // the range and is stopped where the dump has no description of it.
    EXPECT_THAT(prompts.messages[0], HasSubstr("\"p003.sep.ppm\" is \"3\" which is not within the pages range (1-3)"));
    EXPECT_TRUE(CallsOf("djvumake").empty());
}

TEST_F(InsertionTest, PageFileMissingOrAmbiguousInTheSplitFailsTheRun)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string message;
    };
    // A page file that cannot be told for sure is a failure and not a stop: the split is not what
    // the directory promised, so nothing is joined. Letter case is ignored only when no file has
    // the exact name and just one has it in other letters.
    for (const Case& c : {Case {"missing", [&] { fs::remove(fixture.path() / "split/p0002.djvu"); },
                              "The page file \"p0002.djvu\" is not found in the split target."},
             Case {"two in different letter case, none in its own",
                 [&] {
                     fs::remove(fixture.path() / "split/p0002.djvu");
                     fixture.Write("split/P0002.djvu", "twin");
                     fixture.Write("split/p0002.DJVU", "twin");
                 },
                 "The page file name \"p0002.djvu\" is ambiguous: the split target holds several files of that name "
                 "in different letter case."}}) {
        SCOPED_TRACE(c.name);
        StartAgain();
        c.arrange();
        AddEntry("p002.sep.ppm", "2", 850, 1100);
        EXPECT_EQ(Insert(), InsertionOutcome::failed);
        EXPECT_THAT(prompts.messages, ElementsAre(c.message));
        EXPECT_TRUE(CallsOf("djvumake").empty());
        EXPECT_FALSE(fs::exists(output));
        // The split files are put back as they were, since StartAgain() leaves them alone and the
        // next case starts from a complete set.
        for (const char* twin : {"split/P0002.djvu", "split/p0002.DJVU"})
            fs::remove(fixture.path() / twin);
        fixture.Write("split/p0002.djvu", PageFile(2550, 3300, 300, 1, {"dict0001.djbz"}));
    }
}

TEST_F(InsertionTest, MissingPicAndUncorrelatedSizesStopTheRun)
{
    AddEntry("p001.sep.ppm", "1", 850, 1100);
    std::string missing = AddEntry("p002.sep.ppm", "2", 850, 1100);
    fs::remove(missing);
    // The first entry is done when the missing pic is met, so the run stops and joins instead of
    // failing, and that page is not lost.
    EXPECT_EQ(Insert(), InsertionOutcome::stopped);
    EXPECT_THAT(prompts.messages,
        ElementsAre("The file \"" + missing
            + "\" is not found.\nConvert the scans again (Convert, or Current for the selected one): their pics are "
              "made anew."));
    EXPECT_EQ(CallsOf("djvumake").size(), 1u);
    EXPECT_EQ(books.Read("book.out.djvu"), "joined");

    StartAgain();
    AddEntry("p001.sep.ppm", "1", 850, 1100);
    // One pixel too wide: factor 3 allows 850 exactly. The sizes in the message come from the same
    // division, rounded up, so factor 4 gives 2550 / 4 = 637.5, told as 638, and 3300 / 4 = 825.
    AddEntry("p002.sep.ppm", "2", 851, 1100);
    EXPECT_EQ(Insert(), InsertionOutcome::stopped);
    EXPECT_THAT(prompts.messages,
        ElementsAre("The sizes of the illustration \"p002.sep.ppm\" do not correlate with the sizes "
                    "of the corresponding pasted-on DjVu-page.\n\nProcessing aborted.\n"
                    "The pic is 851×1100 pixels, the page 2550×3300. Pics that fit this page: 1275×1650 (factor 2), "
                    "850×1100 (factor 3), 638×825 (factor 4). A scan of the page's size fits at any BSF.\nOr turn on "
                    "\"Fit pics to pages\" in Options and convert again: each pic is then made at its page's size."));
    EXPECT_EQ(CallsOf("djvumake").size(), 1u);
    EXPECT_EQ(CallsOf("djvmcvt").size(), 2u);
}

TEST_F(InsertionTest, CancelDuringTheLastEntryFinishesItJoinsAndStops)
{
    AddEntry("p001.sep.ppm", "1", 850, 1100);
    AddEntry("p002.sep.ppm", "2", 850, 1100);
    // The press comes after the second poll. Cancel is polled before each page, so the second
    // entry has begun by then and is finished. The run still counts as stopped although no entry
    // is left over.
    runner.pressAfterPoll = 2;
    EXPECT_EQ(Insert(), InsertionOutcome::stopped);
    EXPECT_EQ(CallsOf("djvumake").size(), 2u);
    EXPECT_EQ(books.Read("book.out.djvu"), "joined");
    EXPECT_EQ(runner.view.pages, "Processed pages:  2  of  2");
    EXPECT_EQ(Status(), StoppedStatus(2, 2));
}

TEST_F(InsertionTest, CancelDuringTheFirstEntryLeavesTheRestAndJoins)
{
    AddEntry("p001.sep.ppm", "1", 850, 1100);
    AddEntry("p002.sep.ppm", "2", 850, 1100);
    // The press comes with the first entry in work, so that one is finished and the poll before
    // the second ends the loop. What is done is still joined.
    runner.pressAfterPoll = 1;
    EXPECT_EQ(Insert(), InsertionOutcome::stopped);
    EXPECT_EQ(CallsOf("djvumake").size(), 1u);
    EXPECT_EQ(books.Read("book.out.djvu"), "joined");
    EXPECT_EQ(runner.view.pages, "Processed pages:  1  of  2");
}

TEST_F(InsertionTest, EveryEndOfARunRemovesTheSplitTargetAndTheChunksAndKeepsThePics)
{
    const struct {
        const char* name;
        std::function<void(InsertionTest&)> arrange;
        InsertionOutcome outcome;
    } cases[] = {
        {"joined", [](InsertionTest&) {}, InsertionOutcome::success},
        {"stopped", [](InsertionTest& t) { t.runner.pressAfterPoll = 1; }, InsertionOutcome::stopped},
        {"a page failed", [](InsertionTest& t) { t.FailTool("djvumake", 1); }, InsertionOutcome::failed},
        {"the join failed",
            [](InsertionTest& t) {
                // Only the branch that joins is changed. A status file would make the split fail
                // too, and no page would be worked on.
                t.WriteTool("djvmcvt", ReplaceAll(kFakeTool, "else printf joined > \"$3\"", "else exit 1"));
            },
            InsertionOutcome::failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartAgain();
        // Takes back what the cases changed, since StartAgain() does not touch the tools, the
        // status files or the press of Cancel.
        WriteTool("djvmcvt");
        fs::remove(fixture.str() + "status.djvumake");
        runner.pressAfterPoll = 0;
        std::string pic = AddEntry("p001.sep.ppm", "1", 850, 1100);
        AddEntry("p002.sep.ppm", "2", 850, 1100);
        c.arrange(*this);
        EXPECT_EQ(Insert(), c.outcome);
        // Makes sure that there was something to remove; without any work the checks below would
        // pass for nothing.
        EXPECT_FALSE(CallsOf("djvuextract").empty()) << "no page was worked on";
        EXPECT_FALSE(fs::exists(paths.splitFolder));
        EXPECT_FALSE(fs::exists(Work("")));
        EXPECT_TRUE(fs::is_regular_file(pic));
    }
}

TEST_F(InsertionTest, EmptyListJoinsTheTargetAgainAndSucceeds)
{
    EXPECT_EQ(Insert(), InsertionOutcome::success);
    // With no entry there is nothing to extract, to make or to draw an icon for. The target is
    // split and joined again, and the output is written all the same.
    EXPECT_EQ(ToolNames(), (std::vector<std::string> {"djvudumpm", "djvmcvt", "djvmcvt"}));
    EXPECT_EQ(books.Read("book.out.djvu"), "joined");
    EXPECT_EQ(Status(), "Insertion successfully finished.");
}

TEST_F(InsertionTest, SinglePageTargetIsTheOnePageNamedLikeIt)
{
    // The dump of a single page has no directory and no names in braces, so the file name of the
    // page cannot come from it. The name used here has a blank and capital letters, and both must
    // reach djvumake unchanged.
    fixture.Write("dump.txt",
        "  FORM:DJVU [46] \n    INFO [10]         DjVu 2550x3300, v24, 300 dpi, gamma=2.2\n"
        "    Sjbz [40]         JB2 bilevel data\n");
    fs::remove_all(fixture.path() / "split");
    fixture.Write("split/Single Page.DJVU", PageFile(2550, 3300, 300, 1));
    fixture.Write("index.djvu", IndirectIndex({{"Single Page.DJVU", Page(2550, 3300)}}));
    target = books.Write("Single Page.DJVU", DjVuFile(Page(2550, 3300)));
    controls.SetText(ids::IDC_EDIT_INPUT_DJVU, target);
    AddEntry("p001.sep.ppm", "1", 850, 1100);
    EXPECT_EQ(Insert(), InsertionOutcome::success);
    EXPECT_EQ(CallsOf("djvumake").at(0).args.at(0), Split("Single Page.DJVU"));
}

TEST_F(InsertionTest, FailingDjVuToolsFailTheRunWithoutJoining)
{
    struct Case {
        const char* tool;
        int status;
        std::string file;
    };
    // The two failures name different files, because the first extraction reads the pic while
    // djvumake writes the page. The status of each tool reaches the message as it is.
    for (const Case& c : {Case {"djvuextract", 64, "@PIC@"}, Case {"djvumake", 1, "@PAGE@"}}) {
        SCOPED_TRACE(c.tool);
        StartAgain();
        std::string pic = AddEntry("p001.sep.ppm", "1", 850, 1100);
        FailTool(c.tool, c.status);
        std::string file = c.file == "@PIC@" ? pic : Split("P0001.DJVU");

        EXPECT_EQ(Insert(), InsertionOutcome::failed);
        EXPECT_THAT(prompts.messages,
            ElementsAre("The DjVu tool \"" + std::string(c.tool) + "\" failed on \"" + file + "\" with exit status "
                + std::to_string(c.status) + "."));
        EXPECT_EQ(CallsOf("djvmcvt").size(), 1u);  // the split, no join
        EXPECT_FALSE(fs::exists(output));
        EXPECT_EQ(Status(), "Insertion failed.");
        fs::remove(fixture.str() + "status." + c.tool);
    }
}

TEST_F(InsertionTest, PicTheWalkerCannotReadFailsTheRun)
{
    std::string pic = AddEntry("p001.sep.ppm", "1", 850, 1100);
    // The marker and the word FORM without the size that has to follow: a file that begins well
    // and ends too soon.
    std::ofstream(pic, std::ios::binary) << "AT&TFORM";
    EXPECT_EQ(Insert(), InsertionOutcome::failed);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_THAT(prompts.messages[0], HasSubstr(pic));
    EXPECT_FALSE(fs::exists(output));
}

// A DjVu file without INFO has no size to compare with its page's: it is no pic (it was once read as 0 x 0).
TEST_F(InsertionTest, PicWithoutInfoIsRefusedAsNotAPic)
{
    std::string pic = AddEntry("p001.sep.ppm", "1", 850, 1100);
    // A form of the right type with a background, so that the missing INFO is the only reason to
    // refuse it.
    std::ofstream(pic, std::ios::binary) << DjVuFile(Form("DJVU", {Chunk("BG44", std::string(16, '\0'))}));
    EXPECT_EQ(Insert(), InsertionOutcome::failed);
    EXPECT_THAT(prompts.messages,
        ElementsAre("The file \"" + pic + "\" is not a pic: it has no INFO chunk, which gives a page its size."));
    EXPECT_TRUE(CallsOf("djvumake").empty());
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(InsertionTest, FailedJoinLeavesAnOlderOutputUntouched)
{
    books.Write("book.out.djvu", "older output");
    // The failing join leaves half a file behind. It goes to a name of its own beside the output,
    // so the older output is not touched, and the run must remove it. The message still names the
    // output that was asked for and not this file.
    WriteTool("djvmcvt", ReplaceAll(kFakeTool, "else printf joined > \"$3\"", "else printf partial > \"$3\"; exit 1"));
    AddEntry("p001.sep.ppm", "1", 850, 1100);
    EXPECT_EQ(Insert(), InsertionOutcome::failed);
    EXPECT_THAT(
        prompts.messages, ElementsAre("The DjVu tool \"djvmcvt\" failed on \"" + output + "\" with exit status 1."));
    EXPECT_EQ(books.Read("book.out.djvu"), "older output");
    EXPECT_FALSE(HasJoiningFile(output));
    ASSERT_FALSE(CallsOf("djvmcvt").empty());
    EXPECT_TRUE(IsJoiningPathOf(CallsOf("djvmcvt").back().args.at(2), output));
}

TEST(StoppedOutputPath, PutsStoppedAndItsNumberBeforeTheExtension)
{
    struct Case {
        std::string output;
        int number;
        std::string stopped;
    };
    // The first number is left out of the name. The ending keeps its letter case, and it is looked
    // for only in the file name: "/d.djvu/book" has none, so ".djvu" is added behind "stopped" and
    // the folder stays as it is.
    for (const Case& c : {Case {"/d/book.out.djvu", 1, "/d/book.out.stopped.djvu"},
             Case {"/d/book.out.djvu", 2, "/d/book.out.stopped-2.djvu"}, Case {"/d/B.DJV", 12, "/d/B.stopped-12.DJV"},
             Case {"/d.djvu/book", 1, "/d.djvu/book.stopped.djvu"}}) {
        EXPECT_EQ(StoppedOutputPath(c.output, c.number), c.stopped);
    }
}

TEST_F(InsertionTest, JoinedOutputKeepsThePermissionsAndOwnerOfTheFileItReplaces)
{
    using enum fs::perms;
    struct Case {
        const char* name;
        fs::perms mode;
    };
    // Two modes that differ, so that one fixed mode for new files could not meet both. The joined
    // file is a new one put in place of the older, and has to be given the mode of that file.
    for (const Case& c : {Case {"group may read", owner_read | owner_write | group_read},
             Case {"others may read", owner_read | owner_write | others_read}}) {
        SCOPED_TRACE(c.name);
        StartAgain();
        std::string older = books.Write("book.out.djvu", "older output");
        controls.SetText(ids::IDC_EDIT_OUTPUT_DJVU, older);
        fs::permissions(older, c.mode);
        // Only root may give a file away; others keep the owner they have anyway.
        bool mayChown = geteuid() == 0 && chown(older.c_str(), 4242, 4343) == 0;
        AddEntry("p001.sep.ppm", "1", 850, 1100);

        EXPECT_EQ(Insert(), InsertionOutcome::success);
        EXPECT_EQ(FileBytes(older), "joined");
        EXPECT_EQ(fs::status(older).permissions(), c.mode);
        struct stat status { };
        ASSERT_EQ(stat(older.c_str(), &status), 0);
        // Checked only where the file was really given away. In other cases its owner is the user
        // who runs the test, and a new file would have that owner anyway.
        if (mayChown) {
            EXPECT_EQ(status.st_uid, 4242u);
            EXPECT_EQ(status.st_gid, 4343u);
        }
    }
}

TEST_F(InsertionTest, OutputThatIsASymbolicLinkStaysOne)
{
    fs::create_directories(books.path() / "real");
    std::string real = books.str() + "real/book.out.djvu";
    // A relative link, which is resolved from its own folder. In the second round it leads to a
    // file that does not exist yet, and the join has to create that file rather than replace the
    // link.
    fs::create_symlink("real/book.out.djvu", output);
    for (bool olderExists : {true, false}) {
        SCOPED_TRACE(olderExists ? "link to an older output" : "link to no file yet");
        StartAgain();
        fs::remove(real);
        if (olderExists) {
            books.Write("real/book.out.djvu", "older output");
            fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
        }
        AddEntry("p001.sep.ppm", "1", 850, 1100);

        EXPECT_EQ(Insert(), InsertionOutcome::success);
        EXPECT_TRUE(fs::is_symlink(output));
        EXPECT_EQ(books.Read("real/book.out.djvu"), "joined");
        ASSERT_FALSE(CallsOf("djvmcvt").empty());
        // The joining file lies beside the real file and not beside the link. A rename onto the
        // link itself would replace the link and leave the real file as it was.
        EXPECT_TRUE(IsJoiningPathOf(CallsOf("djvmcvt").back().args.at(2), real));
        EXPECT_FALSE(HasJoiningFile(real));
        if (olderExists) {
            EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        }
    }
}

TEST_F(InsertionTest, OutputOpensOnlyAfterOkWhenSoSet)
{
    SettingsStore(paths.settingsPath).WriteInt(kSectionGeneral, "CheckOpenInserted", 1);
    AddEntry("p001.sep.ppm", "1", 850, 1100);
    // A value that no run reaches: if the hook were never called it would stay 99, and the
    // comparison with 0 below would fail.
    std::size_t openedBeforeOk = 99;
    runner.beforeOk = [&] { openedBeforeOk = shell.openedDocuments.size(); };
    // Stands for a computer without a viewer. The output is written by then, so the run remains a
    // success and only a message is added.
    shell.documentResult = false;
    EXPECT_EQ(Insert(), InsertionOutcome::success);
    EXPECT_EQ(openedBeforeOk, 0u);
    EXPECT_THAT(shell.openedDocuments, ElementsAre(output));
    EXPECT_THAT(prompts.messages,
        ElementsAre("Processing successfully finished.\nBut no DjVu viewer is installed on "
                    "your computer."));
}

TEST_F(InsertionTest, TheCommandLineOpensNothingUnlessAsked)
{
    SettingsStore(paths.settingsPath).WriteInt(kSectionGeneral, "CheckOpenInserted", 1);
    AddEntry("p001.sep.ppm", "1", 850, 1100);
    std::optional<InsertionOutcome> outcome;
    // The first option says not to open, and it counts even though the setting says otherwise:
    // options that are handed over are not mixed with the stored ones.
    OnInsert(state, InsertionOptions {false, 1}, [&](const InsertionEnd& end) { outcome = end.outcome; });
    EXPECT_EQ(outcome, InsertionOutcome::success);
    EXPECT_TRUE(shell.openedDocuments.empty());
}

}  // namespace
}  // namespace quillory

namespace quillory {
namespace {

TEST_F(InsertionTest, StopBeforeAnyPageWasRebuiltWritesNothing)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // Four ways for the first entry to be refused. The second entry would fit each time, which
    // shows that a run does not skip a refused entry and go on with the next. With no page rebuilt
    // a join would only copy the target, so it is left out.
    for (const Case& c : {Case {"first entry out of range", [&] { AddEntry("p009.sep.ppm", "9", 850, 1100); }},
             Case {"first pic missing", [&] { fs::remove(AddEntry("p001.sep.ppm", "1", 850, 1100)); }},
             Case {"first sizes do not correlate", [&] { AddEntry("p001.sep.ppm", "1", 851, 1100); }},
             Case {"first page holds a chunk twice", [&] {
                       fixture.Write("dump.txt",
                           ReplaceAll(kDump, "      TXTz [20]         Hidden text (text, etc.)\n",
                               "      TXTz [20]         Hidden text (text, etc.)\n"
                               "      TXTz [20]         Hidden text (text, etc.)\n"));
                       AddEntry("p001.sep.ppm", "1", 850, 1100);
                   }}}) {
        SCOPED_TRACE(c.name);
        StartAgain();
        // Before the arrangement, because the last case writes a dump of its own.
        fixture.Write("dump.txt", kDump);
        books.Write("book.out.djvu", "older output");
        c.arrange();
        AddEntry("p002.sep.ppm", "2", 850, 1100);

        EXPECT_EQ(Insert(), InsertionOutcome::stopped);
        EXPECT_EQ(prompts.messages.size(), 1u);
        EXPECT_TRUE(CallsOf("djvumake").empty());
        EXPECT_EQ(written, "");
        EXPECT_EQ(CallsOf("djvmcvt").size(), 1u) << "the split only: no join";
        EXPECT_EQ(books.Read("book.out.djvu"), "older output");
        EXPECT_EQ(Status(), "Insertion stopped.\nNothing was written: no page was rebuilt.");
    }
}

TEST_F(InsertionTest, PageHoldingAChunkTwiceIsRefusedNotMerged)
{
    // The replaced text reaches to the header of page 3, so it fits page 2 alone: its background
    // line gives way to two annotations and page 1 stays as it is.
    fixture.Write("dump.txt",
        ReplaceAll(kDump,
            "      Sjbz [40]         JB2 bilevel data\n      BG44 [30]         IW4 data #1, 74 slices, v1.2 (color), "
            "850x1100\n    FORM:DJVU [46] {p0003.djvu}",
            "      Sjbz [40]         JB2 bilevel data\n      ANTz [9]          Page annotation\n      ANTz [9]         "
            " Page annotation\n    FORM:DJVU [46] {p0003.djvu}"));
    AddEntry("p001.sep.ppm", "1", 850, 1100);
    AddEntry("p002.sep.ppm", "2", 850, 1100);
    EXPECT_EQ(Insert(), InsertionOutcome::stopped);
    EXPECT_THAT(prompts.messages,
        ElementsAre("Page 2 of the DjVu file \"" + target
            + "\" holds more than one \"ANTz\" chunk; it cannot be rebuilt without joining them, so it is left as it "
              "is.\n\nProcessing aborted."));
    EXPECT_EQ(CallsOf("djvumake").size(), 1u);  // page 1
    // The page is refused from the dump, before any of its chunks is taken out. Two chunks of one
    // ID would go to one chunk file, which could not give them back as two.
    EXPECT_TRUE(std::ranges::none_of(CallsOf("djvuextract"), [&](const ToolCall& call) {
        return call.args.at(0) == Split("p0002.djvu");
    })) << "the page's chunks were extracted";
    EXPECT_EQ(books.Read("book.out.djvu"), "joined");
    EXPECT_EQ(Status(), StoppedStatus(1, 2));
}

TEST_F(InsertionTest, RebuiltPageThatDjVuLibreCannotShowFailsTheRunNamingItsFile)
{
    struct Case {
        const char* name;
        std::string made;
        std::string error;
    };
    // The marker, the form header and the type take 16 bytes; the INFO chunk after them has 8 of
    // header and 10 of data. With a good INFO only the background can be the reason that the page
    // is not shown.
    const std::string info = ShowablePage().substr(16, 18);  // the INFO chunk of c44's page
    for (const Case& c : {Case {"a JPEG background that is no JPEG",
                              DjVuFile(Form("DJVU", {info, Chunk("BGjp", "jpeg")})), "Not a JPEG file"},
             Case {"an IW44 background that is no IW44", DjVuFile(Form("DJVU", {info, Chunk("BG44", "iw44")})),
                 "Chunk does not bear expected serial"}}) {
        SCOPED_TRACE(c.name);
        StartAgain();
        books.Write("book.out.djvu", "older output");
        fixture.Write("made.djvu", c.made);
        AddEntry("p001.sep.ppm", "1", 850, 1100);
        AddEntry("p002.sep.ppm", "2", 850, 1100);

        EXPECT_EQ(Insert(), InsertionOutcome::failed);
        ASSERT_EQ(prompts.messages.size(), 1u);
        // Both pages are made from the same bytes and neither can be shown, yet only the file of
        // the first is named.
        EXPECT_THAT(prompts.messages[0],
            HasSubstr("The rebuilt page file \"" + Split("P0001.DJVU") + "\" cannot be shown by DjVuLibre: "));
        EXPECT_THAT(prompts.messages[0], HasSubstr(c.error));
        EXPECT_EQ(CallsOf("djvumake").size(), 2u) << "the pages are checked once they are all rebuilt";
        EXPECT_FALSE(HasJoiningFile(output)) << "the early join left its file";
        EXPECT_EQ(books.Read("book.out.djvu"), "older output");
    }
}

// The check runs in a process of its own: when that process cannot start or ends otherwise than the check
// says, the run fails naming it, and nothing is joined.
TEST_F(InsertionTest, ACheckerThatCannotCheckFailsTheRunNamingIt)
{
    const std::string checker = program.str() + "djvupagecheck";
    const std::string page = Split("P0001.DJVU");
    struct Case {
        const char* name;
        std::function<void(InsertionTest&)> arrange;
        std::string message;
    };
    for (const Case& c : {Case {"missing", [&](InsertionTest&) { fs::remove(checker); },
                              "Console utility is not launched.\nThe tool \"djvupagecheck\" cannot be started "
                              "from \""
                                  + checker + "\". Install Quillory again, or make that file executable."},
             Case {"another status",
                 [&](InsertionTest& t) {
                     // The link to the real checker goes first, as writing to this path would
                     // follow it. The first case has removed it already, and removing it again
                     // does no harm.
                     fs::remove(checker);
                     t.WriteTool("djvupagecheck");
                     // The fake ends with this status before it reads any page. It is neither a
                     // good result nor a page refused, so the message is that of a tool that
                     // failed, with the page it was to check.
                     t.FailTool("djvupagecheck", 2);
                 },
                 "The DjVu tool \"djvupagecheck\" failed on \"" + page + "\" with exit status 2."}}) {
        SCOPED_TRACE(c.name);
        StartAgain();
        books.Write("book.out.djvu", "older output");
        c.arrange(*this);
        AddEntry("p001.sep.ppm", "1", 850, 1100);

        EXPECT_EQ(Insert(), InsertionOutcome::failed);
        EXPECT_THAT(prompts.messages, ElementsAre(c.message));
        EXPECT_FALSE(HasJoiningFile(output)) << "the early join left its file";
        EXPECT_EQ(books.Read("book.out.djvu"), "older output");
    }
}

TEST_F(InsertionTest, ThumbnailsAreMadeOnlyForATargetThatHasThemAndTheirFailureFailsTheRun)
{
    std::vector<DirectoryFile> files = TargetFiles();
    // The thumbnails leave the directory here and the split folder below. A target without them
    // gets none, so no icon is made for its rebuilt page.
    std::erase_if(files, [](const DirectoryFile& file) { return file.id == "p0002.thumb"; });
    WriteTarget(files);
    fs::remove(fixture.path() / "split/p0002.thumb");
    AddEntry("p002.sep.ppm", "2", 850, 1100);
    EXPECT_EQ(Insert(), InsertionOutcome::success);
    EXPECT_TRUE(CallsOf("djvuthumbs").empty());
    EXPECT_TRUE(CallsOf("djvused").empty());

    StartAgain();
    WriteTarget(TargetFiles());
    fixture.Write("split/p0002.thumb", ThumbnailsFile(48));
    books.Write("book.out.djvu", "older output");
    FailTool("djvuthumbs", 10);
    AddEntry("p002.sep.ppm", "2", 850, 1100);
    EXPECT_EQ(Insert(), InsertionOutcome::failed);
    EXPECT_THAT(prompts.messages,
        ElementsAre("The DjVu tool \"djvuthumbs\" failed on \"" + Split("index.djvu") + "\" with exit status 10."));
    EXPECT_EQ(books.Read("book.out.djvu"), "older output");
    EXPECT_FALSE(HasJoiningFile(output));
    // The one call is the split. Icons belong into the files that the join reads, so the join has
    // to wait for them and does not happen when they fail.
    EXPECT_TRUE(CallsOf("djvmcvt").size() == 1u) << "joined after a failure" << ::testing::PrintToString(ToolNames());

    // The icons are made while the pages are checked: a page that cannot show is told, and not the icon.
    StartAgain();
    WriteTarget(TargetFiles());
    fixture.Write("split/p0002.thumb", ThumbnailsFile(48));
    fixture.Write("made.djvu", DjVuFile(Form("DJVU", {ShowablePage().substr(16, 18), Chunk("BGjp", "jpeg")})));
    // Both faults at once, the page and the icon. The message must not depend on which of them is
    // noticed first: the page is the one to tell.
    FailTool("djvuthumbs", 10);
    AddEntry("p002.sep.ppm", "2", 850, 1100);
    EXPECT_EQ(Insert(), InsertionOutcome::failed);
    EXPECT_THAT(prompts.messages, ElementsAre(StartsWith("The rebuilt page file \"" + Split("p0002.djvu") + "\"")));
    EXPECT_FALSE(HasJoiningFile(output));
}

TEST(Thumbnails, IconsAreFoundAsDjVuLibreFindsThemAndReplacedInPlace)
{
    // djvused's layout: a file before page 1 with its icon, one before page 2 with the icons of pages 2 and 3;
    // page 4 has no icon in it.
    std::string first = DjVuFile(Form("THUM", {Chunk("TH44", "one")}));
    std::string second = DjVuFile(Form("THUM", {Chunk("TH44", "two"), Chunk("TH44", "three")}));
    TempFolder split;
    split.Write("a.thumb", first);
    split.Write("b.thumb", second);
    // 'P' is a page, 'T' a thumbnails file and 'I' a file to include. Pages are counted from 0 in
    // the result, so pages[2] is the third 'P', c.djvu. The included file between the pages must
    // not move the counting of icons.
    DocumentDirectory directory {false, false,
        {{'T', "a.thumb", "a.thumb"}, {'P', "a.djvu", "a.djvu"}, {'I', "d.iff", "d.iff"}, {'T', "b.thumb", "b.thumb"},
            {'P', "b.djvu", "b.djvu"}, {'P', "c.djvu", "c.djvu"}, {'P', "d.djvu", "d.djvu"}}};
    std::optional<SplitThumbnails> thumbnails = FindSplitThumbnails(directory, split.str());
    ASSERT_TRUE(thumbnails);
    EXPECT_EQ(thumbnails->width, 128) << "djvused's default for icons it cannot measure";
    ASSERT_EQ(thumbnails->pages.size(), 4u);
    EXPECT_EQ(thumbnails->pages[0]->file, split.str() + "a.thumb");
    EXPECT_EQ(thumbnails->pages[0]->index, 0u);
    // The third page is the second after b.thumb and so has the icon with index 1. The page after
    // it would need a third icon, which that file does not have.
    EXPECT_EQ(thumbnails->pages[2]->file, split.str() + "b.thumb");
    EXPECT_EQ(thumbnails->pages[2]->index, 1u);
    EXPECT_FALSE(thumbnails->pages[3]);
    // Without a.thumb the first page stands before any thumbnails file. The list then begins
    // a.djvu, d.iff, b.thumb, so the removal at index 2 below takes the last thumbnails file, and
    // there is nothing left to return.
    directory.files.erase(directory.files.begin());
    EXPECT_FALSE(FindSplitThumbnails(directory, split.str())->pages[0]) << "a page before any thumbnails file";
    directory.files.erase(directory.files.begin() + 2);
    EXPECT_FALSE(FindSplitThumbnails(directory, split.str()));

    // An odd size gets its pad byte; the other icons keep their bytes.
    EXPECT_EQ(WithIcons(second, {{1, "new"}}),
        DjVuFile(Form("THUM", {Chunk("TH44", "two"), Chunk("TH44", "new") + '\0'})).replace(8, 4, BigEndian32(28)));
    EXPECT_EQ(
        WithIcons(second, {{0, "2"}, {1, "33"}}), DjVuFile(Form("THUM", {Chunk("TH44", "2"), Chunk("TH44", "33")})));
    // Nothing is returned instead of a file changed in part: the form has two icons, so index 2 is
    // one too many, and the file in the next line is a page and has no icons.
    EXPECT_FALSE(WithIcons(second, {{2, "x"}}));
    EXPECT_FALSE(WithIcons(ShowablePage(), {{0, "x"}}));
}

TEST_F(InsertionTest, ThumbnailWidthIsReadFromTheFirstIcon)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<int> width;
    };
    // An entry without bytes stands for a file that does not exist. Cutting 16 bytes off a
    // thumbnails file leaves just its icon chunk, which is put behind another chunk here. The cut
    // at 30 still contains the width, at bytes 28 and 29, but the chunk claims more than is there,
    // so no width is given.
    for (const Case& c : {Case {"icon", ThumbnailsFile(64), 64}, Case {"no file", "", std::nullopt},
             Case {"a page", ShowablePage(), std::nullopt},
             Case {"an icon after another chunk",
                 DjVuFile(Form("THUM", {Chunk("ABCD", "odd"), ThumbnailsFile(100).substr(16)})), 100},
             Case {"a chunk past the end", ThumbnailsFile(64).substr(0, 30), std::nullopt}}) {
        std::string path = c.bytes.empty() ? books.str() + "none.thumb" : books.Write("x.thumb", c.bytes);
        EXPECT_EQ(ThumbnailWidth(path), c.width) << c.name;
    }
}

TEST_F(InsertionTest, ComponentsNamedLikeTheWorkFilesAreSplitBesideAnIndexOfAnotherName)
{
    // A page named like the index, and shared files named like the dump and a chunk file.
    std::map<std::string, std::string> names {
        {"p0003.djvu", "index.djvu"}, {"dict0001.djbz", "dump.txt"}, {"p0002.thumb", "BG44.cnk"}};
    std::string dump = kDump;
    std::vector<DirectoryFile> files = TargetFiles();
    fs::remove_all(fixture.path() / "split");
    for (DirectoryFile& file : files) {
        if (names.contains(file.id)) {
            // Replaced in the whole dump, so that the lines of the pages that include the
            // dictionary name it in the new way too.
            dump = ReplaceAll(dump, file.id, names.at(file.id));
            file.id = names.at(file.id);
        }
        // The content fits the kind of file and not its new name: "BG44.cnk" holds an icon, and
        // "dump.txt" the bytes of a page, which the last check finds again.
        fixture.Write("split/" + file.id,
            file.id.ends_with("thumb") || file.id == "BG44.cnk" ? ThumbnailsFile(48) : PageFile(2550, 3300, 300, 1));
    }
    fixture.Write("dump.txt", dump);
    WriteTarget(files);
    AddEntry("p003.sep.ppm", "3", 850, 1100);

    EXPECT_EQ(Insert(), InsertionOutcome::success);
    EXPECT_THAT(prompts.messages, ElementsAre());
    // A page has the name index.djvu, so the index takes the next free one. The split and the join
    // must use the same, or the join would read a page as the index.
    EXPECT_EQ(CallsOf("djvmcvt").at(0).args.at(3), Split("index-1.djvu"));
    EXPECT_EQ(CallsOf("djvmcvt").at(1).args.at(1), Split("index-1.djvu"));
    EXPECT_EQ(CallsOf("djvumake").at(0).args.at(0), Split("index.djvu"));  // so args is not empty
    EXPECT_EQ(CallsOf("djvumake").at(0).args.back(), "BG44=" + ChunkFile(1, "BG44.cnk"));
    // The dump of the run has this name as well but lies in the work folder. If it were written
    // into the split folder, it would replace a file that belongs to the book.
    EXPECT_EQ(FileBytes(Joined("dump.txt")), PageFile(2550, 3300, 300, 1)) << "the shared file was overwritten";
}

TEST_F(InsertionTest, OutputFolderThatCannotBeWrittenIsRefusedBeforeAnyTool)
{
    fs::create_directories(books.path() / "locked");
    controls.SetText(ids::IDC_EDIT_OUTPUT_DJVU, books.str() + "locked/out.djvu");
    AddEntry("p001.sep.ppm", "1", 850, 1100);
    // The run goes on as a user without root rights, who must be able to reach the tools, the log
    // and the target for the locked folder to be the only obstacle.
    for (const TempFolder* folder : {&program, &fixture, &books})
        OpenToEveryone(folder->path());
    // Everyone may read and enter, and nobody may write. Root is not held by these bits, which is
    // why the run below gives its rights up.
    fs::permissions(books.path() / "locked",
        fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::vector<std::string> refused {
        "The folder \"" + books.str() + "locked\" of the output file cannot be written."};
    // The outcome and the message are compared inside the callback and come back as one number: 0
    // when both are as expected.
    const int refusedAsExpected = WithoutRootRights(
        [&] { return Insert() == InsertionOutcome::failed && prompts.messages == refused ? 0 : 1; });
    // Set back before the checks, so the temporary folder can be removed whatever they find.
    fs::permissions(books.path() / "locked", fs::perms::owner_all);
    EXPECT_EQ(refusedAsExpected, 0);
    EXPECT_THAT(ToolNames(), ElementsAre());

    // A folder of a pseudo file system that its permission bits call writable (for root) takes no new file.
    StartAgain();
    controls.SetText(ids::IDC_EDIT_OUTPUT_DJVU, "/proc/self/out.djvu");
    AddEntry("p001.sep.ppm", "1", 850, 1100);
    EXPECT_EQ(Insert(), InsertionOutcome::failed);
    EXPECT_THAT(prompts.messages, ElementsAre("The folder \"/proc/self\" of the output file cannot be written."));
    EXPECT_THAT(ToolNames(), ElementsAre());
}

TEST_F(InsertionTest, JoinIntoAPathThatIsAFolderFailsAndLeavesNoJoiningFile)
{
    // The preparation refuses such an output; the join itself fails cleanly when the rename cannot replace it.
    fs::create_directories(paths.splitFolder);
    // A folder with a file in it at the output path. A file cannot be renamed onto a folder, so
    // the last step of the join fails after the joined file is complete, and that file has to be
    // removed again.
    fs::create_directories(books.path() / "out.djvu");
    books.Write("out.djvu/inside", "kept");
    std::string folder = books.str() + "out.djvu";
    // Called directly and not through a run, so the checks before a run do not see the folder and
    // the split folder has to be made by hand above.
    EXPECT_FALSE(JoinOutput(paths, {}, prompts, {Split("index.djvu")}, folder));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_THAT(prompts.messages[0], HasSubstr("The output file \"" + folder + "\" cannot be written: "));
    EXPECT_FALSE(HasJoiningFile(folder));
    EXPECT_EQ(books.Read("out.djvu/inside"), "kept");
}

// The output's node is checked again on its folder just before the joined file replaces it: swapped meanwhile
// (after the checks before the run, when the join has ended) for a FIFO, a socket, a link to a device or a loop of
// links, it is refused with the message of those checks and stays as it is; another regular file is replaced.
TEST_F(InsertionTest, AnOutputSwappedForANodeNeverWrittenOverAfterItsChecksIsRefusedAtTheRename)
{
    fs::create_directories(paths.splitFolder);
    const std::string outputPath = books.str() + "out.djvu";
    const std::string quoted = "The output file \"" + outputPath + "\" ";
    const std::string choose = "not a regular file; it is never written over. Choose another output file.";
    auto makeSocket = [&] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // The address was filled with zeros and the last byte is not written, so the path ends
        // properly. It must be short enough for the field, since a longer one would be cut and the
        // socket made elsewhere. Closing the socket leaves its node in the folder.
        std::strncpy(address.sun_path, outputPath.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    };
    // `left` is what the path itself is, not what it leads to, so both links are expected as
    // links. A refusal must leave the node as it was found.
    const struct {
        const char* name;
        std::function<void()> swap;
        std::string message;  // empty: the output is written
        mode_t left;  // the kind of node left at the output path
    } cases[] = {
        {"FIFO", [&] { EXPECT_EQ(::mkfifo(outputPath.c_str(), 0644), 0); },
            quoted + "leads to the FIFO (named pipe) \"" + outputPath + "\", " + choose, S_IFIFO},
        {"socket", makeSocket, quoted + "leads to the socket \"" + outputPath + "\", " + choose, S_IFSOCK},
        {"link to a device", [&] { EXPECT_EQ(::symlink("/dev/null", outputPath.c_str()), 0); },
            quoted + "leads to the device \"" + outputPath + "\", " + choose, S_IFLNK},
        {"loop of links", [&] { EXPECT_EQ(::symlink(outputPath.c_str(), outputPath.c_str()), 0); },
            quoted + "is a link that leads to no file (a loop, or too many links: \"" + outputPath
                + "\"). Choose another output file.",
            S_IFLNK},
        {"another regular file", [&] { books.Write("out.djvu", "another file"); }, "", S_IFREG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        books.Write("out.djvu", "older output");
        prompts.messages.clear();
        // Handed to the join, which asks it how to place the finished file. That call is the last
        // moment before the rename, so the change made in it comes after each earlier look at the
        // output.
        const JoinPlacement swapped = [&] {
            fs::remove(outputPath);
            c.swap();
            return OlderOutput::replaced;
        };
        const std::optional<std::string> joined
            = JoinOutput(paths, {}, prompts, {Split("index.djvu")}, outputPath, swapped);
        struct stat status { };
        // lstat looks at the link itself. stat would follow it to the device, and fail on the
        // loop.
        ASSERT_EQ(::lstat(outputPath.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & S_IFMT, c.left);
        if (c.message.empty()) {
            EXPECT_EQ(joined, outputPath);
            EXPECT_THAT(prompts.messages, ElementsAre());
            EXPECT_NE(books.Read("out.djvu"), "another file");
        } else {
            EXPECT_EQ(joined, std::nullopt);
            EXPECT_THAT(prompts.messages, ElementsAre(c.message));
        }
        EXPECT_FALSE(HasJoiningFile(outputPath));
        // The node must go before the next round writes its older output: opening a FIFO to write
        // waits for a reader, and a link would lead the write elsewhere.
        fs::remove(outputPath);
    }
}

}  // namespace
}  // namespace quillory

namespace quillory {
namespace {

// Insert in DjVu with J pages rebuilt at once, on a target of many pages: what holds for every J.
class InsertionJobsTest : public InsertionTest, public ::testing::WithParamInterface<int> {
protected:
    // More than the largest number of jobs tested, so that a Cancel or a failure with all jobs
    // busy still finds pages that have not begun.
    static constexpr int kPages = 12;

    void SetUp() override
    {
        // The base comes first because the book of three pages and the single job that it sets up
        // are both replaced here.
        InsertionTest::SetUp();
        UseBookOf(kPages);
        SetJobs(GetParam());
        fixture.Write("slow");  // calls of several entries meet
    }

    void SetJobs(int jobs) const { SettingsStore(paths.settingsPath).WriteInt(kSectionGeneral, "Jobs", jobs); }

    static std::string PageName(int page)
    {
        char name[32];
        std::snprintf(name, sizeof name, "p%04d.djvu", page);
        return name;
    }
    // Odd pages: a mask at 300 dpi. Even pages: a picture without mask, each of its own resolution.
    static int PageResolution(int page) { return page % 2 ? 300 : 100 + 10 * page; }

    // A target of `count` pages, its dump and its split files.
    void UseBookOf(int count)
    {
        // Writes the dump, the split files and the directory from one loop, so the three agree for
        // any count. The split files of an earlier book are removed first. No thumbnails are among
        // them, so these runs make no icons.
        std::string dump = "  FORM:DJVM [1000] \n    DIRM [50]         Document directory (bundled, "
            + std::to_string(count) + " files " + std::to_string(count) + " pages)\n";
        std::vector<DirectoryFile> files;
        fs::remove_all(fixture.path() / "split");
        for (int page = 1; page <= count; ++page) {
            std::string resolution = std::to_string(PageResolution(page));
            dump += "    FORM:DJVU [46] {" + PageName(page) + "} [P" + std::to_string(page) + "]\n";
            if (page % 2) {
                dump += "      INFO [10]         DjVu 2550x3300, v25, 300 dpi, gamma=2.2\n"
                        "      Sjbz [40]         JB2 bilevel data\n";
                files.push_back({PageName(page), Page(2550, 3300)});
                fixture.Write("split/" + PageName(page), PageFile(2550, 3300, 300, 1));
            } else {
                dump += "      INFO [10]         DjVu 1700x2200, v24, " + resolution + " dpi, gamma=2.2\n";
                files.push_back({PageName(page), Page(1700, 2200, PageResolution(page))});
                fixture.Write("split/" + PageName(page), PageFile(1700, 2200, PageResolution(page), 1));
            }
            dump += "      BG44 [30]         IW4 data #1, 74 slices, v1.2 (color), 850x1100\n";
        }
        fixture.Write("dump.txt", dump);
        WriteTarget(files);
    }

    // Entries p001 ... p012 for their pages, each with a pic that fits.
    void AddPageEntries()
    {
        // Entry N is for page N and has pic N. Tests depend on this when they turn entry numbers
        // from the event log into page names, and when they change the row at index 6 to reach
        // page 7.
        for (int page = 1; page <= kPages; ++page) {
            char name[32];
            std::snprintf(name, sizeof name, "p%03d.sep.ppm", page);
            AddEntry(name, std::to_string(page), 850, 1100);
        }
    }

    InsertionOutcome InsertWith(int jobs)
    {
        SetJobs(jobs);
        return Insert();
    }

    // The entries (counted from 1) that started, in the order of their first call.
    std::vector<int> StartedEntries() const
    {
        // An entry calls several tools and so starts several times in the log; only its first
        // start is kept. The result shows which entries were taken up at all, also those that did
        // not reach djvumake.
        std::vector<int> entries;
        for (const auto& [kind, entry] : Events())
            if (kind == "start" && std::find(entries.begin(), entries.end(), entry) == entries.end())
                entries.push_back(entry);
        return entries;
    }
    std::vector<std::pair<std::string, int>> Events() const
    {
        std::vector<std::pair<std::string, int>> events;
        // Each line is a word and a number. For "start" and "end" the number is an entry counted
        // from 1, for "check" a place counted from 0. Calls that belong to no entry, such as the
        // split and the join, are not in this log.
        std::istringstream log(fixture.Read("events.log"));
        for (std::string kind; log >> kind;) {
            int entry = 0;
            log >> entry;
            events.emplace_back(kind, entry);
        }
        return events;
    }
    // Whether a call of one entry ran while a call of the other one was between its first start and last end.
    bool InWorkTogether(int first, int second) const
    {
        // Gives the positions of the first and last event of an entry. An entry without events
        // gets a start behind the whole log, so it overlaps with none.
        auto span = [&](int entry) {
            std::vector<std::pair<std::string, int>> events = Events();
            std::pair<std::size_t, std::size_t> from {events.size(), 0};
            for (std::size_t i = 0; i < events.size(); ++i) {
                if (events[i].second == entry) {
                    from.first = std::min(from.first, i);
                    from.second = i;
                }
            }
            return from;
        };
        auto [firstFrom, firstTo] = span(first);
        auto [secondFrom, secondTo] = span(second);
        // Two spans overlap when each begins before the other ends. With entry 2 at events 3 to 8
        // and entry 3 at 9 to 14, the second begins after the first has ended and the answer is
        // false.
        return firstFrom < secondTo && secondFrom < firstTo;
    }
    // The pages djvumake made, by file name, in the order of the calls.
    std::vector<std::string> MadePages() const
    {
        // The fake logs a call before it looks whether it is to fail, so a page whose djvumake
        // failed is in this list too.
        std::vector<std::string> pages;
        for (const ToolCall& call : CallsOf("djvumake"))
            pages.push_back(fs::path(call.args.at(0)).filename().string());
        return pages;
    }
    std::vector<std::string> FirstPages(int count) const
    {
        std::vector<std::string> pages;
        for (int page = 1; page <= count; ++page)
            pages.push_back(PageName(page));
        return pages;
    }
    static std::vector<std::string> Sorted(std::vector<std::string> items)
    {
        std::sort(items.begin(), items.end());
        return items;
    }
    // Every tool call as one text, sorted: calls of entries in work at once reach the log in any order.
    std::vector<std::string> SortedCalls() const
    {
        std::vector<std::string> calls;
        for (const ToolCall& call : ToolCalls()) {
            // The join writes to a file whose name may differ between runs, so that name is
            // replaced by a fixed text before the calls of two runs are compared.
            std::string text = call.cwd + "|" + call.tool;
            for (const std::string& arg : call.args)
                text += "|" + (IsJoiningPathOf(arg, output) ? std::string("<joining file>") : arg);
            calls.push_back(text);
        }
        return Sorted(calls);
    }
    // For every file the tools were called on, the calls in log order, each as tool and chunk folder.
    std::map<std::string, std::vector<std::string>> CallsByFile() const
    {
        // Between files the order may change with the number of jobs, but for one file it may not.
        // The last argument lies in the chunk folder of the entry, so the list for a page also
        // shows which entry came first.
        std::map<std::string, std::vector<std::string>> calls;
        for (const ToolCall& call : ToolCalls()) {
            if (call.tool == "djvuextract" || call.tool == "djvumake")
                calls[call.args.at(0)].push_back(call.tool + " " + call.args.back());
        }
        return calls;
    }
    std::map<std::string, std::string> FolderBytes(const std::string& folder) const
    {
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& file : fs::directory_iterator(folder))
            files[file.path().filename().string()] = FileBytes(file.path().string());
        return files;
    }
    // djvumake holds every page until a "user" thread has seen `jobs` of them in work at once; then it presses
    // Cancel and lets them go on.
    std::thread PressCancelWithPagesInWork(int jobs)
    {
        // Written before the thread and the run start, so no djvumake can pass without waiting.
        // The file "go" must not be there from an earlier round, or the calls would not wait
        // either.
        fixture.Write("hold");
        return std::thread([this, jobs] {
            auto making = [&] { return CallsOf("djvumake").size(); };
            // Counts the calls in the log, which each tool writes before it begins to wait. After
            // 3000 × 10 ms, half a minute, it gives up.
            for (int wait = 0; wait < 3000 && making() < std::size_t(jobs); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            EXPECT_EQ(making(), std::size_t(jobs)) << "pages in work at once";
            runner.protocol.OnButton();  // Cancel
            // Written in any case, also when the count above was wrong: the tools would otherwise
            // wait for ever, and the run with them. This is why the check above is an EXPECT,
            // which does not leave the thread.
            fixture.Write("go");
        });
    }
    // The real checker behind one that logs "check PLACE" to events.log as each page reaches it.
    void UseLoggingChecker()
    {
        // Removes the link first, so the script does not overwrite the real checker behind it.
        fs::remove(program.path() / "djvupagecheck");
        // The pages come in on standard input, each ended by a zero byte, with the place before
        // the first tab. The loop logs the place and hands the record on unchanged. The real
        // checker is the last command of the pipe, so its status is the status of the script.
        // Reading up to a zero byte needs bash.
        WriteTool("djvupagecheck", R"sh(#!/bin/bash
while IFS= read -r -d '' page; do
    printf 'check %s\n' "${page%%$'\t'*}" >> '@FIXTURE@/events.log'
    printf '%s\0' "$page"
done | exec ')sh" QUILLORY_PROGRAM_FOLDER R"sh(djvupagecheck' "$@"
)sh");
    }
    static std::string Pages(int done, int total)
    {
        return "Processed pages:  " + std::to_string(done) + "  of  " + std::to_string(total);
    }
};

TEST_P(InsertionJobsTest, MakesTheCallsPagesAndPicsOfOnePageAtATimeAndKeepsEntriesOfOnePageOrPicInListOrder)
{
    // Entries for pages 1 and 2; entry 3 for page 2 again; entries 4 and 5 share one pic (one file name in two
    // folders), for two pages without mask of other resolutions, so the pic's resolution is the later page's;
    // then entries for pages 3 to 12.
    std::string sharedPic;
    auto arrange = [&] {
        AddEntry("p001.sep.ppm", "1", 850, 1100);
        AddEntry("p002.sep.ppm", "2", 850, 1100);
        AddEntry("p002b.sep.ppm", "2", 425, 550);
        AddEntry("p020.sep.ppm", "4", 850, 1100, "/scans/a/");
        sharedPic = AddEntry("p020.sep.ppm", "6", 850, 1100, "/scans/b/");
        // 100 + 3 is "103", and without its first digit "03": the names p03 to p12 have two digits
        // and so do not meet the pics of p001 and p002.
        for (int page = 3; page <= kPages; ++page)
            AddEntry("p" + std::to_string(100 + page).substr(1) + ".sep.ppm", std::to_string(page), 850, 1100);
    };
    arrange();
    // The run with one job is the measure. Its calls, pics and split files are kept, and the run
    // with J jobs must give the same.
    ASSERT_EQ(InsertWith(1), InsertionOutcome::success);
    const std::vector<std::string> calls = SortedCalls();
    const std::map<std::string, std::vector<std::string>> callsByFile = CallsByFile();
    const std::map<std::string, std::string> pics = FolderBytes(paths.picsFolder);
    const std::map<std::string, std::string> split = FolderBytes(Joined(""));
    // The entry for page 4 set the shared pic to 140 dpi and the one for page 6 then to 160. In
    // the other order 140 would be left, so the value shows which came last.
    EXPECT_EQ(ResolutionOf(FileBytes(sharedPic)), PageResolution(6));

    StartAgain();
    // Writes the pics anew at 100 dpi, so the second run begins where the first began and does not
    // find resolutions already set.
    arrange();
    EXPECT_EQ(InsertWith(GetParam()), InsertionOutcome::success);
    EXPECT_THAT(prompts.messages, ElementsAre());
    EXPECT_EQ(SortedCalls(), calls);
    EXPECT_EQ(CallsByFile(), callsByFile);
    EXPECT_EQ(FolderBytes(paths.picsFolder), pics);
    EXPECT_EQ(FolderBytes(Joined("")), split);
    EXPECT_FALSE(InWorkTogether(2, 3)) << "two entries of page 2 at once";
    EXPECT_FALSE(InWorkTogether(4, 5)) << "two entries of one pic at once";
    ASSERT_FALSE(ToolCalls().empty());
    EXPECT_EQ(ToolCalls().back().args.at(0), "-b") << "the join comes last";
    EXPECT_EQ(books.Read("book.out.djvu"), "joined");
    EXPECT_EQ(runner.view.pages, Pages(15, 15));
    EXPECT_EQ(Status(), "Insertion successfully finished.");
}

TEST_P(InsertionJobsTest, CancelWithPagesInWorkFinishesEachOfThemStartsNoOtherAndJoins)
{
    const int jobs = GetParam();
    AddPageEntries();
    // Started before the run, because the run does not return until the thread lets the held tools
    // go.
    std::thread user = PressCancelWithPagesInWork(jobs);
    InsertionOutcome outcome = InsertWith(jobs);
    user.join();

    EXPECT_EQ(outcome, InsertionOutcome::stopped);
    // Exactly the first J: all of them had reached djvumake before the press, and no further entry
    // may be taken up after it.
    EXPECT_EQ(Sorted(MadePages()), FirstPages(jobs));
    EXPECT_EQ(StartedEntries().size(), std::size_t(jobs));
    // A tool that succeeds logs its end as well, so equal counts mean that each call in work was
    // allowed to finish.
    std::size_t ends = std::ranges::count_if(Events(), [](const auto& event) { return event.first == "end"; });
    std::size_t starts = std::ranges::count_if(Events(), [](const auto& event) { return event.first == "start"; });
    EXPECT_EQ(ends, starts) << "a call in work was left";
    EXPECT_THAT(prompts.messages, ElementsAre());
    EXPECT_EQ(CallsOf("djvmcvt").size(), 2u) << "the split and the join";
    EXPECT_EQ(books.Read("book.out.djvu"), "joined");
    EXPECT_EQ(runner.view.pages, Pages(jobs, kPages));
    EXPECT_EQ(Status(), StoppedStatus(jobs, kPages));
}

// A page whose rebuild fails, or that it makes but DjVuLibre cannot show (the rebuilds ended by the Cancel).
TEST_P(InsertionJobsTest, APageThatFailsAfterACancelFailsTheRunAndNothingIsJoined)
{
    const int jobs = GetParam();
    const std::string info = ShowablePage().substr(16, 18);  // the INFO chunk of c44's page
    // The two faults appear at different times. A failing djvumake is known when the rebuilds end,
    // so no join is started. A page that cannot be shown is found by the checker, while the join
    // is already under way: that is the second call of djvmcvt, whose file has to be removed.
    const struct {
        std::string fixtureFile;
        std::string content;
        std::string message;
        std::size_t djvmcvtCalls;  // the split, and the early join that is given up
    } cases[] {
        {"fail.djvumake." + PageName(1), "",
            "The DjVu tool \"djvumake\" failed on \"" + Split(PageName(1)) + "\" with exit status 1.", 1},
        {"made." + PageName(1), DjVuFile(Form("DJVU", {info, Chunk("BG44", "iw44")})),
            "The rebuilt page file \"" + Split(PageName(1)) + "\" cannot be shown by DjVuLibre: ", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixtureFile);
        StartAgain();
        // Left from the round before; with it the tools would not wait, and the press would not
        // find J pages in work.
        fs::remove(fixture.path() / "go");
        AddPageEntries();
        fixture.Write(c.fixtureFile, c.content);
        books.Write("book.out.djvu", "older output");
        std::thread user = PressCancelWithPagesInWork(jobs);
        InsertionOutcome outcome = InsertWith(jobs);
        user.join();

        EXPECT_EQ(outcome, InsertionOutcome::failed);
        // One message for the failure and none about the Cancel: a failure counts for more than a
        // stop, even when the stop came first.
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_THAT(prompts.messages[0], HasSubstr(c.message));
        EXPECT_EQ(Sorted(MadePages()), FirstPages(jobs));
        EXPECT_EQ(CallsOf("djvmcvt").size(), c.djvmcvtCalls);
        EXPECT_FALSE(HasJoiningFile(output)) << "the early join left its file";
        EXPECT_EQ(books.Read("book.out.djvu"), "older output");
        EXPECT_EQ(Status(), "Insertion failed.");
        fs::remove(fixture.path() / c.fixtureFile);
    }
}

TEST_P(InsertionJobsTest, AFailingPageInTheMiddleStartsNoFurtherPageAndIsToldOnce)
{
    const int jobs = GetParam();
    AddPageEntries();
    fixture.Write("fail.djvumake." + PageName(5));
    books.Write("book.out.djvu", "older output");

    EXPECT_EQ(InsertWith(jobs), InsertionOutcome::failed);
    EXPECT_THAT(prompts.messages,
        ElementsAre("The DjVu tool \"djvumake\" failed on \"" + Split(PageName(5)) + "\" with exit status 1."));
    // The entries before the failing one and at most J - 1 after it, each finished.
    std::vector<std::string> made = Sorted(MadePages());
    // The failing page is the fifth call at the least. When it fails, at most J - 1 later ones can
    // be in work: with 2 jobs that makes 6 pages at most, with 8 jobs 12.
    EXPECT_GE(made.size(), 5u);
    EXPECT_LE(made.size(), std::size_t(4 + jobs));
    // The pages made are the first of the list without a gap, so entries are taken up in list
    // order however many run at once.
    EXPECT_EQ(made, FirstPages(int(made.size())));
    EXPECT_EQ(StartedEntries().size(), made.size()) << "an entry started but was not finished";
    // The page that failed is not counted as processed. With one job 5 calls were made and 4 pages
    // are shown.
    EXPECT_EQ(runner.view.pages, Pages(int(made.size()) - 1, kPages));
    EXPECT_EQ(CallsOf("djvmcvt").size(), 1u) << "no join";
    EXPECT_EQ(books.Read("book.out.djvu"), "older output");
    EXPECT_EQ(Status(), "Insertion failed.");
}

// The rebuilt pages are checked J at once: whatever J, the first page in list order that cannot show is the one
// told, and nothing is written, also after a Cancel.
TEST_P(InsertionJobsTest, APageThatCannotShowIsTheFirstSuchInListOrderForEveryJ)
{
    const std::string unshowable = DjVuFile(Form("DJVU", {ShowablePage().substr(16, 18), Chunk("BGjp", "jpeg")}));
    fixture.Write("made." + PageName(9), unshowable);
    fixture.Write("made." + PageName(11), unshowable);
    AddPageEntries();
    // The page with the lower number now stands later in the list. Since page 11 must be told and
    // not page 9, this separates the order of the list from the order of the pages, and also from
    // the order in which the checks happen to end.
    std::swap(rows.rows.at(8).numberText, rows.rows.at(10).numberText);  // entry 9 rebuilds page 11, and back
    books.Write("book.out.djvu", "older output");

    EXPECT_EQ(Insert(), InsertionOutcome::failed);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_THAT(prompts.messages[0],
        StartsWith("The rebuilt page file \"" + Split(PageName(11)) + "\" cannot be shown by DjVuLibre: "));
    // All twelve were rebuilt: a page that cannot be shown does not hold back the rebuilding of
    // the others.
    EXPECT_EQ(CallsOf("djvumake").size(), std::size_t(kPages));
    // The pages were joined while the last were checked; the joined file is gone.
    EXPECT_FALSE(HasJoiningFile(books.str() + "book.out.djvu"));
    EXPECT_FALSE(fs::exists(books.path() / "book.out.stopped.djvu"));
    EXPECT_EQ(books.Read("book.out.djvu"), "older output");
    EXPECT_EQ(Status(), "Insertion failed.");
}

// The message is only the beginning of what is shown, so a case need not repeat the advice that
// follows it.
struct RefusalCase {
    const char* name;
    std::function<void(InsertionJobsTest&, const std::string& pic)> arrange;  // on entry 7 and its pic
    InsertionOutcome outcome;
    std::string message;  // "@PIC@" stands for the pic's path
};

// Derived from the fixture so that the cases can use its protected PageName(). It has no tests of
// its own; the table is read by the test below.
class InsertionRefusalTest : public InsertionJobsTest {
public:
    static std::vector<RefusalCase> Cases()
    {
        const std::string range = "The number of the illustration \"p007.sep.ppm\" is \"99\" which is not within the "
                                  "pages range (1-12) of the pasted-on DjVu-file.\n\nProcessing aborted.";
        return {
            {"out of range", [](InsertionJobsTest& t, const std::string&) { t.rows.rows.at(6).numberText = "99"; },
                InsertionOutcome::stopped, range},
            {"pic missing", [](InsertionJobsTest&, const std::string& pic) { fs::remove(pic); },
                InsertionOutcome::stopped,
                "The file \"@PIC@\" is not found.\nConvert the scans again (Convert, or Current for the selected one): "
                "their pics are made anew."},
            {"sizes do not correlate",
                [](InsertionJobsTest&, const std::string& pic) {
                    std::ofstream(pic, std::ios::binary) << DjVuFile(Page(851, 1100, 100));
                },
                InsertionOutcome::stopped,
                "The sizes of the illustration \"p007.sep.ppm\" do not correlate with the sizes of the corresponding "
                "pasted-on DjVu-page.\n\nProcessing aborted."},
            {"page file missing",
                [](InsertionJobsTest& t, const std::string&) {
                    fs::remove(t.fixture.path() / "split" / InsertionJobsTest::PageName(7));
                },
                InsertionOutcome::failed, "The page file \"p0007.djvu\" is not found in the split target."},
        };
    }
};

TEST_P(InsertionJobsTest, RefusedEntryComesAfterExactlyThePagesBeforeIt)
{
    for (const RefusalCase& c : InsertionRefusalTest::Cases()) {
        SCOPED_TRACE(c.name);
        StartAgain();
        // Writes the split files anew, since the last case removes one of them. The pics come back
        // with the entries.
        UseBookOf(kPages);
        books.Write("book.out.djvu", "older output");
        AddPageEntries();
        std::string pic = PicPath("/scans/p007.sep.ppm");
        c.arrange(*this, pic);
        std::string picBytes = fs::exists(pic) ? FileBytes(pic) : "";
        // The message waits for the pages before it, as one at a time.
        std::size_t madeWhenShown = 99;
        // Counts the pages made at the moment the message appears, from within the prompt. After
        // the run the count would not tell whether the message had waited for them.
        prompts.onMessage = [&] { madeWhenShown = CallsOf("djvumake").size(); };

        EXPECT_EQ(InsertWith(GetParam()), c.outcome);
        // Taken off before the end of the round, because it holds a reference to a variable of
        // this round.
        prompts.onMessage = nullptr;
        // The message, then for a stop the line that says what to do.
        EXPECT_THAT(prompts.messages, ElementsAre(::testing::StartsWith(ReplaceAll(c.message, "@PIC@", pic))));
        EXPECT_EQ(madeWhenShown, 6u);
        EXPECT_EQ(Sorted(MadePages()), FirstPages(6));
        // The entries that started are compared apart from the pages made: an entry could have
        // extracted its chunks without reaching djvumake. The entry numbers can be used as page
        // numbers here because entry N is for page N.
        EXPECT_EQ(Sorted([&] {
            std::vector<std::string> started;
            for (int entry : StartedEntries())
                started.push_back(PageName(entry));
            return started;
        }()),
            FirstPages(6))
            << "a tool ran for the refused entry or one after it";
        EXPECT_EQ(fs::exists(pic) ? FileBytes(pic) : "", picBytes) << "the refused entry's pic was written";
        EXPECT_EQ(runner.view.pages, Pages(6, kPages));
        // A page file that is missing fails the run, and then no file is left. The other three
        // refusals are stops and save the six pages done.
        bool joined = c.outcome == InsertionOutcome::stopped;
        EXPECT_FALSE(HasJoiningFile(books.str() + "book.out.djvu")) << "a failed run's early join left its file";
        // A stop keeps the older output and puts its pages beside it.
        EXPECT_EQ(books.Read("book.out.djvu"), "older output");
        EXPECT_EQ(fs::exists(books.path() / "book.out.stopped.djvu"), joined);
        if (joined) {
            EXPECT_EQ(books.Read("book.out.stopped.djvu"), "joined");
        }
        // Without this the next stop would find the name taken and write to the one with number 2.
        fs::remove(books.path() / "book.out.stopped.djvu");
    }
}

TEST_P(InsertionJobsTest, RefusedEntryIsNotToldAfterAFailureOrACancelBeforeIt)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        InsertionOutcome outcome;
        std::vector<std::string> messages;
    };
    // Entry 7 would be refused in both cases, but the run ends for another reason before its turn.
    // With one page at a time nobody would have learned of it, so with several it must not be told
    // either.
    for (const Case& c :
        {Case {"a page before it fails", [&] { fixture.Write("fail.djvumake." + PageName(3)); },
             InsertionOutcome::failed,
             {"The DjVu tool \"djvumake\" failed on \"" + Split(PageName(3)) + "\" with exit status 1."}},
            Case {"Cancel during the third page", [&] { runner.pressAfterPoll = 3; }, InsertionOutcome::stopped, {}}}) {
        SCOPED_TRACE(c.name);
        StartAgain();
        AddPageEntries();
        rows.rows.at(6).numberText = "99";
        c.arrange();

        EXPECT_EQ(InsertWith(GetParam()), c.outcome);
        EXPECT_EQ(prompts.messages, c.messages);
        EXPECT_LE(MadePages().size(), 6u);
        fs::remove(fixture.str() + "fail.djvumake." + PageName(3));
        runner.pressAfterPoll = 0;
    }
}

TEST_P(InsertionJobsTest, CancelWhileTheLastPagesBeforeARefusedEntryAreInWorkStopsWithoutItsMessage)
{
    if (GetParam() < 2)
        GTEST_SKIP() << "one at a time polls for Cancel before each page: the stop is the jobs' own";
    // Entries 1 and 2 are in work at once when Cancel comes; no start is left to poll for it.
    AddPageEntries();
    // Entry 3 cannot run and the ones behind it must not, so two pages are in work at most,
    // whatever J is. This is why the thread waits for 2 and not for J.
    rows.rows.at(2).numberText = "99";
    std::thread user = PressCancelWithPagesInWork(2);
    InsertionOutcome outcome = InsertWith(GetParam());
    user.join();

    EXPECT_EQ(outcome, InsertionOutcome::stopped);
    // The refusal was known before the press, as it kept later entries from starting, but its
    // message was waiting for the two pages. The Cancel comes first and takes its place.
    EXPECT_THAT(prompts.messages, ElementsAre()) << "the refused entry was told after a Cancel";
    EXPECT_EQ(Sorted(MadePages()), FirstPages(2));
    EXPECT_EQ(books.Read("book.out.djvu"), "joined");
    EXPECT_EQ(Status(), StoppedStatus(2, kPages));
}

TEST_P(InsertionJobsTest, FirstEntryRefusedRebuildsNoPageAndWritesNothing)
{
    books.Write("book.out.djvu", "older output");
    AddPageEntries();
    rows.rows.at(0).numberText = "0";
    EXPECT_EQ(InsertWith(GetParam()), InsertionOutcome::stopped);
    EXPECT_EQ(prompts.messages.size(), 1u);
    // The target is split even though the first entry is refused: the entries are looked at while
    // the split is made or after it, and no page, icon or join follows.
    EXPECT_TRUE(ToolCalls().size() == 2u) << "the dump and the split only";
    EXPECT_EQ(books.Read("book.out.djvu"), "older output");
    EXPECT_EQ(Status(), "Insertion stopped.\nNothing was written: no page was rebuilt.");
}

// The checker reads a page once it is given it: a page of two entries is given after its last entry rebuilt it,
// not while that entry rewrites it.
TEST_P(InsertionJobsTest, APageOfTwoEntriesReachesTheCheckerOnlyAfterItsLastEntry)
{
    UseLoggingChecker();
    AddEntry("p001.sep.ppm", "1", 850, 1100);
    AddEntry("p001b.sep.ppm", "1", 850, 1100);
    AddEntry("p002.sep.ppm", "2", 850, 1100);

    EXPECT_EQ(InsertWith(GetParam()), InsertionOutcome::success);
    EXPECT_THAT(prompts.messages, ElementsAre());
    const std::vector<std::pair<std::string, int>> events = Events();
    // Place 0 is the first page given to the checker, page 1 of the book, and "end 2" belongs to
    // its second entry. No such end may come after the check, and the page may be given only once:
    // after the first entry alone it would be read while the second writes it.
    const auto check = std::ranges::find(events, std::pair<std::string, int>("check", 0));
    ASSERT_NE(check, events.end());
    EXPECT_EQ(std::ranges::count(events, std::pair<std::string, int>("check", 0)), 1);
    EXPECT_EQ(std::find(check, events.end(), std::pair<std::string, int>("end", 2)), events.end())
        << "page 1 was given to the checker before its second entry ended";
}

// Pages 1 ... J each have a second entry later in the list; a Cancel with the first entries in work leaves the
// second ones: each page is still checked before the join.
TEST_P(InsertionJobsTest, PagesWhoseLastEntryNeverRanAfterACancelAreCheckedBeforeTheJoin)
{
    const int jobs = GetParam();
    UseLoggingChecker();
    // Two rounds through the pages, so the list has entries 1 to J and then the second ones from J
    // + 1 on. With J entries held, none of the second round has begun when Cancel is pressed.
    for (int round : {0, 1})
        for (int page = 1; page <= jobs; ++page)
            AddEntry("p" + std::to_string(100 + page).substr(1) + (round ? "b" : "") + ".sep.ppm", std::to_string(page),
                850, 1100);
    std::thread user = PressCancelWithPagesInWork(jobs);
    const InsertionOutcome outcome = InsertWith(jobs);
    user.join();

    EXPECT_EQ(outcome, InsertionOutcome::stopped);
    EXPECT_EQ(StartedEntries().size(), std::size_t(jobs));
    std::vector<int> checked;
    for (const auto& [kind, place] : Events())
        if (kind == "check")
            checked.push_back(place);
    std::ranges::sort(checked);
    // The places 0 to J - 1, each once. A page waits for its last entry before it is checked; when
    // that entry will not come any more, the page must be handed over all the same, or it would go
    // into the output unchecked.
    std::vector<int> places(std::size_t(jobs), 0);
    std::iota(places.begin(), places.end(), 0);
    EXPECT_EQ(checked, places);
    EXPECT_EQ(books.Read("book.out.djvu"), "joined");
}

// One page at a time is the plain order that the others are measured by; 2 is the least that can
// run together; 8 is still below the 12 pages of the book.
INSTANTIATE_TEST_SUITE_P(Jobs, InsertionJobsTest, ::testing::Values(1, 2, 8),
    [](const auto& test) { return "J" + std::to_string(test.param); });

}  // namespace
}  // namespace quillory
