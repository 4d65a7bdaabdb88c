/*
 * Checks the text that tells how many kilobytes a list of pics takes. The fixture makes files of
 * exact sizes in a temporary folder and hands their paths to SizeReportText with a default
 * LanguageTable. The last test goes through UpdateSizeReport instead and reads the label back from
 * in-memory controls.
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
    std::string File(const std::string& name, std::uintmax_t size) const
    {
        const std::string path = folder.Write(name);
        // Sets the length whatever Write put there, so a case of 3000000 bytes needs no content
        // string.
        fs::resize_file(path, size);
        return path;
    }
    std::string Text(const std::vector<std::string>& pics) const { return SizeReportText(pics, english); }

    TempFolder folder;
    LanguageTable english;
};

TEST_F(SizeReportTest, KilobytesWithTwoDecimalsAndADecimalComma)
{
    struct Case {
        std::uintmax_t bytes;
        const char* text;
    };
    // Bytes / 1024, rounded to two decimals: 3000000 gives 2929.6875, so 2929,69; 10 gives 0.0098,
    // so 0,01.
    for (const Case& c : {Case {1536, "1,50 KB"}, Case {512, "0,50 KB"}, Case {3000000, "2929,69 KB"},
             Case {1024, "1,00 KB"}, Case {10, "0,01 KB"}, Case {1, "0,00 KB"}}) {
        EXPECT_EQ(Text({File("a.djvu", c.bytes)}), c.text) << c.bytes;
    }
}

// The pics folder may hold pics of an older list, a view file and other files: only the list's pics count.
TEST_F(SizeReportTest, CountsThePicsOfTheListEachOnceAndNothingElseOfTheFolder)
{
    const std::string a = File("a.djvu", 1000);
    const std::string b = File("b.djvu", 536);
    File("old.djvu", 20000);
    File("view.djvu", 5000);
    fs::create_directories(folder.path() / "folder.djvu");

    // Counting a.djvu twice would make 2536 bytes, 2,48 KB.
    EXPECT_EQ(Text({a, b, a}), "1,50 KB");  // two entries of one pic
    // The missing file and the directory add nothing, which leaves 1000 / 1024 = 0.977.
    EXPECT_EQ(Text({a, folder.str() + "missing.djvu", (folder.path() / "folder.djvu").string()}), "0,98 KB");
}

TEST_F(SizeReportTest, EmptyWithoutPicBytes)
{
    // A sum of zero gives no text, while a single byte still reads 0,00 KB.
    EXPECT_EQ(Text({}), "");
    EXPECT_EQ(Text({File("empty.djvu", 0)}), "");
    EXPECT_EQ(Text({folder.str() + "missing/p1.djvu"}), "");
}

TEST_F(SizeReportTest, TheUnitFollowsTheLanguageAndTheTextGoesIntoTheSizeLabel)
{
    const std::string pic = File("a.djvu", 1536);
    LanguageTable russian {folder.Write("languages/russian.ini", "[DialogMain]\nIDS_STRING_KB=Кб\n")};
    MemoryControls controls;

    UpdateSizeReport({pic}, russian, controls);

    EXPECT_EQ(controls.GetText(ids::IDC_STATIC_SIZE), "1,50 Кб");
}

}  // namespace
}  // namespace quillory
