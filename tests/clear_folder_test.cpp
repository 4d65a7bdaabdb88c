#include "app/ClearFolder.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace quillory {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(ClearFolder, RemovesAFolderOfFilesWithOrWithoutFinalSeparator)
{
    for (const char* separator : {"", "/"}) {
        TempFolder folder;
        folder.Write("images/a.djvu", "AT&T");
        folder.Write("images/b.djvu", "AT&T");
        EXPECT_TRUE(ClearFolder(folder.str() + "images" + separator));
        EXPECT_FALSE(fs::exists(folder.path() / "images"));
    }
}

TEST(ClearFolder, LeavesSubFoldersAndDotNamesAndTheFolder)
{
    TempFolder folder;
    folder.Write("images/page1.djvu", "AT&T");
    folder.Write("images/.keep", "");
    folder.Write("images/sub/inner.djvu", "AT&T");
    EXPECT_FALSE(ClearFolder(folder.str() + "images"));
    EXPECT_FALSE(fs::exists(folder.path() / "images/page1.djvu"));
    EXPECT_TRUE(fs::exists(folder.path() / "images/.keep"));
    EXPECT_TRUE(fs::exists(folder.path() / "images/sub/inner.djvu"));
}

TEST(ClearFolder, AMissingFolderIsNotRemoved)
{
    TempFolder folder;
    EXPECT_FALSE(ClearFolder(folder.str() + "missing"));
}

TEST(ClearFolder, DeletesALinkButNotWhatItPointsTo)
{
    TempFolder folder;
    std::string outside = folder.Write("book.djvu", "AT&T");
    fs::create_directories(folder.path() / "file");
    fs::create_symlink(outside, folder.path() / "file/link.djvu");
    EXPECT_TRUE(ClearFolder(folder.str() + "file/"));
    EXPECT_TRUE(fs::exists(outside));
}

TEST(ClearFolder, StopsAtTheFirstFileThatCannotBeDeleted)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser deletes from a read-only folder";
    TempFolder folder;
    folder.Write("images/a.djvu");
    fs::permissions(folder.path() / "images", fs::perms::owner_read | fs::perms::owner_exec);
    bool removed = ClearFolder(folder.str() + "images");
    bool kept = fs::exists(folder.path() / "images/a.djvu");
    fs::permissions(folder.path() / "images", fs::perms::owner_all);
    EXPECT_FALSE(removed);
    EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace quillory
