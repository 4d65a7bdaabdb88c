/*
 * Checks that the gamma and flags bytes of a page's INFO can be read, kept while the page is
 * rebuilt, and written into the new file. The tests build single pages with chosen bytes, call the
 * reader or writer by path, and compare the whole file afterwards, so a write that touched
 * anything else would show.
 */
#include "djvu/IffWalker.h"

#include "support/IffBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillory {
namespace {

using namespace testing;

// An INFO chunk with the given gamma and flags bytes.
std::string InfoWith(std::uint8_t gamma, std::uint8_t flags)
{
    // The chunk header takes 8 bytes, and gamma and flags are bytes 8 and 9 of the data, the last
    // two of ten.
    std::string info = Info(2550, 3300, 300);
    info[8 + 8] = char(gamma);
    info[8 + 9] = char(flags);
    return info;
}

TEST(InfoGammaFlagsTest, ReadsTheLastInfoAndWritesThemBack)
{
    TempFolder folder;
    std::string page = folder.Write("p.djvu", DjVuFile(Form("DJVU", {InfoWith(18, 6), Chunk("Sjbz", "mask")})));
    WalkResult<std::optional<InfoGammaFlags>> read = ReadInfoGammaFlags(page);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.value, (InfoGammaFlags {18, 6}));

    // The rebuilt page has other values and one more chunk, so the bytes must be found by walking
    // the new file.
    std::string rebuilt = DjVuFile(Form("DJVU", {InfoWith(22, 1), Chunk("Sjbz", "mask"), Chunk("BG44", "bg")}));
    folder.Write("p.djvu", rebuilt);
    WalkResult<int> written = WriteInfoGammaFlags(page, *read.value);
    ASSERT_TRUE(written.ok()) << written.error;
    EXPECT_EQ(written.value, 1);
    std::string expected = rebuilt;
    expected[4 + 12 + 8 + 8] = char(18);  // marker, FORM header and type, INFO header
    expected[4 + 12 + 8 + 9] = char(6);
    EXPECT_EQ(folder.Read("p.djvu"), expected);
}

TEST(InfoGammaFlagsTest, ShortOrMissingInfoGivesNothingAndIsNotWritten)
{
    TempFolder folder;
    // Eight bytes of data end just before the gamma, so there is nothing to read and the count of
    // INFO chunks written is 0.
    std::string shortInfo = DjVuFile(Form("DJVU", {Chunk("INFO", std::string(8, '\1')), Chunk("Sjbz", "m")}));
    std::string page = folder.Write("short.djvu", shortInfo);
    EXPECT_FALSE(ReadInfoGammaFlags(page).value);
    EXPECT_EQ(WriteInfoGammaFlags(page, {18, 6}).value, 0);
    EXPECT_EQ(folder.Read("short.djvu"), shortInfo);
    EXPECT_FALSE(ReadInfoGammaFlags(folder.Write("none.djvu", DjVuFile(Form("DJVU", {Chunk("Sjbz", "m")})))).value);
}

TEST(InfoGammaFlagsTest, ReadOnlyFileIsReadAndErrorsNameTheFile)
{
    TempFolder folder;
    std::string page = folder.Write("p.djvu", DjVuFile(Form("DJVU", {InfoWith(22, 5)})));
    // Reading must not ask for write access, or this file could not be opened by an ordinary user.
    std::filesystem::permissions(page, std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadInfoGammaFlags(page).value, (InfoGammaFlags {22, 5}));
    std::string missing = folder.str() + "missing.djvu";
    WalkResult<int> written = WriteInfoGammaFlags(missing, {22, 1});
    EXPECT_FALSE(written.ok());
    EXPECT_NE(written.error.find(missing), std::string::npos);
    EXPECT_FALSE(ReadInfoGammaFlags(missing).ok());
}

}  // namespace
}  // namespace quillory
