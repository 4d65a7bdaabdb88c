/*
 * Runs the walker over small DjVu files built byte by byte and compares page counts, sizes,
 * written resolutions and error texts with what the construction implies. A typical test stores
 * its bytes through the fixture, calls the walker by path and, where writing is involved, reads
 * the file back to compare it whole. The offsets in the expected errors rest on the layout the
 * helpers produce: a 4-byte marker, 8 bytes of header per chunk, 4 more for the type of a FORM,
 * and 36 bytes before the first page of a bundle. Changing that layout moves those numbers.
 */
#include "djvu/IffWalker.h"

#include "support/IffBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

using namespace quillory;
using namespace quillory::testing;
using namespace std::string_literals;

namespace {

// A page whose INFO follows a chunk of odd size: it is found only past the pad byte.
std::string PageWithOddChunkFirst(int width, int height)
{
    // The closing BG44 is of odd size as well, so a pad byte also has to be passed between this
    // page and a following one.
    return Form("DJVU", {Chunk("ANTa", "abc"), Info(width, height, 300), Chunk("BG44", "odd")});
}

// `depth` FORM:DJVM chunks nested in each other around one page.
std::string NestedForms(int depth)
{
    // The page is itself the innermost FORM, so depth - 1 wraps give `depth` levels in all:
    // NestedForms(8) is seven DJVM forms and one page, just within the limit of 8.
    std::string chunk = Page(10, 10);
    for (int i = 0; i < depth - 1; ++i)
        chunk = Form("DJVM", {chunk});
    return DjVuFile(chunk);
}

// A bundle whose first page holds `badChunk`, and a second page after it.
std::string BundleWithBadChunk(const std::string& badChunk)
{
    // The first page starts at offset 36; its FORM header and type take 12 bytes and its INFO 18,
    // so the bad chunk lands at offset 66, the number the expected errors carry.
    return Bundle({Form("DJVU", {Info(10, 10, 300), badChunk}), Page(10, 10)});
}

// Writes the size as given, whatever the length of the data, and adds no pad byte; this is how a
// header can promise 1000 bytes and be followed by two.
std::string ChunkWithSize(std::string_view id, std::uint32_t size, std::string_view data)
{
    return std::string(id) + BigEndian32(size) + std::string(data);
}

class IffWalkerTest : public ::testing::Test {
protected:
    // Each call replaces the same file, so Read gives the bytes of the latest Write plus whatever
    // the walker changed in them since.
    std::string Write(const std::string& bytes) const { return m_folder.Write("doc.djvu", bytes); }
    std::string Read() const { return m_folder.Read("doc.djvu"); }

    TempFolder m_folder;
};

struct PageCountCase {
    const char* name;
    std::string bytes;
    int pages;
};

TEST_F(IffWalkerTest, CountsThePagesOfEveryShapeOfDocument)
{
    // A FORM:DJVM is entered and a FORM:DJVU counted, while DJVI and THUM forms are passed over
    // with everything inside them. A document without pages is a count of 0, not an error.
    const PageCountCase cases[] = {
        {"single page", DjVuFile(Page(100, 200)), 1},
        {"single page without the marker", Page(100, 200), 1},
        {"bundle of three", Bundle({Page(1, 1), Page(2, 2), Page(3, 3)}), 3},
        {"shared dictionary not counted", Bundle({Form("DJVI", {Chunk("Djbz", "dict")}), Page(1, 1), Page(2, 2)}), 2},
        {"thumbnails not counted", Bundle({Page(1, 1), Form("THUM", {Chunk("TH44", "t")}), Page(2, 2)}), 2},
        {"pages inside other forms are not read", Bundle({Form("DJVI", {Page(1, 1), Page(2, 2)}), Page(3, 3)}), 1},
        {"odd chunk sizes with pad bytes", Bundle({PageWithOddChunkFirst(1, 1), Page(2, 2, 300, 7), Page(3, 3)}), 3},
        {"zero-size chunks", DjVuFile(Form("DJVU", {Chunk("ANTa", ""), Chunk("ANTz", ""), Info(1, 1, 1)})), 1},
        {"marker inside a form is skipped", DjVuFile(Form("DJVM", {"AT&T", Page(1, 1)})), 1},
        {"eight nested forms", NestedForms(8), 1},
        {"document without pages", Bundle({Form("DJVI", {Chunk("Djbz", "dict")})}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WalkResult<int> result = CountPages(Write(c.bytes));
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.value, c.pages);
    }
}

TEST_F(IffWalkerTest, PageSizeIsTheLastInfoReached)
{
    struct Case {
        const char* name;
        std::string bytes;
        int width;
        int height;
    };
    // One size comes back for the whole document, and a later INFO replaces an earlier one. Width
    // and height are unsigned 16-bit values, so 40000 must not turn negative. Without an INFO the
    // result is 0 by 0 and still no error.
    const Case cases[] = {
        {"single page", DjVuFile(Page(2480, 3508)), 2480, 3508},
        {"sizes above 32767", DjVuFile(Page(40000, 65535)), 40000, 65535},
        {"last page of a bundle", Bundle({Page(10, 20), Page(30, 40)}), 30, 40},
        {"INFO after a pad byte", DjVuFile(PageWithOddChunkFirst(640, 480)), 640, 480},
        {"no INFO at all", DjVuFile(Form("DJVU", {Chunk("BG44", "data")})), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WalkResult<PageSize> result = ReadPageSize(Write(c.bytes));
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.value.width, c.width);
        EXPECT_EQ(result.value.height, c.height);
    }
}

TEST_F(IffWalkerTest, PageSizesAreTheFirstInfoOfEveryPageInPageOrder)
{
    using Sizes = std::vector<std::pair<int, int>>;
    // Here the first INFO of a page wins, the reverse of ReadPageSize. A page without INFO keeps
    // its place as {0, 0}, so an index into the result stays a page index; an INFO in a dictionary
    // or between pages adds no entry.
    const struct {
        const char* name;
        std::string bytes;
        Sizes sizes;
    } cases[] = {
        {"single page", DjVuFile(Page(2480, 3508)), {{2480, 3508}}},
        {"bundle with a dictionary and thumbnails",
            Bundle({Form("DJVI", {Chunk("Djbz", "dict"), Info(9, 9, 300)}), Page(10, 20),
                Form("THUM", {Chunk("TH44", "t")}), Page(30, 40), PageWithOddChunkFirst(50, 60)}),
            {{10, 20}, {30, 40}, {50, 60}}},
        {"a page without INFO", Bundle({Page(10, 20), Form("DJVU", {Chunk("BG44", "data")}), Page(30, 40)}),
            {{10, 20}, {0, 0}, {30, 40}}},
        {"a second INFO of a page", DjVuFile(Form("DJVU", {Info(10, 20, 300), Info(30, 40, 300)})), {{10, 20}}},
        {"an INFO between pages belongs to none", Bundle({Page(10, 20), Info(7, 7, 300), Page(30, 40)}),
            {{10, 20}, {30, 40}}},
        {"no pages", Bundle({Form("DJVI", {Chunk("Djbz", "dict")})}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WalkResult<std::vector<PageSize>> result = ReadPageSizes(Write(c.bytes));
        EXPECT_EQ(result.error, "");
        Sizes sizes;
        for (const PageSize& size : result.value)
            sizes.emplace_back(size.width, size.height);
        EXPECT_EQ(sizes, c.sizes);
    }
}

TEST_F(IffWalkerTest, PageSizesOfAFileThatCannotBeReadAreAnErrorNamingIt)
{
    // Three bytes cannot hold the width and height, which need four. rfind picks the INFO of the
    // second page, the one the error must name.
    const std::string shortInfo = Bundle({Page(10, 20), Form("DJVU", {Chunk("INFO", "abc")})});
    std::string path = Write(shortInfo);
    EXPECT_EQ(ReadPageSizes(path).error,
        "The INFO chunk at offset " + std::to_string(shortInfo.rfind("INFO")) + " is too short.\n" + path);
    // The size of the first page was readable, but an error gives no partial list.
    EXPECT_TRUE(ReadPageSizes(path).value.empty());

    const std::string whole = Bundle({Page(10, 20), Page(30, 40)});
    path = Write(whole.substr(0, whole.size() - 3));
    EXPECT_EQ(ReadPageSizes(path).error, "Premature end of file\n" + path);
    path = m_folder.str() + "missing.djvu";
    EXPECT_EQ(ReadPageSizes(path).error, "Cannot open djvu file.\n" + path);
}

TEST_F(IffWalkerTest, SetResolutionWritesOnlyTheResolutionBytesOfEveryInfo)
{
    // The second page already has 300 and still counts towards the 3: the result is the number of
    // INFO chunks written, not of those that changed.
    std::string path = Write(Bundle({Page(10, 10, 100), PageWithOddChunkFirst(20, 20), Page(30, 30, 400, 5)}));
    WalkResult<int> result = SetResolution(path, "300");
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.value, 3);
    // 300 is 0x012C: 0x2C at offset 6 and 0x01 at offset 7 of each INFO's data; nothing else differs.
    std::string after = Read();
    int infos = 0;
    // The data starts 8 bytes after the ID, past the ID and the size, so the resolution is at pos
    // + 14. It is stored low byte first, unlike the width and height.
    for (auto pos = after.find("INFO"); pos != std::string::npos; pos = after.find("INFO", pos + 1), ++infos)
        EXPECT_EQ(after.substr(pos + 8 + 6, 2), "\x2C\x01");
    EXPECT_EQ(infos, 3);
    // Comparing with a bundle built at 300 shows that sizes, backgrounds and pad bytes were left
    // alone.
    EXPECT_EQ(after, Bundle({Page(10, 10, 300), PageWithOddChunkFirst(20, 20), Page(30, 30, 300, 5)}));
}

TEST_F(IffWalkerTest, FilesLargerThanTheReadBufferAreWalkedWhole)
{
    // The first page puts the second one's header at offset 65534, across the end of a 64 KiB read from
    // the start of the file; odd background sizes put later headers across later reads.
    std::vector<std::string> pages {Page(1, 7, 100, 65534 - 36 - 38)};
    // The width is the page number, so the last INFO must read 400; a walker that lost its place
    // at a buffer's end would give another number.
    for (int i = 1; i < 400; ++i)
        pages.push_back(Page(i + 1, 7, 100, std::size_t(991 + i % 13)));
    std::string path = Write(Bundle(pages));

    EXPECT_EQ(CountPages(path).value, 400);
    EXPECT_EQ(ReadPageSize(path).value.width, 400);
    EXPECT_EQ(SetResolution(path, "300").value, 400);
    // The expected file is made by patching the same two resolution bytes in memory and bundling
    // the pages again.
    for (auto& page : pages)
        page.replace(page.find("INFO") + 8 + 6, 2, "\x2C\x01");
    EXPECT_EQ(Read(), Bundle(pages));
}

TEST_F(IffWalkerTest, ResolutionIsReadByTheNumberRule)
{
    // Leading blanks are skipped and digits are read up to the first other character. Text without
    // a number and negative numbers give 0, and 70000 is held at 65535, the largest value two
    // bytes can store.
    const std::pair<const char*, int> cases[] = {
        {"300", 300},
        {"600 dpi", 600},
        {"0600", 600},
        {"", 0},
        {"dpi", 0},
        {" 300", 300},
        {"-300", 0},
        {"70000", 65535},
    };
    for (const auto& [text, resolution] : cases) {
        SCOPED_TRACE(text);
        // Starting from 1234 makes a written 0 distinguishable from a file that was not touched.
        std::string path = Write(DjVuFile(Page(5, 5, 1234)));
        EXPECT_TRUE(SetResolution(path, text).ok());
        EXPECT_EQ(Read(), DjVuFile(Page(5, 5, resolution)));
    }
}

TEST_F(IffWalkerTest, ShortInfoChunksAreErrorsWhereTheirFieldsAreNeeded)
{
    // Six bytes cover the width and height at offsets 0 to 3 but end just before the resolution at
    // 6 and 7. The same chunk is therefore long enough for one call and too short for another.
    std::string shortInfo = Chunk("INFO", std::string("\x00\x10\x00\x20\x18\x00", 6));
    std::string tiny = Chunk("INFO", "ab");
    std::string path = Write(Bundle({Page(1, 1, 100), Form("DJVU", {shortInfo})}));
    std::string before = Read();

    EXPECT_EQ(ReadPageSize(path).value.width, 16);  // width and height fit in 6 bytes
    // The first page ends at 90, and the header and type of the second FORM take 12 bytes, which
    // puts its INFO at 102.
    EXPECT_EQ(SetResolution(path, "300").error, "The INFO chunk at offset 102 is too short.\n" + path);
    // The first page has a complete INFO that could have taken the value, so every INFO must be
    // checked before the first write.
    EXPECT_EQ(Read(), before) << "nothing is written when one INFO cannot take the resolution";

    path = Write(DjVuFile(Form("DJVU", {tiny})));
    // Counting needs no INFO field, so even a 2-byte INFO does not stop it.
    EXPECT_EQ(CountPages(path).value, 1);
    EXPECT_EQ(ReadPageSize(path).error, "The INFO chunk at offset 16 is too short.\n" + path);
}

struct MalformedCase {
    const char* name;
    std::string bytes;
    std::string error;
};

TEST_F(IffWalkerTest, MalformedFilesAreErrorsThatNameTheFile)
{
    std::string pages = Bundle({Page(10, 10), Page(20, 20)});
    // A chunk is measured against the FORM that holds it, and the outermost FORM against the file;
    // hence the two kinds of message for sizes that are too large. The size 0xFFFFFFF8 plus the
    // 8-byte header is exactly 2^32: in 32-bit arithmetic the next chunk would be at the same
    // offset again, and the walk would never end. In the last case the ninth FORM starts at 4 + 8
    // * 12 = 100.
    const MalformedCase cases[] = {
        {"empty file", "", "The file is empty."},
        {"shorter than a marker", "AT&", "Premature end of file"},
        {"marker only", "AT&T", "Premature end of file"},
        {"truncated header", "AT&TFORM\0\0"s, "Premature end of file"},
        {"cut inside a chunk header", pages.substr(0, pages.size() - Page(20, 20).size() + 16),
            "Premature end of file"},
        {"cut inside chunk data", pages.substr(0, pages.size() - 3), "Premature end of file"},
        {"not IFF", "This is a plain text file, not a DjVu document.",
            "Not a DjVu file: it does not begin with a FORM chunk."},
        {"no FORM after the marker", DjVuFile(Info(1, 1, 1)), "Not a DjVu file: it does not begin with a FORM chunk."},
        {"oversized chunk", BundleWithBadChunk(ChunkWithSize("BG44", 1000, "xx")),
            "The chunk at offset 66 runs past the end of the FORM chunk at offset 36."},
        {"size that wraps to its own offset", BundleWithBadChunk(ChunkWithSize("BG44", 0xFFFFFFF8, "")),
            "The chunk at offset 66 runs past the end of the FORM chunk at offset 36."},
        {"largest size", DjVuFile(ChunkWithSize("FORM", 0xFFFFFFFF, "DJVU")), "Premature end of file"},
        {"trailing bytes inside a form", BundleWithBadChunk("xyz"),
            "The chunk at offset 66 runs past the end of the FORM chunk at offset 36."},
        {"FORM too short for its type", Bundle({Chunk("FORM", "DJ"), Page(1, 1)}),
            "The FORM chunk at offset 36 is too short to hold its type."},
        {"nine nested forms", NestedForms(9), "FORM chunks nest deeper than 8 levels at offset 100."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Write(c.bytes);
        EXPECT_EQ(CountPages(path).error, c.error + "\n" + path);
        EXPECT_EQ(ReadPageSize(path).error, c.error + "\n" + path);
        EXPECT_EQ(SetResolution(path, "300").error, c.error + "\n" + path);
        EXPECT_EQ(Read(), c.bytes) << "an error leaves the file as it was";
        // Bytes in memory have no path, so the message is the same but without the line that names
        // the file.
        EXPECT_EQ(
            OutlineDjVuBytes({reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()}).error, c.error);
    }
}

TEST_F(IffWalkerTest, FilesThatCannotBeOpenedAreErrorsThatNameThem)
{
    // The second path is the folder itself, which must be refused like a missing file.
    for (const std::string& path : {m_folder.str() + "missing.djvu", m_folder.str()}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(CountPages(path).error, "Cannot open djvu file.\n" + path);
        EXPECT_EQ(ReadPageSize(path).error, "Cannot open djvu file.\n" + path);
        EXPECT_EQ(SetResolution(path, "300").error, "Cannot open djvu file.\n" + path);
    }
}

// Runs `body` on a thread of its own that has no right to write a read-only file, even when the tests run
// as root: the raw system calls change the user of the calling thread only.
template <class Body> void RunWithoutRootsRights(Body body)
{
    // A thread cannot easily regain the rights it gives up, so it is used for one body and then
    // ends; the calling thread keeps its own user.
    std::thread thread([&] {
        if (geteuid() == 0) {
            // The group has to change first: once the user is no longer root, the system would
            // refuse the change of group.
            ASSERT_EQ(syscall(SYS_setresgid, 65534, 65534, 65534), 0);
            // A failed ASSERT leaves just this lambda, so the body does not run with root's rights
            // still in place.
            ASSERT_EQ(syscall(SYS_setresuid, 65534, 65534, 65534), 0);
        }
        body();
    });
    thread.join();
}

TEST_F(IffWalkerTest, ReadOnlyFilesCanBeCountedAndMeasured)
{
    std::string path = Write(Bundle({Page(10, 20), Page(30, 40)}));
    namespace fs = std::filesystem;
    // The thread may run as another user, who needs read and execute rights on the folder to reach
    // the file inside it.
    fs::permissions(m_folder.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    RunWithoutRootsRights([&] {
        EXPECT_EQ(CountPages(path).value, 2);
        EXPECT_EQ(ReadPageSize(path).value.width, 30);
        // Writing needs the file opened for writing, which fails here, while the two reading calls
        // above must not ask for that right.
        EXPECT_EQ(SetResolution(path, "300").error, "Cannot open djvu file.\n" + path);
    });
}

TEST_F(IffWalkerTest, WalksOnSeveralThreadsDoNotMeet)
{
    // The paths are complete before the first thread starts and are only read afterwards, so the
    // threads can share them without a lock.
    std::vector<std::string> paths;
    for (int pages = 1; pages <= 4; ++pages)
        paths.push_back(
            m_folder.Write(std::to_string(pages) + ".djvu", Bundle(std::vector(pages, Page(pages, pages)))));
    std::vector<std::thread> threads;
    for (int pages = 1; pages <= 4; ++pages) {
        // The page number is captured by value because the loop changes it while the threads run.
        // File n has n pages of height n, so state shared between walks would show up as a number
        // from another file.
        threads.emplace_back([&, pages] {
            for (int i = 0; i < 200; ++i) {
                EXPECT_EQ(CountPages(paths[pages - 1]).value, pages);
                EXPECT_EQ(ReadPageSize(paths[pages - 1]).value.height, pages);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
}

}  // namespace
