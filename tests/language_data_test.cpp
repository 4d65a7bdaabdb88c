/*
 * Checks the shipped language files and help pages, and some of the window sources, against the
 * key tables compiled into the program. ProgramKeys joins the caption tables with the declarations
 * scanned from TextKeys.h, and the tests compare that list with the built-in texts, the language
 * files and the help pages. The data is read from the source tree at run time, so the tests need
 * that tree in place. They share no state and can run in any order.
 */
#include "i18n/BuiltinTexts.h"
#include "i18n/CaptionKeys.h"
#include "i18n/LanguageFiles.h"
#include "i18n/LanguageTable.h"
#include "i18n/Mnemonics.h"
#include "settings/IniDocument.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <span>

namespace quillory {
namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string rather than an error, so callers have to notice emptiness themselves, as the help page
// test does.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A text the program looks up: its section, key and built-in number.
struct LanguageKey {
    std::string section;
    std::string key;
    // The number BuiltinText takes, which ties the key in a language file to its English text.
    int number;
};

// Every key a language file can give: the captions of both windows and every text key that TextKeys.h
// declares, whoever added it. The keys declared after its "Section DialogOptions" line are of that section.
std::vector<LanguageKey> ProgramKeys()
{
    std::vector<LanguageKey> keys;
    for (const auto& caption : kMainCaptions)
        keys.push_back({kSectionDialogMain, std::string(caption.key), caption.number});
    for (const auto& caption : kOptionsCaptions)
        keys.push_back({kSectionDialogOptions, std::string(caption.key), caption.number});
    // The constants of a header cannot be listed from C++, so its source text is scanned instead.
    // A newly declared key is then covered without touching this test.
    const std::string header = FileText(std::string(QUILLORY_SOURCE_DIR) + "src/i18n/TextKeys.h");
    const std::size_t optionsStart = header.find("// Section DialogOptions");
    // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void. If the
    // line is missing, npos is larger than any position, so every scanned key would be filed under
    // the main dialog.
    EXPECT_NE(optionsStart, std::string::npos);
    // Captures the constant's name, the quoted key and the decimal number. A declaration written
    // in another form, such as one with a hexadecimal number, is not matched and so not checked;
    // new keys have to keep this form.
    std::regex declaration(R"re(inline constexpr TextKey (\w+)\s*\{\s*"(\w+)"\s*,\s*(\d+)\s*\})re");
    for (std::sregex_iterator it(header.begin(), header.end(), declaration), end; it != end; ++it) {
        EXPECT_EQ((*it)[1], (*it)[2]) << "a key's constant is named after it";
        // The match position counts from the start of the header, the same origin as optionsStart,
        // so the two can be compared directly.
        const bool options = std::size_t(it->position()) > optionsStart;
        keys.push_back({options ? kSectionDialogOptions : kSectionDialogMain, (*it)[2], std::stoi((*it)[3])});
    }
    return keys;
}

// The macro's value must end with a slash, since the relative path is appended straight after it.
// The result ends with one too, so that callers can append a file name.
std::string LanguagesFolder()
{
    return std::string(QUILLORY_SOURCE_DIR) + "data/languages/";
}

std::string HelpFolder()
{
    return std::string(QUILLORY_SOURCE_DIR) + "data/help/";
}

TEST(LanguageData, EveryKeyHasItsBuiltinTextAndEveryBuiltinTextHasAKey)
{
    const std::vector<LanguageKey> keys = ProgramKeys();
    // A floor of 78 keys: if the scan of the header matched too little, the loop below would
    // otherwise pass over a short list.
    ASSERT_GE(keys.size(), 17u + 13u + 48u);
    std::set<int> numbers;
    for (const LanguageKey& key : keys) {
        EXPECT_FALSE(BuiltinText(key.number).empty()) << key.key << " " << key.number;
        numbers.insert(key.number);
    }
    // The reverse direction: there is no list of built-in texts to walk, so each number from 0 to
    // 65535 is probed, and a non-empty answer means that a text exists.
    for (int number = 0; number <= 0xffff; ++number)
        if (!BuiltinText(number).empty()) {
            EXPECT_TRUE(numbers.count(number)) << "built-in text " << number << " has no key a language file can give";
        }
}

TEST(LanguageData, EachLanguageFileNamesItselfAndGivesEveryKey)
{
    const std::vector<LanguageKey> keys = ProgramKeys();
    const std::vector<LanguageEntry> files = ListLanguageFiles(LanguagesFolder());
    // With no files found, the loop would check nothing and the test would pass.
    ASSERT_FALSE(files.empty());
    for (const LanguageEntry& file : files) {
        SCOPED_TRACE(file.baseName);
        EXPECT_FALSE(file.displayName.empty());
        EXPECT_NE(ReadString(file.path, kSectionGeneral, "Language_Identifier_MSDN"), "");
        for (const LanguageKey& key : keys) {
            const std::string text = ReadString(file.path, key.section, key.key);
            EXPECT_FALSE(text.empty()) << key.section << "/" << key.key;
            // The bound is strict: a text of exactly kMaxValueLength bytes fails already.
            EXPECT_LT(text.size(), kMaxValueLength) << key.section << "/" << key.key << " would be cut";
        }
    }
}

TEST(LanguageData, ALanguageFileHoldsNoKeyTheProgramDoesNotKnow)
{
    // The keys of the General section are written out here because ProgramKeys does not return
    // them.
    std::map<std::string, std::set<std::string>> known {{"General", {"Language", "Language_Identifier_MSDN"}}};
    for (const LanguageKey& key : ProgramKeys())
        known[key.section].insert(key.key);
    // The mnemonics of the three windows share one section, so they are merged into one set; a
    // control named in two windows is simply stored once.
    for (auto mnemonics : {std::span<const MnemonicKey>(kMainMnemonics),
             std::span<const MnemonicKey>(kOptionsMnemonics), std::span<const MnemonicKey>(kBrowserMnemonics)})
        for (const MnemonicKey& mnemonic : mnemonics)
            known[kSectionMnemonics].insert(std::string(mnemonic.control));
    for (const LanguageEntry& file : ListLanguageFiles(LanguagesFolder())) {
        SCOPED_TRACE(file.baseName);
        // The file is walked line by line because a lookup by key could reveal neither an unknown
        // key nor a repeated one.
        const std::string text = FileText(file.path);
        std::string section;
        std::map<std::string, int> seen;
        for (const IniLine& line : SplitIniLines(text)) {
            if (line.kind == IniLine::Kind::Section)
                section = line.name;
            else if (line.kind == IniLine::Kind::Key) {
                // For a section the program does not know, operator[] creates an empty set, so its
                // keys are reported as unknown too.
                EXPECT_TRUE(known[section].count(std::string(line.name))) << section << "/" << line.name;
                // Counted by section and name together: the same key may stand in two sections,
                // but its second occurrence within one section makes the count 2 and fails.
                EXPECT_EQ(++seen[section + "/" + std::string(line.name)], 1)
                    << "twice: " << section << "/" << line.name;
            }
        }
    }
}

// The letters of a UTF-8 text, the Latin and Cyrillic ones in lower case.
std::vector<char32_t> LowerLetters(const std::string& text)
{
    std::vector<char32_t> letters;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        char32_t letter = byte;
        std::size_t size = 1;
        // Decodes a two-byte sequence: D0 90 gives (0x10 << 6) | 0x10 = 0x410, the Cyrillic
        // capital A. Bytes outside such a sequence are taken singly, so a three-byte character
        // yields three entries and could not pass as a one-letter mnemonic.
        if (byte >= 0xC0 && byte < 0xE0 && i + 1 < text.size()) {
            letter = ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            size = 2;
        }
        // Capitals and small letters lie 0x20 apart in both ranges, so U+0410 becomes U+0430.
        // U+0401 lies outside the Cyrillic range and its small form is 0x50 away, hence the branch
        // of its own.
        if (letter >= U'A' && letter <= U'Z')
            letter += 0x20;
        else if (letter >= U'\u0410' && letter <= U'\u042F')
            letter += 0x20;
        else if (letter == U'\u0401')
            letter = U'\u0451';
        letters.push_back(letter);
        i += size;
    }
    return letters;
}

// In each language, every button, check box and radio button of a window has its own letter, one that its
// caption holds; the letters of the main window and of the options dialog are each unique in their window.
TEST(LanguageData, EachControlHasAnAccessKeyOfItsCaptionUniqueInItsWindow)
{
    struct Window {
        std::span<const MnemonicKey> mnemonics;
        std::span<const CaptionKey> captions;
        const char* section;
    };
    // The browser window has no caption table, so its letters are checked only for being single
    // and unique.
    const Window windows[] = {{kMainMnemonics, kMainCaptions, kSectionDialogMain},
        {kOptionsMnemonics, kOptionsCaptions, kSectionDialogOptions}, {kBrowserMnemonics, {}, kSectionDialogMain}};
    // The empty path stands for built-in English, whose letters and captions come from the
    // compiled tables instead of a file.
    std::vector<std::string> files {""};
    for (const LanguageEntry& file : ListLanguageFiles(LanguagesFolder()))
        files.push_back(file.path);
    for (const std::string& file : files) {
        SCOPED_TRACE(file.empty() ? "built-in English" : file);
        for (const Window& window : windows) {
            // Fresh for each window, so two windows may use the same letter.
            std::set<char32_t> taken;
            for (const MnemonicKey& mnemonic : window.mnemonics) {
                const std::string letter = file.empty()
                    ? std::string(mnemonic.english)
                    : ReadString(file, kSectionMnemonics, std::string(mnemonic.control));
                const std::vector<char32_t> letters = LowerLetters(letter);
                // ASSERT, because letters[0] is read next: a missing mnemonic gives no letters at
                // all.
                ASSERT_EQ(letters.size(), 1u) << mnemonic.control << ": \"" << letter << '"';
                EXPECT_TRUE(taken.insert(letters[0]).second) << mnemonic.control << " repeats \"" << letter << '"';
                auto caption = std::find_if(window.captions.begin(), window.captions.end(),
                    [&](const CaptionKey& key) { return key.controlId == mnemonic.controlId; });
                if (caption == window.captions.end())
                    continue;  // a fixed caption ("+", "-", "C"), which is its letter, or a kept text
                const std::string text = file.empty() ? std::string(BuiltinText(caption->number))
                                                      : ReadString(file, window.section, std::string(caption->key));
                const std::vector<char32_t> captionLetters = LowerLetters(text);
                // Both sides are in lower case, so the letter "O" is found in "Stop" as well as in
                // "Open".
                EXPECT_NE(std::find(captionLetters.begin(), captionLetters.end(), letters[0]), captionLetters.end())
                    << mnemonic.control << ": \"" << letter << "\" is not in \"" << text << '"';
            }
        }
    }
}

// What a window user reads in a message box comes from a key, so that a language can give it: no message of the
// window's code is a literal, except the fixed English texts of the original program, which stay as they were.
TEST(LanguageData, NoMessageOfTheWindowIsALiteralButTheFixedOnes)
{
    // Compared with raw source text, so an escaped quote is spelled here with its backslash.
    const std::set<std::string> fixed {"No DjVu pics are yet created.", "The file \\\"", "The filelist is empty.",
        "Help file not found!", "Read error"};
    // The second group takes a backslash and the character after it as a pair, so an escaped quote
    // does not end the literal. The \s* also spans line breaks, which catches a literal put on the
    // line after the call.
    const std::regex literalMessage(
        R"re((ShowMessage\(|ShowInformation\(|AskOkCancel\(|Failed\(\s*prompts\s*,)\s*"((?:[^"\\]|\\.)*)")re");
    int files = 0;
    for (const char* folder : {"app", "convert", "djvu", "filelist", "options", "ui", "window"}) {
        // Only files directly in the folder are visited, not those in subfolders. A folder that
        // does not exist throws, which fails the test.
        for (const auto& entry :
            std::filesystem::directory_iterator(std::string(QUILLORY_SOURCE_DIR) + "src/" + folder)) {
            if (entry.path().extension() != ".cpp")
                continue;
            ++files;
            const std::string code = FileText(entry.path().string());
            for (std::sregex_iterator it(code.begin(), code.end(), literalMessage), end; it != end; ++it)
                EXPECT_TRUE(fixed.count((*it)[2])) << entry.path().filename() << ": \"" << (*it)[2] << '"';
        }
    }
    // Shows that the scan really reached the sources; over a handful of files the loop would prove
    // little.
    EXPECT_GT(files, 40);
}

TEST(LanguageData, TheRussianFileIsTheRussianLanguage)
{
    // Pins exact values, where the test over all language files accepts any identifier that is not
    // empty.
    const std::string file = LanguagesFolder() + "russian.ini";
    EXPECT_EQ(ReadString(file, kSectionGeneral, "Language"), "Русский");
    EXPECT_EQ(ReadString(file, kSectionGeneral, "Language_Identifier_MSDN"), "0x0419");
    EXPECT_EQ(ReadString(file, kSectionDialogMain, "HELP_PATHNAME"), "rus.htm");
}

TEST(LanguageData, EveryHelpPageNamedExistsAndItsPicturesToo)
{
    // 1026 is the built-in number of HELP_PATHNAME, so the list starts with the English page.
    std::vector<std::string> pages {std::string(BuiltinText(1026))};
    for (const LanguageEntry& file : ListLanguageFiles(LanguagesFolder()))
        pages.push_back(ReadString(file.path, kSectionDialogMain, "HELP_PATHNAME"));
    for (const std::string& page : pages) {
        SCOPED_TRACE(page);
        const std::string html = FileText(HelpFolder() + page);
        // This is the check that the page exists, since FileText returns an empty string for a
        // missing file.
        ASSERT_FALSE(html.empty());
        EXPECT_NE(html.find(R"(<meta charset="utf-8">)"), std::string::npos);
        // Matches only tags where src directly follows img. The captured path is resolved against
        // the help folder.
        std::regex picture(R"re(<img src="([^"]+)")re");
        int pictures = 0;
        for (std::sregex_iterator it(html.begin(), html.end(), picture), end; it != end; ++it, ++pictures)
            EXPECT_TRUE(std::filesystem::is_regular_file(HelpFolder() + std::string((*it)[1]))) << (*it)[1];
        EXPECT_GE(pictures, 3);
    }
}

// Expects the help page of each language (built-in English and every language file) to hold the text of each
// of `keys` in that language.
void ExpectEachHelpPageQuotes(const std::set<std::string>& keys)
{
    std::vector<LanguageTable> languages {LanguageTable {}};
    for (const LanguageEntry& file : ListLanguageFiles(LanguagesFolder()))
        languages.push_back(LanguageTable {file.path});
    for (const LanguageTable& language : languages) {
        SCOPED_TRACE(language.languageFilePath);
        const std::string html = FileText(HelpFolder() + language.LocalizedText({"HELP_PATHNAME", 1026}));
        // The set holds bare names, while the lookup also needs the section and number, so the
        // program's keys are walked and filtered by name.
        for (const LanguageKey& key : ProgramKeys()) {
            if (!keys.count(key.key))
                continue;
            const std::string text = language.LocalizedText(key.section, key.key, key.number);
            // The search is byte for byte in the raw HTML: a tag, an entity or a line break inside
            // the quoted text breaks the match.
            EXPECT_NE(html.find(text), std::string::npos) << key.key << ": " << text;
        }
    }
}

// The help page of each language explains each message that stops a command, quoting it as the user sees it.
TEST(LanguageData, EachHelpPageQuotesTheStopMessagesOfItsLanguage)
{
    // A key added here has to be quoted on the page of every language, built-in English included.
    ExpectEachHelpPageQuotes({"STRING_WRONG_DJVU", "STRING_WRONG_OUTDJVU", "STRING_WRONG_DJVUPICS",
        "STRING_NO_INPUTDJVU", "STRING_CONVERSION_FAILED", "STRING_CONVERSION_STOPPED", "STRING_WRONG_INSERT",
        "STRING_INSERTION_STOPPED", "STRING_NOT_EQUAL1", "STRING_NOT_NUMBER1", "STRING_NON_NUMERIC",
        "STRING_EMPTY_BACK_ADDON", "STRING_BAD_BACK_ADDON"});
}

// The help page of each language names the buttons and options as that language's windows show them.
TEST(LanguageData, EachHelpPageNamesTheControlsAsTheWindowsShowThem)
{
    // Rewording one of these captions in a language file means changing that language's help page
    // with it.
    ExpectEachHelpPageQuotes({"IDC_BUTTON_OPEN_FILES", "IDC_BUTTON_OPEN_FOLDER", "IDC_CHECK_BG", "IDC_BUTTON_CONVERT",
        "IDC_BUTTON_VIEW", "IDC_BUTTON_CURRENT", "IDC_BUTTON_INSERT_DJVU", "IDC_BUTTON_OPTIONS", "IDC_BUTTON_HELP",
        "IDC_BUTTON_INPUT_DJVU", "IDC_BUTTON_OUTPUT_DJVU", "IDC_CHECK_OPEN_CONVERTED", "IDC_CHECK_OPEN_INSERTED",
        "IDC_CHECK_OUTPUT_DESKTOP", "IDC_CHECK_CUSTOM_FILENAME", "IDC_CHECK_RECOGNIZE_ST_FILENAMES",
        "IDC_CHECK_ASK_REPLACE"});
}

}  // namespace
}  // namespace quillory
