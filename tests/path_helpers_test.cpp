/*
 * Pins down, with literal expectations, how the path helpers cut up and join strings. The helpers
 * work on the text alone, so paths with a drive letter are tested on any platform and none needs
 * to exist.
 */
#include "filelist/PathHelpers.h"

#include <gtest/gtest.h>

#include <climits>

using namespace quillory;

namespace {

TEST(PathHelpers, PiecesOfPaths)
{
    struct Case {
        const char* path;
        const char* fileName;
        const char* extension;
        const char* baseName;
        const char* folder;
    };
    // The extension is what follows the last dot of the whole path, so "D:/book.v2/p1" gives
    // "v2/p1", and a path without a dot comes back whole. A last component with a dot is cut off
    // as a file, one without counts as a folder: "D:/scans.old" gives "D:/", "D:/book" gives
    // "D:/book/".
    const Case cases[] = {
        {"D:/book/p012.sep.tif", "p012.sep.tif", "tif", "p012.sep", "D:/book/"},
        {"D:/book", "book", "D:/book", "book", "D:/book/"},
        {"D:/book/", "", "D:/book/", "", "D:/book/"},
        {"D:/scans.old", "scans.old", "old", "scans", "D:/"},
        {"D:/scans.old/", "", "old/", "", "D:/scans.old/"},
        {"D:/book.v2/p1", "p1", "v2/p1", "p1", "D:/book.v2/p1/"},
        {"p1.tif", "p1.tif", "tif", "p1", ""},
        {"book", "book", "book", "book", "book/"},
        {".hidden", ".hidden", "hidden", "", ""},
        {"D:/", "", "D:/", "", "D:/"},
        {"/", "", "/", "", "/"},
        {"", "", "", "", "/"},
        {"a.b.c", "a.b.c", "c", "a.b", ""},
        {"/x/a.", "a.", "", "a", "/x/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileNameOf(c.path), c.fileName);
        EXPECT_EQ(ExtensionOf(c.path), c.extension);
        EXPECT_EQ(BaseNameOf(c.path), c.baseName);
        EXPECT_EQ(FolderOf(c.path), c.folder);
    }
}

TEST(PathHelpers, ExtensionKeepsLetterCase)
{
    EXPECT_EQ(ExtensionOf("P012.SEP.TIF"), "TIF");
}

TEST(PathHelpers, FinalSeparator)
{
    EXPECT_EQ(WithFinalSeparator("/a"), "/a/");
    EXPECT_EQ(WithFinalSeparator("/a/"), "/a/");
    EXPECT_EQ(WithFinalSeparator(""), "/");
}

TEST(PathHelpers, IntToText)
{
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(12), "12");
    EXPECT_EQ(IntToText(-1), "-1");
    EXPECT_EQ(IntToText(INT_MAX), "2147483647");
    // INT_MIN has no positive counterpart in int, so a conversion that negates first would
    // overflow here.
    EXPECT_EQ(IntToText(INT_MIN), "-2147483648");
}

TEST(PathHelpers, ToLowerAsciiMapsOnlyAsciiLetters)
{
    EXPECT_EQ(ToLowerAscii("P012.SEP.Tif_[Z]@"), "p012.sep.tif_[z]@");
    EXPECT_EQ(ToLowerAscii("\xC3\x89"), "\xC3\x89");
}

}  // namespace
