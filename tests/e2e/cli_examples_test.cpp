// The examples a user copies: every shell block of README.md and every example of quillory-cli's help, read from
// the files and the built program as they are, run with bash on the sample book of scripts/make-sample-book.sh.
//
// The examples' names are those of the sandbox each runs in: the working folder holds the book `book.djvu` and
// `cover.sep.jpg`, a subscan without a page number; `~/scans/book/` holds the sample's subscans p001.sep.jpg,
// p003.sep.jpg and p004.sep.jpg (p001 is the page drawn at a third by ddjvu, a scan that carries the page's
// text, so that --align finds it); ~/Desktop/ exists; `quillory-cli` is the built program on PATH, and `djview`
// and `xdg-open` are stand-ins that check the file they are given. A README block right after a line
// `<!-- not run: REASON -->` is left out (it builds, installs or starts the window).

#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

using namespace quillory::testing;
namespace fs = std::filesystem;

namespace {

// A block of shell lines and where it comes from.
struct Example {
    std::string origin;  // "README.md:12", "quillory-cli insert --help"
    std::string script;
};

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The fenced blocks of a Markdown text that are to run; nothing for a fence left open or a block that is left out
// without a reason.
std::optional<std::vector<Example>> ShellBlocks(const std::string& markdown, const std::string& file)
{
    std::vector<Example> blocks;
    const std::vector<std::string> lines = LinesOf(markdown);
    std::string before;  // the last line that is not blank, outside blocks
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].starts_with("```")) {
            if (!lines[i].empty())
                before = lines[i];
            continue;
        }
        Example block {file + ":" + std::to_string(i + 1), {}};
        std::size_t end = i + 1;
        for (; end < lines.size() && !lines[end].starts_with("```"); ++end)
            block.script += lines[end] + "\n";
        if (end == lines.size())
            return std::nullopt;
        const bool leftOut = before.starts_with("<!-- not run");
        if (leftOut && !before.starts_with("<!-- not run: "))
            return std::nullopt;
        if (!leftOut)
            blocks.push_back(block);
        before.clear();
        i = end;
    }
    return blocks;
}

// The command lines of a help text's section "Examples:", each given as "  $ LINE", a line that goes on after a
// final backslash indented further.
std::string HelpExamples(const std::string& help)
{
    std::string script;
    bool inExamples = false;
    for (const std::string& line : LinesOf(help)) {
        if (!line.starts_with(" "))
            inExamples = line == "Examples:";
        else if (inExamples && line.starts_with("  $ "))
            script += line.substr(4) + "\n";
        else if (inExamples && line.starts_with("      ") && script.ends_with("\\\n"))
            script += line.substr(6) + "\n";
    }
    return script;
}

// The names of the commands that quillory-cli --help lists.
std::vector<std::string> CommandNames(const std::string& help)
{
    std::vector<std::string> names;
    bool inCommands = false;
    for (const std::string& line : LinesOf(help)) {
        if (!line.starts_with(" "))
            inCommands = line == "Commands:";
        else if (inCommands && line.size() > 2 && line[2] != ' ')
            names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    return names;
}

// The sample book and its subscans, made once for the test program.
const TempFolder& Sample()
{
    static const TempFolder* sample = [] {
        auto* folder = new TempFolder;
        const ProgramRun made
            = RunProgram({"/bin/bash", QUILLORY_SOURCE_DIR "scripts/make-sample-book.sh", folder->str()});
        EXPECT_EQ(made.exitCode, 0) << made.err;
        const ProgramRun drawn = RunProgram({"/usr/bin/ddjvu", "-format=ppm", "-page=1", "-subsample=3",
            folder->str() + "book.djvu", folder->str() + "page1.ppm"});
        EXPECT_EQ(drawn.exitCode, 0) << drawn.err;
        const ProgramRun scanned = RunProgram(
            {"/usr/bin/convert", folder->str() + "page1.ppm", "-quality", "92", folder->str() + "scan1.sep.jpg"});
        EXPECT_EQ(scanned.exitCode, 0) << scanned.err;
        return folder;
    }();
    return *sample;
}

// A home, a working folder and a program folder of their own, laid out as the examples name them.
class Sandbox {
public:
    Sandbox()
    {
        const std::string sample = Sample().str();
        fs::create_directories(m_root.path() / "home/Desktop");
        fs::create_directories(m_root.path() / "home/scans/book");
        fs::create_directories(m_root.path() / "work");
        for (const char* scan : {"p003.sep.jpg", "p004.sep.jpg"})
            fs::copy_file(sample + "subscans/" + scan, m_root.str() + "home/scans/book/" + scan);
        fs::copy_file(sample + "scan1.sep.jpg", m_root.str() + "home/scans/book/p001.sep.jpg");
        fs::copy_file(sample + "book.djvu", m_root.str() + "work/book.djvu");
        fs::copy_file(sample + "subscans/p001.sep.jpg", m_root.str() + "work/cover.sep.jpg");
        for (const char* viewer : {"djview", "xdg-open"}) {
            const std::string path = m_root.Write(std::string("bin/") + viewer, "#!/bin/sh\ntest -s \"$1\"\n");
            fs::permissions(path, fs::perms::owner_all);
        }
    }

    // Runs a script with bash, stopping at its first failing command, in the working folder.
    ProgramRun Run(const std::string& script) const
    {
        return RunProgram({"/usr/bin/env", "-u", "XDG_CONFIG_HOME", "-u", "XDG_CACHE_HOME", "-u", "XDG_CONFIG_DIRS",
                              "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "HOME=" + m_root.str() + "home",
                              "PATH=" + m_root.str() + "bin:" + m_program.path() + ":/usr/bin:/bin", "/bin/bash", "-e",
                              "-o", "pipefail", "-c", script},
            m_root.str() + "work");
    }
    std::string Cli(const std::string& arguments) const { return Run("quillory-cli " + arguments).out; }

private:
    TempFolder m_root;
    ProgramFolderCopy m_program;
};

void ExpectRuns(const Sandbox& sandbox, const Example& example)
{
    ASSERT_FALSE(example.script.empty()) << example.origin << " holds no command";
    const ProgramRun run = sandbox.Run(example.script);
    EXPECT_EQ(run.exitCode, 0) << example.origin << ":\n" << example.script << "\nstderr:\n" << run.err;
}

TEST(CliExamplesTest, EveryShellBlockOfTheReadmeRunsInOrder)
{
    std::ifstream readme(QUILLORY_SOURCE_DIR "README.md");
    const std::string text {std::istreambuf_iterator<char>(readme), std::istreambuf_iterator<char>()};
    const std::optional<std::vector<Example>> blocks = ShellBlocks(text, "README.md");
    ASSERT_TRUE(blocks) << "README.md has a fence left open, or a \"<!-- not run\" without \": REASON -->\"";
    ASSERT_FALSE(blocks->empty());
    const Sandbox sandbox;  // one story: each block goes on from the one before
    for (const Example& block : *blocks)
        ExpectRuns(sandbox, block);
}

// Each command's examples in a sandbox of their own, after the pics of the sample have been made as its first
// example of convert makes them (insert and view need them); the program's examples, one per command, in order.
TEST(CliExamplesTest, EveryExampleOfTheHelpRuns)
{
    const std::string programHelp = Sandbox().Cli("--help");
    const std::vector<std::string> commands = CommandNames(programHelp);
    ASSERT_EQ(commands, (std::vector<std::string> {"convert", "insert", "list", "match", "pages", "paths", "view"}));
    const std::string pics = "quillory-cli convert --target book.djvu ~/scans/book cover.sep.jpg=1 2>/dev/null\n";
    ExpectRuns(Sandbox(), {"quillory-cli --help", HelpExamples(programHelp)});
    for (const std::string& command : commands) {
        const Sandbox sandbox;
        const Example examples {"quillory-cli " + command + " --help", HelpExamples(sandbox.Cli(command + " --help"))};
        ASSERT_EQ(sandbox.Run(pics).exitCode, 0);
        ExpectRuns(sandbox, examples);
    }
}

// The reading of the README's blocks itself: what is run, what is left out, and the mistakes it does not let pass.
TEST(CliExamplesTest, ReadmeBlocksAreReadAsMarked)
{
    struct Case {
        const char* name;
        const char* markdown;
        std::optional<std::vector<std::string>> scripts;  // nothing: the text is refused
    };
    const std::vector<Case> cases {
        {"plain and typed fences run", "a\n```\none\n```\ntext\n```sh\ntwo\nthree\n```\n",
            std::vector<std::string> {"one\n", "two\nthree\n"}},
        {"a reason leaves a block out", "<!-- not run: builds -->\n\n```\n./run.sh\n```\n```\nls\n```\n",
            std::vector<std::string> {"ls\n"}},
        {"the mark holds for the next block only", "<!-- not run: x -->\n```\na\n```\n```\nb\n```\n",
            std::vector<std::string> {"b\n"}},
        {"text between mark and block cancels it", "<!-- not run: x -->\nsome words\n```\na\n```\n",
            std::vector<std::string> {"a\n"}},
        {"a mark without a reason", "<!-- not run -->\n```\na\n```\n", std::nullopt},
        {"a fence left open", "```\nquillory-cli paths\n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::vector<Example>> blocks = ShellBlocks(c.markdown, "t.md");
        ASSERT_EQ(blocks.has_value(), c.scripts.has_value());
        if (!blocks)
            continue;
        std::vector<std::string> scripts;
        for (const Example& block : *blocks)
            scripts.push_back(block.script);
        EXPECT_EQ(scripts, *c.scripts);
    }
}

}  // namespace
