/*
 * Builds a folder of language files and near misses, then checks which of them the listing and the
 * lookup by base name accept. The fixture writes the same mixed folder for each test, and both
 * functions are expected to apply one name rule to it. The order of a listing depends on the file
 * system, so it is compared with a second readdir pass over the folder, while lookups are compared
 * with fixed paths. Paths are formed by plain concatenation, which is why the folder string must
 * end in a slash.
 */
#include "i18n/LanguageFiles.h"

#include "support/TempFolder.h"

#include <dirent.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace quillory {
namespace {

using testing::TempFolder;

class LanguageFilesTest : public ::testing::Test {
protected:
    LanguageFilesTest()
        : m_languages(m_temp.str() + "languages/")
    {
        // These four are accepted, and they differ in what a reader must cope with: letter case of
        // section and key, blanks around the equals sign, no [General] section, and a dot inside
        // the base name.
        m_temp.Write("languages/russian.ini", "[General]\nLanguage=Русский\nLanguage_Identifier_MSDN=0x0419\n");
        m_temp.Write("languages/English.ini", "[general]\nlanguage = English (UK)\n");
        m_temp.Write("languages/no name.ini", "[DialogMain]\nIDC_BUTTON_HELP=?\n");
        m_temp.Write("languages/a.b.ini", "[General]\nLanguage=AB\n");
        // From here on the names must be refused: extension in capitals, leading dot, nothing
        // before the extension, no dot, or another ending.
        m_temp.Write("languages/German.INI", "[General]\nLanguage=Deutsch\n");
        m_temp.Write("languages/French.Ini", "[General]\nLanguage=Français\n");
        m_temp.Write("languages/.hidden.ini", "[General]\nLanguage=Hidden\n");
        m_temp.Write("languages/.ini", "[General]\nLanguage=Dot\n");
        m_temp.Write("languages/ini", "[General]\nLanguage=Bare\n");
        m_temp.Write("languages/old.ini.bak", "[General]\nLanguage=Old\n");
        m_temp.Write("languages/notes.txt");
        // A folder with an accepted name shows that matching the ending is not enough.
        std::filesystem::create_directories(m_temp.path() / "languages/folder.ini");
    }

    // The names of the folder in the order the file system lists them.
    std::vector<std::string> EnumerationOrder() const
    {
        std::vector<std::string> names;
        DIR* folder = opendir(m_languages.c_str());
        while (dirent* entry = readdir(folder))
            names.push_back(entry->d_name);
        closedir(folder);
        return names;
    }

    // Must stay declared before m_languages, whose initialiser calls m_temp.str(); members are
    // built in declaration order.
    TempFolder m_temp;
    std::string m_languages;
};

TEST_F(LanguageFilesTest, ListsTheLanguageFilesInEnumerationOrder)
{
    std::vector<LanguageEntry> entries = ListLanguageFiles(m_languages);

    std::vector<std::string> expectedOrder;
    // Filtering the raw enumeration keeps its order, so the comparison below checks both the
    // selection and the sequence.
    for (const std::string& name : EnumerationOrder()) {
        if (name == "russian.ini" || name == "English.ini" || name == "no name.ini" || name == "a.b.ini")
            expectedOrder.push_back(m_languages + name);
    }
    std::vector<std::string> paths;
    for (const LanguageEntry& entry : entries)
        paths.push_back(entry.path);
    EXPECT_EQ(paths, expectedOrder);

    auto entryOf = [&](const std::string& baseName) {
        auto found = std::find_if(
            entries.begin(), entries.end(), [&](const LanguageEntry& entry) { return entry.baseName == baseName; });
        // A miss gives a default entry instead of dereferencing end(), so a lost file fails its
        // comparison rather than crashing the test.
        return found == entries.end() ? LanguageEntry {} : *found;
    };
    EXPECT_EQ(entryOf("russian").displayName, "Русский");
    EXPECT_EQ(entryOf("English").displayName, "English (UK)");
    EXPECT_EQ(entryOf("no name").displayName, "");
    EXPECT_EQ(entryOf("a.b").displayName, "AB");
}

TEST_F(LanguageFilesTest, FindsOnlyAnExactBaseName)
{
    // An empty path means that nothing was found.
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"russian", m_languages + "russian.ini"},
        {"English", m_languages + "English.ini"},
        {"a.b", m_languages + "a.b.ini"},
        {"Russian", ""},  // letter case counts
        {"english", ""},
        {"German", ""},  // extension in capitals
        {"French", ""},
        {".hidden", ""},
        {"", ""},
        {"folder", ""},  // a folder is no language file
        {"old.ini", ""},
        {"notes", ""},
        {"russian.ini", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindLanguageFile(m_languages, c.name), c.path);
    }
}

TEST_F(LanguageFilesTest, AMissingFolderHoldsNoLanguage)
{
    // Never created, so both calls must return an empty result instead of throwing.
    std::string missing = m_temp.str() + "no languages/";
    EXPECT_TRUE(ListLanguageFiles(missing).empty());
    EXPECT_EQ(FindLanguageFile(missing, "russian"), "");
}

}  // namespace
}  // namespace quillory
