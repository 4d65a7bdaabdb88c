#pragma once

// The captions that a language applies: control id, language-file key and built-in number.

#include <array>
#include <string_view>

namespace quillory {

// Rows fill the fields by position, and the two integers would swap without a compile error, so
// keep the order key, control id, number.
struct CaptionKey {
    std::string_view key;
    // Unique only within one table: 1012 is IDC_RADIO_ALL in the main window but
    // IDC_CHECK_OUTPUT_DESKTOP in the options dialog.
    int controlId;
    // Independent of the control id, even where the two are equal: IDC_STATIC_INPUT has id 1130
    // and text 1156, IDC_STATIC_BACKGROUND has 1020 for both.
    int number;
};

// Main window captions (section DialogMain), in the order they are applied.
inline constexpr std::array kMainCaptions = {
    CaptionKey {"IDC_STATIC_INPUT", 1130, 1156},
    CaptionKey {"IDC_BUTTON_OPEN_FILES", 1000, 1158},
    CaptionKey {"IDC_BUTTON_OPEN_FOLDER", 1006, 1159},
    CaptionKey {"IDC_STATIC_PARAMETERS", 1018, 1160},
    CaptionKey {"IDC_CHECK_BG", 1020, 1217},
    CaptionKey {"IDC_CHECK_BSF", 1019, 1161},
    CaptionKey {"IDC_STATIC_APPLY_TO", 1021, 1163},
    CaptionKey {"IDC_RADIO_ALL", 1012, 1164},
    CaptionKey {"IDC_RADIO_CURRENT", 1013, 1165},
    CaptionKey {"IDC_BUTTON_CONVERT", 1001, 1166},
    CaptionKey {"IDC_BUTTON_VIEW", 1016, 1167},
    CaptionKey {"IDC_BUTTON_CURRENT", 1017, 1168},
    CaptionKey {"IDC_BUTTON_INSERT_DJVU", 1003, 1169},
    CaptionKey {"IDC_BUTTON_OPTIONS", 1004, 1170},
    CaptionKey {"IDC_BUTTON_HELP", 1005, 1171},
    CaptionKey {"IDC_BUTTON_INPUT_DJVU", 1032, 1172},
    CaptionKey {"IDC_BUTTON_OUTPUT_DJVU", 1028, 1173},
};

// Main window captions added since the first language files: a file without one keeps the built-in text.
inline constexpr std::array kAddedMainCaptions = {
    CaptionKey {"IDC_BUTTON_FIND_PAGES", 1040, 4250},
};

// Options dialog: its title first (IDD_DIALOG_OPTIONS, id 134), then its captions (section DialogOptions).
inline constexpr std::array kOptionsCaptions = {
    CaptionKey {"IDD_DIALOG_OPTIONS", 134, 134},
    CaptionKey {"IDC_STATIC_MAIN_OPTIONS", 1002, 1182},
    CaptionKey {"IDC_CHECK_OPEN_CONVERTED", 1128, 1183},
    CaptionKey {"IDC_CHECK_OPEN_INSERTED", 1129, 1184},
    CaptionKey {"IDC_CHECK_OUTPUT_DESKTOP", 1012, 1185},
    CaptionKey {"IDC_STATIC_OUT_SUFFIX", 1001, 1186},
    CaptionKey {"IDC_CHECK_CUSTOM_FILENAME", 1013, 1187},
    CaptionKey {"IDC_STATIC_BACKGROUND", 1020, 1020},
    CaptionKey {"IDC_STATIC_FILE_ADDON2", 1004, 1021},
    CaptionKey {"IDC_PREFIX2", 1017, 1022},
    CaptionKey {"IDC_SUFFIX2", 1018, 1023},
    CaptionKey {"IDC_NONE2", 1019, 1024},
    CaptionKey {"IDC_CHECK_RECOGNIZE_ST_FILENAMES", 1014, 1230},
    CaptionKey {"IDC_BUTTON_CLOSE", 2, 2700},
};

}  // namespace quillory
