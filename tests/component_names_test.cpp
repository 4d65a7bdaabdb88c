#include "djvu/ComponentNames.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

using testing::TempFolder;

TEST(ComponentNamesTest, OnlyPlainNamesOfOtherFilesThanTheWorkFiles)
{
    struct Case {
        const char* name;
        bool plain;
    };
    for (const Case& c :
        {Case {"p0001.djvu", true}, Case {"Page B.DJVU", true}, Case {"dict0001.djbz", true}, Case {"..x.djvu", true},
            Case {"страница.djvu", true}, Case {"", false}, Case {".", false}, Case {"..", false},
            Case {"../x.djvu", false}, Case {"a/b.djvu", false}, Case {"/etc/passwd", false}, Case {"a\\b.djvu", false},
            Case {"index.djvu", false}, Case {"INDEX.DJVU", false}, Case {"dump.txt", false}, Case {"Dump.TXT", false},
            Case {"BG44.cnk", false}, Case {"x.CNK", false}, Case {"x.cnk.djvu", true}}) {
        EXPECT_EQ(IsPlainComponentName(c.name), c.plain) << '"' << c.name << '"';
    }
    EXPECT_EQ(FirstUnplainName({"a.djvu", "../b.djvu", "index.djvu"}), "../b.djvu");
    EXPECT_FALSE(FirstUnplainName({"a.djvu", "b.djvu"}));
}

TEST(ComponentNamesTest, FileIsFoundWhateverItsLetterCase)
{
    TempFolder folder;
    folder.Write("Page_A.DJVU");
    folder.Write("twin.djvu");
    folder.Write("TWIN.djvu");
    folder.Write("sub/page_b.djvu");
    EXPECT_EQ(FindFileIgnoringCase(folder.str(), "page_a.djvu"), folder.str() + "Page_A.DJVU");
    EXPECT_EQ(FindFileIgnoringCase(folder.str(), "Page_A.DJVU"), folder.str() + "Page_A.DJVU");
    // Two files that differ only in letter case: the lowercased name cannot tell which page is meant.
    EXPECT_FALSE(FindFileIgnoringCase(folder.str(), "twin.djvu"));
    EXPECT_FALSE(FindFileIgnoringCase(folder.str(), "page_b.djvu"));
    EXPECT_FALSE(FindFileIgnoringCase(folder.str() + "missing/", "page_a.djvu"));
}

}  // namespace
}  // namespace quillory
