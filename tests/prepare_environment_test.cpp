/*
 * Checks the start-up step that takes the program's folder from the executable's path, looks for
 * the parts it needs there, and fills settings.ini with defaults before it returns the paths. Each
 * test lays out a temporary folder as the program folder, points the fake system at an executable
 * in it, and looks at what the step returned, showed the user or wrote. The folder checks come
 * before any writing, so a failed one leaves no settings file behind.
 */
#include "app/PrepareEnvironment.h"

#include "fakes/FakeSystemInfo.h"
#include "fakes/FakeUserPrompts.h"
#include "settings/SettingsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace quillory {
namespace {

namespace fs = std::filesystem;
using testing::FakeSystemInfo;
using testing::FakeUserPrompts;
using testing::TempFolder;

// A complete program folder: help/, languages/, fi_c44 and djvm.
class PrepareEnvironmentTest : public ::testing::Test {
protected:
    PrepareEnvironmentTest()
    {
        fs::create_directories(folder.path() / "help");
        fs::create_directories(folder.path() / "languages");
        folder.Write("fi_c44", "#!/bin/sh\n");
        folder.Write("djvm", "#!/bin/sh\n");
        // No such executable is made: only the folder part of the path is used.
        system.modulePath = folder.str() + "quillory";
        // The same identifier as in the russian.ini that two tests add; without that file the
        // language becomes english.
        system.languageId = 0x0419;
    }

    // Gives no value when a check failed, and the reason is then in prompts.messages. A test that
    // needs section Current to survive must pass Keep.
    std::optional<AppPaths> Prepare(CurrentSection current = CurrentSection::Delete)
    {
        return PrepareEnvironment(system, prompts, current);
    }
    // A missing key reads as "", the same as one stored empty, so "" alone does not show which it
    // was.
    std::string Setting(const std::string& section, const std::string& key) const
    {
        return ReadString(folder.str() + "settings.ini", section, key);
    }

    TempFolder folder;
    FakeSystemInfo system;
    FakeUserPrompts prompts;
};

TEST(ProgramFolderOf, IsTheFolderOfTheExecutable)
{
    // The path is cut after its last slash and the slash is kept, since callers append names to it
    // directly. The executable's own name and extension do not matter.
    EXPECT_EQ(ProgramFolderOf("/opt/Quillory/quillory"), "/opt/Quillory/");
    EXPECT_EQ(ProgramFolderOf("/home/u/.local/Quillory/quillory-cli"), "/home/u/.local/Quillory/");
    EXPECT_EQ(ProgramFolderOf("/opt/Quillory/quillory.bin"), "/opt/Quillory/");
    // A module path without a folder (unreadable /proc/self/exe) gives the current folder, made absolute.
    EXPECT_EQ(ProgramFolderOf("quillory"), std::filesystem::current_path().string() + "/");
    EXPECT_EQ(ProgramFolderOf(""), std::filesystem::current_path().string() + "/");
}

TEST_F(PrepareEnvironmentTest, FirstStartWritesTheGeneralSectionWithTheDefaults)
{
    auto paths = Prepare();
    ASSERT_TRUE(paths);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(paths->programFolder, folder.str());
    EXPECT_EQ(paths->helpFolder, folder.str() + "help/");
    EXPECT_EQ(paths->encoderPath, folder.str() + "fi_c44");
    EXPECT_EQ(paths->djvmPath, folder.str() + "djvm");
    EXPECT_EQ(paths->languagesFolder, folder.str() + "languages/");
    EXPECT_EQ(paths->settingsPath, folder.str() + "settings.ini");
    EXPECT_EQ(paths->picsFolder, folder.str() + "tmp/images/");
    EXPECT_EQ(paths->splitFolder, folder.str() + "tmp/file/");
    // The whole text is compared, so the order of the keys and the line ends count as well as the
    // values. A default added, moved or changed has to be changed here too.
    EXPECT_EQ(folder.Read("settings.ini"),
        "[General]\n"
        "Language=english\n"
        "CheckOpenConverted=1\n"
        "EditOutSuffix=out\n"
        "CheckOpenInserted=1\n"
        "CheckOutputDesktop=1\n"
        "m_addon2=3\n"
        "EditFileAddon2=b\n"
        "SliderBg=0\n"
        "CheckRecognizeSTFilenames=1\n"
        "CheckMaskWithPages=1\n"
        "CheckAskReplace=1\n");
    // picsFolder and splitFolder are only names at this point; preparing does not make them.
    EXPECT_FALSE(fs::exists(folder.path() / "tmp"));
}

struct CheckCase {
    const char* name;
    std::function<void(const TempFolder&)> breakFolder;
    const char* message;
};

TEST_F(PrepareEnvironmentTest, AFailedCheckShowsItsMessageAndWritesNothing)
{
    // The inner lambda runs after the outer one has returned, so it copies the pointer. That
    // pointer stays valid because each entry passed in is a string literal.
    auto removeAll
        = [](const char* entry) { return [entry](const TempFolder& f) { fs::remove_all(f.path() / entry); }; };
    // The folder has to go first, as a file cannot be written under a name that a folder holds.
    auto replaceByFile = [](const char* entry) {
        return [entry](const TempFolder& f) {
            fs::remove_all(f.path() / entry);
            f.Write(entry, "not a folder");
        };
    };
    auto replaceByFolder = [](const char* entry) {
        return [entry](const TempFolder& f) {
            fs::remove_all(f.path() / entry);
            fs::create_directories(f.path() / entry);
        };
    };
    const CheckCase cases[] = {
        {"no help folder", removeAll("help"), "The \"help\" folder is not found."},
        {"a file named help", replaceByFile("help"), "The \"help\" folder is not found."},
        {"no encoder", removeAll("fi_c44"), "File \"fi_c44\" not found."},
        {"no djvm", removeAll("djvm"), "File \"djvm\" not found."},
        {"no languages folder", removeAll("languages"), "Folder \"languages\" is not found."},
        {"a file named languages", replaceByFile("languages"), "Folder \"languages\" is not found."},
        {"the first failed check speaks",
            [](const TempFolder& f) {
                // With both gone only the message for help is expected, so help is checked before
                // djvm and the checks stop at the first failure.
                fs::remove_all(f.path() / "djvm");
                fs::remove_all(f.path() / "help");
            },
            "The \"help\" folder is not found."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the damage of one out of the next, and leaves the
        // fixture's own folder whole for the check after the loop.
        TempFolder program;
        fs::create_directories(program.path() / "help");
        fs::create_directories(program.path() / "languages");
        program.Write("fi_c44");
        program.Write("djvm");
        c.breakFolder(program);
        system.modulePath = program.str() + "quillory";
        // The fake collects messages across calls; without this each case would also see those of
        // the cases before it.
        prompts.messages.clear();

        EXPECT_FALSE(Prepare());
        EXPECT_EQ(prompts.messages, std::vector<std::string> {c.message});
        EXPECT_FALSE(fs::exists(program.path() / "settings.ini"));
    }
    // A folder named like a tool passes its check: the check asks only for an entry.
    replaceByFolder("fi_c44")(folder);
    // modulePath still names the last case's folder, which went away with its TempFolder, so it is
    // set back to the fixture's.
    system.modulePath = folder.str() + "quillory";
    EXPECT_TRUE(Prepare());
}

TEST_F(PrepareEnvironmentTest, FirstStartTakesTheLanguageFileOfTheUsersLanguage)
{
    // The file is chosen by its identifier, 0x0419, which equals system.languageId. What gets
    // stored is the file's name without the extension, not the Language value inside it.
    folder.Write("languages/russian.ini", "[General]\nLanguage=Русский\nLanguage_Identifier_MSDN=0x0419\n");
    ASSERT_TRUE(Prepare());
    EXPECT_EQ(Setting("General", "Language"), "russian");
}

TEST_F(PrepareEnvironmentTest, AnExistingEmptySettingsFileGetsDefaultsButNoLanguageGuess)
{
    // This language file would match as in the test before. Only the settings file being there,
    // even empty, stops the guess.
    folder.Write("languages/russian.ini", "[General]\nLanguage_Identifier_MSDN=0x0419\n");
    folder.Write("settings.ini");
    ASSERT_TRUE(Prepare());
    EXPECT_EQ(Setting("General", "Language"), "english");
    EXPECT_EQ(Setting("General", "EditOutSuffix"), "out");
    EXPECT_EQ(Setting("General", "m_addon2"), "3");
}

TEST_F(PrepareEnvironmentTest, StoredValuesStayAndEmptyOnesGetTheirDefault)
{
    // An empty value is treated like a missing one, while a stored "0" is a value and stays. The
    // line ends are CRLF so that the last check can show that a default is filled into its own
    // line and the line ends are kept.
    folder.Write("settings.ini",
        "[General]\r\nCheckOpenConverted=0\r\nCheckOpenInserted=\r\nLanguage=\r\nEditOutSuffix=new\r\n"
        "DjVuTargetInputFile=/books/a.djvu\r\n");
    ASSERT_TRUE(Prepare());
    EXPECT_EQ(Setting("General", "CheckOpenConverted"), "0");
    EXPECT_EQ(Setting("General", "CheckOpenInserted"), "1");
    EXPECT_EQ(Setting("General", "Language"), "english");
    EXPECT_EQ(Setting("General", "EditOutSuffix"), "new");
    EXPECT_EQ(Setting("General", "DjVuTargetInputFile"), "/books/a.djvu");
    EXPECT_EQ(Setting("General", "CheckBsf"), "");  // no default
    EXPECT_TRUE(
        folder.Read("settings.ini").starts_with("[General]\r\nCheckOpenConverted=0\r\nCheckOpenInserted=1\r\n"));
}

TEST_F(PrepareEnvironmentTest, SectionCurrentIsDeletedUnlessKept)
{
    const std::string before = "[General]\nLanguage=english\n[Current]\npage1.sep.tif=1,0,2,10\n";
    folder.Write("settings.ini", before);
    // Keep comes first because both calls work on the same file; after the second one there is no
    // section left to keep.
    ASSERT_TRUE(Prepare(CurrentSection::Keep));
    EXPECT_EQ(Setting("Current", "page1.sep.tif"), "1,0,2,10");

    ASSERT_TRUE(Prepare());
    EXPECT_EQ(Setting("Current", "page1.sep.tif"), "");
    // An emptied section would also read as "", so the text itself is searched to show that the
    // header went too.
    EXPECT_EQ(folder.Read("settings.ini").find("[Current]"), std::string::npos);
}

TEST_F(PrepareEnvironmentTest, AReadOnlyProgramFolderRunsOnWithTheDefaultsInMemory)
{
    // Without write permission no file can be made in the folder, while the execute permission
    // still lets its entries be reached.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    auto paths = Prepare();
    // Set back before the first ASSERT, which would leave the test at once on failure, with a
    // folder whose entries cannot be deleted.
    fs::permissions(folder.path(), fs::perms::owner_all);
    ASSERT_TRUE(paths);
    EXPECT_TRUE(prompts.messages.empty());  // its runs name the folder (the run lock)
    EXPECT_FALSE(fs::exists(folder.path() / "settings.ini"));
    // No settings file exists, so these values come from what the settings store holds in memory
    // for this path.
    EXPECT_EQ(ReadString(paths->settingsPath, "General", "EditOutSuffix"), "out");
    EXPECT_EQ(ReadString(paths->settingsPath, "General", "EditFileAddon2"), "b");
}

}  // namespace
}  // namespace quillory
