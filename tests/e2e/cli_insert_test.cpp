// quillory-cli insert with the real DjVuLibre tools, run from a program folder of the test's own: on the
// generated sample book (every page kind), on copies with thumbnails and with a rotated page, on a
// single-page target, on component names with blanks, capitals and Cyrillic letters, and on the sample books
// of libdjvulibre-dev. The output is read back with djvmcvt, djvused and ddjvu.

#include "e2e/DjVuDocuments.h"
#include "e2e/RenamedDirectory.h"
#include "support/BackgroundRun.h"
#include "support/FolderBytes.h"
#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"
#include "support/TextLines.h"

#include <libdjvu/ddjvuapi.h>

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

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The components of a split document with their bytes, in DIRM order.
struct SplitDocument {
    std::vector<Component> components;
    std::vector<std::string> bytes;
};

// The components are named as the split's index names them: djvmcvt writes a byte of an id that is not UTF-8
// as its two hex digits.
SplitDocument Split(const std::string& document, const TempFolder& folder)
{
    SplitInto(document, folder.str());
    SplitDocument split {ComponentsOf(SplitIndex(folder.str())), {}};
    for (const Component& component : split.components)
        split.bytes.push_back(folder.Read(component.id));
    return split;
}

// What ddjvu_page_get_resolution reports for a page without INFO, an IW44 photo.
constexpr int kPhotoPageResolution = 100;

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
        InsertIntoAndCheck(target, pages, factor);
    }

    // Converts subscans for `pages`, inserts them into `target` itself and checks the output, out.djvu.
    void InsertIntoAndCheck(const std::string& target, const std::set<int>& pages, int factor)
    {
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
        if (original.compare(12, 4, "DJVU") != 0) {
            CheckRebuiltPhotoPage(original, rebuilt, pic, output, page);
            return;
        }
        std::vector<IffChunk> was = PageChunks(original);
        std::vector<IffChunk> is = PageChunks(rebuilt);
        std::vector<IffChunk> picChunks = PageChunks(FileBytes(pic));
        ASSERT_FALSE(is.empty());
        ASSERT_EQ(is[0].id, "INFO");
        ASSERT_EQ(was[0].id, "INFO");
        EXPECT_EQ(is[0].data.substr(0, 4), was[0].data.substr(0, 4)) << "size";
        EXPECT_EQ(is[0].data.substr(6, 4), was[0].data.substr(6, 4)) << "resolution, gamma and flags";
        EXPECT_EQ(JoinedData(is, "BG44"), JoinedData(picChunks, "BG44")) << "the background is not the pic's";

        bool colourForeground = false;
        for (const char* id : {"FG44", "FGbz", "FGjp", "FG2k"})
            colourForeground = colourForeground || !JoinedData(was, id).empty();
        bool maskAlone = !JoinedData(was, "Sjbz").empty() && !colourForeground;
        // The pic is the only background layer left.
        for (const char* id : {"BGjp", "BG2k"})
            EXPECT_TRUE(JoinedData(is, id).empty()) << id << " kept beside the pic";
        std::set<std::string> ids;
        for (const IffChunk& chunk : was)
            ids.insert(chunk.id);
        for (const IffChunk& chunk : is)
            ids.insert(chunk.id);
        for (const std::string& id : ids) {
            if (id == "INFO" || id == "BG44" || id == "BGjp" || id == "BG2k" || (id == "FGbz" && maskAlone))
                continue;
            // INCL chunks too: every include, in its order.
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

    // A FORM:PM44 or FORM:BM44 page becomes a FORM:DJVU page of its size and resolution with the pic as its
    // background and nothing else.
    static void CheckRebuiltPhotoPage(const std::string& original, const std::string& rebuilt, const std::string& pic,
        const std::string& output, int page)
    {
        // An IW44 image's first chunk: serial 0, slices, major, minor, then width and height.
        ASSERT_GE(original.size(), 30u);
        std::string size = original.substr(24 + 4, 4);
        std::vector<IffChunk> is = PageChunks(rebuilt);
        std::vector<IffChunk> picChunks = PageChunks(FileBytes(pic));
        ASSERT_GE(is.size(), 2u);
        EXPECT_EQ(is[0].id, "INFO");
        for (std::size_t i = 1; i < is.size(); ++i)
            EXPECT_EQ(is[i].id, "BG44") << "the pic's background and nothing else";
        EXPECT_EQ(is[0].data.substr(0, 4), size) << "size";
        EXPECT_EQ(std::uint8_t(is[0].data[6]) | std::uint8_t(is[0].data[7]) << 8, kPhotoPageResolution);
        EXPECT_EQ(JoinedData(is, "BG44"), JoinedData(picChunks, "BG44")) << "the background is not the pic's";
        Pixmap shown = Rendered(output, page, {"-size=60x80", "-aspect=no"});
        Pixmap expected = Rendered(pic, 1, {"-size=60x80", "-aspect=no"});
        EXPECT_LT(MeanDifference(shown, expected), 8.0) << "page " << page << " shows another picture";
    }

    ProgramFolderCopy program;
    TempFolder work;
};

// A book of `count` pages made by cjb2, c44 and djvm: odd pages a text mask at 100 dpi, even pages a picture
// without mask, each at a resolution of its own.
std::string ManyPagesBook(const TempFolder& work, int count)
{
    std::vector<std::string> pages;
    for (int page = 1; page <= count; ++page) {
        std::string name = work.str() + "page" + std::to_string(100 + page).substr(1);
        if (page % 2) {
            Tool("convert",
                {"-size", "600x800", "xc:white", "-fill", "black", "-draw",
                    "rectangle 50," + std::to_string(40 * page) + " 500," + std::to_string(40 * page + 30),
                    "-monochrome", name + ".pbm"});
            Tool("cjb2", {"-dpi", "100", name + ".pbm", name + ".djvu"});
        } else {
            Tool("convert",
                {"-size", "600x800", "-seed", std::to_string(page), "plasma:", "-depth", "8", name + ".ppm"});
            Tool("c44", {"-dpi", std::to_string(100 + 10 * page), name + ".ppm", name + ".djvu"});
        }
        pages.push_back(name + ".djvu");
    }
    std::string book = work.str() + "many.djvu";
    pages.insert(pages.begin(), {"-c", book});
    Tool("djvm", pages);
    return book;
}

TEST_F(CliInsertTest, EveryNumberOfJobsWritesTheSameOutputByteForByte)
{
    const int count = 10;
    std::string book = ManyPagesBook(work, count);
    for (int page = 1; page <= count; ++page)
        MakeSubscan(book, page, 2);
    // A second entry for page 3 with a pic of its own (after p003 in list order), and p004's name in another
    // folder for page 2 (after p002): one pic for two pages without mask of other resolutions.
    Tool("convert", {"-size", "300x400", "gradient:#30a030-#f0f0f0", "-depth", "8", scans() + "q003.sep.ppm"});
    fs::create_directories(scans() + "other");
    Tool("convert", {"-size", "300x400", "gradient:#a03030-#303030", "-depth", "8", scans() + "other/p004.sep.ppm"});

    std::map<std::string, std::string> outputs;
    std::map<std::string, std::map<std::string, std::string>> pics;
    for (const std::string jobs : {"1", "2", "8"}) {
        SCOPED_TRACE(jobs + " jobs");
        ProgramRun convert = Cli({"convert", scans(), scans() + "other/p004.sep.ppm"});
        ASSERT_EQ(convert.exitCode, 0) << convert.err;
        std::string output = work.str() + "out-" + jobs + ".djvu";
        ProgramRun insert = Cli({"insert", "--jobs", jobs, "--target", book, "--output", output, scans(),
            scans() + "other/p004.sep.ppm=2"});
        ASSERT_EQ(insert.exitCode, 0) << insert.err;
        EXPECT_EQ(Lines(insert.out), (std::vector<std::string> {output}));
        EXPECT_NE(insert.err.find("Insertion successfully finished.\n"), std::string::npos) << insert.err;
        EXPECT_NE(insert.err.find("Processed pages:  12  of  12\n"), std::string::npos) << insert.err;
        outputs[jobs] = FileBytes(output);
        pics[jobs] = FolderBytes(program / "tmp/images");
    }
    EXPECT_TRUE(outputs["2"] == outputs["1"]) << "2 jobs wrote another output";
    EXPECT_TRUE(outputs["8"] == outputs["1"]) << "8 jobs wrote another output";
    EXPECT_TRUE(pics["2"] == pics["1"]);
    EXPECT_TRUE(pics["8"] == pics["1"]);

    // Pages 2 and 3 have their later entry's pic; pages 2 and 4 the one pic of p004's name.
    TempFolder split;
    SplitDocument after = Split(work.str() + "out-8.djvu", split);
    auto background = [&](int page) {
        for (std::size_t i = 0; i < after.components.size(); ++i)
            if (after.components[i].page == page)
                return JoinedData(PageChunks(after.bytes[i]), "BG44");
        return std::string();
    };
    auto picBackground = [&](const std::string& name) { return JoinedData(PageChunks(pics["1"].at(name)), "BG44"); };
    EXPECT_EQ(background(3), picBackground("q003.sep.djvu"));
    EXPECT_EQ(background(4), picBackground("p004.sep.djvu"));
    EXPECT_EQ(background(2), picBackground("p004.sep.djvu"));
    EXPECT_EQ(background(5), picBackground("p005.sep.djvu"));
}

TEST_F(CliInsertTest, CtrlCWithPagesInWorkFinishesEachOfThemStartsNoOtherAndJoinsThem)
{
    const int count = 10;
    std::string book = ManyPagesBook(work, count);
    for (int page = 1; page <= count; ++page)
        MakeSubscan(book, page, 2);
    ProgramRun convert = Cli({"convert", scans()});
    ASSERT_EQ(convert.exitCode, 0) << convert.err;
    // djvumake marks the page it starts on and holds every page until the test lets them all go on.
    fs::remove(program / "djvumake");
    std::ofstream(program / "djvumake") << "#!/bin/sh\n"
                                           "touch \""
            + work.str()
            + "started-${1##*/}\"\n"
              "while [ ! -e \""
            + work.str()
            + "go\" ]; do sleep 0.01; done\n"
              "exec /usr/bin/djvumake \"$@\"\n";
    fs::permissions(program / "djvumake", fs::perms::owner_all);
    std::vector<std::string> firstFour {"page01.djvu", "page02.djvu", "page03.djvu", "page04.djvu"};
    std::string output = work.str() + "out.djvu";

    BackgroundRun insert(
        {program / "quillory-cli", "insert", "--jobs", "4", "--target", book, "--output", output, scans()});
    for (const std::string& page : firstFour)
        ASSERT_TRUE(AwaitFile(work.path() / ("started-" + page))) << page;
    kill(insert.pid(), SIGINT);  // to quillory-cli alone, not to the tools
    ASSERT_TRUE(insert.AwaitErr("quillory-cli: Stopping after the files in work"));
    std::ofstream(work.path() / "go");
    ProgramRun run = insert.Wait();

    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(run.out, output + "\n");
    EXPECT_NE(run.err.find("4 of the 10 pics are in \"" + output + "\".\nInsertion stopped.\n"), std::string::npos)
        << run.err;
    std::vector<std::string> started;
    for (const fs::directory_entry& entry : fs::directory_iterator(work.path()))
        if (entry.path().filename().string().starts_with("started-"))
            started.push_back(entry.path().filename().string().substr(8));
    std::sort(started.begin(), started.end());
    EXPECT_EQ(started, firstFour);
    EXPECT_NE(run.err.find("Processed pages:  4  of  10\n"), std::string::npos) << run.err;
    // The four pages in work are rebuilt in the output, every other one is the target's.
    std::map<int, std::string> pics = Pics();
    std::erase_if(pics, [](const auto& pic) { return pic.first > 4; });
    CheckOutput(book, output, pics);
}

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

// A text page made by cjb2, 600 x 800 at 100 dpi.
std::string TextPage(const TempFolder& work, const std::string& name)
{
    if (!fs::exists(work.str() + "text.pbm")) {
        Tool("convert",
            {"-size", "600x800", "xc:white", "-fill", "black", "-draw", "rectangle 50,50 500,120", "-monochrome",
                work.str() + "text.pbm"});
    }
    Tool("cjb2", {"-dpi", "100", work.str() + "text.pbm", work.str() + name});
    return work.str() + name;
}

TEST_F(CliInsertTest, ComponentIdsWithBracesOrBytesThatAreNotUtf8)
{
    // Ids that are not UTF-8 are made by renaming components in the directory, as older tools wrote them; djvm
    // does not take such a file name. The split names "\xCF\xF0.djvu" "CFF0.djvu", and "b\xCF.djvu" beside a
    // "bCF.djvu" "bcf-1.djvu".
    struct Case {
        const char* name;
        std::vector<std::string> files;  // given to djvm -c
        std::vector<std::pair<std::string, std::string>> renamed;
    };
    const Case cases[] {
        {"braces", {"p{1}.djvu", "{2}.djvu", "p}3{.djvu"}, {}},
        {"cp1251", {"a.djvu", "b.djvu", "c.djvu"}, {{"b.djvu", "\xCF\xF0.djvu"}}},
        {"cp1251 beside its split name", {"a.djvu", "b.djvu", "c.djvu"},
            {{"a.djvu", "bCF.djvu"}, {"b.djvu", "b\xCF.djvu"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments {"-c", work.str() + "names.djvu"};
        for (const std::string& file : c.files)
            arguments.push_back(TextPage(work, file));
        Tool("djvm", arguments);
        std::string book = work.str() + "names.djvu";
        for (const auto& [from, to] : c.renamed)
            book = work.Write("renamed.djvu", RenamedInDirectory(FileBytes(book), from, to, work));
        EXPECT_EQ(Cli({"pages", book}).out, "3\n");
        InsertAndCheck(book, {1, 2, 3}, 4);
        fs::remove_all(scans());
        fs::create_directories(scans());
    }
}

// A book of a text page, a photo page (FORM:PM44, as djvuextract writes a colour BG44 layer), a text page and a
// grey photo page (FORM:BM44), made by djvm.
std::string PhotoPagesBook(const TempFolder& work)
{
    Tool("convert", {"-size", "400x300", "gradient:#c03020-#2040c0", "-depth", "8", work.str() + "photo.ppm"});
    Tool("convert",
        {"-size", "300x400", "gradient:white-black", "-colorspace", "gray", "-depth", "8", work.str() + "grey.pgm"});
    for (const char* name : {"photo", "grey"}) {
        std::string base = work.str() + name;
        Tool("c44", {"-dpi", "150", base + (name[0] == 'p' ? ".ppm" : ".pgm"), base + ".djvu"});
        Tool("djvuextract", {base + ".djvu", "BG44=" + base + (name[0] == 'p' ? ".pm44" : ".bm44")});
    }
    std::string book = work.str() + "photos.djvu";
    Tool("djvm",
        {"-c", book, TextPage(work, "first.djvu"), work.str() + "photo.pm44", TextPage(work, "third.djvu"),
            work.str() + "grey.bm44"});
    return book;
}

TEST_F(CliInsertTest, PhotoPagesCountAndBecomeDjVuPagesWithThePicAsBackground)
{
    std::string book = PhotoPagesBook(work);
    std::string dump = Tool("djvudump", {book});
    const std::size_t photo = dump.find("FORM:PM44 [");
    ASSERT_NE(photo, std::string::npos) << dump;
    ASSERT_NE(dump.substr(photo, dump.find('\n', photo) - photo).find("{photo.pm44} [P2]"), std::string::npos) << dump;
    ASSERT_NE(dump.find("FORM:BM44"), std::string::npos) << dump;
    EXPECT_EQ(Cli({"pages", book}).out, "4\n");
    InsertAndCheck(book, {1, 2, 3, 4}, 2);
}

// A page of 600 x 800 pixels at 300 dpi made by djvumake from a text mask and the layers given as
// arguments; the layer images are 200 x 267, the page reduced by 3.
std::string LayeredPage(const TempFolder& work, const std::string& name, std::vector<std::string> layers)
{
    if (!fs::exists(work.str() + "mask.sjbz")) {
        Tool("convert",
            {"-size", "600x800", "xc:white", "-fill", "black", "-draw", "rectangle 50,50 500,120", "-monochrome",
                work.str() + "mask.pbm"});
        Tool("cjb2", {"-dpi", "300", work.str() + "mask.pbm", work.str() + "mask.djvu"});
        Tool("djvuextract", {work.str() + "mask.djvu", "Sjbz=" + work.str() + "mask.sjbz"});
        Tool("convert", {"-size", "200x267", "gradient:#f0e0a0-#a0c0f0", "-quality", "90", work.str() + "layer.jpg"});
        Tool("convert", {work.str() + "layer.jpg", work.str() + "layer.jp2"});
        Tool("convert", {"-size", "200x267", "gradient:#f0e0a0-#a0c0f0", "-depth", "8", work.str() + "layer.ppm"});
        Tool("c44", {"-dpi", "300", work.str() + "layer.ppm", work.str() + "layer.djvu"});
        Tool("djvuextract", {work.str() + "layer.djvu", "BG44=" + work.str() + "layer.iw44"});
    }
    std::string page = work.str() + name;
    layers.insert(layers.begin(), page);
    for (std::string& layer : layers)
        layer = ReplaceAll(layer, "@", work.str());
    Tool("djvumake", layers);
    return page;
}

TEST_F(CliInsertTest, JpegAndJpeg2000LayersGiveWayToThePicOrKeepTheirForeground)
{
    // 1 mask on a JPEG background, 2 a JPEG 2000 background alone, 3 mask with a JPEG colour foreground,
    // 4 mask with a JPEG 2000 colour foreground and an IW44 background, 5 a JPEG background kept.
    std::vector<std::string> pages {
        LayeredPage(work, "bgjp.djvu", {"INFO=,,300", "Sjbz=@mask.sjbz", "BGjp=@layer.jpg"}),
        LayeredPage(work, "bg2k.djvu", {"INFO=600,800,300", "BG2k=@layer.jp2"}),
        LayeredPage(work, "fgjp.djvu", {"INFO=,,300", "Sjbz=@mask.sjbz", "FGjp=@layer.jpg", "BG44=@layer.iw44"}),
        LayeredPage(work, "fg2k.djvu", {"INFO=,,300", "Sjbz=@mask.sjbz", "FG2k=@layer.jp2", "BG44=@layer.iw44"}),
        LayeredPage(work, "kept.djvu", {"INFO=,,300", "Sjbz=@mask.sjbz", "BGjp=@layer.jpg"})};
    std::vector<std::string> arguments {"-c", work.str() + "layers.djvu"};
    arguments.insert(arguments.end(), pages.begin(), pages.end());
    Tool("djvm", arguments);
    std::string dump = Tool("djvudump", {work.str() + "layers.djvu"});
    for (const char* id : {"BGjp", "BG2k", "FGjp", "FG2k"})
        ASSERT_NE(dump.find(id), std::string::npos) << id;
    InsertAndCheck(work.str() + "layers.djvu", {1, 2, 3, 4}, 3);
}

// A book of three text pages made by minidjvu with a shared dictionary, bundled, with djvused's shared
// annotations: every page includes both, the annotations first.
std::string TwoIncludesBook(const TempFolder& work)
{
    for (int page = 1; page <= 3; ++page) {
        Tool("convert",
            {"-size", "600x800", "xc:white", "-fill", "black", "-draw",
                "rectangle 50," + std::to_string(40 * page) + " 500,120", "-draw", "circle 300,500 300,420",
                "-monochrome", work.str() + "text" + std::to_string(page) + ".pbm"});
    }
    // minidjvu writes the components into its working folder.
    fs::create_directories(work.path() / "minidjvu");
    ProgramRun minidjvu = RunProgram({"/usr/bin/minidjvu", "-i", "-p", "3", work.str() + "text1.pbm",
                                         work.str() + "text2.pbm", work.str() + "text3.pbm", "index.djvu"},
        work.str() + "minidjvu");
    EXPECT_EQ(minidjvu.exitCode, 0) << minidjvu.err;
    std::string book = work.str() + "includes.djvu";
    Tool("djvmcvt", {"-b", work.str() + "minidjvu/index.djvu", book});
    work.Write("shared.ant", "(background #ffffff)\n");
    Tool("djvused", {"-s", book, "-e", "create-shared-ant; set-ant " + work.str() + "shared.ant"});
    return book;
}

TEST_F(CliInsertTest, PageWithTwoIncludesKeepsBothInEitherOrder)
{
    std::string book = TwoIncludesBook(work);
    std::string dump = Tool("djvudump", {book});
    ASSERT_LT(dump.find("--> {shared_anno.iff}"), dump.find("--> {text1.iff}"));

    // Page 2 with its includes the other way round: the dictionary first.
    TempFolder split;
    SplitInto(book, split.str());
    Tool("djvuextract", {split.str() + "text2.djvu", "Sjbz=" + split.str() + "text2.sjbz"});
    RunProgram({"/usr/bin/djvumake", split.str() + "text2.djvu", "INFO=,,300", "INCL=text1.iff", "INCL=shared_anno.iff",
                   "Sjbz=" + split.str() + "text2.sjbz"},
        split.str());
    std::string swapped = work.str() + "swapped.djvu";
    Tool("djvmcvt", {"-b", SplitIndex(split.str()), swapped});
    std::string page2 = Tool("djvudump", {swapped});
    page2 = page2.substr(page2.find("{text2.djvu}"));
    ASSERT_LT(page2.find("--> {text1.iff}"), page2.find("--> {shared_anno.iff}"));

    InsertAndCheck(swapped, {1, 2, 3}, 2);
}

TEST_F(CliInsertTest, IndirectTargetIsBundledAndItsFilesStayAsTheyWere)
{
    TwoIncludesBook(work);
    std::string index = work.str() + "minidjvu/index.djvu";
    ASSERT_NE(Tool("djvudump", {index}).find("(indirect"), std::string::npos);
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(work.path() / "minidjvu"))
        files[entry.path().string()] = FileBytes(entry.path().string());
    EXPECT_EQ(Cli({"pages", index}).out, "3\n");
    InsertIntoAndCheck(index, {1, 3}, 3);
    // None of its files may be the output.
    ProgramRun onAPage = Cli({"insert", "--target", index, "--output", work.str() + "minidjvu/text2.djvu", scans()});
    EXPECT_EQ(onAPage.exitCode, 1);
    EXPECT_NE(onAPage.err.find("is the target or one of its files"), std::string::npos) << onAPage.err;

    EXPECT_NE(Tool("djvudump", {work.str() + "out.djvu"}).find("(bundled, 4 files 3 pages)"), std::string::npos);
    for (const auto& [path, bytes] : files)
        EXPECT_EQ(FileBytes(path), bytes) << path;
    EXPECT_EQ(std::distance(fs::directory_iterator(work.path() / "minidjvu"), fs::directory_iterator()),
        std::ptrdiff_t(files.size()));
}

TEST_F(CliInsertTest, SinglePageNamedIndex)
{
    Tool("convert",
        {"-size", "600x800", "xc:white", "-fill", "black", "-draw", "rectangle 50,50 500,120", "-monochrome",
            work.str() + "page.pbm"});
    fs::create_directories(work.path() / "single");
    Tool("cjb2", {"-dpi", "100", work.str() + "page.pbm", work.str() + "single/index.djvu"});
    InsertIntoAndCheck(work.str() + "single/index.djvu", {1}, 2);
}

// The thumbnail of a page as DjVuLibre's library gives it, at most 64 pixels wide.
Pixmap Thumbnail(const std::string& document, int page)
{
    Pixmap pixmap;
    ddjvu_context_t* context = ddjvu_context_create("test");
    ddjvu_document_t* djvu = ddjvu_document_create_by_filename_utf8(context, document.c_str(), 0);
    auto wait = [&](auto done) {
        while (!done()) {
            ddjvu_message_wait(context);
            while (ddjvu_message_peek(context))
                ddjvu_message_pop(context);
        }
    };
    wait([&] { return ddjvu_document_decoding_done(djvu); });
    wait([&] { return ddjvu_thumbnail_status(djvu, page - 1, 1) >= DDJVU_JOB_OK; });
    int width = 64, height = 64;
    ddjvu_format_t* format = ddjvu_format_create(DDJVU_FORMAT_RGB24, 0, nullptr);
    ddjvu_format_set_row_order(format, 1);
    std::string rgb(std::size_t(64 * 64 * 3), '\0');
    if (ddjvu_thumbnail_render(djvu, page - 1, &width, &height, format, 64 * 3, rgb.data())) {
        pixmap.width = width;
        pixmap.height = height;
        for (int row = 0; row < height; ++row)
            pixmap.rgb += rgb.substr(std::size_t(row * 64 * 3), std::size_t(width * 3));
    }
    ddjvu_format_release(format);
    ddjvu_document_release(djvu);
    ddjvu_context_release(context);
    return pixmap;
}

// The data of the bundled document's TH44 chunks in file order: the icons of its pages in page order.
std::vector<std::string> Icons(const std::string& bundled)
{
    std::vector<std::string> icons;
    for (std::size_t at = 16; at + 8 <= bundled.size();) {
        std::size_t size = BigEndianAt(bundled, at + 4);
        if (bundled.compare(at, 4, "FORM") == 0 && bundled.compare(at + 8, 4, "THUM") == 0) {
            std::vector<IffChunk> chunks
                = PageChunks("AT&TFORM" + bundled.substr(at + 4, 4) + "DJVU" + bundled.substr(at + 12, size - 4));
            for (const IffChunk& chunk : chunks)
                icons.push_back(chunk.data);
        }
        at += 8 + size + (size & 1);
    }
    return icons;
}

TEST_F(CliInsertTest, ThumbnailsShowTheRebuiltPages)
{
    Tool("bash", {QUILLORY_SOURCE_DIR "scripts/make-sample-book.sh", work.str() + "sample"});
    std::string book = work.str() + "sample/book.djvu";
    Tool("djvused", {"-e", "set-thumbnails 48", "-s", book});
    InsertAndCheck(book, {1, 4}, 3);

    std::string output = work.str() + "out.djvu";
    // The icons keep their width: an IW44 image's width stands 4 bytes into the first TH44 chunk's data.
    TempFolder split;
    SplitInto(output, split.str());
    int thumbnails = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(split.path())) {
        if (entry.path().extension() != ".thumb")
            continue;
        std::string bytes = FileBytes(entry.path().string());
        ASSERT_EQ(bytes.substr(12, 8), "THUMTH44");
        EXPECT_EQ(std::uint8_t(bytes[28]) * 256 + std::uint8_t(bytes[29]), 48) << entry.path();
        ++thumbnails;
    }
    EXPECT_GT(thumbnails, 0);
    // The icons of the pages that did not change keep their bytes; the new ones are those set-thumbnails makes.
    const std::vector<std::string> icons = Icons(FileBytes(output));
    const std::vector<std::string> oldIcons = Icons(FileBytes(book));
    ASSERT_EQ(icons.size(), 5u);
    ASSERT_EQ(oldIcons.size(), 5u);
    std::string remade = work.str() + "remade.djvu";
    fs::copy_file(output, remade);
    Tool("djvused", {"-e", "remove-thumbnails; set-thumbnails 48", "-s", remade});
    const std::vector<std::string> remadeIcons = Icons(FileBytes(remade));
    ASSERT_EQ(remadeIcons.size(), 5u);
    for (int page = 1; page <= 5; ++page) {
        SCOPED_TRACE(page);
        Pixmap before = Thumbnail(book, page);
        Pixmap after = Thumbnail(output, page);
        ASSERT_GT(after.width, 0);
        ASSERT_EQ(after.width, before.width);
        ASSERT_EQ(after.height, before.height);
        Pixmap shown = Rendered(
            output, page, {"-size=" + std::to_string(after.width) + "x" + std::to_string(after.height), "-aspect=no"});
        EXPECT_LT(MeanDifference(after, shown), 16.0) << "the thumbnail does not show the page";
        if (page == 1 || page == 4) {
            EXPECT_GT(MeanDifference(after, before), 16.0) << "the old picture is still in the thumbnail";
            EXPECT_EQ(icons[std::size_t(page - 1)], remadeIcons[std::size_t(page - 1)])
                << "not as set-thumbnails makes it";
            EXPECT_NE(icons[std::size_t(page - 1)], oldIcons[std::size_t(page - 1)]);
        } else {
            EXPECT_EQ(icons[std::size_t(page - 1)], oldIcons[std::size_t(page - 1)]) << "an icon changed";
        }
    }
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
