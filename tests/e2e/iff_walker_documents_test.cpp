// The walker on documents made by DjVuLibre's own tools and on the sample books it installs.
#include "djvu/IffWalker.h"

#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace quillory;
using namespace quillory::testing;

namespace {

const char* const kSampleFolder = "/usr/share/doc/libdjvulibre-dev/";

std::string ToolPath(const std::string& name)
{
    return "/usr/bin/" + name;
}

// Runs a DjVuLibre tool; a failure fails the test.
std::string RunTool(const std::string& name, std::vector<std::string> args)
{
    // The list was taken by value, so putting the program's path in front changes this copy alone.
    // The options and files follow it in the order the caller gave them.
    args.insert(args.begin(), ToolPath(name));
    ProgramRun run = RunProgram(args);
    // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, so they do not compile
    // in a function that returns a string. The test goes on after a failed tool, with whatever the
    // tool printed.
    EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err;
    return run.out;
}

// djvudump reads the file on its own, so its listing is the second opinion that the walker's
// results are held against.
std::string Dump(const std::string& path)
{
    return RunTool("djvudump", {path});
}

// The page count that djvudump gives: "N pages" of the directory line, 1 for a single page.
int DumpedPageCount(const std::string& dump)
{
    int files = 0;
    int pages = 0;
    // A bundle's line such as "Document directory (bundled, 5 files 3 pages" gives 3. Both numbers
    // must be read, or the result is -1, which no real page count equals.
    auto directory = dump.find("Document directory (bundled, ");
    if (directory != std::string::npos)
        return std::sscanf(dump.c_str() + directory, "Document directory (bundled, %d files %d pages", &files, &pages)
                == 2
            ? pages
            : -1;
    // rfind with position 0 can match at the very start alone, so this asks whether the dump
    // begins with a page form. A page form further down does not make the document a single page.
    return dump.rfind("  FORM:DJVU ", 0) == 0 ? 1 : -1;
}

struct DumpedInfo {
    int width = 0;
    int height = 0;
    int resolution = 0;
};

// The dump's INFO lines ("INFO [10]         DjVu 3400x4400, v21, 400 dpi, gamma=2.2"), in file order.
std::vector<DumpedInfo> DumpedInfos(const std::string& dump)
{
    std::vector<DumpedInfo> infos;
    // Each search starts one character past the last hit. Without the + 1 the same line would be
    // found for ever.
    for (auto line = dump.find("INFO ["); line != std::string::npos; line = dump.find("INFO [", line + 1)) {
        DumpedInfo info;
        int version = 0;
        // The search for "DjVu " starts at the INFO line, so page forms listed before it are not
        // taken for the fields.
        auto fields = dump.find("DjVu ", line);
        // Four conversions must succeed; the version is read just to get past it to the dpi. The
        // sample line gives 3400, 4400 and 400, and the gamma after them is left unread.
        EXPECT_EQ(std::sscanf(dump.c_str() + fields, "DjVu %dx%d, v%d, %d dpi", &info.width, &info.height, &version,
                      &info.resolution),
            4);
        infos.push_back(info);
    }
    return infos;
}

// One value for each INFO, so comparing the whole list checks the number of pages changed together
// with their values.
std::vector<int> DumpedResolutions(const std::string& dump)
{
    std::vector<int> resolutions;
    for (const DumpedInfo& info : DumpedInfos(dump))
        resolutions.push_back(info.resolution);
    return resolutions;
}

std::string ReadAll(const std::string& path)
{
    // Binary mode and stream buffer iterators keep every byte, white space included. A file that
    // cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// After SetResolution: the file differs from `before` in the two resolution bytes of each INFO and nowhere else.
void ExpectOnlyResolutionBytesChanged(const std::string& before, const std::string& after, int resolution)
{
    // The sizes come first: a file that grew or shrank has failed already. ASSERT leaves this
    // helper and not the test that called it, so the test's later lines still run.
    ASSERT_EQ(after.size(), before.size());
    auto outline = OutlineDjVuBytes({reinterpret_cast<const std::uint8_t*>(before.data()), before.size()});
    ASSERT_TRUE(outline.ok()) << outline.error;
    std::string expected = before;
    // The offsets come from the outline of the old bytes, so the expected file is built without
    // looking at the new one. Bytes outside the two patched ones, the rotation among them, stay as
    // they were and must match.
    for (const InfoChunk& info : outline.value.infoChunks) {
        // Low byte first: 300 is 0x012C, so byte 6 becomes 0x2C and byte 7 becomes 0x01. For 123
        // they are 0x7B and 0.
        expected[info.dataOffset + 6] = char(resolution & 0xFF);
        expected[info.dataOffset + 7] = char(resolution >> 8);
    }
    // Compared inside EXPECT_TRUE, so a mismatch does not print two whole binary files.
    EXPECT_TRUE(after == expected);
}

class IffWalkerDocumentsTest : public ::testing::Test {
protected:
    // A colour page made by c44 from a PPM of the given size.
    std::string ColourPage(const std::string& name, int width, int height, const std::string& resolution)
    {
        std::string pixels;
        // Three bytes a pixel, in a pattern that repeats after 251 bytes. It is the same on each
        // run, so the encoder gets the same picture.
        for (int i = 0; i < width * height * 3; ++i)
            pixels += char(i * 7 % 251);
        std::string image = m_folder.Write(
            name + ".ppm", "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n" + pixels);
        RunTool("c44", {"-dpi", resolution, image, m_folder.str() + name + ".djvu"});
        return m_folder.str() + name + ".djvu";
    }
    // A greyscale page made by c44 from a PGM.
    std::string GreyPage(const std::string& name, int width, int height)
    {
        std::string pixels;
        for (int i = 0; i < width * height; ++i)
            pixels += char(i * 13 % 256);
        std::string image = m_folder.Write(
            name + ".pgm", "P5\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n" + pixels);
        RunTool("c44", {image, m_folder.str() + name + ".djvu"});
        return m_folder.str() + name + ".djvu";
    }
    // A bilevel page made by cjb2 from a PBM with stripes.
    std::string BilevelPage(const std::string& name, int width, int height)
    {
        // Rows of a binary PBM are padded to whole bytes: 203 pixels take 26 bytes, 301 take 38.
        // Rounding down would leave the image data short.
        int rowBytes = (width + 7) / 8;
        std::string bits;
        // Two rows of 0xF0, then two of 0x0F, so black and white change places every second row.
        for (int row = 0; row < height; ++row)
            bits += std::string(std::size_t(rowBytes), row % 4 < 2 ? '\xF0' : '\x0F');
        std::string image = m_folder.Write(
            name + ".pbm", "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n" + bits);
        RunTool("cjb2", {"-dpi", "400", image, m_folder.str() + name + ".djvu"});
        return m_folder.str() + name + ".djvu";
    }
    // The three kinds of page bundled with djvm.
    std::string ThreePageBundle()
    {
        // The order matters to the tests: page 2 is the bilevel 203 x 101 one, and page 3, the
        // last, is the grey 45 x 67 one, whose size ReadPageSize gives for the bundle.
        std::string bundle = m_folder.str() + "bundle.djvu";
        RunTool("djvm",
            {"-c", bundle, ColourPage("colour", 31, 17, "150"), BilevelPage("bilevel", 203, 101),
                GreyPage("grey", 45, 67)});
        return bundle;
    }

    // gtest builds a new fixture for each test, so names such as "colour" can be used again
    // without meeting another test's files.
    TempFolder m_folder;
};

TEST_F(IffWalkerDocumentsTest, SinglePagesOfEveryEncoderAreOnePageOfTheirSize)
{
    struct Case {
        std::string path;
        int width;
        int height;
    };
    // The pages are encoded while this table is filled. The widths are not multiples of 8: the
    // last byte of a 301 pixel row holds 5 pixels, so a size rounded to whole bytes would show.
    const Case cases[] = {
        {ColourPage("colour", 123, 45, "150"), 123, 45},
        {GreyPage("grey", 7, 9), 7, 9},
        {BilevelPage("bilevel", 301, 77), 301, 77},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(CountPages(c.path).value, 1);
        WalkResult<PageSize> size = ReadPageSize(c.path);
        EXPECT_EQ(size.error, "");
        EXPECT_EQ(size.value.width, c.width);
        EXPECT_EQ(size.value.height, c.height);
    }
}

TEST_F(IffWalkerDocumentsTest, BundlesCountOnlyTheirPages)
{
    std::string bundle = ThreePageBundle();
    EXPECT_EQ(CountPages(bundle).value, 3);
    EXPECT_EQ(ReadPageSize(bundle).value.width, 45);

    // Thumbnails (FORM:THUM) and a shared annotation (FORM:DJVI) are components, not pages.
    std::string annotation = m_folder.Write("ant.txt", "(mode color)\n");
    // -s writes the edited bundle back to the same path, so the dump and the walker below both
    // read the new components.
    RunTool("djvused", {"-e", "set-thumbnails 32; create-shared-ant; set-ant " + annotation, "-s", bundle});
    std::string dump = Dump(bundle);
    // Without both components in the file the count of 3 would prove nothing, so their absence
    // ends the test here.
    ASSERT_NE(dump.find("FORM:THUM"), std::string::npos);
    ASSERT_NE(dump.find("FORM:DJVI"), std::string::npos);
    EXPECT_EQ(DumpedPageCount(dump), 3);
    EXPECT_EQ(CountPages(bundle).value, 3);
    EXPECT_EQ(ReadPageSize(bundle).value.height, 67);
}

TEST_F(IffWalkerDocumentsTest, SetResolutionIsWhatDjVuLibreReadsAndKeepsTheRotation)
{
    std::string bundle = ThreePageBundle();
    RunTool("djvused", {"-e", "select 2; set-rotation 1", "-s", bundle});
    // Read after the rotation is saved and before SetResolution writes: taken earlier, the
    // snapshot would differ by the rotation too.
    std::string before = ReadAll(bundle);

    WalkResult<int> result = SetResolution(bundle, "300");
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.value, 3);
    EXPECT_EQ(DumpedResolutions(Dump(bundle)), (std::vector<int> {300, 300, 300}));
    EXPECT_EQ(RunTool("djvused", {"-e", "select 2; size", bundle}), "width=203 height=101 rotation=1\n");
    ExpectOnlyResolutionBytesChanged(before, ReadAll(bundle), 300);
}

TEST_F(IffWalkerDocumentsTest, SampleBooksAgreeWithDjvudump)
{
    if (!std::filesystem::is_directory(kSampleFolder))
        GTEST_SKIP() << kSampleFolder << " is not installed";
    int books = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSampleFolder)) {
        if (entry.path().extension() != ".djvu")
            continue;
        ++books;
        std::string path = entry.path().string();
        SCOPED_TRACE(path);
        std::string dump = Dump(path);
        std::vector<DumpedInfo> infos = DumpedInfos(dump);
        // Also guards the two calls of back() below, which are undefined on an empty list.
        ASSERT_FALSE(infos.empty());
        EXPECT_EQ(CountPages(path).value, DumpedPageCount(dump));
        PageSize size = ReadPageSize(path).value;
        // For a book of several pages ReadPageSize gives the last page's size, hence the dump's
        // last INFO.
        EXPECT_EQ(size.width, infos.back().width);
        EXPECT_EQ(size.height, infos.back().height);

        std::string copy = m_folder.str() + entry.path().filename().string();
        // SetResolution writes in place, so it gets a copy and the installed book stays as it was
        // for the comparison below.
        std::filesystem::copy_file(path, copy);
        EXPECT_EQ(SetResolution(copy, "123 dpi").value, int(infos.size()));
        EXPECT_EQ(DumpedResolutions(Dump(copy)), std::vector<int>(infos.size(), 123));
        ExpectOnlyResolutionBytesChanged(ReadAll(path), ReadAll(copy), 123);
    }
    // A folder that is there but holds no book would pass without a single check.
    EXPECT_GT(books, 0);
}

}  // namespace
