// The one-pass insertion's pieces on bytes built in code: the directory's table, page forms and their new
// background, the outline of a book and its layout.
#include "djvu/BookReading.h"
#include "djvu/BookWriter.h"
#include "djvu/DirmCodec.h"
#include "djvu/PageForm.h"
#include "djvu/Thumbnails.h"
#include "support/DirectoryBytes.h"
#include "support/IffBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace quillory::testing {
namespace {

// Checks the reading and writing of DjVu books from the smallest piece upwards: the directory's
// table and head, single page forms, the outline of a whole file, then the layout read from disk
// and the book written from it. The early tests work on strings in memory, while the layout and
// writing tests put files in a temporary folder and need the tool at /usr/bin/bzz. Most refusals
// are checked by damaging bytes that helpers built correctly, and expect a reason in `error` or an
// empty optional.
TEST(DirmTable, KeepsFlagsIdsNamesAndTitlesByteForByteOnTheWayBack)
{
    const std::vector<DirmFile> files {
        {0, 8555, DirmFile::include, "dict0020.iff", "", ""},
        {0, 12, DirmFile::page | DirmFile::kHasName | DirmFile::kHasTitle, "p\xff\x01.djvu", "save name", "T\xe9tel"},
        {0, 0xFFFFFF, DirmFile::thumbnails | DirmFile::kHasTitle, "t.thumb", "", ""},
        {0, 1, DirmFile::sharedAnnotations | 0x20, "", "", ""},  // an unknown flag and an empty id kept
    };
    const DirmTable read = ParseDirmTable(DirmTableBytes(files), files.size());
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.files, files);
    EXPECT_EQ(read.files[1].fileName(), "save name");
    EXPECT_EQ(read.files[0].fileName(), "dict0020.iff");
}

TEST(DirmTable, RefusesATableShorterThanItsCountsOrEndingInsideItsNames)
{
    // The entry has both an id and a name, so the cuts below fall in the fixed fields as well as
    // in either string.
    const std::string table = DirmTableBytes({{0, 5, DirmFile::page | DirmFile::kHasName, "a", "b", ""}});
    for (std::size_t cut = 0; cut < table.size(); ++cut)
        EXPECT_NE(ParseDirmTable(table.substr(0, cut), 1).error, "") << cut;
    // Bytes after the last name are no error; only missing ones are.
    EXPECT_EQ(ParseDirmTable(table + "trailing", 1).error, "");
}

TEST(DirmHead, ReadsTheOffsetsOfABundledDirectoryAndNoneOfAnIndirectOne)
{
    // Four different bytes in the first offset would show a wrong byte order.
    const std::string bundled = DirmHeadBytes(1, true, {0x01020304, 16});
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(bundled.data());
    const std::optional<DirmHead> head = ParseDirmHead({bytes, bundled.size()});
    ASSERT_TRUE(head);
    EXPECT_TRUE(head->bundled);
    EXPECT_EQ(head->offsets, (std::vector<std::uint32_t> {0x01020304, 16}));
    // One byte of flags, two of count and four for each of the two offsets: 1 + 2 + 2 * 4 = 11.
    EXPECT_EQ(head->tableStart, 11u);
    // One byte less ends inside the second offset, and the whole head is refused instead of being
    // read with one offset.
    EXPECT_FALSE(ParseDirmHead({bytes, bundled.size() - 1}));

    const std::string indirect = DirmHeadBytes(1, false, {});
    const auto* plain = reinterpret_cast<const std::uint8_t*>(indirect.data());
    const std::optional<DirmHead> index = ParseDirmHead({plain, indirect.size()});
    ASSERT_TRUE(index);
    EXPECT_FALSE(index->bundled);
    // Without offsets the table follows the flags and the count directly: 1 + 2 = 3.
    EXPECT_EQ(index->tableStart, 3u);
}

std::vector<std::string> Ids(const ParsedForm& form)
{
    std::vector<std::string> ids;
    for (const FormChunk& chunk : form.chunks)
        ids.push_back(chunk.id);
    return ids;
}

// Each chunk's data is made from its id, so a chunk taken over from the page can be told from one
// that was put in.
ParsedForm PageOf(const std::vector<std::string>& ids)
{
    ParsedForm page {"DJVU", {}};
    for (const std::string& id : ids)
        page.chunks.push_back({id, id + " data"});
    return page;
}

// The old background chunks all go, whatever their coding, and the new ones stand together at the
// first one's place, or at the end when there was none. In the third case BGjp gives the place
// before ANTz and BG2k just disappears. A foreground is added only where there is a mask without
// one: the fourth case has no mask and gets none.
TEST(PageWithBackground, PutsThePicsChunksWhereTheFirstBackgroundWasAndABlackForegroundAfterALoneMask)
{
    struct Case {
        std::vector<std::string> page;
        std::vector<std::string> rebuilt;
    };
    const Case cases[] {
        {{"INFO", "INCL", "Sjbz", "TXTz"}, {"INFO", "INCL", "Sjbz", "FG44", "TXTz", "BG44", "BG44"}},
        {{"INFO", "Sjbz", "FGbz", "BG44", "BG44", "TXTz"}, {"INFO", "Sjbz", "FGbz", "BG44", "BG44", "TXTz"}},
        {{"INFO", "Sjbz", "FG44", "BGjp", "ANTz", "BG2k"}, {"INFO", "Sjbz", "FG44", "BG44", "BG44", "ANTz"}},
        {{"INFO", "BG44", "bg44"}, {"INFO", "BG44", "BG44", "bg44"}},  // another letter case is another chunk
        {{"INFO", "INCL", "INCL", "Sjbz", "FGjp"}, {"INFO", "INCL", "INCL", "Sjbz", "FGjp", "BG44", "BG44"}},
    };
    for (const Case& c : cases) {
        const ParsedForm rebuilt = PageWithBackground(PageOf(c.page), {"one", "two"}, "black");
        EXPECT_EQ(Ids(rebuilt), c.rebuilt);
        for (const FormChunk& chunk : rebuilt.chunks) {
            // Only a foreground that the page did not bring itself must hold the black data.
            if (chunk.id == "FG44" && std::find(c.page.begin(), c.page.end(), "FG44") == c.page.end()) {
                EXPECT_EQ(chunk.data, "black");
            }
        }
    }
}

TEST(ParseForm, TakesAFormApartWithItsPadsAndGivesTheSameBytesBack)
{
    // "odd" has three bytes, so a pad byte follows it in the file; it must not show up in the
    // chunk's data, yet must be back in the bytes written.
    const std::string form = Form("DJVU", {Info(30, 20, 300), Chunk("INCL", "odd"), Chunk("Sjbz", "xy")});
    const std::optional<ParsedForm> parsed = ParseForm("AT&T" + form);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->type, "DJVU");
    EXPECT_EQ(Ids(*parsed), (std::vector<std::string> {"INFO", "INCL", "Sjbz"}));
    EXPECT_EQ(parsed->chunks[1].data, "odd");
    EXPECT_EQ(FormBytes(*parsed), form);
    // Nothing at all, one byte less than the 12 of FORM, size and type, and a last chunk short of
    // its final byte.
    for (std::size_t cut : {std::size_t(0), std::size_t(11), form.size() - 1})
        EXPECT_FALSE(ParseForm(form.substr(0, cut))) << cut;
    EXPECT_EQ(PicBackground(*ParseForm(Form("PM44", {Chunk("PM44", "a"), Chunk("PM44", "b")}))),
        (std::vector<std::string> {"a", "b"}));
}

TEST(OutlineBook, RefusesWhatIsNoBundledOrIndirectBookWithAReason)
{
    const std::string page = DjVuFile(Page(30, 20));
    const std::string noDirectory = DjVuFile(Form("DJVM", {Chunk("NAVM", "n")}));
    std::string overrun = Bundle({Page(30, 20)});
    // Byte 11 is the lowest byte of the form's size, after "AT&T", "FORM" and the three higher
    // ones, so the stated size no longer fits the file.
    overrun[11] = char(overrun[11] + 40);
    for (const std::string& bytes : {std::string(), page, noDirectory, overrun, Bundle({}).substr(0, 30)}) {
        const BookOutline outline = OutlineBook(bytes.size(), [&](std::uint64_t at, std::span<std::uint8_t> out) {
            // The position is compared first: past the end, the unsigned subtraction would wrap to
            // a huge number and let the read through.
            if (at > bytes.size() || bytes.size() - at < out.size())
                return false;
            std::copy_n(bytes.begin() + std::ptrdiff_t(at), out.size(), out.begin());
            return true;
        });
        EXPECT_NE(outline.error, "") << bytes.size();
    }
}

TEST(BookLayout, RefusesADirectoryWhoseOffsetOrSizeMissesItsComponent)
{
    TempFolder work;
    BzzTool bzz("/usr/bin/bzz", work.str());
    const std::vector<DirectoryFile> files {{"a.djvu", Page(30, 20)}, {"b.djvu", Page(40, 20)}};
    const std::string book = work.Write("book.djvu", BundledDocument(files));
    // The untouched book must be accepted, or the refusal below would prove nothing.
    ASSERT_EQ(ReadBookLayout(book, bzz).error, "");
    std::string moved = BundledDocument(files);
    // The directory's data begins at 24: "AT&T", then 12 bytes of form header and 8 of chunk
    // header. Three bytes of flags and count follow, and another three lead to the lowest byte of
    // the first offset.
    moved[24 + 3 + 3] = char(moved[24 + 3 + 3] + 2);  // the first offset, two bytes on
    EXPECT_NE(ReadBookLayout(work.Write("moved.djvu", moved), bzz).error, "");
    EXPECT_NE(ReadBookLayout(work.str() + "missing.djvu", bzz).error, "");
}

TEST(BookLayout, ReadsAnIndirectBooksComponentsBesideItsIndexAndRefusesNamesThatLeadElsewhere)
{
    TempFolder work;
    BzzTool bzz("/usr/bin/bzz", work.str());
    const std::string page = Page(30, 20);
    work.Write("book/a.djvu", DjVuFile(page));
    // The second entry's id is b.djvu, but no such file exists: the component is found only by its
    // save name.
    work.Write("book/saved.djvu", DjVuFile(Page(40, 20)));
    work.Write("outside.djvu", DjVuFile(page));
    const BookLayout layout = ReadBookLayout(
        work.Write("book/index.djvu", IndirectIndex({{"a.djvu", page}, {"b.djvu", page, DirectoryFile::page, "saved.djvu"}})),
        bzz);
    ASSERT_EQ(layout.error, "");
    ASSERT_EQ(layout.components.size(), 2u);
    EXPECT_EQ(layout.components[1].path, work.str() + "book/saved.djvu");
    // In a file of its own the form starts right after the four bytes "AT&T".
    EXPECT_EQ(layout.components[1].offset, 4u);
    EXPECT_EQ(layout.components[1].size, Page(40, 20).size());
    // outside.djvu does exist, so it is the name leading out of the index's folder that gets it
    // refused.
    for (const char* name : {"../outside.djvu", "..", "missing.djvu"}) {
        const std::string index = work.Write("book/index.djvu", IndirectIndex({{name, page}}));
        EXPECT_NE(ReadBookLayout(index, bzz).error, "") << name;
    }
}

TEST(BookLayout, RefusesADirectoryOfAnotherVersion)
{
    TempFolder work;
    BzzTool bzz("/usr/bin/bzz", work.str());
    std::string book = BundledDocument({{"a.djvu", Page(30, 20)}});
    // The top bit marks a bundled book, the other seven hold the version.
    book[24] = char(0x80);  // bundled, version 0
    const BookLayout layout = ReadBookLayout(work.Write("book.djvu", book), bzz);
    EXPECT_EQ(layout.error, "The document's directory is of version 0, not 1.");
}

TEST(WriteBundledBook, WritesTheReplacedComponentAndTheOthersAsTheyWereAndReadsBackTheSame)
{
    TempFolder work;
    BzzTool bzz("/usr/bin/bzz", work.str());
    // The new first component is longer than the old, so the later ones move and their offsets
    // must be worked out anew. Ids and the output's name hold bytes that are not UTF-8, which must
    // pass through unchanged.
    const std::vector<DirectoryFile> files {
        {"a.djvu", Page(31, 21, 300, 15)}, {"d\xff.iff", Form("DJVI", {Chunk("Djbz", "d")}), DirectoryFile::include},
        {"b.djvu", Page(40, 20)}};
    const BookLayout layout = ReadBookLayout(work.Write("book.djvu", BundledDocument(files)), bzz);
    ASSERT_EQ(layout.error, "");
    const std::string bigger = Page(31, 21, 300, 1001);
    int made = 0;
    // Place 0 is announced with its size before its bytes are made; the counter shows that the
    // maker runs once, for that place only.
    const NewComponents fresh {{{0, bigger.size()}}, [&](std::size_t place) {
                                   ++made;
                                   return MadeComponent {place == 0 ? bigger : std::string(), {}};
                               }};
    ASSERT_EQ(WriteBundledBook(layout, fresh, bzz, work.str() + "out\xfe.djvu"), "");
    EXPECT_EQ(made, 1);
    const BookLayout written = ReadBookLayout(work.str() + "out\xfe.djvu", bzz);
    ASSERT_EQ(written.error, "");
    ASSERT_EQ(written.files.size(), 3u);
    const std::string out = work.Read("out\xfe.djvu");
    const std::vector<std::string> expected {bigger, files[1].form, files[2].form};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(written.files[k].id, files[k].id);
        EXPECT_EQ(written.files[k].flags, layout.files[k].flags);
        EXPECT_EQ(out.substr(written.components[k].offset, written.components[k].size), expected[k]);
    }
    // The output's folder does not exist, so the file cannot be created.
    EXPECT_NE(WriteBundledBook(layout, {}, bzz, work.str() + "no folder/out.djvu"), "");
    // A maker's failure, or bytes of another size than announced, end the write with a reason.
    const NewComponents failing {{{2, 10}}, [](std::size_t) { return MadeComponent {{}, "the pic went"}; }};
    EXPECT_EQ(WriteBundledBook(layout, failing, bzz, work.str() + "failed.djvu"), "the pic went");
    // Ten bytes are announced for place 2 and eleven delivered.
    const NewComponents resized {{{2, 10}}, [](std::size_t) { return MadeComponent {std::string(11, 'x'), {}}; }};
    EXPECT_NE(WriteBundledBook(layout, resized, bzz, work.str() + "resized.djvu"), "");
}

// Each page's icon lies in the last thumbnails file before it, after the icons of the pages between them.
TEST(IconPlaces, FollowTheLastThumbnailsFileBeforeEachPage)
{
    // There is one result for each 'P', while `IconPlace` counts among all holders: the file at 1
    // has two icons, for the pages at 2 and 4, as the 'I' between takes none. The page at 5 finds
    // it used up, and the first page has no file before it.
    const std::vector<IconHolder> holders {
        {'P', 0}, {'T', 2}, {'P', 0}, {'I', 0}, {'P', 0}, {'P', 0}, {'T', 1}, {'P', 0}, {'P', 0}};
    EXPECT_EQ(IconPlaces(holders), (std::vector<std::optional<IconPlace>> {std::nullopt, IconPlace {1, 0},
                                       IconPlace {1, 1}, std::nullopt, IconPlace {6, 0}, std::nullopt}));
}

}  // namespace
}  // namespace quillory::testing
