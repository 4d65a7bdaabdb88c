/*
 * Gives the main window's controls their numeric ids as compile-time constants, which any source
 * file can include without a duplicate definition. The values are all distinct, and a new one must
 * stay so. They are neither contiguous nor listed in rising order: 1040 stands between 1017 and
 * 1018, and numbers such as 1008 are skipped, so look through the whole list before choosing a
 * value.
 */
#pragma once

// Control ids of the main window's form.
namespace quillory::ids {

inline constexpr int IDC_BUTTON_OPEN_FILES = 1000;
inline constexpr int IDC_BUTTON_CONVERT = 1001;
inline constexpr int IDC_BUTTON_ADD = 1002;
inline constexpr int IDC_BUTTON_INSERT_DJVU = 1003;
inline constexpr int IDC_BUTTON_OPTIONS = 1004;
inline constexpr int IDC_BUTTON_HELP = 1005;
inline constexpr int IDC_BUTTON_OPEN_FOLDER = 1006;
inline constexpr int IDC_BUTTON_REMOVE = 1007;
inline constexpr int IDC_BUTTON_CLEAR_CURRENT = 1009;
inline constexpr int IDC_RADIO_ALL = 1012;
inline constexpr int IDC_RADIO_CURRENT = 1013;
inline constexpr int IDC_STATIC_SIZE = 1015;
inline constexpr int IDC_BUTTON_VIEW = 1016;
inline constexpr int IDC_BUTTON_CURRENT = 1017;
inline constexpr int IDC_BUTTON_FIND_PAGES = 1040;
inline constexpr int IDC_STATIC_PARAMETERS = 1018;
inline constexpr int IDC_CHECK_BSF = 1019;
inline constexpr int IDC_CHECK_BG = 1020;
inline constexpr int IDC_STATIC_APPLY_TO = 1021;
inline constexpr int IDC_LIST_FILES = 1023;
inline constexpr int IDC_SLIDER_BG = 1024;
inline constexpr int IDC_STATIC_BG_VALUE = 1026;
inline constexpr int IDC_BUTTON_OUTPUT_DJVU = 1028;
inline constexpr int IDC_EDIT_OUTPUT_DJVU = 1029;
inline constexpr int IDC_BUTTON_INPUT_DJVU = 1032;
inline constexpr int IDC_EDIT_INPUT_DJVU = 1033;
inline constexpr int IDC_COMBO_BSF = 1060;
inline constexpr int IDC_STATIC_INPUT = 1130;

}  // namespace quillory::ids
