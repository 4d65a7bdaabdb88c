// MakePrivateFolders: what it makes is the user's alone, what was there keeps its mode, and what stands in the
// way is an error.

#include "platform/PrivateFolders.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

using namespace quillory;
using namespace quillory::testing;
namespace fs = std::filesystem;

namespace {

TEST(PrivateFolders, MakesTheMissingFoldersOwnerOnlyAndLeavesTheOthersAsTheyWere)
{
    const struct {
        const char* name;
        const char* folder;  // under the temporary folder
        const char* made[3];  // the folders expected 0700
    } cases[] = {
        {"one", "tmp", {"tmp"}},
        {"with its parents", "tmp/images/unaligned1", {"tmp", "tmp/images", "tmp/images/unaligned1"}},
        {"a final slash", "tmp/masks/", {"tmp", "tmp/masks"}},
        {"under one that is there", "open/tmp", {"open/tmp"}},
    };
    const mode_t mask = umask(0022);  // folders of plain mkdir would be 0755
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        fs::create_directory(root.path() / "open");
        fs::permissions(root.path() / "open", fs::perms(0755));
        std::error_code error;
        MakePrivateFolders(root.str() + c.folder, error);
        EXPECT_FALSE(error) << error.message();
        for (const char* made : c.made) {
            if (made) {
                EXPECT_EQ(fs::status(root.path() / made).permissions(), fs::perms::owner_all) << made;
            }
        }
        EXPECT_EQ(fs::status(root.path() / "open").permissions(), fs::perms(0755));
        MakePrivateFolders(root.str() + c.folder, error);  // again: nothing to make
        EXPECT_FALSE(error) << error.message();
    }
    umask(mask);
}

TEST(PrivateFolders, AFileInTheWayIsAnError)
{
    TempFolder root;
    root.Write("tmp");
    for (const char* folder : {"tmp", "tmp/images"}) {
        SCOPED_TRACE(folder);
        std::error_code error;
        MakePrivateFolders(root.str() + folder, error);
        EXPECT_TRUE(error);
    }
    EXPECT_TRUE(fs::is_regular_file(root.path() / "tmp"));
}

}  // namespace
