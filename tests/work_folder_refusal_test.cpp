#include "app/WorkFolderRefusal.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillory {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// A first run's work folder does not exist yet: a path under it, however spelt, still lies inside.
TEST(LiesInside, APathUnderAWorkFolderThatDoesNotExistYetLiesInsideThroughLinksAndOtherSpellings)
{
    TempFolder folder;
    fs::create_directories(folder.path() / "program");
    fs::create_directory_symlink(folder.path() / "program", folder.path() / "link");
    const std::string work = folder.str() + "program/tmp/";
    ASSERT_FALSE(fs::exists(work));
    const struct {
        std::string path;
        bool inside;
    } cases[] {
        {folder.str() + "program/tmp/images/p001.jpg", true}, {folder.str() + "link/tmp/insert/book.djvu", true},
        {folder.str() + "program/./tmp//file/book.djvu", true},
        {folder.str() + "program/tmp/images/../../book.djvu", false}, {folder.str() + "program/tmpx/book.djvu", false},
        {folder.str() + "program/tmp", false},  // the folder itself is no file inside it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(LiesInside(c.path, work), c.inside);
        EXPECT_EQ(LiesInside(c.path, folder.str() + "link/tmp"), c.inside);
    }
}

}  // namespace
}  // namespace quillory
