/*
 * Checks how a language file is chosen by its numeric identifier and how that identifier becomes a
 * locale name. The identifier is read as text from the [General] section of an ini file, turned
 * into a number, and compared with the wanted one or mapped to a locale. The tests write small
 * language files into a temporary folder and look at the resulting name, which is "english" when
 * nothing matches.
 */
#include "app/FirstStartLanguage.h"
#include "app/LanguageFileLocale.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillory {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(LanguageIdentifierValue, ReadsHexadecimalOctalAndDecimal)
{
    // The prefix decides the base and reading stops at the first character that does not fit.
    // 02031 is octal: 1024 + 24 + 1 = 1049, which is 0x0419. "019" stops at the 9 and gives 1, and
    // "08" gives 0. Values above 16 bits are kept, so 0x10419 does not shrink to 0x0419, and a
    // number too long for the type ends at 2 to the power of 40.
    const std::pair<const char*, long long> cases[] = {
        {"0x0419", 0x0419},
        {"0X0419", 0x0419},
        {"0x419", 0x0419},
        {"1049", 1049},
        {"02031", 02031},
        {"  0x0419", 0x0419},
        {"+1049", 1049},
        {"-0x10", -16},
        {"0x0419 Russian", 0x0419},
        {"0x041G", 0x41},
        {"019", 01},
        {"08", 0},
        {"0x", 0},
        {"Russian", 0},
        {"", 0},
        {"0x10419", 0x10419},
        {"99999999999999999999", 1LL << 40},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(LanguageIdentifierValue(text), value) << '"' << text << '"';
}

class FirstStartLanguageTest : public ::testing::Test {
protected:
    void Language(const std::string& fileName, const std::string& identifier) const
    {
        // These files have CRLF line ends, so a carriage return follows the identifier and must
        // not spoil it.
        folder.Write(fileName, "[General]\r\nLanguage=Some\r\nLanguage_Identifier_MSDN=" + identifier + "\r\n");
    }
    std::string Chosen(std::uint16_t id = 0x0419) const { return FirstStartLanguage(folder.str(), id); }

    TempFolder folder;
};

TEST_F(FirstStartLanguageTest, AnEmptyOrMissingFolderKeepsEnglish)
{
    EXPECT_EQ(Chosen(), "english");
    EXPECT_EQ(FirstStartLanguage(folder.str() + "missing/", 0x0419), "english");
}

TEST_F(FirstStartLanguageTest, TheIdentifierMatchesInEveryBase)
{
    for (const char* identifier : {"0x0419", "1049", "02031", " 0x419 "}) {
        // A new folder for each spelling leaves russian.ini as the sole candidate. The section and
        // the key are written in another case here, so finding them must not depend on case.
        TempFolder languages;
        languages.Write("russian.ini", std::string("[general]\nLANGUAGE_IDENTIFIER_MSDN=") + identifier + "\n");
        EXPECT_EQ(FirstStartLanguage(languages.str(), 0x0419), "russian") << identifier;
    }
}

TEST_F(FirstStartLanguageTest, OnlyFilesWithTheSmallIniExtensionCount)
{
    // Each of these entries fails by its name or kind alone, as the files carry the matching
    // identifier. A name with nothing before the extension, a hidden file and a folder called
    // folder.ini do not count either.
    Language("RUSSIAN.INI", "0x0419");
    Language("russian.Ini", "0x0419");
    Language(".russian.ini", "0x0419");
    Language("ini", "0x0419");
    Language("russian.ini.bak", "0x0419");
    fs::create_directories(folder.path() / "folder.ini");
    EXPECT_EQ(Chosen(), "english");
}

TEST_F(FirstStartLanguageTest, OtherOrMissingIdentifiersDoNotMatch)
{
    Language("german.ini", "0x0407");
    // The lower 16 bits of 0x10419 are 0x0419, so comparing a shortened value would wrongly choose
    // this file.
    Language("wide.ini", "0x10419");
    folder.Write("blank.ini", "[General]\nLanguage=Blank\n");
    folder.Write("elsewhere.ini", "[Other]\nLanguage_Identifier_MSDN=0x0419\n");
    EXPECT_EQ(Chosen(), "english");
    EXPECT_EQ(Chosen(0), "english");  // a missing identifier never matches, not even 0
    EXPECT_EQ(Chosen(0x0407), "german");
}

TEST_F(FirstStartLanguageTest, OfTwoFilesWithTheSameIdentifierTheFirstEnumeratedWins)
{
    Language("russian.ini", "0x0419");
    Language("russian2.ini", "1049");
    std::string first;
    // The order of a directory iterator is unspecified, so the expected winner is taken from the
    // enumeration itself and not from the alphabet.
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        first = entry.path().stem().string();
        break;
    }
    EXPECT_EQ(Chosen(), first);
}

TEST_F(FirstStartLanguageTest, ALanguageFileGivesTheLocaleOfItsIdentifier)
{
    // Some identifiers give a bare language and others a language with its country, as 0x0C07
    // gives de_AT. Zero, a negative number, a value above 16 bits and a missing number give no
    // locale.
    const std::pair<const char*, const char*> cases[] = {
        {"0x0419", "ru"}, {"1049", "ru"}, {"0x0C07", "de_AT"}, {"0x0000", ""}, {"0x10419", ""}, {"-1", ""}, {"", ""}};
    for (const auto& [identifier, locale] : cases) {
        // The same file is written again for each case, so the answer has to follow its present
        // content.
        Language("file.ini", identifier);
        EXPECT_EQ(LanguageFileLocale(folder.str() + "file.ini"), locale) << '"' << identifier << '"';
    }
    folder.Write("elsewhere.ini", "[Other]\nLanguage_Identifier_MSDN=0x0419\n");
    EXPECT_EQ(LanguageFileLocale(folder.str() + "elsewhere.ini"), "");
    EXPECT_EQ(LanguageFileLocale(folder.str() + "missing.ini"), "");
    EXPECT_EQ(LanguageFileLocale(""), "") << "the built-in texts";
}

}  // namespace
}  // namespace quillory
