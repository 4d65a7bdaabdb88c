/*
 * Runs XdgShell against shell scripts that stand in for xdg-mime and xdg-open, so no real viewer
 * or browser starts. Each test writes the defaults and desktop files it needs, calls the shell,
 * then checks the returned bool and often the logs too: queries.log holds the MIME types asked
 * for, in order, and opened.log the path handed over. The scripts find these files relative to
 * their own bin folder, and the fixture steers the lookups through process-wide environment
 * variables.
 */
#include "app/XdgShell.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace quillory {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

// Fake xdg-mime and xdg-open first in PATH, desktop files in temporary XDG data folders.
class XdgShellTest : public ::testing::Test {
protected:
    XdgShellTest()
    {
        // The type is logged before the lookup, so unanswered queries show up too. With the line
        // image/vnd.djvu=viewer.desktop, sed strips the key and prints viewer.desktop; an unlisted
        // type or a missing defaults file prints nothing.
        Script("bin/xdg-mime",
            "#!/bin/sh\n"
            "here=$(dirname \"$0\")\n"
            "[ \"$1 $2\" = \"query default\" ] || exit 1\n"
            "echo \"$3\" >> \"$here/../queries.log\"\n"
            "sed -n \"s|^$3=||p\" \"$here/../defaults\" 2>/dev/null\n");
        Script("bin/xdg-open", "#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/../opened.log\"\n");
        // The system folders stay behind the fakes because the scripts call dirname and sed.
        Keep("PATH", folder.str() + "bin:/usr/bin:/bin");
        Keep("XDG_DATA_HOME", folder.str() + "home");
        Keep("XDG_DATA_DIRS", folder.str() + "system");
    }
    ~XdgShellTest() override
    {
        for (const auto& [name, value] : m_saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

    void Script(const std::string& relative, const std::string& text) const
    {
        // The scripts need the execute bit to be run through PATH.
        fs::permissions(folder.Write(relative, text), fs::perms::owner_all);
    }
    void Keep(const std::string& name, const std::string& value)
    {
        const char* old = std::getenv(name.c_str());
        // Copied before setenv, which may invalidate the pointer from getenv; nullopt keeps an
        // unset variable distinct from an empty one.
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }
    void Defaults(const std::string& lines) const { folder.Write("defaults", lines); }
    void DesktopFile(const std::string& relative) const { folder.Write(relative, "[Desktop Entry]\n"); }

    // xdg-open runs detached: wait for the line it writes (its file is made before the line is in it).
    std::string Opened() const
    {
        auto written = [this] {
            std::string text = fs::exists(folder.path() / "opened.log") ? folder.Read("opened.log") : "";
            return text.ends_with('\n') ? text : "";
        };
        // Waits about five seconds at most (500 times 10 ms); after that the result is empty and
        // the caller's comparison fails.
        for (int i = 0; i < 500 && written().empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return written();
    }

    TempFolder folder;
    // Built before the constructor body changes the environment, so the tests rely on the
    // variables being read at call time.
    XdgShell shell;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(XdgShellTest, OpensADjVuFileWhenItsViewerIsInstalled)
{
    Defaults("image/vnd.djvu=viewer.desktop\n");
    DesktopFile("home/applications/viewer.desktop");

    // The fake logs only its first argument, so a path split at the space would show up as
    // "/books/my".
    EXPECT_TRUE(shell.OpenDocument("/books/my book.djvu"));
    EXPECT_EQ(Opened(), "/books/my book.djvu\n");
}

TEST_F(XdgShellTest, AsksForTheOlderDjVuTypeWhenTheFirstHasNoViewer)
{
    Defaults("image/x-djvu=viewer.desktop\n");
    DesktopFile("system/applications/viewer.desktop");

    EXPECT_TRUE(shell.OpenDocument("/books/view.DJV"));
    EXPECT_EQ(folder.Read("queries.log"), "image/vnd.djvu\nimage/x-djvu\n");
    EXPECT_EQ(Opened(), "/books/view.DJV\n");
}

TEST_F(XdgShellTest, RefusesWithoutAViewerOrItsDesktopFile)
{
    EXPECT_FALSE(shell.OpenDocument("/books/a.djvu"));  // no default at all
    Defaults("image/vnd.djvu=gone.desktop\nimage/x-djvu=../escape.desktop\n");
    DesktopFile("escape.desktop");
    EXPECT_FALSE(shell.OpenDocument("/books/a.djvu"));
    EXPECT_FALSE(shell.OpenDocument("/books/notes.txt"));  // a type we have no viewer query for
    EXPECT_FALSE(fs::exists(folder.path() / "opened.log"));
}

TEST_F(XdgShellTest, OpensHelpPagesWithXdgOpenWhenABrowserIsTheDefaultForWebPages)
{
    Defaults("text/html=browser.desktop\n");
    DesktopFile("system/applications/browser.desktop");
    EXPECT_TRUE(shell.OpenHelpPage("/opt/Quillory/help/eng.htm"));
    EXPECT_EQ(Opened(), "/opt/Quillory/help/eng.htm\n");
}

// Where xdg-open would end with status 3: no default for web pages, no BROWSER, no browser it knows by name.
TEST_F(XdgShellTest, HelpIsNotHandedToXdgOpenWithoutAnyBrowser)
{
    Keep("BROWSER", "");
    for (const char* tool : {"dirname", "sed"})  // what the fake xdg-mime needs, and nothing else of the system
        fs::create_symlink(
            fs::exists("/usr/bin/" + std::string(tool)) ? "/usr/bin/" + std::string(tool) : "/bin/" + std::string(tool),
            folder.path() / "bin" / tool);
    // Hides any browser installed on the system. Plain setenv will do, as the constructor has
    // already saved PATH.
    setenv("PATH", (folder.str() + "bin").c_str(), 1);
    EXPECT_FALSE(shell.OpenHelpPage("/opt/Quillory/help/eng.htm"));
    EXPECT_EQ(folder.Read("queries.log"), "text/html\nx-scheme-handler/http\n");
    EXPECT_FALSE(fs::exists(folder.path() / "opened.log"));

    // No lynx exists in the narrowed PATH: a non-empty BROWSER is enough for the page to be handed
    // over.
    Keep("BROWSER", "lynx");
    EXPECT_TRUE(shell.OpenHelpPage("/opt/Quillory/help/eng.htm"));
    EXPECT_EQ(Opened(), "/opt/Quillory/help/eng.htm\n");
}

TEST_F(XdgShellTest, FailsWhenXdgOpenIsMissing)
{
    Defaults("image/vnd.djvu=viewer.desktop\n");
    DesktopFile("home/applications/viewer.desktop");
    fs::remove(folder.path() / "bin/xdg-open");
    // Keeps an xdg-open installed on the system from replacing the removed fake.
    setenv("PATH", (folder.str() + "bin").c_str(), 1);

    EXPECT_FALSE(shell.OpenHelpPage("/opt/Quillory/help/eng.htm"));
    EXPECT_FALSE(shell.OpenDocument("/books/a.djvu"));
}

}  // namespace
}  // namespace quillory
