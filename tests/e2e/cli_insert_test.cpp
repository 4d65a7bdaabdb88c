// quillory-cli insert with the real DjVuLibre tools, run from a program folder of the test's own: on the
// generated sample book (every page kind), on copies with thumbnails and with a rotated page, on a
// single-page target, on component names with blanks, capitals and Cyrillic letters, and on the sample books
// of libdjvulibre-dev. The output is read back with djvmcvt, djvused and ddjvu.

#include "e2e/DjVuDocuments.h"
#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

using namespace quillory;
using namespace quillory::testing;
namespace fs = std::filesystem;

namespace {

const std::string kSampleBooks = "/usr/share/doc/libdjvulibre-dev/";

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The components of a split document with their bytes, in DIRM order.
struct SplitDocument {
    std::vector<Component> components;
    std::vector<std::string> bytes;
};

SplitDocument Split(const std::string& document, const TempFolder& folder)
{
    SplitInto(document, folder.str());
    SplitDocument split {ComponentsOf(document), {}};
    for (const Component& component : split.components)
        split.bytes.push_back(folder.Read(component.id));
    return split;
}

class CliInsertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteQuietSettings(program / "settings.ini");
        fs::create_directories(scans());
    }

    std::string scans() const { return work.str() + "scans/"; }

    ProgramRun Cli(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), program / "quillory-cli");
        return RunProgram(arguments);
    }

    // A colourful subscan of the page reduced by `factor`, named after the page.
    void MakeSubscan(const std::string& document, int page, int factor) const
    {
        DocumentPageSize size = PageSizeOf(document, page);
        std::string geometry = std::to_string((size.width + factor - 1) / factor) + "x"
            + std::to_string((size.height + factor - 1) / factor);
        static const char* const kColours[]
            = {"#c03020-#f0e040", "#2040c0-#40e0a0", "#802080-#f0a040", "#106010-#e0e0f0"};
        char name[32];
        std::snprintf(name, sizeof name, "p%03d.sep.ppm", page);
        Tool("convert",
            {"-size", geometry, std::string("gradient:") + kColours[page % 4], "-fill", "#1030a0", "-draw",
                "rectangle 5,5 40,30", "-depth", "8", scans() + name});
    }

    // The pic of each subscan by page number, as `quillory-cli list` names it.
    std::map<int, std::string> Pics() const
    {
        std::map<int, std::string> pics;
        for (const std::string& line : Lines(Cli({"list", scans()}).out)) {
            std::vector<std::string> fields;
            std::istringstream in(line);
            for (std::string field; std::getline(in, field, '\t');)
                fields.push_back(field);
            pics[std::stoi(fields.at(2))] = program / ("tmp/images/" + fields.at(3));
        }
        return pics;
    }

    // Converts subscans for `pages`, inserts them into a copy of `source` and checks the output.
    void InsertAndCheck(const std::string& source, const std::set<int>& pages, int factor)
    {
        std::string target = work.str() + "target.djvu";
        fs::copy_file(source, target, fs::copy_options::overwrite_existing);
        std::string targetBytes = FileBytes(target);
        for (int page : pages)
            MakeSubscan(target, page, factor);
        ProgramRun convert = Cli({"convert", scans()});
        ASSERT_EQ(convert.exitCode, 0) << convert.err;

        std::string output = work.str() + "out.djvu";
        ProgramRun insert = Cli({"insert", "--target", target, "--output", output, scans()});
        ASSERT_EQ(insert.exitCode, 0) << insert.err;
        EXPECT_EQ(Lines(insert.out), (std::vector<std::string> {output}));
        EXPECT_EQ(Lines(insert.err).back(), "Insertion successfully finished.");
        EXPECT_EQ(FileBytes(target), targetBytes) << "the target changed";
        CheckOutput(target, output, Pics());
    }

    void CheckOutput(const std::string& target, const std::string& output, const std::map<int, std::string>& pics)
    {
        TempFolder targetFolder, outputFolder;
        SplitDocument before = Split(target, targetFolder);
        SplitDocument after = Split(output, outputFolder);
        ASSERT_EQ(after.components.size(), before.components.size());
        bool singlePage = before.components.size() == 1;
        for (std::size_t i = 0; i < before.components.size(); ++i) {
            const Component& component = before.components[i];
            SCOPED_TRACE(component.id);
            EXPECT_EQ(after.components[i].page, component.page);
            if (!singlePage) {
                EXPECT_EQ(after.components[i].id, component.id);
            }
            auto pic = pics.find(component.page);
            if (component.page == 0 || pic == pics.end()) {
                EXPECT_EQ(after.bytes[i], before.bytes[i]) << "a component that was not rebuilt changed";
            } else {
                CheckRebuiltPage(before.bytes[i], after.bytes[i], pic->second, output, component.page);
            }
        }
    }

    static void CheckRebuiltPage(const std::string& original, const std::string& rebuilt, const std::string& pic,
        const std::string& output, int page)
    {
        std::vector<IffChunk> was = PageChunks(original);
        std::vector<IffChunk> is = PageChunks(rebuilt);
        std::vector<IffChunk> picChunks = PageChunks(FileBytes(pic));
        ASSERT_FALSE(is.empty());
        ASSERT_EQ(is[0].id, "INFO");
        ASSERT_EQ(was[0].id, "INFO");
        EXPECT_EQ(is[0].data.substr(0, 4), was[0].data.substr(0, 4)) << "size";
        EXPECT_EQ(is[0].data.substr(6, 4), was[0].data.substr(6, 4)) << "resolution, gamma and flags";
        EXPECT_EQ(JoinedData(is, "BG44"), JoinedData(picChunks, "BG44")) << "the background is not the pic's";

        bool maskAlone
            = JoinedData(was, "Sjbz").size() > 0 && JoinedData(was, "FGbz").empty() && JoinedData(was, "FG44").empty();
        std::set<std::string> ids;
        for (const IffChunk& chunk : was)
            ids.insert(chunk.id);
        for (const IffChunk& chunk : is)
            ids.insert(chunk.id);
        for (const std::string& id : ids) {
            if (id == "INFO" || id == "BG44" || (id == "FGbz" && maskAlone))
                continue;
            EXPECT_EQ(JoinedData(is, id), JoinedData(was, id)) << id << " changed";
        }

        // The rotation is in the low three bits of the flags: 6 and 5 turn the page by a quarter.
        int rotation = std::uint8_t(was[0].data[9]) & 7;
        if (rotation == 6 || rotation == 5) {
            Pixmap turned = Rendered(output, page, {"-subsample=12"});
            EXPECT_GT(turned.width, turned.height) << "the rotation is lost";
        } else {
            Pixmap background = Rendered(output, page, {"-mode=background", "-size=60x80", "-aspect=no"});
            Pixmap expected = Rendered(pic, 1, {"-size=60x80", "-aspect=no"});
            EXPECT_LT(MeanDifference(background, expected), 8.0) << "page " << page << " shows another background";
        }
    }

    ProgramFolderCopy program;
    TempFolder work;
};

TEST_F(CliInsertTest, GeneratedBookWithEveryPageKind)
{
    // Pages 1 to 4: mask with colours, mask alone with text, mask with a foreground image, picture without mask.
    Tool("bash", {QUILLORY_SOURCE_DIR "scripts/make-sample-book.sh", work.str() + "sample"});
    InsertAndCheck(work.str() + "sample/book.djvu", {1, 2, 3, 4}, 3);
}

TEST_F(CliInsertTest, SinglePageTarget)
{
    Tool("convert",
        {"-size", "600x800", "xc:white", "-fill", "black", "-draw", "rectangle 50,50 500,120", "-monochrome",
            work.str() + "page.pbm"});
    Tool("cjb2", {"-dpi", "100", work.str() + "page.pbm", work.str() + "Single Page.DJVU"});
    InsertAndCheck(work.str() + "Single Page.DJVU", {1}, 2);
}

TEST_F(CliInsertTest, ComponentNamesWithBlanksCapitalsAndCyrillicLetters)
{
    Tool("convert",
        {"-size", "600x800", "xc:white", "-fill", "black", "-draw", "rectangle 50,50 500,120", "-monochrome",
            work.str() + "page.pbm"});
    for (const char* name : {"Страница 1.DJVU", "Page Two.djvu"})
        Tool("cjb2", {"-dpi", "100", work.str() + "page.pbm", work.str() + name});
    Tool("djvm", {"-c", work.str() + "names.djvu", work.str() + "Страница 1.DJVU", work.str() + "Page Two.djvu"});
    InsertAndCheck(work.str() + "names.djvu", {1, 2}, 4);
}

class SampleBookTest : public CliInsertTest {
protected:
    // A copy of a sample book changed by a djvused script; nothing when the book is not installed.
    std::string EditedCopy(const std::string& book, const std::string& script)
    {
        if (!fs::exists(kSampleBooks + book))
            return {};
        std::string copy = work.str() + "edited.djvu";
        fs::copy_file(kSampleBooks + book, copy);
        Tool("djvused", {"-e", script, "-s", copy});
        return copy;
    }
};

TEST_F(SampleBookTest, ThumbnailsBetweenThePages)
{
    std::string copy = EditedCopy("lizard2007.djvu", "set-thumbnails 64");
    if (copy.empty())
        GTEST_SKIP() << "no sample books";
    ASSERT_NE(Tool("djvudump", {copy}).find("FORM:THUM"), std::string::npos);
    InsertAndCheck(copy, {1, 2}, 3);
}

TEST_F(SampleBookTest, RotatedPageStaysRotated)
{
    std::string copy = EditedCopy("lizard2007.djvu", "select 1; set-rotation 1");
    if (copy.empty())
        GTEST_SKIP() << "no sample books";
    InsertAndCheck(copy, {1, 2}, 3);
}

class InstalledBookTest : public SampleBookTest, public ::testing::WithParamInterface<const char*> { };

TEST_P(InstalledBookTest, FirstMiddleAndLastPages)
{
    std::string book = kSampleBooks + GetParam();
    if (!fs::exists(book))
        GTEST_SKIP() << book << " is not installed";
    int pages = std::stoi(Tool("djvused", {"-e", "n", book}));
    InsertAndCheck(book, {1, (pages + 1) / 2, pages}, 4);
}

INSTANTIATE_TEST_SUITE_P(Books, InstalledBookTest,
    ::testing::Values("djvu2spec.djvu", "djvu3spec.djvu", "djvulibre-book-en.djvu", "djvulibre-book-ru.djvu",
        "lizard2002.djvu", "lizard2007.djvu"),
    [](const ::testing::TestParamInfo<const char*>& param) {
        std::string name = param.param;
        name = name.substr(0, name.find('.'));
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

}  // namespace
