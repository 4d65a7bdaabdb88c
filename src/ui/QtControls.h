#pragma once

#include "platform/Controls.h"
#include "ui/FormBuilder.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <string>

namespace quillory {

// The Controls port over the widgets of a built form, by control id; the form's own id is its window (title).
// Writes from here never count as the user's: they emit none of the signals the handlers are connected to.
class QtControls : public Controls {
public:
    QtControls(QWidget& window, int windowId, BuiltForm form);

    void Enable(int id, bool enabled) override;
    bool IsEnabled(int id) const override;
    void SetCheck(int id, bool checked) override;
    bool IsChecked(int id) const override;
    void SetText(int id, const std::string& text) override;
    std::string GetText(int id) const override;
    void SetMnemonic(int id, const std::string& letter) override;
    std::string GetMnemonic(int id) const override;
    void SetComboItems(int id, const std::vector<std::string>& items) override;
    std::vector<std::string> GetComboItems(int id) const override;
    void SetComboSelection(int id, int index) override;
    int GetComboSelection(int id) const override;
    void SetSliderRange(int id, int low, int high) override;
    void SetSliderPosition(int id, int position) override;
    int GetSliderPosition(int id) const override;
    void Redraw(int id) override;

    const BuiltForm& Form() const { return m_form; }
    // Places the controls for the window's size of now (a resizable form).
    void FitTo(QSize windowSize) { FitFormTo(m_form, windowSize); }
    QWidget* Widget(int id) const;

private:
    template <class Kind> Kind* As(int id) const { return qobject_cast<Kind*>(Widget(id)); }

    QPointer<QWidget> m_window;
    int m_windowId;
    BuiltForm m_form;
    std::map<int, std::string> m_mnemonics;
};

}  // namespace quillory
