#include "i18n/CaptionKeys.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

namespace quillory {
namespace {

// Every key the program looks up by text, as TextKeys.h declares them.
std::vector<std::string> TextKeyNames()
{
    std::ifstream in(std::string(QUILLORY_SOURCE_DIR) + "src/i18n/TextKeys.h");
    std::string header {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::regex declaration(R"(inline constexpr TextKey (\w+)\s*\{)");
    std::vector<std::string> names;
    for (std::sregex_iterator it(header.begin(), header.end(), declaration), end; it != end; ++it)
        names.push_back((*it)[1]);
    return names;
}

TEST(RussianLanguageFile, NamesItselfAndTranslatesEveryKey)
{
    const std::string file = std::string(QUILLORY_SOURCE_DIR) + "data/languages/russian.ini";
    EXPECT_EQ(ReadString(file, kSectionGeneral, "Language"), "Русский");
    EXPECT_EQ(ReadString(file, kSectionGeneral, "Language_Identifier_MSDN"), "0x0419");

    std::vector<std::pair<std::string, std::string>> keys;  // section, key
    for (const auto& caption : kMainCaptions)
        keys.emplace_back("DialogMain", caption.key);
    for (const auto& caption : kOptionsCaptions)
        keys.emplace_back("DialogOptions", caption.key);
    auto names = TextKeyNames();
    ASSERT_GE(names.size(), 48u);
    for (const auto& name : names) {
        bool optionsMessage
            = name == "STRING_EMPTY_BACK_ADDON" || name == "STRING_BAD_BACK_ADDON" || name == "IDC_CHECK_FIT_TO_PAGE";
        keys.emplace_back(optionsMessage ? "DialogOptions" : "DialogMain", name);
    }
    for (const auto& [section, key] : keys) {
        std::string text = ReadString(file, section, key);
        EXPECT_FALSE(text.empty()) << section << "/" << key;
        EXPECT_LT(text.size(), kMaxValueLength) << section << "/" << key << " would be cut";
    }
}

}  // namespace
}  // namespace quillory
