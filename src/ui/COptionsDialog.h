#pragma once

#include "app/MainWindowState.h"
#include "options/OptionsDialog.h"
#include "ui/QtControls.h"
#include "ui/QtUserPrompts.h"

#include <QDialog>

#include <memory>

namespace quillory {

// The options dialog (template 134): its widgets forward every click and selection to the rules of
// OptionsDialog. Closing it with Close, from the title bar, Esc and Enter all run the close step, which keeps
// the dialog open when the addon is refused.
class COptionsDialog : public QDialog {
    Q_OBJECT

public:
    COptionsDialog(MainWindowState& window, QWidget* parent);

    QtControls& Controls() { return *m_controls; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void ConnectHandlers();

    QtUserPrompts m_prompts {this};
    std::unique_ptr<QtControls> m_controls;
    OptionsDialog m_rules;
};

}  // namespace quillory
