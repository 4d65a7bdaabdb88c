#include "app/WindowArguments.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quillory {
namespace {

TEST(WindowArguments, HelpVersionAndNothingElse)
{
    const struct {
        std::vector<std::string> args;
        std::optional<int> status;
        std::string outStart;
        std::string err;
    } cases[] = {
        {{}, std::nullopt, "", ""},
        {{"--help"}, 0, "Usage: quillory [--help | --version]\n", ""},
        {{"--version"}, 0, "quillory (Quillory) " QUILLORY_VERSION "\n", ""},
        {{"-h"}, 64, "", "quillory: unexpected argument \"-h\"\nUsage: quillory [--help | --version]\n"},
        {{"book.djvu"}, 64, "", "quillory: unexpected argument \"book.djvu\"\nUsage: quillory [--help | --version]\n"},
        {{"--help", "--version"}, 64, "",
            "quillory: unexpected argument \"--version\"\nUsage: quillory [--help | --version]\n"},
        {{"-platform", "offscreen"}, 64, "",
            "quillory: unexpected argument \"-platform\"\nUsage: quillory [--help | --version]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args[0]);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(HandleWindowArguments(c.args, out, err), c.status);
        EXPECT_TRUE(out.str().starts_with(c.outStart)) << out.str();
        EXPECT_EQ(out.str().empty(), c.outStart.empty());
        EXPECT_EQ(err.str(), c.err);
    }
}

TEST(WindowArguments, HelpTellsWhereAnInstalledProgramKeepsTheUsersFiles)
{
    std::ostringstream out;
    std::ostringstream err;
    HandleWindowArguments({"--help"}, out, err);
    EXPECT_NE(out.str().find("$XDG_CONFIG_HOME/quillory/"), std::string::npos);
    EXPECT_NE(out.str().find("$XDG_CACHE_HOME/quillory/tmp/"), std::string::npos);
    EXPECT_NE(out.str().find("  --version"), std::string::npos);
}

}  // namespace
}  // namespace quillory
