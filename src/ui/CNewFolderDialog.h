#pragma once

#include "ui/QtControls.h"

#include <QDialog>

#include <memory>
#include <string>

namespace quillory {

// Asks for the name of a new folder: a label, an edit field, OK (the default button) and Cancel.
class CNewFolderDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD_DIALOG_NEW_FOLDER = 132;
    static constexpr int IDC_STATIC_NEW_FOLDER = 1138;
    static constexpr int IDC_EDIT_NEW_FOLDER = 1031;
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;

    CNewFolderDialog(
        const std::string& label, const std::string& caption, const std::string& cancelText, QWidget* parent = nullptr);

    // The text of the edit field (when OK was pressed: the name).
    std::string Name() const;
    QtControls& Controls() { return *m_controls; }

private:
    std::unique_ptr<QtControls> m_controls;
};

}  // namespace quillory
