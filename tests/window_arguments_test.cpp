/*
 * Feeds argument lists to ParseWindowArguments and checks what comes back by three ways at once:
 * the returned start, with its exit status and files, and the texts written to the two streams
 * passed in. In the table a row with an exit status expects no files, and the window is to open
 * where the status is absent. The second test searches the help text for the user's folders and
 * the option list.
 */
#include "app/WindowArguments.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace quillory {
namespace {

TEST(WindowArguments, HelpVersionFilesAndNothingElse)
{
    // Relative files are expected as absolute and tidied paths: "./a/../p2.tif" becomes here +
    // "/p2.tif", while "/books/scans/" keeps its closing slash.
    const std::string here = std::filesystem::current_path().string();
    const std::string usage = "Usage: quillory [--help | --version] [FILE|FOLDER]...\n";
    const struct {
        std::vector<std::string> args;
        std::optional<int> status;
        std::vector<std::string> files;
        std::string outStart;
        std::string err;
    } cases[] = {
        {{}, std::nullopt, {}, "", ""},
        {{"--help"}, 0, {}, usage, ""},
        {{"--version"}, 0, {}, "quillory (Quillory) " QUILLORY_VERSION "\n", ""},
        {{"-h"}, 64, {}, "", "quillory: unexpected argument \"-h\"\n" + usage},
        {{"scans/p1.tif", "/books/scans/", "./a/../p2.tif"}, std::nullopt,
            {here + "/scans/p1.tif", "/books/scans/", here + "/p2.tif"}, "", ""},
        {{"-", "--", "--help"}, std::nullopt, {here + "/-", here + "/--help"}, "", ""},
        {{"p1.tif", "--version"}, 64, {}, "", "quillory: unexpected argument \"--version\"\n" + usage},
        {{"--help", "--version"}, 64, {}, "", "quillory: unexpected argument \"--help\"\n" + usage},
        {{"-platform", "offscreen"}, 64, {}, "", "quillory: unexpected argument \"-platform\"\n" + usage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args[0]);
        std::ostringstream out;
        std::ostringstream err;
        const WindowStart start = ParseWindowArguments(c.args, out, err);
        EXPECT_EQ(start.exitStatus, c.status);
        EXPECT_EQ(start.files, c.files);
        EXPECT_TRUE(out.str().starts_with(c.outStart)) << out.str();
        // Every text starts with an empty outStart, so this line is what catches output where none
        // is expected.
        EXPECT_EQ(out.str().empty(), c.outStart.empty());
        EXPECT_EQ(err.str(), c.err);
    }
}

TEST(WindowArguments, HelpTellsWhereAnInstalledProgramKeepsTheUsersFiles)
{
    std::ostringstream out;
    std::ostringstream err;
    ParseWindowArguments({"--help"}, out, err);
    EXPECT_NE(out.str().find("$XDG_CONFIG_HOME/quillory/"), std::string::npos);
    EXPECT_NE(out.str().find("$XDG_CACHE_HOME/quillory/tmp/"), std::string::npos);
    EXPECT_NE(out.str().find("  --version"), std::string::npos);
}

}  // namespace
}  // namespace quillory
