/*
 * Lays out the main window as data: a constant table of controls and the form that points at it,
 * with no widget made here. Positions and sizes are in dialog units, and the form's size is also
 * the smallest the window can take. When the window grows, the input group and the file list take
 * up the extra width and height, while the other controls keep their size and their distance from
 * the right edge. A window 40 units wider thus gives the list 124 units instead of 84 and moves
 * the buttons 40 to the right.
 */
#include "ui/MainForm.h"

#include "app/ControlIds.h"

#include <array>

namespace quillory {

namespace {

using namespace ids;
using enum ControlKind;

// The order of the entries is the tab order, so moving an entry moves its stop. After the flags
// come labelledBy and then maxW, where given. The file list, the drop-down list, the slider and
// the edit fields have no caption, so each names the control that lends it one. maxW stops short
// of the neighbour: "Open file(s)" starts at 110 and may grow to 75, ending at 185 before "Open
// folder" at 187; that one may reach 264, before "+" at 266.
constexpr std::array kControls = {
    FormControl {
        IDC_STATIC_INPUT, "IDC_STATIC_INPUT", GroupBox, "Input file(s):", 6, 2, 306, 209, kGrowsWide | kGrowsTall},
    FormControl {
        IDC_LIST_FILES, "IDC_LIST_FILES", Custom, "", 12, 14, 84, 191, kGrowsWide | kGrowsTall, IDC_STATIC_INPUT},
    FormControl {IDC_BUTTON_OPEN_FILES, "IDC_BUTTON_OPEN_FILES", PushButton, "Open file(s)", 110, 9, 67, 16,
        kFollowsRight, 0, 75},
    FormControl {IDC_BUTTON_OPEN_FOLDER, "IDC_BUTTON_OPEN_FOLDER", PushButton, "Open folder", 187, 9, 62, 16,
        kFollowsRight, 0, 77},
    FormControl {IDC_BUTTON_ADD, "IDC_BUTTON_ADD", PushButton, "+", 266, 9, 18, 16, kFollowsRight},
    FormControl {IDC_BUTTON_REMOVE, "IDC_BUTTON_REMOVE", PushButton, "-", 287, 9, 18, 16, kFollowsRight},
    FormControl {
        IDC_BUTTON_FIND_PAGES, "IDC_BUTTON_FIND_PAGES", PushButton, "Find pages", 187, 29, 118, 16, kFollowsRight},
    FormControl {
        IDC_STATIC_PARAMETERS, "IDC_STATIC_PARAMETERS", GroupBox, "Parameters", 101, 50, 205, 39, kFollowsRight},
    FormControl {IDC_CHECK_BSF, "IDC_CHECK_BSF", CheckBox, "BSF", 121, 61, 35, 8, kFollowsRight},
    FormControl {IDC_COMBO_BSF, "IDC_COMBO_BSF", DropDownList, "", 121, 70, 36, 115, kFollowsRight, IDC_CHECK_BSF},
    FormControl {IDC_CHECK_BG, "IDC_CHECK_BG", CheckBox, "Background quality", 192, 61, 83, 8, kFollowsRight},
    FormControl {IDC_STATIC_BG_VALUE, "IDC_STATIC_BG_VALUE", Label, "00", 286, 61, 10, 8, kFollowsRight},
    FormControl {IDC_SLIDER_BG, "IDC_SLIDER_BG", Slider, "", 189, 73, 111, 11, kFollowsRight, IDC_CHECK_BG},
    FormControl {IDC_STATIC_APPLY_TO, "IDC_STATIC_APPLY_TO", GroupBox, "Apply to", 101, 93, 205, 23, kFollowsRight},
    FormControl {IDC_RADIO_ALL, "IDC_RADIO_ALL", RadioButton, "All files", 138, 102, 59, 8, kFollowsRight},
    FormControl {
        IDC_RADIO_CURRENT, "IDC_RADIO_CURRENT", RadioButton, "Current file", 216, 102, 69, 8, kFollowsRight, 0, 74},
    FormControl {
        IDC_BUTTON_CLEAR_CURRENT, "IDC_BUTTON_CLEAR_CURRENT", PushButton, "C", 291, 100, 12, 12, kFollowsRight},
    FormControl {IDC_BUTTON_CONVERT, "IDC_BUTTON_CONVERT", PushButton, "Convert", 102, 124, 50, 16, kFollowsRight},
    FormControl {IDC_BUTTON_VIEW, "IDC_BUTTON_VIEW", PushButton, "View", 157, 124, 45, 16, kFollowsRight},
    FormControl {IDC_STATIC_SIZE, "IDC_STATIC_SIZE", Label, "Size", 203, 124, 60, 16, kCentred | kFollowsRight},
    FormControl {IDC_BUTTON_CURRENT, "IDC_BUTTON_CURRENT", PushButton, "Current", 264, 124, 43, 16, kFollowsRight},
    FormControl {IDC_BUTTON_INSERT_DJVU, "IDC_BUTTON_INSERT_DJVU", PushButton, "Insert in DjVu", 102, 153, 80, 16,
        kFollowsRight},
    FormControl {IDC_BUTTON_OPTIONS, "IDC_BUTTON_OPTIONS", PushButton, "Options", 213, 153, 50, 16, kFollowsRight},
    FormControl {IDC_BUTTON_HELP, "IDC_BUTTON_HELP", PushButton, "Help", 270, 153, 37, 16, kFollowsRight},
    FormControl {
        IDC_EDIT_INPUT_DJVU, "IDC_EDIT_INPUT_DJVU", Edit, "", 102, 177, 175, 12, kFollowsRight, IDC_BUTTON_INPUT_DJVU},
    FormControl {IDC_BUTTON_INPUT_DJVU, "IDC_BUTTON_INPUT_DJVU", PushButton, "Source", 280, 177, 29, 13, kFollowsRight},
    FormControl {IDC_EDIT_OUTPUT_DJVU, "IDC_EDIT_OUTPUT_DJVU", Edit, "", 102, 193, 175, 12, kFollowsRight,
        IDC_BUTTON_OUTPUT_DJVU},
    FormControl {IDC_BUTTON_OUTPUT_DJVU, "IDC_BUTTON_OUTPUT_DJVU", PushButton, "Dest", 280, 193, 29, 13, kFollowsRight},
};

}  // namespace

// The form holds only a span over kControls, which has static storage and so stays valid for the
// whole run. The extern declaration in the header gives this const object external linkage.
const FormTemplate kMainForm {IDD_MAIN_DIALOG, "Quillory", 320, 218, kControls, true};

}  // namespace quillory
