/*
 * Tests the text that gives the total size of the pics in a folder: which files count, how the
 * bytes become kilobytes, and when the text is empty. The tests make files of chosen sizes in a
 * temporary folder, and the last one follows the text into its label.
 */
#include "convert/SizeReport.h"

#include "app/ControlIds.h"
#include "platform/MemoryControls.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillory {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

class SizeReportTest : public ::testing::Test {
protected:
    void File(const std::string& name, std::uintmax_t size) const { fs::resize_file(folder.Write(name), size); }
    std::string Text() const { return SizeReportText(folder.str(), english); }

    TempFolder folder;
    LanguageTable english;
};

TEST_F(SizeReportTest, KilobytesWithTwoDecimalsAndADecimalComma)
{
    struct Case {
        std::uintmax_t bytes;
        const char* text;
    };
    // Bytes are divided by 1024 and rounded to the nearest hundredth: 3000000 / 1024 = 2929.6875
    // gives "2929,69". A single byte shows as "0,00 KB", not as an empty text.
    for (const Case& c : {Case {1536, "1,50 KB"}, Case {512, "0,50 KB"}, Case {3000000, "2929,69 KB"},
             Case {1024, "1,00 KB"}, Case {10, "0,01 KB"}, Case {1, "0,00 KB"}}) {
        File("a.djvu", c.bytes);
        EXPECT_EQ(Text(), c.text) << c.bytes;
    }
}

TEST_F(SizeReportTest, CountsPicsOnlyAndNotTheViewFile)
{
    File("a.DJV", 1000);
    File("b.djvu", 536);
    File("view.DJVU", 5000);
    File(".hidden.djvu", 5000);
    File("notes.txt", 5000);
    File("djvu", 5000);
    fs::create_directories(folder.path() / "folder.djvu");

    // 1000 + 536 = 1536 bytes; the extension counts in either case.
    EXPECT_EQ(Text(), "1,50 KB");
}

TEST_F(SizeReportTest, EmptyWithoutPicBytesOrWithoutTheFolder)
{
    EXPECT_EQ(Text(), "");
    File("empty.djvu", 0);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(SizeReportText(folder.str() + "missing/", english), "");
}

TEST_F(SizeReportTest, TheUnitFollowsTheLanguageAndTheTextGoesIntoTheSizeLabel)
{
    File("a.djvu", 1536);
    LanguageTable russian {folder.Write("languages/russian.ini", "[DialogMain]\nIDS_STRING_KB=Кб\n")};
    MemoryControls controls;

    UpdateSizeReport(folder.str(), russian, controls);

    EXPECT_EQ(controls.GetText(ids::IDC_STATIC_SIZE), "1,50 Кб");
}

}  // namespace
}  // namespace quillory
