#pragma once

// The access keys of the buttons, check boxes and radio buttons: one letter per control and language, kept
// apart from the captions so that these stay as they are. The letter is underlined where it first stands in the
// caption (in any letter case); Alt and the letter press the control.

#include "platform/Controls.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace quillory {

// Language files give the letters in this section, by control name.
inline constexpr const char* kSectionMnemonics = "Mnemonics";

struct MnemonicKey {
    std::string_view control;
    int controlId;
    std::string_view english;
};

// The main window's, unique among them in each language.
inline constexpr std::array kMainMnemonics = {
    MnemonicKey {"IDC_BUTTON_OPEN_FILES", 1000, "O"},
    MnemonicKey {"IDC_BUTTON_OPEN_FOLDER", 1006, "F"},
    MnemonicKey {"IDC_BUTTON_ADD", 1002, "+"},
    MnemonicKey {"IDC_BUTTON_REMOVE", 1007, "-"},
    MnemonicKey {"IDC_BUTTON_FIND_PAGES", 1040, "E"},
    MnemonicKey {"IDC_CHECK_BSF", 1019, "B"},
    MnemonicKey {"IDC_CHECK_BG", 1020, "Q"},
    MnemonicKey {"IDC_RADIO_ALL", 1012, "A"},
    MnemonicKey {"IDC_RADIO_CURRENT", 1013, "L"},
    MnemonicKey {"IDC_BUTTON_CLEAR_CURRENT", 1009, "C"},
    MnemonicKey {"IDC_BUTTON_CONVERT", 1001, "N"},
    MnemonicKey {"IDC_BUTTON_VIEW", 1016, "V"},
    MnemonicKey {"IDC_BUTTON_CURRENT", 1017, "R"},
    MnemonicKey {"IDC_BUTTON_INSERT_DJVU", 1003, "I"},
    MnemonicKey {"IDC_BUTTON_OPTIONS", 1004, "P"},
    MnemonicKey {"IDC_BUTTON_HELP", 1005, "H"},
    MnemonicKey {"IDC_BUTTON_INPUT_DJVU", 1032, "S"},
    MnemonicKey {"IDC_BUTTON_OUTPUT_DJVU", 1028, "D"},
};

// The options dialog's, unique among them in each language.
inline constexpr std::array kOptionsMnemonics = {
    MnemonicKey {"IDC_CHECK_DPI", 1022, "D"},
    MnemonicKey {"IDC_CHECK_FIT_TO_PAGE", 1035, "F"},
    MnemonicKey {"IDC_CHECK_MASK_WITH_PAGES", 1036, "E"},
    MnemonicKey {"IDC_CHECK_ALIGN_SCANS", 1037, "A"},
    MnemonicKey {"IDC_CHECK_OPEN_CONVERTED", 1128, "C"},
    MnemonicKey {"IDC_CHECK_OPEN_INSERTED", 1129, "I"},
    MnemonicKey {"IDC_CHECK_OUTPUT_DESKTOP", 1012, "O"},
    MnemonicKey {"IDC_CHECK_CUSTOM_FILENAME", 1013, "M"},
    MnemonicKey {"IDC_CHECK_RECOGNIZE_ST_FILENAMES", 1014, "R"},
    MnemonicKey {"IDC_CHECK_ASK_REPLACE", 1038, "B"},
    MnemonicKey {"IDC_CHECK_FIND_PAGES", 1039, "T"},
    MnemonicKey {"IDC_PREFIX2", 1017, "P"},
    MnemonicKey {"IDC_SUFFIX2", 1018, "S"},
    MnemonicKey {"IDC_NONE2", 1019, "N"},
    MnemonicKey {"IDC_BUTTON_CLOSE", 2, "L"},
};

// The folder browser's own button, "Create new folder" (its OK and Cancel answer Enter and Esc).
inline constexpr std::array kBrowserMnemonics = {
    MnemonicKey {"IDC_BUTTON_CREATE_FOLDER", 1000, "C"},
};

// Gives each control its letter: the built-in English one when `languageFilePath` is empty, else the file's
// (none when the file has none).
void SetMnemonics(Controls& controls, std::span<const MnemonicKey> mnemonics, const std::string& languageFilePath);

}  // namespace quillory
