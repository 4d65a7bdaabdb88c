// Two quillory-cli runs on one program folder at once, with the real tools on the sample book: the first run
// is held inside one of its tools (a wrapper that waits on a FIFO), the second is started meanwhile. The
// second fails at once with the message and touches nothing; the first then ends as it would alone, with
// the same pics and output bytes; a first run killed with SIGKILL does not block the next.

#include "e2e/DjVuDocuments.h"
#include "support/BackgroundRun.h"
#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>

using namespace quillory;
using namespace quillory::testing;
namespace fs = std::filesystem;

namespace {

// Every file of a folder (not below it) with its bytes.
std::map<std::string, std::string> FilesOf(const std::string& folder)
{
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().filename().string()]
                = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
    }
    return files;
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One tool of a program folder replaced by a wrapper that, while the FIFO "paused.started" exists, writes its
// process id into it, waits for a line on "paused.go" and then runs the real tool.
class PausedTool {
public:
    PausedTool(const ProgramFolderCopy& program, const std::string& tool)
        : m_started(program / "paused.started")
        , m_go(program / "paused.go")
    {
        const std::string path = program / tool;
        std::string real = path + ".real";
        if (fs::is_symlink(path)) {
            real = fs::canonical(path).string();
            fs::remove(path);
        } else {
            fs::rename(path, real);
        }
        std::ofstream(path) << "#!/bin/sh\n"
                            << "if [ -p '" << m_started << "' ]; then\n"
                            << "    echo $$ > '" << m_started << "'\n"
                            << "    read go < '" << m_go << "'\n"
                            << "fi\n"
                            << "exec '" << real << "' \"$@\"\n";
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        mkfifo(m_started.c_str(), 0600);
        mkfifo(m_go.c_str(), 0600);
    }

    // Waits until the first call of the tool is held and gives the wrapper's process id (0 when it does not
    // come within two minutes); later calls run at once.
    pid_t WaitUntilHeld()
    {
        int fd = open(m_started.c_str(), O_RDONLY | O_NONBLOCK);
        std::string text;
        pollfd wait {fd, POLLIN, 0};
        while (fd != -1 && poll(&wait, 1, 120'000) == 1) {
            char buffer[32];
            ssize_t size = read(fd, buffer, sizeof buffer);
            if (size <= 0)
                break;
            text.append(buffer, std::size_t(size));
        }
        if (fd != -1)
            close(fd);
        fs::remove(m_started);
        return text.empty() ? 0 : std::stoi(text);
    }
    // The held call goes on.
    void Release() const { std::ofstream(m_go) << "go\n"; }

private:
    std::string m_started;
    std::string m_go;
};

// The sample book and what runs alone make of it.
struct Sample {
    TempFolder folder;
    std::map<std::string, std::string> converted;  // the pics of convert
    std::map<std::string, std::string> inserted;  // the pics after insert (a page without mask sets their dpi)
    std::string output;  // of insert
};

class CliRunLockTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        sample = new Sample;
        const std::string book = sample->folder.str();
        ASSERT_EQ(RunProgram({QUILLORY_SOURCE_DIR "scripts/make-sample-book.sh", book}).exitCode, 0);
        fs::copy_file(book + "book.djvu", book + "other.djvu");
        ProgramFolderCopy alone;
        WriteQuietSettings(alone / "settings.ini");
        ASSERT_EQ(RunProgram({alone / "quillory-cli", "convert", book + "subscans"}).exitCode, 0);
        sample->converted = FilesOf(alone / "tmp/images");
        ASSERT_EQ(RunProgram({alone / "quillory-cli", "insert", "--target", book + "book.djvu", "--output",
                                 book + "alone.djvu", book + "subscans"})
                      .exitCode,
            0);
        sample->inserted = FilesOf(alone / "tmp/images");
        sample->output = FileBytes(book + "alone.djvu");
        ASSERT_EQ(sample->converted.size(), 4U);  // three pics and pages.txt
        ASSERT_NE(sample->inserted, sample->converted);
    }
    static void TearDownTestSuite()
    {
        delete sample;
        sample = nullptr;
    }
    static std::vector<std::string> Convert(const ProgramFolderCopy& program)
    {
        // One encoder at a time: the paused one holds the run while no other pic is written.
        return {program / "quillory-cli", "convert", "--jobs", "1", sample->folder.str() + "subscans"};
    }
    static std::vector<std::string> View(const ProgramFolderCopy& program)
    {
        return {program / "quillory-cli", "view", sample->folder.str() + "subscans"};
    }
    std::vector<std::string> Insert(
        const ProgramFolderCopy& program, const std::string& target, const std::string& output) const
    {
        return {program / "quillory-cli", "insert", "--target", sample->folder.str() + target, "--output",
            work.str() + output, sample->folder.str() + "subscans"};
    }
    static std::string Refusal(const ProgramFolderCopy& program)
    {
        return "quillory-cli: Another Quillory run is using " + program.path() + "tmp. Try again when it has ended.\n";
    }
    // A program folder of the test's own with the settings of a terminal run.
    static std::unique_ptr<ProgramFolderCopy> QuietProgram()
    {
        auto program = std::make_unique<ProgramFolderCopy>();
        WriteQuietSettings(*program / "settings.ini");
        return program;
    }

    static Sample* sample;
    TempFolder work;
};

Sample* CliRunLockTest::sample = nullptr;

TEST_F(CliRunLockTest, ASecondRunFailsAtOnceAndTheFirstEndsAsAlone)
{
    using Command = std::vector<std::string> (*)(const CliRunLockTest&, const ProgramFolderCopy&);
    const Command convert = [](const CliRunLockTest&, const ProgramFolderCopy& p) { return Convert(p); };
    const Command insertOther = [](const CliRunLockTest& t, const ProgramFolderCopy& p) {
        return t.Insert(p, "other.djvu", "second.out.djvu");
    };
    const struct {
        const char* name;
        bool firstInserts;  // else the first converts
        Command second;
    } cases[] = {
        {"two converts", false, convert},
        {"a view during a convert", false, [](const CliRunLockTest&, const ProgramFolderCopy& p) { return View(p); }},
        {"an insert during a convert", false, insertOther},
        {"two inserts with different targets", true, insertOther},
        {"a convert during an insert", true, convert},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto program = QuietProgram();
        if (c.firstInserts) {
            ASSERT_EQ(RunProgram(Convert(*program)).exitCode, 0);
        }
        PausedTool paused(*program, c.firstInserts ? "djvmcvt" : "fi_c44");
        fs::remove(work.path() / "first.out.djvu");
        BackgroundRun first(c.firstInserts ? Insert(*program, "book.djvu", "first.out.djvu") : Convert(*program));
        ASSERT_GT(first.pid(), 0);
        ASSERT_GT(paused.WaitUntilHeld(), 0);

        const auto picsBefore = FilesOf(*program / "tmp/images");
        const auto splitBefore = FilesOf(*program / "tmp/file");
        ProgramRun second = RunProgram(c.second(*this, *program));
        EXPECT_EQ(second.exitCode, 1);
        // The refusal, then the run's status line (View has none).
        const std::string refusal = Refusal(*program);
        EXPECT_TRUE(second.err == refusal || second.err == refusal + "Conversion failed.\n"
            || second.err == refusal + "Insertion failed.\n")
            << second.err;
        EXPECT_TRUE(FilesOf(*program / "tmp/images") == picsBefore);
        EXPECT_TRUE(FilesOf(*program / "tmp/file") == splitBefore);
        EXPECT_FALSE(fs::exists(work.path() / "second.out.djvu"));

        paused.Release();
        ProgramRun firstRun = first.Wait();
        EXPECT_EQ(firstRun.exitCode, 0) << firstRun.err;
        EXPECT_TRUE(FilesOf(*program / "tmp/images") == (c.firstInserts ? sample->inserted : sample->converted));
        if (c.firstInserts) {
            EXPECT_TRUE(FileBytes(work.str() + "first.out.djvu") == sample->output);
        }
    }
}

TEST_F(CliRunLockTest, AHolderKilledWithSigkillDoesNotBlockTheNextRun)
{
    const auto program = QuietProgram();
    PausedTool paused(*program, "fi_c44");
    BackgroundRun first(Convert(*program));
    ASSERT_GT(first.pid(), 0);
    pid_t held = paused.WaitUntilHeld();
    ASSERT_GT(held, 0);

    kill(first.pid(), SIGKILL);
    EXPECT_EQ(first.Wait().exitCode, -1);
    EXPECT_EQ(first.endSignal(), SIGKILL);
    kill(held, SIGKILL);  // the held encoder call of the killed run must not write into the next run's pics

    ProgramRun next = RunProgram(Convert(*program));
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_TRUE(FilesOf(*program / "tmp/images") == sample->converted);
}

}  // namespace
