// The one-pass reader and writer on books of the field's producers: a destination page rebuilt in memory with a
// pic's background, every other component written as the target's bytes, the directory's strings kept.
#include "djvu/BookReading.h"
#include "djvu/BookWriter.h"
#include "djvu/LayoutPages.h"
#include "djvu/LayoutThumbnails.h"
#include "djvu/MemoryRebuild.h"
#include "djvu/PageForm.h"
#include "e2e/DjVuDocuments.h"
#include "e2e/RenamedDirectory.h"
#include "e2e/StoredComponents.h"
#include "fakes/FakeUserPrompts.h"
#include "support/CaseName.h"
#include "support/DirectoryBytes.h"

#include <gtest/gtest.h>

#include <functional>

namespace quillory::testing {
namespace {

// Text pages of 300 x 200 as PBM files in `folder`, named p1.pbm, p2.pbm, ...
std::vector<std::string> TextPages(const TempFolder& folder, int count)
{
    std::vector<std::string> pages;
    for (int k = 1; k <= count; ++k) {
        pages.push_back(folder.str() + "p" + std::to_string(k) + ".pbm");
        // Page k moves the first bar right by 20 k (x 20 to 120 on page 1, 60 to 160 on page 3)
        // and widens the second, so the pages differ. The top left corner stays white on each of
        // them, which ShowsOrange relies on.
        Tool("convert", {"-size", "300x200", "xc:white", "-fill", "black", "-draw",
                            "rectangle " + std::to_string(20 * k) + ",40 " + std::to_string(20 * k + 100) + ",120",
                            "-draw", "rectangle 200,150 " + std::to_string(210 + 10 * k) + ",190", pages.back()});
    }
    return pages;
}

// A book of three cjb2 pages joined by djvm, each page with its own mask and no shared component,
// so directory place k is page k + 1.
std::string CjbDjvm(const TempFolder& work)
{
    std::vector<std::string> args {work.str() + "book.djvu"};
    for (const std::string& pbm : TextPages(work, 3)) {
        // Four characters cut off ".pbm", so p1.pbm becomes p1.djvu.
        args.push_back(pbm.substr(0, pbm.size() - 4) + ".djvu");
        Tool("cjb2", {pbm, args.back()});
    }
    // The output path already leads the list, so putting the option in front of it gives: djvm -c
    // book.djvu p1.djvu p2.djvu p3.djvu.
    args.insert(args.begin(), "-c");
    Tool("djvm", args);
    return work.str() + "book.djvu";
}

// A bundled book by minidjvu with two pages to a dictionary: pages 1 and 2 share one, p1.iff,
// which comes first in the directory. Place and page number therefore differ here.
std::string Minidjvu(const TempFolder& work)
{
    std::vector<std::string> args {"-p", "2"};
    for (const std::string& pbm : TextPages(work, 3))
        args.push_back(pbm);
    args.push_back(work.str() + "book.djvu");
    Tool("minidjvu", args);
    return work.str() + "book.djvu";
}

// The cjb2 book with three additions by djvused: a shared annotation component, thumbnails of 32
// pixels and a title on page 2. Each call saves in place, so the book holds the sum of them.
std::string SharedAnnotationsAndThumbnails(const TempFolder& work)
{
    const std::string book = CjbDjvm(work);
    work.Write("ant.txt", "(background #ff0000)\n");
    Tool("djvused", {book, "-e", "create-shared-ant; set-thumbnails 32", "-s"});
    // The component can be selected by its id only after create-shared-ant above has made and
    // saved it.
    Tool("djvused", {book, "-e", "select shared_anno.iff; set-ant " + work.str() + "ant.txt", "-s"});
    Tool("djvused", {book, "-e", "select 2; set-page-title Zwei", "-s"});
    return book;
}

// The minidjvu book converted to indirect form: an index and one file per component in the same
// folder, where StoredComponents looks for them.
std::string Indirect(const TempFolder& work)
{
    const std::string bundled = Minidjvu(work);
    std::filesystem::create_directory(work.path() / "indirect");
    Tool("djvmcvt", {"-i", bundled, work.str() + "indirect", work.str() + "indirect/index.djvu"});
    return work.str() + "indirect/index.djvu";
}

// minidjvu's own indirect book: its component files begin with their FORM, without "AT&T".
std::string MinidjvuIndirect(const TempFolder& work)
{
    std::filesystem::create_directory(work.path() / "own");
    std::vector<std::string> args {"/usr/bin/minidjvu", "-i", "-p", "2"};
    for (const std::string& pbm : TextPages(work, 3))
        args.push_back(pbm);
    args.push_back("index.djvu");
    // Run inside the folder because the output name is relative: the index and the component files
    // land there and not in the test's working directory.
    const ProgramRun run = RunProgram(args, work.str() + "own");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Checks the premise of this case. If minidjvu began its files with "AT&T", the case would no
    // longer cover components that start directly with FORM.
    EXPECT_EQ(FileBytes(work.str() + "own/p1.iff").substr(0, 4), "FORM");
    return work.str() + "own/index.djvu";
}

// A book installed with the DjVuLibre development package. It is read where it lies and not
// copied, so a test must write only to paths of its own.
std::string Djvu3spec(const TempFolder&)
{
    return "/usr/share/doc/libdjvulibre-dev/djvu3spec.djvu";
}

// Reads the book's directory with the program's reader, bzz working in `work`. A failure is left
// in the layout's `error`, for the caller to check.
BookLayout Layout(const std::string& book, const TempFolder& work)
{
    BzzTool bzz(QUILLORY_PROGRAM_FOLDER "bzz", work.str());
    return ReadBookLayout(book, bzz);
}

// The stored bytes of component k, cut from the file the layout names for it. Path, offset and
// size come from the layout together, so this serves bundled and indirect books alike. The bytes
// start at FORM, without "AT&T".
std::string ComponentBytes(const BookLayout& layout, std::size_t k)
{
    return FileBytes(layout.components[k].path).substr(layout.components[k].offset, layout.components[k].size);
}

// The place in the directory of page `page` (from 1).
std::size_t PagePlace(const BookLayout& layout, int page)
{
    for (std::size_t k = 0; k < layout.files.size(); ++k) {
        // The countdown runs only for page components, since && stops before it for others. For
        // page 2 in a directory of dictionary, page, page it goes 2, 1, 0 and gives place 2.
        if (layout.files[k].type() == DirmFile::page && --page == 0)
            return k;
    }
    ADD_FAILURE() << "no such page";
    return 0;
}

// The page as djvumake assembles it from its chunks and the pic's background, a mask without a colour
// foreground given a black FGbz: a file beside the files it includes, which DjVuLibre shows.
std::string DjvumakePage(const BookLayout& layout, std::size_t place, const std::string& pic, const TempFolder& work)
{
    const std::optional<ParsedForm> page = ParseForm(ComponentBytes(layout, place));
    std::vector<std::string> args {"/usr/bin/djvumake", "page.djvu"};
    for (const FormChunk& chunk : page->chunks) {
        if (chunk.id == "INCL") {
            for (std::size_t k = 0; k < layout.files.size(); ++k) {
                // An INCL chunk's data is the id of the included component. That component is
                // written as a file of that name, with the "AT&T" its stored form lacks, so that
                // DjVuLibre finds it beside the page.
                if (layout.files[k].id == chunk.data)
                    work.Write("made/" + chunk.data, "AT&T" + ComponentBytes(layout, k));
            }
        }
        // Both are supplied anew below: INFO as the first chunk argument, the background from the
        // pic.
        if (chunk.id == "INFO" || IsBackgroundChunk(chunk.id))
            continue;
        // The argument count grows with each chunk kept, so two chunks of one id get different
        // files. A mask that comes first is written as Sjbz2.cnk, as two arguments stand before
        // it.
        const std::string file = chunk.id + std::to_string(args.size()) + ".cnk";
        work.Write("made/" + file, chunk.data);
        // For INCL djvumake takes the name of the included file itself; for the other chunks it
        // takes a file that holds the data.
        args.push_back(chunk.id + "=" + (chunk.id == "INCL" ? chunk.data : file));
    }
    if (NeedsBlackForeground(*page))
        args.push_back("FGbz=#black");
    Tool("djvuextract", {pic, "BG44=" + work.str() + "made/bg.cnk"});
    // Placed right after the program and the output name, ahead of the chunks. Width and height
    // are left empty, so djvumake takes them from the mask, and only the 300 dpi is given.
    args.insert(args.begin() + 2, "INFO=,,300");
    args.push_back("BG44=bg.cnk");
    // Run in the folder of the chunk files, because the arguments name them without a path.
    ProgramRun made = RunProgram(args, work.str() + "made");
    EXPECT_EQ(made.exitCode, 0) << made.err;
    return work.str() + "made/page.djvu";
}

// An orange pic of the page reduced by 3, encoded by c44, as pic.djvu and under a name that is not UTF-8.
std::string OrangePic(const std::string& book, int page, const TempFolder& work)
{
    const DocumentPageSize size = PageSizeOf(book, page);
    // The division rounds up, so that the reduced picture covers the whole page: 300 x 200 gives
    // 100 x 67, where rounding down would give 66 rows and leave the last two page rows uncovered.
    Tool("convert", {"-size", std::to_string((size.width + 2) / 3) + "x" + std::to_string((size.height + 2) / 3),
                        "xc:orange", work.str() + "pic.ppm"});
    Tool("c44", {work.str() + "pic.ppm", work.str() + "pic.djvu"});
    // copy_file throws when its target exists, so a work folder serves for one call. pic.djvu
    // stays beside the copy for the DjVuLibre tools that the test itself runs.
    std::filesystem::copy_file(work.path() / "pic.djvu", work.path() / "pic\xfd.djvu");
    return work.str() + "pic\xfd.djvu";
}

// What a test needs to judge the written book: the id that UntouchedDifferences must leave out of
// its byte comparison, and a page to compare the rebuilt one with.
struct Written {
    std::string changedId;
    std::string djvumakePage;  // the same page as djvumake makes it; empty when not asked for
};

// The book written with page `page` given the orange background by the program's pieces.
Written WriteWithOrangePage(
    const std::string& book, int page, const std::string& output, const TempFolder& work, bool withDjvumake = false)
{
    const BookLayout layout = Layout(book, work);
    EXPECT_EQ(layout.error, "");
    const std::size_t place = PagePlace(layout, page);
    const std::string pic = OrangePic(book, page, work);
    BlackForegrounds black(QUILLORY_PROGRAM_FOLDER "fi_c44", work.str());
    // Built once here to check it for errors and to learn its size, which the writer is told
    // before it asks for the bytes.
    const MadeComponent rebuilt = RebuildInMemory(layout.components[place], pic, black);
    EXPECT_EQ(rebuilt.error, "");
    BzzTool bzz(QUILLORY_PROGRAM_FOLDER "bzz", work.str());
    // Names the one replaced place and its size, and a function that builds the bytes again on
    // request. Both builds must give the same length. The function ignores its argument, as only
    // one place is listed, and refers to locals, so it must not outlive this call.
    const NewComponents fresh {
        {{place, rebuilt.bytes.size()}}, [&](std::size_t) { return RebuildInMemory(layout.components[place], pic, black); }};
    EXPECT_EQ(WriteBundledBook(layout, fresh, bzz, output), "");
    // The reference page is made from the copy with the plain name, which holds the same bytes as
    // the pic given to the program.
    return {layout.files[place].id, withDjvumake ? DjvumakePage(layout, place, work.str() + "pic.djvu", work) : std::string()};
}

// The rendered page is orange where its mask is white (a blank corner of every test page).
bool ShowsOrange(const std::string& book, int page)
{
    // Stretched to exactly 100 x 100 whatever the page's proportions, so the sample position below
    // is valid for each book.
    const Pixmap shown = Rendered(book, page, {"-size=100x100", "-aspect=no"});
    // The pixel in row 1, column 1: pixel 101 of the image, which starts at byte 303. `at` picks
    // red, green or blue.
    const auto sample = [&](std::size_t at) { return int(std::uint8_t(shown.rgb[3 * (100 + 1) + at])); };
    // Orange is 255, 165, 0; the limits leave room for the loss of wavelet coding. White fails on
    // blue and black on red. The width is tested first, so an empty rendering is not indexed.
    return shown.width == 100 && sample(0) > 200 && sample(1) > 120 && sample(1) < 200 && sample(2) < 80;
}

// One way of making a book: the suffix of the test's name, the function that makes the book in a
// given folder and returns its path, and the page, counted from 1, that gets the background.
struct Producer {
    const char* name;
    std::function<std::string(const TempFolder&)> make;
    int page;
};

// Runs each test below once for every producer, so a new kind of book needs only a new entry in
// the list of producers.
class BookWriterDocuments : public ::testing::TestWithParam<Producer> {};

TEST_P(BookWriterDocuments, TheRebuiltPageShowsThePicAndEveryOtherComponentIsTheTargetsBytes)
{
    TempFolder work;
    const std::string book = GetParam().make(work);
    const std::string output = work.str() + "out.djvu";
    const int page = GetParam().page;
    const Written written = WriteWithOrangePage(book, page, output, work, true);

    // An empty list means that flags, ids, names and titles match for every component, the rebuilt
    // one included, and that the bytes match for all but that one.
    EXPECT_EQ(UntouchedDifferences(book, output, {written.changedId}), std::vector<std::string>());
    EXPECT_TRUE(ShowsOrange(output, page));
    // Compared pixel for pixel with djvumake's page, which is a document of its own and so has the
    // page as its page 1.
    EXPECT_EQ(Rendered(output, page, {"-size=400x400"}).rgb, Rendered(written.djvumakePage, 1, {"-size=400x400"}).rgb);
    EXPECT_EQ(Tool("djvused", {"-e", "print-outline", output}), Tool("djvused", {"-e", "print-outline", book}));
    const int pages = std::stoi(Tool("djvused", {"-e", "n", book}));
    for (int other = 1; other <= pages; ++other) {
        if (other == page)
            continue;
        // Equal bytes alone do not prove that a page still finds what it includes, so the other
        // pages are rendered from both books too.
        EXPECT_EQ(Rendered(output, other, {"-size=200x200"}).rgb, Rendered(book, other, {"-size=200x200"}).rgb)
            << "page " << other;
    }
}

TEST_P(BookWriterDocuments, EveryPageIsReadFromTheLayoutAtTheSizeDjVuLibreGivesIt)
{
    TempFolder work;
    const std::string book = GetParam().make(work);
    const BookLayout layout = Layout(book, work);
    const int pages = std::stoi(Tool("djvused", {"-e", "n", book}));
    // Stops the test here on a wrong count, before the loop asks for pages by number.
    ASSERT_EQ(PagePlaces(layout).size(), std::size_t(pages));
    for (int number = 1; number <= pages; ++number) {
        const std::variant<LayoutPage, std::string> page = ReadLayoutPage(layout, number);
        // The variant holds the page or a message. The message is taken out only when the
        // assertion fails, which is when it is there.
        ASSERT_TRUE(std::holds_alternative<LayoutPage>(page)) << std::get<std::string>(page);
        const LayoutPage& read = std::get<LayoutPage>(page);
        const DocumentPageSize size = PageSizeOf(book, number);
        EXPECT_EQ(read.place, PagePlace(layout, number));
        EXPECT_EQ(std::pair(read.width, read.height), std::pair(size.width, size.height)) << "page " << number;
        EXPECT_TRUE(read.hasMask) << "page " << number;
    }
    // Pages count from 1, so 0 and one past the last are the nearest numbers outside the range;
    // both give a message and no page.
    EXPECT_EQ(std::get<std::string>(ReadLayoutPage(layout, 0)), "The book has no page 0.");
    EXPECT_EQ(std::get<std::string>(ReadLayoutPage(layout, pages + 1)),
        "The book has no page " + std::to_string(pages + 1) + ".");
}

INSTANTIATE_TEST_SUITE_P(Producers, BookWriterDocuments,
    ::testing::Values(Producer {"cjb2_djvm", CjbDjvm, 2}, Producer {"minidjvu_shared_dictionaries", Minidjvu, 3},
        Producer {"djvused_shared_annotations_thumbnails_titles", SharedAnnotationsAndThumbnails, 2},
        Producer {"indirect", Indirect, 1}, Producer {"minidjvu_indirect", MinidjvuIndirect, 1}, Producer {"djvu3spec", Djvu3spec, 5}),
    [](const auto& param) { return std::string(param.param.name); });

// The resolution and the mask as the page's INFO and chunks give them: cjb2's page at 400 dpi, c44's at 150
// without a mask, and a page whose INFO says 9 dpi, which DjVuLibre reads as 300.
TEST(LayoutPages, ReadTheResolutionAndTheMaskOfEachPage)
{
    TempFolder work;
    const std::string f = work.str();
    Tool("cjb2", {"-dpi", "400", TextPages(work, 1)[0], f + "mask.djvu"});
    Tool("convert", {"-size", "120x90", "xc:orange", f + "photo.ppm"});
    Tool("c44", {"-dpi", "150", f + "photo.ppm", f + "photo.djvu"});
    std::string odd = work.Read("mask.djvu");
    const std::size_t info = odd.find("INFO");
    // INFO's data follows 8 bytes of id and size, and its bytes 6 and 7 hold the resolution, low
    // byte first. The 400 dpi written by cjb2 is 0x90, 0x01, so both bytes must be set to get 9.
    odd[info + 8 + 6] = 9;
    odd[info + 8 + 7] = 0;
    work.Write("odd.djvu", odd);
    Tool("djvm", {"-c", f + "book.djvu", f + "mask.djvu", f + "photo.djvu", f + "odd.djvu"});
    const BookLayout layout = Layout(f + "book.djvu", work);
    std::vector<std::tuple<int, int, int, bool>> read;
    for (int number = 1; number <= 3; ++number) {
        const LayoutPage page = std::get<LayoutPage>(ReadLayoutPage(layout, number));
        read.emplace_back(page.width, page.height, page.resolution, page.hasMask);
    }
    EXPECT_EQ(read, (std::vector<std::tuple<int, int, int, bool>> {
                        {300, 200, 400, true}, {120, 90, 150, false}, {300, 200, 300, true}}));
}

// The icons (TH44 data) of a document's thumbnails components, in order.
std::vector<std::string> IconsOf(const std::string& document)
{
    std::vector<std::string> icons;
    for (const StoredComponent& component : StoredComponents(document)) {
        // The low six bits of the flags byte are the component's type; the two high bits say
        // whether a save name and a title follow, and would spoil the comparison.
        if ((std::uint8_t(component.flagsIdNameTitle[0]) & 0x3F) != DirmFile::thumbnails)
            continue;
        const std::optional<ParsedForm> form = ParseForm(component.form);
        for (const FormChunk& chunk : form->chunks) {
            if (chunk.id == "TH44")
                icons.push_back(chunk.data);
        }
    }
    return icons;
}

// The rebuilt page's icon made from the written book, as djvused's set-thumbnails makes it there; the other
// icons kept as the target had them.
TEST(LayoutThumbnails, TheRebuiltPagesIconIsMadeFromTheWrittenBookAndTheOthersAreKept)
{
    TempFolder work;
    const std::string book = SharedAnnotationsAndThumbnails(work);
    const BookLayout layout = Layout(book, work);
    const std::optional<LayoutThumbnails> thumbnails = FindLayoutThumbnails(layout);
    ASSERT_TRUE(thumbnails.has_value());
    EXPECT_EQ(thumbnails->width, 32);
    ASSERT_EQ(thumbnails->pages.size(), 3u);
    const std::string output = work.str() + "out.djvu";
    WriteWithOrangePage(book, 2, output, work);

    TempFolder program;
    // This program folder holds nothing but a link to djvuthumbs, so the icon has to be made with
    // that tool alone.
    std::filesystem::create_symlink(QUILLORY_PROGRAM_FOLDER "djvuthumbs", program.path() / "djvuthumbs");
    FakeUserPrompts prompts;
    const std::optional<std::map<std::size_t, std::string>> renewed = RenewedThumbnailComponents(
        AppPaths::ForProgramFolder(program.str()), KeptTexts {}, prompts, layout, *thumbnails, output, {2});
    ASSERT_TRUE(renewed.has_value()) << ::testing::PrintToString(prompts.messages);
    ASSERT_EQ(renewed->size(), 1u);
    // The result is keyed by directory place. Entry 1 of `pages` is page 2, and its `file` is the
    // place of the thumbnails component that holds its icon.
    EXPECT_EQ(renewed->begin()->first, thumbnails->pages[1]->file);

    const std::string judged = work.str() + "judged.djvu";
    std::filesystem::copy_file(output, judged);
    // The reference icons are made in a copy, so the output stays as written. Removing the old
    // ones first makes djvused build all three anew.
    Tool("djvused", {judged, "-e", "remove-thumbnails; set-thumbnails 32", "-s"});
    const std::vector<std::string> judge = IconsOf(judged);
    ASSERT_EQ(judge.size(), 3u);
    const auto iconsOf = [](const std::string& form) {
        std::vector<std::string> icons;
        const std::optional<ParsedForm> parsed = ParseForm(form);
        for (const FormChunk& chunk : parsed->chunks)
            icons.push_back(chunk.data);
        return icons;
    };
    std::vector<std::string> expected = iconsOf(ComponentBytes(layout, renewed->begin()->first));
    ASSERT_GT(expected.size(), thumbnails->pages[1]->index);
    // Guards against an empty success: if the old icon equalled the new one, the comparison below
    // would pass even with nothing renewed.
    EXPECT_NE(expected[thumbnails->pages[1]->index], judge[1]);
    // The expected component is the target's own with this one icon exchanged, so the last check
    // covers the renewed icon and its kept neighbours at once.
    expected[thumbnails->pages[1]->index] = judge[1];
    EXPECT_EQ(iconsOf(renewed->begin()->second), expected);
    TempFolder plain;
    EXPECT_EQ(FindLayoutThumbnails(Layout(CjbDjvm(plain), plain)), std::nullopt) << "a book without thumbnails";
}

// A book of a text page, a colour photo page (FORM:PM44, as djvuextract writes c44's layer) and a grey one
// (FORM:BM44), by djvm.
std::string PhotoPages(const TempFolder& work)
{
    const std::string f = work.str();
    Tool("cjb2", {TextPages(work, 1)[0], f + "text.djvu"});
    Tool("convert", {"-size", "400x300", "gradient:#c03020-#2040c0", "-depth", "8", f + "photo.ppm"});
    Tool("convert", {"-size", "300x400", "gradient:white-black", "-colorspace", "gray", "-depth", "8", f + "grey.pgm"});
    Tool("c44", {"-dpi", "150", f + "photo.ppm", f + "photo.djvu"});
    Tool("c44", {"-dpi", "150", f + "grey.pgm", f + "grey.djvu"});
    // Only the wavelet layer is taken out. The 150 dpi given to c44 stands in the INFO chunk,
    // which stays behind, hence the 100 dpi expected of these pages below.
    Tool("djvuextract", {f + "photo.djvu", "BG44=" + f + "photo.pm44"});
    Tool("djvuextract", {f + "grey.djvu", "BG44=" + f + "grey.bm44"});
    Tool("djvm", {"-c", f + "photos.djvu", f + "text.djvu", f + "photo.pm44", f + "grey.bm44"});
    return f + "photos.djvu";
}

// A photo page is read at its image's size and DjVuLibre's resolution for it, and becomes a DjVu page of that
// size with the pic as its background, shown as djvumake's page of the same INFO and background.
TEST(PhotoPages, AreReadAtTheirImagesSizeAndBecomeDjVuPagesWithThePicAsBackground)
{
    TempFolder work;
    const std::string book = PhotoPages(work);
    const BookLayout layout = Layout(book, work);
    std::vector<std::tuple<int, int, int, bool>> read;
    for (int number = 1; number <= 3; ++number) {
        const LayoutPage page = std::get<LayoutPage>(ReadLayoutPage(layout, number));
        read.emplace_back(page.width, page.height, page.resolution, page.hasMask);
    }
    EXPECT_EQ(read, (std::vector<std::tuple<int, int, int, bool>> {
                        {300, 200, 300, true}, {400, 300, 100, false}, {300, 400, 100, false}}));
    for (int page : {2, 3}) {
        SCOPED_TRACE(page);
        // A folder for each round, because OrangePic cannot make its copy twice in one folder.
        TempFolder own;
        const std::string output = own.str() + "out.djvu";
        const Written written = WriteWithOrangePage(book, page, output, own);
        EXPECT_EQ(UntouchedDifferences(book, output, {written.changedId}), std::vector<std::string>());
        EXPECT_TRUE(ShowsOrange(output, page));
        const DocumentPageSize size = PageSizeOf(book, page);
        const std::string judge = own.str() + "judge.djvu";
        Tool("djvuextract", {own.str() + "pic.djvu", "BG44=" + own.str() + "bg.iw44"});
        // Without a mask djvumake has nothing to take the page size from, so width and height are
        // given in full, with the 100 dpi at which the photo page was read.
        Tool("djvumake", {judge, "INFO=" + std::to_string(size.width) + "," + std::to_string(size.height) + ",100",
                             "BG44=" + own.str() + "bg.iw44"});
        EXPECT_EQ(Rendered(output, page, {"-size=200x200"}).rgb, Rendered(judge, 1, {"-size=200x200"}).rgb);
        EXPECT_EQ(Tool("djvused", {"-e", "select " + std::to_string(page) + "; size", output}),
            Tool("djvused", {"-e", "size", judge}));
    }
}

// A single page is read as a book of that page, named like its file, and written as a bundled book of one page.
TEST(SinglePages, AreWrittenAsABookOfTheirOnePageNamedLikeTheFile)
{
    TempFolder work;
    const std::string page = work.str() + "single page.djvu";
    Tool("cjb2", {TextPages(work, 1)[0], page});
    const BookLayout layout = Layout(page, work);
    ASSERT_EQ(layout.error, "");
    ASSERT_EQ(layout.files.size(), 1u);
    EXPECT_EQ(layout.files[0].id, "single page.djvu");
    const std::string output = work.str() + "out.djvu";
    WriteWithOrangePage(page, 1, output, work);
    EXPECT_EQ(Tool("djvused", {"-e", "n", output}), "1\n");
    EXPECT_TRUE(ShowsOrange(output, 1));
    const std::vector<StoredComponent> written = StoredComponents(output);
    ASSERT_EQ(written.size(), 1u);
    // The id keeps the space and the extension of the file's name.
    EXPECT_EQ(written[0].id, "single page.djvu");
    EXPECT_EQ(PageSizeOf(output, 1).width, PageSizeOf(page, 1).width);
}

// Tests the comparison itself: for each component that should be untouched, one changed bit must
// be reported, and nothing else. Without this, an empty list in the other tests could mean a
// comparison that sees nothing.
TEST(BookWriterComparison, AnUntouchedComponentOneByteOffFailsTheComparison)
{
    TempFolder work;
    const std::string book = Minidjvu(work);
    const std::string output = work.str() + "out.djvu";
    const std::string changed = WriteWithOrangePage(book, 1, output, work).changedId;
    ASSERT_EQ(UntouchedDifferences(book, output, {changed}), std::vector<std::string>());
    for (const StoredComponent& component : StoredComponents(output)) {
        if (component.id == changed)
            continue;
        // Read afresh in each round, so that a single component differs at a time.
        std::string bytes = FileBytes(output);
        // The stored form leaves out the pad byte, so this position is data. Flipping a bit keeps
        // the length, and with it all sizes and offsets.
        bytes[component.offset + component.form.size() - 1] ^= 1;  // its last data byte
        const std::string mutated = work.Write("mutated.djvu", bytes);
        EXPECT_EQ(UntouchedDifferences(book, mutated, {changed}), std::vector<std::string> {"the bytes of " + component.id});
    }
}

// A three-page cjb2 book assembled byte by byte, page 2 with an extra INCL named by 15 NUL bytes.
std::string BookWithNulInclude(const TempFolder& work)
{
    const BookLayout plain = Layout(CjbDjvm(work), work);
    std::vector<DirectoryFile> files;
    for (std::size_t k = 0; k < plain.files.size(); ++k) {
        ParsedForm form = *ParseForm(ComponentBytes(plain, k));
        // Place 1 is page 2, as this book has no shared components. The chunk goes in behind the
        // first one, and its name is built by count because a literal would end at its first NUL.
        if (k == 1)
            form.chunks.insert(form.chunks.begin() + 1, {"INCL", std::string(15, '\0')});
        files.push_back({plain.files[k].id, FormBytes(form)});
    }
    return work.Write("nul.djvu", BundledDocument(files));
}

// The include leads to no component of the book. Page 1 is the one rebuilt, so page 2 must pass
// through the writer with its bytes and its look unchanged.
TEST(BookWriterNames, APageWithANulNamedIncludeKeepsItsBytesAndShowsAsBefore)
{
    TempFolder work;
    const std::string book = BookWithNulInclude(work);
    const Pixmap before = Rendered(book, 2, {"-size=200x200"});
    const std::string output = work.str() + "out.djvu";
    const std::string changed = WriteWithOrangePage(book, 1, output, work).changedId;

    EXPECT_EQ(UntouchedDifferences(book, output, {changed}), std::vector<std::string>());
    EXPECT_EQ(Rendered(output, 2, {"-size=200x200"}).rgb, before.rgb);
    EXPECT_TRUE(ShowsOrange(output, 1));
}

TEST(BookWriterNames, ABookWhoseSharedIncludeHasANameThatIsNotUtf8IsWritten)
{
    TempFolder work;
    std::string bundle = FileBytes(Minidjvu(work));
    const std::string from = "p1.iff";
    const std::string to = "p\xff.iff";  // as long, so that no offset moves
    // Matches the whole chunk head, the id and the big-endian length 6, so other uses of the name
    // are left alone. The explicit 4 is needed because the length starts with NUL bytes.
    for (auto at = bundle.find("INCL" + std::string("\0\0\0\6", 4) + from); at != std::string::npos;
         at = bundle.find("INCL" + std::string("\0\0\0\6", 4) + from, at))
        bundle.replace(at + 8, from.size(), to);
    // The directory must follow the renamed INCL chunks, or the pages would ask for a component
    // that no entry names.
    const std::string book = work.Write("named.djvu", RenamedInDirectory(bundle, from, to, work));
    ASSERT_EQ(StoredComponents(book)[0].id, to);
    ASSERT_FALSE(ShowsOrange(book, 1));  // DjVuLibre reads the target
    const std::string output = work.str() + "out\xfe.djvu";
    const std::string changed = WriteWithOrangePage(book, 1, output, work).changedId;

    EXPECT_EQ(UntouchedDifferences(book, output, {changed}), std::vector<std::string>());
    EXPECT_TRUE(ShowsOrange(output, 1));
    // Page 2 shares the renamed dictionary, so equal renderings show that its include still
    // resolves in the written book.
    EXPECT_EQ(Rendered(output, 2, {"-size=200x200"}).rgb, Rendered(book, 2, {"-size=200x200"}).rgb);
}

}  // namespace
}  // namespace quillory::testing
