/*
 * Checks how locale names, environment values and the text of user-dirs.dirs become Windows
 * language identifiers and folder paths. Most tests pass the values as arguments, with a null
 * pointer for an unset variable, and so leave the process alone. Those for the folders of
 * LinuxSystemInfo change HOME and the XDG variables of the whole process, so they must not run in
 * parallel with other tests in it. Folder results are expected without a trailing slash, except
 * for the root itself.
 */
#include "platform/LinuxSystemInfo.h"
#include "platform/LocaleLanguageId.h"
#include "platform/XdgBaseFolder.h"
#include "platform/XdgDesktopFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace quillory {
namespace {

TEST(LanguageIdOfLocale, MapsLocalesToWindowsIdentifiers)
{
    // The low ten bits of an identifier name the primary language and the upper six the regional
    // variant, so 0x0809 is language 9, variant 2. Encoding and letter case are ignored, and an
    // unlisted region takes the plain language, as ru_UA does. A modifier may count: sr_RS@latin
    // has its own row, while be_BY@latin equals be_BY. Unknown, empty, C and POSIX locales end at
    // 0x0409.
    const std::pair<const char*, std::uint16_t> cases[] = {{"ru_RU.UTF-8", 0x0419}, {"ru_UA.UTF-8", 0x0419},
        {"ru", 0x0419}, {"en_US.UTF-8", 0x0409}, {"en_GB.UTF-8", 0x0809}, {"en_AU", 0x0C09}, {"en_CA", 0x1009},
        {"en", 0x0409}, {"uk_UA.UTF-8", 0x0422}, {"be_BY.UTF-8", 0x0423}, {"be_BY@latin", 0x0423},
        {"de_DE.UTF-8", 0x0407}, {"de_AT", 0x0C07}, {"de_CH.UTF-8", 0x0807}, {"fr_FR.UTF-8", 0x040C}, {"fr_CA", 0x0C0C},
        {"es_ES.UTF-8", 0x0C0A}, {"es_MX", 0x080A}, {"es", 0x0C0A}, {"it_IT.UTF-8", 0x0410}, {"pl_PL.UTF-8", 0x0415},
        {"cs_CZ.UTF-8", 0x0405}, {"bg_BG.UTF-8", 0x0402}, {"zh_CN.UTF-8", 0x0804}, {"zh_TW.UTF-8", 0x0404},
        {"zh", 0x0804}, {"ja_JP.UTF-8", 0x0411}, {"pt_BR.UTF-8", 0x0416}, {"pt_PT", 0x0816}, {"RU_ru.utf8", 0x0419},
        {"sr_RS@latin", 0x281A}, {"C", 0x0409}, {"POSIX", 0x0409}, {"C.UTF-8", 0x0409}, {"", 0x0409},
        {"xx_YY.UTF-8", 0x0409}, {"eo.UTF-8", 0x0409}};
    for (const auto& [locale, id] : cases)
        EXPECT_EQ(LanguageIdOfLocale(locale), id) << '"' << locale << '"';
}

TEST(LocaleOfLanguageId, GivesTheLocaleOfAnIdentifierOrOfItsPrimaryLanguage)
{
    // An unknown variant falls back to its primary language: 0x0819 has the low ten bits 0x19, as
    // 0x0419 has, and gives "ru". Variant 1 is not necessarily the bare locale, since 0x0404 is
    // zh_TW and 0x0804 is zh. An unknown language gives an empty string here, not English.
    const std::pair<std::uint16_t, const char*> cases[] = {{0x0419, "ru"}, {0x0819, "ru"}, {0x0409, "en"},
        {0x0809, "en_GB"}, {0x0407, "de"}, {0x0C07, "de_AT"}, {0x0404, "zh_TW"}, {0x0804, "zh"}, {0x0416, "pt"},
        {0x0422, "uk"}, {0x0000, ""}, {0x007F, ""}, {0x04FF, ""}};
    for (const auto& [id, locale] : cases)
        EXPECT_EQ(LocaleOfLanguageId(id), locale) << std::hex << id;
    // The round trip holds for locales in the spelling that the reverse mapping returns. For
    // example, pt_BR becomes 0x0416 and would come back as "pt".
    for (const char* locale : {"ru", "de_AT", "zh_TW", "en_GB", "uk"})
        EXPECT_EQ(LocaleOfLanguageId(LanguageIdOfLocale(locale)), locale);
}

TEST(MessagesLocale, TakesTheFirstNonEmptyOfLcAllLcMessagesLang)
{
    EXPECT_EQ(MessagesLocale("de_DE.UTF-8", "ru_RU.UTF-8", "en_US.UTF-8"), "de_DE.UTF-8");
    // An empty value is skipped like an unset one, so LC_ALL="" does not hide the variables after
    // it.
    EXPECT_EQ(MessagesLocale("", "ru_RU.UTF-8", "en_US.UTF-8"), "ru_RU.UTF-8");
    EXPECT_EQ(MessagesLocale(nullptr, nullptr, "uk_UA.UTF-8"), "uk_UA.UTF-8");
    EXPECT_EQ(MessagesLocale(nullptr, "", nullptr), "");
}

TEST(UserDirsFilePath, PrefersAnAbsoluteXdgConfigHome)
{
    EXPECT_EQ(UserDirsFilePath("/cfg", "/home/u"), "/cfg/user-dirs.dirs");
    EXPECT_EQ(UserDirsFilePath("/cfg/", "/home/u"), "/cfg/user-dirs.dirs");
    EXPECT_EQ(UserDirsFilePath(nullptr, "/home/u"), "/home/u/.config/user-dirs.dirs");
    EXPECT_EQ(UserDirsFilePath("", "/home/u/"), "/home/u/.config/user-dirs.dirs");
    // A relative value is treated as if the variable were unset.
    EXPECT_EQ(UserDirsFilePath("relative", "/home/u"), "/home/u/.config/user-dirs.dirs");
}

TEST(DesktopFolderFromUserDirs, ReadsXdgDesktopDir)
{
    // $HOME inside the text is replaced by this argument, not by the variable of the process.
    const std::string home = "/home/u";
    // The last valid assignment wins, and an escaped quote becomes a plain one. $HOME must be a
    // whole word, so $HOMEX is no match. A relative path, an unclosed quote, a comment or a longer
    // key leaves the default, Desktop in the home folder.
    const std::pair<const char*, const char*> cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\nXDG_DESKTOP_DIR=\"$HOME/Рабочий "
         "стол\"\n",
            "/home/u/Рабочий стол"},
        {"XDG_DESKTOP_DIR=\"/data/desk/\"\n", "/data/desk"},
        {"XDG_DESKTOP_DIR=\"$HOME/\"\n", "/home/u"},
        {"XDG_DESKTOP_DIR=\"$HOME\"", "/home/u"},
        {"  XDG_DESKTOP_DIR = \"$HOME/My \\\"Desk\\\"\"\r\n", "/home/u/My \"Desk\""},
        {"XDG_DESKTOP_DIR=\"$HOME/a\"\nXDG_DESKTOP_DIR=\"$HOME/b\"\n", "/home/u/b"},
        {"XDG_DESKTOP_DIR=\"$HOMEX/a\"\n", "/home/u/Desktop"},
        {"XDG_DESKTOP_DIR=\"relative\"\n", "/home/u/Desktop"},
        {"XDG_DESKTOP_DIR=\"$HOME/unclosed\n", "/home/u/Desktop"},
        {"# XDG_DESKTOP_DIR=\"/commented\"\n", "/home/u/Desktop"},
        {"XDG_DESKTOP_DIRS=\"/other\"\n", "/home/u/Desktop"},
        {"", "/home/u/Desktop"},
    };
    for (const auto& [text, folder] : cases)
        EXPECT_EQ(DesktopFolderFromUserDirs(text, home), folder) << text;
}

TEST(LinuxSystemInfo, DesktopFolderFallsBackToTheHomeFolderWhenItDoesNotExist)
{
    testing::TempFolder home;
    std::string config = home.str() + "config";
    std::filesystem::create_directories(config);
    // The old values are copied before setenv, which may invalidate what getenv returned.
    // Afterwards oldConfig serves just to tell unset from empty.
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    std::string keptConfig = oldConfig ? oldConfig : "";
    // home.str() already ends in a slash, so HOME ends in two, and the expected folders must still
    // come out without any.
    setenv("HOME", (home.str() + "/").c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    std::string homeFolder = home.str().substr(0, home.str().size() - 1);

    EXPECT_EQ(LinuxSystemInfo().DesktopFolder(), homeFolder) << "no Desktop folder";
    std::filesystem::create_directories(home.path() / "Desktop");
    EXPECT_EQ(LinuxSystemInfo().DesktopFolder(), homeFolder + "/Desktop");
    // A named folder that is missing leads to the home folder, although the Desktop folder created
    // above exists; the default is not tried in its place.
    home.Write("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Стол\"\n");
    EXPECT_EQ(LinuxSystemInfo().DesktopFolder(), homeFolder) << "the named Desktop folder does not exist";
    std::filesystem::create_directories(home.path() / "Стол");
    EXPECT_EQ(LinuxSystemInfo().DesktopFolder(), homeFolder + "/Стол");

    setenv("HOME", oldHome.c_str(), 1);
    // Unset and empty are different states of a variable, so an unset one has to be removed again.
    if (oldConfig)
        setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST(LinuxSystemInfo, ModulePathIsThisTestExecutable)
{
    std::string path = LinuxSystemInfo().ModulePath();
    EXPECT_EQ(path, std::filesystem::canonical("/proc/self/exe").string());
    // Ties the test to the name of its executable: renaming the build target breaks it. The slash
    // makes the whole file name count.
    EXPECT_TRUE(path.ends_with("/linux_system_info_test"));
}

TEST(XdgBaseFolder, TakesAnAbsoluteValueOrTheFolderInHome)
{
    // Trailing slashes are removed, two of them in "/cfg//", but "/" must stay, since stripping it
    // would leave an empty path.
    const struct {
        const char* value;
        const char* home;
        const char* fallback;
        const char* folder;
    } cases[] = {
        {"/cfg", "/home/u", ".config", "/cfg"},
        {"/cfg//", "/home/u", ".config", "/cfg"},
        {nullptr, "/home/u", ".config", "/home/u/.config"},
        {"", "/home/u/", ".cache", "/home/u/.cache"},
        {"relative/cache", "/home/u", ".cache", "/home/u/.cache"},
        {"/", "/home/u", ".cache", "/"},
    };
    // A null pointer must not be streamed as text, hence the word in its place.
    for (const auto& c : cases)
        EXPECT_EQ(XdgBaseFolder(c.value, c.home, c.fallback), c.folder) << (c.value ? c.value : "unset");
}

TEST(LinuxSystemInfo, UserFoldersFollowTheEnvironment)
{
    const char* oldHome = std::getenv("HOME");
    const std::string home = oldHome ? oldHome : "";
    setenv("HOME", "/home/tester", 1);
    setenv("XDG_CONFIG_HOME", "/x/config", 1);
    unsetenv("XDG_CACHE_HOME");
    // One object serves both rounds, so the second pair of results shows that the variables are
    // read at each call and not in the constructor. Nothing here creates the folders, so the paths
    // do not depend on their existence.
    LinuxSystemInfo system;
    EXPECT_EQ(system.UserConfigFolder(), "/x/config");
    EXPECT_EQ(system.UserCacheFolder(), "/home/tester/.cache");
    setenv("XDG_CACHE_HOME", "/x/cache/", 1);
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(system.UserConfigFolder(), "/home/tester/.config");
    EXPECT_EQ(system.UserCacheFolder(), "/x/cache");
    unsetenv("XDG_CACHE_HOME");
    setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace quillory
