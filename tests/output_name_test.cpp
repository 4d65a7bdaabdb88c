/*
 * Checks how output names are built from a target's path, a folder and a suffix: first with these
 * passed in directly, then with the folder choice and the suffix read from a settings store kept
 * in a temporary folder.
 */
#include "djvu/OutputName.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

using testing::TempFolder;

TEST(OutputNameTest, SourceAndDestTakeTheStem)
{
    struct Case {
        const char* target;
        const char* suffix;
        const char* source;  // in the target's own folder
        const char* dest;  // in /out/
    };
    // Only the last extension is cut, so "alpha.draft.djv" keeps ".draft". An empty suffix still
    // leaves its dot, which gives "alpha..djvu".
    for (const Case& c : {Case {"/books/alpha.djvu", "out", "/books/alpha.out.djvu", "/out/alpha.out.djvu"},
             Case {"/books/alpha.draft.djv", "out", "/books/alpha.draft.out.djvu", "/out/alpha.draft.out.djvu"},
             // FolderOf takes a name without a dot for a folder.
             Case {"/books/alpha", "out", "/books/alpha/out.djvu", "/out/alpha.out.djvu"},
             Case {"/books/alpha.djvu", "", "/books/alpha..djvu", "/out/alpha..djvu"}}) {
        EXPECT_EQ(SourceOutputName(c.target, c.target, c.suffix), c.source) << c.target;
        EXPECT_EQ(DestOutputName("/out/", c.target, c.suffix), c.dest) << c.target;
    }
    // A folder passed in place of the target is taken whole, and the slash it lacks is added
    // before the name.
    EXPECT_EQ(SourceOutputName("/books/alpha.djvu", "/home/user/Desktop", "out"), "/home/user/Desktop/alpha.out.djvu");
}

TEST(OutputNameTest, SettingsChooseTheFolderAndTheSuffix)
{
    TempFolder folder;
    SettingsStore settings(folder.str() + "settings.ini");
    settings.WriteInt(kSectionGeneral, "CheckOutputDesktop", 1);
    settings.WriteString(kSectionGeneral, "EditOutSuffix", "new");
    EXPECT_EQ(
        SourceOutputPath("/books/alpha.djvu", settings, "/home/user/Desktop"), "/home/user/Desktop/alpha.new.djvu");
    // The suffix "new" written above still holds; only the folder goes back to the target's own.
    settings.WriteInt(kSectionGeneral, "CheckOutputDesktop", 0);
    EXPECT_EQ(SourceOutputPath("/books/alpha.djvu", settings, "/home/user/Desktop"), "/books/alpha.new.djvu");
}

}  // namespace
}  // namespace quillory
