// The portable and the installed program folder: where settings.ini and the work folders are, and a first
// start in each.

#include "app/FolderLayout.h"
#include "app/PrepareEnvironment.h"

#include "fakes/FakeSystemInfo.h"
#include "fakes/FakeUserPrompts.h"
#include "settings/SettingsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillory {
namespace {

namespace fs = std::filesystem;
using testing::FakeSystemInfo;
using testing::FakeUserPrompts;
using testing::TempFolder;

// A complete program folder in program/, the user's XDG folders in home/.
class FolderLayoutTest : public ::testing::Test {
protected:
    // Lays out what a start checks for: the two tools, the help folder and the languages folder.
    // No marker is written, so the layout is portable until Install(). The home folder is only
    // named, not made, which lets tests see whether a start creates it.
    FolderLayoutTest()
    {
        fs::create_directories(root.path() / "program/help");
        fs::create_directories(root.path() / "program/languages");
        root.Write("program/fi_c44");
        root.Write("program/djvm");
        // The identifier equals system.languageId set below. This match is why a first start is
        // expected to choose "russian", the name of this file without its extension.
        root.Write("program/languages/russian.ini", "[General]\nLanguage_Identifier_MSDN=0x0419\n");
        system.modulePath = Program() + "quillory";
        // These two have no slash at the end, unlike Program(), so tests add "/quillory" with its
        // own slash.
        system.configFolder = root.str() + "home/.config";
        system.cacheFolder = root.str() + "home/.cache";
        system.languageId = 0x0419;
    }
    std::string Program() const { return root.str() + "program/"; }
    // The text has no data line, so help and languages stay in the program folder. A test that
    // needs one writes the marker again afterwards.
    void Install() const { root.Write(std::string("program/") + kInstalledMarker, "installed\n"); }

    TempFolder root;
    FakeSystemInfo system;
    FakeUserPrompts prompts;
};

TEST_F(FolderLayoutTest, PathsOfEachLayout)
{
    const std::string home = root.str() + "home/";
    const struct {
        const char* name;
        bool installed;
        std::string settings;
        std::string work;
    } cases[] = {
        {"portable", false, Program() + "settings.ini", Program() + "tmp/"},
        {"installed", true, home + ".config/quillory/settings.ini", home + ".cache/quillory/tmp/"},
    };
    // Portable has to come first: Install() is not undone within a test, so any later case would
    // be an installed one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.installed)
            Install();
        AppPaths paths = PathsForProgramFolder(Program(), system);
        EXPECT_EQ(paths.programFolder, Program());
        EXPECT_EQ(paths.helpFolder, Program() + "help/");
        EXPECT_EQ(paths.languagesFolder, Program() + "languages/");
        EXPECT_EQ(paths.encoderPath, Program() + "fi_c44");
        EXPECT_EQ(paths.djvmPath, Program() + "djvm");
        // Only the settings and the work folder depend on the layout; the other paths above are
        // the same for both cases.
        EXPECT_EQ(paths.settingsPath, c.settings);
        EXPECT_EQ(paths.workFolder, c.work);
        // Both subfolders hang on the work folder, so an installed program gets
        // home/.cache/quillory/tmp/images/ and a portable one program/tmp/images/.
        EXPECT_EQ(paths.picsFolder, c.work + "images/");
        EXPECT_EQ(paths.splitFolder, c.work + "file/");
    }
}

// A relative data path counts from the program folder: "../share/quillory" seen from program/ is
// share/quillory/ beside it, and "../.." is the parent of the temporary folder. The line may
// follow other text, and may lack the final newline or carry a slash at its end. Without it the
// program folder is used. Nothing here creates these folders, so the paths are worked out without
// them.
TEST_F(FolderLayoutTest, TheMarkersDataLineNamesTheFolderOfHelpAndLanguages)
{
    const struct {
        const char* marker;
        std::string data;
    } cases[] = {
        {"installed\n", Program()},
        {"This folder is installed.\ndata=../share/quillory\n", root.str() + "share/quillory/"},
        {"data=../share/quillory/", root.str() + "share/quillory/"},
        {"data=../..", root.path().parent_path().string() + "/"},
        {"data=/opt/quillory/share", "/opt/quillory/share/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker);
        root.Write(std::string("program/") + kInstalledMarker, c.marker);
        AppPaths paths = PathsForProgramFolder(Program(), system);
        EXPECT_EQ(paths.helpFolder, c.data + "help/");
        EXPECT_EQ(paths.languagesFolder, c.data + "languages/");
        // The tools do not move with the data line; they are looked for beside the program.
        EXPECT_EQ(paths.encoderPath, Program() + "fi_c44");
    }
}

TEST_F(FolderLayoutTest, AnInstalledFolderStartsWithHelpAndLanguagesOnlyInItsDataFolder)
{
    Install();
    root.Write(std::string("program/") + kInstalledMarker, "data=../share/quillory\n");
    // The target's parent must exist before the renames, which move the folders away so that the
    // program folder has neither.
    fs::create_directories(root.path() / "share/quillory");
    fs::rename(root.path() / "program/help", root.path() / "share/quillory/help");
    fs::rename(root.path() / "program/languages", root.path() / "share/quillory/languages");
    std::optional<AppPaths> paths = PrepareEnvironment(system, prompts);
    ASSERT_TRUE(paths);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(ReadString(paths->settingsPath, "General", "Language"), "russian");  // found in share/quillory/

    // The second start fails although the first succeeded, so the check is made at each start and
    // looks in the data folder.
    fs::remove_all(root.path() / "share/quillory/help");
    EXPECT_FALSE(PrepareEnvironment(system, prompts));
    EXPECT_EQ(prompts.messages, std::vector<std::string> {"The \"help\" folder is not found."});
}

TEST_F(FolderLayoutTest, OnlyAMarkerFileMakesAFolderInstalled)
{
    fs::create_directories(Program() + kInstalledMarker);  // a folder of that name is no marker
    EXPECT_EQ(PathsForProgramFolder(Program(), system).settingsPath, Program() + "settings.ini");
}

TEST_F(FolderLayoutTest, FirstStartInEachLayoutGuessesTheLanguageAndWritesOnlyWhereTheLayoutKeepsSettings)
{
    const std::string config = system.configFolder + "/quillory/";
    const std::string cache = system.cacheFolder + "/quillory/";
    // Portable runs first, because the marker stays once it is written.
    for (bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "installed" : "portable");
        if (installed)
            Install();
        std::optional<AppPaths> paths = PrepareEnvironment(system, prompts);
        ASSERT_TRUE(paths);
        EXPECT_TRUE(prompts.messages.empty());
        EXPECT_EQ(ReadString(paths->settingsPath, "General", "Language"), "russian");
        EXPECT_EQ(ReadString(paths->settingsPath, "General", "EditOutSuffix"), "out");
        EXPECT_FALSE(fs::exists(paths->workFolder)) << "tmp/ is made by the first run";
        // Each start may write settings in one place only: beside the program when portable, under
        // the config folder when installed.
        EXPECT_EQ(fs::exists(Program() + "settings.ini"), !installed);
        EXPECT_EQ(fs::is_directory(config), installed);
        EXPECT_EQ(fs::is_directory(cache), installed);
        // The parents are in the list too: home/.config and home/.cache did not exist, so the
        // start makes them as well, and they must be closed to other users.
        for (const std::string& made : {system.configFolder, config, system.cacheFolder, cache}) {
            if (installed) {
                EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
            }
        }
        // Without this the portable settings would still be there in the installed pass, where the
        // check above expects none, and in the list of entries below.
        fs::remove(Program() + "settings.ini");
    }
    // The program folder got nothing of the user's.
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(Program()))
        entries.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no fixed order. The marker's name is expected to sort
    // between "help" and "languages", so another name may need another place in the list.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string> {"djvm", "fi_c44", "help", kInstalledMarker, "languages"}));
}

TEST_F(FolderLayoutTest, InstalledStartReadsTheUsersExistingSettings)
{
    Install();
    root.Write(
        "home/.config/quillory/settings.ini", "[General]\nLanguage=english\nEditOutSuffix=new\n[Current]\na=1\n");
    root.Write("program/settings.ini", "[General]\nEditOutSuffix=program\n");  // not the user's: never read

    std::optional<AppPaths> paths = PrepareEnvironment(system, prompts);
    ASSERT_TRUE(paths);
    EXPECT_EQ(ReadString(paths->settingsPath, "General", "Language"), "english");  // no new guess
    EXPECT_EQ(ReadString(paths->settingsPath, "General", "EditOutSuffix"), "new");
    // The start is expected to empty [Current]: a=1 was in the file and is gone, while the
    // [General] values above survive.
    EXPECT_EQ(ReadString(paths->settingsPath, "Current", "a"), "");
    // Compared as a whole text, so any write to the program's own settings.ini would show.
    EXPECT_EQ(root.Read("program/settings.ini"), "[General]\nEditOutSuffix=program\n");
}

TEST_F(FolderLayoutTest, StartChecksAreTheSameInBothLayouts)
{
    for (bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "installed" : "portable");
        if (installed)
            Install();
        fs::remove(Program() + "djvm");
        // The messages pile up in the fake, so without clearing, the second pass would find two.
        prompts.messages.clear();
        EXPECT_FALSE(PrepareEnvironment(system, prompts));
        EXPECT_EQ(prompts.messages, std::vector<std::string> {"File \"djvm\" not found."});
        EXPECT_FALSE(fs::exists(root.path() / "home")) << "a failed check makes no user folder";
        // Put back so that the next pass starts from a complete folder and fails for the missing
        // djvm alone.
        root.Write("program/djvm");
    }
}

TEST_F(FolderLayoutTest, UserFoldersThatCannotBeMadeFailTheStartWithTheirNamesAndTheXdgVariables)
{
    Install();
    // A plain file in place of the home folder makes creating anything below it fail, whatever
    // rights the user running the test has.
    root.Write("home", "a file where the home folder should be");
    EXPECT_FALSE(PrepareEnvironment(system, prompts));
    EXPECT_EQ(prompts.messages,
        std::vector<std::string> {"Quillory cannot make its folders " + system.configFolder + "/quillory and "
            + system.cacheFolder + "/quillory. Set XDG_CONFIG_HOME and XDG_CACHE_HOME to folders you can write."});
    // The failed start must not fall back to the portable place for its settings.
    EXPECT_FALSE(fs::exists(Program() + "settings.ini"));
}

TEST_F(FolderLayoutTest, ASettingsFolderThatCannotBeWrittenKeepsItsSettingsAndTheDefaultsInMemoryWithAWarning)
{
    const struct {
        const char* name;
        const char* settings;  // in the folder before the start; none when null
        const char* language;
    } cases[] = {
        {"first start", nullptr, "russian"},
        {"older settings", "[General]\nLanguage=english\nEditOutSuffix=mine\n", "english"},
    };
    // Both cases use the installed layout; what differs is whether the user's folder already holds
    // settings.
    Install();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        system.configFolder = root.str() + c.name + "/.config";  // a held file stays held: a folder each
        const std::string folder = system.configFolder + "/quillory";
        fs::create_directories(folder);
        if (c.settings)
            root.Write(std::string(c.name) + "/.config/quillory/settings.ini", c.settings);
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);  // read-only for root too
        prompts.messages.clear();

        std::optional<AppPaths> paths = PrepareEnvironment(system, prompts);

        // Rights are given back before the first ASSERT, since an assertion that returns early
        // would otherwise leave a folder whose contents the cleanup could not remove.
        fs::permissions(folder, fs::perms::owner_all);
        ASSERT_TRUE(paths);
        ASSERT_EQ(prompts.messages.size(), 1u);
        // The spaces on both sides make sure that the folder's name stands alone in the message,
        // with nothing joined to it.
        EXPECT_NE(prompts.messages[0].find(" " + folder + " "), std::string::npos) << prompts.messages[0];
        EXPECT_NE(prompts.messages[0].find("XDG_CONFIG_HOME"), std::string::npos) << prompts.messages[0];
        EXPECT_EQ(ReadString(paths->settingsPath, "General", "Language"), c.language);
        EXPECT_EQ(ReadString(paths->settingsPath, "General", "EditOutSuffix"), c.settings ? "mine" : "out");
        // Neither case sets this key, so "b" must come from the defaults, also when older settings
        // were read.
        EXPECT_EQ(ReadString(paths->settingsPath, "General", "EditFileAddon2"), "b");
        // The folder can be written again by now, yet the value must stay in memory only, as the
        // check of the file below shows.
        WriteString(paths->settingsPath, "General", "m_addon2", "1");  // held until the program ends
        EXPECT_EQ(ReadString(paths->settingsPath, "General", "m_addon2"), "1");
        // The file on disk is as it was before the start: the older text unchanged, or reading as
        // empty where there was none.
        EXPECT_EQ(root.Read(std::string(c.name) + "/.config/quillory/settings.ini"), c.settings ? c.settings : "");
    }
}

}  // namespace
}  // namespace quillory
