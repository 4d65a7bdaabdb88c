/*
 * Checks the folder browser's decisions without showing a dialog: where it opens, which path it
 * hands back, where a new folder goes and what follows from trying to make one. The path rules are
 * compared as plain strings, while the opening folder and CreateNewFolder work on real temporary
 * folders. CreateNewFolder answers with a message, a folder to select and whether to close, and
 * the tests check these together with what is on disk.
 */
#include "window/FolderBrowserRules.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillory {
namespace {

using testing::TempFolder;

TEST(FolderBrowserRules, OpensAtTheLastFolderUsedElseAtHomeNeverAtTheRootWhileEitherIsThere)
{
    TempFolder home;
    TempFolder last;
    struct Case {
        std::string start, home, opening;
    };
    // An existing last folder wins and keeps its final separator. An empty or vanished one gives
    // way to home, and "/" is left when home is empty or gone as well.
    for (const Case& c : {Case {last.str(), home.str(), last.str()}, Case {"", home.str(), home.str()},
             Case {last.str() + "gone/", home.str(), home.str()}, Case {"", "", "/"},
             Case {last.str() + "gone/", home.str() + "gone/", "/"}})
        EXPECT_EQ(BrowserOpeningFolder(c.start, c.home), c.opening) << c.start << " " << c.home;
}

TEST(FolderBrowserRules, ANewFolderIsMadeBesideTheOneMadeJustBefore)
{
    EXPECT_EQ(NewFolderParent("/books/scans", ""), "/books/scans");
    // The selection is the folder just made, so the next one goes into its parent. The line after
    // shows that a final separator does not spoil the comparison.
    EXPECT_EQ(NewFolderParent("/books/scans/New folder", "/books/scans/New folder"), "/books/scans");
    EXPECT_EQ(NewFolderParent("/books/scans/New folder/", "/books/scans/New folder"), "/books/scans");
    EXPECT_EQ(NewFolderParent("/books", "/books/scans/New folder"), "/books");  // the user chose another
}

TEST(FolderBrowserRules, GivesTheChosenFolderWithoutFinalSeparator)
{
    struct Case {
        const char* selection;
        const char* chosen;
    };
    // The root is the exception: "/" keeps its only character and "//" shrinks to "/", as cutting
    // every separator would leave an empty path. An empty selection stays empty.
    for (const Case& c : {Case {"/books/scans/", "/books/scans"}, Case {"/books/scans", "/books/scans"},
             Case {"/", "/"}, Case {"//", "/"}, Case {"", ""}})
        EXPECT_EQ(ChosenFolderPath(c.selection), c.chosen) << c.selection;
}

TEST(FolderBrowserRules, ANewFolderLiesInTheSelectedOne)
{
    EXPECT_EQ(NewFolderPath("/books", "scans"), "/books/scans");
    EXPECT_EQ(NewFolderPath("/books/", "scans"), "/books/scans");
    EXPECT_EQ(NewFolderPath("/", "scans"), "/scans");
    // An empty name leaves the separator at the end, which is why the message for an empty name
    // below shows "/books/" at its end.
    EXPECT_EQ(NewFolderPath("/books", ""), "/books/");
}

class NewFolderTest : public ::testing::Test {
protected:
    // Declared before books, whose initializer uses it.
    TempFolder folder;
    // Used as it is, the table gives the English texts.
    LanguageTable english;
    std::string books = folder.str() + "books";

    NewFolderTest() { std::filesystem::create_directories(books); }
    static bool IsFolder(const std::string& path) { return std::filesystem::is_directory(path); }
};

TEST_F(NewFolderTest, ACreatedFolderIsSelectedAndTheBrowserStaysOpen)
{
    NewFolderOutcome outcome = CreateNewFolder(books, "scans", english);
    EXPECT_TRUE(IsFolder(books + "/scans"));
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(outcome.select, books + "/scans");
    EXPECT_FALSE(outcome.close);
}

TEST_F(NewFolderTest, AnExistingFolderIsNamedAndSelected)
{
    struct Case {
        const char* name;
        std::string path;  // in the message
        std::string select;
    };
    std::filesystem::create_directories(books + "/scans");
    // An empty name leads to the selected folder itself, which exists. The message shows it with
    // the separator, but the folder to select comes without.
    for (const Case& c : {Case {"scans", books + "/scans", books + "/scans"}, Case {"", books + "/", books}}) {
        NewFolderOutcome outcome = CreateNewFolder(books, c.name, english);
        EXPECT_EQ(outcome.message, "The folder is existent: " + c.path);
        EXPECT_EQ(outcome.select, c.select);
        EXPECT_FALSE(outcome.close);
    }
}

TEST_F(NewFolderTest, ACancelledNameDialogChangesNothing)
{
    // No value means that the name dialog was cancelled; an empty string is a name that was
    // entered, and it gets a message.
    NewFolderOutcome outcome = CreateNewFolder(books, std::nullopt, english);
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(outcome.select, "");
    EXPECT_FALSE(outcome.close);
    EXPECT_TRUE(std::filesystem::is_empty(books));
}

TEST_F(NewFolderTest, AFolderThatCannotBeMadeClosesTheBrowser)
{
    folder.Write("books/notes.txt", "text");
    struct Case {
        std::string selection;
        const char* name;
    };
    // In the last case the parent is missing, and it is not made along the way: one call makes one
    // level.
    for (const Case& c : {Case {books + "/notes.txt", "scans"},  // the selection is a file
             Case {books, "notes.txt"},  // a file of that name exists
             Case {books + "/missing", "scans"}}) {
        NewFolderOutcome outcome = CreateNewFolder(c.selection, c.name, english);
        const std::string path = c.selection + "/" + c.name;
        EXPECT_EQ(outcome.message, "Can't create folder " + path);
        EXPECT_EQ(outcome.select, "");
        EXPECT_TRUE(outcome.close);
        EXPECT_FALSE(IsFolder(path));
    }
}

TEST_F(NewFolderTest, APathLongerThanAnOldBufferWorks)
{
    std::string deep = books;
    // Four names of 100 characters and four separators add 404 to the length of books, hence more
    // than 400. Each level is made inside the folder selected by the one before, so a failure has
    // to stop the test.
    for (int level = 0; level < 4; ++level) {
        NewFolderOutcome outcome = CreateNewFolder(deep, std::string(100, char('a' + level)), english);
        ASSERT_EQ(outcome.message, "");
        deep = outcome.select;
    }
    EXPECT_GT(deep.size(), 400u);
    EXPECT_TRUE(IsFolder(deep));
}

TEST_F(NewFolderTest, ANameTooLongForTheFileSystemSaysSo)
{
    // Common file systems allow 255 bytes in a name, so 300 fails for its length alone, and the
    // message gains a second line saying so.
    const std::string name(300, 'n');
    NewFolderOutcome outcome = CreateNewFolder(books, name, english);
    EXPECT_EQ(
        outcome.message, "Can't create folder " + books + "/" + name + "\nThe path or one of its names is too long.");
    EXPECT_TRUE(outcome.close);

    LanguageTable russian;
    russian.languageFilePath = std::string(QUILLORY_SOURCE_DIR) + "data/languages/russian.ini";
    outcome = CreateNewFolder(books, name, russian);
    // Compares what follows the first line break, so the translated first line is not tested here.
    // Without a break, find gives npos, adding 1 wraps to 0, and the whole message would be
    // compared and fail.
    EXPECT_EQ(outcome.message.substr(outcome.message.find('\n') + 1), "Слишком длинный путь или одно из имён в нём.");
}

}  // namespace
}  // namespace quillory
