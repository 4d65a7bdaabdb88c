/*
 * Checks how file names are judged: whether they are images, DjVu or sep files, whether the naming
 * rule in use accepts them, which base name their pic gets and which page number they carry. The
 * first test needs names alone, while the others write a settings.ini to a temporary folder and
 * pass a store on it to the functions. The rule is looked up in that file at each use, so
 * rewriting the file changes the answers of a store that already exists.
 */
#include "filelist/NamingRules.h"

#include "support/NamingSettingsFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>

using namespace quillory;
using namespace quillory::testing;

namespace {

TEST(FileNameTests, ImageDjVuAndSepNames)
{
    struct Case {
        const char* path;
        bool image;
        bool djvu;
        bool sep;
    };
    // The sep column fits a search for \".sep.\" in the whole path, in either case: the folder
    // x.sep.y is enough, while asep.tif lacks the first dot and a.sep the last. The extension, in
    // contrast, is taken only from the file's own name, so dir.tif/file is no image.
    const Case cases[] = {
        {"D:/scans/p012.sep.tif", true, false, true},
        {"D:/scans/P012.SEP.TIF", true, false, true},
        {"a.bmp", true, false, false},
        {"a.JPEG", true, false, false},
        {"a.jpg", true, false, false},
        {"a.gif", true, false, false},
        {"a.tiff", true, false, false},
        {"a.pnm", true, false, false},
        {"a.ppm", true, false, false},
        {"a.pgm", true, false, false},
        {"a.pbm", true, false, false},
        {"a.png", true, false, false},
        {"a.PNG", true, false, false},
        {"a.sep.png", true, false, true},
        {"a.tif.bak", false, false, false},
        {".tif", false, false, false},  // the dot at the very start does not begin an extension
        {"x/.tif", true, false, false},  // ... anywhere else it does
        {"D:/dir.tif/file", false, false, false},
        {"tif", false, false, false},
        {"", false, false, false},
        {"a.DJVU", false, true, false},
        {"a.djv", false, true, false},
        {"a.djvu.bak", false, false, false},
        {".djvu", false, false, false},
        {"D:/x.sep.y/p012.tif", true, false, true},
        {"asep.tif", true, false, false},
        {"a.sep", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsImageFileName(c.path), c.image);
        EXPECT_EQ(IsDjVuFileName(c.path), c.djvu);
        EXPECT_EQ(IsSepName(c.path), c.sep);
    }
}

// The rules read settings.ini of a temporary folder.
class NamingRulesTest : public ::testing::Test {
protected:
    // Each call writes the same settings.ini again, so stores returned earlier see the new rule as
    // well.
    SettingsStore Use(const NamingSettings& naming) { return SettingsStore(WriteNamingSettings(m_folder, naming)); }

    TempFolder m_folder;
};

struct NamingCase {
    const char* rule;
    NamingSettings naming;
    const char* path;
    bool accepted;
    const char* pic;  // PicBaseName, also of files that are not accepted
};

// Acceptance ignores case but the removal of the addon does not: B.p012.tif is accepted for \"b\"
// and keeps its letter as Bp012. With a prefix or suffix the dots and each occurrence of the addon
// go, so b.bob7 becomes o7 and b.b becomes empty. Without one the stem stays whole, as in p.012.
const NamingCase kNamingCases[] = {
    {"SK", SkRule(), "D:/scans/p012.sep.tif", true, "p012.sep"},
    {"SK prefix", SkRule(kAddonPrefix), "D:/scans/p012.sep.tif", true, "p012"},
    {"SK suffix", SkRule(kAddonSuffix), "D:/scans/p012.sep.tif", true, "p012"},
    {"SK", SkRule(), "D:/scans/P012.SEP.TIF", true, "P012.SEP"},
    {"SK prefix", SkRule(kAddonPrefix), "D:/scans/P012.SEP.TIF", true, "P012SEP"},
    {"SK", SkRule(), "D:/x.sep.y/p012.tif", true, "p012"},
    {"SK", SkRule(), "D:/scans/p012.tif", false, "p012"},
    {"SK", SkRule(), "D:/scans/p012.png", false, "p012"},
    {"SK", SkRule(), "D:/scans/p012.sep.png", true, "p012.sep"},
    {"SK prefix", SkRule(kAddonPrefix), "D:/scans/b.p012.tif", false, "bp012"},
    {"prefix", PrefixRule(), "D:/s/b.p012.tif", true, "p012"},
    {"prefix", PrefixRule(), "D:/s/B.p012.tif", true, "Bp012"},
    {"prefix", PrefixRule(), "D:/s/bp012.tif", false, "p012"},
    {"prefix", PrefixRule(), "D:/s/b.bob7.tif", true, "o7"},
    {"prefix", PrefixRule(), "D:/s/b.b.tif", true, ""},
    {"prefix", PrefixRule(), "D:/s/p012.b.tif", false, "p012"},
    {"prefix", PrefixRule(), "D:/s/b.p012.png", true, "p012"},
    {"prefix", PrefixRule(), "D:/s/b.p012.sep.tif", true, "p012sep"},
    {"prefix upper-case addon", PrefixRule("B"), "D:/s/b.p1.tif", true, "bp1"},
    {"prefix long addon", PrefixRule("bg"), "D:/s/bg.p1.tif", true, "p1"},
    {"prefix long addon", PrefixRule("bg"), "D:/s/b.p1.tif", false, "bp1"},
    {"suffix", SuffixRule(), "D:/s/p012.b.tif", true, "p012"},
    {"suffix", SuffixRule(), "D:/s/p.012.b.tif", false, "p012"},
    {"suffix", SuffixRule(), "D:/s/b.p012.tif", false, "p012"},
    {"suffix", SuffixRule(), "D:/s/b.tif", true, ""},  // a stem without a dot is compared whole
    {"suffix", SuffixRule(), "D:/s/p012b.tif", false, "p012"},
    {"none", NoneRule(), "D:/s/p.012.tif", true, "p.012"},
    {"none", NoneRule(), "D:/s/cover.JPG", true, "cover"},
    {"none", NoneRule(), "D:/s/p012.png", true, "p012"},
    {"custom, other position", {1, 0, "b", 1}, "D:/s/b.p1.tif", false, "p1"},
    {"custom, other position, no addon", {1, 0, "", 1}, "D:/s/b.p1.tif", true, "bp1"},
};

TEST_F(NamingRulesTest, AcceptanceAndPicNamesByRule)
{
    // Both functions are asked for each row, because the base name is defined for refused files
    // too and must not depend on acceptance.
    for (const NamingCase& c : kNamingCases) {
        SCOPED_TRACE(std::string(c.rule) + ": " + c.path);
        SettingsStore settings = Use(c.naming);
        EXPECT_EQ(IsAcceptedInput(c.path, settings), c.accepted);
        EXPECT_EQ(PicBaseName(c.path, settings), c.pic);
    }
}

TEST_F(NamingRulesTest, AMissingSettingsFileMeansTheSkRule)
{
    SettingsStore settings(m_folder.str() + "settings.ini");
    EXPECT_TRUE(IsAcceptedInput("/s/p1.sep.tif", settings));
    EXPECT_FALSE(IsAcceptedInput("/s/p1.tif", settings));
    // The defaults differ from the SkRule() settings used elsewhere: sep is removed, giving p1 and
    // not p1.sep, and Scan Tailor names are not recognised, so 0001_0012.tiff is page 1 and not
    // 12.
    EXPECT_EQ(PicBaseName("/s/p1.sep.tif", settings), "p1");
    EXPECT_EQ(PageNumberOf("0001_0012.tiff", settings), 1);
}

TEST_F(NamingRulesTest, SettingsAreReadWhenTheRuleIsUsed)
{
    const std::string path = "/s/b.p012.sep.tif";
    SettingsStore settings = Use(SkRule());
    EXPECT_TRUE(IsAcceptedInput(path, settings));
    EXPECT_EQ(PicBaseName(path, settings), "b.p012.sep");

    // The returned store is dropped on purpose; the one made above has to notice the change. The
    // same name is first accepted for its sep, then for its leading b, and is refused at last
    // because its final part is sep and not b.
    Use(PrefixRule());
    EXPECT_TRUE(IsAcceptedInput(path, settings));
    EXPECT_EQ(PicBaseName(path, settings), "p012sep");

    Use(SuffixRule());
    EXPECT_FALSE(IsAcceptedInput(path, settings));
}

TEST_F(NamingRulesTest, PageNumbers)
{
    struct Case {
        const char* name;
        int withScanTailor;
        int without;
    };
    // Normally the first run of digits in the file name counts, so p12a5 gives 12, and -1 means
    // there is none. A Scan Tailor name has four characters, an underscore, four more and exactly
    // .tiff, and only the part after the underscore counts: ab12_0034.tiff gives 34, and
    // 0001_page.tiff gives -1 despite its 0001. Too large numbers stop at INT_MAX, but leading
    // zeros do not make a number large.
    const Case cases[] = {
        {"p012.sep.tif", 12, 12},
        {"scan_0012.tif", 12, 12},
        {"p12a5.bmp", 12, 12},
        {"cover.jpg", -1, -1},
        {"p0.gif", 0, 0},
        {"12.34.tif", 12, 12},
        {"p.tif", -1, -1},
        {"/book7/cover.tif", -1, -1},  // digits of a folder never count
        {"0001_0012.tiff", 12, 1},
        {"ab12_0034.tiff", 34, 12},
        {"0001_1234.tiff", 1234, 1},
        {"0001_123.tiff", 1, 1},  // a stem of 8 characters is no Scan Tailor name
        {"0001_0012.tif", 1, 1},
        {"0001_0012.TIFF", 1, 1},
        {"0001-0012.tiff", 1, 1},
        {"0001_page.tiff", -1, 1},
        {"p2147483647.tif", INT_MAX, INT_MAX},
        {"p2147483648.tif", INT_MAX, INT_MAX},
        {"p99999999999999999999999.tif", INT_MAX, INT_MAX},
        {"p0000000000000000000005.tif", 5, 5},
    };
    SettingsStore on = Use(SkRule());
    for (const Case& c : cases)
        EXPECT_EQ(PageNumberOf(c.name, on), c.withScanTailor) << c.name;

    // Only the switch differs from the first pass, so each difference between the two columns
    // comes from the Scan Tailor names.
    NamingSettings off = SkRule();
    off.recognizeScanTailor = 0;
    SettingsStore offStore = Use(off);
    for (const Case& c : cases)
        EXPECT_EQ(PageNumberOf(c.name, offStore), c.without) << c.name;
}

}  // namespace
