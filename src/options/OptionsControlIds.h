/*
 * Numbers the controls of the options form, so that the dialog code can read, set and enable them
 * and tell which one was clicked. The ids must differ from each other, because the click handlers
 * choose their action by the id alone.
 */
#pragma once

// Control ids of the options dialog's form (its title is the form's id).
namespace quillory::ids::options {

inline constexpr int IDD_DIALOG_OPTIONS = 134;
inline constexpr int IDC_BUTTON_CLOSE = 2;
inline constexpr int IDC_STATIC_OUT_SUFFIX = 1001;
inline constexpr int IDC_STATIC_MAIN_OPTIONS = 1002;
inline constexpr int IDC_STATIC_FILE_ADDON2 = 1004;
inline constexpr int IDC_CHECK_OUTPUT_DESKTOP = 1012;
// Enables or disables the whole group of background add-on controls.
inline constexpr int IDC_CHECK_CUSTOM_FILENAME = 1013;
inline constexpr int IDC_CHECK_RECOGNIZE_ST_FILENAMES = 1014;
// With the next two, one choice of three, stored as a single setting.
inline constexpr int IDC_PREFIX2 = 1017;
inline constexpr int IDC_SUFFIX2 = 1018;
inline constexpr int IDC_NONE2 = 1019;
inline constexpr int IDC_STATIC_BACKGROUND = 1020;
// Decides whether the resolution list below can be used.
inline constexpr int IDC_CHECK_DPI = 1022;
inline constexpr int IDC_COMBO_LANGUAGE = 1029;
inline constexpr int IDC_COMBO_DPI = 1032;
inline constexpr int IDC_STATIC_LANGUAGE = 1034;
inline constexpr int IDC_CHECK_FIT_TO_PAGE = 1035;
inline constexpr int IDC_CHECK_MASK_WITH_PAGES = 1036;
inline constexpr int IDC_CHECK_ALIGN_SCANS = 1037;
inline constexpr int IDC_CHECK_ASK_REPLACE = 1038;
inline constexpr int IDC_CHECK_FIND_PAGES = 1039;
inline constexpr int IDC_EDIT_OUT_SUFFIX = 1080;
inline constexpr int IDC_EDIT_FILE_ADDON2 = 1082;
inline constexpr int IDC_CHECK_OPEN_CONVERTED = 1128;
inline constexpr int IDC_CHECK_OPEN_INSERTED = 1129;

}  // namespace quillory::ids::options
