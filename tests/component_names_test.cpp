/*
 * Checks the rules for names that come from a DjVu document and end up as file names, program
 * arguments or text on the screen. The predicates decide whether a component, chunk or include
 * name may be used as it is, and IndexFileName picks a name that collides with no component.
 * FolderFiles finds files regardless of letter case, and the two escaping functions make names and
 * messages printable. Most tests are tables of inputs with the expected answer; the file lookup
 * works on a temporary folder.
 */
#include "djvu/ComponentNames.h"

#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quillory {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::TempFolder;
using ::testing::UnorderedElementsAre;

TEST(ComponentNamesTest, OnlyNamesOfFilesInTheSplitFolderArePlain)
{
    struct Case {
        const char* name;
        bool plain;
    };
    // Two dots are refused as the whole name, not as a beginning: "..x.djvu" is plain. Both kinds
    // of slash are refused wherever they stand.
    for (const Case& c :
        {Case {"p0001.djvu", true}, Case {"Page B.DJVU", true}, Case {"dict0001.djbz", true}, Case {"..x.djvu", true},
            Case {"страница.djvu", true}, Case {"", false}, Case {".", false}, Case {"..", false},
            Case {"../x.djvu", false}, Case {"a/b.djvu", false}, Case {"/etc/passwd", false}, Case {"a\\b.djvu", false},
            // The work files lie elsewhere: their names are a document's to use.
            Case {"index.djvu", true}, Case {"INDEX.DJVU", true}, Case {"dump.txt", true}, Case {"BG44.cnk", true}}) {
        EXPECT_EQ(IsPlainComponentName(c.name), c.plain) << '"' << c.name << '"';
    }
    // The first offender in list order is returned, though "c/d.djvu" is one as well; a list of
    // plain names gives no value.
    EXPECT_EQ(FirstUnplainName({"a.djvu", "../b.djvu", "c/d.djvu"}), "../b.djvu");
    EXPECT_FALSE(FirstUnplainName({"a.djvu", "b.djvu", "index.djvu"}));
}

TEST(ComponentNamesTest, IndexIsNamedUnlikeEveryComponent)
{
    struct Case {
        std::vector<std::string> names;
        const char* index;
    };
    // Names are compared without regard to letter case. In the last row "Index.djvu" takes the
    // bare name and numbers 1 and 2 are taken too, so 3 is the first one free.
    for (const Case& c : {Case {{}, "index.djvu"}, Case {{"p1.djvu", "dict.iff"}, "index.djvu"},
             Case {{"index.djvu"}, "index-1.djvu"}, Case {{"p1.djvu", "INDEX.DJVU"}, "index-1.djvu"},
             Case {{"index-1.djvu", "Index.djvu", "index-2.DJVU"}, "index-3.djvu"}}) {
        EXPECT_EQ(IndexFileName(c.names), c.index) << ::testing::PrintToString(c.names);
    }
}

TEST(ComponentNamesTest, ChunkIdsOfOneToFourLettersOrDigitsMayNameChunkFiles)
{
    for (const char* id : {"BG44", "Sjbz", "TXTz", "INF", "X", "0123"})
        EXPECT_TRUE(IsPlainChunkId(id)) << id;
    // "BG444" is one character too long. "Ж" is a letter, but not an ASCII one.
    for (const char* id : {"", "../x", "BG444", "a.b", "a/b", "A B", "FG4\\", "..", "Ж"})
        EXPECT_FALSE(IsPlainChunkId(id)) << id;
}

TEST(ComponentNamesTest, FileIsFoundWhateverItsLetterCase)
{
    TempFolder folder;
    folder.Write("Page_A.DJVU");
    // The twins need a file system that tells upper from lower case; elsewhere the second write
    // would replace the first file.
    folder.Write("twin.djvu");
    folder.Write("TWIN.djvu");
    folder.Write("sub/page_b.djvu");
    const FolderFiles files(folder.str());
    EXPECT_THAT(files.IgnoringCase("page_a.djvu"), ElementsAre(folder.str() + "Page_A.DJVU"));
    EXPECT_THAT(files.IgnoringCase("Page_A.DJVU"), ElementsAre(folder.str() + "Page_A.DJVU"));
    // Two files that differ only in letter case: the lowercased name cannot tell which page is meant.
    EXPECT_THAT(
        files.IgnoringCase("twin.djvu"), UnorderedElementsAre(folder.str() + "twin.djvu", folder.str() + "TWIN.djvu"));
    // The file exists in "sub", but subfolders are not searched. A folder that does not exist
    // counts as an empty one.
    EXPECT_THAT(files.IgnoringCase("page_b.djvu"), IsEmpty());
    EXPECT_THAT(FolderFiles(folder.str() + "missing/").IgnoringCase("page_a.djvu"), IsEmpty());
}

}  // namespace
}  // namespace quillory

namespace quillory {
namespace {

TEST(ComponentNamesTest, NamesAreShownWithTheBytesThatAreNotUtf8Escaped)
{
    struct Case {
        std::string name;
        std::string shown;
    };
    // Braces and complete UTF-8 sequences stay. Escaped are control bytes and whatever is not
    // valid UTF-8: an overlong form (C0 AF), a surrogate (ED A0 80), a value above U+10FFFF (F4 90
    // 80 80) and a sequence cut short (E2 82).
    for (const Case& c : {Case {"p{1}.djvu", "p{1}.djvu"}, Case {"\xcf\xf0.djvu", "\\xCF\\xF0.djvu"},
             Case {"\xd0\xa1\xd1\x82.djvu", "\xd0\xa1\xd1\x82.djvu"}, Case {"\xe2\x82\xac", "\xe2\x82\xac"},
             Case {"\xf0\x9f\x93\x96", "\xf0\x9f\x93\x96"}, Case {"a\nb\x7f", "a\\x0Ab\\x7F"},
             Case {"\xc0\xaf", "\\xC0\\xAF"}, Case {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
             Case {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"}, Case {"\xe2\x82", "\\xE2\\x82"}}) {
        EXPECT_EQ(EscapedName(c.name), c.shown) << c.shown;
    }
}

// A message keeps its line breaks and tabs; only bytes that are not UTF-8 are escaped.
TEST(ComponentNamesTest, MessagesAreShownWithOnlyTheBytesThatAreNotUtf8Escaped)
{
    // D0 A1 is a complete letter and stays; E2 82 lacks its third byte at the end of the text and
    // is escaped.
    EXPECT_EQ(EscapedText("Error on \"p6\xff\xfe.sep.jpg\":\n\n\tbroken \xd0\xa1\xe2\x82"),
        "Error on \"p6\\xFF\\xFE.sep.jpg\":\n\n\tbroken \xd0\xa1\\xE2\\x82");
}

TEST(ComponentNamesTest, DjvumakeTakesPlainIncludeNamesWithoutAColon)
{
    // Bytes that are not UTF-8 do not stand in the way here; a line break does, besides the colon
    // and the slashes.
    for (const char* name : {"dict0001.djbz", "shared_anno.iff", "\xcf\xf0.iff", "d{1}.iff"})
        EXPECT_TRUE(IsIncludableName(name)) << name;
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "shared:anno.iff", "a\nb"})
        EXPECT_FALSE(IsIncludableName(name)) << name;
}

}  // namespace
}  // namespace quillory
