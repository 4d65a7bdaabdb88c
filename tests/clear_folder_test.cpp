/*
 * Checks that ClearFolder deletes the files lying directly in a folder and then the folder itself,
 * and that it returns true only when it removed the folder. Sub-folders and names starting with a
 * dot are left, and keep the folder in place. Each test builds its own temporary folder and looks
 * at the disk afterwards.
 */
#include "app/ClearFolder.h"

#include "support/TempFolder.h"
#include "support/WithoutRootRights.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillory {
namespace {

namespace fs = std::filesystem;
using testing::OpenToEveryone;
using testing::TempFolder;
using testing::WithoutRootRights;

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
    // A false result does not mean that nothing changed: page1.djvu is gone all the same.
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
    // The target lies outside the cleared folder, so its survival shows that only the link was
    // deleted.
    fs::create_symlink(outside, folder.path() / "file/link.djvu");
    EXPECT_TRUE(ClearFolder(folder.str() + "file/"));
    EXPECT_TRUE(fs::exists(outside));
}

TEST(ClearFolder, StopsAtTheFirstFileThatCannotBeDeleted)
{
    TempFolder folder;
    folder.Write("images/a.djvu");
    OpenToEveryone(folder.path());
    // Deleting an entry needs write permission on its folder, which is withheld here, while read
    // and execute still let the folder be listed. The rights for others count when the call runs
    // as another user.
    fs::permissions(folder.path() / "images",
        fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string images = folder.str() + "images";
    // Root is not bound by permission bits and would delete the file, so the call has to run
    // without those rights.
    const int removed = WithoutRootRights([&] { return ClearFolder(images) ? 1 : 0; });
    bool kept = fs::exists(folder.path() / "images/a.djvu");
    // Given back before the checks, so that the temporary folder can be deleted whatever their
    // outcome.
    fs::permissions(folder.path() / "images", fs::perms::owner_all);
    EXPECT_EQ(removed, 0);
    EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace quillory
