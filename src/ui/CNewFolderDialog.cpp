/*
 * Builds a small dialog from a control table, lays the caller's texts over the table's English
 * ones, and gives back what was typed. The buttons end it through accept and reject, so a caller
 * needs the dialog's result to tell a confirmed name from a cancelled one.
 */
#include "ui/CNewFolderDialog.h"

#include <QPushButton>

#include <array>

namespace quillory {

namespace {

using enum ControlKind;
using D = CNewFolderDialog;

constexpr std::array kControls = {
    FormControl {D::IDC_STATIC_NEW_FOLDER, "IDC_STATIC_NEW_FOLDER", Label, "Enter the new folder name:", 7, 7, 122, 8,
        kNoFlags, 0, 172},
    FormControl {
        D::IDC_EDIT_NEW_FOLDER, "IDC_EDIT_NEW_FOLDER", Edit, "", 7, 20, 172, 14, kNoFlags, D::IDC_STATIC_NEW_FOLDER},
    FormControl {D::IDOK, "IDOK", PushButton, "OK", 27, 47, 50, 14, kDefaultButton},
    FormControl {D::IDCANCEL, "IDCANCEL", PushButton, "Cancel", 104, 47, 50, 14},
};

constexpr FormTemplate kForm {D::IDD_DIALOG_NEW_FOLDER, "New folder", 186, 68, kControls};

}  // namespace

CNewFolderDialog::CNewFolderDialog(
    const std::string& label, const std::string& caption, const std::string& cancelText, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags)
    , m_controls(std::make_unique<QtControls>(*this, IDD_DIALOG_NEW_FOLDER, BuildForm(*this, kForm)))
{
    // The dialog's own id stands for its title. "OK" is the one visible text that stays as the
    // table has it.
    m_controls->SetText(IDD_DIALOG_NEW_FOLDER, caption);
    m_controls->SetText(IDC_STATIC_NEW_FOLDER, label);
    m_controls->SetText(IDCANCEL, cancelText);
    connect(qobject_cast<QPushButton*>(m_controls->Widget(IDOK)), &QPushButton::clicked, this, &QDialog::accept);
    connect(qobject_cast<QPushButton*>(m_controls->Widget(IDCANCEL)), &QPushButton::clicked, this, &QDialog::reject);
    m_controls->Widget(IDC_EDIT_NEW_FOLDER)->setFocus();
}

// The text comes back as typed, neither trimmed nor checked, so it can be empty.
std::string CNewFolderDialog::Name() const
{
    return m_controls->GetText(IDC_EDIT_NEW_FOLDER);
}

}  // namespace quillory
