/*
 * Checks on real temporary folders which files `ClearFolder` deletes, when the folder itself goes
 * too, and what it returns. Its own files are recognised by name, and whatever else lies there has
 * to survive, including sub-folders and links. The result is true even when the folder stays
 * because of such leftovers, and false when it is missing or a file cannot be deleted.
 */
#include "app/ClearFolder.h"

#include "support/TempFolder.h"
#include "support/WithoutRootRights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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

TEST(ClearFolder, DeletesOnlyItsOwnFilesAndKeepsTheFolderOfTheOthers)
{
    TempFolder folder;
    for (const char* own :
        {"images/page1.djvu", "images/1.pbm", "images/pages.txt", "images/masks.txt", "images/aligned.txt"})
        folder.Write(own, "AT&T");
    // notes.txt shows that the ending .txt alone is not enough, and inner.djvu that sub-folders
    // are not entered.
    for (const char* other : {"images/.directory", "images/photo.jpg", "images/notes.txt", "images/sub/inner.djvu"})
        folder.Write(other, "user");
    EXPECT_TRUE(ClearFolder(folder.str() + "images"));
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path() / "images"))
        left.push_back(fs::relative(entry.path(), folder.path()).string());
    // Directory iteration has no fixed order, so the paths are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
        (std::vector<std::string> {
            "images/.directory", "images/notes.txt", "images/photo.jpg", "images/sub", "images/sub/inner.djvu"}));
}

TEST(ClearFolder, AMissingFolderIsNotRemoved)
{
    TempFolder folder;
    EXPECT_FALSE(ClearFolder(folder.str() + "missing"));
}

// Links among the entries stay, and what they point to with them; the folder's own link is where its files are.
TEST(ClearFolder, FollowsNoLinkAmongItsEntriesAndKeepsItsOwnLink)
{
    TempFolder folder;
    const std::string book = folder.Write("book.djvu", "AT&T");
    folder.Write("photos/old.djvu", "AT&T");
    folder.Write("photos/holiday.jpg", "user");
    folder.Write("elsewhere/kept.djvu", "user");
    fs::create_symlink(book, folder.path() / "photos/link.djvu");
    // A link to a folder, named like a file that would be deleted: neither the link nor kept.djvu
    // behind it may go.
    fs::create_symlink(folder.path() / "elsewhere", folder.path() / "photos/folder.djvu");
    fs::create_symlink(folder.path() / "photos", folder.path() / "images");
    // By the second round old.djvu is already gone, so this also shows that finding nothing to
    // delete counts as success.
    for (const char* separator : {"", "/"}) {
        EXPECT_TRUE(ClearFolder(folder.str() + "images" + separator));
        EXPECT_TRUE(fs::is_symlink(folder.path() / "images"));
        EXPECT_FALSE(fs::exists(folder.path() / "photos/old.djvu"));
        EXPECT_TRUE(fs::is_symlink(folder.path() / "photos/link.djvu"));
        EXPECT_TRUE(fs::is_symlink(folder.path() / "photos/folder.djvu"));
        EXPECT_EQ(folder.Read("book.djvu"), "AT&T");
        EXPECT_EQ(folder.Read("photos/holiday.jpg"), "user");
        EXPECT_EQ(folder.Read("elsewhere/kept.djvu"), "user");
    }
}

TEST(ClearFolder, StopsAtTheFirstFileThatCannotBeDeleted)
{
    TempFolder folder;
    folder.Write("images/a.djvu");
    OpenToEveryone(folder.path());
    // Deleting a file needs write permission on its folder, which is withheld here; others may
    // read and enter, so the call without root rights still reaches the file.
    fs::permissions(folder.path() / "images",
        fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string images = folder.str() + "images";
    // Root would ignore the permissions and delete the file anyway.
    const int removed = WithoutRootRights([&] { return ClearFolder(images) ? 1 : 0; });
    bool kept = fs::exists(folder.path() / "images/a.djvu");
    // The rights come back before the expectations, so that the folder can be removed whatever
    // they find.
    fs::permissions(folder.path() / "images", fs::perms::owner_all);
    EXPECT_EQ(removed, 0);
    EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace quillory
