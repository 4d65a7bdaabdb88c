/*
 * Lays out the options window from a constexpr table and passes what the user does in it to the
 * rules object, which decides what each change means. The constructor builds the widgets first,
 * then the rules on top of them, then connects the signals, and only then lets the rules set up
 * the dialog. From there a click or selection travels as a control id to the rules. Each way of
 * closing ends in the overridden reject(), where the rules can still refuse.
 */
#include "ui/COptionsDialog.h"

#include "options/OptionsControlIds.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <array>

namespace quillory {

namespace {

using namespace ids::options;
using enum ControlKind;

// In tab order: the left column of Main, then its right column, then the rest row by row.
constexpr std::array kControls = {
    FormControl {IDC_STATIC_MAIN_OPTIONS, "IDC_STATIC_MAIN_OPTIONS", GroupBox, "Main", 7, 7, 335, 128},
    FormControl {IDC_CHECK_DPI, "IDC_CHECK_DPI", CheckBox, "DPI", 16, 20, 25, 9, kNoFlags, 0, 31},
    FormControl {IDC_COMBO_DPI, "IDC_COMBO_DPI", DropDownList, "", 48, 18, 43, 94, kNoFlags, IDC_CHECK_DPI},
    FormControl {IDC_CHECK_OPEN_CONVERTED, "IDC_CHECK_OPEN_CONVERTED", CheckBox, "Open DjVu-file after converting", 16,
        38, 174, 8, kNoFlags, 0, 186},
    FormControl {IDC_CHECK_OPEN_INSERTED, "IDC_CHECK_OPEN_INSERTED", CheckBox, "Open DjVu-file after inserting", 16, 55,
        174, 8, kNoFlags, 0, 186},
    FormControl {IDC_CHECK_OUTPUT_DESKTOP, "IDC_CHECK_OUTPUT_DESKTOP", CheckBox, "Output to Desktop", 16, 72, 171, 8,
        kNoFlags, 0, 186},
    FormControl {IDC_STATIC_OUT_SUFFIX, "IDC_STATIC_OUT_SUFFIX", Label, "Output file suffix:", 16, 88, 75, 8},
    FormControl {IDC_EDIT_OUT_SUFFIX, "IDC_EDIT_OUT_SUFFIX", Edit, "", 94, 86, 35, 12, kNoFlags, IDC_STATIC_OUT_SUFFIX},
    FormControl {IDC_CHECK_ASK_REPLACE, "IDC_CHECK_ASK_REPLACE", CheckBox, "Ask before replacing an output", 16, 104,
        174, 8, kNoFlags, 0, 186},
    FormControl {IDC_CHECK_FIND_PAGES, "IDC_CHECK_FIND_PAGES", CheckBox, "Find the pages of scans without page numbers",
        16, 118, 300, 8},
    FormControl {IDC_STATIC_LANGUAGE, "IDC_STATIC_LANGUAGE", Label, "Interface language:", 204, 20, 100, 8},
    FormControl {
        IDC_COMBO_LANGUAGE, "IDC_COMBO_LANGUAGE", DropDownList, "", 204, 34, 103, 43, kNoFlags, IDC_STATIC_LANGUAGE},
    FormControl {IDC_CHECK_FIT_TO_PAGE, "IDC_CHECK_FIT_TO_PAGE", CheckBox, "Fit pics to pages", 204, 55, 100, 8,
        kNoFlags, 0, 104},
    FormControl {IDC_CHECK_MASK_WITH_PAGES, "IDC_CHECK_MASK_WITH_PAGES", CheckBox, "Encode with the pages' masks", 204,
        72, 104, 8, kNoFlags, 0, 134},
    FormControl {IDC_CHECK_ALIGN_SCANS, "IDC_CHECK_ALIGN_SCANS", CheckBox, "Align scans to their pages", 204, 88, 104,
        8, kNoFlags, 0, 134},
    FormControl {IDC_CHECK_CUSTOM_FILENAME, "IDC_CHECK_CUSTOM_FILENAME", CheckBox, "Custom Filename", 13, 143, 90, 8,
        kNoFlags, 0, 160},
    FormControl {IDC_CHECK_RECOGNIZE_ST_FILENAMES, "IDC_CHECK_RECOGNIZE_ST_FILENAMES", CheckBox,
        "Recognize Scan Tailor filenames", 175, 143, 137, 8},
    FormControl {IDC_STATIC_BACKGROUND, "IDC_STATIC_BACKGROUND", GroupBox, "Background", 7, 158, 335, 64},
    FormControl {IDC_STATIC_FILE_ADDON2, "IDC_STATIC_FILE_ADDON2", Label, "Filename addon:", 15, 182, 62, 8},
    FormControl {
        IDC_EDIT_FILE_ADDON2, "IDC_EDIT_FILE_ADDON2", Edit, "", 80, 180, 35, 12, kNoFlags, IDC_STATIC_FILE_ADDON2},
    FormControl {IDC_PREFIX2, "IDC_PREFIX2", RadioButton, "Prefix", 14, 203, 51, 8},
    FormControl {IDC_SUFFIX2, "IDC_SUFFIX2", RadioButton, "Suffix", 67, 203, 49, 8},
    FormControl {IDC_NONE2, "IDC_NONE2", RadioButton, "None", 124, 203, 32, 8, kNoFlags, 0, 60},
    FormControl {IDC_BUTTON_CLOSE, "IDC_BUTTON_CLOSE", PushButton, "Close", 287, 229, 55, 16},
};

// The size must enclose every row of the table: Close starts at 287, 229 and measures 55 by 16, so
// it ends at 342, 245, inside 350 by 252. A row added lower down needs a larger height here.
constexpr FormTemplate kForm {IDD_DIALOG_OPTIONS, "Options", 350, 252, kControls};

// Holds each check box and radio button of the form; one added to the table but not here would
// show and toggle without the rules hearing of it. Close is left out because it ends the dialog
// instead of changing an option.
constexpr std::array kClickable
    = {IDC_CHECK_DPI, IDC_CHECK_OPEN_CONVERTED, IDC_CHECK_OPEN_INSERTED, IDC_CHECK_OUTPUT_DESKTOP,
        IDC_CHECK_CUSTOM_FILENAME, IDC_CHECK_RECOGNIZE_ST_FILENAMES, IDC_CHECK_FIT_TO_PAGE, IDC_CHECK_MASK_WITH_PAGES,
        IDC_CHECK_ALIGN_SCANS, IDC_CHECK_ASK_REPLACE, IDC_CHECK_FIND_PAGES, IDC_PREFIX2, IDC_SUFFIX2, IDC_NONE2};

}  // namespace

// The rules receive a reference to the controls, so m_controls has to stay declared before
// m_rules: members are initialised in declaration order, whatever the order written here.
COptionsDialog::COptionsDialog(MainWindowState& window, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags)
    , m_controls(std::make_unique<QtControls>(*this, IDD_DIALOG_OPTIONS, BuildForm(*this, kForm)))
    , m_rules(window, *m_controls, m_prompts)
{
    // While this modal dialog is open, CMainDialog::TakePendingFiles puts off newly passed files
    // and tries again every 250 ms.
    setModal(true);
    // Set before the rules initialise the dialog, since QLineEdit also cuts text set by code to
    // this length.
    for (int id : {IDC_EDIT_OUT_SUFFIX, IDC_EDIT_FILE_ADDON2})
        qobject_cast<QLineEdit*>(m_controls->Widget(id))->setMaxLength(kOptionsEditLength);
    ConnectHandlers();
    m_rules.OnInitDialog();
}

void COptionsDialog::ConnectHandlers()
{
    // clicked comes from a press, not from setChecked, so a state set by code is not reported back
    // as a user's choice.
    for (int id : kClickable)
        connect(qobject_cast<QAbstractButton*>(m_controls->Widget(id)), &QAbstractButton::clicked, this,
            [this, id] { m_rules.OnClick(id); });
    connect(qobject_cast<QAbstractButton*>(m_controls->Widget(IDC_BUTTON_CLOSE)), &QAbstractButton::clicked, this,
        &COptionsDialog::reject);  // the close step, as for the close box
    // activated likewise leaves out an index set by code, but it does fire when the user picks the
    // entry already selected.
    for (int id : {IDC_COMBO_DPI, IDC_COMBO_LANGUAGE})
        connect(qobject_cast<QComboBox*>(m_controls->Widget(id)), &QComboBox::activated, this,
            [this, id] { m_rules.OnSelect(id); });
}

// Enter ends the dialog as its close box does; the dialog has no button that Enter would press.
void COptionsDialog::keyPressEvent(QKeyEvent* event)
{
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        reject();
        return;
    }
    // Esc is handled in the base class, which calls the virtual reject() and so reaches the same
    // close step.
    QDialog::keyPressEvent(event);
}

void COptionsDialog::reject()
{
    // When OnClose returns false nothing further happens and the dialog stays open. The base call
    // is qualified, as a plain reject() would call itself without end.
    if (m_rules.OnClose())
        QDialog::reject();
}

}  // namespace quillory
