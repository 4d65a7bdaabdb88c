/*
 * Checks which files become list entries, for picked paths and for folders on disk. A test writes
 * its naming rule through Use, calls the function and compares the entries as "name <- path"
 * texts.
 */
#include "filelist/AcceptedInputs.h"

#include "support/NamingSettingsFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace quillory;
using namespace quillory::testing;

namespace {

std::vector<std::string> Describe(std::vector<FileEntry> entries)
{
    std::vector<std::string> result;
    for (const FileEntry& entry : entries)
        result.push_back(entry.name + " <- " + entry.path);
    return result;
}

// A directory listing comes in no particular order, so folder results are sorted before they are
// compared.
std::vector<std::string> Sorted(std::vector<std::string> texts)
{
    std::sort(texts.begin(), texts.end());
    return texts;
}

class AcceptedInputsTest : public ::testing::Test {
protected:
    SettingsStore Use(const NamingSettings& naming) { return SettingsStore(WriteNamingSettings(m_settings, naming)); }

    // Two folders, so that the settings file is not among the files listed from m_scans.
    TempFolder m_settings;
    TempFolder m_scans;
};

TEST_F(AcceptedInputsTest, PickedFilesKeepTheirOrderAndDuplicates)
{
    std::vector<std::string> picked
        = {"/d/p2.sep.tif", "/d/p1.tif", "/e/p1.sep.jpg", "/d/p2.sep.tif", "/d/p3.sep.png", "/x.sep.y/p4.gif"};
    // "/d/p1.tif" has no ".sep." and drops out, while p4.gif passes although only its folder's
    // name holds it. The repeated p2 stays twice. These paths need not exist on disk.
    EXPECT_EQ(Describe(AcceptedFiles(picked, Use(SkRule()))),
        (std::vector<std::string> {"p2.sep.tif <- /d/p2.sep.tif", "p1.sep.jpg <- /e/p1.sep.jpg",
            "p2.sep.tif <- /d/p2.sep.tif", "p3.sep.png <- /d/p3.sep.png", "p4.gif <- /x.sep.y/p4.gif"}));
    EXPECT_EQ(Describe(AcceptedFiles(picked, Use(NoneRule()))).size(), 6u);
    EXPECT_TRUE(AcceptedFiles({}, Use(SkRule())).empty());
}

TEST_F(AcceptedInputsTest, FolderSkipsHiddenFilesFoldersAndSubFolders)
{
    m_scans.Write("p1.sep.tif");
    m_scans.Write("p 2.sep.JPG");
    m_scans.Write("p3.sep.png");
    m_scans.Write(".p4.sep.tif");
    m_scans.Write("sub/p5.sep.tif");
    m_scans.Write("p6.tif");
    m_scans.Write("notes.txt");
    // Names that pass the rule on things that differ on disk: a folder and a link to a folder are
    // skipped, while p7, a link to a file, is accepted under the link's own name.
    std::filesystem::create_directory(m_scans.path() / "folder.sep.tif");
    std::filesystem::create_directory_symlink(m_scans.path() / "sub", m_scans.path() / "link.sep.tif");
    std::filesystem::create_symlink(m_scans.path() / "p6.tif", m_scans.path() / "p7.sep.tif");
    const std::string folder = m_scans.str();

    auto sk = AcceptedFilesOfFolder(folder, Use(SkRule()));
    ASSERT_TRUE(sk);
    EXPECT_EQ(Sorted(Describe(*sk)),
        (std::vector<std::string> {"p 2.sep.JPG <- " + folder + "p 2.sep.JPG", "p1.sep.tif <- " + folder + "p1.sep.tif",
            "p3.sep.png <- " + folder + "p3.sep.png", "p7.sep.tif <- " + folder + "p7.sep.tif"}));

    auto none = AcceptedFilesOfFolder(folder, Use(NoneRule()));
    ASSERT_TRUE(none);
    // The four from above and p6.tif; notes.txt stays out even without a naming rule.
    EXPECT_EQ(none->size(), 5u);  // p6.tif too
}

TEST_F(AcceptedInputsTest, FolderWithoutFinalSeparatorGivesTheSamePaths)
{
    std::string file = m_scans.Write("p1.sep.tif");
    auto entries = AcceptedFilesOfFolder(m_scans.path().string(), Use(SkRule()));
    ASSERT_TRUE(entries);
    EXPECT_EQ(Describe(*entries), (std::vector<std::string> {"p1.sep.tif <- " + file}));
}

TEST_F(AcceptedInputsTest, FolderWithoutAcceptedFilesGivesAnEmptyList)
{
    m_scans.Write("p1.tif");
    auto entries = AcceptedFilesOfFolder(m_scans.str(), Use(SkRule()));
    // A listed folder without matches gives a value holding an empty list, which FillFromFolder
    // tells apart from no value: the first clears the window's list, the second keeps it.
    ASSERT_TRUE(entries);
    EXPECT_TRUE(entries->empty());
}

TEST_F(AcceptedInputsTest, AFolderThatCannotBeListedGivesNothing)
{
    std::string file = m_scans.Write("p1.sep.tif");
    SettingsStore settings = Use(SkRule());
    // Both a missing path and a plain file count as folders that cannot be listed, even though the
    // file's own name fits the rule.
    EXPECT_FALSE(AcceptedFilesOfFolder(m_scans.str() + "missing", settings));
    EXPECT_FALSE(AcceptedFilesOfFolder(file, settings));
}

}  // namespace
